// The task and visit-task pages of the distribution network dialog.

#include "URoutesale_NE.h"
#include "URoutesale_NEShared.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

using routesale::chooseKey;
using routesale::dateEntered;
using routesale::dateText;
using routesale::fillLookup;
using routesale::keyOf;
using routesale::refuse;

// The kept key of the visit task's agent-type rows is VAGK_Type; their VAGK_ID rides under this role.
constexpr int kAgentTypeIdRole = Qt::UserRole + 1;

QHBoxLayout* taskButtons(QWidget* page, QPushButton** ok, QPushButton** cancel)
{
    auto* row = new QHBoxLayout;
    *ok = new QPushButton(u"  تاييد      Ctrl+S"_s, page);
    *cancel = new QPushButton(u"  انصراف    Esc"_s, page);
    row->addWidget(*ok);
    row->addWidget(*cancel);
    row->addStretch();
    return row;
}

QComboBox* taskLookup(QWidget* page, const QString& name, QFormLayout* form, const QString& caption)
{
    auto* box = new QComboBox(page);
    box->setObjectName(name);
    form->addRow(caption, box);
    return box;
}

} // namespace

void TFRoutesale_NE::buildTaskPage()
{
    TB_TaskPage = new QWidget(cxPageControl1);
    TB_TaskPage->setObjectName(u"TB_Task"_s);
    auto* v = new QVBoxLayout(TB_TaskPage);
    auto* form = new QFormLayout;
    Cx_TName = new QLineEdit(TB_TaskPage);
    Cx_TName->setObjectName(u"Cx_TName"_s);
    form->addRow(u"نام وظيفه :"_s, Cx_TName);
    L_Agent = taskLookup(TB_TaskPage, u"L_Agent"_s, form, u"نوع عامل :"_s);
    Cx_TDesc = new QLineEdit(TB_TaskPage);
    Cx_TDesc->setObjectName(u"Cx_TDesc"_s);
    form->addRow(u"توضيحات :"_s, Cx_TDesc);
    v->addLayout(form);
    v->addLayout(taskButtons(TB_TaskPage, &BtnTaskOk, &BtnTaskCancel));
    v->addStretch();
    placePage(TB_Task, TB_TaskPage);
    connect(BtnTaskOk, &QPushButton::clicked, this, &TFRoutesale_NE::confirmActivePage);
    connect(BtnTaskCancel, &QPushButton::clicked, this, [this] { done(2); });
    for (QWidget* w : std::initializer_list<QWidget*>{Cx_TName, L_Agent, Cx_TDesc})
        w->installEventFilter(this);
}

void TFRoutesale_NE::openTaskLookups()
{
    fillLookup(L_Agent, uR"sql(SELECT VAGK_ID, VAGK_Name FROM VA_Kind ORDER BY VAGK_ID)sql"_s, 0, 1);
}

bool TFRoutesale_NE::CHK_Task()
{
    if (Cx_TName->text().trimmed().isEmpty())
        return refuse(u"نام وظيفه را وارد نمائيد."_s, Cx_TName);
    if (keyOf(L_Agent).isEmpty())
        return refuse(u"نوع عامل مربوطه را مشخص نمائيد."_s, L_Agent);
    return true;
}

qint64 TFRoutesale_NE::taskAgentTypeId() const
{
    return keyOf(L_Agent).toLongLong();
}

bool TFRoutesale_NE::setTaskAgentTypeId(qint64 id)
{
    return chooseKey(L_Agent, id == 0 ? QString() : QString::number(id));
}

void TFRoutesale_NE::buildTaskShPage()
{
    TB_TaskShPage = new QWidget(cxPageControl1);
    TB_TaskShPage->setObjectName(u"TB_TaskSh"_s);
    auto* v = new QVBoxLayout(TB_TaskShPage);
    auto* form = new QFormLayout;
    cxMaskEdit1 = routesale::solarDateBox(TB_TaskShPage, u"cxMaskEdit1"_s);
    cxMaskEdit1->setText(DateToSolarStr(QDate::currentDate()));
    form->addRow(u"تاريخ :"_s, cxMaskEdit1);
    L_TKind = taskLookup(TB_TaskShPage, u"L_TKind"_s, form, u"ماهيت عامل :"_s);
    L_TKind->addItem(u"نيروي انساني"_s, u"H"_s);
    L_TKind->addItem(u"ملزومات"_s, u"A"_s);
    L_TKind->setCurrentIndex(-1);
    L_TType = taskLookup(TB_TaskShPage, u"L_TType"_s, form, u"نوع عامل :"_s);
    L_TAgent = taskLookup(TB_TaskShPage, u"L_TAgent"_s, form, u"عامل :"_s);
    L_Task = taskLookup(TB_TaskShPage, u"L_Task"_s, form, u"وظيفه :"_s);
    auto* guyRow = new QHBoxLayout;
    CX_Guy = new QLineEdit(TB_TaskShPage);
    CX_Guy->setObjectName(u"CX_Guy"_s);
    CX_Guy->setReadOnly(true);
    CX_GuyButton = new QPushButton(u"..."_s, TB_TaskShPage);
    Label40 = new QLabel(TB_TaskShPage);
    Label40->setObjectName(u"Label40"_s);
    guyRow->addWidget(CX_Guy, 1);
    guyRow->addWidget(CX_GuyButton);
    guyRow->addWidget(Label40);
    form->addRow(u"مشتري :"_s, guyRow);
    cxMemo1 = new QLineEdit(TB_TaskShPage);
    cxMemo1->setObjectName(u"cxMemo1"_s);
    form->addRow(u"توضيحات :"_s, cxMemo1);
    v->addLayout(form);
    auto* ids = new QHBoxLayout;
    Label42 = new QLabel(TB_TaskShPage);
    Label42->setObjectName(u"Label42"_s);
    Label41 = new QLabel(TB_TaskShPage);
    Label41->setObjectName(u"Label41"_s);
    ids->addWidget(new QLabel(u"کد عامل :"_s, TB_TaskShPage));
    ids->addWidget(Label42);
    ids->addWidget(new QLabel(u"کد وظيفه :"_s, TB_TaskShPage));
    ids->addWidget(Label41);
    ids->addStretch();
    v->addLayout(ids);
    v->addLayout(taskButtons(TB_TaskShPage, &BtnTaskShOk, &BtnTaskShCancel));
    v->addStretch();
    placePage(TB_TaskSh, TB_TaskShPage);

    connect(BtnTaskShOk, &QPushButton::clicked, this, &TFRoutesale_NE::confirmActivePage);
    connect(BtnTaskShCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(L_TKind, &QComboBox::currentIndexChanged, this, &TFRoutesale_NE::L_TKindPropertiesChange);
    connect(L_TType, &QComboBox::currentIndexChanged, this, &TFRoutesale_NE::L_TTypePropertiesChange);
    connect(L_TAgent, &QComboBox::currentIndexChanged, this, &TFRoutesale_NE::L_TAgentChanged);
    connect(L_Task, &QComboBox::currentIndexChanged, this, &TFRoutesale_NE::L_TaskChanged);
    connect(CX_GuyButton, &QPushButton::clicked, this, &TFRoutesale_NE::cxButtonEdit2PropertiesButtonClick);
    for (QWidget* w : std::initializer_list<QWidget*>{cxMaskEdit1, L_TKind, L_TType, L_TAgent, L_Task, CX_Guy,
                                                      cxMemo1})
        w->installEventFilter(this);
}

void TFRoutesale_NE::L_TKindPropertiesChange()
{
    // Type 1000 is offered here, unlike on the agent page.
    const QSignalBlocker quiet(L_TType);
    L_TType->clear();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT VAGK_ID, VAGK_Name, VAGK_Type FROM VA_Kind WHERE VAGK_Kind = :Kind ORDER BY VAGK_ID)sql"_s);
    q.setParam(u"Kind"_s, visitTaskKind());
    q.open();
    for (const engine::Row& r : q.rows().rows) {
        L_TType->addItem(r[1].toString(), r[2].toString().trimmed());
        L_TType->setItemData(L_TType->count() - 1, r[0].toLongLong(), kAgentTypeIdRole);
    }
    L_TType->setCurrentIndex(-1);
    L_TTypePropertiesChange();
}

void TFRoutesale_NE::L_TTypePropertiesChange()
{
    const qint64 type = visitAgentTypeId();
    fillLookup(L_TAgent, uR"sql(SELECT VA_Name, VA_ID FROM VisitAgent Agent WHERE VAGK_ID = :Type ORDER BY VA_ID)sql"_s, 1,
               0, {{u"Type"_s, type}});
    fillLookup(L_Task, uR"sql(SELECT Task_ID, Task_Name FROM VA_Task WHERE VAGK_ID = :Type ORDER BY Task_ID)sql"_s, 0, 1,
               {{u"Type"_s, type}});
    L_TAgentChanged();
    L_TaskChanged();
}

void TFRoutesale_NE::L_TAgentChanged()
{
    Label42->setText(keyOf(L_TAgent));
}

void TFRoutesale_NE::L_TaskChanged()
{
    Label41->setText(keyOf(L_Task));
}

void TFRoutesale_NE::cxButtonEdit2PropertiesButtonClick()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.TabAccCodeEnabled = false;
    request.TabPersonnelEnabled = false;
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (answer.modalResult != CPR_OK || answer.Selected_TH.TH_SelectedKind != SK_GuyCode)
        return;
    if (takeVisitCustomer(answer.Selected_TH.TH_Code, answer.Selected_TH.TH_Name))
        cxMemo1->setFocus();
}

bool TFRoutesale_NE::takeVisitCustomer(const QString& code, const QString& name)
{
    CX_Guy->setText(name);
    Label40->setText(code);
    const auto outcome = RunServerCall({objectName(), u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, code.trimmed()}}});
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    if (outcome.abandoned)
        return false;
    // A failed check leaves the chosen name and code in place.
    if (outcome.returnValue() == -1)
        ShowInfoMessage(u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s);
    return true;
}

bool TFRoutesale_NE::CHL_TaskVisit()
{
    if (!dateEntered(cxMaskEdit1))
        return refuse(u" لطفا  تاريخ  کار را وارد كنيد "_s, cxMaskEdit1);
    if (!IsValidSolarDate(dateText(cxMaskEdit1)))
        return refuse(u"تاريخ  کار را اشتباه وارد کرده ايد."_s, cxMaskEdit1);
    if (keyOf(L_TAgent).isEmpty())
        return refuse(u"عامل مربوطه را مشخص نمائيد."_s, L_TAgent);
    if (keyOf(L_Task).isEmpty())
        return refuse(u"وظيفه را مشخص نمائيد."_s, L_Task);
    return true;
}

QString TFRoutesale_NE::visitTaskKind() const
{
    return keyOf(L_TKind);
}

bool TFRoutesale_NE::setVisitTaskKind(const QString& kind)
{
    const bool found = chooseKey(L_TKind, kind);
    L_TKindPropertiesChange();
    return found;
}

qint64 TFRoutesale_NE::visitAgentTypeId() const
{
    return L_TType->currentIndex() < 0 ? 0 : L_TType->currentData(kAgentTypeIdRole).toLongLong();
}

bool TFRoutesale_NE::setVisitAgentTypeId(qint64 id)
{
    L_TType->setCurrentIndex(L_TType->findData(id, kAgentTypeIdRole));
    return L_TType->currentIndex() >= 0;
}

qint64 TFRoutesale_NE::visitAgentId() const
{
    return keyOf(L_TAgent).toLongLong();
}

bool TFRoutesale_NE::setVisitAgentId(qint64 id)
{
    return chooseKey(L_TAgent, QString::number(id));
}

qint64 TFRoutesale_NE::visitTaskId() const
{
    return keyOf(L_Task).toLongLong();
}

bool TFRoutesale_NE::setVisitTaskId(qint64 id)
{
    return chooseKey(L_Task, QString::number(id));
}

QString TFRoutesale_NE::visitCustomerCode() const
{
    return Label40->text().trimmed();
}

bool TFRoutesale_NE::tasksEnter(QWidget* from)
{
    auto to = [](QWidget* next) {
        next->setFocus();
        if (auto* lookup = qobject_cast<QComboBox*>(next); lookup && lookup->isVisible())
            lookup->showPopup();
        return true;
    };
    auto shows = [](QComboBox* box) { return box->currentIndex() >= 0; };
    // Task: name (when not empty) -> agent type -> description -> OK.
    if (from == Cx_TName)
        return Cx_TName->text().trimmed().isEmpty() ? true : to(L_Agent);
    if (from == L_Agent)
        return shows(L_Agent) ? to(Cx_TDesc) : true;
    if (from == Cx_TDesc)
        return to(BtnTaskOk);
    // Visit task: date -> nature (when enabled, else task) -> type -> agent -> task -> customer -> description.
    if (from == cxMaskEdit1)
        return to(L_TKind->isEnabled() ? static_cast<QWidget*>(L_TKind) : L_Task);
    if (from == L_TKind)
        return shows(L_TKind) ? to(L_TType) : true;
    if (from == L_TType)
        return shows(L_TType) ? to(L_TAgent) : true;
    if (from == L_TAgent)
        return shows(L_TAgent) ? to(L_Task) : true;
    if (from == L_Task)
        return shows(L_Task) ? to(CX_Guy->isEnabled() ? static_cast<QWidget*>(CX_Guy) : cxMemo1) : true;
    if (from == CX_Guy)
        return to(cxMemo1);
    if (from == cxMemo1) {
        confirmActivePage();
        return true;
    }
    return false;
}

} // namespace parties
