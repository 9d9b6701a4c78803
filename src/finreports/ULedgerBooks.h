#pragma once

// The ledger books of the four levels, one family on the report frame: the book of a group, general,
// subsidiary or detail account, chosen through the pickers of its levels (or given by an opener), with
// the opening totals, the lines and their running balance, the period totals and the closing balance,
// all computed by the level's procedure in one call. The detail book adds its search, the highlight of
// lines against the account's side and the party statement.

#include "ReportFormFrame.h"

#include "base/Currency.h"

class QLabel;
class QLineEdit;

namespace finreports
{

// What differs between the four books.
struct LedgerLevel {
    int level;               // 1 group .. 4 detail
    QString className;       // "TFRepMoein"
    QString formName;        // "FRepMoein"
    QString caption;         // "گزارش دفتر معين"
    QString procedure;       // "usp_RepMoein"
    QString emptyPickerText; // shown when a picker's list is empty
    QString exportPrefix;    // the export name before the account's name
    QString templateName;    // "Rep_Moien"
    QString queryObject;     // the template's query object: its dataset name
    QStringList textObjects; // the range's two and the account's name and code
    int topPicker;           // the level the chain starts at
};

// The texts of a book's totals: the opening's three boxes and its marker ("بد", "بس", "ندارد"), the
// period's two, the marker of the period ("بدهکار", "بستانکار", "صفر", by the period's totals alone) and
// the closing balance's magnitude.
struct LedgerTotalsTexts {
    QString openingDebit, openingCredit, openingBalance, openingMarker;
    QString periodDebit, periodCredit, periodMarker, closingBalance;
};
LedgerTotalsTexts ledgerTotalsTexts(Currency openingDebit, Currency openingCredit, Currency periodDebit,
                                    Currency periodCredit);

// The members table: level 1..4; any other level has no book.
const LedgerLevel* ledgerLevel(int level);
const LedgerLevel* ledgerLevelOfClass(const QString& className);

class TLedgerBook : public TReportFormFrame
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind READ sanadKind WRITE setSanadKind)
public:
    TLedgerBook(TMSConnection* connection, const QString& userCode, const LedgerLevel& level, QWidget* owner);

    const LedgerLevel& ledger() const { return m_level; }
    int sanadKind() const { return Sanad_Kind; }
    void setSanadKind(int kind) { Sanad_Kind = kind; }

    // The account labels, by level (1..4): null for a level the book does not show. The detail book shows
    // the general code only.
    QLabel* codeLabel(int level) const;
    QLabel* nameLabel(int level) const;
    // The report account: the code label of the book's level.
    QString accountCode() const;

    // Opens the book at an account from another form: the labels of the book's level and, from the level
    // lengths, of the levels above it; the date boxes get `from`/`to` when given (else they keep the
    // default range); the pickers and the date panel stay hidden and the book is computed. Before the
    // form is shown this waits for its showing.
    Q_INVOKABLE void OpenAtAccount(const QString& code, const QString& from, const QString& to);

    // The picker of a level, positioned on that level's label.
    void openPicker(int level);
    // The date panel; in the detail book it also clears the search boxes.
    void openDates();
    // The picker's choice (level 0: its list was empty).
    void accountChosen(const QString& code, const QString& name, int level);
    // F7: the party statement of the detail account.
    void ShowPartyStatement();
    // The detail book draws a line against the account's side highlighted.
    bool rowHighlighted(int row) const;

    QLabel* EdBedehAzGhabl = nullptr;
    QLabel* EdBestanAzGhabl = nullptr;
    QLabel* EdMandehAzGhabl = nullptr;
    QLabel* Label10 = nullptr; // the opening's marker (LaTash in the detail book)
    QLabel* EdBedeh = nullptr;
    QLabel* EdBestan = nullptr;
    QLabel* EdMandeh = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* Edit1 = nullptr;  // detail book: "جستجو در شرح :"
    QLineEdit* SEdit1 = nullptr; // detail book: "جستجو در مبلغ :"
    // The chosen detail account's Status (0 when the book was opened at an account).
    int AccStatus = 0;

    Currency openingDebit() const { return m_openingDebit; }
    Currency openingCredit() const { return m_openingCredit; }
    Currency periodDebit() const { return m_periodDebit; }
    Currency periodCredit() const { return m_periodCredit; }

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void openFirstPicker() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    void applyOpening();
    void clearLabelsBelow(int level);
    void showTotals();
    Currency searchPrice() const;

    LedgerLevel m_level;
    QLabel* m_code[4] = {};
    QLabel* m_name[4] = {};
    Currency m_openingDebit, m_openingCredit, m_periodDebit, m_periodCredit;
    struct PendingOpening {
        QString code, from, to;
    };
    std::optional<PendingOpening> m_pending;
    bool m_shownOnce = false;
};

// "گزارش دفتر گروه" and the like: one class per book, as the openers name them.
class TFRepGoroh : public TLedgerBook
{
    Q_OBJECT
public:
    TFRepGoroh(TMSConnection* c, const QString& user, QWidget* owner);
};
class TFRepKoll : public TLedgerBook
{
    Q_OBJECT
public:
    TFRepKoll(TMSConnection* c, const QString& user, QWidget* owner);
};
class TFRepMoein : public TLedgerBook
{
    Q_OBJECT
public:
    TFRepMoein(TMSConnection* c, const QString& user, QWidget* owner);
};
class TFRepTafzil : public TLedgerBook
{
    Q_OBJECT
public:
    TFRepTafzil(TMSConnection* c, const QString& user, QWidget* owner);
};

// A new book of `level` (1..4); null for another level.
TLedgerBook* createLedgerBook(int level, TMSConnection* connection, const QString& userCode, QWidget* owner);

} // namespace finreports
