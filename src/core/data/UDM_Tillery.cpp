#include "UDM_Tillery.h"

#include "SettingsFile.h"
#include "UDM1.h"

bool RepeatBarcodeAddsLineFor(const QString& actOnRepeatBarcode)
{
    return actOnRepeatBarcode == QStringLiteral("R");
}

TFDM_Tillery::TFDM_Tillery(QObject* parent)
    : QObject(parent), MSTemp(new TMSQuery(this)), Ms_OptionBAB(new TMSQuery(this)),
      TOptionTillery(new TMSQuery(this))
{
    MSTemp->setObjectName(QStringLiteral("MSTemp"));
    Ms_OptionBAB->setObjectName(QStringLiteral("Ms_OptionBAB"));
    Ms_OptionBAB->setSqlText(QStringLiteral("Select * From Options_BAB"));
    TOptionTillery->setObjectName(QStringLiteral("TOptionTillery"));
    // The table component reads the whole table; the options are its first row.
    TOptionTillery->setSqlText(QStringLiteral("SELECT * FROM Options_Tillery ORDER BY R_ID"));
}

TFDM_Tillery::~TFDM_Tillery() = default;

void TFDM_Tillery::setConnection()
{
    for (TMSQuery* q : {MSTemp, Ms_OptionBAB, TOptionTillery})
        q->setConnection(FDM1->MSConnection1);
}

void TFDM_Tillery::DataModuleCreate()
{
    if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
        return;
    setConnection();
    ConnectFDM_TilleryDataSet();
    GetTilleryOption();
    Ms_OptionBAB->open();
    const auto ini = OpenSettingsFile();
    const CounterSaleDeviceSettings d = ReadCounterSaleDeviceSettings(*ini);
    ZavarPort = d.ZavarPort;
    IRKishSerialNu = d.IRKishSerialNu;
    IRKishAcceptorID = d.IRKishAcceptorID;
    IRKishTerminalID = d.IRKishTerminalID;
}

void TFDM_Tillery::DataModuleDestroy()
{
    DisConnectFDM_TilleryDataSet();
}

void TFDM_Tillery::ConnectFDM_TilleryDataSet()
{
    TOptionTillery->open();
    Ms_OptionBAB->open();
}

void TFDM_Tillery::DisConnectFDM_TilleryDataSet()
{
    Ms_OptionBAB->close();
}

void TFDM_Tillery::GetTilleryOption()
{
    TOptionTillery->close();
    TOptionTillery->open();
    const TMSQuery& t = *TOptionTillery;
    SC_DefCode = t.fieldByName(QStringLiteral("SC_DefCode")).asString();
    DefCode = SC_DefCode;
    A_DefCode = t.fieldByName(QStringLiteral("A_DefCode")).asString();
    S_DefCode = t.fieldByName(QStringLiteral("S_DefCode")).asString();
    CH_DefCode = t.fieldByName(QStringLiteral("CH_DefCode")).asString();
    RepeatBarcodeAddsLine =
        RepeatBarcodeAddsLineFor(t.fieldByName(QStringLiteral("ActOnRepeatBarcode")).asString());
    CalcTaxIsEnable = t.fieldByName(QStringLiteral("CalcTaxIsEnable")).asBoolean();
    IsMessengerActiveInTillery = t.fieldByName(QStringLiteral("IsMessengerActiveInTillery")).asBoolean();
    IsMarketManActiveInTillery = t.fieldByName(QStringLiteral("IsMarketManActiveInTillery")).asBoolean();
    CSA_SCode = t.fieldByName(QStringLiteral("CSA_SCode")).asBoolean();
    PrinterOutput = t.fieldByName(QStringLiteral("PrinterOutput")).asString();

    const QString companyPrinter = t.fieldByName(QStringLiteral("Fp1_PrinterName")).asString();
    const QString posPrinter = ReadCounterSaleDeviceSettings(*OpenSettingsFile()).PosPrinter;
    ReceiptPrinter1 = posPrinter.isEmpty() ? companyPrinter : posPrinter;

    Fp2_PrinterName = t.fieldByName(QStringLiteral("Fp2_PrinterName")).asString();
    Fp3_PrinterName = t.fieldByName(QStringLiteral("Fp3_PrinterName")).asString();
    Fp1_FileName = t.fieldByName(QStringLiteral("Fp1_FileName")).asString();
    Fp2_FileName = t.fieldByName(QStringLiteral("Fp2_FileName")).asString();
    Fp3_FileName = t.fieldByName(QStringLiteral("Fp3_FileName")).asString();
    Fp1_NuOfPrint = t.fieldByName(QStringLiteral("Fp1_NuOfPrint")).asInteger();
    Fp2_NuOfPrint = t.fieldByName(QStringLiteral("Fp2_NuOfPrint")).asInteger();
    Fp3_NuOfPrint = t.fieldByName(QStringLiteral("Fp3_NuOfPrint")).asInteger();
    IsVisibleTouchOnTillery = t.fieldByName(QStringLiteral("IsVisibleTouchOnTillery")).asBoolean();
    R_ActionOnIllegalCreadit = t.fieldByName(QStringLiteral("R_ActionOnIllegalCreadit")).asString();
}
