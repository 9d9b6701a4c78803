// The shared datasets of the year connection and the year options read once per connect.
#include "UDM0.h"
#include "UDM1.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The tables the counter-sale point-of-sale edition does without.
const char* const kNotInVxPos[] = {
    "Accounting_Code", "SahamDaran", "KalaS", "Options_Tillery", "Personnel", "GroupS",
    "Accounting_Lvl",  "Ks_Group",   "Bank",  "Sandogh",         "HeadS",     "ShortCut"};

bool notInVxPos(const QString& table)
{
    for (const char* t : kNotInVxPos)
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

struct VisibleTable {
    const char* table;
    const char* code;
    const char* condition; // besides the visibility
};

// The rows of `t` the list allows: every row when the list is "ALL" (in any case), else the rows whose
// code is one of the comma-separated codes. The list is split by the statement itself, one character
// at a time, so it reaches the server only as a bound value. With `userColumn` the list is that
// column of the user's Users row (a null column counts as "ALL"); a user without a row sees nothing.
QString visibleRowsSql(const VisibleTable& t, const QString& userColumn)
{
    const QString source = userColumn.isEmpty() ? uR"sql(SELECT CAST(:ViList AS TEXT) AS lst)sql"_s
                                                : uR"sql(
                                   SELECT COALESCE(%1, 'ALL') AS lst FROM Users
                                   WHERE CAST(User_code AS TEXT) = CAST(:ViList AS TEXT))sql"_s.arg(
                                                      userColumn);
    return uR"sql(WITH RECURSIVE vis_list(lst) AS (%1),
vis_chars(pos, tok, item, lst) AS (
    SELECT 1, CAST('' AS TEXT), CAST(NULL AS TEXT), lst FROM vis_list
    UNION ALL
    SELECT pos + 1,
           CASE WHEN pos > length(lst) OR substr(lst, pos, 1) = ',' THEN CAST('' AS TEXT)
                ELSE tok || substr(lst, pos, 1) END,
           CASE WHEN pos > length(lst) OR substr(lst, pos, 1) = ',' THEN tok ELSE CAST(NULL AS TEXT) END,
           lst
    FROM vis_chars WHERE pos <= length(lst) + 1)
SELECT * FROM %2
WHERE (%3)
  AND (EXISTS (SELECT 1 FROM vis_list WHERE upper(trim(lst)) = 'ALL')
       OR %4 IN (SELECT trim(item) FROM vis_chars WHERE item IS NOT NULL))
ORDER BY %4)sql"_s.arg(source, QLatin1String(t.table), QLatin1String(t.condition), QLatin1String(t.code));
}

} // namespace

QString PluFilePath()
{
    return QDir(AppFolder).filePath(u"DezerData/plu.txt"_s);
}

QString UpdateServiceWsdlUrl(const QString& host)
{
    const QString h = host.trimmed();
    return h.isEmpty() ? QString() : u"http://%1/QuorelReg.svc?wsdl"_s.arg(h);
}

void TFDM1::OpenVisible(TMSQuery* dataset, const QString& value, const QString& userColumn)
{
    static const QHash<QString, VisibleTable> tables{
        {u"TAnbarID"_s, {"AnbarId", "A_Code", "A_Code < '900'"}},
        {u"TGuys"_s, {"Guys", "Guy_Code", "1 = 1"}},
        {u"Tbank"_s, {"Bank", "B_Code", "1 = 1"}},
        {u"TSandogh"_s, {"Sandogh", "S_Code", "1 = 1"}},
        {u"THazineh"_s, {"Hazineh", "H_Code", "1 = 1"}},
        {u"TDaramad"_s, {"Daramad", "D_Code", "1 = 1"}},
    };
    const VisibleTable t = tables.value(dataset->objectName());
    dataset->close();
    if (!t.table || !m_yearTables.contains(QLatin1String(t.table), Qt::CaseInsensitive) ||
        (!userColumn.isEmpty() && !m_yearTables.contains(u"Users"_s, Qt::CaseInsensitive)))
        return;
    dataset->setSqlText(visibleRowsSql(t, userColumn));
    dataset->clearParams();
    dataset->setParam(u"ViList"_s, value);
    dataset->open();
}

void TFDM1::OpenReportTemplates()
{
    MsRepGroup->close();
    MsRepItems->close();
    const QStringList master = MSConnection1->engine()->tableNames(engine::kMasterDb);
    const int coId = FDM0 ? FDM0->Active_Co_Id : 0;
    const auto openOn = [&](TMSQuery* q, const char* table, const QString& sql) {
        if (!master.contains(QLatin1String(table), Qt::CaseInsensitive))
            return;
        q->setSqlText(sql);
        q->clearParams();
        q->setParam(u"CoID"_s, coId);
        q->open();
    };
    openOn(MsRepGroup, "RepGroup",
           uR"sql(SELECT * FROM VX_MDB.RepGroup WHERE Co_Id = :CoID ORDER BY RG_RowID)sql"_s);
    openOn(MsRepItems, "RepItem",
           uR"sql(SELECT * FROM VX_MDB.RepItem WHERE Co_ID = :CoID ORDER BY RepId)sql"_s);
}

void TFDM1::ConnectFDM1DataSet()
{
    if (!MSConnection1->connected())
        return;
    m_yearTables = MSConnection1->engine()->tableNames(MSConnection1->database());
    const bool vxPos = EditionIs(u"VXPOS"_s);
    for (const auto& [dataset, table] : m_sharedTables) {
        dataset->close();
        if ((vxPos && notInVxPos(table)) || !m_yearTables.contains(table, Qt::CaseInsensitive))
            continue;
        dataset->open();
    }
    for (TMSQuery* q : {TAnbarID, TGuys, Tbank, TSandogh, THazineh, TDaramad})
        q->close();
    const QString all = u"ALL"_s;
    if (vxPos) {
        OpenReportTemplates();
        for (TMSQuery* q : {TAnbarID, TGuys, THazineh, TDaramad})
            OpenVisible(q, all);
        return;
    }
    if (EditionIs(u"TILLERY"_s)) {
        for (TMSQuery* q : {Tbank, TSandogh, TAnbarID, TGuys, THazineh, TDaramad})
            OpenVisible(q, all);
        return;
    }
    OpenVisible(Tbank, UserBankVisibility);
    OpenVisible(TSandogh, UserSandoghVisibility);
    OpenVisible(TAnbarID, UserAnbarVisibility);
    OpenVisible(TGuys, CurrentUserCode, u"Vi_Guys"_s);
    OpenVisible(THazineh, UserHazinehVisibility);
    OpenVisible(TDaramad, UserDaramadVisibility);
}

void TFDM1::DisConnectFDM1DataSet()
{
    for (const auto& shared : m_sharedTables)
        shared.first->close();
    for (TMSQuery* q : {TAnbarID, TGuys, Tbank, TSandogh, THazineh, TDaramad, MsRepGroup, MsRepItems})
        q->close();
}

void TFDM1::ModuleRefresh()
{
    for (const auto& shared : m_sharedTables)
        if (shared.first->active())
            shared.first->refresh();
    for (TMSQuery* q : {TAnbarID, TGuys, Tbank, TSandogh, THazineh, TDaramad, MsRepGroup, MsRepItems})
        if (q->active())
            q->refresh();
}

void TFDM1::ReadYearOptions()
{
    CompanyOptions& o = CoOptions;
    TmpQuery->close();
    TmpQuery->clearParams();
    TmpQuery->setSqlText(uR"sql(SELECT AccCode_Sarmayeh FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s);
    TmpQuery->open();
    o.AccCode_Sarmayeh = TmpQuery->fieldByName(u"AccCode_Sarmayeh"_s).asString();
    TmpQuery->close();

    TmpQuery->setSqlText(uR"sql(
            SELECT FirstSanadNum, LastSanadNum_P, LastSanadNum_T, RPBarcode_AlertOnMojodi,
            RPBarcode_AlertOnPrice,
            RP_SingleErrorOnNotFindBarcode, DoRepGActionCharge, DoRepGActionFraction, GActionChargeNuPrint,
            GActionFractionNuPrint, F_Fo_Color, F_Fo_GridColor, F_Bfo_Color, F_Bfo_GridColor, F_Kh_Color,
            F_Kh_GridColor, F_Bkh_Color, F_Bkh_GridColor, PriceList_Def, RepAccount_BdateKind,
            RepFinance_BdateKind, RepInventory_BdateKind, RepBuySale_BdateKind, RepAccount_DayAgo,
            RepFinance_DayAgo, RepInventory_DayAgo, RepBuySale_DayAgo, ActionOnIllegalCreadit, VisUserIsActive,
            VGuysDef, VKalaDef, VAccDef, VAnbarDef, VBankDef, VSandoghDef, VHazinehDef, VDaramadDef,
            VDefAvarez,
            VDefTax FROM Options ORDER BY rowID LIMIT 1)sql"_s);
    TmpQuery->open();
    const TMSQuery& q = *TmpQuery;
    const auto text = [&q](const char* n) { return q.fieldByName(QLatin1String(n)).asString(); };
    const auto flag = [&q](const char* n) { return q.fieldByName(QLatin1String(n)).asBoolean(); };
    const auto num = [&q](const char* n) { return q.fieldByName(QLatin1String(n)).asInteger(); };
    const auto real = [&q](const char* n) { return q.fieldByName(QLatin1String(n)).asFloat(); };
    o.FirstSanadNum = num("FirstSanadNum");
    o.LastSanadNum_P = num("LastSanadNum_P");
    o.LastSanadNum_T = num("LastSanadNum_T");
    o.RPBarcode_AlertOnMojodi = flag("RPBarcode_AlertOnMojodi");
    o.RPBarcode_AlertOnPrice = flag("RPBarcode_AlertOnPrice");
    o.RP_SingleErrorOnNotFindBarcode = flag("RP_SingleErrorOnNotFindBarcode");
    o.DoRepGActionCharge = flag("DoRepGActionCharge");
    o.DoRepGActionFraction = flag("DoRepGActionFraction");
    o.GActionChargeNuPrint = num("GActionChargeNuPrint");
    o.GActionFractionNuPrint = num("GActionFractionNuPrint");
    o.F_Fo_Color = num("F_Fo_Color");
    o.F_Fo_GridColor = num("F_Fo_GridColor");
    o.F_Bfo_Color = num("F_Bfo_Color");
    o.F_Bfo_GridColor = num("F_Bfo_GridColor");
    o.F_Kh_Color = num("F_Kh_Color");
    o.F_Kh_GridColor = num("F_Kh_GridColor");
    o.F_Bkh_Color = num("F_Bkh_Color");
    o.F_Bkh_GridColor = num("F_Bkh_GridColor");
    o.PriceList_Def = text("PriceList_Def");
    o.RepAccount_BdateKind = text("RepAccount_BdateKind");
    o.RepFinance_BdateKind = text("RepFinance_BdateKind");
    o.RepInventory_BdateKind = text("RepInventory_BdateKind");
    o.RepBuySale_BdateKind = text("RepBuySale_BdateKind");
    o.RepAccount_DayAgo = num("RepAccount_DayAgo");
    o.RepFinance_DayAgo = num("RepFinance_DayAgo");
    o.RepInventory_DayAgo = num("RepInventory_DayAgo");
    o.RepBuySale_DayAgo = num("RepBuySale_DayAgo");
    o.ActionOnIllegalCreadit = text("ActionOnIllegalCreadit");
    o.VisUserIsActive = flag("VisUserIsActive");
    o.VGuysDef = text("VGuysDef");
    o.VKalaDef = text("VKalaDef");
    o.VAccDef = text("VAccDef");
    o.VAnbarDef = text("VAnbarDef");
    o.VBankDef = text("VBankDef");
    o.VSandoghDef = text("VSandoghDef");
    o.VHazinehDef = text("VHazinehDef");
    o.VDaramadDef = text("VDaramadDef");
    o.VDefAvarez = real("VDefAvarez");
    o.VDefTax = real("VDefTax");
    TmpQuery->close();
    TmpQuery->sql().clear();
}

void TFDM1::ReadAccountLevels()
{
    // The chart of accounts belongs to the accounting subsystem; a year without it keeps the lengths.
    if (!MSConnection1->engine()
             ->tableNames(MSConnection1->database())
             .contains(u"Accounting_Lvl"_s, Qt::CaseInsensitive))
        return;
    TSath->close();
    TSath->open();
    for (int level = 1; level <= 5; ++level)
        if (TSath->locate(u"Acc_Lvl"_s, level))
            CoOptions.AccLevelLen[level - 1] = TSath->fieldByName(u"Lvl_Len"_s).asInteger();
    TSath->first();
}
