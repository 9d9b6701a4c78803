/*
 * Builds small descriptors of a form's name, layout suffix, proposed file name and first export
 * tag, then passes them to the shared grid kit. The same descriptor has to serve the menu, the
 * layout restore and the export, because the form name and suffix together identify the stored
 * layout.
 */
#include "VoucherEditorGrid.h"

#include "core/ui/GridKit.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

VoucherGridForm openingVoucherGrid()
{
    return {u"FSEftetahieh"_s, u"cxGrid1"_s, [] { return u"سند افتتاحيه"_s; }, 0};
}

VoucherGridForm grade2VoucherGrid(std::function<QString()> numberText)
{
    // The callback is stored, not run, so the number is read when a name is asked for and follows
    // later changes. Whatever it captures must live as long as the descriptor's copies. An empty
    // callback leaves just the prefix.
    return {u"FSanadGrade2"_s, u"Grid1"_s,
            [numberText = std::move(numberText)] {
                return u"سند شماره "_s + (numberText ? numberText() : QString());
            },
            1};
}

VoucherGridForm voucherEditorGrid(std::function<QString()> numberText)
{
    VoucherGridForm form = grade2VoucherGrid(std::move(numberText));
    form.formName = u"FSanad"_s;
    form.gridSuffix = u"DBGrid1"_s;
    return form;
}

gridkit::GridMenu installVoucherLinesGrid(QWidget& form, QTableView& lines, const VoucherGridForm& editor)
{
    gridkit::applyCurrentGridStyle(form);
    gridkit::GridMenuSpec menuOf;
    menuOf.formName = editor.formName;
    menuOf.gridSuffix = editor.gridSuffix;
    menuOf.proposedName = editor.proposedName;
    gridkit::GridMenu menu = gridkit::installGridMenu(lines, menuOf);
    // This order must match the one in addVoucherExportItems, or one tag would mean two formats. A
    // first tag of 1 gives spreadsheet 1, HTML 2, text 3 and XML 4.
    int tag = editor.firstExportTag;
    for (QAction* item : {menu.exportSpreadsheet, menu.exportHtml, menu.exportText, menu.exportXml})
        item->setData(tag++);
    return menu;
}

bool restoreVoucherLinesLayout(QTableView& lines, const VoucherGridForm& editor)
{
    return gridkit::restoreGridLayout(lines, editor.formName, editor.gridSuffix);
}

bool exportVoucherLines(QTableView& lines, const VoucherGridForm& editor, gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(lines, format,
                                          editor.proposedName ? editor.proposedName() : QString(),
                                          editor.formName, lines.window());
}

void addVoucherExportItems(QMenu* menu, const VoucherGridForm& editor, QObject* context,
                           const std::function<void(gridkit::GridExportFormat)>& run)
{
    int tag = editor.firstExportTag;
    for (const auto format : {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
                              gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml}) {
        QAction* item = menu->addAction(gridkit::gridExportCaption(format));
        item->setData(tag++);
        // Both values are captured by copy because the click comes after this function has
        // returned. Destroying `context` drops the connection.
        QObject::connect(item, &QAction::triggered, context, [run, format] { run(format); });
    }
}

} // namespace accounts
