#pragma once

// Pages of the shared input dialog for money channels: the store's cash boxes with their card terminal,
// the internet payment gateway and the bank terminal.
//
// Passwords: the form never holds a stored password in the clear. The caller says whether one is set
// (setPasswordStored); the box then shows that it is set, an empty box keeps it, and newPassword()
// answers only a value the user typed, which the caller stores protected.

#include "UShareForm.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

// A masked password box that never shows what is stored.
class SharePasswordEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SharePasswordEdit(QWidget* parent = nullptr);
    void setPasswordStored(bool stored);
    bool passwordStored() const { return m_stored; }
    // The typed password; nullopt when nothing was typed (a stored one is kept).
    std::optional<QString> newPassword() const;
    // A password is typed or one is stored.
    bool hasPassword() const { return m_stored || !text().isEmpty(); }

    static QString storedHint();

private:
    bool m_stored = false;
};

class Tb_PosCash : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 26;
    explicit Tb_PosCash(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    // The terminal kind code (PA, CT, ...) and connection code (L network, C serial); empty when none.
    QString terminalKind() const;
    void setTerminalKind(const QString& code);
    QString connectionType() const;
    void setConnectionType(const QString& code);
    void Rz_Pos2PCActiveClick();
    void Cx_TypeChange();

    QLineEdit* Cx_Name = nullptr;
    QRadioButton* Rz_Active = nullptr;
    QRadioButton* Rz_NotActive = nullptr;
    QWidget* Panel1 = nullptr; // the terminal section, which the caller may hide
    QCheckBox* Rz_Pos2PCActive = nullptr;
    QComboBox* Rz_PcKind = nullptr;
    QComboBox* Cx_Type = nullptr;
    QLabel* L_PcPort = nullptr;
    QLineEdit* Cx_PcPort = nullptr;
};

class Tb_EPayment : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 30;
    explicit Tb_EPayment(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    QString gatewayKind() const; // "ESP"

    QLineEdit* Cx_EPCode = nullptr;
    QLineEdit* Cx_EPName = nullptr;
    QComboBox* Cx_EpKind = nullptr;
    QLineEdit* Cx_EPUser = nullptr;
    SharePasswordEdit* Cx_EpPass = nullptr;
    QLineEdit* Cx_EpDesc = nullptr;
    QCheckBox* Ch_EPActive = nullptr;
};

class Tb_Terminal : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 31;
    explicit Tb_Terminal(TFShareForm& form);
    void FormShow() override;
    void acceptClick() override;

    // 0 POS, 1 WEB.
    int terminalKind() const;

    QLineEdit* Cx_TID = nullptr;
    QLineEdit* Cx_TIinn = nullptr;
    QLineEdit* Cx_TAcceptorNu = nullptr;
    QComboBox* Ch_TKind = nullptr;
    QLineEdit* Cx_TUserName = nullptr;
    SharePasswordEdit* Cx_TPass = nullptr;
};
