#include "UDraftGuys.h"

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
#include "core/ui/PickerRows.h"
#include "server/parties/GuyDraft.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

QVariant draftTextOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

const QString kDraftNextYearExists = u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در "
                                     "هنگام انتقال اطلاعات به سال مالي آتي\r\nايجاد حساب در اين سال غير ممکن "
                                     "مي باشد"_s;

// The party holding the value in the column (a program constant); empty when none does.
QString partyHolding(const char* column, const QString& value)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT MIN(Guy_Code) FROM Guys WHERE %1 = :V)sql"_s.arg(QLatin1String(column)));
    q.setParam(u"V"_s, value);
    q.open();
    return q.rows().rowCount() ? q.rows().rows[0][0].toString().trimmed() : QString();
}

const Refusals<> kNewGuyDraftRefusals{
    {{server::parties::GuyDraftMobileTaken, u"شماره موبایل مورد نظر قبلا ثبت شده است"_s},
     {server::parties::GuyDraftPostalCodeTaken, u"کد پستی مورد نظر قبلا ثبت شده است"_s},
     {server::parties::GuyDraftNationalCodeTaken, u"کد ملی مورد نظر قبلا ثبت شده است"_s},
     {server::parties::GuyDraftMailTaken, u"ایمیل مورد نظر قبلا ثبت شده است"_s},
     {server::parties::GuyDraftTelTaken, u"شماره تلفن مورد نظر قبلا ثبت شده است"_s},
     {server::parties::GuyDraftFailed, u"در ثبت مشتری پیشنهادی خطایی رخ داده است"_s}},
    {},
    [](int code) { return code == server::parties::GuyDraftCreated; },
};

// The party constraints first, the account index before the name index whose name it begins with; any
// other error gets the shared insert-error text with its number.
QString newGuyDraftErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, u"PK_Guy"_s))
        return u"کد شخص نمي توان تکراري باشد"_s;
    if (ErrorNames(e, u"IX_Guys_Acc"_s))
        return u"از کدهاي حسابداري اين شخص يکبار استفاده شده است"_s;
    if (ErrorNames(e, u"IX_Guys"_s))
        return u"نام شخص نمي توان تکراري باشد"_s;
    return ServerErrorText(DbInsertErrorText(), e);
}

} // namespace

QString outletCode()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT OzCode FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    q.open();
    return q.rows().rowCount() ? q.rows().rows[0][0].toString().trimmed() : QString();
}

TFDraftGuys_NE::TFDraftGuys_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FDraftGuys_NE"_s);
    setWindowTitle(u" ايجاد اشخاص پیشنهادی"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    const QString digits = u"[0-9-]*"_s;
    const QString latin = u"[A-Za-z0-9_.*@-]*"_s;
    EdGName = NewLineBox(this, u"EdGName"_s, 62);
    EdMeliCode = NewLineBox(this, u"EdMeliCode"_s, 20, digits);
    EdHomeTel = NewLineBox(this, u"EdHomeTel"_s, 11, digits);
    EdMobile = NewLineBox(this, u"EdMobile"_s, 11, digits);
    EdAddress = NewLineBox(this, u"EdAddress"_s, 150);
    EdPostalCode = NewLineBox(this, u"EdPostalCode"_s, 20, digits);
    EdMail = NewLineBox(this, u"EdMail"_s, 0, latin);
    EdWWW = NewLineBox(this, u"EdWWW"_s, 0, latin);
    for (QLineEdit* box : {EdMeliCode, EdHomeTel, EdMobile, EdPostalCode, EdMail, EdWWW})
        box->setLayoutDirection(Qt::LeftToRight);
    f->addRow(u"نـــام  :"_s, EdGName);
    f->addRow(u"کد ملي :"_s, EdMeliCode);
    f->addRow(u"تلفن :"_s, EdHomeTel);
    f->addRow(u"موبايل :"_s, EdMobile);
    f->addRow(u"آدرس :"_s, EdAddress);
    f->addRow(u"کد پستي :"_s, EdPostalCode);
    f->addRow(u"EMail :"_s, EdMail);
    f->addRow(u": WWW"_s, EdWWW);
    layout->addLayout(f);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"  انصراف    Esc"_s, this);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFDraftGuys_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    addFormShortcut(this, QKeySequence(u"Ctrl+S"_s), [this] { confirmClick(); });
    const std::pair<QLineEdit*, QLineEdit*> chain[] = {{EdGName, EdMeliCode}, {EdMeliCode, EdHomeTel},
                                                       {EdHomeTel, EdMobile},  {EdMobile, EdAddress},
                                                       {EdAddress, EdPostalCode}, {EdPostalCode, EdMail},
                                                       {EdMail, EdWWW}};
    for (const auto& [from, to] : chain)
        connect(from, &QLineEdit::returnPressed, to, qOverload<>(&QWidget::setFocus));
    connect(EdWWW, &QLineEdit::returnPressed, this, &TFDraftGuys_NE::confirmClick);
}

bool TFDraftGuys_NE::CheckEntries()
{
    const QString name = EdGName->text().trimmed();
    const QString mobile = EdMobile->text().trimmed();
    const QString duplicate = u"اطلاعات مشترک وارد شده تکراری میباشد\r\nکد مشترک عبارت است از : %1 "_s;
    QString holder;
    struct Rule {
        std::function<bool()> fails;
        std::function<QString()> message;
        QLineEdit* focus;
        bool select = false;
    };
    const Rule rules[] = {
        {[&] { return name.isEmpty(); }, [] { return u"نام مشتری را مشخص نماييد"_s; }, EdGName},
        {[&] { return mobile.isEmpty(); }, [] { return u"تلفن همراه مشتری را مشخص نماييد"_s; }, EdMobile},
        {[&] { return mobile.size() != 11 || !mobile.startsWith(u"09"_s); },
         [] { return u"شماره تلفن همراه مشترک را با دقت وارد نمایید"_s; }, EdMobile},
        {[&] { return !(holder = partyHolding("G_Name", name)).isEmpty(); }, [&] { return duplicate.arg(holder); },
         EdGName, true},
        {[&] { return !(holder = partyHolding("mobile", mobile)).isEmpty(); }, [&] { return duplicate.arg(holder); },
         EdMobile, true},
        {[] { return ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year); },
         [] { return kDraftNextYearExists; }, EdGName},
    };
    for (const Rule& rule : rules) {
        if (!rule.fails())
            continue;
        ShowInfoMessage(rule.message());
        rule.focus->setFocus();
        if (rule.select)
            rule.focus->selectAll();
        return false;
    }
    return true;
}

void TFDraftGuys_NE::confirmClick()
{
    if (CheckEntries())
        done(1);
}

void TFDraftGuys_NE::reject()
{
    if (!EdGName->text().trimmed().isEmpty() &&
        AskMessage(u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    done(3);
}

engine::Params TFDraftGuys_NE::draftParams(const QString& outlet) const
{
    const QVariant none(QMetaType::fromType<QString>());
    engine::Params p{{u"RefKind"_s, QString::fromLatin1(server::parties::kGuyDraftFromOutlet)},
                     {u"Ref_OzCode"_s, draftTextOrNull(outlet)},
                     {u"Ref_VCode"_s, none},
                     {u"G_Name"_s, EdGName->text().trimmed()},
                     {u"G_Tel"_s, draftTextOrNull(EdHomeTel->text())},
                     {u"G_mobile"_s, draftTextOrNull(EdMobile->text())},
                     {u"G_PostalCode"_s, draftTextOrNull(EdPostalCode->text())},
                     {u"G_NCode"_s, draftTextOrNull(EdMeliCode->text())},
                     {u"G_Addr"_s, draftTextOrNull(EdAddress->text())},
                     {u"G_Mail"_s, draftTextOrNull(EdMail->text())},
                     {u"G_Web"_s, draftTextOrNull(EdWWW->text())}};
    for (const char* n : {"G_SugUser", "G_SugPass", "Ref_IemiCode", "Ref_Mail", "G_FacePic", "G_FPicType",
                          "G_signPic", "G_SPicType", "G_LatPoint", "G_LongPoint", "G_ShopArea"})
        p.insert(QLatin1String(n), none);
    return p;
}

TFDraftGuys::TFDraftGuys(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"FDraftGuys"_s);
    setWindowTitle(u"معرفي اشخاص و شرکتها"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    EdSearchName = new QLineEdit(this);
    EdSearchName->setObjectName(u"EdSearchName"_s);
    EdSearchCode = new QLineEdit(this);
    EdSearchCode->setObjectName(u"EdSearchCode"_s);
    search->addWidget(new QLabel(u"جستجوي نام :"_s, this));
    search->addWidget(EdSearchName);
    search->addWidget(new QLabel(u"جستجوي کد :"_s, this));
    search->addWidget(EdSearchCode);
    layout->addLayout(search);
    MsDraft = new gridkit::PickerRows({{u"کد"_s, u"GD_RID"_s},
                                       {u"تاریخ درخواست"_s, u"ReqDate"_s},
                                       {u"نام"_s, u"G_Name"_s},
                                       {u"تلفن"_s, u"G_Tel"_s},
                                       {u"ش.همراه"_s, u"G_Mobile"_s},
                                       {u"کد ملی"_s, u"G_NCode"_s},
                                       {u"آدرس"_s, u"G_Addr"_s},
                                       {u"کد پستی"_s, u"G_PostalCode"_s},
                                       {u"وب سایت"_s, u"G_Web"_s},
                                       {u"ایمیل"_s, u"G_Mail"_s}},
                                      this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(MsDraft);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(cxGrid1, 1);
    auto* buttons = new QHBoxLayout;
    BtnNew = new QPushButton(u"F2   جــديد "_s, this);
    BtnBack = new QPushButton(u"بازگشت    Esc"_s, this);
    buttons->addWidget(BtnNew);
    buttons->addWidget(BtnBack);
    layout->addLayout(buttons);
    connect(BtnNew, &QPushButton::clicked, this, &TFDraftGuys::newClick);
    connect(BtnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(EdSearchName, &QLineEdit::textChanged, this, &TFDraftGuys::searchName);
    connect(EdSearchCode, &QLineEdit::textChanged, this, &TFDraftGuys::searchCode);
    addFormShortcut(this, QKeySequence(u"F2"_s), [this] { newClick(); });
    addFormShortcut(this, QKeySequence(u"Esc"_s), [this] { close(); });
    loadList();
}

void TFDraftGuys::loadList()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT * FROM Guy_Draft ORDER BY GD_RID)sql"_s);
    q.open();
    MsDraft->setRows(q.rows());
}

void TFDraftGuys::searchName(const QString& text)
{
    MsDraft->setPatternFilter(u"G_Name"_s, text);
}

// The proposals carry no party code: the code search filters the proposal's own number.
void TFDraftGuys::searchCode(const QString& text)
{
    MsDraft->setPatternFilter(u"GD_RID"_s, text);
}

bool TFDraftGuys::newClick()
{
    if (!CurrentAccess.F_OZDraftGuy.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    TFDraftGuys_NE dialog(this);
    if (ModalRunner::exec(dialog) != 1)
        return false;
    const auto outcome = CallServer(
        {objectName(), u"[New_GuyDraft];1"_s, dialog.draftParams(outletCode()), newGuyDraftErrorText},
        kNewGuyDraftRefusals);
    const bool stored =
        !outcome.failed() && !outcome.abandoned && outcome.returnValue() == server::parties::GuyDraftCreated;
    if (stored) {
        ShowInfoMessage(u"شخص يا شرکت مورد نظر به درستي ايجاد شد"_s);
        loadList();
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    return stored;
}

void registerDraftGuysForms()
{
    RegisterFormClass(u"TFDraftGuys"_s, [](QWidget* owner) { return new TFDraftGuys(owner); });
}

} // namespace parties
