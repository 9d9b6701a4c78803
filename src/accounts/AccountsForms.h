#pragma once

#include "core/ui/AccountPicker.h"

namespace accounts
{

using ::kPickDefinedValueOperation;

// Registers the chart-of-accounts and voucher forms with the form registry by class name, and the
// operations other subsystems call:
// - "TFSanad" (the voucher editor; ShowVoucherNumber / LoadVoucherNumber open it on a number), "TFNVoucher",
//   "TFAccCode_NE", "TFFindSanad", "TFSEftetahieh" (the opening voucher, H_M_Num), "TFSanadGrade2" (the
//   grade-2 voucher editor; ShowVoucherNumber / LoadVoucherNumber): the forms on the year connection of FDM1,
//   for the logged-in user (their account visibility, the right to see special vouchers); null while no year
//   connection exists.
// - "CreateLevelAccount" (page 0 group .. 3 detail [, owner QWidget* as QObject*]): the account-creation
//   routine; answers the new account's code, empty when none was created.
// - AccountPickerHook: TFFindCode by the contract of core/ui/AccountPicker.h.
// - kPickDefinedValueOperation ("PickDefinedValue") (kind number 0..27 of TDefined_Value_Type, the
//   opener's text [, owner QWidget* as QObject*]): TFDefined_Value on that kind with the text in its
//   search box; answers the chosen text, a null QVariant when nothing was chosen.
// - "TFDirectSabteInSanad_NE" (the posting editor; the postings list sets its properties and calls
//   LoadPosting) and "DirectQuickCreate" (DirectQuickCreate.h: the quick creation of the posting pages).
void registerAccountsForms();

} // namespace accounts
