/*
 * Takes the quantity of one model and closes with 1 on OK or 2 on cancel. The caller sets the
 * public keys, calls showModel and then setQuantity; OkClick tests the value against stock,
 * selectable quantity and colours. Correct_Selected_Color links the parts: a changed quantity
 * clears it for a model with colours, and ColorsClick sets it again once the stored colour rows
 * match. CancelClick compares the same stored rows with the saved model quantity before it lets
 * the dialog close.
 */
#include "USelectModel.h"

#include "UFactorColor.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/stock/StockMovement.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

// The policy is kept by reference, so the caller's object must outlive the dialog.
TFSelectModel::TFSelectModel(const ModelSplitPolicy& policy, QWidget* parent)
    : QDialog(parent), m_policy(policy)
{
    setObjectName(policy.counting ? u"TFSelectModelForStockTaking"_s : u"TFSelectModel"_s);
    setWindowTitle(u"مشخصات طرح کالاي انتخاب شده"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    BtnColors = new QPushButton(u"F10 = ورود رنگهاي مختلف اين طرح از کالا"_s, this);
    BtnColors->setFlat(true);
    layout->addWidget(BtnColors);
    auto* form = new QFormLayout;
    LModelCode = new QLabel(this);
    LModelName = new QLabel(this);
    LModelStock = new QLabel(this);
    LSelectable = new QLabel(this);
    form->addRow(u"کد طرح :"_s, LModelCode);
    form->addRow(u"نام طرح :"_s, LModelName);
    form->addRow(u"موجودي طرح : "_s, LModelStock);
    form->addRow(u"تعداد قابل انتخاب :"_s, LSelectable);
    EdQty = new QDoubleSpinBox(this);
    EdQty->setObjectName(u"EdQty"_s);
    EdQty->setRange(-1e9, 1e9);
    EdQty->setDecimals(0);
    form->addRow(u"تعداد يا مقدار :"_s, EdQty);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFSelectModel::OkClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(BtnColors, &QPushButton::clicked, this, &TFSelectModel::ColorsClick);
    // Any change of the quantity asks for the colours again.
    connect(EdQty, &QDoubleSpinBox::valueChanged, this, [this] { Correct_Selected_Color = !m_hasColor; });
    // Keys may be delivered to the spin box or to its inner line edit, so both are watched. The
    // filter on the dialog itself catches F10 when another child has the focus and passes the key
    // up.
    EdQty->installEventFilter(this);
    EdQty->findChild<QLineEdit*>()->installEventFilter(this);
    installEventFilter(this);
}

// Call this before setQuantity: the box starts with no decimals, so 2.5 set earlier would be
// rounded to a whole number.
void TFSelectModel::showModel(const QString& code, const QString& name, double stock, double selectableQty,
                              bool hasColor, int decimals)
{
    m_model = code;
    m_modelName = name;
    m_stock = stock;
    m_selectable = selectableQty;
    m_hasColor = hasColor;
    m_decimals = decimals;
    LModelCode->setText(code);
    LModelName->setText(name);
    LModelStock->setText(QString::number(stock, 'f', decimals));
    LSelectable->setText(QString::number(selectableQty, 'f', m_policy.selectableDecimals));
    BtnColors->setEnabled(hasColor);
    EdQty->setDecimals(decimals);
    Correct_Selected_Color = !hasColor;
}

// A value that differs from the current one clears the colour flag for a model with colours, so a
// caller that knows the colours match must set the flag afterwards.
void TFSelectModel::setQuantity(double qty)
{
    EdQty->setValue(qty);
}

double TFSelectModel::quantity() const
{
    return EdQty->value();
}

void TFSelectModel::refuse(const QString& text)
{
    ShowInfoMessage(text);
    EdQty->setFocus();
}

// The cheap tests come first, so kalaCtrl is asked only when an outgoing quantity really exceeds
// the stock. The 1e-9 margin absorbs floating-point noise: 0.1 + 0.2 is not over a stock of 0.3.
bool TFSelectModel::overStock(double qty) const
{
    return m_policy.stockTests && isOutgoing(documentKind) && qty > m_stock + 1e-9 &&
           server::stock::kalaCtrl(ActiveYearConnection().engineConnection(), SelectedAnbarCode,
                                   SelectedKalaCode);
}

// Refuses at the first failed test, in the order positive, stock, selectable, colours, so colours
// are not requested for a quantity that would be turned down anyway.
bool TFSelectModel::checkModelQuantity()
{
    // Quantities are compared as the boxes show them.
    const double scale = std::pow(10.0, m_decimals);
    // With two decimals the scale is 100, so 2.5049999 becomes 250 / 100 = 2.5.
    const double q = std::round(quantity() * scale) / scale;
    if (!(q > 0)) {
        refuse(
            u"لطفا\" تعداد يا مقدار طرح مورد نظر را وارد نماييد\rاين مقدار نمي توان کوچکتر يا مساوي با صفر باشد"_s);
        return false;
    }
    if (overStock(q)) {
        refuse(u"مقدار مورد درخواست بيشتر از موجودي طرح کالا است"_s);
        return false;
    }
    // Incoming documents skip this limit unless the policy sets selectableAlways.
    if ((m_policy.selectableAlways || isOutgoing(documentKind)) && q > m_selectable + 1e-9) {
        refuse(u"مقدار مورد درخواست بيشتر از مقدار قابل انتخاب است"_s);
        return false;
    }
    if (!Correct_Selected_Color) {
        refuse(u"رنگ هاي انتخاب شده صحيح نيست"_s);
        // Opens the colours straight away but still returns false, so OK must be pressed again
        // even if they now add up.
        ColorsClick();
        return false;
    }
    return true;
}

void TFSelectModel::OkClick()
{
    if (checkModelQuantity())
        done(1);
}

void TFSelectModel::ColorsClick()
{
    // F10 arrives through the event filter whether or not the button is enabled, so the test is
    // needed here too.
    if (!m_hasColor)
        return;
    const double q = quantity();
    if (!(q > 0))
        return refuse(u"لطفا\" ابتدا تعداد طرح درخواستي را تعيين نماييد"_s);
    if (overStock(q))
        return refuse(u"مقدار مورد درخواست بيشتر از موجودي طرح کالا است"_s);
    TFFactorColor colors(m_policy, this);
    colors.setWindowTitle(colors.windowTitle() + u" "_s + m_modelName);
    colors.TmpFactorId = TmpFactorId;
    colors.ModelRowID = TmpModelRowId;
    colors.Selected_ACode = SelectedAnbarCode;
    colors.Selected_KCode = SelectedKalaCode;
    colors.Selected_MCode = m_model;
    colors.documentKind = documentKind;
    colors.decimals = m_decimals;
    colors.LAnbarName->setText(SelectedAnbarName);
    colors.LKalaName->setText(SelectedKalaName);
    colors.LModelName->setText(m_modelName);
    colors.EdRequest->setValue(q);
    // Stays false unless the colour dialog is confirmed and the stored rows add up: for a quantity
    // of 10, colours of 6 and 4 pass, 6 and 3 do not.
    Correct_Selected_Color = false;
    if (ModalRunner::exec(colors) == 1) {
        const ModelSplitStore s(m_policy, TmpFactorId, 0, SelectedAnbarCode, SelectedKalaCode);
        Correct_Selected_Color = sameShownQty(q, s.colorSum(m_model, qint64(TmpModelRowId)), m_decimals);
    }
}

// A model without colours closes at once. For a new row the colours entered are discarded; for a
// stored row they must match its saved quantity, or the dialog stays open and false is returned.
bool TFSelectModel::CancelClick()
{
    if (m_hasColor) {
        ModelSplitStore s(m_policy, TmpFactorId, 0, SelectedAnbarCode, SelectedKalaCode);
        if (TmpModelRowId <= 0) {
            // The colours entered for a model row that was never stored.
            s.discardWaitingColors(m_model);
        } else {
            const double colours = s.colorSum(m_model, qint64(TmpModelRowId));
            if (!sameShownQty(s.modelQty(qint64(TmpModelRowId)), colours, m_decimals)) {
                // With 5 saved and colours totalling 7, a box showing 7 may be confirmed instead,
                // while a box showing 5 requires the colours to be restored.
                ShowInfoMessage(
                    sameShownQty(quantity(), colours, m_decimals)
                        ? u"شما تعداد رنگ هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد رنگها را به حالت قبل در آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند"_s
                        : u"شما تعداد رنگ هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد رنگ کالاها را به فرم اوليه باز گردانيد."_s);
                return false;
            }
        }
    }
    done(2);
    return true;
}

// Replaces QDialog's own reject, so Esc cannot close the dialog past the colour check, and the
// result is 2.
void TFSelectModel::reject()
{
    CancelClick();
}

bool TFSelectModel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F10) {
            ColorsClick();
            return true;
        }
        if ((watched == EdQty || watched == EdQty->findChild<QLineEdit*>()) &&
            (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Enter settles outstanding colours first and goes on to OK in the same keystroke if
            // they match. Returning true consumes the key, so no default button is pressed as
            // well.
            if (!Correct_Selected_Color) {
                ColorsClick();
                if (!Correct_Selected_Color)
                    return true;
            }
            OkClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace stock
