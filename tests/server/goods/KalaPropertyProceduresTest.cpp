// Add_KalaOCode and UpdateKalaProperty on both engines.

#include "GoodsFixture.h"

#include "server/goods/KalaProcedures.h"
#include "server/goods/KalaPropertyProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

// The two items differ in one respect besides their texts: SetUp marks A for the web shop and
// leaves B unmarked, which the refusal test relies on.
const QString kPropA = u"10-023-00000001"_s;
const QString kPropB = u"10-023-00000002"_s;

// The first bytes of a PNG file: enough for the type the tables keep.
const QByteArray kPropPng = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");

class KalaPropertyProceduresTest : public GoodsFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first, since newKala and db below depend on what it sets up.
        GoodsFixture::SetUp();
        auto a = kala(u"کالاي الف"_s, kPropA);
        // The texts name the role first and the item second, so UA is the user code of A and FB
        // the technical code of B. A clash in a test can thus be traced to its owner.
        a[u"Barcode"_s] = u"BA"_s;
        a[u"K_CodeUser"_s] = u"UA"_s;
        a[u"K_CodeFani"_s] = u"FA"_s;
        ASSERT_EQ(newKala(a).returnValue, KalaCreated);
        auto b = kala(u"کالاي ب"_s, kPropB);
        b[u"Barcode"_s] = u"BB"_s;
        b[u"K_CodeUser"_s] = u"UB"_s;
        b[u"K_CodeFani"_s] = u"FB"_s;
        ASSERT_EQ(newKala(b).returnValue, KalaCreated);
        // This is the only secondary code at the start of a test, so oCodes() begins at 1.
        db->exec(uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES (:K, 'SB'))sql"_s, {{u"K"_s, kPropB}});
        db->exec(uR"sql(UPDATE KalaId SET K_WebView = 1 WHERE K_Code = :K)sql"_s, {{u"K"_s, kPropA}});
    }

    int addOCode(const QString& code, const QVariant& oCode)
    {
        return call(u"Add_KalaOCode;1"_s, {{u"K_Code"_s, code}, {u"K_OCode"_s, oCode}});
    }
    qint64 oCodes() { return count(uR"sql(SELECT COUNT(*) FROM KalaOCode)sql"_s); }

    // One picture serves all three sizes. When pic is null the type texts are null as well, so the
    // call never names a type for a picture that is not there.
    engine::Params web(const QString& code, const QVariant& pic) const
    {
        return {{u"KCode"_s, code},
                {u"Kind"_s, u"WEB"_s},
                {u"Date"_s, u"2025-03-21 09:05:07"_s},
                {u"K_WDesc"_s, u"شرح وب"_s},
                {u"SPic"_s, pic},
                {u"SPic_ImgType"_s, pic.isNull() ? QVariant() : QVariant(u"png"_s)},
                {u"MPic"_s, pic},
                {u"MPic_ImgType"_s, pic.isNull() ? QVariant() : QVariant(u"png"_s)},
                {u"LPic"_s, pic},
                {u"LPic_ImgType"_s, pic.isNull() ? QVariant() : QVariant(u"png"_s)},
                {u"K_WebRate"_s, 4}};
    }
    // A column name cannot be bound as a parameter, so col is put into the statement as text,
    // while the item code is bound.
    QVariant webColumn(const QString& col, const QString& code = kPropA)
    {
        return db->scalar(uR"sql(SELECT %1 FROM Kala_WebProp WHERE K_Code = :K)sql"_s.arg(col),
                          {{u"K"_s, code}});
    }
};

TEST_P(KalaPropertyProceduresTest, SecondaryCodeRefusedInEveryRoleOfEveryItem)
{
    // Unlike in New_Kala, the answer here names the role in which the text was found. The item's
    // own texts are refused like those of others, and blanks are cut off before the comparison, so
    // "  SB " meets SB.
    const struct {
        const char* what;
        QString code;
        QString oCode;
        int expected;
    } cases[] = {
        {"another item's code", kPropA, kPropB, KalaOCodeIsKalaCode},
        {"the item's own code", kPropA, kPropA, KalaOCodeIsKalaCode},
        {"another item's technical code", kPropA, u"FB"_s, KalaOCodeIsCodeFani},
        {"another item's user code", kPropA, u"UB"_s, KalaOCodeIsCodeUser},
        {"another item's barcode", kPropA, u"BB"_s, KalaOCodeIsBarcode},
        {"the item's own barcode", kPropA, u"BA"_s, KalaOCodeIsBarcode},
        {"a secondary code of another item", kPropA, u"SB"_s, KalaOCodeIsSecondary},
        {"a secondary code typed with spaces", kPropA, u"  SB "_s, KalaOCodeIsSecondary},
        {"an empty code", kPropA, u"   "_s, KalaOCodeError},
        {"a code over thirty characters", kPropA, QString(31, u'7'), KalaOCodeError},
        {"an item that does not exist", u"10-023-00000099"_s, u"NEW"_s, KalaOCodeError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(addOCode(c.code, c.oCode), c.expected);
        // The count stays at the one row from SetUp, so a refused code was not stored either.
        EXPECT_EQ(oCodes(), 1);
    }
}

TEST_P(KalaPropertyProceduresTest, SecondaryCodeAddedTrimmedAndThenAnswersForTheItem)
{
    EXPECT_EQ(addOCode(kPropA, u" 6260001 "_s), KalaOCodeAdded);
    // The lookup uses the text without blanks, which shows that the trimmed form was stored.
    EXPECT_EQ(findKala(*db, u"6260001"_s), kPropA);
    // The same text now belongs to item A in the one name space: neither item may take it again, and
    // a new item may not use it as its barcode.
    EXPECT_EQ(addOCode(kPropB, u"6260001"_s), KalaOCodeIsSecondary);
    auto c = kala(u"کالاي ج"_s, u"10-023-00000003"_s);
    c[u"Barcode"_s] = u"6260001"_s;
    EXPECT_EQ(newKala(c).returnValue, KalaBarcodeTaken);
}

TEST_P(KalaPropertyProceduresTest, WebDetailsCreateTheRowWithThePicturesAndWriteTheRating)
{
    // Without a row for A beforehand, the save below has to insert one rather than update it.
    ASSERT_EQ(count(uR"sql(SELECT COUNT(*) FROM Kala_WebProp WHERE K_Code = :K)sql"_s, {{u"K"_s, kPropA}}),
              0);
    EXPECT_EQ(call(u"UpdateKalaProperty;1"_s, web(kPropA, kPropPng)), KalaPropertySaved);
    EXPECT_EQ(webColumn(u"K_WDesc"_s).toString(), u"شرح وب"_s);
    for (const char* size : {"S", "M", "L"}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(webColumn(u"K_%1Pic"_s.arg(QLatin1String(size))).toByteArray(), kPropPng);
        EXPECT_EQ(webColumn(u"K_%1Pic_ImgType"_s.arg(QLatin1String(size))).toString(), u"png"_s);
    }
    // The rating goes to the item in KalaId, not to Kala_WebProp, so one call writes two tables.
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT K_WebRate FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, kPropA}}).toInt(),
        4);
}

TEST_P(KalaPropertyProceduresTest, WebDetailsWithoutPicturesRemoveTheStoredOnesAndKeepTheMainPicture)
{
    // The main picture is put in directly because UpdateKalaProperty has no parameter for it. Both
    // saves then meet an existing row.
    db->exec(uR"sql(INSERT INTO Kala_WebProp (K_Code, K_Pic, K__PicImgType) VALUES (:K, :P, 'png'))sql"_s,
             {{u"K"_s, kPropA}, {u"P"_s, kPropPng}});
    ASSERT_EQ(call(u"UpdateKalaProperty;1"_s, web(kPropA, kPropPng)), KalaPropertySaved);
    // A null picture means remove, not leave alone: the three sizes stored by the call before must
    // be gone, together with their types.
    EXPECT_EQ(call(u"UpdateKalaProperty;1"_s, web(kPropA, QVariant())), KalaPropertySaved);
    for (const char* size : {"S", "M", "L"}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(webColumn(u"K_%1Pic"_s.arg(QLatin1String(size))).isNull());
        EXPECT_TRUE(webColumn(u"K_%1Pic_ImgType"_s.arg(QLatin1String(size))).isNull());
    }
    EXPECT_EQ(webColumn(u"K_Pic"_s).toByteArray(), kPropPng);
    // Still one row, so both saves updated the row inserted above instead of adding others.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Kala_WebProp)sql"_s), 1);
}

TEST_P(KalaPropertyProceduresTest, WebDetailsRefusedChangeNothing)
{
    // Each case departs from a call that would succeed in one point only. The lambdas are called
    // on the spot to build the changed parameters.
    const struct {
        const char* what;
        engine::Params params;
    } cases[] = {
        {"an item not marked for the web shop", web(kPropB, kPropPng)},
        {"another kind",
         [this] {
             auto p = web(kPropA, kPropPng);
             p[u"Kind"_s] = u"POS"_s;
             return p;
         }()},
        {"a picture type the tables do not keep",
         [this] {
             auto p = web(kPropA, kPropPng);
             p[u"MPic_ImgType"_s] = u"tif"_s;
             return p;
         }()},
        {"no description",
         [this] {
             auto p = web(kPropA, kPropPng);
             p[u"K_WDesc"_s] = QString();
             return p;
         }()},
        {"an item that does not exist", web(u"10-023-00000099"_s, kPropPng)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"UpdateKalaProperty;1"_s, c.params), KalaPropertyFailed);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Kala_WebProp)sql"_s), 0);
        // A save writes both tables, so the rating in KalaId is checked too: a refusal that came
        // after the first write would otherwise go unnoticed.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_WebRate IS NOT NULL)sql"_s), 0);
    }
}

} // namespace

OUTLET_ON_ALL_ENGINES(KalaPropertyProceduresTest);
