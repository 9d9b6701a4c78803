#include "USalaryAgent.h"

#include "PayrollData.h"

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EnterMoves.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/payroll/AgentProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

namespace s = server::payroll;

const QString kAddition = u"اضافه شونده بر حقوق"_s;
const QString kDeduction = u"کسر شونده از حقوق"_s;
const QString kFixed = u"ثابت"_s;
const QString kFormula = u"فرمولي"_s;
const QString kContinuous = u"مستمر"_s;
const QString kDebit = u"بدهکار"_s;
const QString kCredit = u"بستانکار"_s;
const QString kDeleteError = u"خطا در حذف اطلاعات از بانک اطلاعاتي"_s;

int agentRowOf(const QTableView* view, const gridkit::PickerRows* rows)
{
    const int r = view->currentIndex().row();
    return r >= 0 && r < rows->rowCount() ? r : -1;
}

QString agentDeleteError(const engine::EngineError& e)
{
    return kDeleteError + u"\r\n"_s + e.nativeCode() + u"\r\n"_s + e.serverMessage();
}

// A formula the server's formula check refused: the check's own message.
void showFormulaRefusal(const CallOutcome& outcome)
{
    if (!outcome.failed() && outcome.returnValue() == s::AgentFormulaRefused)
        ShowInfoMessage(outcome.output(u"Message"_s).toString());
}

} // namespace

TFAgent_New::TFAgent_New(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FAgent_New"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"عامل جديد"_s);

    auto* idBox = new QGroupBox(u"مشخصات عامل"_s, this);
    auto* il = new QFormLayout(idBox);
    EdName = new QLineEdit(idBox);
    EdName->setObjectName(u"EdName"_s);
    CbType = new QComboBox(idBox);
    CbType->setObjectName(u"CbType"_s);
    CbType->addItems({kDeduction, kAddition});
    CbType->setCurrentIndex(1);
    EdDesc = new QLineEdit(idBox);
    il->addRow(u"نام عامل:"_s, EdName);
    il->addRow(u"نوع عامل:"_s, CbType);
    il->addRow(u"توضيحات:"_s, EdDesc);

    auto* valueBox = new QGroupBox(u"مقدار عامل"_s, this);
    auto* vl = new QFormLayout(valueBox);
    CbKind = new QComboBox(valueBox);
    CbKind->setObjectName(u"CbKind"_s);
    CbKind->addItems({kFixed, kFormula});
    CbShape = new QComboBox(valueBox);
    CbShape->setObjectName(u"CbShape"_s);
    CbShape->addItems({kContinuous, u"نامستمر"_s});
    vl->addRow(u"نحوه محاسبه عــــامـــــــل:"_s, CbKind);
    vl->addRow(u"نحوه پرداخت :"_s, CbShape);
    ValuePages = new QStackedWidget(valueBox);
    auto* amountPage = new QWidget(ValuePages);
    auto* al = new QFormLayout(amountPage);
    EdAmount = new QLineEdit(u"0"_s, amountPage);
    EdAmount->setObjectName(u"EdAmount"_s);
    al->addRow(u"مبلغ پيش فرض:"_s, EdAmount);
    ValuePages->addWidget(amountPage);
    auto* formulaPage = new QWidget(ValuePages);
    auto* fl = new QVBoxLayout(formulaPage);
    MemoFormula = new QPlainTextEdit(formulaPage);
    MemoFormula->setReadOnly(true);
    MemoFormula->setMaximumHeight(60);
    QTextOption rightToLeft = MemoFormula->document()->defaultTextOption();
    rightToLeft.setTextDirection(Qt::RightToLeft);
    rightToLeft.setAlignment(Qt::AlignRight);
    MemoFormula->document()->setDefaultTextOption(rightToLeft);
    BtnFormula = new QPushButton(u"ايجاد فرمول جديد"_s, formulaPage);
    fl->addWidget(MemoFormula);
    fl->addWidget(BtnFormula);
    ValuePages->addWidget(formulaPage);
    vl->addRow(ValuePages);

    auto* accBox = new QGroupBox(this);
    auto* accl = new QFormLayout(accBox);
    ChAccounting = new QCheckBox(u"آيا بر اسناد حسابداري تاثير گذار است؟"_s, accBox);
    ChAccounting->setObjectName(u"ChAccounting"_s);
    CbAccount = new QComboBox(accBox);
    CbAccount->setObjectName(u"CbAccount"_s);
    const engine::ResultSet accounts = fetchRows(uR"sql(SELECT A.Acc_Code, A.Acc_Name FROM Accounting_Code A
        JOIN Jary J ON J.J_Code = A.Acc_Code WHERE J.E_Code = :E ORDER BY A.Acc_Code)sql"_s,
                                                 {{u"E"_s, s::kAgentAccountEntity}});
    for (const engine::Row& r : accounts.rows)
        CbAccount->addItem(r.value(1).toString().trimmed() + u"  ("_s + r.value(0).toString() + u")"_s,
                           r.value(0));
    CbAccount->setCurrentIndex(-1);
    LbAccount = new QLabel(accBox);
    CbSide = new QComboBox(accBox);
    CbSide->addItems({kDebit, kCredit});
    accl->addRow(ChAccounting);
    accl->addRow(u"انتخاب حساب معين عامل :"_s, CbAccount);
    accl->addRow(u"شماره حساب :"_s, LbAccount);
    accl->addRow(u"عملکرد عـــامل وقتي مقدار آن مثبت است:"_s, CbSide);

    auto* subject = new QGroupBox(u"مشموليت"_s, this);
    auto* sl = new QVBoxLayout(subject);
    ChInsurance = new QCheckBox(u"مشمول بيمه مي باشد؟"_s, subject);
    ChTax = new QCheckBox(u"مشمول ماليات مي باشد؟"_s, subject);
    ChDaily = new QCheckBox(u"آيا تعداد روز کارکرد در مقدار عامل تاثير گذار است؟"_s, subject);
    for (QCheckBox* c : {ChInsurance, ChTax, ChDaily})
        sl->addWidget(c);

    auto* showBox = new QGroupBox(this);
    auto* shl = new QFormLayout(showBox);
    ChSlip = new QCheckBox(u"نمايش در فيش پرسنل"_s, showBox);
    EdSlipName = new QLineEdit(showBox);
    ChRoll = new QCheckBox(u"نمايش در ليست حقوقي"_s, showBox);
    EdRollName = new QLineEdit(showBox);
    shl->addRow(ChSlip);
    shl->addRow(u"نام عمل در فيش پرسنل:"_s, EdSlipName);
    shl->addRow(ChRoll);
    shl->addRow(u"نام عامل در ليست حقوقي:"_s, EdRollName);

    BtnOk = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(BtnOk, &QPushButton::clicked, this, &TFAgent_New::OkClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(u"Ctrl+S"_s), this), &QShortcut::activated, this,
            &TFAgent_New::OkClick);
    connect(BtnFormula, &QPushButton::clicked, this, &TFAgent_New::FormulaClick);
    connect(CbKind, &QComboBox::currentIndexChanged, this, &TFAgent_New::kindChanged);
    // The name is copied into both display names as it is typed.
    connect(EdName, &QLineEdit::textEdited, this, [this](const QString& t) {
        EdSlipName->setText(t);
        EdRollName->setText(t);
    });
    const auto follow = [](QCheckBox* check, QList<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->setEnabled(check->isChecked());
        connect(check, &QCheckBox::toggled, check, [widgets](bool on) {
            for (QWidget* w : widgets)
                w->setEnabled(on);
        });
    };
    follow(ChSlip, {EdSlipName});
    follow(ChRoll, {EdRollName});
    follow(ChAccounting, {CbAccount, CbSide});
    connect(CbAccount, &QComboBox::currentIndexChanged, this,
            [this] { LbAccount->setText(CbAccount->currentData().toString()); });

    auto* grid = new QGridLayout;
    grid->addWidget(idBox, 0, 0);
    grid->addWidget(valueBox, 0, 1);
    grid->addWidget(accBox, 1, 0);
    grid->addWidget(subject, 1, 1);
    grid->addWidget(showBox, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnBack);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);
    kindChanged();

    // Enter walks the boxes in the dialog's order; a ticked check box leads to its own box.
    auto* enter = new EnterMoves(this, [this](QWidget* from) -> QWidget* {
        const bool amountPage = ValuePages->currentIndex() == 0;
        if (from == EdName)
            return CbType;
        if (from == CbType)
            return EdDesc;
        if (from == EdDesc || from == CbSide)
            return ChSlip;
        if (from == ChSlip)
            return ChSlip->isChecked() ? static_cast<QWidget*>(EdSlipName) : ChRoll;
        if (from == EdSlipName)
            return ChRoll;
        if (from == ChRoll)
            return ChRoll->isChecked() ? static_cast<QWidget*>(EdRollName) : ChInsurance;
        if (from == EdRollName)
            return ChInsurance;
        if (from == ChAccounting)
            return ChAccounting->isChecked() ? static_cast<QWidget*>(CbAccount) : ChInsurance;
        if (from == CbAccount)
            return CbSide;
        if (from == ChInsurance)
            return ChTax;
        if (from == ChTax)
            return ChDaily;
        if (from == ChDaily || from == EdAmount || from == BtnFormula)
            return BtnOk;
        if (from == CbKind)
            return amountPage ? static_cast<QWidget*>(EdAmount) : BtnFormula;
        if (from == CbShape)
            return amountPage ? static_cast<QWidget*>(EdAmount) : BtnOk;
        if (from == BtnOk)
            return BtnBack;
        return nullptr;
    });
    enter->watch({EdName, CbType, EdDesc, ChSlip, EdSlipName, ChRoll, EdRollName, ChAccounting, CbAccount,
                  CbSide, ChInsurance, ChTax, ChDaily, EdAmount, BtnFormula, CbKind, CbShape, BtnOk});
}

void TFAgent_New::kindChanged()
{
    const bool formula = CbKind->currentText() == kFormula;
    if (formula && EdName->isEnabled() && EdName->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"نام عامل را مشخص کنيد"_s);
        CbKind->setCurrentIndex(0);
        EdName->setFocus();
        return;
    }
    ValuePages->setCurrentIndex(formula ? 1 : 0);
    BtnFormula->setEnabled(formula);
}

void TFAgent_New::FormulaClick()
{
    // The formula editor writes back the Persian and the script form of the formula.
    bool ok = false;
    const QVariant result = CallFormOperation(u"EditSalaryFormula"_s, {EnglishFormula, currentAgentID}, &ok);
    const QStringList texts = result.toStringList();
    if (!ok || texts.size() != 2)
        return;
    FarsiFormula = texts[0];
    EnglishFormula = texts[1];
    MemoFormula->setPlainText(QString(FarsiFormula).replace(u"\r\n"_s, u"\n"_s));
    ShowInfoMessage(u"فرمول جديد به درستي ايجاد شد"_s);
}

void TFAgent_New::OkClick()
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowInfoMessage(text);
        focus->setFocus();
    };
    if (EdName->text().trimmed().isEmpty())
        return refuse(u"نام عامل را وارد نماييد"_s, EdName);
    if (CbType->currentIndex() < 0)
        return refuse(u"نوع عامل را مشخص کنيد"_s, CbType);
    if (ChSlip->isChecked() && EdSlipName->text().trimmed().isEmpty())
        return refuse(u"در صورت تمايل به نمايش عامل در فيش نام آن بايد وارد شود"_s, EdSlipName);
    if (ChRoll->isChecked() && EdRollName->text().trimmed().isEmpty())
        return refuse(u"در صورت تمايل به نمايش عامل در ليست حقوقي نام آن را وارد کنيد"_s, EdRollName);
    if (ChAccounting->isChecked() && CbAccount->currentIndex() < 0)
        return refuse(u"حساب را انتخاب کنيد"_s, CbAccount);
    if (ChAccounting->isChecked() && CbSide->currentIndex() < 0)
        return refuse(u"عملکرد عامل را انتخاب کنيد"_s, CbSide);
    accept();
}

QVariantMap TFAgent_New::values() const
{
    const bool formula = CbKind->currentText() == kFormula;
    const Currency amount = typedRials(EdAmount->text());
    const auto textOrNull = [](const QLineEdit* e) {
        return e->text().trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(e->text().trimmed());
    };
    return {{u"AgentID"_s, 0},
            {u"Ag_Name"_s, EdName->text().trimmed()},
            {u"Ag_Desc"_s, textOrNull(EdDesc)},
            {u"cPayslip"_s, textOrNull(EdSlipName)},
            {u"cPayroll"_s, textOrNull(EdRollName)},
            {u"VisibleInPaySleep"_s, ChSlip->isChecked()},
            {u"VisibleInPayroll"_s, ChRoll->isChecked()},
            {u"Ag_Type"_s, CbType->currentIndex() == 0 ? 1 : 0},
            {u"Ag_Kind"_s, formula ? 1 : 0},
            {u"PosEffectShouldBe"_s, CbSide->currentText() == kDebit ? 0 : 1},
            {u"Ag_AccCode"_s, ChAccounting->isChecked() || !LbAccount->text().isEmpty()
                                  ? QVariant(LbAccount->text())
                                  : QVariant(QMetaType::fromType<QString>())},
            {u"EffectedByIssiue"_s, ChInsurance->isChecked()},
            {u"EffectedByTax"_s, ChTax->isChecked()},
            {u"EffectedByDailyWork"_s, ChDaily->isChecked()},
            {u"Ag_Formula"_s,
             formula ? EnglishFormula : (amount.isZero() ? QString() : amount.toString(-1, false))},
            {u"Ag_PersianFormula"_s, formula ? FarsiFormula : QString()},
            {u"Ag_Shape"_s, CbShape->currentText() == kContinuous ? 1 : 0},
            {u"Ag_IsReadOnly"_s, 0}};
}

void TFAgent_New::load(const QVariantMap& row)
{
    setWindowTitle(u"اصلاح مشخصات عامل"_s);
    EdName->setText(row.value(u"Ag_Name"_s).toString());
    EdDesc->setText(row.value(u"Ag_Desc"_s).toString());
    CbType->setCurrentIndex(row.value(u"Ag_Type"_s).toInt() == 1 ? 0 : 1);
    ChSlip->setChecked(row.value(u"VisibleInPaySleep"_s).toInt() != 0);
    EdSlipName->setText(row.value(u"cPayslip"_s).toString());
    ChRoll->setChecked(row.value(u"VisibleInPayroll"_s).toInt() != 0);
    EdRollName->setText(row.value(u"cPayroll"_s).toString());
    const QString account = row.value(u"Ag_AccCode"_s).toString();
    CbAccount->setCurrentIndex(CbAccount->findData(account));
    LbAccount->setText(account);
    CbSide->setCurrentText(row.value(u"PosEffectShouldBe"_s).toInt() != 0 ? kCredit : kDebit);
    ChInsurance->setChecked(row.value(u"EffectedByIssiue"_s).toInt() != 0);
    ChTax->setChecked(row.value(u"EffectedByTax"_s).toInt() != 0);
    ChDaily->setChecked(row.value(u"EffectedByDailyWork"_s).toInt() != 0);
    const bool formula = row.value(u"Ag_Kind"_s).toInt() == 1;
    EdName->setEnabled(false);
    CbType->setEnabled(false);
    CbKind->setEnabled(false);
    CbKind->setCurrentIndex(formula ? 1 : 0);
    if (formula) {
        EnglishFormula = row.value(u"Ag_Formula"_s).toString();
        FarsiFormula = row.value(u"Ag_PersianFormula"_s).toString();
        MemoFormula->setPlainText(QString(FarsiFormula).replace(u"\r\n"_s, u"\n"_s));
    } else {
        const auto amount = Currency::parse(row.value(u"Ag_Formula"_s).toString().trimmed());
        EdAmount->setText(amount ? amount->toString(0, false) : u"0"_s);
    }
    CbShape->setCurrentIndex(row.value(u"Ag_Shape"_s).toInt() == 1 ? 0 : 1);
}

TFSalaryAgent::TFSalaryAgent(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FSalaryAgent"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"اختصاص عوامل "_s);
    Pages = new QStackedWidget(this);

    // ---- Element list.
    auto* list = new QWidget(Pages);
    Agents = new gridkit::PickerRows({{u"نوع عامل"_s, u"TypeText"_s},
                                      {u"نوع پرداخت"_s, u"ShapeText"_s},
                                      {u"نام در فيش حقوقي"_s, u"cPayroll"_s},
                                      {u"نام در فيش پرسنل"_s, u"cPayslip"_s},
                                      {u"نام عامل"_s, u"Ag_Name"_s},
                                      {u"کد عامل"_s, u"AgentID"_s}},
                                     this);
    cxGridAgents = rowsView(list, Agents, u"cxGridAgents"_s);
    EdSearch = new QLineEdit(list);
    EdSearch->setObjectName(u"EdSearch"_s);
    connect(EdSearch, &QLineEdit::textEdited, this, &TFSalaryAgent::search);
    connect(EdSearch, &QLineEdit::returnPressed, cxGridAgents, qOverload<>(&QWidget::setFocus));
    BtnNew = new QPushButton(u"F2    ايجاد "_s, list);
    BtnEdit = new QPushButton(u"F3    اصلاح "_s, list);
    BtnDelete = new QPushButton(u"حذف"_s, list);
    BtnAssign = new QPushButton(u"تخصيص عامل به پرسنل"_s, list);
    BtnBack = new QPushButton(u"بازگشت    Esc  "_s, list);
    connect(BtnNew, &QPushButton::clicked, this, &TFSalaryAgent::NewClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TFSalaryAgent::EditClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFSalaryAgent::DeleteClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAssign, &QPushButton::clicked, this, [this] {
        // The register's current employee.
        TMSQuery* people = FDM1 ? FDM1->TPersonnel : nullptr;
        const QString code = people ? people->fieldByName(u"P_Code"_s).asString().trimmed() : QString();
        if (code.isEmpty()) {
            ShowInfoMessage(u"کد پرسنل اشتباه است"_s);
            return;
        }
        showAssignment(code, people->fieldByName(u"P_Name"_s).asString());
    });
    // The list's exports: the grid as it stands, under the group's export right.
    BtnExport = new QToolButton(list);
    BtnExport->setText(u"استخراج داده ها"_s);
    BtnExport->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(BtnExport);
    for (const QString& kind : {u"Excel"_s, u"Html"_s, u"Text"_s, u"Xml"_s})
        exportMenu->addAction(kind, this, [this, kind] {
            if (const auto format = gridkit::gridExportFormatOf(kind))
                gridkit::exportGridInteractive(*cxGridAgents, *format, u"لیست عوامل حقوقی"_s, objectName(),
                                               this);
        });
    BtnExport->setMenu(exportMenu);
    gridkit::makeRoomForMenuArrow(*BtnExport);
    auto* ll = new QVBoxLayout(list);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(u"جستجو با نام عامل:"_s));
    searchRow->addWidget(EdSearch, 1);
    ll->addLayout(searchRow);
    ll->addWidget(cxGridAgents, 1);
    auto* lb = new QHBoxLayout;
    for (QPushButton* b : {BtnNew, BtnEdit, BtnDelete, BtnAssign})
        lb->addWidget(b);
    lb->addWidget(BtnExport);
    lb->addStretch();
    lb->addWidget(BtnBack);
    ll->addLayout(lb);
    Pages->addWidget(list);

    // ---- Assignment page of one employee.
    auto* assign = new QWidget(Pages);
    EdPCode = new QLineEdit(assign);
    EdPCode->setReadOnly(true);
    EdPName = new QLineEdit(assign);
    EdPName->setReadOnly(true);
    Assigned = new gridkit::PickerRows(
        {{u"کد عامل"_s, u"Ag_LName"_s}, {u"نام عامل"_s, u"Ag_Name"_s}, {u"ويرايش مقدار عامل"_s, u"PA_Vlu"_s}},
        this);
    cxGridAssigned = rowsView(assign, Assigned, u"cxGridAssigned"_s);
    FreeAdditions = new gridkit::PickerRows(
        {{u"نام عامل - اضافه شونده"_s, u"Ag_Name"_s}, {u"کد عامل"_s, u"AgentID"_s}}, this);
    FreeDeductions = new gridkit::PickerRows(
        {{u"نام عامل - کسر شونده"_s, u"Ag_Name"_s}, {u"کد عامل"_s, u"AgentID"_s}}, this);
    FreeTabs = new QTabWidget(assign);
    cxGridFreeAdd = rowsView(FreeTabs, FreeAdditions, u"cxGridFreeAdd"_s);
    cxGridFreeDed = rowsView(FreeTabs, FreeDeductions, u"cxGridFreeDed"_s);
    FreeTabs->addTab(cxGridFreeAdd, u"اضافات"_s);
    FreeTabs->addTab(cxGridFreeDed, u"کسورات"_s);
    BtnAssignOne = new QPushButton(u"<"_s, assign);
    BtnAssignOne->setObjectName(u"BtnAssignOne"_s);
    BtnRemoveOne = new QPushButton(u">"_s, assign);
    BtnValue = new QPushButton(u"ويرايش مقدار عامل"_s, assign);
    BtnAssignBack = new QPushButton(u"بازگشت    Esc"_s, assign);
    connect(BtnAssignOne, &QPushButton::clicked, this, &TFSalaryAgent::AssignClick);
    connect(BtnRemoveOne, &QPushButton::clicked, this, &TFSalaryAgent::RemoveClick);
    connect(BtnValue, &QPushButton::clicked, this, &TFSalaryAgent::ValueClick);
    connect(cxGridAssigned, &QTableView::doubleClicked, this, &TFSalaryAgent::ValueClick);
    connect(BtnAssignBack, &QPushButton::clicked, this, [this] {
        if (KA_FormOption == 1)
            reject();
        else
            Pages->setCurrentIndex(0);
    });
    auto* al = new QVBoxLayout(assign);
    auto* who = new QHBoxLayout;
    who->addWidget(new QLabel(u"کد پرسنل :"_s));
    who->addWidget(EdPCode);
    who->addWidget(new QLabel(u"نام پرسنل :"_s));
    who->addWidget(EdPName, 1);
    al->addLayout(who);
    al->addWidget(new QLabel(u"انتخاب عواملي که در حقوق محاسبه مي گردد."_s));
    auto* lists = new QHBoxLayout;
    auto* mine = new QGroupBox(u"ليست عوامل موجود براي  پرسنل "_s, assign);
    auto* ml = new QVBoxLayout(mine);
    ml->addWidget(cxGridAssigned);
    ml->addWidget(BtnValue);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(BtnAssignOne);
    arrows->addWidget(BtnRemoveOne);
    arrows->addStretch();
    auto* free = new QGroupBox(u"ليست عوامل موجود"_s, assign);
    auto* fl = new QVBoxLayout(free);
    fl->addWidget(FreeTabs);
    lists->addWidget(mine, 1);
    lists->addLayout(arrows);
    lists->addWidget(free, 1);
    al->addLayout(lists, 1);
    auto* ab = new QHBoxLayout;
    ab->addStretch();
    ab->addWidget(BtnAssignBack);
    al->addLayout(ab);
    Pages->addWidget(assign);

    auto* root = new QVBoxLayout(this);
    root->addWidget(Pages);
    resize(900, 560);
    gridkit::applyCurrentGridStyle(*this);
    refreshAgents();
}

void TFSalaryAgent::refreshAgents()
{
    const int keep = currentAgentRow();
    Agents->setRows(fetchRows(uR"sql(SELECT S.*,
        CASE WHEN S.Ag_Type = 0 THEN 'اضافه شونده' ELSE 'کسرشونده' END AS TypeText,
        CASE WHEN S.Ag_Shape = 1 THEN 'مستمر' ELSE 'نامستمر' END AS ShapeText
        FROM SalaryAgent S ORDER BY S.AgentID)sql"_s));
    if (Agents->rowCount() > 0)
        cxGridAgents->setCurrentIndex(Agents->index(std::clamp(keep, 0, Agents->rowCount() - 1), 0));
}

int TFSalaryAgent::currentAgentRow() const
{
    return agentRowOf(cxGridAgents, Agents);
}

void TFSalaryAgent::search(const QString& text)
{
    for (int r = 0; r < Agents->rowCount(); ++r)
        if (Agents->value(r, u"Ag_Name"_s).toString().startsWith(text, Qt::CaseSensitive)) {
            cxGridAgents->setCurrentIndex(Agents->index(r, 0));
            return;
        }
}

void TFSalaryAgent::keyPressEvent(QKeyEvent* event)
{
    const bool onList = Pages->currentIndex() == 0;
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        if (onList || KA_FormOption == 1)
            reject();
        else
            Pages->setCurrentIndex(0);
        return;
    case Qt::Key_F2:
        if (onList)
            NewClick();
        return;
    case Qt::Key_F3:
        if (onList)
            EditClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFSalaryAgent::NewClick()
{
    if (!CurrentAccess.FH_SalaryAgent.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    TFAgent_New dialog(this);
    const int result = ModalRunner::exec(dialog);
    refreshAgents();
    if (result != QDialog::Accepted)
        return;
    const Refusals<> refusals{
        {{s::AgentNameTaken, u"نام وارد شده براي عامل موجود است نام ديگري انتخاب کنيد"_s},
         {s::AgentCodeTaken, u"کد عامل در سيستم موجود است "_s},
         {s::AgentFailed, u"عمليات ايجاد عامل جديد با شکست مواجه شد"_s},
         {s::AgentFormulaRefused, QString()}},
        {},
        [](int code) { return code == s::AgentCreated; }};
    const auto outcome =
        CallServer({objectName(), u"New_SalaryAgent;1"_s, dialog.values(),
                    [](const engine::EngineError& e) {
                        const QString t = e.serverMessage();
                        return t.contains(u"PK_SalaryAgent"_s) ? u"کد عامل نمي توان تکراري باشد"_s
                               : t.contains(u"IX_SalaryAgent"_s) ? u"نام عامل نمي توان تکراري باشد"_s
                                                                 : u"DB_Insert_Err"_s;
                    }},
                   refusals);
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    showFormulaRefusal(outcome);
    refreshAgents();
    if (outcome.succeeded()) {
        ShowInfoMessage(u"عامل جديدي به درستي ثبت شد"_s);
        cxGridAgents->setCurrentIndex(Agents->index(Agents->rowCount() - 1, 0));
    }
}

void TFSalaryAgent::EditClick()
{
    if (!CurrentAccess.FH_SalaryAgent.contains(TypeItem::TI_Edit)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    const int row = currentAgentRow();
    if (row < 0)
        return;
    QVariantMap values;
    for (const char* c :
         {"Ag_Name", "Ag_Desc", "Ag_Type", "Ag_Kind", "Ag_Formula", "Ag_PersianFormula", "Ag_Shape",
          "VisibleInPaySleep", "cPayslip", "VisibleInPayroll", "cPayroll", "PosEffectShouldBe", "Ag_AccCode",
          "EffectedByIssiue", "EffectedByTax", "EffectedByDailyWork"})
        values.insert(QString::fromLatin1(c), Agents->value(row, QString::fromLatin1(c)));
    TFAgent_New dialog(this);
    dialog.currentAgentID = Agents->value(row, u"AgentID"_s).toInt();
    dialog.load(values);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    QVariantMap p = dialog.values();
    p.insert(u"AgentID"_s, Agents->value(row, u"AgentID"_s));
    const Refusals<> refusals{{{s::AgentEditMissing, u"اصلاح اطلاعات عامل با مشکل مواجه شد"_s},
                               {s::AgentFailed, u"اصلاح اطلاعات عامل با مشکل مواجه شد"_s},
                               {s::AgentFormulaRefused, QString()}},
                              {},
                              [](int code) { return code == s::AgentEdited; }};
    const auto outcome = CallServer({objectName(), u"Edit_SalaryAgent;1"_s, p}, refusals);
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    showFormulaRefusal(outcome);
    refreshAgents();
    if (outcome.succeeded())
        ShowInfoMessage(u"اطلاعات عامل به درستي اصلاح شد"_s);
}

void TFSalaryAgent::DeleteClick()
{
    if (!CurrentAccess.FH_SalaryAgent.contains(TypeItem::TI_Delete)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    const int row = currentAgentRow();
    if (row < 0)
        return;
    if (Agents->value(row, u"IsReadOnly"_s).toInt() != 0) {
        ShowInfoMessage(u"عامل مورد نظر يك عامل سيستمي مي باشد و شما نمي توانيد آن را حذف نماييد"_s);
        return;
    }
    if (AskMessage(u"مطمئن به حذف عامل هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const Refusals<> refusals{
        {{s::AgentAssigned, u"اين عامل به پرسنل اختصاص داده شده است امکان حذف آن وجود ندارد"_s},
         {s::AgentOnPayslip, u"اين عامل در فيش حقوقي موجود است امکان حذف آن وجود ندارد"_s},
         {s::AgentInFormula, u"در ايجاد يک فرمول از اين فرمول از اين عامل استفاده شده است"_s},
         {s::AgentInContract, u"اين عامل به يک قرارداد اختصاص داده شده است. امکان حذف وجود ندارد."_s},
         {s::AgentDeleteFailed, u"حذف عامل با مشکل مواجه شد"_s}},
        {},
        [](int code) { return code == s::AgentDeleted; }};
    const auto outcome = CallServer({objectName(),
                                     u"Del_SalaryAgent;1"_s,
                                     {{u"AgentID"_s, Agents->value(row, u"AgentID"_s)}},
                                     agentDeleteError},
                                    refusals);
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    if (outcome.succeeded()) {
        refreshAgents();
        ShowInfoMessage(u"عامل مورد نظر به درستي حذف شد"_s);
    }
}

void TFSalaryAgent::showAssignment(const QString& code, const QString& name)
{
    Selected_Personel = code;
    EdPCode->setText(code);
    EdPName->setText(name);
    if (Ag_Type == u"1"_s)
        FreeTabs->setCurrentIndex(1);
    Pages->setCurrentIndex(1);
    refreshAssignment();
}

void TFSalaryAgent::refreshAssignment()
{
    const QVariantMap p{{u"C"_s, Selected_Personel}};
    QVariantMap mine = p;
    const bool oneType = Ag_Type == u"0"_s || Ag_Type == u"1"_s;
    if (oneType)
        mine.insert(u"K"_s, Ag_Type.toInt());
    Assigned->setRows(fetchRows(u"SELECT PA.*, S.Ag_LName, S.Ag_Name, S.Ag_Kind FROM PersonnelAgent PA "
                                u"JOIN SalaryAgent S ON S.AgentID = PA.AgentID WHERE PA.P_Code = :C"_s +
                                    (oneType ? u" AND S.Ag_Type = :K"_s : QString()) +
                                    u" ORDER BY S.Ag_RowOrder, S.AgentID"_s,
                                mine));
    for (const auto& [rows, type] : {std::pair{FreeAdditions, 0}, std::pair{FreeDeductions, 1}})
        rows->setRows(
            fetchRows(uR"sql(SELECT AgentID, Ag_Name FROM SalaryAgent WHERE Ag_Shape = 1 AND Ag_Type = :K
            AND AgentID NOT IN (SELECT AgentID FROM PersonnelAgent WHERE P_Code = :C) ORDER BY Ag_RowOrder)sql"_s,
                      {{u"C"_s, Selected_Personel}, {u"K"_s, type}}));
    for (QTableView* v : {cxGridAssigned, cxGridFreeAdd, cxGridFreeDed})
        if (v->model()->rowCount() > 0)
            v->setCurrentIndex(v->model()->index(0, 0));
}

void TFSalaryAgent::AssignClick()
{
    const bool additions = FreeTabs->currentIndex() == 0;
    QTableView* view = additions ? cxGridFreeAdd : cxGridFreeDed;
    gridkit::PickerRows* rows = additions ? FreeAdditions : FreeDeductions;
    const int row = agentRowOf(view, rows);
    if (rows->rowCount() == 0 || row < 0) {
        ShowInfoMessage(u"هيچ دادهاي براي اختصاص وجود ندارد"_s);
        return;
    }
    const Refusals<> refusals{{{s::AssignBadAgent, u"کد عامل اشتباه است"_s},
                               {s::AssignBadEmployee, u"کد پرسنل اشتباه است"_s},
                               {s::AssignAlready, u"اين عامل قبلا به اين پرسنل نسبت داده شده است"_s},
                               {s::AssignNeedsAgents, QString()}},
                              {},
                              [](int code) { return code == s::AgentAssignedToEmployee; }};
    const auto outcome =
        CallServer({objectName(),
                    u"AssignPersonnelAgent;1"_s,
                    {{u"P_Code"_s, Selected_Personel}, {u"AgentID"_s, rows->value(row, u"AgentID"_s)}},
                    [](const engine::EngineError&) { return u"DB_Insert_Err"_s; }},
                   refusals);
    if (outcome.returnValue() == s::AssignNeedsAgents && !outcome.failed()) {
        QString text = u"عامل انتخاب شده به عامل هاي زير وابسته است:\r\n"_s;
        for (const QString& code : outcome.output(u"Missing"_s).toString().split(u',', Qt::SkipEmptyParts))
            text += code + u","_s;
        ShowInfoMessage(text + u"\r\n"_s + u"ابتدا اين عوامل را انتخاب کنيد"_s);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    } else if (outcome.succeeded()) {
        ShowInfoMessage(u"عامل به درستي به پرسنل مورد نظر نسبت داده شد"_s);
    }
    refreshAssignment();
}

void TFSalaryAgent::RemoveClick()
{
    const int row = agentRowOf(cxGridAssigned, Assigned);
    if (row < 0 || AskMessage(u"مطمئن به حذف عامل براي پرسنل هستيد"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const QVariant agent = Assigned->value(row, u"AgentID"_s);
    const Refusals<> refusals{
        {{s::RemoveInContract, u"عامل مورد نظر در قرارداد پرسنل حذف شده است. امکان حذف وجود ندارد."_s},
         {s::RemoveUsedByFormula, QString()},
         {s::RemoveNotAssigned, QString()}},
        {},
        [](int code) { return code == s::AgentRemoved; }};
    const auto outcome = CallServer({objectName(),
                                     u"RemoveAssignAgent;1"_s,
                                     {{u"AgentID"_s, agent}, {u"P_Code"_s, Selected_Personel}},
                                     agentDeleteError},
                                    refusals);
    if (outcome.returnValue() == s::RemoveUsedByFormula && !outcome.failed()) {
        const engine::ResultSet users =
            fetchRows(uR"sql(SELECT AgentID FROM PersonnelAgent WHERE P_Code = :C
            AND AgentID <> :A AND PA_Vlu LIKE :L)sql"_s,
                      {{u"C"_s, Selected_Personel},
                       {u"A"_s, agent},
                       {u"L"_s, u"%"_s + Assigned->value(row, u"Ag_LName"_s).toString() + u"%"_s}});
        if (!users.isEmpty()) {
            QString text =
                u"عوامل زير به اين عامل وابسته هستند درصورت تمايل ابتدا\r\nاين عوامل را حذف نماييد: "_s;
            for (const engine::Row& r : users.rows)
                text += r.value(0).toString() + u" , "_s;
            ShowInfoMessage(text);
        }
        return;
    }
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    if (outcome.succeeded()) {
        refreshAssignment();
        ShowInfoMessage(u"عامل مورد نظر به درستي حذف شد"_s);
    }
}

void TFSalaryAgent::ValueClick()
{
    const int row = agentRowOf(cxGridAssigned, Assigned);
    if (row < 0)
        return;
    if (Assigned->value(row, u"Ag_Kind"_s).toInt() == 1) {
        // A formula element's value is the employee's formula: the formula editor's.
        CallFormOperation(u"EditPersonnelFormula"_s, {Selected_Personel, Assigned->value(row, u"AgentID"_s)});
        refreshAssignment();
        return;
    }
    const QString name = Assigned->value(row, u"Ag_Name"_s).toString();
    const auto current = Currency::parse(Assigned->value(row, u"PA_Vlu"_s).toString().trimmed());
    Currency amount;
    if (!InputAmountBox(font(), u"تعيين مبلغ عامل  "_s + name,
                        u"مبلغ اين عامل را براي پرسنل وارد نماييد:\r\n\r\nنام عامل: "_s + name,
                        current.value_or(Currency()), Currency(), Currency(), amount))
        return;
    const Refusals<> refusals{
        {{s::AgentValueNotAssigned, u"کد عامل اشتباه است"_s}, {s::AgentValueNotAnAmount, u"DB_Insert_Err"_s}},
        {},
        [](int code) { return code == s::AgentValueSet; }};
    const auto outcome = CallServer({objectName(),
                                     u"Set_PersonnelAgentValue;1"_s,
                                     {{u"P_Code"_s, Selected_Personel},
                                      {u"AgentID"_s, Assigned->value(row, u"AgentID"_s)},
                                      {u"PA_Vlu"_s, amount.toString(-1, false)},
                                      {u"PA_Desc"_s, QString()}},
                                     [](const engine::EngineError&) { return u"DB_Insert_Err"_s; }},
                                    refusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    refreshAssignment();
    ShowInfoMessage(u"مقدار مورد نظر به درستي ثبت شد"_s);
}

void registerSalaryAgentForms()
{
    RegisterFormClass(u"TFSalaryAgent"_s, [](QWidget* owner) { return new TFSalaryAgent(owner); });
    // One employee's assignment page alone (employee code, name, element type "0"/"1" or empty).
    RegisterFormOperation(u"AssignEmployeeElements"_s, [](const QVariantList& args) -> QVariant {
        TFSalaryAgent form;
        form.KA_FormOption = 1;
        form.Ag_Type = args.value(2).toString();
        form.showAssignment(args.value(0).toString(), args.value(1).toString());
        ModalRunner::exec(form);
        return true;
    });
}

} // namespace payroll
