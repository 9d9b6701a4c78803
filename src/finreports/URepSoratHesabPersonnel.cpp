#include "URepSoratHesabPersonnel.h"

#include "core/access/LoginState.h"
#include "core/base/ErrorLog.h"
#include "core/base/SolarDate.h"
#include "core/data/ItemListFilter.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "server/engine/ProcedureArgs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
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

namespace
{

const QString kPersonnelForm = u"FRepSoratHesabPersonnel"_s;

ReportFormSpec personnelSpec()
{
    using K = ReportRows::Kind;
    ReportFormSpec s;
    s.formName = kPersonnelForm;
    s.caption = u"صورتحساب پرسنل"_s;
    s.exportName = u"صورت حساب "_s;
    s.baseReport = u"Bill_Personnel"_s;
    s.stateOrder = VoucherStateOrder::Statement;
    s.dateOptions = ReportOptions::Financial;
    s.columns = {{u"RefNote"_s, u"شرح فاکتور مرجع"_s},
                 {u"RefShDate"_s, u"تاريخ فاکتور مرجع"_s},
                 {u"RefNu"_s, u"شماره فاکتور مرجع"_s},
                 {u"Mandeh"_s, u"مانده حساب"_s, K::Money},
                 {u"Tashkis"_s, u"تشخيص"_s},
                 {u"Bestan"_s, u"بستانکار"_s, K::Money},
                 {u"Bedeh"_s, u"بدهکار"_s, K::Money},
                 {u"Note"_s, u"شرح سند"_s},
                 {u"S_Date"_s, u"تاريخ سند"_s, K::Code},
                 {u"M_Num"_s, u"شماره سند"_s, K::Integer},
                 {u"NuBFO"_s, u"ب فروش"_s, K::Integer},
                 {u"NuBKH"_s, u"ب خريد"_s, K::Integer},
                 {u"NuFO"_s, u"فروش"_s, K::Integer},
                 {u"NuKH"_s, u"خريد"_s, K::Integer},
                 {u"NuMoney"_s, u"وجه"_s, K::Integer}};
    s.summedMoney = {u"Bedeh"_s, u"Bestan"_s};
    s.debitField = u"Bedeh"_s;
    s.creditField = u"Bestan"_s;
    s.descriptionField = u"Note"_s;
    return s;
}

QString personnelAmount(Currency c)
{
    return ReportRows::wholeAmountText(c.raw());
}

QLineEdit* personnelBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

// The Gregorian day a print parameter gets for a range label, or "Default" when it holds no date.
QString personnelPrintDate(const QString& label)
{
    if (!IsValidSolarDate(label.trimmed()))
        return u"Default"_s;
    return SolarStrToDate(label.trimmed()).date().toString(u"yyyy-MM-dd"_s);
}

} // namespace

PersonnelDateCheck checkPersonnelDates(const QString& from, const QString& to)
{
    if (!IsValidSolarDate(from.trimmed()))
        return {DateBox::Start, u"تاريخ شروع را درست وارد کنيد"_s};
    if (!IsValidSolarDate(to.trimmed()))
        return {DateBox::End, u"تاريخ نهايي را درست وارد کنيد"_s};
    // Valid Solar texts are fixed-width "yyyy/mm/dd": their order is the days'.
    if (from.trimmed() > to.trimmed())
        return {DateBox::Start, u"تاريخ شروع نبايد بعد از تاريخ پايان باشد"_s};
    return {};
}

engine::Params billPersonnelArguments(const PersonnelStatementOptions& o)
{
    PartyStatementOptions search;
    search.searchText = o.searchText;
    search.amountText = o.amountText;
    const engine::Params shared = billGuyArguments(search);
    return {{u"PCode"_s, o.employee},
            {u"AzDate"_s, o.from},
            {u"TaDate"_s, o.to},
            {u"SKind"_s, o.voucherKind},
            {u"SearchText"_s, shared.value(u"SearchText"_s)},
            {u"SearchPrice"_s, shared.value(u"SearchPrice"_s)}};
}

StatementDocuments personnelDocumentsOfCell(const ReportRows& rows, int row, const QString& field)
{
    StatementDocuments d = documentsOfCell(rows, row, field);
    const QString none = u"0"_s;
    d.servicePurchase = d.serviceSale = d.counterSale = d.cheque = none;
    return d;
}

// ---- The employee picker ------------------------------------------------------------------------------

TPersonnelPicker::TPersonnelPicker(TMSConnection* connection, QWidget* parent)
    : QFrame(parent), m_connection(connection)
{
    setObjectName(u"PPersonnel"_s);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(u"انتخاب پرسنل"_s, this));
    auto* filters = new QHBoxLayout;
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit2 = new QLineEdit(this);
    filters->addWidget(new QLabel(u"نام پرسنل :"_s, this));
    filters->addWidget(cxTextEdit1);
    filters->addWidget(new QLabel(u"کد پرسنل :"_s, this));
    filters->addWidget(cxTextEdit2);
    root->addLayout(filters);
    m_rows = new ReportRows({{u"P_NCode"_s, u"کد ملي"_s, ReportRows::Kind::Code},
                             {u"P_FName"_s, u"نام پدر"_s},
                             {u"P_Name"_s, u"نام پرسنل"_s},
                             {u"P_Code"_s, u"کد پرسنل"_s, ReportRows::Kind::Code}},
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
    for (QLineEdit* box : {cxTextEdit1, cxTextEdit2}) {
        connect(box, &QLineEdit::textChanged, this, [this] { applyFilters(); });
        connect(box, &QLineEdit::returnPressed, Grid, [this] { Grid->setFocus(); });
        box->installEventFilter(this);
    }
    Grid->installEventFilter(this);
    connect(BtnChoose, &QPushButton::clicked, this, [this] { choose(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { choose(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { emit back(); });
}

void TPersonnelPicker::reload()
{
    m_all = m_connection->engineConnection().query(uR"sql(
        SELECT P_Code, P_Name, P_FName, P_NCode FROM Personnel ORDER BY P_Name)sql"_s);
    applyFilters();
}

void TPersonnelPicker::applyFilters()
{
    engine::ResultSet kept;
    kept.columns = m_all.columns;
    for (const int r : wordFilterRows(m_all, u"P_Name"_s, cxTextEdit1->text()))
        kept.rows << m_all.rows[r];
    engine::ResultSet byCode;
    byCode.columns = kept.columns;
    for (const int r : wordFilterRows(kept, u"P_Code"_s, cxTextEdit2->text()))
        byCode.rows << kept.rows[r];
    m_rows->setRows(std::move(byCode));
    if (m_rows->rowCount() > 0)
        Grid->setCurrentIndex(m_rows->index(0, 0));
}

void TPersonnelPicker::clearFilters()
{
    for (QLineEdit* box : {cxTextEdit1, cxTextEdit2}) {
        const QSignalBlocker block(box);
        box->clear();
    }
    applyFilters();
}

bool TPersonnelPicker::choose()
{
    const QModelIndex current = Grid->currentIndex();
    if (m_rows->rowCount() == 0 || !current.isValid()) {
        ShowInfoMessage(u"هنوز هيچ پرسنلي براي مشاهده صورتحسابش ساخته نشده است"_s);
        emit back();
        return false;
    }
    emit chosen(m_rows->value(current.row(), u"P_Code"_s).toString().trimmed(),
                m_rows->value(current.row(), u"P_Name"_s).toString());
    return true;
}

bool TPersonnelPicker::eventFilter(QObject* watched, QEvent* event)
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

TFRepSoratHesabPersonnel::TFRepSoratHesabPersonnel(TMSConnection* connection, const QString& userCode,
                                                   QWidget* owner)
    : TReportFormFrame(connection, userCode, personnelSpec(), owner)
{
    setObjectName(kPersonnelForm);
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());

    auto* top = new QGridLayout;
    Label2 = new QLabel(body);
    Label4 = new QLabel(body);
    Label2->setObjectName(u"Label2"_s);
    Label4->setObjectName(u"Label4"_s);
    top->addWidget(new QLabel(u"کد پرسنل :"_s, body), 0, 0);
    top->addWidget(Label2, 0, 1);
    top->addWidget(new QLabel(u"نام پرسنل :"_s, body), 0, 2);
    top->addWidget(Label4, 0, 3);
    top->addWidget(new QLabel(u"نقل حساب از قبل :"_s, body), 1, 0);
    EdBedehAzGhabl = personnelBox(body);
    EdBestanAzGHabl = personnelBox(body);
    EdMandeAzGhabl = personnelBox(body);
    Label11 = new QLabel(body);
    top->addWidget(EdBedehAzGhabl, 1, 1);
    top->addWidget(EdBestanAzGHabl, 1, 2);
    top->addWidget(EdMandeAzGhabl, 1, 3);
    top->addWidget(Label11, 1, 4);
    root->insertLayout(0, top);
    for (QLabel* l : {Label2, Label4, AzLb, TaLb})
        l->installEventFilter(this);

    auto* totals = new QGridLayout;
    EdBedeh = personnelBox(body);
    EdBestan = personnelBox(body);
    EdMandeh = personnelBox(body);
    SelectedBede = personnelBox(body);
    SelectedBestan = personnelBox(body);
    SelectedMande = personnelBox(body);
    totals->addWidget(new QLabel(u"جمع کل :"_s, body), 0, 0);
    totals->addWidget(EdBedeh, 0, 1);
    totals->addWidget(EdBestan, 0, 2);
    totals->addWidget(EdMandeh, 0, 3);
    totals->addWidget(new QLabel(u"جمع رديف هاي انتخابي "_s, body), 1, 0);
    totals->addWidget(SelectedBede, 1, 1);
    totals->addWidget(SelectedBestan, 1, 2);
    totals->addWidget(SelectedMande, 1, 3);
    root->insertLayout(root->indexOf(Footer) + 1, totals);
    SelectedSums->hide();

    // The search panel: the frame's dates and state, the two search boxes; never the closing voucher.
    chkWithCloseSanad->setChecked(false);
    chkWithCloseSanad->hide();
    auto* panel = qobject_cast<QGridLayout*>(PSearchOption->layout());
    Edit3 = new QLineEdit(PSearchOption);
    SEdit1 = new QLineEdit(PSearchOption);
    SEdit1->setLayoutDirection(Qt::LeftToRight);
    int row = panel->rowCount();
    panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), row, 0);
    panel->addWidget(Edit3, row++, 1);
    panel->addWidget(new QLabel(u"جستجو در مبلغ :"_s, PSearchOption), row, 0);
    panel->addWidget(SEdit1, row++, 1);
    panel->addWidget(BtnOk, row, 0);
    panel->addWidget(BtnPanelBack, row, 1);
    PSearchOption->adjustSize();
    for (const QString& field : {u"RefNote"_s, u"RefShDate"_s, u"RefNu"_s})
        gridkit::setColumnShown(*cxGrid1, field, false);

    disconnect(BtnOk, &QPushButton::clicked, nullptr, nullptr);
    connect(BtnOk, &QPushButton::clicked, this, [this] { Accept(); });
    for (QShortcut* s : findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F5))
            delete s;
    addFormShortcut(this, Qt::Key_F5, [this] { Recompute(); });
    addFormShortcut(this, Qt::Key_F2, [this] { SelectPersonnel(); });
    addFormShortcut(this, Qt::Key_F3, [this] { SearchOption(); });
    addHeaderSection(u"F3 = تغيير پارامترهاي گزارش"_s, [this] { SearchOption(); });
    addHeaderSection(u" F2 = انتخاب طرف حساب"_s, [this] { SelectPersonnel(); });

    PPersonnel = new TPersonnelPicker(connection, this);
    connect(PPersonnel, &TPersonnelPicker::chosen, this, [this](const QString& code, const QString& name) {
        setPersonnelCode(code);
        setPersonnelName(name);
        SearchOption();
    });
    connect(PPersonnel, &TPersonnelPicker::back, this, [this] { closePicker(); });
    PPersonnel->reload();
    connect(this, &TReportFormFrame::selectedTotalsChanged, this, [this] { updateSelected(); });
    updateSelected();
}

TFRepSoratHesabPersonnel::~TFRepSoratHesabPersonnel() = default;

QString TFRepSoratHesabPersonnel::personnelCode() const
{
    return Label2->text();
}

void TFRepSoratHesabPersonnel::setPersonnelCode(const QString& code)
{
    Label2->setText(code.trimmed());
}

QString TFRepSoratHesabPersonnel::personnelName() const
{
    return Label4->text();
}

void TFRepSoratHesabPersonnel::setPersonnelName(const QString& name)
{
    Label4->setText(name);
    setExportName(u"صورت حساب "_s + name);
}

PersonnelStatementOptions TFRepSoratHesabPersonnel::options() const
{
    PersonnelStatementOptions o;
    o.employee = Label2->text().trimmed();
    o.from = fromDate();
    o.to = toDate();
    o.voucherKind = RadioGroup1->currentIndex();
    o.searchText = Edit3->text();
    o.amountText = SEdit1->text();
    return o;
}

void TFRepSoratHesabPersonnel::SearchOption()
{
    if (!isVisible()) {
        m_pending = Pending::Options;
        return;
    }
    PPersonnel->hide();
    Edit3->clear();
    SEdit1->clear();
    openDatePanel();
}

void TFRepSoratHesabPersonnel::SelectPersonnel()
{
    if (!isVisible()) {
        m_pending = Pending::Picker;
        return;
    }
    PSearchOption->hide();
    PPersonnel->move((width() - PPersonnel->width()) / 2, (height() - PPersonnel->height()) / 2);
    PPersonnel->show();
    PPersonnel->raise();
    setPanelOpen(true);
    PPersonnel->clearFilters();
    PPersonnel->cxTextEdit1->setFocus();
}

void TFRepSoratHesabPersonnel::closePicker()
{
    PPersonnel->hide();
    setPanelOpen(false);
    cxGrid1->setFocus();
}

void TFRepSoratHesabPersonnel::openFirstPicker()
{
    switch (std::exchange(m_pending, Pending::Nothing)) {
    case Pending::Nothing:
        return;
    case Pending::Picker:
        SelectPersonnel();
        return;
    case Pending::Options:
        SearchOption();
        return;
    }
}

bool TFRepSoratHesabPersonnel::CHeck_Con()
{
    if (Label2->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"پرسنل مورد نظر را انتخاب کنيد"_s);
        SelectPersonnel();
        return false;
    }
    if (AzLb->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"تاريخ شروع گزارش راوارد کنيد"_s);
        SearchOption();
        return false;
    }
    return true;
}

bool TFRepSoratHesabPersonnel::Accept()
{
    const PersonnelDateCheck check = checkPersonnelDates(AzEdit->text(), TaEdit->text());
    if (check.failed != DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == DateBox::Start ? AzEdit : TaEdit);
        return false;
    }
    const QString amount = SEdit1->text().trimmed().remove(u',');
    if (!amount.isEmpty() && !Currency::parse(amount)) {
        ShowInfoAndFocus(u"مبلغ جستجو را درست وارد کنيد"_s, SEdit1);
        return false;
    }
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    setPanelOpen(false);
    const bool done = Compute();
    cxGrid1->setFocus();
    return done;
}

void TFRepSoratHesabPersonnel::Recompute()
{
    if (!CHeck_Con())
        return;
    Compute();
    cxGrid1->setFocus();
}

engine::ResultSet TFRepSoratHesabPersonnel::computeRows()
{
    m_computed = false;
    m_openingDebit = m_openingCredit = m_totalDebit = m_totalCredit = Currency();
    if (Label2->text().trimmed().isEmpty())
        return {};
    // Rows, opening and totals come from one call: an error shows and leaves none of them.
    ServerCall call;
    call.form = kPersonnelForm;
    call.procedure = u"usp_BillPersonnel;1"_s;
    call.params = billPersonnelArguments(options());
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    const auto money = [&outcome](const char* name) {
        return Currency::fromRaw(engine::args::moneyOf(outcome.output(QString::fromLatin1(name))));
    };
    m_openingDebit = money("M_Bedeh");
    m_openingCredit = money("M_Bestan");
    m_totalDebit = money("S_Bedeh");
    m_totalCredit = money("S_Bestan");
    m_computed = true;
    return outcome.rows();
}

void TFRepSoratHesabPersonnel::afterCompute()
{
    if (!m_computed) {
        for (QLineEdit* box : {EdBedehAzGhabl, EdBestanAzGHabl, EdMandeAzGhabl, EdBedeh, EdBestan, EdMandeh})
            box->clear();
        Label11->clear();
        return;
    }
    EdBedehAzGhabl->setText(personnelAmount(m_openingDebit));
    EdBestanAzGHabl->setText(personnelAmount(m_openingCredit));
    EdMandeAzGhabl->setText(personnelAmount((m_openingDebit - m_openingCredit).abs()));
    Label11->setText(openingMarker(m_openingDebit, m_openingCredit));
    EdBedeh->setText(personnelAmount(m_totalDebit));
    EdBestan->setText(personnelAmount(m_totalCredit));
    EdMandeh->setText(personnelAmount((m_totalCredit - m_totalDebit).abs()));
}

void TFRepSoratHesabPersonnel::updateSelected()
{
    const SelectedTotals t = selectedTotals();
    SelectedBede->setText(personnelAmount(t.debit));
    SelectedBestan->setText(personnelAmount(t.credit));
    SelectedMande->setText(personnelAmount(t.difference));
}

void TFRepSoratHesabPersonnel::ViewCell()
{
    if (rows().rowCount() == 0)
        return;
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    const QString field = rows().columns().value(current.column()).field;
    const StatementDrillTarget target =
        statementDrillTarget(personnelDocumentsOfCell(rows(), current.row(), field));
    switch (target.kind) {
    case StatementDrillTarget::Kind::Nothing:
        return;
    case StatementDrillTarget::Kind::Voucher:
        // Without the voucher editor's right the opener does nothing, as the statement wants.
        if (!IsFormOperationRegistered(u"OpenVoucherFromReport"_s)) {
            SayFunctionNotAvailable();
            return;
        }
        CallFormOperation(u"OpenVoucherFromReport"_s, {1, target.number.toInt()});
        return;
    case StatementDrillTarget::Kind::Document: {
        // The document opener brings an open correction form of the kind forward with the one-form
        // message rather than dropping its unsaved work.
        bool ok = false;
        LinkedDocumentHook.call(ok, *this, target.document, target.number);
        return;
    }
    }
}

report::TemplatePrintJob TFRepSoratHesabPersonnel::printJob()
{
    // The statement the labels name, computed for the print: it prints without rows on screen too.
    const PersonnelStatementOptions o = options();
    const engine::Params args = billPersonnelArguments(o);
    report::TemplatePrintJob job;
    job.baseReport = u"Bill_Personnel"_s;
    const QStringList money{u"Bedeh"_s, u"Bestan"_s, u"Mandeh"_s};
    ServerCall call;
    call.form = kPersonnelForm;
    call.procedure = u"usp_BillPersonnel;1"_s;
    call.params = args;
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    const auto sum = [&outcome](const char* name) {
        return Currency::fromRaw(engine::args::moneyOf(outcome.output(QString::fromLatin1(name))));
    };
    const auto oneSum = [](const char* column, Currency value) {
        engine::ResultSet r;
        r.columns = {QString::fromLatin1(column)};
        r.rows << engine::Row{value.raw()};
        return r;
    };
    job.dataSets.push_back({u"Karkard"_s, outcome.rows(), money});
    job.dataSets.push_back({u"BedehAzGHabl"_s, oneSum("S_Bedeh", sum("M_Bedeh")), {u"S_Bedeh"_s}});
    job.dataSets.push_back({u"BestanAZGHabl"_s, oneSum("S_Bestan", sum("M_Bestan")), {u"S_Bestan"_s}});
    job.dataSets.push_back({u"Personnel"_s,
                            m_connection->engineConnection().query(uR"sql(
                                SELECT P_Code, P_Name, P_FName, P_NCode FROM Personnel WHERE P_Code = :PCode)sql"_s,
                                                                   {{u"PCode"_s, o.employee}}),
                            {}});
    job.variables.insert(u"PCode"_s, o.employee);
    job.variables.insert(u"Type"_s, QString::number(o.voucherKind));
    job.variables.insert(u"Search_Text"_s, o.searchText);
    const QVariant price = args.value(u"SearchPrice"_s);
    job.variables.insert(u"Search_Price"_s,
                         QVariant::fromValue(price.isNull() ? Currency() : price.value<Currency>()));
    job.variables.insert(u"AzDate"_s, personnelPrintDate(AzLb->text()));
    job.variables.insert(u"taDate"_s, personnelPrintDate(TaLb->text()));
    job.variables.insert(u"BedehAzGHabl"_s, QVariant::fromValue(sum("M_Bedeh")));
    job.variables.insert(u"BestanAzGHabl"_s, QVariant::fromValue(sum("M_Bestan")));
    job.variables.insert(u"SumBedeh"_s, QVariant::fromValue(sum("S_Bedeh")));
    job.variables.insert(u"SumBestan"_s, QVariant::fromValue(sum("S_Bestan")));
    if (IsValidSolarDate(AzLb->text().trimmed()))
        job.objectTexts.insert(u"AzDate"_s, AzLb->text().trimmed());
    if (IsValidSolarDate(TaLb->text().trimmed()))
        job.objectTexts.insert(u"TaDate"_s, TaLb->text().trimmed());
    job.objectTexts.insert(u"Name"_s, Label4->text());
    return job;
}

void TFRepSoratHesabPersonnel::Print()
{
    try {
        const report::TemplatePrintJob job = printJob();
        report::PrintWithTemplate(job);
    } catch (const std::exception& e) {
        LogFormError(kPersonnelForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
}

void TFRepSoratHesabPersonnel::Back()
{
    if (PPersonnel->isVisible()) {
        closePicker();
        return;
    }
    TReportFormFrame::Back();
}

bool TFRepSoratHesabPersonnel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == AzLb || watched == TaLb) {
            SearchOption();
            return true;
        }
        if (watched == Label2 || watched == Label4) {
            SelectPersonnel();
            return true;
        }
    }
    return TReportFormFrame::eventFilter(watched, event);
}

void registerPersonnelStatementForms()
{
    RegisterFormClass(u"TFRepSoratHesabPersonnel"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepSoratHesabPersonnel(c, UserAccVisibility, owner) : nullptr;
    });
}

} // namespace finreports
