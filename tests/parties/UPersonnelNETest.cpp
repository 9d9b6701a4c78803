// The employee entry dialog on a small year: its checks in order with their messages and focus, the
// reactivation, the values it hands to New_Personnel and the shared code taken from a party.

#include "PartiesFormFixture.h"

#include "parties/UPGS_Code.h"
#include "parties/UPersonnel_NE.h"

#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

using parties::TFPersonnel_NE;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Exercises the employee dialog from its entry checks to the rows it writes. validEmployee gives
// entries that pass, and a case then changes only what it is about, so a message can be traced to
// that change. SetUp stores employee 100001, inactive and with an end date, whom the reactivation
// and the edits work on. Days near today come from solarDay, which keeps the limits right on
// whatever date the tests run. BusinessKind and the party picker are shared by the whole process,
// so the tests that change them set them back at their end.
QString solarDay(int daysFromToday)
{
    return DateToSolarStr(QDate::currentDate().addDays(daysFromToday));
}

class UPersonnelNETest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        PartiesFormTest::SetUp();
        // Two statuses, so that index 0 in the work status box is a real choice.
        year->exec(
            uR"sql(INSERT INTO P_LastStatusWork (LS_ID, LS_Name) VALUES (1, 'کارمند'), (2, 'بازنشسته'))sql"_s);
        year->exec(uR"sql(
            INSERT INTO Personnel (P_Code, P_Name, P_EDate, P_FWDate, P_IsActice, P_SalaryRate)
            VALUES ('100001', 'رفته', '1400/01/01', '1402/12/29', 0, 50000000))sql"_s);
        // The employee was inserted by plain SQL, past TPersonnel, so the table is read again to
        // take him in.
        FDM1->TPersonnel->refresh();
    }
    // A valid new employee typed into a fresh dialog.
    std::unique_ptr<TFPersonnel_NE> validEmployee()
    {
        auto d = std::make_unique<TFPersonnel_NE>();
        d->txtname->setText(u"کارمند"_s);
        d->txtBDate->setText(u"1370/01/01"_s);
        d->txttell->setText(u"0211234"_s);
        d->cboLSWork->setCurrentIndex(0);
        d->txtEDate->setText(u"1403/01/01"_s);
        // The end lies after the start of 1403/01/01, so a case that only makes the employee
        // inactive does not fail on the order of the dates.
        d->txtFwDate->setText(u"1405/01/01"_s);
        return d;
    }
};

TEST_P(UPersonnelNETest, ChecksRefuseInOrderWithTheirMessageAndFocus)
{
    using Setup = std::function<void(TFPersonnel_NE&)>;
    using Focus = std::function<QWidget*(TFPersonnel_NE&)>;
    // The birth date and the end date share this message, so only the focus tells which of them
    // was refused.
    const QString kBadDate = u"يک تاريخ منطقي وارد کنيد؟"_s;
    const struct {
        const char* what;
        Setup setup;
        QString message; // empty: the checks pass
        // An empty function means that the focus is not looked at.
        Focus focus;
    } cases[] = {
        {"no name", [](TFPersonnel_NE& d) { d.txtname->setText(u"  "_s); }, u"نام پرسنل جديد را وارد کنيد؟"_s,
         [](TFPersonnel_NE& d) { return d.txtname; }},
        {"no birth date", [](TFPersonnel_NE& d) { d.txtBDate->clear(); }, u"تاريخ تولد پرسنل را وارد کنيد"_s,
         [](TFPersonnel_NE& d) { return d.txtBDate; }},
        {"an invalid birth date", [](TFPersonnel_NE& d) { d.txtBDate->setText(u"1370/13/01"_s); }, kBadDate,
         [](TFPersonnel_NE& d) { return d.txtBDate; }},
        {"born tomorrow", [](TFPersonnel_NE& d) { d.txtBDate->setText(solarDay(1)); },
         u"تاريخ تولد نبايد بزرگتر از امروز باشد"_s, [](TFPersonnel_NE& d) { return d.txtBDate; }},
        {"born today", [](TFPersonnel_NE& d) { d.txtBDate->setText(solarDay(0)); }, {}, {}},
        {"no phone and no mobile", [](TFPersonnel_NE& d) { d.txttell->clear(); },
         u"تلفني براي دسترسي به پرسنل ثبت نشده است"_s, [](TFPersonnel_NE& d) { return d.txttell; }},
        {"only a mobile",
         [](TFPersonnel_NE& d) {
             // Either number is enough: with the phone cleared, the mobile alone passes.
             d.txttell->clear();
             d.txtmob->setText(u"09120000000"_s);
         },
         {},
         {}},
        {"no work status", [](TFPersonnel_NE& d) { d.cboLSWork->setCurrentIndex(-1); },
         u"وضعيت کاري پرسنل را انتخاب نماييد"_s, [](TFPersonnel_NE& d) { return d.cboLSWork; }},
        {"no start date", [](TFPersonnel_NE& d) { d.txtEDate->clear(); },
         u"تاريخ شروع به کار پرسنل جديد را وارد کنيد؟"_s, [](TFPersonnel_NE& d) { return d.txtEDate; }},
        {"starts tomorrow", [](TFPersonnel_NE& d) { d.txtEDate->setText(solarDay(1)); },
         u"تاريخ شروع به کار نمي تواند بعد از امروز باشد"_s, [](TFPersonnel_NE& d) { return d.txtEDate; }},
        {"a new employee with a name in use passes (the server refuses it)",
         [](TFPersonnel_NE& d) { d.txtname->setText(u"رفته"_s); },
         {},
         {}},
        {"no end date, active", [](TFPersonnel_NE& d) { d.txtFwDate->clear(); }, {}, {}},
        {"no end date, inactive",
         [](TFPersonnel_NE& d) {
             // The end date is required only of an inactive employee; the case before this one
             // clears the same box on an active one and passes.
             d.chbActive->setChecked(false);
             d.txtFwDate->clear();
         },
         u"تاريخ پايان کار پرسنل جديد را وارد کنيد؟"_s, [](TFPersonnel_NE& d) { return d.txtFwDate; }},
        {"active with an invalid end date",
         [](TFPersonnel_NE& d) { d.txtFwDate->setText(u"1405/14/40"_s); },
         {},
         {}},
        {"inactive with an invalid end date",
         [](TFPersonnel_NE& d) {
             // The same date, with month 14 and day 40, passes for an active employee in the case
             // above. It is checked only once the active box is off.
             d.chbActive->setChecked(false);
             d.txtFwDate->setText(u"1405/14/40"_s);
         },
         kBadDate, [](TFPersonnel_NE& d) { return d.txtFwDate; }},
        {"inactive, ending before the start",
         [](TFPersonnel_NE& d) {
             // 1402/12/29 is the day before the start, the nearest date that must be refused.
             d.chbActive->setChecked(false);
             d.txtFwDate->setText(u"1402/12/29"_s);
         },
         u"تاريخ پايان قرارداد نمي توان قبل از تاريخ شروع قرار داد باشد"_s,
         [](TFPersonnel_NE& d) { return d.txtFwDate; }},
        {"inactive, ending on the start day",
         [](TFPersonnel_NE& d) {
             // The limit itself: an end equal to the start, 1403/01/01, passes.
             d.chbActive->setChecked(false);
             d.txtFwDate->setText(u"1403/01/01"_s);
         },
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dialog for each case, so neither entries nor focus carry over.
        auto d = validEmployee();
        c.setup(*d);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(d->CheckEntries(), c.message.isEmpty());
        // The whole list is compared, so a refusal shows exactly one message: the checks stop at
        // the first one that fails.
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // The dialog is never shown, so no widget has the real keyboard focus. focusWidget still
        // gives the child that last asked for it.
        if (c.focus)
            EXPECT_EQ(d->focusWidget(), c.focus(*d));
    }
}

TEST_P(UPersonnelNETest, AnEditRefusesAnotherEmployeesNameAndKeepsItsOwn)
{
    year->exec(
        uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_IsActice) VALUES ('100002', 'ديگري', 1))sql"_s);
    FDM1->TPersonnel->refresh();
    auto d = validEmployee();
    ASSERT_TRUE(d->LoadPersonnelIntoDialog(u"100002"_s));
    EXPECT_EQ(d->windowTitle(), TFPersonnel_NE::editCaption());
    // The stored row has only a code, a name and the active flag. The other entries are typed
    // again so that the name is the only thing left to refuse.
    d->txtBDate->setText(u"1370/01/01"_s);
    d->txttell->setText(u"021"_s);
    d->cboLSWork->setCurrentIndex(0);
    d->txtFwDate->setText(u"1405/01/01"_s);
    ScriptedDialogs dialogs;
    // The name is found in Personnel, but under the code being edited, so it does not count as a
    // duplicate.
    EXPECT_TRUE(d->CheckEntries());
    // This name belongs to 100001. For a new employee the same name passes these checks; in an
    // edit it is refused and the box is emptied.
    d->txtname->setText(u"رفته"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->CheckEntries());
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"نام پرسنل تکراري مي باشد"_s});
    EXPECT_TRUE(d->txtname->text().isEmpty());
}

TEST_P(UPersonnelNETest, ReactivationYesKeepsTheStartNoStartsTodayCancelChangesNothing)
{
    const struct {
        const char* what;
        int answer;
        bool written;
        QString start;
    } cases[] = {
        {"cancel", MrCancel, false, u"1400/01/01"_s},
        {"yes", MrYes, true, u"1400/01/01"_s},
        {"no", MrNo, true, solarDay(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The "yes" round writes to the row, so each round first restores the start, the end and
        // the inactive state.
        year->exec(uR"sql(
            UPDATE Personnel SET P_EDate = '1400/01/01', P_FWDate = '1402/12/29', P_IsActice = 0
            WHERE P_Code = '100001')sql"_s);
        TFPersonnel_NE d;
        ASSERT_TRUE(d.LoadPersonnelIntoDialog(u"100001"_s));
        // Shown only for an employee with an end date.
        EXPECT_FALSE(d.btnagainLoud->isHidden());
        ScriptedDialogs dialogs;
        // The boxes come in a fixed order: one closed with OK, then the question with yes, no or
        // cancel, and a closing message only if something was written. An answer too many or too
        // few would shift the rest.
        dialogs.answer(MrOk);
        dialogs.answer(c.answer);
        if (c.written)
            dialogs.answer(MrOk);
        // Sets a known result first, so that 0 afterwards means the dialog was not closed.
        d.setResult(0);
        EXPECT_EQ(d.btnagainLoudClick(), c.written);
        const auto row = year->query(uR"sql(
            SELECT P_EDate, P_FWDate, P_IsActice FROM Personnel WHERE P_Code = '100001')sql"_s);
        EXPECT_EQ(row.value(0, u"P_EDate"_s).toString(), c.start);
        // Reactivating empties the end date and sets the active flag, whether the start is kept or
        // moved to today.
        EXPECT_EQ(row.value(0, u"P_FWDate"_s).isNull(), c.written);
        EXPECT_EQ(row.value(0, u"P_IsActice"_s).toInt(), c.written ? 1 : 0);
        // Written: the dialog closes with cancel, so the opener saves nothing more.
        EXPECT_EQ(d.result(), c.written ? 2 : 0);
        if (c.written)
            EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"ثبت اطلاعات به درستي انجام شد"_s);
    }
}

TEST_P(UPersonnelNETest, ParametersCarryTheSharedCodeTheShownSalaryAndOnlyAValidEndDate)
{
    // Kept to be restored at the end; later tests would otherwise run as business kind 9.
    const int business = BusinessKind;
    BusinessKind = 2;
    auto d = validEmployee();
    // The name carries a trailing right-to-left mark, U+200F, which must not reach the name box.
    // It cannot be seen there, yet it would make two equal names differ.
    d->applySharedPerson({{u"Kind"_s, u"GUYS"_s},
                          {u"Code"_s, u"2"_s},
                          {u"Name"_s, u"موجود"_s + QChar(0x200F)},
                          {u"Mobile"_s, u"0935"_s}});
    EXPECT_EQ(d->txtname->text(), u"موجود"_s);
    d->CxSalaryRate->setValue(Currency::fromRaw(123450000));
    d->txtFwDate->setText(u"1405/14/40"_s);
    engine::Params p = d->newPersonnelParams();
    EXPECT_EQ(p.value(u"D_G_Code"_s).toString(), u"2"_s);
    EXPECT_TRUE(p.value(u"D_Sh_Code"_s).isNull());
    EXPECT_EQ(p.value(u"P_SalaryRate"_s).value<Currency>(), Currency::fromRaw(123450000));
    // An invalid end date is left out altogether, not sent as null. This holds for an active
    // employee, whose end date CheckEntries lets through unchecked.
    EXPECT_FALSE(p.contains(u"P_FWDate"_s));
    EXPECT_FALSE(p.contains(u"P_CODE"_s));
    // The kind chooses the parameter: GUYS fills D_G_Code and SAHAM fills D_Sh_Code. A second
    // party replaces the first, so the two are not sent together.
    d->applySharedPerson({{u"Kind"_s, u"SAHAM"_s}, {u"Code"_s, u"7"_s}, {u"Name"_s, u"سهامدار"_s}});
    p = d->newPersonnelParams();
    EXPECT_TRUE(p.value(u"D_G_Code"_s).isNull());
    EXPECT_EQ(p.value(u"D_Sh_Code"_s).toString(), u"7"_s);
    // F5 drops the shared code.
    d->newEntryClick();
    EXPECT_TRUE(d->newPersonnelParams().value(u"D_Sh_Code"_s).isNull());
    EXPECT_TRUE(d->txtname->text().isEmpty());

    // Business kinds 8 to 11 keep no salary: the box is hidden and sends nothing, so an edit keeps the
    // stored one.
    BusinessKind = 9;
    // Built after BusinessKind is set, because the salary box must already be hidden when the
    // constructor returns.
    TFPersonnel_NE hidden;
    EXPECT_TRUE(hidden.CxSalaryRate->isHidden());
    ASSERT_TRUE(hidden.LoadPersonnelIntoDialog(u"100001"_s));
    // Employee 100001 was stored without a birth date or a work status, so both are entered before
    // the edit.
    hidden.txtBDate->setText(u"1370/01/01"_s);
    hidden.cboLSWork->setCurrentIndex(0);
    EXPECT_TRUE(hidden.newPersonnelParams().value(u"P_SalaryRate"_s).isNull());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(parties::editPersonnel(hidden, u"100001"_s, u"Test"_s));
    // The query selects the salary itself, not a number of rows: it is still the 50000000 from
    // SetUp, although the parameter sent was null.
    EXPECT_EQ(count(uR"sql(SELECT P_SalaryRate FROM Personnel WHERE P_Code = '100001')sql"_s), 50000000);
    BusinessKind = business;
}

TEST_P(UPersonnelNETest, F6FillsTheEmployeeFromThePickedParty)
{
    RegisterFormOperation(parties::kPickSharedPersonOperation, [](const QVariantList& args) -> QVariant {
        // The picker is asked for both kinds of party in one comma-separated argument.
        EXPECT_EQ(args.value(0).toString(), u"GUYS,SAHAM"_s);
        return QVariantMap{{u"Kind"_s, u"GUYS"_s}, {u"Code"_s, u"2"_s},     {u"Name"_s, u"موجود"_s},
                           {u"Tel"_s, u"021"_s},   {u"Addr"_s, u"تهران"_s}, {u"NCode"_s, u"001"_s}};
    });
    TFPersonnel_NE d;
    d.sharedCodeClick();
    // The picked kind and code are kept in namespace variables, not in the dialog, so they can
    // outlast it.
    EXPECT_EQ(parties::PersonnelSharedCodeKind, u"GUYS"_s);
    EXPECT_EQ(parties::PersonnelSharedCode, u"2"_s);
    EXPECT_EQ(d.txtname->text(), u"موجود"_s);
    EXPECT_EQ(d.memoaddres->text(), u"تهران"_s);
    EXPECT_EQ(d.txtmeli->text(), u"001"_s);
    // Registers the forms again, since this test put its own function under the picker's name.
    parties::registerPartiesForms();
}

OUTLET_ON_FORM_ENGINES(UPersonnelNETest);

} // namespace
