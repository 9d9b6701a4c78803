/*
 * Displays the special vouchers that open or close the accounts. FormShow() looks up their keys in
 * Special_Voucher according to m_closing, and loadVoucher() fills the grid and the header panel
 * from one key. In the closing view two radio buttons switch between the permanent and temporary
 * account vouchers through ChooseVoucher(). A key of 0 means there is no voucher, while -1 is a
 * real one, so the two must not be confused.
 */
#include "UFinalSanad.h"

#include "VoucherEditorCommon.h"
#include "VoucherViewsCommon.h"

#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kFinalSanadFormName = u"FFinalSanad"_s;
constexpr int kFinalSanadNoRow = -2; // no Special_Voucher row (A_Num -1 is the opening header)
// Marks where the visible columns end. From this index on, a grid column and its query column
// share the same number, which loadVoucher() relies on.
constexpr int kFinalSanadShownColumns = 6;
// The order must follow the SELECT list in loadVoucher(): Edit_FLag is query column 6 and NuFO_S
// column 18. A field added here needs its column at the same place there.
const char* const kFinalSanadHiddenFields[] = {
    "Edit_FLag", "ExpenseCenter", "Auto_Create", "Type",  "Act_Code", "NuKH",  "NuFO",
    "NuBKH",     "NuBFO",         "NuMoney",     "NuCsc", "NuKH_S",   "NuFO_S"};

} // namespace

TFFinalSanad::TFFinalSanad(TMSConnection* connection, QWidget* owner)
    : QWidget(owner), m_connection(connection)
{
    setObjectName(kFinalSanadFormName);
    setWindowTitle(u"مشاهده سند اختتاميه"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window deletes the object, so an opener must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* root = new QVBoxLayout(this);
    cxLbSanadNameLabel = new QLabel(u"مشاهده سند اختتاميه"_s, this);
    root->addWidget(cxLbSanadNameLabel);

    auto* head = new QGridLayout;
    DateBox = new QLineEdit(this);
    DebitBox = new QLineEdit(this);
    CreditBox = new QLineEdit(this);
    for (QLineEdit* box : {DateBox, DebitBox, CreditBox}) {
        box->setReadOnly(true);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    DateBox->setEnabled(false);
    head->addWidget(new QLabel(u"تاريخ سند :"_s, this), 0, 0);
    head->addWidget(DateBox, 0, 1);
    head->addWidget(new QLabel(u"مبلغ بدهکار "_s, this), 0, 2);
    head->addWidget(DebitBox, 0, 3);
    head->addWidget(new QLabel(u"مبلغ بستانکار "_s, this), 0, 4);
    head->addWidget(CreditBox, 0, 5);
    Label8 = new QLabel(u"مانده تا تراز سند :"_s, this);
    Difference = new QLabel(this);
    cxLabel1 = new QLabel(u"تــــــــراز اسـت"_s, this);
    cxLabel3 = new QLabel(u"بدهکار +"_s, this);
    cxLabel4 = new QLabel(u"بستانکار +"_s, this);
    auto* balance = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, Difference, cxLabel3, cxLabel4, cxLabel1}) {
        balance->addWidget(w);
        w->hide(); // the balance area is hidden until a voucher is shown
    }
    head->addLayout(balance, 1, 0, 1, 6);
    root->addLayout(head);

    RzRadioGroup1 = new QGroupBox(u"  انتخاب نوع سند اختتاميه  "_s, this);
    auto* choice = new QHBoxLayout(RzRadioGroup1);
    Item0 = new QRadioButton(u"سند بسته شدن حسابهاي دائم"_s, RzRadioGroup1);
    Item1 = new QRadioButton(u"سند بسته شدن حسابهاي موقت"_s, RzRadioGroup1);
    // Checked before the toggled signals are connected, so building the form triggers no load.
    Item0->setChecked(true);
    choice->addWidget(Item0);
    choice->addWidget(Item1);
    root->addWidget(RzRadioGroup1);

    QStringList captions{u"بستانکار"_s, u"بدهکار"_s,  u"شرح"_s,
                         u"نام حساب"_s, u"کد حساب"_s, u"توضيح حسابدار"_s};
    QStringList keys{u"BESTAN"_s, u"BEDEH"_s, u"NOTE"_s, u"Acc_Name"_s, u"Acc_Code"_s, u"Comment"_s};
    // The line's flags and the numbers of the document it came from, hidden until the column chooser shows
    // them.
    for (const char* field : kFinalSanadHiddenFields) {
        captions << QString::fromLatin1(field);
        keys << QString::fromLatin1(field);
    }
    View1 = accounts::makeViewGrid(this, captions, keys);
    for (int c = kFinalSanadShownColumns; c < View1->columnCount(); ++c)
        View1->setColumnHidden(c, true);
    root->addWidget(View1, 1);

    BitBtn1 = new QToolButton(this);
    BitBtn1->setText(u"چاپ گزارش  Ctrl+P"_s);
    BitBtn2 = new QPushButton(u"بازگشت  Esc"_s, this);
    accounts::addViewButtonRow(*root, *this, {BitBtn1, BitBtn2}, BitBtn2);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::installPrintButton(
        *BitBtn1, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportLines(f); });
    // A switch makes both buttons emit toggled, one with true and one with false. Reacting to true
    // alone gives a single load for each switch.
    connect(Item0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChooseVoucher(0);
    });
    connect(Item1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChooseVoucher(1);
    });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
}

// Only the word "closing", in any letter case, selects the closing view; other text, even empty,
// selects the opening one. Call it before the form is shown, since FormShow() reads the flag to
// pick the vouchers.
void TFFinalSanad::setFinalSanadKind(const QString& kind)
{
    m_closing = kind.compare(u"closing"_s, Qt::CaseInsensitive) == 0;
}

QString TFFinalSanad::sanadName() const
{
    return cxLbSanadNameLabel->text();
}

void TFFinalSanad::setSanadName(const QString& text)
{
    cxLbSanadNameLabel->setText(text);
}

// The two kinds use separate names, so each keeps its own saved column layout.
QString TFFinalSanad::gridSuffix() const
{
    return m_closing ? u"Grid1Ekhtetemie"_s : u"Grid1Eftetahie"_s;
}

// An empty kind matches on the type alone. If several rows fit, the one with the lowest SV_ID
// wins. No row gives -2, because -1 is a valid key and could not signal absence.
int TFFinalSanad::specialVoucher(const QString& type, const QString& kind) const
{
    engine::Connection& db = m_connection->engineConnection();
    const QVariant a = kind.isEmpty() ? db.scalar(uR"sql(
                                 SELECT A_Num FROM Special_Voucher WHERE S_Type = :Type
                                 ORDER BY SV_ID LIMIT 1)sql"_s,
                                                  {{u"Type"_s, type}})
                                      : db.scalar(uR"sql(
                                 SELECT A_Num FROM Special_Voucher WHERE S_Type = :Type AND S_Type_Kind = :Kind
                                 ORDER BY SV_ID LIMIT 1)sql"_s,
                                                  {{u"Type"_s, type}, {u"Kind"_s, kind}});
    return a.isNull() ? kFinalSanadNoRow : a.toInt();
}

// A window can be shown more than once; the flag keeps a later showing from repeating the lookup
// and reload.
void TFFinalSanad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_formShown)
        FormShow();
}

void TFFinalSanad::FormShow()
{
    m_formShown = true;
    RzRadioGroup1->setVisible(m_closing);
    if (m_closing) {
        const int per = specialVoucher(u"CloseAcc"_s, u"Per"_s);
        // The temporary-account voucher by its own row, wherever its number lies.
        const int tmp = specialVoucher(u"CloseAcc"_s, u"tmp"_s);
        // Without a permanent-account voucher both keys become 0, even if a temporary one exists.
        // With 120 found for the permanent one and no temporary row, the keys are 120 and 0.
        A_Num_Per = Selected_Sanad_A_Num = per == kFinalSanadNoRow ? 0 : per;
        A_Num_Tmp = per == kFinalSanadNoRow || tmp == kFinalSanadNoRow ? 0 : tmp;
    } else {
        const int open = specialVoucher(u"OpenAcc"_s, QString());
        // A missing row falls back to the opening header, key -1, so the opening view still has
        // something to load.
        A_Num_Per = Selected_Sanad_A_Num = open == kFinalSanadNoRow ? -1 : open;
        A_Num_Tmp = 0;
    }
    // The view's kind is set after creation: its layout name is known only now.
    accounts::installViewGridMenu(*View1, kFinalSanadFormName, gridSuffix(),
                                  [] { return u"سند اختتاميه"_s; });
    gridkit::restoreGridLayout(*View1, kFinalSanadFormName, gridSuffix());
    // Tests for 0 and not for a positive number, because -1 must load.
    if (A_Num_Per != 0)
        loadVoucher(Selected_Sanad_A_Num);
}

// Ignores clicks before FormShow() has found the keys, and in a view where no permanent voucher
// was found.
void TFFinalSanad::ChooseVoucher(int item)
{
    if (!m_formShown || A_Num_Per == 0)
        return;
    Selected_Sanad_A_Num = item == 1 ? A_Num_Tmp : A_Num_Per;
    loadVoucher(Selected_Sanad_A_Num);
}

// Fills the grid from Sanad and the panel from HeadS by the same key. The totals shown are those
// stored in the header, not sums of the lines.
void TFFinalSanad::loadVoucher(int aNum)
{
    engine::Connection& db = m_connection->engineConnection();
    // The left join keeps lines that have no LinkNumber row, with those columns null. The join to
    // Accounting_Code is an inner one, so a line is listed only if its account code exists there.
    const auto lines = db.query(uR"sql(
        SELECT S.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, S.BEDEH, S.BESTAN, S.NOTE, S.Comment,
            S.Edit_FLag, S.ExpenseCenter, S.Auto_Create, S.Type, S.Act_Code, L.NuKH, L.NuFO, L.NuBKH, L.NuBFO,
            L.NuMoney, L.NuCsc, L.NuKH_S, L.NuFO_S
        FROM Sanad S JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
        LEFT JOIN LinkNumber L ON L.LinkId = S.Act_Code
        WHERE S.Num = :NuSanad ORDER BY S.Type, S.Acc_Code, S.ID)sql"_s,
                                {{u"NuSanad"_s, aNum}});
    {
        accounts::ViewGridFill fill(*View1, lines.rowCount());
        for (int r = 0; r < lines.rowCount(); ++r) {
            const auto& l = lines.rows[r];
            // The first six columns are mapped by hand, since the grid runs from credit to comment
            // while the query starts with the account code: query column 3, BESTAN, goes to grid
            // column 0.
            accounts::setMoneyCell(*View1, r, 0, accounts::moneyOf(l[3]));
            accounts::setMoneyCell(*View1, r, 1, accounts::moneyOf(l[2]));
            accounts::setTextCell(*View1, r, 2, l[4].toString());
            accounts::setTextCell(*View1, r, 3, l[1].toString());
            accounts::setTextCell(*View1, r, 4, l[0].toString());
            accounts::setTextCell(*View1, r, 5, l[5].toString());
            for (int c = kFinalSanadShownColumns; c < View1->columnCount(); ++c)
                accounts::setTextCell(*View1, r, c,
                                      l[c].isNull() ? QString() : l[c].toString()); // a typed NULL reads 0
        }
    }
    const auto head = db.query(uR"sql(SELECT User_Date, T_BEDEH, T_BESTAN FROM HeadS WHERE A_Num = :A)sql"_s,
                               {{u"A"_s, aNum}});
    if (head.isEmpty())
        return; // the header panel keeps what it showed
    const Currency debit = accounts::moneyOf(head.rows[0][1]), credit = accounts::moneyOf(head.rows[0][2]);
    DateBox->setText(accounts::solarTextOf(head.rows[0][0]));
    DebitBox->setText(debit.formatGrouped());
    CreditBox->setText(credit.formatGrouped());
    // The labels are matched by position: the balanced text comes before the debit and credit
    // ones, unlike their order in the layout. The constructor hid them, so they stay out of sight
    // until a header is found.
    accounts::ShowVoucherBalance({Label8, Difference, cxLabel1, cxLabel3, cxLabel4}, debit, credit);
}

void TFFinalSanad::Print()
{
    if (View1->rowCount() == 0) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    // Item1 counts only in the closing view, because the choice is hidden in the opening one. The
    // key follows the checked button.
    const int aNum = m_closing && Item1->isChecked() ? A_Num_Tmp : A_Num_Per;
    // The printed caption depends on the window title and not on m_closing: it is the opening
    // caption only if the title equals this text exactly.
    accounts::printVoucherWithTemplate(m_connection->engineConnection(), aNum, u"Repsanad"_s,
                                       windowTitle() == u"مشاهده سند افتتاحيه"_s ? u" سند افتتاحيه "_s
                                                                                 : u" سند اختتاحيه "_s);
}

// The print button's export choices ignore the result; it is there for a direct caller.
bool TFFinalSanad::ExportLines(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*View1, format, u"سند اختتاميه"_s, kFinalSanadFormName, this);
}
