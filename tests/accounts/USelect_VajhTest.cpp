// The money operation choosers: their numbered buttons run the main form's actions by the Latin digits.
#include "accounts/USelect_Vajh.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "support/ScriptedModalRunner.h"

#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class MoneyChoosersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The main form's operation, as the shell publishes it: here it records the actions run, and a
        // refused one says so as the real actions do.
        RegisterFormOperation(kRunMainActionOperation, [this](const QVariantList& args) {
            run << args.value(0).toString();
            if (args.value(0).toString() == refused)
                ShowInfoMessage(u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s);
            return QVariant(true);
        });
    }
    void TearDown() override { UnregisterForm(kRunMainActionOperation); }

    static void type(QWidget& w, const QString& text, int key = Qt::Key_unknown)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&w, &e);
    }

    QStringList run;
    QString refused;
};

TEST_F(MoneyChoosersTest, LatinDigitsRunTheirButtonsActions)
{
    struct Case {
        const char* what;
        bool correction;
        QString typed;
        QStringList actions;
    };
    const Case cases[] = {
        {"1 pays", false, u"1"_s, {u"NewPardakhteVajh"_s}},
        {"2 receives", false, u"2"_s, {u"New_DaryafteVajh"_s}},
        {"3 issued cheques", false, u"3"_s, {u"P_Cheqe"_s}},
        {"4 received cheques", false, u"4"_s, {u"D_Cheqe"_s}},
        {"5 collection", false, u"5"_s, {u"SetInFlow"_s}},
        {"6 the automatic operations", false, u"6"_s, {u"AutoAmaliat"_s}},
        {"7 is no button", false, u"7"_s, {}},
        {"a Persian 6 does nothing", false, u"۶"_s, {}},
        {"an Arabic-Indic 1 does nothing", false, u"١"_s, {}},
        {"a letter does nothing", false, u"a"_s, {}},
        {"correction 1", true, u"1"_s, {u"Edit_PardakhteVajh"_s}},
        {"correction 2", true, u"2"_s, {u"Edit_DaryafteVajh"_s}},
        {"correction 3", true, u"3"_s, {u"Edit_ChangeInCheqe"_s}},
        {"correction 4 the postings list", true, u"4"_s, {u"ViewDiretInSanad"_s}},
        {"correction 5 does nothing", true, u"5"_s, {}},
        {"a Persian 4 does nothing", true, u"۴"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.clear();
        std::unique_ptr<MoneyOperationChooser> chooser;
        if (c.correction)
            chooser = std::make_unique<TFSelect_NEVajh>();
        else
            chooser = std::make_unique<TFSelect_Vajh>();
        chooser->setAttribute(Qt::WA_DeleteOnClose, false);
        // Keys reach the chooser first also from a focused button.
        type(*chooser->button(1), c.typed);
        EXPECT_EQ(run, c.actions);
    }
}

TEST_F(MoneyChoosersTest, CaptionsAndTheChooserStaysOpenAfterARefusal)
{
    TFSelect_Vajh chooser;
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(chooser.buttonCount(), 6);
    EXPECT_EQ(chooser.button(6)->text(), u"عمليات حسابداري خودکار = 6"_s);
    EXPECT_EQ(chooser.button(5)->text(), u"در جريان وصول گذاشتن چک  = 5"_s);
    chooser.show();
    refused = u"P_Cheqe"_s;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    type(chooser, u"3"_s);
    EXPECT_EQ(run, QStringList{u"P_Cheqe"_s});
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(chooser.isVisible()) << "the chooser stays open";
    chooser.button(6)->click();
    EXPECT_EQ(run, (QStringList{u"P_Cheqe"_s, u"AutoAmaliat"_s}));
    EXPECT_TRUE(chooser.isVisible());
    type(chooser, QString(), Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());

    TFSelect_NEVajh correction;
    EXPECT_EQ(correction.buttonCount(), 4);
    EXPECT_EQ(correction.button(4)->text(), u"مشاهده و حذف  اسناد خودکار = 4"_s);
}

TEST_F(MoneyChoosersTest, WithoutTheMainFormTheActionIsNotAvailable)
{
    UnregisterForm(kRunMainActionOperation);
    TFSelect_Vajh chooser;
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    type(chooser, u"6"_s);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.join(u' ').contains(FunctionNotAvailableText()));
}

} // namespace
