/*
 * Saves a template in two places, as a row of RepItem and as a file in m_reportFolder, with the
 * same bytes in both. frxDesigner1SaveReport chooses between rewriting the opened report, adding a
 * numbered copy and adding a new report, and hands over to rewriteRow or insertRow. Both write the
 * row inside a transaction, then the file, then commit, so that a failed file write rolls the row
 * back and a failed commit takes the file back. m_lastSaved stays empty unless the commit went
 * through.
 */
#include "DesignerSave.h"

#include "Report.h"
#include "UReportPrint.h"

#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Connection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

const QString kExtension = u".fr3"_s;

QString withExtension(const QString& name)
{
    return name + kExtension;
}

} // namespace

// Writes the bytes to a neighbour file and renames it over the path, so a failed write leaves the
// earlier file whole. The neighbour is in the same folder, which keeps the rename within one file
// system. std::filesystem::rename replaces an existing target, which QFile::rename refuses to do.
bool ReplaceFileWith(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString beside = path + u".new~"_s;
    QFile file(beside);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        if (error)
            *error = file.errorString();
        file.close();
        QFile::remove(beside);
        return false;
    }
    file.close();
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(beside).toStdString(), QFile::encodeName(path).toStdString(),
                            ec);
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        QFile::remove(beside);
        return false;
    }
    return true;
}

// Reduces a typed path to a bare name: C:\Reports\Sales.FR3 gives Sales. Backslashes are replaced
// by hand because fromNativeSeparators converts them only on Windows. The result can be empty, as
// for .fr3 alone.
QString TemplateNameOf(const QString& typed)
{
    QString name = QFileInfo(QDir::fromNativeSeparators(typed).replace(u'\\', u'/')).fileName().trimmed();
    if (name.endsWith(kExtension, Qt::CaseInsensitive))
        name.chop(kExtension.size());
    return name;
}

QString TReportDesignerSave::filePathOf(const QString& fileName) const
{
    return QDir(m_reportFolder).filePath(withExtension(fileName));
}

bool TReportDesignerSave::askFileName(const QString& suggested, QString& typed)
{
    QFileDialog dialog(QApplication::activeWindow(), u"ذخيره گزارش"_s, m_reportFolder,
                       u"فايل گزارش(Fr3) (*.Fr3 *.fr3)"_s);
    dialog.setObjectName(u"SaveDialog1"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    typed = dialog.selectedFiles().first();
    return !TemplateNameOf(typed).isEmpty();
}

// The result is false on every path, so success shows in m_lastSaved and not in the return value.
// Bytes in given take the place of the report's own XML unless empty.
bool TReportDesignerSave::frxDesigner1SaveReport(Report& report, bool SaveAs, const QByteArray& given)
{
    m_lastSaved.clear();
    const QByteArray xml = given.isEmpty() ? report.saveToXml() : given;
    if (!m_master) {
        ShowInfoMessage(u"ارتباط با پايگاه داده برقرار نيست ."_s);
        return false;
    }
    // A report without a file name has no row to look up by name, so it is saved as a new one.
    if (DesignerState == DS_Edit && report.fileName().isEmpty())
        DesignerState = DS_New;

    if (DesignerState == DS_Edit) {
        if (!SaveAs)
            return rewriteRow(xml, TemplateNameOf(report.fileName())), false;
        if (BaseRepFileName.isEmpty())
            BaseRepFileName = report.fileName();
        BaseRepFileName = TemplateNameOf(BaseRepFileName);
        const int copies = m_master
                               ->scalar(uR"sql(SELECT COUNT(*) FROM RepItem
                                               WHERE Co_ID = :Co AND BaseOnName = :Base)sql"_s,
                                        {{u"Co"_s, m_companyId}, {u"Base"_s, BaseRepFileName}})
                               .toInt();
        if (copies + 1 > MaxTemplateCopies) {
            ShowInfoMessage(u"اين گزارش %1 نسخه دارد . امکان ايجاد نسخه ديگري وجود ندارد."_s.arg(copies));
            return false;
        }
        // With two copies of Sales on record the next one becomes Sales0003, the number padded to
        // four digits.
        const QString copyName = BaseRepFileName + u"%1"_s.arg(copies + 1, 4, 10, QLatin1Char('0'));
        QString typed;
        if (!askFileName(withExtension(copyName), typed))
            return false; // a cancelled save-as writes nothing
        // The typed name goes only into RepUserName; the row's file name and the file itself use
        // copyName.
        insertRow(xml, copyName, TemplateNameOf(typed), true);
        return false;
    }

    QString typed;
    if (!askFileName({}, typed))
        return false;
    const QString name = TemplateNameOf(typed);
    insertRow(xml, name, name, false);
    return false;
}

bool TReportDesignerSave::insertRow(const QByteArray& xml, const QString& fileName, const QString& userName,
                                    bool copy)
{
    if (!IsSafeReportFileName(fileName)) {
        ShowInfoMessage(u"نام فايل گزارش معتبر نمي باشد ."_s);
        return false;
    }
    const engine::Params byName{{u"Co"_s, m_companyId}, {u"Name"_s, fileName}};
    if (m_master
            ->scalar(uR"sql(SELECT COUNT(*) FROM RepItem WHERE Co_ID = :Co AND RepFileName = :Name)sql"_s,
                     byName)
            .toInt() > 0) {
        ShowInfoMessage(u"گزارشي با نام \"%1\" از قبل وجود دارد ."_s.arg(fileName));
        return false;
    }
    // Asked before the transaction begins, so none is held open while the dialog waits. Cancelling
    // here does not stop the save; it stores a null description.
    QString description;
    const bool described = InputTextBox(QApplication::font(), u"ورود شرح "_s,
                                        u"در صورت تمايل شرح گزارش را وارد نمائيد"_s, QString(), description);

    const QString path = filePathOf(fileName);
    engine::Transaction tx(*m_master);
    QVariant baseId;
    if (copy)
        baseId = m_master->scalar(
            uR"sql(SELECT RepId FROM RepItem WHERE Co_ID = :Co AND RepFileName = :Name)sql"_s,
            {{u"Co"_s, m_companyId}, {u"Name"_s, BaseRepFileName}});
    m_master->exec(uR"sql(
        INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName, RepUserDesc, BaseOnName, BaseOnID,
                             RepFileSize, RepFileData, IsReadOnly)
        VALUES (:Co, :Group, :Name, :User, :Desc, :BaseName, :BaseId, :Size, :Data, 0))sql"_s,
                   {{u"Co"_s, m_companyId},
                    {u"Group"_s, RepGroupId > 0 ? QVariant(RepGroupId) : QVariant()},
                    {u"Name"_s, fileName},
                    {u"User"_s, userName},
                    {u"Desc"_s, described ? QVariant(description) : QVariant()},
                    {u"BaseName"_s, copy ? QVariant(BaseRepFileName) : QVariant()},
                    {u"BaseId"_s, copy ? baseId : QVariant()},
                    {u"Size"_s, int(xml.size())},
                    {u"Data"_s, xml}});
    QString error;
    // The file is written while the row can still be rolled back; after a commit, a failed write
    // would leave a row without its file.
    if (!ReplaceFileWith(path, xml, &error)) {
        ShowInfoMessage(u"فايل گزارش ذخيره نشد .\r\n"_s + QDir::toNativeSeparators(path) + u"\r\n"_s + error);
        return false; // the row rolls back with the transaction
    }
    try {
        tx.commit();
    } catch (...) {
        QFile::remove(path); // a new name: no earlier file to keep
        throw;
    }
    m_lastSaved = path;
    return true;
}

bool TReportDesignerSave::rewriteRow(const QByteArray& xml, const QString& fileName)
{
    if (!IsSafeReportFileName(fileName)) {
        ShowInfoMessage(u"نام فايل گزارش معتبر نمي باشد ."_s);
        return false;
    }
    // A later save-as counts and links its copies under this name.
    BaseRepFileName = fileName;
    const QString path = filePathOf(fileName);
    // The earlier bytes are kept in memory, because the file is replaced before the commit and may
    // have to be put back.
    QFile old(path);
    const bool hadFile = old.open(QIODevice::ReadOnly);
    const QByteArray before = hadFile ? old.readAll() : QByteArray();
    old.close();

    engine::Transaction tx(*m_master);
    // The row by its name: a file name is unique in the company, whatever group the opener assumed.
    m_master->exec(
        uR"sql(
        UPDATE RepItem SET RepFileSize = :Size, RepFileData = :Data
        WHERE Co_ID = :Co AND RepFileName = :Name)sql"_s,
        {{u"Co"_s, m_companyId}, {u"Name"_s, fileName}, {u"Size"_s, int(xml.size())}, {u"Data"_s, xml}});
    QString error;
    if (!ReplaceFileWith(path, xml, &error)) {
        ShowInfoMessage(u"فايل گزارش ذخيره نشد .\r\n"_s + QDir::toNativeSeparators(path) + u"\r\n"_s + error);
        return false;
    }
    try {
        tx.commit();
    } catch (...) {
        // The commit failed, so the file goes back as well: to its earlier bytes, or away if none
        // could be read before. The exception still reaches the caller.
        if (hadFile)
            ReplaceFileWith(path, before);
        else
            QFile::remove(path);
        throw;
    }
    m_lastSaved = path;
    return true;
}

} // namespace report
