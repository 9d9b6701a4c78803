// The commitments register and editor and the party statement's commitments tab: the editor's checks
// and values, the register's filters and its closed-year buttons, every right refused in both places,
// a code-less party listed by the register and not the statement, delete and record of a carried-out
// row refused with our message, and an edit keeping its registration date.
#include "accounts/AccountsFormFixture.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareFormEntry.h"
#include "finreports/PartyStatementTabs.h"
#include "finreports/UFutureCommiment.h"
#include "finreports/UFutureCommiment_NE.h"
#include "finreports/URepSoratHesabGuys.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace commitment_form_test
{

// Texts of the message that follows the delete question. The first is expected when a row really
// went, the second when the row was carried out and has to stay.
const QString kDone = u"حذف تعهد بدرستي انجام شد."_s;
const QString kCarriedOut = u"تعهد انجام شده قابل حذف نمي باشد."_s;

// Exercises the commitments register, its editor and the party statement's commitments tab over
// one table, FutureCommiment. Dialogs are modal, so a test queues its answers first, in the order
// the dialogs will open, and then calls the click method; afterwards it compares the recorded
// texts and the stored rows. Rights come from the global CurrentAccess and the open or closed year
// from FDM0, both set up here and cleared in TearDown. Rows are added either through the editor
// with answerEditor or directly with insertRow.
class FutureCommimentFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        // Starts from no rights at all and grants the four commitment rights, so nothing left over
        // from another test can let an action through.
        CurrentAccess = TAccess();
        for (TypeItem right :
             {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete, TypeItem::TI_View})
            CurrentAccess.F_FutureCommiment.insert(right);
        dm0 = std::make_unique<TFDM0>();
        // An open year is the normal state for these tests. The last test sets this to false to
        // reach the disabled buttons.
        dm0->ThisYearIsActive = true;
        FDM0 = dm0.get();
        setStatementHeadings(db(), u"10010001"_s, u"20010001"_s, u"10030001"_s);
        addStatementParty(db(), u"10"_s, u"بازرگاني نمونه"_s, {});
        // The one commitment type on offer, marked by Kind 15. Its ID is given by the database, so
        // it is read back for choosing the type in the editor's list.
        db().exec(uR"sql(INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (1, 'وام', 15, 0))sql"_s);
        typeId = scalar(u"SELECT ID FROM Defined_Value WHERE Kind = 15"_s);
    }
    // FDM0 is cleared before the object it points to is destroyed, so the global never points to
    // freed memory. The base fixture, whose connection the tests use, goes last.
    void TearDown() override
    {
        CurrentAccess = TAccess();
        FDM0 = nullptr;
        dm0.reset();
        AccountsFormFixture::TearDown();
    }
    // The editor filled as a user would, then its OK.
    void answerEditor(const QString& name, const QString& due, const QString& price = u"1000"_s,
                      const QString& registered = {})
    {
        // Captures by value because the function runs later, when the dialog opens. By then
        // answerEditor has returned and its reference parameters may refer to strings that are
        // gone.
        dialogs.answer([=](QDialog& d) {
            auto* e = qobject_cast<TFFutureCommiment_NE*>(&d);
            // If a different dialog opens first it is rejected, and the test then fails on its
            // texts or rows instead of on a null pointer.
            if (!e)
                return int(QDialog::Rejected);
            // An empty date leaves the box as the editor filled it. The edit test depends on this
            // to see that the stored registration date survives.
            if (!registered.isEmpty())
                e->CX_Date->setText(registered);
            // The name is typed only where a user could type it; it is locked when the party is
            // fixed.
            if (e->Cx_GName->isEnabled())
                e->Cx_GName->setText(name);
            e->Cx_RunDate->setText(due);
            // The price must be text that parses as an amount, since the result is dereferenced at
            // once.
            e->Cx_Price->setValue(*Currency::parse(price));
            // The editor's own check decides the result, so bad values end as a cancelled dialog
            // and not as a stored row.
            return e->ValidateCommitment() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    // Writes past the editor and its checks, which lets a test choose the code, dates and state
    // freely. State N is a commitment still open and D one carried out; the price 10000 stands for
    // 1 because amounts carry four decimals.
    void insertRow(const QString& code, const QString& name, const QString& registered, const QString& due,
                   const char* state = "N")
    {
        db().exec(uR"sql(
            INSERT INTO FutureCommiment (FC_RagDate, FC_GCode, FC_GName, CommimentKind, CommimentDate,
                                         CommimentPrice, DoState)
            VALUES (:R, :C, :N, 'TU', :D, 10000, :S))sql"_s,
                  {{u"R"_s, registered},
                   {u"C"_s, code},
                   {u"N"_s, name},
                   {u"D"_s, due},
                   {u"S"_s, QString::fromLatin1(state)}});
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // filter.
    static QStringList names(const ReportRows& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, u"FC_GName"_s).toString();
        return out;
    }

    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<TFDM0> dm0;
    qint64 typeId = 0;
};

TEST_P(FutureCommimentFormTest, TheEditorChecksItsDatesAndNameAndGivesItsValues)
{
    TFFutureCommiment_NE e(&conn, nullptr);
    EXPECT_EQ(e.CX_Date->text(), DateToSolarStr(QDate::currentDate())) << "a new commitment is today's";
    // Each case spoils one field and leaves the other two good, so exactly one message is
    // expected. Month 13 is no date, two spaces are no name, and a mask that is half filled is no
    // date either.
    const struct {
        const char* what;
        const char* registered;
        const char* name;
        const char* due;
        QString message;
    } cases[] = {
        {"registration date", "1404/13/01", "x", "1404/02/01", u"تاريخ را بصورت صحيح وارد نمائيد"_s},
        {"name", "1404/01/01", "  ", "1404/02/01", u"نام طرف حساب را وارد نمائيد."_s},
        {"execution date", "1404/01/01", "x", "14__/__/__", u"تاريخ را بصورت صحيح وارد نمائيد"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The runner remembers every dialog it has shown. Without clearing, the second case would
        // also find the first one's message.
        dialogs.runner().clearShown();
        dialogs.answer(MrOk);
        e.CX_Date->setText(QString::fromLatin1(c.registered));
        e.Cx_GName->setText(QString::fromUtf8(c.name));
        e.Cx_RunDate->setText(QString::fromLatin1(c.due));
        EXPECT_FALSE(e.ValidateCommitment());
        EXPECT_EQ(texts(dialogs), QStringList{c.message});
    }
    // Registration date and name still hold the good values of the last case, so the execution
    // date is all that needs correcting.
    e.Cx_RunDate->setText(u"1404/02/01"_s);
    e.RZ_TO->setChecked(true);
    e.L_Kind->setCurrentIndex(e.L_Kind->findData(typeId));
    e.Cx_Desc->setPlainText(u"شرح"_s);
    EXPECT_TRUE(e.ValidateCommitment());
    const CommitmentValues v = e.values();
    EXPECT_EQ(v.kind, u"TO"_s);
    EXPECT_EQ(v.type.toLongLong(), typeId);
    const engine::Params insert = commitmentParams(v, true);
    EXPECT_EQ(insert.value(u"PreID"_s).toInt(), 0);
    EXPECT_EQ(insert.value(u"CommimentDesc"_s).toString(), u"شرح"_s);
    // The entry at index 0 stands for no type. It and an empty description must both be bound as
    // null and not as zero or an empty text.
    e.L_Kind->setCurrentIndex(0);
    e.Cx_Desc->clear();
    const engine::Params bare = commitmentParams(e.values(), false);
    EXPECT_TRUE(bare.value(u"CommimentType_DefValue"_s).isNull()) << "no type stores no type";
    EXPECT_TRUE(bare.value(u"CommimentDesc"_s).isNull());
}

TEST_P(FutureCommimentFormTest, TheRegisterListsCodeLessPartiesFiltersByDateAndNameAndEditsKeepTheirDate)
{
    // The execution dates sit on the edges of month 02: its first day, its last day, and the first
    // day of the next month. The filter below must keep the first two and drop the third.
    insertRow(u""_s, u"فقط نام"_s, u"1404/01/01"_s, u"1404/02/01"_s);
    insertRow(u"10"_s, u"بازرگاني نمونه"_s, u"1404/01/02"_s, u"1404/02/31"_s);
    insertRow(u"10"_s, u"بازرگاني نمونه"_s, u"1404/01/03"_s, u"1404/03/01"_s);
    TFFutureCommiment r(&conn);
    EXPECT_EQ(r.rows().rowCount(), 3) << "the outer join keeps the code-less one";
    r.setFromDate(u"1404/02/01"_s);
    // The end is given as a Gregorian date with a time of day, which must come out as the Solar
    // day 1404/02/31.
    r.setToDateTime(u"2025-05-21 10:00:00"_s); // 1404/02/31
    ASSERT_TRUE(r.RunFilter());
    EXPECT_EQ(names(r.rows()), (QStringList{u"فقط نام"_s, u"بازرگاني نمونه"_s}))
        << "the first and last day of the month are kept";
    // Typing the name narrows the list at once, without RunFilter, and on top of the date limits
    // already set.
    r.cxTextEdit1->setText(u"نام"_s);
    EXPECT_EQ(names(r.rows()), QStringList{u"فقط نام"_s});
    r.cxTextEdit1->clear();
    dialogs.answer(MrOk);
    r.E_TaDate->setText(u"1404/13/01"_s);
    EXPECT_FALSE(r.RunFilter());
    EXPECT_EQ(texts(dialogs), QStringList{u"تاريخ پايان را درست وارد نمائيد."_s});
    // Clearing also replaces the refused end date. The start goes back to 1300/00/00, which lies
    // before every stored date, so all three rows return.
    r.ClearFilter();
    EXPECT_EQ(r.rows().rowCount(), 3);
    EXPECT_EQ(r.E_Azdate->text(), u"1300/00/00"_s);

    // An edit keeps the registration date it was filled with.
    dialogs.runner().clearShown();
    // The first row is the party without a code, registered on 1404/01/01.
    r.View1->setCurrentIndex(r.rows().index(0, 0));
    // The editor is answered first and the message after it, in the order they open. No
    // registration date is passed, so the date checked below must come from the row; today's date,
    // the default for a new commitment, would fail.
    answerEditor(u"نام تازه"_s, u"1404/04/01"_s);
    dialogs.answer(MrOk);
    r.EditClick();
    EXPECT_EQ(texts(dialogs), QStringList{u"عمل اصلاح با موفقيت انجام شد"_s});
    EXPECT_EQ(db().scalar(u"SELECT FC_RagDate FROM FutureCommiment WHERE FC_GName = 'نام تازه'"_s).toString(),
              u"1404/01/01"_s);

    // New: stored and listed.
    dialogs.runner().clearShown();
    answerEditor(u"چهارمي"_s, u"1404/05/01"_s, u"2500"_s);
    dialogs.answer(MrOk);
    r.NewClick();
    EXPECT_EQ(texts(dialogs), QStringList{u"عمل ثبت با موفقيت انجام شد"_s});
    EXPECT_EQ(r.rows().rowCount(), 4);
    // The typed 2500 is stored with four decimals, as 25,000,000.
    EXPECT_EQ(scalar(u"SELECT CommimentPrice FROM FutureCommiment WHERE FC_GName = 'چهارمي'"_s), 2500'0000);
}

TEST_P(FutureCommimentFormTest, RecordAndDeleteOfACarriedOutRowAreRefusedAndTheSuccessOnlyWhenARowWent)
{
    insertRow(u"10"_s, u"الف"_s, u"1404/01/01"_s, u"1404/02/01"_s);
    TFFutureCommiment r(&conn);
    // Record and delete work on the current row, so one has to be chosen before either click.
    r.View1->setCurrentIndex(r.rows().index(0, 0));
    // A typed date that is none records nothing.
    dialogs.answer([](QDialog& d) {
        // The page sits inside a shared dialog, so it is looked up as a child. The dialog is
        // accepted with a bad date, and the refusal has to come afterwards, in the message
        // answered next.
        d.findChild<Tb_FutureCommiment*>()->Cx_RunDate->setText(u"1404/13/01"_s);
        return MrShareAccept;
    });
    dialogs.answer(MrOk);
    r.RecordClick();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM FutureCommiment WHERE DoState = 'D'"_s), 0);
    // A good date this time, with an answer for the page only and none queued for a message.
    dialogs.answer([](QDialog& d) {
        auto* page = d.findChild<Tb_FutureCommiment*>();
        page->Cx_RunDate->setText(u"1404/02/15"_s);
        page->Cx_FCDesc->setText(u"انجام شد"_s);
        return MrShareAccept;
    });
    r.RecordClick();
    EXPECT_EQ(db().scalar(u"SELECT DoDate FROM FutureCommiment"_s).toString(), u"1404/02/15"_s);
    // The list already shows the new state, although the test did not call refresh.
    EXPECT_EQ(r.rows().value(0, u"State"_s).toString(), u"انجام شده"_s);
    // Recording again shows nothing at all.
    dialogs.runner().clearShown();
    r.RecordClick();
    EXPECT_TRUE(dialogs.shown().empty());

    // Yes for the question, then OK for the refusal: a carried-out row is turned down only after
    // the user has confirmed.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    r.DeleteClick();
    EXPECT_EQ(texts(dialogs), (QStringList{u"آيا مطمئن به حذف اين تعهد مي باشيد؟"_s, kCarriedOut}));
    EXPECT_EQ(r.rows().rowCount(), 1);

    insertRow(u"10"_s, u"ب"_s, u"1404/01/02"_s, u"1404/02/02"_s);
    // The row was inserted directly in the database, so the register doesn't know it until it is
    // read again.
    r.refresh();
    r.View1->setCurrentIndex(r.rows().index(1, 0));
    dialogs.runner().clearShown();
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    r.DeleteClick();
    // The second text, after the question. value gives an empty string when there is none, so a
    // missing message fails the comparison without an index error.
    EXPECT_EQ(texts(dialogs).value(1), kDone);
    EXPECT_EQ(names(r.rows()), QStringList{u"الف"_s});
}

TEST_P(FutureCommimentFormTest, EveryRightIsRefusedInTheRegisterAndTheStatementAndAClosedYearDisablesThem)
{
    // Two rows with the same party name, one with its code and one without. The register shows
    // both, while the statement matches on the code and shows one.
    insertRow(u"10"_s, u"بازرگاني نمونه"_s, u"1404/01/15"_s, u"1404/02/01"_s);
    insertRow(u""_s, u"بازرگاني نمونه"_s, u"1404/01/15"_s, u"1404/02/01"_s);
    CurrentAccess.F_FutureCommiment = {};
    TFFutureCommiment r(&conn);
    // With a row chosen, a refusal can only be about the missing right and not about an empty
    // selection.
    r.View1->setCurrentIndex(r.rows().index(0, 0));
    TFRepSoratHesabGugs statement(&conn, u"5001"_s);
    statement.resize(1100, 750);
    statement.show();
    statement.OpenStatement(u"10"_s, u"بازرگاني نمونه"_s, u"1404/01/12"_s, u"1404/02/10"_s);
    PartyStatementTabs& tab = *statement.Tabs;
    ASSERT_EQ(tab.MSFC().rowCount(), 1) << "the statement lists only the party's own code";
    // Four actions of the register and three of the statement's tab. Each must show the one
    // refusal text and open neither the editor nor the delete question.
    const std::function<void()> actions[] = {
        [&] { r.NewClick(); },           [&] { r.EditClick(); },       [&] { r.DeleteClick(); },
        [&] { r.RecordClick(); },        [&] { tab.addCommitment(); }, [&] { tab.editCommitment(); },
        [&] { tab.deleteCommitment(); },
    };
    for (const auto& action : actions) {
        dialogs.runner().clearShown();
        dialogs.answer(MrOk);
        action();
        EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
    }
    // Both rows are still there and still open, so none of the refused actions changed anything.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM FutureCommiment WHERE DoState = 'N'"_s), 2);

    // With the rights the statement's add keeps the party fixed.
    for (TypeItem right : {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete, TypeItem::TI_View})
        CurrentAccess.F_FutureCommiment.insert(right);
    dialogs.runner().clearShown();
    dialogs.answer([](QDialog& d) {
        auto* e = qobject_cast<TFFutureCommiment_NE*>(&d);
        // Opened from the statement, the editor already belongs to party 10: the code is filled in
        // and the name cannot be changed.
        EXPECT_FALSE(e->Cx_GName->isEnabled());
        EXPECT_EQ(e->BE_GCode->text(), u"10"_s);
        // The editor opens with today's date, so a day inside the statement's period, 1404/01/12
        // to 1404/02/10, is typed instead. The execution date lies past that period and the row is
        // still expected in the tab.
        e->CX_Date->setText(u"1404/01/20"_s);
        e->Cx_RunDate->setText(u"1404/03/01"_s);
        return e->ValidateCommitment() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    dialogs.answer(MrOk);
    tab.addCommitment();
    EXPECT_EQ(tab.MSFC().rowCount(), 2);

    // A closed year: the register's four buttons are disabled and the statement's tab does nothing.
    dm0->ThisYearIsActive = false;
    // A new register is built after the year was closed, because the earlier one was created while
    // it was open.
    TFFutureCommiment closed(&conn);
    for (QPushButton* b : {closed.dxButton4, closed.dxButton3, closed.dxButton2, closed.dxButton5})
        EXPECT_FALSE(b->isEnabled());
    // The rights are still granted here, so the silence comes from the closed year: no editor, no
    // question and no refusal.
    dialogs.runner().clearShown();
    tab.addCommitment();
    tab.deleteCommitment();
    EXPECT_TRUE(dialogs.shown().empty());
}

OUTLET_ON_FORM_ENGINES(FutureCommimentFormTest);

} // namespace commitment_form_test
