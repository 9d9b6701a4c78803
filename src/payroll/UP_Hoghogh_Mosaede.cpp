/*
 * Prepares either a monthly salary or an advance for one employee, with one dialog serving both
 * modes. Data flows one way: the contract fills the terms and the month list, the ticked month
 * adds its work summary and the contract's additions and deductions, and recompute() turns all of
 * it, held in m_month, into m_figures and the labels. The contract must be loaded before a month,
 * because the month's queries use AgrementId. Changes to additions and deductions are made in
 * m_month and followed by a recompute. The save handlers validate, note how to post in members
 * such as WithPrint and SelectedSanadNu, and accept the dialog.
 */
#include "UP_Hoghogh_Mosaede.h"

#include "PayrollData.h"
#include "USum_Work.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareFormEntry.h"
#include "core/ui/UShareFormVoucher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

// These texts are both the visible captions and the keys of Values, so each must be unique. Their
// order must match the list of texts in recompute(), which is paired with them by position: a
// caption added, removed or moved here needs the same change there, or figures appear under the
// wrong captions.
const QStringList kFigureCaptions{
    u"حقوق پايه :"_s,
    u"( + ) مبلغ اضافه کاري:"_s,
    u"( + ) مبلغ تعطيل کاري:"_s,
    u"( - ) مبلغ کسر کار:"_s,
    u"( - )حق بيمه پرداختي پرسنل:"_s,
    u"جمع اضافات(کامل):"_s,
    u"اضافات(بر مبناي روز مشمول):"_s,
    u"حق بيمه مزايا(کسر از حقوق) :"_s,
    u"جمع کسورات (کامل):"_s,
    u"کسورات (بر مبناي روز مشمول):"_s,
    u"خالص پرداختي:"_s,
    u"تعداد روز موظفي در ماه :"_s,
    u"تعداد تعطيل رسمي در ماه:"_s,
    u"تعداد روز جمعه در ماه :"_s,
    u"مزد هر ساعت کاري  :"_s,
    u"مزد هر روز کاري  :"_s,
    u"مزد مبنا  :"_s,
    u"تعداد روز مشمول حقوق :"_s,
    u"تعداد روزهاي حضور :"_s,
    u"تعداد روزهاي غيبت :"_s,
    u"تعداد روزهاي مرخصي :"_s,
    u"اضافه کاري (ساعت:دقيقه) :"_s,
    u"کسر کار (ساعت:دقيقه) :"_s,
    u"مرخصي ساعتي (ساعت:دقيقه) :"_s,
    u"تعطيل کاري (ساعت:دقيقه) :"_s,
};

QString money(Currency c)
{
    return c.formatGrouped();
}

} // namespace

bool canPostSalary(const QString& code)
{
    // The permission test is handed over as a callback, so checkContractOpening() decides whether
    // it runs. The callback shows its own message before it returns false.
    return checkContractOpening(code, [] {
        if (CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_SabteHoghogh))
            return true;
        ShowInfoMessage(NoPermissionText());
        return false;
    });
}

TFP_Hoghogh_Mosaede::TFP_Hoghogh_Mosaede(const QString& code, Mode mode, QWidget* parent)
    : QDialog(parent), m_code(code), m_mode(mode)
{
    setObjectName(u"FP_Hoghogh_Mosaede"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(mode == Mode::Salary ? u"ثبت حقوق ماهيانه"_s : u"مساعده پرداختي به پرسنل"_s);
    m_name = fetchRows(uR"sql(SELECT P_Name FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, code}})
                 .rows.value(0)
                 .value(0)
                 .toString();

    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(u"نام پرسنل: "_s + m_name, this), 0, 0, 1, 2);
    head->addWidget(new QLabel(u"قرارداد :"_s, this), 1, 0);
    CbContract = new QComboBox(this);
    CbContract->setObjectName(u"CbContract"_s);
    head->addWidget(CbContract, 1, 1);
    LbKind = new QLabel(this);
    LbStart = new QLabel(this);
    LbEnd = new QLabel(this);
    auto* terms = new QHBoxLayout;
    terms->addWidget(LbKind);
    terms->addSpacing(24);
    terms->addWidget(new QLabel(u"شروع :"_s, this));
    terms->addWidget(LbStart);
    terms->addSpacing(24);
    terms->addWidget(new QLabel(u"پايان :"_s, this));
    terms->addWidget(LbEnd);
    terms->addStretch();
    head->addLayout(terms, 1, 2);
    head->setColumnStretch(2, 1);
    top->addLayout(head);

    auto* body = new QHBoxLayout;
    auto* monthsBox = new QGroupBox(u"ليست ماههاي قرارداد"_s, this);
    auto* ml = new QVBoxLayout(monthsBox);
    LbMonths = new QListWidget(monthsBox);
    LbMonths->setObjectName(u"LbMonths"_s);
    ml->addWidget(LbMonths);
    monthsBox->setMaximumWidth(170);
    body->addWidget(monthsBox);

    Pages = new QStackedWidget(this);
    auto* salary = new QWidget(Pages);
    // Both pages are built in either mode: checkMonth() and recompute() write to the salary
    // widgets even while the advance page is the one shown, and the event filters below are
    // installed on widgets of both.
    buildSalaryPage(salary);
    Pages->addWidget(salary);
    auto* advancePage = new QWidget(Pages);
    auto* al = new QGridLayout(advancePage);
    al->addWidget(new QLabel(u"مساعده اين ماه:"_s, advancePage), 0, 0);
    EdAdvance = new AmountEdit(advancePage);
    EdAdvance->setObjectName(u"EdAdvance"_s);
    al->addWidget(EdAdvance, 0, 1);
    al->addWidget(new QLabel(u"شرح:"_s, advancePage), 1, 0);
    EdAdvanceNote = new QLineEdit(advancePage);
    EdAdvanceNote->setObjectName(u"EdAdvanceNote"_s);
    EdAdvanceNote->setMaxLength(235);
    al->addWidget(EdAdvanceNote, 1, 1);
    al->setRowStretch(2, 1);
    Pages->addWidget(advancePage);
    // The indexes follow the order of the addWidget() calls above: salary first, advance second.
    Pages->setCurrentIndex(mode == Mode::Salary ? 0 : 1);
    body->addWidget(Pages, 1);
    top->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    BtnSave = new QPushButton(u"ثبت   Ctrl+S"_s, this);
    BtnSave->setObjectName(u"BtnSave"_s);
    auto* menu = new QMenu(BtnSave);
    ActIntoVoucher =
        menu->addAction(u"ثبت در سند مورد نظر"_s, this, &TFP_Hoghogh_Mosaede::SaveIntoVoucherClick);
    ActPrint = menu->addAction(u"ثبت و چاپ فيش حقوقي"_s, this, &TFP_Hoghogh_Mosaede::SaveAndPrintClick);
    // In salary mode the button opens the menu with the two other ways of posting. Ctrl+S and
    // Enter in the note reach SaveClick() without going through the menu.
    if (mode == Mode::Salary)
        BtnSave->setMenu(menu);
    connect(BtnSave, &QPushButton::clicked, this, &TFP_Hoghogh_Mosaede::SaveClick);
    // Ctrl+S saves wherever the focus is, on no field too.
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveClick(); });
    BtnCancel = new QPushButton(u"انصراف   Esc"_s, this);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnCancel);
    top->addLayout(buttons);

    connect(CbContract, &QComboBox::currentIndexChanged, this, [this] { contractChanged(); });
    // Only a tick is acted on. checkMonth() then clears the other ticks, which makes the checkable
    // list behave as a single choice.
    connect(LbMonths, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() == Qt::Checked)
            checkMonth(LbMonths->row(item));
    });
    EdAdvance->installEventFilter(this);
    EdAdvanceNote->installEventFilter(this);
    EdNote->installEventFilter(this);
    GridAdditions->installEventFilter(this);
    GridDeductions->installEventFilter(this);
    // Loading comes after the widgets, connections and filters, because it runs contractChanged(),
    // which in salary mode goes on to tick the first month and fill the grids, figures and note.
    loadContracts();
    // The advance starts on the list's first month.
    if (mode == Mode::Advance && LbMonths->count() > 0)
        checkMonth(0);
    if (mode == Mode::Salary)
        resize(1120, 660);
    else
        resize(720, 320);
}

void TFP_Hoghogh_Mosaede::buildSalaryPage(QWidget* page)
{
    auto* l = new QHBoxLayout(page);
    auto* figures = new QGridLayout;
    int row = 0;
    for (const QString& caption : kFigureCaptions) {
        auto* value = new QLabel(page);
        value->setLayoutDirection(Qt::LeftToRight);
        value->setMinimumWidth(110);
        Values.insert(caption, value);
        // Thirteen captions go into each pair of columns. Caption 0 is at row 0, column 0 with its
        // value in column 1; caption 13 starts again at row 0, in columns 2 and 3; caption 24, the
        // last, lands in row 11.
        figures->addWidget(new QLabel(caption, page), row % 13, (row / 13) * 2);
        figures->addWidget(value, row % 13, (row / 13) * 2 + 1);
        ++row;
    }
    auto* left = new QVBoxLayout;
    left->addLayout(figures);
    ChWork = new QCheckBox(u"تاثير کارکرد ماهيانه در محاسبه "_s, page);
    // Checked before the signal is connected: recompute() also reads ChAdditions and ChDeductions,
    // which are not created until further down.
    ChWork->setChecked(true);
    connect(ChWork, &QCheckBox::toggled, this, [this] { recompute(); });
    left->addWidget(ChWork);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(u"شرح حقوق :"_s, page));
    EdNote = new QLineEdit(page);
    EdNote->setObjectName(u"EdNote"_s);
    EdNote->setMaxLength(235);
    noteRow->addWidget(EdNote, 1);
    left->addLayout(noteRow);
    left->addStretch();
    l->addLayout(left, 1);

    auto* grids = new QVBoxLayout;
    // Builds one group and stores its box and table through the reference parameters, so the
    // members are set by the two calls below. The slots inside capture only this and the flag by
    // value, because they outlive this function and its locals.
    const auto gridBox = [&](const QString& title, QCheckBox*& box, const QString& boxCaption,
                             QTableWidget*& table, bool deductions) {
        auto* group = new QGroupBox(title, page);
        auto* gl = new QVBoxLayout(group);
        gl->addWidget(new QLabel(u"F2 = اضافه    F3 = حذف    F4=  ويرايش"_s, group));
        table = new QTableWidget(0, 3, group);
        table->setObjectName(deductions ? u"GridDeductions"_s : u"GridAdditions"_s);
        table->setHorizontalHeaderLabels({u"کد عامل"_s, u"نام عامل"_s, u"مقدار عامل"_s});
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        table->verticalHeader()->hide();
        table->setMinimumWidth(330);
        connect(table, &QTableWidget::cellDoubleClicked, this,
                [this, deductions] { editElement(deductions); });
        gl->addWidget(table);
        box = new QCheckBox(boxCaption, group);
        // Set before connecting, as above, so that building the page starts no calculation.
        box->setChecked(true);
        // Unticking disables the grid, which also makes adding, editing and deleting refuse, and
        // leaves the whole list out of the calculation. The list itself is kept, so ticking the
        // box again brings the same elements back into the salary.
        connect(box, &QCheckBox::toggled, this, [this, deductions](bool on) {
            grid(deductions)->setEnabled(on);
            recompute();
        });
        gl->addWidget(box);
        grids->addWidget(group);
    };
    gridBox(u"مزايا"_s, ChAdditions, u"محاسبه مزاياي حقوق"_s, GridAdditions, false);
    gridBox(u"کسورات"_s, ChDeductions, u"محاسبه کسورات حقوق"_s, GridDeductions, true);
    l->addLayout(grids, 1);
}

void TFP_Hoghogh_Mosaede::loadContracts()
{
    loadContractChoices(CbContract, m_code);
    // Called explicitly so that the terms are loaded even if filling the combo box raised no index
    // change. A second run does no harm, as contractChanged() starts by clearing the month list.
    contractChanged();
}

void TFP_Hoghogh_Mosaede::contractChanged()
{
    // With nothing chosen the data converts to 0, which counts as no contract below. The month
    // list then stays empty, and an empty list disables saving.
    AgrementId = CbContract->currentData().toLongLong();
    LbMonths->blockSignals(true);
    LbMonths->clear();
    LbMonths->blockSignals(false);
    // Matching the employee as well as the contract number keeps another person's contract from
    // being loaded.
    const engine::ResultSet c = fetchRows(uR"sql(SELECT StartDate, EndDate, BaseSalaryKind, PaySalaryInKind,
        PayForOneHour, InsuranceAble, BasePriceInsurance, InsurancePercent, InsurancePercentKarfarma
        FROM P_Agreement WHERE AgreeID = :A AND P_Code = :C)sql"_s,
                                          {{u"A"_s, AgrementId}, {u"C"_s, m_code}});
    const bool found = AgrementId > 0 && !c.isEmpty();
    if (found) {
        const engine::Row& r = c.rows[0];
        const QString kind = r.value(2).toString().trimmed();
        // Only the first character of the stored kind is used in the calculation, and a blank kind
        // counts as M.
        m_month.contract.kind = kind.isEmpty() ? QChar(u'M') : kind.at(0);
        m_month.contract.wage = Currency::fromRaw(r.value(3).toLongLong());
        m_month.contract.hourly = Currency::fromRaw(r.value(4).toLongLong());
        m_month.contract.insured = r.value(5).toInt() != 0;
        m_month.contract.insuranceBase = Currency::fromRaw(r.value(6).toLongLong());
        m_month.contract.employeeBasisPoints = basisPointsOf(r.value(7).toDouble());
        m_month.contract.employerBasisPoints = basisPointsOf(r.value(8).toDouble());
        LbKind->setText(contractKindText(kind));
        LbStart->setText(r.value(0).toString());
        LbEnd->setText(r.value(1).toString());
        // Flags, check state and data each raise itemChanged once the item is in the list;
        // blocking keeps the handler out until the list is complete.
        LbMonths->blockSignals(true);
        for (const SolarMonth& m : contractMonths(r.value(0).toString(), r.value(1).toString(),
                                                  currentSolarMonth(), paidMonths(m_code))) {
            auto* item = new QListWidgetItem(monthLabel(m), LbMonths);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // The month's index travels with the item, so checkMonth() gets year and month back
            // without reading the label.
            item->setData(Qt::UserRole, m.index());
        }
        LbMonths->blockSignals(false);
    }
    const bool any = LbMonths->count() > 0;
    BtnSave->setEnabled(any);
    EdNote->setEnabled(any);
    // In advance mode this method ticks nothing; the constructor picks the first month there.
    if (any && m_mode == Mode::Salary)
        checkMonth(0);
}

// Makes the given row the only ticked month and reloads everything that depends on it. A row
// outside the list is ignored. The steps at the end are ordered: the elements must be loaded
// before recompute() uses them.
void TFP_Hoghogh_Mosaede::checkMonth(int row)
{
    if (row < 0 || row >= LbMonths->count())
        return;
    // Each setCheckState() would otherwise raise itemChanged, and the tick would call this method
    // again from inside itself.
    LbMonths->blockSignals(true);
    for (int i = 0; i < LbMonths->count(); ++i)
        LbMonths->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    LbMonths->blockSignals(false);
    LbMonths->setCurrentRow(row);
    const SolarMonth m = SolarMonth::ofIndex(LbMonths->item(row)->data(Qt::UserRole).toInt());
    SelectedYear = m.year;
    SelectedMount = m.month;
    m_monthText = LbMonths->item(row)->text();
    m_month.daysInMonth = CalDaysInMonth(CalendarKind::Solar, quint16(m.year), quint16(m.month));
    // Cleared first, so that a month without a summary row does not keep the work of the month
    // shown before it.
    m_month.work.reset();
    const engine::ResultSet w =
        fetchRows(uR"sql(
        SELECT WholeWork_H, WholeWork_D, NuHolidayInMount, NuFridayInMount, Leave_D, Leave_H, Absence_D,
               HolidayWork_H, OverWork_H, DeficitWork_H
        FROM P_Summery_Work WHERE P_Code = :C AND PS_Year = :Y AND PS_Mount = :M AND AgreeID = :A)sql"_s,
                  {{u"C"_s, m_code}, {u"Y"_s, m.year}, {u"M"_s, m.month}, {u"A"_s, AgrementId}});
    if (!w.isEmpty()) {
        const engine::Row& r = w.rows[0];
        // The values are taken by position. The column order of the SELECT must stay in step with
        // the field order of SalaryWork, since a column inserted in the middle would shift all
        // those after it without an error where the types agree.
        m_month.work = SalaryWork{r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt(), r[4].toInt(),
                                  r[5].toInt(), r[6].toInt(), r[7].toInt(), r[8].toInt(), r[9].toInt()};
    }
    loadElements();
    recompute();
    fillNote();
}

// Reads both lists afresh from the contract. This happens on each change of month, so elements
// added, removed or altered by hand in the dialog are dropped when another month is ticked.
// Elements with a zero or negative value are left out, and so are those without a SalaryAgent row,
// because their missing type equals neither 0 nor 1. Only an addition can be marked insurable; for
// a deduction the flag is always false.
void TFP_Hoghogh_Mosaede::loadElements()
{
    for (const bool deductions : {false, true}) {
        std::vector<SalaryElement>& list = elements(deductions);
        list.clear();
        for (const engine::Row& r : fetchRows(uR"sql(
                SELECT A.AgentID, A.Agent_Value, S.Ag_Name, S.EffectedByDailyWork, S.EffectedByIssiue
                FROM P_AgreeAgent A LEFT JOIN SalaryAgent S ON S.AgentID = A.AgentID
                WHERE A.AgreeID = :A AND S.Ag_Type = :T AND A.Agent_Value > 0 ORDER BY A.AgentID)sql"_s,
                                              {{u"A"_s, AgrementId}, {u"T"_s, deductions ? 1 : 0}})
                                        .rows)
            list.push_back({r[0].toInt(), Currency::fromRaw(r[1].toLongLong()), r[2].toString(),
                            r[3].toInt() != 0, !deductions && r[4].toInt() != 0});
        showElements(deductions);
    }
}

// Table row i shows element i of the list. deleteElement() and editElement() use the current row
// as an index into the list, so the table must be refilled after each change and must not be
// sorted on its own.
void TFP_Hoghogh_Mosaede::showElements(bool deductions)
{
    QTableWidget* t = grid(deductions);
    const std::vector<SalaryElement>& list = elements(deductions);
    t->setRowCount(int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        t->setItem(i, 0, new QTableWidgetItem(QString::number(list[i].agentId)));
        t->setItem(i, 1, new QTableWidgetItem(list[i].name));
        t->setItem(i, 2, new QTableWidgetItem(money(list[i].value)));
    }
}

std::vector<SalaryElement>& TFP_Hoghogh_Mosaede::elements(bool deductions)
{
    // The reference leads straight into m_month, so a change made through it takes part in the
    // next recompute().
    return deductions ? m_month.deductions : m_month.additions;
}

QTableWidget* TFP_Hoghogh_Mosaede::grid(bool deductions) const
{
    return deductions ? GridDeductions : GridAdditions;
}

// Copies the three boxes into m_month, calculates, and rewrites all the labels. validate() judges
// m_figures as left by the last run, so whatever changes m_month has to end with a call to this
// method.
void TFP_Hoghogh_Mosaede::recompute()
{
    m_month.workCounts = ChWork->isChecked();
    m_month.additionsCount = ChAdditions->isChecked();
    m_month.deductionsCount = ChDeductions->isChecked();
    m_figures = computeSalary(m_month);
    const SalaryFigures& f = m_figures;
    // A month without a summary is shown with the defaults of SalaryWork, while m_month.work
    // itself stays empty, so computeSalary() can still tell a missing summary from one filled with
    // zeros. The present days are shown as 0 in that case, whatever the default holds.
    const SalaryWork w = m_month.work.value_or(SalaryWork{});
    const QStringList texts{money(f.baseSalary),
                            money(f.overtime),
                            money(f.holidayWork),
                            money(f.deficit),
                            money(f.employeeInsurance),
                            money(f.fullAdditions),
                            money(f.subjectAdditions),
                            money(f.additionsInsurance),
                            money(f.fullDeductions),
                            money(f.subjectDeductions),
                            money(f.net),
                            QString::number(f.dutyDays),
                            QString::number(w.holidays),
                            QString::number(w.fridays),
                            money(f.hourlyPay),
                            money(f.dayPay),
                            money(m_month.contract.wage),
                            QString::number(f.daysSubject),
                            QString::number(m_month.work ? w.presentDays : 0),
                            QString::number(w.absentDays),
                            QString::number(w.leaveDays),
                            clockText(w.overtimeMinutes),
                            clockText(w.deficitMinutes),
                            clockText(w.leaveMinutes),
                            clockText(w.holidayWorkMinutes)};
    // Pairs caption i with text i. Should the texts be fewer than the captions, value(i) gives an
    // empty string and the label is left blank.
    for (int i = 0; i < kFigureCaptions.size(); ++i)
        Values.value(kFigureCaptions[i])->setText(texts.value(i));
}

// Replaces the whole description of the current mode from m_monthText and the name, so wording
// typed before is lost. checkMonth() must have set the month's text first.
void TFP_Hoghogh_Mosaede::fillNote()
{
    if (m_mode == Mode::Salary)
        EdNote->setText(u"ثبت حقوق مربوط به "_s + m_monthText + u" "_s + m_name);
    else
        EdAdvanceNote->setText(u"پرداخت مساعده مربوط به "_s + m_monthText + u" "_s + m_name);
}

QString TFP_Hoghogh_Mosaede::salaryNote() const
{
    return EdNote->text().trimmed();
}

Currency TFP_Hoghogh_Mosaede::advance() const
{
    return EdAdvance->value();
}

QString TFP_Hoghogh_Mosaede::advanceNote() const
{
    return EdAdvanceNote->text().trimmed();
}

// In salary mode this relies on the figures of the last recompute(). It refuses a net of zero or
// less, an empty note, and an insured contract whose employee share came out as zero.
bool TFP_Hoghogh_Mosaede::validate()
{
    if (m_mode == Mode::Advance) {
        if (EdAdvance->value().raw() <= 0) {
            ShowInfoMessage(u"مساعده صفر قابل قبول نمي باشد"_s);
            const QVariant rate =
                fetchRows(uR"sql(SELECT P_SalaryRate FROM Personnel WHERE P_Code = :C)sql"_s,
                          {{u"C"_s, m_code}})
                    .rows.value(0)
                    .value(0);
            // The refused amount is replaced with the employee's salary rate as a proposal. The
            // method still returns false, so the proposal is accepted only when the user saves
            // again.
            EdAdvance->setValue(Currency::fromRaw(rate.toLongLong()));
            return false;
        }
        return true;
    }
    if (m_figures.net.raw() <= 0) {
        ShowInfoMessage(u"مبلغ حقوق پرداختي بايد بيشتر از صفر باشد"_s);
        return false;
    }
    if (salaryNote().isEmpty()) {
        ShowInfoAndFocus(u"شرح حقوق پرداختي را تعيين نماييد"_s, EdNote);
        return false;
    }
    if (m_month.contract.insured && m_figures.employeeInsurance.isZero()) {
        ShowInfoMessage(u"حق بیمه پرسنل باید مشخص گردد."_s);
        return false;
    }
    return true;
}

void TFP_Hoghogh_Mosaede::SaveClick()
{
    // Ctrl+S and Enter in the note arrive here without the button, so its enabled state has to be
    // tested by hand; it is disabled while the contract has no month to offer.
    if (!BtnSave->isEnabled() || !validate())
        return;
    WithPrint = false;
    accept();
}

void TFP_Hoghogh_Mosaede::SaveAndPrintClick()
{
    if (!BtnSave->isEnabled() || !validate())
        return;
    WithPrint = true;
    accept();
}

// The salary is validated before a voucher number is asked for. SelectedSanadNu is set only once
// the number form was accepted with a number above zero; otherwise the dialog stays open with its
// entries as they were.
void TFP_Hoghogh_Mosaede::SaveIntoVoucherClick()
{
    if (!BtnSave->isEnabled() || !validate())
        return;
    TFShareForm form(nullptr, this);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    // A cancelled number returns to the dialog: nothing is posted behind the user's back.
    if (form.showModal() != MrShareAccept || page.CxNuSanad->number() <= 0)
        return;
    SelectedSanadNu = page.CxNuSanad->number();
    WithPrint = false;
    accept();
}

void TFP_Hoghogh_Mosaede::addElement(bool deductions)
{
    if (!grid(deductions)->isEnabled() || LbMonths->count() == 0)
        return;
    // The picker is given the ids already in this list along with the employee and the kind of
    // element.
    QVariantList taken;
    for (const SalaryElement& e : elements(deductions))
        taken << e.agentId;
    const QVariant picked =
        CallFormOperation(u"PickSalaryElement"_s, {m_code, deductions ? 1 : 0, QVariant(taken)});
    const QVariantMap choice = picked.toMap();
    // An empty map means that nothing was picked, and the list stays as it is.
    if (choice.isEmpty())
        return;
    const int id = choice.value(u"AgentID"_s).toInt();
    // For a deduction the query is not run at all, in keeping with loadElements(), where only
    // additions can be insurable.
    const bool insurable =
        !deductions &&
        fetchRows(uR"sql(SELECT EffectedByIssiue FROM SalaryAgent WHERE AgentID = :A)sql"_s, {{u"A"_s, id}})
                .rows.value(0)
                .value(0)
                .toInt() != 0;
    const Currency amount = choice.value(u"Amount"_s).value<Currency>();
    elements(deductions)
        .push_back({id, scaleToRial(amount, 1, 1), choice.value(u"Ag_Name"_s).toString(),
                    choice.value(u"EffectedByDailyWork"_s).toInt() != 0, insurable});
    showElements(deductions);
    recompute();
}

void TFP_Hoghogh_Mosaede::deleteElement(bool deductions)
{
    QTableWidget* t = grid(deductions);
    const int row = t->currentRow();
    // currentRow() is -1 when no row is selected. The test against the list's size guards the
    // erase below, which uses the row as a position in the vector.
    if (!t->isEnabled() || row < 0 || row >= int(elements(deductions).size()))
        return;
    if (AskMessage(u"آيا مطمئن به حذف آيتم حقوقي هستيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
        // Only the list in memory shrinks; ticking a month again loads the element back from the
        // contract.
        elements(deductions).erase(elements(deductions).begin() + row);
        showElements(deductions);
    }
    recompute();
}

void TFP_Hoghogh_Mosaede::editElement(bool deductions)
{
    QTableWidget* t = grid(deductions);
    const int row = t->currentRow();
    if (!t->isEnabled() || row < 0 || row >= int(elements(deductions).size()))
        return;
    // The reference stays in use while the form is open and after it closes. The list must not
    // grow or shrink in that time, or the reference would no longer be valid.
    SalaryElement& e = elements(deductions)[size_t(row)];
    TFShareForm form(nullptr, this);
    form.setWindowTitle(u"تعيين مبلغ عامل  "_s + e.name);
    auto& page = form.selectPage<Tb_EditPayrollAgent>();
    page.Lb_AgentName->setText(e.name);
    page.Ed_AgentValue->setValue(e.value);
    if (form.showModal() != MrShareAccept)
        return;
    // The new amount is written only after the form was accepted; a cancelled form leaves the
    // element and the figures unchanged.
    e.value = page.Ed_AgentValue->value();
    showElements(deductions);
    ShowInfoMessage(u"مقدار مورد نظر به درستي ثبت شد"_s);
    recompute();
}

// Gives the grids their F2, F3 and F4 keys and leads Enter from the advance to its note and on to
// the save button. Returning true consumes a key; an Enter let through from a line edit would
// reach the dialog, which presses its default button. Focus events are passed on after the note is
// filled.
bool TFP_Hoghogh_Mosaede::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The main Enter key and the one on the number pad have different codes.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == GridAdditions || watched == GridDeductions) {
            const bool deductions = watched == GridDeductions;
            switch (key->key()) {
            case Qt::Key_F2:
                addElement(deductions);
                return true;
            case Qt::Key_F3:
                deleteElement(deductions);
                return true;
            case Qt::Key_F4:
                editElement(deductions);
                return true;
            default:
                break;
            }
        }
        if (enter && watched == EdAdvance) {
            EdAdvanceNote->setFocus();
            return true;
        }
        if (enter && watched == EdAdvanceNote) {
            BtnSave->setFocus();
            return true;
        }
        if (enter && watched == EdNote) {
            SaveClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && (watched == EdNote || watched == EdAdvanceNote) &&
               LbMonths->count() > 0) {
        // Entering either description fills it again.
        fillNote();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace payroll
