#pragma once

// The four kinds of the invoice editor as data: the tables and columns each kind reads, its texts, its
// rights, the option groups the rights record shows, and the editor's keyboard map.

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/report/InvoicePrints.h"
#include "core/ui/InvoiceEditorOpening.h"
#include "server/documents/EditBillProcedures.h"

#include <QKeySequence>
#include <QString>
#include <QVector>

// Ed_Bill_Kind.
enum Type_EBill { TEB_FO = 0, TEB_KH = 1, TEB_BFO = 2, TEB_BKH = 3 };

namespace documents
{

struct EditBillKind {
    Type_EBill kind;
    const char* name; // "TEB_FO"
    // Tables and columns.
    const char* headerTable;
    const char* numberColumn;
    const char* idColumn;
    const char* dateColumn;
    const char* noteColumn; // the warehouse-note number column
    const char* partyColumn;
    const char* descColumn;
    const char* printColumn;
    const char* lineTable;
    const char* priceColumn;
    const char* noteLineTable;  // D_Havaleh or D_Resid
    const char* noteLineHeader; // Id_Havaleh or Id_Resid
    const char* costColumn;     // invoice costs (sales and purchases); null otherwise
    const char* costAccountColumn;
    bool partyIsDebtor;   // the debtors heading (sale, purchase return); creditors otherwise
    const char* kindText; // "فاکتور فروشي"
    // Rights and feature flags.
    AccessToAmaliat TAccess::*viewRight;
    bool TAccess::*changeDate;
    bool TAccess::*changeVoucher;
    // Option groups: the rights record's flag that shows each; null leaves the group as it is.
    bool TAccess::*seeDiscount;
    bool TAccess::*seeKeepers;
    bool TAccess::*seeCosts;
    bool TAccess::*seeAdditions;
    bool TAccess::*seeDescription;
    bool TAccess::*seeReference;
    bool TAccess::*seeTax;
    server::documents::FactorKind serverKind;
    report::InvoicePrintKind printKind;
    InvoiceEditorKind openerKind;
};

const EditBillKind& editBillKind(Type_EBill kind);

// `percent` (two decimals) of an amount, to a whole rial with halves to the even neighbour.
Currency percentOfHalfEven(Currency amount, double percent);

// A line's discount as a percent of quantity times price, to two places (0 without a price or quantity).
double lineDiscountPercent(qint64 price, double qty, qint64 discount);
// The kind of an Ed_Bill_Kind name ("TEB_FO" ...); false for any other text.
bool editBillKindOfName(const QString& name, Type_EBill& kind);

// The option groups SetFactorAccess shows or hides.
enum class EditBillGroup {
    Discount,
    Keepers,
    Costs,
    Additions,
    Description,
    Reference,
    Tax,
    Driver,
    Personnel
};
// Visible, hidden, or left as it is (the driver of the purchase kinds is hidden; the costs and additions
// groups of the returns are left).
enum class GroupRule { Shown, Hidden, Unchanged };
GroupRule groupRule(const EditBillKind& kind, EditBillGroup group, const TAccess& rights);

// The editor's keyboard commands.
enum class EditBillCommand {
    FurtherMenu,
    ChangeParty,
    Save,
    Print,
    Edit,
    Cancel,
    Last,
    First,
    Next,
    Previous,
    Back,
    LinesTab,
    DetailsTab,
};
struct EditBillKey {
    QKeyCombination key;
    EditBillCommand command;
};
const QVector<EditBillKey>& editBillKeyMap();

} // namespace documents
