#include "MasterApply.h"

#include "base/Currency.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace server::outlet
{

namespace
{

using engine::Params;
using engine::ProcedureContext;

} // namespace

// The work table of each kind the apply knows; its rows come from the engine's download on the same
// connection (temporary tables of the connection, so no other exchange sees them).
QString workTableOf(const QString& objKind)
{
    const QString kind = objKind.trimmed().toUpper();
    static const QHash<QString, QString> tables = {
        {u"UNIT"_s, u"TmpUnitItem"_s},       {u"GIKALA"_s, u"TmpGIItem"_s},
        {u"SAZ"_s, u"TmpMakerItem"_s},       {u"KALA"_s, u"TmpKalaItem"_s},
        {u"GUYS"_s, u"TmpGuysItem"_s},       {u"GGROUP"_s, u"TmpGGroupItem"_s},
        {u"GREGION"_s, u"TmpGRegionItem"_s}, {u"DISCOUNT"_s, u"TmpDiscountItem"_s},
        {u"KPRP1"_s, u"TmpKProp1Item"_s},    {u"KPRP2"_s, u"TmpKProp2Item"_s},
        {u"KPRP3"_s, u"TmpKProp3Item"_s},    {u"KPRP4"_s, u"TmpKProp4Item"_s},
        {u"KPRP5"_s, u"TmpKProp5Item"_s},
    };
    return tables.value(kind);
}

namespace
{

QVariant textOrNull(const QVariant& v)
{
    const QString s = v.toString();
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

QVariant blankOrNull(const QVariant& v)
{
    return v.toString().trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : v;
}

QVariant zeroOrNull(const QVariant& v)
{
    const qint64 n = v.toString().toLongLong();
    return n == 0 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(n);
}

int flagOf(const QVariant& v)
{
    const QString s = v.toString().trimmed().toLower();
    return s == u"1"_s || s == u"true"_s ? 1 : 0;
}

// A received decimal text; a text that is not one refuses the apply (the conversion error the engine
// reports) rather than writing a guess.
Currency decimalOf(ProcedureContext& ctx, const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return Currency();
    const std::optional<Currency> c = Currency::parse(v.toString().trimmed());
    if (!c)
        ctx.fail(kApplyBadNumber);
    return *c;
}

bool exists(engine::Connection& db, const QString& sql, const QVariant& key)
{
    return db.scalar(sql, {{u"K"_s, key}}).toLongLong() > 0;
}

// A code appended to every user's list: "ALL" stays, a list gains ",code", an empty one is the code.
void addToVisibility(engine::Connection& db, const QString& column, const QString& code)
{
    // The column is one of two names written here, never received text.
    db.exec(uR"sql(
        UPDATE Users SET %1 = CASE
            WHEN UPPER(%1) = 'ALL' THEN %1
            WHEN %1 IS NULL OR %1 = '' THEN :Code
            ELSE %1 || ',' || :Code END)sql"_s.arg(column),
            {{u"Code"_s, code}});
}

// The nested procedure's answer: `ok` goes on, anything else refuses the whole apply with that code.
void expect(ProcedureContext& ctx, const engine::ProcResult& r, int ok)
{
    if (r.returnValue != ok)
        ctx.fail(r.returnValue == 0 ? kApplyRefused : r.returnValue);
}

int applyUnit(ProcedureContext& ctx, const QString& rowKind, const engine::ResultSet& w)
{
    auto& db = ctx.db;
    const qint64 id = w.value(0, u"Unit_ID"_s).toLongLong();
    const QString name = w.value(0, u"Unit_Name"_s).toString().trimmed();
    const int point = flagOf(w.value(0, u"Unit_PointFlag"_s));
    const bool have = exists(db, uR"sql(SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = :K)sql"_s, id);
    if (rowKind == u"D"_s) {
        expect(ctx, db.call(u"Del_Unit"_s, {{u"UnitID"_s, id}}), 1);
        return 1;
    }
    // A new unit always goes through the unit procedure: a code the outlet already uses is its refusal
    // (-2), never an overwrite of the outlet's own unit.
    if (rowKind == u"N"_s) {
        // The unit procedure answers the code it stored; the proposed one is the only success.
        const engine::ProcResult r =
            db.call(u"New_Unit"_s, {{u"Sn_UnitID"_s, id}, {u"U_Name"_s, name}, {u"U_PointFlag"_s, point}});
        expect(ctx, r, int(id));
        return 1;
    }
    if (!have)
        ctx.fail(kApplyMissing);
    db.exec(uR"sql(UPDATE Unit1 SET Name = :N, PointFlag = :P WHERE U_Code1 = :U)sql"_s,
            {{u"N"_s, name}, {u"P"_s, point}, {u"U"_s, id}});
    return 1;
}

int applyMaker(ProcedureContext& ctx, const QString& rowKind, const engine::ResultSet& w)
{
    auto& db = ctx.db;
    const qint64 id = w.value(0, u"Sz_ID"_s).toLongLong();
    const QVariant code = w.value(0, u"M_Code"_s), name = w.value(0, u"SZ_Name"_s);
    const QVariant second = textOrNull(w.value(0, u"SZ_B_Name"_s));
    if (rowKind == u"D"_s) {
        expect(ctx, db.call(u"Del_Sazandeh"_s, {{u"Sz_ID"_s, id}}), 1);
        return 1;
    }
    if (rowKind == u"N"_s) {
        // An existing maker code is the maker procedure's refusal, not an edit.
        expect(
            ctx,
            db.call(u"New_Sazandeh"_s, {{u"SZ_Name"_s, name}, {u"SZ_B_Name"_s, second}, {u"M_Code"_s, code}}),
            1);
        // Later changes name the maker by the head office's id: the new maker takes it when it is free.
        if (id > 0 && !exists(db, uR"sql(SELECT COUNT(*) FROM Sazandeh WHERE Sz_ID = :K)sql"_s, id)) {
            db.exec(uR"sql(UPDATE Sazandeh SET Sz_ID = :Id WHERE M_Code = :C)sql"_s,
                    {{u"Id"_s, id}, {u"C"_s, code}});
            const qint64 next = db.scalar(u"SELECT MAX(Sz_ID) FROM Sazandeh"_s).toLongLong() + 1;
            db.engine().setNextIdentity(db, u"Sazandeh"_s, next);
        }
        return 1;
    }
    const qint64 n = db.exec(uR"sql(
        UPDATE Sazandeh SET SZ_Name = :N, SZ_B_Name = :B, M_Code = :C WHERE Sz_ID = :Id)sql"_s,
                             {{u"N"_s, name}, {u"B"_s, second}, {u"C"_s, code}, {u"Id"_s, id}});
    if (n == 0)
        ctx.fail(kApplyMissing);
    return 1;
}

int applyGroup(ProcedureContext& ctx, const QString& rowKind, const engine::ResultSet& w)
{
    auto& db = ctx.db;
    const QString code = w.value(0, u"GI_Code"_s).toString().trimmed();
    const QString name = w.value(0, u"GI_Name"_s).toString();
    if (rowKind == u"D"_s) {
        // The group procedure's answer is not read; a database error still refuses.
        db.call(u"Del_GI_Kala"_s, {{u"GI_Code"_s, code}});
        return 1;
    }
    if (rowKind == u"N"_s) {
        // A code the outlet has is the group procedures' refusal.
        if (w.value(0, u"GI_Lvl"_s).toInt() == 1)
            expect(
                ctx,
                db.call(u"New_Kala_Group"_s,
                        {{u"GI_Name"_s, name}, {u"Readonly"_s, 0}, {u"NewCode"_s, code}, {u"GI_Pic"_s, {}}}),
                1);
        else
            // A section's code is its group's two characters and its own three; the outlet's section
            // procedure takes the whole code and checks it begins with the group's.
            expect(
                ctx,
                db.call(u"New_Kala_Item"_s, {{u"KG_Code"_s, w.value(0, u"GI_PCode"_s).toString().trimmed()},
                                             {u"KI_Name"_s, name},
                                             {u"NewCode"_s, code},
                                             {u"KI_Pic"_s, {}}}),
                1);
        return 1;
    }
    if (db.exec(uR"sql(UPDATE GI_Kala SET GI_Name = :N WHERE GI_Code = :C)sql"_s,
                {{u"N"_s, name}, {u"C"_s, code}}) == 0)
        ctx.fail(kApplyMissing);
    return 1;
}

// The goods values both the creation and the edit write.
Params goodsValues(ProcedureContext& ctx, const engine::ResultSet& w)
{
    const auto v = [&](const char* c) { return w.value(0, QString::fromLatin1(c)); };
    const Currency box = decimalOf(ctx, v("K_NuInBox"));
    const Currency tax = decimalOf(ctx, v("TaxRate"));
    const Currency duty = decimalOf(ctx, v("DutyRate"));
    Currency second = decimalOf(ctx, v("P_Fo2"));
    if (second < Currency())
        second = Currency();
    Params p{
        {u"K_Code"_s, v("K_Code").toString().trimmed()},
        {u"Barcode"_s, blankOrNull(v("Barcode"))},
        {u"K_Name2"_s, blankOrNull(persianLetters(v("K_Name2").toString()))},
        {u"M_Code"_s, blankOrNull(v("M_Code"))},
        {u"U_Code1"_s, v("U_Code1").toLongLong()},
        {u"K_GI"_s, v("K_GI").toString().trimmed()},
        {u"K_Desc"_s, blankOrNull(v("K_Desc"))},
        {u"U_Code2"_s,
         box.isZero() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(v("U_Code2").toLongLong())},
        {u"K_NuInBox"_s, box.toDouble()},
        // One box's share written with three decimals, as the goods form does.
        {u"R_Unit1_2"_s, box.isZero() ? 0.0 : QString::number(1.0 / box.toDouble(), 'f', 3).toDouble()},
        {u"Point_Flag"_s, flagOf(v("Point_Flag"))},
        {u"CtrMojodi"_s, flagOf(v("CtrMojodi"))},
        {u"Exp_Flag"_s, flagOf(v("Exp_Flag"))},
        {u"Model_Flag"_s, flagOf(v("Model_Flag"))},
        {u"Serial_flag"_s, flagOf(v("Serial_flag"))},
        {u"K_CodeFani"_s, blankOrNull(v("K_CodeFani"))},
        {u"K_CodeUser"_s, blankOrNull(v("K_CodeUser"))},
        {u"P_Fo2"_s, QVariant::fromValue(second)},
        {u"HasTax"_s, tax.isZero() ? 0 : 1},
        {u"TaxRate"_s, tax.isZero() ? 0.0 : tax.toDouble()},
        {u"DutyRate"_s, tax.isZero() ? 0.0 : duty.toDouble()},
        {u"K_Type"_s, blankOrNull(v("K_Type").toString().trimmed())},
    };
    for (const char* c : {"K_PropID1", "K_PropID2", "K_PropID3", "K_PropID4"})
        p.insert(QString::fromLatin1(c), zeroOrNull(v(c)));
    return p;
}

int applyGoods(ProcedureContext& ctx, const QString& rowKind, const engine::ResultSet& w)
{
    auto& db = ctx.db;
    const QString code = w.value(0, u"K_Code"_s).toString().trimmed();
    if (rowKind == u"D"_s) {
        expect(ctx, db.call(u"Del_Kala"_s, {{u"K_Code"_s, code}}), 1);
        return 1;
    }
    const QString name = persianLetters(w.value(0, u"K_Name1"_s).toString());
    const bool have = exists(db, uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K)sql"_s, code);
    Params p = goodsValues(ctx, w);
    const int active = flagOf(w.value(0, u"Active"_s));
    if (rowKind == u"N"_s) {
        // An existing code is the goods procedure's refusal (-3). A name another item holds becomes the name
        // and the code, cut to fit.
        QString unique = name;
        if (exists(db, uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Name1 = :K)sql"_s, name))
            unique = name.left(60) + code;
        p.insert(u"K_Name1"_s, unique);
        p.insert(u"K_Active"_s, active);
        p.insert(u"VisibilityOnFactorSearch"_s, 1);
        p.insert(u"AnbarList"_s, ctx.param(u"AnbarList"_s));
        for (const char* c :
             {"Karmozd_Per", "K_PriceKh", "K_PriceFo", "K_PriceOmdeh", "P_Fo3", "P_Fo4", "P_Fo5",
              "Price2Percent", "K_HasDimension", "K_SalePeriod", "K_WebView", "K_Weight"})
            p.insert(QString::fromLatin1(c), 0);
        expect(ctx, db.call(u"New_Kala"_s, p), 1);
        addToVisibility(db, u"Vi_Kala"_s, code);
        return 1;
    }
    if (!have)
        ctx.fail(kApplyMissing);
    p.insert(u"K_Name1"_s, name);
    p.insert(u"Active"_s, active);
    p[u"P_Fo2"_s] = engine::args::moneyOf(p.value(u"P_Fo2"_s));
    db.exec(uR"sql(
        UPDATE KalaId SET Barcode = :Barcode, K_Name1 = :K_Name1, K_Name2 = :K_Name2, M_Code = :M_Code,
            U_Code1 = :U_Code1, K_GI = :K_GI, K_Desc = :K_Desc, U_Code2 = :U_Code2, K_NuInBox = :K_NuInBox,
            R_Unit1_2 = :R_Unit1_2, Point_Flag = :Point_Flag, CtrMojodi = :CtrMojodi, Exp_Flag = :Exp_Flag,
            Model_Flag = :Model_Flag, Serial_flag = :Serial_flag, Active = :Active,
            VisibilityOnFactorSearch = 1, K_CodeFani = :K_CodeFani, K_CodeUser = :K_CodeUser, P_Fo2 = :P_Fo2,
            HasTax = :HasTax, TaxRate = :TaxRate, DutyRate = :DutyRate, K_Type = COALESCE(:K_Type, K_Type),
            K_PropID1 = :K_PropID1, K_PropID2 = :K_PropID2, K_PropID3 = :K_PropID3, K_PropID4 = :K_PropID4
        WHERE K_Code = :K_Code)sql"_s,
            p);
    return 1;
}

const char* const kPartyTexts[] = {
    "Tel",         "Tax_Code",   "Office_Adr",  "Office_Tel1",   "Office_Tel2", "Fax",
    "Mail",        "Web",        "Postal_Code", "National_Code", "mobile",      "Note",
    "Print_Title", "GurantName", "GurantTel",   "GurantMobile",  "GurantAddr",  "GurantDesc",
    "G_RFIDCode",  "G_RFIDPass", "G_SMSNumber", "RecommenderID"};

int applyParty(ProcedureContext& ctx, const QString& rowKind, const engine::ResultSet& w)
{
    auto& db = ctx.db;
    const auto v = [&](const char* c) { return w.value(0, QString::fromLatin1(c)); };
    const QString code = v("Guy_Code").toString().trimmed();
    if (rowKind == u"D"_s) {
        expect(ctx, db.call(u"Del_Guy"_s, {{u"G_Code"_s, code}}), 1);
        return 1;
    }
    const QString name = persianLetters(v("G_Name").toString().trimmed());
    const bool have = exists(db, uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = :K)sql"_s, code);
    // The edit goes through the party procedure, which seals the card and loyalty passwords and keeps the
    // party's accounts' names in step; a new party with a code the outlet has is the party procedure's
    // refusal (-3).
    if (rowKind != u"N"_s && !have)
        ctx.fail(kApplyMissing);
    Params p;
    for (const char* c : kPartyTexts)
        p.insert(QString::fromLatin1(c), textOrNull(v(c)));
    p.insert(u"Office_Name"_s, textOrNull(v("Office_name")));
    p.insert(u"Addr"_s, textOrNull(v("Addr").toString().trimmed()));
    p.insert(u"G_Kind"_s, v("G_Kind").toLongLong());
    p.insert(u"G_Credit"_s, QVariant::fromValue(decimalOf(ctx, v("G_Credit"))));
    p.insert(u"G_Region"_s, zeroOrNull(v("G_Region")));
    p.insert(u"LuyalitySitePass"_s, textOrNull(v("LoyaltySitePass")));
    p.insert(u"LoyaltySitePass"_s, textOrNull(v("LoyaltySitePass")));
    p.insert(u"Tax_GKind"_s, v("Tax_GKind").toLongLong());
    p.insert(u"Tax_Skind"_s, v("Tax_Skind").toLongLong());
    p.insert(u"Tax_OstanCode"_s, v("Tax_CityCode"));
    p.insert(u"Tax_CityCode"_s, v("Tax_CityCode"));
    p.insert(u"Tax_PreTelCode"_s, v("Tax_PreTelCode").toString());
    p.insert(u"BYPrice"_s, 0);
    p.insert(u"BYKind"_s, 0);
    if (rowKind == u"N"_s) {
        QString unique = name;
        if (exists(db, uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Name = :K)sql"_s, name))
            unique = name.left(60) + code;
        p.insert(u"G_Code"_s, code);
        p.insert(u"G_Name"_s, unique.isEmpty() ? QVariant() : QVariant(unique));
        expect(ctx, db.call(u"New_Guy"_s, p), 1);
        addToVisibility(db, u"Vi_Guys"_s, code);
        return 1;
    }
    p.insert(u"O_G_Code"_s, code);
    p.insert(u"N_G_Code"_s, code);
    p.insert(u"N_G_Name"_s, name);
    p.insert(u"N_BYPrice"_s, 0);
    p.insert(u"N_BYKind"_s, -1);
    expect(ctx, db.call(u"Edit_Guys"_s, p), 1);
    return 1;
}

// New_KProp1..New_KProp5: a value of a goods-property list under the id the head office gave it, which
// the goods it sends refer to.
int newPropertyValue(ProcedureContext& ctx, int list)
{
    auto& db = ctx.db;
    const qint64 id = ctx.param(u"Sn_PropID"_s).toLongLong();
    const QString name = engine::args::text(ctx, u"KPr_Name"_s);
    if (id <= 0 || name.isEmpty() || name.size() > 50)
        ctx.fail(kPropertyBad);
    const QString table = u"Kala_Prop%1"_s.arg(list), key = u"KPr%1_ID"_s.arg(list);
    if (db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :Id"_s.arg(table, key), {{u"Id"_s, id}}).toInt() > 0)
        ctx.fail(kPropertyIdTaken);
    db.exec(u"INSERT INTO %1 (%2, KPr_Name, KPr_Desc) VALUES (:Id, :N, :D)"_s.arg(table, key),
            {{u"Id"_s, id}, {u"N"_s, name}, {u"D"_s, engine::args::optionalText(ctx, u"KPr_Desc"_s)}});
    // The list's own numbering goes on past the received id.
    const qint64 next = db.scalar(u"SELECT MAX(%2) FROM %1"_s.arg(table, key)).toLongLong() + 1;
    db.engine().setNextIdentity(db, table, next);
    return 1;
}

int applyProperty(ProcedureContext& ctx, int list, const QString& rowKind, const engine::ResultSet& w)
{
    auto& db = ctx.db;
    const qint64 id = w.value(0, u"KPr_ID"_s).toLongLong();
    const QString table = u"Kala_Prop%1"_s.arg(list), key = u"KPr%1_ID"_s.arg(list);
    const QString name = w.value(0, u"KPr_Name"_s).toString();
    if (rowKind == u"D"_s) {
        db.exec(u"DELETE FROM %1 WHERE %2 = :Id"_s.arg(table, key), {{u"Id"_s, id}});
        return 1;
    }
    const bool have =
        db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :Id"_s.arg(table, key), {{u"Id"_s, id}}).toInt() > 0;
    if (rowKind == u"N"_s) {
        // An id the list has is the property procedure's refusal (-2).
        expect(ctx,
               db.call(
                   u"New_KProp%1"_s.arg(list),
                   {{u"Sn_PropID"_s, id}, {u"KPr_Name"_s, name}, {u"KPr_Desc"_s, w.value(0, u"KPr_Desc"_s)}}),
               1);
        return 1;
    }
    if (!have)
        ctx.fail(kApplyMissing);
    db.exec(u"UPDATE %1 SET KPr_Name = :N WHERE %2 = :Id"_s.arg(table, key), {{u"N"_s, name}, {u"Id"_s, id}});
    return 1;
}

// A party group or region: numbered by the outlet's own procedure, then moved to the received id.
struct NumberedList {
    const char* table;
    const char* key;    // the id column, also the delete procedure's parameter
    const char* name;   // the name column of the row and of the table
    const char* desc;   // the description column
    const char* remove; // the delete procedure
    const char* create; // the create procedure, answering the id it gave in output `key` (any case)
    const char* clears; // more of the edit's SET: columns the edit empties, or empty
};

int applyNumbered(ProcedureContext& ctx, const NumberedList& l, const QString& rowKind,
                  const engine::ResultSet& w, const Params& createParams)
{
    auto& db = ctx.db;
    const QString table = QLatin1String(l.table), key = QLatin1String(l.key);
    // An edit and a deletion name the object itself, never its parent.
    const qint64 id = w.value(0, key).toLongLong();
    if (rowKind == u"D"_s) {
        expect(ctx, db.call(QLatin1String(l.remove), {{key, id}}), 1);
        return 1;
    }
    const QVariant name = w.value(0, QLatin1String(l.name));
    const QVariant desc = textOrNull(w.value(0, QLatin1String(l.desc)));
    const bool have = exists(db, u"SELECT COUNT(*) FROM %1 WHERE %2 = :K"_s.arg(table, key), id);
    if (rowKind == u"N"_s) {
        if (id <= 0)
            ctx.fail(kApplyBadNumber);
        // The outlet's own group or region under that id stays as it is.
        if (have)
            ctx.fail(kApplyIdTaken);
        Params p = createParams;
        p.insert(QLatin1String(l.name), name);
        p.insert(QLatin1String(l.desc), desc);
        const engine::ProcResult r = db.call(QLatin1String(l.create), p);
        expect(ctx, r, 1);
        const qint64 made = r.output(key).toLongLong();
        if (made != id)
            db.exec(u"UPDATE %1 SET %2 = :R WHERE %2 = :M"_s.arg(table, key), {{u"R"_s, id}, {u"M"_s, made}});
        return 1;
    }
    if (!have)
        ctx.fail(kApplyMissing);
    // Every name here is one of the program's own, above.
    db.exec(u"UPDATE %1 SET %2 = :N, %3 = :D%4 WHERE %5 = :Id"_s.arg(
                table, QLatin1String(l.name), QLatin1String(l.desc), QLatin1String(l.clears), key),
            {{u"N"_s, name}, {u"D"_s, desc}, {u"Id"_s, id}});
    return 1;
}

int applyPartyGroup(ProcedureContext& ctx, const QString& rowKind, const engine::ResultSet& w)
{
    // Received groups carry no formulas: a marketing group, not a price group. An empty formula or
    // description is stored as no value, not as the word "Null".
    static const NumberedList groups{"Guy_Group",
                                     "GG_Id",
                                     "GG_Name",
                                     "GG_Desc",
                                     "Del_GuyGroup",
                                     "New_GuyGroup",
                                     ", GG_Formula = NULL, GG_PFurmula = NULL"};
    return applyNumbered(ctx, groups, rowKind, w,
                         {{u"GG_PFUrmula"_s, QVariant()},
                          {u"GG_FOrmula"_s, QVariant()},
                          {u"GGP_Id"_s, w.value(0, u"GGP_Id"_s).toLongLong()},
                          {u"GG_IsPriceGroup"_s, 0}});
}

int applyRegion(ProcedureContext& ctx, const QString& rowKind, const engine::ResultSet& w)
{
    static const NumberedList regions{"Guy_Region",    "GR_Id",         "GR_Name", "GR_Desc",
                                      "Del_GuyRegion", "New_GuyRegion", ""};
    return applyNumbered(ctx, regions, rowKind, w,
                         {{u"PGR_Id"_s, w.value(0, u"PGR_Id"_s).toLongLong()},
                          {u"GR_ManageOfVisit"_s, QVariant()},
                          {u"GR_Visitor"_s, QVariant()},
                          {u"GR_VisitSchID"_s, 0}});
}

// A rule's goods are in the connection's TmpKalaTillery_Discount, filled by the engine from the head
// office's list just before this call. An edit deletes and creates again inside this one transaction,
// so a refused creation leaves the old rule as it was.
int applyDiscount(ProcedureContext& ctx, const QString& rowKind, const engine::ResultSet& w)
{
    auto& db = ctx.db;
    const qint64 id = w.value(0, u"Dis_Id"_s).toLongLong();
    const bool have = exists(db, uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H WHERE RD_ID = :K)sql"_s, id);
    // Only an edit deletes before it creates; a new rule under an id the outlet has is the rule
    // procedure's refusal.
    if (rowKind == u"D"_s || (rowKind == u"E"_s && have)) {
        const engine::ProcResult r = db.call(u"Del_TilleryDiscount"_s, {{u"RD_ID"_s, id}});
        if (rowKind == u"D"_s || r.returnValue != 1) {
            expect(ctx, r, 1);
            return 1;
        }
    }
    const auto dateOf = [&](const char* column) {
        const QDate d =
            QDate::fromString(w.value(0, QString::fromLatin1(column)).toString().trimmed(), u"yyyy/MM/dd"_s);
        if (!d.isValid())
            ctx.fail(kApplyNoDate);
        return d;
    };
    const QDate from = dateOf("Dis_AzDate"), to = dateOf("Dis_TaDate");
    const auto timeOr = [&](const char* column, const QString& empty) {
        const QString t = w.value(0, QString::fromLatin1(column)).toString().trimmed();
        return t.isEmpty() ? empty : t;
    };
    expect(ctx,
           db.call(u"New_TilleryDiscount"_s,
                   {{u"SugRD_ID"_s, id},
                    {u"Dis_FromDate"_s, from},
                    {u"Dis_ToDate"_s, to},
                    {u"Dis_FromTime"_s, timeOr("Dis_AzTime", u"00:01:00"_s)},
                    {u"Dis_ToTime"_s, timeOr("Dis_TaTime", u"23:59:00"_s)},
                    {u"Dis_Note"_s, w.value(0, u"Dis_Note"_s)},
                    {u"Dis_KindOfKala"_s, w.value(0, u"Dis_KindOfKala"_s)},
                    {u"Dis_FreeKind"_s, w.value(0, u"Dis_FreeKind"_s).toInt()},
                    {u"Dis_FreeQty"_s, QVariant::fromValue(decimalOf(ctx, w.value(0, u"Dis_FreeQty"_s)))}}),
           1);
    return 1;
}

// Oz_ApplyEdtObject: one change-list entry applied with its mark, in one transaction. An entry applied
// before (its id, or the same object, change, date and time under another id) is only marked again, so
// entries offered again after a lost acknowledgement change nothing twice.
int applyEdtObject(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const qint64 cntId = ctx.param(u"CntID"_s).toLongLong();
    const engine::ResultSet e = db.query(uR"sql(
        SELECT ObjKind, ObjCode, EdtKind, EdDate, EdTime, DoAct FROM OzEdtObject WHERE CntID = :C)sql"_s,
                                         {{u"C"_s, cntId}});
    if (e.isEmpty())
        ctx.fail(kApplyNoEntry);
    if (e.value(0, u"DoAct"_s).toInt() == 1)
        return kApplyAgain;
    const QString kind = e.value(0, u"ObjKind"_s).toString().trimmed().toUpper();
    const Params same{{u"C"_s, cntId},
                      {u"K"_s, kind},
                      {u"O"_s, e.value(0, u"ObjCode"_s)},
                      {u"E"_s, e.value(0, u"EdtKind"_s)},
                      {u"D"_s, e.value(0, u"EdDate"_s)},
                      {u"T"_s, e.value(0, u"EdTime"_s)}};
    const bool before = db.scalar(uR"sql(
        SELECT COUNT(*) FROM OzEdtApplied
        WHERE CntID = :C OR (ObjKind = :K AND ObjCode = :O AND EdtKind = :E AND EdDate = :D AND EdTime = :T))sql"_s,
                                  same)
                            .toInt() > 0;
    int result = kApplyAgain;
    if (!before) {
        const QString table = workTableOf(kind);
        if (table.isEmpty())
            ctx.fail(kApplyUnknownKind);
        // The table name is one of the program's own, chosen above.
        const engine::ResultSet w =
            db.query(uR"sql(SELECT * FROM %1 WHERE CntID = :C)sql"_s.arg(table), {{u"C"_s, cntId}});
        if (w.isEmpty())
            ctx.fail(kApplyNoRow);
        const QString rowKind = w.value(0, u"RowKind"_s).toString().trimmed().toUpper();
        if (rowKind != u"N"_s && rowKind != u"E"_s && rowKind != u"D"_s)
            ctx.fail(kApplyBadChange);
        if (kind == u"UNIT"_s)
            applyUnit(ctx, rowKind, w);
        else if (kind == u"SAZ"_s)
            applyMaker(ctx, rowKind, w);
        else if (kind == u"GIKALA"_s)
            applyGroup(ctx, rowKind, w);
        else if (kind == u"KALA"_s)
            applyGoods(ctx, rowKind, w);
        else if (kind == u"GUYS"_s)
            applyParty(ctx, rowKind, w);
        else if (kind == u"GGROUP"_s)
            applyPartyGroup(ctx, rowKind, w);
        else if (kind == u"GREGION"_s)
            applyRegion(ctx, rowKind, w);
        else if (kind == u"DISCOUNT"_s)
            applyDiscount(ctx, rowKind, w);
        else
            applyProperty(ctx, kind.right(1).toInt(), rowKind, w);
        db.exec(uR"sql(
            INSERT INTO OzEdtApplied (CntID, ObjKind, ObjCode, EdtKind, EdDate, EdTime)
            VALUES (:C, :K, :O, :E, :D, :T))sql"_s,
                same);
        result = kApplied;
    }
    db.exec(uR"sql(UPDATE OzEdtObject SET DoAct = 1 WHERE CntID = :C)sql"_s, {{u"C"_s, cntId}});
    return result;
}

} // namespace

QString persianLetters(QString s)
{
    s.replace(QChar(0x064A), QChar(0x06CC));
    s.replace(QChar(0x0643), QChar(0x06A9));
    return s;
}

bool isAppliedKind(const QString& objKind)
{
    return !workTableOf(objKind.trimmed().toUpper()).isEmpty();
}

void registerMasterApplyProcedures()
{
    engine::procedures().add(u"Oz_ApplyEdtObject"_s, applyEdtObject);
    for (int list = 1; list <= 5; ++list)
        engine::procedures().add(u"New_KProp%1"_s.arg(list),
                                 [list](ProcedureContext& ctx) { return newPropertyValue(ctx, list); });
}

} // namespace server::outlet
