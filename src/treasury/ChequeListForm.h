#pragma once

// The frame of a cheque form that lists cheques and builds one status-change document from the actions
// picked on its rows: the range boxes, the search box, the list with its action column, the registration
// date, the description, the totals, the three issue commands and the keys. Every form of the family (the
// received and the issued cheques, the bounced cheques, the collection forms) gives its list, its actions
// and what an action does; which way the cheques went (the party heading and kinds of the party filter, the
// list's columns) is the member's data, not a copy of the frame.

#include "ChequeStatusDocument.h"

#include "core/ui/CounterPartyPicker.h"
#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyledItemDelegate;
class QTableView;
class QVBoxLayout;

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

    // The list's columns (two with no field: the action, then the destination's name) and actions.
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

// The foot of the dialog that confirms one action on one cheque (the received and the issued cheques'
// dialogs): the note "شرح در سند:" (Enter confirms), then "تاييد" (`confirm`) and "انصراف" (cancel).
void AddChequeActionFoot(QDialog* dialog, QVBoxLayout* layout, QLineEdit*& note, QPushButton*& ok,
                         QPushButton*& cancel, const std::function<void()>& confirm);

// The party filter of a list: the heading the picker demands (an AutoCode column) and the kinds of party it
// offers; the received cheques look for the payer among the buyers, the issued ones for the payee among the
// sellers.
struct ChequePartyFilter {
    QString caption; // the label before the party's name
    QString heading; // AutoCode's column: Acc_Bestan, Acc_Bedeh
    TPartyKindFilter kinds = PKF_All;
};

struct ChequeListFormSettings {
    QString name; // the object name, the layout store's and the log's
    QString caption;
    StatusChangeSettings document;
    bool registrationDate = true; // the box " تاريخ ثبت:"
    int stretchWidth = 992;       // the list widens its columns to a form wider than this
    QString datePreset = QStringLiteral("14  /  /  ");
    int listKind = 0; // the issue's CscD_Kind
    // The captions of the range row (no heading when empty) and of the search box.
    QString rangeHeading = QStringLiteral(" محدوده تاريخ سررسيد   ");
    QString fromCaption = QStringLiteral("از تاریخ :");
    QString toCaption = QStringLiteral("تا تاریخ :");
    QString searchCaption = QStringLiteral("جستجو بر حسب شماره چک :");
};

// Searching the list from the first row (newSearch) or after the current one for a row whose number
// (byNumber) or endorsement number contains the box's text; the messages of a search that finds nothing.
bool SearchChequeRows(ChequeListModel& list, QTableView& grid, QLineEdit& box, bool byNumber,
                      bool& newSearch);

// The counter-party picker on every kind of party demanding the creditors heading: the chosen account and
// name; empty ones after a cancel or when no party could be chosen (the message shown). `available` is
// false when no picker is registered.
std::pair<QString, QString> PickChequeGiver(QWidget* owner, bool& available);

class ChequeListForm : public QWidget
{
    Q_OBJECT
    // What the main form's assistant topics set before they run the range.
    Q_PROPERTY(QString FromDate READ fromDate WRITE setFromDate)
    Q_PROPERTY(QString ToDate READ toDate WRITE setToDate)
public:
    ChequeListForm(ChequeListFormSettings settings, QWidget* parent);
    ~ChequeListForm() override;

    // "اجراي محدوده": the question when lines exist, the list read again with the range's filters, then
    // the number in the search box located.
    virtual void RunRange();
    Q_INVOKABLE void RangeFilter() { RunRange(); }
    QString fromDate() const;
    void setFromDate(const QString& text);
    QString toDate() const;
    void setToDate(const QString& text);
    // Enter in the search box: the row whose number is exactly the text; false when there is none.
    bool LocateNumber();
    // "صدور تغييرات  Ctrl+S", "صدور تغييرات با چاپ  Ctrl+P", "صدور تغييرات در سند مورد نظر".
    virtual void IssueClick();
    void IssuePrintClick();
    void IssueIntoVoucherClick();
    // Closing: the question of the document where the form asks it; false keeps the form open.
    virtual bool CloseQuery();
    // The party filter through the counter-party picker (forms with addPartyFilter); the range runs at once.
    void ChooseParty();

    ChequeStatusDocument& document() { return m_document; }

    qint64 ID_TmsCsc = 0;
    ChequeListModel* List = nullptr;
    QTableView* Grid = nullptr;
    QLineEdit* EdFromDate = nullptr;
    QLineEdit* EdToDate = nullptr;
    QLineEdit* EdSearch = nullptr;
    QLineEdit* EdSabtDate = nullptr; // null without a registration date
    QLineEdit* EdDesc = nullptr;
    QLabel* LbTmpId = nullptr;
    QLabel* LbCount = nullptr;
    QLabel* LbSum = nullptr;
    QPushButton* BtRun = nullptr;
    QPushButton* BtBack = nullptr;
    // The party and amount filter (addPartyFilter); null without one.
    QWidget* PartyGroup = nullptr;
    QLabel* LbParty = nullptr;
    QLineEdit* EdAmount = nullptr;
    QString CodeHesab;

protected:
    // The subclass's constructor adds its own boxes to these rows, then calls finishLayout().
    QVBoxLayout* FormLayout = nullptr;
    QHBoxLayout* TopRow = nullptr;
    QHBoxLayout* RangeRow = nullptr;
    QHBoxLayout* FilterRow = nullptr; // the form's own filters, under the dates
    QHBoxLayout* SearchRow = nullptr;
    // The search row and the list, one widget: a form may put it on a page of its own.
    QWidget* ListPage = nullptr;
    void finishLayout();
    // The party box, its picker button and the amount box, in one group added to `row`.
    void addPartyFilter(QBoxLayout* row, ChequePartyFilter filter);
    // The party (when one is chosen) and the amount (when not zero) filters on the columns as bound values.
    void addPartyAndAmount(QString& sql, engine::Params& params, const QString& partyColumn,
                           const QString& amountColumn) const;
    // Step 3 of the document where each action asks one dialog: action 0 removes the cheque's line; another
    // asks `ask` (no answer: the dialog was cancelled, the line removed) and records the line it answers.
    void pickAction(int row, int action, const std::function<std::optional<TCSCFormValue>(qint64)>& ask);

    virtual engine::ResultSet readList() = 0;
    virtual QVector<ChequeListModel::Column> listColumns() const = 0;
    virtual QVector<QPair<int, QString>> listActions() const = 0;
    virtual void ActionChanged(int row, int action) = 0;
    // A key of the form's own; true when it was taken.
    // Enter in the search box with text.
    virtual void SearchEnter() { LocateNumber(); }
    virtual bool formKey(QKeyEvent* event)
    {
        Q_UNUSED(event);
        return false;
    }

    // The issue's CscD_Kind: the settings' unless the form's lists differ in it.
    virtual int listKind() const { return m_settings.listKind; }
    // A refused issue, before the cursor goes where the document says.
    virtual void issueRefused(const ChequeStatusDocument::Issued& issued) { Q_UNUSED(issued); }

    // Starts a new document on the list read again (workflow step 1).
    virtual void ResetStatusChangeDocument();
    void openList();
    void showTotals();
    void goToRow(int row);
    bool issue(bool print, qint64 voucher, bool keepRow);
    void focusAfter(StatusChangeFocus focus);
    // The range of due dates on `column` as bound filters.
    void addDueDateRange(QString& sql, engine::Params& params, const QString& column) const;
    QString registrationDate() const;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    ChequeListFormSettings m_settings;
    ChequeStatusDocument m_document;
    ChequePartyFilter m_partyFilter;
};

} // namespace treasury
