#pragma once

// Print and review pages of the shared input dialog: the print options of an invoice and of a money
// receipt, the layout of a cheque to print, an invoice's profit and its guarantor (display only), and the
// confirmation of an insurance payment. The caller fills and reads the controls; only the cheque page reads
// data (the layouts of the bank account the caller names).

#include "UShareForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TMSQuery;

// The invoice print options.
class Tb_FactorPrintOption : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 6;
    explicit Tb_FactorPrintOption(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    // RG_PrintKind's items and the texts Print_PKind stores for them.
    enum PrintKind { PrintInvoice = 0, PrintNote = 1, PrintBoth = 2 };
    PrintKind printKind() const;
    void setPrintKind(PrintKind kind);
    static QString printKindText(PrintKind kind); // "Factor", "Ghabz", "Both"

    // The per-user settings of subkey "DefPrintFactor": read into the controls (a value never stored keeps
    // the control's default; a count of 0 or less shows as 1), and written back from them.
    void loadUserDefaults();
    void storeUserDefaults() const;

    QCheckBox* CHK_PrintHeader = nullptr;
    QCheckBox* CHK_Print_Summery = nullptr;
    QRadioButton* RG_PrintKind[3] = {};
    QSpinBox* Ed_PrintNu = nullptr;
    QCheckBox* CHK_BarcodePrint = nullptr; // hidden at first; the caller shows it for purchases

private:
    QButtonGroup* m_kinds = nullptr;
};

// The money receipt print options.
class Tb_ResidPrintFactor : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 16;
    explicit Tb_ResidPrintFactor(TFShareForm& form);
    void acceptClick() override;

    QCheckBox* Ch_RChapHeader = nullptr;
    QCheckBox* Ch_RChapRaas = nullptr;
};

// The layout of a cheque to print, among the layouts of the cheque book's bank account.
class TB_ChapCheqe : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 9;
    explicit TB_ChapCheqe(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    bool pageKey(int key, Qt::KeyboardModifiers modifiers) override;

    // The bank account's accounting code (macro ACC), set by the caller before showing.
    QString ACC;
    // CId of the chosen layout; null when none is chosen.
    QVariant layoutId() const;
    void setLayoutId(const QVariant& id);
    QString description() const;

    QLabel* Image_Cheqe = nullptr;
    QComboBox* L_Cheqe = nullptr;
    QLineEdit* CheqeDesc = nullptr;
    TMSQuery* MSModel = nullptr; // the layouts of ACC, on the year connection
};

// An invoice's profit, filled by the caller.
class TB_SodVaZian : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 13;
    explicit TB_SodVaZian(TFShareForm& form);
    void acceptClick() override;

    QLineEdit* F_Profit = nullptr;
    QLineEdit* Profit = nullptr;
    QLineEdit* F_Mandeh = nullptr;
    QLineEdit* last_Tashkhis = nullptr;
    QLabel* Label50 = nullptr; // the caller may rename the two profit captions
    QLabel* Label52 = nullptr;
};

// An invoice's guarantor, filled by the caller.
class TB_Zamen : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 24;
    explicit TB_Zamen(TFShareForm& form);
    void acceptClick() override;

    QLineEdit* GName = nullptr;
    QLineEdit* GTel = nullptr;
    QLineEdit* GMobile = nullptr;
    QLineEdit* GAddr = nullptr;
    QLineEdit* GDesc = nullptr;
};

// The confirmation of an insurance payment, filled by the caller.
class Tb_PayInsurance : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 23;
    explicit Tb_PayInsurance(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    bool pageKey(int key, Qt::KeyboardModifiers modifiers) override;

    QLineEdit* Cx_AccCode = nullptr;
    QLineEdit* Cx_AccName = nullptr;
    QLineEdit* Cx_Mande = nullptr;
    QLineEdit* Cx_Tash = nullptr;
};
