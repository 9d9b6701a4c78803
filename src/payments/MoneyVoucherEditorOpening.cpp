/*
 * Opens the editor of issued vouchers inside the MDI host, first dealing with one that is already
 * open. The direction is stored in FDM1 before the form is created, and the number is entered as
 * if typed before the form is shown.
 */
#include "MoneyVoucherEditorOpening.h"

#include "UEditResidVajh.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

QString TwoMoneyVoucherEditorsText()
{
    return u"در آن واحد شما نميتوانيد 2 نوع رسيد وجه را بطور همزمان ويرايش نماييد"_s;
}

QWidget* OpenMoneyVoucherEditor(const MoneyVoucherEditorOpening& opening)
{
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    if (!ok || !host)
        return nullptr;
    // 1. One editor at a time.
    if (QWidget* open = host->find(QString::fromLatin1(TFEditResidVajh::kFormName))) {
        if (!opening.replaceOpen) {
            host->bringForward(open);
            ShowInfoMessage(TwoMoneyVoucherEditorsText());
            return nullptr;
        }
        // Inside an MDI sub-window it is the frame that gets closed, so no empty frame stays
        // behind. Closing can be refused, hence the second look-up below.
        if (auto* frame = open->parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            open->close();
        if (host->find(QString::fromLatin1(TFEditResidVajh::kFormName)))
            return nullptr; // it kept itself open (an unsaved correction the user did not give up)
    }
    // 2.
    if (FDM1)
        FDM1->Selected_Edit_ResidVajh = opening.kind;
    // 3.
    QWidget* created = CreateFormOrSayUnavailable(u"TFEditResidVajh"_s, host->mainForm());
    // Null or a form of another class is handed back as it is, without being placed or filled.
    auto* editor = qobject_cast<TFEditResidVajh*>(created);
    if (!editor)
        return created;
    host->add(editor);
    // 4.
    editor->setWindowTitle(opening.kind == E_R_DV ? u"اصلاح رسيد دريافت وجه"_s : u"اصلاح رسيد پرداخت وجه"_s);
    // 5.
    editor->Edit1->setText(opening.number);
    editor->Edit1Change();
    if (!opening.number.trimmed().isEmpty())
        editor->Edit1KeyDown(Qt::Key_Return);
    // 6., 7.
    host->show(editor);
    // The editor is given the opener it has locked; without that pointer it could not tell which
    // form to enable again.
    if (opening.disabledOpener) {
        editor->Opener = opening.disabledOpener;
        opening.disabledOpener->setEnabled(false);
    }
    return editor;
}

} // namespace payments
