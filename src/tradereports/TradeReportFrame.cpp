/*
 * Runs one report form that is shaped by a spec: which filters, columns, sums, charts and keys it
 * has. The constructor builds the widgets and wires them; every change of party or item then leads
 * to Compute(), which checks rights, dates and filters, fetches the rows and refreshes the sums
 * and the chart. The chosen party and item live in the texts of their labels, which the accessors
 * read back. TEST_MOD marks that a filter was touched since the last successful compute, so
 * printing computes again first. Grid rows can differ from result rows because of the filter row,
 * so row numbers pass through rowOf().
 */
#include "TradeReportFrame.h"

#include "base/Currency.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM2.h"
#include "core/ui/CounterSaleViewer.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridPreview.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/KeyStrip.h"
#include "core/ui/LinkedDocuments.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

QString NoSearchRowsText()
{
    return u"هيچ موردي براي جستجو وجود ندارد"_s;
}

QString SearchNotFoundText()
{
    return u"آيتم مورد نظر يافت نشد"_s;
}

QString SearchNoFurtherText()
{
    return u"آيتم مورد نظر ديگر يافت نشد"_s;
}

QString EmptyPartyChoiceText()
{
    return u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s;
}

// Compared letter for letter with F_Kind in show_Details(); a row of any other kind opens as a
// counter sale where the report lists those.
QString WholesaleSaleKind()
{
    return u"ف.عمده"_s;
}

namespace
{

class DoubleClicks : public QObject
{
public:
    DoubleClicks(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action))
    {
    }
    // Consumes the double click, so the watched widget does not handle it too.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

namespace
{

// Compares the key alone, without modifiers: an action for Delete also runs on Ctrl+Delete. The
// first matching pair wins and the key goes no further; other keys reach the widget as usual.
class KeyActions : public QObject
{
public:
    KeyActions(QObject* parent, std::initializer_list<std::pair<int, std::function<void()>>> actions)
        : QObject(parent), m_actions(actions)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (const auto& [k, action] : m_actions)
            if (k == key) {
                action();
                return true;
            }
        return false;
    }

private:
    std::vector<std::pair<int, std::function<void()>>> m_actions;
};

} // namespace

// The filter is a child of the widget and goes with it. A second call adds a further filter, and
// Qt asks the one installed last first.
void onKeys(QWidget* widget, std::initializer_list<std::pair<int, std::function<void()>>> actions)
{
    widget->installEventFilter(new KeyActions(widget, actions));
}

void onDoubleClicks(std::initializer_list<QWidget*> widgets, std::function<void()> action)
{
    // A form may pass a label it does not show for its kind (left null): those are skipped.
    QWidget* owner = nullptr;
    for (QWidget* w : widgets)
        if (w && !owner)
            owner = w;
    if (!owner)
        return;
    // One filter serves all the widgets but belongs to the first one that is not null; when that
    // widget is destroyed, the others lose the action too.
    auto* filter = new DoubleClicks(owner, std::move(action));
    for (QWidget* w : widgets)
        if (w)
            w->installEventFilter(filter);
}

namespace
{

// Entering a date box selects its month and day; the year stays.
class DateBoxSelection : public QObject
{
public:
    using QObject::QObject;
    // The selection is put off to the next turn of the event loop, because the box sets its own
    // cursor and selection while it handles the focus event, after this filter. In "1403/05/12"
    // position 5 is the start of "05/12"; the length passed is more than what remains and is cut
    // at the end of the text. Returning false lets the box take the focus normally.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->setSelection(5, box->text().size()); });
        return false;
    }
};

QLabel* tradeChoiceLabel(QWidget* parent, int minimumWidth)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(minimumWidth);
    return label;
}

} // namespace

TTradeReportFrame::TTradeReportFrame(TMSConnection* connection, const QString& userCode, TradeReportSpec spec,
                                     QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode), m_spec(std::move(spec))
{
    setObjectName(m_spec.formName);
    setWindowTitle(m_spec.caption);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(780, 520);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Everything except the item panel is placed in this inner widget, so disabling it locks the
    // form while the panel above stays usable.
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    m_bodyLayout = new QVBoxLayout(m_body);

    // The filter strip: dates (and times), the party and the item.
    auto* dates = new QHBoxLayout;
    AzEdit = new QLineEdit(m_body);
    TaEdit = new QLineEdit(m_body);
    auto* selection = new DateBoxSelection(this);
    for (QLineEdit* box : {AzEdit, TaEdit}) {
        box->setInputMask(u"9999/99/99; "_s);
        box->setLayoutDirection(Qt::LeftToRight);
        box->setFixedWidth(90);
        box->installEventFilter(selection);
    }
    // A refusal text for a single date switches the form to one date, held in TaEdit. AzEdit is
    // still created, only hidden, because the shared code reads and focuses it without asking.
    const bool oneDate = !m_spec.singleDateRefusal.isEmpty();
    auto* fromLabel = new QLabel(u"از تاريخ :"_s, m_body);
    dates->addWidget(fromLabel);
    dates->addWidget(AzEdit);
    dates->addWidget(new QLabel(oneDate ? u"تاريخ :"_s : u"تا تاريخ :"_s, m_body));
    dates->addWidget(TaEdit);
    fromLabel->setVisible(!oneDate);
    AzEdit->setVisible(!oneDate);
    if (m_spec.timeBoxes) {
        AzTime = new QLineEdit(m_body);
        TaTime = new QLineEdit(m_body);
        for (QLineEdit* box : {AzTime, TaTime}) {
            box->setObjectName(box == AzTime ? u"AzTime"_s : u"TaTime"_s);
            box->setInputMask(u"99:99:99; "_s);
            box->setLayoutDirection(Qt::LeftToRight);
            box->setFixedWidth(70);
        }
        dates->addWidget(new QLabel(u"از ساعت :"_s, m_body));
        dates->addWidget(AzTime);
        dates->addWidget(new QLabel(u"تا ساعت :"_s, m_body));
        dates->addWidget(TaTime);
    }
    dates->addStretch();
    BtnCompute = new QPushButton(u"محاسبه مقادیر  F5"_s, m_body);
    dates->addWidget(BtnCompute);
    m_bodyLayout->addLayout(dates);

    m_strip = new QHBoxLayout;
    // The labels exist in every report, since partyCode() and itemCode() read them
    // unconditionally; an unused one stays empty, which means no condition.
    Label2 = tradeChoiceLabel(m_body, 90);
    Label4 = tradeChoiceLabel(m_body, 160);
    Label11 = tradeChoiceLabel(m_body, 90);
    Label9 = tradeChoiceLabel(m_body, 160);
    SB_DelG = new QToolButton(m_body);
    SB_DelG->setText(u"×"_s);
    SB_DelG->setToolTip(u"حذف شخص"_s);
    SB_DelK = new QToolButton(m_body);
    SB_DelK->setText(u"×"_s);
    SB_DelK->setToolTip(u"حذف کالا"_s);
    if (m_spec.partyChoice) {
        m_strip->addWidget(new QLabel(u"شخص :"_s, m_body));
        m_strip->addWidget(Label2);
        m_strip->addWidget(Label4, 1);
        m_strip->addWidget(SB_DelG);
    }
    if (m_spec.itemChoice) {
        m_strip->addWidget(new QLabel(u"کالا :"_s, m_body));
        m_strip->addWidget(Label11);
        m_strip->addWidget(Label9, 1);
        m_strip->addWidget(SB_DelK);
    }
    // A child widget that is in no layout would still be drawn in the corner of the body, so the
    // unused ones are hidden.
    for (QWidget* w :
         {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label4), static_cast<QWidget*>(SB_DelG)})
        w->setVisible(m_spec.partyChoice);
    for (QWidget* w :
         {static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label9), static_cast<QWidget*>(SB_DelK)})
        w->setVisible(m_spec.itemChoice);
    m_strip->addStretch();
    CheckPreview = new QCheckBox(u"(F7) نمایش شرح فاکتور"_s, m_body);
    CheckPreview->setChecked(true);
    CheckPreview->setVisible(!m_spec.previewField.isEmpty());
    m_strip->addWidget(CheckPreview);
    m_bodyLayout->addLayout(m_strip);

    // The grid.
    m_rows = new gridkit::ReportRows(m_spec.columns, this);
    cxGrid1 = new QTableView(m_body);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(m_rows);
    // Columns get their field names as keys, which is how View_Cell() and FindNext() find out what
    // a column holds.
    gridkit::setColumnKeys(*cxGrid1, m_rows->fields());
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->horizontalHeader()->setSectionsMovable(false);
    // At least a Solar date's width, so dates and numbers are not cut.
    const int least = cxGrid1->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 12;
    for (int c = 0; c < m_rows->columnCount(); ++c)
        cxGrid1->setColumnWidth(c, std::max(least, cxGrid1->horizontalHeader()->sectionSizeHint(c)));
    // The table level: the filter row, the grid and its footer; with charts the chart level stands beside
    // it in the stack and the status bar under both.
    Levels = new QStackedWidget(m_body);
    Levels->setObjectName(u"Levels"_s);
    auto* tableLevel = new QWidget(Levels);
    auto* tableLayout = new QVBoxLayout(tableLevel);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    cxGrid1->setParent(tableLevel);
    // From here on the grid can show fewer rows than m_rows holds. Any row number taken from the
    // grid has to go through rowOf() before it is used on m_rows.
    FilterRow = new gridkit::GridFilterRow(*cxGrid1, tableLevel);
    tableLayout->addWidget(FilterRow);
    tableLayout->addWidget(cxGrid1, 1);
    Levels->addWidget(tableLevel);
    m_bodyLayout->addWidget(Levels, 1);
    Footer = new gridkit::GridFooter(*cxGrid1, tableLevel);
    for (const QString& field : m_spec.moneySums)
        Footer->addSum(field, gridkit::SumKind::Money);
    for (const QString& field : m_spec.plainSums)
        Footer->addSum(field, gridkit::SumKind::Money);
    for (const QString& field : m_spec.quantitySums)
        Footer->addSum(field, gridkit::SumKind::Quantity);
    if (!m_spec.countField.isEmpty())
        Footer->addSum(m_spec.countField, gridkit::SumKind::Count);
    tableLayout->addWidget(Footer);
    if (m_spec.charts) {
        Charts = new TradeCharts(*m_rows, *Levels, m_body);
        Charts->setChartOf([this] { return chartSpec(); });
        m_bodyLayout->addWidget(Charts->StatusBar);
    }
    if (!m_spec.previewField.isEmpty())
        gridkit::installPreviewLine(*cxGrid1, m_spec.previewField);

    // The key strip and the buttons.
    cxHeader1 = new QWidget(m_body);
    m_headerLayout = new QHBoxLayout(cxHeader1);
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->addWidget(cxHeader1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnPrint = new QToolButton(m_body);
    BtnPrint->setText(u" چاپ گزارش  Ctrl+P"_s);
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, m_body);
    bottom->addWidget(BtnPrint);
    bottom->addWidget(BtnBack);
    m_bodyLayout->addLayout(bottom);
    if (m_spec.partyChoice) {
        addHeaderSection(u"Ctrl+1 = انتخاب يک شخص"_s, [this] { Select_Guys(); });
        addHeaderSection(u"Ctrl+2 = انتخاب همه اشخاص"_s, [this] { removeParty(); });
    }
    // The hints in the key strip have to match the shortcuts bound further down. Item keys are 3
    // and 4 beside a party choice; itemKeysFirst makes them 1 and 2, which the party keys also
    // use, so it suits reports without a party choice.
    const int itemKey = m_spec.itemKeysFirst ? 1 : 3;
    if (m_spec.itemChoice) {
        addHeaderSection(u"Ctrl+%1 = انتخاب يک کالا"_s.arg(itemKey), [this] { Select_Kala(); });
        addHeaderSection(u"Ctrl+%1 = انتخاب همه کالاها"_s.arg(itemKey + 1), [this] { removeItem(); });
    }
    if (!m_spec.searchField.isEmpty())
        addHeaderSection(u"Shift+F جستجوي کالا "_s, [this] { SearchItem(); });

    Pkala = new TradeItemPanel(connection, userCode, this);
    Pkala->setNoGoodsText(m_spec.noGoodsRefusal, m_spec.noGoodsKeepsPanel);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::GridMenuSpec menu;
    menu.formName = m_spec.formName;
    menu.gridSuffix = m_layoutSuffix;
    // Asked for when a file name is needed, not now, so the proposed name follows the filters of
    // that moment.
    menu.proposedName = [this] { return SafeFileNameText(exportName()); };
    const gridkit::GridMenu installed = gridkit::installGridMenu(*cxGrid1, menu);
    // The layout file follows the form's suffix of the moment.
    QObject::disconnect(installed.storeLayout, &QAction::triggered, nullptr, nullptr);
    connect(installed.storeLayout, &QAction::triggered, this, [this] { storeLayout(); });
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });

    connect(BtnCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the surrounding sub-window has to be closed; closing just this widget
        // would leave its frame behind.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    // textEdited fires for typing only. Dates written by code, such as the defaults in
    // showEvent(), do not mark the report as changed.
    connect(AzEdit, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    connect(TaEdit, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    connect(AzEdit, &QLineEdit::returnPressed, TaEdit, [this] { TaEdit->setFocus(); });
    if (m_spec.timeBoxes) {
        connect(TaEdit, &QLineEdit::returnPressed, this, [this] { AzTime->setFocus(); });
        connect(AzTime, &QLineEdit::returnPressed, this, [this] { TaTime->setFocus(); });
        connect(TaTime, &QLineEdit::returnPressed, this, [this] {
            // The focus moves before the compute, so that a refused date can pull it back to its
            // own box.
            BtnCompute->setFocus();
            Compute();
        });
    } else {
        connect(TaEdit, &QLineEdit::returnPressed, this, [this] {
            BtnCompute->setFocus();
            Compute();
        });
    }
    connect(SB_DelG, &QToolButton::clicked, this, [this] { removeParty(); });
    connect(SB_DelK, &QToolButton::clicked, this, [this] { removeItem(); });
    connect(CheckPreview, &QCheckBox::toggled, this,
            [this](bool on) { gridkit::setPreviewLineShown(*cxGrid1, on); });
    connect(cxGrid1, &QTableView::doubleClicked, this, [this] { View_Cell(); });
    // Arrives after closed(), so the body is already enabled when the compute reads the filters.
    // The labels are set before choiceChanged(), so that it sees the new item.
    connect(Pkala, &TradeItemPanel::chosen, this, [this](const QString& code, const QString& name) {
        Label11->setText(code);
        Label9->setText(name);
        choiceChanged();
        Compute();
    });
    connect(Pkala, &TradeItemPanel::closed, this, [this] {
        // The body is enabled before the focus is set, because a disabled box cannot take it.
        setPanelOpen(false);
        AzEdit->setFocus();
    });

    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    addFormShortcut(this, Qt::Key_Escape, [this] {
        // With the panel open, Esc closes only the panel; a second Esc leaves the form.
        if (Pkala->isVisible())
            Pkala->closePanel();
        else
            BtnBack->click();
    });
    // A digit from the numeric keypad carries an extra modifier and does not match the plain
    // sequence, so each action is bound twice.
    const auto both = [this](int key, std::function<void()> action) {
        addFormShortcut(this, QKeySequence(int(Qt::CTRL) | key), action);
        addFormShortcut(this, QKeySequence(int(Qt::CTRL) | int(Qt::KeypadModifier) | key), action);
    };
    if (m_spec.partyChoice) {
        both(Qt::Key_1, [this] { Select_Guys(); });
        both(Qt::Key_2, [this] { removeParty(); });
    }
    if (m_spec.itemChoice) {
        both(m_spec.itemKeysFirst ? Qt::Key_1 : Qt::Key_3, [this] { Select_Kala(); });
        both(m_spec.itemKeysFirst ? Qt::Key_2 : Qt::Key_4, [this] { removeItem(); });
    }
    if (!m_spec.searchField.isEmpty()) {
        addFormShortcut(this, QKeySequence(u"Shift+F"_s), [this] { SearchItem(); });
        addFormShortcut(this, Qt::Key_F6, [this] { FindNext(); });
    }
    if (!m_spec.previewField.isEmpty())
        addFormShortcut(this, Qt::Key_F7, [this] { togglePreview(); });
    auto* plus = new QShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), cxGrid1);
    // Active only while the grid itself has the focus, so a plus typed in a date or filter box
    // does not open a document.
    plus->setContext(Qt::WidgetShortcut);
    connect(plus, &QShortcut::activated, this, [this] {
        if (m_rows->rowCount() > 0)
            View_Cell();
    });
}

TTradeReportFrame::~TTradeReportFrame() = default;

QString TTradeReportFrame::partyCode() const
{
    return Label2->text().trimmed();
}

QString TTradeReportFrame::itemCode() const
{
    return Label11->text().trimmed();
}

QDate TTradeReportFrame::fromDate() const
{
    return reports::reportStartDate(AzEdit->text());
}

QDate TTradeReportFrame::toDate() const
{
    return reports::reportEndDate(TaEdit->text());
}

namespace
{

// A box holding no digit but zeros is empty: the mask alone, or "0000/00/00".
bool dateBoxEmpty(const QLineEdit* box)
{
    // The separators of the input mask remain in the text, so an isEmpty() test would not
    // recognise an untouched box.
    for (const QChar c : box->text())
        if (c.isDigit() && c != u'0')
            return false;
    return true;
}

} // namespace

// Gives a day only for a complete valid date. Both an empty and a half-typed box give none, so the
// result alone does not tell the two apart.
std::optional<QDate> TTradeReportFrame::dateBound(const QLineEdit* box) const
{
    if (!box || dateBoxEmpty(box) || !IsValidSolarDate(box->text().trimmed()))
        return std::nullopt;
    return SolarStrToDate(box->text().trimmed()).date();
}

// Each bound that is set goes into the job under one name twice: as typed, for a text object, and
// as a date, for a variable. A bound without a valid date adds neither entry.
void TTradeReportFrame::bindDateBounds(report::TemplatePrintJob& job, const QString& fromName,
                                       const QString& toName) const
{
    for (const auto& [box, name] : {std::pair{AzEdit, fromName}, std::pair{TaEdit, toName}})
        if (const auto day = dateBound(box)) {
            job.objectTexts.insert(name, box->text().trimmed());
            job.variables.insert(name, *day);
        }
}

// Copies the rows in the order and selection the grid shows, for output that should match the
// screen. value() gives an empty row for a number outside the result instead of failing.
engine::ResultSet TTradeReportFrame::shownRows() const
{
    engine::ResultSet out;
    out.columns = m_rows->rows().columns;
    const QAbstractItemModel* shown = cxGrid1->model();
    for (int r = 0; r < shown->rowCount(); ++r)
        out.rows << m_rows->rows().rows.value(rowOf(shown->index(r, 0)));
    return out;
}

// Any digit counts here, zeros included: "00:00:00" is midnight and a real bound, while an
// untouched mask gives none. A report without time boxes passes null and gets none as well.
std::optional<QString> TTradeReportFrame::timeOf(const QLineEdit* box) const
{
    if (!box)
        return std::nullopt;
    const QString text = box->text();
    for (const QChar c : text)
        if (c.isDigit())
            return text;
    return std::nullopt;
}

int TTradeReportFrame::rowOf(const QModelIndex& gridIndex) const
{
    return FilterRow->sourceRow(gridIndex.row());
}

QLineEdit* TTradeReportFrame::addTotalBox(QHBoxLayout& row, const QString& caption)
{
    row.addWidget(new QLabel(caption, this));
    auto* box = new QLineEdit(this);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignLeft);
    box->setMinimumWidth(110);
    row.addWidget(box);
    return box;
}

// The expenses box stays null unless asked for, and showInvoiceTotals() skips a null box, so both
// kinds of report share the same filling code.
TTradeReportFrame::InvoiceTotalBoxes TTradeReportFrame::addInvoiceTotalBoxes(bool expenses)
{
    auto* totals = new QHBoxLayout;
    InvoiceTotalBoxes boxes;
    boxes.discount = addTotalBox(*totals, u"تخفيفات فاکتور:"_s);
    boxes.tax = addTotalBox(*totals, u" ماليات:"_s);
    boxes.additions = addTotalBox(*totals, u"اضافات:"_s);
    boxes.deductions = addTotalBox(*totals, u"کسورات:"_s);
    if (expenses)
        boxes.expenses = addTotalBox(*totals, u"هزينه ها:"_s);
    totals->addStretch();
    // Placed directly under the table and chart stack by its position in the layout, so the
    // constructor must have added Levels before this is called.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels) + 1, totals);
    return boxes;
}

// Reads the first row only. A summary without rows empties the boxes instead of showing zeros,
// which would look like computed totals.
void TTradeReportFrame::showInvoiceTotals(const InvoiceTotalBoxes& boxes, const engine::ResultSet& summary)
{
    const auto show = [&summary](QLineEdit* box, const char* field) {
        if (box)
            box->setText(
                summary.rowCount() > 0
                    ? Currency::fromRaw(summary.value(0, QLatin1String(field)).toLongLong()).formatGrouped()
                    : QString());
    };
    show(boxes.discount, "S_FactorTaKhfif");
    show(boxes.tax, "S_Tax");
    show(boxes.additions, "S_Af");
    show(boxes.deductions, "S_Ka");
    show(boxes.expenses, "S_Hazine");
}

void TTradeReportFrame::addHeaderSection(const QString& text, std::function<void()> action)
{
    gridkit::addKeySection(*m_headerLayout, text, std::move(action));
}

QString TTradeReportFrame::checkedDateText(const QLineEdit* box) const
{
    // An empty box of optional dates passes the check as any valid day would.
    return m_spec.openDates && dateBoxEmpty(box) ? DateToSolarStr(QDate(2000, 1, 1)) : box->text();
}

// Returns true only when new rows are in the grid. A refusal by rights, dates or filters comes
// before anything is changed, so the former rows stay. In both failing cases TEST_MOD keeps its
// value, and a pending change is still computed before the next print.
bool TTradeReportFrame::Compute()
{
    if (!checkRights())
        return false;
    // With a single date only TaEdit is checked, since the user could not correct the hidden start
    // box.
    if (!m_spec.singleDateRefusal.isEmpty()) {
        if (!IsValidSolarDate(TaEdit->text().trimmed())) {
            ShowInfoAndFocus(m_spec.singleDateRefusal, TaEdit);
            return false;
        }
    } else if (const reports::DateCheck check =
                   reports::checkReportDates(checkedDateText(AzEdit), checkedDateText(TaEdit));
               check.failed != reports::DateBox::None) {
        // The check names the box at fault, which gets the focus; the report's own wording for
        // that box replaces the general message when there is one.
        const bool start = check.failed == reports::DateBox::Start;
        const QString& own = start ? m_spec.startDateRefusal : m_spec.endDateRefusal;
        ShowInfoAndFocus(own.isEmpty() ? check.message : own, start ? AzEdit : TaEdit);
        return false;
    }
    if (!checkFilters())
        return false;
    // Painting is off while rows, sums and widths change, so no half-finished state is seen. Every
    // way out from here has to switch it on again; the error branch does so before its message
    // box, so the emptied grid is painted behind it.
    cxGrid1->setUpdatesEnabled(false);
    try {
        m_rows->setRows(computeRows());
    } catch (const std::exception& e) {
        // Only a complete result is shown: an error leaves the grid and its sums empty.
        m_rows->clear();
        Footer->recompute();
        if (Charts)
            Charts->rowsChanged();
        cxGrid1->setUpdatesEnabled(true);
        LogFormError(m_spec.formName, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }
    TEST_MOD = false;
    // Positions from an earlier search mean nothing in the new rows, so the next search starts at
    // the top.
    NewSearch = true;
    // The order counts: the sums must be ready before the columns are fitted to them, and
    // afterCompute() runs before the chart is redrawn.
    Footer->recompute();
    // A column as wide as a date is too narrow for a sum of millions: each grows to its figures.
    gridkit::fitColumnsToFigures(*cxGrid1, Footer);
    afterCompute();
    if (Charts)
        Charts->rowsChanged();
    cxGrid1->setUpdatesEnabled(true);
    return true;
}

void TTradeReportFrame::Select_Guys()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.TabAccCodeEnabled = false;
    request.TabPersonnelEnabled = false;
    request.PartyKindFilter = m_spec.partyPreset;
    if (FDM2)
        request.Demand_Code_On = m_spec.partyIsSeller ? FDM2->Acc_Bestan : FDM2->Acc_Bedeh;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // When no picker is available the party stays as it is and nothing is computed.
    if (!answer.available)
        return;
    if (answer.modalResult == CPR_OK) {
        const TTarafHesabValue& th = answer.Selected_TH;
        // Confirming without a selection is told to the user and removes the party, so the report
        // then covers all of them.
        if (th.TH_SelectedKind == SK_NonSelected) {
            ShowInfoMessage(EmptyPartyChoiceText());
            Label2->clear();
            Label4->clear();
        } else {
            // The invoices name the party's account: the one under the demanded heading when it has one.
            Label2->setText(th.TH_Dem_AccCode.isEmpty() ? th.TH_Code : th.TH_Dem_AccCode);
            Label4->setText(th.TH_Name);
        }
    } else if (m_spec.cancelEmptiesParty) {
        // Cancelling removes the party only in reports that ask for it; in the others the former
        // party stays. The report is computed again in either case.
        Label2->clear();
        Label4->clear();
    }
    TEST_MOD = true;
    choiceChanged();
    Compute();
    AzEdit->setFocus();
}

// An empty label is what stands for all parties, so clearing both texts is the whole change of the
// filter.
void TTradeReportFrame::removeParty()
{
    Label2->clear();
    Label4->clear();
    TEST_MOD = true;
    choiceChanged();
    Compute();
}

// The body is disabled before open() puts the focus in the name box, because disabling a focused
// widget makes Qt move the focus away. A warehouse named by itemWarehouse() takes precedence over
// the list kind in the spec. The choice itself arrives later through the chosen() signal.
void TTradeReportFrame::Select_Kala()
{
    TEST_MOD = true;
    centrePanel();
    setPanelOpen(true);
    const QString warehouse = itemWarehouse();
    if (warehouse.isEmpty())
        Pkala->open(m_spec.goods);
    else
        Pkala->open(TradeGoodsList::WarehouseGoods, warehouse);
}

void TTradeReportFrame::removeItem()
{
    Label11->clear();
    Label9->clear();
    TEST_MOD = true;
    choiceChanged();
    Compute();
}

void TTradeReportFrame::setPanelOpen(bool open)
{
    m_body->setEnabled(!open);
}

// The panel is in no layout, so it is placed by hand, before opening and on each resize. At the
// smallest form of 780 by 520 a panel of 520 by 360 lands at 130, 80.
void TTradeReportFrame::centrePanel()
{
    Pkala->move((width() - Pkala->width()) / 2, (height() - Pkala->height()) / 2);
}

// The last text is offered again. Cancelling keeps it together with the search position; an
// accepted empty text ends in FindNext() without a search or a message.
void TTradeReportFrame::SearchItem()
{
    QString text;
    if (!InputTextBox(
            font(), u"جستجوي کالا"_s,
            u"نام کالاي مورد نظر را وارد نمائيد. \rپس از انتخاب کالا، براي ادامه جستجو از کليد F6 استفاده نمائيد."_s,
            FindKCode, text))
        return;
    FindKCode = text;
    NewSearch = true;
    FindNext();
}

void TTradeReportFrame::Search(const QString& text)
{
    FindKCode = text;
    NewSearch = true;
    FindNext();
}

// Walks the rows as the grid shows them, so rows hidden by the filter row are not found. The text
// may stand anywhere in the field, in upper or lower case.
void TTradeReportFrame::FindNext()
{
    if (FindKCode.isEmpty())
        return;
    QAbstractItemModel* shown = cxGrid1->model();
    if (shown->rowCount() == 0) {
        ShowInfoMessage(NoSearchRowsText());
        return;
    }
    // A continued search starts below the current row: with row 4 current it begins at 5. If the
    // user has moved in the grid, it goes on from there. Without a current row, row() is -1 and
    // the search begins at 0.
    const int first = NewSearch ? 0 : cxGrid1->currentIndex().row() + 1;
    const int column = gridkit::columnOfKey(*cxGrid1, m_spec.searchField);
    cxGrid1->setUpdatesEnabled(false);
    int found = -1;
    // When the search field is no column of the grid, column is -1, the loop does not run and the
    // text counts as not found.
    for (int r = std::max(0, first); r < shown->rowCount() && column >= 0; ++r)
        if (m_rows->value(rowOf(shown->index(r, 0)), m_spec.searchField)
                .toString()
                .contains(FindKCode, Qt::CaseInsensitive)) {
            found = r;
            break;
        }
    cxGrid1->setUpdatesEnabled(true);
    if (found < 0) {
        // The old state picks the message: nothing found at all, or nothing further. Setting
        // NewSearch lets the next F6 begin again at the top.
        const bool wasNew = NewSearch;
        NewSearch = true;
        ShowInfoMessage(wasNew ? SearchNotFoundText() : SearchNoFurtherText());
        return;
    }
    cxGrid1->setCurrentIndex(shown->index(found, column));
    cxGrid1->setFocus();
    NewSearch = false;
}

void TTradeReportFrame::togglePreview()
{
    // Goes through the check box, whose toggled signal switches the line in the grid, so box and
    // grid stay in step.
    CheckPreview->setChecked(!CheckPreview->isChecked());
}

// After a changed filter the rows are computed first, so that a printout matches the filters on
// the form. If that compute is refused, its own message has been shown and printing stops.
bool TTradeReportFrame::readyToPrint()
{
    if (TEST_MOD && !Compute())
        return false;
    TEST_MOD = false;
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return false;
    }
    return true;
}

void TTradeReportFrame::Print(bool sendFax)
{
    if (!readyToPrint())
        return;
    report::TemplatePrintJob job;
    // A fixed file takes precedence; the base report is asked for only without one. preparePrint()
    // comes last, so a report can still adjust whatever was set before.
    job.fixedFile = fixedPrintFile();
    if (job.fixedFile.isEmpty())
        job.baseReport = printBase();
    job.sendFax = sendFax;
    preparePrint(job);
    report::PrintWithTemplate(job);
}

// Works on the grid as it stands: unlike Print(), it does not compute again after a changed
// filter.
bool TTradeReportFrame::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*cxGrid1, format, SafeFileNameText(exportName()), m_spec.formName,
                                          this);
}

// The column decides which document opens. "0" stands for no document, so a voucher cell holding
// 1520 becomes show_Details("0", "0", "1520", row). A null or blank cell also becomes "0" and
// opens nothing, as does a column that names no document.
void TTradeReportFrame::View_Cell()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    const QString key = gridkit::columnKeys(*cxGrid1).value(current.column());
    const int row = rowOf(current);
    const auto number = [&](const QString& field) {
        const QVariant v = m_rows->value(row, field);
        return v.isNull() || v.toString().trimmed().isEmpty() ? u"0"_s : v.toString().trimmed();
    };
    if (key == m_spec.invoiceField)
        show_Details(number(key), u"0"_s, u"0"_s, row);
    else if (key == m_spec.noteField)
        show_Details(u"0"_s, number(key), u"0"_s, row);
    else if (key == m_spec.voucherField)
        show_Details(u"0"_s, u"0"_s, number(key), row);
}

// Takes the first number that is not "0", in the order invoice, note, voucher. `row` is a row of
// m_rows, not of the grid; it is needed for F_Kind.
void TTradeReportFrame::show_Details(const QString& SH_Factor, const QString& SH_Ghabz,
                                     const QString& SH_SANAD, int row)
{
    const TradeDocuments& d = m_spec.documents;
    if (SH_Factor != u"0") {
        if (d.counterSales && m_rows->value(row, u"F_Kind"_s).toString() != WholesaleSaleKind()) {
            ShowCounterSaleInvoice(SH_Factor.toLongLong(), this);
            return;
        }
        // A report that names no invoice editor opens nothing here, without a message.
        if (d.invoice)
            OpenInvoiceEditor({*d.invoice, SH_Factor, OpenEditorRule::Replace, {}});
        return;
    }
    if (SH_Ghabz != u"0") {
        documents::OpenWarehouseNoteEditor(d.noteIsReceipt, SH_Ghabz, true);
        return;
    }
    // Without access to vouchers nothing happens and nothing is said. The editor is reached
    // through a registered operation, so its presence is checked before the call.
    if (SH_SANAD != u"0" && CurrentAccess.FSanad != TAccessForms::NoAccess) {
        if (!IsFormOperationRegistered(u"OpenVoucherFromReport"_s)) {
            SayFunctionNotAvailable();
            return;
        }
        CallFormOperation(u"OpenVoucherFromReport"_s, {1, SH_SANAD.toInt()});
    }
}

void TTradeReportFrame::restoreLayout()
{
    gridkit::restoreGridLayout(*cxGrid1, m_spec.formName, m_layoutSuffix);
}

// Uses the same form name and the suffix of the moment as restoreLayout(); if the two differed, a
// stored layout would not be found again.
void TTradeReportFrame::storeLayout()
{
    gridkit::storeGridLayout(*cxGrid1, m_spec.formName, m_layoutSuffix);
}

void TTradeReportFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt also sends show events when a hidden or minimised form returns. Only the first one sets
    // dates and layout and computes, so later ones keep what the user has entered.
    if (m_shown)
        return;
    m_shown = true;
    // Dates a caller wrote before showing the form stay; an empty box gets the family's start, or today.
    if (!m_spec.openDates && !IsValidSolarDate(AzEdit->text().trimmed()))
        AzEdit->setText(reports::defaultReportDates(m_spec.dateOptions).from);
    if (!m_spec.openDates && !IsValidSolarDate(TaEdit->text().trimmed()))
        TaEdit->setText(DateToSolarStr(QDateTime::currentDateTime()));
    // The check box was ticked before its signal was connected, so the grid has to be told the
    // state once. The compute comes last because it needs the dates filled in above.
    gridkit::setPreviewLineShown(*cxGrid1, CheckPreview->isChecked());
    restoreLayout();
    AzEdit->setFocus();
    if (m_spec.computeOnShow)
        Compute();
}

void TTradeReportFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps an open panel in the middle while the form changes size.
    centrePanel();
    if (Charts)
        Charts->fitWidth(width());
}

} // namespace tradereports
