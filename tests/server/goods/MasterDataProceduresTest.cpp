// Groups and sections, makers and units: numbering, refusals and the constraint names the forms test.

#include "GoodsFixture.h"

#include "server/goods/GoodsUsage.h"
#include "server/goods/GroupProcedures.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/MakerUnitProcedures.h"

using namespace server::goods;

namespace
{

class MasterDataProceduresTest : public GoodsFixture
{
protected:
    QString newGroupCode(const QString& name, const QVariant& code = {})
    {
        const auto r = db->call(QStringLiteral("New_Kala_Group"), {{QStringLiteral("GI_Name"), name},
                                                                   {QStringLiteral("Readonly"), false},
                                                                   {QStringLiteral("NewCode"), code}});
        return r.returnValue == GroupCreated ? r.output(QStringLiteral("NewCode")).toString()
                                             : QString::number(r.returnValue);
    }
    QString newSectionCode(const QString& group, const QString& name, const QVariant& code = {})
    {
        const auto r = db->call(QStringLiteral("New_Kala_Item"), {{QStringLiteral("KG_Code"), group},
                                                                  {QStringLiteral("KI_Name"), name},
                                                                  {QStringLiteral("NewCode"), code}});
        return r.returnValue == SectionCreated ? r.output(QStringLiteral("NewCode")).toString()
                                               : QString::number(r.returnValue);
    }
    void insertNode(const QString& code, int level, const QString& parent)
    {
        db->exec(QStringLiteral(
                     "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES (:C, :N, :P, :L)"),
                 {{QStringLiteral("C"), code},
                  {QStringLiteral("N"), QStringLiteral("نام ") + code},
                  {QStringLiteral("P"), parent},
                  {QStringLiteral("L"), level}});
    }
    int newMaker(const QString& name, const QString& code)
    {
        return call(QStringLiteral("New_Sazandeh;1"), {{QStringLiteral("SZ_Name"), name},
                                                       {QStringLiteral("SZ_B_Name"), QString()},
                                                       {QStringLiteral("M_Code"), code}});
    }
    int newUnit(int proposed, const QString& name)
    {
        return call(QStringLiteral("New_Unit;1"), {{QStringLiteral("Sn_UnitID"), proposed},
                                                   {QStringLiteral("U_Name"), name},
                                                   {QStringLiteral("U_PointFlag"), false},
                                                   {QStringLiteral("Tax_UnitID"), QString()}});
    }
    qint64 makerId(const QString& code)
    {
        return db
            ->scalar(QStringLiteral("SELECT Sz_ID FROM Sazandeh WHERE M_Code = :C"),
                     {{QStringLiteral("C"), code}})
            .toLongLong();
    }
};

TEST_P(MasterDataProceduresTest, GroupCodesFollowTheGreatestAndRefuseBeyond99)
{
    EXPECT_EQ(newGroupCode(QStringLiteral("نوشيدني")), QStringLiteral("11"));
    EXPECT_EQ(newGroupCode(QStringLiteral("عمومي"), QStringLiteral("01")),
              QStringLiteral("01")); // a new company's first group
    EXPECT_EQ(newGroupCode(QStringLiteral("پروتئين"), QStringLiteral("97")), QStringLiteral("97"));
    EXPECT_EQ(newGroupCode(QStringLiteral("حبوبات")), QStringLiteral("98"));
    EXPECT_EQ(newGroupCode(QStringLiteral("تکراري"), QStringLiteral("11")),
              QString::number(GroupCreateError));
    EXPECT_EQ(newGroupCode(QStringLiteral("سه رقمي"), QStringLiteral("123")),
              QString::number(GroupCreateError));
    EXPECT_EQ(newGroupCode(QStringLiteral("   ")), QString::number(GroupCreateError));
    EXPECT_EQ(newGroupCode(QStringLiteral("آخر")), QStringLiteral("99"));
    // The end taken: the holes from 12 up, then nothing.
    EXPECT_EQ(newGroupCode(QStringLiteral("حفره")), QStringLiteral("12"));
    for (int code = 13; code <= 96; ++code)
        insertNode(QString::number(code), 1, QStringLiteral("0"));
    EXPECT_EQ(newGroupCode(QStringLiteral("بيش از حد")), QString::number(GroupCodesExhausted));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GI_Kala WHERE GI_Name = 'بيش از حد'")), 0);
}

TEST_P(MasterDataProceduresTest, SectionCodesAndRefusals)
{
    EXPECT_EQ(newSectionCode(QStringLiteral("10"), QStringLiteral("ماست")), QStringLiteral("10024"));
    EXPECT_EQ(newSectionCode(QStringLiteral("77"), QStringLiteral("بي گروه")),
              QString::number(SectionBadGroup));
    EXPECT_EQ(newSectionCode(QStringLiteral("10023"), QStringLiteral("زير بخش")),
              QString::number(SectionBadGroup));
    EXPECT_EQ(newSectionCode(QStringLiteral("10"), QStringLiteral("ديگر"), QStringLiteral("10023")),
              QString::number(SectionCreateError));
    EXPECT_EQ(newSectionCode(QStringLiteral("10"), QStringLiteral("ديگر"), QStringLiteral("11001")),
              QString::number(SectionCreateError));
    ASSERT_EQ(newGroupCode(QStringLiteral("نوشيدني")), QStringLiteral("11"));
    EXPECT_EQ(newSectionCode(QStringLiteral("11"), QStringLiteral("آب")), QStringLiteral("11001"));
    // A thousand sections fill a group: 001 to 999 and 000 last.
    db->begin();
    for (int s = 2; s <= 999; ++s)
        insertNode(QStringLiteral("11%1").arg(s, 3, 10, QLatin1Char('0')), 2, QStringLiteral("11"));
    db->commit();
    EXPECT_EQ(newSectionCode(QStringLiteral("11"), QStringLiteral("هزارم")), QStringLiteral("11000"));
    EXPECT_EQ(newSectionCode(QStringLiteral("11"), QStringLiteral("يکي بيشتر")),
              QString::number(SectionCodesExhausted));
}

TEST_P(MasterDataProceduresTest, DuplicateNamesAreReportedAsIxGiKala)
{
    EXPECT_EQ(violated([&] { newGroupCode(QStringLiteral("لبنيات")); }), QStringLiteral("IX_GI_Kala"));
    EXPECT_EQ(violated([&] { newSectionCode(QStringLiteral("10"), QStringLiteral("شير")); }),
              QStringLiteral("IX_GI_Kala"));
    // The same section name under another group is another section.
    ASSERT_EQ(newGroupCode(QStringLiteral("نوشيدني")), QStringLiteral("11"));
    EXPECT_EQ(newSectionCode(QStringLiteral("11"), QStringLiteral("شير")), QStringLiteral("11001"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GI_Kala")), 4);
}

TEST_P(MasterDataProceduresTest, EditAndDeleteOfGroupsAndSections)
{
    auto edit = [this](const QString& code, const QString& name) {
        return call(QStringLiteral("Edit_Kala_Group;1"),
                    {{QStringLiteral("GI_Code"), code},
                     {QStringLiteral("GI_Name"), name},
                     {QStringLiteral("GI_Pic"), QByteArray("GIF8", 4)},
                     {QStringLiteral("GI_PicType"), QStringLiteral("gif")}});
    };
    auto del = [this](const QString& code) {
        return call(QStringLiteral("Del_GI_Kala;1"), {{QStringLiteral("GI_Code"), code}});
    };
    ASSERT_EQ(newKala(kala(QStringLiteral("شير کم چرب"))).returnValue, KalaCreated);
    ASSERT_EQ(newGroupCode(QStringLiteral("فقط خواندني")), QStringLiteral("11"));
    db->exec(QStringLiteral("UPDATE GI_Kala SET ReadOnly = 1 WHERE GI_Code = '11'"));

    EXPECT_EQ(edit(kSection, QStringLiteral("شير تازه")), GroupEdited);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT GI_PicType FROM GI_Kala WHERE GI_Code = '10023'")).toString(),
              QStringLiteral("gif"));
    EXPECT_EQ(edit(QStringLiteral("11"), QStringLiteral("نام نو")), GroupEditReadOnly);
    EXPECT_EQ(edit(QStringLiteral("55"), QStringLiteral("نام نو")), GroupEditMissing);
    EXPECT_EQ(violated([&] { edit(kSection, QStringLiteral("شير تازه")); }), QString()); // renaming to itself

    EXPECT_EQ(del(QStringLiteral("10")), GroupHasSections);
    EXPECT_EQ(del(kSection), GroupInUse);
    EXPECT_EQ(del(QStringLiteral("11")), GroupDeleteError);
    EXPECT_EQ(del(QStringLiteral("55")), GroupDeleteError);
    // Movements that later documents record keep a section too.
    ASSERT_EQ(newSectionCode(QStringLiteral("10"), QStringLiteral("ماست")), QStringLiteral("10024"));
    addUsageCheck(Usage::SectionMovement,
                  QStringLiteral("SELECT CASE WHEN :GI_Code = '10024' THEN 1 ELSE 0 END"));
    EXPECT_EQ(del(QStringLiteral("10024")), GroupInUse);
    ASSERT_EQ(newSectionCode(QStringLiteral("10"), QStringLiteral("کره")), QStringLiteral("10025"));
    EXPECT_EQ(del(QStringLiteral("10025")), GroupDeleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = '10025'")), 0);
}

TEST_P(MasterDataProceduresTest, MakerRefusalsAndDeletion)
{
    EXPECT_EQ(newMaker(QStringLiteral("سازنده"), QStringLiteral("87654321")), MakerNameTaken);
    EXPECT_EQ(newMaker(QStringLiteral("ديگري"), kMaker), MakerCodeTaken);
    EXPECT_EQ(newMaker(QStringLiteral("هفت رقمي"), QStringLiteral("1234567")), MakerCodeTaken);
    EXPECT_EQ(newMaker(QStringLiteral("حرفي"), QStringLiteral("1234567a")), MakerCodeTaken);
    EXPECT_EQ(newMaker(QStringLiteral("ديگري"), QStringLiteral("01234567")),
              MakerCreated); // a leading 0 is only advised against
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sazandeh")), 2);

    ASSERT_EQ(newKala(kala(QStringLiteral("کالا"))).returnValue, KalaCreated);
    auto edit = [this](qint64 id, const QString& code) {
        const QString name = db->scalar(QStringLiteral("SELECT SZ_Name FROM Sazandeh WHERE Sz_ID = :ID"),
                                        {{QStringLiteral("ID"), id}})
                                 .toString();
        return call(QStringLiteral("Edit_Kala_sazande;1"), {{QStringLiteral("SZ_Code"), QString::number(id)},
                                                            {QStringLiteral("SZ_Name"), name},
                                                            {QStringLiteral("SZ_BName"), QString()},
                                                            {QStringLiteral("M_Code"), code}});
    };
    EXPECT_EQ(edit(makerId(kMaker), QStringLiteral("11111111")), MakerEditCodeInUse);
    EXPECT_EQ(edit(makerId(kMaker), kMaker), MakerEdited);
    EXPECT_EQ(edit(makerId(QStringLiteral("01234567")), QStringLiteral("22222222")), MakerEdited);
    EXPECT_EQ(violated([&] { edit(makerId(QStringLiteral("22222222")), kMaker); }),
              QStringLiteral("IX_MCode"));

    auto del = [this](qint64 id) {
        return call(QStringLiteral("Del_Sazandeh;1"), {{QStringLiteral("Sz_ID"), id}});
    };
    EXPECT_EQ(del(makerId(kMaker)), MakerUsedByGoods);
    EXPECT_EQ(del(9999), MakerDeleteError);
    EXPECT_EQ(del(makerId(QStringLiteral("22222222"))), MakerDeleted);
    // Models of goods (a later subsystem) keep their maker too.
    addUsageCheck(Usage::SazandehModel,
                  QStringLiteral("SELECT CASE WHEN :M_Code = '55555555' THEN 1 ELSE 0 END"));
    ASSERT_EQ(newMaker(QStringLiteral("با مدل"), QStringLiteral("55555555")), MakerCreated);
    EXPECT_EQ(del(makerId(QStringLiteral("55555555"))), MakerUsedByModels);
    EXPECT_EQ(edit(makerId(QStringLiteral("55555555")), QStringLiteral("33333333")), MakerEditCodeInUse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sazandeh")), 2);
}

TEST_P(MasterDataProceduresTest, UnitNumberingAndRefusals)
{
    EXPECT_EQ(newUnit(0, QStringLiteral("بسته")), 3);
    EXPECT_EQ(newUnit(10, QStringLiteral("کارتن")), 10);
    EXPECT_EQ(newUnit(0, QStringLiteral("جعبه")), 11);
    EXPECT_EQ(newUnit(10, QStringLiteral("شانه")), UnitCodeTaken);
    EXPECT_EQ(newUnit(0, QStringLiteral("بسته")), UnitNameTaken);
    EXPECT_EQ(newUnit(0, QStringLiteral(" ")), UnitCreateError);

    auto p = kala(QStringLiteral("کالا"));
    p[QStringLiteral("U_Code2")] = 3;
    p[QStringLiteral("K_NuInBox")] = 6;
    ASSERT_EQ(newKala(p).returnValue, KalaCreated);
    auto del = [this](int code) {
        return call(QStringLiteral("Del_Unit;1"), {{QStringLiteral("UnitID"), code}});
    };
    EXPECT_EQ(del(1), UnitIsFirstUnit);
    EXPECT_EQ(del(3), UnitIsSecondUnit);
    EXPECT_EQ(del(99), UnitDeleteError);
    addUsageCheck(Usage::UnitService, QStringLiteral("SELECT CASE WHEN :U_Code1 = 11 THEN 1 ELSE 0 END"));
    EXPECT_EQ(del(11), UnitIsServiceUnit);
    EXPECT_EQ(del(10), UnitDeleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Unit1")), 4);
}

TEST_P(MasterDataProceduresTest, PropertyValueNamedByAnItemCannotBeDeleted)
{
    db->exec(QStringLiteral("INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('درجه يک')"));
    const qint64 id = db->scalar(QStringLiteral("SELECT KPr1_ID FROM Kala_Prop1")).toLongLong();
    auto p = kala(QStringLiteral("کالا"));
    p[QStringLiteral("K_PropID1")] = id;
    ASSERT_EQ(newKala(p).returnValue, KalaCreated);
    EXPECT_THROW(
        db->exec(QStringLiteral("DELETE FROM Kala_Prop1 WHERE KPr1_ID = :ID"), {{QStringLiteral("ID"), id}}),
        engine::EngineError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kala_Prop1")), 1);
}

OUTLET_ON_ALL_ENGINES(MasterDataProceduresTest);

} // namespace
