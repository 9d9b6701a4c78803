// The details tab of a correction on both engines: the visitor list by region and agreement, the visitor's
// wage computed again at save on the corrected amount and written as the invoice's commission row, the
// market-man's commission from his percent, the cost account chosen on the picker's accounts page and the
// expense centre's tab.
#include "EditBillFixture.h"

#include "base/SolarDate.h"
#include "core/ui/CorrectionLinePicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/ListRows.h"
#include "core/ui/VisitorChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using editbilltest::EditBillFixture;
using editbilltest::messages;
using testsupport::ScriptedDialogs;

namespace editbilldetailstest
{

// Covers what the details tab adds to a correction: who earns a commission and how much, which
// account bears the costs, and the expense centre. The set-up lays out visitors, agreements and a
// wage of 2%, and the tests issue invoices on the server, open the correction and act through the
// form's handlers. Choices go to the temporary copy or wait in the boxes until the save, so checks
// read the copy first and the issued tables after a save.
class UEditBillDetailsTest : public EditBillFixture
{
protected:
    void SetUp() override
    {
        EditBillFixture::SetUp();
        exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 20)"_s, {{u"K"_s, kA}});
        exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 20)"_s, {{u"K"_s, kB}});
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_Edit);
        // The party's region 4 names V1. V2 works for customers ('OC'); V3 is idle, V4's agreement ended,
        // V5's names no wage kind.
        exec(u"INSERT INTO Guy_Region (GR_Id, GR_Name, GR_Visitor) VALUES (4, 'شمال', 'V1')"_s);
        // Region 5 is not the party's, so V2 should appear only when every visitor is asked for.
        exec(u"INSERT INTO Guy_Region (GR_Id, GR_Name, GR_Visitor) VALUES (5, 'جنوب', 'V2')"_s);
        exec(uR"sql(INSERT INTO WageKind (WK_ID, WK_Name, WK_KindOfCalc, WK_BaseOfDecision, WK_ShapeOfCalc,
            WK_TimeOfCalc) VALUES (1, 'درصد فاکتور', 'Y', 'F', 'D', 'OT'))sql"_s);
        // Wage kind 1 pays 2% of the invoice, which gives 200 on the corrected 10,000 expected
        // below.
        exec(u"INSERT INTO WageFactor (WkID, PricePercent) VALUES (1, 2)"_s);
        struct Visitor {
            const char *code, *name;
            int active;
            const char *to, *type;
            QVariant kind;
        };
        // Agreements are numbered from 1 in the order of the list, so V1 holds agreement 1 and V4
        // agreement 4. The expected values in the tests rely on that order.
        int agreement = 0;
        for (const Visitor& v : {Visitor{"V1", "ويزيتور يک", 1, "1499/12/29", "OT", 1},
                                 Visitor{"V2", "ويزيتور دو", 1, "1499/12/29", "OC", QVariant()},
                                 Visitor{"V3", "ويزيتور سه", 0, "1499/12/29", "OT", 1},
                                 Visitor{"V4", "ويزيتور چهار", 1, "1400/12/29", "OT", 1},
                                 Visitor{"V5", "ويزيتور پنج", 1, "1499/12/29", "OT", QVariant()}}) {
            exec(u"INSERT INTO Visitor (V_Code, V_Name, V_IsActive) VALUES (:C, :N, :A)"_s,
                 {{u"C"_s, QString::fromUtf8(v.code)},
                  {u"N"_s, QString::fromUtf8(v.name)},
                  {u"A"_s, v.active}});
            // A visitor without a wage kind is bound as a null of integer type, so the column
            // receives NULL through a parameter that still has a type.
            exec(
                uR"sql(INSERT INTO Visitor_Agreement (AgreeID, V_Code, AzDate, TaDate, V_KindOfWageID, CalcType)
                VALUES (:Id, :C, '1400/01/01', :To, :K, :T))sql"_s,
                {{u"Id"_s, ++agreement},
                 {u"C"_s, QString::fromUtf8(v.code)},
                 {u"To"_s, QString::fromUtf8(v.to)},
                 {u"K"_s, v.kind.isValid() ? v.kind : QVariant(QMetaType::fromType<int>())},
                 {u"T"_s, QString::fromUtf8(v.type)}});
        }
        // The new person is marked as a market-man with a default of 10 percent, which the form is
        // expected to offer when he is chosen.
        exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_IsMarketMan, P_MarketManDefValue)
            VALUES ('000002', 'بازارياب دو', 1, 10))sql"_s);
        exec(u"INSERT INTO ExpenseCenter (ExC_Code, ExC_Name) VALUES ('E1', 'مرکز يک')"_s);
    }
    void TearDown() override
    {
        CorrectionLineHook.withdraw();
        CounterPartyPickerHook.withdraw();
        EditBillFixture::TearDown();
    }

    // The editor of the kind on the number, with the correction open.
    TFEditBill& correcting(Type_EBill kind, qint64 number)
    {
        TFEditBill& e = open(kind);
        load(QString::number(number));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the correction-mode message
        e.dxButton3Click();
        EXPECT_GT(e.TmpNumber, 0);
        return e;
    }
    // The issued invoice's commission row of a visitor, as the issuing procedures keep it.
    void issuedCommission(Type_EBill kind, qint64 number, const QString& visitor, qint64 agreement)
    {
        // The header table and its number column are taken from the invoice kind, so the helper
        // can serve sales and returns alike.
        const documents::EditBillKind& k = documents::editBillKind(kind);
        const QVariant link = scalar(u"SELECT IdLinkNumber FROM %1 WHERE %2 = :N"_s.arg(
                                         QLatin1String(k.headerTable), QLatin1String(k.numberColumn)),
                                     {{u"N"_s, number}});
        // A price of 1 and a wording of its own make the old row easy to tell from the one the
        // save computes. Commission rows hang on the header's link number, not on the invoice
        // number.
        exec(
            uR"sql(INSERT INTO FKarmozd (RowID, F_LinkID, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)
            VALUES (:R, :L, :V, :A, 1, 'کارمزد صادر شده', 'F'))sql"_s,
            {{u"R"_s, 900000 + number}, {u"L"_s, link}, {u"V"_s, visitor}, {u"A"_s, agreement}});
    }
    // Each row becomes one text such as V1|1|200|description|F, with padded codes trimmed. An
    // invoice without commission gives an empty list.
    QStringList commissionsOf(Type_EBill kind, qint64 number)
    {
        const documents::EditBillKind& k = documents::editBillKind(kind);
        QStringList out;
        for (const engine::Row& r :
             y->year
                 ->query(
                     u"SELECT W.V_Code, W.V_AgreeID, W.K_Price, W.K_SanadDesc, W.ShapeOfSabt FROM FKarmozd W "
                     u"JOIN %1 H ON H.IdLinkNumber = W.F_LinkID WHERE H.%2 = :N ORDER BY W.RowID"_s.arg(
                         QLatin1String(k.headerTable), QLatin1String(k.numberColumn)),
                     {{u"N"_s, number}})
                 .rows)
            out << u"%1|%2|%3|%4|%5"_s.arg(r[0].toString().trimmed(), r[1].toString(),
                                           Currency::fromRaw(r[2].toLongLong()).formatGrouped(),
                                           r[3].toString(), r[4].toString().trimmed());
        return out;
    }
    static QStringList visitorsShown(const QComboBox& box)
    {
        QStringList codes;
        // Counting starts at 1 because item 0 is the blank choice. The agreement travels with each
        // item under its own role.
        for (int i = 1; i < box.count(); ++i)
            codes << box.itemData(i).toString() + u'/' + box.itemData(i, kVisitorAgreementRole).toString();
        codes.sort(); // the names' order is the engine's collation
        return codes;
    }
    // The line of the item gets the quantity through the line entry (F4).
    void changeQuantity(TFEditBill& e, const QString& kala, double qty)
    {
        CorrectionLineHook.publish([&](const CorrectionLineRequest& r) {
            y->year->exec(u"UPDATE TmpDFactor SET K_Qty1 = :Q WHERE RowID = :R"_s,
                          {{u"Q"_s, qty}, {u"R"_s, r.rowId}});
            return CorrectionLineAnswer{true, r.rowId};
        });
        // The row is looked up by goods code, so the helper does not depend on the order in which
        // the lines are shown.
        const int row = e.lineRows()->findRow(u"K_Code"_s, kala);
        ASSERT_GE(row, 0);
        e.GvKala->setCurrentIndex(e.lineRows()->index(row, 0));
        ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::Key_F4)));
        // The hook refers to this method's parameters, so it must not outlive the call.
        CorrectionLineHook.withdraw();
    }
    bool save(TFEditBill& e)
    {
        ScriptedDialogs dialogs;
        // One OK is enough for the success message and for a refusal alike; the returned value
        // tells which it was.
        dialogs.answer(MrOk);
        return e.SaveEditedBill(false);
    }
};

// Sets the region and the box that shows everyone by hand and reads the list again each time. V3,
// V4 and V5 must never appear. V2 has no wage kind either, yet is offered because his agreement is
// of type OC, while V5's type OT needs one.
TEST_P(UEditBillDetailsTest, TheVisitorListFollowsTheRegionAndTheAgreements)
{
    issueReturn(30);
    TFEditBill& e = correcting(TEB_BFO, 30);
    ASSERT_EQ(e.RegionId, 4);
    struct Case {
        const char* what;
        bool all;
        int region;
        QStringList shown; // code/agreement
    };
    for (const Case& c : {Case{"the party's region", false, 4, {u"V1/1"_s}},
                          Case{"every visitor", true, 4, {u"V1/1"_s, u"V2/2"_s}},
                          Case{"a party without a region", false, 0, {}},
                          Case{"every visitor, no region", true, 0, {u"V1/1"_s, u"V2/2"_s}}}) {
        SCOPED_TRACE(c.what);
        e.RegionId = c.region;
        e.cxCheckBox1->setChecked(c.all);
        // Changing the box from code does not count as a click, so the handler is called directly
        // to fill the list again.
        e.cxCheckBox1Click();
        EXPECT_EQ(e.cxLoockUpVisitor->itemText(0), QString());
        EXPECT_EQ(visitorsShown(*e.cxLoockUpVisitor), c.shown);
    }
}

// The issued visitor stays chosen when the correction opens and the save writes his wage on the corrected
// amount (2% of the invoice); no visitor chosen leaves the invoice without a commission row.
TEST_P(UEditBillDetailsTest, TheSaveWritesTheVisitorsWageOnTheCorrectedAmount)
{
    const QString computed = u"محاسبه كارمزد مربوطه"_s;
    struct Case {
        const char* what;
        qint64 number;
        QString visitor;
        qint64 agreement;
        bool clear; // the user empties the box
        QStringList after;
    };
    const std::vector<Case> cases = {
        {"the region's visitor", 31, u"V1"_s, 1, false, {u"V1|1|200|%1|F"_s.arg(computed)}},
        // No longer offered (his agreement ended), yet the copy's visitor stays, his wage by the rules in
        // force on the date: none.
        {"a visitor whose agreement ended", 32, u"V4"_s, 4, false, {u"V4|4|0|%1|F"_s.arg(computed)}},
        {"the visitor taken off", 33, u"V1"_s, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        issueReturn(c.number);
        // The commission row has to exist before the correction opens, because the copy takes its
        // visitor from the issued invoice.
        issuedCommission(TEB_BFO, c.number, c.visitor, c.agreement);
        TFEditBill& e = correcting(TEB_BFO, c.number);
        EXPECT_EQ(e.cxLoockUpVisitor->currentData().toString(), c.visitor);
        EXPECT_EQ(e.PG_PosrantKind->currentWidget(), e.Tb_NewPorsant);
        if (c.clear) {
            // Item 0 is the blank one, which stands for no visitor. The handler is then called so
            // that the form takes note of the choice.
            e.cxLoockUpVisitor->setCurrentIndex(0);
            e.cxLoockUpVisitorChange();
        }
        // A 2 becomes 5: 5 x 1,500 + 2,500.
        changeQuantity(e, kA, 5);
        ASSERT_EQ(e.cxTotPrice->text(), grouped(10000));
        ASSERT_TRUE(save(e));
        // The old row with a price of 1 must be gone. V1 earns 2% of 10,000 = 200, V4 keeps a row
        // with 0, and with the visitor taken off no row is left.
        EXPECT_EQ(commissionsOf(TEB_BFO, c.number), c.after);
    }
}

TEST_P(UEditBillDetailsTest, AMarketMansPercentBecomesHisCommissionOnTheSale)
{
    // Stock for the sale through a purchase, then the sale: A 2 at 1,500.
    issueByServer(TEB_KH, 34, {{kA, 10, 1000}});
    issueByServer(TEB_FO, 35, {{kA, 2, 1500}});
    TFEditBill& e = correcting(TEB_FO, 35);
    const auto header = [&] {
        const engine::ResultSet r = y->year->query(
            u"SELECT PCode_MarketMan, MarketManPrice, MarketManDesc FROM TmpHFactor WHERE Id = :T"_s,
            {{u"T"_s, e.TmpNumber}});
        return QStringList{r.rows[0][0].toString().trimmed(), QString::number(r.rows[0][1].toLongLong()),
                           r.rows[0][2].toString()};
    };
    const QString desc = u"حق العمل بازارياب دو بابت بازاريابي فاکتور 35"_s;
    // Only active market-men are offered.
    ASSERT_EQ(e.Co_MarketMan->findData(u"000001"_s), -1);
    // Choosing the man brings his default of 10 percent and writes the commission at once: 10% of
    // 3,000 is 300, stored on the copy with a description naming him and the invoice.
    e.Co_MarketMan->setCurrentIndex(e.Co_MarketMan->findData(u"000002"_s));
    e.Co_MarketManChange();
    EXPECT_EQ(e.RzSpinEdit2->value(), 10);
    EXPECT_EQ(e.Cx_PorsantPrice->text(), grouped(300));
    EXPECT_EQ(header(), (QStringList{u"000002"_s, QString::number(raw(300)), desc}));
    EXPECT_TRUE(e.SaveEnabled());
    // 12.5% of 3,000 is 375; a percent of 0 writes 0; 12.5% of 3,004 is 375.5, to the even 376.
    e.RzSpinEdit2->setValue(12.5);
    e.SpeedButton6Click();
    EXPECT_EQ(header()[1], QString::number(raw(375)));
    e.RzSpinEdit2->setValue(0);
    e.SpeedButton6Click();
    EXPECT_EQ(header()[1], u"0"_s);
    // The total is typed into the box only, to get a half: the commission is worked out from the
    // amount shown on the form, not from the copy's lines.
    e.cxTotPrice->setText(grouped(3004));
    e.RzSpinEdit2->setValue(12.5);
    e.SpeedButton6Click();
    EXPECT_EQ(e.Cx_PorsantPrice->text(), grouped(376));
    // A description typed is written as it stands.
    e.Cx_MarketManDesc->setText(u"پورسانت ويژه"_s);
    e.WriteMarketManCommission();
    EXPECT_EQ(header(), (QStringList{u"000002"_s, QString::number(raw(376)), u"پورسانت ويژه"_s}));
    ASSERT_TRUE(save(e));
    const engine::ResultSet sale =
        y->year->query(u"SELECT PCode_MarketMan, MarketManPrice, MarketManDesc FROM H_FO WHERE NuFO = 35"_s);
    // The save carries the three commission fields over as they stood on the copy. It does not
    // work out the 376 again from the real total of 3,000.
    EXPECT_EQ(sale.rows[0][0].toString().trimmed(), u"000002"_s);
    EXPECT_EQ(sale.rows[0][1].toLongLong(), raw(376));
    EXPECT_EQ(sale.rows[0][2].toString(), u"پورسانت ويژه"_s);
}

TEST_P(UEditBillDetailsTest, TheCostAccountIsChosenOnThePickersAccountsPage)
{
    issueReturn(36);
    TFEditBill& e = correcting(TEB_BFO, 36);
    CounterPartyPickRequest seen;
    CounterPartyPickAnswer next;
    // The hook returns whatever the current case has put into next, and keeps the request for the
    // checks after the loop.
    CounterPartyPickerHook.publish([&](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
        seen = r;
        a = next;
    });
    struct Case {
        const char* what;
        CounterPartyPickResult result;
        TSelectedKind kind;
        QString code, name, message;
        QString accCode, accName; // after
    };
    const QString none = u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s;
    // The cases follow on from each other: cancelling must leave the account chosen just before
    // it, and an answer with nothing selected empties both boxes.
    for (const Case& c :
         {Case{"an account", CPR_OK, SK_AccCode, kBareAcc, u"حساب آزاد"_s, {}, kBareAcc, u"حساب آزاد"_s},
          Case{"cancelled", CPR_Cancel, SK_AccCode, kHolderAcc, u"x"_s, {}, kBareAcc, u"حساب آزاد"_s},
          Case{"a party's account under the heading",
               CPR_OK,
               SK_GuyCode,
               kPartyAcc,
               u"شرکت نمونه"_s,
               {},
               kPartyAcc,
               u"شرکت نمونه"_s},
          Case{"nothing suitable", CPR_OK, SK_NonSelected, {}, {}, none, {}, {}}}) {
        SCOPED_TRACE(c.what);
        next = {};
        next.modalResult = c.result;
        next.Selected_TH.TH_SelectedKind = c.kind;
        // For a party the code and the account differ, so this case shows that the box takes the
        // account and not the party's code.
        next.Selected_TH.TH_Code = c.kind == SK_GuyCode ? u"00001"_s : c.code;
        next.Selected_TH.TH_Name = c.name;
        next.Selected_TH.TH_Dem_AccCode = c.code;
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        e.AccNameButtonClick();
        EXPECT_EQ(messages(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(e.Acc_Code->text(), c.accCode);
        EXPECT_EQ(e.AccName->text(), c.accName);
    }
    // Only the accounts page may be open in the picker, as costs are posted to an account and not
    // to a party or a person.
    EXPECT_EQ(seen.TH_ViewKind, THVK_AccCode);
    EXPECT_FALSE(seen.TabGyysEnabled);
    EXPECT_FALSE(seen.TabPersonnelEnabled);
    EXPECT_TRUE(seen.TabAccCodeEnabled);
    EXPECT_EQ(seen.Demand_Code_On, u"2001"_s); // the creditors heading
    EXPECT_TRUE(e.SaveEnabled());
    // The account reaches the copy with the costs at save; a refused save keeps what it wrote.
    next = {};
    next.modalResult = CPR_OK;
    next.Selected_TH.TH_SelectedKind = SK_AccCode;
    next.Selected_TH.TH_Code = next.Selected_TH.TH_Dem_AccCode = kBareAcc;
    e.AccNameButtonClick();
    e.cxHazinehHaml->setText(u"1,000"_s);
    // Changing the date on the server makes the save fail on purpose. A successful save would
    // delete the copy, and there would be nothing left in which to read the account and the costs.
    y->year->call(u"Change_Factor_Date;1"_s,
                  {{u"F_Kind"_s, 3}, {u"Nu_factor"_s, 36}, {u"NewDate"_s, u"1403/06/01"_s}});
    EXPECT_FALSE(save(e));
    const engine::ResultSet copy = y->year->query(
        u"SELECT AccCode_HazFactor, Pr_Haz_Haml FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, e.TmpNumber}});
    EXPECT_EQ(copy.rows[0][0].toString().trimmed(), kBareAcc);
    EXPECT_EQ(copy.rows[0][1].toLongLong(), raw(1000));
}

TEST_P(UEditBillDetailsTest, TheExpenseCentreTabReadsItsListAndTheSaveWritesIt)
{
    issueReturn(37);
    TFEditBill& e = correcting(TEB_BFO, 37);
    // A centre defined while the form is open is offered when the tab is shown.
    exec(u"INSERT INTO ExpenseCenter (ExC_Code, ExC_Name) VALUES ('E2', 'مرکز دو')"_s);
    ASSERT_EQ(e.LookupMH->findData(u"E2"_s), -1);
    // The list was read when the correction opened and does not know the new centre. Showing the
    // tab reads it again.
    e.PageTabs->setCurrentWidget(e.Tb_MarkazeHazineh);
    ASSERT_GE(e.LookupMH->findData(u"E2"_s), 0);
    e.LookupMH->setCurrentIndex(e.LookupMH->findData(u"E2"_s));
    // Setting the index from code does not send activated, the signal of a user's choice, so it is
    // sent by hand to make the form notice the change.
    emit e.LookupMH->activated(e.LookupMH->currentIndex());
    EXPECT_TRUE(e.SaveEnabled());
    ASSERT_TRUE(save(e));
    EXPECT_EQ(scalar(u"SELECT ExC_Code FROM H_BFO WHERE NuBFO = 37"_s).toString().trimmed(), u"E2"_s);
}

TEST_P(UEditBillDetailsTest, ACommissionNeedsTheGoodsFirst)
{
    issueReturn(38);
    TFEditBill& e = correcting(TEB_BFO, 38);
    // With the lines gone from the copy and the totals read again, there is no amount on which a
    // commission could be based.
    exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, e.TmpNumber}});
    e.RefreshTempTotals();
    for (QComboBox* box : {e.cxLoockUpVisitor, e.Co_MarketMan}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The market-man's box switches to the goods tab, so each round starts again from the
        // details tab.
        e.PageTabs->setCurrentWidget(e.Tb_Detail);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The press is delivered directly and handled before the call returns, so the message is
        // already recorded when it is compared.
        QCoreApplication::sendEvent(box, &press);
        EXPECT_EQ(messages(dialogs), QStringList{TFEditBill::NoGoodsYetText()});
        // The market-man's box shows the lines first.
        EXPECT_EQ(e.PageTabs->currentWidget() == e.Tb_Kala, box == e.Co_MarketMan);
    }
}

OUTLET_ON_FORM_ENGINES(UEditBillDetailsTest);

} // namespace editbilldetailstest
