#include "KalaProcedures.h"

#include "GoodsCodes.h"
#include "server/engine/ProcedureArgs.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace args = engine::args;

using engine::Params;
using engine::ProcedureContext;

QString findKala(engine::Connection& db, const QString& text)
{
    if (text.isEmpty())
        return {};
    return db
        .scalar(uR"sql(SELECT K_Code FROM KalaCodes WHERE Code = :Text ORDER BY K_Code LIMIT 1)sql"_s,
                {{u"Text"_s, text}})
        .toString();
}

bool kalaExists(engine::Connection& db, const QString& code)
{
    return !code.isEmpty() &&
           db.scalar(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, code}}).toInt() >
               0;
}

void lockKalaCodes(engine::Connection& db)
{
    engine::allocateNumber(db, u"KalaId.Codes"_s);
}

namespace
{

// The serial a code takes in its section: the eight characters after the section's prefix when the code
// is the prefix and eight digits; 0 for any other text.
qint64 serialOf(const QString& code, const QString& prefix)
{
    if (code.size() != kKalaCodeLength || !code.startsWith(prefix))
        return 0;
    qint64 n = 0;
    for (qsizetype i = prefix.size(); i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// Where each role of a code is kept, every column behind an index of its own.
struct CodeColumn {
    QString table;
    QString column;
};

const std::vector<CodeColumn>& codeColumns()
{
    static const std::vector<CodeColumn> columns{{u"KalaId"_s, u"K_Code"_s},
                                                 {u"KalaId"_s, u"Barcode"_s},
                                                 {u"KalaId"_s, u"K_CodeFani"_s},
                                                 {u"KalaId"_s, u"K_CodeUser"_s},
                                                 {u"KalaOCode"_s, u"K_OCode"_s}};
    return columns;
}

// The greatest serial any role holds in the section, read backwards along each role's index from the
// section's last possible code, so that the cost does not grow with the section. Texts in the range that
// are not codes of the section (a free text in another role, or neighbours under a collation that
// weighs punctuation loosely) are stepped over a page at a time.
qint64 greatestSerial(engine::Connection& db, const QString& prefix)
{
    constexpr int kPage = 32;
    const QString low = prefix + serialText(1);
    const QString high = prefix + serialText(kLastKalaSerial);
    qint64 greatest = 0;
    for (const auto& [table, column] : codeColumns()) {
        const QString top = uR"sql(
            SELECT %2 FROM %1 WHERE %2 >= :Low AND %2 <= :High ORDER BY %2 DESC LIMIT %3)sql"_s
                                .arg(table, column)
                                .arg(kPage);
        const QString below = uR"sql(
            SELECT %2 FROM %1 WHERE %2 >= :Low AND %2 < :Below ORDER BY %2 DESC LIMIT %3)sql"_s
                                  .arg(table, column)
                                  .arg(kPage);
        QVariant from;
        for (;;) {
            const auto rows = from.isNull() ? db.query(top, {{u"Low"_s, low}, {u"High"_s, high}})
                                            : db.query(below, {{u"Low"_s, low}, {u"Below"_s, from}});
            qint64 found = 0;
            for (const auto& row : rows.rows)
                if ((found = serialOf(row[0].toString(), prefix)) > 0)
                    break;
            if (found > 0 || rows.rowCount() < kPage) {
                greatest = std::max(greatest, found);
                break;
            }
            from = rows.rows.back()[0];
        }
    }
    return greatest;
}

// Every serial used in the section, in any role: needed only once the section's last serial is taken and
// the holes are handed out from the bottom.
std::vector<qint64> usedSerials(engine::Connection& db, const QString& prefix)
{
    const auto rows = db.query(uR"sql(
        SELECT Code FROM KalaCodes WHERE substr(Code, 1, 7) = :Prefix AND length(Code) = 15)sql"_s,
                               {{u"Prefix"_s, prefix}});
    std::vector<qint64> used;
    used.reserve(rows.rowCount());
    for (const auto& row : rows.rows)
        if (const qint64 n = serialOf(row[0].toString(), prefix); n > 0)
            used.push_back(n);
    return used;
}

} // namespace

QString nextKalaSerial(engine::Connection& db, const QString& section)
{
    const QString prefix = kalaCodePrefix(section);
    if (prefix.isEmpty() ||
        db.scalar(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :S AND GI_Lvl = 2)sql"_s,
                  {{u"S"_s, section}})
                .toInt() == 0)
        return kNoSerialLeft;
    // Every role counts: a secondary code shaped like an item code of the section takes its serial too.
    const qint64 greatest = greatestSerial(db, prefix);
    if (greatest < kLastKalaSerial)
        return serialText(greatest + 1);
    const auto next = nextFreeNumber(usedSerials(db, prefix), 1, kLastKalaSerial);
    return next ? serialText(*next) : kNoSerialLeft;
}

KalaKind kalaKind(const engine::ProcedureContext& ctx)
{
    KalaKind k;
    k.provider = args::text(ctx, u"K_ProviderKind"_s).toUpper();
    if (k.provider.isEmpty())
        k.provider = u"I"_s;
    // An external supplier's item is always of kind "EG", and only such an item is.
    k.type = args::text(ctx, u"K_Type"_s).toUpper();
    if (k.provider == u"E")
        k.type = u"EG"_s;
    else if (k.type.isEmpty())
        k.type = u"GO"_s;
    k.ok = (k.provider == u"I" || k.provider == u"E") && !(k.provider == u"I" && k.type == u"EG") &&
           QStringList{u"GO"_s, u"PR"_s, u"MA"_s, u"SE"_s, u"EG"_s}.contains(k.type);
    if (k.provider == u"E")
        k.providerCode = args::optionalInt(ctx, u"K_ProviderCode"_s);
    return k;
}

Params kalaRecordParams(const ProcedureContext& ctx, const KalaRecordInputs& in)
{
    const bool hasTax = ctx.param(u"HasTax"_s).toBool();
    const double thickness = ctx.param(u"K_Thickness"_s).toDouble();
    Params p{
        {u"K_Code"_s, in.code},
        {u"K_Name1"_s, in.name},
        {u"K_Name2"_s, args::optionalText(ctx, u"K_Name2"_s)},
        {u"K_Desc"_s, args::optionalText(ctx, u"K_Desc"_s)},
        {u"M_Code"_s, args::optionalText(ctx, u"M_Code"_s)},
        {u"Barcode"_s, in.barcode},
        {u"K_CodeFani"_s, in.codeFani},
        {u"K_CodeUser"_s, in.codeUser},
        {u"U_Code1"_s, in.unit1},
        {u"U_Code2"_s, in.unit2},
        {u"K_NuInBox"_s, in.nuInBox},
        // The ratio follows from the content, whatever the caller computed.
        {u"R_Unit1_2"_s, unitRatio(in.nuInBox)},
        // An item of a decimal main unit always takes decimals.
        {u"Point_Flag"_s, (args::flag(ctx, u"Point_Flag"_s) || in.unitPoint.toInt() == 1) ? 1 : 0},
        {u"CtrMojodi"_s, args::flag(ctx, u"CtrMojodi"_s)},
        {u"Exp_Flag"_s, args::flag(ctx, u"Exp_Flag"_s)},
        {u"Model_Flag"_s, args::flag(ctx, u"Model_Flag"_s)},
        {u"Serial_flag"_s, args::flag(ctx, u"Serial_flag"_s)},
        {u"PrKh"_s, args::positiveMoney(ctx, in.purchasePrice)},
        {u"PrFo"_s, args::positiveMoney(ctx, in.salePrice)},
        {u"PrRe"_s, args::positiveMoney(ctx, in.consumerPrice)},
        {u"P_Fo2"_s, args::positiveMoney(ctx, u"P_Fo2"_s)},
        {u"P_Fo3"_s, args::positiveMoney(ctx, u"P_Fo3"_s)},
        {u"P_Fo4"_s, args::positiveMoney(ctx, u"P_Fo4"_s)},
        {u"P_Fo5"_s, args::positiveMoney(ctx, u"P_Fo5"_s)},
        {u"Price2Percent"_s, ctx.param(u"Price2Percent"_s).toDouble()},
        {u"HasTax"_s, hasTax ? 1 : 0},
        {u"TaxRate"_s, hasTax ? ctx.param(u"TaxRate"_s).toDouble() : 0.0},
        {u"DutyRate"_s, hasTax ? ctx.param(u"DutyRate"_s).toDouble() : 0.0},
        {u"K_Type"_s, in.kind.type},
        {u"K_ProviderKind"_s, in.kind.provider},
        {u"K_ProviderCode"_s, in.kind.providerCode},
        {u"K_Thickness"_s, thickness == 0 ? QVariant() : QVariant(thickness)},
        {u"K_HasDimension"_s, args::flag(ctx, u"K_HasDimension"_s)},
        {u"K_SalePeriod"_s, std::max(0, ctx.param(u"K_SalePeriod"_s).toInt())},
        {u"K_Weight"_s, args::positiveMoney(ctx, u"K_Weight"_s)},
        {u"Karmozd_Per"_s, std::max(0.0, ctx.param(u"Karmozd_Per"_s).toDouble())},
        {u"K_WebView"_s, args::flag(ctx, u"K_WebView"_s)},
        {u"K_Note"_s, args::optionalText(ctx, u"K_Note"_s)},
        {u"K_Class"_s, args::optionalText(ctx, u"K_Class"_s)},
        {u"K_TaxCode"_s, args::optionalText(ctx, u"K_TaxCode"_s)},
        {u"K_TaxName"_s, args::optionalText(ctx, u"K_TaxName"_s)},
    };
    for (int i = 1; i <= 5; ++i)
        p.insert(u"K_PropID%1"_s.arg(i), args::optionalInt(ctx, u"K_PropID%1"_s.arg(i)));
    return p;
}

namespace
{

// Last_Kala_Code: the next free serial of section GI_Code, as RETURN_VALUE (0 when none is left) and as
// the eight-digit text in the output RETURN_VALUE, which is how the screens read it. A proposal only:
// New_Kala allocates the code it writes inside its own transaction.
int lastKalaCode(ProcedureContext& ctx)
{
    const QString serial = nextKalaSerial(ctx.db, args::text(ctx, u"GI_Code"_s));
    ctx.setOutput(u"RETURN_VALUE"_s, serial);
    return serial.toInt();
}

// True when an existing item answers to the text in any role (the new item has no row yet).
bool usedByOther(engine::Connection& db, const QString& text)
{
    return !text.isEmpty() && !findKala(db, text).isEmpty();
}

QStringList warehouseList(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(u',')) {
        const QString code = part.trimmed();
        if (!code.isEmpty() && !out.contains(code))
            out << code;
    }
    return out;
}

// New_Kala: creates an item with its stock rows in the warehouses of AnbarList. K_Code null or empty asks
// for the next code of section K_GI, allocated here and answered in the output K_Code, so that two
// workstations creating goods in one section at once never receive the same code.
int newKala(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    lockKalaCodes(db);

    const QString name = args::text(ctx, u"K_Name1"_s);
    const QString section = args::text(ctx, u"K_GI"_s);
    const QVariant barcode = args::optionalText(ctx, u"Barcode"_s);
    const QVariant codeUser = args::optionalText(ctx, u"K_CodeUser"_s);
    const QVariant codeFani = args::optionalText(ctx, u"K_CodeFani"_s);
    const QVariant unit1 = args::optionalInt(ctx, u"U_Code1"_s);
    QVariant unit2 = args::optionalInt(ctx, u"U_Code2"_s);
    double nuInBox = ctx.param(u"K_NuInBox"_s).toDouble();
    if (unit2.isNull() || nuInBox <= 0) {
        unit2 = QVariant();
        nuInBox = 0;
    }

    if (name.isEmpty() || unit1.isNull())
        ctx.fail(KalaCreateError);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :S AND GI_Lvl = 2)sql"_s,
                  {{u"S"_s, section}})
            .toInt() == 0)
        ctx.fail(KalaCreateError);
    const QVariant unitPoint =
        db.scalar(uR"sql(SELECT PointFlag FROM Unit1 WHERE U_Code1 = :U)sql"_s, {{u"U"_s, unit1}});
    if (unitPoint.isNull())
        ctx.fail(KalaCreateError);

    QString code = args::text(ctx, u"K_Code"_s);
    if (code.isEmpty()) {
        const QString serial = nextKalaSerial(db, section);
        if (serial == kNoSerialLeft)
            ctx.fail(KalaSectionFull);
        code = kalaCode(section, serial.toLongLong());
    }
    if (code.size() > kKalaCodeLength)
        ctx.fail(KalaCreateError);

    // Checks in the order of the return codes.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Name1 = :N)sql"_s, {{u"N"_s, name}}).toInt() > 0)
        ctx.fail(KalaNameTaken);
    const auto codeOwner =
        db.query(uR"sql(SELECT Role FROM KalaCodes WHERE Code = :C)sql"_s, {{u"C"_s, code}});
    bool secondary = false;
    for (const auto& row : codeOwner.rows)
        secondary = secondary || row[0].toString() == u"OC";
    if (!codeOwner.isEmpty() && !secondary)
        ctx.fail(KalaCodeTaken);
    if (usedByOther(db, barcode.toString()))
        ctx.fail(KalaBarcodeTaken);
    if (usedByOther(db, codeUser.toString()))
        ctx.fail(KalaCodeUserTaken);
    if (usedByOther(db, codeFani.toString()))
        ctx.fail(KalaCodeFaniTaken);
    if (secondary)
        ctx.fail(KalaCodeIsSecondary);

    QVariant pic, picType;
    if (!args::picture(ctx, u"K_Pic"_s, u"ImgType"_s, &pic, &picType))
        ctx.fail(KalaCreateError);

    const KalaKind kind = kalaKind(ctx);
    if (!kind.ok)
        ctx.fail(KalaCreateError);

    Params p = kalaRecordParams(ctx, {code, name, barcode, codeUser, codeFani, unit1, unit2, nuInBox,
                                      unitPoint, kind, u"K_PriceKh"_s, u"K_PriceFo"_s, u"K_PriceOmdeh"_s});
    p.insert(u"K_GI"_s, section);
    p.insert(u"Active"_s, ctx.hasParam(u"K_Active"_s) ? args::flag(ctx, u"K_Active"_s) : 1);
    p.insert(u"Visible"_s, ctx.hasParam(u"VisibilityOnFactorSearch"_s)
                               ? args::flag(ctx, u"VisibilityOnFactorSearch"_s)
                               : 1);
    db.exec(uR"(
        INSERT INTO KalaId (K_Code, K_Name1, K_Name2, K_Desc, K_GI, M_Code, Barcode, K_CodeFani, K_CodeUser, U_Code1,
            U_Code2, K_NuInBox, R_Unit1_2, Point_Flag, CtrMojodi, Exp_Flag, Model_Flag, Serial_flag, Active,
            VisibilityOnFactorSearch, K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5, Price2Percent, HasTax, TaxRate,
            DutyRate, K_Type, K_ProviderKind, K_ProviderCode, K_PropID1, K_PropID2, K_PropID3, K_PropID4, K_PropID5,
            K_Thickness, K_HasDimension, K_SalePeriod, K_Weight, Karmozd_Per, K_WebView, K_Note, K_Class, K_TaxCode,
            K_TaxName)
        VALUES (:K_Code, :K_Name1, :K_Name2, :K_Desc, :K_GI, :M_Code, :Barcode, :K_CodeFani, :K_CodeUser, :U_Code1,
            :U_Code2, :K_NuInBox, :R_Unit1_2, :Point_Flag, :CtrMojodi, :Exp_Flag, :Model_Flag, :Serial_flag, :Active,
            :Visible, :PrKh, :PrFo, :PrRe, :P_Fo2, :P_Fo3, :P_Fo4, :P_Fo5, :Price2Percent, :HasTax, :TaxRate,
            :DutyRate, :K_Type, :K_ProviderKind, :K_ProviderCode, :K_PropID1, :K_PropID2, :K_PropID3, :K_PropID4,
            :K_PropID5, :K_Thickness, :K_HasDimension, :K_SalePeriod, :K_Weight, :Karmozd_Per, :K_WebView, :K_Note,
            :K_Class, :K_TaxCode, :K_TaxName)
    )"_s,
            p);
    if (!pic.isNull())
        db.exec(uR"sql(
            INSERT INTO Kala_WebProp (K_Code, K_Pic, K__PicImgType)
            VALUES (:K, :Pic, :Type))sql"_s,
                {{u"K"_s, code}, {u"Pic"_s, pic}, {u"Type"_s, picType}});

    for (const QString& anbar : warehouseList(ctx.param(u"AnbarList"_s).toString())) {
        if (db.scalar(uR"sql(SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A)sql"_s, {{u"A"_s, anbar}})
                .toInt() == 0)
            ctx.fail(KalaCreateError);
        db.exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES (:A, :K))sql"_s,
                {{u"A"_s, anbar}, {u"K"_s, code}});
    }
    ctx.setOutput(u"K_Code"_s, code);
    return KalaCreated;
}

// FnFindKala as a table function: one row, column Code, the item using the text in any role or empty.
engine::ResultSet fnFindKala(ProcedureContext& ctx)
{
    engine::ResultSet r;
    r.columns << u"Code"_s;
    r.rows << engine::Row{findKala(ctx.db, ctx.param(u"Text"_s).toString())};
    return r;
}

} // namespace

void registerKalaProcedures()
{
    engine::procedures().add(u"New_Kala"_s, newKala);
    engine::procedures().add(u"Last_Kala_Code"_s, lastKalaCode);
    engine::procedures().addFunction(u"FnFindKala"_s, fnFindKala);
}

} // namespace server::goods
