#pragma once

// The received cheques form: the cheques in hand or endorsed, a new action picked per row, the picked
// changes issued as one status-change document; a second page corrects the written details of a cheque in
// hand.

#include "ChequeStatusDocument.h"

#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QWidget>

class QButtonGroup;
class QStyledItemDelegate;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace treasury
{

// The list's rows with the two unbound columns beside them: the action picked and the destination's name.
// Reading the list again clears both.
class ChequeListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString caption;
        QString field; // empty for the two unbound columns
    };
    explicit ChequeListModel(QObject* parent = nullptr);

    void setRows(engine::ResultSet rows, bool endorsed);
    // Another list's columns (two with no field: the action, then the destination's name) and actions.
    void setRows(engine::ResultSet rows, QVector<Column> columns, QVector<QPair<int, QString>> lookup);
    int actionColumn() const { return m_actionColumn; }
    const engine::ResultSet& rows() const { return m_rows; }
    QVariant value(int row, const QString& field) const;
    int action(int row) const { return m_actions.value(row); }
    QString destination(int row) const { return m_names.value(row); }
    void setChoice(int row, int action, const QString& name);
    // The action's caption in the current list.
    QString actionCaption(int action) const;
    const QVector<QPair<int, QString>>& actions() const { return m_lookup; }
    int findRow(const QString& field, const QVariant& value) const;

    static constexpr int kActionColumn = 6;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The user picked an action in the grid.
    void actionPicked(int row, int action);

private:
    engine::ResultSet m_rows;
    QVector<int> m_actions;
    QVector<QString> m_names;
    QVector<Column> m_columns;
    QVector<QPair<int, QString>> m_lookup;
    int m_actionColumn = kActionColumn;
};

// The action column's drop-down over the lookup of the list shown.
QStyledItemDelegate* NewChequeActionDelegate(QObject* parent);

class TFCheqeDaryaftee : public QWidget
{
    Q_OBJECT
    // What the main form's due-cheques topic sets before it runs the range.
    Q_PROPERTY(int RadioIndex READ listItem WRITE SwitchList)
    Q_PROPERTY(QString ToDate READ toDate WRITE setToDate)
public:
    explicit TFCheqeDaryaftee(QWidget* parent = nullptr);
    ~TFCheqeDaryaftee() override;

    // The list shown: 0 in hand, 1 endorsed (F2, F3, the radio group). A switch drops the document's lines
    // without a question and starts a new document.
    void SwitchList(int item);
    int listItem() const { return m_list; }
    // "اجراي محدوده": the question when lines exist, the filters of the boxes, the list read again.
    void RunRange();
    Q_INVOKABLE void RangeFilter() { RunRange(); }
    QString toDate() const;
    void setToDate(const QString& text);
    // The party filter through the counter-party picker.
    void ChooseParty();
    // Step 3 of the document: an action picked on a row (the dialog for it, then the line).
    void ActionChanged(int row, int action);
    // "صدور تغييرات  Ctrl+S", "صدور تغييرات با چاپ  Ctrl+P", "صدور تغييرات در سند مورد نظر".
    void IssueClick();
    void IssuePrintClick();
    void IssueIntoVoucherClick();
    // Searching by number or endorsement number, from the first row or going on.
    void SearchClick();
    // The correction page.
    void ShowCorrection();
    // Makes the row of the cheque current; false when the list does not show it.
    bool LocateCheque(qint64 cheque);
    void EditClick();
    void ConfirmCorrectionClick();
    void CancelCorrectionClick();
    // Closing: the question of the document; false keeps the form open.
    bool CloseQuery();

    ChequeStatusDocument& document() { return m_document; }
    ChequeListModel* List = nullptr;
    QTableView* Grid = nullptr;
    QTabWidget* Pages = nullptr;
    QRadioButton* RbInHand = nullptr;
    QRadioButton* RbEndorsed = nullptr;
    QLineEdit* EdFromDate = nullptr;
    QLineEdit* EdToDate = nullptr;
    QLabel* LbParty = nullptr;
    QWidget* PartyGroup = nullptr;
    QLineEdit* EdAmount = nullptr;
    QLineEdit* EdSabtDate = nullptr;
    QLineEdit* EdDesc = nullptr;
    QLabel* LbTmpId = nullptr;
    QLabel* LbCount = nullptr;
    QLabel* LbSum = nullptr;
    QLineEdit* EdSearch = nullptr;
    QComboBox* CbSearchField = nullptr;
    QPushButton* BtBack = nullptr;
    // The correction page.
    QLineEdit* EdNo = nullptr;
    QLineEdit* EdDate = nullptr;
    QLineEdit* EdJary = nullptr;
    QLineEdit* EdUserCode = nullptr;
    QLineEdit* EdPlace = nullptr;
    QLabel* LbName = nullptr;
    QLabel* LbPrice = nullptr;
    QPushButton* BtEdit = nullptr;
    QPushButton* BtConfirm = nullptr;
    QPushButton* BtCancel = nullptr;

    QString CodeHesab;
    double CheqeID_ForUpdate = -1;
    bool NewSearch = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ResetStatusChangeDocument();
    void openList();
    void showTotals();
    // Makes the row current (the correction page and the search read the current row).
    void goToRow(int row);
    void fillCorrection(bool enabled);
    void clearCorrection();
    void focusAfterIssue(StatusChangeFocus focus);
    void issue(bool print, qint64 voucher);

    ChequeStatusDocument m_document;
    int m_list = 0;
};

} // namespace treasury
