#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/UChangeGIKala.h"
#include "goods/UKala.h"
#include "goods/UKala_NE.h"

#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/InputBoxes.h"
#include "server/core/DefaultTemplates.h"
#include "server/goods/ConsignmentSchema.h"
#include "server/goods/GoodsUsage.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace goodstest;
using goods::TFKala;
using goods::TFKala_NE;

namespace
{

const QString kA = QStringLiteral("10-001-00000001");
const QString kB = QStringLiteral("10-001-00000002");
const QString kC = QStringLiteral("20-002-00000001");
const QString kDone = QStringLiteral("عمليات با موفقيت انجام شد.");

class KalaListTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        server::goods::registerConsignmentSchema();
        GoodsFormTest::SetUp();
        BusinessKind = 8;
        ActiveYearCloseFlags = {};
        dm0->ThisYearIsActive = true;
        dm0->ThisYearIsFirst = false;
        addWarehouse(QStringLiteral("001"), QStringLiteral("مرکزی"));
        addItem(kA, QStringLiteral("شیر"),
                {{QStringLiteral("Barcode"), QStringLiteral("626001")},
                 {QStringLiteral("K_CodeUser"), QStringLiteral("U-1")}});
        addItem(kB, QStringLiteral("ماست"), {{QStringLiteral("K_CodeFani"), QStringLiteral("F77")}});
        addGroup(QStringLiteral("20"), QStringLiteral("خشکبار"));
        addSection(QStringLiteral("20002"), QStringLiteral("آجیل"));
        addItem(kC, QStringLiteral("پسته"));
        year->exec(QStringLiteral("UPDATE KalaId SET K_GI = '20002' WHERE K_Code = :K"),
                   {{QStringLiteral("K"), kC}});
        for (const QString& k : {kA, kB, kC})
            year->exec(QStringLiteral("INSERT INTO Inventory (A_Code, K_Code) VALUES ('001', :K)"),
                       {{QStringLiteral("K"), k}});
        year->exec(QStringLiteral("INSERT INTO KalaOCode (K_Code, K_OCode) VALUES (:K, 'SEC-9')"),
                   {{QStringLiteral("K"), kB}});
        addUser(5000, QStringLiteral("ALL"));
        CurrentUserCode = QStringLiteral("5000");
        grantAll();
    }
    void TearDown() override
    {
        UnregisterForm(QStringLiteral("TFKalaMinMax"));
        GoodsFormTest::TearDown();
    }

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

    void addUser(int code, const QVariant& viKala)
    {
        if (viKala.typeId() == QMetaType::QString && viKala.toString().isEmpty() && !viKala.isNull()) {
            // An empty list, as text (a bound empty text may arrive as NULL).
            year->exec(
                QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (:C, 'u', '')"),
                {{QStringLiteral("C"), code}});
            return;
        }
        year->exec(QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (:C, :N, :V)"),
                   {{QStringLiteral("C"), code},
                    {QStringLiteral("N"), QStringLiteral("u%1").arg(code)},
                    {QStringLiteral("V"), viKala}});
    }
    void addOutlets()
    {
        year->exec(QStringLiteral("CREATE TABLE Outlet (OzCode VARCHAR(20))"));
        year->exec(QStringLiteral("INSERT INTO Outlet VALUES ('OZ1'), ('OZ2')"));
        year->exec(QStringLiteral("CREATE TABLE CntEdObject (OzCode VARCHAR(20), EdtKind VARCHAR(5), "
                                  "ObjKind VARCHAR(10), ObjCode VARCHAR(30), CHECK (ObjCode <> 'REFUSED'))"));
    }
    int outletRows(const QString& code)
    {
        return count(QStringLiteral("CntEdObject"),
                     QStringLiteral("EdtKind = 'Edt' AND ObjKind = 'Kala' AND ObjCode = :K"),
                     {{QStringLiteral("K"), code}});
    }
    QVariant column(const QString& code, const QString& col)
    {
        return scalar(QStringLiteral("SELECT %1 FROM KalaId WHERE K_Code = :K").arg(col),
                      {{QStringLiteral("K"), code}});
    }
    std::unique_ptr<TFKala> openForm()
    {
        auto f = std::make_unique<TFKala>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->FormActivate();
        return f;
    }
    QStringList shownCodes(TFKala& f)
    {
        QStringList out;
        for (int r = 0; r < f.Model->shownCount(); ++r)
            out << f.Model->value(r, QStringLiteral("K_Code")).toString();
        return out;
    }
};

// ---- The list and its filters ----

struct VisibilityCase {
    const char* what;
    bool hasRow;
    QVariant list;
    QStringList expected;
};

TEST_P(KalaListTest, ListsTheGoodsTheUserMaySee)
{
    const VisibilityCase cases[] = {
        {"ALL", true, QStringLiteral("ALL"), {kA, kB, kC}},
        {"all in another case", true, QStringLiteral("all"), {kA, kB, kC}},
        {"NULL means all", true, QVariant(), {kA, kB, kC}},
        {"empty list", true, QStringLiteral(""), {}},
        {"two codes", true, kA + QStringLiteral(", ") + kC, {kA, kC}},
        {"no Users row", false, QVariant(), {}},
    };
    for (const VisibilityCase& c : cases) {
        year->exec(QStringLiteral("DELETE FROM Users WHERE User_code = 7001"));
        if (c.hasRow)
            addUser(7001, c.list);
        CurrentUserCode = QStringLiteral("7001");
        auto f = openForm();
        EXPECT_EQ(shownCodes(*f), c.expected) << c.what;
    }
}

TEST_P(KalaListTest, GroupSectionAndSupplierNarrowTheList)
{
    year->exec(QStringLiteral("INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (501, 'امانی')"));
    year->exec(QStringLiteral("UPDATE KalaId SET K_Type = 'EG', K_ProviderKind = 'E', K_ProviderCode = 501 "
                              "WHERE K_Code = :K"),
               {{QStringLiteral("K"), kB}});
    auto f = openForm();
    ASSERT_TRUE(f->chooseGroup(QStringLiteral("10")));
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kB}));
    EXPECT_TRUE(f->CxItem->isEnabled());
    ASSERT_TRUE(f->chooseSection(QStringLiteral("10001")));
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kB}));
    f->clearGroup();
    EXPECT_FALSE(f->CxItem->isEnabled());
    EXPECT_EQ(shownCodes(*f).size(), 3);

    f->setSupplierKind(1); // external without a supplier: every external item
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    EXPECT_TRUE(f->CxSupplier->isEnabled());
    f->setSupplierKind(2);
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kC}));
    EXPECT_FALSE(f->CxSupplier->isEnabled());
    f->setSupplierKind(1);
    ASSERT_TRUE(f->chooseSupplier(501));
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    f->setSupplierKind(0);
    EXPECT_EQ(shownCodes(*f).size(), 3);
}

TEST_P(KalaListTest, CodeSearchFallsBackToSecondaryCodes)
{
    auto f = openForm();
    ScriptedDialogs dialogs;
    f->setCodeSearch(QStringLiteral("u-1")); // the user code, in any letter case
    EXPECT_EQ(shownCodes(*f), QStringList{kA});
    f->setCodeSearch(QStringLiteral("F7"));
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.answer(MrOk);
    f->setCodeSearch(QStringLiteral("SEC-9"));
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    EXPECT_EQ(lastText(dialogs), QStringLiteral("این کد بعنوان کد فرعی کالای ماست تعریف شده است."));

    // The secondary code of an item the user may not see names nothing.
    year->exec(QStringLiteral("UPDATE Users SET Vi_Kala = :L WHERE User_code = 5000"), {{QStringLiteral("L"), kA}});
    f->FormActivate();
    f->setCodeSearch(QStringLiteral("SEC-8"));
    f->setCodeSearch(QStringLiteral("SEC-9"));
    EXPECT_TRUE(shownCodes(*f).isEmpty());
    EXPECT_EQ(texts(dialogs).size(), 1);
    year->exec(QStringLiteral("UPDATE Users SET Vi_Kala = 'ALL' WHERE User_code = 5000"));
    f->setCodeSearch(QString());
    f->FormActivate();

    f->setCodeSearch(QStringLiteral("NOWHERE"));
    EXPECT_TRUE(shownCodes(*f).isEmpty());
    f->setCodeSearch(QString());
    EXPECT_EQ(shownCodes(*f).size(), 3);
    // An activation lifts the narrowing to the secondary code's item.
    dialogs.answer(MrOk);
    f->setCodeSearch(QStringLiteral("SEC-9"));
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
    f->setNameSearch(QStringLiteral("ما"));
    EXPECT_EQ(shownCodes(*f), QStringList{kB});
    f->setNameSearch(QStringLiteral("  "));
    EXPECT_EQ(shownCodes(*f).size(), 3);
}

// ---- Rights and forms that come later ----

struct RightCase {
    const char* action;
    std::function<void()> takeAway;
};

TEST_P(KalaListTest, EveryActionTestsItsRightFirst)
{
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
        grantAll();
        c.takeAway();
        auto f = openForm();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f->runAction(QString::fromLatin1(c.action))) << c.action;
        EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()}) << c.action;
        EXPECT_EQ(count(QStringLiteral("KalaId")), 3) << c.action;
    }
}

TEST_P(KalaListTest, ActionsOfLaterFormsSayTheyAreNotAvailableYet)
{
    for (const char* name : {"OpeningStock", "Anbar", "MinMax", "Model", "Sector", "EditPrice", "GroupPrice",
                             "ChangePrice", "KalaPrices", "WebOption", "NewOCode", "OCodeList", "SendScale",
                             "Scale", "ImportPrice", "ImportKala"}) {
        if (QLatin1String(name) == u"Model")
            year->exec(QStringLiteral("UPDATE KalaId SET M_Code = NULL"));
        auto f = openForm();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->locate(kA));
        EXPECT_TRUE(f->runAction(QString::fromLatin1(name))) << name;
        const QString expected = QLatin1String(name) == u"Model"
                                     ? QStringLiteral("براي کالاي مورد نظر طرح بندي انتخاب نشده است.")
                                     : FunctionNotAvailableText();
        EXPECT_EQ(texts(dialogs), QStringList{expected}) << name;
    }
    // The tax identity entry is hidden while reporting to the tax service is off.
    auto f = openForm();
    EXPECT_FALSE(f->runAction(QStringLiteral("TaxKala")));
    // A registered form is opened instead, with its page given.
    QWidget* made = nullptr;
    RegisterFormClass(QStringLiteral("TFKalaMinMax"), [&made](QWidget* owner) -> QWidget* {
        made = new QWidget(owner);
        return made;
    });
    ScriptedDialogs none;
    EXPECT_TRUE(f->runAction(QStringLiteral("MinMax")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->property("Page").toString(), QStringLiteral("Tb_KalaMinMax"));
}

TEST_P(KalaListTest, AClosedYearKeepsOnlyScalesAndStockLimits)
{
    dm0->ThisYearIsActive = false;
    auto f = openForm();
    EXPECT_FALSE(f->BtnNew->isEnabled());
    EXPECT_FALSE(f->BtnEdit->isEnabled());
    EXPECT_FALSE(f->runAction(QStringLiteral("Delete")));
    EXPECT_FALSE(f->runAction(QStringLiteral("DeActiveAll")));
    EXPECT_TRUE(f->action(QStringLiteral("MinMax"))->isEnabled());
    EXPECT_TRUE(f->action(QStringLiteral("Scale"))->isEnabled());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(f->runAction(QStringLiteral("MinMax")));
}

// ---- Creating and editing ----

TEST_P(KalaListTest, FailedCreationShowsTheDialogAgainUntilCancelled)
{
    auto f = openForm();
    ScriptedDialogs dialogs;
    const auto fill = [](const QString& name) {
        return confirmWith<TFKala_NE>([name](TFKala_NE& d) {
            d.selectGroup(QStringLiteral("10"));
            d.groupChosen();
            d.selectSection(QStringLiteral("10001"));
            d.sectionChosen();
            d.cxKalaName->setText(name);
            d.selectUnit1(1);
        });
    };
    dialogs.answer(fill(QStringLiteral("شیر"))); // the name is taken: New_Kala refuses
    dialogs.answer(MrOk);
    dialogs.answer([](QDialog& d) {
        auto& dialog = dynamic_cast<TFKala_NE&>(d);
        // Shown again with the typed code's group and section.
        EXPECT_EQ(dialog.groupCode(), QStringLiteral("10"));
        EXPECT_EQ(dialog.sectionCode(), QStringLiteral("10001"));
        return 2;
    });
    ASSERT_TRUE(f->runAction(QStringLiteral("New")));
    EXPECT_TRUE(texts(dialogs).contains(
        QStringLiteral("نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد")));
    EXPECT_EQ(count(QStringLiteral("KalaId")), 3);

    dialogs.answer(fill(QStringLiteral("دوغ")));
    ASSERT_TRUE(f->runAction(QStringLiteral("New")));
    const QString made = f->currentCode();
    EXPECT_EQ(column(made, QStringLiteral("K_Name1")).toString(), QStringLiteral("دوغ"));
    EXPECT_EQ(made, QStringLiteral("10-001-00000003"));
    EXPECT_EQ(count(QStringLiteral("UsersActivity"), QStringLiteral("Ac_Kind = 1 AND Ref_Nu = :K"),
                    {{QStringLiteral("K"), made}}),
              1);
}

TEST_P(KalaListTest, CreationOffersOpeningStockAndRecordsTheContract)
{
    dm0->ThisYearIsFirst = true;
    auto f = openForm();
    ScriptedDialogs dialogs;
    const auto base = [](TFKala_NE& d, const QString& name) {
        d.selectGroup(QStringLiteral("10"));
        d.groupChosen();
        d.selectSection(QStringLiteral("10001"));
        d.sectionChosen();
        d.cxKalaName->setText(name);
        d.selectUnit1(1);
    };
    dialogs.answer(confirmWith<TFKala_NE>([&](TFKala_NE& d) { base(d, QStringLiteral("دوغ")); }));
    dialogs.answer(MrYes); // the opening stock offer
    dialogs.answer(MrOk);  // its form comes later
    ASSERT_TRUE(f->runAction(QStringLiteral("New")));
    EXPECT_TRUE(texts(dialogs).contains(FunctionNotAvailableText()));
    EXPECT_EQ(count(QStringLiteral("KalaId"), QStringLiteral("K_Name1 = 'دوغ'")), 1);

    // An external item under an agreement: no offer, and its contract row.
    year->exec(QStringLiteral("INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (501, 'تامین کننده')"));
    year->exec(QStringLiteral("INSERT INTO BoAgree (BoAg_Num, ExhID, ExhCode, AgAzDate, AgTaDate, BoAgKind) "
                              "SELECT 1, MAX(ExhRID), 501, '2000-01-01 00:00:00', '2999-12-31 00:00:00', 'P' "
                              "FROM BoExhibitors"));
    const int supplier = scalar(QStringLiteral("SELECT MAX(ExhRID) FROM BoExhibitors")).toInt();
    const int agreement = scalar(QStringLiteral("SELECT MAX(BoAg_Id) FROM BoAgree")).toInt();
    dialogs.runner().clearShown();
    dialogs.answer(confirmWith<TFKala_NE>([&](TFKala_NE& d) {
        base(d, QStringLiteral("کشک"));
        d.setExternalSource(true);
        ASSERT_TRUE(d.selectSupplier(supplier));
        d.RzCheckBox1->setChecked(true);
        d.agreementTicked(true);
        ASSERT_TRUE(d.selectAgreement(agreement));
        d.shareKindChosen(0);
        d.Cx_BoothKalaPrice->setValue(12.5);
    }));
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("New")));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("کالای مورد نظر به درستی به قرارداد تامین کننده اضافه شد"));
    const QString made = scalar(QStringLiteral("SELECT K_Code FROM KalaId WHERE K_Name1 = 'کشک'")).toString();
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT K_ShareKind || ':' || CAST(K_Share AS TEXT) FROM BoKala WHERE K_Code = :K "
                           "AND BoAg_Id = :A AND ExhId = :E"),
            {{QStringLiteral("K"), made}, {QStringLiteral("A"), agreement}, {QStringLiteral("E"), supplier}})
            .toString(),
        QStringLiteral("P:125000"));
}

TEST_P(KalaListTest, TheShownFormNarrowsThroughItsFilterRow)
{
    goods::registerGoodsForms();
    std::unique_ptr<QWidget> w(CreateRegisteredForm(QStringLiteral("TFKala")));
    auto* f = qobject_cast<TFKala*>(w.get());
    ASSERT_NE(f, nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    EXPECT_EQ(f->shownCount(), 3);
    auto* filterRow = gridkit::GridFilterRow::of(*f->cxGrid1);
    ASSERT_NE(filterRow, nullptr);
    filterRow->setFilterText(QStringLiteral("K_Name1"), QStringLiteral("پسته"));
    ASSERT_EQ(f->shownCount(), 1);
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
    const QString kM = QStringLiteral("10-001-00000077");
    addItem(kM, QStringLiteral("کره"),
            {{QStringLiteral("Barcode"), QStringLiteral("626077")},
             {QStringLiteral("K_Type"), QStringLiteral("Ma")},
             {QStringLiteral("K_Class"), QStringLiteral("S")}});
    year->exec(QStringLiteral("INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('001', :K, 4)"),
               {{QStringLiteral("K"), kM}});
    addWarehouse(QStringLiteral("002"), QStringLiteral("فرعی"));
    server::goods::addUsageCheck(
        server::goods::Usage::KalaMovement,
        QStringLiteral("SELECT CASE WHEN :K_Code = '10-001-00000077' THEN 1 ELSE 0 END"));
    TFKala_NE d;
    d.FormKind = 2;
    d.FormInit();
    ASSERT_TRUE(d.fillForEdit(kM));
    EXPECT_EQ(d.cxKalaCode->text(), kM);
    EXPECT_FALSE(d.cxKalaCode->isEnabled());
    EXPECT_FALSE(d.LookupGroup->isEnabled());
    EXPECT_FALSE(d.LookupItem->isEnabled());
    EXPECT_EQ(d.sectionCode(), QStringLiteral("10001"));
    EXPECT_EQ(d.OldBarCode, QStringLiteral("626077"));
    EXPECT_EQ(d.R_Kind->checkedId(), 2); // "Ma" read without regard to case
    EXPECT_EQ(d.Rz_KalaClass->checkedId(), 1);
    // Movements lock tracking and maker; stock rows lock the supply source; stock keeps it active.
    EXPECT_TRUE(d.HasMovements);
    EXPECT_FALSE(d.SerialGroup->isEnabled());
    EXPECT_FALSE(d.LookupSazandeh->isEnabled());
    EXPECT_FALSE(d.Rz_PKind->button(1)->isEnabled());
    EXPECT_FALSE(d.KalaIsActiveGroup->button(0)->isEnabled());
    EXPECT_TRUE(d.anbarTicked(QStringLiteral("001")));
    EXPECT_FALSE(d.anbarTicked(QStringLiteral("002")));

    TFKala_NE other;
    other.FormKind = 2;
    other.FormInit();
    year->exec(QStringLiteral("UPDATE KalaId SET K_Type = 'Go', Active = 0 WHERE K_Code = :K"),
               {{QStringLiteral("K"), kB}});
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
    dialogs.answer(
        confirmWith<TFKala_NE>([](TFKala_NE& d) { d.cxKalaName->setText(QStringLiteral("شیر")); }));
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("Edit")));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("نام کالا نمی توان تکراری باشد."));
    EXPECT_EQ(column(kB, QStringLiteral("K_Name1")).toString(), QStringLiteral("ماست"));

    ASSERT_TRUE(f->locate(kB));
    dialogs.answer(confirmWith<TFKala_NE>([](TFKala_NE& d) {
        d.cxKalaName->setText(QStringLiteral("ماست پرچرب"));
        d.K_PriceTillery->setValue(Currency::fromUnits(900));
    }));
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("Edit")));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("اصلاح شما انجام شد"));
    EXPECT_EQ(column(kB, QStringLiteral("K_Name1")).toString(), QStringLiteral("ماست پرچرب"));
    EXPECT_EQ(column(kB, QStringLiteral("K_GI")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Ac_Desc FROM UsersActivity WHERE Ac_Kind = 2 AND Ref_Nu = :K"),
                     {{QStringLiteral("K"), kB}})
                  .toString(),
              QStringLiteral("اصلاح کالا,NewPF=900,NewPO=0"));
}

// ---- Deleting ----

TEST_P(KalaListTest, DeleteAsksThenDeletesOrSaysWhyNot)
{
    year->exec(QStringLiteral("UPDATE Inventory SET Mojodi = 2 WHERE K_Code = :K"),
               {{QStringLiteral("K"), kA}});
    auto f = openForm();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(f->locate(kA));
    dialogs.answer(MrNo);
    f->runAction(QStringLiteral("Delete"));
    ASSERT_TRUE(f->locate(kA));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->runAction(QStringLiteral("Delete"));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("کالاي مورد نظر در بعضي انبار ها داراي موجودي است"));
    EXPECT_EQ(count(QStringLiteral("KalaId"), QStringLiteral("K_Code = :K"), {{QStringLiteral("K"), kA}}), 1);

    ASSERT_TRUE(f->locate(kC));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->runAction(QStringLiteral("Delete"));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("کالاي مورد نظر به درستي حذف شد"));
    EXPECT_EQ(shownCodes(*f), (QStringList{kA, kB}));
    EXPECT_EQ(f->currentCode(), kB); // the list moves to its last row
    EXPECT_EQ(count(QStringLiteral("UsersActivity"), QStringLiteral("Ac_Kind = 3 AND Ref_Nu = :K"),
                    {{QStringLiteral("K"), kC}}),
              1);
}

TEST_P(KalaListTest, DelKalaMessagesFollowTheCodes)
{
    EXPECT_EQ(goods::delKalaText(-20), QStringLiteral("این کالا دارای قرارداد تامین کننده می باشد"));
    EXPECT_EQ(goods::delKalaText(-6), QStringLiteral("کالاي مورد نظر داراي کارکرد است"));
    EXPECT_EQ(goods::delKalaText(-77),
              QStringLiteral("خطای مدیریت نشده در حذف کالا \r\nError Code is Equal : -77"));
    EXPECT_TRUE(goods::delKalaText(0).isEmpty());
}

// ---- Operations on ticked goods ----

TEST_P(KalaListTest, SelectedGoodsAreDeactivatedInOneTransactionAndRecordedForOutlets)
{
    addOutlets();
    auto f = openForm();
    EXPECT_FALSE(f->action(QStringLiteral("DeActiveSelected"))->isEnabled());
    f->setSelectionMode(true);
    EXPECT_FALSE(f->BtnEdit->isEnabled());
    f->setChecked(kA, true);
    f->setChecked(kC, true);
    EXPECT_EQ(f->LbSelected->text(), QStringLiteral("(2)"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("DeActiveSelected")));
    EXPECT_EQ(lastText(dialogs), kDone);
    EXPECT_EQ(column(kA, QStringLiteral("Active")).toInt(), 0);
    EXPECT_EQ(column(kB, QStringLiteral("Active")).toInt(), 1);
    EXPECT_EQ(column(kC, QStringLiteral("Active")).toInt(), 0);
    EXPECT_EQ(outletRows(kA), 2);
    EXPECT_EQ(outletRows(kB), 0);
    EXPECT_FALSE(f->selectionMode());
    EXPECT_TRUE(f->BtnEdit->isEnabled());

    // Activation takes the deactivation right and records as well.
    f->setSelectionMode(true);
    f->setChecked(kA, true);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("ActiveSelected")));
    EXPECT_EQ(column(kA, QStringLiteral("Active")).toInt(), 1);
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
    year->exec(QStringLiteral("DROP TABLE CntEdObject"));
    year->exec(
        QStringLiteral("CREATE TABLE CntEdObject (OzCode VARCHAR(20), EdtKind VARCHAR(5), "
                       "ObjKind VARCHAR(10), ObjCode VARCHAR(30), CHECK (ObjCode <> '10-001-00000002'))"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("DeActiveSelected")));
    EXPECT_TRUE(lastText(dialogs).startsWith(QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي")));
    EXPECT_EQ(column(kA, QStringLiteral("Active")).toInt(), 1);
    EXPECT_EQ(outletRows(kA), 0);
}

TEST_P(KalaListTest, DeactivatingAllGoodsRecordsEveryItem)
{
    addOutlets();
    auto f = openForm();
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("DeActiveAll")));
    EXPECT_EQ(count(QStringLiteral("KalaId"), QStringLiteral("Active = 1")), 0);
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
        d.selectGroup(QStringLiteral("20"));
        d.groupChosen();
    })); // no section: refused, stays open
    dialogs.answer(MrOk);
    f->runAction(QStringLiteral("ChangeGroup"));
    EXPECT_TRUE(texts(dialogs).contains(QStringLiteral("بخش مورد نظر را انتخاب نمائيد")));
    EXPECT_EQ(column(kA, QStringLiteral("K_GI")).toString(), QStringLiteral("10001"));
    EXPECT_FALSE(f->selectionMode());

    f->setSelectionMode(true);
    f->setChecked(kA, true);
    dialogs.answer(confirmWith<goods::TFChangeGIKala>([](goods::TFChangeGIKala& d) {
        d.selectGroup(QStringLiteral("20"));
        d.groupChosen();
        d.selectSection(QStringLiteral("20002"));
    }));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->runAction(QStringLiteral("ChangeGroup"));
    EXPECT_EQ(lastText(dialogs), kDone);
    EXPECT_EQ(column(kA, QStringLiteral("K_GI")).toString(), QStringLiteral("20002"));
    EXPECT_EQ(count(QStringLiteral("KalaId"), QStringLiteral("K_Code = :K"), {{QStringLiteral("K"), kA}}), 1);
    EXPECT_EQ(outletRows(kA), 2);
    EXPECT_EQ(count(QStringLiteral("UsersActivity"), QStringLiteral("Ac_Kind = 2 AND Ref_Nu = :K"),
                    {{QStringLiteral("K"), kA}}),
              1);
}

TEST_P(KalaListTest, BulkDeleteCountsTheGoodsInUse)
{
    year->exec(QStringLiteral("UPDATE Inventory SET Mojodi = 1 WHERE K_Code = :K"),
               {{QStringLiteral("K"), kA}});
    auto f = openForm();
    f->setSelectionMode(true);
    f->selectAll(true);
    EXPECT_EQ(f->selectedCodes().size(), 3);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("DelSelected")));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("تعداد 1 کالا بدليل کارکرد حذف نشدند"));
    EXPECT_EQ(shownCodes(*f), QStringList{kA});
    EXPECT_EQ(
        count(QStringLiteral("UsersActivity"), QStringLiteral("Ac_Kind = 3 AND Ac_Desc = 'حذف کالای راکد'")),
        2);
}

TEST_P(KalaListTest, SelectedOperationsWithNothingTickedChangeNothingAndReportSuccess)
{
    auto f = openForm();
    f->setSelectionMode(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("DeActiveSelected")));
    EXPECT_EQ(lastText(dialogs), kDone);
    EXPECT_EQ(count(QStringLiteral("KalaId"), QStringLiteral("Active = 1")), 3);
    EXPECT_FALSE(f->selectionMode());
}

// ---- Printing ----

TEST_P(KalaListTest, PrintingRefusesWithoutRowsTemplatesOrTickedGoods)
{
    fdm1->ReportFolder = ws->appFolder + QStringLiteral("/NoReports");
    fdm1->Reports->ReportFolder = fdm1->ReportFolder;
    auto f = openForm();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->GroupLabelClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("کالایی برای چاپ وجود ندارد"));
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("Print")));
    EXPECT_TRUE(lastText(dialogs).startsWith(QStringLiteral("فايل گزارش در مسير مورد نظر يافت نشد")));
    f->setNameSearch(QStringLiteral("هیچ"));
    year->exec(QStringLiteral("DELETE FROM Inventory"));
    year->exec(QStringLiteral("DELETE FROM KalaOCode"));
    year->exec(QStringLiteral("DELETE FROM KalaId"));
    f->refreshList();
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(QStringLiteral("Print")));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
}

TEST_P(KalaListTest, BarcodeNeedsItsRightAndTheCodeOfTheCompanysKind)
{
    auto f = openForm();
    ScriptedDialogs dialogs;
    CurrentAccess.B_ChapBarcode = false;
    dialogs.answer(MrOk);
    f->printBarcode(kA);
    EXPECT_EQ(lastText(dialogs), NoAccessText());
    CurrentAccess.B_ChapBarcode = true;
    dialogs.answer(MrOk);
    f->printBarcode(kB); // no barcode
    EXPECT_EQ(lastText(dialogs), QStringLiteral("براي اين كالا باركد تعريف نشده است"));
    dialogs.answer(MrOk);
    f->printBarcode(kA); // the shared input dialog's barcode page comes later
    EXPECT_EQ(lastText(dialogs), FunctionNotAvailableText());
}

TEST_P(KalaListTest, LabelRowsTakeTheCodesAsValues)
{
    const engine::ResultSet rows = goods::kalaLabelRows({kA, kC, QStringLiteral("x') OR ('1' = '1")});
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("K_Code")).toString(), kA);
    EXPECT_EQ(rows.value(1, QStringLiteral("K_Code")).toString(), kC);
}

TEST(KalaListTemplates, DefaultTemplatesPrintTheirDatasets)
{
    struct Case {
        const char* file;
        const char* dataset;
        QStringList fields;
    } cases[] = {
        {"Rep_kala",
         "Kala",
         {QStringLiteral("K_Code"), QStringLiteral("K_Name1"), QStringLiteral("Name"),
          QStringLiteral("Barcode"), QStringLiteral("K_PrFo")}},
        {"ChapEtiket",
         "MsKala",
         {QStringLiteral("K_Code"), QStringLiteral("K_Name1"), QStringLiteral("K_PrRe"),
          QStringLiteral("P_Fo2")}},
    };
    for (const Case& c : cases) {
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
        for (const QString& f : c.fields)
            row << (f == u"K_PrFo" || f == u"K_PrRe" || f == u"P_Fo2" ? QVariant(qint64(125000))
                                                                      : QVariant(f));
        rows.rows << row;
        QStringList money;
        for (const QString& f : c.fields)
            if (f == u"K_PrFo" || f == u"K_PrRe" || f == u"P_Fo2")
                money << f;
        rep.bindTable(QString::fromLatin1(c.dataset), rows, money);
        try {
            rep.prepare();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.file << ": " << e.what();
        }
    }
}

} // namespace

OUTLET_ON_ALL_ENGINES(KalaListTest);
