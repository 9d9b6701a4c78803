#pragma once

// The trade lines of the issued invoices: one row per invoice line of a kind (sales, purchases, sales
// returns, purchase returns), or per party, item and warehouse with Tot = 1, filtered by what the caller
// gives. The sales are the wholesale invoices (F_Kind "ف.عمده") and the counter sales (F_Kind "ف.خرده",
// NuFactor the sale's R_Nu, Note its R_Note, its time of day HR_Time); a sales return is "ف.عمده", or
// "ف.خرده" when its link row names the counter sale it takes back (RefNu). The table functions Rep_Forosh,
// Rep_KHarid, Rep_BForosh and Rep_BKHarid take their arguments by name, in this order; an argument not given
// (or null) is no condition:
//   Tot ("1" totals), TCode (party account), KCode (item), AzDate, TaDate (Solar dates, or ISO
//   "yyyy-mm-dd" texts), on Rep_Forosh also AzTime, TaTime ("hh:mm:ss", the invoice's time of day),
//   K_Sazandeh (maker), K_Group (group), K_GroupItem (section), K_Prop1 .. K_Prop4 (property ids),
//   ProKind ('I' / 'E' supplier kind), ProCode (supplier code), GG_ID (the party's marketing group);
// and ours: Top (> 0: only the Top lines of the invoices with the highest numbers, newest first), Club (1:
// only the invoices whose party account belongs to a party with a club card).
//
// Columns: F_Kind, ProKind, NuGhabz, NuFactor, NuSanad, T_Code, T_Name, K_Code, K_GI, M_Code, ProCode,
// K_Name, Note, shdate, A_Name, Qty, Price, Takhfif, PriceKoll (the line less its discount), Tax,
// RefNu, RefNote, RefShDate, KDesc, and ours A_Code, RowID (the line), IdLinkNumber (the invoice's link).
// Lines come newest first (day, number, line). NuSanad is looked up once per invoice, not per line.
// Totals leave the invoice columns null and give Price as PriceKoll / Qty.
//
// A filter on the item seeks the lines' (K_Code, header) index: the last trades of an item read only
// that item's lines, however many lines the year holds.

#include "server/engine/Connection.h"
#include "server/engine/RowReader.h"

#include <QHash>
#include <QSet>

#include <functional>

#include <array>
#include <optional>
#include <utility>

namespace engine
{
class ProcedureContext;
}

namespace server::stock
{

enum class TradeKind { Sale, Purchase, SaleReturn, PurchaseReturn };

struct TradeFilter {
    bool totals = false;
    std::optional<QString> party, item;
    std::optional<QString> fromDate, toDate; // Solar
    std::optional<QString> fromTime, toTime; // sales only
    std::optional<QString> maker, group, section;
    std::array<std::optional<int>, 4> props;
    std::optional<QString> providerKind, providerCode;
    std::optional<int> partyGroup;
    bool clubMembers = false; // only parties with a club card
    int top = 0;              // 0: every line
    // Of the sales, the wholesale invoices only or the counter sales only (the other kinds have one source).
    enum class Sales { Both, Wholesale, Counter } sales = Sales::Both;
};

// The function's name of a kind ("Rep_Forosh", ...).
QString tradeFunctionName(TradeKind kind);

engine::ResultSet tradeLines(engine::Connection& db, TradeKind kind, const TradeFilter& filter);
// The statement tradeLines runs, with its values.
std::pair<QString, engine::Params> tradeLinesStatement(TradeKind kind, const TradeFilter& filter);

// The passing lines for grouping, lean: K_Code, K_GI, M_Code, T_Code, shdate, Qty, Gross (the line before its
// discount), Takhfif and PriceKoll (the line less its discount), one SELECT per source joined by UNION ALL,
// unordered; totals and Top are not read.
// Without `goodsColumns` K_GI and M_Code are null and the goods row is read only for a goods filter.
std::pair<QString, engine::Params> tradeLineAmountsStatement(TradeKind kind, const TradeFilter& filter,
                                                             bool goodsColumns = true);

// The distinct texts of lines read in memory, each kept once and known by its number (-1: null).
class TradeTexts
{
public:
    int id(engine::RowReader& reader, int column);
    int idOf(QByteArrayView bytes);
    QString text(int id) const; // a null QString for -1
    const QByteArray& bytes(int id) const { return m_texts[id]; }
    int size() const { return int(m_texts.size()); }

private:
    QHash<QByteArray, int> m_ids;
    QList<QByteArray> m_texts;
    QByteArray m_held;
    // The last text of each column read: the lines of one invoice come together and share most of theirs.
    struct Last {
        int id = -2;
    };
    QList<Last> m_last;
};

// One passing line as tradeLineAmountsStatement gives it, its texts by number: `source` is the line's
// table pair in the kind's order (the sales: wholesale 0, counter 1).
struct TradeLineRow {
    int source = 0;
    int item = -1, party = -1, warehouse = -1, date = -1, lineDesc = -1;
    double qty = 0;
    qint64 gross = 0, discount = 0, tax = 0;
};

// The year's totals (Tot = 1) grouped in memory: the rows tradeLinesStatement's totals give, in its order.
engine::ResultSet tradeTotalsInMemory(engine::Connection& db, TradeKind kind, const TradeFilter& filter);
// Every passing line (Tot = 0) joined in memory: the rows tradeLinesStatement gives, unordered.
engine::ResultSet tradeLinesInMemory(engine::Connection& db, TradeKind kind, const TradeFilter& filter);
// Reads the lines tradeLineAmountsStatement passes, one at a time: the passing headers read once, the
// passing goods once (for a goods filter), then the lines from their own table without a join (a caller
// wanting the goods' columns reads the goods once). Where the engine reads rows itself
// (groupTradeLinesInMemory), grouping them in memory is far cheaper than the server's grouping of every
// line; elsewhere the server groups.
void readTradeLines(engine::Connection& db, TradeKind kind, const TradeFilter& filter, TradeTexts& texts,
                    const std::function<void(const TradeLineRow&)>& each);
// How large a report's answer is beside the lines it reads: a few rows per group, or about as many as the
// lines (every line, every party and item, every party and item by month).
enum class TradeAnswer { Grouped, AsManyAsTheLines };
// An embedded engine's rows cost nothing to carry, so every report groups in memory there; a server's come
// over its socket, so only an answer about as large as the lines pays for reading every line.
bool groupTradeLinesInMemory(engine::Connection& db, TradeAnswer answer = TradeAnswer::Grouped);
// Which side groups: the engine's choice above, or one side always (the tests compare them); in memory the
// lines of a few headers are sought by the headers' keys, the lines of many read whole (InMemoryEveryLine
// reads them whole always).
enum class TradeGrouping { ByEngine, InMemory, InMemoryEveryLine, ByServer };
void setTradeGrouping(TradeGrouping grouping);
// The trimmed names of the party accounts among `ids`, by account code.
QHash<QString, QVariant> tradePartyNames(engine::Connection& db, const TradeTexts& texts,
                                         const QSet<int>& ids);

// The sale kind text ("ف.عمده", "ف.خرده") of a source of a kind, null where the kind has none.
QVariant tradeSourceSaleKind(TradeKind kind, TradeFilter::Sales sales, int source);

// A date argument as the line functions read it: a Solar text as given, an ISO date "yyyy-mm-dd" (with or
// without a time) or a date as its Solar text; none for null or blank.
std::optional<QString> tradeSolarDateOf(const QVariant& v);

// The filter of a call's named arguments, as the line functions read them.
TradeFilter tradeFilterOf(engine::ProcedureContext& ctx);

// The invoice-level amounts of the invoices holding a line that passes the filter, each invoice once (on
// sales the counter sales too): the invoice discounts (UnTakhfif), tax, additions, deductions and the
// expenses (the freight of sales and purchases; none on returns and counter sales). Totals and the
// paging argument Top are not read.
struct TradeInvoiceSums {
    qint64 invoiceDiscount = 0, tax = 0, additions = 0, deductions = 0, expenses = 0; // ten-thousandths
};
TradeInvoiceSums tradeInvoiceSums(engine::Connection& db, TradeKind kind, const TradeFilter& filter);

void registerTradeLineFunctions();

} // namespace server::stock
