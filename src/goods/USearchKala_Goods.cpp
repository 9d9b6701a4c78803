// The goods picker's goods maintenance: F2 creates, F4 edits and F3 deletes an item through the routines
// the goods list uses (createKala, editKala, Del_Kala); the picker adds only its messages, the activity
// rows and the positioning. A change refreshes only the item's rows of the shared lists, so the filter
// panel's condition and the word filters stay in force.

#include "USearchKala.h"

#include "GoodsCreation.h"
#include "GoodsRights.h"
#include "UKala.h"
#include "UKala_NE.h"

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/KalaEditProcedures.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

bool pickerMayMaintain(TypeKalaForm right)
{
    if (CurrentAccess.F_Kala.contains(right))
        return true;
    ShowInfoMessage(noRightText());
    return false;
}

// The activity text of an edit: the name, then the new counter-sale and wholesale prices the list shows.
QString pickerEditActivityText(const QString& name, const TMSQuery& list)
{
    QString text = u"اصلاح مشخصات کالا : "_s + name;
    const auto price = [&list](const QString& field) {
        return Currency::fromRaw(list.fieldByName(field).value().toLongLong()).toString();
    };
    if (list.hasField(u"List_PrRe"_s))
        text += u" \r\nNewRE="_s + price(u"List_PrRe"_s);
    if (list.hasField(u"List_PrFo"_s))
        text += u" \r\nNewFO="_s + price(u"List_PrFo"_s);
    return text;
}

} // namespace

QString TFSearchKala::currentKalaCode() const
{
    if (!DsKala || !DsKala->active() || DsKala->isEmpty() || !DsKala->hasField(u"K_Code"_s))
        return {};
    return DsKala->fieldByName(u"K_Code"_s).asString();
}

void TFSearchKala::afterKalaChanged(const QString& code)
{
    refreshItemLists(code);
    for (PickerModel* m : m_models)
        m->reload();
    if (DsKala && DsKala->active() && !code.isEmpty() && DsKala->locate(u"K_Code"_s, code))
        selectSourceRow(DsKala->recNo() - 1);
}

void TFSearchKala::EditKala()
{
    if (!pickerMayMaintain(TypeKalaForm::K_Edit))
        return;
    const QString code = currentKalaCode();
    if (code.isEmpty())
        return;
    TFKala_NE dialog(this);
    applyKalaDialogWidth(dialog);
    dialog.FormKind = 2;
    dialog.FormInit();
    if (!dialog.fillForEdit(code) || ModalRunner::exec(dialog) != 1)
        return;
    const QString edited = dialog.cxKalaCode->text().trimmed();
    if (!DsKala->locate(u"K_Code"_s, edited)) {
        ShowInfoMessage(u"کد کالاي انتخاب شده صحيح نيست\r لطفا\" کالاي مورد نظر  را با 2 با کليک بر "
                        "روي آن انتخاب نماييد"_s);
        focusGrid();
        return;
    }
    selectSourceRow(DsKala->recNo() - 1);
    NewKalaValues values;
    try {
        values = kalaDialogValues(dialog);
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return;
    }
    const KalaCreation saved = editKala(values, dialog.contract(), objectName());
    if (!saved.editSaved()) {
        if (!saved.message.isEmpty())
            ShowInfoMessage(saved.message);
        return;
    }
    afterKalaChanged(edited);
    ShowInfoMessage(u"اصلاح شما انجام شد"_s);
    writeKalaActivity(2, pickerEditActivityText(values.name.trimmed(), *DsKala), edited);
}

void TFSearchKala::DeleteKala()
{
    if (!pickerMayMaintain(TypeKalaForm::K_Delete))
        return;
    if (!DsKala || !DsKala->active() || DsKala->isEmpty())
        return;
    if (AskMessage(u"آيا مطمئن هستيد که مايليد کالاي انتخاب شده بطور دائم حذف شود"_s, MsgWarning, MbYesNo) !=
        MrYes)
        return;
    const QString code = currentKalaCode();
    if (code.isEmpty()) {
        ShowInfoMessage(u"موردي براي حذف وجود ندارد"_s);
        focusGrid();
        return;
    }
    const std::optional<int> result = callDelKala(code, objectName());
    if (result && *result < 0) {
        // Every refusal is told, so a refused deletion never looks as if nothing happened.
        ShowInfoMessage(delKalaText(*result));
    } else if (result && *result == server::goods::KalaDeleted) {
        writeKalaActivity(3, u"حذف کالا"_s, code);
        afterKalaChanged(code);
        ShowInfoMessage(u"کالاي مورد نظر به درستي حذف شد"_s);
    }
    focusGrid();
}

void TFSearchKala::NewKala()
{
    if (!pickerMayMaintain(TypeKalaForm::K_Create))
        return;
    TFKala_NE dialog(this);
    applyKalaDialogWidth(dialog);
    dialog.OldBarCode.clear();
    dialog.FormKind = 1;
    dialog.FormInit();
    if (ModalRunner::exec(dialog) != 1)
        return;
    NewKalaValues values;
    try {
        values = kalaDialogValues(dialog);
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return;
    }
    const KalaCreation made = createKala(values, objectName());
    if (!made.ok()) {
        if (!made.message.isEmpty())
            ShowInfoMessage(made.message);
        return;
    }
    // A supplier's contract chosen in the dialog is kept, as the goods list keeps it.
    const KalaContract contract = dialog.contract();
    if (values.external && contract.isSet())
        addKalaContract(made.code, contract);
    // The activity row and the visibility default come before the refresh, which reads the item's rows
    // under the list's visibility.
    writeKalaActivity(1, u"ایجاد کالا"_s, made.code);
    applyNewKalaVisibility(made.code, objectName());
    afterKalaChanged(made.code);
    focusGrid();
}

} // namespace goods
