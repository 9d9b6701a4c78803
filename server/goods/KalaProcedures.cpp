#include "KalaProcedures.h"

#include "server/engine/ProcedureArgs.h"
#include "GoodsCodes.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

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
        .scalar(QStringLiteral("SELECT K_Code FROM KalaCodes WHERE Code = :Text ORDER BY K_Code LIMIT 1"),
                {{QStringLiteral("Text"), text}})
        .toString();
}

void lockKalaCodes(engine::Connection& db)
{
    engine::allocateNumber(db, QStringLiteral("KalaId.Codes"));
}

QString nextKalaSerial(engine::Connection& db, const QString& section)
{
    const QString prefix = kalaCodePrefix(section);
    if (prefix.isEmpty() ||
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :S AND GI_Lvl = 2"),
                  {{QStringLiteral("S"), section}})
                .toInt() == 0)
        return kNoSerialLeft;
    // Every role counts: a secondary code shaped like an item code of the section takes its serial too.
    const auto rows = db.query(QStringLiteral("SELECT substr(Code, 8, 8) FROM KalaCodes "
                                              "WHERE substr(Code, 1, 7) = :Prefix AND length(Code) = 15"),
                               {{QStringLiteral("Prefix"), prefix}});
    std::vector<qint64> used;
    used.reserve(rows.rowCount());
    for (const auto& row : rows.rows) {
        bool ok = false;
        const qint64 n = row[0].toString().toLongLong(&ok);
        if (ok)
            used.push_back(n);
    }
    const auto next = nextFreeNumber(std::move(used), 1, kLastKalaSerial);
    return next ? serialText(*next) : kNoSerialLeft;
}

KalaKind kalaKind(const engine::ProcedureContext& ctx)
{
    KalaKind k;
    k.provider = args::text(ctx, QStringLiteral("K_ProviderKind")).toUpper();
    if (k.provider.isEmpty())
        k.provider = QStringLiteral("I");
    // An external supplier's item is always of kind "EG", and only such an item is.
    k.type = args::text(ctx, QStringLiteral("K_Type")).toUpper();
    if (k.provider == u"E")
        k.type = QStringLiteral("EG");
    else if (k.type.isEmpty())
        k.type = QStringLiteral("GO");
    k.ok = (k.provider == u"I" || k.provider == u"E") && !(k.provider == u"I" && k.type == u"EG") &&
           QStringList{QStringLiteral("GO"), QStringLiteral("PR"), QStringLiteral("MA"), QStringLiteral("SE"),
                       QStringLiteral("EG")}
               .contains(k.type);
    if (k.provider == u"E")
        k.providerCode = args::optionalInt(ctx, QStringLiteral("K_ProviderCode"));
    return k;
}

Params kalaRecordParams(const ProcedureContext& ctx, const KalaRecordInputs& in)
{
    const bool hasTax = ctx.param(QStringLiteral("HasTax")).toBool();
    const double thickness = ctx.param(QStringLiteral("K_Thickness")).toDouble();
    Params p{
        {QStringLiteral("K_Code"), in.code},
        {QStringLiteral("K_Name1"), in.name},
        {QStringLiteral("K_Name2"), args::optionalText(ctx, QStringLiteral("K_Name2"))},
        {QStringLiteral("K_Desc"), args::optionalText(ctx, QStringLiteral("K_Desc"))},
        {QStringLiteral("M_Code"), args::optionalText(ctx, QStringLiteral("M_Code"))},
        {QStringLiteral("Barcode"), in.barcode},
        {QStringLiteral("K_CodeFani"), in.codeFani},
        {QStringLiteral("K_CodeUser"), in.codeUser},
        {QStringLiteral("U_Code1"), in.unit1},
        {QStringLiteral("U_Code2"), in.unit2},
        {QStringLiteral("K_NuInBox"), in.nuInBox},
        // The ratio follows from the content, whatever the caller computed.
        {QStringLiteral("R_Unit1_2"), unitRatio(in.nuInBox)},
        // An item of a decimal main unit always takes decimals.
        {QStringLiteral("Point_Flag"),
         (args::flag(ctx, QStringLiteral("Point_Flag")) || in.unitPoint.toInt() == 1) ? 1 : 0},
        {QStringLiteral("CtrMojodi"), args::flag(ctx, QStringLiteral("CtrMojodi"))},
        {QStringLiteral("Exp_Flag"), args::flag(ctx, QStringLiteral("Exp_Flag"))},
        {QStringLiteral("Model_Flag"), args::flag(ctx, QStringLiteral("Model_Flag"))},
        {QStringLiteral("Serial_flag"), args::flag(ctx, QStringLiteral("Serial_flag"))},
        {QStringLiteral("PrKh"), args::positiveMoney(ctx, in.purchasePrice)},
        {QStringLiteral("PrFo"), args::positiveMoney(ctx, in.salePrice)},
        {QStringLiteral("PrRe"), args::positiveMoney(ctx, in.consumerPrice)},
        {QStringLiteral("P_Fo2"), args::positiveMoney(ctx, QStringLiteral("P_Fo2"))},
        {QStringLiteral("P_Fo3"), args::positiveMoney(ctx, QStringLiteral("P_Fo3"))},
        {QStringLiteral("P_Fo4"), args::positiveMoney(ctx, QStringLiteral("P_Fo4"))},
        {QStringLiteral("P_Fo5"), args::positiveMoney(ctx, QStringLiteral("P_Fo5"))},
        {QStringLiteral("Price2Percent"), ctx.param(QStringLiteral("Price2Percent")).toDouble()},
        {QStringLiteral("HasTax"), hasTax ? 1 : 0},
        {QStringLiteral("TaxRate"), hasTax ? ctx.param(QStringLiteral("TaxRate")).toDouble() : 0.0},
        {QStringLiteral("DutyRate"), hasTax ? ctx.param(QStringLiteral("DutyRate")).toDouble() : 0.0},
        {QStringLiteral("K_Type"), in.kind.type},
        {QStringLiteral("K_ProviderKind"), in.kind.provider},
        {QStringLiteral("K_ProviderCode"), in.kind.providerCode},
        {QStringLiteral("K_Thickness"), thickness == 0 ? QVariant() : QVariant(thickness)},
        {QStringLiteral("K_HasDimension"), args::flag(ctx, QStringLiteral("K_HasDimension"))},
        {QStringLiteral("K_SalePeriod"), std::max(0, ctx.param(QStringLiteral("K_SalePeriod")).toInt())},
        {QStringLiteral("K_Weight"), args::positiveMoney(ctx, QStringLiteral("K_Weight"))},
        {QStringLiteral("Karmozd_Per"), std::max(0.0, ctx.param(QStringLiteral("Karmozd_Per")).toDouble())},
        {QStringLiteral("K_WebView"), args::flag(ctx, QStringLiteral("K_WebView"))},
        {QStringLiteral("K_Note"), args::optionalText(ctx, QStringLiteral("K_Note"))},
        {QStringLiteral("K_Class"), args::optionalText(ctx, QStringLiteral("K_Class"))},
        {QStringLiteral("K_TaxCode"), args::optionalText(ctx, QStringLiteral("K_TaxCode"))},
        {QStringLiteral("K_TaxName"), args::optionalText(ctx, QStringLiteral("K_TaxName"))},
    };
    for (int i = 1; i <= 5; ++i)
        p.insert(QStringLiteral("K_PropID%1").arg(i), args::optionalInt(ctx, QStringLiteral("K_PropID%1").arg(i)));
    return p;
}

namespace
{

// Last_Kala_Code: the next free serial of section GI_Code, as RETURN_VALUE (0 when none is left) and as
// the eight-digit text in the output RETURN_VALUE, which is how the screens read it. A proposal only:
// New_Kala allocates the code it writes inside its own transaction.
int lastKalaCode(ProcedureContext& ctx)
{
    const QString serial = nextKalaSerial(ctx.db, args::text(ctx, QStringLiteral("GI_Code")));
    ctx.setOutput(QStringLiteral("RETURN_VALUE"), serial);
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

    const QString name = args::text(ctx, QStringLiteral("K_Name1"));
    const QString section = args::text(ctx, QStringLiteral("K_GI"));
    const QVariant barcode = args::optionalText(ctx, QStringLiteral("Barcode"));
    const QVariant codeUser = args::optionalText(ctx, QStringLiteral("K_CodeUser"));
    const QVariant codeFani = args::optionalText(ctx, QStringLiteral("K_CodeFani"));
    const QVariant unit1 = args::optionalInt(ctx, QStringLiteral("U_Code1"));
    QVariant unit2 = args::optionalInt(ctx, QStringLiteral("U_Code2"));
    double nuInBox = ctx.param(QStringLiteral("K_NuInBox")).toDouble();
    if (unit2.isNull() || nuInBox <= 0) {
        unit2 = QVariant();
        nuInBox = 0;
    }

    if (name.isEmpty() || unit1.isNull())
        ctx.fail(KalaCreateError);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :S AND GI_Lvl = 2"),
                  {{QStringLiteral("S"), section}})
            .toInt() == 0)
        ctx.fail(KalaCreateError);
    const QVariant unitPoint = db.scalar(QStringLiteral("SELECT PointFlag FROM Unit1 WHERE U_Code1 = :U"),
                                         {{QStringLiteral("U"), unit1}});
    if (unitPoint.isNull())
        ctx.fail(KalaCreateError);

    QString code = args::text(ctx, QStringLiteral("K_Code"));
    if (code.isEmpty()) {
        const QString serial = nextKalaSerial(db, section);
        if (serial == kNoSerialLeft)
            ctx.fail(KalaCreateError);
        code = kalaCode(section, serial.toLongLong());
    }
    if (code.size() > kKalaCodeLength)
        ctx.fail(KalaCreateError);

    // Checks in the order of the return codes.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE K_Name1 = :N"),
                  {{QStringLiteral("N"), name}})
            .toInt() > 0)
        ctx.fail(KalaNameTaken);
    const auto codeOwner =
        db.query(QStringLiteral("SELECT Role FROM KalaCodes WHERE Code = :C"), {{QStringLiteral("C"), code}});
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
    if (!args::picture(ctx, QStringLiteral("K_Pic"), QStringLiteral("ImgType"), &pic, &picType))
        ctx.fail(KalaCreateError);

    const KalaKind kind = kalaKind(ctx);
    if (!kind.ok)
        ctx.fail(KalaCreateError);

    Params p = kalaRecordParams(ctx, {code, name, barcode, codeUser, codeFani, unit1, unit2, nuInBox, unitPoint, kind,
                                      QStringLiteral("K_PriceKh"), QStringLiteral("K_PriceFo"),
                                      QStringLiteral("K_PriceOmdeh")});
    p.insert(QStringLiteral("K_GI"), section);
    p.insert(QStringLiteral("Active"),
             ctx.hasParam(QStringLiteral("K_Active")) ? args::flag(ctx, QStringLiteral("K_Active")) : 1);
    p.insert(QStringLiteral("Visible"), ctx.hasParam(QStringLiteral("VisibilityOnFactorSearch"))
                                            ? args::flag(ctx, QStringLiteral("VisibilityOnFactorSearch"))
                                            : 1);
    db.exec(QStringLiteral(R"(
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
    )"),
            p);
    if (!pic.isNull())
        db.exec(
            QStringLiteral(
                "INSERT INTO Kala_WebProp (K_Code, K_Pic, K__PicImgType) VALUES (:K, :Pic, :Type)"),
            {{QStringLiteral("K"), code}, {QStringLiteral("Pic"), pic}, {QStringLiteral("Type"), picType}});

    for (const QString& anbar : warehouseList(ctx.param(QStringLiteral("AnbarList")).toString())) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A"),
                      {{QStringLiteral("A"), anbar}})
                .toInt() == 0)
            ctx.fail(KalaCreateError);
        db.exec(QStringLiteral("INSERT INTO Inventory (A_Code, K_Code) VALUES (:A, :K)"),
                {{QStringLiteral("A"), anbar}, {QStringLiteral("K"), code}});
    }
    ctx.setOutput(QStringLiteral("K_Code"), code);
    return KalaCreated;
}

// FnFindKala as a table function: one row, column Code, the item using the text in any role or empty.
engine::ResultSet fnFindKala(ProcedureContext& ctx)
{
    engine::ResultSet r;
    r.columns << QStringLiteral("Code");
    r.rows << engine::Row{findKala(ctx.db, ctx.param(QStringLiteral("Text")).toString())};
    return r;
}

} // namespace

void registerKalaProcedures()
{
    engine::procedures().add(QStringLiteral("New_Kala"), newKala);
    engine::procedures().add(QStringLiteral("Last_Kala_Code"), lastKalaCode);
    engine::procedures().addFunction(QStringLiteral("FnFindKala"), fnFindKala);
}

} // namespace server::goods
