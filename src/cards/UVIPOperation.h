#pragma once

// The card register: the cards of the year with their owners, and the operations on the selected card,
// each behind its right: issuing a card, a new expiry date, deactivating, re-activating, revoking, and
// charging (the charge dialog TF_VIPOperation_NE). Without a reader a card is issued and found by its
// typed or scanned number and the steps that read or write the chip are skipped.

#include "payments/ReceiptCaller.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class TCard;

namespace engine
{
struct ResultSet;
}

namespace cards
{

class TCardHistoryPage;
class TCardPendingPage;

// Co_DbName of the active company, read on the master connection (block 1 of a new card).
QString ReadCompanyDbName();

// The card dialog: a new card, or a new expiry date for a card.
// The two headings a purchase or credit card's holder needs (AutoCode.Acc_GCreditCard, Acc_GDebitCard),
// named as the company's account settings show them.
QString CardHeadingsUnsetText();

class TFGuysCard_NE : public QDialog
{
    Q_OBJECT
public:
    TFGuysCard_NE(QWidget* owner, TCard* reader);

    QLineEdit* L_SNCard;
    QLineEdit* CX_GName;
    QLabel* LGCode;
    QRadioButton* RBtn_CreditCard;
    QRadioButton* RBtn_GiftCard;
    QRadioButton* RBtn_LoyalCard;
    QRadioButton* Rz_NoPay;
    QRadioButton* Rz_WithPay;
    QLineEdit* Cx_ExpDate;
    QCheckBox* Ch_Pass;
    QLineEdit* Cx_PassUser;
    QLineEdit* Cx_ConfirmPass;

    // Fills the dialog from a card for a new expiry: everything but the date is fixed.
    void forExpiry(const QString& serial, const QString& owner, const QString& code, const QString& kind,
                   const QString& expiry);
    bool validate();
    // F2: the number of the card on the reader.
    void readCard();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pickOwner();
    TCard* m_reader;
};

// The charge dialog: the credit page charges a purchase card (with a money receipt built in the money-receipt
// form, or by debiting the party's account) or a credit card (between its control accounts); the gift page
// charges a gift card once. One server call records the charge with its posting or receipt and link. The
// dialog is not modal: the money-receipt form it opens hands its receipt back to this dialog alone.
class TF_VIPOperation_NE : public QDialog, public payments::ReceiptCaller
{
    Q_OBJECT
public:
    TF_VIPOperation_NE(QWidget* owner, TCard* reader, bool gift, bool withCard);

    QString Cx_SNCard;
    QString GuyCode;
    QString CardType;
    bool hasPin = false;
    // The header, filled by prepare(): the party, the card and its balance.
    QLineEdit* Cx_Code;
    QLineEdit* Cx_Name;
    QLineEdit* Cx_SNCardShown;
    QLineEdit* Cx_Mande;
    QLineEdit* Cx_Price;
    QLineEdit* Cx_PassUser;
    QLabel* title;
    // The payment panel of a purchase card: how the charge is paid and the money received for it.
    QWidget* PPayment;
    QComboBox* Cx_PayKind; // 0 "دریافت وجه", 1 "بدهکار کردن حساب"
    QLineEdit* CX_GetVajh;
    QPushButton* BtnGetVajh;
    QPushButton* BtnSaveInto;
    qint64 TmpVajhID = 0;
    // A gift charge bought with the member's club points: the method and its points, spent by the charge's
    // own call.
    bool CalcPointToGift = false;
    qint64 LuNPointID = 0;
    int LuNRPoint = 0;

    // After the card's fields are set: the title and the payment panel by the card type.
    void prepare();
    // "دريافت وجه مربوطه": the money-receipt form for the charge's receipt; false when it did not open.
    bool ReceiveMoney();
    void GetValueFromTmpVajh(qint64 tmpVajhId) override;
    // "ثبت   Ctrl+S" (into a new voucher, or `nuSanad`).
    bool SaveCharge(qint64 nuSanad = 0);
    // "ثبت  در شماره سند مورد نظر  ": the voucher asked first; cancelling it posts nothing.
    bool SaveIntoChosenVoucher();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool validate(qint64& units);
    bool receivesMoney() const;
    TCard* m_reader;
    bool m_gift;
    bool m_withCard;
};

class TF_VIPOperation : public QWidget
{
    Q_OBJECT
public:
    TF_VIPOperation(QWidget* owner, TCard* reader);

    void RefreshList();
    QString selectedSerial() const;
    // The print of the list ("Card_Guys", dataset "etebari": the cards of the kind filter).
    void PrintClick();
    // The export menu: "Excel", "Html", "Text" or "Xml".
    void exportClick(const QString& kind);

    void NewCard();
    void RefreshExpDate();
    void DeActive();
    void ReActive();
    void Revoke();
    void ChargeCredit(bool withCard);
    void ChargeGift();
    // "شارژ کارت های انتخابی", "حذف مانده کارت اعتباری" and "شارژ کارت از طریق فایل اکسل".
    void ChargeListed();
    void RemoveBalances();
    void ChargeFromWorkbook();
    // Page 0 the cards, 1 one card's history (of the selected card), 2 the uncommitted actions.
    void showPage(int page);
    // The charge dialog open on the selected card (not modal): null when none opened.
    TF_VIPOperation_NE* chargeDialog() const { return m_charge; }

    QTableWidget* Grid;
    QLineEdit* Cx_FilterName;
    QLineEdit* CX_SNCard;
    QTabWidget* Pages;
    TCardHistoryPage* History;
    TCardPendingPage* Pending;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool cardOnReader(const QString& serial);
    bool setStatus(const QString& serial, const QString& status);
    void applyFilters();
    void followRow();

    void showCharge(TF_VIPOperation_NE* dialog);
    engine::ResultSet listRows() const;

    TCard* m_reader;
    QPointer<TF_VIPOperation_NE> m_charge;
    QButtonGroup* m_kind;
    QGroupBox* m_credit;
    QGroupBox* m_giftOps;
};

} // namespace cards
