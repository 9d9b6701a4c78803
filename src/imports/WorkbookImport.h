#pragma once

// The six imports of the spreadsheet dialog over a sheet already read (Workbook.h): new goods, new
// parties, prices, counter-sale discount lines, voucher articles and bank statement rows. One import is
// one transaction on the year connection, each row's writes a savepoint inside it: a row the checks
// refuse is skipped and listed; a cell that stops the reading, a database error outside the handled
// calls, or a cancel rolls the whole import back, so an import is written whole or not at all.

#include "core/data/Workbook.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class TMSConnection;

enum class ImportPage { Goods, Parties, Discounts, Bank, Voucher, Prices };

// The page of the dialog's "Page" property ("Tb_Kala", "Tb_Guy", ...); nothing for any other name.
std::optional<ImportPage> importPageOfName(const QString& name);

struct ImportRefusal {
    int row = 0;
    QString firstCell;
    QString text;
};

struct ImportOutcome {
    bool committed = false;
    bool cancelled = false;
    bool stopped = false; // a cell or a database error stopped the reading
    QString stopText;     // why nothing was written (the preparation, a stopping cell, a database error)
    QVector<ImportRefusal> refusals;
    int errorCount = 0; // the voucher-article rows refused
    int written = 0;    // rows written
};

struct ImportRun {
    ImportPage page = ImportPage::Goods;
    qint64 voucherNumber = 0; // H_A_Num: the voucher that receives voucher articles
    QString form = QStringLiteral("TFImportExcel");
    bool discountTableKept = false; // the opener keeps the discount lines' work table
    int userId = 0;                 // the user of the activity rows
    // After each row: the row, its first cell and the progress in percent. Answers false to cancel.
    std::function<bool(int row, const QString& firstCell, double percent)> progress;
};

ImportOutcome importSheet(TMSConnection& connection, const WorkbookSheet& sheet, const ImportRun& run);

// The refusals for the user: row number, first cell and text, one a line (the first `limit` of them).
QString importRefusalsText(const QVector<ImportRefusal>& refusals, int limit = 40);
