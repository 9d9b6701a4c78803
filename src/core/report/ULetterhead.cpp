// The company letterhead added to a report before printing: a locked title band on the first page with
// the company's texts and logo, placed by the company's layout row.

#include "UReportPrint.h"

#include "core/data/TMSConnection.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// A4 portrait width in report units: the layout is measured from a page this wide.
constexpr double kA4Width = 794.0;

// Reads the first row. A missing column or an empty result gives an invalid QVariant, which the
// callers turn into 0, false or empty text, or test with isNull() to apply a default.
QVariant column(const engine::ResultSet& rs, const QString& name)
{
    const int i = rs.columnIndex(name);
    return i < 0 || rs.isEmpty() ? QVariant() : rs.rows.at(0).at(i);
}

// One letterhead memo. The suffix is joined to each layout prefix, so "Tel1" reads L_Tel1, T_Tel1,
// W_Tel1 and H_Tel1 for the place, FN_Tel1, FS_Tel1 and B_Tel1 for the font and A_Tel1 for the
// alignment.
struct Item {
    const char* suffix;  // PHeader column suffix
    const char* field;   // Company column
    const char* visible; // Co_POptions flag; null: always visible
    const char* label;   // Co_POptions label column; null: none
    const char* defaultLabel;
};

// The order fixes the memo numbers: the credit takes 1, so these nine entries get 2 to 10.
const Item kItems[] = {
    {"Code", "Co_TaxCode", "Co_TaxV", "Co_TaxLbl", "TaxCode :"},
    {"Name", "co_name", nullptr, nullptr, ""},
    {"Desc", "Co_Desc", "Co_HDescV", nullptr, ""},
    {"Tel1", "Co_Tel1", "Co_Tel1V", "Co_Tel1Lbl", "Tel1 :"},
    {"Tel2", "Co_Tel2", "Co_Tel2V", "Co_Tel2Lbl", "Tel2 :"},
    {"Fax", "Co_Fax", "Co_TelFaxV", "Co_TelFaxLbl", "Fax :"},
    {"Add", "Co_Add1", "Co_AddrV", "Co_AddrLbl", ""},
    {"Web", "Co_www", "Co_WebV", nullptr, "Web :"},
    {"Mail", "Co_Email", "Co_EmailV", nullptr, "mail : "},
};

} // namespace

// Changes the given report in place and returns the same reference. Each call that passes the
// checks prepends another band, so call it once per loaded design.
Report& TReportService::AddHeadrToReport(Report& MyRep)
{
    if (!m_master || !m_master->connected() || MyRep.design().pages.isEmpty())
        return MyRep;
    engine::Connection& c = m_master->engineConnection();
    // The company is found through the year database's name. When no Years row matches, the
    // subselect is NULL, the comparisons match nothing and the report gets no letterhead.
    const engine::Params db{{u"Db"_s, m_yearDatabase}};
    const QString company = u"(SELECT Co_Id FROM Years WHERE Year_DbNAme = :Db)"_s;

    engine::ResultSet companyRow = c.query(uR"sql(SELECT * FROM Company WHERE Co_Id = )sql"_s + company, db);
    // Bound under the empty data set name, which the memos and the logo below refer to. It happens
    // before the layout check, so the company's fields are bound even when no letterhead is added.
    MyRep.bindTable(QString(), companyRow);

    const engine::ResultSet header =
        c.query(uR"sql(SELECT * FROM PHeader WHERE Co_Id = )sql"_s + company, db);
    const engine::ResultSet option =
        c.query(uR"sql(SELECT * FROM Co_POptions WHERE Co_Id = )sql"_s + company, db);
    if (header.isEmpty() || option.isEmpty())
        return MyRep;

    PageTemplate& page = MyRep.design().pages.first();
    // The page's width beyond A4 portrait, negative on narrower paper. It shifts the memos
    // sideways: a page of 1000 units gives 206.
    const double base = std::round(page.widthUnits()) - kA4Width;
    const QVariant bandHeight = column(option, u"Co_HBandHeight"_s);

    Band title;
    title.kind = BandKind::ReportTitle;
    title.name = MyRep.design().uniqueName(u"LetterheadBand"_s);
    // The default of 120 replaces a missing or null height; a stored 0 stays 0.
    title.height = bandHeight.isNull() ? 120.0 : bandHeight.toDouble();
    title.locked = true;
    title.stretch = true;

    ReportObject frame;
    frame.kind = ObjectKind::Shape;
    frame.shape = ShapeKind::RoundRectangle;
    frame.name = MyRep.design().uniqueName(u"LetterheadFrame"_s);
    // The frame spans the width between the margins and the full band height.
    frame.rect =
        QRectF(0, 0, page.widthUnits() - unitsFromMm(page.leftMarginMm + page.rightMarginMm), title.height);
    frame.locked = true;
    title.objects << frame;

    Band child;
    child.kind = BandKind::Child;
    child.name = title.name + u"Child"_s;
    child.height = 5.0;
    child.locked = true;
    // The title finds its child band by this name, so the two must stay equal.
    title.childBand = child.name;

    int serial = 0;
    auto memoName = [&] { return u"LetterheadMemo%1"_s.arg(++serial); };

    // The product credit, or the empty tenth memo when it is not printed.
    ReportObject credit;
    credit.name = memoName();
    credit.locked = true;
    // A missing or null flag counts as on. When it is off, the memo is still added without text,
    // so the numbers of the memos after it do not change.
    const QVariant creditOn = column(option, u"Co_VexaLogoV"_s);
    if (creditOn.isNull() || creditOn.toBool()) {
        credit.text = u"Orvantis"_s;
        credit.rotation = 90;
        credit.rightToLeft = true;
        credit.autoWidth = true;
        credit.wordWrap = true;
        credit.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        credit.rect = QRectF(8, 2, 25, 80);
        credit.font = QFont(u"Lotus"_s, 8, QFont::Bold);
    }
    title.objects << credit;

    for (const Item& item : kItems) {
        const QString sfx = QString::fromLatin1(item.suffix);
        auto num = [&](const char* prefix) {
            return column(header, QString::fromLatin1(prefix) + sfx).toDouble();
        };
        ReportObject memo;
        memo.name = memoName();
        memo.locked = true;
        memo.autoWidth = true;
        memo.wordWrap = false;
        memo.dataSet = QString();
        const QString field = QString::fromLatin1(item.field);
        // These two show their field directly, without a label; the others need an expression that
        // joins label and field.
        if (sfx == u"Name" || sfx == u"Desc") {
            memo.dataField = field;
        } else {
            QString label = QString::fromLatin1(item.defaultLabel);
            if (item.label) {
                const QString stored = column(option, QString::fromLatin1(item.label)).toString();
                if (!stored.isEmpty())
                    label = stored;
            }
            // The empty name before the dot is the company row's data set. For "Tel1" with no
            // stored label this gives Tel1 :[."Co_Tel1"].
            memo.text = label + u"[.\""_s + field + u"\"]"_s;
        }
        // Keeps memos at least 40 units from the left. With base 206, a stored 300 becomes 506;
        // with base -235, a stored 100 would be -135 and becomes 40.
        const double left = std::max(40.0, base + num("L_"));
        memo.rect = QRectF(left, num("T_"), num("W_"), num("H_"));
        const QString fontName = column(header, u"FN_"_s + sfx).toString();
        const int fontSize = column(header, u"FS_"_s + sfx).toInt();
        // An empty family name keeps the default font's family, and a missing or non-positive size
        // becomes 10.
        memo.font = QFont(fontName.isEmpty() ? memo.font.family() : fontName, fontSize > 0 ? fontSize : 10);
        memo.font.setBold(column(header, u"B_"_s + sfx).toInt() == 1);
        memo.font.setUnderline(sfx == u"Name");
        const QString align = column(header, u"A_"_s + sfx).toString();
        // Anything other than exactly "Left" or "Center", a missing value included, aligns right.
        const Qt::Alignment horizontal = align == u"Left"     ? Qt::AlignLeft
                                         : align == u"Center" ? Qt::AlignHCenter
                                                              : Qt::AlignRight;
        memo.alignment = horizontal | Qt::AlignVCenter;
        // An item without a flag column is shown, but a flag that is missing or null in the row
        // hides its memo, unlike the credit's flag above.
        memo.visible = item.visible ? column(option, QString::fromLatin1(item.visible)).toBool() : true;
        memo.rightToLeft = sfx == u"Name" || sfx == u"Desc" || sfx == u"Add";
        title.objects << memo;
    }

    ReportObject logo;
    logo.kind = ObjectKind::Picture;
    logo.name = MyRep.design().uniqueName(u"LetterheadLogo"_s);
    logo.locked = true;
    logo.dataSet = QString();
    logo.dataField = u"Co_Logo"_s;
    // The stored left edge is reduced by 10, and the page width shift used for the memos is not
    // applied.
    logo.rect =
        QRectF(column(header, u"L_Image"_s).toDouble() - 10.0, column(header, u"T_Image"_s).toDouble(),
               column(header, u"W_Image"_s).toDouble(), column(header, u"H_Image"_s).toDouble());
    title.objects << logo;

    // Memo names must not collide with the template's own objects.
    for (ReportObject& o : title.objects)
        if (o.name.startsWith(u"LetterheadMemo"_s) && MyRep.design().findObject(o.name))
            o.name = MyRep.design().uniqueName(o.name + u"_"_s);

    // Done after the name check above, which would otherwise find the band's own memos in the
    // design. The insertion at 1 counts on the title being at 0, so that the child follows it
    // directly.
    page.prependBand(title);
    page.bands.insert(1, child);
    return MyRep;
}

} // namespace report
