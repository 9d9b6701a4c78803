/*
 * Creates and edits goods items through the server procedures New_Kala and Edit_Kala, and does the
 * work that follows a creation. Form values become procedure parameters, CallServer runs the
 * procedure, and the outcome is folded into a KalaCreation holding the return value, the message
 * and, for a creation, the field to focus. Return codes get their text from refusal tables,
 * database errors from the error-text functions. createKala does not call afterKalaCreated, so
 * logging, visibility and the refresh of item lists are a separate step. That step relies on the
 * shared CurrentUserCode, FDM1, FDM2 and the registered refresher.
 */
#include "GoodsCreation.h"

#include "GoodsCommon.h"
#include "GoodsRefusals.h"

#include "base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "server/goods/GoodsCodes.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/goods/KalaProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// Null until setItemListRefresher is called; refreshItemLists does nothing until then.
ItemListRefresher g_refresher = nullptr;

// Text of spaces alone becomes null, and other text loses its outer spaces.
QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Zero and negative amounts go out as a default Currency, not as null.
QVariant positive(Currency amount)
{
    return QVariant::fromValue(amount.raw() > 0 ? amount : Currency());
}

// Ids start at 1 here: 0 and below mean nothing chosen and are sent as null.
QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

// A class set by the caller wins. Otherwise only an item of kind "SE" that is not external gets
// "S"; the same kind marked external gets "P".
QString kalaClass(const NewKalaValues& v)
{
    if (!v.kClass.isEmpty())
        return v.kClass;
    return v.kind == u"SE" && !v.external ? u"S"_s : u"P"_s;
}

// As typed, null when empty.
QVariant typedOrNull(const QString& text)
{
    // Unlike textOrNull, outer spaces are kept, and a text of only spaces is sent as it stands.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Adds the code to the comma-separated list in Vi_Kala: with code 20, '12,15' becomes '12,15,20',
// null becomes '20' and 'ALL' stays. Null needs its own branch, because joining text to null gives
// null.
void addToKalaVisibility(const QString& code, const QString& userCode)
{
    QString sql = uR"sql(
        UPDATE Users SET Vi_Kala = CASE WHEN Vi_Kala = 'ALL' THEN 'ALL'
        WHEN Vi_Kala IS NULL THEN :Code ELSE Vi_Kala || ',' || :Code END)sql"_s;
    TMSQuery q(ActiveYearConnection());
    // An empty user code leaves out the WHERE clause, and the update then reaches every user. A
    // caller that means one user must make sure the code is not empty.
    if (!userCode.isEmpty()) {
        sql += u" WHERE User_Code = :User"_s;
        q.setParam(u"User"_s, userCode.toInt());
    }
    q.setSqlText(sql);
    q.setParam(u"Code"_s, code);
    q.execSql();
}

} // namespace

// Builds the full parameter set for New_Kala; editKalaParams starts from the same set and reshapes
// it. A picture of an unsupported kind makes pictureTypeOf throw std::runtime_error here, before
// the server is called.
engine::Params newKalaParams(const NewKalaValues& v)
{
    // The second unit counts only together with a quantity per box. With unit2 = 3 and nuInBox = 0
    // the unit goes out as null and both the quantity and the ratio as 0, and unitRatio is not
    // called with 0.
    const bool package = v.unit2 > 0 && v.nuInBox != 0;
    // Some values depend on others. Without hasTax both rates are sent as 0, whatever was entered.
    // An external item is sent with type "EG" and provider kind "E" in place of its own kind, and
    // only then is the provider code passed on. Picture and image type are null together.
    engine::Params p{
        {u"AnbarList"_s, v.anbarList},
        {u"K_Code"_s, v.code.trimmed()},
        {u"Barcode"_s, textOrNull(v.barcode)},
        {u"K_Name1"_s, v.name.trimmed()},
        {u"K_Name2"_s, textOrNull(v.name2)},
        {u"M_Code"_s, textOrNull(v.makerCode)},
        {u"U_Code1"_s, v.unit1},
        {u"U_Code2"_s, package ? QVariant(v.unit2) : QVariant()},
        {u"K_NuInBox"_s, package ? v.nuInBox : 0.0},
        {u"R_Unit1_2"_s, package ? server::goods::unitRatio(v.nuInBox) : 0.0},
        {u"K_GI"_s, v.section},
        {u"K_Desc"_s, textOrNull(v.desc)},
        {u"Point_Flag"_s, v.pointFlag},
        {u"CtrMojodi"_s, v.ctrMojodi},
        {u"K_Active"_s, v.active},
        {u"VisibilityOnFactorSearch"_s, v.visibleOnFactorSearch},
        {u"Exp_Flag"_s, v.expFlag},
        {u"Model_Flag"_s, v.modelFlag},
        {u"Serial_flag"_s, v.serialFlag},
        {u"K_Pic"_s, v.picture.isEmpty() ? QVariant() : QVariant(v.picture)},
        {u"ImgType"_s, v.picture.isEmpty() ? QVariant() : QVariant(pictureTypeOf(v.picture))},
        {u"K_CodeFani"_s, textOrNull(v.codeFani)},
        {u"K_CodeUser"_s, textOrNull(v.codeUser)},
        {u"Karmozd_Per"_s, v.karmozdPer > 0 ? v.karmozdPer : 0.0},
        {u"K_PriceKh"_s, positive(v.priceKh)},
        {u"K_PriceFo"_s, positive(v.priceFo)},
        {u"K_PriceOmdeh"_s, positive(v.priceOmdeh)},
        {u"HasTax"_s, v.hasTax},
        {u"TaxRate"_s, v.hasTax ? v.taxRate : 0.0},
        {u"DutyRate"_s, v.hasTax ? v.dutyRate : 0.0},
        {u"K_Type"_s, v.external ? u"EG"_s : v.kind},
        {u"K_ProviderKind"_s, v.external ? u"E"_s : u"I"_s},
        {u"K_ProviderCode"_s, v.external ? textOrNull(v.providerCode) : QVariant()},
        {u"P_Fo2"_s, QVariant::fromValue(v.pFo2)},
        {u"P_Fo3"_s, QVariant::fromValue(v.pFo3)},
        {u"P_Fo4"_s, QVariant::fromValue(v.pFo4)},
        {u"P_Fo5"_s, QVariant::fromValue(v.pFo5)},
        {u"K_Thickness"_s, v.thickness == 0 ? QVariant() : QVariant(v.thickness)},
        {u"K_HasDimension"_s, v.hasDimension ? 1 : 0},
        {u"K_SalePeriod"_s, v.salePeriod > 0 ? v.salePeriod : 0},
        {u"K_WebView"_s, v.webView},
        {u"K_Note"_s, textOrNull(v.note)},
        {u"K_Weight"_s, positive(v.weight)},
        {u"K_Class"_s, kalaClass(v)},
        {u"K_TaxCode"_s, textOrNull(v.taxCode)},
        {u"K_TaxName"_s, textOrNull(v.taxName)},
    };
    // propIds counts from 0 and the parameters from 1, so propIds[0] goes to K_PropID1 and
    // propIds[4] to K_PropID5.
    for (int i = 0; i < 5; ++i)
        p[u"K_PropID%1"_s.arg(i + 1)] = idOrNull(v.propIds[size_t(i)]);
    return p;
}

const Refusals<KalaField>& newKalaRefusals()
{
    using namespace server::goods;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Entries without a KalaField belong to no single input box. The closing function accepts
    // KalaCreated alone as success.
    static const Refusals<KalaField> refusals{
        {
            {KalaNameTaken, u"نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد"_s,
             KalaField::Name},
            {KalaCodeTaken, u"کد کالاي وارد شده تکراري است. کد کالا نمي توان تکراري باشد"_s, KalaField::Code},
            {KalaBarcodeTaken, u"بارکد کالاي وارد شده تکراري است. بارکد کالا نمي توان تکراري باشد"_s,
             KalaField::Barcode},
            {KalaCodeUserTaken, u"کد کاربر وارد شده تکراري است. کد کاربر براي کالا نمي توان تکراري باشد"_s,
             KalaField::CodeUser},
            {KalaCodeFaniTaken, u"کد فني کالاي وارد شده تکراري است. کد فني کالا نمي توان تکراري باشد"_s,
             KalaField::CodeFani},
            {KalaCodeIsSecondary,
             u"در جدول کدهای فرعی ، کالایی با کد وارد شده وجود دارد. کد کالا نمی تواند تکراری باشد."_s},
            {KalaParentCodeUsed, u"با کد والدي که براي ايجاد کالا استفاده مي شود کارشده است"_s},
            {KalaSectionFull,
             u"کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد در اين بخش کالايي ايجاد کنيد"_s},
        },
        u"خطا در ساخت کالاي جديد"_s,
        [](int code) { return code == KalaCreated; },
    };
    return refusals;
}

// Text and focus are looked up in the same table, so the message and the field given by
// newKalaRefusalFocus belong together.
QString newKalaRefusalText(int returnValue)
{
    return refusalFor(newKalaRefusals(), returnValue).text;
}

KalaField newKalaRefusalFocus(int returnValue)
{
    return refusalFor(newKalaRefusals(), returnValue).focus;
}

// Handles errors raised by the database itself, while codes returned by the procedure go through
// newKalaRefusals. The name of the violated index or key picks the message; any other error gets
// the general insert text.
QString newKalaErrorText(const engine::EngineError& error)
{
    // IX_KalaId is a prefix of IX_KalaId_1: the longer name is tested first.
    if (ErrorNames(error, u"IX_KalaId_1"_s))
        return u"کد و بارکد کالا نمي توان تکراري باشد"_s;
    if (ErrorNames(error, u"IX_KalaId"_s))
        return u"نام کالا نمي توان تکراري باشد"_s;
    if (ErrorNames(error, u"PK_KalaId"_s))
        return u"کد کالا نمي توان تکراري باشد"_s;
    return ServerErrorText(DbInsertErrorText(), error);
}

KalaCreation createKala(const NewKalaValues& values, const QString& formName)
{
    // The parameters are built before the call, and newKalaErrorText is handed over as the
    // function that words a database error.
    const auto outcome =
        CallServer({formName, u"New_Kala;1"_s, newKalaParams(values), newKalaErrorText}, newKalaRefusals());
    KalaCreation result;
    // An abandoned call was told by the connection already: a failure with nothing more to say.
    result.databaseError = outcome.failed() || outcome.abandoned;
    result.returnValue = outcome.returnValue();
    result.message = outcome.text;
    result.focus = outcome.focus;
    // The code is taken from the procedure's K_Code output and not from the input values. After a
    // failure or refusal result.code keeps its default.
    if (outcome.succeeded())
        result.code = outcome.output(u"K_Code"_s).toString();
    return result;
}

// Edit_Kala takes nearly the same data as New_Kala under partly different names and null rules, so
// the set for a new item is built first and then adjusted.
engine::Params editKalaParams(const NewKalaValues& v, const KalaContract& contract, const QString& userCode)
{
    engine::Params p = newKalaParams(v);
    // The price and active parameters removed here return below under other names, such as
    // K_PriceKh as K_PrKH and K_Active as Active. AnbarList, K_GI and VisibilityOnFactorSearch are
    // dropped without a replacement, so an edit does not send them.
    for (const char* gone : {"AnbarList", "K_GI", "VisibilityOnFactorSearch", "K_Active", "K_PriceKh",
                             "K_PriceFo", "K_PriceOmdeh"})
        p.remove(QString::fromLatin1(gone));
    // take removes the old entry while handing over its value, so only the spelling with "Id"
    // remains in the set.
    for (int i = 1; i <= 5; ++i)
        p[u"K_PropId%1"_s.arg(i)] = p.take(u"K_PropID%1"_s.arg(i));
    // The code is sent exactly as given, without the trimming done for a new item. Barcode, note
    // and description likewise keep their spaces.
    p[u"K_Code"_s] = v.code;
    p[u"Barcode"_s] = typedOrNull(v.barcode);
    p[u"K_Note"_s] = typedOrNull(v.note);
    p[u"K_Desc"_s] = typedOrNull(v.desc);
    p[u"Active"_s] = v.active;
    p[u"K_PrKH"_s] = positive(v.priceKh);
    p[u"K_PrFo"_s] = positive(v.priceFo);
    p[u"K_PrRe"_s] = positive(v.priceOmdeh);
    p[u"Price2Percent"_s] = 0;
    // A thickness of 0 is sent as 0, where a new item sends null; the weight is passed on without
    // the filter for positive amounts.
    p[u"K_Thickness"_s] = v.thickness;
    p[u"K_Weight"_s] = QVariant::fromValue(v.weight);
    // For an item that is not external, or without a contract, these four parameters are left out
    // of the set altogether, not sent as null.
    if (v.external && contract.isSet()) {
        p[u"ExhCode"_s] = contract.exhCode.trimmed().toInt();
        p[u"BoAg_Id"_s] = contract.agreementId;
        p[u"K_ShareKind"_s] = contract.shareKind.isEmpty() ? u"F"_s : contract.shareKind;
        // An empty share kind means "F" with a default Currency as the share, whatever
        // contract.share holds. addKalaContract follows the same rule, and the two should stay
        // alike.
        p[u"K_Share"_s] = QVariant::fromValue(contract.shareKind.isEmpty() ? Currency() : contract.share);
    }
    bool ok = false;
    const int user = userCode.toInt(&ok);
    // A user code that is empty or not a number is sent as null rather than as the 0 that toInt
    // returns on failure.
    p[u"UserCode"_s] = ok ? QVariant(user) : QVariant();
    return p;
}

namespace
{

// Edit_Kala saves with any code from 0 up.
const Refusals<>& editKalaRefusals()
{
    using namespace server::goods;
    // No focus fields are given here, and no success function either, in contrast to
    // newKalaRefusals. The %1 in the last text marks the place of the return value.
    static const Refusals<> refusals{
        {
            {KalaEditMissing, u"کد کالای انتخاب شده، وجود ندارد"_s},
            {KalaEditNameTaken, u"نام کالا نمی توان تکراری باشد."_s},
            {KalaEditBarcodeTaken, u"بارکد کالا نمی تواند تکراری باشد"_s},
            {KalaEditCodeUserTaken, u"کد کاربر کالا نمی تواند تکراری باشد"_s},
            {KalaEditCodeFaniTaken, u"کد فنی کالا نمی تواند تکراری باشد"_s},
            {KalaEditBarcodeIsSecondary, u"بارکد وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"_s},
            {KalaEditCodeUserIsSecondary,
             u"کد کاربر وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"_s},
            {KalaEditCodeFaniIsSecondary, u"کد فنی وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"_s},
            {KalaEditError, u"در ثبت کالا خطایی رخ داده است"_s},
        },
        u"وقوع خطای مدیریت نشده در انجام عملیات Return_value : %1"_s,
    };
    return refusals;
}

} // namespace

QString editKalaRefusalText(int returnValue)
{
    return refusalFor(editKalaRefusals(), returnValue).text;
}

QString editKalaErrorText(const engine::EngineError& error)
{
    // The native error code ends each message on a line of its own; when the error carries none,
    // that line reads 0.
    const QString number = error.nativeCode().isEmpty() ? u"0"_s : error.nativeCode();
    // IX_KalaId is a prefix of the other index names: it is tested last.
    if (ErrorNames(error, u"IX_KalaId_CodeUser"_s))
        return u"کد کاربري کالا تکراري است\n"_s + number;
    if (ErrorNames(error, u"IX_KalaId_CodeFani"_s))
        return u"کد فني کالا تکراري است\n"_s + number;
    if (ErrorNames(error, u"IX_KalaId_1"_s))
        return u"يک بارکد را نمي توان براي دو کالا بکار برد\n"_s + number;
    if (ErrorNames(error, u"PK_KalaId"_s))
        return u"کد کالا تکراري است\n"_s + number;
    if (ErrorNames(error, u"IX_KalaId"_s))
        return u"نام کالا نمي توان تکراري باشد.لطفا\" بار ديگر با نام جديد اعمال خود را تکرار "
               "کنيد\n"_s +
               number;
    return u"خطا در تغيير دادها در بانک اطلاعاتي\n"_s + number;
}

// Unlike createKala, this catches the exception for an unsupported picture and returns it as a
// message, so the form has one kind of result to handle.
KalaCreation editKala(const NewKalaValues& values, const KalaContract& contract, const QString& formName)
{
    KalaCreation result;
    // Set before anything can fail, so the result names the edited item on each path.
    result.code = values.code;
    engine::Params params;
    // Only the building of the parameters is guarded; the server call stands outside the try
    // block. After a catch databaseError is true although nothing was sent, and returnValue keeps
    // its default.
    try {
        params = editKalaParams(values, contract, CurrentUserCode);
    } catch (const std::runtime_error& e) {
        // A picture of a kind the tables do not keep.
        result.databaseError = true;
        result.message = QString::fromUtf8(e.what());
        return result;
    }
    const auto outcome =
        CallServer({formName, u"Edit_Kala;1"_s, params, editKalaErrorText}, editKalaRefusals());
    // An abandoned call was told by the connection already: not saved, nothing more to say.
    result.databaseError = outcome.failed() || outcome.abandoned;
    // result.focus is not set, because the edit refusals name no field.
    result.returnValue = outcome.returnValue();
    result.message = outcome.text;
    return result;
}

// Links the item to a supplier's agreement. The SELECT turns the exhibitor code into its ExhRID
// within the same statement, so no separate lookup is needed.
bool addKalaContract(const QString& code, const KalaContract& contract)
{
    try {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(
            INSERT INTO BoKala (ExhId, BoAg_Id, K_Code, K_ShareKind, K_Share)
            SELECT ExhRID, :AgID, :K_Code, :K_ShareKind, :K_Share FROM BoExhibitors
            WHERE ExhCode = :ExhCode)sql"_s);
        // Without a share kind the row is stored as "F" with a default Currency; otherwise both
        // kind and share come from the contract.
        const bool fixed = contract.shareKind.isEmpty();
        q.setParam(u"AgID"_s, contract.agreementId);
        q.setParam(u"K_Code"_s, code.trimmed());
        q.setParam(u"K_ShareKind"_s, fixed ? u"F"_s : contract.shareKind);
        q.setParam(u"K_Share"_s, QVariant::fromValue(fixed ? Currency() : contract.share));
        q.setParam(u"ExhCode"_s, contract.exhCode.trimmed().toInt());
        q.execSql();
    } catch (const engine::EngineError& e) {
        // The server's own message goes to the log, while the user sees only a general text. The
        // exception ends here and the caller learns of it through false.
        LogError(u"TFKala"_s, u"Error In New Kala at add Kala to Booth Agreemant: "_s + e.serverMessage());
        ShowInfoMessage(u"خطا در افزودن کالا به قرارداد تامین کننده"_s);
        return false;
    }
    ShowInfoMessage(u"کالای مورد نظر به درستی به قرارداد تامین کننده اضافه شد"_s);
    return true;
}

// Decides who may see a new item. It does nothing unless BusinessKind is above 1, FDM2 exists and
// VisUserIsActive is set.
void applyNewKalaVisibility(const QString& code, const QString& formName)
{
    if (BusinessKind <= 1 || !FDM2 || !FDM2->VisUserIsActive)
        return;
    bool everyone = false;
    // "A" opens the item to everyone without asking, "Q" lets the user decide, and "N" gives it to
    // the current user alone, as does any answer but Yes to the question. Any other setting leaves
    // Vi_Kala untouched.
    if (FDM2->VKalaDef == u"A")
        everyone = true;
    else if (FDM2->VKalaDef == u"Q")
        everyone = AskMessage(u"آیا می خواهید به غیر از شما، دسترسی یه این کالا برای سایر "
                              "کاربران نیز ایجاد شود؟"_s,
                              MsgConfirmation, MbYesNo) == MrYes;
    else if (FDM2->VKalaDef != u"N")
        return;
    // addToKalaVisibility reads an empty user code as every user. Without this return, a right
    // meant for one user would be given to all.
    if (!everyone && CurrentUserCode.isEmpty())
        return;
    // A database error is logged and shown but not passed on, so afterKalaCreated still goes on to
    // refresh the lists.
    try {
        addToKalaVisibility(code, everyone ? QString() : CurrentUserCode);
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
    }
}

// Without a current user or without FDM1 no entry is written, and the caller is not told.
void writeKalaActivity(int kind, const QString& text, const QString& code)
{
    if (!CurrentUserCode.isEmpty() && FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), kind, text, code);
}

void refreshItemLists(const QString& code)
{
    if (g_refresher)
        g_refresher(code);
}

// Meant for an item that already exists on the server. The refresh comes last, so lists that
// reload do so after the change to Vi_Kala.
void afterKalaCreated(const QString& code, const QString& formName)
{
    writeKalaActivity(1, u"ایجاد کالا"_s, code);
    applyNewKalaVisibility(code, formName);
    refreshItemLists(code);
}

// Holds one refresher at a time: a new one replaces the last, and null switches refreshing off.
void setItemListRefresher(ItemListRefresher refresher)
{
    g_refresher = refresher;
}

} // namespace goods
