// The financial statement layouts: the standard layout of a new year, additions with their refusals and
// numbering, removals, and a rebuild that fails part-way.
#include "AccountsFixture.h"

#include "server/accounts/StatementLayouts.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{

// Works on the seeded chart and the standard layout that comes with it; the tests use seeded codes
// such as 1001 and 40010001 without creating them.
class StatementLayoutsTest : public AccountsFixture
{
protected:
    // Set in the constructor because the base SetUp, which prepares the database, runs after it.
    StatementLayoutsTest() { blankChart = false; }

    // The status comes back as the return value. On success the outputs Item_Code and Sort_Nu hold
    // the numbers given to the new row.
    engine::ProcResult add(const QString& kind, const QString& item, const QString& code)
    {
        return db->call(u"Add_Rpt_Bill_D;1"_s,
                        {{u"Rep_Kind"_s, kind}, {u"Item_PCode"_s, item}, {u"Acc_Code"_s, code}});
    }
    // With all set, the call clears the item's removable rows and the caller passes an empty code.
    // Without it, the one named row is meant.
    engine::ProcResult remove(const QString& kind, const QString& item, const QString& code, bool all = false)
    {
        return db->call(
            u"Del_Rpt_Bill_D;1"_s,
            {{u"Rep_Kind"_s, kind}, {u"Item_PCode"_s, item}, {u"Acc_Code"_s, code}, {u"All"_s, all ? 1 : 0}});
    }
    // Every layout row as "kind item code number sort removable", in a fixed order.
    QStringList layout()
    {
        QStringList out;
        // Item_Name and Kind_Mandeh are not part of the text, so tests that care about them query
        // them separately.
        for (const auto& row : db->query(uR"sql(
                SELECT Rep_Kind, Item_PCode, Acc_Code, Item_Code, Sort_Nu, Can_Del FROM Rpt_Bill_D
                ORDER BY Rep_Kind, Item_PCode, Item_Code)sql"_s)
                                   .rows) {
            QStringList cells;
            // Trimming drops the padding of fixed-width columns, which would otherwise break the
            // literal comparisons.
            for (const QVariant& v : row)
                cells << v.toString().trimmed();
            out << cells.join(u' ');
        }
        return out;
    }
    // Ordered by the number given on addition, so the list shows the order in which accounts
    // entered the item, not their code order.
    QStringList accountsOf(const QString& kind, const QString& item)
    {
        QStringList out;
        for (const auto& row : db->query(uR"sql(
                SELECT Acc_Code FROM Rpt_Bill_D WHERE Rep_Kind = :K AND Item_PCode = :I
                ORDER BY Item_Code)sql"_s,
                                         {{u"K"_s, kind}, {u"I"_s, item}})
                                   .rows)
            out << row[0].toString();
        return out;
    }
};

TEST_P(StatementLayoutsTest, NewYearHasTheItemsAndTheStandardLayout)
{
    // Items 1 to 5 belong to kind T, the balance sheet, and items 6 and 7 to kind S, which makes
    // seven.
    EXPECT_EQ(db->scalar(uR"sql(
        SELECT COUNT(*) FROM Rpt_Bill_H WHERE visible = 1 AND ((RepKind = 'T' AND Item_PCode IN ('1', '2', '3',
        '4', '5')) OR (RepKind = 'S' AND Item_PCode IN ('6', '7'))))sql"_s)
                  .toInt(),
              7);
    EXPECT_EQ(db->scalar(uR"sql(
        SELECT COUNT(*) FROM Rpt_Bill_H WHERE Mandeh_Kind = 1 AND Item_PCode IN ('3', '4', '5', '6'))sql"_s)
                  .toInt(),
              4)
        << "liabilities, equity and revenue are credits, the rest debits";

    // Every level-2 account of groups 1 to 6 exactly once, none of group 9, none removable.
    EXPECT_EQ(db->scalar(uR"sql(
        SELECT COUNT(*) FROM Accounting_Code A WHERE A.Acc_Level = 2 AND SUBSTR(A.Acc_Code, 1, 1) <> '9'
        AND (SELECT COUNT(*) FROM Rpt_Bill_D D WHERE D.Acc_Code = A.Acc_Code) <> 1)sql"_s)
                  .toInt(),
              0);
    // The left join keeps layout rows whose account is not in the chart. They show up with a null
    // Acc_Level and are counted as wrong too.
    EXPECT_EQ(db->scalar(uR"sql(
        SELECT COUNT(*) FROM Rpt_Bill_D D LEFT JOIN Accounting_Code A ON A.Acc_Code = D.Acc_Code
        WHERE A.Acc_Level IS NULL OR A.Acc_Level <> 2 OR SUBSTR(D.Acc_Code, 1, 1) = '9' OR D.Can_Del <> 0)sql"_s)
                  .toInt(),
              0);
    // No account beside its own ancestor or descendant in one item.
    EXPECT_EQ(db->scalar(uR"sql(
        SELECT COUNT(*) FROM Rpt_Bill_D A INNER JOIN Rpt_Bill_D B ON A.Rep_Kind = B.Rep_Kind
        AND A.Item_PCode = B.Item_PCode AND LENGTH(B.Acc_Code) > LENGTH(A.Acc_Code)
        AND SUBSTR(B.Acc_Code, 1, LENGTH(A.Acc_Code)) = A.Acc_Code)sql"_s)
                  .toInt(),
              0);
    EXPECT_EQ(accountsOf(u"T"_s, u"1"_s), (QStringList{u"1001"_s, u"1002"_s, u"1003"_s}));
    // Items 2 and 4 exist but start without accounts, which later tests use to add to an item with
    // nothing in it.
    EXPECT_EQ(accountsOf(u"T"_s, u"2"_s), QStringList{});
    EXPECT_EQ(accountsOf(u"T"_s, u"3"_s), (QStringList{u"2001"_s, u"2002"_s}));
    EXPECT_EQ(accountsOf(u"T"_s, u"4"_s), QStringList{});
    EXPECT_EQ(accountsOf(u"T"_s, u"5"_s), (QStringList{u"3001"_s, u"3004"_s}));
    EXPECT_EQ(accountsOf(u"S"_s, u"6"_s), (QStringList{u"4001"_s, u"4002"_s, u"4003"_s}));
    EXPECT_EQ(accountsOf(u"S"_s, u"7"_s), (QStringList{u"5001"_s, u"6001"_s}));
    // Numbered as additions are: after the start value, Sort_Nu from 2; the item's balance side copied.
    const QStringList rows = layout();
    // The cells are kind, item, account, number, sort and removable. 4001 is the first account of
    // item 6 and so gets 6111 and sort 2; 4003 is the third and gets 6113 and sort 4.
    EXPECT_TRUE(rows.contains(u"S 6 4001 6111 2 0"_s)) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(u"S 6 4003 6113 4 0"_s));
    EXPECT_TRUE(rows.contains(u"S 7 6001 7112 3 0"_s));
    EXPECT_TRUE(rows.contains(u"T 3 2001 3111 2 0"_s));
    EXPECT_EQ(db->scalar(uR"sql(
        SELECT COUNT(*) FROM Rpt_Bill_D D INNER JOIN Rpt_Bill_H H ON H.RepKind = D.Rep_Kind
        AND H.Item_PCode = D.Item_PCode WHERE D.Kind_Mandeh <> H.Mandeh_Kind)sql"_s)
                  .toInt(),
              0);
}

TEST_P(StatementLayoutsTest, AdditionIsRefusedAndChangesNothing)
{
    // Puts a level-3 account into item 2, so that adding its parent 1001 there meets a descendant.
    // It succeeds although 1001 already stands in item 1, because the ancestor rule looks at one
    // item at a time.
    ASSERT_EQ(add(u"T"_s, u"2"_s, u"10010001"_s).returnValue, StatementLayoutDone);
    // Item 8 gets a header but no start value to number from, which is a different refusal from an
    // item that doesn't exist.
    db->exec(uR"sql(INSERT INTO Rpt_Bill_H (RepKind, Item_PCode, Item_Name, Mandeh_Kind, visible)
                    VALUES ('T', '8', 'x', 0, 1))sql"_s);
    struct Case {
        const char* what;
        const char* kind;
        const char* item;
        const char* code;
        int expected;
    } const cases[] = {
        {"a group", "T", "2", "1", StatementAccountIsGroup},
        {"an account the item has", "T", "1", "1001", StatementAccountThere},
        {"a level-2 account over one of its level-3 children", "T", "2", "1001", StatementDescendantThere},
        {"a level-3 account under its level-2 parent", "T", "1", "10020001", StatementAncestorThere},
        {"a level-4 account two levels under an account", "T", "1", "1002000200001", StatementAncestorThere},
        {"an account not in the chart", "T", "2", "1999", StatementAccountUnknown},
        {"an item the kind does not have", "S", "1", "10020001", StatementItemUnknown},
        {"an item without a start value", "T", "8", "10020001", StatementItemNoStart},
        {"a kind that is neither", "X", "1", "10020001", StatementKindUnknown},
    };
    // Taken after the setup addition, so that it holds the row the descendant case depends on.
    const QStringList before = layout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(add(QString::fromLatin1(c.kind), QString::fromLatin1(c.item), QString::fromLatin1(c.code))
                      .returnValue,
                  c.expected);
        // Compared inside the loop, so a refusal that still wrote something is reported under its
        // own case. It also means every case starts from the same layout.
        EXPECT_EQ(layout(), before);
    }
}

TEST_P(StatementLayoutsTest, AdditionsNumberFromTheItemsStartValue)
{
    // With the standard rows in place, 4001 would refuse 40010001 as an account under it. Emptying
    // the kind also lets the numbering be seen from its beginning.
    db->exec(uR"sql(DELETE FROM Rpt_Bill_D WHERE Rep_Kind = 'S')sql"_s);
    auto first = add(u"S"_s, u"6"_s, u"40010001"_s);
    ASSERT_EQ(first.returnValue, StatementLayoutDone);
    // The first account of the emptied item gets 6111 again, so numbers follow the rows present
    // and not a counter that remembers deleted ones.
    EXPECT_EQ(first.output(u"Item_Code"_s).toInt(), 6111);
    EXPECT_EQ(first.output(u"Sort_Nu"_s).toInt(), 2);
    auto next = add(u"S"_s, u"6"_s, u"40020001"_s);
    EXPECT_EQ(next.output(u"Item_Code"_s).toInt(), 6112);
    EXPECT_EQ(next.output(u"Sort_Nu"_s).toInt(), 3);
    // Item 2 has no rows yet, so this is its first number. The distance from the item's own digit
    // differs between items: 2101 here, but 6111 for item 6.
    EXPECT_EQ(add(u"T"_s, u"2"_s, u"10010001"_s).output(u"Item_Code"_s).toInt(), 2101);
    EXPECT_EQ(add(u"T"_s, u"1"_s, u"20010001"_s).output(u"Item_Code"_s).toInt(), 1114)
        << "after the standard layout's 1111 to 1113";
    const QStringList rows = layout();
    // The last cell is 1: an added row can be removed, while the standard rows carry 0.
    EXPECT_TRUE(rows.contains(u"S 6 40010001 6111 2 1"_s)) << rows.join(u'\n').toStdString();
    // The row keeps its own copy of the account's name, without surrounding spaces.
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT Item_Name FROM Rpt_Bill_D WHERE Acc_Code = '40010001')sql"_s).toString(),
        db->scalar(uR"sql(SELECT TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = '40010001')sql"_s)
            .toString());
    // The balance side comes from the item: item 6 is a credit item, so the row gets 1.
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT Kind_Mandeh FROM Rpt_Bill_D WHERE Acc_Code = '40010001')sql"_s).toInt(), 1);
}

TEST_P(StatementLayoutsTest, RemovingKeepsTheStandardRows)
{
    ASSERT_EQ(add(u"T"_s, u"1"_s, u"20010001"_s).returnValue, StatementLayoutDone);
    ASSERT_EQ(add(u"T"_s, u"1"_s, u"20020001"_s).returnValue, StatementLayoutDone);
    // 1001 is a standard row and is refused with a code of its own, so a caller can tell it from a
    // row that isn't there.
    EXPECT_EQ(remove(u"T"_s, u"1"_s, u"1001"_s).returnValue, StatementRowKept);
    EXPECT_EQ(remove(u"T"_s, u"1"_s, u"9999"_s).returnValue, StatementRowUnknown);
    auto one = remove(u"T"_s, u"1"_s, u"20010001"_s);
    EXPECT_EQ(one.returnValue, StatementLayoutDone);
    EXPECT_EQ(one.output(u"Deleted"_s).toInt(), 1);
    // Added again so that two removable rows stand beside the three standard ones before
    // everything is removed.
    ASSERT_EQ(add(u"T"_s, u"1"_s, u"20010001"_s).returnValue, StatementLayoutDone);
    auto all = remove(u"T"_s, u"1"_s, QString(), true);
    EXPECT_EQ(all.returnValue, StatementLayoutDone);
    // Two of the five rows go. Only removable ones are deleted and counted.
    EXPECT_EQ(all.output(u"Deleted"_s).toInt(), 2);
    EXPECT_EQ(accountsOf(u"T"_s, u"1"_s), (QStringList{u"1001"_s, u"1002"_s, u"1003"_s}));
}

TEST_P(StatementLayoutsTest, RebuildReplacesOneKindsLayout)
{
    const QStringList standard = layout();
    // An added balance sheet row, which the rebuild has to drop.
    ASSERT_EQ(add(u"T"_s, u"2"_s, u"10010001"_s).returnValue, StatementLayoutDone);
    // An added row of the other kind, which the rebuild has to leave alone.
    ASSERT_EQ(add(u"S"_s, u"6"_s, u"50010001"_s).returnValue, StatementLayoutDone);
    // A standard row is taken away, so the rebuild must also put back what is missing, not just
    // clear additions.
    db->exec(uR"sql(DELETE FROM Rpt_Bill_D WHERE Acc_Code = '1002')sql"_s);
    EXPECT_EQ(db->call(u"Set_Rpt_Bill;1"_s, {{u"Rep_Kind"_s, u"T"_s}}).returnValue, StatementLayoutDone);
    QStringList expected = standard;
    // The fourth account in item 6 after 4001 to 4003, hence number 6114 and sort 5. The final 1
    // marks it as removable.
    expected << u"S 6 50010001 6114 5 1"_s;
    // The expected row was appended at the end, so both lists are put into the same text order
    // before they are compared.
    expected.sort();
    QStringList now = layout();
    now.sort();
    EXPECT_EQ(now, expected) << "the balance sheet rebuilt, the other statement's rows kept";
    EXPECT_EQ(db->call(u"Set_Rpt_Bill;1"_s, {{u"Rep_Kind"_s, u"Q"_s}}).returnValue, StatementKindUnknown);
}

TEST_P(StatementLayoutsTest, RebuildFailingPartWayLeavesTheEarlierLayout)
{
    // This added row is the telltale: a rebuild drops it, so it survives only if the deletion is
    // undone.
    ASSERT_EQ(add(u"T"_s, u"2"_s, u"10010001"_s).returnValue, StatementLayoutDone);
    // A second level-2 account named as the first, under an index that takes one name per kind: the rebuild
    // fails after it has deleted the kind's rows and written the first accounts.
    db->exec(uR"sql(CREATE UNIQUE INDEX IX_Test_Rpt_Bill_Name ON Rpt_Bill_D (Rep_Kind, Item_Name))sql"_s);
    // The new account belongs to group 1, so the rebuild of kind T picks it up and collides with
    // the name of 1001.
    db->exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                    SELECT '1004', Acc_Name, 2, '1' FROM Accounting_Code WHERE Acc_Code = '1001')sql"_s);
    const QStringList before = layout();
    // A database failure reaches the caller as an exception, unlike the refusals, which come back
    // as return codes.
    EXPECT_THROW(db->call(u"Set_Rpt_Bill;1"_s, {{u"Rep_Kind"_s, u"T"_s}}), engine::EngineError);
    // Holds only if the deletion and the rows already written are rolled back together, with the
    // old numbers intact.
    EXPECT_EQ(layout(), before);
}

OUTLET_ON_ALL_ENGINES(StatementLayoutsTest);

} // namespace
