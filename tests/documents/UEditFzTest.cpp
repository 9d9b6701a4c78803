// The expense-invoice editor on both engines: finding by number and kind, navigation, the OUTLET edition,
// a correction of each kind equal to the same content issued fresh under the numbers it had, the
// refusals before any call, the void, the locked account after a refused save, the date and description
// changes and the copy removed when an unsaved correction closes.
#include "ExpenseInvoiceFixture.h"

#include "base/SolarDate.h"
#include "core/ui/AccountPicker.h"
#include "documents/ExpenseLineEntry.h"
#include "documents/UEditFz.h"
#include "server/engine/ProcedureRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace editfztest
{

using editbilltest::messages;
using editbilltest::normalised;
using fztest::ExpenseInvoiceFixture;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalRunner;

// Replaces a server procedure for a test and puts the real one back.
class FakeFzProcedure
{
public:
    // The real procedure is copied out before the body registers the fake under the same name. The
    // lookup result is dereferenced, so the name must already be registered.
    FakeFzProcedure(const QString& name, engine::Procedure fake)
        : m_name(name), m_real(*engine::procedures().procedure(name))
    {
        engine::procedures().add(name, std::move(fake));
    }
    // Restoring in the destructor ties the fake to a scope: the real procedure comes back even
    // when an ASSERT leaves the test early.
    ~FakeFzProcedure() { engine::procedures().add(m_name, m_real); }

private:
    QString m_name;
    // Held by value, because the registry's own entry is replaced while the fake is in place.
    engine::Procedure m_real;
};

// What a test types for one line. No price is given here, so the prices compared later are those
// the program found itself.
struct FzLine {
    QString kala;
    double qty;
};

// Issues invoices through the expense form and then works on them in the editor, so the editor is
// tested on rows the program wrote itself. The query helpers turn tables into lists of strings
// that can be compared whole.
class UEditFzTest : public ExpenseInvoiceFixture
{
protected:
    void SetUp() override
    {
        ExpenseInvoiceFixture::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so it has to be
        // asked for here before the database is used.
        if (HasFatalFailure())
            return;
        // The edition is a global that decides whether correcting and voiding are offered. It is
        // fixed to a neutral value for the tests and put back in TearDown.
        savedEdition = EditionName;
        EditionName = u"test"_s;
        exec(u"INSERT INTO ExpenseCenter (ExC_Code, ExC_Name) VALUES ('C2', 'انبار')"_s);
        for (AccessToAmaliat* r :
             {&CurrentAccess.F_Fz_Masraf, &CurrentAccess.F_Fz_Zayeat, &CurrentAccess.F_Fz_Mafghod})
            for (TypeAmaliat t : {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del})
                r->insert(t);
    }
    void TearDown() override
    {
        // The form is destroyed first, while the edition and the base fixture it was opened under
        // still stand.
        ed.reset();
        EditionName = savedEdition;
        ExpenseInvoiceFixture::TearDown();
    }

    // An invoice issued through the expense form.
    void issueFz(Type_FzFactor kind, qint64 number, const std::vector<FzLine>& lines,
                 const QString& centre = {}, const QString& account = {})
    {
        documents::TF_FZ& f = openFz(kind);
        f.show();
        f.Ed_NuFactor->setText(QString::number(number));
        // The centre is picked by its code in the item data, not by position. With no code given
        // the box keeps what the form opened with.
        if (!centre.isEmpty())
            f.LookupMH->setCurrentIndex(f.LookupMH->findData(centre));
        for (const FzLine& l : lines)
            enter(f, l.kala, l.qty);
        // The account is set directly on the form, without the picker, after the lines are in. The
        // note below is the same for all invoices issued here, so it never makes two of them
        // differ.
        f.AccCode = account;
        f.cxTextEdit2->setText(u"شرح"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // The message texts are added to the failure output, so a refused issue shows its reason.
        EXPECT_TRUE(f.IssueExpenseInvoice(false, 0)) << messages(dialogs).join(u" | "_s).toStdString();
        // The issuing form is gone before the editor opens, so the two are not alive together.
        fz.reset();
    }
    documents::TFEditFz& openEditor(Type_EditFzFactor kind = Ed_Fz_Masraf)
    {
        ed.reset();
        // The kind is handed over through the shared data module and not as an argument, so it
        // must be set before the form is constructed.
        FDM1->Edit_Fz_Kind = kind;
        ed = std::make_unique<documents::TFEditFz>();
        ed->show();
        return *ed;
    }
    bool find(documents::TFEditFz& e, const QString& number)
    {
        e.EdFzNu->setText(number);
        // Answers whether an invoice is now shown. After a refusal it is false and the message has
        // already been given.
        return e.EdFzNuEnter();
    }
    // Starts the correction of the shown invoice (its opening message answered).
    void startCorrection(documents::TFEditFz& e)
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        e.BtnEslahClick();
        // Only a positive id counts as an open correction. The ASSERT leaves just this helper, so
        // the calling test continues after a failure.
        ASSERT_GT(e.TmpFzID, 0) << messages(dialogs).join(u" | "_s).toStdString();
    }
    QStringList rowsOf(const QString& sql, const engine::Params& p = {})
    {
        QStringList out;
        for (const engine::Row& r : y->year->query(sql, p).rows) {
            QStringList cells;
            // A row becomes one string such as "1|20". Trimming hides the padding of fixed-width
            // columns, and a NULL reads the same as an empty text, so the two engines can be
            // compared with one expected value.
            for (const QVariant& v : r)
                cells << v.toString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    }
    // An invoice's content: header values, lines, note lines and voucher lines (numbers left out).
    QStringList content(int kind, qint64 number)
    {
        // Kind and number together name an invoice, since the same number may exist in several
        // kinds.
        const engine::Params p{{u"K"_s, kind}, {u"N"_s, number}};
        QStringList out;
        out << rowsOf(
            uR"sql(SELECT Acc_Hazineh, ExC_Code, SumPrice, Note FROM H_FZ WHERE Fz_Kind = :K AND NuFZ = :N)sql"_s,
            p);
        // Ordered by RowID, so the order of the lines is part of the comparison: a corrected
        // invoice must list its items as a fresh one does.
        out << rowsOf(uR"sql(SELECT D.A_Code, D.K_Code, D.K_Qty1, D.Price_Vahed, D.Sum_Price FROM D_FZ D
            JOIN H_FZ H ON H.Id_FZ = D.Id_FZ WHERE H.Fz_Kind = :K AND H.NuFZ = :N ORDER BY D.RowID)sql"_s,
                      p);
        out << rowsOf(
            uR"sql(SELECT L.K_Code, L.K_Qty1, L.Arzesh FROM D_Havaleh L JOIN H_Ghabz G ON G.Id_Ghabz = L.Id_Havaleh
            JOIN H_FZ H ON H.Nu_Havaleh = G.NuGhabz WHERE H.Fz_Kind = :K AND H.NuFZ = :N ORDER BY L.RowID)sql"_s,
            p);
        // The voucher lines hang on the invoice through IdLinkNumber = Act_Code. They are ordered
        // by account and amounts and not by their own number, so only what was posted counts and
        // not the order of posting.
        out << rowsOf(uR"sql(SELECT S.Acc_Code, S.BEDEH, S.BESTAN, S.ExpenseCenter FROM Sanad S
            JOIN H_FZ H ON H.IdLinkNumber = S.Act_Code WHERE H.Fz_Kind = :K AND H.NuFZ = :N
            ORDER BY S.Acc_Code, S.BEDEH, S.BESTAN)sql"_s,
                      p);
        return out;
    }
    QStringList numbers(int kind, qint64 number)
    {
        // The counterpart of content(): the id and the numbers that two invoices can never share,
        // but that one invoice must keep through a correction.
        return rowsOf(
            uR"sql(SELECT Id_FZ, Nu_Havaleh, S_A_Num, IdLinkNumber FROM H_FZ WHERE Fz_Kind = :K AND NuFZ = :N)sql"_s,
            {{u"K"_s, kind}, {u"N"_s, number}});
    }
    QStringList everything()
    {
        // A snapshot of invoices, notes, stock and vouchers. The temporary tables are left out, so
        // it can be compared even while a correction is open and its copy has been changed.
        QStringList out;
        for (const char* sql : {"SELECT Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, ExC_Code, SumPrice, FZ_ShDate, "
                                "Note FROM H_FZ ORDER BY Id_FZ",
                                "SELECT RowID, K_Code, K_Qty1, Sum_Price FROM D_FZ ORDER BY RowID",
                                "SELECT NuGhabz, HG_ShDate FROM H_Ghabz ORDER BY NuGhabz",
                                "SELECT RowID, K_Code, K_Qty1 FROM D_Havaleh ORDER BY RowID",
                                "SELECT A_Code, K_Code, Mojodi FROM Inventory ORDER BY K_Code",
                                "SELECT Num, Acc_Code, BEDEH, BESTAN FROM Sanad ORDER BY Num",
                                "SELECT A_Num, M_Num FROM HeadS ORDER BY A_Num"})
            out << rowsOf(QString::fromLatin1(sql));
        return out;
    }
    // Counts open corrections by their link rows, whichever invoice they belong to.
    qint64 copies() { return count(u"SELECT COUNT(*) FROM Tmp_Correction"_s); }

    std::unique_ptr<documents::TFEditFz> ed;
    QString savedEdition;
};

// The number typed: text, 0 with and without the right for such numbers, unknown, known; the same number in
// another kind shows that kind's own invoice.
TEST_P(UEditFzTest, FindingByNumberAndKind)
{
    // Number 1 exists as internal use with item A and as waste with item B, so the item of the
    // first line tells which invoice was found.
    issueFz(SFz_Masraf, 1, {{kA, 2}});
    issueFz(SFz_Masraf, 2, {{kB, 1}});
    issueFz(SFz_Zayeat, 1, {{kB, 3}});
    // An invoice numbered 0, as only a user with the right may issue.
    exec(u"UPDATE H_FZ SET NuFZ = 0 WHERE Fz_Kind = 1 AND NuFZ = 2"_s);
    // One typed number under one kind. An empty message means that the invoice must be shown, and
    // code is then checked; otherwise the form must stay empty.
    struct Case {
        const char* what;
        Type_EditFzFactor kind;
        const char* number;
        bool right;
        const char* message; // empty: shown
        QString code;        // the first line's item when shown
    };
    const Case cases[] = {
        {"text", Ed_Fz_Masraf, "abc", false, "در ورود داده دقت نمایید", {}},
        {"0 without the right",
         Ed_Fz_Masraf,
         "0",
         false,
         "فاکتور مصرف  نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد",
         {}},
        {"0 with the right", Ed_Fz_Masraf, "0", true, "", kB},
        {"unknown",
         Ed_Fz_Masraf,
         "9",
         false,
         "فاکتور مصرفي  با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد",
         {}},
        {"internal use 1", Ed_Fz_Masraf, "1", false, "", kA},
        {"waste 1", Ed_Fz_Zayeat, "1", false, "", kB},
        {"missing goods 1",
         Ed_Fz_Mafghod,
         "1",
         false,
         "فاکتور کسري کالايي  با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The right for numbers such as 0 is set before the editor opens; the same 0 is refused
        // without it and shown with it.
        CurrentAccess.DeSodereSanad = c.right;
        documents::TFEditFz& e = openEditor(c.kind);
        ScriptedDialogs dialogs;
        const QString expected = QString::fromUtf8(c.message);
        if (!expected.isEmpty())
            dialogs.answer(MrOk);
        const bool shown = find(e, QString::fromLatin1(c.number));
        EXPECT_EQ(shown, expected.isEmpty());
        if (expected.isEmpty()) {
            EXPECT_TRUE(messages(dialogs).isEmpty());
            // An ASSERT, as the next line reads row 0.
            ASSERT_EQ(e.lineCount(), 1);
            EXPECT_EQ(e.lineValue(0, u"K_Code"_s).toString(), c.code);
            EXPECT_TRUE(e.BtnEslah->isEnabled());
            EXPECT_TRUE(e.BtnEbtal->isEnabled());
            // A shown invoice can be corrected or voided, but there is nothing to save until a
            // correction is open and changed.
            EXPECT_FALSE(e.BtnSave->isEnabled());
            EXPECT_FALSE(e.Lb_GhabzNu->text().isEmpty());
            EXPECT_GT(e.Lb_SanadNu->text().toLongLong(), 0);
        } else {
            EXPECT_EQ(messages(dialogs), QStringList{expected});
            EXPECT_EQ(e.lineCount(), 0);
            EXPECT_FALSE(e.BtnEslah->isEnabled());
        }
    }
    // The right is a global, so it is taken back once the cases are through.
    CurrentAccess.DeSodereSanad = false;
}

// The navigation skips numbers below 1; from an empty box the list stands on its first row.
TEST_P(UEditFzTest, NavigationFromAnEmptyBox)
{
    // With 3 renumbered to -1 below, internal use is left with 5 and 8 to step through. Waste
    // number 4 would turn up as a stop if the kinds were mixed.
    for (qint64 n : {3, 5, 8})
        issueFz(SFz_Masraf, n, {{kA, 1}});
    issueFz(SFz_Zayeat, 4, {{kA, 1}});
    exec(u"UPDATE H_FZ SET NuFZ = -1 WHERE Fz_Kind = 1 AND NuFZ = 3"_s);
    struct Case {
        int section;
        const char* from;
        const char* shown;
    };
    // Section 0 is first, 1 back, 2 forward, 3 last. From an empty box the list stands on 5, so
    // forward gives 8 and back stays on 5. Back from 5 stays too, as -1 is skipped. 7 is not on
    // file, and forward from it still gives 8.
    const Case cases[] = {{2, "", "8"},  {1, "", "5"},  {0, "8", "5"}, {3, "", "8"},
                          {1, "8", "5"}, {1, "5", "5"}, {2, "7", "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + std::to_string(c.section));
        documents::TFEditFz& e = openEditor(Ed_Fz_Masraf);
        // No answer is scripted, as moving between invoices is not expected to ask or tell
        // anything.
        ScriptedDialogs dialogs;
        e.EdFzNu->setText(QString::fromLatin1(c.from));
        e.cxHeader2SectionClick(c.section);
        EXPECT_EQ(e.EdFzNu->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(e.FID, QString::fromLatin1(c.shown).toLongLong());
        EXPECT_EQ(e.lineCount(), 1);
    }
}

// The OUTLET edition shows and prints an invoice but offers neither correction nor void, by button or key.
TEST_P(UEditFzTest, TheOutletEditionNeitherCorrectsNorVoids)
{
    issueFz(SFz_Masraf, 1, {{kA, 2}});
    // Set after the invoice has been issued and before the editor opens, so only the editor runs
    // under this edition.
    EditionName = u"outlet"_s;
    documents::TFEditFz& e = openEditor();
    ASSERT_TRUE(find(e, u"1"_s));
    EXPECT_TRUE(e.BtnPrint->isEnabled());
    EXPECT_FALSE(e.ChangeDate_Btn->isHidden());
    EXPECT_FALSE(e.BtnEslah->isEnabled());
    EXPECT_FALSE(e.BtnEbtal->isEnabled());
    const QStringList before = everything();
    {
        ScriptedDialogs dialogs;
        // The keys must report that they did nothing. The handlers are then called directly as
        // well, since a disabled button alone would not stop another way into them.
        EXPECT_FALSE(e.handleKey(QKeyCombination(Qt::Key_Insert)));
        EXPECT_FALSE(e.handleKey(QKeyCombination(Qt::Key_Delete)));
        e.BtnEslahClick();
        EXPECT_FALSE(e.BtnEbtalClick());
        // Refused in silence: neither a question nor a message may appear.
        EXPECT_TRUE(dialogs.shown().empty());
    }
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(everything(), before);
}

// Each kind corrected in the editor (a quantity changed, a line added, one removed, the account and the
// centre changed) equals the same content issued fresh, the invoice, note and voucher numbers kept.
TEST_P(UEditFzTest, EachKindCorrectedEqualsTheSameContentIssuedFresh)
{
    // This flag allows the account of an issued invoice to be changed; the double click on the
    // account further down depends on it.
    GroupWorkFlags = static_cast<std::uint8_t>(GroupWorkFlag::GW_CanChangeTarafFactor);
    // Stands in for the account picker: it answers at once with one fixed account, so no picker
    // window has to be scripted.
    AccountPickerHook.publish([](const AccountPickRequest&, AccountPickAnswer& a) {
        a.chosen = true;
        a.accCode = u"60010004"_s;
        a.accName = u"هزينه کسري کالا"_s;
    });
    // Withdraws the hook when the test ends, also when an ASSERT leaves it early, so later tests
    // do not get this fixed account.
    struct Withdraw {
        ~Withdraw() { AccountPickerHook.withdraw(); }
    } withdraw;
    const std::pair<Type_FzFactor, Type_EditFzFactor> kinds[] = {
        {SFz_Masraf, Ed_Fz_Masraf}, {SFz_Zayeat, Ed_Fz_Zayeat}, {SFz_Mafghod, Ed_Fz_Mafghod}};
    for (const auto& [issueKind, editKind] : kinds) {
        SCOPED_TRACE(int(issueKind));
        // The table's Fz_Kind is one more than the form's enum value: internal use is stored as 1
        // and waste as 2.
        const int code = int(issueKind) + 1;
        issueFz(issueKind, 1, {{kA, 2}, {kB, 1}}, u"C1"_s);
        // Id, note number, voucher number and link as first issued, to be compared after the
        // correction.
        const QStringList kept = numbers(code, 1);
        documents::TFEditFz& e = openEditor(editKind);
        ASSERT_TRUE(find(e, u"1"_s));
        startCorrection(e);
        ASSERT_EQ(e.lineCount(), 2);
        // A quantity changed with F4 (its price kept), the second line removed, a line of B added again.
        nextQty = 3;
        // F4 works on the selected line, here item A. The quantity it asks for comes from nextQty,
        // so 2 becomes 3.
        e.selectLine(0);
        EXPECT_TRUE(e.handleKey(QKeyCombination(Qt::Key_F4)));
        EXPECT_TRUE(e.ChangedTmpFz);
        EXPECT_TRUE(e.BtnSave->isEnabled());
        {
            ScriptedDialogs dialogs;
            // Removing a line with F3 asks first. Item B goes with quantity 1 and is entered again
            // below with 2, which covers both removing and adding.
            dialogs.answer(MrYes);
            e.selectLine(1);
            EXPECT_TRUE(e.handleKey(QKeyCombination(Qt::Key_F3)));
        }
        nextQty = 2;
        e.EdSearchKala->setText(kB);
        e.lines().searchEnter();
        ASSERT_EQ(e.lineCount(), 2);
        e.LookupMH->setCurrentIndex(e.LookupMH->findData(u"C2"_s));
        {
            ScriptedDialogs dialogs;
            // Yes answers the question that comes before the picker; the account itself is then
            // supplied by the hook.
            dialogs.answer(MrYes);
            e.Ed_HesabDblClick();
        }
        EXPECT_EQ(e.AccCode, u"60010004"_s);
        {
            ScriptedDialogs dialogs;
            dialogs.answer(MrOk);
            ASSERT_TRUE(e.SaveEditedExpenseInvoice(false)) << messages(dialogs).join(u" | "_s).toStdString();
            ASSERT_EQ(messages(dialogs).size(), 1);
            // Only the start and the end of the message are compared. The voucher number stands
            // between them and is covered by the comparison with the kept numbers.
            EXPECT_TRUE(messages(dialogs)[0].startsWith(u"فاکتور مورد نظر اصلاح شد\nشماره سند  = "_s));
            EXPECT_TRUE(messages(dialogs)[0].endsWith(u"شماره قبض انبار  =  "_s + e.Lb_GhabzNu->text()));
        }
        EXPECT_EQ(numbers(code, 1), kept);
        EXPECT_EQ(copies(), 0);
        // The yardstick: the corrected state entered from scratch, with 3 of A, 2 of B, centre C2
        // and the picked account, as invoice 2 of the same kind.
        issueFz(issueKind, 2, {{kA, 3}, {kB, 2}}, u"C2"_s, u"60010004"_s);
        EXPECT_EQ(content(code, 1), content(code, 2));
        // Comparing the two invoices alone would pass if both were wrong in the same way, so the
        // header is also held against fixed values.
        EXPECT_EQ(content(code, 1)[0], u"60010004|C2|%1|شرح"_s.arg(raw(7000)));
    }
}

// A closed year, a missing right or a final voucher stop correcting and voiding before any call; a refused
// save keeps the copy and locks the account.
TEST_P(UEditFzTest, RefusalsChangeNothing)
{
    issueFz(SFz_Masraf, 1, {{kA, 2}});
    const QStringList before = everything();
    const QString finalText = normalised(documents::TFEditFz::FinalVoucherText());
    // arrange creates the obstacle and undo removes it, so the next case meets only its own.
    struct Case {
        const char* what;
        std::function<void()> arrange, undo;
        QString text;
    };
    const Case cases[] = {
        {"closed year", [] { FDM0->ThisYearIsActive = false; }, [] { FDM0->ThisYearIsActive = true; },
         normalised(documents::TFEditFz::ClosedYearText())},
        {"no right",
         [] {
             CurrentAccess.F_Fz_Masraf.remove(TypeAmaliat::FA_Edit);
             CurrentAccess.F_Fz_Masraf.remove(TypeAmaliat::FA_Del);
         },
         [] {
             CurrentAccess.F_Fz_Masraf.insert(TypeAmaliat::FA_Edit);
             CurrentAccess.F_Fz_Masraf.insert(TypeAmaliat::FA_Del);
         },
         normalised(documents::TFEditFz::NoPermissionToChangeText())},
        {"final voucher", [this] { exec(u"UPDATE HeadS SET Fiexd = 1"_s); },
         [this] { exec(u"UPDATE HeadS SET Fiexd = 0"_s); }, finalText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        documents::TFEditFz& e = openEditor();
        // The invoice is found before the obstacle is put up, so the refusal has to come from a
        // test made at the click and not from buttons disabled while loading.
        ASSERT_TRUE(find(e, u"1"_s));
        c.arrange();
        {
            ScriptedDialogs dialogs;
            dialogs.answer(MrOk);
            e.BtnEslahClick();
            EXPECT_EQ(messages(dialogs), QStringList{c.text});
        }
        {
            ScriptedDialogs dialogs;
            if (c.text == finalText)
                dialogs.answer(MrYes); // the void's question comes before the voucher test
            dialogs.answer(MrOk);
            EXPECT_FALSE(e.BtnEbtalClick());
            // The last message is compared because the final voucher case has two, the question
            // and then the refusal, while the others have one.
            EXPECT_EQ(messages(dialogs).last(), c.text);
        }
        c.undo();
        EXPECT_EQ(copies(), 0);
        EXPECT_EQ(everything(), before);
    }
    // A save refused for the stock: the copy stays, the account is locked.
    GroupWorkFlags = static_cast<std::uint8_t>(GroupWorkFlag::GW_CanChangeTarafFactor);
    documents::TFEditFz& e = openEditor();
    ASSERT_TRUE(find(e, u"1"_s));
    startCorrection(e);
    // The stock cannot cover this: 20 of item A less the 2 issued leaves 18, and giving those 2
    // back makes 20, far below 50. Changing the line succeeds; only the save finds the shortage.
    nextQty = 50;
    e.selectLine(0);
    e.lines().changeCurrentLine();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrNo); // the shortage list
        EXPECT_FALSE(e.SaveEditedExpenseInvoice(false));
        EXPECT_EQ(
            messages(dialogs).first(),
            u"با اصلاح اين فاکتور موجودي بعضي از کالاها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"_s);
    }
    // The refused save leaves the correction open, so the user can go on with the copy, but from
    // here on the account is locked.
    EXPECT_GT(e.TmpFzID, 0);
    EXPECT_FALSE(e.CanSelectHazine);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // The group flag that allows the change is still set, so the refusal comes from the lock
        // alone.
        e.Ed_HesabDblClick();
        EXPECT_EQ(messages(dialogs), QStringList{u"ابتدا بايد دکمه اصلاح فاکتور را انتخاب نمائيد."_s});
    }
    // The copy now holds 50 while the issued invoice, its note, the stock and the voucher are as
    // before.
    EXPECT_EQ(everything(), before);
    // Closing without saving removes the copy.
    const qint64 tmp = e.TmpFzID;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        EXPECT_TRUE(e.close());
    }
    // A copy spans three tables: header, lines and the link row. None of them may keep a row for
    // the id.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(tmp)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = %1"_s.arg(tmp)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Correction WHERE TmpId = %1"_s.arg(tmp)), 0);
}

// Voiding while a correction is open voids the issued invoice: the invoice and its lines go, the stock
// comes back, the voucher lines go and the voucher stays; the copy goes too.
TEST_P(UEditFzTest, VoidingWhileACorrectionIsOpenVoidsTheIssuedInvoice)
{
    // Both invoices carry number 1, so voiding the waste invoice by number alone would hit the
    // internal use one as well.
    issueFz(SFz_Zayeat, 1, {{kB, 3}});
    issueFz(SFz_Masraf, 1, {{kA, 2}});
    // Read now, since the invoice row that holds the link is gone after the void.
    const QString link = rowsOf(u"SELECT IdLinkNumber FROM H_FZ WHERE Fz_Kind = 2"_s)[0];
    const QStringList vouchers = rowsOf(u"SELECT A_Num, M_Num FROM HeadS ORDER BY A_Num"_s);
    documents::TFEditFz& e = openEditor(Ed_Fz_Zayeat);
    ASSERT_TRUE(find(e, u"1"_s));
    startCorrection(e);
    // The copy is lowered from 3 to 1 to tell the two apart: the void must give back the 3 issued,
    // not the 1 in the copy.
    nextQty = 1;
    e.selectLine(0);
    e.lines().changeCurrentLine();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_TRUE(e.handleKey(QKeyCombination(Qt::Key_Delete)));
        EXPECT_EQ(messages(dialogs), (QStringList{u"آيا مطمئن به ابطال فاکتور هزينه هستيد؟"_s,
                                                  u"فاکتور مورد نظر به درستي حذف شد"_s}));
    }
    EXPECT_TRUE(e.isHidden());
    EXPECT_EQ(rowsOf(u"SELECT Fz_Kind, NuFZ FROM H_FZ"_s), QStringList{u"1|1"_s});
    // Item B is back at 17 + 3 = 20; giving back the copy's quantity would leave 18. Item A stays
    // at 20 - 2 = 18, as its invoice was not voided.
    EXPECT_EQ(rowsOf(u"SELECT K_Code, Mojodi FROM Inventory ORDER BY K_Code"_s),
              (QStringList{kA + u"|18"_s, kB + u"|20"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE Act_Code = %1"_s.arg(link)), 0);
    // The voucher keeps its head and its number although its lines are gone, so no gap appears in
    // the numbering.
    EXPECT_EQ(rowsOf(u"SELECT A_Num, M_Num FROM HeadS ORDER BY A_Num"_s), vouchers);
    EXPECT_EQ(copies(), 0);
}

// The description change writes only the shown kind's invoice of that number.
TEST_P(UEditFzTest, TheDescriptionChangeTouchesOnlyTheShownKind)
{
    // Two invoices share number 1, so an update by number alone would change both notes.
    issueFz(SFz_Masraf, 1, {{kA, 1}});
    issueFz(SFz_Zayeat, 1, {{kB, 1}});
    documents::TFEditFz& e = openEditor(Ed_Fz_Zayeat);
    ASSERT_TRUE(find(e, u"1"_s));
    ASSERT_TRUE(e.SpeedButton4->isEnabled());
    // The same button has two steps: the first click opens the note for typing, the second writes
    // it and locks it again.
    e.SpeedButton4Click();
    EXPECT_TRUE(e.EdNote->isEnabled());
    e.EdNote->setText(u"شکسته در حمل"_s);
    e.SpeedButton4Click();
    EXPECT_FALSE(e.EdNote->isEnabled());
    EXPECT_EQ(rowsOf(u"SELECT Fz_Kind, Note FROM H_FZ ORDER BY Fz_Kind"_s),
              (QStringList{u"1|شرح"_s, u"2|شکسته در حمل"_s}));
}

// Only a positive temporary id opens a correction and only a positive voucher number is a saved one: any
// other answer (0, a code the form does not list) is told as the failure it is.
TEST_P(UEditFzTest, AnUnlistedAnswerIsAFailureNeverASuccess)
{
    issueFz(SFz_Masraf, 1, {{kA, 2}});
    const QString failed = u"خطا در هنگام صدور مجدد فاکتور"_s;
    // 0 is the edge of "positive", and -1525 stands for a code without a text of its own. Both
    // must end in the general failure message.
    for (int code : {0, -1525}) {
        SCOPED_TRACE(code);
        {
            // This fake lives only in the inner block. The real procedure has to be back before
            // startCorrection below, which needs a true copy.
            FakeFzProcedure fake(u"Create_View_FZ"_s, [code](engine::ProcedureContext&) { return code; });
            documents::TFEditFz& e = openEditor();
            ASSERT_TRUE(find(e, u"1"_s));
            ScriptedDialogs dialogs;
            dialogs.answer(MrOk);
            e.BtnEslahClick();
            EXPECT_EQ(messages(dialogs), QStringList{failed});
            // The negative answer must not be kept as an id, and the number box stays open because
            // correction mode was never entered.
            EXPECT_EQ(e.TmpFzID, 0);
            EXPECT_FALSE(e.EdFzNu->isReadOnly());
        }
        const QStringList before = everything();
        documents::TFEditFz& e = openEditor();
        ASSERT_TRUE(find(e, u"1"_s));
        startCorrection(e);
        nextQty = 1;
        e.selectLine(0);
        e.lines().changeCurrentLine();
        // Installed only after the correction is open and changed, so nothing but the save meets
        // the fake answer.
        FakeFzProcedure fake(u"Correction_F_FZ"_s, [code](engine::ProcedureContext&) { return code; });
        {
            ScriptedDialogs dialogs;
            dialogs.answer(MrOk);
            EXPECT_FALSE(e.SaveEditedExpenseInvoice(false));
            EXPECT_EQ(messages(dialogs), QStringList{failed});
        }
        EXPECT_FALSE(e.isHidden()) << "the correction stays open";
        EXPECT_GT(e.TmpFzID, 0);
        EXPECT_EQ(everything(), before);
        ScriptedDialogs dialogs;
        // No declines saving, so the next round starts without this correction still open.
        dialogs.answer(MrNo);
        e.close();
    }
}

// Runs the tests above on the form engines. The date tests have a class of their own and are
// instantiated separately at the end.
OUTLET_ON_FORM_ENGINES(UEditFzTest);

// ---- The date change, in a year around today.

ScriptedModalRunner::Answer typeDate(const QString& text)
{
    // The text is captured by copy, because the answer runs later, when the dialog opens, and the
    // argument is gone by then.
    return [text](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(u"Edit"_s);
        // An EXPECT with a test for null behind it, as an ASSERT cannot be used in a lambda that
        // returns a value.
        EXPECT_NE(edit, nullptr);
        if (edit)
            edit->setText(text);
        // The dialog's own OK button is clicked instead of just returning a result, so whatever
        // the dialog does on OK takes place too.
        d.findChild<QPushButton*>(u"OKButton"_s)->click();
        return d.result();
    };
}

QString fromToday(int days)
{
    // The form compares dates with the real today, so the test dates are reckoned from it and
    // written as solar dates, the way the user types them.
    return DateToSolarStr(QDate::currentDate().addDays(days));
}

// The rules under test depend on today, so a year with fixed dates would not do. The year is laid
// around today and holds one invoice dated ten days back.
class UEditFzDateTest : public UEditFzTest
{
protected:
    void SetUp() override
    {
        UEditFzTest::SetUp();
        if (HasFatalFailure())
            return;
        const QDate first = QDate::currentDate().addDays(-100), last = QDate::currentDate().addDays(100);
        // The limits are kept twice, in the data module and in the Years table. Both get the same
        // 100 days either side, or form and server would disagree on what lies in the year.
        FDM0->BeginYearDate = QDateTime(first, QTime(0, 0));
        FDM0->EndYearDate = QDateTime(last, QTime(0, 0));
        y->master->exec(u"UPDATE Years SET Year_BeginDate = :B, Year_LastDate = :L"_s,
                        {{u"B"_s, QDateTime(first, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                         {u"L"_s, QDateTime(last, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
        documents::TF_FZ& f = openFz(SFz_Masraf);
        f.EdTarikh->setText(fromToday(-10));
        enter(f, kA, 2);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.IssueExpenseInvoice(false, 0));
        fz.reset();
        CurrentAccess.FGM_FMasraf_ChangeDate = true;
    }
    // The invoice's date, its note's and its voucher's.
    QStringList dates()
    {
        // One string of three dates: invoice, note, voucher. The joins follow the numbers on the
        // invoice, so a lost link shows as a missing row.
        return rowsOf(uR"sql(SELECT F.FZ_ShDate, G.HG_ShDate, H.User_FDate FROM H_FZ F
            JOIN H_Ghabz G ON G.NuGhabz = F.Nu_Havaleh JOIN HeadS H ON H.A_Num = F.S_A_Num)sql"_s);
    }
};

// Tomorrow is taken silently; three days ahead asks (Yes corrects, so nothing moves; No goes on); outside
// the year and in a closed year nothing moves. The invoice and its note move together, the voucher stays.
TEST_P(UEditFzDateTest, TheDateChange)
{
    const QStringList before = dates();
    ASSERT_EQ(before.size(), 1);
    // The third part is the voucher's date, which must be the same after each case.
    const QString voucherDate = before[0].section(u'|', 2);
    const QString warning =
        u"با اصلاح تاريخ فاکتور،ترتيب کاردکس کالا و ارزش گذاري قيمت کالا نيز تغيير مي يابد.\nآيا مايل به ادامه کار هستيد؟"_s;
    const QString future =
        u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;
    const QString done = u"اصلاح تاريخ فاکتور بدرستي انجام شد."_s;
    struct Case {
        const char* what;
        int days;
        std::vector<int> answers; // after the warning and the date box
        bool closed;
        QStringList texts;
        bool moved;
    };
    // Day 150 lies beyond the year's end at 100 and is refused without the question about future
    // dates, so the year limit is tested first. Day -5 lies inside the year, so only the closed
    // year can stop it. The date box is scripted but not listed in the texts.
    const Case cases[] = {
        {"tomorrow", 1, {MrOk}, false, {warning, done}, true},
        {"three days, corrected", 3, {MrYes}, false, {warning, future}, false},
        {"three days, kept", 3, {MrNo, MrOk}, false, {warning, future, done}, true},
        {"after the year",
         150,
         {MrOk},
         false,
         {warning, u"تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s},
         false},
        {"closed year",
         -5,
         {MrOk},
         true,
         {warning, normalised(documents::TFEditFz::ClosedYearText())},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have moved the dates, so invoice and note are put back to ten days
        // ago before the next one.
        exec(u"UPDATE H_FZ SET FZ_ShDate = :D"_s, {{u"D"_s, fromToday(-10)}});
        exec(u"UPDATE H_Ghabz SET HG_ShDate = :D"_s, {{u"D"_s, fromToday(-10)}});
        // The year is closed in the master's Years table and not in the data module's flag, so the
        // refusal has to come from what is stored there.
        if (c.closed)
            y->master->exec(u"UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"_s);
        documents::TFEditFz& e = openEditor();
        ASSERT_TRUE(find(e, u"1"_s));
        {
            ScriptedDialogs dialogs;
            // The order of the answers is the order of the dialogs: Yes to the warning, then the
            // date, then what the case adds.
            dialogs.answer(MrYes);
            dialogs.answer(typeDate(fromToday(c.days)));
            for (int a : c.answers)
                dialogs.answer(a);
            e.ChangeDate_BtnClick();
            EXPECT_EQ(messages(dialogs), c.texts);
        }
        // A case that moves nothing expects the old day. Invoice and note must show the same day
        // in either case.
        const QString day = c.moved ? fromToday(c.days) : fromToday(-10);
        EXPECT_EQ(dates(), QStringList{day + u"|"_s + day + u"|"_s + voucherDate});
        if (c.closed)
            y->master->exec(u"UPDATE Years SET Create_Next_Year = 0, Trans_Hesab = 0"_s);
    }
}

OUTLET_ON_FORM_ENGINES(UEditFzDateTest);

} // namespace editfztest
