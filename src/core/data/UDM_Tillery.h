#pragma once

#include "TMSQuery.h"

#include <QObject>
#include <QString>

// True for the repeated-barcode code that adds a new line ("R", exactly: "r" does not).
bool RepeatBarcodeAddsLineFor(const QString& actOnRepeatBarcode);

// The counter-sale settings module: the company's counter-sale options (table Options_Tillery), the
// scale-barcode options and this workstation's receipt printer and card-terminal keys. Everything is
// read once, at creation: later changes take effect at the next start.
class TFDM_Tillery : public QObject
{
    Q_OBJECT
public:
    explicit TFDM_Tillery(QObject* parent = nullptr);
    ~TFDM_Tillery() override;

    // Loads everything when FDM1's year connection is up; otherwise the values stay empty.
    void DataModuleCreate();
    void DataModuleDestroy();

    void ConnectFDM_TilleryDataSet();
    // Closes Ms_OptionBAB; the option table stays open.
    void DisConnectFDM_TilleryDataSet();
    // Reopens Options_Tillery and reads its row into the values below; a missing column throws.
    void GetTilleryOption();

    TMSQuery* MSTemp = nullptr; // scratch query of the year database
    TMSQuery* Ms_OptionBAB = nullptr;
    TMSQuery* TOptionTillery = nullptr;

    // From the row of Options_Tillery.
    QString SC_DefCode;
    // What the counter-sale forms take as the default station code: SC_DefCode.
    QString DefCode;
    QString A_DefCode;
    QString S_DefCode;
    QString CH_DefCode;
    bool RepeatBarcodeAddsLine = false;
    bool CalcTaxIsEnable = false;
    bool IsMessengerActiveInTillery = false;
    bool IsMarketManActiveInTillery = false;
    bool CSA_SCode = false;
    QString PrinterOutput;
    // The workstation's own POS printer when its settings file names one, else Fp1_PrinterName.
    QString ReceiptPrinter1;
    QString Fp2_PrinterName;
    QString Fp3_PrinterName;
    QString Fp1_FileName;
    QString Fp2_FileName;
    QString Fp3_FileName;
    int Fp1_NuOfPrint = 0;
    int Fp2_NuOfPrint = 0;
    int Fp3_NuOfPrint = 0;
    bool IsVisibleTouchOnTillery = false;
    QString R_ActionOnIllegalCreadit;

    // From the settings file.
    QString ZavarPort;
    QString IRKishSerialNu;
    QString IRKishAcceptorID;
    QString IRKishTerminalID;

private:
    void setConnection();
};

// The one instance, created after FDM2 by the start-up.
inline TFDM_Tillery* FDM_Tillery = nullptr;
