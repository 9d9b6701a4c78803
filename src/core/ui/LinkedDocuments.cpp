#include "LinkedDocuments.h"

#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"

#include <QMetaObject>
#include <QWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace documents
{

QString TwoNoteEditorsText()
{
    return u"در آن واحد شما نميتوانيد از 2 نوع اصلاح قبض انبار بطور همزمان استفاده نماييد"_s;
}

void ShowOperationVoucher(QWidget* owner, double linkId, int actionKind, int operationNumber,
                          bool canEditVoucher)
{
    const std::unique_ptr<QWidget> view(CreateFormOrSayUnavailable(u"TFReviewActionSanad"_s, owner));
    if (!view)
        return;
    view->setProperty("CanEditSanad", canEditVoucher);
    QMetaObject::invokeMethod(view.get(), "Show_ReViewActionSanad", Q_ARG(qint64, qint64(linkId)),
                              Q_ARG(int, actionKind), Q_ARG(int, operationNumber));
}

namespace
{

// What opening a note does with a note editor already open.
enum class OpenNoteRule { Refuse, TakeOver, Replace };

void openNoteEditor(bool receipt, const QString& noteNumber, OpenNoteRule rule)
{
    const AccessToAmaliat& right = receipt ? CurrentAccess.F_ResidAnbar : CurrentAccess.F_HavalehAnbar;
    if (!right.contains(TypeAmaliat::FA_View)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    if (!ok || !host)
        return;
    QWidget* editor = host->find(u"FEditGhabzAnbar"_s);
    if (editor && rule == OpenNoteRule::Replace) {
        closeMdiChildForReplacement(editor);
        editor = nullptr;
    }
    if (editor) {
        host->bringForward(editor);
        if (rule == OpenNoteRule::Refuse) {
            ShowInfoMessage(TwoNoteEditorsText());
            return;
        }
    }
    if (FDM1)
        FDM1->Selected_EditGhabzKala = receipt ? ED_Resid_Kala : ED_Havaleh_Kala;
    const bool open = editor != nullptr;
    if (!open) {
        editor = CreateFormOrSayUnavailable(u"TFEditGhabzAnbar"_s, host->mainForm());
        if (!editor)
            return;
        editor->setObjectName(u"FEditGhabzAnbar"_s);
        host->add(editor);
    }
    editor->setProperty("EdGhabzNu", noteNumber);
    QMetaObject::invokeMethod(editor, "EdGhabzNuKeyDown", Q_ARG(int, Qt::Key_Return));
    if (!open)
        host->show(editor);
}

} // namespace

void OpenWarehouseNoteEditor(bool receipt, const QString& noteNumber, bool takeOverOpen)
{
    openNoteEditor(receipt, noteNumber, takeOverOpen ? OpenNoteRule::TakeOver : OpenNoteRule::Refuse);
}

void ReplaceWarehouseNoteEditor(bool receipt, const QString& noteNumber)
{
    openNoteEditor(receipt, noteNumber, OpenNoteRule::Replace);
}

} // namespace documents
