/*
 * Fills the stock reports' filter boxes from the database and builds the warehouse picker panel.
 * The load functions all go through fillChoices, which stores each code as text in the entry's
 * data, where chosenCode and chooseCode look for it. followGroup ties a section box to its group
 * box, so a saved pair has to be restored group first. The picker is built hidden by
 * makeWarehousePanel; open() then reads its rows and shows it, and the callbacks given at building
 * decide what a choice does.
 */
#include "StockReportBoxes.h"

#include "core/data/TMSConnection.h"
#include "core/ui/ReportRows.h"
#include "server/core/Visibility.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

// Expects the code in the first column and the name in the second. Leaves the box on its blank
// entry, whatever was chosen before.
void fillChoices(QComboBox* box, const engine::ResultSet& rows)
{
    // Clearing and refilling would otherwise emit currentIndexChanged several times, on a
    // half-filled list. Since the refill is silent, a caller that must react to the new state has
    // to do so itself, as followGroup does with `changed`.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QString(), QString());
    for (const engine::Row& r : rows.rows)
        box->addItem(r[1].toString(), r[0].toString());
    box->setCurrentIndex(0);
}

} // namespace

void loadWarehouseChoices(QComboBox* box, engine::Connection& db, const QString& userCode)
{
    // The visibility condition and visibilityParams belong together: the second supplies the
    // values for the first.
    fillChoices(box,
                db.query(uR"sql(SELECT A.A_Code, A.A_Name FROM AnbarId A WHERE A.A_Code < '900' AND )sql"_s +
                             server::core::visibleListCondition(u"Vi_Anbar"_s, u"A.A_Code"_s, true) +
                             u" ORDER BY A.A_Code"_s,
                         server::core::visibilityParams(userCode)));
}

void loadGroupChoices(QComboBox* box, engine::Connection& db)
{
    fillChoices(
        box, db.query(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s));
}

void loadSectionChoices(QComboBox* box, engine::Connection& db, const QVariant& group)
{
    // Without a group no query runs, and the empty result leaves just the blank entry.
    fillChoices(box,
                group.toString().isEmpty()
                    ? engine::ResultSet{}
                    : db.query(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G
                                           ORDER BY GI_Code)sql"_s,
                               {{u"G"_s, group.toString()}}));
}

void loadMakerChoices(QComboBox* box, engine::Connection& db)
{
    fillChoices(box, db.query(uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY M_Code)sql"_s));
}

QComboBox* addChoiceBox(QWidget* parent, QHBoxLayout* row, const QString& caption)
{
    row->addWidget(new QLabel(caption, parent));
    auto* box = new QComboBox(parent);
    box->setMinimumWidth(90);
    row->addWidget(box);
    return box;
}

// The connection pointer is kept and used at each change of the group, so it must stay valid as
// long as both boxes live.
void followGroup(QComboBox* group, QComboBox* section, QWidget* next, TMSConnection* connection,
                 std::function<void()> changed)
{
    // The handler below runs on a change only, so the starting state is set here.
    section->setEnabled(false);
    QObject::connect(group, &QComboBox::currentIndexChanged, section,
                     [group, section, next, connection, changed] {
                         const QString code = chosenCode(group);
                         // Drops the section chosen under the previous group, which need not exist
                         // under the new one.
                         loadSectionChoices(section, connection->engineConnection(), code);
                         // Enabled before the focus moves, because a disabled widget does not take
                         // focus. `next` receives it when the group is blank and must not be null
                         // then.
                         section->setEnabled(!code.isEmpty());
                         (code.isEmpty() ? next : static_cast<QWidget*>(section))->setFocus();
                         // Runs once per group change, after the sections are in place, so it can
                         // read both boxes.
                         if (changed)
                             changed();
                     });
}

QString chosenCode(const QComboBox* box)
{
    return box->currentData().toString();
}

// A choice that differs from the current one emits currentIndexChanged, so choosing a group this
// way also refills its sections and blanks the section box. When the code is not found the box
// keeps its entry.
bool chooseCode(QComboBox* box, const QString& code)
{
    const int i = box->findData(code);
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    return true;
}

void addClearButton(QWidget* parent, QHBoxLayout* row, QComboBox* box, std::function<void()> after)
{
    auto* clear = new QToolButton(parent);
    clear->setText(u"×"_s);
    clear->setToolTip(u"پاك كردن مقادير "_s);
    row->addWidget(clear);
    QObject::connect(clear, &QToolButton::clicked, parent, [box, after] {
        // Emits a change only if the box was not blank already, whereas `after` runs on each
        // click.
        box->setCurrentIndex(0);
        if (after)
            after();
    });
}

// The frame is a child of the form but in no layout, so it floats over the other widgets and is
// placed by centre(). The form owns the frame and the rows, and the returned struct holds just
// pointers to them.
WarehousePanel makeWarehousePanel(QWidget* form, bool nameFirst, std::function<void()> chosen,
                                  std::function<void()> back)
{
    using K = gridkit::ReportRows::Kind;
    WarehousePanel p;
    p.frame = new QFrame(form);
    p.frame->setObjectName(u"PAnbar"_s);
    p.frame->setFrameShape(QFrame::Panel);
    p.frame->setFrameShadow(QFrame::Raised);
    p.frame->setAutoFillBackground(true);
    auto* grid = new QGridLayout(p.frame);
    grid->addWidget(new QLabel(u"انتخاب انبار"_s, p.frame), 0, 0, 1, 2);
    const gridkit::ReportRows::Column code{u"A_Code"_s, u"کد انبار"_s, K::Code};
    const gridkit::ReportRows::Column name{u"A_Name"_s, u"نام انبار"_s, K::Text};
    p.rows = new gridkit::ReportRows(nameFirst ? QVector{name, code} : QVector{code, name}, form);
    p.grid = new QTableView(p.frame);
    p.grid->setModel(p.rows);
    p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grid->verticalHeader()->hide();
    p.grid->horizontalHeader()->setStretchLastSection(true);
    grid->addWidget(p.grid, 1, 0, 1, 2);
    p.choose = new QPushButton(u"انتخاب"_s, p.frame);
    p.back = new QPushButton(u"بازگشت"_s, p.frame);
    grid->addWidget(p.choose, 2, 0);
    grid->addWidget(p.back, 2, 1);
    p.frame->resize(420, 340);
    p.frame->hide();
    // `chosen` is copied into three connections, while `back` has one and can be moved.
    QObject::connect(p.choose, &QPushButton::clicked, form, chosen);
    QObject::connect(p.grid, &QTableView::doubleClicked, form, chosen);
    // A widget shortcut fires only while the list itself has the focus, which is why open() ends
    // by focusing it.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), p.grid, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(enter, &QShortcut::activated, form, chosen);
    QObject::connect(p.back, &QPushButton::clicked, form, std::move(back));
    return p;
}

void WarehousePanel::open(engine::Connection& db, const QString& userCode)
{
    // Read on each opening, so a change in the user's warehouses shows without building the panel
    // again.
    rows->setRows(db.selectFunction(u"TradeWarehouses"_s, {{u"User"_s, userCode}}));
    centre();
    frame->show();
    frame->raise();
    // With a row current at once, Enter picks the first warehouse without a click.
    if (rows->rowCount() > 0)
        grid->setCurrentIndex(rows->index(0, 0));
    grid->setFocus();
}

void WarehousePanel::centre()
{
    // A form of 1000 by 700 puts the 420 by 340 frame at 290, 180. The place is computed from the
    // form's present size, so it has to be called again after a resize.
    if (QWidget* form = frame->parentWidget())
        frame->move((form->width() - frame->width()) / 2, (form->height() - frame->height()) / 2);
}

int WarehousePanel::currentRow() const
{
    const QModelIndex current = grid->currentIndex();
    return rows->rowCount() > 0 && current.isValid() ? current.row() : -1;
}

} // namespace tradereports
