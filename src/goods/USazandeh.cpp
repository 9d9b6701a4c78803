#include "USazandeh.h"

#include "GoodsRights.h"
#include "USazandeh_NE.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QLineEdit>

namespace goods
{

namespace
{

const QString kSazandehForm = QStringLiteral("FSazandeh");

void fillMakerParams(TMSStoredProc& sp, const TFSazandeh_NE& dialog, const QString& brandParam)
{
    const QString brand = dialog.EdBName->text().trimmed();
    sp.setParam(QStringLiteral("SZ_Name"), dialog.EdName->text().trimmed());
    sp.setParam(brandParam, brand.isEmpty() ? QVariant() : QVariant(brand));
    sp.setParam(QStringLiteral("M_Code"), dialog.EdMCode->text().trimmed());
    sp.setParam(QStringLiteral("sz_Pic"), dialog.Image1->blobParam());
    sp.setParam(QStringLiteral("sz_PicType"), dialog.Image1->typeParam());
}

} // namespace

TFSazandeh::TFSazandeh(QWidget* parent)
    : GoodsListForm(parent, kSazandehForm, QStringLiteral("تعريف اسامي توليد کنندگان کالا"))
{
    m_exportFileName = QStringLiteral("لیست سازندگان کالا ");
    EdFilterName = addFilterBox(QStringLiteral("EdFilterName"), QStringLiteral("نام سازنده :"),
                                QStringLiteral("SZ_Name"), 51);
    EdFilterCode = addFilterBox(QStringLiteral("EdFilterCode"), QStringLiteral("کد سازنده :"),
                                QStringLiteral("M_Code"), 8);
    Grid->setColumns({{QStringLiteral("M_Code"), QStringLiteral("کد سازنده")},
                      {QStringLiteral("SZ_B_Name"), QStringLiteral("نام تجاري")},
                      {QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده")}});
    addButtons(QStringLiteral("جديد    F2"), QStringLiteral("حذف    F3"), QStringLiteral("اصلاح    F4"),
               QStringLiteral("چاپ لیست سازندگان"), QStringLiteral("بازگشت   Esc"));
    refreshList();
}

void TFSazandeh::refreshList()
{
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral(
        "SELECT Sz_ID, M_Code, SZ_Name, SZ_B_Name, sz_Pic, sz_PicType FROM Sazandeh ORDER BY Sz_ID"));
    q.open();
    const QVariant current = Grid->currentValue(QStringLiteral("Sz_ID"));
    Grid->load(q.rows());
    if (!current.isNull())
        Grid->locate(QStringLiteral("Sz_ID"), current);
}

bool TFSazandeh::makerInUse(const QString& mCode) const
{
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("SELECT COUNT(*) AS N FROM KalaId WHERE M_Code = :Code"));
    q.setParam(QStringLiteral("Code"), mCode);
    q.open();
    if (q.fieldByName(QStringLiteral("N")).asInteger() > 0)
        return true;
    // Models belong to the stock-variant subsystem, which may not be installed in this database.
    if (!yearHasTable(QStringLiteral("Model")))
        return false;
    q.close();
    q.setSqlText(QStringLiteral("SELECT COUNT(*) AS N FROM Model WHERE Maker_Code = :Code"));
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInteger() > 0;
}

void TFSazandeh::showSaveError(const engine::EngineError& e)
{
    LogFormError(kSazandehForm, e);
    if (ErrorNames(e, QStringLiteral("IX_Sazandeh")))
        ShowInfoMessage(QStringLiteral("نام سازنده نمي توان تکراري باشد"));
    else if (ErrorNames(e, QStringLiteral("IX_MCode")))
        ShowInfoMessage(QStringLiteral("کد سازنده نمي توان تکراري باشد"));
    else
        ShowInfoMessage(DbInsertErrorText());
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
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_Sazandeh;1"));
    fillMakerParams(sp, dialog, QStringLiteral("SZ_B_Name"));
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        showSaveError(e);
        return;
    }
    switch (sp.returnValue()) {
    case -1:
        ShowInfoMessage(QStringLiteral("نام سازنده نمي توان تکراري باشد"));
        break;
    case -2:
        ShowInfoMessage(QStringLiteral("کد سازنده نمي توان تکراري باشد"));
        break;
    case 1:
        refreshList();
        ShowInfoMessage(QStringLiteral("سازنده جديد به درستي ايجاد شد"));
        break;
    default:
        break;
    }
    Grid->setFocus();
    refreshList();
    Grid->locate(QStringLiteral("SZ_Name"), dialog.EdName->text().trimmed());
}

void TFSazandeh::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::MakerEdit))
        return;
    if (!Grid->hasCurrent())
        return;
    const QVariant id = Grid->currentValue(QStringLiteral("Sz_ID"));
    const QString code = Grid->currentValue(QStringLiteral("M_Code")).toString();
    TFSazandeh_NE dialog(this);
    dialog.EdName->setText(Grid->currentValue(QStringLiteral("SZ_Name")).toString());
    dialog.EdBName->setText(Grid->currentValue(QStringLiteral("SZ_B_Name")).toString());
    dialog.EdMCode->setText(code);
    dialog.Image1->setStored(Grid->currentValue(QStringLiteral("sz_Pic")).toByteArray(),
                             Grid->currentValue(QStringLiteral("sz_PicType")).toString());
    // The code is the head of the goods' barcodes: it stays once goods or models use it.
    dialog.EdMCode->setEnabled(!makerInUse(code));
    if (ModalRunner::exec(dialog) != 1) {
        refreshList();
        return;
    }
    refreshList();
    if (!Grid->locate(QStringLiteral("Sz_ID"), id)) {
        refreshList();
        Grid->moveFirst();
        ShowInfoMessage(QStringLiteral("اطلاعات سازنده مورد نظر در شبکه اطلاعاتي حذف شده است"));
        return;
    }
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Edit_Kala_sazande;1"));
    sp.setParam(QStringLiteral("SZ_Code"), id.toString());
    fillMakerParams(sp, dialog, QStringLiteral("SZ_BName"));
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        showSaveError(e);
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
    if (AskMessage(QStringLiteral("مطمئن به حذف اين توليد کننده هستيد؟"), MsgWarning, MbYesNo) != MrYes)
        return;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Del_Sazandeh;1"));
    sp.setParam(QStringLiteral("Sz_ID"), Grid->currentValue(QStringLiteral("Sz_ID")));
    sp.execProc(); // a server error here reaches the application's handler
    const int result = sp.returnValue();
    if (result >= 0) {
        ShowInfoMessage(QStringLiteral("اطلاعات سازنده مورد نظر به درستی حذف شد"));
        refreshList();
    } else if (result == -1) {
        ShowInfoMessage(QStringLiteral(
            "اطلاعات سازنده مورد نظر در تعریف کالا استفاده شده است ، شما نمي توانيد آن را حذف نماييد"));
    } else if (result == -2) {
        ShowInfoMessage(QStringLiteral("اطلاعات سازنده مورد نظر در تعریف طرح و رنگ کالا استفاده شده است ، "
                                       "شما نمي توانيد آن را حذف نماييد"));
    } else if (result == -123) {
        ShowInfoMessage(QStringLiteral("بروز خطا در حذف تولید کنند کالا ") + QString::number(result));
    } else {
        const QString text =
            QStringLiteral("بروز خطای مدیریت نشده  در حذف تولید کنند کالا ") + QString::number(result);
        LogError(kSazandehForm, text);
        ShowInfoMessage(text);
    }
}

} // namespace goods
