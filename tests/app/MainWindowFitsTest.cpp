// The main window on the screens a user has (the test program's screens: 1366 x 768 and 1024 x 768): the
// window stays on its screen, and every menu title and ribbon tab that is shown lies wholly inside it, the
// first ones (on the right, where a right-to-left reader starts) included.

#include "shell/MainActions.h"
#include "shell/MainShortcuts.h"
#include "shell/MainViews.h"
#include "shell/UMain.h"
#include "tests/support/EventWaits.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

QString text(const QRect& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST(MainWindowFits, MenuTitlesAndRibbonTabsLieInsideTheWindowOnEachScreen)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QSize> sizes;
    for (const QScreen* s : screens)
        sizes << s->geometry().size();
    ASSERT_TRUE(sizes.contains(QSize(1366, 768)) && sizes.contains(QSize(1024, 768)))
        << "the test program runs on the screens of tests/app/screens.json";
    // The program's own start-up (the road) meets the wider one.
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));

    for (QScreen* screen : screens) {
        SCOPED_TRACE(text(screen->geometry()).toStdString());
        // As the program builds it, without a window manager to maximise it.
        MainFormServices services = DefaultMainFormServices();
        services.runLogin = [](QWidget*, int) { return false; }; // the window alone, nobody logs in
        services.terminate = [] {};                              // and the test goes on
        TMainForm main(services);
        shell::InstallMainActions(main);
        shell::InstallMainViews(main);
        shell::InstallMainShortcuts(main);
        main.RzLabel1->setText(u"فروشگاه نمونه شماره یک"_s);
        main.RzLabel2->setText(u"سال مالي 1405"_s);
        main.setScreen(screen);
        main.FormCreate();
        main.setWindowState(Qt::WindowNoState);
        main.show();
        testsupport::eventsFor(50);

        const QRect window = main.rect();
        EXPECT_TRUE(screen->availableGeometry().contains(main.frameGeometry()))
            << text(main.frameGeometry()).toStdString();

        QMenuBar* bar = main.menuBar();
        const QRect barArea(bar->mapTo(&main, QPoint(0, 0)), bar->size());
        EXPECT_TRUE(window.contains(barArea)) << text(barArea).toStdString();
        int shown = 0;
        QRect first;
        for (QAction* title : bar->actions()) {
            if (!title->isVisible())
                continue;
            const QRect r = bar->actionGeometry(title);
            if (r.isEmpty())
                continue; // in the overflow list at the far end
            ++shown;
            if (first.isNull())
                first = r;
            // Inside the bar, and on the screen where the user sees it.
            EXPECT_TRUE(bar->rect().contains(r))
                << title->text().toStdString() << " " << text(r).toStdString();
            EXPECT_TRUE(screen->availableGeometry().contains(QRect(bar->mapToGlobal(r.topLeft()), r.size())))
                << title->text().toStdString() << " " << text(r).toStdString();
        }
        EXPECT_GE(shown, 5);
        // The first title is the right-most one, whole.
        EXPECT_FALSE(first.isNull());
        EXPECT_GE(first.right(), bar->width() - 20);

        QTabBar* tabs = main.ribbon()->tabBar();
        const QRect tabArea(tabs->mapTo(&main, QPoint(0, 0)), tabs->size());
        EXPECT_TRUE(window.contains(tabArea)) << text(tabArea).toStdString();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            const QRect r = tabs->tabRect(i);
            EXPECT_TRUE(tabs->rect().contains(r))
                << tabs->tabText(i).toStdString() << " " << text(r).toStdString();
            EXPECT_TRUE(screen->availableGeometry().contains(QRect(tabs->mapToGlobal(r.topLeft()), r.size())))
                << tabs->tabText(i).toStdString() << " " << text(r).toStdString();
        }
        // The company's name and year beside the tabs are inside too.
        QWidget* corner = main.ribbon()->cornerWidget(Qt::TopLeftCorner);
        ASSERT_NE(corner, nullptr);
        const QRect cornerArea(corner->mapTo(&main, QPoint(0, 0)), corner->size());
        EXPECT_TRUE(window.contains(cornerArea)) << text(cornerArea).toStdString();
        EXPECT_FALSE(cornerArea.intersects(tabArea));
    }
}

} // namespace
