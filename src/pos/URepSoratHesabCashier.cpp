#include "URepSoratHesabCashier.h"

#include "core/access/UAccess.h"
#include "core/base/ErrorLog.h"
#include "core/base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"
#include "server/engine/ProcedureArgs.h"
#include "server/finreports/LedgerBooks.h"

#include <QComboBox>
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
using finreports::DateBox;
using finreports::ReportRows;

namespace pos
{

namespace
{

const QString kCashierStatementForm = u"FRepSoratHesabCashier"_s;

finreports::ReportFormSpec cashierStatementSpec()
{
    using K = ReportRows::Kind;
    finreports::ReportFormSpec s;
    s.formName = kCashierStatementForm;
    s.caption = u"صورتحساب صندوقدار"_s;
    s.exportName = u"صورت حساب "_s;
    s.baseReport = u"RepBillCashier"_s;
    // The ledgers' order: each caption on its own filter (1 finalised vouchers, 2 balanced ones).
    s.stateOrder = finreports::VoucherStateOrder::Ledger;
    s.filterRow = true;
    s.columns = {{u"M_Num"_s, u"شماره سند"_s, K::Integer},
                 {u"ShDate"_s, u"تاريخ سند"_s, K::Code},
                 {u"NOTE"_s, u"شرح سند"_s},
                 {u"S_Bedeh"_s, u"بدهکار"_s, K::Money},
                 {u"S_Bestan"_s, u"بستانکار"_s, K::Money},
                 {u"Tash"_s, u"تشخيص"_s},
                 {u"Mandeh"_s, u"مانده حساب"_s, K::Money}};
    s.summedMoney = {u"S_Bedeh"_s, u"S_Bestan"_s};
    return s;
}

QString amountText(Currency c)
{
    return ReportRows::wholeAmountText(c.raw());
}

QLineEdit* amountBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// A print parameter's day: the Gregorian date of a valid label, else "Default".
QString printDate(const QString& label)
{
    if (!IsValidSolarDate(label.trimmed()))
        return u"Default"_s;
    return SolarStrToDate(label.trimmed()).date().toString(u"yyyy-MM-dd"_s);
}

} // namespace

CashierStatementDateCheck checkCashierStatementDates(const QString& from, const QString& to)
{
    if (!IsValidSolarDate(from.trimmed()))
        return {DateBox::Start, u"تاريخ شروع را درست وارد کنيد"_s};
    if (!IsValidSolarDate(to.trimmed()))
        return {DateBox::End, u"تاريخ نهايي را درست وارد کنيد"_s};
    // Valid Solar texts are fixed-width "yyyy/mm/dd": their order is the days'.
    if (from.trimmed() > to.trimmed())
        return {DateBox::Start,
                u"تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"_s};
    return {};
}

// ---- The cashier picker ---------------------------------------------------------------------------------

TCashierStatementPicker::TCashierStatementPicker(TMSConnection* connection, QWidget* parent)
    : QFrame(parent), m_connection(connection)
{
    setObjectName(u"PCashier"_s);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    EdName = new QLineEdit(this);
    EdCode = new QLineEdit(this);
    filters->addWidget(new QLabel(u" نام صندوقدار :"_s, this));
    filters->addWidget(EdName);
    filters->addWidget(new QLabel(u"کد صندوقدار :"_s, this));
    filters->addWidget(EdCode);
    root->addLayout(filters);
    m_rows = new ReportRows({{u"Chr_AccCode"_s, u"کد حسابداري"_s, ReportRows::Kind::Code},
                             {u"Chr_Famil"_s, u"نام خانوادگي"_s},
                             {u"Chr_Name"_s, u"نام صندوقدار"_s},
                             {u"Chr_Code"_s, u"کد صندوقدار"_s, ReportRows::Kind::Code}},
                            this);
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
    hide();
    for (QLineEdit* box : {EdName, EdCode}) {
        connect(box, &QLineEdit::textChanged, this, [this] { applyFilters(); });
        connect(box, &QLineEdit::returnPressed, Grid, [this] { Grid->setFocus(); });
        box->installEventFilter(this);
    }
    Grid->installEventFilter(this);
    connect(BtnChoose, &QPushButton::clicked, this, [this] { choose(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { choose(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { emit back(); });
}

void TCashierStatementPicker::reload()
{
    m_all = m_connection->engineConnection().query(uR"sql(
        SELECT Chr_AccCode, Chr_Famil, Chr_Name, Chr_Code FROM Cashier
        WHERE Chr_Kind = 'P' AND Chr_IsActive = 1 ORDER BY Chr_Famil, Chr_Name)sql"_s);
    applyFilters();
}

void TCashierStatementPicker::applyFilters()
{
    const auto matches = [](const QVariant& v, const QString& typed) {
        const QString text = typed.trimmed();
        return text.isEmpty() ||
               gridkit::wildcardMatches(v.toString(), u"*"_s + MakeFilterPattern(text) + u"*"_s);
    };
    const int name = m_all.columnIndex(u"Chr_Name"_s);
    const int code = m_all.columnIndex(u"Chr_Code"_s);
    engine::ResultSet kept;
    kept.columns = m_all.columns;
    for (const engine::Row& row : m_all.rows)
        if (matches(row.value(name), EdName->text()) && matches(row.value(code), EdCode->text()))
            kept.rows << row;
    m_rows->setRows(std::move(kept));
    if (m_rows->rowCount() > 0)
        Grid->setCurrentIndex(m_rows->index(0, 0));
}

void TCashierStatementPicker::clearFilters()
{
    for (QLineEdit* box : {EdName, EdCode}) {
        const QSignalBlocker block(box);
        box->clear();
    }
    applyFilters();
}

bool TCashierStatementPicker::choose()
{
    const QModelIndex current = Grid->currentIndex();
    if (m_rows->rowCount() == 0 || !current.isValid()) {
        ShowInfoMessage(u"هنوز هيچ صندوقداري براي مشاهده صورتحسابش ساخته نشده است"_s);
        emit back();
        return false;
    }
    emit chosen(m_rows->value(current.row(), u"Chr_AccCode"_s).toString().trimmed(),
                m_rows->value(current.row(), u"Chr_Name"_s).toString().trimmed());
    return true;
}

bool TCashierStatementPicker::eventFilter(QObject* watched, QEvent* event)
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

// ---- The statement --------------------------------------------------------------------------------------

TFRepSoratHesabCashier::TFRepSoratHesabCashier(TMSConnection* connection, const QString& userCode,
                                               QWidget* owner)
    : TReportFormFrame(connection, userCode, cashierStatementSpec(), owner)
{
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());

    auto* top = new QGridLayout;
    LbAccCode = new QLabel(body);
    LbName = new QLabel(body);
    LbAccCode->setLayoutDirection(Qt::LeftToRight);
    top->addWidget(new QLabel(u"کد حساب :"_s, body), 0, 0);
    top->addWidget(LbAccCode, 0, 1);
    top->addWidget(new QLabel(u"صندوقدارشرکت :"_s, body), 0, 2);
    top->addWidget(LbName, 0, 3);
    top->addWidget(new QLabel(u"نقل حساب از قبل :"_s, body), 1, 0);
    EdBedehAzGhabl = amountBox(body);
    EdBestanAzGhabl = amountBox(body);
    EdMandehAzGhabl = amountBox(body);
    LbTashAzGhabl = new QLabel(body);
    top->addWidget(EdBedehAzGhabl, 1, 1);
    top->addWidget(EdBestanAzGhabl, 1, 2);
    top->addWidget(EdMandehAzGhabl, 1, 3);
    top->addWidget(LbTashAzGhabl, 1, 4);
    top->setColumnStretch(3, 1);
    root->insertLayout(0, top);
    for (QLabel* l : {LbAccCode, LbName, AzLb, TaLb})
        l->installEventFilter(this);

    auto* totals = new QGridLayout;
    EdBedeh = amountBox(body);
    EdBestan = amountBox(body);
    EdMandeh = amountBox(body);
    SelectedBedeh = amountBox(body);
    SelectedBestan = amountBox(body);
    SelectedMandeh = amountBox(body);
    LbSelected = new QLabel(u"جمع رديف هاي انتخابي "_s, body);
    totals->addWidget(new QLabel(u"بدهکار :"_s, body), 0, 0);
    totals->addWidget(EdBedeh, 0, 1);
    totals->addWidget(new QLabel(u"بستانکار :"_s, body), 0, 2);
    totals->addWidget(EdBestan, 0, 3);
    totals->addWidget(new QLabel(u"مانده :"_s, body), 0, 4);
    totals->addWidget(EdMandeh, 0, 5);
    totals->addWidget(LbSelected, 1, 0);
    totals->addWidget(SelectedBedeh, 1, 1);
    totals->addWidget(SelectedBestan, 1, 3);
    totals->addWidget(SelectedMandeh, 1, 5);
    root->insertLayout(root->indexOf(Footer) + 1, totals);
    SelectedSums->hide();
    CheckBox3->hide();

    // The options panel: the frame's dates and voucher state, the two search boxes; every voucher counts,
    // the closing voucher too.
    chkWithCloseSanad->setChecked(true);
    chkWithCloseSanad->hide();
    auto* panel = qobject_cast<QGridLayout*>(PSearchOption->layout());
    EdSearchText = new QLineEdit(PSearchOption);
    EdSearchPrice = new QLineEdit(PSearchOption);
    EdSearchPrice->setLayoutDirection(Qt::LeftToRight);
    int row = panel->rowCount();
    panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), row, 0);
    panel->addWidget(EdSearchText, row++, 1);
    panel->addWidget(new QLabel(u"جستجو در مبلغ :"_s, PSearchOption), row, 0);
    panel->addWidget(EdSearchPrice, row++, 1);
    panel->addWidget(BtnOk, row, 0);
    panel->addWidget(BtnPanelBack, row, 1);
    PSearchOption->adjustSize();

    disconnect(BtnOk, &QPushButton::clicked, nullptr, nullptr);
    connect(BtnOk, &QPushButton::clicked, this, [this] { Accept(); });
    for (QShortcut* s : findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F5))
            delete s;
    addFormShortcut(this, Qt::Key_F5, [this] { Recompute(); });
    addFormShortcut(this, Qt::Key_F2, [this] { SelectCashier(); });
    addFormShortcut(this, Qt::Key_F3, [this] { SearchOption(); });
    addHeaderSection(u"F3 = تغيير پارامترهاي گزارش"_s, [this] { SearchOption(); });
    addHeaderSection(u" F2 = انتخاب طرف حساب"_s, [this] { SelectCashier(); });

    PCashier = new TCashierStatementPicker(connection, this);
    connect(PCashier, &TCashierStatementPicker::chosen, this,
            [this](const QString& account, const QString& name) {
                LbAccCode->setText(account);
                LbName->setText(name);
                setExportName(u"صورت حساب "_s + name);
                PCashier->hide();
                SearchOption();
            });
    connect(PCashier, &TCashierStatementPicker::back, this, [this] { closePicker(); });
    PCashier->reload();
    connect(this, &TReportFormFrame::selectedTotalsChanged, this, [this] { updateSelected(); });
    updateSelected();
}

TFRepSoratHesabCashier::~TFRepSoratHesabCashier() = default;

void TFRepSoratHesabCashier::SelectCashier()
{
    if (!isVisible()) {
        m_pending = Pending::Picker;
        return;
    }
    PSearchOption->hide();
    PCashier->move((width() - PCashier->width()) / 2, (height() - PCashier->height()) / 2);
    PCashier->show();
    PCashier->raise();
    setPanelOpen(true);
    PCashier->clearFilters();
    PCashier->EdName->setFocus();
}

void TFRepSoratHesabCashier::SearchOption()
{
    if (!isVisible()) {
        m_pending = Pending::Options;
        return;
    }
    PCashier->hide();
    EdSearchText->clear();
    EdSearchPrice->clear();
    openDatePanel();
}

void TFRepSoratHesabCashier::closePicker()
{
    PCashier->hide();
    setPanelOpen(false);
    cxGrid1->setFocus();
}

void TFRepSoratHesabCashier::openFirstPicker()
{
    switch (std::exchange(m_pending, Pending::Nothing)) {
    case Pending::Nothing:
        return;
    case Pending::Picker:
        SelectCashier();
        return;
    case Pending::Options:
        SearchOption();
        return;
    }
}

bool TFRepSoratHesabCashier::Accept()
{
    const CashierStatementDateCheck check = checkCashierStatementDates(AzEdit->text(), TaEdit->text());
    if (check.failed != DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    setPanelOpen(false);
    Recompute();
    return m_computed;
}

void TFRepSoratHesabCashier::Recompute()
{
    if (LbAccCode->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"صندوقدار مورد نظر را انتخاب کنيد"_s);
        SelectCashier();
        return;
    }
    if (AzLb->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"تاريخ شروع گزارش راوارد کنيد"_s);
        SearchOption();
        return;
    }
    Compute();
    cxGrid1->setFocus();
}

Currency TFRepSoratHesabCashier::searchPrice() const
{
    return Currency::parse(EdSearchPrice->text().trimmed().remove(u',')).value_or(Currency());
}

engine::ResultSet TFRepSoratHesabCashier::computeRows()
{
    m_computed = false;
    m_openingDebit = m_openingCredit = m_periodDebit = m_periodCredit = Currency();
    if (LbAccCode->text().trimmed().isEmpty())
        return {};
    // The brought-forward sums, the lines with their running balance and the period's totals come from
    // one call: an error shows and leaves none of them.
    ServerCall call;
    call.form = kCashierStatementForm;
    call.procedure = u"usp_RepTafzil"_s;
    call.params = {{u"Acc_Code"_s, LbAccCode->text().trimmed()},
                   {u"AzDate"_s, fromDate()},
                   {u"TaDate"_s, toDate()},
                   {u"S_Kind"_s, int(voucherState())},
                   {u"Search_Text"_s, EdSearchText->text().trimmed()},
                   {u"Search_Price"_s, QVariant::fromValue(searchPrice())},
                   {u"S_Type"_s, 1},
                   {u"WithCloseVoucher"_s, 1}};
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    if (outcome.returnValue() == server::finreports::LedgerBookCodeRefused) {
        ShowInfoMessage(u"لطفا\" کد ديگري انتخاب کنيد"_s);
        return {};
    }
    const auto money = [&outcome](const char* name) {
        return Currency::fromRaw(engine::args::moneyOf(outcome.output(QString::fromLatin1(name))));
    };
    m_openingDebit = money("M_Bedeh");
    m_openingCredit = money("M_Bestan");
    m_periodDebit = money("D_Bedeh");
    m_periodCredit = money("D_Bestan");
    m_computed = true;
    return outcome.rows();
}

void TFRepSoratHesabCashier::afterCompute()
{
    if (!m_computed) {
        for (QLineEdit* box : {EdBedehAzGhabl, EdBestanAzGhabl, EdMandehAzGhabl, EdBedeh, EdBestan, EdMandeh})
            box->clear();
        LbTashAzGhabl->clear();
        return;
    }
    EdBedehAzGhabl->setText(amountText(m_openingDebit));
    EdBestanAzGhabl->setText(amountText(m_openingCredit));
    if (m_openingCredit < m_openingDebit) {
        Mandeh = m_openingDebit - m_openingCredit;
        M_Type = 0;
        LbTashAzGhabl->setText(u"بد"_s);
    } else if (m_openingDebit < m_openingCredit) {
        Mandeh = m_openingCredit - m_openingDebit;
        M_Type = 1;
        LbTashAzGhabl->setText(u"بس"_s);
    } else {
        Mandeh = Currency();
        M_Type = 2;
        LbTashAzGhabl->setText(u"ندارد"_s);
    }
    EdMandehAzGhabl->setText(amountText(Mandeh));
    EdBedeh->setText(amountText(m_periodDebit));
    EdBestan->setText(amountText(m_periodCredit));
    EdMandeh->setText(
        amountText((m_openingCredit + m_periodCredit - (m_openingDebit + m_periodDebit)).abs()));
    LbSelected->setText(m_periodCredit > m_periodDebit   ? u"بستانکار"_s
                        : m_periodDebit > m_periodCredit ? u"بدهکار"_s
                                                         : u"صفر"_s);
}

void TFRepSoratHesabCashier::updateSelected()
{
    const SelectedTotals t = selectedTotals();
    SelectedBedeh->setText(amountText(t.debit));
    SelectedBestan->setText(amountText(t.credit));
    SelectedMandeh->setText(amountText(t.difference));
}

void TFRepSoratHesabCashier::DrillDown()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    const int number = rows().value(rowOf(current), u"M_Num"_s).toInt();
    // Without voucher rights nothing opens, and nothing is said.
    if (number == 0 || CurrentAccess.FSanad == TAccessForms::NoAccess)
        return;
    CallFormOperation(u"ShowVoucherInEditor"_s, {number});
}

report::TemplatePrintJob TFRepSoratHesabCashier::printJob() const
{
    report::TemplatePrintJob job;
    job.baseReport = u"RepBillCashier"_s;
    job.dataSets.push_back({u"Tafzil"_s, rows().rows(), {u"S_Bedeh"_s, u"S_Bestan"_s, u"Mandeh"_s}});
    job.variables.insert(u"TafzilCode"_s, LbAccCode->text().trimmed());
    job.variables.insert(u"AzDate"_s, printDate(AzLb->text()));
    job.variables.insert(u"taDate"_s, printDate(TaLb->text()));
    job.variables.insert(u"S_Kind"_s, int(voucherState()));
    job.variables.insert(u"Search_Price"_s, QVariant::fromValue(searchPrice()));
    const QString text = EdSearchText->text().trimmed();
    job.variables.insert(u"Search_Text"_s, text.isEmpty() ? QVariant() : QVariant(text));
    job.variables.insert(u"S_Type"_s, 1);
    job.variables.insert(u"BED_GHABL"_s, QVariant::fromValue(m_openingDebit));
    job.variables.insert(u"BES_GHABL"_s, QVariant::fromValue(m_openingCredit));
    job.objectTexts.insert(u"AzDate"_s, AzLb->text().trimmed());
    job.objectTexts.insert(u"TaDate"_s, TaLb->text().trimmed());
    job.objectTexts.insert(u"TName"_s, LbName->text());
    job.objectTexts.insert(u"TCode"_s, LbAccCode->text().trimmed());
    return job;
}

void TFRepSoratHesabCashier::Print()
{
    if (rows().rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::PrintWithTemplate(printJob());
}

void TFRepSoratHesabCashier::Back()
{
    if (PCashier->isVisible()) {
        closePicker();
        return;
    }
    TReportFormFrame::Back();
}

bool TFRepSoratHesabCashier::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == AzLb || watched == TaLb) {
            SearchOption();
            return true;
        }
        if (watched == LbName) {
            SelectCashier();
            return true;
        }
    }
    return TReportFormFrame::eventFilter(watched, event);
}

} // namespace pos
