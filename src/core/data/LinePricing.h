#pragma once

// The unit price a new invoice line is proposed: one decision for the item-details dialog's fill and for
// the lines entered without a dialog ("#" entries, scale labels without a price).

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"

#include <QString>

#include <functional>
#include <optional>

namespace lineentry
{

// The item's list prices and the warehouse's last prices.
struct ItemPrices {
    Currency listKh, listFo, listRe, fo2, fo3, fo4, fo5;
    Currency lastKh, lastFo; // L_P_Kharid, L_P_Forosh of the warehouse
};

// The company's price settings (Fo_DefKindKalaPrice, Fo_DefValueKalaPrice, Kh_DefKindKalaPrice).
struct PriceSettings {
    QString saleKind, saleValue, purchaseKind;
};

// The last rate of the item for the counter-party account and the kind (GetKalaRate).
using LastRate = std::function<Currency(const QString& account, Type_Factors kind)>;

// The proposed price; none when the settings name no source (the dialog then keeps its own price, an
// entry without a dialog takes 0). A sale takes the party's price when it is above 0; a return the last
// rate for the counter-party account, or the warehouse's last sale (purchase) price without one.
std::optional<Currency> ProposedKalaPrice(Type_Factors kind, Currency partyPrice,
                                          const PriceSettings& settings, const QString& counterAccount,
                                          const ItemPrices& prices, const LastRate& lastRate);

// The settings as the company options hold them.
PriceSettings CurrentPriceSettings();

} // namespace lineentry
