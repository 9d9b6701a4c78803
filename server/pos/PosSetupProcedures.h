#pragma once

// The counter back office's set-up around the stations: card terminals bound to a station and a bank
// account (Cash_P2P), cashiers given to a turn at a station (Pos_WorkShift), baskets on the basket keys
// (Pos_Key_Redifinition, Pos_Basket, made by the line-entry module) and the touch-screen key groups
// (TouchKeyGroup, TouchKeyKala). One transaction per call; each writer first takes the counter row of
// its table, so two workstations meet in order and the second sees what the first stored.

#include "server/engine/Connection.h"

namespace server::pos
{

void registerPosSetup();

// The basket keys the seed makes: a–z and the Persian letters of the keyboard's basket shortcuts, in the
// order of their Row_Id (1 upwards).
QStringList basketKeyTitles();

// The connection-local basket lines a basket dialog fills (#TmpSabad: K_Code, K_UserCode, K_Name,
// K_Price, K_Qty), dropped when present and made again; New_PosKey reads it on the same connection.
void prepareTmpSabad(engine::Connection& db);

// Terminal kinds (P2P_Kind) and link kinds (P2P_PortKind) a binding may carry.
QStringList cardTerminalKinds();
inline constexpr const char* kNetworkLink = "L";
inline constexpr const char* kSerialLink = "C";

// New_CashP2P: Ch_Code, Bank_Acc (the bank's B_Acc_Code), P2P_Kind, P2P_PortKind, P2P_PortID,
// P2P_BaudRate (NULL when not given), P2P_IsActive.
enum NewCashP2PResult {
    CashP2PStored = 1,
    CashP2PBound = -1,  // the account is bound to the station already
    CashP2PFailed = -2, // no such station or bank account, an unknown kind or link, no port
};

// Del_CashP2P (ours): Row (Chp2p_rID).
enum DelCashP2PResult { CashP2PDeleted = 100, DelCashP2PMissing = -5 };

// New_Pos_WorkShift: Ch_Id, Chr_Id, PS_DRowID, PS_IsActive.
enum NewWorkShiftResult {
    WorkShiftStored = 1,
    WorkShiftFailed = -1, // no such station or turn, or no active counter-sale cashier
    WorkShiftTaken = -3,  // the same station, cashier and turn
};

// Del_PWorkShift: Row (the assignment's Row_Id).
enum DelWorkShiftResult { WorkShiftDeleted = 100, DelWorkShiftFailed = -5 };

// New_PosKey: B_Name, Row (the key's Row_Id), B_Takhfifable, B_FormaulAble, Edit (ours: 1 replaces the
// lines of a key that carries a basket); the lines are the rows of #TmpSabad.
enum NewPosKeyResult {
    PosKeyStored = 1,
    PosKeyFailed =
        -1,           // no name, not a basket key, no lines, an unknown item, a quantity or price not above 0
    PosKeyTaken = -3, // a new basket on a key that carries one
};

// Del_PosBasket: Row (the key's Row_Id); the key stays, without lines, name or flags.
enum DelPosBasketResult { PosBasketDeleted = 100, DelPosBasketFailed = -5 };

// New_TouchGroup: Group_ID (NULL: the next of the counter TouchKeyGroup.Code), Group_Name. Makes the
// group's 24 empty keys; output Group_ID.
enum NewTouchGroupResult {
    TouchGroupCreated = 1,
    TouchGroupIdTaken = -1,
    TouchGroupNoName = -2,   // ours
    TouchGroupsAtLimit = -4, // ours: six groups exist
};
inline constexpr int kTouchGroupLimit = 6;
inline constexpr int kTouchKeysPerGroup = 24;

// Edit_TouchGroup (ours): Group_ID, Group_Name.
enum EditTouchGroupResult { TouchGroupRenamed = 1, TouchGroupRenameNoName = -2, TouchGroupMissing = -5 };

// Del_TouchGroup (ours): Group_ID; its keys go with it.
enum DelTouchGroupResult { TouchGroupDeleted = 100, DelTouchGroupMissing = -5 };

// Set_TouchKey (ours): tkk_RID, K_Code (NULL empties the key: quantity 0), K_Qty (0..2147483647;
// whole unless the item is weighed).
enum SetTouchKeyResult {
    TouchKeySet = 1,
    TouchKeyFailed = -1,      // no such key or active item, a quantity out of range
    TouchKeyItemInGroup = -2, // another key of the group holds the item
};

} // namespace server::pos
