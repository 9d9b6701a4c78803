#pragma once

#include "TMSQuery.h"

#include "core/base/SolarDate.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <exception>
#include <vector>

// The program's own format settings: the process's settings with dates "yyyy/MM/dd", times
// "HH:mm:ss", "." and ",", no currency symbol and no currency decimals, whatever the locale says.
FormatSettings MakeMyFormat();

// The handler of every exception no code caught: logs it under the source of 29 hyphens, then shows
// its message. The application goes on.
void AppEventsException(const std::exception& e);
void AppEventsException(const QString& message);

// A report template as the company's template store holds it.
struct ReportTemplateFile {
    QString RepFileName; // without ".fr3"
    QByteArray RepFileData;
};

// True when `name` + ".fr3" names a file directly inside the report folder: no folder part, no "..",
// not absolute, not empty. The names come from the database, so a name that would write elsewhere is
// refused rather than trusted.
bool IsSafeReportFileName(const QString& name);

// Writes the templates into `reportFolder` when it holds no file or folder. Each file is written
// whole or not at all. Refused names are logged and left out; their names are returned.
QStringList WriteReportTemplates(const QString& reportFolder, const std::vector<ReportTemplateFile>& items);

// The scale's item barcode layout (Options_BAB).
struct ScaleBarcodeLayout {
    bool BAB_IsActive = false, BAB_HaveDiscountPrice = false, BAB_HaveTaxPrice = false,
         BAB_WeightHaveDecimalChar = false, BAB_KPriceIsRial = false, BAB_HaveSumPrice = false;
    qint16 BAB_BarLen = 0, BAB_KCodeLen = 0, BAB_KCodeSP = 0, BAB_WeightLen = 0, BAB_WeightSP = 0,
           BAB_IntLen = 0, BAB_IntSP = 0, BAB_DecLen = 0, BAB_DecSP = 0, BAB_WeightDecimalPoint = 0,
           BAB_KPriceLen = 0, BAB_KPriceSP = 0, BAB_SumPriceLen = 0, BAB_SumPriceSP = 0,
           BAB_DiscountPriceLen = 0, BAB_DiscountPriceSP = 0, BAB_TaxPriceLen = 0, BAB_TaxPriceSP = 0;
    QString BAB_ScalePerfix; // the integer's decimal text
};

// The local store's file name in the program folder.
inline const QString kLocalStoreFileName = QStringLiteral("upd.db");

// The service data module: the exception handler, the program's format settings, the company's
// alert switches, the scale barcode layout and the local store of update lists and tax imports.
class TFDM2 : public QObject
{
    Q_OBJECT
public:
    explicit TFDM2(QObject* parent = nullptr);
    ~TFDM2() override;

    // Run at start-up and after every reconnection of FDM1. Without a year connection nothing is
    // loaded.
    void DataModuleCreate();
    void DataModuleDestroy();

    // Company alert switches from Co_Options of the active company (FDM0's MSQuery1).
    void GetAlertOption();
    void RefreshOptionBAB();
    // The server's clock: ServerDate, its Solar date ServerSHDate and ServerTime "hh:mm:ss".
    void ReadServerDateTime();

    // ORVANTIS and OUTLET editions: opens AppFolder/upd.db, creating it and its tables when missing,
    // and empties the update list. A failure is logged and leaves the store closed.
    void OpenLocalStore();
    bool LocalStoreOpen() const;
    // The store's connection (invalid while it is closed).
    QSqlDatabase FDConnection1() const;

    TMSQuery* TmpQuery = nullptr;
    TMSQuery* Ms_OptionsBAB = nullptr;

    FormatSettings MyFormat;
    bool AutoLock = false;
    bool CanBeLock = false;

    bool AlertOnEtebar = false;
    bool AlertOnRepeririveCheqe = false;
    bool AlertOnNegativeChash = false;
    bool AlertOnNegativeBank = false;
    bool TaskReminderIsActive = false;
    bool CanRepeatBNCheqe = false;

    ScaleBarcodeLayout BAB;

    QString ServerSHDate;
    QDateTime ServerDate;
    QString ServerTime;

private:
    void closeLocalStore();

    int PreKind = -1;
    int PreType = -1;
    QString m_storeConnection; // Qt SQL connection name of this instance's store
};

// The one instance, created after FDM1 by the start-up.
inline TFDM2* FDM2 = nullptr;
