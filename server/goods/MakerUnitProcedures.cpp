#include "MakerUnitProcedures.h"

#include "server/engine/ProcedureArgs.h"
#include "GoodsUsage.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::goods
{

namespace args = engine::args;

using engine::ProcedureContext;

namespace
{

bool isMakerCode(const QString& code)
{
    return code.size() == 8 &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// New_Sazandeh: name and code each unique (IX_Sazandeh, IX_MCode hold them against any other writer).
int newSazandeh(ProcedureContext& ctx)
{
    engine::allocateNumber(ctx.db, QStringLiteral("Sazandeh.Codes"));
    const QString name = args::text(ctx, QStringLiteral("SZ_Name"));
    const QString code = args::text(ctx, QStringLiteral("M_Code"));
    if (name.isEmpty() ||
        args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM Sazandeh WHERE SZ_Name = :N"),
                        {{QStringLiteral("N"), name}}) > 0)
        ctx.fail(MakerNameTaken);
    if (!isMakerCode(code) ||
        args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM Sazandeh WHERE M_Code = :C"),
                        {{QStringLiteral("C"), code}}) > 0)
        ctx.fail(MakerCodeTaken);
    QVariant pic, picType;
    if (!args::picture(ctx, QStringLiteral("sz_Pic"), QStringLiteral("sz_PicType"), &pic, &picType))
        ctx.fail(MakerCodeTaken);
    ctx.db.exec(QStringLiteral("INSERT INTO Sazandeh (M_Code, SZ_Name, SZ_B_Name, sz_Pic, sz_PicType) "
                               "VALUES (:C, :N, :B, :Pic, :Type)"),
                {{QStringLiteral("C"), code},
                 {QStringLiteral("N"), name},
                 {QStringLiteral("B"), args::optionalText(ctx, QStringLiteral("SZ_B_Name"))},
                 {QStringLiteral("Pic"), pic},
                 {QStringLiteral("Type"), picType}});
    return MakerCreated;
}

// Edit_Kala_sazande: SZ_Code is the maker's Sz_ID as text. A duplicate name fails on IX_Sazandeh, a
// duplicate code on IX_MCode.
int editKalaSazande(ProcedureContext& ctx)
{
    const qint64 id = args::text(ctx, QStringLiteral("SZ_Code")).toLongLong();
    const QVariant oldCode = ctx.db.scalar(QStringLiteral("SELECT M_Code FROM Sazandeh WHERE Sz_ID = :ID"),
                                           {{QStringLiteral("ID"), id}});
    if (oldCode.isNull())
        ctx.fail(MakerEditMissing);
    const QString code = args::text(ctx, QStringLiteral("M_Code"));
    if (!isMakerCode(code))
        ctx.fail(MakerEditBadCode);
    if (code != oldCode.toString() &&
        (args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE M_Code = :C"),
                         {{QStringLiteral("C"), oldCode}}) > 0 ||
         inUse(ctx.db, Usage::SazandehModel, {{QStringLiteral("M_Code"), oldCode}})))
        ctx.fail(MakerEditCodeInUse);
    QVariant pic, picType;
    if (!args::picture(ctx, QStringLiteral("sz_Pic"), QStringLiteral("sz_PicType"), &pic, &picType))
        ctx.fail(MakerEditBadCode);
    ctx.db.exec(QStringLiteral("UPDATE Sazandeh SET SZ_Name = :N, SZ_B_Name = :B, M_Code = :C, sz_Pic = "
                               ":Pic, sz_PicType = :Type "
                               "WHERE Sz_ID = :ID"),
                {{QStringLiteral("N"), args::text(ctx, QStringLiteral("SZ_Name"))},
                 {QStringLiteral("B"), args::optionalText(ctx, QStringLiteral("SZ_BName"))},
                 {QStringLiteral("C"), code},
                 {QStringLiteral("Pic"), pic},
                 {QStringLiteral("Type"), picType},
                 {QStringLiteral("ID"), id}});
    return MakerEdited;
}

int delSazandeh(ProcedureContext& ctx)
{
    const qint64 id = ctx.param(QStringLiteral("Sz_ID")).toLongLong();
    const QVariant code = ctx.db.scalar(QStringLiteral("SELECT M_Code FROM Sazandeh WHERE Sz_ID = :ID"),
                                        {{QStringLiteral("ID"), id}});
    if (code.isNull())
        ctx.fail(MakerDeleteError);
    if (args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE M_Code = :C"),
                        {{QStringLiteral("C"), code}}) > 0)
        ctx.fail(MakerUsedByGoods);
    if (inUse(ctx.db, Usage::SazandehModel, {{QStringLiteral("M_Code"), code}}))
        ctx.fail(MakerUsedByModels);
    ctx.db.exec(QStringLiteral("DELETE FROM Sazandeh WHERE Sz_ID = :ID"), {{QStringLiteral("ID"), id}});
    return MakerDeleted;
}

// New_Unit: Sn_UnitID 0 asks for the next code; another value is the code proposed. Answers the code.
int newUnit(ProcedureContext& ctx)
{
    engine::allocateNumber(ctx.db, QStringLiteral("Unit1.Codes"));
    const QString name = args::text(ctx, QStringLiteral("U_Name"));
    if (name.isEmpty())
        ctx.fail(UnitCreateError);
    qint64 code = ctx.param(QStringLiteral("Sn_UnitID")).toLongLong();
    if (code < 0)
        ctx.fail(UnitCreateError);
    if (code > 0 && args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = :U"),
                                    {{QStringLiteral("U"), code}}) > 0)
        ctx.fail(UnitCodeTaken);
    if (args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM Unit1 WHERE Name = :N"),
                        {{QStringLiteral("N"), name}}) > 0)
        ctx.fail(UnitNameTaken);
    if (code == 0)
        code = ctx.db.scalar(QStringLiteral("SELECT COALESCE(MAX(U_Code1), 0) + 1 FROM Unit1")).toLongLong();
    ctx.db.exec(
        QStringLiteral("INSERT INTO Unit1 (U_Code1, Name, PointFlag, Tax_UnitID) VALUES (:U, :N, :P, :T)"),
        {{QStringLiteral("U"), code},
         {QStringLiteral("N"), name},
         {QStringLiteral("P"), args::flag(ctx, QStringLiteral("U_PointFlag"))},
         {QStringLiteral("T"), args::optionalText(ctx, QStringLiteral("Tax_UnitID"))}});
    return int(code);
}

// Edit_Unit: the unit's name, decimal flag and tax identifier in one step; a unit made decimal marks every
// item whose main unit it is (making it whole again changes no item).
int editUnit(ProcedureContext& ctx)
{
    const QVariant code = ctx.param(QStringLiteral("U_Code1"));
    if (args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = :U"),
                        {{QStringLiteral("U"), code.toLongLong()}}) == 0)
        ctx.fail(UnitEditMissing);
    const QString name = args::text(ctx, QStringLiteral("U_Name"));
    if (name.isEmpty())
        ctx.fail(UnitEditError);
    if (args::countRows(ctx.db,
                        QStringLiteral("SELECT COUNT(*) FROM Unit1 WHERE Name = :N AND U_Code1 <> :U"),
                        {{QStringLiteral("N"), name}, {QStringLiteral("U"), code.toLongLong()}}) > 0)
        ctx.fail(UnitEditNameTaken);
    const int decimal = args::flag(ctx, QStringLiteral("U_PointFlag"));
    ctx.db.exec(
        QStringLiteral("UPDATE Unit1 SET Name = :N, PointFlag = :P, Tax_UnitID = :T WHERE U_Code1 = :U"),
        {{QStringLiteral("N"), name},
         {QStringLiteral("P"), decimal},
         {QStringLiteral("T"), args::optionalText(ctx, QStringLiteral("Tax_UnitID"))},
         {QStringLiteral("U"), code.toLongLong()}});
    if (decimal == 1)
        ctx.db.exec(QStringLiteral("UPDATE KalaId SET Point_Flag = 1 WHERE U_Code1 = :U AND Point_Flag = 0"),
                    {{QStringLiteral("U"), code.toLongLong()}});
    return UnitEdited;
}

int delUnit(ProcedureContext& ctx)
{
    const qint64 code = ctx.param(QStringLiteral("UnitID")).toLongLong();
    if (args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = :U"),
                        {{QStringLiteral("U"), code}}) == 0)
        ctx.fail(UnitDeleteError);
    if (args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE U_Code1 = :U"),
                        {{QStringLiteral("U"), code}}) > 0)
        ctx.fail(UnitIsFirstUnit);
    if (args::countRows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE U_Code2 = :U"),
                        {{QStringLiteral("U"), code}}) > 0)
        ctx.fail(UnitIsSecondUnit);
    if (inUse(ctx.db, Usage::UnitService, {{QStringLiteral("U_Code1"), code}}))
        ctx.fail(UnitIsServiceUnit);
    ctx.db.exec(QStringLiteral("DELETE FROM Unit1 WHERE U_Code1 = :U"), {{QStringLiteral("U"), code}});
    return UnitDeleted;
}

} // namespace

void registerMakerUnitProcedures()
{
    engine::procedures().add(QStringLiteral("New_Sazandeh"), newSazandeh);
    engine::procedures().add(QStringLiteral("Edit_Kala_sazande"), editKalaSazande);
    engine::procedures().add(QStringLiteral("Del_Sazandeh"), delSazandeh);
    engine::procedures().add(QStringLiteral("New_Unit"), newUnit);
    engine::procedures().add(QStringLiteral("Edit_Unit"), editUnit);
    engine::procedures().add(QStringLiteral("Del_Unit"), delUnit);
}

} // namespace server::goods
