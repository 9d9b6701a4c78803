// The keys of a modal dialog opened above the goods list: each key pressed in the dialog, with the focus
// on each of its controls in turn, reaches the dialog only and never runs a command of the list below it;
// and a form's Ctrl+letter keys reach it from a list box.

#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/UKala.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Runs the first dialog for real, presses every key of the sweep on the form below and then with the
// focus on each of the dialog's controls, and closes it; any dialog the keys open above it is answered at
// once and noted.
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
        // The sweep runs inside the dialog's own modal loop, as a user's keys would.
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            sweep(dialog);
            dialog.reject();
        });
        const int result = dialog.exec();
        --m_depth;
        return result;
    }

    void press(QWidget* target, const QKeySequence& k)
    {
        QApplication::setActiveWindow(target->window());
        target->setFocus();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        QTest::keyClick(focus, k[0].key(), k[0].keyboardModifiers());
        ++swept;
    }

    void sweep(QDialog& dialog)
    {
        // The window system may leave the keyboard with the window below (no window manager, a click on
        // it): its keys still never reach it while the dialog is up.
        // Such a key goes to the dialog: one that closes it ends the sweep (the list is free again).
        if (below)
            for (const QKeySequence& k : keys) {
                if (!dialog.isVisible())
                    return;
                press(below, k);
            }
        QList<QWidget*> targets{&dialog};
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && w->window() == &dialog)
                targets << w;
        for (QWidget* target : targets)
            for (const QKeySequence& k : keys) {
                if (!dialog.isVisible()) // one of its own keys closed it
                    return;
                press(target, k);
            }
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

// A key that reaches the window below an open dialog is the dialog's: Esc there closes the dialog, and the
// form's own Esc does not run.
TEST(ModalKeys, AKeyAtTheWindowBelowGoesToTheDialog)
{
    QWidget form;
    auto* box = new QLineEdit(&form);
    int formClosed = 0;
    addFormShortcut(&form, QKeySequence(Qt::Key_Escape), [&formClosed] { ++formClosed; });
    form.show();
    QDialog dialog(&form);
    auto* name = new QLineEdit(&dialog);
    QTimer::singleShot(0, &dialog, [&] {
        name->setFocus();
        // The window system left the keyboard with the form.
        QApplication::setActiveWindow(&form);
        box->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, 'X');
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
        if (dialog.isVisible()) // not handed on: closed by the test, and the result says so
            dialog.done(7);
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    EXPECT_EQ(formClosed, 0);
    EXPECT_EQ(name->text(), u"X"_s);
    EXPECT_TRUE(box->text().isEmpty());
}

// A form that saves on Ctrl+S in its own key handler, as many forms do.
class SavingForm : public QDialog
{
public:
    int saves = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier))
            ++saves;
        else
            QDialog::keyPressEvent(event);
    }
};

// A closed list box keeps letters for its search but hands the form's Ctrl+letter keys on.
TEST(ListBoxKeys, CtrlSReachesTheFormFromAListBoxAndALetterStaysWithTheBox)
{
    struct Case {
        const char* what;
        bool editable;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int saves;
        int index; // the box's current item afterwards
    };
    const Case cases[] = {
        {"Ctrl+S in a closed list box", false, Qt::Key_S, Qt::ControlModifier, 1, 0},
        {"Ctrl+S in an editable box", true, Qt::Key_S, Qt::ControlModifier, 1, 0},
        {"a letter searches the box and is not the form's", false, Qt::Key_S, Qt::NoModifier, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavingForm form;
        auto* box = new QComboBox(&form);
        box->addItems({u"apple"_s, u"sugar"_s});
        box->setEditable(c.editable);
        form.show();
        QApplication::setActiveWindow(&form);
        box->setFocus();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(form.saves, c.saves);
        if (!c.editable)
            EXPECT_EQ(box->currentIndex(), c.index);
    }
}

// Without a window manager nothing gives the keyboard back when a modal dialog closes: the form below
// took no key until it was clicked (F2 of a list after its dialog's message, Esc of a dialog after its
// own message). The window that opened the dialog takes the keyboard back: the dialog below a closed
// message, the main form below a closed dialog.
TEST(ModalKeysHandBackTest, AClosedDialogGivesTheKeyboardBackToTheWindowBelow)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* list = new QWidget;
    auto* search = new QLineEdit(list);
    int news = 0;
    addFormShortcut(list, QKeySequence(Qt::Key_F2), [&news] { ++news; });
    area->addSubWindow(list)->show();
    main.show();
    QApplication::setActiveWindow(&main);
    search->setFocus();

    // The window system reports no window holding the keyboard once a dialog is gone.
    const auto closeLosingTheKeyboard = [](QDialog& d) {
        d.reject();
        QApplication::setActiveWindow(nullptr);
    };

    // A dialog of the list, and a message above the dialog.
    QDialog dialog(&main);
    dialog.setModal(true);
    QWidget* afterMessage = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        QDialog message(&dialog);
        message.setModal(true);
        QTimer::singleShot(0, &message, [&] { closeLosingTheKeyboard(message); });
        message.exec();
        QCoreApplication::processEvents();
        afterMessage = QApplication::activeWindow();
        closeLosingTheKeyboard(dialog);
    });
    dialog.exec();
    EXPECT_EQ(afterMessage, &dialog);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : search, Qt::Key_F2);
    EXPECT_EQ(news, 1);
}

} // namespace
