/*
 * Runs the designer around one DesignDocument that the canvas and the property panel both edit.
 * Commands change the document and then call documentChanged(), which brings the page list,
 * canvas, panel and toolbar back in line with it. The report itself receives the design on preview
 * or save, not on each edit. Saving goes through the save handler or straight to the report's
 * file, and closing with unsaved changes asks first. The "DesignReport" operation at the end opens
 * all this for callers that hold just a report object.
 */
#include "UReportDesigner.h"

#include "DesignCanvas.h"
#include "DesignerSave.h"
#include "Report.h"
#include "ReportPreview.h"
#include "UReportPrint.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// The band kinds offered in the toolbar's band menu, in menu order.
const BandKind kBandKinds[] = {BandKind::ReportTitle, BandKind::PageHeader,  BandKind::GroupHeader,
                               BandKind::MasterData,  BandKind::GroupFooter, BandKind::PageFooter,
                               BandKind::Summary,     BandKind::Child};

// The template as it stands in the report's file when that file holds the report's template: the form
// that opened the designer may have filled texts in for printing, which are not part of the template.
DesignDocument documentOf(const Report& report)
{
    // A file that cannot be opened or parsed is no error here: the design held in memory is used
    // instead, and a report without pages starts from a blank document.
    QFile file(report.fileName());
    if (!report.fileName().isEmpty() && file.open(QIODevice::ReadOnly)) {
        try {
            return DesignDocument::fromXml(file.readAll());
        } catch (const ReportError&) {
        }
    }
    if (report.design().pages.isEmpty())
        return DesignDocument::blank(QString());
    return DesignDocument::fromTemplate(report.design());
}

} // namespace

// Builds each entry as finished expression text in brackets, for example [Sales."Amount"] for a
// field or [FarsiDate()] for a function. Fields come from the data sets bound at the time of the
// call, so bind the data before opening the designer.
ExpressionChoices TFReportDesigner::choicesFor(const Report& report)
{
    ExpressionChoices choices;
    for (const QString& dataSet : report.boundDataSets())
        for (const QString& field : report.boundFields(dataSet))
            choices.fields << u"[%1.\"%2\"]"_s.arg(dataSet, field);
    for (const TemplateVariable& v : report.design().variables)
        choices.variables << u"[%1]"_s.arg(v.name);
    // These names are not among the template's own variables, so they are added by hand.
    for (const char* builtIn : {"Page", "TotalPages", "Line", "Date", "Time"})
        choices.variables << u"[%1]"_s.arg(QLatin1String(builtIn));
    // Lists what the global registry holds now; functions registered later do not appear in an
    // open designer.
    for (const QString& name : FunctionRegistry::global().names())
        choices.functions << u"[%1()]"_s.arg(name);
    return choices;
}

// The report and the saver are kept by reference and pointer, not owned, so both must outlive the
// dialog. The document is the designer's own working design, separate from the one in the report.
TFReportDesigner::TFReportDesigner(Report& report, TReportDesignerSave* saver, QWidget* owner)
    : QDialog(owner), m_report(report), m_save(saver), m_doc(documentOf(report))
{
    setObjectName(u"FReportDesigner"_s);
    setWindowTitle(u"طراحي گزارش"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* tools = new QToolBar(this);
    tools->setObjectName(u"DesignerTools"_s);
    tools->addAction(u"ذخيره"_s, QKeySequence::Save, this, [this] { save(false); });
    tools->addAction(u"ذخيره با نام جديد"_s, this, [this] { save(true); });
    tools->addSeparator();
    m_undo = tools->addAction(u"برگشت"_s, QKeySequence::Undo, this, [this] { undo(); });
    m_redo = tools->addAction(u"تکرار"_s, QKeySequence::Redo, this, [this] { redo(); });
    tools->addSeparator();
    auto* bands = new QMenu(this);
    // The kind is captured by value, since the loop variable is gone by the time a menu entry is
    // chosen.
    for (BandKind kind : kBandKinds)
        bands->addAction(bandKindCaption(kind), this, [this, kind] { addBand(kind); });
    auto* bandButton = new QToolButton(tools);
    bandButton->setText(u"باند"_s);
    bandButton->setMenu(bands);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(bandButton);
    tools->addAction(u"متن"_s, this, [this] { addObject(ObjectKind::Text); });
    tools->addAction(u"تصوير"_s, this, [this] { addObject(ObjectKind::Picture); });
    tools->addAction(u"بارکد"_s, this, [this] { addObject(ObjectKind::Barcode); });
    tools->addAction(u"خط"_s, this, [this] { addObject(ObjectKind::Line); });
    tools->addAction(u"شکل"_s, this, [this] { addObject(ObjectKind::Shape); });
    tools->addAction(u"حذف"_s, QKeySequence::Delete, this, [this] { deleteSelected(); });
    tools->addSeparator();
    tools->addAction(u"تنظيم صفحه"_s, this, [this] { pageSetupDialog(); });
    tools->addAction(u"پيش نمايش"_s, this, [this] { preview(); });
    m_pageBox = new QComboBox(tools);
    m_pageBox->setObjectName(u"PageBox"_s);
    tools->addWidget(m_pageBox);
    tools->addSeparator();
    // Goes through reject() and so through done(), which asks about unsaved changes.
    tools->addAction(u"بستن"_s, this, [this] { reject(); });

    // Canvas and panel work on the same document. Neither sees the other's edits by itself; the
    // connections below pass them on.
    m_canvas = new DesignCanvas(m_doc, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    // The page is drawn in physical directions: it does not mirror with the form.
    m_scroll->setLayoutDirection(Qt::LeftToRight);
    m_properties = new DesignProperties(m_doc, this);
    m_properties->setChoices(choicesFor(report));
    m_properties->setMinimumWidth(280);
    auto* propertyScroll = new QScrollArea(this);
    propertyScroll->setWidget(m_properties);
    propertyScroll->setWidgetResizable(true);
    propertyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel is never narrower than its editors: it scrolls down, not sideways.
    m_properties->ensurePolished();
    // The size hint is read after polishing, when style and font are applied, and 340 is the least
    // width accepted.
    const int panelWidth = std::max(340, m_properties->sizeHint().width());
    m_properties->setMinimumWidth(panelWidth);
    // With the horizontal scroll bar switched off, anything too wide would be cut off, so room for
    // the vertical bar and both frame edges is added to the panel's width.
    propertyScroll->setMinimumWidth(panelWidth + propertyScroll->verticalScrollBar()->sizeHint().width() +
                                    2 * propertyScroll->frameWidth() + 4);

    auto* split = new QSplitter(this);
    split->addWidget(propertyScroll);
    split->addWidget(m_scroll);
    split->setStretchFactor(1, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(u"StatusLabel"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tools);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    connect(m_canvas, &DesignCanvas::selectionChanged, m_properties, &DesignProperties::showProperties);
    // An edit on the canvas reloads the panel, because the values it shows may have changed.
    connect(m_canvas, &DesignCanvas::documentChanged, this, [this] {
        m_properties->showProperties(m_canvas->selection());
        updateCommands();
    });
    // The opposite direction redraws the canvas but does not reload the panel, which is where the
    // edit came from.
    connect(m_properties, &DesignProperties::documentChanged, this, [this] {
        m_canvas->refresh();
        updateCommands();
    });
    connect(m_pageBox, &QComboBox::currentIndexChanged, this, [this](int page) {
        // An emptied combo box reports index -1, which is no page.
        if (page >= 0)
            m_canvas->setPage(page);
    });
    // The first fill of page list, panel and commands. It needs the widgets and actions created
    // above.
    documentChanged();
    resize(1100, 720);
}

TFReportDesigner::~TFReportDesigner() = default;

// Called after each command that may change bands, objects or pages. Edits made in the canvas or
// panel take the lighter connections set up in the constructor.
void TFReportDesigner::documentChanged()
{
    const int page = m_canvas->page();
    // Clearing and refilling the box moves its current index. Without the block, those signals
    // would switch the canvas to another page during the refill.
    m_pageBox->blockSignals(true);
    m_pageBox->clear();
    for (const PageTemplate& p : m_doc.design().pages)
        m_pageBox->addItem(p.name.isEmpty() ? u"صفحه"_s : p.name);
    // Keeps the page if it still exists, else takes the last one: page 2 with two pages left gives
    // min(2, 1) = 1. Without pages the index is -1, no selection.
    m_pageBox->setCurrentIndex(std::min(page, int(m_pageBox->count()) - 1));
    m_pageBox->blockSignals(false);
    m_canvas->refresh();
    m_properties->showProperties(m_canvas->selection());
    updateCommands();
}

// Needed after each edit, undo and save, as undo, redo and the star for unsaved changes depend on
// the document's state.
void TFReportDesigner::updateCommands()
{
    m_undo->setEnabled(m_doc.canUndo());
    m_redo->setEnabled(m_doc.canRedo());
    QString file = m_report.fileName();
    if (file.isEmpty())
        file = u"گزارش جديد"_s;
    m_status->setText(m_doc.isModified() ? file + u" *"_s : file);
}

DesignRef TFReportDesigner::addBand(BandKind kind)
{
    const DesignRef ref = m_doc.addBand(m_canvas->page(), kind);
    documentChanged();
    // Selected after documentChanged(), once the canvas has been refreshed with the new band in
    // the design.
    m_canvas->setSelection(ref);
    return ref;
}

DesignRef TFReportDesigner::addObject(ObjectKind kind)
{
    DesignRef band = m_canvas->selection();
    // Dropping the object index turns a selected object into the band that holds it, so the new
    // object lands beside it.
    band.object = -1;
    if (!m_doc.band(band) && m_canvas->page() < m_doc.design().pages.size()) {
        const PageTemplate& page = m_doc.design().pages.at(m_canvas->page());
        // With no band selected, the first band is the fallback until the loop finds a data band.
        // For ReportTitle, MasterData, PageFooter the result is 1; for a page without bands it
        // stays -1.
        band = {m_canvas->page(), page.bands.isEmpty() ? -1 : 0, -1};
        for (int b = 0; b < page.bands.size(); ++b)
            if (page.bands.at(b).kind == BandKind::MasterData) {
                band.band = b;
                break;
            }
    }
    const DesignRef ref = m_doc.addObject(band, kind, QPointF(8, 0));
    documentChanged();
    // The result may refer to no object when nothing was added; the selection then stays as it
    // was.
    if (ref.isObject())
        m_canvas->setSelection(ref);
    return ref;
}

bool TFReportDesigner::deleteSelected()
{
    const bool done = m_doc.remove(m_canvas->selection());
    if (done) {
        // Cleared before documentChanged(), which shows the selection's properties and would
        // otherwise use a reference to something just removed.
        m_canvas->setSelection({});
        documentChanged();
    }
    return done;
}

bool TFReportDesigner::undo()
{
    // A step back can restore or remove pages, bands and objects, so the whole view is refreshed,
    // even when there was nothing to undo.
    const bool done = m_doc.undo();
    documentChanged();
    return done;
}

bool TFReportDesigner::redo()
{
    const bool done = m_doc.redo();
    documentChanged();
    return done;
}

bool TFReportDesigner::setPageSetup(double widthMm, double heightMm, double left, double top, double right,
                                    double bottom)
{
    const int page = m_canvas->page();
    // More than 10 mm must remain between opposite margins: width 210 with margins of 100 and 100
    // is refused, because 210 <= 210. A roll has no fixed height, so its marker value skips the
    // height test.
    if (page >= m_doc.design().pages.size() || widthMm <= left + right + 10 ||
        (heightMm != PageTemplate::RollHeight && heightMm <= top + bottom + 10) || left < 0 || top < 0 ||
        right < 0 || bottom < 0)
        return false;
    // The six values go in through one edit call, after the checks, so a refused setup leaves the
    // document untouched.
    const bool done = m_doc.edit([&](ReportTemplate& t) {
        PageTemplate& p = t.pages[page];
        p.widthMm = widthMm;
        p.heightMm = heightMm;
        p.leftMarginMm = left;
        p.topMarginMm = top;
        p.rightMarginMm = right;
        p.bottomMarginMm = bottom;
    });
    documentChanged();
    return done;
}

void TFReportDesigner::pageSetupDialog()
{
    const int page = m_canvas->page();
    if (page >= m_doc.design().pages.size())
        return;
    const PageTemplate& p = m_doc.design().pages.at(page);
    QDialog dialog(this);
    dialog.setObjectName(u"FPageSetup"_s);
    dialog.setWindowTitle(u"تنظيم صفحه"_s);
    auto* form = new QFormLayout(&dialog);
    const auto mmBox = [&](double value, const QString& name) {
        auto* box = new QDoubleSpinBox(&dialog);
        box->setObjectName(name);
        // Range and decimals come before the value: a spin box limits what it is given, and with
        // its default maximum of 99.99 a width of 210 would be cut.
        box->setRange(0, 2000);
        box->setDecimals(1);
        box->setSuffix(u" mm"_s);
        box->setValue(value);
        return box;
    };
    auto* size = new QComboBox(&dialog);
    size->setObjectName(u"PaperBox"_s);
    size->addItems({u"A4 عمودي"_s, u"A4 افقي"_s, u"A5 عمودي"_s, u"A5 افقي"_s, u"ساير"_s});
    auto* width = mmBox(p.widthMm, u"WidthEdit"_s);
    // A roll is shown as 0, the value that is turned back into the roll marker on accept.
    auto* height = mmBox(p.isRoll() ? 0 : p.heightMm, u"HeightEdit"_s);
    auto* left = mmBox(p.leftMarginMm, u"LeftEdit"_s);
    auto* top = mmBox(p.topMarginMm, u"TopEdit"_s);
    auto* right = mmBox(p.rightMarginMm, u"RightEdit"_s);
    auto* bottom = mmBox(p.bottomMarginMm, u"BottomEdit"_s);
    // Starts on the last entry, "other", before the signal is connected, so opening the dialog
    // does not replace the page's real size with a preset.
    size->setCurrentIndex(4);
    connect(size, &QComboBox::currentIndexChanged, &dialog, [=](int index) {
        const double sizes[][2] = {{210, 297}, {297, 210}, {148, 210}, {210, 148}};
        // The four presets follow the order of the box's entries. The fifth has no size and leaves
        // the fields as typed.
        if (index >= 0 && index < 4) {
            width->setValue(sizes[index][0]);
            height->setValue(sizes[index][1]);
        }
    });
    form->addRow(u"کاغذ :"_s, size);
    form->addRow(u"عرض :"_s, width);
    form->addRow(u"ارتفاع (0: رول) :"_s, height);
    form->addRow(u"حاشيه چپ :"_s, left);
    form->addRow(u"حاشيه بالا :"_s, top);
    form->addRow(u"حاشيه راست :"_s, right);
    form->addRow(u"حاشيه پايين :"_s, bottom);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    // Comparing with 0 exactly works because 0 is the box's minimum and can be entered as such.
    const double h = height->value() == 0 ? PageTemplate::RollHeight : height->value();
    // The dialog is already closed when the values are checked; refused values are reported and
    // the page keeps its old setup.
    if (!setPageSetup(width->value(), h, left->value(), top->value(), right->value(), bottom->value()))
        ShowInfoMessage(u"اندازه صفحه يا حاشيه ها معتبر نمي باشد ."_s);
}

// The report keeps the design given to it here after the preview closes; the document's saved
// state is not changed.
bool TFReportDesigner::preview()
{
    // The report's data, variables and functions with the design as it is now.
    m_report.setDesign(m_doc.design());
    return ShowPreviewModal(m_report, this);
}

bool ShowPreviewModal(Report& report, QWidget* owner)
{
    // Preparing comes before the window is built, so a report that fails shows the message and no
    // empty preview.
    try {
        report.prepare();
    } catch (const ReportError& error) {
        ShowInfoMessage(u"پيش نمايش گزارش ممکن نيست :\r\n"_s + error.message());
        return false;
    }
    QDialog dialog(owner);
    dialog.setObjectName(u"FDesignPreview"_s);
    dialog.setWindowTitle(u"پيش نمايش"_s);
    auto* view = new ReportPreview(&dialog);
    view->setObjectName(u"Preview"_s);
    view->setReport(report.prepared());
    view->setPrintOptions(report.printOptions());
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    dialog.resize(900, 700);
    ModalRunner::exec(dialog);
    // True means the pages were shown, however the window was closed.
    return true;
}

// The report receives the current design on both paths, before anything is written. The document
// is marked as saved only after a successful write, so a failed or cancelled save keeps the star
// and the question on closing.
bool TFReportDesigner::save(bool saveAs)
{
    const QByteArray xml = m_doc.xmlToSave();
    m_report.setDesign(m_doc.design());
    if (!m_save) {
        // No template store: the report's own file.
        if (m_report.fileName().isEmpty())
            return false;
        QString error;
        if (!ReplaceFileWith(m_report.fileName(), xml, &error)) {
            ShowInfoMessage(u"فايل گزارش ذخيره نشد .\r\n"_s + error);
            return false;
        }
        m_doc.markSaved();
        updateCommands();
        return true;
    }
    m_save->frxDesigner1SaveReport(m_report, saveAs, xml);
    // The handler returns no result; an empty last saved name is read as nothing written.
    if (m_save->lastSaved().isEmpty())
        return false;
    // Whatever was written is what the designer edits from now on: a new template or a copy is then an
    // existing one.
    m_report.setFileName(m_save->lastSaved());
    // Together with the new file name, this makes the next plain save treat the template as an
    // existing one.
    m_save->DesignerState = DS_Edit;
    m_doc.markSaved();
    updateCommands();
    return true;
}

// The ways of closing meet here. Returning without calling the base method keeps the designer
// open, which happens on Cancel and when the chosen save did not succeed. No closes it and drops
// the changes.
void TFReportDesigner::done(int result)
{
    if (m_doc.isModified()) {
        const int answer = AskMessage(u"گزارش تغيير کرده است . آيا تغييرات ذخيره شود ؟"_s, 3, MbYesNoCancel);
        if (answer == MrCancel)
            return;
        if (answer == MrYes && !save(false))
            return;
    }
    QDialog::done(result);
}

void registerReportDesigner()
{
    RegisterFormOperation(u"DesignReport"_s, [](const QVariantList& args) -> QVariant {
        // value() gives an invalid QVariant for an argument that was not passed, so a short list
        // ends in a null pointer and not in an access out of range.
        auto* report = qobject_cast<Report*>(args.value(0).value<QObject*>());
        if (!report)
            return false;
        // A desk that is passed in keeps its save handler's state as the caller set it; just the
        // fallback desk below is set up here.
        auto* desk = qobject_cast<TReportService*>(args.value(2).value<QObject*>());
        if (!desk && FDM1 && FDM1->Reports) {
            // An opener that prints through a report of its own: the year connection's desk saves, set
            // for the report's file.
            desk = FDM1->Reports;
            TReportDesignerSave& save = desk->designerSave();
            // A report without a file is a new template, one with a file an existing one. The
            // handler needs this, the group and the base name before the first save.
            save.DesignerState = report->fileName().isEmpty() ? DS_New : DS_Edit;
            save.RepGroupId = args.value(1).toInt();
            save.BaseRepFileName = TemplateNameOf(report->fileName());
        }
        // With no desk at all the saver is null, and saving writes to the report's own file.
        TFReportDesigner designer(*report, desk ? &desk->designerSave() : nullptr);
        ModalRunner::exec(designer);
        // Says that the designer was opened, not that anything was saved.
        return true;
    });
}

} // namespace report
