#pragma once

// Reading back the spreadsheets the program writes: an entry of a zip archive (stored or deflated) and the
// cells of a worksheet with its shared strings resolved.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace testsupport
{

std::optional<QByteArray> zipEntry(const QString& archive, const QString& name);
QStringList xlsxSharedStrings(const QByteArray& sharedStringsXml);
// "A1" -> text of a worksheet's XML.
QMap<QString, QString> xlsxSheetCells(const QByteArray& sheetXml, const QStringList& shared);
// The cells of the workbook's first sheet; empty when the file is no workbook.
QMap<QString, QString> xlsxCells(const QString& workbook);

} // namespace testsupport
