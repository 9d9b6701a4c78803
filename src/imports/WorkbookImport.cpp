/*
 * Writes the rows of a worksheet to the database as goods, parties, prices, discounts, voucher
 * articles or bank entries, inside one transaction. Importer::run prepares what the page needs,
 * sends each row to the page's row method, reports progress and commits at the end. Failures have
 * two levels: a refused row is recorded and the import goes on, while an ImportStop or an engine
 * error that reaches run rolls everything back. Row methods therefore test what may be refused
 * before they call the parsers that throw. Later rows can depend on earlier ones through the
 * account totals and the vouchers kept by date.
 */
#include "WorkbookImport.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "goods/GoodsCreation.h"
#include "parties/PartyRoutines.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/goods/KalaProcedures.h"
#include "server/parties/PartyProcedures.h"

#include <QHash>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace
{

// What stops the reading: the whole import is rolled back.
struct ImportStop {
    int row = 0;
    int column = 0; // 0 when the stop names no cell
    // The bare reason; run adds the row, the column and the closing words.
    QString text;
};

// The first two texts end the whole import through ImportStop, the last two refuse a single row.
const QString kNotAnAmount = u"مقدار سلول عدد نیست"_s;
const QString kNotAWholeNumber = u"مقدار سلول عدد صحیح نیست"_s;
const QString kBadItem = u"کد کالاي وارد شده صحيح نمي باشد."_s;
const QString kBadAmount = u"مبلغ وارد شده صحيح نمي باشد"_s;

// Accepts ASCII letters, ASCII digits and the listed signs: "AB_12" passes, "AB-12" fails at the
// hyphen, and so do spaces and Persian digits. Empty text is false, so callers with an optional
// code test for empty first.
bool isCodeText(const QString& text)
{
    if (text.isEmpty())
        return false;
    static const QString extra = u"!$%&()*@^_"_s;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool latin = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        if (!latin && !extra.contains(c))
            return false;
    }
    return true;
}

// Compares with ASCII '0' to '9' because QChar::isDigit would also take Persian and Arabic digits.
// Empty text is false.
bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

// Blank text becomes a null that still carries the string type, not an untyped QVariant.
QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Keeps the amount as a Currency inside the QVariant, with no conversion to a double or to text.
QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

// Holds the state of a single run. The connection, the sheet and the run settings are references,
// so they must outlive the object, and its totals and counters are not reset for a second run.
class Importer
{
public:
    Importer(TMSConnection& connection, const WorkbookSheet& sheet, const ImportRun& run)
        : m_conn(connection), m_sheet(sheet), m_run(run)
    {
    }

    ImportOutcome run();

private:
    engine::Connection& db() { return m_conn.engineConnection(); }
    QString cell(int column) const { return m_sheet.cell(m_row, column).trimmed(); }
    // Throws for text that is no amount, which ends the import. Where a bad amount should cost
    // just its row, the caller tests isWorkbookAmountOrEmpty first.
    Currency amount(int column) const
    {
        const std::optional<Currency> a = workbookAmount(m_sheet.cell(m_row, column));
        if (!a)
            throw ImportStop{m_row, column, kNotAnAmount};
        return *a;
    }
    // Has no refusing variant: a party kind or discount kind that is not a whole number stops the
    // import instead of refusing the row.
    qint64 wholeNumber(int column) const
    {
        const std::optional<qint64> n = workbookWholeNumber(m_sheet.cell(m_row, column));
        if (!n)
            throw ImportStop{m_row, column, kNotAWholeNumber};
        return *n;
    }
    // Records the refusal but does not leave the row method; the caller must return or clear its
    // own flag. Run recognises a refused row by the growth of this list.
    void refuse(const QString& text) { m_out.refusals.append({m_row, m_sheet.cell(m_row, 1), text}); }
    // Goes through the import's own connection, so a rollback removes the log entries together
    // with the rows they describe.
    void activity(int kind, const QString& text, const QString& reference)
    {
        RunServerCall({m_run.form,
                       u"N_UserActivity;1"_s,
                       {{u"UserID"_s, m_run.userId},
                        {u"Ac_Kind"_s, kind},
                        {u"Ac_Desc"_s, text},
                        {u"Ref_Nu"_s, reference}},
                       {},
                       &m_conn});
    }
    // A handled call: a refusal or a server error refuses the row with the text the call phrased.
    template <typename Focus> bool handled(const Outcome<Focus>& outcome)
    {
        // An abandoned call names no cell, hence column 0, and ends the import.
        if (outcome.abandoned)
            throw ImportStop{m_row, 0, u"عملیات بانک اطلاعاتی انجام نشد"_s};
        // After a lost connection no later row could be written, so the error is thrown on to run
        // instead of being listed as a refusal of this row.
        if (outcome.connectionLost())
            throw *outcome.error;
        if (outcome.succeeded())
            return true;
        refuse(outcome.text);
        return false;
    }

    bool prepare();
    void goodsRow();
    void partyRow();
    void priceRow();
    void discountRow();
    void voucherRow();
    void bankRow();

    TMSConnection& m_conn;
    std::optional<bool> m_guysToEveryone; // the answer to the new parties' question, asked once a run
    const WorkbookSheet& m_sheet;
    const ImportRun& m_run;
    ImportOutcome m_out;
    // Counts from 1 while rows are handled; 0 means that prepare is still running, and run then
    // leaves the row number out of an error text.
    int m_row = 0;

    // Goods.
    QString m_warehouse, m_firstSection;
    // Found once by prepare and used for the goods rows: the warehouse, the section for rows that
    // name none, and the unit.
    int m_unit = 0;
    // Voucher articles: the accounts list, with this import's earlier rows added to the totals.
    struct Account {
        // A ceiling of zero means that the account has no limit on that side. The field order
        // matters, since prepare fills the struct by position.
        Currency debit, credit, debitCeiling, creditCeiling;
    };
    QHash<QString, Account> m_accounts;
    // Bank rows: the voucher of each date used so far.
    QHash<QString, qint64> m_vouchers;
};

// Loads what the page's rows share. On false stopText says why, and run rolls back before any row
// is handled; pages in the default branch need nothing beforehand.
bool Importer::prepare()
{
    switch (m_run.page) {
    case ImportPage::Goods: {
        m_warehouse = db().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
        if (m_warehouse.isEmpty()) {
            m_out.stopText = u"هيچ انباري در سيستم تعريف نشده است"_s;
            return false;
        }
        m_firstSection =
            db().scalar(uR"sql(SELECT MIN(GI_Code) FROM GI_Kala WHERE GI_Lvl = 2)sql"_s).toString();
        if (m_firstSection.isEmpty()) {
            m_out.stopText = u"هيچ گروه و بخشي در سيستم معرفي نشده است"_s;
            return false;
        }
        // Unit 111 where the company has it; a company made here starts without units (its first one is
        // made from the goods dialog and numbered from 1), so otherwise the lowest-numbered unit.
        const QVariant unit = db().scalar(uR"sql(
            SELECT COALESCE(MAX(CASE WHEN U_Code1 = 111 THEN U_Code1 END), MIN(U_Code1)) FROM Unit1)sql"_s);
        // With units 1, 5 and 111 the query gives 111, with 3 and 7 it gives 3. An aggregate
        // without GROUP BY still returns one row, so a null here means that Unit1 holds no unit
        // number.
        if (unit.isNull()) {
            m_out.stopText = u"کد واحد کالا اشتباه مي باشد."_s;
            return false;
        }
        m_unit = unit.toInt();
        return true;
    }
    case ImportPage::Discounts:
        if (!m_run.discountTableKept) {
            m_out.stopText =
                u"ورود تخفیف کالاها از فایل اکسل در این فرم قابل استفاده نیست؛ از فرم تخفیف کالاهای صندوق استفاده کنید."_s;
            return false;
        }
        return true;
    case ImportPage::Voucher: {
        // The filter decides which accounts an article may name: voucherRow refuses a code that is
        // missing from this list. Loading it once also gives the ceilings a running total to be
        // tested against.
        const auto rows = db().query(uR"sql(
            SELECT Acc_Code, Bedeh, Bestan, L_Bedeh, L_Bestan FROM Accounting_Code
            WHERE Acc_Level >= 3 AND Has_Child = 0)sql"_s);
        for (const auto& r : rows.rows)
            m_accounts.insert(r[0].toString(),
                              {Currency::fromRaw(r[1].toLongLong()), Currency::fromRaw(r[2].toLongLong()),
                               Currency::fromRaw(r[3].toLongLong()), Currency::fromRaw(r[4].toLongLong())});
        return true;
    }
    default:
        return true;
    }
}

ImportOutcome Importer::run()
{
    m_conn.startTransaction();
    try {
        if (!prepare()) {
            m_conn.rollback();
            return m_out;
        }
        const int count = m_sheet.rowCount();
        // These pages go from the last row to the first, which decides between duplicates. If rows
        // 2 and 5 name the same item, row 5 is handled first: for prices row 2 then overwrites it,
        // for discounts row 2 is refused because the item is already listed.
        const bool upward = m_run.page == ImportPage::Prices || m_run.page == ImportPage::Discounts;
        double percent = 0;
        for (int i = 0; i < count; ++i) {
            m_row = upward ? count - i : i + 1;
            // Sizes are compared because one row may add several refusals, yet it must count once
            // as not written.
            const int refusedBefore = int(m_out.refusals.size());
            switch (m_run.page) {
            case ImportPage::Goods:
                goodsRow();
                break;
            case ImportPage::Parties:
                partyRow();
                break;
            case ImportPage::Prices:
                priceRow();
                break;
            case ImportPage::Discounts:
                discountRow();
                break;
            case ImportPage::Voucher:
                voucherRow();
                break;
            case ImportPage::Bank:
                bankRow();
                break;
            }
            if (m_out.refusals.size() == refusedBefore)
                ++m_out.written;
            else if (m_run.page == ImportPage::Voucher)
                ++m_out.errorCount;
            // With 4 rows the value goes 25, 50, 75, 100; with 200 rows it grows by 0.5, so a
            // whole-number bar moves on every second row.
            percent += 100.0 / count;
            const QString shown = m_run.page == ImportPage::Bank ? cell(1) : m_sheet.cell(m_row, 1);
            // Asked after the row is handled, the last one included, so a cancel is still honoured
            // until the commit below.
            if (m_run.progress && !m_run.progress(m_row, shown, percent)) {
                m_conn.rollback();
                m_out.cancelled = true;
                m_out.errorCount = 0;
                m_out.stopText = u"عملیات لغو شد؛ هیچ اطلاعاتی ثبت نشد"_s;
                return m_out;
            }
        }
        // Stays inside the try block: if the commit itself fails with an engine error, committed
        // remains false and the user is told.
        m_conn.commit();
        m_out.committed = true;
    } catch (const ImportStop& stop) {
        m_out.stopped = true;
        // The transaction may have ended before the exception arrives here, so its state is tested
        // before the rollback.
        if (m_conn.inTransaction())
            m_conn.rollback();
        m_out.stopText = stop.column > 0
                             ? u"ردیف %1، ستون %2: %3؛ هیچ اطلاعاتی ثبت نشد"_s.arg(stop.row).arg(
                                   workbookColumnName(stop.column), stop.text)
                             : u"ردیف %1: %2؛ هیچ اطلاعاتی ثبت نشد"_s.arg(stop.row).arg(stop.text);
    } catch (const engine::EngineError& e) {
        m_out.stopped = true;
        // On a lost connection there is nothing to send a rollback through, so the connection is
        // tested first.
        if (m_conn.connected() && m_conn.inTransaction())
            m_conn.rollback();
        const QString text = ServerErrorText(DbOperationErrorText(), e);
        m_out.stopText = m_row > 0 ? u"ردیف %1: %2؛ هیچ اطلاعاتی ثبت نشد"_s.arg(m_row).arg(text)
                                   : text + u"؛ هیچ اطلاعاتی ثبت نشد"_s;
    }
    // Nothing was kept, so refusals and row counts gathered on the way would mislead; stopText
    // alone reports the result.
    if (!m_out.committed) {
        m_out.refusals.clear();
        m_out.errorCount = 0;
        m_out.written = 0;
    }
    return m_out;
}

// ---- Goods

void Importer::goodsRow()
{
    using namespace server::goods;
    const QString name = cell(1);
    const QString barcode = cell(2);
    const QString codeUser = cell(3);
    const QString section = cell(7);
    bool passed = true;
    // Keeps just the first failure of the row. The arguments are still evaluated after a failure,
    // so a test that costs a query needs its own guard.
    auto check = [&](bool ok, const QString& text) {
        if (passed && !ok) {
            refuse(text);
            passed = false;
        }
    };
    check(name.size() <= 120, u"طول نام کالا نمي تواند بيش از 120 باشد"_s);
    check(!name.isEmpty(), u"نام کالا نمی توان تهی باشد"_s);
    check(barcode.size() <= 30, u"طول بارکد نمي تواند بيش از 30 باشد"_s);
    check(barcode.isEmpty() || isCodeText(barcode), u"بارکد وارد شده صحيح نمي باشد"_s);
    check(codeUser.size() <= 30, u"طول کد کاربر نمي تواند بيش از 30 باشد"_s);
    check(codeUser.isEmpty() || isCodeText(codeUser), u"کد کاربر وارد شده صحيح نمي باشد"_s);
    // The query is reached only when the row has passed so far and the section is exactly five
    // digits; "1020" fails on its length without asking the server.
    if (passed && !section.isEmpty())
        check(section.size() == 5 && isDigits(section) &&
                  db().scalar(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :S AND GI_Lvl = 2)sql"_s,
                              {{u"S"_s, section}})
                          .toInt() > 0,
              u"کد بخش وارد شده صحیح نمی باشد"_s);
    check(isWorkbookAmountOrEmpty(cell(4)), u"قيمت خريد وارد شده صحيح نمي باشد"_s);
    check(isWorkbookAmountOrEmpty(cell(5)), u"قيممت فروش وارد شده صحيح نمي باشد"_s);
    check(isWorkbookAmountOrEmpty(cell(6)), u"قيمت خرده فروشي وارد شده صحيح نمي باشد"_s);
    if (!passed)
        return;
    const QString gi = section.isEmpty() ? m_firstSection : section;
    goods::NewKalaValues v;
    v.anbarList = m_warehouse;
    // The code is left empty: the server gives the item the section's next code inside this transaction,
    // under the goods-code lock, so two workstations never take the same one. A full section is refused
    // with its own code, told as the proposed serial "00000000" is.
    v.section = gi;
    v.name = name;
    v.barcode = barcode;
    v.codeUser = codeUser;
    v.unit1 = m_unit;
    v.priceKh = amount(4);
    v.priceFo = amount(5);
    v.priceOmdeh = amount(6);
    v.pointFlag = v.ctrMojodi = v.active = v.visibleOnFactorSearch = true;
    const engine::Params p = goods::newKalaParams(v);
    // The table words the procedure's answers, the text after it covers codes without an entry,
    // and the predicate makes KalaCreated the success code.
    static const Refusals<> refusals{
        {{KalaCreateError, u"بروز خطا در ايجاد كالا در انبار"_s},
         {KalaNameTaken, u"نام كالا نمي تواند تكراري باشد"_s},
         {KalaCodeTaken, u"كد كالا نمي تواند تكراري باشد"_s},
         {KalaBarcodeTaken, u"باركد كالا نمي تواند تكراري باشد"_s},
         {KalaCodeUserTaken, u"كد كاربر تكراري مي باشد"_s},
         {KalaCodeFaniTaken, u"كد فني كالا تكراري مي باشد"_s},
         {KalaCodeIsSecondary,
          u"در جدول کدهای فرعی ، کالایی با کد وارد شده وجود دارد. کد کالا نمی تواند تکراری باشد."_s},
         {KalaParentCodeUsed, u"با کد والدي که براي ايجاد کالا استفاده مي شود کارشده است"_s},
         {KalaSectionFull,
          u"کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد در اين بخش کالايي ايجاد کنيد"_s}},
        u"بروز خطا در ايجاد كالا در انبار"_s,
        [](int code) { return code == KalaCreated; }};
    handled(CallServer({m_run.form, u"New_Kala;1"_s, p, goods::newKalaErrorText, &m_conn}, refusals));
}

// ---- Parties

void Importer::partyRow()
{
    using namespace server::parties;
    bool passed = true;
    auto check = [&](bool ok, const QString& text) {
        if (passed && !ok) {
            refuse(text);
            passed = false;
        }
    };
    // Empty numbers pass, because isDigits alone would refuse them. A leading plus sign or a
    // hyphen is refused.
    auto phone = [&](int column, const QString& lengthText, const QString& badText) {
        const QString t = cell(column);
        check(t.size() <= 15, lengthText);
        check(t.isEmpty() || isDigits(t), badText);
    };
    check(cell(1).size() <= 60, u"طول نام شخص نمي تواند بيش از 60 باشد"_s);
    phone(2, u"طول تلفن نمي تواند بيش از 15 باشد"_s, u"تلفن وارد شده صحيح نمي باشد"_s);
    phone(3, u"طول موبايل نمي تواند بيش از 15 باشد"_s, u"موبايل وارد شده صحيح نمي باشد"_s);
    phone(4, u"طول فکس نمي تواند بيش از 15 باشد"_s, u"فکس وارد شده صحيح نمي باشد"_s);
    check(cell(5).size() <= 250, u"طول آدرس نمي تواند بيش از 250 باشد"_s);
    check(cell(8).size() <= 20, u"طول کد پستی نمي تواند بيش از 20 باشد"_s);
    check(cell(6).size() <= 20, u"طول کد ملی نمي تواند بيش از 20 باشد"_s);
    check(cell(7).size() <= 15, u"طول کد اقتصادی نمي تواند بيش از 15 باشد"_s);
    if (!passed)
        return;
    // Kinds above 2 are stored as 2: a 5 becomes 2, while 0 and 1 stay. It is read after the
    // checks, so a row refused above does not stop the import over this cell.
    const qint64 kind = std::min<qint64>(wholeNumber(9), 2);
    // The new party's code comes back in the G_Code output parameter. It is fetched within the
    // import's transaction, just before the party is created with it.
    const CallOutcome next =
        RunServerCall({m_run.form, u"Last_Guy_Code;1"_s, {{u"G_Code"_s, QString()}}, {}, &m_conn});
    if (!handled(Outcome<NoFocus>{next}))
        return;
    parties::GuyValues v;
    v.code = next.output(u"G_Code"_s).toString();
    v.name = cell(1);
    v.kind = int(kind);
    v.tel = cell(2);
    v.mobile = cell(3);
    v.fax = cell(4);
    v.addr = cell(5);
    v.nationalCode = cell(6);
    v.taxCode = cell(7);
    v.postalCode = cell(8);
    const CallOutcome created =
        RunServerCall({m_run.form, u"New_Guy;1"_s, parties::newGuyParams(v, parties::GuySource::Import),
                       parties::newGuyErrorText, &m_conn});
    if (!handled(Outcome<NoFocus>{created}))
        return;
    // This call has no refusal table, so handled covers errors alone and the procedure's own
    // answer is tested here. An answer without a known message is shown by its number.
    if (created.returnValue() != GuyCreated) {
        const QString said = parties::newGuyMessage(created.returnValue());
        refuse(said.isEmpty() ? u"شخص ثبت نشد (%1)"_s.arg(created.returnValue()) : said);
        return;
    }
    // The importing user sees what was imported, by the company's rule for new parties.
    parties::grantImportedGuy(v.code, m_guysToEveryone, m_conn);
}

// ---- Prices and discounts

bool activeItem(engine::Connection& db, const QString& code)
{
    // An unknown code and an inactive item both give false, and callers refuse them with the same
    // text.
    return db.scalar(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K AND Active = 1)sql"_s,
                     {{u"K"_s, code}})
               .toInt() > 0;
}

void Importer::priceRow()
{
    const QString code = cell(1);
    bool passed = activeItem(db(), code);
    if (!passed)
        refuse(kBadItem);
    // Does not end at the first bad cell, so one row can put several entries in the refusal list.
    // The row is written only if the item and all three amounts pass.
    for (int column : {2, 3, 4})
        if (!isWorkbookAmountOrEmpty(cell(column))) {
            refuse(kBadAmount);
            passed = false;
        }
    if (!passed)
        return;
    db().exec(uR"sql(UPDATE KalaId SET K_PrFo = :Fo, K_PrRe = :Re, P_Fo2 = :Fo2 WHERE K_Code = :K)sql"_s,
              {{u"Fo"_s, money(amount(2))},
               {u"Re"_s, money(amount(3))},
               {u"Fo2"_s, money(amount(4))},
               {u"K"_s, code}});
}

void Importer::discountRow()
{
    const QString code = cell(1);
    // An item already in the work table is refused with the same text as an unknown one, which
    // also catches a code repeated within the sheet.
    bool passed = activeItem(db(), code) &&
                  db().scalar(uR"sql(SELECT COUNT(*) FROM TmpKalaTillery_Discount WHERE K_Code = :K)sql"_s,
                              {{u"K"_s, code}})
                          .toInt() == 0;
    if (!passed)
        refuse(kBadItem);
    if (cell(2).size() > 120) {
        refuse(u"طول نام کالا نمي تواند بيش از 120 باشد"_s);
        passed = false;
    }
    if (!isWorkbookAmountOrEmpty(cell(4))) {
        refuse(kBadAmount);
        passed = false;
    }
    const qint64 kind = wholeNumber(3);
    if (kind != 0 && kind != 1) {
        refuse(u"نوع تخفيف بايد صفر و يا يک باشد."_s);
        passed = false;
    }
    if (!passed)
        return;
    // K_Price takes the discount from column 4, and Kind tells how to read it: 0 an amount, 1 a
    // percentage, as the page's column text says.
    db().exec(uR"sql(
        INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind) VALUES (:C, :N, :P, :K))sql"_s,
              {{u"C"_s, code}, {u"N"_s, cell(2)}, {u"P"_s, money(amount(4))}, {u"K"_s, int(kind)}});
}

// ---- Voucher articles and bank rows

const Refusals<>& lineRefusals()
{
    using namespace server::accounts;
    // Built on the first call instead of at program start, so ClosedYearText is not called during
    // static initialisation.
    static const Refusals<> refusals{{{LineNoVoucher, u"سند مورد نظر وجود ندارد"_s},
                                      {LineVoucherFinal, u"سند قطعی شده است"_s},
                                      {LineNotPostable, u"کد حساب قابل ثبت در سند نیست"_s},
                                      {LineBadSide, u"نوع آرتیکل صحیح نمی باشد"_s},
                                      {LineBadAmount, kBadAmount},
                                      {VoucherYearClosed, ClosedYearText()}},
                                     u"خطا در ثبت آرتیکل (%1)"_s};
    return refusals;
}

QString lineErrorText(const engine::EngineError& e)
{
    return DbInsertErrorText() + u"\r"_s + (e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode()) + u"\r"_s +
           e.serverMessage();
}

// Posts one article; side 0 is debit and 1 is credit. The outcome goes back unhandled so that the
// caller chooses when to record a refusal. The note is the article's own text, while the comment
// may be null.
bool callVoucherLine(TMSConnection& conn, const QString& form, qint64 voucher, const QString& account,
                     int side, Currency price, const QString& note, const QVariant& comment,
                     Outcome<NoFocus>& outcome)
{
    outcome = CallServer({form,
                          u"N_Sanad_Record;1"_s,
                          {{u"Num"_s, voucher},
                           {u"Acc_Code"_s, account},
                           {u"Type"_s, side},
                           {u"price"_s, money(price)},
                           {u"Comment"_s, comment},
                           {u"ExpenseCenter"_s, QVariant()},
                           {u"NOTE"_s, note},
                           {u"message"_s, 0}},
                          lineErrorText,
                          &conn},
                         lineRefusals());
    return outcome.succeeded();
}

void Importer::voucherRow()
{
    const QString debitCode = cell(1);
    const QString creditCode = cell(2);
    // Equal emptiness means that both codes are missing or both are given; exactly one must be
    // filled, and it decides the side.
    if (debitCode.isEmpty() == creditCode.isEmpty()) {
        refuse(debitCode.isEmpty() ? u"کد حساب بدهکار و بستانکار هر دو خالی است"_s
                                   : u"کد حساب بدهکار و بستانکار هر دو پر است"_s);
        return;
    }
    const bool credit = debitCode.isEmpty();
    const QString account = credit ? creditCode : debitCode;
    const auto found = m_accounts.find(account);
    if (found == m_accounts.end()) {
        refuse(u"کد حساب در فهرست حسابهای معین و تفصیلی نیست"_s);
        return;
    }
    // An empty amount costs just this row, so it is tested before amount, which stops the import
    // for text that is no number.
    if (cell(3).isEmpty()) {
        refuse(kBadAmount);
        return;
    }
    const Currency price = amount(3);
    if (price <= Currency()) {
        refuse(kBadAmount);
        return;
    }
    if (cell(4).isEmpty()) {
        refuse(u"شرح آرتیکل خالی است"_s);
        return;
    }
    Account& a = found.value();
    // Reaching the ceiling is allowed: with a ceiling of 1000 and a total of 900, a price of 100
    // passes and 101 is refused. The total includes articles accepted earlier in this import.
    if (!credit && a.debitCeiling > Currency() && a.debit + price > a.debitCeiling) {
        refuse(u"جمع بدهکار حساب از سقف آن بیشتر می شود"_s);
        return;
    }
    if (credit && a.creditCeiling > Currency() && a.credit + price > a.creditCeiling) {
        refuse(u"جمع بستانکار حساب از سقف آن بیشتر می شود"_s);
        return;
    }
    Outcome<NoFocus> outcome;
    callVoucherLine(m_conn, m_run.form, m_run.voucherNumber, account, credit ? 1 : 0, price, cell(4),
                    textOrNull(cell(5)), outcome);
    // The running total grows only after this return, so a refused article does not use up the
    // ceiling for later rows.
    if (!handled(outcome))
        return;
    (credit ? a.credit : a.debit) += price;
    activity(1, u"ایجاد رکورد از طریق اکسل"_s, QString::number(m_run.voucherNumber));
}

void Importer::bankRow()
{
    // The text is kept beside the parsed value because its leading sign later chooses the side.
    const QString text = cell(4);
    const Currency signedAmount = amount(4);
    const QString date = cell(3);
    const QString counter = cell(2);
    const QString bank = cell(1);
    bool passed = true;
    if (db().scalar(uR"sql(SELECT COUNT(*) FROM Bank_Acc WHERE Acc_Code = :A)sql"_s, {{u"A"_s, bank}})
            .toInt() == 0) {
        refuse(u"کد حسابداری بانک صحیح نمی باشد"_s);
        passed = false;
    }
    // No row means an unknown account. An account with Can_Child set to 1 is refused as well,
    // since it is meant to be divided further.
    const auto counterRow = db().query(
        uR"sql(SELECT Can_Child FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, counter}});
    if (counterRow.rows.empty()) {
        refuse(u"کد حسابداری طرف حساب صحیح نمی باشد"_s);
        passed = false;
    } else if (counterRow.rows[0][0].toInt() == 1) {
        refuse(u"کد انتخاب شده تفضیل پذیر است . امکان ورود ندارد."_s);
        passed = false;
    }
    if (signedAmount == Currency()) {
        refuse(kBadAmount);
        passed = false;
    } else if (!IsValidSolarDate(date)) {
        refuse(u"تاریخ وارد شده صحیح نمی باشد"_s);
        passed = false;
    }
    if (!passed)
        return;

    // Zero stands for no voucher throughout: for a date not met yet, and for the null that MIN
    // gives when no row matches. The order is this import's voucher for the date, then the
    // lowest-numbered one with Fiexd = 0, then a new one.
    qint64 voucher = m_vouchers.value(date);
    if (voucher == 0)
        voucher = db().scalar(uR"sql(
            SELECT MIN(A_Num) FROM HeadS WHERE User_FDate = :D AND Fiexd = 0)sql"_s,
                              {{u"D"_s, date}})
                      .toLongLong();
    if (voucher == 0) {
        using namespace server::accounts;
        static const Refusals<> headRefusals{
            {{HeadsCreateError, u"خطا در ايجاد سند مورد نظر"_s},
             {HeadsNumberTaken,
              u"شماره مورد نظر تکراري است و سندي با اين شماره قبلاً در اين سيستم به وجود آمده."_s},
             {HeadsNumberOutOfRange, u"شماره مورد نظر شما خارج از رنج اعداد معتبر مي باشد"_s},
             {VoucherYearClosed, ClosedYearText()}},
            u"خطا در ايجاد سند مورد نظر"_s};
        const auto head = CallServer({m_run.form,
                                      u"New_Heads;1"_s,
                                      {{u"Sg_NuSanad"_s, 0}, {u"Sg_Date_Sanad"_s, SolarStrToDate(date)}},
                                      OperationErrorText,
                                      &m_conn},
                                     headRefusals);
        // A row whose voucher cannot be made is refused: it never goes to another date's voucher.
        if (!handled(head))
            return;
        // On success the procedure's return value is the new voucher's number.
        voucher = head.returnValue();
        activity(1, u"ايجاد سند حسابداري"_s, QString::number(voucher));
    }
    // Remembered before the articles are posted: the voucher lies outside the pair below, so it
    // remains for later rows of the date even if this row is refused.
    m_vouchers.insert(date, voucher);

    const bool sign = text.startsWith(u'-') || text.startsWith(u'+');
    if (sign && !workbookAmount(text.mid(1)).has_value())
        throw ImportStop{m_row, 4, kNotAnAmount};
    // "-500" credits the bank and debits the counter account with 500; "+500" and "500" do the
    // reverse. The price itself is posted without a sign.
    const bool bankCredit = text.startsWith(u'-');
    const Currency price = signedAmount < Currency() ? -signedAmount : signedAmount;
    const QString note = cell(5).isEmpty() ? u"ثبت از طریق ورود اطلاعات صورت حساب بانک"_s : cell(5);
    // Both articles or neither: the voucher stays balanced whatever the second call answers.
    engine::Transaction pair(db());
    Outcome<NoFocus> outcome;
    const QVariant noComment(QMetaType::fromType<QString>());
    if (!callVoucherLine(m_conn, m_run.form, voucher, bank, bankCredit ? 1 : 0, price, note, noComment,
                         outcome) ||
        !callVoucherLine(m_conn, m_run.form, voucher, counter, bankCredit ? 0 : 1, price, note, noComment,
                         outcome)) {
        // The || ends at the first call that fails, so outcome holds the answer of that call,
        // whichever of the two it was.
        handled(outcome);
        return;
    }
    // One log entry for each of the two articles, written before the pair is committed.
    activity(1, u"ایجاد رکورد"_s, QString::number(voucher));
    activity(1, u"ایجاد رکورد"_s, QString::number(voucher));
    pair.commit();
}

} // namespace

std::optional<ImportPage> importPageOfName(const QString& name)
{
    // The names are those of the dialog's pages. A name not listed here gives nullopt, and the
    // dialog then starts no import.
    static const QHash<QString, ImportPage> pages{
        {u"Tb_Kala"_s, ImportPage::Goods},         {u"Tb_Guy"_s, ImportPage::Parties},
        {u"Tb_Discount"_s, ImportPage::Discounts}, {u"Tb_Bank"_s, ImportPage::Bank},
        {u"Tb_Sanad"_s, ImportPage::Voucher},      {u"Tb_CntPrice"_s, ImportPage::Prices},
    };
    const auto it = pages.find(name);
    if (it == pages.end())
        return std::nullopt;
    return *it;
}

ImportOutcome importSheet(TMSConnection& connection, const WorkbookSheet& sheet, const ImportRun& run)
{
    // The temporary Importer lives until run has returned its result by value, so the references
    // it holds stay valid throughout.
    return Importer(connection, sheet, run).run();
}

QString importRefusalsText(const QVector<ImportRefusal>& refusals, int limit)
{
    QStringList lines;
    for (const ImportRefusal& r : refusals) {
        // With a limit of 10 and 12 refusals, the eleventh pass adds a line saying 2 more and
        // ends; with exactly 10 no such line appears.
        if (lines.size() == limit) {
            lines << u"و %1 مورد دیگر"_s.arg(refusals.size() - limit);
            break;
        }
        // The first cell and the text go in through one two-argument arg call, so a "%3" typed in
        // the workbook cell is not taken for a placeholder.
        lines << u"ردیف %1 (%2): %3"_s.arg(r.row).arg(r.firstCell, r.text);
    }
    return lines.join(u'\n');
}
