#pragma once

// The totals of a service invoice's correction copy, kept by the database whatever writes the rows (the
// procedures, the form's direct line edits, the tax recompute): a line's gross Ks_SumPrice is quantity x
// price truncated to whole rials (the goods lines' LineGross rule); the header's FS_Items, FS_SumPrice,
// FS_KTakhfif and Fs_Sum_Tax (tax + duty) are its lines' and FS_TotPrice = FS_SumPrice - FS_KTakhfif -
// FS_Takhfif + Fs_Sum_Tax. The header recomputes them whenever its own row changes, so a total written
// directly does not stick.

namespace server::invoices
{

void registerServiceTotals();

} // namespace server::invoices
