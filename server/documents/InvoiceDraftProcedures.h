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
// - CDF_HavalehAnbar (TmpId, NuHavaleh, Girande_AccCode, F_Kind 'fo' or 'bkh') and CDF_ResidAnbar (TmpId,
//   NuResid, Dahande_AccCode, F_Kind 'kh' or 'bfo'): copy the lines and variant rows of an issue or receipt
//   note entered by hand into the caller's empty temporary invoice, each line priced at the last price of its
//   item on an issued invoice of the pricing side to the account given, else the last one out of (or into)
//   its warehouse, else 0. The note stays. RETURN_VALUE NoteLoaded or a refusal of NoteLoadResult.
// - createtmpFromFactor (NuFactor, SourceKind, DestKind: 0 purchase, 1 sale, 2 purchase return, 3 sales
//   return; TmpFactorID out): a new temporary invoice holding the item lines of the issued invoice of that
//   kind and number, with their prices, discounts, tax and the note lines' descriptions. Award lines, the
//   purchase's cost shares and the variant rows stay behind: they belong to the source's movement. The
//   source is untouched. RETURN_VALUE CopyFactorLoaded, CopyFactorMissing or CopyFactorFailed.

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

enum NoteLoadResult {
    NoteLoaded = 1,
    NoteLoadMissing = -1, // no note entered by hand of that number and direction
    NoteLoadNoLines = -2,
    NoteLoadNoTmp = -3,
    NoteLoadTmpFull = -4,
    NoteLoadFailed = -5, // an invoice kind that is not the note's direction
};

enum CopyFactorResult {
    CopyFactorLoaded = 10,
    CopyFactorMissing = -1, // no issued invoice of that kind and number, or one without item lines
    CopyFactorFailed = -5,  // a kind outside the four
};

void registerInvoiceDraftProcedures();

} // namespace server::documents
