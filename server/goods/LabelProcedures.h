#pragma once

#include "LabelModel.h"

#include "server/engine/Connection.h"

namespace server::goods
{

// The label tables (LabelPrint page models, H_Patternlabel/D_PatternLabel patterns, the TmpPrintLabel
// queue) and New_LabelPrint, Edit_LabelPrint, Del_LabelPrint, New_PatternLabel, Del_ParrentLabel,
// Queue_PrintLabel.
void registerLabelProcedures();

// New_LabelPrint: the model's sixteen columns, lengths rounded to whole millimetres.
enum NewLabelModelResult {
    LabelModelCreated = 1,
    LabelModelInvalid = -1, // fails one of the model checks
    LabelModelNameTaken = -3,
};

// Edit_LabelPrint: `Row` and the sixteen columns; the name is compared bound, never spliced.
enum EditLabelModelResult {
    LabelModelEdited = 1,
    LabelModelEditInvalid = -1,
    LabelModelEditNameTaken = -3,
    LabelModelEditMissing = -5,
};

// Del_LabelPrint and Del_ParrentLabel (`Row`).
enum DeleteLabelResult {
    LabelDeleted = 100,
    LabelDeleteMissing = -5,
};

// New_PatternLabel: Pat_Name, Act_Name, Act_DescT, Act_DescB, Pat_DescT, Pat_DescB and the table `Lines`
// (K_Code, Barcode, Num); with `Row` the pattern replaces that one in the same transaction (a failed save
// keeps it). The new key is the output `Row_Id`.
enum NewPatternResult {
    PatternSaved = 1,
    PatternInvalid = -1,        // no name, or no lines
    PatternReplaceMissing = -2, // `Row` names no pattern
};

// Queue_PrintLabel: empties this connection's rows of TmpPrintLabel (and those of ended connections) and
// queues the lines of pattern `P_ID`, or else the table `Lines` (L_KCode, L_Barcode, L_Num). Answers the
// number of lines queued.
enum QueueLabelResult {
    QueueNothing = -1,        // no line to queue
    QueuePatternMissing = -5, // `P_ID` names no pattern
};

// The model stored under the key; nullopt when there is none.
std::optional<LabelModel> readLabelModel(engine::Connection& db, qint64 rowId);

} // namespace server::goods
