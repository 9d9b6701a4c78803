/*
 * Prices an item in three stages: it reads the party's group and the item, settles on one formula
 * with its rounding settings, then evaluates and rounds. A stage that finds nothing returns a zero
 * Currency at once, and calcPriceForGuy passes that on as an ordinary answer. Rows are read by
 * column position, so the SELECT lists and the indexes below must change together.
 */
#include "PartyPrices.h"

#include "base/PriceFormula.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

// Zero stands for each way of having no price, so a caller cannot tell an unknown item from a
// formula that failed.
Currency partyPrice(engine::Connection& db, const QString& guyCode, const QString& kalaCode)
{
    const engine::ResultSet group = db.query(uR"sql(
        SELECT GG.GG_Id, COALESCE(GG.GG_Formula, ''), GG.RndAfterCalcValue, GG.RndKind, GG.RndDigit
        FROM Guys G JOIN Guy_Group GG ON GG.GG_Id = G.G_Group AND GG.GG_IsPriceGroup = 1
        WHERE G.Guy_Code = :G)sql"_s,
                                             {{u"G"_s, guyCode}});
    if (group.isEmpty())
        return {};
    // Columns 0 to 6 are the list prices in the order of the formula's tokens; 7 and 8 are the
    // section and goods group used to find a line. The LEFT JOIN keeps an item without a section
    // row, which a group formula or an item line can still price.
    const engine::ResultSet item = db.query(uR"sql(
        SELECT K.K_PrKH, K.K_PrFo, K.K_PrRe, K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5, K.K_GI, GI.GI_PCode
        FROM KalaId K LEFT JOIN GI_Kala GI ON GI.GI_Code = K.K_GI
        WHERE K.K_Code = :K)sql"_s,
                                            {{u"K"_s, kalaCode}});
    if (item.isEmpty())
        return {};
    const engine::Row& k = item.rows[0];
    const qint64 groupId = group.rows[0][0].toLongLong();
    QString formula = group.rows[0][1].toString().trimmed();
    // The order is switch, kind, digits, and the line's values below are put in the same order.
    engine::Row rounding{group.rows[0][2], group.rows[0][3], group.rows[0][4]};
    if (formula.isEmpty()) {
        // One indexed lookup per scope: an item line before a section line before a goods-group line.
        const engine::ResultSet line = db.query(
            uR"sql(
            SELECT GGD_Formula, RndAfterCalcValue, RndKind, RndDigit, 0 AS Rank, GGD_RowID FROM Guy_Group_Detail
            WHERE GGD_Id = :Id AND GGD_K_Code = :K AND GGD_DecisionBase = 'KC'
            UNION ALL
            SELECT GGD_Formula, RndAfterCalcValue, RndKind, RndDigit, 1, GGD_RowID FROM Guy_Group_Detail
            WHERE GGD_Id = :Id AND GGD_K_I = :I AND GGD_DecisionBase = 'KI'
            UNION ALL
            SELECT GGD_Formula, RndAfterCalcValue, RndKind, RndDigit, 2, GGD_RowID FROM Guy_Group_Detail
            WHERE GGD_Id = :Id AND GGD_K_G = :G AND GGD_DecisionBase = 'KG'
            ORDER BY 5, 6 DESC LIMIT 1)sql"_s,
            {{u"Id"_s, groupId}, {u"K"_s, kalaCode}, {u"I"_s, k[7].toString()}, {u"G"_s, k[8].toString()}});
        if (line.isEmpty())
            return {};
        formula = line.rows[0][0].toString().trimmed();
        // The rounding goes with the formula, so the group's own settings no longer count once a
        // line is used.
        rounding = {line.rows[0][1], line.rows[0][2], line.rows[0][3]};
    }
    const auto parsed = priceformula::priceFormulaCache().formula(groupId, formula);
    if (!parsed)
        return {};
    priceformula::ItemPrices prices;
    // PriceTokenCount must not pass the seven price columns, as k[7] is already the section code.
    for (int i = 0; i < priceformula::PriceTokenCount; ++i)
        prices[i] = Currency::fromRaw(k[i].toLongLong());
    const priceformula::EvalResult r = parsed->evaluate(prices);
    if (!r.ok())
        return {};
    Currency price = r.value;
    if (rounding[0].toInt() == 1) {
        try {
            // The kind is trimmed and upper-cased, so "u " counts as "U"; any other text passes
            // false.
            price = priceformula::RoundAfterCalculation(price, rounding[2].toInt(),
                                                        rounding[1].toString().trimmed().toUpper() == u"U");
        } catch (const CurrencyOverflow&) {
            return {};
        }
    }
    return price > Currency() ? price : Currency();
}

int calcPriceForGuy(engine::ProcedureContext& ctx)
{
    const Currency price = partyPrice(ctx.db, ctx.param(u"GuyCode"_s).toString().trimmed(),
                                      ctx.param(u"KalaCode"_s).toString().trimmed());
    ctx.setOutput(u"RetValue"_s, QVariant(price.raw()));
    return 1;
}

} // namespace server::goods
