#pragma once

// The main form's new-voucher and voucher-copy actions: the number asked on the shared input dialog, the
// header created or the articles copied on the server, then the voucher editor.
//
// The voucher editor is reached through the form registry as "TFSanad"; it offers two invokable
// methods: LoadVoucherNumber(int) (the number into its number box, then Enter: load that voucher) and
// ShowVoucherNumber(int) (the number into the box, then show the form on it).

class TMainForm;

void NewSanadExecute(TMainForm& main);
void CopySanadExecute(TMainForm& main);

// The voucher editor on voucher `number` for viewing: an open editor is brought to the front and loads it,
// else a new one is placed by the main form and shown on it. Published as the operation
// "ShowVoucherInEditor" (int M_Num) for the forms that list vouchers.
void ShowVoucherInEditor(TMainForm& main, int number);
