#include "VoucherDrillDown.h"

#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"
#include "core/data/GeneralUnit.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InvoiceEditorOpening.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Engine.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

namespace
{

// What the editor sets in FDM1 before it creates a correction form, which reads it at its creation.
enum class KindBeforeCreation : quint8 { Nothing, ServicePurchase, ServiceSales, Payment, Receipt };

// One row of the opening table of the correction forms.
struct CorrectionOpening {
    const char* formClass = nullptr;
    AccessToAmaliat TAccess::*right = nullptr;
    bool (*accountCheck)() = nullptr;
    bool checkBeforeRight = false; // the money forms test their accounts first
    KindBeforeCreation before = KindBeforeCreation::Nothing;
    const char* billKind = nullptr;   // Ed_Bill_Kind of the invoice correction; null for the other forms
    bool hideDiscount = false;        // UnVisibleTakhfif
    const char* partyLabel = nullptr; // Label13; null: the form's own
    const char* caption = nullptr;
    bool setFactorAccess = false;  // SetFactorAccess after the load
    bool moneyVoucherForm = false; // which of the two-documents messages
};

const CorrectionOpening kSalesOpening{.formClass = "TFEditBill",
                                      .right = &TAccess::F_FO_Access,
                                      .accountCheck = CheckFactorAccounts,
                                      .billKind = "TEB_FO",
                                      .partyLabel = "مشخصات خريدار:",
                                      .caption = "اصلاح فاکتور فروش",
                                      .setFactorAccess = true};
const CorrectionOpening kPurchaseOpening{.formClass = "TFEditBill",
                                         .right = &TAccess::F_KH_Access,
                                         .accountCheck = CheckFactorAccounts,
                                         .billKind = "TEB_KH",
                                         .partyLabel = "مشخصات فروشنده:",
                                         .caption = "اصلاح فاکتور خريد",
                                         .setFactorAccess = true};
const CorrectionOpening kSalesReturnOpening{.formClass = "TFEditBill",
                                            .right = &TAccess::F_BFO_Access,
                                            .accountCheck = CheckFactorAccounts,
                                            .billKind = "TEB_BFO",
                                            .hideDiscount = true,
                                            .partyLabel = "مشخصات خريدار:",
                                            .caption = "اصلاح فاکتور برگشت از فروش",
                                            .setFactorAccess = true};
const CorrectionOpening kPurchaseReturnOpening{.formClass = "TFEditBill",
                                               .right = &TAccess::F_BKH_Access,
                                               .accountCheck = CheckFactorAccounts,
                                               .billKind = "TEB_BKH",
                                               .hideDiscount = true,
                                               .partyLabel = "مشخصات فروشنده:",
                                               .caption = "اصلاح فاکتور برگشت از خريد",
                                               .setFactorAccess = true};
const CorrectionOpening kServicePurchaseOpening{.formClass = "TFEditBill_S",
                                                .right = &TAccess::F_KH_Services,
                                                .accountCheck = CheckServiceFactorAccounts,
                                                .before = KindBeforeCreation::ServicePurchase,
                                                .partyLabel = "مشخصات فروشنده:",
                                                .caption = "اصلاح فاکتور خريد خدمات"};
const CorrectionOpening kServiceSalesOpening{.formClass = "TFEditBill_S",
                                             .right = &TAccess::F_FO_Services,
                                             .accountCheck = CheckServiceFactorAccounts,
                                             .before = KindBeforeCreation::ServiceSales,
                                             .partyLabel = "مشخصات خريدار:",
                                             .caption = "اصلاح فاکتور فروش خدمات"};
const CorrectionOpening kPaymentOpening{.formClass = "TFEditResidVajh",
                                        .right = &TAccess::F_ResidVajh_P,
                                        .accountCheck = CheckMoneyAccounts,
                                        .checkBeforeRight = true,
                                        .before = KindBeforeCreation::Payment,
                                        .caption = "اصلاح رسيد پرداخت وجه",
                                        .moneyVoucherForm = true};
const CorrectionOpening kReceiptOpening{.formClass = "TFEditResidVajh",
                                        .right = &TAccess::F_ResidVajh_D,
                                        .accountCheck = CheckMoneyAccounts,
                                        .checkBeforeRight = true,
                                        .before = KindBeforeCreation::Receipt,
                                        .caption = "اصلاح رسيد دريافت وجه",
                                        .moneyVoucherForm = true};

const QString kDirectPostingsClass = u"TFView_DirectInsanad"_s;
const QString kChequeChangesClass = u"TFViewCheqe"_s;
const QString kCounterSaleViewClass = u"TFReviewTillery"_s;

// The instance name a form of that class has while it is open: the class name without its "T".
QString instanceNameOf(const QString& formClass)
{
    return formClass.startsWith(QLatin1Char('T')) ? formClass.mid(1) : formClass;
}

// A setting of a form's opening contract the form may lack: a form without it has nothing to do for it.
void invokeOffered(QObject* form, const char* method)
{
    if (form->metaObject()->indexOfMethod(QByteArray(method) + "()") >= 0)
        QMetaObject::invokeMethod(form, method);
}

bool offers(QObject* form, const char* signature)
{
    return form->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}

bool yearHasTables(engine::Connection& db, std::initializer_list<QString> tables)
{
    const QStringList present = db.engine().tableNames(db.database());
    for (const QString& t : tables)
        if (!present.contains(t, Qt::CaseInsensitive))
            return false;
    return true;
}

MdiHost* mdiHost()
{
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    return ok ? host : nullptr;
}

// Closes an MDI child with its frame (both are freed on close).
void closeMdiForm(QWidget* form)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame->close();
    else
        form->close();
}

void setKindBeforeCreation(KindBeforeCreation kind)
{
    if (!FDM1)
        return;
    switch (kind) {
    case KindBeforeCreation::Nothing:
        break;
    case KindBeforeCreation::ServicePurchase:
        FDM1->Ed_Bill_S_Kind = EBS_KH;
        break;
    case KindBeforeCreation::ServiceSales:
        FDM1->Ed_Bill_S_Kind = EBS_FO;
        break;
    case KindBeforeCreation::Payment:
        FDM1->Selected_Edit_ResidVajh = E_R_PV;
        break;
    case KindBeforeCreation::Receipt:
        FDM1->Selected_Edit_ResidVajh = E_R_DV;
        break;
    }
}

// The goods invoice kind of a correction opening; false for the other forms.
bool invoiceEditorKindOf(const CorrectionOpening& opening, InvoiceEditorKind& kind)
{
    if (!opening.billKind)
        return false;
    const QString name = QString::fromLatin1(opening.billKind);
    for (InvoiceEditorKind k : {InvoiceEditorKind::Sale, InvoiceEditorKind::Purchase,
                                InvoiceEditorKind::SaleReturn, InvoiceEditorKind::PurchaseReturn})
        if (invoiceEditorKindName(k) == name) {
            kind = k;
            return true;
        }
    return false;
}

// An invoice, service invoice or money voucher in its correction form, one form of a class at a time.
void openCorrection(const CorrectionOpening& opening, const QString& number)
{
    // A goods invoice goes through the one opening routine of its editor; the voucher form refuses while
    // one is open.
    InvoiceEditorKind invoiceKind;
    if (invoiceEditorKindOf(opening, invoiceKind)) {
        OpenInvoiceEditor({invoiceKind, number, OpenEditorRule::Refuse, TwoInvoicesText()});
        return;
    }
    if (opening.checkBeforeRight && !opening.accountCheck())
        return;
    if (!(CurrentAccess.*opening.right).contains(TypeAmaliat::FA_View)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (!opening.checkBeforeRight && !opening.accountCheck())
        return;
    MdiHost* host = mdiHost();
    if (!host)
        return;
    const QString formClass = QString::fromLatin1(opening.formClass);
    const QString instance = instanceNameOf(formClass);
    if (QWidget* open = host->find(instance)) {
        host->bringForward(open);
        ShowInfoMessage(opening.moneyVoucherForm ? TwoMoneyVouchersText() : TwoInvoicesText());
        return;
    }
    setKindBeforeCreation(opening.before);
    QWidget* form = CreateFormOrSayUnavailable(formClass, host->mainForm());
    if (!form)
        return;
    if (form->objectName().isEmpty())
        form->setObjectName(instance);
    host->add(form);
    if (opening.billKind)
        form->setProperty("Ed_Bill_Kind", QString::fromLatin1(opening.billKind));
    if (opening.hideDiscount)
        invokeOffered(form, "UnVisibleTakhfif");
    if (opening.partyLabel)
        form->setProperty("Label13", QString::fromUtf8(opening.partyLabel));
    form->setWindowTitle(QString::fromUtf8(opening.caption));
    form->setProperty("Edit1", number);
    invokeOffered(form, "Edit1Change");
    if (offers(form, "Edit1KeyDown(int)")) // Enter loads the document
        QMetaObject::invokeMethod(form, "Edit1KeyDown", Q_ARG(int, Qt::Key_Return));
    if (opening.setFactorAccess)
        invokeOffered(form, "SetFactorAccess");
    host->show(form);
}

void openMoneyVoucher(engine::Connection& db, const QString& number)
{
    if (!yearHasTables(db, {u"H_Vajh"_s})) {
        SayFunctionNotAvailable();
        return;
    }
    // A voucher that is not found reads as a receipt, as a false side would.
    const bool payment = db.scalar(uR"sql(SELECT Type_Vajh FROM H_Vajh WHERE Nu_Vajh = :Nu_Vajh)sql"_s,
                                   {{u"Nu_Vajh"_s, number.toLongLong()}})
                             .toInt() != 0;
    openCorrection(payment ? kPaymentOpening : kReceiptOpening, number);
}

// The counter-sale invoice in its view, modally over the editor; no right is tested.
void openCounterSale(QWidget& editor, const QString& number)
{
    QWidget* created = CreateFormOrSayUnavailable(kCounterSaleViewClass, &editor);
    if (!created)
        return;
    if (offers(created, "OpenInvoice(int)"))
        QMetaObject::invokeMethod(created, "OpenInvoice", Q_ARG(int, number.toInt()));
    if (auto* dialog = qobject_cast<QDialog*>(created)) {
        std::unique_ptr<QDialog> owned(dialog);
        ModalRunner::exec(*dialog);
        return;
    }
    created->setAttribute(Qt::WA_DeleteOnClose);
    created->setWindowFlag(Qt::Window);
    created->setWindowModality(Qt::ApplicationModal);
    created->show();
}

void openDirectPosting(const QString& id)
{
    MdiHost* host = mdiHost();
    if (!host)
        return;
    if (QWidget* open = host->find(instanceNameOf(kDirectPostingsClass))) {
        host->bringForward(open);
        return;
    }
    QWidget* form = CreateFormOrSayUnavailable(kDirectPostingsClass, host->mainForm());
    if (!form)
        return;
    if (form->objectName().isEmpty())
        form->setObjectName(instanceNameOf(kDirectPostingsClass));
    host->add(form);
    if (offers(form, "FilterSabt(qint64)"))
        QMetaObject::invokeMethod(form, "FilterSabt", Q_ARG(qint64, id.toLongLong()));
    host->show(form);
}

// The voucher links a status-change document by its number (Nu_Csc, one series for every kind).
void openChequeChange(engine::Connection& db, QWidget& editor, const QString& number)
{
    if (!yearHasTables(db, {u"H_Csc"_s, u"D_Csc"_s})) {
        SayFunctionNotAvailable();
        return;
    }
    const QVariant found = db.scalar(uR"sql(
        SELECT H.CscKind FROM H_Csc H
        WHERE H.Nu_Csc = :N AND EXISTS (SELECT 1 FROM D_Csc D WHERE D.CscId = H.Id_Csc))sql"_s,
                                     {{u"N"_s, number.toLongLong()}});
    // A document without its header names no cheque list to open.
    if (found.isNull())
        return;
    const int kind = found.toInt();
    if (!CurrentAccess.F_ViewCheqe.contains(TypeAmaliat::FA_View))
        return;
    MdiHost* host = mdiHost();
    if (!host)
        return;
    // The list shows one search at a time: an open one makes way for this document's.
    if (QWidget* open = host->find(instanceNameOf(kChequeChangesClass)))
        closeMdiForm(open);
    QWidget* form = CreateFormOrSayUnavailable(kChequeChangesClass, &editor);
    if (!form)
        return;
    if (form->objectName().isEmpty())
        form->setObjectName(instanceNameOf(kChequeChangesClass));
    host->add(form);
    // The editor owns the list: it goes when the editor goes.
    QObject::connect(&editor, &QObject::destroyed, form, [form] { closeMdiForm(form); });
    // Kind 5 is a state change of issued cheques; the browser's list of received kinds holds kinds 1 to 4
    // as items 0 to 3 and kind 6 as item 4.
    const QChar side = kind == 5 ? QLatin1Char('P') : QLatin1Char('D');
    const int item = kind == 6 ? 4 : (kind >= 1 && kind <= 4 ? kind - 1 : 0);
    if (offers(form, "InitFromAnotherForm(QString,QChar,int)"))
        QMetaObject::invokeMethod(form, "InitFromAnotherForm", Q_ARG(QString, number), Q_ARG(QChar, side),
                                  Q_ARG(int, item));
    host->show(form);
}

} // namespace

const QVector<std::pair<QString, LineDocument>>& lineLinkColumns()
{
    static const QVector<std::pair<QString, LineDocument>> columns = {
        {u"NuBFO"_s, LineDocument::SalesReturn},
        {u"NuBKH"_s, LineDocument::PurchaseReturn},
        {u"NuFO"_s, LineDocument::Sales},
        {u"NuKH"_s, LineDocument::Purchase},
        {u"NuKH_S"_s, LineDocument::ServicePurchase},
        {u"NuFO_S"_s, LineDocument::ServiceSales},
        {u"NuTillery"_s, LineDocument::CounterSale},
        {u"DS_ID"_s, LineDocument::DirectPosting},
        {u"NuMoney"_s, LineDocument::Money},
        {u"NuCsc"_s, LineDocument::ChequeChange},
    };
    return columns;
}

LineDocumentLink lineDocumentOf(const std::function<QVariant(const QString& field)>& field)
{
    for (const auto& [column, kind] : lineLinkColumns()) {
        const QVariant v = field(column);
        const QString text = v.isNull() ? QString() : v.toString();
        if (!text.isEmpty())
            return {kind, text};
    }
    return {};
}

void OpenLineDocument(engine::Connection& db, QWidget& editor, const LineDocumentLink& link)
{
    switch (link.kind) {
    case LineDocument::None:
        return;
    case LineDocument::SalesReturn:
        openCorrection(kSalesReturnOpening, link.value);
        return;
    case LineDocument::PurchaseReturn:
        openCorrection(kPurchaseReturnOpening, link.value);
        return;
    case LineDocument::Sales:
        openCorrection(kSalesOpening, link.value);
        return;
    case LineDocument::Purchase:
        openCorrection(kPurchaseOpening, link.value);
        return;
    case LineDocument::ServicePurchase:
        openCorrection(kServicePurchaseOpening, link.value);
        return;
    case LineDocument::ServiceSales:
        openCorrection(kServiceSalesOpening, link.value);
        return;
    case LineDocument::CounterSale:
        openCounterSale(editor, link.value);
        return;
    case LineDocument::DirectPosting:
        openDirectPosting(link.value);
        return;
    case LineDocument::Money:
        openMoneyVoucher(db, link.value);
        return;
    case LineDocument::ChequeChange:
        openChequeChange(db, editor, link.value);
        return;
    case LineDocument::Payment:
        openCorrection(kPaymentOpening, link.value);
        return;
    case LineDocument::Receipt:
        openCorrection(kReceiptOpening, link.value);
        return;
    }
}

QString TwoInvoicesText()
{
    return u"در آن واحد شما نميتوانيد 2 نوع فاکتور  را بطور همزمان ويرايش نماييد\rابتدا فاکتور ويرايش فاکتور "
           "جاري را صادر و يا از آن خارج گردد"_s;
}

QString TwoMoneyVouchersText()
{
    return u"در آن واحد شما نميتوانيد 2 نوع رسيد وجه را بطور همزمان ويرايش نماييد"_s;
}

} // namespace accounts
