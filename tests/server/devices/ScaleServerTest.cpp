// The scale register and the technical codes on the server, on both engines: a scale made with its slotRows
// and taken with them, names kept apart on creation and on edit, every bad value refused with nothing
// written, and the codes given in one transaction that two workstations cannot split.
#include "support/TestInstallation.h"

#include "server/Modules.h"
#include "server/devices/ScaleServer.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::devices;

namespace
{

class ScaleServerTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        db->exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'کيلو'))sql"_s);
    }

    int newScale(const QString& name, const QString& ip = u"192.168.001.010"_s, const QVariant& port = 5001)
    {
        return db
            ->call(u"New_Scale;1"_s, {{u"Scale_Name"_s, name},
                                      {u"Scale_IP"_s, ip},
                                      {u"S_Location"_s, u"لبنيات"_s},
                                      {u"Scale_Port"_s, port}})
            .returnValue;
    }
    int scaleId(const QString& name)
    {
        return db->scalar(u"SELECT Scale_ID FROM Scale WHERE Scale_Name = :N"_s, {{u"N"_s, name}}).toInt();
    }
    int count(const QString& sql) { return db->scalar(sql).toInt(); }

    void addGoods(const QString& code, bool weighed, const QVariant& fani = {}, bool active = true,
                  const QString& type = u"GO"_s)
    {
        db->exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Point_Flag, Active, K_CodeFani, K_Type)
                        VALUES (:C, :N, '10', 1, :W, :A, :F, :T))sql"_s,
            {{u"C"_s, code},
             {u"N"_s, u"کالا "_s + code},
             {u"W"_s, weighed ? 1 : 0},
             {u"A"_s, active ? 1 : 0},
             {u"F"_s, fani},
             {u"T"_s, type}});
    }
    QString fani(const QString& code)
    {
        return db->scalar(u"SELECT K_CodeFani FROM KalaId WHERE K_Code = :C"_s, {{u"C"_s, code}}).toString();
    }
    int assign(const QString& kind)
    {
        return db->call(u"AssignFaniCodes"_s, {{u"Kind"_s, kind}}).returnValue;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(ScaleServerTest, ANewScaleHasItsEmptySlotsAndADeletedOneTakesThemAlong)
{
    ASSERT_EQ(newScale(u"ترازوي ۱"_s), ScaleDone);
    ASSERT_EQ(newScale(u"ترازوي ۲"_s, u"010.000.001.255"_s), ScaleDone);
    const int first = scaleId(u"ترازوي ۱"_s), second = scaleId(u"ترازوي ۲"_s);
    EXPECT_NE(first, second);
    const auto slotRows = db->query(uR"sql(SELECT MIN(Plu_Num), MAX(Plu_Num), COUNT(*), COUNT(ItemCode)
                                       FROM Scale_PluList WHERE Scale_ID = :S)sql"_s,
                                    {{u"S"_s, second}});
    EXPECT_EQ(slotRows.rows[0][0].toInt(), 1);
    EXPECT_EQ(slotRows.rows[0][1].toInt(), kScaleSlots);
    EXPECT_EQ(slotRows.rows[0][2].toInt(), kScaleSlots);
    EXPECT_EQ(slotRows.rows[0][3].toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT Scale_IP FROM Scale WHERE Scale_ID = :S"_s, {{u"S"_s, second}}).toString(),
              u"010.000.001.255"_s);

    EXPECT_EQ(db->call(u"Del_Scale;1"_s, {{u"S_ID"_s, first}}).returnValue, ScaleDone);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Scale"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Scale_PluList"_s), kScaleSlots);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Scale_PluList WHERE Scale_ID = "_s + QString::number(first)), 0);
    EXPECT_EQ(db->call(u"Del_Scale;1"_s, {{u"S_ID"_s, first}}).returnValue, ScaleFailed);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Scale_PluList"_s), kScaleSlots);
    // A number is not given again after a deletion.
    ASSERT_EQ(newScale(u"ترازوي ۳"_s), ScaleDone);
    EXPECT_GT(scaleId(u"ترازوي ۳"_s), second);
}

TEST_P(ScaleServerTest, BadValuesAndATakenNameWriteNothing)
{
    ASSERT_EQ(newScale(u"ترازو"_s), ScaleDone);
    struct Case {
        QString name, ip;
        QVariant port;
        int answer;
    } cases[] = {
        {u"ترازو"_s, u"192.168.001.011"_s, 5001, ScaleNameTaken},
        {u"  ترازو "_s, u"192.168.001.011"_s, 5001, ScaleNameTaken},
        {u"  "_s, u"192.168.001.011"_s, 5001, ScaleFailed},
        {QString(129, u'ن'), u"192.168.001.011"_s, 5001, ScaleFailed},
        {u"ديگر"_s, u"192.168.1.11"_s, 5001, ScaleFailed},
        {u"ديگر"_s, u"192.168.001.256"_s, 5001, ScaleFailed},
        {u"ديگر"_s, u"192.168.001.011"_s, QVariant(), ScaleFailed},
        {u"ديگر"_s, u"192.168.001.011"_s, u"abc"_s, ScaleFailed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(newScale(c.name, c.ip, c.port), c.answer) << c.name.toStdString() << c.ip.toStdString();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Scale"_s), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Scale_PluList"_s), kScaleSlots);
    }
}

TEST_P(ScaleServerTest, AnEditKeepsItsOwnNameButNotAnothersAndTheSlots)
{
    ASSERT_EQ(newScale(u"الف"_s), ScaleDone);
    ASSERT_EQ(newScale(u"ب"_s), ScaleDone);
    const int a = scaleId(u"الف"_s);
    db->exec(u"UPDATE Scale_PluList SET ItemCode = '10001' WHERE Scale_ID = :S AND Plu_Num = 3"_s,
             {{u"S"_s, a}});
    const auto edit = [&](const QString& name, const QString& ip) {
        return db
            ->call(u"Edit_Scale"_s, {{u"S_ID"_s, a},
                                     {u"Scale_Name"_s, name},
                                     {u"Scale_IP"_s, ip},
                                     {u"S_Location"_s, u"ميوه"_s},
                                     {u"Scale_Port"_s, 6000}})
            .returnValue;
    };
    EXPECT_EQ(edit(u"ب"_s, u"192.168.001.020"_s), ScaleNameTaken);
    EXPECT_EQ(edit(u"الف"_s, u"999.168.001.020"_s), ScaleFailed);
    EXPECT_EQ(db->scalar(u"SELECT Scale_Port FROM Scale WHERE Scale_ID = :S"_s, {{u"S"_s, a}}).toInt(), 5001);
    EXPECT_EQ(edit(u"الف"_s, u"192.168.001.020"_s), ScaleDone);
    const auto row =
        db->query(u"SELECT Scale_IP, S_Location, Scale_Port FROM Scale WHERE Scale_ID = :S"_s, {{u"S"_s, a}});
    EXPECT_EQ(row.rows[0][0].toString(), u"192.168.001.020"_s);
    EXPECT_EQ(row.rows[0][1].toString(), u"ميوه"_s);
    EXPECT_EQ(row.rows[0][2].toInt(), 6000);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Scale_PluList WHERE ItemCode = '10001'"_s), 1);
    EXPECT_EQ(db->call(u"Edit_Scale"_s, {{u"S_ID"_s, 999},
                                         {u"Scale_Name"_s, u"ج"_s},
                                         {u"Scale_IP"_s, u"192.168.001.020"_s},
                                         {u"Scale_Port"_s, 1}})
                  .returnValue,
              ScaleFailed);
}

TEST_P(ScaleServerTest, ThePluViewMatchesBarcodesInAnyCaseAndTechnicalCodes)
{
    ASSERT_EQ(newScale(u"ترازو"_s), ScaleDone);
    const int id = scaleId(u"ترازو"_s);
    addGoods(u"A"_s, true, u"10001"_s);
    addGoods(u"B"_s, false);
    db->exec(u"UPDATE KalaId SET Barcode = 'ab12', K_PrRe = 42000, HasTax = 1 WHERE K_Code = 'B'"_s);
    addGoods(u"C"_s, false, u"777"_s);
    addGoods(u"D"_s, false);
    db->exec(u"UPDATE KalaId SET Barcode = '777' WHERE K_Code = 'D'"_s);
    const auto set = [&](int plu, const QVariant& code) {
        return db->call(u"Set_ScalePlu"_s, {{u"Scale_ID"_s, id}, {u"Plu_Num"_s, plu}, {u"ItemCode"_s, code}})
            .returnValue;
    };
    EXPECT_EQ(set(1, u"10001"_s), ScalePluSet);
    EXPECT_EQ(set(2, u"AB12"_s), ScalePluSet);
    EXPECT_EQ(set(3, u"gone"_s), ScalePluSet);
    EXPECT_EQ(set(4, u"777"_s), ScalePluSet);
    EXPECT_EQ(set(kScaleSlots + 1, u"10001"_s), ScalePluMissing);
    EXPECT_EQ(set(5, QString(31, u'1')), ScalePluBadCode);
    const engine::ResultSet v = db->query(pluViewSql(), {{u"Scale_ID"_s, id}});
    ASSERT_EQ(v.rowCount(), kScaleSlots + 1); // slot 4 names two goods
    EXPECT_EQ(v.value(0, u"Prod_id"_s).toString(), u"10001"_s);
    EXPECT_EQ(v.value(1, u"K_Name1"_s).toString(), u"کالا B"_s);
    EXPECT_EQ(v.value(1, u"Barcode"_s).toString(), u"ab12"_s);
    EXPECT_TRUE(v.value(2, u"K_Name1"_s).isNull());
    EXPECT_EQ(v.value(2, u"ItemCode"_s).toString(), u"gone"_s);
    EXPECT_EQ(v.value(3, u"Plu_Num"_s).toInt(), 4);
    EXPECT_EQ(v.value(4, u"Plu_Num"_s).toInt(), 4);
    EXPECT_TRUE(v.value(5, u"ItemCode"_s).isNull());
    EXPECT_EQ(set(2, u"  "_s), ScalePluSet);
    EXPECT_EQ(count(u"SELECT COUNT(ItemCode) FROM Scale_PluList"_s), 3);
}

TEST_P(ScaleServerTest, FiveDigitCodesSkipTakenOnesAndLeaveFiveCharacterCodes)
{
    addGoods(u"A1"_s, false, u"10001"_s);       // counted, but its code is taken
    addGoods(u"A2"_s, true, u"10002"_s, false); // inactive: keeps its code, which stays taken
    addGoods(u"B1"_s, true);
    addGoods(u"B2"_s, true, u"123"_s);
    addGoods(u"B3"_s, true, u"ABCDE"_s);  // five characters, not digits: left alone
    addGoods(u"B4"_s, true, u"10004"_s);  // five digits already
    addGoods(u"B5"_s, true, u"100001"_s); // a six-digit code is renumbered
    addGoods(u"C1"_s, false);
    db->exec(uR"sql(CREATE TABLE Outlet (OzCode VARCHAR(20)))sql"_s);
    db->exec(uR"sql(CREATE TABLE CntEdObject (OzCode VARCHAR(20), EdtKind VARCHAR(5), ObjKind VARCHAR(10),
                                              ObjCode VARCHAR(30)))sql"_s);
    db->exec(uR"sql(INSERT INTO Outlet VALUES ('OZ1'), ('OZ2'))sql"_s);
    EXPECT_EQ(assign(u"W5"_s), 3);
    EXPECT_EQ(fani(u"B1"_s), u"10003"_s);
    EXPECT_EQ(fani(u"B2"_s), u"10005"_s);
    EXPECT_EQ(fani(u"B5"_s), u"10006"_s);
    EXPECT_EQ(fani(u"B3"_s), u"ABCDE"_s);
    EXPECT_EQ(fani(u"B4"_s), u"10004"_s);
    EXPECT_EQ(fani(u"C1"_s), u""_s);
    // Each code given is recorded for each outlet, and nothing else.
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM CntEdObject WHERE ObjKind = 'Kala' AND ObjCode IN ('B1','B2','B5')"_s),
        6);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CntEdObject"_s), 6);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CntEdObject WHERE OzCode = 'OZ2' AND EdtKind = 'Edt'"_s), 3);
    EXPECT_EQ(assign(u"W5"_s), 0);
    EXPECT_EQ(assign(u"X"_s), FaniCodesBadKind);
}

TEST_P(ScaleServerTest, SixDigitCodesGoToWeighedThenCountedFinishedGoods)
{
    addGoods(u"A"_s, true, u"100001"_s);
    addGoods(u"B"_s, true, u"10003"_s);
    addGoods(u"C"_s, false, {}, true, u"PR"_s);
    addGoods(u"D"_s, false, {}, true, u"GO"_s);
    EXPECT_EQ(assign(u"D6"_s), 2);
    EXPECT_EQ(fani(u"A"_s), u"100001"_s);
    EXPECT_EQ(fani(u"B"_s), u"100002"_s);
    EXPECT_EQ(fani(u"C"_s), u"100003"_s);
    EXPECT_EQ(fani(u"D"_s), u""_s);
}

TEST_P(ScaleServerTest, TheFiveDigitRunStopsAt99999WithNothingWritten)
{
    // The walk over the codes is the engines' same statements; 90,000 goods rows are only worth paying once.
    if (GetParam() != engine::EngineKind::Sqlite)
        GTEST_SKIP();
    // Every five-digit code but 99999 is taken, by counted goods the run does not touch.
    db->exec(uR"sql(
        WITH RECURSIVE N (V) AS (SELECT 10001 UNION ALL SELECT V + 1 FROM N WHERE V < 99998)
        INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeFani)
        SELECT 'T' || CAST(V AS VARCHAR(10)), 'T' || CAST(V AS VARCHAR(10)), '10', 1, CAST(V AS VARCHAR(10))
        FROM N)sql"_s);
    addGoods(u"B"_s, true);
    addGoods(u"C"_s, true);
    // B would take 99999 and C would need 100000: neither keeps a code.
    EXPECT_EQ(assign(u"W5"_s), FaniCodesExhausted);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId WHERE K_Code IN ('B', 'C') AND K_CodeFani IS NOT NULL"_s),
              0);

    db->exec(u"DELETE FROM KalaId WHERE K_Code = 'T50000'"_s);
    EXPECT_EQ(assign(u"W5"_s), 2);
    EXPECT_EQ(fani(u"B"_s), u"50000"_s);
    EXPECT_EQ(fani(u"C"_s), u"99999"_s);
}

TEST_P(ScaleServerTest, TwoStationsGivingCodesAtOnceNeverShareOne)
{
    for (int i = 0; i < 30; ++i)
        addGoods(u"G%1"_s.arg(i, 2, 10, QChar(u'0')), true);
    std::string e1, e2;
    int given1 = 0, given2 = 0;
    auto station = [this](int* given, std::string* error) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            *given = c->call(u"AssignFaniCodes"_s, {{u"Kind"_s, u"W5"_s}}).returnValue;
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    std::thread t1(station, &given1, &e1);
    std::thread t2(station, &given2, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    EXPECT_EQ(given1 + given2, 30);
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT K_CodeFani) FROM KalaId WHERE LENGTH(K_CodeFani) = 5"_s), 30);
    EXPECT_EQ(db->scalar(u"SELECT MAX(K_CodeFani) FROM KalaId"_s).toString(), u"10030"_s);
}

OUTLET_ON_ALL_ENGINES(ScaleServerTest);

} // namespace
