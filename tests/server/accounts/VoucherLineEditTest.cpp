// Edit_Sanad_Record: a voucher line changed in place or replaced in one call, with the account turnover and
// the voucher totals following, and refusals that change nothing; the closed-year test; the voucher
// print rows and the default "Repsanad" template.
#include "AccountsFixture.h"
#include "support/TestFiles.h"

#include "core/report/Report.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/company/Companies.h"
#include "server/core/DefaultTemplates.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{
using testsupport::kBank;
using testsupport::kCash;
using testsupport::kGeneral;

// A level-3 account of the seeded chart. It takes lines itself as long as no detail is created
// under it.
const QString kSales = u"40010001"_s;

// Turns whole currency units into the raw amounts the procedures take, in ten-thousandths:
// units(1000) is 10000000 and prints as 1,000.
qint64 units(qint64 n)
{
    return n * 10000;
}

// Every test starts from one open voucher with a debit of 1000 on cash and a credit of 1000 on
// sales, entered through the normal procedures so that turnover and totals are already in step.
class VoucherLineEditTest : public AccountsFixture
{
protected:
    VoucherLineEditTest() { blankChart = false; }
    void SetUp() override
    {
        // Both registrations come before the base SetUp, so that what they add is known when the
        // fixture prepares its databases.
        server::company::registerCompanyServer(); // Years in the master database
        registerVoucherLineEdit();
        AccountsFixture::SetUp();
        const auto head = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        // New_Heads gives two numbers: the return value is A_Num, which lines are stored under,
        // and the output M_Num is the one finalising and deleting take.
        aNum = head.returnValue;
        mNum = head.output(u"M_Num"_s).toLongLong();
        debitLine = addLine(kCash, 0, units(1000), u"فروش نقدي"_s);
        creditLine = addLine(kSales, 1, units(1000), u"فروش"_s);
    }
    // The return value only tells success from failure; the new line's key is in the output ID. A
    // failure is recorded but doesn't stop the test.
    qint64 addLine(const QString& acc, int type, qint64 raw, const QString& note)
    {
        const auto r = db->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, aNum},
                                                        {u"Acc_Code"_s, acc},
                                                        {u"Type"_s, type},
                                                        {u"price"_s, raw},
                                                        {u"NOTE"_s, note},
                                                        {u"message"_s, 0}});
        EXPECT_GT(r.returnValue, 0);
        return r.output(u"ID"_s).toLongLong();
    }
    // The side is a QVariant so that a test can pass a null one. The default note differs from the
    // notes of the lines entered here, so an edit with equal account, side and amount still
    // changes the words.
    engine::ProcResult edit(qint64 id, const QString& acc, QVariant type, qint64 raw,
                            const QString& note = u"شرح"_s, const QVariant& comment = QVariant())
    {
        return db->call(u"Edit_Sanad_Record;1"_s, {{u"ID"_s, id},
                                                   {u"Acc_Code"_s, acc},
                                                   {u"Type"_s, type},
                                                   {u"price"_s, raw},
                                                   {u"NOTE"_s, note},
                                                   {u"Comment"_s, comment}});
    }
    // The debit and credit turnover kept on the account row itself. The account has to exist,
    // since the first row is read without a check.
    std::pair<qint64, qint64> turnover(const QString& acc)
    {
        const auto r = db->query(uR"sql(SELECT Bedeh, Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                                 {{u"A"_s, acc}});
        return {r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong()};
    }
    // Debit total, credit total and the Balance flag from the voucher's header. The sides differ
    // wherever the tests call this, and the flag is then expected to be 0.
    std::tuple<qint64, qint64, int> totals()
    {
        const auto r = db->query(uR"sql(SELECT T_BEDEH, T_BESTAN, Balance FROM HeadS WHERE A_Num = :A)sql"_s,
                                 {{u"A"_s, aNum}});
        return {r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong(), r.rows[0][2].toInt()};
    }
    // Everything an edit may touch, as text.
    QString snapshot()
    {
        QString out;
        // Three parts make up the text: the lines, the accounts with turnover, and the headers.
        // Each is sorted by its key, so equal data gives equal text. An account whose turnover
        // leaves zero appears as an extra row.
        for (const char* sql : {R"sql(
            SELECT ID, Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, Edit_FLag
            FROM Sanad ORDER BY ID)sql",
                                R"sql(
                                    SELECT Acc_Code, Bedeh, Bestan FROM Accounting_Code WHERE Bedeh <> 0 OR
                                    Bestan <> 0 ORDER BY Acc_Code)sql",
                                R"sql(
                                    SELECT A_Num, T_BEDEH, T_BESTAN, Balance, Fiexd FROM HeadS
                                    ORDER BY A_Num)sql"})
            for (const auto& row : db->query(QString::fromLatin1(sql)).rows) {
                // The mark after each cell keeps neighbours apart; without it, 1 and 23 would read
                // the same as 12 and 3.
                for (const QVariant& v : row)
                    out += v.toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        return out;
    }
    void addYearRow(int createNext, int transHesab)
    {
        // Years is in the master database, so the row goes in through a connection of its own and
        // not through the year's db.
        auto master = inst->connect();
        master->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
            VALUES (1, '1403', 'Shop_1403', :C, :T))sql"_s,
                     {{u"C"_s, createNext}, {u"T"_s, transHesab}});
    }

    qint64 aNum = 0;
    qint64 mNum = 0;
    // Keys of the two starting lines. An edit in place keeps the key, while a replacement makes it
    // stale.
    qint64 debitLine = 0;
    qint64 creditLine = 0;
};

TEST_P(VoucherLineEditTest, AmountChangeKeepsTheLineAndMovesTurnoverAndTotals)
{
    // Account and side stay the same and only amount and words change, which is what lets the line
    // be edited in place. The spaces around the note are there to be trimmed.
    const auto r = edit(debitLine, kCash, 0, units(1200), u"  شرح تازه "_s, u"توضيح"_s);
    EXPECT_EQ(r.returnValue, LineEditedInPlace);
    EXPECT_EQ(r.output(u"ID"_s).toLongLong(), debitLine);
    const auto line = db->query(uR"sql(SELECT BEDEH, BESTAN, NOTE, Comment FROM Sanad WHERE ID = :ID)sql"_s,
                                {{u"ID"_s, debitLine}});
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.rows[0][0].toLongLong(), units(1200));
    EXPECT_EQ(line.rows[0][1].toLongLong(), 0);
    EXPECT_EQ(line.rows[0][2].toString(), u"شرح تازه"_s);
    EXPECT_EQ(line.rows[0][3].toString(), u"توضيح"_s);
    // The old 1000 is taken out before the new 1200 counts; adding on top would give 2200.
    EXPECT_EQ(turnover(kCash), std::make_pair(units(1200), qint64(0)));
    // Only the debit total moves, which leaves 1200 against 1000: an edit may leave an open
    // voucher out of balance.
    EXPECT_EQ(totals(), std::make_tuple(units(1200), units(1000), 0));
}

// A new side or account gives a new line with one side set and the other 0; the old line and its
// turnover are gone.
TEST_P(VoucherLineEditTest, SideOrAccountChangeReplacesTheLine)
{
    struct Case {
        const char* what;
        QString acc;
        int type;
        // Includes the 1000 debit of the fixture's own cash line. In the side case the 500 debit
        // goes and a 700 credit comes, so cash ends at 1000 and 700.
        std::pair<qint64, qint64> cash; // cash turnover after
        std::pair<qint64, qint64> bank;
        // The two sides of the new line, also used below as the amounts added to the starting
        // totals of 1000 each.
        qint64 bedeh, bestan;
    } cases[] = {
        {"side", kCash, 1, {units(1000), units(700)}, {0, 0}, 0, units(700)},
        {"account", kBank, 0, {units(1000), 0}, {units(700), 0}, units(700), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a fresh line of 500. An amount left behind would show as 1500 in the
        // cash turnover.
        const qint64 id = addLine(kCash, 0, units(500), u"دستي"_s);
        const auto r = edit(id, c.acc, c.type, units(700));
        ASSERT_EQ(r.returnValue, LineReplaced);
        const qint64 newId = r.output(u"ID"_s).toLongLong();
        EXPECT_NE(newId, id);
        EXPECT_EQ(
            db->scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE ID = :ID)sql"_s, {{u"ID"_s, id}}).toInt(), 0);
        const auto line =
            db->query(uR"sql(SELECT Acc_Code, Type, BEDEH, BESTAN, Num FROM Sanad WHERE ID = :ID)sql"_s,
                      {{u"ID"_s, newId}});
        ASSERT_EQ(line.rowCount(), 1);
        EXPECT_EQ(line.rows[0][0].toString(), c.acc);
        EXPECT_EQ(line.rows[0][1].toInt(), c.type);
        EXPECT_EQ(line.rows[0][2].toLongLong(), c.bedeh);
        EXPECT_EQ(line.rows[0][3].toLongLong(), c.bestan);
        // The replacement stays in the same voucher.
        EXPECT_EQ(line.rows[0][4].toLongLong(), aNum);
        EXPECT_EQ(turnover(kCash), c.cash); // the fixture's own cash line stays
        EXPECT_EQ(turnover(kBank), c.bank);
        // Side case: 1000 + 0 against 1000 + 700. Account case: 1000 + 700 against 1000 + 0.
        EXPECT_EQ(totals(), std::make_tuple(units(1000) + c.bedeh, units(1000) + c.bestan, 0));
        // Back to the starting point for the next case.
        db->call(u"D_Sanad_Record;1"_s, {{u"ID"_s, newId}});
    }
}

TEST_P(VoucherLineEditTest, RefusalsChangeNothing)
{
    const qint64 systemLine = addLine(kBank, 0, units(10), u"سيستم"_s);
    // Set directly in the table. Such a line refuses every edit, even one that keeps account, side
    // and amount and changes only the words.
    db->exec(uR"sql(UPDATE Sanad SET Edit_FLag = 1 WHERE ID = :ID)sql"_s, {{u"ID"_s, systemLine}});
    const qint64 postedLine = addLine(kBank, 0, units(20), u"فاکتور"_s);
    // A milder lock than the one above: account, side and amount are fixed, but the words stay
    // open, as the last check of this test shows.
    db->exec(uR"sql(UPDATE Sanad SET Auto_Create = 1 WHERE ID = :ID)sql"_s, {{u"ID"_s, postedLine}});
    const qint64 ticked = addLine(kBank, 1, units(30), u"بانک"_s);
    // Marks the line as verified against the bank. Its case keeps account, side and amount, so
    // even new words are refused.
    db->exec(uR"sql(INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified) VALUES (:A, :ID, 1))sql"_s,
             {{u"A"_s, aNum}, {u"ID"_s, ticked}});
    struct Case {
        const char* what;
        qint64 id;
        QString acc;
        // A QVariant, because one case passes no side at all. It must be refused like an invalid
        // side and not read as 0, a debit.
        QVariant type;
        qint64 raw;
        int code;
    } cases[] = {
        {"missing line", 999999, kCash, 0, units(5), EditLineMissing},
        {"system line, words only", systemLine, kBank, 0, units(10), EditLineMadeBySystem},
        {"document line, amount", postedLine, kBank, 0, units(21), EditLineMadeBySystem},
        {"document line, side", postedLine, kBank, 1, units(20), EditLineMadeBySystem},
        {"reconciled line", ticked, kBank, 1, units(30), EditLineReconciled},
        {"not postable", debitLine, kGeneral, 0, units(5), EditLineNotPostable},
        {"unknown account", debitLine, u"99999999"_s, 0, units(5), EditLineNotPostable},
        {"no side", debitLine, kCash, QVariant(), units(5), EditLineBadSide},
        {"bad side", debitLine, kCash, 2, units(5), EditLineBadSide},
        {"zero amount", debitLine, kCash, 0, 0, EditLineBadAmount},
        {"negative amount", debitLine, kCash, 0, -units(5), EditLineBadAmount},
    };
    // Taken once the three locked lines are in place, so that only the edits can make a
    // difference.
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(edit(c.id, c.acc, c.type, c.raw).returnValue, c.code);
        // Checked after each case, since a refusal has to leave lines, turnover and totals exactly
        // as they were.
        EXPECT_EQ(snapshot(), before);
    }
    // The words of a document's line may still change.
    EXPECT_EQ(edit(postedLine, kBank, 0, units(20), u"شرح فاکتور"_s).returnValue, LineEditedInPlace);
}

TEST_P(VoucherLineEditTest, FinalisedVoucherAndClosedYearRefuse)
{
    ASSERT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, mNum}}).returnValue, Finalised);
    // Taken after finalising, so the comparison covers the refused edit alone.
    QString before = snapshot();
    EXPECT_EQ(edit(debitLine, kCash, 0, units(5)).returnValue, EditLineInFinalVoucher);
    EXPECT_EQ(snapshot(), before);
    // The voucher is opened again first. Otherwise the next refusal could come from its final
    // state and not from the closed year.
    ASSERT_EQ(db->call(u"De_Sodore_Sanad;1"_s, {{u"M_Num"_s, mNum}, {u"Del_VB"_s, 1}}).returnValue,
              Unfinalised);

    addYearRow(1, 1);
    EXPECT_TRUE(yearIsClosed(*db));
    // A new snapshot is needed, because the voucher has been finalised and reopened since the
    // first one.
    before = snapshot();
    EXPECT_EQ(edit(debitLine, kCash, 0, units(5)).returnValue, EditLineYearClosed);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(VoucherLineEditTest, EveryVoucherChangeIsRefusedInAClosedYear)
{
    // The year is closed only now, after SetUp has created the voucher and its lines, which a
    // closed year would have refused.
    addYearRow(1, 1);
    const QString before = snapshot();
    // The calls name the fixture's own open voucher and line, so the closed year is what stands in
    // their way.
    const struct {
        const char* procedure;
        engine::Params params;
    } calls[] = {
        {"New_Heads;1", {{u"Sg_NuSanad"_s, 0}}},
        {"N_Sanad_Record;1",
         {{u"Num"_s, aNum},
          {u"Acc_Code"_s, kCash},
          {u"Type"_s, 0},
          {u"price"_s, units(1)},
          {u"NOTE"_s, u"x"_s},
          {u"message"_s, 0}}},
        {"D_Sanad_Record;1", {{u"ID"_s, debitLine}}},
        {"Sodore_Sanad;1", {{u"M_Num"_s, mNum}}},
        {"Del_Sanad;1", {{u"Sanad_Nu"_s, mNum}}},
    };
    for (const auto& c : calls) {
        const auto r = db->call(QLatin1String(c.procedure), c.params);
        // The refusal arrives in the same return value that carries a new key on success, so
        // callers have to test for this code before using it.
        EXPECT_EQ(r.returnValue, VoucherYearClosed) << c.procedure;
    }
    // One comparison after all the calls is enough, because any of them getting through would
    // change the text.
    EXPECT_EQ(snapshot(), before);
}

TEST_P(VoucherLineEditTest, YearIsClosedOnlyWithTheNextYearAndCarriedBalances)
{
    EXPECT_FALSE(yearIsClosed(*db)) << "no Years row";
    auto master = inst->connect();
    // The year counts as closed only when both flags are set; either one alone leaves it open.
    for (const auto& [next, carried, closed] :
         {std::tuple{1, 0, false}, std::tuple{0, 1, false}, std::tuple{1, 1, true}}) {
        // Clears the previous case's row, so that exactly one Years row decides the answer.
        master->exec(uR"sql(DELETE FROM Years)sql"_s);
        addYearRow(next, carried);
        EXPECT_EQ(yearIsClosed(*db), closed) << next << carried;
    }
}

TEST_P(VoucherLineEditTest, PrintRowsBindTheVoucherKeyAndTheDefaultTemplatePrintsThem)
{
    // A second voucher with one line, which would make three rows if the print query were not
    // limited to the voucher asked for.
    const auto other = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
    db->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, other.returnValue},
                                     {u"Acc_Code"_s, kBank},
                                     {u"Type"_s, 0},
                                     {u"price"_s, units(3)},
                                     {u"NOTE"_s, u"ديگر"_s}});
    // Takes A_Num, the key the lines are stored under, not the M_Num that is printed.
    const engine::ResultSet rows = voucherPrintRows(*db, aNum);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, u"Acc_Code"_s).toString(), kCash) << "debit lines first";
    EXPECT_EQ(rows.value(1, u"Acc_Code"_s).toString(), kSales);
    EXPECT_EQ(rows.value(0, u"M_Num"_s).toLongLong(), mNum);

    QByteArray data;
    // The template is found by its file name in the built-in list; the check below stops the test
    // if none has that name.
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == QLatin1String("Repsanad"))
            data = t.data;
    ASSERT_FALSE(data.isEmpty());
    report::Report rep;
    rep.loadFromXml(data);
    EXPECT_EQ(rep.design().name, u"Repsanad"_s);
    // The rows are bound under the table name the template uses, together with the list of fields
    // to print as money. Binding and text changes come before prepare, which lays out the pages.
    rep.bindTable(u"heads"_s, rows, voucherPrintMoneyFields());
    // Fails if the template has no object called Name, so renaming it there is caught here.
    ASSERT_TRUE(rep.setObjectText(u"Name"_s, u"  قطعي شده"_s));
    rep.prepare();
    // Has to be an ASSERT, because the next line takes the first page without looking.
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    const report::PreparedPage& page = rep.prepared().pages[0];
    EXPECT_TRUE(page.containsText(kCash));
    EXPECT_TRUE(page.containsText(kSales));
    EXPECT_TRUE(page.containsText(u"قطعي شده"_s));
    // The raw 10000000 of the starting lines comes out as whole units with a thousands separator.
    // A field missing from the money list would not print this way.
    EXPECT_TRUE(page.containsText(u"1,000"_s)) << page.texts().join(u" / "_s).toStdString();
    EXPECT_TRUE(page.containsText(u"شماره سند : "_s + QString::number(mNum)));
}

} // namespace

OUTLET_ON_ALL_ENGINES(VoucherLineEditTest);
