// Groups and sections, makers and units: numbering, refusals and the constraint names the forms test.

#include "GoodsFixture.h"

#include "server/goods/GoodsUsage.h"
#include "server/goods/GroupProcedures.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/MakerUnitProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

class MasterDataProceduresTest : public GoodsFixture
{
protected:
    QString newGroupCode(const QString& name, const QVariant& code = {})
    {
        const auto r = db->call(u"New_Kala_Group"_s,
                                {{u"GI_Name"_s, name}, {u"Readonly"_s, false}, {u"NewCode"_s, code}});
        return r.returnValue == GroupCreated ? r.output(u"NewCode"_s).toString()
                                             : QString::number(r.returnValue);
    }
    QString newSectionCode(const QString& group, const QString& name, const QVariant& code = {})
    {
        const auto r =
            db->call(u"New_Kala_Item"_s, {{u"KG_Code"_s, group}, {u"KI_Name"_s, name}, {u"NewCode"_s, code}});
        return r.returnValue == SectionCreated ? r.output(u"NewCode"_s).toString()
                                               : QString::number(r.returnValue);
    }
    void insertNode(const QString& code, int level, const QString& parent)
    {
        db->exec(uR"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES (:C, :N, :P, :L))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, u"نام "_s + code}, {u"P"_s, parent}, {u"L"_s, level}});
    }
    int newMaker(const QString& name, const QString& code)
    {
        return call(u"New_Sazandeh;1"_s,
                    {{u"SZ_Name"_s, name}, {u"SZ_B_Name"_s, QString()}, {u"M_Code"_s, code}});
    }
    int newUnit(int proposed, const QString& name)
    {
        return call(u"New_Unit;1"_s, {{u"Sn_UnitID"_s, proposed},
                                      {u"U_Name"_s, name},
                                      {u"U_PointFlag"_s, false},
                                      {u"Tax_UnitID"_s, QString()}});
    }
    qint64 makerId(const QString& code)
    {
        return db->scalar(uR"sql(SELECT Sz_ID FROM Sazandeh WHERE M_Code = :C)sql"_s, {{u"C"_s, code}})
            .toLongLong();
    }
};

TEST_P(MasterDataProceduresTest, GroupCodesFollowTheGreatestAndRefuseBeyond99)
{
    EXPECT_EQ(newGroupCode(u"نوشيدني"_s), u"11"_s);
    EXPECT_EQ(newGroupCode(u"عمومي"_s, u"01"_s),
              u"01"_s); // a new company's first group
    EXPECT_EQ(newGroupCode(u"پروتئين"_s, u"97"_s), u"97"_s);
    EXPECT_EQ(newGroupCode(u"حبوبات"_s), u"98"_s);
    EXPECT_EQ(newGroupCode(u"تکراري"_s, u"11"_s), QString::number(GroupCreateError));
    EXPECT_EQ(newGroupCode(u"سه رقمي"_s, u"123"_s), QString::number(GroupCreateError));
    EXPECT_EQ(newGroupCode(u"   "_s), QString::number(GroupCreateError));
    EXPECT_EQ(newGroupCode(u"آخر"_s), u"99"_s);
    // The end taken: the holes from 12 up, then nothing.
    EXPECT_EQ(newGroupCode(u"حفره"_s), u"12"_s);
    for (int code = 13; code <= 96; ++code)
        insertNode(QString::number(code), 1, u"0"_s);
    EXPECT_EQ(newGroupCode(u"بيش از حد"_s), QString::number(GroupCodesExhausted));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Name = 'بيش از حد')sql"_s), 0);
}

TEST_P(MasterDataProceduresTest, SectionCodesAndRefusals)
{
    EXPECT_EQ(newSectionCode(u"10"_s, u"ماست"_s), u"10024"_s);
    EXPECT_EQ(newSectionCode(u"77"_s, u"بي گروه"_s), QString::number(SectionBadGroup));
    EXPECT_EQ(newSectionCode(u"10023"_s, u"زير بخش"_s), QString::number(SectionBadGroup));
    EXPECT_EQ(newSectionCode(u"10"_s, u"ديگر"_s, u"10023"_s), QString::number(SectionCreateError));
    EXPECT_EQ(newSectionCode(u"10"_s, u"ديگر"_s, u"11001"_s), QString::number(SectionCreateError));
    ASSERT_EQ(newGroupCode(u"نوشيدني"_s), u"11"_s);
    EXPECT_EQ(newSectionCode(u"11"_s, u"آب"_s), u"11001"_s);
    // A thousand sections fill a group: 001 to 999 and 000 last.
    db->begin();
    for (int s = 2; s <= 999; ++s)
        insertNode(u"11%1"_s.arg(s, 3, 10, QLatin1Char('0')), 2, u"11"_s);
    db->commit();
    EXPECT_EQ(newSectionCode(u"11"_s, u"هزارم"_s), u"11000"_s);
    EXPECT_EQ(newSectionCode(u"11"_s, u"يکي بيشتر"_s), QString::number(SectionCodesExhausted));
}

TEST_P(MasterDataProceduresTest, DuplicateNamesAreReportedAsIxGiKala)
{
    EXPECT_EQ(violated([&] { newGroupCode(u"لبنيات"_s); }), u"IX_GI_Kala"_s);
    EXPECT_EQ(violated([&] { newSectionCode(u"10"_s, u"شير"_s); }), u"IX_GI_Kala"_s);
    // The same section name under another group is another section.
    ASSERT_EQ(newGroupCode(u"نوشيدني"_s), u"11"_s);
    EXPECT_EQ(newSectionCode(u"11"_s, u"شير"_s), u"11001"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM GI_Kala)sql"_s), 4);
}

TEST_P(MasterDataProceduresTest, EditAndDeleteOfGroupsAndSections)
{
    auto edit = [this](const QString& code, const QString& name) {
        return call(u"Edit_Kala_Group;1"_s, {{u"GI_Code"_s, code},
                                             {u"GI_Name"_s, name},
                                             {u"GI_Pic"_s, QByteArray("GIF8", 4)},
                                             {u"GI_PicType"_s, u"gif"_s}});
    };
    auto del = [this](const QString& code) { return call(u"Del_GI_Kala;1"_s, {{u"GI_Code"_s, code}}); };
    ASSERT_EQ(newKala(kala(u"شير کم چرب"_s)).returnValue, KalaCreated);
    ASSERT_EQ(newGroupCode(u"فقط خواندني"_s), u"11"_s);
    db->exec(uR"sql(UPDATE GI_Kala SET ReadOnly = 1 WHERE GI_Code = '11')sql"_s);

    EXPECT_EQ(edit(kSection, u"شير تازه"_s), GroupEdited);
    EXPECT_EQ(db->scalar(uR"sql(SELECT GI_PicType FROM GI_Kala WHERE GI_Code = '10023')sql"_s).toString(),
              u"gif"_s);
    EXPECT_EQ(edit(u"11"_s, u"نام نو"_s), GroupEditReadOnly);
    EXPECT_EQ(edit(u"55"_s, u"نام نو"_s), GroupEditMissing);
    EXPECT_EQ(violated([&] { edit(kSection, u"شير تازه"_s); }), QString()); // renaming to itself

    EXPECT_EQ(del(u"10"_s), GroupHasSections);
    EXPECT_EQ(del(kSection), GroupInUse);
    EXPECT_EQ(del(u"11"_s), GroupDeleteError);
    EXPECT_EQ(del(u"55"_s), GroupDeleteError);
    // Movements that later documents record keep a section too.
    ASSERT_EQ(newSectionCode(u"10"_s, u"ماست"_s), u"10024"_s);
    addUsageCheck(Usage::SectionMovement,
                  uR"sql(SELECT CASE WHEN :GI_Code = '10024' THEN 1 ELSE 0 END)sql"_s);
    EXPECT_EQ(del(u"10024"_s), GroupInUse);
    ASSERT_EQ(newSectionCode(u"10"_s, u"کره"_s), u"10025"_s);
    EXPECT_EQ(del(u"10025"_s), GroupDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = '10025')sql"_s), 0);
}

TEST_P(MasterDataProceduresTest, MakerRefusalsAndDeletion)
{
    EXPECT_EQ(newMaker(u"سازنده"_s, u"87654321"_s), MakerNameTaken);
    EXPECT_EQ(newMaker(u"ديگري"_s, kMaker), MakerCodeTaken);
    EXPECT_EQ(newMaker(u"هفت رقمي"_s, u"1234567"_s), MakerCodeTaken);
    EXPECT_EQ(newMaker(u"حرفي"_s, u"1234567a"_s), MakerCodeTaken);
    EXPECT_EQ(newMaker(u"ديگري"_s, u"01234567"_s),
              MakerCreated); // a leading 0 is only advised against
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sazandeh)sql"_s), 2);

    ASSERT_EQ(newKala(kala(u"کالا"_s)).returnValue, KalaCreated);
    auto edit = [this](qint64 id, const QString& code) {
        const QString name =
            db->scalar(uR"sql(SELECT SZ_Name FROM Sazandeh WHERE Sz_ID = :ID)sql"_s, {{u"ID"_s, id}})
                .toString();
        return call(u"Edit_Kala_sazande;1"_s, {{u"SZ_Code"_s, QString::number(id)},
                                               {u"SZ_Name"_s, name},
                                               {u"SZ_BName"_s, QString()},
                                               {u"M_Code"_s, code}});
    };
    EXPECT_EQ(edit(makerId(kMaker), u"11111111"_s), MakerEditCodeInUse);
    EXPECT_EQ(edit(makerId(kMaker), kMaker), MakerEdited);
    EXPECT_EQ(edit(makerId(u"01234567"_s), u"22222222"_s), MakerEdited);
    EXPECT_EQ(violated([&] { edit(makerId(u"22222222"_s), kMaker); }), u"IX_MCode"_s);

    auto del = [this](qint64 id) { return call(u"Del_Sazandeh;1"_s, {{u"Sz_ID"_s, id}}); };
    EXPECT_EQ(del(makerId(kMaker)), MakerUsedByGoods);
    EXPECT_EQ(del(9999), MakerDeleteError);
    EXPECT_EQ(del(makerId(u"22222222"_s)), MakerDeleted);
    // Models of goods (a later subsystem) keep their maker too.
    addUsageCheck(Usage::SazandehModel,
                  uR"sql(SELECT CASE WHEN :M_Code = '55555555' THEN 1 ELSE 0 END)sql"_s);
    ASSERT_EQ(newMaker(u"با مدل"_s, u"55555555"_s), MakerCreated);
    EXPECT_EQ(del(makerId(u"55555555"_s)), MakerUsedByModels);
    EXPECT_EQ(edit(makerId(u"55555555"_s), u"33333333"_s), MakerEditCodeInUse);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sazandeh)sql"_s), 2);
}

TEST_P(MasterDataProceduresTest, UnitNumberingAndRefusals)
{
    EXPECT_EQ(newUnit(0, u"بسته"_s), 3);
    EXPECT_EQ(newUnit(10, u"کارتن"_s), 10);
    EXPECT_EQ(newUnit(0, u"جعبه"_s), 11);
    EXPECT_EQ(newUnit(10, u"شانه"_s), UnitCodeTaken);
    EXPECT_EQ(newUnit(0, u"بسته"_s), UnitNameTaken);
    EXPECT_EQ(newUnit(0, u" "_s), UnitCreateError);

    auto p = kala(u"کالا"_s);
    p[u"U_Code2"_s] = 3;
    p[u"K_NuInBox"_s] = 6;
    ASSERT_EQ(newKala(p).returnValue, KalaCreated);
    auto del = [this](int code) { return call(u"Del_Unit;1"_s, {{u"UnitID"_s, code}}); };
    EXPECT_EQ(del(1), UnitIsFirstUnit);
    EXPECT_EQ(del(3), UnitIsSecondUnit);
    EXPECT_EQ(del(99), UnitDeleteError);
    addUsageCheck(Usage::UnitService, uR"sql(SELECT CASE WHEN :U_Code1 = 11 THEN 1 ELSE 0 END)sql"_s);
    EXPECT_EQ(del(11), UnitIsServiceUnit);
    EXPECT_EQ(del(10), UnitDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Unit1)sql"_s), 4);
}

TEST_P(MasterDataProceduresTest, PropertyValueNamedByAnItemCannotBeDeleted)
{
    db->exec(uR"sql(INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('درجه يک'))sql"_s);
    const qint64 id = db->scalar(uR"sql(SELECT KPr1_ID FROM Kala_Prop1)sql"_s).toLongLong();
    auto p = kala(u"کالا"_s);
    p[u"K_PropID1"_s] = id;
    ASSERT_EQ(newKala(p).returnValue, KalaCreated);
    EXPECT_THROW(db->exec(uR"sql(DELETE FROM Kala_Prop1 WHERE KPr1_ID = :ID)sql"_s, {{u"ID"_s, id}}),
                 engine::EngineError);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Kala_Prop1)sql"_s), 1);
}

OUTLET_ON_ALL_ENGINES(MasterDataProceduresTest);

} // namespace
