#pragma once

// What design mode shows where the report designer is not registered (programs and tests without the
// report forms): the template's pages, bands and objects, read-only, with the file it came from.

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
