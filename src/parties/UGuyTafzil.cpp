/*
 * Shows the accounts linked to one party in one grid and, in the other, the headings under which
 * it can be given another account. The party's code is kept only in Lb_GuyCode, so setParty must
 * run before the dialog is shown, when showEvent loads both lists. Creating an account is one
 * server call, while detaching deletes the link from here and then, if the user agrees, asks the
 * server to delete the account as well. Both paths end in loadLists, because a change to the links
 * also changes which headings are on offer.
 */
#include "UGuyTafzil.h"

#include "PartyRoutines.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/accounts/AccountVisibility.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/parties/GuyExtraAccounts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// Must stay above kNewGuyAccountRefusals, which reads it while being built: objects at this level
// are initialised in the order they are written.
const QString kTafzilPartyGone = u"اطلاعات شخص مورد نظر حذف شده است"_s;

// The view does not take ownership of the model; the constructor makes the dialog the parent of
// both.
QTableView* tafzilGrid(QWidget* parent, const QString& name, gridkit::PickerRows* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

void selectFirst(QTableView* view)
{
    // Not selectRow: a view that was never laid out finds no column under its edge.
    if (view->model()->rowCount() > 0)
        view->selectionModel()->setCurrentIndex(view->model()->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                               QItemSelectionModel::Rows);
}

// Gives -1 only for an empty list. When there are rows but none is current it answers 0, so the
// buttons act on the first row.
int currentRowOf(const QTableView* view)
{
    if (view->model()->rowCount() == 0)
        return -1;
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// Only the party gone is told; the chart's other refusals leave nothing linked and show nothing.
const Refusals<> kNewGuyAccountRefusals{
    {{server::parties::GuyAccountPartyMissing, kTafzilPartyGone},
     {server::parties::GuyAccountNoFreeCode, {}},
     {server::parties::GuyAccountHeadingPosted, {}},
     {server::parties::GuyAccountNoHeading, {}},
     {server::parties::GuyAccountHeadingChildless, {}},
     {server::parties::GuyAccountHeadingHeld, {}}},
    {},
    [](int code) { return code == server::parties::GuyAccountCreated; },
};

// A clash on PK_Accounting_Code means the new account code is already in the chart, so the user is
// asked to try again; other errors get the general insert text.
QString newGuyAccountErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, u"PK_Accounting_Code"_s))
        return u"کد حساب نمي توان تکراري باشد.لطفا\" دوباره سعي فرماييد "_s;
    return ServerErrorText(DbInsertErrorText(), e);
}

// AccountMissing has no text, so detachClick stays silent when the account is already gone from
// the chart.
const Refusals<> kDelAccountRefusals{
    {{server::accounts::AccountHasLines, u"اين کد داراي کارکرد است. شما نمي توانيد آن را پاک کنيد"_s},
     {server::accounts::AccountHasChildren, u"اين کد داراي زير مجموعه ميباشد"_s},
     {server::accounts::AccountHeldByPerson,
      u"کد فوق مربوط به شخص با شرکت ميباشد / لطفا\" براي حذف آن شخص يا شرکت مورد نظر را حذف نماييد"_s},
     {server::accounts::AccountMissing, {}}},
    {},
    [](int code) { return code == server::accounts::AccountDeleted; },
};

QString delAccountErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbDeleteErrorText(), e);
}

} // namespace

TFGuyTafzil::TFGuyTafzil(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FGuyTafzil"_s);
    setWindowTitle(u"ايجاد ساير حسابهاي تفضيلي براي شخص مورد نظر"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Lb_GuyCode = new QLabel(this);
    Lb_GuyCode->setObjectName(u"Lb_GuyCode"_s);
    Lb_GuyName = new QLabel(this);
    Lb_GuyName->setObjectName(u"Lb_GuyName"_s);
    head->addWidget(new QLabel(u"کد شرکت :"_s, this));
    head->addWidget(Lb_GuyCode);
    head->addWidget(new QLabel(u"نام شرکت :"_s, this));
    head->addWidget(Lb_GuyName);
    layout->addLayout(head);

    // Each pair is a heading and a column name. The names must match the aliases selected in
    // loadLists, and Acc_Code is also read back by detachClick.
    MsGuyAcc = new gridkit::PickerRows({{u"کد حسابداري"_s, u"Acc_Code"_s},
                                        {u"نام حساب"_s, u"AccName"_s},
                                        {u"نام حساب والد"_s, u"P_Name"_s},
                                        {u"حساب والد"_s, u"P_Code"_s}},
                                       this);
    GridGuyAcc = tafzilGrid(this, u"GridGuyAcc"_s, MsGuyAcc);
    auto* accRow = new QHBoxLayout;
    accRow->addWidget(new QLabel(u"کدينگ تفضيلي :"_s, this));
    BtnDetach = new QPushButton(u"جدا کردن"_s, this);
    BtnDetach->setObjectName(u"BtnDetach"_s);
    accRow->addWidget(BtnDetach);
    layout->addLayout(accRow);
    layout->addWidget(GridGuyAcc, 1);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجو در سر گروه:"_s, this));
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    search->addWidget(EdSearch);
    layout->addLayout(search);
    MsAvailableCode = new gridkit::PickerRows(
        {{u"کد حساب"_s, u"Acc_Code"_s}, {u"نام حساب"_s, u"AccName"_s}, {u"سطح"_s, u"Acc_Level"_s}}, this);
    GridAvailable = tafzilGrid(this, u"GridAvailable"_s, MsAvailableCode);
    auto* createRow = new QHBoxLayout;
    createRow->addWidget(new QLabel(u"ساخت کد حسابداري براي اين شرکت در اين گروه :"_s, this));
    BtnCreate = new QPushButton(u"ايجاد"_s, this);
    BtnCreate->setObjectName(u"BtnCreate"_s);
    createRow->addWidget(BtnCreate);
    layout->addLayout(createRow);
    layout->addWidget(GridAvailable, 1);
    BtnBack = new QPushButton(u"بازگشت    Esc"_s, this);
    layout->addWidget(BtnBack);

    connect(BtnCreate, &QPushButton::clicked, this, &TFGuyTafzil::createClick);
    connect(BtnDetach, &QPushButton::clicked, this, &TFGuyTafzil::detachClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdSearch, &QLineEdit::textChanged, this, &TFGuyTafzil::searchHeadings);
    EdSearch->installEventFilter(this);
}

// The trimmed label text is what the queries and server calls later use as the party's code.
// Calling this on a visible dialog changes the labels but not the lists, which then need
// loadLists.
void TFGuyTafzil::setParty(const QString& code, const QString& name)
{
    Lb_GuyCode->setText(code.trimmed());
    Lb_GuyName->setText(name.trimmed());
}

// Loading waits for the show because the constructor does not know the party yet.
void TFGuyTafzil::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    loadLists();
    EdSearch->setFocus();
}

void TFGuyTafzil::loadLists()
{
    const QString code = Lb_GuyCode->text().trimmed();
    TMSQuery accounts(ActiveYearConnection());
    // The left joins keep a link whose account or parent is missing from Accounting_Code; it
    // appears with an empty name and can still be detached.
    accounts.setSqlText(uR"sql(
        SELECT GA.Acc_Code, ltrim(A.Acc_Name) AS AccName, ltrim(P.Acc_Name) AS P_Name, GA.P_Code
        FROM Guys_Acc GA LEFT JOIN Accounting_Code A ON A.Acc_Code = GA.Acc_Code
        LEFT JOIN Accounting_Code P ON P.Acc_Code = GA.P_Code
        WHERE GA.G_Code = :G ORDER BY GA.Acc_Code)sql"_s);
    accounts.setParam(u"G"_s, code);
    accounts.open();
    MsGuyAcc->setRows(accounts.rows());
    selectFirst(GridGuyAcc);

    // Headings that may take a child, carry no lines of their own, hold no account of this party yet, and
    // that the user may see.
    TMSQuery headings(ActiveYearConnection());
    headings.setSqlText(uR"sql(
        SELECT A.Acc_Code, ltrim(A.Acc_Name) AS AccName, A.Acc_Level FROM Accounting_Code A
        WHERE A.Acc_Level IN (2, 3) AND A.Can_Child = 1
        AND NOT EXISTS (SELECT 1 FROM Guys_Acc GA WHERE GA.G_Code = :G AND GA.P_Code = A.Acc_Code)
        AND NOT EXISTS (SELECT 1 FROM Sanad S WHERE S.Acc_Code = A.Acc_Code)
        AND )sql"_s + server::accounts::visibleAccountCondition(u"A.Acc_Code"_s) +
                        uR"sql( ORDER BY A.Acc_Code)sql"_s);
    // The visibility condition in the statement brings its own parameters, so the returned set, :G
    // included, is bound whole.
    const engine::Params p = server::accounts::visibilityParams(CurrentUserCode, {{u"G"_s, code}});
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        headings.setParam(it.key(), it.value());
    headings.open();
    MsAvailableCode->setRows(headings.rows());
    // The search box may still hold text, so its filter is applied to the new rows; this also
    // selects the first heading.
    searchHeadings(EdSearch->text());
}

// The filter works inside the model the grid shows, so a row number from currentRowOf can go
// straight to MsAvailableCode's value. Selecting the first remaining row makes Create act on the
// top match.
void TFGuyTafzil::searchHeadings(const QString& text)
{
    MsAvailableCode->setPatternFilter(u"AccName"_s, text);
    selectFirst(GridAvailable);
}

// Returns true only when the server reports the account created. Without a party code or any
// heading listed it returns false and shows nothing.
bool TFGuyTafzil::createClick()
{
    const QString code = Lb_GuyCode->text().trimmed();
    const int row = currentRowOf(GridAvailable);
    if (code.isEmpty() || row < 0)
        return false;
    const QString heading = MsAvailableCode->value(row, u"Acc_Code"_s).toString().trimmed();
    // The code is taken on the server under the chart's lock, with the link, in one transaction.
    const auto outcome = CallServer({objectName(), u"VX_New_Guy_Acc;1"_s,
                                     {{u"G_Code"_s, code}, {u"P_Code"_s, heading}}, newGuyAccountErrorText},
                                    kNewGuyAccountRefusals);
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // A refusal the table lists without a text shows nothing, and nothing was linked.
    if (!outcome.succeeded())
        return false;
    ShowInfoMessage(u"براي شخص مورد نظر در سرفصل انتخاب شده کد حسابداري ايجاد شد"_s);
    refreshSharedGuy(code);
    // The new account joins the upper list, and its heading leaves the lower one, which leaves out
    // headings already holding an account of this party.
    loadLists();
    return true;
}

// Takes two separate steps, each with its own question. Once the link is deleted it stays deleted,
// even if the user declines to delete the account or the server refuses.
void TFGuyTafzil::detachClick()
{
    const int row = currentRowOf(GridGuyAcc);
    if (row < 0)
        return;
    if (AskMessage(u"آيا مطمئن هستيد که انتساب کد حسابداري از شخص جدا گردد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    // Read before anything is deleted, since both the link's deletion and the later server call
    // need it.
    const QString account = MsGuyAcc->value(row, u"Acc_Code"_s).toString().trimmed();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(DELETE FROM Guys_Acc WHERE G_Code = :G AND Acc_Code = :A)sql"_s);
    q.setParam(u"G"_s, Lb_GuyCode->text().trimmed());
    q.setParam(u"A"_s, account);
    // A failed delete stops here, so the second question is never asked about an account that is
    // still linked.
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(ServerErrorText(DbDeleteErrorText(), e));
        return;
    }
    if (AskMessage(u"آيا مي خواهيد کد حسابداري از جدول کدهاي حسابداري حذف گردد؟"_s, MsgWarning, MbYesNo) ==
        MrYes) {
        const auto outcome = CallServer({objectName(), u"Del_Acc_Code;1"_s, {{u"Acc_Code"_s, account}},
                                         delAccountErrorText},
                                        kDelAccountRefusals);
        // A refusal without a text leaves this empty, and no message is shown.
        const QString text = outcome.succeeded() ? u"کد مورد نظر به درستي پاک شد"_s : outcome.text;
        if (!text.isEmpty())
            ShowInfoMessage(text);
    }
    // Runs whatever the second answer was: the link is gone by now, and its heading may be on
    // offer again.
    loadLists();
}

// Delete empties the whole search box rather than one character, which brings back the full list
// of headings. Enter and Down move to that list; if Enter were passed on, QDialog would click its
// default button.
bool TFGuyTafzil::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            EdSearch->clear();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            GridAvailable->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Blocks until the dialog closes and reports nothing back, so a caller is not told whether links
// changed. The party is set before exec because showing the dialog loads the lists.
void ShowGuyTafzil(QWidget* owner, const QString& code, const QString& name)
{
    TFGuyTafzil dialog(owner);
    dialog.setParty(code, name);
    ModalRunner::exec(dialog);
}

} // namespace parties
