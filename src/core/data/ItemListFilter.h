#pragma once

// Narrowing a shared item list (TItemLists): the goods picker's filter panel as a structured condition
// that reaches the server through the lists' &GI_Condition macro with every value bound, and the word
// filter that narrows the fetched rows on the client.
//
// The condition text is composed by the program from a fixed list of columns and operators; the codes,
// the comparison value and the property keys are only ever the bound parameters :GIF_Group,
// :GIF_Section, :GIF_Maker, :GIF_Value and :GIF_Prop1..:GIF_Prop5.
//
// The pure routines are inline so that the server-side benchmarks build them without the widget library.

#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"
#include "server/goods/GoodsStock.h"

#include <QStringList>
#include <QVector>
#include <array>

class TMSQuery;

// The columns a comparison may test, as the lists name them.
enum class ItemListColumn : quint8 {
    Stock,         // I.Mojodi: stock in the row's warehouse
    PurchasePrice, // K.K_PrKH (money)
    SalePrice,     // K.K_PrFo (money)
    SourceStock,   // S.Mojodi: source warehouse of a transfer list
    AllInventory,  // K.All_Inventory
    OutletStock,   // OZI.Stock of the outlet list
};

enum class ItemListCompare : quint8 { None, Greater, Equal, Less };

struct ItemListCondition {
    QString group;   // two-character group code; empty: any
    QString section; // five-character section code; empty: any
    QString maker;   // M_Code; empty: any
    ItemListColumn column = ItemListColumn::Stock;
    ItemListCompare compare = ItemListCompare::None;
    // The comparison value as the user typed it: a quantity, or an amount for the price columns.
    double value = 0;
    std::array<QVariant, 5> propertyKeys; // Kpr1_ID..Kpr5_ID; null: any

    bool isEmpty() const
    {
        if (!group.isEmpty() || !section.isEmpty() || !maker.isEmpty() || compare != ItemListCompare::None)
            return false;
        for (const QVariant& k : propertyKeys)
            if (!k.isNull())
                return false;
        return true;
    }
};

struct ItemListConditionSql {
    QString text; // for &GI_Condition: fixed fragments only
    engine::Params params;
};

inline const char* itemListColumnSql(ItemListColumn c)
{
    switch (c) {
    case ItemListColumn::Stock:
        return "I.Mojodi";
    case ItemListColumn::PurchasePrice:
        return "K.K_PrKH";
    case ItemListColumn::SalePrice:
        return "K.K_PrFo";
    case ItemListColumn::SourceStock:
        return "S.Mojodi";
    case ItemListColumn::AllInventory:
        return server::goods::kAllInventorySql;
    case ItemListColumn::OutletStock:
        return "OZI.Stock";
    }
    return "I.Mojodi";
}

inline ItemListConditionSql buildItemListCondition(const ItemListCondition& c)
{
    ItemListConditionSql out;
    if (!c.group.isEmpty()) {
        out.text += QStringLiteral(" AND (SUBSTR(K.K_GI, 1, 2) = :GIF_Group)");
        out.params.insert(QStringLiteral("GIF_Group"), c.group);
    }
    if (!c.section.isEmpty()) {
        out.text += QStringLiteral(" AND (K.K_GI = :GIF_Section)");
        out.params.insert(QStringLiteral("GIF_Section"), c.section);
    }
    if (!c.maker.isEmpty()) {
        out.text += QStringLiteral(" AND (K.M_Code = :GIF_Maker)");
        out.params.insert(QStringLiteral("GIF_Maker"), c.maker);
    }
    if (c.compare != ItemListCompare::None) {
        const char* op = c.compare == ItemListCompare::Greater ? " > "
                         : c.compare == ItemListCompare::Equal ? " = "
                                                               : " < ";
        out.text += QStringLiteral(" AND (%1%2:GIF_Value)")
                        .arg(QLatin1String(itemListColumnSql(c.column)), QLatin1String(op));
        // Prices are stored as ten-thousandths: the amount is compared in the same unit, exactly.
        const bool money = c.column == ItemListColumn::PurchasePrice || c.column == ItemListColumn::SalePrice;
        out.params.insert(QStringLiteral("GIF_Value"),
                          money ? QVariant(qint64(qRound64(c.value * 10000.0))) : QVariant(c.value));
    }
    for (int i = 0; i < 5; ++i) {
        if (c.propertyKeys[size_t(i)].isNull())
            continue;
        out.text += QStringLiteral(" AND (KPrp%1.Kpr%1_ID = :GIF_Prop%1)").arg(i + 1);
        out.params.insert(QStringLiteral("GIF_Prop%1").arg(i + 1), c.propertyKeys[size_t(i)]);
    }
    return out;
}

// The words of a word-filter text: separated by blanks, '+' or '-'.
inline QStringList wordFilterWords(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar ch : text) {
        if (ch.isSpace() || ch == QLatin1Char('+') || ch == QLatin1Char('-')) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// Every word somewhere in the value, in any letter case. Letter forms and digits are not folded: the
// Arabic and Persian yeh or kaf, Persian and Latin digits, are different characters here.
inline bool wordFilterMatches(const QString& value, const QStringList& words)
{
    for (const QString& w : words)
        if (!value.contains(w, Qt::CaseInsensitive))
            return false;
    return true;
}

// The rows (0-based) of a fetched list whose column keeps every word of the text; every row for a text
// without words.
inline QVector<int> wordFilterRows(const engine::ResultSet& rows, const QString& column, const QString& text)
{
    QVector<int> kept;
    const QStringList words = wordFilterWords(text);
    const int col = rows.columnIndex(column);
    kept.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        if (words.isEmpty() || (col >= 0 && wordFilterMatches(rows.rows[r][col].toString(), words)))
            kept << r;
    return kept;
}

// Puts the condition on a closed list's &GI_Condition with its values bound (an empty condition switches
// the macro off). The list is left closed; the caller opens it through TItemLists::openList.
void setItemListCondition(TMSQuery& list, const ItemListCondition& condition);
void clearItemListCondition(TMSQuery& list);
