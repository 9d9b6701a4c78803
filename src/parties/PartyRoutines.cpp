/*
 * Creates, edits and deletes parties through the procedures New_Guy, Edit_Guys and Del_Guy, and
 * carries the result over to the phone book, the makers list and the shared party list. Input from
 * a Guys row or from named parameters becomes a GuyValues, which newGuyParams or editGuyParams
 * turns into procedure parameters. The answer is judged by a refusal table per procedure and
 * returned as a GuyOutcome. Follow-up work after a creation or an edit runs only on success. The
 * code leans on shared state: the data modules FDM1 and FDM2, CurrentUserCode, SharedCode and
 * SharedCodeKind.
 */
#include "PartyRoutines.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/SettingsFile.h"
#include "core/data/StoredSecrets.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/data/VisibilityGrant.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "server/core/Visibility.h"
#include "server/parties/PartyBalances.h"
#include "server/parties/PartyProcedures.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// Blank text becomes a NULL that still carries the string type: "  " gives NULL, " 12 " gives
// "12".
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

// Zero and negative ids mean nothing was chosen. guyValuesFrom reads a missing id as 0, so it goes
// out as NULL here.
QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

// The parameters both procedures take under the same names.
void addCommon(engine::Params& p, const GuyValues& v)
{
    // The table holds pointers into v and is used up within this call. A name added here is sent
    // to both New_Guy and Edit_Guys, so both procedures must take it.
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
    p.insert(u"G_RFIDCode"_s, asTypedOrNull(v.rfidCode));
    // The value is expected as readable text; guyValuesFrom has already opened a password that
    // came from a stored row.
    p.insert(u"G_RFIDPass"_s, protectedSecret(v.rfidPass));
    p.insert(u"G_SMSNumber"_s, asTypedOrNull(v.smsNumber));
    p.insert(u"RecommenderID"_s, asTypedOrNull(v.recommenderId));
    p.insert(u"G_Group"_s, idOrNull(v.group));
    p.insert(u"G_Region"_s, idOrNull(v.region));
    p.insert(u"Tax_GKind"_s, idOrNull(v.taxGKind));
    // 0 is a real value for this field, so absence is marked by -1 and idOrNull, which would turn
    // 0 into NULL, cannot be used.
    p.insert(u"Tax_Skind"_s, v.taxSKind >= 0 ? QVariant(v.taxSKind) : QVariant(QMetaType::fromType<int>()));
    p.insert(u"Tax_OstanCode"_s, idOrNull(v.taxOstan));
    p.insert(u"Tax_CityCode"_s, idOrNull(v.taxCity));
    // Unlike the texts in the table above, a blank here is not turned into a NULL variant.
    p.insert(u"Tax_PreTelCode"_s, v.taxPreTelCode.trimmed());
}

// "S" holds only for kind 0. A party of kind 1 with buyerKind "S" is sent as "M", and so is a
// blank or unknown value.
QString buyerKindOf(const GuyValues& v)
{
    return v.kind == 0 && v.buyerKind.trimmed().toUpper() == u"S" ? u"S"_s : u"M"_s;
}

// Without a current user or without FDM1 nothing is logged, and the caller is not told. The user
// code has to be numeric text, as it is converted to int.
void writeActivity(int kind, const QString& text, const QString& code)
{
    if (!CurrentUserCode.isEmpty() && FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), kind, text, code);
}

QString grantOthersQuestion()
{
    return u"آیا می خواهید به غیر از شما، دسترسی یه این شخص برای سایر کاربران نیزایجاد شود؟"_s;
}

void grantNewGuy(const QString& code, const QString& formName)
{
    // Without FDM2 the default for new parties cannot be read, so no grant is made.
    if (FDM2)
        GrantNewCodeByDefault(VisibilityList::Guys, code, FDM2->VGuysDef, grantOthersQuestion(), formName);
}

// Binds each entry of p to the parameter of the same name in sql. Engine errors are not caught
// here; UpdateGuyPhoneEntry handles them.
void runPhoneBookQuery(const QString& sql, const engine::Params& p)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = p.begin(); it != p.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execSql();
}

// These texts serve both the live routines and the newGuyMessage family, so a return value reads
// the same either way.
const QString kGuyCreatedText = u"شخص يا شرکت مورد نظر به درستي ايجاد شد"_s;
const QString kGuyEditedText = u"تغييرات مورد نظر به درستي اعمال شد"_s;
const QString kGuyDeletedText = u"به درستي حذف شد"_s;

// New_Guy: an answer neither created nor listed shows nothing.
const Refusals<> kNewGuyRefusals{
    {{server::parties::GuyOpeningFinal,
      u"براي شخص مورد نظر مانده حساب بايد ثبت گردد\rاما سند افتتاحيه قطعي شده است"_s},
     {server::parties::GuyNoCapitalAccount,
      u"براي ثبت مانده حساب شخص،ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد"_s},
     {server::parties::GuyCodeTaken, u"کد شخص يا شرکت تکراري ميباشد"_s},
     {server::parties::GuyNameTaken, u"نام شخص يا شرکت تکراري ميباشد"_s},
     {server::parties::GuyMembershipTaken, u"کد عضويت در باشگاه مشتريان تکراري مي باشد"_s},
     {server::parties::GuyHeadingPosted, u"با کد والدي که براي ايجاد اشخاص استفاده مي شود کارشده است"_s},
     {server::parties::GuyAccountFailed, u"در ساخت کد حسابداري براي شرکت ايرادي رخ داده است"_s},
     {server::parties::GuyMobileTaken, u"شماره موبایل وارد شده قبلا برای شخص دیگری تعیین شده است."_s}},
    {},
    [](int code) { return code == server::parties::GuyCreated; },
};

// Edit_Guys: every answer from 0 up is a success.
const Refusals<> kEditGuyRefusals{
    {{server::parties::EditGuyMissing, u"اطلاعات کاربر مورد نظر در شبکه حذف شده است"_s},
     {server::parties::EditOpeningFinal, u"سند افتتاحيه شما قطعي شده است و امکان اصلاح آن نمي باشد"_s},
     {server::parties::EditMembershipTaken, u"کد عضویت در باشگاه مشتریان قبلاً به شخص دیگری منتسب شده است "_s},
     {server::parties::EditMobileTaken, u"شماره موبایل وارد شده قبلاً به شخص دیگری منتسب شده است "_s},
     {server::parties::EditTelTaken, u"شماره تلفن وارد شده قبلاً به شخص دیگری منتسب شده است "_s},
     {server::parties::EditFaxTaken, u"شماره فکس وارد شده قبلاً به شخص دیگری منتسب شده است "_s},
     {server::parties::EditOpeningFailed, u"عمل اصلاح مانده افتتاحيه شخص با مشکل مواجه شد"_s}},
    u"بروز خطای مدیریت نشده در اصلاح مشخصات مشتری\r\n%1"_s,
};

// Del_Guy: an answer neither deleted nor listed shows nothing.
const Refusals<> kDelGuyRefusals{
    {{server::parties::DelGuyPosted, u"حساب اين شخص داراي کارکرد است"_s},
     {server::parties::DelGuyAttached, u"اين شخص به عنوان الحاق در سند بکار رفته است"_s},
     {server::parties::DelGuyOpeningFinal,
      u"براي شخص مورد نظر ، مانده حساب اوليه درون سند افتتاحيه ثبت شده است\r"
      "ولي هماکنون سند افتتاحيه به حالت قطعي در آمده است"_s},
     {server::parties::DelGuyUsed,
      u"شخص مورد نظر در سيستم داراي کارکرد است و شما نمي توانيد آن را حذف نماييد"_s}},
    {},
    [](int code) { return code == server::parties::GuyDeleted; },
};

// The error's content is ignored: whatever the engine reports during a delete, the user gets this
// one text.
QString delGuyErrorText(const engine::EngineError&)
{
    return u"اين شخص يا شرکت در اسناد حسابداري کارکرد دارد. شما قادر به حذف آن نميباشيد"_s;
}

// New_Tele: only a name and phone already listed is told; the other refusals show nothing.
const Refusals<> kNewTeleRefusals{
    {{server::parties::TeleNameAndPhoneTaken, u"خزا در ثبت اطلاعات در دفترچه تلفن"_s}},
    {},
};

QString partyInsertErrorText(const engine::EngineError& error)
{
    return ServerErrorText(DbInsertErrorText(), error);
}

// What CallServer tells the user for `code` under `table`: empty for a success.
QString partyRefusalText(const Refusals<>& table, int code)
{
    // The listed codes come first, so a code given its own text shows it even where succeeds would
    // accept it. After that a success gives an empty text, and what remains falls to the table's
    // otherwise text.
    for (const Refusal<NoFocus>& r : table.listed)
        if (r.code == code)
            return r.text;
    if (table.succeeds(code))
        return {};
    // Only a text with a place for the code gets it filled in. Tables with an empty otherwise,
    // such as kNewGuyRefusals, yield an empty text, which createGuy and deleteGuy take as nothing
    // to show.
    return table.otherwise.contains(u"%1") ? table.otherwise.arg(code) : table.otherwise;
}

} // namespace

GuyValues guyValuesFrom(const std::function<QVariant(const QString&)>& value, GuyValuesFrom from)
{
    // The two sources differ in the key of the code, the key and form of the passwords, the active
    // flag and the side of a zero opening balance; the rest is read under the same names.
    const bool row = from == GuyValuesFrom::GuysRow;
    const auto text = [&value](const char* name) { return value(QLatin1String(name)).toString(); };
    const auto number = [&value](const char* name) { return value(QLatin1String(name)).toInt(); };
    // A value that is not a Currency is taken as Currency's raw count, not as whole money units. A
    // caller passing plain integers must scale them first; a missing amount reads as 0.
    const auto money = [&value](const char* name) {
        const QVariant v = value(QLatin1String(name));
        return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>()
                                                               : Currency::fromRaw(v.toLongLong());
    };
    GuyValues v;
    v.code = text(row ? "Guy_Code" : "G_Code").trimmed();
    v.name = text("G_Name");
    v.kind = number("G_Kind");
    // An absent BuyerKind leaves the default of GuyValues in place, while a present one is forced
    // to "S" or "M": " s " gives "S", an empty text gives "M".
    const QVariant buyer = value(u"BuyerKind"_s);
    if (buyer.isValid())
        v.buyerKind = buyer.toString().trimmed().toUpper() == u"S" ? u"S"_s : u"M"_s;
    v.credit = money("G_Credit");
    v.opening = money("BYPrice");
    // A stored side means nothing without an amount; a caller's is debtor unless it says creditor.
    v.openingSide = number("BYKind") == 1 ? 1 : 0;
    // The -1 is known only on this side: newGuyParams and editGuyParams send any side other than 1
    // as 0.
    if (row && v.opening.isZero())
        v.openingSide = -1;
    // Named parameters cannot set the flag; for them the default of GuyValues stays.
    if (row)
        v.active = number("G_Active") != 0;
    const std::pair<const char*, QString*> texts[] = {
        {"Addr", &v.addr},           {"Tel", &v.tel},
        {"mobile", &v.mobile},       {"Fax", &v.fax},
        {"Tax_Code", &v.taxCode},    {"Office_Name", &v.officeName},
        {"Office_Adr", &v.officeAdr}, {"Office_Tel1", &v.officeTel1},
        {"Office_Tel2", &v.officeTel2}, {"Mail", &v.mail},
        {"Web", &v.web},             {"Postal_Code", &v.postalCode},
        {"National_Code", &v.nationalCode}, {"Note", &v.note},
        {"Print_Title", &v.printTitle}, {"PersonelCode", &v.personelCode},
        {"GurantName", &v.gurantName}, {"GurantTel", &v.gurantTel},
        {"GurantMobile", &v.gurantMobile}, {"GurantAddr", &v.gurantAddr},
        {"GurantDesc", &v.gurantDesc}, {"G_RFIDCode", &v.rfidCode},
        {"G_SMSNumber", &v.smsNumber}, {"RecommenderID", &v.recommenderId},
        {"Tax_PreTelCode", &v.taxPreTelCode}};
    // Texts are taken untrimmed. Trimming and the change to NULL wait until the parameters are
    // built, where the loyalty fields are treated differently from the rest.
    for (const auto& [name, target] : texts)
        *target = text(name);
    v.group = number("G_Group");
    v.region = number("G_Region");
    const QString rfidPass = text("G_RFIDPass");
    // The column and the New_Guy parameter are spelled differently, and Edit_Guys uses the
    // column's spelling. Making the names alike here would leave one source's password unread.
    const QString sitePass = text(row ? "LoyaltySitePass" : "LuyalitySitePass");
    // A row holds the protected form and a caller passes the text as typed, so only the row's
    // value is opened. Both end up readable, as protectedSecret expects later.
    v.rfidPass = row ? openedSecret(rfidPass) : rfidPass;
    v.sitePass = row ? openedSecret(sitePass) : sitePass;
    v.taxGKind = number("Tax_GKind");
    // NULL has to be tested before the conversion, since toInt would turn it into 0, which is a
    // valid value here.
    v.taxSKind = value(u"Tax_Skind"_s).isNull() ? -1 : number("Tax_Skind");
    v.taxOstan = number("Tax_OstanCode");
    v.taxCity = number("Tax_CityCode");
    // "3, 7,,9" gives 3, 7 and 9: empty parts are dropped and spaces trimmed. A part that is not a
    // number becomes 0.
    for (const QString& id : text("GG_MemList").split(u',', Qt::SkipEmptyParts))
        v.memberGroups.append(id.trimmed().toInt());
    return v;
}

// The reverse of the split in guyValuesFrom: 3 and 7 give "3,7" without spaces. No groups at all
// gives NULL, not an empty text.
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
    // The linked code comes from the shared globals, not from v, so it must be set or cleared
    // before a creation. Kind "SAHAM", in any case, sends it as D_SH_Code; another non-blank kind
    // sends it as D_P_Code; a blank kind sends both as NULL.
    const QString kind = SharedCodeKind.trimmed();
    const bool shareholder = kind.compare(u"SAHAM"_s, Qt::CaseInsensitive) == 0;
    const QVariant shared = SharedCode.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                           : QVariant(SharedCode.trimmed());
    const QVariant none(QMetaType::fromType<QString>());
    // Credit and opening balance go out as 0 when they are negative, and a side of -1 goes out as
    // 0.
    engine::Params p{
        {u"G_Code"_s, v.code.trimmed()},
        {u"D_SH_Code"_s, shareholder ? shared : none},
        {u"D_P_Code"_s, !kind.isEmpty() && !shareholder ? shared : none},
        {u"G_Name"_s, v.name.trimmed()},
        {u"G_Kind"_s, v.kind},
        {u"G_Credit"_s, QVariant::fromValue(v.credit.raw() > 0 ? v.credit : Currency())},
        {u"BYPrice"_s, QVariant::fromValue(v.opening.raw() > 0 ? v.opening : Currency())},
        {u"BYKind"_s, v.openingSide == 1 ? 1 : 0},
        {u"LuyalitySitePass"_s, protectedSecret(v.sitePass)},
    };
    addCommon(p, v);
    // For an import these keys are missing from the call altogether, which is not the same as
    // sending them as NULL.
    if (source != GuySource::Import) {
        p.insert(u"BuyerKind"_s, buyerKindOf(v));
        p.insert(u"PersonelCode"_s, textOrNull(v.personelCode));
        p.insert(u"GG_MemList"_s, buildMemList(v.memberGroups));
    }
    return p;
}

engine::Params editGuyParams(const GuyValues& v)
{
    // O_G_Code picks the party to change, and no parameter carries a new code, so an edit cannot
    // rename the code. The linked codes D_SH_Code and D_P_Code belong to creation only.
    engine::Params p{
        {u"O_G_Code"_s, v.code.trimmed()},
        {u"N_G_Name"_s, v.name.trimmed()},
        {u"N_BYPrice"_s, QVariant::fromValue(v.opening.raw() > 0 ? v.opening : Currency())},
        {u"N_BYKind"_s, v.openingSide == 1 ? 1 : 0},
        {u"BuyerKind"_s, buyerKindOf(v)},
        {u"G_Kind"_s, v.kind},
        // An edit sends no limit as NULL, where a creation sends 0.
        {u"G_Credit"_s,
         v.credit.raw() > 0 ? QVariant::fromValue(v.credit) : QVariant(QMetaType::fromType<qint64>())},
        {u"G_Active"_s, v.active ? 1 : 0},
        {u"LoyaltySitePass"_s, protectedSecret(v.sitePass)},
        {u"PersonelCode"_s, textOrNull(v.personelCode)},
        {u"GG_MemList"_s, buildMemList(v.memberGroups)},
    };
    addCommon(p, v);
    return p;
}

// Gives the text for a return value without calling the server. An empty result means the code is
// a refusal for which nothing is shown.
QString newGuyMessage(int returnValue)
{
    return returnValue == server::parties::GuyCreated ? kGuyCreatedText
                                                      : partyRefusalText(kNewGuyRefusals, returnValue);
}

QString editGuyMessage(int returnValue)
{
    return kEditGuyRefusals.succeeds(returnValue) ? kGuyEditedText
                                                  : partyRefusalText(kEditGuyRefusals, returnValue);
}

QString delGuyMessage(int returnValue)
{
    return returnValue == server::parties::GuyDeleted ? kGuyDeletedText
                                                      : partyRefusalText(kDelGuyRefusals, returnValue);
}

QString newGuyErrorText(const engine::EngineError& error)
{
    // Turns a broken key or index into a text the user can act on. It is handed to CallServer as
    // the error reader, and errors naming none of the three get the general insert text.
    if (ErrorNames(error, u"PK_Guy"_s))
        return u"کد شخص نمي توان تکراري باشد"_s;
    // "IX_Guys" is the beginning of "IX_Guys_Acc": the longer name is tested first.
    if (ErrorNames(error, u"IX_Guys_Acc"_s))
        return u"از کدهاي حسابداري اين شخص يکبار استفاده شده است"_s;
    if (ErrorNames(error, u"IX_Guys"_s))
        return u"نام شخص نمي توان تکراري باشد"_s;
    return ServerErrorText(DbInsertErrorText(), error);
}

QVariant protectedSecret(const QString& text)
{
    return ProtectedDatabaseSecret(text);
}

// Counterpart of protectedSecret: guyValuesFrom opens with this what the parameter builders
// protected on the way in.
QString openedSecret(const QString& stored)
{
    return OpenedDatabaseSecret(stored);
}

QString makerCodeProposal(const QString& guyCode)
{
    // Code "42" gives "626" + "000" + "42" = "62600042". Code "1234567" needs no padding and is
    // cut to "62612345", so codes that share their first five characters get the same proposal.
    // The user can still change it in the input box.
    const QString code = guyCode.trimmed();
    return (u"626"_s + QString(qMax(0, 5 - int(code.size())), u'0') + code).left(8);
}

bool HasPhoneData(const GuyValues& v)
{
    // The office numbers do not count: a party with only officeTel1 filled is not offered to the
    // phone book, although AddGuyToPhoneBook would send that number.
    return !v.tel.trimmed().isEmpty() || !v.fax.trimmed().isEmpty() || !v.mobile.trimmed().isEmpty();
}

void grantImportedGuy(const QString& guyCode, std::optional<bool>& everyone, TMSConnection& on)
{
    // The optional belongs to the caller and is handed on by reference, so a value put in it lasts
    // for the next party only if the caller passes the same variable again.
    if (FDM2)
        GrantRunCodeByDefault(VisibilityList::Guys, guyCode, FDM2->VGuysDef, grantOthersQuestion(), everyone,
                              on);
}

void GrantGuyVisibility(const QString& guyCode, const QString& userCode)
{
    GrantNewCodeToUsers(VisibilityList::Guys, guyCode, userCode);
}

// The steps after the server call depend on its success and on the source. Refusals and errors
// return early, before any log entry, question or grant.
GuyOutcome createGuy(const GuyValues& values, GuySource source, const QString& formName)
{
    const bool silent = source == GuySource::CompanyCreation;
    GuyOutcome out;
    const auto outcome = CallServer({formName, u"New_Guy;1"_s, newGuyParams(values, source), newGuyErrorText},
                                    kNewGuyRefusals);
    out.databaseError = outcome.failed();
    out.returnValue = outcome.returnValue();
    out.message = outcome.succeeded() ? kGuyCreatedText : outcome.text;
    // An unlisted refusal has an empty message; testing for it avoids an empty box. The outcome
    // still carries the return value, so a silent caller can read what happened.
    if (!silent && !out.message.isEmpty())
        ShowInfoMessage(out.message);
    if (!outcome.succeeded())
        return out;

    const QString code = values.code.trimmed();
    writeActivity(1, u"ایجاد شخص"_s, code);
    if (source == GuySource::PartyList || source == GuySource::Picker) {
        // The data test stands first, so a party without phone, fax or mobile raises no question.
        if (HasPhoneData(values) && AskMessage(u"آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود"_s,
                                               MsgConfirmation, MbYesNo) == MrYes)
            AddGuyToPhoneBook(values, formName);
    }
    if (source == GuySource::PartyList) {
        // The maker question comes only from the party list and only for kinds 1 and 2; for other
        // kinds the condition ends before the box is shown.
        if ((values.kind == 1 || values.kind == 2) &&
            AskMessage(u"آيا مي خواهيد شخص مورد نظر به عنوان توليد کننده نيز به سيستم معرفي شود"_s,
                       MsgConfirmation, MbYesNo) == MrYes)
            AddGuyAsMaker(values, formName);
    }
    // The grant is given a question for the user, which a silent creation must not raise.
    if (!silent)
        grantNewGuy(code, formName);
    // Comes after the grant because the refresh may filter by the user's Vi_Guys; done earlier, it
    // could miss the party just created.
    refreshSharedGuy(code);
    return out;
}

GuyOutcome editGuy(const GuyValues& values, const QString& formName)
{
    GuyOutcome out;
    const QString code = values.code.trimmed();
    // No error reader is passed here, unlike for New_Guy and Del_Guy.
    const auto outcome = CallServer({formName, u"Edit_Guys;1"_s, editGuyParams(values)}, kEditGuyRefusals);
    if (outcome.abandoned)
        return out; // the connection's handler has told the user; nothing ran
    out.databaseError = outcome.failed();
    out.returnValue = outcome.returnValue();
    out.message = outcome.succeeded() ? kGuyEditedText : outcome.text;
    ShowInfoMessage(out.message);
    if (!outcome.succeeded())
        return out;
    // Written only now: a refused change is no change.
    writeActivity(2, u"اصلاح شخص"_s, code);
    // The shared list is refreshed before the phone book is touched. Engine errors in
    // UpdateGuyPhoneEntry are only logged there, so they do not change the outcome of the edit.
    refreshSharedGuy(code);
    UpdateGuyPhoneEntry(values, formName);
    return out;
}

GuyOutcome deleteGuy(const QString& guyCode, const QString& formName)
{
    GuyOutcome out;
    const QString code = guyCode.trimmed();
    // Answering anything but yes returns a default GuyOutcome without a server call, so the caller
    // should not read it as a finished delete.
    if (AskMessage(u"آيا مطمئن هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return out;
    const auto outcome =
        CallServer({formName, u"Del_Guy;1"_s, {{u"G_Code"_s, code}}, delGuyErrorText}, kDelGuyRefusals);
    out.databaseError = outcome.failed();
    out.returnValue = outcome.returnValue();
    out.message = outcome.succeeded() ? kGuyDeletedText : outcome.text;
    if (!out.message.isEmpty())
        ShowInfoMessage(out.message);
    if (outcome.succeeded())
        writeActivity(3, u"حذف شخص"_s, code);
    // Runs after a refusal as well, which brings the row up to date with the server. After a
    // successful delete the query finds no such party and hands over an empty set of rows.
    refreshSharedGuy(code);
    return out;
}

void AddGuyToPhoneBook(const GuyValues& v, const QString& formName)
{
    const QVariant none(QMetaType::fromType<QString>());
    // The field pairs, such as printTitle to Job_Title and officeTel1 to Tel_Comany, are repeated
    // in UpdateGuyPhoneEntry. Change both together, or an edit will fill an entry differently from
    // its creation. The key spellings are part of the call and must stay.
    const engine::Params p{{u"Guys_Code"_s, textOrNull(v.code)},
                           {u"Name"_s, textOrNull(v.name)},
                           {u"Tel_1"_s, textOrNull(v.tel)},
                           {u"Fax"_s, textOrNull(v.fax)},
                           {u"Tel_Comany"_s, textOrNull(v.officeTel1)},
                           {u"Home_Add"_s, textOrNull(v.addr)},
                           {u"Company_Add"_s, textOrNull(v.officeAdr)},
                           {u"Mail"_s, textOrNull(v.mail)},
                           {u"Site"_s, textOrNull(v.web)},
                           {u"Company"_s, textOrNull(v.officeName)},
                           {u"Note"_s, textOrNull(v.note)},
                           {u"Mobile"_s, textOrNull(v.mobile)},
                           {u"Job_Title"_s, textOrNull(v.printTitle)},
                           {u"BierthDate"_s, none},
                           {u"Tel_2"_s, none},
                           {u"Tel_Home"_s, none},
                           {u"Title"_s, none}};
    const auto outcome = CallServer({formName, u"New_Tele;1"_s, p, partyInsertErrorText}, kNewTeleRefusals);
    // The text is empty for a success and for refusals the table does not list, so neither shows a
    // box.
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
}

void AddGuyAsMaker(const GuyValues& v, const QString& formName)
{
    QString text;
    // The proposal only prefills the box. If the box returns false, no maker is added and the
    // party stays as created.
    if (!InputTextBox(QApplication::font(), u"ورود کد سازنده کالا"_s,
                      u"لطفاً کد سازنده کالا را وارد نماييد. اين کد جهت توليد بارکد کالا به کار مي رود "
                      "و بايد از 8 کاراکتر تشکيل شود"_s,
                      makerCodeProposal(v.code), text))
        return;
    // Its answer is not read: the party stands whatever the makers list says.
    const auto outcome = RunServerCall({formName,
                                        u"New_Sazandeh;1"_s,
                                        {{u"SZ_Name"_s, v.name.trimmed()},
                                         {u"SZ_B_Name"_s, QVariant(QMetaType::fromType<QString>())},
                                         {u"M_Code"_s, text}},
                                        partyInsertErrorText});
    if (outcome.failed())
        ShowInfoMessage(outcome.text);
}

void UpdateGuyPhoneEntry(const GuyValues& v, const QString& formName)
{
    // The party is already saved when this runs, so an engine error here goes to the log and not
    // to the user.
    try {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(SELECT AutoID FROM TelePhone WHERE Guys_Code = :G)sql"_s);
        q.setParam(u"G"_s, v.code.trimmed());
        // No match also ends the routine: an edit does not create a phone book entry for a party
        // that has none.
        q.open();
        // Two entries of one party: which one is the party's is not known, so neither is touched.
        if (q.recordCount() != 1)
            return;
        // The id is copied out before the query is closed, as the update below still needs it.
        const QVariant id = q.fieldByName(u"AutoID"_s).value();
        q.close();
        // Tel_Home and Title are cleared on each update, while BierthDate and Tel_2 are not named
        // and keep what the entry holds. The update goes by AutoID, so it touches just the one row
        // found above.
        runPhoneBookQuery(uR"sql(
            UPDATE TelePhone SET NAME = :Name, TEL_1 = :Tel, Fax = :Fax, Tel_Comany = :OTel,
            Home_Add = :Addr, Company_Add = :OAddr, Mail = :Mail, Site = :Site,
            Company = :Company, Note = :Note, Mobile = :Mobile, Job_Title = :Job,
            Tel_Home = NULL, Title = NULL WHERE AutoID = :Id)sql"_s,
                          {{u"Name"_s, v.name.trimmed()},
                           {u"Tel"_s, textOrNull(v.tel)},
                           {u"Fax"_s, textOrNull(v.fax)},
                           {u"OTel"_s, textOrNull(v.officeTel1)},
                           {u"Addr"_s, textOrNull(v.addr)},
                           {u"OAddr"_s, textOrNull(v.officeAdr)},
                           {u"Mail"_s, textOrNull(v.mail)},
                           {u"Site"_s, textOrNull(v.web)},
                           {u"Company"_s, textOrNull(v.officeName)},
                           {u"Note"_s, textOrNull(v.note)},
                           {u"Mobile"_s, textOrNull(v.mobile)},
                           {u"Job"_s, textOrNull(v.printTitle)},
                           {u"Id"_s, id}});
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
    }
}

void refreshSharedGuy(const QString& code)
{
    // With no open shared list there is nothing to keep in step, and the query is spared.
    if (!FDM1 || !FDM1->TGuys || !FDM1->TGuys->active())
        return;
    // The counter-sale editions list every party; the others only what the user's Vi_Guys allows.
    const bool everyone = EditionIs(u"VXPOS"_s) || EditionIs(u"TILLERY"_s);
    TMSQuery q(ActiveYearConnection());
    QString sql = uR"sql(SELECT G.* FROM Guys G WHERE G.Guy_Code = :Code)sql"_s;
    engine::Params p{{u"Code"_s, code.trimmed()}};
    if (!everyone) {
        sql += u" AND "_s + server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s,
                                                               /*nullMeansAll=*/true);
        // The result replaces p, so p is passed in as well: the query still needs Code beside the
        // parameters of the visibility condition.
        p = server::core::visibilityParams(CurrentUserCode, p);
    }
    q.setSqlText(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    // If the filter hides the party from this user, the rows are empty even though the party
    // exists.
    FDM1->TGuys->refreshRowByKey(u"Guy_Code"_s, code.trimmed(), q.rows());
}

GuyBalance guyBalance(const QString& code)
{
    // An engine error is thrown to the caller instead of being shown, and no form name is given
    // for the call.
    const auto outcome = RunServerCallOrThrow({{}, u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, code.trimmed()}}});
    // Any answer other than GuyTotalsRead gives a default GuyBalance, so a caller cannot learn
    // from the result alone that the totals were not read.
    if (!outcome.succeeded() || outcome.returnValue() != server::parties::GuyTotalsRead)
        return {};
    return {FieldValue(u"_SumBedeh"_s, outcome.output(u"_SumBedeh"_s)).asCurrency(),
            FieldValue(u"_SumBestan"_s, outcome.output(u"_SumBestan"_s)).asCurrency()};
}

} // namespace parties
