#include "GridKit.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace gridkit
{

namespace
{
const char* kKeys = "gridkitKeys";
const char* kLocked = "gridkitLocked";

QString groupOf(const QString& userCode)
{
    // A user code is digits; anything else would still be a valid group after percent-encoding.
    return QStringLiteral("User_") + QString::fromLatin1(userCode.toUtf8().toPercentEncoding());
}
} // namespace

bool isCounterSaleEdition(const QString& edition)
{
    return edition.compare(QLatin1String("VXPOS"), Qt::CaseInsensitive) == 0 ||
           edition.compare(QLatin1String("Tillery"), Qt::CaseInsensitive) == 0;
}

QString layoutName(const QString& formName, const QString& edition, const QString& gridName)
{
    return formName + (isCounterSaleEdition(edition) ? QStringLiteral("R") : QString()) + gridName;
}

void setColumnKeys(QTableView& view, const QStringList& keys)
{
    view.setProperty(kKeys, keys);
}

QStringList columnKeys(const QTableView& view)
{
    return view.property(kKeys).toStringList();
}

int columnOfKey(const QTableView& view, const QString& key)
{
    return int(columnKeys(view).indexOf(key));
}

void lockHidden(QTableView& view, const QString& key)
{
    QStringList locked = view.property(kLocked).toStringList();
    if (!locked.contains(key))
        locked << key;
    view.setProperty(kLocked, locked);
    const int c = columnOfKey(view, key);
    if (c >= 0)
        view.setColumnHidden(c, true);
}

void unlockAll(QTableView& view)
{
    view.setProperty(kLocked, QStringList());
}

bool isLockedHidden(const QTableView& view, const QString& key)
{
    return view.property(kLocked).toStringList().contains(key);
}

void setColumnShown(QTableView& view, const QString& key, bool shown)
{
    const int c = columnOfKey(view, key);
    if (c < 0)
        return;
    view.setColumnHidden(c, !shown || isLockedHidden(view, key));
}

void saveLayout(const QTableView& view, const QString& file, const QString& userCode)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(userCode));
    s.remove(QString());
    const QStringList keys = columnKeys(view);
    for (int c = 0; c < keys.size(); ++c) {
        s.setValue(keys[c] + QStringLiteral("_Visible"), !view.isColumnHidden(c));
        s.setValue(keys[c] + QStringLiteral("_Width"), view.horizontalHeader()->sectionSize(c));
    }
    s.endGroup();
    s.sync();
}

bool restoreLayout(QTableView& view, const QString& file, const QString& userCode)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(userCode));
    if (s.childKeys().isEmpty())
        return false;
    const QStringList keys = columnKeys(view);
    for (int c = 0; c < keys.size(); ++c) {
        const QVariant visible = s.value(keys[c] + QStringLiteral("_Visible"));
        if (visible.isValid())
            view.setColumnHidden(c, !visible.toBool());
        const int width = s.value(keys[c] + QStringLiteral("_Width"), -1).toInt();
        if (width > 0)
            view.setColumnWidth(c, width);
        if (isLockedHidden(view, keys[c]))
            view.setColumnHidden(c, true);
    }
    return true;
}

} // namespace gridkit
