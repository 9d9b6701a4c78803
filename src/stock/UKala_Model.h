#pragma once

// TFKala_Model: which models an item has. One item (what the goods list and the line forms open) or a
// list of the goods traded by model that the user may see. The available list holds the models of the
// item's maker not yet assigned to it; the assigned list each model of the item with its stock over all
// warehouses. Several rows may be selected in either list; each action ends with one summary then.

#include "StockCommon.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stock
{

enum TKM_FormOption { KM_ShowAllKala, KM_ShowOneKala };

class TFKala_Model : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Selected_KCode MEMBER Selected_KCode)
    Q_PROPERTY(QString Sazandeh_Code MEMBER Sazandeh_Code)
    Q_PROPERTY(int KM_FormOption READ formOption WRITE setFormOption)
public:
    explicit TFKala_Model(QWidget* parent = nullptr);

    QString Selected_KCode;
    QString Sazandeh_Code;
    TKM_FormOption KM_FormOption = KM_ShowOneKala;
    int formOption() const { return KM_FormOption; }
    void setFormOption(int option) { KM_FormOption = option == 0 ? KM_ShowAllKala : KM_ShowOneKala; }

    void FormShow();
    void reloadGoods();
    void reloadModels();

    // The current row, or every selected row when several are selected.
    void AssignClick();
    void AssignAllClick();
    void RemoveClick();
    void RemoveAllClick();
    // A model for the maker shown in the maker picker.
    void NewModelClick();

    // One model; false when it was not assigned (removed). The success text only with `showSuccess`.
    bool AssignModelToKala(const QString& model, bool showSuccess);
    bool RemoveModelFromKala(const QString& model, bool showSuccess);

    QLabel* LbKalaCode = nullptr;
    QLabel* LbKalaName = nullptr;
    QWidget* GoodsPanel = nullptr;
    QRadioButton* RbAllGoods = nullptr;
    QRadioButton* RbMakerGoods = nullptr;
    QComboBox* LookupSazandeh = nullptr;
    QLineEdit* EdGoodsSearch = nullptr;
    StockGrid* GoodsGrid = nullptr;
    QLineEdit* EdAvailableSearch = nullptr;
    QLineEdit* EdAssignedSearch = nullptr;
    StockGrid* AvailableGrid = nullptr;
    StockGrid* AssignedGrid = nullptr;
    QPushButton* BtnAssign = nullptr;
    QPushButton* BtnAssignAll = nullptr;
    QPushButton* BtnRemove = nullptr;
    QPushButton* BtnRemoveAll = nullptr;
    QPushButton* BtnNewModel = nullptr;
    QPushButton* BtnBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList chosenCodes(const StockGrid* grid) const;
    void enableButtons();
    bool itemReady() const;
    bool m_shown = false;
};

} // namespace stock
