#include "UAnbarId.h"

#include "GoodsRights.h"
#include "UAnbarId_NE.h"
#include "U_AnbarPart.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"

#include <QLineEdit>
#include <QShortcut>

namespace goods
{

namespace
{

const QString kAnbarIdForm = QStringLiteral("FAnbarId");

QVariant nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

TFAnbarId::TFAnbarId(QWidget* parent) : GoodsListForm(parent, kAnbarIdForm, QStringLiteral("تعريف انبار ها"))
{
    m_exportFileName = QStringLiteral("لیست انبارها");
    EdFilterName = addFilterBox(QStringLiteral("EdFilterName"), QStringLiteral("نام انبار :"),
                                QStringLiteral("A_Name"), 51);
    Grid->setColumns({{QStringLiteral("P_Name"), QStringLiteral("مسئول انبار")},
                      {QStringLiteral("control"), QStringLiteral("کنترل")},
                      {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                      {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    addButtons(QStringLiteral("جديد   F2"), QStringLiteral("حذف  F3"), QStringLiteral("اصلاح  F4"),
               QStringLiteral("چاپ لیست انبارها"), QStringLiteral("بازگشت  Esc "));
    auto* parts = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), this);
    parts->setContext(Qt::WidgetWithChildrenShortcut);
    connect(parts, &QShortcut::activated, this, &TFAnbarId::PartsClick);
    readVisibilityOptions();
    refreshList();
    Grid->setFocus();
}

void TFAnbarId::readVisibilityOptions()
{
    if (!yearHasTable(QStringLiteral("Options")))
        return;
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("SELECT VisUserIsActive, VAnbarDef FROM Options WHERE rowID = 1"));
    q.open();
    if (q.isEmpty())
        return;
    VisUserIsActive = q.fieldByName(QStringLiteral("VisUserIsActive")).asBoolean();
    const QString def = q.fieldByName(QStringLiteral("VAnbarDef")).asString().trimmed();
    VAnbarDef = def.isEmpty() ? QStringLiteral("A") : def.left(1).toUpper();
}

void TFAnbarId::refreshList()
{
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral(
        "SELECT a.A_Code, a.A_Name, a.CtrlMojodi, p.P_Code, p.P_Name, p.P_FName, a.M_PCode, "
        "CASE WHEN a.CtrlMojodi = 1 THEN 'دارد' ELSE 'ندارد' END AS control "
        "FROM AnbarId a LEFT JOIN Personnel p ON a.M_PCode = p.P_Code "
        "WHERE a.A_Code < '900' AND (:Vis = 'ALL' OR (',' || REPLACE(:Vis, ' ', '') || ',') LIKE "
        "('%,' || a.A_Code || ',%')) ORDER BY a.A_Code"));
    q.setParam(QStringLiteral("Vis"), UserAnbarVisibility.trimmed());
    q.open();
    const QVariant current = Grid->currentValue(QStringLiteral("A_Code"));
    Grid->load(q.rows());
    if (!current.isNull())
        Grid->locate(QStringLiteral("A_Code"), current);
}

void TFAnbarId::addToVisibility(const QString& aCode, const QString& userCode)
{
    QString sql = QStringLiteral("UPDATE Users SET Vi_Anbar = CASE WHEN Vi_Anbar = 'ALL' THEN 'ALL' "
                                 "WHEN Vi_Anbar IS NULL THEN :Code ELSE Vi_Anbar || ',' || :Code END");
    TMSQuery q(yearConnection());
    if (!userCode.isEmpty()) {
        sql += QStringLiteral(" WHERE User_Code = :User");
        q.setParam(QStringLiteral("User"), userCode.toInt());
    }
    q.setSqlText(sql);
    q.setParam(QStringLiteral("Code"), aCode);
    q.execSql();
}

void TFAnbarId::applyVisibility(const QString& aCode)
{
    if (!VisUserIsActive)
        return;
    if (VAnbarDef == QStringLiteral("A")) {
        addToVisibility(aCode, QString());
    } else if (VAnbarDef == QStringLiteral("N")) {
        if (!CurrentUserCode.isEmpty())
            addToVisibility(aCode, CurrentUserCode);
    } else if (VAnbarDef == QStringLiteral("Q")) {
        const bool everyone =
            AskMessage(
                QStringLiteral(
                    "آیا می خواهید به غیر از شما، دسترسی یه این انبار برای سایر کاربران نیز ایجاد شود؟"),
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
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("SELECT Vi_Anbar FROM Users WHERE User_Code = :User"));
    q.setParam(QStringLiteral("User"), CurrentUserCode.toInt());
    q.open();
    if (!q.isEmpty())
        UserAnbarVisibility = q.fieldByName(QStringLiteral("Vi_Anbar")).asString();
}

void TFAnbarId::NewClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseCreate))
        return;
    TFAnbarId_NE dialog(this);
    if (dialog.showModal() != 1)
        return;
    const QString name = dialog.warehouseName();
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Create_Anbar;1"));
    sp.setParam(QStringLiteral("A_Name"), name);
    sp.setParam(QStringLiteral("A_Code"), QVariant());
    sp.setParam(QStringLiteral("Ctrl"), dialog.controlIndex() == 1);
    sp.setParam(QStringLiteral("PCode_IM"), nullIfEmpty(dialog.keeperCode()));
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(kAnbarIdForm, e);
        if (ErrorNames(e, QStringLiteral("PK_AnbarId")))
            ShowInfoMessage(QStringLiteral("کد انبار نمي توان تکراري باشد"));
        else if (ErrorNames(e, QStringLiteral("IX_AnbarId")))
            ShowInfoMessage(QStringLiteral("نام انبار نمي توان تکراري باشد"));
        else
            ShowInfoMessage(DbInsertErrorText());
        return;
    }
    switch (sp.returnValue()) {
    case -1:
        ShowInfoMessage(
            QStringLiteral("تعداد انبار هاي شما زياد شده است. کد انبار نمي توان بيش از 1000 باشد"));
        break;
    case -2:
        ShowInfoMessage(QStringLiteral("کد انبار داده شده به برنامه تکراري است"));
        break;
    case -5:
        ShowInfoMessage(QStringLiteral("رويکرد خطا در هنگام ساخت انبار جديد"));
        break;
    case 1: {
        const QString aCode = sp.output(QStringLiteral("A_Code")).toString();
        TMSQuery goods(yearConnection());
        goods.setSqlText(QStringLiteral("SELECT COUNT(*) AS N FROM KalaId"));
        goods.open();
        if (goods.fieldByName(QStringLiteral("N")).asInteger() == 0) {
            ShowInfoMessage(QStringLiteral("انبار جديد به درستي ايجاد شد"));
        } else if (AskMessage(QStringLiteral(
                                  "انبار جديد به درستي ايجاد شد\rآيا مي خواهيد تمامي کالاهاي تعريف شده براي "
                                  "سيستم در انبار جديد ايجاد شود؟"),
                              MsgConfirmation, MbYesNo) == MrYes) {
            TMSStoredProc all(yearConnection());
            all.setStoredProcName(QStringLiteral("Create_All_Kala_in_Anbar;1"));
            all.setParam(QStringLiteral("A_Code"), aCode);
            try {
                all.execProc();
            } catch (const engine::EngineError& e) {
                LogFormError(kAnbarIdForm, e);
                ShowInfoMessage(DbOperationErrorText());
                return;
            }
            switch (all.returnValue()) {
            case 1:
                ShowInfoMessage(
                    QStringLiteral("تمامي کالاهاي تعريف شده براي سيستم به درستي براي انبار جديد ايجاد شد"));
                break;
            case -1:
                ShowInfoMessage(QStringLiteral("انباري با شماره مورد نظر وجود ندارد"));
                break;
            case -2:
                ShowInfoMessage(QStringLiteral("هيچ کالايي براي سيستم تعريف نشده است"));
                break;
            case -3:
                ShowInfoMessage(QStringLiteral("براي انبار مورد نظر قبلاًکالا ايجاد شده است"));
                break;
            case -5:
                ShowInfoMessage(QStringLiteral("خطا در ايجاد تمام کالا ها براي انبار مورد نظر"));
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
    Grid->locate(QStringLiteral("A_Name"), name);
    Grid->setFocus();
}

void TFAnbarId::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseEdit))
        return;
    if (!Grid->hasCurrent())
        return;
    const QString aCode = Grid->currentValue(QStringLiteral("A_Code")).toString();
    TFAnbarId_NE dialog(this);
    dialog.Edit1->setText(Grid->currentValue(QStringLiteral("A_Name")).toString());
    dialog.setControlIndex(Grid->currentValue(QStringLiteral("CtrlMojodi")).toBool() ? 1 : 0);
    const QVariant keeper = Grid->currentValue(QStringLiteral("M_PCode"));
    if (!keeper.isNull())
        dialog.setKeeper(keeper.toString());
    if (dialog.showModal() != 1)
        return;
    refreshList();
    if (!Grid->locate(QStringLiteral("A_Code"), aCode)) {
        refreshList();
        Grid->moveFirst();
        ShowInfoMessage(QStringLiteral("اطلاعات انبار مورد نظر در شبکه اطلاعاتي حذف شده است"));
        return;
    }
    const bool control = dialog.controlIndex() != 0;
    const bool stored = Grid->currentValue(QStringLiteral("CtrlMojodi")).toBool();
    if (control != stored) {
        TMSQuery negative(yearConnection());
        negative.setSqlText(
            QStringLiteral("SELECT COUNT(*) AS N FROM Inventory WHERE A_Code = :Code AND Mojodi < 0"));
        negative.setParam(QStringLiteral("Code"), aCode);
        negative.open();
        if (negative.fieldByName(QStringLiteral("N")).asInteger() > 0) {
            ShowInfoMessage(
                QStringLiteral("اين انبار حاوي کالايي با موجودي منفي مي باشد.  نمي توان در اين حالت بر روي "
                               "انبار کنترل موجودي قرار داد"));
            Grid->setFocus();
            return;
        }
    }
    // A posting error is not the form's to answer: it reaches the application's handler.
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral(
        "UPDATE AnbarId SET A_Name = :Name, CtrlMojodi = :Ctrl, M_PCode = :Keeper WHERE A_Code = :Code"));
    q.setParam(QStringLiteral("Name"), dialog.warehouseName());
    q.setParam(QStringLiteral("Ctrl"), control ? 1 : 0);
    q.setParam(QStringLiteral("Keeper"), nullIfEmpty(dialog.keeperCode()));
    q.setParam(QStringLiteral("Code"), aCode);
    q.execSql();
    refreshList();
    Grid->locate(QStringLiteral("A_Code"), aCode);
    ShowInfoMessage(QStringLiteral("مشخصات انبار عوض شد"));
    Grid->setFocus();
}

void TFAnbarId::deleteWarehouse(const QString& aCode, bool withGoods)
{
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Del_AnberID;1"));
    sp.setParam(QStringLiteral("A_Code"), aCode);
    sp.setParam(QStringLiteral("Del_Kala"), withGoods);
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(kAnbarIdForm, e);
        ShowInfoMessage(ServerErrorText(DbDeleteErrorText(), e));
        return;
    }
    const QString cannot = QStringLiteral("\r\nشما نمي توانيد انبار مورد نظر را حذف نماييد!");
    switch (sp.returnValue()) {
    case 1:
        ShowInfoMessage(QStringLiteral("انبار مورد نظر به درستي حذف شد"));
        break;
    case -1:
        ShowInfoMessage(QStringLiteral("بروز خطا در هنگام حذف انبار"));
        break;
    case -2:
        if (AskMessage(
                QStringLiteral(
                    "انبار مورد نظر داراي کالا است ولي براي هيچ يک از کالاها کارکردي ثبت نشده است\rايا "
                    "ميخواهيد انبار انبار مورد نظر با تمام کالاهايش حذف شود؟"),
                MsgWarning, MbYesNo) == MrYes)
            deleteWarehouse(aCode, true);
        break;
    case -3:
        ShowInfoMessage(QStringLiteral("تنها اين انبار در سيستم وجود دارد ، نمي توان ان را حذف نماييد"));
        break;
    case -4:
        ShowInfoMessage(QStringLiteral("کالايي در انبار داراي کارکرد است ، نميتوانيد انبار را حذف نماييد"));
        break;
    case -5:
        ShowInfoMessage(QStringLiteral("کالايي در انبار داراي موجودي است ، نميتوانيد انبار را حذف نماييد"));
        break;
    case -6:
        ShowInfoMessage(
            QStringLiteral("در انباري که مايل به حذف آن هستيد کالايي وجود دارد که در پيش فاکتور يا فاکتور "
                           "موقت استفاده شده است") +
            cannot);
        break;
    case -7:
        ShowInfoMessage(QStringLiteral("انباري را که مايل به حذف آن هستيد ، هماکنون در حال استفاده ميباشد") +
                        cannot);
        break;
    case -8:
        ShowInfoMessage(
            QStringLiteral(" انباري که مايل به حذف آن هستيد، بعنوان انبار پیش فرض در سیستم فروشگاهی تعیین "
                           "شده است.") +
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
    if (AskMessage(QStringLiteral("مطمئن به حذف اين انبار هستيد؟"), MsgWarning, MbYesNo) != MrYes)
        return;
    deleteWarehouse(Grid->currentValue(QStringLiteral("A_Code")).toString(), false);
    refreshList();
    Grid->setFocus();
}

void TFAnbarId::PartsClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseParts))
        return;
    if (!Grid->hasCurrent()) {
        ShowInfoMessage(QStringLiteral("هيج انباري وجود ندارد"));
        return;
    }
    TF_AnbarPart parts(this);
    parts.AnbarId = Grid->currentValue(QStringLiteral("A_Code")).toString();
    parts.AnbarName = Grid->currentValue(QStringLiteral("A_Name")).toString();
    parts.showModal();
}

} // namespace goods
