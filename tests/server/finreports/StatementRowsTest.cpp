// The running balance every statement-like report reads beside its lines.
#include "support/TestInstallation.h"

#include "server/finreports/StatementRows.h"
#include "server/engine/RowReader.h"

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

// Feeds small sets of lines through statementRows and checks the row key, the running balance, its
// side marker and the order of reading. Lines are written to a probe table with amounts as raw
// integers of four decimals, so the comparisons are exact. Further tests drive the pieces on their
// own: the order keys built line by line against those built from whole values, the numbering of
// distinct texts and the words for a balance. The tests that read lines run against a fresh
// database on an engine, while the text tests need none. Amount texts must be valid, since the
// parsed result is used without a check.
Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

class StatementRowsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        db->exec(uR"sql(
            CREATE TABLE StatementProbe (Id INT NOT NULL PRIMARY KEY, Acc VARCHAR(20), ShDate VARCHAR(10),
                                         S_Bedeh BIGINT, S_Bestan BIGINT))sql"_s);
    }
    // A null pointer writes a typed NULL, which is not the same as the text "0"; the two let a
    // test tell a missing side from a zero one.
    void addLine(int id, const QString& acc, const QString& day, const char* debit, const char* credit)
    {
        db->exec(uR"sql(
            INSERT INTO StatementProbe (Id, Acc, ShDate, S_Bedeh, S_Bestan) VALUES (:Id, :Acc, :Day, :D, :C))sql"_s,
                 {{u"Id"_s, id},
                  {u"Acc"_s, acc},
                  {u"Day"_s, day},
                  {u"D"_s, debit ? QVariant(money(debit).raw()) : QVariant(QMetaType::fromType<qint64>())},
                  {u"C"_s, credit ? QVariant(money(credit).raw()) : QVariant(QMetaType::fromType<qint64>())}});
    }
    // The query carries no ORDER BY on purpose: the reading order must come from shape.order, by
    // date and then by id.
    engine::ResultSet rowsOf(const QString& acc, OpeningTotals opening)
    {
        StatementShape shape;
        shape.order = u"ShDate, Id"_s;
        return statementRows(*db,
                             uR"sql(SELECT Id, ShDate, S_Bedeh, S_Bestan FROM StatementProbe WHERE Acc = :Acc)sql"_s,
                             {{u"Acc"_s, acc}}, shape, opening);
    }
    static Currency at(const engine::ResultSet& r, int row, const QString& column)
    {
        return Currency::fromRaw(r.value(row, column).toLongLong());
    }

    // The connection is declared last so that it is destroyed first, before the installation under
    // it.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(StatementRowsTest, TheBalanceWalksTheLinesInReadingOrderFromTheOpening)
{
    // Entered out of reading order: the key and the balance follow the dates, then the id.
    addLine(3, u"A"_s, u"1403/01/05"_s, "0", "0");
    addLine(1, u"A"_s, u"1403/01/02"_s, "0", "1000");
    addLine(2, u"A"_s, u"1403/01/02"_s, "250", nullptr); // a missing credit counts as none
    addLine(4, u"A"_s, u"1403/01/06"_s, "0.0001", "0");
    addLine(5, u"A"_s, u"1403/01/07"_s, "0", "0.0002");
    // Dated before every line of account A, so if it slipped into A's statement, it would shift
    // the key and the balance of each row.
    addLine(9, u"B"_s, u"1403/01/01"_s, "7", "0");

    const auto r = rowsOf(u"A"_s, {money("1000"), money("250")}); // opening +750
    // Starting from +750: -1000 gives -250, +250 gives 0, the zero line keeps 0, +0.0001 gives
    // 0.0001 and -0.0002 gives -0.0001. Mandeh shows the size and SignedBalance the sign. Ids 1
    // and 2 share a date, so the id decides between them.
    struct Expected {
        int id;
        const char* balance;
        const char* marker;
        const char* signedBalance;
    } expected[] = {
        {1, "250", "بس", "-250"}, {2, "0", "-", "0"},          {3, "0", "-", "0"},
        {4, "0.0001", "بد", "0.0001"}, {5, "0.0001", "بس", "-0.0001"},
    };
    ASSERT_EQ(r.rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.value(i, u"RID"_s).toInt(), i + 1);
        EXPECT_EQ(r.value(i, u"Id"_s).toInt(), expected[i].id);
        EXPECT_EQ(at(r, i, u"Mandeh"_s), money(expected[i].balance));
        EXPECT_EQ(r.value(i, u"Tash"_s).toString(), QString::fromUtf8(expected[i].marker));
        EXPECT_EQ(at(r, i, u"SignedBalance"_s), money(expected[i].signedBalance));
    }
    // Compared in upper case, so the check is on the column's place and not on how its name is
    // written.
    EXPECT_EQ(r.columns.first().toUpper(), u"RID"_s) << "the key comes first";

    // A second run, for another account, numbers its rows from 1 again and holds only its own lines.
    const auto b = rowsOf(u"B"_s, {});
    ASSERT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.value(0, u"RID"_s).toInt(), 1);
    EXPECT_EQ(at(b, 0, u"Mandeh"_s), money("7"));
}

// In doubles 0.1 - 0.3 is not exactly -0.2, so adding 0.2 would leave a tiny rest and the last row
// would show a side marker where "-" belongs.
TEST_P(StatementRowsTest, OpeningTotalsThatFloatingPointCannotHoldGiveAnExactBalance)
{
    addLine(1, u"A"_s, u"1403/01/02"_s, "0", "0");
    addLine(2, u"A"_s, u"1403/01/03"_s, "0.2", "0");
    const OpeningTotals opening{money("0.1"), money("0.3")};
    EXPECT_EQ(opening.balance(), money("-0.2"));
    const auto r = rowsOf(u"A"_s, opening);
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(at(r, 0, u"Mandeh"_s), money("0.2"));
    EXPECT_EQ(r.value(0, u"Tash"_s).toString(), u"بس"_s);
    EXPECT_EQ(at(r, 1, u"Mandeh"_s), Currency());
    EXPECT_EQ(r.value(1, u"Tash"_s).toString(), u"-"_s);
}

TEST_P(StatementRowsTest, NoLinesGiveAnEmptySetAndLargeAmountsStayExact)
{
    // An opening of 5 alone makes no row; only lines do.
    EXPECT_TRUE(rowsOf(u"A"_s, {money("5"), {}}).isEmpty());

    // Beyond what a double holds to the ten-thousandth.
    addLine(1, u"A"_s, u"1403/01/02"_s, "90000000000000.0001", "0");
    addLine(2, u"A"_s, u"1403/01/03"_s, "90000000000000.0002", "0");
    // As raw integers the sum is 900000000000000001 + 900000000000000002 = 1800000000000000003,
    // which still fits a 64-bit integer, whereas doubles of that size cannot hold the last digit.
    const auto r = rowsOf(u"A"_s, {});
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(at(r, 1, u"Mandeh"_s), money("180000000000000.0003"));
}

TEST_P(StatementRowsTest, NumbersOrderAsNumbersAndTheAnswerTakesTheAskedColumns)
{
    // Ids 10 and 9 on one day: as text "10" would come first.
    addLine(10, u"A"_s, u"1403/01/02"_s, "1", "0");
    addLine(9, u"A"_s, u"1403/01/02"_s, "2", "0");
    addLine(11, u"A"_s, u"1403/01/01"_s, "4", "0");
    StatementShape shape;
    shape.order = u"ShDate, Id"_s;
    // The balance must still be worked out from S_Bedeh and S_Bestan although neither is asked
    // for. The answer has exactly these columns in this order, so the cells below are read by
    // position.
    shape.output = {u"Tash"_s, u"Id"_s, u"Mandeh"_s, u"RID"_s};
    const auto r = statementRows(*db, uR"sql(SELECT Id, ShDate, S_Bedeh, S_Bestan FROM StatementProbe)sql"_s,
                                 {}, shape, {});
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.columns, shape.output);
    const int ids[] = {11, 9, 10};
    // Id 11 has the earlier date and comes first with 4, then 9 adds 2 and 10 adds 1. Taking 10
    // before 9 would give 5 in the middle.
    const char* balances[] = {"4", "6", "7"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rows[i][1].toInt(), ids[i]);
        EXPECT_EQ(Currency::fromRaw(r.rows[i][2].toLongLong()), money(balances[i]));
        EXPECT_EQ(r.rows[i][3].toInt(), i + 1);
        EXPECT_EQ(r.rows[i][0].toString(), u"بد"_s);
    }
}

TEST_P(StatementRowsTest, MissingDatesComeFirstEqualOnesKeepTheNextKeyAndAColumnNamedTwiceStaysWhole)
{
    addLine(5, u"A"_s, u"1403/02/01"_s, "1", "0");
    addLine(7, u"A"_s, QString(), "2", "0"); // no date: before every dated line
    addLine(3, u"A"_s, u"1403/02/01"_s, "4", "0");
    addLine(6, u"A"_s, u"1403/01/15"_s, "8", "0");
    StatementShape shape;
    shape.order = u"ShDate, Id"_s;
    // Id is asked for twice, and both places must hold the value, not just the first.
    shape.output = {u"Id"_s, u"ShDate"_s, u"Id"_s, u"Mandeh"_s};
    const auto r = statementRows(*db, uR"sql(SELECT Id, ShDate, S_Bedeh, S_Bestan FROM StatementProbe)sql"_s,
                                 {}, shape, {});
    ASSERT_EQ(r.rowCount(), 4);
    // The balance follows the same order: 2, then 2 + 8 = 10, 10 + 4 = 14 and 14 + 1 = 15. Ids 3
    // and 5 have equal dates, so the second key puts 3 first although 5 was entered earlier.
    const int ids[] = {7, 6, 3, 5};
    const char* balances[] = {"2", "10", "14", "15"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rows[i][0].toInt(), ids[i]);
        EXPECT_EQ(r.rows[i][2].toInt(), ids[i]);
        EXPECT_EQ(Currency::fromRaw(r.rows[i][3].toLongLong()), money(balances[i]));
    }
    EXPECT_TRUE(r.rows[0][1].isNull());
    EXPECT_EQ(r.rows[1][1].toString(), u"1403/01/15"_s);
}

TEST_P(StatementRowsTest, AColumnReadLineByLineOrdersAsTheQuerysValuesDo)
{
    // Texts with repeats, nulls and letters beyond ASCII; then (SQLite's columns hold any kind) the same
    // column with a number among the texts, after which every value goes the ordinary way.
    const char* days[] = {"1403/02/01", nullptr, "1403/01/15", "1403/02/01", "آخر", "1402/12/29", nullptr};
    for (int i = 0; i < 7; ++i)
        addLine(i + 1, u"A"_s, days[i] ? QString::fromUtf8(days[i]) : QString(), "1", "0");
    // In the second case Id 4, at position 3, becomes the number 7 and no longer equals position
    // 0, hence false for firstEqualsFourth.
    const struct {
        const char* what;
        QString sql;
        bool firstEqualsFourth;
        bool sqliteOnly;
    } cases[] = {
        {"texts and nulls", u"SELECT ShDate FROM StatementProbe ORDER BY Id"_s, true, false},
        {"a number after the texts",
         u"SELECT CASE WHEN Id = 4 THEN 7 ELSE ShDate END AS ShDate FROM StatementProbe ORDER BY Id"_s, false,
         true},
    };
    // Positions sorted by their keys, equal keys by position: the order a statement reads.
    const auto orderOf = [](const QVector<qint64>& keys) {
        QVector<int> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
        return order;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sqliteOnly && GetParam() != engine::EngineKind::Sqlite)
            continue;
        // The same query is read twice, once as whole values and once line by line. It sorts by
        // Id, so a position means the same line in both.
        QVector<QVariant> values;
        for (const engine::Row& row : db->query(c.sql).rows)
            values << row[0];
        ReadOrderColumn column;
        const auto reader = engine::readRows(*db, c.sql);
        while (reader->next())
            column.add(*reader, 0);
        const QVector<qint64> keys = column.keys();
        ASSERT_EQ(keys.size(), values.size());
        // The two ways may give different key numbers; what has to agree is the order they lead
        // to.
        EXPECT_EQ(orderOf(keys), orderOf(orderKeys(values)));
        // Equal values share a key, so a later key decides between them; nulls come first.
        EXPECT_EQ(keys[0] == keys[3], c.firstEqualsFourth);
        EXPECT_EQ(keys[1], keys[6]);
        // A null must stay below even the earliest text, 1402/12/29.
        EXPECT_LT(keys[1], keys[5]);
    }
}

TEST(StatementTexts, EachDistinctTextKeepsTheNumberItWasFirstGiven)
{
    // Texts that share their first eight bytes, differ only in length or past a word, the empty text,
    // Persian letters, and enough of them to grow the table several times.
    std::vector<QByteArray> texts{"",
                                  "1001",
                                  "10010001",
                                  "100100010",
                                  "1001000100001",
                                  "1001000100002",
                                  "10010001000010",
                                  QString(u"صندوق"_s).toUtf8(),
                                  QByteArray(1, '\0')};
    for (int i = 0; i < 3000; ++i)
        texts.push_back(QByteArray::number(i * 7919) + "/" + QByteArray::number(i % 13));
    TextIndex index;
    // The first pass hands out 0, 1, 2 and so on in order of arrival. The second must find the
    // same numbers and add nothing, so the size stays at 3009 after both.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < texts.size(); ++i) {
            // A copy, so a match is by the bytes and not by where they sit.
            const QByteArray copy(texts[i].constData(), texts[i].size());
            ASSERT_EQ(index.indexOf(copy), int(i)) << texts[i].toStdString() << " pass " << pass;
        }
        ASSERT_EQ(index.size(), int(texts.size()));
    }
    // Read back after the table has grown, so the stored texts must have survived each growth byte
    // for byte.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(index.text(int(i)), QByteArrayView(texts[i]));
}

TEST(StatementTexts, MarkersFollowTheSignOnly)
{
    // 0.0001 is the smallest step of an amount, so a rounding on the way to the text would turn
    // these rows into the zero case. Zero has its own word in each of the three functions, while
    // the closing and opening words agree for the other signs.
    const struct {
        const char* balance;
        const char* line;
        const char* closing;
        const char* opening;
    } cases[] = {
        {"0", "-", "صفر", "ندارد"},
        {"0.0001", "بد", "بدهکار", "بدهکار"},
        {"-0.0001", "بس", "بستانکار", "بستانکار"},
        {"-5000", "بس", "بستانکار", "بستانکار"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        EXPECT_EQ(balanceMarker(money(c.balance)), QString::fromUtf8(c.line));
        EXPECT_EQ(closingBalanceText(money(c.balance)), QString::fromUtf8(c.closing));
        EXPECT_EQ(openingBalanceText(money(c.balance)), QString::fromUtf8(c.opening));
    }
}

// Covers the parameterised suite only; the StatementTexts tests are plain ones and run once.
OUTLET_ON_ALL_ENGINES(StatementRowsTest);

} // namespace
