#pragma once

#include <QString>

namespace company
{

// Form classes and operations of the company folder, reached by name through the form registry:
//   classes     "TFSelect_Company", "TFCo_NE", "TFCo"
//   operations  "CreateFirstCompany" ()  the main form's first activation when no company exists: the
//                                        new-company dialog; answers true when a company was created
//                                        (the program then starts again)
//               "CreateNewCompany"   ()  the new-company action
//               "ChangeCompany" (bool IsSingleStation, bool IsClientStation)  the company chooser
//               "ChangeYear"    (bool IsSingleStation, bool IsClientStation)  the fiscal-year chooser
//               "ShowCompanyDetails" ()  the company details (brought to the front when open)
void registerCompanyForms();

inline const QString kCreateFirstCompanyOperation = QStringLiteral("CreateFirstCompany");

} // namespace company
