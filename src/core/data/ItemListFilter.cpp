/*
 * Puts a structured goods condition into a list's macro as fixed text with separately bound
 * values, or blanks that macro again; either way the list is closed first.
 */
#include "ItemListFilter.h"

#include "TMSQuery.h"

using namespace Qt::Literals::StringLiterals;

namespace
{
const QString kGiCondition = u"GI_Condition"_s;
}

void setItemListCondition(TMSQuery& list, const ItemListCondition& condition)
{
    list.close();
    const ItemListConditionSql built = buildItemListCondition(condition);
    for (auto it = built.params.cbegin(); it != built.params.cend(); ++it)
        list.setParam(it.key(), it.value());
    list.setMacro(kGiCondition, built.text);
}

void clearItemListCondition(TMSQuery& list)
{
    list.close();
    list.setMacro(kGiCondition, QString());
}
