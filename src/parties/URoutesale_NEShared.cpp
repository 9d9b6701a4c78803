#include "URoutesale_NEShared.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace parties::routesale
{

void fillLookup(QComboBox* box, const QString& sql, int keyColumn, int textColumn, const engine::Params& params)
{
    const QSignalBlocker quiet(box);
    box->clear();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    for (const engine::Row& r : q.rows().rows)
        box->addItem(r[textColumn].toString(), r[keyColumn].toString().trimmed());
    box->setCurrentIndex(-1);
}

QString keyOf(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

bool chooseKey(QComboBox* box, const QString& key)
{
    box->setCurrentIndex(key.isEmpty() ? -1 : box->findData(key.trimmed()));
    return box->currentIndex() >= 0;
}

QLineEdit* solarDateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setInputMask(u"9999/99/00; "_s);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

QString dateText(const QLineEdit* box)
{
    return box->text().remove(u' ');
}

bool dateEntered(const QLineEdit* box)
{
    return !dateText(box).remove(u'/').isEmpty();
}

QLineEdit* amountBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::LeftToRight);
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        if (const auto amount = amountOf(box))
            setAmount(box, *amount);
    });
    return box;
}

std::optional<Currency> amountOf(const QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return Currency::parse(text);
}

void setAmount(QLineEdit* box, Currency amount)
{
    const qint64 units = amount.raw() / Currency::Scale;
    const qint64 fraction = amount.raw() % Currency::Scale;
    QString text = QLocale(QLocale::English).toString(units);
    if (fraction != 0)
        text += u'.' + QString::number(std::abs(fraction)).rightJustified(4, u'0');
    box->setText(text);
}

bool refuse(const QString& message, QWidget* box)
{
    ShowInfoMessage(message);
    box->setFocus();
    if (auto* lookup = qobject_cast<QComboBox*>(box); lookup && lookup->isVisible())
        lookup->showPopup();
    return false;
}

} // namespace parties::routesale
