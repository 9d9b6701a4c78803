#pragma once

#include "USearchTafzil.h"

// The accounts of a party: the parties the user may see (Vi_Guys) first, then the accounts of the chosen
// party (Guys_Acc) with their parent's name.
class TFSearchGuyTafzil : public DetailAccountPicker
{
    Q_OBJECT
public:
    TFSearchGuyTafzil(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

protected:
    server::accounts::PickerStatement ownersStatement() const override;
    server::accounts::PickerStatement accountsStatement(const QString& ownerCode) const override;
};
