/*
 * Compares accounts month by month, with a debit and a credit column for each of the twelve
 * months. Compute asks the Acc_Rep function for the accounts of the chosen level, or for one
 * account of it, and puts the rows into the grid's model. It runs from F5, the button and the
 * closing of the level list, whose opening empties the grid. The month boxes do not take part in
 * the query: they decide which columns are visible, and showTickedMonths applies them after each
 * computation and after the stored grid layout is restored.
 */
#include "UMonthRep.h"

#include "ReportFrame.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kMonthRepFormName = u"FMonthRep"_s;

// The level list that says when its drop-down opens and closes: opening empties the grid, closing computes.
class MonthRepLevelBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Either callback may be left empty, so both are tested before the call.
    std::function<void()> opened, closed;
    void showPopup() override
    {
        if (opened)
            opened();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // The list is hidden first, so the computation started by the callback does not run ahead
        // of it.
        QComboBox::hidePopup();
        if (closed)
            closed();
    }
};

// The order matters: showTickedMonths finds the months by position after the two account columns.
// Month 3 has the fields 03Deb and 03Cre at columns 6 and 7.
QVector<finreports::ReportRows::Column> monthRepColumns()
{
    using Kind = finreports::ReportRows::Kind;
    QVector<finreports::ReportRows::Column> columns{{u"Acc_Code"_s, u"کد حساب"_s, Kind::Code},
                                                    {u"AccName"_s, u"نام حساب"_s, Kind::Text}};
    for (int m = 1; m <= 12; ++m) {
        // Two digits with a leading zero, so 3 gives 03 and 12 stays 12; the captions use the
        // plain number.
        const QString month = u"%1"_s.arg(m, 2, 10, QLatin1Char('0'));
        columns.push_back({month + u"Deb"_s, u"برج%1 بده"_s.arg(m), Kind::Money});
        columns.push_back({month + u"Cre"_s, (m == 12 ? u"برج %1 بس"_s : u"برج%1 بس"_s).arg(m), Kind::Money});
    }
    return columns;
}

} // namespace

TFMonthRep::TFMonthRep(TMSConnection* connection, QWidget* owner) : QWidget(owner), m_connection(connection)
{
    setObjectName(kMonthRepFormName);
    setWindowTitle(u"مقايسه ماهيانه حسابها"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 560);

    auto* root = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(u"سطح حساب"_s, this));
    auto* level = new MonthRepLevelBox(this);
    ComboBox1 = level;
    // chosenLevel turns the position in this list into the account level, so the order of the
    // items must not change.
    ComboBox1->addItems({u"کل"_s, u"معين"_s, u"تفضيل"_s});
    choices->addWidget(ComboBox1);
    AllAccounts = new QRadioButton(u"همه حسابها"_s, this);
    OneAccount = new QRadioButton(u"يک حساب خاص"_s, this);
    AllAccounts->setChecked(true);
    choices->addWidget(AllAccounts);
    choices->addWidget(OneAccount);
    choices->addWidget(new QLabel(u"شماره حساب :"_s, this));
    Edit1 = new QLineEdit(this);
    Edit1->setLayoutDirection(Qt::LeftToRight);
    Edit1->setMaxLength(20);
    choices->addWidget(Edit1);
    NameBox = new QCheckBox(u"نــــــام حساب"_s, this);
    NameBox->setChecked(true);
    choices->addWidget(NameBox);
    choices->addStretch();
    root->addLayout(choices);

    auto* months = new QGridLayout;
    // Two rows of six: index 7, the eighth month, lands in row 1, column 1. The boxes start
    // unticked, and a changed tick shows at the next computation.
    for (int m = 0; m < 12; ++m) {
        Months[m] = new QCheckBox(solarMonthName(m + 1), this);
        months->addWidget(Months[m], m / 6, m % 6);
    }
    root->addLayout(months);

    MsMonthLyRep = new finreports::ReportRows(monthRepColumns(), this);
    btvMontLyRep = new QTableView(this);
    btvMontLyRep->setModel(MsMonthLyRep);
    gridkit::setColumnKeys(*btvMontLyRep, MsMonthLyRep->fields());
    btvMontLyRep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btvMontLyRep->setSelectionBehavior(QAbstractItemView::SelectRows);
    btvMontLyRep->verticalHeader()->hide();
    btvMontLyRep->setColumnWidth(0, 120);
    btvMontLyRep->setColumnWidth(1, 240);
    auto* filterRow = new gridkit::GridFilterRow(*btvMontLyRep, this);
    root->addWidget(filterRow);
    root->addWidget(btvMontLyRep, 1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    BtnExport = new QToolButton(this);
    BtnExport->setText(u"استخراج اطلاعات"_s);
    BtnExport->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(BtnExport);
    // The format is captured by value because the loop variable is gone by the time a menu entry
    // is chosen.
    for (gridkit::GridExportFormat f :
         {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
          gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        exportMenu->addAction(gridkit::gridExportCaption(f), this, [this, f] { ExportGrid(f); });
    BtnExport->setMenu(exportMenu);
    gridkit::makeRoomForMenuArrow(*BtnExport);
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BtnExport);
    buttons->addStretch();
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::GridMenuSpec menu;
    menu.formName = kMonthRepFormName;
    menu.gridSuffix = u"cxGrid1"_s;
    menu.proposedName = [] { return u"مقايسه ماهيانه حساب ها"_s; };
    gridkit::installGridMenu(*btvMontLyRep, menu);

    // Set through the local pointer, whose type has the two callbacks.
    level->opened = [this] { CloseQuery(); };
    level->closed = [this] { Compute(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Compute(); });
    connect(NameBox, &QCheckBox::clicked, this, [this] {
        gridkit::setColumnShown(*btvMontLyRep, u"AccName"_s, btvMontLyRep->isColumnHidden(1));
    });
    // Inside an MDI area the parent is the subwindow, which has to close together with the form;
    // otherwise the form closes itself.
    connect(BtnBack, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { BtnBack->click(); });
    showTickedMonths();
}

// Index 0 is level 2, index 1 level 3 and index 2 level 4; the group level is not offered.
int TFMonthRep::chosenLevel() const
{
    return ComboBox1->currentIndex() + 2;
}

void TFMonthRep::CloseQuery()
{
    MsMonthLyRep->clear();
}

// The grid is emptied before the query, so a failure leaves it empty and not filled with rows of
// an earlier choice.
void TFMonthRep::Compute()
{
    MsMonthLyRep->clear();
    // The level condition always applies: a number of another level lists nothing.
    engine::Params params{{u"Acc_Level"_s, chosenLevel()}};
    const QString code = Edit1->text().trimmed();
    // The account is sent only when the single-account choice is set and a number is typed; an
    // empty box asks for the whole level.
    if (OneAccount->isChecked() && !code.isEmpty())
        params.insert(u"Acc_Code"_s, code);
    // Errors end here as a log entry and a message, since an exception must not pass through Qt's
    // event handling.
    try {
        MsMonthLyRep->setRows(m_connection->engineConnection().selectFunction(u"Acc_Rep"_s, params));
    } catch (const std::exception& e) {
        LogFormError(kMonthRepFormName, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
    showTickedMonths();
}

// m counts from 0 here: m = 2 switches columns 6 and 7, the third month's debit and credit.
void TFMonthRep::showTickedMonths()
{
    for (int m = 0; m < 12; ++m) {
        btvMontLyRep->setColumnHidden(2 + 2 * m, !Months[m]->isChecked());
        btvMontLyRep->setColumnHidden(3 + 2 * m, !Months[m]->isChecked());
    }
}

bool TFMonthRep::ExportGrid(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*btvMontLyRep, format, u"مقايسه ماهيانه حساب ها"_s,
                                          kMonthRepFormName, this);
}

// The layout is restored at the first showing alone; a later show event would otherwise undo
// changes made to the grid meanwhile.
void TFMonthRep::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    gridkit::restoreGridLayout(*btvMontLyRep, kMonthRepFormName, u"cxGrid1"_s);
    // Comes after the restore, so that the ticks and not the stored layout decide which months are
    // visible.
    showTickedMonths();
}
