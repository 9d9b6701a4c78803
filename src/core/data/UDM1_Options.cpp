#include "StoredSecrets.h"
#include "TaxReporting.h"
#include "UDM0.h"
#include "UDM1.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{

quint8 letterValue(const QString& code, std::initializer_list<const char*> letters, quint8 previous)
{
    const QString c = code.trimmed();
    quint8 value = 0;
    for (const char* letter : letters) {
        if (c == QLatin1String(letter))
            return value;
        ++value;
    }
    return previous;
}

// Sets `sql` on the query for the active company and opens it; the company must have its row.
TMSQuery& openCompanyRow(const QString& sql)
{
    if (!FDM0)
        throw std::logic_error("the company options need the master data module");
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.sql().clear();
    q.sql().add(sql);
    q.setMacro(u"CO_ID"_s, QString::number(FDM0->Active_Co_Id));
    q.open();
    if (q.isEmpty()) {
        q.close();
        q.sql().clear();
        throw std::runtime_error(
            u"Co_Options has no row for company %1"_s.arg(FDM0->Active_Co_Id).toStdString());
    }
    return q;
}

void finish(TMSQuery& q)
{
    q.close();
    q.sql().clear();
}

TMSQuery& openYear(TMSQuery& q, const QString& sql)
{
    q.close();
    q.sql().clear();
    q.sql().add(sql);
    q.open();
    return q;
}

QDateTime dateTimeOf(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString text = v.toString().trimmed();
    QDateTime t = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    return t.isValid() ? t : QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

quint8 PrintOutputKindFor(const QString& code, quint8 previous)
{
    const QString c = code.trimmed().toLower();
    if (c.isEmpty() || c == QLatin1String("p"))
        return POK_Print;
    if (c == QLatin1String("s"))
        return POK_Screen;
    if (c == QLatin1String("d"))
        return POK_Xml;
    return previous;
}

quint8 LineDiscountKindFor(const QString& code, quint8 previous)
{
    return letterValue(code, {"P", "D", "PD"}, previous);
}

quint8 DefaultLineDiscountKindFor(const QString& code, quint8 previous)
{
    return letterValue(code, {"P", "D"}, previous);
}

QString KalaCodeInUseFor(const QString& code)
{
    const QString upper = code.trimmed().toUpper();
    for (const char* kind : {"AC", "BC", "FC", "UC"})
        if (upper == QLatin1String(kind))
            return upper;
    return u"AC"_s;
}

quint8 ItemSearchKindFor(const QString& code, quint8 previous)
{
    return letterValue(code, {"G", "N", "C", "F"}, previous);
}

quint8 RepeatedItemActionFor(const QString& code, quint8 previous)
{
    return letterValue(code, {"A", "N", "Q"}, previous);
}

quint8 ItemSearchFormFor(const QString& code, quint8 previous)
{
    return letterValue(code, {"O", "N"}, previous);
}

QString GridStyleFor(const QString& name, const QStringList& sheets)
{
    return !name.isEmpty() && sheets.contains(name) ? name : QString();
}

double WebPictureSize(double value)
{
    return value > 0 && value <= 320 ? value : 320;
}

void TFDM1::GetPrinterOption()
{
    TMSQuery& q = openCompanyRow(u"select P_ShowPrintOption, P_PrinterOutPut from dbo.Co_Options "
                                 "where Co_Id = &CO_ID"_s);
    CoOptions.P_ShowPrintOption = q.fieldByName(u"P_ShowPrintOption"_s).asBoolean();
    CoOptions.PrintOutputKind =
        PrintOutputKindFor(q.fieldByName(u"P_PrinterOutPut"_s).asString(), CoOptions.PrintOutputKind);
    CoOptions.ReportPrintMode = 1;
    finish(q);

    // The letterhead row is optional: without it the defaults print.
    q.sql().add(u"select COALESCE(Co_HeaderV, 1) as Co_HeaderV, COALESCE(Co_VexaLogoV, 1) as Co_VexaLogoV, "
                "COALESCE(Co_HBandHeight, 120) as Co_HBandHeight from dbo.Co_POptions "
                "where Co_Id = &CO_ID"_s);
    q.open();
    const bool found = !q.isEmpty();
    CoOptions.Co_HeaderV = !found || q.fieldByName(u"Co_HeaderV"_s).asBoolean();
    CoOptions.Co_VexaLogoV = !found || q.fieldByName(u"Co_VexaLogoV"_s).asBoolean();
    CoOptions.Co_HBandHeight = found ? q.fieldByName(u"Co_HBandHeight"_s).asInteger() : 120;
    finish(q);
}

void TFDM1::GetDesktopOption()
{
    TMSQuery& q = openCompanyRow(
        u"select COALESCE(KindOfKalaTakhfif, 'P') as KindOfKalaTakhfif, "
        "COALESCE(DefaultKalaTakhfif, 'P') as DefaultKalaTakhfif, COALESCE(KindOfSearchKala, 'N') as "
        "KindOfSearchKala, "
        "COALESCE(SysActionOnRepeatKala, 'N') as SysActionOnRepeatKala, COALESCE(SearchKalaForm, 'O') as "
        "SearchKalaForm, KalaCodeInUse, "
        "COALESCE(PriceStatusOfP2toP1, 'EQ') as PriceStatusOfP2toP1, "
        "COALESCE(DefaultGridStyleName, 'Null') as DefaultGridStyleName, P_WithR2, TimeToLock, "
        "CalcMandeInSelectTaraf, Sanad_DefSort, Def_G_Code, Def_A_Code, Profit_Label_Name, Fo_DefPriceList, "
        "Fo_DefKindKalaPrice, Fo_DefValueKalaPrice, Kh_DefKindKalaPrice, "
        "COALESCE(ShowAutoUpdateOnStart, 0) as ShowAutoUpdateOnStart, TaxSys_ActiveMemID, "
        "TaxSys_AutoSendAfterInvoice, TaxSys_AutoSendWithAlarm from dbo.Co_Options where Co_Id = &CO_ID"_s);
    const auto text = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
    const auto flag = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asBoolean(); };
    CompanyOptions& o = CoOptions;
    o.LineDiscountKind = LineDiscountKindFor(text("KindOfKalaTakhfif"), o.LineDiscountKind);
    o.DefaultLineDiscountKind =
        DefaultLineDiscountKindFor(text("DefaultKalaTakhfif"), o.DefaultLineDiscountKind);
    o.ItemSearchKind = ItemSearchKindFor(text("KindOfSearchKala"), o.ItemSearchKind);
    o.RepeatedItemAction = RepeatedItemActionFor(text("SysActionOnRepeatKala"), o.RepeatedItemAction);
    o.ItemSearchForm = ItemSearchFormFor(text("SearchKalaForm"), o.ItemSearchForm);
    o.KalaCodeInUse = KalaCodeInUseFor(text("KalaCodeInUse"));
    // The goods lists show the code the company works with.
    if (ItemLists)
        ItemLists->WhichKalaCode = o.KalaCodeInUse;
    // The box-quantity display always takes the equal-prices path; the column does not feed it.
    o.PriceStatusOfP2toP1 = u"EQ"_s;
    o.DefaultGridStyle = GridStyleFor(text("DefaultGridStyleName"), GridStyleNames);
    o.P_WithR2 = flag("P_WithR2");
    o.TimeToLock = q.fieldByName(u"TimeToLock"_s).asInteger();
    o.CalcMandeInSelectTaraf = flag("CalcMandeInSelectTaraf");
    o.Sanad_DefSort = text("Sanad_DefSort");
    o.Def_G_Code = text("Def_G_Code");
    o.Def_A_Code = text("Def_A_Code");
    o.Profit_Label_Name = text("Profit_Label_Name");
    o.Fo_DefPriceList = text("Fo_DefPriceList");
    o.Fo_DefKindKalaPrice = text("Fo_DefKindKalaPrice");
    o.Fo_DefValueKalaPrice = text("Fo_DefValueKalaPrice");
    o.Kh_DefKindKalaPrice = text("Kh_DefKindKalaPrice");
    o.ShowAutoUpdateOnStart = flag("ShowAutoUpdateOnStart");
    o.TaxSys_ActiveMemID = text("TaxSys_ActiveMemID");
    o.TaxSys_AutoSendAfterInvoice = flag("TaxSys_AutoSendAfterInvoice");
    o.TaxSys_AutoSendWithAlarm = flag("TaxSys_AutoSendWithAlarm");
    finish(q);
    TaxReportingActive = !o.TaxSys_ActiveMemID.trimmed().isEmpty() && FDM0 &&
                         !FDM0->VexaTaxServiceURL.trimmed().isEmpty() &&
                         !FDM0->VexaTaxServicePort.trimmed().isEmpty();
}

void TFDM1::GetReportOption()
{
    // The report view options are read by the report forms themselves; the statement is only set.
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.sql().clear();
    q.sql().add(u"select ViewRep_Detail_Kind, ViewRep_Date_Kind from dbo.Co_Options "
                "where Co_Id = &CO_ID"_s);
    q.close();
}

void TFDM1::GetV_RegulationOption()
{
    TMSQuery& q = openCompanyRow(u"select CheqeInEtebar, PassCheqeInEtebar, AutoFixSanad "
                                 "from dbo.Co_Options where Co_Id = &CO_ID"_s);
    CoOptions.AutoFixSanad = q.fieldByName(u"AutoFixSanad"_s).asString();
    finish(q);
}

void TFDM1::GetBackupOption()
{
    TMSQuery& q = openCompanyRow(u"select AutoBackUp, AutoBackDay, AutoFixSanad, BackupDefaultPath, "
                                 "LastAutoBackDate as LABD from dbo.Co_Options where Co_Id = &CO_ID"_s);
    AutoBackUp = q.fieldByName(u"AutoBackUp"_s).asBoolean();
    AutoBackDay = static_cast<quint16>(q.fieldByName(u"AutoBackDay"_s).asInteger());
    CoOptions.BackupDefaultPath = q.fieldByName(u"BackupDefaultPath"_s).asString();
    const QVariant last = q.fieldByName(u"LABD"_s).value();
    // Never backed up: count it as overdue, so the next connection backs up.
    CoOptions.LastAutoBackDate = last.isNull() || last.toString().trimmed().isEmpty()
                                     ? QDateTime::currentDateTime().addDays(-(AutoBackDay + 1))
                                     : dateTimeOf(last);
    finish(q);
}

void TFDM1::GetGeneralOption()
{
    TMSQuery& q = openCompanyRow(u"select DB_Ver, Accountingkind, GuyBillColaps, TaxIsActive, "
                                 "CalcProfitOnFO, SaveEachActionAtSelfSanad, DoCheckMifareDevice "
                                 "from dbo.Co_Options where Co_Id = &CO_ID"_s);
    CoOptions.DB_Ver = q.fieldByName(u"DB_Ver"_s).asString();
    CoOptions.Accountingkind = q.fieldByName(u"Accountingkind"_s).asBoolean();
    CoOptions.TaxIsActive = q.fieldByName(u"TaxIsActive"_s).asBoolean();
    CoOptions.CalcProfitOnFO = q.fieldByName(u"CalcProfitOnFO"_s).asBoolean();
    CoOptions.SaveEachActionAtSelfSanad = q.fieldByName(u"SaveEachActionAtSelfSanad"_s).asBoolean();
    CoOptions.DoCheckMifareDevice = q.fieldByName(u"DoCheckMifareDevice"_s).asBoolean();
}

void TFDM1::GetSmsOptions()
{
    // A year without its rows sends nothing on its own and has no gateway.
    TMSQuery& q = openYear(*TmpQuery, uR"sql(
            SELECT F_Fo_AutoSend, F_Bkh_AutoSend, D_Vajh_AutoSend, P_Vajh_AutoSend, GCard_FractionAutoSend,
            GCard_ChargeAutoSend, F_Store_AutoSend, F_Tillery_AutoSend, F_TilleryPoint_AutoSend,
            F_StorePoint_AutoSend FROM dbo.Options_SMS_AutoSend)sql"_s);
    const auto flag = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asBoolean(); };
    CompanyOptions& o = CoOptions;
    o.F_Fo_AutoSend = flag("F_Fo_AutoSend");
    o.F_Bkh_AutoSend = flag("F_Bkh_AutoSend");
    o.D_Vajh_AutoSend = flag("D_Vajh_AutoSend");
    o.P_Vajh_AutoSend = flag("P_Vajh_AutoSend");
    o.GCard_FractionAutoSend = flag("GCard_FractionAutoSend");
    o.GCard_ChargeAutoSend = flag("GCard_ChargeAutoSend");
    o.F_Store_AutoSend = flag("F_Store_AutoSend");
    o.F_Tillery_AutoSend = flag("F_Tillery_AutoSend");
    o.F_TilleryPoint_AutoSend = flag("F_TilleryPoint_AutoSend");
    o.F_StorePoint_AutoSend = flag("F_StorePoint_AutoSend");
    finish(q);

    // The settings form stores "GetWay"; older rows say "Getway": the kind is compared in any case.
    openYear(q, uR"sql(
            SELECT COALESCE(G_UserName, '') AS G_UserName, COALESCE(G_Pass, '') AS G_Pass,
            COALESCE(G_PhoneNum, '') AS G_PhoneNum, COALESCE(GetWayName, '') AS GetWayName
            FROM dbo.Options_SMS WHERE R_ID = 1 AND lower(SendKind) = 'getway')sql"_s);
    o.G_UserName = q.fieldByName(u"G_UserName"_s).asString().trimmed();
    const QString sealed = q.fieldByName(u"G_Pass"_s).asString();
    o.G_PhoneNum = q.fieldByName(u"G_PhoneNum"_s).asString().trimmed();
    o.GetWayName = q.fieldByName(u"GetWayName"_s).asString().trimmed();
    finish(q);
    // The gateway password is stored sealed; one that does not open leaves no account to send with.
    try {
        o.G_Pass = OpenedDatabaseSecret(sealed).trimmed();
    } catch (const platform::DataProtectionError& e) {
        LogError(u"TFDM1"_s, u"The SMS gateway's password does not open: "_s + QString::fromUtf8(e.what()));
        o.G_Pass.clear();
        o.G_UserName.clear();
    }
}

void TFDM1::GetWebOption()
{
    TMSQuery& q =
        openYear(*TmpQuery, uR"sql(SELECT ws_KalaHeight, ws_KalaWidth FROM dbo.Options_WebStore)sql"_s);
    CoOptions.ws_KalaHeight = WebPictureSize(q.fieldByName(u"ws_KalaHeight"_s).asFloat());
    CoOptions.ws_KalaWidth = WebPictureSize(q.fieldByName(u"ws_KalaWidth"_s).asFloat());
    finish(q);
}
