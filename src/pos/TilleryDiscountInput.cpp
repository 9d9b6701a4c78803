#include "TilleryDiscountInput.h"

#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace Qt::Literals::StringLiterals;

namespace tillerydiscount
{

QString PercentTooLargeText()
{
    return u"ميزان درصد نمي تواند بزرگتر از 100 باشد"_s;
}

QComboBox* newKindBox(QWidget* parent, const QString& name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(u"مبلغ"_s, 0);
    box->addItem(u"درصد"_s, 1);
    box->setCurrentIndex(-1);
    return box;
}

QLineEdit* newValueBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValueKind(box, 0);
    return box;
}

void setValueKind(QLineEdit* value, int kind)
{
    // An amount in whole rials (thousands grouped or not); a percent with at most three decimals.
    static const QRegularExpression amount(uR"(\d{0,15}|\d{1,3}(,\d{3}){0,4})"_s);
    static const QRegularExpression percent(uR"(\d{0,3}(\.\d{0,3})?)"_s);
    delete value->validator();
    value->setValidator(new QRegularExpressionValidator(kind == 1 ? percent : amount, value));
    if (!value->hasAcceptableInput())
        value->clear();
}

std::optional<Currency> valueOf(QLineEdit* value, int kind, const QString& stop)
{
    const std::optional<Currency> typed = Currency::parse(value->text());
    if (!typed)
        return std::nullopt;
    if (kind == 1 && *typed > Currency::fromUnits(100)) {
        ShowInfoMessage(PercentTooLargeText() + stop);
        value->setText(u"1"_s);
        return std::nullopt;
    }
    return typed;
}

} // namespace tillerydiscount
