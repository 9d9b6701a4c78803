// Warehouses, their parts and the goods held in them, on both engines.

#include "GoodsFixture.h"

#include "server/goods/GoodsUsage.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/WarehouseProcedures.h"

#include <set>
#include <thread>

using namespace server::goods;

namespace
{

class WarehouseProceduresTest : public GoodsFixture
{
protected:
    QString createdCode(const QString& name, const QVariant& code = {}, const QVariant& keeper = {})
    {
        const auto r = db->call(QStringLiteral("Create_Anbar;1"), {{QStringLiteral("A_Name"), name},
                                                                   {QStringLiteral("A_Code"), code},
                                                                   {QStringLiteral("Ctrl"), false},
                                                                   {QStringLiteral("PCode_IM"), keeper}});
        return r.returnValue == AnbarCreated ? r.output(QStringLiteral("A_Code")).toString()
                                             : QString::number(r.returnValue);
    }
    int delAnbar(const QString& code, bool withGoods)
    {
        return call(QStringLiteral("Del_AnberID;1"),
                    {{QStringLiteral("A_Code"), code}, {QStringLiteral("Del_Kala"), withGoods}});
    }
    int allKala(const QString& code)
    {
        return call(QStringLiteral("Create_All_Kala_in_Anbar;1"), {{QStringLiteral("A_Code"), code}});
    }
    QString addKala(const QString& name, const QString& anbars = QStringLiteral("100"))
    {
        auto p = kala(name);
        p[QStringLiteral("AnbarList")] = anbars;
        const auto r = newKala(p);
        EXPECT_EQ(r.returnValue, KalaCreated);
        return r.output(QStringLiteral("K_Code")).toString();
    }
    qint64 newPart(const QString& anbar, const QString& name, const QVariant& parent = {},
                   int* code = nullptr)
    {
        const auto r = db->call(QStringLiteral("New_AnbarPart;1"), {{QStringLiteral("A_Code"), anbar},
                                                                    {QStringLiteral("AP_Name"), name},
                                                                    {QStringLiteral("AP_Parent"), parent}});
        if (code)
            *code = r.returnValue;
        return r.output(QStringLiteral("AP_ID")).toLongLong();
    }
    int delPart(qint64 id)
    {
        return call(QStringLiteral("Del_AnbarPart;1"), {{QStringLiteral("AP_ID"), id}});
    }
    int hasChild(qint64 id)
    {
        return db
            ->scalar(QStringLiteral("SELECT AP_HasChild FROM AnbarPart WHERE AP_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
};

TEST_P(WarehouseProceduresTest, CreateAnbarNumbersBelow900AndRefuses)
{
    EXPECT_EQ(createdCode(QStringLiteral("انبار سوم")), QStringLiteral("102"));
    EXPECT_EQ(createdCode(QStringLiteral("ضايعات"), QStringLiteral("900")), QStringLiteral("900"));
    EXPECT_EQ(createdCode(QStringLiteral("انبار چهارم")),
              QStringLiteral("103")); // system warehouses do not move the numbering
    EXPECT_EQ(createdCode(QStringLiteral("تکراري"), QStringLiteral("100")), QString::number(AnbarCodeTaken));
    EXPECT_EQ(createdCode(QStringLiteral("بلند"), QStringLiteral("123456")), QString::number(AnbarCodeTaken));
    EXPECT_EQ(createdCode(QStringLiteral("  ")), QString::number(AnbarCreateError));
    EXPECT_EQ(createdCode(QStringLiteral("بي انباردار"), {}, QStringLiteral("100001")),
              QString::number(AnbarCreateError));
    EXPECT_EQ(violated([&] { createdCode(QStringLiteral("انبار شعبه")); }), QStringLiteral("IX_AnbarId"));

    db->exec(QStringLiteral("INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'انباردار')"));
    EXPECT_EQ(createdCode(QStringLiteral("با انباردار"), {}, QStringLiteral("100001")),
              QStringLiteral("104"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT M_PCode FROM AnbarId WHERE A_Code = '104'")).toString(),
              QStringLiteral("100001"));
    // The end of the range taken: the lowest free code.
    ASSERT_EQ(createdCode(QStringLiteral("آخر"), QStringLiteral("899")), QStringLiteral("899"));
    EXPECT_EQ(createdCode(QStringLiteral("بعد از آخر")), QStringLiteral("105"));
    db->begin();
    for (int code = 106; code < 899; ++code)
        db->exec(QStringLiteral("INSERT INTO AnbarId (A_Code, A_Name) VALUES (:C, :C)"),
                 {{QStringLiteral("C"), QString::number(code)}});
    db->commit();
    EXPECT_EQ(createdCode(QStringLiteral("يکي بيشتر")), QString::number(AnbarCodesExhausted));
    EXPECT_EQ(createdCode(QStringLiteral("سيستمي"), QStringLiteral("950")),
              QStringLiteral("950")); // a given code still fits
}

TEST_P(WarehouseProceduresTest, TwoConnectionsCreatingWarehousesAtOnceGetDistinctCodes)
{
    constexpr int perStation = 30;
    auto station = [this](int which, QStringList* codes, std::string* error) {
        try {
            auto c = inst->connect(QStringLiteral("Shop_1403"));
            for (int i = 0; i < perStation; ++i) {
                const auto r =
                    c->call(QStringLiteral("Create_Anbar;1"),
                            {{QStringLiteral("A_Name"), QStringLiteral("انبار %1-%2").arg(which).arg(i)},
                             {QStringLiteral("A_Code"), QVariant()},
                             {QStringLiteral("Ctrl"), false},
                             {QStringLiteral("PCode_IM"), QVariant()}});
                if (r.returnValue != AnbarCreated)
                    throw std::runtime_error("Create_Anbar answered " + std::to_string(r.returnValue));
                codes->append(r.output(QStringLiteral("A_Code")).toString());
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
    std::set<QString> codes(first.begin(), first.end());
    codes.insert(second.begin(), second.end());
    EXPECT_EQ(codes.size(), size_t(2 * perStation));
    EXPECT_EQ(*codes.rbegin(), QString::number(101 + 2 * perStation));
}

TEST_P(WarehouseProceduresTest, CreateAllKalaInAnbarAnswersEachCase)
{
    const QString empty = createdCode(QStringLiteral("خالي"));
    EXPECT_EQ(allKala(empty), AllKalaNoGoods);
    addKala(QStringLiteral("يک"));
    addKala(QStringLiteral("دو"), QStringLiteral("100,101"));
    EXPECT_EQ(allKala(QStringLiteral("555")), AllKalaNoAnbar);
    EXPECT_EQ(allKala(QStringLiteral("101")), AllKalaAnbarHasGoods);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = '101'")), 1);
    EXPECT_EQ(allKala(empty), AllKalaCreated);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = :A"),
                    {{QStringLiteral("A"), empty}}),
              2);
}

TEST_P(WarehouseProceduresTest, DeletingAWarehouseThatHoldsStockIsRefused)
{
    const QString item = addKala(QStringLiteral("يک"), QStringLiteral("100,101"));
    db->exec(QStringLiteral("UPDATE Inventory SET Mojodi = 2.5 WHERE A_Code = '101'"));
    EXPECT_EQ(delAnbar(QStringLiteral("101"), false), AnbarGoodsHaveStock);
    EXPECT_EQ(delAnbar(QStringLiteral("101"), true), AnbarGoodsHaveStock);
    db->exec(QStringLiteral("UPDATE Inventory SET Mojodi = -1 WHERE A_Code = '101'"));
    EXPECT_EQ(delAnbar(QStringLiteral("101"), true), AnbarGoodsHaveStock);
    db->exec(QStringLiteral("UPDATE Inventory SET Mojodi = 0, BYearMojodi = 4 WHERE A_Code = '101'"));
    EXPECT_EQ(delAnbar(QStringLiteral("101"), true), AnbarGoodsHaveStock);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AnbarId WHERE A_Code = '101'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = '101'")), 1);
    EXPECT_FALSE(item.isEmpty());
}

TEST_P(WarehouseProceduresTest, DeletingAWarehouseWithIdleGoodsAsksThenTakesThemAlong)
{
    addKala(QStringLiteral("يک"), QStringLiteral("100,101"));
    const qint64 section = newPart(QStringLiteral("101"), QStringLiteral("بخش الف"));
    const qint64 shelf = newPart(QStringLiteral("101"), QStringLiteral("قفسه 1"), section);
    db->exec(QStringLiteral("UPDATE Inventory SET AP_ID = :S WHERE A_Code = '101'"),
             {{QStringLiteral("S"), shelf}});
    EXPECT_EQ(delAnbar(QStringLiteral("101"), false), AnbarHasGoods);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = '101'")), 1);
    EXPECT_EQ(delAnbar(QStringLiteral("101"), true), AnbarDeleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AnbarId WHERE A_Code = '101'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = '101'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AnbarPart")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = '100'")), 1);
}

TEST_P(WarehouseProceduresTest, DelAnberIdRefusals)
{
    db->exec(QStringLiteral("INSERT INTO Options_Tillery (A_DefCode) VALUES ('100')"));
    EXPECT_EQ(delAnbar(QStringLiteral("555"), false), AnbarDeleteMissing);
    EXPECT_EQ(delAnbar(QStringLiteral("100"), true), AnbarIsDefault);
    EXPECT_EQ(delAnbar(QStringLiteral("101"), false), AnbarDeleted); // empty: no question
    EXPECT_EQ(delAnbar(QStringLiteral("100"), true), AnbarIsTheOnlyOne);
    db->exec(QStringLiteral("UPDATE Options_Tillery SET A_DefCode = NULL"));
    EXPECT_EQ(delAnbar(QStringLiteral("100"), true), AnbarIsTheOnlyOne);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AnbarId")), 1);
}

TEST_P(WarehouseProceduresTest, DocumentsOfLaterSubsystemsKeepTheirWarehouse)
{
    // Each kind of use answers its own code, in the order no answer of the user can lift first.
    ASSERT_EQ(createdCode(QStringLiteral("در حال استفاده"), QStringLiteral("777")), QStringLiteral("777"));
    addUsageCheck(
        Usage::AnbarInUse,
        QStringLiteral("SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A_Code AND A_Name = 'در حال استفاده'"));
    addUsageCheck(
        Usage::AnbarMovement,
        QStringLiteral("SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A_Code AND A_Name = 'با کارکرد'"));
    addUsageCheck(
        Usage::AnbarDraft,
        QStringLiteral("SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A_Code AND A_Name = 'پيش فاکتور'"));
    struct Case {
        const char* name;
        int code;
    } cases[] = {{"در حال استفاده", AnbarInUse},
                 {"با کارکرد", AnbarGoodsHaveMovements},
                 {"پيش فاکتور", AnbarNamedByDrafts}};
    for (const Case& c : cases) {
        db->exec(QStringLiteral("UPDATE AnbarId SET A_Name = :N WHERE A_Code = '777'"),
                 {{QStringLiteral("N"), QString::fromUtf8(c.name)}});
        EXPECT_EQ(delAnbar(QStringLiteral("777"), true), c.code) << c.name;
    }
    db->exec(QStringLiteral("UPDATE AnbarId SET A_Name = 'آزاد' WHERE A_Code = '777'"));
    EXPECT_EQ(delAnbar(QStringLiteral("777"), true), AnbarDeleted);
}

TEST_P(WarehouseProceduresTest, PartsAreSectionsAndShelvesWithUniqueNames)
{
    int code = 0;
    const qint64 section = newPart(QStringLiteral("100"), QStringLiteral("بخش الف"), {}, &code);
    EXPECT_EQ(code, AnbarPartCreated);
    EXPECT_EQ(hasChild(section), 0);
    const qint64 shelf = newPart(QStringLiteral("100"), QStringLiteral("قفسه 'يک'"), section, &code);
    EXPECT_EQ(code, AnbarPartCreated);
    EXPECT_EQ(hasChild(section), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT AP_Name FROM AnbarPart WHERE AP_ID = :ID"),
                         {{QStringLiteral("ID"), shelf}})
                  .toString(),
              QStringLiteral("قفسه 'يک'"));

    newPart(QStringLiteral("100"), QStringLiteral("بخش الف"), {}, &code);
    EXPECT_EQ(code, AnbarPartNameTaken);
    newPart(QStringLiteral("100"), QStringLiteral("بخش الف"), section, &code);
    EXPECT_EQ(code, AnbarPartNameTaken);
    newPart(QStringLiteral("100"), QStringLiteral("زير قفسه"), shelf, &code); // two levels only
    EXPECT_EQ(code, AnbarPartError);
    newPart(QStringLiteral("101"), QStringLiteral("قفسه ديگر"), section,
            &code); // a section of another warehouse
    EXPECT_EQ(code, AnbarPartError);
    newPart(QStringLiteral("555"), QStringLiteral("بخش"), {}, &code);
    EXPECT_EQ(code, AnbarPartError);
    newPart(QStringLiteral("100"), QStringLiteral("  "), {}, &code);
    EXPECT_EQ(code, AnbarPartError);
    newPart(QStringLiteral("101"), QStringLiteral("بخش الف"), {}, &code);
    EXPECT_EQ(code, AnbarPartCreated);

    EXPECT_EQ(violated([&] {
                  db->exec(QStringLiteral("UPDATE AnbarPart SET AP_Name = 'بخش الف' WHERE AP_ID = :ID"),
                           {{QStringLiteral("ID"), shelf}});
              }),
              QStringLiteral("IX_AnbarPart"));
}

TEST_P(WarehouseProceduresTest, DelAnbarPartRefusesPartsInUse)
{
    const QString item = addKala(QStringLiteral("يک"));
    const qint64 section = newPart(QStringLiteral("100"), QStringLiteral("بخش"));
    const qint64 shelf1 = newPart(QStringLiteral("100"), QStringLiteral("قفسه 1"), section);
    const qint64 shelf2 = newPart(QStringLiteral("100"), QStringLiteral("قفسه 2"), section);
    db->exec(QStringLiteral("UPDATE Inventory SET AP_ID = :S WHERE K_Code = :K"),
             {{QStringLiteral("S"), shelf1}, {QStringLiteral("K"), item}});

    EXPECT_EQ(delPart(section), AnbarPartHasShelves);
    EXPECT_EQ(delPart(shelf1), AnbarPartHoldsGoods);
    EXPECT_EQ(delPart(9999), AnbarPartDeleteMissing);
    EXPECT_EQ(delPart(shelf2), AnbarPartDeleted);
    EXPECT_EQ(hasChild(section), 1); // shelf 1 is still there
    db->exec(QStringLiteral("UPDATE Inventory SET AP_ID = NULL WHERE K_Code = :K"),
             {{QStringLiteral("K"), item}});
    EXPECT_EQ(delPart(shelf1), AnbarPartDeleted);
    EXPECT_EQ(hasChild(section), 0);
    EXPECT_EQ(delPart(section), AnbarPartDeleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AnbarPart")), 0);
}

TEST_P(WarehouseProceduresTest, GoodsAreDefinedInAndTakenOutOfWarehouses)
{
    const QString item = addKala(QStringLiteral("يک"));
    auto assign = [&](const QString& anbar, const QString& kala) {
        return call(QStringLiteral("AssignKalaToAnbar;1"),
                    {{QStringLiteral("A_Code"), anbar}, {QStringLiteral("K_Code"), kala}});
    };
    auto remove = [&](const QString& anbar, const QString& kala) {
        return call(QStringLiteral("RemoveKalaFromAnbar;1"),
                    {{QStringLiteral("A_Code"), anbar}, {QStringLiteral("K_Code"), kala}});
    };
    EXPECT_EQ(assign(QStringLiteral("555"), item), AssignNoAnbar);
    EXPECT_EQ(assign(QStringLiteral("101"), QStringLiteral("10-023-99999999")), AssignNoKala);
    EXPECT_EQ(assign(QStringLiteral("100"), item), AssignAlready);
    EXPECT_EQ(assign(QStringLiteral("101"), item), KalaAssigned);
    db->exec(QStringLiteral("UPDATE Inventory SET Mojodi = 3 WHERE A_Code = '101'"));
    EXPECT_EQ(remove(QStringLiteral("101"), item), RemoveKalaHasStock);
    EXPECT_EQ(remove(QStringLiteral("555"), item), RemoveError);
    EXPECT_EQ(remove(QStringLiteral("100"), item), KalaRemoved);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory")), 1);
}

OUTLET_ON_ALL_ENGINES(WarehouseProceduresTest);

} // namespace
