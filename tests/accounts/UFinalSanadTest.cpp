// The opening and closing voucher view: each voucher found by its own Special_Voucher row, the header -1
// without an opening row, the balance display of an unbalanced voucher, printing without lines.
#include "AccountsFormFixture.h"
#include "support/TestFiles.h"

#include "accounts/UFinalSanad.h"
#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "server/accounts/YearVouchers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::kBank;
using testsupport::kCash;

// Checks the view of the opening and closing vouchers, which are recognised by their
// Special_Voucher rows. A test builds vouchers with voucher(), marks them with special() and only
// then calls form(), because FormShow loads the data at once. For the closing view the radio items
// switch between the voucher marked Per and the one marked tmp, and the totals, balance marks and
// grid follow Selected_Sanad_A_Num. Debit and credit amounts are given separately so that a
// voucher can be left unbalanced on purpose.
class UFinalSanadTest : public AccountsFormFixture
{
protected:
    // An open voucher with a debit line on the cash box and a credit line on the bank (0: none). Its A_Num.
    int voucher(qint64 debit, qint64 credit)
    {
        const int a = db().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
        EXPECT_GT(a, 0);
        // The amounts are independent: 70000 and 60000 give a voucher with a difference of 10000,
        // and a zero leaves that side without a line.
        for (const auto& [acc, type, raw] : {std::tuple{kCash, 0, debit}, std::tuple{kBank, 1, credit}})
            if (raw) {
                EXPECT_GT(db().call(u"N_Sanad_Record;1"_s,
                                    {{u"Num"_s, a},
                                     {u"Acc_Code"_s, acc},
                                     {u"Type"_s, type},
                                     {u"price"_s, QVariant::fromValue(Currency::fromRaw(raw))},
                                     {u"Comment"_s, u"توضيح"_s},
                                     {u"ExpenseCenter"_s, QVariant()},
                                     {u"NOTE"_s, u"بستن"_s},
                                     {u"message"_s, 0}})
                              .returnValue,
                          0);
            }
        return a;
    }
    // Until the year closing writes them, the tests write the closing vouchers' rows.
    void special(int aNum, const QString& type, const QString& kind)
    {
        // M_Num is copied from the header itself, so the two numbers cannot disagree. An aNum
        // without a header selects no row, and so nothing is inserted.
        db().exec(uR"sql(
            INSERT INTO Special_Voucher (A_Num, M_Num, S_Type, S_Type_Kind)
            SELECT A_Num, M_Num, :Type, :Kind FROM HeadS WHERE A_Num = :A)sql"_s,
                  {{u"A"_s, aNum}, {u"Type"_s, type}, {u"Kind"_s, kind}});
    }
    std::unique_ptr<TFFinalSanad> form(bool closing)
    {
        auto f = std::make_unique<TFFinalSanad>(&conn);
        // The unique_ptr owns the form; if closing it also deleted it, it would be destroyed
        // twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // The kind has to be set before FormShow, which decides there which voucher to load and
        // whether the choice between two closing vouchers appears.
        f->setProperty("FinalSanadKind", closing ? u"closing"_s : u"opening"_s);
        f->setWindowTitle(closing ? u"مشاهده سند اختتاميه"_s : u"مشاهده سند افتتاحيه"_s);
        f->FormShow();
        return f;
    }
    // The item is used without a null check, so the row must exist; callers assert the row count
    // first.
    static QString code(const TFFinalSanad& f, int row) { return f.View1->item(row, 4)->text(); }
};

TEST_P(UFinalSanadTest, TemporaryClosingVoucherIsFoundByItsRowWhenNotAdjacent)
{
    // The temporary voucher is made first and an ordinary one comes between it and the permanent
    // one, so neither key can be worked out from the other by adding or subtracting one.
    const int tmp = voucher(50000, 50000);
    voucher(10000, 10000); // an ordinary voucher between the two
    const int per = voucher(70000, 60000);
    special(per, u"CloseAcc"_s, u"Per"_s);
    special(tmp, u"CloseAcc"_s, u"tmp"_s);
    auto f = form(true);
    // isHidden() reads the widget's own flag, so it gives an answer even when the window itself is
    // not on screen.
    EXPECT_FALSE(f->RzRadioGroup1->isHidden());
    EXPECT_EQ(f->A_Num_Per, per);
    EXPECT_EQ(f->A_Num_Tmp, tmp);
    EXPECT_EQ(f->DebitBox->text(), Currency::fromRaw(70000).formatGrouped());
    // Unbalanced: the credit side must grow by the difference.
    EXPECT_FALSE(f->Label8->isHidden());
    // 70000 debit less 60000 credit leaves 10000. Of the three marks only cxLabel4 shows here;
    // cxLabel3 belongs to the opposite case and cxLabel1 to a balanced voucher.
    EXPECT_EQ(f->Difference->text(), Currency::fromRaw(10000).formatGrouped());
    EXPECT_FALSE(f->cxLabel4->isHidden());
    EXPECT_TRUE(f->cxLabel3->isHidden());
    EXPECT_TRUE(f->cxLabel1->isHidden());
    // Checking the item is enough to reload the totals, the marks and the grid; the temporary
    // voucher has 50000 on both sides, so the balanced mark replaces the difference.
    f->Item1->setChecked(true);
    EXPECT_EQ(f->Selected_Sanad_A_Num, tmp);
    EXPECT_EQ(f->CreditBox->text(), Currency::fromRaw(50000).formatGrouped());
    EXPECT_FALSE(f->cxLabel1->isHidden());
    EXPECT_TRUE(f->Label8->isHidden());
    ASSERT_EQ(f->View1->rowCount(), 2);
    EXPECT_EQ(code(*f, 0), kCash);
    EXPECT_EQ(f->View1->item(0, 5)->text(), u"توضيح"_s);
    f->Item0->setChecked(true);
    EXPECT_EQ(f->Selected_Sanad_A_Num, per);
}

TEST_P(UFinalSanadTest, CreditLargerShowsTheDebitMark)
{
    const int per = voucher(20000, 50000);
    special(per, u"CloseAcc"_s, u"Per"_s);
    auto f = form(true);
    // 20000 less 50000 is shown as plain 30000 without a sign; the side that falls short is told
    // by the mark alone.
    EXPECT_EQ(f->Difference->text(), Currency::fromRaw(30000).formatGrouped());
    EXPECT_FALSE(f->cxLabel3->isHidden());
    EXPECT_TRUE(f->cxLabel4->isHidden());
}

TEST_P(UFinalSanadTest, WithoutClosingVoucherNothingIsShown)
{
    // An ordinary voucher is present but has no Special_Voucher row, so it must not be taken for a
    // closing voucher. Both keys stay 0, which stands for not found.
    voucher(10000, 10000);
    auto f = form(true);
    EXPECT_EQ(f->A_Num_Per, 0);
    EXPECT_EQ(f->A_Num_Tmp, 0);
    EXPECT_EQ(f->View1->rowCount(), 0);
    EXPECT_TRUE(f->DateBox->text().isEmpty());
    // Switching to the temporary voucher when there is none must leave the grid empty too.
    f->Item1->setChecked(true);
    EXPECT_EQ(f->View1->rowCount(), 0);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->Print();
    EXPECT_EQ(texts(dialogs), QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s});
}

TEST_P(UFinalSanadTest, OpeningViewShowsHeaderMinusOneWithoutAnOpeningRow)
{
    ASSERT_EQ(db().call(u"CR_Heads_BeginYear;1"_s).returnValue, server::accounts::OpeningCreated);
    // With no OpenAcc row left, only the header with the opening key remains, which forces the
    // form to fall back on it.
    db().exec(uR"sql(DELETE FROM Special_Voucher WHERE S_Type = 'OpenAcc')sql"_s);
    auto f = form(false);
    EXPECT_TRUE(f->RzRadioGroup1->isHidden());
    EXPECT_EQ(f->A_Num_Per, server::accounts::kOpeningVoucherKey);
    EXPECT_EQ(f->Selected_Sanad_A_Num, server::accounts::kOpeningVoucherKey);
    EXPECT_EQ(f->DateBox->text(), u"1404/01/01"_s);
    EXPECT_FALSE(f->cxLabel1->isHidden()); // empty and balanced

    // The opening header still exists at this point, so this shows that an OpenAcc row takes
    // precedence over the fallback.
    const int other = voucher(10000, 10000);
    special(other, u"OpenAcc"_s, QString());
    auto g = form(false);
    EXPECT_EQ(g->A_Num_Per, other);
    EXPECT_EQ(g->View1->rowCount(), 2);
}

TEST_P(UFinalSanadTest, ExportIsRefusedWithoutTheFlag)
{
    const int per = voucher(10000, 10000);
    special(per, u"CloseAcc"_s, u"Per"_s);
    auto f = form(true);
    // The flags are global and are cleared just before the call, so the refusal is tested on a
    // form that already has lines to export.
    GroupWorkFlags = 0;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->ExportLines(gridkit::GridExportFormat::Xml));
    EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
}

TEST_P(UFinalSanadTest, LinkColumnsAreHiddenAndHoldTheLinesSourceDocument)
{
    const int open = voucher(10000, 10000);
    special(open, u"OpenAcc"_s, QString());
    db().exec(uR"sql(INSERT INTO LinkNumber (NuFO, NuMoney) VALUES (77, 12))sql"_s);
    // The key is read back because the insert did not supply it; the credit line is then tied to
    // it through Act_Code.
    const qint64 link = scalar(uR"sql(SELECT LinkId FROM LinkNumber WHERE NuFO = 77)sql"_s);
    db().exec(uR"sql(UPDATE Sanad SET Act_Code = :L WHERE Num = :A AND Type = 1)sql"_s,
              {{u"L"_s, link}, {u"A"_s, open}});
    auto f = form(false);
    ASSERT_EQ(f->View1->rowCount(), 2);
    const int nuFo = gridkit::columnOfKey(*f->View1, u"NuFO"_s);
    const int nuMoney = gridkit::columnOfKey(*f->View1, u"NuMoney"_s);
    const int type = gridkit::columnOfKey(*f->View1, u"Type"_s);
    // Columns are found by key, so the test does not depend on their positions. The lower bound is
    // asserted first, as an index below zero would name no column.
    for (int column : {nuFo, nuMoney, type, gridkit::columnOfKey(*f->View1, u"Act_Code"_s)}) {
        ASSERT_GE(column, 0);
        EXPECT_TRUE(f->View1->isColumnHidden(column));
    }
    // The debit line first; only the credit line came from a document.
    EXPECT_EQ(f->View1->item(0, type)->text(), u"0"_s);
    // A line without a source document shows an empty cell, not a zero.
    EXPECT_EQ(f->View1->item(0, nuFo)->text(), QString());
    EXPECT_EQ(f->View1->item(1, nuFo)->text(), u"77"_s);
    EXPECT_EQ(f->View1->item(1, nuMoney)->text(), u"12"_s);
    EXPECT_EQ(code(*f, 1), kBank);
    // The four link columns are in the grid but hidden, and the snapshot used for exports has to
    // leave them out, giving six captions.
    EXPECT_EQ(gridkit::snapshotOf(*f->View1, u"t"_s).captions.size(), 6)
        << "exports show what the grid shows";
}

OUTLET_ON_FORM_ENGINES(UFinalSanadTest);

} // namespace
