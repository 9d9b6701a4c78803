#pragma once

#include "UTreasuryList.h"

namespace treasury
{

// The هزينه list (component "FHazineh"), its rows entered on the shared input dialog's page Tb_Hazineh.
class TFHazineh : public TreasuryListForm
{
    Q_OBJECT
public:
    explicit TFHazineh(QWidget* parent = nullptr);

protected:
    bool runEntryDialog(TreasuryValues& values, bool isNew) override;
};

} // namespace treasury
