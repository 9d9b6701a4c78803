// The defined values: numbering within a list, one text per list, renames and deletions that keep
// read-only rows, and two workstations adding to one list at once.
#include "AccountsFixture.h"

#include "server/accounts/DefinedValues.h"
#include "server/engine/EngineError.h"

#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace
{

using namespace server::accounts;

// The (Kind, Typ) pair names a list. add takes its connection as an argument so that two threads
// can each bring their own, while idOf and notes read through the fixture's.
class DefinedValueTest : public AccountsFixture
{
protected:
    engine::ProcResult add(engine::Connection& c, const QString& note, int kind, int typ = 0)
    {
        return c.call(u"New_Defined_Value;1"_s, {{u"Note"_s, note},
                                                 {u"GreaterThan"_s, 0},
                                                 {u"LessThan"_s, 0},
                                                 {u"Def"_s, 0},
                                                 {u"ReadOnly"_s, false},
                                                 {u"Kind"_s, kind},
                                                 {u"Typ"_s, typ}});
    }
    // A text that the list does not hold converts to 0, an ID that the procedures are expected to
    // answer as missing.
    qint64 idOf(const QString& note, int kind, int typ = 0)
    {
        return db
            ->scalar(uR"sql(SELECT ID FROM Defined_Value WHERE Note = :N AND Kind = :K AND Typ = :T)sql"_s,
                     {{u"N"_s, note}, {u"K"_s, kind}, {u"T"_s, typ}})
            .toLongLong();
    }
    // Gives the list as "number text" in number order, so one comparison checks the numbers, the
    // texts and that no other row is there.
    QStringList notes(int kind, int typ = 0)
    {
        QStringList out;
        for (const auto& r : db->query(uR"sql(
            SELECT Num, Note FROM Defined_Value WHERE Kind = :K AND Typ = :T
            ORDER BY Num)sql"_s,
                                       {{u"K"_s, kind}, {u"T"_s, typ}})
                                 .rows)
            out << u"%1 %2"_s.arg(r[0].toInt()).arg(r[1].toString());
        return out;
    }
    // Returns a visible text when nothing was thrown, so a call that was wrongly accepted cannot
    // be mistaken for an error without a constraint. Exceptions of other types pass through and
    // fail the test.
    static QString failingConstraint(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const engine::EngineError& e) {
            return e.constraint();
        }
        return u"(no error)"_s;
    }
};

TEST_P(DefinedValueTest, NumbersCountWithinEachListAndAnswerTheNewNumber)
{
    EXPECT_EQ(add(*db, u"ملت"_s, 0).returnValue, 1);
    EXPECT_EQ(add(*db, u"ملي"_s, 0).returnValue, 2);
    // List (4, 1) starts at 1 although (0, 0) has reached 2, and (4, 2) below starts at 1 again:
    // sharing the Kind alone does not share the numbering.
    const auto other = add(*db, u"تسويه"_s, 4, 1);
    EXPECT_EQ(other.returnValue, 1) << "another (Kind, Typ) pair has numbers of its own";
    EXPECT_EQ(other.output(u"ID"_s).toLongLong(), idOf(u"تسويه"_s, 4, 1));
    EXPECT_EQ(add(*db, u"پرداخت"_s, 4, 2).returnValue, 1);
    EXPECT_EQ(notes(0), (QStringList{u"1 ملت"_s, u"2 ملي"_s}));
    EXPECT_EQ(db->scalar(uR"sql(SELECT ReadOnly FROM Defined_Value WHERE Note = 'ملي')sql"_s).toInt(), 0);
}

TEST_P(DefinedValueTest, AListKeptBeforeItsCounterContinuesAfterItsGreatestNumber)
{
    // Written past the procedure, so the list has a row but nothing has counted it yet. The next
    // number must come from the greatest one stored: 7 + 1 = 8.
    db->exec(uR"sql(
        INSERT INTO Defined_Value (Num, Note, Kind, Typ)
        VALUES (7, 'قديمي', 16, 0))sql"_s);
    EXPECT_EQ(add(*db, u"جديد"_s, 16).returnValue, 8);
}

TEST_P(DefinedValueTest, ATextIsRefusedTwiceInOneListButNotInTwo)
{
    add(*db, u"تهران"_s, 1);
    add(*db, u"مشهد"_s, 1);
    EXPECT_EQ(failingConstraint([&] { add(*db, u"تهران"_s, 1); }), u"IX_Defined_Value"_s);
    EXPECT_EQ(notes(1), (QStringList{u"1 تهران"_s, u"2 مشهد"_s}))
        << "the refused call leaves nothing, not even a used number";
    EXPECT_EQ(add(*db, u"تهران"_s, 7).returnValue, 1) << "a reminder text may equal a city";
}

TEST_P(DefinedValueTest, RenameRefusesATextTheListHoldsAndKeepsReadOnlyRows)
{
    add(*db, u"الف"_s, 12);
    add(*db, u"ب"_s, 12);
    add(*db, u"ب"_s, 2); // the same text in another list does not count
    // Inserted directly because add passes ReadOnly as false. Number 9 keeps it clear of 1 and 2,
    // which the two calls above took in this list.
    db->exec(uR"sql(
        INSERT INTO Defined_Value (Num, Note, Kind, Typ, ReadOnly)
        VALUES (9, 'سيستمي', 12, 0, 1))sql"_s);
    // A read-only or missing row is answered by the return value, but a text already in the list
    // surfaces as an exception from the unique index, hence the two ways of checking below.
    auto rename = [&](qint64 id, const QString& note) {
        return db->call(u"VX_Rename_Defined_Value;1"_s, {{u"ID"_s, id}, {u"Note"_s, note}}).returnValue;
    };
    EXPECT_EQ(failingConstraint([&] { rename(idOf(u"الف"_s, 12), u"ب"_s); }), u"IX_Defined_Value"_s);
    // The new text is stored without its outer spaces and the row keeps number 1, as the list at
    // the end shows.
    EXPECT_EQ(rename(idOf(u"الف"_s, 12), u"  ج  "_s), DefinedValueDone);
    EXPECT_EQ(rename(idOf(u"سيستمي"_s, 12), u"د"_s), DefinedValueReadOnly);
    EXPECT_EQ(rename(999999, u"د"_s), DefinedValueMissing);
    EXPECT_EQ(notes(12), (QStringList{u"1 ج"_s, u"2 ب"_s, u"9 سيستمي"_s}));
}

TEST_P(DefinedValueTest, DeleteKeepsReadOnlyRows)
{
    add(*db, u"حذفي"_s, 16);
    db->exec(uR"sql(
        INSERT INTO Defined_Value (Num, Note, Kind, Typ, ReadOnly)
        VALUES (5, 'ثابت', 16, 0, 1))sql"_s);
    auto del = [&](qint64 id) { return db->call(u"VX_Del_Defined_Value;1"_s, {{u"ID"_s, id}}).returnValue; };
    EXPECT_EQ(del(idOf(u"ثابت"_s, 16)), DefinedValueReadOnly);
    EXPECT_EQ(del(idOf(u"حذفي"_s, 16)), DefinedValueDone);
    // The row is gone by now, so idOf yields 0 and the second deletion reports a missing row
    // instead of succeeding again.
    EXPECT_EQ(del(idOf(u"حذفي"_s, 16)), DefinedValueMissing);
    EXPECT_EQ(notes(16), QStringList{u"5 ثابت"_s});
}

TEST_P(DefinedValueTest, TwoConnectionsAddingToOneListGetDistinctNumbers)
{
    constexpr int perStation = 25;
    // Exceptions are turned into text because one that leaves a std::thread's function ends the
    // whole process. The main thread asserts on the texts after both joins.
    auto station = [this](int which, std::vector<int>* nums, std::string* error) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < perStation; ++i) {
                // The station and the index make each text different, so the one-text-per-list
                // index cannot refuse a call and the numbering alone is under test.
                const auto r = add(*c, u"شرح %1-%2"_s.arg(which).arg(i), 12);
                nums->push_back(r.returnValue);
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    std::vector<int> first, second;
    std::string e1, e2;
    std::thread t1(station, 1, &first, &e1);
    std::thread t2(station, 2, &second, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    std::set<int> nums(first.begin(), first.end());
    nums.insert(second.begin(), second.end());
    // A number given twice would leave fewer than 50 entries in the set, and a skipped one would
    // push the greatest past 50. Both checks together show the numbers 1 to 50 without gaps.
    EXPECT_EQ(nums.size(), size_t(2 * perStation));
    EXPECT_EQ(*nums.rbegin(), 2 * perStation);
}

} // namespace

OUTLET_ON_ALL_ENGINES(DefinedValueTest);
