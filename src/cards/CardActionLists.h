#pragma once

// The lists of the register's report pages, read on the year connection: one card's actions between two
// Solar dates (both days included) and every card's uncommitted actions. Amounts are ten-thousandths.

#include "server/engine/Connection.h"

#include <QString>

namespace cards
{

enum class HistoryKind { All = 0, Committed = 1, Uncommitted = 2 };

// Columns: TA_NU, TA_ActionType, TA_ActionKind, TA_Value, BfoCardvalue, AftCardValue, TA_Desc, TA_Date,
// TA_ParentNU, TA_User, UserID, DVajh_LinkID, Pos_RID, NuFO, NuTillery, NuMoney, DS_ID, RowID.
engine::ResultSet cardHistoryRows(engine::Connection& db, const QString& serial, const QString& from,
                                  const QString& to, HistoryKind kind);

struct CardHistorySums {
    qint64 charged = 0;  // committed charges in the range
    qint64 deducted = 0; // committed deductions in the range
    qint64 balance = 0;  // the card's balance from all its actions
};
CardHistorySums cardHistorySums(engine::Connection& db, const QString& serial, const QString& from,
                                const QString& to);

// Columns: TA_NU, TA_ActionType, TA_ActionKind, TA_Value, TA_Desc, TA_Date, DVajh_LinkID, Pos_RID, G_Name,
// CardSn, TA_User, BfoCardvalue, AftCardValue.
engine::ResultSet pendingActionRows(engine::Connection& db, const QString& from, const QString& to,
                                    bool notCancelled);

} // namespace cards
