#pragma once

#include "GoodsCommon.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace goods
{

// Where the warehouse dialog reaches the personnel subsystem: the employee dialog registered under
// this class name. Created through the form registry, it must be a QDialog; the opener sets its dynamic
// property "FormMode" to "CREATE" and, after a result of 1, reads from its property "NewPersonnelParams"
// (a QVariantMap) the parameters of New_Personnel;1 other than P_CODE.
inline constexpr const char* kPersonnelDialogClass = "TFPersonnel_NE";

// A warehouse's name, stock-control choice and keeper, for a new or an existing warehouse. It saves
// nothing about the warehouse; the one thing it writes is a new employee created as keeper.
class TFAnbarId_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TFAnbarId_NE(QWidget* parent = nullptr);

    // The active employees of Personnel.
    void loadKeepers();
    // The stock-control choice: 0 no control, 1 control, -1 none made.
    int controlIndex() const;
    void setControlIndex(int index);
    // The keeper's employee code; empty for no keeper.
    QString keeperCode() const;
    bool setKeeper(const QString& pCode);
    QString warehouseName() const;

    void confirmClick() override;
    // The button beside the keeper box: a new employee through the personnel dialog.
    void NewPersonnelClick();
    int showModal();

    QLineEdit* Edit1 = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    QRadioButton* RbNoControl = nullptr;
    QRadioButton* RbControl = nullptr;
    QComboBox* LookupPersonnel = nullptr;
    QPushButton* BtnNewPersonnel = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    QString closeCheckText() const override;
    int escapeResult() const override { return 3; }

private:
    // New_Personnel;1 with the employee dialog's values; shows its answer.
    void createPersonnel(const QVariantMap& params);
};

} // namespace goods
