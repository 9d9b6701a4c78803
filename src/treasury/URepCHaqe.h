#pragma once

// The received and issued cheque reports: every cheque of one side at its current status, filtered by
// status, due-date range, amount, party and (issued) bank through the server's table functions, with the
// sums, a search, the status history, printing through the "D_CHeqe" / "P_CHeqe" templates, the grid
// exports and, for cheques in hand, the SMS reminders to their givers.

#include "base/Currency.h"
#include "core/report/TemplatePrint.h"
#include "server/engine/Connection.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TMSConnection;

namespace gridkit
{
class GridFooter;
class PickerRows;
} // namespace gridkit

namespace treasury
{

class ChequeYearsPanel;

// The due-date range of a report, as typed ("0000/00/00" or empty: that side is open).
struct ChequeReportRange {
    QString from, to;
    // The first refusal: its message and which box takes the focus (0 from, 1 to); nullopt when valid.
    struct Refusal {
        QString text;
        int box = 0;
    };
    std::optional<Refusal> check() const;
    // The bound value of a side: the Solar text, or a null value for an open side.
    static QVariant bound(const QString& text);
};

class ChequeReportForm : public QWidget
{
    Q_OBJECT
public:
    // The side's statuses: the caption and the status code (-1: every status).
    struct StatusChoice {
        QString caption;
        int code;
    };

    // F5: the ranges tested, both table functions read with the current filters; false when refused.
    bool Compute();
    // Delete: every filter back to its first state, without computing.
    void ClearRanges();
    // Enter in the search box: the next row holding the text; false when there is none.
    bool Search();
    void PickParty();
    void ShowHistory();
    // Ctrl+P: computed first when a filter changed since, then the template chosen and printed.
    void Print();
    report::TemplatePrintJob printJob() const;
    void ExportAs(const QString& kind);

    // The arguments the functions get now (an empty filter is left out).
    engine::Params arguments() const;
    void chooseStatus(int index);

    bool TEST_MOD = false;
    bool NewSearch = true;
    QString PartyAccount; // the chosen giver / payee
    QString ReceiverAccount;

    QComboBox* CbStatus = nullptr;
    QLineEdit* EdFromDate = nullptr;
    QLineEdit* EdToDate = nullptr;
    QLineEdit* EdAmount = nullptr;
    QComboBox* CbCompare = nullptr;
    QComboBox* CbBank = nullptr; // issued only
    QLabel* LbParty = nullptr;
    QLabel* LbReceiver = nullptr; // received only
    QComboBox* CbSearchKind = nullptr;
    QLineEdit* EdSearch = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* List = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QLabel* LbTotals = nullptr;
    QPushButton* BtPrint = nullptr;
    QAction* SmsAction = nullptr; // received only

    Currency shownSum() const { return m_sum; }
    int shownCount() const { return m_count; }

protected:
    struct Side {
        QString formName, caption, function, baseReport, queryName, exportName;
        QString partyArgument, amountArgument, bankArgument, receiverArgument;
        std::vector<StatusChoice> statuses;
        int initialStatus = 0;
        bool receivedSide = true;
    };
    ChequeReportForm(Side side, QWidget* parent);
    void buildList(const QStringList& fields, const QStringList& captions, const QStringList& hidden);
    const Side& side() const { return m_side; }
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changed();
    // The year the report reads: the active one unless a side chose another.
    virtual TMSConnection& reportConnection() const;

private:
    void fillBanks();
    void statusChanged();

    Side m_side;
    Currency m_sum;
    int m_count = 0;
    bool m_shown = false;
};

class TFRepCHaqeDaryaftee : public ChequeReportForm
{
    Q_OBJECT
public:
    explicit TFRepCHaqeDaryaftee(QWidget* parent = nullptr);
    ~TFRepCHaqeDaryaftee() override;
    void PickReceiver();
    // "ارسال پيامک": the template filled for each selected row with a valid mobile, sent through the SMS
    // service.
    void SendReminders();
    // F8: the number searched through every fiscal year of the company.
    void ShowYearsSearch();
    // F7: the selected rows' due dates and amounts (whole, halves to even) averaged by the averaging form.
    void OpenAveraging();
    // The due dates and amounts F7 hands over, in grid order.
    QVariantList AveragingRows() const;
    // "دوره مـــالي :": the active year, or another year's database read through a connection of its own;
    // false (the choice going back) when that year cannot be opened.
    bool ChooseYear(int yearId);
    int SelectedYearsForReport = 0;

    QComboBox* CX_Years = nullptr;
    ChequeYearsPanel* PanelYears = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    TMSConnection& reportConnection() const override;

private:
    std::unique_ptr<TMSConnection> m_otherYear;
};

class TFRepCHaqePardakhty : public ChequeReportForm
{
    Q_OBJECT
public:
    explicit TFRepCHaqePardakhty(QWidget* parent = nullptr);
    // The cheque-book leaf list's road: computed, then positioned on the number.
    void locateNumber(const QString& number);
};

void registerChequeReportForms();

} // namespace treasury
