#pragma once

// The till. In sale mode: the signed-in cashier's sale at his station, built line by line in the temporary
// invoice store as codes are scanned (every line committed as it is entered), sold for cash with F5 into
// a counter sale and followed at once by the next one. Otherwise the review of issued counter sales: one
// sale by its number, stepped through by keyed neighbour queries, reprinted, deleted, or corrected in a
// temporary copy whose lines take the same line entry and which replaces the sale when it is saved.

#include "base/Currency.h"
#include "core/data/GeneralUnit.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

namespace engine
{
struct ResultSet;
}

class TFTillery_NE : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SaleMode READ saleMode WRITE setSaleMode)
public:
    explicit TFTillery_NE(QWidget* parent = nullptr);
    ~TFTillery_NE() override;

    // What the cashier is told when the issue's answer was lost: the sale stands under its number; it was
    // not issued; the temporary invoice is gone with no sale; nothing could be learned.
    static QString SaleIssuedAfterLossText(qint64 number);
    static QString SaleNotIssuedAfterLossText();
    static QString SaleGoneAfterLossText();
    static QString SaleUnknownAfterLossText();

    bool saleMode() const { return m_saleMode; }
    // Sale mode starts (or takes up) the station's sale.
    void setSaleMode(bool on);

    // A sale for the station's default customer and warehouse: the unfinished one of this station and
    // cashier in the shift, taken up or discarded as the cashier answers, or a new temporary invoice and
    // receipt. False when the context, the warehouse or the customer's account is missing.
    bool StartSale();
    // True while a sale is under way; in sale mode one that could not start is started again, and a refusal
    // is said again, so that no scan or key is dropped in silence.
    bool saleOpen();
    // One unit of the item the scanned or typed code names, priced at the store's counter price less the
    // discount rule's; with the store's repeat rule "R" a repeated item is a line of its own, otherwise its
    // line grows. False when nothing was added.
    bool ScanCode(const QString& code);
    // Enter in the search field: "+x" sets the current line's quantity to x, "-x" takes x off, "/x" adds x;
    // a scale label of the store's layout whose technical code names an item becomes a weighed line;
    // anything else is a code (ScanCode). The field is cleared after a quantity change.
    bool EnterSearchText(const QString& text);
    bool ChangeQuantity(QChar op, const QString& number);
    // F2, an empty Enter, a letter or "*": the goods picker over the warehouse's items (the letter seeds its
    // search); the chosen item goes on as a scanned one.
    bool PickItem(const QString& firstTyped);
    // F3: the current line, after the question.
    bool DeleteLine();
    // F4: the current line in the line dialog.
    bool ChangeLine();
    // Shift+F6, Shift+F7, Shift+F8: the models, expiry batches or serials chosen for the current line,
    // when its item has them (otherwise the item's message); in every mode.
    enum class LineVariant { Models, Batches, Serials };
    bool ViewLineVariant(LineVariant which);
    // The line dialog for the item: a new line (rowId 0; a repeated item as the company's repeat option
    // says) or the stored line rowId. False when cancelled or refused.
    bool LineDialog(const QString& kCode, qint64 rowId);
    // Ctrl+Shift and a letter: the basket of that key, one unit at a time; skipped items are told.
    bool AddBasket(QChar key);
    // F5: the whole amount as one cash line into the station's cash box, issued as a counter sale; then
    // the next sale. False when refused (the sale stays as it is).
    bool SaveWithCash();
    // F6: the payment form splits the money; the sale is issued with what it wrote. False when cancelled
    // or refused.
    bool SaveThroughPayment();
    void refreshLines();
    // The sale `rNu` on the station's printers without a dialog: the receipt printer (PrintNum 1) and the
    // order ticket's (PrintNum 2), each when its name and template are set. False when a template did not
    // load or a print failed (the sale stays issued).
    bool PrintSale(qint64 rNu, bool reprint);
    // Where the pages go instead of the station's printers (a file printer in tests); null: the printers.
    QPrinter* PrinterOverride = nullptr;

    // An issued sale is being corrected: goods under a sale plan are not added by hand.
    bool Correcting = false;
    qint64 TmpNumber = 0;         // the temporary invoice
    qint64 TmpFactorVajhID = 0;   // its temporary receipt
    QString BestanCodeTarafHesab; // the customer's account
    QString Anbar;                // the warehouse sold from
    bool CustomerInGroup = false; // the customer has a price group: his own price comes first
    qint64 LastSaleNumber = 0;    // R_Nu of the last sale issued here
    qint64 Payable = 0;           // ten-thousandths

    QLabel* LB_Cash = nullptr;
    QLabel* LB_Cashier = nullptr;
    QLabel* Lb_Last = nullptr;
    QLabel* Lb_Total = nullptr;
    QLineEdit* Ed_Search = nullptr;
    QTableView* Grid = nullptr;
    QStandardItemModel* Lines = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- Review and correction of issued sales (view mode) ---
    // Enter in Edit1: the sale of that number (of this cashier and station with Rz_ME); false when the
    // text is blank, refused or names no sale (the form is cleared).
    bool LoadInvoice();
    void ClearForm();
    enum class StepTo { First, Previous, Next, Last };
    // The neighbour of the number in Edit1 (a blank number stands before the second sale), loaded.
    bool Step(StepTo where);
    // Ins: the shown sale copied into a temporary invoice and receipt whose lines the line entry changes.
    bool StartCorrection();
    // F5 in a correction: the whole amount as one cash line, the correction issued and the sale
    // reprinted; F6 through the counter-sale payment form. False when refused (the correction stays open).
    bool SaveCorrectionWithCash();
    bool SaveCorrectionThroughPayment();
    // Del: the shown sale taken back after the question.
    bool DeleteInvoice();
    // F5 in view mode: the shown sale on the station's first configured printer, after the question.
    bool Reprint(bool repeated = true);
    // The advanced search; its number is loaded on OK.
    bool AdvancedSearch();
    bool inCorrection() const { return Correcting && TmpNumber != 0; }

    QLineEdit* Edit1 = nullptr;
    QRadioButton* RZ_All = nullptr;
    QRadioButton* Rz_ME = nullptr;
    QLabel* EdTarikh = nullptr;
    QLabel* Lb_GOrgName = nullptr;
    QLabel* Label10 = nullptr; // the issue note's number
    QLabel* Label12 = nullptr; // the temporary invoice of a correction
    QLabel* Label16 = nullptr; // the item count
    QComboBox* cxLookupAnbar = nullptr;
    QLabel* cxKalasPrice = nullptr;
    QLabel* cxKosorat = nullptr;
    QLabel* CxEzafat = nullptr;
    QLabel* CxTakhfif = nullptr;
    QLabel* cxTotPrice = nullptr;
    QPushButton* RzClose = nullptr;
    QPushButton* RzDel = nullptr;
    QPushButton* RzPrint = nullptr;
    QPushButton* RzEdit = nullptr;
    QPushButton* RzSave = nullptr;
    QPushButton* cxButton1 = nullptr;
    QWidget* cxHeader2 = nullptr; // the stepping bar
    QWidget* ReviewPanel = nullptr;
    QWidget* ReviewFooter = nullptr;
    QWidget* SaleFooter = nullptr;
    qint64 ShownNumber = 0; // R_Nu of the sale shown; 0 when none
    QString GuyCodeTarafHesab;
    QString GuyEtebar;
    int GroupID = 0;
    qint64 Id_Ghabz = 0;
    qint64 SumTax = 0;      // ten-thousandths
    qint64 SumTakhfif = 0;  // ten-thousandths
    bool ShownPaid = false; // the shown sale is settled with the cashier

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // In view mode showing the form loads the number Edit1 holds.
    void showEvent(QShowEvent* event) override;

private:
    // Runs a key's action; a database error goes to the application's handler.
    static void atTillBoundary(const std::function<void()>& action);
    void openPaymentForm(); // F6
    // Sodore_F_Store on the sale with the money rows written, then its print and the next sale. A lost
    // answer is no failure to tell: what became of the sale is asked for and told (issued: its number and
    // the usual steps; not issued: to try again).
    bool issueSale();
    // After a lost answer: true with LastSaleNumber set when the sale stands; otherwise told and false.
    bool learnLostSale();
    // The sold sale's number shown and its receipt printed (offered again while the print fails).
    void showSold();
    // At the start of a sale: a sale the till noted as under way (core/data/LostIssue.h) and never heard
    // the answer of, the till having stopped, is asked after; one that stands is told and shown as sold.
    void tellPendingSale();
    bool takeUpUnfinished();
    // One unit (or `weight` of a weighed label) of the item on the sale; false when refused.
    bool addItem(const QString& kCode, const QString& label, bool quiet = false);
    // The whole-invoice rule's discount into the temporary header, through the server's check: an amount
    // the sale does not cover is refused, the sale then stays without it (told once per sale).
    void applyInvoiceRule();
    qint64 m_ruleRefusalShownFor = 0; // the temporary invoice whose refused discount was told
    qint64 currentRowId() const;
    bool refusedBySalePlan(const QString& kCode);
    // A new line through the temporary invoice's procedure, current afterwards; false when refused. An item
    // with variants gets the rows chosen for it before the line existed.
    bool writeNewLine(const QString& aCode, const QString& kCode, double qty, double packages, Currency price,
                      Currency discount, const TaxDuty& td, const QString& desc, bool variants);
    // The customer the lines are priced for: the station's in a sale, the sale's own in a correction.
    QString partyCode() const;
    // Review helpers (TillReview.cpp).
    void buildReviewPanel(QVBoxLayout* layout);
    QString ownFilter() const;
    void showIssuedLines();
    void showCorrectionFooter();
    void updateReviewButtons();
    bool checksBeforeSave();
    bool prepareCorrectionHeaders();
    // Correction_F_Store on the copy; true when issued (the form closes).
    bool issueCorrection(bool print);
    bool cashierContextOrSay() const;
    enum class PrintOutcome { Printed, NotLoaded, Failed };
    PrintOutcome printOn(int printer, qint64 rNu, bool reprint, bool chooseVariant);
    bool m_saleMode = false;
    qint64 m_currentLine = 0; // RowID of the line last written
    QDateTime m_shownDate;    // R_Date of the sale shown
    QString m_shownCashier;   // its cashier
};

// The grid's rows of a line query: code, name, quantity, price, discount, total, RowID, warehouse, unit,
// tax, duty.
void appendLineRows(QStandardItemModel& model, const engine::ResultSet& rows);

// Ours, F8 at the till: the signed-in cashier's own sales at his station in view mode, on his last one.
TFTillery_NE* OpenOwnInvoices(QWidget* owner);
