// Header totals of a temporary invoice, written by every path that changes its rows, and the
// additions and deductions with their in-use check, on both engines.
#include "InvoicesFixture.h"

#include "server/company/OuProcedures.h"
#include "server/engine/EngineError.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;

namespace
{

// Writes to temporary invoices through procedures and direct SQL, then reads the header back to
// see that its stored totals follow the rows. Fixture helpers create the headers, lines and OU
// definitions that a test needs. The totals test is one running scenario whose steps build on each
// other; the other tests check return codes together with the rows left behind. The last one opens
// further connections under other workstation names, because the hold on a header belongs to a
// workstation.
class TmpInvoiceTotalsTest : public InvoicesFixture
{
};

// Prints the fields in the order in which the step table lists its expected values, so a printed
// total can be matched to its column by position.
std::ostream& operator<<(std::ostream& os, const InvoicesFixture::Totals& t)
{
    return os << "items " << t.items << ", price " << t.sumPrice << ", takhfif " << t.sumTakhfif << ", un "
              << t.unTakhfif << ", tot takhfif " << t.totTakhfif << ", tax " << t.sumTax << ", profit "
              << t.sumProfit << ", af " << t.afzayandeh << ", ka " << t.kahandeh << ", karmozd " << t.karmozd
              << ", payable " << t.totPrice;
}

// Compares the entire header after each step, so a step that upsets an unrelated total fails too.
// Expected rows are cumulative: moving or removing a step can change the rows after it. The
// payable works out as price - total discount + tax + additions - deductions, for example 251 - 17
// + 0 + 60 - 15 = 279 once the second line is deleted.
TEST_P(TmpInvoiceTotalsTest, HeaderIsCurrentAfterEveryWriteWhateverWroteIt)
{
    const qint64 h = newHeader();
    const qint64 other = newHeader(); // its rows never reach h
    const qint64 addition = newOu(u"هزينه حمل"_s, true);
    const qint64 deduction = newOu(u"تخفيف نقدي"_s, false);
    // Filled in by the first two steps and read by later ones. The lambdas capture by reference,
    // so they see the ids once those steps have run.
    qint64 l1 = 0, l2 = 0;
    const auto exec = [this](const QString& sql, engine::Params p) { db->exec(sql, p); };
    const engine::Params hp{{u"H"_s, h}};
    struct Step {
        const char* what;
        // Returns void, which lets a step use ASSERT_EQ. A failed one leaves only the lambda, and
        // the loop still goes on to compare the totals.
        std::function<void()> write;
        Totals expected; // items, price, takhfif, un, tot takhfif, tax, profit, af, ka, karmozd, payable
    } steps[] = {
        {"a line with fractions, discount, tax and duty",
         [&] {
             // 2.5 × 100.5 = 251.25 is kept as 251. Tax 9 and duty 3 form one tax figure of 12,
             // and 251 - 10 + 12 = 253; the profit of 20 stays out of the payable.
             l1 = addLine(h, {kA, 2.5, 100.5, 10, 9, 3, 20});
         },
         {1, 251, 10, 0, 10, 12, 20, 0, 0, 0, 253}},
        {"tax without duty; 1.3333 x 3 is 3",
         [&] {
             // 1.3333 × 3 = 3.9999 is cut down, not rounded to 4, so the price goes from 251 to
             // 254.
             l2 = addLine(h, {kB, 1.3333, 3, 0, 1});
         },
         {2, 254, 10, 0, 10, 13, 20, 0, 0, 0, 257}},
        {"an award line is outside the payable",
         [&] {
             // The line is tied to l1. Its amount, tax and profit reach none of the totals, and
             // items stays 2.
             addLine(h, {kC, 1, 50, 0, 5, 2, 4, u"A"_s, double(l1)});
         },
         {2, 254, 10, 0, 10, 13, 20, 0, 0, 0, 257}},
        {"another invoice's line",
         [&] {
             addLine(other, {kA, 1, 1000});
         },
         {2, 254, 10, 0, 10, 13, 20, 0, 0, 0, 257}},
        {"the form's direct edit of quantity, price and discount",
         [&] {
             // Money columns hold ten-thousandths while K_Qty1 holds the plain quantity: 250000 is
             // 25 and 50000 is 5. Line l2 goes from 3 to 4 × 25 = 100, so the price is 251 + 100 =
             // 351 and the discount 10 + 5 = 15.
             exec(
                 uR"sql(UPDATE TmpDFactor SET K_Qty1 = 4, Price = 250000, Takhfif = 50000 WHERE RowID = :R)sql"_s,
                 {{u"R"_s, l2}});
         },
         {2, 351, 15, 0, 15, 13, 20, 0, 0, 0, 349}},
        {"tax recalculated by a direct update",
         [&] {
             // Removes the 12 of tax and duty on l1. The 1 on l2 remains, and the payable falls
             // from 349 to 337.
             exec(uR"sql(UPDATE TmpDFactor SET K_Tax = 0, K_Duty = 0 WHERE Id = :H AND RowID = :R)sql"_s,
                  {{u"H"_s, h}, {u"R"_s, l1}});
         },
         {2, 351, 15, 0, 15, 1, 20, 0, 0, 0, 337}},
        {"profit recalculated by a direct update",
         [&] {
             // The K_Kind filter passes over the award line and puts 7 on both ordinary lines,
             // which gives 14.
             exec(uR"sql(UPDATE TmpDFactor SET K_Profit = 70000 WHERE Id = :H AND K_Kind = 'F')sql"_s, hp);
         },
         {2, 351, 15, 0, 15, 1, 14, 0, 0, 0, 337}},
        {"an invoice discount written on the header",
         [&] { exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = 70000 WHERE Id = :H)sql"_s, hp); },
         {2, 351, 15, 7, 22, 1, 14, 0, 0, 0, 330}},
        {"an addition through N_TmpBill_OU",
         [&] { ASSERT_EQ(addOu(h, addition, 40, u"هزينه حمل"_s), TmpOuAdded); },
         {2, 351, 15, 7, 22, 1, 14, 40, 0, 0, 370}},
        {"a deduction through N_TmpBill_OU",
         [&] { ASSERT_EQ(addOu(h, deduction, 15, u"تخفيف نقدي"_s), TmpOuAdded); },
         {2, 351, 15, 7, 22, 1, 14, 40, 15, 0, 355}},
        {"the picker's edit of an addition",
         [&] {
             // 600000 is 60 in place of 40, so the payable rises by the difference, from 355 to
             // 375.
             exec(uR"sql(UPDATE TmpFOU SET OU_Price = 600000 WHERE H_Id = :H AND OU_Id = :Ou)sql"_s,
                  {{u"H"_s, h}, {u"Ou"_s, addition}});
         },
         {2, 351, 15, 7, 22, 1, 14, 60, 15, 0, 375}},
        {"a commission row is not payable",
         [&] {
             exec(uR"sql(INSERT INTO TmpFKarmozd (H_Id, V_Code, K_Price) VALUES (:H, 'V1', 10000000))sql"_s,
                  hp);
         },
         {2, 351, 15, 7, 22, 1, 14, 60, 15, 1000, 375}},
        {"a line deleted by the form",
         [&] {
             // With l2 go its price of 100, discount of 5, tax of 1 and profit of 7: 375 - 100 + 5
             // - 1 = 279. The award line is still there, yet items is 1.
             exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R)sql"_s, {{u"R"_s, l2}});
         },
         {1, 251, 10, 7, 17, 0, 7, 60, 15, 1000, 279}},
        {"a total written directly does not stick",
         [&] {
             // The expected row equals the one before this step, because the header's totals are
             // worked out again from the rows and replace the values set here.
             exec(
                 uR"sql(UPDATE TmpHFactor SET Sum_Tax = 9990000, Items = 9, Tot_Price = 0 WHERE Id = :H)sql"_s,
                 hp);
         },
         {1, 251, 10, 7, 17, 0, 7, 60, 15, 1000, 279}},
        {"the deduction removed in the picker",
         [&] {
             exec(uR"sql(DELETE FROM TmpFOU WHERE H_Id = :H AND OU_Id = :Ou)sql"_s,
                  {{u"H"_s, h}, {u"Ou"_s, deduction}});
         },
         {1, 251, 10, 7, 17, 0, 7, 60, 0, 1000, 294}},
    };
    for (const Step& s : steps) {
        s.write();
        EXPECT_EQ(totals(h), s.expected) << s.what;
    }
    // The other invoice shows only its own line of 1 × 1000, so nothing written to h reached it
    // either.
    EXPECT_EQ(totals(other).sumPrice, 1000);
    EXPECT_EQ(totals(other).totPrice, 1000);
}

// A duplicate is stopped by a unique index and surfaces as an EngineError that names it, whereas
// the other refusals come back as a return code.
TEST_P(TmpInvoiceTotalsTest, SameItemAndDescriptionTwiceIsRefusedByItsIndex)
{
    const qint64 h = newHeader();
    const qint64 ou = newOu(u"هزينه حمل"_s, true);
    ASSERT_EQ(addOu(h, ou, 500, u"هزينه حمل"_s), TmpOuAdded);
    try {
        addOu(h, ou, 700, u"  هزينه حمل "_s); // trimmed, the same description
        ADD_FAILURE() << "the second row was accepted";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.constraint(), u"IX_TmpFOU_1"_s);
    }
    EXPECT_EQ(addOu(h, ou, 700, u"هزينه حمل بار دوم"_s), TmpOuAdded);   // another description
    EXPECT_EQ(addOu(newHeader(), ou, 100, u"هزينه حمل"_s), TmpOuAdded); // another invoice
    // 500 + 700: the refused duplicate, also 700, added nothing.
    EXPECT_EQ(totals(h).afzayandeh, 1200);
    // Refusals change nothing.
    db->exec(uR"sql(UPDATE OU SET OU_IsActive = 0 WHERE OU_Id = :Ou)sql"_s, {{u"Ou"_s, ou}});
    struct Case {
        const char* what;
        qint64 header;
        qint64 ou;
        double price;
        QString desc;
    } cases[] = {
        {"inactive definition", h, ou, 10, u"ديگر"_s},
        {"no such definition", h, ou + 100, 10, u"ديگر"_s},
        {"no such header", h + 100, newOu(u"بيمه"_s, true), 10, u"ديگر"_s},
        {"no description", h, ou + 2, 10, u"  "_s},
        {"a negative amount", h, ou + 2, -1, u"ديگر"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addOu(c.header, c.ou, c.price, c.desc), TmpOuRefused) << c.what;
    // Two rows on h and one on the second invoice, each from an accepted call.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpFOU)sql"_s), 3);
}

// The unused definition shows that the refusal comes from the row on the invoice. Once the
// temporary invoice is deleted, the same Del_OU call goes through.
TEST_P(TmpInvoiceTotalsTest, DefinitionOnATemporaryInvoiceIsNotDeleted)
{
    const qint64 h = newHeader();
    const qint64 used = newOu(u"هزينه حمل"_s, true);
    const qint64 unused = newOu(u"بيمه"_s, true);
    ASSERT_EQ(addOu(h, used, 500, u"هزينه حمل"_s), TmpOuAdded);
    EXPECT_EQ(call(u"Del_OU;1"_s, {{u"OU_ID"_s, used}}), server::company::OuUsedInTemporary);
    EXPECT_EQ(call(u"Del_OU;1"_s, {{u"OU_ID"_s, unused}}), server::company::OuDeleted);
    ASSERT_EQ(call(u"Del_TmpHFactor;1"_s, {{u"Id"_s, h}}), TmpFactorDeleted);
    EXPECT_EQ(call(u"Del_OU;1"_s, {{u"OU_ID"_s, used}}), server::company::OuDeleted);
}

TEST_P(TmpInvoiceTotalsTest, HeaderAnotherWorkstationHoldsOpenIsNeitherTakenNorDeleted)
{
    auto counter2 = inst->connect(u"Shop_1403"_s, {u"5001"_s, u"outlet"_s, u"COUNTER-2"_s});
    // No hold is asked for here. Creating a header already leaves it held by the connection that
    // made it, which the first Hold call below runs into.
    const qint64 theirs = newHeader(counter2.get());
    const qint64 ours = newHeader();
    addLine(theirs, {kA, 1, 10});
    // Calls a procedure through db, that is, from the first workstation. The extra parameters are
    // copied so that the Id can be added to them.
    const auto other = [&](const char* p, qint64 id, const engine::Params& extra = {}) {
        engine::Params params = extra;
        params.insert(u"Id"_s, id);
        return db->call(QLatin1String(p), params);
    };
    engine::ProcResult r = other("Hold_TmpHFactor;1", theirs, {{u"Hold"_s, 1}});
    EXPECT_EQ(r.returnValue, TmpFactorHeldElsewhere);
    EXPECT_EQ(r.output(u"Host"_s).toString(), u"COUNTER-2"_s);
    EXPECT_EQ(r.output(u"UserCode"_s).toString(), u"5001"_s);
    EXPECT_EQ(other("Del_TmpHFactor;1", theirs).returnValue, TmpFactorDeleteHeldElsewhere);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :H)sql"_s, {{u"H"_s, theirs}}), 1);
    // Its own workstation may take up its own again; a released one, or one whose workstation has gone,
    // is free for anyone.
    EXPECT_EQ(other("Hold_TmpHFactor;1", ours, {{u"Hold"_s, 1}}).returnValue, TmpFactorHeld);
    EXPECT_EQ(counter2->call(u"Hold_TmpHFactor;1"_s, {{u"Id"_s, theirs}, {u"Hold"_s, 0}}).returnValue,
              TmpFactorReleased);
    EXPECT_EQ(other("Hold_TmpHFactor;1", theirs, {{u"Hold"_s, 1}}).returnValue, TmpFactorHeld);
    // The hold passed to the first workstation with the call above, so the header's creator is now
    // refused as well.
    EXPECT_EQ(counter2->call(u"Del_TmpHFactor;1"_s, {{u"Id"_s, theirs}}).returnValue,
              TmpFactorDeleteHeldElsewhere);
    EXPECT_EQ(counter2->call(u"Del_TmpHFactor;1"_s, {{u"Id"_s, ours}}).returnValue,
              TmpFactorDeleteHeldElsewhere);
    counter2.reset();
    // The connection is a temporary that is closed at the end of this statement, so the header
    // stays behind without its workstation.
    const qint64 left =
        newHeader(inst->connect(u"Shop_1403"_s, {u"5001"_s, u"outlet"_s, u"COUNTER-3"_s}).get());
    EXPECT_EQ(other("Del_TmpHFactor;1", left).returnValue, TmpFactorDeleted);
    EXPECT_EQ(other("Hold_TmpHFactor;1", left, {{u"Hold"_s, 1}}).returnValue, TmpFactorNotFound);
}

// TEST_P bodies run only for an instantiated suite, so the tests above depend on this line.
OUTLET_ON_ALL_ENGINES(TmpInvoiceTotalsTest);

} // namespace
