#pragma once

// The draft editor "FEditDraft": a saved sale proforma, purchase proforma or request looked up by its
// number and kind pair, shown read-only, browsed by keyed neighbour queries, printed ("PreFactor_S") or
// faxed, re-dated, given a note or description, averaged by due date, or voided by Del_Draft. Correcting
// (UEditDraftCorrection.cpp) copies it into a temporary document with Create_View_Draft, edits that copy
// through the invoice line entry and writes it back with Correction_Draft.

#include "base/Currency.h"
#include "server/documents/DraftEditProcedures.h"
#include "server/engine/ResultSet.h"

#include <QString>
#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
struct CorrectionLineRequest;
struct TTarafHesabValue;

namespace engine
{
class Connection;
}

class TFEditDraft : public QWidget
{
    Q_OBJECT
    // The opening contract: the kind (0 requests, 1 sale proformas, 2 purchase proformas), the party caption.
    Q_PROPERTY(int Ed_Bill_Kind READ edBillKind WRITE setEdBillKind)
    Q_PROPERTY(QString Label13 READ partyCaption WRITE setPartyCaption)
public:
    static constexpr const char* kFormName = "FEditDraft";

    explicit TFEditDraft(QWidget* parent = nullptr);
    ~TFEditDraft() override;

    server::documents::Type_EDrat Ed_Bill_Kind = server::documents::TEB_PreFo;
    server::documents::EditDraftKind kind() const;
    int edBillKind() const { return int(Ed_Bill_Kind); }
    void setEdBillKind(int kind);
    QString partyCaption() const;
    void setPartyCaption(const QString& caption);

    Q_INVOKABLE void Edit1Change();
    Q_INVOKABLE void SetFactorAccess();
    // Enter in the number box: loads the typed number.
    void LoadTypedNumber();
    void ShowDraft();
    void ClearDraft();
    // The navigation header: 0 first, 1 previous, 2 next, 3 last.
    void cxHeader2SectionClick(int section);
    void dxButton2Click(); // void
    void dxButton4Click(); // print (saves first while a correction is unsaved)
    void N5Click();        // fax
    void N2Click();        // average due date
    void ChangeDate_BtnClick();
    void SpeedButton4Click(); // note
    void SpeedButton5Click(); // description
    bool dxButton1Click();    // back; true when the form closes
    void PrintDraft();
    // The models, batches or serials (0, 1, 2) of the current line of the temporary copy.
    void ShowVariants(int which);
    bool handleKey(QKeyCombination key);

    // Correcting (UEditDraftCorrection.cpp).
    void dxButton3Click(); // enter correction
    void ShowTempDraft();
    void AddLine();    // Enter in the search box: the typed item in the chosen warehouse
    void EditLine();   // F4
    void DeleteLine(); // F3
    void ApplyTaxChoice();
    void OpenAdditions(bool additions);
    void ChangeParty(); // Ctrl+F3, double-click on the name
    bool ApplyChosenParty(const TTarafHesabValue& chosen);
    bool dxButton5Click(bool print = false); // save; true when saved
    bool CheckBeforeSave();
    bool correcting() const { return TmpNumber != 0; }

    // Texts the tests compare with.
    static QString NotNumericText();
    static QString BadNumberText();
    static QString NotOnFileText();
    static QString DiscardCorrectionQuestion();
    static QString FixedErrorDetail();

    qint64 FID = 0;
    qint64 TmpNumber = 0;
    QString AccCode, TarafCode, PCode_Tarafe_Hesab;
    int GroupId = 0;
    bool CanSelectGuy = false;
    bool ChangeDetail = false;
    bool SendFax = false;
    const engine::ResultSet& LineRows() const { return m_lines; }
    // What the last average-due-date command handed the averaging form: the term lines (DATE_CH,
    // PRICE_CH, Name), the cash sum and the term sum.
    struct Averaging {
        QVariantList rows;
        Currency cash, term;
    };
    const Averaging& LastAveraging() const { return m_averaging; }

    QLineEdit* Edit1 = nullptr;
    QLabel* Label9 = nullptr; // date
    QLineEdit* cxTextEdit1 = nullptr;
    QPlainTextEdit* cxDesc = nullptr;
    QLabel *Label11 = nullptr, *Label12 = nullptr, *Label13Caption = nullptr, *Label14 = nullptr,
           *Label19 = nullptr, *Label27 = nullptr, *Label32 = nullptr, *Label16 = nullptr, *Label4 = nullptr;
    QLabel *cxSumPrice = nullptr, *cxTotTakhfif = nullptr, *cxTotPrice = nullptr, *Cx_Tax = nullptr;
    QPushButton *B_E_AZAFE = nullptr, *B_E_KASR = nullptr;
    QCheckBox* Chk_AutoCalcTax = nullptr;
    QWidget* TB_Personnel = nullptr;
    QComboBox* cxLoockUpVisitor = nullptr;
    QComboBox* cxLookupAnbar = nullptr;
    QLineEdit* cxTextEdit2 = nullptr; // item search
    QTabWidget* Pages = nullptr;      // Tb_Kala, Tb_Detail
    QTreeWidget* GvKala = nullptr;
    QTreeWidget* OuList = nullptr;
    QPushButton* cxHeader2[4] = {};
    QPushButton *dxButton1 = nullptr, *dxButton2 = nullptr, *dxButton3 = nullptr, *dxButton4 = nullptr,
                *dxButton5 = nullptr, *SpRefrence = nullptr, *ChangeDate_Btn = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;
    QPushButton* VariantButtons[3] = {};
    QMenu* RefMenu = nullptr;
    QAction *N2 = nullptr, *N5 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void showParty(const QString& account);
    void showLines();
    void showTotals(const engine::Row& head, bool temp);
    void loadVisitors();
    void loadWarehouses();
    void setViewButtons(bool shown);
    void enterCorrectionMode();
    void markChanged();
    bool dropTempDraft();
    CorrectionLineRequest lineRequest(const QString& aCode, const QString& kCode) const;
    qint64 currentRowId() const;
    void showRefusal(const QString& text);

    engine::ResultSet m_lines;
    Averaging m_averaging;
    QString m_date; // Solar text of the shown document
    bool m_shown = false;
};

inline TFEditDraft* FEditDraft = nullptr;
