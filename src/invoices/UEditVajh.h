#pragma once

// The money-voucher line editor "اصلاح وجه": one cash or cheque line of a temporary money voucher, filled
// by its opener (MoneyLineEditor.h), validated on confirm and answered back; the opener writes the line.
// It builds the default descriptions and refuses a deposit-slip number another cash line already uses.

#include "base/Currency.h"
#include "core/ui/MoneyLineEditor.h"

#include <QComboBox>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace engine
{
class Connection;
}

namespace invoices
{

enum class VajhDirection : quint8 { None, Receipt, Payment };

// The line's direction by the data module's field of the kind.
VajhDirection EditVajhDirection(EditVajh kind);

// The default cash description: lead + " طي فيش {" + slip + "} در تاريخ (" + date + ")" + tail with a slip,
// else lead + " در تاريخ (" + date + ")" + tail; lead and tail by the direction and the party name.
QString DefaultCashDescription(VajhDirection direction, const QString& partyName, const QString& accountName,
                               const QString& slip, const QString& date);
// "چ ش [ " + number + " ] به تاريخ (" + due date + ") " and " - پشت نويس " + the user code when given.
QString DefaultChequeDescription(const QString& number, const QString& dueDate, const QString& userCode);

// Whether a cash line other than the edited one uses the slip number: a line of an issued voucher other
// than `nuVajh` (none left out when it is empty), or a line of any temporary voucher other than `sysNo`.
// One bound query; an empty number is never looked up.
bool DepositSlipInUse(engine::Connection& db, const QString& slip, const QString& nuVajh, double sysNo);

} // namespace invoices

// The bank-account drop-down: tells when its list opens and closes.
class TVajhBankLookup : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> popupOpened, popupClosed;
    void showPopup() override;
    void hidePopup() override;
};

class TFEditVajh : public QDialog
{
public:
    explicit TFEditVajh(QWidget* parent = nullptr);

    // Public fields the opener sets before showing.
    EditVajh EditVajhKind = EditVajh::EV_Resid;
    QString Ed_Type;
    double SelectedEditRecordNumber = 0;
    QString AccName_Taraf;
    QString AccName_Hesab;
    QString NuVajh;

    // The opener's filling: the public fields, the line's values and the caption.
    void Fill(const MoneyLineEditRequest& request);
    MoneyLineValues Values() const;

    invoices::VajhDirection Direction() const;
    // Panels, focus and the bank list by Ed_Type and the direction (every activation).
    void Activate();
    // The checks of confirm in order; false after telling the first failure.
    bool Validate();
    // "تاييد  Ctrl+S": modal result 1 when the values pass.
    void dxButton2Click();
    // Leaving the slip number, entering the cheque description.
    void RebuildCashDescription();
    void RebuildChequeDescription();
    // Leaving a date field: false (told, focus back) when it holds no valid Solar date.
    bool DateFieldLeft(QLineEdit* field);
    // The bank-account lookup of a paid cheque.
    void BankLookupOpened();
    void BankLookupClosed();
    void BankLookupLeft();
    // Enter in a field: the next field of the map.
    QWidget* NextOnEnter(QWidget* from) const;

    QWidget* PNaghdi = nullptr;
    QLineEdit* EdTarikhNaghdi = nullptr;
    QLineEdit* CxPricenaghdi = nullptr;
    QWidget* PBCost = nullptr;
    QLineEdit* Cx_BCost = nullptr;
    QLineEdit* CxFishNumber = nullptr;
    QLineEdit* cxVajhDesk = nullptr;

    QWidget* PModati = nullptr;
    QLineEdit* EdTarikh = nullptr;
    QLineEdit* CxCheqeNo = nullptr;
    QLineEdit* CxPrice = nullptr;
    QLineEdit* CxCheqeUserCode = nullptr;
    QLineEdit* Cx_Sayad = nullptr;
    QWidget* P_P_Check = nullptr;
    TVajhBankLookup* cxExtLookupComboBox1 = nullptr;
    QLabel* Label13 = nullptr;
    QWidget* P_D_Check = nullptr;
    QComboBox* CxBankName = nullptr;
    QLineEdit* CxJary = nullptr;
    QLineEdit* cxCheqeDesk = nullptr;

    QPushButton* dxButton2 = nullptr; // confirm
    QPushButton* dxButton1 = nullptr; // cancel

    static QString BadDateText();
    static QString NegativeAmountText();
    static QString ZeroAmountText();
    static QString NoDescriptionText();
    static QString SlipUsedText();
    static QString NoChequeNumberText();
    static QString BadDueDateText();
    static QString NoBankText();
    static QString NoChequeDescriptionText();

    // Esc: modal result 2.
    void reject() override { done(2); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool refuse(const QString& text, QWidget* focus);
    void openBankAccounts();
    bool m_checkingDate = false;
};

namespace invoices
{
// Publishes the line editor's hook.
void registerEditVajh();
} // namespace invoices
