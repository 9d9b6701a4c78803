// Models and colours: their master rows, their assignment to goods and models, the stock rows a new
// warehouse gets, and the chosen rows of a temporary line, on both engines.

#include "StockFixture.h"

#include "server/engine/Numbering.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/goods/MakerUnitProcedures.h"
#include "server/goods/WarehouseProcedures.h"
#include "server/stock/ModelLineProcedures.h"
#include "server/stock/ModelProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::stock;

namespace
{

class ModelProceduresTest : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        setFlags(kA, true, false, false);
        setFlags(kB, true, false, false);
    }

    engine::ProcResult newModel(const QString& name, bool colours, const QString& maker = kMaker,
                                const QVariant& desc = {})
    {
        return db->call(
            u"New_Model;1"_s,
            {{u"Maker_code"_s, maker}, {u"M_Name"_s, name}, {u"M_Desc"_s, desc}, {u"Has_Color"_s, colours}});
    }
    // The new model's code; fails the test when it is not created.
    QString model(const QString& name, bool colours)
    {
        const engine::ProcResult r = newModel(name, colours);
        EXPECT_EQ(r.returnValue, ModelCreated) << name.toStdString();
        return r.output(u"M_Code"_s).toString();
    }
    QString color(const QString& name)
    {
        const engine::ProcResult r =
            db->call(u"New_Color;1"_s, {{u"C_Name"_s, name}, {u"C_Desc"_s, QVariant()}});
        EXPECT_EQ(r.returnValue, ColorCreated) << name.toStdString();
        return r.output(u"C_Code"_s).toString();
    }
    int assign(const QString& kala, const QString& m)
    {
        return call(u"Create_Kala_Model;1"_s, {{u"K_Code"_s, kala}, {u"M_Code"_s, m}});
    }
    int unassign(const QString& kala, const QString& m)
    {
        return call(u"RemoveAssignModel;1"_s, {{u"K_Code"_s, kala}, {u"M_Code"_s, m}});
    }
    int assignColor(const QString& m, const QString& c)
    {
        return call(u"Create_Model_Color;1"_s, {{u"M_Code"_s, m}, {u"C_Code"_s, c}});
    }
    int unassignColor(const QString& m, const QString& c)
    {
        return call(u"RemoveAssignColorFromModel;1"_s, {{u"M_Code"_s, m}, {u"C_Code"_s, c}});
    }
    // "warehouse/model" of every model stock row of an item, and "warehouse/model/colour" of its colours.
    QStringList variantRows(const QString& kala)
    {
        QStringList out;
        for (const engine::Row& r : db->query(uR"sql(
                 SELECT A_Code || '/' || M_Code FROM Model_Inventory WHERE K_Code = :K
                 UNION ALL SELECT A_Code || '/' || M_Code || '/' || C_Code FROM Color_Model_Inventory WHERE K_Code = :K)sql"_s,
                                              {{u"K"_s, kala}})
                                        .rows)
            out << r[0].toString();
        out.sort();
        return out;
    }
    engine::ProcResult chooseModel(qint64 header, double line, const QString& kala, const QString& m,
                                   double qty)
    {
        return db->call(u"N_Tmp_FactorModel;1"_s, {{u"TmpHeader_id"_s, header},
                                                   {u"TmpDetail_RowId"_s, line},
                                                   {u"A_Code"_s, u"100"_s},
                                                   {u"K_Code"_s, kala},
                                                   {u"M_Code"_s, m},
                                                   {u"Qty"_s, qty},
                                                   {u"Id_NIR"_s, 0.0}});
    }
    engine::ProcResult chooseColor(qint64 header, double modelRow, const QString& kala, const QString& m,
                                   const QString& c, double qty)
    {
        return db->call(u"N_Tmp_FactorColor;1"_s, {{u"TmpHeader_id"_s, header},
                                                   {u"Model_RowId"_s, modelRow},
                                                   {u"A_Code"_s, u"100"_s},
                                                   {u"K_Code"_s, kala},
                                                   {u"M_Code"_s, m},
                                                   {u"C_Code"_s, c},
                                                   {u"Qty"_s, qty}});
    }
    // Model_RowId -> colour codes of a header's chosen colours.
    QMap<qint64, QStringList> colorsByModelRow(qint64 header)
    {
        QMap<qint64, QStringList> out;
        for (const engine::Row& r : db->query(uR"sql(
                 SELECT Model_RowId, C_Code FROM Tmp_Color WHERE TmpHeader_Id = :H ORDER BY C_Code)sql"_s,
                                              {{u"H"_s, header}})
                                        .rows)
            out[r[0].toLongLong()] << r[1].toString();
        return out;
    }
};

TEST_P(ModelProceduresTest, EachProcedureAnswersItsCodes)
{
    ASSERT_EQ(call(u"New_Sazandeh"_s, {{u"SZ_Name"_s, u"سازنده دوم"_s},
                                       {u"SZ_B_Name"_s, QVariant()},
                                       {u"M_Code"_s, u"87654321"_s},
                                       {u"sz_Pic"_s, QVariant()},
                                       {u"sz_PicType"_s, QVariant()}}),
              server::goods::MakerCreated);
    const QString plain = model(u"ساده"_s, false);
    const QString coloured = model(u"راه راه"_s, true);
    const QString otherMakers = newModel(u"طرح ديگر"_s, true, u"87654321"_s).output(u"M_Code"_s).toString();
    const QString red = color(u"قرمز"_s);
    const QString blue = color(u"آبي"_s);
    // An item whose warehouses were both taken away is defined in none.
    engine::Params noAnbar = kala(u"بي انبار"_s);
    noAnbar[u"AnbarList"_s] = u"100"_s;
    const QString homeless = newKala(noAnbar).output(u"K_Code"_s).toString();
    setFlags(homeless, true, false, false);
    ASSERT_EQ(call(u"RemoveKalaFromAnbar;1"_s, {{u"A_Code"_s, u"100"_s}, {u"K_Code"_s, homeless}}),
              server::goods::KalaRemoved);
    const QString lonely = model(u"بي کالا"_s, true);

    const struct {
        const char* what;
        std::function<int()> run;
        int expected;
    } cases[] = {
        {"a model without a name", [&] { return newModel(u"  "_s, false).returnValue; }, ModelCreateError},
        {"a model of no maker", [&] { return newModel(u"بي سازنده"_s, false, u"11111111"_s).returnValue; },
         ModelCreateError},
        {"the same name for another maker",
         [&] { return newModel(u"ساده"_s, false, u"87654321"_s).returnValue; }, ModelCreated},
        {"a colour without a name",
         [&] {
             return call(u"New_Color;1"_s, {{u"C_Name"_s, u""_s}, {u"C_Desc"_s, QVariant()}});
         },
         ColorCreateError},
        {"a model to an item", [&] { return assign(kA, plain); }, KalaModelAssigned},
        {"the same model again", [&] { return assign(kA, plain); }, KalaModelAlready},
        {"a model to no item", [&] { return assign(u"10-023-99999999"_s, plain); }, KalaModelNoKala},
        {"a model to an item not traded by model", [&] { return assign(kC, plain); }, KalaModelNoKala},
        {"a model to an item in no warehouse", [&] { return assign(homeless, plain); }, KalaModelNoAnbar},
        {"no such model", [&] { return assign(kA, u"999"_s); }, KalaModelNoModel},
        {"another maker's model", [&] { return assign(kA, otherMakers); }, KalaModelNoModel},
        {"a coloured model to an item", [&] { return assign(kA, coloured); }, KalaModelAssigned},
        {"a colour to a model", [&] { return assignColor(coloured, red); }, ModelColorAssigned},
        {"the same colour again", [&] { return assignColor(coloured, red); }, ModelColorAlready},
        {"no such colour", [&] { return assignColor(coloured, u"999"_s); }, ModelColorNoColor},
        {"no such model for a colour", [&] { return assignColor(u"999"_s, red); }, ModelColorNoModel},
        {"a colour to a model without colours", [&] { return assignColor(plain, red); }, ModelColorNoModel},
        {"a colour to a model on no item", [&] { return assignColor(lonely, blue); }, ModelColorNoKala},
        {"an unused colour removed", [&] { return unassignColor(coloured, red); }, ModelColorRemoved},
        {"an unused model removed", [&] { return unassign(kA, plain); }, KalaModelRemoved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }
    EXPECT_EQ(variantRows(kA), (QStringList{u"100/"_s + coloured, u"101/"_s + coloured}));
}

TEST_P(ModelProceduresTest, DuplicateNamesFailOnTheirIndexes)
{
    model(u"گل دار"_s, true);
    color(u"سبز"_s);
    EXPECT_EQ(violated([&] { newModel(u"گل دار"_s, false); }), u"IX_Model"_s);
    EXPECT_EQ(violated([&] {
                  db->call(u"New_Color;1"_s, {{u"C_Name"_s, u"سبز"_s}, {u"C_Desc"_s, QVariant()}});
              }),
              u"IX_Color"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Model)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Color)sql"_s), 1);
    // A refused name gives its code back: the next model takes it.
    EXPECT_EQ(model(u"ساده"_s, false), u"2"_s);
}

TEST_P(ModelProceduresTest, UsedModelsAndColoursAreNotRemoved)
{
    const QString m = model(u"چهارخانه"_s, true);
    const QString red = color(u"قرمز"_s);
    ASSERT_EQ(assign(kA, m), KalaModelAssigned);
    ASSERT_EQ(assignColor(m, red), ModelColorAssigned);
    const struct {
        const char* what;
        std::function<void()> use;
    } uses[] = {
        {"stock of the model",
         [&] {
             Doc d = doc({at(kA, 2)});
             addModel(d, 0, u"100"_s, kA, m, 2, {{red, 2}});
             ASSERT_TRUE(receive(d).ok());
         }},
        {"a saved row with no stock left",
         [&] {
             Doc d = doc({at(kA, 2)});
             addModel(d, 0, u"100"_s, kA, m, 2, {{red, 2}});
             ASSERT_TRUE(issue(d).ok());
         }},
    };
    for (const auto& u : uses) {
        SCOPED_TRACE(u.what);
        u.use();
        EXPECT_EQ(unassign(kA, m), KalaModelInUse);
        EXPECT_EQ(unassignColor(m, red), ModelColorInUse);
        EXPECT_EQ(variantRows(kA).size(), 4);
    }

    // A model chosen on a line being entered is in use too.
    const QString n = model(u"ساده"_s, false);
    ASSERT_EQ(assign(kB, n), KalaModelAssigned);
    const qint64 h = newHeader();
    ASSERT_EQ(chooseModel(h, 0, kB, n, 1).returnValue, TmpModelAdded);
    EXPECT_EQ(unassign(kB, n), KalaModelInUse);
    EXPECT_EQ(variantRows(kB).size(), 2);
}

TEST_P(ModelProceduresTest, RemovingAModelTakesItsColoursOnThatItemOnly)
{
    const QString m = model(u"چهارخانه"_s, true);
    const QString red = color(u"قرمز"_s);
    ASSERT_EQ(assign(kA, m), KalaModelAssigned);
    ASSERT_EQ(assign(kB, m), KalaModelAssigned);
    ASSERT_EQ(assignColor(m, red), ModelColorAssigned);
    ASSERT_EQ(unassign(kA, m), KalaModelRemoved);
    EXPECT_TRUE(variantRows(kA).isEmpty());
    EXPECT_EQ(variantRows(kB).size(), 4);
}

TEST_P(ModelProceduresTest, AnotherWarehouseGetsTheItemsModelsAndColours)
{
    const QString m = model(u"چهارخانه"_s, true);
    const QString red = color(u"قرمز"_s);
    ASSERT_EQ(assign(kA, m), KalaModelAssigned);
    ASSERT_EQ(assignColor(m, red), ModelColorAssigned);
    ASSERT_EQ(newAnbar(u"انبار سوم"_s, u"102"_s), server::goods::AnbarCreated);
    ASSERT_EQ(call(u"AssignKalaToAnbar;1"_s, {{u"A_Code"_s, u"102"_s}, {u"K_Code"_s, kA}}),
              server::goods::KalaAssigned);
    const QStringList threeWarehouses{u"100/"_s + m, u"100/"_s + m + u"/"_s + red,
                                      u"101/"_s + m, u"101/"_s + m + u"/"_s + red,
                                      u"102/"_s + m, u"102/"_s + m + u"/"_s + red};
    EXPECT_EQ(variantRows(kA), threeWarehouses);

    ASSERT_EQ(newAnbar(u"انبار چهارم"_s, u"103"_s), server::goods::AnbarCreated);
    ASSERT_EQ(call(u"Create_All_Kala_in_Anbar;1"_s, {{u"A_Code"_s, u"103"_s}}), server::goods::AllKalaCreated);
    EXPECT_EQ(variantRows(kA).size(), 8);
    EXPECT_TRUE(variantRows(kB).isEmpty());

    // Taking the item out of a warehouse, and the warehouse away, take its rows there.
    ASSERT_EQ(call(u"RemoveKalaFromAnbar;1"_s, {{u"A_Code"_s, u"102"_s}, {u"K_Code"_s, kA}}),
              server::goods::KalaRemoved);
    EXPECT_EQ(variantRows(kA).size(), 6);
    ASSERT_EQ(call(u"Del_AnberID;1"_s, {{u"A_Code"_s, u"103"_s}, {u"Del_Kala"_s, true}}), server::goods::AnbarDeleted);
    EXPECT_EQ(variantRows(kA).size(), 4);
    // An item nothing uses is deleted with its model rows.
    ASSERT_EQ(call(u"Del_Kala;1"_s, {{u"K_Code"_s, kA}}), server::goods::KalaDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Model_Inventory)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Color_Model_Inventory)sql"_s), 0);
}

TEST_P(ModelProceduresTest, RefusedWarehouseRemovalKeepsTheModelRows)
{
    const QString m = model(u"چهارخانه"_s, false);
    ASSERT_EQ(assign(kA, m), KalaModelAssigned);
    Doc d = doc({at(kA, 2)});
    addModel(d, 0, u"100"_s, kA, m, 2);
    ASSERT_TRUE(receive(d).ok());
    ASSERT_NE(call(u"RemoveKalaFromAnbar;1"_s, {{u"A_Code"_s, u"101"_s}, {u"K_Code"_s, kA}}),
              server::goods::KalaRemoved);
    EXPECT_EQ(variantRows(kA), (QStringList{u"100/"_s + m, u"101/"_s + m}));
}

TEST_P(ModelProceduresTest, ChosenRowsAreCheckedAndKeyedOnce)
{
    const QString m = model(u"چهارخانه"_s, true);
    const QString plain = model(u"ساده"_s, false);
    const QString red = color(u"قرمز"_s);
    const QString blue = color(u"آبي"_s);
    ASSERT_EQ(assign(kA, m), KalaModelAssigned);
    ASSERT_EQ(assignColor(m, red), ModelColorAssigned);
    const qint64 h = newHeader();
    const struct {
        const char* what;
        std::function<int()> run;
        int expected;
    } cases[] = {
        {"a model quantity of 0", [&] { return chooseModel(h, 0, kA, m, 0).returnValue; }, TmpModelRefused},
        {"a negative model quantity", [&] { return chooseModel(h, 0, kA, m, -2).returnValue; },
         TmpModelRefused},
        {"a model not on the item", [&] { return chooseModel(h, 0, kA, plain, 1).returnValue; },
         TmpModelRefused},
        {"a line beyond the id limit",
         [&] { return chooseModel(h, double(server::invoices::kMaxLineRowId) + 1, kA, m, 1).returnValue; },
         TmpModelRefused},
        {"a colour quantity of 0", [&] { return chooseColor(h, 0, kA, m, red, 0).returnValue; },
         TmpColorRefused},
        {"a colour not on the model", [&] { return chooseColor(h, 0, kA, m, blue, 1).returnValue; },
         TmpColorRefused},
        {"a model row of no model", [&] { return chooseColor(h, 424242, kA, m, red, 1).returnValue; },
         TmpColorRefused},
        {"a parent that is no model row",
         [&] {
             return call(u"Set_TmpColorRowId_ToModel;1"_s, {{u"TmpHeader_id"_s, h},
                                                            {u"A_Code"_s, u"100"_s},
                                                            {u"K_Code"_s, kA},
                                                            {u"M_Code"_s, m},
                                                            {u"Parent_RowId"_s, 424242.0}});
         },
         ColorParentNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Tmp_Model)sql"_s) +
                  count(uR"sql(SELECT COUNT(*) FROM Tmp_Color)sql"_s),
              0);

    ASSERT_EQ(chooseModel(h, 0, kA, m, 3).returnValue, TmpModelAdded);
    EXPECT_EQ(violated([&] { chooseModel(h, 0, kA, m, 2); }), u"IX_Tmp_Model_Key"_s);
    ASSERT_EQ(chooseColor(h, 0, kA, m, red, 3).returnValue, TmpColorAdded);
    EXPECT_EQ(violated([&] { chooseColor(h, 0, kA, m, red, 1); }), u"IX_Tmp_Color_Key"_s);
}

TEST_P(ModelProceduresTest, AModelRowTakesTheColoursEnteredBeforeIt)
{
    const QString m = model(u"چهارخانه"_s, true);
    const QString red = color(u"قرمز"_s);
    const QString blue = color(u"آبي"_s);
    ASSERT_EQ(assign(kA, m), KalaModelAssigned);
    ASSERT_EQ(assignColor(m, red), ModelColorAssigned);
    ASSERT_EQ(assignColor(m, blue), ModelColorAssigned);
    const qint64 h = newHeader();
    const qint64 other = newHeader();
    ASSERT_EQ(chooseColor(h, 0, kA, m, red, 2).returnValue, TmpColorAdded);
    ASSERT_EQ(chooseColor(h, 0, kA, m, blue, 1).returnValue, TmpColorAdded);
    ASSERT_EQ(chooseColor(other, 0, kA, m, red, 5).returnValue, TmpColorAdded);
    const engine::ProcResult r = chooseModel(h, 0, kA, m, 3);
    ASSERT_EQ(r.returnValue, TmpModelAdded);
    const qint64 id = qint64(r.output(u"Id_NIR"_s).toDouble());
    EXPECT_EQ(db->scalar(uR"sql(SELECT AutoId FROM Tmp_Model WHERE TmpHeader_id = :H)sql"_s, {{u"H"_s, h}})
                  .toLongLong(),
              id);
    EXPECT_EQ(colorsByModelRow(h), (QMap<qint64, QStringList>{{id, {red, blue}}}));
    EXPECT_EQ(colorsByModelRow(other), (QMap<qint64, QStringList>{{0, {red}}}));

    // Cancelling a new coloured model discards only its unattached colours.
    ASSERT_EQ(chooseColor(h, 0, kA, m, red, 4).returnValue, TmpColorAdded);
    ASSERT_EQ(call(u"Del_Non_Selected_Color;1"_s,
                   {{u"TmpHeader_id"_s, h}, {u"A_Code"_s, u"100"_s}, {u"K_Code"_s, kA}, {u"M_Code"_s, m}}),
              1);
    EXPECT_EQ(colorsByModelRow(h), (QMap<qint64, QStringList>{{id, {red, blue}}}));
    EXPECT_EQ(colorsByModelRow(other), (QMap<qint64, QStringList>{{0, {red}}}));
}

TEST_P(ModelProceduresTest, MakerOfAModelIsNotDeleted)
{
    ASSERT_EQ(call(u"New_Sazandeh"_s, {{u"SZ_Name"_s, u"سازنده دوم"_s},
                                       {u"SZ_B_Name"_s, QVariant()},
                                       {u"M_Code"_s, u"87654321"_s},
                                       {u"sz_Pic"_s, QVariant()},
                                       {u"sz_PicType"_s, QVariant()}}),
              server::goods::MakerCreated);
    ASSERT_EQ(newModel(u"چهارخانه"_s, false, u"87654321"_s).returnValue, ModelCreated);
    const QVariant id = db->scalar(uR"sql(SELECT Sz_ID FROM Sazandeh WHERE M_Code = '87654321')sql"_s);
    EXPECT_EQ(call(u"Del_Sazandeh;1"_s, {{u"Sz_ID"_s, id}}), server::goods::MakerUsedByModels);
}

OUTLET_ON_ALL_ENGINES(ModelProceduresTest);

} // namespace
