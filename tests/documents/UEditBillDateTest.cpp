// The direct change of an issued invoice's date on both engines: the right, the warning, the year's bounds
// on the form, the question for a date more than two days ahead, the server's closed-year refusal, and the
// invoice moving with its warehouse note while its voucher keeps its date.
#include "EditBillFixture.h"

#include "base/SolarDate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalRunner;

namespace editbilltest
{

namespace
{

// Presses the editor's date button with scripted answers and then compares four stored dates: the
// invoice's, the two of its warehouse note and the voucher's. The set-up issues sales invoice 5
// dated ten days ago inside a year reaching 100 days either way and leaves it loaded, so a test
// only queues its answers and clicks. The usual order of the dialogs is the warning, the date
// entry, the question for a far date if there is one, and the closing message.
ScriptedModalRunner::Answer typeDate(const QString& text)
{
    return [text](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(u"Edit"_s);
        EXPECT_NE(edit, nullptr);
        // The expectation above does not stop the function, so a missing box is skipped here and
        // reported as a failure, not a crash.
        if (edit)
            edit->setText(text);
        d.findChild<QPushButton*>(u"OKButton"_s)->click();
        return d.result();
    };
}

QString daysFromToday(int days)
{
    // Dates are counted from the real current day because the rule under test is about days ahead
    // of today. A fixed date would change its meaning as time passes.
    return DateToSolarStr(QDate::currentDate().addDays(days));
}

class UEditBillDateTest : public EditBillFixture
{
protected:
    void SetUp() override
    {
        EditBillFixture::SetUp();
        // A fatal failure in the base set-up returns only from that method. Without this check the
        // lines below would use a database that may not be there.
        if (HasFatalFailure())
            return;
        // A year around today, so that "two days after today" lies inside it.
        const QDate first = QDate::currentDate().addDays(-100), last = QDate::currentDate().addDays(100);
        // The year's bounds are written both to the form's data module and to the Years row, so
        // the form and the server judge the same year.
        FDM0->BeginYearDate = QDateTime(first, QTime(0, 0));
        FDM0->EndYearDate = QDateTime(last, QTime(0, 0));
        y->master->exec(u"UPDATE Years SET Year_BeginDate = :B, Year_LastDate = :L"_s,
                        {{u"B"_s, QDateTime(first, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                         {u"L"_s, QDateTime(last, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
        Invoice inv = plain(TEB_FO, 5);
        inv.date = daysFromToday(-10);
        issue(inv);
        CurrentAccess.FGM_FO_ChangeDate = true;
        open(TEB_FO);
        load(u"5"_s);
    }
    // The invoice's date, its note's two dates and its voucher's date.
    QStringList dates()
    {
        const auto r = y->year->query(uR"sql(
            SELECT F.FO_Date, G.GH_Date, G.HG_ShDate, H.User_FDate FROM H_FO F
            JOIN H_Ghabz G ON G.NuGhabz = F.Nu_Havaleh JOIN HeadS H ON H.A_Num = F.S_A_Num
            WHERE F.NuFO = 5)sql"_s);
        QStringList out;
        for (const QVariant& v : r.rows.value(0))
            out << v.toString();
        return out;
    }
    QStringList unchanged() const
    {
        const QString d = daysFromToday(-10);
        return {d, d, d, d};
    }
    // Three of the four dates follow the invoice. The last, the voucher's, stays at ten days ago.
    QStringList movedTo(const QString& day) const { return {day, day, day, daysFromToday(-10)}; }
};

TEST_P(UEditBillDateTest, TwoDaysAheadIsTakenWithoutAQuestion)
{
    const QString day = daysFromToday(2);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes); // the warning
    dialogs.answer(typeDate(day));
    dialogs.answer(MrOk); // done
    editor->ChangeDate_BtnClick();
    // Only the warning and the closing message are counted, as the date entry is not a message. A
    // question about the future date would make it three.
    EXPECT_EQ(messages(dialogs).size(), 2u);
    EXPECT_EQ(messages(dialogs).last(), TFEditBill::DateChangedText());
    EXPECT_EQ(dates(), movedTo(day));
    EXPECT_EQ(editor->Label9->text(), day);
}

// The question is whether to correct the date, so Yes abandons the change and No accepts the date
// as typed.
TEST_P(UEditBillDateTest, ThreeDaysAheadAsksAndOnlyNoTakesIt)
{
    const QString day = daysFromToday(3);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(typeDate(day));
        dialogs.answer(MrYes); // correct it: nothing changes
        editor->ChangeDate_BtnClick();
        EXPECT_EQ(messages(dialogs).last(), normalised(TFEditBill::FutureDateQuestion()));
        EXPECT_EQ(dates(), unchanged());
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(typeDate(day));
        dialogs.answer(MrNo);
        dialogs.answer(MrOk);
        editor->ChangeDate_BtnClick();
        EXPECT_EQ(messages(dialogs).last(), TFEditBill::DateChangedText());
        EXPECT_EQ(dates(), movedTo(day));
    }
}

// Runs the refusals one after another on one invoice, with the two edge days that must be accepted
// in between.
TEST_P(UEditBillDateTest, OutsideTheYearWithoutTheRightOrInAClosedYearNothingMoves)
{
    const struct Case {
        QString day;
        QString message;
    } outside[] = {
        {DateToSolarStr(FDM0->BeginYearDate.date().addDays(-1)), TFEditBill::BeforeYearText()},
        {DateToSolarStr(FDM0->EndYearDate.date().addDays(1)), TFEditBill::AfterYearText()},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.day.toStdString());
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(typeDate(c.day));
        dialogs.answer(MrOk);
        editor->ChangeDate_BtnClick();
        EXPECT_EQ(messages(dialogs).last(), c.message);
        EXPECT_EQ(dates(), unchanged());
    }
    {
        // The first and the last day of the year are taken.
        for (const QDate& d : {FDM0->BeginYearDate.date(), FDM0->EndYearDate.date()}) {
            ScriptedDialogs dialogs;
            dialogs.answer(MrYes);
            dialogs.answer(typeDate(DateToSolarStr(d)));
            // The year's last day is 100 days ahead and raises the question; its first day lies in
            // the past and does not.
            if (d > QDate::currentDate().addDays(2))
                dialogs.answer(MrNo);
            dialogs.answer(MrOk);
            editor->ChangeDate_BtnClick();
            EXPECT_EQ(dates(), movedTo(DateToSolarStr(d)));
        }
        // The accepted days moved the invoice and its note, so both are put back by SQL and the
        // invoice is loaded again. The voucher never moved.
        y->year->exec(u"UPDATE H_FO SET FO_Date = :D"_s, {{u"D"_s, daysFromToday(-10)}});
        y->year->exec(u"UPDATE H_Ghabz SET GH_Date = :D, HG_ShDate = :D"_s, {{u"D"_s, daysFromToday(-10)}});
        load(u"5"_s);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo); // the warning answered No
        editor->ChangeDate_BtnClick();
        EXPECT_EQ(dates(), unchanged());
    }
    {
        CurrentAccess.FGM_FO_ChangeDate = false;
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        editor->ChangeDate_BtnClick();
        // Without the right there is a single message, and not even the warning is shown.
        EXPECT_EQ(messages(dialogs), QStringList{normalised(NoPermissionText())});
        CurrentAccess.FGM_FO_ChangeDate = true;
    }
    {
        // The year is closed only in the master database, after loading. Three days ago is within
        // the bounds and not ahead, so the form lets it through and the refusal comes from the
        // server.
        y->master->exec(u"UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(typeDate(daysFromToday(-3)));
        dialogs.answer(MrOk);
        editor->ChangeDate_BtnClick();
        EXPECT_EQ(messages(dialogs).last(), normalised(TFEditBill::ClosedYearText()));
        EXPECT_EQ(dates(), unchanged());
        EXPECT_EQ(editor->Label9->text(), daysFromToday(-10));
    }
}

} // namespace

OUTLET_ON_FORM_ENGINES(UEditBillDateTest);

} // namespace editbilltest
