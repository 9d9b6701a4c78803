#pragma once

// A plain reader of comma-separated files as spreadsheet programs write them: the bytes decoded (UTF-8
// with or without its mark, UTF-16 with its mark, otherwise the Windows Persian code page 1256), then
// split into rows of cells (quoted cells may hold separators, doubled quotes and line breaks).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace goods
{

enum class CsvEncoding { Utf8, Utf16, Windows1256 };

// The text of a file's bytes; `used` (when given) says which encoding was read.
QString decodeCsvText(const QByteArray& bytes, CsvEncoding* used = nullptr);
// Windows-1256 bytes as text (every byte has a character).
QString fromWindows1256(const QByteArray& bytes);
// The cell separator of the text: the one of ',', ';' and tab that the first line holds most often outside
// quotes (',' when it holds none).
QChar csvSeparator(const QString& text);
// The rows of the text; a trailing line break makes no empty row, a blank line is a row of one empty cell.
QList<QStringList> parseCsv(const QString& text, QChar separator);

} // namespace goods
