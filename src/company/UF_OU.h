#pragma once

// The dialog of one invoice addition or deduction. Its page CreateOU takes a definition: the account
// (from the income or expense list the opener fills, or from the permanent accounts through the account
// picker), the default voucher description, whether invoices offer it, and for the two sales lists the
// automatic calculation in counter-sale invoices from a default percent or amount. The opener sets the
// kind and caption, fills the list, shows the dialog and reads the answers; the dialog stores nothing.

#include "base/Currency.h"
#include "server/engine/ResultSet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

class TF_OU : public QDialog
{
    Q_OBJECT
public:
    // Addition or deduction of a sale, a purchase, a sales return or a purchase return.
    enum TForm_OU_Type { Ezafe_FO, Ezafe_KH, Kasre_FO, Kasre_KH, Ezafe_BFo, Ezafe_BKh, Kasre_BFo, Kasre_BKh };

    explicit TF_OU(QWidget* owner = nullptr);

    // Lays the CreateOU page out for the kind: titles, the description rule of the return kinds, and the
    // automatic calculation, offered for sales additions and deductions only.
    void SetForm_OU_Type(TForm_OU_Type kind);
    TForm_OU_Type Form_OU_Type() const { return m_kind; }
    static bool IsIncomeKind(TForm_OU_Type kind);
    static bool IsAdditionKind(TForm_OU_Type kind);
    static bool IsReturnKind(TForm_OU_Type kind);

    // MsSelect: the accounts of the first tab, rows with CODE, Acc_CODE and Acc_Name.
    void SetAccountList(const engine::ResultSet& rows);
    const engine::ResultSet& MsSelect() const { return m_accounts; }

    // An existing definition shown for an edit: its account is shown on the tab that holds it, the other
    // tab hidden and the account locked, since a definition never changes its account.
    void PresetDefinition(const QString& accCode, const QString& accName, const QString& desc, bool active,
                          bool autoCalc, Currency percent, Currency price);

    // Handlers.
    void LU_AccNameDropDown();
    void LU_AccNameCloseUp(int index);
    void LU_AccNameExit();
    void BtnTarafHesabClick();
    void Ch_AutoClick();
    void BtnOKClick();
    void ClearAccountChoice();

    // Answers, read after the dialog ended with 1.
    bool TemporaryTabActive() const;
    // The account of the active tab.
    QString ChosenAccountCode() const;
    QString Description() const; // trimmed
    bool IsActiveChosen() const;
    // Ticked and offered.
    bool AutoCalcChosen() const;
    bool PercentChosen() const;
    Currency DefaultPercent() const;
    Currency DefaultPrice() const; // zero when the text is not an amount

    QStackedWidget* cxPageControl1 = nullptr;
    QWidget* CreateOU = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QTabWidget* cxPageControl2 = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    QWidget* cxTabSheet2 = nullptr;
    QComboBox* LU_AccName = nullptr;
    QLabel* LbAccCode = nullptr;
    QPushButton* BtnTarafHesab = nullptr;
    QLabel* LbCodeTarafHesab = nullptr;
    QLabel* LbNameTarafHesab = nullptr;
    QLineEdit* EdDesc = nullptr;
    QGroupBox* cxRadioGroup2 = nullptr;
    QRadioButton* cxRadioButton1 = nullptr;
    QRadioButton* cxRadioButton2 = nullptr;
    QCheckBox* Ch_Auto = nullptr;
    QGroupBox* PAuto = nullptr;
    QRadioButton* CXR1 = nullptr;
    QRadioButton* CXR2 = nullptr;
    QDoubleSpinBox* Cx_Percent = nullptr;
    QLineEdit* Cx_Price = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QString accountNature() const; // "درآمد" or "هزينه"
    // The description without the fixed beginning of the return kinds, and its setter.
    QString freeDescription() const;
    void setFreeDescription(const QString& text);
    QStringList parentFirstDigits() const;

    TForm_OU_Type m_kind = Ezafe_FO;
    engine::ResultSet m_accounts;
};

inline TF_OU* F_OU = nullptr;
