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
    EdColorQty->setRange(-1e9, 1e9);
    EdColorQty->setDecimals(0);
    form->addRow(u"تعداد يا مقدار :"_s, EdColorQty);
    Pages->addTab(TAB_COLOR, u"رنگ"_s);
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
    connect(EdColorQty->findChild<QLineEdit*>(), &QLineEdit::returnPressed, this,
            &TFSelectColor_Exp::OkClick);
}

void TFSelectColor_Exp::showColor(const QString& code, const QString& name, double stock,
                                  double selectableQty, int decimals)
{
    LColorCode->setText(code);
    LColorName->setText(name);
    colorStock = stock;
    selectable = selectableQty;
    LColorStock->setText(QString::number(stock, 'f', decimals));
    LSelectable->setText(QString::number(selectableQty, 'f', m_policy.selectableDecimals));
    EdColorQty->setDecimals(decimals);
    EdColorQty->setFocus();
}

double TFSelectColor_Exp::quantity() const
{
    return EdColorQty->value();
}

void TFSelectColor_Exp::OkClick()
{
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
        const double shown = std::round(q * 1000) / 1000;
        if (shown > colorStock + 1e-9 && server::stock::kalaCtrl(ActiveYearConnection().engineConnection(),
                                                                 SelectedA_Code, SelectedK_Code))
            return refuse(u"مقدار مورد درخواست بيشتر از موجودي رنگ کالا است"_s);
        if (shown > selectable + 1e-9)
            return refuse(u"مقدار مورد درخواست بيشتر از مقدار قابل انتخاب است"_s);
    }
    done(1);
}

} // namespace stock
