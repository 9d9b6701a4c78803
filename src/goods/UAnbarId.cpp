#include "UAnbarId.h"

#include "GoodsRights.h"
#include "UAnbarId_NE.h"
#include "U_AnbarPart.h"

#include "core/data/UDM1.h"
#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"

#include <QLineEdit>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kAnbarIdForm = u"FAnbarId"_s;

QVariant nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

TFAnbarId::TFAnbarId(QWidget* parent) : GoodsListForm(parent, kAnbarIdForm, u"تعريف انبار ها"_s)
{
    m_exportFileName = u"لیست انبارها"_s;
    EdFilterName = addFilterBox(u"EdFilterName"_s, u"نام انبار :"_s, u"A_Name"_s, 51);
    Grid->setColumns({{u"P_Name"_s, u"مسئول انبار"_s},
                      {u"control"_s, u"کنترل"_s},
                      {u"A_Name"_s, u"نام انبار"_s},
                      {u"A_Code"_s, u"کد انبار"_s}});
    addButtons(u"جديد   F2"_s, u"حذف  F3"_s, u"اصلاح  F4"_s, u"چاپ لیست انبارها"_s, u"بازگشت  Esc "_s);
    auto* parts = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), this);
    parts->setContext(Qt::WidgetWithChildrenShortcut);
    connect(parts, &QShortcut::activated, this, &TFAnbarId::PartsClick);
    readVisibilityOptions();
    refreshList();
    Grid->setFocus();
}

void TFAnbarId::readVisibilityOptions()
{
    if (!yearHasTable(u"Options"_s))
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT VisUserIsActive, VAnbarDef FROM Options WHERE rowID = 1)sql"_s);
    q.open();
    if (q.isEmpty())
        return;
    VisUserIsActive = q.fieldByName(u"VisUserIsActive"_s).asBoolean();
    const QString def = q.fieldByName(u"VAnbarDef"_s).asString().trimmed();
    VAnbarDef = def.isEmpty() ? u"A"_s : def.left(1).toUpper();
}

void TFAnbarId::refreshList()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT a.A_Code, a.A_Name, a.CtrlMojodi, p.P_Code, p.P_Name, p.P_FName, a.M_PCode,
        CASE WHEN a.CtrlMojodi = 1 THEN 'دارد' ELSE 'ندارد' END AS control
        FROM AnbarId a LEFT JOIN Personnel p ON a.M_PCode = p.P_Code
        WHERE a.A_Code < '900' AND (:Vis = 'ALL' OR (',' || REPLACE(:Vis, ' ', '') || ',') LIKE
        ('%,' || a.A_Code || ',%')) ORDER BY a.A_Code)sql"_s);
    q.setParam(u"Vis"_s, UserAnbarVisibility.trimmed());
    q.open();
    const QVariant current = Grid->currentValue(u"A_Code"_s);
    Grid->load(q.rows());
    if (!current.isNull())
        Grid->locate(u"A_Code"_s, current);
}

void TFAnbarId::addToVisibility(const QString& aCode, const QString& userCode)
{
    QString sql = uR"sql(
        UPDATE Users SET Vi_Anbar = CASE WHEN Vi_Anbar = 'ALL' THEN 'ALL'
        WHEN Vi_Anbar IS NULL THEN :Code ELSE Vi_Anbar || ',' || :Code END)sql"_s;
    TMSQuery q(ActiveYearConnection());
    if (!userCode.isEmpty()) {
        sql += u" WHERE User_Code = :User"_s;
        q.setParam(u"User"_s, userCode.toInt());
    }
    q.setSqlText(sql);
    q.setParam(u"Code"_s, aCode);
    q.execSql();
}

void TFAnbarId::applyVisibility(const QString& aCode)
{
    if (!VisUserIsActive)
        return;
    if (VAnbarDef == u"A"_s) {
        addToVisibility(aCode, QString());
    } else if (VAnbarDef == u"N"_s) {
        if (!CurrentUserCode.isEmpty())
            addToVisibility(aCode, CurrentUserCode);
    } else if (VAnbarDef == u"Q"_s) {
        const bool everyone =
            AskMessage(u"آیا می خواهید به غیر از شما، دسترسی یه این انبار برای سایر کاربران نیز ایجاد شود؟"_s,
                       MsgConfirmation, MbYesNo) == MrYes;
        if (everyone)
            addToVisibility(aCode, QString());
        else if (!CurrentUserCode.isEmpty())
            addToVisibility(aCode, CurrentUserCode);
    } else {
        return;
    }
    if (CurrentUserCode.isEmpty())
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT Vi_Anbar FROM Users WHERE User_Code = :User)sql"_s);
    q.setParam(u"User"_s, CurrentUserCode.toInt());
    q.open();
    if (!q.isEmpty())
        UserAnbarVisibility = q.fieldByName(u"Vi_Anbar"_s).asString();
}

void TFAnbarId::NewClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseCreate))
        return;
    TFAnbarId_NE dialog(this);
    if (dialog.showModal() != 1)
        return;
    const QString name = dialog.warehouseName();
    TMSStoredProc sp(ActiveYearConnection());
    sp.setStoredProcName(u"Create_Anbar;1"_s);
    sp.setParam(u"A_Name"_s, name);
    sp.setParam(u"A_Code"_s, QVariant());
    sp.setParam(u"Ctrl"_s, dialog.controlIndex() == 1);
    sp.setParam(u"PCode_IM"_s, nullIfEmpty(dialog.keeperCode()));
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(kAnbarIdForm, e);
        if (ErrorNames(e, u"PK_AnbarId"_s))
            ShowInfoMessage(u"کد انبار نمي توان تکراري باشد"_s);
        else if (ErrorNames(e, u"IX_AnbarId"_s))
            ShowInfoMessage(u"نام انبار نمي توان تکراري باشد"_s);
        else
            ShowInfoMessage(DbInsertErrorText());
        return;
    }
    switch (sp.returnValue()) {
    case -1:
        ShowInfoMessage(u"تعداد انبار هاي شما زياد شده است. کد انبار نمي توان بيش از 1000 باشد"_s);
        break;
    case -2:
        ShowInfoMessage(u"کد انبار داده شده به برنامه تکراري است"_s);
        break;
    case -5:
        ShowInfoMessage(u"رويکرد خطا در هنگام ساخت انبار جديد"_s);
        break;
    case 1: {
        const QString aCode = sp.output(u"A_Code"_s).toString();
        TMSQuery goods(ActiveYearConnection());
        goods.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM KalaId)sql"_s);
        goods.open();
        if (goods.fieldByName(u"N"_s).asInteger() == 0) {
            ShowInfoMessage(u"انبار جديد به درستي ايجاد شد"_s);
        } else if (AskMessage(u"انبار جديد به درستي ايجاد شد\rآيا مي خواهيد تمامي کالاهاي تعريف شده براي "
                              "سيستم در انبار جديد ايجاد شود؟"_s,
                              MsgConfirmation, MbYesNo) == MrYes) {
            TMSStoredProc all(ActiveYearConnection());
            all.setStoredProcName(u"Create_All_Kala_in_Anbar;1"_s);
            all.setParam(u"A_Code"_s, aCode);
            try {
                all.execProc();
            } catch (const engine::EngineError& e) {
                LogFormError(kAnbarIdForm, e);
                ShowInfoMessage(DbOperationErrorText());
                return;
            }
            switch (all.returnValue()) {
            case 1:
                ShowInfoMessage(u"تمامي کالاهاي تعريف شده براي سيستم به درستي براي انبار جديد ايجاد شد"_s);
                break;
            case -1:
                ShowInfoMessage(u"انباري با شماره مورد نظر وجود ندارد"_s);
                break;
            case -2:
                ShowInfoMessage(u"هيچ کالايي براي سيستم تعريف نشده است"_s);
                break;
            case -3:
                ShowInfoMessage(u"براي انبار مورد نظر قبلاًکالا ايجاد شده است"_s);
                break;
            case -5:
                ShowInfoMessage(u"خطا در ايجاد تمام کالا ها براي انبار مورد نظر"_s);
                break;
            default:
                break;
            }
        }
        applyVisibility(aCode);
        break;
    }
    default:
        break;
    }
    refreshList();
    Grid->locate(u"A_Name"_s, name);
    Grid->setFocus();
}

void TFAnbarId::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseEdit))
        return;
    if (!Grid->hasCurrent())
        return;
    const QString aCode = Grid->currentValue(u"A_Code"_s).toString();
    TFAnbarId_NE dialog(this);
    dialog.Edit1->setText(Grid->currentValue(u"A_Name"_s).toString());
    dialog.setControlIndex(Grid->currentValue(u"CtrlMojodi"_s).toBool() ? 1 : 0);
    const QVariant keeper = Grid->currentValue(u"M_PCode"_s);
    if (!keeper.isNull())
        dialog.setKeeper(keeper.toString());
    if (dialog.showModal() != 1)
        return;
    refreshList();
    if (!Grid->locate(u"A_Code"_s, aCode)) {
        refreshList();
        Grid->moveFirst();
        ShowInfoMessage(u"اطلاعات انبار مورد نظر در شبکه اطلاعاتي حذف شده است"_s);
        return;
    }
    const bool control = dialog.controlIndex() != 0;
    const bool stored = Grid->currentValue(u"CtrlMojodi"_s).toBool();
    if (control != stored) {
        TMSQuery negative(ActiveYearConnection());
        negative.setSqlText(
            uR"sql(SELECT COUNT(*) AS N FROM Inventory WHERE A_Code = :Code AND Mojodi < 0)sql"_s);
        negative.setParam(u"Code"_s, aCode);
        negative.open();
        if (negative.fieldByName(u"N"_s).asInteger() > 0) {
            ShowInfoMessage(u"اين انبار حاوي کالايي با موجودي منفي مي باشد.  نمي توان در اين حالت بر روي "
                            "انبار کنترل موجودي قرار داد"_s);
            Grid->setFocus();
            return;
        }
    }
    // A posting error is not the form's to answer: it reaches the application's handler.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
            UPDATE AnbarId SET A_Name = :Name, CtrlMojodi = :Ctrl, M_PCode = :Keeper
            WHERE A_Code = :Code)sql"_s);
    q.setParam(u"Name"_s, dialog.warehouseName());
    q.setParam(u"Ctrl"_s, control ? 1 : 0);
    q.setParam(u"Keeper"_s, nullIfEmpty(dialog.keeperCode()));
    q.setParam(u"Code"_s, aCode);
    q.execSql();
    refreshList();
    Grid->locate(u"A_Code"_s, aCode);
    ShowInfoMessage(u"مشخصات انبار عوض شد"_s);
    Grid->setFocus();
}

void TFAnbarId::deleteWarehouse(const QString& aCode, bool withGoods)
{
    TMSStoredProc sp(ActiveYearConnection());
    sp.setStoredProcName(u"Del_AnberID;1"_s);
    sp.setParam(u"A_Code"_s, aCode);
    sp.setParam(u"Del_Kala"_s, withGoods);
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(kAnbarIdForm, e);
        ShowInfoMessage(ServerErrorText(DbDeleteErrorText(), e));
        return;
    }
    const QString cannot = u"\r\nشما نمي توانيد انبار مورد نظر را حذف نماييد!"_s;
    switch (sp.returnValue()) {
    case 1:
        ShowInfoMessage(u"انبار مورد نظر به درستي حذف شد"_s);
        break;
    case -1:
        ShowInfoMessage(u"بروز خطا در هنگام حذف انبار"_s);
        break;
    case -2:
        if (AskMessage(u"انبار مورد نظر داراي کالا است ولي براي هيچ يک از کالاها کارکردي ثبت نشده است\rايا "
                       "ميخواهيد انبار انبار مورد نظر با تمام کالاهايش حذف شود؟"_s,
                       MsgWarning, MbYesNo) == MrYes)
            deleteWarehouse(aCode, true);
        break;
    case -3:
        ShowInfoMessage(u"تنها اين انبار در سيستم وجود دارد ، نمي توان ان را حذف نماييد"_s);
        break;
    case -4:
        ShowInfoMessage(u"کالايي در انبار داراي کارکرد است ، نميتوانيد انبار را حذف نماييد"_s);
        break;
    case -5:
        ShowInfoMessage(u"کالايي در انبار داراي موجودي است ، نميتوانيد انبار را حذف نماييد"_s);
        break;
    case -6:
        ShowInfoMessage(u"در انباري که مايل به حذف آن هستيد کالايي وجود دارد که در پيش فاکتور يا فاکتور "
                        "موقت استفاده شده است"_s +
                        cannot);
        break;
    case -7:
        ShowInfoMessage(u"انباري را که مايل به حذف آن هستيد ، هماکنون در حال استفاده ميباشد"_s + cannot);
        break;
    case -8:
        ShowInfoMessage(u" انباري که مايل به حذف آن هستيد، بعنوان انبار پیش فرض در سیستم فروشگاهی تعیین "
                        "شده است."_s +
                        cannot);
        break;
    default:
        break;
    }
}

void TFAnbarId::DeleteClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseDelete))
        return;
    if (!Grid->hasCurrent())
        return;
    if (AskMessage(u"مطمئن به حذف اين انبار هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    deleteWarehouse(Grid->currentValue(u"A_Code"_s).toString(), false);
    refreshList();
    Grid->setFocus();
}

void TFAnbarId::PartsClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseParts))
        return;
    if (!Grid->hasCurrent()) {
        ShowInfoMessage(u"هيج انباري وجود ندارد"_s);
        return;
    }
    TF_AnbarPart parts(this);
    parts.AnbarId = Grid->currentValue(u"A_Code"_s).toString();
    parts.AnbarName = Grid->currentValue(u"A_Name"_s).toString();
    parts.showModal();
}

} // namespace goods
