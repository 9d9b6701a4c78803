#pragma once

// The account book: the book of one account of any level, chosen from one list of every account, with
// the balance carried in, the lines and their running balance, the period totals and the sums of the
// selected rows. The level of the chosen account decides the procedure, the template and whether the
// reconciliation page applies: a detail account's lines carry their marks, which the user ticks and
// stores, or marks all at once.

#include "ReportFormFrame.h"

#include "base/Currency.h"
#include "server/accounts/ChartOfAccounts.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace finreports
{

// The account labels a choice gives, by level (index 0 group .. 3 detail): the chosen account's own
// code and name, the parents' codes by the chart's level lengths and their names from `nameOf` (a
// parent without an account keeps what its label held: nullopt). The group shows its code only.
struct AccountBookLabels {
    std::optional<QString> code[4];
    std::optional<QString> name[4];
    bool cleared[4] = {}; // the levels below the chosen one are emptied
};
AccountBookLabels accountBookLabels(const server::accounts::LevelLengths& lengths, const QString& code,
                                    const QString& name, int level,
                                    const std::function<std::optional<QString>(const QString&)>& nameOf);

class TFRepDaftarHesab : public TReportFormFrame
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind READ sanadKind WRITE setSanadKind)
    Q_PROPERTY(QString SelectedAccCode MEMBER SelectedAccCode)
public:
    // Which lines of a detail book are fetched; sent as 2, 1 and 0.
    enum TViewVerifyKind { Vvk_NOP, Vvk_Verified, Vvk_NotVerified };

    TFRepDaftarHesab(TMSConnection* connection, const QString& userCode, QWidget* owner);

    int sanadKind() const { return Sanad_Kind; }
    void setSanadKind(int kind) { Sanad_Kind = kind; }

    // The account to preselect: FormInit writes it into the code box and chooses the first account in
    // code order whose code contains it (as Enter on the list). Before the form is shown it waits for
    // the showing, which opens the list.
    QString SelectedAccCode;
    Q_INVOKABLE void FormInit();

    TViewVerifyKind ViewVerifyKind = Vvk_NOP;
    static int verifyKindParam(TViewVerifyKind kind);

    // The level of the chosen account (0 before a choice).
    int chosenLevel() const { return m_level; }
    QString chosenCode() const;

    // The account panel with every account; the date panel (its search boxes cleared, enabled only for a
    // detail account); a choice from the list.
    void openAccountPanel();
    void openDates();
    void accountChosen(const QString& code, const QString& name, int level);

    // Stores the marks of every row of the book as computed: the row's tick, or `ForceKind` for every
    // row when `ForceDone`; then computes the book again and returns to the same line. False when the
    // server refused (nothing changed) or there was nothing to store.
    bool SaveVerifyStatus(bool ForceDone, bool ForceKind);
    void SetCheckItemColor(bool DoneColor);
    bool checkItemColor() const { return CheckItemColor; }
    // The balance cell's background while the colouring is on: E4CAFF for an unticked line, white for
    // the others; nothing while it is off.
    std::optional<QColor> balanceBackground(int row) const;

    // The switch "مغايرت گيري", the display kind (0 all, 1 unreconciled, 2 reconciled), the bulk
    // marking (0 every line reconciled, 1 every line unreconciled), "بروز رساني نمايش".
    void setReconciling(bool on);
    bool reconciling() const { return m_reconciling; }
    void chooseDisplayKind(int index);
    void chooseBulkMark(int index);
    void refreshView();
    // The user's unsaved ticks, before they are replaced: Yes stores them, No drops them.
    void settleTicks();

    void Back() override;
    void Print() override;
    void DrillDown() override;

    QLabel* LbCodeGoroh = nullptr;
    QLabel* LbCodeKoll = nullptr;
    QLabel* LbNameKoll = nullptr;
    QLabel* LbCodeMoein = nullptr;
    QLabel* LbNameMoein = nullptr;
    QLabel* LbCodeTafzil = nullptr;
    QLabel* LbNameTafzil = nullptr;
    QString GorohName;
    QString FilterStr;
    Currency Mandeh;
    int M_Type = 2; // 0 debit, 1 credit, 2 none

    QTabWidget* cxPageControl1 = nullptr;
    QWidget* Tb_Mande = nullptr;
    QWidget* Tb_Confilit = nullptr;
    QLabel* EdBedehAzGhabl = nullptr;
    QLabel* EdBestanAzGhabl = nullptr;
    QLabel* EdMandehAzGhabl = nullptr;
    QLabel* LaTash = nullptr;
    QLabel* EdBedeh = nullptr;
    QLabel* EdBestan = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* EdMandeh = nullptr;
    QLabel* SelectedBede = nullptr;
    QLabel* SelectedBestan = nullptr;
    QLabel* SelectedMande = nullptr;
    QLineEdit* Edit1 = nullptr;  // "جستجو در شرح :"
    QLineEdit* SEdit1 = nullptr; // "جستجو در مبلغ :"

    QCheckBox* cxCheckBox1 = nullptr; // "مغايرت گيري"
    QPushButton* Button1 = nullptr;
    QWidget* PConfilit = nullptr;
    QCheckBox* CheckBox1 = nullptr; // colour the unticked lines
    QGroupBox* RadioGroup3 = nullptr;
    QRadioButton* DisplayKind[3] = {};
    QGroupBox* RadioGroup2 = nullptr;
    QRadioButton* BulkMark[2] = {};
    QPushButton* Button3 = nullptr; // "بروز رساني نمايش"
    QPushButton* Button2 = nullptr; // "ذخيره رفع مغايرت جاري"

    Currency openingDebit() const { return m_openingDebit; }
    Currency openingCredit() const { return m_openingCredit; }
    Currency periodDebit() const { return m_periodDebit; }
    Currency periodCredit() const { return m_periodCredit; }

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void openFirstPicker() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuseChoice();
    void showTotals();
    void updateReconcileButtons();
    void updateSelected();
    // The marks of the book's rows as the server call takes them.
    bool storeMarks(bool forceDone, bool forceKind);
    Currency searchPrice() const;
    QLabel* codeLabel(int level) const;
    QLabel* nameLabel(int level) const;

    int m_level = 0;
    bool m_detailShown = false;
    bool m_reconciling = false;
    bool CheckItemColor = false;
    bool m_shownOnce = false;
    bool m_initPending = false;
    bool m_reopenPanel = false;
    Currency m_openingDebit, m_openingCredit, m_periodDebit, m_periodCredit;
};

} // namespace finreports
