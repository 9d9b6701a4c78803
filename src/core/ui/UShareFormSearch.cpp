/*
 * Lets the user pick a party, lists that party's invoices and hands back the number of the chosen
 * one. The picker fills the code box, refreshList sends that code to the server and keeps the
 * wanted rows in MSRep, and showRows copies them into the grid. Grid row and MSRep row share one
 * index, which selectedNumber uses to get from the current row back to the invoice. Each change of
 * MSRep must therefore be followed by showRows, and the grid must not be sorted on its own.
 */
#include "UShareFormSearch.h"
#include "UShareFormWidgets.h"

#include "CounterPartyPicker.h"
#include "Dialogs.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Compared with the "kind" column of the server's rows, so it must match the text delivered there
// character for character.
const QString kWholesaleSale = u"ف.عمده"_s;
const QString kNoPartiesText = u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s;

// One grid column: the result field it reads, its UTF-8 heading, and whether the value is a raw
// amount to be formatted as currency.
struct GridColumn {
    const char* field;
    const char* caption;
    bool money;
};
// The grid's column count, headings and cells are all driven by this table, so a new entry is
// enough to show another field of the result.
constexpr GridColumn kColumns[] = {
    {"NuFactor", "ش.فاکتور", false},
    {"ShDate", "تاريخ", false},
    {"SumPrice", "جمع کل", true},
    {"SumTakhfif", "جمع تخفيف", true},
};

// The heading under which the party's account is demanded: debtors for sales and purchase returns,
// creditors for purchases, none for sales returns.
QString demandedHeading(ParentFormKind kind)
{
    if (!FDM2)
        return {};
    // Runs before the account headings are read from FDM2 below; keep that order.
    FDM2->RefReshSarfaslCode();
    switch (kind) {
    case FFo:
    case FBKh:
        return FDM2->Acc_Bedeh;
    case FKh:
        return FDM2->Acc_Bestan;
    default:
        return {};
    }
}

} // namespace

Tb_SearchFactor::Tb_SearchFactor(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_SearchFactor"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    auto* code = new QHBoxLayout;
    BE_GCode = shareform::textBox(this, u"BE_GCode"_s, 0);
    BE_GCode->setReadOnly(true);
    BE_GCode->setLayoutDirection(Qt::LeftToRight);
    BE_GCodeButton = new QToolButton(this);
    BE_GCodeButton->setObjectName(u"BE_GCodeButton"_s);
    BE_GCodeButton->setText(u"+"_s);
    BE_GCodeButton->setToolTip(u"F2"_s);
    code->addWidget(BE_GCode);
    code->addWidget(BE_GCodeButton);
    Cx_GName = shareform::textBox(this, u"Cx_GName"_s, 0);
    Cx_GName->setReadOnly(true);
    fields->addRow(shareform::caption(this, u"کد حساب :"_s), code);
    fields->addRow(shareform::caption(this, u"نام شخص :"_s), Cx_GName);
    layout->addLayout(fields);
    cxGrid = new QTableWidget(0, int(std::size(kColumns)), this);
    cxGrid->setObjectName(u"cxGrid1"_s);
    QStringList captions;
    for (const GridColumn& c : kColumns)
        captions << QString::fromUtf8(c.caption);
    cxGrid->setHorizontalHeaderLabels(captions);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxGrid->verticalHeader()->hide();
    layout->addWidget(cxGrid, 1);
    addButtons(layout);
    connect(BE_GCodeButton, &QToolButton::clicked, this, [this] { BE_GCodePropertiesButtonClick(); });
    connect(cxGrid, &QTableWidget::cellDoubleClicked, this, [this] { acceptClick(); });
    // The code box is read-only and the grid is a stock widget, so their keys are caught in
    // eventFilter; without these two calls F2, the keypad's plus and Enter would not get there.
    BE_GCode->installEventFilter(this);
    cxGrid->installEventFilter(this);
}

// The numbers are the server procedure's own codes and do not follow the enum. Whatever is not
// FFo, FKh or FBKh is sent as 3, so a new ParentFormKind needs its own case.
int Tb_SearchFactor::procedureKind(ParentFormKind kind)
{
    switch (kind) {
    case FFo:
        return 1;
    case FKh:
        return 0;
    case FBKh:
        return 2;
    default:
        return 3;
    }
}

void Tb_SearchFactor::FormShow()
{
    BE_GCode->setFocus();
}

void Tb_SearchFactor::clearParty()
{
    BE_GCode->clear();
    Cx_GName->clear();
    // The list is the party's: without a party nothing may be taken from it.
    MSRep = {};
    showRows();
}

// An unavailable picker leaves party and list as they were. An OK without a selection explains
// that parties must be created first and then clears; a chosen party is listed; anything else,
// such as a cancel, clears without a message.
void Tb_SearchFactor::BE_GCodePropertiesButtonClick()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = demandedHeading(form().PFKind);
    request.PartyKindFilter = PKF_All;
    request.owner = &form();
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available)
        return;
    if (answer.modalResult == CPR_OK && answer.Selected_TH.TH_SelectedKind == SK_NonSelected) {
        ShowInfoMessage(kNoPartiesText);
        clearParty();
    } else if (answer.chosen()) {
        // The code must be in the box before refreshList runs, because the server call takes the
        // party from there.
        BE_GCode->setText(answer.Selected_TH.TH_Dem_AccCode);
        Cx_GName->setText(answer.Selected_TH.TH_Name);
        refreshList();
    } else {
        clearParty();
    }
    // With the last invoice already current, Enter in the grid accepts it at once.
    cxGrid->setFocus();
}

void Tb_SearchFactor::refreshList()
{
    const CallOutcome outcome =
        RunServerCall({u"FShareForm"_s,
                       u"usp_RepFactor"_s,
                       {{u"F_Kind"_s, procedureKind(form().PFKind)}, {u"AccCode_Taraf"_s, BE_GCode->text()}},
                       OperationErrorText,
                       form().yearConnection()});
    // Emptied before the outcome is examined, so after a failed call the previous party's invoices
    // cannot be accepted under the new code.
    MSRep = {};
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        showRows();
        return;
    }
    // The columns are copied even if no row passes the filter, since cells are looked up by field
    // name.
    MSRep.columns = outcome.rows().columns;
    const int kind = outcome.rows().columnIndex(u"kind"_s);
    // Only sales are filtered: if 5 rows arrive for FFo and 3 carry the wholesale text, the list
    // shows 3. Other kinds keep all rows.
    for (const engine::Row& row : outcome.rows().rows)
        if (form().PFKind != FFo || row.value(kind).toString() == kWholesaleSale)
            MSRep.rows.append(row);
    showRows();
}

void Tb_SearchFactor::showRows()
{
    cxGrid->setRowCount(MSRep.rowCount());
    for (int r = 0; r < MSRep.rowCount(); ++r) {
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            const QVariant v = MSRep.value(r, QString::fromLatin1(kColumns[c].field));
            // Amounts arrive as raw integers; a null amount converts to 0 and is formatted as
            // such.
            const QString text =
                kColumns[c].money ? Currency::fromRaw(v.toLongLong()).formatGrouped() : v.toString();
            // The grid takes ownership of the item and deletes the one it replaces.
            cxGrid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
    // With 3 invoices, row 2 becomes current. An empty grid has no current row, which
    // selectedNumber reports as null.
    if (MSRep.rowCount() > 0)
        cxGrid->setCurrentCell(MSRep.rowCount() - 1, 0);
}

QVariant Tb_SearchFactor::selectedNumber() const
{
    const int row = cxGrid->currentRow();
    if (row < 0 || row >= MSRep.rowCount())
        return {};
    return MSRep.value(row, u"NuFactor"_s);
}

void Tb_SearchFactor::acceptClick()
{
    // Double click and Enter arrive here too, so with nothing selected they only move the focus to
    // the grid.
    if (selectedNumber().isNull()) {
        cxGrid->setFocus();
        return;
    }
    acceptForm();
}

bool Tb_SearchFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Plus counts only with the keypad modifier; the plus of the main keyboard is passed on.
        // Returning true stops the key from being handled a second time by the widget.
        if (watched == BE_GCode && (key->key() == Qt::Key_F2 || (key->key() == Qt::Key_Plus &&
                                                                 (key->modifiers() & Qt::KeypadModifier)))) {
            BE_GCodePropertiesButtonClick();
            return true;
        }
        if (watched == cxGrid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            acceptClick();
            return true;
        }
    }
    return ShareFormPage::eventFilter(watched, event);
}
