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

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// The texts of the messages shown, in order (the entry dialogs left out).
QStringList messages(const ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const auto& shown : dialogs.shown())
        if (shown.className == u"TMsgDlgForm")
            out << shown.labels.join(u' ');
    return out;
}

class VisibilityForm : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(0, kYearDb);
        db = y->year.get();
        db->exec(QStringLiteral("UPDATE Options SET VisUserIsActive = 1 WHERE rowID = 1"));
        for (const char* code : {"001", "002", "950"})
            db->exec(QStringLiteral("INSERT INTO AnbarId (A_Code, A_Name) VALUES (:C, :N)"),
                     {{QStringLiteral("C"), QString::fromLatin1(code)},
                      {QStringLiteral("N"), QStringLiteral("انبار ") + code}});
        const struct {
            const char* code;
            const char* name;
            int active;
        } guys[] = {{"1", "احمد", 1}, {"2", "بهرام", 1}, {"3", "پرویز", 1}, {"4", "تقی", 0}};
        for (const auto& g : guys)
            db->exec(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name, G_active) VALUES (:C, :N, :A)"),
                     {{QStringLiteral("C"), QString::fromLatin1(g.code)},
                      {QStringLiteral("N"), QString::fromUtf8(g.name)},
                      {QStringLiteral("A"), g.active}});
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
            db->exec(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code, "
                                    "User_IsDelete, Vi_Anbar, Vi_Guys, "
                                    "Vi_Hazineh) VALUES (:C, :F, :N, 70000, :D, :A, :G, 'H1')"),
                     {{QStringLiteral("C"), u.code},
                      {QStringLiteral("F"), QStringLiteral("کاربر %1").arg(u.code)},
                      {QStringLiteral("N"), QStringLiteral("u%1").arg(u.code)},
                      {QStringLiteral("D"), u.deleted},
                      {QStringLiteral("A"), QString::fromLatin1(u.anbar)},
                      {QStringLiteral("G"), QString::fromLatin1(u.guys)}});
    }

    QString column(int user, const QString& name) const
    {
        return db
            ->scalar(QStringLiteral("SELECT %1 FROM Users WHERE User_code = :U").arg(name),
                     {{QStringLiteral("U"), user}})
            .toString();
    }

    static QStringList codes(QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 1)->text();
        return out;
    }

    static void tick(QTableWidget* grid, const QString& code)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == code)
                grid->item(r, 0)->setCheckState(Qt::Checked);
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    engine::Connection* db = nullptr;
};

TEST_P(VisibilityForm, ListsOnlyLiveUsersWithoutTheReservedOnes)
{
    TFUser_Access form(FDM1->MSConnection1);
    ASSERT_EQ(form.UsersGrid->rowCount(), 2);
    EXPECT_EQ(form.UsersGrid->item(0, 0)->text(), QStringLiteral("5001"));
    EXPECT_EQ(form.UsersGrid->item(1, 0)->text(), QStringLiteral("5002"));
    EXPECT_EQ(form.SelectedUser(), QStringLiteral("5001"));
}

TEST_P(VisibilityForm, AllIsLoadedAsItsCodesAndWrittenBackExplicitly)
{
    TFUser_Access form(FDM1->MSConnection1);
    // Warehouses from "900" up are neither offered nor kept.
    EXPECT_EQ(form.WorkingList(), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_EQ(codes(form.ListGrid[TFUser_Access::Anbar]),
              (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_TRUE(codes(form.OfferedGrid[TFUser_Access::Anbar]).isEmpty());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(form.WriteList());
    EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("ثبت بدرستی انجام شد")});
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Anbar")), QStringLiteral("001,002"));
}

TEST_P(VisibilityForm, MovedCodesAreWrittenIntoTheKindsColumnOnly)
{
    TFUser_Access form(FDM1->MSConnection1);
    form.SelectKind(TFUser_Access::Guys);
    QTableWidget* offered = form.OfferedGrid[TFUser_Access::Guys];
    QTableWidget* listed = form.ListGrid[TFUser_Access::Guys];
    // "9" is no party: it is not shown; the inactive party is not offered.
    EXPECT_EQ(codes(listed), QStringList{QStringLiteral("2")});
    EXPECT_EQ(codes(offered), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    tick(offered, QStringLiteral("3"));
    form.AddTicked();
    EXPECT_TRUE(form.UpdateChange());
    tick(listed, QStringLiteral("2"));
    form.RemoveTicked();
    EXPECT_EQ(codes(listed), QStringList{QStringLiteral("3")});
    // A search narrows the grid, not the list written.
    form.FilterGrid(listed, QStringLiteral("هیچ"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(form.WriteList());
    EXPECT_FALSE(form.UpdateChange());
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Guys")), QStringLiteral("3"));
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Anbar")), QStringLiteral("ALL"));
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
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Guys")), QStringLiteral("2,1,3"));
}

TEST_P(VisibilityForm, AnEmptyListStoresTheEmptyText)
{
    TFUser_Access form(FDM1->MSConnection1);
    TFUser_Access::TickAll(form.ListGrid[TFUser_Access::Anbar], true);
    form.RemoveTicked();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form.WriteList();
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Anbar")), QString());
}

TEST_P(VisibilityForm, LeavingATabWithChangesWritesTheListLeftOnlyWhenAskedTo)
{
    TFUser_Access form(FDM1->MSConnection1);
    tick(form.ListGrid[TFUser_Access::Anbar], QStringLiteral("001"));
    form.RemoveTicked();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        form.SelectUser(1);
        EXPECT_EQ(messages(dialogs).front(),
                  QStringLiteral("تغییرات وارد شده، اعمال نشده است.آیا مایل به ذخیره هستید؟"));
    }
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Anbar")), QStringLiteral("ALL"));
    EXPECT_EQ(form.SelectedUser(), QStringLiteral("5002"));
    EXPECT_EQ(form.WorkingList(), QStringList{QStringLiteral("001")});
    tick(form.OfferedGrid[TFUser_Access::Anbar], QStringLiteral("002"));
    form.AddTicked();
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form.SelectKind(TFUser_Access::Guys);
    EXPECT_EQ(column(5002, QStringLiteral("Vi_Anbar")), QStringLiteral("001,002"));
    EXPECT_EQ(column(5002, QStringLiteral("Vi_Guys")),
              QStringLiteral("1")); // the tab shown next is untouched
    EXPECT_EQ(form.SelectedPage(), int(TFUser_Access::Guys));
    EXPECT_EQ(form.WorkingList(), QStringList{QStringLiteral("1")});
}

TEST_P(VisibilityForm, AKindWhoseTableIsMissingShowsNothingAndIsNotWritten)
{
    db->exec(QStringLiteral("DROP TABLE Hazineh"));
    TFUser_Access form(FDM1->MSConnection1);
    EXPECT_FALSE(form.KindAvailable(TFUser_Access::Hazineh));
    EXPECT_TRUE(form.KindAvailable(TFUser_Access::Daramad));
    form.SelectKind(TFUser_Access::Hazineh);
    EXPECT_FALSE(form.L_Unavailable[TFUser_Access::Hazineh]->isHidden());
    EXPECT_EQ(form.OfferedGrid[TFUser_Access::Hazineh]->rowCount(), 0);
    EXPECT_EQ(form.ListGrid[TFUser_Access::Hazineh]->rowCount(), 0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(form.WriteList());
    EXPECT_EQ(messages(dialogs),
              QStringList{QStringLiteral("این فهرست هنوز در این نسخه از برنامه در دسترس نیست.")});
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Hazineh")), QStringLiteral("H1"));
}

TEST_P(VisibilityForm, DefaultsAreReadAndWrittenAsTheirLetters)
{
    db->exec(QStringLiteral("UPDATE Options SET VAnbarDef = 'A', VGuysDef = 'N', VKalaDef = NULL, VAccDef = "
                            "'x' WHERE rowID = 1"));
    TFUser_Access form(FDM1->MSConnection1);
    EXPECT_TRUE(form.CB_VisActive->isChecked());
    EXPECT_EQ(form.RG_Default[TFUser_Access::Anbar]->checkedId(), 1);
    EXPECT_EQ(form.RG_Default[TFUser_Access::Guys]->checkedId(), 0);
    EXPECT_EQ(form.RG_Default[TFUser_Access::Kala]->checkedId(), 2);
    EXPECT_EQ(form.RG_Default[TFUser_Access::Acc]->checkedId(), 2);
    form.RG_Default[TFUser_Access::Bank]->button(1)->setChecked(true);
    form.CB_VisActive->setChecked(false);
    form.Tabs->setCurrentIndex(1);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form.SaveShown(); // Ctrl+S on the defaults tab
    const auto row = db->query(
        QStringLiteral("SELECT VisUserIsActive, VAnbarDef, VGuysDef, VKalaDef, VBankDef FROM Options"));
    EXPECT_EQ(row.value(0, QStringLiteral("VisUserIsActive")).toInt(), 0);
    EXPECT_EQ(row.value(0, QStringLiteral("VAnbarDef")).toString(), QStringLiteral("A"));
    EXPECT_EQ(row.value(0, QStringLiteral("VGuysDef")).toString(), QStringLiteral("N"));
    EXPECT_EQ(row.value(0, QStringLiteral("VKalaDef")).toString(), QStringLiteral("Q"));
    EXPECT_EQ(row.value(0, QStringLiteral("VBankDef")).toString(), QStringLiteral("A"));
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Anbar")), QStringLiteral("ALL")); // no list was written
}

TEST_P(VisibilityForm, GoodsFilterNarrowsTheOfferedGoodsOnly)
{
    db->exec(QStringLiteral("INSERT INTO Unit1 (U_Code1, Name) VALUES (901, 'عدد')"));
    db->exec(QStringLiteral("INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES ('M9100001', 'سازنده')"));
    db->exec(QStringLiteral(
        "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('91', 'گروه الف', '0', 1), "
        "('92', 'گروه ب', '0', 1), ('91001', 'بخش الف', '91', 2), ('92001', 'بخش ب', '92', 2)"));
    db->exec(
        QStringLiteral("INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Active) VALUES "
                       "('K1', 'کالا یک', '91001', 901, 'M9100001', 1), ('K2', 'کالا دو', '92001', 901, NULL, 1), "
                       "('K3', 'کالا سه', '91001', 901, NULL, 0)"));
    TFUser_Access form(FDM1->MSConnection1);
    form.SelectKind(TFUser_Access::Kala);
    QTableWidget* offered = form.OfferedGrid[TFUser_Access::Kala];
    EXPECT_TRUE(codes(offered).contains(QStringLiteral("K1")));
    EXPECT_FALSE(codes(offered).contains(QStringLiteral("K3"))); // inactive
    tick(offered, QStringLiteral("K2"));
    form.AddTicked();
    EXPECT_FALSE(form.CB_GoodsSection->isEnabled());
    form.CB_GoodsGroup->setCurrentIndex(form.CB_GoodsGroup->findData(QStringLiteral("91")));
    EXPECT_TRUE(form.CB_GoodsSection->isEnabled());
    form.ApplyGoodsFilter();
    EXPECT_EQ(codes(offered), QStringList{QStringLiteral("K1")});
    EXPECT_EQ(codes(form.ListGrid[TFUser_Access::Kala]), QStringList{QStringLiteral("K2")});
    form.CB_GoodsGroup->setCurrentIndex(-1);
    form.CB_Maker->setCurrentIndex(form.CB_Maker->findData(QStringLiteral("M9100001")));
    form.ApplyGoodsFilter();
    EXPECT_EQ(codes(offered), QStringList{QStringLiteral("K1")});
    form.ClearGoodsFilter();
    EXPECT_TRUE(codes(offered).contains(QStringLiteral("K1")));
    EXPECT_FALSE(codes(offered).contains(QStringLiteral("K2"))); // on the list
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form.WriteList();
    EXPECT_EQ(column(5001, QStringLiteral("Vi_Kala")), QStringLiteral("K2"));
}

OUTLET_ON_ALL_ENGINES(VisibilityForm);

} // namespace
