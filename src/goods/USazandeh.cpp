#include "USazandeh.h"

#include "GoodsRights.h"
#include "USazandeh_NE.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/MakerUnitProcedures.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kSazandehForm = u"FSazandeh"_s;

engine::Params makerParams(const TFSazandeh_NE& dialog, const QString& brandParam)
{
    const QString brand = dialog.EdBName->text().trimmed();
    return {{u"SZ_Name"_s, dialog.EdName->text().trimmed()},
            {brandParam, brand.isEmpty() ? QVariant() : QVariant(brand)},
            {u"M_Code"_s, dialog.EdMCode->text().trimmed()},
            {u"sz_Pic"_s, dialog.Image1->blobParam()},
            {u"sz_PicType"_s, dialog.Image1->typeParam()}};
}

// The database error of creation and editing: one message by constraint.
QString makerSaveErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, u"IX_Sazandeh"_s))
        return u"نام سازنده نمي توان تکراري باشد"_s;
    if (ErrorNames(e, u"IX_MCode"_s))
        return u"کد سازنده نمي توان تکراري باشد"_s;
    return DbInsertErrorText();
}

// Codes no table lists show nothing.
const Refusals<>& newMakerRefusals()
{
    using namespace server::goods;
    static const Refusals<> refusals{
        {
            {MakerNameTaken, u"نام سازنده نمي توان تکراري باشد"_s},
            {MakerCodeTaken, u"کد سازنده نمي توان تکراري باشد"_s},
        },
        {},
        [](int code) { return code == MakerCreated; },
    };
    return refusals;
}

} // namespace

TFSazandeh::TFSazandeh(QWidget* parent)
    : GoodsListForm(parent, kSazandehForm, u"تعريف اسامي توليد کنندگان کالا"_s)
{
    m_exportFileName = u"لیست سازندگان کالا "_s;
    EdFilterName = addFilterBox(u"EdFilterName"_s, u"نام سازنده :"_s, u"SZ_Name"_s, 51);
    EdFilterCode = addFilterBox(u"EdFilterCode"_s, u"کد سازنده :"_s, u"M_Code"_s, 8);
    Grid->setColumns(
        {{u"M_Code"_s, u"کد سازنده"_s}, {u"SZ_B_Name"_s, u"نام تجاري"_s}, {u"SZ_Name"_s, u"نام سازنده"_s}});
    addButtons(u"جديد    F2"_s, u"حذف    F3"_s, u"اصلاح    F4"_s, u"چاپ لیست سازندگان"_s, u"بازگشت   Esc"_s);
    refreshList();
}

void TFSazandeh::refreshList()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
            SELECT Sz_ID, M_Code, SZ_Name, SZ_B_Name, sz_Pic, sz_PicType
            FROM Sazandeh ORDER BY Sz_ID)sql"_s);
    q.open();
    const QVariant current = Grid->currentValue(u"Sz_ID"_s);
    Grid->load(q.rows());
    if (!current.isNull())
        Grid->locate(u"Sz_ID"_s, current);
}

bool TFSazandeh::makerInUse(const QString& mCode) const
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM KalaId WHERE M_Code = :Code)sql"_s);
    q.setParam(u"Code"_s, mCode);
    q.open();
    if (q.fieldByName(u"N"_s).asInteger() > 0)
        return true;
    // Models belong to the stock-variant subsystem, which may not be installed in this database.
    if (!yearHasTable(u"Model"_s))
        return false;
    q.close();
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM Model WHERE Maker_Code = :Code)sql"_s);
    q.open();
    return q.fieldByName(u"N"_s).asInteger() > 0;
}

void TFSazandeh::NewClick()
{
    if (!checkGoodsRight(GoodsOperation::MakerCreate))
        return;
    TFSazandeh_NE dialog(this);
    dialog.EdName->setFocus();
    if (ModalRunner::exec(dialog) != 1) {
        refreshList();
        return;
    }
    const auto outcome = CallServer(
        {kSazandehForm, u"New_Sazandeh;1"_s, makerParams(dialog, u"SZ_B_Name"_s), makerSaveErrorText},
        newMakerRefusals());
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.succeeded()) {
        refreshList();
        ShowInfoMessage(u"سازنده جديد به درستي ايجاد شد"_s);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    Grid->setFocus();
    refreshList();
    Grid->locate(u"SZ_Name"_s, dialog.EdName->text().trimmed());
}

void TFSazandeh::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::MakerEdit))
        return;
    if (!Grid->hasCurrent())
        return;
    const QVariant id = Grid->currentValue(u"Sz_ID"_s);
    const QString code = Grid->currentValue(u"M_Code"_s).toString();
    TFSazandeh_NE dialog(this);
    dialog.EdName->setText(Grid->currentValue(u"SZ_Name"_s).toString());
    dialog.EdBName->setText(Grid->currentValue(u"SZ_B_Name"_s).toString());
    dialog.EdMCode->setText(code);
    dialog.Image1->setStored(Grid->currentValue(u"sz_Pic"_s).toByteArray(),
                             Grid->currentValue(u"sz_PicType"_s).toString());
    // The code is the head of the goods' barcodes: it stays once goods or models use it.
    dialog.EdMCode->setEnabled(!makerInUse(code));
    if (ModalRunner::exec(dialog) != 1) {
        refreshList();
        return;
    }
    refreshList();
    if (!Grid->locate(u"Sz_ID"_s, id)) {
        refreshList();
        Grid->moveFirst();
        ShowInfoMessage(u"اطلاعات سازنده مورد نظر در شبکه اطلاعاتي حذف شده است"_s);
        return;
    }
    // The procedure's return value is not read: only a server error stops the form.
    engine::Params params = makerParams(dialog, u"SZ_BName"_s);
    params.insert(u"SZ_Code"_s, id.toString());
    const auto outcome = RunServerCall({kSazandehForm, u"Edit_Kala_sazande;1"_s, params, makerSaveErrorText});
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    Grid->setFocus();
    refreshList();
}

void TFSazandeh::DeleteClick()
{
    if (!checkGoodsRight(GoodsOperation::MakerDelete))
        return;
    if (!Grid->hasCurrent())
        return;
    if (AskMessage(u"مطمئن به حذف اين توليد کننده هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const auto outcome =
        RunServerCallOrThrow({{}, u"Del_Sazandeh;1"_s, {{u"Sz_ID"_s, Grid->currentValue(u"Sz_ID"_s)}}});
    if (outcome.abandoned)
        return;
    const int result = outcome.returnValue();
    if (result >= 0) {
        ShowInfoMessage(u"اطلاعات سازنده مورد نظر به درستی حذف شد"_s);
        refreshList();
    } else if (result == server::goods::MakerUsedByGoods) {
        ShowInfoMessage(
            u"اطلاعات سازنده مورد نظر در تعریف کالا استفاده شده است ، شما نمي توانيد آن را حذف نماييد"_s);
    } else if (result == server::goods::MakerUsedByModels) {
        ShowInfoMessage(u"اطلاعات سازنده مورد نظر در تعریف طرح و رنگ کالا استفاده شده است ، "
                        "شما نمي توانيد آن را حذف نماييد"_s);
    } else if (result == server::goods::MakerDeleteError) {
        ShowInfoMessage(u"بروز خطا در حذف تولید کنند کالا "_s + QString::number(result));
    } else {
        const QString text = u"بروز خطای مدیریت نشده  در حذف تولید کنند کالا "_s + QString::number(result);
        LogError(kSazandehForm, text);
        ShowInfoMessage(text);
    }
}

} // namespace goods
