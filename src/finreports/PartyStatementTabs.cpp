/*
 * Adds the commitments, returned cheques and reconciliation marks to a party's statement, along
 * with the selected rows' sums, the due date average, the party summary and the statement SMS. It
 * works on the statement's own grid and rows and keeps little state: whether marks are on, whether
 * a statement was built and whether unticked lines are coloured. The statement calls afterBuild
 * once its rows are in place, and that loads the side lists and sets the buttons. Ticks live in
 * the statement's rows until they are stored or dropped, so they must be settled before a rebuild
 * replaces those rows.
 */
#include "PartyStatementTabs.h"

#include "PartyStatementTools.h"
#include "StatementMarks.h"
#include "URepSoratHesabGuys.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/SmsServices.h"
#include "core/ui/StatusPanel.h"
#include "server/finreports/AccountBookMarks.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kTicksQuestion = u"شما تغییراتی در ستون چک داده اید آیا مایل به ذخیره آن هستید ؟"_s;
const QColor kUnreconciledText(128, 0, 0);

// The balance cell of an unticked line while the colouring is on.
class StatementColouring : public QStyledItemDelegate
{
public:
    StatementColouring(const PartyStatementTabs* tabs, QObject* parent)
        : QStyledItemDelegate(parent), m_tabs(tabs)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the model first; a colour set before that call
        // could be overwritten by it.
        QStyledItemDelegate::initStyleOption(option, index);
        // The colour is asked for at each painting, so a changed tick or colouring switch needs
        // only a repaint.
        if (const std::optional<QColor> text = m_tabs->balanceText(index.row()))
            option->palette.setColor(QPalette::Text, *text);
    }

private:
    const PartyStatementTabs* m_tabs;
};

QLineEdit* readOnlyAmount(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

StatementSmsRow smsRow(const ReportRows& rows, int row)
{
    // Debit and credit are read as raw Currency integers. The SMS and the due date average both
    // build their lines here, so they read the rows alike.
    return {Currency::fromRaw(rows.value(row, u"Bedeh"_s).toLongLong()),
            Currency::fromRaw(rows.value(row, u"Bestan"_s).toLongLong()),
            rows.value(row, u"S_Date"_s).toString()};
}

} // namespace

PartyStatementTabs::PartyStatementTabs(TFRepSoratHesabGugs& statement, TMSConnection* activeYear)
    : QObject(&statement), m_statement(statement), m_activeYear(activeYear),
      m_actions(&statement, activeYear, statement.spec().formName)
{
    // The statement must already have made its page control, totals tab, grid and print button, as
    // they are used here straight away.
    QTabWidget* tabs = statement.cxPageControl1;

    // Selected rows' sums beside the totals.
    auto* selected = new QGroupBox(u"جمع رديف هاي انتخابي "_s, statement.Tb_Mande);
    auto* sums = new QFormLayout(selected);
    SelectedBede = readOnlyAmount(selected);
    SelectedBestan = readOnlyAmount(selected);
    SelectedMande = readOnlyAmount(selected);
    sums->addRow(u"بدهکار :"_s, SelectedBede);
    sums->addRow(u"بستانکار :"_s, SelectedBestan);
    sums->addRow(u"مانده :"_s, SelectedMande);
    // The cast gives null when the totals tab has no form layout, and the sums are then not added
    // to a layout.
    if (auto* totals = qobject_cast<QFormLayout*>(statement.Tb_Mande->layout()))
        totals->addRow(selected);

    // Commitments.
    Tb_FC = new QWidget(tabs);
    auto* fc = new QVBoxLayout(Tb_FC);
    auto* fcButtons = new QHBoxLayout;
    BtnFcEdit = new QPushButton(u"اصلاح"_s, Tb_FC);
    BtnFcDelete = new QPushButton(u"-"_s, Tb_FC);
    BtnFcAdd = new QPushButton(u"+"_s, Tb_FC);
    BtnFcEdit->setToolTip(u"اصلاح"_s);
    BtnFcDelete->setToolTip(u"حذف"_s);
    BtnFcAdd->setToolTip(u"اضافه"_s);
    for (QPushButton* b : {BtnFcEdit, BtnFcDelete, BtnFcAdd})
        fcButtons->addWidget(b);
    fcButtons->addStretch();
    fc->addLayout(fcButtons);
    m_commitments = new ReportRows(commitmentColumns(), this);
    ViewT = new QTableView(Tb_FC);
    ViewT->setObjectName(u"ViewT"_s);
    ViewT->setModel(m_commitments);
    ViewT->setSelectionBehavior(QAbstractItemView::SelectRows);
    ViewT->setSelectionMode(QAbstractItemView::SingleSelection);
    gridkit::setColumnKeys(*ViewT, m_commitments->fields());
    gridkit::setColumnShown(*ViewT, u"DoDesc"_s, false);
    gridkit::setColumnShown(*ViewT, u"FC_GName"_s, false);
    fc->addWidget(ViewT, 1);
    // Commitments go in at position 1 and the cheques then at 2, so the first tab keeps its place;
    // the marks tab is appended at the end. The shortcuts below go by widget, not by position, and
    // so do not depend on this order.
    tabs->insertTab(1, Tb_FC, u"تعهدات  Ctrl+2"_s);

    // Returned cheques.
    Tb_Cheqe = new QWidget(tabs);
    auto* cheques = new QVBoxLayout(Tb_Cheqe);
    m_returnedCheques = new ReportRows({{u"Ch_UserCode"_s, u"پشت نمره"_s, ReportRows::Kind::Code},
                                        {u"Ch_Price"_s, u"مبلغ چک"_s, ReportRows::Kind::Money},
                                        {u"Ch_ShDate"_s, u"تاريخ چک"_s, ReportRows::Kind::Code},
                                        {u"Ch_No"_s, u"شماره چک"_s, ReportRows::Kind::Code},
                                        {u"Nu_Vajh"_s, u"ش وجه"_s, ReportRows::Kind::Integer},
                                        {u"Ch_Desc"_s, u"شرح"_s, ReportRows::Kind::Text},
                                        {u"Ch_SeAcc"_s, u"پرداخت کننده"_s, ReportRows::Kind::Code}},
                                       this);
    ViewChReturn = new QTableView(Tb_Cheqe);
    ViewChReturn->setObjectName(u"ViewChReturn"_s);
    ViewChReturn->setModel(m_returnedCheques);
    ViewChReturn->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridkit::setColumnKeys(*ViewChReturn, m_returnedCheques->fields());
    gridkit::setColumnShown(*ViewChReturn, u"Ch_Desc"_s, false);
    gridkit::setColumnShown(*ViewChReturn, u"Ch_SeAcc"_s, false);
    cheques->addWidget(ViewChReturn, 1);
    tabs->insertTab(2, Tb_Cheqe, u" چک هاي برگشتيCtrl+3"_s);

    // Marks.
    Tb_Confilit = new QWidget(tabs);
    auto* confilit = new QHBoxLayout(Tb_Confilit);
    cxCheckBox1 = new QCheckBox(u"مغايرت گيري"_s, Tb_Confilit);
    confilit->addWidget(cxCheckBox1, 0, Qt::AlignTop);
    // The page reports back through these callbacks, which capture this object, so its switches
    // and buttons act on the statement through the methods below.
    const StatementMarksPage page = buildStatementMarksPage(
        Tb_Confilit, false,
        {[this](bool on) { SetCheckItemColor(on); }, [this](int i) { chooseDisplayKind(i); },
         [this](int i) { chooseBulkMark(i); }, [this] { refreshView(); },
         [this] { SaveVerifyStatus(false, false); }});
    // The page structure is a local value, so its pointers are copied to members for the methods
    // that later enable, check or read the widgets.
    PConfilit = page.PConfilit;
    RadioGroup3 = page.RadioGroup3;
    std::copy(std::begin(page.DisplayKind), std::end(page.DisplayKind), DisplayKind);
    CheckBox1 = page.CheckBox1;
    RadioGroup2 = page.RadioGroup2;
    std::copy(std::begin(page.BulkMark), std::end(page.BulkMark), BulkMark);
    Button3 = page.Button3;
    Button2 = page.Button2;
    confilit->addWidget(PConfilit, 1);
    tabs->addTab(Tb_Confilit, u"مغايرت گيري  Ctrl+4"_s);
    // The panel stays disabled until setReconciling turns the marks on.
    PConfilit->setEnabled(false);

    // The balance column is found by its field, so the colouring follows it if the columns are
    // defined in another order.
    const int balance = statement.rows().fields().indexOf(u"Mandeh"_s);
    statement.cxGrid1->setItemDelegateForColumn(balance, new StatementColouring(this, statement.cxGrid1));

    connect(&statement.rows(), &ReportRows::ticksChanged, this, [this] { updateMarkButtons(); });
    // This must be connected before the box is checked at the end of the constructor, since the
    // toggled signal is what turns the marks on.
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this](bool on) { setReconciling(on); });
    connect(BtnFcAdd, &QPushButton::clicked, this, [this] { addCommitment(); });
    connect(BtnFcEdit, &QPushButton::clicked, this, [this] { editCommitment(); });
    connect(BtnFcDelete, &QPushButton::clicked, this, [this] { deleteCommitment(); });
    connect(&statement, &TReportFormFrame::selectedTotalsChanged, this, [this] { updateSelected(); });

    addFormShortcut(&statement, QKeySequence(u"Ctrl+2"_s), [tabs, this] { tabs->setCurrentWidget(Tb_FC); });
    addFormShortcut(&statement, QKeySequence(u"Ctrl+3"_s),
                    [tabs, this] { tabs->setCurrentWidget(Tb_Cheqe); });
    addFormShortcut(&statement, QKeySequence(u"Ctrl+4"_s),
                    [tabs, this] { tabs->setCurrentWidget(Tb_Confilit); });
    addFormShortcut(&statement, QKeySequence(u"Ctrl+S"_s), [this] {
        // The shortcut goes through the button, so it obeys the same condition: marks on and at
        // least one tick waiting.
        if (Button2->isEnabled())
            Button2->click();
    });
    // Kind 0 averages the debit side and 1 the credit side, as the header captions below say.
    addFormShortcut(&statement, QKeySequence(u"Ctrl+F7"_s), [this] { AverageRowsDueDate(0); });
    addFormShortcut(&statement, QKeySequence(u"Ctrl+F8"_s), [this] { AverageRowsDueDate(1); });
    addFormShortcut(&statement, QKeySequence(u"Ctrl+F10"_s), [this] { ShowPartySummary(); });
    statement.addHeaderSection(u"Ctrl+F10 = وضعيت شخص"_s, [this] { ShowPartySummary(); });
    statement.addHeaderSection(u"Ctrl+F7 = ميانگين سررسيد بدهکار"_s, [this] { AverageRowsDueDate(0); });
    statement.addHeaderSection(u"Ctrl+F8 = ميانگين سررسيد بستانکار"_s, [this] { AverageRowsDueDate(1); });
    // The SMS command exists only when the print button has a menu to hold it.
    if (QMenu* menu = statement.BtnPrint->menu())
        connect(menu->addAction(u"ارسال پيامک"_s), &QAction::triggered, this, [this] { SendStatementSms(); });

    // The user holding the right starts with the marks shown.
    if (CurrentAccess.F_VerifyHesab)
        cxCheckBox1->setChecked(true);
    else
        setReconciling(false);
    // Gives the three boxes their first values, as no selection signal has come yet.
    updateSelected();
}

// ---- Marks ---------------------------------------------------------------------------------------------

void PartyStatementTabs::setReconciling(bool on)
{
    // The conditions guard only turning on; turning off goes through in every case.
    if (on) {
        // Marks belong to the active year's lines: another year's statement changes nothing.
        if (!m_statement.activeYear())
            return;
        if (!CurrentAccess.F_VerifyHesab) {
            ShowInfoMessage(NoPermissionText());
            return;
        }
    }
    // The flag has to be set before updateMarkButtons, which reads it.
    m_reconciling = on;
    gridkit::setColumnShown(*m_statement.cxGrid1, u"RecVerify"_s, on);
    PConfilit->setEnabled(on);
    m_statement.rows().setChecksEditable(on);
    updateMarkButtons();
}

void PartyStatementTabs::updateMarkButtons()
{
    // Saving needs ticks to store, while refreshing needs a statement that was built at least
    // once. Neither is offered while the marks are off.
    Button2->setEnabled(m_reconciling && m_statement.rows().hasTicks());
    Button3->setEnabled(m_reconciling && m_built);
}

void PartyStatementTabs::settleTicks()
{
    ReportRows& rows = m_statement.rows();
    // Without waiting ticks there is no question, so callers may run this before each rebuild.
    if (!rows.hasTicks())
        return;
    if (AskMessage(kTicksQuestion, MsgConfirmation, MbYesNo) == MrYes)
        storeMarks(false, false);
    // The ticks are dropped after either answer, so the same changes are not asked about twice.
    rows.dropTicks();
    updateMarkButtons();
}

bool PartyStatementTabs::storeMarks(bool forceDone, bool forceKind)
{
    const ReportRows& rows = m_statement.rows();
    QVector<server::finreports::VerifyMark> marks;
    marks.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A row without a voucher line has nothing to mark.
        const qint64 line = rows.value(r, u"SRecID"_s).toLongLong();
        // With forceDone each line gets forceKind and the ticks are ignored: (true, false) unmarks
        // every listed line. Without it each line gets its own tick, and forceKind plays no part.
        // Lines whose tick did not change are sent as well.
        if (line > 0)
            marks.push_back({line, forceDone ? forceKind : rows.checked(r, u"RecVerify"_s)});
    }
    // With no voucher line in the list nothing is sent, and the caller hears false, as when
    // nothing was stored.
    if (marks.isEmpty())
        return false;
    return saveStatementMarks(m_statement.spec().formName, marks, m_activeYear);
}

bool PartyStatementTabs::SaveVerifyStatus(bool ForceDone, bool ForceKind)
{
    ReportRows& rows = m_statement.rows();
    // The marks must be on and the rows must belong to the active year; otherwise nothing is
    // stored and the grid stays as it is.
    if (!m_statement.activeYear() || !m_reconciling || rows.rowCount() == 0)
        return false;
    QTableView* grid = m_statement.cxGrid1;
    const QModelIndex current = grid->currentIndex();
    // The current line is remembered by its id because the rebuild may move it to another row; 0
    // stands for no line to return to.
    const qint64 line = current.isValid() ? rows.value(current.row(), u"SRecID"_s).toLongLong() : 0;
    const int column = current.isValid() ? current.column() : 0;
    const bool stored = storeMarks(ForceDone, ForceKind);
    if (stored) {
        // The stored marks, bulk or ticked, supersede the ticks: the rebuild has nothing to ask.
        rows.dropTicks();
        m_statement.Rebuild();
    }
    // The line is looked up again in the new rows. If the display choice now filters it out, no
    // row matches and the current cell is left alone.
    if (line > 0)
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, u"SRecID"_s).toLongLong() == line) {
                grid->setCurrentIndex(rows.index(r, column));
                break;
            }
    updateMarkButtons();
    return stored;
}

void PartyStatementTabs::chooseDisplayKind(int index)
{
    // Indexes 1 and 2 swap: the second button gives kind 2, the third kind 1 and the first 0. The
    // value is only stored here, and the list follows at the next rebuild.
    m_statement.ViewVerifyKind = index == 1 ? 2 : index == 2 ? 1 : 0;
    // The colouring shows unticked lines among ticked ones: it means nothing in a filtered view.
    CheckBox1->setVisible(index == 0);
    // A box that was already clear sends no signal, so the colouring is also switched off
    // directly.
    CheckBox1->setChecked(false);
    SetCheckItemColor(false);
    checkWithoutSignal(DisplayKind[index]);
}

void PartyStatementTabs::chooseBulkMark(int index)
{
    // The button is checked without its signal, so that showing the choice does not start the
    // marking a second time.
    checkWithoutSignal(BulkMark[index]);
    // This stores at once, without a separate save: index 0 marks every listed line, and any other
    // index unmarks them.
    SaveVerifyStatus(true, index == 0);
}

void PartyStatementTabs::refreshView()
{
    // This must come before the rebuild: the ticks belong to the rows now shown and are answered
    // for while those rows still exist.
    settleTicks();
    // The display kind is read again from the buttons, with the same swap as in chooseDisplayKind.
    for (int i = 0; i < 3; ++i)
        if (DisplayKind[i]->isChecked())
            m_statement.ViewVerifyKind = i == 1 ? 2 : i == 2 ? 1 : 0;
    m_statement.Rebuild();
}

void PartyStatementTabs::SetCheckItemColor(bool DoneColor)
{
    m_checkItemColor = DoneColor;
    // Only the painting changes, so the viewport is redrawn and no data is read.
    m_statement.cxGrid1->viewport()->update();
}

std::optional<QColor> PartyStatementTabs::balanceText(int row) const
{
    const ReportRows& rows = m_statement.rows();
    // An empty result leaves the cell its usual colour; it is given while the colouring is off and
    // for a row outside the list.
    if (!m_checkItemColor || row < 0 || row >= rows.rowCount())
        return std::nullopt;
    // Ticked lines get the ordinary window text colour, so that only the unticked ones stand out.
    return rows.checked(row, u"RecVerify"_s) ? QColor(QPalette().color(QPalette::WindowText))
                                             : kUnreconciledText;
}

// ---- Commitments ---------------------------------------------------------------------------------------

bool PartyStatementTabs::commitmentsEditable() const
{
    // Both the statement shown and the program's year must be active, and a missing FDM0 counts as
    // no.
    return m_statement.activeYear() && FDM0 && FDM0->ThisYearIsActive;
}

int PartyStatementTabs::commitmentRow() const
{
    const QModelIndex i = ViewT->currentIndex();
    // An empty list gives -1. With rows but no current cell the first row, 0, is taken.
    return m_commitments->rowCount() == 0 ? -1 : (i.isValid() ? i.row() : 0);
}

void PartyStatementTabs::RefreshPartyCommitments()
{
    // For another year's statement the list is left as it stands, not cleared.
    if (!m_statement.activeYear())
        return;
    const QString party = m_statement.Label2->text().trimmed();
    // The party and the range come from the statement's labels, so the list covers the same dates
    // as the statement shown.
    m_commitments->setRows(
        readCommitments(m_activeYear->engineConnection(),
                        {party, m_statement.AzLb->text().trimmed(), m_statement.TaLb->text().trimmed()}));
    if (m_commitments->rowCount() > 0)
        ViewT->setCurrentIndex(m_commitments->index(0, 0));
}

void PartyStatementTabs::RefreshReturnedCheques()
{
    const QString party = m_statement.Label2->text().trimmed();
    // Without a connection or a party the old rows are cleared, so one party's cheques do not stay
    // beside another's statement.
    if (!m_activeYear || party.isEmpty()) {
        m_returnedCheques->clear();
        return;
    }
    // A null that still carries the string type, passed for both dates; the statement's own range
    // is therefore not applied to the cheques.
    const auto none = QVariant(QMetaType::fromType<QString>());
    m_returnedCheques->setRows(m_activeYear->engineConnection().selectFunction(
        u"Rep_ReturnCheqe"_s,
        {{u"G_Code"_s, party}, {u"AzDate"_s, none}, {u"TaDate"_s, none}, {u"kind"_s, 0}}));
}

void PartyStatementTabs::addCommitment()
{
    if (!commitmentsEditable())
        return;
    // The party is fixed before the adding starts, so the new commitment is tied to the party of
    // this statement.
    m_actions.fixParty(m_statement.Label2->text().trimmed(), m_statement.Label4->text().trimmed());
    if (m_actions.add())
        RefreshPartyCommitments();
}

void PartyStatementTabs::editCommitment()
{
    // The editing runs only when it is allowed, and the list is read again only when it reports
    // true. Deleting follows the same pattern.
    if (commitmentsEditable() && m_actions.edit(*m_commitments, commitmentRow()))
        RefreshPartyCommitments();
}

void PartyStatementTabs::deleteCommitment()
{
    if (commitmentsEditable() && m_actions.remove(*m_commitments, commitmentRow()))
        RefreshPartyCommitments();
}

// ---- Tools ---------------------------------------------------------------------------------------------

void PartyStatementTabs::afterBuild()
{
    // Set before updateMarkButtons, which enables the refresh button only after a build.
    m_built = true;
    RefreshPartyCommitments();
    RefreshReturnedCheques();
    // Repeated at each build because the new rows may belong to another year, where ticks must
    // stay locked even with the marks on.
    m_statement.rows().setChecksEditable(m_reconciling && m_statement.activeYear());
    updateMarkButtons();
    updateSelected();
}

void PartyStatementTabs::updateSelected()
{
    const TReportFormFrame::SelectedTotals t = m_statement.selectedTotals();
    SelectedBede->setText(t.debit.toString(-1, true));
    SelectedBestan->setText(t.credit.toString(-1, true));
    SelectedMande->setText(t.difference.toString(-1, true));
}

void PartyStatementTabs::ShowPartySummary()
{
    const QString code = m_statement.Label2->text().trimmed();
    // Without a party the user is sent to the selection and this call ends; the summary has to be
    // asked for again.
    if (code.isEmpty()) {
        ShowInfoMessage(u"لطفا\" طرف حساب  را انتخاب نماييد"_s);
        m_statement.SelectGuys();
        return;
    }
    StatusPanelRequest r;
    r.page = StatusPanelPage::Party;
    r.party.code = code;
    r.party.name = m_statement.Label4->text();
    r.party.address = m_statement.Label20->text();
    r.party.credit = m_statement.GuyEtebar.toString(2);
    r.owner = &m_statement;
    ShowStatusPanel(r);
}

void PartyStatementTabs::AverageRowsDueDate(int kind)
{
    if (!m_statement.activeYear())
        return;
    const ReportRows& rows = m_statement.rows();
    QVector<StatementSmsRow> selected;
    // Only fully selected rows count. With none selected the list stays empty, and the averaging
    // form is still called.
    if (rows.rowCount() > 0 && m_statement.cxGrid1->selectionModel())
        for (const QModelIndex& i : m_statement.cxGrid1->selectionModel()->selectedRows())
            selected << smsRow(rows, i.row());
    QVariantList lines;
    // Each amount travels as a map with the keys DATE_CH and PRICE_CH, so the receiving form needs
    // none of this class's types.
    for (const DueAmount& a : AveragingAmounts(selected, kind))
        lines << QVariantMap{{u"DATE_CH"_s, a.date}, {u"PRICE_CH"_s, QVariant::fromValue(a.amount)}};
    // The averaging form belongs to the invoice commands; until it is published the user is told so.
    if (!IsFormOperationRegistered(kAveragingFormOperation)) {
        SayFunctionNotAvailable();
        return;
    }
    // The statement is passed as a plain QObject pointer. The third argument tells whether the
    // statement has any rows at all, not whether some are selected.
    CallFormOperation(kAveragingFormOperation, {QVariant::fromValue(static_cast<QObject*>(&m_statement)),
                                                lines, rows.rowCount() > 0, QString()});
}

void PartyStatementTabs::SendStatementSms()
{
    if (!m_statement.activeYear())
        return;
    const engine::ResultSet t = m_activeYear->engineConnection().query(uR"sql(
        SELECT Rpt_BillGuys_SmsText FROM Options_SMS_AutoSend ORDER BY R_ID LIMIT 1)sql"_s);
    // A missing options row gives an empty template, which is refused with the same message as a
    // blank one.
    const QString smsTemplate = t.isEmpty() ? QString() : t.rows[0][0].toString();
    if (smsTemplate.trimmed().isEmpty()) {
        ShowInfoMessage(u"هيچ الگويي براي ارسال پيامک تعريف نشده است."_s);
        return;
    }
    const ReportRows& rows = m_statement.rows();
    if (rows.rowCount() == 0) {
        ShowInfoMessage(u"موردي براي ارسال پيامک وجود ندارد!!"_s);
        return;
    }
    const QString mobile = m_statement.GMobile.trimmed();
    // A party without a mobile number ends the sending without a message.
    if (mobile.isEmpty())
        return;
    // Any answer other than true from the number check stops here, before a text is built.
    if (!CallFormOperation(kCheckMobileNumberOperation, {mobile}).toBool())
        return;
    QVector<StatementSmsRow> all;
    all.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        all << smsRow(rows, r);
    const QModelIndex current = m_statement.cxGrid1->currentIndex();
    StatementSmsValues v;
    // A print name of blanks alone counts as missing, and the name from the statement's label
    // takes its place.
    v.name = m_statement.GPrintName.trimmed().isEmpty() ? m_statement.Label4->text() : m_statement.GPrintName;
    v.date = DateToSolarStr(QDate::currentDate());
    // The current row is handed over as the reference row; without one it is the last, so 12 rows
    // give index 11. The check for an empty list above keeps this from becoming -1.
    v.lines = StatementSmsLines(all, current.isValid() ? current.row() : rows.rowCount() - 1);
    // The balance is the statement's closing one, whichever row is current.
    v.balance = m_statement.closingBalance().toString();
    // Without FDM0 the company name and phone stay empty and the message is still sent.
    if (FDM0) {
        v.company = FDM0->Co_Name;
        v.tel = FDM0->Co_Tel;
    }
    // Success is announced only when the sending operation answers true.
    if (CallFormOperation(kSendSingleSmsOperation, {mobile, FillStatementSmsText(smsTemplate, v)}).toBool())
        ShowInfoMessage(u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
}

} // namespace finreports
