/*
 * Shows the ledger of one chosen account at one of four levels, with its totals and, for a level 4
 * account, reconciliation marks on the lines. A choice in the account panel goes through
 * accountChosen, which fills the labels and m_level and opens the date panel; computeRows then
 * reads the book for that level and afterCompute shows its totals. Ticks set in the grid wait in
 * the row model until they are stored or dropped, so settleTicks has to run before the rows or the
 * window go away. SaveVerifyStatus stores the marks, reads the book again and looks for the same
 * line.
 */
#include "URepDaftarHesab.h"
#include "StatementMarks.h"

#include "AccountPanel.h"
#include "ULedgerBooks.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"
#include "server/finreports/AccountBookMarks.h"
#include "server/finreports/LedgerBooks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kAccountBookRefusedText = u"لطفا\" کد ديگري انتخاب کنيد"_s;
const QString kAccountBookTicksQuestion = u"شما تغییراتی در ستون چک داده اید آیا مایل به ذخیره آن هستید ؟"_s;
// Also serves as a signal: AccountBookColouring compares the background it gets with this value to
// choose the text colour, so balanceBackground must return exactly this colour for an unticked
// line.
const QColor kUnreconciledBackground(0xE4, 0xCA, 0xFF);
const QColor kUnreconciledText(0x80, 0x00, 0x00);

ReportFormSpec accountBookSpec()
{
    ReportFormSpec s;
    s.formName = u"FRepDaftarHesab"_s;
    s.caption = u"گزارش دفتر حساب"_s;
    s.exportName = u"دفتر حساب "_s;
    s.baseReport = u"Rep_Tafzil"_s;
    // The order matters: the colouring delegate is set on column 1 by number, so Mandeh has to
    // stay second. The code also reads a field that is no column here, SRecID.
    s.columns = {{u"RecVerify"_s, u"چک"_s, ReportRows::Kind::Check},
                 {u"Mandeh"_s, u"مانده"_s, ReportRows::Kind::Money},
                 {u"Tash"_s, u"تشخيص"_s},
                 {u"S_Bestan"_s, u"بستانکار"_s, ReportRows::Kind::Money},
                 {u"S_Bedeh"_s, u"بدهکار"_s, ReportRows::Kind::Money},
                 {u"NOTE"_s, u"شرح"_s},
                 {u"ShDate"_s, u"تاريخ صدور"_s, ReportRows::Kind::Code},
                 {u"M_Num"_s, u"سند"_s, ReportRows::Kind::Integer}};
    // No footer: the selected rows' sums and the period boxes stand for it.
    return s;
}

// The balance cell of an unticked line while the colouring is on.
class AccountBookColouring : public QStyledItemDelegate
{
public:
    AccountBookColouring(const TFRepDaftarHesab* book, QObject* parent)
        : QStyledItemDelegate(parent), m_book(book)
    {
    }

protected:
    // Paints by the book's answer for the row: no colour leaves the default style, the
    // unreconciled background gets its dark red text, and white gets the normal window text
    // colour. The view's row number is used directly as the row of the model's data, so the two
    // have to stay the same.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const std::optional<QColor> background = m_book->balanceBackground(index.row());
        if (!background)
            return;
        option->backgroundBrush = *background;
        option->palette.setColor(QPalette::Text, *background == kUnreconciledBackground
                                                     ? kUnreconciledText
                                                     : option->palette.color(QPalette::WindowText));
    }

private:
    const TFRepDaftarHesab* m_book;
};

QLabel* amountBox(QWidget* host)
{
    auto* l = new QLabel(u"0"_s, host);
    l->setFrameShape(QFrame::StyledPanel);
    l->setLayoutDirection(Qt::LeftToRight);
    return l;
}

} // namespace

// Works out which label texts change when an account is chosen, without touching a label. An unset
// code or name means no new text, and cleared marks the levels below the choice. If the level
// lengths were 1, 3, 6 and 9, code 123456 at level 3 would give 123456 for level 3, cleared for
// level 4, 1 for level 1 and, when nameOf knows it, 123 with its name for level 2.
AccountBookLabels accountBookLabels(const server::accounts::LevelLengths& lengths, const QString& code,
                                    const QString& name, int level,
                                    const std::function<std::optional<QString>(const QString&)>& nameOf)
{
    AccountBookLabels out;
    if (level < 1 || level > 4)
        return out;
    out.code[level - 1] = code;
    out.name[level - 1] = name;
    for (int l = level + 1; l <= 4; ++l)
        out.cleared[l - 1] = true;
    // The parents are the code's prefixes of the chart's level lengths, whatever those lengths are.
    if (level > 1)
        out.code[0] = code.left(lengths.of(1));
    // Starts at 2 because the group level has no name label and so needs no lookup. A parent whose
    // name is not found keeps both entries unset.
    for (int l = 2; l < level; ++l) {
        const QString parent = code.left(lengths.of(l));
        if (const std::optional<QString> parentName = nameOf(parent)) {
            out.code[l - 1] = parent;
            out.name[l - 1] = *parentName;
        }
    }
    return out;
}

// Vvk_NOP leaves the switch and shares the last return with a value outside the enum, so showing
// all lines is the fallback.
int TFRepDaftarHesab::verifyKindParam(TViewVerifyKind kind)
{
    switch (kind) {
    case Vvk_Verified:
        return server::finreports::VerifyMarked;
    case Vvk_NotVerified:
        return server::finreports::VerifyUnmarked;
    case Vvk_NOP:
        break;
    }
    return server::finreports::VerifyAll;
}

TFRepDaftarHesab::TFRepDaftarHesab(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TReportFormFrame(connection, userCode, accountBookSpec(), owner)
{
    // Relies on the frame having put the grid in a widget with a QVBoxLayout; with another kind of
    // layout the cast gives null, and the inserts below need it.
    auto* body = qobject_cast<QVBoxLayout*>(cxGrid1->parentWidget()->layout());
    QWidget* host = cxGrid1->parentWidget();

    // The chosen account, every level of it.
    auto* accounts = new QGridLayout;
    // A double click on any account label opens the list.
    const auto label = [this, host](bool code) {
        auto* l = new QLabel(host);
        if (code)
            l->setLayoutDirection(Qt::LeftToRight);
        l->installEventFilter(this);
        return l;
    };
    LbCodeGoroh = label(true);
    LbCodeKoll = label(true);
    LbNameKoll = label(false);
    LbCodeMoein = label(true);
    LbNameMoein = label(false);
    LbCodeTafzil = label(true);
    LbNameTafzil = label(false);
    accounts->addWidget(new QLabel(u"کد گروه :"_s, host), 0, 0);
    accounts->addWidget(LbCodeGoroh, 0, 1);
    const struct {
        const char* code;
        const char* name;
        QLabel* codeLabel;
        QLabel* nameLabel;
    } rowsOfLabels[] = {{"کد کل :", "نام کل :", LbCodeKoll, LbNameKoll},
                        {"کد معين :", "نام معين :", LbCodeMoein, LbNameMoein},
                        {"کد تفصيل :", "نام تفصيل :", LbCodeTafzil, LbNameTafzil}};
    int row = 1;
    for (const auto& r : rowsOfLabels) {
        accounts->addWidget(new QLabel(QString::fromUtf8(r.code), host), row, 0);
        accounts->addWidget(r.codeLabel, row, 1);
        accounts->addWidget(new QLabel(QString::fromUtf8(r.name), host), row, 2);
        accounts->addWidget(r.nameLabel, row, 3);
        ++row;
    }
    accounts->setColumnStretch(3, 1);
    body->insertLayout(1, accounts);
    AzLb->installEventFilter(this);
    TaLb->installEventFilter(this);

    // The grid has no footer; the selected rows' sums have their own boxes.
    Footer->hide();
    SelectedSums->hide();
    // The view does not take ownership of a delegate, so the grid is passed as its parent and
    // deletes it.
    cxGrid1->setItemDelegateForColumn(1, new AccountBookColouring(this, cxGrid1));
    auto* selected = new QHBoxLayout;
    SelectedBede = amountBox(host);
    SelectedBestan = amountBox(host);
    SelectedMande = amountBox(host);
    selected->addWidget(new QLabel(u"جمع رديف هاي انتخابي "_s, host));
    selected->addWidget(SelectedBede);
    selected->addWidget(SelectedBestan);
    selected->addWidget(SelectedMande);
    selected->addStretch();
    body->insertLayout(body->indexOf(SelectedSums) + 1, selected);

    // The balance page and the reconciliation page.
    cxPageControl1 = new QTabWidget(host);
    // Tabs across the top: standing at the side, the two captions needed more height than the pages have.
    cxPageControl1->setTabPosition(QTabWidget::North);
    Tb_Mande = new QWidget(cxPageControl1);
    auto* totals = new QGridLayout(Tb_Mande);
    EdBedehAzGhabl = amountBox(Tb_Mande);
    EdBestanAzGhabl = amountBox(Tb_Mande);
    EdMandehAzGhabl = amountBox(Tb_Mande);
    LaTash = new QLabel(Tb_Mande);
    EdBedeh = amountBox(Tb_Mande);
    EdBestan = amountBox(Tb_Mande);
    Label22 = new QLabel(Tb_Mande);
    EdMandeh = amountBox(Tb_Mande);
    totals->addWidget(new QLabel(u"نقل از سال قبل"_s, Tb_Mande), 0, 0);
    totals->addWidget(new QLabel(u"بدهکار"_s, Tb_Mande), 0, 1);
    totals->addWidget(EdBedehAzGhabl, 0, 2);
    totals->addWidget(new QLabel(u"بستانکار"_s, Tb_Mande), 0, 3);
    totals->addWidget(EdBestanAzGhabl, 0, 4);
    totals->addWidget(new QLabel(u"مانده"_s, Tb_Mande), 0, 5);
    totals->addWidget(EdMandehAzGhabl, 0, 6);
    totals->addWidget(LaTash, 0, 7);
    totals->addWidget(new QLabel(u"عملكرد حساب :"_s, Tb_Mande), 1, 0);
    totals->addWidget(new QLabel(u"جمع بدهکار"_s, Tb_Mande), 1, 1);
    totals->addWidget(EdBedeh, 1, 2);
    totals->addWidget(new QLabel(u"جمع بستانکار"_s, Tb_Mande), 1, 3);
    totals->addWidget(EdBestan, 1, 4);
    totals->addWidget(Label22, 1, 5);
    totals->addWidget(EdMandeh, 1, 6);
    cxPageControl1->addTab(Tb_Mande, u"نمايش مانده Ctrl+1"_s);

    Tb_Confilit = new QWidget(cxPageControl1);
    auto* confilit = new QHBoxLayout(Tb_Confilit);
    auto* switches = new QVBoxLayout;
    cxCheckBox1 = new QCheckBox(u"مغايرت گيري"_s, Tb_Confilit);
    Button1 = new QPushButton(u"مغايرت گيري = F6"_s, Tb_Confilit);
    switches->addWidget(cxCheckBox1);
    switches->addWidget(Button1);
    switches->addStretch();
    confilit->addLayout(switches);
    // The builder makes the page's widgets and gets the form's reactions as callbacks, in the
    // order colouring, display kind, bulk mark, refresh and save. The pointers it returns are
    // copied into members, because later methods enable, check and click these widgets.
    const StatementMarksPage page = buildStatementMarksPage(
        Tb_Confilit, true,
        {[this](bool on) { SetCheckItemColor(on); }, [this](int i) { chooseDisplayKind(i); },
         [this](int i) { chooseBulkMark(i); }, [this] { refreshView(); },
         [this] { SaveVerifyStatus(false, false); }});
    PConfilit = page.PConfilit;
    CheckBox1 = page.CheckBox1;
    RadioGroup3 = page.RadioGroup3;
    std::copy(std::begin(page.DisplayKind), std::end(page.DisplayKind), DisplayKind);
    RadioGroup2 = page.RadioGroup2;
    std::copy(std::begin(page.BulkMark), std::end(page.BulkMark), BulkMark);
    Button3 = page.Button3;
    Button2 = page.Button2;
    confilit->addWidget(PConfilit, 1);
    cxPageControl1->addTab(Tb_Confilit, u"مغايرت گيري  Ctrl+2"_s);
    // Closed until afterCompute sees a level 4 book; there are no lines to mark before that.
    cxPageControl1->setTabEnabled(1, false);
    body->insertWidget(body->count() - 1, cxPageControl1);

    // The search boxes sit on the date panel above its buttons.
    auto* panel = qobject_cast<QGridLayout*>(PSearchOption->layout());
    // removeWidget takes the buttons out of their cells without deleting them; they return in row
    // 6, below the two search rows.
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
    PSearchOption->adjustSize();
    connect(Edit1, &QLineEdit::returnPressed, SEdit1, [this] { SEdit1->setFocus(); });
    connect(SEdit1, &QLineEdit::returnPressed, BtnOk, [this] { BtnOk->setFocus(); });

    const auto dates = [this] { openDates(); };
    const auto pick = [this] { openAccountPanel(); };
    addHeaderSection(u"F6 = انتخاب محدوده تاريخي"_s, dates);
    addHeaderSection(u"F4 = انتخاب حساب تفضيل"_s, pick);
    addHeaderSection(u"F3 = انتخاب حساب معين"_s, pick);
    addHeaderSection(u"F2 = انتخاب حساب كل"_s, pick);
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        addFormShortcut(this, key, pick);
    // F6 opens the date panel also while the account list is open: the list's own F6 would move to a
    // box that is no longer shown.
    addFormShortcut(this, Qt::Key_F6, dates);
    addFormShortcut(this, QKeySequence(u"Ctrl+1"_s), [this] { cxPageControl1->setCurrentIndex(0); });
    // Tests the tab first, so the shortcut does not lead to a page whose tab is disabled.
    addFormShortcut(this, QKeySequence(u"Ctrl+2"_s), [this] {
        if (cxPageControl1->isTabEnabled(1))
            cxPageControl1->setCurrentIndex(1);
    });
    addFormShortcut(this, QKeySequence(u"Ctrl+S"_s), [this] {
        if (Button2->isEnabled())
            Button2->click();
    });

    connect(
        P_code, &AccountPanel::accountChosen, this,
        [this](const QString& code, const QString& name, int level) { accountChosen(code, name, level); });
    // Cancelling the list leaves the form usable, its focus on the form's own back button.
    connect(P_code, &AccountPanel::closedWithoutChoice, this, [this] { BtnBack->setFocus(); });
    connect(P_code->SEdit2, &QLineEdit::textChanged, this,
            [this](const QString& t) { FilterStr = t.trimmed(); });
    connect(this, &TReportFormFrame::selectedTotalsChanged, this, [this] { updateSelected(); });
    connect(&rows(), &ReportRows::ticksChanged, this, [this] { updateReconcileButtons(); });
    // Connected before the box gets its first state. Ticking it emits toggled and so runs
    // setReconciling(true), while a box that is already unticked emits nothing, which is why the
    // other branch below calls setReconciling(false) itself.
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this](bool on) { setReconciling(on); });

    // The user holding the right starts with the marks shown.
    if (CurrentAccess.FVerify_Bank)
        cxCheckBox1->setChecked(true);
    else
        setReconciling(false);
    showTotals();
    updateSelected();
}

// Gives null for a level outside 1 to 4, which chosenCode turns into an empty code and computeRows
// into an empty book.
QLabel* TFRepDaftarHesab::codeLabel(int level) const
{
    switch (level) {
    case 1:
        return LbCodeGoroh;
    case 2:
        return LbCodeKoll;
    case 3:
        return LbCodeMoein;
    case 4:
        return LbCodeTafzil;
    default:
        return nullptr;
    }
}

// Level 1 has no name label and gives null, so callers test the result; the group's name is kept
// in GorohName.
QLabel* TFRepDaftarHesab::nameLabel(int level) const
{
    switch (level) {
    case 2:
        return LbNameKoll;
    case 3:
        return LbNameMoein;
    case 4:
        return LbNameTafzil;
    default:
        return nullptr;
    }
}

// The code is read back from the label of the current level, so what that label shows is what
// computeRows asks for and preparePrint prints.
QString TFRepDaftarHesab::chosenCode() const
{
    QLabel* l = codeLabel(m_level);
    return l ? l->text().trimmed() : QString();
}

void TFRepDaftarHesab::openAccountPanel()
{
    markChanged();
    PSearchOption->hide();
    centrePanels();
    setPanelOpen(true);
    P_code->openEveryLevel();
}

// An old search is cleared on each opening. The boxes are enabled only at level 4, as computeRows
// sends an empty text and a zero amount for the other levels.
void TFRepDaftarHesab::openDates()
{
    Edit1->clear();
    SEdit1->clear();
    const bool detail = m_level == 4;
    Edit1->setEnabled(detail);
    SEdit1->setEnabled(detail);
    openDatePanel();
}

void TFRepDaftarHesab::refuseChoice()
{
    ShowInfoMessage(kAccountBookRefusedText);
    openAccountPanel();
}

void TFRepDaftarHesab::accountChosen(const QString& code, const QString& name, int level)
{
    engine::Connection& db = m_connection->engineConnection();
    const server::accounts::LevelLengths lengths = server::accounts::readLevelLengths(db);
    // A code whose length is not its level's would be summed without an account condition.
    if (level < 1 || level > 4 || !server::finreports::isLedgerCode(lengths, level, code.trimmed())) {
        refuseChoice();
        return;
    }
    // Comes after the check, so a refused choice leaves the ticks alone, and before the labels
    // change, while they still name the book the ticks belong to.
    settleTicks();
    const AccountBookLabels labels = accountBookLabels(
        lengths, code.trimmed(), name.trimmed(), level,
        [&db](const QString& parent) -> std::optional<QString> {
            const engine::ResultSet r =
                db.query(uR"sql(SELECT LTRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :Code)sql"_s,
                         {{u"Code"_s, parent}});
            if (r.isEmpty())
                return std::nullopt;
            return r.rows[0][0].toString();
        });
    // A level is cleared, gets new text, or keeps its text where the entry is unset. Level 1 has
    // no name label, hence the null tests.
    for (int l = 1; l <= 4; ++l) {
        if (labels.cleared[l - 1]) {
            codeLabel(l)->clear();
            if (nameLabel(l))
                nameLabel(l)->clear();
            continue;
        }
        if (labels.code[l - 1])
            codeLabel(l)->setText(*labels.code[l - 1]);
        if (labels.name[l - 1] && nameLabel(l))
            nameLabel(l)->setText(*labels.name[l - 1]);
    }
    if (level == 1)
        GorohName = name.trimmed();
    // Has to be set before openDates, which enables the search boxes by it.
    m_level = level;
    // For levels 1 to 3 the detail label was cleared in the loop, so the name ends after the
    // prefix.
    setExportName(u"دفتر حساب "_s + LbNameTafzil->text());
    P_code->hide();
    openDates();
}

// Puts the code held in SelectedAccCode into the panel's box and selects it. Before the first
// panel has been opened it only notes the request, and openFirstPicker repeats the call.
void TFRepDaftarHesab::FormInit()
{
    if (SelectedAccCode.isEmpty())
        return;
    if (!m_shownOnce) {
        m_initPending = true;
        return;
    }
    if (!P_code->isVisible())
        openAccountPanel();
    P_code->SEdit3->setText(SelectedAccCode);
    P_code->select();
}

void TFRepDaftarHesab::openFirstPicker()
{
    // Set first, or FormInit would only note the request again.
    m_shownOnce = true;
    openAccountPanel();
    if (m_initPending) {
        m_initPending = false;
        FormInit();
    }
}

// Commas are taken out before parsing, so 1,250,000 is read as 1250000. Text that does not parse
// gives a zero amount, the same value computeRows sends for the levels without a search.
Currency TFRepDaftarHesab::searchPrice() const
{
    return Currency::parse(SEdit1->text().trimmed().remove(u',')).value_or(Currency());
}

// Asks about unsaved ticks while their rows are still there. Either answer ends with the ticks
// dropped, so the same ticks are not asked about twice. It calls storeMarks and not
// SaveVerifyStatus, because the latter computes the book again and computeRows itself calls this
// method.
void TFRepDaftarHesab::settleTicks()
{
    if (!rows().hasTicks())
        return;
    if (AskMessage(kAccountBookTicksQuestion, MsgConfirmation, MbYesNo) == MrYes)
        storeMarks(false, false);
    rows().dropTicks();
}

engine::ResultSet TFRepDaftarHesab::computeRows()
{
    settleTicks();
    // The totals are zeroed before anything can return, so a missing account, an abandoned call or
    // a refused code shows zeros and not the sums of the previous book.
    m_openingDebit = m_openingCredit = m_periodDebit = m_periodCredit = Currency();
    const LedgerLevel* book = ledgerLevel(m_level);
    const QString code = chosenCode();
    // Stays false on the early returns and is set from the level only once the call has succeeded;
    // afterCompute enables the reconciliation page by it.
    m_detailShown = false;
    if (!book || code.isEmpty())
        return {};
    const bool detail = m_level == 4;
    engine::Params params{{u"Acc_Code"_s, code},
                          {u"AzDate"_s, fromDate()},
                          {u"TaDate"_s, toDate()},
                          {u"S_Kind"_s, int(voucherState())},
                          {u"Search_Text"_s, detail ? Edit1->text().trimmed() : QString()},
                          {u"Search_Price"_s, QVariant::fromValue(detail ? searchPrice() : Currency())},
                          {u"S_Type"_s, Sanad_Kind},
                          {u"WithCloseVoucher"_s, withClosingVoucher() ? 1 : 0}};
    if (detail)
        params.insert(u"VerifyKind"_s, verifyKindParam(ViewVerifyKind));
    ServerCall call;
    call.form = spec().formName;
    call.procedure = book->procedure;
    call.params = std::move(params);
    call.connection = m_connection;
    // A server error goes on to the frame, which logs and shows it.
    const CallOutcome outcome = RunServerCallOrThrow(call);
    if (outcome.abandoned)
        return {};
    // A refused code comes as a return value and not as an error. The panel is not opened from
    // here: the flag leaves that to afterCompute.
    if (outcome.returnValue() == server::finreports::LedgerBookCodeRefused) {
        ShowInfoMessage(kAccountBookRefusedText);
        m_reopenPanel = true;
        return {};
    }
    // The M_ outputs are the opening sums and the D_ outputs the period's, all four as raw
    // Currency integers.
    m_openingDebit = Currency::fromRaw(outcome.output(u"M_Bedeh"_s).toLongLong());
    m_openingCredit = Currency::fromRaw(outcome.output(u"M_Bestan"_s).toLongLong());
    m_periodDebit = Currency::fromRaw(outcome.output(u"D_Bedeh"_s).toLongLong());
    m_periodCredit = Currency::fromRaw(outcome.output(u"D_Bestan"_s).toLongLong());
    m_detailShown = detail;
    return outcome.rows();
}

void TFRepDaftarHesab::afterCompute()
{
    showTotals();
    cxPageControl1->setTabEnabled(1, m_detailShown);
    // Goes back to the totals each time, so the reconciliation page is not left in front when its
    // tab has just been disabled.
    cxPageControl1->setCurrentIndex(0);
    updateReconcileButtons();
    if (m_reopenPanel) {
        m_reopenPanel = false;
        openAccountPanel();
    }
}

void TFRepDaftarHesab::showTotals()
{
    const LedgerTotalsTexts t =
        ledgerTotalsTexts(m_openingDebit, m_openingCredit, m_periodDebit, m_periodCredit);
    EdBedehAzGhabl->setText(t.openingDebit);
    EdBestanAzGhabl->setText(t.openingCredit);
    EdMandehAzGhabl->setText(t.openingBalance);
    LaTash->setText(t.openingMarker);
    const Currency opening = m_openingDebit - m_openingCredit;
    // The opening balance is kept as a size and a side. A debit of 300 and a credit of 500 give
    // -200, so Mandeh is 200 and M_Type is 1; a larger debit gives 0 and a zero balance 2.
    Mandeh = opening.abs();
    M_Type = opening.isZero() ? 2 : opening.isNegative() ? 1 : 0;
    EdBedeh->setText(t.periodDebit);
    EdBestan->setText(t.periodCredit);
    Label22->setText(t.periodMarker);
    EdMandeh->setText(t.closingBalance);
}

void TFRepDaftarHesab::updateSelected()
{
    const SelectedTotals t = selectedTotals();
    SelectedBede->setText(t.debit.toString(0, true));
    SelectedBestan->setText(t.credit.toString(0, true));
    SelectedMande->setText(t.difference.toString(0, true));
}

void TFRepDaftarHesab::setReconciling(bool on)
{
    if (on && !CurrentAccess.FVerify_Bank) {
        // The switch stays ticked; the column and the panel stay as they were.
        ShowInfoMessage(NoPermissionText());
        return;
    }
    m_reconciling = on;
    gridkit::setColumnShown(*cxGrid1, u"RecVerify"_s, on);
    PConfilit->setEnabled(on);
    rows().setChecksEditable(on);
    updateReconcileButtons();
}

// Runs after a change of the ticks, of the reconciling switch or of the book, since it depends on
// all three. Button2 needs waiting ticks, Button3 a level 4 book on show.
void TFRepDaftarHesab::updateReconcileButtons()
{
    Button2->setEnabled(m_reconciling && rows().hasTicks());
    Button3->setEnabled(m_reconciling && m_detailShown);
}

// Only records the filter; the rows change when refreshView computes. Index 0 means all lines, 1
// the unmarked and 2 the marked ones.
void TFRepDaftarHesab::chooseDisplayKind(int index)
{
    ViewVerifyKind = index == 1 ? Vvk_NotVerified : index == 2 ? Vvk_Verified : Vvk_NOP;
    // The colouring shows unticked lines among ticked ones: it means nothing in a filtered view.
    CheckBox1->setVisible(index == 0);
    CheckBox1->setChecked(false);
    SetCheckItemColor(false);
    // Checked without a signal, so that setting the button does not call this method again.
    checkWithoutSignal(DisplayKind[index]);
}

// Stores at once: index 0 marks all the rows of the book and another index unmarks them all,
// whatever the single ticks say.
void TFRepDaftarHesab::chooseBulkMark(int index)
{
    checkWithoutSignal(BulkMark[index]);
    SaveVerifyStatus(true, index == 0);
}

// Takes the filter from the checked button again, so the rows follow what the page shows; with no
// button checked the last filter stays.
void TFRepDaftarHesab::refreshView()
{
    for (int i = 0; i < 3; ++i)
        if (DisplayKind[i]->isChecked())
            ViewVerifyKind = i == 1 ? Vvk_NotVerified : i == 2 ? Vvk_Verified : Vvk_NOP;
    Compute();
}

void TFRepDaftarHesab::SetCheckItemColor(bool DoneColor)
{
    CheckItemColor = DoneColor;
    cxGrid1->viewport()->update();
}

// No value means the normal look, when the colouring is off or the row is out of range; white is a
// real answer, for a ticked line.
std::optional<QColor> TFRepDaftarHesab::balanceBackground(int row) const
{
    if (!CheckItemColor || row < 0 || row >= rows().rowCount())
        return std::nullopt;
    return rows().checked(row, u"RecVerify"_s) ? QColor(Qt::white) : kUnreconciledBackground;
}

// Sends a mark for each row of the book, changed or not, identified by SRecID. With forceDone the
// ticks are ignored, so the arguments true and false unmark every row.
bool TFRepDaftarHesab::storeMarks(bool forceDone, bool forceKind)
{
    const ReportRows& book = rows();
    QVector<server::finreports::VerifyMark> marks;
    marks.reserve(book.rowCount());
    for (int r = 0; r < book.rowCount(); ++r)
        marks.push_back({book.value(r, u"SRecID"_s).toLongLong(),
                         forceDone ? forceKind : book.checked(r, u"RecVerify"_s)});
    return saveStatementMarks(spec().formName, marks, m_connection);
}

bool TFRepDaftarHesab::SaveVerifyStatus(bool ForceDone, bool ForceKind)
{
    if (m_level != 4 || rows().rowCount() == 0)
        return false;
    // Compute replaces the rows, so the current line is remembered by its SRecID and not by its
    // row number. If the filter no longer lets that line through, the loop below finds nothing and
    // sets no current row.
    const QModelIndex current = cxGrid1->currentIndex();
    const QVariant lineId = current.isValid() ? rows().value(current.row(), u"SRecID"_s) : QVariant();
    if (!storeMarks(ForceDone, ForceKind))
        return false;
    // The marks come back from the server: the ticks are stored.
    rows().dropTicks();
    // The ticks are dropped by now, so settleTicks in computeRows has nothing to ask about.
    Compute();
    if (!lineId.isNull())
        for (int r = 0; r < rows().rowCount(); ++r)
            if (rows().value(r, u"SRecID"_s).toLongLong() == lineId.toLongLong()) {
                cxGrid1->setCurrentIndex(rows().index(r, 0));
                break;
            }
    return true;
}

void TFRepDaftarHesab::Back()
{
    if (P_code->isVisible()) {
        P_code->back();
        return;
    }
    // Esc closes the form also while the date panel is shown, when the back button is disabled.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TFRepDaftarHesab::Print()
{
    // An empty book refuses before anything is computed again.
    if (rows().rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    TReportFormFrame::Print();
}

void TFRepDaftarHesab::DrillDown()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    const QVariant number = rows().value(current.row(), u"M_Num"_s);
    // A line without a voucher number, null or 0, has nothing to open.
    if (number.isNull() || number.toInt() == 0)
        return;
    if (!IsFormOperationRegistered(u"OpenVoucherFromReport"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    // Always the main vouchers' editor, whatever kind the book was opened for.
    CallFormOperation(u"OpenVoucherFromReport"_s, {1, number.toInt()});
}

void TFRepDaftarHesab::preparePrint(report::TemplatePrintJob& job)
{
    const LedgerLevel* book = ledgerLevel(m_level);
    if (!book)
        return;
    job.baseReport = book->templateName;
    job.dataSets.push_back({book->queryObject, rows().rows(), {u"S_Bedeh"_s, u"S_Bestan"_s, u"Mandeh"_s}});
    // The start is printed only if its label is filled and the date is not 1 January 1970; the end
    // is treated alike with 1 January 2050. The textObjects entries stand in the order start, end,
    // account name, account code.
    if (!AzLb->text().trimmed().isEmpty() && fromDate() != QDate(1970, 1, 1))
        job.objectTexts.insert(book->textObjects[0], AzLb->text());
    if (!TaLb->text().trimmed().isEmpty() && toDate() != QDate(2050, 1, 1))
        job.objectTexts.insert(book->textObjects[1], TaLb->text());
    job.objectTexts.insert(book->textObjects[2],
                           m_level == 1 ? GorohName
                                        : (nameLabel(m_level) ? nameLabel(m_level)->text() : QString()));
    job.objectTexts.insert(book->textObjects[3], chosenCode());
    job.variables.insert(u"BED_GHABL"_s, QVariant::fromValue(m_openingDebit));
    job.variables.insert(u"BES_GHABL"_s, QVariant::fromValue(m_openingCredit));
}

void TFRepDaftarHesab::closeEvent(QCloseEvent* event)
{
    // The ticks live only in the row model, so they are settled before the frame handles the
    // close. Neither answer to the question stops the closing here.
    settleTicks();
    TReportFormFrame::closeEvent(event);
}

bool TFRepDaftarHesab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == AzLb || watched == TaLb) {
            openDates();
            return true;
        }
        for (QLabel* l :
             {LbCodeGoroh, LbCodeKoll, LbNameKoll, LbCodeMoein, LbNameMoein, LbCodeTafzil, LbNameTafzil})
            if (watched == l) {
                openAccountPanel();
                return true;
            }
    }
    // Events not handled above must still reach the frame, which has a filter of its own.
    return TReportFormFrame::eventFilter(watched, event);
}

} // namespace finreports
