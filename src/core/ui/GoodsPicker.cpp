#include "GoodsPicker.h"

#include "FormRegistry.h"
#include "core/data/TMSQuery.h"

GoodsPickAnswer PickGoods(const GoodsPickRequest& request)
{
    GoodsPickAnswer answer;
    bool ok = true;
    const QVariant result =
        CallFormOperation(kPickGoodsOperation, {QVariant::fromValue(quintptr(&request))}, &ok);
    answer.available = ok;
    if (ok && result.toInt() == int(GoodsPickResult::Chosen) && request.list && !request.list->isEmpty()) {
        answer.result = GoodsPickResult::Chosen;
        answer.recNo = request.list->recNo();
    }
    return answer;
}
