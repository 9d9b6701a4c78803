/*
 * Closes and reopens the data modules around a change of company or year; the steps pass over a
 * module that does not exist.
 */
#include "UYearConnection.h"

#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"

void TakeDownFDM1()
{
    if (!FDM1)
        return;
    FDM1->TmpQuery->close();
    FDM1->SP_Temp->close();
    FDM1->MSConnection1->disconnect();
    FDM1->MSConnection1->setDatabase(QString());
}

void TakeDownFDM2()
{
    if (FDM2)
        FDM2->DataModuleDestroy();
}

bool BuildYearConnection()
{
    if (!FDM1)
        return false;
    // FDM1 comes first, because FDM2's queries run on the connection it opens.
    FDM1->DataModuleCreate();
    if (FDM2)
        FDM2->DataModuleCreate();
    return YearConnectionUp();
}

bool YearConnectionUp()
{
    return FDM1 && FDM1->MSConnection1->connected();
}

void RefreshMainForm()
{
    CallFormOperation(kSetCompanyPropOperation);
}
