/*
 * Opens the label dialog by its registered name and hands it data through dynamic properties. Both
 * print functions go through showLabelDialog; the one for handed-over lines first has labelLinesOf
 * look up the printed codes. The registered operations only unpack their arguments and call these
 * functions.
 */
#include "DocumentLabels.h"

#include "LabelSheet.h"

#include "core/data/ItemLists.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QApplication>
#include <QDialog>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// The dialog made by name, captioned, given what the opener sets, shown modally and freed.
bool showLabelDialog(QWidget* owner, const std::function<void(QWidget&)>& prepare)
{
    // The pointer frees the widget on every path, also when it is no dialog. A null result fails
    // the cast as well, so both cases return false.
    const std::unique_ptr<QWidget> labels(CreateFormOrSayUnavailable(u"TFPrintBarcode"_s, owner));
    auto* dialog = qobject_cast<QDialog*>(labels.get());
    if (!dialog)
        return false;
    dialog->setWindowTitle(u"چاپ باركد"_s);
    // The properties must be set before exec, which returns only when the dialog closes. True
    // means that it was shown, not that anything was printed.
    prepare(*dialog);
    ModalRunner::exec(*dialog);
    return true;
}

} // namespace

bool PrintFactorBarcodes(int invoiceNumber, QWidget* owner)
{
    return showLabelDialog(owner, [invoiceNumber](QWidget& d) { d.setProperty("FactorNum", invoiceNumber); });
}

engine::ResultSet labelLinesOf(const engine::ResultSet& goodsAndCounts)
{
    engine::ResultSet out;
    out.columns = {u"K_Code"_s, u"usercode"_s, u"K_Qty1"_s};
    const QString column =
        labelCodeColumn(FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
    // One query runs for each line, and goods listed twice stay two lines with their own counts.
    engine::Connection& db = ActiveYearConnection().engineConnection();
    for (int r = 0; r < goodsAndCounts.rowCount(); ++r) {
        const QVariant code = goodsAndCounts.value(r, u"K_Code"_s);
        // The column is one of labelCodeColumn's constants, never user text.
        const QVariant printed = db.scalar(
            uR"sql(SELECT )sql"_s + column + uR"sql( FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, code}});
        if (printed.isNull() || printed.toString().trimmed().isEmpty())
            continue;
        out.rows.append({code, printed, goodsAndCounts.value(r, u"K_Qty1"_s)});
    }
    return out;
}

bool PrintDecreeBarcodes(qint64 recipeId, const engine::ResultSet& goodsAndCounts, QWidget* owner)
{
    // If no goods have a printed code, the dialog still opens, with an empty table.
    const engine::ResultSet lines = labelLinesOf(goodsAndCounts);
    return showLabelDialog(owner, [&](QWidget& d) {
        d.setProperty("FactorNum", int(recipeId));
        d.setProperty("Lines", QVariant::fromValue(lines));
    });
}

void registerDocumentLabelOperations()
{
    // value() gives an invalid variant for a missing argument, so the number becomes 0 and the
    // lines an empty set.
    RegisterFormOperation(u"PrintFactorBarcodes"_s, [](const QVariantList& args) -> QVariant {
        return PrintFactorBarcodes(args.value(0).toInt(), QApplication::activeWindow());
    });
    RegisterFormOperation(u"PrintDecreeBarcodes"_s, [](const QVariantList& args) -> QVariant {
        return PrintDecreeBarcodes(args.value(0).toLongLong(), args.value(1).value<engine::ResultSet>(),
                                   QApplication::activeWindow());
    });
}

} // namespace goods
