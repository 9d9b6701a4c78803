#pragma once

// TFKalaSector: the part items of one master item (KalaSector links with their conversion rates): a new
// part item made through the goods-creation routine, an existing item linked through the warehouse and
// goods tree picker, a link's rate changed, a link removed. TFKalaSector_NE collects one part item's
// values. The goods list opens the list with MasterKalaCode, MasterU_Code and KalaName.

#include "GoodsCommon.h"

#include "base/Currency.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class AmountEdit;

namespace goods
{

// 0 a new part item, 1 a link's rate, 2 a link of an existing item.
enum class SectorForm { NewItem = 0, EditRate = 1, LinkItem = 2 };

class TFKalaSector_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TFKalaSector_NE(QWidget* parent = nullptr);

    QString SelectedKalaName; // the master's name
    int MasterU_Code = 0;     // the master's unit, never offered
    SectorForm KindForm = SectorForm::NewItem;

    // Fills the unit list, the caption and the preset name; locks all but the rate unless a new item.
    void FormShow();
    int showModal();
    // Chooses a unit by code; 0 clears it.
    bool selectUnit(int code);
    int unitCode() const;
    double rate() const;
    void confirmClick() override;
    void NewUnitClick(); // F2 in the unit box

    QComboBox* LookupUnit1 = nullptr;
    QLineEdit* Cx_Nerkh = nullptr;
    QLineEdit* Cx_Name = nullptr;
    AmountEdit* Cx_Khardi = nullptr;
    AmountEdit* Cx_Forosh = nullptr;
    QLineEdit* CxKalaCodeUser = nullptr;
    QLineEdit* CxKalaCodeFani = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnNewUnit = nullptr;

protected:
    QString closeCheckText() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillUnits();
    void unitChanged();
    bool m_filling = false;
};

class TFKalaSector : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString MasterKalaCode MEMBER MasterKalaCode)
    Q_PROPERTY(int MasterU_Code MEMBER MasterU_Code)
    Q_PROPERTY(QString KalaName MEMBER MasterKalaName)
public:
    explicit TFKalaSector(QWidget* parent = nullptr);

    QString MasterKalaCode;
    int MasterU_Code = 0;
    QString MasterKalaName;
    // The part item being created or linked.
    QString New_Code;

    void FormShow();
    void refreshLinks();

    void NewClick();    // F2
    void DeleteClick(); // F3
    void EditClick();   // F4
    void LinkClick();   // F5

    QLabel* LbMasterName = nullptr;
    QLabel* LbUnitName = nullptr;
    GoodsGrid* Grid = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // AssignKalaSector for New_Code and the message of its answer; true when linked.
    bool assign(double rate);
    bool m_shown = false;
};

} // namespace goods
