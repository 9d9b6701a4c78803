#pragma once

#include "FormRegistry.h"

// The shortage list's calling contract. A form of any subsystem whose document the server refused for
// lack of stock or balance (or the item details of an invoice line, for an item's last trades and its
// purchase-price flow) shows the list by ShowShortageList(): it names the mode (Less_Type), the ids and
// codes the mode reads and, for the deletion and correction modes, the server function's family with its
// values (never statement text: the list builds its own bound statement). The list lives in the stock
// folder and publishes ShortageListHook(); until then the call says the function is not available yet.
//
// The answer carries what the caller may read after the list closed: the modal result (1 only for the
// return button or Escape; the window's close box gives 2, which is no confirmation), the state of the
// check box Rz_ChangeColor, and the warehouse and item codes of the goods list's rows (mode 0).

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>

class QWidget;

// Which list, in the order the callers number them.
enum class LessType : int {
    LK_OnForosh, // goods short on issue (Less_Mojodi)
    LM_OnForosh,
    LC_OnForosh,
    LE_OnForosh,
    LS_OnForosh,
    LK_OnDel, // shortage after deleting a document: the caller's family
    LM_OnDel,
    LC_OnDel,
    LE_OnDel,
    LS_OnDel,
    LK_OnCorrection, // shortage after correcting a document: the caller's family
    LM_OnCorrection,
    LC_OnCorrection,
    LE_OnCorrection,
    LS_OnCorrection,
    SK_ForoshOtO, // the item's last trades with one party (T_Code)
    SK_KharidOtO,
    SK_BForoshOtO,
    SK_BKharidOtO,
    SK_ForoshOtA, // the item's last trades with every party
    SK_KharidOtA,
    SK_BForoshOtA,
    SK_BKharidOtA,
    LK_MBank_O_CSC,   // banks a cheque status change would overdraw (Tmp_CSC_ID)
    LK_MBank_O_PVajh, // cash boxes and banks a payment would overdraw (Tmp_VajhID)
    SK_PishFactorOtA, // as SK_ForoshOtA
    SK_PishFactorOtO, // as SK_ForoshOtO
    K_FlowPrice,      // the item's purchase layers today
    K_Booth,          // goods of an outside supplier without an agreement (TempId)
};
inline constexpr int kLessTypeCount = 29;

// The server function families the deletion and correction lists read; the member (K, M, C, E, S) is the
// one of the mode's level.
enum class ShortageFamily : quint8 {
    OD_ResidAnbar, // voiding a receipt note or a transfer (number)
    OD_KH,         // voiding a purchase invoice (number)
    OD_BFO,        // voiding a sales return (number)
    OC_R,          // correcting a receipt note, or issuing a purchase from one (temporary id, number)
    OC_H,          // correcting an issue note, or issuing a sale from one (temporary id, number)
    OC_FO,         // correcting a sale (temporary id, number)
    OC_KH,
    OC_BFO,
    OC_BKH,
    OC_FZ, // correcting an expense invoice (temporary id, number)
};

struct ShortageStatement {
    ShortageFamily family = ShortageFamily::OD_ResidAnbar;
    qint64 tempId = 0; // the correction families only
    qint64 number = 0; // the note's or the invoice's number
};

// True for the deletion families (modes 5 to 9), false for the correction families (10 to 14).
bool isDeletionFamily(ShortageFamily family);
// The member of a family at a level letter: ("LessK_OD_ResidAnbar", ...); `level` 0..4 is K, M, C, E, S.
QString shortageFunctionName(ShortageFamily family, int level);

struct ShortageListRequest {
    LessType Less_Type = LessType::LK_OnForosh;
    qint64 TempId = 0;
    QString K_Code;
    QString T_Code; // empty: every party
    qint64 Tmp_CSC_ID = 0;
    qint64 Tmp_VajhID = 0;
    std::optional<ShortageStatement> MsLessOnDel;        // modes 5 to 9
    std::optional<ShortageStatement> MsLessOnCorrection; // modes 10 to 14
    QString caption;              // kept where the mode takes the caller's caption; empty: the default
    bool showChangeColor = false; // shows Rz_ChangeColor
    QWidget* owner = nullptr;
};

struct ShortageGoodsRow {
    QString A_Code, K_Code;
};

struct ShortageListAnswer {
    bool available = false; // false when no list is published (the user has been told)
    int modalResult = 0;    // 1: the return button or Escape
    bool Rz_ChangeColor = false;
    QVector<ShortageGoodsRow> goods; // mode 0 only

    bool confirmed() const { return modalResult == 1; }
};

FormHook<ShortageListAnswer(const ShortageListRequest&)>& ShortageListHook();

// Shows the list modally and answers what the caller may read of it.
ShortageListAnswer ShowShortageList(const ShortageListRequest& request);
