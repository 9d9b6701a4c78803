// The account code editor and the account-creation routine, on the seed chart.
#include "AccountsFormFixture.h"

#include "accounts/UAccCode_NE.h"
#include "server/accounts/VoucherProcedures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The confirm messages carry a double quote straight after their first word, so the expected texts
// are joined around this constant and the table rows hold just what follows it, leading blank
// included.
const QString kQ = u"\""_s;

class AccCodeNETest : public AccountsFormFixture
{
protected:
    // The tests that use this never open the window, so FormShow is called by hand, after the page
    // is set. The default user 5001 has the account list "ALL" from the fixture; 5003 has "1,2".
    std::unique_ptr<TFAccCode_NE> dialog(TFAccCode_NE::Page page, const QString& user = u"5001"_s)
    {
        auto d = std::make_unique<TFAccCode_NE>(&conn, user);
        d->setActivePage(page);
        d->FormShow();
        return d;
    }
    // Reads the codes stored as item data, not the visible captions; an empty list gives an empty
    // result.
    static QStringList items(const QComboBox* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemData(i).toString();
        return out;
    }
};

// A proposal is the last child's code plus one, or the parent followed by a padded 1 when there is
// no child. Subsidiary 40010004 under 4001 gives 40010005; heading 10010001 has no detail yet, so
// it gives 10010001 and 00001, a code of 13 digits.
TEST_P(AccCodeNETest, ChosenParentProposesTheNextFreeCode)
{
    struct Case {
        TFAccCode_NE::Page page;
        const char* group;
        const char* general;
        const char* subsidiary;
        const char* lastChild;
        const char* proposal;
    } cases[] = {
        {TFAccCode_NE::TbKoll, "1", "", "", "1003", "1004"},
        {TFAccCode_NE::TbKoll, "3", "", "", "3004", "3005"},
        {TFAccCode_NE::TbMoein, "4", "4001", "", "40010004", "40010005"},
        {TFAccCode_NE::TbTafzil, "1", "1001", "10010001", "",
         "1001000100001"}, // first detail under a cash heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        // No answer is queued, because choosing a valid parent must not raise a message; the last
        // check of the loop confirms it.
        testsupport::ScriptedDialogs dialogs;
        auto d = dialog(c.page);
        // The page's number is also the index into the dialog's arrays of boxes and labels: 0 is
        // the group page, 1 TbKoll and 3 TbTafzil.
        const int i = int(c.page);
        d->chooseGroup(QString::fromLatin1(c.group));
        if (*c.general)
            d->chooseGeneral(QString::fromLatin1(c.general));
        if (*c.subsidiary)
            d->chooseSubsidiary(QString::fromLatin1(c.subsidiary));
        EXPECT_EQ(d->LastChildLabel[i]->text(), QString::fromLatin1(c.lastChild));
        EXPECT_EQ(d->cxMaskEdit[i]->text(), QString::fromLatin1(c.proposal));
        // The direct parent is the deepest level the row fills in: 10010001 for the last row,
        // plain 3 for the second.
        const QString direct = QString::fromLatin1(*c.subsidiary ? c.subsidiary
                                                   : *c.general  ? c.general
                                                                 : c.group);
        EXPECT_EQ(d->ParentCodeLabel[i]->text(), direct);
        // The parent stays fixed at the start of the box: a code under another parent is not accepted.
        int pos = 0;
        // Changing just the first digit (1004 becomes 9004) keeps the length right, so the parent
        // part is the one thing left to refuse. No row uses group 9.
        QString other = u"9"_s + d->cxMaskEdit[i]->text().mid(1);
        // The check accepts Intermediate as well as Invalid; what matters is that the code cannot
        // count as complete.
        EXPECT_NE(d->cxMaskEdit[i]->validator()->validate(other, pos), QValidator::Acceptable);
        EXPECT_TRUE(texts(dialogs).isEmpty());
    }
}

TEST_P(AccCodeNETest, GroupWithoutChildrenStartsAtTheFirstNumber)
{
    auto d = dialog(TFAccCode_NE::TbKoll);
    // A group of the user's own, made through the procedure as the group page would.
    ASSERT_EQ(db().call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, u"7"_s},
                                              {u"Acc_Name"_s, u"انتظامي"_s},
                                              {u"Status"_s, u"0"_s},
                                              {u"Acc_Type"_s, 3},
                                              {u"ReadOnly"_s, true}})
                  .output(u"Message"_s)
                  .toInt(),
              0);
    // The dialog was built before group 7 existed, so it is shown again to let the group list pick
    // up the new row.
    d->FormShow();
    d->chooseGroup(u"7"_s);
    EXPECT_EQ(d->LastChildLabel[1]->text(), QString());
    // General codes add three digits to the group, so the first one under 7 is 7 and 001.
    EXPECT_EQ(d->cxMaskEdit[1]->text(), u"7001"_s);
    d->chooseGroup(QString());
    EXPECT_EQ(d->cxMaskEdit[1]->text(), QString()) << "emptying the parent clears the code";
}

TEST_P(AccCodeNETest, ParentListsShowOnlyTheUsersAccounts)
{
    // The temporary dialog lives until the end of the whole expression, long enough for items() to
    // copy the codes out. Groups 7 and 8 are missing from the seed chart, which is why other tests
    // can use 7 as a new code.
    EXPECT_EQ(items(dialog(TFAccCode_NE::TbKoll)->LG_koll),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"9"_s}));
    EXPECT_EQ(items(dialog(TFAccCode_NE::TbKoll, u"5003"_s)->LG_koll), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_TRUE(items(dialog(TFAccCode_NE::TbKoll, u"7777"_s)->LG_koll).isEmpty()) << "no Users row: nothing";
    auto d = dialog(TFAccCode_NE::TbMoein, u"5003"_s);
    d->chooseGroup(u"1"_s);
    // User 5003's list holds the codes 1 and 2 themselves. 1001 lies under group 1 but is not in
    // the list, so it is not offered.
    EXPECT_TRUE(items(d->LK_Moein).isEmpty()) << "a listed group does not open its children";
    EXPECT_FALSE(dialog(TFAccCode_NE::TbMoein)->LK_Moein->isEnabled())
        << "later lists wait for the one before";
}

TEST_P(AccCodeNETest, SubsidiaryWithoutDetailsIsRefusedAsParent)
{
    testsupport::ScriptedDialogs dialogs;
    // Queued before the choices are made, since the message opens inside chooseSubsidiary and
    // needs its answer at once.
    dialogs.answer(MrOk);
    auto d = dialog(TFAccCode_NE::TbTafzil);
    d->chooseGroup(u"4"_s);
    d->chooseGeneral(u"4003"_s);
    d->chooseSubsidiary(u"40030001"_s); // summary sales: takes no details
    EXPECT_EQ(texts(dialogs), QStringList{u"براي معيني که انتخاب نموده ايد امکان ايجاد تفصيل "
                                          "وجود ندارد\rلطفاً معين ديگري را انتخاب نماييد"_s});
    // The refusal also takes the choice back and leaves no proposed code, so the refused parent
    // cannot be carried on to the confirm button.
    EXPECT_EQ(d->LM_Tafzil->currentIndex(), -1);
    EXPECT_EQ(d->cxMaskEdit[3]->text(), QString());
}

// The length is tested first: 100 has three digits where four are needed, and the name box is left
// alone. A full code that exists brings in the stored name, and a free one such as 1009 empties
// the box. 4003000100001 is refused through its first eight digits, the subsidiary 40030001, which
// takes no details.
TEST_P(AccCodeNETest, CodeBoxEnterChecksLengthThenExistence)
{
    struct Case {
        TFAccCode_NE::Page page;
        const char* code;
        const char* message; // empty: no message
        const char* name;    // the name box afterwards
    } cases[] = {
        {TFAccCode_NE::TbKoll, "100",
         "در تعريف سطوح حسابداري طول کد کل 4 تعريف شده است\r\nلطفا\" کد را به صورت صحيح وارد نماييد",
         "typed"},
        {TFAccCode_NE::TbMoein, "1001001",
         "در تعريف سطوح حسابداري طول کد معين 8 تعريف شده است\r\nلطفا\" کد را به صورت صحيح وارد نماييد",
         "typed"},
        {TFAccCode_NE::TbKoll, "1001", "اين حساب کل قبلاً براي سيستم تعريف شده است!", "موجودي نقد و بانک"},
        {TFAccCode_NE::TbGrouh, "6", "اين گروه حساب قبلاً براي سيستم تعريف شده است!", "هزينه ها"},
        {TFAccCode_NE::TbKoll, "1009", "", ""},
        {TFAccCode_NE::TbTafzil, "4003000100001",
         "حسابي  معيني را که شما خواهان ايجاد تقضيل براي آن هستيد \rنمي توان داراي تفصيل باشد", "typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        testsupport::ScriptedDialogs dialogs;
        if (*c.message)
            dialogs.answer(MrOk);
        auto d = dialog(c.page);
        const int i = int(c.page);
        // A known text in the name box lets each row tell apart the three outcomes: left as it
        // was, replaced by the stored name, or emptied.
        d->cxTextEdit[i]->setText(u"typed"_s);
        d->cxMaskEdit[i]->setText(QString::fromLatin1(c.code));
        d->CodeBoxEnter();
        EXPECT_EQ(texts(dialogs), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(d->cxTextEdit[i]->text(), QString::fromUtf8(c.name));
    }
}

// Each page stops at its first failing check, so one message is expected per refused row. The
// group page goes through code, name, nature and type in that order, and a single blank counts as
// nothing entered. The other pages check code and name; the detail page also checks whether the
// parent takes details.
TEST_P(AccCodeNETest, ConfirmRunsThePageChecksInOrder)
{
    struct Case {
        TFAccCode_NE::Page page;
        const char* code;
        const char* name;
        int nature; // group page: -1 none
        int type;
        // A leading '!' marks the one refusal that does not begin with the usual word and quote;
        // its full text is compared below, not the text in the row.
        const char* message; // empty: accepted
    } cases[] = {
        {TFAccCode_NE::TbGrouh, " ", "x", 0, 0, " کد حساب گروه را وارد نماييد"},
        {TFAccCode_NE::TbGrouh, "7", " ", 0, 0, " نام حساب گروه را وارد نماييد"},
        {TFAccCode_NE::TbGrouh, "7", "x", -1, 0,
         " نوع مانده حساب را با دقت انتخاب نماييد\rنوع مانده حساب در صحت گزارشات حسابداري تاثير مستقيم دارد"},
        {TFAccCode_NE::TbGrouh, "7", "x", 1, -1,
         " نوع  حساب را با دقت انتخاب نماييد\rاگر از انواع حسابها و عملکرد آنها مطلع نيستيد از ايجاد گروه "
         "حساب جديد خودداري نماييد"},
        {TFAccCode_NE::TbGrouh, "7", "x", 1, 2, ""},
        {TFAccCode_NE::TbKoll, "", "x", 0, 0, " کد حساب کل را وارد نماييد"},
        {TFAccCode_NE::TbKoll, "1004", "", 0, 0, " نام حساب کل را وارد نماييد"}, // even with a complete code
        {TFAccCode_NE::TbMoein, "", "x", 0, 0, " کد حساب معين را وارد نماييد"},
        {TFAccCode_NE::TbMoein, "10010009", "", 0, 0, " نام حساب معين را وارد نماييد"},
        {TFAccCode_NE::TbTafzil, "", "x", 0, 0, " کد حساب تفصيل را وارد نماييد"},
        {TFAccCode_NE::TbTafzil, "1001000100001", "", 0, 0, " نام حساب تفصيل را وارد نماييد"},
        {TFAccCode_NE::TbTafzil, "4003000100001", "x", 0, 0, "!حسابي"},
        {TFAccCode_NE::TbTafzil, "1001000100001", "x", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.name);
        testsupport::ScriptedDialogs dialogs;
        if (*c.message)
            dialogs.answer(MrOk);
        auto d = dialog(c.page);
        const int i = int(c.page);
        d->cxMaskEdit[i]->setText(QString::fromLatin1(c.code));
        d->cxTextEdit[i]->setText(QString::fromUtf8(c.name));
        // An index of -1 leaves the combo without a choice, which is how the group rows express a
        // missing nature or type.
        d->MandehKind->setCurrentIndex(c.nature);
        d->TypeHesab->setCurrentIndex(c.type);
        const bool accepted = d->dxButton2Click();
        EXPECT_EQ(accepted, !*c.message);
        if (*c.message == '!') {
            EXPECT_EQ(
                texts(dialogs),
                QStringList{
                    u"حسابي  معيني را که شما خواهان ايجاد تقضيل براي آن هستيد \rنمي توان داراي تفصيل باشد"_s});
        } else if (*c.message) {
            EXPECT_EQ(texts(dialogs), QStringList{u"لطفا"_s + kQ + QString::fromUtf8(c.message)});
        }
        // The dialog is not executed, so its result starts as Rejected. A refusal must leave it
        // so, and an accepted confirm must have set Accepted itself.
        EXPECT_EQ(d->result(), accepted ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_P(AccCodeNETest, EnteredAccountFollowsThePage)
{
    auto group = dialog(TFAccCode_NE::TbGrouh);
    group->cxMaskEdit[0]->setText(u"7"_s);
    group->cxTextEdit[0]->setText(u" انتظامي "_s);
    group->MandehKind->setCurrentIndex(1);
    // The combo index is not the stored type: index 2 is expected back as type 3. The nature above
    // is passed on as it stands, index 1 becoming the text "1".
    group->TypeHesab->setCurrentIndex(2);
    const TFormValue g = group->GetEnteredAccount();
    EXPECT_EQ(g.SelectedAccCode, u"7"_s);
    // The blanks around the typed name are removed.
    EXPECT_EQ(g.SelectedAccName, u"انتظامي"_s);
    EXPECT_EQ(g.SelectedAcc_Type, 3);
    EXPECT_EQ(g.SelectedStatus, u"1"_s);
    EXPECT_TRUE(g.SelectedCan_Child);
    EXPECT_TRUE(g.SeletedReadOnly);

    auto sub = dialog(TFAccCode_NE::TbMoein);
    EXPECT_FALSE(sub->GetEnteredAccount().SelectedCan_Child) << "takes no details unless chosen";
    sub->RadioGroup1Item0->setChecked(true);
    const TFormValue s = sub->GetEnteredAccount();
    EXPECT_TRUE(s.SelectedCan_Child);
    // Below the group page the dialog gives type 0 and status "0"; the type of a created account
    // comes from its group, as the creation test below shows.
    EXPECT_EQ(s.SelectedAcc_Type, 0);
    EXPECT_EQ(s.SelectedStatus, u"0"_s);
    EXPECT_FALSE(s.SeletedReadOnly);
    EXPECT_FALSE(dialog(TFAccCode_NE::TbTafzil)->GetEnteredAccount().SelectedCan_Child);
}

// Fills the general page under group 1 and confirms.
testsupport::ScriptedModalRunner::Answer generalAccount(const QString& code, const QString& name)
{
    // Code and name are captured by value because the answer runs later, when the routine opens
    // its dialog.
    return [code, name](QDialog& dialog) {
        // The cast is unchecked, so this answer has to be queued exactly where the code editor
        // opens, not where a message does.
        auto& d = static_cast<TFAccCode_NE&>(dialog);
        EXPECT_EQ(d.cxMaskEdit[1]->text(), QString()) << "each showing asks for the parent again";
        d.chooseGroup(u"1"_s);
        d.cxMaskEdit[1]->setText(code);
        // A null name means "leave the box as it is", which lets a caller test that the name typed
        // in an earlier attempt is still there. An empty but non-null string would erase it.
        if (!name.isNull())
            d.cxTextEdit[1]->setText(name);
        return d.dxButton2Click() ? QDialog::Accepted : QDialog::Rejected;
    };
}

TEST_P(AccCodeNETest, CreateLevelAccountRetriesUntilCreated)
{
    // The answers are used up in order, so each attempt at the editor is followed by the answer to
    // the message it leads to: taken, wrong length, created.
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(generalAccount(u"1001"_s, u"تکراري"_s)); // taken
    dialogs.answer(MrOk);
    dialogs.answer(generalAccount(u"10"_s, QString())); // wrong length; the name is still there
    dialogs.answer(MrOk);
    dialogs.answer(generalAccount(u"1004"_s, QString()));
    dialogs.answer(MrOk);
    QString code;
    EXPECT_TRUE(CreateLevelAccount(nullptr, &conn, u"5001"_s, TFAccCode_NE::TbKoll, &code));
    // The output holds the code of the attempt that succeeded, not of the two refused ones.
    EXPECT_EQ(code, u"1004"_s);
    EXPECT_EQ(texts(dialogs),
              (QStringList{u"کد حساب نمي توان تکراري باشد.لطفا"_s + kQ + u" دوباره سعي فرماييد "_s,
                           u"طول کد صحيح نمي باشد . لطفا"_s + kQ + u" دوباره سعي فرماييد"_s,
                           u"کد جديد ايجاد شد"_s}));
    // This name was typed in the first attempt alone, so finding it here proves that it lasted
    // through both retries.
    EXPECT_EQ(
        db().scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = '1004')sql"_s).toString(),
        u"تکراري"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT Acc_Type FROM Accounting_Code WHERE Acc_Code = '1004')sql"_s), 1)
        << "the group's type";
}

TEST_P(AccCodeNETest, CreateLevelAccountEndsOnCancelAndOnAPostedSubsidiary)
{
    {
        testsupport::ScriptedDialogs dialogs;
        // A cancel ends the routine without a message, so there is no further answer to queue.
        dialogs.answer(QDialog::Rejected);
        EXPECT_FALSE(CreateLevelAccount(nullptr, &conn, u"5001"_s, TFAccCode_NE::TbKoll));
    }
    // The cash heading already carries a line: no detail may go under it, and the routine gives up.
    ASSERT_GT(server::accounts::postVoucher(
                  db(), {{u"10010001"_s, false, 10000, {}}, {u"30010001"_s, true, 10000, {}}}),
              0);
    // Counted after the posting, so any difference at the end can come from the routine alone.
    const qint64 before = scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto& d = static_cast<TFAccCode_NE&>(dialog);
        d.chooseGroup(u"1"_s);
        d.chooseGeneral(u"1001"_s);
        d.chooseSubsidiary(u"10010001"_s);
        // The code box is not touched: the code is the one proposed when the subsidiary was
        // chosen.
        d.cxTextEdit[3]->setText(u"صندوق اصلي"_s);
        return d.dxButton2Click() ? QDialog::Accepted : QDialog::Rejected;
    });
    dialogs.answer(MrOk);
    // Unlike a taken code, this refusal does not open the editor again; the script holds one
    // editor answer and one message answer.
    EXPECT_FALSE(CreateLevelAccount(nullptr, &conn, u"5001"_s, TFAccCode_NE::TbTafzil));
    EXPECT_EQ(
        texts(dialogs),
        QStringList{u"سطح قبلي اين حساب داراي کارکرد است و نمي توان براي اين سطح حساب جديدي ايجاد کرد"_s});
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s), before);
}

// Parameterised tests run only once instantiated; the macro supplies the engine kinds that SetUp
// reads through GetParam.
OUTLET_ON_FORM_ENGINES(AccCodeNETest);

} // namespace
