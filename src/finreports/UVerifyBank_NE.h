#pragma once

// The bank-side details of one reconciled line (TFVerifyBank_NE): the reconciliation date (shown only),
// the bank's date, document number and description, and the reconciliation note. The description is
// completed from the user's default descriptions of bank documents (defined values kind 10, type 0) and
// picked from them on Insert or the picker button. Nothing is validated; the caller reads the values
// after an OK.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace finreports
{

// The defined values of bank documents: Defined_Value Kind and Typ, and the picker's kind number.
inline constexpr int kBankSanadDefinedKind = 10;
inline constexpr int kBankSanadDefinedTyp = 0;
inline constexpr int kBankSanadPickerKind = 18; // DFT_BankSanad

class TFVerifyBank_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFVerifyBank_NE(QWidget* owner = nullptr);

    QLineEdit* EdVerifyDate = nullptr; // "تاريخ رفع مغايرت :"
    QLineEdit* EdBankDate = nullptr;   // "تاريـــــخ موثر بانک :"
    QLineEdit* EdBankNumber = nullptr; // "شمـاره سند بانک :"
    QLineEdit* EdBankDesc = nullptr;   // "شـــرح سند بانک :"
    QToolButton* BtnPickDesc = nullptr;
    QLineEdit* EdNote = nullptr; // "توضيح مربوط به رفع مغايرت :"
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The values as the caller records them: the bank date as typed, the others trimmed.
    QString bankDate() const;
    QString bankNumber() const;
    QString bankDescription() const;
    QString note() const;

    // The description box's completion and its Insert key.
    void BankDescChange(const QString& text);
    void BankDescInsert();
    void PickDescription();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setDescriptionQuietly(const QString& text);

    bool edFromCode = false;
};

} // namespace finreports
