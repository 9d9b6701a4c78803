#pragma once

// What design mode shows until the report designer is part of the program: the template's pages, bands
// and objects, read-only, with the file it came from.

#include <QDialog>

class QTreeWidget;

namespace report
{

class Report;

class TFReportOutline : public QDialog
{
    Q_OBJECT
public:
    TFReportOutline(const Report& report, QWidget* owner = nullptr);

    QTreeWidget* Tree = nullptr;
};

} // namespace report
