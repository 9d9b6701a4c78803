/*
 * Gives an invoice's item lines their free award lines and runs the award grid. A rule is looked
 * up by item, quantity and invoice date, which leaves its target quantity in the form's
 * AwardTargetQty; the adding step then reads that field, so the lookup has to come directly before
 * it. Database work on single award lines is delegated to the lineentry routines, and after a
 * change the grid is reloaded from the form.
 */
#include "AwardLines.h"

#include "UFactor.h"

#include "core/data/GeneralUnit.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

engine::Connection& awardYear()
{
    return ActiveYearConnection().engineConnection();
}

// The count is read after the refresh, so the selection lands on the last award line, typically
// the one just added; an empty grid keeps no selection.
void showAwards(TFFactor& form)
{
    form.RefreshLines();
    if (form.awardCount() > 0)
        form.TvAward->setCurrentIndex(form.TvAward->model()->index(form.awardCount() - 1, 0));
}

} // namespace

// When no rule matches, AwardTargetQty keeps the value of an earlier lookup, so it is meaningful
// only together with a non-zero answer.
qint64 FindKalaAward(TFFactor& form, const QString& kCode, double quantity)
{
    const auto rule = lineentry::FindAwardRule(kCode, quantity, form.EdTarikh->text());
    if (!rule)
        return 0;
    form.AwardTargetQty = rule->target;
    return rule->id;
}

int AddKalaAwardLines(TFFactor& form, qint64 rule, double quantity, double parentRowId)
{
    // Leaving here for rule 0 also keeps a target quantity left from another item out of the
    // insert.
    if (rule == 0)
        return 0;
    const int added =
        lineentry::AddAwardLines({form.TmpFaktorID, form.cxLookupAnbar->currentData().toString(),
                                  QString::fromLatin1(TFFactor::kFormName)},
                                 {rule, form.AwardTargetQty}, quantity, parentRowId);
    showAwards(form);
    return added;
}

void DeleteAwardLines(TFFactor& form, double parentRowId)
{
    lineentry::DeleteAwardLines(form.TmpFaktorID, parentRowId);
}

void AwardLinesForLine(TFFactor& form, const QString& kCode, double quantity, double rowId)
{
    if (form.kind() != F_Fo || !form.ShowLAward)
        return;
    // Old awards go first: a line changed from a quantity that earned an award to one that doesn't
    // ends with none, and one that still earns isn't given them twice.
    DeleteAwardLines(form, rowId);
    AddKalaAwardLines(form, FindKalaAward(form, kCode, quantity), quantity, rowId);
}

void CalcAwardKalaFromDraftFactor(TFFactor& form)
{
    // K_Kind 'F' keeps award lines themselves from earning awards. This routine deletes nothing
    // and doesn't test kind or ShowLAward, unlike AwardLinesForLine.
    const engine::ResultSet lines = awardYear().query(
        uR"sql(SELECT RowID, K_Code, K_Qty1 FROM TmpDFactor WHERE Id = :H AND K_Kind = 'F' ORDER BY RowID)sql"_s,
        {{u"H"_s, form.TmpFaktorID}});
    for (int i = 0; i < lines.rowCount(); ++i) {
        const double qty = lines.value(i, u"K_Qty1"_s).toDouble();
        const double rowId = lines.value(i, u"RowID"_s).toDouble();
        AddKalaAwardLines(form, FindKalaAward(form, lines.value(i, u"K_Code"_s).toString(), qty), qty, rowId);
    }
}

static qint64 currentAwardRow(const TFFactor& form)
{
    // Without a current index the row is -1, which answers 0, the "no line" value both button
    // handlers test.
    const int row = form.TvAward->currentIndex().row();
    auto* rows = qobject_cast<gridkit::ListRows*>(form.TvAward->model());
    if (!rows || row < 0 || row >= rows->rowCount())
        return 0;
    return rows->value(row, u"RowID"_s).toLongLong();
}

bool EditAwardLine(TFFactor& form)
{
    const qint64 rowId = currentAwardRow(form);
    if (rowId == 0 || !lineentry::EditAwardQuantity(form.font(), rowId))
        return false;
    showAwards(form);
    return true;
}

bool DeleteAwardLine(TFFactor& form)
{
    const qint64 rowId = currentAwardRow(form);
    if (rowId == 0 || !lineentry::DeleteAwardLineAsked(rowId))
        return false;
    showAwards(form);
    return true;
}

void ShowAwardCommands(TFFactor& form)
{
    lineentry::ShowAwardCommands(*form.TvAward, &form, [&form](int row, int index) {
        form.TvAwardColumn1PropertiesButtonClick(row, index);
    });
}

} // namespace invoices
