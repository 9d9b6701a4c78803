/*
 * Answers the small questions business forms ask about accounts, goods, vouchers and links, mostly
 * with one short query on the active year's connection. The account checks all run through
 * CheckRoles and RoleColumnsSet and differ only in table, columns and message; the item flags
 * share KalaFlag in the same way. LookUpKalaCode calls a stored procedure instead, and the text
 * helpers near the end use no database at all.
 */
#include "GeneralUnit.h"

#include "ServerCall.h"
#include "TMSQuery.h"
#include "UDM0.h"
#include "UDM1.h"

#include "core/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <initializer_list>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Begins with two line breaks because it is appended to a check's own message as a second
// paragraph.
const QString kAccountsHint =
    u"\r\rبراي ايجاد سرفصلها از قسمت تعريف و اصلاح کدهاي حسابداري استفاده نماييد\rدر قسمت "
    "تنظيمات ، سرفصلهاي ايجاد شده را به سيستم معرفي نماييد"_s;

// Reads the columns of the one row of `table` in one query; true when none is NULL (and the row exists).
// The columns are tested in order and the first unset one ends the test.
bool RoleColumnsSet(const char* table, std::initializer_list<const char*> columns)
{
    QStringList names;
    for (const char* c : columns)
        names << QLatin1String(c);
    TMSQuery q(ActiveYearConnection());
    // Table and column names cannot be bound as parameters, so they are put into the text; pass
    // only literals here, never user input.
    q.setSqlText(uR"sql(SELECT %1 FROM %2)sql"_s.arg(names.join(u", "_s), QLatin1String(table)));
    q.open();
    // A settings table without its row counts as nothing set.
    if (q.isEmpty())
        return false;
    // Only NULL counts as unset; an empty text or a zero passes.
    for (const QString& c : names)
        if (q.fieldByName(c).isNull())
            return false;
    return true;
}

// One message serves the whole column list, so the user is not told which account is missing.
bool CheckRoles(const char* table, std::initializer_list<const char*> columns, const QString& message)
{
    if (RoleColumnsSet(table, columns))
        return true;
    ShowInfoMessage(message);
    return false;
}

bool KalaFlag(const QString& kCode, const char* column, bool showMessage, const QString& message)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(
        uR"sql(SELECT %1 AS Flag FROM KalaId WHERE K_Code = :K_Code)sql"_s.arg(QLatin1String(column)));
    q.setParam(u"K_Code"_s, kCode);
    q.open();
    // An unknown item and a NULL flag both read as off, and so give the same message as a flag
    // that is switched off.
    const bool on = !q.isEmpty() && q.fieldByName(u"Flag"_s).asBoolean();
    if (!on && showMessage)
        ShowInfoMessage(message);
    return on;
}

} // namespace

bool CheckFactorAccounts()
{
    return CheckRoles("AutoCode",
                      {"Acc_KH", "Acc_FO", "Acc_BKH", "Acc_BFO", "Acc_Mojodi_begin_year", "Acc_FO_Takhfif",
                       "Acc_KH_Tkhafif", "Acc_KH_Hazine"},
                      u"براي استفاده از فاکتورها ابتدا بايد صرفصلهاي مربوط به فاکتورها را ايجاد و "
                      "به سيستم معرفي نماييد"_s +
                          kAccountsHint);
}

bool CheckMoneyAccounts()
{
    return CheckRoles("AutoCode",
                      {"Acc_Sandogh", "Acc_Bank_Jary", "Acc_AsnadDaryafty", "Acc_AsnadPardakhty", "Acc_Bedeh",
                       "Acc_Bestan"},
                      u"براي دريافت يا پرداخت وجه ابتدا بايد صرفصلهاي مربوط به وجوه را ايجاد و به "
                      "سيستم معرفي نماييد"_s +
                          kAccountsHint);
}

bool CheckPersonnelAccounts()
{
    return CheckRoles("AutoCode", {"Acc_HoghooghPardakti", "Acc_KarmozdPersonnel"},
                      u"براي استفاده از پرسنل ابتدا بايد صرفصلهاي مربوط به پرسنل را ايجاد و به "
                      "سيستم معرفي نماييد"_s +
                          kAccountsHint);
}

bool CheckServiceFactorAccounts()
{
    return CheckRoles(
        "AutoCode", {"Acc_FO_S_Kala", "Acc_KH_S_Kala"},
        u"براي استفاده از فاکتور خدمات بايد حساب  مربوط به فاکتور خدمات را ايجاد و به سيستم معرفي "
        "نماييد\r\rبراي ايجاد کدها  از قسمت تعريف و اصلاح هزينه ها و درآمدها استفاده نماييد\rدر "
        "قسمت تنظيمات ، کدهاي ايجاد شده را به سيستم معرفي نماييد"_s);
}

QString MissingRoleAccountMessage(const QString& roleName)
{
    // The role name appears twice: arg() replaces every %1 in one call.
    return u"حساب %1 به سيستم معرفي نشده است\r\nبراي ايجاد کد حسابداري %1 از قسمت تعريف و اصلاح "
           "کدهاي حسابداري استفاده نموده\r\nو در قسمت تنظيمات حسابداري ، کدهاي ايجاد شده را به "
           "سيستم معرفي نماييد"_s.arg(roleName);
}

bool CheckInternalUseAccount()
{
    // This check and the next two read AutoHesab, one column each, so their message can name the
    // exact role.
    return CheckRoles("AutoHesab", {"Acc_KMasraf_Hazineh"},
                      MissingRoleAccountMessage(u"هزينه مصرف داخلي کالا"_s));
}

bool CheckWasteAccount()
{
    return CheckRoles("AutoHesab", {"Acc_Zayeat_Hazineh"}, MissingRoleAccountMessage(u"هزينه ضايعات کالا"_s));
}

bool CheckShortageAccount()
{
    return CheckRoles("AutoHesab", {"Acc_KMafghod_Hazineh"}, MissingRoleAccountMessage(u"هزينه کسري کالا"_s));
}

bool CheckVajhAccounts(int kind)
{
    switch (kind) {
    case 0:
        return CheckRoles("AutoCode", {"Acc_Sandogh", "Acc_Bank_Jary"},
                          u"براي اينکه بتوان وجه نقد دريافت يا پرداخت نماييد ابتدا بايد سرفصلهاي "
                          "مربوطه در قسمت تنظيمات برنامه مقدار دهي شوند"_s);
    case 1:
        return CheckRoles("AutoCode", {"Acc_AsnadDaryafty", "Acc_AsnadPardakhty"},
                          u"براي اينکه بتوان اسناد مدتي دريافت يا پرداخت نماييد ابتدا بايد "
                          "سرفصلهاي مربوطه در قسمت تنظيمات برنامه مقدار دهي شوند"_s);
    case 2:
    case 3:
    case 4:
        return true;
    default:
        return false;
    }
}

bool LookUpKalaCode(const QString& aCode, const QString& searchText, QString& kCode)
{
    // Cleared first, so a false answer or an exception leaves no earlier code behind.
    kCode.clear();
    // A server error goes on to the caller.
    const CallOutcome outcome =
        RunServerCallWithLog({u"General Unit"_s,
                              u"uspLockUpKala;1"_s,
                              {{u"A_Code"_s, aCode}, {u"EdSearch"_s, searchText}, {u"K_Code"_s, QString()}}},
                             {});
    // Thrown rather than answered as false, so that a failed call is not mistaken for an item that
    // was not found.
    if (outcome.failed())
        throw *outcome.error;
    // Only a return value of 1 means a match; the output parameter is not read otherwise.
    if (outcome.returnValue() != 1)
        return false;
    kCode = outcome.output(u"K_Code"_s).toString();
    return true;
}

QString GetAccName(const QString& accCode)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT TRIM(Acc_Name) AS Acc_Name FROM Accounting_Code
        WHERE Acc_Code = :AccCode)sql"_s);
    q.setParam(u"AccCode"_s, accCode);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(u"Acc_Name"_s).asString();
}

bool KalaHasModel(const QString& kCode, bool showMessage)
{
    return KalaFlag(kCode, "Model_Flag", showMessage,
                    u"براي کالاي مورد نظر ، طرح هاي مختلف تعريف نشده است"_s);
}

bool KalaHasExpDate(const QString& kCode, bool showMessage)
{
    return KalaFlag(kCode, "Exp_Flag", showMessage, u"براي کالاي مورد نظر ، تاريخ انقضا تعريف نشده است"_s);
}

bool KalaHasSerial(const QString& kCode, bool showMessage)
{
    return KalaFlag(kCode, "Serial_flag", showMessage, u"براي کالاي مورد نظر ، سريال تعريف نشده است"_s);
}

bool IsSanadFixed(int sanadNum)
{
    TMSQuery q(ActiveYearConnection());
    // COALESCE covers a NULL flag in an existing row; a missing voucher yields no row and is
    // caught by isEmpty() below.
    q.setSqlText(uR"sql(SELECT COALESCE(Fiexd, 1) AS Fiexd FROM HeadS WHERE M_Num = :SanadNum)sql"_s);
    q.setParam(u"SanadNum"_s, sanadNum);
    q.open();
    return !q.isEmpty() && q.fieldByName(u"Fiexd"_s).asBoolean();
}

// Only the first ';' divides: "12;A7;B" gives "A7;B", and "12;" gives an empty text.
QString TaxRefPart(const QString& storedTaxRef)
{
    const int at = storedTaxRef.indexOf(u';');
    return at < 0 ? storedTaxRef : storedTaxRef.mid(at + 1);
}

LinkNumberRef ReadLinkNumber(qint64 linkId)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT RefNu, RefShDate, RefNote, TaxRef FROM LinkNumber
        WHERE LinkId = :LinkId)sql"_s);
    q.setParam(u"LinkId"_s, linkId);
    q.open();
    LinkNumberRef r;
    if (q.isEmpty())
        return r;
    r.refNu = q.fieldByName(u"RefNu"_s).asString();
    r.refShDate = q.fieldByName(u"RefShDate"_s).asString();
    r.refNote = q.fieldByName(u"RefNote"_s).asString();
    r.taxRef = TaxRefPart(q.fieldByName(u"TaxRef"_s).asString());
    return r;
}

// Only a null is replaced; an empty text or a zero is a value and stays.
QVariant NullToDefault(const QVariant& value, const QVariant& defaultValue)
{
    return value.isNull() ? defaultValue : value;
}

// Never shortens: "7" at width 3 becomes "007", while "1234" comes back whole.
QString PadLeftChar(const QString& text, QChar c, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), c) + text;
}

// Tag "AM" with value "1500" adds "AM0041500". The length counts the characters of the QString,
// not encoded bytes, and request itself is changed as well as returned.
QString AppendTaggedField(QString& request, const QString& tag, const QString& value)
{
    request += tag + PadLeftChar(QString::number(value.size()), u'0', 3) + value;
    return request;
}

QString MakeFilterPattern(const QString& searchText)
{
    // Without '+' or '-' the text is kept whole, spaces and quotes included: "red box" gives "*red
    // box*".
    if (!searchText.trimmed().contains(u'+') && !searchText.trimmed().contains(u'-'))
        return u'*' + searchText + u'*';
    // In this form the pattern has no leading '*', so it begins with the first word: "red+big box"
    // gives "red*big*box*".
    QString pattern, word;
    bool quoted = false;
    auto flush = [&] {
        // Empty words are skipped, so a run of separators as in "a + b" gives "a*b*" and not
        // repeated stars.
        if (!word.isEmpty())
            pattern += word + u'*';
        word.clear();
    };
    for (QChar c : searchText) {
        if (c == u'"') {
            // Quotes are dropped from the pattern but keep separators inside them as text: "x-1"
            // in quotes followed by +y gives "x-1*y*". An unclosed quote holds to the end of the
            // text.
            quoted = !quoted;
        } else if (!quoted && (c == u' ' || c == u'+' || c == u'-')) {
            flush();
        } else {
            word += c;
        }
    }
    // The last word has no separator after it, so it is added here.
    flush();
    return pattern;
}

bool DeleteTempFiles()
{
    bool allGone = true;
    // An empty folder name would be the current folder: never empty that.
    if (TempFolder.isEmpty())
        return true;
    const QDir dir(TempFolder);
    // Takes only files directly in the folder; subfolders and their contents stay. Hidden and
    // system files must be asked for by name, or the listing would pass them over.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A file that cannot be removed does not stop the loop; the rest are still tried.
        if (!QFile::remove(f.absoluteFilePath())) {
            ShowInfoMessage(u"نمي توانم فايلهاي زائد را پاك كنم"_s);
            allGone = false;
        }
    }
    return allGone;
}
