#pragma once

// Data-entry pages of the shared input dialog: accounts, units, groups, proforma terms, invoice choice,
// regions, stock-taking header, payroll element, formula line and commitment.

#include "UShareForm.h"

#include "base/Currency.h"

#include <QVariant>

class AmountEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QWidget;
class TMSQuery;

// Cash box, expense and income pages: code, name, description (and for the cash box the opening
// balance). Accepting is refused while the next fiscal year exists: it closes with 2 after a message.
class ShareAccountPage : public ShareFormPage
{
    Q_OBJECT
public:
    void FormShow() override;
    void acceptClick() override;
    QString closeCheckText() const override;

    QLabel* CODE = nullptr;
    QLineEdit* NAME = nullptr;
    QLineEdit* NOTE = nullptr;
    AmountEdit* BYMOJODY = nullptr; // the cash box's opening balance; null on the other two

protected:
    ShareAccountPage(TFShareForm& form, int pageIndex, const QString& suffix, const QString& missingName,
                     bool withBalance);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_missingName;
};

class Tb_Sandogh : public ShareAccountPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 0;
    explicit Tb_Sandogh(TFShareForm& form);
};

class Tb_Hazineh : public ShareAccountPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 1;
    explicit Tb_Hazineh(TFShareForm& form);
};

class Tb_Daramad : public ShareAccountPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 2;
    explicit Tb_Daramad(TFShareForm& form);
};

class Tb_Unit : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 3;
    explicit Tb_Unit(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    QString closeCheckText() const override;

    QLineEdit* NAME_UNIT = nullptr;
    QRadioButton* RzRadioButton1 = nullptr; // no decimals
    QRadioButton* RzRadioButton2 = nullptr; // decimals allowed
    QLineEdit* Cx_TaxCode = nullptr;
};

class Tb_GroupS : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 4;
    explicit Tb_GroupS(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    QString closeCheckText() const override;

    QLineEdit* Name_GroupS = nullptr;
};

class Tb_PreFactor : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 5;
    explicit Tb_PreFactor(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    QString closeCheckText() const override;

    // 0 cash, 1 on credit for cxSpinEdit1 days.
    int paymentChoice() const;
    void setPaymentChoice(int item);

    QLineEdit* cxTextEdit1 = nullptr; // customer title
    QLineEdit* cxTextEdit4 = nullptr; // telephone
    QLineEdit* cxTextEdit2 = nullptr; // address
    QLineEdit* cxTextEdit3 = nullptr; // guarantee terms
    QRadioButton* RzCash = nullptr;
    QRadioButton* RzCredit = nullptr;
    QButtonGroup* RzRadioGroup1 = nullptr;
    QSpinBox* cxSpinEdit1 = nullptr;
    ShareDateEdit* PreFactor_Date = nullptr;
    QPlainTextEdit* cxDesc = nullptr;
    QLabel* Label12 = nullptr; // validity date caption, renamed by some callers
    QLabel* Label19 = nullptr; // guarantee terms caption

protected:
    void enterPressed(QWidget* from) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Invoice kinds of the invoice choice page.
enum class SelectedFactorKind { Kh, BKh, BFo, Fo };

class TB_SelectFactor : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 10;
    explicit TB_SelectFactor(TFShareForm& form);
    void acceptClick() override;
    SelectedFactorKind kind() const;

    QRadioButton* Rz_Kh = nullptr;
    QRadioButton* Rz_BKh = nullptr;
    QRadioButton* Rz_BFo = nullptr;
    QRadioButton* Rz_Fo = nullptr;
    QLineEdit* NuFactor = nullptr; // digits only

protected:
    void enterPressed(QWidget* from) override;
};

class Tb_GuyRegion_NE : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 15;
    explicit Tb_GuyRegion_NE(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    // GR_Id of the chosen parent region; null when none is chosen.
    QVariant parentRegionId() const;
    void setParentRegionId(const QVariant& id);

    QLineEdit* Cx_RName = nullptr;
    QComboBox* L_ParentRegion = nullptr;
    QLineEdit* E_RDsec = nullptr;
    TMSQuery* MSRegion = nullptr; // the regions, on the year connection

private:
    QVariant m_wantedParent;
};

class Tb_StockTacking : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 17;
    explicit Tb_StockTacking(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    // A negative number typed into the number box is refused and undone.
    void Cx_StockNumChange(const QString& text);
    // The chosen warehouse's A_Code; empty when none is chosen.
    QString warehouseCode() const;
    void LookupAnbarChange();
    int stockNumber() const { return Cx_StockNum->text().toInt(); }

    ShareDateEdit* CX_StockDate = nullptr;
    QLineEdit* Cx_StockNum = nullptr;
    QComboBox* LookupAnbar = nullptr;
    QLabel* L_ACode = nullptr;
    QLineEdit* Cx_WareHouseman1 = nullptr;
    QLineEdit* Cx_WareHouseman2 = nullptr;
    TMSQuery* MSAnbar = nullptr; // the warehouses, on the year connection

protected:
    void enterPressed(QWidget* from) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openWarehouseList();
    QString m_lastNumber;
};

class Tb_EditPayrollAgent : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 19;
    explicit Tb_EditPayrollAgent(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    QLabel* Lb_AgentName = nullptr;
    AmountEdit* Ed_AgentValue = nullptr;
    QCheckBox* RzCheckBox1 = nullptr;
    QLineEdit* Ed_AgentDesc = nullptr;
};

class Tb_DataOfFormula : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 20;
    explicit Tb_DataOfFormula(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    // The inner page the caller selects: the default percentage of a new line, or the amount of one edited.
    void showNewLine();
    void showEditLine();
    bool newLineShown() const;

    QCheckBox* Rz_FHazine = nullptr;
    QLineEdit* Cx_FDesc = nullptr;
    QStackedWidget* cxPage_Hazine = nullptr;
    QWidget* Tb_New = nullptr;
    QWidget* Tb_Edit = nullptr;
    QDoubleSpinBox* Cx_FHazine = nullptr;
    AmountEdit* Cx_HPrice = nullptr;
    QLabel* Label56 = nullptr;

protected:
    void enterPressed(QWidget* from) override;
};

class Tb_FutureCommiment : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 21;
    explicit Tb_FutureCommiment(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    ShareDateEdit* Cx_RunDate = nullptr;
    QLineEdit* Cx_FCDesc = nullptr;
};
