#include "CardsServer.h"

#include "server/core/DefaultTemplates.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/accounts/DirectPostings.h"
#include "server/accounts/DocumentPosting.h"
#include "server/core/ServerClock.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Numbering.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/parties/PartyAccounts.h"
#include "server/payments/MoneyVoucherHooks.h"
#include "server/payments/MoneyVoucherIssue.h"
#include "server/payments/TmpMoneyVoucher.h"
#include "server/pos/CounterSales.h"

#include <functional>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kCardsYearSchema;

extern const char* const kCardGuysTemplate;
extern const char* const kCardActionTemplate;
extern const char* const kCardPendingTemplate;

namespace server::cards
{

namespace
{

const QString kActionCounter = u"GCard_TAction.TA_NU"_s;

struct Card {
    QString serial;
    QString guyCode;
    QString kind;
    QString type;
    QString status;
    qint64 value = 0;
    QString expiry;
    QVariant pin;
};

// The card's row, locked for the rest of the transaction in the one statement that reads it: PostgreSQL's
// row lock, and on SQLite a no-op update whose RETURNING reads the row under the write lock (taken before
// anything is read even when the caller's transaction began deferred). Two stations acting on one card go
// one after the other and the second reads what the first wrote. A call locks its card once and hands the
// row on.
std::optional<Card> lockedCard(engine::Connection& db, const QString& serial)
{
    if (serial.isEmpty())
        return std::nullopt;
    static const QString columns =
        u"GuyCode, CardKind, CardType, LastStatus, LastValue, ExpShDate, CardPin1"_s;
    const auto r =
        db.dialect().kind() == engine::EngineKind::Postgres
            ? db.query(u"SELECT %1 FROM GCard WHERE CardSN = :S"_s.arg(columns) + db.dialect().forUpdate(),
                       {{u"S"_s, serial}})
            : db.query(
                  u"UPDATE GCard SET LastValue = LastValue WHERE CardSN = :S RETURNING %1"_s.arg(columns),
                  {{u"S"_s, serial}});
    if (r.isEmpty())
        return std::nullopt;
    const engine::Row& row = r.rows[0];
    return Card{serial,
                row[0].toString().trimmed(),
                row[1].toString().trimmed(),
                row[2].toString().trimmed(),
                row[3].toString().trimmed(),
                row[4].toLongLong(),
                row[5].toString().trimmed(),
                row[6]};
}

// Uncommitted: a recorded charge or deduction with no link, not cancelled, not a gift charge.
QString uncommittedActions()
{
    return uR"sql(
        SELECT A.RowID FROM GCard_TAction A
        WHERE A.CardSN = :S AND A.TA_ActionType = 'C' AND A.DVajh_LinkID IS NULL AND A.Pos_RID IS NULL
          AND (A.TA_ParentNU IS NULL OR A.TA_ParentNU <> 0)
          AND NOT EXISTS (SELECT 1 FROM GCard_TAction R
                          WHERE R.CardSN = A.CardSN AND R.TA_ActionType = 'R' AND R.TA_ParentNU = A.TA_NU))sql"_s;
}

bool hasUncommitted(engine::Connection& db, const QString& serial)
{
    return !db.query(uncommittedActions(), {{u"S"_s, serial}}).isEmpty();
}

qint64 balanceFromActions(engine::Connection& db, const QString& serial)
{
    return db
        .scalar(uR"sql(
        SELECT COALESCE(SUM(CASE WHEN (TA_ActionKind = 'C') = (TA_ActionType = 'C') THEN TA_Value
                                 ELSE -TA_Value END), 0)
        FROM GCard_TAction WHERE CardSN = :S)sql"_s,
                {{u"S"_s, serial}})
        .toLongLong();
}

bool expired(const Card& c)
{
    return !c.expiry.isEmpty() && core::serverNow().solarDate > c.expiry;
}

// Whole money units: what the card carries.
qint64 wholeUnits(qint64 tenThousandths)
{
    return tenThousandths - tenThousandths % Currency::Scale;
}

bool pinMatches(const Card& c, const QString& typed)
{
    if (c.pin.isNull() || c.pin.toString().isEmpty())
        return true;
    return engine::pwdCompare(typed, c.pin.toString());
}

int New_GCard(engine::ProcedureContext& ctx)
{
    const QString serial = engine::args::text(ctx, u"CardSN"_s);
    const QString guy = engine::args::text(ctx, u"GuyCode"_s);
    const QString kind = engine::args::text(ctx, u"CardKind"_s);
    QString type = engine::args::text(ctx, u"CardType"_s);
    if (type.isEmpty())
        type = u"N"_s;
    const QString expiry = engine::args::text(ctx, u"ExpShDate"_s);
    if (serial.isEmpty() || serial.size() > 30 ||
        !QStringList{u"C"_s, u"G"_s, u"L"_s, u"D"_s}.contains(kind) || (type != u"N"_s && type != u"M"_s) ||
        !IsValidSolarDate(expiry))
        ctx.fail(CardBadInput);
    if (engine::args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = :G)sql"_s,
                                {{u"G"_s, guy}}) == 0)
        ctx.fail(CardOwnerUnknown);
    if (engine::args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM GCard WHERE CardSN = :S)sql"_s,
                                {{u"S"_s, serial}}) > 0)
        ctx.fail(CardNumberExists);
    const QString pin = ctx.param(u"CardPin1"_s).toString();
    const QDateTime expiryDate = SolarStrToDate(expiry);
    try {
        ctx.db.exec(uR"sql(
            INSERT INTO GCard (CardSN, GuyCode, CardKind, CardType, LastStatus, LastValue, ExpShDate, ExpDate,
                CardPin1, CardPin2, CreateDate, ChSUser)
            VALUES (:S, :G, :K, :T, 'A', 0, :E, :ED, :P1, :P2, :Now, :U))sql"_s,
                    {{u"S"_s, serial},
                     {u"G"_s, guy},
                     {u"K"_s, kind},
                     {u"T"_s, type},
                     {u"E"_s, expiry},
                     {u"ED"_s, expiryDate.toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                     {u"P1"_s, pin.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(engine::pwdEncrypt(pin))},
                     {u"P2"_s, engine::args::optionalText(ctx, u"CardPin2"_s)},
                     {u"Now"_s, core::serverNow().iso},
                     {u"U"_s, engine::args::optionalText(ctx, u"ChSUser"_s)}});
    } catch (const engine::EngineError& e) {
        // Another station registered the same number between the test and the insert.
        if (e.constraint().contains(u"IX_GCard_SN"_s, Qt::CaseInsensitive))
            ctx.fail(CardNumberExists);
        throw;
    }
    return CardRegistered;
}

int GCard_HolderAccount(engine::ProcedureContext& ctx)
{
    const QString guy = engine::args::text(ctx, u"GuyCode"_s);
    const QString column =
        engine::args::text(ctx, u"CardType"_s) == u"M"_s ? u"Acc_GDebitCard"_s : u"Acc_GCreditCard"_s;
    // The column is one of the two names above, never received text.
    const QString heading =
        ctx.db.scalar(u"SELECT %1 FROM AutoCode ORDER BY R_ID LIMIT 1"_s.arg(column)).toString().trimmed();
    if (heading.isEmpty())
        ctx.fail(HolderHeadingUnset);
    const engine::ResultSet party =
        ctx.db.query(uR"sql(SELECT G_Name FROM Guys WHERE Guy_Code = :G)sql"_s, {{u"G"_s, guy}});
    if (party.isEmpty())
        ctx.fail(HolderAccountFailed);
    if (parties::layOutAccountsUnder(ctx.db, guy, party.rows[0][0].toString().trimmed(), {heading}) != 0)
        ctx.fail(HolderAccountFailed);
    return HolderAccountReady;
}

int GCard_Unregister(engine::ProcedureContext& ctx)
{
    const QString serial = engine::args::text(ctx, u"CardSN"_s);
    if (!lockedCard(ctx.db, serial) ||
        engine::args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM GCard_TAction WHERE CardSN = :S)sql"_s,
                                {{u"S"_s, serial}}) > 0)
        ctx.fail(CardNotUnregistered);
    ctx.db.exec(uR"sql(DELETE FROM GCard WHERE CardSN = :S)sql"_s, {{u"S"_s, serial}});
    return CardUnregistered;
}

int GCard_SetStatus(engine::ProcedureContext& ctx)
{
    const QString serial = engine::args::text(ctx, u"CardSN"_s);
    const QString status = engine::args::text(ctx, u"LastStatus"_s);
    if (!QStringList{u"A"_s, u"B"_s, u"D"_s}.contains(status))
        ctx.fail(StatusBadInput);
    const auto card = lockedCard(ctx.db, serial);
    if (!card)
        ctx.fail(StatusNoCard);
    if (card->status == u"B"_s && status != u"B"_s)
        ctx.fail(StatusRevoked);
    ctx.db.exec(uR"sql(UPDATE GCard SET LastStatus = :T WHERE CardSN = :S)sql"_s,
                {{u"T"_s, status}, {u"S"_s, serial}});
    return StatusChanged;
}

int GCard_SetExpiry(engine::ProcedureContext& ctx)
{
    const QString serial = engine::args::text(ctx, u"CardSN"_s);
    const QString expiry = engine::args::text(ctx, u"ExpShDate"_s);
    if (!IsValidSolarDate(expiry))
        ctx.fail(StatusBadInput);
    const auto card = lockedCard(ctx.db, serial);
    if (!card)
        ctx.fail(StatusNoCard);
    if (card->status != u"A"_s)
        ctx.fail(StatusNotActive);
    ctx.db.exec(uR"sql(UPDATE GCard SET ExpShDate = :E, ExpDate = :ED WHERE CardSN = :S)sql"_s,
                {{u"E"_s, expiry},
                 {u"ED"_s, SolarStrToDate(expiry).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                 {u"S"_s, serial}});
    return StatusChanged;
}

struct NewAction {
    QString serial;
    qint64 number = 0; // 0: the next of the counter
    QString kind;      // C charge, F deduction
    QString type;      // C recorded, R cancellation
    QVariant user;
    QVariant date;
    qint64 value = 0; // ten-thousandths, whole units
    QVariant desc;
    QVariant parent;
    QVariant link;
    QString pin; // checked when the card has one and checkPin is set
    bool checkPin = false;
};

// What an action's row is written with when the call settles it as it records it: given the action's number
// and the card, the link of what settles it (a posting written before the row), null for none.
using ActionLink = std::function<QVariant(qint64 number, const Card& card)>;

// The action under the card's lock; refuses through ctx.fail. Answers the action's number. `locked` is the
// card's row when the call has locked it already (nothing written to it since), to be locked here when
// empty; `used`, when given, receives the row as the action found it; `linkFor`, when given, is run once
// every check has passed and the number is taken, and its link replaces the action's own.
qint64 recordAction(engine::ProcedureContext& ctx, const NewAction& a,
                    std::optional<Card> locked = std::nullopt, Card* used = nullptr,
                    const ActionLink& linkFor = {})
{
    if ((a.kind != u"C"_s && a.kind != u"F"_s) || (a.type != u"C"_s && a.type != u"R"_s) || a.value <= 0)
        ctx.fail(ActionBadCard);
    const std::optional<Card> card = locked ? std::move(locked) : lockedCard(ctx.db, a.serial);
    if (!card)
        ctx.fail(ActionBadCard);
    qint64 delta = a.kind == u"C"_s ? a.value : -a.value;
    QVariant parent = a.parent;
    const bool gift = card->kind == u"G"_s || card->kind == u"D"_s;
    if (a.type == u"C"_s) {
        if (card->status != u"A"_s || expired(*card))
            ctx.fail(ActionCardInactive);
        if (hasUncommitted(ctx.db, a.serial))
            ctx.fail(ActionPending);
        if (a.checkPin && !pinMatches(*card, a.pin))
            ctx.fail(DeductionWrongPin);
        if (gift && a.kind == u"C"_s) {
            // One charge in a gift card's life, a cancelled one included.
            if (engine::args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM GCard_TAction
                                               WHERE CardSN = :S AND TA_ActionKind = 'C')sql"_s,
                                        {{u"S"_s, a.serial}}) > 0)
                ctx.fail(ActionGiftCharged);
            parent = qint64(0);
        } else {
            parent = QVariant(QMetaType::fromType<qint64>());
        }
    } else {
        // A cancellation names a recorded, uncancelled action of this card of the same kind and value.
        const auto target =
            ctx.db.query(uR"sql(
            SELECT TA_Value FROM GCard_TAction A
            WHERE A.CardSN = :S AND A.TA_NU = :P AND A.TA_ActionType = 'C' AND A.TA_ActionKind = :K
              AND NOT EXISTS (SELECT 1 FROM GCard_TAction R WHERE R.CardSN = A.CardSN
                              AND R.TA_ActionType = 'R' AND R.TA_ParentNU = A.TA_NU))sql"_s,
                         {{u"S"_s, a.serial}, {u"P"_s, a.parent.toLongLong()}, {u"K"_s, a.kind}});
        if (a.parent.isNull() || target.isEmpty() || target.rows[0][0].toLongLong() != a.value)
            ctx.fail(ActionBadCard);
        delta = -delta;
    }
    if (card->value + delta < 0)
        ctx.fail(ActionBalanceShort);
    qint64 number = a.number;
    if (number > 0) {
        engine::lockNumber(ctx.db, kActionCounter);
        if (engine::args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM GCard_TAction WHERE TA_NU = :N)sql"_s,
                                    {{u"N"_s, number}}) > 0)
            ctx.fail(ActionNumberWrong);
        if (number > engine::currentNumber(ctx.db, kActionCounter))
            engine::setNumber(ctx.db, kActionCounter, number);
    } else {
        number = engine::allocateNumber(ctx.db, kActionCounter);
    }
    QVariant link = a.link;
    if (linkFor)
        link = linkFor(number, *card);
    const QString now = core::serverNow().iso;
    ctx.db.exec(uR"sql(
        INSERT INTO GCard_TAction (CardSN, TA_NU, TA_Date, SysDate, TA_ActionKind, TA_ActionType, BfoCardvalue,
            TA_Value, AftCardValue, TA_Desc, TA_User, TA_ParentNU, DVajh_LinkID)
        VALUES (:S, :N, :D, :Now, :K, :T, :B, :V, :A, :Desc, :U, :P, :L))sql"_s,
                {{u"S"_s, a.serial},
                 {u"N"_s, number},
                 {u"D"_s, a.date.isNull() ? QVariant(now) : a.date},
                 {u"Now"_s, now},
                 {u"K"_s, a.kind},
                 {u"T"_s, a.type},
                 {u"B"_s, card->value},
                 {u"V"_s, a.value},
                 {u"A"_s, card->value + delta},
                 {u"Desc"_s, a.desc.isNull() ? QVariant(QMetaType::fromType<QString>()) : a.desc},
                 {u"U"_s, a.user.isNull() ? QVariant(QMetaType::fromType<QString>()) : a.user},
                 {u"P"_s, parent.isNull() ? QVariant(QMetaType::fromType<qint64>()) : parent},
                 {u"L"_s, link.isNull() || link.toLongLong() == 0 ? QVariant(QMetaType::fromType<qint64>())
                                                                  : QVariant(link.toLongLong())}});
    ctx.db.exec(uR"sql(UPDATE GCard SET LastValue = :V WHERE CardSN = :S)sql"_s,
                {{u"V"_s, card->value + delta}, {u"S"_s, a.serial}});
    ctx.setOutput(u"TA_NU"_s, number);
    if (used)
        *used = *card;
    return number;
}

NewAction actionFromParams(engine::ProcedureContext& ctx)
{
    NewAction a;
    a.serial = engine::args::text(ctx, u"CardSN"_s);
    a.number = ctx.param(u"TA_NU"_s).toLongLong();
    a.kind = engine::args::text(ctx, u"TA_ActionKind"_s);
    a.type = engine::args::text(ctx, u"TA_ActionType"_s);
    a.user = engine::args::optionalText(ctx, u"TA_User"_s);
    a.date = engine::args::dateTime(ctx, u"TA_Date"_s, ActionBadCard);
    a.value = wholeUnits(engine::args::money(ctx, u"TA_Value"_s, ActionBadCard));
    a.desc = engine::args::optionalText(ctx, u"TA_Desc"_s);
    a.parent = ctx.param(u"TA_ParentNU"_s);
    a.link = ctx.param(u"LinkID"_s);
    return a;
}

int GCard_NewAction(engine::ProcedureContext& ctx)
{
    recordAction(ctx, actionFromParams(ctx));
    return ActionRecorded;
}

// The account a deduction from the card debits: the owner's card account under Acc_GCreditCard (purchase
// card) or Acc_GDebitCard (credit card), the gift-card expense account for a gift card; empty when none.
QString cardAccount(engine::Connection& db, const QString& kind, const QString& type, const QString& guy)
{
    if (kind == u"G"_s || kind == u"D"_s)
        return db.scalar(uR"sql(SELECT MAX(Acc_GiftCardHazineh) FROM AutoHesab)sql"_s).toString().trimmed();
    if (kind != u"C"_s)
        return {};
    const QString heading = type == u"N"_s ? u"Acc_GCreditCard"_s : u"Acc_GDebitCard"_s;
    return db
        .scalar(uR"sql(SELECT MAX(A.Acc_Code) FROM Guys_Acc A, AutoCode H
                       WHERE A.G_Code = :G AND A.P_Code = H.%1)sql"_s.arg(heading),
                {{u"G"_s, guy}})
        .toString()
        .trimmed();
}

QString cardAccount(engine::Connection& db, const QString& serial)
{
    const auto r = db.query(uR"sql(
        SELECT C.CardKind, C.CardType, C.GuyCode FROM GCard C WHERE C.CardSN = :S)sql"_s,
                            {{u"S"_s, serial}});
    if (r.isEmpty())
        return {};
    return cardAccount(db, r.rows[0][0].toString().trimmed(), r.rows[0][1].toString().trimmed(),
                       r.rows[0][2].toString().trimmed());
}

// The party's account under one of AutoCode's card headings (a column name of the program's).
QString partyCardAccount(engine::Connection& db, const QString& guy, const char* heading)
{
    return db
        .scalar(uR"sql(SELECT MAX(A.Acc_Code) FROM Guys_Acc A, AutoCode H
                       WHERE A.G_Code = :G AND A.P_Code = H.%1)sql"_s.arg(QLatin1String(heading)),
                {{u"G"_s, guy}})
        .toString()
        .trimmed();
}

// The party's accounts under two of those headings, read in one statement.
std::pair<QString, QString> partyCardAccounts(engine::Connection& db, const QString& guy, const char* first,
                                              const char* second)
{
    const auto r = db.query(uR"sql(
        SELECT (SELECT MAX(A.Acc_Code) FROM Guys_Acc A, AutoCode H WHERE A.G_Code = :G AND A.P_Code = H.%1),
               (SELECT MAX(A.Acc_Code) FROM Guys_Acc A, AutoCode H WHERE A.G_Code = :G AND A.P_Code = H.%2))sql"_s
                                .arg(QLatin1String(first), QLatin1String(second)),
                            {{u"G"_s, guy}});
    if (r.isEmpty())
        return {};
    return {r.rows[0][0].toString().trimmed(), r.rows[0][1].toString().trimmed()};
}

// A recorded charge or deduction of the card the call names, its PIN to be checked.
// A recorded action of the kind on the card the call names, by its user and date.
NewAction namedAction(engine::ProcedureContext& ctx, const QString& kind)
{
    NewAction a;
    a.serial = engine::args::text(ctx, u"CardSN"_s);
    a.kind = kind;
    a.type = u"C"_s;
    a.user = engine::args::optionalText(ctx, u"TA_User"_s);
    a.date = engine::args::dateTime(ctx, u"TA_Date"_s, ActionBadCard);
    return a;
}

NewAction recordedAction(engine::ProcedureContext& ctx, const QString& kind)
{
    NewAction a = namedAction(ctx, kind);
    a.value = wholeUnits(engine::args::money(ctx, u"TA_Value"_s, ActionBadCard));
    a.pin = ctx.param(u"PIN"_s).toString();
    a.checkPin = true;
    return a;
}

int GCard_Deduction(engine::ProcedureContext& ctx)
{
    NewAction a = recordedAction(ctx, u"F"_s);
    a.desc = engine::args::optionalText(ctx, u"TA_Desc"_s);
    if (a.desc.isNull())
        a.desc = u"برداشت از کارت در هنگام دريافت وجه"_s;
    Card card;
    const qint64 number = recordAction(ctx, a, std::nullopt, &card);
    QString debit = engine::args::text(ctx, u"Dt_Acc"_s);
    if (debit.isEmpty())
        debit = cardAccount(ctx.db, card.kind, card.type, card.guyCode);
    const QString& kind = card.kind;
    if (debit.isEmpty() && kind != u"L"_s)
        ctx.fail(DeductionLineRefused);
    const QString n = QString::number(number);
    const QString desc = kind == u"G"_s || kind == u"D"_s ? u"برداشت از کارت هديه - تراکنش "_s + n
                         : kind == u"C"_s ? u"برداشت از کارت اعتباري - تراکنش "_s + n
                                          : n;
    const engine::ProcResult line =
        ctx.db.call(u"N_TmpVajh_Record"_s, {{u"V_Id"_s, ctx.param(u"V_Id"_s).toLongLong()},
                                            {u"V_kind"_s, u"4"_s},
                                            {u"V_No"_s, a.serial},
                                            {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(a.value))},
                                            {u"V_Date"_s, a.date},
                                            {u"Ch_UserCode"_s, n},
                                            {u"V_Desc"_s, desc},
                                            {u"Ch_Jary"_s, QVariant()},
                                            {u"Ch_Place"_s, QVariant()},
                                            {u"Se_Acc"_s, ctx.param(u"Se_Acc"_s)},
                                            {u"Dt_Acc"_s, debit},
                                            {u"Ch_P_AccBank"_s, QVariant()},
                                            {u"AutoId_SelectedExistsCheqe"_s, QVariant()}});
    // The action and its line stand or fall together: the call's rollback takes the action back.
    if (line.returnValue != payments::TmpVajhRecorded)
        ctx.fail(DeductionLineRefused);
    ctx.setOutput(u"TA_NU"_s, n);
    return ActionRecorded;
}

// One posting of a card action through Sabte_DirectInSanad; a refusal gives its code as PostCode and rolls
// the call back. Answers the posting's link, for the action's row.
qint64 postAction(engine::ProcedureContext& ctx, const QString& debit, const QString& credit, qint64 value,
                  const QVariant& date, qint64 nuSanad, const QString& note)
{
    const engine::ProcResult posted = ctx.db.call(
        u"Sabte_DirectInSanad"_s, {{u"Sg_Nu_Sanad"_s, nuSanad},
                                   {u"D_Nu_Sg"_s, 0},
                                   {u"DS_ID"_s, QVariant()},
                                   {u"D_Kind"_s, u"HH"_s},
                                   {u"AccCode_Bedehkar"_s, debit},
                                   {u"AccCode_Bestankar"_s, credit},
                                   {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(value))},
                                   {u"D_NuBarge"_s, QVariant()},
                                   {u"D_Date"_s, date.isNull() ? QVariant(core::serverNow().iso) : date},
                                   {u"Note_Sanad"_s, note},
                                   {u"ExpenseCenter"_s, QVariant()},
                                   {u"Bank_Cost"_s, QVariant()}});
    if (posted.returnValue != 1) {
        ctx.setOutput(u"PostCode"_s, posted.returnValue);
        ctx.fail(ChargePostingRefused);
    }
    ctx.setOutput(u"Sg_Nu_Sanad"_s, posted.output(u"Sg_Nu_Sanad"_s));
    ctx.setOutput(u"D_Nu_Sg"_s, posted.output(u"D_Nu_Sg"_s));
    ctx.setOutput(u"DS_ID"_s, posted.output(u"DS_ID"_s).toLongLong());
    // The posting answers the link its lines carry: read back by the posting's id it was one more
    // statement on every charge.
    return posted.output(u"LinkID"_s).toLongLong();
}

// A charge recorded, then posted or received (payKind R receipt, D debit the party, "" gift or credit
// card) and linked; any refusal rolls the whole call back. Answers the action's number.
qint64 chargeCard(engine::ProcedureContext& ctx, NewAction a, const QString& payKind, qint64 tmpId,
                  qint64 nuSanad, std::optional<Card> locked = std::nullopt)
{
    if (a.value > qint64(kMaxChargeRials) * Currency::Scale)
        ctx.fail(ActionBadCard);
    a.desc = u"شارژ کارت در تاريخ"_s + core::serverNow().solarDate;
    const QString note = u"(شارژ کارت )"_s;
    // A charge settled by a posting (a credit card, or a purchase card debiting its party) is posted once
    // the action's checks have passed and its number is taken, before its row is written: the row is
    // written once, with its link. The refusals come in the order they always did.
    QString credit; // a purchase card's account, which a receipt is tested against
    const ActionLink postCharge = [&](qint64 number, const Card& card) -> QVariant {
        if (card.kind != u"C"_s)
            return {};
        const auto post = [&](const QString& debit, const QString& creditAccount) -> QVariant {
            if (creditAccount.isEmpty())
                ctx.fail(ChargeNoAccount);
            if (debit.isEmpty())
                ctx.fail(ChargeNoPartyAccount);
            return postAction(ctx, debit, creditAccount, a.value, a.date, nuSanad,
                              u"ثبت سند بدهکاری وجه مربوط به تراکنش شماره "_s + QString::number(number) +
                                  note);
        };
        if (card.type == u"M"_s) {
            const auto [control, tControl] =
                partyCardAccounts(ctx.db, card.guyCode, "Acc_ControlCreditCard", "Acc_TControlCreditCard");
            if (control.isEmpty())
                ctx.fail(ChargeNoAccount);
            return post(control, tControl);
        }
        credit = partyCardAccount(ctx.db, card.guyCode, "Acc_GCreditCard");
        if (credit.isEmpty())
            ctx.fail(ChargeNoAccount);
        if (payKind != u"D"_s)
            return {};
        const int guyKind =
            ctx.db.scalar(uR"sql(SELECT G_Kind FROM Guys WHERE Guy_Code = :G)sql"_s, {{u"G"_s, card.guyCode}})
                .toInt();
        return post(parties::partyAccount(ctx.db, card.guyCode, guyKind), credit);
    };
    Card found;
    const qint64 number = recordAction(ctx, a, std::move(locked), &found, postCharge);
    const Card* const card = &found;
    const bool gift = card->kind == u"G"_s || card->kind == u"D"_s;

    auto receive = [&](const QString& credit) {
        const auto h = ctx.db.query(uR"sql(
            SELECT Tot_Vajh, TRIM(Acc_TarafHesab) FROM TmpHVajh WHERE Id_Vajh = :Id AND Type_Vajh = 0)sql"_s,
                                    {{u"Id"_s, tmpId}});
        payments::refreshTmpVoucherSums(ctx.db, tmpId);
        const qint64 total =
            ctx.db.scalar(uR"sql(SELECT Tot_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmpId}})
                .toLongLong();
        if (h.isEmpty() || total != a.value || (!credit.isEmpty() && h.rows[0][1].toString() != credit))
            ctx.fail(ChargeReceiptMismatch);
        ctx.db.exec(uR"sql(UPDATE TmpHVajh SET Tarikh_Vajh = :D, Note_Vajh = :N WHERE Id_Vajh = :Id)sql"_s,
                    {{u"D"_s, core::serverNow().iso},
                     {u"N"_s, u"دريافت وجه مربوط به تراکنش شماره "_s + QString::number(number) + note},
                     {u"Id"_s, tmpId}});
        const engine::ProcResult issued =
            ctx.db.call(u"Sodore_vajh_Daryaftee"_s,
                        {{u"TmpId"_s, tmpId}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, nuSanad}});
        if (issued.returnValue != payments::MoneyVoucherIssued) {
            ctx.setOutput(u"PostCode"_s, issued.returnValue);
            ctx.fail(ChargeReceiptRefused);
        }
        const qint64 nuVajh = issued.output(u"Nu_Vajh"_s).toLongLong();
        ctx.setOutput(u"Nu_Vajh"_s, nuVajh);
        ctx.setOutput(u"Sg_Nu_Sanad"_s, issued.output(u"Sg_Nu_Sanad"_s));
        ctx.db.exec(uR"sql(UPDATE GCard_TAction SET DVajh_LinkID = :L, Vajh_Nu = :V WHERE TA_NU = :N)sql"_s,
                    {{u"L"_s, accounts::documentLinkId(ctx.db, accounts::DocumentLink::MoneyVoucher, nuVajh)},
                     {u"V"_s, nuVajh},
                     {u"N"_s, number}});
    };

    if (gift) {
        // The outlet gives the value away: nothing to post, a money receipt only when one was taken.
        if (tmpId > 0)
            receive(QString());
        // Value bought with the member's points: the points go with the charge or neither does.
        if (const qint64 method = ctx.param(u"LuNPointID"_s).toLongLong(); method > 0) {
            const engine::ProcResult spent =
                ctx.db.call(u"PointToGiftCard"_s, {{u"GuyCode"_s, card->guyCode},
                                                   {u"NPId"_s, method},
                                                   {u"UsedPoint"_s, ctx.param(u"LuNRPoint"_s).toLongLong()},
                                                   {u"CardSN"_s, a.serial},
                                                   {u"TA_Value"_s, a.value}});
            if (spent.returnValue != 100) {
                ctx.setOutput(u"PointsCode"_s, spent.returnValue);
                ctx.fail(ChargePointsRefused);
            }
        }
    } else if (card->kind != u"C"_s) {
        ctx.fail(ActionBadCard);
    } else if (card->type != u"M"_s) {
        // The posting of payKind D is written already.
        if (payKind == u"R"_s)
            receive(credit);
        else if (payKind != u"D"_s)
            ctx.fail(ChargeBadPayKind);
    }
    ctx.setOutput(u"TA_NU"_s, number);
    return number;
}

int GCard_Charge(engine::ProcedureContext& ctx)
{
    chargeCard(ctx, recordedAction(ctx, u"C"_s), engine::args::text(ctx, u"PayKind"_s),
               ctx.param(u"TmpVajhID"_s).toLongLong(), ctx.param(u"NuSanad"_s).toLongLong());
    return ActionRecorded;
}

// A purchase or credit card charged from a list or a workbook, without the card: no PIN, the purchase
// card's party debited. The list marks cards without testing them, so state and expiry are tested here
// with their own answers.
int GCard_ChargeListed(engine::ProcedureContext& ctx)
{
    NewAction a = namedAction(ctx, u"C"_s);
    a.value = wholeUnits(engine::args::money(ctx, u"TA_Value"_s, ActionBadCard));
    const auto card = lockedCard(ctx.db, a.serial);
    if (!card || card->kind != u"C"_s)
        ctx.fail(ActionBadCard);
    if (card->status != u"A"_s)
        ctx.fail(ActionCardInactive);
    if (expired(*card))
        ctx.fail(ChargeCardExpired);
    chargeCard(ctx, a, card->type == u"N"_s ? u"D"_s : QString(), 0, ctx.param(u"NuSanad"_s).toLongLong(),
               card);
    return ActionRecorded;
}

// The whole balance of a credit card taken off, as read under the card's lock (a list's figure may be
// stale), and posted back between the party's control accounts.
int GCard_RemoveBalance(engine::ProcedureContext& ctx)
{
    NewAction a = namedAction(ctx, u"F"_s);
    a.desc = u"حذف مانده کارت در تاريخ"_s + core::serverNow().solarDate;
    const auto card = lockedCard(ctx.db, a.serial);
    if (!card || card->kind != u"C"_s || card->type != u"M"_s)
        ctx.fail(ActionBadCard);
    a.value = wholeUnits(card->value);
    if (a.value <= 0)
        ctx.fail(RemovalNothingLeft);
    // Posted before the action's row is written, which then carries its link.
    const qint64 number = recordAction(ctx, a, card, nullptr, [&](qint64 taken, const Card& c) -> QVariant {
        const auto [credit, debit] =
            partyCardAccounts(ctx.db, c.guyCode, "Acc_ControlCreditCard", "Acc_TControlCreditCard");
        if (debit.isEmpty() || credit.isEmpty())
            ctx.fail(ChargeNoAccount);
        return postAction(ctx, debit, credit, a.value, a.date, ctx.param(u"NuSanad"_s).toLongLong(),
                          u"ثبت سند بستانکاری وجه مربوط به تراکنش شماره "_s + QString::number(taken) +
                              u"(حذف مانده کارت)"_s);
    });
    ctx.setOutput(u"TA_NU"_s, number);
    ctx.setOutput(u"TA_Value"_s, QVariant::fromValue(Currency::fromRaw(a.value)));
    return ActionRecorded;
}

// Cancelling an uncommitted action: every check under the card's lock, so a second station cannot cancel
// it again nor cancel one linked meanwhile; then the reverse action.
int GCard_Cancel(engine::ProcedureContext& ctx)
{
    const qint64 target = ctx.param(u"TA_NU"_s).toLongLong();
    const QString serial =
        ctx.db.scalar(uR"sql(SELECT CardSN FROM GCard_TAction WHERE TA_NU = :N)sql"_s, {{u"N"_s, target}})
            .toString()
            .trimmed();
    const std::optional<Card> card = serial.isEmpty() ? std::nullopt : lockedCard(ctx.db, serial);
    if (!card)
        ctx.fail(ActionBadCard);
    const engine::Row row =
        ctx.db
            .query(uR"sql(SELECT TA_ActionType, TA_ActionKind, TA_Value, DVajh_LinkID, Pos_RID
                          FROM GCard_TAction WHERE TA_NU = :N)sql"_s,
                   {{u"N"_s, target}})
            .rows.value(0);
    if (row.value(0).toString().trimmed() == u"R"_s)
        ctx.fail(CancelIsCancellation);
    if (engine::args::countRows(ctx.db,
                                uR"sql(SELECT COUNT(*) FROM GCard_TAction WHERE TA_ParentNU = :N)sql"_s,
                                {{u"N"_s, target}}) > 0)
        ctx.fail(CancelDoneBefore);
    if (!row.value(3).isNull() || !row.value(4).isNull())
        ctx.fail(CancelCommitted);
    if (engine::args::text(ctx, u"ReaderCardSN"_s) != serial)
        ctx.fail(CancelOtherCard);
    NewAction a;
    a.serial = serial;
    a.kind = row.value(1).toString().trimmed();
    a.type = u"R"_s;
    a.user = engine::args::optionalText(ctx, u"TA_User"_s);
    a.date = engine::args::dateTime(ctx, u"TA_Date"_s, ActionBadCard);
    a.value = wholeUnits(row.value(2).toLongLong());
    if (a.value <= 0)
        ctx.fail(CancelNoValue);
    a.desc = u"لغو تراکنش شماره "_s + QString::number(target);
    a.parent = target;
    recordAction(ctx, a, card);
    return ActionRecorded;
}

QString cardParam(engine::ProcedureContext& ctx)
{
    const QString id = engine::args::text(ctx, u"CardID"_s);
    return id.isEmpty() ? engine::args::text(ctx, u"CardSN"_s) : id;
}

engine::ResultSet notCommitted(engine::ProcedureContext& ctx)
{
    QString sql = uncommittedActions();
    engine::Params p{{u"S"_s, cardParam(ctx)}};
    for (const auto& [names, cmp, key] : {std::tuple{QStringList{u"AzDate"_s, u"Az"_s}, u">="_s, u"Az"_s},
                                          std::tuple{QStringList{u"TaDate"_s, u"Ta"_s}, u"<"_s, u"Ta"_s}}) {
        QVariant v;
        for (const QString& n : names)
            if (!ctx.param(n).isNull())
                v = ctx.param(n);
        if (v.isNull())
            continue;
        QDate d = v.toDate();
        if (!d.isValid() && IsValidSolarDate(v.toString().trimmed()))
            d = SolarStrToDate(v.toString().trimmed()).date();
        if (!d.isValid())
            continue;
        // The upper bound takes the whole of its day.
        if (cmp == u"<"_s)
            d = d.addDays(1);
        sql += u" AND A.SysDate %1 :%2"_s.arg(cmp, key);
        p.insert(key, d.toString(u"yyyy-MM-dd 00:00:00"_s));
    }
    return ctx.db.query(sql, p);
}

// Links of deductions: each kind-4 line names the card (V_No, kept as Ch_No) and the action (Ch_UserCode).
void linkVoucherLines(engine::Connection& db, const payments::IssuedVoucherRef& v)
{
    const auto lines = db.query(uR"sql(
        SELECT TRIM(Ch_No), TRIM(Ch_UserCode) FROM D_Vajh WHERE V_Id = :Id AND V_kind = '4')sql"_s,
                                {{u"Id"_s, v.idVajh}});
    for (const engine::Row& l : lines.rows) {
        bool ok = false;
        const qint64 action = l[1].toString().toLongLong(&ok);
        if (!ok)
            continue;
        db.exec(uR"sql(UPDATE GCard_TAction SET DVajh_LinkID = :L
                       WHERE TA_NU = :N AND CardSN = :S AND TA_ActionKind = 'F' AND TA_ActionType = 'C')sql"_s,
                {{u"L"_s, v.linkId}, {u"N"_s, action}, {u"S"_s, l[0].toString()}});
    }
    // A charge received by this receipt (taken back by a correction and issued again under its number).
    db.exec(uR"sql(UPDATE GCard_TAction SET DVajh_LinkID = :L
                   WHERE Vajh_Nu = :V AND TA_ActionKind = 'C' AND DVajh_LinkID IS NULL)sql"_s,
            {{u"L"_s, v.linkId}, {u"V"_s, v.number}});
}

void unlinkVoucher(engine::Connection& db, const payments::IssuedVoucherRef& v)
{
    if (v.linkId > 0)
        db.exec(uR"sql(UPDATE GCard_TAction SET DVajh_LinkID = NULL WHERE DVajh_LinkID = :L)sql"_s,
                {{u"L"_s, v.linkId}});
}

void linkSale(engine::Connection& db, qint64 rId)
{
    const auto lines = db.query(uR"sql(
        SELECT TRIM(PV_Serial), TRIM(PV_UserCode) FROM Pos_Vajh WHERE R_Id = :R AND PV_kind = 4)sql"_s,
                                {{u"R"_s, rId}});
    for (const engine::Row& l : lines.rows) {
        bool ok = false;
        const qint64 action = l[1].toString().toLongLong(&ok);
        if (ok)
            db.exec(uR"sql(UPDATE GCard_TAction SET Pos_RID = :R
                           WHERE TA_NU = :N AND CardSN = :S AND TA_ActionKind = 'F' AND TA_ActionType = 'C')sql"_s,
                    {{u"R"_s, rId}, {u"N"_s, action}, {u"S"_s, l[0].toString()}});
    }
}

void unlinkSale(engine::Connection& db, qint64 rId)
{
    db.exec(uR"sql(UPDATE GCard_TAction SET Pos_RID = NULL WHERE Pos_RID = :R)sql"_s, {{u"R"_s, rId}});
}

} // namespace

void registerCardsServer()
{
    core::registerDefaultTemplate(
        {u"Card_Guys"_s, u"ليست کارت هاي مشتريان"_s, u"فروشگاه"_s, QByteArray(kCardGuysTemplate)});
    core::registerDefaultTemplate(
        {u"GCard_Action"_s, u"گزارش تراکنش هاي يک کارت"_s, u"فروشگاه"_s, QByteArray(kCardActionTemplate)});
    core::registerDefaultTemplate(
        {u"GCard_RAction"_s, u"گزارش تراکنش هاي غيرقطعي"_s, u"فروشگاه"_s, QByteArray(kCardPendingTemplate)});
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"cards"_s, engine::DatabaseKind::Year, 95, QString::fromUtf8(kCardsYearSchema), {}});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"GCard"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"GCard_TAction"_s});
        engine::schemas().protectColumns(u"GCard"_s, {u"CardPin1"_s, u"CardPin2"_s, u"CardSN"_s});
        auto& reg = engine::procedures();
        reg.add(u"New_GCard"_s, New_GCard);
        reg.add(u"GCard_Unregister"_s, GCard_Unregister);
        reg.add(u"GCard_SetStatus"_s, GCard_SetStatus);
        reg.add(u"GCard_SetExpiry"_s, GCard_SetExpiry);
        reg.add(u"GCard_NewAction"_s, GCard_NewAction);
        reg.add(u"GCard_HolderAccount"_s, GCard_HolderAccount);
        reg.add(u"GCard_Deduction"_s, GCard_Deduction);
        reg.add(u"Pos_CardDeduction"_s, GCard_Deduction);
        reg.add(u"GCard_Charge"_s, GCard_Charge);
        reg.add(u"GCard_ChargeListed"_s, GCard_ChargeListed);
        reg.add(u"GCard_RemoveBalance"_s, GCard_RemoveBalance);
        reg.add(u"GCard_Cancel"_s, GCard_Cancel);
        reg.addFunction(u"GCardNotCommitRec"_s, notCommitted);
        reg.addFunction(u"GCardReaLMandeh"_s, [](engine::ProcedureContext& ctx) {
            engine::ResultSet r;
            r.columns = {u"Mande"_s};
            r.rows = {{balanceFromActions(ctx.db, cardParam(ctx))}};
            return r;
        });
        // The party's card-credit account (under AutoCode.Acc_GCreditCard) of the party the account names.
        reg.addFunction(u"AccGCreditOneHesab"_s, [](engine::ProcedureContext& ctx) {
            engine::ResultSet r;
            r.columns = {u"Acc_Code"_s};
            const QString guy =
                ctx.db
                    .scalar(uR"sql(SELECT MAX(G_Code) FROM Guys_Acc WHERE Acc_Code = :A)sql"_s,
                            {{u"A"_s, engine::args::text(ctx, u"AccCode"_s)}})
                    .toString()
                    .trimmed();
            const QString acc = guy.isEmpty() ? QString() : partyCardAccount(ctx.db, guy, "Acc_GCreditCard");
            if (!acc.isEmpty())
                r.rows = {{acc}};
            return r;
        });
        reg.addFunction(u"GCardAccount"_s, [](engine::ProcedureContext& ctx) {
            engine::ResultSet r;
            r.columns = {u"Acc_Code"_s};
            const QString acc = cardAccount(ctx.db, cardParam(ctx));
            r.rows = {{acc.isEmpty() ? QVariant() : QVariant(acc)}};
            return r;
        });
        // A posting that settles a card's charge stays while the action names it.
        core::registerUsageCheck({accounts::kDirectPostingUsage, 100, accounts::DirectUsedByCards, uR"sql(
            SELECT 1 FROM GCard_TAction A JOIN LinkNumber L ON L.LinkId = A.DVajh_LinkID WHERE L.DS_ID = :Key)sql"_s,
                                  u"GCard_TAction"_s});
        payments::addMoneyVoucherHooks({linkVoucherLines, unlinkVoucher});
        pos::addCounterSaleHooks({linkSale, unlinkSale});
    });
}

} // namespace server::cards
