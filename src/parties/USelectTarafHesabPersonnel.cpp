// Creating, changing and deleting an employee from the counter-party picker through the employee dialog,
// and a new account from the picker's tree through the chart's creation routine.

#include "UPersonnel_NE.h"
#include "USelectTarafHesab.h"

#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "server/payroll/PersonnelProcedures.h"

#include <QLabel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Re-reads the personnel dataset held by FDM1, but only when it is already open; a closed one is
// left closed.
void refreshSharedPersonnel()
{
    if (FDM1 && FDM1->TPersonnel && FDM1->TPersonnel->active())
        FDM1->TPersonnel->refresh();
}

// Empty when no row is highlighted, which the edit and delete steps take as nothing to do.
QString highlightedPersonnelCode(const TFSelectTarafHesab& picker)
{
    const int row = TFSelectTarafHesab::highlightedRow(picker.cxGridDBPersonnel);
    return row < 0 ? QString() : picker.MsPersonnel->value(row, u"P_Code"_s).toString().trimmed();
}

} // namespace

// Cancelling the dialog or a failed creation leaves the picker's own list as it was; only a
// successful one reloads it.
void TFSelectTarafHesab::CreatePersonnel()
{
    parties::TFPersonnel_NE dialog(this);
    dialog.setCreating();
    const int result = ModalRunner::exec(dialog);
    // Runs before the result is tested, so the shared dataset is refreshed after a cancel too.
    refreshSharedPersonnel();
    if (result != 1)
        return;
    const parties::PersonnelOutcome out = parties::createPersonnel(dialog.newPersonnelParams(), objectName());
    refreshSharedPersonnel();
    if (!out.ok())
        return;
    // The new employee is highlighted so that a following choice takes it.
    loadPersonnel();
    // The code comes from the creation's outcome, not from the dialog's input.
    setCurrentRow(cxGridDBPersonnel, MsPersonnel->findRow(u"P_Code"_s, out.code));
}

// The code is read before the dialog opens and serves as the key throughout: to load, to save and
// to find the row again after the reload.
void TFSelectTarafHesab::EditPersonnel()
{
    const QString code = highlightedPersonnelCode(*this);
    if (code.isEmpty())
        return;
    parties::TFPersonnel_NE dialog(this);
    // The list may be older than the table, so the highlighted employee can already be gone.
    if (!dialog.LoadPersonnelIntoDialog(code)) {
        ShowInfoMessage(u"اطلاعات پرسنل مورد نظر حذف شده است"_s);
        return;
    }
    const int result = ModalRunner::exec(dialog);
    refreshSharedPersonnel();
    if (result != 1)
        return;
    if (parties::editPersonnel(dialog, code, objectName())) {
        refreshSharedPersonnel();
        loadPersonnel();
        setCurrentRow(cxGridDBPersonnel, MsPersonnel->findRow(u"P_Code"_s, code));
    }
}

void TFSelectTarafHesab::DeletePersonnel()
{
    const QString code = highlightedPersonnelCode(*this);
    if (code.isEmpty())
        return;
    const parties::PersonnelOutcome out = parties::deletePersonnel(code, objectName());
    // Both tests are needed: the procedure must report the deletion and the database must not have
    // failed. Otherwise the lists stay as they are.
    if (out.returnValue == server::payroll::PersonnelDeleted && !out.databaseError) {
        refreshSharedPersonnel();
        loadPersonnel();
    }
}

// Level is the level of the new account, 2 to 4, and need not be the level on screen.
void TFSelectTarafHesab::CreateTreeAccount(int level)
{
    if (!CurrentAccess.F_Account.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    // The operation's pages run from the group (0) to the detail (3): a level-2 account is page 1.
    const QString code =
        CallFormOperation(u"CreateLevelAccount"_s, {level - 1, QVariant::fromValue<QObject*>(this)}).toString();
    // No code means no account was created, so neither list nor label changes.
    if (code.isEmpty())
        return;
    // The list is read again for the level on screen with the current TreeParentCode. If the
    // level-2 button is used while level 3 is shown, level 3 is reloaded, and the new code is
    // looked up among those rows.
    const int shown = visibleTreeLevel();
    if (shown > 0) {
        MsAccCode->setRows(
            fetch(parties::picker::treeLevelStatement(CurrentUserCode, exclusions(), shown, TreeParentCode)));
        setCurrentRow(treeGrid(shown), MsAccCode->findRow(u"Acc_Code"_s, code));
    }
    treeLabel(level)->setText(code);
}
