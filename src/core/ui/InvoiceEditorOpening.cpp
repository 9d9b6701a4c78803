/*
 * Opens the invoice editor through a chain of gates: a missing right, failed account check, absent
 * host, refused replacement or failed creation ends the call with null. The editor's own type is
 * never used here: its kind, party label and number go in as Qt properties, and its methods run by
 * name through the meta-object, each probed first. The invoice kind steers the rest, choosing the
 * access set, the texts and the steps for returns.
 */
#include "InvoiceEditorOpening.h"

#include "Dialogs.h"
#include "FormRegistry.h"
#include "MdiHost.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"

#include <QMdiSubWindow>
#include <QMetaObject>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The purchase return leaves the switch and takes the final return, so every path hands back a
// reference to a member of the global CurrentAccess, never to a temporary.
const AccessToAmaliat& viewRightOf(InvoiceEditorKind kind)
{
    switch (kind) {
    case InvoiceEditorKind::Sale:
        return CurrentAccess.F_FO_Access;
    case InvoiceEditorKind::Purchase:
        return CurrentAccess.F_KH_Access;
    case InvoiceEditorKind::SaleReturn:
        return CurrentAccess.F_BFO_Access;
    case InvoiceEditorKind::PurchaseReturn:
        break;
    }
    return CurrentAccess.F_BKH_Access;
}

// Normalizing removes spacing differences, so the signature matches the form the meta-object
// stores. Only methods known to Qt's meta-object (slots, signals, invokables) are found; a plain
// member function counts as not offered.
bool offers(QObject* form, const char* signature)
{
    return form->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}

// For methods without arguments only: "SetFactorAccess" is probed as "SetFactorAccess()". A form
// lacking the method is passed over silently.
void invokeOffered(QObject* form, const char* method)
{
    if (offers(form, (QByteArray(method) + "()").constData()))
        QMetaObject::invokeMethod(form, method);
}

// Whether the open editor holds a correction the user has not saved yet.
bool holdsUnsavedCorrection(QObject* form)
{
    // Stays false when the form has no SaveEnabled(), so under the Replace rule such an editor is
    // closed as having nothing to lose.
    bool unsaved = false;
    if (offers(form, "SaveEnabled()"))
        QMetaObject::invokeMethod(form, "SaveEnabled", Q_RETURN_ARG(bool, unsaved));
    return unsaved;
}

} // namespace

QString invoiceEditorKindName(InvoiceEditorKind kind)
{
    // Indexed by the enum's ordinal, as the captions below are: SaleReturn is 2 and gives
    // "TEB_BFO". Reordering or extending InvoiceEditorKind means changing both tables alike.
    static const QString names[] = {u"TEB_FO"_s, u"TEB_KH"_s, u"TEB_BFO"_s, u"TEB_BKH"_s};
    return names[int(kind)];
}

QString invoiceEditorCaption(InvoiceEditorKind kind)
{
    static const QString captions[] = {u"اصلاح فاکتور فروش"_s, u"اصلاح فاکتور خريد"_s,
                                       u"اصلاح فاکتور برگشت از فروش"_s, u"اصلاح فاکتور برگشت از خريد"_s};
    return captions[int(kind)];
}

QString invoiceEditorPartyLabel(InvoiceEditorKind kind)
{
    return kind == InvoiceEditorKind::Sale || kind == InvoiceEditorKind::SaleReturn ? u"مشخصات خريدار:"_s
                                                                                    : u"مشخصات فروشنده:"_s;
}

QString InvoiceEditorOpenText()
{
    return u"در آن واحد شما نميتوانيد 2 نوع فاکتور  را بطور همزمان ويرايش نماييد\r\nابتدا ويرايش فاکتور جاري "
           u"را "
           "صادر و يا از آن خارج گردد"_s;
}

QWidget* OpenInvoiceEditor(const InvoiceEditorRequest& request)
{
    if (!viewRightOf(request.kind).contains(TypeAmaliat::FA_View)) {
        ShowInfoMessage(NoAccessText());
        return nullptr;
    }
    // Comes before the search for an open editor, so a failed check leaves that editor as it is.
    if (!CheckFactorAccounts())
        return nullptr;
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    if (!ok || !host)
        return nullptr;
    const QString instance = QString::fromLatin1(kInvoiceEditorInstance);
    if (QWidget* open = host->find(instance)) {
        // A drill-down never discards a correction the user has not saved.
        if (request.rule == OpenEditorRule::Refuse || holdsUnsavedCorrection(open)) {
            host->bringForward(open);
            // The opener's own text counts only under Refuse; a Replace stopped by an unsaved
            // correction gets the standard message even if refusalText is filled.
            ShowInfoMessage(request.rule == OpenEditorRule::Refuse && !request.refusalText.isEmpty()
                                ? request.refusalText
                                : InvoiceEditorOpenText());
            return nullptr;
        }
        closeMdiChildForReplacement(open);
    }
    QWidget* form = CreateFormOrSayUnavailable(QString::fromLatin1(kInvoiceEditorClass), host->mainForm());
    if (!form)
        return nullptr;
    form->setObjectName(instance);
    host->add(form);
    // Set before any method of the form is invoked, so UnVisibleTakhfif and the loading of the
    // number run with the kind in place. setProperty with an undeclared name merely creates a
    // dynamic property, so these names must match the form's exactly.
    form->setProperty("Ed_Bill_Kind", invoiceEditorKindName(request.kind));
    if (request.kind == InvoiceEditorKind::SaleReturn || request.kind == InvoiceEditorKind::PurchaseReturn)
        invokeOffered(form, "UnVisibleTakhfif");
    form->setProperty("Label13", invoiceEditorPartyLabel(request.kind));
    form->setWindowTitle(invoiceEditorCaption(request.kind));
    if (!request.number.isEmpty()) {
        form->setProperty("Edit1", request.number);
        invokeOffered(form, "Edit1Change");
        // Probed apart because invokeOffered handles only methods without arguments. On the form's
        // own thread the call is direct, so it has returned before SetFactorAccess runs.
        if (offers(form, "Edit1KeyDown(int)"))
            QMetaObject::invokeMethod(form, "Edit1KeyDown", Q_ARG(int, Qt::Key_Return));
    }
    invokeOffered(form, "SetFactorAccess");
    host->show(form);
    return form;
}
