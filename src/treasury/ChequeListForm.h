#pragma once

// The frame of a cheque form that lists cheques and builds one status-change document from the actions
// picked on its rows: the range boxes, the search box, the list with its action column, the registration
// date, the description, the totals, the three issue commands and the keys. The collection forms and the
// bounced cheques form give their list, their actions and what an action does.

#include "ChequeStatusDocument.h"
#include "UCheqeDaryaftee.h"

#include "server/engine/Connection.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace treasury
{

struct ChequeListFormSettings {
    QString name; // the object name, the layout store's and the log's
    QString caption;
    StatusChangeSettings document;
    bool registrationDate = true; // the box " تاريخ ثبت:"
    int stretchWidth = 992;       // the list widens its columns to a form wider than this
    QString datePreset = QStringLiteral("14  /  /  ");
    int listKind = 0; // the issue's CscD_Kind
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

protected:
    // The subclass's constructor adds its own boxes to these rows, then calls finishLayout().
    QVBoxLayout* FormLayout = nullptr;
    QHBoxLayout* TopRow = nullptr;
    QHBoxLayout* RangeRow = nullptr;
    QHBoxLayout* FilterRow = nullptr; // the form's own filters, under the dates
    QHBoxLayout* SearchRow = nullptr;
    void finishLayout();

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
};

} // namespace treasury
