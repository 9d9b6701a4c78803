/*
 * Asks for the amount and description of one addition or deduction, the amount either typed or
 * worked out as a percentage of the invoice amount. The opener has to call SetFactorPrice first,
 * because the percent button works from that stored value and does nothing while it is zero. Both
 * ways of entry end as text in EdPriceOU, and Price() parses that text again, so the field is the
 * one holder of the result. Confirming accepts the dialog only with a description and a positive
 * amount.
 */
#include "UF_OU_SelectOU.h"

#include "core/ui/Dialogs.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

Currency PercentOfAmount(Currency amount, double percent)
{
    // The spinner holds tenths of a percent; the amount is ten-thousandths: rials = raw x tenths / 10^7.
    const __int128 tenths = std::llround(percent * 10);
    // The product is taken in 128 bits, since a large raw amount times up to 1000 tenths could
    // pass the 64-bit range.
    const __int128 n = __int128(amount.raw()) * tenths;
    const __int128 d = 10'000'000;
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    // Division truncates towards zero, so the remainder decides whether to step one further from
    // zero. 0.5 % of 300 is 15,000,000 / 10^7: quotient 1, remainder exactly half, 1 is odd, so
    // the result is 2. For 0.5 % of 100 the quotient is 0, which is even and stays 0.
    if (twice > d || (twice == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(q) * Currency::Scale);
}

} // namespace invoices

TF_OU_SelectOU::TF_OU_SelectOU(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"F_OU"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout;
    LbNameOu = new QLabel(this);
    LbAccOu = new QLabel(this);
    LbDefDescOu = new QLabel(this);
    LbDefDescOu->setWordWrap(true);
    Ed_FactorPrice = new QLineEdit(this);
    Ed_FactorPrice->setReadOnly(true);
    RzSpinEdit2 = new QDoubleSpinBox(this);
    RzSpinEdit2->setRange(0, 100);
    // One decimal matches the tenths PercentOfAmount works in, so its rounding loses no digit the
    // user can enter.
    RzSpinEdit2->setDecimals(1);
    RzSpinEdit2->setSingleStep(0.5);
    SpeedButton2 = new QPushButton(u"%"_s, this);
    SpeedButton2->setToolTip(u"محاسبه مبلغ از روي درصد"_s);
    EdDescOu = new QLineEdit(this);
    EdPriceOU = new QLineEdit(this);
    form->addRow(u"نام حــــــساب:"_s, LbNameOu);
    form->addRow(u"کد حــــــساب:"_s, LbAccOu);
    form->addRow(u"شرح پيش فرض تعريف شده براي ثبت در سند :"_s, LbDefDescOu);
    form->addRow(u"مبــلغ فاکتور:"_s, Ed_FactorPrice);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(RzSpinEdit2);
    percentRow->addWidget(SpeedButton2);
    form->addRow(u"درصد :"_s, percentRow);
    form->addRow(u"شرح مورد استفاده در سند :"_s, EdDescOu);
    form->addRow(u"مبلغ :"_s, EdPriceOU);
    dxButton1 = new QPushButton(u"تاييد"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dxButton1);
    buttons->addWidget(BtnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_OU_SelectOU::SpeedButton2Click);
    connect(dxButton1, &QPushButton::clicked, this, &TF_OU_SelectOU::dxButton1Click);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w : {static_cast<QWidget*>(RzSpinEdit2), static_cast<QWidget*>(EdDescOu),
                       static_cast<QWidget*>(EdPriceOU)})
        w->installEventFilter(this);
}

void TF_OU_SelectOU::SetFactorPrice(Currency amount)
{
    // Kept as a value beside the text, so the percentage is computed from the exact amount and not
    // from what is displayed.
    m_factorPrice = amount;
    Ed_FactorPrice->setText(amount.toString());
}

void TF_OU_SelectOU::SetPrice(Currency amount)
{
    EdPriceOU->setText(amount.toString());
}

Currency TF_OU_SelectOU::Price() const
{
    QString text = EdPriceOU->text().trimmed();
    text.remove(u',');
    // Text that does not parse becomes zero, which dxButton1Click then refuses like a missing
    // amount.
    return Currency::parse(text).value_or(Currency());
}

QString TF_OU_SelectOU::Description() const
{
    return EdDescOu->text().trimmed();
}

void TF_OU_SelectOU::SpeedButton2Click()
{
    if (m_factorPrice.raw() <= 0 || RzSpinEdit2->value() <= 0)
        return;
    SetPrice(invoices::PercentOfAmount(m_factorPrice, RzSpinEdit2->value()));
    EdPriceOU->setFocus();
}

void TF_OU_SelectOU::dxButton1Click()
{
    if (Description().isEmpty()) {
        ShowInfoMessage(u"شرحي را که ميخواهيد در سند حسابداري ثبت گردد ، وارد نماييد"_s);
        EdDescOu->setFocus();
        return;
    }
    if (Price().raw() <= 0) {
        ShowInfoMessage(u"مبلغ را وارد کنيد"_s);
        EdPriceOU->setFocus();
        return;
    }
    accept();
}

void TF_OU_SelectOU::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RzSpinEdit2->setFocus();
}

bool TF_OU_SelectOU::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter is consumed here; passed on, it would reach the dialog, where Qt presses the default
    // button.
    if (watched == RzSpinEdit2 && enter) {
        SpeedButton2Click();
        return true;
    }
    // The right arrow moves on, as in a right-to-left form.
    if (watched == RzSpinEdit2 && key == Qt::Key_Right) {
        EdPriceOU->setFocus();
        return true;
    }
    if (watched == EdDescOu && enter) {
        EdPriceOU->setFocus();
        return true;
    }
    // Enter only moves to the confirm button, so it takes a further key press to accept.
    if (watched == EdPriceOU && enter) {
        dxButton1->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
