// The active company and fiscal year of TFDM0, and the database services the company functions use.
#include "UDM0.h"

#include "core/base/ErrorLog.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QDir>
#include <QFileDialog>

namespace
{

// Editable_DB: the company's last year is editable; an earlier year until its balances were carried
// into the next year (Trans_Hesab). A company without an Active_Year row has no last year.
const QString kYearColumns = QStringLiteral(R"(
SELECT C.Co_Id, Y.Year_Id, Y.Year_Name, Y.Year_DbNAme, C.Co_Name, C.Co_Logo, Y.Year_BeginDate,
       Y.Year_LastDate, C.Co_Tel1,
       CASE WHEN Y.Year_Id = AY.L_Year THEN 1 WHEN Y.Trans_Hesab = 0 THEN 1 ELSE 0 END AS Editable_DB
)");

const QString kActiveYear = kYearColumns + QStringLiteral(R"(
FROM Active_Co AC
JOIN Company C ON C.Co_Id = AC.Co_Id
JOIN Active_Year AY ON AY.Co_Id = C.Co_Id
JOIN Years Y ON Y.Co_Id = C.Co_Id AND Y.Year_Id = AY.A_Year
ORDER BY C.Co_Id
LIMIT 1)");

const QString kGivenYear = kYearColumns + QStringLiteral(R"(
FROM Company C
JOIN Years Y ON Y.Co_Id = C.Co_Id
LEFT JOIN Active_Year AY ON AY.Co_Id = C.Co_Id
WHERE C.Co_Id = :Co_Id AND Y.Year_Id = :Year_Id)");

QDateTime dateTimeOf(const FieldValue& f)
{
    if (f.isNull())
        return {};
    const QString text = f.asString().trimmed();
    QDateTime d = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return d.isValid() ? d : QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

void TFDM0::ReadActiveCoProp(int Co_ID, int Year_ID)
{
    if (!m_engine)
        throw engine::EngineError(engine::Phase::Connect,
                                  QStringLiteral("The master database is not connected."));
    MainLogo = QImage();
    SqlServerVersion = SqlServerVersionFor(m_engine->serverVersion());

    TMSQuery q(*MDB_Connection);
    const bool active = Co_ID == -1 && Year_ID == -1;
    q.setSqlText(active ? kActiveYear : kGivenYear);
    if (!active) {
        q.setParam(QStringLiteral("Co_Id"), Co_ID);
        q.setParam(QStringLiteral("Year_Id"), Year_ID);
    }
    q.open();
    if (q.isEmpty()) {
        AcitveDbName.clear();
    } else {
        Active_Co_Id = q.fieldByName(QStringLiteral("Co_Id")).asInteger();
        Active_Year_Id = q.fieldByName(QStringLiteral("Year_Id")).asInteger();
        AcitveDbName = q.fieldByName(QStringLiteral("Year_DbNAme")).asString();
        Co_Name = q.fieldByName(QStringLiteral("Co_Name")).asString();
        Co_Tel = q.fieldByName(QStringLiteral("Co_Tel1")).asString();
        Co_A_Year = q.fieldByName(QStringLiteral("Year_Name")).asString();
        const FieldValue logo = q.fieldByName(QStringLiteral("Co_Logo"));
        if (!logo.isNull())
            MainLogo = QImage::fromData(logo.value().toByteArray());
        BeginYearDate = dateTimeOf(q.fieldByName(QStringLiteral("Year_BeginDate")));
        EndYearDate = dateTimeOf(q.fieldByName(QStringLiteral("Year_LastDate")));
        ThisYearIsActive = q.fieldByName(QStringLiteral("Editable_DB")).asInteger() == 1;
    }

    if (!AcitveDbName.isEmpty() && !Is_DB_InDbCatalog(AcitveDbName) && !Attach_If_find_DB(AcitveDbName)) {
        AcitveDbName.clear();
        RequestTerminate();
    }

    if (Active_Year_Id > 0) {
        ActiveYearCloseFlags = {};
        TMSQuery flags(*MDB_Connection);
        flags.setSqlText(QStringLiteral(R"(
SELECT Create_Next_Year, Trans_Kala, Trans_Cheqe, Close_TmpAcc, Close_PerAcc, Trans_Hesab
FROM Years WHERE Co_Id = :Co_Id AND Year_Id = :Year_Id)"));
        flags.setParam(QStringLiteral("Co_Id"), Active_Co_Id);
        flags.setParam(QStringLiteral("Year_Id"), Active_Year_Id);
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
        predecessor.setSqlText(
            QStringLiteral("SELECT COUNT(*) AS N FROM Years WHERE Next_Year_Id = :Year_Id"));
        predecessor.setParam(QStringLiteral("Year_Id"), Active_Year_Id);
        predecessor.open();
        ThisYearIsFirst = predecessor.fieldByName(QStringLiteral("N")).asInteger() == 0;
    }
}

bool TFDM0::Is_DB_InDbCatalog(const QString& DB_Name)
{
    return m_engine && m_engine->databaseExists(DB_Name);
}

bool TFDM0::Attach_If_find_DB(const QString& ActiveDB_Name)
{
    const QString fileName = ActiveDB_Name + QStringLiteral("_Data");
    QString data = FindInstallationFile(fileName);
    if (data.isEmpty()) {
        ShowInfoMessage(QStringLiteral("لطفاً فايل داده ها را انتخاب نماييد."));
        QFileDialog dialog(nullptr, QStringLiteral("انتخاب فايل حاوي داده ها"));
        dialog.setObjectName(QStringLiteral("OpenDialog1"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(
            {QStringLiteral("DataBase file (%1)").arg(fileName), QStringLiteral("All Files (*.*)")});
        const QDir start(QDir(AppFolder).filePath(EditionName));
        dialog.setDirectory(start.exists() ? start.absolutePath() : AppFolder);
        if (ModalRunner::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            data = dialog.selectedFiles().first();
    }
    if (data.isEmpty()) {
        ShowInfoMessage(QStringLiteral("Cant Find Databse Files, Data Or Log\r\n"
                                       "اطلاعات مربوط به سال مالي شرکت مورد نظر در سيستم وجود ندارد\r\n"
                                       "لطفاً با مسئول پشتيباني سيستم تماس بگيريد!!!"));
        return false;
    }
    if (!Attach_DB(ActiveDB_Name, data)) {
        ShowInfoMessage(QStringLiteral("find files! But Cant attach DB(App) In Application Directory\r\n"
                                       "ناتواني در اتصال فايلهاي مربوط به داده ها به بانک اطلاعاتي\r\n"
                                       "لطفاً با مسئول پشتيباني سيستم تماس بگيريد!!!"));
        return false;
    }
    return true;
}

bool TFDM0::KillActiveDbUser(int UserSPID)
{
    MsSp1->setStoredProcName(QStringLiteral("usp_KillUsers;1"));
    MsSp1->setParam(QStringLiteral("dbname"), AcitveDbName);
    MsSp1->setParam(QStringLiteral("SelectedSpId"), UserSPID == -1 ? QVariant() : QVariant(UserSPID));
    try {
        MsSp1->execProc();
    } catch (const engine::EngineError& e) {
        LogError(QStringLiteral("FDM0"), e.serverMessage());
        return false;
    }
    return MsSp1->returnValue() == 1;
}
