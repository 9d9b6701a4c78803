#pragma once

// The year-closing wizard: the closing and opening voucher numbers and dates, what is carried into the
// next year, the chart's closing accounts, the server's data check with its error list, a last backup,
// and the closing itself (_Create_New_Years on the master connection), after which the year connection
// is built again on the year the master tables name. An MDI child, one instance, freed on close.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QDate>
#include <QSet>
#include <QWidget>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

namespace company
{

class TFCloseYear : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FormKind MEMBER FormKind)
public:
    enum Page {
        FirstPage,
        OptionsPage,
        AccountsPage,
        ErrorListPage,
        BackupPage,
        FinalPage,
        TransferPage,
        DetailPage
    };
    // What a detail page's row opens from its button column.
    enum class RowOpens { Nothing, Voucher, Note, AccountBook, Kardex };
    // What _Create_New_Years is asked to carry over.
    struct Transfers {
        bool mandeh = false, cheqe = false, mojodi = false;
    };

    explicit TFCloseYear(QWidget* owner = nullptr);

    void FormShow();
    int currentPage() const;
    // A next year chosen in the list: its dates follow.
    void NextYearChanged();
    // "بعدي" of the first page; true when the next page was reached.
    bool CheckYearInputs();
    void OptionsNext();
    // The accounts page's test, and the error list's refresh.
    bool CheckYearAccounts();
    // The server's data check; its answer chooses the next page.
    void RunYearCheck();
    bool BackupBeforeClosing();
    void SkipBackup();
    void CloseFiscalYear();
    // _Create_New_Years; true on 1000.
    bool CreateNextYear();
    Transfers transfers() const;

    // The detail page of an error number of the list: its title, the rows of its bound statement in the
    // shared grid, and its remedies in the footer. A number the wizard does not know does nothing.
    void ShowYearCheckError(int errNum);
    int shownError() const { return m_shownError; }
    // The detail page's button column on one row: the voucher, note, account book or kardex it names.
    void OpenDetailRow(int row);
    // The footer button of that caption on the detail page; null when the page has none.
    QPushButton* remedyButton(const QString& caption) const;

    // The remedies. Each answers true when it succeeded, and then the error list is shown again.
    bool FinaliseAllVouchers();
    bool RedateVouchers();
    bool DeleteAllDrafts();
    // The balance of the account moved to the undivided-profit account (pages -6, -7, -8).
    bool TransferBalance(const QString& accCode);
    bool ReconcileAllBanks();
    bool SettleCounterSales();
    bool UpdateContractDates();
    bool DeleteVisitOrders();
    bool DeleteCommissions();
    // A temporary purchase invoice for the goods whose stock is below zero, kept as a draft: its number,
    // -1 when there is nothing to buy or a refusal, 0 on a server error.
    int CreateNegativeStockDraft();
    // The purchase invoice form on that draft.
    bool PurchaseForNegativeStock();
    // The day the re-dating gives the vouchers after the closing date: two days before it.
    static QDate RedatedDay(const QDate& closingDate);
    // The price a negative-stock line enters the purchase draft at, from the last purchase price.
    static Currency NegativeStockPrice(double absoluteStock, Currency lastPurchasePrice);

    QString FormKind;
    int SH_SANAD = 1;
    QString Co_ArzeshKind = QStringLiteral("A");
    QString FGetAccDCheqe;
    bool NextYearExists = false;

    QStackedWidget* Pages = nullptr;
    QLineEdit* E_SH_SANAD = nullptr;
    QLineEdit* edt_CurrentYear_FinalDate = nullptr;
    QComboBox* cmb_NextYearSal = nullptr;
    QLineEdit* B_SH_SANAD = nullptr;
    QLineEdit* edt_NextYear_BegindDate = nullptr;
    QLineEdit* edt_NextYear_FinalDate = nullptr;
    QRadioButton* RG2_NoClose = nullptr;
    QRadioButton* RG2_Close = nullptr;
    QRadioButton* RG1_All = nullptr;
    QRadioButton* RG1_Part = nullptr;
    QCheckBox* CB_Mandeh = nullptr;
    QCheckBox* CB_Cheqe = nullptr;
    QCheckBox* CB_Mojodi = nullptr;
    QLineEdit* E_LapCode = nullptr;
    QLineEdit* E_LapName = nullptr;
    QLineEdit* E_CloseCode = nullptr;
    QLineEdit* E_CloseName = nullptr;
    QLineEdit* E_OpenCode = nullptr;
    QLineEdit* E_OpenName = nullptr;
    QComboBox* CB_ArzeshKind = nullptr;
    QPushButton* BtnTest = nullptr;
    QTableView* ErrorGrid = nullptr;
    QStandardItemModel* ErrorRows = nullptr;
    QPushButton* BtnBackup = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* DetailTitle = nullptr;
    QLabel* DetailText = nullptr;
    QTableView* DetailGrid = nullptr;
    QStandardItemModel* DetailRows = nullptr;

    static QString TomorrowText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillAccounts();
    void updateOptionGroups();
    void buildDetailPage();
    void addRemedy(const QString& caption, std::function<void()> run);
    void clearDetail();
    void bindDetail(const QStringList& captions, const engine::ResultSet& rows, RowOpens opens,
                    const QString& openCaption, const QSet<int>& moneyColumns);
    void backToErrorList();
    QDate closingDate() const;
    bool m_shown = false;
    int m_shownError = 0;
    RowOpens m_rowOpens = RowOpens::Nothing;
    QHBoxLayout* m_remedyRow = nullptr;
    QList<QPushButton*> m_remedies;
};

} // namespace company
