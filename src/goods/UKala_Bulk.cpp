// The goods list's operations on all goods or on the goods ticked in selection mode: deleting goods
// without movements, deactivating, activating and moving them to another section.

#include "UChangeGIKala.h"
#include "UKala.h"

#include "GoodsCommon.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kDone = u"عمليات با موفقيت انجام شد."_s;

// Progress of a run over many goods; it shows itself only when the run takes a while.
class BulkProgress
{
public:
    // The null text for the cancel button leaves the dialog without one, so a run cannot be
    // stopped from here.
    BulkProgress(QWidget* parent, const QString& text, int count)
        : m_dialog(text, QString(), 0, count, parent)
    {
        TitleAfterOwner(m_dialog, parent);
        // Blocks the owner window during the run. For a modal progress dialog setValue also
        // processes pending events, which keeps it painted while the loop holds the thread.
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(400);
        m_dialog.setAutoClose(true);
    }
    // Takes the number of items finished, not the index: callers pass i + 1, so the last item
    // reaches the maximum and the dialog closes itself.
    void step(int done) { m_dialog.setValue(done); }

private:
    QProgressDialog m_dialog;
};

// Records the changed item for the outlets; a server error is logged and phrased by the call.
CallOutcome logOutlet(const QString& code)
{
    return RunServerCall(
        {QString::fromLatin1(TFKala::kFormName), u"LogOutletKalaEdit;1"_s, {{u"K_Code"_s, code}}});
}

} // namespace

// ---- Selection mode ----------------------------------------------------------------------------------

void TFKala::SelectionModeClick()
{
    setSelectionMode(!m_selectionMode);
}

// The one place that switches the mode. It keeps the action, the model, the grid and the buttons
// in step, so other code should call it and not set m_selectionMode itself.
void TFKala::setSelectionMode(bool on)
{
    m_selectionMode = on;
    m_actions.value(u"SelectionMode"_s)->setChecked(on);
    Model->setSelectionShown(on);
    // Ticks do not outlive the mode; otherwise goods ticked earlier would still be in
    // selectedCodes when the mode is next entered.
    if (!on) {
        Model->clearChecked();
        ChSelectAll->setChecked(false);
    }
    // Column 0 is visible only in selection mode, and editing in the grid is open only then too.
    cxGrid1->setColumnHidden(0, !on);
    cxGrid1->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    // Deleting and editing the current item give way to the operations on ticked goods.
    for (QPushButton* b : {BtnDelete, BtnEdit})
        b->setEnabled(!on && m_editAllowed);
    // Leaving the mode gives these back only if m_editAllowed permits it; the mode never grants
    // more than the user had.
    for (const char* n : {"Delete", "Edit"})
        m_actions.value(QString::fromLatin1(n))->setEnabled(!on && m_editAllowed);
    // These work on the ticked goods and have nothing to work on outside the mode.
    for (const char* n : {"DeActiveSelected", "ActiveSelected", "DelSelected", "ChangeGroup"})
        m_actions.value(QString::fromLatin1(n))->setEnabled(on);
    ChSelectAll->setEnabled(on);
}

void TFKala::setChecked(const QString& kCode, bool checked)
{
    Model->setChecked(kCode, checked);
}

void TFKala::selectAll(bool checked)
{
    // Sets the box as well as the rows, so a call from code leaves both showing the same state.
    ChSelectAll->setChecked(checked);
    Model->checkAllShown(checked);
}

QStringList TFKala::selectedCodes() const
{
    return Model->checkedCodes();
}

// Clears the ticks as a side effect, so callers must take selectedCodes before calling it.
void TFKala::leaveSelectionAndReread()
{
    if (m_selectionMode)
        setSelectionMode(false);
    openList();
}

// ---- One transaction per run -------------------------------------------------------------------------

bool TFKala::bulkUpdate(const QStringList& codes, const QString& sql, const engine::Params& extra,
                        bool logOutlets, int activityKind, const QString& activityText)
{
    // Runs the statement once per code inside one transaction: all of it is kept or none. If the
    // second of three codes fails, the first one's change is undone, the third is not tried and
    // the result is false. An empty list commits nothing and returns true.
    TMSConnection& c = ActiveYearConnection();
    BulkProgress progress(this, windowTitle(), int(codes.size()));
    try {
        c.startTransaction();
        for (int i = 0; i < codes.size(); ++i) {
            TMSQuery q(c);
            q.setSqlText(sql);
            for (auto it = extra.cbegin(); it != extra.cend(); ++it)
                q.setParam(it.key(), it.value());
            // An empty code stands for a statement without :KCode, as setActiveAll passes; binding
            // is skipped because there is no such placeholder to fill.
            if (!codes[i].isEmpty())
                q.setParam(u"KCode"_s, codes[i]);
            q.execSql();
            if (logOutlets) {
                // The record's failure undoes the run as a statement's does; the call has logged it.
                const CallOutcome logged = logOutlet(codes[i]);
                // A failed outcome arrives as a value and not as an exception, so this path has to
                // roll back and report by itself.
                if (logged.failed()) {
                    if (c.inTransaction())
                        c.rollback();
                    ShowInfoMessage(logged.text);
                    return false;
                }
            }
            progress.step(i + 1);
        }
        c.commit();
    } catch (const engine::EngineError& e) {
        // The error may come from startTransaction itself or after the transaction has ended, so
        // it is rolled back only if one is still open.
        if (c.inTransaction())
            c.rollback();
        LogFormError(QString::fromLatin1(kFormName), e);
        ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
        return false;
    }
    // Written after the commit, so a run that was rolled back leaves no activity entries. Kind 0
    // means none are wanted.
    if (activityKind > 0)
        for (const QString& code : codes)
            writeKalaActivity(activityKind, activityText, code);
    setItemListsChanged();
    return true;
}

// ---- Deactivating and activating ---------------------------------------------------------------------

void TFKala::setActiveAll(bool active)
{
    // Any answer but Yes returns before the database or the selection mode is touched.
    if (AskMessage(active ? u"آيا مطمئن به  فعال کردن همه کالاها هستيد؟"_s
                          : u"آيا مطمئن به غير فعال کردن همه کالاها هستيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    // One statement for every item; the outlets hear of every item as they do of chosen ones.
    const bool done = bulkUpdate({QString()}, uR"sql(UPDATE KalaId SET Active = :Active)sql"_s,
                                 {{u"Active"_s, active ? 1 : 0}}, true, 0, {});
    // Runs after a failure too: selection mode ends and the list shows what the database now
    // holds.
    leaveSelectionAndReread();
    if (done)
        ShowInfoMessage(kDone);
}

void TFKala::setActiveSelected(bool active)
{
    if (AskMessage(active ? u"آيا مطمئن به  فعال کردن کالاهاي انتخابي هستيد؟"_s
                          : u"آيا مطمئن به غير فعال کردن کالاهاي انتخابي هستيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The codes are read from the model here, while the ticks still exist; the reread at the end
    // clears them.
    const bool done =
        bulkUpdate(selectedCodes(), uR"sql(UPDATE KalaId SET Active = :Active WHERE K_Code = :KCode)sql"_s,
                   {{u"Active"_s, active ? 1 : 0}}, true, 0, {});
    if (done)
        ShowInfoMessage(kDone);
    leaveSelectionAndReread();
}

void TFKala::DeActiveAllClick()
{
    setActiveAll(false);
}

void TFKala::DeActiveSelectedClick()
{
    setActiveSelected(false);
}

void TFKala::ActiveAllClick()
{
    setActiveAll(true);
}

void TFKala::ActiveSelectedClick()
{
    setActiveSelected(true);
}

// ---- Regrouping --------------------------------------------------------------------------------------

void TFKala::ChangeGroupClick()
{
    TFChangeGIKala chooser(this);
    // Only result 1 applies the chosen section. Closing the chooser otherwise changes no goods,
    // but still leaves selection mode and rereads the list.
    if (ModalRunner::exec(chooser) == 1) {
        if (bulkUpdate(selectedCodes(), uR"sql(UPDATE KalaId SET K_GI = :GICode WHERE K_Code = :KCode)sql"_s,
                       {{u"GICode"_s, chooser.SelectedGiCode}}, true, 2, u"تغییر گروه و بخش کالا"_s))
            ShowInfoMessage(kDone);
    }
    leaveSelectionAndReread();
}

// ---- Deleting goods without movements ----------------------------------------------------------------

void TFKala::DelAllClick()
{
    if (AskMessage(u"آيا مطمئن هستيد که مايليد همه کالاها، بطور دائم حذف شود"_s, MsgConfirmation, MbYesNo) !=
        MrYes)
        return;
    TMSQuery q(ActiveYearConnection());
    // K_Code is the only column, which is why the loop below reads row[0].
    q.setSqlText(uR"sql(SELECT K_Code FROM KalaId ORDER BY K_Code)sql"_s);
    q.open();
    QStringList codes;
    const engine::ResultSet rows = q.rows();
    for (const auto& row : rows.rows)
        codes << row[0].toString();
    // The list holds every item, including those in use; it is the delete call for each one that
    // decides whether it goes or stays.
    deleteWithoutMovements(codes, u"حذف کالا راکد"_s);
}

void TFKala::DelSelectedClick()
{
    if (AskMessage(u"آيا مطمئن هستيد که مايليد کالاهاي انتخاب شده بطور دائم حذف شود"_s, MsgConfirmation,
                   MbYesNo) != MrYes)
        return;
    deleteWithoutMovements(selectedCodes(), u"حذف کالای راکد"_s);
}

void TFKala::deleteWithoutMovements(const QStringList& codes, const QString& activityText)
{
    // Each item is deleted by its own call: an item in use is counted and the run goes on.
    BulkProgress progress(this, windowTitle(), int(codes.size()));
    // Counts the goods the server declined to delete, for the closing message.
    int kept = 0;
    for (int i = 0; i < codes.size(); ++i) {
        // Three outcomes: no value ends the run, zero or more means deleted, a negative number
        // means kept. Results 0, -1, 0 give two activity entries and kept = 1. No transaction
        // spans the loop, so goods deleted before a stop stay deleted.
        const std::optional<int> result = callDelKala(codes[i], QString::fromLatin1(kFormName));
        if (!result)
            return; // shown; the run stops at this item
        // The activity is written at once for each item, unlike in bulkUpdate, because no later
        // failure in the run takes this deletion back.
        if (*result >= 0)
            writeKalaActivity(3, activityText, codes[i]);
        else
            ++kept;
        progress.step(i + 1);
    }
    setItemListsChanged();
    // A run in which some goods were kept still counts as finished; the message then gives their
    // number in place of the plain success text.
    ShowInfoMessage(kept == 0 ? kDone
                              : u"تعداد "_s + QString::number(kept) + u" کالا بدليل کارکرد حذف نشدند"_s);
    leaveSelectionAndReread();
}

} // namespace goods
