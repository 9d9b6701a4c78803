#pragma once

// The invoice payment step: the money side of an invoice about to be issued. The lines go to a temporary
// money voucher through the shared cash and cheque dialogs; the form issues nothing and answers how it
// ended (see core/ui/InvoicePaymentStep.h).

#include "GetVajhRules.h"
#include "MoneyLineOpener.h"

#include "core/ui/InvoicePaymentStep.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TFGetVajh : public QDialog, public payments::MoneyLineOpener
{
    Q_OBJECT
public:
    explicit TFGetVajh(const InvoicePaymentRequest& request, QWidget* parent = nullptr);

    // Makes the voucher when there is none, books it against the party and reads its lines and totals.
    bool FormInit();
    // The line buttons (F2, F3): the heading check, then the line dialog.
    void CashClick();
    void ChequeClick();
    // Confirm (F5, Ctrl+S) after its checks; back (Esc); delete all money (Del, asks first).
    void ConfirmClick();
    void BackClick();
    void DeleteAllClick();
    // Leaving a reference or settlement date: an invalid one is refused and keeps the focus.
    bool CheckReferenceDate(QLineEdit* field);

    const InvoicePaymentAnswer& answer() const { return m_answer; }
    const payments::GetVajhDirection& direction() const { return m_direction; }
    qint64 TmpVajhID = 0;
    Currency sumOfKind(QChar kind) const;
    Currency total() const { return m_total; }
    payments::SideBalance finalBalance() const { return m_final; }

    Type_ResidVajh lineDirection() const override { return m_direction.residKind; }
    qint64 lineVoucherId() const override { return TmpVajhID; }
    QString lineCounterPartyName() const override { return m_request.partyName; }
    bool SaveCashLine(const payments::CashLineValues& line) override;
    bool SaveChequeLine(const payments::ChequeLineValues& line) override;
    void RefreshLines() override;

    QLabel* Label1 = nullptr;
    QLabel* L_TarafHesab = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Ed_FactorPrice = nullptr;
    QLineEdit* ED_SumNaghd = nullptr;
    QLineEdit* Ed_SumModati = nullptr;
    QLineEdit* Ed_SumVosoli = nullptr;
    QLineEdit* Ed_SumCredit = nullptr;
    QLineEdit* Ed_TotPrice = nullptr;
    QLineEdit* Ed_LastMande = nullptr;
    QLabel* LastTash = nullptr;
    QLineEdit* Cx_VajhDesc = nullptr;
    QWidget* RzPanel4 = nullptr;
    QWidget* P_Vosoli = nullptr;
    QWidget* P_Credit = nullptr;
    QTabWidget* Pages = nullptr;
    QTableWidget* Grids[4] = {};
    QPushButton* Btn_Naghd = nullptr;
    QPushButton* Btn_Modati = nullptr;
    QPushButton* BtnConfirm = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnDeleteAll = nullptr;
    // Reference data.
    QWidget* P_Refrence = nullptr;
    QComboBox* Rz_Type = nullptr;
    QLineEdit* cx_RefNu = nullptr;
    QLineEdit* cx_RefDate = nullptr;
    QLabel* Label56 = nullptr;
    QLineEdit* cx_MTasvie = nullptr;
    QLineEdit* cx_RefNot = nullptr;
    QWidget* P_TaxRef = nullptr;
    QLineEdit* Cx_taxRef = nullptr;

    static QString CashHeadingMissingText();
    static QString ChequeHeadingMissingText();
    static QString BadDateText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end(PaymentStepEnding ending);
    payments::GetVajhEntries entries() const;

    InvoicePaymentRequest m_request;
    payments::GetVajhDirection m_direction;
    InvoicePaymentAnswer m_answer;
    Currency m_sums[5];
    Currency m_total;
    payments::SideBalance m_final;
};

namespace payments
{
// Publishes the step for the invoice form.
void registerInvoicePaymentStep();
} // namespace payments
