/*
 * Keeps visitors' agreements and their commission ranges, refusing any that would clash with one
 * already stored. Requests pass through the parameter readers, which bring dates to Solar text and
 * amounts to whole ten-thousandths, and then through checks whose order decides which refusal the
 * caller sees. newAgreement first takes a number from a counter that serves as a lock, so its
 * overlap test, its choice of number and its insert see no other new agreement in between. Ranges
 * hang on the agreement's number (AgreeCode), not on its AgreeID, and newRange compares each with
 * the others of that agreement. The code counts on ctx.fail() not returning, since values tested
 * before it are used freely after it.
 */
#include "VisitorAgreements.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/SchemaRegistry.h"

#include <QSet>

#include <cmath>
#include <mutex>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

namespace args = engine::args;

// WK_TimeOfCalc "OT" kinds are chosen by immediate agreements, "OC" kinds by the ranges of end-of-period
// ones. A range keeps its agreement's number (VAgreeCode) and its customer-group condition as sent: "ALL",
// the groups' ids joined by ",", or NULL for a condition naming no group.
const char* const kAgreementSchema = R"sql(
CREATE TABLE WageKind (
    WK_ID             INT NOT NULL,
    WK_Name           NVARCHAR(100) NOT NULL,
    WK_KindOfCalc     CHAR(1),
    WK_BaseOfDecision CHAR(1),
    WK_ShapeOfCalc    CHAR(1),
    WK_TimeOfCalc     CHAR(2) NOT NULL,
    CONSTRAINT PK_WageKind PRIMARY KEY (WK_ID)
);
CREATE TABLE Visitor_Agreement (
    AgreeID            BIGINT NOT NULL,
    V_Code             VARCHAR(6) NOT NULL REFERENCES Visitor (V_Code),
    AgreeCode          VARCHAR(12),
    AzDate             SDATE NOT NULL,
    TaDate             SDATE NOT NULL,
    V_KindOfWageID     INT,
    AgreeNote          NVARCHAR(250),
    fixWage            MONEY NOT NULL DEFAULT 0,
    PaidPeriodKind     CHAR(1) NOT NULL DEFAULT 'M',
    PaidPeriodQty      INT NOT NULL DEFAULT 1,
    CalcType           CHAR(2) NOT NULL,
    SaleTargetInPeriod BIGINT NOT NULL DEFAULT 0,
    OC_TargetTerm      CHAR(2),
    OC_TermValue       REAL,
    OC_ValueKind       INT NOT NULL DEFAULT 1,
    CONSTRAINT PK_Visitor_Agreement PRIMARY KEY (AgreeID)
);
CREATE UNIQUE INDEX IX_Visitor_Agreement_Code ON Visitor_Agreement (AgreeCode);
CREATE INDEX IX_Visitor_Agreement_Visitor ON Visitor_Agreement (V_Code, AzDate);
CREATE TABLE Visitor_AgreementOC (
    VaOc_rid     BIGINT NOT NULL,
    VAgreeCode   BIGINT NOT NULL,
    AzValue      MONEY NOT NULL DEFAULT 0,
    TaValue      MONEY NOT NULL DEFAULT 0,
    WageID       INT NOT NULL REFERENCES WageKind (WK_ID),
    GuyGroupList TEXT,
    CONSTRAINT PK_Visitor_AgreementOC PRIMARY KEY (VaOc_rid)
);
CREATE INDEX IX_Visitor_AgreementOC_Agree ON Visitor_AgreementOC (VAgreeCode);
-- The rates of a wage kind: PricePercent above 0 the one rate; a row with PricePercent below 1 the steps,
-- the rate PPj for an amount up to STj. K_Code (ours) names the goods of a kind decided by the goods.
CREATE TABLE WageFactor (
    WF_ID        IDENTITY,
    WkID         INT NOT NULL REFERENCES WageKind (WK_ID),
    K_Code       VARCHAR(15),
    PricePercent REAL NOT NULL DEFAULT 0,
    ST1 MONEY NOT NULL DEFAULT 0, ST2 MONEY NOT NULL DEFAULT 0, ST3 MONEY NOT NULL DEFAULT 0,
    ST4 MONEY NOT NULL DEFAULT 0, ST5 MONEY NOT NULL DEFAULT 0, ST6 MONEY NOT NULL DEFAULT 0,
    ST7 MONEY NOT NULL DEFAULT 0, ST8 MONEY NOT NULL DEFAULT 0, ST9 MONEY NOT NULL DEFAULT 0,
    ST10 MONEY NOT NULL DEFAULT 0,
    PP1 REAL NOT NULL DEFAULT 0, PP2 REAL NOT NULL DEFAULT 0, PP3 REAL NOT NULL DEFAULT 0,
    PP4 REAL NOT NULL DEFAULT 0, PP5 REAL NOT NULL DEFAULT 0, PP6 REAL NOT NULL DEFAULT 0,
    PP7 REAL NOT NULL DEFAULT 0, PP8 REAL NOT NULL DEFAULT 0, PP9 REAL NOT NULL DEFAULT 0,
    PP10 REAL NOT NULL DEFAULT 0
);
CREATE INDEX IX_WageFactor_Kind ON WageFactor (WkID, K_Code);
)sql";

// A Solar date text as sent or of a QDate; empty when it is no valid date.
QString solarParam(const engine::ProcedureContext& ctx, const QString& name)
{
    // Both branches end in Solar text, so later code can order dates by comparing strings. Callers
    // treat the empty result as a refusal, which covers an absent parameter as well.
    const QVariant v = ctx.param(name);
    if (v.metaType() == QMetaType::fromType<QDate>() || v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDate().isValid() ? DateToSolarStr(v.toDate()) : QString();
    const QString text = v.toString().trimmed();
    return IsValidSolarDate(text) ? text : QString();
}

// An amount sent as a Currency, ten-thousandths or a floating number of whole units.
qint64 amountParam(const engine::ProcedureContext& ctx, const QString& name)
{
    // The type of the parameter decides its scale. A floating 12.5 means whole units and becomes
    // 125000, rounded so that a product falling just under a whole number is not cut down. Text
    // loses its thousands commas before it is parsed as a Currency, and other types are left to
    // moneyOf.
    const QVariant v = ctx.param(name);
    if (v.metaType() == QMetaType::fromType<double>() || v.metaType() == QMetaType::fromType<float>())
        return std::llround(v.toDouble() * 10000.0);
    if (v.typeId() == QMetaType::QString)
        return Currency::parse(v.toString().remove(u',')).value_or(Currency()).raw();
    return args::moneyOf(v);
}

// Accepts only the digits 0 to 9, so a sign, a blank, a decimal point or an empty text gives
// nothing. toLongLong alone would let "-5" or "+5" through. The ok flag catches a run of digits
// too long for 64 bits.
std::optional<qint64> wholeNumber(const QString& text)
{
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Tells whether the kind exists and belongs to the given time of calculation. A null id equals no
// row in SQL and gives false, so callers for whom a missing kind is acceptable test for null
// first.
bool wageKindOf(engine::Connection& db, const QVariant& id, const QString& time)
{
    return args::countRows(db, uR"sql(
        SELECT COUNT(*) FROM WageKind WHERE WK_ID = :Id AND WK_TimeOfCalc = :Time)sql"_s,
                           {{u"Id"_s, id}, {u"Time"_s, time}}) > 0;
}

// Both ends are inclusive: days 1 to 10 and days 10 to 20 meet, days 11 to 20 do not. The
// comparison is on text and relies on the fixed year, month, day order. exceptId must be a real
// value, since `<>` against NULL is never true and would hide every overlap.
bool overlapsAnother(engine::Connection& db, const QString& visitor, const QString& from, const QString& to,
                     const QVariant& exceptId)
{
    return args::countRows(
               db, uR"sql(
        SELECT COUNT(*) FROM Visitor_Agreement
        WHERE V_Code = :Visitor AND AzDate <= :To AND TaDate >= :From AND AgreeID <> :Except)sql"_s,
               {{u"Visitor"_s, visitor}, {u"From"_s, from}, {u"To"_s, to}, {u"Except"_s, exceptId}}) > 0;
}

int newAgreement(engine::ProcedureContext& ctx)
{
    const QString visitor = args::text(ctx, u"VCode"_s);
    const QString from = solarParam(ctx, u"AzDate"_s);
    const QString to = solarParam(ctx, u"TaDate"_s);
    const QString calc = args::text(ctx, u"CalcType"_s).toUpper();
    const QString period = args::text(ctx, u"PaidPeriodKind"_s).toUpper();
    const QVariant kind = args::optionalInt(ctx, u"V_KindOfWageID"_s);
    const qint64 fixWage = amountParam(ctx, u"fixWage"_s);
    const qint64 target = ctx.param(u"SaleTargetInPeriod"_s).toLongLong();
    const QString typed = args::text(ctx, u"AgreeCode"_s);
    // Writers of agreements meet here one at a time, so the number read next is still free when written.
    engine::allocateNumber(ctx.db, u"Visitor_Agreement.Write"_s);
    // This and the checks below run after the lock is taken, so what they find about other
    // agreements cannot be changed by another newAgreement before the insert.
    const bool visitorStored =
        args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Visitor WHERE V_Code = :V)sql"_s,
                        {{u"V"_s, visitor}}) > 0;
    // An end-of-period agreement may go without a kind or name one of either sort, since its
    // ranges carry kinds of their own. An immediate agreement has no ranges and must name an "OT"
    // kind. Any other CalcType fails here.
    const bool kindOk =
        calc == u"OC"
            ? (kind.isNull() || wageKindOf(ctx.db, kind, u"OC"_s) || wageKindOf(ctx.db, kind, u"OT"_s))
            : (calc == u"OT" && !kind.isNull() && wageKindOf(ctx.db, kind, u"OT"_s));
    // The dates are tested for empty before they are compared, as an empty text would sort before
    // every date. A typed number must consist of digits, which also makes the dereference of
    // wholeNumber below valid.
    if (!visitorStored || from.isEmpty() || to.isEmpty() || from > to || !kindOk ||
        (period != u"D" && period != u"W" && period != u"M") || fixWage < 0 || target < 0 ||
        (!typed.isEmpty() && !wholeNumber(typed)))
        ctx.fail(AgreementFailed);
    // No row is to be left out for a new agreement; -1 stands for that because ids are allocated
    // from 0 upwards.
    if (overlapsAnother(ctx.db, visitor, from, to, -1))
        ctx.fail(AgreementOverlaps);
    // A typed number is rewritten in its plain form, so "0042" is stored as "42". Without this the
    // two would count as different texts, and the test below and the unique index would both let
    // them stand side by side.
    const QString number =
        typed.isEmpty() ? QString::number(nextAgreeCode(ctx.db)) : QString::number(*wholeNumber(typed));
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Visitor_Agreement WHERE AgreeCode = :N)sql"_s,
                        {{u"N"_s, number}}) > 0)
        ctx.fail(AgreementNumberTaken);
    // The largest stored id is handed to the counter along with its name. AgreeID is the internal
    // key and is independent of the AgreeCode chosen above.
    const qint64 last =
        ctx.db.scalar(uR"sql(SELECT COALESCE(MAX(AgreeID), 0) FROM Visitor_Agreement)sql"_s).toLongLong();
    const qint64 id = engine::allocateNumber(ctx.db, u"Visitor_Agreement"_s, last);
    // Stored as 0 or 1 only: a missing value becomes 1, 0 stays 0 and any other number becomes 1.
    const QVariant valueKind = ctx.param(u"OC_ValueKind"_s);
    // A missing, zero or negative PaidPeriodQty is raised to 1, so a pay period is at least one
    // day, week or month long.
    ctx.db.exec(
        uR"sql(
        INSERT INTO Visitor_Agreement (AgreeID, V_Code, AgreeCode, AzDate, TaDate, V_KindOfWageID, AgreeNote,
                                       fixWage, PaidPeriodKind, PaidPeriodQty, CalcType, SaleTargetInPeriod,
                                       OC_TargetTerm, OC_TermValue, OC_ValueKind)
        VALUES (:Id, :Visitor, :Number, :From, :To, :Kind, :Note, :FixWage, :Period, :Qty, :Calc, :Target,
                :Term, :TermValue, :ValueKind))sql"_s,
        {{u"Id"_s, id},
         {u"Visitor"_s, visitor},
         {u"Number"_s, number},
         {u"From"_s, from},
         {u"To"_s, to},
         {u"Kind"_s, kind},
         {u"Note"_s, args::optionalText(ctx, u"AgreeNote"_s)},
         {u"FixWage"_s, fixWage},
         {u"Period"_s, period},
         {u"Qty"_s, std::max<qint64>(1, ctx.param(u"PaidPeriodQty"_s).toLongLong())},
         {u"Calc"_s, calc},
         {u"Target"_s, target},
         {u"Term"_s,
          args::text(ctx, u"OC_TargetTerm"_s).isEmpty() ? u"FO"_s : args::text(ctx, u"OC_TargetTerm"_s)},
         {u"TermValue"_s, QVariant()},
         {u"ValueKind"_s, valueKind.isNull() ? 1 : (valueKind.toInt() == 0 ? 0 : 1)}});
    // The number goes back as stored, which can differ from the one sent: it may have been chosen
    // here or have lost leading zeros.
    ctx.setOutput(u"AgreeCode"_s, number);
    ctx.setOutput(u"AgreeID"_s, id);
    return AgreementCreated;
}

int editAgreement(engine::ProcedureContext& ctx)
{
    const QString number = args::text(ctx, u"AgreeCode"_s);
    const engine::ResultSet row = ctx.db.query(uR"sql(
        SELECT AgreeID, V_Code, CalcType FROM Visitor_Agreement WHERE AgreeCode = :N)sql"_s,
                                               {{u"N"_s, number}});
    const QString from = solarParam(ctx, u"AzDate"_s);
    const QString to = solarParam(ctx, u"TaDate"_s);
    const qint64 fixWage = amountParam(ctx, u"fixWage"_s);
    const qint64 target = ctx.param(u"SaleTargetInPeriod"_s).toLongLong();
    // The empty result has to be refused before rows[0] is read below.
    if (row.isEmpty() || from.isEmpty() || to.isEmpty() || from > to || fixWage < 0 || target < 0)
        ctx.fail(AgreementChangeFailed);
    // The calculation type is read from the stored row, because an edit cannot change it. Trimming
    // keeps any padding of the fixed-width column from spoiling the comparison.
    const bool immediate = row.rows[0][2].toString().trimmed() == u"OT";
    // For an end-of-period agreement a kind that was sent is ignored. The null left here makes
    // COALESCE in the UPDATE keep the stored kind, as it does for an immediate agreement sent
    // without one.
    const QVariant kind = immediate ? args::optionalInt(ctx, u"V_KindOfWageID"_s) : QVariant();
    if (!kind.isNull() && !wageKindOf(ctx.db, kind, u"OT"_s))
        ctx.fail(AgreementChangeFailed);
    // A change of dates must not make two agreements of the visitor meet, any more than a new one may.
    if (overlapsAnother(ctx.db, row.rows[0][1].toString(), from, to, row.rows[0][0]))
        ctx.fail(AgreementChangeOverlaps);
    const QVariant valueKind = ctx.param(u"OC_ValueKind"_s);
    ctx.db.exec(uR"sql(
        UPDATE Visitor_Agreement
        SET AzDate = :From, TaDate = :To, V_KindOfWageID = COALESCE(:Kind, V_KindOfWageID), AgreeNote = :Note,
            fixWage = :FixWage, SaleTargetInPeriod = :Target, OC_ValueKind = :ValueKind
        WHERE AgreeCode = :N)sql"_s,
                {{u"From"_s, from},
                 {u"To"_s, to},
                 {u"Kind"_s, kind},
                 {u"Note"_s, immediate ? args::optionalText(ctx, u"AgreeNote"_s) : QVariant(QString())},
                 {u"FixWage"_s, fixWage},
                 {u"Target"_s, target},
                 {u"ValueKind"_s, valueKind.isNull() ? 1 : (valueKind.toInt() == 0 ? 0 : 1)},
                 {u"N"_s, number}});
    return AgreementChanged;
}

// A customer-group condition: all customers, or the groups named (none selects nobody).
struct GroupCondition {
    // When this is set, groupConditionOf leaves groups empty, so `all` has to be looked at before
    // the set.
    bool all = false;
    QSet<qint64> groups;
    // The answer is the same whichever side asks. Groups 1,2 and 2,5 share through 2; "ALL" shares
    // with "ALL" and with any named group, but not with an empty list. Intersecting the sets alone
    // would miss every case with "ALL", whose set is empty.
    bool sharesWith(const GroupCondition& other) const
    {
        if (all)
            return other.all || !other.groups.isEmpty();
        if (other.all)
            return !groups.isEmpty();
        return groups.intersects(other.groups);
    }
};

// Tells an unreadable text from an empty one: "3, 7" gives the groups 3 and 7, an empty text gives
// a condition that selects nobody, and "3,,7" or "3,x" gives nothing at all. A group named twice
// is kept once.
std::optional<GroupCondition> groupConditionOf(const QString& text)
{
    GroupCondition c;
    if (text.trimmed().compare(u"ALL"_s, Qt::CaseInsensitive) == 0) {
        c.all = true;
        return c;
    }
    if (text.trimmed().isEmpty())
        return c;
    for (const QString& part : text.split(u',')) {
        const auto n = wholeNumber(part.trimmed());
        if (!n)
            return std::nullopt;
        c.groups.insert(*n);
    }
    return c;
}

// Holds amounts in ten-thousandths with both ends included.
struct AmountRange {
    qint64 from = 0, to = 0;
    bool unconditioned() const { return from == 0 && to == 0; }
    // Ranges of 0 to 100 and 100 to 200 meet at 100, while 0 to 100 and 101 to 200 do not. The 0
    // to 0 case is taken first, since by the plain comparison it would only meet ranges starting
    // at 0.
    bool meets(const AmountRange& o) const
    {
        if (unconditioned() || o.unconditioned())
            return true;
        return from <= o.to && to >= o.from;
    }
};

// Adds a range or replaces one. A replacement first deletes the old row and then goes through the
// same tests as a new range.
int newRange(engine::ProcedureContext& ctx)
{
    // The number is read as an integer for the BIGINT column VAgreeCode and turned back into text
    // to look up AgreeCode. "0042" thus finds the agreement that newAgreement stored as "42".
    const qint64 agreement = ctx.param(u"VAgreeCode"_s).toString().trimmed().toLongLong();
    const AmountRange range{amountParam(ctx, u"AzValue"_s), amountParam(ctx, u"TaValue"_s)};
    const QVariant wage = args::optionalInt(ctx, u"WageID"_s);
    const std::optional<GroupCondition> groups = groupConditionOf(ctx.param(u"GuyGroupList"_s).toString());
    const QVariant replaced = args::optionalInt(ctx, u"VaOc_rid"_s);
    const bool endOfPeriod = args::countRows(ctx.db, uR"sql(
        SELECT COUNT(*) FROM Visitor_Agreement WHERE AgreeCode = :N AND CalcType = 'OC')sql"_s,
                                             {{u"N"_s, QString::number(agreement)}}) > 0;
    // Refusing unreadable groups here is what allows `groups` to be dereferenced in the loop and
    // the insert below.
    if (!endOfPeriod || wage.isNull() || !wageKindOf(ctx.db, wage, u"OC"_s) || !groups || range.from < 0 ||
        range.to < 0 || range.from > range.to)
        ctx.fail(RangeFailed);
    if (!replaced.isNull()) {
        // The old row goes in this transaction: a refusal below rolls its deletion back with the rest.
        if (ctx.db.exec(uR"sql(DELETE FROM Visitor_AgreementOC WHERE VaOc_rid = :R AND VAgreeCode = :A)sql"_s,
                        {{u"R"_s, replaced}, {u"A"_s, agreement}}) != 1)
            ctx.fail(RangeFailed);
    }
    // Read after the deletion, so a replaced range is no longer among the others and clashes
    // neither with its own amounts nor with its own commission kind.
    const engine::ResultSet others = ctx.db.query(uR"sql(
        SELECT AzValue, TaValue, WageID, GuyGroupList FROM Visitor_AgreementOC WHERE VAgreeCode = :A)sql"_s,
                                                  {{u"A"_s, agreement}});
    for (const engine::Row& r : others.rows) {
        const AmountRange other{args::moneyOf(r[0]), args::moneyOf(r[1])};
        const auto otherGroups = groupConditionOf(r[3].toString());
        // A clash needs both the amounts and the customers in common: two ranges of 0 to 100 may
        // stand together when one names group 1 and the other group 2. A stored condition that
        // does not read is passed over.
        if (range.meets(other) && otherGroups && groups->sharesWith(*otherGroups))
            ctx.fail(RangeOverlaps);
    }
    // A second loop, so that an overlap with any range is reported ahead of a repeated kind. In a
    // single loop the answer would depend on the order of the rows.
    for (const engine::Row& r : others.rows)
        if (r[2].toLongLong() == wage.toLongLong())
            ctx.fail(RangeKindGiven);
    const qint64 last =
        ctx.db.scalar(uR"sql(SELECT COALESCE(MAX(VaOc_rid), 0) FROM Visitor_AgreementOC)sql"_s).toLongLong();
    // A replacement takes its id from the counter as well, so the caller must go on with the
    // VaOc_rid put out below and not with the one it sent.
    const qint64 id = engine::allocateNumber(ctx.db, u"Visitor_AgreementOC"_s, last);
    // "ALL" is written in capitals however it was typed; a list of groups is stored as sent, not
    // rebuilt from the parsed set.
    ctx.db.exec(
        uR"sql(
        INSERT INTO Visitor_AgreementOC (VaOc_rid, VAgreeCode, AzValue, TaValue, WageID, GuyGroupList)
        VALUES (:Id, :A, :From, :To, :Wage, :Groups))sql"_s,
        {{u"Id"_s, id},
         {u"A"_s, agreement},
         {u"From"_s, range.from},
         {u"To"_s, range.to},
         {u"Wage"_s, wage},
         {u"Groups"_s, groups->all ? QVariant(u"ALL"_s) : args::optionalText(ctx, u"GuyGroupList"_s)}});
    ctx.setOutput(u"VaOc_rid"_s, id);
    return RangeCreated;
}

int delRange(engine::ProcedureContext& ctx)
{
    // A missing VaOc_rid is bound as null, matches no row and so answers RangeMissing, like an id
    // that is already gone.
    if (ctx.db.exec(uR"sql(DELETE FROM Visitor_AgreementOC WHERE VaOc_rid = :R)sql"_s,
                    {{u"R"_s, args::optionalInt(ctx, u"VaOc_rid"_s)}}) != 1)
        ctx.fail(RangeMissing);
    return RangeDeleted;
}

} // namespace

// Compares the codes as numbers in C++ because the column is text, where "999" would sort above
// "1000". The lone code "7" gives 8, a row without a code beside "1040" gives 1041, and codes that
// are not all digits are passed over. It takes no lock itself, so the result holds only while the
// caller keeps other writers out.
qint64 nextAgreeCode(engine::Connection& db)
{
    qint64 largest = 0;
    bool any = false;
    for (const engine::Row& r : db.query(uR"sql(SELECT AgreeCode FROM Visitor_Agreement)sql"_s).rows) {
        const auto n = r[0].isNull() ? std::optional<qint64>(1000) : wholeNumber(r[0].toString().trimmed());
        if (n) {
            // The first number found replaces the starting 0, and `any` records that there was
            // one. This keeps a table of small codes from being lifted to 1001, which is meant for
            // a table with no usable code.
            largest = any ? std::max(largest, *n) : *n;
            any = true;
        }
    }
    return (any ? largest : 1000) + 1;
}

void registerVisitorAgreements()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the distribution tables (77) and the visitors they name.
        engine::schemas().add({u"visitor-agreements"_s,
                               engine::DatabaseKind::Year,
                               78,
                               QString::fromUtf8(kAgreementSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"WageKind"_s, u"Visitor_Agreement"_s, u"Visitor_AgreementOC"_s, u"WageFactor"_s});
        engine::procedures().add(u"New_VisitorAgreemnet"_s, newAgreement);
        engine::procedures().add(u"VX_Edit_VisitorAgreemnet"_s, editAgreement);
        // Runs without the writers' lock, so two callers may be offered the same number. Nothing
        // is reserved: newAgreement picks afresh when AgreeCode is empty and refuses a typed
        // number that has been taken since.
        engine::procedures().add(u"VX_NextAgreeCode"_s, [](engine::ProcedureContext& ctx) {
            ctx.setOutput(u"AgreeCode"_s, nextAgreeCode(ctx.db));
            return 1;
        });
        engine::procedures().add(u"New_VisitorAgreemnetOC"_s, newRange);
        engine::procedures().add(u"VX_Del_VisitorAgreemnetOC"_s, delRange);
    });
}

} // namespace server::parties
