/*
 * Lists the stored hand-made cash movements of cashiers in one grid and lets the user add or
 * delete them. The kind box, the two solar dates and the dated flag are the shared state: a
 * handler changes that state or the stored data, then calls refresh(), which turns the state into
 * query parameters and reloads the grid. Buttons and function keys lead to the same handlers, so
 * the rights are tested inside the handlers and hold for both ways in.
 */
#include "UPayCashier.h"

#include "PosGrids.h"
#include "UPayCashier_NE.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/pos/CashierShifts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kPayCashierForm = u"FPayCashier"_s;

} // namespace

TFPayCashier::TFPayCashier(QWidget* parent) : QWidget(parent)
{
    setObjectName(kPayCashierForm);
    setWindowTitle(u"دریافت و پرداخت وجه به صندوقدار"_s);
    // Closing the window destroys the widget, so it has to be created with new, and a pointer kept
    // elsewhere is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(posgrid::makeButtonBar(this, {
                                                       {"ثبت  F2 ", [this] { NewClick(); }},
                                                       {"حذف   F3", [this] { DeleteClick(); }},
                                                       {"اعمال فيلتر تاريخ   F6", [this] { FilterClick(); }},
                                                       {"حذف فيلتر تاريخ   F5", [this] { UnfilterClick(); }},
                                                   }));
    Cb_Kind = new QComboBox(this);
    Cb_Kind->setObjectName(u"Cb_Kind"_s);
    Cb_Kind->addItem(u"همه وجوه"_s, QString());
    Cb_Kind->addItem(u"پرداخت وجه"_s, u"P"_s);
    Cb_Kind->addItem(u"دریافت وجه"_s, u"D"_s);
    // Connected after the items are added: the first addItem moves the index from -1 to 0 and
    // would call refresh() while Grid and MsPay are still null.
    connect(Cb_Kind, &QComboBox::currentIndexChanged, this, &TFPayCashier::refresh);
    layout->addLayout(posgrid::makeFilterStrip(this, Cb_Kind, E_AzDate, E_TaDate, [this] { FilterClick(); }));

    MsPay = new gridkit::PickerRows({{u"کد شیفت"_s, u"PSh_HID"_s},
                                     {u"کد صندوق"_s, u"ch_code"_s},
                                     {u"کد صندوقدار"_s, u"chr_Code"_s},
                                     {u"نوع پرداخت"_s, u"PayKindText"_s},
                                     {u"شرح"_s, u"PayDesc"_s},
                                     {u"مبلغ"_s, u"PayValue"_s, gridkit::PickerRows::Kind::Money},
                                     {u"کد  طرف حساب"_s, u"AccCodeTaraf"_s},
                                     {u"شماره انتقال"_s, u"Pay_DNuInSanad"_s},
                                     {u"شماره سند"_s, u"Pay_NuSanad"_s},
                                     {u"تاریخ"_s, u"Pay_SDate"_s},
                                     {u"زمان"_s, u"PayTime"_s},
                                     {u"نام صندوقدار"_s, u"Chr_Name"_s},
                                     {u"صندوقدار"_s, u"Chr_Famil"_s},
                                     {u"نام طرف حساب"_s, u"Acc_Name"_s},
                                     {u"نام صندوق"_s, u"Ch_Name"_s},
                                     {u"شرح شیفت"_s, u"PSh_Desc"_s},
                                     {u"تاریخ شیفت"_s, u"ShiftDate"_s}},
                                    this);
    Grid = posgrid::makeDatedListGrid(this, kPayCashierForm, MsPay, u"لیست شیفت کاری "_s);
    layout->addWidget(Grid, 1);
    resize(1000, 520);
    const QString today =
        DateToSolarStr(FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate.date() : QDate::currentDate());
    E_AzDate->setText(today);
    E_TaDate->setText(today);
    // The dates are filled in but dated is still false, so the first load shows movements of every
    // date.
    refresh();
    gridkit::fitColumnsToCaptions(*Grid);
    // The stored layout comes last, so the caption fit does not overwrite the widths it brings
    // back.
    gridkit::restoreGridLayout(*Grid, kPayCashierForm, u"cxGrid1"_s);
}

void TFPayCashier::refresh()
{
    const QString kind = Cb_Kind->currentData().toString();
    QVariantMap p;
    if (!kind.isEmpty())
        p.insert(u"Kind"_s, kind);
    if (dated) {
        p.insert(u"From"_s, SolarStrToDate(E_AzDate->dateText()).date().toString(u"yyyy-MM-dd 00:00:00"_s));
        // The upper bound is the midnight after the chosen last day, so that day's hours fall
        // before it: a last day of 2024-03-20 is sent as 2024-03-21 00:00:00.
        p.insert(u"To"_s,
                 SolarStrToDate(E_TaDate->dateText()).date().addDays(1).toString(u"yyyy-MM-dd 00:00:00"_s));
    }
    // The two flags shape the statement and must agree with the map: Kind, and the pair From and
    // To, are bound just when their flag is true.
    posgrid::reload(Grid, MsPay, u"ChP_rId"_s,
                    posgrid::openList(cashierPaymentListSql(!kind.isEmpty(), dated), p));
}

void TFPayCashier::FilterClick()
{
    if (!posgrid::filterDatesValid(E_AzDate, E_TaDate))
        return;
    // Set after the check, so refused dates leave both the flag and the rows as they were.
    dated = true;
    refresh();
}

void TFPayCashier::UnfilterClick()
{
    dated = false;
    refresh();
}

void TFPayCashier::NewClick()
{
    if (!CurrentAccess.FP_PayCashier.contains(TypeAmaliat::FA_New))
        return ShowInfoMessage(NoAccessText());
    TFPayCashier_NE dialog(this);
    // The dialog ends with 1 after a movement was stored and with 2 when the user backs out, so a
    // cancelled entry costs no reload.
    if (ModalRunner::exec(dialog) == 1)
        refresh();
}

void TFPayCashier::DeleteClick()
{
    if (!CurrentAccess.FP_PayCashier.contains(TypeAmaliat::FA_Del))
        return ShowInfoMessage(NoAccessText());
    const QVariant id = posgrid::currentValue(Grid, u"ChP_rId"_s);
    // A null id ends the delete before the question is put to the user.
    if (id.isNull() || AskMessage(u"آیا مطمئن به حذف هستید؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome = CallServer<>(
        {kPayCashierForm,
         u"Del_CashierPayment;1"_s,
         {{u"CP_ID"_s, id},
          {u"PSh_HID"_s, posgrid::currentValue(Grid, u"PSh_HID"_s)},
          {u"Ch_Code"_s, posgrid::currentValue(Grid, u"ch_code"_s).toString().trimmed()},
          {u"Chr_Code"_s, posgrid::currentValue(Grid, u"chr_Code"_s).toString().trimmed()}}},
        {{{DelCashierPaymentMissing, u"شماره ی مورد نظر صحیح نمی باشد"_s},
          {DelCashierPaymentFinal, u"سند حاوی ثبت این انتقال وجه قطعی شده است. امکان حذف وجود ندارد"_s},
          {DelCashierPaymentFailed, u"حذف انتقال وجه با مشکل مواجه شد"_s}},
         QString(),
         [](int code) { return code == CashierPaymentDeleted; }});
    // Text is looked at before success, so a refusal with a message stops here and the list is not
    // reloaded.
    if (!outcome.text.isEmpty())
        return ShowInfoMessage(outcome.text);
    if (outcome.succeeded()) {
        ShowInfoMessage(u"حذف انتقال وجه با موفقیت انجام شد."_s);
        refresh();
    }
}

void TFPayCashier::keyPressEvent(QKeyEvent* event)
{
    // The callbacks go in the order new, delete, filter, unfilter; a key that is not taken goes on
    // to QWidget.
    if (!posgrid::runDatedListKey(this, event->key(),
                                  {[this] { NewClick(); }, [this] { DeleteClick(); },
                                   [this] { FilterClick(); }, [this] { UnfilterClick(); }}))
        QWidget::keyPressEvent(event);
}
