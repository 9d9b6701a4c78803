/*
 * Generates the XML text of the trade report and chart templates. A template name is parsed into
 * kind, mode and totals, which select the columns; tradeTemplateText or tradeBarsTemplate lays
 * these out as bands, and tradePage wraps the bands in the common page. The layout functions can
 * also be called with other columns and datasets, without the name parsing. Positions are computed
 * from the right edge, as the pages read right to left. Titles and captions are escaped on the way
 * in, whereas field, dataset and memo names are written as given and must be free of XML special
 * characters.
 */
#include "TradeTemplates.h"

#include "server/core/DefaultTemplates.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

struct TradeTemplateKind {
    // Serves both as the kind's part of a template name and as the name of the dataset its rows
    // come from.
    const char* code;
    const char* title;
    const char* computed; // the computed column
    // Whether the invoice totals end with the expenses line.
    bool expenses;
};

// The kind codes are repeated in the patterns of tradeReportTemplate and tradeChartTemplate and in
// the chart names of registerTradeTemplates, so a new kind must be added there as well.
const TradeTemplateKind kTradeTemplateKinds[] = {
    {"KH", "گزارش خريد", "SumKh", true},
    {"FO", "گزارش فروش", "SumFO", true},
    {"BKH", "گزارش برگشت از خريد", "SumBKH", false},
    {"BFO", "گزارش برگشت از فروش", "SumBFO", false},
};

// Compares the whole code without regard to case, so "bkh" finds BKH and not KH. An unknown code
// gives null, which the callers do not test: they pass only codes from a matched pattern or from
// the fixed chart names.
const TradeTemplateKind* tradeTemplateKind(const QString& code)
{
    for (const TradeTemplateKind& k : kTradeTemplateKinds)
        if (code.compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QString tradeXml(QString text)
{
    // The ampersand must go first. Replaced later, it would also hit the entities just written and
    // turn "&lt;" into "&amp;lt;".
    return text.replace(u'&', u"&amp;"_s)
        .replace(u'<', u"&lt;"_s)
        .replace(u'>', u"&gt;"_s)
        .replace(u'"', u"&quot;"_s);
}

// A page of a trade template: the title and the dates, a line of the form's memos under them (a caption and
// an empty memo the form fills, each), the bands given, the page number.
QByteArray tradePage(const QString& name, const QString& title, const QString& bands,
                     const QVector<TradeTemplateMemo>& memos = {})
{
    QString memoLine;
    // The memos run from the right edge to the left, each caption to the right of its memo.
    int right = 718;
    for (const TradeTemplateMemo& m : memos) {
        memoLine +=
            u"            <text name=\"L%1\" left=\"%2\" top=\"58\" width=\"%3\" height=\"20\">%4</text>\n"
            u"            <text name=\"%1\" left=\"%5\" top=\"58\" width=\"%6\" height=\"20\" wrap=\"false\"></text>\n"_s
                .arg(m.name)
                .arg(right - m.captionWidth)
                .arg(m.captionWidth)
                .arg(tradeXml(m.caption))
                .arg(right - m.captionWidth - m.width)
                .arg(m.width);
        // With a caption of 60 and a memo of 100, the first caption starts at 658, its memo at
        // 558, and the next caption ends at 558.
        right -= m.captionWidth + m.width;
    }
    // The dates end at 56, so a height of 60 is enough without memos; the memo line ends at 78 and
    // needs the 82. The memo text is inserted last, so a percent sign in it is not taken for a
    // placeholder.
    const QString top = uR"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="%1" description="%2">
    <page name="Page1" width="210" height="297" left="10" top="10" right="10" bottom="10">
        <band kind="ReportTitle" name="ReportTitle1" height="%3">
            <text name="Title" left="0" top="4" width="718" height="30" font-size="14" bold="true" align="center">%2</text>
            <text name="LAzDate" left="598" top="36" width="60" height="20">از تاريخ :</text>
            <text name="AzDate" left="498" top="36" width="100" height="20"></text>
            <text name="LTaDate" left="438" top="36" width="60" height="20">تا تاريخ :</text>
            <text name="TaDate" left="338" top="36" width="100" height="20"></text>
%4        </band>
)"_s.arg(tradeXml(name), tradeXml(title))
                            .arg(memos.isEmpty() ? 60 : 82)
                            .arg(memoLine);
    // The bands are joined on rather than passed through arg, which would treat a percent sign
    // followed by a digit in them as a placeholder. The encoding has to stay UTF-8 to agree with
    // the XML declaration.
    return (top + bands + uR"(        <band kind="PageFooter" name="PageFooter1" height="24">
            <text name="PageNumber" left="0" top="2" width="718" height="20" align="center">صفحه [Page] از [TotalPages]</text>
        </band>
    </page>
</report>
)"_s)
        .toUtf8();
}

// A page of columns laid from the right edge, with the dates under the title and the invoice totals at the
// end.
QByteArray tradeTemplateText(const QString& name, const QString& title, const QString& dataset,
                             const QVector<TradeTemplateColumn>& columns, const QStringList& sums,
                             bool invoiceTotals, bool expenses, const QVector<TradeTemplateMemo>& memos = {})
{
    constexpr int kWidth = 718;
    QString head, data, summary;
    int right = kWidth;
    // Each column ends where the previous one starts: widths 70 and 60 give left edges 648 and
    // 588. Header, data and sum memos of a column share that edge and width.
    for (const TradeTemplateColumn& c : columns) {
        const int left = right - c.width;
        // Only the left edge is filled in here. Top and width stay open as placeholders, because
        // the header memo sits at 2 and the data and sum memos at 0.
        const QString place = u"left=\"%1\" top=\"%2\" width=\"%3\" height=\"22\""_s.arg(left);
        head +=
            u"            <text name=\"H%1\" %2 bold=\"true\" fill=\"#e6e6e6\" frame=\"ltrb\">%3</text>\n"_s
                .arg(c.field, place.arg(2).arg(c.width), tradeXml(c.caption));
        const QString format = c.money ? u" format=\"#,##0\""_s : QString();
        data +=
            u"            <text name=\"D%1\" %2 frame=\"ltrb\" wrap=\"false\"%3>[%4.\"%1\"]</text>\n"_s.arg(
                c.field, place.arg(0).arg(c.width), format, dataset);
        // A sum is laid out only under a column that is present, so callers may name fields that a
        // variant leaves out.
        if (sums.contains(c.field))
            summary +=
                u"            <text name=\"S%1\" %2 bold=\"true\" frame=\"ltrb\" format=\"#,##0\">[SUM(%3.\"%1\")]</text>\n"_s
                    .arg(c.field, place.arg(0).arg(c.width), dataset);
        right = left;
    }
    // Each entry holds a caption and a field of the dataset "Sum", split at the bar below; a
    // caption must therefore not contain that character.
    QStringList totals{u"تخفيفات فاکتور:|S_FactorTaKhfif"_s, u"ماليات:|S_Tax"_s, u"اضافات:|S_Af"_s,
                       u"کسورات:|S_Ka"_s};
    if (expenses)
        totals << u"هزينه ها:|S_Hazine"_s;
    QString invoiceLines;
    // The column sums fill the band down to 22, so invoice lines start at 28. The band height is
    // the final top plus 4: 26 without invoice lines, 120 with four of them and 142 with the
    // expenses.
    int top = invoiceTotals ? 28 : 22;
    for (const QString& t : invoiceTotals ? totals : QStringList()) {
        const QStringList parts = t.split(u'|');
        // These values come from the dataset "Sum", not from the one behind the columns, so a
        // report using invoice totals has to supply both.
        invoiceLines +=
            u"            <text name=\"L%1\" left=\"598\" top=\"%2\" width=\"120\" height=\"20\">%3</text>\n"
            u"            <text name=\"V%1\" left=\"458\" top=\"%2\" width=\"140\" height=\"20\" format=\"#,##0\">[Sum.\"%1\"]</text>\n"_s
                .arg(parts[1])
                .arg(top)
                .arg(tradeXml(parts[0]));
        top += 22;
    }
    const QString bands = uR"(        <band kind="PageHeader" name="PageHeader1" height="26">
%1        </band>
        <band kind="MasterData" name="MasterData1" height="22" dataset="%2">
%3        </band>
        <band kind="Summary" name="Summary1" height="%4">
%5%6        </band>
)"_s.arg(head, dataset, data)
                              .arg(top + 4)
                              .arg(summary, invoiceLines);
    return tradePage(name, title, bands, memos);
}

} // namespace

// Returns empty text for a name of another shape. As an example, "FO_1KAT_Tot" reads as sales, one
// item, all parties, totals, and gets the columns T_Name, Qty, PriceKoll and SumFO.
QByteArray tradeReportTemplate(const QString& baseName)
{
    static const QRegularExpression shape(u"^(KH|FO|BKH|BFO)_(1K1T|1KAT|AK1T|AKAT)(_Tot)?$"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(baseName);
    if (!m.hasMatch())
        return {};
    // Found for every match, since the pattern admits just the codes in the table.
    const TradeTemplateKind* k = tradeTemplateKind(m.captured(1));
    // The pattern ignores case, but the tests on the mode below do not.
    const QString mode = m.captured(2).toUpper();
    const bool totals = !m.captured(3).isEmpty();
    // Totals of one item and one party would have neither a name nor a date column to tell rows
    // apart, so that combination has no template.
    if (totals && mode == u"1K1T")
        return {};
    // The name column appears just for the side that varies; a single party or item gets none.
    const bool allParties = mode.endsWith(u"AT"_s), allItems = mode.startsWith(u"AK"_s);
    const QString computed = QLatin1String(k->computed);
    QVector<TradeTemplateColumn> c;
    if (!totals)
        c += {{u"تاريخ"_s, u"shdate"_s, 70, false}, {u"ش فاکتور"_s, u"NuFactor"_s, 60, false}};
    if (allParties)
        c.push_back({u"نام شخص"_s, u"T_Name"_s, totals ? 180 : 130, false});
    if (allItems)
        c.push_back({u"نام کالا"_s, u"K_Name"_s, totals ? 180 : 130, false});
    c.push_back({u"تعداد"_s, u"Qty"_s, 50, false});
    if (!totals)
        c += {{u"في"_s, u"Price"_s, 70, true},
              {u"تخفيف"_s, u"Takhfif"_s, 60, true},
              {u"ماليات"_s, u"Tax"_s, 60, true}};
    c += {{u"جمع مبلغ"_s, u"PriceKoll"_s, 85, true}, {u"مبلغ با ماليات"_s, computed, 85, true}};
    // In the totals variants Takhfif and Tax have no column, so their sums drop out.
    return tradeTemplateText(baseName, QString::fromUtf8(k->title), QString::fromLatin1(k->code), c,
                             {u"Qty"_s, u"Takhfif"_s, u"Tax"_s, u"PriceKoll"_s, computed}, true, k->expenses);
}

QByteArray tradeColumnsTemplate(const QString& name, const QString& title, const QString& dataset,
                                const QVector<TradeTemplateColumn>& columns, const QStringList& sums,
                                bool invoiceTotals, bool expenses, const QVector<TradeTemplateMemo>& memos)
{
    return tradeTemplateText(name, title, dataset, columns, sums, invoiceTotals, expenses, memos);
}

// One row per record: the label at the right, the bar in the middle, the amount at the left. The
// dataset must supply a ChartShare field for the bar besides the two fields named by the caller.
QByteArray tradeBarsTemplate(const QString& name, const QString& title, const QString& dataset,
                             const QString& labelField, const QString& labelCaption,
                             const QString& amountField)
{
    // The bar runs from 114 to 514, which leaves 4 on either side within its heading, 110 to 518.
    const QString bands = uR"(        <band kind="PageHeader" name="PageHeader1" height="26">
            <text name="HeadName" left="518" top="2" width="200" height="22" bold="true" fill="#e6e6e6" frame="ltrb">%1</text>
            <text name="HeadBar" left="110" top="2" width="408" height="22" bold="true" fill="#e6e6e6" frame="ltrb" align="center">جمع کل</text>
            <text name="HeadAmount" left="0" top="2" width="110" height="22" bold="true" fill="#e6e6e6" frame="ltrb">مبلغ</text>
        </band>
        <band kind="MasterData" name="MasterData1" height="22" dataset="%2">
            <text name="Name" left="518" top="0" width="200" height="22" wrap="false">[%2."%3"]</text>
            <shape name="Bar" left="114" top="4" width="400" height="14" dataset="%2" field="ChartShare" fill="#4f81bd" frame-color="#385d8a"/>
            <text name="Amount" left="0" top="0" width="110" height="22" format="#,##0">[%2."%4"]</text>
        </band>
)"_s.arg(tradeXml(labelCaption), dataset, labelField, amountField);
    return tradePage(name, title, bands);
}

// Accepts neither the mode 1K1T nor a "_Tot" suffix and returns empty text for them. "CH_BKH_1KAT"
// gives a bar per T_Name over the dataset BKH.
QByteArray tradeChartTemplate(const QString& name)
{
    static const QRegularExpression shape(u"^CH_(KH|FO|BKH|BFO)_(1KAT|AK1T|AKAT)$"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(name);
    if (!m.hasMatch())
        return {};
    const TradeTemplateKind* k = tradeTemplateKind(m.captured(1));
    // One item of every party: a bar per party; otherwise a bar per item.
    const bool perParty = m.captured(2).toUpper() == u"1KAT";
    return tradeBarsTemplate(name, u"نمودار "_s + QString::fromUtf8(k->title), QString::fromLatin1(k->code),
                             perParty ? u"T_Name"_s : u"K_Name"_s, perParty ? u"نام شخص"_s : u"نام کالا"_s,
                             u"PriceKoll"_s);
}

void registerTradeTemplates()
{
    const QString group = u"گزارشات خريد و فروش"_s;
    for (const TradeTemplateKind& k : kTradeTemplateKinds) {
        const QString code = QLatin1String(k.code), title = QString::fromUtf8(k.title);
        for (const char* mode : {"1K1T", "1KAT", "AK1T", "AKAT"})
            for (const bool totals : {false, true}) {
                // The name is built in the shape tradeReportTemplate parses, so the two must
                // change together.
                const QString base = code + u'_' + QLatin1String(mode) + (totals ? u"_Tot"_s : QString());
                const QByteArray text = tradeReportTemplate(base);
                // Skips the one refused combination, 1K1T with totals, which leaves seven
                // templates for each kind.
                if (!text.isEmpty())
                    server::core::registerDefaultTemplate({base, title, group, text});
            }
    }
    // The chart templates are loaded by their fixed file names, spelled as the reports load them.
    for (const char* name :
         {"CH_KH_1kAT", "CH_KH_AK1T", "CH_KH_AkAT", "CH_FO_1KAT", "CH_FO_Ak1T", "CH_FO_AKAT", "CH_BKH_1KAT",
          "CH_BKH_AK1T", "CH_BKH_AKAT", "CH_BFO_1KAT", "CH_BFO_AK1T", "CH_BFO_AKAT"}) {
        // The spelling is kept for registration and inside the template. Mixed case such as "1kAT"
        // still works because the chart pattern ignores case and the mode is upper-cased before it
        // is compared.
        const QString file = QLatin1String(name);
        // The second part of the name is the kind, "KH" in "CH_KH_1kAT". A name added to the list
        // must carry a code from the table, as the result is used unchecked.
        const TradeTemplateKind* k = tradeTemplateKind(file.section(u'_', 1, 1));
        server::core::registerDefaultTemplate(
            {file, u"نمودار "_s + QString::fromUtf8(k->title), group, tradeChartTemplate(file)});
    }
}

} // namespace server::tradereports
