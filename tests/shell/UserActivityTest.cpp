// The user activity viewer on a year database, on each engine.

#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "server/shell/ShellServer.h"
#include "shell/UUserActivity.h"

#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::ScriptedDialogs;

// Every test gets a new year database with three users, one of them deleted, and five log rows.
// The viewer lists four of these, since the row of deleted user 5003 is left out.
class UserActivity : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::shell::registerShellServer();
        m_sound = installMessageSoundPlayer([](MessageSound) {});
        inst.engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn.setEngine(&inst.engine());
        conn.setDatabase(u"Shop_1403"_s);
        conn.connect();
        engine::Connection& db = conn.engineConnection();
        // The text "رضا" is in the surname of 5001 and is the first name of 5002, while "احمدی"
        // belongs to 5002 alone; the name filter test relies on both.
        const struct {
            int code;
            const char* famil;
            int deleted;
        } users[] = {{5001, "علی رضایی", 0}, {5002, "رضا احمدی", 0}, {5003, "حذف شده", 1}};
        for (const auto& u : users)
            db.exec(uR"sql(
                INSERT INTO Users (User_code, User_famil, User_Name, User_IsDelete)
                VALUES (:C, :F, :N, :D))sql"_s,
                    {{u"C"_s, u.code},
                     {u"F"_s, QString::fromUtf8(u.famil)},
                     {u"N"_s, QString::number(u.code)},
                     {u"D"_s, u.deleted}});
        // Entered out of order on purpose: the first row is neither the earliest date nor the
        // earliest time of its day. No two times are equal, so a list of times is enough to tell
        // which rows are shown. Dates are text with the year first and leading zeros, so text
        // order is date order.
        const struct {
            int user;
            const char* date;
            const char* time;
            int kind;
            const char* desc;
            const char* ref;
        } rows[] = {
            {5002, "1403/02/01", "09:00:00", 1, "ایجاد فاکتور فروش", "12"},
            {5001, "1403/01/15", "10:00:00", 2, "اصلاح فاکتور خرید", "7"},
            {5001, "1403/02/01", "08:00:00", 3, " فاکتور حذف شد", "12"},
            {5003, "1403/02/01", "11:00:00", 4, "مشاهده فاکتور", "12"},
            {5002, "1403/03/10", "12:00:00", 4, "مشاهده گزارش", "30"},
        };
        for (const auto& r : rows)
            db.exec(uR"sql(
                INSERT INTO UsersActivity (Db_UserID, Ac_Date, Ac_Time, Ac_Kind, Ac_Desc, Ref_Nu)
                VALUES (:U, :D, :T, :K, :Desc, :R))sql"_s,
                    {{u"U"_s, r.user},
                     {u"D"_s, QString::fromLatin1(r.date)},
                     {u"T"_s, QString::fromLatin1(r.time)},
                     {u"K"_s, r.kind},
                     {u"Desc"_s, QString::fromUtf8(r.desc)},
                     {u"R"_s, QString::fromLatin1(r.ref)}});
    }
    void TearDown() override { installMessageSoundPlayer(std::move(m_sound)); }

    // The name filter hides rows and leaves them in the grid, so hidden ones are skipped unless
    // the caller asks for them.
    static QStringList column(const TFUserActivity& form, int c, bool visibleOnly = true)
    {
        QStringList out;
        for (int r = 0; r < form.Grid->rowCount(); ++r)
            if (!visibleOnly || !form.Grid->isRowHidden(r))
                out << form.Grid->item(r, c)->text();
        return out;
    }
    static QStringList texts(ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& shown : dialogs.runner().shown())
            if (shown.className == u"TMsgDlgForm")
                out << shown.labels.join(u' ');
        return out;
    }
    // Counts in the table itself, where the deleted user's row and rows hidden in the grid are
    // included.
    int logRows()
    {
        return conn.engineConnection().scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity)sql"_s).toInt();
    }

    // Declared before conn, which points to its engine, so the connection is destroyed first.
    testsupport::TempInstallation inst{GetParam()};
    TMSConnection conn;

private:
    MessageSoundPlayer m_sound;
};

TEST_P(UserActivity, ListsLiveUsersRowsInDateAndTimeOrder)
{
    // The constructor loads the list; no ApplyFilter is needed for the first view.
    TFUserActivity form(&conn);
    EXPECT_EQ(column(form, TFUserActivity::ColTime),
              (QStringList{u"10:00:00"_s, u"08:00:00"_s, u"09:00:00"_s, u"12:00:00"_s}));
    // The kinds in listed order are 2, 3, 1 and 4, shown as edit, delete, create and view.
    EXPECT_EQ(column(form, TFUserActivity::ColKind),
              (QStringList{u"اصلاح"_s, u"حذف"_s, u"ایجاد"_s, u"مشاهده"_s}));
    EXPECT_TRUE(form.Grid->isColumnHidden(TFUserActivity::ColUserId));
}

TEST_P(UserActivity, FilterBoxesNarrowTheList)
{
    struct Case {
        const char* what;
        const char* date;
        const char* desc;
        const char* number;
        QStringList times;
    };
    // A description matches anywhere in the text. Trimmed, the word is found in three of the four
    // listed rows. Once a date is given, its two leading spaces count, and the stored texts have
    // at most one there, so nothing matches. Month 13 makes the date invalid and it is dropped,
    // leaving number 30 to pick the row of 12:00.
    const Case cases[] = {
        {"no box filled", "", "", "", {"10:00:00", "08:00:00", "09:00:00", "12:00:00"}},
        {"the date", "1403/02/01", "", "", {"08:00:00", "09:00:00"}},
        {"an invalid date is left out", "1403/13/01", "", "30", {"12:00:00"}},
        {"a description alone is trimmed", "", "  فاکتور ", "", {"10:00:00", "08:00:00", "09:00:00"}},
        {"after the date it is used as typed", "1403/02/01", "  فاکتور ", "", {}},
        {"date and number", "1403/02/01", "", "12", {"08:00:00", "09:00:00"}},
        {"all three", "1403/02/01", "فروش", "12", {"09:00:00"}},
    };
    // One form serves all cases, so each sets all three boxes; otherwise a value would carry over
    // to the next.
    TFUserActivity form(&conn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.Cx_Date->setText(QString::fromLatin1(c.date));
        form.CX_Desc->setText(QString::fromUtf8(c.desc));
        form.CX_NU->setText(QString::fromLatin1(c.number));
        form.ApplyFilter();
        EXPECT_EQ(column(form, TFUserActivity::ColTime), c.times);
    }
    // Reloads by itself: the last case left one row, and four are back without ApplyFilter.
    form.ClearFilter();
    EXPECT_EQ(form.Grid->rowCount(), 4);
    EXPECT_TRUE(form.CX_Desc->text().isEmpty());
}

TEST_P(UserActivity, UserNameBoxFiltersTheLoadedRowsAtOnce)
{
    TFUserActivity form(&conn);
    form.Cx_Name->setText(u"رضا"_s);
    EXPECT_EQ(form.VisibleRows(), 4); // both names hold it
    form.Cx_Name->setText(u"احمدی"_s);
    EXPECT_EQ(column(form, TFUserActivity::ColTime), (QStringList{u"09:00:00"_s, u"12:00:00"_s}));
    // A new query keeps the name filter; clearing the box shows every loaded row.
    form.Cx_Date->setText(u"1403/02/01"_s);
    // The date loads two rows, 08:00 of user 5001 and 09:00 of 5002. The kept name hides the
    // first, and clearing the box brings it back without another query.
    form.ApplyFilter();
    EXPECT_EQ(column(form, TFUserActivity::ColTime), QStringList{u"09:00:00"_s});
    form.Cx_Name->clear();
    EXPECT_EQ(form.VisibleRows(), 2);
}

TEST_P(UserActivity, RangeDeleteChecksItsDatesAndDeletesEveryUsersRows)
{
    TFUserActivity form(&conn);
    form.ShowDeletePanel();
    // isHidden() rather than isVisible(), because the form itself is not shown and isVisible()
    // would be false whatever the panel's state.
    EXPECT_FALSE(form.PDel->isHidden());
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } refusals[] = {
        {"1403/00/01", "1403/02/01", "تاريخ شروع را درست وارد نمائيد."},
        {"1403/02/01", "", "تاريخ پايان را درست وارد نمائيد."},
    };
    // Each bad date gives exactly one box: the check comes before the question whether to delete,
    // so one answer is enough.
    for (const auto& r : refusals) {
        form.cx_azdate->setText(QString::fromLatin1(r.from));
        form.cx_taDate->setText(QString::fromLatin1(r.to));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form.B_DeleteRangeClick();
        EXPECT_EQ(texts(dialogs), QStringList{QString::fromUtf8(r.message)});
    }
    {
        // The start after the end: nothing goes, success is still reported.
        form.cx_azdate->setText(u"1403/03/01"_s);
        form.cx_taDate->setText(u"1403/01/01"_s);
        ScriptedDialogs dialogs;
        // Yes to the question, then OK to the result.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        form.B_DeleteRangeClick();
        EXPECT_EQ(texts(dialogs).back(), u"حذف عملکرد کاربران با موفقيت انجام شد."_s);
        EXPECT_EQ(logRows(), 5);
    }
    // The name filter hides rows; the range still takes them, and the deleted user's row too.
    form.Cx_Name->setText(u"علی"_s);
    form.ShowDeletePanel();
    form.cx_azdate->setText(u"1403/01/15"_s);
    form.cx_taDate->setText(u"1403/02/01"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        form.B_DeleteRangeClick();
        // No closes the panel as well, and leaves all five rows.
        EXPECT_TRUE(form.PDel->isHidden());
        EXPECT_EQ(logRows(), 5);
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    // The dates are still in their boxes after the No, so the same range is used again.
    form.B_DeleteRangeClick();
    // Both ends of the range are included: the row of 01/15 and the three of 02/01 go, and the one
    // of 03/10 stays.
    EXPECT_EQ(logRows(), 1);
    // rowCount() includes hidden rows; the one left belongs to 5002 and does not match the name
    // typed above.
    EXPECT_EQ(form.Grid->rowCount(), 1);
    EXPECT_TRUE(form.PDel->isHidden());
}

TEST_P(UserActivity, RangeDeleteOnAnEmptyListSaysSo)
{
    // Emptied before the form is made, so it loads no rows.
    conn.engineConnection().exec(uR"sql(DELETE FROM UsersActivity)sql"_s);
    TFUserActivity form(&conn);
    form.ShowDeletePanel();
    ScriptedDialogs dialogs;
    // One answer is enough: with nothing listed, neither a date message nor the delete question
    // appears.
    dialogs.answer(MrOk);
    form.B_DeleteRangeClick();
    EXPECT_EQ(texts(dialogs), QStringList{u"داده اي براي حذف وجود ندارد."_s});
}

// A TEST_P body runs only once its suite is instantiated, so this line has to follow the fixture's
// tests.
OUTLET_ON_FORM_ENGINES(UserActivity);

} // namespace
