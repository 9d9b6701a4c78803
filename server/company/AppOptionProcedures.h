#pragma once

#include <QString>

namespace server::company
{

// The program settings form's writes, on the year connection: each page's columns of the company's
// Co_Options row (master database, Co_Id bound) and of the year's Options row 1, in the call's one
// transaction. The procedures own the rules that tie one column to another, so a stored row is always
// one the form could show:
//   OptionApp_Print        P_PrinterOutPut (p, s, d), P_ShowPrintOption (0 unless "p"), Co_HeaderV
//   OptionApp_Report       ViewRep_Detail_Kind, SortBillGuys, PriceList_Def, the four report groups'
//                          <Group>_BdateKind (BY, BT) and <Group>_DayAgo (0 to 365, 0 with BY);
//                          ViewRep_Date_Kind is always 0
//   OptionApp_General      AutoBackUp, AutoBackDay (0 to 10; NULL refused while AutoBackUp, 0 otherwise),
//                          AutoFixSanad (NO, NS, FL), CheqeInEtebar, PassCheqeInEtebar,
//                          PassCheqeInEtebarDay (0 to 100, 0 without PassCheqeInEtebar),
//                          BackupDefaultPath (NULL when blank), SaveEachActionAtSelfSanad, TimeToLock
//                          (0 to 180), ShowAutoUpdateOnStart, DoCheckMifareDevice
//   OptionApp_Alert        AlertOnEtebar, AlertOnRepeririveCheqe, AlertOnNegativeChash, AlertOnNegativeBank,
//                          TaskReminderIsActive, CanRepeatBNCheqe, ActionOnIllegalCreadit (A, S)
//   OptionApp_Desktop      the desktop page's Co_Options columns and Options' colours, BuyerKind_DefShow
//                          and the payment link; never Collaps nor RP_SendAutoSms
//   OptionApp_Valuation    BaseOfCalcKalaArzesh (FY, LZ), TaxIsActive, CalcCostOnZeroKala (LK, PL, ZE),
//                          VDefAvarez, VDefTax (0 to 100 in steps of 0.5)
//   OptionApp_CardReceipt  DoRepGActionCharge, GActionChargeNuPrint, DoRepGActionFraction,
//                          GActionFractionNuPrint (0 to 100, 0 with a cleared switch)
//   OptionApp_PriceChecker PriceChecker_Pr1 (ZE, LA, LI), PriceChecker_Pr2 (RE, FO, P2 to P5 with LI; the
//                          goods-picker codes 02 to 05 are taken as P2 to P5; empty otherwise)
//   OptionApp_TaxSystem    TaxSys_ActiveMemID (a TaxMemory uMemID or NULL), TaxSys_AutoSendAfterInvoice,
//                          TaxSys_AutoSendWithAlarm (both 0 without a memory; the second 0 without the
//                          first); with VexaTaxServiceURL and VexaTaxServicePort, the middleware's host (a
//                          name or address, no scheme or path) and port (1 to 65535) in the master Options,
//                          both or neither (NULL: no middleware)
//   OptionApp_AddTaxMemory uMemID (1 to 50 characters), Mem_Name (up to 100): a new TaxMemory row of the
//                          company; a taken id is AppOptionTaxMemoryTaken
// Every procedure takes Co_Id. A refusal writes nothing; AppOptionInvalid names the column in the
// output "Column".
void registerAppOptionProcedures();

enum AppOptionsResult {
    AppOptionsSaved = 1,
    AppOptionsNoCompany = -1,        // the company has no Co_Options row
    AppOptionInvalid = -2,           // a value outside its column's codes or range
    AppOptionBackupDaysMissing = -3, // automatic backup without its interval
    AppOptionTaxMemoryUnknown = -4,  // the chosen tax memory is not in TaxMemory
    AppOptionTaxMemoryTaken = -5,    // a new tax memory's id is in TaxMemory already
};

// OptionApp_BulkGoods (Action, Rate): one statement group on every item of KalaId.
//   Duty, Tax       DutyRate / TaxRate = Rate (0 to 100) on the taxable goods of kind "I", 0 on kind "E"
//   Taxable         HasTax 1 on kind "I", 0 (and both rates 0) on kind "E"
//   NotTaxable      HasTax 0 and both rates 0 on every item
//   StockControlOn, StockControlOff   CtrMojodi 1 / 0 on every item
//   DecimalOn, DecimalOff             Point_Flag 1 / 0 on every item
// The return value is the number of goods changed (0 or more).
enum BulkGoodsResult {
    BulkActionUnknown = -1,
    BulkRateInvalid = -2, // a duty or tax rate outside 0 to 100
};

// SortNuKh, SortNuFo, SortNuBKh, SortNuBFo: renumber one kind of issued invoice from 1 without gaps, by
// date, then time, then the old number, and carry the new numbers to the rows that name an invoice by its
// number (the vouchers' links and, for sales, the settlements); the kind's counter continues after the
// last. Returns the number of invoices.
void registerInvoiceRenumbering();

} // namespace server::company
