/*
 * Runs a treasury list window: it builds the toolbar, the list tab and the turnover tab, reads the
 * rows the user may see, and hands new, edit and delete to the treasury routines. A derived form
 * supplies the columns and the entry dialog, while the member value selects names, rights and
 * captions. The grid's current row is the shared state: edit and delete take their code from it,
 * and after the work the rows are read again and that code is looked up anew. Row changes reach
 * derived forms through currentChanged(), and the function keys click the toolbar buttons.
 */
#include "UTreasuryList.h"

#include "TreasuryTurnoverTab.h"

#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ReadOnlyList.h"
#include "server/core/Visibility.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

namespace
{

// Indexed by int(TreasuryMember), like rights, prints and turnoverExports in the constructor, so a
// new or moved member has to be carried into these arrays together.
const QString kExportNames[] = {u"لیست بانک ها "_s, u"لیست صندوق ها"_s, u"لیست درآمد ها"_s,
                                u"لیست هزینه ها"_s};

// Search captions, by member.
QString searchCaption(TreasuryMember m)
{
    return u"جستجوي نام %1:"_s.arg(memberInfo(m).word);
}

// Without FDM0 the answer is false and the form opens with its editing buttons disabled. One set
// flag of the three is enough to refuse.
bool yearAcceptsNewAccounts()
{
    // A closed year (a closing voucher) or one whose next year exists takes no new treasury rows.
    return FDM0 && FDM0->ThisYearIsActive &&
           !(ActiveYearCloseFlags &
             (YearCloseFlag::Create_Next_Year | YearCloseFlag::Close_TmpAcc | YearCloseFlag::Close_PerAcc));
}

} // namespace

TreasuryListForm::TreasuryListForm(TreasuryMember member, const QString& caption,
                                   std::vector<gridkit::PickerRows::Column> columns,
                                   const QStringList& hiddenFields, const QString& turnoverCaption,
                                   QWidget* parent)
    : QWidget(parent), m_member(member), m_turnoverCaption(turnoverCaption)
{
    const TreasuryMemberInfo& info = memberInfo(member);
    setObjectName(info.formName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    CanChange = yearAcceptsNewAccounts();

    auto* layout = new QVBoxLayout(this);
    m_toolbar = new QWidget(this);
    auto* tools = new QHBoxLayout(m_toolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    dxButton4 = new QPushButton(u"جدید    F2"_s, m_toolbar);
    dxButton4->setObjectName(u"dxButton4"_s);
    dxButton2 = new QPushButton(u"حذف    F3"_s, m_toolbar);
    dxButton2->setObjectName(u"dxButton2"_s);
    dxButton3 = new QPushButton(u"اصلاح    F4"_s, m_toolbar);
    dxButton3->setObjectName(u"dxButton3"_s);
    ExportButton = new QPushButton(u"استخراج داده ها"_s, m_toolbar);
    ExportButton->setObjectName(u"ExportButton"_s);
    auto* exportMenu = new QMenu(ExportButton);
    for (const auto& [kind, text] :
         {std::pair{"Excel", "Excel استخراج به فايل"}, std::pair{"Html", "Html استخراج به فايل"},
          std::pair{"Text", "Text استخراج به فايل"}, std::pair{"Xml", "Xml استخراج به فايل"}}) {
        // An owned string, captured by value, because the action fires long after this loop has
        // ended.
        const QString k = QLatin1String(kind);
        exportMenu->addAction(QString::fromUtf8(text), this, [this, k] { exportClick(k); });
    }
    ExportButton->setMenu(exportMenu);
    PrintButton =
        new QPushButton(member == TreasuryMember::Bank ? u"چاپ لیست بانک ها"_s : u"چاپ"_s, m_toolbar);
    PrintButton->setObjectName(u"PrintButton"_s);
    dxButton1 = new QPushButton(u"بازگشت    Esc"_s, m_toolbar);
    dxButton1->setObjectName(u"dxButton1"_s);
    for (QPushButton* b : {dxButton4, dxButton2, dxButton3, ExportButton, PrintButton, dxButton1})
        tools->addWidget(b);
    tools->addStretch();
    layout->addWidget(m_toolbar);
    connect(dxButton4, &QPushButton::clicked, this, &TreasuryListForm::NewClick);
    connect(dxButton2, &QPushButton::clicked, this, &TreasuryListForm::DeleteClick);
    connect(dxButton3, &QPushButton::clicked, this, &TreasuryListForm::EditClick);
    connect(dxButton1, &QPushButton::clicked, this, &QWidget::close);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->installEventFilter(this);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(u"TabSheet1"_s);
    auto* listLayout = new QVBoxLayout(TabSheet1);
    auto* searchRow = new QHBoxLayout;
    EdSearch = new QLineEdit(TabSheet1);
    EdSearch->setObjectName(u"EdSearch"_s);
    EdSearch->installEventFilter(this);
    connect(EdSearch, &QLineEdit::textChanged, this, &TreasuryListForm::searchChanged);
    searchRow->addWidget(new QLabel(searchCaption(member), TabSheet1));
    searchRow->addWidget(EdSearch);
    listLayout->addLayout(searchRow);
    Grid = new QTableView(TabSheet1);
    Grid->setObjectName(member == TreasuryMember::Bank      ? u"TvBank"_s
                        : member == TreasuryMember::Sandogh ? u"Tv1"_s
                        : member == TreasuryMember::Daramad ? u"TvDaramad"_s
                                                            : u"TvHazineh"_s);
    // The field names are copied before columns is moved into the model; after the move the vector
    // can no longer be relied on.
    std::vector<QString> keys;
    for (const auto& c : columns)
        keys.push_back(c.field);
    List = new gridkit::PickerRows(std::move(columns), this);
    Grid->setModel(List);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSortingEnabled(false);
    Grid->verticalHeader()->hide();
    Grid->installEventFilter(this);
    // The keys name the columns by field, so they are set before hiddenFields refers to columns by
    // those names.
    gridkit::setColumnKeys(*Grid, QStringList(keys.begin(), keys.end()));
    for (const QString& hidden : hiddenFields)
        gridkit::setColumnShown(*Grid, hidden, false);
    gridkit::installGridMenu(*Grid,
                             {info.formName, u"cxGrid2"_s, [member] { return kExportNames[int(member)]; }});
    listLayout->addWidget(Grid);
    PageControl1->addTab(TabSheet1, u"مشاهده اطلاعات"_s);
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName(u"TabSheet3"_s);
    auto* turnoverLayout = new QVBoxLayout(TabSheet3);
    Turnover = new TreasuryTurnoverTab(TabSheet3);
    Turnover->MoneyAccount = member == TreasuryMember::Bank || member == TreasuryMember::Sandogh;
    // In member order: the right to verify turnover lines is taken for this member at construction
    // and is not read again here.
    const bool rights[] = {CurrentAccess.FVerify_Bank, CurrentAccess.FVerify_Sandogh,
                           CurrentAccess.FVerify_Daramad, CurrentAccess.FVerify_Hazine};
    Turnover->setCanVerify(rights[int(member)]);
    const TreasuryTurnoverTab::PrintSpec prints[] = {
        {u"Rep_Bank"_s, u"MsBank"_s, u"TaDate"_s, u"BName"_s, u"BCode"_s},
        {u"Rep_Sandogh"_s, u"MsSandogh"_s, u"TADate"_s, u"SName"_s, u"SCode"_s},
        {u"Rep_Daramad"_s, u"Daramad"_s, u"taDate"_s, u"DName"_s, u"DCode"_s},
        {u"Rep_Hazineh"_s, u"Hazieneh"_s, u"TaDate"_s, u"HName"_s, u"HCode"_s}};
    Turnover->Printing = prints[int(member)];
    const QString turnoverExports[] = {u"صورت حساب بانک "_s, u"صورت حساب صندوق "_s, u"صورت حساب درآمد "_s,
                                       u"صورت حساب هزينه "_s};
    Turnover->setListForm(info.formName, turnoverExports[int(member)]);
    turnoverLayout->addWidget(Turnover);
    PageControl1->addTab(TabSheet3, turnoverCaption);
    layout->addWidget(PageControl1);
    // Connected once both tabs exist: adding the first tab makes it current and emits the signal,
    // which would run PageControl1Change() on a half-built form.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TreasuryListForm::PageControl1Change);
    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentChanged(); });

    gridkit::applyCurrentGridStyle(*this);
    // While this constructor runs, virtual calls stop at the base versions. A derived
    // currentChanged() or editTab() is therefore not reached by this first load and button update.
    refreshList();
    updateButtons();
}

void TreasuryListForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Tab and focus are set on the first show alone; showing the window again after hiding it
    // leaves the user's tab as it was.
    if (m_shown)
        return;
    m_shown = true;
    PageControl1->setCurrentWidget(TabSheet1);
    EdSearch->setFocus();
}

void TreasuryListForm::refreshList()
{
    // Taken before the rows are replaced, since the current index afterwards says nothing about
    // which account was selected.
    const QString code = currentCode();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(visibleMemberListSql(m_member));
    q.setParam(u"Vi_User"_s, server::core::visibilityParams(CurrentUserCode).value(u"Vi_User"_s));
    q.open();
    List->setRows(q.rows());
    // The new rows get the search text still in the box before the old code is looked up, so a
    // refresh does not drop the user's filter.
    searchChanged(EdSearch->text());
    // With no earlier row, or when its code is gone, for example just deleted, the first row
    // becomes current instead.
    if (!code.isEmpty() && locateCode(code))
        return;
    if (List->rowCount() > 0)
        Grid->setCurrentIndex(List->index(0, 0));
    // Called directly too, because an empty list moves no index and sends no signal. When row 0
    // was newly selected, an override can run twice, so it has to bear repeats.
    currentChanged();
}

void TreasuryListForm::searchChanged(const QString& text)
{
    List->setPatternFilter(memberInfo(m_member).nameField, text.trimmed());
    // A current row that is still valid is left alone; the first match is selected when there is
    // none.
    if (List->rowCount() > 0 && !Grid->currentIndex().isValid())
        Grid->setCurrentIndex(List->index(0, 0));
}

bool TreasuryListForm::hasCurrent() const
{
    // The index is also checked against the present row count: with 3 rows shown, row 3 is refused
    // although the index itself is valid.
    return Grid->currentIndex().isValid() && Grid->currentIndex().row() < List->rowCount();
}

QVariant TreasuryListForm::currentValue(const QString& field) const
{
    // Without a current row the result is a null QVariant, which converts to an empty string or 0.
    // currentCode() relies on this to return empty text.
    return hasCurrent() ? List->value(Grid->currentIndex().row(), field) : QVariant();
}

QString TreasuryListForm::currentCode() const
{
    return currentValue(memberInfo(m_member).codeField).toString().trimmed();
}

bool TreasuryListForm::locateCode(const QString& code)
{
    const int row = List->findRow(memberInfo(m_member).codeField, code);
    if (row < 0)
        return false;
    Grid->setCurrentIndex(List->index(row, 0));
    // Setting the index to the row already current emits nothing, so derived forms are told here
    // that the data behind it may be new.
    currentChanged();
    return true;
}

int TreasuryListForm::shownCount() const
{
    return List->rowCount();
}

TreasuryValues TreasuryListForm::valuesOfCurrent() const
{
    const TreasuryMemberInfo& info = memberInfo(m_member);
    TreasuryValues v;
    v.code = currentCode();
    v.name = currentValue(info.nameField).toString();
    v.note = currentValue(info.noteField).toString();
    return v;
}

void TreasuryListForm::NewClick()
{
    if (!checkMemberRight(m_member, TypeItem::TI_Create))
        return;
    TreasuryValues values;
    // The proposed code is a starting value; the creation below uses whatever the dialog leaves in
    // values.
    values.code = ProposeTreasuryCode(m_member);
    const bool accepted = runEntryDialog(values, true);
    // The list is read again even after a cancel, so it also shows changes made elsewhere while
    // the dialog was open.
    refreshList();
    if (!accepted)
        return;
    const TreasuryOutcome out = CreateTreasuryAccount(m_member, values, TreasuryCaller::List, objectName());
    refreshList();
    // The new row is found by the code in the outcome. After a failure the row that was current
    // before stays selected if it still exists.
    if (out.succeeded)
        locateCode(out.code);
}

void TreasuryListForm::EditClick()
{
    if (!checkMemberRight(m_member, TypeItem::TI_Edit) || !hasCurrent())
        return;
    // Kept apart from values: it identifies the row to change even if the dialog alters the code
    // or the refresh moves the current row.
    const QString code = currentCode();
    TreasuryValues values = valuesOfCurrent();
    const bool accepted = runEntryDialog(values, false);
    refreshList();
    if (!accepted)
        return;
    // The row may have gone while the dialog was open. Finding the old code in the freshly read
    // list decides whether the edit is still sent.
    if (!locateCode(code)) {
        ShowInfoMessage(u"اطلاعات %1 مورد نظر حذف شده است"_s.arg(memberInfo(m_member).word));
        return;
    }
    EditTreasuryAccount(m_member, code, values, objectName());
    refreshList();
}

void TreasuryListForm::DeleteClick()
{
    if (!checkMemberRight(m_member, TypeItem::TI_Delete) || !hasCurrent())
        return;
    if (AskMessage(u"مطمئن به حذف اين %1 هستيد؟"_s.arg(memberInfo(m_member).word), MsgConfirmation,
                   MbYesNo) != MrYes)
        return;
    // The result is not examined here; the refresh follows in either case, so the grid shows the
    // row again if the deletion was refused.
    DeleteTreasuryAccount(m_member, currentCode(), objectName());
    refreshList();
}

void TreasuryListForm::exportClick(const QString& kind)
{
    // The format is optional: a kind the grid kit does not recognise ends here without an export.
    const auto format = gridkit::gridExportFormatOf(kind);
    if (format)
        gridkit::exportGridInteractive(*Grid, *format, kExportNames[int(m_member)], objectName(), this);
}

bool TreasuryListForm::editTab(int index) const
{
    return PageControl1->widget(index) != TabSheet3;
}

void TreasuryListForm::updateButtons()
{
    // New depends on CanChange alone and stays available on the turnover tab; delete and edit also
    // need a tab that editTab() accepts.
    const bool editing = CanChange && editTab(PageControl1->currentIndex());
    dxButton4->setEnabled(CanChange);
    dxButton2->setEnabled(editing);
    dxButton3->setEnabled(editing);
}

void TreasuryListForm::PageControl1Change()
{
    updateButtons();
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet1) {
        // Emptying the box emits textChanged, and searchChanged() then lifts the filter. A box
        // that is already empty emits nothing.
        EdSearch->clear();
        return;
    }
    if (page == TabSheet3) {
        // The name is set before Enter() starts the tab on the account. The account comes from
        // accountField, not from the code shown in the list; with no current row both are empty.
        Turnover->AccountName = currentValue(memberInfo(m_member).nameField).toString().trimmed();
        Turnover->Enter(currentValue(memberInfo(m_member).accountField).toString());
    }
}

void TreasuryListForm::gridEnter()
{
    // Loading is left to the tab-change signal, which runs PageControl1Change(); nothing is loaded
    // here.
    PageControl1->setCurrentWidget(TabSheet3);
}

void TreasuryListForm::keyPressEvent(QKeyEvent* event)
{
    // Keys go through the buttons and so obey their state: F3 and F4 do nothing on the turnover
    // tab, and F2 does nothing when CanChange is false.
    const auto press = [](QPushButton* b) {
        if (b->isEnabled())
            b->click();
    };
    // Combinations are passed on, so Alt+F4 is not taken for the edit key.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F2:
            return press(dxButton4);
        case Qt::Key_F3:
            return press(dxButton2);
        case Qt::Key_F4:
            return press(dxButton3);
        case Qt::Key_Escape:
            // Escape goes back one step: from another tab to the list, and from the list it closes
            // the form, which deletes it through WA_DeleteOnClose.
            if (PageControl1->currentWidget() == TabSheet1)
                close();
            else
                PageControl1->setCurrentWidget(TabSheet1);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

bool TreasuryListForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == EdSearch) {
            // Keys the helper takes stop here; the rest reach the line edit as ordinary typing.
            if (gridkit::takeSearchBoxKey(key, EdSearch, Grid, true))
                return true;
        } else if (watched == Grid && enter && shownCount() > 0) {
            // With no rows shown, Enter is not consumed, so no turnover tab opens without an
            // account.
            gridEnter();
            return true;
        } else if (watched == PageControl1 && enter) {
            // On the list tab Enter moves to the search box; on other tabs it is swallowed without
            // effect.
            if (PageControl1->currentWidget() == TabSheet1)
                EdSearch->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace treasury
