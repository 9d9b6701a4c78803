#pragma once

// _Create_New_Years;1 (master connection): closes the active fiscal year and creates the next one.
//
// In: WithCloseOldYear, Final_Date, Final_Arzesh_Kind, Final_Nu, AccAsnadDaryaftee, TransMandeh,
// TransCheqe, TransMojodi, NYear_FDate, NYear_LDate, NYear_BNuSanad, NYear_DBSall; in/out ErrDetailCode.
//
// 1. The blocking year-closing checks run again; the first that fails answers -5 with its number in
//    ErrDetailCode.
// 2. With WithCloseOldYear the closed year gets its two closing vouchers, each once (its Special_Voucher
//    row 'CloseAcc' / 'tmp' or 'per' tells a rerun it is there): the temporary accounts into the
//    profit-and-loss summary and on to undivided profit (Sodore_Sanad_CloseTmpAcc), then the permanent
//    accounts against the closing-balance account, numbered Final_Nu when that number is free.
// 3. The next year is built as "<name>_stage" from the schema registry: the closed year's definitions and
//    settings copied over the seed rows, the running totals put back to nothing, the opening voucher of the
//    permanent balances against the opening-balance account (TransMandeh), the stock of every warehouse and
//    item valued at the closing date by Final_Arzesh_Kind as opening notes (TransMojodi) and the open
//    cheques with their history (TransCheqe; CarriedOver.h); all in one transaction, then swapped in as
//    <Co_DbName>_<NYear_DBSall>.
// 4. One master transaction adds the Years row, sets the closed year's flags and Next_Year_Id, and makes
//    the new year the active one. A run stopped before this leaves at most a staging or an unregistered
//    database, which the next run builds again.
// With the next year already there (the closed year's Create_Next_Year flag) only its opening voucher and
// opening stock are replaced, in one transaction on that year (-101 when an account is missing there).
//
// Answers: 1000 done; -5 a blocking check failed (ErrDetailCode) or a closing voucher was refused
// (ErrDetailCode its code); -7 a bad parameter; -100 the next year is registered but its database is
// missing; -101 an account of the closed year is not in the next year; -102 no active company or year.

namespace server::company
{

enum CreateNewYearResult {
    kNewYearCreated = 1000,
    kNewYearCheckFailed = -5,
    kNewYearBadParameter = -7,
    kNewYearDatabaseMissing = -100,
    kNewYearAccountMissing = -101,
    kNewYearNoActiveYear = -102,
};

// Registers _Create_New_Years, _CheckOldYearToCloes and the core year-closing checks.
void registerYearClosing();

} // namespace server::company
