/*
 * Registers six procedures that create, edit and delete the makers in Sazandeh and the units in
 * Unit1. Each one reads its parameters, runs its checks in a fixed order and writes only after the
 * last check, so the first check that fails decides the answer. None of them returns by itself
 * after ctx.fail: the code that follows relies on fail not coming back. Goods refer to makers and
 * units by code and not by row id, so the edits and deletes look for that code in KalaId, and the
 * deletes and the maker edit also ask inUse.
 */
#include "MakerUnitProcedures.h"

#include "GoodsUsage.h"
#include "server/engine/ProcedureArgs.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace args = engine::args;

using engine::ProcedureContext;

namespace
{

// Compares with '0' to '9' instead of calling QChar::isDigit, which would also accept Persian and
// Arabic digits. "00000012" passes; "12" fails on its length, and "1234567A" on its last
// character.
bool isMakerCode(const QString& code)
{
    return code.size() == 8 &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// New_Sazandeh: name and code each unique (IX_Sazandeh, IX_MCode hold them against any other writer).
int newSazandeh(ProcedureContext& ctx)
{
    // The returned number is dropped, as the code comes from the caller. The call stands ahead of
    // both uniqueness checks; keep it there.
    engine::allocateNumber(ctx.db, u"Sazandeh.Codes"_s);
    const QString name = args::text(ctx, u"SZ_Name"_s);
    const QString code = args::text(ctx, u"M_Code"_s);
    // An empty name gives the same answer as a duplicate one, and the || then skips the count.
    if (name.isEmpty() ||
        args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Sazandeh WHERE SZ_Name = :N)sql"_s,
                        {{u"N"_s, name}}) > 0)
        ctx.fail(MakerNameTaken);
    // The format is tested first, so a malformed code never reaches the query.
    if (!isMakerCode(code) ||
        args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Sazandeh WHERE M_Code = :C)sql"_s,
                        {{u"C"_s, code}}) > 0)
        ctx.fail(MakerCodeTaken);
    // The picture is read before the insert, so a refused one leaves no maker behind. It shares
    // its answer with a bad or duplicate code.
    QVariant pic, picType;
    if (!args::picture(ctx, u"sz_Pic"_s, u"sz_PicType"_s, &pic, &picType))
        ctx.fail(MakerCodeTaken);
    ctx.db.exec(uR"sql(
        INSERT INTO Sazandeh (M_Code, SZ_Name, SZ_B_Name, sz_Pic, sz_PicType)
        VALUES (:C, :N, :B, :Pic, :Type))sql"_s,
                {{u"C"_s, code},
                 {u"N"_s, name},
                 {u"B"_s, args::optionalText(ctx, u"SZ_B_Name"_s)},
                 {u"Pic"_s, pic},
                 {u"Type"_s, picType}});
    return MakerCreated;
}

// Edit_Kala_sazande: SZ_Code is the maker's Sz_ID as text. A duplicate name fails on IX_Sazandeh, a
// duplicate code on IX_MCode.
int editKalaSazande(ProcedureContext& ctx)
{
    // Text that is not a number converts to 0, and the lookup below then decides whether such a
    // maker exists.
    const qint64 id = args::text(ctx, u"SZ_Code"_s).toLongLong();
    // The stored code is needed twice: to tell whether the maker exists, and to find what refers
    // to it if the code changes.
    const QVariant oldCode =
        ctx.db.scalar(uR"sql(SELECT M_Code FROM Sazandeh WHERE Sz_ID = :ID)sql"_s, {{u"ID"_s, id}});
    if (oldCode.isNull())
        ctx.fail(MakerEditMissing);
    const QString code = args::text(ctx, u"M_Code"_s);
    if (!isMakerCode(code))
        ctx.fail(MakerEditBadCode);
    // Only a real change of code is checked, and the search is for the old code, since that is
    // what the goods and models hold. With "00000012" in use, a new name or picture under the same
    // code is saved, but a change to "00000013" is refused.
    if (code != oldCode.toString() &&
        (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM KalaId WHERE M_Code = :C)sql"_s,
                         {{u"C"_s, oldCode}}) > 0 ||
         inUse(ctx.db, Usage::SazandehModel, {{u"M_Code"_s, oldCode}})))
        ctx.fail(MakerEditCodeInUse);
    QVariant pic, picType;
    if (!args::picture(ctx, u"sz_Pic"_s, u"sz_PicType"_s, &pic, &picType))
        ctx.fail(MakerEditBadCode);
    ctx.db.exec(uR"sql(
        UPDATE Sazandeh SET SZ_Name = :N, SZ_B_Name = :B, M_Code = :C, sz_Pic =
        :Pic, sz_PicType = :Type
        WHERE Sz_ID = :ID)sql"_s,
                {{u"N"_s, args::text(ctx, u"SZ_Name"_s)},
                 {u"B"_s, args::optionalText(ctx, u"SZ_BName"_s)},
                 {u"C"_s, code},
                 {u"Pic"_s, pic},
                 {u"Type"_s, picType},
                 {u"ID"_s, id}});
    return MakerEdited;
}

// Takes the row id but checks usage by M_Code, so the code is read first. A maker named by both
// goods and models answers MakerUsedByGoods, since that check comes first.
int delSazandeh(ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"Sz_ID"_s).toLongLong();
    const QVariant code =
        ctx.db.scalar(uR"sql(SELECT M_Code FROM Sazandeh WHERE Sz_ID = :ID)sql"_s, {{u"ID"_s, id}});
    if (code.isNull())
        ctx.fail(MakerDeleteError);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM KalaId WHERE M_Code = :C)sql"_s,
                        {{u"C"_s, code}}) > 0)
        ctx.fail(MakerUsedByGoods);
    if (inUse(ctx.db, Usage::SazandehModel, {{u"M_Code"_s, code}}))
        ctx.fail(MakerUsedByModels);
    ctx.db.exec(uR"sql(DELETE FROM Sazandeh WHERE Sz_ID = :ID)sql"_s, {{u"ID"_s, id}});
    return MakerDeleted;
}

// New_Unit: Sn_UnitID 0 asks for the next code; another value is the code proposed. Answers the code.
int newUnit(ProcedureContext& ctx)
{
    // As in newSazandeh the returned number is dropped; the code is the proposed one or the MAX +
    // 1 below.
    engine::allocateNumber(ctx.db, u"Unit1.Codes"_s);
    const QString name = args::text(ctx, u"U_Name"_s);
    if (name.isEmpty())
        ctx.fail(UnitCreateError);
    // A value that is not a number converts to 0 and so asks for the next code too.
    qint64 code = ctx.param(u"Sn_UnitID"_s).toLongLong();
    // The answer is the code itself and the errors are negative, so a negative code could not be
    // told from a failure.
    if (code < 0)
        ctx.fail(UnitCreateError);
    if (code > 0 && args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = :U)sql"_s,
                                    {{u"U"_s, code}}) > 0)
        ctx.fail(UnitCodeTaken);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Unit1 WHERE Name = :N)sql"_s, {{u"N"_s, name}}) >
        0)
        ctx.fail(UnitNameTaken);
    // Codes run on from the highest: with 1, 2 and 7 stored the next is 8, and the gap stays open.
    // An empty table gives 1 through the COALESCE.
    if (code == 0)
        code = ctx.db.scalar(uR"sql(SELECT COALESCE(MAX(U_Code1), 0) + 1 FROM Unit1)sql"_s).toLongLong();
    ctx.db.exec(uR"sql(
        INSERT INTO Unit1 (U_Code1, Name, PointFlag, Tax_UnitID)
        VALUES (:U, :N, :P, :T))sql"_s,
                {{u"U"_s, code},
                 {u"N"_s, name},
                 {u"P"_s, args::flag(ctx, u"U_PointFlag"_s)},
                 {u"T"_s, args::optionalText(ctx, u"Tax_UnitID"_s)}});
    return int(code);
}

// Edit_Unit: the unit's name, decimal flag and tax identifier in one step; the items whose main unit it is
// follow its decimal flag, so that no item counted in whole units is weighed (the scales read the item's
// flag) and none weighed in a decimal unit is counted.
int editUnit(ProcedureContext& ctx)
{
    const QVariant code = ctx.param(u"U_Code1"_s);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = :U)sql"_s,
                        {{u"U"_s, code.toLongLong()}}) == 0)
        ctx.fail(UnitEditMissing);
    const QString name = args::text(ctx, u"U_Name"_s);
    if (name.isEmpty())
        ctx.fail(UnitEditError);
    // The unit's own row is left out, so saving it with its name unchanged is not a duplicate.
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Unit1 WHERE Name = :N AND U_Code1 <> :U)sql"_s,
                        {{u"N"_s, name}, {u"U"_s, code.toLongLong()}}) > 0)
        ctx.fail(UnitEditNameTaken);
    // Kept in a variable so that the unit and its items get the same value.
    const int decimal = args::flag(ctx, u"U_PointFlag"_s);
    ctx.db.exec(uR"sql(
        UPDATE Unit1 SET Name = :N, PointFlag = :P, Tax_UnitID = :T
        WHERE U_Code1 = :U)sql"_s,
                {{u"N"_s, name},
                 {u"P"_s, decimal},
                 {u"T"_s, args::optionalText(ctx, u"Tax_UnitID"_s)},
                 {u"U"_s, code.toLongLong()}});
    // Items that have this unit only as U_Code2 keep their flag. The last condition spares the
    // rows that already agree.
    ctx.db.exec(uR"sql(UPDATE KalaId SET Point_Flag = :P WHERE U_Code1 = :U AND Point_Flag <> :P)sql"_s,
                {{u"P"_s, decimal}, {u"U"_s, code.toLongLong()}});
    return UnitEdited;
}

// The three usage checks have answers of their own. A unit that is the first unit of one item and
// the second of another answers UnitIsFirstUnit, so their order is part of the result.
int delUnit(ProcedureContext& ctx)
{
    const qint64 code = ctx.param(u"UnitID"_s).toLongLong();
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = :U)sql"_s,
                        {{u"U"_s, code}}) == 0)
        ctx.fail(UnitDeleteError);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM KalaId WHERE U_Code1 = :U)sql"_s,
                        {{u"U"_s, code}}) > 0)
        ctx.fail(UnitIsFirstUnit);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM KalaId WHERE U_Code2 = :U)sql"_s,
                        {{u"U"_s, code}}) > 0)
        ctx.fail(UnitIsSecondUnit);
    if (inUse(ctx.db, Usage::UnitService, {{u"U_Code1"_s, code}}))
        ctx.fail(UnitIsServiceUnit);
    ctx.db.exec(uR"sql(DELETE FROM Unit1 WHERE U_Code1 = :U)sql"_s, {{u"U"_s, code}});
    return UnitDeleted;
}

} // namespace

// The functions above are local to this file, so the registry is the only way to reach them from
// outside; a new procedure has to be added here too.
void registerMakerUnitProcedures()
{
    engine::procedures().add(u"New_Sazandeh"_s, newSazandeh);
    engine::procedures().add(u"Edit_Kala_sazande"_s, editKalaSazande);
    engine::procedures().add(u"Del_Sazandeh"_s, delSazandeh);
    engine::procedures().add(u"New_Unit"_s, newUnit);
    engine::procedures().add(u"Edit_Unit"_s, editUnit);
    engine::procedures().add(u"Del_Unit"_s, delUnit);
}

} // namespace server::goods
