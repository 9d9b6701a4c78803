/*
 * Keeps a table view's column layout in an INI file per user and dresses views in predefined
 * colour sheets. Column keys and locked keys live as dynamic properties on the view itself, so the
 * functions here share no other state about it. Keys have to be set before a layout is saved or
 * restored, since both walk the key list and take a key's index as its column; the form-level
 * store falls back to positional keys when there are none. A lock wins over a stored layout and
 * over setColumnShown. Styling reads the company's chosen caption, looks up its sheet and writes
 * it to the palette and the style sheet of a view.
 */
#include "GridKit.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/GridFooter.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QSettings>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace gridkit
{

namespace
{
const char* kKeys = "gridkitKeys";
const char* kLocked = "gridkitLocked";

// The encoding also turns a slash into %2F, so a code such as "a/b" gives the single group
// "User_a%2Fb" and not a nested one.
QString groupOf(const QString& userCode)
{
    // A user code is digits; anything else would still be a valid group after percent-encoding.
    return u"User_"_s + QString::fromLatin1(userCode.toUtf8().toPercentEncoding());
}
} // namespace

bool isCounterSaleEdition(const QString& edition)
{
    return edition.compare(QLatin1String("VXPOS"), Qt::CaseInsensitive) == 0 ||
           edition.compare(QLatin1String("Tillery"), Qt::CaseInsensitive) == 0;
}

// With form "F" and grid "g" this gives "FRg" for a counter-sale edition and "Fg" for any other.
QString layoutName(const QString& formName, const QString& edition, const QString& gridName)
{
    return formName + (isCounterSaleEdition(edition) ? u"R"_s : QString()) + gridName;
}

// The key at index i names the model's column i, so the list must follow the model's column order
// without gaps.
void setColumnKeys(QTableView& view, const QStringList& keys)
{
    view.setProperty(kKeys, keys);
}

// A view that was never keyed has no such property and yields an empty list; saving then writes no
// columns.
QStringList columnKeys(const QTableView& view)
{
    return view.property(kKeys).toStringList();
}

// A key listed twice resolves to its first column.
int columnOfKey(const QTableView& view, const QString& key)
{
    return int(columnKeys(view).indexOf(key));
}

// The key is recorded even when no column has it yet. If the columns are keyed later,
// restoreLayout and setColumnShown still find the lock.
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

// Lifts the locks but leaves the columns hidden as they are; a later setColumnShown or
// restoreLayout can then show them.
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
    // A locked column is hidden here even when the caller asks to show it, so callers need not
    // test the lock first.
    view.setColumnHidden(c, !shown || isLockedHidden(view, key));
}

void saveLayout(const QTableView& view, const QString& file, const QString& userCode)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(userCode));
    // An empty name removes all keys of the open group, so columns that no longer exist leave no
    // stale entries. Other users' groups in the same file are untouched.
    s.remove(QString());
    const QStringList keys = columnKeys(view);
    for (int c = 0; c < keys.size(); ++c) {
        s.setValue(keys[c] + u"_Visible"_s, !view.isColumnHidden(c));
        // The header reports 0 for a hidden section, so a hidden column is stored with width 0.
        // restoreLayout passes over such a width, and the column keeps the one it has.
        s.setValue(keys[c] + u"_Width"_s, view.horizontalHeader()->sectionSize(c));
    }
    s.endGroup();
    // Flushes the file now, so a restore that follows reads the new values.
    s.sync();
}

bool restoreLayout(QTableView& view, const QString& file, const QString& userCode)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(userCode));
    // Leaving here keeps the view exactly as designed, which lets the caller tell "nothing stored"
    // from a layout that was applied.
    if (s.childKeys().isEmpty())
        return false;
    const QStringList keys = columnKeys(view);
    for (int c = 0; c < keys.size(); ++c) {
        const QVariant visible = s.value(keys[c] + u"_Visible"_s);
        if (visible.isValid())
            view.setColumnHidden(c, !visible.toBool());
        // The default of -1 stands for a missing width and, like a stored 0, fails the test below,
        // so a column cannot be collapsed by the file.
        const int width = s.value(keys[c] + u"_Width"_s, -1).toInt();
        if (width > 0)
            view.setColumnWidth(c, width);
        // Has to come after the stored visibility: a layout saved before the right was withdrawn
        // may say the column is visible.
        if (isLockedHidden(view, keys[c]))
            view.setColumnHidden(c, true);
    }
    return true;
}

// ---- The layout store of the forms' grids

namespace
{
// A grid whose columns were never keyed is keyed by position, so its layout can still be kept.
void ensureKeys(const QTableView& view)
{
    // Keys already set are kept. The positions are taken once, so a column added to the model
    // afterwards has no key and is not stored.
    if (!columnKeys(view).isEmpty() || !view.model())
        return;
    QStringList keys;
    for (int c = 0; c < view.model()->columnCount(); ++c)
        keys << u"Col%1"_s.arg(c);
    // The keys are bookkeeping on the view and change nothing it shows, which is why storing a
    // layout can take the view as const.
    const_cast<QTableView&>(view).setProperty(kKeys, keys);
}
} // namespace

QString gridLayoutFile(const QString& formName, const QString& gridSuffix)
{
    return QDir(RepositoryFolder).filePath(formName + gridSuffix + u".ini"_s);
}

// The view needs its model by now if it has no keys of its own; without either, there is no column
// to apply the stored values to.
bool restoreGridLayout(QTableView& view, const QString& formName, const QString& gridSuffix)
{
    ensureKeys(view);
    return restoreLayout(view, gridLayoutFile(formName, gridSuffix), CurrentUserCode);
}

void storeGridLayout(const QTableView& view, const QString& formName, const QString& gridSuffix)
{
    ensureKeys(view);
    QDir().mkpath(RepositoryFolder);
    saveLayout(view, gridLayoutFile(formName, gridSuffix), CurrentUserCode);
}

// ---- Shared grid style sheets

const QVector<GridStyleSheet>& predefinedGridStyles()
{
    // Values follow the field order of GridStyleSheet. The fourth is the alternate background: the
    // first sheet passes an invalid colour there and so gets no alternating rows. The list is
    // static, so pointers and references into it stay valid while the program runs.
    static const QVector<GridStyleSheet> sheets{
        {u"Classic"_s, QColor(255, 255, 255), QColor(0, 0, 0), QColor(), QColor(212, 208, 200),
         QColor(0, 0, 0), QColor(10, 36, 106), QColor(255, 255, 255), QColor(192, 192, 192)},
        {u"Office"_s, QColor(255, 255, 255), QColor(30, 30, 30), QColor(239, 243, 250), QColor(214, 226, 244),
         QColor(21, 66, 139), QColor(255, 226, 148), QColor(0, 0, 0), QColor(198, 212, 234)},
        {u"Olive"_s, QColor(250, 251, 240), QColor(40, 44, 20), QColor(236, 240, 214), QColor(204, 212, 164),
         QColor(40, 44, 20), QColor(118, 136, 60), QColor(255, 255, 255), QColor(196, 204, 160)},
        {u"Silver"_s, QColor(252, 252, 252), QColor(0, 0, 0), QColor(240, 240, 244), QColor(220, 220, 226),
         QColor(40, 40, 48), QColor(150, 156, 172), QColor(255, 255, 255), QColor(206, 206, 214)},
        {u"Rose"_s, QColor(255, 250, 252), QColor(60, 0, 20), QColor(255, 236, 244), QColor(255, 179, 217),
         QColor(145, 0, 0), QColor(145, 0, 0), QColor(255, 255, 255), QColor(240, 200, 220)},
    };
    return sheets;
}

QStringList predefinedGridStyleNames()
{
    QStringList names;
    for (const GridStyleSheet& s : predefinedGridStyles())
        names << s.caption;
    return names;
}

// The match is exact, case included. The pointer leads into the static list and must not be
// deleted.
const GridStyleSheet* findGridStyle(const QString& caption)
{
    for (const GridStyleSheet& s : predefinedGridStyles())
        if (s.caption == caption)
            return &s;
    return nullptr;
}

void registerGridStyles()
{
    GridStyleNames = predefinedGridStyleNames();
}

// Replaces any style sheet the view had before. The palette is set as well, so code that paints
// from the palette gets the same colours.
void applyGridStyle(QTableView& view, const GridStyleSheet& sheet)
{
    QPalette p = view.palette();
    p.setColor(QPalette::Base, sheet.background);
    p.setColor(QPalette::Text, sheet.text);
    p.setColor(QPalette::Highlight, sheet.selectionBackground);
    p.setColor(QPalette::HighlightedText, sheet.selectionText);
    if (sheet.alternateBackground.isValid())
        p.setColor(QPalette::AlternateBase, sheet.alternateBackground);
    view.setPalette(p);
    view.setAlternatingRowColors(sheet.alternateBackground.isValid());
    view.setGridStyle(Qt::SolidLine);
    // The grid lines and the header have no palette role of their own in every platform style, and a
    // style sheet outranks the palette: the sheet says every colour once.
    QString css = u"QTableView { background-color: %1; color: %2; gridline-color: %3; "
                  "selection-background-color: %4; selection-color: %5; "_s.arg(
                      sheet.background.name(), sheet.text.name(), sheet.gridLine.name(),
                      sheet.selectionBackground.name(), sheet.selectionText.name());
    // The QTableView rule is still open here and is closed by the brace that begins the next
    // piece, so further table properties must be added before it. QColor::name() writes them as
    // hex, for example 10, 36, 106 as #0a246a.
    if (sheet.alternateBackground.isValid())
        css += u"alternate-background-color: %1; "_s.arg(sheet.alternateBackground.name());
    css += u"} QHeaderView::section { background-color: %1; color: %2; border: 1px solid %3; "
           "padding: 2px; }"_s.arg(sheet.headerBackground.name(), sheet.headerText.name(),
                                   sheet.gridLine.name());
    view.setStyleSheet(css);
    view.setProperty("gridkitStyle", sheet.caption);
}

void fitColumnsToCaptions(QTableView& view)
{
    QHeaderView* header = view.horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        // Stretched, fixed and content-sized sections are governed by their own mode, so a width
        // set here would be overridden or unwanted.
        if (header->sectionResizeMode(c) != QHeaderView::Interactive)
            continue;
        // The hint is 0 for a hidden section, so hidden columns are never widened here.
        const int wanted = header->sectionSizeHint(c);
        if (header->sectionSize(c) < wanted)
            header->resizeSection(c, wanted);
    }
}

void fitColumnsToFigures(QTableView& view, const GridFooter* footer)
{
    QHeaderView* header = view.horizontalHeader();
    const QFontMetrics metrics = view.fontMetrics();
    for (int c = 0; c < header->count(); ++c) {
        // A hidden section reports size 0 and would always look too narrow; resizing it would
        // overwrite the width it returns to when shown.
        if (header->sectionResizeMode(c) != QHeaderView::Interactive || view.isColumnHidden(c))
            continue;
        // The view's own measure of its shown cells (public on the item view, protected on the table).
        int wanted = static_cast<const QAbstractItemView&>(view).sizeHintForColumn(c);
        // The 16 pixels leave room around the sum: a footer text 80 pixels wide asks for a column
        // of at least 96.
        if (footer)
            wanted = std::max(wanted, metrics.horizontalAdvance(footer->text(c)) + 16);
        if (header->sectionSize(c) < wanted)
            header->resizeSection(c, wanted);
    }
}

int applyCurrentGridStyle(QWidget& form)
{
    // findChildren searches below the form but leaves out the form itself, so a form that is a
    // table view is added by hand.
    QList<QTableView*> views = form.findChildren<QTableView*>();
    if (auto* self = qobject_cast<QTableView*>(&form))
        views.prepend(self);
    // Done before the sheet is looked up, because the widening is wanted even when the function
    // leaves early without a style.
    for (QTableView* view : views)
        fitColumnsToCaptions(*view);
    const GridStyleSheet* sheet = findGridStyle(CoOptions.DefaultGridStyle);
    if (CoOptions.DefaultGridStyle.isEmpty() || !sheet)
        return 0;
    int styled = 0;
    for (QTableView* view : views) {
        applyGridStyle(*view, *sheet);
        ++styled;
    }
    return styled;
}

QColor highlightBackground()
{
    return QColor(255, 179, 217);
}

QColor highlightText()
{
    return QColor(145, 0, 0);
}

// The invalid value for other roles lets a model's data() go on to its own answer.
QVariant highlightRole(int role)
{
    if (role == Qt::BackgroundRole)
        return highlightBackground();
    if (role == Qt::ForegroundRole)
        return highlightText();
    return {};
}

namespace
{

// Fixes the place of the text first and its reading direction second, so that changing the
// direction does not move the text to the other side of the cell.
class LeftToRightText : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Must run while the option still has the cell's own direction. In a right-to-left cell
        // AlignLeft means the right edge: visualAlignment turns it into AlignRight, and
        // AlignAbsolute keeps it from being mirrored again. With the direction switched first, the
        // text would jump to the left edge.
        option->displayAlignment =
            QStyle::visualAlignment(option->direction, option->displayAlignment) | Qt::AlignAbsolute;
        option->direction = Qt::LeftToRight;
    }
};

} // namespace

void showColumnLeftToRight(QAbstractItemView& view, int column)
{
    // The view does not take ownership of a delegate, so the view is made its parent and frees it.
    // A column's delegate takes precedence over the one set for the whole view.
    view.setItemDelegateForColumn(column, new LeftToRightText(&view));
}

} // namespace gridkit
