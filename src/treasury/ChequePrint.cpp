/*
 * Prints one cheque by laying a report template out to a bank's stored cheque layout and binding a
 * single voucher line to it. PrintChequeOnLayout takes the shared report of FDM1, has
 * PrepareChequeReport fill it on the year's connection, and shows it once that has succeeded.
 * Preparation reads the layout and the line, loads the template, lets ApplyChequeLayout move its
 * objects, and then binds the data and the texts in words. Other forms reach all this by name,
 * through the operation registered at the end.
 */
#include "ChequePrint.h"

#include "base/Currency.h"
#include "base/PersianWords.h"
#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/ReportTemplate.h"
#include "core/report/TemplatePrint.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

// The template's object of each box.
QString objectOf(st::ChequeBox box)
{
    switch (box) {
    case st::ChequeBox::InVajh:
        return u"Vajh"_s;
    case st::ChequeBox::Date:
        return u"Date"_s;
    case st::ChequeBox::Price:
        return u"Price"_s;
    case st::ChequeBox::DPrice:
        return u"DPrice"_s;
    // DDate leaves the switch for the final return, so the function returns a name whatever value
    // comes in.
    case st::ChequeBox::DDate:
        break;
    }
    return u"DDate"_s;
}

engine::ResultSet chequeLine(engine::Connection& db, const ChequePrintRequest& r)
{
    // Two fixed statements, one per table: the table is not a value to bind.
    const QString sql = r.temporary ? uR"sql(
        SELECT V_SysNo, V_Price, V_Date, V_Id FROM TmpDVajh WHERE V_SysNo = :VID)sql"_s
                                    : uR"sql(
        SELECT V_SysNo, V_Price, V_Date, V_Id FROM D_Vajh WHERE V_SysNo = :VID)sql"_s;
    return db.query(sql, {{u"VID"_s, r.lineId}});
}

} // namespace

QString ChequeTemplateFile()
{
    return u"cheqechap.fr3"_s;
}

QString ChequeTemplateMissingText(const QString& folder)
{
    return u"فايل گزارش در مسير گزارشات يافت نشد\r\n"_s + QDir(folder).filePath(ChequeTemplateFile());
}

void ApplyChequeLayout(report::ReportTemplate& design, const st::ChequeLayout& layout)
{
    if (design.pages.isEmpty())
        return;
    report::PageTemplate& page = design.pages.first();
    // The layout's length runs along the cheque and becomes the page's width; its width becomes
    // the page's height. The master band below gets that same height, so one record fills one
    // cheque.
    page.widthMm = layout.length;
    page.heightMm = layout.width;
    page.leftMarginMm = page.topMarginMm = page.rightMarginMm = page.bottomMarginMm = 0;
    for (report::Band& band : page.bands)
        if (band.kind == report::BandKind::MasterData)
            band.height = report::unitsFromMm(layout.width);
    for (st::ChequeBox b : st::chequeBoxes()) {
        report::ReportObject* o = design.findObject(objectOf(b));
        // A template may lack some of the five objects; those are passed over and the rest are
        // still placed.
        if (!o)
            continue;
        const st::ChequeBoxPlace& p = layout.box(b);
        // Only the date in words is hidden by zeros. Another box stored as zeros stays visible and
        // is placed at the corner with no width.
        if (b == st::ChequeBox::DDate && p.length == 0 && p.top == 0 && p.left == 0) {
            o->visible = false;
            continue;
        }
        // The height stays the template's, since a box's place gives just left, top and length.
        o->rect = QRectF(report::unitsFromMm(p.left), report::unitsFromMm(p.top),
                         report::unitsFromMm(p.length), o->rect.height());
        // A blank font name or a size of zero keeps what the template has.
        if (!p.fontName.trimmed().isEmpty())
            o->font.setFamily(p.fontName.trimmed());
        if (p.fontSize > 0)
            o->font.setPointSize(p.fontSize);
    }
}

bool PrepareChequeReport(report::Report& rep, const QString& folder, engine::Connection& db,
                         const ChequePrintRequest& r)
{
    const QString path = QDir(folder).filePath(ChequeTemplateFile());
    if (!QFileInfo::exists(path)) {
        ShowInfoMessage(ChequeTemplateMissingText(folder));
        return false;
    }
    // Both reads come before the report is cleared, so a missing layout or line leaves the shared
    // report as it was.
    const st::ChequeLayout layout = st::readChequeLayout(db, r.layoutId);
    engine::ResultSet line = chequeLine(db, r);
    if (layout.cid == 0 || line.isEmpty()) {
        ShowInfoMessage(report::NothingToPrintText());
        return false;
    }
    rep.clear();
    try {
        // A file that exists but can't be loaded gets the same message as a missing one.
        rep.loadFromFile(path);
    } catch (const std::exception&) {
        ShowInfoMessage(ChequeTemplateMissingText(folder));
        return false;
    }
    // This must follow the load, because it changes the design the file has just supplied.
    ApplyChequeLayout(rep.design(), layout);
    const QVariant date = line.value(0, u"V_Date"_s);
    // The date may arrive as text or as a date-time value: the text form is tried first, then the
    // variant's own conversion. If neither gives a valid date, both solar texts stay empty.
    const QDateTime when = QDateTime::fromString(date.toString(), u"yyyy-MM-dd HH:mm:ss"_s).isValid()
                               ? QDateTime::fromString(date.toString(), u"yyyy-MM-dd HH:mm:ss"_s)
                               : date.toDateTime();
    const QString solar = when.isValid() ? DateToSolarStr(when) : QString();
    const qint64 price = line.value(0, u"V_Price"_s).toLongLong();
    // The two added columns and the two cells added to row 0 must keep the same order, because
    // values are found by column position.
    line.columns << u"ShDate"_s << u"DPrice"_s;
    line.rows[0] << solar << AmountToPersianWords(Currency::fromRaw(price));
    rep.bindTable(u"SDACCheqe"_s, line, {u"V_Price"_s});
    engine::ResultSet layoutRow;
    layoutRow.columns = {u"CId"_s, u"C_Name"_s, u"C_Length"_s, u"C_Width"_s};
    layoutRow.rows.push_back({layout.cid, layout.name, layout.length, layout.width});
    rep.bindTable(u"SDACQuery1"_s, layoutRow);
    rep.setObjectText(u"DDate"_s, solar.isEmpty() ? QString() : DateToPersianWords(solar));
    rep.setObjectText(u"Vajh"_s, r.payee.trimmed().isEmpty() ? r.partyName.trimmed() : r.payee.trimmed());
    return true;
}

bool PrintChequeOnLayout(const ChequePrintRequest& r)
{
    if (!FDM1 || !FDM1->Reports || !FDM1->MSConnection1) {
        ShowInfoMessage(FunctionNotAvailableText());
        return false;
    }
    // Set inside the callback, so the report is shown after the connection's run has returned, and
    // not at all when preparation failed.
    bool prepared = false;
    FDM1->MSConnection1->run(engine::Phase::Open, [&](engine::Connection& db) {
        prepared = PrepareChequeReport(FDM1->Reports->frxReport1, FDM1->Reports->ReportFolder, db, r);
    });
    return prepared && FDM1->ShowMyReport(false, false);
}

void registerChequePrintOperations()
{
    // Arguments go by position. Missing ones become 0 or empty text, except the third, which
    // defaults to true and so selects the temporary table.
    RegisterFormOperation(u"PrintChequeOnLayout"_s, [](const QVariantList& args) -> QVariant {
        ChequePrintRequest r;
        r.layoutId = args.value(0).toLongLong();
        r.lineId = args.value(1).toLongLong();
        r.temporary = args.value(2, true).toBool();
        r.payee = args.value(3).toString();
        r.partyName = args.value(4).toString();
        return PrintChequeOnLayout(r);
    });
}

} // namespace treasury
