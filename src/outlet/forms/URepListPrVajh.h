#pragma once

// The payment notices sent to the head office with its verdict on each, and the query that fetches the
// verdicts of the pending ones and records them.

#include "outlet/soap/Service.h"
#include "server/engine/Connection.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace outlet
{

enum class NoticeFilter { All = 0, Accepted = 1, Refused = 2, Pending = 3 };

// The sent notices under the filter, by number.
engine::ResultSet sentNoticeRows(engine::Connection& db, NoticeFilter filter);

// "تایید شده", "عدم تایید" or "در حال بررسی" for a stored CtnActId (null: pending).
QString noticeStateText(const QVariant& ctnActId);

class TFRepListPrVajh : public QDialog
{
    Q_OBJECT
public:
    explicit TFRepListPrVajh(QWidget* parent = nullptr);
    ~TFRepListPrVajh() override;

    void Refresh();
    // "استعلام وضعیت در شعبه F2".
    void QueryStatus();
    // The pending list the last query sent (its excludeIds); null before one.
    const QString& SentPendingList() const { return m_sentPending; }
    int RowCount() const;
    // The cell text of a row's column by its key ("Nu_Vajh", "State", "CntNumber"...).
    QString Cell(int row, const QString& key) const;

    QButtonGroup* RgFilter = nullptr;
    QPushButton* BtnQuery = nullptr;
    QTableView* cxGrid1 = nullptr;
    QLabel* LNote = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    bool checkConnection();

    engine::ResultSet m_rows;
    QStandardItemModel* m_model = nullptr;
    bool m_accountOk = false;
    qint16 m_code = 0;
    QString m_user, m_pass;
    QString m_sentPending;
    std::optional<soap::Service> m_service;
};

void registerRepListPrVajhForm();

} // namespace outlet
