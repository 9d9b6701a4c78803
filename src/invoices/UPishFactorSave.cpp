/*
 * Turns the lines and header held in the temporary tables under TmpDraftID into a saved draft, and
 * decides what happens to them when the form closes. Save checks the entries, writes the header to
 * its temporary row and then calls SaveDraft, which asks for the customer details and runs the
 * server procedure. After a success come the message, the activity record, the optional payment
 * link, the optional print and, last, a fresh temporary draft. Closing goes through FormClose,
 * which keeps the form open, leaves the temporary rows or deletes them.
 */
#include "UPishFactor.h"

#include "base/SolarDate.h"
#include "core/data/LostIssue.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/report/DraftPrints.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/InvoiceEditorOperations.h"
#include "core/ui/ListRows.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/documents/DraftProcedures.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
namespace docs = server::documents;

namespace
{

engine::Connection& saveYear()
{
    return ActiveYearConnection().engineConnection();
}

QString kindText(const char* format, const docs::DraftKindInfo& k)
{
    return QString::fromUtf8(format).arg(QString::fromUtf8(k.name));
}

// Where the user is sent after a refused save; SaveDraft pairs a value with each listed server
// code and acts on it in its switch.
enum class DraftFocus { None, Number, Party, Lines, Search, Close };

// Blank text becomes a typed null and other text is trimmed: three spaces give NULL, " ab " gives
// "ab". The null keeps the string type, so the parameter is still bound as text.
QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

} // namespace

QString TFPishFactor::SavedText(const docs::DraftKindInfo& k, qint64 number)
{
    return u" %1 شما به درستي ذخيره شد "_s.arg(QString::fromUtf8(k.name)) + u"\r\n"_s + u"شماره دخيره : "_s +
           QString::number(number);
}

QString TFPishFactor::ClosingQuestion(const docs::DraftKindInfo& k)
{
    return QString::fromUtf8(k.closingText) +
           u"شما دخيره نشده است و با خروج از اين قسمت داده هاي شما حذف مي گردند!"_s + u"\r\n"_s +
           u"آيا مايل به خروج از اين قسمت بدون دخيره اطلاعات مي باشيد؟"_s;
}

// Stops at the first problem, tells the user and moves to the field concerned. Nothing is written
// here, so a refused save leaves the draft as it was.
bool TFPishFactor::CheckDraftBeforeSave()
{
    // Moving the focus first makes the field being edited finish its input before its text is read
    // below.
    cxTextEdit1->setFocus();
    const QString dateText = EdTarikh->text().trimmed();
    if (!IsValidSolarDate(dateText)) {
        ShowInfoMessage(u"تاريخ را بصورت صحيح وارد"_s);
        EdTarikh->setFocus();
        return false;
    }
    const QDate day = SolarStrToDate(dateText).date();
    // Dates up to two days ahead pass unasked: on the 10th, the 12th is accepted and the 13th
    // raises the question. The question is whether to correct the date, so Yes stops the save and
    // No lets it go on.
    if (day > QDate::currentDate().addDays(2) &&
        AskMessage(u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s,
                   MsgWarning, MbYesNo) == MrYes) {
        EdTarikh->setFocus();
        return false;
    }
    // Without FDM0 the bounds stay invalid and the fiscal year checks below are skipped. Both
    // bounds are inclusive, so a draft dated on the first or last day of the year passes.
    const QDateTime begin = FDM0 ? FDM0->BeginYearDate : QDateTime();
    const QDateTime end = FDM0 ? FDM0->EndYearDate : QDateTime();
    if (begin.isValid() && day < begin.date()) {
        ShowInfoMessage(kindText("تاريخ %1 نميتوان قبل از تاريخ شروع سال مالي باشد", m_info));
        EdTarikh->setFocus();
        return false;
    }
    if (end.isValid() && day > end.date()) {
        ShowInfoMessage(kindText("تاريخ %1 نميتوان بزرگتر از تاريخ پايان سال مالي باشد", m_info));
        EdTarikh->setFocus();
        return false;
    }
    // The lines are counted in the table the save will read, not in the grid, so the answer does
    // not depend on what is displayed.
    if (saveYear()
            .scalar(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, TmpDraftID}})
            .toLongLong() == 0) {
        ShowInfoMessage(u"هيچ مقداري براي صدور وجود ندارد"_s);
        cxTextEdit1->setFocus();
        return false;
    }
    // A party needs both a chosen kind and an account code. The chooser opens at once, but the
    // save still ends here and has to be started again after the choice.
    if (CodeTarafHesabType == Ct_NonSelected || AccCodeTarafHesab.isEmpty()) {
        ShowInfoMessage(kindText("لطفا\" طرف حساب %1 را انتخاب نماييد", m_info));
        ChooseParty();
        return false;
    }
    const QString number = Edit1->text().trimmed();
    if (number.isEmpty()) {
        ShowInfoMessage(kindText("لطفا\" شماره %1 را وارد نماييد", m_info));
        Edit1->setFocus();
        return false;
    }
    bool ok = false;
    // The conversion fails for text that is not a number and for values outside the range:
    // 2147483647 passes, 2147483648 does not.
    const int value = number.toInt(&ok); // a 32-bit number, as the numbers the documents keep
    if (!ok) {
        ShowInfoMessage(
            u"لطفا از یک عدد منطقی استفاده نمایید\r\nاین عدد نمی توان بیش از سی و دو میلیارد باشد"_s);
        Edit1->setFocus();
        return false;
    }
    if (value <= 0) {
        ShowInfoMessage(
            u"همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره فاکتور کوچکتر از صفر بشين"_s);
        Edit1->setFocus();
        return false;
    }
    return true;
}

// An invalid date is sent as null and COALESCE then keeps the stored one, while an emptied note or
// description does overwrite the old text with NULL.
void TFPishFactor::WriteDraftHeaderTemp()
{
    const QString dateText = EdTarikh->text().trimmed();
    saveYear().exec(
        uR"sql(
        UPDATE TmpHFactor SET Tarikh_faktor = COALESCE(:D, Tarikh_faktor), Note = :Note, TDesc = :TDesc
        WHERE Id = :Id)sql"_s,
        {{u"D"_s, IsValidSolarDate(dateText) ? QVariant(dateText) : QVariant(QMetaType::fromType<QString>())},
         {u"Note"_s, textOrNull(cxTextEdit2->text())},
         {u"TDesc"_s, textOrNull(cxDesc->toPlainText())},
         {u"Id"_s, TmpDraftID}});
}

// The header goes first because the parameters SaveDraft sends carry neither the draft's date nor
// its notes; the procedure gets only the id of the temporary rows.
void TFPishFactor::Save(bool print)
{
    if (!CheckDraftBeforeSave())
        return;
    WriteDraftHeaderTemp();
    SaveDraft(print);
}

// Returns true only when the draft stands on the server. A cancelled dialog, a refusal or an
// answer lost without a saved draft gives false, and the form does not move on to a new draft.
bool TFPishFactor::SaveDraft(bool print)
{
    TFShareForm form(&ActiveYearConnection(), this);
    Tb_PreFactor& page = form.selectPage<Tb_PreFactor>();
    form.setWindowTitle(kindText("ورود اطلاعات %1", m_info));
    // The party's details are only proposals: the user may change them on the page, and the edited
    // texts are what is sent.
    page.cxTextEdit1->setText(GuyName);
    page.cxTextEdit2->setText(TarafePishFactorAddr);
    page.cxTextEdit4->setText(GuyTel);
    if (form.showModal() != 1)
        return false; // nothing written, the lines stay

    // NuDraft and IDDraft go in as 0 and are read back from the outcome after the call, so they
    // must stay in the list even though they carry nothing to the server.
    engine::Params p{{u"NuDraft"_s, 0},
                     {u"TmpId"_s, TmpDraftID},
                     {u"D_Kind"_s, QString::number(m_info.dKind)},
                     {u"D_Type"_s, QString::number(m_info.dType)},
                     {u"D_TarafAccCode"_s, AccCodeTarafHesab},
                     {u"IDDraft"_s, 0}};
    // Only kinds with a customer header send these fields; for the others the texts entered on the
    // page are not passed on.
    if (m_info.customerHeader) {
        const QString expiry = page.PreFactor_Date->dateText();
        const QVariant none(QMetaType::fromType<QString>());
        QString visitor;
        // A visitor left in a hidden box must not be saved. The test is relative to the form, so
        // it asks whether the box itself is hidden and not whether the form is on screen.
        if (Tb_Visitor->isVisibleTo(this))
            visitor = L_Visitor->currentData().toString();
        p.insert(u"Customer_Title"_s, textOrNull(page.cxTextEdit1->text()));
        p.insert(u"Customer_Addr"_s, textOrNull(page.cxTextEdit2->text()));
        p.insert(u"Customer_Tel"_s, textOrNull(page.cxTextEdit4->text()));
        p.insert(u"PlaceOfKalaDelivery"_s, none);
        // An empty or invalid expiry date is stored as no expiry instead of stopping the save.
        p.insert(u"Exp_PreFactor_Date"_s, IsValidSolarDate(expiry) ? QVariant(expiry) : none);
        p.insert(u"KindOfBalance"_s,
                 docs::kindOfBalanceText(page.paymentChoice() == 0, page.cxSpinEdit1->value()));
        p.insert(u"GarantySharayet"_s, textOrNull(page.cxTextEdit3->text()));
        p.insert(u"DescRiption"_s, textOrNull(page.cxDesc->toPlainText()));
        // The program's exporter with no party names an outlet request: a proforma without its party
        // goes without it, and the server refuses it for the missing party.
        p.insert(u"Exporter"_s, AccCodeTarafHesab.trimmed().isEmpty() ? QVariant() : QVariant(u"APP"_s));
        p.insert(u"V_Code"_s, textOrNull(visitor));
        p.insert(u"PCode_MarketMan"_s, none);
        p.insert(u"PCode_Messenger"_s, none);
        p.insert(u"CustomerSign"_s, none);
    }
    // Only 1 is a save; every other answer, listed or not, is reported as the failure of the save.
    const Refusals<DraftFocus> refusals{
        {{docs::DraftNumberTaken, u"شماره فاکتور مورد نظر تکراري مي باشد."_s, DraftFocus::Number},
         {docs::DraftNoParty, kindText("براي ثبت %1 تايين طرف آن الزامي است!", m_info), DraftFocus::Party},
         {docs::DraftBadKind, kindText("خطا در هنگام صدور %1", m_info), DraftFocus::Number},
         {docs::DraftBadLine,
          u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s,
          DraftFocus::Lines},
         {docs::DraftNoLines, u"هيچ موردي براي صدور وجود ندارد"_s, DraftFocus::Search},
         {docs::DraftNoHeader, u"شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s,
          DraftFocus::Close}},
        kindText("خطا در هنگام صدور %1", m_info),
        [](int code) { return code == docs::DraftSaved; }};
    // Read before the call, so that the value belongs to the session that sends the save; after a
    // broken connection it could be a different one.
    const int session = LostIssueSession(ActiveYearConnection());
    const auto outcome = CallServer({QString::fromLatin1(kFormName), u"Sabte_Draft;1"_s, p}, refusals);
    // A lost answer is no failure to tell: the server says whether the draft stands.
    const std::optional<TmpOutcome> lost = TellLostIssue(
        outcome, docs::DraftSavedAlready,
        {u"TmpDraftOutcome"_s, TmpDraftID, session, QString::fromLatin1(kFormName), kindText("%1", m_info)});
    // Here the answer was lost and the draft was not issued. TellLostIssue has dealt with the
    // case, so no second message is shown.
    if (lost && !lost->issued())
        return false;
    if (!lost && !outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        // The message comes before the focus change, so the user lands in the right field after
        // closing it.
        switch (outcome.focus) {
        case DraftFocus::Number:
            Edit1->setFocus();
            break;
        case DraftFocus::Party:
            ChooseParty();
            break;
        case DraftFocus::Lines:
            TvKala->setFocus();
            break;
        case DraftFocus::Search:
            cxTextEdit1->setFocus();
            break;
        // close() passes through closeEvent and FormClose, so the question about unsaved lines can
        // still appear and the user can still stay.
        case DraftFocus::Close:
            close();
            break;
        case DraftFocus::None:
            break;
        }
        return false;
    }
    // After a lost answer there are no output parameters, so the number comes from what the server
    // reported about the draft.
    const qint64 number = lost ? lost->numbers.toLongLong() : outcome.output(u"NuDraft"_s).toLongLong();
    LastSavedNumber = number;
    ShowInfoMessage(SavedText(m_info, number));
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, QString::fromUtf8(m_info.activityText),
                                QString::number(number));
    // The payment link goes with sale proformas and sales orders only, when a gateway is in use.
    if ((m_kind == docs::SDK_PishFactorForosh || m_kind == docs::SDK_SefaresheForosh) && FDM2 &&
        FDM2->Send_PGatewayLink && FDM2->PGetWayActiveID > 0 &&
        AskMessage(u"آیا مایل به ارسال پیامک لینک پرداخت هستید ؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
        // A missing mobile number cancels just the link; the draft is already saved and the print
        // still follows. When the answer was lost there is no IDDraft either, so the id is looked
        // up by kind, type and number.
        if (GuyMobile.trimmed().isEmpty())
            ShowInfoMessage(u"شماره موبایل صحیح نمی باشد ."_s);
        else
            sendPaymentLink(lost ? ActiveYearConnection()
                                       .engineConnection()
                                       .scalar(uR"sql(SELECT Id FROM H_Draft
                                           WHERE D_Kind = :K AND D_Type = :T AND NuDraft = :N)sql"_s,
                                               {{u"K"_s, p.value(u"D_Kind"_s)},
                                                {u"T"_s, p.value(u"D_Type"_s)},
                                                {u"N"_s, number}})
                                       .toLongLong()
                                 : outcome.output(u"IDDraft"_s).toLongLong());
    }
    if (print)
        PrintDraft(number);
    // Comes last because the link still reads the number and the party's details from the form.
    NewTmpDraft();
    return true;
}

// Relies on the caller having checked FDM2, and on the form still showing the saved draft.
void TFPishFactor::sendPaymentLink(qint64 idDraft)
{
    // The payable total of the saved document, as a whole value.
    const Currency payable = gridkit::moneyValueOf(
        saveYear().scalar(uR"sql(SELECT Tot_Price FROM H_Draft WHERE Id = :Id)sql"_s, {{u"Id"_s, idDraft}}));
    // Raw amounts count ten-thousandths. Raw 12345678 is 1234.5678, which rounds to 1235 and goes
    // out as raw 12350000; halves round away from zero.
    const Currency whole = Currency::fromRaw(std::llround(double(payable.raw()) / 10000.0) * 10000);
    bool ok = false;
    const QVariantList answer = CallFormOperation(QLatin1String(kSendPaymentLinkOperation),
                                                  {FDM2->PGetWayActiveID, Edit1->text().trimmed(),
                                                   GuyPrintTitle, GuyMobile.trimmed(), whole.raw()},
                                                  &ok)
                                    .toList();
    if (!ok)
        return; // no sender yet: the user has been told; the save stands
    // The answer is a list: first whether the link was sent, then a text. A text other than empty
    // or "0" is shown to the user, otherwise the general failure message is.
    if (answer.value(0).toBool())
        ShowInfoMessage(u"لینک پرداخت مستقیم ارسال شد . "_s);
    else if (const QString code = answer.value(1).toString(); !code.isEmpty() && code != u"0"_s)
        ShowInfoMessage(code);
    else
        ShowInfoMessage(u"ارسال پیامک لینک پرداخت با خطا مواجه شد "_s);
}

// Prints the stored document found by kind, type and number, so it does not depend on what the
// form shows by then.
void TFPishFactor::PrintDraft(qint64 number)
{
    report::PrintDraftDocument(saveYear(), m_info.dKind, m_info.dType, number);
}

// Returns whether the form may close. With lines present the idle lock passes without touching
// them and a refusal keeps the form open; in the remaining cases the temporary draft is deleted
// first.
bool TFPishFactor::FormClose()
{
    const qint64 lines =
        saveYear()
            .scalar(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, TmpDraftID}})
            .toLongLong();
    if (lines > 0) {
        // The idle lock closes forms without asking; the document waits in the temporary tables.
        if (FDM2 && FDM2->AutoLock)
            return true;
        if (AskMessage(ClosingQuestion(m_info), MsgWarning, MbYesNo) != MrYes) {
            if (FDM2)
                FDM2->CanBeLock = false;
            return false;
        }
    }
    // A draft without lines reaches this unasked, so that its header row does not stay behind. A
    // failed deletion throws instead of returning false.
    RunServerCallOrThrow({QString::fromLatin1(kFormName), u"Del_TmpHFactor;1"_s, {{u"Id"_s, TmpDraftID}}});
    return true;
}

void TFPishFactor::closeEvent(QCloseEvent* event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}
