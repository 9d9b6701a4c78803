// Cancelling issued invoices on both engines: each kind leaves its cancelled-invoice draft and takes its
// note, stock, voucher lines, additions and settlement back, the voucher and the number stay; every
// refusal and an interrupted cancellation leave the invoice whole.
#include "InvoiceEditFixture.h"

#include "server/core/UsageChecks.h"
#include "server/documents/CancelProcedures.h"
#include "server/payments/Settlement.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using Kind = server::invoices::InvoiceKind;

namespace
{

// Issues an invoice through the fixture, cancels it with its kind's Del_F_ procedure and compares
// text snapshots of the books. A success must restore the books as they were before the issue; a
// refusal or an exception must leave those found just before the call. The stage hook and the
// usage check are registered outside the database, so no rollback removes them and the tests put
// them back by hand. Looped cases reuse the same invoice numbers and rely on a rolled-back
// transaction between them.
constexpr int kTestUsageOrder = 9105;

class CancelProceduresTest : public InvoiceEditFixture
{
public:
    void TearDown() override
    {
        server::documents::setCancelStageHook({});
        // Registers under the same usage and order as the in-use case, with a query that matches
        // no row (1 = 0), so this entry refuses nothing in later tests.
        server::core::registerUsageCheck(
            {QLatin1String(server::documents::kInvoiceEditUsage), kTestUsageOrder, -99,
             uR"sql(SELECT 1 FROM LinkNumber WHERE 1 = 0 AND LinkId = :Key)sql"_s, u"LinkNumber"_s});
        InvoiceEditFixture::TearDown();
    }

    // The invoice number goes in under the kind's own parameter name. The draft id goes in as null
    // and comes back as an output, which the caller reads from the result.
    engine::ProcResult cancel(Kind kind, qint64 number)
    {
        return db->call(u"Del_F_%1;1"_s.arg(suffix(kind)), {{QLatin1String(numberParam(kind)), number},
                                                            {u"SaveDelFactor"_s, true},
                                                            {u"CHK_Ctrl"_s, true},
                                                            {u"DraftID_DeletedFactor"_s, QVariant()}});
    }
    // The books without the voucher headers, which a cancellation keeps.
    QStringList books(Kind kind, qint64 number)
    {
        // LinkNumber and D_Fo_Liqui are read whole, not for one invoice, so a row left behind
        // under another key shows up as well.
        QStringList out;
        for (const QString& row : content(kind, number))
            if (!row.startsWith(u"voucher: "_s))
                out << row;
        out << rowsOf(u"SELECT LinkId FROM LinkNumber"_s);
        out << rowsOf(u"SELECT Nu_Fo, HowMoney FROM D_Fo_Liqui"_s);
        return out;
    }
    // Writes over a second connection to the row of db's own session. The callers do it before
    // opening their transactions, so the user stays through the rollback of each case.
    void setSessionUser(const QString& code)
    {
        inst->connect()->exec(u"UPDATE VX_Session SET UserCode = :U WHERE SessionId = :S"_s,
                              {{u"U"_s, code}, {u"S"_s, db->sessionId()}});
    }
};

// dType is the D_Type the draft must carry. activity is matched character for character, so the
// spaces around the purchase return's text count.
struct CancelKindCase {
    const char* what;
    Kind kind;
    const char* dType;
    QString activity;
};

TEST_P(CancelProceduresTest, EachKindKeepsItsDraftAndTakesTheRestBack)
{
    const CancelKindCase cases[] = {
        {"sale", Kind::Sale, "1", u"فاکتور فروش"_s},
        {"purchase", Kind::Purchase, "0", u"فاکتور خريد"_s},
        {"sales return", Kind::SaleReturn, "2", u"فاکتور برگشت از فروش"_s},
        {"purchase return", Kind::PurchaseReturn, "3", u" فاکتور برگشت از خريد "_s},
    };
    setCompany(0); // perpetual: the voucher carries the cost lines too
    setSessionUser(u"7"_s);
    for (const CancelKindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rollback at the end of each pass frees number 21 for the next kind and clears
        // H_Draft, HeadS and UsersActivity, which are read whole below.
        engine::Transaction whole(*db);
        const QStringList before = books(c.kind, 21);
        const qint64 voucher = issueOriginal(c.kind, 21);
        if (c.kind == Kind::Sale) {
            server::payments::SettlementLine paid;
            paid.nuFo = 21;
            paid.howMoney = 10000000;
            ASSERT_EQ(server::payments::addSettlementLine(*db, paid), server::payments::SettlementAdded);
        }
        const QStringList issued = books(c.kind, 21);
        // Guards the comparison further down: if issuing left no trace in the snapshot, equal
        // books would prove nothing.
        ASSERT_NE(issued, before);
        const qint64 notes = counter(u"H_Ghabz.NuGhabz"_s);
        // Read now because the header that holds the link is gone after the cancellation, and the
        // voucher lines are looked up by it.
        const qint64 link = headerValue(c.kind, u"IdLinkNumber"_s, 21);

        const engine::ProcResult r = cancel(c.kind, 21);
        ASSERT_EQ(r.returnValue, server::documents::CancelDone);
        // Invoice, note, stock, voucher lines, additions, commission rows, link and settlement as before it.
        EXPECT_EQ(books(c.kind, 21), before);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE Act_Code = "_s + QString::number(link)), 0);
        // The voucher stays, empty, under its number; no counter goes back.
        EXPECT_EQ(rowsOf(u"SELECT M_Num, T_BEDEH, T_BESTAN FROM HeadS"_s),
                  QStringList{QString::number(voucher) + u"|0|0"_s});
        EXPECT_EQ(counter(u"H_Ghabz.NuGhabz"_s), notes);
        // The draft: header, item lines with their prices, the award line as an award, the addition and the
        // party.
        const qint64 draft = r.output(u"DraftID_DeletedFactor"_s).toLongLong();
        // Sum_Price is the two goods lines: 2 x 15000000 + 1 x 25000000 = 55000000. Items is 2
        // because the award row is not counted, though D_Draft below holds three rows.
        EXPECT_EQ(
            rowsOf(uR"sql(SELECT Id, D_Kind, D_Type, NuDraft, NuDelFactor, Items, Sum_Price, Sum_Takhfif,
            Tot_Price, Sum_Afzayandeh, Draftt_AccCode FROM H_Draft)sql"_s),
            QStringList{u"%1|4|%2|21|21|2|55000000|5000000|51500000|500000|%3"_s.arg(draft).arg(
                QLatin1String(c.dType), partyOf(c.kind))});
        // The award comes first, with a quantity and no price. The list stands in parentheses
        // because the macro would otherwise split its arguments at the commas between the braces.
        EXPECT_EQ(
            rowsOf(u"SELECT K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif, Sum_Price FROM D_Draft "
                   u"ORDER BY RowID"_s),
            (QStringList{u"A|100|%1|1|0|0|0"_s.arg(kA), u"F|100|%1|2|15000000|3000000|30000000"_s.arg(kA),
                         u"F|100|%1|1|25000000|0|25000000"_s.arg(kB)}));
        EXPECT_EQ(rowsOf(u"SELECT HDraft_ID, OU_Id, OU_Price FROM D_Draft_OU"_s),
                  QStringList{u"%1|%2|500000"_s.arg(draft).arg(additionOu())});
        // The 7 is the user put on the session before the loop. The 3 marks a cancellation, where
        // a correction writes 2.
        EXPECT_EQ(rowsOf(u"SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"_s),
                  QStringList{u"7|3|"_s + c.activity + u"|21"_s});
        expectConsistent();
    }
}

TEST_P(CancelProceduresTest, ACancelledNumberStaysTaken)
{
    const Doc first = fixtureInvoice();
    ASSERT_GT(issue(Kind::Sale, first.header, 30).returnValue, 0);
    ASSERT_EQ(cancel(Kind::Sale, 30).returnValue, server::documents::CancelDone);
    const Doc again = fixtureInvoice();
    // The same working invoice meets both refusals and is then issued as 31 below, so a refusal
    // has to leave it usable.
    EXPECT_EQ(issue(Kind::Sale, again.header, 30).returnValue, server::invoices::IssueNumberTaken);
    EXPECT_EQ(issue(Kind::Sale, again.header, 30, -1).returnValue, server::invoices::IssueFailed);
    // A split sale whose numbers would run over it is refused too.
    const Doc split = doc({at(kA, 1, 1000)});
    // The split asks for 30 itself, so one line of goods is enough to meet the taken number.
    EXPECT_EQ(db->call(u"SodoreMultipleFactor;1"_s, {{u"TmpId"_s, split.header},
                                                     {u"NuFO"_s, 30},
                                                     {u"Debit_Acc"_s, kDebtor},
                                                     {u"NuSanad"_s, 0},
                                                     {u"Nu_Havaleh"_s, QVariant()}})
                  .returnValue,
              server::invoices::IssueNumberTaken);
    // Other kinds and other numbers are free.
    EXPECT_GT(issue(Kind::Sale, again.header, 31).returnValue, 0);
    const Doc purchase = doc({at(kA, 1, 1000)});
    EXPECT_GT(issue(Kind::Purchase, purchase.header, 30).returnValue, 0);
}

// arrange runs after the sale and the purchase are issued, and may be empty.
struct CancelRefusal {
    const char* what;
    Kind kind;
    qint64 number;
    int code;
    std::function<void(engine::Connection&, CancelProceduresTest&)> arrange;
};

TEST_P(CancelProceduresTest, EachRefusalChangesNothing)
{
    using namespace server::documents;
    const std::vector<CancelRefusal> cases = {
        {"number 0", Kind::Sale, 0, CancelNoInvoice, {}},
        {"no invoice of the number", Kind::Sale, 77, CancelNoInvoice, {}},
        {"a sale's number as a purchase", Kind::Purchase, 3, CancelNoInvoice, {}},
        {"the voucher finalised", Kind::Sale, 3, CancelVoucherFinal,
         [](engine::Connection& db, CancelProceduresTest&) { db.exec(u"UPDATE HeadS SET Fiexd = 1"_s); }},
        {"the invoice in use", Kind::Sale, 3, CancelInUse,
         [](engine::Connection&, CancelProceduresTest&) {
             server::core::registerUsageCheck(
                 {QLatin1String(kInvoiceEditUsage), kTestUsageOrder, CanEditCommissionsPosted,
                  uR"sql(SELECT 1 FROM LinkNumber WHERE LinkId = :Key)sql"_s, u"LinkNumber"_s});
         }},
        // The purchase's C went out on a sale: taking the receipt back would leave C one short.
        {"a purchase's goods sold since", Kind::Purchase, 5, CancelGoodsShort,
         [](engine::Connection&, CancelProceduresTest& t) {
             // C starts at 4: the purchase makes 6, this sale leaves 1, and taking back the 2
             // received would end at -1.
             const Doc sale = t.doc({t.at(kC, 5, 4000)});
             ASSERT_GT(t.issue(Kind::Sale, sale.header, 9).returnValue, 0);
         }},
    };
    setSessionUser(u"7"_s);
    for (const CancelRefusal& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transaction whole(*db);
        issueOriginal(Kind::Sale, 3);
        const Doc purchase = doc({at(kC, 2, 3000)});
        ASSERT_GT(issue(Kind::Purchase, purchase.header, 5).returnValue, 0);
        if (c.arrange)
            c.arrange(*db, *this);
        // Both snapshots are taken after arrange, so what the arrangement changed is part of the
        // state to keep.
        const QStringList before = content(c.kind, c.number);
        const Written w = written();
        EXPECT_EQ(cancel(c.kind, c.number).returnValue, c.code);
        EXPECT_EQ(content(c.kind, c.number), before);
        EXPECT_EQ(written(), w);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM UsersActivity"_s), 0);
        // A rollback does not undo a registration. Left in place, the in-use check would meet the
        // next case too, whose purchase also has a link.
        server::core::registerUsageCheck(
            {QLatin1String(kInvoiceEditUsage), kTestUsageOrder, -99,
             uR"sql(SELECT 1 FROM LinkNumber WHERE 1 = 0 AND LinkId = :Key)sql"_s, u"LinkNumber"_s});
    }
}

// A closed year's books are carried into the next: a cancellation does not touch them.
TEST_P(CancelProceduresTest, AClosedYearRefusesTheCancellation)
{
    issueOriginal(Kind::Sale, 3);
    const QStringList before = books(Kind::Sale, 3);
    // Closed only after the sale is issued, so that the refusal comes from the year and not from a
    // missing invoice.
    closeYear();
    EXPECT_EQ(cancel(Kind::Sale, 3).returnValue, server::documents::CancelYearClosed);
    EXPECT_EQ(books(Kind::Sale, 3), before);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 0);
}

TEST_P(CancelProceduresTest, TheShortageListsReadTheInvoicesReceipt)
{
    const Doc purchase = doc({at(kC, 2, 3000)});
    ASSERT_GT(issue(Kind::Purchase, purchase.header, 5).returnValue, 0);
    EXPECT_TRUE(db->selectFunction(u"LessK_OD_KH"_s, {{u"NuKH"_s, 5}}).isEmpty());
    const Doc sale = doc({at(kC, 5, 4000)});
    ASSERT_GT(issue(Kind::Sale, sale.header, 9).returnValue, 0);
    // Number text from the user reaches the list bound, never as statement text.
    const engine::ResultSet shortage = db->selectFunction(u"LessK_OD_KH"_s, {{u"NuKH"_s, 5}});
    ASSERT_EQ(shortage.rowCount(), 1);
    EXPECT_EQ(shortage.value(0, u"K_Code"_s).toString(), kC);
    EXPECT_DOUBLE_EQ(shortage.value(0, u"Less"_s).toDouble(), 1);
    // No purchase 6 exists, and the BFO list looks among sales returns, where there is no 5. An
    // unknown number gives an empty list, not an error.
    EXPECT_TRUE(db->selectFunction(u"LessK_OD_KH"_s, {{u"NuKH"_s, 6}}).isEmpty());
    EXPECT_TRUE(db->selectFunction(u"LessK_OD_BFO"_s, {{u"NuBFO"_s, 5}}).isEmpty());
}

TEST_P(CancelProceduresTest, AFailureInsideLeavesTheInvoiceWhole)
{
    issueOriginal(Kind::Sale, 4);
    const QStringList before = books(Kind::Sale, 4);
    const Written w = written();
    // The exception plays a failure partway through the cancellation; it must reach the caller
    // with the work undone.
    server::documents::setCancelStageHook([] { throw std::runtime_error("stopped"); });
    EXPECT_ANY_THROW(cancel(Kind::Sale, 4));
    server::documents::setCancelStageHook({});
    EXPECT_EQ(books(Kind::Sale, 4), before);
    EXPECT_EQ(written(), w);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 0);
    EXPECT_EQ(cancel(Kind::Sale, 4).returnValue, server::documents::CancelDone);
}

INSTANTIATE_TEST_SUITE_P(Engines, CancelProceduresTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
