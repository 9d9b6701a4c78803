#pragma once

// TFModel_Color: which colours a model has. The models traded in colours (all, or a maker's), and for
// the current one the colours it does not have on any item and those it has.

#include "StockCommon.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stock
{

class TFModel_Color : public QDialog
{
    Q_OBJECT
public:
    explicit TFModel_Color(QWidget* parent = nullptr);

    void reloadModels();
    void reloadColors();
    void AssignClick();
    void RemoveClick();

    QRadioButton* RbAllModels = nullptr;
    QRadioButton* RbMakerModels = nullptr;
    QComboBox* LookupSazandeh = nullptr;
    QLineEdit* EdSearch = nullptr;
    StockGrid* ModelGrid = nullptr;
    StockGrid* FreeColorGrid = nullptr;   // "ليست رنگ هاي موجود براي طرح :"
    StockGrid* ChosenColorGrid = nullptr; // "ليست رنگهاي انتخاب شده براي طرح :"
    QPushButton* BtnAssign = nullptr;
    QPushButton* BtnRemove = nullptr;
    QPushButton* BtnBack = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace stock
