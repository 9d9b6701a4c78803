#pragma once

// The voucher panel of the trial balances ("انتخاب سند"): the vouchers of a range, newest first, each with
// a tick, "انتخاب همه", a jump to a number and the note of the current voucher. It only lists and ticks:
// the form that owns it keeps the confirmed keys (A_Num) as its own selection, so two open forms never
// share or empty each other's choice.

#include <QDate>
#include <QFrame>
#include <QVector>

#include "server/engine/ResultSet.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMSConnection;

namespace gridkit
{
class GridFooter;
}

namespace finreports
{

class VoucherChoicePanel : public QFrame
{
    Q_OBJECT
public:
    VoucherChoicePanel(TMSConnection* connection, QWidget* parent);

    // The vouchers of the kind (1 main, else grade-2) dated inside the range, newest first, none ticked.
    void load(const QDate& from, const QDate& to, int sanadKind);
    // Every voucher of the kind, whatever its date, newest first; the keys of `ticked` come ticked.
    void loadAll(int sanadKind, const QVector<qint64>& ticked = {});
    void clearTicks();
    void setTicked(int row, bool ticked);
    bool isTicked(int row) const;
    // The ticked vouchers' keys in list order.
    QVector<qint64> tickedKeys() const;
    int rowCount() const;
    // Moves to the voucher with that shown number; false when the list has none.
    bool jumpTo(int number);
    // Shown in the middle of the owner, above its other widgets, the number box focused.
    void showCentred();
    // The confirmation: the ticked keys become `selection` and the panel hides; none ticked says so and
    // changes nothing.
    bool takeTicked(QVector<qint64>& selection);

    QLineEdit* CxNum = nullptr;       // "شماره سند :"
    QCheckBox* RzCheckBox1 = nullptr; // "انتخاب همه"
    QTableWidget* Tv_Sanad = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QLabel* NoteLabel = nullptr;       // the current voucher's note
    QPushButton* BtnConfirm = nullptr; // "تایید"
    QPushButton* BtnBack = nullptr;    // "بازگشت"

signals:
    void confirmRequested();
    void backRequested();

private:
    void fill(const engine::ResultSet& rows);

    TMSConnection* m_connection;
    QVector<qint64> m_keys; // A_Num by row
    QStringList m_notes;
};

// The confirmed keys as the procedures' table parameter `SanadNums` (column NuSanad).
engine::ResultSet voucherListParam(const QVector<qint64>& keys);

} // namespace finreports
