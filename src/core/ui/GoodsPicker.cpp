/*
 * Asks the published picker for one goods item and reads the choice from the current row of the
 * list given in the request. The two list-specific functions prepare a request and go through
 * PickGoods, so an unregistered picker is reported in one place. The list stays the opener's: it
 * is passed as a raw pointer and not closed here.
 */
#include "GoodsPicker.h"

#include "FormRegistry.h"
#include "core/data/ItemLists.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"

GoodsPickAnswer PickGoods(const GoodsPickRequest& request)
{
    GoodsPickAnswer answer;
    bool ok = true;
    const GoodsPickResult result = GoodsPickerHook.call(ok, request);
    answer.available = ok;
    // Chosen is accepted only with a non-empty list, since recNo comes from it; otherwise the
    // answer keeps its defaults, Cancelled and 0.
    if (ok && result == GoodsPickResult::Chosen && request.list && !request.list->isEmpty()) {
        answer.result = GoodsPickResult::Chosen;
        answer.recNo = request.list->recNo();
    }
    return answer;
}

QString NoGoodsDefinedText()
{
    return QStringLiteral(
        "هنوز هيچ کالايي براي سيستم تعريف نشده است. \rلطفا\" ابتدا انبارها و کالاهاي خود را تعريف نماييد");
}

bool PickFromGoodsList(TMSQuery* list, F_kind kind, QWidget* owner)
{
    if (!list)
        return false;
    if (list->recordCount() == 0) {
        ShowInfoMessage(NoGoodsDefinedText());
        return false;
    }
    GoodsPickRequest request;
    request.kind = kind;
    request.list = list;
    request.showWarehouseStock = false;
    request.owner = owner;
    return PickGoods(request).chosen();
}

std::optional<WarehouseGoodsChoice> PickWarehouseGoods(const QString& aCode, const QString& firstTyped,
                                                       QWidget* owner, WarehouseGoodsList which)
{
    TMSQuery* list = nullptr;
    if (FDM1 && FDM1->ItemLists)
        list = which == WarehouseGoodsList::Materials ? FDM1->ItemLists->MSKalaProMavad
                                                      : FDM1->ItemLists->MsKalaExistsForEditGhabz;
    if (list) {
        // The list is given its warehouse first and opened second; keep this order.
        FDM1->ItemLists->chooseWarehouse(list, aCode);
        FDM1->ItemLists->openList(list);
    }
    GoodsPickRequest r;
    r.kind = which == WarehouseGoodsList::Materials ? F_kind::FK_ManuFact : F_kind::FK_GhabzAnbar;
    r.list = list;
    r.firstTyped = firstTyped;
    r.owner = owner;
    // PickGoods runs even with a null list, so an unregistered picker is still announced. The
    // fields are read only after both checks.
    if (!PickGoods(r).chosen() || !list)
        return std::nullopt;
    return WarehouseGoodsChoice{list->fieldByName(QStringLiteral("A_Code")).asString().trimmed(),
                                list->fieldByName(QStringLiteral("K_Code")).asString().trimmed()};
}
