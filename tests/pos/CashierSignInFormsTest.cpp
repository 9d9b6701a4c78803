// The cashier context and the sign-in at the till on a connected year: the capability map and the price
// column, the store options read into the context (the NULL and "R" rules, the outlet's head-office code,
// the counter-sale edition's own accounts), the sign-in's refusals told without naming what was wrong, the
// choice between two shifts, the shift check refusing with its message, the till asked for through the
// registry, and the sign-out.

#include "TillFixtures.h"

#include "core/TestWorkstation.h"

#include "pos/PosForms.h"
#include "pos/UCashierSignIn.h"
#include "pos/UDM_POS.h"
#include "pos/UFR_SelectKala.h"
#include "pos/UFTillery_NE.h"

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/PosStation.h"
#include "core/data/ScaleLabel.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/data/UDM_Tillery.h"
#include "core/platform/ComputerName.h"
#include "core/report/Report.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/LinePicker.h"
#include "devices/ScaleLinks.h"
#include "server/Modules.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/pos/CashierSignIn.h"
#include "server/pos/CounterSales.h"
#include "server/pos/TillSale.h"
#include "support/LostCommit.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"
#include "tests/support/GoodsThroughProcedures.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Each right is tried alone: one character of the text is set and the whole TPosAccess is
// compared, so an item that granted a second right by mistake would fail as surely as one that
// granted none.
TEST(CashierContext, CapabilitiesMapToTheCountersRights)
{
    const TPosAccess none = PosAccessFromCapability(QString());
    EXPECT_EQ(none, TPosAccess{});
    // The item numbers count characters from 1, while the text is indexed from 0. The pointer to
    // member lets one loop set the expected right in an otherwise empty TPosAccess.
    const struct {
        int item;
        bool TPosAccess::*right;
    } map[] = {{1, &TPosAccess::CanSell},         {3, &TPosAccess::CanChangePrice},
               {4, &TPosAccess::CanGiveDiscount}, {5, &TPosAccess::CanSeeStock},
               {6, &TPosAccess::CanTakeCheques},  {7, &TPosAccess::CanUseOtherCashBoxes},
               {9, &TPosAccess::CanPrintInvoice}, {10, &TPosAccess::CanDeleteInvoice},
               {11, &TPosAccess::CanEditInvoice}, {12, &TPosAccess::CanViewInvoices}};
    for (const auto& m : map) {
        SCOPED_TRACE(m.item);
        QString text(20, u'0');
        // Item 5, for example, sets index 4 and gives 00001000000000000000, from which CanSeeStock
        // alone must come out.
        text[m.item - 1] = u'1';
        TPosAccess expected;
        expected.*m.right = true;
        EXPECT_EQ(PosAccessFromCapability(text), expected);
    }
    // Items that map to no right (2, 8, 13..20) grant nothing; a short text nothing past its end.
    EXPECT_EQ(PosAccessFromCapability(u"01000001000011111111"_s), TPosAccess{});
    // With four characters item 4 is the last that can be read. Item 5 lies past the end and must
    // come out as not granted instead of being read beyond the text.
    const TPosAccess shortText = PosAccessFromCapability(u"1111"_s);
    EXPECT_TRUE(shortText.CanGiveDiscount);
    EXPECT_FALSE(shortText.CanSeeStock);
}

// A level names a column of its own when it is FO or one of the numbered ones, whose outer cases
// F2 and F5 are tried here. An empty level, F6 and the unknown KH fall back to the retail column
// List_PrRe, and the lower-case fo counts the same as FO.
TEST(CashierContext, ThePriceLevelNamesTheItemColumn)
{
    const std::pair<const char*, const char*> cases[] = {
        {"RE", "List_PrRe"}, {"FO", "List_PrFo"}, {"F2", "P_Fo2"},     {"F5", "P_Fo5"},
        {"fo", "List_PrFo"}, {"", "List_PrRe"},   {"F6", "List_PrRe"}, {"KH", "List_PrRe"}};
    for (const auto& [level, column] : cases)
        EXPECT_EQ(PosPriceFieldFor(QLatin1String(level)), QLatin1String(column)) << level;
}

using posfixtures::CashierSignInFormsTest;
using posfixtures::TillSaleFormsTest;
using posfixtures::useReceiptPrinter;
using posfixtures::useReceiptTemplates;

TEST_P(CashierSignInFormsTest, StoreOptionsFollowTheirRules)
{
    // The three groups of values each try one rule: accounts that Options_Tillery may replace, a
    // NULL price level that has to become RE, and a lower-case r that must not count as the repeat
    // rule.
    year->exec(
        uR"sql(UPDATE Options_Store SET D_Sandogh = '10010001', D_cheqe = '10030001', D_Bon = '10040001',
        PosFactorPrice = NULL, OnRepeatBarcode = 'r', CalcTaxIsEnable = 1, AutoGetCashierMoneyAfterCloseCash = 1)sql"_s);
    // These two accounts differ from those in Options_Store by their last digit, so the checks
    // below show which table the context took them from. D_Bon has no counterpart here and keeps
    // the store's value.
    year->exec(
        uR"sql(INSERT INTO Options_Tillery (S_DefCode, CH_DefCode) VALUES ('10010002', '10030002'))sql"_s);
    TFDM_POS c;
    // A value is planted before loading, because an empty code afterwards proves that
    // LoadStoreOptions clears the old one. Had the field started empty, a load that left it alone
    // would pass as well.
    FDM1->CntCodeInOutlet = u"left over"_s;
    c.LoadStoreOptions();
    EXPECT_EQ(c.PosFactorPrice, u"RE"_s);
    EXPECT_EQ(c.PosPriceField, u"List_PrRe"_s);
    // The repeat rule is matched exactly: r does not switch it on, although the price level above
    // is read without regard to case.
    EXPECT_FALSE(c.OnRepeatBarcode);
    EXPECT_TRUE(c.CalcTaxIsEnable);
    EXPECT_TRUE(c.AutoGetCashierMoneyAfterCloseCash);
    EXPECT_EQ(c.D_Bon, u"10040001"_s);
    // The counter-sale edition's own default accounts.
    EXPECT_EQ(c.D_Sandogh, u"10010002"_s);
    EXPECT_EQ(c.D_Cheqe, u"10030002"_s);
    // No outlet row: no head-office code.
    EXPECT_EQ(FDM1->CntCodeInOutlet, QString());

    // The same context object is loaded again under another edition, so its values must be
    // replaced and not merged: the accounts go back from 10010002 and 10030002 to those of
    // Options_Store, though the Options_Tillery row is still there.
    EditionName = u"vxpos"_s;
    // F3 is turned into the column P_Fo3. The letter A is a value other than R and leaves the
    // repeat rule off.
    year->exec(uR"sql(UPDATE Options_Store SET PosFactorPrice = 'F3', OnRepeatBarcode = 'A')sql"_s);
    year->exec(uR"sql(INSERT INTO Oz_Option (OzCode, Oz_CntCode) VALUES ('1', '00001'))sql"_s);
    c.LoadStoreOptions();
    EXPECT_EQ(c.D_Sandogh, u"10010001"_s);
    EXPECT_EQ(c.D_Cheqe, u"10030001"_s);
    EXPECT_EQ(c.PosPriceField, u"P_Fo3"_s);
    EXPECT_FALSE(c.OnRepeatBarcode);
    EXPECT_EQ(FDM1->CntCodeInOutlet, u"00001"_s);
    year->exec(uR"sql(UPDATE Options_Store SET OnRepeatBarcode = 'R')sql"_s);
    c.LoadStoreOptions();
    EXPECT_TRUE(c.OnRepeatBarcode);
}

// The cases run in the order of the table on one database, and several undo the change of the case
// before them. A case moved or inserted elsewhere can therefore be refused for another reason than
// the one it names.
TEST_P(CashierSignInFormsTest, RefusalsAreToldAndLeaveNoContext)
{
    // An unknown name and a wrong password expect the same text, so the cashier is not told which
    // of the two failed. The later cases use the right name and password and fail on the state of
    // the cashier, the turn, the shift or the computer.
    const struct {
        const char* what;
        const char* name;
        const char* password;
        // An empty function means that the case needs no change in the database; the loop tests it
        // before calling, since calling an empty std::function throws.
        std::function<void()> before;
        const char* message;
    } cases[] = {
        {"no name", "", "sesame", {}, "نام کاربر وارد کنيد"},
        {"no password", "ali", " ", {}, "رمز ورود کاربر وارد کنيد"},
        {"unknown name", "reza", "sesame", {}, "اطلاعات داده شده اشتباه مي باشد!!!"},
        {"wrong password", "ali", "sesam", {}, "اطلاعات داده شده اشتباه مي باشد!!!"},
        {"inactive", "ali", "sesame", [this] { year->exec(u"UPDATE Cashier SET Chr_IsActive = 0"_s); },
         "صندوقدار محترم شما در حال حاضر به صورت غير فعال معرفي شده ايد"},
        {"not assigned", "ali", "sesame",
         [this] {
             // The cashier is made active again first, otherwise the refusal for an inactive
             // cashier would come before the one for a missing turn.
             year->exec(u"UPDATE Cashier SET Chr_IsActive = 1"_s);
             year->exec(u"UPDATE Pos_WorkShift SET PS_IsActive = 0"_s);
         },
         "در شيفت هاي باز امروز براي شما در اين صندوق نوبت کاري تعيين نشده است"},
        {"no shift", "ali", "sesame",
         [this] {
             // The turn is given back and the shift is closed instead, by giving its header a
             // closing time. The next case sets that time to NULL again, which opens the shift.
             year->exec(u"UPDATE Pos_WorkShift SET PS_IsActive = 1"_s);
             year->exec(u"UPDATE Pos_ShiftH SET CloseAtDate = '2025-03-21 08:30:00'"_s);
         },
         "براي امروز شيفت کاري باز وجود ندارد"},
        {"unknown computer", "ali", "sesame",
         [this] {
             year->exec(u"UPDATE Pos_ShiftH SET CloseAtDate = NULL"_s);
             year->exec(u"UPDATE Cash SET Ch_PcName = 'another'"_s);
         },
         "اين کامپيوتر به عنوان صندوق فروشگاهي تعريف نشده است"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before();
        auto d = dialog(QString::fromUtf8(c.name), QLatin1String(c.password));
        ASSERT_NE(d, nullptr);
        ScriptedDialogs dialogs;
        // One OK is queued because each refusal is expected to show one message; the comparison of
        // the texts below fails if there are more, fewer or others.
        dialogs.answer(MrOk);
        EXPECT_FALSE(d->B_VorodClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        // A refusal must leave no context behind: the other forms take a non-null FDM_POS as a
        // signed-in cashier.
        EXPECT_EQ(FDM_POS, nullptr);
        EXPECT_NE(d->result(), QDialog::Accepted);
    }
    // The station code is checked once after all the cases, so it also shows that none of the
    // refusals on the way had set it.
    EXPECT_EQ(ThisPosStationCode, QString());
}

TEST_P(CashierSignInFormsTest, TheChosenShiftGivesTheContextAndTheTillIsAskedFor)
{
    // Both turns of today are the cashier's here: he chooses the night one.
    year->exec(uR"sql(UPDATE Pos_WorkShift SET PS_IsActive = 1)sql"_s);
    // The second turn is built from the schedule row of the night shift, with the newest cashier
    // and the newest cash box taken by their highest ids. With two turns open to him the sign-in
    // has to ask which one he means.
    year->exec(uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id)
        SELECT Row_Id, (SELECT MAX(Chr_Id) FROM Cashier), (SELECT MAX(Ch_Id) FROM Cash) FROM D_Pos_Schedule
        WHERE PS_DName = 'شب')sql"_s);
    // The till is taken out of the registry to begin with, so the sign-in first meets the case in
    // which there is no form to open.
    UnregisterForm(u"TFTillery_NE"_s);
    auto d = dialog(u"ali"_s, u"sesame"_s);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->B_SignOut->isEnabled());
    ScriptedDialogs dialogs;
    QStringList offered;
    // The answer acts as the cashier would in the choice dialog: it notes the texts offered, picks
    // the second row (rows count from 0) and accepts. If the list is not found nothing is noted,
    // and the size check below stops the test before the texts are indexed.
    dialogs.answer([&offered](QDialog& choice) {
        auto* list = choice.findChild<QListWidget*>(u"L_Shifts"_s);
        for (int i = 0; list && i < list->count(); ++i)
            offered << list->item(i)->text();
        if (list)
            list->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    dialogs.answer(MrOk); // the till is not there yet
    // The sign-in succeeds although the till cannot be opened. The cashier is told of the absence,
    // and his context stays.
    ASSERT_TRUE(d->B_VorodClick());
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[0].startsWith(u"صبح"_s));
    EXPECT_TRUE(offered[1].contains(u"22:00:00"_s));
    // The choice's prompt, then the till's absence.
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{u"شيفت کاري خود را انتخاب نماييد :"_s, FunctionNotAvailableText()}));
    EXPECT_EQ(d->result(), QDialog::Accepted);

    // The pointer is asserted before the checks that follow, since each of them reads through it.
    ASSERT_NE(FDM_POS, nullptr);
    EXPECT_EQ(FDM_POS->PosShiftID, shiftOf("شب"));
    // The night shift starts at 22:00:00 and ends at 02:00:00, so its end is an earlier time of
    // day than its start. Code that compares the two has to allow for a shift that passes
    // midnight.
    EXPECT_EQ(FDM_POS->PosShiftEndTime, u"02:00:00"_s);
    EXPECT_EQ(FDM_POS->PosCashierCode, u"7"_s);
    EXPECT_EQ(FDM_POS->PosStationCode, u"1"_s);
    EXPECT_EQ(FDM_POS->PosDefaultAnbar, u"001"_s);
    EXPECT_EQ(FDM_POS->PosDefaultCustomer, u"00010"_s);
    // The rights come from the capability text of the cashier's group. One right that he lacks is
    // checked beside three that he has, so a context that granted everything would fail.
    EXPECT_TRUE(FDM_POS->PosAccess.CanSell);
    EXPECT_TRUE(FDM_POS->PosAccess.CanGiveDiscount);
    EXPECT_TRUE(FDM_POS->PosAccess.CanPrintInvoice);
    EXPECT_FALSE(FDM_POS->PosAccess.CanChangePrice);
    EXPECT_EQ(ThisPosStationCode, u"1"_s);
    EXPECT_EQ(FDM2->ServerTime, u"09:00:00"_s);

    // The till registered: the sign-in opens it in sale mode.
    QWidget* opened = nullptr;
    // The factory keeps a reference to the local pointer, which is why the form is unregistered
    // again before the pointer goes out of scope. The plain widget is enough here, because sale
    // mode is passed to it as a property.
    RegisterFormClass(u"TFTillery_NE"_s, [&opened](QWidget* owner) -> QWidget* {
        opened = new QWidget(owner);
        return opened;
    });
    OpenTillInSaleMode();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->property("SaleMode").toBool());
    delete opened;
    UnregisterForm(u"TFTillery_NE"_s);

    // The next sign-in dialog shows him and signs him out.
    auto again = dialog({}, {});
    EXPECT_TRUE(again->B_SignOut->isEnabled());
    EXPECT_TRUE(again->L_Current->text().contains(u"رضايي"_s));
    // Signing out destroys the shared context and disables the button in the dialog that is
    // already open, without the dialog having to be built again.
    EXPECT_TRUE(again->B_SignOutClick());
    EXPECT_EQ(FDM_POS, nullptr);
    EXPECT_FALSE(again->B_SignOut->isEnabled());
}

TEST_P(CashierSignInFormsTest, TheShiftCheckRefusesWithItsMessage)
{
    // At 14:00 the morning turn is over: the context is not kept.
    server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 21), QTime(14, 0)); });
    // The name and password are good ones, so the refusal can come from the shift's hours alone.
    auto d = dialog(u"ali"_s, u"sesame"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->B_VorodClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList{CanWorkInShiftMessage(server::pos::ShiftHoursOver)});
    // The text is also compared with a literal beginning. The check above takes its expectation
    // from CanWorkInShiftMessage itself and would not notice a change in that function's wording.
    EXPECT_TRUE(TestWorkstation::texts(dialogs).value(0).startsWith(u"کاربر محترم :\r\nساعت کاری شیف شما"_s));
    EXPECT_EQ(FDM_POS, nullptr);
    // The server's time is stored even when the sign-in is refused, as the shift check needs it
    // before it can decide.
    EXPECT_EQ(FDM2->ServerTime, u"14:00:00"_s);

    // A cashier without the right to sell is signed in, but the till does not open.
    server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 21), QTime(10, 0)); });
    // Item 12 alone is set, which is the right to view invoices. The update has no condition and
    // so holds for the groups of both cashiers in this test.
    year->exec(u"UPDATE CashierGroup SET ChrG_Capability = '00000000000100000000'"_s);
    auto viewer = dialog(u"ali"_s, u"sesame"_s);
    ScriptedDialogs told;
    told.answer(MrOk);
    // Lacking the right to sell is no refusal: the click returns true, the context is kept and the
    // cashier is told why no till opens. He can still use the rights that he has, here the viewing
    // of invoices.
    EXPECT_TRUE(viewer->B_VorodClick());
    EXPECT_EQ(TestWorkstation::texts(told),
              QStringList{u"صندوقدار محترم شما مجوز ثبت فاكتور فروش را نداريد"_s});
    ASSERT_NE(FDM_POS, nullptr);
    EXPECT_TRUE(FDM_POS->PosAccess.CanViewInvoices);

    // Another cashier signing in takes the station over.
    year->exec(uR"sql(INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_GroupId)
        VALUES ('8', 'رضا', 'احمدي', :U, :P, (SELECT MAX(ChrG_Id) FROM CashierGroup)))sql"_s,
               {{u"U"_s, EncipherUserName(u"reza"_s)}, {u"P"_s, engine::pwdEncrypt(u"open"_s)}});
    // The existing turns are copied to the newest cashier, the one just inserted. Without a turn
    // of his own he would be refused as not assigned, and the taking over of the station would not
    // be tried.
    year->exec(uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id)
        SELECT PS_DRowID, (SELECT MAX(Chr_Id) FROM Cashier), Ch_Id FROM Pos_WorkShift)sql"_s);
    auto next = dialog(u"reza"_s, u"open"_s);
    ScriptedDialogs toldAgain;
    // His group has no right to sell either, so his sign-in shows one message that must be
    // answered as well.
    toldAgain.answer(MrOk);
    EXPECT_TRUE(next->B_VorodClick());
    ASSERT_NE(FDM_POS, nullptr);
    // The first cashier was never signed out, so the code 8 shows that a new sign-in replaces the
    // context that is there.
    EXPECT_EQ(FDM_POS->PosCashierCode, u"8"_s);
}

TEST_P(CashierSignInFormsTest, OtherEditionsOnlySayWhereCashiersSignIn)
{
    for (const char* other : {"outlet", "orvantis", "routesale"}) {
        SCOPED_TRACE(other);
        EditionName = QLatin1String(other);
        auto d = dialog(u"ali"_s, u"sesame"_s);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->B_Vorod->isEnabled());
        EXPECT_FALSE(d->E_UserName->isEnabled());
        EXPECT_EQ(d->L_Current->text(), u"ورود صندوقدار فقط در نسخه هاي صندوق فروشگاهي امکان پذير است"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // The handler is called directly although its button is disabled, since it has to refuse
        // by itself and not rely on the button. It shows one message and leaves no context.
        EXPECT_FALSE(d->B_VorodClick());
        EXPECT_EQ(FDM_POS, nullptr);
    }
    // A dialog built after the edition is changed back has its button enabled, so the edition is
    // looked at for each new dialog.
    EditionName = u"VXPOS"_s;
    EXPECT_TRUE(dialog({}, {})->B_Vorod->isEnabled());
}

TEST_P(TillSaleFormsTest, ScannedCodesBecomeLinesAndF5SellsForCash)
{
    TFTillery_NE till;
    // Sale mode is what starts a sale: it creates the temporary invoice, whose number and payment
    // id are then above 0, and takes the warehouse and the customer's account from the cashier's
    // context.
    till.setSaleMode(true);
    ASSERT_GT(till.TmpNumber, 0);
    ASSERT_GT(till.TmpFactorVajhID, 0);
    EXPECT_EQ(till.Anbar, u"001"_s);
    EXPECT_EQ(till.BestanCodeTarafHesab, u"1002000100001"_s);
    // The sale names the shift, station and cashier it is sold in.
    EXPECT_EQ(count(u"SELECT PSh_ID FROM TmpHFactor WHERE Id = "_s + QString::number(till.TmpNumber)),
              FDM_POS->PosShiftID);

    // A code that names nothing adds nothing.
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(till.ScanCode(u"999999"_s));
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"كالاي مورد نظر يافت نشد"_s});
    }
    // Without the repeat rule "R" the second scan grows the line; with it a scan is a line of its own.
    EXPECT_TRUE(till.ScanCode(u"6260001"_s));
    // The blanks around the code are dropped before the search. Otherwise this scan would find
    // nothing and the line would not grow to 2.
    EXPECT_TRUE(till.ScanCode(u" 6260001 "_s));
    EXPECT_EQ(till.Lines->rowCount(), 1);
    EXPECT_EQ(till.Lines->item(0, 2)->text(), u"2"_s);
    // Payable and kMilk are raw Currency values, whole numbers in ten-thousandths of a rial, so
    // these sums are compared exactly and without rounding.
    EXPECT_EQ(till.Payable, 2 * kMilk);
    year->exec(u"UPDATE Options_Store SET OnRepeatBarcode = 'R'"_s);
    // The rule is read from the context and not from the table, so the changed option has no
    // effect on the open till until the store options are loaded again.
    FDM_POS->LoadStoreOptions();
    EXPECT_TRUE(till.ScanCode(u"6260001"_s));
    EXPECT_EQ(till.Lines->rowCount(), 2);
    EXPECT_EQ(till.Payable, 3 * kMilk);
    EXPECT_EQ(till.Lb_Total->text(), Currency::fromRaw(3 * kMilk).formatGrouped());

    // F5: one cash line of the whole amount into the station's cash box, the sale issued, the next one open.
    const qint64 first = till.TmpNumber;
    // The temporary number was noted before this call because a successful sale replaces it at
    // once with that of the next one. The issued header must carry the old number in Tmp_Id.
    ASSERT_TRUE(till.SaveWithCash());
    EXPECT_EQ(till.LastSaleNumber, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 1);
    const auto sale = year->query(uR"sql(SELECT Tot_Price, Cash_Code, Cashier_Code, PSh_ID, Debit_AccCode,
        Tmp_Id FROM H_Tillery)sql"_s);
    // Three units were sold on two lines: the first holds quantity 2 from the two scans under the
    // old rule, the second quantity 1 from the scan under R. The header has the sum of both, and
    // D_Tillery two rows.
    EXPECT_EQ(sale.rows[0][0].toLongLong(), 3 * kMilk);
    EXPECT_EQ(sale.rows[0][1].toString(), u"1"_s);
    EXPECT_EQ(sale.rows[0][2].toString(), u"7"_s);
    EXPECT_EQ(sale.rows[0][3].toInt(), FDM_POS->PosShiftID);
    // The sale is debited to the customer's account that the till took when it entered sale mode,
    // while the money below goes to the account of the station's cash box.
    EXPECT_EQ(sale.rows[0][4].toString(), u"1002000100001"_s);
    EXPECT_EQ(sale.rows[0][5].toLongLong(), first);
    const auto money = year->query(uR"sql(SELECT PV_Price, PV_DtAcc, PV_kind FROM Pos_Vajh)sql"_s);
    ASSERT_EQ(money.rowCount(), 1);
    EXPECT_EQ(money.rows[0][0].toLongLong(), 3 * kMilk);
    EXPECT_EQ(money.rows[0][1].toString().trimmed(), u"1001000100001"_s);
    EXPECT_EQ(money.rows[0][2].toInt(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Tillery"_s), 2);
    // The till must be ready for the next customer: it has a new temporary invoice, no lines,
    // nothing to pay, and the number of the last sale on its label.
    EXPECT_NE(till.TmpNumber, first);
    EXPECT_GT(till.TmpNumber, 0);
    EXPECT_EQ(till.Lines->rowCount(), 0);
    EXPECT_EQ(till.Payable, 0);
    EXPECT_EQ(till.Lb_Last->text(), u"آخرين فاکتور : 1"_s);

    // Nothing to sell: refused, nothing issued.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(till.SaveWithCash());
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"هيچ مقداري براي صدور وجود ندارد"_s});
    // The count is read again after the refusal, because a message alone would not show that no
    // empty sale was written.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 1);
}

// The connection cut as F5's sale commits, or just before, and the year connection's handler reconnecting
// and sending the call again or not: the cashier is told the truth, the sale shown as sold under its number
// before the next one starts, or kept to be issued again when it was not issued.
// A good without stock under control, the warehouse's or its own, makes no line; the refusal says how
// the goods come in and where the control is lifted. With the control lifted the same scan sells.
TEST_P(TillSaleFormsTest, AScanOfAGoodWithoutStockUnderControlSaysHowTheGoodsComeIn)
{
    // Either flag is enough to block a good without stock, so each is tried with the other one off
    // and then both together.
    const struct {
        const char* what;
        int warehouse, good;
    } cases[] = {{"the warehouse controls", 1, 0}, {"the good controls", 0, 1}, {"both control", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The updates have no condition and apply to the whole table. Each round sets both flags,
        // so nothing is left over from the round before it.
        year->exec(u"UPDATE AnbarId SET CtrlMojodi = :C"_s, {{u"C"_s, c.warehouse}});
        year->exec(u"UPDATE KalaId SET CtrMojodi = :C"_s, {{u"C"_s, c.good}});
        year->exec(u"UPDATE Inventory SET Mojodi = 0"_s);
        TFTillery_NE till;
        till.setSaleMode(true);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(till.ScanCode(u"6260001"_s));
        EXPECT_EQ(till.Lines->rowCount(), 0);
        EXPECT_EQ(till.Payable, qint64(0));
        const QStringList texts = TestWorkstation::texts(dialogs);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(u"موجودي كالاي انتخاب شده صفر مي باشد"_s));
        EXPECT_TRUE(texts[0].contains(u"10)فاکتور خريد"_s)) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains(u"اصلاح انبار"_s)) << texts[0].toStdString();
        // Nothing is queued for the closing: the till has no line, and an empty sale is closed
        // without the question whether to keep it. The till closed below has a line, which is why
        // it gets an answer.
        ScriptedDialogs closing;
        till.close();
    }
    year->exec(u"UPDATE AnbarId SET CtrlMojodi = 0"_s);
    year->exec(u"UPDATE KalaId SET CtrMojodi = 0"_s);
    TFTillery_NE till;
    till.setSaleMode(true);
    // The stock is still 0 from the last round, so this scan succeeds because the control was
    // lifted and not because goods came in.
    EXPECT_TRUE(till.ScanCode(u"6260001"_s));
    EXPECT_EQ(till.Lines->rowCount(), 1);
    EXPECT_EQ(till.Payable, kMilk);
    ScriptedDialogs closing;
    closing.answer(MrNo);
    till.close();
}

TEST_P(TillSaleFormsTest, ASaleWhoseAnswerWasLostIsToldAsItStands)
{
    TFTillery_NE till;
    till.setSaleMode(true);
    // The order matters, as the numbers in the texts are those of the sales issued so far. The
    // first two cases issue sales 1 and 2, the third issues none, and the fourth issues as number
    // 3 the sale that the third left open.
    const struct {
        const char* what;
        bool afterCommit, reconnect;
        bool issued;
        QString told; // empty: nothing told
    } cases[] = {
        {"cut after the commit, sent again", true, true, true, TFTillery_NE::SaleIssuedAfterLossText(1)},
        {"cut after the commit, not sent again", true, false, true, TFTillery_NE::SaleIssuedAfterLossText(2)},
        {"cut before the commit, not sent again", false, false, false,
         TFTillery_NE::SaleNotIssuedAfterLossText()},
        {"cut before the commit, sent again: it issues", false, true, true, {}},
    };
    TMSConnection& year = *FDM1->MSConnection1;
    // The connection's own handler is kept, because each case replaces it for the length of one
    // sale and then puts it back.
    const auto handler = year.OnConnectionLost;
    // The receipt printer with the default template, each case's pages to a file of its own.
    QTemporaryDir folder;
    useReceiptPrinter(folder);
    // An ASSERT that fails inside a helper function leaves the helper but not the test. The flag
    // is checked here so that the test does not go on without a receipt printer.
    ASSERT_FALSE(HasFatalFailure());
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    till.PrinterOverride = &pdf;
    qint64 sold = 0;
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new file name, since the presence of the file is later taken as proof
        // that this very sale was printed.
        const QString receipt = folder.filePath(u"receipt%1.pdf"_s.arg(++round));
        pdf.setOutputFileName(receipt);
        // After the case that issues nothing the line is still there and no new one is scanned.
        // The next case thus sells the kept sale under the same temporary number.
        if (till.Lines->rowCount() == 0)
            ASSERT_TRUE(till.ScanCode(u"6260001"_s));
        const qint64 tmp = till.TmpNumber;
        // Once, at the sale's own commit (the call sent again commits untouched).
        testsupport::LostCommit cutter(c.afterCommit, false);
        // The cut is armed when the sale has been written, so that it hits the sale's own commit
        // and not an earlier one. The hook refers to the local cutter and must be cleared before
        // the cutter goes out of scope at the end of the round.
        server::pos::setSaleStageHook([&cutter](server::pos::SaleStage stage) {
            if (stage == server::pos::SaleStage::SaleWritten)
                cutter.arm();
        });
        const bool reconnect = c.reconnect;
        // The handler stands for the two ways of meeting a loss: ReconnectExecute connects again
        // and repeats the call, Raise hands the error on to the caller.
        year.OnConnectionLost = [reconnect](TMSConnection&, engine::Phase, RetryMode& mode) {
            mode = reconnect ? RetryMode::ReconnectExecute : RetryMode::Raise;
        };
        ScriptedDialogs dialogs;
        if (!c.told.isEmpty())
            dialogs.answer(MrOk);
        const bool issued = till.SaveWithCash();
        server::pos::setSaleStageHook({});
        year.OnConnectionLost = handler;
        // Without this check a case would pass even if the connection had never been cut, as an
        // ordinary sale ends in much the same state.
        EXPECT_TRUE(cutter.happened());
        EXPECT_EQ(issued, c.issued);
        // Carriage returns and line feeds are taken out of both texts, so the comparison is about
        // the words and not about the kind of line break.
        const auto flat = [](QString t) { return t.remove(u'\r').remove(u'\n'); };
        const QStringList texts = TestWorkstation::texts(dialogs);
        EXPECT_EQ(texts.size(), c.told.isEmpty() ? 0 : 1) << texts.join(u" | "_s).toStdString();
        if (!texts.isEmpty()) {
            EXPECT_EQ(flat(texts.last()), flat(c.told));
        }
        // The expected count grows only with an issued sale and runs 1, 2, 2, 3. In the first case
        // the call is sent twice, and the count of 1 shows that the repeated call did not sell the
        // goods a second time.
        if (c.issued)
            ++sold;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), sold);
        // The receipt of a sale that stands is printed before the next sale starts.
        EXPECT_EQ(QFileInfo(receipt).size() > 0, c.issued);
        if (c.issued) {
            // An issued sale closes its temporary invoice and opens another. One that was not
            // issued must keep both its number and its line, or the cashier would have to scan the
            // goods again.
            EXPECT_EQ(till.LastSaleNumber, sold);
            EXPECT_EQ(till.Lb_Last->text(), u"آخرين فاکتور : %1"_s.arg(sold));
            EXPECT_NE(till.TmpNumber, tmp) << "the next sale is open";
            EXPECT_EQ(till.Lines->rowCount(), 0);
        } else {
            EXPECT_EQ(till.TmpNumber, tmp) << "the sale is kept to be issued again";
            EXPECT_EQ(till.Lines->rowCount(), 1);
        }
    }
}

// A till that never read its sale's answer (the connection cut after the commit and the server out of
// reach for the question too, as for a till stopped there): at its next start the sale is shown as sold,
// its number and its receipt, before the next sale starts, and its temporary invoice is not offered again.
TEST_P(TillSaleFormsTest, ASaleWhoseAnswerTheTillNeverReadIsShownAsSoldAtItsNextStart)
{
    QTemporaryDir folder;
    useReceiptPrinter(folder);
    ASSERT_FALSE(HasFatalFailure());
    TMSConnection& year = *FDM1->MSConnection1;
    const auto handler = year.OnConnectionLost;
    // The function is copied by value. A pointer into the registry would lead to the replacement
    // once that is registered under the same name, and there would be nothing to put back.
    const engine::TableFunction lookUp = *engine::procedures().function(u"TmpSaleOutcome"_s);
    qint64 tmp = 0;
    {
        TFTillery_NE till;
        till.setSaleMode(true);
        ASSERT_TRUE(till.ScanCode(u"6260001"_s));
        tmp = till.TmpNumber;
        // At the sale's own commit.
        testsupport::LostCommit cutter(true, false);
        server::pos::setSaleStageHook([&cutter](server::pos::SaleStage stage) {
            if (stage == server::pos::SaleStage::SaleWritten)
                cutter.arm();
        });
        // With Raise the call is not repeated, so the error reaches the till, which then has to
        // ask the server what became of the sale.
        year.OnConnectionLost = [](TMSConnection&, engine::Phase, RetryMode& mode) {
            mode = RetryMode::Raise;
        };
        // The till's question goes through TmpSaleOutcome. Replacing it with a function that
        // throws takes away this second way to the answer as well, and the till can only say that
        // the outcome is unknown.
        engine::procedures().addFunction(
            u"TmpSaleOutcome"_s, [](engine::ProcedureContext&) -> engine::ResultSet {
                throw engine::EngineError(engine::Phase::Execute, u"server closed the connection"_s, {},
                                          true);
            });
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(till.SaveWithCash());
        server::pos::setSaleStageHook({});
        // The real function and the handler are put back before the next till starts, because its
        // start depends on them to learn that the sale was issued.
        engine::procedures().addFunction(u"TmpSaleOutcome"_s, lookUp);
        year.OnConnectionLost = handler;
        EXPECT_TRUE(cutter.happened());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{TFTillery_NE::SaleUnknownAfterLossText()});
    }
    // The cut came after the commit, so the sale stands although the click returned false. The
    // false means that the till could not confirm the sale, not that there is none.
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 1);
    const qint64 sold = count(u"SELECT R_Nu FROM H_Tillery"_s);

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath(u"receipt.pdf"_s));
    TFTillery_NE till;
    till.PrinterOverride = &pdf;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        till.setSaleMode(true);
        // One text is expected and one answer queued. An offer to take up the old temporary
        // invoice would add a second text, and accepting it could sell the same goods twice.
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{TFTillery_NE::SaleIssuedAfterLossText(sold)})
            << "told once, and no unfinished sale offered";
    }
    EXPECT_EQ(till.LastSaleNumber, sold);
    EXPECT_EQ(till.Lb_Last->text(), u"آخرين فاکتور : %1"_s.arg(sold));
    EXPECT_GT(QFileInfo(folder.filePath(u"receipt.pdf"_s)).size(), 0) << "the receipt printed";
    // The new sale has another temporary number and no lines, so nothing of the sold invoice is
    // carried over into it.
    EXPECT_NE(till.TmpNumber, tmp);
    EXPECT_EQ(till.Lines->rowCount(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 1);
    // Told once: the next start has nothing to tell.
    TFTillery_NE next;
    ScriptedDialogs none;
    next.setSaleMode(true);
    EXPECT_EQ(TestWorkstation::texts(none), QStringList{});
}

// A sale left open stays on the server as a temporary invoice. The till asks on closing whether to
// keep it and asks at the next start whether to take it up.
TEST_P(TillSaleFormsTest, AnUnfinishedSaleIsKeptForTheNextSignInOrDiscarded)
{
    qint64 kept = 0;
    {
        TFTillery_NE till;
        till.setSaleMode(true);
        ASSERT_TRUE(till.ScanCode(u"6260001"_s));
        kept = till.TmpNumber;
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes); // keep it
        till.close();
    }
    // The row is looked for by its id, so it is the kept sale itself that was found and not the
    // temporary invoice of another till.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = "_s + QString::number(kept)), 1);
    {
        TFTillery_NE till;
        // One queue serves both questions in the order they come: Yes to taking up the sale at the
        // start, then No to keeping it at the close.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes); // take it up
        till.setSaleMode(true);
        EXPECT_EQ(till.TmpNumber, kept);
        EXPECT_EQ(till.Lines->rowCount(), 1);
        EXPECT_EQ(till.Payable, kMilk);
        dialogs.answer(MrNo); // discard it on closing
        till.close();
    }
    // Discarding has to remove the payment header along with the invoice header, or rows would
    // pile up in TmpHVajh with no sale to belong to.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh"_s), 0);
    // Without a default customer no sale starts.
    year->exec(u"UPDATE Cash SET Defult_G_Code = NULL"_s);
    // The default customer is part of the context read at the sign-in, so clearing it in the table
    // is not enough: the cashier has to sign in anew.
    ClearCashierContext();
    auto d = dialog(u"ali"_s, u"sesame"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(d->B_VorodClick());
    TFTillery_NE till;
    dialogs.answer(MrOk);
    till.setSaleMode(true);
    // A number of 0 means that no sale is open. The refusal is the second text in the list,
    // because the sign-in above had already shown a message of its own.
    EXPECT_EQ(till.TmpNumber, 0);
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"براي اين صندوق مشتري پيش فرض تعيين نشده است"_s);
}

TEST_P(TillSaleFormsTest, TheSearchFieldsKeysAndLabelsFollowTheirRules)
{
    TFTillery_NE till;
    till.setSaleMode(true);
    // The hint line names every key the sale answers: F6 was answered and not named.
    QStringList hinted;
    // The labels of the footer are filtered by a leading F and cut at the first blank, which
    // leaves the key names in the order of the labels.
    for (const QLabel* label : till.SaleFooter->findChildren<QLabel*>())
        if (label->text().startsWith(u'F'))
            hinted << label->text().section(u' ', 0, 0);
    EXPECT_EQ(hinted, (QStringList{u"F5"_s, u"F6"_s, u"F8"_s, u"F10"_s}));
    // The quantity is read from column 2 of the current row, so after a scan that adds a line it
    // is the new line that is being looked at.
    const auto qty = [&] { return till.Lines->item(till.Grid->currentIndex().row(), 2)->text(); };
    ASSERT_TRUE(till.EnterSearchText(u"6260001"_s));
    // No box size: no packages.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE K_Qty2 = 0"_s), 1);
    // The rows follow on from each other. Plus sets the quantity, slash adds and minus subtracts:
    // 1 becomes 5, then 5 less 5 would be 0 and is refused, 2 is set, 2 and 2.5 make 4.5 and round
    // to 4, and 4 less 1 leaves 3. Both refused entries at the end keep the 3.
    const struct {
        const char* typed;
        const char* quantity;
        const char* message;
    } keys[] = {
        {"+5", "5", nullptr},
        {"-5", "5", "با اعمال عدد وارد شده تعداد کالا صحيح نمي باشد"},
        {"+2", "2", nullptr},
        {"/2.5", "4", nullptr}, // 4.5, halves to even
        {"-1", "3", nullptr},
        {"+abc", "3", "عدد وازد شده مقدار صحیح نمی باشد"},
        {"+90001", "3", "عدد وارد شده مقدار صحیح نمی باشد"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.typed);
        ScriptedDialogs dialogs;
        if (k.message)
            dialogs.answer(MrOk);
        till.Ed_Search->setText(QLatin1String(k.typed));
        till.EnterSearchText(till.Ed_Search->text());
        EXPECT_EQ(qty(), QLatin1String(k.quantity));
        // The field is emptied after a refused entry too, so the next scan does not get joined to
        // what was typed before.
        EXPECT_EQ(till.Ed_Search->text(), QString());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  k.message ? QStringList{QString::fromUtf8(k.message)} : QStringList{});
    }
    EXPECT_EQ(till.Payable, 3 * kMilk);
    // The at sign typed into the field is dropped.
    QKeyEvent at(QEvent::KeyPress, Qt::Key_At, Qt::NoModifier, u"@"_s);
    QCoreApplication::sendEvent(till.Ed_Search, &at);
    EXPECT_EQ(till.Ed_Search->text(), QString());

    // Scale labels: prefix 21, 12 characters, the technical code at 3 (4), the weight 01.250 at 7.
    year->exec(u"UPDATE KalaId SET K_CodeFani = '7001'"_s);
    // In the label 217001012509 the positions count from 1: 21 is the prefix, 7001 at 3 the
    // technical code, 01 at 7 the whole part and 250 at 9 the decimals of the weight. The 1.250 is
    // added to the 3 on the line and gives 4.25.
    ScaleBarcodeLayout layout;
    layout.BAB_IsActive = true;
    layout.BAB_ScalePerfix = u"21"_s;
    layout.BAB_BarLen = 12;
    layout.BAB_KCodeSP = 3;
    layout.BAB_KCodeLen = 4;
    layout.BAB_WeightLen = 5;
    layout.BAB_IntSP = 7;
    layout.BAB_IntLen = 2;
    layout.BAB_DecSP = 9;
    layout.BAB_DecLen = 3;
    FDM2->BAB = layout;
    ASSERT_TRUE(till.EnterSearchText(u"217001012509"_s));
    EXPECT_EQ(qty(), u"4.25"_s);
    // The first code has 11 characters instead of 12 and so does not match the layout. The second
    // has the right form, but no good has the technical code 9999. Both end in the ordinary
    // message that the good was not found.
    for (const char* notALabel : {"21700101250", "219999012509"}) {
        SCOPED_TRACE(notALabel);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(till.EnterSearchText(QLatin1String(notALabel)));
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"كالاي مورد نظر يافت نشد"_s});
    }
    // With the repeat rule "R" a second label is a line of its own.
    year->exec(u"UPDATE Options_Store SET OnRepeatBarcode = 'R'"_s);
    FDM_POS->LoadStoreOptions();
    ASSERT_TRUE(till.EnterSearchText(u"217001012509"_s));
    EXPECT_EQ(till.Lines->rowCount(), 2);
    // The new line becomes the current one and holds the weight of its own label, while the first
    // line keeps its 4.25.
    EXPECT_EQ(qty(), u"1.25"_s);
    year->exec(u"UPDATE Options_Store SET OnRepeatBarcode = NULL"_s);
    FDM_POS->LoadStoreOptions();

    // The basket of Ctrl+Shift+A: a good not held in the station's warehouse is skipped and told, the milk
    // goes on twice.
    ASSERT_FALSE(testsupport::addWarehouse(*year, u"002"_s, u"انبار دو"_s));
    // The second good is entered in warehouse 002 and the station sells from 001, so the basket
    // contains one good that the till has to pass over.
    ASSERT_FALSE(testsupport::addGood(*year, u"002"_s, u"پنير"_s));
    year->exec(uR"sql(INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty)
        SELECT 1, K_Code, 1 FROM KalaId WHERE K_Name1 = 'پنير')sql"_s);
    year->exec(uR"sql(INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty)
        SELECT 1, K_Code, 2 FROM KalaId WHERE K_Name1 = 'شير پرچرب')sql"_s);
    const qint64 before = till.Payable;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        QKeyEvent basket(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(till.Ed_Search, &basket);
        // The passed-over good does not stop the basket: one message is shown for it, and the
        // payable amount grows by the two units of milk alone.
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"برخي از کالاهاي سبد بدليل نداشتن موجودي و يا نداشتن قيمت درج نشدند."_s});
    }
    EXPECT_EQ(till.Payable, before + 2 * kMilk);

    // A rule on the whole invoice, 10 percent: the invoice's discount follows the lines, 0 without any.
    year->exec(uR"sql(INSERT INTO TilleryDiscount_H (RD_ID, Dis_Note, Dis_FromDate, Dis_ToDate, Dis_FromTime,
        Dis_ToTime, Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty) VALUES (1, 'نوروز', '1404/01/01', '1404/01/10',
        '00:00:00', '23:59:59', 'A', 1, 100000))sql"_s);
    till.refreshLines();
    // The lines now hold 4.25, 1.25 and 2 units of milk, 7.5 in all, and the sum is read from the
    // header before any discount. Kind 1 with 100000 is 10 percent, a tenth of that sum.
    const qint64 goods =
        count(u"SELECT Sum_Price FROM TmpHFactor WHERE Id = "_s + QString::number(till.TmpNumber));
    EXPECT_EQ(count(u"SELECT Un_Takhfif FROM TmpHFactor WHERE Id = "_s + QString::number(till.TmpNumber)),
              goods / 10);
    EXPECT_EQ(till.Payable, goods - goods / 10);
    // A fixed amount above what the sale comes to: the server refuses it, the sale goes on without a
    // discount, and the cashier is told once for the sale, not at every refresh.
    year->exec(u"UPDATE TilleryDiscount_H SET Dis_FreeKind = 0, Dis_FreeQty = :Q"_s,
               {{u"Q"_s, goods + kMilk}});
    // The first refresh has to show the refusal and the second must stay silent, though the rule
    // is still too high. Each refresh puts the discount at 0 and leaves the full sum to be paid.
    for (const QStringList& told :
         {QStringList{u"مبلغ تخفيف فاکتور از جمع فاکتور بيشتر است"_s}, QStringList{}}) {
        ScriptedDialogs dialogs;
        if (!told.isEmpty())
            dialogs.answer(MrOk);
        till.refreshLines();
        EXPECT_EQ(TestWorkstation::texts(dialogs), told);
        EXPECT_EQ(count(u"SELECT Un_Takhfif FROM TmpHFactor WHERE Id = "_s + QString::number(till.TmpNumber)),
                  0);
        EXPECT_EQ(till.Payable, goods);
    }
    // One the sale covers is the invoice's discount.
    year->exec(u"UPDATE TilleryDiscount_H SET Dis_FreeQty = :Q"_s, {{u"Q"_s, kMilk / 2}});
    till.refreshLines();
    // An amount of half the milk price is below the sum and is deducted as it stands, so a rule
    // that was refused before takes effect again once it fits.
    EXPECT_EQ(till.Payable, goods - kMilk / 2);
    // The lines are removed behind the till's back, and the refresh has to take the discount away
    // with them. A fixed amount left on an empty invoice would make the payable amount negative.
    year->exec(u"DELETE FROM TmpDFactor"_s);
    till.refreshLines();
    EXPECT_EQ(count(u"SELECT Un_Takhfif FROM TmpHFactor WHERE Id = "_s + QString::number(till.TmpNumber)), 0);
    EXPECT_EQ(till.Payable, 0);
}

TEST_P(TillSaleFormsTest, TheReceiptPrintsAfterTheCommitAndAFailedPrintKeepsTheSale)
{
    // The receipt printer with the default template in the report folder, the pages to a file.
    QTemporaryDir folder;
    useReceiptPrinter(folder);
    ASSERT_FALSE(HasFatalFailure());
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath(u"receipt.pdf"_s));
    TFTillery_NE till;
    // The override sends the pages to the PDF instead of a device, so the existence and size of
    // the file show whether anything was printed.
    till.PrinterOverride = &pdf;
    till.setSaleMode(true);
    ASSERT_TRUE(till.ScanCode(u"6260001"_s));
    {
        ScriptedDialogs none; // nothing is asked or told
        ASSERT_TRUE(till.SaveWithCash());
        EXPECT_EQ(TestWorkstation::texts(none), QStringList{});
    }
    EXPECT_GT(QFileInfo(folder.filePath(u"receipt.pdf"_s)).size(), 0);

    // A template that does not load: the sale is issued all the same, the print offered again and declined.
    FDM_POS->PosPrinter1Report = u"Missing"_s;
    ASSERT_TRUE(till.ScanCode(u"6260001"_s));
    ScriptedDialogs dialogs;
    // OK answers the message that the template was not found, and No declines to print again. The
    // order of the two answers is that of the two dialogs.
    dialogs.answer(MrOk);
    dialogs.answer(MrNo);
    ASSERT_TRUE(till.SaveWithCash());
    const QStringList told = TestWorkstation::texts(dialogs);
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));
    EXPECT_TRUE(told[1].startsWith(u"چاپ فاکتور به درستي انجام نشد"_s));
    // The receipt is printed after the sale has been committed, so a print that fails cannot undo
    // it: both sales are counted and the till is empty for the next one.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 2);
    EXPECT_EQ(till.LastSaleNumber, 2);
    EXPECT_EQ(till.Lines->rowCount(), 0);
}

TEST_P(TillSaleFormsTest, ALetterOpensThePickerAndF3DeletesTheCurrentLine)
{
    TFTillery_NE till;
    till.setSaleMode(true);
    // The picker chooses the milk from the warehouse's list, which it receives open, with the letter typed.
    QString seeded;
    // The variable starts with another kind than the expected one, so the later check can succeed
    // only if the picker was really called with FK_Tillery.
    F_kind kind = F_kind::FK_FO;
    // The hook stands in for the goods picker. It places the list it is given on the milk and
    // reports the item as chosen, or as cancelled if the list has no such row. It refers to local
    // variables and is withdrawn before they go.
    GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
        seeded = r.firstTyped;
        kind = r.kind;
        return r.list->locate(u"K_Name1"_s, u"شير پرچرب"_s) ? GoodsPickResult::Chosen
                                                            : GoodsPickResult::Cancelled;
    });
    {
        // The chosen item opens in the line dialog, taken as it is filled: one at the counter price.
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& shown) {
            // The cast to a reference throws if another dialog is shown than the line dialog, so
            // the script cannot go on with the wrong one.
            auto& d = dynamic_cast<TFR_SelectKala&>(shown);
            EXPECT_EQ(d.CxQuantity->text(), u"1"_s);
            EXPECT_EQ(d.CxUnitPrice->value().raw(), kMilk);
            d.OkClick();
            return d.result();
        });
        // The event carries the letter as text and no known key code, which shows that the field
        // goes by the typed text. This lets letters of any keyboard layout open the picker.
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"ش"_s);
        QCoreApplication::sendEvent(till.Ed_Search, &letter);
    }
    GoodsPickerHook.withdraw();
    EXPECT_EQ(seeded, u"ش"_s);
    EXPECT_EQ(kind, F_kind::FK_Tillery);
    ASSERT_EQ(till.Lines->rowCount(), 1);
    EXPECT_EQ(till.Payable, kMilk);
    EXPECT_EQ(till.Ed_Search->text(), QString());
    // Without a picker the cashier is told.
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(till.PickItem({}));
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{FunctionNotAvailableText()});
    }

    // F3 asks; No keeps the line, Yes deletes it.
    ScriptedDialogs dialogs;
    // The two answers are used up in order by the two presses of F3 below: the first leaves the
    // line in place and the second removes it.
    dialogs.answer(MrNo);
    dialogs.answer(MrYes);
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QCoreApplication::sendEvent(till.Ed_Search, &f3);
    EXPECT_EQ(till.Lines->rowCount(), 1);
    QCoreApplication::sendEvent(till.Ed_Search, &f3);
    EXPECT_EQ(till.Lines->rowCount(), 0);
    EXPECT_EQ(till.Payable, 0);
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s,
                           u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s}));
}

TEST_P(TillSaleFormsTest, ACustomerOfAPriceGroupBuysAtHisPriceAndTheRuleTakesItThere)
{
    // His group pays 10,000 rials below the counter price; a rule gives 10 percent on the milk.
    year->exec(uR"sql(INSERT INTO Guy_Group (GG_Id, GG_Name, GG_Formula, GG_IsPriceGroup)
        VALUES (1, 'همکاران', '{PRE}-10000', 1))sql"_s);
    year->exec(u"UPDATE Guys SET G_Group = 1 WHERE Guy_Code = '00010'"_s);
    year->exec(uR"sql(INSERT INTO TilleryDiscount_H (RD_ID, Dis_Note, Dis_FromDate, Dis_ToDate, Dis_FromTime,
        Dis_ToTime, Dis_KindOfKala) VALUES (1, 'نوروز', '1404/01/01', '1404/01/10', '00:00:00', '23:59:59', 'L'))sql"_s);
    year->exec(uR"sql(INSERT INTO TilleryDiscount_D (RD_ID, RD_KCode, RD_FreeKind, RD_FreeQty)
        SELECT 1, K_Code, 1, 100000 FROM KalaId)sql"_s);
    TFTillery_NE till;
    till.setSaleMode(true);
    EXPECT_TRUE(till.CustomerInGroup);
    ASSERT_TRUE(till.ScanCode(u"6260001"_s));
    ASSERT_TRUE(till.ScanCode(u"6260001"_s));
    const auto line = year->query(u"SELECT K_Qty1, Price, Takhfif FROM TmpDFactor"_s);
    ASSERT_EQ(line.rowCount(), 1);
    // The counter price is 50,000 rials and the group's formula takes off 10,000, which leaves
    // 40,000. The factor 10000 turns rials into the raw value.
    EXPECT_EQ(line.rows[0][1].toLongLong(), 40000LL * 10000);
    // Both units' discount at his price, not at the counter's.
    EXPECT_EQ(line.rows[0][2].toLongLong(), 8000LL * 10000);
    // Two units at 40,000 make 80,000, and 10 percent of that is 8,000, so 72,000 remain. Worked
    // out from the counter price the discount would have been 10,000.
    EXPECT_EQ(till.Payable, 72000LL * 10000);
}

TEST(TillScale, AReadingInThousandthsIsTheQuantity)
{
    // A half of a thousandth is rounded to the even neighbour: 1234.5 gives 1.234 and 1235.5 gives
    // 1.236. Readings below zero count as nothing, and 0.4 rounds down to 0.
    const struct {
        double reading, quantity;
    } cases[] = {{1234, 1.234}, {0, 0}, {-20, 0}, {1234.5, 1.234}, {1235.5, 1.236}, {0.4, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ScaleQuantity(c.reading), c.quantity) << c.reading;
}

// The milk in two units, 12 to a carton, 50 in stock under stock control.
class TillLineDialogTest : public TillSaleFormsTest
{
protected:
    void SetUp() override
    {
        TillSaleFormsTest::SetUp();
        // A fatal failure in the base class returns from its own SetUp only. Without this check
        // the lines below would run on a till that was not set up.
        if (HasFatalFailure())
            return;
        // CoOptions is shared by the whole program and changed by these tests, so a copy is kept
        // and TearDown puts it back for the tests that follow.
        savedOptions = CoOptions;
        year->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (90, 'کارتن'))sql"_s);
        year->exec(u"UPDATE KalaId SET U_Code2 = 90, K_NuInBox = 12, CtrMojodi = 1"_s);
        year->exec(u"UPDATE Inventory SET Mojodi = 50"_s);
        CoOptions.P_WithR2 = true;
        milk = year->scalar(u"SELECT K_Code FROM KalaId"_s).toString().trimmed();
    }
    // The pickers are withdrawn and the designer unregistered here and not at the end of each
    // test, so that this happens after a failed ASSERT too. The published model picker refers to
    // the fixture and must not outlive it.
    void TearDown() override
    {
        for (LinePickerKind kind : {LinePickerKind::Models, LinePickerKind::Batches, LinePickerKind::Serials})
            LinePickerHook(kind).withdraw();
        UnregisterForm(u"DesignReport"_s);
        CoOptions = savedOptions;
        TillSaleFormsTest::TearDown();
    }
    // The dialog as the till fills it for a new line of the milk.
    void fill(TFR_SelectKala& d)
    {
        d.S_ACode = u"001"_s;
        d.S_KCode = milk;
        d.S_KName = u"شير پرچرب"_s;
        d.S_KMojodi = 50;
        d.SKala_InBox = 12;
        // FormShow is called after the item's fields are set and before the quantity and price
        // are, as the values entered by the cashier come on top of what it prepares.
        d.FormShow();
        d.CxQuantity->setText(u"1"_s);
        d.CxUnitPrice->setValue(Currency::fromRaw(kMilk));
    }
    // A model picker that splits the requested quantity into one model row of the line.
    void publishModelPicker()
    {
        LinePickerHook(LinePickerKind::Models).publish([this](const LinePickRequest& r) {
            // The four values identify the models of one line. For a line not stored yet the row
            // id is 0, which is how the tests below find models that do not belong to any line so
            // far.
            const engine::Params key{{u"H"_s, r.header},
                                     {u"R"_s, qint64(r.lineRowId)},
                                     {u"A"_s, r.anbarCode},
                                     {u"K"_s, r.kalaCode}};
            year->exec(uR"sql(DELETE FROM Tmp_Model
                WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND A_Code = :A AND K_Code = :K)sql"_s,
                       key);
            // The old rows of the key were deleted first, so a second choice replaces the first
            // instead of adding to it. The new row takes the whole requested quantity, under the
            // highest AutoId plus one, or 1 in an empty table.
            engine::Params row = key;
            row.insert(u"Q"_s, r.requested);
            year->exec(
                uR"sql(INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
                VALUES ((SELECT COALESCE(MAX(AutoId), 0) + 1 FROM Tmp_Model), :H, :R, :A, :K, '1', :Q))sql"_s,
                row);
            return LinePickAnswer{true, true, r.requested, true};
        });
    }
    CompanyOptions savedOptions;
    QString milk;
};

TEST_P(TillLineDialogTest, UnitsAndTheChecksOfOk)
{
    TFR_SelectKala d;
    fill(d);
    ASSERT_EQ(d.SKalaPakageList.size(), 2);
    EXPECT_EQ(d.SKala_Packing, 1);
    EXPECT_EQ(d.Lb_Pack2->text(), u" /کارتن"_s);
    // "/" in the quantity toggles the two units.
    QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, u"/"_s);
    QCoreApplication::sendEvent(d.CxQuantity, &slash);
    EXPECT_EQ(d.SKala_Packing, 2);
    EXPECT_EQ(d.Lb_SelectedPack->text(), u"کارتن"_s);
    // Changing the unit does not convert the number: 1 piece becomes 1 carton, and the quantity
    // asked of the stock grows by that.
    EXPECT_EQ(d.CxQuantity->text(), u"1"_s);
    // 5 cartons ask for 60 of the 50 in stock; with 60 in stock they pass.
    d.CxQuantity->setText(u"5"_s);
    // The requested quantity is counted in the first unit, 5 cartons of 12 being 60, and it is
    // this number that is compared with the stock.
    EXPECT_DOUBLE_EQ(d.RequestedQuantity(), 60);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d.CheckValues());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"مقدار درخواستي کالا بيشتر از موجودي آن است"_s});
    }
    d.S_KMojodi = 60;
    // Asking for exactly what is in stock is allowed: 60 of 60 passes, where 60 of 50 did not.
    EXPECT_TRUE(d.CheckValues());
    QCoreApplication::sendEvent(d.CxQuantity, &slash);
    EXPECT_EQ(d.SKala_Packing, 1);

    // One unit only: "/" does nothing.
    CoOptions.P_WithR2 = false;
    // A second dialog is filled after the option is switched off, because the list of units is
    // made when the dialog is filled.
    TFR_SelectKala single;
    fill(single);
    EXPECT_EQ(single.SKalaPakageList, QStringList{single.Lb_Pack1->text()});
    QCoreApplication::sendEvent(single.CxQuantity, &slash);
    EXPECT_EQ(single.SKala_Packing, 1);

    // Every row breaks one rule of the check. The milk price less a discount one raw unit higher
    // gives -1, and half the purchase price is refused under the alert option. A price of 0 has
    // two messages, depending on whether the cashier can enter a price himself.
    const struct {
        const char* what;
        const char* quantity;
        qint64 price, discount;
        bool priceEnabled;
        bool alertOnPrice;
        const char* message;
    } checks[] = {
        {"no quantity", "", kMilk, 0, true, false, "لطفا\" تعداد يا مقدار کالا را وارد نماييد"},
        {"a sum below zero", "1", kMilk, kMilk + 1, true, false,
         "سرجمع قيمت کالا نمي توان کوچکتر از صفر باشد"},
        {"below the purchase", "1", kMilk / 2, 0, true, true,
         "در انتخاب قيمت کالا دقت نماييد. \r\nقيمت فروش نمي تواند کمتر از قيمت خريد باشد!"},
        {"no price to give", "1", 0, 0, true, false, "لطفا\" قيمت واحد کالا را تعيين نماييد"},
        {"no price given", "1", 0, 0, false, false,
         "کالاي مورد نظر هنوز قيمت گذاري نشده است\r\nشما نمي توانيد اين کالا را فاکتور نماييد."},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.what);
        CoOptions.RPBarcode_AlertOnPrice = c.alertOnPrice;
        single.S_K_LPKharid = Currency::fromRaw(kMilk);
        single.CxQuantity->setText(QLatin1String(c.quantity));
        single.CxUnitPrice->setValue(Currency::fromRaw(c.price));
        single.CxUnitPrice->setEnabled(c.priceEnabled);
        single.CxTakhfif->setValue(Currency::fromRaw(c.discount));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(single.CheckValues());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        // After a refusal for a sum below zero the dialog itself clears the discount, so that
        // pressing OK again does not meet the same refusal.
        if (c.discount > 0) {
            EXPECT_EQ(single.CxTakhfif->value().raw(), 0) << "the discount is set back to 0";
        }
    }
}

TEST_P(TillLineDialogTest, DecimalGoodsGoThroughTheDialogAndF4ChangesTheLine)
{
    // With Point_Flag set the good is sold in decimals, and a scan opens the line dialog instead
    // of adding one unit directly.
    year->exec(u"UPDATE KalaId SET Point_Flag = 1"_s);
    FDM_POS->PosAccess.CanGiveDiscount = true;
    TFTillery_NE till;
    till.setSaleMode(true);
    // The line is read from the table afresh on every call, so each check sees what was stored and
    // not what the grid shows.
    const auto line = [&] {
        return year->query(u"SELECT K_Qty1, K_Qty2, Price, Takhfif, K_Desc FROM TmpDFactor ORDER BY RowID"_s);
    };
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& shown) {
            auto& d = dynamic_cast<TFR_SelectKala&>(shown);
            EXPECT_EQ(d.CxQuantity->text(), u"1.000"_s);
            EXPECT_TRUE(d.Panel6->isVisibleTo(&d)) << "no rule, and the cashier may give a discount";
            d.CxQuantity->setText(u"1.5"_s);
            d.CxTakhfif->setValue(Currency::fromRaw(1000LL * 10000));
            d.KalaDesc->setText(u"بسته باز"_s);
            d.OkClick();
            return d.result();
        });
        ASSERT_TRUE(till.ScanCode(u"6260001"_s));
    }
    auto rows = line();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_DOUBLE_EQ(rows.rows[0][0].toDouble(), 1.5);
    EXPECT_EQ(rows.rows[0][3].toLongLong(), 1000LL * 10000);
    EXPECT_EQ(rows.rows[0][4].toString(), u"بسته باز"_s);
    // One and a half units at 50,000 rials make 75,000, less the discount of 1,000 given by hand.
    EXPECT_EQ(till.Payable, kMilk * 3 / 2 - 1000LL * 10000);

    // F4: 2 cartons of the same line; the line's own 1.5 counts as available to it.
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& shown) {
            auto& d = dynamic_cast<TFR_SelectKala&>(shown);
            // The 50 in stock and the 1.5 already on the line make 51.5. Without adding them a
            // line could not be raised to the full stock, as its own quantity would count against
            // it.
            EXPECT_DOUBLE_EQ(d.S_KMojodi, 51.5);
            EXPECT_EQ(d.CxQuantity->text(), u"1.500"_s);
            d.ChooseUnit(2);
            d.CxQuantity->setText(u"2"_s);
            d.OkClick();
            return d.result();
        });
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QCoreApplication::sendEvent(till.Ed_Search, &f4);
    }
    rows = line();
    ASSERT_EQ(rows.rowCount(), 1);
    // Two cartons of 12 are stored as 24 in the first unit, with the 2 cartons beside it in
    // K_Qty2.
    EXPECT_DOUBLE_EQ(rows.rows[0][0].toDouble(), 24);
    EXPECT_DOUBLE_EQ(rows.rows[0][1].toDouble(), 2);
    // A quantity key keeps the discount given by hand while no rule is in force.
    ASSERT_TRUE(till.EnterSearchText(u"+3.25"_s));
    EXPECT_DOUBLE_EQ(line().rows[0][0].toDouble(), 3.25);
    EXPECT_EQ(line().rows[0][3].toLongLong(), 1000LL * 10000);

    // Cancelled: nothing changes.
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& shown) {
            auto& d = dynamic_cast<TFR_SelectKala&>(shown);
            d.CxQuantity->setText(u"9"_s);
            d.reject();
            return d.result();
        });
        // A cancelled dialog makes ChangeLine return false, and the 9 that was typed into it must
        // not reach the table.
        EXPECT_FALSE(till.ChangeLine());
    }
    EXPECT_DOUBLE_EQ(line().rows[0][0].toDouble(), 3.25);
}

TEST_P(TillLineDialogTest, ModelsOfANewLineGoWithItAndChangedModelsOfAStoredLineRefuseTheClose)
{
    year->exec(u"UPDATE KalaId SET Model_Flag = 1"_s);
    publishModelPicker();
    TFTillery_NE till;
    till.setSaleMode(true);
    // The sum is wrapped in COALESCE, so the result is 0 and not NULL when no model row matches
    // the condition.
    const auto models = [&](const QString& where) {
        return year->scalar(u"SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Model WHERE "_s + where).toDouble();
    };
    // A new line: Enter through the chain chooses the models, then OK; its rows become the line's.
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& shown) {
            auto& d = dynamic_cast<TFR_SelectKala&>(shown);
            EXPECT_FALSE(d.Is_Correct_Selected_Model);
            d.CxQuantity->setText(u"2"_s);
            d.FinishingChain(); // the models
            EXPECT_TRUE(d.Is_Correct_Selected_Model);
            d.FinishingChain(); // OK
            return d.result();
        });
        ASSERT_TRUE(till.ScanCode(u"6260001"_s));
    }
    const qint64 rowId = year->scalar(u"SELECT RowID FROM TmpDFactor"_s).toLongLong();
    // The models were chosen before the line existed and stood under row id 0. Storing the line
    // moves them to its own id, and none may stay behind, or the next new line would find them as
    // its own.
    EXPECT_DOUBLE_EQ(models(u"TmpDetail_RowId = "_s + QString::number(rowId)), 2);
    EXPECT_DOUBLE_EQ(models(u"TmpDetail_RowId = 0"_s), 0);

    // Shift+F6 shows the line's own model rows; the item has no serials, so Shift+F8 only says so.
    {
        std::vector<LineDetailsRequest> viewed;
        LineDetailsViewerHook.publish([&viewed](const LineDetailsRequest& r) { viewed.push_back(r); });
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_TRUE(till.ViewLineVariant(TFTillery_NE::LineVariant::Models));
        EXPECT_FALSE(till.ViewLineVariant(TFTillery_NE::LineVariant::Serials));
        LineDetailsViewerHook.withdraw();
        ASSERT_EQ(viewed.size(), 1u);
        EXPECT_EQ(viewed[0].kind, LineDetailsKind::TmpModel);
        EXPECT_EQ(viewed[0].header, till.TmpNumber);
        EXPECT_EQ(qint64(viewed[0].lineRowId), rowId);
        EXPECT_DOUBLE_EQ(viewed[0].quantity, 2);
        // The request for models goes to the viewer without a dialog, so the one dialog shown is
        // the message for the good without serials.
        EXPECT_EQ(dialogs.shown().size(), 1u) << "the item's message about serials";
    }

    // The stored line: models changed to 3 and the dialog cancelled is refused, told as the quantity says.
    {
        ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& shown) {
            auto& d = dynamic_cast<TFR_SelectKala&>(shown);
            EXPECT_TRUE(d.Is_Correct_Selected_Model);
            // The stored line has 2 models and the picker now writes 3. With quantity 3 the
            // cashier can still accept with OK; back at 2 the quantity no longer agrees with the
            // models, so the second text tells him to restore them.
            d.CxQuantity->setText(u"3"_s);
            d.OpenVariantChoice(LinePickerKind::Models);
            EXPECT_FALSE(d.CanCloseWithoutOk());
            d.CxQuantity->setText(u"2"_s);
            EXPECT_FALSE(d.CanCloseWithoutOk());
            return int(QDialog::Rejected);
        });
        // Both OKs are for the messages that the two attempts to close show while the line dialog
        // is still open, so they stand in the queue behind the answer for that dialog.
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        EXPECT_FALSE(till.ChangeLine());
        EXPECT_EQ(
            TestWorkstation::texts(dialogs).mid(0, 2),
            (QStringList{u"شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد طرح ها را به "
                         u"حالت قبل در آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند"_s,
                         u"شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي "
                         u"باشيد و بايد طرح کالاها را به فرم اوليه باز گردانيد."_s}));
    }

    // Another new line of it, its models chosen and the dialog cancelled: the chosen rows are removed.
    CoOptions.RepeatedItemAction = 0; // "A": a line of its own
    {
        ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& shown) {
            auto& d = dynamic_cast<TFR_SelectKala&>(shown);
            EXPECT_EQ(d.RecordId, 0);
            d.OpenVariantChoice(LinePickerKind::Models);
            // The picker has written one row for quantity 1 under row id 0, as the line is new.
            // The cancel has to delete it, while the models of the stored line are left alone.
            EXPECT_DOUBLE_EQ(models(u"TmpDetail_RowId = 0"_s), 1);
            d.reject();
            return d.result();
        });
        EXPECT_FALSE(till.ScanCode(u"6260001"_s));
    }
    EXPECT_DOUBLE_EQ(models(u"TmpDetail_RowId = 0"_s), 0);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM TmpDFactor"_s).toInt(), 1);
}

TEST_P(TillLineDialogTest, GoodsOfAStartedPlanAreRefusedToACorrection)
{
    // Stock control is switched off so that the stock cannot be the reason for a refusal.
    year->exec(u"UPDATE KalaId SET CtrMojodi = 0"_s);
    // The first case meets all the conditions of the refusal: an active plan, a start in the past
    // and a correction. Each of the others changes one of them and must let the good through.
    const struct {
        const char* what;
        int active;
        const char* start;
        bool correcting;
        bool refused;
    } cases[] = {
        {"a started plan", 1, "2025-03-01 00:00:00", true, true},
        {"a plan not started", 1, "2025-03-22 00:00:00", true, false},
        {"a plan put off", 0, "2025-03-01 00:00:00", true, false},
        {"a sale at the counter", 1, "2025-03-01 00:00:00", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        year->exec(u"DELETE FROM SaleCondition_D"_s);
        year->exec(u"DELETE FROM SaleCondition_H"_s);
        year->exec(
            uR"sql(INSERT INTO SaleCondition_H (SCH_Name, SCh_Active, SCH_AzDate) VALUES ('نوروز', :On, :From))sql"_s,
            {{u"On"_s, c.active}, {u"From"_s, QLatin1String(c.start)}});
        year->exec(uR"sql(INSERT INTO SaleCondition_D (HID, K_Code)
            SELECT (SELECT MAX(SCH_ID) FROM SaleCondition_H), K_Code FROM KalaId)sql"_s);
        TFTillery_NE till;
        till.setSaleMode(true);
        // The flag is set by hand on a till in sale mode, which is enough to make the scan treat
        // the sale as a correction.
        till.Correcting = c.correcting;
        ScriptedDialogs dialogs;
        if (c.refused)
            dialogs.answer(MrOk);
        EXPECT_EQ(till.ScanCode(u"6260001"_s), !c.refused);
        EXPECT_EQ(till.Lines->rowCount(), c.refused ? 0 : 1);
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  c.refused
                      ? QStringList{u"شما در اصلاح فاکتور نمی توانید کالای دارای طرح فروش را انتخاب کنید"_s}
                      : QStringList{});
        // A till with a line asks on closing whether to keep the sale and is answered with No.
        // Where the scan was refused there is no line and no question.
        ScriptedDialogs closing;
        if (!c.refused)
            closing.answer(MrNo);
        till.close();
    }
}

TEST_P(TillLineDialogTest, AStationThatDesignsItsReceiptsOpensTheDesignerAndPrintsNothing)
{
    QTemporaryDir folder;
    useReceiptTemplates(folder);
    ASSERT_FALSE(HasFatalFailure());
    FDM_POS->PosPrinter1Name = u"Receipt"_s;
    FDM_POS->PosPrinter1Report = QLatin1String(server::pos::kTilleryFishFile);
    FDM_POS->PosDesignReports = true;
    QStringList designed;
    // The operation notes the file name of the report it is given and its second argument. If the
    // first argument is no report a question mark is noted, so the comparison fails with a
    // readable text instead of a null pointer.
    RegisterFormOperation(u"DesignReport"_s, [&designed](const QVariantList& args) {
        const auto* rep = qobject_cast<report::Report*>(args.value(0).value<QObject*>());
        designed << (rep ? QFileInfo(rep->fileName()).fileName() : u"?"_s) + u" "_s +
                        args.value(1).toString();
        return QVariant();
    });
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath(u"receipt.pdf"_s));
    year->exec(u"UPDATE KalaId SET CtrMojodi = 0"_s);
    TFTillery_NE till;
    till.PrinterOverride = &pdf;
    till.setSaleMode(true);
    ASSERT_TRUE(till.ScanCode(u"6260001"_s));
    ScriptedDialogs none; // no reprint is offered
    ASSERT_TRUE(till.SaveWithCash());
    EXPECT_EQ(designed, QStringList{QLatin1String(server::pos::kTilleryFishFile) + u".fr3 1"_s});
    // The file must not exist, as the design mode takes the place of printing. The sale is issued
    // all the same, which the count below shows.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"receipt.pdf"_s)));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 1);
}

// F5 in the quantity reads the counter scale of the station's port: thousandths of a kilogram, a negative
// reading as nothing, no reading leaving the quantity, and a port beyond COM4 never asked.
TEST_P(TillLineDialogTest, F5SetsTheCounterScalesReading)
{
    struct FakeScale : devices::CounterScale {
        QVariant reading;
        QList<int> ports;
        QVariant read(int port) override
        {
            ports << port;
            return reading;
        }
    };
    auto scale = std::make_shared<FakeScale>();
    devices::registerScaleOperations();
    devices::setCounterScale(scale);
    // The data module is created only if there is none. The global then points to an object owned
    // by this test and is set back to null below, before the object is destroyed at the end.
    std::unique_ptr<TFDM_Tillery> tillery;
    if (!FDM_Tillery) {
        tillery = std::make_unique<TFDM_Tillery>();
        FDM_Tillery = tillery.get();
    }
    const QString savedPort = FDM_Tillery->ZavarPort;
    // 1234.5 thousandths round to the even 1.234, and -20 counts as 0.000. An empty QVariant
    // stands for no reading and leaves the 1 that was there. The port name is accepted in lower
    // case too.
    struct Case {
        QString port;
        QVariant reading;
        QString quantity;
    } cases[] = {
        {u"COM1"_s, 1234.5, u"1.234"_s},
        {u"com3"_s, -20, u"0.000"_s},
        {u"COM2"_s, QVariant(), u"1"_s},
        {u"COM5"_s, 5000, u"1"_s},
    };
    for (const Case& c : cases) {
        TFR_SelectKala d;
        fill(d);
        FDM_Tillery->ZavarPort = c.port;
        scale->reading = c.reading;
        scale->ports.clear();
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(d.CxQuantity, &f5);
        EXPECT_EQ(d.CxQuantity->text(), c.quantity) << c.port.toStdString();
        const int expectedPort = c.port == u"COM5"_s ? 0 : c.port.right(1).toInt();
        EXPECT_EQ(scale->ports, expectedPort ? QList<int>{expectedPort} : QList<int>{})
            << c.port.toStdString();
    }
    FDM_Tillery->ZavarPort = savedPort;
    if (tillery)
        FDM_Tillery = nullptr;
    devices::setCounterScale(nullptr);
    // Without a scale the cashier is told it cannot be reached, and the quantity stays.
    {
        TFR_SelectKala d;
        fill(d);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(d.CxQuantity, &f5);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{devices::CounterScaleUnreachableText()});
        EXPECT_EQ(d.CxQuantity->text(), u"1"_s);
    }
    UnregisterForm(u"ReadScale"_s);
}

// The bodies of TEST_P run only for suites that are instantiated with parameters, and a derived
// fixture does not inherit this from its base. A new fixture class with such tests needs a line of
// its own here.
OUTLET_ON_FORM_ENGINES(TillLineDialogTest);

OUTLET_ON_FORM_ENGINES(TillSaleFormsTest);

OUTLET_ON_FORM_ENGINES(CashierSignInFormsTest);

} // namespace
