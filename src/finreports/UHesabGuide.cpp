/*
 * Shows the chart of accounts for a chosen level, alone or with the levels above it, and prints or
 * exports it. Each change of the choices runs RefreshList(), which queries the accounts visible to
 * the user, keeps the result in m_list and rebuilds the grid. Print() works from m_list, so it
 * needs no second query, while ExportList() takes the grid as displayed.
 */
#include "UHesabGuide.h"

#include "core/data/TMSConnection.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "server/accounts/AccountVisibility.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kHesabGuideFormName = u"FHesabGuide"_s;

// As the SQL LTRIM: leading blanks only.
QString leadingBlanksRemoved(const QString& name)
{
    // Counts plain spaces only, so tabs and trailing blanks stay: "   Bank " becomes "Bank ". A
    // name made of blanks alone becomes empty.
    qsizetype at = 0;
    while (at < name.size() && name[at] == QLatin1Char(' '))
        ++at;
    return name.mid(at);
}

} // namespace

TFHesabGuide::TFHesabGuide(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QDialog(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(kHesabGuideFormName);
    setWindowTitle(u"گزارش راهنماي حسابها"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(560, 480);

    auto* root = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(u"سطح حساب :"_s, this));
    ComboBox1 = new QComboBox(this);
    // The order matters: the index is used directly as the Acc_Level to compare with, and index 0
    // means no restriction to a level.
    ComboBox1->addItems({u"همه سطوح"_s, u"گروه"_s, u"کل"_s, u"معين"_s, u"تفضيلي"_s});
    choices->addWidget(ComboBox1);
    auto* scope = new QGroupBox(u" انتخاب سطح "_s, this);
    auto* scopeRow = new QHBoxLayout(scope);
    WithUpperLevels = new QRadioButton(u"با سطوح بالاتر"_s, scope);
    OnlyThisLevel = new QRadioButton(u"فقط اين سطح"_s, scope);
    WithUpperLevels->setChecked(true);
    scopeRow->addWidget(WithUpperLevels);
    scopeRow->addWidget(OnlyThisLevel);
    choices->addWidget(scope);
    choices->addStretch();
    root->addLayout(choices);

    cxGrid1DBTableView1 = new QTableWidget(0, 3, this);
    cxGrid1DBTableView1->setHorizontalHeaderLabels({u"نام حساب"_s, u"کد حساب"_s, u"سطح"_s});
    gridkit::setColumnKeys(*cxGrid1DBTableView1, {u"Acc_Name"_s, u"Acc_Code"_s, u"Acc_Level"_s});
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1DBTableView1->verticalHeader()->hide();
    cxGrid1DBTableView1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGrid1DBTableView1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    cxGrid1DBTableView1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    root->addWidget(cxGrid1DBTableView1, 1);

    auto* buttons = new QHBoxLayout;
    BtnPrint = new QToolButton(this);
    BtnPrint->setText(u"چاپ گزارش  Ctrl+P"_s);
    BtnBack = new QPushButton(u"بازگشت Esc"_s, this);
    buttons->addStretch();
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportList(f); });
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the items are added, as the first one added already changes the index and
    // would start a query on a half-built dialog.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { RefreshList(); });
    // clicked comes only from the user and only from the pressed button. toggled would come from
    // both buttons, querying twice for one change, and also from setChecked() in setSelection().
    connect(WithUpperLevels, &QRadioButton::clicked, this, [this] { RefreshList(); });
    connect(OnlyThisLevel, &QRadioButton::clicked, this, [this] { RefreshList(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+F2"_s), [this] {
        ComboBox1->setFocus();
        ComboBox1->showPopup();
    });

    RefreshList();
}

int TFHesabGuide::scopeIndex() const
{
    return OnlyThisLevel->isChecked() ? 1 : 0;
}

void TFHesabGuide::setSelection(int levelIndex, int scope)
{
    // Keeps the index change from refreshing the list while the old scope is still checked; the
    // call at the end reads it once with both choices in place.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(levelIndex);
    (scope == 1 ? OnlyThisLevel : WithUpperLevels)->setChecked(true);
    RefreshList();
}

// Returns fixed SQL text only, with the level itself bound by RefreshList(). Index 3 gives
// "A.Acc_Level <= :num" with the upper levels and "A.Acc_Level = :num" for this level alone, with
// num = 3.
QString TFHesabGuide::levelCondition() const
{
    // Compared with the level index bound as :num; index 0 (every level) is "above 0".
    if (ComboBox1->currentIndex() <= 0)
        return u"A.Acc_Level > :num"_s;
    return scopeIndex() == 1 ? u"A.Acc_Level = :num"_s : u"A.Acc_Level <= :num"_s;
}

void TFHesabGuide::RefreshList()
{
    const int level = ComboBox1->currentIndex();
    // The level and the user's visibility are both applied in the query. The column order matters
    // later: code, name and level are read by position as 0, 1 and 2, here and in Print().
    m_list = m_connection->engineConnection().query(
        u"SELECT A.Acc_Code, A.Acc_Name, A.Acc_Level FROM Accounting_Code A WHERE "_s + levelCondition() +
            u" AND "_s + server::accounts::visibleAccountCondition(u"A.Acc_Code"_s) +
            u" ORDER BY A.Acc_Code"_s,
        server::accounts::visibilityParams(m_userCode, {{u"num"_s, level}}));
    // Names keep their indentation where levels are mixed; a single level is listed flush.
    const bool singleLevel = level == 1 || (level > 1 && scopeIndex() == 1);
    const engine::ResultSet& rows = m_list;

    QTableWidget& g = *cxGrid1DBTableView1;
    // Going through zero rows drops the old cells and the current one, so nothing of the previous
    // list remains.
    g.setRowCount(0);
    g.setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto& row = rows.rows[r];
        // Level 1 is listed flush in both scopes, level 3 only when it is shown alone; with its
        // upper levels the leading blanks show the depth.
        g.setItem(
            r, 0,
            new QTableWidgetItem(singleLevel ? leadingBlanksRemoved(row[1].toString()) : row[1].toString()));
        auto* code = new QTableWidgetItem(row[0].toString());
        code->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        g.setItem(r, 1, code);
        g.setItem(r, 2, new QTableWidgetItem(QString::number(row[2].toInt())));
    }
    // Makes the first account current; an empty result leaves no current cell.
    if (g.rowCount() > 0)
        g.setCurrentCell(0, 0);
}

// Depends on its arguments alone. An index outside 1 to 4 gives the text for all levels whatever
// the scope; 3 with scope 1 names only level 3, and 3 with scope 0 names level 3 and the upper
// ones.
QString TFHesabGuide::selectionText(int levelIndex, int scope)
{
    if (levelIndex <= 0 || levelIndex > 4)
        return u" همه سطوح"_s;
    const QString n = QString::number(levelIndex);
    if (scope == 1)
        return u" فقط سطح "_s + n + u" "_s;
    // The two upper levels' texts end with a blank, the two lower ones without: the printed layout.
    return u" سطح "_s + n + (levelIndex <= 2 ? u" و سطوح بالاتر "_s : u" و سطوح بالاتر"_s);
}

void TFHesabGuide::Print()
{
    // The grid and m_list are filled together in RefreshList(), so an empty grid means there is
    // nothing to send to the template.
    if (cxGrid1DBTableView1->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    const int level = ComboBox1->currentIndex();
    report::TemplatePrintJob job;
    job.baseReport = u"Rep_HesabGuide"_s;
    // The printed list is the one on the screen, every name flush.
    engine::ResultSet printed = m_list;
    // Works on a copy, so m_list and the grid keep their indentation; element 1 is the account
    // name.
    for (auto& row : printed.rows)
        row[1] = leadingBlanksRemoved(row[1].toString());
    job.dataSets.push_back({u"hesab"_s, std::move(printed), {}});
    // Puts the current choice of level and scope in words into the template's memo9.
    job.objectTexts.insert(u"memo9"_s, selectionText(level, scopeIndex()));
    report::PrintWithTemplate(job);
}

// Exports the grid itself, so names keep the indentation they have on screen, unlike in the
// printed report.
bool TFHesabGuide::ExportList(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*cxGrid1DBTableView1, format, u"راهنمای حسابها "_s,
                                          kHesabGuideFormName, this);
}
