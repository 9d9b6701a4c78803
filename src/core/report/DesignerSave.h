#pragma once

// Saving what the designer made: the template file in the report folder and its RepItem row of the
// master database, always together. The opener of the designer sets the state (a new template or an
// existing one, the group, the base name); the designer's save and save-as commands call the handler.

#include "core/data/DocumentKinds.h"

#include <QByteArray>
#include <QString>

namespace engine
{
class Connection;
}

namespace report
{

class Report;

// The highest copy number a base template can have: copies are named with four digits.
constexpr int MaxTemplateCopies = 9999;

// Writes the bytes to a file beside `path` and renames it over `path`, so a failure leaves the earlier
// file whole. False (and `error` set) when it could not.
bool ReplaceFileWith(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A name as typed into the save dialog: its folder and one ".fr3" (any case) taken off.
QString TemplateNameOf(const QString& typed);

class TReportDesignerSave
{
public:
    TReportDesignerSave() = default;
    void setMaster(engine::Connection* master, int companyId, const QString& reportFolder)
    {
        m_master = master;
        m_companyId = companyId;
        m_reportFolder = reportFolder;
    }
    QString reportFolder() const { return m_reportFolder; }

    // Set by whoever opens the designer.
    Type_DesignerState DesignerState = DS_New;
    int RepGroupId = 0;
    QString BaseRepFileName;

    // The save event: `xml` is what the designer writes (the report's template when empty). A new
    // template asks for its name and a description and gets a row; an existing one is rewritten, file
    // and row; save-as writes a copy "<base><nnnn>" with a row naming its base, and leaves the base as it
    // is. A cancelled dialog writes nothing. Always false (the designer keeps its modified mark); whether
    // anything was written is lastSaved().
    bool frxDesigner1SaveReport(Report& report, bool SaveAs, const QByteArray& xml = {});

    // The file the last save wrote (RepFileName + ".fr3" in the report folder); empty when it wrote
    // nothing.
    QString lastSaved() const { return m_lastSaved; }

private:
    // Inserts the row and writes the file as one unit; false (told to the user) on a refusal.
    bool insertRow(const QByteArray& xml, const QString& fileName, const QString& userName, bool copy);
    bool rewriteRow(const QByteArray& xml, const QString& fileName);
    bool askFileName(const QString& suggested, QString& typed);
    QString filePathOf(const QString& fileName) const;

    engine::Connection* m_master = nullptr;
    int m_companyId = 0;
    QString m_reportFolder;
    QString m_lastSaved;
};

} // namespace report
