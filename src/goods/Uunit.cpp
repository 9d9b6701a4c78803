#include "Uunit.h"

#include "GoodsRights.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"

#include <QLineEdit>
#include <QRadioButton>

namespace goods
{

namespace
{

const QString kUnitForm = QStringLiteral("Funit");

// The database error of creation and editing: logged, then one message by constraint.
void showSaveError(const QString& formName, const engine::EngineError& e, const QString& otherText)
{
    LogFormError(formName, e);
    if (ErrorNames(e, QStringLiteral("PK_Unit1")))
        ShowInfoMessage(QStringLiteral("کد واحد نمي توان تکراري باشد"));
    else if (ErrorNames(e, QStringLiteral("IX_Unit1")))
        ShowInfoMessage(QStringLiteral("نام واحد نمي توان تکراري باشد"));
    else
        ShowInfoMessage(ServerErrorText(otherText, e));
}

} // namespace

NewUnitCall CallNewUnitDialog(QWidget* owner, const QString& formName)
{
    NewUnitCall call;
    if (!checkGoodsRight(GoodsOperation::UnitCreate))
        return call;
    TFShareForm form(&yearConnection(), owner);
    form.setWindowTitle(QStringLiteral("ايجاد واحد"));
    Tb_Unit& page = form.selectPage<Tb_Unit>();
    if (form.showModal() != MrShareAccept)
        return call;
    // The unit procedure allocates the code inside its own transaction, so two workstations never take
    // one code.
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_Unit;1"));
    sp.setParam(QStringLiteral("Sn_UnitID"), 0);
    sp.setParam(QStringLiteral("U_Name"), page.NAME_UNIT->text().trimmed());
    sp.setParam(QStringLiteral("U_PointFlag"), page.RzRadioButton2->isChecked());
    sp.setParam(QStringLiteral("Tax_UnitID"), page.Cx_TaxCode->text().trimmed());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        showSaveError(formName, e, DbInsertErrorText());
        return call;
    }
    call.called = true;
    call.returnValue = sp.returnValue();
    return call;
}

TFunit::TFunit(QWidget* parent) : GoodsListForm(parent, kUnitForm, QStringLiteral("مديريت واحد هاي کالا"))
{
    m_exportFileName = QStringLiteral("لیست واحدها");
    EdFilterName =
        addFilterBox(QStringLiteral("EdFilterName"), QStringLiteral("نام واحد :"), QStringLiteral("Name"), 0);
    Grid->setColumns({{QStringLiteral("Tax_UnitID"), QStringLiteral("شناسه واحد در سامانه مودیان")},
                      {QStringLiteral("PointFlag"), QStringLiteral("اعشارپذير")},
                      {QStringLiteral("Name"), QStringLiteral("نام واحد")},
                      {QStringLiteral("U_Code1"), QStringLiteral("کد واحد")}});
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    addButtons(QStringLiteral("ايجاد    F2"), QStringLiteral("حذف   F3"), QStringLiteral("اصلاح    F4"),
               QStringLiteral("چاپ لیست واحد ها"), QStringLiteral("بازگشت    Esc"));
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0 && item->row() == Grid->currentRow())
            postTaxUnitId(item->text());
    });
    refreshList();
    EdFilterName->setFocus();
}

void TFunit::refreshList()
{
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("SELECT U_Code1, Name, PointFlag, Tax_UnitID FROM Unit1 ORDER BY U_Code1"));
    q.open();
    const QVariant current = Grid->currentValue(QStringLiteral("U_Code1"));
    const QSignalBlocker block(Grid);
    Grid->load(q.rows());
    // Only the tax identifier is typed in the grid.
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = 1; c < Grid->columnCount(); ++c)
            if (QTableWidgetItem* item = Grid->item(r, c))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (!current.isNull())
        Grid->locate(QStringLiteral("U_Code1"), current);
}


void TFunit::NewClick()
{
    const NewUnitCall call = CallNewUnitDialog(this, kUnitForm);
    if (!call.called)
        return;
    const int result = call.returnValue;
    if (result >= 0) {
        refreshList();
        ShowInfoMessage(QStringLiteral("واحد جدید با موفقیت ایجاد شد"));
    } else if (result == -2) {
        ShowInfoMessage(QStringLiteral("کد واحد پیشنهادی تکراری است"));
    } else if (result == -3) {
        ShowInfoMessage(QStringLiteral("نام واحد تکراری است"));
    } else if (result == -123) {
        ShowInfoMessage(QStringLiteral("بروز خطا در ثبت واحد جدید"));
    } else {
        ShowInfoMessage(QStringLiteral("بروز خطای مدیریت نشده در ثبت واحد جدید\r\n") +
                        QString::number(result));
    }
}

void TFunit::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::UnitEdit))
        return;
    if (!Grid->hasCurrent())
        return;
    const QVariant code = Grid->currentValue(QStringLiteral("U_Code1"));
    TFShareForm form(&yearConnection(), this);
    form.setWindowTitle(QStringLiteral("اصلاح واحد"));
    Tb_Unit& page = form.selectPage<Tb_Unit>();
    page.NAME_UNIT->setText(Grid->currentValue(QStringLiteral("Name")).toString());
    page.Cx_TaxCode->setText(Grid->currentValue(QStringLiteral("Tax_UnitID")).toString());
    const bool decimal = Grid->currentValue(QStringLiteral("PointFlag")).toBool();
    page.RzRadioButton2->setChecked(decimal);
    page.RzRadioButton1->setChecked(!decimal);
    if (form.showModal() != MrShareAccept)
        return;
    refreshList();
    if (!Grid->locate(QStringLiteral("U_Code1"), code))
        return;
    const bool nowDecimal = page.RzRadioButton2->isChecked();
    TMSConnection& year = yearConnection();
    try {
        // The unit and the goods it makes decimal change together or not at all.
        year.startTransaction();
        TMSQuery q(year);
        q.setSqlText(QStringLiteral(
            "UPDATE Unit1 SET Name = :Name, PointFlag = :Point, Tax_UnitID = :Tax WHERE U_Code1 = :Code"));
        q.setParam(QStringLiteral("Name"), page.NAME_UNIT->text().trimmed());
        q.setParam(QStringLiteral("Point"), nowDecimal ? 1 : 0);
        q.setParam(QStringLiteral("Tax"), page.Cx_TaxCode->text().trimmed());
        q.setParam(QStringLiteral("Code"), code);
        q.execSql();
        if (nowDecimal) {
            // Making a unit decimal makes its goods decimal; the reverse changes no item.
            TMSQuery k(year);
            k.setSqlText(QStringLiteral("UPDATE KalaId SET Point_Flag = 1 WHERE U_Code1 = :Code"));
            k.setParam(QStringLiteral("Code"), code);
            k.execSql();
        }
        year.commit();
    } catch (const engine::EngineError& e) {
        if (year.inTransaction())
            year.rollback();
        showSaveError(kUnitForm, e, QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي"));
        return;
    }
    ShowInfoMessage(QStringLiteral("انجام تغييرات با موفقيت انجام شد"));
    refreshList();
}

void TFunit::postTaxUnitId(const QString& taxUnitId)
{
    if (!Grid->hasCurrent())
        return;
    if (!checkGoodsRight(GoodsOperation::UnitEdit)) {
        refreshList();
        return;
    }
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral("UPDATE Unit1 SET Tax_UnitID = :Tax WHERE U_Code1 = :Code"));
    q.setParam(QStringLiteral("Tax"), taxUnitId.trimmed());
    q.setParam(QStringLiteral("Code"), Grid->currentValue(QStringLiteral("U_Code1")));
    q.execSql();
    refreshList();
}

void TFunit::DeleteClick()
{
    if (!checkGoodsRight(GoodsOperation::UnitDelete))
        return;
    if (!Grid->hasCurrent())
        return;
    if (AskMessage(QStringLiteral("آيا مطمئن هستيد که مايليد بطور دائم موارد منتخب را حذف نماييد؟"),
                   MsgWarning, MbYesNo) != MrYes)
        return;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Del_Unit;1"));
    sp.setParam(QStringLiteral("UnitID"), Grid->currentValue(QStringLiteral("U_Code1")));
    sp.execProc(); // a server error here reaches the application's handler
    const int result = sp.returnValue();
    if (result >= 0) {
        refreshList();
        ShowInfoMessage(QStringLiteral("حذف واحد کالا با موفقيت انجام شد"));
    } else if (result == -2) {
        ShowInfoMessage(QStringLiteral("واحد مورد نظر به عنوان واحد اول کالا استفاده شده است"));
    } else if (result == -3) {
        ShowInfoMessage(QStringLiteral("واحد مورد نظر به عنوان واحد دوم کالا استفاده شده است"));
    } else if (result == -4) {
        ShowInfoMessage(QStringLiteral("واحد مورد نظر به عنوان واحد کالای خدماتی استفاده شده است"));
    } else if (result == -123) {
        ShowInfoMessage(QStringLiteral("بروز خطا در حذف واحد کالا"));
    } else {
        ShowInfoMessage(QStringLiteral("بروز خطای مدیریت نشده در حذف واحد کالا\r\n") +
                        QString::number(result));
    }
}

} // namespace goods
