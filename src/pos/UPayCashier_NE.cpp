/*
 * Collects one cash movement between a cashier and a cash box, has the server store it, and prints
 * it if asked. The choosers carry the codes as item data and the captions as text: saving sends
 * the codes, printing and the description use the captions. The date drives the list of open
 * shifts, and the kind drives the side label and the wording. Every way of saving runs through
 * SaveClick(), which checks the fields in screen order, asks whether the cashier is already
 * settled in that shift, calls the server and closes the dialog with 1. Leaving without saving
 * closes it with 2.
 */
#include "UPayCashier_NE.h"

#include "PosGrids.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/pos/CashierShifts.h"
#include "server/pos/PosLists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kPayCashierNeForm = u"FPayCashier_NE"_s;

QComboBox* newChooser(QWidget* parent, const QString& name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(260);
    return box;
}

} // namespace

// The order matters: editors first, then the lists, then the cleared choices, then the signals,
// and the date last, because setting it is what loads the shifts.
TFPayCashier_NE::TFPayCashier_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(kPayCashierNeForm);
    setWindowTitle(u"دریافت و پرداخت وجه دستی به صندوقدار"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Puts caption, editor and optional extra widget in columns 0, 1 and 2 and moves row on, so
    // the order of the calls is the order on screen.
    const auto line = [&](const QString& caption, QWidget* editor, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(editor, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    auto* dateRow = new QWidget(this);
    auto* dates = new QHBoxLayout(dateRow);
    dates->setContentsMargins(0, 0, 0, 0);
    E_Date = new ShareDateEdit(dateRow);
    E_Date->setObjectName(u"E_Date"_s);
    auto* next = new QPushButton(u"روز بعد"_s, dateRow);
    auto* previous = new QPushButton(u"روز قبل"_s, dateRow);
    dates->addWidget(E_Date);
    dates->addWidget(next);
    dates->addWidget(previous);
    connect(next, &QPushButton::clicked, this, [this] { moveDate(1); });
    connect(previous, &QPushButton::clicked, this, [this] { moveDate(-1); });
    line(u"انتخاب تاريخ  :"_s, dateRow);
    Cb_Shift = newChooser(this, u"Cb_Shift"_s);
    line(u"شیفت :"_s, Cb_Shift);
    Cb_Cash = newChooser(this, u"Cb_Cash"_s);
    line(u"نـــام صندوق :"_s, Cb_Cash);
    Cb_Cashier = newChooser(this, u"Cb_Cashier"_s);
    line(u"نام صندوقدار :"_s, Cb_Cashier);
    Cb_Kind = newChooser(this, u"Cb_Kind"_s);
    // The item data P and D is what the code compares and the server receives; the captions can
    // change freely.
    Cb_Kind->addItem(u"  پـرداخـت وجه"_s, u"P"_s);
    Cb_Kind->addItem(u"  دریـافـت وجه"_s, u"D"_s);
    line(u"نوع :"_s, Cb_Kind);
    Cb_Account = newChooser(this, u"Cb_Account"_s);
    Lbl_Side = new QLabel(this);
    line(u"انتخاب حساب  :"_s, Cb_Account, Lbl_Side);
    E_AccCode = new QLineEdit(this);
    // Filled from the chosen account alone. SaveClick() tests and sends this text, so it has to
    // follow Cb_Account.
    E_AccCode->setReadOnly(true);
    E_AccCode->setLayoutDirection(Qt::LeftToRight);
    line(u"کد حساب :"_s, E_AccCode);
    E_Price = new AmountEdit(this);
    E_Price->setObjectName(u"E_Price"_s);
    line(u"مبلغ :"_s, E_Price);
    E_Desc = new QLineEdit(this);
    E_Desc->setObjectName(u"E_Desc"_s);
    // The limit also holds for text set by code, so a description built from long names is cut at
    // 240 characters.
    E_Desc->setMaxLength(240);
    // The filter lets the dialog see E_Desc gain focus, the moment at which the text is composed.
    E_Desc->installEventFilter(this);
    line(u"شرح :"_s, E_Desc);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* save = new QToolButton(this);
    save->setText(u"ثبت   Ctrl+S"_s);
    save->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(save);
    connect(menu->addAction(u"ثبت همراه با چاپ    Ctrl+P"_s), &QAction::triggered, this,
            [this] { SaveClick(true); });
    connect(menu->addAction(u"ثبت  در شماره سند مورد نظر  "_s), &QAction::triggered, this,
            &TFPayCashier_NE::SaveIntoVoucherClick);
    save->setMenu(menu);
    connect(save, &QToolButton::clicked, this, [this] { SaveClick(); });
    auto* back = new QPushButton(u"بازگشت    Esc "_s, this);
    connect(back, &QPushButton::clicked, this, [this] { done(2); });
    buttons->addWidget(save);
    buttons->addWidget(back);
    buttons->addStretch();
    layout->addLayout(buttons);

    // The columns are read by position, here name in 2 and code in 1, so a change to the select
    // order of the statement has to be followed here.
    for (const engine::Row& r : posgrid::openList(cashListSql()).rows)
        Cb_Cash->addItem(r[2].toString().trimmed(), r[1].toString().trimmed());
    // The caption joins columns 3 and 2; the code sent on saving is column 1.
    for (const engine::Row& r : posgrid::openList(cashierListSql()).rows)
        Cb_Cashier->addItem(r[3].toString().trimmed() + u" "_s + r[2].toString().trimmed(),
                            r[1].toString().trimmed());
    for (const engine::Row& r : posgrid::openList(cashBoxAccountsSql(), posgrid::visibilityInputs()).rows)
        Cb_Account->addItem(r[1].toString().trimmed(), r[0].toString().trimmed());
    // Filling a combo box selects its first item. Going back to -1 makes the user choose, and
    // SaveClick() refuses while an index is below 0. Cb_Kind is left out and keeps P as its
    // default.
    for (QComboBox* box : {Cb_Cash, Cb_Cashier, Cb_Account})
        box->setCurrentIndex(-1);
    // Connected after the reset to -1, so opening the dialog does not move the focus to the
    // amount.
    connect(Cb_Account, &QComboBox::currentIndexChanged, this, [this] {
        E_AccCode->setText(Cb_Account->currentData().toString());
        if (Cb_Account->currentIndex() >= 0)
            E_Price->setFocus();
    });
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so the focus
    // moves for people only: to the station if it is still open, otherwise to the kind.
    connect(Cb_Cashier, &QComboBox::activated, this,
            [this] { Cb_Cash->currentIndex() < 0 ? Cb_Cash->setFocus() : Cb_Kind->setFocus(); });
    connect(Cb_Cash, &QComboBox::activated, this, [this] {
        if (Cb_Cashier->currentIndex() >= 0)
            Cb_Kind->setFocus();
    });
    connect(Cb_Kind, &QComboBox::currentIndexChanged, this, &TFPayCashier_NE::kindChosen);
    connect(E_Price, &QLineEdit::returnPressed, E_Desc, [this] { E_Desc->setFocus(); });
    connect(E_Desc, &QLineEdit::returnPressed, this, [this] { SaveClick(); });
    // Has to be connected before the setText() below, which is what fills the shift list the first
    // time.
    connect(E_Date, &QLineEdit::textChanged, this, &TFPayCashier_NE::loadShifts);
    // Called by hand, as the kind got its first index before the signal was connected and the side
    // label would stay empty.
    kindChosen();
    E_Date->setText(
        DateToSolarStr(FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate.date() : QDate::currentDate()));
    resize(640, 380);
}

void TFPayCashier_NE::kindChosen()
{
    Lbl_Side->setText(Cb_Kind->currentData().toString() == u"P"_s ? u"بستانکار"_s : u"بدهکار"_s);
}

// Counts in calendar days through QDate, so month ends need no special care: day 31 of the sixth
// solar month plus 1 gives day 1 of the seventh. The new text fires textChanged, which reloads the
// shifts.
void TFPayCashier_NE::moveDate(int days)
{
    if (IsValidSolarDate(E_Date->dateText()))
        E_Date->setText(DateToSolarStr(SolarStrToDate(E_Date->dateText()).date().addDays(days)));
}

void TFPayCashier_NE::loadShifts()
{
    const QString day = E_Date->dateText();
    // A date being typed is not yet a date: the list keeps its rows until it is one.
    if (!IsValidSolarDate(day))
        return;
    Cb_Shift->clear();
    const QString iso = SolarStrToDate(day).date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    // Each item holds a list: element 0 is the shift id that is saved, element 1 the trimmed text
    // that is printed. The first shift added becomes the current one; a day without open shifts
    // leaves the box empty.
    for (const engine::Row& r : posgrid::openList(openShiftsOfDaySql(), {{u"Day"_s, iso}}).rows)
        Cb_Shift->addItem(r[1].toString().trimmed() + u" - "_s + r[2].toString().trimmed(),
                          QVariantList{r[0], r[1].toString().trimmed()});
}

// Composes the text from the current choices and replaces what the field held. The two kinds turn
// the direction round: for P from the account to the cashier, otherwise from the cashier to the
// account.
void TFPayCashier_NE::fillDescription()
{
    const QString account = Cb_Account->currentText();
    const QString cashier = Cb_Cashier->currentText();
    const QString date = E_Date->dateText();
    E_Desc->setText(Cb_Kind->currentData().toString() == u"P"_s
                        ? u" پرداخت وجه دستی از  "_s + account + u" به صندوقدار  "_s + cashier +
                              u" در تاريخ ("_s + date + u")"_s
                        : u"دریافت وجه دستی از صندوقدار "_s + cashier + u" به  "_s + account +
                              u" در تاريخ ("_s + date + u")"_s);
}

// Returns false so that a caller can report, move the focus and leave in one statement. The list
// drops down only for a combo box, on request, and while the dialog is visible.
bool TFPayCashier_NE::refuse(const QString& text, QWidget* focus, bool dropDown)
{
    ShowInfoMessage(text);
    focus->setFocus();
    if (auto* box = qobject_cast<QComboBox*>(focus); box && dropDown && isVisible())
        box->showPopup();
    return false;
}

// Returns true only after the server has stored the movement. The first failed check ends the
// call, so the user sees one message at a time and nothing has been sent.
bool TFPayCashier_NE::SaveClick(bool printAfter, qint64 voucher)
{
    if (!IsValidSolarDate(E_Date->dateText()))
        return refuse(u"تاريخ را بدرستي انتخاب نمائيد."_s, E_Date);
    // An empty list is told apart from an open choice: here another date is needed, so the focus
    // goes to E_Date, while the next check drops the shift list down.
    if (Cb_Shift->count() == 0)
        return refuse(u"برای تاریخ مورد نظر هیچ شیفت بازی وجود ندارد\nلطفا تاریخ دیگری انتخاب نمایید"_s,
                      E_Date);
    if (Cb_Shift->currentIndex() < 0)
        return refuse(u"شیفت مورد نظر را انتخاب نمائید"_s, Cb_Shift, true);
    if (Cb_Cash->currentIndex() < 0)
        return refuse(u"صندوق مورد نظر را انتخاب نمائید"_s, Cb_Cash, true);
    if (Cb_Cashier->currentIndex() < 0)
        return refuse(u"صندوقدار مورد نظر را انتخاب نمائید"_s, Cb_Cashier, true);
    if (E_AccCode->text().trimmed().isEmpty())
        return refuse(u"حساب مورد نظر را انتخاب نمائید"_s, Cb_Account, true);
    if (E_Price->value().raw() == 0)
        return refuse(u"مقدار وجه را تعیین نمائید"_s, E_Price);
    if (E_Desc->text().trimmed().isEmpty())
        return refuse(u"شرح وجه را وارد نمائید"_s, E_Desc);
    const QVariant shift = Cb_Shift->currentData().toList().value(0);
    const QString station = Cb_Cash->currentData().toString();
    const QString cashier = Cb_Cashier->currentData().toString();
    // The value() calls give a default when there is no row or column, so an empty answer counts
    // as 0 and passes. The server can still answer that the shift is closed.
    if (posgrid::openList(cashierSettledSql(), {{u"S"_s, shift}, {u"Ch"_s, station}, {u"Chr"_s, cashier}})
            .rows.value(0)
            .value(0)
            .toInt() > 0)
        return refuse(u"شیفت مورد نظر بسته شده است ، شما نمی توانید در این شیفت فعالیت نمایید"_s, E_Date);

    // A voucher of 0 is the plain save; SaveIntoVoucherClick() passes the chosen number.
    // CashierPaymentStored is the one code taken as success.
    const auto outcome = CallServer<>(
        {kPayCashierNeForm,
         u"Sabte_CashierPayment;1"_s,
         {{u"PSh_HID"_s, shift},
          {u"ch_code"_s, station},
          {u"chr_Code"_s, cashier},
          {u"PayKind"_s, Cb_Kind->currentData()},
          {u"PayDesc"_s, E_Desc->text().trimmed()},
          {u"PayValue"_s, QVariant::fromValue(E_Price->value())},
          {u"AccCodeTaraf"_s, E_AccCode->text().trimmed()},
          {u"sg_NuSanad"_s, voucher}}},
        {{{CashierPaymentFailed, u"ثبت وجه با مشکل مواجه شد"_s},
          {CashierPaymentNoAccount, u"کد حسابداری صندوقدار صحیح نمی باشد."_s},
          {CashierPaymentShiftClosed, u"برای شیفت مورد نظر اختتامیه صادر شده است."_s},
          {CashierPaymentVoucherMissing, u"سند مورد نظر در سیستم وجود ندارد"_s},
          {CashierPaymentVoucherFinal, u"سند مورد نظر قطعی شده است. امکان ثبت در آن وجود ندارد"_s},
          {CashierPaymentYearClosed, u"سال مالي بسته شده است. امکان ثبت وجود ندارد"_s}},
         QString(),
         [](int code) { return code == CashierPaymentStored; }});
    // A failure leaves the dialog open with its fields untouched, so the user can correct and save
    // again.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    storedVoucher = outcome.output(u"Pay_NuSanad"_s).toLongLong();
    ShowInfoMessage(u"ثبت وجه با موفقیت انجام شد."_s);
    // Printing reads the fields as they were saved, so it comes before the dialog closes.
    if (printAfter)
        print();
    done(1);
    return true;
}

void TFPayCashier_NE::SaveIntoVoucherClick()
{
    qint64 number = 0;
    {
        // The inner block destroys the form before saving starts; the number is copied out first
        // because the page belongs to the form.
        TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
        form.setWindowTitle(u"انتخاب شماره سند"_s);
        auto& page = form.selectPage<Tb_GetSanadNumber>();
        if (form.showModal() != MrShareAccept)
            return;
        number = page.CxNuSanad->number();
    }
    SaveClick(true, number);
}

void TFPayCashier_NE::print()
{
    const bool paid = Cb_Kind->currentData().toString() == u"P"_s;
    report::TemplatePrintJob job;
    job.baseReport = u"RepPayCashier"_s;
    // raw() counts ten-thousandths, so 1,500,000,000 prints as 150,000; a fraction of a rial is
    // dropped by the integer division.
    job.objectTexts = {
        {u"MCash"_s, Cb_Cash->currentText()},
        {u"MCashier"_s, Cb_Cashier->currentText()},
        {u"MPrice"_s, u"ريال "_s + QLocale(QLocale::English).toString(E_Price->value().raw() / 10000)},
        {u"MDate"_s, u"شيفت "_s + Cb_Shift->currentData().toList().value(1).toString() + u" در تاريخ "_s +
                         E_Date->dateText()},
        {u"MDesc"_s, E_Desc->text().trimmed()},
        {u"MTYpe"_s, paid ? u"پرداخت وجه به صندوقدار"_s : u"دریافت وجه از صندوقدار"_s}};
    report::PrintWithTemplate(job);
}

void TFPayCashier_NE::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        SaveClick();
        return;
    }
    // Left to the description while it has the focus, where Shift+S is a typed capital letter. The
    // modifiers are compared exactly, so Ctrl+Shift+S matches neither shortcut.
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ShiftModifier && !E_Desc->hasFocus()) {
        SaveIntoVoucherClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFPayCashier_NE::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on below, so the editor receives its focus as usual.
    if (watched == E_Desc && event->type() == QEvent::FocusIn)
        fillDescription();
    return QDialog::eventFilter(watched, event);
}
