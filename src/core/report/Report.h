#pragma once

#include "PreparedReport.h"
#include "ReportExpression.h"
#include "ReportOutput.h"
#include "ReportTemplate.h"

#include "server/engine/ResultSet.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QMdiArea;
class TMSDataSet;

namespace report
{

class ReportPreview;

// The one report object a program prints through: a template, the data bound to it, variables and
// functions, and the last prepared result. Typical use:
//
//     report.clear();
//     report.loadFromFile(folder + name);          // ReportError when missing or unreadable
//     report.setObjectText("MemoTitle", title);
//     report.setVariable("FromDate", from);
//     report.bindDataSet("Sales", &query);          // TMSQuery / TMSDataSet, not owned
//     report.prepare();                             // ReportError naming the object and expression
//     report.print(options) / report.showPreview(mdiArea) / exportPdf(report.prepared(), path)
class Report : public QObject
{
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    // Drops the template, bindings, variables, own functions and the prepared pages.
    void clear();

    // Loading replaces the template and keeps bindings and variables; on failure (ReportError) the
    // report is left as it was.
    void loadFromFile(const QString& filePath);
    void loadFromXml(const QByteArray& xml);
    void saveToFile(const QString& filePath) const;
    QByteArray saveToXml() const;
    // The file the template was last loaded from or saved to; empty for a new one.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& filePath) { m_fileName = filePath; }

    // Changing the template, the data, the variables or the functions makes the prepared pages stale:
    // print, showPreview and exportTo prepare again first. The non-const design() counts as a change.
    ReportTemplate& design()
    {
        m_isPrepared = false;
        return m_design;
    }
    const ReportTemplate& design() const { return m_design; }
    void setDesign(ReportTemplate design)
    {
        m_design = std::move(design);
        m_isPrepared = false;
    }
    // Sets the text of a named text object; false when the template has none of that name.
    bool setObjectText(const QString& objectName, const QString& text);

    // Datasets by name (the name templates write before ."Field"; the empty name is allowed). A TMSDataSet
    // is read when the report is prepared, at its current row outside the band that runs over it; it must
    // outlive prepare(). A table is copied in.
    // Money columns hold ten-thousandths as integers; naming them in `moneyFields` makes templates see
    // the amounts (Currency), so sums stay exact and 12345000 prints as 1234.5.
    void bindDataSet(const QString& name, const TMSDataSet* dataSet, const QStringList& moneyFields = {});
    void bindTable(const QString& name, engine::ResultSet table, const QStringList& moneyFields = {});
    void unbind(const QString& name);
    bool isBound(const QString& name) const;
    // The bound names as given, and the fields of one (what the designer offers for [expressions]).
    QStringList boundDataSets() const;
    QStringList boundFields(const QString& name) const;
    // The variables set through setVariable (upper-cased names).
    QStringList variableNames() const { return m_variables.keys(); }

    // A value set here wins over the template's variable of that name (names ignore case).
    void setVariable(const QString& name, const QVariant& value);
    QVariant variable(const QString& name) const;
    void clearVariables();

    // Functions of this report only; FunctionRegistry::global() holds those every report knows.
    FunctionRegistry& functions()
    {
        m_isPrepared = false;
        return m_functions;
    }
    void registerFunction(const QString& name, ReportFunction function)
    {
        m_functions.add(name, std::move(function));
        m_isPrepared = false;
    }

    // Lays the bands out into pages (twice when a text mentions TotalPages). Throws ReportError; the
    // previous prepared pages stay on failure.
    void prepare();
    // The pages of the last successful prepare (possibly stale: see isPrepared).
    const PreparedReport& prepared() const { return m_prepared; }
    // Whether prepared() reflects the template, data and variables as they are now.
    bool isPrepared() const { return m_isPrepared; }
    void clearPrepared();

    PrintOptions& printOptions() { return m_printOptions; }
    const PrintOptions& printOptions() const { return m_printOptions; }

    // Prepares when not prepared, then prints with printOptions(); emits afterPrint when pages went out.
    PrintResult print(QPrinter* printer = nullptr);
    // Prepares when not prepared and opens a preview of the pages: an MDI child of `area` when given,
    // else a top-level window. The preview owns a copy of the pages.
    ReportPreview* showPreview(QMdiArea* area = nullptr);
    // Prepares when not prepared and writes the pages.
    void exportTo(ExportFormat format, const QString& filePath, const ExportOptions& options = {});

signals:
    void afterPrint(const report::PrintResult& result);

private:
    friend class ReportPreparer;
    struct Binding {
        QString name;
        const TMSDataSet* dataSet = nullptr;
        engine::ResultSet table;
        QStringList moneyFields;
    };

    ReportTemplate m_design;
    QString m_fileName;
    QHash<QString, Binding> m_bindings;   // by name, case-insensitive (upper-cased key)
    QHash<QString, QVariant> m_variables; // by upper-cased name
    FunctionRegistry m_functions;
    PreparedReport m_prepared;
    bool m_isPrepared = false;
    PrintOptions m_printOptions;
};

} // namespace report
