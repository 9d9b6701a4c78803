#pragma once

// The period trial balances: for the accounts one level below a chosen account, the sums before a range,
// inside it and the closing sides. One form serves the three members (group - general, general -
// subsidiary, subsidiary - detail); what differs between them is the member's table of values. Each form
// keeps its own voucher selection.

#include "ReportRows.h"

#include "core/ui/GridExport.h"
#include "server/engine/Connection.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class GridFooter;
}

namespace finreports
{

class AccountPanel;
class VoucherChoicePanel;

// The members, by the level of the accounts they list.
enum class PeriodMember { GroupGeneral = 2, GeneralSubsidiary = 3, SubsidiaryDetail = 4 };

// What differs between the members.
struct PeriodMemberValues {
    QString className; // "TFRepTarazDovree_GK"
    QString formName;  // "FRepTarazDovree_GK"
    QString caption;   // set when shown
    QString emptyListMessage;
    int emptyListLevel;  // the list shown again after that message
    QString plusSection; // header sections
    QString enterSection;
    QString activity;
    bool disablesDatesAndGrid; // while the picker or the date panel is open
    bool firstCancelOpensDates;
};
const PeriodMemberValues& periodMemberValues(PeriodMember member);

// The picker's colour of each level, so the user sees which level he is choosing.
QColor periodPickerColour(int level);

// "در آن واحد شما نميتوانيد 2 نوع گزارش تراز دوره اي را بطور همزمان مشاهده نماييد" and its second line.
QString PeriodFormOpenText();

class TFRepTarazDovree : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFRepTarazDovree(TMSConnection* connection, const QString& userCode, PeriodMember member, QWidget* owner);
    ~TFRepTarazDovree() override;

    PeriodMember member() const { return m_member; }
    int rowLevel() const { return int(m_member); }

    // Set by an opener before InitForm.
    int Sanad_Kind = 1;
    QString GAccCode, KAccCode, MAccCode;
    bool TEST_MOD = false;

    // The show handler's work (caption, layout, dates, the first picker), once.
    void FormShow();
    // Chooses the opener's account through the picker and computes over the date labels.
    void InitForm();
    // F5: opens the picker when this level's code label is empty; the label tests; the computation.
    bool Compute();
    // The date panel's accept: the boxes tested and copied, the voucher list loaded, the computation, the
    // name search.
    bool SearchOptionOk();
    void openDatePanel();
    void closeDatePanel();
    void removeNameFilter();

    // The picker at a level (a level whose parent is not chosen opens the parent's).
    void openPicker(int level);
    void pickerChosen(const QString& code, const QString& name, int level);
    void pickerCancelled();

    // The voucher choice.
    void chooseAllVouchers();
    void chooseSelectedVouchers();
    void openVoucherPanel();
    bool confirmVouchers();
    void closeVoucherPanel();
    const QVector<qint64>& voucherSelection() const { return m_selection; }

    // Enter and "+" on the current row.
    void DrillDown();
    void OpenLedger();
    void Print();
    bool ExportGrid(gridkit::GridExportFormat format);
    // Esc: the picker, the date panel, the voucher panel, else the form.
    void Back();

    // The values the computation sends, as the labels and choices stand.
    engine::Params computeParams() const;
    // The code of this form's level as its label shows it.
    QString chosenCode() const;
    QString chosenName() const;
    ReportRows& rows() const { return *m_rows; }
    const engine::ResultSet& allRows() const { return m_all; }

    QWidget* TopPanel = nullptr;
    QWidget* DateBar = nullptr;
    QLabel* LB_AzDate = nullptr;
    QLabel* LB_TaDate = nullptr;
    QLabel* LbCodeGroup = nullptr;
    QLabel* LbNameGroup = nullptr;
    QLabel* LbCodeKoll = nullptr;
    QLabel* LbNameKoll = nullptr;
    QLabel* LbCodeMoein = nullptr;
    QLabel* LbNameMoein = nullptr;
    QRadioButton* RzRadioButton1 = nullptr; // "تمامي ركوردها"
    QRadioButton* RzRadioButton2 = nullptr; // "ركوردهايي با مانده حساب بزرگتر از صفر"
    QRadioButton* RZAll = nullptr;          // "همه اسناد"
    QRadioButton* RzSelect = nullptr; // "اسناد انتخابی"
    QCheckBox* chkWithCloseAcc = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "انتخاب سند"
    QCheckBox* CheckBox3 = nullptr;      // " شرح در سند"
    QPushButton* BtnBack = nullptr;
    QToolButton* BtnPrint = nullptr;
    QPushButton* BtnCompute = nullptr;
    QTableView* View1 = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QWidget* cxHeader1 = nullptr;
    AccountPanel* P_Code = nullptr;
    QFrame* PSearchOption = nullptr;
    QLineEdit* AzEdit = nullptr;
    QLineEdit* TaEdit = nullptr;
    QLineEdit* ED_Desc = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnPanelBack = nullptr;
    QPushButton* SB_Del = nullptr;
    VoucherChoicePanel* S_Panel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool runComputation();
    void applyNameFilter();
    void setPickerOpen(bool open);
    void setDatePanelOpen(bool open);
    void centrePanels();
    QLabel* codeLabel(int level) const;
    QLabel* nameLabel(int level) const;
    void clearLabelsBelow(int level);
    bool chooseInList(const QString& code);

    TMSConnection* m_connection;
    QString m_userCode;
    PeriodMember m_member;
    ReportRows* m_rows = nullptr;
    engine::ResultSet m_all; // the last computation's rows before the name search
    QString m_nameFilter;
    QString SelectedGroup, SelectedKoll, SelectedMoein;
    QVector<qint64> m_selection; // the confirmed voucher keys of this form
    bool m_shown = false;
    bool m_firstShow = false;
    bool m_initialising = false;
};

// Opens a period form from another form: the one-open-form rule (the open one comes forward with the
// message and keeps its account), else a new form on `from`'s MDI area with the codes and the range
// labels, shown, then InitForm.
void OpenPeriodForm(QWidget* from, PeriodMember member, int sanadKind, const QString& gCode,
                    const QString& kCode, const QString& mCode, const QString& fromLabel,
                    const QString& toLabel);

// The period form of that member open anywhere in the program, or null.
TFRepTarazDovree* FindPeriodForm(PeriodMember member);

// Enter on a row of a trial balance of `level` (1..3): the period form one level down for the row's code,
// its parents by `Parent_len`, under the level's right; nothing at the detail level.
void EnterPeriodFormAt(QWidget* from, engine::Connection& db, int level, const QString& code, int sanadKind,
                       const QString& fromLabel, const QString& toLabel);

// A report form made by class name for a drill-down: on `from`'s MDI area (placed by the main form's
// "ManageTheDisplayOfForms") or, outside one, as a window of its own; deleted on close. Null when the class
// is not available (the user has been told). Not shown yet: the opener sets its inputs first.
QWidget* CreateReportBeside(QWidget* from, const QString& className);
// Shows a form made by CreateReportBeside.
void ShowReportBeside(QWidget* form);

} // namespace finreports
