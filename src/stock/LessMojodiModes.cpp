/*
 * Builds twenty page descriptions and translates a LessType number into the page to show, the
 * source of its rows and its caption. The link between the two halves is position alone:
 * lessMode() returns page indexes that must match the order in which lessPages() appends the
 * pages. The first fifteen are three families of five levels, built by helpers that assemble the
 * columns from shared pieces; the last five are listed by hand. The page list is built once on
 * first use and shared by reference.
 */
#include "LessMojodiModes.h"

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// The two flags are `money` and `hidden`, in the member order of LessColumn; reordering that
// struct would silently swap them here.
LessColumn lessCol(const QString& field, const QString& caption)
{
    return {field, caption, false, false};
}
LessColumn lessMoney(const QString& field, const QString& caption)
{
    return {field, caption, true, false};
}
// The field name doubles as the caption, since a hidden column shows none.
LessColumn lessHidden(const QString& field)
{
    return {field, field, false, true};
}

// These strings are initialised at program start and copied into the pages on the first call of
// lessPages(), so that call must not come from another unit's static initialiser.
const QString kLessStore = u"نام انبار"_s;
const QString kLessItemCode = u"کد کالا"_s;
const QString kLessItem = u"نام کالا"_s;
const QString kLessModel = u"نام طرح"_s;
const QString kLessColour = u"نام رنگ"_s;
const QString kLessStock = u"موجودي"_s;
const QString kLessShort = u"کسري"_s;

// The variant columns of a level after the item's name.
std::vector<LessColumn> lessVariantColumns(int level)
{
    // Level 2 repeats the model column because a colour is counted within a model. Level 0 is the
    // item itself and falls to the default, which adds nothing.
    switch (level) {
    case 1:
        return {lessCol(u"M_Name"_s, kLessModel)};
    case 2:
        return {lessCol(u"M_Name"_s, kLessModel), lessCol(u"C_Name"_s, kLessColour)};
    case 3:
        return {lessCol(u"Exp_ShDate"_s, u"تاريخ انقضا"_s),
                lessCol(u"Exp_Date"_s, u"تاريخ انقضا (ميلادي)"_s)};
    case 4:
        return {lessCol(u"SerialNu"_s, u"شماره سريال"_s)};
    default:
        return {};
    }
}

std::vector<LessColumn> lessSerialHidden(int level)
{
    // Only serial rows carry these two fields; they are fetched with the row but not displayed.
    if (level != 4)
        return {};
    return {lessHidden(u"BWar"_s), lessHidden(u"EWar"_s)};
}

void lessAppend(std::vector<LessColumn>& to, const std::vector<LessColumn>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// The goods lists name the item KName1 and show its code; the serial issue list names it K_Name1.
std::vector<LessColumn> lessShortageColumns(int level, const QString& requestField, const QString& shortField,
                                            bool serialName1)
{
    std::vector<LessColumn> c{lessCol(u"A_Name"_s, kLessStore)};
    if (level == 0) {
        lessAppend(c, {lessCol(u"K_Code"_s, kLessItemCode), lessCol(u"KName1"_s, kLessItem)});
    } else {
        // && binds before ?:, so K_Name1 is used just when both hold; level 4 with serialName1
        // false, as the deletion pages pass it, reads K_Name.
        c.push_back(lessCol(level == 4 && serialName1 ? u"K_Name1"_s : u"K_Name"_s, kLessItem));
        lessAppend(c, lessVariantColumns(level));
    }
    // The caption is chosen by the field's name: "request" gets the requested-quantity caption and
    // anything else the deletion caption. A third request field would need its own case here.
    lessAppend(c, {lessCol(u"Mojodi"_s, kLessStock),
                   lessCol(requestField, requestField == u"request" ? u"درخواستي"_s : u"مقدار حذف"_s),
                   lessCol(shortField, kLessShort)});
    lessAppend(c, lessSerialHidden(level));
    if (level == 0)
        c.push_back(lessHidden(u"A_Code"_s));
    return c;
}

// Unlike the shortage lists, the item is read from K_Name at all levels, and level 0 has no hidden
// A_Code. Level 2, for example, gives A_Name, K_Name, M_Name, C_Name, Mojodi, Del_Factor,
// New_Factor, Koll_Mojodi, Kasry.
std::vector<LessColumn> lessCorrectionColumns(int level)
{
    std::vector<LessColumn> c{lessCol(u"A_Name"_s, kLessStore)};
    if (level == 0)
        c.push_back(lessCol(u"K_Code"_s, kLessItemCode));
    c.push_back(lessCol(u"K_Name"_s, kLessItem));
    lessAppend(c, lessVariantColumns(level));
    lessAppend(c, {lessCol(u"Mojodi"_s, kLessStock), lessCol(u"Del_Factor"_s, u"مقدار سند قبلي"_s),
                   lessCol(u"New_Factor"_s, u"مقدار سند جديد"_s),
                   lessCol(u"Koll_Mojodi"_s, u"موجودي نهايي"_s), lessCol(u"Kasry"_s, kLessShort)});
    lessAppend(c, lessSerialHidden(level));
    return c;
}

// Indexed by level, so its five entries must stay in step with the loops below; level 2 of the
// deletion family becomes "TsLC_OnDel".
const char* const kLessLevelNames[] = {"K", "M", "C", "E", "S"};

} // namespace

const std::vector<LessPage>& lessPages()
{
    static const std::vector<LessPage> pages = [] {
        std::vector<LessPage> p;
        // Each of the three loops appends five pages, so issue pages take 0 to 4, deletions 5 to 9
        // and corrections 10 to 14. lessMode() relies on this when it returns the type number
        // itself as the page.
        for (int level = 0; level < 5; ++level)
            p.push_back(
                {u"TsL%1_OnForosh"_s.arg(QLatin1String(kLessLevelNames[level])),
                 lessShortageColumns(level, u"request"_s, level == 0 ? u"Less"_s : u"Kasry"_s, true)});
        // The shortfall is read from Less at all levels here, while the issue pages read Less at
        // level 0 and Kasry above it.
        for (int level = 0; level < 5; ++level)
            p.push_back({u"TsL%1_OnDel"_s.arg(QLatin1String(kLessLevelNames[level])),
                         lessShortageColumns(level, u"requestToDel"_s, u"Less"_s, false)});
        for (int level = 0; level < 5; ++level)
            p.push_back({u"TsL%1_OnCorrection"_s.arg(QLatin1String(kLessLevelNames[level])),
                         lessCorrectionColumns(level)});
        // From here the position counts: this is page 15, and the four pages after it are 16 to
        // 19, the literals used in lessMode(). Insert a new page at the end, or renumber there.
        p.push_back({u"TsTrade"_s,
                     {lessCol(u"shdate"_s, u"تاريخ"_s), lessCol(u"NuFactor"_s, u"ش فاکتور"_s),
                      lessCol(u"NuSanad"_s, u"ش سند"_s), lessCol(u"T_Name"_s, u"نام شخص"_s),
                      lessCol(u"Qty"_s, u"تعداد"_s), lessMoney(u"Price"_s, u"في"_s),
                      lessMoney(u"Takhfif"_s, u"تخفيف"_s), lessMoney(u"PriceKoll"_s, u"جمع مبلغ"_s)}});
        p.push_back({u"TsLK_MBank_O_CSC"_s,
                     {lessCol(u"B_Name"_s, u"نام بانک"_s), lessCol(u"B_Acc"_s, u"کد حساب"_s),
                      lessMoney(u"B_Mandeh"_s, u"مانده"_s), lessMoney(u"Sum_Cheqe"_s, u"جمع چکها"_s),
                      lessMoney(u"B_Kasry"_s, kLessShort)}});
        p.push_back({u"TsLK_MBank_O_PVajh"_s,
                     {lessCol(u"B_Acc"_s, u"کد حساب"_s), lessCol(u"B_Name"_s, u"نام حساب"_s),
                      lessMoney(u"Mojodi"_s, kLessStock), lessMoney(u"Request"_s, u"مبلغ درخواستي"_s),
                      lessMoney(u"Kasry"_s, kLessShort)}});
        p.push_back(
            {u"TsK_FlowPrice"_s,
             {lessCol(u"receipt_nbr"_s, u"ش فاکتور خريد"_s), lessCol(u"KHdate"_s, u"تاريخ خريد"_s),
              lessCol(u"qty_on_hand"_s, u"مقدار باقيمانده"_s), lessMoney(u"unit_price"_s, u"في خريد"_s),
              lessMoney(u"unit_DisCount"_s, u"تخفيف واحد"_s),
              lessMoney(u"unit_Expense"_s, u"هزينه واحد"_s)}});
        p.push_back({u"TsK_Booth"_s,
                     {lessCol(u"A_Name"_s, kLessStore), lessCol(u"KName1"_s, kLessItem),
                      lessCol(u"Mojodi"_s, kLessStock), lessCol(u"request"_s, u"درخواستي"_s),
                      lessCol(u"Less"_s, kLessShort), lessHidden(u"K_Code"_s), lessHidden(u"A_Code"_s)}});
        return p;
    }();
    return pages;
}

std::optional<LessMode> lessMode(LessType type)
{
    static const QString issueCaptions[] = {
        u"مشاهده ليست کالاهايي که کسري موجودي دارند"_s,
        u"مشاهده ليست طرح کالاهايي که کسري موجودي دارند"_s,
        u"مشاهده ليست رنگ کالاهايي که کسري موجودي دارند"_s,
        u"مشاهده ليست تاريخ انقضاي کالاهايي که کسري موجودي دارند"_s,
        u"مشاهده ليست شماره سريال کالاهايي که کسري موجودي دارند"_s,
    };
    const int n = int(type);
    // Rejects numbers outside the table before they index issueCaptions or become a page.
    if (n < 0 || n >= kLessTypeCount)
        return std::nullopt;
    if (n < 5)
        return LessMode{n, LessSource::Issue, n, issueCaptions[n]};
    // Page and type number are equal, while the level restarts in each family: type 7 is page 7,
    // level 2. The empty caption leaves the choice to the caller.
    if (n < 10)
        return LessMode{n, LessSource::Deletion, n - 5, {}};
    if (n < 15)
        return LessMode{n, LessSource::Correction, n - 10, {}};
    constexpr int kTradePage = 15;
    // The named types must be picked out before the arithmetic at the end, which would otherwise
    // read them as trades. A new LessType that is no trade needs a case here for the same reason.
    switch (type) {
    case LessType::LK_MBank_O_CSC:
        return LessMode{16, LessSource::ChequeBank, 0, {}};
    case LessType::LK_MBank_O_PVajh:
        return LessMode{17, LessSource::Payment, 0, {}};
    case LessType::K_FlowPrice:
        return LessMode{18, LessSource::PriceFlow, 0, u"روند قيمت خريد كالا"_s};
    case LessType::K_Booth:
        return LessMode{19, LessSource::Booth, 0,
                        u"لیست کالاهایی که تامین کننده خارجی دارند ولی قرارداد ندارند."_s};
    // A proforma's last trades are its sales.
    case LessType::SK_PishFactorOtA:
        // The last flag separates the two proforma types: false lists the trades of all parties,
        // true those of one.
        return LessMode{kTradePage, LessSource::Trade, 0, {}, TradeSide::Sale, false};
    case LessType::SK_PishFactorOtO:
        return LessMode{kTradePage, LessSource::Trade, 0, {}, TradeSide::Sale, true};
    default:
        break;
    }
    // 15..18 one party, 19..22 every party; sale, purchase, sales return, purchase return.
    const int t = n - 15;
    // The remainder is cast straight to TradeSide, so that enum must keep its order. For type 21,
    // t is 6: 6 % 4 = 2 gives SaleReturn, and 6 < 4 is false, so all parties. For type 17, t is 2:
    // SaleReturn again, but for one party.
    return LessMode{kTradePage, LessSource::Trade, 0, {}, TradeSide(t % 4), t < 4};
}

bool isTradeMode(LessType type)
{
    // A type outside the table has no mode and counts as no trade.
    const auto mode = lessMode(type);
    return mode && mode->source == LessSource::Trade;
}

QString defaultLessCaption()
{
    return u"مشاهده ليست کالاهايي که کسري موجودي دارند"_s;
}

QString otherYearUnavailableText()
{
    return u"امکان اتصال به داده هاي مربوط به سال قبل وجود ندارد"_s;
}

} // namespace stock
