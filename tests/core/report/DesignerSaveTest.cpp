// The designer's save handler on a master database: new templates, edits, save-as copies; file and row
// always together.
#include "ReportFixture.h"

#include "core/report/DesignProperties.h"
#include "core/report/DesignerSave.h"
#include "core/report/Report.h"
#include "core/report/UReportDesigner.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace report;

namespace designersavetest
{

// One installation and one master connection serve the whole suite, while each test gets its own
// company number and report folder. Rows and files of different tests therefore never meet, and
// the exact row counts and folder listings hold whatever ran before. A test seeds rows and files,
// scripts the dialog answers, calls the save handler, then compares the RepItem row with the file.
class DesignerSave : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_install = new testsupport::TempInstallation(engine::EngineKind::Sqlite);
    }
    // The connection was opened from the installation, so it is released first.
    static void TearDownTestSuite()
    {
        s_master.reset();
        delete s_install;
        s_install = nullptr;
    }

    void SetUp() override
    {
        // Opened by the first test and reused by the later ones. It is static and outlives each
        // fixture object, so the plain pointer handed to `m_save` below stays valid for the whole
        // test.
        if (!s_master)
            s_master = s_install->connect();
        // Counts up from 100: the first test works as company 101 in the folder reports101.
        m_company = ++s_company;
        m_folder = s_install->filePath(u"reports%1"_s.arg(m_company));
        QDir().mkpath(m_folder);
        m_save.setMaster(s_master.get(), m_company, m_folder);
    }

    engine::Connection& master() { return *s_master; }

    // Adds a template row for this test's company and returns its RepId. An empty `baseName` or a
    // zero `baseId` is stored as NULL, which marks a template that is no copy. The name also
    // serves as RepUserName.
    int insertRow(const QString& name, const QByteArray& data, const QString& baseName = {}, int baseId = 0)
    {
        master().exec(
            uR"sql(INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName, BaseOnName, BaseOnID,
                                                  RepFileSize, RepFileData, IsReadOnly)
                             VALUES (:Co, 1, :Name, :Name, :BaseName, :BaseId, :Size, :Data, 0))sql"_s,
            {{u"Co"_s, m_company},
             {u"Name"_s, name},
             {u"BaseName"_s, baseName.isEmpty() ? QVariant() : QVariant(baseName)},
             {u"BaseId"_s, baseId ? QVariant(baseId) : QVariant()},
             {u"Size"_s, int(data.size())},
             {u"Data"_s, data}});
        // The id is read back by company and name, so a test must not insert the same name twice.
        return master()
            .scalar(u"SELECT RepId FROM RepItem WHERE Co_ID = :Co AND RepFileName = :Name"_s,
                    {{u"Co"_s, m_company}, {u"Name"_s, name}})
            .toInt();
    }
    void writeFile(const QString& name, const QByteArray& data)
    {
        QFile f(QDir(m_folder).filePath(name));
        // A failed assertion here leaves only this helper; the calling test runs on. The file is
        // closed when `f` goes out of scope, so the bytes are on disk before the handler reads
        // them.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray readFile(const QString& name) const
    {
        QFile f(QDir(m_folder).filePath(name));
        // A file that cannot be opened reads as empty bytes, so comparing with a non-empty design
        // also proves that the file exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    engine::ResultSet row(const QString& name)
    {
        return master().query(u"SELECT * FROM RepItem WHERE Co_ID = :Co AND RepFileName = :Name"_s,
                              {{u"Co"_s, m_company}, {u"Name"_s, name}});
    }
    int rowCount()
    {
        return master()
            .scalar(u"SELECT COUNT(*) FROM RepItem WHERE Co_ID = :Co"_s, {{u"Co"_s, m_company}})
            .toInt();
    }
    // The save dialog answered with a typed name; the description box with `description` (none: cancelled).
    static void typeName(testsupport::ScriptedDialogs& dialogs, const QString& typed)
    {
        // Queues an answer that runs later, when the dialog opens, hence the capture by value.
        // Answers must be queued in the order the dialogs appear: file name first, description
        // second.
        dialogs.answer([typed](QDialog& d) {
            auto* files = qobject_cast<QFileDialog*>(&d);
            EXPECT_NE(files, nullptr);
            // EXPECT_NE does not stop the lambda, so the pointer is tested again before use.
            if (files)
                files->selectFile(typed);
            return int(QDialog::Accepted);
        });
    }
    static void describe(testsupport::ScriptedDialogs& dialogs, const QString& description)
    {
        dialogs.answer([description](QDialog& d) {
            if (auto* edit = d.findChild<QLineEdit*>(u"Edit"_s))
                edit->setText(description);
            return 1;
        });
    }

    static inline testsupport::TempInstallation* s_install = nullptr;
    static inline std::unique_ptr<engine::Connection> s_master;
    static inline int s_company = 100;
    int m_company = 0;
    QString m_folder;
    TReportDesignerSave m_save;
};

// The typed name becomes only the user's name for the copy; the file and RepFileName take the base
// name with the next four-digit number.
TEST_F(DesignerSave, SaveAsWritesTheNextCopyAndLeavesTheBaseByteForByte)
{
    const QByteArray base = reportfixture::pagedTemplate();
    const int baseId = insertRow(u"Rep_kala"_s, base);
    // The copies 0001 to 0003 exist as rows only, with no files in the folder, so the expected
    // 0004 can come only from the table.
    for (int n = 1; n <= 3; ++n)
        insertRow(u"Rep_kala000%1"_s.arg(n), base, u"Rep_kala"_s, baseId);
    writeFile(u"Rep_kala.fr3"_s, base);

    Report report;
    report.loadFromFile(QDir(m_folder).filePath(u"Rep_kala.fr3"_s));
    report.setObjectText(u"TitleText"_s, u"changed"_s);
    // Taken before saving and passed to the handler, so the row and the file can be compared with
    // the very bytes handed over.
    const QByteArray design = report.saveToXml();
    m_save.DesignerState = DS_Edit;
    m_save.BaseRepFileName = u"Rep_kala"_s;
    {
        testsupport::ScriptedDialogs dialogs;
        typeName(dialogs, u"نسخه من.fr3"_s);
        describe(dialogs, u"براي فروشگاه"_s);
        m_save.frxDesigner1SaveReport(report, true, design);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().front().objectName, u"SaveDialog1"_s);
    }
    const engine::ResultSet copy = row(u"Rep_kala0004"_s);
    ASSERT_EQ(copy.rowCount(), 1);
    EXPECT_EQ(copy.value(0, u"BaseOnName"_s).toString(), u"Rep_kala"_s);
    EXPECT_EQ(copy.value(0, u"BaseOnID"_s).toInt(), baseId);
    // Typed with .fr3, stored without it.
    EXPECT_EQ(copy.value(0, u"RepUserName"_s).toString(), u"نسخه من"_s);
    EXPECT_EQ(copy.value(0, u"RepUserDesc"_s).toString(), u"براي فروشگاه"_s);
    EXPECT_EQ(copy.value(0, u"RepFileData"_s).toByteArray(), design);
    EXPECT_EQ(copy.value(0, u"RepFileSize"_s).toInt(), design.size());
    EXPECT_EQ(readFile(u"Rep_kala0004.fr3"_s), design);
    EXPECT_EQ(m_save.lastSaved(), QDir(m_folder).filePath(u"Rep_kala0004.fr3"_s));
    // The base: file and row as they were.
    EXPECT_EQ(readFile(u"Rep_kala.fr3"_s), base);
    EXPECT_EQ(row(u"Rep_kala"_s).value(0, u"RepFileData"_s).toByteArray(), base);
    // The base, three seeded copies and the new one.
    EXPECT_EQ(rowCount(), 5);
}

TEST_F(DesignerSave, ACancelledSaveWritesNothing)
{
    const QByteArray base = reportfixture::pagedTemplate();
    insertRow(u"Rep_Cancel"_s, base);
    writeFile(u"Rep_Cancel.fr3"_s, base);
    Report report;
    report.loadFromFile(QDir(m_folder).filePath(u"Rep_Cancel.fr3"_s));
    report.setObjectText(u"TitleText"_s, u"changed"_s);
    // Rejecting the first dialog must stop the save in both states. Each round gets a fresh script
    // with a single answer.
    for (const Type_DesignerState state : {DS_Edit, DS_New}) {
        m_save.DesignerState = state;
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(QDialog::Rejected);
        m_save.frxDesigner1SaveReport(report, true);
        EXPECT_TRUE(m_save.lastSaved().isEmpty());
    }
    EXPECT_EQ(readFile(u"Rep_Cancel.fr3"_s), base);
    EXPECT_EQ(row(u"Rep_Cancel"_s).value(0, u"RepFileData"_s).toByteArray(), base);
    EXPECT_EQ(rowCount(), 1);
    // The exact listing also catches a stray or partly written file, which the byte comparison
    // above would miss.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), QStringList{u"Rep_Cancel.fr3"_s});
}

TEST_F(DesignerSave, SavingAnEditRewritesFileAndRowTogether)
{
    const QByteArray base = reportfixture::pagedTemplate();
    insertRow(u"Rep_Edit"_s, base);
    writeFile(u"Rep_Edit.fr3"_s, base);
    Report report;
    report.loadFromFile(QDir(m_folder).filePath(u"Rep_Edit.fr3"_s));
    report.setObjectText(u"TitleText"_s, u"changed"_s);
    m_save.DesignerState = DS_Edit;
    m_save.RepGroupId = 77; // whatever group the opener assumed: the row is found by its name
    // No answers are queued: saving an edit under its own name is expected to ask nothing.
    testsupport::ScriptedDialogs dialogs;
    m_save.frxDesigner1SaveReport(report, false);
    const QByteArray design = report.saveToXml();
    EXPECT_EQ(readFile(u"Rep_Edit.fr3"_s), design);
    EXPECT_EQ(row(u"Rep_Edit"_s).value(0, u"RepFileData"_s).toByteArray(), design);
    EXPECT_EQ(row(u"Rep_Edit"_s).value(0, u"RepFileSize"_s).toInt(), design.size());
    // No file with the .new~ suffix may stay behind beside the template.
    EXPECT_FALSE(QFile::exists(QDir(m_folder).filePath(u"Rep_Edit.fr3.new~"_s)));
}

TEST_F(DesignerSave, ANewTemplateKeepsOneExtensionAndIsFoundByPrinting)
{
    Report report;
    report.loadFromXml(reportfixture::pagedTemplate());
    // The report was loaded from XML, not from a file, so even DS_Edit has to ask for a name.
    m_save.DesignerState = DS_Edit; // no file name yet: a new template
    m_save.RepGroupId = 5;
    {
        testsupport::ScriptedDialogs dialogs;
        // The upper-case extension is recognised too: the row is named Mine and the file Mine.fr3,
        // not Mine.FR3.fr3.
        typeName(dialogs, u"Mine.FR3"_s);
        // Rejecting the description box does not cancel the save, unlike rejecting the file
        // dialog; the row is written with a NULL RepUserDesc.
        dialogs.answer(QDialog::Rejected); // no description
        m_save.frxDesigner1SaveReport(report, false);
    }
    const engine::ResultSet mine = row(u"Mine"_s);
    ASSERT_EQ(mine.rowCount(), 1);
    EXPECT_EQ(mine.value(0, u"RepUserName"_s).toString(), u"Mine"_s);
    EXPECT_EQ(mine.value(0, u"GroupID"_s).toInt(), 5);
    EXPECT_TRUE(mine.value(0, u"BaseOnName"_s).isNull());
    EXPECT_TRUE(mine.value(0, u"RepUserDesc"_s).isNull());
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), QStringList{u"Mine.fr3"_s});
    EXPECT_EQ(TemplateNameOf(u"Mine.fr3"_s) + u".fr3"_s, u"Mine.fr3"_s);

    // The same name again is refused: the company's file names are unique.
    testsupport::ScriptedDialogs dialogs;
    m_save.DesignerState = DS_New;
    typeName(dialogs, u"Mine"_s);
    dialogs.answer(1);
    m_save.frxDesigner1SaveReport(report, false);
    // The file dialog, then the refusal that names the template; no second row is written.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown().back().labels.join(u' ').contains(u"Mine"_s));
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DesignerSave, ACopyThatWouldNeedAFifthDigitIsRefused)
{
    const QByteArray base = reportfixture::pagedTemplate();
    const int baseId = insertRow(u"Big"_s, base);
    {
        // One transaction around the thousands of inserts, as SQLite would otherwise commit each
        // one separately. It is committed and closed before the handler looks for the next number.
        engine::Transaction tx(master());
        // Zero-filled to four places: 7 gives Big0007. The last one uses up the four digits, so
        // another copy would need a fifth.
        for (int n = 1; n <= MaxTemplateCopies; ++n)
            master().exec(uR"sql(INSERT INTO RepItem (Co_ID, RepFileName, BaseOnName, BaseOnID, IsReadOnly)
                                 VALUES (:Co, :Name, 'Big', :Base, 0))sql"_s,
                          {{u"Co"_s, m_company},
                           {u"Name"_s, u"Big%1"_s.arg(n, 4, 10, QLatin1Char('0'))},
                           {u"Base"_s, baseId}});
        tx.commit();
    }
    writeFile(u"Big.fr3"_s, base);
    Report report;
    report.loadFromFile(QDir(m_folder).filePath(u"Big.fr3"_s));
    m_save.DesignerState = DS_Edit;
    m_save.BaseRepFileName = u"Big"_s;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    m_save.frxDesigner1SaveReport(report, true);
    ASSERT_EQ(dialogs.shown().size(), 1u); // the message, no save dialog
    EXPECT_TRUE(dialogs.shown().front().labels.join(u' ').contains(u"9999"_s));
    // The seeded copies and the base, nothing more.
    EXPECT_EQ(rowCount(), MaxTemplateCopies + 1);
    EXPECT_TRUE(m_save.lastSaved().isEmpty());
}

// Builds a template through the designer's own calls, saves it through `m_save`, and checks that
// the reopened file lays out the same text page by page as the design still in memory.
TEST_F(DesignerSave, ATemplateBuiltInTheDesignerPreparesTheSamePagesWhenReopened)
{
    Report report;
    // Bound before the designer is opened, because the test expects the table's fields in its pick
    // list.
    report.bindTable(u"Sales"_s, reportfixture::salesTable(60));
    m_save.DesignerState = DS_New;
    m_save.RepGroupId = 1;
    QString saved;
    // Declared outside the block so that the pages outlive the designer.
    PreparedReport inDesigner;
    {
        TFReportDesigner designer(report, &m_save);
        designer.resize(1000, 700);
        const DesignRef title = designer.addObject(ObjectKind::Text);
        ASSERT_TRUE(title.isObject());
        // The object went to the data band; its text comes from the pick list of the bound fields.
        EXPECT_EQ(designer.document().band(title)->kind, BandKind::MasterData);
        EXPECT_TRUE(designer.properties()->choices().fields.contains(u"[Sales.\"Item\"]"_s));
        // The two insertions add up to one text, item then line number, which prints as "Item 1 /
        // 1" for the first row.
        designer.properties()->insertExpression(u"[Sales.\"Item\"]"_s);
        designer.properties()->insertExpression(u" / [Line]"_s);
        ASSERT_TRUE(
            designer.document().edit([](ReportTemplate& t) { t.pages[0].bands[1].dataSet = u"Sales"_s; }));
        ASSERT_TRUE(designer.document().moveObject(title, {200, 0}));
        // An object index of -1 addresses the band itself. With that band selected, the next added
        // object goes there instead of to the data band.
        const DesignRef footer{0, 2, -1};
        designer.canvas()->setSelection(footer);
        const DesignRef page = designer.addObject(ObjectKind::Text);
        designer.properties()->insertExpression(u"[Page] / [TotalPages]"_s);
        ASSERT_TRUE(page.isObject());
        // The small sheet helps the 60 rows run over more than one page, which is asserted below;
        // on a single page the page numbers would prove little.
        ASSERT_TRUE(designer.setPageSetup(148, 210, 10, 10, 10, 10));

        testsupport::ScriptedDialogs dialogs;
        typeName(dialogs, u"Built"_s);
        dialogs.answer(QDialog::Rejected);
        ASSERT_TRUE(designer.save(false));
        saved = m_save.lastSaved();
        EXPECT_FALSE(designer.document().isModified());
        // The designer edits its own document, so the finished design is handed to the report
        // before preparing.
        report.setDesign(designer.document().design());
        report.prepare();
        inDesigner = report.prepared();
    }
    Report reopened;
    reopened.loadFromFile(saved);
    reopened.bindTable(u"Sales"_s, reportfixture::salesTable(60));
    reopened.prepare();
    ASSERT_GT(inDesigner.pageCount(), 1);
    // Must stop the test on a mismatch, since the loop indexes both page lists with one counter.
    ASSERT_EQ(reopened.prepared().pageCount(), inDesigner.pageCount());
    for (int p = 0; p < inDesigner.pageCount(); ++p)
        EXPECT_EQ(reopened.prepared().pages[p].texts(), inDesigner.pages[p].texts());
    EXPECT_TRUE(reopened.prepared().pages[0].containsText(u"Item 1 / 1"_s));
    // Ties the row to the file: the design loaded from disk writes out the same bytes that the
    // table holds.
    EXPECT_EQ(row(u"Built"_s).value(0, u"RepFileData"_s).toByteArray(), reopened.saveToXml());
}

} // namespace designersavetest
