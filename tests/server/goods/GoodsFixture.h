/*
 * Builds a fresh year database for each goods test and fills it through the server's own
 * procedures, so a test starts from master data that went through the real code. SetUp registers
 * the server modules, creates and opens the database, freezes the server clock and then adds
 * units, group, section, maker and warehouses in that order. The helpers share the connection db:
 * call() returns a procedure's return code, while newKala() returns the whole result. A test
 * usually takes the map from kala(), overrides a few keys and passes it on. TearDown resets the
 * clock, which is state outside the fixture object.
 */
#pragma once

#include "support/TestInstallation.h"

#include "server/company/YearOptionTables.h"
#include "server/core/ServerClock.h"
#include "server/engine/EngineError.h"
#include "server/goods/GoodsServer.h"
#include "server/payroll/PayrollServer.h"

// A year database with the goods tables, its keepers and the counter-sale options, on the engine of the
// test's parameter: units 1 (whole) and 2 (decimal), group 10 with section 10023, maker 12345678 and
// warehouses 100 and 101.
class GoodsFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // The first two digits are the group code. Item codes of this section carry the same digits
    // split up, as in 10-023-00000001.
    static inline const QString kSection = QStringLiteral("10023");
    static inline const QString kMaker = QStringLiteral("12345678");

    // The order matters: registration comes before createDatabase, and each call() needs db, which
    // is null until connect has run. An ASSERT that fails ends SetUp there, so later rows are not
    // built on a missing one.
    void SetUp() override
    {
        server::payroll::registerPayrollServer();
        server::company::registerYearOptionTables();
        server::goods::registerGoodsServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
        // A fixed time, 2025-03-21 09:05:07, keeps results that depend on the date the same on
        // each run.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 21), QTime(9, 5, 7)); });
        // The return value is the new unit's code. It must be 1, because kala() passes U_Code1 = 1
        // to get a whole-number item.
        ASSERT_EQ(call(QStringLiteral("New_Unit"), {{QStringLiteral("Sn_UnitID"), 0},
                                                    {QStringLiteral("U_Name"), QStringLiteral("عدد")},
                                                    {QStringLiteral("U_PointFlag"), false},
                                                    {QStringLiteral("Tax_UnitID"), QString()}}),
                  1);
        // The second unit must get code 2, which tests pass as U_Code1 when they need a decimal
        // item.
        ASSERT_EQ(call(QStringLiteral("New_Unit"), {{QStringLiteral("Sn_UnitID"), 0},
                                                    {QStringLiteral("U_Name"), QStringLiteral("کيلوگرم")},
                                                    {QStringLiteral("U_PointFlag"), true},
                                                    {QStringLiteral("Tax_UnitID"), QString()}}),
                  2);
        // The group goes first, since the section names it in KG_Code.
        ASSERT_EQ(newGroup(QStringLiteral("لبنيات"), QStringLiteral("10")), 1);
        ASSERT_EQ(newSection(QStringLiteral("10"), QStringLiteral("شير"), kSection), 1);
        ASSERT_EQ(call(QStringLiteral("New_Sazandeh"), {{QStringLiteral("SZ_Name"), QStringLiteral("سازنده")},
                                                        {QStringLiteral("SZ_B_Name"), QVariant()},
                                                        {QStringLiteral("M_Code"), kMaker},
                                                        {QStringLiteral("sz_Pic"), QVariant()},
                                                        {QStringLiteral("sz_PicType"), QVariant()}}),
                  1);
        ASSERT_EQ(newAnbar(QStringLiteral("انبار شعبه"), QStringLiteral("100")), 1);
        ASSERT_EQ(newAnbar(QStringLiteral("انبار دوم"), QStringLiteral("101")), 1);
    }
    // The clock is set through a free function and outlives the fixture, so an empty function is
    // put back to keep the frozen time out of later tests.
    void TearDown() override { server::core::setServerClock({}); }

    // Drops output parameters and result sets. Tests that need those use db->call or newKala()
    // instead.
    int call(const QString& proc, const engine::Params& p) { return db->call(proc, p).returnValue; }

    // Without a code, NewCode is passed as a null QVariant, not as an empty string.
    int newGroup(const QString& name, const QVariant& code = {})
    {
        return call(QStringLiteral("New_Kala_Group;1"), {{QStringLiteral("GI_Name"), name},
                                                         {QStringLiteral("Readonly"), false},
                                                         {QStringLiteral("NewCode"), code},
                                                         {QStringLiteral("GI_Pic"), QVariant()},
                                                         {QStringLiteral("GI_PicType"), QVariant()}});
    }
    int newSection(const QString& group, const QString& name, const QVariant& code = {})
    {
        return call(QStringLiteral("New_Kala_Item;1"), {{QStringLiteral("KG_Code"), group},
                                                        {QStringLiteral("KI_Name"), name},
                                                        {QStringLiteral("NewCode"), code},
                                                        {QStringLiteral("KI_Pic"), QVariant()},
                                                        {QStringLiteral("KI_PicType"), QVariant()}});
    }
    int newAnbar(const QString& name, const QVariant& code = {}, const QVariant& keeper = {})
    {
        return call(QStringLiteral("Create_Anbar;1"), {{QStringLiteral("A_Name"), name},
                                                       {QStringLiteral("A_Code"), code},
                                                       {QStringLiteral("Ctrl"), true},
                                                       {QStringLiteral("PCode_IM"), keeper}});
    }

    // The parameters of New_Kala as the goods entry dialog passes them for a plain item of the section.
    engine::Params kala(const QString& name, const QVariant& code = {}) const
    {
        // These keys belong to New_Kala and do not all match Edit_Kala's: K_Active here is Active
        // there, and K_PriceKh is K_PrKH. A map made here therefore cannot be reused for an edit.
        return {{QStringLiteral("AnbarList"), QStringLiteral("100")},
                {QStringLiteral("K_Code"), code},
                {QStringLiteral("Barcode"), QVariant()},
                {QStringLiteral("K_Name1"), name},
                {QStringLiteral("K_Name2"), QVariant()},
                {QStringLiteral("M_Code"), kMaker},
                {QStringLiteral("U_Code1"), 1},
                {QStringLiteral("K_GI"), kSection},
                {QStringLiteral("K_Desc"), QVariant()},
                {QStringLiteral("U_Code2"), QVariant()},
                {QStringLiteral("K_NuInBox"), 0},
                {QStringLiteral("R_Unit1_2"), 0},
                {QStringLiteral("Point_Flag"), false},
                {QStringLiteral("CtrMojodi"), true},
                {QStringLiteral("K_Active"), true},
                {QStringLiteral("VisibilityOnFactorSearch"), true},
                {QStringLiteral("K_CodeFani"), QVariant()},
                {QStringLiteral("K_CodeUser"), QVariant()},
                {QStringLiteral("K_PriceKh"), 0},
                {QStringLiteral("K_PriceFo"), 0},
                {QStringLiteral("K_PriceOmdeh"), 0},
                {QStringLiteral("HasTax"), false},
                {QStringLiteral("K_Type"), QStringLiteral("GO")},
                {QStringLiteral("K_ProviderKind"), QStringLiteral("I")},
                {QStringLiteral("K_Pic"), QVariant()},
                {QStringLiteral("ImgType"), QVariant()}};
    }
    // Returns the full result because the code given to a new item comes back in the output
    // parameter K_Code.
    engine::ProcResult newKala(const engine::Params& p) { return db->call(QStringLiteral("New_Kala;1"), p); }

    // Reads any single whole number, not just a COUNT; tests also use it for MAX, SUM and stored
    // prices. A null QVariant converts to 0.
    qint64 count(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }

    // The constraint a failing call reports; empty when it succeeds.
    QString violated(const std::function<void()>& f)
    {
        // Only EngineError is turned into an answer; an exception of another type passes through
        // to the test.
        try {
            f();
        } catch (const engine::EngineError& e) {
            return e.constraint();
        }
        return {};
    }

    // Members are destroyed in reverse order, so db, declared after inst, closes before the
    // installation it is connected to goes away.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};
