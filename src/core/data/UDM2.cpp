#include "UDM2.h"

#include "StoredSecrets.h"
#include "UDM0.h"
#include "UDM1.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "base/TextUtils.h"
#include "core/platform/AssistantCharacter.h"
#include "core/ui/Dialogs.h"
#include "server/pos/PosLists.h"

#include <QTimer>
#include <stdexcept>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

FormatSettings MakeMyFormat()
{
    FormatSettings f = processFormatSettings();
    f.shortTimeFormat = f.longTimeFormat = u"HH:mm:ss"_s;
    f.shortDateFormat = f.longDateFormat = u"yyyy/MM/dd"_s;
    f.dateSeparator = u'/';
    f.decimalSeparator = u'.';
    f.thousandSeparator = u',';
    f.currencyString.clear();
    f.currencyFormat = 3;
    f.currencyDecimals = 0;
    f.timeAMString = u"پيش از ظهر"_s;
    f.timePMString = u"بعد از ظهر"_s;
    return f;
}

void AppEventsException(const std::exception& e)
{
    AppEventsException(QString::fromUtf8(e.what()));
}

void AppEventsException(const QString& message)
{
    try {
        LogFormError(kUnhandledErrorSource, message);
    } catch (const ErrorLogFailure&) {
        // The message is still shown: a read-only log must not hide the error from the user.
    }
    ShowInfoMessage(message);
}

TFDM2::TFDM2(QObject* parent)
    : QObject(parent), TmpQuery(new TMSQuery(this)), Ms_OptionsBAB(new TMSQuery(this)),
      TUsers(new TMSQuery(this)), TGroupWorks(new TMSQuery(this)), TGroup_Access(new TMSQuery(this)),
      MsDefinedValue(new TMSQuery(this))
{
    TmpQuery->setObjectName(u"TmpQuery"_s);
    Ms_OptionsBAB->setObjectName(u"Ms_OptionsBAB"_s);
    Ms_OptionsBAB->setSqlText(u"Select * From Options_BAB ORDER BY R_ID LIMIT 1"_s);
    TUsers->setObjectName(u"TUsers"_s);
    TUsers->setSqlText(uR"sql(SELECT * FROM Users WHERE User_IsDelete = 0 ORDER BY User_code)sql"_s);
    TGroupWorks->setObjectName(u"TGroupWorks"_s);
    TGroupWorks->setSqlText(uR"sql(SELECT * FROM GroupWorks ORDER BY GW_CODE)sql"_s);
    TGroup_Access->setObjectName(u"TGroup_Access"_s);
    TGroup_Access->setSqlText(uR"sql(SELECT * FROM Group_Access ORDER BY GW_CODE, AC_CODE)sql"_s);
    MsDefinedValue->setObjectName(u"MsDefinedValue"_s);
    MsDefinedValue->setSqlText(uR"sql(
            SELECT ID, Num, Note FROM Defined_Value WHERE Kind = :Kind
            AND Typ = :Typ ORDER BY Num)sql"_s);
    m_storeConnection = u"FDConnection1-%1"_s.arg(quintptr(this), 0, 16);
    const std::tuple<QTimer**, const char*, int, void (TFDM2::*)()> timers[] = {
        {&SyncTime, "SyncTime", 1000, &TFDM2::SyncTimeTimer},
        {&TaskShowTimer, "TaskShowTimer", 20000, &TFDM2::TaskShowTimerTimer},
        {&TaskHideTimer, "TaskHideTimer", 60000, &TFDM2::TaskHideTimerTimer}};
    for (const auto& [timer, name, interval, handler] : timers) {
        *timer = new QTimer(this);
        (*timer)->setObjectName(QLatin1String(name));
        (*timer)->setInterval(interval);
        connect(*timer, &QTimer::timeout, this, handler);
    }
    const std::pair<TMSQuery**, std::pair<const char*, QString>> posLists[] = {
        {&MSCash, {"MSCash", server::pos::cashListSql()}},
        {&TCashier, {"TCashier", server::pos::cashierListSql()}},
        {&TPosShift, {"TPosShift", server::pos::scheduleTableSql()}},
        {&MsHSchadule, {"MsHSchadule", server::pos::scheduleListSql()}}};
    for (const auto& [q, spec] : posLists) {
        *q = new TMSQuery(this);
        (*q)->setObjectName(QLatin1String(spec.first));
        (*q)->setSqlText(spec.second);
    }
}

TFDM2::~TFDM2()
{
    closeLocalStore();
}

void TFDM2::DataModuleCreate()
{
    SetUnhandledExceptionHandler([](const QString& message) { AppEventsException(message); });
    MyFormat = MakeMyFormat();
    PreKind = -1;
    PreType = -1;
    if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
        return;
    for (TMSQuery* q : {TmpQuery, Ms_OptionsBAB, TUsers, TGroupWorks, TGroup_Access, MsDefinedValue, MSCash,
                        TCashier, TPosShift, MsHSchadule})
        q->setConnection(FDM1->MSConnection1);
    ConnectFDM2DataSet();
    RefReshSarfaslCode();
    GetAlertOption();
    RefreshOptionBAB();
    RefreshOPtionBABFactor();
    VisUserIsActive = false;
    for (QString* v :
         {&VGuysDef, &VKalaDef, &VAccDef, &VAnbarDef, &VBankDef, &VSandoghDef, &VHazinehDef, &VDaramadDef})
        *v = u"A"_s;
    RefVisibilityDef();
    if (EditionIs(u"ORVANTIS"_s) || EditionIs(u"OUTLET"_s))
        OpenLocalStore();
    ExtractReportTemplates();
    ReadServerDateTime();
    ReadBuyerKind();
    GetGetWayLinkOption();
    CreateXmanJoblist();
}

void TFDM2::DataModuleDestroy()
{
    DisConnectFDM2DataSet();
    TmpQuery->close();
}

bool TFDM2::YearHasTable(const QString& table) const
{
    const TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
    return c && c->connected() && c->engine()->tableNames(c->database()).contains(table, Qt::CaseInsensitive);
}

void TFDM2::ConnectFDM2DataSet()
{
    // The users and rights tables belong to the shell subsystem, the scale layout to the store options;
    // a year without one of them leaves that dataset closed.
    const std::pair<TMSQuery*, const char*> tables[] = {{TUsers, "Users"},
                                                        {TGroupWorks, "GroupWorks"},
                                                        {TGroup_Access, "Group_Access"},
                                                        {Ms_OptionsBAB, "Options_BAB"},
                                                        {MSCash, "Cash"},
                                                        {TCashier, "Cashier"},
                                                        {TPosShift, "H_Pos_Schedule"},
                                                        {MsHSchadule, "H_Pos_Schedule"}};
    for (const auto& [q, table] : tables) {
        q->close();
        if (YearHasTable(QLatin1String(table)))
            q->open();
    }
}

void TFDM2::DisConnectFDM2DataSet()
{
    for (TMSQuery* q :
         {TUsers, TGroupWorks, TGroup_Access, Ms_OptionsBAB, MsDefinedValue, MSCash, TCashier, TPosShift, MsHSchadule})
        q->close();
}

QString TFDM2::Search(const QString& SFind, int Kind, int Typ, const QString& Find)
{
    if (SFind.isEmpty())
        return {};
    MsDefinedValue->close();
    MsDefinedValue->setParam(u"Kind"_s, Kind);
    MsDefinedValue->setParam(u"Typ"_s, Typ);
    MsDefinedValue->open();
    PreKind = Kind;
    PreType = Typ;
    bool found = false;
    if (Find == QLatin1String("Name"))
        found = MsDefinedValue->locate(u"Note"_s, SFind, {false, true});
    else if (Find == QLatin1String("Num") && IsNumericText(SFind))
        found = MsDefinedValue->locate(u"Num"_s, SFind.toDouble());
    return found ? MsDefinedValue->fieldByName(u"Note"_s).asString() : QString();
}

void TFDM2::RefReshSarfaslCode()
{
    TMSQuery* t = FDM1 ? FDM1->TAutoCode : nullptr;
    if (!t || !YearHasTable(u"AutoCode"_s))
        return;
    if (t->active())
        t->refresh();
    else
        t->open();
    const auto code = [t](const char* name) { return t->fieldByName(QLatin1String(name)).asString(); };
    Acc_Bedeh = code("Acc_Bedeh");
    Acc_Bestan = code("Acc_Bestan");
    Acc_Hazine = code("Acc_Hazine");
    Acc_Bank_Jary = code("Acc_Bank_Jary");
    Acc_Bank_Inflow = code("Acc_Bank_InFlow");
    Acc_Sandogh = code("Acc_Sandogh");
    Acc_Bank_Hazineh = code("Acc_Bank_Hazineh");
    Acc_AsnadDaryafty = code("Acc_AsnadDaryafty");
    Acc_AsnadPardakhty = code("Acc_AsnadPardakhty");
    Acc_Daramad = code("Acc_Daramad");
    Acc_HoghooghPardakti = code("Acc_HoghooghPardakti");
}

void TFDM2::RefVisibilityDef()
{
    TmpQuery->close();
    TmpQuery->clearParams();
    TmpQuery->setSqlText(u"SELECT VisUserIsActive, VGuysDef, VKalaDef, VAccDef, VAnbarDef, VBankDef, "
                         u"VSandoghDef, VHazinehDef, "
                         "VDaramadDef FROM Options WHERE rowID = 1"_s);
    TmpQuery->open();
    if (!TmpQuery->isEmpty()) {
        VisUserIsActive = TmpQuery->fieldByName(u"VisUserIsActive"_s).asBoolean();
        const std::pair<QString*, const char*> defaults[] = {
            {&VGuysDef, "VGuysDef"},       {&VKalaDef, "VKalaDef"},      {&VAccDef, "VAccDef"},
            {&VAnbarDef, "VAnbarDef"},     {&VBankDef, "VBankDef"},      {&VSandoghDef, "VSandoghDef"},
            {&VHazinehDef, "VHazinehDef"}, {&VDaramadDef, "VDaramadDef"}};
        // A default never chosen gives the new record to every user, as before it was read.
        for (const auto& [value, column] : defaults) {
            const QString v = TmpQuery->fieldByName(QLatin1String(column)).asString().trimmed();
            *value = v.isEmpty() ? u"A"_s : v;
        }
    }
    TmpQuery->close();
}

void TFDM2::GetGetWayLinkOption()
{
    TmpQuery->close();
    TmpQuery->clearParams();
    TmpQuery->setSqlText(uR"sql(
            SELECT Send_PGatewayLink, PGetWayActiveID, PGetWayWithKala FROM Options
            ORDER BY rowID LIMIT 1)sql"_s);
    TmpQuery->open();
    Send_PGatewayLink = TmpQuery->fieldByName(u"Send_PGatewayLink"_s).asBoolean();
    PGetWayActiveID = TmpQuery->fieldByName(u"PGetWayActiveID"_s).asInteger();
    PGetWayWithKala = TmpQuery->fieldByName(u"PGetWayWithKala"_s).asBoolean();
    TmpQuery->close();
    PayLinkName.clear();
    UserName.clear();
    Pass.clear();
    if (!Send_PGatewayLink || !YearHasTable(u"Bank_EPayment"_s))
        return;
    TmpQuery->setSqlText(uR"sql(
            SELECT PayLinkName, UserName, Pass FROM Bank_EPayment WHERE Active = 1
            AND RowID = :AID)sql"_s);
    TmpQuery->setParam(u"AID"_s, PGetWayActiveID);
    TmpQuery->open();
    // No active account of that id: the link is not sent, whatever the switch says.
    PayLinkName = TmpQuery->fieldByName(u"PayLinkName"_s).asString();
    UserName = TmpQuery->fieldByName(u"UserName"_s).asString();
    const QString stored = TmpQuery->fieldByName(u"Pass"_s).asString();
    TmpQuery->close();
    TmpQuery->clearParams();
    // The password is stored protected; one that does not open is an error and nothing is sent.
    try {
        Pass = OpenedDatabaseSecret(stored);
    } catch (const platform::DataProtectionError& e) {
        LogError(u"TFDM2"_s,
                 u"The payment gateway's password does not open: "_s + QString::fromUtf8(e.what()));
        PayLinkName.clear();
        UserName.clear();
        Pass.clear();
    }
}

void TFDM2::ReadBuyerKind()
{
    const bool vxPos = EditionIs(u"VXPOS"_s);
    const QString table = vxPos                     ? u"Options_Store"_s
                          : EditionIs(u"TILLERY"_s) ? u"Options_Tillery"_s
                                                    : u"Options"_s;
    SodoreWithSanad = false;
    BuyerKind_DefShow.clear();
    if (!YearHasTable(table))
        return;
    TmpQuery->close();
    TmpQuery->clearParams();
    TmpQuery->setSqlText(vxPos ? uR"sql(
        SELECT BuyerKind_DefShow, SodoreWithSanad FROM Options_Store
        ORDER BY R_ID LIMIT 1)sql"_s
                               : uR"sql(SELECT BuyerKind_DefShow FROM )sql"_s + table);
    TmpQuery->open();
    BuyerKind_DefShow = TmpQuery->fieldByName(u"BuyerKind_DefShow"_s).asString();
    if (vxPos)
        SodoreWithSanad = TmpQuery->fieldByName(u"SodoreWithSanad"_s).asBoolean();
    TmpQuery->close();
}

void TFDM2::GetAlertOption()
{
    if (!FDM0)
        throw std::logic_error("the alert options need the master data module");
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.sql().clear();
    q.sql().add(u"select AlertOnEtebar, AlertOnRepeririveCheqe, AlertOnNegativeChash, "
                "AlertOnNegativeBank, TaskReminderIsActive, CanRepeatBNCheqe "
                "from Co_Options where Co_Id = &CO_ID"_s);
    q.setMacro(u"CO_ID"_s, QString::number(FDM0->Active_Co_Id));
    q.open();
    // A company without its row has every alert off.
    AlertOnEtebar = q.fieldByName(u"AlertOnEtebar"_s).asBoolean();
    AlertOnRepeririveCheqe = q.fieldByName(u"AlertOnRepeririveCheqe"_s).asBoolean();
    AlertOnNegativeChash = q.fieldByName(u"AlertOnNegativeChash"_s).asBoolean();
    AlertOnNegativeBank = q.fieldByName(u"AlertOnNegativeBank"_s).asBoolean();
    TaskReminderIsActive = q.fieldByName(u"TaskReminderIsActive"_s).asBoolean();
    CanRepeatBNCheqe = q.fieldByName(u"CanRepeatBNCheqe"_s).asBoolean();
    q.close();
}

void TFDM2::RefreshOptionBAB()
{
    Ms_OptionsBAB->close();
    if (!YearHasTable(u"Options_BAB"_s))
        return;
    Ms_OptionsBAB->open();
    const TMSQuery& t = *Ms_OptionsBAB;
    auto flag = [&](const char* name) { return t.fieldByName(QString::fromLatin1(name)).asBoolean(); };
    auto num = [&](const char* name) { return qint16(t.fieldByName(QString::fromLatin1(name)).asInteger()); };
    ScaleBarcodeLayout b;
    b.BAB_IsActive = flag("BAB_IsActive");
    b.BAB_HaveDiscountPrice = flag("BAB_HaveDiscountPrice");
    b.BAB_HaveTaxPrice = flag("BAB_HaveTaxPrice");
    b.BAB_WeightHaveDecimalChar = flag("BAB_WeightHaveDecimalChar");
    b.BAB_KPriceIsRial = flag("BAB_KPriceIsRial");
    b.BAB_HaveSumPrice = flag("BAB_HaveSumPrice");
    b.BAB_BarLen = num("BAB_BarLen");
    b.BAB_KCodeLen = num("BAB_KCodeLen");
    b.BAB_KCodeSP = num("BAB_KCodeSP");
    b.BAB_WeightLen = num("BAB_WeightLen");
    b.BAB_WeightSP = num("BAB_WeightSP");
    b.BAB_IntLen = num("BAB_IntLen");
    b.BAB_IntSP = num("BAB_IntSP");
    b.BAB_DecLen = num("BAB_DecLen");
    b.BAB_DecSP = num("BAB_DecSP");
    b.BAB_WeightDecimalPoint = num("BAB_WeightDecimalPoint");
    b.BAB_KPriceLen = num("BAB_KPriceLen");
    b.BAB_KPriceSP = num("BAB_KPriceSP");
    b.BAB_SumPriceLen = num("BAB_SumPriceLen");
    b.BAB_SumPriceSP = num("BAB_SumPriceSP");
    b.BAB_DiscountPriceLen = num("BAB_DiscountPriceLen");
    b.BAB_DiscountPriceSP = num("BAB_DiscountPriceSP");
    b.BAB_TaxPriceLen = num("BAB_TaxPriceLen");
    b.BAB_TaxPriceSP = num("BAB_TaxPriceSP");
    b.BAB_ScalePerfix = QString::number(t.fieldByName(u"BAB_ScalePerfix"_s).asInteger());
    BAB = b;
}

void TFDM2::RefreshOPtionBABFactor()
{
    BABT = {};
    if (!YearHasTable(u"Options_TScope"_s))
        return;
    TMSQuery t(*FDM1->MSConnection1);
    t.setSqlText(uR"sql(SELECT * FROM Options_TScope ORDER BY R_ID LIMIT 1)sql"_s);
    t.open();
    if (t.eof())
        return;
    auto num = [&](const char* name) { return qint16(t.fieldByName(QString::fromLatin1(name)).asInteger()); };
    ReceiptScaleLayout b;
    b.BABT_IsActive = t.fieldByName(u"BABT_IsActive"_s).asBoolean();
    b.BABT_BarLen = num("BABT_BarLen");
    b.BABT_ReceiptSP = num("BABT_ReceiptSP");
    b.BABT_ReceiptLen = num("BABT_ReceiptLen");
    b.BABT_NuFactorSP = num("BABT_NuFactorSP");
    b.BABT_NuFactorLen = num("BABT_NuFactorLen");
    b.BABT_DeviceNuSP = num("BABT_DeviceNuSP");
    b.BABT_DeviceNuLen = num("BABT_DeviceNuLen");
    b.BABT_BoothNuSP = num("BABT_BoothNuSP");
    b.BABT_BoothNuLen = num("BABT_BoothNuLen");
    b.BABT_ScopKind = t.fieldByName(u"BABT_ScopKind"_s).asString();
    BABT = b;
}

void TFDM2::ReadServerDateTime()
{
    // The server's clock, not this workstation's: documents are dated by the server.
    TmpQuery->close();
    TmpQuery->setSqlText(uR"sql(SELECT &Now AS ServerNow)sql"_s);
    TmpQuery->setMacro(u"Now"_s, FDM1->MSConnection1->engineConnection().dialect().nowText());
    TmpQuery->open();
    const QString now = TmpQuery->fieldByName(u"ServerNow"_s).asString();
    TmpQuery->close();
    const QDateTime at = QDateTime::fromString(now, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!at.isValid())
        throw std::runtime_error(u"the server gave no valid time: '%1'"_s.arg(now).toStdString());
    ServerDate = QDateTime(at.date(), QTime(0, 0));
    ServerSHDate = DateToSolarStr(at.date());
    ServerTime = at.time().toString(u"HH:mm:ss"_s);
}
