/*
 * Checks the shared grid helpers: saving and restoring column layouts, locking columns hidden,
 * applying a chosen style sheet and the highlight colours. Layouts are written to ini files in a
 * temporary folder, then the view is changed on purpose and restored, so that a restore that did
 * nothing would fail. They are kept per user, and columns are found by key where keys are set. The
 * form store and the styles read process-wide settings such as RepositoryFolder, CurrentUserCode
 * and CoOptions, so those fixtures save the old values first and put them back afterwards.
 */
#include "core/ui/GridKit.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPalette>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The name is the form, then an "R" for VXPOS and Tillery in any letter case, then the suffix:
// FSearchKala + R + G_Factor gives FSearchKalaRG_Factor. Other editions in the table get no "R",
// so the two groups keep separate layouts.
TEST(GridKitTest, LayoutNameMarksOnlyTheCounterSaleEditions)
{
    const struct {
        const char* edition;
        const char* name;
    } cases[] = {
        {"outlet", "FSearchKalaG_Factor"},    {"orvantis", "FSearchKalaG_Factor"},
        {"VXPOS", "FSearchKalaRG_Factor"},    {"vxpos", "FSearchKalaRG_Factor"},
        {"Tillery", "FSearchKalaRG_Factor"},  {"TILLERY", "FSearchKalaRG_Factor"},
        {"routesale", "FSearchKalaG_Factor"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridkit::layoutName(u"FSearchKala"_s, QString::fromLatin1(c.edition), u"G_Factor"_s),
                  QString::fromLatin1(c.name))
            << c.edition;
}

// Works on the functions that take a file path and a user explicitly, without the global settings.
// The model has columns but no rows, as layouts concern columns alone.
class GridKitLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(4);
        view.setModel(&model);
        // Keys by position: 0 Mojodi, 1 L_P_Kharid, 2 K_Name1, 3 K_Code. Tests that use column
        // numbers rely on this order.
        gridkit::setColumnKeys(view, {u"Mojodi"_s, u"L_P_Kharid"_s, u"K_Name1"_s, u"K_Code"_s});
        // The path lies inside the temporary folder, which is deleted with the fixture, so no
        // layout carries over to another test.
        file = dir.filePath(u"FSearchKalaG_Factor.ini"_s);
    }
    // Looks the column up by key at the time of the call, so the answer stays right when the keys
    // are assigned anew.
    bool hidden(const char* key)
    {
        return view.isColumnHidden(gridkit::columnOfKey(view, QLatin1String(key)));
    }

    QTemporaryDir dir;
    QStandardItemModel model;
    QTableView view;
    QString file;
};

TEST_F(GridKitLayoutTest, RestoresVisibilityAndWidthPerUser)
{
    view.setColumnHidden(3, true);
    view.setColumnWidth(2, 217);
    gridkit::saveLayout(view, file, u"5001"_s);

    // The view is moved away from the saved state, shown and 60 wide. A restore for 5002 must
    // leave exactly these values, and one for 5001 must bring back hidden and 217.
    view.setColumnHidden(3, false);
    view.setColumnWidth(2, 60);
    EXPECT_FALSE(gridkit::restoreLayout(view, file, u"5002"_s)); // nothing stored for 5002
    EXPECT_FALSE(hidden("K_Code"));
    EXPECT_EQ(view.columnWidth(2), 60);

    EXPECT_TRUE(gridkit::restoreLayout(view, file, u"5001"_s));
    EXPECT_TRUE(hidden("K_Code"));
    EXPECT_EQ(view.columnWidth(2), 217);
}

TEST_F(GridKitLayoutTest, LockedColumnStaysHiddenWhateverLayoutIsRestored)
{
    // Stored by a session in which the user still had the right: every column shown.
    gridkit::saveLayout(view, file, u"5001"_s);

    // A lock outranks both ways of showing a column: the direct call to setColumnShown and a
    // stored layout that has it visible. The restore still succeeds and still applies to the other
    // columns.
    gridkit::lockHidden(view, u"L_P_Kharid"_s);
    gridkit::setColumnShown(view, u"L_P_Kharid"_s, true);
    EXPECT_TRUE(hidden("L_P_Kharid"));
    ASSERT_TRUE(gridkit::restoreLayout(view, file, u"5001"_s));
    EXPECT_TRUE(hidden("L_P_Kharid"));
    EXPECT_FALSE(hidden("Mojodi"));

    // The lock is not written into the stored layout: once it is lifted, restoring the same file
    // shows the column again.
    gridkit::unlockAll(view);
    gridkit::restoreLayout(view, file, u"5001"_s);
    EXPECT_FALSE(hidden("L_P_Kharid"));
}

TEST_F(GridKitLayoutTest, ColumnsAreRestoredByKeyNotPosition)
{
    view.setColumnHidden(0, true); // Mojodi
    gridkit::saveLayout(view, file, u"5001"_s);
    view.setColumnHidden(0, false);
    // A later build moved the stock column to the end.
    gridkit::setColumnKeys(view, {u"L_P_Kharid"_s, u"K_Name1"_s, u"K_Code"_s, u"Mojodi"_s});
    gridkit::restoreLayout(view, file, u"5001"_s);
    EXPECT_FALSE(view.isColumnHidden(0));
    EXPECT_TRUE(view.isColumnHidden(3));
}

// The store of the forms' grids: the grid-settings folder, the form's name and the grid's suffix, per user.
class GridKitFormStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both settings are global to the process, so the old values are kept for TearDown.
        // Without that, later tests would use a temporary folder that no longer exists.
        previousFolder = RepositoryFolder;
        previousUser = CurrentUserCode;
        // Only the path is set; the folder itself is not created here, so the first store in each
        // test has to make it.
        RepositoryFolder = dir.filePath(u"RepositoryPath"_s);
        CurrentUserCode = u"5001"_s;
        model.setColumnCount(3);
        view.setModel(&model);
        gridkit::setColumnKeys(view, {u"Acc_Code"_s, u"Acc_Name"_s, u"BEDEH"_s});
    }
    void TearDown() override
    {
        RepositoryFolder = previousFolder;
        CurrentUserCode = previousUser;
    }

    QTemporaryDir dir;
    QString previousFolder, previousUser;
    QStandardItemModel model;
    QTableView view;
};

TEST_F(GridKitFormStoreTest, LayoutFileIsNamedByFormAndSuffixInTheGridSettingsFolder)
{
    // The path is the settings folder, then form and suffix joined without a separator, then
    // ".ini". The user is not part of the name, so users share the file and are told apart inside
    // it.
    EXPECT_EQ(gridkit::gridLayoutFile(u"FSEftetahieh"_s, u"cxGrid1"_s),
              dir.filePath(u"RepositoryPath/FSEftetahiehcxGrid1.ini"_s));
    // The folder may be gone (cleaned by hand): storing makes it again.
    gridkit::storeGridLayout(view, u"FSanadGrade2"_s, u"Grid1"_s);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"RepositoryPath/FSanadGrade2Grid1.ini"_s)));
}

TEST_F(GridKitFormStoreTest, EachFormAndSuffixKeepsItsOwnLayoutPerUser)
{
    const struct {
        const char* form;
        const char* suffix;
        int width;
        bool nameHidden;
    } grids[] = {
        {"FSEftetahieh", "cxGrid1", 181, true},
        {"FSanadGrade2", "Grid1", 93, false},
        {"FSEftetahieh", "cxGrid2", 240, false}, // another grid of the same form
    };
    // All three layouts are stored before any is restored. If two grids shared an entry, the later
    // one would win, and the first would come back 240 wide instead of 181.
    for (const auto& g : grids) {
        view.setColumnWidth(0, g.width);
        view.setColumnHidden(1, g.nameHidden);
        gridkit::storeGridLayout(view, QLatin1String(g.form), QLatin1String(g.suffix));
    }
    for (const auto& g : grids) {
        // Width 50 is in none of the cases, and the hidden flag is set to the opposite of the
        // expected one, so both checks pass only if the restore really changed the view.
        view.setColumnWidth(0, 50);
        view.setColumnHidden(1, !g.nameHidden);
        EXPECT_TRUE(gridkit::restoreGridLayout(view, QLatin1String(g.form), QLatin1String(g.suffix)))
            << g.form;
        EXPECT_EQ(view.columnWidth(0), g.width) << g.form << g.suffix;
        EXPECT_EQ(view.isColumnHidden(1), g.nameHidden) << g.form << g.suffix;
    }
    // Another user has stored nothing: the design layout stays.
    CurrentUserCode = u"5002"_s;
    view.setColumnWidth(0, 50);
    EXPECT_FALSE(gridkit::restoreGridLayout(view, u"FSEftetahieh"_s, u"cxGrid1"_s));
    EXPECT_EQ(view.columnWidth(0), 50);
}

// Repeats the lock rule through the form-level calls: BEDEH, column 2, was stored as shown but is
// locked before the restore.
TEST_F(GridKitFormStoreTest, LockedColumnStaysHiddenThroughTheFormStore)
{
    gridkit::storeGridLayout(view, u"FSanadGrade2"_s, u"Grid1"_s); // all shown
    gridkit::lockHidden(view, u"BEDEH"_s);
    ASSERT_TRUE(gridkit::restoreGridLayout(view, u"FSanadGrade2"_s, u"Grid1"_s));
    EXPECT_TRUE(view.isColumnHidden(2));
    EXPECT_FALSE(view.isColumnHidden(0));
}

// No keys are set on this view, so a column's number has to identify it. Such a layout fits only
// as long as the column order stays the same.
TEST_F(GridKitFormStoreTest, GridWithoutKeysIsStoredByPosition)
{
    QStandardItemModel plain(2, 2);
    QTableView unkeyed;
    unkeyed.setModel(&plain);
    unkeyed.setColumnHidden(1, true);
    gridkit::storeGridLayout(unkeyed, u"FPlain"_s, u"Grid1"_s);
    unkeyed.setColumnHidden(1, false);
    EXPECT_TRUE(gridkit::restoreGridLayout(unkeyed, u"FPlain"_s, u"Grid1"_s));
    EXPECT_TRUE(unkeyed.isColumnHidden(1));
}

// The chosen style and the list of style names are globals that the tests overwrite, so both are
// saved before each test and put back after it.
class GridKitStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = CoOptions.DefaultGridStyle;
        previousNames = GridStyleNames;
    }
    void TearDown() override
    {
        CoOptions.DefaultGridStyle = previous;
        GridStyleNames = previousNames;
    }
    QString previous;
    QStringList previousNames;
};

TEST_F(GridKitStyleTest, ChosenSheetReachesEveryTableViewOfTheForm)
{
    QWidget form;
    auto* first = new QTableView(&form);
    auto* box = new QWidget(&form);
    // This view sits one level deeper, inside a plain widget. The expected count of 2 shows that
    // the search covers all descendants of the form and not just its direct children.
    auto* nested = new QTableView(box);
    CoOptions.DefaultGridStyle = u"Office"_s;
    const gridkit::GridStyleSheet* office = gridkit::findGridStyle(u"Office"_s);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(gridkit::applyCurrentGridStyle(form), 2);
    for (QTableView* v : {first, nested}) {
        EXPECT_EQ(v->palette().color(QPalette::Base), office->background);
        EXPECT_EQ(v->palette().color(QPalette::Highlight), office->selectionBackground);
        // The view carries the name of its sheet as a dynamic property, which tells a styled view
        // from one left as designed.
        EXPECT_EQ(v->property("gridkitStyle").toString(), u"Office"_s);
    }
}

TEST_F(GridKitStyleTest, NoSheetChosenOrUnknownLeavesViewsAsDesigned)
{
    // "office" is here because sheet names are matched by exact case: "Office" exists, but the
    // lower-case form counts as unknown and changes nothing.
    for (const char* name : {"", "Null", "office"}) {
        QWidget form;
        auto* view = new QTableView(&form);
        const QColor before = view->palette().color(QPalette::Base);
        CoOptions.DefaultGridStyle = QLatin1String(name);
        EXPECT_EQ(gridkit::applyCurrentGridStyle(form), 0) << name;
        EXPECT_EQ(view->palette().color(QPalette::Base), before) << name;
        EXPECT_FALSE(view->property("gridkitStyle").isValid()) << name;
    }
}

TEST_F(GridKitStyleTest, ColumnsAreWidenedToTheirWholeCaptionsOnly)
{
    QWidget form;
    auto* view = new QTableView(&form);
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({u"کد"_s, u"فاصله زماني هر ويزيت به روز در ماه"_s, u"نام"_s});
    view->setModel(&model);
    // Column 0 has a short caption that already fits, column 1 a long one that is cut at the
    // default width, and column 2 is made wider than its caption needs. Only column 1 may change.
    QHeaderView* header = view->horizontalHeader();
    header->resizeSection(2, 400); // a wide column stays as wide
    const int shortBefore = header->sectionSize(0);
    // Guards the test itself: if the long caption already fitted, the later check would pass
    // without any widening having taken place.
    ASSERT_LT(header->sectionSize(1), header->sectionSizeHint(1))
        << "the fixture's caption must be cut first";
    // No sheet is chosen, yet the captions must still be widened, so that step may not depend on a
    // style being found.
    CoOptions.DefaultGridStyle.clear();
    gridkit::applyCurrentGridStyle(form);
    EXPECT_EQ(header->sectionSize(0), shortBefore);
    EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1));
    EXPECT_EQ(header->sectionSize(2), 400);
}

TEST_F(GridKitStyleTest, RepositoryListsItsSheetsForTheDesktopOption)
{
    // Fills the global GridStyleNames, which the loop below then passes to GridStyleFor. The list
    // must be filled first, and it is checked for being non-empty because the loop would otherwise
    // test nothing.
    gridkit::registerGridStyles();
    EXPECT_EQ(GridStyleNames, gridkit::predefinedGridStyleNames());
    EXPECT_FALSE(GridStyleNames.isEmpty());
    // The desktop option's reader now finds a sheet of the repository by its caption.
    for (const QString& caption : GridStyleNames)
        EXPECT_EQ(GridStyleFor(caption, GridStyleNames), caption);
}

TEST(GridKitHighlightTest, HighlightIsPinkWithDarkRedText)
{
    EXPECT_EQ(gridkit::highlightRole(Qt::BackgroundRole).value<QColor>(), QColor(255, 179, 217));
    EXPECT_EQ(gridkit::highlightRole(Qt::ForegroundRole).value<QColor>(), QColor(145, 0, 0));
    // Other roles get an invalid QVariant, which Qt's views read as "no value for this role", so
    // the highlight changes colours and never the cell's text.
    EXPECT_FALSE(gridkit::highlightRole(Qt::DisplayRole).isValid());
}

} // namespace
