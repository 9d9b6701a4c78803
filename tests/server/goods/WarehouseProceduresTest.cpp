// Warehouses, their parts and the goods held in them, on both engines.

#include "GoodsFixture.h"

#include "server/goods/GoodsUsage.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/WarehouseProcedures.h"

#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

// Exercises the warehouse procedures through a live database: creating and deleting warehouses,
// dividing them into sections and shelves, and placing goods in them. The helpers wrap the
// procedure calls and hand back a return code or one output, while the tests read the tables
// directly to see what a call left behind. Warehouses 100 and 101 are taken as present from the
// start. A state that no procedure here produces, such as stock on hand, is written with plain SQL
// before the call.
class WarehouseProceduresTest : public GoodsFixture
{
protected:
    // Gives the new warehouse's code on success and otherwise the return code as decimal text, so
    // one string comparison covers both outcomes. A null code, the default, leaves the choice of
    // number to the procedure. A database exception is not caught here, which lets violated() see
    // it.
    QString createdCode(const QString& name, const QVariant& code = {}, const QVariant& keeper = {})
    {
        const auto r =
            db->call(u"Create_Anbar;1"_s,
                     {{u"A_Name"_s, name}, {u"A_Code"_s, code}, {u"Ctrl"_s, false}, {u"PCode_IM"_s, keeper}});
        return r.returnValue == AnbarCreated ? r.output(u"A_Code"_s).toString()
                                             : QString::number(r.returnValue);
    }
    // Passing true for withGoods turns AnbarHasGoods into a deletion, but does not get past stock,
    // the default warehouse or a registered use.
    int delAnbar(const QString& code, bool withGoods)
    {
        return call(u"Del_AnberID;1"_s, {{u"A_Code"_s, code}, {u"Del_Kala"_s, withGoods}});
    }
    int allKala(const QString& code) { return call(u"Create_All_Kala_in_Anbar;1"_s, {{u"A_Code"_s, code}}); }
    // anbars is a comma-separated list of warehouse codes, and the item gets an Inventory row in
    // each. The check is an EXPECT because GoogleTest's fatal assertions cannot be used in a
    // function that returns a value.
    QString addKala(const QString& name, const QString& anbars = u"100"_s)
    {
        auto p = kala(name);
        p[u"AnbarList"_s] = anbars;
        const auto r = newKala(p);
        EXPECT_EQ(r.returnValue, KalaCreated);
        return r.output(u"K_Code"_s).toString();
    }
    // A null parent makes a section, a section's id makes a shelf. The outcome is reported only
    // through the code pointer; a caller that leaves it out sees a refusal at most as an id of 0,
    // which is what a null output converts to.
    qint64 newPart(const QString& anbar, const QString& name, const QVariant& parent = {},
                   int* code = nullptr)
    {
        const auto r = db->call(u"New_AnbarPart;1"_s,
                                {{u"A_Code"_s, anbar}, {u"AP_Name"_s, name}, {u"AP_Parent"_s, parent}});
        if (code)
            *code = r.returnValue;
        return r.output(u"AP_ID"_s).toLongLong();
    }
    int delPart(qint64 id) { return call(u"Del_AnbarPart;1"_s, {{u"AP_ID"_s, id}}); }
    // Reads the stored flag instead of counting the children, so a flag that no longer agrees with
    // the rows would show up.
    int hasChild(qint64 id)
    {
        return db->scalar(uR"sql(SELECT AP_HasChild FROM AnbarPart WHERE AP_ID = :ID)sql"_s, {{u"ID"_s, id}})
            .toInt();
    }
};

TEST_P(WarehouseProceduresTest, CreateAnbarNumbersBelow900AndRefuses)
{
    // Automatic numbers follow the highest code under 900: 101 gives 102, and after 900 is taken
    // by hand the highest is still 102, so 103 comes next.
    EXPECT_EQ(createdCode(u"انبار سوم"_s), u"102"_s);
    EXPECT_EQ(createdCode(u"ضايعات"_s, u"900"_s), u"900"_s);
    EXPECT_EQ(createdCode(u"انبار چهارم"_s),
              u"103"_s); // system warehouses do not move the numbering
    // A six-character code gets the same answer as a duplicate; a blank name and an unknown keeper
    // get the general error. None of these refusals uses up a number, since 104 is still the next
    // one handed out.
    EXPECT_EQ(createdCode(u"تکراري"_s, u"100"_s), QString::number(AnbarCodeTaken));
    EXPECT_EQ(createdCode(u"بلند"_s, u"123456"_s), QString::number(AnbarCodeTaken));
    EXPECT_EQ(createdCode(u"  "_s), QString::number(AnbarCreateError));
    EXPECT_EQ(createdCode(u"بي انباردار"_s, {}, u"100001"_s), QString::number(AnbarCreateError));
    // A repeated name has no return code of its own: it surfaces as a violation of the index,
    // which violated() reports by name.
    EXPECT_EQ(violated([&] { createdCode(u"انبار شعبه"_s); }), u"IX_AnbarId"_s);

    // The same keeper was refused above while Personnel had no such row. With the row in place the
    // code is accepted and stored in M_PCode.
    db->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'انباردار'))sql"_s);
    EXPECT_EQ(createdCode(u"با انباردار"_s, {}, u"100001"_s), u"104"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT M_PCode FROM AnbarId WHERE A_Code = '104')sql"_s).toString(),
              u"100001"_s);
    // The end of the range taken: the lowest free code.
    ASSERT_EQ(createdCode(u"آخر"_s, u"899"_s), u"899"_s);
    // One past 899 would enter the system range, so the search goes back to the lowest gap. 100 to
    // 104 are taken, which makes it 105.
    EXPECT_EQ(createdCode(u"بعد از آخر"_s), u"105"_s);
    // Fills 106 to 898 directly. Together with 100 to 105 and 899 that leaves no number under 900.
    // A single transaction avoids 793 separate commits.
    db->begin();
    for (int code = 106; code < 899; ++code)
        db->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES (:C, :C))sql"_s,
                 {{u"C"_s, QString::number(code)}});
    db->commit();
    EXPECT_EQ(createdCode(u"يکي بيشتر"_s), QString::number(AnbarCodesExhausted));
    EXPECT_EQ(createdCode(u"سيستمي"_s, u"950"_s),
              u"950"_s); // a given code still fits
}

TEST_P(WarehouseProceduresTest, TwoConnectionsCreatingWarehousesAtOnceGetDistinctCodes)
{
    constexpr int perStation = 30;
    // Each thread opens its own connection, so the two callers compete inside the database and not
    // over a shared handle. A thread writes only to the list and string passed to it, and these
    // are read after both joins, so they need no lock.
    auto station = [this](int which, QStringList* codes, std::string* error) {
        // An exception that leaves a thread's function ends the whole process through
        // std::terminate, so a failure travels back as text instead.
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < perStation; ++i) {
                const auto r =
                    c->call(u"Create_Anbar;1"_s, {{u"A_Name"_s, u"انبار %1-%2"_s.arg(which).arg(i)},
                                                  {u"A_Code"_s, QVariant()},
                                                  {u"Ctrl"_s, false},
                                                  {u"PCode_IM"_s, QVariant()}});
                if (r.returnValue != AnbarCreated)
                    throw std::runtime_error("Create_Anbar answered " + std::to_string(r.returnValue));
                codes->append(r.output(u"A_Code"_s).toString());
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    QStringList first, second;
    std::string e1, e2;
    std::thread t1(station, 1, &first, &e1);
    std::thread t2(station, 2, &second, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    // The set folds duplicates, so 60 entries from two lists of 30 mean that no code was given out
    // twice.
    std::set<QString> codes(first.begin(), first.end());
    codes.insert(second.begin(), second.end());
    EXPECT_EQ(codes.size(), size_t(2 * perStation));
    // 60 codes after 101 without a gap end at 161. The set sorts as text, which agrees with
    // numeric order because these codes all have three digits.
    EXPECT_EQ(*codes.rbegin(), QString::number(101 + 2 * perStation));
}

TEST_P(WarehouseProceduresTest, CreateAllKalaInAnbarAnswersEachCase)
{
    // Made before there are any goods, so the first call finds nothing to add. The same warehouse
    // is filled successfully at the end.
    const QString empty = createdCode(u"خالي"_s);
    EXPECT_EQ(allKala(empty), AllKalaNoGoods);
    addKala(u"يک"_s);
    addKala(u"دو"_s, u"100,101"_s);
    EXPECT_EQ(allKala(u"555"_s), AllKalaNoAnbar);
    // One item is enough for a refusal: 101 holds only the second item, and the count of 1 shows
    // that the first was not added on the side.
    EXPECT_EQ(allKala(u"101"_s), AllKalaAnbarHasGoods);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = '101')sql"_s), 1);
    EXPECT_EQ(allKala(empty), AllKalaCreated);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = :A)sql"_s, {{u"A"_s, empty}}), 2);
}

TEST_P(WarehouseProceduresTest, DeletingAWarehouseThatHoldsStockIsRefused)
{
    const QString item = addKala(u"يک"_s, u"100,101"_s);
    // Three states block the deletion: Mojodi above zero, Mojodi below zero, and Mojodi at zero
    // with BYearMojodi at 4. Agreeing to lose the goods changes none of them, and the warehouse
    // and its goods row must both still be there afterwards.
    db->exec(uR"sql(UPDATE Inventory SET Mojodi = 2.5 WHERE A_Code = '101')sql"_s);
    EXPECT_EQ(delAnbar(u"101"_s, false), AnbarGoodsHaveStock);
    EXPECT_EQ(delAnbar(u"101"_s, true), AnbarGoodsHaveStock);
    db->exec(uR"sql(UPDATE Inventory SET Mojodi = -1 WHERE A_Code = '101')sql"_s);
    EXPECT_EQ(delAnbar(u"101"_s, true), AnbarGoodsHaveStock);
    db->exec(uR"sql(UPDATE Inventory SET Mojodi = 0, BYearMojodi = 4 WHERE A_Code = '101')sql"_s);
    EXPECT_EQ(delAnbar(u"101"_s, true), AnbarGoodsHaveStock);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM AnbarId WHERE A_Code = '101')sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = '101')sql"_s), 1);
    EXPECT_FALSE(item.isEmpty());
}

TEST_P(WarehouseProceduresTest, DeletingAWarehouseWithIdleGoodsAsksThenTakesThemAlong)
{
    addKala(u"يک"_s, u"100,101"_s);
    const qint64 section = newPart(u"101"_s, u"بخش الف"_s);
    const qint64 shelf = newPart(u"101"_s, u"قفسه 1"_s, section);
    // Puts the goods row on the shelf, so the deletion has to cope with goods that refer to a
    // shelf that in turn belongs to a section.
    db->exec(uR"sql(UPDATE Inventory SET AP_ID = :S WHERE A_Code = '101')sql"_s, {{u"S"_s, shelf}});
    // Without consent the answer is only a question and the goods row stays. With it, the goods
    // row and both parts go along with the warehouse, while the item keeps its row in 100.
    EXPECT_EQ(delAnbar(u"101"_s, false), AnbarHasGoods);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = '101')sql"_s), 1);
    EXPECT_EQ(delAnbar(u"101"_s, true), AnbarDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM AnbarId WHERE A_Code = '101')sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = '101')sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM AnbarPart)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = '100')sql"_s), 1);
}

TEST_P(WarehouseProceduresTest, DelAnberIdRefusals)
{
    // Two obstacles apply to 100. While 101 exists the answer is that 100 is the default; once 101
    // is gone, being the only warehouse is reported ahead of that, and clearing the default does
    // not change the answer.
    db->exec(uR"sql(INSERT INTO Options_Tillery (A_DefCode) VALUES ('100'))sql"_s);
    EXPECT_EQ(delAnbar(u"555"_s, false), AnbarDeleteMissing);
    EXPECT_EQ(delAnbar(u"100"_s, true), AnbarIsDefault);
    EXPECT_EQ(delAnbar(u"101"_s, false), AnbarDeleted); // empty: no question
    EXPECT_EQ(delAnbar(u"100"_s, true), AnbarIsTheOnlyOne);
    db->exec(uR"sql(UPDATE Options_Tillery SET A_DefCode = NULL)sql"_s);
    EXPECT_EQ(delAnbar(u"100"_s, true), AnbarIsTheOnlyOne);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM AnbarId)sql"_s), 1);
}

TEST_P(WarehouseProceduresTest, DocumentsOfLaterSubsystemsKeepTheirWarehouse)
{
    // Each kind of use answers its own code, in the order no answer of the user can lift first.
    ASSERT_EQ(createdCode(u"در حال استفاده"_s, u"777"_s), u"777"_s);
    // A registered query counts rows for :A_Code, and a count above zero blocks the deletion.
    // These three look at the warehouse's own name, so renaming 777 switches on one check at a
    // time without needing any documents.
    addUsageCheck(Usage::AnbarInUse, uR"sql(
                      SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A_Code
                      AND A_Name = 'در حال استفاده')sql"_s);
    addUsageCheck(Usage::AnbarMovement, uR"sql(
                      SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A_Code
                      AND A_Name = 'با کارکرد')sql"_s);
    addUsageCheck(Usage::AnbarDraft, uR"sql(
                      SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A_Code
                      AND A_Name = 'پيش فاکتور')sql"_s);
    struct Case {
        const char* name;
        int code;
    } cases[] = {{"در حال استفاده", AnbarInUse},
                 {"با کارکرد", AnbarGoodsHaveMovements},
                 {"پيش فاکتور", AnbarNamedByDrafts}};
    for (const Case& c : cases) {
        // The names are plain char literals, hence fromUtf8. They have to equal the text in the
        // queries above, or no check would fire.
        db->exec(uR"sql(UPDATE AnbarId SET A_Name = :N WHERE A_Code = '777')sql"_s,
                 {{u"N"_s, QString::fromUtf8(c.name)}});
        EXPECT_EQ(delAnbar(u"777"_s, true), c.code) << c.name;
    }
    // This name matches none of the queries, so the deletion goes through, which ties the earlier
    // refusals to the checks alone.
    db->exec(uR"sql(UPDATE AnbarId SET A_Name = 'آزاد' WHERE A_Code = '777')sql"_s);
    EXPECT_EQ(delAnbar(u"777"_s, true), AnbarDeleted);
}

TEST_P(WarehouseProceduresTest, PartsAreSectionsAndShelvesWithUniqueNames)
{
    int code = 0;
    const qint64 section = newPart(u"100"_s, u"بخش الف"_s, {}, &code);
    EXPECT_EQ(code, AnbarPartCreated);
    EXPECT_EQ(hasChild(section), 0);
    // The quotes must come back unchanged; a name spliced into the SQL text would break on them.
    // Adding the shelf also has to raise the section's flag from 0 to 1.
    const qint64 shelf = newPart(u"100"_s, u"قفسه 'يک'"_s, section, &code);
    EXPECT_EQ(code, AnbarPartCreated);
    EXPECT_EQ(hasChild(section), 1);
    EXPECT_EQ(db->scalar(uR"sql(SELECT AP_Name FROM AnbarPart WHERE AP_ID = :ID)sql"_s, {{u"ID"_s, shelf}})
                  .toString(),
              u"قفسه 'يک'"_s);

    newPart(u"100"_s, u"بخش الف"_s, {}, &code);
    EXPECT_EQ(code, AnbarPartNameTaken);
    // Names are unique across the whole warehouse, not per level, so a shelf cannot repeat its own
    // section's name. Warehouse 101 may use that name again, as the last creation shows.
    newPart(u"100"_s, u"بخش الف"_s, section, &code);
    EXPECT_EQ(code, AnbarPartNameTaken);
    newPart(u"100"_s, u"زير قفسه"_s, shelf, &code); // two levels only
    EXPECT_EQ(code, AnbarPartError);
    newPart(u"101"_s, u"قفسه ديگر"_s, section,
            &code); // a section of another warehouse
    EXPECT_EQ(code, AnbarPartError);
    newPart(u"555"_s, u"بخش"_s, {}, &code);
    EXPECT_EQ(code, AnbarPartError);
    newPart(u"100"_s, u"  "_s, {}, &code);
    EXPECT_EQ(code, AnbarPartError);
    newPart(u"101"_s, u"بخش الف"_s, {}, &code);
    EXPECT_EQ(code, AnbarPartCreated);

    // Goes around the procedure to show that the index holds the same rule against a direct
    // update.
    EXPECT_EQ(violated([&] {
                  db->exec(uR"sql(UPDATE AnbarPart SET AP_Name = 'بخش الف' WHERE AP_ID = :ID)sql"_s,
                           {{u"ID"_s, shelf}});
              }),
              u"IX_AnbarPart"_s);
}

TEST_P(WarehouseProceduresTest, DelAnbarPartRefusesPartsInUse)
{
    const QString item = addKala(u"يک"_s);
    const qint64 section = newPart(u"100"_s, u"بخش"_s);
    const qint64 shelf1 = newPart(u"100"_s, u"قفسه 1"_s, section);
    const qint64 shelf2 = newPart(u"100"_s, u"قفسه 2"_s, section);
    db->exec(uR"sql(UPDATE Inventory SET AP_ID = :S WHERE K_Code = :K)sql"_s,
             {{u"S"_s, shelf1}, {u"K"_s, item}});

    // Parts can only be taken away from the bottom up: a section waits for its shelves, and a
    // shelf waits until no goods row points at it.
    EXPECT_EQ(delPart(section), AnbarPartHasShelves);
    EXPECT_EQ(delPart(shelf1), AnbarPartHoldsGoods);
    EXPECT_EQ(delPart(9999), AnbarPartDeleteMissing);
    EXPECT_EQ(delPart(shelf2), AnbarPartDeleted);
    EXPECT_EQ(hasChild(section), 1); // shelf 1 is still there
    db->exec(uR"sql(UPDATE Inventory SET AP_ID = NULL WHERE K_Code = :K)sql"_s, {{u"K"_s, item}});
    EXPECT_EQ(delPart(shelf1), AnbarPartDeleted);
    // The flag falls with the last shelf, not with the first one removed.
    EXPECT_EQ(hasChild(section), 0);
    EXPECT_EQ(delPart(section), AnbarPartDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM AnbarPart)sql"_s), 0);
}

TEST_P(WarehouseProceduresTest, GoodsAreDefinedInAndTakenOutOfWarehouses)
{
    const QString item = addKala(u"يک"_s);
    auto assign = [&](const QString& anbar, const QString& kala) {
        return call(u"AssignKalaToAnbar;1"_s, {{u"A_Code"_s, anbar}, {u"K_Code"_s, kala}});
    };
    auto remove = [&](const QString& anbar, const QString& kala) {
        return call(u"RemoveKalaFromAnbar;1"_s, {{u"A_Code"_s, anbar}, {u"K_Code"_s, kala}});
    };
    // addKala has already put the item in 100, so a second assignment there is refused while 101
    // accepts it.
    EXPECT_EQ(assign(u"555"_s, item), AssignNoAnbar);
    EXPECT_EQ(assign(u"101"_s, u"10-023-99999999"_s), AssignNoKala);
    EXPECT_EQ(assign(u"100"_s, item), AssignAlready);
    EXPECT_EQ(assign(u"101"_s, item), KalaAssigned);
    // The item is now in both warehouses, with this stock written only for 101. Removal is judged
    // per warehouse: 101 refuses, 100 lets the item go, and one row remains.
    db->exec(uR"sql(UPDATE Inventory SET Mojodi = 3 WHERE A_Code = '101')sql"_s);
    EXPECT_EQ(remove(u"101"_s, item), RemoveKalaHasStock);
    EXPECT_EQ(remove(u"555"_s, item), RemoveError);
    EXPECT_EQ(remove(u"100"_s, item), KalaRemoved);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory)sql"_s), 1);
}

OUTLET_ON_ALL_ENGINES(WarehouseProceduresTest);

} // namespace
