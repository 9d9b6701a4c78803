#pragma once

#include "UTreasuryList.h"

namespace treasury
{

// The صندوق list (component "FSandogh"), its rows entered on the shared input dialog's page Tb_Sandogh.
class TFSandogh : public TreasuryListForm
{
    Q_OBJECT
public:
    explicit TFSandogh(QWidget* parent = nullptr);

protected:
    bool runEntryDialog(TreasuryValues& values, bool isNew) override;
    TreasuryValues valuesOfCurrent() const override;
};

} // namespace treasury
