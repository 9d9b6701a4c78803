#pragma once

// Voucher number pages of the shared input dialog: an existing non-final voucher, the number of a new
// voucher, a target (new or non-final), the source and target of a copy, and a voucher's description.
// Numbers are whole numbers from 1 to 2147483600; the pages read the headers of the dialog's voucher
// series (SanadKind 1 HeadS, 2 HeadS2) through the year connection.

#include "UShareForm.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

inline constexpr qint64 kLargestVoucherNumber = 2147483600;

// The form-registry operation that shows the voucher finder: argument the series (1 or 2), answer the
// chosen voucher's number as text, empty when cancelled.
inline const QString kPickOpenVoucherOperation = QStringLiteral("PickOpenVoucher");

// Shows the voucher finder for the form's series; the chosen number as text, or empty.
QString PickOpenVoucher(TFShareForm& form);

// Saving into a chosen accounting voucher: its number from the page "انتخاب شماره سند" of the shared
// input form; nothing on Cancel.
std::optional<qint64> AskAccountingVoucherNumber(QWidget* owner);

// A box of digits only (and a leading "-" a caller may put in).
class VoucherNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit VoucherNumberEdit(const QString& name, QWidget* parent);
    qint64 number() const { return text().trimmed().toLongLong(); }
    void setNumber(qint64 n) { setText(QString::number(n)); }
};

// Base of the pages: the shared number checks.
class ShareVoucherPage : public ShareFormPage
{
    Q_OBJECT
public:
    using ShareFormPage::ShareFormPage;

protected:
    // Refuses (message, focus) and answers false when the box is empty (with `emptyMessage`), not a
    // number, or outside smallest..2147483600.
    bool checkNumber(VoucherNumberEdit* box, const QString& emptyMessage, qint64 smallest = 1);
    QString headerTable() const; // HeadS or HeadS2 by the form's series
};

class Tb_GetSanadNumber : public ShareVoucherPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 7;
    explicit Tb_GetSanadNumber(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    bool pageKey(int key, Qt::KeyboardModifiers modifiers) override;
    void Btn_SelectSanadClick();

    VoucherNumberEdit* CxNuSanad = nullptr;
    QPushButton* Btn_SelectSanad = nullptr;

protected:
    void enterPressed(QWidget* from) override;
};

class Tb_NewSanadNU : public ShareVoucherPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 8;
    explicit Tb_NewSanadNU(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    // Choosing a missing number copies it into the proposal.
    void missingNumberChosen(int index);

    QLabel* Label28 = nullptr;
    VoucherNumberEdit* CxNewSanadNumber = nullptr;
    QComboBox* cxExtLookupComboBox1 = nullptr;
    ShareDateEdit* edtSgDataSanad = nullptr;

protected:
    void enterPressed(QWidget* from) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class Tb_NewSanadNuForGhate : public ShareVoucherPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 11;
    explicit Tb_NewSanadNuForGhate(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;
    bool pageKey(int key, Qt::KeyboardModifiers modifiers) override;
    void choiceChanged();
    void Btn_SelectSanadGGhateClick();

    QRadioButton* Rz_NewSanad = nullptr;
    VoucherNumberEdit* CX_NewSanadForGhate = nullptr;
    QRadioButton* Rz_GheireGhate = nullptr;
    QPushButton* Btn_SelectSanadGGhate = nullptr;
    QLineEdit* CXNUGGhate = nullptr;

protected:
    void enterPressed(QWidget* from) override;
};

class Tb_CopySanad : public ShareVoucherPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 14;
    explicit Tb_CopySanad(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    VoucherNumberEdit* Cx_SSanad = nullptr;
    QPushButton* cxButton1 = nullptr;
    VoucherNumberEdit* Cx_DSanad = nullptr;
    QPushButton* cxButton2 = nullptr;
    QComboBox* Rz_SelectData = nullptr; // 0 all, 1 automatic, 2 manual
    QCheckBox* Rz_CreateSanad = nullptr;
};

class Tb_SanadDesc : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 18;
    explicit Tb_SanadDesc(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    QLineEdit* cxTextEdit5 = nullptr;
    QPlainTextEdit* CxSanadDesc = nullptr;
};
