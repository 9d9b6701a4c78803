// The register's history pages of the selected employee: the contracts, the salaries posted in the open
// year with their additions and deductions, and the monthly work summaries; deleting a contract or a
// month's summary and printing them.

#include "UPersonnel.h"

#include "PayrollData.h"
#include "UAgreeNew.h"

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/PickerRows.h"
#include "server/payroll/ContractProcedures.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

using Kind = gridkit::PickerRows::Kind;

const auto& fetch = fetchRows;

// A minute total as whole hours, ":" and the minutes left, both without leading zeros ("2:5").
QString minutesText(const QString& column, const QString& caption)
{
    // QString::arg has no escape for a percent sign, so "%%" passes through it untouched and the
    // later replace makes it the single % of the SQL remainder. The order matters: a lone % next
    // to the markers is best kept out of arg's reach. For 125 minutes the database computes 125 /
    // 60 = 2 and 125 % 60 = 5. The alias stands in double quotes because the names given to it
    // contain spaces.
    return u"CAST(%1 / 60 AS VARCHAR(10)) || ':' || CAST(%1 %% 60 AS VARCHAR(10)) AS \"%2\""_s
        .arg(column, caption)
        .replace(u"%%"_s, u"%"_s);
}

const QString kSumFormat = u".ريال"_s;

// The total is kept in Currency's integer raw units and turned into text once, at the end, so the
// addition itself brings no rounding. With no rows the label shows the text of zero with the
// suffix, not a blank.
QString sumOf(const gridkit::PickerRows& rows, const QString& field)
{
    qint64 raw = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        raw += gridkit::moneyValueOf(rows.value(r, field)).raw();
    return Currency::fromRaw(raw).toString(0, true) + kSumFormat;
}

// The work summary's minute columns: the column, the text's name and the grid's caption.
struct MinuteColumn {
    // The field of P_Summery_Work that holds the minutes; it goes into the SQL text as it stands,
    // so it must be a plain column name.
    const char* column;
    // The alias the query gives to the hours text. The Work grid's columns and the WorkFooter keys
    // look the value up by this same string, so a change here must be made there too, spaces
    // included.
    const char* text;
    // Null for the two totals that the grid does not list and that appear in the footer boxes.
    const char* caption;
};
// loadWork turns each entry into one more selected expression beside W.*. The order of the entries
// does not matter, since the values are read by name.
const MinuteColumn kMinuteColumns[] = {
    {"NShiftWork_H", "ساعت شيفت شب", " شيفت شب"},
    {"HolidayWork_H", "ساعت تعطيل کاري", " تعطيل کاري"},
    {"Absence_H", "ساعت غيبت", " غيبت"},
    {"Leave_H", "ساعت مرخصي ساعتي", "مرخصي ساعتي"},
    {"DeficitWork_H", "ساعت کسر کار", " کسر کار"},
    {"OverWork_H", "ساعت اضافه کار", " اضافه کار"},
    {"WholeWork_H", "کل ساعت کارکرد", "کل کارکرد"},
    {"DutyWork_H", "ساعت موظفي", nullptr},
    {"SumH_HolidayInMount", "جمع ساعت تعطيل در ماه", nullptr},
};

} // namespace

// Builds the widgets of the three pages and loads no rows. PageControl1 must exist and already
// hold its page 0: handlePageKey expects contracts, salaries and work summaries at tab indexes 1,
// 2 and 3. The header index passed to buildHeader is one less (0, 1, 2), so adding or moving a tab
// means adjusting both numberings.
void TFPersonnel::buildHistoryPages()
{
    // Read once while the pages are built; the buttons below keep that state until something else
    // changes it. Without FDM0 the year counts as closed for editing.
    const bool editable = FDM0 && FDM0->ThisYearIsActive;

    // ---- Contracts.
    auto* contracts = new QWidget(PageControl1);
    contracts->setObjectName(u"TabContracts"_s);
    auto* cl = new QVBoxLayout(contracts);
    cl->addWidget(buildHeader(contracts, 0, false));
    // Each pair is a caption and the field it shows. AgreeID is no column here, yet the query's
    // PA.* brings it into the rows, and correcting, deleting and printing read it from there. The
    // form is the parent, so the rows object lives as long as the form.
    Contracts = new gridkit::PickerRows({{u"شماره قرارداد"_s, u"Ag_Num"_s},
                                         {u"تاريخ شروع "_s, u"SDate"_s},
                                         {u"تاريخ پايان "_s, u"EDate"_s},
                                         {u"نوع قرارداد"_s, u"Type_Name"_s},
                                         {u"عنوان شغلي"_s, u"Job_Name"_s},
                                         {u"مزد مبنا"_s, u"PaySalaryInKind"_s, Kind::Money},
                                         {u"نرخ هر ساعت کاري"_s, u"PayForOneHour"_s, Kind::Money},
                                         {u"مشتمل بيمه ؟"_s, u"InsuredText"_s},
                                         {u"درصد بيمه"_s, u"InsurancePercent"_s}},
                                        this);
    cxGridContracts = rowsView(contracts, Contracts, u"cxGridContracts"_s);
    cl->addWidget(cxGridContracts, 1);
    auto* cb = new QHBoxLayout;
    // Makes a button and registers it in m_entries under its full caption. handlePageKey finds it
    // by that very text, double spaces included, so a caption changed here must be changed there
    // as well, or its key stops working. Buttons marked as editing are disabled when the year is
    // closed; printing stays available.
    const auto contractButton = [&](const QString& caption, auto action, bool editing) {
        auto* b = new QPushButton(caption, contracts);
        connect(b, &QPushButton::clicked, this, action);
        cb->addWidget(b);
        m_entries.insert(caption, b);
        if (editing && !editable)
            b->setEnabled(false);
        return b;
    };
    // Creating and correcting a contract are the contract dialog's.
    contractButton(
        u"ايجاد قرارداد  F2"_s,
        [this] {
            // A false result leaves both lists as they are. After a true one the register is
            // refreshed first, because loadContracts fills its header from Rows and asks for the
            // contracts of currentCode().
            if (createContract(this, currentCode(), currentName())) {
                refreshList();
                loadContracts();
            }
        },
        true);
    contractButton(
        u"اصلاح قرارداد   F4"_s,
        [this] {
            // An invalid current index has row -1, so an empty list or no current row ends here
            // without a message.
            const int row = cxGridContracts->currentIndex().row();
            if (row < 0 || row >= Contracts->rowCount())
                return;
            if (correctContract(this, currentCode(), currentName(),
                                Contracts->value(row, u"AgreeID"_s).toLongLong())) {
                refreshList();
                loadContracts();
            }
        },
        true);
    contractButton(
        u"حذف قرارداد   F3"_s, [this] { DeleteContractClick(); }, true);
    contractButton(
        u"چاپ قرارداد  Ctrl+P"_s, [this] { PrintContractClick(); }, false);
    cb->addStretch();
    cl->addLayout(cb);
    PageControl1->addTab(contracts, u"ليست قراردادهاي پرسنل  Ctrl+2"_s);

    // ---- Salaries.
    auto* salaries = new QWidget(PageControl1);
    salaries->setObjectName(u"TabSalaries"_s);
    auto* sl = new QVBoxLayout(salaries);
    sl->addWidget(buildHeader(salaries, 1, true));
    // Id_P_Hoghogh is not shown but must stay in the query's result: loadSalaryElements uses it to
    // find the additions and deductions of the selected salary.
    Salaries = new gridkit::PickerRows({{u"خالص پرداختي"_s, u"Sum_Hoghog"_s, Kind::Money},
                                        {u"کسورات"_s, u"NM_Kosorat"_s, Kind::Money},
                                        {u"مزايا"_s, u"NM_Ezafat"_s, Kind::Money},
                                        {u" کسر کار"_s, u"PR_Deficit"_s, Kind::Money},
                                        {u" تعطيل کاري"_s, u"PR_HolidayWork"_s, Kind::Money},
                                        {u" اضافه کاري"_s, u"PR_OverWork"_s, Kind::Money},
                                        {u"حقوق پايه"_s, u"Base_Hoghog"_s, Kind::Money},
                                        {u"شرح حقوق"_s, u"Note_Detail"_s},
                                        {u"ماه"_s, u"Payroll_Month"_s},
                                        {u"سال"_s, u"PayRoll_Year"_s}},
                                       this);
    cxGridSalaries = rowsView(salaries, Salaries, u"cxGridSalaries"_s);
    sl->addWidget(cxGridSalaries, 2);
    auto* elements = new QHBoxLayout;
    // The row, view and label parameters are references to the member pointers, so each call sets
    // one group of members (Additions or Deductions with its grid and sum label). Both calls must
    // come before any call of loadSalaryElements, which dereferences all of them.
    const auto elementGrid = [&](const QString& caption, gridkit::PickerRows*& rows, QTableView*& view,
                                 QLabel*& sum, const QString& name) {
        auto* box = new QGroupBox(caption, salaries);
        auto* bl = new QVBoxLayout(box);
        rows = new gridkit::PickerRows({{u"کد عامل"_s, u"AgentID"_s},
                                        {u"نام عامل"_s, u"Ag_Name"_s},
                                        {u"مقدار عامل"_s, u"Calc_Value"_s, Kind::Money}},
                                       this);
        view = rowsView(box, rows, name);
        sum = new QLabel(box);
        bl->addWidget(view, 1);
        bl->addWidget(sum);
        elements->addWidget(box);
    };
    elementGrid(u"مزاياي اضافه شده به حقوق "_s, Additions, cxGridAdditions, LbAdditionsSum,
                u"cxGridAdditions"_s);
    elementGrid(u"کسورات کسر شده از حقوق"_s, Deductions, cxGridDeductions, LbDeductionsSum,
                u"cxGridDeductions"_s);
    sl->addLayout(elements, 1);
    // Connected after the element grids exist, since the slot writes into them. The selection
    // model belongs to the model the view has now: giving the view another model replaces it, and
    // this connection would then have to be made again.
    connect(cxGridSalaries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { loadSalaryElements(); });
    auto* sb = new QHBoxLayout;
    m_salaryRefresh = new QPushButton(u"بروز رساني   F5"_s, salaries);
    connect(m_salaryRefresh, &QPushButton::clicked, this, &TFPersonnel::RefreshSalariesClick);
    m_salaryMore = new QPushButton(u"ساير امکانات"_s, salaries);
    auto* more = new QMenu(m_salaryMore);
    QAction* details =
        more->addAction(u"چاپ گزارش جزئيات حقوق پرداختي"_s, this, &TFPersonnel::PrintSalaryDetailsClick);
    // Unlike the other entries of this menu, this one also depends on the year being open for
    // editing.
    details->setEnabled(editable);
    more->addAction(u"چاپ مجدد فيش حقوقي مرتبط با اين حقوق"_s, this, &TFPersonnel::PrintPayslipAgainClick);
    more->addAction(u"حذف حقوق انتخاب شده   F3"_s, this, &TFPersonnel::DeleteSalaryClick);
    m_salaryMore->setMenu(more);
    sb->addWidget(m_salaryRefresh);
    sb->addWidget(m_salaryMore);
    sb->addStretch();
    sl->addLayout(sb);
    // The null model set here also serves as the mark of the missing right: loadSalaries and
    // loadSalaryElements test it and run no salary query. The disabled menu button likewise stops
    // F3 in handlePageKey, and the disabled refresh button is not given the focus.
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_DetailHoghogh)) {
        // Without the right the page shows no salaries.
        m_salaryRefresh->setEnabled(false);
        m_salaryMore->setEnabled(false);
        cxGridSalaries->setModel(nullptr);
    }
    PageControl1->addTab(salaries, u"جزئيات حقوق هاي پرداختي Ctrl+3"_s);

    // ---- Work summaries.
    auto* work = new QWidget(PageControl1);
    work->setObjectName(u"TabWork"_s);
    auto* wl = new QVBoxLayout(work);
    wl->addWidget(buildHeader(work, 2, true));
    // The hour columns read the aliases made from kMinuteColumns, not the minute fields
    // themselves; the day counts, the year, the month and the contract come straight from W.*.
    Work = new gridkit::PickerRows({{u" شيفت شب"_s, u"ساعت شيفت شب"_s},
                                    {u" تعطيل کاري"_s, u"ساعت تعطيل کاري"_s},
                                    {u"تعداد تعطيلي"_s, u"HolidayWork_D"_s},
                                    {u" غيبت"_s, u"ساعت غيبت"_s},
                                    {u"تعداد غيبت"_s, u"Absence_D"_s},
                                    {u"مرخصي ساعتي"_s, u"ساعت مرخصي ساعتي"_s},
                                    {u"تعداد مرخصي"_s, u"Leave_D"_s},
                                    {u" کسر کار"_s, u"ساعت کسر کار"_s},
                                    {u" اضافه کار"_s, u"ساعت اضافه کار"_s},
                                    {u"کل کارکرد"_s, u"کل ساعت کارکرد"_s},
                                    {u"تعداد روز حضور"_s, u"WholeWork_D"_s},
                                    {u" روز موظفي"_s, u"DutyWork_D"_s},
                                    {u"سال"_s, u"PS_Year"_s},
                                    {u"ماه"_s, u"PS_Mount"_s},
                                    {u"قرارداد"_s, u"AgreeID"_s}},
                                   this);
    cxGridWork = rowsView(work, Work, u"cxGridWork"_s);
    // Columns are counted from 0: 11 is DutyWork_D and 14 is AgreeID. Hiding them affects the view
    // alone; the footer still shows the first, and deleting a month still sends the second. A
    // column added before them shifts both numbers.
    cxGridWork->setColumnHidden(11, true);
    cxGridWork->setColumnHidden(14, true);
    wl->addWidget(cxGridWork, 1);
    auto* footer = new QHBoxLayout;
    // The second text of each pair is the field showWorkFooter reads from the current row, so the
    // boxes need no code of their own; two of them use aliases from kMinuteColumns.
    for (const auto& [caption, column] :
         {std::pair{u"تعداد روز ماه :"_s, u"NuDayInMount"_s},
          std::pair{u"تعداد روز جمعه در ماه :"_s, u"NuFridayInMount"_s},
          std::pair{u"تعداد تعطيل رسمي در ماه :"_s, u"NuHolidayInMount"_s},
          std::pair{u"جمع ساعات تعطيل در ماه :"_s, u"جمع ساعت تعطيل در ماه"_s},
          std::pair{u"تعداد روز موظفي:"_s, u"DutyWork_D"_s},
          std::pair{u"تعداد ساعت موظفي:"_s, u"ساعت موظفي"_s}}) {
        footer->addWidget(new QLabel(caption, work));
        auto* value = new QLabel(work);
        footer->addWidget(value);
        WorkFooter.insert(column, value);
    }
    wl->addLayout(footer);
    connect(cxGridWork->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showWorkFooter(); });
    auto* wb = new QHBoxLayout;
    auto* workRefresh = new QPushButton(u"بروز رساني   F5"_s, work);
    connect(workRefresh, &QPushButton::clicked, this, [this] { loadWork(); });
    auto* workMore = new QPushButton(u"ساير امکانات"_s, work);
    auto* workMenu = new QMenu(workMore);
    workMenu->addAction(u"چاپ گزارش جزئيات تردد تمام ماههاي يک قرارداد"_s, this,
                        &TFPersonnel::PrintSummariesClick);
    workMenu->addAction(u"حذف اطلاعات تردد يک ماه خاص   F3"_s, this, &TFPersonnel::DeleteSummaryClick);
    workMore->setMenu(workMenu);
    wb->addWidget(workRefresh);
    wb->addWidget(workMore);
    wb->addStretch();
    wl->addLayout(wb);
    PageControl1->addTab(work, u"جزئيات مربوط به تردد پرسنل Ctrl+4"_s);
}

// Registers each box in m_header[index] under its field name in Rows, which is how fillHeader and
// headerText find it. The index must be 0 to 2. A short header has the code and the name; a full
// one adds four more boxes.
QWidget* TFPersonnel::buildHeader(QWidget* page, int index, bool full)
{
    auto* box = new QGroupBox(u"مشخصات شخص:  "_s, page);
    auto* form = new QGridLayout(box);
    std::vector<std::pair<QString, QString>> boxes{{u"کد شخص:"_s, u"P_Code"_s}, {u"نام شخص:"_s, u"P_Name"_s}};
    if (full)
        boxes.insert(boxes.end(), {{u"نام پدر:"_s, u"P_FName"_s},
                                   {u"مسئوليت:"_s, u"P_Title"_s},
                                   {u"تاريخ شروع کار:"_s, u"P_EDATE"_s},
                                   {u"تاريخ اتمام کار:"_s, u"P_FWDATE"_s}});
    int n = 0;
    for (const auto& [caption, column] : boxes) {
        auto* edit = new QLineEdit(box);
        edit->setReadOnly(true);
        // Three boxes to a row, each taking two grid columns, label then edit. For n = 4 the row
        // is 4 / 3 = 1 and the columns are 2 * 1 = 2 and 3.
        form->addWidget(new QLabel(caption, box), n / 3, 2 * (n % 3));
        form->addWidget(edit, n / 3, 2 * (n % 3) + 1);
        m_header[index].insert(column, edit);
        ++n;
    }
    return box;
}

// Gives an empty text for a page outside 0 to 2 and for a column that page has no box for. The
// text is that of the last fillHeader, so the code read here belongs to the employee the page was
// filled for.
QString TFPersonnel::headerText(int page, const QString& column) const
{
    const QLineEdit* edit = page >= 0 && page < 3 ? m_header[page].value(column) : nullptr;
    return edit ? edit->text() : QString();
}

// Takes the values from the register's loaded Rows, without a query. An employee not found there
// clears every box, so no earlier person's details stay on the page. Unlike headerText it does not
// check the page, which must be 0 to 2.
void TFPersonnel::fillHeader(int page)
{
    const QString code = currentCode();
    const int row = Rows->findRow(u"P_Code"_s, code);
    for (auto it = m_header[page].begin(); it != m_header[page].end(); ++it)
        it.value()->setText(row < 0 ? QString() : Rows->value(row, it.key()).toString().trimmed());
}

// The joins are inner ones: a contract whose type, job or salary type has no matching row does not
// appear. Passing currentCode() directly makes the query independent of the header boxes.
void TFPersonnel::loadContracts()
{
    fillHeader(0);
    Contracts->setRows(fetch(uR"sql(
        SELECT T.Type_Name, J.Job_Name, S.PS_Name, PA.*, PA.StartDate AS SDate, PA.EndDate AS EDate,
            CASE WHEN PA.InsuranceAble = 1 THEN 'بلي' ELSE 'خير' END AS InsuredText
        FROM P_Agreement PA JOIN P_Ag_Type T ON PA.Ag_Type = T.Type_ID
        JOIN P_JobType J ON PA.JobType = J.Job_ID JOIN PaySalaryType S ON PA.PaySalaryType = S.PS_ID
        WHERE PA.P_Code = :Code ORDER BY PA.AgreeID)sql"_s,
                             {{u"Code"_s, currentCode()}}));
    // The rows are ordered by AgreeID, so the last one has the highest number; with three
    // contracts row 2 becomes current.
    if (Contracts->rowCount() > 0)
        cxGridContracts->setCurrentIndex(Contracts->index(Contracts->rowCount() - 1, 0));
}

void TFPersonnel::loadSalaries()
{
    fillHeader(1);
    // Without the right to see salaries the header is still filled, but nothing is fetched.
    if (!cxGridSalaries->model())
        return;
    // Only the salaries posted in this year's database: the history is carried into the next year.
    Salaries->setRows(fetch(uR"sql(
        SELECT D.*, Pay.Payroll_Month, Pay.PayRoll_Year FROM P_Detail D
        JOIN PayRoll Pay ON D.P_ID = Pay.Payroll_ID
        WHERE D.P_Code = :Code AND Pay.Year_DbName = :Db ORDER BY Pay.PayRoll_Year, Pay.Payroll_Month)sql"_s,
                            {{u"Code"_s, currentCode()}, {u"Db"_s, FDM1->MSConnection1->database()}}));
    if (Salaries->rowCount() > 0)
        cxGridSalaries->setCurrentIndex(Salaries->index(0, 0));
    // Needed besides the row-change signal: with no salaries no row becomes current here, and the
    // elements and sums of the employee shown before could remain.
    loadSalaryElements();
    if (m_salaryRefresh->isEnabled())
        m_salaryRefresh->setFocus();
}

// Fills both element grids for the current salary, one query for each. The shape number tells them
// apart: AgentShape 0 goes to the additions, 1 to the deductions.
void TFPersonnel::loadSalaryElements()
{
    // The model is tested first, as the view has none when the right is missing; that case then
    // continues like "no row selected".
    const int row = cxGridSalaries->model() ? selectedRow(cxGridSalaries) : -1;
    const QVariant id = row < 0 ? QVariant() : Salaries->value(row, u"Id_P_Hoghogh"_s);
    for (const auto& [rows, sum, shape] :
         {std::tuple{Additions, LbAdditionsSum, 0}, std::tuple{Deductions, LbDeductionsSum, 1}}) {
        // With no salary selected the grid is emptied instead of queried, and the sum below then
        // shows zero.
        if (id.isNull())
            rows->clear();
        else
            rows->setRows(fetch(uR"sql(
                SELECT A.AgentID, S.Ag_Name, A.Calc_Value FROM P_Detail_Agent A
                JOIN SalaryAgent S ON S.AgentID = A.AgentID
                WHERE A.Id_P_Hoghogh = :Id AND A.P_Code = :Code AND A.AgentShape = :Shape
                ORDER BY A.AgentID)sql"_s,
                                {{u"Id"_s, id}, {u"Code"_s, currentCode()}, {u"Shape"_s, shape}}));
        sum->setText(sumOf(*rows, u"Calc_Value"_s));
    }
}

// The header must be filled first, because the query takes the employee's code from its box. If
// the employee is not in Rows, that box is empty and the query gets an empty code.
void TFPersonnel::loadWork()
{
    fillHeader(2);
    QStringList texts;
    // The column names are plain ASCII, but the aliases are Persian text in UTF-8, so they have to
    // be decoded as such; read as Latin-1 they would no longer match the names the grid and footer
    // ask for.
    for (const MinuteColumn& c : kMinuteColumns)
        texts << minutesText(QLatin1String(c.column), QString::fromUtf8(c.text));
    Work->setRows(fetch(uR"sql(SELECT W.*, )sql"_s + texts.join(u", "_s) + uR"sql(
        FROM P_Summery_Work W WHERE W.P_Code = :Code ORDER BY W.PS_Year, W.PS_Mount, W.AgreeID)sql"_s,
                        {{u"Code"_s, headerText(2, u"P_Code"_s)}}));
    if (Work->rowCount() > 0)
        cxGridWork->setCurrentIndex(Work->index(0, 0));
    // Called directly as well, so that the footer is blanked when the employee has no summaries
    // and no row becomes current.
    showWorkFooter();
}

// The keys of WorkFooter are field names, so one loop serves all boxes; without a current row they
// are cleared.
void TFPersonnel::showWorkFooter()
{
    const int row = selectedRow(cxGridWork);
    for (auto it = WorkFooter.begin(); it != WorkFooter.end(); ++it)
        it.value()->setText(row < 0 ? QString() : Work->value(row, it.key()).toString());
}

// The right is checked first, then the selection, then the user's confirmation, and only then is
// the server called. The server has the last word: it refuses a contract that salaries were posted
// on.
void TFPersonnel::DeleteContractClick()
{
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_AgreeDel)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const int row = selectedRow(cxGridContracts);
    if (Contracts->rowCount() == 0 || row < 0) {
        ShowInfoMessage(u"قراردادي براي حذف وجود ندارد."_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف اين قرارداد هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    // A server error is logged under the form and shows nothing more.
    const Refusals<> refusals{{{server::payroll::AgreementHasSalaries,
                                u"براساس اين قرارداد،حقوقي براي پرسنل ثبت شده است.امکان حذف وجود ندارد."_s},
                               {server::payroll::AgreementDeleteFailed, u"خطا در هنگام حذف قرارداد "_s}},
                              {},
                              [](int code) { return code == server::payroll::AgreementDeleted; }};
    // The AgreeID comes from the selected row. The error handler returns an empty text, which is
    // why the outcome's text is tested before it is shown. Success is a matter of the returned
    // code: it must equal AgreementDeleted.
    const auto outcome = CallServer({objectName(),
                                     u"Del_AgreeMent;1"_s,
                                     {{u"AgreeID"_s, Contracts->value(row, u"AgreeID"_s)}},
                                     [](const engine::EngineError&) { return QString(); }},
                                    refusals);
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // The lists are reloaded after a success alone; a refusal leaves the rows and the selection
    // untouched. The register is refreshed before the contracts, as their header is read from it.
    if (outcome.succeeded()) {
        ShowInfoMessage(u"حذف قرارداد بدرستي انجام شد."_s);
        refreshList();
        loadContracts();
    }
}

void TFPersonnel::PrintContractClick()
{
    const int row = selectedRow(cxGridContracts);
    if (Contracts->rowCount() == 0 || row < 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    // The contract is fetched again for printing, joined with Personnel for the person's own
    // fields, which the grid's query does not select. Both the employee's code from the header and
    // the AgreeID must match.
    const QVariant id = Contracts->value(row, u"AgreeID"_s);
    report::PrintWithTemplate({u"Gharardad"_s,
                               {{u"Agreement"_s,
                                 fetch(uR"sql(
        SELECT P.P_Name, P.P_FName, P.P_NCode, T.Type_Name, J.Job_Name, S.PS_Name, PA.*,
        PA.StartDate AS SDate, PA.EndDate AS EDate
        FROM P_Agreement PA JOIN Personnel P ON P.P_Code = PA.P_Code JOIN P_Ag_Type T ON PA.Ag_Type = T.Type_ID
        JOIN P_JobType J ON PA.JobType = J.Job_ID JOIN PaySalaryType S ON PA.PaySalaryType = S.PS_ID
        WHERE PA.P_Code = :PCode AND PA.AgreeID = :AID)sql"_s,
                                       {{u"PCode"_s, headerText(0, u"P_Code"_s)}, {u"AID"_s, id}}),
                                 {u"PaySalaryInKind"_s, u"PayForOneHour"_s, u"BasePriceInsurance"_s}}}});
}

// loadSalaries moves to row 0, so the row is remembered before and restored after. It is restored
// by position, not by salary: if row 3 was current and three rows remain (0 to 2), the selection
// stays on row 0.
void TFPersonnel::RefreshSalariesClick()
{
    const int row = selectedRow(cxGridSalaries);
    loadSalaries();
    if (row >= 0 && row < Salaries->rowCount())
        cxGridSalaries->setCurrentIndex(Salaries->index(row, 0));
}

// Prints all salaries of the employee in the open year's database, whichever row is selected. The
// condition and order are those of loadSalaries; the query is run anew to add the person's name.
void TFPersonnel::PrintSalaryDetailsClick()
{
    const engine::ResultSet rows =
        fetch(uR"sql(
        SELECT P.P_Name, D.*, Pay.Payroll_Month, Pay.PayRoll_Year FROM P_Detail D
        JOIN PayRoll Pay ON D.P_ID = Pay.Payroll_ID JOIN Personnel P ON P.P_Code = D.P_Code
        WHERE D.P_Code = :P_Code AND Pay.Year_DbName = :Db ORDER BY Pay.PayRoll_Year, Pay.Payroll_Month)sql"_s,
              {{u"P_Code"_s, headerText(1, u"P_Code"_s)}, {u"Db"_s, FDM1->MSConnection1->database()}});
    if (rows.rows.isEmpty()) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::PrintWithTemplate({u"P_detail"_s,
                               {{u"personnel"_s,
                                 rows,
                                 {u"Base_Hoghog"_s, u"PR_OverWork"_s, u"PR_HolidayWork"_s, u"PR_Deficit"_s,
                                  u"NM_Ezafat"_s, u"NM_Kosorat"_s, u"Sum_Hoghog"_s}}}});
}

void TFPersonnel::DeleteSummaryClick()
{
    // Checked here because the menu entry and F3 both lead to this method without testing the
    // right themselves.
    if (!CurrentAccess.FH_DelTaradod) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    const int row = selectedRow(cxGridWork);
    // With no summary selected the method ends silently, unlike the deletion of a contract, which
    // shows a message.
    if (row < 0)
        return;
    if (AskMessage(u"آيا مطمئن به حذف ساعات کاري اين ماه هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const Refusals<> refusals{{{server::payroll::SummaryMonthPaid,
                                u"براي اين ماه حقوق ثبت شده است. امکان حذف اطلاعات تردد آن وجود ندارد."_s}},
                              {},
                              [](int code) { return code == server::payroll::SummaryDeleted; }};
    // The employee, year, month and contract together name the summary to delete. All four are
    // read from the selected row, so they belong to one record; AgreeID comes from the column
    // hidden in the grid.
    const auto outcome = CallServer({objectName(),
                                     u"Del_PSummery;1"_s,
                                     {{u"P_Code"_s, Work->value(row, u"P_Code"_s)},
                                      {u"PS_Year"_s, Work->value(row, u"PS_Year"_s)},
                                      {u"PS_Mount"_s, Work->value(row, u"PS_Mount"_s)},
                                      {u"AgreeID"_s, Work->value(row, u"AgreeID"_s)}}},
                                    refusals);
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // The grid is reloaded before the message opens, so the deleted month is already gone when the
    // user reads it.
    if (outcome.succeeded()) {
        loadWork();
        ShowInfoMessage(u"حذف با موفقيت انجام شد"_s);
    }
}

// Hands the template the rows already in Work, hour texts included, without a new query. It prints
// what the last loadWork brought, regardless of the selected row.
void TFPersonnel::PrintSummariesClick()
{
    if (Work->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::PrintWithTemplate({u"Taradod_All"_s, {{u"Taradod"_s, Work->rows()}}});
}

// True means the key is used up, false leaves it to the caller. The page numbers are tab indexes,
// so they follow the order of the addTab calls in buildHistoryPages.
bool TFPersonnel::handlePageKey(int key, Qt::KeyboardModifiers modifiers)
{
    const int page = PageControl1->currentIndex();
    // Clicks the button registered under that caption. A disabled or absent button does nothing,
    // but the key still counts as handled and goes no further.
    const auto run = [this](const QString& caption) {
        if (QPushButton* b = entry(caption); b && b->isEnabled())
            b->click();
        return true;
    };
    if (page == 1) {
        // Must stand before the modifier test below, which turns away any key pressed with Ctrl.
        if (modifiers.testFlag(Qt::ControlModifier) && key == Qt::Key_P)
            return run(u"چاپ قرارداد  Ctrl+P"_s);
        // The keypad flag is ignored, but Shift, Alt, Ctrl or Meta makes the key not this page's:
        // F2 alone creates a contract, Shift+F2 returns false.
        if (modifiers & ~Qt::KeypadModifier)
            return false;
        if (key == Qt::Key_F2)
            return run(u"ايجاد قرارداد  F2"_s);
        if (key == Qt::Key_F3)
            return run(u"حذف قرارداد   F3"_s);
        if (key == Qt::Key_F4)
            return run(u"اصلاح قرارداد   F4"_s);
    }
    // The menu button's state stands for the right to the salaries here. When it is disabled, F3
    // is swallowed without deleting anything.
    if (page == 2 && key == Qt::Key_F3 && !(modifiers & ~Qt::KeypadModifier)) {
        if (m_salaryMore && m_salaryMore->isEnabled())
            DeleteSalaryClick();
        return true;
    }
    // No button state is tested on this page, since DeleteSummaryClick checks the right and the
    // selection itself.
    if (page == 3 && key == Qt::Key_F3 && !(modifiers & ~Qt::KeypadModifier)) {
        DeleteSummaryClick();
        return true;
    }
    return false;
}

} // namespace payroll
