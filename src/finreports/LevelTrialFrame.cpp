/*
 * Runs the parts common to trial balances of a chosen level: the level box, the range labels and
 * the grid's Enter key. Opening the level list clears the rows and closing it hands over to the
 * member's LevelListClosed, while a double click on a range label opens the date panel. A member
 * places the level box and calls watchRangeAndGrid once its widgets exist; after a computation it
 * sets m_computed and calls showComputed.
 */
#include "LevelTrialFrame.h"

#include "URepTarazDovree.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/GridFooter.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// The signal goes out before the list is shown, so the old result is already cleared when the user
// sees the levels.
void LevelBox::showPopup()
{
    emit listOpened();
    QComboBox::showPopup();
}

void LevelBox::hidePopup()
{
    // Read before the base call, which hides the view and would make this false every time.
    const bool listWasOpen = view()->isVisible();
    QComboBox::hidePopup();
    // The box also closes its list when its form hides or is destroyed: that is no choice of a level, and the
    // form may be half destroyed by then.
    if (listWasOpen && isVisible())
        emit listClosed();
}

TLevelTrialFrame::TLevelTrialFrame(TMSConnection* connection, const QString& userCode, ReportFormSpec spec,
                                   QWidget* owner)
    : TReportFormFrame(connection, userCode, std::move(spec), owner)
{
    ComboBox1 = new LevelBox(this);
    // The order matters: level() is the index plus one, so index 2 must be the text of level 3,
    // "معين".
    for (int level = 1; level <= 4; ++level)
        ComboBox1->addItem(levelText(level));
}

// A level outside 1 to 4 gives an empty text, because value() tolerates a bad index.
QString TLevelTrialFrame::levelText(int level)
{
    static const QStringList texts = {u"گروه"_s, u"کل"_s, u"معين"_s, u"تفضيل"_s};
    return texts.value(level - 1);
}

QString TLevelTrialFrame::levelReference(int level)
{
    static const QStringList references = {u"گروه"_s, u"کل"_s, u"معین"_s, u"تفصیل"_s};
    return references.value(level - 1);
}

void TLevelTrialFrame::placeLevelBox(QWidget* rangeRow)
{
    // The range row needs a layout with at least one item; when that first item is not a box
    // layout, nothing is inserted.
    if (auto* row = qobject_cast<QBoxLayout*>(rangeRow->layout()->itemAt(0)->layout())) {
        row->insertWidget(0, new QLabel(u"سطح حساب :"_s, rangeRow));
        row->insertWidget(1, ComboBox1);
    }
}

void TLevelTrialFrame::watchRangeAndGrid()
{
    connect(ComboBox1, &LevelBox::listOpened, this, [this] { LevelListOpened(); });
    connect(ComboBox1, &LevelBox::listClosed, this, [this] { LevelListClosed(); });
    AzLb->installEventFilter(this);
    TaLb->installEventFilter(this);
    cxGrid1->installEventFilter(this);
}

void TLevelTrialFrame::openFirstPicker()
{
    OpenDatePanel();
}

void TLevelTrialFrame::LevelListOpened()
{
    rows().clear();
    Footer->recompute();
}

void TLevelTrialFrame::EnterRow()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    EnterPeriodFormAt(this, m_connection->engineConnection(), level(),
                      rows().value(current.row(), u"Acc_Code"_s).toString(), Sanad_Kind, AzLb->text(),
                      TaLb->text());
}

// Handled events return true, so the label or grid does not process them as well.
bool TLevelTrialFrame::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == AzLb || watched == TaLb) && event->type() == QEvent::MouseButtonDblClick) {
        OpenDatePanel();
        return true;
    }
    if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterRow();
            return true;
        }
    }
    return TReportFormFrame::eventFilter(watched, event);
}

void TLevelTrialFrame::showComputed(const QString& prefix, const QString& activity)
{
    if (!m_computed)
        return;
    setWindowTitle(prefix + AzLb->text() + u" تا تاريخ "_s + TaLb->text());
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 4, activity, levelReference(level()));
}

// Each end is tested by itself: an invalid date leaves out both its variable and its text, and the
// other end is still passed.
void TLevelTrialFrame::addPrintRange(report::TemplatePrintJob& job, const QString& fromName,
                                     const QString& toName) const
{
    if (IsValidSolarDate(AzLb->text().trimmed())) {
        job.variables.insert(u"AzDate"_s, fromDate());
        job.objectTexts.insert(fromName, AzLb->text().trimmed());
    }
    if (IsValidSolarDate(TaLb->text().trimmed())) {
        job.variables.insert(u"TaDate"_s, toDate());
        job.objectTexts.insert(toName, TaLb->text().trimmed());
    }
}

} // namespace finreports
