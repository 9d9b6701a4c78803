#include "ItemListViews.h"

#include "GoodsStock.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace
{

// The user's visible goods: one row for a user who may see anything (none for a user without a row or a
// deleted one, who sees nothing), and the codes of his list split on the server one code a step, so
// that each item is looked up once among them instead of scanning the list text per row. The
// counter-sale forms' "ALL" adds the unrestricted row whatever the users say. %1 is the engine's
// position function (instr, strpos): the one word of the statements that differs between them.
const char* const kVisibility = R"(WITH RECURSIVE vis AS (
    SELECT CASE WHEN UPPER(TRIM(COALESCE(VU.Vi_Kala, ''))) = 'ALL' THEN 1 ELSE 0 END AS AllKala,
           REPLACE(COALESCE(VU.Vi_Kala, ''), ' ', '') AS KalaList
    FROM Users VU WHERE VU.User_code = :ViKCode AND VU.User_IsDelete = 0
    UNION ALL SELECT 1, '' WHERE :ViKAll = 1
),
vis_codes(item, rest) AS (
    SELECT CAST('' AS TEXT), CAST(KalaList || ',' AS TEXT) FROM vis WHERE AllKala = 0
    UNION ALL
    SELECT substr(rest, 1, %1(rest, ',') - 1), substr(rest, %1(rest, ',') + 1)
    FROM vis_codes WHERE rest <> ''
),
vis_all AS (SELECT MAX(AllKala) AS AllKala FROM vis)
)";
// A user without a row leaves vis empty and vis_all NULL: nothing passes.
const char* const kVisibleJoin = "\n    CROSS JOIN vis_all V";
const char* const kVisibleCondition =
    " AND (V.AllKala = 1 OR K.K_Code IN (SELECT item FROM vis_codes WHERE item <> ''))";

QString visibility(engine::EngineKind engine)
{
    return QLatin1String(kVisibility).arg(engine == engine::EngineKind::Postgres ? u"strpos"_s : u"instr"_s);
}

const char* const kUserCode = "CASE :CodeKind WHEN 'AC' THEN K.K_Code WHEN 'UC' THEN K.K_CodeUser "
                              "WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode END AS K_UserCode";
// The chosen name: "KN" the stored name, "FN" the full name (kalaFullNameSql over the property joins the
// list has), anything else NULL.
QString chosenName(int properties)
{
    return u"CASE :NameKind WHEN 'KN' THEN K.K_Name1 WHEN 'FN' THEN %1 END AS K_Name1"_s.arg(
        kalaFullNameSql(properties));
}

// Stock control: for internal supply the warehouse's flag or the item's, taken from the row's own
// warehouse (so a list over all warehouses gives each row its warehouse's rule); external supply never.
const char* const kCtrl = "CASE K.K_ProviderKind WHEN 'I' THEN CASE WHEN A.A_Code IS NULL THEN NULL "
                          "WHEN A.CtrlMojodi = 1 OR K.CtrMojodi = 1 THEN 1 ELSE 0 END "
                          "WHEN 'E' THEN 0 END AS Ctrl";

QStringList sharedColumns(int properties, bool withProviderKind)
{
    QStringList c{u"I.A_Code"_s,
                  u"I.K_Code"_s,
                  QLatin1String(kUserCode),
                  u"K.Barcode"_s,
                  properties == 0 ? u"K.K_Name1"_s : chosenName(properties),
                  QLatin1String(kAllInventorySql) + u" AS All_Inventory"_s,
                  u"I.Mojodi"_s,
                  u"COALESCE(K.R_Unit1_2, 0) AS R_Unit1_2"_s,
                  u"COALESCE(K.K_NuInBox, 0) AS K_NuInBox"_s,
                  u"I.L_P_Kharid"_s,
                  u"I.L_P_Forosh"_s,
                  u"K.K_PrRe AS L_P_Omdeh"_s,
                  u"K.Point_Flag"_s,
                  u"K.Serial_flag"_s,
                  u"K.Exp_Flag"_s,
                  u"K.K_CodeFani"_s,
                  u"K.K_CodeUser"_s,
                  QLatin1String(kCtrl),
                  u"K.Color_Flag"_s,
                  u"K.Model_Flag"_s,
                  u"K.K_Desc"_s,
                  u"K.M_Code"_s};
    if (withProviderKind)
        c << u"K.K_ProviderKind"_s;
    return c;
}

QStringList propertyColumns(int properties)
{
    QStringList names, ids;
    for (int n = 1; n <= properties; ++n) {
        names << u"KPrp%1.KPr_Name AS KPr_Name%1"_s.arg(n);
        ids << u"KPrp%1.KPr%1_ID AS Kpr%1_ID"_s.arg(n);
    }
    return names + ids;
}

QString selectList(const QStringList& columns)
{
    return uR"sql(SELECT )sql"_s + columns.join(u",\n       "_s);
}

QString inventoryListSql(ItemList list, int properties, engine::EngineKind engine)
{
    const bool plain = properties == 0;
    const bool trans = list == ItemList::MsTrans_MC;
    QStringList columns = sharedColumns(properties, plain);
    if (!trans) {
        columns << u"K.Price2Percent"_s << u"K.K_PrKH AS List_PrKh"_s << u"K.K_PrFo AS List_PrFo"_s
                << u"K.K_PrRe AS List_PrRe"_s;
        if (list == ItemList::MsKalaExits || list == ItemList::MsKalaExistsForEdit)
            columns << u"K.P_Fo2"_s << u"K.P_Fo3"_s << u"K.P_Fo4"_s << u"K.P_Fo5"_s;
    }
    columns << propertyColumns(properties);
    if (!trans) {
        columns << u"K.K_Thickness"_s << u"K.K_HasDimension"_s;
        if (!plain && list != ItemList::MSKalaProMavad)
            columns << u"K.K_ProviderKind"_s;
    }

    QString sql = visibility(engine) + selectList(columns);
    if (trans) {
        // Only warehouses that exist, and only goods offered by the search, stock or not.
        sql += u"\nFROM KalaId K\n    JOIN Inventory I ON I.K_Code = K.K_Code"
               "\n    JOIN AnbarId A ON A.A_Code = I.A_Code"_s;
    } else {
        sql += u"\nFROM Inventory I\n    JOIN KalaId K ON K.K_Code = I.K_Code"
               "\n    LEFT JOIN AnbarId A ON A.A_Code = I.A_Code"_s;
    }
    sql += kalaPropertyJoins(properties) + QLatin1String(kVisibleJoin);
    // An item hidden from searches is still offered where it has stock (except in MsTrans_MC).
    sql += trans ? u"\nWHERE K.Active = 1 AND K.VisibilityOnFactorSearch = 1"_s
                 : u"\nWHERE K.Active = 1 AND (K.VisibilityOnFactorSearch = 1 OR I.Mojodi > 0)"_s;
    sql += QLatin1String(kVisibleCondition);
    if (list == ItemList::MSKalaProMavad)
        sql += u" AND UPPER(K.K_Type) IN ('MA', 'PR')"_s;
    sql += u" &AnbarId &GI_Condition &Filter\n&ORDER"_s;
    return sql;
}

QString transKalaSql(int properties, engine::EngineKind engine)
{
    const bool plain = properties == 0;
    QStringList columns{u"K.K_Code"_s,
                        QLatin1String(kUserCode),
                        plain ? u"K.K_Name1"_s : chosenName(properties),
                        u"K.K_CodeUser"_s,
                        u"K.Barcode"_s,
                        u"S.Mojodi AS S_Mojodi"_s,
                        u"D.Mojodi AS D_Mojodi"_s,
                        u"COALESCE(K.R_Unit1_2, 0) AS R_Unit1_2"_s,
                        u"COALESCE(K.K_NuInBox, 0) AS K_NuInBox"_s,
                        u"K.Serial_flag"_s,
                        u"K.Exp_Flag"_s,
                        u"K.Model_Flag"_s,
                        u"K.Point_Flag"_s,
                        u"K.M_Code"_s};
    columns << propertyColumns(properties) << u"K.K_Thickness"_s << u"K.K_HasDimension"_s
            << u"K.K_ProviderKind"_s;
    return visibility(engine) + selectList(columns) +
           u"\nFROM KalaId K\n    JOIN Inventory S ON S.K_Code = K.K_Code"
           "\n    JOIN Inventory D ON D.K_Code = K.K_Code"_s +
           kalaPropertyJoins(properties) + QLatin1String(kVisibleJoin) +
           u"\nWHERE S.A_Code = :S_Code AND D.A_Code = :D_Code AND K.Active = 1"
           " AND (K.VisibilityOnFactorSearch = 1 OR S.Mojodi > 0)"_s +
           QLatin1String(kVisibleCondition) +
           u" &GI_Condition &Filter"
           "\nORDER BY K.K_Code"_s;
}

} // namespace

QString kalaFullNameSql(int properties)
{
    QString name = u"K.K_Name1"_s;
    for (int n = 1; n <= properties; ++n)
        name += u" || COALESCE(' ' || KPrp%1.KPr_Name, '')"_s.arg(n);
    return properties == 0 ? name : u"TRIM(%1)"_s.arg(name);
}

QString kalaPropertyJoins(int properties)
{
    QString joins;
    for (int n = properties; n >= 1; --n)
        joins += u"\n    LEFT JOIN Kala_Prop%1 KPrp%1 ON KPrp%1.KPr%1_ID = K.K_PropID%1"_s.arg(n);
    return joins;
}

int itemListPropertyCount(int businessKind)
{
    switch (businessKind) {
    case 3:
        return 2;
    case 4:
    case 5:
        return 1;
    case 2:
    case 6:
    case 7:
    case 12:
        return 5;
    default:
        return 0;
    }
}

QString itemListSql(ItemList list, int businessKind, engine::EngineKind engine)
{
    const int properties = itemListPropertyCount(businessKind);
    return list == ItemList::MsqTransKala ? transKalaSql(properties, engine)
                                          : inventoryListSql(list, properties, engine);
}

QString visibleGoodsSql(engine::EngineKind engine)
{
    return visibility(engine) + u"SELECT K.K_Code, "_s + QLatin1String(kUserCode) + u", "_s + chosenName(0) +
           u"\nFROM KalaId K"_s + QLatin1String(kVisibleJoin) + u"\nWHERE K.Active = 1"_s +
           QLatin1String(kVisibleCondition) + u"\nORDER BY K.K_Name1"_s;
}

engine::Params itemListVisibilityParams(const QString& viKCode)
{
    const QString code = viKCode.trimmed();
    bool ok = false;
    const qint64 user = code.toLongLong(&ok);
    return {{u"ViKCode"_s, ok ? QVariant(user) : QVariant(QMetaType::fromType<qint64>())},
            {u"ViKAll"_s, code.compare(u"ALL"_s, Qt::CaseInsensitive) == 0 ? 1 : 0}};
}

} // namespace server::goods
