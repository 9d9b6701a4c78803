#pragma once

// Goods made the way the goods forms make them, through their procedures, for fixtures and benchmarks
// that need real goods rows (the catalogue, a warehouse, items) rather than inserted ones. Header-only
// so the benchmarks can use it without the test library.

#include "server/engine/Engine.h"

#include <QString>
#include <QVariant>

namespace testsupport
{

// A call that did not succeed: the procedure and its answer. Every goods procedure answers 1 or more on
// success.
struct GoodsCallFailure {
    QString procedure;
    int answer = 0;
    explicit operator bool() const { return !procedure.isEmpty(); }
    std::string text() const { return procedure.toStdString() + " answered " + std::to_string(answer); }
};

inline GoodsCallFailure callGoodsProcedure(engine::Connection& db, const QString& procedure,
                                           const engine::Params& params)
{
    const int answer = db.call(procedure, params).returnValue;
    return answer >= 1 ? GoodsCallFailure{} : GoodsCallFailure{procedure, answer};
}

inline const QString kFixtureSection = QStringLiteral("10023");
inline const QString kFixtureMaker = QStringLiteral("12345678");

// What the first item needs: the unit 1 "عدد", the group "10", its section kFixtureSection and the maker
// kFixtureMaker.
inline GoodsCallFailure addGoodsCatalogue(engine::Connection& db,
                                          const QString& groupName = QStringLiteral("گروه"),
                                          const QString& sectionName = QStringLiteral("بخش"))
{
    using namespace Qt::Literals::StringLiterals;
    if (auto f = callGoodsProcedure(db, u"New_Unit"_s,
                                    {{u"Sn_UnitID"_s, 0},
                                     {u"U_Name"_s, u"عدد"_s},
                                     {u"U_PointFlag"_s, false},
                                     {u"Tax_UnitID"_s, QString()}}))
        return f;
    if (auto f = callGoodsProcedure(db, u"New_Kala_Group;1"_s,
                                    {{u"GI_Name"_s, groupName},
                                     {u"Readonly"_s, false},
                                     {u"NewCode"_s, u"10"_s},
                                     {u"GI_Pic"_s, QVariant()},
                                     {u"GI_PicType"_s, QVariant()}}))
        return f;
    if (auto f = callGoodsProcedure(db, u"New_Kala_Item;1"_s,
                                    {{u"KG_Code"_s, u"10"_s},
                                     {u"KI_Name"_s, sectionName},
                                     {u"NewCode"_s, kFixtureSection},
                                     {u"KI_Pic"_s, QVariant()},
                                     {u"KI_PicType"_s, QVariant()}}))
        return f;
    return callGoodsProcedure(db, u"New_Sazandeh"_s,
                              {{u"SZ_Name"_s, u"سازنده"_s},
                               {u"SZ_B_Name"_s, QVariant()},
                               {u"M_Code"_s, kFixtureMaker},
                               {u"sz_Pic"_s, QVariant()},
                               {u"sz_PicType"_s, QVariant()}});
}

// A controlled warehouse without a keeper.
inline GoodsCallFailure addWarehouse(engine::Connection& db, const QString& code = QStringLiteral("100"),
                                     const QString& name = QStringLiteral("انبار"))
{
    using namespace Qt::Literals::StringLiterals;
    return callGoodsProcedure(
        db, u"Create_Anbar;1"_s,
        {{u"A_Name"_s, name}, {u"A_Code"_s, code}, {u"Ctrl"_s, true}, {u"PCode_IM"_s, QVariant()}});
}

// An own, untaxed, stock-controlled item of the fixture's section in the warehouses `warehouses` (New_Kala's
// list), code and prices left to the procedure.
inline GoodsCallFailure addGood(engine::Connection& db, const QString& warehouses, const QString& name)
{
    using namespace Qt::Literals::StringLiterals;
    return callGoodsProcedure(db, u"New_Kala;1"_s,
                              {{u"AnbarList"_s, warehouses},
                               {u"K_Code"_s, QVariant()},
                               {u"Barcode"_s, QVariant()},
                               {u"K_Name1"_s, name},
                               {u"K_Name2"_s, QVariant()},
                               {u"M_Code"_s, kFixtureMaker},
                               {u"U_Code1"_s, 1},
                               {u"K_GI"_s, kFixtureSection},
                               {u"K_Desc"_s, QVariant()},
                               {u"U_Code2"_s, QVariant()},
                               {u"K_NuInBox"_s, 0},
                               {u"R_Unit1_2"_s, 0},
                               {u"Point_Flag"_s, false},
                               {u"CtrMojodi"_s, true},
                               {u"K_Active"_s, true},
                               {u"VisibilityOnFactorSearch"_s, true},
                               {u"K_CodeFani"_s, QVariant()},
                               {u"K_CodeUser"_s, QVariant()},
                               {u"K_PriceKh"_s, 0},
                               {u"K_PriceFo"_s, 0},
                               {u"K_PriceOmdeh"_s, 0},
                               {u"HasTax"_s, false},
                               {u"K_Type"_s, u"GO"_s},
                               {u"K_ProviderKind"_s, u"I"_s},
                               {u"K_Pic"_s, QVariant()},
                               {u"ImgType"_s, QVariant()}});
}

} // namespace testsupport
