#pragma once

// The tax status inquiry: every request the middleware made (LinkNumberTax), with the outcome of the send and
// of the last status inquiry. F5 asks the middleware for the status of the rows still waiting, in batches of
// queries under 8,000 characters; "مشاهده" shows a row's error list; the header strip deletes the record of a
// failed send so that the invoice can be sent again; "ارسال مجدد" sends the current row's invoice again
// through the send ledger (a failed row's record deleted first, with the ledger's row of it), which refuses
// what was accepted.

#include "server/engine/Connection.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace tax
{

// The list's rows, read-only; SUCCESS rows pale green, FAILED rows pale red, both with black text.
class InquiryRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString field, caption;
    };
    explicit InquiryRows(QObject* parent = nullptr);
    void setRows(engine::ResultSet rows);
    const engine::ResultSet& rows() const { return m_rows; }
    QVariant value(int row, const QString& field) const;
    static const QVector<Column>& columns();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int sourceColumn(const QString& field) const;
    engine::ResultSet m_rows;
    QVector<int> m_index;
    QVector<bool> m_solar;
    int m_status = -1;
};

// The list's statement: every LinkNumberTax row with its invoice number and the texts the grid shows (the
// Solar dates ShDate, ErsalShDate and IQ_ShDate are the model's, from SendDate and IQ_Date); `status`
// restricts IQ_Status ("SUCCESS", "FAILED"; empty: every row). Every row also lists, first, the sales and
// returns our ledger holds not accepted that the middleware has no record of (an invoice issued while it
// was down, refused, or of unknown outcome), rID the ledger's id negated and Status "ارسال نشده", so
// that an invoice not sent stays findable and "ارسال مجدد" sends it.
engine::ResultSet ReadInquiryList(engine::Connection& year, const QString& status = {});
// The reference numbers joined with "," in groups whose query stays under `limit` characters.
QStringList BatchReferences(const QStringList& refs, int limit);
inline constexpr int kInquiryQueryLimit = 8000;

class TFRepInQuery : public QWidget
{
    Q_OBJECT
public:
    explicit TFRepInQuery(QWidget* parent = nullptr);
    ~TFRepInQuery() override;

    static QString Caption();
    static QString ResendMainOnlyText();
    static QString ResendFailedQuestion();

    // Reopens the list under the chosen view filter, staying on the same row id where it can.
    void RefreshList();
    // Positions the list on the row of that tax id; false when no row has it.
    bool Locate(const QString& invoiceUid);
    // Positions the list on the not-sent row of that sale ("FO") or return ("BFO"); false when none.
    bool LocateNotSent(const QString& kind, qint64 number);
    int currentRow() const;
    void setCurrentRow(int row);

    void InquiryClick();         // F5
    void ShowErrorList(int row); // "مشاهده"
    void DeleteRecordClick();    // the header strip
    void ResendClick();          // "ارسال مجدد"

    QRadioButton* RbAll = nullptr;
    QRadioButton* RbSuccess = nullptr;
    QRadioButton* RbFailed = nullptr;
    QPushButton* BtnInquiry = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnResend = nullptr;
    QPushButton* BtnClose = nullptr;
    QTableView* cxGrid2 = nullptr;
    InquiryRows* MSInQuery = nullptr;
    QFrame* PnlErrors = nullptr;
    QTableWidget* TbErrors = nullptr;
    QPushButton* BtnErrorsBack = nullptr;
    QString TaxResultText;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void centreErrorPanel();
    QString statusFilter() const;
};

// Opens the inquiry (or brings it forward) on the row of a tax id, as the invoice editor's Alt+S does.
// Opens (or brings forward) the inquiry on the row of that tax id; without one, on the not-sent row of
// the invoice `kind` ("FO", "BFO") and `number`, when given.
void OpenTaxInquiry(const QString& invoiceUid, const QString& kind = {}, qint64 number = 0);
void registerTaxInquiryForm();

} // namespace tax
