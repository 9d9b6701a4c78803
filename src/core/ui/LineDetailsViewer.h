#pragma once

// The read-only viewer of what was chosen below the item for one document line (models with their
// colours, expiry batches or serial numbers), or of one item's five properties. The stock folder
// publishes it (the form "TFSeletedKala_Detail"); openers fill a request and call ShowLineDetails. Before
// asking for variant rows an opener tests that the item has that variant kind (KalaHasModel,
// KalaHasExpDate, KalaHasSerial) and opens the viewer only then.
//
//     LineDetailsRequest r;
//     r.kind = LineDetailsKind::PerExp_Havaleh; r.header = idGhabz; r.lineRowId = rowId;
//     r.kalaName = ...; r.anbarName = ...; r.quantity = ...;
//     ShowLineDetails(r);
// Kinds 0 to 8 are found by header and line; kinds 9 to 11 (opening stock, receipt notes -1 and below) by
// item code and line; `properties` shows the item's properties and ignores the kind.

#include "FormRegistry.h"

#include <QString>
#include <QtGlobal>

class QWidget;

enum class LineDetailsKind : quint8 {
    TmpModel = 0,          // models and colours of a temporary document's line
    TmpExp = 1,            // batches of a temporary document's line
    TmpSerial = 2,         // serial numbers of a temporary document's line
    PerExp_Havaleh = 3,    // batches of an issue note's line
    PerModel_Havaleh = 4,  // models and colours of an issue note's line
    PerSerial_Havaleh = 5, // serial numbers of an issue note's line
    PerExp_Resid = 6,      // batches of a receipt note's line
    PerModel_Resid = 7,    // models and colours of a receipt note's line
    PerSerial_Resid = 8,   // serial numbers of a receipt note's line
    By_Model_Resid = 9,    // models and colours of an opening-stock line
    By_Exp_Resid = 10,     // batches of an opening-stock line
    By_Serial_Resid = 11,  // serial numbers of an opening-stock line
};

struct LineDetailsRequest {
    LineDetailsKind kind = LineDetailsKind::TmpModel;
    bool properties = false; // the item's properties instead of a line's rows
    qint64 header = 0;       // the temporary header or the note's Id_Ghabz (kinds 0 to 8)
    double lineRowId = 0;
    QString kalaCode; // kinds 9 to 11 and the properties
    QString kalaName, anbarName;
    double quantity = 0;
    QWidget* owner = nullptr;
};

inline FormHook<void(const LineDetailsRequest&)> LineDetailsViewerHook;

inline void ShowLineDetails(const LineDetailsRequest& request)
{
    bool ok = true;
    LineDetailsViewerHook.call(ok, request);
}
