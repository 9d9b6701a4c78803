/*
 * Offers the copies of a base report for one print, together with a printer. Init looks the base
 * up by file name and runs the dialog modally only when at least one copy exists; otherwise it
 * answers 0 without showing anything. Grid rows and m_fileNames are filled in the same loop and
 * share one index, which B_SelectClick uses to set ReportName. A double click and the select
 * button both end there with result 1, while the cancel button and Escape in the grid end with 2.
 */
#include "USelectReport.h"

#include "ReportOutput.h"

#include "core/data/TMSConnection.h"
#include "core/ui/ModalRunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report
{

TFSelectReport::TFSelectReport(TMSConnection* master, int companyId, QWidget* owner)
    : QDialog(owner), m_master(master), m_companyId(companyId)
{
    setObjectName(u"FSelectReport"_s);
    setWindowTitle(u"انتخاب گزارش"_s);
    setLayoutDirection(Qt::RightToLeft);

    Grid = new QTableWidget(0, 3, this);
    Grid->setHorizontalHeaderLabels({u"نام گزارش"_s, u"نام کاربري گزارش"_s, u"توضيح"_s});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->installEventFilter(this);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { B_SelectClick(); });

    CB_Printer = new QComboBox(this);
    CB_Printer->setEditable(false);

    auto* select = new QPushButton(u"انتخاب گزارش"_s, this);
    auto* cancel = new QPushButton(u"انصراف (چاپ پیشفرض)"_s, this);
    connect(select, &QPushButton::clicked, this, [this] { B_SelectClick(); });
    // Result 2 keeps this cancel apart from the 0 that Init answers when the chooser was not
    // shown.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(u"انتخاب چاپگر :"_s, this));
    printerRow->addWidget(CB_Printer, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(printerRow);
    layout->addLayout(buttons);
    resize(560, 320);
}

int TFSelectReport::Init(const QString& RepName)
{
    engine::Connection& c = m_master->engineConnection();
    const QVariant id =
        c.scalar(uR"sql(SELECT RepId FROM RepItem WHERE Co_ID = :Co AND RepFileName = :Name)sql"_s,
                 {{u"Co"_s, m_companyId}, {u"Name"_s, RepName}});
    // A report without a RepItem row has no id to find copies by, so the requested name is passed
    // through and MasterRepId keeps its earlier value.
    if (id.isNull()) {
        ReportName = RepName;
        return 0;
    }
    MasterRepId = id.toInt();
    const auto rows = c.query(uR"sql(
        SELECT RepFileName, RepUserName, RepUserDesc FROM RepItem
        WHERE Co_ID = :Co AND (BaseOnID = :Base OR RepId = :Base) ORDER BY RepId)sql"_s,
                              {{u"Co"_s, m_companyId}, {u"Base"_s, MasterRepId}});
    // The query also matches the base itself through RepId = :Base, so one row is the base alone,
    // and two rows are the base with one copy.
    if (rows.rowCount() < 2)
        return 0; // the base has no copies

    Grid->setRowCount(rows.rowCount());
    m_fileNames.clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        m_fileNames << rows.value(r, u"RepFileName"_s).toString();
        Grid->setItem(r, 0, new QTableWidgetItem(m_fileNames.last()));
        Grid->setItem(r, 1, new QTableWidgetItem(rows.value(r, u"RepUserName"_s).toString()));
        Grid->setItem(r, 2, new QTableWidgetItem(rows.value(r, u"RepUserDesc"_s).toString()));
    }
    // With the first row current from the start, the select button works before the user has
    // touched the grid.
    Grid->setCurrentCell(0, 0);

    CB_Printer->clear();
    CB_Printer->addItems(installedPrinters());
    // The list is not editable, so setCurrentText selects a default printer found in it and
    // otherwise leaves the selection as it was.
    const QString current = QPrinterInfo::defaultPrinterName();
    if (!current.isEmpty())
        CB_Printer->setCurrentText(current);
    return ModalRunner::exec(*this);
}

void TFSelectReport::B_SelectClick()
{
    const int row = Grid->currentRow();
    // Without a current row, or with one outside m_fileNames, the dialog stays open and nothing is
    // changed.
    if (row < 0 || row >= m_fileNames.size())
        return;
    ReportName = m_fileNames.at(row);
    // An empty printer list leaves ChosenPrinter alone, so the caller can tell that none was
    // chosen.
    if (!CB_Printer->currentText().isEmpty())
        ChosenPrinter = CB_Printer->currentText();
    done(1);
}

void TFSelectReport::GridKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CB_Printer->setFocus();
        CB_Printer->showPopup();
    } else if (key == Qt::Key_Escape) {
        done(2);
    }
}

bool TFSelectReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys are consumed here. Passed on, Enter could press the dialog's default button
        // and Escape would reject the dialog with 0 instead of 2. Other keys still reach the grid
        // for moving between rows.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            GridKey(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace report
