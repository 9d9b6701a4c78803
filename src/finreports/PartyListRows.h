#pragma once

// What the party lists' forms share over their rows: the name search and the row action (the note of the
// hinted column, else the party's statement over a range).

#include "server/engine/ResultSet.h"

#include <QString>

class QTableView;

namespace finreports
{

struct ReportFormSpec;

// The rows whose `field` holds every word of `text`, in any order and case; every row without words.
engine::ResultSet rowsWithWords(const engine::ResultSet& all, const QString& field, const QString& text);

// The fields of a list's row action.
struct PartyRowFields {
    QString hinted; // the column whose double click shows a note that is not empty
    QString note;
    QString code;
    QString name;
};

// The focused cell of `grid` over `rows`: on the hinted column of a row with a note the note in a hint
// titled "يادآوري :"; else, with the statement right, "OpenPartyStatement" over from..to (else the
// no-access message). Nothing on an empty list.
void runPartyRowAction(QTableView* grid, const ReportFormSpec& spec, const engine::ResultSet& rows,
                       const PartyRowFields& fields, const QString& from, const QString& to);

// The fiscal year's first and last day as Solar text (empty without the year's values).
QString fiscalYearStart();
QString fiscalYearEnd();

} // namespace finreports
