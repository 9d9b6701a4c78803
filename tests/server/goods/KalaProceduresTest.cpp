// New_Kala, Last_Kala_Code and FnFindKala on both engines.

#include "GoodsFixture.h"

#include "base/Currency.h"
#include "server/goods/GoodsCodes.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/MakerUnitProcedures.h"

#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

// The expected serials can be written out as literals because the codes of kSection all begin with
// 10-023- and each test counts on finding that section without goods. The helpers work on db, the
// fixture's connection; the test with two stations opens further connections of its own.
class KalaProceduresTest : public GoodsFixture
{
protected:
    QString lastKalaCode(const QString& section)
    {
        // The procedure answers twice, as the numeric return value and as a text in RETURN_VALUE,
        // and the two must agree. The text is what callers compare, since it keeps the leading
        // zeros: 00000006 as text, 6 as a number.
        const auto r = db->call(u"Last_Kala_Code"_s, {{u"GI_Code"_s, section}});
        EXPECT_EQ(r.returnValue, r.output(u"RETURN_VALUE"_s).toString().toInt());
        return r.output(u"RETURN_VALUE"_s).toString();
    }
    void addKala(const QString& name, const QString& code)
    {
        // ASSERT leaves just this helper, not the test that called it. After a failed add the test
        // runs on, and its later expectations fail as well, so the first failure is the one to
        // read.
        ASSERT_EQ(newKala(kala(name, code)).returnValue, KalaCreated) << code.toStdString();
    }
    // Item A, using a text in each of the five roles.
    void addItemInEveryRole()
    {
        auto p = kala(u"کالاي الف"_s, u"10-023-00000001"_s);
        p[u"Barcode"_s] = u"B1"_s;
        p[u"K_CodeUser"_s] = u"U1"_s;
        p[u"K_CodeFani"_s] = u"F1"_s;
        ASSERT_EQ(newKala(p).returnValue, KalaCreated);
        // The secondary code lives in a table of its own, keyed by the item's code, so it takes a
        // second statement after the item exists.
        db->exec(uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES ('10-023-00000001', 'S1'))sql"_s);
    }
    QString findKala(const QString& text)
    {
        // One row is expected even when no item matches. A null or empty Code then reads as an
        // empty text, which compares equal to the QString() the callers expect.
        const auto r = db->selectFunction(u"dbo.FnFindKala"_s, {{u"Text"_s, text}});
        EXPECT_EQ(r.rowCount(), 1);
        return r.value(0, u"Code"_s).toString();
    }
};

TEST_P(KalaProceduresTest, LastKalaCodeProposesTheNextFreeSerial)
{
    // A section without goods starts at serial 1, not at kNoSerialLeft.
    EXPECT_EQ(lastKalaCode(kSection), u"00000001"_s);
    addKala(u"يک"_s, u"10-023-00000001"_s);
    addKala(u"دو"_s, u"10-023-00000002"_s);
    addKala(u"پنج"_s, u"10-023-00000005"_s);
    // The holes at 3 and 4 are passed over as long as a serial above the greatest one, 5, is free.
    EXPECT_EQ(lastKalaCode(kSection), u"00000006"_s);
    // Once the last serial is taken the holes are handed out from the bottom.
    addKala(u"آخر"_s, u"10-023-99999999"_s);
    // With 99999999 taken nothing is left above, so the lowest hole is proposed: 1 and 2 are in
    // use, 3 is not.
    EXPECT_EQ(lastKalaCode(kSection), u"00000003"_s);
    // A secondary code shaped like a code of the section takes its serial as well.
    db->exec(uR"sql(
        INSERT INTO KalaOCode (K_Code, K_OCode)
        VALUES ('10-023-00000001', '10-023-00000003'))sql"_s);
    EXPECT_EQ(lastKalaCode(kSection), u"00000004"_s);
    // Codes of other sections and items moved here do not count.
    ASSERT_EQ(newSection(u"10"_s, u"ماست"_s, u"10024"_s), 1);
    // The serials are counted per section: 10024 begins at 1 although its neighbour has already
    // used its last serial.
    EXPECT_EQ(lastKalaCode(u"10024"_s), u"00000001"_s);
    // Neither 10, the parent group, nor 99999, which was never created, is a section that can hold
    // goods. Both get the answer for "no serial" instead of a first serial.
    EXPECT_EQ(lastKalaCode(u"10"_s), kNoSerialLeft);
    EXPECT_EQ(lastKalaCode(u"99999"_s), kNoSerialLeft);
}

TEST_P(KalaProceduresTest, TheNextSerialFollowsTheGreatestCodeOfTheSectionInEveryRole)
{
    ASSERT_EQ(newSection(u"10"_s, u"ماست"_s, u"10024"_s), 1);
    addKala(u"يک"_s, u"10-023-00000004"_s);
    EXPECT_EQ(lastKalaCode(kSection), u"00000005"_s);
    // Each role of another item, in turn above the greatest so far.
    struct Case {
        // The cases build on one another: next is the proposal after all codes stored so far, not
        // after this code alone. The last case expects 31 because 30 was stored just before it, so
        // the order of the rows matters.
        const char* column;
        QString code;
        QString next;
    } cases[] = {
        {"Barcode", u"10-023-00000010"_s, u"00000011"_s},
        {"K_CodeFani", u"10-023-00000020"_s, u"00000021"_s},
        {"K_CodeUser", u"10-023-00000030"_s, u"00000031"_s},
        // Lower than the greatest: changes nothing.
        {"Barcode", u"10-023-00000007"_s, u"00000031"_s},
    };
    int i = 0;
    for (const Case& c : cases) {
        ++i;
        // The main code begins with 10-024-, so it cannot move the serials of kSection and a
        // change can come only from the column under test. The running number keeps name and main
        // code distinct, as New_Kala refuses a repeat of either.
        auto p = kala(u"نقش %1"_s.arg(i), u"10-024-%1"_s.arg(serialText(i)));
        p[QString::fromLatin1(c.column)] = c.code;
        ASSERT_EQ(newKala(p).returnValue, KalaCreated) << c.column;
        EXPECT_EQ(lastKalaCode(kSection), c.next) << c.column << " " << c.code.toStdString();
    }
    // The fifth role is tested apart from the loop because it is a row of another table, not a
    // parameter of New_Kala: 40 is above the 30 reached so far, so 41 comes next.
    db->exec(
        uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES ('10-023-00000004', '10-023-00000040'))sql"_s);
    EXPECT_EQ(lastKalaCode(kSection), u"00000041"_s);
    // Texts that sort above it but are no code of the section, more of them than one page of the walk:
    // too long, too short, not digits, or of another section.
    for (int n = 0; n < 40; ++n)
        db->exec(uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES ('10-023-00000004', :C))sql"_s,
                 {{u"C"_s, u"10-023-9999999%1X"_s.arg(n % 10) + QString::number(n)}});
    // Seven digits are one short of a serial, and 0000900A below has the right length but ends in
    // a letter. If either were read as a number, the proposal would jump away from 41.
    addKala(u"کوتاه"_s, u"10-023-9999999"_s);
    addKala(u"حرف"_s, u"10-023-0000900A"_s);
    addKala(u"ديگر"_s, u"10-024-00000900"_s);
    EXPECT_EQ(lastKalaCode(kSection), u"00000041"_s);
    // 10-024-00000900 is ignored for kSection but counts at home, where it lies above the items 1
    // to 4 that the loop stored.
    EXPECT_EQ(lastKalaCode(u"10024"_s), u"00000901"_s);
    // The allocation writes what was proposed.
    const auto r = newKala(kala(u"بعدي"_s));
    ASSERT_EQ(r.returnValue, KalaCreated);
    EXPECT_EQ(r.output(u"K_Code"_s).toString(), u"10-023-00000041"_s);
    EXPECT_EQ(lastKalaCode(kSection), u"00000042"_s);
}

TEST_P(KalaProceduresTest, NewKalaAllocatesTheCodeWhenNoneIsGivenAndCreatesStockRows)
{
    auto p = kala(u"شير پاکتي"_s);
    // Blanks around the numbers and a repeated stock are both accepted. The list has three
    // entries, yet the count further down is 2, since 100 may give the item one row only.
    p[u"AnbarList"_s] = u" 100, 101,100 "_s;
    const auto first = newKala(p);
    ASSERT_EQ(first.returnValue, KalaCreated);
    EXPECT_EQ(first.output(u"K_Code"_s).toString(), u"10-023-00000001"_s);
    // An empty code asks for an allocation just like a missing one. The first item has taken
    // serial 1, so this one gets 2.
    const auto second = newKala(kala(u"شير بطري"_s, QString()));
    ASSERT_EQ(second.returnValue, KalaCreated);
    EXPECT_EQ(second.output(u"K_Code"_s).toString(), u"10-023-00000002"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE K_Code = '10-023-00000001')sql"_s), 2);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE K_Code = '10-023-00000002')sql"_s), 1);
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT K_Name1 FROM KalaId WHERE K_Code = '10-023-00000001')sql"_s).toString(),
        u"شير پاکتي"_s);
}

TEST_P(KalaProceduresTest, NewKalaRefusesATextUsedByAnotherItemInAnyRole)
{
    addItemInEveryRole();
    // The answer tells which parameter was refused, not which role of item A it ran into: U1 as a
    // barcode gives KalaBarcodeTaken, S1 as a user code gives KalaCodeUserTaken. The exception is
    // K_Code, where a secondary code has an answer of its own, KalaCodeIsSecondary.
    struct Case {
        const char* column;
        QString value;
        int code;
    } cases[] = {
        {"K_Name1", u"کالاي الف"_s, KalaNameTaken}, {"K_Code", u"10-023-00000001"_s, KalaCodeTaken},
        {"K_Code", u"B1"_s, KalaCodeTaken},         {"K_Code", u"F1"_s, KalaCodeTaken},
        {"K_Code", u"S1"_s, KalaCodeIsSecondary},   {"Barcode", u"B1"_s, KalaBarcodeTaken},
        {"Barcode", u"U1"_s, KalaBarcodeTaken},     {"Barcode", u"10-023-00000001"_s, KalaBarcodeTaken},
        {"K_CodeUser", u"U1"_s, KalaCodeUserTaken}, {"K_CodeUser", u"S1"_s, KalaCodeUserTaken},
        {"K_CodeFani", u"F1"_s, KalaCodeFaniTaken}, {"K_CodeFani", u"B1"_s, KalaCodeFaniTaken},
    };
    // Both totals are taken before the refused calls, so that a refusal which still wrote an item
    // or a stock row shows up as a difference.
    const qint64 items = count(uR"sql(SELECT COUNT(*) FROM KalaId)sql"_s);
    const qint64 rows = count(uR"sql(SELECT COUNT(*) FROM Inventory)sql"_s);
    for (const Case& c : cases) {
        // Name and code of this item are free, so the one parameter overwritten below is the sole
        // cause of the refusal.
        auto p = kala(u"کالاي ب"_s, u"10-023-00000002"_s);
        p[QString::fromLatin1(c.column)] = c.value;
        EXPECT_EQ(newKala(p).returnValue, c.code) << c.column << " " << c.value.toStdString();
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaId)sql"_s), items);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory)sql"_s), rows);

    // One item may use one text in several of its own roles, as the barcode proposal does.
    auto p = kala(u"کالاي ب"_s, u"10-023-00000002"_s);
    p[u"Barcode"_s] = u"1234567800011"_s;
    p[u"K_CodeUser"_s] = u"1234567800011"_s;
    // The base name and code are those of the refused calls above, so this success also shows that
    // none of them kept either in use.
    EXPECT_EQ(newKala(p).returnValue, KalaCreated);
}

TEST_P(KalaProceduresTest, NewKalaRefusalLeavesNoItemAndNoStockRow)
{
    // The value is a QVariant because the unit is a number and the other values are texts. The
    // K_Code case has nine digits in its serial where eight are allowed.
    struct Case {
        const char* column;
        QVariant value;
    } cases[] = {
        {"AnbarList", u"100,999"_s}, // the item and the row of 100 are undone
        {"K_GI", u"10"_s},           // a group, not a section
        {"U_Code1", 77},
        {"K_Name1", u"   "_s},
        {"K_Code", u"10-023-000000001"_s},
        {"ImgType", u"tif"_s},
        {"K_Type", u"EG"_s}, // a consignment kind from an internal source
        {"K_Type", u"XX"_s},
        {"K_ProviderKind", u"Q"_s},
    };
    for (const Case& c : cases) {
        // All cases share one name and one code. An item left behind by one case would make a
        // later one answer with a taken name or code instead of KalaCreateError.
        auto p = kala(u"کالا"_s, u"10-023-00000001"_s);
        // The picture is there so that a call has something to write to Kala_WebProp, which the
        // last count then checks, and so that the tif case has a picture whose type can be
        // refused.
        p[u"K_Pic"_s] = QByteArray("\x89PNG", 4);
        p[u"ImgType"_s] = u"png"_s;
        p[QString::fromLatin1(c.column)] = c.value;
        EXPECT_EQ(newKala(p).returnValue, KalaCreateError) << c.column;
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaId)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Kala_WebProp)sql"_s), 0);
}

TEST_P(KalaProceduresTest, NewKalaDerivesPackageTaxAndKindConsistently)
{
    auto p = kala(u"نوشابه"_s, u"10-023-00000007"_s);
    p[u"U_Code2"_s] = 2;
    p[u"K_NuInBox"_s] = 12;
    p[u"R_Unit1_2"_s] = 0.5; // the ratio follows from the content
    p[u"TaxRate"_s] = 9;     // ignored without HasTax
    // A negative price is not refused but stored as 0, while the positive one below is kept
    // unchanged at 125000.
    p[u"K_PriceKh"_s] = QVariant::fromValue(Currency::fromRaw(-5));
    p[u"K_PriceFo"_s] = QVariant::fromValue(Currency::fromRaw(125000));
    p[u"K_Pic"_s] = QByteArray("\x89PNG", 4);
    p[u"ImgType"_s] = u"png"_s;
    ASSERT_EQ(newKala(p).returnValue, KalaCreated);
    // No WHERE is needed, since this is still the only item in the table.
    const auto r = db->query(uR"sql(
        SELECT U_Code2, K_NuInBox, R_Unit1_2, TaxRate, K_PrKH, K_PrFo
        FROM KalaId)sql"_s);
    EXPECT_EQ(r.value(0, u"U_Code2"_s).toInt(), 2);
    EXPECT_DOUBLE_EQ(r.value(0, u"K_NuInBox"_s).toDouble(), 12);
    // One twelfth is 0.08333, stored with three decimals as 0.083, and the 0.5 that was passed is
    // dropped. EXPECT_DOUBLE_EQ allows a few units in the last place only, so an unrounded ratio
    // would fail here.
    EXPECT_DOUBLE_EQ(r.value(0, u"R_Unit1_2"_s).toDouble(), 0.083);
    EXPECT_DOUBLE_EQ(r.value(0, u"TaxRate"_s).toDouble(), 0);
    EXPECT_EQ(r.value(0, u"K_PrKH"_s).toLongLong(), 0);
    EXPECT_EQ(r.value(0, u"K_PrFo"_s).toLongLong(), 125000);
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT K__PicImgType FROM Kala_WebProp WHERE K_Code = '10-023-00000007')sql"_s)
            .toString(),
        u"png"_s);

    // A package unit without content stores no package at all.
    auto q = kala(u"نوشابه کوچک"_s, u"10-023-00000008"_s);
    q[u"U_Code2"_s] = 2;
    ASSERT_EQ(newKala(q).returnValue, KalaCreated);
    EXPECT_TRUE(
        db->scalar(uR"sql(SELECT U_Code2 FROM KalaId WHERE K_Code = '10-023-00000008')sql"_s).isNull());

    // An external supplier's item is of the consignment kind and keeps the supplier.
    auto e = kala(u"کالاي امانی"_s, u"10-023-00000009"_s);
    // The test sets no K_Type, so EG must follow from the provider kind. The reverse, EG together
    // with an internal source, is refused in the refusal test above.
    e[u"K_ProviderKind"_s] = u"E"_s;
    e[u"K_ProviderCode"_s] = 5;
    ASSERT_EQ(newKala(e).returnValue, KalaCreated);
    const auto x = db->query(uR"sql(
        SELECT K_Type, K_ProviderCode FROM KalaId
        WHERE K_Code = '10-023-00000009')sql"_s);
    EXPECT_EQ(x.value(0, u"K_Type"_s).toString(), u"EG"_s);
    EXPECT_EQ(x.value(0, u"K_ProviderCode"_s).toInt(), 5);
}

TEST_P(KalaProceduresTest, TwoConnectionsCreatingGoodsInOneSectionGetDistinctCodes)
{
    constexpr int perStation = 20;
    // An exception that leaves a thread's function ends the whole process. Each station therefore
    // catches its own and hands the text out through error, which is checked after the join.
    auto station = [this](int which, QStringList* codes, std::string* error) {
        try {
            // A connection of its own per thread makes the two stations separate sessions
            // competing for the same serials, which calls through the shared db would not do.
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < perStation; ++i) {
                // No code is passed, so New_Kala has to allocate one. The names contain station
                // and number because a repeated name would be refused and hide what is tested.
                const auto r = c->call(u"New_Kala;1"_s, kala(u"کالا %1-%2"_s.arg(which).arg(i)));
                if (r.returnValue != KalaCreated)
                    throw std::runtime_error("New_Kala answered " + std::to_string(r.returnValue));
                codes->append(r.output(u"K_Code"_s).toString());
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    QStringList first, second;
    std::string e1, e2;
    std::thread t1(station, 1, &first, &e1);
    std::thread t2(station, 2, &second, &e2);
    // Both joins come before the lists and error texts are read: the threads write to these locals
    // without a lock.
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    // The set drops duplicates, so its size reaches 40 only if all codes of both stations differ.
    // Its text order is also the numeric order because the serials are padded to eight digits, so
    // begin and rbegin give the lowest and the highest.
    std::set<QString> codes(first.begin(), first.end());
    codes.insert(second.begin(), second.end());
    ASSERT_EQ(codes.size(), size_t(2 * perStation));
    // Nothing is skipped either: the serials are 1 to 40.
    EXPECT_EQ(*codes.begin(), u"10-023-00000001"_s);
    EXPECT_EQ(*codes.rbegin(), u"10-023-00000040"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory)sql"_s), 2 * perStation);
}

TEST_P(KalaProceduresTest, FnFindKalaAnswersTheItemOfEveryRole)
{
    addItemInEveryRole();
    const QString a = u"10-023-00000001"_s;
    // Upper and lower case count: b1 does not find B1. An unknown text and a null text both answer
    // with no code.
    struct Case {
        QString text;
        QString code;
    } cases[] = {
        {a, a},       {u"B1"_s, a},         {u"U1"_s, a},        {u"F1"_s, a},
        {u"S1"_s, a}, {u"b1"_s, QString()}, {u"X"_s, QString()}, {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findKala(c.text), c.code) << c.text.toStdString();
}

TEST_P(KalaProceduresTest, DecimalUnitMarksItsGoods)
{
    addKala(u"آرد"_s, u"10-023-00000001"_s);
    auto p = kala(u"شکر"_s, u"10-023-00000002"_s);
    p[u"U_Code1"_s] = 2; // kilograms: decimal whatever the box said
    ASSERT_EQ(newKala(p).returnValue, KalaCreated);
    auto point = [this](const char* code) {
        return db
            ->scalar(uR"sql(SELECT Point_Flag FROM KalaId WHERE K_Code = :K)sql"_s,
                     {{u"K"_s, QString::fromLatin1(code)}})
            .toInt();
    };
    EXPECT_EQ(point("10-023-00000001"), 0);
    EXPECT_EQ(point("10-023-00000002"), 1);

    // Between the calls only the decimal flag changes; the name and the tax unit are passed alike
    // each time.
    auto editUnit = [this](bool decimal) {
        return call(u"Edit_Unit;1"_s, {{u"U_Code1"_s, 1},
                                       {u"U_Name"_s, u"عدد"_s},
                                       {u"U_PointFlag"_s, decimal},
                                       {u"Tax_UnitID"_s, QString()}});
    };
    ASSERT_EQ(editUnit(true), UnitEdited);
    // The item itself was not edited. Point_Flag is a copy kept with the item, and Edit_Unit has
    // to carry the unit's new flag over to goods already stored.
    EXPECT_EQ(point("10-023-00000001"), 1);
    // Made whole again, its goods are counted again (no longer weighed); the kilogram's goods stay decimal.
    ASSERT_EQ(editUnit(false), UnitEdited);
    EXPECT_EQ(point("10-023-00000001"), 0);
    EXPECT_EQ(point("10-023-00000002"), 1);
    EXPECT_EQ(db->scalar(uR"sql(SELECT PointFlag FROM Unit1 WHERE U_Code1 = 1)sql"_s).toInt(), 0);
}

TEST_P(KalaProceduresTest, DuplicateNameOutsideTheProcedureIsReportedByItsIndexName)
{
    addItemInEveryRole();
    // This goes past New_Kala and its checks, so the indexes of the table have to refuse the row
    // themselves.
    const auto insert = [this](const QString& code, const QString& name, const QVariant& barcode) {
        db->exec(uR"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Barcode) VALUES (:C,
            :N, '10023', 1, :B))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, name}, {u"B"_s, barcode}});
    };
    // Each insert repeats exactly one value of item A, so just one index can be named: first the
    // name, then the barcode, then the code. Code 10-023-00000002 can be used twice because the
    // failed insert stored nothing.
    EXPECT_EQ(violated([&] { insert(u"10-023-00000002"_s, u"کالاي الف"_s, QVariant()); }), u"IX_KalaId"_s);
    EXPECT_EQ(violated([&] { insert(u"10-023-00000002"_s, u"ديگر"_s, u"B1"_s); }), u"IX_KalaId_1"_s);
    EXPECT_EQ(violated([&] { insert(u"10-023-00000001"_s, u"ديگر"_s, QVariant()); }), u"PK_KalaId"_s);
}

OUTLET_ON_ALL_ENGINES(KalaProceduresTest);

} // namespace
