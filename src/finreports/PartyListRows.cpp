/*
 * Narrows a loaded party list by name words and acts on the focused cell of its grid, showing the
 * row's note or opening the party's statement. The grid's row number is used directly as the index
 * into the result set, so callers must pass the rows in the order the grid shows them.
 */
#include "PartyListRows.h"

#include "ReportFormFrame.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QTableView>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

engine::ResultSet rowsWithWords(const engine::ResultSet& all, const QString& field, const QString& text)
{
    // A text without words returns the whole set at once; otherwise matching rows keep their order
    // and all their columns.
    const WordFilter filter = MakeWordFilter(text, field);
    if (filter.isEmpty())
        return all;
    engine::ResultSet shown;
    shown.columns = all.columns;
    for (int r = 0; r < all.rowCount(); ++r)
        if (filter.matches(all.value(r, field).toString()))
            shown.rows << all.rows[r];
    return shown;
}

void runPartyRowAction(QTableView* grid, const ReportFormSpec& spec, const engine::ResultSet& rows,
                       const PartyRowFields& fields, const QString& from, const QString& to)
{
    const QModelIndex index = grid->currentIndex();
    if (!index.isValid() || index.row() >= rows.rowCount())
        return;
    const int row = index.row();
    // A list without the note column counts as having no note, so its action goes on to the
    // statement.
    const QString note =
        rows.columnIndex(fields.note) >= 0 ? rows.value(row, fields.note).toString() : QString();
    if (spec.columns.value(index.column()).field == fields.hinted && !note.isEmpty()) {
        QToolTip::showText(grid->mapToGlobal(grid->visualRect(index).bottomLeft()), u"يادآوري :\n"_s + note,
                           grid);
        return;
    }
    // The right is asked for only after the note has been dealt with, so a user without it can
    // still read notes.
    if (!CurrentAccess.FR_Bill_G) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The statement's own operation closes an open statement first (asking about its unsaved marks).
    CallFormOperation(u"OpenPartyStatement"_s, {rows.value(row, fields.code).toString(),
                                                rows.value(row, fields.name).toString(), from, to});
}

QString fiscalYearStart()
{
    return FDM0 ? DateToSolarStr(FDM0->BeginYearDate.date()) : QString();
}

QString fiscalYearEnd()
{
    return FDM0 ? DateToSolarStr(FDM0->EndYearDate.date()) : QString();
}

} // namespace finreports
