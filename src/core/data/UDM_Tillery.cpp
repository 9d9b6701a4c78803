/*
 * Loads the counter-sale options into plain members that the sale forms can read without touching
 * the database. DataModuleCreate sets the order: connect the queries, open the tables, copy the
 * option row, then take the card-terminal keys from the workstation's settings file. With no year
 * connection it stops before all of this, so the members keep their initial values.
 */
#include "UDM_Tillery.h"

#include "SettingsFile.h"
#include "UDM1.h"

using namespace Qt::Literals::StringLiterals;

// The comparison is exact and does not trim: "R" is true, while "R " and an empty text are false.
bool RepeatBarcodeAddsLineFor(const QString& actOnRepeatBarcode)
{
    return actOnRepeatBarcode == u"R"_s;
}

TFDM_Tillery::TFDM_Tillery(QObject* parent)
    : QObject(parent), MSTemp(new TMSQuery(this)), Ms_OptionBAB(new TMSQuery(this)),
      TOptionTillery(new TMSQuery(this))
{
    MSTemp->setObjectName(u"MSTemp"_s);
    Ms_OptionBAB->setObjectName(u"Ms_OptionBAB"_s);
    Ms_OptionBAB->setSqlText(u"Select * From Options_BAB"_s);
    TOptionTillery->setObjectName(u"TOptionTillery"_s);
    // The table component reads the whole table; the options are its first row.
    TOptionTillery->setSqlText(uR"sql(SELECT * FROM Options_Tillery ORDER BY R_ID)sql"_s);
}

TFDM_Tillery::~TFDM_Tillery() = default;

void TFDM_Tillery::setConnection()
{
    // FDM1 is used unchecked here, so the caller has to have tested it, as DataModuleCreate does.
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
    // These keys belong to the workstation, not the company, yet they too are read only after the
    // connection test has passed.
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
    // Closing first makes the query run again, so the values come from the table as it is now,
    // even though ConnectFDM_TilleryDataSet has already opened it.
    TOptionTillery->close();
    TOptionTillery->open();
    const TMSQuery& t = *TOptionTillery;
    SC_DefCode = t.fieldByName(u"SC_DefCode"_s).asString();
    // A copy made at this moment: a later assignment to SC_DefCode does not reach DefCode.
    DefCode = SC_DefCode;
    A_DefCode = t.fieldByName(u"A_DefCode"_s).asString();
    S_DefCode = t.fieldByName(u"S_DefCode"_s).asString();
    CH_DefCode = t.fieldByName(u"CH_DefCode"_s).asString();
    RepeatBarcodeAddsLine = RepeatBarcodeAddsLineFor(t.fieldByName(u"ActOnRepeatBarcode"_s).asString());
    CalcTaxIsEnable = t.fieldByName(u"CalcTaxIsEnable"_s).asBoolean();
    IsMessengerActiveInTillery = t.fieldByName(u"IsMessengerActiveInTillery"_s).asBoolean();
    IsMarketManActiveInTillery = t.fieldByName(u"IsMarketManActiveInTillery"_s).asBoolean();
    CSA_SCode = t.fieldByName(u"CSA_SCode"_s).asBoolean();
    PrinterOutput = t.fieldByName(u"PrinterOutput"_s).asString();

    const QString companyPrinter = t.fieldByName(u"Fp1_PrinterName"_s).asString();
    // The settings file is opened here separately from DataModuleCreate, so this method depends on
    // nothing loaded there. With "POS-A" in the file and "Office" in the table, ReceiptPrinter1
    // becomes "POS-A"; with an empty file entry it becomes "Office". Only the first printer can be
    // overridden this way.
    const QString posPrinter = ReadCounterSaleDeviceSettings(*OpenSettingsFile()).PosPrinter;
    ReceiptPrinter1 = posPrinter.isEmpty() ? companyPrinter : posPrinter;

    Fp2_PrinterName = t.fieldByName(u"Fp2_PrinterName"_s).asString();
    Fp3_PrinterName = t.fieldByName(u"Fp3_PrinterName"_s).asString();
    Fp1_FileName = t.fieldByName(u"Fp1_FileName"_s).asString();
    Fp2_FileName = t.fieldByName(u"Fp2_FileName"_s).asString();
    Fp3_FileName = t.fieldByName(u"Fp3_FileName"_s).asString();
    Fp1_NuOfPrint = t.fieldByName(u"Fp1_NuOfPrint"_s).asInteger();
    Fp2_NuOfPrint = t.fieldByName(u"Fp2_NuOfPrint"_s).asInteger();
    Fp3_NuOfPrint = t.fieldByName(u"Fp3_NuOfPrint"_s).asInteger();
    IsVisibleTouchOnTillery = t.fieldByName(u"IsVisibleTouchOnTillery"_s).asBoolean();
    R_ActionOnIllegalCreadit = t.fieldByName(u"R_ActionOnIllegalCreadit"_s).asString();
}
