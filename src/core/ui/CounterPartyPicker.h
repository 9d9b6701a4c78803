#pragma once

#include "FormRegistry.h"

// The counter-party picker's calling contract. Every document form of every subsystem chooses its
// counter-party (a party, a postable account or an employee) by PickCounterParty(): it names the page
// to open on, may disable the pages it does not accept, may demand a detail account under a heading and
// may preset the party-kind filter. On an OK the answer's Selected_TH holds what was chosen; a kind of
// SK_NonSelected after OK is an empty choice. The picker (TFSelectTarafHesab) lives in the parties folder
// and is reached through the registry operation kPickCounterPartyOperation, so openers never include
// parties headers; until it is registered PickCounterParty says the function is not available yet.

#include "base/Currency.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

// What was chosen. Stored and compared as numbers; callers accept 1 to 4, the picker never answers 4.
enum TSelectedKind : quint8 {
    SK_NonSelected = 0,
    SK_GuyCode = 1,
    SK_AccCode = 2,
    Sk_Personnel = 3,
    Sk_Sahamdaran = 4, // shareholder
};

// The answer record, fields in their fixed order. Texts are empty and numbers 0 in a fresh record.
struct TTarafHesabValue {
    TSelectedKind TH_SelectedKind = SK_NonSelected;
    QString TH_Code;         // Guy_Code, Acc_Code or the employee's P_Code
    QString TH_Name;         // G_Name, Acc_Name or P_Name
    QString TH_Tell;         // party Tel, employee P_Tel
    QString TH_Addr;         // party Addr, employee P_Add
    QString TH_Credit;       // the party's credit limit as text; empty when not above 0 and for an employee
    Currency TH_Mandeh;      // left 0 by the picker
    QString TH_TashKhis;     // left empty by the picker
    QString Th_Desc;         // party Note; empty for an account and an employee
    int TH_Group = 0;        // party price group G_Group, 0 when none
    int TH_Region = 0;       // party region G_Region, 0 when none
    int TH_LoyaltyScore = 0; // party LoyaltyScore
    QString TH_Dem_AccCode;  // the demanded detail account; for an account the account code itself
    QString TH_Bed_AccCode;  // left empty by the picker
    QString TH_Bes_AccCode;  // left empty by the picker
    QString TH_PrintTiltel;  // party Print_Title
    QString TH_Mobile;       // party Mobile
    QString TH_NationalCode; // party National_Code
    int TH_Tax_GKind = 0;    // party Tax_GKind
    int TH_Tax_SKind = 0;    // party Tax_SKind

    bool operator==(const TTarafHesabValue&) const = default;
};

// The page the picker opens on.
enum TTHViewKind : quint8 {
    THVK_Guys = 0,
    THVK_AccCode = 1,
    THVK_Personnel = 2,
};

// The party-kind filter (RzRadioGroup1 of the picker).
enum TPartyKindFilter : quint8 {
    PKF_Buyers = 0,     // G_Kind 0 and 2
    PKF_Sellers = 1,    // G_Kind 1 and 2
    PKF_All = 2,        // G_Kind 0, 1 and 2
    PKF_Colleagues = 3, // G_Kind 2
};

struct CounterPartyPickRequest {
    TTHViewKind TH_ViewKind = THVK_Guys;
    // Pages the caller does not accept are disabled (account-only callers disable parties and personnel;
    // party-only callers accounts and personnel).
    bool TabGyysEnabled = true;
    bool TabAccCodeEnabled = true;
    bool TabPersonnelEnabled = true;
    // The heading under which the chosen counter-party's own detail account is demanded; empty demands
    // none. The caller's own heading, or the debtors (Acc_Bedeh) or creditors (Acc_Bestan) heading.
    QString Demand_Code_On;
    // Setting the filter loads the party list; a caller that opens on a disabled parties page may leave
    // it unset.
    std::optional<TPartyKindFilter> PartyKindFilter = PKF_All;
    QWidget* owner = nullptr;
};

enum CounterPartyPickResult : quint8 { CPR_OK = 1, CPR_Cancel = 2 };

struct CounterPartyPickAnswer {
    CounterPartyPickResult modalResult = CPR_Cancel;
    // False when no picker is registered (the user has been told).
    bool available = true;
    // Read only after OK; after a cancel it is what the dialog held and callers ignore it.
    TTarafHesabValue Selected_TH;
    // The picker's Demand_Code_On when it closed: taking a party replaces the caller's heading by the
    // heading of the party's kind.
    QString Demand_Code_On;

    // OK with something chosen (a kind other than SK_NonSelected).
    bool chosen() const { return modalResult == CPR_OK && Selected_TH.TH_SelectedKind != SK_NonSelected; }
};

// The picker the parties forms publish: shown modally for the request, it fills the answer.
inline FormHook<void(const CounterPartyPickRequest&, CounterPartyPickAnswer&)> CounterPartyPickerHook;

// Shows the picker modally for the request and answers what was chosen.
CounterPartyPickAnswer PickCounterParty(const CounterPartyPickRequest& request);
