#pragma once

// The calling contract of the multi-item picker "انتخاب کالا" (TFSearchAndSelectKala, src/invoices): a
// document form of a sale or a sales return (the outlet's request form when SearchKalaForm is "N") hands it
// its counter-party account and kind over the shared item list MsKalaExits as the form left it; on OK it
// reads the edition's selection table of the local "MEMORY" database (KalaId, K_Name, Num, Price in
// ten-thousandths, ACode, K_NuInBox, in RID order), adds one line per row, then clears the item list's
// filter. Until the invoices folder publishes the hook the user is told that the function is not available
// yet and nothing is chosen.

#include "FormRegistry.h"

#include <QString>

class QWidget;

enum TSK_Kind : quint8 { TSK_None, TSK_FO, TSK_KH, TSK_BFO, TSK_BKH, TSK_Tillery, TSK_Ghabz, TSK_OzFactor };

// The selection table of an edition (compared upper-cased): "TILLERY" TmpRSelectedKala, "VXPOS"
// TmpPSelectedKala, "ROUTESALE" TmpCSelectedKala, every other edition TmpSelectedKala.
inline QString SelectedKalaTable(const QString& edition)
{
    const QString e = edition.toUpper();
    if (e == QLatin1String("TILLERY"))
        return QStringLiteral("TmpRSelectedKala");
    if (e == QLatin1String("VXPOS"))
        return QStringLiteral("TmpPSelectedKala");
    if (e == QLatin1String("ROUTESALE"))
        return QStringLiteral("TmpCSelectedKala");
    return QStringLiteral("TmpSelectedKala");
}

struct MultiItemPickRequest {
    QString accCode;        // the counter-party account, for party rates
    TSK_Kind kind = TSK_FO; // TSK_FO or TSK_BFO
    QWidget* owner = nullptr;
};

struct MultiItemPickAnswer {
    bool chosen = false; // OK with at least one row in `table`
    QString table;       // the selection table in "MEMORY"
};

inline FormHook<MultiItemPickAnswer(const MultiItemPickRequest&)> MultiItemPickerHook;

inline MultiItemPickAnswer PickManyItems(const MultiItemPickRequest& request)
{
    bool ok = true;
    const MultiItemPickAnswer answer = MultiItemPickerHook.call(ok, request);
    return ok ? answer : MultiItemPickAnswer{};
}
