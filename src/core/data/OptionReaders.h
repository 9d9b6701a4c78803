#pragma once

// The company's settings as the forms read them: copied from Co_Options and Co_POptions (master
// database) and the option tables of the year database by the readers of TFDM1, once per connection
// and again when the company-options form saves. A value bears the name of its column unless noted.

#include <QDateTime>
#include <QString>
#include <QStringList>

// What printing does (P_PrinterOutPut).
enum PrintOutputKind : quint8 { POK_Print = 0, POK_Screen = 1, POK_Xml = 2 };

struct CompanyOptions {
    // Printing.
    bool P_ShowPrintOption = false; // the printer dialog before printing
    quint8 PrintOutputKind = POK_Print;
    quint16 ReportPrintMode = 1;
    bool Co_HeaderV = true;   // print the company letterhead
    bool Co_VexaLogoV = true; // print the maker's logo
    int Co_HBandHeight = 120; // height of the letterhead band

    // Desktop.
    quint8 LineDiscountKind = 0;                  // KindOfKalaTakhfif: P 0, D 1, PD 2
    quint8 DefaultLineDiscountKind = 0;           // DefaultKalaTakhfif: P 0, D 1
    quint8 ItemSearchKind = 1;                    // KindOfSearchKala: G 0, N 1, C 2, F 3
    quint8 RepeatedItemAction = 1;                // SysActionOnRepeatKala: A 0, N 1, Q 2
    quint8 ItemSearchForm = 0;                    // SearchKalaForm: O 0, N 1
    QString KalaCodeInUse = QStringLiteral("AC"); // the goods code users see: AC, BC, FC, UC
    QString PriceStatusOfP2toP1 = QStringLiteral("EQ");
    QString DefaultGridStyle; // a sheet of GridStyleNames; empty: none
    bool P_WithR2 = false;
    int TimeToLock = 0; // idle minutes before the automatic lock
    bool CalcMandeInSelectTaraf = false;
    QString Sanad_DefSort;
    QString Def_G_Code;
    QString Def_A_Code;
    QString Profit_Label_Name;
    QString Fo_DefPriceList;
    QString Fo_DefKindKalaPrice;
    QString Fo_DefValueKalaPrice;
    QString Kh_DefKindKalaPrice;
    bool ShowAutoUpdateOnStart = false;
    QString TaxSys_ActiveMemID;
    bool TaxSys_AutoSendAfterInvoice = false;
    bool TaxSys_AutoSendWithAlarm = false;

    // Vouchers and backup.
    QString AutoFixSanad; // handed to SetFixLastSanad;1
    QString BackupDefaultPath;
    QDateTime LastAutoBackDate;

    // General.
    QString DB_Ver;
    bool Accountingkind = false;
    bool TaxIsActive = false;
    bool CalcProfitOnFO = false;
    bool SaveEachActionAtSelfSanad = false;
    bool DoCheckMifareDevice = false; // whether the card reader is created

    // SMS (year database).
    bool F_Fo_AutoSend = false;
    bool F_Bkh_AutoSend = false;
    bool D_Vajh_AutoSend = false;
    bool P_Vajh_AutoSend = false;
    bool GCard_FractionAutoSend = false;
    bool GCard_ChargeAutoSend = false;
    bool F_Store_AutoSend = false;
    bool F_Tillery_AutoSend = false;
    bool F_TilleryPoint_AutoSend = false;
    bool F_StorePoint_AutoSend = false;
    QString G_UserName;
    QString G_Pass; // a secret: never logged or shown
    QString G_PhoneNum;
    QString GetWayName;

    // Web store (year database).
    double ws_KalaHeight = 320;
    double ws_KalaWidth = 320;

    // The fiscal year's options (Options row, AutoHesab row, Accounting_Lvl), read once per connect.
    QString AccCode_Sarmayeh; // the company's opening-capital account
    int FirstSanadNum = 0;    // M_Num of the year's opening voucher
    int LastSanadNum_P = 0;
    int LastSanadNum_T = 0;
    bool RPBarcode_AlertOnMojodi = false;
    bool RPBarcode_AlertOnPrice = false;
    bool RP_SingleErrorOnNotFindBarcode = false;
    bool DoRepGActionCharge = false;
    bool DoRepGActionFraction = false;
    int GActionChargeNuPrint = 0;
    int GActionFractionNuPrint = 0;
    int F_Fo_Color = 0, F_Fo_GridColor = 0, F_Bfo_Color = 0, F_Bfo_GridColor = 0;
    int F_Kh_Color = 0, F_Kh_GridColor = 0, F_Bkh_Color = 0, F_Bkh_GridColor = 0;
    QString PriceList_Def;
    QString RepAccount_BdateKind, RepFinance_BdateKind, RepInventory_BdateKind, RepBuySale_BdateKind;
    int RepAccount_DayAgo = 0, RepFinance_DayAgo = 0, RepInventory_DayAgo = 0, RepBuySale_DayAgo = 0;
    QString ActionOnIllegalCreadit;
    bool VisUserIsActive = false; // the per-user visibility lists are in force
    QString VGuysDef, VKalaDef, VAccDef, VAnbarDef, VBankDef, VSandoghDef, VHazinehDef, VDaramadDef;
    double VDefAvarez = 0; // default duty percentage
    double VDefTax = 0;    // default tax percentage
    // Code lengths of account levels 1 to 5 (Lvl_Len); a level the year does not define keeps its value.
    int AccLevelLen[5] = {0, 0, 0, 0, 0};
};

inline CompanyOptions CoOptions;

// The names of the predefined grid style sheets; the style repository fills it.
inline QStringList GridStyleNames;

// The pure rules of the readers. A letter code that matches none of a rule's letters keeps `previous`;
// codes are compared without surrounding blanks (CHAR columns come padded).
quint8 PrintOutputKindFor(const QString& code, quint8 previous); // "" or P 0, S 1, D 2, any case
quint8 LineDiscountKindFor(const QString& code, quint8 previous);
quint8 DefaultLineDiscountKindFor(const QString& code, quint8 previous);
quint8 ItemSearchKindFor(const QString& code, quint8 previous);
// KalaCodeInUse: one of "AC", "BC", "FC", "UC" (any case); anything else, empty included, is "AC".
QString KalaCodeInUseFor(const QString& code);
quint8 RepeatedItemActionFor(const QString& code, quint8 previous);
quint8 ItemSearchFormFor(const QString& code, quint8 previous);
// The sheet of that name among `sheets`; empty when the name is empty or no sheet has it.
QString GridStyleFor(const QString& name, const QStringList& sheets);
// A picture dimension of the web store: greater than 0 and at most 320, else 320.
double WebPictureSize(double value);
