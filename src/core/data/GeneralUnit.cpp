#include "GeneralUnit.h"

#include "TMSQuery.h"
#include "TMSStoredProc.h"
#include "UDM0.h"
#include "UDM1.h"

#include "core/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <initializer_list>
#include <stdexcept>

namespace
{

const QString kAccountsHint =
    QStringLiteral("\r\rبراي ايجاد سرفصلها از قسمت تعريف و اصلاح کدهاي حسابداري استفاده نماييد\rدر قسمت "
                   "تنظيمات ، سرفصلهاي ايجاد شده را به سيستم معرفي نماييد");

// Reads the columns of the one row of `table` in one query; true when none is NULL (and the row exists).
// The columns are tested in order and the first unset one ends the test.
bool RoleColumnsSet(const char* table, std::initializer_list<const char*> columns)
{
    QStringList names;
    for (const char* c : columns)
        names << QLatin1String(c);
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(
        QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), QLatin1String(table)));
    q.open();
    if (q.isEmpty())
        return false;
    for (const QString& c : names)
        if (q.fieldByName(c).isNull())
            return false;
    return true;
}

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
        QStringLiteral("SELECT %1 AS Flag FROM KalaId WHERE K_Code = :K_Code").arg(QLatin1String(column)));
    q.setParam(QStringLiteral("K_Code"), kCode);
    q.open();
    const bool on = !q.isEmpty() && q.fieldByName(QStringLiteral("Flag")).asBoolean();
    if (!on && showMessage)
        ShowInfoMessage(message);
    return on;
}

} // namespace

bool CheckFactorAccounts()
{
    return CheckRoles(
        "AutoCode",
        {"Acc_KH", "Acc_FO", "Acc_BKH", "Acc_BFO", "Acc_Mojodi_begin_year", "Acc_FO_Takhfif",
         "Acc_KH_Tkhafif", "Acc_KH_Hazine"},
        QStringLiteral("براي استفاده از فاکتورها ابتدا بايد صرفصلهاي مربوط به فاکتورها را ايجاد و "
                       "به سيستم معرفي نماييد") +
            kAccountsHint);
}

bool CheckMoneyAccounts()
{
    return CheckRoles(
        "AutoCode",
        {"Acc_Sandogh", "Acc_Bank_Jary", "Acc_AsnadDaryafty", "Acc_AsnadPardakhty", "Acc_Bedeh",
         "Acc_Bestan"},
        QStringLiteral("براي دريافت يا پرداخت وجه ابتدا بايد صرفصلهاي مربوط به وجوه را ايجاد و به "
                       "سيستم معرفي نماييد") +
            kAccountsHint);
}

bool CheckPersonnelAccounts()
{
    return CheckRoles("AutoCode", {"Acc_HoghooghPardakti", "Acc_KarmozdPersonnel"},
                      QStringLiteral("براي استفاده از پرسنل ابتدا بايد صرفصلهاي مربوط به پرسنل را ايجاد و به "
                                     "سيستم معرفي نماييد") +
                          kAccountsHint);
}

bool CheckServiceFactorAccounts()
{
    return CheckRoles(
        "AutoCode", {"Acc_FO_S_Kala", "Acc_KH_S_Kala"},
        QStringLiteral(
            "براي استفاده از فاکتور خدمات بايد حساب  مربوط به فاکتور خدمات را ايجاد و به سيستم معرفي "
            "نماييد\r\rبراي ايجاد کدها  از قسمت تعريف و اصلاح هزينه ها و درآمدها استفاده نماييد\rدر "
            "قسمت تنظيمات ، کدهاي ايجاد شده را به سيستم معرفي نماييد"));
}

QString MissingRoleAccountMessage(const QString& roleName)
{
    return QStringLiteral(
               "حساب %1 به سيستم معرفي نشده است\r\nبراي ايجاد کد حسابداري %1 از قسمت تعريف و اصلاح "
               "کدهاي حسابداري استفاده نموده\r\nو در قسمت تنظيمات حسابداري ، کدهاي ايجاد شده را به "
               "سيستم معرفي نماييد")
        .arg(roleName);
}

bool CheckInternalUseAccount()
{
    return CheckRoles("AutoHesab", {"Acc_KMasraf_Hazineh"},
                      MissingRoleAccountMessage(QStringLiteral("هزينه مصرف داخلي کالا")));
}

bool CheckWasteAccount()
{
    return CheckRoles("AutoHesab", {"Acc_Zayeat_Hazineh"},
                      MissingRoleAccountMessage(QStringLiteral("هزينه ضايعات کالا")));
}

bool CheckShortageAccount()
{
    return CheckRoles("AutoHesab", {"Acc_KMafghod_Hazineh"},
                      MissingRoleAccountMessage(QStringLiteral("هزينه کسري کالا")));
}

bool CheckVajhAccounts(int kind)
{
    switch (kind) {
    case 0:
        return CheckRoles(
            "AutoCode", {"Acc_Sandogh", "Acc_Bank_Jary"},
            QStringLiteral("براي اينکه بتوان وجه نقد دريافت يا پرداخت نماييد ابتدا بايد سرفصلهاي "
                           "مربوطه در قسمت تنظيمات برنامه مقدار دهي شوند"));
    case 1:
        return CheckRoles("AutoCode", {"Acc_AsnadDaryafty", "Acc_AsnadPardakhty"},
                          QStringLiteral("براي اينکه بتوان اسناد مدتي دريافت يا پرداخت نماييد ابتدا بايد "
                                         "سرفصلهاي مربوطه در قسمت تنظيمات برنامه مقدار دهي شوند"));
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
    kCode.clear();
    TMSStoredProc sp(ActiveYearConnection());
    sp.setStoredProcName(QStringLiteral("uspLockUpKala;1"));
    sp.setParam(QStringLiteral("A_Code"), aCode);
    sp.setParam(QStringLiteral("EdSearch"), searchText);
    sp.setParam(QStringLiteral("K_Code"), QString());
    sp.execProc();
    if (sp.returnValue() != 1)
        return false;
    kCode = sp.output(QStringLiteral("K_Code")).toString();
    return true;
}

QString GetAccName(const QString& accCode)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(
        QStringLiteral("SELECT TRIM(Acc_Name) AS Acc_Name FROM Accounting_Code WHERE Acc_Code = :AccCode"));
    q.setParam(QStringLiteral("AccCode"), accCode);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Acc_Name")).asString();
}

bool KalaHasModel(const QString& kCode, bool showMessage)
{
    return KalaFlag(kCode, "Model_Flag", showMessage,
                    QStringLiteral("براي کالاي مورد نظر ، طرح هاي مختلف تعريف نشده است"));
}

bool KalaHasExpDate(const QString& kCode, bool showMessage)
{
    return KalaFlag(kCode, "Exp_Flag", showMessage,
                    QStringLiteral("براي کالاي مورد نظر ، تاريخ انقضا تعريف نشده است"));
}

bool KalaHasSerial(const QString& kCode, bool showMessage)
{
    return KalaFlag(kCode, "Serial_flag", showMessage,
                    QStringLiteral("براي کالاي مورد نظر ، سريال تعريف نشده است"));
}

bool IsSanadFixed(int sanadNum)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(QStringLiteral("SELECT COALESCE(Fiexd, 1) AS Fiexd FROM HeadS WHERE M_Num = :SanadNum"));
    q.setParam(QStringLiteral("SanadNum"), sanadNum);
    q.open();
    return !q.isEmpty() && q.fieldByName(QStringLiteral("Fiexd")).asBoolean();
}

QString TaxRefPart(const QString& storedTaxRef)
{
    const int at = storedTaxRef.indexOf(u';');
    return at < 0 ? storedTaxRef : storedTaxRef.mid(at + 1);
}

LinkNumberRef ReadLinkNumber(qint64 linkId)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(QStringLiteral("SELECT RefNu, RefShDate, RefNote, TaxRef FROM LinkNumber WHERE LinkId = :LinkId"));
    q.setParam(QStringLiteral("LinkId"), linkId);
    q.open();
    LinkNumberRef r;
    if (q.isEmpty())
        return r;
    r.refNu = q.fieldByName(QStringLiteral("RefNu")).asString();
    r.refShDate = q.fieldByName(QStringLiteral("RefShDate")).asString();
    r.refNote = q.fieldByName(QStringLiteral("RefNote")).asString();
    r.taxRef = TaxRefPart(q.fieldByName(QStringLiteral("TaxRef")).asString());
    return r;
}

QVariant NullToDefault(const QVariant& value, const QVariant& defaultValue)
{
    return value.isNull() ? defaultValue : value;
}

QString PadLeftChar(const QString& text, QChar c, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), c) + text;
}

QString AppendTaggedField(QString& request, const QString& tag, const QString& value)
{
    request += tag + PadLeftChar(QString::number(value.size()), u'0', 3) + value;
    return request;
}

QString MakeFilterPattern(const QString& searchText)
{
    if (!searchText.trimmed().contains(u'+') && !searchText.trimmed().contains(u'-'))
        return u'*' + searchText + u'*';
    QString pattern, word;
    bool quoted = false;
    auto flush = [&] {
        if (!word.isEmpty())
            pattern += word + u'*';
        word.clear();
    };
    for (QChar c : searchText) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u' ' || c == u'+' || c == u'-')) {
            flush();
        } else {
            word += c;
        }
    }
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
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QFile::remove(f.absoluteFilePath())) {
            ShowInfoMessage(QStringLiteral("نمي توانم فايلهاي زائد را پاك كنم"));
            allGone = false;
        }
    }
    return allGone;
}
