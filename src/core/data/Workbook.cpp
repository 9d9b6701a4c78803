/*
 * Reads the first worksheet of an Excel file into rows of plain text and converts such text into
 * amounts and whole numbers. readWorkbook picks the reader by the file's leading bytes, not its
 * extension: .xlsx goes through a ZIP archive and XML parts, .xls through freexl. Both readers
 * fill the sheet with place, so callers see the same layout either way. Failures come back as a
 * WorkbookRead holding an error text, and a sheet read halfway is dropped.
 */
#include "Workbook.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <freexl.h>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;

// Row and column count from 1, so cell(3, 5) is rows[2][4]. Rows end at their last filled cell,
// which is why a column past the end is an ordinary empty cell and not an error.
QString WorkbookSheet::cell(int row, int column) const
{
    if (row < 1 || row > rows.size() || column < 1)
        return {};
    const QStringList& cells = rows.at(row - 1);
    return column <= cells.size() ? cells.at(column - 1) : QString();
}

QString workbookNumberText(double value)
{
    if (!std::isfinite(value))
        return {};
    // Also catches negative zero, which would otherwise come out as "-0".
    if (value == 0)
        return u"0"_s;
    // Fixed notation without a precision is the shortest text that reads back as the same double.
    char buffer[400];
    // The longest results, very small numbers with over 300 zeros after the point, stay below 400
    // characters. There is no exponent: 1234567.5 gives "1234567.5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(value, 'f');
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<Currency> workbookAmount(const QString& text)
{
    const QString t = text.trimmed();
    // Empty counts as an amount of zero, and isWorkbookAmountOrEmpty relies on that to accept
    // empty cells.
    if (t.isEmpty())
        return Currency();
    // Only plain decimals: a sheet's number text never carries grouping.
    for (const QChar c : t)
        if (c == u',' || c == QChar(0x066C))
            return std::nullopt;
    return Currency::parse(t);
}

std::optional<qint64> workbookWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    const std::optional<Currency> amount = workbookAmount(t);
    // The remainder is the fractional part, so "12.0" gives 12 and "12.5" is refused rather than
    // rounded.
    if (!amount || amount->raw() % Currency::Scale != 0)
        return std::nullopt;
    return amount->truncatedUnits();
}

bool isWorkbookAmountOrEmpty(const QString& text)
{
    return workbookAmount(text).has_value();
}

QString workbookColumnName(int column)
{
    QString name;
    // Letters run from 1 to 26 with no zero digit, hence the n - 1. For 55: 54 % 26 = 2 gives C,
    // then n = 2 gives B, so "BC"; 26 gives "Z". Zero or less gives an empty name.
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

namespace
{

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

WorkbookRead refused(const QString& text)
{
    WorkbookRead r;
    r.error = text;
    return r;
}

WorkbookRead damaged(const QString& path)
{
    return refused(u"فایل «%1» آسیب دیده است و خوانده نمی شود."_s.arg(fileName(path)));
}

WorkbookRead tooLarge(const QString& path)
{
    // The limit is written out in the message, not taken from kWorkbookMaxUnpackedBytes, so the
    // two have to change together. The same goes for the row limit in tooManyRows.
    return refused(u"کاربرگ فایل «%1» بزرگتر از ۲۰۰ مگابایت است و خوانده نمی شود."_s.arg(fileName(path)));
}

WorkbookRead tooManyRows(const QString& path)
{
    return refused(u"کاربرگ فایل «%1» بیش از ۱٬۰۰۰٬۰۰۰ ردیف دارد و خوانده نمی شود."_s.arg(fileName(path)));
}

// Puts a non-empty text into the sheet at (row, column), counted from 1.
void place(WorkbookSheet& sheet, int row, int column, const QString& text)
{
    // Empty cells never lengthen the sheet, so blank formatted cells at its edge leave no trace.
    if (text.isEmpty())
        return;
    // Rows that were skipped appear as empty lists: a first text in row 5 creates four empty rows
    // before it, which keeps the row numbers true.
    if (sheet.rows.size() < row)
        sheet.rows.resize(row);
    QStringList& cells = sheet.rows[row - 1];
    while (cells.size() < column)
        cells.append(QString());
    cells[column - 1] = text;
}

// ---- .xlsx

class ZipArchive
{
public:
    // Owns the libzip handle. A failed open leaves it null instead of throwing, so open() has to
    // be tested before read is called.
    explicit ZipArchive(const QString& path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    }
    ~ZipArchive()
    {
        // Discard closes the archive without writing anything back.
        if (m_zip)
            zip_discard(m_zip);
    }
    // A copy would discard the same handle a second time.
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    bool open() const { return m_zip != nullptr; }

    enum class Entry { Read, Missing, TooLarge, Damaged };
    // The entry's bytes; refused above the unpacked ceiling before anything is unpacked.
    Entry read(const QString& name, QByteArray& out) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        const QByteArray n = name.toUtf8();
        if (zip_stat(m_zip, n.constData(), 0, &st) != 0)
            return Entry::Missing;
        // Without a recorded size neither the ceiling nor the buffer length can be decided.
        if (!(st.valid & ZIP_STAT_SIZE))
            return Entry::Damaged;
        if (st.size > quint64(kWorkbookMaxUnpackedBytes))
            return Entry::TooLarge;
        zip_file_t* file = zip_fopen(m_zip, n.constData(), 0);
        if (!file)
            return Entry::Damaged;
        out.resize(qsizetype(st.size));
        const zip_int64_t got = zip_fread(file, out.data(), st.size);
        zip_fclose(file);
        // A short read would leave the end of the buffer without real content, so it counts as
        // damage.
        if (got < 0 || quint64(got) != st.size)
            return Entry::Damaged;
        return Entry::Read;
    }

private:
    zip_t* m_zip = nullptr;
};

// The text of an <si> or <is> element: its <t> runs, rich-text runs included, phonetic runs left out.
// The reader stands on the element's start and ends on its end.
QString richText(QXmlStreamReader& xml)
{
    QString text;
    const QStringView outer = xml.name();
    // Copied because the view returned by name() does not outlast the next readNext.
    const QString outerName = outer.toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh"_s)
                ++phonetic;
            else if (xml.name() == u"t"_s && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh"_s)
                --phonetic;
            else if (xml.name() == outerName)
                break;
        }
    }
    return text;
}

bool sharedStrings(const QByteArray& data, QStringList& out)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        // Cells refer to these strings by position, so an item without text must still add an
        // empty entry or all later indexes would shift.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si"_s)
            out.append(richText(xml));
    }
    return !xml.hasError();
}

// "BC12" -> column 55; 0 when the reference holds no letters.
int referenceColumn(QStringView ref)
{
    int column = 0;
    for (const QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        // For "BC": B gives 2, then 2 * 26 + 3 = 55. The digits that follow end the loop.
        column = column * 26 + (u - u'A' + 1);
        // 16384 is column XFD, the last one in the .xlsx format. Stopping here also keeps a long
        // run of letters from overflowing the int; the 0 makes readXlsx report damage.
        if (column > 16384)
            return 0;
    }
    return column;
}

// The path inside the archive of a relationship's target, seen from the workbook part's folder "xl/".
QString partPath(const QString& target)
{
    // A leading slash counts from the archive root. Otherwise "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml" and "../a.xml" becomes "a.xml"; a ".." above the root is ignored.
    if (target.startsWith(u'/'))
        return target.mid(1);
    QStringList parts = (u"xl/"_s + target).split(u'/', Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& p : parts) {
        if (p == u".."_s) {
            if (!out.isEmpty())
                out.removeLast();
        } else if (p != u"."_s) {
            out.append(p);
        }
    }
    return out.join(u'/');
}

// Paths inside the archive. sharedStrings stays empty for a workbook that has none, whereas a
// missing firstSheet makes workbookParts fail.
struct WorkbookParts {
    QString firstSheet;
    QString sharedStrings;
};

// Works in two steps: the workbook part gives the relationship id of the first sheet listed, then
// the relationships part turns that id into a path. The sheet's file name is not assumed, because
// it need not follow the order of the sheets.
std::optional<WorkbookParts> workbookParts(const ZipArchive& zip)
{
    QByteArray workbook, rels;
    if (zip.read(u"xl/workbook.xml"_s, workbook) != ZipArchive::Entry::Read ||
        zip.read(u"xl/_rels/workbook.xml.rels"_s, rels) != ZipArchive::Entry::Read)
        return std::nullopt;
    QString firstId;
    {
        QXmlStreamReader xml(workbook);
        while (!xml.atEnd() && firstId.isEmpty()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet"_s) {
                // The relationship id is the attribute "id" in the relationships namespace, whatever prefix.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == u"id"_s)
                        firstId = a.value().toString();
            }
        }
        if (xml.hasError() || firstId.isEmpty())
            return std::nullopt;
    }
    WorkbookParts parts;
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship"_s)
            continue;
        const QString id = xml.attributes().value(u"Id"_s).toString();
        const QString type = xml.attributes().value(u"Type"_s).toString();
        const QString target = xml.attributes().value(u"Target"_s).toString();
        if (id == firstId)
            parts.firstSheet = partPath(target);
        else if (type.endsWith(u"/sharedStrings"_s))
            parts.sharedStrings = partPath(target);
    }
    if (xml.hasError() || parts.firstSheet.isEmpty())
        return std::nullopt;
    return parts;
}

WorkbookRead readXlsx(const QString& path)
{
    const ZipArchive zip(path);
    if (!zip.open())
        return damaged(path);
    const std::optional<WorkbookParts> parts = workbookParts(zip);
    if (!parts)
        return damaged(path);

    // Loaded before the sheet, since its text cells hold only indexes into this list.
    QStringList shared;
    if (!parts->sharedStrings.isEmpty()) {
        QByteArray data;
        const auto got = zip.read(parts->sharedStrings, data);
        if (got == ZipArchive::Entry::TooLarge)
            return tooLarge(path);
        if (got != ZipArchive::Entry::Read || !sharedStrings(data, shared))
            return damaged(path);
    }

    QByteArray data;
    const auto got = zip.read(parts->firstSheet, data);
    if (got == ZipArchive::Entry::TooLarge)
        return tooLarge(path);
    if (got != ZipArchive::Entry::Read)
        return damaged(path);

    WorkbookSheet sheet;
    QXmlStreamReader xml(data);
    int row = 0;
    int nextColumn = 1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row"_s) {
            bool ok = false;
            const int r = xml.attributes().value(u"r"_s).toInt(&ok);
            // The row number is optional in the file: a row without one follows the previous, so
            // after row 5 comes 6.
            row = ok && r > 0 ? r : row + 1;
            nextColumn = 1;
            // Tested before a cell is placed, because place would otherwise grow the list up to
            // whatever row number the file states.
            if (row > kWorkbookMaxRows)
                return tooManyRows(path);
            continue;
        }
        if (xml.name() != u"c"_s || row == 0)
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        const QStringView ref = attrs.value(u"r"_s);
        // A cell without a reference sits right of the one before it: after C4 comes column 4.
        const int column = ref.isEmpty() ? nextColumn : referenceColumn(ref);
        if (column < 1)
            return damaged(path);
        nextColumn = column + 1;
        const QString type = attrs.value(u"t"_s).toString();
        QString value;
        bool haveValue = false;
        // Each branch below consumes its child up to that child's end, so the loop stops at the
        // end of this cell.
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"c"_s)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"v"_s) {
                value = xml.readElementText();
                haveValue = true;
            } else if (xml.name() == u"is"_s) {
                value = richText(xml);
                haveValue = true;
            } else {
                xml.skipCurrentElement(); // a formula's text: its cached value is what is read
            }
        }
        // A cell with formatting only. nextColumn has already moved on, so its neighbours keep
        // their places.
        if (!haveValue)
            continue;
        QString text;
        if (type == u"s"_s) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // An index outside the shared list cannot be shown as any text, so the file is refused
            // rather than the cell left blank.
            if (!ok || index < 0 || index >= shared.size())
                return damaged(path);
            text = shared.at(index);
        } else if (type == u"b"_s) {
            text = value.trimmed() == u"1"_s ? u"TRUE"_s : u"FALSE"_s;
        } else if (type == u"str"_s || type == u"inlineStr"_s || type == u"e"_s || type == u"d"_s) {
            text = value;
        } else {
            bool ok = false;
            // The default type is a number. Reformatting tidies what the file stores:
            // "0.10000000000000001" becomes "0.1" and "1E3" becomes "1000". Styles are not read,
            // so a date stored as a number comes out as its serial number.
            const double number = value.trimmed().toDouble(&ok);
            if (!ok)
                return damaged(path);
            text = workbookNumberText(number);
        }
        place(sheet, row, column, text);
    }
    // An XML error ends the loop just as the end of the data does, so only this test tells a
    // broken sheet from a complete one.
    if (xml.hasError())
        return damaged(path);
    WorkbookRead r;
    r.sheet = std::move(sheet);
    return r;
}

// ---- .xls

WorkbookRead readXls(const QString& path)
{
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    // Closes the handle on each return path below, the refusals included.
    struct Closer {
        const void* h;
        ~Closer()
        {
            if (h)
                freexl_close(h);
        }
    } closer{handle};
    unsigned int info = 0;
    // Tested before any cell is read, so a password gets its own message instead of the one for
    // damage.
    if (opened == FREEXL_OK && freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        return refused(u"فایل «%1» رمزدار است و خوانده نمی شود."_s.arg(fileName(path)));
    // An encrypted .xlsx is a compound file too, whose workbook freexl does not find.
    if (opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
        return refused(u"فایل «%1» رمزدار یا آسیب دیده است و خوانده نمی شود."_s.arg(fileName(path)));
    if (opened != FREEXL_OK || freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
        return damaged(path);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return damaged(path);
    if (rows > unsigned(kWorkbookMaxRows))
        return tooManyRows(path);
    WorkbookSheet sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                return damaged(path);
            QString text;
            switch (value.type) {
            case FREEXL_CELL_INT:
                text = QString::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = workbookNumberText(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // freexl supplies dates and times as text too, so here they arrive formatted, not
                // as serial numbers. The text is copied before the handle closes.
                text = QString::fromUtf8(value.value.text_value);
                break;
            default:
                break;
            }
            // freexl counts from 0 and place from 1. Cell types not handled above leave the text
            // empty, and place skips them.
            place(sheet, int(r) + 1, int(c) + 1, text);
        }
    }
    WorkbookRead r;
    r.sheet = std::move(sheet);
    return r;
}

} // namespace

WorkbookRead readWorkbook(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(u"فایل «%1» باز نمی شود."_s.arg(fileName(path)));
    // Eight bytes cover the longer of the two signatures. A shorter file yields fewer bytes and
    // simply fails the comparison.
    const QByteArray head = file.read(8);
    // Closed before the readers open the file again by its path.
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return readXlsx(path);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return readXls(path);
    return refused(u"فایل «%1» کارپوشه اکسل (xlsx یا xls) نیست."_s.arg(fileName(path)));
}
