// The warehouse and goods tree picker, its result functions and the part items of a master item.

#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/UKalaSector.h"
#include "goods/UtreeListOfKala.h"

#include "core/data/ItemLists.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/KalaTreePicker.h"
#include "core/ui/PickerRows.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/KalaProcedures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::SectorForm;
using goods::TFKalaSector;
using goods::TFKalaSector_NE;
using goods::TFtreeListOfKala;

namespace
{

// ---- The result functions ---------------------------------------------------------------------------

KalaTreeChoice choiceOf(QVariantMap node, const QString& parent = {}, const QString& grandParent = {})
{
    // DefKalaCode and DefKalaName stay empty here, so the result functions fall back to the node.
    // Parent and grandparent are the names of the tree nodes one and two levels above it.
    KalaTreeChoice c;
    c.chosen = true;
    c.A_code = u"101"_s;
    c.A_Name = u"شعبه"_s;
    c.node = std::move(node);
    c.parentName = parent;
    c.grandParentName = grandParent;
    return c;
}

// GetKalaOnlyValue takes the item from the node unless the choice carries a DefKalaCode, which
// then wins: with 10-001-00000009 set beforehand, the row 10-001-00000002 is ignored. The
// warehouse comes from the choice in both cases.
TEST(KalaTreeResults, GoodsOnlyTakesTheRowOrTheItemChosenInAdvance)
{
    struct Case {
        const char* what;
        QString defCode, defName;
        QString code, name;
    } const cases[] = {
        {"the current row", {}, {}, u"10-001-00000002"_s, u"قهوه"_s},
        {"an item chosen in advance, whatever the row", u"10-001-00000009"_s, u"نبات"_s, u"10-001-00000009"_s,
         u"نبات"_s},
    };
    for (const Case& c : cases) {
        KalaTreeChoice choice = choiceOf({{u"K_Code"_s, u"10-001-00000002"_s}, {u"Name"_s, u"قهوه"_s}});
        choice.DefKalaCode = c.defCode;
        choice.DefKalaName = c.defName;
        // The four fields start as "x", so a field the function forgot to write would fail its
        // comparison instead of passing as empty.
        SKalaOnlyValue v{u"x"_s, u"x"_s, u"x"_s, u"x"_s};
        GetKalaOnlyValue(choice, v);
        EXPECT_EQ(v.A_code, u"101"_s) << c.what;
        EXPECT_EQ(v.A_Name, u"شعبه"_s) << c.what;
        EXPECT_EQ(v.K_code, c.code) << c.what;
        EXPECT_EQ(v.K_Name, c.name) << c.what;
    }
}

// The level of the node follows from which codes are filled: C_Code set means colour, only M_Code
// set means model, neither means item. The node's own Name belongs to that level and the names
// above it come from the parent and the grandparent, so for a colour the item's name is two levels
// up.
TEST(KalaTreeResults, ModelValueByColourModelAndItemNodes)
{
    struct Case {
        const char* what;
        QVariantMap node;
        QStringList expected; // K_code, K_Name, M_code, M_Name, C_code, C_Name
    } const cases[] = {
        {"colour node",
         {{u"K_Code"_s, u"K1"_s}, {u"Name"_s, u"قرمز"_s}, {u"M_Code"_s, u"M7"_s}, {u"C_Code"_s, u"C3"_s}},
         {u"K1"_s, u"پيراهن"_s, u"M7"_s, u"آستين کوتاه"_s, u"C3"_s, u"قرمز"_s}},
        {"model node",
         {{u"K_Code"_s, u"K1"_s},
          {u"Name"_s, u"آستين بلند"_s},
          {u"M_Code"_s, u"M8"_s},
          {u"C_Code"_s, QVariant()}},
         {u"K1"_s, u"آستين کوتاه"_s, u"M8"_s, u"آستين بلند"_s, {}, {}}},
        {"item node",
         {{u"K_Code"_s, u"K1"_s},
          {u"Name"_s, u"پيراهن"_s},
          {u"M_Code"_s, QVariant()},
          {u"C_Code"_s, QVariant()}},
         {u"K1"_s, u"پيراهن"_s, {}, {}, {}, {}}},
    };
    // The same parent and grandparent go to all three cases. The model node therefore reports its
    // direct parent as K_Name and does not look at the grandparent, while the item node uses
    // neither.
    for (const Case& c : cases) {
        // The model and colour fields start as "old" and are expected empty for the item node.
        // GetKalaModelValue has to clear what the node does not have, unlike the expiry function
        // tested next.
        SKalaModelValue v{u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"old"_s, u"old"_s, u"old"_s, u"old"_s};
        GetKalaModelValue(choiceOf(c.node, u"آستين کوتاه"_s, u"پيراهن"_s), v);
        EXPECT_EQ((QStringList{v.K_code, v.K_Name, v.M_code, v.M_Name, v.C_code, v.C_Name}), c.expected)
            << c.what;
        EXPECT_EQ(v.A_code, u"101"_s) << c.what;
    }
}

// A batch or serial node carries its own number in Name, so the item's name must come from the
// parent. An item node has no parent name and supplies K_Name itself.
TEST(KalaTreeResults, ExpiryAndSerialValuesKeepWhatTheyDoNotSet)
{
    SKalaExpValue batch{{}, {}, {}, {}, u"old"_s, u"old"_s, u"old"_s};
    GetKalaExpValue(choiceOf({{u"K_Code"_s, u"K1"_s},
                              {u"Name"_s, u"B-12"_s},
                              {u"BatchNo"_s, u"B-12"_s},
                              {u"Manu_Date"_s, u"1402/01/01"_s},
                              {u"Exp_Date"_s, u"1404/01/01"_s}},
                             u"شربت"_s),
                    batch);
    EXPECT_EQ((QStringList{batch.K_code, batch.K_Name, batch.BatchNO, batch.Manu_Date, batch.Exp_Date}),
              (QStringList{u"K1"_s, u"شربت"_s, u"B-12"_s, u"1402/01/01"_s, u"1404/01/01"_s}));
    // With a null BatchNo the batch number and both dates keep what the caller had. Three
    // different old values are used so that a swap between the fields would show as well.
    SKalaExpValue item{{}, {}, {}, {}, u"old1"_s, u"old2"_s, u"old3"_s};
    GetKalaExpValue(choiceOf({{u"K_Code"_s, u"K1"_s}, {u"Name"_s, u"شربت"_s}, {u"BatchNo"_s, QVariant()}}),
                    item);
    EXPECT_EQ((QStringList{item.K_Name, item.BatchNO, item.Manu_Date, item.Exp_Date}),
              (QStringList{u"شربت"_s, u"old1"_s, u"old2"_s, u"old3"_s}));
    // The node's column names differ from the result's fields: SerialNu goes to SerialNO, Bwar to
    // BWarDate and EWar to EWarDate. All fields start as "x", so each one compared below must have
    // been written.
    SKalaSerialValue serial{u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s};
    GetKalaSerialValue(choiceOf({{u"K_Code"_s, u"K2"_s},
                                 {u"Name"_s, u"SN-1"_s},
                                 {u"SerialNu"_s, u"SN-1"_s},
                                 {u"Bwar"_s, u"1403/01/01"_s},
                                 {u"EWar"_s, u"1405/01/01"_s}},
                                u"گوشي"_s),
                       serial);
    EXPECT_EQ((QStringList{serial.A_code, serial.K_code, serial.K_Name, serial.SerialNO, serial.BWarDate,
                           serial.EWarDate}),
              (QStringList{u"101"_s, u"K2"_s, u"گوشي"_s, u"SN-1"_s, u"1403/01/01"_s, u"1405/01/01"_s}));
}

// ---- The picker and the part items on a year database -----------------------------------------------

constexpr int kTreeUser = 7201;

// Shares one small stock among the picker and part item tests. Warehouse 100 holds items 1 and 3,
// warehouse 101 holds items 1 and 2, and 102 holds nothing. Several tests count KalaId and
// Inventory rows or rely on these places, so an item or a stock row added here changes their
// expected numbers.
class KalaTreeSectorTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        addWarehouse(u"100"_s, u"مرکزي"_s);
        addWarehouse(u"101"_s, u"شعبه"_s);
        addWarehouse(u"102"_s, u"خالي"_s);
        addUnit(1, u"کيسه"_s);
        addUnit(2, u"کيلوگرم"_s, true);
        // Item 1 is the master in the part item tests. Its tax, duty and CtrMojodi values are
        // later expected on the new part, which is why they are given here explicitly.
        addItem(u"10-001-00000001"_s, u"برنج کيسه اي"_s,
                {{u"HasTax"_s, 1}, {u"TaxRate"_s, 6.0}, {u"DutyRate"_s, 3.0}, {u"CtrMojodi"_s, 1}});
        addItem(u"10-001-00000002"_s, u"برنج فله"_s);
        // Moves item 2 to unit 2, which makes it the one item that can be linked to the master of
        // unit 1. Item 3 keeps the unit addItem gives it, and the linking test counts on that
        // being the master's.
        year->exec(
            uR"sql(UPDATE KalaId SET U_Code1 = 2, Point_Flag = 1 WHERE K_Code = '10-001-00000002')sql"_s);
        addItem(u"10-001-00000003"_s, u"عدس"_s);
        // The master is stocked in two warehouses, so a part made from it must receive two
        // Inventory rows.
        for (const char* anbar : {"100", "101"})
            year->exec(
                uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES (:A, '10-001-00000001', 4))sql"_s,
                {{u"A"_s, QString::fromLatin1(anbar)}});
        year->exec(
            uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('101', '10-001-00000002', 9))sql"_s);
        year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', '10-001-00000003'))sql"_s);
        // Deleting first keeps the insert below from colliding with a user row of the same code.
        year->exec(uR"sql(DELETE FROM Users WHERE User_code = :C)sql"_s, {{u"C"_s, kTreeUser}});
        year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Anbar) VALUES (:C, 'u', 'ALL'))sql"_s,
                   {{u"C"_s, kTreeUser}});
        CurrentUserCode = QString::number(kTreeUser);
        // These rights are global state. They are granted in full here because New, Edit, Delete
        // and Link each refuse without theirs; the last test empties the set again.
        CurrentAccess.F_SectorKala = {TypeAmaliat::FA_New, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del,
                                      TypeAmaliat::FA_View};
        // Registering the forms also publishes the tree picker that PickFromKalaTree and LinkClick
        // go through.
        goods::registerGoodsForms();
    }
    void TearDown() override
    {
        goods::registerGoodsForms(); // a test may have replaced the published picker
        GoodsFormTest::TearDown();
    }
    // Sorts the codes so that comparisons do not depend on row order. Duplicates are kept, so an
    // item listed twice would still fail an exact comparison.
    static QStringList codesOf(const engine::ResultSet& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, u"K_Code"_s).toString();
        out.sort();
        return out;
    }
    // The properties have to be set before FormShow, which loads the form for that master. The
    // unit passed must be the master's own, since the form uses it to refuse or leave out parts of
    // the same unit.
    void openSector(TFKalaSector& form, const QString& master = u"10-001-00000001"_s, int unit = 1)
    {
        form.setProperty("MasterKalaCode", master);
        form.setProperty("MasterU_Code", unit);
        form.setProperty("KalaName", u"برنج کيسه اي"_s);
        form.FormShow();
    }
};

// With no warehouse in the request the picker opens directly on the goods page. Item 1 lies in two
// warehouses but must be listed once, which the exact list of three codes checks.
TEST_P(KalaTreeSectorTest, GoodsOnlyWithoutAWarehouseListsEveryWarehouse)
{
    KalaTreeRequest request;
    ScriptedDialogs dialogs;
    QStringList listed;
    // The answer runs while PickFromKalaTree has the dialog open, so it works on the live picker.
    // It returns an int, and gtest's ASSERT macros need a void function, hence EXPECT with an
    // early return.
    dialogs.answer([&](QDialog& d) {
        auto* picker = dynamic_cast<TFtreeListOfKala*>(&d);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 2;
        EXPECT_EQ(picker->currentPage(), u"KALA_ONLY"_s);
        listed = codesOf(picker->KalaRows->rows());
        const int row = picker->KalaRows->findRow(u"K_Code"_s, u"10-001-00000002"_s);
        picker->KalaGrid->setCurrentIndex(picker->KalaRows->index(row, 0));
        picker->ChooseKalaClick();
        return picker->result();
    });
    const KalaTreeChoice choice = PickFromKalaTree(request);
    EXPECT_EQ(listed, (QStringList{u"10-001-00000001"_s, u"10-001-00000002"_s, u"10-001-00000003"_s}));
    ASSERT_TRUE(choice.chosen);
    SKalaOnlyValue v;
    GetKalaOnlyValue(choice, v);
    EXPECT_EQ(v.K_code, u"10-001-00000002"_s);
    EXPECT_EQ(v.K_Name, u"برنج فله"_s);
    // No warehouse was chosen on the way, so the warehouse code has to stay empty rather than take
    // one in which the item happens to lie.
    EXPECT_TRUE(v.A_code.isEmpty());
}

// Covers both outcomes of choosing a warehouse. For 102, which has no goods, a message appears and
// the page stays. For 100 the item given in advance makes the goods page unnecessary and the
// picker closes with a result.
TEST_P(KalaTreeSectorTest, AWarehouseWithoutGoodsKeepsTheUserOnTheWarehousePage)
{
    KalaTreeRequest request;
    request.startOnAnbarPage = true;
    request.DefKalaCode = u"10-001-00000003"_s;
    request.DefKalaName = u"عدس"_s;
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto* picker = dynamic_cast<TFtreeListOfKala*>(&d);
        if (!picker)
            return 2;
        EXPECT_EQ(picker->currentPage(), u"ANBAR"_s);
        picker->AnbarGrid->locate(u"A_Code"_s, u"102"_s);
        picker->ChooseAnbarClick(); // the message below, still on the warehouse page
        EXPECT_EQ(picker->currentPage(), u"ANBAR"_s);
        picker->AnbarGrid->locate(u"A_Code"_s, u"100"_s);
        picker->ChooseAnbarClick(); // the item chosen in advance closes it at once
        return picker->result();
    });
    // Answers are used in the order in which dialogs open. The picker opens first, and this second
    // answer closes the message that appears while the picker's own answer is still running.
    dialogs.answer(MrClose);
    const KalaTreeChoice choice = PickFromKalaTree(request);
    EXPECT_TRUE(texts(dialogs).contains(
        u"هيچ کالايي براي اين انبار تعريف نشده است. لطفا انبار ديگري انتخاب نماييد"_s))
        << texts(dialogs).join(u" / "_s).toStdString();
    ASSERT_TRUE(choice.chosen);
    SKalaOnlyValue v;
    GetKalaOnlyValue(choice, v);
    // The warehouse is the one chosen second, so the failed attempt with 102 must leave nothing
    // behind. The item's code and name are those of the request.
    EXPECT_EQ((QStringList{v.A_code, v.A_Name, v.K_code, v.K_Name}),
              (QStringList{u"100"_s, u"مرکزي"_s, u"10-001-00000003"_s, u"عدس"_s}));
}

TEST_P(KalaTreeSectorTest, AModelAndABatchAreChosenUnderTheirItem)
{
    // The maker goes in before the model, because the model row refers to it by code.
    addMaker(u"12345678"_s, u"سازنده"_s);
    year->exec(uR"sql(UPDATE KalaId SET Model_Flag = 1, Exp_Flag = 1 WHERE K_Code = '10-001-00000001')sql"_s);
    year->exec(uR"sql(INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES ('M1', 'طرح', '12345678'))sql"_s);
    year->exec(uR"sql(INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi)
                      VALUES ('100', '10-001-00000001', 'M1', 3))sql"_s);
    // Exp_Date and Exp_ShDate are the same day in the Gregorian and the Iranian calendar. The
    // value expected back from the picker at the end of this test is the Gregorian one.
    year->exec(uR"sql(INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi)
                      VALUES ('101', '10-001-00000001', 'B7', '2026-01-01 00:00:00', '1404/10/11', 2))sql"_s);
    // Runs one complete pick for the given kind and hands back the choice. The texts of the
    // dialogs go out through shown, which every call overwrites, so it must be read before the
    // next call.
    const auto pick = [](TCanSelectedType kind, const QString& node, QStringList& shown) {
        KalaTreeRequest request;
        request.ShowFormType.CanSelectedType = kind;
        ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& d) {
            auto* picker = dynamic_cast<TFtreeListOfKala*>(&d);
            if (!picker)
                return 2;
            // The item node first: the batch kind asks for a batch.
            picker->KalaTree->setCurrentItem(picker->KalaTree->topLevelItem(0));
            // Choosing the item itself under the batch kind only brings a message and leaves the
            // picker open. The same click on the batch node further down then succeeds.
            if (kind == TCanSelectedType::Kala_Exp)
                picker->ChooseKalaClick();
            // The tree has several levels, so the search must be recursive. If the node is
            // missing, the early return leaves the choice unchosen and the caller's ASSERT reports
            // it, instead of first() being called on an empty list.
            const QList<QTreeWidgetItem*> found =
                picker->KalaTree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive, 0);
            if (found.isEmpty())
                return 2;
            picker->KalaTree->setCurrentItem(found.first());
            picker->ChooseKalaClick();
            return picker->result();
        });
        // Only the batch kind shows a message, so only that run queues an answer for one.
        if (kind == TCanSelectedType::Kala_Exp)
            dialogs.answer(MrClose);
        const KalaTreeChoice choice = PickFromKalaTree(request);
        shown = texts(dialogs);
        return choice;
    };
    QStringList shown;
    const KalaTreeChoice model = pick(TCanSelectedType::Kala_Model, u"طرح"_s, shown);
    ASSERT_TRUE(model.chosen);
    SKalaModelValue m;
    GetKalaModelValue(model, m);
    // The model sits directly under its item, so the item's name comes from the parent. C_code is
    // empty because no colour was chosen.
    EXPECT_EQ((QStringList{m.K_code, m.K_Name, m.M_code, m.M_Name, m.C_code}),
              (QStringList{u"10-001-00000001"_s, u"برنج کيسه اي"_s, u"M1"_s, u"طرح"_s, QString()}));
    const KalaTreeChoice batch = pick(TCanSelectedType::Kala_Exp, u"B7"_s, shown);
    EXPECT_TRUE(shown.contains(
        u"براي مشاهده کاردکس کالا در يک تاريخ انقضاي خاص ، حتماً بايد يک تاريخ خاص را انتخاب نماييد"_s))
        << shown.join(u" / "_s).toStdString();
    ASSERT_TRUE(batch.chosen);
    SKalaExpValue e;
    GetKalaExpValue(batch, e);
    EXPECT_EQ((QStringList{e.K_code, e.K_Name, e.BatchNO}),
              (QStringList{u"10-001-00000001"_s, u"برنج کيسه اي"_s, u"B7"_s}));
    EXPECT_TRUE(e.Exp_Date.startsWith(u"2026-01-01"_s));
}

// Follows a new part from the dialog to the tables: NewClick opens the dialog, creates the item,
// links it to the master and leaves its code in New_Code. The rest checks what was copied from the
// master, what came from the dialog and where the part is offered.
TEST_P(KalaTreeSectorTest, APartItemIsMadeInTheMastersWarehousesAndHiddenFromDocuments)
{
    TFKalaSector form;
    openSector(form);
    EXPECT_EQ(form.LbUnitName->text(), u"کيسه"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFKalaSector_NE>([](TFKalaSector_NE& d) {
        EXPECT_EQ(d.LookupUnit1->findData(1), -1); // never the master's unit
        EXPECT_EQ(d.Cx_Name->text(), u"برنج کيسه اي"_s);
        // Choosing a unit proposes the master's name followed by the unit's name. Text typed
        // afterwards replaces the proposal, and the typed name is the one found in KalaId.
        d.selectUnit(2);
        EXPECT_EQ(d.Cx_Name->text(), u"برنج کيسه اي - کيلوگرم"_s);
        d.Cx_Name->setText(u"برنج کيلويي"_s);
        d.Cx_Nerkh->setText(u"10.5"_s);
        d.Cx_Forosh->setValue(Currency::fromUnits(1200));
    }));
    dialogs.answer(MrClose); // the link's message
    form.NewClick();
    EXPECT_EQ(lastText(dialogs), u"کالاي جزء مورد نظر بدرستي تخصيص داده شد"_s);
    const QString part = form.New_Code;
    ASSERT_TRUE(part.startsWith(u"10-001-"_s)) << part.toStdString();
    const auto row = year->query(uR"sql(
        SELECT K_Name1, U_Code1, HasTax, TaxRate, DutyRate, CtrMojodi, VisibilityOnFactorSearch, K_PrFo, K_PrRe
        FROM KalaId WHERE K_Code = :K)sql"_s,
                                 {{u"K"_s, part}});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"K_Name1"_s).toString(), u"برنج کيلويي"_s);
    EXPECT_EQ(row.value(0, u"U_Code1"_s).toInt(), 2);
    // Nobody entered these four values in the dialog. They are the master's own: tax 1 and 6.0,
    // duty 3.0 and CtrMojodi 1.
    EXPECT_EQ(row.value(0, u"HasTax"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(row.value(0, u"TaxRate"_s).toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(row.value(0, u"DutyRate"_s).toDouble(), 3.0);
    EXPECT_EQ(row.value(0, u"CtrMojodi"_s).toInt(), 1);
    EXPECT_EQ(row.value(0, u"VisibilityOnFactorSearch"_s).toInt(), 0);
    // Prices are stored as whole numbers in ten-thousandths: 1200 becomes 1200 x 10,000 =
    // 12,000,000. The one price entered fills both K_PrFo and K_PrRe.
    EXPECT_EQ(row.value(0, u"K_PrFo"_s).toLongLong(), 12'000'000);
    EXPECT_EQ(row.value(0, u"K_PrRe"_s).toLongLong(), 12'000'000);
    const auto anbars = year->query(
        uR"sql(SELECT A_Code FROM Inventory WHERE K_Code = :K ORDER BY A_Code)sql"_s, {{u"K"_s, part}});
    EXPECT_EQ(anbars.rowCount(), 2);
    EXPECT_EQ(anbars.value(0, u"A_Code"_s).toString(), u"100"_s);
    EXPECT_EQ(anbars.value(1, u"A_Code"_s).toString(), u"101"_s);
    EXPECT_DOUBLE_EQ(
        scalar(uR"sql(SELECT SectorRate FROM KalaSector WHERE SectorCode = :K)sql"_s, {{u"K"_s, part}})
            .toDouble(),
        10.5);
    ASSERT_EQ(form.Grid->data().rowCount(), 1);

    // The documents' item search does not offer it; the master stays offered.
    fdm1->ConnectFDM1DataSet();
    TItemLists lists(*fdm1->MSConnection1, BusinessKind);
    // Warehouse 100 has an Inventory row for the master as well as for the part, so both are
    // looked up in a place where they are recorded. VisibilityOnFactorSearch was found to be 0 for
    // the part above.
    lists.chooseWarehouse(lists.MsKalaExits, u"100"_s);
    lists.setVisibilityUser(lists.MsKalaExits, u"ALL"_s);
    lists.openList(lists.MsKalaExits);
    const QStringList offered = codesOf(lists.MsKalaExits->rows());
    EXPECT_FALSE(offered.contains(part));
    EXPECT_TRUE(offered.contains(u"10-001-00000001"_s));
}

TEST_P(KalaTreeSectorTest, AFullSectionShowsItsMessageOnce)
{
    // The section's last serial is taken: New_Kala answers so (a full section needs 99,999,999 goods).
    const engine::Procedure newKala = *engine::procedures().procedure(u"New_Kala"_s);
    // The procedure registry outlives the test. The destructor puts the real New_Kala back even
    // when an ASSERT leaves the test early; otherwise later tests would run into the replacement.
    struct Restore {
        engine::Procedure p;
        ~Restore() { engine::procedures().add(u"New_Kala"_s, p); }
    } restore{newKala};
    engine::procedures().add(u"New_Kala"_s, [](engine::ProcedureContext& ctx) -> int {
        ctx.fail(server::goods::KalaSectionFull);
    });
    TFKalaSector form;
    openSector(form);
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFKalaSector_NE>([](TFKalaSector_NE& d) {
        d.selectUnit(2);
        d.Cx_Nerkh->setText(u"10"_s);
    }));
    dialogs.answer(MrClose);
    form.NewClick();
    // Two dialogs in total, the entry dialog and one message, show that the error is not reported
    // a second time by the form.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(lastText(dialogs),
              u"کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد در اين بخش کالايي ايجاد کنيد"_s);
    // A refused creation must leave nothing half done: no link, and still just the three items of
    // the fixture.
    EXPECT_EQ(count(u"KalaSector"_s), 0);
    EXPECT_EQ(count(u"KalaId"_s), 3);
}

// The unit check runs between the picker and the rate dialog. Item 3 shares the master's unit and
// is turned away with a message; item 2 has another unit and reaches the dialog.
TEST_P(KalaTreeSectorTest, LinkingAnItemOfTheMastersUnitIsRefusedBeforeTheDialog)
{
    QString offered = u"10-001-00000003"_s;
    // Replaces the real picker with one that returns whatever offered holds at the time of the
    // call. The capture is by reference, so changing offered later changes the next pick, and the
    // hook must not be used after this test ends.
    KalaTreePickerHook.publish([&](const KalaTreeRequest& request) {
        EXPECT_EQ(request.ShowFormType.CanSelectedType, TCanSelectedType::Kala_Only);
        KalaTreeChoice c;
        c.chosen = true;
        // The node has no name, yet the dialog later shows the name of item 2. The form therefore
        // has to find the name through the item's code.
        c.node = {{u"K_Code"_s, offered}, {u"Name"_s, QString()}};
        return c;
    });
    TFKalaSector form;
    openSector(form);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.LinkClick();
    // Comparing the whole list with a single text also proves that the rate dialog was not opened.
    EXPECT_EQ(texts(dialogs),
              QStringList{u"واحد کالاي انتخابي با واحد کالاي اصلي برابر است . امکان انتساب وجود ندارد."_s});
    EXPECT_EQ(count(u"KalaSector"_s), 0);

    // Another unit: the dialog shows the item, only its rate open.
    offered = u"10-001-00000002"_s;
    dialogs.answer(confirmWith<TFKalaSector_NE>([](TFKalaSector_NE& d) {
        EXPECT_EQ(d.KindForm, SectorForm::LinkItem);
        EXPECT_EQ(d.Cx_Name->text(), u"برنج فله"_s);
        EXPECT_FALSE(d.Cx_Name->isEnabled());
        EXPECT_EQ(d.unitCode(), 2);
        d.Cx_Nerkh->setText(u"25"_s);
    }));
    dialogs.answer(MrClose);
    form.LinkClick();
    EXPECT_EQ(lastText(dialogs), u"کالاي جزء مورد نظر بدرستي تخصيص داده شد"_s);
    EXPECT_EQ(count(u"KalaSector"_s, u"MasterCode = '10-001-00000001' AND SectorCode = '10-001-00000002'"_s),
              1);
}

TEST_P(KalaTreeSectorTest, ARateChangeTouchesOneLinkAndALinkIsRemoved)
{
    // Two masters share the same part at the same rate. An update that filtered on SectorCode
    // alone would change both rows, and the two rate checks below would show it.
    for (const char* master : {"10-001-00000001", "10-001-00000003"})
        year->exec(uR"sql(
            INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate) VALUES (:M, '10-001-00000002', 10))sql"_s,
                   {{u"M"_s, QString::fromLatin1(master)}});
    TFKalaSector form;
    openSector(form);
    // EditClick and DeleteClick act on the grid's current row, so the link has to be located
    // first.
    ASSERT_TRUE(form.Grid->locate(u"SectorCode"_s, u"10-001-00000002"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFKalaSector_NE>([](TFKalaSector_NE& d) {
        EXPECT_EQ(d.KindForm, SectorForm::EditRate);
        // The stored rate 10 is shown with three decimals. The new rate 12.25 must arrive for this
        // master while the other master stays at 10.0.
        EXPECT_EQ(d.Cx_Nerkh->text(), u"10.000"_s);
        d.Cx_Nerkh->setText(u"12.25"_s);
    }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), u"اصلاح با موفقت انجام شد"_s);
    EXPECT_DOUBLE_EQ(
        scalar(uR"sql(SELECT SectorRate FROM KalaSector WHERE MasterCode = '10-001-00000001')sql"_s)
            .toDouble(),
        12.25);
    EXPECT_DOUBLE_EQ(
        scalar(uR"sql(SELECT SectorRate FROM KalaSector WHERE MasterCode = '10-001-00000003')sql"_s)
            .toDouble(),
        10.0);

    // Deleting asks first and reports afterwards, hence two answers.
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"عمل حذف با موفقيت انجام شد"_s);
    // Just the link of this master goes. The other master's link and the part item itself remain,
    // and the grid is empty because this master had no second part.
    EXPECT_EQ(count(u"KalaSector"_s), 1);
    EXPECT_EQ(count(u"KalaId"_s, u"K_Code = '10-001-00000002'"_s), 1);
    EXPECT_TRUE(form.Grid->data().isEmpty());
}

TEST_P(KalaTreeSectorTest, EveryActionNeedsItsRight)
{
    // Takes away the rights that SetUp granted, before the form is made and opened.
    CurrentAccess.F_SectorKala = {};
    TFKalaSector form;
    openSector(form);
    ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i)
        dialogs.answer(MrClose);
    form.NewClick();
    form.DeleteClick();
    form.EditClick();
    form.LinkClick();
    const QStringList shown = texts(dialogs);
    // Four clicks give exactly four texts, so no action went on to a dialog or a question after
    // its refusal.
    ASSERT_EQ(shown.size(), 4);
    for (const QString& text : shown)
        EXPECT_TRUE(text.startsWith(u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد"_s))
            << text.toStdString();
    EXPECT_EQ(count(u"KalaSector"_s), 0);
}

// Gives the parameterised tests above their database engines. Without an instantiation gtest has
// no parameter to run a TEST_P with.
OUTLET_ON_FORM_ENGINES(KalaTreeSectorTest);

} // namespace
