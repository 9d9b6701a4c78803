// The party statement form: the arguments of its call, a statement built from one call with its opening
// marker and totals, a failed call clearing everything, another fiscal year, the picker's kinds, groups,
// visibility and name filter, the drill-down through the published opener and printing.
#include "accounts/AccountsFormFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/CardReader.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"
#include "finreports/URepSoratHesabGuys.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace
{

// Two plain suites call the free functions behind the statement and compare results with tables of
// cases. The form suite seeds five ledger lines for party 10, opens the real form on them and
// reads back its rows, edits and labels. What leaves the form is caught: drill-downs land in a
// shared list through a registered operation and a published hook, and messages go to scripted
// dialogs whose answers must be queued before the call that shows them. Tests that change the
// edition rely on TearDown to put it back.
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;
// Account codes extend their heading: 10010001 followed by 00001 is the sale account under the
// debtors, and 20010001 followed by 00001 the purchase account under the creditors.
const QString kSaleAccount = u"1001000100001"_s;
const QString kPurchaseAccount = u"2001000100001"_s;

// An emptied amount box and a typed 0 are different requests: the first sends a zero amount, the
// second sends DEFAULT. Search text is judged by whether it holds more than blanks, yet is passed
// on untrimmed when it does.
TEST(PartyStatementArguments, BlanksAndZeroGoAsDefaultAndTheRestAsTyped)
{
    // A null variant that still carries the string type; the table uses it to say that DEFAULT is
    // expected instead of a text.
    const QVariant defaultText(QMetaType::fromType<QString>());
    const struct {
        const char* what;
        const char* text;
        const char* amount;
        QVariant searchText;
        QVariant searchPrice; // null: DEFAULT
    } cases[] = {
        {"amount box emptied", "", "", defaultText, QVariant::fromValue(Currency())},
        {"typed 0", "", "0", defaultText, QVariant()},
        {"blanks only", "   ", "1,250", defaultText, QVariant::fromValue(*Currency::parse(u"1250"_s))},
        {"surrounding blanks kept", " abc ", "", QVariant(u" abc "_s), QVariant::fromValue(Currency())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PartyStatementOptions o;
        o.party = u"10"_s;
        o.searchText = QString::fromUtf8(c.text);
        o.amountText = QString::fromUtf8(c.amount);
        const engine::Params p = billGuyArguments(o);
        // Nullness is compared before the value, because a null variant also converts to an empty
        // string and a value check alone could not tell DEFAULT from an empty text.
        EXPECT_EQ(p.value(u"SearchText"_s).isNull(), c.searchText.isNull());
        if (!c.searchText.isNull())
            EXPECT_EQ(p.value(u"SearchText"_s).toString(), c.searchText.toString());
        EXPECT_EQ(p.value(u"SearchPrice"_s).isNull(), c.searchPrice.isNull());
        if (!c.searchPrice.isNull())
            EXPECT_EQ(p.value(u"SearchPrice"_s).value<Currency>(), c.searchPrice.value<Currency>());
    }
    PartyStatementOptions o;
    EXPECT_EQ(billGuyArguments(o).value(u"RepKind"_s).toString(), u"Acc"_s);
    o.allAccounts = true;
    EXPECT_EQ(billGuyArguments(o).value(u"RepKind"_s).toString(), u"All"_s);
    // The view choice and the argument run in opposite directions, as 2 minus the index: view 0
    // sends 2, view 1 sends 1 and view 2 sends 0. The print test depends on the same mapping.
    for (const auto& [view, verify] : {std::pair{0, 2}, {1, 1}, {2, 0}}) {
        o.viewVerifyKind = view;
        EXPECT_EQ(billGuyArguments(o).value(u"VerifyKind"_s).toInt(), verify);
    }
}

TEST(PartyStatementArguments, TheOpeningMarkerFollowsTheGreaterSide)
{
    // One raw unit is a ten-thousandth, the smallest difference the type can hold, so the marker
    // must come from an exact comparison and not from rounded amounts.
    const Currency one = Currency::fromRaw(1);
    EXPECT_EQ(openingMarker(one, Currency()), u"بد"_s);
    EXPECT_EQ(openingMarker(Currency(), one), u"بس"_s);
    EXPECT_EQ(openingMarker(one, one), QString()) << "equal sides leave the marker empty";
}

// The target depends on which numbers the row carries and, for money, on its side. A money number
// with debit and credit both 0 has no direction, so the search goes on to the voucher, the counter
// sale or the cheque change, and ends in Nothing when none of them is filled.
TEST(PartyStatementDrillDown, TheFirstDocumentOfTheRowWinsAndMoneyFollowsTheSide)
{
    using K = StatementDrillTarget::Kind;
    const Currency amount = Currency::fromRaw(10'000);
    // Builds a row from pointers to members, so a case names just the numbers it fills; the rest
    // stay empty and both amounts default to 0.
    const auto docs = [](std::initializer_list<std::pair<QString StatementDocuments::*, const char*>> set,
                         Currency debit = {}, Currency credit = {}) {
        StatementDocuments d;
        for (const auto& [member, value] : set)
            d.*member = QString::fromLatin1(value);
        d.debit = debit;
        d.credit = credit;
        return d;
    };
    using D = StatementDocuments;
    // The last three columns are the expected target. A voucher is a kind of its own, so its
    // linked document is None while its number is still filled.
    const struct {
        const char* what;
        StatementDocuments documents;
        K kind;
        LinkedDocument document;
        const char* number;
    } cases[] = {
        {"sale before money", docs({{&D::sale, "5"}, {&D::money, "9"}}, amount), K::Document,
         LinkedDocument::Sales, "5"},
        {"money on a debit row pays", docs({{&D::money, "9"}}, amount), K::Document, LinkedDocument::Payment,
         "9"},
        {"money on a credit row receives", docs({{&D::money, "9"}}, {}, amount), K::Document,
         LinkedDocument::Receipt, "9"},
        {"money with both 0 tries the voucher", docs({{&D::money, "9"}, {&D::voucher, "3"}}), K::Voucher,
         LinkedDocument::None, "3"},
        {"then the counter sale", docs({{&D::money, "9"}, {&D::counterSale, "4"}}), K::Document,
         LinkedDocument::CounterSale, "4"},
        {"then the cheque change", docs({{&D::money, "9"}, {&D::cheque, "8"}}), K::Document,
         LinkedDocument::ChequeChange, "8"},
        {"money with both 0 and nothing else", docs({{&D::money, "9"}}), K::Nothing, LinkedDocument::None,
         ""},
        {"no document", docs({}), K::Nothing, LinkedDocument::None, ""},
        {"service purchase before service sale", docs({{&D::serviceSale, "6"}, {&D::servicePurchase, "7"}}),
         K::Document, LinkedDocument::ServicePurchase, "7"},
    };
    // For example, money 9 with a debit of 1 (raw 10,000) gives Payment 9; the same 9 on the
    // credit side gives Receipt 9; with both sides 0 and voucher 3 beside it the result is voucher
    // 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatementDrillTarget t = statementDrillTarget(c.documents);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.document, c.document);
        EXPECT_EQ(t.number, QString::fromLatin1(c.number));
    }
}

// Gives the form tests one known ledger and a record of what the form tries to open. Expected
// totals are worked out from the lines added in SetUp, so changing an amount or a date there
// changes several tests.
class PartyStatementFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since everything below writes through db().
        AccountsFormFixture::SetUp();
        setStatementHeadings(db(), kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(db(), u"10"_s, u"بازرگاني نمونه"_s,
                          {{kSaleAccount, kDebtors}, {kPurchaseAccount, kCreditors}});
        // Opening: a debit of 5 and a credit of 2 before 1404/01/12 (2025-04-01).
        addStatementLine(db(), 1, QDate(2025, 3, 25), kSaleAccount, 5'0000, 0);
        addStatementLine(db(), 2, QDate(2025, 3, 26), kPurchaseAccount, 0, 2'0000);
        // The three lines inside the range move the balance from the opening 3 to 7, 6 and 9. The
        // last argument names the document column and number the line is linked to: sale 71 here,
        // then money 72 on a credit and money 73 on a debit.
        addStatementLine(db(), 3, QDate(2025, 4, 5), kSaleAccount, 4'0000, 0, {"NuFO", 71, u"فروش"_s});
        addStatementLine(db(), 4, QDate(2025, 4, 9), kPurchaseAccount, 0, 1'0000,
                         {"NuMoney", 72, u"دريافت"_s});
        addStatementLine(db(), 5, QDate(2025, 4, 11), kSaleAccount, 3'0000, 0, {"NuMoney", 73, u"پرداخت"_s});
        // Stands in for the voucher form and notes its two arguments instead of opening a window.
        RegisterFormOperation(u"OpenVoucherFromReport"_s, [this](const QVariantList& a) {
            opened << u"voucher %1 %2"_s.arg(a.value(0).toInt()).arg(a.value(1).toInt());
            return QVariant();
        });
        LinkedDocumentHook.publish([this](QWidget&, LinkedDocument kind, const QString& number) {
            opened << u"document %1 %2"_s.arg(int(kind)).arg(number);
        });
    }
    // Both recorders capture this fixture, so they are withdrawn before it goes away. The edition
    // is restored here and not in the tests, which covers a test that stops early at a failed
    // ASSERT.
    void TearDown() override
    {
        UnregisterForm(u"OpenVoucherFromReport"_s);
        LinkedDocumentHook.withdraw();
        EditionName = m_edition;
        AccountsFormFixture::TearDown();
    }
    // The caller owns the form, and as a local of the test body it is destroyed before TearDown
    // runs. It is really shown because isVisible() on a child is false while its window is hidden.
    std::unique_ptr<TFRepSoratHesabGugs> form(const QString& user = u"5001"_s)
    {
        auto f = std::make_unique<TFRepSoratHesabGugs>(&conn, user);
        f->resize(1100, 750);
        f->show();
        return f;
    }
    // Finds the column by field name, so the tests do not depend on the order of the columns.
    static void focus(TFRepSoratHesabGugs& f, int row, const QString& field)
    {
        f.cxGrid1->setCurrentIndex(f.rows().index(row, f.rows().fields().indexOf(field)));
    }
    // Returns the party codes in the order the picker lists them; callers that care about
    // membership alone sort the result.
    static QStringList codes(const TPartyStatementPicker& p)
    {
        QStringList out;
        for (int r = 0; r < p.rows().rowCount(); ++r)
            out << p.rows().value(r, u"Guy_Code"_s).toString();
        return out;
    }
    // Drill-downs in the order they happened, as "document kind number" with the kind as an
    // integer, or "voucher" followed by the operation's two arguments.
    QStringList opened;

private:
    // Initialised when the fixture object is constructed, before any test body can change the
    // global.
    QString m_edition = EditionName;
};

TEST_P(PartyStatementFormTest, AStatementComesWithItsOpeningMarkerAndTotalsFromOneCall)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    f->OpenStatement(u"10"_s, u"بازرگاني نمونه"_s, u"1404/01/12"_s, u"1404/02/10"_s);
    ASSERT_EQ(f->rows().rowCount(), 3);
    EXPECT_EQ(f->rows().value(0, u"NuFO"_s).toInt(), 71);
    EXPECT_EQ(f->EdBedehAzGhabl->text(), u"5"_s);
    EXPECT_EQ(f->EdBestanAzGHabl->text(), u"2"_s);
    EXPECT_EQ(f->EdMandeAzGhabl->text(), u"3"_s);
    EXPECT_EQ(f->Label11->text(), u"بد"_s);
    // The totals include the opening: debit 5 + 4 + 3 = 12, credit 2 + 1 = 3, which leaves 9.
    EXPECT_EQ(f->EdBedeh->text(), u"12"_s);
    EXPECT_EQ(f->EdBestan->text(), u"3"_s);
    EXPECT_EQ(f->EdMandeh->text(), u"9"_s);
    // 3 + 4 - 1 + 3
    EXPECT_EQ(f->rows().value(2, u"SignedBalance"_s).toLongLong(), 9'0000);

    // Equal opening sides leave the marker empty and the balance starts at 0.
    addStatementLine(db(), 6, QDate(2025, 3, 27), kPurchaseAccount, 0, 3'0000);
    // The added credit of 3 brings the opening to 5 against 5, so the first row's balance is just
    // its own debit of 4.
    f->Rebuild();
    EXPECT_EQ(f->Label11->text(), QString());
    EXPECT_EQ(f->EdMandeAzGhabl->text(), u"0"_s);
    EXPECT_EQ(f->rows().value(0, u"SignedBalance"_s).toLongLong(), 4'0000);

    // A failed call shows its error and leaves neither rows nor old totals beside them.
    db().exec(u"DROP TABLE LinkNumber"_s);
    // Queued before Rebuild because the error dialog is run inside that call.
    dialogs.answer(MrOk);
    f->Rebuild();
    EXPECT_EQ(f->rows().rowCount(), 0);
    EXPECT_EQ(f->EdBedeh->text(), QString());
    EXPECT_EQ(f->EdBedehAzGhabl->text(), QString());
    // The count covers the whole test, so it also proves that the two successful builds showed
    // nothing.
    EXPECT_EQ(texts(dialogs).size(), 1);
}

TEST_P(PartyStatementFormTest, AcceptChecksTheDatesAndRebuildNeedsAParty)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    dialogs.answer(MrOk);
    // With no party chosen, Rebuild gives its message and then leaves the picker open for the
    // user.
    f->Rebuild();
    EXPECT_EQ(texts(dialogs), QStringList{u"شخص مورد نظر را انتخاب کنيد"_s});
    EXPECT_TRUE(f->PGuys->isVisible());
    // Setting the text filters the list down to the seeded party, which choose() then takes;
    // Label2 receives its code.
    f->PGuys->cxTextEdit1->setText(u"نمونه"_s);
    ASSERT_TRUE(f->PGuys->choose());
    EXPECT_EQ(f->Label2->text(), u"10"_s);
    EXPECT_TRUE(f->PSearchOption->isVisible()) << "a choice opens the options";
    // Month 13 and day 40 do not exist, so Accept must refuse before any row is read.
    f->AzEdit->setText(u"1404/13/40"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->Accept());
    EXPECT_EQ(f->rows().rowCount(), 0);
    f->AzEdit->setText(u"1404/01/12"_s);
    f->TaEdit->setText(u"1404/02/10"_s);
    f->Cx_FieldKind->setCurrentIndex(8); // money
    EXPECT_TRUE(f->Accept());
    // The two money lines, 72 and 73, remain; sale 71 lies in the same range but is filtered out.
    EXPECT_EQ(f->rows().rowCount(), 2);
    EXPECT_EQ(f->AzLb->text(), u"1404/01/12"_s);
    // One message for the missing party and one for the bad date; the accepted run adds none.
    EXPECT_EQ(texts(dialogs).size(), 2);
}

TEST_P(PartyStatementFormTest, TheDefaultRangeFollowsTheFinancialReportOptions)
{
    // CoOptions is global, so the whole structure is saved here and put back at the end for the
    // tests that follow.
    const CompanyOptions kept = CoOptions;
    // The two option groups are given different values on purpose; with equal ones the test could
    // not tell which group the form reads.
    CoOptions.RepAccount_BdateKind = u"BY"_s;
    CoOptions.RepAccount_DayAgo = 0;
    CoOptions.RepFinance_BdateKind = u"BT"_s;
    CoOptions.RepFinance_DayAgo = 45;
    auto f = form();
    EXPECT_EQ(f->AzEdit->text(), DateToSolarStr(QDate::currentDate().addDays(-45)))
        << "45 days back, not the year's start of the accounting reports";
    CoOptions = kept;
}

TEST_P(PartyStatementFormTest, DrillDownOpensTheCellsDocumentOnlyInTheActiveYear)
{
    auto f = form();
    f->OpenStatement(u"10"_s, u"بازرگاني نمونه"_s, u"1404/01/12"_s, u"1404/02/10"_s);
    ASSERT_EQ(f->rows().rowCount(), 3);
    // Note is not a document number column, yet the cell leads to sale 71, the document its row is
    // linked to.
    focus(*f, 0, u"Note"_s);
    f->ViewCell();
    focus(*f, 1, u"NuMoney"_s); // a credit row: the receipt
    f->ViewCell();
    focus(*f, 2, u"NuMoney"_s); // a debit row: the payment
    f->ViewCell();
    // The voucher column asks for the line's own voucher, number 5, although the row also carries
    // money 73.
    focus(*f, 2, u"M_Num"_s);
    f->ViewCell();
    focus(*f, 0, u"NuTillery"_s); // 0: nothing
    f->ViewCell();
    // Five calls leave four entries, since the cell holding 0 adds none.
    EXPECT_EQ(opened, (QStringList{u"document %1 71"_s.arg(int(LinkedDocument::Sales)),
                                   u"document %1 72"_s.arg(int(LinkedDocument::Receipt)),
                                   u"document %1 73"_s.arg(int(LinkedDocument::Payment)), u"voucher 1 5"_s}));

    // The counter-sale edition opens only its own column.
    opened.clear();
    EditionName = u"tillery"_s;
    // The same row opened sale 71 a moment ago; under this edition the sale column must stay
    // silent.
    focus(*f, 0, u"NuFO"_s);
    f->ViewCell();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(PartyStatementFormTest, AnotherYearIsReadFromItsOwnDatabaseAndOpensNothing)
{
    testsupport::ScriptedDialogs dialogs;
    inst->engine().createDatabase(u"Shop_1402"_s, engine::DatabaseKind::Year);
    {
        // The block closes the seeding connection before the form opens the database through the
        // engine.
        auto other = inst->connect(u"Shop_1402"_s);
        setStatementHeadings(*other, kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(*other, u"10"_s, u"بازرگاني نمونه"_s, {{kSaleAccount, kDebtors}});
        // 2024-05-01 is 1403/02/12, inside the range opened below.
        addStatementLine(*other, 1, QDate(2024, 5, 1), kSaleAccount, 7'0000, 0, {"NuFO", 90});
    }
    auto f = form();
    dialogs.answer(MrOk);
    // A name that cannot be opened returns false with one message, and the same form can still
    // open a proper one afterwards.
    EXPECT_FALSE(
        f->openYearDatabase(inst->engine(), u"Shop_1402; DROP"_s, 2, u"1403/01/01"_s, u"1403/12/29"_s));
    EXPECT_EQ(texts(dialogs), QStringList{u"امکان اتصال به داده هاي مربوط به سال قبل وجود ندارد"_s});
    ASSERT_TRUE(f->openYearDatabase(inst->engine(), u"Shop_1402"_s, 2, u"1403/01/01"_s, u"1403/12/29"_s));
    EXPECT_FALSE(f->activeYear());
    f->OpenStatement(u"10"_s, u"بازرگاني نمونه"_s, u"1403/01/01"_s, u"1403/12/29"_s);
    ASSERT_EQ(f->rows().rowCount(), 1);
    // Document 90 exists in the second database alone, so this value proves where the row was read
    // from.
    EXPECT_EQ(f->rows().value(0, u"NuFO"_s).toInt(), 90);
    EXPECT_EQ(f->EdBedeh->text(), u"7"_s);
    focus(*f, 0, u"NuFO"_s);
    f->ViewCell();
    EXPECT_TRUE(opened.isEmpty()) << "drill-down is inert in another year";
}

TEST_P(PartyStatementFormTest, ThePickerListsByKindBuyerKindGroupAndVisibility)
{
    // Parties 20 and 21 are buyers of kind M and S, 22 is a seller and 23 has a kind the picker
    // does not list. Group 7 holds 21 alone, and user 5003 is limited to 10 and 22.
    addStatementParty(db(), u"20"_s, u"خريدار عمده الف"_s, {}, 0, u"M"_s);
    addStatementParty(db(), u"21"_s, u"خريدار خرده ب"_s, {}, 0, u"S"_s);
    addStatementParty(db(), u"22"_s, u"فروشنده ج"_s, {}, 1);
    addStatementParty(db(), u"23"_s, u"نوع ديگر"_s, {}, 3);
    db().exec(u"INSERT INTO Guy_Group (GG_Id, GG_Name, GGP_Id, GG_IsPriceGroup) VALUES (7, 'تبليغ', 1, 0)"_s);
    db().exec(u"INSERT INTO Guy_Group_Member (GG_ID, Guy_Code) VALUES (7, '21')"_s);
    db().exec(u"UPDATE Users SET Vi_Guys = '10,22' WHERE User_code = 5003"_s);
    auto f = form();
    TPartyStatementPicker& p = *f->PGuys;
    p.openGroups();
    // The buttons are set first and kindChanged() is called by hand, because setChecked() does not
    // emit clicked() and the list must be built from both choices together.
    const auto kind = [&p](PickerPartyKind k, PickerBuyerKind buyer = PickerBuyerKind::Any) {
        p.Rz_Buyer->button(int(buyer))->setChecked(true);
        p.RzRadioGroup1->button(int(k))->setChecked(true);
        p.kindChanged();
    };
    const auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    kind(PickerPartyKind::All);
    EXPECT_EQ(sorted(codes(p)), (QStringList{u"10"_s, u"20"_s, u"21"_s, u"22"_s}))
        << "kind 3 is no party kind";
    // Party 10 is the colleague, which is why it also turns up below among both buyers and
    // sellers.
    kind(PickerPartyKind::Colleague);
    EXPECT_EQ(codes(p), QStringList{u"10"_s});
    kind(PickerPartyKind::Buyer, PickerBuyerKind::Wholesale);
    EXPECT_EQ(sorted(codes(p)), (QStringList{u"10"_s, u"20"_s}));
    kind(PickerPartyKind::Seller, PickerBuyerKind::Wholesale);
    // The wholesale button is still checked at this point but disabled, and seller 22 is listed in
    // spite of it.
    EXPECT_FALSE(p.Rz_Buyer->button(1)->isEnabled());
    EXPECT_EQ(sorted(codes(p)), (QStringList{u"10"_s, u"22"_s})) << "the buyer kind is dropped for sellers";
    kind(PickerPartyKind::All);
    // Changing the group refreshes the list by itself, with no call to kindChanged(). Index 0
    // later removes the group filter.
    p.CxGroup->setCurrentIndex(p.CxGroup->findText(u"تبليغ"_s));
    EXPECT_EQ(codes(p), QStringList{u"21"_s});
    p.CxGroup->setCurrentIndex(0);
    // Two words in any order.
    p.cxTextEdit1->setText(u"الف عمده"_s);
    // The name has the two words the other way round, and party 21 contains neither of them.
    EXPECT_EQ(codes(p), QStringList{u"20"_s});
    p.cxTextEdit1->clear();

    // A user whose list names two parties sees those two.
    auto limited = form(u"5003"_s);
    limited->PGuys->reopen();
    EXPECT_EQ(sorted(codes(*limited->PGuys)), (QStringList{u"10"_s, u"22"_s}));
}

TEST_P(PartyStatementFormTest, TheCardOnTheReaderPicksItsPartyByButtonOrF6)
{
    addStatementParty(db(), u"20"_s, u"عضو باشگاه"_s, {}, 0, u"M"_s);
    addStatementParty(db(), u"21"_s, u"مشتري ديگر"_s, {}, 0, u"M"_s);
    // Party 20 alone carries this card number.
    db().exec(u"UPDATE Guys SET G_RFIDCode = '121715255004' WHERE Guy_Code = '20'"_s);
    auto f = form();
    TPartyStatementPicker& p = *f->PGuys;
    p.reopen();
    // Reads the party under the grid's cursor, since a card moves the cursor to its party.
    const auto current = [&p] {
        return p.rows().value(p.Grid1->currentIndex().row(), u"Guy_Code"_s).toString().trimmed();
    };
    {
        testsupport::ScriptedDialogs none; // no reader: nothing happens
        p.Sp_RFID->click();
    }
    QString card;
    // Plays the reader. The variable is captured by reference, so assigning to it changes what the
    // next read returns.
    RegisterFormOperation(kCardGetIdOperation, [&card](const QVariantList&) { return QVariant(card); });
    const struct {
        // An empty read and a number that belongs to no party have different messages, which is
        // why both are tried.
        QString card;
        QString message; // empty: found
    } cases[] = {{{}, u"کارت پيدا نشد"_s}, {u"999"_s, u"کارت نامعتبر است"_s}};
    for (const auto& c : cases) {
        card = c.card;
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        p.Sp_RFID->click();
        EXPECT_EQ(texts(dialogs), QStringList{c.message});
    }
    card = u"121715255004"_s;
    p.cxTextEdit1->setFocus();
    // The key goes straight to the name box, where the user is typing; sendEvent() delivers it
    // before returning, so the event can live on the stack.
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(p.cxTextEdit1, &f6);
    EXPECT_EQ(current(), u"20"_s);
    // The operation refers to the local variable above and must be gone before that variable is.
    UnregisterForm(kCardGetIdOperation);
}

TEST_P(PartyStatementFormTest, PrintBindsTheRowsAndTypedVariablesAndAnEmptyStatementPrintsNothing)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    f->Print(); // nothing to print: no message, no print
    EXPECT_TRUE(dialogs.shown().empty());
    f->OpenStatement(u"10"_s, u"بازرگاني نمونه"_s, u"1404/01/12"_s, u"1404/02/10"_s);
    f->Ch_Ghest->setChecked(true);
    f->edit3->setText(u"it's"_s);
    f->SelectedFieldKind = 2;
    f->ViewVerifyKind = 2;
    // Builds the job without printing it, so names, rows and variables can be checked directly.
    const report::TemplatePrintJob job = f->printJob(false);
    EXPECT_EQ(job.baseReport, u"Bill_Guy"_s);
    ASSERT_EQ(job.dataSets.size(), 2u);
    EXPECT_EQ(job.dataSets[1].name, u"Karkard"_s);
    EXPECT_EQ(job.dataSets[1].rows.rowCount(), 3);
    EXPECT_TRUE(job.dataSets[1].moneyFields.contains(u"Bedeh"_s));
    EXPECT_EQ(job.variables.value(u"GCode"_s).toString(), u"10"_s);
    // The text is sent as a quoted SQL literal with the apostrophe doubled: it's becomes 'it''s'.
    EXPECT_EQ(job.variables.value(u"SText"_s).toString(), u"'it''s'"_s);
    EXPECT_EQ(job.variables.value(u"BillWithAghsat"_s).toInt(), 1);
    // View kind 2 arrives as 0, the same reversal as in the call's arguments, and here it is a
    // string.
    EXPECT_EQ(job.variables.value(u"VerifyKind"_s).toString(), u"0"_s);
    EXPECT_EQ(job.variables.value(u"FieldKind"_s).typeId(), QMetaType::Int);
    EXPECT_EQ(job.variables.value(u"SKind"_s).typeId(), QMetaType::QString);
    EXPECT_EQ(job.variables.value(u"BedehAzGHabl"_s).value<Currency>().raw(), 5'0000);
    // The variable carries the Gregorian date, 1404/01/12 being 2025-04-01, while the text printed
    // on the page keeps the solar form.
    EXPECT_EQ(job.variables.value(u"AzDate"_s).toString(), u"2025-04-01"_s);
    EXPECT_EQ(job.objectTexts.value(u"TAdate"_s).toString(), u"1404/02/10"_s);
    EditionName = u"tillery"_s;
    // The edition changes the name of the plain report; the detail report keeps its name under the
    // same edition.
    EXPECT_EQ(f->printJob(false).baseReport, u"TilleryBill_Guy"_s);
    EXPECT_EQ(f->printJob(true).baseReport, u"Bill_Guy_Detail"_s);
    f->AzLb->clear();
    // An empty start date is passed as the word Default and not as an empty string.
    EXPECT_EQ(f->printJob(false).variables.value(u"AzDate"_s).toString(), u"Default"_s);
}

// TEST_P bodies run only once their suite is instantiated, which this line does for the tests
// above.
OUTLET_ON_FORM_ENGINES(PartyStatementFormTest);

} // namespace
