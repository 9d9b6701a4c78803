#pragma once

// TFModel_NE: the new-model dialog (name, description, colours yes or no, maker), and TFColor_NE: the
// new-colour dialog (name, description). They only collect and check the input; the opener calls
// New_Model or New_Color with what they hold after OK.

#include "StockCommon.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stock
{

class TFModel_NE : public StockEntryDialog
{
    Q_OBJECT
public:
    explicit TFModel_NE(QWidget* parent = nullptr);

    // Presets the maker picker (an empty code leaves it empty).
    void setMaker(const QString& makerCode);

    void confirmClick() override;

    QString modelName() const;
    QString modelDesc() const;
    bool hasColor() const;
    QString makerCode() const;

    QLineEdit* Edit1 = nullptr;       // name
    QLineEdit* cxTextEdit1 = nullptr; // description
    QRadioButton* RbNo = nullptr;     // "&خير", the default
    QRadioButton* RbYes = nullptr;    // "&بله"
    QComboBox* LookupSazandeh = nullptr;
    QLabel* Label6 = nullptr; // the maker's code
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    QString closeCheckText() const override;
    void showEvent(QShowEvent* event) override;
};

class TFColor_NE : public StockEntryDialog
{
    Q_OBJECT
public:
    explicit TFColor_NE(QWidget* parent = nullptr);

    void confirmClick() override;
    QString colorName() const;
    QString colorDesc() const;

    QLineEdit* Edit1 = nullptr;
    QLineEdit* cxTextEdit1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    QString closeCheckText() const override;
};

// The shared calls of the forms that create models and colours, with their messages: New_Model and
// New_Color (a duplicate is told by the constraint the error names), and Create_Kala_Model and
// Create_Model_Color. Each answers true on success; `showSuccess` shows the procedure's success text.
bool callNewModel(const QString& formName, const TFModel_NE& dialog);
bool callNewColor(const QString& formName, const TFColor_NE& dialog);
bool callCreateKalaModel(const QString& formName, const QString& kala, const QString& model,
                         bool showSuccess);
bool callCreateModelColor(const QString& formName, const QString& model, const QString& color,
                          const QString& successText);

// The code of a model by its (trimmed) name and maker, or of a colour by its name; empty when none.
QString modelCodeByName(const QString& name, const QString& maker);
QString colorCodeByName(const QString& name);

} // namespace stock
