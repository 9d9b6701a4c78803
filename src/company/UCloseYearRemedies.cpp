// The remedies of the year-closing wizard's detail pages. A remedy that loops over documents calls one
// procedure per document and stops at the first failure (the documents done stay done); a remedy that
// changes rows by statements of its own runs in one transaction, so a failure leaves every row as it was.

#include "UCloseYear.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "server/pos/PosProcedures.h"

#include <QDateTime>
#include <QStandardItemModel>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

const QString kRemedyForm = u"FCloseYear"_s;

// Borrowed pointer to the year engine, or null when FDM1, its connection object or a live
// connection is missing. The tests run left to right, so a missing object is not dereferenced.
// Remedies ask for it anew on entry, because the connection can be taken down and rebuilt between
// two clicks.
engine::Connection* remedyYearDb()
{
    return FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected()
               ? &FDM1->MSConnection1->engineConnection()
               : nullptr;
}

QString remedyErrorText(const engine::EngineError& e)
{
    return u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s + u"\r"_s + e.nativeCode() + u"\r"_s +
           e.serverMessage();
}

QString nowText()
{
    // Local time with zero-padded fields from year down to second, as in 2025-03-20 14:05:09.
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// Runs `change` in one transaction of the year connection; a server error is logged under the form and
// undoes everything `change` wrote.
bool inOneTransaction(engine::Connection& year, const std::function<void()>& change)
{
    // commit() is reached only when `change` returns normally. An EngineError from it, or from the
    // commit itself, leaves the block with the transaction uncommitted, and the writes go with it.
    // Other exception types are not caught here and pass to the caller. The bool is all a remedy
    // learns, so the ones using this show their own message.
    try {
        engine::Transaction t(year);
        change();
        t.commit();
        return true;
    } catch (const engine::EngineError& e) {
        LogFormError(kRemedyForm, e);
        return false;
    }
}

} // namespace

// Two days before the closing day in all: a closing day of 2025-03-20 gives 2025-03-18.
// RedateVouchers moves late vouchers here, so the result must stay at or before the closing day,
// or its query would list the same vouchers again.
QDate TFCloseYear::RedatedDay(const QDate& closingDate)
{
    // The closing day less three days plus one day.
    return closingDate.addDays(-3).addDays(1);
}

Currency TFCloseYear::NegativeStockPrice(double absoluteStock, Currency lastPurchasePrice)
{
    // Sabte_Draft has an answer, -4, for goods without a quantity or an amount, so an unknown last
    // price (zero) becomes 1. A quantity below one with a price below 10 is then raised to 1000.
    // So 0.5 with no known price ends at 1000, 3 with no known price at 1, and 0.5 with a last
    // price of 10 keeps 10.
    Currency price = lastPurchasePrice.isZero() ? Currency::fromUnits(1) : lastPurchasePrice;
    if (absoluteStock < 1 && price < Currency::fromUnits(10))
        price = Currency::fromUnits(1000);
    return price;
}

bool TFCloseYear::FinaliseAllVouchers()
{
    engine::Connection* year = remedyYearDb();
    if (!year)
        return false;
    // Vouchers still open (Fiexd = 0) whose debit and credit totals do not add up to zero; empty
    // ones are passed over. The rows are read whole before the loop, highest number first, so the
    // calls below do not disturb the list.
    const engine::ResultSet open = year->query(uR"sql(
        SELECT M_Num FROM HeadS WHERE Fiexd = 0 AND T_BEDEH + T_BESTAN <> 0 ORDER BY M_Num DESC)sql"_s);
    const ServerErrorLog log = [](const engine::EngineError& e) { LogError(kRemedyForm, e.serverMessage()); };
    for (const engine::Row& r : open.rows) {
        const int number = r.value(0).toInt();
        setWindowTitle(u"در حال قطعی کردن اسناد حسابداری : سند حسابداری شماره %1"_s.arg(number));
        const CallOutcome outcome = RunServerCallWithLog(
            {kRemedyForm, u"Sodore_Sanad;1"_s, {{u"M_Num"_s, number}, {u"S_Date"_s, nowText()}}}, log);
        // Two separate tests: the call has to go through, and the procedure has to answer 1 in its
        // Mes output. When either fails, the loop ends with the number of the voucher it stopped
        // at.
        if (!outcome.succeeded() || outcome.output(u"Mes"_s).toInt() != 1) {
            ShowInfoMessage(u"بروز خطا در قطعی  سند شماره %1"_s.arg(number));
            return false;
        }
    }
    ShowInfoMessage(u"تمامی اسناد به درستی قطعی شدند"_s);
    backToErrorList();
    return true;
}

bool TFCloseYear::RedateVouchers()
{
    engine::Connection* year = remedyYearDb();
    const QDate closing = closingDate();
    if (!year || !closing.isValid())
        return false;
    const QDate day = RedatedDay(closing);
    // Compares with the day after closing, so any time of day on the closing day itself is left
    // alone. With closing on 2025-03-20, :End is 2025-03-21: a voucher of 2025-03-20 23:59 stays
    // and one of 2025-03-21 00:00 moves to 2025-03-18.
    const engine::ResultSet late =
        year->query(uR"sql(SELECT M_Num FROM HeadS WHERE User_Date >= :End ORDER BY M_Num)sql"_s,
                    {{u"End"_s, closing.addDays(1).toString(u"yyyy-MM-dd"_s)}});
    // Lives outside the lambda, which captures it by reference, so the error message can still
    // name the last voucher tried after the transaction has been undone.
    int current = 0;
    // The Solar column goes with the date: the books and the monthly summary read the voucher's day there.
    const bool done = inOneTransaction(*year, [&] {
        for (const engine::Row& r : late.rows) {
            current = r.value(0).toInt();
            setWindowTitle(u"در حال اصلاح تاریخ اسناد حسابداری : سند حسابداری شماره %1"_s.arg(current));
            year->exec(uR"sql(UPDATE HeadS SET User_Date = :NewDate, User_FDate = :NewSolar
                WHERE M_Num = :SanadNum)sql"_s,
                       {{u"NewDate"_s, QDateTime(day, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                        {u"NewSolar"_s, DateToSolarStr(day)},
                        {u"SanadNum"_s, current}});
        }
    });
    if (!done) {
        ShowInfoMessage(u"بروز خطا در اصلاح تاریخ سند %1"_s.arg(current));
        return false;
    }
    ShowInfoMessage(u"تاریخ تمامی اسناد مورد نظر به درستی اصلاح گردید"_s);
    backToErrorList();
    return true;
}

bool TFCloseYear::DeleteAllDrafts()
{
    engine::Connection* year = remedyYearDb();
    if (!year)
        return false;
    // Kind '0' is also the kind CreateNegativeStockDraft saves under, so its drafts are deleted
    // here too. D_Type is read along because Del_Draft is given number, kind and type together.
    const engine::ResultSet drafts =
        year->query(uR"sql(SELECT NuDraft, D_Type FROM H_Draft WHERE D_Kind = '0' ORDER BY NuDraft)sql"_s);
    for (const engine::Row& r : drafts.rows) {
        const int number = r.value(0).toInt();
        setWindowTitle(u"در حال حذف کردن فاکتورهای موقت : فاکتور موقت شماره %1"_s.arg(number));
        const CallOutcome outcome = RunServerCall(
            {kRemedyForm,
             u"Del_Draft;1"_s,
             {{u"NuDraft"_s, number}, {u"D_Kind"_s, u"0"_s}, {u"D_Type"_s, r.value(1).toString()}}});
        if (!outcome.succeeded() || outcome.returnValue() != 1) {
            ShowInfoMessage(u"بروز خطا در حذف فاکتورهای موقت %1"_s.arg(number));
            return false;
        }
    }
    ShowInfoMessage(u"تمامی فاکتور های موقت به درستی حذف  شدند"_s);
    backToErrorList();
    return true;
}

bool TFCloseYear::TransferBalance(const QString& accCode)
{
    engine::Connection* year = remedyYearDb();
    if (!year || accCode.trimmed().isEmpty())
        return false;
    // An aggregate without GROUP BY returns exactly one row, so rows[0] below exists even for an
    // account without entries. COALESCE turns its null sums into 0, both sides compare equal and
    // the method returns false without a message.
    const engine::ResultSet totals = year->query(uR"sql(
        SELECT COALESCE(SUM(BEDEH), 0) AS Bed, COALESCE(SUM(BESTAN), 0) AS Bes FROM Sanad
        WHERE Acc_Code = :AccCode)sql"_s,
                                                 {{u"AccCode"_s, accCode}});
    const Currency debit = Currency::fromRaw(totals.rows[0].value(0).toLongLong());
    const Currency credit = Currency::fromRaw(totals.rows[0].value(1).toLongLong());
    if (debit == credit)
        return false; // nothing to move
    // The counter-account comes from the first AutoHesab row by R_ID. A blank value stops the
    // transfer before anything is posted.
    const QString undivided =
        year->scalar(uR"sql(SELECT Acc_NotDivideSood FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s)
            .toString()
            .trimmed();
    if (undivided.isEmpty()) {
        ShowInfoMessage(u"مقدار حساب سود و زیان تقسیم نشده در تنظیمات نرم افزار مشخص نشده است"_s);
        return false;
    }
    // A debit balance is closed by crediting the account, a credit balance by debiting it.
    const bool debitBalance = debit > credit;
    // One call posts both sides. Debit 500 against credit 200 credits the account and debits the
    // undivided-profit account with 300; debit 200 against credit 700 does the reverse with 500.
    // The smaller side is subtracted from the larger, and equal totals have returned already, so
    // Price_Sanad is above zero.
    const CallOutcome outcome = RunServerCall(
        {kRemedyForm,
         u"Sabte_DirectInSanad;1"_s,
         {{u"Sg_Nu_Sanad"_s, 0},
          {u"D_Kind"_s, u"HH"_s},
          {u"D_Nu_Sg"_s, 0},
          {u"DS_ID"_s, QVariant()},
          {u"AccCode_Bestankar"_s, debitBalance ? accCode : undivided},
          {u"AccCode_Bedehkar"_s, debitBalance ? undivided : accCode},
          {u"D_Date"_s, QDateTime::currentDateTime()},
          {u"Price_Sanad"_s, QVariant::fromValue(debitBalance ? debit - credit : credit - debit)},
          {u"Note_Sanad"_s, u"بستن مانده حساب در پایان دوره"_s},
          {u"ExpenseCenter"_s, QVariant()},
          {u"D_NuBarge"_s, QVariant()},
          {u"Bank_Cost"_s, QVariant()}}});
    // failed() brings the outcome's own text to the user. The next test catches calls that did not
    // succeed in another way and answers other than 1, for which only a general message is shown.
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    if (!outcome.succeeded() || outcome.returnValue() != 1) {
        ShowInfoMessage(u"خطا در انجام عملیات"_s);
        return false;
    }
    ShowInfoMessage(u"مانده حساب به درستی به حساب سود و زیان تقسیم نشده بسته شد"_s);
    backToErrorList();
    return true;
}

bool TFCloseYear::ReconcileAllBanks()
{
    engine::Connection* year = remedyYearDb();
    if (!year)
        return false;
    if (!inOneTransaction(*year,
                          [year] { year->exec(u"UPDATE D_VB SET Verified = 1 WHERE Verified = 0"_s); })) {
        ShowInfoMessage(u"خطا در رفع مغایرت بانک"_s);
        return false;
    }
    ShowInfoMessage(u"رفع مغایرت تمامی حسابهای بانکی به درستی انجام شد"_s);
    backToErrorList();
    return true;
}

bool TFCloseYear::SettleCounterSales()
{
    engine::Connection* year = remedyYearDb();
    if (!year)
        return false;
    // Only the invoices the page lists: unpaid, of a cash box other than the main one.
    const bool done = inOneTransaction(*year, [year] {
        // Both flags are set in one statement, so no invoice is left with only one of them. A row
        // with a null Cash_Code is not touched, as comparing null with <> is not true in SQL.
        year->exec(uR"sql(UPDATE H_Tillery SET Is_Paid = 1, Is_Waste = 1
            WHERE Is_Paid = 0 AND Cash_Code <> :Main)sql"_s,
                   {{u"Main"_s, QString::fromLatin1(server::pos::kMainCashCode)}});
    });
    if (!done) {
        ShowInfoMessage(u"خطا در انجام عملیات"_s);
        return false;
    }
    ShowInfoMessage(u"عملیات مورد نظر به درستی انجام شد"_s);
    backToErrorList();
    return true;
}

bool TFCloseYear::UpdateContractDates()
{
    engine::Connection* year = remedyYearDb();
    const QDate closing = closingDate();
    if (!year || !closing.isValid())
        return false;
    // Asked only after the connection and the closing date have been checked, so nobody confirms
    // work that cannot start. Any answer other than yes returns before the year database is
    // written.
    if (AskMessage(
            u" با انجام این کار، تاریخ پایان قرارداد پرسنل نمایش داده شده ،\rبه تاریخ آخرین حقوق پرداخت شده ،بروز می شود \r آیا مایل به ادامه کار هستید ؟"_s,
            MsgWarning, MbYesNo) != MrYes)
        return false;
    // One call, one transaction: every listed contract or none.
    const bool done = inOneTransaction(*year, [&] {
        year->call(u"P_EndContractsAtLastSalary;1"_s, {{u"FDate"_s, DateToSolarStr(closing)}});
    });
    if (!done) {
        ShowInfoMessage(u"خطا در انجام عملیات"_s);
        return false;
    }
    ShowInfoMessage(u"عملیات با موفقیت انجام شد ."_s);
    backToErrorList();
    return true;
}

bool TFCloseYear::DeleteVisitOrders()
{
    if (DetailRows->rowCount() == 0) {
        ShowInfoMessage(u"دستوری براي حذف وجود ندارد!!"_s);
        return false;
    }
    // The visit orders and their deletion are not in the year database yet.
    SayFunctionNotAvailable();
    return false;
}

bool TFCloseYear::DeleteCommissions()
{
    // The commission lines are not in the year database yet.
    SayFunctionNotAvailable();
    return false;
}

// Builds a draft purchase against negative stock: a temporary header, one line per good and store,
// then Sabte_Draft to store it. Returns the draft number; -1 when no stock is negative or the save
// is refused; 0 when there is no year connection or an EngineError was caught.
// PurchaseForNegativeStock takes anything up to 0 as no draft.
int TFCloseYear::CreateNegativeStockDraft()
{
    engine::Connection* year = remedyYearDb();
    if (!year)
        return 0;
    try {
        // The inner joins leave out stock whose good or store has no row in KalaId or AnbarId.
        const engine::ResultSet rows = year->query(uR"sql(
            SELECT I.K_Code, K.K_Name1, A.A_Code, A.A_Name, I.Mojodi FROM Inventory AS I
            INNER JOIN KalaId AS K ON K.K_Code = I.K_Code INNER JOIN AnbarId AS A ON A.A_Code = I.A_Code
            WHERE (I.Mojodi < 0) ORDER BY I.K_Code, I.A_Code)sql"_s);
        if (rows.isEmpty())
            return -1;
        // The return value is the id of the new temporary header; it ties the lines below and the
        // final save together.
        const qint64 tmpId = year->call(u"New_TmpHFactor;1"_s).returnValue;
        const Currency none;
        for (const engine::Row& r : rows.rows) {
            // The shortage as a positive quantity: a stock of -3 becomes a line of 3.
            const double quantity = std::abs(r.value(4).toDouble());
            const engine::ProcResult last =
                year->call(u"LastPr_KhAtDate;1"_s,
                           {{u"K_Code"_s, r.value(0)}, {u"T_Code"_s, QVariant()}, {u"AtDate"_s, QVariant()}});
            const Currency price =
                NegativeStockPrice(quantity, Currency::fromRaw(last.output(u"LastPrice"_s).toLongLong()));
            const engine::ProcResult line =
                year->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmpId},
                                                     {u"A_Code"_s, r.value(2)},
                                                     {u"K_Code"_s, r.value(0)},
                                                     {u"K_Desc"_s, QVariant()},
                                                     {u"K_Qty"_s, quantity},
                                                     {u"K_Qty2"_s, 0},
                                                     {u"Price"_s, QVariant::fromValue(price)},
                                                     {u"Takhfif"_s, QVariant::fromValue(none)},
                                                     {u"K_Profit"_s, QVariant::fromValue(none)},
                                                     {u"K_Tax"_s, QVariant::fromValue(none)},
                                                     {u"K_Duty"_s, QVariant::fromValue(none)},
                                                     {u"Hazineh"_s, QVariant::fromValue(none)},
                                                     {u"Id_NIR"_s, 0.0},
                                                     {u"K_Kind"_s, u"F"_s},
                                                     {u"K_Width"_s, 0},
                                                     {u"K_Height"_s, 0},
                                                     {u"K_Num"_s, 0},
                                                     {u"K_Weight"_s, 0},
                                                     {u"KAward_PId"_s, QVariant()}});
            if (line.returnValue == -1)
                ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
        }
        // NuDraft goes in as 0 and comes back as an output holding the stored number, which the
        // method returns.
        const engine::ProcResult saved = year->call(u"Sabte_Draft;1"_s, {{u"NuDraft"_s, 0},
                                                                         {u"TmpId"_s, tmpId},
                                                                         {u"D_Kind"_s, u"0"_s},
                                                                         {u"D_Type"_s, u"0"_s},
                                                                         {u"D_TarafAccCode"_s, QVariant()},
                                                                         {u"Exporter"_s, u"APP"_s}});
        // Negative answers are refusals. Those without a text of their own, such as -5, fall to
        // the general message, and all of them end in -1.
        if (saved.returnValue < 0) {
            switch (saved.returnValue) {
            case -7:
                ShowInfoMessage(u"شماره فاکتور مورد نظر تکراري مي باشد."_s);
                break;
            case -6:
                ShowInfoMessage(u"براي ثبت پيش فاکتور تعيين حساب طرف آن الزامي است!"_s);
                break;
            case -4:
                ShowInfoMessage(
                    u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s);
                break;
            case -3:
                ShowInfoMessage(u"رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"_s);
                break;
            case -2:
                ShowInfoMessage(u"هيچ موردي براي صدور وجود ندارد"_s);
                break;
            case -1:
                ShowInfoMessage(u"شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s);
                break;
            default:
                ShowInfoMessage(u"خطا در هنگام صدور فاکتور موقت"_s);
                break;
            }
            return -1;
        }
        return saved.output(u"NuDraft"_s).toInt();
    } catch (const engine::EngineError& e) {
        LogFormError(kRemedyForm, e);
        ShowInfoMessage(remedyErrorText(e));
        return 0;
    }
}

bool TFCloseYear::PurchaseForNegativeStock()
{
    const int draft = CreateNegativeStockDraft();
    // Zero is a server error, already shown: there is no draft to open either.
    if (draft <= 0)
        return false;
    // FactorCall outlives this method, so it starts from a fresh value and nothing of an earlier
    // call remains; VO_TmpSerry carries the draft number. The draft is already stored by now: the
    // early returns below give up opening it, not the draft itself.
    FactorCall = TPropertyFactor{};
    FactorCall.Factor_CFAF = A_Yes;
    FactorCall.Factor_CFK = CF_None;
    FactorCall.VO_TmpSerry = draft;
    FactorCall.G_Credit = u"0"_s;
    FactorCall.OrderVisitNu = 0;
    FactorCall.CanChangeGuy = true;
    if (!CurrentAccess.F_KH_Access.contains(TypeAmaliat::FA_New)) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    if (!CheckFactorAccounts())
        return false;
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    if (!ok || !host)
        return false;
    if (QWidget* open = host->find(u"FFactor"_s)) {
        host->bringForward(open);
        ShowInfoMessage(u"در آن واحد شما نميتوانيد از 2 نوع فاکتور بطور همزمان استفاده نماييد\r\n"
                        "ابتدا فاکتور جاري را صادر نموده و يا از آن خارج گرديد"_s);
        return false;
    }
    if (FDM1)
        FDM1->Selected_Factor_Kind = F_KH;
    QWidget* form = CreateFormOrSayUnavailable(u"TFFactor"_s, host->mainForm());
    if (!form)
        return false;
    host->add(form);
    bool loaded = false;
    // Called by name through Qt's meta-object system, so this code needs no header of the form. If
    // the call cannot be made, `loaded` keeps its false. The form is shown either way, and the
    // return value tells whether the draft got in.
    QMetaObject::invokeMethod(form, "LoadFactorFromDraftNumber", Q_RETURN_ARG(bool, loaded),
                              Q_ARG(int, draft));
    host->show(form);
    return loaded;
}

} // namespace company
