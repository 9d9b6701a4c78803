#pragma once

// Reporting issued invoices to the tax-payers' system. No operation of the program turns it on yet: the
// forms that read it ask their questions only while it is on, and tests set it to reach them.
inline bool TaxReportingActive = false;
