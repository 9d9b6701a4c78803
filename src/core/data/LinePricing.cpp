/*
 * Works through the document kind and then the setting codes to find the price source. Prices and
 * settings arrive as arguments, and the last-rate look-up is a callback run just on the branches
 * that need it. CurrentPriceSettings builds the settings argument from the global CoOptions.
 */
#include "core/data/LinePricing.h"

#include "core/data/OptionReaders.h"

using namespace Qt::Literals::StringLiterals;

namespace lineentry
{

std::optional<Currency> ProposedKalaPrice(Type_Factors kind, Currency partyPrice, const PriceSettings& s,
                                          const QString& counterAccount, const ItemPrices& p,
                                          const LastRate& lastRate)
{
    switch (kind) {
    case F_BFO:
    case F_BKH:
        if (!counterAccount.isEmpty())
            return lastRate(counterAccount, kind);
        return kind == F_BFO ? p.lastFo : p.lastKh;
    case F_Fo: {
        if (partyPrice > Currency())
            return partyPrice;
        // Codes are trimmed and upper-cased first, so " la " counts as LA.
        const QString k = s.saleKind.trimmed().toUpper();
        // ZE proposes a real price of zero, which a caller can tell apart from nullopt, the answer
        // for an unknown code.
        if (k == u"ZE")
            return Currency();
        if (k == u"LA")
            return lastRate(counterAccount, F_Fo);
        if (k != u"LI")
            return std::nullopt;
        const QString v = s.saleValue.trimmed().toUpper();
        if (v == u"RE")
            return p.listRe;
        if (v == u"FO")
            return p.listFo;
        if (v == u"02")
            return p.fo2;
        if (v == u"03")
            return p.fo3;
        if (v == u"04")
            return p.fo4;
        if (v == u"05")
            return p.fo5;
        return std::nullopt;
    }
    case F_KH: {
        const QString k = s.purchaseKind.trimmed().toUpper();
        if (k == u"ZE")
            return Currency();
        if (k == u"LA")
            return lastRate(counterAccount, F_KH);
        if (k == u"LI")
            return p.listKh;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

PriceSettings CurrentPriceSettings()
{
    // Filled by position: the order must follow PriceSettings, and since the three fields are all
    // QString a swap would still compile.
    return {CoOptions.Fo_DefKindKalaPrice, CoOptions.Fo_DefValueKalaPrice, CoOptions.Kh_DefKindKalaPrice};
}

} // namespace lineentry
