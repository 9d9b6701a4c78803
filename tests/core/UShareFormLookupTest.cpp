// The lookups of the shared input dialog (regions, warehouses) on the year connection, on each engine.
// The region and warehouse tables belong to subsystems not built yet: the fixture creates them.

#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"

#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace
{

// Works on a temporary installation with just the two lookup tables. The form uses whatever
// connection it is given, so one connection to the master database is enough.
class ShareFormLookupTest : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // Replaces the message sound with a silent one and keeps the previous player, which
        // TearDown puts back for later tests.
        m_previous = installMessageSoundPlayer([](MessageSound) {});
        conn.setEngine(&inst.engine());
        conn.setDatabase(engine::kMasterDb);
        conn.connect();
        run(R"(CREATE TABLE Guy_Region (GR_Id INT NOT NULL PRIMARY KEY, GR_Name TEXT, GR_Parent INT))");
        run(R"(CREATE TABLE AnbarId (A_Code VARCHAR(10) NOT NULL PRIMARY KEY, A_Name TEXT))");
        // The name with an apostrophe is bound as a parameter here and has to come back unchanged
        // in the list.
        for (const auto& [id, name] :
             {std::pair{1, "شمال"}, std::pair{2, "O'Hara Street"}, std::pair{3, "جنوب"}}) {
            TMSQuery q(conn);
            q.setSqlText(R"sql(INSERT INTO Guy_Region (GR_Id, GR_Name) VALUES (:Id, :Name))sql");
            q.setParam("Id", id);
            q.setParam("Name", QString::fromUtf8(name));
            q.execSql();
        }
        // Inserted out of code order, so the expected list shows sorting and not insertion order.
        // Warehouses 900 and 950 must not appear on the stock-taking page.
        for (const auto& [code, name] : {std::pair{"002", "فروشگاه"}, std::pair{"001", "مرکزي"},
                                         std::pair{"900", "ضايعات"}, std::pair{"950", "امانی"}}) {
            TMSQuery q(conn);
            q.setSqlText(R"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES (:Code, :Name))sql");
            q.setParam("Code", QString::fromLatin1(code));
            q.setParam("Name", QString::fromUtf8(name));
            q.execSql();
        }
    }
    void TearDown() override { installMessageSoundPlayer(std::move(m_previous)); }

    // The column types pass through the engine's dialect first, so one table definition serves
    // every engine.
    void run(const char* ddl)
    {
        TMSQuery q(conn);
        q.setSqlText(conn.engineConnection().dialect().expandTypes(QString::fromUtf8(ddl)));
        q.execSql();
    }

    static QStringList items(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    // Declared before the connection, so it is destroyed after it: the connection never outlives
    // its engine.
    testsupport::TempInstallation inst{GetParam()};
    TMSConnection conn;

private:
    MessageSoundPlayer m_previous;
};

TEST_P(ShareFormLookupTest, RegionPageListsRegionsAndHandsBackTheChosenParent)
{
    testsupport::ScriptedDialogs dialogs;
    TFShareForm form(&conn);
    auto& page = form.selectPage<Tb_GuyRegion_NE>();
    // There is no list entry to select yet, so the page has to remember the id and select it once
    // the regions are loaded.
    page.setParentRegionId(2); // an edited region's parent, set before the list is open
    QVariant chosen;
    dialogs.answer([&](QDialog& d) {
        EXPECT_EQ(page.L_ParentRegion->count(), 4); // the "none" entry and three regions
        EXPECT_EQ(page.L_ParentRegion->currentText(), "O'Hara Street");
        // Picks by text, so the test does not depend on the order of the regions; the id handed
        // back must then be 3.
        page.L_ParentRegion->setCurrentIndex(page.L_ParentRegion->findText(QString::fromUtf8("جنوب")));
        page.Cx_RName->setText("Centre");
        page.acceptClick();
        chosen = page.parentRegionId();
        return d.result();
    });
    EXPECT_EQ(form.showModal(), MrShareAccept);
    EXPECT_EQ(chosen.toInt(), 3);
}

// The blank entry comes first, then 001 and 002, so index 2 is warehouse 002, and the code label
// follows the selection at once.
TEST_P(ShareFormLookupTest, StockTakingListsCountableWarehousesInCodeOrderAndShowsTheCode)
{
    testsupport::ScriptedDialogs dialogs;
    TFShareForm form(&conn);
    auto& page = form.selectPage<Tb_StockTacking>();
    page.Cx_StockNum->setText("4");
    dialogs.answer([&](QDialog& d) {
        EXPECT_EQ(items(page.LookupAnbar),
                  (QStringList{QString(), QString::fromUtf8("مرکزي"), QString::fromUtf8("فروشگاه")}));
        page.LookupAnbar->setCurrentIndex(2);
        EXPECT_EQ(page.L_ACode->text(), "002");
        page.acceptClick();
        return d.result();
    });
    EXPECT_EQ(form.showModal(), MrShareAccept);
    EXPECT_EQ(page.warehouseCode(), "002");
    EXPECT_EQ(page.stockNumber(), 4);
}

OUTLET_ON_FORM_ENGINES(ShareFormLookupTest);

} // namespace
