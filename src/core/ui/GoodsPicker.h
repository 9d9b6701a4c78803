#pragma once

#include "FormRegistry.h"

// The goods picker's calling contract. A document form of any subsystem chooses one goods item for a
// line by PickGoods(): it names the document kind and binds one of the shared item lists; on an OK the
// chosen goods is the list's current row. The picker itself lives in the goods folder and is reached
// through the form registry operation kPickGoodsOperation, so openers never include goods headers; until
// it is registered PickGoods says the function is not available yet and answers "not chosen".

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;
class TMSQuery;

// The document kind the picker serves; the values are stored and compared as numbers.
enum class F_kind : quint8 {
    FK_FO,         // sale and sale-side drafts
    FK_KH,         // purchase and purchase-side drafts
    FK_BFO,        // sales return
    FK_BKH,        // purchase return
    FK_GhabzAnbar, // warehouse notes, expense invoices, outlet requests
    FK_TransKala,  // transfer between two warehouses
    FK_Trans_MC,   // transfer by model and colour
    FK_Tillery,    // counter sale
    Rep_KalaList,  // goods list of a report
    FK_ManuFact,   // production
    FK_Award,      // prize goods (no grid)
    FK_OzFactor,   // outlet document comparing two stocks
};
inline constexpr int kFKindCount = 12;

struct GoodsPickRequest {
    F_kind kind = F_kind::FK_FO;
    // One of TItemLists' lists, already open; it belongs to the opener and outlives the picker.
    TMSQuery* list = nullptr;
    // The printable character the user typed into the opener's goods box, or empty. It seeds the name
    // search or the word filter by the company's first-focus option; other starts ignore it.
    QString firstTyped;
    // The counter-sale opener's own option for the warehouse-stock column; other openers leave it.
    bool showWarehouseStock = true;
    QWidget* owner = nullptr;
};

enum class GoodsPickResult : quint8 { Chosen = 1, Cancelled = 2 };

struct GoodsPickAnswer {
    GoodsPickResult result = GoodsPickResult::Cancelled;
    // 1-based row of the list that was chosen (the list's current row); 0 when nothing was chosen.
    int recNo = 0;
    // False when no picker is registered (the user has been told).
    bool available = true;
    bool chosen() const { return result == GoodsPickResult::Chosen; }
};

// The picker the goods forms publish: shown modally for the request, it answers Chosen with the list's
// current row on the goods, or Cancelled.
inline FormHook<GoodsPickResult(const GoodsPickRequest&)> GoodsPickerHook;

// Shows the picker modally for the request and answers what was chosen. On a Chosen answer the list's
// current row is the goods.
GoodsPickAnswer PickGoods(const GoodsPickRequest& request);

// "No goods are defined yet", as the pickers over a list of goods say it.
QString NoGoodsDefinedText();
// The picker over a goods list the opener has opened (the warehouse-stock column not shown): an empty list
// says NoGoodsDefinedText and opens nothing. True when one was chosen: the list's current row.
bool PickFromGoodsList(TMSQuery* list, F_kind kind, QWidget* owner);

// The picker over a warehouse's goods (the list the warehouse note editors pick from, or the production's
// materials and products), opened on the warehouse: the chosen line's warehouse and item, or nothing when
// cancelled.
struct WarehouseGoodsChoice {
    QString aCode;
    QString kCode;
};
enum class WarehouseGoodsList : quint8 { Notes, Materials };
std::optional<WarehouseGoodsChoice> PickWarehouseGoods(const QString& aCode, const QString& firstTyped,
                                                       QWidget* owner,
                                                       WarehouseGoodsList which = WarehouseGoodsList::Notes);
