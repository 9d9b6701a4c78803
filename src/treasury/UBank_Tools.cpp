// The bank form's gateway and payment-tool tabs. Their passwords never reach a list: the statements read
// only whether one is stored, a typed one is sealed with the installation's key before it is sent.

#include "UBank.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/StoredSecrets.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormDevices.h"
#include "server/treasury/BankTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kGatewayCaption = u"درگاه پرداخت الکترونیکی"_s;
const QString kTerminalCaption = u"ابزارهای پرداخت در سامانه مودیان"_s;
// Asked by both deletes, so a change of wording shows on the gateway tab and on the payment-tool
// tab.
const QString kDeleteToolQuestion = u"آیا مطمئن به حذف این درگاه هستید ؟"_s;
const QString kTerminalDoneText = u"عملیات بدرستی انجام شد. ."_s;
const QString kTerminalFailedText = u"عملیات با خطا مواجه شد"_s;

// The sealed form of a typed password; nullopt after telling the user why it cannot be sealed.
std::optional<QVariant> sealedPassword(const std::optional<QString>& typed, const QString& formName)
{
    // There are two kinds of nothing here: a null QVariant means no new password and lets the save
    // go on, while nullopt means stop. The null is typed as text so that it can stand for a text
    // parameter.
    if (!typed)
        return QVariant(QMetaType::fromType<QString>()); // the stored one is kept
    try {
        return ProtectedDatabaseSecret(*typed);
    } catch (const platform::DataProtectionError& e) {
        // The technical reason goes to the log under the form's name, and the user gets a general
        // message. Callers therefore just return on nullopt and show nothing more.
        LogError(formName, QString::fromUtf8(e.what()));
        ShowInfoMessage(DbOperationErrorText());
        return std::nullopt;
    }
}

// Fixes the base text, so that CallServer can be given a function that takes the error alone.
QString toolErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbInsertErrorText(), e);
}

// Shared by the terminal calls for new, edit and delete. TerminalDone is the one code taken as
// success. Creating a gateway has its own table, because its codes and texts differ.
const Refusals<> kTerminalRefusals{
    {{st::TerminalRefused, kTerminalFailedText}}, {}, [](int code) { return code == st::TerminalDone; }};

// What a new or changed payment tool sends of its page.
engine::Params terminalParams(const QString& bankCode, const Tb_Terminal& page, const QVariant& pass)
{
    // Serves both the new and the edit call; the edit adds O_TID to it. The password arrives
    // already sealed, or null when none was typed, and must not be read from the page here, where
    // it is still plain.
    return {{u"B_Code"_s, bankCode},
            {u"TID"_s, page.Cx_TID->text().trimmed()},
            {u"TAcceptorNu"_s, page.Cx_TAcceptorNu->text().trimmed()},
            {u"TKind"_s, QString::number(page.terminalKind())},
            {u"TUserName"_s, page.Cx_TUserName->text().trimmed()},
            {u"TPass"_s, pass},
            {u"TIinn"_s, page.Cx_TIinn->text().trimmed()}};
}

} // namespace

// The common end of the terminal calls. Success is told before the list is read again; a refusal
// or error shows its text and leaves the list as it was. An outcome without text shows nothing.
void TFBank::runTerminalCall(const QString& procedure, engine::Params params)
{
    const auto outcome =
        CallServer({objectName(), procedure, std::move(params), toolErrorText}, kTerminalRefusals);
    if (outcome.succeeded()) {
        ShowInfoMessage(kTerminalDoneText);
        refreshTerminals();
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
}

// The grid and rows arguments are references to the form's own pointers, so after the call
// GatewayGrid and Gateways, or their terminal counterparts, point at the new objects. The
// refreshes and the value readers use them without a null test, so the tabs have to be made first.
QWidget* TFBank::makeToolTab(const QString& name, QTableView*& grid, gridkit::PickerRows*& rows,
                             std::vector<gridkit::PickerRows::Column> columns, void (TFBank::*onNew)(),
                             void (TFBank::*onEdit)(), void (TFBank::*onDelete)())
{
    auto* tab = new QWidget(PageControl1);
    tab->setObjectName(name);
    auto* layout = new QVBoxLayout(tab);
    grid = new QTableView(tab);
    grid->setObjectName(name + u"Grid"_s);
    // A view does not own its model, so the form is the parent that deletes it.
    rows = new gridkit::PickerRows(std::move(columns), this);
    grid->setModel(rows);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be marked, yet edit and delete work on the current row alone, since they
    // read currentIndex and not the selection.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Brings the grid's keys to eventFilter, which makes the shortcuts in the captions below work.
    // The keys are written out in both places and have to agree.
    grid->installEventFilter(this);
    layout->addWidget(grid);
    auto* strip = new QHBoxLayout;
    for (const auto& [caption, slot] :
         {std::pair{u"Ctrl+F3 = حذف "_s, onDelete}, std::pair{u"Ctrl+F4 = اصلاح"_s, onEdit},
          std::pair{u"Ctrl+F2 = جدید"_s, onNew}}) {
        auto* b = new QPushButton(caption, tab);
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, slot);
        strip->addWidget(b);
    }
    layout->addLayout(strip);
    return tab;
}

// Without a current row the answer is an empty QVariant, which turns into empty text or 0. The
// value comes from the row that is current at the moment of the call, so a refresh between two
// calls can change the answer.
QVariant TFBank::gatewayValue(const QString& field) const
{
    const QModelIndex i = GatewayGrid->currentIndex();
    return i.isValid() ? Gateways->value(i.row(), field) : QVariant();
}

QVariant TFBank::terminalValue(const QString& field) const
{
    const QModelIndex i = TerminalGrid->currentIndex();
    return i.isValid() ? Terminals->value(i.row(), field) : QVariant();
}

// Reads the gateways of the current bank alone, so it has to run again when another bank becomes
// current. RowID is fetched because edit and delete find their gateway by it.
void TFBank::refreshGateways()
{
    TMSQuery q(ActiveYearConnection());
    // The password stays in the table: the list learns only whether one is stored.
    q.setSqlText(uR"sql(
        SELECT RowID, B_Code, PayLinkID, PayLinkName, PayLinkKind, UserName, BDesc, Active,
        CASE WHEN Pass IS NULL OR Pass = '' THEN 0 ELSE 1 END AS HasPass
        FROM Bank_EPayment WHERE B_Code = :B ORDER BY RowID)sql"_s);
    q.setParam(u"B"_s, currentCode());
    q.open();
    // The first row is made current after every reading, so Edit and Delete have a row to work on.
    // After a change the cursor is therefore on the first gateway, not on the one just saved.
    Gateways->setRows(q.rows());
    if (Gateways->rowCount() > 0)
        GatewayGrid->setCurrentIndex(Gateways->index(0, 0));
}

// No RowID is read here: a payment tool is named to the server by its bank and TID. For HasPass, a
// NULL and an empty password both count as none stored.
void TFBank::refreshTerminals()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT B_Code, TID, TKind, TUserName, TAcceptorNu, TIinn,
        CASE WHEN TPass IS NULL OR TPass = '' THEN 0 ELSE 1 END AS HasPass
        FROM Bank_Terminal WHERE B_Code = :B ORDER BY TID)sql"_s);
    q.setParam(u"B"_s, currentCode());
    q.open();
    Terminals->setRows(q.rows());
    if (Terminals->rowCount() > 0)
        TerminalGrid->setCurrentIndex(Terminals->index(0, 0));
}

void TFBank::NewGatewayClick()
{
    // The right is asked for only when a bank is current, and before the page opens, so nobody
    // fills in a form that cannot be saved.
    if (!hasCurrent() || !checkMemberRight(TreasuryMember::Bank, TypeItem::TI_Create))
        return;
    TFShareForm form(&ActiveYearConnection(), this);
    // The page belongs to the form and dies with it at the end of this method, so its boxes have
    // to be read before returning.
    Tb_EPayment& page = form.selectPage<Tb_EPayment>();
    form.setWindowTitle(kGatewayCaption + u" - "_s + currentValue(u"B_Name"_s).toString());
    // A new gateway starts as active unless the user clears the box.
    page.Ch_EPActive->setChecked(true);
    if (ModalRunner::exec(form) != MrShareAccept)
        return;
    // Sealed only after the page is accepted, so a cancelled page never reaches the key. On
    // failure nothing is sent and the message has already been shown.
    const std::optional<QVariant> pass = sealedPassword(page.Cx_EpPass->newPassword(), objectName());
    if (!pass)
        return;
    // The names are those of the procedure's parameters and need not equal the columns: the
    // description goes as Desc, while the table and the list call it BDesc.
    const auto outcome = CallServer({objectName(),
                                     u"New_BankEPaymenr;1"_s,
                                     {{u"B_Code"_s, currentCode()},
                                      {u"PayLinkID"_s, page.Cx_EPCode->text().trimmed()},
                                      {u"PayLinkName"_s, page.Cx_EPName->text().trimmed()},
                                      {u"PayLinkKind"_s, page.gatewayKind()},
                                      {u"UserName"_s, page.Cx_EPUser->text().trimmed()},
                                      {u"Pass"_s, *pass},
                                      {u"Desc"_s, page.Cx_EpDesc->text().trimmed()},
                                      {u"Active"_s, page.Ch_EPActive->isChecked()}},
                                     toolErrorText},
                                    Refusals<>{{{st::GatewayRefused, u"ایجاد درگاه با خطا مواجه شد"_s},
                                                {st::GatewayCodeTaken, u"کد وارد شده تکراري مي باشد."_s}},
                                               {},
                                               [](int code) { return code == st::GatewayCreated; }});
    // Only GatewayCreated counts as success. A code already taken gets its own message, and the
    // list is not read again then, since no gateway was added.
    if (outcome.succeeded()) {
        ShowInfoMessage(u"درگاه پرداخت الکترونیکی بدرستی ایجاد شد ."_s);
        refreshGateways();
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
}

void TFBank::EditGatewayClick()
{
    // A current row in the grid is enough to go on, because the grid is filled with the gateways
    // of the current bank.
    if (!GatewayGrid->currentIndex().isValid() || !checkMemberRight(TreasuryMember::Bank, TypeItem::TI_Edit))
        return;
    TFShareForm form(&ActiveYearConnection(), this);
    Tb_EPayment& page = form.selectPage<Tb_EPayment>();
    form.setWindowTitle(kGatewayCaption + u" - "_s + currentValue(u"B_Name"_s).toString());
    // Every column but the password, which the box says is stored.
    page.Cx_EPCode->setText(gatewayValue(u"PayLinkID"_s).toString());
    page.Cx_EPName->setText(gatewayValue(u"PayLinkName"_s).toString());
    // The kind is looked up by its stored text, not by its position in the box. An unknown or
    // empty kind gives -1, which would leave the box blank, so the first entry is shown instead.
    const int kind = page.Cx_EpKind->findData(gatewayValue(u"PayLinkKind"_s).toString());
    page.Cx_EpKind->setCurrentIndex(kind < 0 ? 0 : kind);
    page.Cx_EPUser->setText(gatewayValue(u"UserName"_s).toString());
    // The page learns only that a password exists; the stored one is neither read nor shown.
    page.Cx_EpPass->setPasswordStored(gatewayValue(u"HasPass"_s).toInt() != 0);
    page.Cx_EpDesc->setText(gatewayValue(u"BDesc"_s).toString());
    page.Ch_EPActive->setChecked(gatewayValue(u"Active"_s).toInt() != 0);
    if (ModalRunner::exec(form) != MrShareAccept)
        return;
    const std::optional<QVariant> pass = sealedPassword(page.Cx_EpPass->newPassword(), objectName());
    if (!pass)
        return;
    TMSQuery q(ActiveYearConnection());
    // One statement by the gateway and its bank; an empty name or description is stored as empty text.
    q.setSqlText(uR"sql(
        UPDATE Bank_EPayment SET PayLinkID = :Id, PayLinkName = COALESCE(:Name, ''), PayLinkKind = :Kind,
        UserName = :User, Pass = COALESCE(:Pass, Pass), BDesc = COALESCE(:Desc, ''), Active = :Active
        WHERE RowID = :R AND B_Code = :B)sql"_s);
    // The code itself may be changed, since the row is found by RowID and not by PayLinkID.
    q.setParam(u"Id"_s, page.Cx_EPCode->text().trimmed());
    q.setParam(u"Name"_s, page.Cx_EPName->text().trimmed());
    q.setParam(u"Kind"_s, page.gatewayKind());
    q.setParam(u"User"_s, page.Cx_EPUser->text().trimmed());
    // Null when no new password was typed: COALESCE then takes the column's own value, and the
    // sealed password in the row stays as it is. Sending empty text instead of null would
    // overwrite it.
    q.setParam(u"Pass"_s, *pass);
    q.setParam(u"Desc"_s, page.Cx_EpDesc->text().trimmed());
    q.setParam(u"Active"_s, page.Ch_EPActive->isChecked() ? 1 : 0);
    // Read from the grid after the page has closed, so the grid must not be refilled while the
    // page is open; otherwise the statement would change another gateway than the one shown.
    q.setParam(u"R"_s, gatewayValue(u"RowID"_s));
    q.setParam(u"B"_s, currentCode());
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        // An error that names this index means that the code collides with another gateway, as
        // when 12 is changed to 15 and 15 exists. Other errors get the general text. Either way
        // the method leaves without a refresh, and the list keeps showing the old values.
        ShowInfoMessage(ErrorNames(e, u"IX_Bank_EPayment"_s) ? u"کد وارد شده تکراري مي باشد."_s
                                                             : ServerErrorText(DbOperationErrorText(), e));
        return;
    }
    ShowInfoMessage(u"اصلاح بدرستی انجام شد "_s);
    refreshGateways();
}

void TFBank::DeleteGatewayClick()
{
    // The row and the right are checked before the question, so a user who may not delete is not
    // asked to confirm.
    if (!GatewayGrid->currentIndex().isValid() ||
        !checkMemberRight(TreasuryMember::Bank, TypeItem::TI_Delete))
        return;
    if (AskMessage(kDeleteToolQuestion, MsgConfirmation, MbYesNo) != MrYes)
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(DELETE FROM Bank_EPayment WHERE RowID = :R AND B_Code = :B)sql"_s);
    // The row is found by its RowID, and the bank code narrows the statement to the current bank.
    q.setParam(u"R"_s, gatewayValue(u"RowID"_s));
    q.setParam(u"B"_s, currentCode());
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(ServerErrorText(DbDeleteErrorText(), e));
        return;
    }
    ShowInfoMessage(u"عملیات حذف بدرستی انجام شد "_s);
    refreshGateways();
}

void TFBank::NewTerminalClick()
{
    if (!hasCurrent() || !checkMemberRight(TreasuryMember::Bank, TypeItem::TI_Create))
        return;
    TFShareForm form(&ActiveYearConnection(), this);
    Tb_Terminal& page = form.selectPage<Tb_Terminal>();
    form.setWindowTitle(kTerminalCaption + u" - "_s + currentValue(u"B_Name"_s).toString());
    if (ModalRunner::exec(form) != MrShareAccept)
        return;
    const std::optional<QVariant> pass = sealedPassword(page.Cx_TPass->newPassword(), objectName());
    if (!pass)
        return;
    // The page's boxes are copied into the parameters here, while the form still exists. Messages
    // and the new reading of the list are left to runTerminalCall.
    runTerminalCall(u"New_Bank_Terminal;1"_s, terminalParams(currentCode(), page, *pass));
}

void TFBank::EditTerminalClick()
{
    if (!TerminalGrid->currentIndex().isValid() || !checkMemberRight(TreasuryMember::Bank, TypeItem::TI_Edit))
        return;
    TFShareForm form(&ActiveYearConnection(), this);
    Tb_Terminal& page = form.selectPage<Tb_Terminal>();
    form.setWindowTitle(kTerminalCaption + u" - "_s + currentValue(u"B_Name"_s).toString());
    // Kept before the page opens, because TID is both the key of the tool and a box the user may
    // retype.
    const QString oldTid = terminalValue(u"TID"_s).toString();
    page.Cx_TID->setText(oldTid);
    page.Cx_TIinn->setText(terminalValue(u"TIinn"_s).toString());
    page.Cx_TAcceptorNu->setText(terminalValue(u"TAcceptorNu"_s).toString());
    // Kind 1 selects the second entry; every other value, an empty one included, selects the
    // first.
    page.Ch_TKind->setCurrentIndex(terminalValue(u"TKind"_s).toInt() == 1 ? 1 : 0);
    page.Cx_TUserName->setText(terminalValue(u"TUserName"_s).toString());
    page.Cx_TPass->setPasswordStored(terminalValue(u"HasPass"_s).toInt() != 0);
    if (ModalRunner::exec(form) != MrShareAccept)
        return;
    const std::optional<QVariant> pass = sealedPassword(page.Cx_TPass->newPassword(), objectName());
    if (!pass)
        return;
    engine::Params params = terminalParams(currentCode(), page, *pass);
    // Tells the procedure which tool is meant: changing 100 to 200 sends O_TID 100 and TID 200.
    // With the TID left alone, both carry the same text.
    params.insert(u"O_TID"_s, oldTid);
    runTerminalCall(u"Edit_Bank_Terminal;1"_s, std::move(params));
}

void TFBank::DeleteTerminalClick()
{
    if (!TerminalGrid->currentIndex().isValid() ||
        !checkMemberRight(TreasuryMember::Bank, TypeItem::TI_Delete))
        return;
    if (AskMessage(kDeleteToolQuestion, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Bank and TID together name the tool, as in the edit. The TID is read after the question,
    // from the row that is still current.
    runTerminalCall(u"Del_Bank_Terminal;1"_s,
                    {{u"B_Code"_s, currentCode()}, {u"TID"_s, terminalValue(u"TID"_s).toString()}});
}

bool TFBank::eventFilter(QObject* watched, QEvent* event)
{
    // Both grids share this filter, and the one that got the key decides whether a gateway or a
    // payment tool is meant. A grid not yet made is null and matches no watched object.
    if (event->type() == QEvent::KeyPress && (watched == GatewayGrid || watched == TerminalGrid)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl must be the only modifier: Ctrl+Shift+F2 is not taken here and goes to the base
        // class.
        if (key->modifiers() == Qt::ControlModifier) {
            const bool gateways = watched == GatewayGrid;
            switch (key->key()) {
            case Qt::Key_F2:
                // Returning true keeps the key from the grid and from the base class, so a single
                // press cannot also start an action of the bank list.
                gateways ? NewGatewayClick() : NewTerminalClick();
                return true;
            case Qt::Key_F3:
                gateways ? DeleteGatewayClick() : DeleteTerminalClick();
                return true;
            case Qt::Key_F4:
                gateways ? EditGatewayClick() : EditTerminalClick();
                return true;
            default:
                break;
            }
        }
    }
    // Keys not handled above, and the events of other watched objects, still need the base class,
    // which has a filter of its own for the list.
    return TreasuryListForm::eventFilter(watched, event);
}

} // namespace treasury
