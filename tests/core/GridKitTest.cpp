#include "core/ui/GridKit.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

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
        EXPECT_EQ(gridkit::layoutName(QStringLiteral("FSearchKala"), QString::fromLatin1(c.edition),
                                      QStringLiteral("G_Factor")),
                  QString::fromLatin1(c.name))
            << c.edition;
}

class GridKitLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(4);
        view.setModel(&model);
        gridkit::setColumnKeys(view, {QStringLiteral("Mojodi"), QStringLiteral("L_P_Kharid"),
                                      QStringLiteral("K_Name1"), QStringLiteral("K_Code")});
        file = dir.filePath(QStringLiteral("FSearchKalaG_Factor.ini"));
    }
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
    gridkit::saveLayout(view, file, QStringLiteral("5001"));

    view.setColumnHidden(3, false);
    view.setColumnWidth(2, 60);
    EXPECT_FALSE(gridkit::restoreLayout(view, file, QStringLiteral("5002"))); // nothing stored for 5002
    EXPECT_FALSE(hidden("K_Code"));
    EXPECT_EQ(view.columnWidth(2), 60);

    EXPECT_TRUE(gridkit::restoreLayout(view, file, QStringLiteral("5001")));
    EXPECT_TRUE(hidden("K_Code"));
    EXPECT_EQ(view.columnWidth(2), 217);
}

TEST_F(GridKitLayoutTest, LockedColumnStaysHiddenWhateverLayoutIsRestored)
{
    // Stored by a session in which the user still had the right: every column shown.
    gridkit::saveLayout(view, file, QStringLiteral("5001"));

    gridkit::lockHidden(view, QStringLiteral("L_P_Kharid"));
    gridkit::setColumnShown(view, QStringLiteral("L_P_Kharid"), true);
    EXPECT_TRUE(hidden("L_P_Kharid"));
    ASSERT_TRUE(gridkit::restoreLayout(view, file, QStringLiteral("5001")));
    EXPECT_TRUE(hidden("L_P_Kharid"));
    EXPECT_FALSE(hidden("Mojodi"));

    gridkit::unlockAll(view);
    gridkit::restoreLayout(view, file, QStringLiteral("5001"));
    EXPECT_FALSE(hidden("L_P_Kharid"));
}

TEST_F(GridKitLayoutTest, ColumnsAreRestoredByKeyNotPosition)
{
    view.setColumnHidden(0, true); // Mojodi
    gridkit::saveLayout(view, file, QStringLiteral("5001"));
    view.setColumnHidden(0, false);
    // A later build moved the stock column to the end.
    gridkit::setColumnKeys(view, {QStringLiteral("L_P_Kharid"), QStringLiteral("K_Name1"),
                                  QStringLiteral("K_Code"), QStringLiteral("Mojodi")});
    gridkit::restoreLayout(view, file, QStringLiteral("5001"));
    EXPECT_FALSE(view.isColumnHidden(0));
    EXPECT_TRUE(view.isColumnHidden(3));
}

} // namespace
