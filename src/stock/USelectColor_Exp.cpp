/*
 * Asks for one quantity, either for a colour or for a batch, and closes only when the quantity
 * passes the checks. The caller sets the item, warehouse and document kind, then calls showColor
 * or showBatch, which fill a page and keep the stock figures for later. The current tab decides
 * everything after that: which box is read and which checks OkClick runs. An accepted entry ends
 * with result 1 and the cancel button with 2, after which the quantity and note can still be read
 * from the dialog.
 */
#include "USelectColor_Exp.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "server/stock/StockMovement.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

// The policy is kept as a reference, so the object passed in must outlive the dialog; a temporary
// would leave m_policy dangling.
TFSelectColor_Exp::TFSelectColor_Exp(const ModelSplitPolicy& policy, QWidget* parent)
    : QDialog(parent), m_policy(policy)
{
    setObjectName(policy.counting ? u"TFSelectColor_ExpForStockTaking"_s : u"TFSelectColor_Exp"_s);
    setWindowTitle(u"مشخصات رنگ کالاي انتخاب شده"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    TAB_COLOR = new QWidget(Pages);
    auto* form = new QFormLayout(TAB_COLOR);
    LColorCode = new QLabel(TAB_COLOR);
    LColorName = new QLabel(TAB_COLOR);
    LColorStock = new QLabel(TAB_COLOR);
    LSelectable = new QLabel(TAB_COLOR);
    form->addRow(u"کد رنگ :"_s, LColorCode);
    form->addRow(u"نام رنگ :"_s, LColorName);
    form->addRow(u"موجودي رنگ : "_s, LColorStock);
    form->addRow(u"تعداد قابل انتخاب :"_s, LSelectable);
    EdColorQty = new QDoubleSpinBox(TAB_COLOR);
    EdColorQty->setObjectName(u"EdColorQty"_s);
    // A QDoubleSpinBox stops at 99.99 by default and would cut larger quantities. Negative values
    // can be typed too, and are refused with a message on confirming.
    EdColorQty->setRange(-1e9, 1e9);
    EdColorQty->setDecimals(0);
    form->addRow(u"تعداد يا مقدار :"_s, EdColorQty);
    Pages->addTab(TAB_COLOR, u"رنگ"_s);
    TAB_DATE = new QWidget(Pages);
    auto* dates = new QFormLayout(TAB_DATE);
    // Each pair holds the address of a label member, so the loop both creates the label and stores
    // it in the dialog.
    for (auto [label, caption] : {std::pair{&LKalaCode, u"کد کالا :"_s},
                                  {&LAnbarCode, u"کد انبار :"_s},
                                  {&LBatchStock, u"موجودي :"_s},
                                  {&LManuDate, u"تاريخ توليد :"_s},
                                  {&LManuShDate, u"تاريخ توليد شمسي :"_s},
                                  {&LExpDate, u"تاريخ انقضاء :"_s},
                                  {&LExpShDate, u"تاريخ انقضاء شمسي :"_s},
                                  {&LBatchNo, u"شماره توليد :"_s}}) {
        *label = new QLabel(TAB_DATE);
        dates->addRow(caption, *label);
    }
    EdExpQty = new QDoubleSpinBox(TAB_DATE);
    EdExpQty->setObjectName(u"EdExpQty"_s);
    EdExpQty->setRange(-1e9, 1e9);
    EdExpQty->setDecimals(0);
    dates->addRow(u"تعداد يا مقدار :"_s, EdExpQty);
    EdExpNote = new QLineEdit(TAB_DATE);
    dates->addRow(u"توضيــــح کالا"_s, EdExpNote);
    Pages->addTab(TAB_DATE, u"تاريخ انقضاء"_s);
    layout->addWidget(Pages);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFSelectColor_Exp::OkClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    // The spin box has no public access to its inner line edit, so it is found as a child in order
    // to catch Enter.
    connect(EdColorQty->findChild<QLineEdit*>(), &QLineEdit::returnPressed, this,
            &TFSelectColor_Exp::OkClick);
    // On the expiry page Enter in the quantity moves to the note, Enter in the note confirms.
    connect(EdExpQty->findChild<QLineEdit*>(), &QLineEdit::returnPressed, EdExpNote,
            qOverload<>(&QWidget::setFocus));
    connect(EdExpNote, &QLineEdit::returnPressed, this, &TFSelectColor_Exp::OkClick);
    // showColor does not switch pages and relies on this start page; showBatch selects the date
    // page itself.
    Pages->setCurrentWidget(TAB_COLOR);
}

void TFSelectColor_Exp::showBatch(const QString& batch, const QString& manu, const QString& manuSh,
                                  const QString& expiry, const QString& expirySh, double stock, int decimals)
{
    setWindowTitle(u"مشخصات تاريخ انقضا هاي انتخاب شده"_s);
    Pages->setCurrentWidget(TAB_DATE);
    // Both codes are read from the public fields, so they must be set before this call or the
    // labels stay blank.
    LKalaCode->setText(SelectedK_Code);
    LAnbarCode->setText(SelectedA_Code);
    batchStock = stock;
    LBatchStock->setText(QString::number(stock, 'f', decimals));
    LManuDate->setText(manu);
    LManuShDate->setText(manuSh);
    LExpDate->setText(expiry);
    LExpShDate->setText(expirySh);
    LBatchNo->setText(batch);
    EdExpQty->setDecimals(decimals);
    EdExpQty->setFocus();
}

QString TFSelectColor_Exp::note() const
{
    return EdExpNote->text();
}

// A refusal shows its text and leaves the dialog open with the focus in the quantity.
void TFSelectColor_Exp::confirmBatch()
{
    const double q = EdExpQty->value();
    const auto refuse = [this](const QString& text) {
        ShowInfoMessage(text);
        EdExpQty->setFocus();
    };
    if (!(q > 0))
        return refuse(
            u"لطفا\" تعداد يا مقدار مورد نظر را وارد نماييد\rاين مقدار نمي تواند کوچکتر يا مساوي با صفر باشد"_s);
    // The margin absorbs floating-point noise: 0.1 + 0.2 against a stock of 0.3 still passes. The
    // kalaCtrl query comes last, so the database is asked only when an outgoing quantity exceeds
    // the stock.
    if (isOutgoing(documentKind) && q > batchStock + 1e-9 &&
        server::stock::kalaCtrl(ActiveYearConnection().engineConnection(), SelectedA_Code, SelectedK_Code))
        return refuse(u"مقدار مورد درخواست بيشتر از موجودي کالا است"_s);
    done(1);
}

void TFSelectColor_Exp::showColor(const QString& code, const QString& name, double stock,
                                  double selectableQty, int decimals)
{
    LColorCode->setText(code);
    LColorName->setText(name);
    colorStock = stock;
    selectable = selectableQty;
    LColorStock->setText(QString::number(stock, 'f', decimals));
    // The selectable quantity is shown with the policy's own decimals, not with those of the item.
    LSelectable->setText(QString::number(selectableQty, 'f', m_policy.selectableDecimals));
    EdColorQty->setDecimals(decimals);
    EdColorQty->setFocus();
}

// Reads the box of the current page, so the answer changes if the tab is switched.
double TFSelectColor_Exp::quantity() const
{
    return Pages->currentWidget() == TAB_DATE ? EdExpQty->value() : EdColorQty->value();
}

void TFSelectColor_Exp::OkClick()
{
    if (Pages->currentWidget() == TAB_DATE)
        return confirmBatch();
    const double q = quantity();
    const auto refuse = [this](const QString& text) {
        ShowInfoMessage(text);
        EdColorQty->setFocus();
    };
    if (!(q > 0))
        return refuse(
            u"لطفا\" تعداد يا مقدار رنگ مورد نظر را وارد نماييد\rاين مقدار نمي تواند کوچکتر يا مساوي با صفر باشد"_s);
    // A count is not tested against stock or the selectable quantity: the colour form's totals check
    // refuses sums that differ.
    if (!m_policy.counting && isOutgoing(documentKind)) {
        // Only the compared value is rounded, to three decimals: 2.5004 counts as 2.5 against a
        // stock of 2.5. quantity() still returns what the box holds.
        const double shown = std::round(q * 1000) / 1000;
        if (shown > colorStock + 1e-9 && server::stock::kalaCtrl(ActiveYearConnection().engineConnection(),
                                                                 SelectedA_Code, SelectedK_Code))
            return refuse(u"مقدار مورد درخواست بيشتر از موجودي رنگ کالا است"_s);
        // This limit holds even where kalaCtrl does not enforce the stock. With 10 in stock and 4
        // selectable, 6 passes the first test and is refused here.
        if (shown > selectable + 1e-9)
            return refuse(u"مقدار مورد درخواست بيشتر از مقدار قابل انتخاب است"_s);
    }
    done(1);
}

} // namespace stock
