// The online shop's settings: the row made on first opening, each page storing only its own columns,
// pictures kept with their format, the price level read in any case and the host password sealed.

#include "PartiesFormFixture.h"

#include "parties/UOption_WebStore.h"

#include "core/data/StoredSecrets.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UShareFormDevices.h"

#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Changes the web store form page by page and reads the single options row back with SQL. To show
// that a page stores only its own columns, the first test leaves unsaved entries on another page
// and expects the old values in those columns. Its steps depend on their order: the title typed
// before the defaults are saved is the one the later page save stores. Pictures for the database
// are encoded in memory, while those the form loads come from files in a temporary directory.
QByteArray imageBytes(const char* format)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

class UOptionWebStoreTest : public partiestest::PartiesFormTest
{
protected:
    QVariantList row(const QString& columns)
    {
        // The caller's column list is put into the SELECT, so the indexes of the result follow the
        // order of the names passed in. A missing row gives an empty list.
        return year->query(uR"sql(SELECT %1 FROM Options_WebStore WHERE ws_RowID = 1)sql"_s.arg(columns))
            .rows.value(0);
    }
};

TEST_P(UOptionWebStoreTest, FirstOpeningMakesTheRowAndEachPageStoresItsOwnColumns)
{
    {
        // The first form lives only in this block. It is gone before the row is changed by SQL,
        // and the second form then reads the changed row.
        ScriptedDialogs dialogs;
        parties::TFOption_WebStore f;
        // The count comes first because a missing row would also give a null title below.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Options_WebStore WHERE ws_RowID = 1)sql"_s), 1);
        EXPECT_TRUE(row(u"ws_SiteTitle"_s).value(0).isNull());
        // A new row without a stored price level gives "FO".
        EXPECT_EQ(f.priceCode(), u"FO"_s);
    }
    const QByteArray png = imageBytes("PNG");
    year->exec(uR"sql(
        UPDATE Options_WebStore SET ws_RigthPic = :Pic, ws_RigthPicImgType = 'png', ws_AboutUs = 'درباره',
        ws_WebFactorPrice = 'Fo', ws_SiteTitle = 'فروشگاه')sql"_s,
               {{u"Pic"_s, png}});
    parties::TFOption_WebStore f;
    EXPECT_EQ(f.CoPrice->currentText(), u"قيمت فروش"_s) << "\"Fo\" is read in any case";
    EXPECT_EQ(f.RightType, u"png"_s);
    // The bytes are compared whole: loading keeps the picture as it was stored, without encoding
    // it again.
    EXPECT_EQ(f.RightPic, png);

    // The defaults page leaves the pictures and the texts as they are.
    f.EdMinStock->setValue(5);
    // Index 5 of the list is stored as the code "F5".
    f.CoPrice->setCurrentIndex(5);
    f.EdMinPrice->setText(u"150000"_s);
    f.EdTitle->setText(u"not saved with the defaults"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.SavePage(parties::TFOption_WebStore::PageDefaults);
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(0), u"تغييرات مورد نظر شما اعمال شد"_s);
    QVariantList r = row(u"ws_MinToShowKala, ws_WebFactorPrice, ws_RigthPic, ws_RigthPicImgType, ws_AboutUs, "
                         "ws_SiteTitle, ws_MinPriceToSale"_s);
    EXPECT_EQ(r[0].toInt(), 5);
    EXPECT_EQ(r[1].toString(), u"F5"_s);
    EXPECT_EQ(r[2].toByteArray(), png);
    EXPECT_EQ(r[3].toString(), u"png"_s);
    EXPECT_EQ(r[4].toString(), u"درباره"_s);
    EXPECT_EQ(r[5].toString(), u"فروشگاه"_s);
    // The price is stored in ten-thousandths: 150000 typed becomes 1500000000 in the column.
    EXPECT_EQ(r[6].toLongLong(), 150000LL * 10000);

    // The page: a chosen JPEG is kept as "jpg", a cleared picture is stored as NULL.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"left.jpg"_s);
    QImage(8, 8, QImage::Format_RGB32).save(file, "JPG");
    // The first argument chooses the side: false is the left picture, true the right one, as the
    // columns read below show.
    ASSERT_TRUE(f.loadPicture(false, file));
    f.clearPicture(true);
    dialogs.answer(MrOk);
    f.SavePage(parties::TFOption_WebStore::PagePage);
    r = row(
        u"ws_RigthPic, ws_RigthPicImgType, ws_LeftPicImgType, ws_AboutUs, ws_SiteTitle, ws_WebFactorPrice"_s);
    EXPECT_TRUE(r[0].isNull());
    // Picture and format are cleared together, so no format is left without a picture.
    EXPECT_TRUE(r[1].isNull());
    EXPECT_EQ(r[2].toString(), u"jpg"_s);
    EXPECT_EQ(r[3].toString(), u"درباره"_s);
    // The title box kept its text through the defaults save, and this page's save now stores it.
    EXPECT_EQ(r[4].toString(), u"not saved with the defaults"_s);
    EXPECT_EQ(r[5].toString(), u"F5"_s);

    // A picture of another format is not saved; the row keeps its former values.
    const QString other = dir.filePath(u"pic.ppm"_s);
    QImage(8, 8, QImage::Format_RGB32).save(other, "PPM");
    // Loading accepts the PPM file; the format is refused only on saving. The refusal covers the
    // whole page, so the new title is not stored either.
    ASSERT_TRUE(f.loadPicture(true, other));
    f.EdTitle->setText(u"changed"_s);
    dialogs.answer(MrOk);
    f.SavePage(parties::TFOption_WebStore::PagePage);
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(2), u"Cannot save unsupported image type to DB"_s);
    EXPECT_EQ(row(u"ws_SiteTitle"_s).value(0).toString(), u"not saved with the defaults"_s);
}

TEST_P(UOptionWebStoreTest, HostPasswordIsSealedAndNeverShown)
{
    parties::TFOption_WebStore f;
    f.EdHostAddr->setText(u"ftp.shop.ir"_s);
    f.EdHostUser->setText(u"shop"_s);
    f.EdHostPass->setText(u"host-secret"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.SavePage(parties::TFOption_WebStore::PageHost);
    const QString sealed = row(u"ws_HostPass"_s).value(0).toString();
    EXPECT_FALSE(sealed.contains(u"host-secret"_s));
    EXPECT_EQ(OpenedDatabaseSecret(sealed), u"host-secret"_s);

    // Loading again empties the password box and leaves only the mark that a password exists. An
    // empty box therefore cannot be taken to mean that there is no password.
    f.LoadWebStoreOptions();
    EXPECT_TRUE(f.EdHostPass->text().isEmpty());
    EXPECT_TRUE(f.EdHostPass->passwordStored());
    // Saving with the box empty keeps it.
    f.EdHostUser->setText(u"shop2"_s);
    dialogs.answer(MrOk);
    f.SavePage(parties::TFOption_WebStore::PageHost);
    EXPECT_EQ(OpenedDatabaseSecret(row(u"ws_HostPass"_s).value(0).toString()), u"host-secret"_s);
    // The changed user name proves that the save did run, so the password was kept and not merely
    // left by a save that failed.
    EXPECT_EQ(row(u"ws_HostUserName"_s).value(0).toString(), u"shop2"_s);

    // A picture stored with a format the site cannot show stops the loading.
    year->exec(uR"sql(UPDATE Options_WebStore SET ws_LeftPic = :Pic, ws_LeftPicImgType = 'tif')sql"_s,
               {{u"Pic"_s, imageBytes("PNG")}});
    // The bytes are a valid PNG while the format column says 'tif': the stored format decides, not
    // the content. This is the third box, after those of the two saves.
    dialogs.answer(MrOk);
    f.LoadWebStoreOptions();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(2), u"Cannot load unsupported image type from DB"_s);
}

OUTLET_ON_FORM_ENGINES(UOptionWebStoreTest);

} // namespace
