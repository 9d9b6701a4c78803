#pragma once

// The table of the shortage list's modes: for each Less_Type the page that shows it, where its rows come
// from, its fixed caption (empty: the caller's) and the page's columns. Data only; TFLessMojodi reads it.

#include "core/ui/ShortageList.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace stock
{

enum class LessSource : quint8 {
    Issue,      // Less_Mojodi .. Less_SerialMojodi (TempId)
    Deletion,   // the caller's deletion family
    Correction, // the caller's correction family
    Trade,      // the item's last eight trades, on the chosen year's database
    ChequeBank, // LessB_O_CSC (Tmp_CSC_ID)
    Payment,    // LessPVajhMojodi (Tmp_VajhID)
    PriceFlow,  // WidgetInventory (K_Code, today, 'BF')
    Booth,      // NotExitsRequestedKalaInBoAgree (TempId)
};

enum class TradeSide : quint8 { Sale, Purchase, SaleReturn, PurchaseReturn };

struct LessColumn {
    QString field;
    QString caption;
    bool money = false;
    bool hidden = false; // fetched, not shown
};

struct LessPage {
    QString name; // the page's object name
    std::vector<LessColumn> columns;
};

struct LessMode {
    int page = 0;
    LessSource source = LessSource::Issue;
    int level = 0; // K, M, C, E, S: 0..4 for the shortage lists
    QString caption;
    TradeSide trade = TradeSide::Sale;
    bool oneParty = false;
};

// Every page, in page order.
const std::vector<LessPage>& lessPages();
// The mode of a Less_Type; none outside the table.
std::optional<LessMode> lessMode(LessType type);
bool isTradeMode(LessType type);

// The dialog's caption when a mode keeps the caller's and the caller gave none.
QString defaultLessCaption();
// Shown when another year's database cannot be used; the list keeps the year shown before.
QString otherYearUnavailableText();

} // namespace stock
