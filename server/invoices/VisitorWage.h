#pragma once

// CalcVisitPrice;1: the visitor's wage of a temporary invoice under a wage kind decided by the goods
// (WK_BaseOfDecision 'K'). Arguments TmpFactorID, V_Code, FactorDate (Solar text), CalcValue (output, money
// as ten-thousandths). The kind is that of the visitor's agreement computed at invoice time (CalcType 'OT')
// valid on the date. Each item line of the invoice earns at its goods' rate of the kind (the WageFactor
// row of the kind and the goods with PricePercent above 0): for shape 'D' that percentage of the line's
// amount less its discount, for shape 'P' that amount for each unit; each line's wage to a whole amount,
// halves to even. Goods without a rate earn nothing.

namespace server::invoices
{

enum VisitPriceResult {
    VisitPriceComputed = 5,
    VisitPriceNoLines = -1, // the invoice has no item line
    VisitPriceNoKind = 0,   // no goods-decided kind in force for the visitor on the date: CalcValue 0
};

void registerVisitorWage();

} // namespace server::invoices
