/*
 * Carries a statement's four sums from the server call's outputs to the form's boxes and to the
 * print job, and builds the widgets that show them. statementTotalsOf reads the outputs once into
 * a StatementTotals, which the display and both print bindings then share, so screen and paper
 * agree. Amounts stay Currency until they are formatted as whole-amount text or, for the one-row
 * print sets, passed as raw values. The layout helpers fill grids owned by the form.
 */
#include "StatementSums.h"

#include "core/data/ServerCall.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/ReportRows.h"
#include "server/engine/ProcedureArgs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// With debit 500 and credit 300 the marker is "بد"; with the two swapped it is "بس".
QString openingMarker(Currency debit, Currency credit)
{
    if (credit > debit)
        return u"بس"_s;
    if (credit < debit)
        return u"بد"_s;
    return {};
}

// Every pointer in `boxes` must be set, as none is checked. Balances are taken from the exact sums
// and formatted afterwards, not from the displayed texts.
void showStatementSums(const StatementSumBoxes& boxes, Currency openingDebit, Currency openingCredit,
                       Currency totalDebit, Currency totalCredit)
{
    const auto whole = [](Currency c) { return gridkit::ReportRows::wholeAmountText(c.raw()); };
    boxes.openingDebit->setText(whole(openingDebit));
    boxes.openingCredit->setText(whole(openingCredit));
    // The absolute value drops the sign, so the side label has to carry it: debit 300 and credit
    // 500 show 200 with "بس".
    boxes.openingBalance->setText(whole((openingDebit - openingCredit).abs()));
    boxes.openingSide->setText(openingMarker(openingDebit, openingCredit));
    boxes.debit->setText(whole(totalDebit));
    boxes.credit->setText(whole(totalCredit));
    boxes.balance->setText(whole((totalCredit - totalDebit).abs()));
}

void clearStatementSums(const StatementSumBoxes& boxes)
{
    for (QLineEdit* box : {boxes.openingDebit, boxes.openingCredit, boxes.openingBalance, boxes.debit,
                           boxes.credit, boxes.balance})
        box->clear();
    // The side is a QLabel and cannot join the list of line edits above.
    boxes.openingSide->clear();
}

Currency statementOutputMoney(const CallOutcome& outcome, const char* name)
{
    return Currency::fromRaw(engine::args::moneyOf(outcome.output(QString::fromLatin1(name))));
}

StatementTotals statementTotalsOf(const CallOutcome& outcome)
{
    // The order must follow the members of StatementTotals. All four are Currency, so a swapped
    // pair would still compile.
    return {statementOutputMoney(outcome, "M_Bedeh"), statementOutputMoney(outcome, "M_Bestan"),
            statementOutputMoney(outcome, "S_Bedeh"), statementOutputMoney(outcome, "S_Bestan")};
}

void showStatementSums(const StatementSumBoxes& boxes, const StatementTotals& t)
{
    showStatementSums(boxes, t.openingDebit, t.openingCredit, t.totalDebit, t.totalCredit);
}

void bindStatementTotals(report::TemplatePrintJob& job, const StatementTotals& t)
{
    job.variables.insert(u"BedehAzGHabl"_s, QVariant::fromValue(t.openingDebit));
    job.variables.insert(u"BestanAzGHabl"_s, QVariant::fromValue(t.openingCredit));
    job.variables.insert(u"SumBedeh"_s, QVariant::fromValue(t.totalDebit));
    job.variables.insert(u"SumBestan"_s, QVariant::fromValue(t.totalCredit));
}

// Each set has one row with one cell holding the raw value, whereas bindStatementTotals passes
// Currency objects. The sets are appended, so call this once per job.
void bindOpeningSets(report::TemplatePrintJob& job, const StatementTotals& t)
{
    const auto oneSum = [](const QString& column, Currency value) {
        engine::ResultSet r;
        r.columns = {column};
        r.rows << engine::Row{value.raw()};
        return r;
    };
    // The set and variable names are separate strings: the credit set is spelled BestanAZGHabl,
    // the variable BestanAzGHabl.
    job.dataSets.push_back({u"BedehAzGHabl"_s, oneSum(u"S_Bedeh"_s, t.openingDebit), {u"S_Bedeh"_s}});
    job.dataSets.push_back({u"BestanAZGHabl"_s, oneSum(u"S_Bestan"_s, t.openingCredit), {u"S_Bestan"_s}});
}

void addStatementTotalsGrid(QWidget* body, QVBoxLayout* root, QWidget* above,
                            const std::array<QLineEdit*, 3>& period,
                            const std::array<QLineEdit*, 3>& selected)
{
    auto* totals = new QGridLayout;
    const QString captions[2] = {u"جمع کل :"_s, u"جمع رديف هاي انتخابي "_s};
    const std::array<QLineEdit*, 3>* boxes[2] = {&period, &selected};
    for (int row = 0; row < 2; ++row) {
        totals->addWidget(new QLabel(captions[row], body), row, 0);
        for (int i = 0; i < 3; ++i)
            totals->addWidget((*boxes[row])[i], row, i + 1);
    }
    // `above` must sit directly in `root`: for a widget it does not hold, indexOf gives -1 and the
    // totals would land at index 0, the top.
    root->insertLayout(root->indexOf(above) + 1, totals);
}

QLineEdit* statementAmountBox(QWidget* body, bool leftToRight)
{
    auto* box = new QLineEdit(body);
    box->setReadOnly(true);
    // Otherwise the box inherits its direction from `body`.
    if (leftToRight)
        box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// Fills columns 0 to 4 of the row: caption, three boxes, side. On a grid that also has
// addPartyLabelRow, `row` must not be 0, which that function uses.
void addOpeningRow(QGridLayout* grid, int row, QWidget* body, QLineEdit* (&boxes)[3], QLabel*& side,
                   bool leftToRight)
{
    grid->addWidget(new QLabel(u"نقل حساب از قبل :"_s, body), row, 0);
    for (int i = 0; i < 3; ++i)
        boxes[i] = statementAmountBox(body, leftToRight);
    side = new QLabel(body);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(boxes[i], row, i + 1);
    grid->addWidget(side, row, 4);
}

void addPartyLabelRow(QGridLayout* grid, QWidget* body, QObject* filter,
                      std::initializer_list<std::pair<const char*, QLabel*>> labels)
{
    int column = 0;
    for (const auto& [caption, label] : labels) {
        // Each pair takes two columns, so the second label's caption is in column 2 and the label
        // in column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(caption), body), 0, column++);
        grid->addWidget(label, 0, column++);
        // The filter receives every event of the label, not just double clicks, so it must pass on
        // those it does not handle. It is not owned here.
        label->installEventFilter(filter);
    }
}

} // namespace finreports
