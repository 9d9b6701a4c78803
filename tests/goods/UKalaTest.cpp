/*
 * Drives the goods list form and its edit dialog against a seeded year database, and checks both
 * what the user is shown and what ends up in the tables. The fixture seeds three goods and a user
 * with full rights before each parameterised test; a test then alters rows or rights, opens the
 * form and triggers commands by name through runAction. Dialogs raised by a command take their
 * answers from ScriptedDialogs, so the answers are queued beforehand, in the order the dialogs
 * will appear. Rights, the current user and the year flags are globals that the form reads too, so
 * they are set before the step that depends on them.
 */
#include "GoodsFormFixture.h"

#include <algorithm>

#include "goods/GoodsForms.h"
#include "goods/UChangeGIKala.h"
#include "goods/UKala.h"
#include "goods/UKala_NE.h"

#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "imports/UImportExcel.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormLabel.h"
#include "server/core/DefaultTemplates.h"
#include "server/goods/ConsignmentSchema.h"
#include "server/goods/GoodsUsage.h"
#include "server/goods/KalaEditProcedures.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::TFKala;
using goods::TFKala_NE;

namespace ukala_test
{

// The first two codes belong to section 10001 of group 10 and the third to section 20002 of group
// 20, so a group filter has both rows to keep and a row to drop. Expected lists are written in
// ascending code order and compared in that order.
const QString kA = u"10-001-00000001"_s;
const QString kB = u"10-001-00000002"_s;
const QString kC = u"20-002-00000001"_s;
// Compared character by character. This text is spelled with the Arabic yeh while several other
// expected texts use the Persian one, so retyping it on another keyboard layout can break the
// comparison although it looks the same.
const QString kDone = u"عمليات با موفقيت انجام شد."_s;

class KalaListTest : public GoodsFormTest
{
protected:
    // Rebuilds the same starting state for each test: three goods with stock rows in one
    // warehouse, one secondary code, and user 5000 who may see and do everything.
    void SetUp() override
    {
        // Done ahead of the base SetUp. The supplier tests insert into BoExhibitors and BoAgree
        // without creating them, unlike the outlet tables, which addOutlets creates.
        server::goods::registerConsignmentSchema();
        GoodsFormTest::SetUp();
        // Assigned after the base SetUp so that these values win over whatever it sets.
        // ThisYearIsFirst stays false so that creating an item brings no opening stock offer; a
        // test that wants the offer turns it on and queues an answer for it.
        BusinessKind = 8;
        ActiveYearCloseFlags = {};
        dm0->ThisYearIsActive = true;
        dm0->ThisYearIsFirst = false;
        addWarehouse(u"001"_s, u"مرکزی"_s);
        // The goods differ in their extra codes: this one has a barcode and the user code U-1, the
        // next has F77 and no barcode. A search hit can thus be traced to one column, and the
        // barcode test has an item that lacks one.
        addItem(kA, u"شیر"_s, {{u"Barcode"_s, u"626001"_s}, {u"K_CodeUser"_s, u"U-1"_s}});
        addItem(kB, u"ماست"_s, {{u"K_CodeFani"_s, u"F77"_s}});
        addGroup(u"20"_s, u"خشکبار"_s);
        addSection(u"20002"_s, u"آجیل"_s);
        addItem(kC, u"پسته"_s);
        // addItem is given no section here, so kC is put in 20002 explicitly to agree with its
        // code.
        year->exec(uR"sql(UPDATE KalaId SET K_GI = '20002' WHERE K_Code = :K)sql"_s, {{u"K"_s, kC}});
        // No quantity is given, but the rows must exist: the deletion tests raise Mojodi with a
        // plain UPDATE, which would match nothing without them, and the refusals they expect would
        // not come.
        for (const QString& k : {kA, kB, kC})
            year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES ('001', :K))sql"_s,
                       {{u"K"_s, k}});
        // SEC-9 is stored in KalaOCode alone, not in the item's own columns, so a search can find
        // kB by it only through the fallback to secondary codes.
        year->exec(uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES (:K, 'SEC-9'))sql"_s,
                   {{u"K"_s, kB}});
        // The Users row and CurrentUserCode must name the same user. A user without a row sees no
        // goods at all, and almost every test here would then start from an empty list.
        addUser(5000, u"ALL"_s);
        CurrentUserCode = u"5000"_s;
        grantAll();
    }
    // One test registers a TFKalaMinMax factory that captures a local variable by reference.
    // Removing it here, rather than in the test, also covers an ASSERT that ends the test early; a
    // later call to that factory would write through a dangling reference.
    void TearDown() override
    {
        UnregisterForm(u"TFKalaMinMax"_s);
        GoodsFormTest::TearDown();
    }

    // Only adds rights, so a second call restores one that was taken away and leaves the rest as
    // they were. The rights test relies on this between its cases.
    static void grantAll()
    {
        grantGoodsRights();
        for (TypeKalaForm r :
             {TypeKalaForm::K_Bym, TypeKalaForm::K_Print, TypeKalaForm::K_Anbar, TypeKalaForm::K_Model,
              TypeKalaForm::K_EditPrice, TypeKalaForm::K_GroupEdit, TypeKalaForm::K_SendKala,
              TypeKalaForm::K_DelWithOut, TypeKalaForm::K_DeActive, TypeKalaForm::K_WebOption,
              TypeKalaForm::K_ChangeGroup, TypeKalaForm::K_ChangePrice})
            CurrentAccess.F_Kala.insert(r);
        CurrentAccess.F_MinMaxKala = true;
        CurrentAccess.F_SectorKala.insert(TypeAmaliat::FA_New);
        CurrentAccess.Kala_ImportFromExcel = true;
        CurrentAccess.B_ChapBarcode = true;
    }

    // viKala is the list of goods the user may see: ALL, or codes separated by commas. A null
    // QVariant is stored as NULL, which means everything, while empty text means nothing. Since
    // the two have opposite results, empty text takes its own path with a literal in the SQL.
    void addUser(int code, const QVariant& viKala)
    {
        if (viKala.typeId() == QMetaType::QString && viKala.toString().isEmpty() && !viKala.isNull()) {
            // An empty list, as text (a bound empty text may arrive as NULL).
            year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (:C, 'u', ''))sql"_s,
                       {{u"C"_s, code}});
            return;
        }
        year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (:C, :N, :V))sql"_s,
                   {{u"C"_s, code}, {u"N"_s, u"u%1"_s.arg(code)}, {u"V"_s, viKala}});
    }
    // Creates two outlets and the log of changed goods. With two outlets, one recorded change to
    // an item gives two log rows, which is where the expected counts of 2 and 4 come from.
    void addOutlets()
    {
        year->exec(uR"sql(CREATE TABLE Outlet (OzCode VARCHAR(20)))sql"_s);
        year->exec(uR"sql(INSERT INTO Outlet VALUES ('OZ1'), ('OZ2'))sql"_s);
        year->exec(uR"sql(
            CREATE TABLE CntEdObject (OzCode VARCHAR(20), EdtKind VARCHAR(5),
            ObjKind VARCHAR(10), ObjCode VARCHAR(30), CHECK (ObjCode <> 'REFUSED')))sql"_s);
    }
    // Counts over all outlets together, so one change recorded for both outlets counts as 2, not
    // 1.
    int outletRows(const QString& code)
    {
        return count(u"CntEdObject"_s, u"EdtKind = 'Edt' AND ObjKind = 'Kala' AND ObjCode = :K"_s,
                     {{u"K"_s, code}});
    }
    // The column name is spliced into the text because SQL cannot bind an identifier; the code is
    // bound as a value. Pass only a fixed column name as col.
    QVariant column(const QString& code, const QString& col)
    {
        return scalar(uR"sql(SELECT %1 FROM KalaId WHERE K_Code = :K)sql"_s.arg(col), {{u"K"_s, code}});
    }
    // Calls FormActivate directly because the form is never shown here; that call reads the list.
    // Deletion on close is switched off since the unique_ptr owns the form, and closing it would
    // otherwise free it a second time.
    std::unique_ptr<TFKala> openForm()
    {
        auto f = std::make_unique<TFKala>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->FormActivate();
        return f;
    }
    // Reads the rows left after filtering, in the order the model shows them, so comparisons with
    // it check the order as well as the membership.
    QStringList shownCodes(TFKala& f)
    {
        QStringList out;
        for (int r = 0; r < f.Model->shownCount(); ++r)
            out << f.Model->value(r, u"K_Code"_s).toString();
        return out;
    }
};

// ---- The list and its filters ----

struct VisibilityCase {
    const char* what;
    // Keeps a user without a Users row apart from one whose list is NULL: the first sees nothing,
    // the second sees everything.
    bool hasRow;
    QVariant list;
    QStringList expected;
};

TEST_P(KalaListTest, ListsTheGoodsTheUserMaySee)
{
    // The list with two codes has a space after the comma, so it matches kC only if the blank
    // around a code is ignored.
    const VisibilityCase cases[] = {
        {"ALL", true, u"ALL"_s, {kA, kB, kC}},
        {"all in another case", true, u"all"_s, {kA, kB, kC}},
        {"NULL means all", true, QVariant(), {kA, kB, kC}},
        {"empty list", true, u""_s, {}},
        {"two codes", true, kA + u", "_s + kC, {kA, kC}},
        {"no Users row", false, QVariant(), {}},
    };
    for (const VisibilityCase& c : cases) {
        // Clears the row of the previous case. Without this the last case, which adds no row,
        // would still find the list of two codes and show two goods instead of none.
        year->exec(uR"sql(DELETE FROM Users WHERE User_code = 7001)sql"_s);
        if (c.hasRow)
            addUser(7001, c.list);
        // Set before the form is opened, because the list is read for the current user during
        // activation.
        CurrentUserCode = u"7001"_s;
        auto f = openForm();
        EXPECT_EQ(shownCodes(*f), c.expected) << c.what;
    }
}

TEST_P(KalaListTest, GroupSectionAndSupplierNarrowTheList)
{
    year->exec(uR"sql(INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (501, 'امانی'))sql"_s);
    // Makes kB the only external item, so each supplier filter has a known answer: kB for
    // external, kA and kC for the rest.
    year->exec(uR"sql(
        UPDATE KalaId SET K_Type = 'EG', K_ProviderKind = 'E', K_ProviderCode = 501
        WHERE K_Code = :K)sql"_s,
               {{u"K"_s, kB}});
    auto f = openForm();
    ASSERT_TRUE(f->chooseGroup(u"10"_s));
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kB}));
    // The section box opens once a group is chosen and closes again when the group is cleared.
    EXPECT_TRUE(f->CxItem->isEnabled());
    ASSERT_TRUE(f->chooseSection(u"10001"_s));
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kB}));
    f->clearGroup();
    EXPECT_FALSE(f->CxItem->isEnabled());
    // All three goods return, so clearing the group also dropped section 10001; had the section
    // stayed in force, kC would still be missing.
    EXPECT_EQ(shownCodes(*f).size(), 3);

    f->setSupplierKind(1); // external without a supplier: every external item
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    EXPECT_TRUE(f->CxSupplier->isEnabled());
    f->setSupplierKind(2);
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kC}));
    EXPECT_FALSE(f->CxSupplier->isEnabled());
    f->setSupplierKind(1);
    // The list filter takes the supplier's ExhCode, the value held in K_ProviderCode. The item
    // dialog's selectSupplier is given the ExhRID instead, so the two numbers must not be swapped.
    ASSERT_TRUE(f->chooseSupplier(501));
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    f->setSupplierKind(0);
    EXPECT_EQ(shownCodes(*f).size(), 3);
}

TEST_P(KalaListTest, AGroupMadeWhileTheListIsOpenIsOfferedAtItsNextReading)
{
    auto f = openForm();
    ASSERT_TRUE(f->chooseGroup(u"10"_s));
    EXPECT_LT(f->CxGroup->findData(u"95"_s), 0);
    // The group is created through the stored procedure, behind the open form's back, so the form
    // can learn of it only by reading again. A return value of 1 means it was created.
    ASSERT_EQ(year->call(u"New_Kala_Group;1"_s, {{u"GI_Name"_s, u"فروشگاهي"_s},
                                                 {u"Readonly"_s, false},
                                                 {u"NewCode"_s, u"95"_s},
                                                 {u"GI_Pic"_s, QVariant()},
                                                 {u"GI_PicType"_s, QVariant()}})
                  .returnValue,
              1);
    // The second activation reads the groups anew. The chosen group has to survive this, or the
    // list would widen to all goods under a user who had narrowed it to group 10.
    f->FormActivate();
    EXPECT_GE(f->CxGroup->findData(u"95"_s), 0);
    EXPECT_EQ(f->CxGroup->currentData().toString(), u"10"_s) << "the chosen group stays chosen";
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kB}));
}

TEST_P(KalaListTest, CodeSearchFallsBackToSecondaryCodes)
{
    auto f = openForm();
    // No answer is queued yet: the searches by the item's own codes must succeed without any
    // message, which the check on shown() confirms.
    ScriptedDialogs dialogs;
    f->setCodeSearch(u"u-1"_s); // the user code, in any letter case
    EXPECT_EQ(shownCodes(*f), QStringList{kA});
    // A part of the code is enough: F7 finds the item whose code is F77.
    f->setCodeSearch(u"F7"_s);
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.answer(MrOk);
    f->setCodeSearch(u"SEC-9"_s);
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    EXPECT_EQ(lastText(dialogs), u"این کد بعنوان کد فرعی کالای ماست تعریف شده است."_s);

    // The secondary code of an item the user may not see names nothing.
    year->exec(uR"sql(UPDATE Users SET Vi_Kala = :L WHERE User_code = 5000)sql"_s, {{u"L"_s, kA}});
    // Activation reads the user's list again, so from here on kB is out of sight although its
    // secondary code still exists.
    f->FormActivate();
    // Moves the search text away from SEC-9, so that the next line is a real change of text and
    // not the same value set again.
    f->setCodeSearch(u"SEC-8"_s);
    f->setCodeSearch(u"SEC-9"_s);
    EXPECT_TRUE(shownCodes(*f).isEmpty());
    // Still only the message from the first SEC-9 search. Telling the user about kB now would
    // reveal the name of an item hidden from them.
    EXPECT_EQ(texts(dialogs).size(), 1);
    year->exec(uR"sql(UPDATE Users SET Vi_Kala = 'ALL' WHERE User_code = 5000)sql"_s);
    f->setCodeSearch(QString());
    f->FormActivate();

    f->setCodeSearch(u"NOWHERE"_s);
    EXPECT_TRUE(shownCodes(*f).isEmpty());
    f->setCodeSearch(QString());
    EXPECT_EQ(shownCodes(*f).size(), 3);
    // An activation lifts the narrowing to the secondary code's item.
    dialogs.answer(MrOk);
    f->setCodeSearch(u"SEC-9"_s);
    // With signals blocked, clearing the box does not start a search, and the model's own code
    // filter is removed separately. What remains is the narrowing to kB left by the secondary
    // code, so the full list afterwards can only be the work of FormActivate.
    f->EdCode->blockSignals(true);
    f->EdCode->clear();
    f->EdCode->blockSignals(false);
    f->Model->setCodeFilter(QString());
    f->FormActivate();
    EXPECT_EQ(shownCodes(*f).size(), 3);
}

TEST_P(KalaListTest, NameSearchUsesTheWordPattern)
{
    auto f = openForm();
    // The two letters occur in the name of kB and in neither of the others.
    f->setNameSearch(u"ما"_s);
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    // A search of blanks alone counts as no search, so every item returns.
    f->setNameSearch(u"  "_s);
    EXPECT_EQ(shownCodes(*f).size(), 3);
}

// ---- Rights and forms that come later ----

struct RightCase {
    // Pairs a command with the single right it depends on; takeAway removes that right from the
    // global rights before the form is opened.
    const char* action;
    std::function<void()> takeAway;
};

TEST_P(KalaListTest, EveryActionTestsItsRightFirst)
{
    // Some rights govern two commands: K_Create covers New and Continuous, K_DeActive covers both
    // deactivating and activating all goods, and Kala_ImportFromExcel covers both imports.
    const RightCase cases[] = {
        {"New", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_Create); }},
        {"Continuous", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_Create); }},
        {"Delete", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_Delete); }},
        {"Edit", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_Edit); }},
        {"OpeningStock", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_Bym); }},
        {"Anbar", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_Anbar); }},
        {"MinMax", [] { CurrentAccess.F_MinMaxKala = false; }},
        {"Model", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_Model); }},
        {"Sector", [] { CurrentAccess.F_SectorKala = {}; }},
        {"EditPrice", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_EditPrice); }},
        {"GroupPrice", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_GroupEdit); }},
        {"ChangePrice", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_ChangePrice); }},
        {"WebOption", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_WebOption); }},
        {"SendScale", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_SendKala); }},
        {"DeActiveAll", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_DeActive); }},
        {"ActiveAll", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_DeActive); }},
        {"DelAll", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_DelWithOut); }},
        {"ImportPrice", [] { CurrentAccess.Kala_ImportFromExcel = false; }},
        {"ImportKala", [] { CurrentAccess.Kala_ImportFromExcel = false; }},
        {"Print", [] { CurrentAccess.F_Kala.remove(TypeKalaForm::K_Print); }},
    };
    for (const RightCase& c : cases) {
        // Gives back the right removed by the previous case, so each case is short of exactly one
        // right.
        grantAll();
        c.takeAway();
        auto f = openForm();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f->runAction(QString::fromLatin1(c.action))) << c.action;
        // Compares the whole list of texts, so a command that asks for confirmation before testing
        // its right fails here. For DelAll, the refusal must be the first and only thing shown.
        EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()}) << c.action;
        EXPECT_EQ(count(u"KalaId"_s), 3) << c.action;
    }
}

TEST_P(KalaListTest, ActionsOfLaterFormsSayTheyAreNotAvailableYet)
{
    // The price and opening-stock actions are the goods forms' own (PriceFormsTest, BYearKala tests).
    for (const char* name : {"Model", "SendScale", "Scale"}) {
        // With M_Code empty, the Model command stops at its message about a missing design, while
        // the two scale commands reach the general text for an unavailable function.
        if (QLatin1String(name) == u"Model")
            year->exec(uR"sql(UPDATE KalaId SET M_Code = NULL)sql"_s);
        auto f = openForm();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->locate(kA));
        // The result is true although no form opens: it tells that the command was allowed to run,
        // whereas a missing right or a hidden command gives false.
        EXPECT_TRUE(f->runAction(QString::fromLatin1(name))) << name;
        const QString expected = QLatin1String(name) == u"Model"
                                     ? u"براي کالاي مورد نظر طرح بندي انتخاب نشده است."_s
                                     : FunctionNotAvailableText();
        EXPECT_EQ(texts(dialogs), QStringList{expected}) << name;
    }
    // The tax identity entry is hidden while reporting to the tax service is off.
    auto f = openForm();
    EXPECT_FALSE(f->runAction(u"TaxKala"_s));
    // A registered form is opened instead, with its page given.
    QWidget* made = nullptr;
    // The widget is created as a child of the owner it is given, so the owner frees it and the
    // test only keeps a plain pointer to look at.
    RegisterFormClass(u"TFKalaMinMax"_s, [&made](QWidget* owner) -> QWidget* {
        made = new QWidget(owner);
        return made;
    });
    ScriptedDialogs none;
    EXPECT_TRUE(f->runAction(u"MinMax"_s));
    ASSERT_NE(made, nullptr);
    // One form class serves several pages, so the command passes the wanted page as a property of
    // the widget it opened.
    EXPECT_EQ(made->property("Page").toString(), u"Tb_KalaMinMax"_s);
}

TEST_P(KalaListTest, ImportCommandsOpenTheSpreadsheetDialogOnTheirPages)
{
    registerWorkbookImport();
    for (const auto& [action, page] : {std::pair{"ImportPrice", "Tb_CntPrice"}, std::pair{"ImportKala", "Tb_Kala"}}) {
        auto f = openForm();
        ScriptedDialogs dialogs;
        QString shownPage;
        // The function runs while the dialog is open and copies the page out, because the dialog
        // need not exist any longer once runAction returns.
        dialogs.answer([&shownPage](QDialog& d) {
            shownPage = d.property("Page").toString();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(f->runAction(QString::fromLatin1(action))) << action;
        ASSERT_EQ(dialogs.shown().size(), 1u) << action;
        EXPECT_EQ(dialogs.shown()[0].className, u"TFImportExcel"_s);
        EXPECT_EQ(shownPage, QString::fromLatin1(page));
    }
    UnregisterForm(u"TFImportExcel"_s);
}

TEST_P(KalaListTest, CtrlTwoCtrlThreeAndAltF2OpenTheirFormsOnTheCurrentItem)
{
    // Puts the real forms in the registry, so the commands open them instead of answering that the
    // function is not available.
    goods::registerGoodsForms();
    auto f = openForm();
    ASSERT_TRUE(f->locate(kB));
    struct Case {
        const char* action;
        const char* className;
        std::function<void(QDialog&)> check;
    } const cases[] = {
        {"Anbar", "goods::TFKala_Anbar",
         [](QDialog& d) {
             EXPECT_EQ(d.property("Selected_KCode").toString(), kB);
             EXPECT_EQ(d.property("KA_FormOption").toInt(), 1);
         }},
        {"MinMax", "goods::TFKalaMinMax",
         [](QDialog& d) {
             EXPECT_EQ(d.property("Page").toString(), u"Tb_KalaMinMax"_s);
             EXPECT_EQ(d.windowTitle(), u"حداقل و حداکثر موجودي کالا"_s);
         }},
        {"Sector", "goods::TFKalaSector",
         [](QDialog& d) {
             EXPECT_EQ(d.property("MasterKalaCode").toString(), kB);
             EXPECT_EQ(d.property("MasterU_Code").toInt(), 1);
             EXPECT_EQ(d.property("KalaName").toString(), u"ماست"_s);
         }},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answer([&c](QDialog& d) {
            // Checked inside the answer, while the dialog is alive. The name includes the goods
            // namespace because the meta-object reports the qualified class name.
            EXPECT_STREQ(d.metaObject()->className(), c.className) << c.action;
            c.check(d);
            // The value 2 leaves the dialog without confirming it, so nothing is saved.
            return 2;
        });
        EXPECT_TRUE(f->runAction(QString::fromLatin1(c.action))) << c.action;
        // Makes kB current again for the next case, whatever the return from the dialog did to the
        // position in the list.
        ASSERT_TRUE(f->locate(kB));
    }
}

TEST_P(KalaListTest, AClosedYearKeepsOnlyScalesAndStockLimits)
{
    // Set before the form opens. All rights remain granted, so the refusals below come from the
    // closed year alone.
    dm0->ThisYearIsActive = false;
    auto f = openForm();
    EXPECT_FALSE(f->BtnNew->isEnabled());
    EXPECT_FALSE(f->BtnEdit->isEnabled());
    EXPECT_FALSE(f->runAction(u"Delete"_s));
    EXPECT_FALSE(f->runAction(u"DeActiveAll"_s));
    EXPECT_TRUE(f->action(u"MinMax"_s)->isEnabled());
    EXPECT_TRUE(f->action(u"Scale"_s)->isEnabled());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(f->runAction(u"MinMax"_s));
}

// ---- Creating and editing ----

TEST_P(KalaListTest, FailedCreationShowsTheDialogAgainUntilCancelled)
{
    auto f = openForm();
    ScriptedDialogs dialogs;
    // Builds the answer that fills the dialog and confirms it. The name is captured by value
    // because the answer runs long after fill has returned, when the string passed in is gone. The
    // group comes before the section that belongs to it, and each selection is followed by the
    // handler that reacts to it.
    const auto fill = [](const QString& name) {
        return confirmWith<TFKala_NE>([name](TFKala_NE& d) {
            d.selectGroup(u"10"_s);
            d.groupChosen();
            d.selectSection(u"10001"_s);
            d.sectionChosen();
            d.cxKalaName->setText(name);
            d.selectUnit1(1);
        });
    };
    dialogs.answer(fill(u"شیر"_s)); // the name is taken: New_Kala refuses
    dialogs.answer(MrOk);
    // Answers the second showing: the refused dialog must come back with its choices kept, and 2
    // then ends the attempt.
    dialogs.answer([](QDialog& d) {
        auto& dialog = dynamic_cast<TFKala_NE&>(d);
        // Shown again with the typed code's group and section.
        EXPECT_EQ(dialog.groupCode(), u"10"_s);
        EXPECT_EQ(dialog.sectionCode(), u"10001"_s);
        return 2;
    });
    ASSERT_TRUE(f->runAction(u"New"_s));
    EXPECT_TRUE(texts(dialogs).contains(u"نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد"_s));
    EXPECT_EQ(count(u"KalaId"_s), 3);

    dialogs.answer(fill(u"دوغ"_s));
    ASSERT_TRUE(f->runAction(u"New"_s));
    const QString made = f->currentCode();
    EXPECT_EQ(column(made, u"K_Name1"_s).toString(), u"دوغ"_s);
    // The number continues the section's sequence: the highest code there was 10-001-00000002, so
    // the new one ends in 3. The refused attempt has not used up a number.
    EXPECT_EQ(made, u"10-001-00000003"_s);
    // A creation is logged in UsersActivity with kind 1 under the new code; edits use kind 2 and
    // deletions kind 3.
    EXPECT_EQ(count(u"UsersActivity"_s, u"Ac_Kind = 1 AND Ref_Nu = :K"_s, {{u"K"_s, made}}), 1);
}

TEST_P(KalaListTest, CreationOffersOpeningStockAndRecordsTheContract)
{
    // Only in the first year does creating an item lead to the opening stock offer, so this must
    // be set before the command runs.
    dm0->ThisYearIsFirst = true;
    auto f = openForm();
    ScriptedDialogs dialogs;
    // The fields both creations share. The second one adds the supplier and agreement on top of
    // them.
    const auto base = [](TFKala_NE& d, const QString& name) {
        d.selectGroup(u"10"_s);
        d.groupChosen();
        d.selectSection(u"10001"_s);
        d.sectionChosen();
        d.cxKalaName->setText(name);
        d.selectUnit1(1);
    };
    goods::registerGoodsForms();
    dialogs.answer(confirmWith<TFKala_NE>([&](TFKala_NE& d) { base(d, u"دوغ"_s); }));
    dialogs.answer(MrYes); // the opening stock offer
    dialogs.answer(2);     // its form, left at once
    ASSERT_TRUE(f->runAction(u"New"_s));
    // Searches the dialogs shown rather than looking at the last one, because what counts is that
    // the opening stock form appeared at all.
    const auto opened = std::find_if(dialogs.shown().cbegin(), dialogs.shown().cend(), [](const auto& d) {
        return d.className.startsWith(u"goods::TFBYearKala"_s);
    });
    EXPECT_NE(opened, dialogs.shown().cend());
    EXPECT_EQ(count(u"KalaId"_s, u"K_Name1 = 'دوغ'"_s), 1);

    // An external item under an agreement: no offer, and its contract row.
    year->exec(uR"sql(INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (501, 'تامین کننده'))sql"_s);
    // The agreement runs from 2000 to 2999 so that it is in force whenever the test is run. It
    // takes the supplier's ExhRID from the row just inserted.
    year->exec(uR"sql(
        INSERT INTO BoAgree (BoAg_Num, ExhID, ExhCode, AgAzDate, AgTaDate, BoAgKind)
        SELECT 1, MAX(ExhRID), 501, '2000-01-01 00:00:00', '2999-12-31 00:00:00', 'P'
        FROM BoExhibitors)sql"_s);
    // Both keys are assigned by the database, so they are read back instead of assumed.
    const int supplier = scalar(uR"sql(SELECT MAX(ExhRID) FROM BoExhibitors)sql"_s).toInt();
    const int agreement = scalar(uR"sql(SELECT MAX(BoAg_Id) FROM BoAgree)sql"_s).toInt();
    dialogs.runner().clearShown();
    dialogs.answer(confirmWith<TFKala_NE>([&](TFKala_NE& d) {
        base(d, u"کشک"_s);
        // The steps follow the dependencies in the dialog: external source first, then the
        // supplier, then the agreement tick, and only then an agreement of that supplier. The
        // handler of the tick box is called explicitly after the box is set.
        d.setExternalSource(true);
        ASSERT_TRUE(d.selectSupplier(supplier));
        d.RzCheckBox1->setChecked(true);
        d.agreementTicked(true);
        ASSERT_TRUE(d.selectAgreement(agreement));
        d.shareKindChosen(0);
        d.Cx_BoothKalaPrice->setValue(12.5);
    }));
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"New"_s));
    EXPECT_EQ(lastText(dialogs), u"کالای مورد نظر به درستی به قرارداد تامین کننده اضافه شد"_s);
    const QString made = scalar(uR"sql(SELECT K_Code FROM KalaId WHERE K_Name1 = 'کشک')sql"_s).toString();
    // Share kind 0 is stored as P, and the share is stored in ten-thousandths: 12.5 entered
    // becomes 12.5 x 10000 = 125000. The agreement and supplier are part of the condition, so a
    // row tied to the wrong contract is not found.
    EXPECT_EQ(scalar(uR"sql(
        SELECT K_ShareKind || ':' || CAST(K_Share AS TEXT) FROM BoKala WHERE K_Code = :K
        AND BoAg_Id = :A AND ExhId = :E)sql"_s,
                     {{u"K"_s, made}, {u"A"_s, agreement}, {u"E"_s, supplier}})
                  .toString(),
              u"P:125000"_s);
}

TEST_P(KalaListTest, TheShownFormNarrowsThroughItsFilterRow)
{
    goods::registerGoodsForms();
    // Created through the registry, as the program does it, so the class name has to be registered
    // first. The pointer returned is a plain QWidget, hence the cast before any member is used.
    std::unique_ptr<QWidget> w(CreateRegisteredForm(u"TFKala"_s));
    auto* f = qobject_cast<TFKala*>(w.get());
    ASSERT_NE(f, nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // Really shows the form instead of calling FormActivate, so the three rows below prove that
    // showing it is enough to load the list.
    f->show();
    EXPECT_EQ(f->shownCount(), 3);
    auto* filterRow = gridkit::GridFilterRow::of(*f->cxGrid1);
    ASSERT_NE(filterRow, nullptr);
    filterRow->setFilterText(u"K_Name1"_s, u"پسته"_s);
    ASSERT_EQ(f->shownCount(), 1);
    // Column 0 is the hidden selection column, so the cell is taken from column 1. Row 0 is the
    // first filtered row, kC; a current code taken from the unfiltered rows would give kA.
    f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(0, 1));
    EXPECT_EQ(f->currentCode(), kC);
    EXPECT_TRUE(f->cxGrid1->isColumnHidden(0)); // the selection column outside selection mode
    f->setSelectionMode(true);
    EXPECT_FALSE(f->cxGrid1->isColumnHidden(0));
    f->close();
}

TEST_P(KalaListTest, EditFillsTheDialogAndLocksWhatMayNotChange)
{
    // An item of its own, since the movement check registered below stays for the rest of the run.
    const QString kM = u"10-001-00000077"_s;
    // The type is written as Ma and the class as S to check how stored text is turned into the ids
    // of the radio buttons.
    addItem(kM, u"کره"_s, {{u"Barcode"_s, u"626077"_s}, {u"K_Type"_s, u"Ma"_s}, {u"K_Class"_s, u"S"_s}});
    // Stock of 4 in warehouse 001 and no row in 002: this keeps the item active and leaves exactly
    // one of the two warehouses ticked.
    year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('001', :K, 4))sql"_s,
               {{u"K"_s, kM}});
    addWarehouse(u"002"_s, u"فرعی"_s);
    // The check answers 1 for this code alone and 0 for any other, so goods in later tests still
    // count as having no movements.
    server::goods::addUsageCheck(
        server::goods::Usage::KalaMovement,
        uR"sql(SELECT CASE WHEN :K_Code = '10-001-00000077' THEN 1 ELSE 0 END)sql"_s);
    TFKala_NE d;
    // FormKind 2 selects editing. It is set before FormInit, and the item is filled in last.
    d.FormKind = 2;
    d.FormInit();
    ASSERT_TRUE(d.fillForEdit(kM));
    EXPECT_EQ(d.cxKalaCode->text(), kM);
    EXPECT_FALSE(d.cxKalaCode->isEnabled());
    EXPECT_FALSE(d.LookupGroup->isEnabled());
    EXPECT_FALSE(d.LookupItem->isEnabled());
    EXPECT_EQ(d.sectionCode(), u"10001"_s);
    EXPECT_EQ(d.OldBarCode, u"626077"_s);
    EXPECT_EQ(d.R_Kind->checkedId(), 2); // "Ma" read without regard to case
    EXPECT_EQ(d.Rz_KalaClass->checkedId(), 1);
    // Movements lock tracking and maker; stock rows lock the supply source; stock keeps it active.
    EXPECT_TRUE(d.HasMovements);
    EXPECT_FALSE(d.SerialGroup->isEnabled());
    EXPECT_FALSE(d.LookupSazandeh->isEnabled());
    EXPECT_FALSE(d.Rz_PKind->button(1)->isEnabled());
    EXPECT_FALSE(d.KalaIsActiveGroup->button(0)->isEnabled());
    EXPECT_TRUE(d.anbarTicked(u"001"_s));
    EXPECT_FALSE(d.anbarTicked(u"002"_s));

    // The counterpart, an item without movements: the tracking choice stays open, an inactive item
    // selects button 0, and type Go maps to id 0. The row is changed before fillForEdit because
    // that is when it is read.
    TFKala_NE other;
    other.FormKind = 2;
    other.FormInit();
    year->exec(uR"sql(UPDATE KalaId SET K_Type = 'Go', Active = 0 WHERE K_Code = :K)sql"_s, {{u"K"_s, kB}});
    ASSERT_TRUE(other.fillForEdit(kB));
    EXPECT_EQ(other.R_Kind->checkedId(), 0);
    EXPECT_EQ(other.KalaIsActiveGroup->checkedId(), 0);
    EXPECT_FALSE(other.HasMovements);
    EXPECT_TRUE(other.SerialGroup->isEnabled());
}

TEST_P(KalaListTest, EditSavesThroughEditKalaAndReportsItsRefusals)
{
    auto f = openForm();
    ASSERT_TRUE(f->locate(kB));
    ScriptedDialogs dialogs;
    // Changes only the name; everything else keeps what the dialog was filled with from kB. The
    // name is already that of kA, which is why the save is refused.
    dialogs.answer(confirmWith<TFKala_NE>([](TFKala_NE& d) { d.cxKalaName->setText(u"شیر"_s); }));
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"Edit"_s));
    EXPECT_EQ(lastText(dialogs), u"نام کالا نمی توان تکراری باشد."_s);
    EXPECT_EQ(column(kB, u"K_Name1"_s).toString(), u"ماست"_s);

    ASSERT_TRUE(f->locate(kB));
    dialogs.answer(confirmWith<TFKala_NE>([](TFKala_NE& d) {
        d.cxKalaName->setText(u"ماست پرچرب"_s);
        d.K_PriceTillery->setValue(Currency::fromUnits(900));
    }));
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"Edit"_s));
    EXPECT_EQ(lastText(dialogs), u"اصلاح شما انجام شد"_s);
    EXPECT_EQ(column(kB, u"K_Name1"_s).toString(), u"ماست پرچرب"_s);
    // The section survives an edit, although its box is locked and the user never chose it in this
    // dialog.
    EXPECT_EQ(column(kB, u"K_GI"_s).toString(), u"10001"_s);
    // The log text carries the new prices in whole units: 900 was entered for the first, and the
    // second was left at 0.
    EXPECT_EQ(scalar(uR"sql(SELECT Ac_Desc FROM UsersActivity WHERE Ac_Kind = 2 AND Ref_Nu = :K)sql"_s,
                     {{u"K"_s, kB}})
                  .toString(),
              u"اصلاح کالا,NewPF=900,NewPO=0"_s);
}

// ---- Deleting ----

TEST_P(KalaListTest, DeleteAsksThenDeletesOrSaysWhyNot)
{
    // Stock of 2 is what makes the deletion of kA impossible, while kC has none and can go.
    year->exec(uR"sql(UPDATE Inventory SET Mojodi = 2 WHERE K_Code = :K)sql"_s, {{u"K"_s, kA}});
    auto f = openForm();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(f->locate(kA));
    // Declining has no message to answer. The item must still be there to be located on the next
    // try.
    dialogs.answer(MrNo);
    f->runAction(u"Delete"_s);
    ASSERT_TRUE(f->locate(kA));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->runAction(u"Delete"_s);
    EXPECT_EQ(lastText(dialogs), u"کالاي مورد نظر در بعضي انبار ها داراي موجودي است"_s);
    EXPECT_EQ(count(u"KalaId"_s, u"K_Code = :K"_s, {{u"K"_s, kA}}), 1);

    ASSERT_TRUE(f->locate(kC));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->runAction(u"Delete"_s);
    EXPECT_EQ(lastText(dialogs), u"کالاي مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kB}));
    EXPECT_EQ(f->currentCode(), kB); // the list moves to its last row
    // The log row is looked up by the code alone, as the item itself no longer exists.
    EXPECT_EQ(count(u"UsersActivity"_s, u"Ac_Kind = 3 AND Ref_Nu = :K"_s, {{u"K"_s, kC}}), 1);
}

TEST_P(KalaListTest, DelKalaMessagesFollowTheCodes)
{
    EXPECT_EQ(goods::delKalaText(server::goods::KalaHasContract),
              u"این کالا دارای قرارداد تامین کننده می باشد"_s);
    EXPECT_EQ(goods::delKalaText(server::goods::KalaHasMovements), u"کالاي مورد نظر داراي کارکرد است"_s);
    // A code without its own text falls back to a general message that ends with the number, so an
    // unexpected result can still be reported. Zero means success and has no text.
    EXPECT_EQ(goods::delKalaText(-77), u"خطای مدیریت نشده در حذف کالا \r\nError Code is Equal : -77"_s);
    EXPECT_TRUE(goods::delKalaText(0).isEmpty());
}

// ---- Operations on ticked goods ----

TEST_P(KalaListTest, SelectedGoodsAreDeactivatedInOneTransactionAndRecordedForOutlets)
{
    addOutlets();
    auto f = openForm();
    // Commands on ticked goods are closed until selection mode is on, and single-item editing is
    // closed while it is on. Finishing the command ends the mode and reverses both.
    EXPECT_FALSE(f->action(u"DeActiveSelected"_s)->isEnabled());
    f->setSelectionMode(true);
    EXPECT_FALSE(f->BtnEdit->isEnabled());
    f->setChecked(kA, true);
    f->setChecked(kC, true);
    EXPECT_EQ(f->LbSelected->text(), u"(2)"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"DeActiveSelected"_s));
    EXPECT_EQ(lastText(dialogs), kDone);
    EXPECT_EQ(column(kA, u"Active"_s).toInt(), 0);
    EXPECT_EQ(column(kB, u"Active"_s).toInt(), 1);
    EXPECT_EQ(column(kC, u"Active"_s).toInt(), 0);
    EXPECT_EQ(outletRows(kA), 2);
    EXPECT_EQ(outletRows(kB), 0);
    EXPECT_FALSE(f->selectionMode());
    EXPECT_TRUE(f->BtnEdit->isEnabled());

    // Activation takes the deactivation right and records as well.
    f->setSelectionMode(true);
    f->setChecked(kA, true);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"ActiveSelected"_s));
    EXPECT_EQ(column(kA, u"Active"_s).toInt(), 1);
    // Two rows from the deactivation and two from the activation, one for each outlet each time:
    // the log is added to, not replaced.
    EXPECT_EQ(outletRows(kA), 4);
}

TEST_P(KalaListTest, AFailureInABulkRunChangesNothing)
{
    addOutlets();
    auto f = openForm();
    f->setSelectionMode(true);
    f->setChecked(kA, true);
    f->setChecked(kB, true);
    // The outlet log refuses the second item's row.
    year->exec(uR"sql(DROP TABLE CntEdObject)sql"_s);
    // The table is made again with a constraint that names the code of kB, so the log row of kA is
    // accepted and that of kB is refused.
    year->exec(uR"sql(
        CREATE TABLE CntEdObject (OzCode VARCHAR(20), EdtKind VARCHAR(5),
        ObjKind VARCHAR(10), ObjCode VARCHAR(30), CHECK (ObjCode <> '10-001-00000002')))sql"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"DeActiveSelected"_s));
    EXPECT_TRUE(lastText(dialogs).startsWith(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s));
    // Nothing was wrong with kA itself, yet it is still active and has no log row. The item change
    // and its log entry therefore belong to one transaction for the whole run.
    EXPECT_EQ(column(kA, u"Active"_s).toInt(), 1);
    EXPECT_EQ(outletRows(kA), 0);
}

TEST_P(KalaListTest, DeactivatingAllGoodsRecordsEveryItem)
{
    addOutlets();
    auto f = openForm();
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    // Works on the whole list without selection mode or ticks, and still has to log each item for
    // each outlet.
    ASSERT_TRUE(f->runAction(u"DeActiveAll"_s));
    EXPECT_EQ(count(u"KalaId"_s, u"Active = 1"_s), 0);
    for (const QString& k : {kA, kB, kC})
        EXPECT_EQ(outletRows(k), 2) << k.toStdString();
}

TEST_P(KalaListTest, RegroupingMovesTheSectionButKeepsTheCodes)
{
    addOutlets();
    auto f = openForm();
    f->setSelectionMode(true);
    f->setChecked(kA, true);
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<goods::TFChangeGIKala>([](goods::TFChangeGIKala& d) {
        d.selectGroup(u"20"_s);
        d.groupChosen();
    })); // no section: refused, stays open
    dialogs.answer(MrOk);
    f->runAction(u"ChangeGroup"_s);
    EXPECT_TRUE(texts(dialogs).contains(u"بخش مورد نظر را انتخاب نمائيد"_s));
    EXPECT_EQ(column(kA, u"K_GI"_s).toString(), u"10001"_s);
    // Selection mode ends even when the regrouping was not carried out, so the item has to be
    // ticked again for the second attempt.
    EXPECT_FALSE(f->selectionMode());

    f->setSelectionMode(true);
    f->setChecked(kA, true);
    dialogs.answer(confirmWith<goods::TFChangeGIKala>([](goods::TFChangeGIKala& d) {
        d.selectGroup(u"20"_s);
        d.groupChosen();
        d.selectSection(u"20002"_s);
    }));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->runAction(u"ChangeGroup"_s);
    EXPECT_EQ(lastText(dialogs), kDone);
    // Only K_GI changes. The item now belongs to section 20002 while its code still begins with
    // 10-001, so a code's prefix must not be taken as proof of its current section.
    EXPECT_EQ(column(kA, u"K_GI"_s).toString(), u"20002"_s);
    EXPECT_EQ(count(u"KalaId"_s, u"K_Code = :K"_s, {{u"K"_s, kA}}), 1);
    EXPECT_EQ(outletRows(kA), 2);
    EXPECT_EQ(count(u"UsersActivity"_s, u"Ac_Kind = 2 AND Ref_Nu = :K"_s, {{u"K"_s, kA}}), 1);
}

TEST_P(KalaListTest, BulkDeleteCountsTheGoodsInUse)
{
    // One unit of stock makes kA the item that cannot be deleted.
    year->exec(uR"sql(UPDATE Inventory SET Mojodi = 1 WHERE K_Code = :K)sql"_s, {{u"K"_s, kA}});
    auto f = openForm();
    f->setSelectionMode(true);
    f->selectAll(true);
    EXPECT_EQ(f->selectedCodes().size(), 3);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"DelSelected"_s));
    // Unlike bulk deactivation, a refusal does not undo the rest: of three ticked goods one is
    // counted as in use, and the other two are deleted and logged.
    EXPECT_EQ(lastText(dialogs), u"تعداد 1 کالا بدليل کارکرد حذف نشدند"_s);
    EXPECT_EQ(shownCodes(*f), QStringList{kA});
    EXPECT_EQ(count(u"UsersActivity"_s, u"Ac_Kind = 3 AND Ac_Desc = 'حذف کالای راکد'"_s), 2);
}

TEST_P(KalaListTest, SelectedOperationsWithNothingTickedChangeNothingAndReportSuccess)
{
    auto f = openForm();
    f->setSelectionMode(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    // An empty selection is no error: the question is still asked, success is reported and the
    // mode ends, with all three goods still active.
    ASSERT_TRUE(f->runAction(u"DeActiveSelected"_s));
    EXPECT_EQ(lastText(dialogs), kDone);
    EXPECT_EQ(count(u"KalaId"_s, u"Active = 1"_s), 3);
    EXPECT_FALSE(f->selectionMode());
}

// ---- Printing ----

TEST_P(KalaListTest, PrintingRefusesWithoutRowsTemplatesOrTickedGoods)
{
    // Points both report settings at a folder the test does not create, so no template can be
    // found there.
    fdm1->ReportFolder = ws->appFolder + u"/NoReports"_s;
    fdm1->Reports->ReportFolder = fdm1->ReportFolder;
    auto f = openForm();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Label printing needs ticked goods, and none are ticked here.
    f->GroupLabelClick();
    EXPECT_EQ(lastText(dialogs), u"کالایی برای چاپ وجود ندارد"_s);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"Print"_s));
    EXPECT_TRUE(lastText(dialogs).startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));
    f->setNameSearch(u"هیچ"_s);
    // Stock rows and secondary codes are deleted before the goods they refer to.
    year->exec(uR"sql(DELETE FROM Inventory)sql"_s);
    year->exec(uR"sql(DELETE FROM KalaOCode)sql"_s);
    year->exec(uR"sql(DELETE FROM KalaId)sql"_s);
    f->refreshList();
    dialogs.answer(MrOk);
    // The template is still missing, but the message is now about the lack of data, so an empty
    // list is tested before the template is looked for.
    ASSERT_TRUE(f->runAction(u"Print"_s));
    EXPECT_EQ(lastText(dialogs), u"اطلاعاتي براي چاپ وجود ندارد"_s);
}

TEST_P(KalaListTest, BarcodeNeedsItsRightAndTheCodeOfTheCompanysKind)
{
    auto f = openForm();
    ScriptedDialogs dialogs;
    // Taken away after the form was opened, so the right has to be tested when printing is asked
    // for and not just at opening.
    CurrentAccess.B_ChapBarcode = false;
    dialogs.answer(MrOk);
    f->printBarcode(kA);
    EXPECT_EQ(lastText(dialogs), NoAccessText());
    CurrentAccess.B_ChapBarcode = true;
    dialogs.answer(MrOk);
    f->printBarcode(kB); // no barcode
    EXPECT_EQ(lastText(dialogs), u"براي اين كالا باركد تعريف نشده است"_s);
    // The shared input dialog's label page, through the operation the goods forms register.
    goods::registerGoodsForms();
    QString caption, code, name;
    dialogs.answer([&](QDialog& d) {
        caption = d.windowTitle();
        // The cast relies on this being the shared input dialog. If another page were open, page
        // would return null, code would stay empty and the comparison below would fail.
        if (auto* page = static_cast<TFShareForm&>(d).page<Tb_ChapBarcode>()) {
            code = page->K_Code;
            name = page->Lb_KalaName->text();
        }
        return MrShareCancel;
    });
    f->printBarcode(kA);
    EXPECT_EQ(caption, u"چاپ باركد"_s);
    EXPECT_EQ(code, kA);
    EXPECT_FALSE(name.isEmpty());
}

TEST_P(KalaListTest, LabelRowsTakeTheCodesAsValues)
{
    // The last entry is not a code but text that, pasted into the SQL, would make the condition
    // true for every row and return all three goods. Bound as a value it matches nothing, so two
    // rows remain.
    const engine::ResultSet rows = goods::kalaLabelRows({kA, kC, u"x') OR ('1' = '1"_s});
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, u"K_Code"_s).toString(), kA);
    EXPECT_EQ(rows.value(1, u"K_Code"_s).toString(), kC);
}

// Needs no database or form: it binds one made-up row to each built-in template and checks that
// the report can be prepared from it.
TEST(KalaListTemplates, DefaultTemplatesPrintTheirDatasets)
{
    struct Case {
        const char* file;
        const char* dataset;
        QStringList fields;
    } cases[] = {
        {"Rep_kala", "Kala", {u"K_Code"_s, u"K_Name1"_s, u"Name"_s, u"Barcode"_s, u"K_PrFo"_s}},
        {"ChapEtiket", "MsKala", {u"K_Code"_s, u"K_Name1"_s, u"K_PrRe"_s, u"P_Fo2"_s}},
    };
    for (const Case& c : cases) {
        // Stays empty when no built-in template has the wanted file name, which the assertion
        // after the loop turns into a failure.
        QByteArray data;
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == QLatin1String(c.file))
                data = t.data;
        ASSERT_FALSE(data.isEmpty()) << c.file;
        report::Report rep;
        rep.loadFromXml(data);
        engine::ResultSet rows;
        rows.columns = c.fields;
        engine::Row row;
        // Price fields get 125000, which is 12.5 in ten-thousandths, and the other fields get
        // their own name as text.
        for (const QString& f : c.fields)
            row << (f == u"K_PrFo" || f == u"K_PrRe" || f == u"P_Fo2" ? QVariant(qint64(125000))
                                                                      : QVariant(f));
        rows.rows << row;
        // Names the columns that hold money, so the report can tell these scaled integers from
        // ordinary numbers.
        QStringList money;
        for (const QString& f : c.fields)
            if (f == u"K_PrFo" || f == u"K_PrRe" || f == u"P_Fo2")
                money << f;
        rep.bindTable(QString::fromLatin1(c.dataset), rows, money);
        // An exception becomes a failure that names the template, and the loop goes on, so one
        // broken template does not hide the state of the other.
        try {
            rep.prepare();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.file << ": " << e.what();
        }
    }
}

// Instantiates the parameterised suite; without this its TEST_P cases would never run. The
// template test above is a plain TEST and does not depend on it.
OUTLET_ON_FORM_ENGINES(KalaListTest);

} // namespace ukala_test
