#pragma once

namespace cards
{

// The register TF_VIPOperation (the main form's "VIPOperation") and the operation "DeductFromCard" that
// the money voucher forms call (owner, TmpVajhID, BestanCodeTarafHesab, Cx_Name, Cx_Code → true when the
// dialog closed with 1, after which the caller reads its temporary voucher again).
void registerCardsForms();

} // namespace cards
