#pragma once

#include "UTreasuryList.h"

namespace treasury
{

// The درآمد list (component "FDaramad"), its rows entered on the shared input dialog's page Tb_Daramad.
class TFDaramad : public TreasuryListForm
{
    Q_OBJECT
public:
    explicit TFDaramad(QWidget* parent = nullptr);

protected:
    bool runEntryDialog(TreasuryValues& values, bool isNew) override;
};

} // namespace treasury
