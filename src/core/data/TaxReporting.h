#pragma once

// Reporting issued invoices to the tax-payers' system: on while the company has a tax memory
// (TaxSys_ActiveMemID) and the master options name the middleware's host and port. Set when the year
// connects and again after the settings are applied (TFDM1::GetDesktopOption).
inline bool TaxReportingActive = false;
