#pragma once

// The payment step of a counter sale (the till's F6, a correction's F6): what the customer owes, split
// over the cash boxes and card-terminal accounts, term cheques, the invoice's additions and deductions
// and its discount, with an agent and a courier. F5 validates, writes the cash lines into the temporary
// receipt and the additions into the temporary invoice, and closes with OK for the opener to issue; Esc
// writes the additions and closes with Cancel. The opener hands over ids only: the goods total, the
// discount and its rule, the agent and his commission are read here from the temporary invoice.

#include "UR_VajhFactorCard.h"
#include "UR_VajhFactorRules.h"

#include "core/report/TemplatePrint.h"

#include <QDateTime>
#include <QHash>

#include <QDialog>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TFR_VajhFactor : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(qlonglong FR_TmpVajhID MEMBER FR_TmpVajhID)
    Q_PROPERTY(qlonglong FR_TmpHFID MEMBER FR_TmpHFID)
    Q_PROPERTY(QDateTime FR_TmpVajhDate MEMBER FR_TmpVajhDate)
    Q_PROPERTY(QString FR_BestanCodeTarafHesab MEMBER FR_BestanCodeTarafHesab)
    Q_PROPERTY(QString FR_GuyCode MEMBER FR_GuyCode)
    Q_PROPERTY(QVariant FR_GuyEtebar READ guyEtebar WRITE setGuyEtebar)
    Q_PROPERTY(bool FromCorrection MEMBER FromCorrection)
public:
    // The on-account refusal while invoices are reported to the tax service.
    static QString OnAccountUnderTaxText();
    explicit TFR_VajhFactor(QWidget* parent = nullptr);

    // The kind of counter-party (the invoices' own list; this folder does not include theirs).
    enum CT_Type { Ct_GuyCode, Ct_AccCode, Ct_NonSelected, Ct_PersonnelCode };

    qint64 FR_TmpVajhID = 0;
    qint64 FR_TmpHFID = 0;
    QDateTime FR_TmpVajhDate;
    QString FR_BestanCodeTarafHesab;
    QString FR_GuyCode;
    Currency FR_GuyEtebar; // 0: no credit check
    CT_Type CodeTarafHesabType = Ct_GuyCode;
    // The correction of a stored invoice (read in the VXPOS edition only).
    bool FromCorrection = false;

    QVariant guyEtebar() const { return QVariant::fromValue(FR_GuyEtebar); }
    void setGuyEtebar(const QVariant& value);

    // Show time: the sources, the additions and deductions, the cash boxes, the cheques and the party's
    // balance. False when the options name no default cash box (told; the form does not open).
    bool FormShow();
    bool Shown() const { return m_prepared; }
    // FormShow first: a form that cannot open answers Rejected at once.
    int exec() override;

    // Recomputes Cx_Koll and Ed_Mandeh from the grids and fields.
    void Recalc();
    // A cash or addition amount typed in (as the grid's edit posts it); recomputes.
    void SetCashAmount(int row, Currency amount);
    void SetAdditionAmount(int row, Currency amount);
    // "+" on the cash row (the focused one when -1).
    void FillCashRow(int row = -1);
    // Enter on a row of the additions grid.
    void AdditionsEnter(int row);
    // A new discount typed in Ed_Takhfif (or from the percent): the receivable and the default row follow.
    void DiscountChanged(Currency newDiscount);
    // The percent spin's every change: the discount at that percent of the goods; false for a negative
    // percent, which changes nothing.
    bool PercentChanged();
    // Its Enter and SpeedButton1: the same, then the discount field focused.
    void PercentApply();
    // The agent's commission from the percent.
    void CommissionApply();
    // F7.
    void ChequesClick();
    // F5: true when written and closed with OK.
    bool IssueClick();
    // Esc: the additions written, closed with Cancel; false when they could not be written.
    bool EscapeClick();

    // Loyalty points (shown with a party, an active points item and an active plan): the points to use
    // changed (the offered discount follows), checked against the plan's step, used or dropped.
    void PointsChanged(int points);
    bool ValidatePoints();
    void UsePoints();
    void NotUsePoints();

    // Customer cards: the card on the reader identified (or, without a reader, the card of the typed or
    // scanned number), and a deduction recorded with its receipt line in one server call. False when
    // refused (told).
    void setCardReader(TCard* reader);
    bool IdentifyCard();
    bool DeductFromCard();
    // The deduction's receipt ("ResidGCard"), as many copies as the company's option says.
    report::TemplatePrintJob DeductionReceiptJob() const;
    void PrintDeductionReceipt();

    Currency cashAmount(int row) const;
    // The focused money line's amount to the card terminal of its bank account ("SendToCardTerminal"),
    // after a pending edit of the line is taken; a success the terminal's kind confirms ticks the line.
    void cxHeader1SectionClick(QWidget* pendingEditor = nullptr);
    // The line was ticked by the terminal (kind MT).
    bool cashLineTicked(int row) const;
    // The terminal approved the line's amount; its answer as the terminal's fields hold it.
    bool cashLineApproved(int row) const;
    QString cashLineAnswer(int row) const;
    // "... پرداخت نشده ..." after a refused purchase; the refusal to change or send a paid line again.
    static QString CardUnpaidText(Currency amount);
    static QString CardLinePaidText();
    QHeaderView* cxHeader1 = nullptr; // one section, "F2 = ارسال به کارتخوان"
    Currency additionAmount(int row) const;
    Currency receivable() const { return m_koll; }
    Currency remaining() const { return m_mandeh; }
    Currency discount() const;
    // The edition is TILLERY (otherwise the store's VXPOS sources are used).
    bool tillery() const { return m_tillery; }

    QLineEdit* Ed_TotKalaPrice = nullptr;
    QLineEdit* Cx_Koll = nullptr;
    QLineEdit* Ed_Mandeh = nullptr;
    QLineEdit* Ed_Takhfif = nullptr;
    QLabel* LTakhfif = nullptr;
    QWidget* PTakhfif = nullptr;
    QDoubleSpinBox* RzSpinEdit1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QTableWidget* TableView = nullptr; // amount, name, account, terminal mark
    QTableWidget* EKView = nullptr;    // amount, name, kind, OU_Id, DefValue, DefKind
    QWidget* RzPanel3 = nullptr;       // cheques
    QPushButton* cxButton2 = nullptr;
    QLineEdit* Ed_SumCheqe = nullptr;
    QLineEdit* cxTextEdit1 = nullptr; // the cheques' count
    QLineEdit* Cx_SumCredit = nullptr;
    QLineEdit* edtSumOfPointDiscount = nullptr;
    QLabel* L_SH_MANDE = nullptr;
    QLabel* Tashkhis = nullptr;
    QWidget* PVisitor = nullptr;
    QComboBox* Co_MarketMan = nullptr;
    QDoubleSpinBox* RzSpinEdit2 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QLineEdit* Cx_PorsantPrice = nullptr;
    QWidget* PMessanger = nullptr;
    QComboBox* Co_MessangerMan = nullptr;
    QTabWidget* Tabs = nullptr;
    QWidget* tbFood = nullptr;
    QWidget* tbCardFrag = nullptr;
    QWidget* tbScoreToDis = nullptr;
    QLineEdit* edtGName = nullptr;
    QLineEdit* edtGScore = nullptr;
    QSpinBox* sEdtUsedScore = nullptr;
    QLineEdit* sEdtScoreDiscount = nullptr;
    QLabel* lblScoretoDisSchema = nullptr;
    QPushButton* btnUseScore = nullptr;
    QPushButton* btnNotUseScore = nullptr;
    QLineEdit* Cx_CardNu = nullptr;
    QLineEdit* cxTextEdit4 = nullptr; // the card's kind
    QLineEdit* cx_CardVAlue = nullptr;
    QLineEdit* Cx_PassUser = nullptr;
    QLineEdit* Cx_CValue = nullptr;
    QPushButton* cxButton3 = nullptr;
    QPushButton* cxButton1 = nullptr;
    QWidget* PUpdate = nullptr; // "اطلاعات کارت در حال بروزرسانی می باشد " while a card is taken up
    QProgressBar* ProgressBar = nullptr;
    TCard* MyCreditCard = nullptr; // the reader; null without one
    TCardType SCardType = SCK_None;
    QString SCardPayType;
    Currency MandeOFCard;
    QString CardTAction;
    int ScoreToDis_RequirePoint = 0;  // points per step of the plan; once used, the points used
    Currency ScoreToDis_GainedCredit; // rials per step; once used, the discount taken
    qint64 ScoreToDis_NPointID = 0;
    QPushButton* dxButton3 = nullptr;
    QPushButton* dxButton5 = nullptr;
    QString CheqeAccCode;
    int DefaultCashRowIndex = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadAdditions();
    bool loadCashBoxes();
    void loadDiscountRule();
    void readVoucherSums();
    void showPartyBalance();
    void preparePoints();
    void buildCardTab();
    void clearCard();
    void runUpdatePanel();
    QString cardDebitAccount();
    vajhfactor::PaymentAmounts amounts() const;
    bool settlementPasses();
    bool onAccountPasses();
    bool creditPasses();
    bool writeCashLines();
    void markApproved(int row, Currency amount, const QString& answer, bool tick);
    std::optional<Currency> approvedAmount(int row) const;
    bool terminalBound(const QString& account);
    // F5: every line into an account bound to a terminal is one the terminal approved (told otherwise).
    bool cardLinesApproved();
    void loadTerminalLines();
    bool writeAdditions();
    bool writeInvoiceHeader(); // false when the server refused the discount (told)
    void setMoney(QLineEdit* edit, Currency amount) const;
    Currency money(const QLineEdit* edit) const;

    bool m_tillery = true;
    bool m_prepared = false;
    bool m_inDiscount = false;
    Currency m_koll;
    Currency m_mandeh;
    Currency m_discount; // the discount the default row was last moved for
    bool m_canOtherBoxes = true;
    qint64 m_pointsItem = -1; // the first active points item (use type 4); -1 when none
    QHash<QString, bool> m_bound; // accounts whose money lines need the terminal's approval
};
