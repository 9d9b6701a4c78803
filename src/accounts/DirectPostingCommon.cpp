/*
 * Turns the result codes of the automatic postings' server calls into the texts the user reads,
 * and prints a single posting. The refusal tables pair codes with messages and say which code
 * means success. The replacement's table is assembled from the other two, so a wording changed in
 * either of them reaches it too, except for the one text it exchanges itself. Printing stands
 * apart from this and works on the report object reached through FDM1.
 */
#include "DirectPostingCommon.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/accounts/DirectPostingReplace.h"
#include "server/accounts/VoucherProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

namespace sa = server::accounts;

namespace
{

const QString kDirectYearClosedText = u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                                      "شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;

} // namespace

QString balanceCreditText()
{
    return u"مانده حساب انتخاب شده بستانکار شده است. امکان اين ثبت وجود ندارد."_s;
}

QString balanceShortText()
{
    return u"با انجام اين ثبت موجودي حساب شما منفي مي گردد. امکان ثبت وجود ندارد."_s;
}

QString payingBalanceMessage(engine::Connection& db, const sa::PayingBalanceTest& test)
{
    switch (sa::checkPayingBalance(db, test)) {
    case sa::PayingBalance::CreditBalance:
        return balanceCreditText();
    case sa::PayingBalance::WouldGoNegative:
        return balanceShortText();
    case sa::PayingBalance::Passes:
        break;
    }
    return {};
}

QString directPostingSuccessText(const QString& kindCode, qint64 voucherNumber, qint64 postingNumber)
{
    // An unknown kind code finds no entry; the message is then still built, with an empty title
    // before the posting's number.
    const auto kind = sa::directKind(kindCode);
    return u"ثبت مورد نظر به درستي انجام شد\rشماره سند = "_s + QString::number(voucherNumber) +
           u"\r شماره "_s + (kind ? kind->title : QString()) + u" = "_s + QString::number(postingNumber);
}

const Refusals<>& saveDirectPostingRefusals()
{
    // Built on the first call and kept for later ones, so the returned reference stays valid. The
    // two balance texts come from the functions above, so a refused saving reads the same as
    // payingBalanceMessage.
    static const Refusals<> refusals{
        {{sa::DirectDebitNotPostable, u"کد بدهکار مورد نظر در جدول کدهاي حسابداري وجود ندارد"_s},
         {sa::DirectCreditNotPostable, u"کد بستانکار مورد نظر در جدول کدهاي حسابداري وجود ندارد"_s},
         {sa::DirectBadInput, u"بروز خطا در ثبت مستقيم در سند"_s},
         {sa::DirectNoChargeAccount, u"براي بانک پرداخت کننده حساب کارمزد بانکي تعريف نشده است"_s},
         {sa::DirectVoucherMissing, u"سند مورد نظر شما وجود ندارد"_s},
         {sa::DirectVoucherFinal, u"سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد"_s},
         {sa::DirectBalanceCredit, balanceCreditText()},
         {sa::DirectBalanceShort, balanceShortText()},
         {sa::DirectNumberTaken, u"شماره ثبت مورد نظر تکراري است"_s},
         {sa::VoucherYearClosed, kDirectYearClosedText}},
        QString(), // any other code: nothing is shown
        [](int code) { return code == sa::DirectPosted; },
    };
    return refusals;
}

const Refusals<>& deleteDirectPostingRefusals()
{
    // Unlike the saving table, this one also tells codes it does not list: the general failure
    // text serves as the fallback as well as for DirectDeleteFailed.
    static const Refusals<> refusals{
        {{sa::DirectMissing, u"شماره ثبت مستقيم در سند وجود ندارد."_s},
         {sa::DirectInFinalVoucher, u"سند حاوي ثبت مورد نظر قطعي شده است."_s},
         {sa::DirectUsedByCards, u"با حذف این سند ، در تراکنش های کارت اعتباری تداخل بوجود می آید."_s},
         {sa::DirectSentToCentre, sentPostingDeleteText()},
         {sa::DirectReconciled, u"رکورد مورد نظر در رفع مغايرت بانک تيک خورده است\r\n"
                                "ابتدا بايد رفع مغايرت را از رکورد خود حذف نماييد"_s},
         {sa::DirectDeleteFailed, u"بروز خطا در حذف مستقيم در سند"_s},
         {sa::VoucherYearClosed, kDirectYearClosedText}},
        u"بروز خطا در حذف مستقيم در سند"_s,
        [](int code) { return code == sa::DirectDeleted; },
    };
    return refusals;
}

const Refusals<>& replaceDirectPostingRefusals()
{
    // Both loops take copies of the entries, so rewording or renumbering them here leaves the
    // deletion's and the saving's own tables as they were.
    static const Refusals<> refusals = [] {
        Refusals<> r;
        for (Refusal<NoFocus> refusal : deleteDirectPostingRefusals().listed) {
            if (refusal.code == sa::DirectSentToCentre)
                refusal.text = sentPostingEditText();
            r.listed << refusal;
        }
        // The closed year is listed once, with the removal's.
        for (Refusal<NoFocus> refusal : saveDirectPostingRefusals().listed)
            if (refusal.code != sa::VoucherYearClosed) {
                // The write's codes are shifted to keep them apart from the removal's, which stay
                // as they are. With an offset of 100, say, a write refusal 3 would be listed as
                // 103, while a removal refusal 3 remains 3.
                refusal.code += sa::kReplaceWriteOffset;
                r.listed << refusal;
            }
        // Codes found in neither half fall back to this text, although the saving table on its own
        // shows nothing for them.
        r.otherwise = u"بروز خطا در ثبت مستقيم در سند"_s;
        r.succeeds = [](int code) { return code == sa::DirectReplaced; };
        return r;
    }();
    return refusals;
}

QString sentPostingDeleteText()
{
    return u"اطلاعات مربوط به سند خودکار قبلا برای مرکز ارسال شده است و قابل حذف نمی باشد"_s;
}

QString sentPostingEditText()
{
    return u"اطلاعات مربوط به سند خودکار قبلا برای مرکز ارسال شده است و قابل اصلاح نمی باشد"_s;
}

void printDirectPosting(TMSConnection* connection, const QString& kindCode, qint64 dsId)
{
    if (!FDM1 || !FDM1->Reports || !connection) {
        ShowInfoMessage(FunctionNotAvailableText());
        return;
    }
    // An unknown kind has no base report to choose a template for, so the call ends without
    // printing and without a message.
    const auto kind = sa::directKind(kindCode);
    if (!kind)
        return;
    const QString file = FDM1->CreateSelectReport(kind->report);
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    // The report object belongs to FDM1->Reports and is used again from print to print, so it is
    // cleared before the new template is read.
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return;
    }
    // The rows are bound after the template has been loaded, because clear and loadFromFile work
    // on the same object, and before the report is shown.
    rep.bindTable(u"DirectSanad"_s, sa::directPostingPrintRows(connection->engineConnection(), dsId),
                  sa::directPostingPrintMoneyFields());
    FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

} // namespace accounts
