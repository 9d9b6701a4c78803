/*
 * Gives account statements their date checks, an account picker filtered in memory, and a report
 * frame that ties the two together. A choice in the picker fills the account labels and leads to
 * the options panel, whose dates takeRange() copies into AzLb and TaLb. Those labels, not the edit
 * boxes, are what requireAccountAndStart() tests. Panel requests made while the frame is not
 * visible wait in m_pending until openFirstPicker() runs them. setPicker() has to come before the
 * panels are used, because the panel methods and Back() go through the picker.
 */
#include "AccountStatementFrame.h"

#include "StatementSums.h"

#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemListFilter.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "server/engine/ProcedureArgs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// The order is compared only after both dates pass checkReportDates(), since the text comparison
// relies on the fixed width. From 1403/02/01 to 1403/01/31 fails at the month digits and blames
// the start box with the `reversed` message. Equal dates pass, giving a range of one day.
DateCheck checkStatementDates(const QString& from, const QString& to, const QString& reversed)
{
    const DateCheck check = checkReportDates(from, to);
    if (check.failed != DateBox::None)
        return check;
    // Valid Solar texts are fixed-width "yyyy/mm/dd": their order is the days'.
    if (from.trimmed() > to.trimmed())
        return {DateBox::Start, reversed};
    return {};
}

// A label that is not a valid Solar date yields the word Default instead of a date. A valid one is
// converted and written as year-month-day with hyphens.
QString statementPrintDate(const QString& label)
{
    if (!IsValidSolarDate(label.trimmed()))
        return u"Default"_s;
    return SolarStrToDate(label.trimmed()).date().toString(u"yyyy-MM-dd"_s);
}

// ---- The picker -----------------------------------------------------------------------------------------

TStatementPicker::TStatementPicker(TMSConnection* connection, StatementPickerSpec spec, QWidget* parent)
    : QFrame(parent), m_connection(connection), m_spec(std::move(spec))
{
    // The spec has been moved into m_spec by now, so everything below reads the member and not the
    // argument.
    setObjectName(m_spec.objectName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* root = new QVBoxLayout(this);
    if (!m_spec.title.isEmpty())
        root->addWidget(new QLabel(m_spec.title, this));
    auto* filters = new QHBoxLayout;
    nameBox = new QLineEdit(this);
    codeBox = new QLineEdit(this);
    filters->addWidget(new QLabel(m_spec.nameCaption, this));
    filters->addWidget(nameBox);
    filters->addWidget(new QLabel(m_spec.codeCaption, this));
    filters->addWidget(codeBox);
    root->addLayout(filters);
    m_rows = new ReportRows(m_spec.columns, this);
    Grid = new QTableView(this);
    Grid->setModel(m_rows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid->verticalHeader()->hide();
    root->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    BtnChoose = new QPushButton(u"انتخاب"_s, this);
    BtnBack = new QPushButton(u"بازگشت"_s, this);
    buttons->addWidget(BtnChoose);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);
    resize(620, 420);
    // A child widget would otherwise appear together with its parent; the owner shows the picker
    // when it is wanted.
    hide();
    // Each change in a box filters at once, while Enter moves to the grid without choosing. Down
    // and Delete are handled in eventFilter().
    for (QLineEdit* box : {nameBox, codeBox}) {
        connect(box, &QLineEdit::textChanged, this, [this] { applyFilters(); });
        connect(box, &QLineEdit::returnPressed, Grid, [this] { Grid->setFocus(); });
        box->installEventFilter(this);
    }
    Grid->installEventFilter(this);
    connect(BtnChoose, &QPushButton::clicked, this, [this] { choose(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { choose(); });
    // The picker only announces the wish to leave; hiding it is the owner's work.
    connect(BtnBack, &QPushButton::clicked, this, [this] { emit back(); });
}

// The query runs only here, and its full result stays in m_all. Later filtering starts from that
// copy, so changes in the database show up only after another reload(). Text already in the boxes
// is applied to the new rows.
void TStatementPicker::reload()
{
    m_all = m_connection->engineConnection().query(m_spec.query);
    applyFilters();
}

// Each pass returns a new set with the same columns, leaving m_all whole, so deleting typed text
// brings rows back.
void TStatementPicker::applyFilters()
{
    const auto kept = [this](const engine::ResultSet& from, const QString& field, const QString& typed) {
        engine::ResultSet out;
        out.columns = from.columns;
        // wordFilterRows() answers row numbers of the set it was given, so they must index `from`
        // and not m_all, which differs in the second pass.
        if (m_spec.wordFilter) {
            for (const int r : wordFilterRows(from, field, typed))
                out.rows << from.rows[r];
            return out;
        }
        const QString text = typed.trimmed();
        const int column = from.columnIndex(field);
        // An empty or blank box keeps every row. The asterisks at both ends let the typed text
        // match anywhere in the value.
        for (const engine::Row& row : from.rows)
            if (text.isEmpty() || gridkit::wildcardMatches(row.value(column).toString(),
                                                           u"*"_s + MakeFilterPattern(text) + u"*"_s))
                out.rows << row;
        return out;
    };
    // The name pass runs first and the code pass works on its result, so a row has to satisfy both
    // boxes. The first row then becomes current, which lets choose() work without a click.
    m_rows->setRows(kept(kept(m_all, m_spec.nameField, nameBox->text()), m_spec.codeField, codeBox->text()));
    if (m_rows->rowCount() > 0)
        Grid->setCurrentIndex(m_rows->index(0, 0));
}

// The signals are blocked so that the list is filtered once, not once for each box. The call also
// puts the cursor back on the first row when both boxes were already empty.
void TStatementPicker::clearFilters()
{
    for (QLineEdit* box : {nameBox, codeBox}) {
        const QSignalBlocker block(box);
        box->clear();
    }
    applyFilters();
}

// With nothing to choose, the user gets the spec's message and back() is emitted, so the owner
// closes the picker as if it had been left. The code is taken from chosenCodeField, which may
// differ from the field the code box filters. It is always trimmed, the name only when the spec
// asks.
bool TStatementPicker::choose()
{
    const QModelIndex current = Grid->currentIndex();
    if (m_rows->rowCount() == 0 || !current.isValid()) {
        ShowInfoMessage(m_spec.emptyMessage);
        emit back();
        return false;
    }
    const QString name = m_rows->value(current.row(), m_spec.nameField).toString();
    emit chosen(m_rows->value(current.row(), m_spec.chosenCodeField).toString().trimmed(),
                m_spec.trimChosenName ? name.trimmed() : name);
    return true;
}

// Enter is taken here for the grid only; in the boxes it comes through returnPressed. Delete
// empties a whole box.
bool TStatementPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (box && key == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
        if (box && key == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        if (watched == Grid && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            choose();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// ---- The statement frame --------------------------------------------------------------------------------

TAccountStatementFrame::TAccountStatementFrame(TMSConnection* connection, const QString& userCode,
                                               ReportFormSpec spec, const AccountStatementLayout& layout,
                                               QWidget* owner)
    : TReportFormFrame(connection, userCode, std::move(spec), owner)
{
    // The base constructor has already made the grid, the date labels and the options panel. The
    // header goes into the layout of the grid's parent, which therefore has to be a QVBoxLayout.
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());
    const auto amountBox = [body, &layout] { return statementAmountBox(body, layout.leftToRightAmounts); };

    headerGrid = new QGridLayout;
    codeLabel = new QLabel(body);
    nameLabel = new QLabel(body);
    headerGrid->addWidget(new QLabel(layout.codeCaption, body), 0, 0);
    headerGrid->addWidget(codeLabel, 0, 1);
    headerGrid->addWidget(new QLabel(layout.nameCaption, body), 0, 2);
    headerGrid->addWidget(nameLabel, 0, 3);
    addOpeningRow(headerGrid, 1, body, openingBoxes, openingSide, layout.leftToRightAmounts);
    root->insertLayout(0, headerGrid);
    // Labels have no click signals, so eventFilter() has to catch double clicks on them.
    for (QLabel* l : {codeLabel, nameLabel, AzLb, TaLb})
        l->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        periodBoxes[i] = amountBox();
        selectedBoxes[i] = amountBox();
    }
    // The selected totals are shown in selectedBoxes, which updateSelected() fills.
    SelectedSums->hide();

    // The options panel: the frame's dates and voucher state and the two search boxes.
    chkWithCloseSanad->setChecked(layout.withClosingVoucher);
    chkWithCloseSanad->hide();
    auto* panel = qobject_cast<QGridLayout*>(PSearchOption->layout());
    searchTextBox = new QLineEdit(PSearchOption);
    searchAmountBox = new QLineEdit(PSearchOption);
    searchAmountBox->setLayoutDirection(Qt::LeftToRight);
    // The first free row of the panel. If it is 4, the search boxes take rows 4 and 5 and the
    // buttons row 6.
    int row = panel->rowCount();
    panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), row, 0);
    panel->addWidget(searchTextBox, row++, 1);
    panel->addWidget(new QLabel(u"جستجو در مبلغ :"_s, PSearchOption), row, 0);
    panel->addWidget(searchAmountBox, row++, 1);
    // Adding a widget to the layout again takes it out of its old cell, so both buttons move below
    // the search boxes.
    panel->addWidget(BtnOk, row, 0);
    panel->addWidget(BtnPanelBack, row, 1);
    PSearchOption->adjustSize();

    // OK and F5 are the form's own: its checks come before the computation.
    disconnect(BtnOk, &QPushButton::clicked, nullptr, nullptr);
    // Two shortcuts on the same key would be ambiguous and neither would fire normally, so the
    // base's F5 goes before a form adds its own. findChildren() returns a separate list, which
    // deleting does not disturb.
    for (QShortcut* s : findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F5))
            delete s;
    addFormShortcut(this, Qt::Key_F2, [this] { SelectAccount(); });
    addFormShortcut(this, Qt::Key_F3, [this] { SearchOption(); });
    addHeaderSection(u"F3 = تغيير پارامترهاي گزارش"_s, [this] { SearchOption(); });
    addHeaderSection(u" F2 = انتخاب طرف حساب"_s, [this] { SelectAccount(); });
    connect(this, &TReportFormFrame::selectedTotalsChanged, this, [this] { updateSelected(); });
    updateSelected();
}

TAccountStatementFrame::~TAccountStatementFrame() = default;

// The list is read once here; SelectAccount() later clears only the filters and does not query
// again.
void TAccountStatementFrame::setPicker(TStatementPicker* offered)
{
    picker = offered;
    // A choice computes nothing yet. It sets the labels and the export name, then opens the
    // options so the range can be confirmed.
    connect(picker, &TStatementPicker::chosen, this, [this](const QString& code, const QString& name) {
        codeLabel->setText(code.trimmed());
        nameLabel->setText(name);
        setExportName(u"صورت حساب "_s + name);
        picker->hide();
        SearchOption();
    });
    connect(picker, &TStatementPicker::back, this, [this] { closePicker(); });
    picker->reload();
}

void TAccountStatementFrame::SelectAccount()
{
    // Only the latest request is remembered, so a later SearchOption() before the frame is visible
    // replaces this one.
    if (!isVisible()) {
        m_pending = Pending::Picker;
        return;
    }
    // The options panel closes first, so the two panels never stand open together; SearchOption()
    // does the same to the picker.
    PSearchOption->hide();
    picker->move((width() - picker->width()) / 2, (height() - picker->height()) / 2);
    picker->show();
    picker->raise();
    setPanelOpen(true);
    picker->clearFilters();
    picker->nameBox->setFocus();
}

void TAccountStatementFrame::SearchOption()
{
    if (!isVisible()) {
        m_pending = Pending::Options;
        return;
    }
    picker->hide();
    // Both searches start empty each time the options open, so text from an earlier report does
    // not narrow the next one unnoticed.
    searchTextBox->clear();
    searchAmountBox->clear();
    openDatePanel();
}

void TAccountStatementFrame::closePicker()
{
    picker->hide();
    setPanelOpen(false);
    cxGrid1->setFocus();
}

// The request is reset before it is carried out, so it runs once. The frame must be visible by
// then, or the called method would store the request again.
void TAccountStatementFrame::openFirstPicker()
{
    switch (std::exchange(m_pending, Pending::Nothing)) {
    case Pending::Nothing:
        return;
    case Pending::Picker:
        SelectAccount();
        return;
    case Pending::Options:
        SearchOption();
        return;
    }
}

// The account is tested before the start date, and each failure opens the panel where the missing
// value is entered. An empty end date is not tested here. The start is read from its label, so a
// newly typed date counts only after takeRange().
bool TAccountStatementFrame::requireAccountAndStart(const QString& noAccount)
{
    if (codeLabel->text().trimmed().isEmpty()) {
        ShowInfoMessage(noAccount);
        SelectAccount();
        return false;
    }
    if (AzLb->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"تاريخ شروع گزارش راوارد کنيد"_s);
        SearchOption();
        return false;
    }
    return true;
}

// The dates are copied as typed, apart from trimming, so any check of them belongs before this
// call.
void TAccountStatementFrame::takeRange()
{
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    setPanelOpen(false);
}

// The selected totals are left alone, because they follow the grid's selection through
// updateSelected().
void TAccountStatementFrame::clearTotals()
{
    for (QLineEdit* box : openingBoxes)
        box->clear();
    for (QLineEdit* box : periodBoxes)
        box->clear();
    openingSide->clear();
}

void TAccountStatementFrame::updateSelected()
{
    const SelectedTotals t = selectedTotals();
    // The positions are fixed: 0 debit, 1 credit, 2 difference.
    selectedBoxes[0]->setText(amountText(t.debit));
    selectedBoxes[1]->setText(amountText(t.credit));
    selectedBoxes[2]->setText(amountText(t.difference));
}

QString TAccountStatementFrame::amountText(Currency c)
{
    return ReportRows::wholeAmountText(c.raw());
}

Currency TAccountStatementFrame::outputMoney(const CallOutcome& outcome, const char* name)
{
    return statementOutputMoney(outcome, name);
}

// An open picker takes the first step back and the form stays; without one the base decides.
void TAccountStatementFrame::Back()
{
    if (picker->isVisible()) {
        closePicker();
        return;
    }
    TReportFormFrame::Back();
}

bool TAccountStatementFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on either date opens the options, and one on the account name opens the
    // picker. Everything else goes to the base filter, which must still see its own events.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == AzLb || watched == TaLb) {
            SearchOption();
            return true;
        }
        if (watched == nameLabel) {
            SelectAccount();
            return true;
        }
    }
    return TReportFormFrame::eventFilter(watched, event);
}

} // namespace finreports
