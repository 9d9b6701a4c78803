/*
 * These tests check how queries, scripts and stored procedures turn text, parameters and macros
 * into statements, and how the rows that come back are read, walked, searched and refreshed. The
 * fixture fills a three-row goods table, and most expected values follow from those rows. A query
 * is given its text, then its values, and is then opened or executed. An open query holds the rows
 * it fetched: writes made elsewhere reach it through refresh for the whole list or refreshRowByKey
 * for one record. Queries whose row positions matter sort their rows, so that those positions are
 * fixed.
 */
#include "core/data/TMSQuery.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSScript.h"
#include "core/data/TMSStoredProc.h"

#include "server/engine/ProcedureRegistry.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

using engine::EngineError;

namespace
{

// A small goods table in the master database of a temporary installation, on each engine.
class TMSQueryTest : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        conn.setEngine(&inst.engine());
        conn.setDatabase(engine::kMasterDb);
        conn.connect();
        TMSQuery ddl(conn);
        // The column types are rewritten for the dialect of the connected engine, which is why the
        // connection has to be open first.
        ddl.setSqlText(conn.engineConnection().dialect().expandTypes(
            R"(CREATE TABLE QryGoods (Code VARCHAR(20) NOT NULL, Name TEXT, Price MONEY, Qty REAL, Active FLAG))"));
        ddl.execSql();
        // Prices are raw counts of ten-thousandths, so 125000 stands for 12.5.
        // RefreshFetchesAgainAndKeepsTheRowNumber shows the scale: adding one unit turns 125000
        // into 135000.
        for (const auto& [code, name, price, qty, active] :
             {std::tuple{"A1", "Sugar", 125000LL, 1.5, 1}, std::tuple{"B2", "O'Brien tea", 99999LL, 0.25, 0},
              std::tuple{"C3", "Salt", 5000LL, 12.0, 1}})
            insert(code, name, Currency::fromRaw(price), qty, active);
    }

    // The name is a QVariant so that a test can pass a null, which a QString parameter would not
    // express as clearly.
    void insert(const QString& code, const QVariant& name, Currency price, double qty, int active)
    {
        TMSQuery q(conn);
        q.setSqlText(R"(INSERT INTO QryGoods (Code, Name, Price, Qty, Active)
                        VALUES (:Code, :Name, :Price, :Qty, :Active))");
        q.setParam("Code", code);
        q.setParam("Name", name);
        q.setParam("Price", QVariant::fromValue(price));
        q.setParam("Qty", qty);
        q.setParam("Active", active);
        q.execSql();
        // Leaves only this helper on failure; the calling test carries on.
        ASSERT_EQ(q.rowsAffected(), 1);
    }

    // Starts from the first row wherever the cursor stood and leaves it at the end, so a test that
    // reads the current row afterwards has to move the cursor itself.
    QStringList codesOf(TMSQuery& q)
    {
        QStringList codes;
        for (q.first(); !q.eof(); q.next())
            codes << q.fieldByName("Code").asString();
        return codes;
    }

    // Declared before conn and so destroyed after it, since conn points to this installation's
    // engine.
    testsupport::TempInstallation inst{GetParam()};
    TMSConnection conn;
};

TEST_P(TMSQueryTest, BindsParametersAndReadsFieldsBackByType)
{
    // The price does not fit in 32 bits and 0.1 has no exact binary form, so a narrowed or rounded
    // value would show when read back.
    insert("D4", QVariant(), Currency::fromRaw(-123456789012LL), 0.1, 0);
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code, Name, Price, Qty, Active FROM QryGoods WHERE Code = :code)sql");
    q.setParam("CODE", "D4"); // names compare case-insensitively
    q.open();
    ASSERT_TRUE(q.active());
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_TRUE(q.fieldByName("Name").isNull());
    // A null reads as an empty string, so isNull is what tells the two apart.
    EXPECT_EQ(q.fieldByName("name").asString(), "");
    EXPECT_EQ(q.fieldByName("Price").asCurrency(), Currency::fromRaw(-123456789012LL));
    // Read as an integer, a price gives its raw count and not its whole units.
    EXPECT_EQ(q.fieldByName("Price").asInt64(), -123456789012LL);
    EXPECT_DOUBLE_EQ(q.fieldByName("Qty").asFloat(), 0.1);
    EXPECT_FALSE(q.fieldByName("Active").asBoolean());
    // PostgreSQL folds unquoted names to lower case; lookups are case-insensitive on both.
    EXPECT_EQ(q.fields().join(',').toLower(), "code,name,price,qty,active");
    EXPECT_EQ(q.param("code").toString(), "D4");
}

TEST_P(TMSQueryTest, ValueWithQuotesIsBoundAsItStands)
{
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code FROM QryGoods WHERE Name = :Name)sql");
    // The quote is part of the value and is not doubled by the caller; the value travels as a
    // parameter, outside the statement's text.
    q.setParam("Name", "O'Brien tea");
    q.open();
    EXPECT_EQ(codesOf(q), QStringList{"B2"});
}

// A quoted macro is one string literal whatever the value holds: a quote cannot end it early.
TEST_P(TMSQueryTest, QuotedMacroCannotChangeTheStatement)
{
    // The middle values would close the literal and add a condition or a DELETE if they went in as
    // plain text. As literals they equal no code and no name, so they find nothing.
    const struct {
        const char* value;
        QStringList codes;
    } cases[] = {
        {"A1", {"A1"}},          {"x' OR '1'='1", {}},
        {"x' OR Code <> '", {}}, {"A1'; DELETE FROM QryGoods; --", {}},
        {"O'Brien tea", {"B2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TMSQuery q(conn);
        // One macro used twice and set once, under a name in different case. A1 is found through
        // Code and O'Brien tea through Name.
        q.setSqlText(R"sql(SELECT Code FROM QryGoods WHERE Code = &Key OR Name = &Key ORDER BY Code)sql");
        q.setMacroQuoted("key", c.value);
        q.open();
        EXPECT_EQ(codesOf(q), c.codes);
    }
    // The rows are counted once more to show that the DELETE inside one of the values never ran.
    TMSQuery all(conn);
    all.setSqlText(R"sql(SELECT Code FROM QryGoods)sql");
    all.open();
    EXPECT_EQ(all.recordCount(), 3);
}

// The counterpart of the quoted macro: the value becomes part of the SQL itself, which is what a
// clause such as ORDER BY needs.
TEST_P(TMSQueryTest, MacroTextGoesInAsItStands)
{
    TMSQuery q(conn);
    q.sql().add(R"sql(SELECT Code FROM QryGoods)sql");
    q.sql().add("&Order");
    q.setMacro("Order", "ORDER BY Price DESC");
    q.open();
    EXPECT_EQ(codesOf(q), (QStringList{"A1", "B2", "C3"}));
    // Shows the text after the macros are filled in, with the added lines joined by a line feed.
    EXPECT_EQ(q.expandedSql(), "SELECT Code FROM QryGoods\nORDER BY Price DESC");
}

TEST_P(TMSQueryTest, NavigatesForwardAndBackward)
{
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code FROM QryGoods ORDER BY Code)sql");
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    // Row numbers count from 1; 0 is kept for an empty result.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(codesOf(q), (QStringList{"A1", "B2", "C3"}));
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.fieldByName("Code").asString(), "C3"); // past the end the cursor stays on the last row

    QStringList backwards;
    // Reaching the first row with prior does not yet set bof; the next prior does, without moving.
    // If it were set on arrival, the loop would end before reading A1.
    for (q.last(); !q.bof(); q.prior())
        backwards << q.fieldByName("Code").asString();
    EXPECT_EQ(backwards, (QStringList{"C3", "B2", "A1"}));
    EXPECT_EQ(q.recNo(), 1);

    // Moving to a row directly clears both end flags, here bof left over from the loop above.
    q.setRecNo(2);
    EXPECT_EQ(q.fieldByName("Code").asString(), "B2");
    EXPECT_FALSE(q.bof());
    EXPECT_FALSE(q.eof());
}

TEST_P(TMSQueryTest, EmptyResultIsBothBofAndEofWithNullFields)
{
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code, Price FROM QryGoods WHERE Code = :Code)sql");
    q.setParam("Code", "none");
    q.open();
    EXPECT_TRUE(q.active());
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.fieldByName("Price").isNull());
    // A null price reads as zero, not as an error.
    EXPECT_EQ(q.fieldByName("Price").asCurrency(), Currency());
    q.next();
    EXPECT_TRUE(q.eof());
    // Columns are known even without rows: a known field of an empty result is null, an unknown
    // name throws.
    EXPECT_THROW(q.fieldByName("NoSuchField"), std::out_of_range);
}

TEST_P(TMSQueryTest, LocateMovesToTheMatchOrStaysWhereItWas)
{
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code, Name, Price, Qty FROM QryGoods ORDER BY Code)sql");
    q.open();
    q.last();
    // Several field names are separated by semicolons and matched against a list of values, all in
    // the same row: A1 and 5000 both occur in the table, but in different rows, so that pair is
    // not found. The null finds nothing because no name is null here.
    const struct {
        const char* fields;
        QVariant value;
        // Two flags by position. The first ignores case, so "sugar" finds Sugar; the second
        // accepts the beginning of a value, so "O'B" finds O'Brien tea.
        LocateOptions options;
        const char* expected; // nullptr: not found, cursor stays on C3
    } cases[] = {
        {"Name", "Sugar", {}, "A1"},
        {"Name", "sugar", {}, nullptr},
        {"Name", "sugar", {true, false}, "A1"},
        {"Name", "O'B", {false, true}, "B2"},
        {"Price", QVariant::fromValue<qlonglong>(99999), {}, "B2"},
        {"Qty", 12.0, {}, "C3"},
        {"Code;Price", QVariantList{"A1", 5000}, {}, nullptr},
        {"Code;Price", QVariantList{"C3", 5000}, {}, "C3"},
        {"Name", QVariant(), {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.fields + u" = "_s + c.value.toString()).toStdString());
        // Every search starts with the cursor on C3. A match on A1 lies behind it, so locate has
        // to look through all the rows and not just those ahead.
        q.last();
        EXPECT_EQ(q.locate(c.fields, c.value, c.options), c.expected != nullptr);
        EXPECT_EQ(q.fieldByName("Code").asString(), c.expected ? c.expected : "C3");
    }
    EXPECT_THROW(q.locate("Nope", 1), std::out_of_range);
}

TEST_P(TMSQueryTest, ChangingTheTextClosesTheQuery)
{
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code FROM QryGoods)sql");
    q.open();
    ASSERT_TRUE(q.active());
    // Editing the line list directly closes the query just as setting a whole new text would; the
    // rows fetched for the old text are dropped.
    q.sql().clear();
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.recordCount(), 0);
    q.sql().add(R"sql(SELECT Code FROM QryGoods WHERE Code = 'C3')sql");
    q.open();
    EXPECT_EQ(codesOf(q), QStringList{"C3"});
}

TEST_P(TMSQueryTest, RefreshFetchesAgainAndKeepsTheRowNumber)
{
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code, Price FROM QryGoods ORDER BY Code)sql");
    q.open();
    q.setRecNo(2);
    // Runs on a second query, so q keeps its old rows until it is refreshed.
    TMSQuery update(conn);
    update.setSqlText(R"sql(UPDATE QryGoods SET Price = Price + :Step)sql");
    update.setParam("Step", QVariant::fromValue(Currency::fromUnits(1)));
    update.execSql();
    EXPECT_EQ(update.rowsAffected(), 3);
    insert("A0", "First", Currency(), 0, 1);

    // Refresh keeps the row number and not the record. The cursor stood on row 2, B2; the new A0
    // sorts first, so row 2 is now A1, with its price raised from 125000 to 135000.
    q.refresh();
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(q.fieldByName("Code").asString(), "A1");
    EXPECT_EQ(q.fieldByName("Price").asCurrency(), Currency::fromRaw(135000));
}

TEST_P(TMSQueryTest, MissingParameterIsRefusedAndNothingRuns)
{
    TMSQuery q(conn);
    // Name gets no value. Code alone would match A1, so a statement that ran with the gap treated
    // as null would delete a row, and the count below would be 2.
    q.setSqlText(R"sql(DELETE FROM QryGoods WHERE Code = :Code OR Name = :Name)sql");
    q.setParam("Code", "A1");
    EXPECT_THROW(q.execSql(), EngineError);
    TMSQuery all(conn);
    all.setSqlText(R"sql(SELECT Code FROM QryGoods)sql");
    all.open();
    EXPECT_EQ(all.recordCount(), 3);
}

TEST_P(TMSQueryTest, RefreshesOneRowByKeyKeepingTheCursorOnItsRecord)
{
    TMSQuery list(conn);
    list.setSqlText(R"sql(SELECT Code, Name, Price FROM QryGoods ORDER BY Code)sql");
    list.open();
    ASSERT_TRUE(list.locate("Code", "C3"));
    // The signals carry row indexes counted from 0, while recNo counts from 1.
    QList<int> changed, inserted, removed;
    QObject::connect(&list, &TMSDataSet::rowChanged, [&](int r) { changed << r; });
    QObject::connect(&list, &TMSDataSet::rowInserted, [&](int r) { inserted << r; });
    QObject::connect(&list, &TMSDataSet::rowRemoved, [&](int r) { removed << r; });
    // Reads the record as it is now, past the list's own rows. A deleted record gives an empty
    // result, which tells refreshRowByKey to remove it.
    const auto freshOf = [&](const QString& code) {
        return conn.engineConnection().query(
            R"sql(SELECT Code, Name, Price FROM QryGoods WHERE Code = :C)sql", {{"C", code}});
    };

    // Written on the engine connection directly, so the list knows nothing of the change until the
    // next line hands it the fresh row.
    conn.engineConnection().exec(R"sql(UPDATE QryGoods SET Name = 'Fine sugar' WHERE Code = 'A1')sql");
    ASSERT_TRUE(list.refreshRowByKey("Code", "A1", freshOf("A1")));
    EXPECT_EQ(changed, QList<int>{0});
    EXPECT_EQ(list.fieldByName("Code").asString(), "C3"); // the cursor did not move
    ASSERT_TRUE(list.locate("Code", "A1"));
    EXPECT_EQ(list.fieldByName("Name").asString(), "Fine sugar");

    insert("D4", "Rice", Currency::fromRaw(10), 1, 1);
    // The key is not listed yet but has a record, so a row is added: index 3, after the three
    // already there.
    ASSERT_TRUE(list.refreshRowByKey("Code", "D4", freshOf("D4")));
    EXPECT_EQ(inserted, QList<int>{3});
    EXPECT_EQ(codesOf(list), (QStringList{"A1", "B2", "C3", "D4"}));

    // The current record is deleted elsewhere: its row goes and the cursor takes the next one.
    ASSERT_TRUE(list.locate("Code", "B2"));
    conn.engineConnection().exec(R"sql(DELETE FROM QryGoods WHERE Code = 'B2')sql");
    ASSERT_TRUE(list.refreshRowByKey("Code", "B2", freshOf("B2")));
    EXPECT_EQ(removed, QList<int>{1});
    EXPECT_EQ(list.fieldByName("Code").asString(), "C3");
    EXPECT_EQ(list.recordCount(), 3);
    // A key that is not listed and has no record changes nothing.
    EXPECT_TRUE(list.refreshRowByKey("Code", "Z9", freshOf("Z9")));
    EXPECT_EQ(list.recordCount(), 3);
    // An unknown key field is refused with false, unlike the case above, where there was simply
    // nothing to change.
    EXPECT_FALSE(list.refreshRowByKey("NoSuchField", "A1", freshOf("A1")));
}

TEST_P(TMSQueryTest, RefreshByKeyHandlesARecordListedOnSeveralRows)
{
    // One row per item and "warehouse": the record's rows grow and shrink as a unit.
    TMSQuery list(conn);
    // Three goods times two numbers make six rows. The condition 1 = 1 gives the macro a WHERE
    // clause to extend with an AND.
    list.setSqlText(R"sql(
        SELECT G.Code, G.Name, W.N AS Wh FROM QryGoods G CROSS JOIN
        (SELECT 1 AS N UNION ALL SELECT 2) W WHERE 1 = 1 &Narrow ORDER BY G.Code, W.N)sql");
    // An empty macro leaves the list whole; fetchNarrowed fills in the same place when it reads
    // part of it.
    list.setMacro("Narrow", QString());
    list.open();
    ASSERT_EQ(list.recordCount(), 6);
    ASSERT_TRUE(list.locate("Code;Wh", QVariantList{"C3", 1}));
    // Joins code and number, so A1 with 2 reads A12. It takes the rows directly and leaves the
    // cursor where it is, which the checks after each refresh depend on.
    const auto whs = [&] {
        QStringList out;
        for (const auto& row : list.rows().rows)
            out << row[0].toString() + row[2].toString();
        return out;
    };
    // Reads the same SELECT limited to one code and to numbers up to a bound. The result is passed
    // to refreshRowByKey, which merges it into the list.
    const auto narrowed = [&](const QString& code, int upTo) {
        return list.fetchNarrowed("Narrow", " AND G.Code = :Key AND W.N <= :UpTo",
                                  {{"Key", code}, {"UpTo", upTo}});
    };

    // Only the row with number 1 comes back, so A12 goes. The cursor stays on C3 with 1 although
    // that row moves from index 4 to 3.
    ASSERT_TRUE(list.refreshRowByKey("Code", "A1", narrowed("A1", 1)));
    EXPECT_EQ(whs(), (QStringList{"A11", "B21", "B22", "C31", "C32"}));
    EXPECT_EQ(list.fieldByName("Code").asString(), "C3");
    EXPECT_EQ(list.fieldByName("Wh").asInteger(), 1);

    // The other warehouse comes back: it follows the record's kept row, not the end of the list.
    ASSERT_TRUE(list.refreshRowByKey("Code", "A1", narrowed("A1", 2)));
    EXPECT_EQ(whs(), (QStringList{"A11", "A12", "B21", "B22", "C31", "C32"}));
    EXPECT_EQ(list.fieldByName("Code").asString(), "C3");
    EXPECT_EQ(list.fieldByName("Wh").asInteger(), 1);
    // The query's own statement is untouched by the narrowed reads.
    list.refresh();
    EXPECT_EQ(list.recordCount(), 6);
}

TEST_P(TMSQueryTest, ScriptRunsItsStatementsInOrder)
{
    TMSScript script(conn);
    // Statements end at a semicolon or at a line holding GO; the UPDATE has no semicolon and ends
    // at GO. The UPDATE has to run before the INSERT, or Rice would be marked old as well.
    script.setSqlText(R"(DELETE FROM QryGoods WHERE Code = &Code;
UPDATE QryGoods SET Name = Name || ' (old)'
GO
INSERT INTO QryGoods (Code, Name, Price, Qty, Active) VALUES ('E5', 'Rice', 1, 1, 1))");
    script.setMacroQuoted("Code", "A1");
    script.execute();
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code, Name FROM QryGoods ORDER BY Code)sql");
    q.open();
    EXPECT_EQ(codesOf(q), (QStringList{"B2", "C3", "E5"}));
    q.first();
    EXPECT_EQ(q.fieldByName("Name").asString(), "O'Brien tea (old)");
}

// A procedure that halves an amount, lists the goods dearer than it, and refuses a negative amount
// after writing, to show that its writes are undone.
void registerTestProcedure()
{
    // Two tests call this, once per engine, and the registration is to happen a single time in the
    // process.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::procedures().add("usp_TestGoodsAbove", [](engine::ProcedureContext& ctx) {
            const qint64 amount = ctx.param("Amount").toLongLong();
            // Written before the amount is checked, so that a refusal has something to undo.
            ctx.db.exec(R"sql(UPDATE QryGoods SET Active = 0)sql");
            // A refusal ends the run with 3 as the return value: with -1 the caller gets 3 instead
            // of 7, and no result set.
            if (amount < 0)
                ctx.fail(3);
            ctx.setOutput("Half", amount / 2);
            ctx.setOutput("Echo", ctx.param("Note"));
            // The first set added becomes the rows the caller walks; the later one is reached
            // through resultSets().
            ctx.addResultSet(
                ctx.db.query(R"sql(SELECT Code, Price FROM QryGoods WHERE Price > :Amount ORDER BY Code)sql",
                             {{"Amount", amount}}));
            ctx.addResultSet(ctx.db.query(R"sql(SELECT COUNT(*) AS N FROM QryGoods)sql"));
            return 7;
        });
    });
}

TEST_P(TMSQueryTest, StoredProcGivesReturnValueOutputsAndItsFirstResultSet)
{
    registerTestProcedure();
    TMSStoredProc sp(conn);
    // The schema prefix and the number after the semicolon are ignored in the lookup: this finds
    // the procedure registered as usp_TestGoodsAbove.
    sp.setStoredProcName("dbo.usp_TestGoodsAbove;1");
    // The leading @ is optional and case does not matter, for inputs as for outputs: Amount and
    // @half below are found too.
    sp.setParam("@Amount", 10000);
    sp.setParam("Note", "it's");
    // The return value is null until the procedure has run, so it cannot be mistaken for a
    // returned 0.
    EXPECT_TRUE(sp.paramByName("RETURN_VALUE").isNull());
    sp.execProc();
    EXPECT_EQ(sp.returnValue(), 7);
    EXPECT_EQ(sp.paramByName("RETURN_VALUE").asInteger(), 7);
    EXPECT_EQ(sp.paramByName("@half").asInt64(), 5000);
    EXPECT_EQ(sp.paramByName("Echo").asString(), "it's");
    EXPECT_EQ(sp.paramByName("Amount").asInteger(), 10000); // an input reads as it was given
    ASSERT_TRUE(sp.active());
    QStringList codes;
    for (sp.first(); !sp.eof(); sp.next())
        codes << sp.fieldByName("Code").asString();
    // Above 10000 lie A1 with 125000 and B2 with 99999; C3 with 5000 is left out.
    EXPECT_EQ(codes, (QStringList{"A1", "B2"}));
    EXPECT_TRUE(sp.locate("Code", "B2"));
    EXPECT_EQ(sp.fieldByName("Price").asCurrency(), Currency::fromRaw(99999));
    ASSERT_EQ(sp.resultSets().size(), 2);
    EXPECT_EQ(sp.resultSets()[1].value(0, "N").toInt(), 3);
}

TEST_P(TMSQueryTest, RefusingStoredProcUndoesItsWrites)
{
    registerTestProcedure();
    TMSStoredProc sp(conn);
    sp.setStoredProcName("usp_TestGoodsAbove");
    sp.setParam("Amount", -1);
    // A refusal is not an exception: the call returns normally and the caller has to read the
    // return value.
    sp.execProc();
    EXPECT_EQ(sp.paramByName("RETURN_VALUE").asInteger(), 3);
    EXPECT_FALSE(sp.active());
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT Code FROM QryGoods WHERE Active = 1 ORDER BY Code)sql");
    q.open();
    // A1 and C3 were active from the start. The procedure had set the whole table to 0, so finding
    // them here shows that the write was rolled back.
    EXPECT_EQ(codesOf(q), (QStringList{"A1", "C3"}));

    sp.setStoredProcName("usp_NoSuchProcedure");
    EXPECT_TRUE(sp.paramByName("RETURN_VALUE").isNull()); // another procedure forgets the last results
    // The name is checked when the procedure runs, not when it is set.
    EXPECT_THROW(sp.execProc(), EngineError);
}

OUTLET_ON_ALL_ENGINES(TMSQueryTest);

} // namespace
