// The scale's PLU file and the online text, byte for byte: the address without its zeros, slots without a
// code left out, a deleted goods as zeros, W and Q, tax, a fraction of a price, and a comma or a bar in a
// name kept from shifting the fields. The file lands in the temporary folder and in the loading folder.
#include "devices/PluFile.h"

#include "base/Currency.h"
#include "base/UserNames.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using devices::PluSlot;

namespace
{

PluSlot goods(int plu, const QString& code, const QString& name, qint64 rials, bool tax, bool weighed,
              const QString& fani = {}, const QString& barcode = {})
{
    return PluSlot{plu, code,   fani, name, barcode, QVariant::fromValue(Currency::fromUnits(rials)),
                   tax, weighed};
}

TEST(PluFileTest, TheFileAsTheLoadingToolReadsIt)
{
    PluSlot fraction = goods(7, u"5"_s, u"زعفران"_s, 0, false, true, u"10007"_s);
    fraction.price = QVariant::fromValue(Currency::fromRaw(125000 * 10000 + 5000)); // 125000.5
    struct Case {
        const char* what;
        QString ip;
        QList<PluSlot> plus;
        QString text;
    } cases[] = {
        {"an empty one-slot file",
         u"192.168.001.010"_s,
         {PluSlot{3, {}, {}, {}, {}, {}, false, false}},
         u"[IP]\r\n192.168.1.10\r\n[DATA]\r\n[END]\r\n"_s},
        {"weighed with tax, counted without, a barcode",
         u"010.000.001.255"_s,
         {goods(1, u"10001"_s, u"پنير"_s, 85000, true, true, u"10001"_s),
          goods(2, u"6260001"_s, u"ماست"_s, 42000, false, false, {}, u"6260001"_s)},
         u"[IP]\r\n10.0.1.255\r\n[DATA]\r\n"
         u"1,10001,پنير,0,85000,0,1,0,0,TRUE,W\r\n"
         u"2,0,ماست,6260001,42000,0,0,0,0,TRUE,Q\r\n[END]\r\n"_s},
        {"a deleted goods, an empty slot between",
         u"192.168.001.010"_s,
         {PluSlot{4, u"99999"_s, {}, {}, {}, {}, false, false}, PluSlot{5, {}, {}, {}, {}, {}, false, false},
          fraction},
         u"[IP]\r\n192.168.1.10\r\n[DATA]\r\n4,0,,0,0,0,0,0,0,TRUE,Q\r\n"
         u"7,10007,زعفران,0,125000.5,0,0,0,0,TRUE,W\r\n[END]\r\n"_s},
        {"a comma in the name",
         u"192.168.001.010"_s,
         {goods(9, u"10009"_s, u"خرما, مضافتي"_s, 1000, false, true, u"10009"_s)},
         u"[IP]\r\n192.168.1.10\r\n[DATA]\r\n9,10009,خرما، مضافتي,0,1000,0,0,0,0,TRUE,W\r\n[END]\r\n"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(devices::PluFileText(c.ip, c.plus), c.text) << c.what;
        EXPECT_EQ(devices::PluFileBytes(c.ip, c.plus), ToAnsiBytes(c.text)) << c.what;
    }
    // One code page byte per Persian letter, not UTF-8's two.
    EXPECT_EQ(
        devices::PluFileBytes(u"001.001.001.001"_s, {goods(1, u"1"_s, u"پ"_s, 1, false, false)}).count('?'),
        0);
    EXPECT_EQ(devices::PluFileBytes(u"001.001.001.001"_s, {goods(1, u"1"_s, u"پ"_s, 1, false, false)}).size(),
              QByteArray("[IP]\r\n1.1.1.1\r\n[DATA]\r\n1,0,X,0,1,0,0,0,0,TRUE,Q\r\n[END]\r\n").size());
}

TEST(PluFileTest, TheOnlineTextKeepsItsSixFields)
{
    EXPECT_EQ(devices::OnlinePluText(goods(3, u"10003"_s, u"گوشت|ران"_s, 950000, true, true, u"10003"_s)),
              u"3|10003|گوشت/ران|0|950000|1"_s);
    EXPECT_EQ(devices::OnlinePluText(goods(4, u"626"_s, u"نان"_s, 5000, false, false, {}, u"626"_s)),
              u"4|626|نان|626|5000|0"_s);
}

TEST(PluFileTest, WritingPutsTheFileInBothFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString savedApp = AppFolder, savedTemp = TempFolder;
    AppFolder = dir.path();
    TempFolder = dir.filePath(u"Tmp/"_s);
    const QList<PluSlot> slotList{goods(1, u"10001"_s, u"پنير"_s, 85000, true, true, u"10001"_s)};
    QString error;
    ASSERT_TRUE(devices::WritePluFile(u"192.168.001.010"_s, slotList, &error)) << error.toStdString();
    for (const QString& path : {dir.filePath(u"Tmp/plu.txt"_s), PluFilePath()}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(f.readAll(), devices::PluFileBytes(u"192.168.001.010"_s, slotList));
    }
    // An address group that is not a number writes nothing new.
    EXPECT_FALSE(devices::WritePluFile(u"192.16x.001.010"_s, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile kept(PluFilePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), devices::PluFileBytes(u"192.168.001.010"_s, slotList));
    AppFolder = savedApp;
    TempFolder = savedTemp;
}

} // namespace
