/*
 * Collects vouchers chosen by the user and shows the rows a server procedure returns for them. The
 * finder hands its choice over as text, AppendSelected parses it into m_chosen, and showChosen
 * redraws the small grid from that list, so a grid row is also an index into m_chosen. Compute
 * sends the whole list as one table parameter and fills the result grid, which Print and
 * ExportResult then take as it stands. Changing the list does not touch the result; it stays until
 * the next successful Compute.
 */
#include "URep_StandardSanad.h"

#include "UFindSanad.h"
#include "VoucherViewsCommon.h"

#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridPages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kRepStandardSanadFormName = u"FRep_StandardSanad"_s;
// One text for the window title, the header of the printed pages and the title of the preview, so
// a change here shows in all three.
const QString kRepStandardSanadTitle = u"مشاهده استاندارد اسناد انتخابی"_s;

} // namespace

QString TFRep_StandardSanad::ClearQuestionText()
{
    return u"آیا می خواهید سندهای انتخاب شده قبلی حذف و لیست جدیدی انتخاب نمایید؟"_s;
}

QString TFRep_StandardSanad::DeleteQuestionText()
{
    return u"آیا مطمئن به حذف هستید؟"_s;
}

TFRep_StandardSanad::TFRep_StandardSanad(TMSConnection* connection, QWidget* owner)
    : QWidget(owner), m_connection(connection)
{
    setObjectName(kRepStandardSanadFormName);
    setWindowTitle(kRepStandardSanadTitle);
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the form together with its chosen list, so the form must be created on the
    // heap.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel(
        u"در این گزارش شما می توانید مجموعه ای از اسناد انتخابی را بصورت استاندارد مشاهده نمایید."_s, this);
    heading->setWordWrap(true);
    root->addWidget(heading);

    auto* body = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    auto* sideButtons = new QHBoxLayout;
    btnAddSanad = new QPushButton(u"F2 انتخاب"_s, this);
    btnDelSanad = new QPushButton(u"F3 حذف "_s, this);
    sideButtons->addWidget(btnAddSanad);
    sideButtons->addWidget(btnDelSanad);
    side->addLayout(sideButtons);
    grdSelectSanad = accounts::makeViewGrid(this, {u"شماره سند"_s}, {u"Nusanad"_s});
    side->addWidget(grdSelectSanad);
    body->addLayout(side, 1);

    // Captions and field names are paired by position, and Compute writes its cells by the same
    // numbers, 0 for BESTAN to 7 for RADIF.
    const QStringList captions{u"کل - بستانکار"_s, u"کل - بدهکار"_s, u"معين"_s,    u"تفضيل"_s,
                               u"شرح در سند"_s,    u"نام حساب"_s,    u"کد حساب"_s, u"رج"_s};
    cxGridDBTableView1 = accounts::makeViewGrid(this, captions,
                                                {u"BESTAN"_s, u"BEDEH"_s, u"Moein"_s, u"Tafzil"_s, u"NOTE"_s,
                                                 u"Acc_Name"_s, u"Acc_Code"_s, u"RADIF"_s});
    body->addWidget(cxGridDBTableView1, 4);
    root->addLayout(body, 1);

    dxButton1 = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    BitBtn4 = new QToolButton(this);
    BitBtn4->setText(u"  چاپ گزارش  Ctrl+P"_s);
    dxButton2 = new QPushButton(u"بازگشت   Esc"_s, this);
    accounts::addViewButtonRow(*root, *this, {dxButton1, BitBtn4, dxButton2}, dxButton2);

    gridkit::applyCurrentGridStyle(*this);
    // The name cxGrid2 must be the same one showEvent restores from, or a layout saved through
    // this menu would not be found again.
    accounts::installViewGridMenu(*cxGridDBTableView1, kRepStandardSanadFormName, u"cxGrid2"_s,
                                  [] { return u"گزارش استاندارد اسناد انتخابی"_s; });
    gridkit::installPrintButton(
        *BitBtn4, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportResult(f); });

    connect(btnAddSanad, &QPushButton::clicked, this, [this] { AddSanad(); });
    connect(btnDelSanad, &QPushButton::clicked, this, [this] { DelSanad(); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { Compute(); });
    addFormShortcut(this, Qt::Key_F2, [this] { AddSanad(); });
    addFormShortcut(this, Qt::Key_F3, [this] { DelSanad(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
}

void TFRep_StandardSanad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show restores the layout; doing it again would undo column changes made since
    // then and not saved.
    if (m_formShown)
        return;
    m_formShown = true;
    gridkit::restoreGridLayout(*cxGridDBTableView1, kRepStandardSanadFormName, u"cxGrid2"_s);
}

void TFRep_StandardSanad::AddSanad()
{
    // Answering no keeps the old entries, and the finder's choice is added after them. Answering
    // yes clears the list before the finder opens, so cancelling the finder then leaves it empty.
    if (!m_chosen.isEmpty()) {
        if (AskMessage(ClearQuestionText(), MsgWarning, MbYes | MbNo) == MrYes)
            m_chosen.clear();
        showChosen();
    }
    TFFindSanad finder(m_connection, this);
    finder.setActivePageByName(u"find_kol_sanad"_s);
    finder.setSelectColumnVisible(true);
    // The selection is read while the finder still exists; it is a local object and is gone when
    // this method returns.
    if (finder.ShowModal() == MrOk)
        AppendSelected(finder.find_kol_sanad_Selected);
}

void TFRep_StandardSanad::AppendSelected(const QString& selected)
{
    // The text "12,305#13,306#" gives two entries, the first with M_Num 12 and A_Num 305. The
    // empty part after the last # is skipped.
    for (const QString& entry : selected.split(u'#', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u',');
        bool okM = false, okA = false;
        const int m = parts.value(0).trimmed().toInt(&okM);
        const int a = parts.value(1).trimmed().toInt(&okA);
        // An entry that does not consist of exactly two whole numbers, such as "12" or "12,x", is
        // dropped without a message. The number pair arrives as M_Num, A_Num but is stored with
        // A_Num first, as Chosen declares its fields.
        if (parts.size() == 2 && okM && okA)
            m_chosen.append({a, m});
    }
    showChosen();
}

void TFRep_StandardSanad::DelSanad()
{
    if (AskMessage(DeleteQuestionText(), MsgWarning, MbYes | MbNo) != MrYes)
        return;
    const int row = grdSelectSanad->currentRow();
    if (m_chosen.isEmpty() || row < 0 || row >= m_chosen.size())
        return;
    // Removing by position takes out just the selected entry, even when the same voucher stands in
    // the list twice.
    m_chosen.removeAt(row);
    showChosen();
}

void TFRep_StandardSanad::showChosen()
{
    // Remembered first, because emptying the grid below loses the current row.
    const int current = grdSelectSanad->currentRow();
    grdSelectSanad->setRowCount(0);
    grdSelectSanad->setRowCount(m_chosen.size());
    for (int r = 0; r < m_chosen.size(); ++r)
        accounts::setTextCell(*grdSelectSanad, r, 0, QString::number(m_chosen[r].Nusanad));
    // Keeps the selection near its old place: after deleting the last of three rows, current is 2
    // and the clamp gives 1, and with no earlier selection -1 becomes 0. The list must not be
    // empty here, since std::clamp is undefined when its upper bound lies below the lower one.
    if (!m_chosen.isEmpty())
        grdSelectSanad->setCurrentCell(std::clamp(current, 0, int(m_chosen.size()) - 1), 0);
}

bool TFRep_StandardSanad::Compute()
{
    engine::ResultSet list;
    // The values of each row below are appended in this order, so the names and the QVariantList
    // must change together. An empty m_chosen is still sent, as a table with columns and no rows.
    list.columns = {u"idsanad"_s, u"Nusanad"_s};
    for (const Chosen& c : m_chosen)
        list.rows.append(QVariantList{c.idsanad, c.Nusanad});
    const auto outcome = RunServerCall({kRepStandardSanadFormName,
                                        u"Rep_Standard_Sanad;1"_s,
                                        {{u"S_Num"_s, QVariant::fromValue(list)}},
                                        OperationErrorText,
                                        m_connection});
    // A failure without a text ends without a message. In either case the grid has not been
    // touched yet, so the previous result stays visible.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    const engine::ResultSet& rows = outcome.rows();
    QTableWidget& g = *cxGridDBTableView1;
    {
        // The cells are fetched by column name, so the order of columns in the procedure's result
        // does not matter here, only their names do.
        accounts::ViewGridFill fill(g, rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            accounts::setMoneyCell(g, r, 0, accounts::moneyOf(rows.value(r, u"BESTAN"_s)));
            accounts::setMoneyCell(g, r, 1, accounts::moneyOf(rows.value(r, u"BEDEH"_s)));
            accounts::setMoneyCell(g, r, 2, accounts::moneyOf(rows.value(r, u"Moein"_s)));
            accounts::setMoneyCell(g, r, 3, accounts::moneyOf(rows.value(r, u"Tafzil"_s)));
            accounts::setTextCell(g, r, 4, rows.value(r, u"NOTE"_s).toString());
            // Levels up to 2 start at the margin and each deeper one adds four spaces: level 3
            // gives 4, level 4 gives 8. A null level reads as 0, and the max keeps the width from
            // going negative. The name is trimmed so that its own blanks do not disturb the steps.
            const int indent = std::max(0, rows.value(r, u"Acc_Level"_s).toInt() - 2);
            accounts::setTextCell(
                g, r, 5, QString(indent * 4, u' ') + rows.value(r, u"Acc_Name"_s).toString().trimmed());
            accounts::setTextCell(g, r, 6, rows.value(r, u"Acc_Code"_s).toString());
            accounts::setTextCell(g, r, 7, rows.value(r, u"RADIF"_s).toString());
        }
    }
    return true;
}

void TFRep_StandardSanad::Print()
{
    // The grid as shown, on A4 landscape with 12.7 mm margins and 6.35 mm header and footer, fitted to the
    // page width, its header row on every page.
    gridkit::GridPageSetup setup = gridkit::GridPageSetup::a4(true);
    setup.headerMm = setup.footerMm = 6.35;
    setup.header = kRepStandardSanadTitle;
    // Prints from the grid, not from a new server call, so the pages show the last computed result
    // even if the chosen list has changed since.
    gridkit::showGridPagesPreview(*cxGridDBTableView1, setup, kRepStandardSanadTitle);
}

bool TFRep_StandardSanad::ExportResult(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*cxGridDBTableView1, format, u"گزارش استاندارد اسناد انتخابی"_s,
                                          kRepStandardSanadFormName, this);
}
