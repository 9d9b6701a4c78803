#pragma once

// A print job prepared over the template every new company is given for its base report, as the print
// would run it: the job's datasets, texts and variables bound, the report prepared; the test then reads
// what the first page says.

#include "core/report/Report.h"
#include "core/report/TemplatePrint.h"
#include "server/core/DefaultTemplates.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport
{

// The shipped template of a file name; empty when none ships.
inline QByteArray shippedTemplate(const QString& file)
{
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == file)
            return t.data;
    return {};
}

// Every text of `texts` on the first page of the job printed through the shipped template `file` (a fixed
// file, or the base report's own).
inline void expectShippedPrint(const QString& file, const report::TemplatePrintJob& job,
                               const QStringList& texts)
{
    SCOPED_TRACE(file.toStdString());
    const QByteArray xml = shippedTemplate(file);
    ASSERT_FALSE(xml.isEmpty()) << "the template ships";
    report::Report rep;
    rep.loadFromXml(xml);
    for (const auto& set : job.dataSets)
        rep.bindTable(set.name, set.rows, set.moneyFields);
    for (auto it = job.objectTexts.begin(); it != job.objectTexts.end(); ++it)
        rep.setObjectText(it.key(), it.value().toString());
    for (auto it = job.variables.begin(); it != job.variables.end(); ++it)
        rep.setVariable(it.key(), it.value());
    ASSERT_NO_THROW(rep.prepare());
    ASSERT_GE(rep.prepared().pageCount(), 1);
    for (const QString& t : texts)
        EXPECT_TRUE(rep.prepared().pages[0].containsText(t)) << t.toStdString();
}

inline void expectShippedPrint(const report::TemplatePrintJob& job, const QStringList& texts)
{
    expectShippedPrint(job.baseReport, job, texts);
}

} // namespace testsupport
