#include "UPersonnel_NE.h"

#include "UPGS_Code.h"
#include "USelectTarafHesab.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PersonnelEntry.h"
#include "server/payroll/PersonnelProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

QLineEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setInputMask(u"9999/99/00; "_s);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// A date box holding only its mask counts as no date.
bool dateEmpty(const QLineEdit* box)
{
    QString digits = box->text();
    digits.remove(u'/');
    return digits.trimmed().isEmpty();
}

QString todaySolar()
{
    return DateToSolarStr(QDate::currentDate());
}

QVariant personnelTextOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

const QString kBadDate = u"يک تاريخ منطقي وارد کنيد؟"_s;

const Refusals<> kNewPersonnelRefusals{
    {{server::payroll::PersonnelAccountFailed, u"رويکرد خطا در هنگام ساخت پرسنل جديد"_s},
     {server::payroll::PersonnelNameTaken,
      u"اين نام قبلا استفاده شده لطفا از نام ديگري براي ايجاد پرسنل جديد استفاده کنيد"_s},
     {server::payroll::PersonnelCodeTaken,
      u"اين کد قبلا استفاده شده لطفا از کد ديگري براي ايجاد پرسنل جديد استفاده کنيد"_s},
     {server::payroll::PersonnelHeadingPosted,
      u"با کد والدي که براي ايجاد پرسنل استفاده مي شود کارشده است"_s}},
    {},
    [](int code) { return code == server::payroll::PersonnelCreated; },
};

const Refusals<> kDelPersonnelRefusals{
    {{server::payroll::PersonnelUsed, u"پرسنل مورد نظر داراي کارکرد مي باشد"_s},
     {server::payroll::PersonnelPaid,
      u"براي پرسنل مورد نظر در سيستم شما حقوق ثبت شده است \rشما نمي توانيد اين پرسنل را حذف نماييد"_s},
     {server::payroll::PersonnelHasContract,
      u"براي پرسنل مورد نظر شما قرارداد تعريف شده است\rشما نمي توانيد اين پرسنل را حذف کنيد."_s},
     {server::payroll::PersonnelLinkedToParty,
      u"این پرسنل در تعریف اشخاص استفاده شده است. امکان حذف وجود ندارد"_s},
     {server::payroll::PersonnelIsKeeper,
      u"پرسنل مورد نظر به عنوان انبار دار تعريف شده است . امكان حذف وجود ندارد."_s},
     {server::payroll::PersonnelManagesRegion,
      u"اين پرسنل به عنوان مدير بازارياب هاي يک ناحيه تعريف شده است. امکان حذف وجود ندارد."_s},
     {server::payroll::PersonnelIsMarketer,
      u"پرسنل مورد نظر بعنوان بازارياب در سيستم بکار رفته است.امکان حذف وجود ندارد."_s},
     {server::payroll::PersonnelIsCourier,
      u"پرسنل مورد نظر بعنوان مامور پيک در سيستم بکار رفته است.امکان حذف وجود ندارد."_s}},
    {},
    [](int code) { return code == server::payroll::PersonnelDeleted; },
};

// A duplicate the server names by its constraint; any other error gets the shared insert-error text
// with its number (never a bare resource name).
QString newPersonnelErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, u"PK_Personal"_s))
        return u"کد پرسنل نمي توان تکراري باشد"_s;
    if (ErrorNames(e, u"IX_Personnel_Acc"_s))
        return u"از کدهاي حسابداري اين شخص يکبار استفاده شده است"_s;
    if (ErrorNames(e, u"IX_Personal"_s))
        return u"نام پرسنل نمي توان تکراري باشد"_s;
    return ServerErrorText(DbInsertErrorText(), e);
}

QString delPersonnelErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbDeleteErrorText(), e);
}

} // namespace

QString TFPersonnel_NE::newCaption()
{
    return u"ايجاد پرسنل"_s;
}

QString TFPersonnel_NE::editCaption()
{
    return u"اصلاح پرسنل"_s;
}

TFPersonnel_NE::TFPersonnel_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FPersonnel_NE"_s);
    setLayoutDirection(Qt::RightToLeft);
    PersonnelSharedCodeKind.clear();
    PersonnelSharedCode.clear();
    auto* layout = new QVBoxLayout(this);
    setMinimumWidth(680);

    Not_Serch = new QStackedWidget(this);
    Not_Serch->setObjectName(u"Not_Serch"_s);
    PageCreate = new QWidget(Not_Serch);
    PageCreate->setObjectName(u"CREATE"_s);
    auto* create = new QHBoxLayout(PageCreate);
    cxHeader_CREATE = new QPushButton(u"F5 = اطلاعات پرسنل جديد"_s, PageCreate);
    cxHeader_PGS = new QPushButton(u"F6 = اطلاعات از اشخاص يا سهامداران"_s, PageCreate);
    create->addWidget(cxHeader_CREATE);
    create->addWidget(cxHeader_PGS);
    PageMod = new QWidget(Not_Serch);
    PageMod->setObjectName(u"MOD"_s);
    auto* mod = new QHBoxLayout(PageMod);
    T_CODE = new QLabel(PageMod);
    T_CODE->setObjectName(u"T_CODE"_s);
    mod->addWidget(new QLabel(u"کد پرسنل:"_s, PageMod));
    mod->addWidget(T_CODE);
    Not_Serch->addWidget(PageCreate);
    Not_Serch->addWidget(PageMod);
    layout->addWidget(Not_Serch);
    connect(cxHeader_CREATE, &QPushButton::clicked, this, &TFPersonnel_NE::newEntryClick);
    connect(cxHeader_PGS, &QPushButton::clicked, this, &TFPersonnel_NE::sharedCodeClick);

    auto* person = new QFormLayout;
    QFormLayout* f = person;
    txtname = NewLineBox(this, u"txtname"_s, 50);
    txtfaname = NewLineBox(this, u"txtfaname"_s, 50);
    txtmeli = NewLineBox(this, u"txtmeli"_s, 20, u"\\d*"_s);
    txtnationality = NewLineBox(this, u"txtnationality"_s, 50);
    currchildNO = new QSpinBox(this);
    currchildNO->setObjectName(u"currchildNO"_s);
    currchildNO->setRange(0, 99);
    txtBDate = dateBox(this, u"txtBDate"_s);
    rdbgsex = new RadioChoice(u"جنيست(Alt): "_s, {u"&زن"_s, u"&مرد"_s}, this);
    rdbgsex->setObjectName(u"rdbgsex"_s);
    rdbgsex->setItemIndex(1);
    rdbgtaahol = new RadioChoice(u"وضعيت تأهل(Alt):"_s, {u"م&تأهل"_s, u"مجر&د"_s}, this);
    rdbgtaahol->setObjectName(u"rdbgtaahol"_s);
    rdbgtaahol->setItemIndex(1);
    txttell = NewLineBox(this, u"txttell"_s, 15, u"\\d*"_s);
    txtmob = NewLineBox(this, u"txtmob"_s, 15, u"[0-9-]*"_s);
    memoaddres = NewLineBox(this, u"memoaddres"_s, 0);
    cboLSWork = new QComboBox(this);
    cboLSWork->setObjectName(u"cboLSWork"_s);
    txtinsuNO = NewLineBox(this, u"txtinsuNO"_s, 0);
    txtEDate = dateBox(this, u"txtEDate"_s);
    txtFwDate = dateBox(this, u"txtFwDate"_s);
    chbActive = new QCheckBox(u"پرسنل فعال"_s, this);
    chbActive->setObjectName(u"chbActive"_s);
    chbActive->setChecked(true);
    chbtimeshift = new QCheckBox(u"شيفت کاري دارد"_s, this);
    chbtimeshift->setObjectName(u"chbtimeshift"_s);
    CxSalaryRate = new AmountEdit(this);
    CxSalaryRate->setObjectName(u"CxSalaryRate"_s);
    LbSalaryRate = new QLabel(u"حقوق پايه:"_s, this);
    ChbVisitor = new QCheckBox(u". به عنوان بازارياب تعريف شود"_s, this);
    ChbVisitor->setObjectName(u"ChbVisitor"_s);
    Rz_Value = new QDoubleSpinBox(this);
    Rz_Value->setObjectName(u"Rz_Value"_s);
    Rz_Value->setRange(0, 100);
    Rz_Value->setSingleStep(0.5);
    ChbMessanger = new QCheckBox(u". به عنوان مامور پيک تعريف شود"_s, this);
    ChbMessanger->setObjectName(u"ChbMessanger"_s);
    for (QWidget* w : {static_cast<QWidget*>(txtmeli), static_cast<QWidget*>(txtmob),
                       static_cast<QWidget*>(txttell), static_cast<QWidget*>(txtinsuNO)})
        w->setLayoutDirection(Qt::LeftToRight);
    f->addRow(u"نام و نام خانوادگي:"_s, txtname);
    f->addRow(u"کد ملي:"_s, txtmeli);
    f->addRow(u"نام پدر:"_s, txtfaname);
    f->addRow(u"مليت:"_s, txtnationality);
    f->addRow(u"تعداد فرزند:"_s, currchildNO);
    f->addRow(u"تاريخ تولد:"_s, txtBDate);
    f->addRow(rdbgsex);
    f->addRow(rdbgtaahol);
    f->addRow(u"موبايل:"_s, txtmob);
    f->addRow(u"تلفن:"_s, txttell);
    f->addRow(u"آدرس:"_s, memoaddres);
    // Two columns, the person's own data and the work's: in one the dialog is taller than a 768-line screen.
    auto* work = new QFormLayout;
    f = work;
    f->addRow(u"نوع وضعيت کاري:"_s, cboLSWork);
    f->addRow(u"شماره بيمه:"_s, txtinsuNO);
    f->addRow(LbSalaryRate, CxSalaryRate);
    f->addRow(chbActive);
    f->addRow(chbtimeshift);
    f->addRow(ChbMessanger);
    f->addRow(ChbVisitor);
    f->addRow(u"مبلغ پيش فرض پورسانت"_s, Rz_Value);
    f->addRow(u"تاريخ شروع کار:"_s, txtEDate);
    f->addRow(u"تاريخ پايان کار:"_s, txtFwDate);
    auto* columns = new QHBoxLayout;
    columns->addLayout(person, 1);
    columns->addSpacing(12);
    columns->addLayout(work, 1);
    layout->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    btnADD = new QPushButton(u"تأييد   Ctrl+S"_s, this);
    btnADD->setObjectName(u"btnADD"_s);
    btnback = new QPushButton(u"انصراف   Esc"_s, this);
    btnback->setObjectName(u"btnback"_s);
    btnagainLoud = new QPushButton(u"فعال کردن مجدد"_s, this);
    btnagainLoud->setObjectName(u"btnagainLoud"_s);
    buttons->addWidget(btnADD);
    buttons->addWidget(btnback);
    buttons->addWidget(btnagainLoud);
    layout->addLayout(buttons);
    connect(btnADD, &QPushButton::clicked, this, &TFPersonnel_NE::confirmClick);
    connect(btnback, &QPushButton::clicked, this, [this] { done(2); });
    connect(btnagainLoud, &QPushButton::clicked, this, &TFPersonnel_NE::btnagainLoudClick);

    txtEDate->setText(todaySolar());
    LbSalaryRate->setVisible(salaryShown());
    CxSalaryRate->setVisible(salaryShown());
    loadWorkStatuses();
    setCreating();

    addFormShortcut(this, QKeySequence(u"Ctrl+S"_s), [this] { confirmClick(); });
    addFormShortcut(this, QKeySequence(u"F5"_s), [this] {
        if (!editing())
            newEntryClick();
    });
    addFormShortcut(this, QKeySequence(u"F6"_s), [this] {
        if (!editing())
            sharedCodeClick();
    });
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            w->installEventFilter(this);
}

void TFPersonnel_NE::loadWorkStatuses()
{
    cboLSWork->clear();
    if (!FDM1 || !FDM1->MSConnection1)
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT LS_ID, LS_Name FROM P_LastStatusWork ORDER BY LS_ID)sql"_s);
    q.open();
    for (const auto& row : q.rows().rows)
        cboLSWork->addItem(row[1].toString(), row[0]);
    cboLSWork->setCurrentIndex(-1);
}

bool TFPersonnel_NE::salaryShown() const
{
    return BusinessKind < 8 || BusinessKind > 11;
}

void TFPersonnel_NE::setCreating()
{
    setWindowTitle(newCaption());
    Not_Serch->setCurrentWidget(PageCreate);
    T_CODE->clear();
    btnagainLoud->hide();
}

void TFPersonnel_NE::setEditing(const QString& code)
{
    setWindowTitle(editCaption());
    Not_Serch->setCurrentWidget(PageMod);
    T_CODE->setText(code.trimmed());
}

bool TFPersonnel_NE::editing() const
{
    return Not_Serch->currentWidget() == PageMod;
}

void TFPersonnel_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The goods dialog asks for a new employee by this property.
    if (property("FormMode").toString() == u"CREATE")
        setCreating();
    txtname->setFocus();
}

bool TFPersonnel_NE::CheckEntries()
{
    const QString today = todaySolar();
    struct Rule {
        std::function<bool()> fails;
        QString message;
        QWidget* focus;
        std::function<void()> also = {};
    };
    const auto invalid = [](const QLineEdit* box) { return !IsValidSolarDate(box->text()); };
    const QString name = txtname->text().trimmed();
    const Rule rules[] = {
        {[&] { return name.isEmpty(); }, u"نام پرسنل جديد را وارد کنيد؟"_s, txtname},
        {[this] { return dateEmpty(txtBDate); }, u"تاريخ تولد پرسنل را وارد کنيد"_s, txtBDate},
        {[&] { return invalid(txtBDate); }, kBadDate, txtBDate},
        {[&] { return txtBDate->text() > today; }, u"تاريخ تولد نبايد بزرگتر از امروز باشد"_s, txtBDate},
        {[this] { return txttell->text().trimmed().isEmpty() && txtmob->text().trimmed().isEmpty(); },
         u"تلفني براي دسترسي به پرسنل ثبت نشده است"_s, txttell},
        {[this] { return cboLSWork->currentIndex() < 0; }, u"وضعيت کاري پرسنل را انتخاب نماييد"_s, cboLSWork},
        {[this] { return dateEmpty(txtEDate); }, u"تاريخ شروع به کار پرسنل جديد را وارد کنيد؟"_s, txtEDate},
        {[&] { return invalid(txtEDate); }, kBadDate, txtEDate},
        {[&] { return txtEDate->text() > today; }, u"تاريخ شروع به کار نمي تواند بعد از امروز باشد"_s,
         txtEDate},
        // A new employee's name is the server's to check; an edit is written straight into the table.
        {[&] {
             if (!editing() || !FDM1 || !FDM1->TPersonnel || !FDM1->TPersonnel->active())
                 return false;
             const auto& rows = FDM1->TPersonnel->rows();
             const int n = rows.columnIndex(u"P_Name"_s), c = rows.columnIndex(u"P_Code"_s);
             for (const auto& row : rows.rows)
                 if (row[n].toString().trimmed() == name &&
                     row[c].toString().trimmed() != T_CODE->text().trimmed())
                     return true;
             return false;
         },
         u"نام پرسنل تکراري مي باشد"_s, txtname, [this] { txtname->clear(); }},
        // An active employee's end date is not read: left empty, the employee is made without one (an end
        // date refuses every contract, salary and advance of the employee).
        {[this] { return !chbActive->isChecked() && dateEmpty(txtFwDate); },
         u"تاريخ پايان کار پرسنل جديد را وارد کنيد؟"_s, txtFwDate},
        {[&] { return !chbActive->isChecked() && invalid(txtFwDate); }, kBadDate, txtFwDate},
        {[this] { return !chbActive->isChecked() && txtFwDate->text() < txtEDate->text(); },
         u"تاريخ پايان قرارداد نمي توان قبل از تاريخ شروع قرار داد باشد"_s, txtFwDate},
    };
    for (const Rule& rule : rules) {
        if (!rule.fails())
            continue;
        ShowInfoMessage(rule.message);
        if (rule.also)
            rule.also();
        if (rule.focus->isEnabled())
            rule.focus->setFocus();
        return false;
    }
    return true;
}

void TFPersonnel_NE::confirmClick()
{
    if (CheckEntries())
        done(1);
}

void TFPersonnel_NE::done(int result)
{
    // The warehouse dialog reads the values it sends to New_Personnel from this property.
    if (result == 1)
        setProperty("NewPersonnelParams", QVariantMap(newPersonnelParams()));
    QDialog::done(result);
}

void TFPersonnel_NE::newEntryClick()
{
    PersonnelSharedCodeKind.clear();
    PersonnelSharedCode.clear();
    txtname->setPalette(QPalette());
    for (QLineEdit* box : {txtname, txtmeli, txtfaname, memoaddres, txttell, txtmob})
        box->clear();
    txtname->setFocus();
}

void TFPersonnel_NE::sharedCodeClick()
{
    bool ok = false;
    const QVariant picked = CallFormOperation(kPickSharedPersonOperation, {u"GUYS,SAHAM"_s}, &ok);
    if (ok && picked.isValid())
        applySharedPerson(picked.toMap());
}

void TFPersonnel_NE::applySharedPerson(const QVariantMap& row)
{
    QPalette tinted = txtname->palette();
    tinted.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    txtname->setPalette(tinted);
    PersonnelSharedCodeKind = row.value(u"Kind"_s).toString();
    PersonnelSharedCode = row.value(u"Code"_s).toString();
    QString name = row.value(u"Name"_s).toString();
    if (name.contains(QChar(0x200F)))
        name.chop(1);
    txtname->setText(name);
    txtmob->setText(row.value(u"Mobile"_s).toString());
    txttell->setText(row.value(u"Tel"_s).toString());
    memoaddres->setText(row.value(u"Addr"_s).toString());
    txtmeli->setText(row.value(u"NCode"_s).toString());
    txtname->setFocus();
}

bool TFPersonnel_NE::btnagainLoudClick()
{
    ShowInfoMessage(
        u"با فعال نمودن مجدد اين پرسنل در سيستم ، \rاگر تاريخ شروع به کار آن در ماهي باشد که "
        "اتمام کار براي آن ثبت گرديده باشد ،\rشما براي اين ماه ديگر قادر به ثبت حقوق نخواهيد بود"_s);
    const int answer =
        AskMessage(u"اگر مي خواهيد تاريخ شروع به کار همان تاريخ قبلي باشد کليد بله را فشار دهيد\r"
                   "اگر مي خواهيد تاريخ شروع به کار تاريخ امروز باشد کليد خير را فشار دهيد\r"
                   "اگر مي خواهيد هيچ تغييري صورت نگيرد کليد انصراف را فشار دهيد"_s,
                   MsgConfirmation, MbYesNoCancel);
    if (answer != MrYes && answer != MrNo)
        return false;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(answer == MrYes
                     ? uR"sql(UPDATE Personnel SET P_FWDate = NULL, P_IsActice = 1 WHERE P_Code = :Code)sql"_s
                     : uR"sql(
                UPDATE Personnel SET P_EDate = :Today, P_FWDate = NULL, P_IsActice = 1
                WHERE P_Code = :Code)sql"_s);
    q.setParam(u"Code"_s, T_CODE->text().trimmed());
    if (answer == MrNo)
        q.setParam(u"Today"_s, todaySolar());
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
        return false;
    }
    ShowInfoMessage(u"ثبت اطلاعات به درستي انجام شد"_s);
    done(2);
    return true;
}

engine::Params TFPersonnel_NE::newPersonnelParams() const
{
    const QVariant none(QMetaType::fromType<QString>());
    const QString kind = PersonnelSharedCodeKind.trimmed();
    const QVariant shared =
        PersonnelSharedCode.trimmed().isEmpty() ? none : QVariant(PersonnelSharedCode.trimmed());
    const bool marketer = ChbVisitor->isChecked();
    engine::Params p{
        {u"D_G_Code"_s, kind == u"GUYS" ? shared : none},
        {u"D_Sh_Code"_s, !kind.isEmpty() && kind != u"GUYS" ? shared : none},
        {u"P_NAME"_s, txtname->text().trimmed()},
        {u"P_FNAME"_s, personnelTextOrNull(txtfaname->text())},
        {u"P_NCode"_s, txtmeli->text().trimmed()},
        {u"P_TEL"_s, personnelTextOrNull(txttell->text())},
        {u"P_MOBILe"_s, personnelTextOrNull(txtmob->text())},
        {u"P_ADD"_s, memoaddres->text().trimmed()},
        {u"P_TITLE"_s, none},
        {u"P_BDATE"_s, txtBDate->text()},
        {u"P_EDATE"_s, txtEDate->text()},
        {u"P_S_TAAHOL"_s, rdbgtaahol->itemIndex() == 1 ? 1 : 0},
        {u"P_Sex"_s, rdbgsex->itemIndex() == 1 ? 1 : 0},
        {u"P_S_TIMESHIFT"_s, chbtimeshift->isChecked()},
        {u"P_IsActive"_s, chbActive->isChecked()},
        {u"P_LastWorkStatus"_s, cboLSWork->currentData()},
        {u"P_IssueCode"_s, personnelTextOrNull(txtinsuNO->text())},
        {u"P_ChildNo"_s, currchildNO->value()},
        {u"P_Nation"_s, personnelTextOrNull(txtnationality->text())},
        {u"P_IsMarketMan"_s, marketer},
        {u"P_IsMessenger"_s, ChbMessanger->isChecked()},
    };
    // The salary the user sees is the salary stored; a hidden box leaves the stored one alone.
    p.insert(u"P_SalaryRate"_s, salaryShown() ? QVariant::fromValue(CxSalaryRate->value()) : QVariant());
    if (marketer)
        p.insert(u"P_MarketManDefValue"_s, Rz_Value->value());
    // An invalid end date (possible for an active employee) is not sent.
    if (IsValidSolarDate(txtFwDate->text()))
        p.insert(u"P_FWDate"_s, txtFwDate->text());
    return p;
}

bool TFPersonnel_NE::LoadPersonnelIntoDialog(const QString& code)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT * FROM Personnel WHERE P_Code = :Code)sql"_s);
    q.setParam(u"Code"_s, code.trimmed());
    q.open();
    setEditing(code);
    if (q.isEmpty())
        return false;
    const auto& rows = q.rows();
    const auto text = [&rows](const char* c) { return rows.value(0, QLatin1String(c)).toString(); };
    const auto flag = [&rows](const char* c) { return rows.value(0, QLatin1String(c)).toInt() != 0; };
    btnagainLoud->setVisible(!rows.value(0, u"P_FWDate"_s).isNull());
    txtname->setText(text("P_Name"));
    txtfaname->setText(text("P_FName"));
    txtmeli->setText(text("P_NCode"));
    txttell->setText(text("P_Tel"));
    txtmob->setText(text("P_Mobile"));
    memoaddres->setText(text("P_Add"));
    txtBDate->setText(text("P_BDate"));
    txtEDate->setText(text("P_EDate").isEmpty() ? todaySolar() : text("P_EDate"));
    txtFwDate->setText(text("P_FWDate"));
    rdbgtaahol->setItemIndex(flag("P_S_TAAHOL") ? 1 : 0);
    chbtimeshift->setChecked(flag("P_S_TIMESHIFT"));
    chbActive->setChecked(flag("P_IsActice"));
    cboLSWork->setCurrentIndex(cboLSWork->findData(rows.value(0, u"P_LastWorkStatus"_s).toInt()));
    txtinsuNO->setText(text("P_IssueCode"));
    currchildNO->setValue(rows.value(0, u"P_ChildNo"_s).toInt());
    rdbgsex->setItemIndex(flag("P_Sex") ? 1 : 0);
    txtnationality->setText(text("P_Nation"));
    CxSalaryRate->setValue(Currency::fromRaw(rows.value(0, u"P_SalaryRate"_s).toLongLong()));
    ChbVisitor->setChecked(flag("P_IsMarketMan"));
    Rz_Value->setValue(rows.value(0, u"P_MarketManDefValue"_s).toDouble());
    ChbMessanger->setChecked(flag("P_IsMessenger"));
    return true;
}

bool TFPersonnel_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Typing replaces the month and day.
        if (auto* box = qobject_cast<QLineEdit*>(watched);
            box && (box == txtBDate || box == txtEDate || box == txtFwDate))
            QTimer::singleShot(0, box, [box] { box->setSelection(5, box->text().size() - 5); });
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (watched == cboLSWork && cboLSWork->view()->isVisible())
                return false;
            focusNext(qobject_cast<QWidget*>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFPersonnel_NE::focusNext(QWidget* from)
{
    const auto firstOf = [](std::initializer_list<QWidget*> ws) -> QWidget* {
        for (QWidget* w : ws)
            if (w->isVisible() && w->isEnabled())
                return w;
        return nullptr;
    };
    QWidget* to = nullptr;
    if (from == txtname)
        to = txtmeli;
    else if (from == txtmeli)
        to = txtfaname;
    else if (from == txtfaname)
        to = txtnationality;
    else if (from == txtnationality)
        to = currchildNO;
    else if (from == currchildNO)
        to = txtBDate;
    else if (from == txtBDate)
        to = dateEmpty(txtBDate) ? nullptr : txtmob;
    else if (from == txtmob)
        to = txttell;
    else if (from == txttell)
        to = memoaddres;
    else if (from == memoaddres) {
        cboLSWork->setFocus();
        if (cboLSWork->isVisible())
            cboLSWork->showPopup();
        return;
    } else if (from == cboLSWork)
        to = txtinsuNO;
    else if (from == txtinsuNO)
        to = firstOf({CxSalaryRate, chbActive, chbtimeshift});
    else if (from == CxSalaryRate)
        to = firstOf({chbActive, chbtimeshift});
    else if (from == chbActive)
        to = chbtimeshift;
    else if (from == chbtimeshift)
        to = firstOf({ChbMessanger, ChbVisitor, btnADD});
    else if (from == ChbMessanger)
        to = firstOf({ChbVisitor, txtEDate});
    else if (from == ChbVisitor)
        to = Rz_Value;
    else if (from == Rz_Value)
        to = firstOf({txtEDate, txtFwDate, btnADD});
    else if (from == txtEDate) {
        if (!dateEmpty(txtEDate) && !IsValidSolarDate(txtEDate->text())) {
            ShowInfoMessage(u"تاريخ را صحيح وارد نماييد."_s);
            return;
        }
        to = firstOf({txtFwDate, btnADD});
    } else if (from == txtFwDate)
        to = btnADD;
    if (to)
        to->setFocus();
}

bool PersonnelOutcome::ok() const
{
    return !databaseError && returnValue == server::payroll::PersonnelCreated;
}

PersonnelOutcome createPersonnel(const engine::Params& params, const QString& formName)
{
    const auto outcome =
        CallServer({formName, u"New_Personnel;1"_s, params, newPersonnelErrorText}, kNewPersonnelRefusals);
    PersonnelOutcome out;
    out.databaseError = outcome.failed();
    out.returnValue = outcome.returnValue();
    out.message = outcome.succeeded() ? u"پرسنل جديد به درستي ايجاد شد"_s : outcome.text;
    if (outcome.succeeded())
        out.code = outcome.output(u"P_CODE"_s).toString();
    if (!out.message.isEmpty())
        ShowInfoMessage(out.message);
    return out;
}

bool editPersonnel(const TFPersonnel_NE& dialog, const QString& code, const QString& formName)
{
    const engine::Params p = dialog.newPersonnelParams();
    const auto value = [&p](const char* name) { return p.value(QLatin1String(name)); };
    const bool marketer = value("P_IsMarketMan").toBool();
    const engine::Params bound{
        {u"Code"_s, code.trimmed()},
        {u"Name"_s, value("P_NAME")},
        {u"FName"_s, value("P_FNAME")},
        {u"NCode"_s, personnelTextOrNull(value("P_NCode").toString())},
        {u"Tel"_s, value("P_TEL")},
        {u"Mobile"_s, value("P_MOBILe")},
        {u"Addr"_s, personnelTextOrNull(value("P_ADD").toString())},
        {u"BDate"_s, dialog.txtBDate->text()},
        {u"EDate"_s, dialog.txtEDate->text()},
        {u"Single"_s, value("P_S_TAAHOL")},
        {u"Shift"_s, value("P_S_TIMESHIFT").toBool() ? 1 : 0},
        {u"Active"_s, value("P_IsActive").toBool() ? 1 : 0},
        {u"Sex"_s, value("P_Sex")},
        {u"Status"_s, value("P_LastWorkStatus")},
        {u"Issue"_s, value("P_IssueCode")},
        {u"Children"_s, value("P_ChildNo")},
        {u"Nation"_s, value("P_Nation")},
        // A hidden salary box keeps the stored salary.
        {u"Salary"_s,
         value("P_SalaryRate").isNull() ? QVariant(QMetaType::fromType<qint64>()) : value("P_SalaryRate")},
        {u"Marketer"_s, marketer ? 1 : 0},
        {u"Commission"_s, marketer ? value("P_MarketManDefValue") : QVariant(QMetaType::fromType<double>())},
        {u"Messenger"_s, value("P_IsMessenger").toBool() ? 1 : 0},
    };
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        UPDATE Personnel SET P_Name = :Name, P_FName = :FName, P_NCode = :NCode, P_Tel = :Tel,
        P_Mobile = :Mobile, P_Add = :Addr, P_BDate = :BDate, P_EDate = :EDate, P_S_TAAHOL = :Single,
        P_S_TIMESHIFT = :Shift, P_IsActice = :Active, P_Sex = :Sex, P_LastWorkStatus = :Status,
        P_IssueCode = :Issue, P_ChildNo = :Children, P_Nation = :Nation,
        P_SalaryRate = COALESCE(:Salary, P_SalaryRate), P_IsMarketMan = :Marketer,
        P_MarketManDefValue = CASE WHEN :Marketer = 1 THEN :Commission ELSE P_MarketManDefValue END,
        P_IsMessenger = :Messenger WHERE P_Code = :Code)sql"_s);
    for (auto it = bound.cbegin(); it != bound.cend(); ++it)
        q.setParam(it.key(), it.value());
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        if (ErrorNames(e, u"IX_Personal"_s))
            ShowInfoMessage(u"نام پرسنل نمي توان تکراري باشد"_s);
        else
            ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
        return false;
    }
    // One statement finds and writes the row, so a deletion at another workstation in between is seen.
    if (q.rowsAffected() == 0) {
        ShowInfoMessage(u"اطلاعات پرسنل مورد نظر حذف شده است"_s);
        return false;
    }
    ShowInfoMessage(u"اطلاعات پرسنل مورد نظر اصلاح گرديد"_s);
    return true;
}

PersonnelOutcome deletePersonnel(const QString& code, const QString& formName)
{
    PersonnelOutcome out;
    if (AskMessage(u"مطمئن به حذف اين پرسنل هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return out;
    const auto outcome =
        CallServer({formName, u"del_personnel;1"_s, {{u"P_CODE"_s, code.trimmed()}}, delPersonnelErrorText},
                   kDelPersonnelRefusals);
    out.databaseError = outcome.failed();
    out.returnValue = outcome.returnValue();
    out.message = outcome.succeeded() ? u"پرسنل مورد نظر به درستي حذف شد"_s : outcome.text;
    if (!out.message.isEmpty())
        ShowInfoMessage(out.message);
    return out;
}

QString createPersonnelThroughDialog(QWidget* owner, const QString& formName)
{
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_Create)) {
        ShowInfoMessage(NoPermissionText());
        return {};
    }
    TFPersonnel_NE dialog(owner);
    dialog.setCreating();
    if (ModalRunner::exec(dialog) != 1)
        return {};
    return createPersonnel(dialog.newPersonnelParams(), formName).code;
}

void registerPersonnelDialog()
{
    RegisterFormClass(u"TFPersonnel_NE"_s, [](QWidget* owner) { return new TFPersonnel_NE(owner); });
    NewPersonnelHook.publish(createPersonnelThroughDialog);
    EditPersonnelHook.publish([](QWidget* owner, const QString& code, const QString& formName) {
        TFPersonnel_NE dialog(owner);
        if (!dialog.LoadPersonnelIntoDialog(code)) {
            ShowInfoMessage(u"اطلاعات پرسنل مورد نظر حذف شده است"_s);
            return false;
        }
        if (ModalRunner::exec(dialog) != 1)
            return false;
        return editPersonnel(dialog, code, formName);
    });
    DeletePersonnelHook.publish([](const QString& code, const QString& formName) {
        const PersonnelOutcome out = deletePersonnel(code, formName);
        return out.databaseError ? 0 : out.returnValue;
    });
}

} // namespace parties
