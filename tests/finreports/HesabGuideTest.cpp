// The chart-of-accounts guide: its level and scope choices, the user's visibility, printing and export.
#include "core/TestWorkstation.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "finreports/UHesabGuide.h"
#include "server/accounts/AccountsServer.h"
#include "server/core/DefaultTemplates.h"
#include "server/finreports/FinreportsServer.h"
#include "server/shell/ShellServer.h"
#include "support/ScriptedModalRunner.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Checks the chart-of-accounts guide over a small chart of six accounts and three users with
// different visibility. SetUp replaces the chart and adds the users; guide opens the form for one
// of them, setSelection picks level and scope, and shown reads the table back as text. The
// printing test follows the same rows into the report and its exports. Report mode, group flags
// and the sound player are global, so TearDown puts them back.
class HesabGuideTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        m_sounds = installMessageSoundPlayer([](MessageSound) {});
        server::shell::registerShellServer();
        server::accounts::registerAccountsServer();
        server::finreports::registerFinreportsServer();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        const int co = ws->addCompany(u"فروشگاه"_s);
        ws->addYear(co, 1403, u"Shop_1403"_s, false);
        year = ws->connectYear(co, u"Shop_1403"_s);
        auto& db = FDM1->MSConnection1->engineConnection();
        // Starts from an empty chart, because the tests compare complete lists and any account
        // already present would show up in them.
        db.exec(uR"sql(DELETE FROM Accounting_Code)sql"_s);
        // Names carry two leading spaces as stored, except for account 2. That lets the tests tell
        // a list that keeps the indent from one that removes it. Top accounts have no parent and
        // are bound as a null string.
        const struct {
            const char* code;
            const char* name;
            int level;
            const char* parent;
        } chart[] = {
            {"1", "  دارایی", 1, nullptr},      {"1001", "  موجودی نقد", 2, "1"},
            {"10010001", "  صندوق", 3, "1001"}, {"1001000100001", "  صندوق مرکزی", 4, "10010001"},
            {"2", "بدهی", 1, nullptr},          {"2001", "  پرداختنی", 2, "2"},
        };
        for (const auto& a : chart)
            db.exec(uR"sql(
                INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES (:C, :N, :L, :P))sql"_s,
                    {{u"C"_s, QString::fromLatin1(a.code)},
                     {u"N"_s, QString::fromUtf8(a.name)},
                     {u"L"_s, a.level},
                     {u"P"_s, a.parent ? QVariant(QString::fromLatin1(a.parent))
                                       : QVariant(QMetaType::fromType<QString>())}});
        // User 5001 sees everything, 5003 three real accounts and one code that isn't in the
        // chart, and 5004 only a code that isn't there.
        for (const auto& [code, list] :
             {std::pair{5001, "ALL"}, std::pair{5003, "1,1001,2001,9999"}, std::pair{5004, "8888"}})
            db.exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Acc) VALUES (:C, :N, :V))sql"_s,
                    {{u"C"_s, code}, {u"N"_s, u"u%1"_s.arg(code)}, {u"V"_s, QString::fromLatin1(list)}});
    }
    // Runs after a failed ASSERT as well, so neither the design mode nor the group flags leak into
    // the next test.
    void TearDown() override
    {
        report::ReportDesignMode = false;
        GroupWorkFlags = 0;
        year.reset();
        ws.reset();
        installMessageSoundPlayer(std::move(m_sounds));
    }

    // The user code decides which accounts are visible, so a different user needs a new guide.
    std::unique_ptr<TFHesabGuide> guide(const QString& user)
    {
        return std::make_unique<TFHesabGuide>(FDM1->MSConnection1, user);
    }
    // "code:name" per row, as shown.
    static QStringList shown(const TFHesabGuide& g)
    {
        QStringList out;
        // The table has the name in column 0 and the code in column 1, the reverse of the text
        // built here.
        for (int r = 0; r < g.cxGrid1DBTableView1->rowCount(); ++r)
            out << g.cxGrid1DBTableView1->item(r, 1)->text() + u":"_s +
                       g.cxGrid1DBTableView1->item(r, 0)->text();
        return out;
    }
    // One entry for each dialog in the order shown, with empty labels left out and the others
    // joined by a bar.
    static QStringList texts(const testsupport::ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown()) {
            QStringList labels = d.labels;
            labels.removeAll(QString());
            out << labels.join(u" | "_s);
        }
        return out;
    }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> year;

private:
    MessageSoundPlayer m_sounds;
};

TEST_P(HesabGuideTest, LevelAndScopeChooseTheListAndASingleLevelIsListedFlush)
{
    // Level 0 means all levels, whatever the scope. Scope 0 lists the chosen level with those
    // above it and scope 1 that level alone: level 2 gives 1, 1001, 2 and 2001 with the first, but
    // 1001 and 2001 with the second. When just one level is listed, the leading spaces are
    // removed.
    const struct {
        int level;
        int scope;
        QStringList rows;
    } cases[] = {
        {0,
         0,
         {u"1:  دارایی"_s, u"1001:  موجودی نقد"_s, u"10010001:  صندوق"_s, u"1001000100001:  صندوق مرکزی"_s,
          u"2:بدهی"_s, u"2001:  پرداختنی"_s}},
        {0,
         1,
         {u"1:  دارایی"_s, u"1001:  موجودی نقد"_s, u"10010001:  صندوق"_s, u"1001000100001:  صندوق مرکزی"_s,
          u"2:بدهی"_s, u"2001:  پرداختنی"_s}},
        {1, 0, {u"1:دارایی"_s, u"2:بدهی"_s}}, // the group level alone is flush with either scope
        {1, 1, {u"1:دارایی"_s, u"2:بدهی"_s}},
        {2, 0, {u"1:  دارایی"_s, u"1001:  موجودی نقد"_s, u"2:بدهی"_s, u"2001:  پرداختنی"_s}},
        {2, 1, {u"1001:موجودی نقد"_s, u"2001:پرداختنی"_s}},
        {3, 1, {u"10010001:صندوق"_s}},
        {4,
         0,
         {u"1:  دارایی"_s, u"1001:  موجودی نقد"_s, u"10010001:  صندوق"_s, u"1001000100001:  صندوق مرکزی"_s,
          u"2:بدهی"_s, u"2001:  پرداختنی"_s}},
        {4, 1, {u"1001000100001:صندوق مرکزی"_s}},
    };
    // One guide serves all the cases, so each selection must also replace the rows of the one
    // before.
    auto g = guide(u"5001"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.scope);
        g->setSelection(c.level, c.scope);
        EXPECT_EQ(shown(*g), c.rows);
    }
}

TEST_P(HesabGuideTest, OnlyTheAccountsTheUserMaySee)
{
    // The list of codes is taken literally. User 5003 sees 2001 without its parent 2, because 2
    // isn't in the list, and children of 1001 are not added either.
    const struct {
        const char* user;
        QStringList rows;
    } cases[] = {
        {"5003",
         {u"1:  دارایی"_s, u"1001:  موجودی نقد"_s, u"2001:  پرداختنی"_s}}, // an unknown code is no row
        {"5004", {}},                                                      // no listed code exists
        {"7777", {}}, // no Users row: nothing, not everything
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        auto g = guide(QString::fromLatin1(c.user));
        EXPECT_EQ(shown(*g), c.rows);
    }
}

// A plain TEST, since selectionText is static and needs neither a database nor a form.
TEST(HesabGuideSelection, TheMemoFollowsTheScopeEvenWhereTheListsAgree)
{
    // The comparison is exact, including the outer spaces: with the upper levels, levels 1 and 2
    // end in a space and 3 and 4 do not.
    const struct {
        int level;
        const char* withUpper;
        const char* only;
    } cases[] = {
        {0, " همه سطوح", " همه سطوح"},
        {1, " سطح 1 و سطوح بالاتر ", " فقط سطح 1 "},
        {2, " سطح 2 و سطوح بالاتر ", " فقط سطح 2 "},
        {3, " سطح 3 و سطوح بالاتر", " فقط سطح 3 "},
        {4, " سطح 4 و سطوح بالاتر", " فقط سطح 4 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFHesabGuide::selectionText(c.level, 0), QString::fromUtf8(c.withUpper)) << c.level;
        EXPECT_EQ(TFHesabGuide::selectionText(c.level, 1), QString::fromUtf8(c.only)) << c.level;
    }
}

TEST_P(HesabGuideTest, PrintingBindsTheVisibleAccountsWithTrimmedNamesAndTheSelection)
{
    QTemporaryDir folder;
    // The folder is empty at first, so the second Print below finds no template.
    FDM1->Reports->ReportFolder = folder.path();
    testsupport::ScriptedDialogs dialogs;

    // An empty list refuses before any template is looked for.
    auto none = guide(u"5004"_s);
    dialogs.answer(MrOk);
    none->Print();
    ASSERT_EQ(texts(dialogs), QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s});

    auto g = guide(u"5003"_s);
    // Level 2 with its upper levels leaves this user 1, 1001 and 2001.
    g->setSelection(2, 0);
    dialogs.answer(MrOk);
    g->Print();
    // The runner was not cleared, so entry 0 is still the empty list's message and entry 1 is the
    // new one.
    ASSERT_EQ(texts(dialogs).size(), 2);
    EXPECT_TRUE(texts(dialogs)[1].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));

    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == u"Rep_HesabGuide"_s) {
            // Closed at the end of the block by its destructor, so the template is complete on
            // disk before Print looks for it.
            QFile file(QDir(folder.path()).filePath(u"Rep_HesabGuide.fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    report::ReportDesignMode = true; // the desk shows the prepared template instead of printing it
    dialogs.answer(MrOk);
    g->Print();
    report::Report& rep = FDM1->Reports->frxReport1;
    // The template's data set must have been bound by Print. The report object is shared through
    // FDM1, and prepare then builds its pages from those rows.
    ASSERT_TRUE(rep.isBound(u"hesab"_s));
    rep.prepare();
    ASSERT_GE(rep.prepared().pageCount(), 1);
    const auto& page = rep.prepared().pages[0];
    EXPECT_TRUE(page.containsText(u"سطح 2 و سطوح بالاتر"_s));
    EXPECT_TRUE(page.containsText(u"دارایی"_s));
    EXPECT_TRUE(page.containsText(u"موجودی نقد"_s));
    EXPECT_FALSE(page.containsText(u"صندوق"_s)) << "level 3 is below the choice";
    EXPECT_FALSE(page.containsText(u"بدهی"_s)) << "not in the user's list";

    // What the preview exports: the same pages as a spreadsheet and as a PDF.
    const QString xlsx = folder.filePath(u"guide.xlsx"_s);
    rep.exportTo(report::ExportFormat::Xlsx, xlsx);
    // Only the cell values are compared, not their positions, so a change in the layout doesn't
    // break this.
    QStringList cells = testsupport::xlsxCells(xlsx).values();
    EXPECT_TRUE(cells.contains(u"موجودی نقد"_s)) << cells.join(u" | "_s).toStdString();
    EXPECT_TRUE(cells.contains(u"1001"_s));
    const QString pdf = folder.filePath(u"guide.pdf"_s);
    rep.exportTo(report::ExportFormat::Pdf, pdf);
    // Checks only that something was written; the content of the PDF is not read.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_P(HesabGuideTest, ExportNeedsTheGroupFlag)
{
    // This user sees every account, so the refusal can't come from an empty list.
    auto g = guide(u"5001"_s);
    testsupport::ScriptedDialogs dialogs;
    GroupWorkFlags = 0;
    dialogs.answer(MrOk);
    // The refusal is the only dialog, so the export stops before anything else is asked.
    EXPECT_FALSE(g->ExportList(gridkit::GridExportFormat::Text));
    EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
}

// Runs the TEST_P cases of this fixture; the plain TEST above runs once, without an engine.
OUTLET_ON_FORM_ENGINES(HesabGuideTest);

} // namespace
