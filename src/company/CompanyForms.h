#pragma once

#include <QString>

namespace company
{

// Form classes and operations of the company folder, reached by name through the form registry:
//   classes     "TFSelect_Company", "TFCo_NE", "TFCo", "TFOption_Accounting", "TFOption_Assitance",
//               "TFOU", "TFOption_Store",
//               "TFShortCut", "TFCheqeBlackListJary", "TFBackRes"
//   operations  "CreateFirstCompany" ()  the main form's first activation when no company exists: the
//                                        new-company dialog; answers true when a company was created
//                                        (the program then starts again)
//               "CreateNewCompany"   ()  the new-company action
//               "ChangeCompany" (bool IsSingleStation, bool IsClientStation)  the company chooser
//               "ChangeYear"    (bool IsSingleStation, bool IsClientStation)  the fiscal-year chooser
//               "CreateCompanyFromFullBackup" ()  the whole installation from a full-backup archive;
//                                        answers true when the master database was restored
//               "ShowCompanyDetails" ()  the company details (brought to the front when open)
//               "NewOUDefinition" (int N_JADVAL, QString formName)  a new invoice addition or deduction of
//                                        list 100..131 through the definition dialog and New_OU;1, with the
//                                        list's outcome message; answers RETURN_VALUE as int, 0 when the
//                                        dialog was cancelled or the server failed (logged under formName)
void registerCompanyForms();

inline const QString kCreateFirstCompanyOperation = QStringLiteral("CreateFirstCompany");
inline const QString kCreateCompanyFromFullBackupOperation = QStringLiteral("CreateCompanyFromFullBackup");
inline const QString kNewOuDefinitionOperation = QStringLiteral("NewOUDefinition");

} // namespace company
