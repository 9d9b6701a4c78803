// The letterhead designer: its default layout, the canvas limits, the band height and the captions, and a
// saved layout printed where it was designed.
#include "company/UCompanyHeader.h"
#include "core/data/TMSConnection.h"
#include "core/report/UReportPrint.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using company::TFCompanyHeader;

namespace companyheadertest
{

TEST(CompanyHeaderLimits, MovesAndSizesStayOnTheCanvas)
{
    const struct {
        const char* what;
        bool size;
        QPoint by; // the move, or the corner inside the item
        QRect expected;
    } cases[] = {
        {"a plain move", false, {10, 5}, {110, 15, 100, 20}},
        {"left to 40 is not applied", false, {-60, 0}, {100, 10, 100, 20}},
        {"left to 41 is", false, {-59, 0}, {41, 10, 100, 20}},
        {"top to 0 is not applied", false, {0, -10}, {100, 10, 100, 20}},
        {"past the right limit pins", false, {600, 0}, {615, 10, 100, 20}},
        {"past the bottom limit pins", false, {0, 200}, {100, 93, 100, 20}},
        {"a plain size", true, {150, 30}, {100, 10, 150, 30}},
        {"20 wide keeps the width", true, {20, 30}, {100, 10, 100, 30}},
        {"20 high keeps the height", true, {150, 20}, {100, 10, 150, 20}},
        {"wider than the limit ends at it", true, {900, 30}, {100, 10, 615, 30}},
        {"taller than the limit ends at it", true, {150, 300}, {100, 10, 150, 103}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect item(100, 10, 100, 20);
        EXPECT_EQ(c.size ? company::SizedHeaderItem(item, c.by) : company::MovedHeaderItem(item, c.by),
                  c.expected);
    }
}

class CompanyHeader : public testing::Test
{
protected:
    // One installation for the suite; each case its own company.
    static void SetUpTestSuite()
    {
        s_inst = new testsupport::TempInstallation();
        s_master = new TMSConnection;
        s_master->setEngine(&s_inst->engine());
        s_master->setDatabase(engine::kMasterDb);
        s_master->connect();
    }
    static void TearDownTestSuite()
    {
        delete s_master;
        delete s_inst;
    }
    void SetUp() override
    {
        yearDb = u"Shop%1_1403"_s.arg(++s_serial);
        coId = addCompany(db(), s_serial, yearDb);
    }

public:
    // A company with a tax code, a telephone and a description, and its print options: its id.
    static int addCompany(engine::Connection& c, int serial, const QString& yearDb)
    {
        c.exec(uR"sql(INSERT INTO Company (Co_Name, Co_DbName, Co_TaxCode, Co_Tel1, Co_Desc)
                      VALUES (:Name, 'Shop', '123', '0211', 'شرح'))sql"_s,
               {{u"Name"_s, u"فروشگاه %1"_s.arg(serial)}});
        const int id = c.scalar(u"SELECT MAX(Co_Id) FROM Company"_s).toInt();
        c.exec(u"INSERT INTO Years (Co_Id, Year_DbNAme) VALUES (:Co, :Db)"_s,
               {{u"Co"_s, id}, {u"Db"_s, yearDb}});
        c.exec(u"INSERT INTO Co_POptions (Co_Id, Co_HBandHeight, Co_VexaLogoV, Co_TaxV, Co_Tel1V, Co_HDescV) "
               u"VALUES (:Co, 120, 1, 1, 1, 0)"_s,
               {{u"Co"_s, id}});
        return id;
    }

protected:
    engine::Connection& db() { return s_master->engineConnection(); }

    static inline testsupport::TempInstallation* s_inst = nullptr;
    static inline TMSConnection* s_master = nullptr;
    static inline int s_serial = 0;
    QString yearDb;
    int coId = 0;
};

TEST_F(CompanyHeader, AFirstOpeningWritesTheDefaultLayoutEvenWhenCancelled)
{
    {
        TFCompanyHeader form(db(), coId);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(QDialog::Rejected);
        EXPECT_EQ(ModalRunner::exec(form), int(QDialog::Rejected));
    }
    const engine::ResultSet row = db().query(u"SELECT * FROM PHeader WHERE Co_Id = :Co"_s, {{u"Co"_s, coId}});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"T_Name"_s).toInt(), 3);
    EXPECT_EQ(row.value(0, u"L_Name"_s).toInt(), 400);
    EXPECT_EQ(row.value(0, u"W_Add"_s).toInt(), 648);
    EXPECT_EQ(row.value(0, u"FN_Tel1"_s).toString(), u"Tahoma"_s);
    EXPECT_EQ(row.value(0, u"A_Mail"_s).toString(), u"Center"_s);
    EXPECT_EQ(row.value(0, u"H_Image"_s).toInt(), 47);
    // A second opening keeps the row.
    TFCompanyHeader again(db(), coId);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM PHeader WHERE Co_Id = :Co"_s, {{u"Co"_s, coId}}).toInt(), 1);
    EXPECT_EQ(again.item(u"Code"_s)->text, u"Tax:123"_s);
}

// The company's columns reach the layout's items whatever case the engine answers their names in.
class CompanyHeaderEngines : public testing::TestWithParam<engine::EngineKind>
{
};

TEST_P(CompanyHeaderEngines, TheItemsShowTheCompanysValues)
{
    testsupport::TempInstallation inst(GetParam());
    TMSConnection master;
    master.setEngine(&inst.engine());
    master.setDatabase(engine::kMasterDb);
    master.connect();
    const int id = CompanyHeader::addCompany(master.engineConnection(), 1, u"Shop1_1403"_s);
    TFCompanyHeader form(master.engineConnection(), id);
    EXPECT_EQ(form.item(u"Code"_s)->text, u"Tax:123"_s);
    EXPECT_EQ(form.item(u"Tel1"_s)->text, u"Tel1:0211"_s);
}

OUTLET_ON_FORM_ENGINES(CompanyHeaderEngines);

TEST_F(CompanyHeader, BandHeightHoldsTheNameAndTheVisibleItemsOnly)
{
    TFCompanyHeader form(db(), coId);
    const struct {
        const char* what;
        bool descVisible;
        int height;
        bool accepted;
    } cases[] = {
        {"80 with the name ending at 24", false, 80, true},
        {"below the hidden description's foot", false, 85, true},
        {"below the shown description's foot", true, 85, false},
        {"at the shown description's foot", true, 91, true},
        {"below 80", false, 79, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVariantList ticked(8, false);
        ticked[5] = c.descVisible;
        form.setVisibleItems(ticked);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_EQ(form.ApplyBandHeight(c.height), c.accepted);
        if (c.accepted)
            EXPECT_EQ(
                db().scalar(u"SELECT Co_HBandHeight FROM Co_POptions WHERE Co_Id = :Co"_s, {{u"Co"_s, coId}})
                    .toInt(),
                c.height);
    }
}

TEST_F(CompanyHeader, AnEmptyCaptionKeepsThePreviousOne)
{
    TFCompanyHeader form(db(), coId);
    ASSERT_TRUE(form.select(u"Tel1"_s));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) {
            d.findChild<QLineEdit*>(u"Edit"_s)->setText(QString());
            return 1;
        });
        form.ChangeCaption();
    }
    EXPECT_EQ(form.CLTel1, u"Tel1:"_s);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) {
            d.findChild<QLineEdit*>(u"Edit"_s)->setText(u"تلفن:"_s);
            return 1;
        });
        form.ChangeCaption();
    }
    EXPECT_EQ(form.item(u"Tel1"_s)->text, u"تلفن:0211"_s);
}

TEST_F(CompanyHeader, ASavedLayoutPrintsWhereItWasDesigned)
{
    {
        TFCompanyHeader form(db(), coId);
        form.setVisibleItems({true, true, false, false, false, false, false, false});
        ASSERT_TRUE(form.select(u"Tel1"_s));
        form.moveSelected({-200, 20}); // to 225, 51
        form.sizeSelected({150, 22});
        form.setSelectedAlignment(Qt::AlignLeft);
        form.setProductNameShown(false);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(6); // yes
        dialogs.answer(1);
        EXPECT_TRUE(form.SaveChanges());
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
    }
    report::TReportService service;
    service.setMaster(s_master, coId, yearDb);
    report::Report rep;
    rep.loadFromXml(R"xml(<report name="R"><page name="Page1" width="210" height="297">
        <band kind="MasterData" name="MasterData1" height="20"/></page></report>)xml");
    service.AddHeadrToReport(rep);
    const report::Band& band = rep.design().pages.at(0).bands.at(0);
    const report::ReportObject* tel = nullptr;
    for (const report::ReportObject& o : band.objects)
        if (o.text.contains(u"Co_Tel1"_s))
            tel = &o;
    ASSERT_NE(tel, nullptr);
    EXPECT_EQ(tel->rect, QRectF(225, 51, 150, 22));
    EXPECT_TRUE(tel->alignment & Qt::AlignLeft);
    rep.prepare();
    bool found = false;
    for (const report::PreparedObject& o : rep.prepared().pages.at(0).objects)
        if (o.text.contains(u"0211"_s)) {
            found = true;
            // The band starts at the page's left and top margins (10 mm).
            EXPECT_NEAR(o.rect.top(), report::unitsFromMm(10) + 51, 0.5);
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(
        db().scalar(u"SELECT Co_VexaLogoV FROM Co_POptions WHERE Co_Id = :Co"_s, {{u"Co"_s, coId}}).toInt(),
        0);
}

} // namespace companyheadertest
