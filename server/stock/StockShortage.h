#pragma once

// "Stock after this change": one computation behind every shortage refusal and every shortage list.
// A change is a temporary document's lines (taking goods out or bringing them in) and/or an issued note
// whose effect is taken back; for each item, model, colour, batch or serial number the change touches it
// gives the stock now, what the old note held, what the temporary document holds and the stock after.
// Only rows that are stock-controlled (kalaCtrl) can be short.
//
// The table functions over it (registered by registerShortageFunctions):
// - Less_Mojodi, Less_ModelMojodi, Less_ColorMojodi, Less_ExpMojodi, Less_SerialMojodi (TempId): what
//   issuing the temporary document would leave short;
// - LessK_OC_H ... LessS_OC_H and LessK_OC_R ... LessS_OC_R (TempId, NuGhabz): what correcting the issue
//   or receipt note NuGhabz into the temporary document would leave short;
// - LessK_OD_ResidAnbar ... LessS_OD_ResidAnbar (NuGhabz): what voiding the receipt note would leave short;
// - NotExitsRequestedKalaInBoAgree (TempId): goods of the document with an outside supplier and no
//   agreement in force.

#include "StockMovement.h"

#include "server/engine/ResultSet.h"

#include <QVector>

namespace server::stock
{

enum class StockLevel { Goods, Model, Color, Expiry, Serial };

struct StockChange {
    qint64 tmpId = 0; // 0: no temporary document
    int tmpSign = -1; // -1 the document takes goods out, +1 it brings them in
    std::optional<NoteType> oldType;
    qint64 oldNumber = 0; // the issued note taken back, when oldType is set
};

struct StockAfterRow {
    QString aCode, kCode, mCode, cCode, batch, serial;
    QString expShDate, expDate, bWar, eWar;
    double now = 0;    // the stock now
    double oldQty = 0; // what the old note moved
    double tmpQty = 0; // what the temporary document moves
    double after = 0;  // the stock after the change
    bool controlled = false;
    bool isShort() const;
};

// Every row the change touches, or only the controlled rows it leaves below zero.
QVector<StockAfterRow> stockAfterChange(engine::Connection& db, StockLevel level, const StockChange& change,
                                        bool shortOnly = true);

// The shortage list of correcting the issue or receipt note `noteNumber` into the temporary document
// (the rows of LessK_OC_H ... LessS_OC_R).
engine::ResultSet correctionList(engine::Connection& db, StockLevel level, NoteType type, qint64 tmpId,
                                 qint64 noteNumber);

// The shortage list of voiding the receipt note `noteNumber` (the rows of LessK_OD_ResidAnbar ...).
engine::ResultSet voidingList(engine::Connection& db, StockLevel level, qint64 noteNumber);

void registerShortageFunctions();

} // namespace server::stock
