// The voucher lines of one operation: the heading by kind, the lines of the link with their totals and the
// voucher's date, the description correction with its refusals and activity row, and the print.
#include "USanadTestFixture.h"

#include "accounts/AccountsForms.h"
#include "accounts/UReviewActionsSanad.h"
#include "core/report/UReportPrint.h"
#include "core/ui/GridFooter.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/DefaultTemplates.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace reviewaction_test
{

using sanadtest::units;

// The class prepares one voucher that holds the lines of two operations, because the form must
// show the lines of a single link and not the whole voucher. SetUp ties three lines to linkId and
// two to another link; form() then fills the dialog for a link, a kind and a number as the
// document forms do. The tests read the grid and the labels for what is shown, and the database
// for what is stored. Corrections are tried on cashLine, whose description and amount are known.
// The print mode, the year flags and the master row are shared state, which has to be put back
// after use.
class UReviewActionsSanadTest : public sanadtest::SanadFixture
{
protected:
    void SetUp() override
    {
        sanadtest::SanadFixture::SetUp();
        // Each entry is account, side (0 debit, 1 credit), amount and description. The debits 250
        // + 50 equal the credit of 300. The sales line is entered first but has to be listed last,
        // so the tests can tell sorting from entry order.
        mNum = voucher({{sanadtest::kSales, 1, units(300), u"فروش کالا"_s},
                        {sanadtest::kCash, 0, units(250), u"دريافت نقد"_s},
                        {sanadtest::kBank, 0, units(50), u"دريافت بانک"_s}});
        aNum = aNumOf(mNum);
        // A fixed date, so that the label can be compared: 2025-03-20 is 1403/12/30, the last day
        // of a leap year.
        db().exec(uR"sql(UPDATE HeadS SET User_Date = '2025-03-20 00:00:00' WHERE A_Num = :A)sql"_s,
                  {{u"A"_s, aNum}});
        linkId = db().scalar(uR"sql(INSERT INTO LinkNumber (NuFO) VALUES (17) RETURNING LinkId)sql"_s)
                     .toLongLong();
        // The voucher has only its first three lines at this point, so the condition on Num
        // catches just these. Run after the lines below were added, it would take them into the
        // operation as well.
        db().exec(uR"sql(UPDATE Sanad SET Act_Code = :L, Auto_Create = 1 WHERE Num = :A)sql"_s,
                  {{u"L"_s, linkId}, {u"A"_s, aNum}});
        // A line of another operation in the same voucher is not listed.
        otherLine = addLine(aNum, {sanadtest::kCash, 0, units(5), u"ديگري"_s});
        // A credit of 5 against the debit of 5 above keeps the voucher balanced.
        addLine(aNum, {sanadtest::kSales, 1, units(5), u"ديگري"_s});
        const qint64 otherLink =
            db().scalar(uR"sql(INSERT INTO LinkNumber (NuMoney) VALUES (3) RETURNING LinkId)sql"_s)
                .toLongLong();
        // Both added lines have an ID from otherLine upwards and the first three have lower ones,
        // so this moves the two to the other link and leaves the rest alone.
        db().exec(uR"sql(UPDATE Sanad SET Act_Code = :L, Auto_Create = 1 WHERE ID >= :ID)sql"_s,
                  {{u"L"_s, otherLink}, {u"ID"_s, otherLine}});
        // The cash account now has two lines in the voucher, 250 and 5; the link in the condition
        // picks the one of 250.
        cashLine = scalar(uR"sql(SELECT ID FROM Sanad WHERE Acc_Code = :C AND Act_Code = :L)sql"_s,
                          {{u"C"_s, sanadtest::kCash}, {u"L"_s, linkId}});
    }
    void TearDown() override
    {
        // The print test switches this global on; it is put back here so that it is reset even
        // when that test stops early.
        report::ReportDesignMode = false;
        sanadtest::SanadFixture::TearDown();
    }
    std::unique_ptr<TFReviewActionSanad> form(bool canEdit, qint64 link, int kind = 1, int number = 17)
    {
        auto f = std::make_unique<TFReviewActionSanad>(FDM1->MSConnection1, CurrentUserCode);
        // The right is set before Fill(), so that the lines are filled with the right already
        // decided; the note buttons in the grid depend on it.
        f->CanEditSanad = canEdit;
        f->Fill(link, kind, number);
        return f;
    }
    // The year's master row as the year closing leaves it (the server's own test), and back.
    void closeYearInMaster() { setYearClosedInMaster(1); }
    // Undoes closeYearInMaster(). The row is in the master database and not in the voucher's own,
    // so resetting the voucher does not restore it.
    void openYearInMaster() { setYearClosedInMaster(0); }
    void setYearClosedInMaster(int closed)
    {
        // Both columns get the same value, so the year is either wholly closed or wholly open for
        // the server.
        ws->master()->exec(
            uR"sql(UPDATE Years SET Create_Next_Year = :C, Trans_Hesab = :C WHERE Year_Id = :Y)sql"_s,
            {{u"C"_s, closed}, {u"Y"_s, yearId}});
    }
    // Reads the stored description, so a text changed only in the grid would not pass.
    QString noteOf(qint64 id)
    {
        return db().scalar(uR"sql(SELECT NOTE FROM Sanad WHERE ID = :ID)sql"_s, {{u"ID"_s, id}}).toString();
    }
    // The cell texts of one column from top to bottom. Each row must have an item in that column,
    // since it is used without a check.
    static QStringList column(const QTableWidget& grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out << grid.item(r, c)->text();
        return out;
    }
    static testsupport::ScriptedModalRunner::Answer typeText(const QString& text)
    {
        // Types into the box's field named Edit and returns 1, which accepts the dialog. The text
        // is copied, because the answer runs only when the box is shown.
        return [text](QDialog& d) {
            d.findChild<QLineEdit*>(u"Edit"_s)->setText(text);
            return 1;
        };
    }

    // mNum appears in the activity text, aNum keys the voucher's lines (Sanad.Num), and cashLine
    // and otherLine are IDs of single lines.
    qint64 mNum = 0, aNum = 0, linkId = 0, otherLine = 0, cashLine = 0;
};

TEST_P(UReviewActionsSanadTest, TheHeadingFollowsTheKindAndTheLinesAreThoseOfTheLink)
{
    struct Case {
        int kind;
        QString heading;
    };
    // The kinds 0 and 16 lie just outside the known range 1 to 15: they get an empty heading, but
    // the lines, sums and date are the same as for the others.
    const Case cases[] = {
        {0, QString()},
        {1, u"مشاهده سند مربوط به فاکتور فروش شماره 17"_s},
        {2, u"مشاهده سند مربوط به فاکتور خريد شماره 17"_s},
        {3, u"مشاهده سند مربوط به فاکتور برگشت از فروش شماره 17"_s},
        {4, u"مشاهده سند مربوط به فاکتور برگشت از خريد شماره 17"_s},
        {5, u"مشاهده سند مربوط به دريافت وجه شماره 17"_s},
        {6, u"مشاهده سند مربوط به پرداخت وجه شماره 17"_s},
        {7, u"مشاهده سند مربوط به تغيير وضعيت اسناد دريافتي شماره 17"_s},
        {8, u"مشاهده سند مربوط به تغيير وضعيت اسناد پرداختي شماره 17"_s},
        {9, u"مشاهده سند مربوط به فاکتور فروش خدمات شماره 17"_s},
        {10, u"مشاهده سند مربوط به فاکتور خريد خدمات شماره 17"_s},
        {11, u"مشاهده سند مربوط به فاکتور خرده فروشي شماره 17"_s},
        {12, u"مشاهده سند مربوط به فاکتور مصرف شماره 17"_s},
        {13, u"مشاهده سند مربوط به فاکتور ضايعات شماره 17"_s},
        {14, u"مشاهده سند مربوط به فاکتور کسري شماره 17"_s},
        {15, u"مشاهده سند مربوط به اعمال تغييرات بر روي داريي هاي ثابت فروش شماره 17"_s},
        {16, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto f = form(false, linkId, c.kind);
        EXPECT_EQ(f->Label1->text(), c.heading);
        // The operation's three lines, debit lines first and then by account code.
        EXPECT_EQ(column(*f->ActionView1, 0),
                  (QStringList{sanadtest::kCash, sanadtest::kBank, sanadtest::kSales}));
        // The descriptions in the same row order prove that whole lines were sorted, and that no
        // line of the other operation is among them.
        EXPECT_EQ(column(*f->ActionView1, 2),
                  (QStringList{u"دريافت نقد"_s, u"دريافت بانک"_s, u"فروش کالا"_s}));
        // 250 + 50 = 300 against 300; with the other operation's lines both sums would be 305.
        EXPECT_EQ(f->Footer->money(u"BEDEH"_s), Currency::fromRaw(units(300)));
        EXPECT_EQ(f->Footer->money(u"BESTAN"_s), Currency::fromRaw(units(300)));
        EXPECT_EQ(f->Label2->text(), u"1403/12/30"_s) << "the voucher's date";
        EXPECT_EQ(f->FLinkId, linkId);
        EXPECT_EQ(f->FActionKind, c.kind);
        EXPECT_EQ(f->FActionNu, 17);
    }
}

TEST_P(UReviewActionsSanadTest, AnUnknownLinkShowsAnEmptyGridWithItsHeadingAndNoDate)
{
    // Only two links were made, so linkId + 100 belongs to no line. Editing is allowed here, so it
    // is the missing line and not the missing right that stops the correction.
    auto f = form(true, linkId + 100, 5, 8);
    EXPECT_EQ(f->Label1->text(), u"مشاهده سند مربوط به دريافت وجه شماره 8"_s);
    EXPECT_EQ(f->ActionView1->rowCount(), 0);
    EXPECT_TRUE(f->Label2->text().isEmpty());
    testsupport::ScriptedDialogs dialogs;
    // No answers are queued: both calls must return without showing a dialog.
    f->CorrectDescription();
    f->Print();
    EXPECT_TRUE(dialogs.shown().empty()) << "no line: nothing to correct or print";
}

TEST_P(UReviewActionsSanadTest, WithoutCanEditSanadTheDescriptionCannotBeCorrected)
{
    auto f = form(false, linkId);
    EXPECT_FALSE(f->noteEditable());
    EXPECT_TRUE(f->ActionView1->findChildren<QToolButton*>(u"NoteButton"_s).isEmpty());
    testsupport::ScriptedDialogs dialogs;
    // The key and the direct call are both tried, so the right must be checked in the correction
    // itself and not just by hiding the button.
    press(f->ActionView1, Qt::Key_F2);
    f->CorrectDescription();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(noteOf(cashLine), u"دريافت نقد"_s);

    // The counterpart on the same lines: with the right there is a button in each of the three
    // rows, which shows that the empty result above came from the right.
    auto editable = form(true, linkId);
    EXPECT_TRUE(editable->noteEditable());
    EXPECT_EQ(editable->ActionView1->findChildren<QToolButton*>(u"NoteButton"_s).size(), 3) << "one per line";
}

TEST_P(UReviewActionsSanadTest, AnAcceptedTextChangesTheLineInPlaceWithTheActivityRow)
{
    auto f = form(true, linkId);
    ASSERT_TRUE(f->setCurrentLineId(cashLine));
    {
        // Cancelled, then accepted empty: nothing changes and nothing is said.
        testsupport::ScriptedDialogs dialogs;
        // The first box is cancelled; the second is accepted with three spaces, which count as no
        // text.
        dialogs.answer(2);
        dialogs.answer(typeText(u"   "_s));
        f->CorrectDescription();
        f->CorrectDescription();
        // Exactly two dialogs, both of them the text box: neither way out is followed by a
        // message.
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].title, u"ورود شرح"_s);
        EXPECT_TRUE(dialogs.shown()[0].labels.contains(u"شرح سند را وارد نمائيد"_s));
        EXPECT_EQ(noteOf(cashLine), u"دريافت نقد"_s);
    }
    // Counted before the correction, to show later that the line was updated and not deleted and
    // written again.
    const qint64 lines = scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        // The box proposes the line's description.
        EXPECT_EQ(d.findChild<QLineEdit*>(u"Edit"_s)->text(), u"دريافت نقد"_s);
        d.findChild<QLineEdit*>(u"Edit"_s)->setText(u"دريافت نقد از مشتري"_s);
        return 1;
    });
    // Answers the message that follows the accepted text.
    dialogs.answer(MrOk);
    press(f->ActionView1, Qt::Key_F2);
    EXPECT_EQ(texts(dialogs), QStringList{TFReviewActionSanad::CorrectedText()});
    EXPECT_EQ(noteOf(cashLine), u"دريافت نقد از مشتري"_s) << "the same ID";
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), lines);
    // The amount and, below, the link must survive: the correction may change nothing but the
    // description.
    EXPECT_EQ(scalar(uR"sql(SELECT BEDEH FROM Sanad WHERE ID = :ID)sql"_s, {{u"ID"_s, cashLine}}),
              units(250));
    EXPECT_EQ(scalar(uR"sql(SELECT Act_Code FROM Sanad WHERE ID = :ID)sql"_s, {{u"ID"_s, cashLine}}), linkId);
    EXPECT_EQ(activityCount(2, u"اصلاح شرح سند"_s, u"%1-%2"_s.arg(mNum).arg(cashLine)), 1);
    // The form reads its lines again after the change; the current line must still be the
    // corrected one and show the new text.
    EXPECT_EQ(f->currentLine(u"ID"_s).toLongLong(), cashLine) << "the lines read again, on the same line";
    EXPECT_EQ(f->currentLine(u"NOTE"_s).toString(), u"دريافت نقد از مشتري"_s);
}

// Three of the refusals come before the text box. In the last case the form sees nothing wrong,
// and the server refuses only after the text was entered.
TEST_P(UReviewActionsSanadTest, TheCorrectionIsRefusedOnAFinalisedVoucherAndInAClosedYear)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;
        QString message;
        bool asked; // the text box was shown (the server refused after it)
    };
    // Each case breaks one condition only, so the message can be traced to it.
    const Case cases[] = {
        {"a finalised voucher",
         [this] {
             db().exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = :A)sql"_s, {{u"A"_s, aNum}});
         },
         TFSanad::FinalisedText(), false},
        {"a year closed into the next",
         [] {
             ActiveYearCloseFlags =
                 YearCloseFlags(YearCloseFlag::Create_Next_Year) | YearCloseFlag::Trans_Hesab;
         },
         ClosedYearText(), false},
        {"a year that is not the active one", [] { FDM0->ThisYearIsActive = false; }, ClosedYearText(),
         false},
        {"a year the server knows closed", [this] { closeYearInMaster(); }, ClosedYearText(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is changed before the form is created, so the form meets the closed year or
        // finalised voucher from the start.
        c.setUp();
        auto f = form(true, linkId);
        ASSERT_TRUE(f->setCurrentLineId(cashLine));
        testsupport::ScriptedDialogs dialogs;
        // When the text box is expected, its answer must be queued before the one for the message.
        // Otherwise the first and only dialog is the refusal.
        if (c.asked)
            dialogs.answer(typeText(u"شرح تازه"_s));
        dialogs.answer(MrOk);
        f->CorrectDescription();
        // After a refusal there is one message, the old description is still stored and no
        // activity row was written.
        EXPECT_EQ(texts(dialogs), QStringList{c.message});
        EXPECT_EQ(noteOf(cashLine), u"دريافت نقد"_s);
        EXPECT_EQ(activityCount(2, u"اصلاح شرح سند"_s, u"%1-%2"_s.arg(mNum).arg(cashLine)), 0);
        // The state of all four cases is put back whichever one ran, so that the next case fails
        // for its own reason and not for a leftover.
        db().exec(uR"sql(UPDATE HeadS SET Fiexd = 0)sql"_s);
        ActiveYearCloseFlags = {};
        FDM0->ThisYearIsActive = true;
        openYearInMaster();
    }
}

TEST_P(UReviewActionsSanadTest, ThePrintBindsTheFourVariablesAndTheLines)
{
    QTemporaryDir folder;
    // Reports are read from a temporary folder, which is removed at the end of the test, so no
    // installed template can affect the result.
    FDM1->Reports->ReportFolder = folder.path();
    // Only the built-in template FactorSanad is written out. The file object ends with its block,
    // which closes the file before Print() needs it.
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == QLatin1String("FactorSanad")) {
            QFile file(QDir(folder.path()).filePath(u"FactorSanad.fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    auto f = form(false, linkId, 1, 17);
    ASSERT_TRUE(f->setCurrentLineId(cashLine));
    // In design mode the printing desk shows the template instead of printing it.
    report::ReportDesignMode = true;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->Print();
    report::Report& rep = FDM1->Reports->frxReport1;
    // The variables are read from the report shared through FDM1 after Print(). They show that the
    // form passed on its link, number and kind as given to Fill().
    EXPECT_EQ(rep.variable(u"LinkId"_s).toLongLong(), linkId);
    EXPECT_EQ(rep.variable(u"ActionNu"_s).toInt(), 17);
    EXPECT_EQ(rep.variable(u"ActionKind"_s).toInt(), 1);
    // Num is the voucher's A_Num and not its M_Num, and it is bound as text.
    EXPECT_EQ(rep.variable(u"Num"_s).toString(), QString::number(aNum));
    ASSERT_TRUE(rep.isBound(u"FactorSanad"_s));
    // The pages exist only after prepare(), so the checks of the page text have to follow it.
    rep.prepare();
    // Also guards pages[0] below.
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    // The bank line is not the current one; its text on the page shows that all lines are printed
    // and not just the selected one.
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"دريافت بانک"_s));
    EXPECT_FALSE(rep.prepared().pages[0].containsText(u"ديگري"_s)) << "another operation's line";
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"شماره عمليات : 17"_s));
}

TEST_P(UReviewActionsSanadTest, TheDocumentFormsReachItByNameWithItsContract)
{
    // The forms must be registered before one can be created by its name.
    accounts::registerAccountsForms();
    // The unique_ptr owns the widget; f is only a typed view of it and must not be deleted.
    std::unique_ptr<QWidget> created(CreateRegisteredForm(u"TFReviewActionSanad"_s));
    auto* f = qobject_cast<TFReviewActionSanad*>(created.get());
    ASSERT_NE(f, nullptr);
    // Read and set through the property system, as a caller that does not know the class would
    // have to; the member must follow the property.
    EXPECT_FALSE(f->property("CanEditSanad").toBool()) << "false after creation";
    ASSERT_TRUE(f->setProperty("CanEditSanad", true));
    EXPECT_TRUE(f->CanEditSanad);
    testsupport::ScriptedDialogs dialogs;
    // The checks sit inside the answer because the form is shown modally: its content has to be
    // examined while it is open, before the call below returns.
    dialogs.answer([this](QDialog& d) {
        auto& shown = dynamic_cast<TFReviewActionSanad&>(d);
        EXPECT_EQ(shown.Label1->text(), u"مشاهده سند مربوط به پرداخت وجه شماره 4"_s);
        EXPECT_EQ(shown.ActionView1->rowCount(), 3);
        EXPECT_TRUE(shown.noteEditable());
        EXPECT_EQ(shown.FLinkId, linkId);
        return int(QDialog::Rejected);
    });
    // The method is found by its name and argument types, so the spelling and the qint64, int, int
    // signature are part of the contract. A mismatch makes invokeMethod return false and compiles
    // all the same.
    ASSERT_TRUE(QMetaObject::invokeMethod(f, "Show_ReViewActionSanad", Q_ARG(qint64, linkId), Q_ARG(int, 6),
                                          Q_ARG(int, 4)));
    // Proves that the dialog really came up; without this, the checks in the answer might never
    // have run.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

OUTLET_ON_FORM_ENGINES(UReviewActionsSanadTest);

} // namespace reviewaction_test
