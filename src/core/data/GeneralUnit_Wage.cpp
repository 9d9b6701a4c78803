/*
 * Works out a visitor's wage on a temporary invoice, and separately checks whether an issued
 * invoice can be reported to the tax system. For the wage, CalcVisitorWage reads the visitor's
 * scheme and either lets a server procedure decide by goods or finds a rate and applies it to the
 * invoice total with InvoiceWageOf. For the check, CheckFactorForTaxSend sorts the problems it
 * finds into the entries of a TaxSendCheck, and TaxSendRefusalText turns those entries into the
 * message for the user. Both halves read from the active year's connection and share no other
 * state.
 */
#include "GeneralUnit.h"

#include "ServerCall.h"
#include "TMSConnection.h"
#include "UDM1.h"

#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kWageSource = u"General Unit"_s;
const QString kWageDescription = u"محاسبه كارمزد مربوطه"_s;

engine::Connection& yearDb()
{
    return ActiveYearConnection().engineConnection();
}

// Reduces a code column to its first letter, so " fx" reads as 'F'. Null or blank text gives a
// null QChar, which matches none of the letters tested later.
QChar firstOf(const QVariant& v)
{
    const QString text = v.toString().trimmed().toUpper();
    return text.isEmpty() ? QChar() : text.at(0);
}

// Money columns arrive here as the raw integer of a Currency, so nothing is scaled. Null reads as
// 0.
Currency moneyOf(const QVariant& v)
{
    return Currency::fromRaw(v.toLongLong());
}

// PricePercent of the invoice-wide row of the kind in force for the visitor on the date (an 'OT'
// agreement); 0 when there is none.
double oneRateOf(const QString& visitor, const QString& date)
{
    // Both ends of the date range count as in force. If several agreements match, the latest start
    // wins, then the highest AgreeID, then the lowest WF_ID.
    const QVariant rate = yearDb().scalar(uR"sql(
        SELECT F.PricePercent FROM Visitor_Agreement V JOIN WageFactor F ON F.WkID = V.V_KindOfWageID
        WHERE V.V_Code = :V AND V.CalcType = 'OT' AND V.AzDate <= :D AND V.TaDate >= :D
          AND F.PricePercent > 0 AND F.K_Code IS NULL
        ORDER BY V.AzDate DESC, V.AgreeID DESC, F.WF_ID)sql"_s,
                                          {{u"V"_s, visitor}, {u"D"_s, date}});
    return rate.isNull() ? 0.0 : rate.toDouble();
}

// The steps of the kind (its first invoice-wide row with PricePercent below 1); nullopt when it has none.
std::optional<WageSteps> stepsOf(int kindId)
{
    const auto rows = yearDb().query(uR"sql(
        SELECT ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8, ST9, ST10, PP1, PP2, PP3, PP4, PP5, PP6, PP7, PP8, PP9, PP10
        FROM WageFactor WHERE WkID = :W AND PricePercent < 1 AND K_Code IS NULL ORDER BY WF_ID)sql"_s,
                                     {{u"W"_s, kindId}});
    if (rows.isEmpty())
        return std::nullopt;
    WageSteps steps;
    // Read by position: columns 0 to 9 are the thresholds and 10 to 19 their rates, so the SELECT
    // list must keep its order.
    for (int j = 0; j < 10; ++j) {
        steps.ST[j] = moneyOf(rows.rows[0].value(j));
        steps.PP[j] = rows.rows[0].value(10 + j).toDouble();
    }
    return steps;
}

// Lets the server compute the wage goods by goods. Only return value 5 carries a result in
// CalcValue; -1 means the invoice has no rows and is told to the user, and any other value gives 0
// without a message.
Currency goodsDecidedWage(qint64 tmpId, const QString& visitor, const QString& date)
{
    const CallOutcome outcome = RunServerCall({kWageSource,
                                               u"CalcVisitPrice;1"_s,
                                               {{u"TmpFactorID"_s, tmpId},
                                                {u"V_Code"_s, visitor},
                                                {u"FactorDate"_s, date},
                                                {u"CalcValue"_s, QVariant()}}});
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return {};
    }
    if (!outcome.succeeded())
        return {};
    if (outcome.returnValue() == -1) {
        ShowInfoMessage(u"جدول فاكتور شما داراي هيچ مقداري نيست"_s);
        return {};
    }
    if (outcome.returnValue() != 5)
        return {};
    return moneyOf(outcome.output(u"CalcValue"_s));
}

// Leaves a trailing ", " after the last code; TaxSendRefusalText removes it.
void addCode(TaxCheckEntry& entry, const QString& code)
{
    entry.detail += code + u", "_s;
}

} // namespace

// Finds the step an amount falls in; a threshold belongs to its own step. With thresholds 1,000
// and 5,000 and rates 2 and 3, the amount 1,000 gives 2, 1,001 gives 3, and 9,000 also gives 3.
double StepRateOf(const WageSteps& steps, Currency amount)
{
    for (int j = 0; j < 10; ++j) {
        if (!(amount > steps.ST[j]))
            return steps.PP[j];
        // A zero threshold marks the end of the steps in use. Without this test, 9,000 in the
        // example would run past the empty steps and take the tenth rate.
        if (j < 9 && steps.ST[j + 1].isZero())
            return steps.PP[j];
    }
    // Above the tenth threshold: the last step covers it, as a step with no next threshold does.
    return steps.PP[9];
}

// Shape 'D' takes the rate as a percentage, 'P' as the wage itself: with an amount of 9,000 and a
// rate of 3 the wage is 270 or 3. Kind 'Y' uses oneRate and 'P' stepRate; any other letter gives
// 0.
Currency InvoiceWageOf(QChar shape, QChar kind, Currency amount, double oneRate, double stepRate)
{
    if ((shape != u'D' && shape != u'P') || (kind != u'Y' && kind != u'P'))
        return {};
    const double rate = kind == u'Y' ? oneRate : stepRate;
    const Currency wage = shape == u'D'
                              ? amount.multiplied(rate, Rounding::HalfEven).divided(100, Rounding::HalfEven)
                              : Currency::fromDouble(rate, Rounding::HalfEven);
    return wage.round(0, Rounding::HalfEven);
}

// The description is set as soon as a scheme is found, even if the wage then comes out as 0.
// Without a scheme it keeps the caller's text.
Currency CalcVisitorWage(qint64 tmpId, const QString& visitorCode, const QString& invoiceDate,
                         QString& description)
{
    // The kind in force on the date first, else the visitor's latest one.
    const auto scheme = yearDb().query(uR"sql(
        SELECT W.WK_KindOfCalc, W.WK_BaseOfDecision, W.WK_ShapeOfCalc, W.WK_TimeOfCalc, W.WK_ID
        FROM WageKind W JOIN Visitor_Agreement V ON W.WK_ID = V.V_KindOfWageID
        WHERE V.V_Code = :V
        ORDER BY CASE WHEN V.CalcType = 'OT' AND V.AzDate <= :D AND V.TaDate >= :D THEN 0 ELSE 1 END,
                 V.AzDate DESC, V.AgreeID DESC)sql"_s,
                                       {{u"V"_s, visitorCode}, {u"D"_s, invoiceDate}});
    if (scheme.isEmpty())
        return {};
    description = kWageDescription;
    const engine::Row& s = scheme.rows[0];
    const QChar kind = firstOf(s.value(0)), base = firstOf(s.value(1)), shape = firstOf(s.value(2));
    // Base 'K' leaves the decision to the goods on the invoice. Shape and kind are tested first,
    // so that an unknown scheme gives 0 without a server call.
    if (base == u'K')
        return (shape == u'D' || shape == u'P') && (kind == u'Y' || kind == u'P')
                   ? goodsDecidedWage(tmpId, visitorCode, invoiceDate)
                   : Currency();
    if (base != u'F')
        return {};
    const auto totals = yearDb().query(
        uR"sql(SELECT Sum_Price, Tot_Takhfif FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, tmpId}});
    // The wage counts on the total after discounts; a missing header counts as 0.
    const Currency amount =
        totals.isEmpty() ? Currency() : moneyOf(totals.rows[0].value(0)) - moneyOf(totals.rows[0].value(1));
    double oneRate = 0, stepRate = 0;
    if (kind == u'Y') {
        // Searches the agreements again by date. If the scheme above was only the visitor's latest
        // one and not in force, no rate is found and the wage is 0, whereas the steps below follow
        // the scheme's own ID.
        oneRate = oneRateOf(visitorCode, invoiceDate);
    } else if (kind == u'P') {
        if (const auto steps = stepsOf(s.value(4).toInt()))
            stepRate = StepRateOf(*steps, amount);
    }
    return InvoiceWageOf(shape, kind, amount, oneRate, stepRate);
}

// The opening sentence is there even if no entry has details, so call this only after a refused
// check. Entries with a title but no detail are skipped, and "A1, B2, " is shown as "A1, B2".
QString TaxSendRefusalText(const TaxSendCheck& check)
{
    QString text = u"بعضی از کالاها ، در فاکتور برای ارسال به سامانه مودیان دارای ایراد می باشد "_s;
    for (const TaxCheckEntry& e : check.entries) {
        QString detail = e.detail.trimmed();
        if (detail.endsWith(u','))
            detail.chop(1);
        if (!detail.isEmpty())
            text += u"\r\n"_s + e.title.trimmed() + u" : "_s + detail;
    }
    return text;
}

// Returns 1 when nothing stands in the way, else 0. An unknown kind, a number that is not numeric,
// or an invoice without lines also gives 0, but with empty entries. For a return, refNumber is
// both input and output.
int CheckFactorForTaxSend(const QString& number, const QString& kind, int checkParty, QString& refNumber,
                          TaxSendCheck& result)
{
    result = {};
    // Per kind: header, lines, the header's key, number, party account, the line amount and its discount
    // (an issued invoice line keeps the whole line's discount in Price_Takhfif). Program-made names.
    struct Tables {
        const char *header, *lines, *key, *lineKey, *number, *party, *sum, *discount;
    };
    static const Tables kSale{"H_FO", "D_FO",          "Id_FO",  "Id_FO",
                              "NuFO", "Debit_AccCode", "Sum_FO", "Price_Takhfif"};
    static const Tables kReturn{"H_BFO", "D_BFO",          "Id_BFO",  "Id_BFO",
                                "NuBFO", "Credit_AccCode", "Sum_BFO", "Price_Takhfif"};
    static const Tables kCounter{"H_Tillery", "D_Tillery",     "R_ID",      "Id_R",
                                 "R_Nu",      "Debit_AccCode", "Sum_Price", "Sum_Takhfif"};
    const QString k = kind.trimmed().toUpper();
    const Tables* t = k == u"FO" ? &kSale : k == u"BFO" ? &kReturn : k == u"RE" ? &kCounter : nullptr;
    bool numeric = false;
    const qint64 invoice = number.trimmed().toLongLong(&numeric);
    if (!t || !numeric)
        return 0;
    // Table and column names come from the fixed sets above; the invoice number is bound as a
    // parameter. The loop reads columns by position, 0 for K_Code to 11 for TaxRef. The left joins
    // keep lines whose unit, party or link is missing, so that these gaps can be reported.
    const auto lines =
        yearDb().query(uR"sql(
        SELECT D.K_Code, D.%1 AS LineSum, D.%8 AS LineDiscount, D.Tax, D.Duty, K.K_TaxCode, K.TaxRate, K.DutyRate,
            U.Tax_UnitID, G.Tax_Code, G.Tax_GKind, L.TaxRef
        FROM %2 H JOIN %3 D ON D.%4 = H.%5
        JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = H.%6
        LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        LEFT JOIN LinkNumber L ON L.LinkId = H.IdLinkNumber
        WHERE H.%7 = :Nu
        ORDER BY D.RowID)sql"_s.arg(QLatin1String(t->sum), QLatin1String(t->header), QLatin1String(t->lines),
                                    QLatin1String(t->lineKey), QLatin1String(t->key), QLatin1String(t->party),
                                    QLatin1String(t->number), QLatin1String(t->discount)),
                       {{u"Nu"_s, invoice}});
    if (lines.isEmpty())
        return 0;
    int answer = 1;
    auto fill = [&](TaxCheckEntryIndex at, const QString& title, const QString& detail) {
        result.entries[at] = {title, detail};
        answer = 0;
    };
    // Must come before the loop, which replaces refNumber with the linked reference of each line.
    if (t == &kReturn && refNumber.trimmed().isEmpty())
        fill(TaxNoReference, u"شماره مرجع"_s,
             u"شماره فاکتور فروش مرجع انتخاب نشده است ، امکان ارسال وجود ندارد"_s);
    // The party belongs to the header, so the first line speaks for all. Kind 5 needs no economic
    // code; a party with neither kind nor code gets both entries.
    if (checkParty == 1) {
        const engine::Row& first = lines.rows[0];
        const int partyKind = first.value(10).toInt();
        if (partyKind == 0)
            fill(TaxNoPartyKind, u"نوع شخص "_s, u"نوع   شخص مشخص نیست. امکان ارسال وجود ندارد"_s);
        if (partyKind != 5 && first.value(9).toString().trimmed().isEmpty())
            fill(TaxNoEconomicCode, u"کد اقتصادی"_s,
                 u"کد اقتصادی طرف حساب وارد نشده است. امکان ارسال وجود ندارد. "_s);
    }
    // Titles are set in advance because the loop only appends codes to the details.
    result.entries[TaxNoGoodsId].title = u"عدم شناسه کالا"_s;
    result.entries[TaxAmountMismatch].title = u"عدم تطابق مقدار مالیات"_s;
    result.entries[TaxNoUnitId].title = u"عدم شناسه واحد کالا"_s;
    for (const engine::Row& line : lines.rows) {
        const QString code = line.value(0).toString();
        const Currency sum = moneyOf(line.value(1));
        if (t == &kReturn)
            refNumber = TaxRefPart(line.value(11).toString());
        auto add = [&](TaxCheckEntryIndex at) {
            addCode(result.entries[at], code);
            answer = 0;
        };
        if (line.value(5).toString().trimmed().isEmpty()) {
            add(TaxNoGoodsId);
            // Each line lands in one list at most: a missing goods ID ends its check, and a tax
            // mismatch hides a missing unit ID.
            continue;
        }
        // As the tax routines compute it: on the line's amount less its discount, truncated.
        const TaxDuty due = ComputeTaxDuty(line.value(6).toDouble(), line.value(7).toDouble(),
                                           moneyOf(line.value(2)), sum, 1.0, false);
        // The stored values must match exactly. The line sum goes in as the price of one unit:
        // 2,000 less 100 at rates 6 and 3 requires a tax of 114 and a duty of 57.
        if (moneyOf(line.value(3)) != due.tax || moneyOf(line.value(4)) != due.duty)
            add(TaxAmountMismatch);
        else if (line.value(8).toString().trimmed().isEmpty())
            add(TaxNoUnitId);
    }
    // A receipt linked to this sale and to another one cannot be reported for either.
    if (t == &kSale && yearDb().scalar(uR"sql(
            SELECT COUNT(*) FROM D_Fo_Liqui A JOIN D_Fo_Liqui B ON B.Nu_Vajh = A.Nu_Vajh AND B.Nu_Fo <> A.Nu_Fo
            WHERE A.Nu_Fo = :Nu)sql"_s,
                                       {{u"Nu"_s, invoice}})
                               .toLongLong() > 0)
        fill(TaxReceiptSharedWithAnother, u"عدم ارتباط صحیح فاکتور و وجه"_s,
             u"یک رسید وجه نمی تواند به بیش از یک صورتحساب انتساب داده شود."_s);
    return answer;
}
