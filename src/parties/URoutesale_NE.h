#pragma once

// The distribution network dialog. Its pages lie in one stack whose tabs are hidden: the opener picks a
// page, presets its boxes, shows the dialog and reads the boxes back after OK; the dialog itself writes
// nothing, except the agreement and commission-range pages, which store their own rows. Each page brings its
// own OK check, which Ctrl+S runs for the active page (not on the agreement and range pages). The pages are
// built in URoutesale_NE*.cpp: the region here, visitor and agent in People, task and visit task in Tasks,
// agreement and range in Agreement.

#include "base/Currency.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QVariantMap>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;

namespace gridkit
{
class ListRows;
}

namespace parties
{

class TFRoutesale_NE : public QDialog
{
    Q_OBJECT
public:
    // The pages in their stack order.
    enum Page {
        TB_Visitor = 0,
        TB_Region = 1,
        TB_Agent = 2,
        TB_Task = 3,
        TB_TaskSh = 4,
        Tb_AddOCAgreeConditon = 5,
        Tb_Agreement = 6,
    };

    enum KindActionOfTaskSchKind { TSc_Edit, TSc_Insert };
    enum AgreementActionKind { AA_New, AA_Edit };
    // The visitor page's two modes (the notebook Not_Serch).
    enum class VisitorMode { Create, Mod };

    explicit TFRoutesale_NE(QWidget* parent = nullptr);

    // ---- Public fields, as the openers set and read them ----
    QString Ag_Name, Ag_NCode, Ag_ShCode, Ag_Tel, Ag_Mob, Ag_Desc;
    KindActionOfTaskSchKind KindActionOfTaskSch = TSc_Insert;
    QString VisitorCode;
    AgreementActionKind AgreementAction = AA_New;
    qint64 AgreeCode = 0;
    qint64 AgreeOcCode = 0;

    // Shows one page; false when that page is not built.
    bool setPage(Page page);
    Page page() const { return m_page; }
    // The OK of the active page: its check, then close with 1. Ctrl+S runs it on the pages that have one.
    void confirmActivePage();
    // The steps of showing the active page (lookups, proposals, focus); the show event runs them.
    void showPage();
    // Esc and every cancel button close with 2.
    void reject() override { done(2); }

    // ---- Region page ----
    // The lookups of the page read (visitors, managers, regions).
    void openRegionLookups();
    // A parent chosen: what it fixes (manager, visitor, an interval above 0) is taken and locked; what an
    // earlier parent had fixed is first released.
    void parentRegionChanged();
    bool CHK_Region();
    // The boxes as the opener reads them: empty ones as 0 / empty text.
    qint64 parentRegionId() const;
    QString managerCode() const;
    QString visitorCode() const;
    bool intervalEntered() const;
    int interval() const;
    bool setParentRegionId(qint64 id);
    bool setManagerCode(const QString& code);
    bool setVisitorCode(const QString& code);

    // ---- Visitor page ----
    void setVisitorMode(VisitorMode mode);
    VisitorMode visitorMode() const { return m_visitorMode; }
    // The proposal for a new visitor's code (one past the largest; 1001 on an empty table).
    QString NextVisitorCode();
    // True while the code box holds the proposal untouched: the opener then lets the server take the next
    // free code in the storing transaction instead of this one.
    bool visitorCodeIsProposal() const;
    void cxHeader_CREATESectionClick();
    void cxHeader_PGSSectionClick();
    // The boxes from a row of the shared-code picker (its answer's names: Name, Mobile, Tel, Addr, NCode).
    void takeSharedPerson(const QVariantMap& row);
    bool CHK_Visitor();
    bool visitorActive() const;
    void setVisitorActive(bool active);

    // ---- Agent page ----
    void L_KindPropertiesChange();
    bool CHK_Agent();
    void SetParametr();
    QString agentKind() const; // "H", "A" or empty
    bool setAgentKind(const QString& kind);
    qint64 agentTypeId() const;
    bool setAgentTypeId(qint64 id);

    // ---- Task page ----
    void openTaskLookups();
    bool CHK_Task();
    qint64 taskAgentTypeId() const;
    bool setTaskAgentTypeId(qint64 id);

    // ---- Visit-task page ----
    void L_TKindPropertiesChange();
    void L_TTypePropertiesChange();
    void L_TAgentChanged();
    void L_TaskChanged();
    // The customer's ellipsis: the counter-party picker on its parties, then the party's check.
    void cxButtonEdit2PropertiesButtonClick();
    // The chosen party into the customer box and Label40, then usp_Guy_ReView; false on a server error.
    bool takeVisitCustomer(const QString& code, const QString& name);
    bool CHL_TaskVisit();
    QString visitTaskKind() const;
    bool setVisitTaskKind(const QString& kind);
    qint64 visitAgentTypeId() const; // VAGK_ID of the chosen agent-type row
    bool setVisitAgentTypeId(qint64 id);
    qint64 visitAgentId() const;
    bool setVisitAgentId(qint64 id);
    qint64 visitTaskId() const;
    bool setVisitTaskId(qint64 id);
    QString visitCustomerCode() const;

    // ---- Agreement page ----
    void openAgreementLookups();
    qint64 FindLasAgreeId();
    void Rz_CalcTypeClick();
    bool Chk_Agreement();
    // OK of the page: the check, then New_VisitorAgreemnet (AA_New) or the change (AA_Edit).
    void cxButton2Click();
    bool agreementCodeIsProposal() const;
    // The number the server stored for a new agreement.
    QString storedAgreeCode() const { return m_storedAgreeCode; }
    qint64 agreementWageKind() const;
    bool setAgreementWageKind(qint64 id);
    void setCalcType(int item); // 0 immediate, 1 end of period
    int calcType() const;
    void setNetBasis(bool net);
    bool netBasis() const;

    // ---- Commission-range page ----
    void openRangeLookups();
    void RzValueChanging(int item);
    void rzrdgrp1Changing(int item);
    bool CheckAgreementRange();
    void tbOCAddCondBtnSaveClick();
    // The ticked price groups' ids, in the grid's order, joined by ",".
    QString groupListText() const;
    void PrepareNextRange(Currency storedTo);
    qint64 rangeWageKind() const;
    bool setRangeWageKind(qint64 id);
    int amountCondition() const;
    int groupCondition() const;
    void setGroupTicked(qint64 groupId, bool ticked);

    QStackedWidget* cxPageControl1 = nullptr;

    QWidget* TB_VisitorPage = nullptr;
    QStackedWidget* Not_Serch = nullptr;
    QLineEdit* cx_code = nullptr;
    QLabel* T_CODE = nullptr;
    QPushButton *cxHeader_CREATE = nullptr, *cxHeader_PGS = nullptr;
    QLineEdit *Cx_Name = nullptr, *Cx_Famil = nullptr, *Cx_NCode = nullptr, *Cx_Tel = nullptr,
              *Cx_Mobil = nullptr, *Cx_Add = nullptr, *Cx_Title = nullptr;
    QRadioButton *Rb_VisitorIdle = nullptr, *Rb_VisitorActive = nullptr;
    QPushButton *BtnVisitorOk = nullptr, *BtnVisitorCancel = nullptr;

    QWidget* TB_AgentPage = nullptr;
    QComboBox *L_Kind = nullptr, *L_Type = nullptr;
    QStackedWidget* AgentSubPages = nullptr;
    QWidget *TBH = nullptr, *TBA = nullptr;
    QLineEdit *Cx_HName = nullptr, *Cx_HNCode = nullptr, *Cx_HShCode = nullptr, *Cx_Htel = nullptr,
              *Cx_HMobile = nullptr, *Cx_HAdd = nullptr;
    QLineEdit *Cx_MName = nullptr, *Cx_MNCode = nullptr, *Cx_MShCode = nullptr, *Cx_MDesc = nullptr;
    QPushButton *BtnAgentOk = nullptr, *BtnAgentCancel = nullptr;

    QWidget* TB_TaskPage = nullptr;
    QLineEdit *Cx_TName = nullptr, *Cx_TDesc = nullptr;
    QComboBox* L_Agent = nullptr;
    QPushButton *BtnTaskOk = nullptr, *BtnTaskCancel = nullptr;

    QWidget* TB_TaskShPage = nullptr;
    QLineEdit* cxMaskEdit1 = nullptr;
    QComboBox *L_TKind = nullptr, *L_TType = nullptr, *L_TAgent = nullptr, *L_Task = nullptr;
    QLineEdit* CX_Guy = nullptr;
    QPushButton* CX_GuyButton = nullptr;
    QLabel *Label40 = nullptr, *Label41 = nullptr, *Label42 = nullptr;
    QLineEdit* cxMemo1 = nullptr;
    QPushButton *BtnTaskShOk = nullptr, *BtnTaskShCancel = nullptr;

    QWidget* Tb_AgreementPage = nullptr;
    QLineEdit *Cx_AgreeCode = nullptr, *CX_BDate = nullptr, *Cx_EDate = nullptr, *Cx_Note = nullptr,
              *Cx_FixPrice = nullptr, *Cx_Period = nullptr, *Cx_Qty = nullptr, *Edt_SaleTarget = nullptr;
    QRadioButton *Rz_CalcType0 = nullptr, *Rz_CalcType1 = nullptr;
    QComboBox* L_WageId = nullptr;
    QRadioButton *RzRadioGroup1Gross = nullptr, *RzRadioGroup1Net = nullptr;
    QPushButton *cxButton2 = nullptr, *BtnAgreementCancel = nullptr;

    QWidget* Tb_AddOCAgreeConditonPage = nullptr;
    QRadioButton *RzValue0 = nullptr, *RzValue1 = nullptr;
    QGroupBox* AmountGroup = nullptr;
    QLineEdit *Cx_AzValue = nullptr, *Cx_TaVAlue = nullptr;
    QRadioButton *rzrdgrp1_0 = nullptr, *rzrdgrp1_1 = nullptr;
    QTableView* PriceGroupGrid = nullptr;
    gridkit::ListRows* PriceGroupRows = nullptr;
    QComboBox* Cx_WageOC = nullptr;
    QPushButton *tbOCAddCondBtnSave = nullptr, *BtnRangeCancel = nullptr;

    QWidget* TB_RegionPage = nullptr;
    QLineEdit* Cx_RName = nullptr;
    QComboBox *L_ParentRegion = nullptr, *L_Manage = nullptr, *L_Visitor = nullptr;
    QLineEdit* CX_Sch = nullptr;
    QLineEdit* E_RDsec = nullptr;
    QPushButton *BtnRegionOk = nullptr, *BtnRegionCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePage(Page page, QWidget* widget);
    void buildRegionPage();
    void regionEnter(QWidget* from);
    void buildVisitorPage();
    void buildAgentPage();
    void buildTaskPage();
    void buildTaskShPage();
    void buildAgreementPage();
    void buildRangePage();
    // Enter on the other pages; true when the key was taken.
    bool peopleEnter(QWidget* from);
    bool tasksEnter(QWidget* from);
    bool agreementEnter(QWidget* from);
    QString m_proposedVisitorCode;
    QString m_proposedAgreeCode;
    QString m_storedAgreeCode;
    VisitorMode m_visitorMode = VisitorMode::Create;
    // The boxes the chosen parent region filled and locked.
    QList<QWidget*> m_inherited;
    QHash<int, std::function<bool()>> m_checks; // by page
    Page m_page = TB_Region;
};

// Registers "TFRoutesale_NE".
void registerRoutesaleDialog();

} // namespace parties
