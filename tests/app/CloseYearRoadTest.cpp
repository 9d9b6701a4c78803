// The road of the year closing in the running program: the administrator opens the wizard from the main
// form's action, clears a voucher left open from its error page, passes the check, skips the backup and
// closes the year; the program then works on in the new year.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "company/UCloseYear.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

class CloseYearRoad : public roadtest::ProgramRoad
{
protected:
    CloseYearRoad() : ProgramRoad(QStringLiteral("close-year")) {}
};

TEST_F(CloseYearRoad, TheAdministratorClosesTheYearAndWorksOnInTheNext)
{
    QStringList messages;
    // Answers yes to the questions listed here and notes their text. For other dialogs it returns
    // no value, which leaves them to the default handling set up by startWithNewCompany. The
    // wizard's questions come much later, so the answers must stay in force for the whole test.
    const auto answers = [&](QDialog& d) -> std::optional<int> {
        const QString text = roadtest::dialogMessage(d);
        // The texts must match the dialogs letter for letter. Some use the Persian yeh and others
        // the Arabic one, which look alike but compare as different characters.
        if (text.contains(u"آیا مایل به ادامه عملیات می باشید؟"_s) ||
            text.contains(u"آیا تست صحت اطلاعات انجام گردد؟"_s) ||
            text.contains(u"آيا مطمئن هستيد که سال مالي بسته شود؟"_s) ||
            text.contains(u"آيا مايل به قطع ارتباط ها و ادامه عمليات ميباشيد؟"_s)) {
            messages << text;
            return MrYes;
        }
        return std::nullopt;
    };
    TMainForm* main =
        startWithNewCompany(u"فروشگاه پايان سال"_s, u"Payan"_s, u"Haftom_1404"_s, messages, answers);
    ASSERT_NE(main, nullptr);
    const QString oldYear = FDM0->AcitveDbName;
    ASSERT_FALSE(oldYear.isEmpty());

    // The settings' summary and undivided-profit accounts.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // The parent 3002 comes first because the other two lie under it. Can_Child follows from the
    // code length: 3002 has four digits and may have children, 30020001 has eight and may not. A
    // Message of 0 means the account was made.
    for (const auto& [code, name] :
         {std::pair{u"3002"_s, u"سود و زيان"_s}, std::pair{u"30020001"_s, u"خلاصه سود و زيان"_s},
          std::pair{u"30020002"_s, u"سود و زيان تقسيم نشده"_s}})
        ASSERT_EQ(year.call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, code},
                                                  {u"Acc_Name"_s, name},
                                                  {u"Can_Child"_s, code.size() == 4},
                                                  {u"ReadOnly"_s, false},
                                                  {u"L_Bedeh"_s, 0},
                                                  {u"L_Bestan"_s, 0}})
                      .output(u"Message"_s)
                      .toInt(),
                  0);
    // The settings are pointed at the accounts only after these exist, and before the wizard is
    // opened.
    year.exec(u"UPDATE AutoCode SET AccCodeLAP = '30020001'"_s);
    year.exec(u"UPDATE AutoHesab SET Acc_NotDivideSood = '30020002'"_s);

    main->action(u"CloseYear"_s)->trigger();
    auto* wizard = qobject_cast<company::TFCloseYear*>(main->FindMdiForm(u"FCloseYear"_s));
    ASSERT_NE(wizard, nullptr);
    // The list of years may be filled after the form opens, so the test waits for a second entry.
    // Its text is kept because the new database's name is built from it.
    ASSERT_TRUE(roadtest::eventsUntil([&] { return wizard->cmb_NextYearSal->count() > 1; }));
    const QString next = wizard->cmb_NextYearSal->itemText(1);
    wizard->cmb_NextYearSal->setCurrentIndex(1);
    // The inputs are checked on their own first, so a refusal shows up here with its messages and
    // not later as a wrong page.
    ASSERT_TRUE(wizard->CheckYearInputs()) << messages.join(u" | "_s).toStdString();
    wizard->OptionsNext();

    // A voucher left open blocks the year: its page finalises it and the check passes on the refresh.
    const auto head = year.call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
    // The header's number is what the two lines below are attached to, so it must be valid before
    // they are added.
    ASSERT_GT(head.returnValue, 0);
    // Two lines of the same amount, one of each Type, 250 units stored as 2,500,000. The voucher
    // is never finalised, which is what the check has to find.
    for (const auto& [acc, type] : {std::pair{u"10020004"_s, 0}, std::pair{u"30010001"_s, 1}})
        ASSERT_GE(year.call(u"N_Sanad_Record;1"_s, {{u"Num"_s, head.returnValue},
                                                    {u"Acc_Code"_s, acc},
                                                    {u"Type"_s, type},
                                                    {u"price"_s, 250 * 10000},
                                                    {u"message"_s, 0}})
                      .returnValue,
                  0);
    // True here does not mean that no errors were found: the call succeeds and the wizard still
    // stands on the error list. The page reached gives the outcome.
    ASSERT_TRUE(wizard->CheckYearAccounts());
    ASSERT_EQ(wizard->currentPage(), company::TFCloseYear::ErrorListPage)
        << messages.join(u" | "_s).toStdString();
    // The error row is recognised by an exact -1 in column 1, and there must be only one. Column 3
    // of that row is the cell whose click opens the details.
    const QList<QStandardItem*> found = wizard->ErrorRows->findItems(u"-1"_s, Qt::MatchExactly, 1);
    ASSERT_EQ(found.size(), 1);
    const QModelIndex detail = wizard->ErrorRows->index(found.front()->row(), 3);
    // The row's button column, as a click on it reports it.
    emit wizard->ErrorGrid->clicked(detail);
    ASSERT_EQ(wizard->currentPage(), company::TFCloseYear::DetailPage);
    ASSERT_EQ(wizard->DetailRows->rowCount(), 1);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"close-year-open-vouchers.png"_s)));
    // The button is looked up by its caption and must also be visible, since it may exist while
    // another kind of error is shown.
    QPushButton* finalise = wizard->remedyButton(u"قطعی کردن تمامی اسناد"_s);
    ASSERT_NE(finalise, nullptr);
    EXPECT_TRUE(finalise->isVisible());
    finalise->click();
    // The messages are not cleared in this test, so the joined text is searched for the one that
    // matters here.
    EXPECT_TRUE(messages.join(u" | "_s).contains(u"تمامی اسناد به درستی قطعی شدند"_s))
        << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(wizard->currentPage(), company::TFCloseYear::ErrorListPage);
    // The refresh button has no lookup of its own, so it is found among the wizard's buttons by
    // caption; the pointer stays null when none matches.
    QPushButton* refresh = nullptr;
    for (QPushButton* b : wizard->findChildren<QPushButton*>())
        if (b->text() == u"تست مجدد"_s)
            refresh = b;
    ASSERT_NE(refresh, nullptr);
    refresh->click();
    // Finalising only led back to the error list; it is the repeated check that moves the wizard
    // on to the backup page.
    ASSERT_EQ(wizard->currentPage(), company::TFCloseYear::BackupPage)
        << messages.join(u" | "_s).toStdString();
    wizard->SkipBackup();
    wizard->CloseFiscalYear();

    EXPECT_TRUE(messages.join(u" | "_s).contains(u"عمليات بستن سال مالي با موفقيت انجام شد"_s))
        << messages.join(u" | "_s).toStdString();
    // The new database is named after the company and the chosen year. The name the program holds
    // and the one the live connection reports are checked separately, as both must have moved on.
    EXPECT_EQ(FDM0->AcitveDbName, u"Payan_"_s + next);
    ASSERT_TRUE(FDM1->MSConnection1->connected());
    EXPECT_EQ(FDM1->MSConnection1->database(), u"Payan_"_s + next);
    // Work goes on in the new year: a voucher header is made there.
    EXPECT_GT(
        FDM1->MSConnection1->engineConnection().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue,
        0);
    // Closing the year must not have set the program on its way to shutting down.
    EXPECT_FALSE(FDM0->terminating());
}

} // namespace
