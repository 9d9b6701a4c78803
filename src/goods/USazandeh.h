#pragma once

#include "GoodsListForm.h"

class QLineEdit;

namespace goods
{

// The manufacturers list: create, edit and delete makers through their procedures.
class TFSazandeh : public GoodsListForm
{
    Q_OBJECT
public:
    explicit TFSazandeh(QWidget* parent = nullptr);

    void NewClick() override;
    void DeleteClick() override;
    void EditClick() override;
    void refreshList() override;

    // True when goods or models name the maker's code: its code may not change then.
    bool makerInUse(const QString& mCode) const;

    QLineEdit* EdFilterName = nullptr;
    QLineEdit* EdFilterCode = nullptr;
};

} // namespace goods
