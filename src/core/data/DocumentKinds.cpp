/*
 * Empties the one shared line list in place, whoever filled it.
 */
#include "DocumentKinds.h"

void NewFactorDetailList()
{
    FactorDetailList.clear();
}
