#include "GoodsPicker.h"

#include "FormRegistry.h"
#include "core/data/TMSQuery.h"

GoodsPickAnswer PickGoods(const GoodsPickRequest& request)
{
    GoodsPickAnswer answer;
    bool ok = true;
    const GoodsPickResult result = GoodsPickerHook.call(ok, request);
    answer.available = ok;
    if (ok && result == GoodsPickResult::Chosen && request.list && !request.list->isEmpty()) {
        answer.result = GoodsPickResult::Chosen;
        answer.recNo = request.list->recNo();
    }
    return answer;
}
