#pragma once

#include <QString>
#include <QVariantMap>

namespace parties
{

struct GuyValues;

// The operation by which other subsystems (company creation, the spreadsheet import, the head-office
// synchronisation) create a party through the parties' one creation routine.
//   args[0]: QVariantMap of New_Guy's parameters by name ("G_Code", "G_Name", "G_Kind", "BYKind",
//            "Tax_GKind", ... ; the website password as "LuyalitySitePass"; secrets as typed);
//   args[1]: the caller, "CompanyCreation" (nothing is shown), "Import" or "Synchronisation" (no
//            BuyerKind, PersonelCode and GG_MemList sent) or "Entry";
//   args[2]: the calling form's name for the error log.
//   Answer: QVariantMap {"ReturnValue": int, "DatabaseError": bool, "Message": text}.
inline const QString kCreatePartyOperation = QStringLiteral("CreateParty");

// A party's values from New_Guy's parameters by name.
GuyValues guyValuesFromParams(const QVariantMap& params);

// Registers the parties forms with the form registry by class name, and the operations other
// subsystems call.
void registerPartiesForms();

} // namespace parties
