/*
 * Validates and stores the program settings form one page at a time, and applies bulk tax, stock
 * and decimal changes to goods. A page procedure reads its parameters through the small checkers
 * (codeOf, intOf, textOf, percentOf), collects accepted values in a PageWrite, and hands that to
 * save(), which turns it into UPDATE statements. A bad value leaves through refuseColumn or
 * ctx.fail, neither of which returns, so page values are checked before the first statement runs.
 * Adding a tax memory and the bulk goods actions run their own SQL instead of going through
 * PageWrite. registerAppOptionProcedures must run before a procedure can be called by name.
 */
#include "AppOptionProcedures.h"

#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace appoptions
{

// The values of one page's write, per table: column name to bound value. Column names are this file's
// constants, never caller text.
struct PageWrite {
    // Columns of the company's row in the master database. An empty map means the page does not
    // touch that table.
    engine::Params coOptions;
    // Columns of row 1 of the year's own Options table, not of the Options table in the master
    // database.
    engine::Params options;
    // Letterhead columns in the master database; the company's row may not exist yet, and save()
    // then creates it.
    engine::Params coPOptions;
};

// Names the offending column to the caller and ends the call. Being noreturn, it lets codeOf end
// without a return statement and lets the other checkers use their value straight after the test.
[[noreturn]] void refuseColumn(engine::ProcedureContext& ctx, const QString& column)
{
    // The output has to be set first, because nothing after ctx.fail is reached.
    ctx.setOutput(u"Column"_s, column);
    ctx.fail(AppOptionInvalid);
}

int flagOf(engine::ProcedureContext& ctx, const QString& name)
{
    return engine::args::flag(ctx, name);
}

// One of `codes`, compared without case and blanks; stored as the code is written here.
QString codeOf(engine::ProcedureContext& ctx, const QString& name, const QStringList& codes)
{
    // Returning the listed spelling matters to callers that compare the result exactly: "P" given
    // for P_PrinterOutPut comes back as "p", so savePrint's test for direct printing still holds.
    const QString given = engine::args::text(ctx, name);
    for (const QString& code : codes)
        if (given.compare(code, Qt::CaseInsensitive) == 0)
            return code;
    refuseColumn(ctx, name);
}

// A whole number in [low, high]; a missing value is refused unless `missing` is given.
int intOf(engine::ProcedureContext& ctx, const QString& name, int low, int high,
          std::optional<int> missing = std::nullopt)
{
    // NULL and blank text both count as missing; a value that is present but malformed is refused
    // even when a default is given.
    const QVariant v = ctx.param(name);
    if (v.isNull() || v.toString().trimmed().isEmpty()) {
        if (missing)
            return *missing;
        refuseColumn(ctx, name);
    }
    bool ok = false;
    // Parsing as a double accepts a whole number written with a fraction part: "5.0" gives 5,
    // while "5.5" is refused.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || d != std::floor(d) || d < low || d > high)
        refuseColumn(ctx, name);
    // The range test has already bounded the value, so this conversion cannot overflow.
    return int(d);
}

// Optional text: NULL passes through as NULL, and text longer than maxLength is refused rather
// than cut. The length is counted in UTF-16 units, as QString does.
QVariant textOf(engine::ProcedureContext& ctx, const QString& name, int maxLength)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    if (!v.isNull() && v.toString().size() > maxLength)
        refuseColumn(ctx, name);
    return v;
}

// A percentage 0 to 100 in steps of 0.5.
double percentOf(engine::ProcedureContext& ctx, const QString& name)
{
    bool ok = false;
    // A missing or blank value fails the conversion and is refused, so the percentage is required;
    // 0 has to be sent explicitly.
    const double d = ctx.param(name).toString().trimmed().toDouble(&ok);
    // Doubling turns half steps into whole numbers: 9.5 becomes 19 with remainder 0 and passes,
    // 9.25 becomes 18.5 with remainder 0.5 and is refused.
    if (!ok || d < 0 || d > 100 || std::fmod(d * 2, 1.0) != 0)
        refuseColumn(ctx, name);
    return d;
}

// Builds one UPDATE from the map. Column names go into the SQL text, so they must be constants of
// this code, while values are bound under the same names. For example, TimeToLock = 5 becomes "SET
// TimeToLock = :TimeToLock" with 5 bound. keyValue holds the parameters of the key condition and
// is taken by value, because the column values are added to it.
void update(engine::ProcedureContext& ctx, const QString& table, const QString& key,
            const engine::Params& values, engine::Params keyValue)
{
    // Without columns the SET list would be empty and the statement invalid; a page that leaves a
    // table alone simply passes an empty map.
    if (values.isEmpty())
        return;
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << u"%1 = :%1"_s.arg(it.key());
        // A column with the same name as a key parameter, such as Co_Id, would replace the key's
        // value here, so the maps must not contain one.
        keyValue.insert(it.key(), it.value());
    }
    const int changed =
        ctx.db.exec(uR"sql(UPDATE %1 SET %2 WHERE %3)sql"_s.arg(table, sets.join(u", "_s), key), keyValue);
    // Only the company's Co_Options row is tested for existence. "Co_POptions" does not end with
    // "Co_Options", so the letterhead table does not match this test.
    if (changed != 1 && table.endsWith(u"Co_Options"_s))
        ctx.fail(AppOptionsNoCompany);
}

// Common last step of the pages. The company row is written first, so on a page that has company
// columns an unknown company fails before a letterhead row could be inserted for it.
int save(engine::ProcedureContext& ctx, const PageWrite& w)
{
    const engine::Params co{{u"Co_Id"_s, ctx.param(u"Co_Id"_s).toInt()}};
    update(ctx, engine::kMasterDb + u".Co_Options"_s, u"Co_Id = :Co_Id"_s, w.coOptions, co);
    if (!w.coPOptions.isEmpty()) {
        // The letterhead row is optional; the first write of it makes it.
        if (ctx.db
                .scalar(uR"sql(SELECT COUNT(*) FROM %1.Co_POptions WHERE Co_Id = :Co_Id)sql"_s.arg(
                            engine::kMasterDb),
                        co)
                .toInt() == 0)
            ctx.db.exec(
                uR"sql(INSERT INTO %1.Co_POptions (Co_Id) VALUES (:Co_Id))sql"_s.arg(engine::kMasterDb), co);
        update(ctx, engine::kMasterDb + u".Co_POptions"_s, u"Co_Id = :Co_Id"_s, w.coPOptions, co);
    }
    // The row is fixed in the condition itself, so there is no key parameter to bind.
    update(ctx, u"Options"_s, u"rowID = 1"_s, w.options, {});
    return AppOptionsSaved;
}

// The printing page, and the only one that fills coPOptions, so it is the one that can create the
// letterhead row.
int savePrint(engine::ProcedureContext& ctx)
{
    PageWrite w;
    const QString output = codeOf(ctx, u"P_PrinterOutPut"_s, {u"p"_s, u"s"_s, u"d"_s});
    w.coOptions.insert(u"P_PrinterOutPut"_s, output);
    // The print-settings choice exists only for direct printing.
    w.coOptions.insert(u"P_ShowPrintOption"_s, output == u"p" ? flagOf(ctx, u"P_ShowPrintOption"_s) : 0);
    // Stored with the letterhead rather than with the other print columns, hence the separate map.
    w.coPOptions.insert(u"Co_HeaderV"_s, flagOf(ctx, u"Co_HeaderV"_s));
    return save(ctx, w);
}

int saveReport(engine::ProcedureContext& ctx)
{
    PageWrite w;
    w.coOptions.insert(u"ViewRep_Detail_Kind"_s, intOf(ctx, u"ViewRep_Detail_Kind"_s, 0, 1));
    // A constant; whatever the caller sends under this name is not read.
    w.coOptions.insert(u"ViewRep_Date_Kind"_s, 0);
    w.coOptions.insert(u"SortBillGuys"_s, codeOf(ctx, u"SortBillGuys"_s, {u"N"_s, u"D"_s}));
    w.options.insert(u"PriceList_Def"_s, codeOf(ctx, u"PriceList_Def"_s, {u"LA"_s, u"LI"_s}));
    // Each group name is a prefix for two columns: "RepAccount" gives RepAccount_BdateKind and
    // RepAccount_DayAgo. With BT a blank day count is stored as 0; with BY the count is not even
    // read, so a bad one is not refused.
    for (const QString& group : {u"RepAccount"_s, u"RepFinance"_s, u"RepInventory"_s, u"RepBuySale"_s}) {
        const QString kind = codeOf(ctx, group + u"_BdateKind"_s, {u"BY"_s, u"BT"_s});
        w.options.insert(group + u"_BdateKind"_s, kind);
        // The start of the year needs no count of days.
        w.options.insert(group + u"_DayAgo"_s,
                         kind == u"BY" ? 0 : intOf(ctx, group + u"_DayAgo"_s, 0, 365, 0));
    }
    return save(ctx, w);
}

int saveGeneral(engine::ProcedureContext& ctx)
{
    PageWrite w;
    const int autoBackup = flagOf(ctx, u"AutoBackUp"_s);
    w.coOptions.insert(u"AutoBackUp"_s, autoBackup);
    const QVariant days = ctx.param(u"AutoBackDay"_s);
    // Tested before intOf, whose default of 0 would otherwise accept the blank and hide that the
    // interval is missing. This also gives the case its own result code instead of
    // AppOptionInvalid.
    if (autoBackup && (days.isNull() || days.toString().trimmed().isEmpty()))
        ctx.fail(AppOptionBackupDaysMissing);
    // With backup off, a day count that was sent is still checked and kept: 7 stays 7, and only a
    // blank becomes 0.
    w.coOptions.insert(u"AutoBackDay"_s, intOf(ctx, u"AutoBackDay"_s, 0, 10, 0));
    w.coOptions.insert(u"AutoFixSanad"_s, codeOf(ctx, u"AutoFixSanad"_s, {u"NO"_s, u"NS"_s, u"FL"_s}));
    w.coOptions.insert(u"CheqeInEtebar"_s, flagOf(ctx, u"CheqeInEtebar"_s));
    const int pass = flagOf(ctx, u"PassCheqeInEtebar"_s);
    w.coOptions.insert(u"PassCheqeInEtebar"_s, pass);
    // Unlike AutoBackDay, the count is dropped unread when its switch is off.
    w.coOptions.insert(u"PassCheqeInEtebarDay"_s,
                       pass ? intOf(ctx, u"PassCheqeInEtebarDay"_s, 0, 100, 0) : 0);
    w.coOptions.insert(u"BackupDefaultPath"_s, textOf(ctx, u"BackupDefaultPath"_s, 250));
    w.coOptions.insert(u"SaveEachActionAtSelfSanad"_s, flagOf(ctx, u"SaveEachActionAtSelfSanad"_s));
    w.coOptions.insert(u"TimeToLock"_s, intOf(ctx, u"TimeToLock"_s, 0, 180, 0));
    w.coOptions.insert(u"ShowAutoUpdateOnStart"_s, flagOf(ctx, u"ShowAutoUpdateOnStart"_s));
    w.coOptions.insert(u"DoCheckMifareDevice"_s, flagOf(ctx, u"DoCheckMifareDevice"_s));
    return save(ctx, w);
}

// Five of the six switches are warnings or reminders and the last is a permission; all are plain
// flags of the company row. The action on exceeded credit goes to the year's row instead.
int saveAlert(engine::ProcedureContext& ctx)
{
    PageWrite w;
    for (const QString& column : {u"AlertOnEtebar"_s, u"AlertOnRepeririveCheqe"_s, u"AlertOnNegativeChash"_s,
                                  u"AlertOnNegativeBank"_s, u"TaskReminderIsActive"_s, u"CanRepeatBNCheqe"_s})
        w.coOptions.insert(column, flagOf(ctx, column));
    w.options.insert(u"ActionOnIllegalCreadit"_s, codeOf(ctx, u"ActionOnIllegalCreadit"_s, {u"A"_s, u"S"_s}));
    return save(ctx, w);
}

int saveDesktop(engine::ProcedureContext& ctx)
{
    PageWrite w;
    engine::Params& co = w.coOptions;
    co.insert(u"P_WithR2"_s, flagOf(ctx, u"P_WithR2"_s));
    // Kept in a variable because the default entry way below depends on it: "P" or "D" forces the
    // default to the same code, and only "PD" reads DefaultKalaTakhfif from the caller.
    const QString discount = codeOf(ctx, u"KindOfKalaTakhfif"_s, {u"P"_s, u"D"_s, u"PD"_s});
    co.insert(u"KindOfKalaTakhfif"_s, discount);
    // With one way of entering a discount, that way is also the one offered first.
    co.insert(u"DefaultKalaTakhfif"_s,
              discount == u"PD" ? codeOf(ctx, u"DefaultKalaTakhfif"_s, {u"P"_s, u"D"_s}) : discount);
    co.insert(u"KindOfSearchKala"_s, codeOf(ctx, u"KindOfSearchKala"_s, {u"G"_s, u"N"_s, u"C"_s, u"F"_s}));
    co.insert(u"SysActionOnRepeatKala"_s, codeOf(ctx, u"SysActionOnRepeatKala"_s, {u"N"_s, u"A"_s, u"Q"_s}));
    co.insert(u"SearchKalaForm"_s, codeOf(ctx, u"SearchKalaForm"_s, {u"N"_s, u"O"_s}));
    co.insert(u"KalaCodeInUse"_s, codeOf(ctx, u"KalaCodeInUse"_s, {u"AC"_s, u"BC"_s, u"FC"_s, u"UC"_s}));
    co.insert(u"Def_G_Code"_s, textOf(ctx, u"Def_G_Code"_s, 20));
    co.insert(u"Def_A_Code"_s, textOf(ctx, u"Def_A_Code"_s, 20));
    co.insert(u"Profit_Label_Name"_s, textOf(ctx, u"Profit_Label_Name"_s, 50));
    // Fixed value, not taken from the caller.
    co.insert(u"PriceStatusOfP2toP1"_s, u"EQ"_s);
    co.insert(u"Fo_DefPriceList"_s, codeOf(ctx, u"Fo_DefPriceList"_s, {u"LI"_s, u"LA"_s}));
    // Decides whether the price level is read at all: with "ZE" or "LA" the level is stored as
    // "FO" and the caller's value is ignored.
    const QString salePrice = codeOf(ctx, u"Fo_DefKindKalaPrice"_s, {u"ZE"_s, u"LA"_s, u"LI"_s});
    co.insert(u"Fo_DefKindKalaPrice"_s, salePrice);
    // A price level means something only for the item's defined price.
    co.insert(u"Fo_DefValueKalaPrice"_s, salePrice == u"LI"
                                             ? codeOf(ctx, u"Fo_DefValueKalaPrice"_s,
                                                      {u"RE"_s, u"FO"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s})
                                             : u"FO"_s);
    co.insert(u"Kh_DefKindKalaPrice"_s, codeOf(ctx, u"Kh_DefKindKalaPrice"_s, {u"ZE"_s, u"LA"_s, u"LI"_s}));
    co.insert(u"Sanad_DefSort"_s, codeOf(ctx, u"Sanad_DefSort"_s, {u"K"_s, u"D"_s}));
    const int round = flagOf(ctx, u"CalcFormulaIsRound"_s);
    co.insert(u"CalcFormulaIsRound"_s, round);
    // With rounding on, the digit count has no default, so a blank is refused. With rounding off,
    // the pair is reset to 2 and "U" whatever was sent.
    co.insert(u"CalcFormulaRoundChar"_s, round ? intOf(ctx, u"CalcFormulaRoundChar"_s, 1, 10) : 2);
    co.insert(u"CalcFormulaRoundKind"_s,
              round ? codeOf(ctx, u"CalcFormulaRoundKind"_s, {u"U"_s, u"D"_s}) : u"U"_s);
    co.insert(u"CalcProfitOnFO"_s, flagOf(ctx, u"CalcProfitOnFO"_s));
    co.insert(u"DefaultGridStyleName"_s, textOf(ctx, u"DefaultGridStyleName"_s, 50));
    co.insert(u"MenuFontName"_s, textOf(ctx, u"MenuFontName"_s, 50));
    // optionalInt serves only to tell an absent size from a given one. Absent is stored as an
    // integer NULL; a given size must lie in 1 to 200.
    co.insert(u"MenuFontSize"_s, engine::args::optionalInt(ctx, u"MenuFontSize"_s).isNull()
                                     ? QVariant(QMetaType::fromType<int>())
                                     : QVariant(intOf(ctx, u"MenuFontSize"_s, 1, 200)));
    // Bold, italic, underline: each letter once, in that order.
    const QString style = engine::args::text(ctx, u"MenuFontStyle"_s).toUpper();
    QString canonical;
    for (const QChar letter : {u'B', u'I', u'U'})
        if (style.contains(letter))
            canonical += letter;
    // The rebuilt text is shorter when a letter was repeated or unknown: "UB" becomes "BU" and
    // passes, "BB" becomes "B" and is refused, as is "BX".
    if (canonical.size() != style.size())
        refuseColumn(ctx, u"MenuFontStyle"_s);
    co.insert(u"MenuFontStyle"_s, canonical);
    co.insert(u"BG_Index"_s, intOf(ctx, u"BG_Index"_s, 0, 38, 0));
    co.insert(u"CalcMandeInSelectTaraf"_s, flagOf(ctx, u"CalcMandeInSelectTaraf"_s));
    co.insert(u"LogPriceHistory"_s, flagOf(ctx, u"LogPriceHistory"_s));

    // From here on the values belong to the year's row. A colour that was not given is stored as
    // an integer NULL, which keeps it distinct from colour 0.
    engine::Params& o = w.options;
    for (const QString& column :
         {u"F_Fo_Color"_s, u"F_Fo_GridColor"_s, u"F_BFo_Color"_s, u"F_BFo_GridColor"_s, u"F_KH_Color"_s,
          u"F_KH_GridColor"_s, u"F_BKH_Color"_s, u"F_BKH_GridColor"_s})
        o.insert(column, ctx.param(column).isNull() ? QVariant(QMetaType::fromType<int>())
                                                    : QVariant(ctx.param(column).toInt()));
    o.insert(u"BuyerKind_DefShow"_s, codeOf(ctx, u"BuyerKind_DefShow"_s, {u"A"_s, u"M"_s, u"S"_s}));
    const int link = flagOf(ctx, u"Send_PGatewayLink"_s);
    o.insert(u"Send_PGatewayLink"_s, link);
    // With the link switched off the gateway id is not read and is stored as NULL, so no earlier
    // choice stays behind.
    const QVariant gateway = link ? engine::args::optionalInt(ctx, u"PGetWayActiveID"_s) : QVariant();
    o.insert(u"PGetWayActiveID"_s, gateway.isNull() ? QVariant(QMetaType::fromType<int>()) : gateway);
    // Nothing in the program permits item lists in payment links.
    o.insert(u"PGetWayWithKala"_s, 0);
    return save(ctx, w);
}

// The valuation and tax page. The two percentages are defaults of the year's row, while the
// valuation method and the tax switch belong to the company.
int saveValuation(engine::ProcedureContext& ctx)
{
    PageWrite w;
    w.coOptions.insert(u"BaseOfCalcKalaArzesh"_s, codeOf(ctx, u"BaseOfCalcKalaArzesh"_s, {u"FY"_s, u"LZ"_s}));
    w.coOptions.insert(u"TaxIsActive"_s, flagOf(ctx, u"TaxIsActive"_s));
    w.coOptions.insert(u"CalcCostOnZeroKala"_s,
                       codeOf(ctx, u"CalcCostOnZeroKala"_s, {u"LK"_s, u"PL"_s, u"ZE"_s}));
    w.options.insert(u"VDefAvarez"_s, percentOf(ctx, u"VDefAvarez"_s));
    w.options.insert(u"VDefTax"_s, percentOf(ctx, u"VDefTax"_s));
    return save(ctx, w);
}

int saveCardReceipt(engine::ProcedureContext& ctx)
{
    PageWrite w;
    // Pairs each switch with its number of copies so both kinds of receipt follow one rule:
    // switched off, the copies are 0 and unread; switched on, a blank counts as 0 and the limit is
    // 100.
    for (const auto& [sw, copies] : {std::pair{u"DoRepGActionCharge"_s, u"GActionChargeNuPrint"_s},
                                     std::pair{u"DoRepGActionFraction"_s, u"GActionFractionNuPrint"_s}}) {
        const int on = flagOf(ctx, sw);
        w.options.insert(sw, on);
        w.options.insert(copies, on ? intOf(ctx, copies, 0, 100, 0) : 0);
    }
    return save(ctx, w);
}

int savePriceChecker(engine::ProcedureContext& ctx)
{
    PageWrite w;
    const QString kind = codeOf(ctx, u"PriceChecker_Pr1"_s, {u"ZE"_s, u"LA"_s, u"LI"_s});
    w.options.insert(u"PriceChecker_Pr1"_s, kind);
    QString level;
    if (kind == u"LI") {
        // The price-checker station reads P2 to P5; the goods picker's codes for the same levels are taken.
        level = engine::args::text(ctx, u"PriceChecker_Pr2"_s).toUpper();
        // Only the first character changes: "02" becomes "P2" and "05" becomes "P5". "06" becomes
        // "P6" and is then refused by the list.
        if (level.size() == 2 && level.startsWith(u'0'))
            level[0] = u'P';
        if (!QStringList{u"RE"_s, u"FO"_s, u"P2"_s, u"P3"_s, u"P4"_s, u"P5"_s}.contains(level))
            refuseColumn(ctx, u"PriceChecker_Pr2"_s);
    }
    w.options.insert(u"PriceChecker_Pr2"_s, level);
    return save(ctx, w);
}

int saveTaxSystem(engine::ProcedureContext& ctx)
{
    PageWrite w;
    // No memory is a valid choice and is stored as NULL; only a given id is looked up in
    // TaxMemory.
    const QVariant memory = textOf(ctx, u"TaxSys_ActiveMemID"_s, 50);
    if (!memory.isNull() &&
        ctx.db
            .query(uR"sql(SELECT 1 FROM %1.TaxMemory WHERE uMemID = :Mem)sql"_s.arg(engine::kMasterDb),
                   {{u"Mem"_s, memory}})
            .isEmpty())
        ctx.fail(AppOptionTaxMemoryUnknown);
    // The settings form a chain: without a memory automatic sending is 0, and without automatic
    // sending the alarm flag is 0. A dependent flag is not read when the one before it is off.
    const int autoSend = memory.isNull() ? 0 : flagOf(ctx, u"TaxSys_AutoSendAfterInvoice"_s);
    w.coOptions.insert(u"TaxSys_ActiveMemID"_s, memory);
    w.coOptions.insert(u"TaxSys_AutoSendAfterInvoice"_s, autoSend);
    w.coOptions.insert(u"TaxSys_AutoSendWithAlarm"_s,
                       autoSend ? flagOf(ctx, u"TaxSys_AutoSendWithAlarm"_s) : 0);
    // The middleware's address, when the page gives one: a host name or address and a port, nothing that
    // could carry a path, a user or a query into the address the client builds.
    if (ctx.hasParam(u"VexaTaxServiceURL"_s) || ctx.hasParam(u"VexaTaxServicePort"_s)) {
        // Allows 1 to 200 characters, beginning and ending with a letter or digit. Slash, colon,
        // at sign and question mark are excluded, so a port typed into the host is refused too.
        // Static, so the pattern is built once.
        static const QRegularExpression hostName(u"^[A-Za-z0-9]([A-Za-z0-9.-]{0,198}[A-Za-z0-9])?$"_s);
        const QString host = ctx.param(u"VexaTaxServiceURL"_s).toString().trimmed();
        const QString portText = ctx.param(u"VexaTaxServicePort"_s).toString().trimmed();
        if (!host.isEmpty() && !hostName.match(host).hasMatch())
            refuseColumn(ctx, u"VexaTaxServiceURL"_s);
        bool ok = false;
        // For a blank port this leaves ok false, which the write below relies on to store NULL.
        const int port = portText.toInt(&ok);
        if (!portText.isEmpty() && (!ok || port < 1 || port > 65535))
            refuseColumn(ctx, u"VexaTaxServicePort"_s);
        // Host and port are stored together or cleared together; the refusal names the one left
        // blank.
        if (host.isEmpty() != portText.isEmpty())
            refuseColumn(ctx, host.isEmpty() ? u"VexaTaxServiceURL"_s : u"VexaTaxServicePort"_s);
        // Turns blank text into a string NULL, so clearing both fields removes the address.
        const auto value = [](const QString& t) {
            return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
        };
        // This is the Options table of the master database and the statement has no company
        // condition, so the address is not kept per company. The port is written back from the
        // parsed number: "08080" is stored as "8080".
        ctx.db.exec(uR"sql(UPDATE %1.Options SET VexaTaxServiceURL = :H, VexaTaxServicePort = :P)sql"_s.arg(
                        engine::kMasterDb),
                    {{u"H"_s, value(host)}, {u"P"_s, value(ok ? QString::number(port) : QString())}});
    }
    return save(ctx, w);
}

// Creates a tax memory that OptionApp_TaxSystem can then select; it does not select it itself.
int addTaxMemory(engine::ProcedureContext& ctx)
{
    const QString id = ctx.param(u"uMemID"_s).toString().trimmed();
    const QString name = ctx.param(u"Mem_Name"_s).toString().trimmed();
    if (id.isEmpty() || id.size() > 50)
        refuseColumn(ctx, u"uMemID"_s);
    if (name.size() > 100)
        refuseColumn(ctx, u"Mem_Name"_s);
    // The search is not limited to Co_Id, so an id used by another company is also taken.
    if (!ctx.db
             .query(uR"sql(SELECT 1 FROM %1.TaxMemory WHERE uMemID = :Id)sql"_s.arg(engine::kMasterDb),
                    {{u"Id"_s, id}})
             .isEmpty())
        ctx.fail(AppOptionTaxMemoryTaken);
    ctx.db.exec(uR"sql(INSERT INTO %1.TaxMemory (uMemID, Co_Id, Mem_Name) VALUES (:Id, :Co, :Name))sql"_s.arg(
                    engine::kMasterDb),
                {{u"Id"_s, id},
                 {u"Co"_s, ctx.param(u"Co_Id"_s).toInt()},
                 {u"Name"_s, name.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(name)}});
    return AppOptionsSaved;
}

// Returns the number of rows changed, added up over the statements of the action. Failures use
// negative codes, so a result of 0 means that no goods matched. Action names are compared exactly,
// including case.
int bulkGoods(engine::ProcedureContext& ctx)
{
    const QString action = engine::args::text(ctx, u"Action"_s);
    const auto run = [&ctx](const QString& sql, const engine::Params& p = {}) { return ctx.db.exec(sql, p); };
    // The two statements work on different K_ProviderKind values, so no item is counted twice and
    // their order does not matter: 40 taxable "I" goods and 5 "E" goods give 45. "I" goods without
    // HasTax keep the rate they have.
    if (action == u"Duty" || action == u"Tax") {
        bool ok = false;
        const double rate = ctx.param(u"Rate"_s).toString().trimmed().toDouble(&ok);
        if (!ok || rate < 0 || rate > 100)
            ctx.fail(BulkRateInvalid);
        // A rate belongs to taxable goods only (an untaxed item carries none).
        if (action == u"Duty")
            return run(uR"sql(UPDATE KalaId SET DutyRate = :Rate WHERE K_ProviderKind = 'I' AND HasTax = 1)sql"_s,
                       {{u"Rate"_s, rate}}) +
                   run(uR"sql(UPDATE KalaId SET DutyRate = 0 WHERE K_ProviderKind = 'E')sql"_s);
        return run(uR"sql(UPDATE KalaId SET TaxRate = :Rate WHERE K_ProviderKind = 'I' AND HasTax = 1)sql"_s,
                   {{u"Rate"_s, rate}}) +
               run(uR"sql(UPDATE KalaId SET TaxRate = 0 WHERE K_ProviderKind = 'E')sql"_s);
    }
    // Goods of kind "I" only get the flag; their rates stay as they are until Duty or Tax sets
    // them.
    if (action == u"Taxable")
        return run(uR"sql(UPDATE KalaId SET HasTax = 1 WHERE K_ProviderKind = 'I')sql"_s) +
               run(uR"sql(UPDATE KalaId SET HasTax = 0, TaxRate = 0, DutyRate = 0 WHERE K_ProviderKind = 'E')sql"_s);
    // Clearing the rates together with the flag keeps the rule that an untaxed item carries none.
    if (action == u"NotTaxable")
        return run(uR"sql(UPDATE KalaId SET HasTax = 0, TaxRate = 0, DutyRate = 0)sql"_s);
    if (action == u"StockControlOn")
        return run(uR"sql(UPDATE KalaId SET CtrMojodi = 1)sql"_s);
    if (action == u"StockControlOff")
        return run(uR"sql(UPDATE KalaId SET CtrMojodi = 0)sql"_s);
    if (action == u"DecimalOn")
        return run(uR"sql(UPDATE KalaId SET Point_Flag = 1)sql"_s);
    if (action == u"DecimalOff")
        return run(uR"sql(UPDATE KalaId SET Point_Flag = 0)sql"_s);
    // Reached only when no action matched; each branch above returns or fails.
    ctx.fail(BulkActionUnknown);
}

} // namespace appoptions

void registerAppOptionProcedures()
{
    // Makes repeated or concurrent calls harmless: the procedures are added once per process.
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace appoptions;
        // The registered name is what callers use, so renaming one here breaks them even though
        // the code still compiles.
        engine::procedures().add(u"OptionApp_Print"_s, savePrint);
        engine::procedures().add(u"OptionApp_Report"_s, saveReport);
        engine::procedures().add(u"OptionApp_General"_s, saveGeneral);
        engine::procedures().add(u"OptionApp_Alert"_s, saveAlert);
        engine::procedures().add(u"OptionApp_Desktop"_s, saveDesktop);
        engine::procedures().add(u"OptionApp_Valuation"_s, saveValuation);
        engine::procedures().add(u"OptionApp_CardReceipt"_s, saveCardReceipt);
        engine::procedures().add(u"OptionApp_PriceChecker"_s, savePriceChecker);
        engine::procedures().add(u"OptionApp_TaxSystem"_s, saveTaxSystem);
        engine::procedures().add(u"OptionApp_AddTaxMemory"_s, addTaxMemory);
        engine::procedures().add(u"OptionApp_BulkGoods"_s, bulkGoods);
    });
}

} // namespace server::company
