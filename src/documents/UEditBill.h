#pragma once

// The invoice editor "اصلاح فاکتور" of the four kinds (sale, purchase, sales return, purchase return) as a
// viewer of issued invoices: one MDI instance "FEditBill" opened by core's OpenInvoiceEditor. It reads an
// invoice's header by key and its lines in one statement, moves between the kind's invoices by keyed
// neighbour queries, prints the invoice, its voucher and its warehouse note, and changes the date, the
// note, the description and the reference data of the shown invoice directly. The frame and loading are
// here, the controls in UEditBillLayout.cpp, prints and direct changes in UEditBillCommands.cpp.
// Entering and saving a correction are in UEditBillCorrection.cpp; the voucher view, the
// note editor and the barcode labels are reached through the form registry and say that they are not
// available until they exist. Cancelling is in UEditBillCancel.cpp, the change of party in
// UEditBillParty.cpp, the further commands of the menu in UEditBillTools.cpp.

#include "EditBillKinds.h"

#include "base/Currency.h"
#include "core/data/PersistedRecordset.h"
#include "server/engine/ResultSet.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
struct CorrectionLineRequest;
struct TTarafHesabValue;

namespace engine
{
class Connection;
}
namespace gridkit
{
class ListRows;
}
namespace lineentry
{
struct LineItem;
}

class TFEditBill : public QWidget
{
    Q_OBJECT
    // The opening contract: the kind ("TEB_FO" ...), the party caption, the number typed.
    Q_PROPERTY(QString Ed_Bill_Kind READ edBillKindName WRITE setEdBillKindName)
    Q_PROPERTY(QString Label13 READ partyCaption WRITE setPartyCaption)
    Q_PROPERTY(QString Edit1 READ numberText WRITE setNumberText)
public:
    static constexpr const char* kFormName = "FEditBill";

    explicit TFEditBill(QWidget* parent = nullptr);
    ~TFEditBill() override;

    Type_EBill Ed_Bill_Kind = TEB_FO;
    const documents::EditBillKind& kind() const { return documents::editBillKind(Ed_Bill_Kind); }
    QString edBillKindName() const;
    void setEdBillKindName(const QString& name);
    QString partyCaption() const;
    void setPartyCaption(const QString& caption);
    QString numberText() const;
    void setNumberText(const QString& text);

    // Loading and showing.
    void ShowIssuedBill();
    void ShowBillParty();
    void ShowBillHeader();
    void LoadIssuedBillIds();
    void ClearBillDisplay();
    // The navigation header: 0 first, 1 previous, 2 next, 3 last.
    void cxHeader2SectionClick(int section);
    // The back button: asks while a correction is unsaved; true when the form closes.
    bool dxButton1Click();

    // Prints, the print counter and the linked voucher and note.
    void PrintBillByNumber(const QString& number);
    void RaisePrintCounter(qint64 number);
    bool CanEditBillVoucher();
    void SpeedButton2Click(); // the voucher's print
    void SpeedButton3Click(); // the warehouse note's print
    void Label23DblClick();   // the voucher view
    void Label25DblClick();   // the warehouse-note editor
    void N5Click();           // fax
    void N1Click();           // barcode labels of a purchase

    // Direct changes of the shown invoice.
    void ChangeDate_BtnClick();
    void SpeedButton4Click();                  // note
    void SpeedButton5Click();                  // description
    void RzToolButton1Click();                 // reference data
    void SaveHeaderText(const QString& which); // "Note" or "Desc"
    bool SaveReferenceData();
    // Leaving a date box: false (focus kept) for a text that is neither empty nor a Solar date.
    bool cx_RefDateExit();
    bool cx_MTasvieExit();
    void Sp_ReasonClick();
    // The change of party (UEditBillParty.cpp): only during a correction, with the group's flag; the
    // picker's answer is applied by ApplyChosenParty (false when the party review failed on the server).
    void Label12DblClick();
    bool ApplyChosenParty(const TTarafHesabValue& th);
    // The keyboard map; true when the key was a command of the editor.
    bool handleKey(QKeyCombination key);

    // Cancelling the shown invoice (UEditBillCancel.cpp): the Del button; true when the invoice was
    // cancelled. After it the money receipt issued with the invoice is offered for deletion; false leaves
    // the form open (no right to delete the receipt, or a server error deleting it).
    bool dxButton2Click();
    bool OfferReceiptDeletion();
    // A purchase's or a sales return's receipt is a payment; a sale's or a purchase return's money received.
    bool ReceiptIsPayment() const;
    static QString CancelQuestion();
    static QString CancelledText();

    // Entering a correction (UEditBillCorrection.cpp): the edit button, the copy and correction mode.
    void dxButton3Click();
    bool CanEditBill();
    bool LoadBillToTemp();
    void ShowTempHeader();
    void OpenTempLines();
    void EnterCorrectionMode();
    void RefreshTempTotals();
    // A route-sale company's discount of the correction's lines, before its totals are shown.
    void ApplyRoutesaleDiscount();
    // The line toolbar of a correction: the current line changed (F4) or deleted.
    void ChangeTempLine();
    void DeleteTempLine();
    // Goods of the chosen warehouse added through the goods picker (opened with the letter typed) and the
    // line entry.
    void AddTempGoods(const QString& firstTyped = {});
    // The toolbar's sections: 4 change, 5 delete, 6 baskets, 7 add.
    void cxHeader1SectionClick(int section);
    static QString NoWarehouseText();

    // Quick entry into a correction (UEditBillQuickEntry.cpp): the goods search box, scanned lines, award
    // lines, the counter-sale keys and baskets.
    void SetLineEntryEnabled(bool enabled);
    // A typed character of the search box: false when it is dropped or opens the goods search.
    bool cxTextEdit2KeyPress(const QString& text);
    // Enter (and the up arrow) in the search box; true when the key was handled.
    bool cxTextEdit2KeyDown(int key);
    // The warehouse chosen; false (told, the box focused) without one.
    bool RequireWarehouse();
    bool AddScaleLine(const QString& aCode, const QString& kCode, const QString& text);
    bool AddCodeQtyLine(const QString& aCode, const QString& kCode, const QString& text);
    Currency DefaultLinePrice(const lineentry::LineItem& item) const;
    Currency LineRateForParty(const QString& kCode, const QString& partyAccount) const;
    // Award lines of a sold line (a sale with award lines shown): its old ones deleted, the rule's made.
    void AwardLinesForLine(qint64 rowId);
    // The award grid's buttons: index 0 "حذف", 1 "اصلاح"; ShowAwardCommands puts them on each award line.
    void ViewAwardColumn1ButtonClick(int row, int index);
    void ShowAwardCommands();
    // Shift+F2: the basket picker, then its basket.
    void AddBasketFromSearch();
    // The items of a key (by its character) or a basket (by id), `count` times.
    int AddKeyLines(const QString& key, qint64 basketId, double count);
    // A key pressed with Ctrl and Shift: the items of the key of its character.
    bool handleBasketKey(const QKeyEvent& event);
    // The correction's taxes (UEditBillCorrection.cpp): cleared, and when `on` computed again from the
    // goods' rates (award lines and goods without tax keep 0).
    void ApplyAutoTax(bool on);
    void ClearLineTaxes();
    void CalcLineTaxes();
    // The overall discount from its percent of the gross less the line discounts, to a whole rial
    // (halves to even), written to the correction.
    void SpeedButton1Click();
    // The additions (true) or deductions picker on the correction; the totals are shown again after it.
    void OpenOuPicker(bool additions);
    // A corrected sale sent again to the tax service when the company reports to it and the sale was
    // sent before (its kept copy has a tax link); the service's client shows what it answers.
    void ResendCorrectedSale(qint64 number);
    // A cancelled sale reported to the tax service under the draft it is kept as.
    void ReportCancelledSale(qint64 number, qint64 draftId);
    // The tax id of the shown invoice and its copy's kind, from the middleware's record.
    void ShowTaxLink();
    // Opens the status inquiry on the shown tax id (Alt+S); without one, on the invoice's not-sent row.
    void Cx_InvoiceIDClick();
    // The details tab of a correction (UEditBillDetails.cpp). The visitor list: with cxCheckBox1 every
    // active visitor with an agreement in force today, else those of the party's region.
    void cxCheckBox1Click();
    // The copy's visitor, market-man and commission shown when the correction opens.
    void ShowTempCommissions();
    // A visitor chosen: the correction changed (the wage is computed at save).
    void cxLoockUpVisitorChange();
    // A market-man chosen: his default percent applied, then his commission written.
    void Co_MarketManChange();
    // The market-man's commission from its percent of the payable, to a whole rial (halves to even).
    void SpeedButton6Click();
    // Writes the commission, the market-man and the description into the correction.
    void WriteMarketManCommission();
    QString MarketManDescText() const;
    // The cost account through the counter-party picker on its accounts page, under the creditors heading.
    void AccNameButtonClick();
    // The expense-centre tab shown: its list read again.
    void ShowExpenseCentres();
    // At save: the chosen visitor's wage becomes the correction's commission row; no visitor clears it.
    void RefreshVisitorCommission();
    static QString NoGoodsYetText();
    // Saving it; true when the invoice was corrected (the form then closes).
    bool SaveEditedBill(bool PrintAfter);
    bool CheckBillBeforeSave();
    bool CheckPartyCredit();
    static QString NoLinesText();
    static QString ChangedElsewhereText();
    static QString CorrectionModeText();
    static QString DeleteLineQuestion();

    // Further commands (UEditBillTools.cpp). The transfer file: the line list's columns (issued or, during
    // a correction, temporary), its rows as a recordset and its name ("F_FO_125.FFO"), written to the
    // transfer-file folder; true when written.
    QStringList TransferColumns() const;
    persisted::Recordset LinesRecordset() const;
    QString TransferFileName() const;
    bool Xml1Click();
    bool ExportExlClick();
    // The due-date averaging's lines: items sold on a term by their due date, the rest as cash.
    struct DueDateLine {
        QString date;
        Currency price;
        QString name;
    };
    struct DueDateLines {
        std::vector<DueDateLine> rows;
        Currency cash, credit;
    };
    bool FillDueDates(DueDateLines& out) const; // false without lines
    void N2Click();
    void N3Click(); // the money receipt
    void N4Click(); // the invoice search
    void FindClick();
    void FindNextLine(); // F6
    void N7Click();      // the payment link
    bool ShowBillProfit();
    void MenuItem1Click(); // the line grid's column layout
    void ApplyGridStyle();
    QString FindKCode;
    bool NewSearch = false;

    // The line rows shown (item lines) and the award lines of a sale.
    gridkit::ListRows* lineRows() const { return m_lines; }
    gridkit::ListRows* awardRows() const { return m_awards; }
    gridkit::ListRows* commissionRows() const { return m_commissions; }
    gridkit::ListRows* ouRows() const { return m_ous; }
    // The percent of the overall discount as shown.
    double discountPercent() const;

    // Form state.
    qint64 FID = 0;
    qint64 FactorID = 0;
    QString AccCode;
    QString PCode_Tarafe_Hesab;
    QString TarafCode;
    int GroupId = 0;
    int RegionId = 0;
    bool CanSelectGuy = false;
    bool ChangeValue = false;
    bool ChangeDetail = false;
    double SelectedFactorLinkID = 0;
    qint64 Id_Ghabz = 0;
    qint64 TmpNumber = 0;
    qint64 NuVajhFactoe = 0;
    bool ShowLAward = false;
    double AwardTargetQty = 0;
    QString AppName;
    bool SendFax = false;
    QString GuyMobile, GuyPrintTitle;

    // Header and party.
    QLineEdit* Edit1 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label9 = nullptr;  // date
    QLabel* Label23 = nullptr; // voucher number
    QLabel* Label25 = nullptr; // warehouse-note number
    QLabel* Label16 = nullptr; // items of a correction
    QLabel* Label4 = nullptr;  // the temporary header of an open correction
    QLabel* Label11 = nullptr; // party code
    QLabel* Label12 = nullptr; // name
    QLabel* Label27 = nullptr; // account code
    QLabel* Label19 = nullptr; // telephone
    QLabel* Label14 = nullptr; // address
    QLabel* Label32 = nullptr; // credit
    // Totals.
    QLabel* cxSumPrice = nullptr;
    QLabel* cxTotTakhfif = nullptr;
    QLabel* cxTotPrice = nullptr;
    QLabel* CxTAkhfif = nullptr;
    QDoubleSpinBox* RzSpinEdit1 = nullptr;
    QLineEdit* B_E_AZAFE = nullptr;
    QLineEdit* B_E_KASR = nullptr;
    QToolButton* AddAdditions = nullptr;  // the "+" of B_E_AZAFE
    QToolButton* AddDeductions = nullptr; // the "+" of B_E_KASR
    QLineEdit* cxHazinehHaml = nullptr;
    QComboBox* RG_HazHaml = nullptr;
    QLabel* Acc_Code = nullptr;
    QLabel* AccName = nullptr;
    QLabel* Cx_Tax = nullptr;
    QCheckBox* Chk_AutoCalcTax = nullptr;
    QToolButton* SpeedButton1 = nullptr; // the overall discount from its percent
    // Details.
    QLineEdit* cx_RefNu = nullptr;
    QLineEdit* cx_RefDate = nullptr;
    QLineEdit* cx_RefNote = nullptr;
    QLineEdit* Cx_taxRef = nullptr;
    QLineEdit* cx_MTasvie = nullptr;
    QLabel* LMTasvie = nullptr; // "تاريخ تسويه:"
    QLineEdit* CX_Ranande = nullptr;
    QLineEdit* CX_Anbar = nullptr;
    QComboBox* cxLookupDrivery = nullptr;
    QLineEdit* cxTextEdit1 = nullptr; // note
    QLineEdit* cxDesc = nullptr;
    QComboBox* LookupMH = nullptr; // expense centre
    // Commissions: the visitor's and the market-man's.
    QComboBox* cxLoockUpVisitor = nullptr;
    QCheckBox* cxCheckBox1 = nullptr; // every visitor, not only the region's
    QComboBox* Co_MarketMan = nullptr;
    QDoubleSpinBox* RzSpinEdit2 = nullptr; // the market-man's percent
    QToolButton* SpeedButton6 = nullptr;   // his commission from the percent
    QLineEdit* Cx_PorsantPrice = nullptr;
    QLineEdit* Cx_MarketManDesc = nullptr;
    QToolButton* AccNameButton = nullptr; // the cost account's picker
    QLabel* LNumPrint = nullptr;
    QLineEdit* Cx_NuKhoroji = nullptr;
    QLabel* Label38 = nullptr;
    // Commands.
    QPushButton* dxButton1 = nullptr; // back
    QPushButton* dxButton3 = nullptr; // edit
    QPushButton* dxButton2 = nullptr; // cancel
    QPushButton* dxButton5 = nullptr; // save
    QPushButton* dxButton4 = nullptr; // print
    QToolButton* SpRefrence = nullptr;
    QMenu* FurtherMenu = nullptr;
    QAction* N1 = nullptr; // barcode labels of a purchase
    QAction* N2 = nullptr;
    QAction* N5 = nullptr; // fax
    QAction* Xml2 = nullptr;
    QAction* ExportExl = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* Find = nullptr;
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;
    QToolButton* ChangeDate_Btn = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* RzToolButton1 = nullptr;
    QToolButton* Sp_Reason = nullptr;
    QWidget* cxHeader2 = nullptr; // navigation
    QPushButton* NavButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    // Groups and pages.
    QGroupBox* TB_Takhfif = nullptr;
    QGroupBox* TB_Anbardar = nullptr;
    QGroupBox* TB_Hazineh = nullptr;
    QGroupBox* TB_Kasry_Ezafi = nullptr;
    QGroupBox* Tb_Desc = nullptr;
    QGroupBox* Tb_Refrence = nullptr;
    QGroupBox* Tb_Maliat = nullptr;
    QGroupBox* Tb_Driver = nullptr;
    QGroupBox* Tb_Tax = nullptr; // the tax service's id of the invoice
    QLineEdit* Cx_InvoiceID = nullptr;
    QLineEdit* Cx_VKind = nullptr;
    QGroupBox* TB_Personnel = nullptr;
    QTabWidget* PG_PosrantKind = nullptr; // the commissions shown, the visitor, the market-man
    QWidget* Tb_ViewPorsant = nullptr;
    QWidget* Tb_NewPorsant = nullptr;
    QWidget* Tb_NewPersonel = nullptr;
    QWidget* Tb_MarkazeHazineh = nullptr; // the expense-centre tab
    QTabWidget* PageTabs = nullptr;
    QWidget* Tb_Kala = nullptr;
    QWidget* Tb_Detail = nullptr;
    QTabWidget* GridLevels = nullptr; // goods, award lines
    QWidget* cxHeader1 = nullptr;     // the line toolbar of a correction
    QPushButton* LineSections[8] = {};  // its sections 7 add, 4 change, 5 delete
    QComboBox* cxLookupAnbar = nullptr; // the warehouse of goods added
    QLineEdit* cxTextEdit2 = nullptr;   // the goods search box: codes, "code#qty", scale labels
    QLabel* Label20 = nullptr;          // its caption
    QTableView* GvKala = nullptr;
    QTableView* GvAward = nullptr;

    // Texts the form shows.
    static QString BadNumberText();
    static QString NotAWholeNumberText();
    static QString NotOnFileText(const QString& kindText);
    static QString UnsavedCorrectionQuestion();
    static QString ClosingQuestion();
    static QString DateWarningQuestion();
    static QString BeforeYearText();
    static QString AfterYearText();
    static QString FutureDateQuestion();
    static QString DateChangedText();
    static QString ClosedYearText();
    static QString BadDateText();
    static QString TwoNoteEditorsText();

public slots:
    // The opening protocol's steps.
    void Edit1Change();
    void Edit1KeyDown(int key);
    void SetFactorAccess();
    void UnVisibleTakhfif();
    // Whether save is enabled: a correction with changes is open.
    bool SaveEnabled() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout(); // UEditBillLayout.cpp
    void setShowingButtons(bool loaded);
    engine::Connection& year() const;
    QVariant headerValue(const QString& column) const;
    QString headingOf(bool debtors) const;
    void showTotals();
    void openDetailLists();
    bool loadNumber(qint64 number);
    // The neighbour of the number in the kind's numbers above 0 (section as cxHeader2SectionClick);
    // 0 when the kind has none.
    qint64 neighbourNumber(int section, const QString& current) const;
    void setLinkEditing(bool on);
    void setNoteEditing(bool on);
    void setDescEditing(bool on);
    void deleteOpenCorrection();
    void markChanged();
    qint64 currentLineRowId() const;
    void writeTempHeader();
    void loadExpenseCentres();
    void loadMarketMen();
    // False (told, focus on the lines) while the correction has no lines.
    bool haveLinesForCommission(bool marketMan);
    CorrectionLineRequest lineRequest(const QString& aCode, const QString& kCode) const;
    // A line the quick entry wrote: the correction changed, its award lines, the totals, the line made
    // current.
    void quickLineWritten(qint64 rowId);

    engine::ResultSet m_header;
    gridkit::ListRows* m_lines = nullptr;
    gridkit::ListRows* m_awards = nullptr;
    gridkit::ListRows* m_commissions = nullptr;
    gridkit::ListRows* m_ous = nullptr;
    bool m_noteEditing = false;
    bool m_descEditing = false;
    bool m_refEditing = false;
};

// The one open editor (null when none).
inline TFEditBill* FEditBill = nullptr;
