// The active company and fiscal year of TFDM0, and the database services the company functions use.
#include "UDM0.h"

#include "base/ErrorLog.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QDir>
#include <QFileDialog>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Editable_DB: the company's last year is editable; an earlier year until its balances were carried
// into the next year (Trans_Hesab). A company without an Active_Year row has no last year.
const QString kYearColumns = uR"(
SELECT C.Co_Id, Y.Year_Id, Y.Year_Name, Y.Year_DbNAme, C.Co_Name, C.Co_Logo, Y.Year_BeginDate,
       Y.Year_LastDate, C.Co_Tel1,
       CASE WHEN Y.Year_Id = AY.L_Year THEN 1 WHEN Y.Trans_Hesab = 0 THEN 1 ELSE 0 END AS Editable_DB
)"_s;

const QString kActiveYear = kYearColumns + uR"(
FROM Active_Co AC
JOIN Company C ON C.Co_Id = AC.Co_Id
JOIN Active_Year AY ON AY.Co_Id = C.Co_Id
JOIN Years Y ON Y.Co_Id = C.Co_Id AND Y.Year_Id = AY.A_Year
ORDER BY C.Co_Id
LIMIT 1)"_s;

const QString kGivenYear = kYearColumns + uR"(
FROM Company C
JOIN Years Y ON Y.Co_Id = C.Co_Id
LEFT JOIN Active_Year AY ON AY.Co_Id = C.Co_Id
WHERE C.Co_Id = :Co_Id AND Y.Year_Id = :Year_Id)"_s;

QDateTime dateTimeOf(const FieldValue& f)
{
    if (f.isNull())
        return {};
    const QString text = f.asString().trimmed();
    QDateTime d = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    return d.isValid() ? d : QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

void TFDM0::ReadActiveCoProp(int Co_ID, int Year_ID)
{
    if (!m_engine)
        throw engine::EngineError(engine::Phase::Connect, u"The master database is not connected."_s);
    MainLogo = QImage();
    SqlServerVersion = SqlServerVersionFor(m_engine->serverVersion());

    TMSQuery q(*MDB_Connection);
    const bool active = Co_ID == -1 && Year_ID == -1;
    q.setSqlText(active ? kActiveYear : kGivenYear);
    if (!active) {
        q.setParam(u"Co_Id"_s, Co_ID);
        q.setParam(u"Year_Id"_s, Year_ID);
    }
    q.open();
    if (q.isEmpty()) {
        AcitveDbName.clear();
    } else {
        Active_Co_Id = q.fieldByName(u"Co_Id"_s).asInteger();
        Active_Year_Id = q.fieldByName(u"Year_Id"_s).asInteger();
        AcitveDbName = q.fieldByName(u"Year_DbNAme"_s).asString();
        Co_Name = q.fieldByName(u"Co_Name"_s).asString();
        Co_Tel = q.fieldByName(u"Co_Tel1"_s).asString();
        Co_A_Year = q.fieldByName(u"Year_Name"_s).asString();
        const FieldValue logo = q.fieldByName(u"Co_Logo"_s);
        if (!logo.isNull())
            MainLogo = QImage::fromData(logo.value().toByteArray());
        BeginYearDate = dateTimeOf(q.fieldByName(u"Year_BeginDate"_s));
        EndYearDate = dateTimeOf(q.fieldByName(u"Year_LastDate"_s));
        ThisYearIsActive = q.fieldByName(u"Editable_DB"_s).asInteger() == 1;
    }

    if (!AcitveDbName.isEmpty() && !Is_DB_InDbCatalog(AcitveDbName) && !Attach_If_find_DB(AcitveDbName)) {
        AcitveDbName.clear();
        RequestTerminate();
    }

    if (Active_Year_Id > 0) {
        ActiveYearCloseFlags = {};
        TMSQuery flags(*MDB_Connection);
        flags.setSqlText(uR"(
SELECT Create_Next_Year, Trans_Kala, Trans_Cheqe, Close_TmpAcc, Close_PerAcc, Trans_Hesab
FROM Years WHERE Co_Id = :Co_Id AND Year_Id = :Year_Id)"_s);
        flags.setParam(u"Co_Id"_s, Active_Co_Id);
        flags.setParam(u"Year_Id"_s, Active_Year_Id);
        flags.open();
        if (!flags.isEmpty()) {
            const std::pair<const char*, YearCloseFlag> columns[] = {
                {"Create_Next_Year", YearCloseFlag::Create_Next_Year},
                {"Trans_Kala", YearCloseFlag::Trans_Kala},
                {"Trans_Cheqe", YearCloseFlag::Trans_Cheqe},
                {"Close_TmpAcc", YearCloseFlag::Close_TmpAcc},
                {"Close_PerAcc", YearCloseFlag::Close_PerAcc},
                {"Trans_Hesab", YearCloseFlag::Trans_Hesab},
            };
            for (const auto& [column, flag] : columns)
                ActiveYearCloseFlags.setFlag(flag,
                                             flags.fieldByName(QString::fromLatin1(column)).asBoolean());
        }

        TMSQuery predecessor(*MDB_Connection);
        predecessor.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM Years WHERE Next_Year_Id = :Year_Id)sql"_s);
        predecessor.setParam(u"Year_Id"_s, Active_Year_Id);
        predecessor.open();
        ThisYearIsFirst = predecessor.fieldByName(u"N"_s).asInteger() == 0;
    }
}

bool TFDM0::Is_DB_InDbCatalog(const QString& DB_Name)
{
    return m_engine && m_engine->databaseExists(DB_Name);
}

bool TFDM0::Attach_If_find_DB(const QString& ActiveDB_Name)
{
    const QString fileName = ActiveDB_Name + u"_Data"_s;
    QString data = FindInstallationFile(fileName);
    if (data.isEmpty()) {
        ShowInfoMessage(u"لطفاً فايل داده ها را انتخاب نماييد."_s);
        QFileDialog dialog(nullptr, u"انتخاب فايل حاوي داده ها"_s);
        dialog.setObjectName(u"OpenDialog1"_s);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({u"DataBase file (%1)"_s.arg(fileName), u"All Files (*.*)"_s});
        const QDir start(QDir(AppFolder).filePath(EditionName));
        dialog.setDirectory(start.exists() ? start.absolutePath() : AppFolder);
        if (ModalRunner::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            data = dialog.selectedFiles().first();
    }
    if (data.isEmpty()) {
        ShowInfoMessage(u"Cant Find Databse Files, Data Or Log\r\n"
                        "اطلاعات مربوط به سال مالي شرکت مورد نظر در سيستم وجود ندارد\r\n"
                        "لطفاً با مسئول پشتيباني سيستم تماس بگيريد!!!"_s);
        return false;
    }
    if (!Attach_DB(ActiveDB_Name, data)) {
        ShowInfoMessage(u"find files! But Cant attach DB(App) In Application Directory\r\n"
                        "ناتواني در اتصال فايلهاي مربوط به داده ها به بانک اطلاعاتي\r\n"
                        "لطفاً با مسئول پشتيباني سيستم تماس بگيريد!!!"_s);
        return false;
    }
    return true;
}

bool TFDM0::KillActiveDbUser(int UserSPID)
{
    return KillDbUsers(AcitveDbName, UserSPID);
}

bool TFDM0::KillDbUsers(const QString& dbName, int UserSPID)
{
    MsSp1->setStoredProcName(u"usp_KillUsers;1"_s);
    MsSp1->setParam(u"dbname"_s, dbName);
    MsSp1->setParam(u"SelectedSpId"_s, UserSPID == -1 ? QVariant() : QVariant(UserSPID));
    try {
        MsSp1->execProc();
    } catch (const engine::EngineError& e) {
        LogError(u"FDM0"_s, e.serverMessage());
        return false;
    }
    return MsSp1->returnValue() == 1;
}
