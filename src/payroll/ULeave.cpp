/*
 * Runs six small base lists through one list window and one entry dialog, with everything that
 * differs between lists kept in a constant text table that textOf looks up. The list window reads
 * rows straight from the list's table, while creating, correcting and deleting go through server
 * procedures named in the same entry. An accepted dialog stays alive in the caller, which reads
 * its boxes, sends them and reloads the grid on success. Box order ties it together: labels,
 * fields, parameters and required messages are matched by index.
 */
#include "ULeave.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/payroll/PayrollLists.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

// One list's complete description. labels, fields, params and required run in parallel: index i in
// each speaks of the same box, so adding or moving a box means changing all four alike. The
// dialogs hold three boxes at most, so these lists may not grow past three entries.
struct ListText {
    QString caption;       // the list window's
    QString dialogCaption; // the entry dialog's
    QString table, idColumn;
    std::vector<gridkit::PickerRows::Column> columns;
    QStringList labels; // the entry dialog's boxes
    QStringList fields; // the columns the boxes edit, in the boxes' order
    QStringList params; // the create's parameters for the boxes, in the boxes' order
    QString create, edit, remove, removeParam;
    QString nameTaken;
    QStringList required; // the messages of the required boxes, in the boxes' order (empty: not required)
    QVector<Refusal<NoFocus>> deleteRefusals;
    QString selectFirst;
    QString question;
};

// Shared by the delete refusals of all six lists. It is copied into the table when textOf first
// runs, so textOf must not be called from another file's static initialisation, where this string
// might still be empty.
const QString kDeleteFailed = u"عمليات حذف با شکست مواجه شد"_s;

// Gives the entry of one list. The reference points into a static table that lives until the
// program ends, so callers may hold it across a modal dialog.
const ListText& textOf(PayrollList list)
{
    using M = gridkit::PickerRows::Kind;
    namespace s = server::payroll;
    // Entries stand in the order of the PayrollList enumerators, because the enum's number is the
    // index: PayPeriods is 3 and takes the fourth entry. A new enumerator needs its entry at the
    // same position. Column and parameter names are not interchangeable: the work statuses read
    // LS_Name but send _LastWorkName, and their delete sends the LS_ID value as LSW_ID.
    static const ListText texts[] = {
        {u"ليست انواع مرخصي"_s,
         u"مرخصي"_s,
         u"P_LeaveType"_s,
         u"L_ID"_s,
         {{u"کد مرخصي"_s, u"L_ID"_s}, {u"نام مرخصي"_s, u"L_Name"_s}, {u"توضيحات"_s, u"L_Desc"_s}},
         {u"نام مرخصي:"_s, u"توضيحات:"_s},
         {u"L_Name"_s, u"L_Desc"_s},
         {u"L_Name"_s, u"L_Desc"_s},
         u"New_LeaveType;1"_s,
         u"Edit_LeaveType;1"_s,
         u"Del_LeaveType;1"_s,
         u"L_ID"_s,
         u"مرخصي با اين نام موجود است"_s,
         {u"براي اين نوع مرخصي نام مشخص کنيد"_s, QString()},
         {{s::LeaveTypeDeleteFailed, kDeleteFailed},
          {s::LeaveTypeInUse, u"پرسنل ازاين نوع مرخصي استفاده مبي کنند"_s},
          {s::LeaveTypeInPayPeriod,
           u"يکي از انواع پرداخت حقوق از اين نوع مرخصي استفاده مي کنند\r\nقادر به حذف آن نمي باشيد"_s}},
         u"ابتدا نوع مرخصي را انتخاب کنيد"_s,
         u"مطمئن به حذف اين نوع مرخصي هستيد؟"_s},
        {u"ليست انواع شغل"_s,
         u"شغل"_s,
         u"P_JobType"_s,
         u"Job_ID"_s,
         {{u"کد شغل"_s, u"Job_ID"_s},
          {u"نام شغل"_s, u"Job_Name"_s},
          {u"حقوق مبنا"_s, u"baseSalary"_s, M::Money}},
         {u"نام شغل:"_s, u"حقوق مبنا:"_s},
         {u"Job_Name"_s, u"baseSalary"_s},
         {u"Job_Name"_s, u"baseSalary"_s},
         u"New_JobType;1"_s,
         u"Edit_JobType;1"_s,
         u"Del_JobType;1"_s,
         u"Job_ID"_s,
         u"شغل با اين نام موجود است"_s,
         {u"نام شغل را مشخص نماييد"_s, u"مبناي حقوق در اين شغل را مشخص نماييد"_s},
         {{s::JobTypeDeleteFailed, kDeleteFailed},
          {s::JobTypeHasActiveEmployees, u"پرسنل در اين نوع شغل فعال هستند  مجاز به حذف نمي باشيد"_s}},
         u"ابتدا شغل مورد نظر را انتخاب کنيد"_s,
         u"مطمئن براي حذف اين نوع شغل هستيد؟"_s},
        {u"ليست انواع وضعيت کاري"_s,
         u"وضعيت کاري"_s,
         u"P_LastStatusWork"_s,
         u"LS_ID"_s,
         {{u"کد وضعيت کاري"_s, u"LS_ID"_s},
          {u"نام وضعيت کاري"_s, u"LS_Name"_s},
          {u"توضيحات"_s, u"LS_Desc"_s}},
         {u"نام وضعيت کاري:"_s, u"توضيحات:"_s},
         {u"LS_Name"_s, u"LS_Desc"_s},
         {u"_LastWorkName"_s, u"_LastWorkDesc"_s},
         u"New_LastWork;1"_s,
         u"Edit_LastWork;1"_s,
         u"Del_LastStatuesWork;1"_s,
         u"LSW_ID"_s,
         u"وضعيت کاري با اين نام موجود است"_s,
         {u"نام وضعيت کاري را مشخص کنيد"_s, QString()},
         {{s::WorkStatusDeleteFailed, kDeleteFailed},
          {s::WorkStatusInUse, u"پرسنل از اين وضعيت استفاده مي کنند مجاز به حذف نمي باشيد"_s}},
         u"ابتدا وضعيت مورد نظر را انتخاب کنيد"_s,
         u"مطمئن براي حذف اين نوع وضعيت کاري هستيد؟"_s},
        {u"ليست انواع دوره پرداخت حقوق"_s,
         u"دوره پرداخت حقوق"_s,
         u"PaySalaryType"_s,
         u"PS_ID"_s,
         {{u"کد پرداخت حقوق"_s, u"PS_ID"_s},
          {u"نام پرداخت حقوق"_s, u"PS_Name"_s},
          {u"واحد پرداخت"_s, u"PS_Unit"_s},
          {u"توضيحات"_s, u"PS_Desc"_s}},
         {u"نام دوره پرداخت حقوق:"_s, u"واحد پرداخت حقوق:"_s, u"توضيحات:"_s},
         {u"PS_Name"_s, u"PS_Unit"_s, u"PS_Desc"_s},
         {u"Name"_s, u"PS_Unit"_s, u"PS_Desc"_s},
         u"New_PaySalary;1"_s,
         u"Edit_PaySalary;1"_s,
         u"Del_PaySalary;1"_s,
         u"PS_ID"_s,
         u"نام پرداخت حقوق تکراري است"_s,
         {u"نام پرداخت حقوق را مشخص کنيد"_s, u"واحد پرداخت حقوق را مشخص کنيد"_s, QString()},
         {{s::PayPeriodDeleteFailed, kDeleteFailed},
          {s::PayPeriodInUse, u"پرسنل از اين نوع پرداخت حقوق استفاده مي کنند مجاز به حذف نمي باشيد"_s},
          {s::PayPeriodHasLeave, u"اين نوع پرداخت حقوق داراي مرخصي است قادر به حذف آن نمي باشيد"_s}},
         u"ابتدا پرداخت حقوق را انتخاب کنيد"_s,
         u"آيا مطمئن به حذف اين دوره پرداخت حقوق هستيد؟"_s},
        {u"ليست انواع قرارداد"_s,
         u"نوع قرارداد"_s,
         u"P_Ag_Type"_s,
         u"Type_ID"_s,
         {{u"کد قرارداد"_s, u"Type_ID"_s},
          {u"نوع قرارداد"_s, u"Type_Name"_s},
          {u"توضيحات"_s, u"Type_Desc"_s}},
         {u"نوع قرارداد:"_s, u"توضيحات:"_s},
         {u"Type_Name"_s, u"Type_Desc"_s},
         {u"Type_Name"_s, u"Type_Desc"_s},
         u"New_AgType;1"_s,
         u"Edit_AgType;1"_s,
         u"Del_AgType;1"_s,
         u"Type_ID"_s,
         u"اين نوع قرارداد موجود است"_s,
         {u"نام نوع قرارداد را مشخص نماييد"_s, QString()},
         {{s::ContractTypeInUse, u"پرسنل از اين نوع قرارداد استفاده مي کنند مجاز به حذف آن نمي باشيد"_s},
          {s::ContractTypeHasRate, u"اين نوع قرارداد داراي نرخ مي باشد مجاز به حذف نمي باشيد"_s},
          {s::ContractTypeDeleteFailed, kDeleteFailed}},
         u"ابتدا نوع قرارداد را انتخاب کنيد"_s,
         u"آيا مطمئن به حذف اين نوع قرارداد هستيد؟"_s},
        {u"ليست نرخ ها و ضرايب"_s,
         u"نرخ و ضريب"_s,
         u"P_Rates"_s,
         u"Rates_ID"_s,
         {{u"کد نرخ"_s, u"Rates_ID"_s}, {u"نام نرخ  "_s, u"Rates_Name"_s}, {u"توضيحات"_s, u"Rates_Desc"_s}},
         {u"نام نرخ:"_s, u"توضيحات:"_s},
         {u"Rates_Name"_s, u"Rates_Desc"_s},
         {u"Rates_Name"_s, u"Rates_Desc"_s},
         u"New_Rate;1"_s,
         u"Edit_Rate;1"_s,
         u"Del_Rate;1"_s,
         u"Rates_ID"_s,
         u"اين نرخ در حال حاضر موجود است"_s,
         {u"نام نرخ را مشخص کنيد"_s, QString()},
         {{s::RateInUse, u"پرسنل از اين نوع نرخ استفاده مي کنند"_s},
          {s::RateInContract, u"قرارداد از اين نوع نرخ استفاده ميکند قادر به حذف آن نمي باشيد"_s},
          {s::RateDeleteFailed, kDeleteFailed}},
         u"ابتدا نرخ مورد نظر را انتخاب کنيد"_s,
         u"آيا مطمئن به حذف اين نرخ هستيد؟"_s},
    };
    // The index is not checked here; a number from outside has to be tested before it is cast to
    // PayrollList, as OpenPayrollList does.
    return texts[static_cast<int>(list)];
}

// Decides by column name whether a box holds an amount or text, for checking, filling and sending
// alike. A further money column has to be named here as well as marked Money in its list's
// columns, since the column kind is not consulted.
bool isMoneyField(const QString& field)
{
    return field == u"baseSalary"_s;
}

// A typed amount in whole rials ("1,500,000" as well); invalid text is 0.
Currency typedAmount(const QString& text)
{
    // " 1,500,000 " is trimmed, loses its commas and becomes 1500000 units. "12.5", letters, an
    // empty box or a number too large for 64 bits fail the conversion and give zero, which
    // CheckEntries then treats as a missing entry.
    QString digits = text.trimmed();
    digits.remove(u',');
    bool ok = false;
    const qint64 units = digits.toLongLong(&ok);
    return ok ? Currency::fromUnits(units) : Currency();
}

// Fits the delete wording of ServerErrorText into the one-argument form that DeleteClick hands to
// CallServer.
QString deleteErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbDeleteErrorText(), e);
}

// The create's and the correction's parameters from the dialog's boxes.
engine::Params typedValues(const ListText& t, const TFNewLeave& dialog)
{
    // Boxes in the order of the table's lists. EdThird is null where a list has two labels, and
    // the loop stays clear of it because params is then two long as well.
    engine::Params params;
    const QLineEdit* boxes[] = {dialog.EdName, dialog.EdSecond, dialog.EdThird};
    // The key comes from params but the money test from fields, as the two names can differ for
    // one box. Amounts travel as Currency, other boxes as trimmed text, so an empty description is
    // sent as an empty string.
    for (int i = 0; i < t.params.size(); ++i)
        params.insert(t.params[i], isMoneyField(t.fields[i])
                                       ? QVariant::fromValue(typedAmount(boxes[i]->text()))
                                       : QVariant(boxes[i]->text().trimmed()));
    return params;
}

// A correction refuses another row's name with the create's text.
Refusals<> saveRefusals(const ListText& t)
{
    // Used by both create and correction. Success is the code ListItemSaved, unlike the delete,
    // which has its own success code.
    return {{{server::payroll::ListItemNameTaken, t.nameTaken},
             {server::payroll::ListItemFailed, u"عمليات ثبت با شکست مواجه شد"_s}},
            {},
            [](int code) { return code == server::payroll::ListItemSaved; }};
}

} // namespace

QString PayPeriodHintText()
{
    return u"نام دوره پرداخت حقوق نامي است که در قرارداد پرسنل انتخاب مي شود (مانند ماهانه)\r\n"
           u"واحد پرداخت حقوق واحدي است که حقوق در آن پرداخت مي شود (مانند ماه ، هفته يا روز)"_s;
}

QString payrollListCaption(PayrollList list)
{
    return textOf(list).caption;
}

TFNewLeave::TFNewLeave(PayrollList list, QWidget* parent) : QDialog(parent), m_list(list)
{
    setObjectName(u"FNewLeave"_s);
    setLayoutDirection(Qt::RightToLeft);
    const ListText& t = textOf(list);
    setWindowTitle(t.dialogCaption);
    auto* form = new QFormLayout;
    // The third place stays null unless the list has a third label, which among the present lists
    // is the pay periods' description.
    QLineEdit* boxes[] = {EdName = new QLineEdit(this), EdSecond = new QLineEdit(this), nullptr};
    if (t.labels.size() > 2)
        boxes[2] = EdThird = new QLineEdit(this);
    // Runs over labels rather than over boxes, so the null third place is not touched. The object
    // names come from the columns, such as EdPS_Unit for the pay period's unit, and so change if a
    // column is renamed.
    for (int i = 0; i < t.labels.size(); ++i) {
        form->addRow(t.labels[i], boxes[i]);
        boxes[i]->setObjectName(u"Ed"_s + t.fields[i]);
    }
    BtnOk = new QPushButton(u"تاييد"_s, this);
    auto* back = new QPushButton(u"بازگشت"_s, this);
    connect(BtnOk, &QPushButton::clicked, this, &TFNewLeave::OkClick);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves from a box to the next, and from the last to OK.
    for (int i = 0; i < t.labels.size(); ++i)
        connect(boxes[i], &QLineEdit::returnPressed, this, [this, boxes, i, n = t.labels.size()] {
            // The lambda holds its own copy of the array of pointers, so it stays valid after the
            // constructor returns. With two boxes, i = 0 goes to box 1, and i = 1 finds no next
            // box and goes to OK.
            if (i + 1 < n)
                boxes[i + 1]->setFocus();
            else
                BtnOk->setFocus();
        });
    auto* buttons = new QHBoxLayout;
    // On the other lists BtnHelp stays null, so code reaching for it must test it first.
    if (list == PayrollList::PayPeriods) {
        // The pay period's hint: what its two boxes hold.
        BtnHelp = new QPushButton(u"راهنما"_s, this);
        connect(BtnHelp, &QPushButton::clicked, this, [] { ShowInfoMessage(PayPeriodHintText()); });
        buttons->addWidget(BtnHelp);
    }
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(back);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
}

// Stops at the first failing box, so the user gets one message at a time with the cursor where the
// entry is due.
bool TFNewLeave::CheckEntries()
{
    const ListText& t = textOf(m_list);
    QLineEdit* boxes[] = {EdName, EdSecond, EdThird};
    for (int i = 0; i < t.required.size(); ++i) {
        // An empty message marks an optional box, such as a description. The null test covers a
        // list without a third box.
        if (t.required[i].isEmpty() || !boxes[i])
            continue;
        // A base salary counts as missing when it reads as zero, so "0", "abc" and an empty box
        // are all refused with the same message. A text box of nothing but spaces is missing too.
        const bool missing = isMoneyField(t.fields[i]) ? typedAmount(boxes[i]->text()).raw() == 0
                                                       : boxes[i]->text().trimmed().isEmpty();
        if (missing) {
            ShowInfoMessage(t.required[i]);
            boxes[i]->setFocus();
            return false;
        }
    }
    return true;
}

void TFNewLeave::OkClick()
{
    // A failed check leaves the dialog open with what was typed. Accepting is what NewClick and
    // EditClick wait for before they send anything, so the server is not called with unchecked
    // boxes.
    if (CheckEntries())
        accept();
}

TFLeave::TFLeave(PayrollList list, QWidget* parent) : QDialog(parent), m_list(list)
{
    setObjectName(u"FLeave"_s);
    setLayoutDirection(Qt::RightToLeft);
    const ListText& t = textOf(list);
    setWindowTitle(t.caption);
    // The view does not take ownership of its model, so the rows are given this window as parent
    // and go with it.
    Rows = new gridkit::PickerRows(t.columns, this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(Rows);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only in the grid; changes go through the entry dialog, its checks and the
    // procedures.
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    BtnNew = new QPushButton(u"ايجاد"_s, this);
    BtnEdit = new QPushButton(u"ويرايش"_s, this);
    BtnDelete = new QPushButton(u"حذف"_s, this);
    BtnBack = new QPushButton(u"بازگشت"_s, this);
    connect(BtnNew, &QPushButton::clicked, this, &TFLeave::NewClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TFLeave::EditClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFLeave::DeleteClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnNew, BtnEdit, BtnDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BtnBack);
    auto* root = new QVBoxLayout(this);
    root->addWidget(cxGrid1, 1);
    root->addLayout(buttons);
    resize(560, 420);
    gridkit::applyCurrentGridStyle(*this);
    // Comes last because it fills Rows and sets the current row of cxGrid1, which both have to
    // exist by then.
    refreshList();
}

void TFLeave::refreshList()
{
    const ListText& t = textOf(m_list);
    // Without a connection the rows stay as they are. On opening that means an empty grid, which
    // the edit and delete buttons answer with a message.
    if (!FDM1 || !FDM1->MSConnection1)
        return;
    TMSQuery q(*FDM1->MSConnection1);
    // Table and column names cannot be bound as statement parameters, so they are put into the
    // text; they come from the constant table, not from typed input. For the rates this gives
    // SELECT * FROM P_Rates ORDER BY Rates_ID. The entry's columns and fields must be columns of
    // that table.
    Rows->setRows(
        gridkit::openPickerStatement(q, u"SELECT * FROM %1 ORDER BY %2"_s.arg(t.table, t.idColumn), {}));
    // Puts the selection on the first row after a reload, so after a create or correction it is
    // not on the row just saved.
    if (Rows->rowCount() > 0)
        cxGrid1->setCurrentIndex(Rows->index(0, 0));
}

// Gives -1 when no row is current, which callers test before reading a value from Rows.
int TFLeave::currentRow() const
{
    const QModelIndex i = cxGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFLeave::NewClick()
{
    const ListText& t = textOf(m_list);
    TFNewLeave dialog(m_list, this);
    // The dialog is a local object, so its boxes can still be read after it closes, by typedValues
    // below.
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    const auto outcome = CallServer({objectName(), t.create, typedValues(t, dialog)}, saveRefusals(t));
    // The text and the result are looked at separately: a text is shown whenever there is one,
    // while the reload depends on success alone.
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    if (outcome.succeeded()) {
        ShowInfoMessage(u"عمليات ثبت با موفقيت انجام شد"_s);
        refreshList();
    }
}

void TFLeave::EditClick()
{
    const ListText& t = textOf(m_list);
    const int row = currentRow();
    // An empty list and a list without a current row get the same message here; DeleteClick tells
    // the two apart.
    if (Rows->rowCount() == 0 || row < 0) {
        ShowInfoMessage(u"اطلاعاتي براي ويرايش وجود ندارد"_s);
        return;
    }
    TFNewLeave dialog(m_list, this);
    QLineEdit* boxes[] = {dialog.EdName, dialog.EdSecond, dialog.EdThird};
    // Fills the boxes by column name from the chosen row, in the order typedValues will read them
    // back.
    for (int i = 0; i < t.fields.size(); ++i) {
        const QVariant v = Rows->value(row, t.fields[i]);
        // An amount is shown as whole units without separators, so 1,500,000 appears as 1500000, a
        // form typedAmount reads back to the same value.
        boxes[i]->setText(isMoneyField(t.fields[i])
                              ? QString::number(gridkit::moneyValueOf(v).raw() / Currency::Scale)
                              : v.toString());
    }
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    // The correction is the lists' procedure too: another row's name is refused as on a create.
    engine::Params params = typedValues(t, dialog);
    // The key is taken from the grid row, as the dialog has no box for it. It goes under the
    // column's own name, whereas the delete uses removeParam.
    params.insert(t.idColumn, Rows->value(row, t.idColumn));
    const auto outcome = CallServer({objectName(), t.edit, params}, saveRefusals(t));
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    if (outcome.succeeded())
        refreshList();
}

void TFLeave::DeleteClick()
{
    const ListText& t = textOf(m_list);
    // Tested before the selection, so an empty list is reported as empty rather than asking the
    // user to choose a row.
    if (Rows->rowCount() == 0) {
        ShowInfoMessage(u"اطلاعاتي براي حذف وجود ندارد"_s);
        return;
    }
    const int row = currentRow();
    if (row < 0) {
        ShowInfoMessage(t.selectFirst);
        return;
    }
    // Any answer other than yes, including closing the question, ends here before the server is
    // called.
    if (AskMessage(t.question, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The refusals belong to this one list, since each has its own reasons for keeping an item in
    // use. Code 1 is the success answer of the delete procedures.
    const Refusals<> refusals{t.deleteRefusals, {}, [](int code) { return code == 1; }};
    // Here the key is sent under removeParam, which can differ from the column it is read from.
    // deleteErrorText is passed so that a server error is worded as a failed delete; the saving
    // calls leave that place at its default.
    const auto outcome = CallServer(
        {objectName(), t.remove, {{t.removeParam, Rows->value(row, t.idColumn)}}, deleteErrorText}, refusals);
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    if (outcome.succeeded()) {
        ShowInfoMessage(u"عمليات حذف با موفقيت انجام شد"_s);
        refreshList();
    }
}

void registerPayrollListForms()
{
    RegisterFormOperation(u"OpenPayrollList"_s, [](const QVariantList& args) -> QVariant {
        // With no arguments the value is an invalid QVariant, which converts to 0, so the leave
        // types open.
        const int kind = args.value(0).toInt();
        // Keeps textOf's index inside its table: 0 to 5 pass, while -1 or 6 return false and no
        // window opens. Rates is the last enumerator; one added after it has to take its place in
        // this test.
        if (kind < 0 || kind > static_cast<int>(PayrollList::Rates))
            return false;
        TFLeave window(static_cast<PayrollList>(kind));
        // A missing or empty second argument leaves the caption the constructor took from the
        // table.
        if (args.size() > 1 && !args[1].toString().isEmpty())
            window.setWindowTitle(args[1].toString());
        // Returns when the window is closed, so the caller waits until then. The true that follows
        // says that the list was shown, not that something in it was changed.
        ModalRunner::exec(window);
        return true;
    });
}

} // namespace payroll
