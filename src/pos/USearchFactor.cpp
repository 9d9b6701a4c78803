/*
 * Lets the user settle on one counter-sale invoice number, typed directly or picked from a list
 * filtered by dates and party. The check box switches between the two ways through setListSearch,
 * which keeps one side enabled at a time. Compute asks the server, keeps the counter sales in
 * MSRep with a computed total, and showRows draws them into the grid. Both ways end in Edit1,
 * which holds the number once OkClick has accepted the dialog. Compute can throw, so the buttons
 * and keys reach it through atBoundary.
 */
#include "USearchFactor.h"

#include "base/Currency.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "server/pos/InvoiceSearch.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The unset date: it fills the input mask but names no month or day, so dateOrDefault sends NULL
// for it.
const QString kEmptySolar = u"1300/00/00"_s;

// One grid column: field is looked up by name in MSRep, and money tells whether the value is a raw
// amount to format or plain text.
struct SearchColumn {
    const char* field;
    const char16_t* caption;
    bool money;
};
// The order here is the order on screen. Mande is appended by Compute; the other names must match
// the columns the procedure returns.
constexpr SearchColumn kSearchColumns[] = {
    {"NuFactor", u"ش.توالی", false},    {"ShDate", u"تاريخ", false},  {"SumPrice", u"جمع فروش", true},
    {"SumTakhfif", u"جمع تخفيف", true}, {"Sum_Tax", u"مالیات", true}, {"Ezafat", u"اضافات", true},
    {"Kosorat", u"کسورات", true},       {"Mande", u"جمع کل", true},
};

// A bound date, or NULL (the procedure's DEFAULT) for anything that is no Solar date.
QVariant dateOrDefault(const QLineEdit* field)
{
    const QString text = field->text().trimmed();
    // The input mask leaves its separators in an emptied box, so the text is then "//" and a test
    // for an empty string would miss it.
    return IsValidSolarDate(text) ? QVariant(text) : QVariant();
}

} // namespace

TFSearchFactor::TFSearchFactor(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FSearchFactor"_s);
    setWindowTitle(u"انتخاب فاکتور"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"شماره توالی :"_s, this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setLayoutDirection(Qt::LeftToRight);
    top->addWidget(Edit1);
    cxCheckBox1 = new QCheckBox(u"جستجوی شماره توالی"_s, this);
    cxCheckBox1->setObjectName(u"cxCheckBox1"_s);
    top->addWidget(cxCheckBox1);
    top->addStretch();
    layout->addLayout(top);

    PSearch = new QWidget(this);
    PSearch->setObjectName(u"PSearch"_s);
    auto* search = new QVBoxLayout(PSearch);
    auto* filters = new QHBoxLayout;
    const auto dateField = [this, filters](QLineEdit*& f, const QString& caption, const QString& name) {
        filters->addWidget(new QLabel(caption, PSearch));
        f = new QLineEdit(kEmptySolar, PSearch);
        f->setObjectName(name);
        f->setInputMask(u"9999/99/99"_s);
        f->setLayoutDirection(Qt::LeftToRight);
        filters->addWidget(f);
        f->installEventFilter(this);
    };
    dateField(Az_date, u"از تاريخ :"_s, u"Az_date"_s);
    dateField(Ta_Date, u"تا تاريخ :"_s, u"Ta_Date"_s);
    filters->addWidget(new QLabel(u"طرف حساب :"_s, PSearch));
    BE_GCode = new QLineEdit(PSearch);
    BE_GCode->setObjectName(u"BE_GCode"_s);
    BE_GCode->setReadOnly(true);
    BE_GCode->setLayoutDirection(Qt::LeftToRight);
    BE_GCode->installEventFilter(this);
    filters->addWidget(BE_GCode);
    auto* pick = new QToolButton(PSearch);
    pick->setText(u"..."_s);
    pick->setToolTip(u"F2"_s);
    filters->addWidget(pick);
    Cx_GName = new QLineEdit(PSearch);
    Cx_GName->setObjectName(u"Cx_GName"_s);
    Cx_GName->setReadOnly(true);
    filters->addWidget(Cx_GName, 1);
    auto* compute = new QPushButton(u"محاسبه مقادیر   F5"_s, PSearch);
    filters->addWidget(compute);
    auto* reset = new QToolButton(PSearch);
    reset->setText(u"فيلتر"_s);
    reset->setToolTip(u"فيلتر گذاري = F6"_s);
    filters->addWidget(reset);
    search->addLayout(filters);
    Grid = new QTableWidget(0, int(std::size(kSearchColumns)), PSearch);
    Grid->setObjectName(u"Grid"_s);
    QStringList captions;
    for (const SearchColumn& c : kSearchColumns)
        captions << QString::fromUtf16(c.caption);
    Grid->setHorizontalHeaderLabels(captions);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid->verticalHeader()->hide();
    Grid->installEventFilter(this);
    search->addWidget(Grid, 1);
    layout->addWidget(PSearch, 1);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"تأييد       Ctrl+S"_s, this);
    auto* cancel = new QPushButton(u"انصراف     Esc"_s, this);
    // Without this, Enter in a field could press one of these as the dialog's default button.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(820, 460);

    connect(cxCheckBox1, &QCheckBox::toggled, this, [this](bool on) { setListSearch(on); });
    connect(pick, &QToolButton::clicked, this, [this] { PickParty(); });
    connect(compute, &QPushButton::clicked, this, [this] { atBoundary([this] { Compute(); }); });
    connect(reset, &QToolButton::clicked, this, [this] { atBoundary([this] { ResetFilter(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { OkClick(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { OkClick(); });
    // Called by hand because the box starts unchecked and so sends no toggled signal; without it
    // both sides would start enabled.
    setListSearch(false);
}

// Runs a handler's action and hands an exception to AppEventsException, because it must not escape
// through Qt's signal and event dispatch. Code that calls Compute or ResetFilter directly gets the
// exception itself.
void TFSearchFactor::atBoundary(const std::function<void()>& action)
{
    // The search's server errors are left to the application's handler.
    try {
        action();
    } catch (const std::exception& e) {
        AppEventsException(e);
    }
}

void TFSearchFactor::setListSearch(bool on)
{
    // setChecked fires toggled, which calls this method again with the same value; by then the box
    // agrees, so the nested call goes no deeper.
    if (cxCheckBox1->isChecked() != on)
        cxCheckBox1->setChecked(on);
    PSearch->setEnabled(on);
    Edit1->setEnabled(!on);
}

void TFSearchFactor::Compute()
{
    const QString party = BE_GCode->text().trimmed();
    const CallOutcome listed =
        RunServerCallOrThrow({u"FSearchFactor"_s,
                              u"usp_RepFactor"_s,
                              {{u"F_Kind"_s, int(server::pos::SearchSales)},
                               {u"AccCode_Taraf"_s, party.isEmpty() ? QVariant() : QVariant(party)},
                               {u"AzDate"_s, dateOrDefault(Az_date)},
                               {u"TaDate"_s, dateOrDefault(Ta_Date)}}});
    const engine::ResultSet& all = listed.rows();
    // Emptied only once the call has returned, so a call that throws leaves the previous list,
    // still in step with the grid.
    MSRep = {};
    MSRep.columns = all.columns;
    MSRep.columns << u"Mande"_s;
    const int kind = all.columnIndex(u"kind"_s);
    // Amounts are read as raw 64-bit integers, so the total below is exact; a value that does not
    // convert counts as 0.
    const auto raw = [&all](const engine::Row& r, const char* column) {
        return r.value(all.columnIndex(QLatin1String(column))).toLongLong();
    };
    for (const engine::Row& row : all.rows) {
        if (row.value(kind).toString() != server::pos::kCounterSaleKindText)
            continue;
        engine::Row kept = row;
        // Mande goes last, matching the column appended above. With tax 90, additions 10, sales
        // 1000, deductions 20 and discounts 50 it is 1100 - 70 = 1030.
        kept << QVariant(raw(row, "Sum_Tax") + raw(row, "Ezafat") + raw(row, "SumPrice") -
                         (raw(row, "Kosorat") + raw(row, "SumTakhfif")));
        MSRep.rows.append(kept);
    }
    showRows();
}

// Grid row r shows MSRep row r, and OkClick depends on that match, so sorting the grid alone would
// make it return the wrong number. The table owns its items and deletes those that setItem
// replaces.
void TFSearchFactor::showRows()
{
    Grid->setRowCount(MSRep.rowCount());
    for (int r = 0; r < MSRep.rowCount(); ++r)
        for (int c = 0; c < int(std::size(kSearchColumns)); ++c) {
            const QVariant v = MSRep.value(r, QLatin1String(kSearchColumns[c].field));
            Grid->setItem(r, c,
                          new QTableWidgetItem(kSearchColumns[c].money
                                                   ? Currency::fromRaw(v.toLongLong()).formatGrouped()
                                                   : v.toString()));
        }
    // The last row becomes current, so OK straight after a computation takes it.
    if (MSRep.rowCount() > 0)
        Grid->setCurrentCell(MSRep.rowCount() - 1, 0);
}

void TFSearchFactor::ResetFilter()
{
    Az_date->setText(kEmptySolar);
    Ta_Date->setText(kEmptySolar);
    BE_GCode->clear();
    Cx_GName->clear();
    Compute();
}

void TFSearchFactor::PickParty()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    if (FDM2) {
        FDM2->RefReshSarfaslCode();
        request.Demand_Code_On = FDM2->Acc_Bedeh;
    }
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // An unavailable picker leaves the party chosen earlier; a cancelled one falls through to the
    // end and clears it.
    if (!answer.available)
        return;
    const int kind = answer.Selected_TH.TH_SelectedKind;
    // Accepts kinds from SK_GuyCode to Sk_Sahamdaran, both included. OK on another kind shows the
    // message and then clears the party, so no earlier filter stays behind a rejected choice.
    if (answer.modalResult == CPR_OK && kind >= SK_GuyCode && kind <= Sk_Sahamdaran) {
        BE_GCode->setText(answer.Selected_TH.TH_Dem_AccCode);
        Cx_GName->setText(answer.Selected_TH.TH_Name);
        return;
    }
    if (answer.modalResult == CPR_OK)
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
    BE_GCode->clear();
    Cx_GName->clear();
}

void TFSearchFactor::OkClick()
{
    // Edit1 is disabled in this mode, which stops typing but not setText. In the other mode its
    // text is passed on as typed.
    if (cxCheckBox1->isChecked()) {
        // Nothing computed or nothing listed: an empty number.
        const int row = Grid->currentRow();
        Edit1->setText(row >= 0 && row < MSRep.rowCount() ? MSRep.value(row, u"NuFactor"_s).toString()
                                                          : QString());
    }
    accept();
}

void TFSearchFactor::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_S) {
        OkClick();
        return;
    }
    // F5 and F6 work while the list search is on; otherwise they pass to QDialog, which also
    // handles Esc.
    if (PSearch->isEnabled() && event->key() == Qt::Key_F5) {
        atBoundary([this] { Compute(); });
        return;
    }
    if (PSearch->isEnabled() && event->key() == Qt::Key_F6) {
        atBoundary([this] { ResetFilter(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFSearchFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Az_date)
            Az_date->setSelection(3, Az_date->text().size());
        else if (watched == Ta_Date)
            Ta_Date->setSelection(2, Ta_Date->text().size());
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter is consumed in these cases so that it does not travel on to the dialog and its
        // default button. From the first date it moves on, from the second it computes, and in the
        // grid it confirms the row.
        if (watched == Az_date && enter) {
            Ta_Date->setFocus();
            return true;
        }
        if (watched == Ta_Date && enter) {
            atBoundary([this] { Compute(); });
            return true;
        }
        if (watched == Grid && enter) {
            OkClick();
            return true;
        }
        if (watched == BE_GCode && key == Qt::Key_F2) {
            PickParty();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
