#include "Uunit.h"

#include "GoodsRights.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/goods/MakerUnitProcedures.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kUnitForm = u"Funit"_s;

// The database error of creation and editing: one message by constraint.
QString unitSaveErrorText(const engine::EngineError& e, const QString& otherText)
{
    if (ErrorNames(e, u"PK_Unit1"_s))
        return u"کد واحد نمي توان تکراري باشد"_s;
    if (ErrorNames(e, u"IX_Unit1"_s))
        return u"نام واحد نمي توان تکراري باشد"_s;
    return ServerErrorText(otherText, e);
}

QString unitCreateErrorText(const engine::EngineError& e)
{
    return unitSaveErrorText(e, DbInsertErrorText());
}

const Refusals<>& newUnitRefusals()
{
    using namespace server::goods;
    static const Refusals<> refusals{
        {
            {UnitCodeTaken, u"کد واحد پیشنهادی تکراری است"_s},
            {UnitNameTaken, u"نام واحد تکراری است"_s},
            {UnitCreateError, u"بروز خطا در ثبت واحد جدید"_s},
        },
        u"بروز خطای مدیریت نشده در ثبت واحد جدید\r\n%1"_s,
    };
    return refusals;
}

} // namespace

NewUnitCall CallNewUnitDialog(QWidget* owner, const QString& formName, const Refusals<>& refusals)
{
    NewUnitCall call;
    if (!checkGoodsRight(GoodsOperation::UnitCreate))
        return call;
    TFShareForm form(&ActiveYearConnection(), owner);
    form.setWindowTitle(u"ايجاد واحد"_s);
    Tb_Unit& page = form.selectPage<Tb_Unit>();
    if (form.showModal() != MrShareAccept)
        return call;
    // The unit procedure allocates the code inside its own transaction, so two workstations never take
    // one code.
    const engine::Params params{{u"Sn_UnitID"_s, 0},
                                {u"U_Name"_s, page.NAME_UNIT->text().trimmed()},
                                {u"U_PointFlag"_s, page.RzRadioButton2->isChecked()},
                                {u"Tax_UnitID"_s, page.Cx_TaxCode->text().trimmed()}};
    const auto outcome = CallServer({formName, u"New_Unit;1"_s, params, unitCreateErrorText}, refusals);
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return call;
    }
    if (outcome.abandoned)
        return call; // told by the connection already
    call.called = true;
    call.returnValue = outcome.returnValue();
    call.refused = outcome.refused;
    call.text = outcome.text;
    return call;
}

TFunit::TFunit(QWidget* parent) : GoodsListForm(parent, kUnitForm, u"مديريت واحد هاي کالا"_s)
{
    m_exportFileName = u"لیست واحدها"_s;
    EdFilterName = addFilterBox(u"EdFilterName"_s, u"نام واحد :"_s, u"Name"_s, 0);
    Grid->setColumns({{u"Tax_UnitID"_s, u"شناسه واحد در سامانه مودیان"_s},
                      {u"PointFlag"_s, u"اعشارپذير"_s},
                      {u"Name"_s, u"نام واحد"_s},
                      {u"U_Code1"_s, u"کد واحد"_s}});
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    addButtons(u"ايجاد    F2"_s, u"حذف   F3"_s, u"اصلاح    F4"_s, u"چاپ لیست واحد ها"_s, u"بازگشت    Esc"_s);
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0 && item->row() == Grid->currentRow())
            postTaxUnitId(item->text());
    });
    refreshList();
    EdFilterName->setFocus();
}

void TFunit::refreshList()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT U_Code1, Name, PointFlag, Tax_UnitID FROM Unit1 ORDER BY U_Code1)sql"_s);
    q.open();
    const QVariant current = Grid->currentValue(u"U_Code1"_s);
    const QSignalBlocker block(Grid);
    Grid->load(q.rows());
    // Only the tax identifier is typed in the grid.
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = 1; c < Grid->columnCount(); ++c)
            if (QTableWidgetItem* item = Grid->item(r, c))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (!current.isNull())
        Grid->locate(u"U_Code1"_s, current);
}

void TFunit::NewClick()
{
    const NewUnitCall call = CallNewUnitDialog(this, kUnitForm, newUnitRefusals());
    if (!call.called)
        return;
    if (call.refused) {
        ShowInfoMessage(call.text);
        return;
    }
    refreshList();
    ShowInfoMessage(u"واحد جدید با موفقیت ایجاد شد"_s);
}

void TFunit::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::UnitEdit))
        return;
    if (!Grid->hasCurrent())
        return;
    const QVariant code = Grid->currentValue(u"U_Code1"_s);
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"اصلاح واحد"_s);
    Tb_Unit& page = form.selectPage<Tb_Unit>();
    page.NAME_UNIT->setText(Grid->currentValue(u"Name"_s).toString());
    page.Cx_TaxCode->setText(Grid->currentValue(u"Tax_UnitID"_s).toString());
    const bool decimal = Grid->currentValue(u"PointFlag"_s).toBool();
    page.RzRadioButton2->setChecked(decimal);
    page.RzRadioButton1->setChecked(!decimal);
    if (form.showModal() != MrShareAccept)
        return;
    refreshList();
    if (!Grid->locate(u"U_Code1"_s, code))
        return;
    const bool nowDecimal = page.RzRadioButton2->isChecked();
    TMSConnection& year = ActiveYearConnection();
    try {
        // The unit and the goods it makes decimal change together or not at all.
        year.startTransaction();
        TMSQuery q(year);
        q.setSqlText(uR"sql(
                UPDATE Unit1 SET Name = :Name, PointFlag = :Point, Tax_UnitID = :Tax
                WHERE U_Code1 = :Code)sql"_s);
        q.setParam(u"Name"_s, page.NAME_UNIT->text().trimmed());
        q.setParam(u"Point"_s, nowDecimal ? 1 : 0);
        q.setParam(u"Tax"_s, page.Cx_TaxCode->text().trimmed());
        q.setParam(u"Code"_s, code);
        q.execSql();
        if (nowDecimal) {
            // Making a unit decimal makes its goods decimal; the reverse changes no item.
            TMSQuery k(year);
            k.setSqlText(uR"sql(UPDATE KalaId SET Point_Flag = 1 WHERE U_Code1 = :Code)sql"_s);
            k.setParam(u"Code"_s, code);
            k.execSql();
        }
        year.commit();
    } catch (const engine::EngineError& e) {
        if (year.inTransaction())
            year.rollback();
        LogFormError(kUnitForm, e);
        ShowInfoMessage(unitSaveErrorText(e, u"خطا در تغيير دادها در بانک اطلاعاتي"_s));
        return;
    }
    ShowInfoMessage(u"انجام تغييرات با موفقيت انجام شد"_s);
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
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(UPDATE Unit1 SET Tax_UnitID = :Tax WHERE U_Code1 = :Code)sql"_s);
    q.setParam(u"Tax"_s, taxUnitId.trimmed());
    q.setParam(u"Code"_s, Grid->currentValue(u"U_Code1"_s));
    q.execSql();
    refreshList();
}

void TFunit::DeleteClick()
{
    if (!checkGoodsRight(GoodsOperation::UnitDelete))
        return;
    if (!Grid->hasCurrent())
        return;
    if (AskMessage(u"آيا مطمئن هستيد که مايليد بطور دائم موارد منتخب را حذف نماييد؟"_s, MsgWarning,
                   MbYesNo) != MrYes)
        return;
    const auto outcome =
        RunServerCallOrThrow({{}, u"Del_Unit;1"_s, {{u"UnitID"_s, Grid->currentValue(u"U_Code1"_s)}}});
    if (outcome.abandoned)
        return;
    const int result = outcome.returnValue();
    if (result >= 0) {
        refreshList();
        ShowInfoMessage(u"حذف واحد کالا با موفقيت انجام شد"_s);
    } else if (result == server::goods::UnitIsFirstUnit) {
        ShowInfoMessage(u"واحد مورد نظر به عنوان واحد اول کالا استفاده شده است"_s);
    } else if (result == server::goods::UnitIsSecondUnit) {
        ShowInfoMessage(u"واحد مورد نظر به عنوان واحد دوم کالا استفاده شده است"_s);
    } else if (result == server::goods::UnitIsServiceUnit) {
        ShowInfoMessage(u"واحد مورد نظر به عنوان واحد کالای خدماتی استفاده شده است"_s);
    } else if (result == server::goods::UnitDeleteError) {
        ShowInfoMessage(u"بروز خطا در حذف واحد کالا"_s);
    } else {
        ShowInfoMessage(u"بروز خطای مدیریت نشده در حذف واحد کالا\r\n"_s + QString::number(result));
    }
}

} // namespace goods
