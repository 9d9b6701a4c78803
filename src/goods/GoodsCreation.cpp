#include "GoodsCreation.h"

#include "GoodsCommon.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "server/goods/GoodsCodes.h"

namespace goods
{

namespace
{

ItemListRefresher g_refresher = nullptr;

QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant positive(Currency amount)
{
    return QVariant::fromValue(amount.raw() > 0 ? amount : Currency());
}

QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QString kalaClass(const NewKalaValues& v)
{
    if (!v.kClass.isEmpty())
        return v.kClass;
    return v.kind == u"SE" && !v.external ? QStringLiteral("S") : QStringLiteral("P");
}

// As typed, null when empty.
QVariant typedOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void addToKalaVisibility(const QString& code, const QString& userCode)
{
    QString sql = QStringLiteral("UPDATE Users SET Vi_Kala = CASE WHEN Vi_Kala = 'ALL' THEN 'ALL' "
                                 "WHEN Vi_Kala IS NULL THEN :Code ELSE Vi_Kala || ',' || :Code END");
    TMSQuery q(yearConnection());
    if (!userCode.isEmpty()) {
        sql += QStringLiteral(" WHERE User_Code = :User");
        q.setParam(QStringLiteral("User"), userCode.toInt());
    }
    q.setSqlText(sql);
    q.setParam(QStringLiteral("Code"), code);
    q.execSql();
}

} // namespace

engine::Params newKalaParams(const NewKalaValues& v)
{
    const bool package = v.unit2 > 0 && v.nuInBox != 0;
    engine::Params p{
        {QStringLiteral("AnbarList"), v.anbarList},
        {QStringLiteral("K_Code"), v.code.trimmed()},
        {QStringLiteral("Barcode"), textOrNull(v.barcode)},
        {QStringLiteral("K_Name1"), v.name.trimmed()},
        {QStringLiteral("K_Name2"), textOrNull(v.name2)},
        {QStringLiteral("M_Code"), textOrNull(v.makerCode)},
        {QStringLiteral("U_Code1"), v.unit1},
        {QStringLiteral("U_Code2"), package ? QVariant(v.unit2) : QVariant()},
        {QStringLiteral("K_NuInBox"), package ? v.nuInBox : 0.0},
        {QStringLiteral("R_Unit1_2"), package ? server::goods::unitRatio(v.nuInBox) : 0.0},
        {QStringLiteral("K_GI"), v.section},
        {QStringLiteral("K_Desc"), textOrNull(v.desc)},
        {QStringLiteral("Point_Flag"), v.pointFlag},
        {QStringLiteral("CtrMojodi"), v.ctrMojodi},
        {QStringLiteral("K_Active"), v.active},
        {QStringLiteral("VisibilityOnFactorSearch"), true},
        {QStringLiteral("Exp_Flag"), v.expFlag},
        {QStringLiteral("Model_Flag"), v.modelFlag},
        {QStringLiteral("Serial_flag"), v.serialFlag},
        {QStringLiteral("K_Pic"), v.picture.isEmpty() ? QVariant() : QVariant(v.picture)},
        {QStringLiteral("ImgType"), v.picture.isEmpty() ? QVariant() : QVariant(pictureTypeOf(v.picture))},
        {QStringLiteral("K_CodeFani"), textOrNull(v.codeFani)},
        {QStringLiteral("K_CodeUser"), textOrNull(v.codeUser)},
        {QStringLiteral("Karmozd_Per"), v.karmozdPer > 0 ? v.karmozdPer : 0.0},
        {QStringLiteral("K_PriceKh"), positive(v.priceKh)},
        {QStringLiteral("K_PriceFo"), positive(v.priceFo)},
        {QStringLiteral("K_PriceOmdeh"), positive(v.priceOmdeh)},
        {QStringLiteral("HasTax"), v.hasTax},
        {QStringLiteral("TaxRate"), v.hasTax ? v.taxRate : 0.0},
        {QStringLiteral("DutyRate"), v.hasTax ? v.dutyRate : 0.0},
        {QStringLiteral("K_Type"), v.external ? QStringLiteral("EG") : v.kind},
        {QStringLiteral("K_ProviderKind"), v.external ? QStringLiteral("E") : QStringLiteral("I")},
        {QStringLiteral("K_ProviderCode"), v.external ? textOrNull(v.providerCode) : QVariant()},
        {QStringLiteral("P_Fo2"), QVariant::fromValue(v.pFo2)},
        {QStringLiteral("P_Fo3"), QVariant::fromValue(v.pFo3)},
        {QStringLiteral("P_Fo4"), QVariant::fromValue(v.pFo4)},
        {QStringLiteral("P_Fo5"), QVariant::fromValue(v.pFo5)},
        {QStringLiteral("K_Thickness"), v.thickness == 0 ? QVariant() : QVariant(v.thickness)},
        {QStringLiteral("K_HasDimension"), v.hasDimension ? 1 : 0},
        {QStringLiteral("K_SalePeriod"), v.salePeriod > 0 ? v.salePeriod : 0},
        {QStringLiteral("K_WebView"), v.webView},
        {QStringLiteral("K_Note"), textOrNull(v.note)},
        {QStringLiteral("K_Weight"), positive(v.weight)},
        {QStringLiteral("K_Class"), kalaClass(v)},
        {QStringLiteral("K_TaxCode"), textOrNull(v.taxCode)},
        {QStringLiteral("K_TaxName"), textOrNull(v.taxName)},
    };
    for (int i = 0; i < 5; ++i)
        p[QStringLiteral("K_PropID%1").arg(i + 1)] = idOrNull(v.propIds[size_t(i)]);
    return p;
}

QString newKalaRefusalText(int returnValue)
{
    switch (returnValue) {
    case 1:
        return {};
    case -2:
        return QStringLiteral("نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد");
    case -3:
        return QStringLiteral("کد کالاي وارد شده تکراري است. کد کالا نمي توان تکراري باشد");
    case -4:
        return QStringLiteral("بارکد کالاي وارد شده تکراري است. بارکد کالا نمي توان تکراري باشد");
    case -5:
        return QStringLiteral("کد کاربر وارد شده تکراري است. کد کاربر براي کالا نمي توان تکراري باشد");
    case -6:
        return QStringLiteral("کد فني کالاي وارد شده تکراري است. کد فني کالا نمي توان تکراري باشد");
    case -7:
        return QStringLiteral(
            "در جدول کدهای فرعی ، کالایی با کد وارد شده وجود دارد. کد کالا نمی تواند تکراری باشد.");
    case -8:
        return QStringLiteral("با کد والدي که براي ايجاد کالا استفاده مي شود کارشده است");
    default:
        return QStringLiteral("خطا در ساخت کالاي جديد");
    }
}

KalaField newKalaRefusalFocus(int returnValue)
{
    switch (returnValue) {
    case -2:
        return KalaField::Name;
    case -3:
        return KalaField::Code;
    case -4:
        return KalaField::Barcode;
    case -5:
        return KalaField::CodeUser;
    case -6:
        return KalaField::CodeFani;
    default:
        return KalaField::None;
    }
}

QString newKalaErrorText(const engine::EngineError& error)
{
    // IX_KalaId is a prefix of IX_KalaId_1: the longer name is tested first.
    if (ErrorNames(error, QStringLiteral("IX_KalaId_1")))
        return QStringLiteral("کد و بارکد کالا نمي توان تکراري باشد");
    if (ErrorNames(error, QStringLiteral("IX_KalaId")))
        return QStringLiteral("نام کالا نمي توان تکراري باشد");
    if (ErrorNames(error, QStringLiteral("PK_KalaId")))
        return QStringLiteral("کد کالا نمي توان تکراري باشد");
    return ServerErrorText(DbInsertErrorText(), error);
}

KalaCreation createKala(const NewKalaValues& values, const QString& formName)
{
    KalaCreation result;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("New_Kala;1"));
    const engine::Params params = newKalaParams(values);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        sp.setParam(it.key(), it.value());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        result.databaseError = true;
        result.message = newKalaErrorText(e);
        return result;
    }
    result.returnValue = sp.returnValue();
    result.message = newKalaRefusalText(result.returnValue);
    result.focus = newKalaRefusalFocus(result.returnValue);
    if (result.returnValue == 1)
        result.code = sp.output(QStringLiteral("K_Code")).toString();
    return result;
}

engine::Params editKalaParams(const NewKalaValues& v, const KalaContract& contract, const QString& userCode)
{
    engine::Params p = newKalaParams(v);
    for (const char* gone : {"AnbarList", "K_GI", "VisibilityOnFactorSearch", "K_Active", "K_PriceKh", "K_PriceFo",
                             "K_PriceOmdeh"})
        p.remove(QString::fromLatin1(gone));
    for (int i = 1; i <= 5; ++i)
        p[QStringLiteral("K_PropId%1").arg(i)] = p.take(QStringLiteral("K_PropID%1").arg(i));
    p[QStringLiteral("K_Code")] = v.code;
    p[QStringLiteral("Barcode")] = typedOrNull(v.barcode);
    p[QStringLiteral("K_Note")] = typedOrNull(v.note);
    p[QStringLiteral("K_Desc")] = typedOrNull(v.desc);
    p[QStringLiteral("Active")] = v.active;
    p[QStringLiteral("K_PrKH")] = positive(v.priceKh);
    p[QStringLiteral("K_PrFo")] = positive(v.priceFo);
    p[QStringLiteral("K_PrRe")] = positive(v.priceOmdeh);
    p[QStringLiteral("Price2Percent")] = 0;
    p[QStringLiteral("K_Thickness")] = v.thickness;
    p[QStringLiteral("K_Weight")] = QVariant::fromValue(v.weight);
    if (v.external && contract.isSet()) {
        p[QStringLiteral("ExhCode")] = contract.exhCode.trimmed().toInt();
        p[QStringLiteral("BoAg_Id")] = contract.agreementId;
        p[QStringLiteral("K_ShareKind")] =
            contract.shareKind.isEmpty() ? QStringLiteral("F") : contract.shareKind;
        p[QStringLiteral("K_Share")] =
            QVariant::fromValue(contract.shareKind.isEmpty() ? Currency() : contract.share);
    }
    bool ok = false;
    const int user = userCode.toInt(&ok);
    p[QStringLiteral("UserCode")] = ok ? QVariant(user) : QVariant();
    return p;
}

QString editKalaRefusalText(int returnValue)
{
    if (returnValue >= 0)
        return {};
    switch (returnValue) {
    case -1:
        return QStringLiteral("کد کالای انتخاب شده، وجود ندارد");
    case -2:
        return QStringLiteral("نام کالا نمی توان تکراری باشد.");
    case -3:
        return QStringLiteral("بارکد کالا نمی تواند تکراری باشد");
    case -4:
        return QStringLiteral("کد کاربر کالا نمی تواند تکراری باشد");
    case -5:
        return QStringLiteral("کد فنی کالا نمی تواند تکراری باشد");
    case -13:
        return QStringLiteral("بارکد وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است");
    case -14:
        return QStringLiteral("کد کاربر وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است");
    case -15:
        return QStringLiteral("کد فنی وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است");
    case -123:
        return QStringLiteral("در ثبت کالا خطایی رخ داده است");
    default:
        return QStringLiteral("وقوع خطای مدیریت نشده در انجام عملیات Return_value : ") + QString::number(returnValue);
    }
}

QString editKalaErrorText(const engine::EngineError& error)
{
    const QString number = error.nativeCode().isEmpty() ? QStringLiteral("0") : error.nativeCode();
    // IX_KalaId is a prefix of the other index names: it is tested last.
    if (ErrorNames(error, QStringLiteral("IX_KalaId_CodeUser")))
        return QStringLiteral("کد کاربري کالا تکراري است\n") + number;
    if (ErrorNames(error, QStringLiteral("IX_KalaId_CodeFani")))
        return QStringLiteral("کد فني کالا تکراري است\n") + number;
    if (ErrorNames(error, QStringLiteral("IX_KalaId_1")))
        return QStringLiteral("يک بارکد را نمي توان براي دو کالا بکار برد\n") + number;
    if (ErrorNames(error, QStringLiteral("PK_KalaId")))
        return QStringLiteral("کد کالا تکراري است\n") + number;
    if (ErrorNames(error, QStringLiteral("IX_KalaId")))
        return QStringLiteral("نام کالا نمي توان تکراري باشد.لطفا\" بار ديگر با نام جديد اعمال خود را تکرار "
                              "کنيد\n") +
               number;
    return QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي\n") + number;
}

KalaCreation editKala(const NewKalaValues& values, const KalaContract& contract, const QString& formName)
{
    KalaCreation result;
    result.code = values.code;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Edit_Kala;1"));
    engine::Params params;
    try {
        params = editKalaParams(values, contract, CurrentUserCode);
    } catch (const std::runtime_error& e) {
        // A picture of a kind the tables do not keep.
        result.databaseError = true;
        result.message = QString::fromUtf8(e.what());
        return result;
    }
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        sp.setParam(it.key(), it.value());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        result.databaseError = true;
        result.message = editKalaErrorText(e);
        return result;
    }
    result.returnValue = sp.returnValue();
    result.message = editKalaRefusalText(result.returnValue);
    return result;
}

bool addKalaContract(const QString& code, const KalaContract& contract)
{
    try {
        TMSQuery q(yearConnection());
        q.setSqlText(QStringLiteral("INSERT INTO BoKala (ExhId, BoAg_Id, K_Code, K_ShareKind, K_Share) "
                                    "SELECT ExhRID, :AgID, :K_Code, :K_ShareKind, :K_Share FROM BoExhibitors "
                                    "WHERE ExhCode = :ExhCode"));
        const bool fixed = contract.shareKind.isEmpty();
        q.setParam(QStringLiteral("AgID"), contract.agreementId);
        q.setParam(QStringLiteral("K_Code"), code.trimmed());
        q.setParam(QStringLiteral("K_ShareKind"), fixed ? QStringLiteral("F") : contract.shareKind);
        q.setParam(QStringLiteral("K_Share"), QVariant::fromValue(fixed ? Currency() : contract.share));
        q.setParam(QStringLiteral("ExhCode"), contract.exhCode.trimmed().toInt());
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogError(QStringLiteral("TFKala"),
                 QStringLiteral("Error In New Kala at add Kala to Booth Agreemant: ") + e.serverMessage());
        ShowInfoMessage(QStringLiteral("خطا در افزودن کالا به قرارداد تامین کننده"));
        return false;
    }
    ShowInfoMessage(QStringLiteral("کالای مورد نظر به درستی به قرارداد تامین کننده اضافه شد"));
    return true;
}

void applyNewKalaVisibility(const QString& code, const QString& formName)
{
    if (BusinessKind <= 1 || !FDM2 || !FDM2->VisUserIsActive)
        return;
    bool everyone = false;
    if (FDM2->VKalaDef == u"A")
        everyone = true;
    else if (FDM2->VKalaDef == u"Q")
        everyone = AskMessage(QStringLiteral("آیا می خواهید به غیر از شما، دسترسی یه این کالا برای سایر "
                                             "کاربران نیز ایجاد شود؟"),
                              MsgConfirmation, MbYesNo) == MrYes;
    else if (FDM2->VKalaDef != u"N")
        return;
    if (!everyone && CurrentUserCode.isEmpty())
        return;
    try {
        addToKalaVisibility(code, everyone ? QString() : CurrentUserCode);
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
    }
}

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

void afterKalaCreated(const QString& code, const QString& formName)
{
    writeKalaActivity(1, QStringLiteral("ایجاد کالا"), code);
    applyNewKalaVisibility(code, formName);
    refreshItemLists(code);
}

void setItemListRefresher(ItemListRefresher refresher)
{
    g_refresher = refresher;
}

} // namespace goods
