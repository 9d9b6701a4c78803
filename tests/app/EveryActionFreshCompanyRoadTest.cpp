// Every action of the main form, triggered by the administrator on a company just made from the seed chart
// (no goods, no parties, no documents), as a new outlet's first day has it: each form or dialog it opens
// fits the 1366 x 768 screen, and nothing it says is an engine's error, a crash's text or a missing table.
// A form that refuses with a message of its own (nothing defined yet, a setting missing) is what a new
// company should hear and passes.

#include "ProgramRoad.h"

#include "core/ui/Dialogs.h"
#include "shell/MainActions.h"
#include "shell/UMain.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The actions that end the session, leave the program or do their work at once without a form of their
// own to look at; they have their own roads.
bool skipped(const shell::MainActionRow& row)
{
    static const QSet<QString> names = {};
    return names.contains(QString::fromLatin1(row.name)) || !row.formClass;
}

// Texts no form of ours says to a user: an engine's or driver's own words.
bool looksLikeAFault(const QString& text)
{
    static const QStringList marks = {u"no such table"_s,   u"no such column"_s,    u"syntax error"_s,
                                      u"ERROR:"_s,          u"does not exist"_s,    u"QSql"_s,
                                      u"Parameter count"_s, u"constraint failed"_s, u"violates"_s,
                                      u"std::"_s,           u"exception"_s};
    for (const QString& m : marks)
        if (text.contains(m, Qt::CaseInsensitive))
            return true;
    return false;
}

// Closes every open form as its window's close box does; what stays open is named.
QStringList closeForms(TMainForm* main, QString& current)
{
    QStringList stayed;
    for (QWidget* w : main->MdiForms()) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        current = u"closing "_s + name;
        QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
        if (!frame->close())
            stayed << name;
    }
    QCoreApplication::processEvents();
    return stayed;
}

class EveryActionFreshCompanyRoad : public roadtest::ProgramRoad
{
protected:
    EveryActionFreshCompanyRoad() : ProgramRoad(QString()) {}
    void everyAction();
};

void EveryActionFreshCompanyRoad::everyAction()
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه تازه"_s, u"Fresh"_s, u"Fresh_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    const QSize screen(1366, 768);
    QString current;
    closeForms(main, current);
    QStringList faults;
    QStringList report;
    runner->handler = [&](QDialog& d) -> int {
        d.ensurePolished();
        // The size it opens at: its own when it sets one, else its layout's; never under the layout's least.
        const QSize hint =
            (d.testAttribute(Qt::WA_Resized) ? d.size() : d.sizeHint()).expandedTo(d.minimumSizeHint());
        const QString what = roadtest::dialogMessage(d);
        report << u"%1: %2 %3x%4"_s.arg(current, what.left(120)).arg(hint.width()).arg(hint.height());
        if (hint.height() > screen.height() - 40 || hint.width() > screen.width())
            faults << u"%1: %2 is %3x%4, larger than the screen"_s.arg(current, what.left(60))
                          .arg(hint.width())
                          .arg(hint.height());
        if (qEnvironmentVariableIsSet("OUTLET_ACTION_REPORT"))
            for (QTabWidget* tabs : d.findChildren<QTabWidget*>())
                for (int i = 0; i < tabs->count(); ++i)
                    report << u"   page %1 %2x%3"_s.arg(tabs->tabText(i))
                                  .arg(tabs->widget(i)->sizeHint().width())
                                  .arg(tabs->widget(i)->sizeHint().height());
        // A dialog the main form placed opens inside the screen (placed by its never-shown placeholder size,
        // the SMS settings ran off the right and bottom edges).
        if (d.testAttribute(Qt::WA_Moved) && !QRect(QPoint(0, 0), screen).contains(QRect(d.pos(), hint)))
            faults << u"%1: %2 opens at %3,%4 (%5x%6), off the screen"_s.arg(current, what.left(60))
                          .arg(d.x())
                          .arg(d.y())
                          .arg(hint.width())
                          .arg(hint.height());
        if (looksLikeAFault(what))
            faults << u"%1 said: %2"_s.arg(current, what);
        return what.contains(u"آيا مايل به خروج"_s) ? int(MrNo) : int(QDialog::Rejected);
    };

    for (const shell::MainActionRow& row : shell::MainActionTable()) {
        if (skipped(row))
            continue;
        QAction* a = main->action(QString::fromLatin1(row.name));
        if (!a || !a->isEnabled() || !a->isVisible())
            continue;
        current = QString::fromLatin1(row.name);
        report << u"== "_s + current;
        a->trigger();
        QCoreApplication::processEvents();
        for (QWidget* w : main->MdiForms()) {
            QWidget* frame = w->parentWidget() ? w->parentWidget() : w;
            const QSize s = frame->size();
            report << u"%1: mdi %2 %3x%4"_s.arg(current, QString::fromLatin1(w->metaObject()->className()))
                          .arg(s.width())
                          .arg(s.height());
        }
        const QString action = current;
        for (const QString& name : closeForms(main, current))
            faults << u"%1: %2 did not close"_s.arg(action, name);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !qobject_cast<QDialog*>(w) && w->isWindow() &&
                w->inherits("QMainWindow") == false && w->objectName() != main->objectName())
                w->close();
        QCoreApplication::processEvents();
    }
    if (qEnvironmentVariableIsSet("OUTLET_ACTION_REPORT"))
        for (const QString& line : report)
            qInfo().noquote() << line;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_F(EveryActionFreshCompanyRoad, EveryFormFitsTheScreenAndSaysNoEngineError)
{
    everyAction();
}

TEST_F(EveryActionFreshCompanyRoad, OnPostgresEveryFormFitsTheScreenAndSaysNoEngineError)
{
    if (!usePostgres())
        GTEST_SKIP() << "no PostgreSQL test server";
    everyAction();
}

} // namespace
