/*
 * Runs four account ledger books on one widget class, steered by a table of per-level settings and
 * a few branches on the level number. Pickers write the chosen codes and names into the account
 * labels, and later steps read them back from there. When the chain of pickers is complete the
 * date panel opens; computing then sends the account, range and search to the level's procedure
 * and keeps four totals in members for the boxes and the printout. An opener can bypass the
 * pickers: its request is held until the form has been shown, then applied in one go.
 */
#include "ULedgerBooks.h"

#include "AccountPanel.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/finreports/LedgerBooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// Entries must stay in level order: ledgerLevel and the book constructors take entry level - 1, so
// level 3 is kLedgerLevels[2]. The four text objects are positional too, and preparePrint uses
// them as range start, range end, account name and account code. The last number is the first
// picker of the chain; it is 1 in the group book and 2 in the others, so those do not ask for a
// group.
const LedgerLevel kLedgerLevels[4] = {
    {1,
     u"TFRepGoroh"_s,
     u"FRepGoroh"_s,
     u"گزارش دفتر گروه"_s,
     u"usp_RepGoroh"_s,
     u"کد ديگري انتخاب کنيد"_s,
     u"دفتر گروه "_s,
     u"Rep_Goroh"_s,
     u"Goroh"_s,
     {u"AzDate"_s, u"TaDate"_s, u"GHName"_s, u"GHCode"_s},
     1},
    {2,
     u"TFRepKoll"_s,
     u"FRepKoll"_s,
     u"گزارش دفتر کل"_s,
     u"usp_RepKoll"_s,
     u"کد ديگري انتخاب کنيد"_s,
     u"دفتر کل "_s,
     u"Rep_Koll"_s,
     u"KOL"_s,
     {u"AzDate"_s, u"TaDate"_s, u"KName"_s, u"KCode"_s},
     2},
    {3,
     u"TFRepMoein"_s,
     u"FRepMoein"_s,
     u"گزارش دفتر معين"_s,
     u"usp_RepMoein"_s,
     u"کد کـــــــــــــــــــــل داراي معين نمي باشد. کد ديگري انتخاب کنيد"_s,
     u"دفتر معين  "_s,
     u"Rep_Moien"_s,
     u"Moien"_s,
     {u"AzDAte"_s, u"TaDate"_s, u"MName"_s, u"MCode"_s},
     2},
    {4,
     u"TFRepTafzil"_s,
     u"FRepTafzil"_s,
     u"گزارش دفتر تفصيل"_s,
     u"usp_RepTafzil"_s,
     u"لطفا\" کد ديگري انتخاب کنيد"_s,
     u"دفتر تفصيل "_s,
     u"Rep_Tafzil"_s,
     u"Tafzil"_s,
     {u"AzDate"_s, u"TaDate"_s, u"TName"_s, u"TCode"_s},
     2},
};

// Shown when the procedure itself refuses the code, whereas emptyPickerText answers a picker with
// nothing to list.
const QString kLedgerCodeRefusedText = u"لطفا\" کد ديگري انتخاب کنيد"_s;

// Runs while the base class is being constructed, before m_level exists, so it works on the level
// passed in.
ReportFormSpec ledgerSpec(const LedgerLevel& l)
{
    ReportFormSpec s;
    s.formName = l.formName;
    s.caption = l.caption;
    s.exportName = l.exportPrefix;
    s.baseReport = l.templateName;
    // Other methods share these field names: rowHighlighted reads Tash, and preparePrint names the
    // three money fields, so a renamed field has to change there too.
    s.columns = {{u"Tash"_s, u"تشخيص"_s},
                 {u"Mandeh"_s, u"مانده"_s, ReportRows::Kind::Money},
                 {u"S_Bestan"_s, u"بستانکار"_s, ReportRows::Kind::Money},
                 {u"S_Bedeh"_s, u"بدهکار"_s, ReportRows::Kind::Money},
                 {u"NOTE"_s, u"شرح"_s},
                 {u"ShDate"_s, u"تاريخ"_s, ReportRows::Kind::Code},
                 {u"M_Num"_s, u"سند"_s, ReportRows::Kind::Integer}};
    // Mandeh is left out because it is a running balance, and adding up the balances of successive
    // lines gives no meaningful figure.
    s.summedMoney = {u"S_Bedeh"_s, u"S_Bestan"_s};
    return s;
}

// The level captions of the account labels.
const char* const kLevelCaptions[4][2] = {{"کد گروه :", "نام گروه :"},
                                          {"کد کل :", "نام کل :"},
                                          {"کد معين :", "نام معين :"},
                                          {"کد تفصيل :", "نام تفصيل :"}};

// One format for the six amounts of the totals, so they cannot drift apart.
QString ledgerAmountText(Currency amount)
{
    return amount.toString(0, true);
}

// Lines against the detail account's side: background and text as blue-green-red 4F4FFF and 400080.
class LedgerHighlight : public QStyledItemDelegate
{
public:
    LedgerHighlight(const TLedgerBook* book, QObject* parent) : QStyledItemDelegate(parent), m_book(book) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills the option from the model; made later, it
        // could replace the colours set here.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_book->rowHighlighted(index.row()))
            return;
        // QColor takes red first, so the blue-green-red value 4F4FFF becomes FF, 4F, 4F, and
        // 400080 becomes 80, 00, 40.
        option->backgroundBrush = QColor(0xFF, 0x4F, 0x4F);
        option->palette.setColor(QPalette::Text, QColor(0x80, 0x00, 0x40));
    }

private:
    const TLedgerBook* m_book;
};

} // namespace

// The result points into the static table, so the caller does not own it.
const LedgerLevel* ledgerLevel(int level)
{
    return level >= 1 && level <= 4 ? &kLedgerLevels[level - 1] : nullptr;
}

// The comparison is exact and case-sensitive; a name of no book gives null.
const LedgerLevel* ledgerLevelOfClass(const QString& className)
{
    for (const LedgerLevel& l : kLedgerLevels)
        if (l.className == className)
            return &l;
    return nullptr;
}

// Adds the account labels, totals and keys to the layout the frame has already built. m_level is a
// copy, so the book does not depend on the lifetime of the argument.
TLedgerBook::TLedgerBook(TMSConnection* connection, const QString& userCode, const LedgerLevel& level,
                         QWidget* owner)
    : TReportFormFrame(connection, userCode, ledgerSpec(level), owner), m_level(level)
{
    const int n = m_level.level;
    // The frame has to lay out the grid's parent with a QVBoxLayout, since the labels and the
    // totals are inserted into it.
    auto* body = qobject_cast<QVBoxLayout*>(cxGrid1->parentWidget()->layout());
    QWidget* host = cxGrid1->parentWidget();

    // The account labels of the book's chain: the detail book shows the general code alone.
    auto* accounts = new QGridLayout;
    int row = 0;
    // The group book shows level 1 alone and the others start at 2: n == 4 makes rows for levels
    // 2, 3 and 4, n == 2 just one. Labels of skipped levels stay null, which is why other methods
    // test m_code before use.
    for (int l = (n == 1 ? 1 : 2); l <= n; ++l, ++row) {
        accounts->addWidget(new QLabel(QString::fromUtf8(kLevelCaptions[l - 1][0]), host), row, 0);
        m_code[l - 1] = new QLabel(host);
        m_code[l - 1]->setLayoutDirection(Qt::LeftToRight);
        m_code[l - 1]->setToolTip(u"F%1"_s.arg(n == 1 ? 3 : l));
        accounts->addWidget(m_code[l - 1], row, 1);
        // In the detail book m_name[1] stays null, so accountChosen has nowhere to show a general
        // account's name and skips it.
        if (!(n == 4 && l == 2)) {
            accounts->addWidget(new QLabel(QString::fromUtf8(kLevelCaptions[l - 1][1]), host), row, 2);
            m_name[l - 1] = new QLabel(host);
            accounts->addWidget(m_name[l - 1], row, 3);
        }
    }
    accounts->setColumnStretch(3, 1);
    body->insertLayout(1, accounts);

    auto* totals = new QGridLayout;
    const auto box = [host] {
        auto* l = new QLabel(u"0"_s, host);
        l->setFrameShape(QFrame::StyledPanel);
        l->setLayoutDirection(Qt::LeftToRight);
        return l;
    };
    EdBedehAzGhabl = box();
    EdBestanAzGhabl = box();
    EdMandehAzGhabl = box();
    Label10 = new QLabel(host);
    EdBedeh = box();
    EdBestan = box();
    EdMandeh = box();
    Label22 = new QLabel(host);
    totals->addWidget(new QLabel(u"بدهکار از قبل"_s, host), 0, 0);
    totals->addWidget(EdBedehAzGhabl, 0, 1);
    totals->addWidget(new QLabel(u"بستانکار از قبل"_s, host), 0, 2);
    totals->addWidget(EdBestanAzGhabl, 0, 3);
    totals->addWidget(new QLabel(u"مانده از قبل"_s, host), 0, 4);
    totals->addWidget(EdMandehAzGhabl, 0, 5);
    totals->addWidget(Label10, 0, 6);
    totals->addWidget(new QLabel(u"جمع بدهکار"_s, host), 1, 0);
    totals->addWidget(EdBedeh, 1, 1);
    totals->addWidget(new QLabel(u"جمع بستانکار"_s, host), 1, 2);
    totals->addWidget(EdBestan, 1, 3);
    totals->addWidget(new QLabel(u"مانده پایان دوره :"_s, host), 1, 4);
    totals->addWidget(EdMandeh, 1, 5);
    totals->addWidget(Label22, 1, 6);
    // Goes in before the item that was last in the layout, which therefore stays at the bottom.
    body->insertLayout(body->count() - 1, totals);

    const auto dates = [this] { openDates(); };
    if (n == 4) {
        // The search boxes sit on the date panel above its buttons.
        auto* panel = qobject_cast<QGridLayout*>(PSearchOption->layout());
        // Both buttons leave the grid layout first so that they can return in row 6, below the new
        // rows 4 and 5. removeWidget does not change their parent, so they stay on the panel.
        panel->removeWidget(BtnOk);
        panel->removeWidget(BtnPanelBack);
        Edit1 = new QLineEdit(PSearchOption);
        SEdit1 = new QLineEdit(PSearchOption);
        SEdit1->setLayoutDirection(Qt::LeftToRight);
        panel->addWidget(new QLabel(u"جستجو در شرح :"_s, PSearchOption), 4, 0);
        panel->addWidget(Edit1, 4, 1);
        panel->addWidget(new QLabel(u"جستجو در مبلغ :"_s, PSearchOption), 5, 0);
        panel->addWidget(SEdit1, 5, 1);
        panel->addWidget(BtnOk, 6, 0);
        panel->addWidget(BtnPanelBack, 6, 1);
        // The panel has gained two rows, so its size is worked out again.
        PSearchOption->adjustSize();
        // Enter walks from the text search to the amount search and then to the OK button, which
        // gets the focus but is not pressed.
        connect(Edit1, &QLineEdit::returnPressed, SEdit1, [this] { SEdit1->setFocus(); });
        connect(SEdit1, &QLineEdit::returnPressed, BtnOk, [this] { BtnOk->setFocus(); });
        // setItemDelegate does not take ownership, so the grid is also made the parent and
        // destroys the delegate with itself.
        cxGrid1->setItemDelegate(new LedgerHighlight(this, cxGrid1));
        // Each action is offered both as a header section and as a key, and the two must agree.
        // Three pickers occupy F2 to F4 here, so the date range is on F6.
        addHeaderSection(u"F7 = صورتحساب طرف حساب"_s, [this] { ShowPartyStatement(); });
        addHeaderSection(u"F6 = انتخاب محدوده تاريخي"_s, dates);
        addHeaderSection(u"F4 = انتخاب حساب تفصيل"_s, [this] { openPicker(4); });
        addHeaderSection(u"F3 = انتخاب حساب معين"_s, [this] { openPicker(3); });
        addHeaderSection(u"F2 = انتخاب حساب كل"_s, [this] { openPicker(2); });
        addFormShortcut(this, Qt::Key_F2, [this] { openPicker(2); });
        addFormShortcut(this, Qt::Key_F3, [this] { openPicker(3); });
        addFormShortcut(this, Qt::Key_F4, [this] { openPicker(4); });
        addFormShortcut(this, Qt::Key_F6, dates);
        addFormShortcut(this, Qt::Key_F7, [this] { ShowPartyStatement(); });
    } else if (n == 3) {
        // With two pickers on F2 and F3, the date range takes F4.
        addHeaderSection(u"F4 = انتخاب محدوده تاريخي"_s, dates);
        addHeaderSection(u"F3 = انتخاب حساب معين"_s, [this] { openPicker(3); });
        addHeaderSection(u"F2 = انتخاب حساب كل"_s, [this] { openPicker(2); });
        addFormShortcut(this, Qt::Key_F2, [this] { openPicker(2); });
        addFormShortcut(this, Qt::Key_F3, [this] { openPicker(3); });
        addFormShortcut(this, Qt::Key_F4, dates);
    } else {
        // The group and general books have a single picker, at the book's own level n, so the date
        // range comes first on F2 and the picker on F3.
        addHeaderSection(u"F2 = انتخاب محدوده تاريخي"_s, dates);
        addHeaderSection(n == 1 ? u"F3 = انتخاب حساب گروه"_s : u"F3 = انتخاب حساب كل"_s,
                         [this, n] { openPicker(n); });
        addFormShortcut(this, Qt::Key_F2, dates);
        addFormShortcut(this, Qt::Key_F3, [this, n] { openPicker(n); });
    }
    connect(
        P_code, &AccountPanel::accountChosen, this,
        [this](const QString& code, const QString& name, int level) { accountChosen(code, name, level); });
    // Fills the boxes and markers from the initial totals, so they are complete before anything
    // has been computed.
    showTotals();
}

QLabel* TLedgerBook::codeLabel(int level) const
{
    return level >= 1 && level <= 4 ? m_code[level - 1] : nullptr;
}

QLabel* TLedgerBook::nameLabel(int level) const
{
    return level >= 1 && level <= 4 ? m_name[level - 1] : nullptr;
}

// No null test is needed: the constructor's loop ends at the book's own level, so this label
// exists in all four books. The text is empty until the last picker has been answered.
QString TLedgerBook::accountCode() const
{
    return m_code[m_level.level - 1]->text().trimmed();
}

// Lower codes belong to the parent chosen before. If they stayed, the next picker would be
// positioned on an account outside the new parent. Level 2 in the detail book empties levels 3 and
// 4.
void TLedgerBook::clearLabelsBelow(int level)
{
    for (int l = level + 1; l <= 4; ++l) {
        if (m_code[l - 1])
            m_code[l - 1]->clear();
        if (m_name[l - 1])
            m_name[l - 1]->clear();
    }
}

// Opens the picker asked for, or a higher one if a parent is missing. In an empty detail book F4
// asks for level 4, finds no subsidiary code, falls back to 3, finds no general code and ends at
// 2; accountChosen then leads down again.
void TLedgerBook::openPicker(int level)
{
    // This range check also keeps the label indexes below within bounds.
    if (level < m_level.topPicker || level > m_level.level)
        return;
    markChanged();
    PSearchOption->hide();
    centrePanels();
    setPanelOpen(true);
    // The level comparison comes first, so level 1 of the group book does not read m_code[-1]. The
    // top of the chain has no parent and passes an empty string.
    const QString parent =
        level > m_level.topPicker && m_code[level - 2] ? m_code[level - 2]->text() : QString();
    if (level > m_level.topPicker && parent.isEmpty()) {
        // A lower level needs its parent first.
        openPicker(level - 1);
        return;
    }
    // The code expression depends on the book's level, not the picker's, so the general account
    // picker of the detail book also uses the LTRIM form.
    P_code->open(level, parent, m_code[level - 1] ? m_code[level - 1]->text() : QString(),
                 m_level.level >= 3 ? u"LTRIM(A.Acc_Code)"_s : u"A.Acc_Code"_s);
}

void TLedgerBook::openDates()
{
    // The two search boxes are created together, so testing Edit1 covers SEdit1.
    if (Edit1) {
        Edit1->clear();
        SEdit1->clear();
    }
    openDatePanel();
}

// Stores one link of the chain, then moves on to the next picker or, at the book's own level, to
// the date range. The label must be set before openPicker(level + 1), which reads it as the parent
// code.
void TLedgerBook::accountChosen(const QString& code, const QString& name, int level)
{
    // An empty list leaves nothing to choose under the present parent, so the chain restarts at
    // its top, where another parent can be picked.
    if (level == 0) {
        ShowInfoMessage(m_level.emptyPickerText);
        openPicker(m_level.topPicker);
        return;
    }
    if (level < 1 || level > m_level.level)
        return;
    m_code[level - 1]->setText(code);
    if (m_name[level - 1])
        m_name[level - 1]->setText(name);
    // The export name follows the account the report is about, so choices at higher levels leave
    // it alone.
    if (level == m_level.level)
        setExportName(m_level.exportPrefix + name);
    clearLabelsBelow(level);
    if (level < m_level.level) {
        openPicker(level + 1);
        return;
    }
    // rowHighlighted compares this status with the marker of each line, and does so in the detail
    // book alone. Text that is not a number gives 0.
    if (m_level.level == 4)
        AccStatus = m_connection->engineConnection()
                        .scalar(uR"sql(SELECT Status FROM Accounting_Code WHERE Acc_Code = :Code)sql"_s,
                                {{u"Code"_s, code}})
                        .toString()
                        .trimmed()
                        .toInt();
    P_code->hide();
    openDates();
}

// The request is stored in either case, so both routes run through applyOpening. Of two calls made
// before the first showing, the later one counts.
void TLedgerBook::OpenAtAccount(const QString& code, const QString& from, const QString& to)
{
    m_pending = PendingOpening{code.trimmed(), from.trimmed(), to.trimmed()};
    if (m_shownOnce)
        applyOpening();
}

// Requires m_pending to be set. SearchOptionOk comes last because computing reads the account back
// from the labels filled here.
void TLedgerBook::applyOpening()
{
    // Copied out before the reset, which destroys the stored value; the reset makes sure a request
    // is applied once.
    const PendingOpening opening = *m_pending;
    m_pending.reset();
    engine::Connection& db = m_connection->engineConnection();
    const server::accounts::LevelLengths lengths = server::accounts::readLevelLengths(db);
    for (int l = 1; l <= m_level.level; ++l) {
        if (!m_code[l - 1])
            continue;
        // Higher codes are prefixes of the full code: if lengths.of(2) were 3, code 110205 would
        // give 110 for level 2. The book's own level takes the whole code, whatever its length.
        const QString part = l == m_level.level ? opening.code : opening.code.left(lengths.of(l));
        m_code[l - 1]->setText(part);
        const QString name =
            db.scalar(uR"sql(SELECT LTRIM(RTRIM(Acc_Name)) FROM Accounting_Code WHERE Acc_Code = :Code)sql"_s,
                      {{u"Code"_s, part}})
                .toString();
        if (m_name[l - 1])
            m_name[l - 1]->setText(name);
        if (l == m_level.level)
            setExportName(m_level.exportPrefix + name);
    }
    // With status 0 the detail book highlights the lines marked بس.
    AccStatus = 0;
    if (!opening.from.isEmpty())
        AzEdit->setText(opening.from);
    if (!opening.to.isEmpty())
        TaEdit->setText(opening.to);
    P_code->hide();
    PSearchOption->hide();
    setPanelOpen(false);
    SearchOptionOk();
}

// The flag is set first, so from now on OpenAtAccount applies its request at once. A waiting
// request replaces the picker chain.
void TLedgerBook::openFirstPicker()
{
    m_shownOnce = true;
    if (m_pending) {
        applyOpening();
        return;
    }
    openPicker(m_level.topPicker);
}

// Commas are removed before parsing, so 1,250,000 is read as 1250000. Text that cannot be parsed
// gives the default amount, as does a book without the search box.
Currency TLedgerBook::searchPrice() const
{
    if (!SEdit1)
        return {};
    return Currency::parse(SEdit1->text().trimmed().remove(u',')).value_or(Currency());
}

// Returns the lines for the grid, while the totals arrive as output values and stay in members for
// showTotals and preparePrint.
engine::ResultSet TLedgerBook::computeRows()
{
    // Cleared before the call, so that an abandoned, refused or failed one does not leave the
    // previous account's totals behind.
    m_openingDebit = m_openingCredit = m_periodDebit = m_periodCredit = Currency();
    // Edit1 is null outside the detail book, so this flag guards its use below; the other books
    // send an empty search text.
    const bool detail = m_level.level == 4;
    engine::Params params{{u"Acc_Code"_s, accountCode()},
                          {u"AzDate"_s, fromDate()},
                          {u"TaDate"_s, toDate()},
                          {u"S_Kind"_s, int(voucherState())},
                          {u"Search_Text"_s, detail ? Edit1->text().trimmed() : QString()},
                          {u"Search_Price"_s, QVariant::fromValue(searchPrice())},
                          {u"S_Type"_s, Sanad_Kind},
                          {u"WithCloseVoucher"_s, withClosingVoucher() ? 1 : 0}};
    // A server error goes on to the frame, which logs and shows it; a code of no level is refused here.
    ServerCall call;
    call.form = m_level.formName;
    call.procedure = m_level.procedure;
    call.params = std::move(params);
    call.connection = m_connection;
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    // The return value is tested before the outputs, so totals are taken over from an accepted
    // call alone.
    if (outcome.returnValue() == server::finreports::LedgerBookCodeRefused) {
        ShowInfoMessage(kLedgerCodeRefusedText);
        return {};
    }
    // The outputs carry the raw integer form of Currency, hence fromRaw and not a parse of decimal
    // text.
    m_openingDebit = Currency::fromRaw(outcome.output(u"M_Bedeh"_s).toLongLong());
    m_openingCredit = Currency::fromRaw(outcome.output(u"M_Bestan"_s).toLongLong());
    m_periodDebit = Currency::fromRaw(outcome.output(u"D_Bedeh"_s).toLongLong());
    m_periodCredit = Currency::fromRaw(outcome.output(u"D_Bestan"_s).toLongLong());
    return outcome.rows();
}

// After a refused code the totals shown here are the cleared ones.
void TLedgerBook::afterCompute()
{
    showTotals();
}

// Works on amounts alone, without widgets. Opening debit 500 and credit 200 give balance 300 and
// marker بد; with period debit 100 and credit 700 the period marker is بستانکار and the closing
// balance is |200 + 700 - (500 + 100)| = 300.
LedgerTotalsTexts ledgerTotalsTexts(Currency openingDebit, Currency openingCredit, Currency periodDebit,
                                    Currency periodCredit)
{
    LedgerTotalsTexts t;
    t.openingDebit = ledgerAmountText(openingDebit);
    t.openingCredit = ledgerAmountText(openingCredit);
    const Currency opening = openingDebit - openingCredit;
    // The box shows a magnitude, so the marker has to take the side from the signed value.
    t.openingBalance = ledgerAmountText(opening.abs());
    t.openingMarker = opening.isZero() ? u"ندارد"_s : opening.isNegative() ? u"بس"_s : u"بد"_s;
    t.periodDebit = ledgerAmountText(periodDebit);
    t.periodCredit = ledgerAmountText(periodCredit);
    // The marker under the closing balance follows the period's totals alone.
    t.periodMarker = periodCredit > periodDebit   ? u"بستانکار"_s
                     : periodDebit > periodCredit ? u"بدهکار"_s
                                                  : u"صفر"_s;
    t.closingBalance = ledgerAmountText((openingCredit + periodCredit - (openingDebit + periodDebit)).abs());
    return t;
}

void TLedgerBook::showTotals()
{
    const LedgerTotalsTexts t =
        ledgerTotalsTexts(m_openingDebit, m_openingCredit, m_periodDebit, m_periodCredit);
    EdBedehAzGhabl->setText(t.openingDebit);
    EdBestanAzGhabl->setText(t.openingCredit);
    EdMandehAzGhabl->setText(t.openingBalance);
    Label10->setText(t.openingMarker);
    EdBedeh->setText(t.periodDebit);
    EdBestan->setText(t.periodCredit);
    Label22->setText(t.periodMarker);
    EdMandeh->setText(t.closingBalance);
}

// Status 0 highlights lines marked بس and status 1 those marked بد; another status highlights
// none.
bool TLedgerBook::rowHighlighted(int row) const
{
    if (m_level.level != 4)
        return false;
    const QString marker = rows().value(row, u"Tash"_s).toString();
    return (marker == u"بس"_s && AccStatus == 0) || (marker == u"بد"_s && AccStatus == 1);
}

// The right is tested after the lookup, so an account without a party ends silently, with or
// without that right.
void TLedgerBook::ShowPartyStatement()
{
    if (m_level.level != 4)
        return;
    // If several parties are linked to the account, the order and the limit pick the lowest
    // Guy_Code every time. The row holds name, then code, while the operation below takes the code
    // first.
    const engine::ResultSet party = m_connection->engineConnection().query(uR"sql(
        SELECT G.G_Name, G.Guy_Code FROM Guys G JOIN Guys_Acc A ON A.G_Code = G.Guy_Code
        WHERE A.Acc_Code = :Code ORDER BY G.Guy_Code LIMIT 1)sql"_s,
                                                                           {{u"Code"_s, accountCode()}});
    if (party.isEmpty())
        return;
    if (!CurrentAccess.FR_Bill_G) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The party statement opens through its own operation; until it is registered it is not available.
    CallFormOperation(u"OpenPartyStatement"_s,
                      {party.rows[0][1].toString(), party.rows[0][0].toString(), AzLb->text(), TaLb->text()});
}

// Uses the lines and totals already held and does not query again, so the printout matches the
// last computation.
void TLedgerBook::preparePrint(report::TemplatePrintJob& job)
{
    QStringList money{u"S_Bedeh"_s, u"S_Bestan"_s, u"Mandeh"_s};
    job.dataSets.push_back({m_level.queryObject, rows().rows(), money});
    // A start of 1970-01-01 or an end of 2050-01-01 counts as an open range, and no text is
    // inserted for that end.
    if (!AzLb->text().trimmed().isEmpty() && fromDate() != QDate(1970, 1, 1))
        job.objectTexts.insert(m_level.textObjects[0], AzLb->text());
    if (!TaLb->text().trimmed().isEmpty() && toDate() != QDate(2050, 1, 1))
        job.objectTexts.insert(m_level.textObjects[1], TaLb->text());
    const int n = m_level.level;
    job.objectTexts.insert(m_level.textObjects[2], m_name[n - 1] ? m_name[n - 1]->text() : QString());
    job.objectTexts.insert(m_level.textObjects[3], accountCode());
    // Passed as Currency values, not as the formatted texts of the boxes.
    job.variables.insert(u"BED_GHABL"_s, QVariant::fromValue(m_openingDebit));
    job.variables.insert(u"BES_GHABL"_s, QVariant::fromValue(m_openingCredit));
}

// Like the three constructors after it, this adds nothing but its table entry, whose index is the
// level less one.
TFRepGoroh::TFRepGoroh(TMSConnection* c, const QString& user, QWidget* owner)
    : TLedgerBook(c, user, kLedgerLevels[0], owner)
{
}
TFRepKoll::TFRepKoll(TMSConnection* c, const QString& user, QWidget* owner)
    : TLedgerBook(c, user, kLedgerLevels[1], owner)
{
}
TFRepMoein::TFRepMoein(TMSConnection* c, const QString& user, QWidget* owner)
    : TLedgerBook(c, user, kLedgerLevels[2], owner)
{
}
TFRepTafzil::TFRepTafzil(TMSConnection* c, const QString& user, QWidget* owner)
    : TLedgerBook(c, user, kLedgerLevels[3], owner)
{
}

// Creates the level's own class and not a plain TLedgerBook. Callers have to test for null if the
// level may lie outside 1 to 4.
TLedgerBook* createLedgerBook(int level, TMSConnection* connection, const QString& userCode, QWidget* owner)
{
    switch (level) {
    case 1:
        return new TFRepGoroh(connection, userCode, owner);
    case 2:
        return new TFRepKoll(connection, userCode, owner);
    case 3:
        return new TFRepMoein(connection, userCode, owner);
    case 4:
        return new TFRepTafzil(connection, userCode, owner);
    default:
        return nullptr;
    }
}

} // namespace finreports
