#include "ExpenseLineEntry.h"

#include "USelectKalaToGhabz.h"

#include "core/data/UDM1.h"
#include "core/ui/ExpenseLineDialog.h"
#include "core/ui/ModalRunner.h"

#include <QDoubleSpinBox>
#include <QPushButton>

namespace stock
{

namespace
{

ExpenseLineAnswer editExpenseLine(const ExpenseLineRequest& r)
{
    TFSelectKalaToGhabz d(r.owner);
    d.SelectedGhabzKind_ = SelectedGhabzKind::ToFZ;
    d.SelectedFzKind_ = SelectedFzKind(qBound(0, r.expenseKind, 2));
    // The expense goes out of the warehouse as a sale does: serials are chosen among those in stock.
    d.documentKind = SF_FO;
    if (FDM1)
        FDM1->S_F_K = SF_FO;
    d.TmpGhabzId = r.tmpId;
    d.RecordId = r.recordId;
    d.Anbar_Code = r.aCode;
    d.SourceAnbarName = r.anbarName;
    d.DestAnbarName = r.anbarName;
    d.SelectedKalaName = r.kName;
    d.SelectedKalaCode = r.kCode;
    d.SelectedKalaArzesh = r.unitValue;
    d.K_NuInBox = r.nuInBox;
    d.KalaHasDimension = r.hasDimension;
    d.setThickness(r.thickness);
    d.setQuantityDecimals(r.decimals);
    d.cxHeader2->setEnabled(r.serial);
    d.cxHeader3->setEnabled(r.expiry);
    d.cxHeader4->setEnabled(r.model);
    d.CxQty->setValue(r.qty);
    d.CxWidth->setValue(r.width);
    d.CxHeight->setValue(r.height);
    d.CxNum->setValue(r.num);
    d.SelectedKalaEditQty = r.ownQty;
    // The temporary line has taken nothing from the stock yet: its quantity is not available on top.
    d.OwnQtyCountsAsStock = false;
    d.Correct_Selected_Model = d.Correct_Selected_Exp = d.Correct_Selected_Serial = r.variantsChosen;
    ExpenseLineAnswer a;
    a.confirmed = ModalRunner::exec(d) == 1;
    a.qty = d.CxQty->value();
    a.width = d.CxWidth->value();
    a.height = d.CxHeight->value();
    a.num = d.CxNum->value();
    return a;
}

} // namespace

void publishExpenseLineDialog()
{
    ExpenseLineDialogHook.publish(editExpenseLine);
}

} // namespace stock
