#pragma once

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::goods
{

// New_Kala, Last_Kala_Code and the function FnFindKala.
void registerKalaProcedures();

enum NewKalaResult {
    KalaCreated = 1,
    KalaCreateError = -1,
    KalaNameTaken = -2,
    KalaCodeTaken = -3,
    KalaBarcodeTaken = -4,
    KalaCodeUserTaken = -5,
    KalaCodeFaniTaken = -6,
    KalaCodeIsSecondary = -7,
    // The parent code of the new item already has movements. Sections are numbered here, so this server
    // never answers it; the forms still tell it.
    KalaParentCodeUsed = -8,
    // The section has no free serial left for an allocated code.
    KalaSectionFull = -9,
};

// The item that uses `text` in any of the five code roles (item code, barcode, technical code, user
// code, secondary code); empty when none.
QString findKala(engine::Connection& db, const QString& text);

// Whether an item of this goods code exists (false for an empty code).
bool kalaExists(engine::Connection& db, const QString& code);

// Serialises every writer of goods codes across connections until the caller's transaction ends, so
// that the checks of the five roles against each other and the next serial see every committed item.
// Whatever writes a code of an item (creation, editing, secondary codes, synchronisation) takes it first.
void lockKalaCodes(engine::Connection& db);

// The next free serial of a section (eight digits): one past the greatest serial held by a code of the
// section ("GG-SSS-" and eight digits) in any code role; once the last serial is taken, the lowest free
// one. "00000000" when the section has none left or is not a section. Binding only under lockKalaCodes.
QString nextKalaSerial(engine::Connection& db, const QString& section);

// The kind and supply source of the K_Type, K_ProviderKind and K_ProviderCode parameters, in any letter
// case: an external item is "EG" with its supplier, an internal one has no supplier and is never "EG".
// ok is false for a kind or source the record does not know.
struct KalaKind {
    QString type;
    QString provider;
    QVariant providerCode;
    bool ok = false;
};
KalaKind kalaKind(const engine::ProcedureContext& ctx);

// What New_Kala and Edit_Kala have checked before they write an item, and the spellings of the price
// parameters, which differ between the two procedures.
struct KalaRecordInputs {
    QString code;
    QString name;
    QVariant barcode, codeUser, codeFani;
    QVariant unit1, unit2;
    double nuInBox = 0;
    QVariant unitPoint; // PointFlag of the main unit
    KalaKind kind;
    QString purchasePrice, salePrice, consumerPrice;
};
// The record's values as bound by both procedures' statements (":K_Code", ":PrKh", ...); the caller adds
// what only it writes (the section and visibility of a new item, the active flag).
engine::Params kalaRecordParams(const engine::ProcedureContext& ctx, const KalaRecordInputs& in);

} // namespace server::goods
