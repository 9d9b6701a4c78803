#pragma once

// The outlet's request to its head office ("ثبت درخواست خرید کالا" / "ثبت درخواست برگشت کالا"): goods and
// quantities entered into a temporary invoice, saved by Sabte_Draft as a request (the proforma pairs with
// the exporter "APP" and no party), printed, and followed at once by the next request. The kind is the data
// module's Selected_OzDraft_Kind, read at creation.

#include "core/data/UDM_Outlet.h"
#include "server/engine/ResultSet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace stock
{
class StockGrid;
class TFSelectKalaToGhabz;
} // namespace stock

namespace outlet
{

// What the two kinds change.
struct OzRequestKind {
    Type_OzDraft kind;
    int dType;                // D_Type of H_Draft (D_Kind 1)
    const char* caption;      // set by the opener
    const char* notePrefix;   // the header note's start
    const char* closingTitle; // the start of the unsaved-exit question
    bool stockLimited;        // the quantity dialog refuses more than the stock
    bool wholeStockCommand;   // the tools button's whole-stock command
    int printDraftType, printDraftKind;
};
const OzRequestKind& ozRequestKind(Type_OzDraft kind);

// What every save and correction of a request sends: the pair, no party, no customer header, the
// exporter "APP".
engine::Params requestDraftParams(int dType);

class TFOzRequest : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FOzRequest";
    explicit TFOzRequest(QWidget* owner = nullptr);

    const OzRequestKind& kind() const { return m_kind; }

    void StartNewRequest();
    bool ValidateRequest();
    bool SaveRequest(bool print); // true when saved
    void PrintRequest(qint64 number);
    bool FormClose(); // true when the form may close
    void DeleteTmpHeader();

    // Line entry.
    bool CheckWarehouse();
    void PickItem(const QString& firstTyped = QString()); // F2, a letter in the search box
    void SearchEntered();                                 // Enter in the search box
    // The quantity dialog for the item of the warehouse, with the repeat rule; true when a line changed.
    bool EnterItem(const QString& aCode, const QString& kCode);
    // Fills the dialog with the item of the warehouse; false when the item list lacks it. Given
    // `inStockList`, an item without a stock row there is taken too and the flag says which it was.
    bool FillQtyDialog(stock::TFSelectKalaToGhabz& d, const QString& aCode, const QString& kCode,
                       bool* inStockList = nullptr);
    // Prepares the dialog and applies the repeat rule; answers the existing line's RowID (0: a new line).
    bool PrepareQtyDialog(stock::TFSelectKalaToGhabz& d, const QString& aCode, const QString& kCode,
                          double& existingRow);
    void ApplyQtyDialog(stock::TFSelectKalaToGhabz& d, double existingRow);
    bool AddRequestLine(const QString& aCode, const QString& kCode, double qty, double qty2, qint64 price,
                        double width = 0, double height = 0, double num = 0, qint64 profit = 0);
    // The list picker's rows ("N" of SearchKalaForm), in its order; no repeat rule. False when a row failed.
    bool AddPickedKalas(const QString& table);
    void UpdateRequestLine(double rowId, double qty, double width, double height, double num,
                           bool clearDesc = false);
    bool ChangeLine(); // F4, Enter in the grid: the current line's quantities; true when changed
    void DeleteLine(); // F3
    void AddWholeStock();
    void ShowItemStock();
    void RefreshLines();
    void AssighHeadTemp();
    const engine::ResultSet& LineRows() const { return m_lines; }

    qint64 TmpFaktorID = 0;
    bool SendFax = false;
    bool RepeatKala = true;

    QLineEdit* Edit1 = nullptr;       // number
    QLineEdit* EdTarikh = nullptr;    // date
    QLineEdit* cxTextEdit2 = nullptr; // description
    QComboBox* cxLookupAnbar = nullptr;
    QLineEdit* cxTextEdit1 = nullptr; // item search
    QLabel* LItems = nullptr;
    QLabel* LTmpId = nullptr;
    stock::StockGrid* Grid = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnSavePrint = nullptr;
    QPushButton* BtnClose = nullptr;
    QToolButton* BtnTools = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    OzRequestKind m_kind;
    engine::ResultSet m_lines;
    bool m_closing = false;
};

// The outlet request's print (base report "OZPreFactor") with its kind's variables.
bool PrintOzRequest(int dType, qint64 number, const QVariant& draftType, const QVariant& draftKind,
                    bool sendFax);

void registerOzRequestForms();

} // namespace outlet
