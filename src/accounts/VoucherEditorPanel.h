#pragma once

// The quick line-entry panel of the opening and grade-2 voucher editors (tab "جدید"): an account taken
// through the picker, a side, a description and an amount, written through the form's line procedure.
// The procedure, its header-key parameter and its extra parameters are the form's; everything else is
// shared.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QWidget>

#include <functional>

class AmountEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TMSConnection;

namespace accounts
{

struct QuickEntryParams {
    QString procedure;      // "N_Sanad_Record;1", "N_Sanad_Record2;1"
    QString headerKeyParam; // "Num", "S_HID"
    engine::Params extra;   // {"ExpenseCenter": NULL} for the opening editor
    QString formName;       // for the error log
};

// The opening and grade-2 editors' parameters.
QuickEntryParams openingVoucherEntry();
QuickEntryParams grade2VoucherEntry();

class VoucherQuickEntry : public QWidget
{
    Q_OBJECT
public:
    VoucherQuickEntry(TMSConnection* connection, QuickEntryParams params, QWidget* parent = nullptr);

    // The form's own guards for a new line (finalised voucher, rights); they show their own message.
    std::function<bool()> NewLineGuard;
    // The header key of the voucher on the form (H_A_Num).
    std::function<qint64()> HeaderKey;
    // After a write: the form reads its lines again, makes the line with this ID current and reloads
    // its header with the balance display.
    std::function<void(qint64 lineId)> AfterWrite;
    // The user whose Vi_Acc list the picker shows.
    QString UserCode;

    // Writes the line (button, Enter in the amount); true when it was written.
    bool cxButton3Click();
    void cxButton4Click();
    void ChangeCode_BtnClick();

    QLineEdit* cx_AccCode = nullptr;
    QLabel* Cx_AccName = nullptr;
    QPushButton* ChangeCode_Btn = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLineEdit* Cx_Desc = nullptr;
    AmountEdit* OEdit1 = nullptr;
    QPushButton* cxButton3 = nullptr;
    QPushButton* cxButton4 = nullptr;

    // The description and amount of the last line this form wrote.
    QString Last_Note;
    Currency Last_price;

    static QString WrittenText();
    static QString ConfirmText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMSConnection* m_connection;
    QuickEntryParams m_params;
};

} // namespace accounts
