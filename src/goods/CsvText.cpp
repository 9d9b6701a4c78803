/*
 * Takes a file's bytes to rows of cells in three independent steps: decodeCsvText gives the text,
 * csvSeparator guesses the separator from its first line, and parseCsv splits it. Nothing is kept
 * between calls, so the caller passes each result on. Empty input passes through as UTF-8, a comma
 * and no rows.
 */
#include "CsvText.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// Code page 1256 from 0x80 up (below it the code page is ASCII).
constexpr char16_t kWindows1256High[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

} // namespace

// The text is created uninitialized at the byte count, which holds because each byte yields
// exactly one character. The unsigned cast matters where char is signed: a high byte would be
// negative and pass the ASCII test.
QString fromWindows1256(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : kWindows1256High[b - 0x80]);
    }
    return text;
}

QString decodeCsvText(const QByteArray& bytes, CsvEncoding* used)
{
    const auto answer = [used](CsvEncoding e, QString text) {
        if (used)
            *used = e;
        return text;
    };
    // UTF-16 is recognised by its mark alone, and the two mark bytes are cut off before decoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return answer(CsvEncoding::Utf16, utf16.decode(bytes.mid(2)));
    }
    // Text that is not valid UTF-8 is the code page's: Persian letters there are single high bytes,
    // which almost never form valid UTF-8 sequences.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() is lazy and does its work on conversion to QString, so the declared type matters
    // and hasError() means something only after this line. Stateless makes a sequence cut off at
    // the end count as an error instead of being held for a next call.
    QString text = utf8.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    if (!utf8.hasError())
        return answer(CsvEncoding::Utf8, std::move(text));
    return answer(CsvEncoding::Windows1256, fromWindows1256(bytes));
}

QChar csvSeparator(const QString& text)
{
    int comma = 0, semicolon = 0, tab = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++comma;
        else if (!quoted && c == u';')
            ++semicolon;
        else if (!quoted && c == u'\t')
            ++tab;
    }
    // Ties go to the comma, then to the tab: one comma and one semicolon give ',', while one tab
    // and one semicolon give a tab.
    if (tab > comma && tab >= semicolon)
        return u'\t';
    if (semicolon > comma)
        return u';';
    return u',';
}

QList<QStringList> parseCsv(const QString& text, QChar separator)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool rowStarted = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote is one literal quote, and its second half is skipped: "a""b",c
                // gives the cells a"b and c.
                if (i + 1 < n && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        rowStarted = true;
        // A quote opens a quoted cell only at the start; in 5"x it is an ordinary character.
        if (c == u'"' && cell.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            row << cell;
            cell.clear();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            rowStarted = false;
        } else {
            cell += c;
        }
    }
    // Adds the last row when no line break ended it. "a," still yields two cells, the second
    // empty, while "a\n" adds nothing more.
    if (rowStarted || quoted) {
        row << cell;
        rows << row;
    }
    return rows;
}

} // namespace goods
