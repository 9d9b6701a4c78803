/*
 * Checks the plain data that openers pass to the document forms: invoice lines, the shared list
 * that holds them, the selected kinds and the call contexts. An opener writes these before a form
 * reads them, so the tests fix argument order, clearing between invoices, last write wins and the
 * starting values.
 */
#include "core/data/DocumentKinds.h"
#include "core/data/UDM1.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

TEST(DocumentKinds, InvoiceLineKeepsPriceDiscountAndQuantityApart)
{
    // The constructor takes price, discount, quantity: a filler that swapped two would send wrong money.
    const FactorDetailItems line(Currency::fromRaw(125000), Currency::fromRaw(5000), Currency::fromRaw(30000),
                                 u"چای کیسه ای"_s, 7);
    // The three amounts all differ, so any swap between them fails at least one check.
    EXPECT_EQ(line._Amnt, Currency::fromRaw(125000));
    EXPECT_EQ(line._UnDiscnt, Currency::fromRaw(5000));
    EXPECT_EQ(line._Value, Currency::fromRaw(30000));
    EXPECT_EQ(line._PrdDesc, u"چای کیسه ای"_s);
    EXPECT_EQ(line._KUnit, 7);
}

TEST(DocumentKinds, NewInvoiceLinesDropThePreviousInvoice)
{
    NewFactorDetailList();
    FactorDetailList.append(FactorDetailItems(Currency::fromUnits(10), {}, Currency::fromUnits(1), "a", 1));
    FactorDetailList.append(FactorDetailItems(Currency::fromUnits(20), {}, Currency::fromUnits(2), "b", 1));
    // Two lines are present at this point; without this call the list would hold three and still
    // begin with "a".
    NewFactorDetailList();
    FactorDetailList.append(FactorDetailItems(Currency::fromUnits(30), {}, Currency::fromUnits(3), "c", 2));
    ASSERT_EQ(FactorDetailList.size(), 1);
    EXPECT_EQ(FactorDetailList.first()._PrdDesc, u"c"_s);
    // The list is shared by the whole program, so it is left empty for other tests.
    NewFactorDetailList();
}

TEST(DocumentKinds, TheLastOpenerWinsAndTheKindStaysUntilChanged)
{
    TFDM1 dm;
    dm.Selected_Factor_Kind = F_KH;  // first opener: purchase
    dm.Selected_Factor_Kind = F_BFO; // second opener: sales return
    const Type_Factors readByForm = dm.Selected_Factor_Kind;
    EXPECT_EQ(readByForm, F_BFO);
    dm.Selected_DraftKind = SDK_SefaresheForosh;
    dm.Selected_ResidVajh_Kind = R_PV; // another field changing leaves the draft kind alone
    EXPECT_EQ(dm.Selected_DraftKind, SDK_SefaresheForosh);
    // The draft queries build their filters from these ordinals.
    EXPECT_EQ(static_cast<int>(SDK_PishFactorForosh), 1);
    EXPECT_EQ(static_cast<int>(SDK_SefaresheForosh), 3);
}

TEST(DocumentKinds, CallContextMarksNoTemporarySeriesUntilTheOpenerSetsOne)
{
    // Both are created without arguments, so the checks see the defaults alone. -1 means that no
    // temporary series is set.
    const PropertyResidVajh receipt;
    const TPropertyFactor invoice;
    EXPECT_EQ(receipt.TmpSerry_CallForm, -1);
    EXPECT_EQ(receipt.RV_CFAF, A_No);
    EXPECT_EQ(invoice.VO_TmpSerry, -1);
    EXPECT_EQ(invoice.Factor_CFAF, A_No);
    EXPECT_EQ(invoice.G_Mandeh, Currency());
}

} // namespace
