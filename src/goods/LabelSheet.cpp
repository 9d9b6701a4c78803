/*
 * Prepares a label print run. prepareLabelReport loads the template file into the report object
 * held by FDM1, reads the page model, settles the print options, and passes both to
 * applyLabelModel, which reshapes the first page and its master band in place. queuedLabels then
 * supplies the rows bound to the report as the table Labels. The template has to be loaded before
 * it is reshaped, because scaling starts from the cell size drawn in it. The report object
 * outlives a run, so it is cleared at the start of the next.
 */
#include "LabelSheet.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/goods/LabelProcedures.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

QString labelCodeColumn(const QString& whichKalaCode)
{
    if (whichKalaCode == u"UC")
        return u"K_CodeUser"_s;
    if (whichKalaCode == u"FC")
        return u"K_CodeFani"_s;
    return u"Barcode"_s;
}

std::optional<server::goods::LabelModel> labelModel(qint64 rowId)
{
    return server::goods::readLabelModel(ActiveYearConnection().engineConnection(), rowId);
}

std::optional<LabelOptions> patternOptions(qint64 patternRow)
{
    const auto rows = ActiveYearConnection().engineConnection().query(uR"sql(
        SELECT Act_Name, Act_DescT, Act_DescB, Pat_DescT, Pat_DescB FROM H_Patternlabel
        WHERE Row_Id = :R)sql"_s,
                                                                      {{u"R"_s, patternRow}});
    if (rows.isEmpty())
        return std::nullopt;
    // The indexes follow the SELECT, while the initializer follows LabelOptions, where each text
    // comes right after its flag; hence the order 0, 1, 3, 2, 4. Changing either order means
    // changing both.
    const auto& r = rows.rows[0];
    return LabelOptions{r[0].toBool(), r[1].toBool(), r[3].toString(), r[2].toBool(), r[4].toString()};
}

namespace
{

// A null object is skipped, so a template may leave out any of the named objects. A blank family
// or a size of zero or less keeps what the template was drawn with.
void setFont(report::ReportObject* object, const QString& family, int size)
{
    if (!object)
        return;
    if (!family.trimmed().isEmpty())
        object->font.setFamily(family.trimmed());
    if (size > 0)
        object->font.setPointSize(size);
}

void show(report::ReportObject* object, bool visible)
{
    if (object)
        object->visible = visible;
}

} // namespace

void applyLabelModel(report::ReportTemplate& design, const server::goods::LabelModel& m,
                     const LabelOptions& options)
{
    if (design.pages.isEmpty())
        return;
    report::PageTemplate& page = design.pages[0];
    page.widthMm = m.pageWidth;
    page.heightMm = m.isRoll() ? report::PageTemplate::RollHeight : m.pageHeight;
    page.leftMarginMm = m.left;
    page.topMarginMm = m.top;
    page.rightMarginMm = 0;
    page.bottomMarginMm = 0;
    report::Band* band = page.firstBand(report::BandKind::MasterData);
    if (!band)
        return;
    const double width = report::unitsFromMm(m.labelWidth);
    const double height = report::unitsFromMm(m.labelHeight);
    // A band without a column width counts as drawn at the label's own width, which gives a
    // horizontal factor of 1. Otherwise a cell drawn 100 units wide for a label of 150 gives 1.5,
    // and an object at left 20 with width 40 moves to 30 and becomes 60 wide.
    const double designedWidth = band->columnWidth > 0 ? band->columnWidth : width;
    const double sx = width / designedWidth;
    const double sy = band->height > 0 ? height / band->height : 1.0;
    for (auto& object : band->objects)
        object.rect = QRectF(object.rect.left() * sx, object.rect.top() * sy, object.rect.width() * sx,
                             object.rect.height() * sy);
    // The band now holds the label's size, so applying the same model again would scale the
    // objects by 1.
    band->height = height;
    band->columnWidth = width;
    // A model that stores zero labels to a row still prints one column.
    band->columns = qMax(1, int(m.perRow));
    band->columnGap = report::unitsFromMm(m.columnGap);
    band->rowGap = report::unitsFromMm(m.rowGap);
    band->stretch = false;

    setFont(band->findObject(u"MKName"_s), m.nameFont, m.nameSize);
    setFont(band->findObject(u"MPrice"_s), m.nameFont, m.nameSize);
    setFont(band->findObject(u"MTopDesc"_s), m.topFont, m.topSize);
    setFont(band->findObject(u"MBDesc"_s), m.bottomFont, m.bottomSize);
    show(band->findObject(u"MKName"_s), options.showName);
    // The price has no flag of its own; it appears and disappears with the name.
    show(band->findObject(u"MPrice"_s), options.showName);
    show(band->findObject(u"MTopDesc"_s), options.showTop);
    show(band->findObject(u"MBDesc"_s), options.showBottom);
    if (auto* top = band->findObject(u"MTopDesc"_s))
        top->text = options.showTop ? options.topText : QString();
    if (auto* bottom = band->findObject(u"MBDesc"_s))
        bottom->text = options.showBottom ? options.bottomText : QString();
}

engine::ResultSet queuedLabels()
{
    engine::Connection& db = ActiveYearConnection().engineConnection();
    const auto queued = db.query(uR"sql(
        SELECT T.L_Row, T.L_KCode, T.L_Barcode, T.L_Num, K.K_Name1, K.K_PrFo
        FROM TmpPrintLabel T LEFT JOIN KalaId K ON K.K_Code = T.L_KCode
        WHERE T.SessionId = :S ORDER BY T.L_Row)sql"_s,
                                 {{u"S"_s, db.sessionId()}});
    engine::ResultSet labels;
    labels.columns = {u"L_Row"_s, u"L_KCode"_s, u"L_Barcode"_s, u"K_Name1"_s, u"K_PrFo"_s};
    // L_Num is used up here and not passed on, which is why the copied indexes jump from 2 to 4. A
    // line with L_Num 3 gives three equal rows, and one with 0 or null gives none. The price is
    // null when the code has no KalaId row, and is then printed from 0.
    for (const auto& r : queued.rows)
        for (int i = 0; i < r[3].toInt(); ++i)
            labels.rows.append({r[0], r[1], r[2], r[4], r[5].isNull() ? QVariant(qint64(0)) : r[5]});
    return labels;
}

bool prepareLabelReport(qint64 modelRow, qint64 olgo, const LabelOptions& ownOptions)
{
    if (!FDM1 || !FDM1->Reports) {
        SayFunctionNotAvailable();
        return false;
    }
    const QString folder = FDM1->Reports->ReportFolder;
    const QString file = folder + u"/LabelPrint.fr3"_s;
    if (!QFileInfo::exists(file)) {
        ShowInfoMessage(u"فايل گزارش در مسير گزارشات يافت نشد\r\n"_s + file);
        return false;
    }
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.clear();
    try {
        rep.loadFromFile(file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + file);
        return false;
    }
    const auto model = labelModel(modelRow);
    if (!model) {
        ShowInfoMessage(u"لطفا مدل صفحه چاپ باركد را انتخاب كنيد"_s);
        return false;
    }
    LabelOptions options = ownOptions;
    if (olgo != kOwnOptions) {
        const auto stored = patternOptions(olgo);
        if (!stored) {
            ShowInfoMessage(
                u"شما مي خواهيد از الگوهاي از پيش تعريف شده استفاده كنيد. لطفا نام آن را انتخاب كنيد"_s);
            return false;
        }
        options = *stored;
    }
    // The template can read these variables; Olgo carries kOwnOptions itself when no pattern was
    // chosen.
    rep.setVariable(u"Model"_s, modelRow);
    rep.setVariable(u"Olgo"_s, olgo);
    rep.setVariable(u"KName_V"_s, options.showName ? 1 : 0);
    rep.setVariable(u"TopDesc_V"_s, options.showTop ? 1 : 0);
    rep.setVariable(u"ButDesc_V"_s, options.showBottom ? 1 : 0);
    applyLabelModel(rep.design(), *model, options);
    rep.bindTable(u"Labels"_s, queuedLabels(), {u"K_PrFo"_s});
    return true;
}

} // namespace goods
