/*
 * Checks a typed invoice, runs it through the server's issue procedure and turns the answer into
 * messages, focus moves and follow-up work. The free functions judge numbers, dates, credit and
 * return codes and supply the texts; the form's methods ask the user and act on them. A command
 * goes through issueCommand or N11Click, then issueBySource, to runIssue, which takes the payment
 * step, writes the temporary header and calls the procedure. Success ends in afterIssue, while a
 * failure code is looked up in one of two tables whose row picks the reaction. The steps share the
 * temporary invoice TmpFaktorID, the F_ fields filled by the payment step and the Issued fields,
 * so their order matters.
 */
#include "FactorIssue.h"
#include "FactorAfterIssue.h"

#include "UFactor.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/LostIssue.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/VisitorCommission.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/accounts/TurnoverLimit.h"
#include "server/invoices/issuing/InvoiceIssuing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

// Surrounding spaces are dropped and the rest must fit a 32-bit int: " 15 " gives None, "0" gives
// NotPositive, and "2147483648" gives NotInteger because toInt reports the overflow through ok.
FactorNumberProblem CheckFactorNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return FactorNumberProblem::Empty;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return FactorNumberProblem::NotInteger;
    return n <= 0 ? FactorNumberProblem::NotPositive : FactorNumberProblem::None;
}

// None yields an empty string, so a caller tests for None before showing the result.
QString FactorNumberProblemText(FactorNumberProblem problem)
{
    switch (problem) {
    case FactorNumberProblem::Empty:
        return u"لطفا\" شماره فاکتور را وارد نماييد"_s;
    case FactorNumberProblem::NotInteger:
        return u"لطفا از يک عدد منطقي استفاده نماييد\r\nاين عدد نمي توان بيش از سي و دو ميليارد باشد"_s;
    case FactorNumberProblem::NotPositive:
        return u"همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\r"
               "ميشه بي خيال شماره فاکتور کوچکتر از صفر بشين"_s;
    case FactorNumberProblem::None:
        break;
    }
    return {};
}

// The tests run in a fixed order and the first hit wins. Both year bounds are inclusive, and an
// invalid bound is skipped rather than refusing the date. `askedFuture` is set on a second call,
// once the user has accepted a future date, so that the year bounds still get their turn.
FactorDateProblem CheckFactorDate(const QString& solarDate, const QDate& today, const QDate& yearBegin,
                                  const QDate& yearEnd, bool askedFuture)
{
    if (!IsValidSolarDate(solarDate))
        return FactorDateProblem::Unreadable;
    const QDate date = SolarStrToDate(solarDate).date();
    // Two days of grace: with today the 10th, the 12th passes and the 13th is reported as Future.
    if (!askedFuture && date > today.addDays(2))
        return FactorDateProblem::Future;
    if (yearBegin.isValid() && date < yearBegin)
        return FactorDateProblem::BeforeYear;
    if (yearEnd.isValid() && date > yearEnd)
        return FactorDateProblem::AfterYear;
    return FactorDateProblem::None;
}

// The Future text is a question whose Yes means "let me correct the date"; the other texts are
// plain statements, so the caller has to show Future in a Yes/No dialog.
QString FactorDateProblemText(FactorDateProblem problem)
{
    switch (problem) {
    case FactorDateProblem::Unreadable:
        return TFFactor::BadDateText();
    case FactorDateProblem::Future:
        return u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;
    case FactorDateProblem::BeforeYear:
        return u"تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد"_s;
    case FactorDateProblem::AfterYear:
        return u"تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s;
    case FactorDateProblem::None:
        break;
    }
    return {};
}

QString NoLinesToIssueText()
{
    return u"هيچ مقداري براي صدور وجود ندارد"_s;
}

QString ChooseCounterPartyText()
{
    return u"لطفا\" طرف حساب فاکتور را انتخاب نماييد"_s;
}

QString VisitOrderIssuedText(int invoiceNumber)
{
    return u"براي مشتري مورد نظر در اين دستور ويزيت ، فاکتوري با شماره "_s + QString::number(invoiceNumber) +
           u" صادر شده است . امکان صدور اين فاکتور وجود ندارد."_s;
}

QString VoucherDateQuestionText()
{
    return u"تاريخ فاکتور با تاريخ روز يکسان نمي باشد\r. آيا مايل به انتخاب سند با تاريخ فاکتور هستيد؟"_s;
}

// Zero is the one answer that can stop an invoice. The option is then compared without regard to
// case or outer spaces, so " s " asks the user, while an empty or unknown value refuses.
CreditStep CreditDecision(int haveCredit, const QString& action)
{
    if (haveCredit != 0)
        return CreditStep::Pass; // 2 is told first by the caller, then passes
    return action.trimmed().toUpper() == u"S" ? CreditStep::Ask : CreditStep::Refuse;
}

QString CreditNotComputableText()
{
    return u"خطا در محاسبه اعتبار اشخاص\rبخاطر رويکرد خطا در محاسبه اعتبار ، شخص با اعتبار در نظر گرفته ميشود"_s;
}

QString CreditExceededQuestionText()
{
    return u"اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\rايا هنوز هم مايل به ثبت فاکتور هستيد"_s;
}

QString CreditExceededRefusalText()
{
    return u"اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\rامکان ثبت اين فاکتور وجود ندارد"_s;
}

// Only a sale or a purchase return is checked, the two kinds that debit the party's account. A
// zero limit means that no check is made, not that no credit is given.
bool CreditCheckNeeded(Type_Factors kind, bool counterPartyIsParty, Currency creditLimit)
{
    return counterPartyIsParty && !creditLimit.isZero() && (kind == F_Fo || kind == F_BKH);
}

// An empty reference stays empty, so the header stores NULL and not a bare prefix. The edition is
// matched in upper case and any edition not listed takes the last prefix: "12" then becomes
// "BFO;12".
QString TaxRefWithPrefix(const QString& edition, const QString& taxRef)
{
    if (taxRef.trimmed().isEmpty())
        return {};
    const QString e = edition.toUpper();
    const QString prefix = e == u"TILLERY" ? u"TL;"_s : e == u"VXPOS" ? u"POS;"_s : u"BFO;"_s;
    return prefix + taxRef;
}

// Two spaces part the name from the note, and the final trim removes them when the note is empty:
// name "N" with no note gives "(N)".
QString WalkInNote(const QString& name, const QString& note)
{
    return (u"("_s + name + u")  "_s + note).trimmed();
}

namespace
{

using F = IssueFocus;
using U = IssueFollowUp;

QString shortageMessage(const char* what)
{
    return u"برخي از "_s + QString::fromUtf8(what) + u" که جهت فروش انتخاب شده اند موجودي ندارند"_s;
}

QString correctionMessage(const char* what)
{
    return u"با تغيير و صدور اين قبض انبار موجودي بعضي از "_s + QString::fromUtf8(what) +
           u" منفي ميشوند.\rشما قادر به اصلاح محتويات قبض انبار ، به اين شکل نيستيد"_s;
}

const QString kIssueError = u"خطا در هنگام صدور فاکتور"_s;
const QString kFreightCounter = u"حساب مقابل هزينه حمل کالا تعريف نشده است"_s;
const QString kFreightNotSpread =
    u"مبلغ هزينه فاکتور ، بصورتي است که امکان سرشکن کردن آن \rبين اقلام کالاها وجود ندارد.بايد اين مبلغ را بصورت رُندتري در نظر بگيريد"_s;
const QString kCommissionHeading = u"سرفصل هزينه کارمزد پرسنل در جدول تعاريف کدهاي حسابداري خالي است"_s;
const QString kDiscountAccount = u"حساب تخفيف کلي فاکتور تعريف نشده است"_s;
const QString kNoLines = u"هيچ موردي براي صدور وجود ندارد"_s;
const QString kNoHeader = u"شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s;
const QString kDateOutsideYear = u"تاريخ فاکتور در محدوده سال مالي جاري نمي باشد"_s;
const QString kHeldElsewhere = u"اين فاکتور در ايستگاه ديگري باز است و در حال ويرايش مي باشد"_s;
const QString kBadAmount =
    u"مبلغ تخفيف ، ماليات و يا هزينه اي در فاکتور صحيح نمي باشد.\rتخفيف يک کالا نمي تواند از مبلغ آن و تخفيف فاکتور از جمع فاکتور بيشتر باشد"_s;

} // namespace

// The fields of a row are the code, text, focus, follow-up, shortage list and goods function
// letter. Rows followed by GoodsShortage, ShortageQuestion or BoothQuestion must name a shortage
// list, because runIssue dereferences it unchecked; ShortageQuestion also needs the letter that
// ViewKasriKala maps to a server function. A row without text must have a follow-up that doesn't
// show one.
const QVector<IssueCode>& OrdinaryIssueCodes()
{
    static const QVector<IssueCode> table{
        {-1, {}, F::Number, U::NextNumber},
        {-2, kNoHeader, F::None, U::CloseForm},
        {-3, kNoLines, F::Search},
        {-4, u"برخي از کالاهاي به مقدار کافي موجودي ندارند"_s, F::Lines, U::GoodsShortage,
         LessType::LK_OnForosh},
        {-5, {}, F::None, U::AccountsMissing},
        {-6, shortageMessage("طرح کالاهايي"), F::Lines, U::ShortageQuestion, LessType::LM_OnForosh, u"M"_s},
        {-7, u"تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "_s, F::Lines},
        {-8, shortageMessage("رنگ کالاهايي"), F::Lines, U::ShortageQuestion, LessType::LC_OnForosh, u"C"_s},
        {-9, u"سرفصل هزنه حمل کالا در جدول کدها خالي است"_s, F::Lines},
        {-10, kIssueError, F::Number},
        {-11, kFreightCounter, F::Lines},
        {-12,
         u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s,
         F::Lines},
        {-13, kFreightNotSpread},
        {-14, u"تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "_s, F::Lines},
        {-15, shortageMessage("تاريخ انقضا هايي"), F::Lines, U::ShortageQuestion, LessType::LE_OnForosh,
         u"E"_s},
        {-16, kCommissionHeading, F::Lines},
        {-17, kDiscountAccount, F::Lines},
        {-18, u"تعداد کالاي انتخاب شده با تعداد سريال هاي انتخاب  شده همخواني ندارد "_s, F::Lines},
        {-19, shortageMessage("شماره سريالهايي"), F::Lines, U::ShortageQuestion, LessType::LS_OnForosh,
         u"S"_s},
        {-31, u"سريال انتخاب شده صحيح نمي باشد . ممکن است سريالي قبلا در سيستم ثبت شده باشد."_s, F::Lines},
        {-40,
         u"در ليست کالاي شما کالايي وجود دارد که داراي منبع تامين خارجي است ولي قرارداد ندارد.\rآيا مايل به مشاهده اين کالاها هستيد؟"_s,
         F::Lines, U::BoothQuestion, LessType::K_Booth},
        {server::invoices::IssueDateOutsideYear, kDateOutsideYear, F::None},
        {server::invoices::IssueHeldElsewhere, kHeldElsewhere, F::None},
        {server::invoices::IssueBadAmount, kBadAmount, F::Lines},
        {server::invoices::IssuePastLimit, server::accounts::kTurnoverPastLimitText, F::Lines},
        {-1525, {}, F::None, U::Silent},
    };
    return table;
}

// Answers of the procedures that issue from a warehouse note. The same number can mean something
// else in the ordinary table: -18 is a serial count mismatch there, but goods falling below zero
// here. An answer must therefore be looked up in the table of the path that produced it. Each
// CorrectionList row must name its shortage list, which runIssue dereferences.
const QVector<IssueCode>& NoteIssueCodes()
{
    static const QVector<IssueCode> table{
        {-1, {}, F::Number, U::NextNumber},
        {-2, kNoHeader, F::None, U::CloseForm},
        {-3, kNoLines, F::Search},
        {-5, {}, F::None, U::AccountsMissing},
        {-7, u"رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"_s, F::Number},
        {-9, {}, F::None, U::AccountsMissing},
        {-10, kIssueError, F::Number},
        {-11, u"حساب مقابل هزينه حمل کالا به سيستم معرفي نشده است"_s, F::Number},
        {-12,
         u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s,
         F::Lines},
        {-13, kFreightNotSpread},
        {-14, u"تاريخ انقضا و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"_s, F::Number},
        {-16, kCommissionHeading, F::Lines},
        {-17, kDiscountAccount, F::Lines},
        {-18, correctionMessage("کالاها"), F::Lines, U::CorrectionList, LessType::LK_OnCorrection},
        {-19, correctionMessage("طرح کالاها"), F::Lines, U::CorrectionList, LessType::LM_OnCorrection},
        {-20, correctionMessage("رنگ کالاها"), F::Lines, U::CorrectionList, LessType::LC_OnCorrection},
        {-21, correctionMessage("تاريخ انقضائ کالاها"), F::Lines, U::CorrectionList,
         LessType::LE_OnCorrection},
        {-22, u"شماره سريال و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"_s, F::Lines},
        {-23, correctionMessage("شماره سريال کالاها"), F::Lines, U::CorrectionList,
         LessType::LS_OnCorrection},
        {-31, u"ورود سريال تکراري"_s, F::Lines},
        {-40, u"در ليست کالاي شما، کالايي وجود دارد که داراي منبع تامين خارجي مي باشد ولي قرارداد ندارد"_s,
         F::Lines},
        {server::invoices::IssueDateOutsideYear, kDateOutsideYear, F::None},
        {server::invoices::IssueHeldElsewhere, kHeldElsewhere, F::None},
        {server::invoices::IssueBadAmount, kBadAmount, F::Lines},
        {server::invoices::IssuePastLimit, server::accounts::kTurnoverPastLimitText, F::Lines},
        {-1525, {}, F::None, U::Silent},
    };
    return table;
}

// The pointer refers into the table passed in and stays usable here because both tables are
// function statics. A code without a row gives nullptr, which runIssue reports as an unhandled
// error.
const IssueCode* FindIssueCode(const QVector<IssueCode>& table, int code)
{
    for (const IssueCode& c : table)
        if (c.code == code)
            return &c;
    return nullptr;
}

// A positive value is the voucher number. -1 is ambiguous: it is a success when -1 was also the
// voucher asked for, so (-1, -1) succeeds while (-1, 0) fails and reaches the table as a number
// already taken. This test has to come before the table lookup.
bool IssueSucceeded(int returnValue, qint64 voucherNumber)
{
    return returnValue > 0 || (returnValue == -1 && voucherNumber == -1);
}

// Numbers below -1 are sent as NULL, while -1 and 0 reach the procedure as they are: -5 gives
// NULL, 0 gives 0.
QVariant VoucherParameter(qint64 voucherNumber)
{
    return voucherNumber < -1 ? QVariant() : QVariant(voucherNumber);
}

QString UnhandledIssueText()
{
    return u"وقوع خطاي مديريت نشده در صدور فاکتور"_s;
}

QString NumberTakenText(const QString& proposal)
{
    return u"شماره فاکتور تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم  :  "_s +
           proposal;
}

QString ShortageQuestionText()
{
    return u"آيا مايل به مشاهده کسري موجودي هستيد؟"_s;
}

QString OrderShortageQuestionText()
{
    return u"آیا مایلید ، بابت کالاهایی که موجودی ندارند ، سفارش جدیدی ثبت شود ؟"_s;
}

namespace
{

// Both %1 places are filled by the single arg call, since QString::arg replaces each occurrence of
// the lowest marker.
QString headingsMissing(const QString& name)
{
    return u"سرفصل %1 در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات برنامه سرفصل %1 را به برنامه معرفي نماييد"_s
        .arg(name);
}

} // namespace

// The kind is used as an array index, so the enum order must stay sale, purchase, sale return,
// purchase return, as in the other tables indexed by kind in this code.
QString AccountsMissingText(Type_Factors kind)
{
    static const char* const names[] = {"فاکتور فروش", "فاکتور خريد", "فاکتور برگشت از فروش ",
                                        "فاکتور برگشت از خريد "};
    return headingsMissing(QString::fromUtf8(names[int(kind)]));
}

// Returns have no text here and give an empty string, which runIssue takes as "show nothing". For
// a sale or a purchase, -9 names the expense heading and any other code the main heading.
QString NoteAccountsMissingText(Type_Factors kind, int code)
{
    if (kind != F_Fo && kind != F_KH)
        return {};
    if (code == -9)
        return headingsMissing(kind == F_Fo ? u"هزينه فروش"_s : u"هزينه حمل خريد"_s);
    return headingsMissing(kind == F_Fo ? u"فروش"_s : u"خريد"_s);
}

QString CannotIssueText()
{
    return u"شما نمي توانيد فاکتور را صادر نماييد"_s;
}

QString IssuedMultipleText(const QString& invoiceNumbers)
{
    return u"فاکتور مورد نظر صادر شد\rشماره فاکتور = "_s + invoiceNumbers;
}

QString IssuedText(const QString& invoiceNumbers, qint64 voucher, const QString& note)
{
    return IssuedMultipleText(invoiceNumbers) + u"\r"_s + u"شماره سند  = "_s + QString::number(voucher) +
           u"\r"_s + u"شماره قبض انبار  =  "_s + note;
}

QString InvoiceNoun()
{
    return u"فاکتور"_s;
}

QString IssuedFromNoteMultipleText(const QString& invoiceNumbers)
{
    return u"فاکتور مورد نظر به درستي از روي قبض انبار گفته شده صادر شد\rشماره فاکتور = "_s + invoiceNumbers;
}

QString IssuedFromNoteText(const QString& invoiceNumbers, qint64 voucher, const QString& note)
{
    return IssuedFromNoteMultipleText(invoiceNumbers) + u"\r"_s + u"شماره سند  = "_s +
           QString::number(voucher) + u"\r"_s + u"شماره قبض انبار  =  "_s + note;
}

// From a note only the kind is logged. Otherwise the source draft and its number are appended, so
// a sale from proforma 12 ends in "-12"; a source that is none of the four draft kinds adds
// nothing.
QString IssueActivityText(Type_Factors kind, int sourceKind, int sourceNumber, bool fromNote)
{
    if (fromNote) {
        static const char* const plain[] = {"فاکتور فروش", "فاکتور خريد", "فاکتور برگشت از فروش",
                                            "فاکتور برگشت از خريد "};
        return QString::fromUtf8(plain[int(kind)]);
    }
    static const char* const names[] = {" فاکتور فروش ", "فاکتور خريد", "فاکتور برگشت از فروش",
                                        " فاکتور برگشت از خريد "};
    QString text = QString::fromUtf8(names[int(kind)]);
    const QString n = QString::number(sourceNumber);
    switch (sourceKind) {
    case SK_PishFactor:
        return text + u"از پيش فاکتور -"_s + n;
    case SK_Draft:
        return text + u"از فاکتور موقت -"_s + n;
    case SK_Sefaresh:
        return text + u"از سفارش -"_s + n;
    case SK_Deleted:
        return text + u"از فاکتور حذف شده -"_s + n;
    default:
        return text;
    }
}

} // namespace invoices

// ---- The form's steps ---------------------------------------------------------------------------------

namespace
{

engine::Connection& issueYear()
{
    return ActiveYearConnection().engineConnection();
}

QString formName()
{
    return QString::fromLatin1(TFFactor::kFormName);
}

// Paints the lines the current shortage list names.
class ShortLineDelegate : public QStyledItemDelegate
{
public:
    ShortLineDelegate(const TFFactor& form, QObject* parent) : QStyledItemDelegate(parent), m_form(form)
    {
        setObjectName(u"ShortLineDelegate"_s);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills the option from the model, background
        // included, and would overwrite a colour set earlier.
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_form.lineIsShort(index.row()))
            option->backgroundBrush = QColor(255, 200, 200);
    }

private:
    const TFFactor& m_form;
};

// The object name tells whether the delegate is already in place, so repeated calls install it
// once and only repaint afterwards. The view doesn't own a delegate that is set on it, hence the
// view is also given as its parent.
void colourShortLines(TFFactor& form)
{
    if (!form.TvKala->itemDelegate() || form.TvKala->itemDelegate()->objectName() != u"ShortLineDelegate")
        form.TvKala->setItemDelegate(new ShortLineDelegate(form, form.TvKala));
    form.TvKala->viewport()->update();
}

// The multiple-invoice procedure takes precedence over `fromNote`: it serves both paths, and
// runIssue tells it the note number or NULL. For other kinds `multiple` has no effect, and the
// kind indexes the array of the chosen path.
const char* procedureOf(Type_Factors kind, bool fromNote, bool multiple)
{
    if (multiple && kind == F_Fo)
        return "SodoreMultipleFactor;1";
    static const char* const ordinary[] = {"Sodore_F_FO;1", "Sodore_F_KH;1", "Sodore_F_BFO;1",
                                           "Sodore_F_BKH;1"};
    static const char* const onNote[] = {"Sodore_F_FO_OnHavaleh;1", "Sodore_F_KH_OnResid;1",
                                         "Sodore_F_BFO_OnResid;1", "Sodore_F_BKH_On_Havaleh;1"};
    return (fromNote ? onNote : ordinary)[int(kind)];
}

} // namespace

QString TFFactor::PaymentStepMissingText()
{
    return u"مرحله دريافت و پرداخت وجه هنوز در دسترس نيست؛ فاکتور بدون رسيد وجه صادر مي شود"_s;
}

// CheckItemColor switches the marking as a whole; while it is off the list is not consulted. A
// line is short when both codes match after trimming, so several lines with the same pair are all
// marked.
bool TFFactor::lineIsShort(int row) const
{
    if (!CheckItemColor || row < 0 || row >= m_lines->rowCount())
        return false;
    const QString a = m_lines->value(row, u"A_Code"_s).toString().trimmed();
    const QString k = m_lines->value(row, u"K_Code"_s).toString().trimmed();
    for (const ShortageGoodsRow& s : LessMojodiKala)
        if (s.A_Code.trimmed() == a && s.K_Code.trimmed() == k)
            return true;
    return false;
}

void TFFactor::focusLines()
{
    PageLines->setCurrentIndex(0);
    TvKala->setFocus();
}

void TFFactor::focusSearch()
{
    PageSide->setCurrentWidget(TbSearch);
    EdCode->setFocus();
}

// Stops at the first problem, tells it and puts the user where it can be mended. A false result
// means the command is over and must be given again, even when the counterparty has just been
// chosen in the dialog opened here.
bool TFFactor::ValidateFactorBeforeIssue()
{
    using namespace invoices;
    const QDate today = QDate::currentDate();
    const QDate begin = FDM0 ? FDM0->BeginYearDate.date() : QDate();
    const QDate end = FDM0 ? FDM0->EndYearDate.date() : QDate();
    FactorDateProblem date = CheckFactorDate(EdTarikh->text(), today, begin, end);
    if (date == FactorDateProblem::Future) {
        if (AskMessage(FactorDateProblemText(date), MsgConfirmation, MbYesNo) == MrYes) {
            EdTarikh->setFocus();
            return false;
        }
        // Future is tested before the year bounds, so a date the user insists on is checked again
        // without that test; otherwise a date past the end of the financial year would slip
        // through.
        date = CheckFactorDate(EdTarikh->text(), today, begin, end, true);
    }
    if (date != FactorDateProblem::None) {
        ShowInfoAndFocus(FactorDateProblemText(date), EdTarikh);
        return false;
    }
    // The lines are read again before counting, so the emptiness test judges the current rows and
    // not an older display.
    RefreshLines();
    if (lineCount() == 0) {
        ShowInfoMessage(NoLinesToIssueText());
        focusSearch();
        return false;
    }
    if (CodeTarafHesabType == Ct_NonSelected || AccCodeTarafHesab.trimmed().isEmpty()) {
        ShowInfoMessage(ChooseCounterPartyText());
        SelectCounterParty();
        return false;
    }
    const FactorNumberProblem number = CheckFactorNumber(Edit1->text());
    if (number != FactorNumberProblem::None) {
        ShowInfoAndFocus(FactorNumberProblemText(number), Edit1);
        return false;
    }
    return true;
}

// Returns the number of the invoice that already answered this order for this customer, or 0 when
// there is none. The table is looked for first because querying a year database without it would
// raise an engine error.
int TFFactor::FindVisitOrderInvoice()
{
    // The representatives' orders belong to the distribution network; a year without them has no order.
    if (!ActiveYearConnection()
             .engine()
             ->tableNames(ActiveYearConnection().database())
             .contains(u"VisitorOrder_D"_s, Qt::CaseInsensitive))
        return 0;
    const QVariant n = issueYear().scalar(uR"sql(
        SELECT AnswerNu FROM VisitorOrder_D
        WHERE VO_ID = :Order AND Guy_Code = :Guy AND AnswerNu IS NOT NULL AND AnswerKind IS NOT NULL
        LIMIT 1)sql"_s,
                                          {{u"Order"_s, FactorCall.OrderVisitNu}, {u"Guy"_s, Label21}});
    return n.isNull() ? 0 : n.toInt();
}

// True lets the issue go on. The limit comes from the label's text, so thousands separators are
// removed first: "1,500,000" becomes 1500000. Text that can't be parsed counts as zero, which
// CreditCheckNeeded treats as no limit to check.
bool TFFactor::CheckGuyCredit()
{
    using namespace invoices;
    QString creditText = Label23->text();
    creditText.remove(u',');
    const Currency limit = Currency::parse(creditText.trimmed()).value_or(Currency());
    if (!CreditCheckNeeded(kind(), CodeTarafHesabType == Ct_GuyCode, limit))
        return true;
    // The day goes as Solar text and every value bound, whatever the workstation's date format.
    engine::ResultSet rows;
    try {
        rows = issueYear().selectFunction(u"G_HaveCredit"_s,
                                          {{u"G_Code"_s, Label21.trimmed()},
                                           {u"Today"_s, DateToSolarStr(QDate::currentDate())},
                                           {u"NewBedeh"_s, QVariant::fromValue(payableTotal())}});
    } catch (const engine::EngineError& e) {
        // A server error stops the issue here, unlike the answer "not computable", which is told
        // to the user and then let through.
        LogFormError(formName(), e);
        ShowInfoMessage(OperationErrorText(e));
        return false;
    }
    // No row at all is treated as 2, not computable, so the user is informed and the invoice
    // passes.
    const int answer = rows.isEmpty() ? 2 : rows.value(0, u"HaveCredit"_s).toInt();
    if (answer == 2)
        ShowInfoMessage(CreditNotComputableText());
    switch (CreditDecision(answer, CoOptions.ActionOnIllegalCreadit)) {
    case CreditStep::Pass:
        return true;
    case CreditStep::Ask:
        return AskMessage(CreditExceededQuestionText(), MsgWarning, MbYesNo) == MrYes;
    case CreditStep::Refuse:
        ShowInfoMessage(CreditExceededRefusalText());
        return false;
    }
    return false;
}

// Fills the F_ fields that WriteFactorHeaderTemp stores later, so it must run before that call.
// True means the issue may go on, with or without payment data; false means that the accounts
// check failed, the user didn't confirm, or the representative's commission could not be written.
bool TFFactor::RunPaymentStep(bool lockPayments, bool showPayment)
{
    // 1. Every attempt starts from the reset.
    F_InVoiceKind = 2;
    F_HazHaml_Value = Currency();
    F_HazHaml_Kind = false;
    F_RefNu.clear();
    F_RefNote.clear();
    F_RefShdate.clear();
    F_TasvieDate.clear();
    F_MarketMan_Pcode.clear();
    F_MarketManDesc.clear();
    F_TaxRef.clear();
    F_MarketManPrice = Currency();
    if (!showPayment)
        return true;
    // Until the payment step exists the issue runs without it: no money voucher, and the user knows why.
    if (!InvoicePaymentStepPublished()) {
        if (!m_paymentStepTold) {
            m_paymentStepTold = true;
            ShowInfoMessage(PaymentStepMissingText());
        }
        return true;
    }
    if (!CheckMoneyAccounts())
        return false;
    const bool receipt = kind() == F_Fo || kind() == F_BKH;
    const AccessToAmaliat& right = receipt ? CurrentAccess.F_ResidVajh_D : CurrentAccess.F_ResidVajh_P;
    // A user without the right to create this kind of money voucher loses the temporary one here.
    // With the id at 0, runIssue doesn't send it and afterIssue doesn't report it.
    if (!right.contains(TypeAmaliat::FA_New))
        TmpFactorVajhID = 0;
    InvoicePaymentRequest request;
    request.invoiceKind = kind();
    request.tmpVajhId = TmpFactorVajhID;
    request.tmpFactorId = TmpFaktorID;
    request.factorNu = Edit1->text().trimmed().toLongLong();
    request.regionId = FactorCall.G_Region;
    const engine::ResultSet header = issueYear().query(
        uR"sql(SELECT Sum_Price, Sum_Takhfif, Tot_Price FROM TmpHFactor WHERE Id = :Id)sql"_s,
        {{u"Id"_s, TmpFaktorID}});
    if (!header.isEmpty()) {
        request.sumPrice = gridkit::moneyValueOf(header.rows[0].value(0));
        request.takhfifKala = gridkit::moneyValueOf(header.rows[0].value(1));
        request.factorPrice = gridkit::moneyValueOf(header.rows[0].value(2));
    }
    request.partyAccount = AccCodeTarafHesab.trimmed();
    request.partyName = NameTarafHesab;
    request.date = EdTarikh->text();
    // The shown balance is text with separators, so "1,250,000" must lose its commas before
    // parsing; an unreadable balance is passed on as zero.
    QString balanceText = L_SH_MANDE->text();
    balanceText.remove(u',');
    request.balance = Currency::parse(balanceText.trimmed()).value_or(Currency());
    request.balanceSide = Tashkhis->text().trimmed();
    request.noteVajh = NoteVajh;
    request.takhfifPercent = TakhfifPercent;
    request.hazine = Hazine;
    request.hazineAccCode = HazineAccCode;
    request.visitorCode = VisitorCode;
    request.calcTaxEnable = CalcTaxEnable;
    // Several invoices at once, or a caller that locks the payments, freeze the money side.
    request.multipleInvoices = SodoreWithMultipleFactor || lockPayments;
    request.owner = this;
    const InvoicePaymentAnswer answer = RunInvoicePaymentStep(request);
    // Applied before the confirmation is looked at, because part of the answer is kept even when
    // the user cancels.
    const bool applied = ApplyPaymentAnswer(answer);
    // Leaving the step without confirming also drops the split into several invoices. N31Click
    // clears the flag as well, but only after the whole command has ended.
    if (!answer.confirmed())
        SodoreWithMultipleFactor = false;
    RefreshLines();
    return answer.confirmed() && applied;
}

// Works in two stages. The temporary money voucher and the optional values are taken over whether
// or not the step was confirmed, and an absent optional leaves the form's value alone. The
// freight, reference and representative fields follow only on confirmation. The result is false
// only when writing the representative's commission fails.
bool TFFactor::ApplyPaymentAnswer(const InvoicePaymentAnswer& answer)
{
    if (!answer.available)
        return true;
    TmpFactorVajhID = int(answer.tmpFactorVajhId);
    if (answer.noteVajh)
        NoteVajh = *answer.noteVajh;
    if (answer.takhfifPercent)
        TakhfifPercent = *answer.takhfifPercent;
    if (answer.porsantPercent)
        PorsantPercent = *answer.porsantPercent;
    if (answer.hazine)
        Hazine = *answer.hazine;
    if (answer.hazineAccCode)
        HazineAccCode = *answer.hazineAccCode;
    if (answer.calcTaxEnable)
        CalcTaxEnable = *answer.calcTaxEnable;
    if (!answer.confirmed())
        return true;
    F_HazHaml_Value = answer.hazHamlValue;
    F_HazHaml_Kind = answer.hazHamlByPrice;
    F_InVoiceKind = answer.invoiceKind;
    F_RefNu = answer.refNu;
    F_TaxRef = answer.taxRef;
    F_RefNote = answer.refNote;
    F_RefShdate = answer.refShDate;
    F_TasvieDate = answer.tasvieDate;
    // The field representative: an agreement decided at once ("OT") books no wage here.
    VisitorAgreeID = 0;
    if (answer.visitorCode.isEmpty())
        return true;
    // CalcVisitorWage fills `desc` along with the amount. With "OT" it isn't called, so the
    // commission is written with a zero amount and an empty description.
    QString desc;
    const Currency wage = answer.calcType == u"OT"_s
                              ? Currency()
                              : CalcVisitorWage(TmpFaktorID, answer.visitorCode, EdTarikh->text(), desc);
    return TakeRepresentative(answer.visitorCode, answer.agreeId, wage, desc);
}

// An empty code clears the agreement and counts as success. The agreement id must be set before
// the write, because WriteVisitorCommission reads it from the member and not from a parameter.
bool TFFactor::TakeRepresentative(const QString& code, qint64 agreeId, Currency wage, const QString& desc)
{
    VisitorAgreeID = 0;
    if (code.trimmed().isEmpty())
        return true;
    VisitorCode = code.trimmed();
    VisitorAgreeID = agreeId;
    const bool written = WriteVisitorCommission(TmpFaktorID, VisitorCode, u"F"_s, desc, wage);
    RefreshLines();
    return written;
}

bool TFFactor::WriteVisitorCommission(qint64 tmpId, const QString& visitorCode, const QString& kind,
                                      const QString& desc, Currency amount)
{
    return AddVisitorCommission(formName(), issueYear(), tmpId, visitorCode, VisitorAgreeID, kind, desc,
                                amount);
}

// Copies the payment step's values and the form's fields into the temporary header, from which the
// procedure issues by its id. The statement is put together from fixed fragments while the values
// are bound, so each optional fragment needs its own parameter inserted with it.
void TFFactor::WriteFactorHeaderTemp(bool hazHamlKind, const QString& refNu, const QString& taxRef,
                                     Currency marketManPrice, const QString& marketManDesc,
                                     const QString& marketManPcode, const QString& tasvieDate,
                                     const QString& refShdate, const QString& refNote, Currency hazHamlValue)
{
    QString ref = refNu, note = refNote, refDate = refShdate;
    // 1. A sales return outside the counter-sale edition refers to its reference code.
    if (kind() == F_BFO && AppName.toUpper() != u"TILLERY") {
        ref = Chr_Code;
        note.clear();
        refDate.clear();
    }
    // Blank text is stored as a typed NULL and other text is trimmed, so the columns never receive
    // empty strings or outer spaces through this helper.
    const auto orNull = [](const QString& v) {
        return v.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.trimmed());
    };
    // 8. The walk-in customer's name goes into the note, and is shown so.
    if (kind() == F_Fo && PAdd->isVisibleTo(this)) {
        cxTextEdit2->setText(invoices::WalkInNote(Label12->text(), cxTextEdit2->text()));
    }
    engine::Params p{{u"Id"_s, TmpFaktorID},
                     {u"Pr"_s, QVariant::fromValue(hazHamlValue)},
                     {u"Divided"_s, int(hazHamlKind)},
                     {u"RefNu"_s, orNull(ref)},
                     {u"RefNote"_s, orNull(note)},
                     {u"RefShDate"_s, orNull(refDate)},
                     {u"TaxRef"_s, orNull(invoices::TaxRefWithPrefix(AppName, taxRef))},
                     {u"Usance"_s, orNull(tasvieDate)},
                     {u"Note"_s, orNull(cxTextEdit2->text())},
                     {u"TDesc"_s, orNull(cxDesc->text())},
                     {u"Cost"_s, orNull(HazineAccCode)},
                     {u"ExC"_s, orNull(LookupMH->currentData().toString())}};
    QString sets =
        uR"sql(Pr_Haz_Haml = :Pr, Divided_Kind_Haz_Haml = :Divided, RefNu = :RefNu, RefNote = :RefNote,
        RefShDate = :RefShDate, TaxRef = :TaxRef, Usance = :Usance, Note = :Note, TDesc = :TDesc,
        AccCode_HazFactor = :Cost, ExC_Code = :ExC)sql"_s;
    // 2. The date only when it is one.
    if (IsValidSolarDate(EdTarikh->text())) {
        sets += uR"sql(, Tarikh_faktor = :Date)sql"_s;
        p.insert(u"Date"_s, EdTarikh->text());
    }
    // 7.
    if (!marketManPcode.trimmed().isEmpty()) {
        sets += uR"sql(, MarketManDesc = :MMDesc, MarketManPrice = :MMPrice, PCode_MarketMan = :MMCode)sql"_s;
        p.insert(u"MMDesc"_s, orNull(marketManDesc));
        p.insert(u"MMPrice"_s, QVariant::fromValue(marketManPrice));
        p.insert(u"MMCode"_s, marketManPcode.trimmed());
    }
    // 10. The names by the direction of the goods.
    const bool outgoing = kind() == F_Fo || kind() == F_BKH;
    const QString deliverer = CX_Ranande->text().trimmed(), receiver = CX_Anbar->text().trimmed();
    if (!deliverer.isEmpty()) {
        sets += outgoing ? uR"sql(, Trans_Name = :Deliverer)sql"_s : uR"sql(, Recive_Name = :Deliverer)sql"_s;
        p.insert(u"Deliverer"_s, deliverer);
    }
    if (!receiver.isEmpty()) {
        sets += outgoing ? uR"sql(, Recive_Name = :Receiver)sql"_s : uR"sql(, Trans_Name = :Receiver)sql"_s;
        p.insert(u"Receiver"_s, receiver);
    }
    // 11.
    bool agent = false;
    const int agentId = cxLookupDrivery->currentData().toInt(&agent);
    // The list's first entry is not taken as a choice, and neither is an entry whose data isn't a
    // number; in both cases Number_bar keeps its value.
    if (agent && cxLookupDrivery->currentIndex() > 0) {
        sets += uR"sql(, Number_bar = :Agent)sql"_s;
        p.insert(u"Agent"_s, agentId);
    }
    issueYear().exec(uR"sql(UPDATE TmpHFactor SET )sql"_s + sets + uR"sql( WHERE Id = :Id)sql"_s, p);
}

QStringList TFFactor::invoiceGoods() const
{
    QStringList goods;
    for (const engine::Row& r :
         issueYear()
             .query(uR"sql(SELECT DISTINCT K_Code FROM TmpDFactor WHERE Id = :Id)sql"_s,
                    {{u"Id"_s, TmpFaktorID}})
             .rows)
        goods << r.value(0).toString().trimmed();
    return goods;
}

// The letter selects the server function that lists the short goods of this temporary invoice. The
// result replaces the earlier list, turns the marking on and repaints the lines. A letter without
// a function returns at once and leaves the earlier marking as it is.
void TFFactor::ViewKasriKala(const QString& PKind)
{
    static const QHash<QString, QString> functions{{u"K"_s, u"Less_Mojodi"_s},
                                                   {u"M"_s, u"Less_ModelMojodi"_s},
                                                   {u"C"_s, u"Less_ColorMojodi"_s},
                                                   {u"E"_s, u"Less_ExpMojodi"_s},
                                                   {u"S"_s, u"Less_SerialMojodi"_s}};
    const QString function = functions.value(PKind.trimmed().toUpper());
    if (function.isEmpty())
        return;
    const engine::ResultSet rows = issueYear().selectFunction(function, {{u"TempId"_s, TmpFaktorID}});
    LessMojodiKala.clear();
    const int a = rows.columnIndex(u"A_Code"_s), k = rows.columnIndex(u"K_Code"_s);
    for (const engine::Row& r : rows.rows)
        LessMojodiKala.push_back({r.value(a).toString().trimmed(), r.value(k).toString().trimmed()});
    CheckItemColor = true;
    RefreshLines();
    colourShortLines(*this);
}

// Takes the user's choice from the shortage list: either its goods replace the marked ones, or the
// marking is removed altogether. The repaint is needed in both cases, to show new colours or to
// take the old ones away.
void TFFactor::ChangeColorOfLessMojodi(const ShortageListAnswer& list)
{
    LessMojodiKala.clear();
    CheckItemColor = false;
    if (list.Rz_ChangeColor) {
        LessMojodiKala = list.goods;
        CheckItemColor = true;
    }
    colourShortLines(*this);
}

// `number` is written only after the dialog is accepted, so on cancel the caller's value is
// untouched and the false result must stop the command.
bool TFFactor::askVoucherNumber(qint64& number)
{
    TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    if (form.showModal() != MrShareAccept)
        return false;
    number = page.CxNuSanad->number();
    return true;
}

bool TFFactor::Sodor_FactorExecute()
{
    return issueCommand(false);
}

bool TFFactor::Sodor_ChapExecute()
{
    return issueCommand(true);
}

// SendFax holds only while this one printing issue runs and is lowered whether or not the issue
// succeeds.
bool TFFactor::N6Click()
{
    SendFax = true;
    const bool issued = Sodor_ChapExecute();
    SendFax = false;
    return issued;
}

// The cheap local checks come first, then the order lookup and the credit query, and the voucher
// question last. Unless the user picks another voucher, 0 is passed on.
bool TFFactor::issueCommand(bool print)
{
    // 1.
    if (!ValidateFactorBeforeIssue())
        return false;
    // 2. An order already answered by an invoice is refused; the lines stay for the user to keep or drop.
    if (FactorCall.Factor_CFAF == A_Yes && FactorCall.OrderVisitNu != 0) {
        const int issued = FindVisitOrderInvoice();
        if (issued > 0) {
            ShowInfoMessage(invoices::VisitOrderIssuedText(issued));
            return false;
        }
    }
    // 3.
    if (!CheckGuyCredit())
        return false;
    // 4.
    qint64 voucher = 0;
    if (EdTarikh->text() != DateToSolarStr(QDate::currentDate()) && !CoOptions.SaveEachActionAtSelfSanad &&
        AskMessage(invoices::VoucherDateQuestionText(), MsgConfirmation, MbYesNo) == MrYes) {
        // N11Click is a full command of its own: it validates again, asks for the voucher number
        // and repeats the credit check, so nothing from here has to be handed over.
        if (print)
            return N11Click(); // an invoice issued into a chosen voucher is not printed
        if (!askVoucherNumber(voucher))
            return false;
    }
    // 5.
    return issueBySource(print, voucher);
}

// Issues into a voucher the user chooses, without printing. The number is asked before the credit
// check, so cancelling that dialog ends the command with no credit query made.
bool TFFactor::N11Click()
{
    if (!ValidateFactorBeforeIssue())
        return false;
    qint64 voucher = 0;
    if (!askVoucherNumber(voucher))
        return false;
    if (!CheckGuyCredit())
        return false;
    return issueBySource(false, voucher);
}

// The flag reaches runIssue through the member, as the commands in between have no parameter for
// it. It splits only a sale; for other kinds runIssue issues one invoice as usual, though the flag
// still freezes the payment step's money side.
bool TFFactor::N31Click()
{
    SodoreWithMultipleFactor = true;
    const bool issued = Sodor_FactorExecute();
    // The split belongs to this command only: a later Ctrl+S issues one invoice again.
    SodoreWithMultipleFactor = false;
    return issued;
}

// Picks the path by where the lines came from. A source that is neither a plain invoice nor a
// warehouse note is handled as a draft.
bool TFFactor::issueBySource(bool print, qint64 voucherNumber)
{
    switch (Source_Kind) {
    case SK_GeneralFactor:
        return IssueFactor(print, voucherNumber, false);
    case SK_OnHavalehFactor:
    case SK_OnResidFactor:
        return IssueFactorFromWarehouseNote(print, voucherNumber);
    default:
        return IssueFactorFromDraft(print, voucherNumber);
    }
}

bool TFFactor::IssueFactor(bool print, qint64 voucherNumber, bool orderShortageFirst)
{
    return runIssue(print, voucherNumber, orderShortageFirst, false);
}

bool TFFactor::IssueFactorFromDraft(bool print, qint64 voucherNumber)
{
    // An invoice loaded from a draft goes into a new voucher when the number typed is below -1.
    return IssueFactor(print, voucherNumber < -1 ? 0 : voucherNumber, false);
}

bool TFFactor::IssueFactorFromWarehouseNote(bool print, qint64 voucherNumber)
{
    return runIssue(print, voucherNumber, false, true);
}

// The one path by which every command issues. It returns true only after the invoice exists and
// afterIssue has run; a false result has normally been explained to the user already, so callers
// add no message. Being called again from its own shortage branch, it repeats the payment step and
// the header write on each pass.
bool TFFactor::runIssue(bool print, qint64 voucherNumber, bool orderShortageFirst, bool fromNote)
{
    using namespace invoices;
    // 1-2.
    if (!RunPaymentStep(false, true))
        return false;
    WriteFactorHeaderTemp(F_HazHaml_Kind, F_RefNu, F_TaxRef, F_MarketManPrice, F_MarketManDesc,
                          F_MarketMan_Pcode, F_TasvieDate, F_RefShdate, F_RefNote, F_HazHaml_Value);
    // 3. The short lines move into a sales order first.
    if (orderShortageFirst) {
        if (!CreateDraftFromLessKala(u"2"_s, u"0"_s, 2))
            return false;
        RefreshLines();
    }
    // 4. The procedure and its parameters.
    const Type_Factors k = kind();
    // Read after the payment step on purpose, since that step clears the flag when it isn't
    // confirmed.
    const bool multiple = SodoreWithMultipleFactor && k == F_Fo;
    static const char* const numberNames[] = {"NuFO", "NuKH", "NuBFO", "NuBKH"};
    // A sale and a purchase return debit the counterparty, the other two kinds credit it. The same
    // split names the note parameter further down: Nu_Havaleh for the first pair, Nu_Resid for the
    // second.
    const bool partyDebit = k == F_Fo || k == F_BKH;
    engine::Params p{{u"TmpId"_s, TmpFaktorID},
                     {QString::fromLatin1(numberNames[int(k)]), Edit1->text().trimmed().toInt()},
                     {partyDebit ? u"Debit_Acc"_s : u"Credit_Acc"_s, AccCodeTarafHesab},
                     {u"NuSanad"_s, VoucherParameter(voucherNumber)}};
    // The parameter set must fit the procedure chosen by procedureOf: the multiple one takes a
    // note number or NULL and gives back the list of invoice numbers, the note procedures take
    // their note, and the ordinary ones give back the new note's number. The typed NULLs are
    // places for output values.
    if (multiple) {
        p.insert(u"Nu_Havaleh"_s, fromNote ? QVariant(Source_NU) : QVariant());
        p.insert(u"OutPutNUFO"_s, QVariant(QMetaType::fromType<QString>()));
    } else if (fromNote) {
        p.insert(partyDebit ? u"Nu_Havaleh"_s : u"Nu_Resid"_s, Source_NU);
    } else {
        p.insert(u"NuGhabz"_s, QVariant(QMetaType::fromType<qint64>()));
    }
    if (k == F_Fo && !fromNote) {
        // The walk-in customer's typed details travel with the sale; any other party's stay NULL.
        const bool walkIn = !walkInCode().isEmpty() && GuyCodeTarafHesab == walkInCode();
        const QString typed = Label12->text().trimmed();
        const QVariant none(QMetaType::fromType<QString>());
        p.insert(u"T_Name"_s, walkIn ? QVariant(typed.isEmpty() ? NameTarafHesab : typed) : none);
        p.insert(u"T_Addr"_s, walkIn ? QVariant(cxTextEdit3->text().trimmed()) : none);
        p.insert(u"T_Tel1"_s, walkIn ? QVariant(Label19->text().trimmed()) : none);
    }
    // The payment step's money voucher is issued by the procedure in the invoice's transaction: its date,
    // description and settlement row are written first.
    if (TmpFactorVajhID > 0 && prepareIssueMoneyVoucher())
        p.insert(u"TmpVajhId"_s, TmpFactorVajhID);
    p.insert(u"Nu_Vajh"_s, QVariant(QMetaType::fromType<qint64>()));
    p.insert(u"Vajh_Result"_s, QVariant(QMetaType::fromType<int>()));
    // Collected before the call, so that refreshing the stock afterwards doesn't depend on what
    // the procedure leaves in TmpDFactor.
    const QStringList goods = invoiceGoods();
    // 5. A server error is logged and shown; the temporary invoice stays as it was.
    const int session = LostIssueSession(ActiveYearConnection());
    const CallOutcome outcome =
        RunServerCall({formName(), QString::fromLatin1(procedureOf(k, fromNote, multiple)), p});
    // A lost answer (told by the connection's handler, or sent again after its reconnection and answered
    // "issued already") is no failure to tell: the server says what became of the invoice.
    const std::optional<TmpOutcome> lostAnswer =
        TellLostIssue(outcome, server::invoices::IssueIssuedAlready,
                      {u"TmpInvoiceOutcome"_s, TmpFaktorID, session, formName(), InvoiceNoun()});
    const bool lost = lostAnswer.has_value();
    const TmpOutcome became = lostAnswer.value_or(TmpOutcome{});
    if (lost) {
        if (!became.issued())
            return false;
    } else if (outcome.abandoned) {
        return false;
    } else if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    // 6-7.
    const int answer = lost ? became.voucher.toInt() : outcome.returnValue();
    if (!lost && answer == server::invoices::IssueMoneyVoucherRefused) {
        ShowInfoMessage(MoneyVoucherRefusedText(k, outcome.output(u"Vajh_Result"_s).toInt()));
        return false;
    }
    if (lost || IssueSucceeded(answer, voucherNumber)) {
        m_issuedMoney = (lost ? became.money : outcome.output(u"Nu_Vajh"_s)).toLongLong();
        IssuedVoucher = answer;
        // Three sources: the server's report after a lost answer, the procedure's output for a
        // split sale, or the number typed in the form, which is the one a single invoice was sent
        // with.
        IssuedNumbers = lost       ? became.numbers
                        : multiple ? outcome.output(u"OutPutNUFO"_s).toString()
                                   : Edit1->text().trimmed();
        IssuedNote = fromNote ? QString::number(Source_NU)
                              : (lost ? became.note : outcome.output(u"NuGhabz"_s)).toString();
        if (fromNote)
            ShowInfoMessage(multiple ? IssuedFromNoteMultipleText(IssuedNumbers)
                                     : IssuedFromNoteText(IssuedNumbers, answer, IssuedNote));
        else
            ShowInfoMessage(multiple ? IssuedMultipleText(IssuedNumbers)
                                     : IssuedText(IssuedNumbers, answer, IssuedNote));
        // The shared goods lists show the new stock of the invoice's items, without being read again.
        if (FDM1 && FDM1->ItemLists)
            for (const QString& code : goods)
                FDM1->ItemLists->RefreshItem(code);
        afterIssue(fromNote, print);
        return true;
    }
    // Reached only with an answer that is no success. The table must match the path, because the
    // two give some codes different meanings.
    const QVector<IssueCode>& table = fromNote ? NoteIssueCodes() : OrdinaryIssueCodes();
    const IssueCode* row = FindIssueCode(table, answer);
    if (!row) {
        ShowInfoAndFocus(UnhandledIssueText(), Edit1);
        return false;
    }
    // Builds the request common to the follow-ups below. They differ in the list type and in
    // whether the dialog offers to colour the short lines.
    const auto shortageList = [this](LessType type, bool changeColor) {
        ShortageListRequest r;
        r.Less_Type = type;
        r.TempId = TmpFaktorID;
        r.showChangeColor = changeColor;
        r.owner = this;
        return r;
    };
    switch (row->followUp) {
    case IssueFollowUp::Silent:
        return false;
    case IssueFollowUp::NextNumber:
        // The new number is put into Edit1 first, as the message quotes the proposal from there.
        // The user still has to give the issue command again.
        ProposeNumber();
        ShowInfoAndFocus(NumberTakenText(Edit1->text()), Edit1);
        return false;
    case IssueFollowUp::CloseForm:
        ShowInfoMessage(row->text);
        closeForm();
        return false;
    case IssueFollowUp::AccountsMissing:
        if (fromNote) {
            // An empty text means a return from a note: the issue ends without a message and the
            // form stays open, unlike the ordinary path, which closes it.
            const QString text = NoteAccountsMissingText(k, answer);
            if (!text.isEmpty())
                ShowInfoMessage(text);
            return false;
        }
        ShowInfoMessage(AccountsMissingText(k));
        ShowInfoMessage(CannotIssueText());
        closeForm();
        return false;
    case IssueFollowUp::GoodsShortage: {
        ShowInfoMessage(row->text);
        bool reissue = false;
        if (AskMessage(ShortageQuestionText(), MsgConfirmation, MbYesNo) == MrYes) {
            // Only a confirmed list leads to the colouring and to the question about a sales
            // order; closing the list leaves `reissue` false, and so does declining to see it.
            const ShortageListAnswer list = ShowShortageList(shortageList(*row->shortage, true));
            if (list.confirmed()) {
                ChangeColorOfLessMojodi(list);
                reissue = AskMessage(OrderShortageQuestionText(), MsgConfirmation, MbYesNo) == MrYes;
            }
        }
        focusLines();
        // On consent runIssue is entered again with orderShortageFirst set: the short lines move
        // into a sales order and what is left is issued. The outcome of that second pass becomes
        // the outcome of this one.
        return reissue && IssueFactor(false, 0, true);
    }
    case IssueFollowUp::ShortageQuestion:
        ShowInfoMessage(row->text);
        if (AskMessage(ShortageQuestionText(), MsgConfirmation, MbYesNo) == MrYes)
            ShowShortageList(shortageList(*row->shortage, false));
        // Runs whether or not the user wanted to see the list, so the short lines are coloured in
        // either case.
        ViewKasriKala(row->kasri);
        focusLines();
        return false;
    case IssueFollowUp::BoothQuestion:
        if (AskMessage(row->text, MsgConfirmation, MbYesNo) == MrYes)
            ShowShortageList(shortageList(*row->shortage, false));
        focusLines();
        return false;
    case IssueFollowUp::CorrectionList: {
        ShowInfoMessage(row->text);
        if (AskMessage(ShortageQuestionText(), MsgConfirmation, MbYesNo) == MrYes) {
            ShortageListRequest r = shortageList(*row->shortage, false);
            // The note's correction list, by its values: the list builds its own bound statement.
            if (k == F_Fo)
                r.MsLessOnCorrection = ShortageStatement{ShortageFamily::OC_H, TmpFaktorID, Source_NU};
            else if (k == F_KH)
                r.MsLessOnCorrection = ShortageStatement{ShortageFamily::OC_R, TmpFaktorID, Source_NU};
            ShowShortageList(r);
        }
        focusLines();
        return false;
    }
    case IssueFollowUp::None:
        break;
    }
    // Rows without a follow-up end here: the text is shown and the focus goes where the row says,
    // or stays where it was for None.
    ShowInfoMessage(row->text);
    if (row->focus == IssueFocus::Number)
        Edit1->setFocus();
    else if (row->focus == IssueFocus::Lines)
        focusLines();
    else if (row->focus == IssueFocus::Search)
        focusSearch();
    return false;
}

// Runs once per issued invoice and relies on the Issued fields and m_issuedMoney that runIssue set
// just before. The steps up to the last one concern the invoice just issued, so they must come
// before NewTmpFactor starts the next.
void TFFactor::afterIssue(bool fromNote, bool print)
{
    // 2. The user's activity.
    if (!CurrentUserCode.isEmpty() && FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1,
                                invoices::IssueActivityText(kind(), Source_Kind, Source_NU, fromNote),
                                IssuedNumbers);
    // 3. The source draft is deleted or marked converted by the drafts' commands.
    if (!fromNote && (Source_Kind == SK_PishFactor || Source_Kind == SK_Draft || Source_Kind == SK_Sefaresh ||
                      Source_Kind == SK_Deleted)) {
        // Only an invoice that came from one of the four draft kinds gets here, so a plain invoice
        // has no source to delete or mark.
        if (Del_SourceAfterSave)
            DeleteSourceDraft();
        else
            MarkSourceDraftConverted();
    }
    // 4. The money voucher was issued with the invoice; this reports it.
    if (TmpFactorVajhID > 0)
        IssueFactorVajh(m_issuedMoney, IssuedVoucher);
    // Cleared after the report so that the next invoice can't show this one's money voucher.
    m_issuedMoney = 0;
    // 5-7. The note path sends the SMS only.
    if (!fromNote)
        sendToTaxServiceAfterIssue();
    sendSmsAfterIssue(fromNote);
    if (!fromNote)
        sendPaymentLinkAfterIssue();
    // 8-9.
    if (print)
        printAfterIssue(fromNote);
    // Barcodes are for purchases only. A purchase is never split, so IssuedNumbers holds a single
    // number and toInt can read it.
    if (!fromNote && PrintOption.barcodePrint && kind() == F_KH)
        CallFormOperation(u"PrintFactorBarcodes"_s, {IssuedNumbers.toInt()});
    // 10. A form another form opened closes; otherwise a new empty invoice follows.
    if (!fromNote && FactorCall.Factor_CFAF != A_No) {
        RefreshLines();
        if (FactorCall.Factor_CFAF == A_Yes)
            updateCallingOrder();
        closeForm();
        return;
    }
    NewTmpFactor();
    if (fromNote)
        dxButton6->setFocus();
}

// Inside an MDI area the frame is closed, and Qt passes that on to the form, which may still
// refuse. As a separate window the form closes itself.
void TFFactor::closeForm()
{
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        QWidget::close();
}
