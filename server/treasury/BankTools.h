#pragma once

// A bank's payment gateways and the payment tools it declares to the tax service, and the store cash
// boxes: New_BankEPaymenr, New_Bank_Terminal, Edit_Bank_Terminal, Del_Bank_Terminal and New_CashSandogh,
// one transaction each. Passwords arrive protected by the program and are stored as they come.

namespace server::treasury
{

void registerBankToolProcedures();

enum NewGatewayResult {
    GatewayCreated = 1,
    GatewayRefused = -1, // no such bank, or a required value missing
    GatewayCodeTaken = -2,
};

// New_Bank_Terminal, Edit_Bank_Terminal and Del_Bank_Terminal.
enum TerminalResult {
    TerminalDone = 123,
    TerminalRefused = -123, // no such bank or tool, a number taken, a required value missing
};

enum NewCashSandoghResult {
    CashSandoghCreated = 1,
    CashSandoghRefused = -1, // the account is not a postable account of the chart
    CashSandoghTaken = -2,
};

} // namespace server::treasury
