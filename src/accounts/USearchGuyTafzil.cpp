/*
 * Sets up the shared two-page picker for parties: the constructor supplies captions, field names
 * and the user, and both overrides build their statements for that user.
 */
#include "USearchGuyTafzil.h"

TFSearchGuyTafzil::TFSearchGuyTafzil(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : DetailAccountPicker(connection,
                          {"FSearchGuyTafzil",
                           "انتخاب تفضيل يگانه از اشخاص",
                           "جستجو در نام والد:",
                           "انتخاب شخص  F2",
                           {{"نام شخص", "G_Name"}, {"کد شخص", "Guy_Code"}},
                           {{"نام حساب والد", "PName"}, {"نام حساب", "Acc_Name"}, {"کد حساب", "Acc_Code"}},
                           "G_Name",
                           "Guy_Code",
                           "PName",
                           "Acc_Code",
                           "G_Name",
                           "Guy_Code",
                           true},
                          owner)
{
    // Assigned after the base constructor, which runs no statement; the first use is in FormShow.
    // On the second page the name box searches PName, the parent's name, not Acc_Name.
    UserCode = userCode;
}

server::accounts::PickerStatement TFSearchGuyTafzil::ownersStatement() const
{
    return server::accounts::partiesStatement(UserCode);
}

server::accounts::PickerStatement TFSearchGuyTafzil::accountsStatement(const QString& ownerCode) const
{
    return server::accounts::partyAccountsStatement(UserCode, ownerCode);
}
