/*
 * Runs the dialog in which one bank account is typed or corrected, keeping its data only in the
 * widgets. The constructor builds the boxes and the Enter order; setValues fills the boxes and
 * values reads them back, both meant for the opener. A key pressed in a box passes eventFilter
 * first, and what neither it nor the box consumes reaches keyPressEvent. The confirm button and
 * Ctrl+S both run dxButton2Click, the one place that closes with MrOk. The cancel button and the
 * close box end with MrCancel, and Esc ends with MrAbort through pressEscape.
 */
#include "UBank_NE.h"

#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Account numbers, IBANs and card numbers are digits and '/'; phones and faxes digits and '-'.
const QString kNumberChars = u"[0-9/]*"_s;
// The '-' stands last in the brackets so that it means itself and not a range. The star also
// matches empty text, which a bank without a phone or fax needs.
const QString kPhoneChars = u"[0-9-]*"_s;

// A new account in this year would be missing from the next one, which was already made from it.
const QString kNextYearExistsText =
    u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام "
    "انتقال اطلاعات به سال مالي آتي\r\nايجاد حساب در اين سال غير ممکن مي باشد"_s;

// The star is only a mark. The check is in dxButton2Click, so a box that becomes required or
// optional has to change in both places.
QLabel* required(const QString& text, QWidget* parent)
{
    return new QLabel(text + u" *"_s, parent);
}

} // namespace

TFBank_NE::TFBank_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FBank_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح بانک"_s);
    auto* layout = new QVBoxLayout(this);

    auto* bankGroup = new QGroupBox(u"مشخصات بانک:"_s, this);
    auto* bankFields = new QFormLayout(bankGroup);
    Label4 = new QLabel(this);
    Label4->setObjectName(u"Label4"_s);
    cxTextEdit3 = NewLineBox(this, u"cxTextEdit3"_s, 30);
    cxTextEdit2 = NewLineBox(this, u"cxTextEdit2"_s, 15);
    cxTextEdit1 = NewLineBox(this, u"cxTextEdit1"_s, 15, kNumberChars);
    cxTextEdit1->setLayoutDirection(Qt::LeftToRight);
    cx_NuIBAN = NewLineBox(this, u"cx_NuIBAN"_s, 30, kNumberChars);
    cx_NuCard = NewLineBox(this, u"cx_NuCard"_s, 30, kNumberChars);
    bankFields->addRow(new QLabel(u"کد بانک:"_s, this), Label4);
    bankFields->addRow(required(u"نام بانک:"_s, this), cxTextEdit3);
    bankFields->addRow(required(u"نام شعبه:"_s, this), cxTextEdit2);
    bankFields->addRow(required(u"شماره حساب:"_s, this), cxTextEdit1);
    bankFields->addRow(new QLabel(u"شماره شبا:"_s, this), cx_NuIBAN);
    bankFields->addRow(new QLabel(u"شماره کارت:"_s, this), cx_NuCard);
    auto* stateBox = new QGroupBox(u"وضعيت فعال بودن بانک "_s, this);
    auto* stateRow = new QHBoxLayout(stateBox);
    RbDormant = new QRadioButton(u"راکد"_s, stateBox);
    RbActive = new QRadioButton(u"فعال"_s, stateBox);
    BankIsActiveGroup = new QButtonGroup(this);
    BankIsActiveGroup->setObjectName(u"BankIsActiveGroup"_s);
    // The ids carry meaning: activeState compares checkedId with 1, so swapping them would swap
    // dormant and active.
    BankIsActiveGroup->addButton(RbDormant, 0);
    BankIsActiveGroup->addButton(RbActive, 1);
    // A dialog opened without setValues thus starts as active; with neither button checked,
    // activeState would answer dormant.
    RbActive->setChecked(true);
    stateRow->addWidget(RbDormant);
    stateRow->addWidget(RbActive);
    bankFields->addRow(stateBox);
    layout->addWidget(bankGroup);

    auto* addressGroup = new QGroupBox(u"آدرس و شماره  تلفن:"_s, this);
    auto* addressFields = new QFormLayout(addressGroup);
    cxTextEdit4 = NewLineBox(this, u"cxTextEdit4"_s, 13, kPhoneChars);
    cxTextEdit4->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit5 = NewLineBox(this, u"cxTextEdit5"_s, 15, kPhoneChars);
    cxTextEdit5->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit6 = NewLineBox(this, u"cxTextEdit6"_s, 245);
    cxTextEdit9 = NewLineBox(this, u"cxTextEdit9"_s, 245);
    addressFields->addRow(new QLabel(u"تلفن:"_s, this), cxTextEdit4);
    addressFields->addRow(new QLabel(u"فاکس:"_s, this), cxTextEdit5);
    addressFields->addRow(new QLabel(u"آدرس:"_s, this), cxTextEdit6);
    addressFields->addRow(new QLabel(u"شرح:"_s, this), cxTextEdit9);
    layout->addWidget(addressGroup);

    auto* balanceGroup = new QGroupBox(u"وضعيت حساب:"_s, this);
    auto* balanceFields = new QFormLayout(balanceGroup);
    cxcurrencyEdit10 = new AmountEdit(this);
    cxcurrencyEdit10->setObjectName(u"cxcurrencyEdit10"_s);
    cxcurrencyEdit10->setLayoutDirection(Qt::LeftToRight);
    cxcurrencyEdit10->setValue(Currency());
    cxcurrencyEdit10->installEventFilter(this);
    cxcurrencyEdit10->setEnabled(openingBalanceAllowed());
    balanceFields->addRow(new QLabel(u"موجودي اوليه در زمان افتتاح حساب:"_s, this), cxcurrencyEdit10);
    balanceFields->addRow(new QLabel(u"موجودی افتتاحیه بصورت خوردکار در سند افتتاحیه ثبت می گردد."_s, this));
    layout->addWidget(balanceGroup);

    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تأييد    Ctrl+S"_s, this);
    dxButton2->setObjectName(u"dxButton2"_s);
    dxButton1 = new QPushButton(u"انصراف    Esc"_s, this);
    dxButton1->setObjectName(u"dxButton1"_s);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    layout->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, &TFBank_NE::dxButton2Click);
    // Closes at once, without the question that Esc asks.
    connect(dxButton1, &QPushButton::clicked, this, [this] { done(MrCancel); });

    // The order of Enter, top to bottom as the boxes are laid out. A box left out of the list gets
    // no filter from the loop below, so Enter in it would go on to QDialog's own handling.
    m_chain = {cxTextEdit3, cxTextEdit2, cxTextEdit1, cx_NuIBAN,   cx_NuCard,
               cxTextEdit4, cxTextEdit5, cxTextEdit6, cxTextEdit9, cxcurrencyEdit10};
    for (QWidget* w : m_chain)
        if (w != cxcurrencyEdit10)
            w->installEventFilter(this);
}

void TFBank_NE::showEvent(QShowEvent* event)
{
    // The year's flags are read again at each showing, since they may have changed after the
    // constructor read them.
    QDialog::showEvent(event);
    cxcurrencyEdit10->setEnabled(openingBalanceAllowed());
    cxTextEdit3->setFocus();
}

// With no FDM0 the answer is no, so the box stays disabled. A first year that no longer accepts
// changes gives no as well.
bool TFBank_NE::openingBalanceAllowed()
{
    // The opening balance belongs to the company's first year, while the year accepts changes.
    return FDM0 && FDM0->ThisYearIsActive && FDM0->ThisYearIsFirst;
}

// Overwrites every box, with empty values too, so nothing from an earlier filling remains. The
// amount is set even while its box is disabled, because that state stops the user and not the
// code.
void TFBank_NE::setValues(const treasury::TreasuryValues& v)
{
    Label4->setText(v.code);
    cxTextEdit3->setText(v.name);
    cxTextEdit2->setText(v.office);
    cxTextEdit1->setText(v.number);
    cxTextEdit9->setText(v.note);
    cxTextEdit4->setText(v.tel);
    cxTextEdit5->setText(v.fax);
    cxTextEdit6->setText(v.address);
    cx_NuCard->setText(v.card);
    cx_NuIBAN->setText(v.iban);
    cxcurrencyEdit10->setValue(v.opening);
    (v.active ? RbActive : RbDormant)->setChecked(true);
}

// Texts go out as typed, outer spaces included: the trimming in dxButton2Click serves only its
// test for emptiness.
treasury::TreasuryValues TFBank_NE::values() const
{
    treasury::TreasuryValues v;
    v.code = Label4->text();
    v.name = cxTextEdit3->text();
    v.office = cxTextEdit2->text();
    v.number = cxTextEdit1->text();
    v.note = cxTextEdit9->text();
    v.tel = cxTextEdit4->text();
    v.fax = cxTextEdit5->text();
    v.address = cxTextEdit6->text();
    v.card = cx_NuCard->text();
    v.iban = cx_NuIBAN->text();
    // Outside the first year the box cannot be typed into: a new bank opens at 0, an edited one keeps its
    // amount.
    v.opening = cxcurrencyEdit10->value();
    v.active = activeState() == 1;
    return v;
}

// checkedId gives -1 when no button is checked; that becomes 0 here, so callers see just 0 or 1.
int TFBank_NE::activeState() const
{
    return BankIsActiveGroup->checkedId() == 1 ? 1 : 0;
}

// Does not call done, so the dialog stays open with the cursor in the box to be filled.
void TFBank_NE::refuse(const QString& message, QWidget* focus)
{
    ShowInfoMessage(message);
    focus->setFocus();
}

// Stops at the first failed check, so one message is shown at a time. With a name typed and an
// office of two spaces, the office is asked for and the account number is not yet looked at.
void TFBank_NE::dxButton2Click()
{
    if (cxTextEdit3->text().trimmed().isEmpty())
        return refuse(u"نام بانک جديد را وارد کنيد؟"_s, cxTextEdit3);
    if (cxTextEdit2->text().trimmed().isEmpty())
        return refuse(u"نام شعبه اين بانک را وارد کنيد؟"_s, cxTextEdit2);
    if (cxTextEdit1->text().trimmed().isEmpty())
        return refuse(u"شماره حساب اين بانک  را وارد کنيد؟"_s, cxTextEdit1);
    // Nothing typed here could lift this obstacle, so the dialog closes instead of waiting for a
    // correction.
    if (ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year)) {
        ShowInfoMessage(kNextYearExistsText);
        done(MrCancel);
        return;
    }
    done(MrOk);
}

// A name put in by setValues counts as well as a typed one. With an empty name the question is
// skipped, and an answer other than MrYes keeps the dialog open.
bool TFBank_NE::pressEscape()
{
    if (!cxTextEdit3->text().trimmed().isEmpty() &&
        AskMessage(u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return false;
    done(MrAbort);
    return true;
}

void TFBank_NE::reject()
{
    // The window's close box asks nothing; Esc comes through keyPressEvent.
    done(MrCancel);
}

void TFBank_NE::focusNextOf(QWidget* from)
{
    // A widget outside the chain, or a null one, gives -1 and the focus stays where it is.
    const qsizetype at = m_chain.indexOf(from);
    if (at < 0)
        return;
    QWidget* next = at + 1 < m_chain.size() ? m_chain[at + 1] : dxButton2;
    // A disabled widget refuses the focus, so Enter would seem dead. From cxTextEdit9 at index 8
    // the next is index 9, the amount box; outside the first year the confirm button takes its
    // place.
    if (next == cxcurrencyEdit10 && !cxcurrencyEdit10->isEnabled())
        next = dxButton2;
    next->setFocus();
}

void TFBank_NE::keyPressEvent(QKeyEvent* event)
{
    // Taken before QDialog sees it, since its own handling of Esc calls reject, which closes
    // without asking.
    if (event->key() == Qt::Key_Escape) {
        pressEscape();
        return;
    }
    if (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier)) {
        dxButton2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFBank_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == cxcurrencyEdit10) {
        if (key->text() == QLatin1String("-"))
            return true; // an opening balance is never negative
        // Typing 25 and then '+' gives 25000. The product is computed before setValue is called,
        // so an overflow leaves the box untouched, and the '+' itself is swallowed either way.
        if (key->text() == QLatin1String("+")) {
            // A quick way to type thousands; an amount beyond the range stays as it was.
            try {
                cxcurrencyEdit10->setValue(cxcurrencyEdit10->value() * 1000);
            } catch (const CurrencyOverflow&) {
            }
            return true;
        }
        // Moves to the confirm button without pressing it, so the data is not accepted until a
        // further key or click.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            dxButton2->setFocus();
            return true;
        }
        return false;
    }
    // Has to be consumed: passed on, Enter would reach QDialog, which may press its default button
    // and confirm a half-filled form.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
        focusNextOf(qobject_cast<QWidget*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
