/*
 * Checks how item pictures are recognised, limited in size and handed on as database parameters,
 * and how a database error becomes the text a user reads. The picture cases go from the bare type
 * check, through a file loaded into a box, to a picture coming back from storage with its type
 * beside it. Message boxes are answered by a script, so a refusal runs without a user and its text
 * can be read afterwards.
 */
#include "goods/GoodsCommon.h"

#include "core/data/ServerErrors.h"
#include "core/ui/Dialogs.h"
#include "support/ScriptedModalRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;

namespace
{

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The length is given so that the array is exactly the 8 signature bytes; the sizes below count on
// it, as in 8 + 100 = 108.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8);

TEST(GoodsPictures, TypeComesFromTheSignatureAndOtherKindsAreRefused)
{
    const struct {
        QByteArray head;
        const char* type;
    } cases[] = {
        {kPng, "png"}, {QByteArray("\xFF\xD8\xFF\xE0", 4), "jpg"}, {"GIF89a", "gif"}, {"BM6\0\0", "bmp"}};
    // Sixteen filler bytes follow each head, so the type has to come from the leading bytes alone.
    for (const auto& c : cases)
        EXPECT_EQ(goods::pictureTypeOf(c.head + QByteArray(16, 'x')).toStdString(), c.type);
    try {
        goods::pictureTypeOf("RIFF....WEBP");
        FAIL() << "a WebP picture was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot save unsupported image type to DB");
    }
}

TEST(GoodsPictures, FileOver50KIsRefusedAndThePictureRemoved)
{
    QTemporaryDir dir;
    goods::PictureBox box;
    ASSERT_TRUE(box.loadFile(writeFile(dir, u"small.png"_s, kPng + QByteArray(100, 'x'))));
    EXPECT_EQ(box.typeParam().toString(), u"png"_s);
    EXPECT_EQ(box.blobParam().toByteArray().size(), 108);

    // Exactly the limit is accepted; one byte more is not.
    ASSERT_TRUE(box.loadFile(writeFile(dir, u"limit.png"_s, kPng + QByteArray(51200 - 8, 'x'))));
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    // 8 + 51193 = 51201 bytes. The box still holds limit.png here, so the refusal has a picture to
    // remove.
    EXPECT_FALSE(box.loadFile(writeFile(dir, u"big.png"_s, kPng + QByteArray(51200 - 7, 'x'))));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().labels.join(QString()), u"حجم فایل انتخابی باید کمتر از 50 K باشد"_s);
    EXPECT_TRUE(box.isEmpty());
    EXPECT_TRUE(box.blobParam().isNull());
    EXPECT_TRUE(box.typeParam().isNull());
}

TEST(GoodsPictures, StoredPictureOfAnUnknownTypeIsNotLoaded)
{
    goods::PictureBox box;
    // The stored type is accepted in capitals too.
    box.setStored(kPng, u"PNG"_s);
    EXPECT_FALSE(box.isEmpty());
    try {
        box.setStored(kPng, u"tif"_s);
        FAIL() << "a tif type was loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot load unsupported image type from DB");
    }
    box.setStored({}, u"tif"_s); // no picture: nothing to load
    EXPECT_TRUE(box.isEmpty());
}

TEST(GoodsErrors, DatabaseErrorTextCarriesNumberAndServerMessage)
{
    // The message does not name the index, so the match below can only come from the separate
    // constraint name.
    const engine::EngineError e(engine::Phase::Execute, u"UNIQUE constraint failed: GI_Kala.GI_Name"_s,
                                u"IX_GI_Kala"_s, false, u"2067"_s);
    EXPECT_EQ(ServerErrorText(DbDeleteErrorText(), e),
              u"خطا در حذف اطلاعات از بانک اطلاعاتي\r\n2067\r\nUNIQUE constraint failed: GI_Kala.GI_Name"_s);
    EXPECT_TRUE(ErrorNames(e, u"IX_GI_Kala"_s));
    EXPECT_FALSE(ErrorNames(e, u"PK_GI_Kala"_s));
    // PostgreSQL lower-cases names in its own text.
    const engine::EngineError pg(engine::Phase::Execute,
                                 u"duplicate key value violates unique constraint \"ix_anbarpart\""_s);
    EXPECT_TRUE(ErrorNames(pg, u"IX_AnbarPart"_s));
}

} // namespace
