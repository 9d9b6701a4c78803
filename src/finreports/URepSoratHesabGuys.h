#pragma once

// The statement of a trading party (TFRepSoratHesabGugs): the party chosen in its own picker, the options
// panel (range, voucher state, search, activity kind, fiscal year, instalments, accounts), the opening
// before the range, every line of the range with its documents and running balance, and the totals up to
// the end, all from one server call. Drill-down opens the line's document, printing binds the rows.

#include "PartyStatementPicker.h"
#include "ReportFormFrame.h"
#include "StatementSums.h"

#include "core/ui/LinkedDocument.h"

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace engine
{
class Engine;
}

namespace finreports
{

class PartyStatementTabs;

// What the options panel and the labels hold at a build.
struct PartyStatementOptions {
    QString party;
    QDate from{1970, 1, 1};
    QDate to{2050, 1, 1};
    int voucherKind = 0; // RadioGroup1: 0 all, 1 balanced only, 2 finalised only
    QString searchText;  // edit3, as typed
    QString amountText;  // sedit1, as typed (thousands separators allowed)
    int fieldKind = 0;   // SelectedFieldKind
    bool instalments = false;
    int viewVerifyKind = 0;   // 0 every row, 1 marked, 2 unmarked
    bool allAccounts = false; // Rz_RepKind 1
};

// The arguments of the statement's call: a blank search text and a typed 0 amount go as DEFAULT (NULL),
// an emptied amount box as 0, a text with blanks around it unchanged.
engine::Params billGuyArguments(const PartyStatementOptions& options);

// The document numbers of a statement row as the drill-down reads them ("0": none) and its amounts.
struct StatementDocuments {
    QString sale = QStringLiteral("0"), purchase = QStringLiteral("0"), saleReturn = QStringLiteral("0"),
            purchaseReturn = QStringLiteral("0");
    QString servicePurchase = QStringLiteral("0"), serviceSale = QStringLiteral("0"),
            counterSale = QStringLiteral("0"), money = QStringLiteral("0");
    QString voucher = QStringLiteral("0"), cheque = QStringLiteral("0");
    Currency debit, credit;
};

// The focused column's document alone (the voucher only from its number column); from any other column
// every document of the row but the voucher.
StatementDocuments documentsOfCell(const ReportRows& rows, int row, const QString& field);

struct StatementDrillTarget {
    enum class Kind { Nothing, Voucher, Document } kind = Kind::Nothing;
    LinkedDocument document = LinkedDocument::None;
    QString number;
};

// The first document the row names: the invoices, service invoices, then a money voucher (a debit row is
// a payment to the party), the voucher, the counter-sale invoice, the cheque change, and last a receipt.
StatementDrillTarget statementDrillTarget(const StatementDocuments& d);
// The options panel's refusal shown on its box, or true: the range's `check`, then a search amount that is
// no amount ("مبلغ جستجو را درست وارد کنيد"; thousands separators allowed, an empty box passes).
bool statementOptionsAccepted(const DateCheck& check, QLineEdit* from, QLineEdit* to, QLineEdit* amount);
// The target opened from a statement form: a voucher in the main vouchers' editor, a document in its own.
void openStatementTarget(QWidget& form, const StatementDrillTarget& target);

class TFRepSoratHesabGugs : public TReportFormFrame
{
    Q_OBJECT
    Q_PROPERTY(QString GuyCode READ guyCode WRITE setGuyCode)
    Q_PROPERTY(QString GuyName READ guyName WRITE setGuyName)
public:
    TFRepSoratHesabGugs(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);
    ~TFRepSoratHesabGugs() override;

    // Party labels.
    QLabel* Label2 = nullptr;   // code: every query reads it
    QLabel* Label4 = nullptr;   // name
    QLabel* Label16 = nullptr;  // telephone
    QLabel* Label20 = nullptr;  // address
    QLabel* cxLabel1 = nullptr; // mobile
    // Opening and totals.
    QLineEdit* EdBedehAzGhabl = nullptr;
    QLineEdit* EdBestanAzGHabl = nullptr;
    QLineEdit* EdMandeAzGhabl = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* EdBedeh = nullptr;
    QLineEdit* EdBestan = nullptr;
    QLineEdit* EdMandeh = nullptr;
    QTabWidget* cxPageControl1 = nullptr;
    QWidget* Tb_Mande = nullptr;
    QWidget* Tb_Zamen = nullptr;
    QLineEdit *GName = nullptr, *GTel = nullptr, *Mobile = nullptr, *GAddr = nullptr, *GDesc = nullptr;
    // Options panel, beside the frame's dates and state.
    QLineEdit* edit3 = nullptr;  // search text
    QLineEdit* sedit1 = nullptr; // search amount
    QComboBox* Cx_FieldKind = nullptr;
    QComboBox* CX_Years = nullptr;
    QCheckBox* Ch_Ghest = nullptr;
    QComboBox* Rz_RepKind = nullptr;
    TPartyStatementPicker* PGuys = nullptr;

    int SelectedFieldKind = 0;
    int SelectedYearsForReport = 0;
    int ViewVerifyKind = 0;
    Currency GuyEtebar;
    QString GMobile, GPrintName, DescGuy;

    QString guyCode() const;
    void setGuyCode(const QString& code);
    QString guyName() const;
    void setGuyName(const QString& name);

    // The four ways of opening, as the openers reach them.
    Q_INVOKABLE void SelectGuys();
    Q_INVOKABLE void SearchOption();
    Q_INVOKABLE void SearchOptions() { SearchOption(); }
    // A known party over a range ("yyyy/mm/dd"; empty keeps the default), computed at once.
    Q_INVOKABLE void OpenStatement(const QString& code, const QString& name, const QString& from,
                                   const QString& to);
    // The head office's party of the outlet settings over the year's working range.
    Q_INVOKABLE void ShowHeadOfficeStatement();

    // The options' accept (dxButton4) and the rebuild (F5).
    bool Accept();
    void Rebuild();
    void ViewCell();
    void PrintReport(bool sendFax);
    void PrintDetail();
    report::TemplatePrintJob printJob(bool detail) const;
    PartyStatementOptions options() const;

    // The statement reads another fiscal year's database (a plain name the engine holds) until the form
    // closes; false, with the message, when it is not there. Drill-down is inert meanwhile.
    bool openYearDatabase(engine::Engine& engine, const QString& database, int yearId, const QString& from,
                          const QString& to);
    bool activeYear() const { return m_otherYear == nullptr; }
    // The closing balance's amount (the totals' difference) of the last build.
    Currency closingBalance() const { return (m_totals.totalCredit - m_totals.totalDebit).abs(); }
    // The marks, commitments, selected sums and tools around the grid.
    PartyStatementTabs* Tabs = nullptr;

    void Back() override;
    void Print() override;
    void DrillDown() override { ViewCell(); }

    // The options' year choice loaded from the master database (one item per year of the company).
    void loadYears();

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void openFirstPicker() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Unsaved ticks are asked about however the form closes (and when another statement replaces it).
    void closeEvent(QCloseEvent* event) override;

private:
    void partyChosen(const ChosenParty& party);
    void closePicker();
    void clearTotals();
    StatementSumBoxes sumBoxes() const
    {
        return {EdBedehAzGhabl, EdBestanAzGHabl, EdMandeAzGhabl, Label11, EdBedeh, EdBestan, EdMandeh};
    }
    void yearChosen(int index);
    TMSConnection* statementConnection() const;

    enum class Pending { Nothing, Picker, Options, Statement };
    Pending m_pending = Pending::Nothing;
    QString m_pendingFrom, m_pendingTo;
    bool m_computed = false;
    StatementTotals m_totals;
    TMSConnection* m_otherYear = nullptr; // owned; null for the active year
};

// The statement form of the year connection, registered as "TFRepSoratHesabGugs"; the operation
// "OpenPartyStatement" (code, name, from, to) opens it for a known party, replacing an open one.
void registerPartyStatementForms();

} // namespace finreports
