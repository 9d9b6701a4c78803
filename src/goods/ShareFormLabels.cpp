/*
 * Connects the shared label page in core to the goods code by publishing two hooks, one preparing
 * the report and one editing a page model, and by registering an operation that opens the page.
 */
#include "ShareFormLabels.h"

#include "LabelSheet.h"
#include "U_Label.h"
#include "U_PrintLabel_NE.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareFormLabel.h"

using namespace Qt::Literals::StringLiterals;

namespace goods
{

void registerShareFormLabels()
{
    LabelReportHook.publish([](const ShareLabelPrint& p) {
        // The page collects its own options, so kOwnOptions keeps prepareLabelReport from looking
        // up a pattern.
        return prepareLabelReport(
            p.modelRow, kOwnOptions,
            LabelOptions{p.showName, p.showTop, p.topText.trimmed(), p.showBottom, p.bottomText.trimmed()});
    });
    LabelModelEditHook.publish([](qint64 row, QWidget* owner) {
        const auto model = labelModel(row);
        if (!model)
            return false;
        TF_PrintLabel_NE editor(owner);
        editor.setWindowTitle(u"مشخصات چاپ برچسب"_s);
        editor.setModel(*model);
        if (ModalRunner::exec(editor) != 1)
            return false;
        return saveLabelModel(u"FShareForm"_s, editor, row);
    });
    // Arguments left out of the list arrive as empty strings.
    RegisterFormOperation(u"ChapBarcode"_s, [](const QVariantList& args) -> QVariant {
        ShowLabelPrintPage(args.value(0).toString(), args.value(1).toString());
        return {};
    });
}

} // namespace goods
