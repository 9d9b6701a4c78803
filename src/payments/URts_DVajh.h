#pragma once

// The distribution receipt for one issued sale (ROUTESALE): a receipt on a temporary voucher of its own,
// its counter-party, sale and amount from the opener record, a settlement kind (Rts_BalanceKind) that
// gives the discount (CalcRoutesaleBalance) and which line list is shown. It is issued only when the
// lines and the discount make the sale's amount exactly; the issue links the receipt to the sale and
// marks the sale's Nu_Money in its own transaction. Opened by the receivables form only.

#include "MoneyLineOpener.h"
#include "MoneyVoucherPrints.h"
#include "MoneyVoucherRules.h"

#include "base/Currency.h"
#include "base/DueDateAverage.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class QTableView;

namespace gridkit
{
class ListRows;
}

class TFRts_DVajh : public QWidget, public payments::MoneyLineOpener
{
    Q_OBJECT
    // The opener's settings: the date, the settlement kind (CB_ID, applied at once), the form enabled again
    // when this one closes.
    Q_PROPERTY(QString EdTarikh READ date WRITE setDate)
    Q_PROPERTY(QVariant L_Shape READ balanceKind WRITE setBalanceKind)
    Q_PROPERTY(QObject* Opener READ opener WRITE setOpener)
public:
    static constexpr const char* kFormName = "FRts_DVajh";
    enum Level { LNaghdi = 0, LModati = 1 };

    explicit TFRts_DVajh(QWidget* parent = nullptr);
    ~TFRts_DVajh() override;

    QString date() const;
    void setDate(const QString& date);
    QVariant balanceKind() const;
    void setBalanceKind(const QVariant& cbId);
    QObject* opener() const { return m_opener; }
    void setOpener(QObject* opener) { m_opener = qobject_cast<QWidget*>(opener); }

    // The settlement kind chosen: the discount from CalcRoutesaleBalance, the current lines removed, the
    // level of the kind shown.
    void ApplyBalanceKind();
    bool levelShown(Level level) const;
    Level activeLevel() const { return m_active; }
    void setActiveLevel(Level level);

    void Refresh_Detail();
    void AssighHeadeTempToForm();
    // F2 / F3 on the active level.
    void AddLine();
    bool DeleteLine();
    // F4: the line editor on the active level's current line.
    void EditLine();
    // The party's balance by usp_Guy_ReView, shown with its side; the final balance follows.
    bool ReadPartyBalance();
    // F5: the shown levels' lines for the averaging form.
    QVector<DatedAmount> AveragingLines() const;
    bool TEST_RAS(QVariantList& table) const;
    void OpenAveraging();
    // Shift+M: the reference document panel; its values go into the header at the issue.
    void ShowReferencePanel();
    // Ctrl+S and the others; true when issued (the form then closes).
    bool IssueRtsVajh(qint64 voucherNumber, bool print);
    // Ctrl+S / Ctrl+P: a voucher not dated today may go into the accounting voucher of its date.
    void IssueCommand(bool print);
    // Shift+S: into a chosen accounting voucher, without printing.
    void IssueIntoVoucher();
    // Ctrl+Shift+P: issued and printed with the print settings chosen.
    void IssuePrintSettings();
    // The closing steps; false when the user chose to stay.
    bool FormClose();

    // MoneyLineOpener.
    Type_ResidVajh lineDirection() const override { return R_DV; }
    qint64 lineVoucherId() const override { return TmpVajhID; }
    QString lineCounterPartyName() const override;
    bool SaveCashLine(const payments::CashLineValues& line) override;
    bool SaveChequeLine(const payments::ChequeLineValues& line) override;
    void RefreshLines() override;

    static QString AmountMismatchText();
    static QString KindNotDefinedText();

    qint64 TmpVajhID = 0;
    QString AccCodeTarafResidVajh;
    QString GuyCodeTarafResidVajh;
    payments::SideBalance Balance;      // the party's balance now
    payments::SideBalance FinalBalance; // after this receipt's total
    Currency Discount() const { return m_discount; }
    Currency Total() const { return m_total; }

    gridkit::ListRows* cashLines() const { return m_cash; }
    gridkit::ListRows* chequeLines() const { return m_cheques; }

    QLineEdit* EdDesc = nullptr;
    QLabel* LGuyName = nullptr;
    QLabel* LAccCode = nullptr;
    QLabel* LGuyCode = nullptr;
    QLabel* LTel = nullptr;
    QLabel* LCredit = nullptr;
    QLabel* LMande = nullptr;
    QLabel* LTashkhis = nullptr;
    QLineEdit* EdDate = nullptr;
    QLineEdit* EdNumber = nullptr;
    QLabel* LPrice = nullptr; // "مبلغ فاکتور :"
    QComboBox* CbShape = nullptr;
    QTableView* GridCash = nullptr;
    QTableView* GridCheque = nullptr;
    QLabel* LSerry = nullptr;
    QLabel* LItems = nullptr;
    QLabel* LDiscount = nullptr;
    QLabel* LNet = nullptr;
    QLabel* LTotal = nullptr;
    QLabel* LLastMande = nullptr;
    QLabel* LLastTashkhis = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnIssue = nullptr;
    QPushButton* BtnIssuePrint = nullptr;
    QPushButton* BtnAveraging = nullptr;
    QPushButton* BtnOther = nullptr; // "امکانات بیشترShift+F4": a party or an employee only
    QPushButton* BtnBack = nullptr;
    QAction* ActIssueIntoVoucher = nullptr;   // Shift+S
    QAction* ActIssuePrintSettings = nullptr; // Ctrl+Shift+P
    QMenu* OtherMenu = nullptr;
    QFrame* PRef = nullptr;
    QLineEdit* EdRefNu = nullptr;
    QLineEdit* EdRefDate = nullptr;
    QLineEdit* EdRefNote = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeOpener();
    void setDiscount(Currency discount);
    void deleteCurrent(Level level);
    void buildReferencePanel();
    void centreReferencePanel();
    void showStatementSummary();
    void showStatement();

    gridkit::ListRows* m_cash = nullptr;
    gridkit::ListRows* m_cheques = nullptr;
    QPointer<QWidget> m_opener;
    Level m_active = LNaghdi;
    Currency m_discount, m_total, m_price;
    qint64 m_proposed = 0;
    bool m_shown = false;
    bool m_closing = false;
    bool m_employee = false; // the counter-party code is an employee's
    payments::MoneyVoucherPrintOptions m_printOptions = payments::DefaultMoneyVoucherPrintOptions();
};

inline TFRts_DVajh* FRts_DVajh = nullptr;
