#include "UDM2.h"

#include "UDM0.h"
#include "UDM1.h"

#include "core/base/ErrorLog.h"
#include "core/ui/Dialogs.h"

#include <stdexcept>

FormatSettings MakeMyFormat()
{
    FormatSettings f = processFormatSettings();
    f.shortTimeFormat = f.longTimeFormat = QStringLiteral("HH:mm:ss");
    f.shortDateFormat = f.longDateFormat = QStringLiteral("yyyy/MM/dd");
    f.dateSeparator = u'/';
    f.decimalSeparator = u'.';
    f.thousandSeparator = u',';
    f.currencyString.clear();
    f.currencyFormat = 3;
    f.currencyDecimals = 0;
    f.timeAMString = QStringLiteral("پيش از ظهر");
    f.timePMString = QStringLiteral("بعد از ظهر");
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
    : QObject(parent), TmpQuery(new TMSQuery(this)), Ms_OptionsBAB(new TMSQuery(this))
{
    TmpQuery->setObjectName(QStringLiteral("TmpQuery"));
    Ms_OptionsBAB->setObjectName(QStringLiteral("Ms_OptionsBAB"));
    Ms_OptionsBAB->setSqlText(QStringLiteral("Select * From Options_BAB ORDER BY R_ID LIMIT 1"));
    m_storeConnection = QStringLiteral("FDConnection1-%1").arg(quintptr(this), 0, 16);
}

TFDM2::~TFDM2()
{
    closeLocalStore();
}

void TFDM2::DataModuleCreate()
{
    MyFormat = MakeMyFormat();
    PreKind = -1;
    PreType = -1;
    if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
        return;
    for (TMSQuery* q : {TmpQuery, Ms_OptionsBAB})
        q->setConnection(FDM1->MSConnection1);
    Ms_OptionsBAB->close();
    Ms_OptionsBAB->open();
    GetAlertOption();
    RefreshOptionBAB();
    ReadServerDateTime();
    if (EditionIs(QStringLiteral("ORVANTIS")) || EditionIs(QStringLiteral("OUTLET")))
        OpenLocalStore();
}

void TFDM2::DataModuleDestroy()
{
    Ms_OptionsBAB->close();
    TmpQuery->close();
}

void TFDM2::GetAlertOption()
{
    if (!FDM0)
        throw std::logic_error("the alert options need the master data module");
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.sql().clear();
    q.sql().add(QStringLiteral("select AlertOnEtebar, AlertOnRepeririveCheqe, AlertOnNegativeChash, "
                               "AlertOnNegativeBank, TaskReminderIsActive, CanRepeatBNCheqe "
                               "from Co_Options where Co_Id = &CO_ID"));
    q.setMacro(QStringLiteral("CO_ID"), QString::number(FDM0->Active_Co_Id));
    q.open();
    // A company without its row has every alert off.
    AlertOnEtebar = q.fieldByName(QStringLiteral("AlertOnEtebar")).asBoolean();
    AlertOnRepeririveCheqe = q.fieldByName(QStringLiteral("AlertOnRepeririveCheqe")).asBoolean();
    AlertOnNegativeChash = q.fieldByName(QStringLiteral("AlertOnNegativeChash")).asBoolean();
    AlertOnNegativeBank = q.fieldByName(QStringLiteral("AlertOnNegativeBank")).asBoolean();
    TaskReminderIsActive = q.fieldByName(QStringLiteral("TaskReminderIsActive")).asBoolean();
    CanRepeatBNCheqe = q.fieldByName(QStringLiteral("CanRepeatBNCheqe")).asBoolean();
    q.close();
}

void TFDM2::RefreshOptionBAB()
{
    Ms_OptionsBAB->close();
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
    b.BAB_ScalePerfix = QString::number(t.fieldByName(QStringLiteral("BAB_ScalePerfix")).asInteger());
    BAB = b;
}

void TFDM2::ReadServerDateTime()
{
    // The server's clock, not this workstation's: documents are dated by the server.
    TmpQuery->close();
    TmpQuery->setSqlText(QStringLiteral("SELECT &Now AS ServerNow"));
    TmpQuery->setMacro(QStringLiteral("Now"), FDM1->MSConnection1->engineConnection().dialect().nowText());
    TmpQuery->open();
    const QString now = TmpQuery->fieldByName(QStringLiteral("ServerNow")).asString();
    TmpQuery->close();
    const QDateTime at = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        throw std::runtime_error(
            QStringLiteral("the server gave no valid time: '%1'").arg(now).toStdString());
    ServerDate = QDateTime(at.date(), QTime(0, 0));
    ServerSHDate = DateToSolarStr(at.date());
    ServerTime = at.time().toString(QStringLiteral("HH:mm:ss"));
}
