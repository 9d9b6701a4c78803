/*
 * Moves the invoice form's temporary invoice, known by TmpFaktorID, into stored drafts and fills
 * it again from drafts, proformas, sales orders, warehouse notes and issued invoices. Saving
 * writes the header first and then calls Sabte_Draft through runSabteDraft, which drops
 * TmpFaktorID once the draft stands. Loading from a picked source starts with EnsureFactorEmpty,
 * lets a server procedure fill the temporary invoice, recalculates it and only then rereads it
 * with reopenAfterLoad. A load from a draft or a note leaves Source_Kind, Source_NU and
 * Del_SourceAfterSave behind. DeleteSourceDraft and MarkSourceDraftConverted use the first two,
 * with the form's own kind, to find the stored draft again, so these must not change in between.
 */
#include "FactorDrafts.h"

#include "AwardLines.h"
#include "FactorKinds.h"
#include "UFactor.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/LostIssue.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/report/DraftPrints.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "core/ui/UnfinishedDocuments.h"
#include "server/documents/DraftEditProcedures.h"
#include "server/documents/DraftKinds.h"
#include "server/documents/DraftProcedures.h"
#include "server/documents/InvoiceDraftProcedures.h"
#include "server/engine/EngineError.h"

#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
namespace docs = server::documents;

namespace invoices
{

// Kind "1" gets the proforma text and "2" the sales order text; any other kind falls through to
// the temporary invoice text. The number is joined to the end, so each text has to finish with its
// label.
QString DraftKeptText(const QString& dKind, qint64 number)
{
    const QString n = QString::number(number);
    if (dKind == u"1"_s)
        return u"فاکتور مورد نظر ، به عنوان يک پيش فاکتور ذخيره شد\r\rشما در آينده ميتوانيد با توجه به شماره اي که سيستم به عنوان شماره پيش فاکتور\rبه شما باز ميگرداند به اطلاعات ان دسترسي پيدا کرده و آن را ذخيره نماييد\r\rشماره پيش فاکتور  = "_s +
               n;
    if (dKind == u"2"_s)
        return u"فاکتور مورد نظر ، به عنوان يک سفارش فروش ذخيره شد\r\rشما در آينده ميتوانيد با توجه به شماره اي که سيستم به عنوان شماره سفارش فروش\rبه شما باز ميگرداند به اطلاعات ان دسترسي پيدا کرده و آن را ذخيره نماييد\r\rشماره سفارش فروش = "_s +
               n;
    return u"فاکتور مورد نظر ، به عنوان يک فاکتور موقت ذخيره شد\r\rشما در آينده ميتوانيد با توجه به شماره اي که سيستم به عنوان شماره فاکتور\rموقت به شما باز ميگرداند به اطلاعات ان دسترسي پيدا کرده و آن را ذخيره نماييد\r\rشماره فاکتور موقت  = "_s +
           n;
}

QString DraftLoadedText()
{
    return u"اطلاعات مورد نظر به درستي انتقال داده شد\rهم اکنون شما ميتوانيد تغييرات دلخواه را اعمال نموده و آن را صادر نماييد"_s;
}

QString EnsureEmptyQuestionText()
{
    return u"براي استفاده از اين امکان بايد فاکتور پيش فرض خالي باشد\rمي خواهيد مقادير موجود در فاکتور را حذف نماييد"_s;
}

QString OrderShortGoodsQuestionText()
{
    return u"آیا مایلید ، بابت کالاهایی که موجودی ندارند ، سفارش جدیدی ثبت شود ؟"_s;
}

QString NoGoodsLeftText()
{
    return u"هیچ کالایی وجود ندارد ."_s;
}

QString NewOrderText(qint64 number)
{
    return u"سفارش جدید به شماره "_s + QString::number(number) + u"صادر شد"_s;
}

QString ProformaIntoReturnText()
{
    return u"پيش فاکتور را نمي توان به فاکتور برگشتي تبديل کرد"_s;
}

// The extra paragraph says the goods were priced from the party's last sale prices, so it is added
// only when the note was loaded with a party account.
QString NoteLoadedText(bool priced)
{
    QString text =
        u"اطلاعات مورد نظر به درستي انتقال داده شد\r\nهماکنون شما بايد مبلغ و تعداد کالاها را تصحيح نموده و فاکتور را ثبت نماييد"_s;
    if (priced)
        text +=
            u"\r\n\r\nتوجه نماييد که کالاها بر اساس آخرين قيمت فروش شما به شخص مورد نظر ، قيمت گذاري شده است"_s;
    return text;
}

QString InvoiceCopyFailedText()
{
    return u"خطا در انتقال اطلاعات از  فاکتور "_s;
}

QString InvoiceCopyMissingText()
{
    return u"شماره فاكتور اشتباه است"_s;
}

} // namespace invoices

namespace
{

// The connection is asked for on each call instead of being kept, so a query goes to the year that
// is active at that moment.
engine::Connection& draftYear()
{
    return ActiveYearConnection().engineConnection();
}

// Blank text becomes a null that still carries the string type, so the server sees NULL and not an
// empty string. " 12 " gives "12", while "   " gives null.
QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Where the form goes after a refusal; the switch in runSabteDraft turns each value into a focus
// move or closes the form.
enum class DraftFocus { None, Number, Party, Lines, Search, Close };

// Sabte_Draft's refusals as the invoice form reads them; -3 (colour, model or stock disagree) is a refusal of
// the temporary save only.
Refusals<DraftFocus> sabteDraftRefusals(bool colourRefuses)
{
    // The closing predicate accepts every code, so only the listed codes mark a refusal here. The
    // load calls further down work the other way and accept a single success code. A new refusal
    // code of the procedure therefore needs its own entry in this list.
    Refusals<DraftFocus> r{
        {{docs::DraftNumberTaken, u"شماره فاکتور مورد نظر تکراري مي باشد."_s, DraftFocus::Number},
         {docs::DraftNoParty, u"براي ثبت پيش فاکتور تعيين حساب طرف آن الزامي است!"_s, DraftFocus::Party},
         {docs::DraftBadKind, u"خطا در هنگام صدور فاکتور موقت"_s, DraftFocus::Number},
         {docs::DraftBadLine,
          u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s,
          DraftFocus::Lines},
         {docs::DraftNoLines, u"هيچ موردي براي صدور وجود ندارد"_s, DraftFocus::Search},
         {docs::DraftNoHeader, u"شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s,
          DraftFocus::Close}},
        QString(),
        [](int) { return true; }};
    if (colourRefuses)
        r.listed.push_back({-3, u"رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"_s,
                            DraftFocus::Number});
    return r;
}

} // namespace

// The value serves as D_Type both when a temporary draft is loaded and when its source is looked
// up again, so it has to give the same answer both times.
QString TFFactor::draftTypeOfKind() const
{
    return QString::fromLatin1(invoices::factorKind(kind()).saveKindArg);
}

// Shared end of both saving paths. It returns true only when the draft stands, whether the server
// said so directly or the check after a lost answer did. On false TmpFaktorID is untouched, so the
// user can correct the invoice and try again.
bool TFFactor::runSabteDraft(const QVariantMap& params, bool colourRefuses, const QString& dKind, bool print,
                             bool newInvoice)
{
    // Taken before the call, so that the check after a lost answer can name the session the save
    // was started in.
    const int session = LostIssueSession(ActiveYearConnection());
    const auto outcome = CallServer({QString::fromLatin1(kFormName), u"Sabte_Draft;1"_s, params},
                                    sabteDraftRefusals(colourRefuses));
    // A lost answer is no failure to tell: the server says whether the draft stands.
    const std::optional<TmpOutcome> lost =
        TellLostIssue(outcome, docs::DraftSavedAlready,
                      {u"TmpDraftOutcome"_s, params.value(u"TmpId"_s).toLongLong(), session,
                       QString::fromLatin1(kFormName), u"پيش فاکتور"_s});
    // An empty `lost` means the ordinary answer decides. A filled one overrules it: issued() goes
    // on as a success, anything else ends here with no further message or focus move from this
    // method.
    if (lost && !lost->issued())
        return false;
    if (!lost && !outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        switch (outcome.focus) {
        case DraftFocus::Number:
            Edit1->setFocus();
            break;
        case DraftFocus::Party:
            SelectCounterParty();
            break;
        case DraftFocus::Lines:
            focusLines();
            break;
        case DraftFocus::Search:
            focusSearch();
            break;
        // Reached when the temporary invoice's header no longer exists on the server; correcting a
        // field could not help then, so the form closes.
        case DraftFocus::Close:
            closeForm();
            break;
        case DraftFocus::None:
            break;
        }
        return false;
    }
    // After a lost answer there is no output parameter to read, so the number comes from the text
    // found by the check; otherwise it is the procedure's NuDraft output.
    const qint64 number = lost ? lost->numbers.toLongLong() : outcome.output(u"NuDraft"_s).toLongLong();
    LastDraftNumber = number;
    // The temporary invoice went into the draft.
    TmpFaktorID = 0;
    // AutoLock suppresses the message. A missing FDM2 counts as AutoLock being off, so the message
    // is shown then.
    if (!(FDM2 && FDM2->AutoLock))
        ShowInfoMessage(invoices::DraftKeptText(dKind, number));
    if (print)
        PrintDraftReport(dKind, number);
    // Without newInvoice the form is left with TmpFaktorID at 0, and the caller has to open
    // another temporary invoice or close the form before anything uses that number.
    if (newInvoice) {
        NewTmpFactor();
        dxButton6->setFocus();
    }
    return true;
}

// Saves without asking for customer details. The kind and type pair names the draft: ("1", "1") is
// a sale proforma, ("1", "0") a purchase proforma, ("2", "0") a sales order, and kind "0" a
// temporary invoice.
bool TFFactor::SaveFactorAsDraft(const QString& dKind, const QString& dType, bool newInvoice, bool print)
{
    RunPaymentStep(true, false);
    // Sabte_Draft is handed only the temporary invoice's number, not these fields, so they reach
    // the draft through the temporary header and must be written before the call.
    WriteFactorHeaderTemp(F_HazHaml_Kind, F_RefNu, F_TaxRef, F_MarketManPrice, F_MarketManDesc,
                          F_MarketMan_Pcode, F_TasvieDate, F_RefShdate, F_RefNote, F_HazHaml_Value);
    // A temporary invoice is kept without its party; a purchase proforma and a sales order carry it.
    const bool withParty = (dKind == u"1"_s && dType == u"0"_s) || dKind == u"2"_s;
    // NuDraft goes in as 0 and comes back as the new draft's number. The party account is sent as
    // null for a pair such as ("0", "1") or ("1", "1"), and as the form's account for ("1", "0")
    // or ("2", "0").
    const engine::Params p{
        {u"NuDraft"_s, 0},
        {u"TmpId"_s, TmpFaktorID},
        {u"D_Kind"_s, dKind},
        {u"D_Type"_s, dType},
        {u"D_TarafAccCode"_s, withParty ? textOrNull(AccCodeTarafHesab) : textOrNull(QString())},
        {u"Exporter"_s, u"APP"_s},
        {u"CustomerSign"_s, QVariant()},
        {u"IDDraft"_s, 0}};
    return runSabteDraft(p, true, dKind, print, newInvoice);
}

// Issues a proforma or sales order with the customer, delivery and payment details asked for on a
// share form page. A successful issue always opens a new temporary invoice afterwards, and the -3
// refusal is not listed on this path.
bool TFFactor::IssueDraftFromFactor(const QString& dKind, const QString& dType, bool print)
{
    RunPaymentStep(true, false);
    WriteFactorHeaderTemp(F_HazHaml_Kind, F_RefNu, F_TaxRef, F_MarketManPrice, F_MarketManDesc,
                          F_MarketMan_Pcode, F_TasvieDate, F_RefShdate, F_RefNote, F_HazHaml_Value);
    TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
    Tb_PreFactor& page = form.selectPage<Tb_PreFactor>();
    form.setWindowTitle(dKind == u"1"_s ? u"ورود اطلاعات پيش فاکتور"_s : u"ورود اطلاعات سفارش فروش"_s);
    // The labels only prefill the page. What is sent later is read from the page, so the user's
    // corrections there go into the draft without changing the invoice form.
    page.cxTextEdit1->setText(Label12->text());
    page.cxTextEdit4->setText(Label19->text());
    // Cancelling leaves the temporary invoice in place and TmpFaktorID valid; only its header has
    // been rewritten by then.
    if (form.showModal() != MrShareAccept)
        return false;
    const QString expiry = page.PreFactor_Date->dateText();
    // An expiry date that is not a valid solar date, such as one with month 13, is sent as NULL.
    // The description is tested untrimmed, unlike the other texts: only a wholly empty one becomes
    // null, and leading blanks or line breaks are kept as typed.
    const engine::Params p{
        {u"NuDraft"_s, 0},
        {u"TmpId"_s, TmpFaktorID},
        {u"D_Kind"_s, dKind},
        {u"D_Type"_s, dType},
        {u"D_TarafAccCode"_s, textOrNull(AccCodeTarafHesab)},
        // Without its party the program's exporter would name an outlet request: the server refuses it.
        {u"Exporter"_s, AccCodeTarafHesab.trimmed().isEmpty() ? QVariant() : QVariant(u"APP"_s)},
        {u"Customer_Title"_s, textOrNull(page.cxTextEdit1->text())},
        {u"Customer_Addr"_s, textOrNull(page.cxTextEdit2->text())},
        {u"Customer_Tel"_s, textOrNull(page.cxTextEdit4->text())},
        {u"PlaceOfKalaDelivery"_s, textOrNull(QString())},
        {u"Exp_PreFactor_Date"_s, IsValidSolarDate(expiry) ? QVariant(expiry) : textOrNull(QString())},
        {u"KindOfBalance"_s, docs::kindOfBalanceText(page.paymentChoice() == 0, page.cxSpinEdit1->value())},
        {u"GarantySharayet"_s, textOrNull(page.cxTextEdit3->text())},
        {u"DescRiption"_s,
         page.cxDesc->toPlainText().isEmpty() ? textOrNull(QString()) : QVariant(page.cxDesc->toPlainText())},
        {u"CustomerSign"_s, QVariant()},
        {u"IDDraft"_s, 0}};
    return runSabteDraft(p, false, dKind, print, true);
}

// Validates first, then issues the invoice as a draft of kind "1". Validation comes before the
// header write and the details page, so an invoice that does not pass it changes nothing here.
bool TFFactor::IssueProforma(bool print)
{
    if (!ValidateFactorBeforeIssue())
        return false;
    // Returns have no proforma type and stop here without a message.
    if (kind() != F_Fo && kind() != F_KH)
        return false;
    // A sale gives the pair (1, 1) and a purchase (1, 0). LoadFactorFromProforma and
    // PrintDraftReport build the same pairs, so the three must stay in step.
    return IssueDraftFromFactor(u"1"_s, kind() == F_Fo ? u"1"_s : u"0"_s, print);
}

// True means the temporary invoice has no lines and may be filled. TmpFaktorID can be a new number
// afterwards, so callers must read it after this call, not before. Answering No or Cancel changes
// nothing.
bool TFFactor::EnsureFactorEmpty()
{
    // An invoice without lines is reused as it stands, with no question and no new number.
    if (lineCount() == 0)
        return true;
    if (AskMessage(invoices::EnsureEmptyQuestionText(), MsgConfirmation, MbYesNoCancel) != MrYes)
        return false;
    deleteTemporaryInvoice();
    NewTmpFactor();
    return true;
}

// Recalculates the temporary invoice by its number, so it has to run after the server has filled
// it and before reopenAfterLoad, which brings the results onto the form. Profit and awards are for
// sales only; tax applies to every kind when it is switched on.
void TFFactor::afterLoadRecalculation()
{
    const bool sale = kind() == F_Fo;
    if (sale && CoOptions.CalcProfitOnFO)
        RecalcTmpFactorProfit(TmpFaktorID);
    if (CalcTaxEnable)
        RecalcTmpFactorTax(TmpFaktorID);
    if (sale && ShowLAward)
        invoices::CalcAwardKalaFromDraftFactor(*this);
}

// Common ending for a refused warehouse note or invoice copy.
void TFFactor::loadRefused(const CallOutcome& outcome)
{
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    focusLines();
    // A refusal is an answer from the server, so the temporary invoice can be reread. After a call
    // that failed outright no further reading is tried.
    if (!outcome.failed())
        reopenAfterLoad();
}

// Brings the form in line with what the server holds for TmpFaktorID, which must already be the
// right number. It also overwrites the description field, so a caller that wants to keep typed
// text has to save it first.
void TFFactor::reopenAfterLoad()
{
    RefreshLines();
    AssighHeadTemp();
    const engine::ResultSet h =
        draftYear().query(u"SELECT Note, TDesc FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, TmpFaktorID}});
    // With no header row the two text fields keep what they show.
    if (h.isEmpty())
        return;
    // Setting the text raises the same change signal as typing does. The flag is up only around
    // that one call, so that handlers can tell the program's change from the user's.
    m_programEdit = true;
    cxTextEdit2->setText(h.value(0, u"Note"_s).toString());
    m_programEdit = false;
    cxDesc->setText(h.value(0, u"TDesc"_s).toString());
}

// CDF_Draft into the (empty) temporary invoice; `texts` are the refusals -5, -2 and -1 of the source.
bool TFFactor::loadDraft(const InvoiceSourceAnswer& picked, const QString& dKind, const QString& dType,
                         const QStringList& texts)
{
    // On success the source number, the delete flag and the party account are set here, while
    // Source_Kind is left to the caller, who knows which source it asked for. On false none of the
    // four has changed. The caller runs reopenAfterLoad in both cases.
    releaseLists();
    const auto outcome = CallServer<NoFocus>(
        {QString::fromLatin1(kFormName),
         u"CDF_Draft;1"_s,
         {{u"TmpId"_s, TmpFaktorID},
          {u"NuDraft"_s, picked.row.value(u"NuDraft"_s)},
          {u"D_Kind"_s, dKind},
          {u"D_Type"_s, dType}}},
        {{{docs::CdfDraftConverted, texts.value(0)},
          {docs::CdfDraftTmpFull, u"تمپي که به برنامه معرفي شده است ، داراي کالا مي باشد"_s},
          {docs::CdfDraftNoTmp, u"شماره تمپ برنامه اشتباه است و هيچ تمپي با اين شماره وجود ندارد"_s},
          {docs::CdfDraftNoLines, texts.value(1)},
          {docs::CdfDraftMissing, texts.value(2)}},
         QString(),
         [](int code) { return code == docs::CdfDraftLoaded; }});
    // `texts.value()` yields an empty string for an index the caller did not supply, and an empty
    // text shows no message.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false; // the caller reopens the lines
    }
    afterLoadRecalculation();
    ShowInfoMessage(invoices::DraftLoadedText());
    // Source_NU is only half of the link to the draft; it identifies nothing without the kind and
    // type that sourcePair derives.
    Source_NU = picked.row.value(u"NuDraft"_s).toInt();
    Del_SourceAfterSave = picked.deleteSource;
    // A row without this column, like the one built in LoadFactorFromDraftNumber, leaves the party
    // account empty.
    AccCodeTarafHesab = picked.row.value(u"Taraf_AccCode"_s).toString().trimmed();
    return true;
}

// Loads a temporary invoice, or a cancelled one when kindOfDraft is 4. The same number is sent as
// D_Kind, so 0 becomes "0" and 4 becomes "4".
bool TFFactor::LoadFactorFromTempDraft(int kindOfDraft)
{
    if (!EnsureFactorEmpty())
        return false;
    // Indexed by kind() in the order sale, purchase, sales return, purchase return. The other
    // tables by kind in these methods rely on that order too, so a new or moved kind means
    // changing all of them.
    static const TPM movaghat[] = {TPM::TPM_Forosh, TPM::TPM_Kharid, TPM::TPM_BFO, TPM::TPM_BKH};
    InvoiceSourceRequest request;
    request.source = kindOfDraft == 4 ? TCDF::CDF_Deleted : TCDF::CDF_Draft;
    request.movaghat = movaghat[int(kind())];
    request.owner = this;
    const InvoiceSourceAnswer picked = PickInvoiceSource(request);
    if (!picked.chosen)
        return false;
    const QString word = kindOfDraft == 4 ? u"ابطال شده"_s : u"موقت"_s;
    const bool loaded = loadDraft(picked, QString::number(kindOfDraft), draftTypeOfKind(),
                                  {u"خطا در انتقال اطلاعات از فاکتور "_s + word,
                                   u"فاکتور "_s + word + u"مورد نظر خالي از داده است"_s,
                                   u" شماره فاکتور "_s + word + u" انتخابي اشتباه است "_s});
    if (loaded) {
        // Map keys are case-sensitive, so the two spellings are different columns; the second is
        // used when the first is absent.
        Label12->setText(picked.row.value(u"Taraf_Name"_s, picked.row.value(u"Taraf_name"_s)).toString());
        // Temporary invoices are stored without their party, so there is an account to resolve
        // only for a cancelled one, and only if its row carries it.
        if (kindOfDraft == 4 && !AccCodeTarafHesab.isEmpty()) {
            GuyCodeTarafHesab = ResolveTarafHesab(AccCodeTarafHesab);
            Label21 = GuyCodeTarafHesab;
        }
        // Has to match the kind just loaded: sourcePair turns SK_Deleted back into "4" and
        // SK_Draft into "0" when the source is looked up again.
        Source_Kind = kindOfDraft == 4 ? SK_Deleted : SK_Draft;
        focusLines();
    }
    // Runs after a refusal as well, so the form shows the temporary invoice as the server left it.
    reopenAfterLoad();
    return loaded;
}

bool TFFactor::LoadFactorFromDraftNumber(int nuDraft)
{
    if (!EnsureFactorEmpty())
        return false;
    // The number is already known, so the picker's answer is built by hand. deleteSource ends up
    // in Del_SourceAfterSave, exactly as if the user had chosen it.
    InvoiceSourceAnswer picked;
    picked.chosen = true;
    picked.deleteSource = true;
    picked.row.insert(u"NuDraft"_s, nuDraft);
    const bool loaded =
        loadDraft(picked, u"0"_s, u"0"_s,
                  {u"خطا در انتقال اطلاعات از پيش فاکتور "_s, u"پيش فاکتور مورد نظر خالي از داده است"_s,
                   u"شماره پيش فاکتور انتخابي اشتباه است"_s});
    if (loaded) {
        Source_Kind = SK_Draft;
        focusLines();
    }
    reopenAfterLoad();
    return loaded;
}

bool TFFactor::LoadFactorFromProforma()
{
    if (!EnsureFactorEmpty())
        return false;
    // A proforma is a sale's or a purchase's: a return has no document type to take it from.
    if (invoices::IsReturnKind(kind())) {
        ShowInfoMessage(invoices::ProformaIntoReturnText());
        return false;
    }
    InvoiceSourceRequest request;
    request.source = TCDF::CDF_PishFactor;
    // Returns were turned away above, so whatever is not a sale here is a purchase.
    request.pish = kind() == F_Fo ? TPF::TPF_Forosh : TPF::TPF_Kharid;
    request.partyAccount = AccCodeTarafHesab;
    request.owner = this;
    const InvoiceSourceAnswer picked = PickInvoiceSource(request);
    if (!picked.chosen)
        return false;
    const bool loaded =
        loadDraft(picked, u"1"_s, kind() == F_Fo ? u"1"_s : u"0"_s,
                  {u"خطا در انتقال اطلاعات از پيش فاکتور "_s, u"پيش فاکتور مورد نظر خالي از داده است"_s,
                   u"شماره پيش فاکتور انتخابي اشتباه است"_s});
    if (loaded) {
        // loadDraft has just replaced the account with the draft's own, so this resolves the
        // draft's party and not the one the form had before.
        GuyCodeTarafHesab = ResolveTarafHesab(AccCodeTarafHesab);
        Label21 = GuyCodeTarafHesab;
        Label12->setText(picked.row.value(u"Taraf"_s).toString());
        Source_Kind = SK_PishFactor;
        // V_Code wins and PCode_MarketMan is used only when it is blank. MarkSourceDraftConverted
        // later writes the one VisitorCode into both columns.
        const QString visitor = picked.row.value(u"V_Code"_s).toString().trimmed();
        VisitorCode =
            visitor.isEmpty() ? picked.row.value(u"PCode_MarketMan"_s).toString().trimmed() : visitor;
        focusLines();
    }
    reopenAfterLoad();
    return loaded;
}

bool TFFactor::LoadFactorFromSalesOrder()
{
    if (!EnsureFactorEmpty())
        return false;
    InvoiceSourceRequest request;
    request.source = TCDF::CDF_Sefaresh;
    request.partyAccount = AccCodeTarafHesab;
    request.owner = this;
    const InvoiceSourceAnswer picked = PickInvoiceSource(request);
    if (!picked.chosen)
        return false;
    // Sales orders are stored under the fixed pair (2, 0), whatever the form's kind; sourcePair
    // returns the same pair for SK_Sefaresh.
    const bool loaded =
        loadDraft(picked, u"2"_s, u"0"_s,
                  {u"خطا در انتقال اطلاعات از سفارش فروش "_s, u"سفارش فروش مورد نظر خالي از داده است"_s,
                   u"شماره سفارش انتخابي اشتباه است"_s});
    if (loaded) {
        Label12->setText(picked.row.value(u"Taraf"_s).toString());
        GuyCodeTarafHesab = ResolveTarafHesab(AccCodeTarafHesab);
        Label21 = GuyCodeTarafHesab;
        Source_Kind = SK_Sefaresh;
        focusLines();
        // The shortage function works on the temporary invoice, so it can be asked only once the
        // order's lines are in it. An empty result means nothing is short and no question is put.
        const engine::ResultSet shortGoods =
            draftYear().selectFunction(u"Less_Mojodi"_s, {{u"TempId"_s, TmpFaktorID}});
        if (!shortGoods.isEmpty() &&
            AskMessage(invoices::OrderShortGoodsQuestionText(), MsgConfirmation, MbYesNo) == MrYes)
            CreateDraftFromLessKala(u"2"_s, u"0"_s, 1);
    }
    reopenAfterLoad();
    // Counted after the reread, so it reflects what is left once the short goods have been dealt
    // with. The load still counts as done and returns true with no lines.
    if (loaded && lineCount() == 0)
        ShowInfoMessage(invoices::NoGoodsLeftText());
    return loaded;
}

// Has the server make a new draft from the goods of the temporary invoice that are short in stock,
// and shows its number. TmpFaktorID stays the same.
bool TFFactor::CreateDraftFromLessKala(const QString& dKind, const QString& dType, int sourceKind)
{
    // sourceKind 2 takes the source number from Edit1, where unreadable text gives 0; any other
    // value takes Source_NU. LoadFactorFromSalesOrder passes 1, so its new order refers to the
    // order just loaded.
    const auto outcome = CallServer<NoFocus>(
        {QString::fromLatin1(kFormName),
         u"CreateNewDraftFromLessKala;1"_s,
         {{u"TmpId"_s, TmpFaktorID},
          {u"SourceID"_s, sourceKind == 2 ? Edit1->text().trimmed().toLongLong() : qint64(Source_NU)},
          {u"SourceKind"_s, sourceKind},
          {u"D_Kind"_s, dKind},
          {u"D_Type"_s, dType},
          {u"D_TarafAccCode"_s, textOrNull(AccCodeTarafHesab)},
          {u"NuDraft"_s, QVariant()},
          {u"IdDraft"_s, QVariant()}}},
        {{{docs::LessDraftFailed, u"خطا در انتقال اطلاعات از پيش فاکتور "_s}}, QString(), [](int code) {
             return code == docs::LessDraftCreated;
         }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // The lines and header are reread here, so the form is current before the message and for
    // callers that do no reread of their own.
    RefreshLines();
    AssighHeadTemp();
    ShowInfoMessage(invoices::NewOrderText(outcome.output(u"NuDraft"_s).toLongLong()));
    return true;
}

namespace
{

// The stored pair of the draft the invoice came from.
std::pair<QString, QString> sourcePair(TSourceKind source, const QString& ownType)
{
    // Cancelled invoices and proformas keep the type of the form's kind, while a sales order is
    // always (2, 0). The default covers SK_Draft and also the warehouse note kinds, for which the
    // pair does not name a draft.
    switch (source) {
    case SK_PishFactor:
        return {u"1"_s, ownType};
    case SK_Sefaresh:
        return {u"2"_s, u"0"_s};
    case SK_Deleted:
        return {u"4"_s, ownType};
    default:
        return {u"0"_s, ownType};
    }
}

} // namespace

// Deletes the draft the invoice was loaded from. Nothing is returned: a refusal or an engine error
// is only shown to the user, and the caller goes on either way.
void TFFactor::DeleteSourceDraft()
{
    const auto [dKind, dType] = sourcePair(Source_Kind, draftTypeOfKind());
    // An engine error is worded through ServerErrorText with the general database text; the codes
    // below are the procedure's own refusals. As in sabteDraftRefusals, every code that is not
    // listed counts as success.
    const auto outcome = CallServer<NoFocus>(
        {QString::fromLatin1(kFormName),
         u"Del_Draft;1"_s,
         {{u"NuDraft"_s, Source_NU}, {u"D_Kind"_s, dKind}, {u"D_Type"_s, dType}},
         [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
        {{{docs::DelDraftFailed, u"خطا در حذف پيش فاکتور"_s},
          {docs::DelDraftGoodsIssued, u"براي اين درخواست قبلا خروجي از انبار صادر شده است"_s},
          {docs::DelDraftConverted, u"اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد"_s},
          {docs::DelDraftMissing, u"شماره پيش فاکتور اشتباه مي باشد"_s}},
         QString(),
         [](int) { return true; }});
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
}

void TFFactor::MarkSourceDraftConverted()
{
    // The issued kind is written, and the link of that kind's invoice read.
    static const char* const kinds[] = {"FO", "KH", "BFO", "BKH"};
    // The three tables are read with one index and must stay in step: index 0 gives "FO", H_FO and
    // NuFO, index 3 gives "BKH", H_BKH and NuBKH.
    static const char* const headers[] = {"H_FO", "H_KH", "H_BFO", "H_BKH"};
    static const char* const numbers[] = {"NuFO", "NuKH", "NuBFO", "NuBKH"};
    const int k = int(kind());
    const auto [dKind, dType] = sourcePair(Source_Kind, draftTypeOfKind());
    // Edit1 must still hold the number of the invoice just issued, so this has to run before the
    // form moves on to a new one.
    const qint64 invoice = Edit1->text().trimmed().toLongLong();
    try {
        engine::Connection& db = draftYear();
        // Table and column names cannot be bound as parameters, so they come from the fixed tables
        // above; the invoice number is bound.
        const QVariant link = db.scalar(u"SELECT IdLinkNumber FROM %1 WHERE %2 = :Nu"_s.arg(
                                            QLatin1String(headers[k]), QLatin1String(numbers[k])),
                                        {{u"Nu"_s, invoice}});
        const QVariant visitor = textOrNull(VisitorCode);
        // A draft is found by number, kind and type together, since the number alone does not tell
        // a proforma from a sales order. If no row matches, the update changes nothing and raises
        // no error. The date is written with the time fixed at midnight.
        db.exec(uR"sql(
            UPDATE H_Draft SET NuLastStatus = :NuLast, NextStatusKind = :Kind, NextStatusLinkId = :Link,
                ConvertDate = :Date, Convert_UserID = :User, V_Code = :V, PCode_MarketMan = :V
            WHERE NuDraft = :Nu AND D_Kind = :K AND D_Type = :T)sql"_s,
                {{u"NuLast"_s, invoice},
                 {u"Kind"_s, QString::fromLatin1(kinds[k])},
                 {u"Link"_s, link},
                 {u"Date"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s},
                 {u"User"_s, textOrNull(CurrentUserCode)},
                 {u"V"_s, visitor},
                 {u"Nu"_s, Source_NU},
                 {u"K"_s, dKind},
                 {u"T"_s, dType}});
    } catch (const engine::EngineError& e) {
        // The failure is logged and shown but not passed on, so the caller cannot tell that the
        // draft was left unmarked.
        LogFormError(QString::fromLatin1(kFormName), e);
        ShowInfoMessage(ServerErrorText(u"خطا در تغيير دادها در بانک اطلاعاتي"_s, e));
    }
}

// Prints by the same pairs that drafts are stored under for proformas and sales orders: a sale
// proforma is (1, 1), a purchase proforma (1, 0), a sales order (2, 0).
void TFFactor::PrintDraftReport(const QString& dKind, qint64 number)
{
    // A sales order is printed as (2, 0); a proforma by the invoice's side.
    const int type = dKind == u"1"_s && kind() == F_Fo ? 1 : 0;
    report::PrintDraftDocument(draftYear(), dKind.toInt(), type, number);
}

void TFFactor::SetProformaMode(bool on)
{
    ProformaMode = on;
    ActProformaStock->setChecked(on);
    ActIssuePrint->setVisible(!on);
    BtnIssue->setText(on ? u"صدور پيش فاکتور"_s : u"صدور Ctrl+S"_s);
    // The actions are looked up by object name and a name that is not found is skipped silently,
    // so renaming an action in the form takes it out of this mode without any error.
    for (const char* name : {"N12", "N9", "N21", "N22", "N30"})
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(!on);
    // The order commands come back with the kind's own setting, not with the mode.
    if (on) {
        for (const char* name : {"N23", "N16"})
            if (QAction* a = findChild<QAction*>(QString::fromLatin1(name)))
                a->setVisible(false);
    }
}

// Takes up another temporary invoice in place of the current one. EnsureFactorEmpty is not used
// because it would open a new temporary invoice that the picked one would at once replace.
bool TFFactor::LoadUnfinishedFactor()
{
    // The current temporary invoice makes way for the one taken up, after the same question.
    if (lineCount() > 0 &&
        AskMessage(invoices::EnsureEmptyQuestionText(), MsgConfirmation, MbYesNoCancel) != MrYes)
        return false;
    // The current invoice is gone from here on, even if it had no lines, so each way out has to
    // leave the form with another one.
    deleteTemporaryInvoice();
    UnfinishedRequest request;
    request.kind = UnfinishedKind::NCA_Factor;
    request.owner = this;
    const UnfinishedAnswer picked = PickUnfinishedDocument(request);
    // Cancelling, or a number that is not positive, ends with a fresh temporary invoice, because
    // the old one has already been deleted.
    if (!picked.chosen || picked.actionId <= 0) {
        NewTmpFactor();
        return false;
    }
    // This is the invoice itself and not a copy, so nothing is loaded by the server or
    // recalculated. The number must be set before reopenAfterLoad, which reads by it.
    TmpFaktorID = picked.actionId;
    LSerry->setText(QString::number(TmpFaktorID));
    reopenAfterLoad();
    ShowInfoMessage(invoices::DraftLoadedText());
    focusLines();
    return true;
}

bool TFFactor::LoadFactorFromIssueNote()
{
    return loadWarehouseNote(true);
}

bool TFFactor::LoadFactorFromReceiptNote()
{
    return loadWarehouseNote(false);
}

// Loads a warehouse issue note when issueNote is true and a receipt note otherwise. The two differ
// in procedure, parameter names, recalculation and in which name field is appended to; the rest is
// shared.
bool TFFactor::loadWarehouseNote(bool issueNote)
{
    if (!EnsureFactorEmpty())
        return false;
    InvoiceSourceRequest request;
    request.source = issueNote ? TCDF::CDF_Havaleh : TCDF::CDF_Resid;
    request.partyAccount = Label27;
    request.owner = this;
    const InvoiceSourceAnswer picked = PickInvoiceSource(request);
    if (!picked.chosen)
        return false;
    static const char* const fKinds[] = {"fo", "kh", "bfo", "bkh"};
    const QString word = issueNote ? u"حواله"_s : u"رسيد"_s;
    // Worked out before the load because Label27 is replaced by the note's own account further
    // down. The final message needs to know whether the server was given an account to price by.
    const bool priced = !Label27.trimmed().isEmpty();
    releaseLists();
    // The number is sent as NuHavaleh or NuResid, and the account as the receiver's for an issue
    // note or the giver's for a receipt note. Both note types share one set of answer codes.
    const auto outcome = CallServer<NoFocus>(
        {QString::fromLatin1(kFormName),
         issueNote ? u"CDF_HavalehAnbar;1"_s : u"CDF_ResidAnbar;1"_s,
         {{u"TmpId"_s, TmpFaktorID},
          {issueNote ? u"NuHavaleh"_s : u"NuResid"_s, picked.row.value(u"NuGhabz"_s)},
          {issueNote ? u"Girande_AccCode"_s : u"Dahande_AccCode"_s, textOrNull(Label27)},
          {u"F_Kind"_s, QString::fromLatin1(fKinds[int(kind())])}}},
        {{{docs::NoteLoadFailed, u"خطا در انتقال اطلاعات از "_s + word},
          {docs::NoteLoadTmpFull, u"تمپي که به برنامه معرفي شده است ، داراي کالا مي باشد"_s},
          {docs::NoteLoadNoTmp, u"شماره تمپ برنامه اشتباه است و هيچ تمپي با اين شماره وجود ندارد"_s},
          {docs::NoteLoadNoLines, word + u" مورد نظر خالي از داده است"_s},
          {docs::NoteLoadMissing, u"شماره "_s + word + u" انتخابي اشتباه است"_s}},
         QString(),
         [](int code) { return code == docs::NoteLoaded; }});
    // Nothing about the source or the party has been set yet, so a refusal leaves those fields as
    // they were.
    if (!outcome.succeeded()) {
        loadRefused(outcome);
        return false;
    }
    // Receipt notes take the tax recalculation only.
    if (issueNote)
        afterLoadRecalculation();
    else if (CalcTaxEnable)
        RecalcTmpFactorTax(TmpFaktorID);
    ShowInfoMessage(invoices::NoteLoadedText(priced));
    Source_Kind = issueNote ? SK_OnHavalehFactor : SK_OnResidFactor;
    Source_NU = picked.row.value(u"NuGhabz"_s).toInt();
    Source_Date = picked.row.value(u"Sh_Date"_s).toString().trimmed();
    // A warehouse note stays after the invoice is saved, whatever an earlier load had set here.
    Del_SourceAfterSave = false;
    const QString receiver = picked.row.value(u"ReceiverName"_s).toString();
    const QString sender = picked.row.value(u"SenderName"_s).toString();
    // A name already typed is kept and the note's appended.
    if (issueNote) {
        const QString current = CX_Anbar->text();
        // An empty field gets the phrase and the receiver; a field holding "X" becomes "X-"
        // followed by the phrase and the receiver.
        CX_Anbar->setText(current.isEmpty() ? u" تحويل شد به "_s + receiver
                                            : current + u"-"_s + u" تحويل شد به"_s + u" "_s + receiver);
        // Unlike the field above, this one is replaced outright. For a receipt note the two swap
        // roles.
        CX_Ranande->setText(sender);
    } else {
        const QString current = CX_Ranande->text();
        CX_Ranande->setText(current.isEmpty() ? u"تحويل شده توسط "_s + sender
                                              : current + u"-"_s + u"تحويل شده توسط"_s + u" "_s + sender);
        CX_Anbar->setText(receiver);
    }
    const QString account = picked.row.value(u"Taraf_AccCode"_s).toString().trimmed();
    // The note's account replaces both stored accounts, even when it is empty; the resolved party
    // code is then emptied too, without a lookup.
    AccCodeTarafHesab = Label27 = account;
    Label12->setText(picked.row.value(u"Acc_Name"_s).toString());
    GuyCodeTarafHesab = account.isEmpty() ? QString() : ResolveTarafHesab(account);
    Label21 = GuyCodeTarafHesab;
    // Kept aside because reopenAfterLoad overwrites this field with the note stored in the
    // temporary header.
    const QString typed = cxTextEdit2->text();
    reopenAfterLoad();
    // The note's text goes into an empty description only.
    m_programEdit = true;
    cxTextEdit2->setText(typed.isEmpty() ? picked.row.value(u"Note"_s).toString() : typed);
    m_programEdit = false;
    focusLines();
    return true;
}

// Copies an issued invoice, possibly of another kind, into a new temporary invoice of the form's
// kind. The user names the source by kind and number on a share form page.
bool TFFactor::LoadFactorFromInvoice()
{
    if (!EnsureFactorEmpty())
        return false;
    TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
    TB_SelectFactor& page = form.selectPage<TB_SelectFactor>();
    form.setWindowTitle(u"انتخاب شماره فاکتور"_s);
    if (form.showModal() != MrShareAccept)
        return false;
    // The server's kind codes: 0 purchase, 1 sale, 2 purchase return, 3 sales return.
    int source = 0;
    switch (page.kind()) {
    case SelectedFactorKind::Kh:
        source = 0;
        break;
    case SelectedFactorKind::Fo:
        source = 1;
        break;
    case SelectedFactorKind::BKh:
        source = 2;
        break;
    case SelectedFactorKind::BFo:
        source = 3;
        break;
    }
    // The server's codes do not follow the form's order, so each kind is translated: sale 0
    // becomes 1, purchase 1 becomes 0, sales return 2 becomes 3 and purchase return 3 becomes 2.
    static const int destCodes[] = {1, 0, 3, 2}; // by Type_Factors
    releaseLists();
    // Unlike the draft and note procedures, this one is not given the current temporary invoice.
    // It makes its own and returns the number in TmpFactorID.
    const auto outcome = CallServer<NoFocus>({QString::fromLatin1(kFormName),
                                              u"createtmpFromFactor;1"_s,
                                              {{u"NuFactor"_s, page.NuFactor->text().trimmed().toLongLong()},
                                               {u"SourceKind"_s, source},
                                               {u"DestKind"_s, destCodes[int(kind())]},
                                               {u"TmpFactorID"_s, QVariant()}}},
                                             {{{docs::CopyFactorFailed, invoices::InvoiceCopyFailedText()},
                                               {docs::CopyFactorMissing, invoices::InvoiceCopyMissingText()}},
                                              QString(),
                                              [](int code) { return code == docs::CopyFactorLoaded; }});
    // The empty temporary invoice is still the current one at this point, so the form can go on
    // with it after a refusal.
    if (!outcome.succeeded()) {
        loadRefused(outcome);
        return false;
    }
    // The empty invoice makes way for the copy.
    deleteTemporaryInvoice();
    // The old invoice has to be deleted before this line: deleteTemporaryInvoice takes no number,
    // and once TmpFaktorID is replaced the old one can no longer be reached from here.
    TmpFaktorID = outcome.output(u"TmpFactorID"_s).toLongLong();
    afterLoadRecalculation();
    LSerry->setText(QString::number(TmpFaktorID));
    reopenAfterLoad();
    // With exactly one entry there is nothing to choose, so it is selected; with more, the choice
    // is left to the user.
    if (cxLookupAnbar->count() == 1)
        cxLookupAnbar->setCurrentIndex(0);
    ShowInfoMessage(invoices::DraftLoadedText());
    focusLines();
    return true;
}
