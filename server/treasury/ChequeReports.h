#pragma once

// The cheque reports' table functions: every cheque of one side at its current row, filtered by the
// arguments given (an argument left out or NULL sets no condition; date bounds are inclusive days of the due
// date; dates arrive as dates, ISO text or Solar text), with their sums.
//
//   Rep_DCHeqe (Ch_Status, AzDate, TaDate, DahandehAcc, Ch_Price, Ch_Price_Status, GirandehAcc): received
//     cheques. DahandehAcc is the first payer (the giver of the chain's first row), GirandehAcc the account
//     the cheque now stands in (whom it was passed on to). Columns Ch_AutoId, Ch_Status, Ch_UserCode,
//     Pardakht_Be (the holder's name of an endorsed cheque), F_status, shdate, OzName, OzCode, BCity,
//     Ch_Place, Ch_Jary, Ch_Price, Ch_Sayad, Ch_Desc, Daryaft_Az, Ch_No, TarafMob, HV_Date.
//   Rep_PCHeqe (Ch_Status, AzDate, TaDate, BankCode, Ch_Price_Money, Ch_Price_Status, AccCodeTaraf): issued
//     cheques. BankCode is the account of the bank drawn on, AccCodeTaraf the payee (the holder of the first
//     row). Columns Ch_AutoId, Ch_Status, Ch_UserCode, F_status, shdate, Ch_Price, Ch_Desc, Ch_Sayad, B_Name,
//     Taraf_Na, HV_Date, Ch_No.
//   Rep_DCHeqe_Sum, Rep_PCHeqe_Sum (the same arguments): one row, S_Price and S_Count.
// Ch_Price_Status: 4 smaller than the amount, 5 equal (also when left out), 6 greater.
//
// GetDataOfCheqeInOderYears;1 (ChNO): the received cheques of that number at their current rows in every
// fiscal year of the company (its Years rows in the master database, newest first), each year's database read
// on a connection of its own by the name the master table gives, taken only when it is a plain database name
// that exists. Columns dbyear, ChDate, ChPrice, ChJary, ChPlace, Chstatus, ChDesc, GCode, GName, GTel,
// GMobile, Gaddr (the first payer's party).

namespace server::treasury
{

void registerChequeReportFunctions();

enum ChequePriceComparison { PriceSmaller = 4, PriceEqual = 5, PriceGreater = 6 };

} // namespace server::treasury
