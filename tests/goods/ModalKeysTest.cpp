// The keys of a modal dialog opened above the goods list: each key pressed in the dialog, with the focus
// on each of its controls in turn, reaches the dialog only and never runs a command of the list below it.

#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/UKala.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Runs the first dialog for real, presses every key of the sweep with the focus on each control, and
// closes it; any dialog the keys open above it is answered at once and noted.
class KeySweep : public ModalRunner
{
public:
    QList<QKeySequence> keys;
    QWidget* below = nullptr; // a control of the form below the dialog
    QStringList nested;   // dialogs the dialog's own keys opened
    int swept = 0;        // key presses made

protected:
    int run(QDialog& dialog) override
    {
        if (m_depth > 0) {
            nested << dialog.metaObject()->className();
            return QDialog::Rejected;
        }
        ++m_depth;
        // Shown as exec() shows it.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QList<QWidget*> targets{&dialog};
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && w->window() == &dialog)
                targets << w;
        for (QWidget* target : targets)
            for (const QKeySequence& k : keys) {
                if (!dialog.isVisible()) // a key closed it: shown again for the next one
                    dialog.show();
                QApplication::setActiveWindow(&dialog);
                target->setFocus();
                QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
                QTest::keyClick(focus, k[0].key(), k[0].keyboardModifiers());
                ++swept;
            }
        // The window system may leave the keyboard with the window below (no window manager, a click on
        // it): its keys still never reach it while the dialog is up.
        if (below) {
            for (const QKeySequence& k : keys) {
                QApplication::setActiveWindow(below->window());
                below->setFocus();
                QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : below;
                QTest::keyClick(focus, k[0].key(), k[0].keyboardModifiers());
                ++swept;
            }
        }
        dialog.hide();
        --m_depth;
        return QDialog::Rejected;
    }

private:
    int m_depth = 0;
};

class ModalKeysTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        goods::registerGoodsForms();
        BusinessKind = 8;
        ActiveYearCloseFlags = {};
        dm0->ThisYearIsActive = true;
        dm0->ThisYearIsFirst = false;
        year->exec(u"INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (5000, 'u5000', 'ALL')"_s);
        CurrentUserCode = u"5000"_s;
        addWarehouse(u"001"_s, u"مرکزی"_s);
        addItem(u"10-001-00000001"_s, u"برنج"_s);
        year->exec(u"INSERT INTO Inventory (A_Code, K_Code) VALUES ('001', '10-001-00000001')"_s);
        CurrentAccess.F_MinMaxKala = true;
        for (TypeKalaForm r : {TypeKalaForm::K_Anbar, TypeKalaForm::K_Model, TypeKalaForm::K_EditPrice,
                               TypeKalaForm::K_Bym, TypeKalaForm::K_ChangePrice})
            CurrentAccess.F_Kala.insert(r);
    }
};

TEST_P(ModalKeysTest, ADialogsKeysNeverRunTheGoodsListsCommands)
{
    // The list as the program shows it: a window of the main form's area.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* list = new goods::TFKala;
    area->addSubWindow(list)->show();
    main.show();
    list->FormActivate();
    ASSERT_TRUE(list->locate(u"10-001-00000001"_s));

    // Every key the list answers, and what it ran.
    QList<QKeySequence> keys;
    QStringList ran;
    for (QAction* a : list->actions()) {
        for (const QKeySequence& k : a->shortcuts())
            if (!keys.contains(k))
                keys << k;
        QObject::connect(a, &QAction::triggered, [&ran, a] { ran << a->objectName(); });
    }
    // Esc last: it closes the list when it gets through.
    keys.removeAll(QKeySequence(Qt::Key_Escape));
    keys << QKeySequence(Qt::Key_Return) << QKeySequence(Qt::CTRL | Qt::Key_S)
         << QKeySequence(Qt::CTRL | Qt::Key_P) << QKeySequence(Qt::Key_Escape);
    ASSERT_TRUE(keys.contains(QKeySequence(Qt::Key_F3)));

    for (const char* action : {"MinMax", "Anbar", "EditPrice", "NewOCode", "ChangePrice"}) {
        SCOPED_TRACE(action);
        auto sweep = std::make_unique<KeySweep>();
        KeySweep* s = sweep.get();
        s->keys = keys;
        s->below = list->cxGrid1;
        ScopedModalRunner scope(std::move(sweep));
        ran.clear();
        list->runAction(QString::fromLatin1(action));
        EXPECT_GT(s->swept, 0) << "no dialog was opened";
        EXPECT_EQ(ran, QStringList()) << "the list ran commands under the dialog; nested: "
                                      << s->nested.join(u", "_s).toStdString();
    }
}

OUTLET_ON_FORM_ENGINES(ModalKeysTest);

} // namespace
