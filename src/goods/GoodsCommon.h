#pragma once

// What every goods and warehouse form shares: the year connection, database-error texts, pictures of
// master data, and the read-only grid and tree the lists show.

#include "server/engine/EngineError.h"
#include "server/engine/ResultSet.h"

#include <QByteArray>
#include <QDialog>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class TMSConnection;

namespace goods
{

// True when the year database holds the table (tables of subsystems installed later may be missing).
bool yearHasTable(const QString& table);

// Focuses a list box and drops its list down (only while it is on screen).
void dropDown(QComboBox* box);

// Asked by Escape when something was typed. (The server-error texts are in core/data/ServerErrors.h.)
QString unsavedChangesText();

// Picture formats kept with master data: "jpg", "png", "gif", "bmp" by the bytes' signature. Another
// kind throws std::runtime_error "Cannot save unsupported image type to DB".
QString pictureTypeOf(const QByteArray& bytes);

// The picture panel of the entry dialogs: "انتخاب تصوير" loads a file, "حذف تصوير" removes the picture.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 MaxFileBytes = 51200;

    explicit PictureBox(QWidget* parent = nullptr);

    // Loads a picture file; a file over 50 K is refused with a message and the picture removed.
    bool loadFile(const QString& path);
    // A stored picture and its type column; an unknown type throws std::runtime_error
    // "Cannot load unsupported image type from DB". Empty bytes remove the picture.
    void setStored(const QByteArray& bytes, const QString& type);
    void clear();

    bool isEmpty() const { return m_bytes.isEmpty(); }
    const QByteArray& bytes() const { return m_bytes; }
    // The blob and type parameters of a procedure: null without a picture.
    QVariant blobParam() const;
    QVariant typeParam() const;

    QPushButton* ChooseButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    // The largest file loadFile accepts; 0 accepts any size (the web-shop pictures).
    qint64 maxFileBytes = MaxFileBytes;

private:
    void chooseClicked();
    void show(const QByteArray& bytes);

    QLabel* m_view = nullptr;
    QByteArray m_bytes;
};

// Base of the small entry dialogs: Ctrl+S confirms, Escape closes (asking first when closeCheckText()
// holds text) with escapeResult(), the cancel button closes with 2 without asking.
class EntryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EntryDialog(QWidget* parent = nullptr);

    // Checks the input and closes with 1, or shows why not and stays open.
    virtual void confirmClick() = 0;
    void cancelClick() { done(2); }
    // The Escape key: true when the dialog closed.
    bool pressEscape();

protected:
    virtual QString closeCheckText() const { return {}; }
    virtual int escapeResult() const { return 2; }
    void reject() override;
    // Shows the message and puts the focus on the box; the dialog stays open.
    void refuse(const QString& message, QWidget* focus);
};

// A column of a list: the field and its caption.
struct GridColumn {
    QString field;
    QString caption;
};

// A read-only list over fetched rows, with a case-insensitive "contains" filter on one field at a time.
class GoodsGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit GoodsGrid(QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    // Replaces the rows, keeping the filter; the current row moves to the first shown row.
    void load(const engine::ResultSet& rows);
    // An empty (trimmed) text removes the filter.
    void setFilter(const QString& field, const QString& text);

    int shownCount() const;
    bool hasCurrent() const;
    // The field of the current row; null without one.
    QVariant currentValue(const QString& field) const;
    // Makes the first shown row whose field equals the value current; false when there is none.
    bool locate(const QString& field, const QVariant& value);
    void moveFirst();
    const engine::ResultSet& data() const { return m_rows; }
    // Row indexes of data() in the order shown.
    QList<int> shownRows() const;

private:
    QList<GridColumn> m_columns;
    engine::ResultSet m_rows;
    QString m_filterField;
    QString m_filterText;
};

// A read-only two-level tree over fetched rows: rows whose parent field is null, empty or "0" (or names
// no row) are roots. Each item keeps its row index in Qt::UserRole.
class GoodsTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit GoodsTree(QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    void load(const engine::ResultSet& rows, const QString& keyField, const QString& parentField);

    bool hasCurrent() const;
    QVariant currentValue(const QString& field) const;
    bool locate(const QString& field, const QVariant& value);
    // The first row (in tree order) whose field begins with the text.
    bool locatePrefix(const QString& field, const QString& text);
    const engine::ResultSet& data() const { return m_rows; }
    // The row index of a key value; -1 when absent.
    int rowOfKey(const QVariant& key) const;

private:
    QList<GridColumn> m_columns;
    engine::ResultSet m_rows;
    QString m_keyField;
};

} // namespace goods
