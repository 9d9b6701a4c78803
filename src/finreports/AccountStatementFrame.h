#pragma once

// What the statements of one account chosen from a register share (an employee's, a counter cashier's): the
// register's picker, and the frame around the report grid: the account's code and name with the balance
// brought forward above it, the period's and the selected rows' sums below it, the two search boxes of the
// options panel, F2 the picker and F3 the options, and a choice in the picker opening the options.

#include "ReportFormFrame.h"

#include <QFrame>

class QGridLayout;

struct CallOutcome;

namespace finreports
{

// The options panel's refusal, or empty: the start, then the end, then a start after the end (`reversed`).
DateCheck checkStatementDates(const QString& from, const QString& to, const QString& reversed);

// A print parameter's day: the Gregorian date of a valid range label, else "Default".
QString statementPrintDate(const QString& label);

struct StatementPickerSpec {
    QString objectName;
    QString title; // shown above the filter boxes when set
    QString nameCaption, codeCaption;
    QVector<ReportRows::Column> columns;
    QString query;                // the whole register the picker offers
    QString nameField, codeField; // what the two boxes filter
    QString chosenCodeField;      // the code a choice gives (with nameField's text)
    bool trimChosenName = false;
    // Every typed word kept somewhere in the field (a register of people); else the typed text is a pattern
    // matched anywhere in it.
    bool wordFilter = false;
    QString emptyMessage; // said, and the picker left, when there is nothing to choose
};

class TStatementPicker : public QFrame
{
    Q_OBJECT
public:
    TStatementPicker(TMSConnection* connection, StatementPickerSpec spec, QWidget* parent);

    QLineEdit* nameBox = nullptr;
    QLineEdit* codeBox = nullptr;
    QTableView* Grid = nullptr;
    QPushButton* BtnChoose = nullptr; // "انتخاب"
    QPushButton* BtnBack = nullptr;   // "بازگشت"

    ReportRows& rows() const { return *m_rows; }
    void reload();
    void applyFilters();
    void clearFilters();
    // The current row's code and name, or the message and false when the list is empty.
    bool choose();

signals:
    void chosen(const QString& code, const QString& name);
    void back();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMSConnection* m_connection;
    StatementPickerSpec m_spec;
    ReportRows* m_rows = nullptr;
    engine::ResultSet m_all;
};

struct AccountStatementLayout {
    QString codeCaption, nameCaption; // the labels above the grid
    bool leftToRightAmounts = false;
    bool withClosingVoucher = false; // the hidden choice every computation runs with
};

class TAccountStatementFrame : public TReportFormFrame
{
    Q_OBJECT
public:
    TAccountStatementFrame(TMSConnection* connection, const QString& userCode, ReportFormSpec spec,
                           const AccountStatementLayout& layout, QWidget* owner);
    ~TAccountStatementFrame() override;

    // The form lays out the period's totals (periodBoxes, selectedBoxes) below the grid's footer.
    QLabel* codeLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* openingBoxes[3] = {}; // debit, credit, balance brought forward
    QLabel* openingSide = nullptr;
    QLineEdit* periodBoxes[3] = {};   // debit, credit, balance
    QLineEdit* selectedBoxes[3] = {}; // the selected rows' debit, credit, difference
    QLineEdit* searchTextBox = nullptr;
    QLineEdit* searchAmountBox = nullptr;
    TStatementPicker* picker = nullptr;

    // The picker (F2), and the options panel with cleared search boxes (F3).
    Q_INVOKABLE void SelectAccount();
    Q_INVOKABLE void SearchOption();
    // Esc: the open picker first.
    void Back() override;

protected:
    // The picker the form offers; its choice fills the labels, then the options open.
    void setPicker(TStatementPicker* offered);
    // An account and a start are set; else the message (`noAccount` for the account) and the picker or the
    // options panel.
    bool requireAccountAndStart(const QString& noAccount);
    // The options' range accepted into the labels and the panel closed.
    void takeRange();
    void clearTotals();
    void openFirstPicker() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    static QString amountText(Currency c);
    // The code, name and brought-forward rows above the grid, for a form's own spacing.
    QGridLayout* headerGrid = nullptr;
    static Currency outputMoney(const CallOutcome& outcome, const char* name);

private:
    void closePicker();
    void updateSelected();

    enum class Pending { Nothing, Picker, Options };
    Pending m_pending = Pending::Nothing;
};

} // namespace finreports
