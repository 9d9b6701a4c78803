/*
 * A dialog that ties sales to one temporary voucher and keeps the sum of their amounts within the
 * amount received. The caller sets the public fields and then calls Prepare, which sets the dialog
 * up for one of two modes: K_Resid, where links are added, edited and removed by hand, and
 * K_Factor, where the single link of a temporary invoice is written automatically. Every change
 * goes straight to the server through tmpLinkCall, and RefreshLinks then reads the list back, so
 * the grid and the sum come from stored rows. Choosing an open sale happens in a panel inside the
 * same dialog, and the rest of the form is locked while it is shown. ConfirmClick compares the sum
 * with the amount received before it accepts.
 */
#include "USelectFactorForVajh.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "server/payments/TmpInvoiceLinks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

using Kind = gridkit::ListRows::Kind;

// Passed to CallServer with each link call; the same text as the object name set in the
// constructor.
const QString kSelectFactorForm = u"FSelectFactorForVajh"_s;

QString selectFactorInsertError(const engine::EngineError& e)
{
    return ServerErrorText(DbInsertErrorText(), e);
}

// One link procedure; a refusal or an error is shown.
bool tmpLinkCall(const QString& procedure, const engine::Params& params)
{
    using namespace server::payments;
    // The three refusals a user can act on have their own text. The last argument tells which
    // return code counts as success, and here that is TmpLinkDone alone.
    const Refusals<> refusals{{{TmpLinkNoSale, u"فاکتور انتخاب شده باز نيست."_s},
                               {TmpLinkTaken, u"اين فاکتور قبلا انتخاب شده است."_s},
                               {TmpLinkBadAmount, u"مبلغ فاکتور نامعتبر است."_s}},
                              DbInsertErrorText(),
                              [](int code) { return code == TmpLinkDone; }};
    const auto outcome =
        CallServer({kSelectFactorForm, procedure, params, selectFactorInsertError}, refusals);
    // An abandoned call returns false without a message; other failures show their text here, so
    // callers only need the result and must not report it again.
    if (!outcome.succeeded() && !outcome.abandoned)
        ShowInfoMessage(outcome.text);
    return outcome.succeeded();
}

QTableView* selectFactorGrid(QWidget* parent, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Falls back to the first row when nothing is current: with three rows and no current index the
// result is 0, and with an empty model it is -1. Callers must test for a negative row before they
// read values.
int selectFactorRow(const QTableView* grid)
{
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : (grid->model()->rowCount() > 0 ? 0 : -1);
}

} // namespace

QString TFSelectFactorForVajh::OverReceivedText()
{
    return u" جمع مبلغ فاکتورها از مبلغ دريافتي بزرگتراست. "_s;
}

QString TFSelectFactorForVajh::NothingToPickText()
{
    return u"داده اي براي انتخاب وجود ندارد."_s;
}

// Builds the widgets and the two row models only. Nothing is read from the server here, because
// the mode and the voucher are not known until Prepare.
TFSelectFactorForVajh::TFSelectFactorForVajh(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FSelectFactorForVajh"_s);
    setWindowTitle(u"انتخاب فاکتورهاي مرتبط با وجه"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    ToolBar = new QWidget(this);
    auto* tools = new QHBoxLayout(ToolBar);
    BtnAdd = new QPushButton(u"F2 = اضافه"_s, ToolBar);
    BtnRemove = new QPushButton(u"F3 = حذف"_s, ToolBar);
    tools->addWidget(BtnAdd);
    tools->addWidget(BtnRemove);
    tools->addStretch(1);
    tools->addWidget(new QLabel(u"مبلغ دريافتي :"_s, ToolBar));
    Ed_Price = new QLabel(this);
    tools->addWidget(Ed_Price);
    main->addWidget(ToolBar);

    // Prepare hides the first two columns by position, so they must stay at 0 and 1. TFV_ID is not
    // a column, but the handlers read it from the rows by name.
    m_links = new gridkit::ListRows({{u"شماره فاکتور"_s, u"Nu_Fo"_s},
                                     {u"شماره موقت فاکتور"_s, u"TmpFo_ID"_s},
                                     {u"مبلغ"_s, u"HowMoney"_s, Kind::Money},
                                     {u"شماره سند"_s, u"NuSanad"_s},
                                     {u"تاريخ"_s, u"FO_ShDate"_s},
                                     {u"شرح"_s, u"Note"_s}},
                                    {}, this);
    Grid = selectFactorGrid(this, m_links);
    main->addWidget(Grid, 1);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(u"مبلغ :"_s, this));
    EdAmount = new QLineEdit(this);
    amountRow->addWidget(EdAmount);
    amountRow->addStretch(1);
    amountRow->addWidget(new QLabel(u"جمع :"_s, this));
    LSum = new QLabel(this);
    amountRow->addWidget(LSum);
    main->addLayout(amountRow);

    // The picker is a hidden frame in the main layout rather than a second dialog; showPicker
    // swaps it in and locks the controls around it.
    PPicker = new QFrame(this);
    PPicker->setFrameShape(QFrame::Box);
    auto* picker = new QVBoxLayout(PPicker);
    m_open = new gridkit::ListRows({{u"شماره فاکتور"_s, u"NuFO"_s},
                                    {u"تاريخ"_s, u"Date"_s},
                                    {u"مبلغ فاکتور"_s, u"Fo_Pure"_s, Kind::Money},
                                    {u"مانده"_s, u"MandehPrice"_s, Kind::Money}},
                                   {}, this);
    PickGrid = selectFactorGrid(PPicker, m_open);
    picker->addWidget(PickGrid, 1);
    auto* pickButtons = new QHBoxLayout;
    BtnPickOk = new QPushButton(u"تاييد"_s, PPicker);
    BtnPickCancel = new QPushButton(u"انصراف"_s, PPicker);
    pickButtons->addWidget(BtnPickOk);
    pickButtons->addWidget(BtnPickCancel);
    picker->addLayout(pickButtons);
    PPicker->setVisible(false);
    main->addWidget(PPicker, 1);

    auto* buttons = new QHBoxLayout;
    BtnConfirm = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, this);
    buttons->addWidget(BtnConfirm);
    buttons->addStretch(1);
    buttons->addWidget(BtnBack);
    main->addLayout(buttons);
    resize(760, 480);

    connect(BtnAdd, &QPushButton::clicked, this, &TFSelectFactorForVajh::AddClick);
    connect(BtnRemove, &QPushButton::clicked, this, [this] { RemoveClick(); });
    connect(BtnPickOk, &QPushButton::clicked, this, [this] { PickConfirm(); });
    connect(PickGrid, &QTableView::doubleClicked, this, [this] { PickConfirm(); });
    connect(BtnPickCancel, &QPushButton::clicked, this, &TFSelectFactorForVajh::PickCancel);
    connect(BtnConfirm, &QPushButton::clicked, this, [this] { ConfirmClick(); });
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdAmount, &QLineEdit::returnPressed, this, &TFSelectFactorForVajh::amountEdited);
    // The amount box follows the current row. Setting the text from code clears the modified flag
    // of the line edit, which is how ConfirmClick tells a typed amount from one that was filled in
    // here.
    connect(
        Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
            EdAmount->setText(i.isValid()
                                  ? gridkit::moneyValueOf(m_links->value(i.row(), u"HowMoney"_s)).toString(0)
                                  : QString());
        });
    // The dialog filters its own events as well as those of PickGrid; without the second filter
    // the table would handle Enter itself and the sale would not be picked.
    installEventFilter(this);
    PickGrid->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
}

// Call it after the public fields are set, since it reads the mode, the voucher and the received
// amount. In K_Factor mode the link is written before the list is loaded, so that RefreshLinks
// already finds it; if the write is refused, the message is shown and the list is loaded all the
// same.
void TFSelectFactorForVajh::Prepare()
{
    Ed_Price->setText(ReceivedPrice.formatGrouped());
    if (KindForm == K_Factor) {
        // The one link of the temporary invoice, written again on every opening.
        ToolBar->setEnabled(false);
        tmpLinkCall(u"Set_TmpFo_Factor;1"_s, {{u"Id_Vajh"_s, TmpVajhId},
                                              {u"TmpFo_ID"_s, TmpFactorId},
                                              {u"HowMoney"_s, QVariant::fromValue(FactorPrice)}});
    }
    // Each mode hides the number it does not work with: the invoice number in K_Factor, the
    // temporary invoice number in K_Resid.
    Grid->setColumnHidden(0, KindForm == K_Factor);
    Grid->setColumnHidden(1, KindForm == K_Resid);
    RefreshLinks();
}

// Reloads the links of this voucher, shows their sum and makes the first row current. A caller
// that wants to stay on another row has to select it again afterwards, as SetLinkAmount does.
void TFSelectFactorForVajh::RefreshLinks()
{
    // Left-joined, so the temporary invoice's link (no number yet) is listed and counted too.
    m_links->setRows(ActiveYearConnection().engineConnection().query(uR"sql(
        SELECT T.TFV_ID, T.TmpFo_ID, T.Nu_Fo, T.HowMoney, T.Id_Vajh, S.M_Num AS NuSanad, F.FO_Date AS FO_ShDate,
               F.Note
        FROM TmpFo_Vajh T
        LEFT JOIN H_FO F ON F.NuFO = T.Nu_Fo
        LEFT JOIN HeadS S ON S.A_Num = F.S_A_Num
        WHERE T.Id_Vajh = :Id
        ORDER BY T.TFV_ID)sql"_s,
                                                                     {{u"Id"_s, TmpVajhId}}));
    LSum->setText(LinksSum().formatGrouped());
    if (m_links->rowCount() > 0)
        Grid->setCurrentIndex(m_links->index(0, 0));
}

// Adds up the rows held in the model and does not ask the server, so it is right only if
// RefreshLinks has run since the last change.
Currency TFSelectFactorForVajh::LinksSum() const
{
    Currency sum;
    for (int r = 0; r < m_links->rowCount(); ++r)
        sum += gridkit::moneyValueOf(m_links->value(r, u"HowMoney"_s));
    return sum;
}

void TFSelectFactorForVajh::showPicker(bool on)
{
    PPicker->setVisible(on);
    Grid->setEnabled(!on);
    // The toolbar comes back only in K_Resid mode; otherwise closing the picker would enable what
    // Prepare disabled. The F2 and F3 keys test this same state.
    ToolBar->setEnabled(!on && KindForm == K_Resid);
    BtnConfirm->setEnabled(!on);
    if (on)
        PickGrid->setFocus();
}

// The open sales of the party are read again on each call, so the remaining amounts are current.
// An empty result still opens the picker, and PickConfirm then tells the user that there is
// nothing to choose.
void TFSelectFactorForVajh::AddClick()
{
    if (KindForm != K_Resid)
        return;
    m_open->setRows(ActiveYearConnection().engineConnection().selectFunction(
        u"OpenSalesOfParty"_s, {{u"AccCode"_s, AccCode}, {u"Id_Vajh"_s, TmpVajhId}, {u"Nu_Vajh"_s, 0}}));
    if (m_open->rowCount() > 0)
        PickGrid->setCurrentIndex(m_open->index(0, 0));
    showPicker(true);
}

bool TFSelectFactorForVajh::PickConfirm()
{
    const int row = selectFactorRow(PickGrid);
    if (m_open->rowCount() == 0 || row < 0) {
        ShowInfoMessage(NothingToPickText());
        return false;
    }
    // The new link starts with the whole remaining amount of the sale, which can be changed
    // afterwards in the amount box. With a sale of 900,000 of which 300,000 remains, the link gets
    // 300,000. On a refusal the picker stays open for another choice.
    if (!tmpLinkCall(u"N_TmpFo_Vajh;1"_s, {{u"Id_Vajh"_s, TmpVajhId},
                                           {u"Nu_Fo"_s, m_open->value(row, u"NuFO"_s).toLongLong()},
                                           {u"HowMoney"_s, QVariant::fromValue(gridkit::moneyValueOf(
                                                               m_open->value(row, u"MandehPrice"_s)))}}))
        return false;
    showPicker(false);
    RefreshLinks();
    return true;
}

void TFSelectFactorForVajh::PickCancel()
{
    showPicker(false);
}

bool TFSelectFactorForVajh::RemoveClick()
{
    const int row = selectFactorRow(Grid);
    if (KindForm != K_Resid || row < 0)
        return false;
    const bool done = tmpLinkCall(
        u"Del_TmpFo_Vajh;1"_s, {{u"Id_Vajh"_s, TmpVajhId}, {u"TFV_ID"_s, m_links->value(row, u"TFV_ID"_s)}});
    // Refreshed even after a refusal, so the grid shows what the server holds now.
    RefreshLinks();
    return done;
}

// Stores a new amount for the link in the given row; a row outside the list returns false without
// a server call.
bool TFSelectFactorForVajh::SetLinkAmount(int row, Currency amount)
{
    if (row < 0 || row >= m_links->rowCount())
        return false;
    const bool done = tmpLinkCall(u"Edit_TmpFo_Vajh;1"_s, {{u"Id_Vajh"_s, TmpVajhId},
                                                           {u"TFV_ID"_s, m_links->value(row, u"TFV_ID"_s)},
                                                           {u"HowMoney"_s, QVariant::fromValue(amount)}});
    RefreshLinks();
    // RefreshLinks has moved the selection to the first row. The query orders by TFV_ID, which an
    // amount edit leaves as it was, so the same row number normally finds the same link again.
    Grid->setCurrentIndex(m_links->index(row, 0));
    return done;
}

void TFSelectFactorForVajh::amountEdited()
{
    // Grouping commas are removed before parsing, so "1,250,000" is read as 1250000. Zero gets
    // past this check and is left to the server, which has a refusal code for a bad amount.
    const auto amount = Currency::parse(EdAmount->text().remove(u','));
    if (!amount || amount->isNegative()) {
        ShowInfoMessage(u"مبلغ وارد شده نامعتبر است."_s);
        return;
    }
    SetLinkAmount(selectFactorRow(Grid), *amount);
}

bool TFSelectFactorForVajh::ConfirmClick()
{
    // A typed amount not yet stored is stored first.
    const int row = selectFactorRow(Grid);
    if (row >= 0 && EdAmount->isModified()) {
        EdAmount->setModified(false);
        amountEdited();
    }
    // The sum may equal or stay below the received amount; only a larger one is refused. With
    // 1,000,000 received, links of 600,000 and 400,000 pass, while 600,000 and 400,001 do not.
    if (LinksSum() > ReceivedPrice) {
        ShowInfoMessage(OverReceivedText());
        Grid->setFocus();
        return false;
    }
    accept();
    return true;
}

bool TFSelectFactorForVajh::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // While the picker is open, Escape closes only the picker, and this branch returns before the
    // form's own shortcuts, so Ctrl+S, F2 and F3 do nothing until it is closed.
    if (PPicker->isVisible()) {
        if (key->key() == Qt::Key_Escape) {
            PickCancel();
            return true;
        }
        if (watched == PickGrid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            PickConfirm();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Ctrl+P does the same as Ctrl+S here; both only confirm.
    if (ctrl && (key->key() == Qt::Key_S || key->key() == Qt::Key_P)) {
        ConfirmClick();
        return true;
    }
    if (key->key() == Qt::Key_F2 && ToolBar->isEnabled()) {
        AddClick();
        return true;
    }
    if (key->key() == Qt::Key_F3 && ToolBar->isEnabled()) {
        RemoveClick();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
