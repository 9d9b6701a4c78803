#include "PartyRoutines.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/SettingsFile.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/platform/DataProtection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "server/core/Visibility.h"

#include <QApplication>

namespace parties
{

namespace
{

QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Loyalty texts are sent as typed; only their emptiness is judged on the trimmed text.
QVariant asTypedOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

TMSConnection& yearConnection()
{
    if (!FDM1 || !FDM1->MSConnection1)
        throw std::logic_error("the year connection is not there");
    return *FDM1->MSConnection1;
}

platform::DataProtection workstationProtection()
{
    return platform::DataProtection(SettingsKeyFile(*OpenSettingsFile()));
}

// The parameters both procedures take under the same names.
void addCommon(engine::Params& p, const GuyValues& v)
{
    const std::pair<const char*, const QString*> texts[] = {{"Addr", &v.addr},
                                                            {"Tel", &v.tel},
                                                            {"Tax_Code", &v.taxCode},
                                                            {"Office_Adr", &v.officeAdr},
                                                            {"Office_Tel1", &v.officeTel1},
                                                            {"Office_Tel2", &v.officeTel2},
                                                            {"Fax", &v.fax},
                                                            {"Mail", &v.mail},
                                                            {"Web", &v.web},
                                                            {"Postal_Code", &v.postalCode},
                                                            {"National_Code", &v.nationalCode},
                                                            {"mobile", &v.mobile},
                                                            {"Note", &v.note},
                                                            {"Office_Name", &v.officeName},
                                                            {"Print_Title", &v.printTitle},
                                                            {"GurantName", &v.gurantName},
                                                            {"GurantTel", &v.gurantTel},
                                                            {"GurantMobile", &v.gurantMobile},
                                                            {"GurantAddr", &v.gurantAddr},
                                                            {"GurantDesc", &v.gurantDesc}};
    for (const auto& [name, text] : texts)
        p.insert(QLatin1String(name), textOrNull(*text));
    p.insert(QStringLiteral("G_RFIDCode"), asTypedOrNull(v.rfidCode));
    p.insert(QStringLiteral("G_RFIDPass"), protectedSecret(v.rfidPass));
    p.insert(QStringLiteral("G_SMSNumber"), asTypedOrNull(v.smsNumber));
    p.insert(QStringLiteral("RecommenderID"), asTypedOrNull(v.recommenderId));
    p.insert(QStringLiteral("G_Group"), idOrNull(v.group));
    p.insert(QStringLiteral("G_Region"), idOrNull(v.region));
    p.insert(QStringLiteral("Tax_GKind"), idOrNull(v.taxGKind));
    p.insert(QStringLiteral("Tax_Skind"),
             v.taxSKind >= 0 ? QVariant(v.taxSKind) : QVariant(QMetaType::fromType<int>()));
    p.insert(QStringLiteral("Tax_OstanCode"), idOrNull(v.taxOstan));
    p.insert(QStringLiteral("Tax_CityCode"), idOrNull(v.taxCity));
    p.insert(QStringLiteral("Tax_PreTelCode"), v.taxPreTelCode.trimmed());
}

QString buyerKindOf(const GuyValues& v)
{
    return v.kind == 0 && v.buyerKind.trimmed().toUpper() == u"S" ? QStringLiteral("S") : QStringLiteral("M");
}

void writeActivity(int kind, const QString& text, const QString& code)
{
    if (!CurrentUserCode.isEmpty() && FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), kind, text, code);
}

// The grant by VGuysDef's first character: "A" every user, "N" the creator, "Q" asks; anything else
// grants nothing.
void grantNewGuy(const QString& code, const QString& formName)
{
    if (!FDM2 || !FDM2->VisUserIsActive)
        return;
    const QChar rule = FDM2->VGuysDef.isEmpty() ? QChar() : FDM2->VGuysDef.at(0).toUpper();
    bool everyone = rule == u'A';
    if (rule == u'Q')
        everyone = AskMessage(QStringLiteral("آیا می خواهید به غیر از شما، دسترسی یه این شخص برای سایر "
                                             "کاربران نیزایجاد شود؟"),
                              MsgConfirmation, MbYesNo) == MrYes;
    else if (rule != u'A' && rule != u'N')
        return;
    try {
        GrantGuyVisibility(code, everyone ? QString() : CurrentUserCode);
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
    }
}

void runPhoneBookQuery(const QString& sql, const engine::Params& p)
{
    TMSQuery q(yearConnection());
    q.setSqlText(sql);
    for (auto it = p.begin(); it != p.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execSql();
}

} // namespace

QVariant buildMemList(const QList<int>& groups)
{
    QString list;
    for (const int id : groups) {
        if (!list.isEmpty())
            list += u',';
        list += QString::number(id);
    }
    return list.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(list);
}

engine::Params newGuyParams(const GuyValues& v, GuySource source)
{
    const QString kind = SharedCodeKind.trimmed();
    const bool shareholder = kind.compare(QStringLiteral("SAHAM"), Qt::CaseInsensitive) == 0;
    const QVariant shared = SharedCode.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                           : QVariant(SharedCode.trimmed());
    const QVariant none(QMetaType::fromType<QString>());
    engine::Params p{
        {QStringLiteral("G_Code"), v.code.trimmed()},
        {QStringLiteral("D_SH_Code"), shareholder ? shared : none},
        {QStringLiteral("D_P_Code"), !kind.isEmpty() && !shareholder ? shared : none},
        {QStringLiteral("G_Name"), v.name.trimmed()},
        {QStringLiteral("G_Kind"), v.kind},
        {QStringLiteral("G_Credit"), QVariant::fromValue(v.credit.raw() > 0 ? v.credit : Currency())},
        {QStringLiteral("BYPrice"), QVariant::fromValue(v.opening.raw() > 0 ? v.opening : Currency())},
        {QStringLiteral("BYKind"), v.openingSide == 1 ? 1 : 0},
        {QStringLiteral("LuyalitySitePass"), protectedSecret(v.sitePass)},
    };
    addCommon(p, v);
    if (source != GuySource::Import) {
        p.insert(QStringLiteral("BuyerKind"), buyerKindOf(v));
        p.insert(QStringLiteral("PersonelCode"), textOrNull(v.personelCode));
        p.insert(QStringLiteral("GG_MemList"), buildMemList(v.memberGroups));
    }
    return p;
}

engine::Params editGuyParams(const GuyValues& v)
{
    engine::Params p{
        {QStringLiteral("O_G_Code"), v.code.trimmed()},
        {QStringLiteral("N_G_Name"), v.name.trimmed()},
        {QStringLiteral("N_BYPrice"), QVariant::fromValue(v.opening.raw() > 0 ? v.opening : Currency())},
        {QStringLiteral("N_BYKind"), v.openingSide == 1 ? 1 : 0},
        {QStringLiteral("BuyerKind"), buyerKindOf(v)},
        {QStringLiteral("G_Kind"), v.kind},
        // An edit sends no limit as NULL, where a creation sends 0.
        {QStringLiteral("G_Credit"),
         v.credit.raw() > 0 ? QVariant::fromValue(v.credit) : QVariant(QMetaType::fromType<qint64>())},
        {QStringLiteral("G_Active"), v.active ? 1 : 0},
        {QStringLiteral("LoyaltySitePass"), protectedSecret(v.sitePass)},
        {QStringLiteral("PersonelCode"), textOrNull(v.personelCode)},
        {QStringLiteral("GG_MemList"), buildMemList(v.memberGroups)},
    };
    addCommon(p, v);
    return p;
}

QString newGuyMessage(int returnValue)
{
    switch (returnValue) {
    case 1:
        return QStringLiteral("شخص يا شرکت مورد نظر به درستي ايجاد شد");
    case -1:
        return QStringLiteral("براي شخص مورد نظر مانده حساب بايد ثبت گردد\rاما سند افتتاحيه قطعي شده است");
    case -2:
        return QStringLiteral(
            "براي ثبت مانده حساب شخص،ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد");
    case -3:
        return QStringLiteral("کد شخص يا شرکت تکراري ميباشد");
    case -4:
        return QStringLiteral("نام شخص يا شرکت تکراري ميباشد");
    case -5:
        return QStringLiteral("کد عضويت در باشگاه مشتريان تکراري مي باشد");
    case -8:
        return QStringLiteral("با کد والدي که براي ايجاد اشخاص استفاده مي شود کارشده است");
    case -10:
        return QStringLiteral("در ساخت کد حسابداري براي شرکت ايرادي رخ داده است");
    case -15:
        return QStringLiteral("شماره موبایل وارد شده قبلا برای شخص دیگری تعیین شده است.");
    default:
        return {};
    }
}

QString editGuyMessage(int returnValue)
{
    if (returnValue >= 0)
        return QStringLiteral("تغييرات مورد نظر به درستي اعمال شد");
    switch (returnValue) {
    case -1:
        return QStringLiteral("اطلاعات کاربر مورد نظر در شبکه حذف شده است");
    case -2:
        return QStringLiteral("سند افتتاحيه شما قطعي شده است و امکان اصلاح آن نمي باشد");
    case -3:
        return QStringLiteral("کد عضویت در باشگاه مشتریان قبلاً به شخص دیگری منتسب شده است ");
    case -4:
        return QStringLiteral("شماره موبایل وارد شده قبلاً به شخص دیگری منتسب شده است ");
    case -5:
        return QStringLiteral("شماره تلفن وارد شده قبلاً به شخص دیگری منتسب شده است ");
    case -6:
        return QStringLiteral("شماره فکس وارد شده قبلاً به شخص دیگری منتسب شده است ");
    case -123:
        return QStringLiteral("عمل اصلاح مانده افتتاحيه شخص با مشکل مواجه شد");
    default:
        return QStringLiteral("بروز خطای مدیریت نشده در اصلاح مشخصات مشتری\r\n") +
               QString::number(returnValue);
    }
}

QString delGuyMessage(int returnValue)
{
    switch (returnValue) {
    case 1:
        return QStringLiteral("به درستي حذف شد");
    case -1:
        return QStringLiteral("حساب اين شخص داراي کارکرد است");
    case -2:
        return QStringLiteral("اين شخص به عنوان الحاق در سند بکار رفته است");
    case -3:
        return QStringLiteral("براي شخص مورد نظر ، مانده حساب اوليه درون سند افتتاحيه ثبت شده است\r"
                              "ولي هماکنون سند افتتاحيه به حالت قطعي در آمده است");
    case -5:
        return QStringLiteral("شخص مورد نظر در سيستم داراي کارکرد است و شما نمي توانيد آن را حذف نماييد");
    default:
        return {};
    }
}

QString newGuyErrorText(const engine::EngineError& error)
{
    if (ErrorNames(error, QStringLiteral("PK_Guy")))
        return QStringLiteral("کد شخص نمي توان تکراري باشد");
    // "IX_Guys" is the beginning of "IX_Guys_Acc": the longer name is tested first.
    if (ErrorNames(error, QStringLiteral("IX_Guys_Acc")))
        return QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است");
    if (ErrorNames(error, QStringLiteral("IX_Guys")))
        return QStringLiteral("نام شخص نمي توان تکراري باشد");
    return ServerErrorText(DbInsertErrorText(), error);
}

QVariant protectedSecret(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    if (platform::DataProtection::isProtected(text))
        return text;
    return workstationProtection().protect(text);
}

QString openedSecret(const QString& stored)
{
    return stored.isEmpty() ? QString() : workstationProtection().unprotect(stored);
}

QString makerCodeProposal(const QString& guyCode)
{
    const QString code = guyCode.trimmed();
    return (QStringLiteral("626") + QString(qMax(0, 5 - int(code.size())), u'0') + code).left(8);
}

bool HasPhoneData(const GuyValues& v)
{
    return !v.tel.trimmed().isEmpty() || !v.fax.trimmed().isEmpty() || !v.mobile.trimmed().isEmpty();
}

void GrantGuyVisibility(const QString& guyCode, const QString& userCode)
{
    QString sql = QStringLiteral("UPDATE Users SET Vi_Guys = CASE WHEN Vi_Guys = 'ALL' THEN 'ALL' "
                                 "WHEN Vi_Guys IS NULL THEN :Code ELSE Vi_Guys || ',' || :Code END");
    TMSQuery q(yearConnection());
    if (!userCode.trimmed().isEmpty()) {
        bool ok = false;
        const int user = userCode.trimmed().toInt(&ok);
        if (!ok)
            return; // no user has such a code
        sql += QStringLiteral(" WHERE User_Code = :User");
        q.setParam(QStringLiteral("User"), user);
    }
    q.setSqlText(sql);
    q.setParam(QStringLiteral("Code"), guyCode.trimmed());
    q.execSql();
}

GuyOutcome createGuy(const GuyValues& values, GuySource source, const QString& formName)
{
    const bool silent = source == GuySource::CompanyCreation;
    GuyOutcome out;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_Guy;1"));
    const engine::Params params = newGuyParams(values, source);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        sp.setParam(it.key(), it.value());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        out.databaseError = true;
        out.message = newGuyErrorText(e);
        if (!silent)
            ShowInfoMessage(out.message);
        return out;
    }
    out.returnValue = sp.returnValue();
    out.message = newGuyMessage(out.returnValue);
    if (!silent && !out.message.isEmpty())
        ShowInfoMessage(out.message);
    if (out.returnValue != 1)
        return out;

    const QString code = values.code.trimmed();
    writeActivity(1, QStringLiteral("ایجاد شخص"), code);
    if (source == GuySource::PartyList) {
        if (HasPhoneData(values) &&
            AskMessage(QStringLiteral("آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود"),
                       MsgConfirmation, MbYesNo) == MrYes)
            AddGuyToPhoneBook(values, formName);
        if ((values.kind == 1 || values.kind == 2) &&
            AskMessage(
                QStringLiteral("آيا مي خواهيد شخص مورد نظر به عنوان توليد کننده نيز به سيستم معرفي شود"),
                MsgConfirmation, MbYesNo) == MrYes)
            AddGuyAsMaker(values, formName);
    }
    if (!silent)
        grantNewGuy(code, formName);
    refreshSharedGuy(code);
    return out;
}

GuyOutcome editGuy(const GuyValues& values, const QString& formName)
{
    GuyOutcome out;
    const QString code = values.code.trimmed();
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Edit_Guys;1"));
    const engine::Params params = editGuyParams(values);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        sp.setParam(it.key(), it.value());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        out.databaseError = true;
        out.message = ServerErrorText(DbOperationErrorText(), e);
        ShowInfoMessage(out.message);
        return out;
    }
    out.returnValue = sp.returnValue();
    out.message = editGuyMessage(out.returnValue);
    ShowInfoMessage(out.message);
    if (out.returnValue < 0)
        return out;
    // Written only now: a refused change is no change.
    writeActivity(2, QStringLiteral("اصلاح شخص"), code);
    refreshSharedGuy(code);
    UpdateGuyPhoneEntry(values, formName);
    return out;
}

GuyOutcome deleteGuy(const QString& guyCode, const QString& formName)
{
    GuyOutcome out;
    const QString code = guyCode.trimmed();
    if (AskMessage(QStringLiteral("آيا مطمئن هستيد؟"), MsgWarning, MbYesNo) != MrYes)
        return out;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Del_Guy;1"));
    sp.setParam(QStringLiteral("G_Code"), code);
    try {
        sp.execProc();
        out.returnValue = sp.returnValue();
        out.message = delGuyMessage(out.returnValue);
        if (!out.message.isEmpty())
            ShowInfoMessage(out.message);
        if (out.returnValue == 1)
            writeActivity(3, QStringLiteral("حذف شخص"), code);
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        out.databaseError = true;
        out.message =
            QStringLiteral("اين شخص يا شرکت در اسناد حسابداري کارکرد دارد. شما قادر به حذف آن نميباشيد");
        ShowInfoMessage(out.message);
    }
    refreshSharedGuy(code);
    return out;
}

void AddGuyToPhoneBook(const GuyValues& v, const QString& formName)
{
    const QVariant none(QMetaType::fromType<QString>());
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_Tele;1"));
    const engine::Params p{{QStringLiteral("Guys_Code"), textOrNull(v.code)},
                           {QStringLiteral("Name"), textOrNull(v.name)},
                           {QStringLiteral("Tel_1"), textOrNull(v.tel)},
                           {QStringLiteral("Fax"), textOrNull(v.fax)},
                           {QStringLiteral("Tel_Comany"), textOrNull(v.officeTel1)},
                           {QStringLiteral("Home_Add"), textOrNull(v.addr)},
                           {QStringLiteral("Company_Add"), textOrNull(v.officeAdr)},
                           {QStringLiteral("Mail"), textOrNull(v.mail)},
                           {QStringLiteral("Site"), textOrNull(v.web)},
                           {QStringLiteral("Company"), textOrNull(v.officeName)},
                           {QStringLiteral("Note"), textOrNull(v.note)},
                           {QStringLiteral("Mobile"), textOrNull(v.mobile)},
                           {QStringLiteral("Job_Title"), textOrNull(v.printTitle)},
                           {QStringLiteral("BierthDate"), none},
                           {QStringLiteral("Tel_2"), none},
                           {QStringLiteral("Tel_Home"), none},
                           {QStringLiteral("Title"), none}};
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        sp.setParam(it.key(), it.value());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        ShowInfoMessage(ServerErrorText(DbInsertErrorText(), e));
        return;
    }
    if (sp.returnValue() == -1)
        ShowInfoMessage(QStringLiteral("خزا در ثبت اطلاعات در دفترچه تلفن"));
}

void AddGuyAsMaker(const GuyValues& v, const QString& formName)
{
    QString text;
    if (!InputTextBox(
            QApplication::font(), QStringLiteral("ورود کد سازنده کالا"),
            QStringLiteral("لطفاً کد سازنده کالا را وارد نماييد. اين کد جهت توليد بارکد کالا به کار مي رود "
                           "و بايد از 8 کاراکتر تشکيل شود"),
            makerCodeProposal(v.code), text))
        return;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_Sazandeh;1"));
    sp.setParam(QStringLiteral("SZ_Name"), v.name.trimmed());
    sp.setParam(QStringLiteral("SZ_B_Name"), QVariant(QMetaType::fromType<QString>()));
    sp.setParam(QStringLiteral("M_Code"), text);
    try {
        sp.execProc(); // its answer is not read: the party stands whatever the makers list says
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        ShowInfoMessage(ServerErrorText(DbInsertErrorText(), e));
    }
}

void UpdateGuyPhoneEntry(const GuyValues& v, const QString& formName)
{
    try {
        TMSQuery q(yearConnection());
        q.setSqlText(QStringLiteral("SELECT AutoID FROM TelePhone WHERE Guys_Code = :G"));
        q.setParam(QStringLiteral("G"), v.code.trimmed());
        q.open();
        // Two entries of one party: which one is the party's is not known, so neither is touched.
        if (q.recordCount() != 1)
            return;
        const QVariant id = q.fieldByName(QStringLiteral("AutoID")).value();
        q.close();
        runPhoneBookQuery(
            QStringLiteral("UPDATE TelePhone SET NAME = :Name, TEL_1 = :Tel, Fax = :Fax, Tel_Comany = :OTel, "
                           "Home_Add = :Addr, Company_Add = :OAddr, Mail = :Mail, Site = :Site, "
                           "Company = :Company, Note = :Note, Mobile = :Mobile, Job_Title = :Job, "
                           "Tel_Home = NULL, Title = NULL WHERE AutoID = :Id"),
            {{QStringLiteral("Name"), v.name.trimmed()},
             {QStringLiteral("Tel"), textOrNull(v.tel)},
             {QStringLiteral("Fax"), textOrNull(v.fax)},
             {QStringLiteral("OTel"), textOrNull(v.officeTel1)},
             {QStringLiteral("Addr"), textOrNull(v.addr)},
             {QStringLiteral("OAddr"), textOrNull(v.officeAdr)},
             {QStringLiteral("Mail"), textOrNull(v.mail)},
             {QStringLiteral("Site"), textOrNull(v.web)},
             {QStringLiteral("Company"), textOrNull(v.officeName)},
             {QStringLiteral("Note"), textOrNull(v.note)},
             {QStringLiteral("Mobile"), textOrNull(v.mobile)},
             {QStringLiteral("Job"), textOrNull(v.printTitle)},
             {QStringLiteral("Id"), id}});
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
    }
}

void refreshSharedGuy(const QString& code)
{
    if (!FDM1 || !FDM1->TGuys || !FDM1->TGuys->active())
        return;
    // The counter-sale editions list every party; the others only what the user's Vi_Guys allows.
    const bool everyone = EditionIs(QStringLiteral("VXPOS")) || EditionIs(QStringLiteral("TILLERY"));
    TMSQuery q(yearConnection());
    QString sql = QStringLiteral("SELECT G.* FROM Guys G WHERE G.Guy_Code = :Code");
    engine::Params p{{QStringLiteral("Code"), code.trimmed()}};
    if (!everyone) {
        sql += QStringLiteral(" AND ") + server::core::visibleListCondition(QStringLiteral("Vi_Guys"),
                                                                            QStringLiteral("G.Guy_Code"),
                                                                            /*nullMeansAll=*/true);
        p = server::core::visibilityParams(CurrentUserCode, p);
    }
    q.setSqlText(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    FDM1->TGuys->refreshRowByKey(QStringLiteral("Guy_Code"), code.trimmed(), q.rows());
}

GuyBalance guyBalance(const QString& code)
{
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("usp_Guy_ReView;1"));
    sp.setParam(QStringLiteral("Guy_Code"), code.trimmed());
    sp.execProc();
    if (sp.returnValue() != 0)
        return {};
    return {sp.paramByName(QStringLiteral("_SumBedeh")).asCurrency(),
            sp.paramByName(QStringLiteral("_SumBestan")).asCurrency()};
}

} // namespace parties
