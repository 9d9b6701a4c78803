/*
 * Sets up the shared two-page picker for expense centres: the constructor supplies captions and
 * field names, and the overrides supply the statement of each page.
 */
#include "USearchFreeTafzil.h"

#include "core/access/LoginState.h"

TFSearchFreeTafzil::TFSearchFreeTafzil(TMSConnection* connection, QWidget* owner)
    : DetailAccountPicker(
          connection,
          {"FSearchFreeTafzil",
           "انتخاب تفضيل يگانه از مراکز هزينه",
           "جستجو در نام :",
           "انتخاب مرکز هزينه  F2",
           {{"نام مرکز هزينه", "ExC_Name"}, {"کد مرکز هزينه", "ExC_Code"}, {"کد حسابداري", "ExC_AccCode"}},
           {{"نام تفضيل يگانه", "FT_Name"}, {"کد حساب", "Acc_Code"}},
           "ExC_Name",
           "ExC_AccCode",
           "Acc_Name",
           "Acc_Code",
           "ExC_Name",
           "ExC_Code",
           false},
          owner)
{
    // Only a default: accountsStatement reads UserCode when an owner is chosen, so a value
    // assigned before showing replaces it. The list of centres does not depend on it.
    UserCode = UserAccVisibility;
}

server::accounts::PickerStatement TFSearchFreeTafzil::ownersStatement() const
{
    return server::accounts::expenseCentresStatement();
}

server::accounts::PickerStatement TFSearchFreeTafzil::accountsStatement(const QString& ownerCode) const
{
    return server::accounts::expenseCentreAccountsStatement(UserCode, ownerCode);
}
