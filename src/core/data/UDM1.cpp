#include "UDM1.h"

#include "UDM0.h"

#include "core/report/UReportPrint.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

TMSQuery* makeQuery(TMSConnection& connection, QObject* owner, const char* name)
{
    auto* q = new TMSQuery(connection, owner);
    q->setObjectName(QLatin1String(name));
    return q;
}

} // namespace

TFDM1::TFDM1(QObject* parent) : QObject(parent)
{
    setObjectName(u"FDM1"_s);
    MSConnection1 = new TMSConnection(this);
    MSConnection1->setObjectName(u"MSConnection1"_s);
    TmpQuery = new TMSQuery(*MSConnection1, this);
    TmpQuery->setObjectName(u"TmpQuery"_s);
    SP_Temp = new TMSStoredProc(*MSConnection1, this);
    SP_Temp->setObjectName(u"SP_Temp"_s);

    TMSConnection& c = *MSConnection1;
    const struct {
        TMSQuery** member;
        const char* name;
        const char* table;
    } tables[] = {
        {&TSath, "TSath", "Accounting_Lvl"},
        {&THeads, "THeads", "HeadS"},
        {&THeads2, "THeads2", "HeadS2"},
        {&Tdefined, "Tdefined", "Defined_Value"},
        {&TUnit, "TUnit", "Unit1"},
        {&TModel, "TModel", "Model"},
        {&TColor, "TColor", "Color"},
        {&TEntity, "TEntity", "Entity"},
        {&TSahamdaran, "TSahamdaran", "SahamDaran"},
        {&TOptions, "TOptions", "Options"},
        {&T_P_Detail, "T_P_Detail", "P_Detail"},
        {&TPersonnel, "TPersonnel", "Personnel"},
        {&TAutoCode, "TAutoCode", "AutoCode"},
        {&TAssets, "TAssets", "Assets"},
        {&TAutoHesab, "TAutoHesab", "AutoHesab"},
        {&TGroupS, "TGroupS", "Ks_Group"},
        {&TKalaS, "TKalaS", "KalaS"},
        {&TOptionTillery, "TOptionTillery", "Options_Tillery"},
        {&TOptionStore, "TOptionStore", "Options_Store"},
        {&TShortCut, "TShortCut", "ShortCut"},
        {&TOptionWebStore, "TOptionWebStore", "Options_WebStore"},
    };
    for (const auto& t : tables) {
        *t.member = makeQuery(c, this, t.name);
        const QString table = QLatin1String(t.table);
        if (table == QLatin1String("Accounting_Lvl"))
            (*t.member)->setSqlText(uR"sql(
                SELECT L.*, L.Lvl_Len - L.Parent_len AS Len
                FROM Accounting_Lvl L ORDER BY L.Acc_Lvl)sql"_s);
        else if (table == QLatin1String("ShortCut"))
            // The key handler runs matching rows in this order: the same on every engine.
            (*t.member)->setSqlText(uR"sql(SELECT * FROM ShortCut ORDER BY ShortID)sql"_s);
        else
            (*t.member)->setSqlText(uR"sql(SELECT * FROM )sql"_s + table);
        m_sharedTables.append({*t.member, table});
    }
    TAnbarID = makeQuery(c, this, "TAnbarID");
    TGuys = makeQuery(c, this, "TGuys");
    Tbank = makeQuery(c, this, "Tbank");
    TSandogh = makeQuery(c, this, "TSandogh");
    THazineh = makeQuery(c, this, "THazineh");
    TDaramad = makeQuery(c, this, "TDaramad");
    MsRepGroup = makeQuery(c, this, "MsRepGroup");
    MsRepItems = makeQuery(c, this, "MsRepItems");
    ItemLists = new TItemLists(c, BusinessKind, this);
    Reports = new report::TReportService(this);
    Reports->setOptions(&CoOptions);
}

void TFDM1::RefreshMsKalaInFDM1()
{
    ItemLists->RefreshMsKalaInFDM1();
}

void TFDM1::RefreshAfterDefinition(const QString& procedure)
{
    // The goods lists have one row per item and warehouse: a warehouse's goods change their rows.
    // Parties are left out: their routines refresh the changed row by its key.
    enum Also { Nothing, GoodsRows };
    const struct {
        const char* procedures;
        TMSQuery* TFDM1::*list;
        Also also;
    } kinds[] = {
        {"Create_Anbar Del_AnberID Create_All_Kala_in_Anbar AssignKalaToAnbar RemoveKalaFromAnbar",
         &TFDM1::TAnbarID, GoodsRows},
        {"New_Unit Edit_Unit Del_Unit", &TFDM1::TUnit, Nothing},
        {"New_Bank Edit_Bank del_Bank", &TFDM1::Tbank, Nothing},
        {"New_Sandogh Edit_Sandogh del_Sandogh New_CashSandogh", &TFDM1::TSandogh, Nothing},
        {"New_Hazineh del_Hazineh", &TFDM1::THazineh, Nothing},
        {"New_Daramad del_Daramad", &TFDM1::TDaramad, Nothing},
    };
    const QString name = procedure.section(u';', 0, 0).trimmed();
    for (const auto& k : kinds) {
        if (!QString::fromLatin1(k.procedures).split(u' ').contains(name, Qt::CaseInsensitive))
            continue;
        if (TMSQuery* list = this->*k.list; list && list->active())
            list->refresh();
        if (k.also == GoodsRows && ItemLists)
            ItemLists->RefreshMsKalaInFDM1();
        return;
    }
}

QString TFDM1::CreateSelectReport(const QString& ReportName)
{
    return Reports->CreateSelectReport(ReportName);
}

bool TFDM1::ShowMyReport(bool ShowHeader, bool SendFax)
{
    return Reports->ShowMyReport(ShowHeader, SendFax);
}

void TFDM1::ConfigureReports()
{
    Reports->ReportFolder = ReportFolder;
    if (FDM0)
        Reports->setMaster(FDM0->MDB_Connection, FDM0->Active_Co_Id, MSConnection1->database());
}

TFDM1::~TFDM1()
{
    ReleaseCardReader();
}
