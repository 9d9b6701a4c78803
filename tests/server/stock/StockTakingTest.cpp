// Stock-taking tags on both engines: a new tag's lines, the refusals of creation and deletion, counts
// added and replaced (never on a closed tag), the fills of uncounted lines under the page's filters, the
// refresh of system stock, and the valuation and closing rules.
#include "StockFixture.h"

#include "server/stock/StockTaking.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

// Each test starts from the stock that SetUp receives and works on H_StockTaking, the tag heads,
// and D_StockTaking, the tag lines. The helpers fall into two groups: newTag, setCount, close and
// value go through the stored procedures under test, while tagId, countOf, writeCount and
// valuation read or write the tables directly, so a procedure's answer is checked against what it
// stored.
class StockTakingTest : public StockFixture
{
public:
    void SetUp() override
    {
        // An ASSERT that fails in the base SetUp only returns from that function, so the fatal
        // failure has to be tested here before a receipt is attempted on a half-built fixture.
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A 10 at 1,000 rials and B 5 at 2,000 in warehouse 100; C has a stock row and no movement.
        ASSERT_TRUE(receive(doc({at(kA, 10, 1000), at(kB, 5, 2000)})).ok());
    }

    // Creates a tag with fixed arguments, so that only the number and the warehouse vary. The
    // first counter's name is padded with spaces and the second is empty on purpose: the first
    // test expects the one stored trimmed and the other stored as null. The whole result is
    // returned because callers read the ST_ID output as well as the code.
    engine::ProcResult newTag(int number, const QString& anbar = u"100"_s)
    {
        return db->call(u"New_StockTacking;1"_s, {{u"ST_Num"_s, number},
                                                  {u"BeginDate"_s, QDate(2024, 4, 1)},
                                                  {u"Stock_ACode"_s, anbar},
                                                  {u"WareHouseman1"_s, u" شمارنده "_s},
                                                  {u"WareHouseman2"_s, u""_s},
                                                  {u"VisibilityUSer"_s, u"5000"_s}});
    }
    // Tests know a tag by its number, but counts, fills, refresh and valuation take its ST_ID;
    // creation, closing and deletion use the number.
    qint64 tagId(int number)
    {
        return db->scalar(u"SELECT ST_ID FROM H_StockTaking WHERE ST_Num = :N"_s, {{u"N"_s, number}})
            .toLongLong();
    }
    // The value is a QVariant so that a test can pass text such as "abc" as well as a number. With
    // add true it is summed onto the stored count, otherwise it replaces it.
    int setCount(qint64 st, const QString& kala, const QVariant& value, bool add)
    {
        return db
            ->call(u"Set_StockTakingCount;1"_s,
                   {{u"ST_ID"_s, st}, {u"K_Code"_s, kala}, {u"Count1"_s, value}, {u"AddToCount"_s, add}})
            .returnValue;
    }
    QVariant countOf(qint64 st, const QString& kala)
    {
        return db->scalar(u"SELECT Count1 FROM D_StockTaking WHERE ST_ID = :S AND K_Code = :K"_s,
                          {{u"S"_s, st}, {u"K"_s, kala}});
    }
    // Writes past Set_StockTakingCount, so it can put a line back to null, reach items tracked by
    // serial or model, and change a count without a new valuation, which the last closing check
    // depends on.
    void writeCount(qint64 st, const QString& kala, const QVariant& value)
    {
        db->exec(u"UPDATE D_StockTaking SET Count1 = :C WHERE ST_ID = :S AND K_Code = :K"_s,
                 {{u"C"_s, value}, {u"S"_s, st}, {u"K"_s, kala}});
    }
    // Returns the whole result, since a refused closing may also name the offending item in the
    // K_Code output.
    engine::ProcResult close(int number)
    {
        return db->call(u"Close_StockTaking;1"_s, {{u"ST_Num"_s, number}});
    }
    // Runs the valuation as of now and returns its code. It has to run after the counts are
    // written and before close, because closing judges the figures stored on the lines.
    int value(qint64 st)
    {
        return db
            ->call(u"CalcArzesh_DStocking;1"_s,
                   {{u"StID"_s, st}, {u"inDate"_s, QDateTime::currentDateTime()}})
            .returnValue;
    }
    // Difference, its kind, unit value and value (rials) of the item's line.
    QString valuation(qint64 st, const QString& kala)
    {
        // A missing line gives an empty row here, which would print as four null marks, the same
        // as a line whose four columns are null.
        const engine::Row r = db->query(uR"sql(
            SELECT Difrrence, DifKind, K_Arzesh, DiffPrice FROM D_StockTaking WHERE ST_ID = :S AND K_Code = :K)sql"_s,
                                        {{u"S"_s, st}, {u"K"_s, kala}})
                                  .rows.value(0);
        // Null prints as ∅ so that it cannot pass for 0 or for empty text.
        const auto cell = [](const QVariant& v, bool money) {
            if (v.isNull())
                return u"∅"_s;
            // Money columns hold rials times 10,000 as an integer: a stored 10000000 prints as
            // 1000. Other values are trimmed, so padding in a fixed-width column does not upset
            // the comparison.
            return money ? QString::number(v.toLongLong() / 10000.0) : v.toString().trimmed();
        };
        // For A with 10 in stock and 7 counted at 1,000 rials the result is "3|K|1000|3000".
        return QStringList{cell(r.value(0), false), cell(r.value(1), false), cell(r.value(2), true),
                           cell(r.value(3), true)}
            .join(u'|');
    }
};

TEST_P(StockTakingTest, ANewTagHasALinePerActiveItemOfTheWarehouseAtItsStock)
{
    // C is made inactive before the tag is created, so although it has a stock row it must get no
    // line, leaving two lines for A and B.
    db->exec(u"UPDATE KalaId SET Active = 0 WHERE K_Code = :K"_s, {{u"K"_s, kC}});
    const engine::ProcResult made = newTag(1000);
    ASSERT_EQ(made.returnValue, StockTagCreated);
    const qint64 st = tagId(1000);
    EXPECT_EQ(made.output(u"ST_ID"_s).toLongLong(), st);
    const engine::ResultSet lines =
        db->query(u"SELECT K_Code, RealMojodi, Count1 FROM D_StockTaking WHERE ST_ID = :S ORDER BY K_Code"_s,
                  {{u"S"_s, st}});
    ASSERT_EQ(lines.rows.size(), 2);
    EXPECT_EQ(lines.rows[0][0].toString(), kA);
    EXPECT_EQ(lines.rows[0][1].toDouble(), 10);
    // A new line carries the system stock but no count: null, not 0.
    EXPECT_TRUE(lines.rows[0][2].isNull());
    EXPECT_EQ(lines.rows[1][1].toDouble(), 5);
    const engine::Row head = db->query(uR"sql(
        SELECT WareHouseman1, WareHouseman2, Finished, Creator_User FROM H_StockTaking WHERE ST_ID = :S)sql"_s,
                                       {{u"S"_s, st}})
                                 .rows.value(0);
    EXPECT_EQ(head[0].toString(), u"شمارنده"_s);
    EXPECT_TRUE(head[1].isNull());
    EXPECT_EQ(head[2].toInt(), 0);
    EXPECT_EQ(head[3].toInt(), 5000);

    // The same number, then a second open tag, then a warehouse that does not exist.
    EXPECT_EQ(newTag(1000).returnValue, StockTagNumberUsed);
    // Number 1001 is free, so this refusal comes from tag 1000 still being open. The call before
    // it met both conditions, and the used number was the one reported.
    EXPECT_EQ(newTag(1001).returnValue, StockTagOpenExists);
    // Setting FinishDate is enough for the tag to stop blocking a new one; Finished is still 0.
    // With the open tag out of the way, the next two refusals can only come from their input.
    db->exec(u"UPDATE H_StockTaking SET FinishDate = '2024-05-01 10:00:00'"_s);
    EXPECT_EQ(newTag(1001, u"999"_s).returnValue, StockTagBadInput);
    EXPECT_EQ(newTag(0).returnValue, StockTagBadInput);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_StockTaking"_s), 1);
    // The same number that was refused for warehouse 999 works for warehouse 100, so a refused
    // creation does not use the number up.
    EXPECT_EQ(newTag(1001).returnValue, StockTagCreated);
}

TEST_P(StockTakingTest, NoTagWhileATillsShiftIsOpenOrUnsent)
{
    // A counter sale of an unclosed shift, then a closed shift not yet sent: each refuses the tag and
    // writes nothing; once the shift is settled and sent the tag is made.
    db->exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode)
                    VALUES (1, 1, 1, '2024-04-22 10:00:00', '1403/02/02', 1, '10020001002'))sql"_s);
    db->exec(uR"sql(INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code) VALUES (1, '1', '1'))sql"_s);
    EXPECT_EQ(newTag(1000).returnValue, StockTagOpenShift);
    // Changing the sale alone moves the answer from the open shift to the unsent one.
    db->exec(u"UPDATE H_Tillery SET Is_Paid = 1"_s);
    EXPECT_EQ(newTag(1000).returnValue, StockTagUnsentShift);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_StockTaking"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_StockTaking"_s), 0);
    // Two tables change together: the sale is settled through WithSaveSanadForosh and the shift
    // row is marked through SToCnt. Creation succeeds once both are in place.
    db->exec(u"UPDATE H_Tillery SET Is_Paid = 0, WithSaveSanadForosh = 1"_s);
    db->exec(u"UPDATE Pos_ShiftD SET SToCnt = 1"_s);
    EXPECT_EQ(newTag(1000).returnValue, StockTagCreated);
}

TEST_P(StockTakingTest, DeletionRefusesASettledSentOrBookedTagAndTakesTheVariantCounts)
{
    ASSERT_EQ(newTag(1000).returnValue, StockTagCreated);
    const qint64 st = tagId(1000);
    const auto del = [&] { return db->call(u"Del_StockTaking;1"_s, {{u"ST_Num"_s, 1000}}).returnValue; };
    EXPECT_EQ(db->call(u"Del_StockTaking;1"_s, {{u"ST_Num"_s, 999}}).returnValue, StockTagNotFound);
    // Each entry sets one column that blocks deletion. The columns are put back after every case,
    // otherwise an earlier block could answer for a later one.
    const struct {
        const char* set;
        int code;
    } cases[] = {
        {"SndToOz = 1", StockTagSentToCentre},
        {"NuFactorAdd = 7", StockTagSurplusIssued},
        {"GetResultDateAzCnt = '2024-05-01 10:00:00'", StockTagSettled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // The assignment is spliced in as text because a bound parameter can carry a value but not
        // a column name.
        db->exec(u"UPDATE H_StockTaking SET %1"_s.arg(QLatin1String(c.set)));
        EXPECT_EQ(del(), c.code);
        db->exec(
            uR"sql(UPDATE H_StockTaking SET SndToOz = 0, NuFactorAdd = NULL, GetResultDateAzCnt = NULL)sql"_s);
    }
    // A serial row and a model row are attached to the tag so that the deletion has variant counts
    // to take with it.
    db->exec(uR"sql(INSERT INTO S_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, SerialNu)
        VALUES (:S, 1, '100', :K, 'SN1'))sql"_s,
             {{u"S"_s, st}, {u"K"_s, kA}});
    db->exec(uR"sql(INSERT INTO M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code, Qty)
        VALUES (:S, 1, '100', :K, 'M1', 2))sql"_s,
             {{u"S"_s, st}, {u"K"_s, kA}});
    ASSERT_EQ(del(), StockTagDeleted);
    // Row counts cannot be negative, so a sum of 0 proves that all four tables are empty.
    EXPECT_EQ(count(uR"sql(SELECT (SELECT COUNT(*) FROM H_StockTaking) + (SELECT COUNT(*) FROM D_StockTaking)
        + (SELECT COUNT(*) FROM S_StockTaking) + (SELECT COUNT(*) FROM M_StockTaking))sql"_s),
              0);
}

TEST_P(StockTakingTest, CountsAreAddedOrReplacedAndNeverChangeOnAClosedTag)
{
    ASSERT_EQ(newTag(1000).returnValue, StockTagCreated);
    const qint64 st = tagId(1000);
    // The first addition meets a null count and treats it as 0, so two additions of 2 give 4.
    // Replacing with 2 twice leaves 2, however often it is repeated.
    EXPECT_EQ(setCount(st, kA, 2, true), StockCountSaved);
    EXPECT_EQ(setCount(st, kA, 2, true), StockCountSaved);
    EXPECT_EQ(countOf(st, kA).toDouble(), 4);
    EXPECT_EQ(setCount(st, kA, 2, false), StockCountSaved);
    EXPECT_EQ(setCount(st, kA, 2, false), StockCountSaved);
    EXPECT_EQ(countOf(st, kA).toDouble(), 2);
    EXPECT_EQ(setCount(st, kB, 0, false), StockCountSaved);
    EXPECT_EQ(countOf(st, kB).toDouble(), 0);
    EXPECT_FALSE(countOf(st, kB).isNull());

    EXPECT_EQ(setCount(st, kA, -1, false), StockCountBadValue);
    EXPECT_EQ(setCount(st, kA, u"abc"_s, false), StockCountBadValue);
    EXPECT_EQ(setCount(st, u"nothing"_s, 1, false), StockCountNoLine);
    // An ST_ID that no tag has is answered differently from an item without a line on an existing
    // tag. After all four refusals A still holds 2.
    EXPECT_EQ(setCount(st + 50, kA, 1, false), StockCountNoTag);
    EXPECT_EQ(countOf(st, kA).toDouble(), 2);

    // Finished alone closes the tag to writing. Single counts, fills and the refresh share one
    // closed code, while the valuation has its own.
    db->exec(u"UPDATE H_StockTaking SET Finished = 1"_s);
    EXPECT_EQ(setCount(st, kA, 9, false), StockCountClosed);
    const auto fill = db->call(u"Fill_StockTakingUncounted;1"_s, {{u"ST_ID"_s, st}, {u"FillKind"_s, 0}});
    EXPECT_EQ(fill.returnValue, StockCountClosed);
    EXPECT_EQ(db->call(u"Refresh_StockTaking;1"_s, {{u"ST_ID"_s, st}}).returnValue, StockCountClosed);
    EXPECT_EQ(value(st), StockValueClosed);
    EXPECT_EQ(countOf(st, kA).toDouble(), 2);
    // C was never counted, so a zero fill that ignored the closed state would show up here as 0.
    EXPECT_TRUE(countOf(st, kC).isNull());
}

// A workbook's rows in one call: in the order given, added or replaced; a code no item has, a negative
// quantity and the rows of a tracked item answered to the caller and not written.
TEST_P(StockTakingTest, ManyCountsInOneCall)
{
    ASSERT_EQ(newTag(1000).returnValue, StockTagCreated);
    const qint64 st = tagId(1000);
    db->exec(u"UPDATE KalaId SET Serial_flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kC}});
    // Builds a table with the columns Code and Qty and passes it as one parameter, keeping the
    // order of the rows, which decides the result when a code is repeated in replace mode.
    const auto counts = [&](bool add, const std::vector<std::pair<QString, double>>& rows) {
        engine::ResultSet table{{u"Code"_s, u"Qty"_s}, {}};
        for (const auto& [code, qty] : rows)
            table.rows.push_back({code, qty});
        return db->call(
            u"Set_StockTakingCounts;1"_s,
            {{u"ST_ID"_s, st}, {u"AddToCount"_s, add}, {u"Counts"_s, QVariant::fromValue(table)}});
    };
    const auto codes = [](const engine::ResultSet& r) {
        QStringList out;
        for (const engine::Row& row : r.rows)
            out << row.value(0).toString();
        return out;
    };
    // A is given 2 and 3, which add up to 5. B's -1 is turned away but its 1.5 is still written,
    // so a bad row stops neither the call nor other rows of the same item. C became tracked by
    // serial above, so its 4 is not written.
    const engine::ProcResult added =
        counts(true, {{kA, 2}, {kA, 3}, {u"nothing"_s, 1}, {kB, -1}, {kC, 4}, {kB, 1.5}});
    ASSERT_EQ(added.returnValue, StockCountSaved);
    // Three rows were accepted but Rows is 2: it counts the lines changed, A and B, not the rows
    // sent.
    EXPECT_EQ(added.output(u"Rows"_s).toLongLong(), 2);
    // The rejected rows come back in three sets whose order matters to the caller: unknown codes,
    // tracked items, negative quantities. The second column of the tracked set repeats the
    // quantity asked for.
    ASSERT_EQ(added.resultSets.size(), 3);
    EXPECT_EQ(codes(added.resultSets[0]), QStringList{u"nothing"_s});
    EXPECT_EQ(codes(added.resultSets[1]), QStringList{kC});
    EXPECT_EQ(added.resultSets[1].rows.value(0).value(1).toDouble(), 4);
    EXPECT_EQ(codes(added.resultSets[2]), QStringList{kB});
    EXPECT_EQ(countOf(st, kA).toDouble(), 5);
    EXPECT_EQ(countOf(st, kB).toDouble(), 1.5);
    EXPECT_TRUE(countOf(st, kC).isNull());

    // When replacing, the later row for the same code wins, so A ends at 7 and not at 9.
    ASSERT_EQ(counts(false, {{kA, 2}, {kA, 7}}).returnValue, StockCountSaved);
    EXPECT_EQ(countOf(st, kA).toDouble(), 7);
    db->exec(u"UPDATE H_StockTaking SET Finished = 1"_s);
    EXPECT_EQ(counts(false, {{kA, 1}}).returnValue, StockCountClosed);
    EXPECT_EQ(countOf(st, kA).toDouble(), 7);
}

TEST_P(StockTakingTest, FillsTouchOnlyUncountedLinesThePageShows)
{
    ASSERT_EQ(newTag(1000).returnValue, StockTagCreated);
    const qint64 st = tagId(1000);
    ASSERT_EQ(setCount(st, kA, 3, false), StockCountSaved);
    // The name search ("ب" matches only item B) binds its text: a quote or a wildcard is a character.
    for (const QString& text : {u"'%"_s, u"_"_s}) {
        // Used as a pattern, "_" would match any character and fill the uncounted lines of B and
        // C, and the quote in the other text would break a statement built by joining strings.
        // Both must find nothing.
        const auto none = db->call(u"Fill_StockTakingUncounted;1"_s,
                                   {{u"ST_ID"_s, st}, {u"FillKind"_s, 0}, {u"K_Name"_s, text}});
        EXPECT_EQ(none.output(u"Rows"_s).toLongLong(), 0) << text.toStdString();
    }
    // FillKind 1 copies the system stock into the count, so B gets 5; FillKind 0 writes zero.
    const auto named = db->call(u"Fill_StockTakingUncounted;1"_s,
                                {{u"ST_ID"_s, st}, {u"FillKind"_s, 1}, {u"K_Name"_s, u"ب"_s}});
    ASSERT_EQ(named.returnValue, StockCountSaved);
    EXPECT_EQ(named.output(u"Rows"_s).toLongLong(), 1);
    EXPECT_EQ(countOf(st, kB).toDouble(), 5);
    EXPECT_TRUE(countOf(st, kC).isNull());
    // Another maker than the items' fills nothing; the zero fill then takes the rest only.
    const auto maker = db->call(u"Fill_StockTakingUncounted;1"_s,
                                {{u"ST_ID"_s, st}, {u"FillKind"_s, 0}, {u"M_Code"_s, u"99999999"_s}});
    EXPECT_EQ(maker.output(u"Rows"_s).toLongLong(), 0);
    // The group filter takes the first two characters of the section code. A was counted by hand
    // and B by the previous fill, so only C is left and Rows is 1. A zero written over A's 3 or
    // B's 5 would fail the checks below.
    const auto zero = db->call(u"Fill_StockTakingUncounted;1"_s,
                               {{u"ST_ID"_s, st}, {u"FillKind"_s, 0}, {u"GI_Group"_s, kSection.left(2)}});
    EXPECT_EQ(zero.output(u"Rows"_s).toLongLong(), 1);
    EXPECT_EQ(countOf(st, kA).toDouble(), 3);
    EXPECT_EQ(countOf(st, kB).toDouble(), 5);
    EXPECT_EQ(countOf(st, kC).toDouble(), 0);
}

TEST_P(StockTakingTest, TheRefreshAddsMissingItemsAndLeavesOlderTagsAlone)
{
    ASSERT_EQ(newTag(1000).returnValue, StockTagCreated);
    const qint64 old = tagId(1000);
    // The first tag is finished so that a second can be opened. Its lines keep the stock of their
    // own moment, and the refresh of the second must not touch them.
    db->exec(u"UPDATE H_StockTaking SET Finished = 1, FinishDate = '2024-05-01 10:00:00'"_s);
    db->exec(u"DELETE FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kC}});
    ASSERT_EQ(newTag(1001).returnValue, StockTagCreated);
    const qint64 st = tagId(1001);
    EXPECT_TRUE(countOf(st, kC).isNull());
    // countOf is null both for an uncounted line and for a missing one, so the number of lines is
    // what shows that C has none.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_StockTaking WHERE ST_ID = :S"_s, {{u"S"_s, st}}), 2);
    // C comes back into the warehouse and A moves on.
    db->exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 0)"_s, {{u"K"_s, kC}});
    ASSERT_TRUE(receive(doc({at(kA, 4, 1000), at(kC, 2, 500)})).ok());
    ASSERT_EQ(db->call(u"Refresh_StockTaking;1"_s, {{u"ST_ID"_s, st}}).returnValue, StockCountSaved);
    const auto real = [&](qint64 tag, const QString& k) {
        return db
            ->scalar(u"SELECT RealMojodi FROM D_StockTaking WHERE ST_ID = :S AND K_Code = :K"_s,
                     {{u"S"_s, tag}, {u"K"_s, k}})
            .toDouble();
    };
    // A had 10 and received 4 more, so its existing line moves to 14. C gains a line at 2, and the
    // old tag still says 10.
    EXPECT_EQ(real(st, kA), 14);
    EXPECT_EQ(real(st, kC), 2);
    EXPECT_EQ(real(old, kA), 10);
}

// One tag through the cases: counts written, the valuation run, the line's figures and the closing's
// answer. A closing that succeeds is opened again for the next case.
TEST_P(StockTakingTest, ValuationAndClosing)
{
    ASSERT_EQ(newTag(1000).returnValue, StockTagCreated);
    const qint64 st = tagId(1000);
    db->exec(u"UPDATE KalaId SET Serial_flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    // Serial and model rows point at the tag line by its RowID as well as by warehouse and item,
    // so B's line is looked up once for the lambdas below.
    const qint64 lineB = db->scalar(u"SELECT RowID FROM D_StockTaking WHERE ST_ID = :S AND K_Code = :K"_s,
                                    {{u"S"_s, st}, {u"K"_s, kB}})
                             .toLongLong();
    // Replaces the serial rows with exactly n, named SN0 upwards. Without the delete, rows from
    // the previous case would add to the total compared with B's count of 5.
    const auto serials = [&](int n) {
        db->exec(u"DELETE FROM S_StockTaking"_s);
        for (int i = 0; i < n; ++i)
            db->exec(uR"sql(INSERT INTO S_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, SerialNu)
                VALUES (:S, :R, '100', :K, :N))sql"_s,
                     {{u"S"_s, st}, {u"R"_s, lineB}, {u"K"_s, kB}, {u"N"_s, u"SN%1"_s.arg(i)}});
    };
    // a, b and c are the counts of A, B and C against stocks of 10, 5 and 0. The stored difference
    // has no sign: K marks a shortage and E a surplus. In binary 10 - 9.7 is slightly more than
    // 0.3, so the result must be rounded to give 0.3 and 300. C was never received and has no unit
    // value, which blocks closing only when its count differs from its stock.
    const struct {
        const char* name;
        QVariant a, b, c;
        int bSerials;
        QString item, figures;
        int closing;
        QString refused;
    } cases[] = {
        {"a shortage", 7, 5, 0, 5, kA, u"3|K|1000|3000"_s, StockTagClosed, {}},
        {"a surplus to the rial", 12.5, 5, 0, 5, kA, u"2.5|E|1000|2500"_s, StockTagClosed, {}},
        {"no difference", 10, 5, 0, 5, kA, u"0|∅|1000|0"_s, StockTagClosed, {}},
        {"a fraction without a binary trace", 9.7, 5, 0, 5, kA, u"0.3|K|1000|300"_s, StockTagClosed, {}},
        {"an unvalued item with a difference", 10, 5, 2, 5, kC, u"2|E|0|0"_s, StockCloseUnvalued, kC},
        {"an unvalued item without one", 10, 5, 0, 5, kC, u"0|∅|0|0"_s, StockTagClosed, {}},
        {"an uncounted line", QVariant(), 5, 0, 5, kA, u"∅|∅|1000|∅"_s, StockCloseUncounted, {}},
        {"serials that do not add up", 10, 5, 0, 4, kB, u"0|∅|2000|0"_s, StockCloseVariantsDiffer, kB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that closed leaves Finished at 1, and the valuation would then answer
        // StockValueClosed, so the tag is reopened before anything else.
        db->exec(u"UPDATE H_StockTaking SET Finished = 0"_s);
        writeCount(st, kA, c.a);
        writeCount(st, kB, c.b);
        writeCount(st, kC, c.c);
        serials(c.bSerials);
        ASSERT_EQ(value(st), StockValued);
        EXPECT_EQ(valuation(st, c.item), c.figures);
        const engine::ProcResult closed = close(1000);
        EXPECT_EQ(closed.returnValue, c.closing);
        EXPECT_EQ(closed.output(u"K_Code"_s).toString(), c.refused);
        // A refused closing must leave the tag open, not just return a code.
        EXPECT_EQ(db->scalar(u"SELECT Finished FROM H_StockTaking"_s).toInt(),
                  c.closing == StockTagClosed ? 1 : 0);
    }
    // A model counted in colours: its colours must make up the model's count, and a colour needs its model.
    db->exec(u"UPDATE KalaId SET Serial_flag = 0, Model_Flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    // M1 has no colours and M2 has them, so only M2 needs colour rows. Four serial rows from the
    // last case remain against a count of 5, yet the first colour case closes: serials are not
    // compared once Serial_flag is 0.
    db->exec(uR"sql(INSERT INTO Model (M_Code, M_Name, Maker_Code, Has_Color) VALUES ('M1', 'ساده', :Mk, 0),
                    ('M2', 'راه راه', :Mk, 1))sql"_s,
             {{u"Mk"_s, kMaker}});
    // Rewrites the model and colour rows of B for one case. A quantity of 0 writes no model row at
    // all, which is how a colour of M2 can exist without M2 having been counted.
    const auto variants = [&](double plain, double striped, std::vector<std::pair<QString, double>> colours) {
        db->exec(u"DELETE FROM M_StockTaking"_s);
        db->exec(u"DELETE FROM C_StockTaking"_s);
        for (const auto& [model, qty] : {std::pair{u"M1"_s, plain}, std::pair{u"M2"_s, striped}})
            if (qty > 0)
                db->exec(uR"sql(INSERT INTO M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code, Qty)
                    VALUES (:S, :R, '100', :K, :M, :Q))sql"_s,
                         {{u"S"_s, st}, {u"R"_s, lineB}, {u"K"_s, kB}, {u"M"_s, model}, {u"Q"_s, qty}});
        for (const auto& [colour, qty] : colours)
            db->exec(uR"sql(INSERT INTO C_StockTaking (ST_Id, A_Code, K_Code, M_Code, C_Code, Qty)
                VALUES (:S, '100', :K, 'M2', :C, :Q))sql"_s,
                     {{u"S"_s, st}, {u"K"_s, kB}, {u"C"_s, colour}, {u"Q"_s, qty}});
    };
    // The models add up to B's count of 5 in every case, so only the colours decide. With M2 at 3,
    // colours of 1 and 2 close, while 1 and 1 give 2 and are refused.
    const struct {
        const char* name;
        double plain, striped;
        std::vector<std::pair<QString, double>> colours;
        int closing;
    } colourCases[] = {
        {"colours that make up their model", 2, 3, {{u"C1"_s, 1}, {u"C2"_s, 2}}, StockTagClosed},
        {"colours short of their model", 2, 3, {{u"C1"_s, 1}, {u"C2"_s, 1}}, StockCloseVariantsDiffer},
        {"a model in colours counted without them", 2, 3, {}, StockCloseVariantsDiffer},
        {"colours of a model never counted", 5, 0, {{u"C1"_s, 1}}, StockCloseVariantsDiffer},
    };
    // A and C are counted at exactly their stock, so neither the missing value of C nor an
    // uncounted line can refuse the closing.
    writeCount(st, kA, 10);
    writeCount(st, kB, 5);
    writeCount(st, kC, 0);
    for (const auto& c : colourCases) {
        SCOPED_TRACE(c.name);
        db->exec(u"UPDATE H_StockTaking SET Finished = 0"_s);
        variants(c.plain, c.striped, c.colours);
        ASSERT_EQ(value(st), StockValued);
        const engine::ProcResult closed = close(1000);
        EXPECT_EQ(closed.returnValue, c.closing);
        EXPECT_EQ(closed.output(u"K_Code"_s).toString(), c.closing == StockTagClosed ? QString() : kB);
    }

    // A count written after the valuation is not closed on the old figures.
    db->exec(u"UPDATE H_StockTaking SET Finished = 0"_s);
    // The valuation ran with A at 10. The stray colour of the last case is still there too, so
    // this also shows that outdated figures are reported before variants that differ.
    writeCount(st, kA, 4);
    EXPECT_EQ(close(1000).returnValue, StockCloseUnvalued);
    EXPECT_EQ(close(1000 + 1).returnValue, StockCloseNoTag);
}

// GoogleTest runs the TEST_P bodies once for each value listed here, so every test above runs on
// both engines, and a further engine has to be added to this list.
INSTANTIATE_TEST_SUITE_P(Engines, StockTakingTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
