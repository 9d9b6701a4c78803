// The visitor and agent pages of the distribution network dialog.

#include "URoutesale_NE.h"
#include "UPGS_Code.h"
#include "URoutesale_NEShared.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

using routesale::chooseKey;
using routesale::fillLookup;
using routesale::keyOf;
using routesale::refuse;

QLineEdit* peopleLine(QWidget* parent, const QString& name, QFormLayout* form, const QString& caption,
                      bool leftToRight = false)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (leftToRight)
        box->setLayoutDirection(Qt::LeftToRight);
    form->addRow(caption, box);
    return box;
}

QHBoxLayout* okCancelRow(QWidget* page, QPushButton** ok, QPushButton** cancel)
{
    auto* row = new QHBoxLayout;
    *ok = new QPushButton(u"  تاييد      Ctrl+S"_s, page);
    *cancel = new QPushButton(u"  انصراف    Esc"_s, page);
    row->addWidget(*ok);
    row->addWidget(*cancel);
    row->addStretch();
    return row;
}

const QString kAgentTypesSql = uR"sql(
    SELECT VAGK_ID, VAGK_Name FROM VA_Kind WHERE VAGK_Kind = :Kind AND VAGK_ID <> 1000 ORDER BY VAGK_ID)sql"_s;

} // namespace

void TFRoutesale_NE::buildVisitorPage()
{
    TB_VisitorPage = new QWidget(cxPageControl1);
    TB_VisitorPage->setObjectName(u"TB_Visitor"_s);
    auto* v = new QVBoxLayout(TB_VisitorPage);
    Not_Serch = new QStackedWidget(TB_VisitorPage);
    Not_Serch->setObjectName(u"Not_Serch"_s);
    auto* create = new QWidget(Not_Serch);
    auto* cl = new QVBoxLayout(create);
    auto* headers = new QHBoxLayout;
    cxHeader_CREATE = new QPushButton(u"F5 = اطلاعات شخص جديد"_s, create);
    cxHeader_PGS = new QPushButton(u"F6 =  اطلاعات از پرسنل يا سهامدار"_s, create);
    headers->addWidget(cxHeader_CREATE);
    headers->addWidget(cxHeader_PGS);
    cl->addLayout(headers);
    auto* codeRow = new QFormLayout;
    cx_code = new QLineEdit(create);
    cx_code->setObjectName(u"cx_code"_s);
    cx_code->setLayoutDirection(Qt::LeftToRight);
    // At most five typed characters; a proposal set by the form may be longer.
    cx_code->setValidator(new QRegularExpressionValidator(QRegularExpression(u".{0,5}"_s), cx_code));
    codeRow->addRow(u"کد بازارياب :"_s, cx_code);
    cl->addLayout(codeRow);
    cl->addWidget(new QLabel(u"حداکثر کد تا 999999"_s, create));
    Not_Serch->addWidget(create);
    auto* mod = new QWidget(Not_Serch);
    auto* ml = new QFormLayout(mod);
    T_CODE = new QLabel(mod);
    T_CODE->setObjectName(u"T_CODE"_s);
    ml->addRow(u"کد شخص:"_s, T_CODE);
    Not_Serch->addWidget(mod);
    v->addWidget(Not_Serch);

    auto* form = new QFormLayout;
    Cx_Name = peopleLine(TB_VisitorPage, u"Cx_Name"_s, form, u"نام بازارياب :"_s);
    Cx_Famil = peopleLine(TB_VisitorPage, u"Cx_Famil"_s, form, u"نام پدر :"_s);
    Cx_NCode = peopleLine(TB_VisitorPage, u"Cx_NCode"_s, form, u"کد ملي :"_s, true);
    Cx_Tel = peopleLine(TB_VisitorPage, u"Cx_Tel"_s, form, u"تلفن :"_s, true);
    Cx_Mobil = peopleLine(TB_VisitorPage, u"Cx_Mobil"_s, form, u"همراه :"_s, true);
    Cx_Add = peopleLine(TB_VisitorPage, u"Cx_Add"_s, form, u"آدرس :"_s);
    Cx_Title = peopleLine(TB_VisitorPage, u"Cx_Title"_s, form, u"عنوان چاپي :"_s);
    auto* state = new QHBoxLayout;
    Rb_VisitorIdle = new QRadioButton(u"راکد"_s, TB_VisitorPage);
    Rb_VisitorActive = new QRadioButton(u"فعال"_s, TB_VisitorPage);
    Rb_VisitorActive->setChecked(true);
    state->addWidget(Rb_VisitorActive);
    state->addWidget(Rb_VisitorIdle);
    form->addRow(u"وضعيت :"_s, state);
    v->addLayout(form);
    v->addLayout(okCancelRow(TB_VisitorPage, &BtnVisitorOk, &BtnVisitorCancel));
    v->addStretch();
    placePage(TB_Visitor, TB_VisitorPage);

    connect(BtnVisitorOk, &QPushButton::clicked, this, &TFRoutesale_NE::confirmActivePage);
    connect(BtnVisitorCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(cxHeader_CREATE, &QPushButton::clicked, this, &TFRoutesale_NE::cxHeader_CREATESectionClick);
    connect(cxHeader_PGS, &QPushButton::clicked, this, &TFRoutesale_NE::cxHeader_PGSSectionClick);
    for (QWidget* w : {static_cast<QWidget*>(cx_code), static_cast<QWidget*>(Cx_Name),
                       static_cast<QWidget*>(Cx_Famil), static_cast<QWidget*>(Cx_NCode),
                       static_cast<QWidget*>(Cx_Tel), static_cast<QWidget*>(Cx_Mobil),
                       static_cast<QWidget*>(Cx_Add), static_cast<QWidget*>(Cx_Title)})
        w->installEventFilter(this);
}

void TFRoutesale_NE::setVisitorMode(VisitorMode mode)
{
    m_visitorMode = mode;
    Not_Serch->setCurrentIndex(mode == VisitorMode::Create ? 0 : 1);
}

QString TFRoutesale_NE::NextVisitorCode()
{
    const auto outcome = RunServerCall({objectName(), u"VX_NextVisitorCode;1"_s, {{u"V_Code"_s, QVariant()}}});
    m_proposedVisitorCode = outcome.succeeded() ? outcome.output(u"V_Code"_s).toString() : QString();
    return m_proposedVisitorCode;
}

bool TFRoutesale_NE::visitorCodeIsProposal() const
{
    return m_visitorMode == VisitorMode::Create && !m_proposedVisitorCode.isEmpty() &&
           cx_code->text().trimmed() == m_proposedVisitorCode;
}

void TFRoutesale_NE::cxHeader_CREATESectionClick()
{
    // The father's name is kept: a new visitor is often of the same family.
    for (QLineEdit* box : {Cx_Name, Cx_NCode, Cx_Mobil, Cx_Tel, Cx_Add, Cx_Title})
        box->clear();
    Cx_Name->setPalette(QPalette());
    Cx_AgreeCode->clear();
    CX_BDate->clear();
    Cx_EDate->clear();
    L_WageId->setCurrentIndex(-1);
    cx_code->setFocus();
    cx_code->setText(NextVisitorCode());
}

void TFRoutesale_NE::cxHeader_PGSSectionClick()
{
    bool ok = false;
    const QVariant picked = CallFormOperation(kPickSharedPersonOperation, {u"GUYS,PERSONNEL,SAHAM"_s}, &ok);
    if (ok && picked.isValid())
        takeSharedPerson(picked.toMap());
    Cx_Name->setFocus();
}

void TFRoutesale_NE::takeSharedPerson(const QVariantMap& row)
{
    QString name = row.value(u"Name"_s).toString();
    // A name carrying the right-to-left mark ends with one character too many.
    if (name.contains(QChar(0x200F)))
        name.chop(1);
    QPalette info = Cx_Name->palette();
    info.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    Cx_Name->setPalette(info);
    Cx_Name->setText(name);
    Cx_Mobil->setText(row.value(u"Mobile"_s).toString());
    Cx_Tel->setText(row.value(u"Tel"_s).toString());
    Cx_Add->setText(row.value(u"Addr"_s).toString());
    Cx_NCode->setText(row.value(u"NCode"_s).toString());
}

bool TFRoutesale_NE::CHK_Visitor()
{
    const QString code = cx_code->text().trimmed();
    if (code.isEmpty())
        return refuse(u"کد بازارياب را مشخص نمائيد."_s, cx_code);
    bool whole = std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const qint64 number = whole ? code.toLongLong(&whole) : 0;
    if (!whole || number < 1)
        return refuse(u"کد بازارياب بايد عددي صحيح و بزرگتر از صفر باشد."_s, cx_code);
    if (number >= 1000000)
        return refuse(u"کد بازارياب نمي تواند از 999999 بزرگتر باشد."_s, cx_code);
    const struct {
        QLineEdit* box;
        QString message;
    } required[] = {
        {Cx_NCode, u"کد ملي بازارياب را وارد نمائيد."_s},   {Cx_Name, u"نام بازارياب را وارد نمائيد."_s},
        {Cx_Famil, u"نام پدر بازارياب را وارد نمائيد."_s}, {Cx_Mobil, u"شماره همراه بازارياب را وارد نمائيد."_s},
        {Cx_Add, u"آدرس بازارياب را وارد نمائيد."_s},
    };
    for (const auto& r : required)
        if (r.box->text().trimmed().isEmpty())
            return refuse(r.message, r.box);
    return true;
}

bool TFRoutesale_NE::visitorActive() const
{
    return Rb_VisitorActive->isChecked();
}

void TFRoutesale_NE::setVisitorActive(bool active)
{
    (active ? Rb_VisitorActive : Rb_VisitorIdle)->setChecked(true);
}

void TFRoutesale_NE::buildAgentPage()
{
    TB_AgentPage = new QWidget(cxPageControl1);
    TB_AgentPage->setObjectName(u"TB_Agent"_s);
    auto* v = new QVBoxLayout(TB_AgentPage);
    auto* form = new QFormLayout;
    L_Kind = new QComboBox(TB_AgentPage);
    L_Kind->setObjectName(u"L_Kind"_s);
    L_Kind->addItem(u"نيروي انساني"_s, u"H"_s);
    L_Kind->addItem(u"ملزومات"_s, u"A"_s);
    L_Kind->setCurrentIndex(-1);
    form->addRow(u"ماهيت عامل :"_s, L_Kind);
    L_Type = new QComboBox(TB_AgentPage);
    L_Type->setObjectName(u"L_Type"_s);
    form->addRow(u"نوع عامل :"_s, L_Type);
    v->addLayout(form);
    AgentSubPages = new QStackedWidget(TB_AgentPage);
    TBH = new QWidget(AgentSubPages);
    TBH->setObjectName(u"TBH"_s);
    auto* hf = new QFormLayout(TBH);
    Cx_HName = peopleLine(TBH, u"Cx_HName"_s, hf, u"نام :"_s);
    Cx_HNCode = peopleLine(TBH, u"Cx_HNCode"_s, hf, u"کد ملي :"_s, true);
    Cx_HShCode = peopleLine(TBH, u"Cx_HShCode"_s, hf, u"شماره قرارداد :"_s, true);
    Cx_Htel = peopleLine(TBH, u"Cx_Htel"_s, hf, u"تلفن :"_s, true);
    Cx_HMobile = peopleLine(TBH, u"Cx_HMobile"_s, hf, u"همراه :"_s, true);
    Cx_HAdd = peopleLine(TBH, u"Cx_HAdd"_s, hf, u"آدرس :"_s);
    TBA = new QWidget(AgentSubPages);
    TBA->setObjectName(u"TBA"_s);
    auto* af = new QFormLayout(TBA);
    Cx_MName = peopleLine(TBA, u"Cx_MName"_s, af, u"نام :"_s);
    Cx_MNCode = peopleLine(TBA, u"Cx_MNCode"_s, af, u"شماره پلاک :"_s, true);
    Cx_MShCode = peopleLine(TBA, u"Cx_MShCode"_s, af, u"شماره بدنه :"_s, true);
    Cx_MDesc = peopleLine(TBA, u"Cx_MDesc"_s, af, u"توضيحات :"_s);
    AgentSubPages->addWidget(TBH);
    AgentSubPages->addWidget(TBA);
    v->addWidget(AgentSubPages);
    v->addLayout(okCancelRow(TB_AgentPage, &BtnAgentOk, &BtnAgentCancel));
    v->addStretch();
    placePage(TB_Agent, TB_AgentPage);

    connect(BtnAgentOk, &QPushButton::clicked, this, &TFRoutesale_NE::confirmActivePage);
    connect(BtnAgentCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(L_Kind, &QComboBox::currentIndexChanged, this, &TFRoutesale_NE::L_KindPropertiesChange);
    for (QWidget* w : std::initializer_list<QWidget*>{L_Kind, L_Type, Cx_HName, Cx_HNCode, Cx_HShCode, Cx_Htel,
                                                      Cx_HMobile, Cx_HAdd, Cx_MName, Cx_MNCode, Cx_MShCode,
                                                      Cx_MDesc})
        w->installEventFilter(this);
}

void TFRoutesale_NE::L_KindPropertiesChange()
{
    const QString kind = agentKind();
    fillLookup(L_Type, kAgentTypesSql, 0, 1, {{u"Kind"_s, kind}});
    AgentSubPages->setCurrentWidget(kind == u"A" ? TBA : TBH);
}

QString TFRoutesale_NE::agentKind() const
{
    return keyOf(L_Kind);
}

bool TFRoutesale_NE::setAgentKind(const QString& kind)
{
    const bool found = chooseKey(L_Kind, kind);
    L_KindPropertiesChange();
    return found;
}

qint64 TFRoutesale_NE::agentTypeId() const
{
    return keyOf(L_Type).toLongLong();
}

bool TFRoutesale_NE::setAgentTypeId(qint64 id)
{
    return chooseKey(L_Type, id == 0 ? QString() : QString::number(id));
}

bool TFRoutesale_NE::CHK_Agent()
{
    if (agentKind().isEmpty())
        return refuse(u"ماهيت عامل را مشخص کنيد."_s, L_Kind);
    if (keyOf(L_Type).isEmpty())
        return refuse(u"نوع عامل را مشخص کنيد."_s, L_Type);
    const bool person = AgentSubPages->currentWidget() == TBH;
    QLineEdit* name = person ? Cx_HName : Cx_MName;
    if (name->text().trimmed().isEmpty())
        return refuse(u"نام عامل را مشخص کنيد ."_s, name);
    if (person && Cx_HNCode->text().trimmed().isEmpty())
        return refuse(u"کد ملي عامل را مشخص کنيد ."_s, Cx_HNCode);
    if (!person && Cx_MNCode->text().trimmed().isEmpty())
        return refuse(u"شماره پلاک عامل را مشخص نمایید."_s, Cx_MNCode);
    return true;
}

void TFRoutesale_NE::SetParametr()
{
    if (agentKind() == u"H") {
        Ag_Name = Cx_HName->text().trimmed();
        Ag_NCode = Cx_HNCode->text().trimmed();
        Ag_ShCode = Cx_HShCode->text().trimmed();
        Ag_Tel = Cx_Htel->text().trimmed();
        Ag_Mob = Cx_HMobile->text().trimmed();
        Ag_Desc = Cx_HAdd->text().trimmed();
        return;
    }
    // Equipment has no telephone or mobile, whatever the people's boxes still hold.
    Ag_Name = Cx_MName->text().trimmed();
    Ag_NCode = Cx_MNCode->text().trimmed();
    Ag_ShCode = Cx_MShCode->text().trimmed();
    Ag_Desc = Cx_MDesc->text().trimmed();
    Ag_Tel.clear();
    Ag_Mob.clear();
}

bool TFRoutesale_NE::peopleEnter(QWidget* from)
{
    auto filled = [](QLineEdit* box) { return !box->text().trimmed().isEmpty(); };
    auto to = [](QWidget* next) {
        next->setFocus();
        if (auto* lookup = qobject_cast<QComboBox*>(next); lookup && lookup->isVisible())
            lookup->showPopup();
        return true;
    };
    // Visitor: code / name -> national code -> father's name -> telephone -> mobile -> address -> title -> OK.
    if (from == cx_code || from == Cx_Name)
        return filled(static_cast<QLineEdit*>(from)) ? to(Cx_NCode) : true;
    if (from == Cx_NCode)
        return filled(Cx_NCode) ? to(Cx_Famil) : true;
    if (from == Cx_Famil)
        return filled(Cx_Famil) ? to(Cx_Tel) : true;
    if (from == Cx_Tel)
        return to(Cx_Mobil);
    if (from == Cx_Mobil)
        return to(Cx_Add);
    if (from == Cx_Add)
        return to(Cx_Title);
    if (from == Cx_Title)
        return to(BtnVisitorOk);
    // Agent: nature -> type -> the shown sub-page's name.
    if (from == L_Kind)
        return L_Kind->currentIndex() >= 0 ? to(L_Type) : true;
    if (from == L_Type)
        return L_Type->currentIndex() >= 0 ? to(AgentSubPages->currentWidget() == TBH ? Cx_HName : Cx_MName)
                                           : true;
    // People: name -> national code -> contract number -> telephone -> mobile -> address -> OK.
    if (from == Cx_HName)
        return filled(Cx_HName) ? to(Cx_HNCode) : true;
    if (from == Cx_HNCode)
        return filled(Cx_HNCode) ? to(Cx_HShCode) : true;
    if (from == Cx_HShCode)
        return to(Cx_Htel);
    if (from == Cx_Htel)
        return to(Cx_HMobile);
    if (from == Cx_HMobile)
        return to(Cx_HAdd);
    if (from == Cx_HAdd)
        return to(BtnAgentOk);
    // Equipment: name -> plate -> body -> description -> OK.
    if (from == Cx_MName)
        return filled(Cx_MName) ? to(Cx_MNCode) : true;
    if (from == Cx_MNCode)
        return filled(Cx_MNCode) ? to(Cx_MShCode) : true;
    if (from == Cx_MShCode)
        return to(Cx_MDesc);
    if (from == Cx_MDesc)
        return to(BtnAgentOk);
    return false;
}

} // namespace parties
