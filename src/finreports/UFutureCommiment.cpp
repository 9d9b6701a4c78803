/*
 * Lists the commitments in a grid and lets the user narrow them in two independent steps. The date
 * range is held in m_filter and takes effect when refresh() reads m_all from the database. The
 * name search then copies the matching rows of m_all into m_rows, the grid's model, without
 * another query. New, edit, delete and record go through m_actions, and the list is read again
 * when the action reports success. Registration at the end makes the form available by its class
 * name.
 */
#include "UFutureCommiment.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kFormName = u"FFutureCommiment"_s;
// Text of both date boxes while no range is set. It filters nothing by itself: the query sees only
// m_filter, which RunFilter() fills from the boxes and ClearFilter() empties.
const QString kNoFilter = u"1300/00/00"_s;

// A missing FDM0 counts as an inactive year, so changes stay blocked until the data module exists.
bool yearIsActive()
{
    return FDM0 && FDM0->ThisYearIsActive;
}

QLineEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::LeftToRight);
    // With this mask text() drops unfilled digits but keeps the slashes, so an emptied box reads
    // "//" and a test for an empty string would not catch it.
    box->setInputMask(u"9999/99/99;_"_s);
    box->setText(kNoFilter);
    return box;
}

} // namespace

TFFutureCommiment::TFFutureCommiment(TMSConnection* connection, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_actions(this, connection, kFormName)
{
    setObjectName(kFormName);
    setWindowTitle(u"تعهدات"_s);
    // Closing the form destroys it, so a pointer kept by an opener must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"جستجوي نام طرف حساب:"_s, this));
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->installEventFilter(this);
    top->addWidget(cxTextEdit1, 1);
    auto* range = new QGroupBox(u" محدوده تاريخي "_s, this);
    auto* rangeLayout = new QHBoxLayout(range);
    E_Azdate = dateBox(range, u"E_Azdate"_s);
    E_TaDate = dateBox(range, u"E_TaDate"_s);
    SpeedButton1 = new QToolButton(range);
    SpeedButton1->setToolTip(u"فيلتر گذاري = F6"_s);
    SpeedButton1->setText(u"F6"_s);
    SpeedButton2 = new QToolButton(range);
    SpeedButton2->setToolTip(u"حذف فيلتر = F5"_s);
    SpeedButton2->setText(u"F5"_s);
    rangeLayout->addWidget(new QLabel(u"از تاريخ :"_s, range));
    rangeLayout->addWidget(E_Azdate);
    rangeLayout->addWidget(new QLabel(u"تا تاريخ :"_s, range));
    rangeLayout->addWidget(E_TaDate);
    rangeLayout->addWidget(SpeedButton1);
    rangeLayout->addWidget(SpeedButton2);
    top->addWidget(range);
    root->addLayout(top);

    m_rows = new ReportRows(commitmentColumns(), this);
    View1 = new QTableView(this);
    View1->setObjectName(u"View1"_s);
    View1->setModel(m_rows);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->setSelectionMode(QAbstractItemView::SingleSelection);
    View1->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The keys are the model's field names, which lets the next call hide DoDesc by name instead
    // of by position; the field itself stays in m_rows.
    gridkit::setColumnKeys(*View1, m_rows->fields());
    gridkit::setColumnShown(*View1, u"DoDesc"_s, false);
    root->addWidget(View1, 1);

    auto* buttons = new QHBoxLayout;
    dxButton4 = new QPushButton(u"جديد      F2"_s, this);
    dxButton3 = new QPushButton(u" اصلاح     F4"_s, this);
    dxButton2 = new QPushButton(u"حذف    F3"_s, this);
    dxButton5 = new QPushButton(u"ثبت اجراي تعهد"_s, this);
    BtnExport = new QToolButton(this);
    BtnExport->setText(u"خروجي"_s);
    BtnExport->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BtnExport);
    // f is captured by value, since the menu entries fire long after the loop variable is gone.
    for (gridkit::GridExportFormat f :
         {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
          gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        connect(menu->addAction(gridkit::gridExportCaption(f)), &QAction::triggered, this,
                [this, f] { ExportGrid(f); });
    BtnExport->setMenu(menu);
    gridkit::makeRoomForMenuArrow(*BtnExport);
    dxButton1 = new QPushButton(u"بازگشت    Esc"_s, this);
    for (QWidget* b : std::initializer_list<QWidget*>{dxButton4, dxButton3, dxButton2, dxButton5, BtnExport})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(dxButton1);
    root->addLayout(buttons);

    // The actions change the active year only.
    for (QPushButton* b : {dxButton4, dxButton3, dxButton2, dxButton5})
        b->setEnabled(yearIsActive());
    // F5 and F6 are handled in eventFilter(), so they act only while one of the two date boxes has
    // the focus; elsewhere the two tool buttons do the same work.
    for (QLineEdit* box : {E_Azdate, E_TaDate})
        box->installEventFilter(this);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { RunFilter(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { ClearFilter(); });
    connect(cxTextEdit1, &QLineEdit::textChanged, this, [this] { applyNameSearch(); });
    // On a masked box Qt emits returnPressed only when all the digits are filled in. Return on a
    // half-filled date therefore neither moves on nor filters, while F6 still reaches the checks
    // and messages of RunFilter().
    connect(E_Azdate, &QLineEdit::returnPressed, this, [this] { E_TaDate->setFocus(); });
    connect(E_TaDate, &QLineEdit::returnPressed, this, [this] { RunFilter(); });
    connect(dxButton4, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(dxButton2, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(dxButton5, &QPushButton::clicked, this, [this] { RecordClick(); });
    // Inside an MDI area the parent is the sub-window, and that is what has to close; without one
    // the form closes itself.
    connect(dxButton1, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    // Ties each key to the state of its button, so F2, F3 and F4 do nothing when the year is
    // inactive. The inner lambda keeps its own copy of the pointer.
    const auto whenEnabled = [](QPushButton* b) {
        return [b] {
            if (b->isEnabled())
                b->click();
        };
    };
    addFormShortcut(this, Qt::Key_F2, whenEnabled(dxButton4));
    addFormShortcut(this, Qt::Key_F3, whenEnabled(dxButton2));
    addFormShortcut(this, Qt::Key_F4, whenEnabled(dxButton3));
    addFormShortcut(this, Qt::Key_Escape, [this] { dxButton1->click(); });
    gridkit::applyCurrentGridStyle(*this);
    // Must stay after the widgets and m_rows are created, because the refresh reads the search
    // box, fills the model and sets the current row of the grid.
    refresh();
}

QString TFFutureCommiment::fromDate() const
{
    return E_Azdate->text();
}

void TFFutureCommiment::setFromDate(const QString& solar)
{
    E_Azdate->setText(solar);
}

QString TFFutureCommiment::toDateTime() const
{
    // Gives an ISO text, the counterpart of the setter, or an empty string when the end box holds
    // no valid Solar date.
    return IsValidSolarDate(E_TaDate->text()) ? SolarStrToDate(E_TaDate->text()).toString(Qt::ISODate)
                                              : QString();
}

void TFFutureCommiment::setToDateTime(const QString& iso)
{
    // A text such as "2024-03-20 00:00:00" matches here; a bare "2024-03-20" does not and is
    // parsed below as a date at midnight. Only the box changes: the list follows after
    // RunFilter().
    QDateTime at = QDateTime::fromString(iso.trimmed(), u"yyyy-MM-dd hh:mm:ss"_s);
    if (!at.isValid())
        at = QDateTime(QDate::fromString(iso.trimmed(), Qt::ISODate), QTime());
    E_TaDate->setText(DateToSolarStr(at));
}

bool TFFutureCommiment::RunFilter()
{
    if (!IsValidSolarDate(E_Azdate->text().trimmed())) {
        ShowInfoAndFocus(u"تاريخ شروع را درست وارد نمائيد."_s, E_Azdate);
        return false;
    }
    if (!IsValidSolarDate(E_TaDate->text().trimmed())) {
        ShowInfoAndFocus(u"تاريخ پايان را درست وارد نمائيد."_s, E_TaDate);
        return false;
    }
    // Reached only after both checks, so a refused range leaves the previous filter in force for
    // later refreshes.
    m_filter = {std::nullopt, E_Azdate->text().trimmed(), E_TaDate->text().trimmed()};
    refresh();
    return true;
}

// Clears the date range only; a text in the name search stays and is applied again by refresh().
void TFFutureCommiment::ClearFilter()
{
    E_Azdate->setText(kNoFilter);
    E_TaDate->setText(kNoFilter);
    m_filter = {};
    refresh();
}

void TFFutureCommiment::refresh()
{
    m_all = readCommitments(m_connection->engineConnection(), m_filter);
    applyNameSearch();
}

void TFFutureCommiment::applyNameSearch()
{
    const QString text = cxTextEdit1->text().trimmed();
    // The key has to be taken before setRows() replaces the rows. After refresh() the model still
    // holds the old rows at this point, so an edited commitment can be found again by its
    // FC_RowID.
    const QVariant key = currentRow() >= 0 ? m_rows->value(currentRow(), u"FC_RowID"_s) : QVariant();
    engine::ResultSet shown;
    shown.columns = m_all.columns;
    const int name = m_all.columnIndex(u"FC_GName"_s);
    // An empty search keeps every row. Otherwise the name must contain the text in either case:
    // with "Sara" and "Ali" loaded, "AL" leaves "Ali".
    for (const engine::Row& r : m_all.rows)
        if (text.isEmpty() || r.value(name).toString().contains(text, Qt::CaseInsensitive))
            shown.rows << r;
    m_rows->setRows(std::move(shown));
    // Looks for the row that was current before. If it was deleted or filtered out, or none was
    // current, the first row is taken instead.
    for (int r = 0; r < m_rows->rowCount(); ++r)
        if (!key.isNull() && m_rows->value(r, u"FC_RowID"_s) == key) {
            View1->setCurrentIndex(m_rows->index(r, 0));
            return;
        }
    if (m_rows->rowCount() > 0)
        View1->setCurrentIndex(m_rows->index(0, 0));
}

int TFFutureCommiment::currentRow() const
{
    const QModelIndex i = View1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The year is tested again at the click, because the buttons' enabled state is set once, in the
// constructor.
void TFFutureCommiment::NewClick()
{
    if (yearIsActive() && m_actions.add())
        refresh();
}

void TFFutureCommiment::EditClick()
{
    // An empty list is passed on as row -1, whatever the view still reports as current.
    if (yearIsActive() && m_actions.edit(*m_rows, m_rows->rowCount() ? currentRow() : -1))
        refresh();
}

void TFFutureCommiment::DeleteClick()
{
    if (yearIsActive() && m_actions.remove(*m_rows, m_rows->rowCount() ? currentRow() : -1))
        refresh();
}

void TFFutureCommiment::RecordClick()
{
    if (yearIsActive() && m_actions.record(*m_rows, currentRow()))
        refresh();
}

bool TFFutureCommiment::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*View1, format, u"لیست تعهدات"_s, kFormName, this);
}

bool TFFutureCommiment::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == cxTextEdit1) {
            // Enter or Down leaves the search for the grid, so the found rows can be walked with
            // the arrows; returning true keeps the key from the edit box.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                View1->setFocus();
                return true;
            }
            // Delete empties the whole search instead of one character; clear() emits textChanged,
            // which brings all loaded rows back.
            if (key == Qt::Key_Delete) {
                cxTextEdit1->clear();
                return true;
            }
        } else if (watched == E_Azdate || watched == E_TaDate) {
            if (key == Qt::Key_F6) {
                RunFilter();
                return true;
            }
            if (key == Qt::Key_F5) {
                ClearFilter();
                return true;
            }
        }
    }
    // Starts at the second character: of 1300/00/00 it selects 300/00/00 and leaves the leading 1
    // out. The event still goes on to the box, which needs it for its own focus handling.
    if (event->type() == QEvent::FocusIn && (watched == E_Azdate || watched == E_TaDate))
        static_cast<QLineEdit*>(watched)->setSelection(1, 9);
    return QWidget::eventFilter(watched, event);
}

void registerCommitmentForms()
{
    RegisterFormClass(u"TFFutureCommiment"_s, [](QWidget* owner) -> QWidget* {
        // Without the data module or its connection the factory returns null instead of a form.
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFFutureCommiment(c, owner) : nullptr;
    });
}

} // namespace finreports
