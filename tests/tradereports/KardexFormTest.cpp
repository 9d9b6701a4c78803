// The item ledger cards and the stock of one item or one warehouse on the trade-report frame: the running
// balance and its rounding, the package count, the card's start from a stock row, the card's totals and
// rows from one reader, the drill-down by column with and without each right, the two reports' "in stock"
// modes and the detail levels.
#include "server/stock/TradeLinesFixture.h"

#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridDetailLevels.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "core/ui/PickerRows.h"
#include "support/ScriptedModalRunner.h"
#include "tradereports/TradeBalance.h"
#include "tradereports/URepKardexKala.h"
#include "tradereports/URepStockLists.h"
#include "tradereports/USelectAnbar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace tradereports;

namespace kardex_form_test
{

TEST(TradeBalanceTest, TheSumIsCarriedUnroundedAndEachRowRoundedAtTheThirdDecimal)
{
    engine::ResultSet rows;
    rows.columns = {u"Vorodi"_s, u"Khoroji"_s};
    rows.rows = {{5.0, 0.0}, {0.0, 7.5}, {0.0004, 0.0}, {0.0004, 0.0}};
    fillRunningBalance(rows, 10, u"Vorodi"_s, u"Khoroji"_s, u"Mandeh"_s);
    QList<double> balance;
    for (const engine::Row& r : rows.rows)
        balance << r.value(2).toDouble();
    EXPECT_EQ(balance, (QList<double>{15, 7.5, 7.5, 7.501}));
    const struct {
        double value, rounded;
    } cases[] = {{2.0005, 2.001}, {-2.0005, -2.001}, {1.0004999, 1.0},
                 {0.0004, 0},     {-0.0004, 0},      {12.3456, 12.346}};
    for (const auto& c : cases)
        EXPECT_EQ(roundQuantity3(c.value), c.rounded) << c.value;
}

TEST(TradeBalanceTest, PackagesAndTheCardsStartFromAStockRow)
{
    const struct {
        double units, perPackage;
        std::optional<double> packages;
    } cases[] = {{24, 12, 2.0}, {10, 3, 3.33}, {17, 8, 2.12}, {19, 8, 2.38}, {5, 0, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PackageCount(c.units, c.perPackage), c.packages) << c.units << '/' << c.perPackage;
    EXPECT_EQ(KardexStartFromStockRow(QDate(2025, 5, 31)), QDate(2025, 2, 28));
    EXPECT_EQ(KardexStartFromStockRow(QDate(2024, 5, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(KardexStartFromStockRow(QDate(2025, 7, 15)), QDate(2025, 4, 15));
}

// The counter-sale viewer as the drill-down meets it.
class FakeTillViewer : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    static inline int opened = 0;
    Q_INVOKABLE void OpenInvoice(int rNu) { opened = rNu; }
};

class KardexFormTest : public TradeLinesFixture
{
protected:
    void SetUp() override
    {
        TradeLinesFixture::SetUp(); // note 1: A 10 and B 5 into 100, 1403/01/10
        if (HasFatalFailure())
            return;
        conn.setEngine(&inst->engine());
        conn.setDatabase(u"Shop_1403"_s);
        conn.connect();
        ASSERT_GT(issue(Kind::Sale, doc({at(kA, 2, 1500)}).header, 7).returnValue, 0);
        db->exec(u"UPDATE H_Ghabz SET GH_Date = '1403/01/12' WHERE GH_Kind = 1"_s);
    }
    void TearDown() override
    {
        CurrentAccess = TAccess();
        UnregisterForm(u"TFReviewTillery"_s);
        TradeLinesFixture::TearDown();
    }

    std::unique_ptr<TFRepKardexKala> card(KardexKind kind = KardexKind::Plain)
    {
        auto f = std::make_unique<TFRepKardexKala>(&conn, u"5001"_s, kind, nullptr);
        f->resize(1300, 700);
        f->show();
        f->L_CODE_ANBAR_K->setText(u"100"_s);
        f->L_NAME_ANBAR_K->setText(u"اصلي"_s);
        f->L_CODE_KALA_K->setText(kA);
        f->AzEdit->setText(u"1403/01/11"_s);
        f->TaEdit->setText(u"1403/12/29"_s);
        return f;
    }
    static QStringList messages(const testsupport::ScriptedDialogs& d) { return testsupport::shownTexts(d); }

    TMSConnection conn;
};

TEST_P(KardexFormTest, TheCardsTotalsAndRowsComeFromOneReaderAndEitherDateMarksThePrintStale)
{
    auto f = card();
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(f->E_MandeAzGhabl_K->text(), u"10"_s);
    EXPECT_EQ(f->EdInput->text(), u"0"_s);
    EXPECT_EQ(f->EdOutPut->text(), u"2"_s);
    EXPECT_EQ(f->EdMandeh->text(), u"8"_s);
    ASSERT_EQ(f->rows().rowCount(), 1);
    EXPECT_DOUBLE_EQ(f->rows().value(0, u"Mandeh"_s).toDouble(), 8);
    EXPECT_EQ(f->rows().value(0, u"NuFO"_s).toInt(), 7);
    EXPECT_EQ(f->cxGrid1->currentIndex().row(), 0) << "the latest movement is current";
    EXPECT_FALSE(f->TEST_MOD);
    f->TaEdit->setText(u"1403/06/01"_s);
    EXPECT_TRUE(f->TEST_MOD) << "a new to-date heads other rows too";
    // No warehouse: the message, then the warehouse picker (not published here), and nothing computed.
    f->L_CODE_ANBAR_K->clear();
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    dialogs.answer(1);
    EXPECT_FALSE(f->Compute());
    ASSERT_EQ(messages(dialogs).size(), 2);
    EXPECT_EQ(messages(dialogs).first(), KardexNoWarehouseText());
}

TEST_P(KardexFormTest, TheDrillDownFollowsTheColumnAndTheRightOfItsDocument)
{
    int viewed = 0;
    RegisterFormClass(u"TFReviewTillery"_s, [&](QWidget* owner) {
        ++viewed;
        return new FakeTillViewer(owner);
    });
    auto f = card(KardexKind::Valued);
    ASSERT_TRUE(f->Compute());
    ASSERT_EQ(f->rows().rowCount(), 1);
    // A counter-sale number on the row (as a counter sale's note gives it).
    engine::ResultSet r = f->rows().rows();
    r.rows[0][r.columnIndex(u"NuTillery"_s)] = 3;
    f->rows().setRows(r);
    // The messages a double click on the field's cell shows (`shown` of them expected).
    const auto at = [&](const QString& field, int shown = 1) {
        f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(0, gridkit::columnOfKey(*f->cxGrid1, field)));
        testsupport::ScriptedDialogs dialogs;
        for (int i = 0; i < shown; ++i)
            dialogs.answer(1);
        f->View_Cell();
        return messages(dialogs);
    };
    // Without any right: the sale and the note say so; the counter sale needs none.
    EXPECT_EQ(at(u"NuFO"_s), QStringList{NoAccessText()});
    EXPECT_EQ(at(u"NuGhabz"_s), QStringList{NoAccessText()});
    EXPECT_EQ(at(u"Khoroji"_s), QStringList{NoAccessText()}) << "every other column opens the note";
    FakeTillViewer::opened = 0;
    at(u"NuTillery"_s); // the viewer itself runs modally
    EXPECT_EQ(FakeTillViewer::opened, 3);
    EXPECT_EQ(viewed, 1);
    // A zero number opens nothing, whatever the right.
    EXPECT_TRUE(at(u"NuKH"_s, 0).isEmpty());
    EXPECT_TRUE(at(u"NubFO"_s, 0).isEmpty());
    // With the issue notes' view right the right passes: the editor's host (no main form here) answers.
    CurrentAccess.F_HavalehAnbar = AccessToAmaliat{TypeAmaliat::FA_View};
    const QStringList note = at(u"NuGhabz"_s);
    ASSERT_EQ(note.size(), 1);
    EXPECT_NE(note.first(), NoAccessText());
    // The production columns need their right.
    r.rows[0][r.columnIndex(u"NuManF_H"_s)] = 4;
    f->rows().setRows(r);
    EXPECT_EQ(at(u"NuManF_H"_s), QStringList{NoAccessText()});
}

// The main form as the note drill-down reaches it: the children it holds by name.
class NoteHost : public MdiHost
{
public:
    QWidget main;
    QList<QPointer<QWidget>> children;
    int shown = 0;
    QWidget* mainForm() override { return &main; }
    QWidget* find(const QString& name) override
    {
        for (const QPointer<QWidget>& w : children)
            if (w && w->objectName() == name)
                return w;
        return nullptr;
    }
    void bringForward(QWidget*) override {}
    void add(QWidget* form) override
    {
        form->setParent(&main);
        children << form;
    }
    void show(QWidget*) override { ++shown; }
};

// A note opened from the card while a note editor is open frees that editor (without a question) and
// shows the note in a new one.
TEST_P(KardexFormTest, ANoteOpenedFromTheCardReplacesAnOpenNoteEditor)
{
    NoteHost host;
    MdiHostHook.publish([&host] { return static_cast<MdiHost*>(&host); });
    int made = 0;
    RegisterFormClass(u"TFEditGhabzAnbar"_s, [&](QWidget* owner) {
        ++made;
        return new QWidget(owner);
    });
    const TAccess saved = CurrentAccess;
    CurrentAccess.F_HavalehAnbar = AccessToAmaliat{TypeAmaliat::FA_View};
    auto f = card(KardexKind::Valued);
    ASSERT_TRUE(f->Compute());
    ASSERT_EQ(f->rows().rowCount(), 1);
    const auto openNote = [&] {
        f->cxGrid1->setCurrentIndex(
            f->cxGrid1->model()->index(0, gridkit::columnOfKey(*f->cxGrid1, u"NuGhabz"_s)));
        testsupport::ScriptedDialogs dialogs; // any message fails the test
        f->View_Cell();
    };
    openNote();
    ASSERT_EQ(made, 1);
    QPointer<QWidget> first = host.find(u"FEditGhabzAnbar"_s);
    ASSERT_TRUE(first);
    openNote();
    EXPECT_EQ(made, 2) << "a new editor";
    EXPECT_EQ(host.shown, 2);
    QWidget* second = host.find(u"FEditGhabzAnbar"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(!first || first->objectName().isEmpty()) << "the open editor is let go";
    EXPECT_EQ(second->property("EdGhabzNu").toString(), f->rows().value(0, u"NuGhabz"_s).toString());
    CurrentAccess = saved;
    UnregisterForm(u"TFEditGhabzAnbar"_s);
    MdiHostHook.withdraw();
}

TEST_P(KardexFormTest, InStockModesDifferAndDetailLevelsFollowTheItem)
{
    // B: -1 in 100, -2 in 101; A: 0 in 101.
    db->exec(u"UPDATE Inventory SET Mojodi = 0 WHERE A_Code = '101' AND K_Code = :K"_s, {{u"K"_s, kA}});
    db->exec(u"UPDATE Inventory SET Mojodi = -1 WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kB}});
    db->exec(u"UPDATE Inventory SET Mojodi = -2 WHERE A_Code = '101' AND K_Code = :K"_s, {{u"K"_s, kB}});
    db->exec(u"INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (5001, 'u', 'ALL')"_s);
    TFRepStockList item(&conn, u"5001"_s, StockListKind::OneItem, nullptr);
    item.show();
    const auto codes = [](const TFRepStockList& f, const QString& field) {
        QStringList out;
        for (int i = 0; i < f.rows().rowCount(); ++i)
            out << f.rows().value(i, field).toString();
        return out;
    };
    item.CodeLabel->setText(kB);
    item.CreateReport();
    EXPECT_EQ(codes(item, u"A_Code"_s), (QStringList{u"100"_s, u"101"_s}));
    item.ModeInStock->setChecked(true);
    item.CreateReport();
    EXPECT_TRUE(codes(item, u"A_Code"_s).isEmpty()) << "negative stock is not stock";
    TFRepStockList warehouse(&conn, u"5001"_s, StockListKind::OneWarehouse, nullptr);
    warehouse.show();
    warehouse.CodeLabel->setText(u"101"_s);
    warehouse.ModeInStock->setChecked(true);
    warehouse.CreateReport();
    EXPECT_EQ(codes(warehouse, u"K_Code"_s), QStringList{kB}) << "only the stock of exactly 0 is left out";

    // A model row of A gives its level; B, without any, hides it again.
    db->exec(u"INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES ('Z9999999', 'س')"_s);
    db->exec(u"INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES ('M1', 'طرح يک', 'Z9999999')"_s);
    db->exec(u"INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('100', :K, 'M1', 3)"_s,
             {{u"K"_s, kA}});
    item.ModeAll->setChecked(true);
    item.CodeLabel->setText(kA);
    item.CreateReport();
    EXPECT_TRUE(item.Details->levelShown(0));
    EXPECT_FALSE(item.Details->levelShown(1));
    ASSERT_EQ(item.Details->levelRows(0).rowCount(), 1) << "the first warehouse's row is current";
    EXPECT_DOUBLE_EQ(item.Details->levelRows(0).value(0, u"T_Qty"_s).toDouble(), 3);
    item.CodeLabel->setText(kB);
    item.CreateReport();
    EXPECT_FALSE(item.Details->levelShown(0));
    EXPECT_TRUE(item.Details->isHidden());
}

TEST_P(KardexFormTest, TheWarehousePickerListsTheItemsWarehousesTheUserSeesAndNarrowsThem)
{
    db->exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('771', 'انبار شمال'), ('772', 'انبار جنوب')"_s);
    db->exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('771', :K, 1), ('772', :K, 2)"_s,
             {{u"K"_s, kA}});
    db->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Anbar) VALUES
        (7001, 'u', '100,771'), (7002, 'v', 'ALL'))sql"_s);
    const auto listed = [](const TFSelectAnbar& p) {
        QStringList out;
        for (int r = 0; r < p.MSAnbar->rowCount(); ++r)
            out << p.MSAnbar->value(r, u"A_Code"_s).toString();
        return out;
    };
    TFSelectAnbar some(&conn, u"7001"_s);
    some.KalaCode = kA;
    some.InitForm();
    EXPECT_EQ(listed(some), (QStringList{u"100"_s, u"771"_s})) << "772 lies outside the user's list";
    TFSelectAnbar all(&conn, u"7002"_s);
    all.setProperty("KalaCode", kA); // as the production editor sets it, by name
    QMetaObject::invokeMethod(&all, "InitForm");
    EXPECT_EQ(listed(all), (QStringList{u"100"_s, u"101"_s, u"771"_s, u"772"_s}));
    // The name box narrows by name, the code box by code; Delete empties a box.
    all.show();
    all.Cx_Name->setText(u"جنوب"_s);
    EXPECT_EQ(listed(all), QStringList{u"772"_s});
    EXPECT_EQ(all.property("A_Code").toString(), u"772"_s);
    EXPECT_EQ(all.property("A_Name").toString(), u"انبار جنوب"_s);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(all.Cx_Name, &del);
    EXPECT_TRUE(all.Cx_Name->text().isEmpty());
    EXPECT_EQ(listed(all).size(), 4);
    all.cx_Code->setText(u"77"_s);
    EXPECT_EQ(listed(all), (QStringList{u"771"_s, u"772"_s}));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    all.cx_Code->setFocus();
    QCoreApplication::sendEvent(all.cx_Code, &enter);
    EXPECT_EQ(all.focusWidget(), all.Grid) << "Enter in the code box goes to the list";
    QCoreApplication::sendEvent(all.Grid, &enter);
    EXPECT_EQ(all.result(), QDialog::Accepted) << "Enter in the list is OK";
    // Nothing to choose: the message, the picker stays open.
    TFSelectAnbar none(&conn, u"7002"_s);
    none.KalaCode = u"no such item"_s;
    none.InitForm();
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    none.Ok();
    EXPECT_EQ(messages(dialogs), QStringList{NoWarehouseToChooseText()});
    EXPECT_EQ(none.result(), 0);
}

OUTLET_ON_FORM_ENGINES(KardexFormTest);

} // namespace kardex_form_test

#include "KardexFormTest.moc"
