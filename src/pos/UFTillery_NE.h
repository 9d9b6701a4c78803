#pragma once

// The till in sale mode: the signed-in cashier's sale at his station, built line by line in the temporary
// invoice store as codes are scanned (every line committed as it is entered), sold for cash with F5 into
// a counter sale and followed at once by the next one.

#include "core/base/Currency.h"
#include "core/data/GeneralUnit.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPrinter;
class QLineEdit;
class QStandardItemModel;
class QTableView;

class TFTillery_NE : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SaleMode READ saleMode WRITE setSaleMode)
public:
    explicit TFTillery_NE(QWidget* parent = nullptr);
    ~TFTillery_NE() override;

    bool saleMode() const { return m_saleMode; }
    // Sale mode starts (or takes up) the station's sale.
    void setSaleMode(bool on);

    // A sale for the station's default customer and warehouse: the unfinished one of this station and
    // cashier in the shift, taken up or discarded as the cashier answers, or a new temporary invoice and
    // receipt. False when the context, the warehouse or the customer's account is missing.
    bool StartSale();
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a key's action; a database error goes to the application's handler.
    static void atTillBoundary(const std::function<void()>& action);
    void openPaymentForm(); // F6
    bool takeUpUnfinished();
    // One unit (or `weight` of a weighed label) of the item on the sale; false when refused.
    bool addItem(const QString& kCode, const QString& label, bool quiet = false);
    // The whole-invoice rule's discount into the temporary header.
    void applyInvoiceRule();
    qint64 currentRowId() const;
    bool refusedBySalePlan(const QString& kCode);
    // A new line through the temporary invoice's procedure, current afterwards; false when refused. An item
    // with variants gets the rows chosen for it before the line existed.
    bool writeNewLine(const QString& aCode, const QString& kCode, double qty, double packages, Currency price,
                      Currency discount, const TaxDuty& td, const QString& desc, bool variants);
    bool m_saleMode = false;
    qint64 m_currentLine = 0; // RowID of the line last written
};
