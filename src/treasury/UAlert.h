#pragma once

// The status panel: a party's summary, one cheque's state and history with links to the documents that
// made it, a bank's projected balance at a date, and the phone book's search criteria. Modal, one question
// per panel; it writes nothing. The calling contract is core/ui/StatusPanel.h.

#include "base/Currency.h"
#include "core/ui/PhoneBookFilter.h"
#include "core/ui/StatusPanel.h"

#include <QDialog>
#include <QLabel>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class TMSConnection;
class TMSQuery;

class MdiHost;

namespace treasury
{

// A number label that is a link: bold, underlined and blue under the mouse; a double click follows it.
class StatusLinkLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void followed();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TFAlert : public QDialog
{
    Q_OBJECT
public:
    // Pages of Page_Asly, in order.
    enum Page { TAB_SHAKHS, TAB_CHECK, TAB_Havale, TAB_BANK, TAB_TEL };

    explicit TFAlert(QWidget* parent = nullptr);

    void setPage(Page page);
    Page page() const;

    // The party page from L_SH_CODE through usp_Guy_ReView.
    void Cala_Status_Guy();
    // The bank page from the chosen bank and the date box; false when the date was refused.
    bool Cala_Status_Bank();
    // The cheque page that is active, from the row on the year connection given; the year data module's
    // scratch query is pointed back at its own connection on every path.
    void Cala_Status_Cheqe(double ch_AutoId, TMSConnection* ActiveYearsConnection);
    // "جستچو": builds s (and the filter) and closes with OK.
    void SearchClick();

    // The links of the cheque pages; each closes the panel after its action.
    void OpenMoneyVoucherLink();
    void OpenVoucherLink();
    void OpenDocumentLink();

    // The bank lookup: the current accounts the user may see.
    void openBanks();
    void chooseBank(int index);

    QString s;
    PhoneBookFilter filter;

    QStackedWidget* Page_Asly = nullptr;
    // Party page.
    QLabel* L_SH_CODE = nullptr;
    QLabel* L_SH_NAME = nullptr;
    QLabel* L_SH_CODE_HES = nullptr;
    QLabel* L_SH_ATEBAR = nullptr;
    QLabel* L_SH_ADRESS = nullptr;
    QLabel* LbSumChDar = nullptr;
    QLabel* LbSumChPar = nullptr;
    QLabel* LbSumBedeh = nullptr;
    QLabel* LbSumBestan = nullptr;
    QLabel* LbSumRCheqe = nullptr;
    QLabel* LbCountRCheqe = nullptr;
    QLabel* LbMandeh = nullptr;
    QLabel* LbMandehSide = nullptr;
    // Cheque pages (received, issued).
    struct ChequePage {
        QLabel* date = nullptr;             // of the money voucher
        StatusLinkLabel* vajh = nullptr;    // the money voucher's number
        QLabel* firstName = nullptr;        // the first payer (received) or the recipient (issued)
        StatusLinkLabel* lastCsc = nullptr; // received only
        QLabel* previous = nullptr;         // received only
        QLabel* finalName = nullptr;        // received only
        StatusLinkLabel* voucher = nullptr; // the accounting voucher of the last change
        QLabel* due = nullptr;
        QLabel* number = nullptr;
        QLabel* price = nullptr;
        QLabel* userCode = nullptr;
        QLabel* bank = nullptr;
        QLabel* jary = nullptr;
        QLabel* sayad = nullptr;
        QLabel* state = nullptr;
    };
    ChequePage Received, Issued;
    // Bank page.
    QComboBox* CbBank = nullptr;
    QLabel* LbBankCode = nullptr;
    QLineEdit* EdCalcDate = nullptr;
    QLabel* LbBankMojodi = nullptr;
    QLabel* LbBankInFlow = nullptr;
    QLabel* LbSandogh = nullptr;
    QLabel* LbDar = nullptr;
    QLabel* LbPar = nullptr;
    QLabel* LbEstimate = nullptr;
    // Search page.
    QLineEdit* EdName = nullptr;
    QLineEdit* EdMail = nullptr;
    QLineEdit* EdTel1 = nullptr;
    QLineEdit* EdTel2 = nullptr;
    QLineEdit* EdSite = nullptr;
    QCheckBox* ChkBirthday = nullptr;
    QSpinBox* SpDays = nullptr;
    QPushButton* BtSearch = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtStop = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPartyPage();
    QWidget* buildChequePage(ChequePage& p, bool received);
    QWidget* buildBankPage();
    QWidget* buildSearchPage();
    void closeButton();
    QString nameOf(TMSQuery& q, const QString& code, QString* jary = nullptr);

    quint8 CscKind = 0;
    bool Correct_Calc = false;
    // What the party and bank pages show, for the balance and the estimate.
    Currency m_debit, m_credit;
    Currency m_bank, m_inFlow, m_boxes, m_receivable, m_payable;
    bool m_receiptVoucher = true; // the money voucher link of the page shown
};

// The panel run modally for a request (what StatusPanelHook publishes).
StatusPanelAnswer RunStatusPanel(const StatusPanelRequest& request);

// The browser opened on one document (what kOpenChequeChangeOperation runs).
void OpenChequeChangeDocument(const QString& number, QChar side, int item);
// The issued money voucher of that number in its editor (a receipt or a payment), placed through the host and
// shown; the caller has tested the right and dealt with an open editor. Null when the editor is not there.
QWidget* OpenMoneyVoucherEditor(MdiHost& host, const QString& number, bool receipt);

} // namespace treasury
