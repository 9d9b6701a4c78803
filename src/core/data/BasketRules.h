#pragma once

// Baskets of the counter-sale keys added to a temporary invoice as item lines at once, priced for the
// party and with the counter-sale discount in force. Shared by the invoice form and the invoice editor's
// correction.

#include "base/Currency.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lineentry
{

// The counter-sale discount rule in force now (TilleryDiscountInForce: active, within its days and times,
// an "A" rule before the "L" rules, then the highest priority and the newest); id 0 when none.
struct TilleryScenario {
    qint64 id = 0;
    QString kindOfKala;
    int freeKind = 0;
    Currency freeQty;
};
TilleryScenario FindTilleryDiscount();

struct BasketTarget {
    qint64 tmpId = 0;
    QString aCode;                                      // the warehouse the items are looked for in
    std::function<Currency(const QString&)> partyPrice; // the party's group price of an item (0: none)
    bool taxOn = false;
    QString formName;
};
struct BasketAdded {
    struct Line {
        qint64 rowId = 0;
        QString kCode;
        double qty = 0;
    };
    int added = 0;
    std::vector<Line> lines; // the lines written, in the basket's order
    QStringList missing;     // the basket's codes not added: not in the warehouse, or of quantity 0
};
// The basket of the shortcut key (when `key` is not empty; compared lower-cased) or of the id, `count`
// times: one line per item found in the warehouse by barcode, user code, display code, then goods code.
BasketAdded AddBasketLines(const BasketTarget& target, const QString& key, qint64 basketId, double count);

QString BasketItemsMissingText();
// The missing-items message naming the codes.
QString BasketItemsMissingMessage(const QStringList& missing);

} // namespace lineentry
