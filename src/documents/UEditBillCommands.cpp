// The invoice editor's prints, its print counter, the views of the linked voucher and warehouse note, and
// the direct changes of the shown invoice: its date (one server call moving the invoice and its note), its
// note and description, and its reference data.
#include "UEditBill.h"

#include "core/ui/LinkedDocuments.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/InvoicePrints.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/OperationVoucher.h"
#include "server/documents/EditBillProcedures.h"
#include "server/engine/Connection.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace docs = server::documents;

namespace
{

// The return reasons of the defined-values picker (its DFT_ReasonOfReturn).
constexpr int kReasonOfReturnValues = 27;

// The kind's print counter: a fixed statement per kind, the number bound.
QString raiseCounterSql(Type_EBill kind)
{
    // TEB_BKH leaves the switch for the final return, which also gives the function a result for a
    // value outside the enum. COALESCE lets a counter that was never set start properly: NULL
    // becomes 1, and 4 becomes 5.
    switch (kind) {
    case TEB_FO:
        return uR"sql(UPDATE H_FO SET Fo_PrintNU = COALESCE(Fo_PrintNU, 0) + 1 WHERE NuFO = :Nu)sql"_s;
    case TEB_KH:
        return uR"sql(UPDATE H_KH SET Kh_PrintNU = COALESCE(Kh_PrintNU, 0) + 1 WHERE NuKH = :Nu)sql"_s;
    case TEB_BFO:
        return uR"sql(UPDATE H_BFO SET BFo_PrintNU = COALESCE(BFo_PrintNU, 0) + 1 WHERE NuBFO = :Nu)sql"_s;
    case TEB_BKH:
        break;
    }
    return uR"sql(UPDATE H_BKH SET BKH_PrintNU = COALESCE(BKH_PrintNU, 0) + 1 WHERE NuBKH = :Nu)sql"_s;
}

// Selects the counter that raiseCounterSql updates, so the table and column of each kind must
// match in both. There is no COALESCE here: a NULL reads as 0 through toInt.
QString readCounterSql(Type_EBill kind)
{
    switch (kind) {
    case TEB_FO:
        return uR"sql(SELECT Fo_PrintNU FROM H_FO WHERE NuFO = :Nu)sql"_s;
    case TEB_KH:
        return uR"sql(SELECT Kh_PrintNU FROM H_KH WHERE NuKH = :Nu)sql"_s;
    case TEB_BFO:
        return uR"sql(SELECT BFo_PrintNU FROM H_BFO WHERE NuBFO = :Nu)sql"_s;
    case TEB_BKH:
        break;
    }
    return uR"sql(SELECT BKH_PrintNU FROM H_BKH WHERE NuBKH = :Nu)sql"_s;
}

// The text is bound as :Text, so quotes in a note cannot break the statement. The table and number
// column vary by kind, while the note column has the same name in all four.
QString noteSql(Type_EBill kind)
{
    switch (kind) {
    case TEB_FO:
        return uR"sql(UPDATE H_FO SET Note = :Text WHERE NuFO = :Nu)sql"_s;
    case TEB_KH:
        return uR"sql(UPDATE H_KH SET Note = :Text WHERE NuKH = :Nu)sql"_s;
    case TEB_BFO:
        return uR"sql(UPDATE H_BFO SET Note = :Text WHERE NuBFO = :Nu)sql"_s;
    case TEB_BKH:
        break;
    }
    return uR"sql(UPDATE H_BKH SET Note = :Text WHERE NuBKH = :Nu)sql"_s;
}

// Here the text column varies by kind too, so a new kind needs its own statement and not just
// another table name.
QString descSql(Type_EBill kind)
{
    switch (kind) {
    case TEB_FO:
        return uR"sql(UPDATE H_FO SET FO_Desc = :Text WHERE NuFO = :Nu)sql"_s;
    case TEB_KH:
        return uR"sql(UPDATE H_KH SET KH_Desc = :Text WHERE NuKH = :Nu)sql"_s;
    case TEB_BFO:
        return uR"sql(UPDATE H_BFO SET BFO_Desc = :Text WHERE NuBFO = :Nu)sql"_s;
    case TEB_BKH:
        break;
    }
    return uR"sql(UPDATE H_BKH SET BKH_Desc = :Text WHERE NuBKH = :Nu)sql"_s;
}

// An empty date box reads as its mask's zeros.
bool isEmptyDate(const QString& text)
{
    // The exit checks of both date boxes use this to let an optional date stay blank.
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"0000/00/00"_s || t == u"//"_s;
}

const Refusals<>& changeDateRefusals()
{
    // The texts are taken once, at the first call, which is why the not-on-file text is asked for
    // without an invoice number. A code outside the list shows the general database error, whereas
    // an unlisted code of the cancellation shows nothing.
    static const Refusals<> refusals{
        {{docs::DateNoInvoice, TFEditBill::NotOnFileText(QString())},
         {docs::DateInvalid, u"تاريخ وارد شده صحيح نمي باشد.لطفاً تاريخ را به صورت صحيح وارد نماييد"_s},
         {docs::DateYearClosed, TFEditBill::ClosedYearText()},
         {docs::DateBeforeYear, TFEditBill::BeforeYearText()},
         {docs::DateAfterYear, TFEditBill::AfterYearText()}},
        DbOperationErrorText(),
        [](int code) { return code == docs::DateChanged; },
    };
    return refusals;
}

} // namespace

QString TFEditBill::DateWarningQuestion()
{
    return u"با اصلاح تاريخ فاکتور،ترتيب کاردکس کالا و ارزش گذاري قيمت کالا نيز تغيير مي يابد.\rآيا مايل به "
           u"ادامه "
           "کار هستيد؟"_s;
}

QString TFEditBill::BeforeYearText()
{
    return u"تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد"_s;
}

QString TFEditBill::AfterYearText()
{
    return u"تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s;
}

QString TFEditBill::FutureDateQuestion()
{
    return u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;
}

QString TFEditBill::DateChangedText()
{
    return u"اصلاح تاريخ فاکتور بدرستي انجام شد."_s;
}

// Shared by the date change here and by both refusal tables of the cancellation, so its wording
// has to suit all of them.
QString TFEditBill::ClosedYearText()
{
    return u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\nشما قادر به اصلاح اطلاعات در اين "
           u"سال "
           "مالي نمي باشيد"_s;
}

QString TFEditBill::BadDateText()
{
    return u"تاريخ را بصورت صحيح وارد نمائيد"_s;
}

// Forwards to the text in the documents namespace, so the form and the other users of that text
// show the same wording.
QString TFEditBill::TwoNoteEditorsText()
{
    return documents::TwoNoteEditorsText();
}

// ---- Prints

void TFEditBill::PrintBillByNumber(const QString& number)
{
    bool whole = false;
    const qint64 n = number.trimmed().toLongLong(&whole);
    // The fax request holds for one print. It is copied and cleared before the number is checked,
    // so an unusable number cannot leave it set for the next ordinary print.
    const bool fax = SendFax;
    SendFax = false;
    // Empty text or text such as 12a fails the conversion and ends without a message.
    if (!whole)
        return;
    // The counter counts invoices that went out: a cancelled dialog or a missing template leaves it.
    if (report::PrintIssuedInvoice(year(), kind().printKind, n, fax))
        RaisePrintCounter(n);
}

// Raises first and reads back afterwards, so the label shows the stored count, including prints
// made at other workstations. The update goes by the printed number, the reading by the number
// shown in Edit1.
void TFEditBill::RaisePrintCounter(qint64 number)
{
    year().exec(raiseCounterSql(Ed_Bill_Kind), {{u"Nu"_s, number}});
    const int count =
        year()
            .scalar(readCounterSql(Ed_Bill_Kind), {{u"Nu"_s, Edit1->text().trimmed().toLongLong()}})
            .toInt();
    LNumPrint->setText(u"تعداد چاپ : "_s + QString::number(count));
}

// Tells whether the invoice's voucher may be edited, which is a looser question than editing the
// invoice itself. A failed call answers no and shows its text if there is one.
bool TFEditBill::CanEditBillVoucher()
{
    const CallOutcome outcome = RunServerCall({QLatin1String(kFormName),
                                               u"CanED_Factor;1"_s,
                                               {{u"F_Kind"_s, docs::factorKindCode(kind().serverKind)},
                                                {u"Nu_factor"_s, Edit1->text().trimmed().toLongLong()},
                                                {u"CanED"_s, QVariant()}}});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    if (outcome.output(u"CanED"_s).toBool())
        return true;
    // When CanED is false the return code gives the reason, and just these three block the
    // voucher. A final voucher answers false; an invoice held for another reason still answers
    // true.
    const int code = outcome.returnValue();
    return code != docs::CanEditBranchReference && code != docs::CanEditVoucherFinal &&
           code != docs::CanEditCommissionsPosted;
}

void TFEditBill::SpeedButton2Click()
{
    // An empty Label23 means there is no linked voucher, so there is nothing to print.
    if (Label23->text().isEmpty())
        return;
    // The voucher's lines are found by the invoice's link id, not by the voucher number in the
    // label, which goes along as text.
    report::PrintInvoiceVoucher(kind().printKind, Edit1->text(), SelectedFactorLinkID, Label23->text(),
                                server::accounts::operationVoucherLines(year(), qint64(SelectedFactorLinkID)),
                                server::accounts::operationVoucherMoneyFields());
}

void TFEditBill::SpeedButton3Click()
{
    if (Label25->text().isEmpty())
        return;
    report::PrintInvoiceNote(year(), kind().printKind, Label25->text().toLongLong());
}

void TFEditBill::Label23DblClick()
{
    if (Label23->text().isEmpty())
        return;
    // The server check stands last so that it runs, and can show a message, only when the right
    // and the open year already allow editing. Without FDM0 the answer is no. The voucher opens in
    // either case; canEdit only decides how.
    const bool canEdit =
        CurrentAccess.*(kind().changeVoucher) && FDM0 && FDM0->ThisYearIsActive && CanEditBillVoucher();
    documents::ShowOperationVoucher(this, SelectedFactorLinkID, report::invoiceActionKindOf(kind().printKind),
                                    Edit1->text().trimmed().toInt(), canEdit);
}

void TFEditBill::Label25DblClick()
{
    if (Label25->text().isEmpty())
        return;
    // The invoice kind decides whether the note is opened as a receipt or as the opposite
    // warehouse note.
    documents::OpenWarehouseNoteEditor(report::invoiceNoteIsReceipt(kind().printKind), Label25->text());
}

void TFEditBill::N5Click()
{
    if (m_lines->rowCount() == 0)
        return;
    // Set only after the check for lines and right before the print that consumes it, so the flag
    // does not outlast this click.
    SendFax = true;
    PrintBillByNumber(Edit1->text());
}

void TFEditBill::N1Click()
{
    if (m_lines->rowCount() == 0)
        return;
    // The form has no parent; the unique_ptr owns it and frees it when the method returns, which
    // is after the modal run has ended.
    const std::unique_ptr<QWidget> labels(CreateFormOrSayUnavailable(u"TFPrintBarcode"_s, nullptr));
    if (!labels)
        return;
    labels->setWindowTitle(u"چاپ باركد"_s);
    // The invoice number is handed over as a dynamic property, so this form needs no knowledge of
    // the label form's class. It must be set before the dialog runs.
    labels->setProperty("FactorNum", Edit1->text().trimmed().toInt());
    if (auto* dialog = qobject_cast<QDialog*>(labels.get()))
        ModalRunner::exec(*dialog);
}

// ---- Direct changes

void TFEditBill::ChangeDate_BtnClick()
{
    // changeDate is a plain yes or no right of the invoice kind, unlike the sets of operations
    // tested for a cancellation.
    if (!(CurrentAccess.*(kind().changeDate))) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (AskMessage(DateWarningQuestion(), 0, MbYesNo) != MrYes)
        return;
    QString date;
    if (!InputDateBox(Label9->font(), u"ورود تاريخ"_s, u"تاريخ فاکتور را وارد نماييد"_s, date))
        return;
    const QDate day = SolarStrToDate(date).date();
    // Both limits are inclusive: a day equal to the first or last day of the year passes. A limit
    // that is missing or invalid is skipped here, and the server can still answer DateBeforeYear
    // or DateAfterYear.
    if (FDM0 && FDM0->BeginYearDate.isValid() && day < FDM0->BeginYearDate.date()) {
        ShowInfoMessage(BeforeYearText());
        return;
    }
    if (FDM0 && FDM0->EndYearDate.isValid() && day > FDM0->EndYearDate.date()) {
        ShowInfoMessage(AfterYearText());
        return;
    }
    // Two days ahead are taken as they are; further ahead the user is asked whether to correct it.
    if (day > QDate::currentDate().addDays(2) && AskMessage(FutureDateQuestion(), 0, MbYesNo) == MrYes)
        return;
    // A date far ahead gets here only when the user declined to correct it. With today the 10th,
    // the 12th passes without a question and the 13th is asked about.
    const auto outcome = CallServer({QLatin1String(kFormName),
                                     u"Change_Factor_Date;1"_s,
                                     {{u"F_Kind"_s, docs::factorKindCode(kind().serverKind)},
                                      {u"Nu_factor"_s, Edit1->text().trimmed().toLongLong()},
                                      {u"NewDate"_s, DateToSolarStr(day)}}},
                                    changeDateRefusals());
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // The label gets the same converted text that was sent to the server, not the text as typed,
    // and it changes only after the server has accepted the date.
    Label9->setText(DateToSolarStr(day));
    ShowInfoMessage(DateChangedText());
}

// The flag, the box and the button change together here. SpeedButton4Click decides by the flag, so
// changing one of them elsewhere would let the button show the wrong state.
void TFEditBill::setNoteEditing(bool on)
{
    m_noteEditing = on;
    cxTextEdit1->setEnabled(on);
    SpeedButton4->setChecked(on);
    if (on)
        cxTextEdit1->setFocus();
}

void TFEditBill::setDescEditing(bool on)
{
    m_descEditing = on;
    // The description is made read-only rather than disabled, so its text can still be selected
    // and copied while it is locked.
    cxDesc->setReadOnly(!on);
    SpeedButton5->setChecked(on);
    if (on)
        cxDesc->setFocus();
}

void TFEditBill::setLinkEditing(bool on)
{
    m_refEditing = on;
    // These five fields are unlocked and locked as one group, since one button governs them all.
    for (QLineEdit* e : {cx_RefNu, cx_RefDate, cx_RefNote, cx_MTasvie, Cx_taxRef})
        e->setReadOnly(!on);
    RzToolButton1->setChecked(on);
    if (on)
        cx_RefNu->setFocus();
}

void TFEditBill::SpeedButton4Click()
{
    // The first click opens the note and the second stores it. The save comes before the lock.
    if (m_noteEditing) {
        SaveHeaderText(u"Note"_s);
        setNoteEditing(false);
    } else {
        setNoteEditing(true);
    }
}

void TFEditBill::SpeedButton5Click()
{
    // A description belongs to a numbered invoice; with Edit1 empty the click does nothing.
    if (Edit1->text().trimmed().isEmpty())
        return;
    if (m_descEditing) {
        SaveHeaderText(u"Desc"_s);
        setDescEditing(false);
    } else {
        setDescEditing(true);
    }
}

// "Note" selects the note, and any other value selects the description. The row is found by FID.
void TFEditBill::SaveHeaderText(const QString& which)
{
    const bool note = which == u"Note"_s;
    // The text and the raised version are committed together, so a new text is not stored without
    // the version that protects it. With a correction open on this form, or without a link id,
    // only the text is written.
    engine::Transaction tx(year());
    year().exec(note ? noteSql(Ed_Bill_Kind) : descSql(Ed_Bill_Kind),
                {{u"Text"_s, note ? cxTextEdit1->text() : cxDesc->text()}, {u"Nu"_s, FID}});
    // A copy another workstation holds for correction would write the old text back: its save is refused.
    if (TmpNumber == 0 && SelectedFactorLinkID != 0)
        docs::raiseInvoiceVersion(year(), qint64(SelectedFactorLinkID));
    tx.commit();
}

void TFEditBill::RzToolButton1Click()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    if (m_refEditing) {
        // A failed save keeps the fields open, so the user can correct what was typed and try
        // again.
        if (SaveReferenceData())
            setLinkEditing(false);
    } else {
        setLinkEditing(true);
    }
}

bool TFEditBill::SaveReferenceData()
{
    const bool sale = Ed_Bill_Kind == TEB_FO;
    // The link id identifies the invoice for every kind; the number is sent for a sale only, and
    // other kinds pass NULL as NuFO. The date and the usance go as display text, just as the boxes
    // show them.
    const auto outcome =
        CallServer({QLatin1String(kFormName),
                    u"Save_Factor_Reference;1"_s,
                    {{u"LinkId"_s, qint64(SelectedFactorLinkID)},
                     {u"RefNu"_s, cx_RefNu->text()},
                     {u"RefShDate"_s, cx_RefDate->displayText()},
                     {u"RefNote"_s, cx_RefNote->text()},
                     {u"NuFO"_s, sale ? QVariant(FID) : QVariant()},
                     {u"Usance"_s, cx_MTasvie->displayText()}}},
                   Refusals<>{{{docs::ReferenceNoLink, DbOperationErrorText()}}, DbOperationErrorText()});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // Only a sale reads its usance back, so the box ends up showing what the database holds
    // instead of what was typed.
    if (sale) {
        // The stored value again: the issued header's while no correction is open, the temporary one's
        // during a correction.
        const QString usance =
            TmpNumber != 0
                ? year()
                      .scalar(uR"sql(SELECT Usance FROM TmpHFactor WHERE Id = :Id)sql"_s,
                              {{u"Id"_s, TmpNumber}})
                      .toString()
                : year()
                      .scalar(uR"sql(SELECT Usance FROM H_FO WHERE NuFO = :Nu)sql"_s, {{u"Nu"_s, FID}})
                      .toString();
        cx_MTasvie->setText(usance);
    }
    return true;
}

// A false result means the date was rejected: the message has been shown and the focus is back in
// the box. A blank date is accepted, because the reference date is optional.
bool TFEditBill::cx_RefDateExit()
{
    if (isEmptyDate(cx_RefDate->displayText()) || IsValidSolarDate(cx_RefDate->displayText().trimmed()))
        return true;
    ShowInfoMessage(BadDateText());
    cx_RefDate->setFocus();
    return false;
}

// Applies the same rule to cx_MTasvie, with the same message, and returns the focus to that box.
bool TFEditBill::cx_MTasvieExit()
{
    if (isEmptyDate(cx_MTasvie->displayText()) || IsValidSolarDate(cx_MTasvie->displayText().trimmed()))
        return true;
    ShowInfoMessage(BadDateText());
    cx_MTasvie->setFocus();
    return false;
}

void TFEditBill::Sp_ReasonClick()
{
    bool ok = false;
    // The current note goes along with the request, and so does this form as a QObject pointer.
    const QVariant chosen = CallFormOperation(
        kPickDefinedValueOperation,
        {kReasonOfReturnValues, cx_RefNote->text(), QVariant::fromValue(static_cast<QObject*>(this))}, &ok);
    // An operation that did not succeed and an empty choice are treated alike: the note keeps its
    // text.
    if (!ok || chosen.isNull())
        return;
    cx_RefNote->setText(chosen.toString());
    cx_RefNote->setFocus();
    // Puts the caret at the end without selecting, so further typing extends the chosen reason
    // instead of replacing it.
    cx_RefNote->end(false);
}
