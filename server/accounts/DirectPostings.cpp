#include "DirectPostings.h"

#include "ChartOfAccounts.h"
#include "DocumentPosting.h"
#include "VoucherLineEdit.h"

#include "base/SolarDate.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kDirectPostingsYearSchema;
extern const char* const kRepDirectSanadTemplate;

namespace server::accounts
{

const QVector<DirectKind>& directKinds()
{
    static const QVector<DirectKind> kinds{
        {u"TH"_s, u"  ثبت هزينه"_s, u"Rep_DirectSanad_Hazine"_s, true, true},
        {u"TD"_s, u"  ثبت درآمد"_s, u"Rep_DirectSanad_Daramad"_s, false, false},
        {u"SB"_s, u" ثبت انتقال از صندوق به بانک"_s, u"Rep_DirectSanad_S2B"_s, false, true},
        {u"BB"_s, u" ثبت انتقال از بانک به بانک"_s, u"Rep_DirectSanad_B2B"_s, true, true},
        {u"BS"_s, u" ثبت انتقال از بانک به صندوق"_s, u"Rep_DirectSanad_B2S"_s, true, true},
        {u"SS"_s, u" ثبت انتقال از صندوق به صندوق"_s, u"Rep_DirectSanad_S2S"_s, false, true},
        {u"HH"_s, u" ثبت انتقال ازحساب به حساب"_s, u"Rep_DirectSanad_H2H"_s, false, false},
    };
    return kinds;
}

std::optional<DirectKind> directKind(const QString& code)
{
    for (const DirectKind& k : directKinds())
        if (k.code == code)
            return k;
    return std::nullopt;
}

namespace
{

struct AlertOptions {
    bool cash = false;
    bool bank = false;
};

// The company's alert options, through the year's Years row; a year without one has both off.
AlertOptions alertOptions(engine::Connection& db)
{
    const auto r = db.query(uR"sql(
            SELECT O.AlertOnNegativeChash, O.AlertOnNegativeBank FROM %1.Co_Options O
            JOIN %1.Years Y ON Y.Co_Id = O.Co_Id
            WHERE LOWER(Y.Year_DbNAme) = LOWER(:DbName))sql"_s.arg(engine::kMasterDb),
                            {{u"DbName"_s, db.database()}});
    if (r.isEmpty())
        return {};
    return {r.rows[0][0].toInt() == 1, r.rows[0][1].toInt() == 1};
}

struct Headings {
    QString cash;
    QString bank;
};

Headings payingHeadings(engine::Connection& db)
{
    const auto r = db.query(uR"sql(
            SELECT TRIM(Acc_Sandogh), TRIM(Acc_Bank_Jary) FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s);
    if (r.isEmpty())
        return {};
    return {r.rows[0][0].toString(), r.rows[0][1].toString()};
}

bool underHeading(const QString& account, const QString& heading)
{
    // A prefix, not a substring: an unrelated code that holds the heading's digits is not under it.
    return !heading.isEmpty() && account.startsWith(heading);
}

int Sabte_DirectInSanad(engine::ProcedureContext& ctx)
{
    DirectWrite write = directWriteFromParams(ctx);
    write.voucherNumber = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    write.number = ctx.param(u"D_Nu_Sg"_s).toLongLong();
    const DirectWritten written = writeDirectPosting(ctx, write);
    ctx.setOutput(u"Sg_Nu_Sanad"_s, written.voucherNumber);
    ctx.setOutput(u"D_Nu_Sg"_s, written.number);
    ctx.setOutput(u"DS_ID"_s, written.dsId);
    ctx.setOutput(u"LinkID"_s, written.linkId);
    return DirectPosted;
}

int Del_DirectSanad(engine::ProcedureContext& ctx)
{
    const QVariant dsId = ctx.db.scalar(
        uR"sql(SELECT DS_ID FROM DirectInSanad WHERE D_Kind = :K AND D_Nu = :N)sql"_s,
        {{u"K"_s, engine::args::text(ctx, u"D_Kind"_s)}, {u"N"_s, ctx.param(u"D_Nu"_s).toLongLong()}});
    if (dsId.isNull())
        ctx.fail(DirectMissing);
    removeDirectPosting(ctx, dsId.toLongLong());
    return DirectDeleted;
}

} // namespace

DirectWrite directWriteFromParams(const engine::ProcedureContext& ctx)
{
    DirectWrite w;
    w.kind = engine::args::text(ctx, u"D_Kind"_s);
    w.debit = engine::args::text(ctx, u"AccCode_Bedehkar"_s);
    w.credit = engine::args::text(ctx, u"AccCode_Bestankar"_s);
    w.amount = engine::args::money(ctx, u"Price_Sanad"_s);
    w.charge = engine::args::positiveMoney(ctx, u"Bank_Cost"_s);
    w.note = engine::args::text(ctx, u"Note_Sanad"_s);
    w.sheet = engine::args::text(ctx, u"D_NuBarge"_s);
    w.center = engine::args::optionalText(ctx, u"ExpenseCenter"_s);
    const QDateTime given = ctx.param(u"D_Date"_s).toDateTime();
    w.date = given.isValid() ? given : QDateTime();
    return w;
}

DirectWritten writeDirectPosting(engine::ProcedureContext& ctx, const DirectWrite& w)
{
    const auto kind = directKind(w.kind);
    if (!kind || w.amount <= 0 || (w.charge > 0 && !kind->charge) || w.number < 0)
        ctx.fail(DirectBadInput);
    // Both accounts asked in one statement; the debit's refusal still comes first.
    switch (firstUnpostableLine(ctx.db, {{w.debit, false, w.amount, {}}, {w.credit, true, w.amount, {}}})) {
    case 0:
        ctx.fail(DirectDebitNotPostable);
    case 1:
        ctx.fail(DirectCreditNotPostable);
    default:
        break;
    }
    QString chargeAcc;
    if (w.charge > 0) {
        chargeAcc = bankChargeAccount(ctx.db, w.credit);
        if (chargeAcc.isEmpty() || !isPostable(ctx.db, chargeAcc))
            ctx.fail(DirectNoChargeAccount);
    }
    qint64 chosenANum = 0; // the chosen voucher's, which the row is written with
    if (w.voucherNumber != 0) {
        const auto head = ctx.db.query(uR"sql(SELECT Fiexd, A_Num FROM HeadS WHERE M_Num = :M)sql"_s,
                                       {{u"M"_s, w.voucherNumber}});
        if (head.isEmpty())
            ctx.fail(DirectVoucherMissing);
        if (head.rows[0][0].toInt() == 1)
            ctx.fail(DirectVoucherFinal);
        chosenANum = head.rows[0][1].toLongLong();
    }
    // The forms ran the rule on what they read; inside the transaction, with the accounts locked, it is run
    // again, so two workstations cannot spend one balance twice.
    lockAccounts(ctx.db, {w.debit, w.credit, chargeAcc.isEmpty() ? w.credit : chargeAcc});
    switch (checkPayingBalance(ctx.db, {w.kind, w.credit, w.amount, w.charge, 0})) {
    case PayingBalance::CreditBalance:
        ctx.fail(DirectBalanceCredit);
    case PayingBalance::WouldGoNegative:
        ctx.fail(DirectBalanceShort);
    case PayingBalance::Passes:
        break;
    }

    const QString counter = u"DirectInSanad.D_Nu:"_s + w.kind;
    // The kind's greatest number: where a new counter starts, and what a number passed must pass. A
    // standing counter does not read it (the read walks the kind's postings when the planner's figures
    // of the table are stale).
    const auto largestOfKind = [&] {
        return ctx.db
            .scalar(uR"sql(SELECT COALESCE(MAX(D_Nu), 0) FROM DirectInSanad WHERE D_Kind = :K)sql"_s,
                    {{u"K"_s, w.kind}})
            .toLongLong();
    };
    qint64 number = w.number;
    if (number == 0) {
        number = engine::allocateNumber(ctx.db, counter, largestOfKind);
    } else {
        const qint64 largest = largestOfKind();
        if (ctx.db
                .scalar(uR"sql(SELECT COUNT(*) FROM DirectInSanad WHERE D_Kind = :K AND D_Nu = :N)sql"_s,
                        {{u"K"_s, w.kind}, {u"N"_s, number}})
                .toInt() > 0)
            ctx.fail(DirectNumberTaken);
        // A number passed beyond the counter moves it on, so a later posting is not handed the same one.
        if (number > qMax(largest, engine::currentNumber(ctx.db, counter)))
            engine::setNumber(ctx.db, counter, number);
    }

    const QVariant dsId =
        ctx.db.scalar(uR"sql(
            INSERT INTO DirectInSanad (D_Kind, D_Nu, Acc_Bedeh, Acc_Bestan, D_Price, D_Date, D_Note, D_Nubarge,
            ExpenseCenter, Bank_Cost, SDtoCnt, Sanad_A_Num) VALUES (:Kind, :Nu, :Debit, :Credit, :Price, :Date,
            :Note, :Sheet, :Center, :Charge, 0, :ANum) RETURNING DS_ID)sql"_s,
                      {{u"Kind"_s, w.kind},
                       {u"Nu"_s, number},
                       {u"Debit"_s, w.debit},
                       {u"Credit"_s, w.credit},
                       {u"Price"_s, w.amount},
                       {u"Date"_s, w.date.isValid() ? QVariant(w.date.toString(u"yyyy-MM-dd HH:mm:ss"_s))
                                                    : QVariant(QMetaType::fromType<QString>())},
                       {u"Note"_s, w.note},
                       {u"Sheet"_s, w.sheet},
                       {u"Center"_s, w.center},
                       {u"Charge"_s, w.charge > 0 ? QVariant(w.charge) : QVariant()},
                       {u"ANum"_s, chosenANum != 0 ? QVariant(chosenANum)
                                                   : QVariant(QMetaType::fromType<qint64>())}});

    DocumentPosting posting;
    posting.voucherNumber = w.voucherNumber;
    posting.date = w.date;
    posting.link = DocumentLink::DirectPosting;
    posting.documentKey = dsId;
    posting.lines = {{w.debit, false, w.amount, w.note}, {w.credit, true, w.amount, w.note}};
    // The charge is a pair of its own: the bank's charge account debited, the paying bank credited.
    if (w.charge > 0)
        posting.lines << PostingLine{chargeAcc, false, w.charge, w.note}
                      << PostingLine{w.credit, true, w.charge, w.note};
    const PostedDocument posted = postDocument(ctx.db, posting);
    if (posted.code == PostingVoucherMissing)
        ctx.fail(DirectVoucherMissing);
    if (posted.code == PostingVoucherFinal)
        ctx.fail(DirectVoucherFinal);
    if (!posted.posted())
        ctx.fail(posted.code == PostingYearClosed ? int(PostingYearClosed) : int(DirectBadInput));
    // Posted into the chosen voucher, the row was written with it; a voucher of its own (or another the
    // posting was given meanwhile) is written after.
    if (posted.aNum != chosenANum)
        ctx.db.exec(uR"sql(UPDATE DirectInSanad SET Sanad_A_Num = :A WHERE DS_ID = :ID)sql"_s,
                    {{u"A"_s, posted.aNum}, {u"ID"_s, dsId}});
    return {posted.mNum, number, dsId.toLongLong(), posted.linkId};
}

void removeDirectPosting(engine::ProcedureContext& ctx, qint64 dsId)
{
    const auto row = ctx.db.query(uR"sql(
            SELECT H.Fiexd, D.SDtoCnt FROM DirectInSanad D LEFT JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
            WHERE D.DS_ID = :ID)sql"_s,
                                  {{u"ID"_s, dsId}});
    if (row.isEmpty())
        ctx.fail(DirectMissing);
    const qint64 linkId = documentLinkId(ctx.db, DocumentLink::DirectPosting, dsId);
    // Every voucher holding a line of the posting, not only the one the row names (a line moved by a
    // merge stays linked).
    if (row.rows[0][0].toInt() == 1 || ctx.db.scalar(uR"sql(
                SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                WHERE S.Act_Code = :Link AND H.Fiexd = 1)sql"_s,
                                                     {{u"Link"_s, linkId}})
                                               .toInt() > 0)
        ctx.fail(DirectInFinalVoucher);
    const core::UsageFound usage = core::findUsage(ctx.db, kDirectPostingUsage, dsId);
    if (usage.inUse())
        ctx.fail(usage.code);
    if (row.rows[0][1].toInt() == 1)
        ctx.fail(DirectSentToCentre);
    if (documentLinesReconciled(ctx.db, linkId))
        ctx.fail(DirectReconciled);
    if (linkId != 0)
        removeDocumentLines(ctx.db, linkId);
    ctx.db.exec(uR"sql(DELETE FROM DirectInSanad WHERE DS_ID = :ID)sql"_s, {{u"ID"_s, dsId}});
}

PayingBalance checkPayingBalance(engine::Connection& db, const PayingBalanceTest& test)
{
    const auto kind = directKind(test.kind);
    if (!kind || !kind->balanceTested)
        return PayingBalance::Passes;
    const QString account = test.payingAccount.trimmed();
    const AlertOptions alerts = alertOptions(db);
    const Headings headings = payingHeadings(db);
    if (!(alerts.bank && underHeading(account, headings.bank)) &&
        !(alerts.cash && underHeading(account, headings.cash)))
        return PayingBalance::Passes;
    const qint64 balance = db.scalar(uR"sql(
            SELECT COALESCE(SUM(Bedeh), 0) - COALESCE(SUM(Bestan), 0) FROM Accounting_Code
            WHERE Acc_Code = :Acc)sql"_s,
                                     {{u"Acc"_s, account}})
                               .toLongLong() +
                           test.addBack;
    if (balance <= 0)
        return PayingBalance::CreditBalance;
    // The charge leaves the same account: both must be covered.
    if (balance < test.amount + test.charge)
        return PayingBalance::WouldGoNegative;
    return PayingBalance::Passes;
}

QString bankChargeAccount(engine::Connection& db, const QString& bankAccount)
{
    return db
        .scalar(uR"sql(
            SELECT MIN(C.Acc_Code) FROM Bank_Acc C
            JOIN AutoCode A ON TRIM(A.Acc_Bank_Hazineh) = C.P_Code
            WHERE C.B_Code IN (SELECT B_Code FROM Bank WHERE B_Acc_Code = :Acc
                               UNION SELECT B_Code FROM Bank_Acc WHERE Acc_Code = :Acc))sql"_s,
                {{u"Acc"_s, bankAccount.trimmed()}})
        .toString();
}

engine::ResultSet directPostingPrintRows(engine::Connection& db, qint64 dsId)
{
    engine::ResultSet rows = db.query(uR"sql(
        SELECT D.DS_ID, D.D_Kind, D.D_Nu, D.D_Date, '' AS D_FDate, D.D_Price, D.Bank_Cost, D.D_Note, D.D_Nubarge,
               D.Acc_Bedeh, LTRIM(B.Acc_Name) AS BedehName, D.Acc_Bestan, LTRIM(C.Acc_Name) AS BestanName,
               H.M_Num
        FROM DirectInSanad D
        LEFT JOIN Accounting_Code B ON B.Acc_Code = D.Acc_Bedeh
        LEFT JOIN Accounting_Code C ON C.Acc_Code = D.Acc_Bestan
        LEFT JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
        WHERE D.DS_ID = :D_NU)sql"_s,
                                      {{u"D_NU"_s, dsId}});
    const int dateColumn = rows.columnIndex(u"D_Date"_s);
    const int solarColumn = rows.columnIndex(u"D_FDate"_s);
    for (engine::Row& row : rows.rows) {
        const QDateTime d =
            QDateTime::fromString(row[dateColumn].toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
        row[solarColumn] = d.isValid() ? DateToSolarStr(d) : QString();
    }
    return rows;
}

QStringList directPostingPrintMoneyFields()
{
    return {u"D_Price"_s, u"Bank_Cost"_s};
}

void registerDirectPostings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the vouchers (50), the accounting settings' AutoCode and the treasury's Bank_Acc (80).
        engine::schemas().add({u"direct-postings"_s,
                               engine::DatabaseKind::Year,
                               90,
                               QString::fromUtf8(kDirectPostingsYearSchema),
                               {}});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"DirectInSanad"_s});
        // A closed year takes no posting and gives none back (its balances were carried forward).
        auto guarded = [](engine::Procedure body) {
            return [body = std::move(body)](engine::ProcedureContext& ctx) {
                if (yearIsClosed(ctx.db))
                    ctx.fail(VoucherYearClosed);
                return body(ctx);
            };
        };
        engine::procedures().add(u"Sabte_DirectInSanad"_s, guarded(Sabte_DirectInSanad));
        engine::procedures().add(u"Del_DirectSanad"_s, guarded(Del_DirectSanad));
        const QString base = QString::fromUtf8(kRepDirectSanadTemplate);
        for (const DirectKind& k : directKinds()) {
            QString text = base;
            text.replace(u"@NAME@"_s, k.report).replace(u"@TITLE@"_s, k.title.trimmed());
            core::registerDefaultTemplate({k.report, k.title.trimmed(), u"ثبت هاي خودکار"_s, text.toUtf8()});
        }
    });
}

} // namespace server::accounts
