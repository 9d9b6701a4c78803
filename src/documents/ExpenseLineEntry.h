#pragma once

// The line entry of an expense invoice held in a temporary invoice, shared by the issuing form (TF_FZ) and
// the editor of issued expense invoices (TFEditFz): the warehouse, adding a line by its code, by the goods
// picker or (issuing only) by "code#n", the repeated-item rule, the change (F4) and the delete of a line and
// the line's variant rows. The owner holds the widgets and the temporary id; what differs between the two
// forms is in Rules. Every add, change and delete ends with linesChanged(); every reading of the lines
// with linesRead().

#include "server/engine/ResultSet.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class TMSQuery;
struct ExpenseLineRequest;
struct ExpenseLineAnswer;

namespace gridkit
{
class ListRows;
}

namespace documents
{

class ExpenseLineEntry : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QWidget* owner = nullptr; // the dialogs' parent
        QTableView* grid = nullptr;
        gridkit::ListRows* rows = nullptr;
        QComboBox* warehouse = nullptr;
        QLineEdit* search = nullptr;
        QPushButton* addSection = nullptr; // the picker opens from an unknown code only while it is enabled
    };
    struct Rules {
        QString formName;                    // for the server calls' error log
        std::function<TMSQuery*()> itemList; // the expense item list the dialog reads the item from
        std::function<qint64()> tmpId;       // the temporary invoice
        std::function<int()> expenseKind;    // the line dialog's kind (Type_FzFactor order)
        bool quantityAfterHash = true;       // "code#n" adds n units without the dialog
        bool pickerForUnknownCode = true;    // else "not found" and the text selected
        bool repriceOnChange = true;         // F4 prices the new quantity; else the line's price stays
    };

    ExpenseLineEntry(Widgets widgets, Rules rules, QObject* parent = nullptr);

    bool RepeatKala = true; // the repeated-item rule's decision for the line being entered

    int lineCount() const;
    QVariant lineValue(int row, const QString& field) const;
    int currentLine() const;
    void selectLine(int row);
    // The temporary lines, the current row kept.
    void readLines();

    QString chosenWarehouse() const;
    void chooseOnlyWarehouse();
    void warehouseChanged();
    bool requireWarehouse();

    void searchEnter();
    bool searchTyped(const QString& text); // true when the character opened the picker or was dropped
    void openGoodsPicker(const QString& firstTyped = {});
    void PrepareExpenseLine(const QString& aCode, const QString& kCode);
    void AddLineByCode(const QString& aCode, const QString& kCode, const QString& typed);
    void changeCurrentLine();
    void deleteCurrentLine();
    void showVariants(int kind); // 0 models, 1 batches, 2 serials, of the temporary line

signals:
    void linesRead();
    void linesChanged();

private:
    bool fillLineRequest(ExpenseLineRequest& r, const QString& aCode, const QString& kCode);
    void AddExpenseLine(const ExpenseLineRequest& r, const ExpenseLineAnswer& a);
    void UpdateExpenseLine(const ExpenseLineRequest& r, const ExpenseLineAnswer& a, double rowId,
                           bool reprice);
    std::optional<engine::Row> FindExpenseTempLine(const QString& aCode, const QString& kCode);

    Widgets w;
    Rules rules;
};

} // namespace documents
