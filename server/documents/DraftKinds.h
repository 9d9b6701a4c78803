#pragma once

// The five draft kinds and everything that follows from a kind: the pair (D_Kind, D_Type) that stores it,
// its numbering scope, the side (sale or purchase) its prices and party heading come from, and its texts.
// One table that the saving procedure, the entry form and the printed document read alike.

#include <QString>

#include <optional>

namespace server::documents
{

// Ordinals as the main form's actions set them.
enum Type_Draft {
    SDK_NONE = 0,
    SDK_PishFactorForosh = 1,
    SDK_PishFactorKharid = 2,
    SDK_SefaresheForosh = 3,
    SDK_EstelameKharid = 4,
    SDK_RequestKhaid = 5,
};

struct DraftKindInfo {
    Type_Draft kind;
    int dKind;
    int dType;
    bool scopeByType;         // numbering per (D_Kind, D_Type); otherwise per D_Kind
    bool saleSide;            // prices, party heading and payment link of the sale side
    bool customerHeader;      // writes H_PreFactor (customer, terms, guarantee, description)
    const char* caption;      // form caption
    const char* partyButton;  // party picker button
    const char* name;         // inside messages
    const char* activityText; // user-activity log
    const char* closingText;  // start of the closing question, as it stands
    const char* addCaption;   // additions list caption; null: no additions list
    const char* subCaption;   // deductions list caption
};

// The kind's row; nullopt for SDK_NONE or a value outside the table.
std::optional<DraftKindInfo> draftKind(int kind);

// The kind a stored pair belongs to (sales orders and purchase requests share (2, 0): the order).
std::optional<Type_Draft> draftKindOfPair(int dKind, int dType);

// The invoice-side pairs: a temporary invoice (D_Kind 0) or a cancelled invoice (4) of the four invoice
// kinds (D_Type 0 purchase, 1 sale, 2 sales return, 3 purchase return). Its row has kind SDK_NONE, numbers
// per pair, writes no customer header and has no captions; nullopt for any other pair.
std::optional<DraftKindInfo> invoiceDraftKind(int dKind, int dType);

// The payment-terms text stored in H_PreFactor: cash, or a term of `days` days.
QString kindOfBalanceText(bool cash, int days);

} // namespace server::documents
