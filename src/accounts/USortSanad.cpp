/*
 * Shows accounting vouchers in date order and asks the server to renumber them. The constructor
 * builds the dialog and ends in OpenList, which runs the query, notes in m_open whether it is
 * active and has fillGrid rebuild the grid, the totals and the current row. Grid rows and result
 * rows share one index, so the note display and the number search read the result set by grid row.
 * BtnSortSanadClick closes the query before the server call and reopens it on each way out of that
 * call.
 */
#include "USortSanad.h"

#include "VoucherViewsCommon.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "server/accounts/VoucherRenumbering.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The position here is the grid column: these captions, the keys given to makeViewGrid and the
// setItem numbers in fillGrid must keep the same order. Column 0 is the tick, keyed Index_ID, and
// column 4 the voucher number, keyed M_Num.
const char* const kSortSanadColumns[] = {"انتخاب جهت تهيه روکش", "بستانکار", "بدهکار", "تاريخ سند",
                                         "شماره قديم"};

// %1 and %2 stay open in the held text; BtnSortSanadClick fills them with the host and the user
// code from the call's outputs. The lambda accepts Renumbered alone as success.
const Refusals<> kSortSanadRefusals{
    {{server::accounts::RenumberVoucherHeld,
      u"سندي در ايستگاه «%1» توسط کاربر «%2» باز است ؛ پس از بستن آن دوباره اقدام نماييد"_s}},
    u"عمليات چينش اسناد انجام نشد"_s,
    [](int code) { return code == server::accounts::Renumbered; },
};

} // namespace

TFSortSanad::TFSortSanad(TMSConnection* connection, int userId, QWidget* owner)
    : QDialog(owner), m_connection(connection), m_userId(userId)
{
    setObjectName(u"FSortSanad"_s);
    setWindowTitle(u"چينش اسناد حسابداري"_s);
    setLayoutDirection(Qt::RightToLeft);
    MSSanad = new TMSQuery(*connection, this);
    // NOT IN also drops rows whose M_Num is NULL, since the comparison is then unknown. User_FDate
    // is renamed S_Date, the name fillGrid reads.
    MSSanad->setSqlText(uR"sql(
        SELECT M_Num, A_Num, Note, Balance, Fiexd, T_BESTAN, T_BEDEH, ABS(T_BESTAN - T_BEDEH) AS Mandeh,
        User_FDate AS S_Date, Locked_User, Index_ID FROM HeadS
        WHERE M_Num NOT IN (-1, -2) ORDER BY User_FDate, M_Num)sql"_s);

    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجو شماره سند :"_s, this));
    Ed_Search = new QLineEdit(this);
    Ed_Search->setLayoutDirection(Qt::LeftToRight);
    connect(Ed_Search, &QLineEdit::textEdited, this, &TFSortSanad::SearchTextChanged);
    search->addWidget(Ed_Search);
    root->addLayout(search);
    QStringList captions;
    for (const char* c : kSortSanadColumns)
        captions << QString::fromUtf8(c);
    Tv_Sanad = accounts::makeViewGrid(this, captions,
                                      {u"Index_ID"_s, u"T_BESTAN"_s, u"T_BEDEH"_s, u"S_Date"_s, u"M_Num"_s});
    gridkit::lockHidden(*Tv_Sanad, u"Index_ID"_s); // the cover-sheet tick stays out of use
    // The grid's row number indexes the result set directly. A row of -1, sent when no cell is
    // current, or one past the result empties the note.
    connect(Tv_Sanad, &QTableWidget::currentCellChanged, this, [this](int row) {
        const engine::ResultSet& rows = MSSanad->rows();
        NoteLabel->setText(row >= 0 && row < rows.rowCount() ? rows.value(row, u"Note"_s).toString()
                                                             : QString());
    });
    root->addWidget(Tv_Sanad);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(u"شرح سند :"_s, this));
    NoteLabel = new QLabel(this);
    note->addWidget(NoteLabel, 1);
    Footer = new QLabel(this);
    note->addWidget(Footer);
    root->addLayout(note);
    BtnSortSanad = new QPushButton(u"چينش مجدد شماره اسناد پس از حذف اسناد خالي"_s, this);
    B_Select = new QPushButton(u"انتخاب همه اسناد جهت تهيه روکش سند"_s, this);
    SpeedButton1 = new QPushButton(u"چاپ روکش سند براي اسناد انتخاب شده"_s, this);
    B_PISH_K = new QPushButton(u"بروز رساني    F5"_s, this);
    dxButton4 = new QPushButton(u"بازگشت       Esc"_s, this);
    B_Select->setEnabled(false);
    SpeedButton1->setEnabled(false);
    accounts::addViewButtonRow(*root, *this, {BtnSortSanad, B_Select, SpeedButton1, B_PISH_K, dxButton4},
                               dxButton4, false);
    gridkit::applyCurrentGridStyle(*this);
    accounts::installViewGridMenu(*Tv_Sanad, objectName(), u"Tv_Sanad"_s, [] { return u"چينش اسناد"_s; });
    gridkit::restoreGridLayout(*Tv_Sanad, objectName(), u"Tv_Sanad"_s);
    connect(BtnSortSanad, &QPushButton::clicked, this, &TFSortSanad::BtnSortSanadClick);
    connect(B_PISH_K, &QPushButton::clicked, this, &TFSortSanad::B_PISH_KClick);
    // Last, because filling writes Footer and, through the current-cell signal, NoteLabel, and
    // both must exist by then.
    OpenList();
}

void TFSortSanad::OpenList()
{
    MSSanad->close();
    MSSanad->open();
    m_open = MSSanad->active();
    fillGrid();
}

void TFSortSanad::fillGrid()
{
    // Stands in for the result while the query is closed, so BtnSortSanadClick can call this
    // method to empty the grid. It has no rows, which gives zero totals and skips setCurrentCell.
    static const engine::ResultSet kClosedList;
    const engine::ResultSet& rows = m_open ? MSSanad->rows() : kClosedList;
    qint64 credit = 0;
    qint64 debit = 0;
    {
        accounts::ViewGridFill fill(*Tv_Sanad, rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            const qint64 c = rows.value(r, u"T_BESTAN"_s).toLongLong();
            const qint64 d = rows.value(r, u"T_BEDEH"_s).toLongLong();
            credit += c;
            debit += d;
            auto* tick = new QTableWidgetItem;
            tick->setCheckState(Qt::Unchecked);
            Tv_Sanad->setItem(r, 0, tick);
            Tv_Sanad->setItem(r, 1, new QTableWidgetItem(Currency::fromRaw(c).formatGrouped()));
            Tv_Sanad->setItem(r, 2, new QTableWidgetItem(Currency::fromRaw(d).formatGrouped()));
            Tv_Sanad->setItem(r, 3, new QTableWidgetItem(rows.value(r, u"S_Date"_s).toString()));
            Tv_Sanad->setItem(r, 4, new QTableWidgetItem(rows.value(r, u"M_Num"_s).toString()));
        }
    }
    Footer->setText(u"%1 ريال | %2 ريال"_s.arg(Currency::fromRaw(credit).formatGrouped(),
                                               Currency::fromRaw(debit).formatGrouped()));
    if (rows.rowCount() > 0)
        Tv_Sanad->setCurrentCell(0, 1);
}

// Matches the whole number, not a prefix, on each keystroke. With vouchers 1, 12 and 125 listed,
// typing 125 lands on 1, then 12, then 125; a further 9 finds nothing and leaves the current row
// where it was.
void TFSortSanad::SearchTextChanged(const QString& text)
{
    const engine::ResultSet& rows = MSSanad->rows();
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, u"M_Num"_s).toString() == text.trimmed()) {
            Tv_Sanad->setCurrentCell(r, 1);
            return;
        }
}

void TFSortSanad::B_PISH_KClick()
{
    if (m_open && MSSanad->rows().rowCount() > 0)
        OpenList();
}

void TFSortSanad::BtnSortSanadClick()
{
    // Only Yes starts it: closing the question is no consent.
    if (AskMessage(u"با انجام اين عمل در ابتدا سندهاي خالي (سندهاي بدون داده ) حذف شده \r\n"
                   "و سپس تمامي اسناد بر اساس تاريخ آنها مجدداً شماره گذاري خواهند شـد.\r\n\r\n"
                   "آيا مايل به انجام اين عمليات مي باشيد؟"_s,
                   MsgWarning, MbYes | MbNo) != MrYes)
        return;
    MSSanad->close();
    // Must go false before fillGrid, which would otherwise read the closed query. The emptied grid
    // keeps old numbers off the screen while the server changes them.
    m_open = false;
    fillGrid();
    const auto outcome = CallServer({objectName(), u"SortSanad;1"_s, {}, OperationErrorText, m_connection},
                                    kSortSanadRefusals);
    if (outcome.abandoned) {
        OpenList();
        return;
    }
    // The two-argument arg fills both places in one pass, so a host name that itself holds %2 is
    // left alone.
    if (!outcome.succeeded()) {
        // A refusal names who holds a voucher open; an error was logged and is shown as phrased.
        ShowInfoMessage(outcome.returnValue() == server::accounts::RenumberVoucherHeld
                            ? outcome.text.arg(outcome.output(u"Host"_s).toString(),
                                               outcome.output(u"UserCode"_s).toString())
                            : outcome.text);
        OpenList();
        return;
    }
    ShowInfoMessage(u"عمليات مورد نظر به درستي انجام شد"_s);
    if (FDM1)
        FDM1->SabteUserActivity(m_userId, 2, u"چینش اسناد"_s, u"0"_s);
    OpenList();
}

void TFSortSanad::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F5) {
        B_PISH_KClick();
        return;
    }
    // QDialog would answer Enter by pressing a default button; from the search box Enter and Down
    // go to the grid instead, where the found row is current.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (Ed_Search->hasFocus() && (enter || event->key() == Qt::Key_Down)) {
        Tv_Sanad->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}
