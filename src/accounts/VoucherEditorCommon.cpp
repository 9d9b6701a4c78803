#include "VoucherEditorCommon.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/ui/GridFooter.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/AccountVisibility.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace accounts
{

VoucherBalanceState voucherBalance(Currency debit, Currency credit)
{
    if (debit == credit)
        return {VoucherBalance::Equal, Currency()};
    if (debit > credit)
        return {VoucherBalance::DebitLarger, debit - credit};
    return {VoucherBalance::CreditLarger, credit - debit};
}

void ShowVoucherBalance(const BalanceWidgets& w, Currency debit, Currency credit)
{
    const auto show = [](QWidget* widget, bool shown) {
        if (widget)
            widget->setVisible(shown);
    };
    // InitialMandehLabel
    for (QWidget* widget : {w.Label8, w.cxLabel1, w.cxCurrencyEdit1, w.cxLabel3, w.cxLabel4})
        show(widget, false);
    const VoucherBalanceState b = voucherBalance(debit, credit);
    if (auto* amount = qobject_cast<AmountEdit*>(w.cxCurrencyEdit1))
        amount->setValue(b.difference);
    else if (auto* label = qobject_cast<QLabel*>(w.cxCurrencyEdit1))
        label->setText(b.difference.formatGrouped());
    switch (b.state) {
    case VoucherBalance::Equal:
        show(w.cxLabel1, true);
        break;
    case VoucherBalance::DebitLarger: // the credit side must grow
        show(w.Label8, true);
        show(w.cxCurrencyEdit1, true);
        show(w.cxLabel4, true);
        break;
    case VoucherBalance::CreditLarger:
        show(w.Label8, true);
        show(w.cxCurrencyEdit1, true);
        show(w.cxLabel3, true);
        break;
    }
}

TypedAccount lookupTypedAccount(engine::Connection& db, const sa::LevelLengths& lengths, const QString& code,
                                const QString& userCode)
{
    TypedAccount out;
    if (code.isEmpty())
        return out;
    // Each level's prefix and the code itself, all by the key in one statement: a keystroke costs one
    // indexed read however large the chart is. A prefix the code is too short for binds "", no account's
    // code.
    engine::Params params = sa::visibilityParams(userCode, {{u"Code"_s, code}});
    for (int n = 1; n <= 4; ++n) {
        const int len = lengths.of(n);
        params.insert(u"P%1"_s.arg(n), len > 0 && code.size() >= len ? code.left(len) : QString());
    }
    const auto r = db.query(uR"sql(
            SELECT A.Acc_Code, A.Acc_Name, A.Acc_Level, A.Has_Child, A.Bedeh, A.Bestan, A.Desc_In_Sanad,
            CASE WHEN )sql"_s + sa::visibleAccountCondition(u"A.Acc_Code"_s) +
                                u" THEN 1 ELSE 0 END FROM Accounting_Code A "
                                "WHERE A.Acc_Code IN (:P1, :P2, :P3, :P4, :Code)"_s,
                            params);
    for (const auto& row : r.rows) {
        const QString rowCode = row[0].toString();
        const QString name = row[1].toString().trimmed();
        for (int n = 1; n <= 4; ++n)
            if (params.value(u"P%1"_s.arg(n)).toString() == rowCode && !rowCode.isEmpty())
                out.path[n - 1] = name;
        if (rowCode == code) {
            out.found = true;
            out.name = name;
            out.level = row[2].toInt();
            out.postable = out.level >= 3 && row[3].toInt() == 0;
            out.debit = Currency::fromRaw(row[4].toLongLong());
            out.credit = Currency::fromRaw(row[5].toLongLong());
            out.descInSanad = row[6].toString();
            out.visible = row[7].toInt() == 1;
        }
    }
    return out;
}

void ShowAccountPath(QLabel* const labels[4], const std::array<QString, 4>& names, bool withHints)
{
    for (int i = 0; i < 4; ++i) {
        if (!labels[i])
            continue;
        labels[i]->setText(names[i]);
        if (withHints)
            labels[i]->setToolTip(names[i]);
    }
}

QString LineInsertFailedText(const QString& nativeCode, const QString& serverMessage)
{
    return DbInsertErrorText() + u"\r\n"_s + (nativeCode.isEmpty() ? u"0"_s : nativeCode) + u"\r\n"_s +
           serverMessage;
}

QString LineInsertErrorText(const engine::EngineError& error)
{
    return ServerErrorText(DbInsertErrorText(), error);
}

RenumberingHold::RenumberingHold(TMSConnection* connection, QString form)
    : m_connection(connection), m_form(std::move(form))
{
}

RenumberingHold::~RenumberingHold()
{
    release();
}

bool RenumberingHold::call(qint64 mNum, bool hold)
{
    return RunServerCall({m_form,
                          u"Hold_Voucher;1"_s,
                          {{u"Form"_s, m_form}, {u"M_Num"_s, mNum}, {u"Hold"_s, hold ? 1 : 0}},
                          OperationErrorText,
                          m_connection})
        .succeeded();
}

void RenumberingHold::hold(qint64 mNum)
{
    m_held = call(mNum, true) || m_held;
}

void RenumberingHold::release()
{
    if (m_held && m_connection && m_connection->connected())
        call(0, false);
    m_held = false;
}

QVariant lineValue(const engine::ResultSet& rows, int row, const QString& field)
{
    if (row < 0 || row >= rows.rowCount())
        return {};
    const int c = rows.columnIndex(field);
    return c < 0 ? QVariant() : rows.rows[row].value(c);
}

int rowOfLineId(const engine::ResultSet& rows, qint64 id)
{
    const int c = rows.columnIndex(u"ID"_s);
    for (int r = 0; c >= 0 && r < rows.rowCount(); ++r)
        if (rows.rows[r][c].toLongLong() == id)
            return r;
    return -1;
}

QVariant voucherLineCell(const QString& key, const QVariant& v, int role)
{
    if (key == u"BEDEH" || key == u"BESTAN") {
        const Currency amount = Currency::fromRaw(v.toLongLong());
        switch (role) {
        case Qt::DisplayRole:
            return amount.formatGrouped();
        case Qt::EditRole:
        case gridkit::MoneyRole:
            return QVariant::fromValue(amount);
        case Qt::ForegroundRole:
            // Debit amounts in maroon, credit amounts in navy.
            if (amount.isZero())
                return {};
            return QColor(key == u"BEDEH" ? QColor(128, 0, 0) : QColor(0, 0, 128));
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return key == u"Acc_Name" || key == u"NOTE" ? QVariant(v.toString().trimmed()) : v;
    return {};
}

void newVoucherStateBoxes(QWidget* owner, QCheckBox*& balanced, QCheckBox*& finalised)
{
    balanced = new QCheckBox(u"وضعيت تراز"_s, owner);
    finalised = new QCheckBox(u"وضعيت قطعي بودن"_s, owner);
    for (QCheckBox* box : {balanced, finalised}) {
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
    }
}

void addLineOrderItems(QMenu* menu, QWidget* owner, QAction*& byNature, QAction*& byEntry,
                       const std::function<void(bool byEntry)>& setOrder)
{
    auto* orders = new QActionGroup(owner);
    byNature = menu->addAction(u"بر حسب ماهيت حسابها"_s);
    byEntry = menu->addAction(u"بر حسب زمان وقوع و ثبت رکورد"_s);
    for (QAction* item : {byNature, byEntry}) {
        item->setCheckable(true);
        orders->addAction(item);
    }
    byNature->setChecked(true);
    QObject::connect(byNature, &QAction::triggered, owner, [setOrder] { setOrder(false); });
    QObject::connect(byEntry, &QAction::triggered, owner, [setOrder] { setOrder(true); });
}

} // namespace accounts
