#pragma once

// The invoice form's draft procedures (registered by registerDocumentsServer); each is one transaction and a
// refusal writes nothing.
// - CDF_Draft (TmpId, NuDraft, D_Kind, D_Type): fills the caller's empty temporary invoice from a temporary
//   or cancelled invoice, a proforma or a sales order: its item lines, additions and deductions, note,
//   description, due date, freight and agents. The draft itself stays. RETURN_VALUE CdfDraftLoaded or a
//   refusal of CdfDraftResult.
// - CreateNewDraftFromLessKala (TmpId, SourceID, SourceKind, D_Kind, D_Type, D_TarafAccCode; NuDraft and
//   IdDraft out): moves the temporary invoice's lines of the goods that are short in their warehouse
//   (Less_Mojodi) into a new draft of the pair, numbered in its scope. RETURN_VALUE LessDraftCreated or
//   LessDraftFailed.

namespace server::documents
{

enum CdfDraftResult {
    CdfDraftLoaded = 1,
    CdfDraftMissing = -1,   // no draft of that number and pair (or the pair is none)
    CdfDraftNoLines = -2,   // the draft holds no item line
    CdfDraftNoTmp = -3,     // no temporary invoice of that id
    CdfDraftTmpFull = -4,   // the temporary invoice already holds lines
    CdfDraftConverted = -5, // the draft became another document
};

enum LessDraftResult {
    LessDraftCreated = 1,
    // No temporary invoice, a pair that is no draft kind, an unknown account, or no short goods.
    LessDraftFailed = -5,
};

void registerInvoiceDraftProcedures();

} // namespace server::documents
