// The automatic posting editor: each kind loaded from the postings list, the three saves that replace the
// posting, the balance rule with the old amount, two editors of one posting, printing by the new row.
#include "DirectSabteInSanadFixture.h"

#include "accounts/AccountsForms.h"
#include "accounts/DirectPostingCommon.h"
#include "accounts/UDirectSabteInSanad_NE.h"
#include "accounts/UView_DirectInsanad.h"
#include "base/SolarDate.h"
#include "core/report/UReportPrint.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/accounts/DirectPostingReplace.h"
#include "server/accounts/DirectPostings.h"
#include "server/core/DefaultTemplates.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace accounts;

namespace directform
{

namespace sa = server::accounts;

// Drives the automatic posting editor from opening to saving against a real database, with
// scripted answers standing in for the user at each dialog. A test creates a posting through the
// stored procedure, opens it from the postings list as a user would, changes its boxes and saves;
// it then reads the database row back and compares it with a snapshot taken earlier. A successful
// save replaces the row, so the row id changes while kind and number stay, and a test that goes on
// must use the new id. The list and the opened editors belong to the fixture.
class DirectPostingEditorTest : public DirectFormFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the hooks saved below are the ones it leaves in
        // place, and the list is built on FDM1's connection.
        DirectFormFixture::SetUp();
        // The real forms, with the fixture's pickers published again over the real ones.
        auto picker = AccountPickerHook;
        auto parties = CounterPartyPickerHook;
        accounts::registerAccountsForms();
        AccountPickerHook = picker;
        CounterPartyPickerHook = parties;
        list = std::make_unique<TFView_DirectInsanad>(FDM1->MSConnection1, 5001);
        // The unique_ptr owns the list, so Qt must not delete it on close as well.
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->setYearOpen(true);
    }
    void TearDown() override
    {
        // Editors go before the list that opened them, and both go before the base fixture is
        // taken down. Report design mode is a global, so it is reset here too, or a printing test
        // would leave it on for the tests that follow.
        editors.clear();
        list.reset();
        report::ReportDesignMode = false;
        UnregisterForm(u"TFDirectSabteInSanad_NE"_s);
        UnregisterForm(u"DirectQuickCreate"_s);
        DirectFormFixture::TearDown();
    }

    // Creates a posting through the stored procedure instead of a form, so a test starts from
    // known data without any dialog. Amounts are given in whole rials and scaled to Currency's raw
    // unit of 1/10000: 40 becomes 400000. A charge of 0 is sent as a null value, not as a zero
    // amount. Returns the new row's DS_ID, which identifies the row, as opposed to D_Nu, which
    // counts within one kind.
    qint64 post(const QString& kind, const QString& debit, const QString& credit, qint64 rials,
                qint64 chargeRials = 0, const QString& note = u"اول"_s)
    {
        const auto r = db().call(
            u"Sabte_DirectInSanad;1"_s,
            {{u"Sg_Nu_Sanad"_s, 0},
             {u"D_Nu_Sg"_s, 0},
             {u"D_Kind"_s, kind},
             {u"AccCode_Bedehkar"_s, debit},
             {u"AccCode_Bestankar"_s, credit},
             {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(rials * 10000))},
             {u"D_NuBarge"_s, u"55"_s},
             {u"D_Date"_s, QDateTime(QDate(2025, 3, 5), QTime(0, 0))},
             {u"Note_Sanad"_s, note},
             {u"Bank_Cost"_s,
              chargeRials > 0 ? QVariant::fromValue(Currency::fromRaw(chargeRials * 10000)) : QVariant()}});
        // This is a non-fatal check, so a refused posting still returns whatever id came back; the
        // failure names the kind.
        EXPECT_EQ(r.returnValue, sa::DirectPosted) << kind.toStdString();
        return r.output(u"DS_ID"_s).toLongLong();
    }
    // The list's edit on the posting: the editor it opens, owned by the test.
    TFDirectSabteInSanad_NE* openEditor(qint64 dsId)
    {
        // Narrows the list to the one posting and confirms it is the current row, because the edit
        // button works on the current row.
        list->FilterSabt(dsId);
        EXPECT_EQ(list->currentDsId(), dsId);
        // Cleared first so that a click that opens nothing yields null here, not the editor left
        // by an earlier call. It also lets two calls for one posting return two distinct editors.
        FDirectSabteInSanad_NE = nullptr;
        list->dxButton4Click();
        TFDirectSabteInSanad_NE* editor = FDirectSabteInSanad_NE;
        if (!editor)
            return nullptr;
        // A successful save closes the editor, and tests inspect it afterwards, so closing must
        // not delete it. Without this the unique_ptr in editors would also free it a second time.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editors.emplace_back(editor);
        return editor;
    }
    // Snapshot of one posting as the database holds it, with the price back in whole rials.
    // Equality includes dsId, so two equal snapshots mean the row was not even replaced by an
    // identical one.
    struct Row {
        qint64 dsId = 0;
        qint64 number = 0;
        qint64 voucher = 0;
        qint64 price = 0;
        QString debit;
        QString credit;
        QString note;
        bool operator==(const Row&) const = default;
    };
    // Looks a posting up by kind and number, the pair that survives a save, so the same call finds
    // it before and after its row is replaced. The left join keeps a posting whose voucher header
    // is absent, with voucher 0. If there is no such posting the result is a default Row, all
    // zeros and empty strings.
    Row row(const QString& kind, qint64 number)
    {
        const auto r = db().query(uR"sql(
                SELECT D.DS_ID, D.D_Nu, H.M_Num, D.D_Price, D.Acc_Bedeh, D.Acc_Bestan, D.D_Note
                FROM DirectInSanad D LEFT JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
                WHERE D.D_Kind = :K AND D.D_Nu = :N)sql"_s,
                                  {{u"K"_s, kind}, {u"N"_s, number}});
        if (r.isEmpty())
            return {};
        const auto& v = r.rows[0];
        // The stored price is in units of 1/10000, so 400000 reads back as 40. The account codes
        // are trimmed so that padding in the columns cannot upset a comparison.
        return {v[0].toLongLong(),
                v[1].toLongLong(),
                v[2].toLongLong(),
                v[3].toLongLong() / 10000,
                v[4].toString().trimmed(),
                v[5].toString().trimmed(),
                v[6].toString()};
    }
    // Counts the activity log rows of one kind; the tests use 2 for a change and 1 for a creation.
    qint64 activities(int kind)
    {
        return scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = :K)sql"_s, {{u"K"_s, kind}});
    }
    void setBankAlert(bool on)
    {
        // Old option rows are removed first, so each company ends up with exactly one row from the
        // insert. The cash box alert is kept at 0, which leaves the bank rule as the only one
        // switched.
        year->master->exec(uR"sql(DELETE FROM Co_Options)sql"_s);
        year->master->exec(uR"sql(
            INSERT INTO Co_Options (Co_Id, AlertOnNegativeChash, AlertOnNegativeBank)
            SELECT Co_Id, 0, :On FROM Company)sql"_s,
                           {{u"On"_s, on ? 1 : 0}});
    }
    static void pressShiftS(QWidget* box)
    {
        // The event carries the text "S" as a real key press does, so a box that received it as
        // typing would gain a letter. sendEvent is synchronous: any dialog the key opens has run
        // before this returns, so its answers must be scripted beforehand.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ShiftModifier, u"S"_s);
        QCoreApplication::sendEvent(box, &key);
    }

    std::unique_ptr<TFView_DirectInsanad> list;
    // Declared after list, so even without TearDown the editors would be destroyed first.
    std::vector<std::unique_ptr<TFDirectSabteInSanad_NE>> editors;
};

// Each kind opens on its page with the list's row in its boxes, and a save that changes nothing writes it
// again under its number, in its voucher, as a new row, with an activity row of kind 2.
TEST_P(DirectPostingEditorTest, EachKindLoadsIntoItsPageAndSavesUnderItsNumber)
{
    // In each case debit is the account that receives and credit the one that pays. For a
    // transfer, credit is therefore the source and debit the destination, whichever order the
    // description suggests.
    const struct {
        const char* what;
        const char* code;
        KindOfFormDirectSabtInSanad kind;
        QString debit, credit;
        const char *debitName, *creditName;
        qint64 charge;
        const char* page;
    } cases[] = {
        {"expense paid by a bank, with a charge", "TH", Fs_Hazineh, kRent, kBank1, "هزينه اجاره", "بانک الف",
         5, "Tb_HD"},
        {"income into a cash box", "TD", Fs_Daramad, kBox1, kInterest, "صندوق مرکزی", "سود سپرده", 0,
         "Tb_HD"},
        {"cash box to bank", "SB", Fs_VarizS2B, kBank1, kBox1, "بانک الف", "صندوق مرکزی", 0, "Tb_S2B"},
        {"bank to bank, with a charge", "BB", Fs_VarizB2B, kBank2, kBank1, "بانک ب", "بانک الف", 3, "Tb_B2B"},
        {"bank to cash box from the dormant bank", "BS", Fs_VarizB2S, kBox1, kBank3, "صندوق مرکزی",
         "بانک خواب", 0, "Tb_B2S"},
        {"cash box to cash box", "SS", Fs_VarizS2S, kBox2, kBox1, "صندوق شعبه", "صندوق مرکزی", 0, "Tb_S2S"},
        {"account to account", "HH", FS_Hesab, kDebtor1, kDebtor2, "حساب علي", "حساب رضا", 0, "Tb_H2H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QString::fromLatin1(c.code);
        // Postings are numbered within their kind and each kind occurs once in the table, so every
        // case expects number 1.
        const qint64 dsId = post(code, c.debit, c.credit, 40, c.charge);
        const Row before = row(code, 1);
        TFDirectSabteInSanad_NE* e = openEditor(dsId);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->FormKind, c.kind);
        ASSERT_NE(e->activePage(), nullptr);
        EXPECT_EQ(e->activePage()->objectName(), QString::fromLatin1(c.page));
        EXPECT_EQ(e->DS_ID, dsId);
        EXPECT_EQ(e->DKind, code);
        EXPECT_EQ(e->DNU, 1);
        EXPECT_EQ(e->SelectedSanad, before.voucher);
        EXPECT_EQ(e->DPrice, Currency::fromRaw(40 * 10000));
        DirectPage& page = *e->activePage();
        EXPECT_EQ(page.dateText(), u"1403/12/15"_s);
        EXPECT_EQ(page.amount(), Currency::fromRaw(40 * 10000));
        EXPECT_EQ(page.documentNumber(), u"55"_s);
        EXPECT_EQ(page.noteText(), u"اول"_s);
        // Kinds without a charge must read as zero here, since their case has charge 0.
        EXPECT_EQ(page.charge(), Currency::fromRaw(c.charge * 10000));
        const QString debitName = QString::fromUtf8(c.debitName),
                      creditName = QString::fromUtf8(c.creditName);
        if (&page == e->Tb_HD) {
            // The expense and income page is shared, with its sides swapped. For an expense the
            // ledger account is the debit (rent) and the other party the credit (the bank); for
            // income the ledger account is the credit (interest) and the other party the debit
            // (the cash box). The charge box is shown only for the expense.
            const bool income = c.kind == Fs_Daramad;
            EXPECT_EQ(e->Tb_HD->LbMoeinCode->text(), income ? c.credit : c.debit);
            EXPECT_EQ(e->Tb_HD->LU_MoeinCode->currentText(), income ? creditName : debitName);
            EXPECT_EQ(e->Tb_HD->LbCodeTarafHesab->text(), income ? c.debit : c.credit);
            EXPECT_EQ(e->Tb_HD->LbNameTarafHesab->text(), income ? debitName : creditName);
            EXPECT_EQ(e->Tb_HD->chargeShown(), !income);
        } else {
            auto& t = static_cast<DirectTransferPage&>(page);
            EXPECT_EQ(t.sourceCode->text(), c.credit);
            EXPECT_EQ(t.destinationCode->text(), c.debit);
            // A transfer page has either a list or a plain account label on each side; a null list
            // pointer means the label carries the name.
            EXPECT_EQ(t.sourceList ? t.sourceList->currentText() : t.sourceAccount->text(), creditName);
            EXPECT_EQ(t.destinationList ? t.destinationList->currentText() : t.destinationAccount->text(),
                      debitName);
            if (c.kind == Fs_VarizB2B)
                EXPECT_LT(t.destinationList->findData(kBank1), 0) << "the destinations never hold the source";
        }

        const qint64 changes = activities(2);
        // Shown before saving, because the later check that the editor is hidden would pass
        // trivially for a form never shown.
        e->show();
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.answer(MrOk);
            ASSERT_TRUE(e->Post());
            EXPECT_EQ(texts(dialogs), QStringList{directPostingSuccessText(code, before.voucher, 1)});
        }
        EXPECT_FALSE(e->isVisible()) << "a save that succeeded closes the editor";
        const Row after = row(code, 1);
        EXPECT_NE(after.dsId, before.dsId);
        // The row id is expected to differ, so it is levelled in a copy and every other field is
        // compared in one step.
        Row same = after;
        same.dsId = before.dsId;
        EXPECT_EQ(same, before) << "the same posting, number and voucher";
        EXPECT_EQ(activities(2), changes + 1);
        // One row for the kind proves the old posting was removed and not left beside the new one.
        EXPECT_EQ(
            scalar(uR"sql(SELECT COUNT(*) FROM DirectInSanad WHERE D_Kind = :K)sql"_s, {{u"K"_s, code}}), 1);
    }
    EXPECT_EQ(activities(1), 0) << "the editor writes changes, not creations";
}

// A refused save tells why, writes nothing, keeps the old posting and leaves the editor open with its input.
TEST_P(DirectPostingEditorTest, ARefusedSaveKeepsThePostingAndTheEditorOpen)
{
    // Each arrange step runs after the editor has loaded and its amount was changed, so the save
    // meets a situation the editor did not see when it opened.
    const struct {
        const char* what;
        std::function<void(TFDirectSabteInSanad_NE&)> arrange;
        QString message;
    } cases[] = {
        {"its voucher was finalised meanwhile",
         [this](TFDirectSabteInSanad_NE& e) {
             db().exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M)sql"_s,
                       {{u"M"_s, e.SelectedSanad}});
         },
         u"سند حاوي ثبت مورد نظر قطعي شده است."_s},
        {"the new source account is not postable",
         [](TFDirectSabteInSanad_NE& e) { e.Tb_H2H->sourceCode->setText(u"1002"_s); },
         u"کد بستانکار مورد نظر در جدول کدهاي حسابداري وجود ندارد"_s},
        {"another workstation deleted it",
         [this](TFDirectSabteInSanad_NE& e) {
             ASSERT_EQ(
                 db().call(u"Del_DirectSanad;1"_s, {{u"D_Kind"_s, u"HH"_s}, {u"D_Nu"_s, e.DNU}}).returnValue,
                 sa::DirectDeleted);
         },
         u"شماره ثبت مستقيم در سند وجود ندارد."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the finalised voucher of the first case, so that it cannot affect the cases after
        // it.
        db().exec(uR"sql(UPDATE HeadS SET Fiexd = 0)sql"_s);
        const qint64 dsId = post(u"HH"_s, kDebtor1, kDebtor2, 70);
        // Refused postings stay in the table and the kind's numbers move on, so the number is read
        // back, not assumed to be 1.
        const qint64 number =
            db().scalar(uR"sql(SELECT D_Nu FROM DirectInSanad WHERE DS_ID = :I)sql"_s, {{u"I"_s, dsId}})
                .toLongLong();
        TFDirectSabteInSanad_NE* e = openEditor(dsId);
        ASSERT_NE(e, nullptr);
        e->show();
        // 90 differs from the stored 70, so the later checks can tell kept input from a reloaded
        // posting.
        e->Tb_H2H->amountBox()->setValue(Currency::fromRaw(90 * 10000));
        c.arrange(*e);
        // Taken after arrange, so the comparison covers the save alone. In the deleted case this
        // is the empty Row, and equality afterwards means the refused save did not bring the
        // posting back.
        const Row before = row(u"HH"_s, number);
        const qint64 lines = scalar(u"SELECT COUNT(*) FROM Sanad"_s);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(e->Post());
        EXPECT_EQ(texts(dialogs), QStringList{c.message});
        EXPECT_TRUE(e->isVisible()) << "the editor stays open";
        EXPECT_EQ(e->Tb_H2H->amount(), Currency::fromRaw(90 * 10000)) << "with its input";
        EXPECT_EQ(row(u"HH"_s, number), before);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM Sanad"_s), lines);
        // The editor lives on in the fixture until TearDown, so it is only hidden before the next
        // case.
        e->hide();
    }
    EXPECT_EQ(activities(2), 0);
}

// Shift+S from any box asks for a voucher and moves the posting there; the editor stays open and a later
// Ctrl+S replaces the posting as it now stands.
TEST_P(DirectPostingEditorTest, ShiftSMovesThePostingIntoTheChosenVoucherAndStaysOpen)
{
    const qint64 dsId = post(u"SS"_s, kBox2, kBox1, 20);
    // Creates a second, empty voucher; the two asserts below make sure it exists and is not the
    // one already holding the posting, or the move would prove nothing.
    const qint64 chosen = db().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).output(u"M_Num"_s).toLongLong();
    const qint64 own = row(u"SS"_s, 1).voucher;
    ASSERT_GT(chosen, 0);
    ASSERT_NE(chosen, own);
    TFDirectSabteInSanad_NE* e = openEditor(dsId);
    ASSERT_NE(e, nullptr);
    e->show();
    DirectTransferPage& p = *e->Tb_S2S;
    p.noteBox()->setText(u"جابجا"_s);
    {
        testsupport::ScriptedDialogs dialogs;
        // Answers are used in order: this one fills in the voucher number in the chooser and
        // accepts it, the next confirms the success message.
        dialogs.answer([chosen](QDialog& d) {
            d.findChild<VoucherNumberEdit*>(u"CxNuSanad"_s)->setNumber(chosen);
            return MrShareAccept;
        });
        dialogs.answer(MrOk);
        pressShiftS(p.noteBox());
        EXPECT_EQ(dialogs.shown().front().title, u"انتخاب شماره سند"_s);
        EXPECT_EQ(texts(dialogs).back(), directPostingSuccessText(u"SS"_s, chosen, 1));
    }
    EXPECT_EQ(p.noteText(), u"جابجا"_s) << "the key is the form's, not a letter of the box";
    EXPECT_TRUE(e->isVisible());
    const Row moved = row(u"SS"_s, 1);
    EXPECT_EQ(moved.voucher, chosen);
    EXPECT_EQ(moved.note, u"جابجا"_s);
    // The move replaced the row, so the open editor must take over the new id and voucher. With
    // the old id, the next save would look for a posting that no longer exists.
    EXPECT_EQ(e->DS_ID, moved.dsId);
    EXPECT_EQ(e->SelectedSanad, chosen);

    p.amountBox()->setValue(Currency::fromRaw(25 * 10000));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(e->Post());
    }
    EXPECT_FALSE(e->isVisible());
    const Row saved = row(u"SS"_s, 1);
    EXPECT_EQ(saved.voucher, chosen) << "its voucher is now the chosen one";
    EXPECT_EQ(saved.price, 25);
    // Counted over all kinds: after a move and a save there is still a single posting.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM DirectInSanad)sql"_s), 1);
}

// The paying account's balance counts the posting's old amount only when the same account pays again.
TEST_P(DirectPostingEditorTest, BalanceRuleAddsTheOldAmountBackForTheSameAccountOnly)
{
    // Bank 1 receives 1000 and bank 2 receives 100; the expense then takes 900 from bank 1 and
    // leaves it 100. The alert must be on, or overdrawing would not be refused.
    setBankAlert(true);
    post(u"HH"_s, kBank1, kDebtor1, 1000);
    post(u"HH"_s, kBank2, kDebtor1, 100);
    const qint64 dsId = post(u"TH"_s, kRent, kBank1, 900);
    // Lowering to 500 passes because 100 left plus the old 900 gives 1000 available. After that
    // save bank 1 holds 500, so 500 + 500 = 1000 is again the limit and 1001 is refused by a
    // single rial. Bank 2 has only 100; adding the old 500 to it by mistake would give 600 and let
    // the last case through.
    const struct {
        const char* what;
        QString paying;
        qint64 rials;
        QString message; // empty: saved
    } cases[] = {
        {"lowered, the same bank", kBank1, 500, QString()},
        {"more than the bank held", kBank1, 1001, balanceShortText()},
        {"another bank without the old amount", kBank2, 500, balanceShortText()},
    };
    // Follows the posting's row id across cases, since the successful save replaces the row and a
    // refused one leaves it.
    qint64 current = dsId;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFDirectSabteInSanad_NE* e = openEditor(current);
        ASSERT_NE(e, nullptr);
        e->Tb_HD->LbCodeTarafHesab->setText(c.paying);
        e->Tb_HD->amountBox()->setValue(Currency::fromRaw(c.rials * 10000));
        const Row before = row(u"TH"_s, 1);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_EQ(e->Post(), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(row(u"TH"_s, 1).price, c.rials);
            current = row(u"TH"_s, 1).dsId;
        } else {
            EXPECT_EQ(texts(dialogs), QStringList{c.message});
            EXPECT_EQ(row(u"TH"_s, 1), before);
        }
    }
}

// Two editors of one posting: the first save replaces it, the second is told it is gone and writes nothing.
TEST_P(DirectPostingEditorTest, TwoEditorsOfOnePostingTheSecondFindsItGone)
{
    const qint64 dsId = post(u"BB"_s, kBank2, kBank1, 60);
    // Both editors are opened before either saves, so both hold the same row id. The amounts 61
    // and 62 show whose save reached the database.
    TFDirectSabteInSanad_NE* first = openEditor(dsId);
    TFDirectSabteInSanad_NE* second = openEditor(dsId);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    first->show();
    second->show();
    first->Tb_B2B->amountBox()->setValue(Currency::fromRaw(61 * 10000));
    second->Tb_B2B->amountBox()->setValue(Currency::fromRaw(62 * 10000));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(first->Post());
    }
    const Row saved = row(u"BB"_s, 1);
    EXPECT_EQ(saved.price, 61);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(second->Post());
    EXPECT_EQ(texts(dialogs), QStringList{u"شماره ثبت مستقيم در سند وجود ندارد."_s});
    EXPECT_TRUE(second->isVisible());
    // The comparison includes the row id, so the refused save neither altered nor replaced what
    // the first editor wrote.
    EXPECT_EQ(row(u"BB"_s, 1), saved);
}

// Save with print prints the posting as written now, by its new row: not the posting whose row number
// happens to equal its posting number.
TEST_P(DirectPostingEditorTest, SaveWithPrintBindsTheNewRowAndStaysOpen)
{
    // Sets up a collision: this posting has row id 1, while the income posting below has number 1
    // within its own kind. Printing by number in place of row id would show this one, and its
    // distinct note would give it away.
    post(u"SS"_s, kBox2, kBox1, 11, 0, u"صندوق به صندوق ديگر"_s); // DS_ID 1
    const qint64 dsId = post(u"TD"_s, kBox1, kInterest, 12);      // its number is 1
    ASSERT_NE(dsId, 1);
    QTemporaryDir folder;
    FDM1->Reports->ReportFolder = folder.path();
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == QLatin1String("Rep_DirectSanad_Daramad")) {
            // The template is copied into the temporary report folder. The QFile goes out of scope
            // at the end of the block, which flushes and closes it before anything is printed.
            QFile file(QDir(folder.path()).filePath(u"Rep_DirectSanad_Daramad.fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    report::ReportDesignMode = true;
    TFDirectSabteInSanad_NE* e = openEditor(dsId);
    ASSERT_NE(e, nullptr);
    e->show();
    e->Tb_HD->noteBox()->setText(u"سود اصلاح شده"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the success message
    dialogs.answer(MrOk); // in design mode the printing desk shows the template
    e->N2->trigger();
    // value(0) gives an empty string if no dialog appeared, so the check fails cleanly instead of
    // reading past the list.
    EXPECT_TRUE(texts(dialogs).value(0).startsWith(u"ثبت مورد نظر به درستي انجام شد"_s));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->DS_ID, row(u"TD"_s, 1).dsId);
    report::Report& rep = FDM1->Reports->frxReport1;
    ASSERT_TRUE(rep.isBound(u"DirectSanad"_s));
    // The report is prepared from the data set the save bound. Finding the edited note on its page
    // shows that the data was read after the save, and the missing cash box note shows that the
    // right row was bound.
    rep.prepare();
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"سود اصلاح شده"_s));
    EXPECT_FALSE(rep.prepared().pages[0].containsText(u"صندوق به صندوق ديگر"_s));
}

// The editor's keys: no kinds toolbar or Ctrl+1..7, no date question on another day, no close question.
TEST_P(DirectPostingEditorTest, TheKindIsFixedAndNothingIsAsked)
{
    const qint64 dsId = post(u"BS"_s, kBox1, kBank1, 30);
    TFDirectSabteInSanad_NE* e = openEditor(dsId);
    ASSERT_NE(e, nullptr);
    e->show();
    for (QToolButton* b : e->Rz)
        EXPECT_EQ(b, nullptr);
    EXPECT_EQ(e->N1, nullptr) << "saving into a chosen voucher is Shift+S only";
    // Sent to a box on the page, where a user's focus would be; the active page must stay the
    // same.
    QKeyEvent ctrl1(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier);
    QCoreApplication::sendEvent(e->Tb_B2S->amountBox(), &ctrl1);
    EXPECT_EQ(e->activePage(), e->Tb_B2S);
    // Guards the test itself: if the posting's date were today, the absence of a date question
    // would say nothing.
    ASSERT_NE(e->Tb_B2S->dateText(), DateToSolarStr(QDate::currentDate()));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the success message only
        ASSERT_TRUE(e->Post());
    }
    // The save replaced the row, so the posting is opened again by its current id, looked up by
    // kind and number.
    TFDirectSabteInSanad_NE* again = openEditor(row(u"BS"_s, 1).dsId);
    ASSERT_NE(again, nullptr);
    again->show();
    // No answer is scripted, because closing is expected to show no dialog at all.
    testsupport::ScriptedDialogs none;
    again->close();
    EXPECT_FALSE(again->isVisible()) << "closed without a question";
}

// TEST_P bodies run only once the suite is instantiated with parameter values; this line does that
// for every test above.
OUTLET_ON_FORM_ENGINES(DirectPostingEditorTest);

} // namespace directform
