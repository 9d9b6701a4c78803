// The distribution receipt offscreen on both engines: the settlement kind's discount and lists, the
// exact-amount rule of the issue, the sale linked and marked by the issue, and closing.

#include "MoneyFormsFixture.h"

#include "core/base/SolarDate.h"
#include "core/ui/ListRows.h"
#include "payments/TmpMoneyVoucherStore.h"
#include "payments/URts_DVajh.h"
#include "server/payments/Settlement.h"

#include <QLabel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace rts_dvajh_test
{

class RtsDVajhTest : public MoneyFormsFixture
{
protected:
    void SetUp() override
    {
        MoneyFormsFixture::SetUp();
        exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Note)
                    VALUES (101, 1, :D, :Acc, 'فروش'))sql"_s,
             {{u"D"_s, DateToSolarStr(QDate::currentDate())}, {u"Acc"_s, buyer}});
        engine::Transaction tx(*y->year);
        server::payments::openSaleSettlement(*y->year, 1, 1'000'000LL * 10000, QString());
        tx.commit();
        // 1: 20,000 off, cash; 2: 1 percent, term cheques; 3: no list; 4: 20,000 off, the other cash kind.
        for (const auto& [id, lists, by, value] :
             {std::tuple{1, 1, u"A"_s, 20'000}, std::tuple{2, 3, u"P"_s, 1}, std::tuple{3, 0, u"A"_s, 0},
              std::tuple{4, 2, u"A"_s, 20'000}})
            exec(uR"sql(INSERT INTO Rts_BalanceKind (CB_ID, CB_Name, DVajhKind_ID, AffectBY, AffectValue)
                        VALUES (:Id, :N, :L, :By, :V))sql"_s,
                 {{u"Id"_s, id},
                  {u"N"_s, u"روش "_s + QString::number(id)},
                  {u"L"_s, lists},
                  {u"By"_s, by},
                  {u"V"_s, qint64(value) * 10000}});
        ResidVajhCall = PropertyResidVajh{};
        ResidVajhCall.Nu_CalledForm = 1;
        ResidVajhCall.TmpSerry_CallForm = -1;
        ResidVajhCall.RV_CFAF = A_Yes;
        ResidVajhCall.RV_CFK = CF_VajhFactor;
        ResidVajhCall.RV_TK = CRT_GuyCode;
        ResidVajhCall.TRV_GuyCode = u"00001"_s;
        ResidVajhCall.TRV_AccCode = buyer;
        ResidVajhCall.TRV_Price = rials(1'000'000);
        ResidVajhCall.CalledFromFFo = true;
    }
    void TearDown() override
    {
        form.reset();
        MoneyFormsFixture::TearDown();
    }
    TFRts_DVajh& open(int kind)
    {
        form = std::make_unique<TFRts_DVajh>();
        form->setBalanceKind(kind);
        return *form;
    }
    bool cash(qint64 amount)
    {
        payments::CashLineValues v;
        v.account = kBox;
        v.date = DateToSolarStr(QDate::currentDate());
        v.amount = rials(amount);
        v.desc = u"نقد"_s;
        return form->SaveCashLine(v);
    }
    std::unique_ptr<TFRts_DVajh> form;
};

TEST_P(RtsDVajhTest, IssuesOnlyWhenLinesAndDiscountMakeTheSaleExactly)
{
    TFRts_DVajh& f = open(1);
    EXPECT_EQ(f.Discount(), rials(20'000));
    ASSERT_TRUE(cash(979'999));
    for (qint64 extra : {0, 2}) {
        SCOPED_TRACE(extra);
        if (extra > 0)
            ASSERT_TRUE(cash(extra));
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_FALSE(f.IssueRtsVajh(0, false));
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFRts_DVajh::AmountMismatchText())});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 0);
        EXPECT_TRUE(y->year->scalar(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 1"_s).isNull());
    }
    ASSERT_TRUE(payments::DeleteTmpVajhLine(f.cashLines()->value(1, u"V_SysNo"_s).toLongLong(), u"T"_s));
    ASSERT_TRUE(cash(1));
    f.RefreshLines();
    EXPECT_EQ(f.Total(), rials(1'000'000));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        ASSERT_TRUE(f.IssueRtsVajh(0, false));
    }
    const qint64 number = count(u"SELECT Nu_Vajh FROM H_Vajh"_s);
    EXPECT_EQ(count(u"SELECT Tot_Vajh FROM H_Vajh"_s), 1'000'000LL * 10000);
    EXPECT_EQ(count(u"SELECT Takhfif_Vajh FROM H_Vajh"_s), 20'000LL * 10000);
    EXPECT_EQ(count(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 1"_s), number);
    EXPECT_EQ(
        count(u"SELECT HowMoney FROM D_Fo_Liqui WHERE Nu_Fo = 1 AND Nu_Vajh = :N"_s, {{u"N"_s, number}}),
        1'000'000LL * 10000);
    EXPECT_EQ(count(u"SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = 1"_s), 1'000'000LL * 10000);
}

TEST_P(RtsDVajhTest, TheKindDecidesWhichListIsShown)
{
    struct Case {
        const char* what;
        int kind;
        bool cash, cheques;
    };
    const Case cases[] = {
        {"cash kind 1", 1, true, false},
        {"cash kind 2", 4, true, false},
        {"term cheques", 2, false, true},
        {"another kind leaves both hidden", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFRts_DVajh& f = open(c.kind);
        EXPECT_EQ(f.levelShown(TFRts_DVajh::LNaghdi), c.cash);
        EXPECT_EQ(f.levelShown(TFRts_DVajh::LModati), c.cheques);
        form->FormClose();
    }
}

TEST_P(RtsDVajhTest, ChangingTheKindDeletesTheCurrentLineAndRecomputesTheDiscount)
{
    TFRts_DVajh& f = open(1);
    ASSERT_TRUE(cash(500));
    ASSERT_EQ(f.cashLines()->rowCount(), 1);
    f.setBalanceKind(2);
    EXPECT_EQ(f.cashLines()->rowCount(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id"_s, {{u"Id"_s, f.TmpVajhID}}), 0);
    EXPECT_EQ(f.Discount(), rials(10'000)); // one percent of 1,000,000
    EXPECT_EQ(count(u"SELECT Takhfif FROM TmpHVajh WHERE Id_Vajh = :Id"_s, {{u"Id"_s, f.TmpVajhID}}),
              10'000LL * 10000);
}

TEST_P(RtsDVajhTest, AKindWithoutDiscountForTheSaleKeepsTheDiscountAtZero)
{
    ResidVajhCall.TRV_AccCode = seller; // not the sale's party: the function answers no row
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    TFRts_DVajh& f = open(1);
    EXPECT_EQ(messages(dialogs), QStringList{normalized(TFRts_DVajh::KindNotDefinedText())});
    EXPECT_EQ(f.Discount(), Currency());
    EXPECT_FALSE(f.levelShown(TFRts_DVajh::LNaghdi));
}

TEST_P(RtsDVajhTest, ClosingEnablesTheReceivablesFormEvenWhenTheUserStays)
{
    QWidget opener;
    opener.setEnabled(false);
    TFRts_DVajh& f = open(1);
    f.setOpener(&opener);
    ASSERT_TRUE(cash(100));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        EXPECT_FALSE(f.FormClose());
    }
    EXPECT_TRUE(opener.isEnabled());
    opener.setEnabled(false);
    const qint64 tmp = f.TmpVajhID;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        EXPECT_TRUE(f.FormClose());
    }
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :Id"_s, {{u"Id"_s, tmp}}), 0);
}

OUTLET_ON_ALL_ENGINES(RtsDVajhTest);

} // namespace rts_dvajh_test
