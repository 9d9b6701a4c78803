#include "PluFile.h"

#include "base/Currency.h"
#include "base/UserNames.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/FileUtils.h"
#include "core/ui/ListRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace devices
{

QString PluAddress(const QString& storedIp)
{
    const QStringList groups = storedIp.trimmed().split(u'.');
    if (groups.size() != 4)
        return {};
    QStringList out;
    for (const QString& g : groups) {
        bool ok = false;
        const int n = g.trimmed().toInt(&ok);
        if (!ok || n < 0)
            return {};
        out << QString::number(n);
    }
    return out.join(u'.');
}

QString PluPriceText(const QVariant& price)
{
    if (price.isNull())
        return u"0"_s;
    return gridkit::moneyValueOf(price).toString();
}

QString PluLine(const PluSlot& slot)
{
    const bool matched = !slot.price.isNull();
    QString name = slot.name;
    name.replace(u',', u'،');
    return QStringList{QString::number(slot.pluNum),
                       slot.prodId.isEmpty() ? u"0"_s : slot.prodId,
                       name,
                       slot.barcode.isEmpty() ? u"0"_s : slot.barcode,
                       matched ? PluPriceText(slot.price) : u"0"_s,
                       u"0"_s,
                       slot.hasTax ? u"1"_s : u"0"_s,
                       u"0"_s,
                       u"0"_s,
                       u"TRUE"_s,
                       slot.weighed ? u"W"_s : u"Q"_s}
        .join(u',');
}

QString PluFileText(const QString& storedIp, const QList<PluSlot>& plus)
{
    QStringList lines{u"[IP]"_s, PluAddress(storedIp), u"[DATA]"_s};
    for (const PluSlot& s : plus)
        if (!s.itemCode.trimmed().isEmpty())
            lines << PluLine(s);
    lines << u"[END]"_s;
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

QByteArray PluFileBytes(const QString& storedIp, const QList<PluSlot>& plus)
{
    return ToAnsiBytes(PluFileText(storedIp, plus));
}

QString OnlinePluText(const PluSlot& slot)
{
    QString name = slot.name;
    name.replace(u'|', u'/');
    return QStringList{QString::number(slot.pluNum),
                       slot.itemCode,
                       name,
                       slot.barcode.isEmpty() ? u"0"_s : slot.barcode,
                       PluPriceText(slot.price),
                       slot.hasTax ? u"1"_s : u"0"_s}
        .join(u'|');
}

bool WritePluFile(const QString& storedIp, const QList<PluSlot>& plus, QString* error)
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString target = PluFilePath();
    const QString targetFolder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(targetFolder) || TempFolder.isEmpty() || !QDir().mkpath(TempFolder))
        return fail(u"خطا در ساخت فایل مورد نیاز برای ترازو "_s);
    if (PluAddress(storedIp).isEmpty())
        return fail(u"آدرس شبکه ترازو صحيح نمي باشد"_s);
    const QString temp = QDir(TempFolder).filePath(u"plu.txt"_s);
    QSaveFile file(temp);
    if (!file.open(QIODevice::WriteOnly) || file.write(PluFileBytes(storedIp, plus)) < 0 || !file.commit())
        return fail(u"نوشتن فايل ترازو ممکن نشد: %1"_s.arg(file.errorString()));
    try {
        CopyFileBlocks(temp, target);
    } catch (const std::exception& e) {
        return fail(u"نوشتن فايل ترازو ممکن نشد: %1"_s.arg(QString::fromUtf8(e.what())));
    }
    return true;
}

} // namespace devices
