/*
 * Tests the procedures that keep label page models, label patterns and the print queue, and apart
 * from any database the rules of LabelModel itself. The fixture builds a model that fits its page,
 * a table of lines and a pattern around such lines, and the tests then change single values. Lines
 * travel as one ResultSet parameter, and the Row_Id a saved pattern returns is the key for
 * replacing, queueing or deleting it. Queue rows belong to a SessionId, so that test needs two
 * connections open together. Spellings such as L_Witdh and Del_ParrentLabel are the names the
 * database knows and must stay as they are.
 */
#include "GoodsFixture.h"

#include "server/goods/LabelModel.h"
#include "server/goods/LabelProcedures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::goods;

namespace
{

class LabelProceduresTest : public GoodsFixture
{
protected:
    // The defaults fit the page with little to spare: a left margin of 2, three labels of 30 and
    // two gaps of 3 make 98 of 100. A test that enlarges one length may have to widen the page
    // too.
    engine::Params model(const QString& name, const engine::Params& over = {}) const
    {
        engine::Params p{{u"L_Name"_s, name},
                         {u"L_WPage"_s, 100},
                         {u"L_HPage"_s, 150},
                         {u"L_Witdh"_s, 30},
                         {u"L_Height"_s, 20},
                         {u"L_FTop"_s, 5},
                         {u"L_FLeft"_s, 2},
                         {u"L_ColumnNo"_s, 3},
                         {u"L_ColumnGap"_s, 3},
                         {u"L_RowGap"_s, 0},
                         {u"L_DecTFont"_s, QString()},
                         {u"L_DecTSize"_s, 0},
                         {u"L_DecBFont"_s, QString()},
                         {u"L_DecBSize"_s, 0},
                         {u"L_KNFont"_s, u"Nazli"_s},
                         {u"L_KNSize"_s, 9}};
        // Inserting under an existing key replaces the default, so over may change a value as well
        // as add one.
        for (auto it = over.cbegin(); it != over.cend(); ++it)
            p.insert(it.key(), it.value());
        return p;
    }
    // The cells are filled in the order code, barcode, number, so the names in columns have to
    // follow that order. The defaults suit a pattern; the queue uses other names for the same
    // three.
    static engine::ResultSet lines(const QVector<std::tuple<QString, QString, int>>& rows,
                                   const QStringList& columns = {u"K_Code"_s, u"Barcode"_s, u"Num"_s})
    {
        engine::ResultSet set;
        set.columns = columns;
        for (const auto& [code, barcode, num] : rows)
            set.rows.append({code, barcode, num});
        return set;
    }
    // Without replace the Row parameter is left out and a new pattern is created. With it, the
    // pattern of that key is replaced.
    engine::Params pattern(const QString& name, const engine::ResultSet& l,
                           const QVariant& replace = {}) const
    {
        engine::Params p{{u"Pat_Name"_s, name},
                         {u"Act_Name"_s, true},
                         {u"Act_DescT"_s, true},
                         {u"Act_DescB"_s, false},
                         {u"Pat_DescT"_s, u"حراج"_s},
                         {u"Pat_DescB"_s, u"  "_s},
                         {u"Lines"_s, QVariant::fromValue(l)}};
        if (replace.isValid())
            p.insert(u"Row"_s, replace);
        return p;
    }
    qint64 modelId(const QString& name)
    {
        return db->scalar(uR"sql(SELECT Row_Id FROM LabelPrint WHERE L_Name = :N)sql"_s, {{u"N"_s, name}})
            .toLongLong();
    }
};

TEST_P(LabelProceduresTest, CreatesModelRoundingLengthsAndRefusesTakenNameAndBadModel)
{
    // The page is widened to 150 because labels of 37.5 would not fit on 100: 2 + 112.5 + 6 is
    // 120.5. The width is stored rounded, as 38, and a font name of blanks becomes null.
    ASSERT_EQ(call(u"New_LabelPrint;1"_s,
                   model(u"برگ A"_s, {{u"L_WPage"_s, 150}, {u"L_Witdh"_s, 37.5}, {u"L_DecTFont"_s, u" "_s}})),
              LabelModelCreated);
    const auto row = db->query(uR"sql(SELECT L_Witdh, L_DecTFont, L_KNFont, L_KNSize FROM LabelPrint)sql"_s);
    EXPECT_EQ(row.rows[0][0].toInt(), 38);
    EXPECT_TRUE(row.rows[0][1].isNull());
    EXPECT_EQ(row.rows[0][2].toString(), u"Nazli"_s);
    EXPECT_EQ(row.rows[0][3].toInt(), 9);
    EXPECT_EQ(call(u"New_LabelPrint;1"_s, model(u"برگ A"_s)), LabelModelNameTaken);
    EXPECT_EQ(call(u"New_LabelPrint;1"_s, model(u"برگ B"_s, {{u"L_ColumnGap"_s, 0}})), LabelModelInvalid);
    // Four labels a row need 2 + 4 * 30 + 3 * 3 = 131, more than the page width of 100.
    EXPECT_EQ(call(u"New_LabelPrint;1"_s, model(u"برگ C"_s, {{u"L_ColumnNo"_s, 4}})), LabelModelInvalid);
    // A roll: the page height -1 is kept as it is, with a label taller than any page.
    EXPECT_EQ(call(u"New_LabelPrint;1"_s, model(u"رول"_s, {{u"L_HPage"_s, -1}, {u"L_Height"_s, 500}})),
              LabelModelCreated);
    EXPECT_EQ(readLabelModel(*db, modelId(u"رول"_s))->pageHeight, -1);
    // Two of the five calls succeeded, so the three refused ones stored nothing.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM LabelPrint)sql"_s), 2);
}

TEST_P(LabelProceduresTest, EditRefusesAnotherModelsNameAndKeepsItsOwn)
{
    ASSERT_EQ(call(u"New_LabelPrint;1"_s, model(u"اول"_s)), LabelModelCreated);
    ASSERT_EQ(call(u"New_LabelPrint;1"_s, model(u"دوم"_s)), LabelModelCreated);
    const qint64 second = modelId(u"دوم"_s);
    // Whatever the name, the edit goes to the second model, because its key was read before any
    // renaming.
    auto edit = [&](const QString& name, const engine::Params& over = {}) {
        engine::Params p = model(name, over);
        p.insert(u"Row"_s, second);
        return call(u"Edit_LabelPrint;1"_s, p);
    };
    EXPECT_EQ(edit(u"اول"_s), LabelModelEditNameTaken);
    // A name that would break a spliced statement is only a name.
    EXPECT_EQ(edit(u"x' OR '1'='1"_s), LabelModelEdited);
    // The model takes its former name back after the odd one above, and 120.4 is stored as 120.
    EXPECT_EQ(edit(u"دوم"_s, {{u"L_WPage"_s, 120.4}}), LabelModelEdited);
    EXPECT_EQ(readLabelModel(*db, second)->pageWidth, 120);
    // The other model keeps its width, so the edit reached just the row with the given key.
    EXPECT_EQ(readLabelModel(*db, modelId(u"اول"_s))->pageWidth, 100);
    engine::Params missing = model(u"سوم"_s);
    missing.insert(u"Row"_s, 9999);
    EXPECT_EQ(call(u"Edit_LabelPrint;1"_s, missing), LabelModelEditMissing);
    EXPECT_EQ(call(u"Del_LabelPrint;1"_s, {{u"Row"_s, second}}), LabelDeleted);
    EXPECT_EQ(call(u"Del_LabelPrint;1"_s, {{u"Row"_s, second}}), LabelDeleteMissing);
}

TEST_P(LabelProceduresTest, ReplacedPatternGetsANewKeyAndAFailedReplacementKeepsTheOld)
{
    const auto first = db->call(u"New_PatternLabel;1"_s,
                                pattern(u"لبنيات"_s, lines({{u"10023-00000001"_s, u"6260000000019"_s, 4},
                                                            {u"10023-00000002"_s, u"AB-12"_s, 2}})));
    ASSERT_EQ(first.returnValue, PatternSaved);
    // The key has to be kept now: the later calls need it after the pattern itself was replaced.
    const qint64 oldKey = first.output(u"Row_Id"_s).toLongLong();
    const auto header = db->query(uR"sql(SELECT Act_Name, Act_DescT, Act_DescB, Pat_DescT, Pat_DescB
                                         FROM H_Patternlabel)sql"_s);
    EXPECT_EQ(header.rows[0][0].toInt(), 1);
    EXPECT_EQ(header.rows[0][3].toString(), u"حراج"_s);
    // The bottom text was passed as two blanks and is stored as null, not as an empty text.
    EXPECT_TRUE(header.rows[0][4].isNull());

    // A line of no labels fails after the old pattern was deleted: the call is undone whole.
    EXPECT_THROW(db->call(u"New_PatternLabel;1"_s,
                          pattern(u"لبنيات ۲"_s, lines({{u"10023-00000001"_s, u"X"_s, 0}}), oldKey)),
                 engine::EngineError);
    // The header and both lines are still there under the old key, so the deletion was rolled back
    // along with the failed insert.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Patternlabel WHERE Row_Id = :R)sql"_s, {{u"R"_s, oldKey}}),
              1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_PatternLabel WHERE P_ID = :R)sql"_s, {{u"R"_s, oldKey}}),
              2);

    const auto replaced = db->call(u"New_PatternLabel;1"_s,
                                   pattern(u"لبنيات"_s, lines({{u"10023-00000003"_s, u"C3"_s, 7}}), oldKey));
    ASSERT_EQ(replaced.returnValue, PatternSaved);
    const qint64 newKey = replaced.output(u"Row_Id"_s).toLongLong();
    // A replacement is a delete and an insert, not an update. Whoever holds the old key has to
    // take the new one from the Row_Id output.
    EXPECT_NE(newKey, oldKey);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Patternlabel)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_PatternLabel WHERE P_ID = :R)sql"_s, {{u"R"_s, oldKey}}),
              0);
    // The new pattern has one line, so count() simply reads the number of labels in it.
    EXPECT_EQ(count(uR"sql(SELECT L_Num FROM D_PatternLabel WHERE P_ID = :R)sql"_s, {{u"R"_s, newKey}}), 7);

    // The old key is already gone here, yet the answer is PatternInvalid: the empty line table is
    // found before the key is looked up. With a line present, the next call gets as far as the
    // missing key.
    EXPECT_EQ(call(u"New_PatternLabel;1"_s, pattern(u"x"_s, lines({}), oldKey)), PatternInvalid);
    EXPECT_EQ(call(u"New_PatternLabel;1"_s, pattern(u"x"_s, lines({{u"K"_s, u"B"_s, 1}}), oldKey)),
              PatternReplaceMissing);
    EXPECT_EQ(call(u"New_PatternLabel;1"_s, pattern(u" "_s, lines({{u"K"_s, u"B"_s, 1}}))), PatternInvalid);
    EXPECT_EQ(call(u"Del_ParrentLabel;1"_s, {{u"Row"_s, newKey}}), LabelDeleted);
    EXPECT_EQ(call(u"Del_ParrentLabel;1"_s, {{u"Row"_s, newKey}}), LabelDeleteMissing);
    // Deleting the header has removed its line too.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_PatternLabel)sql"_s), 0);
}

TEST_P(LabelProceduresTest, TwoConnectionsQueueTheirOwnLabels)
{
    const QStringList queueColumns{u"L_KCode"_s, u"L_Barcode"_s, u"L_Num"_s};
    auto other = inst->connect(u"Shop_1403"_s);
    // If both connections had the same session id, the rest of the test could not tell their rows
    // apart.
    ASSERT_NE(other->sessionId(), db->sessionId());
    const auto queue = [&](engine::Connection& c, const engine::ResultSet& l) {
        return c.call(u"Queue_PrintLabel;1"_s, {{u"Lines"_s, QVariant::fromValue(l)}}).returnValue;
    };
    // The return value counts the lines queued, not the labels: 3 and 1 labels on two lines give
    // 2.
    EXPECT_EQ(queue(*db, lines({{u"A"_s, u"111"_s, 3}, {u"B"_s, u"222"_s, 1}}, queueColumns)), 2);
    EXPECT_EQ(queue(*other, lines({{u"C"_s, u"333"_s, 5}}, queueColumns)), 1);
    // A second run of the first connection replaces only its own rows.
    EXPECT_EQ(queue(*db, lines({{u"D"_s, u"444"_s, 2}}, queueColumns)), 1);
    const auto rows = db->query(uR"sql(
        SELECT SessionId, L_KCode, L_Num FROM TmpPrintLabel ORDER BY L_KCode)sql"_s);
    // A and B are gone, replaced by D, while C of the other connection is untouched.
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.rows[0][1].toString(), u"C"_s);
    EXPECT_EQ(rows.rows[0][0].toInt(), other->sessionId());
    EXPECT_EQ(rows.rows[1][1].toString(), u"D"_s);
    EXPECT_EQ(rows.rows[1][0].toInt(), db->sessionId());
    EXPECT_EQ(queue(*db, lines({}, queueColumns)), QueueNothing);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpPrintLabel WHERE SessionId = :S)sql"_s,
                    {{u"S"_s, db->sessionId()}}),
              1); // the refused run changed nothing

    // A stored pattern's lines, with their counts.
    const auto saved = db->call(u"New_PatternLabel;1"_s,
                                pattern(u"الگو"_s, lines({{u"E"_s, u"555"_s, 6}, {u"F"_s, u"666"_s, 1}})));
    // Queueing by P_ID takes the lines from the stored pattern and replaces D as any other run
    // would. Two lines are reported, and their labels add up to 6 + 1 = 7.
    EXPECT_EQ(db->call(u"Queue_PrintLabel;1"_s, {{u"P_ID"_s, saved.output(u"Row_Id"_s)}}).returnValue, 2);
    EXPECT_EQ(count(uR"sql(SELECT SUM(L_Num) FROM TmpPrintLabel WHERE SessionId = :S)sql"_s,
                    {{u"S"_s, db->sessionId()}}),
              7);
    EXPECT_EQ(db->call(u"Queue_PrintLabel;1"_s, {{u"P_ID"_s, 9999}}).returnValue, QueuePatternMissing);

    // The rows of a connection that ended go with the next run of another.
    const int gone = other->sessionId();
    other.reset();
    // Closing the connection is not what the test relies on for the clean-up; this run by db has
    // to have removed the rows of the ended session by the time it returns.
    EXPECT_EQ(queue(*db, lines({{u"G"_s, u"777"_s, 1}}, queueColumns)), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpPrintLabel WHERE SessionId = :S)sql"_s, {{u"S"_s, gone}}),
              0);
}

TEST(LabelModelTest, ChecksRunInOrderAndTheRowMustFitThePageWidth)
{
    // In words: a page of 100 by 150 with labels of 30 by 20, a left margin of 2, three a row and
    // column gaps of 3.
    const LabelModel base{u"برگ"_s, 100, 150, 30, 20, 0, 2, 3, 3, 0};
    // Models with two faults fix the order of the checks, as just the first fault is reported. A
    // label of 101 is also too wide as a row but answers LabelWiderThanPage, so that check comes
    // before the row width.
    const struct {
        const char* what;
        std::function<void(LabelModel&)> change;
        LabelModelCheck expected;
    } cases[] = {
        {"three of 30 with gaps of 3 from 2: 98 fits", [](LabelModel&) {}, LabelModelCheck::Valid},
        {"four a row do not fit", [](LabelModel& m) { m.perRow = 4; }, LabelModelCheck::RowTooWide},
        {"one a row: the gap does not count",
         [](LabelModel& m) {
             m.perRow = 1;
             // With one label a row there is no gap to count, so the width is 2 + 30 = 32 and the
             // 90 does not matter.
             m.columnGap = 90;
         },
         LabelModelCheck::Valid},
        {"one a row just too wide",
         [](LabelModel& m) {
             m.perRow = 1;
             // The label alone would fit on 100, but with the left margin of 2 the row comes to
             // 101.
             m.labelWidth = 99;
         },
         LabelModelCheck::RowTooWide},
        {"a roll with a label of 500",
         [](LabelModel& m) {
             // A height of -1 stands for a roll and switches off the comparison with the label
             // height. It is the one negative value allowed: -2 is refused further down.
             m.pageHeight = -1;
             m.labelHeight = 500;
         },
         LabelModelCheck::Valid},
        {"taller than the page", [](LabelModel& m) { m.labelHeight = 151; },
         LabelModelCheck::LabelTallerThanPage},
        {"a row gap of 0 is accepted", [](LabelModel& m) { m.rowGap = 0; }, LabelModelCheck::Valid},
        {"a column gap of 0 is refused", [](LabelModel& m) { m.columnGap = 0; },
         LabelModelCheck::NoColumnGap},
        {"name first",
         [](LabelModel& m) {
             m.name = u"  "_s;
             m.pageWidth = 0;
         },
         LabelModelCheck::NoName},
        {"page width before height",
         [](LabelModel& m) {
             m.pageWidth = 0;
             m.pageHeight = 0;
         },
         LabelModelCheck::NoPageWidth},
        {"a page height of -2", [](LabelModel& m) { m.pageHeight = -2; }, LabelModelCheck::NoPageHeight},
        {"labels a row before the gaps",
         [](LabelModel& m) {
             m.perRow = 0;
             m.rowGap = -1;
         },
         LabelModelCheck::NoPerRow},
        {"row gap before column gap",
         [](LabelModel& m) {
             m.rowGap = -1;
             m.columnGap = 0;
         },
         LabelModelCheck::NegativeRowGap},
        {"label width", [](LabelModel& m) { m.labelWidth = 0; }, LabelModelCheck::NoLabelWidth},
        {"label height", [](LabelModel& m) { m.labelHeight = 0; }, LabelModelCheck::NoLabelHeight},
        {"top", [](LabelModel& m) { m.top = -1; }, LabelModelCheck::NegativeTop},
        {"left", [](LabelModel& m) { m.left = -1; }, LabelModelCheck::NegativeLeft},
        {"wider than the page", [](LabelModel& m) { m.labelWidth = 101; },
         LabelModelCheck::LabelWiderThanPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a fresh copy, so the changes do not add up from one case to the next.
        LabelModel m = base;
        c.change(m);
        EXPECT_EQ(checkLabelModel(m), c.expected);
    }
    // Left margin, labels and the gaps between them: 2 + 3 * 30 + 2 * 3. The right side adds
    // nothing.
    EXPECT_EQ(labelRowWidth(base), 98);
}

TEST(LabelModelTest, CopiesAreRowsOfTheModelRoundedUp)
{
    // A started row counts as a whole one: 10 on 4 is 2.5 and gives 3, while 12 on 4 is exactly 3.
    // Fractions are allowed, so 9.6 on 5 gives 2, and a quantity of 0 still gives one copy.
    const struct {
        double quantity;
        int perRow;
        int copies;
    } cases[] = {{10, 4, 3}, {4, 4, 1}, {2, 4, 1}, {9.6, 5, 2}, {0, 4, 1}, {12, 4, 3}, {13, 4, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(labelCopies(c.quantity, c.perRow), c.copies) << c.quantity << " on " << c.perRow;
    // The fields not listed keep their defaults, which is enough because rounded() is asked for
    // the label width alone; 37.5 goes up to 38.
    const LabelModel typed{u"m"_s, 100, 150, 37.5};
    EXPECT_EQ(typed.rounded().labelWidth, 38);
}

} // namespace

OUTLET_ON_ALL_ENGINES(LabelProceduresTest);
