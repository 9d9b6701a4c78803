/*
 * Publishes the tax operations by name in the form registry and turns their untyped argument lists
 * into TaxDocument values. The three send handlers fill in a document and pass it to
 * SendDocumentToTaxService, which does the claiming, sending and recording, and they hand its
 * outcome back as an int. A correction or a cancellation first needs the tax id of the earlier
 * send, found through uidOfLink; an empty QVariant tells the caller that the handler stopped
 * before sending. registerTaxForms has to run before these names are called.
 */
#include "TaxForms.h"

#include "TaxSending.h"
#include "URepInQuery.h"

#include "core/data/GeneralUnit.h"
#include "core/data/TaxReporting.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/documents/CorrectionProcedures.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tax
{

namespace
{

QVariant sendIssued(const QVariantList& a)
{
    const QString kind = a.value(0).toString().trimmed().toUpper();
    static const QRegularExpression gaps(u"[,\\s]+"_s);
    // Runs of commas and blanks count as one gap and empty parts are dropped, so "12, 13  14"
    // gives 12, 13 and 14, and an empty text sends nothing and returns an empty list.
    const QStringList numbers = a.value(1).toString().split(gaps, Qt::SkipEmptyParts);
    QVariantList outcomes;
    for (const QString& n : numbers) {
        TaxDocument doc;
        doc.kind = kind;
        doc.number = n.toLongLong();
        doc.operation = u'P';
        doc.invoiceType = a.value(2).toInt();
        doc.refUid = a.value(3).toString().trimmed();
        // One outcome is kept for each number, in the order given, and a refused send does not
        // stop the ones after it.
        outcomes << int(SendDocumentToTaxService(doc));
    }
    return outcomes;
}

QString uidOfLink(qint64 link)
{
    return TaxYear()
        .scalar(uR"sql(SELECT InvoiceUid FROM LinkNumberTax WHERE rID = :R)sql"_s, {{u"R"_s, link}})
        .toString()
        .trimmed();
}

QVariant sendEdited(const QVariantList& a)
{
    const qint64 number = a.value(0).toLongLong();
    const QString uid = uidOfLink(a.value(1).toLongLong());
    if (uid.isEmpty())
        return {};
    QString ref;
    TaxSendCheck check;
    // The check comes before the copy is looked up, so a refused correction shows its reason and
    // claims no ledger row.
    if (CheckFactorForTaxSend(QString::number(number), u"FO"_s, 2, ref, check) != 1) {
        ShowInfoMessage(TaxSendRefusalText(check));
        return {};
    }
    // The newest kept copy is this correction's: a later correction keeps another.
    const QVariant copy =
        TaxYear().scalar(uR"sql(
        SELECT MAX(Id) FROM H_Draft WHERE NuDelFactor = :N AND D_Kind = :K AND D_Type = :T)sql"_s,
                         {{u"N"_s, number},
                          {u"K"_s, QString::number(server::documents::kCorrectedSaleDraftKind)},
                          {u"T"_s, QString::number(server::documents::kCorrectedSaleDraftType)}});
    TaxDocument doc;
    doc.kind = u"FO"_s;
    doc.number = number;
    doc.operation = u'E';
    doc.copyId = copy.toLongLong();
    doc.refUid = uid;
    return int(SendDocumentToTaxService(doc));
}

QVariant sendDeleted(const QVariantList& a)
{
    const qint64 number = a.value(0).toLongLong();
    const qint64 draft = a.value(1).toLongLong();
    const QVariant link = TaxYear().scalar(uR"sql(
        SELECT Id_LinkNumberTax FROM H_Draft WHERE Id = :D AND Id_LinkNumberTax IS NOT NULL)sql"_s,
                                           {{u"D"_s, draft}});
    // A draft without a tax link gives no tax id to refer to, so nothing goes out.
    if (link.isNull())
        return {};
    const QString uid = uidOfLink(link.toLongLong());
    if (uid.isEmpty())
        return {};
    TaxDocument doc;
    doc.kind = u"FO"_s;
    doc.number = number;
    doc.operation = u'D';
    doc.copyId = draft;
    doc.refUid = uid;
    return int(SendDocumentToTaxService(doc));
}

} // namespace

void registerTaxForms()
{
    RegisterFormOperation(u"SendInvoiceToTaxService"_s, sendIssued);
    RegisterFormOperation(u"SendEditedFoToTaxService"_s, sendEdited);
    RegisterFormOperation(u"SendDeletedFoToTaxService"_s, sendDeleted);
    RegisterFormOperation(u"GetEconomicinformation"_s, [](const QVariantList& a) {
        TTaxMmemory client;
        return QVariant(client.GetEconomicinformation(a.value(0).toString().trimmed()));
    });
    RegisterFormOperation(u"TaxSystemActive"_s,
                          [](const QVariantList&) { return QVariant(TaxReportingActive); });
    registerTaxInquiryForm();
}

} // namespace tax
