/*
 * Shows the warehouses the current user may see and runs the operations on them. Creating and
 * deleting go through server procedures whose return codes are turned into messages by the
 * Refusals tables, while editing updates AnbarId directly. The list is filtered by
 * UserAnbarVisibility, so creating a warehouse also extends the stored visibility lists and
 * rereads the user's own before the grid is loaded again. Each operation checks its right first,
 * then the current row where it needs one.
 */
#include "UAnbarId.h"

#include "GoodsRights.h"
#include "UAnbarId_NE.h"
#include "U_AnbarPart.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "server/goods/WarehouseProcedures.h"

#include <QLineEdit>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kAnbarIdForm = u"FAnbarId"_s;

// Turns an unchosen keeper into SQL NULL rather than an empty code, so that the warehouse simply
// joins to no Personnel row.
QVariant nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Tells the two duplicates apart by the constraint named in the error: the primary key means the
// code, the index means the name. Any other error gets the shared insert text.
QString createAnbarErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, u"PK_AnbarId"_s))
        return u"کد انبار نمي توان تکراري باشد"_s;
    if (ErrorNames(e, u"IX_AnbarId"_s))
        return u"نام انبار نمي توان تکراري باشد"_s;
    return DbInsertErrorText();
}

// The shared text without the server's.
QString anbarOperationErrorText(const engine::EngineError&)
{
    return DbOperationErrorText();
}

// Unlike the texts for the other operations here, this one adds the server's own message.
QString anbarDeleteErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbDeleteErrorText(), e);
}

// Codes no table lists show nothing.
const Refusals<>& createAnbarRefusals()
{
    using namespace server::goods;
    static const Refusals<> refusals{
        {
            {AnbarCodesExhausted, u"تعداد انبار هاي شما زياد شده است. کد انبار نمي توان بيش از 1000 باشد"_s},
            {AnbarCodeTaken, u"کد انبار داده شده به برنامه تکراري است"_s},
            {AnbarCreateError, u"رويکرد خطا در هنگام ساخت انبار جديد"_s},
        },
        {},
        [](int code) { return code == AnbarCreated; },
    };
    return refusals;
}

const Refusals<>& createAllKalaRefusals()
{
    using namespace server::goods;
    static const Refusals<> refusals{
        {
            {AllKalaNoAnbar, u"انباري با شماره مورد نظر وجود ندارد"_s},
            {AllKalaNoGoods, u"هيچ کالايي براي سيستم تعريف نشده است"_s},
            {AllKalaAnbarHasGoods, u"براي انبار مورد نظر قبلاًکالا ايجاد شده است"_s},
            {AllKalaError, u"خطا در ايجاد تمام کالا ها براي انبار مورد نظر"_s},
        },
        {},
        [](int code) { return code == AllKalaCreated; },
    };
    return refusals;
}

// AnbarHasGoods is a question the form asks.
const Refusals<>& deleteAnbarRefusals()
{
    using namespace server::goods;
    // Declared before the table because three of its entries append this sentence while the table
    // is being built.
    static const QString cannot = u"\r\nشما نمي توانيد انبار مورد نظر را حذف نماييد!"_s;
    static const Refusals<> refusals{
        {
            {AnbarDeleteMissing, u"بروز خطا در هنگام حذف انبار"_s},
            {AnbarIsTheOnlyOne, u"تنها اين انبار در سيستم وجود دارد ، نمي توان ان را حذف نماييد"_s},
            {AnbarGoodsHaveMovements, u"کالايي در انبار داراي کارکرد است ، نميتوانيد انبار را حذف نماييد"_s},
            {AnbarGoodsHaveStock, u"کالايي در انبار داراي موجودي است ، نميتوانيد انبار را حذف نماييد"_s},
            {AnbarNamedByDrafts,
             u"در انباري که مايل به حذف آن هستيد کالايي وجود دارد که در پيش فاکتور يا فاکتور "
             "موقت استفاده شده است"_s +
                 cannot},
            {AnbarInUse, u"انباري را که مايل به حذف آن هستيد ، هماکنون در حال استفاده ميباشد"_s + cannot},
            {AnbarIsDefault, u" انباري که مايل به حذف آن هستيد، بعنوان انبار پیش فرض در سیستم فروشگاهی تعیین "
                             "شده است."_s +
                                 cannot},
        },
        {},
        [](int code) { return code == AnbarDeleted; },
    };
    return refusals;
}

} // namespace

// Builds the columns before the first load and reads the visibility options once, so a change to
// Options shows only in a newly opened form. The Ctrl+F2 shortcut works while the focus is in this
// form or one of its children.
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

// When the Options table or its row is missing, the defaults declared in the class stay:
// visibility inactive and mode "A". Only the first letter of the stored mode counts, in upper
// case, so "n" becomes "N" and a blank value becomes "A".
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
    // The user's list and the code are both wrapped in commas before matching, so that code 10 is
    // not found inside 101. With the list "101, 102" the blanks are removed and ",101,102,"
    // contains ",102,". The value ALL lets every warehouse below 900 through. The LEFT JOIN keeps
    // warehouses that have no keeper.
    q.setSqlText(uR"sql(
        SELECT a.A_Code, a.A_Name, a.CtrlMojodi, p.P_Code, p.P_Name, p.P_FName, a.M_PCode,
        CASE WHEN a.CtrlMojodi = 1 THEN 'دارد' ELSE 'ندارد' END AS control
        FROM AnbarId a LEFT JOIN Personnel p ON a.M_PCode = p.P_Code
        WHERE a.A_Code < '900' AND (:Vis = 'ALL' OR (',' || REPLACE(:Vis, ' ', '') || ',') LIKE
        ('%,' || a.A_Code || ',%')) ORDER BY a.A_Code)sql"_s);
    q.setParam(u"Vis"_s, UserAnbarVisibility.trimmed());
    q.open();
    // Taken before load replaces the rows, so that the same warehouse can be selected again by its
    // code.
    const QVariant current = Grid->currentValue(u"A_Code"_s);
    Grid->load(q.rows());
    if (!current.isNull())
        Grid->locate(u"A_Code"_s, current);
}

void TFAnbarId::addToVisibility(const QString& aCode, const QString& userCode)
{
    // A list that is ALL already covers the new code and stays as it is, a null list becomes the
    // code alone, and any other list gets it appended: "101,102" with 103 becomes "101,102,103".
    QString sql = uR"sql(
        UPDATE Users SET Vi_Anbar = CASE WHEN Vi_Anbar = 'ALL' THEN 'ALL'
        WHEN Vi_Anbar IS NULL THEN :Code ELSE Vi_Anbar || ',' || :Code END)sql"_s;
    TMSQuery q(ActiveYearConnection());
    // Without a user code no WHERE is added and the update reaches every row of Users.
    if (!userCode.isEmpty()) {
        sql += u" WHERE User_Code = :User"_s;
        q.setParam(u"User"_s, userCode.toInt());
    }
    q.setSqlText(sql);
    q.setParam(u"Code"_s, aCode);
    q.execSql();
}

// Decides who gets to see a new warehouse. Mode A adds it for all users, N for the current user
// only, and Q asks which of the two it should be. With visibility inactive or an unknown mode
// nothing is changed.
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
        // Answering No still adds the warehouse for the user who created it, provided a user is
        // known.
        if (everyone)
            addToVisibility(aCode, QString());
        else if (!CurrentUserCode.isEmpty())
            addToVisibility(aCode, CurrentUserCode);
    } else {
        return;
    }
    if (CurrentUserCode.isEmpty())
        return;
    // refreshList filters by UserAnbarVisibility, not by the table, so the value in memory has to
    // follow the update. Otherwise a user with a restricted list would not see the warehouse just
    // created.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT Vi_Anbar FROM Users WHERE User_Code = :User)sql"_s);
    q.setParam(u"User"_s, CurrentUserCode.toInt());
    q.open();
    if (!q.isEmpty())
        UserAnbarVisibility = q.fieldByName(u"Vi_Anbar"_s).asString();
}

// Creates the warehouse, offers to fill it with all the goods defined, and then extends
// visibility. The fill is a second server call made after the first has succeeded, so refusing the
// offer leaves a valid empty warehouse.
void TFAnbarId::NewClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseCreate))
        return;
    TFAnbarId_NE dialog(this);
    if (dialog.showModal() != 1)
        return;
    const QString name = dialog.warehouseName();
    // The code goes in as null and is read back below from the output A_Code; the user never types
    // one.
    const engine::Params params{{u"A_Name"_s, name},
                                {u"A_Code"_s, QVariant()},
                                {u"Ctrl"_s, dialog.controlIndex() == 1},
                                {u"PCode_IM"_s, nullIfEmpty(dialog.keeperCode())}};
    const auto outcome =
        CallServer({kAnbarIdForm, u"Create_Anbar;1"_s, params, createAnbarErrorText}, createAnbarRefusals());
    // A failed call ends here without reloading the list. A refusal by return code shows its text,
    // skips the success branch and still reloads.
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    if (outcome.succeeded()) {
        const QString aCode = outcome.output(u"A_Code"_s).toString();
        TMSQuery goods(ActiveYearConnection());
        goods.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM KalaId)sql"_s);
        goods.open();
        // With no goods defined there is nothing to copy, so only the success message is shown and
        // no question is asked.
        if (goods.fieldByName(u"N"_s).asInteger() == 0) {
            ShowInfoMessage(u"انبار جديد به درستي ايجاد شد"_s);
        } else if (AskMessage(u"انبار جديد به درستي ايجاد شد\rآيا مي خواهيد تمامي کالاهاي تعريف شده براي "
                              "سيستم در انبار جديد ايجاد شود؟"_s,
                              MsgConfirmation, MbYesNo) == MrYes) {
            const auto all = CallServer({kAnbarIdForm,
                                         u"Create_All_Kala_in_Anbar;1"_s,
                                         {{u"A_Code"_s, aCode}},
                                         anbarOperationErrorText},
                                        createAllKalaRefusals());
            if (all.failed()) {
                ShowInfoMessage(all.text);
                return;
            }
            if (all.succeeded())
                ShowInfoMessage(u"تمامي کالاهاي تعريف شده براي سيستم به درستي براي انبار جديد ايجاد شد"_s);
            else if (!all.text.isEmpty())
                ShowInfoMessage(all.text);
        }
        applyVisibility(aCode);
    }
    refreshList();
    // Located by name because the name is known even when the server refused and returned no code.
    Grid->locate(u"A_Name"_s, name);
    Grid->setFocus();
}

// Edits in the dialog first and then reloads the list, so the checks before the update see what is
// stored now and not what was shown when the dialog opened.
void TFAnbarId::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseEdit))
        return;
    if (!Grid->hasCurrent())
        return;
    const QString aCode = Grid->currentValue(u"A_Code"_s).toString();
    TFAnbarId_NE dialog(this);
    dialog.Edit1->setText(Grid->currentValue(u"A_Name"_s).toString());
    // The dialog's control index equals the stored flag: 1 with stock control, 0 without.
    dialog.setControlIndex(Grid->currentValue(u"CtrlMojodi"_s).toBool() ? 1 : 0);
    const QVariant keeper = Grid->currentValue(u"M_PCode"_s);
    if (!keeper.isNull())
        dialog.setKeeper(keeper.toString());
    if (dialog.showModal() != 1)
        return;
    refreshList();
    // Another workstation may have deleted the warehouse while the dialog was open. The update is
    // then skipped and the first row is selected.
    if (!Grid->locate(u"A_Code"_s, aCode)) {
        refreshList();
        Grid->moveFirst();
        ShowInfoMessage(u"اطلاعات انبار مورد نظر در شبکه اطلاعاتي حذف شده است"_s);
        return;
    }
    const bool control = dialog.controlIndex() != 0;
    const bool stored = Grid->currentValue(u"CtrlMojodi"_s).toBool();
    // Negative stock is looked up only when the control setting changes, so a new name or keeper
    // alone is saved whatever the stock is. When the check refuses, none of the changes is saved,
    // the name and keeper included.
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
    // The code itself is not updated, so it still finds the row after a rename.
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

// Called first with withGoods false. If the procedure answers that the warehouse holds goods
// without movements, the user is asked, and a Yes calls this method again with true, which tells
// the procedure to delete the goods as well.
void TFAnbarId::deleteWarehouse(const QString& aCode, bool withGoods)
{
    const auto outcome = CallServer({kAnbarIdForm,
                                     u"Del_AnberID;1"_s,
                                     {{u"A_Code"_s, aCode}, {u"Del_Kala"_s, withGoods}},
                                     anbarDeleteErrorText},
                                    deleteAnbarRefusals());
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.succeeded()) {
        ShowInfoMessage(u"انبار مورد نظر به درستي حذف شد"_s);
    } else if (outcome.returnValue() == server::goods::AnbarHasGoods) {
        if (AskMessage(u"انبار مورد نظر داراي کالا است ولي براي هيچ يک از کالاها کارکردي ثبت نشده است\rايا "
                       "ميخواهيد انبار انبار مورد نظر با تمام کالاهايش حذف شود؟"_s,
                       MsgWarning, MbYesNo) == MrYes)
            deleteWarehouse(aCode, true);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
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
    // Reloaded whatever the outcome, so the grid shows the stored state even after a refusal or a
    // No.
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
    // Both fields are filled before showModal, since the parts form works for the warehouse it is
    // given here.
    parts.AnbarId = Grid->currentValue(u"A_Code"_s).toString();
    parts.AnbarName = Grid->currentValue(u"A_Name"_s).toString();
    parts.showModal();
}

} // namespace goods
