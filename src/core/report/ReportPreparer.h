#pragma once

#include "Report.h"

namespace report
{

// Lays a report's bands out into pages. One instance per pass; Report::prepare runs it.
class ReportPreparer : public ExpressionScope
{
public:
    ReportPreparer(const Report& report, int totalPages);
    ~ReportPreparer() override;

    PreparedReport run();
    // Whether any text of the template mentions the variable (TotalPages needs a second pass).
    static bool templateMentions(const ReportTemplate& design, const QString& name);

    QVariant field(const QString& dataSet, const QString& fieldName) const override;
    std::optional<QVariant> variable(const QString& name) const override;
    const FunctionInfo* function(const QString& name) const override;
    void forEachAggregateRow(const std::function<void()>& each) const override;

private:
    struct Source;
    struct Layout;
    struct State;

    void preparePage(const PageTemplate& page);
    void startPage();
    void finishPage();
    bool printBand(const Band& band, const QVector<int>* aggregateRows, bool mayBreak = true);
    bool printCell(const Band& band, const QVector<int>* aggregateRows);
    double measureBand(const Band& band, QVector<PreparedObject>& objects);
    PreparedObject prepareObject(const ReportObject& object);
    const TextTemplate& textTemplate(const ReportObject& object) const;
    Source& requireSource(const QString& name) const;

    const Report& m_report;
    int m_totalPages;
    std::unique_ptr<State> m_state;
};

} // namespace report
