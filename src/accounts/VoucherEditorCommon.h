#pragma once

// Behaviours the voucher editors share (the ordinary, opening and grade-2 editors and the line dialog):
// the balance display of a voucher and the account path of a code. The line search is in
// VoucherEditorSearch.h, the quick-entry panel in VoucherEditorPanel.h.

#include "base/Currency.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QString>

#include <array>
#include <functional>

class TMSConnection;

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QWidget;

namespace accounts
{

// ---- Balance display

enum class VoucherBalance : quint8 { Equal, DebitLarger, CreditLarger };

struct VoucherBalanceState {
    VoucherBalance state = VoucherBalance::Equal;
    Currency difference; // the larger total less the smaller; 0 when equal
};

VoucherBalanceState voucherBalance(Currency debit, Currency credit);

// The footer controls of an editor that show the balance.
struct BalanceWidgets {
    QWidget* Label8 = nullptr;          // "مانده تا تراز سند :"
    QWidget* cxCurrencyEdit1 = nullptr; // the difference (an AmountEdit or a label)
    QWidget* cxLabel1 = nullptr;        // "تــــــــراز اسـت"
    QWidget* cxLabel3 = nullptr;        // "بدهکار +": the debit side must grow
    QWidget* cxLabel4 = nullptr;        // "بستانکار +": the credit side must grow
};

// InitialMandehLabel, then EqualMandeh / GreaterBedehkar / GreaterBestankar by the totals.
void ShowVoucherBalance(const BalanceWidgets& w, Currency debit, Currency credit);

// ---- Account path and the typed account

// A code looked up with its path in one keyed query: the names of the four levels its prefixes name and,
// when an account has exactly this code, that account's row.
struct TypedAccount {
    std::array<QString, 4> path; // trimmed names by level; empty for a level longer than the code or absent
    bool found = false;          // an account has exactly this code
    int level = 0;
    QString name; // trimmed
    QString descInSanad;
    bool postable = false; // level 3 or 4 without children
    bool visible = false;  // in the user's Vi_Acc list
    Currency debit;
    Currency credit;
};

TypedAccount lookupTypedAccount(engine::Connection& db, const server::accounts::LevelLengths& lengths,
                                const QString& code, const QString& userCode);

// ShowAccountPath: the four labels show the level names; `withHints` repeats each text as its hint.
void ShowAccountPath(QLabel* const labels[4], const std::array<QString, 4>& names, bool withHints = false);

// The message of a line write that failed with a database error.
QString LineInsertFailedText(const QString& nativeCode, const QString& serverMessage);
// The same for the server error of a line write's call.
QString LineInsertErrorText(const engine::EngineError& error);

// What an editor registers with Hold_Voucher while it shows a voucher, for its connection: renumbering is
// refused meanwhile, so the number the user acts on cannot move under them. Released when the editor goes.
class RenumberingHold
{
public:
    // `form`: the name the hold is kept under (the editor's object name).
    RenumberingHold(TMSConnection* connection, QString form);
    ~RenumberingHold();
    RenumberingHold(const RenumberingHold&) = delete;
    RenumberingHold& operator=(const RenumberingHold&) = delete;

    // The voucher of HeadS shown; 0: the form's own numbers, which renumbering must wait for as a whole.
    void hold(qint64 mNum);
    void release();
    bool held() const { return m_held; }

private:
    bool call(qint64 mNum, bool hold);
    TMSConnection* m_connection;
    QString m_form;
    bool m_held = false;
};

// ---- The lines' rows

// A field of a fetched line; null outside the rows or for a field they lack.
QVariant lineValue(const engine::ResultSet& rows, int row, const QString& field);
// The row of the line with that ID; -1 when absent.
int rowOfLineId(const engine::ResultSet& rows, qint64 id);
// A cell of the lines' grid from its field's value: amounts (BEDEH, BESTAN) grouped, their Currency at
// EditRole and gridkit::MoneyRole, debit in maroon and credit in navy; account names and notes trimmed.
QVariant voucherLineCell(const QString& key, const QVariant& value, int role);

// ---- The editors' own controls

// The header's two state boxes, "وضعيت تراز" (balanced) and "وضعيت قطعي بودن" (finalised): shown, never
// changed by the user.
void newVoucherStateBoxes(QWidget* owner, QCheckBox*& balanced, QCheckBox*& finalised);

// The lines' order as two exclusive items of `menu`, by the accounts' nature (checked) or by entry;
// each calls `setOrder` with whether it orders by entry.
void addLineOrderItems(QMenu* menu, QWidget* owner, QAction*& byNature, QAction*& byEntry,
                       const std::function<void(bool byEntry)>& setOrder);

} // namespace accounts
