/*
 * Lets the user set one goods item's purchase price and six sale prices and hands them to
 * UpdateKalaPrices. Control runs through editItemPrices: it fills the dialog, runs it modally and
 * reads the boxes back only after OK, so the dialog itself writes nothing to the database. Inside
 * the dialog, each sale price is worked out from the purchase box, its own percentage and the
 * shared NuRound, never from another sale price. Both ways to OK pass through confirm, which
 * closes the dialog only when checkPrices finds nothing to refuse. Callers that have no prices at
 * hand start from storedPrices, as the registered operation does.
 */
#include "UEditPrice.h"

#include "core/data/GeneralUnit.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

struct LevelRow {
    const char* editName;
    // Null for the purchase row, which has no percentage box; the constructor reads this name only
    // for the sale rows.
    const char* percentName;
    QString caption;
};

// Row order must follow the Level enum: the constructor uses one index for this table, the widget
// arrays and the cast to Level, so a row moved here alone would put a caption beside the wrong
// price.
const LevelRow kRows[7] = {
    {"cx_prKH", nullptr, {}},
    {"Cx_prFo", "Sp_Fo", u"اصلاح قيمت فـروش عمده :"_s},
    {"Cx_prRe", "Sp_RE", u"اصلاح قيمت خرده فروشي:"_s},
    {"Cx_PrFo2", "Sp_Fo2", u"اصلاح  قيمت مصرف کننده :\n(فروش دوم)"_s},
    {"Cx_PrFo3", "Sp_Fo3", u"اصلاح قيمت فروش سوم :"_s},
    {"Cx_PrFo4", "Sp_Fo4", u"اصلاح قيمت فروش چهارم:"_s},
    {"Cx_PrFo5", "Sp_Fo5", u"اصلاح قيمت فروش پنجم :"_s},
};

} // namespace

Currency roundToNuRound(Currency amount, int nuRound)
{
    // The negative digit count rounds to the left of the decimal point: 14,195 becomes 14,200 with
    // nuRound 1 and with nuRound 2. With 0 the amount is still rounded, to whole units.
    return amount.round(-nuRound, Rounding::HalfUp);
}

Currency markupPrice(Currency purchase, int percent, Currency current, int nuRound)
{
    // Without a purchase price or a percentage there is nothing to compute from, so a price typed
    // by hand survives a recalculation instead of being overwritten with 0 or with the bare
    // purchase price.
    if (purchase <= Currency() || percent <= 0)
        return current;
    // Worked example: purchase 12,340 at 15 percent gives 185,100 / 100 = 1,851, so 14,191 in all,
    // which becomes 14,190 with nuRound 1 and 14,200 with nuRound 2. The multiplication comes
    // before the division so that the percentage is not cut to a fraction first.
    return roundToNuRound(purchase + (purchase * percent).divided(100, Rounding::HalfUp), nuRound);
}

TFEditPrice::TFEditPrice(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FEditPrice"_s);
    setWindowTitle(u"اصلاح قيمت کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    LName = new QLabel(this);
    LName->setObjectName(u"LName"_s);
    layout->addWidget(LName);

    auto* grid = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        edits[i] = new AmountEdit(this);
        edits[i]->setObjectName(QLatin1String(kRows[i].editName));
        edits[i]->setValue(Currency());
        edits[i]->installEventFilter(this);
        if (i == Kh) {
            cxCheckBox2 = new QCheckBox(u"اصلاح قيمت خـــريد "_s, this);
            cxCheckBox2->setObjectName(u"cxCheckBox2"_s);
            grid->addWidget(cxCheckBox2, i, 0);
            edits[i]->setEnabled(false);
            // The purchase box starts disabled to match the unticked switch and follows it from
            // here on. Even while disabled it holds the price that the markups are computed from.
            connect(cxCheckBox2, &QCheckBox::toggled, edits[i], &QWidget::setEnabled);
        } else {
            grid->addWidget(new QLabel(kRows[i].caption, this), i, 0);
            percents[i] = new QSpinBox(this);
            percents[i]->setObjectName(QLatin1String(kRows[i].percentName));
            // Negative percentages cannot be entered, so a markup never goes below the purchase
            // price before rounding. The value 0 means that the level keeps its present price.
            percents[i]->setRange(0, 100000);
            percents[i]->setSuffix(u"%"_s);
            percents[i]->installEventFilter(this);
            calcButtons[i] = new QToolButton(this);
            calcButtons[i]->setText(u"="_s);
            calcButtons[i]->setToolTip(u"محاسبه مبلغ از روي درصد"_s);
            // A copy for the lambda, which runs long after the loop variable is gone.
            const auto level = Level(i);
            connect(calcButtons[i], &QToolButton::clicked, this, [this, level] { calculate(level); });
            grid->addWidget(percents[i], i, 2);
            grid->addWidget(calcButtons[i], i, 3);
        }
        grid->addWidget(edits[i], i, 1);
    }
    layout->addLayout(grid);

    auto* rounding = new QHBoxLayout;
    cxCheckBox1 = new QCheckBox(u"مبالغ رند شوند"_s, this);
    cxCheckBox1->setObjectName(u"cxCheckBox1"_s);
    RbOneDigit = new QRadioButton(u"تا يک رقم"_s, this);
    RbTwoDigits = new QRadioButton(u"تا دو رقم"_s, this);
    RbOneDigit->setChecked(true);
    // Makes the two radio buttons exclude each other. The rounding checkbox stays out of the
    // group, since it is switched on and off independently of them.
    auto* choice = new QButtonGroup(this);
    choice->addButton(RbOneDigit);
    choice->addButton(RbTwoDigits);
    // The clicked signal comes from user actions, not from setChecked, so code that ticks one of
    // these buttons must also call updateNuRound for NuRound to follow.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(cxCheckBox1), static_cast<QAbstractButton*>(RbOneDigit),
          static_cast<QAbstractButton*>(RbTwoDigits)})
        connect(b, &QAbstractButton::clicked, this, [this] { updateNuRound(); });
    rounding->addWidget(cxCheckBox1);
    rounding->addWidget(RbOneDigit);
    rounding->addWidget(RbTwoDigits);
    BtnRecalc = new QToolButton(this);
    BtnRecalc->setText(u"F5"_s);
    BtnRecalc->setToolTip(u"بروزساني مبالغ = F5"_s);
    connect(BtnRecalc, &QToolButton::clicked, this, &TFEditPrice::recalculate);
    rounding->addWidget(BtnRecalc);
    layout->addLayout(rounding);

    ChLast = new QCheckBox(u"تاثير گذار برروي آخرين قيمت"_s, this);
    ChLast->setObjectName(u"ChLast"_s);
    ChLast->setChecked(true);
    ChLast->installEventFilter(this);
    layout->addWidget(ChLast);

    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تائيد    Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    // Enter steps through the fields in this dialog. An auto-default button in a QDialog could be
    // pressed by that same key, so the property is turned off for OK and for Cancel.
    BtnOk->setAutoDefault(false);
    BtnCancel = new QPushButton(u"انصراف    Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    BtnCancel->setAutoDefault(false);
    connect(BtnOk, &QPushButton::clicked, this, &TFEditPrice::confirm);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { confirm(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F5), [this] { recalculate(); });
}

void TFEditPrice::fill(const QString& name, const PriceLevels& p)
{
    LName->setText(name);
    // The array follows the Level order, so each value lands in the box with the same index.
    const Currency values[7] = {p.kh, p.fo, p.re, p.f2, p.f3, p.f4, p.f5};
    for (int i = 0; i < 7; ++i)
        edits[i]->setValue(values[i]);
}

PriceLevels TFEditPrice::prices() const
{
    // All seven members have the same type, so the compiler would not notice two of them swapped;
    // the order here has to be that of PriceLevels.
    return {edits[Kh]->value(), edits[Fo]->value(), edits[Re]->value(), edits[F2]->value(),
            edits[F3]->value(), edits[F4]->value(), edits[F5]->value()};
}

Currency TFEditPrice::purchaseToSave() const
{
    // Since checkPrices refuses a negative purchase price, a -1 seen after OK can only come from
    // the unticked switch and not from a typed amount.
    return cxCheckBox2->isChecked() ? edits[Kh]->value() : Currency::fromUnits(-1);
}

void TFEditPrice::updateNuRound()
{
    // The unticked checkbox wins over both radio buttons and gives 0. Otherwise two digits give 2
    // and one digit gives 1, the choice preset in the constructor. Prices already shown stay as
    // they are until they are calculated again.
    NuRound = !cxCheckBox1->isChecked() ? 0 : RbTwoDigits->isChecked() ? 2 : 1;
}

void TFEditPrice::calculate(Level level)
{
    // The purchase level has no percentage box, so going on would dereference a null pointer.
    if (level == Kh)
        return;
    edits[level]->setValue(
        markupPrice(edits[Kh]->value(), percents[level]->value(), edits[level]->value(), NuRound));
    // Focus moves to the price even when markupPrice kept it, so Enter in a percentage box leads
    // to its amount, where it can be corrected by hand.
    edits[level]->setFocus();
}

void TFEditPrice::recalculate()
{
    // Every level is computed from the purchase price alone, so the order does not affect the
    // amounts. It does decide the focus, which ends on the fifth price because calculate moves it
    // each time.
    for (Level level : {Fo, Re, F2, F3, F4, F5})
        calculate(level);
}

bool TFEditPrice::refuse(Level level, const QString& text, bool zero)
{
    // Always returns false, so checkPrices can refuse and leave in one statement. The message
    // comes first, while the box still shows the rejected amount; only then is it set to 0 and
    // focused.
    ShowInfoMessage(text);
    if (zero)
        edits[level]->setValue(Currency());
    edits[level]->setFocus();
    return false;
}

bool TFEditPrice::checkPrices()
{
    const Currency zero;
    // One snapshot serves all the checks. It cannot go stale, because each refusal that changes a
    // box also ends the method.
    const PriceLevels p = prices();
    if (p.kh < zero)
        return refuse(Kh, u"قيمت خريد کالا نمي توان منفي باشد"_s);
    if (p.fo < zero)
        return refuse(Fo, u"قيمت فروش کالا نمي توان منفي باشد"_s);
    // Zero counts as "not set" in the comparisons: purchase 1,000 with wholesale 900 is refused,
    // but purchase 1,000 with wholesale 0 passes. Since the refusal resets wholesale to 0, a
    // second OK gets past this check.
    if (p.kh > zero && p.fo > zero && p.kh > p.fo)
        return refuse(Fo, u"قيمت فروش کالا نمي توان از قیمت خرید کالا کمتر باشد"_s);
    if (p.re < zero)
        return refuse(Re, u"قيمت خرده فروشي کالا نمي توان منفي باشد"_s);
    // Wholesale above counter-sale, such as 1,200 against 1,100, is a question and not a refusal.
    // Yes continues with the remaining checks; any other answer keeps the dialog open with both
    // amounts untouched.
    if (p.re > zero && p.fo > zero && p.fo > p.re &&
        AskMessage(
            u"شما قیمت فروش عمده را بیشتر از قیمت خرده فروشی اعلان کرده اید\r\nآیا قیمتهای وارد شده صحیح می باشد؟"_s,
            MsgWarning, MbYesNo) != MrYes) {
        edits[Re]->setFocus();
        return false;
    }
    if (p.f2 < zero)
        return refuse(F2, u"قيمت فروش دوم کالا نمي توان منفي باشد"_s);
    if (p.f2 > zero && p.re > zero && p.f2 < p.re)
        return refuse(F2, u"قيمت فروش کالا نمي توان از مصرف کننده کالا بیشتر باشد"_s);
    if (p.f3 < zero)
        return refuse(F3, u"قيمت فروش سوم کالا نمي توان منفي باشد"_s);
    if (p.f4 < zero)
        return refuse(F4, u"قيمت فروش چهارم کالا نمي توان منفي باشد"_s);
    if (p.f5 < zero)
        return refuse(F5, u"قيمت فروش پنجم کالا نمي توان منفي باشد"_s);
    return true;
}

void TFEditPrice::confirm()
{
    if (checkPrices())
        done(QDialog::Accepted);
}

void TFEditPrice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A disabled widget cannot take the focus, so while the purchase switch is off the entry
    // starts at the first sale percentage.
    if (edits[Kh]->isEnabled())
        edits[Kh]->setFocus();
    else
        percents[Fo]->setFocus();
}

bool TFEditPrice::eventFilter(QObject* watched, QEvent* event)
{
    // Handles the keys of the price boxes, the percentage boxes and ChLast. Returning true
    // consumes the key, so neither the box nor the dialog acts on it as well.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    for (int i = 0; i < 7; ++i) {
        // Together with the price branch below, this makes Enter run percentage, price, next
        // percentage. The null entry for the purchase level never matches, since a watched object
        // is not null.
        if (watched == percents[i] && enter) {
            calculate(Level(i));
            return true;
        }
        if (watched == edits[i] && (enter || key == Qt::Key_Down)) {
            // Enter goes to the next row's percentage, Down to the next price; after the fifth, ChLast.
            if (i == F5)
                ChLast->setFocus();
            else if (enter)
                percents[i + 1]->setFocus();
            else
                edits[i + 1]->setFocus();
            return true;
        }
    }
    if (watched == ChLast && (enter || key == Qt::Key_Down)) {
        BtnOk->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

PriceLevels storedPrices(const QString& kCode)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId WHERE K_Code = :K)sql"_s);
    q.setParam(u"K"_s, kCode);
    q.open();
    // An unknown code gives default prices, so the caller cannot tell it from an item whose prices
    // are all 0.
    if (q.isEmpty())
        return {};
    const auto at = [&](const char* column) { return q.fieldByName(QLatin1String(column)).asCurrency(); };
    return {at("K_PrKH"), at("K_PrFo"), at("K_PrRe"), at("P_Fo2"), at("P_Fo3"), at("P_Fo4"), at("P_Fo5")};
}

bool editItemPrices(QWidget* owner, const QString& kCode, const QString& name, const PriceLevels& shown)
{
    TFEditPrice dialog(owner);
    dialog.fill(name, shown);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return false;
    // The dialog object outlives its modal run, so its boxes can still be read here. The purchase
    // price goes through purchaseToSave and not p.kh, or an untouched one would be sent as a
    // change.
    const PriceLevels p = dialog.prices();
    return UpdateKalaPrices(kCode, dialog.purchaseToSave(), p.fo, p.re, p.f2, p.f3, p.f4, p.f5);
}

void registerEditPriceOperation()
{
    // The item-details dialog of invoice lines: its line price is the purchase price offered.
    RegisterFormOperation(u"EditKalaPrices"_s, [](const QVariantList& args) -> QVariant {
        // Arguments go by position: code, name, purchase price. QVariantList::value yields an
        // invalid variant past the end, so a short list gives an empty text or a price of 0 and
        // does not fail.
        const QString code = args.value(0).toString();
        PriceLevels shown = storedPrices(code);
        const Currency offered = args.value(2).value<Currency>();
        // A line price above 0 replaces the stored one: stored 1,000 and offered 1,200 shows 1,200
        // and bases the markups on it. It is saved as the purchase price only if the user ticks
        // the switch.
        if (offered > Currency())
            shown.kh = offered;
        return editItemPrices(nullptr, code, args.value(1).toString(), shown);
    });
}

} // namespace goods
