#pragma once

#include "USearchTafzil.h"

// The detail accounts of an expense centre: the centres first, then the accounts attached to the chosen
// centre (Expense_AccCode), each with its free detail name (FreeTafzil).
class TFSearchFreeTafzil : public DetailAccountPicker
{
    Q_OBJECT
public:
    explicit TFSearchFreeTafzil(TMSConnection* connection, QWidget* owner = nullptr);

protected:
    server::accounts::PickerStatement ownersStatement() const override;
    server::accounts::PickerStatement accountsStatement(const QString& ownerCode) const override;
};
