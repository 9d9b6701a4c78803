/*
 * Supplies the goods forms with an entry-dialog base, a picture panel and two read-only views over
 * fetched rows. The picture panel keeps the raw image in m_bytes and derives both database
 * parameters from it, so blob and type stay in step. The grid and the tree keep the result set in
 * m_rows and show text made from it; reading, locating and filtering go back by row index to the
 * stored values, with no new query. setColumns has to come before load, because load fills only
 * the columns known at that moment.
 */
#include "GoodsCommon.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

// The engine is asked for its table names on each call, and case is ignored, so "users" finds
// "Users".
bool yearHasTable(const QString& table)
{
    TMSConnection& c = ActiveYearConnection();
    return c.engine()->tableNames(c.database()).contains(table, Qt::CaseInsensitive);
}

void dropDown(QComboBox* box)
{
    // The focus moves even when the list then stays shut.
    box->setFocus();
    // An empty list opens no drop-down: one with nothing in it still took the next click for itself (a new
    // group's empty sections, and the button then pressed did nothing).
    if (box->isVisible() && box->count() > 0)
        box->showPopup();
}

QString unsavedChangesText()
{
    return u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s;
}

// Only the leading bytes decide, never a file name or a stored type. Empty input matches no
// signature and throws too, so callers test for an empty picture first, as typeParam does.
QString pictureTypeOf(const QByteArray& bytes)
{
    // The hex escape ends at P because P is no hex digit; a letter from A to F there would be read
    // as part of the escape.
    if (bytes.startsWith("\x89PNG"))
        return u"png"_s;
    if (bytes.startsWith("\xFF\xD8"))
        return u"jpg"_s;
    if (bytes.startsWith("GIF8"))
        return u"gif"_s;
    if (bytes.startsWith("BM"))
        return u"bmp"_s;
    throw std::runtime_error("Cannot save unsupported image type to DB");
}

// ---- Entry dialogs ----------------------------------------------------------------------------------

EntryDialog::EntryDialog(QWidget* parent) : QDialog(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // The lambda calls the virtual confirmClick when the key is pressed, not during construction,
    // so the derived dialog's version runs although the connection is made here in the base.
    connect(save, &QShortcut::activated, this, [this] { confirmClick(); });
}

// Blank text from closeCheckText, spaces included, counts as nothing typed and closes without a
// question. Any answer but Yes returns false and leaves the dialog open with its input.
bool EntryDialog::pressEscape()
{
    if (!closeCheckText().trimmed().isEmpty() &&
        AskMessage(unsavedChangesText(), MsgConfirmation, MbYesNo) != MrYes)
        return false;
    // done is used instead of QDialog::reject, which would close with 0; callers get escapeResult,
    // 2 unless a derived dialog overrides it.
    done(escapeResult());
    return true;
}

// QDialog calls this for the Escape key and for the window's close button, so both go through the
// same question. The cancel button bypasses it, since cancelClick calls done directly.
void EntryDialog::reject()
{
    pressEscape();
}

void EntryDialog::refuse(const QString& message, QWidget* focus)
{
    ShowInfoAndFocus(message, focus);
}

// ---- Picture panel ----------------------------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"Image1"_s);
    auto* layout = new QVBoxLayout(this);
    m_view = new QLabel(this);
    m_view->setMinimumSize(96, 96);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setFrameShape(QFrame::StyledPanel);
    // Created without a parent; addLayout below hands it to the panel's main layout, which then
    // owns it.
    auto* buttons = new QHBoxLayout;
    ChooseButton = new QPushButton(u"انتخاب تصوير"_s, this);
    ChooseButton->setObjectName(u"ChooseButton"_s);
    RemoveButton = new QPushButton(u"حذف تصوير"_s, this);
    RemoveButton->setObjectName(u"RemoveButton"_s);
    buttons->addWidget(ChooseButton);
    buttons->addWidget(RemoveButton);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
    connect(ChooseButton, &QPushButton::clicked, this, &PictureBox::chooseClicked);
    connect(RemoveButton, &QPushButton::clicked, this, &PictureBox::clear);
}

void PictureBox::chooseClicked()
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(u"All (*.gif *.png *.jpg *.jpeg)"_s);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    loadFile(dialog.selectedFiles().constFirst());
}

// Each failure empties the panel, so a picture loaded earlier does not survive a refused or
// unreadable file. The format is not checked here: bytes of an unsupported kind are kept, and
// pictureTypeOf throws once typeParam is asked.
bool PictureBox::loadFile(const QString& path)
{
    // The size is tested before anything is read. With the default limit of 51200, a file of
    // exactly 51200 bytes passes and one of 51201 is refused; a limit of 0 skips the test.
    if (maxFileBytes > 0 && QFileInfo(path).size() > maxFileBytes) {
        ShowInfoMessage(u"حجم فایل انتخابی باید کمتر از 50 K باشد"_s);
        clear();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        return false;
    }
    m_bytes = file.readAll();
    show(m_bytes);
    return true;
}

// The type is only checked, not kept: typeParam works it out again from the bytes. When the type
// is unknown the exception leaves before m_bytes changes, so the previous picture stays.
void PictureBox::setStored(const QByteArray& bytes, const QString& type)
{
    if (bytes.isEmpty()) {
        clear();
        return;
    }
    static const QStringList known{u"jpg"_s, u"png"_s, u"gif"_s, u"bmp"_s};
    // Spaces and case are ignored, so " JPG " is accepted; "jpeg" is not in the list and throws.
    if (!known.contains(type.trimmed().toLower()))
        throw std::runtime_error("Cannot load unsupported image type from DB");
    m_bytes = bytes;
    show(m_bytes);
}

void PictureBox::clear()
{
    m_bytes.clear();
    m_view->clear();
}

// Scales to the label's size at the time of the call, so a later resize does not redraw the
// picture. Bytes that Qt can't decode give an empty label while m_bytes still holds them, so
// isEmpty tells about the data and not about what is visible.
void PictureBox::show(const QByteArray& bytes)
{
    QPixmap pixmap;
    pixmap.loadFromData(bytes);
    m_view->setPixmap(pixmap.isNull()
                          ? QPixmap()
                          : pixmap.scaled(m_view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QVariant PictureBox::blobParam() const
{
    return m_bytes.isEmpty() ? QVariant() : QVariant(m_bytes);
}

QVariant PictureBox::typeParam() const
{
    // The emptiness test must come first, because pictureTypeOf throws on empty bytes. It is the
    // same test as in blobParam, so both parameters are null together.
    return m_bytes.isEmpty() ? QVariant() : QVariant(pictureTypeOf(m_bytes));
}

// ---- Grid -------------------------------------------------------------------------------------------

namespace
{

QString cellText(const QVariant& v)
{
    // QVariant would turn a bool into "true" or "false"; the lists show 1 or 0.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? u"1"_s : u"0"_s;
    return v.toString();
}

// Compares values that may come in different types, such as a key typed as text and one fetched as
// a number. Null equals only null, not 0 or an empty text.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    // When both sides read as numbers the numbers decide, so the text "007" equals the integer 7.
    // If either side is not numeric, as with "A7", the texts are compared exactly, case included.
    if (okA && okB)
        return da == db;
    return a.toString() == b.toString();
}

} // namespace

GoodsGrid::GoodsGrid(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void GoodsGrid::setColumns(const QList<GridColumn>& columns)
{
    m_columns = columns;
    setColumnCount(columns.size());
    QStringList captions;
    for (const GridColumn& c : columns)
        captions << c.caption;
    setHorizontalHeaderLabels(captions);
}

void GoodsGrid::load(const engine::ResultSet& rows)
{
    m_rows = rows;
    // Dropping to zero rows first deletes the old items and forgets which rows were hidden.
    setRowCount(0);
    setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            // A field the result lacks gives a negative index and leaves its column blank instead
            // of failing.
            const int col = rows.columnIndex(m_columns[c].field);
            auto* item = new QTableWidgetItem(col < 0 ? QString() : cellText(rows.rows[r][col]));
            item->setData(Qt::UserRole, r);
            setItem(r, c, item);
        }
    }
    // Hides rows by the remembered filter and, through moveFirst, also sets the current row, so
    // this has to run after the items exist.
    setFilter(m_filterField, m_filterText);
}

// The filter is remembered for the next load. A field missing from the rows hides nothing. Rows
// are only hidden, never removed, so table row r stays row r of m_rows, on which currentValue and
// locate depend.
void GoodsGrid::setFilter(const QString& field, const QString& text)
{
    m_filterField = field;
    m_filterText = text.trimmed();
    const int col = m_rows.columnIndex(field);
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        const bool shown = m_filterText.isEmpty() || col < 0 ||
                           m_rows.rows[r][col].toString().contains(m_filterText, Qt::CaseInsensitive);
        setRowHidden(r, !shown);
    }
    moveFirst();
}

QList<int> GoodsGrid::shownRows() const
{
    QList<int> out;
    for (int r = 0; r < rowCount(); ++r)
        if (!isRowHidden(r))
            out << r;
    return out;
}

int GoodsGrid::shownCount() const
{
    return shownRows().size();
}

void GoodsGrid::moveFirst()
{
    const QList<int> shown = shownRows();
    // With no row shown the current cell is cleared, so hasCurrent turns false and currentValue
    // returns null.
    if (shown.isEmpty())
        setCurrentCell(-1, -1);
    else
        setCurrentCell(shown.constFirst(), 0);
}

bool GoodsGrid::hasCurrent() const
{
    const int r = currentRow();
    // A row hidden by the filter does not count as current, even if the table still points at it.
    return r >= 0 && r < m_rows.rowCount() && !isRowHidden(r);
}

QVariant GoodsGrid::currentValue(const QString& field) const
{
    if (!hasCurrent())
        return {};
    const int col = m_rows.columnIndex(field);
    return col < 0 ? QVariant() : m_rows.rows[currentRow()][col];
}

bool GoodsGrid::locate(const QString& field, const QVariant& value)
{
    const int col = m_rows.columnIndex(field);
    if (col < 0)
        return false;
    // Only shown rows are searched, so a value filtered out is not found; the current row then
    // stays where it was.
    for (int r : shownRows())
        if (sameValue(m_rows.rows[r][col], value)) {
            setCurrentCell(r, 0);
            return true;
        }
    return false;
}

// ---- Tree -------------------------------------------------------------------------------------------

GoodsTree::GoodsTree(QWidget* parent) : QTreeWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
}

void GoodsTree::setColumns(const QList<GridColumn>& columns)
{
    m_columns = columns;
    setColumnCount(columns.size());
    QStringList captions;
    for (const GridColumn& c : columns)
        captions << c.caption;
    setHeaderLabels(captions);
}

// Scans from the top and returns the first match. A null key is answered with -1 at once, since
// sameValue would otherwise match it with a row whose key is null.
int GoodsTree::rowOfKey(const QVariant& key) const
{
    const int col = m_rows.columnIndex(m_keyField);
    if (col < 0 || key.isNull())
        return -1;
    for (int r = 0; r < m_rows.rowCount(); ++r)
        if (sameValue(m_rows.rows[r][col], key))
            return r;
    return -1;
}

void GoodsTree::load(const engine::ResultSet& rows, const QString& keyField, const QString& parentField)
{
    clear();
    // The rows and the key field must be stored before parentOf runs, because it calls rowOfKey,
    // which reads both members.
    m_rows = rows;
    m_keyField = keyField;
    const int parentCol = rows.columnIndex(parentField);
    QHash<int, QTreeWidgetItem*> items;
    auto makeItem = [&](int r) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < m_columns.size(); ++c) {
            const int col = rows.columnIndex(m_columns[c].field);
            item->setText(c, col < 0 ? QString() : cellText(rows.rows[r][col]));
        }
        item->setData(0, Qt::UserRole, r);
        items.insert(r, item);
        return item;
    };
    // Gives the row index of the parent, or -1 for a root. With row 0 as key 5, parent 0 and row 1
    // as key 7, parent 5, row 0 yields -1 and row 1 yields 0. A row naming itself as parent is
    // also a root.
    auto parentOf = [&](int r) {
        if (parentCol < 0)
            return -1;
        const QVariant p = rows.rows[r][parentCol];
        if (p.isNull() || p.toString().trimmed().isEmpty() || p.toString().trimmed() == u"0"_s)
            return -1;
        const int pr = rowOfKey(p);
        return pr == r ? -1 : pr;
    };
    // Roots are made in a first pass, so a child can hang under its root even when it comes
    // earlier in the result.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (parentOf(r) < 0)
            addTopLevelItem(makeItem(r));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int p = parentOf(r);
        if (p >= 0 && items.contains(p))
            items.value(p)->addChild(makeItem(r));
    }
    expandAll();
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

bool GoodsTree::hasCurrent() const
{
    return currentItem() != nullptr;
}

QVariant GoodsTree::currentValue(const QString& field) const
{
    if (!currentItem())
        return {};
    // The item holds only the index into m_rows, so the typed value is returned and not the
    // displayed text.
    const int r = currentItem()->data(0, Qt::UserRole).toInt();
    const int col = m_rows.columnIndex(field);
    return col < 0 ? QVariant() : m_rows.rows[r][col];
}

bool GoodsTree::locate(const QString& field, const QVariant& value)
{
    const int col = m_rows.columnIndex(field);
    if (col < 0)
        return false;
    // The iterator visits a parent before its children, so with several matches the first in tree
    // order wins, which may differ from the order of the rows.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const int r = (*it)->data(0, Qt::UserRole).toInt();
        if (sameValue(m_rows.rows[r][col], value)) {
            setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

bool GoodsTree::locatePrefix(const QString& field, const QString& text)
{
    const int col = m_rows.columnIndex(field);
    // Every text starts with the empty one, so without this test an empty search would jump to the
    // first item.
    if (col < 0 || text.isEmpty())
        return false;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const int r = (*it)->data(0, Qt::UserRole).toInt();
        if (m_rows.rows[r][col].toString().startsWith(text, Qt::CaseInsensitive)) {
            setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

} // namespace goods
