/*
 * Holds a template with its data, variables and functions, and turns them into pages on demand.
 * Data flows from the bindings through ReportPreparer into m_prepared, which print, showPreview
 * and exportTo then read. The flag m_isPrepared ties the methods together: a change to template,
 * binding or variable lowers it, a successful prepare raises it, and the output methods prepare
 * again when it is down. Names of datasets and variables are upper-cased on every access, so
 * lookups ignore case.
 */
#include "Report.h"

#include "ReportPreparer.h"
#include "ReportPreview.h"

#include "core/data/TMSDataSet.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::Literals::StringLiterals;

namespace report
{

Report::Report(QObject* parent) : QObject(parent) {}

Report::~Report() = default;

void Report::clear()
{
    // Print options are not part of the reset and carry over to the next report.
    m_design = ReportTemplate();
    m_fileName.clear();
    m_bindings.clear();
    m_variables.clear();
    m_functions = FunctionRegistry();
    clearPrepared();
}

void Report::loadFromFile(const QString& filePath)
{
    // load runs before any member is touched, so an exception leaves the template, file name and
    // pages as they were.
    m_design = ReportTemplate::load(filePath);
    m_fileName = filePath;
    clearPrepared();
}

void Report::loadFromXml(const QByteArray& xml)
{
    // The file name is not changed, so a name from an earlier load remains.
    m_design = ReportTemplate::fromXml(xml);
    clearPrepared();
}

void Report::saveToFile(const QString& filePath) const
{
    m_design.save(filePath);
    // Saving is const for the template, yet the remembered name must follow the file. It is set
    // only after save returns, so a save that throws keeps the old name.
    const_cast<Report*>(this)->m_fileName = filePath;
}

QByteArray Report::saveToXml() const
{
    return m_design.toXml();
}

bool Report::setObjectText(const QString& objectName, const QString& text)
{
    ReportObject* object = m_design.findObject(objectName);
    if (!object)
        return false;
    object->text = text;
    // The field link is dropped along with the old text, so the object is left with the given text
    // as its only content.
    object->dataField.clear();
    m_isPrepared = false;
    return true;
}

void Report::bindDataSet(const QString& name, const TMSDataSet* dataSet, const QStringList& moneyFields)
{
    Binding binding;
    binding.name = name;
    binding.dataSet = dataSet;
    binding.moneyFields = moneyFields;
    // The upper-cased key makes "Sales" and "SALES" one binding: the later call replaces the
    // earlier, whether that was a dataset or a table. The name as given is kept for display.
    m_bindings.insert(name.toUpper(), std::move(binding));
    m_isPrepared = false;
}

void Report::bindTable(const QString& name, engine::ResultSet table, const QStringList& moneyFields)
{
    Binding binding;
    binding.name = name;
    // dataSet stays null here, and that null is how boundFields knows to take the columns from the
    // table.
    binding.table = std::move(table);
    binding.moneyFields = moneyFields;
    m_bindings.insert(name.toUpper(), std::move(binding));
    m_isPrepared = false;
}

void Report::unbind(const QString& name)
{
    m_bindings.remove(name.toUpper());
    m_isPrepared = false;
}

bool Report::isBound(const QString& name) const
{
    return m_bindings.contains(name.toUpper());
}

QStringList Report::boundDataSets() const
{
    QStringList names;
    for (const Binding& b : m_bindings)
        names << b.name;
    // QHash has no stable order, so the list is sorted to look the same each time.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList Report::boundFields(const QString& name) const
{
    const auto it = m_bindings.constFind(name.toUpper());
    if (it == m_bindings.cend())
        return {};
    return it->dataSet ? it->dataSet->fields() : it->table.columns;
}

void Report::setVariable(const QString& name, const QVariant& value)
{
    m_variables.insert(name.toUpper(), value);
    m_isPrepared = false;
}

QVariant Report::variable(const QString& name) const
{
    return m_variables.value(name.toUpper());
}

void Report::clearVariables()
{
    m_variables.clear();
    m_isPrepared = false;
}

void Report::prepare()
{
    // The page total is unknown in the first pass, which runs with 0. If the template mentions
    // TotalPages, a second pass gets the count: a first result of 7 pages is laid out again with
    // 7.
    PreparedReport result = ReportPreparer(*this, 0).run();
    if (ReportPreparer::templateMentions(m_design, u"TotalPages"_s))
        result = ReportPreparer(*this, result.pageCount()).run();
    // Stored only after both passes succeed; an exception leaves the earlier pages in place.
    m_prepared = std::move(result);
    m_isPrepared = true;
}

void Report::clearPrepared()
{
    m_prepared = PreparedReport();
    m_isPrepared = false;
}

PrintResult Report::print(QPrinter* printer)
{
    if (!m_isPrepared)
        prepare();
    PrintResult result = printReport(m_prepared, m_printOptions, printer);
    // A cancelled print sends no signal, so listeners may treat afterPrint as proof that pages
    // went out.
    if (result.printed)
        emit afterPrint(result);
    return result;
}

ReportPreview* Report::showPreview(QMdiArea* area)
{
    if (!m_isPrepared)
        prepare();
    auto* preview = new ReportPreview(area);
    // The preview deletes itself on closing, so callers must not keep the returned pointer beyond
    // that.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setReport(m_prepared);
    preview->setPrintOptions(m_printOptions);
    // The report may be cleared and reloaded while the preview is open; the preview keeps its pages.
    connect(preview, &ReportPreview::printed, this, [this](const PrintResult& result) {
        if (result.printed)
            emit afterPrint(result);
    });
    const QString title = m_design.name.isEmpty() ? tr("پيش نمايش") : m_design.name;
    preview->setWindowTitle(title);
    if (area) {
        QMdiSubWindow* window = area->addSubWindow(preview);
        // The MDI frame needs the attribute too; otherwise closing would only hide it and leave it
        // in the area.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    } else {
        preview->show();
    }
    return preview;
}

void Report::exportTo(ExportFormat format, const QString& filePath, const ExportOptions& options)
{
    if (!m_isPrepared)
        prepare();
    exportReport(m_prepared, format, filePath, options);
}

} // namespace report
