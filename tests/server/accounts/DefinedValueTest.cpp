// The defined values: numbering within a list, one text per list, renames and deletions that keep
// read-only rows, and two workstations adding to one list at once.
#include "AccountsFixture.h"

#include "server/accounts/DefinedValues.h"
#include "server/engine/EngineError.h"

#include <set>
#include <thread>

namespace
{

using namespace server::accounts;

class DefinedValueTest : public AccountsFixture
{
protected:
    engine::ProcResult add(engine::Connection& c, const QString& note, int kind, int typ = 0)
    {
        return c.call(QStringLiteral("New_Defined_Value;1"), {{QStringLiteral("Note"), note},
                                                              {QStringLiteral("GreaterThan"), 0},
                                                              {QStringLiteral("LessThan"), 0},
                                                              {QStringLiteral("Def"), 0},
                                                              {QStringLiteral("ReadOnly"), false},
                                                              {QStringLiteral("Kind"), kind},
                                                              {QStringLiteral("Typ"), typ}});
    }
    qint64 idOf(const QString& note, int kind, int typ = 0)
    {
        return db
            ->scalar(
                QStringLiteral("SELECT ID FROM Defined_Value WHERE Note = :N AND Kind = :K AND Typ = :T"),
                {{QStringLiteral("N"), note}, {QStringLiteral("K"), kind}, {QStringLiteral("T"), typ}})
            .toLongLong();
    }
    QStringList notes(int kind, int typ = 0)
    {
        QStringList out;
        for (const auto& r :
             db->query(QStringLiteral("SELECT Num, Note FROM Defined_Value WHERE Kind = :K AND Typ = :T "
                                      "ORDER BY Num"),
                       {{QStringLiteral("K"), kind}, {QStringLiteral("T"), typ}})
                 .rows)
            out << QStringLiteral("%1 %2").arg(r[0].toInt()).arg(r[1].toString());
        return out;
    }
    static QString failingConstraint(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const engine::EngineError& e) {
            return e.constraint();
        }
        return QStringLiteral("(no error)");
    }
};

TEST_P(DefinedValueTest, NumbersCountWithinEachListAndAnswerTheNewNumber)
{
    EXPECT_EQ(add(*db, QStringLiteral("ملت"), 0).returnValue, 1);
    EXPECT_EQ(add(*db, QStringLiteral("ملي"), 0).returnValue, 2);
    const auto other = add(*db, QStringLiteral("تسويه"), 4, 1);
    EXPECT_EQ(other.returnValue, 1) << "another (Kind, Typ) pair has numbers of its own";
    EXPECT_EQ(other.output(QStringLiteral("ID")).toLongLong(), idOf(QStringLiteral("تسويه"), 4, 1));
    EXPECT_EQ(add(*db, QStringLiteral("پرداخت"), 4, 2).returnValue, 1);
    EXPECT_EQ(notes(0), (QStringList{QStringLiteral("1 ملت"), QStringLiteral("2 ملي")}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ReadOnly FROM Defined_Value WHERE Note = 'ملي'")).toInt(), 0);
}

TEST_P(DefinedValueTest, AListKeptBeforeItsCounterContinuesAfterItsGreatestNumber)
{
    db->exec(QStringLiteral("INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (7, 'قديمي', 16, 0)"));
    EXPECT_EQ(add(*db, QStringLiteral("جديد"), 16).returnValue, 8);
}

TEST_P(DefinedValueTest, ATextIsRefusedTwiceInOneListButNotInTwo)
{
    add(*db, QStringLiteral("تهران"), 1);
    add(*db, QStringLiteral("مشهد"), 1);
    EXPECT_EQ(failingConstraint([&] { add(*db, QStringLiteral("تهران"), 1); }),
              QStringLiteral("IX_Defined_Value"));
    EXPECT_EQ(notes(1), (QStringList{QStringLiteral("1 تهران"), QStringLiteral("2 مشهد")}))
        << "the refused call leaves nothing, not even a used number";
    EXPECT_EQ(add(*db, QStringLiteral("تهران"), 7).returnValue, 1) << "a reminder text may equal a city";
}

TEST_P(DefinedValueTest, RenameRefusesATextTheListHoldsAndKeepsReadOnlyRows)
{
    add(*db, QStringLiteral("الف"), 12);
    add(*db, QStringLiteral("ب"), 12);
    add(*db, QStringLiteral("ب"), 2); // the same text in another list does not count
    db->exec(QStringLiteral(
        "INSERT INTO Defined_Value (Num, Note, Kind, Typ, ReadOnly) VALUES (9, 'سيستمي', 12, 0, 1)"));
    auto rename = [&](qint64 id, const QString& note) {
        return db
            ->call(QStringLiteral("VX_Rename_Defined_Value;1"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("Note"), note}})
            .returnValue;
    };
    EXPECT_EQ(failingConstraint([&] { rename(idOf(QStringLiteral("الف"), 12), QStringLiteral("ب")); }),
              QStringLiteral("IX_Defined_Value"));
    EXPECT_EQ(rename(idOf(QStringLiteral("الف"), 12), QStringLiteral("  ج  ")), DefinedValueDone);
    EXPECT_EQ(rename(idOf(QStringLiteral("سيستمي"), 12), QStringLiteral("د")), DefinedValueReadOnly);
    EXPECT_EQ(rename(999999, QStringLiteral("د")), DefinedValueMissing);
    EXPECT_EQ(notes(12),
              (QStringList{QStringLiteral("1 ج"), QStringLiteral("2 ب"), QStringLiteral("9 سيستمي")}));
}

TEST_P(DefinedValueTest, DeleteKeepsReadOnlyRows)
{
    add(*db, QStringLiteral("حذفي"), 16);
    db->exec(QStringLiteral(
        "INSERT INTO Defined_Value (Num, Note, Kind, Typ, ReadOnly) VALUES (5, 'ثابت', 16, 0, 1)"));
    auto del = [&](qint64 id) {
        return db->call(QStringLiteral("VX_Del_Defined_Value;1"), {{QStringLiteral("ID"), id}}).returnValue;
    };
    EXPECT_EQ(del(idOf(QStringLiteral("ثابت"), 16)), DefinedValueReadOnly);
    EXPECT_EQ(del(idOf(QStringLiteral("حذفي"), 16)), DefinedValueDone);
    EXPECT_EQ(del(idOf(QStringLiteral("حذفي"), 16)), DefinedValueMissing);
    EXPECT_EQ(notes(16), QStringList{QStringLiteral("5 ثابت")});
}

TEST_P(DefinedValueTest, TwoConnectionsAddingToOneListGetDistinctNumbers)
{
    constexpr int perStation = 25;
    auto station = [this](int which, std::vector<int>* nums, std::string* error) {
        try {
            auto c = inst->connect(QStringLiteral("Shop_1403"));
            for (int i = 0; i < perStation; ++i) {
                const auto r = add(*c, QStringLiteral("شرح %1-%2").arg(which).arg(i), 12);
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
    EXPECT_EQ(nums.size(), size_t(2 * perStation));
    EXPECT_EQ(*nums.rbegin(), 2 * perStation);
}

} // namespace

OUTLET_ON_ALL_ENGINES(DefinedValueTest);
