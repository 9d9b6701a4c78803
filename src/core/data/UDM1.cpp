#include "UDM1.h"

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
    setObjectName(QStringLiteral("FDM1"));
    MSConnection1 = new TMSConnection(this);
    MSConnection1->setObjectName(QStringLiteral("MSConnection1"));
    TmpQuery = new TMSQuery(*MSConnection1, this);
    TmpQuery->setObjectName(QStringLiteral("TmpQuery"));
    SP_Temp = new TMSStoredProc(*MSConnection1, this);
    SP_Temp->setObjectName(QStringLiteral("SP_Temp"));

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
        (*t.member)->setSqlText(table == QLatin1String("Accounting_Lvl")
                                    ? QStringLiteral("SELECT L.*, L.Lvl_Len - L.Parent_len AS Len "
                                                     "FROM Accounting_Lvl L ORDER BY L.Acc_Lvl")
                                    : QStringLiteral("SELECT * FROM ") + table);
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
}

TFDM1::~TFDM1() = default;
