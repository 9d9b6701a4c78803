/*
 * Runs one cheque-number search against the server and shows the answer in a grid laid over its
 * parent report. showOver disables the report's other direct children and hideBack enables them,
 * so the two calls belong together. Search is reached from the button or from Enter in the number
 * box; it puts status words into the result rows before handing them to the model. An event filter
 * on both the report and the number box drives re-centring and the Enter key.
 */
#include "ChequeYearsPanel.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

// The status is read as a whole number after trimming, so " 2 " gives the third word, while 7, -1
// or a text fall outside the array and come back unchanged. The order of the words is the code
// itself: inserting one in the middle shifts those after it.
QString YearsSearchStatusText(const QVariant& status)
{
    static const QString words[] = {u"وصـــول نشـده"_s, u"در جريان وصول"_s, u"برگـــشت شده"_s,
                                    u"وصــــول شـده"_s, u"عــودت شـــده"_s, u"نـــقد شـــده"_s,
                                    u"خــــرج شــده"_s};
    bool ok = false;
    const int code = status.toString().trimmed().toInt(&ok);
    return ok && code >= 0 && code < int(std::size(words)) ? words[code] : status.toString();
}

ChequeYearsPanel::ChequeYearsPanel(QWidget* report) : QFrame(report), m_report(report)
{
    setObjectName(u"PanelYears"_s);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(u"جستجوی چک در تمام سال های مالی"_s, this);
    title->setAlignment(Qt::AlignCenter);
    root->addWidget(title);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجو شماره چک :"_s, this));
    EdNumber = new QLineEdit(this);
    EdNumber->setObjectName(u"EdYearsNumber"_s);
    EdNumber->setLayoutDirection(Qt::LeftToRight);
    EdNumber->installEventFilter(this);
    search->addWidget(EdNumber, 1);
    auto* searchButton = new QPushButton(u"جستجو"_s, this);
    connect(searchButton, &QPushButton::clicked, this, [this] { Search(); });
    search->addWidget(searchButton);
    root->addLayout(search);
    Rows = new gridkit::PickerRows({{u"سال مالی"_s, u"dbyear"_s},
                                    {u"تاریخ چک"_s, u"ChDate"_s},
                                    {u"مبلغ"_s, u"ChPrice"_s, gridkit::PickerRows::Kind::Money},
                                    {u"جاری"_s, u"ChJary"_s},
                                    {u"بانک"_s, u"ChPlace"_s},
                                    {u"وضعیت"_s, u"Chstatus"_s},
                                    {u"شرح"_s, u"ChDesc"_s},
                                    {u"کد شخص"_s, u"GCode"_s},
                                    {u"نام شخص"_s, u"GName"_s},
                                    {u"تلفن"_s, u"GTel"_s},
                                    {u"موبایل"_s, u"GMobile"_s},
                                    {u"آدرس"_s, u"Gaddr"_s}},
                                   this);
    Grid = new QTableView(this);
    Grid->setObjectName(u"cxGrid2"_s);
    Grid->setModel(Rows);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The keys follow the order of the model's columns above. The hiding below finds a column by
    // its key, so a column added or moved in one list has to change in the other as well.
    gridkit::setColumnKeys(*Grid,
                           {u"dbyear"_s, u"ChDate"_s, u"ChPrice"_s, u"ChJary"_s, u"ChPlace"_s, u"Chstatus"_s,
                            u"ChDesc"_s, u"GCode"_s, u"GName"_s, u"GTel"_s, u"GMobile"_s, u"Gaddr"_s});
    for (const QString& hidden : {u"ChJary"_s, u"ChDesc"_s, u"GCode"_s, u"Gaddr"_s})
        gridkit::setColumnShown(*Grid, hidden, false);
    root->addWidget(Grid, 1);
    auto* cancel = new QPushButton(u"انصراف  Esc"_s, this);
    connect(cancel, &QPushButton::clicked, this, [this] { hideBack(); });
    root->addWidget(cancel, 0, Qt::AlignLeft);
    // The panel sits outside any layout of the report, so it learns of the report's resizing
    // through this filter.
    report->installEventFilter(this);
    hide();
}

void ChequeYearsPanel::showOver()
{
    // Disabling a direct child disables what lies inside it too, so one level is enough. The panel
    // is itself a direct child and has to be skipped, or its own number box could take no typing.
    for (QWidget* w : m_report->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != this)
            w->setEnabled(false);
    // Resizes are ignored while the panel is hidden, so the position is worked out afresh before
    // it appears.
    centre();
    show();
    raise();
    EdNumber->setFocus();
    EdNumber->selectAll();
}

void ChequeYearsPanel::hideBack()
{
    hide();
    for (QWidget* w : m_report->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(true);
}

void ChequeYearsPanel::Search()
{
    const QString number = EdNumber->text().trimmed();
    engine::ResultSet rows;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // An answer without a result set leaves rows empty, which clears the grid of the previous
    // search.
    ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& db) {
        rows = db.call(u"GetDataOfCheqeInOderYears;1"_s, {{u"ChNO"_s, number}}).resultSets.value(0);
    });
    QGuiApplication::restoreOverrideCursor();
    // The words replace the codes before the rows move into the model. An answer without the
    // Chstatus column, or a row too short to hold it, passes through unchanged.
    const int status = rows.columnIndex(u"Chstatus"_s);
    for (engine::Row& r : rows.rows)
        if (status >= 0 && status < r.size())
            r[status] = YearsSearchStatusText(r[status]);
    Rows->setRows(std::move(rows));
    if (Rows->rowCount() > 0)
        Grid->setCurrentIndex(Rows->index(0, 0));
}

void ChequeYearsPanel::centre()
{
    // In a report of 1000 × 700 the panel takes 860 × 380 and stands at (70, 160). A small report
    // leaves a margin of 20 in all, but the panel does not shrink below 200 × 150.
    const QSize size(std::min(m_report->width() - 20, 860), std::min(m_report->height() - 20, 380));
    resize(size.expandedTo(QSize(200, 150)));
    move((m_report->width() - width()) / 2, (m_report->height() - height()) / 2);
}

bool ChequeYearsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_report && event->type() == QEvent::Resize && isVisible())
        centre();
    // Returning true consumes Enter, so neither the line edit nor the report behind reacts to it.
    // The report's resize above is only observed and still reaches the report.
    if (watched == EdNumber && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Search();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ChequeYearsPanel::keyPressEvent(QKeyEvent* event)
{
    // Escape ends here; passed on to QFrame it would travel up to the report, which could act on
    // it as well.
    if (event->key() == Qt::Key_Escape) {
        hideBack();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace treasury
