/*
 * Shows one finalised voucher, found by the number in SEdit1, and prints it. LoadVoucher() is the
 * central step: Enter, the next and previous buttons and the first showing all put a number in the
 * box and end there. It translates the visible number M_Num into the key A_Num, kept in m_aNum,
 * which showRows() and Print() then use. Stepping and loading query the database afresh each time,
 * so no list of vouchers is cached.
 */
#include "UEstandardSanad.h"

#include "VoucherViewsCommon.h"

#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/StandardVoucherLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Serves as object name and as the key for the grid's menu and saved layout. With another value,
// restoreGridLayout() would look under a different key.
const QString kEstandardSanadFormName = u"FEstandardSanad"_s;

} // namespace

QString TFEstandardSanad::NotFoundText()
{
    return u"سندي با شماره مورد نظر وجود ندارد"_s;
}

TFEstandardSanad::TFEstandardSanad(TMSConnection* connection, QWidget* owner)
    : QDialog(owner), m_connection(connection)
{
    setObjectName(kEstandardSanadFormName);
    setWindowTitle(u"مشاهده سند بصورت استاندارد"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    SEdit1 = new QLineEdit(this);
    SEdit1->setLayoutDirection(Qt::LeftToRight);
    // Accepts at most nine ASCII digits, which always fit the 64-bit conversion in LoadVoucher().
    // Empty text is also acceptable, so Enter in an empty box still reaches LoadVoucher() and gets
    // the not-found message. The validator limits typing, not setText().
    SEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,9}"_s), SEdit1));
    cxButton1 = new QPushButton(u"بعدي"_s, this);
    cxButton2 = new QPushButton(u"قبلي"_s, this);
    Edit1 = new QLineEdit(this);
    EdBedeh = new QLineEdit(this);
    EdBestan = new QLineEdit(this);
    for (QLineEdit* box : {Edit1, EdBedeh, EdBestan}) {
        box->setReadOnly(true);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    top->addWidget(new QLabel(u"شماره سند :"_s, this), 0, 0);
    top->addWidget(SEdit1, 0, 1);
    top->addWidget(cxButton2, 0, 2);
    top->addWidget(cxButton1, 0, 3);
    top->addWidget(new QLabel(u"تاريخ :"_s, this), 0, 4);
    top->addWidget(Edit1, 0, 5);
    top->addWidget(new QLabel(u"جمع بدهکار :"_s, this), 1, 0);
    top->addWidget(EdBedeh, 1, 1);
    top->addWidget(new QLabel(u"جمع بستانکار :"_s, this), 1, 4);
    top->addWidget(EdBestan, 1, 5);
    root->addWidget(new QLabel(u"شكل استاندارد سند"_s, this));
    root->addLayout(top);

    // Captions, field keys and the column numbers in showRows() are tied by position: column 0 is
    // BESTAN, 1 is BEDEH and 7 is RADIF. A moved column must be moved in all three.
    const QStringList captions{u"کل - بستانکار"_s, u"کل - بدهکار"_s, u"معين"_s,    u"تفضيل"_s,
                               u"شرح در سند"_s,    u"نام حساب"_s,    u"کد حساب"_s, u"رج"_s};
    cxGrid1DBTableView1 = accounts::makeViewGrid(this, captions,
                                                 {u"BESTAN"_s, u"BEDEH"_s, u"Moein"_s, u"Tafzil"_s, u"NOTE"_s,
                                                  u"AccName"_s, u"Acc_Code"_s, u"RADIF"_s});
    root->addWidget(cxGrid1DBTableView1, 1);
    FooterLabel = new QLabel(this);
    root->addWidget(FooterLabel);

    dxButton1 = new QPushButton(u"چاپ    Ctrl+P"_s, this);
    dxButton2 = new QPushButton(u"بازگشت    Esc"_s, this);
    accounts::addViewButtonRow(*root, *this, {dxButton1, dxButton2}, dxButton2);

    gridkit::applyCurrentGridStyle(*this);
    // The title is passed as a function, so it is built from the number in the box at the moment
    // it is asked for.
    accounts::installViewGridMenu(*cxGrid1DBTableView1, kEstandardSanadFormName, u"cxGrid1"_s,
                                  [this] { return u"سند شماره "_s + SEdit1->text(); });

    connect(SEdit1, &QLineEdit::returnPressed, this, [this] { LoadVoucher(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { Next(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { Previous(); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { Print(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    // Enter in the number box loads the voucher, not the dialog's default button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// FormShow() runs before the loop and sets m_formShown, so the showEvent() that follows does not
// run it a second time.
int TFEstandardSanad::ShowModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

void TFEstandardSanad::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_formShown)
        FormShow();
}

// A number already in the box is left as it is and not loaded here; whoever puts it there has to
// call LoadVoucher().
void TFEstandardSanad::FormShow()
{
    m_formShown = true;
    gridkit::restoreGridLayout(*cxGrid1DBTableView1, kEstandardSanadFormName, u"cxGrid1"_s);
    if (SEdit1->text().trimmed().isEmpty()) {
        // The scalar is null when no voucher is finalised; the dialog then opens empty, without a
        // message.
        const QVariant last = m_connection->engineConnection().scalar(uR"sql(
            SELECT M_Num FROM HeadS WHERE Fiexd = 1 ORDER BY M_Num DESC LIMIT 1)sql"_s);
        if (!last.isNull()) {
            SEdit1->setText(last.toString());
            LoadVoucher();
        }
    }
    dxButton1->setFocus();
}

// On failure it returns before any shown field changes. The earlier voucher and its m_aNum stay,
// and Print() still prints that one although the box holds the rejected number.
bool TFEstandardSanad::LoadVoucher()
{
    bool ok = false;
    const qint64 number = SEdit1->text().trimmed().toLongLong(&ok);
    // If the text is not a number, the query runs with 0, but the !ok test below rejects the
    // result whatever it finds.
    const auto head = m_connection->engineConnection().query(uR"sql(
        SELECT A_Num, User_Date, T_BEDEH, T_BESTAN FROM HeadS WHERE M_Num = :M AND Fiexd = 1)sql"_s,
                                                             {{u"M"_s, ok ? number : 0}});
    if (!ok || head.isEmpty()) {
        ShowInfoMessage(NotFoundText());
        SEdit1->setFocus();
        SEdit1->selectAll();
        return false;
    }
    const auto& h = head.rows[0];
    // Must be set before showRows(), which selects the lines by this key and not by the number
    // typed.
    m_aNum = h[0].toInt();
    Edit1->setText(accounts::solarTextOf(h[1]));
    EdBedeh->setText(accounts::moneyOf(h[2]).formatGrouped());
    EdBestan->setText(accounts::moneyOf(h[3]).formatGrouped());
    showRows();
    return true;
}

// The footer adds up only the general-level columns 6 and 7 of each row. The Moein and Tafzil
// amounts are displayed but left out of the sums.
void TFEstandardSanad::showRows()
{
    const auto rows = server::accounts::standardVoucherRows(m_connection->engineConnection(), m_aNum);
    QTableWidget& g = *cxGrid1DBTableView1;
    Currency debit, credit;
    {
        accounts::ViewGridFill fill(g, rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto& row = rows.rows[r];
            const Currency bedeh = accounts::moneyOf(row[6]), bestan = accounts::moneyOf(row[7]);
            debit += bedeh;
            credit += bestan;
            accounts::setMoneyCell(g, r, 0, bestan);
            accounts::setMoneyCell(g, r, 1, bedeh);
            accounts::setMoneyCell(g, r, 2, accounts::moneyOf(row[8]));
            accounts::setMoneyCell(g, r, 3, accounts::moneyOf(row[9]));
            accounts::setTextCell(g, r, 4, row[5].toString());
            // The whole name, indented by level: a subsidiary one step under its general, a detail two.
            const int indent = std::max(0, row[4].toInt() - 2);
            // Level 3 gives one step of 4 spaces, level 4 gives 8, and level 2 or lower none. The
            // name is trimmed first so that blanks stored with it do not shift the indent.
            accounts::setTextCell(g, r, 5, QString(indent * 4, u' ') + row[3].toString().trimmed());
            accounts::setTextCell(g, r, 6, row[2].toString());
            accounts::setTextCell(g, r, 7, row[1].toString());
        }
    }
    FooterLabel->setText(u"کل - بدهکار: "_s + debit.formatGrouped() + u" ريال    کل - بستانکار: "_s +
                         credit.formatGrouped() + u" ريال"_s);
}

// Moves through the vouchers in M_Num order, leaving out the header with A_Num -1. With fewer than
// two vouchers in the list, nothing happens.
void TFEstandardSanad::step(int direction)
{
    const auto list = m_connection->engineConnection().query(uR"sql(
        SELECT A_Num, M_Num FROM HeadS WHERE A_Num <> -1 AND Fiexd = 1 ORDER BY M_Num)sql"_s);
    if (list.rowCount() <= 1)
        return;
    bool ok = false;
    const qint64 number = SEdit1->text().trimmed().toLongLong(&ok);
    // Stays -1 when the box is empty or its number is not in the list.
    int at = -1;
    for (int r = 0; ok && r < list.rowCount(); ++r)
        if (list.rows[r][1].toLongLong() == number)
            at = r;
    // With vouchers 3, 5 and 9, a step of 1 from 5 gives 9, and another stays at 9 because the
    // index is clamped. An unlisted 7 goes to the last voucher, 9, in either direction.
    at = at < 0 ? list.rowCount() - 1 : std::clamp(at + direction, 0, list.rowCount() - 1);
    SEdit1->setText(list.rows[at][1].toString());
    LoadVoucher();
}

void TFEstandardSanad::Next()
{
    step(1);
}

void TFEstandardSanad::Previous()
{
    step(-1);
}

// Needs both a loaded voucher and at least one line, and prints by m_aNum, so the paper matches
// the grid even if the number box was edited since.
void TFEstandardSanad::Print()
{
    if (cxGrid1DBTableView1->rowCount() == 0 || m_aNum == 0) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    accounts::printStandardVoucher(m_connection->engineConnection(), m_aNum);
}
