// The visibility lists editor on a year database, on each engine.

#include "../core/TestWorkstation.h"
#include "support/TestFiles.h"

#include "shell/UVisibility.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// The texts of the messages shown, in order (the entry dialogs left out).
QStringList messages(const ScriptedDialogs& dialogs)
{
    // Each message box becomes one entry, its labels joined by spaces, so the length of the list
    // is the number of messages.
    QStringList out;
    for (const auto& shown : dialogs.shown())
        if (shown.className == u"TMsgDlgForm")
            out << shown.labels.join(u' ');
    return out;
}

// Seeds a year database with warehouses, parties and users whose rows sit on both sides of the
// form's filters, then lets the tests work the form's grids and buttons directly. A user's visible
// codes are kept per kind in one Vi_ column of Users, as a comma-separated list or the word ALL.
// The form loads that column into a working list, the tests move codes between the offered and the
// listed grid, and WriteList stores the result. Most checks therefore compare the column before
// and after, read through the same year connection.
class VisibilityForm : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        ws = std::make_unique<TestWorkstation>(GetParam());
        // Keeps the connected year alive for the whole test; db only borrows the connection inside
        // it.
        y = ws->connectYear(0, kYearDb);
        db = y->year.get();
        db->exec(uR"sql(UPDATE Options SET VisUserIsActive = 1 WHERE rowID = 1)sql"_s);
        // 950 lies above the limit of 900 and is there to be left out of the warehouse lists.
        for (const char* code : {"001", "002", "950"})
            db->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES (:C, :N))sql"_s,
                     {{u"C"_s, QString::fromLatin1(code)}, {u"N"_s, u"انبار "_s + code}});
        // Party 4 is inactive and must not be offered. No party 9 exists, although the list of
        // user 5001 names it.
        const struct {
            const char* code;
            const char* name;
            int active;
        } guys[] = {{"1", "احمد", 1}, {"2", "بهرام", 1}, {"3", "پرویز", 1}, {"4", "تقی", 0}};
        for (const auto& g : guys)
            db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_active) VALUES (:C, :N, :A))sql"_s,
                     {{u"C"_s, QString::fromLatin1(g.code)},
                      {u"N"_s, QString::fromUtf8(g.name)},
                      {u"A"_s, g.active}});
        // Only 5001 and 5002 should reach the users grid: 4999 and 5000 are reserved and 5003 is
        // marked deleted. Users 5001 and 5002 differ in both lists, so a list loaded or written
        // for the wrong user shows up.
        const struct {
            int code;
            int deleted;
            const char* anbar;
            const char* guys;
        } users[] = {{4999, 0, "ALL", "ALL"},
                     {5000, 0, "ALL", "ALL"},
                     {5001, 0, "ALL", "2,9"},
                     {5002, 0, "001", "1"},
                     {5003, 1, "ALL", "ALL"}};
        for (const auto& u : users)
            db->exec(uR"sql(
                INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code,
                User_IsDelete, Vi_Anbar, Vi_Guys,
                Vi_Hazineh) VALUES (:C, :F, :N, 70000, :D, :A, :G, 'H1'))sql"_s,
                     {{u"C"_s, u.code},
                      {u"F"_s, u"کاربر %1"_s.arg(u.code)},
                      {u"N"_s, u"u%1"_s.arg(u.code)},
                      {u"D"_s, u.deleted},
                      {u"A"_s, QString::fromLatin1(u.anbar)},
                      {u"G"_s, QString::fromLatin1(u.guys)}});
    }

    QString column(int user, const QString& name) const
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text,
        // while the user code is bound. A NULL column comes back as an empty string.
        return db->scalar(uR"sql(SELECT %1 FROM Users WHERE User_code = :U)sql"_s.arg(name), {{u"U"_s, user}})
            .toString();
    }

    static QStringList codes(QTableWidget* grid)
    {
        // In both grids column 0 carries the check box and column 1 the code. The row order is
        // kept, so comparisons also pin the order of the codes.
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 1)->text();
        return out;
    }

    static void tick(QTableWidget* grid, const QString& code)
    {
        // A code that is not in the grid ticks nothing and raises no error; the test notices only
        // in its later checks.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == code)
                grid->item(r, 0)->setCheckState(Qt::Checked);
    }

    // Members are destroyed in reverse order, so the connected year goes before the workstation
    // that made it.
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    engine::Connection* db = nullptr;
};

TEST_P(VisibilityForm, ListsOnlyLiveUsersWithoutTheReservedOnes)
{
    TFUser_Access form(FDM1->MSConnection1);
    ASSERT_EQ(form.UsersGrid->rowCount(), 2);
    EXPECT_EQ(form.UsersGrid->item(0, 0)->text(), u"5001"_s);
    EXPECT_EQ(form.UsersGrid->item(1, 0)->text(), u"5002"_s);
    // The form opens with the first row selected; the other tests count on this when they look for
    // their changes in the columns of user 5001.
    EXPECT_EQ(form.SelectedUser(), u"5001"_s);
}

TEST_P(VisibilityForm, AllIsLoadedAsItsCodesAndWrittenBackExplicitly)
{
    // The stored word ALL is expanded to the codes that exist now. Writing stores those codes, so
    // the column changes from ALL to 001,002 even though nothing was moved.
    TFUser_Access form(FDM1->MSConnection1);
    // Warehouses from "900" up are neither offered nor kept.
    EXPECT_EQ(form.WorkingList(), (QStringList{u"001"_s, u"002"_s}));
    EXPECT_EQ(codes(form.ListGrid[TFUser_Access::Anbar]), (QStringList{u"001"_s, u"002"_s}));
    // With every eligible warehouse already on the list, none remains to be offered.
    EXPECT_TRUE(codes(form.OfferedGrid[TFUser_Access::Anbar]).isEmpty());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(form.WriteList());
    EXPECT_EQ(messages(dialogs), QStringList{u"ثبت بدرستی انجام شد"_s});
    EXPECT_EQ(column(5001, u"Vi_Anbar"_s), u"001,002"_s);
}

TEST_P(VisibilityForm, MovedCodesAreWrittenIntoTheKindsColumnOnly)
{
    // The stored list starts as 2,9. Code 9 is dropped on loading, adding 3 gives 2,3, and
    // removing 2 leaves 3, which is what the column must hold at the end.
    TFUser_Access form(FDM1->MSConnection1);
    form.SelectKind(TFUser_Access::Guys);
    QTableWidget* offered = form.OfferedGrid[TFUser_Access::Guys];
    QTableWidget* listed = form.ListGrid[TFUser_Access::Guys];
    // "9" is no party: it is not shown; the inactive party is not offered.
    EXPECT_EQ(codes(listed), QStringList{u"2"_s});
    EXPECT_EQ(codes(offered), (QStringList{u"1"_s, u"3"_s}));
    tick(offered, u"3"_s);
    form.AddTicked();
    EXPECT_TRUE(form.UpdateChange());
    tick(listed, u"2"_s);
    form.RemoveTicked();
    EXPECT_EQ(codes(listed), QStringList{u"3"_s});
    // A search narrows the grid, not the list written.
    form.FilterGrid(listed, u"هیچ"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(form.WriteList());
    // Writing clears the change mark; otherwise leaving the tab would ask about changes already
    // saved.
    EXPECT_FALSE(form.UpdateChange());
    EXPECT_EQ(column(5001, u"Vi_Guys"_s), u"3"_s);
    // The warehouse list was loaded as separate codes when the form opened, but passing through
    // its tab without a change does not write it back.
    EXPECT_EQ(column(5001, u"Vi_Anbar"_s), u"ALL"_s);
}

TEST_P(VisibilityForm, TickingAllOfferedAndAddingListsEveryActiveCode)
{
    TFUser_Access form(FDM1->MSConnection1);
    form.SelectKind(TFUser_Access::Guys);
    TFUser_Access::TickAll(form.OfferedGrid[TFUser_Access::Guys], true);
    form.AddTicked();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form.WriteList();
    // Added codes go behind those already listed, in the order they were offered: 2 was there
    // first, then 1 and 3 follow. Party 4 is missing because it is inactive.
    EXPECT_EQ(column(5001, u"Vi_Guys"_s), u"2,1,3"_s);
}

TEST_P(VisibilityForm, AnEmptyListStoresTheEmptyText)
{
    TFUser_Access form(FDM1->MSConnection1);
    // Both warehouses are on the list after ALL is expanded, so ticking and removing every row
    // leaves no code to write.
    TFUser_Access::TickAll(form.ListGrid[TFUser_Access::Anbar], true);
    form.RemoveTicked();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form.WriteList();
    EXPECT_EQ(column(5001, u"Vi_Anbar"_s), QString());
}

TEST_P(VisibilityForm, LeavingATabWithChangesWritesTheListLeftOnlyWhenAskedTo)
{
    TFUser_Access form(FDM1->MSConnection1);
    tick(form.ListGrid[TFUser_Access::Anbar], u"001"_s);
    form.RemoveTicked();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        // The argument is a row of the users grid, counted from 0: row 1 is user 5002. The
        // question comes before the new user's list replaces the edited one.
        form.SelectUser(1);
        EXPECT_EQ(messages(dialogs).front(), u"تغییرات وارد شده، اعمال نشده است.آیا مایل به ذخیره هستید؟"_s);
    }
    // Answering No discards the removal, so the column keeps ALL and not the remaining 002.
    EXPECT_EQ(column(5001, u"Vi_Anbar"_s), u"ALL"_s);
    EXPECT_EQ(form.SelectedUser(), u"5002"_s);
    EXPECT_EQ(form.WorkingList(), QStringList{u"001"_s});
    tick(form.OfferedGrid[TFUser_Access::Anbar], u"002"_s);
    form.AddTicked();
    // A fresh script for the second move: one answer for the question and one for the message
    // after a successful write.
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    // The changed list has to be written while the warehouse tab still counts as current. If the
    // kind changed first, the warehouse codes would end up in Vi_Guys.
    form.SelectKind(TFUser_Access::Guys);
    EXPECT_EQ(column(5002, u"Vi_Anbar"_s), u"001,002"_s);
    EXPECT_EQ(column(5002, u"Vi_Guys"_s),
              u"1"_s); // the tab shown next is untouched
    EXPECT_EQ(form.SelectedPage(), int(TFUser_Access::Guys));
    EXPECT_EQ(form.WorkingList(), QStringList{u"1"_s});
}

TEST_P(VisibilityForm, AKindWhoseTableIsMissingShowsNothingAndIsNotWritten)
{
    // Dropped before the form is built, so the form meets the missing table while loading.
    db->exec(uR"sql(DROP TABLE Hazineh)sql"_s);
    TFUser_Access form(FDM1->MSConnection1);
    EXPECT_FALSE(form.KindAvailable(TFUser_Access::Hazineh));
    EXPECT_TRUE(form.KindAvailable(TFUser_Access::Daramad));
    form.SelectKind(TFUser_Access::Hazineh);
    // The form is never shown, so isVisible() would be false for any label; isHidden() tells
    // whether this label was itself hidden.
    EXPECT_FALSE(form.L_Unavailable[TFUser_Access::Hazineh]->isHidden());
    EXPECT_EQ(form.OfferedGrid[TFUser_Access::Hazineh]->rowCount(), 0);
    EXPECT_EQ(form.ListGrid[TFUser_Access::Hazineh]->rowCount(), 0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The grids are empty because nothing could be loaded, not because the user may see nothing.
    // Writing that empty list would wipe the stored H1, so WriteList refuses and returns false.
    EXPECT_FALSE(form.WriteList());
    EXPECT_EQ(messages(dialogs), QStringList{u"این فهرست هنوز در این نسخه از برنامه در دسترس نیست."_s});
    EXPECT_EQ(column(5001, u"Vi_Hazineh"_s), u"H1"_s);
}

TEST_P(VisibilityForm, DefaultsAreReadAndWrittenAsTheirLetters)
{
    // One column for each case of reading: A selects button 1, N selects button 0, and both NULL
    // and an unknown letter fall back to button 2.
    db->exec(uR"sql(
        UPDATE Options SET VAnbarDef = 'A', VGuysDef = 'N', VKalaDef = NULL, VAccDef =
        'x' WHERE rowID = 1)sql"_s);
    TFUser_Access form(FDM1->MSConnection1);
    EXPECT_TRUE(form.CB_VisActive->isChecked());
    EXPECT_EQ(form.RG_Default[TFUser_Access::Anbar]->checkedId(), 1);
    EXPECT_EQ(form.RG_Default[TFUser_Access::Guys]->checkedId(), 0);
    EXPECT_EQ(form.RG_Default[TFUser_Access::Kala]->checkedId(), 2);
    EXPECT_EQ(form.RG_Default[TFUser_Access::Acc]->checkedId(), 2);
    form.RG_Default[TFUser_Access::Bank]->button(1)->setChecked(true);
    form.CB_VisActive->setChecked(false);
    // SaveShown saves whatever tab is in front, so the defaults tab has to be current; the lists
    // must then stay as they are.
    form.Tabs->setCurrentIndex(1);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form.SaveShown(); // Ctrl+S on the defaults tab
    const auto row = db->query(uR"sql(
            SELECT VisUserIsActive, VAnbarDef, VGuysDef, VKalaDef, VBankDef
            FROM Options)sql"_s);
    EXPECT_EQ(row.value(0, u"VisUserIsActive"_s).toInt(), 0);
    EXPECT_EQ(row.value(0, u"VAnbarDef"_s).toString(), u"A"_s);
    EXPECT_EQ(row.value(0, u"VGuysDef"_s).toString(), u"N"_s);
    // The column was NULL and was shown as button 2, so saving turns it into Q even though nobody
    // touched that choice.
    EXPECT_EQ(row.value(0, u"VKalaDef"_s).toString(), u"Q"_s);
    EXPECT_EQ(row.value(0, u"VBankDef"_s).toString(), u"A"_s);
    EXPECT_EQ(column(5001, u"Vi_Anbar"_s), u"ALL"_s); // no list was written
}

TEST_P(VisibilityForm, GoodsFilterNarrowsTheOfferedGoodsOnly)
{
    db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (901, 'عدد'))sql"_s);
    db->exec(uR"sql(INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES ('M9100001', 'سازنده'))sql"_s);
    // Two levels: 91 and 92 are groups, and a section names its group in GI_PCode. Goods are
    // attached to a section, so filtering by group 91 has to go through 91001 to reach K1.
    db->exec(uR"sql(
        INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('91', 'گروه الف', '0', 1),
        ('92', 'گروه ب', '0', 1), ('91001', 'بخش الف', '91', 2), ('92001', 'بخش ب', '92', 2))sql"_s);
    db->exec(uR"sql(
        INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Active) VALUES
        ('K1', 'کالا یک', '91001', 901, 'M9100001', 1), ('K2', 'کالا دو', '92001', 901, NULL, 1),
        ('K3', 'کالا سه', '91001', 901, NULL, 0))sql"_s);
    TFUser_Access form(FDM1->MSConnection1);
    form.SelectKind(TFUser_Access::Kala);
    QTableWidget* offered = form.OfferedGrid[TFUser_Access::Kala];
    EXPECT_TRUE(codes(offered).contains(u"K1"_s));
    EXPECT_FALSE(codes(offered).contains(u"K3"_s)); // inactive
    // K2 belongs to group 92, so it would vanish from the listed grid if the filter for group 91
    // below were applied there as well.
    tick(offered, u"K2"_s);
    form.AddTicked();
    EXPECT_FALSE(form.CB_GoodsSection->isEnabled());
    // findData gives -1 for a code the box does not contain. That would leave no group chosen and
    // the section box disabled, which the next line would catch.
    form.CB_GoodsGroup->setCurrentIndex(form.CB_GoodsGroup->findData(u"91"_s));
    EXPECT_TRUE(form.CB_GoodsSection->isEnabled());
    form.ApplyGoodsFilter();
    EXPECT_EQ(codes(offered), QStringList{u"K1"_s});
    EXPECT_EQ(codes(form.ListGrid[TFUser_Access::Kala]), QStringList{u"K2"_s});
    // Clears the group so that the maker alone decides; K1 is the only one of these goods with a
    // maker.
    form.CB_GoodsGroup->setCurrentIndex(-1);
    form.CB_Maker->setCurrentIndex(form.CB_Maker->findData(u"M9100001"_s));
    form.ApplyGoodsFilter();
    EXPECT_EQ(codes(offered), QStringList{u"K1"_s});
    form.ClearGoodsFilter();
    EXPECT_TRUE(codes(offered).contains(u"K1"_s));
    EXPECT_FALSE(codes(offered).contains(u"K2"_s)); // on the list
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form.WriteList();
    // None of the filter steps may leak into the stored list, which holds just the one code that
    // was added.
    EXPECT_EQ(column(5001, u"Vi_Kala"_s), u"K2"_s);
}

OUTLET_ON_FORM_ENGINES(VisibilityForm);

} // namespace
