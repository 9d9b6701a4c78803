/*
 * Lists the cheque books of one bank, creates and deletes them through server procedures, and
 * opens the leaf list. BankCode and BankName must be set before FormInit, since the title, the
 * query and a new book depend on them. A successful create or delete ends in refreshList, which
 * reloads the rows and applies the search text again. Creating, deleting and opening the leaf list
 * each check the current user's rights before doing anything else.
 */
#include "UDastecheqe.h"

#include "UDasteCheqe_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ReadOnlyList.h"
#include "server/treasury/ChequeBooks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

// Shared by the grid menu and the export button, so both offer the same name.
const QString kBookExportName = u"لیست دسته چک ها "_s;

} // namespace

// With 0 repeated serials only the confirmation is returned; with 3, a second sentence says that
// three serials were not saved because they were duplicates.
QString TFDastecheqe::SavedText(int repeated)
{
    const QString saved = u"ثبت دسته چك جديد با موفقيت انجام شد."_s;
    if (repeated <= 0)
        return saved;
    return saved + u"تعداد "_s + QString::number(repeated) + u"شماره سريال به علت تكراري بودن ثبت نشد."_s;
}

TFDastecheqe::TFDastecheqe(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"FDastecheqe"_s);
    setWindowTitle(u"دسته چك"_s);
    // Closing destroys the form, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    PnlTitle = new QLabel(this);
    root->addWidget(PnlTitle);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجوي کد :"_s, this));
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    EdSearch->installEventFilter(this);
    search->addWidget(EdSearch, 1);
    root->addLayout(search);
    List = new gridkit::PickerRows({{u"كد دسته چك"_s, u"Row_ID"_s},
                                    {u"شماره دسته چك"_s, u"DCheqeSerial_ID"_s},
                                    {u"تعداد برگه"_s, u"PageNum"_s}},
                                   this);
    Grid = gridkit::newReadOnlyList(this, u"cxGrid1"_s, List);
    gridkit::installGridMenu(*Grid, {u"FDastecheqe"_s, u"cxGrid1"_s, [] { return kBookExportName; }});
    root->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    BtnNew = new QPushButton(u"جديد F2"_s, this);
    BtnDelete = new QPushButton(u"حذف F3"_s, this);
    BtnLeaves = new QPushButton(u"وضعيت دسته چكها   F7"_s, this);
    BtnExport = new QPushButton(u"استخراج داده ها"_s, this);
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    auto* exports = new QMenu(BtnExport);
    // The action captures kind by value: the loop's list is gone by the time the menu is used.
    for (const QString& kind : {u"Excel"_s, u"Html"_s, u"Text"_s, u"Xml"_s})
        exports->addAction(kind + u" استخراج به فايل"_s, this, [this, kind] { exportClick(kind); });
    BtnExport->setMenu(exports);
    for (QPushButton* b : {BtnNew, BtnDelete, BtnLeaves, BtnExport, BtnBack})
        buttons->addWidget(b);
    root->addLayout(buttons);
    connect(BtnNew, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(BtnLeaves, &QPushButton::clicked, this, [this] { LeafListClick(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { close(); });
    connect(EdSearch, &QLineEdit::textChanged, this, [this](const QString& t) { searchChanged(t); });
    gridkit::applyCurrentGridStyle(*this);
}

void TFDastecheqe::FormInit()
{
    PnlTitle->setText(u"ليست دسته چك هاي مربوط به بانك "_s + BankName);
    refreshList();
    if (isVisible())
        EdSearch->setFocus();
}

void TFDastecheqe::refreshList()
{
    TMSQuery q(ActiveYearConnection());
    // Bank_ID has no grid column, but LeafListClick reads it from the current row, so it must stay
    // in the query.
    q.setSqlText(uR"sql(
        SELECT Row_ID, Bank_ID, DCheqeSerial_ID, PageNum FROM H_DCheqe WHERE Bank_ID = :Bank ORDER BY Row_ID)sql"_s);
    q.setParam(u"Bank"_s, BankCode);
    q.open();
    List->setRows(q.rows());
    // Puts the typed filter on the new rows and picks a current row if there is none.
    searchChanged(EdSearch->text());
}

void TFDastecheqe::searchChanged(const QString& text)
{
    List->setContainsFilter(u"DCheqeSerial_ID"_s, text.trimmed());
    // A valid current row is left alone; otherwise the first match becomes current, giving delete
    // and the leaf list a row to work on.
    if (List->rowCount() > 0 && !Grid->currentIndex().isValid())
        Grid->setCurrentIndex(List->index(0, 0));
}

// Without a current row the result is an invalid QVariant, which reads as an empty string or 0, so
// callers test for that or check the row first.
QVariant TFDastecheqe::currentValue(const QString& field) const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? List->value(i.row(), field) : QVariant();
}

void TFDastecheqe::NewClick()
{
    if (!CurrentAccess.F_DasteCheqe.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    // The dialog stays alive on the stack after it closes, because its serials and boxes are read
    // below.
    TFDasteCheqe_NE dialog(this);
    dialog.PnlTitle->setText(u"تعريف دسته چك براي بانك "_s + BankName);
    if (ModalRunner::exec(dialog) != MrOk)
        return;
    // The serials travel as a one-column table, one row for each: two serials make two rows under
    // SerialForm.
    engine::ResultSet serials;
    serials.columns = {u"SerialForm"_s};
    for (const QString& s : dialog.serials())
        serials.rows.push_back({s});
    // Pairs the procedure's return codes with their messages; the function at the end names the
    // one code that counts as success.
    const Refusals<NoFocus> refusals{
        {{st::ChequeBookNumberTaken, u"شماره دسته چك وارد شده براي اين بانك،قبلا استفاده شده است."_s},
         {st::ChequeBookRefused, u"ثبت دسته چك جديد با مشكل مواجه شد."_s}},
        QString(),
        [](int code) { return code == st::ChequeBookCreated; },
    };
    const auto outcome =
        CallServer({u"TFDastecheqe"_s,
                    u"New_DasteCheqe;1"_s,
                    {{u"Bank_ID"_s, BankCode},
                     {u"DCheqeSerial_ID"_s, dialog.EdDCheqeNo->text().trimmed()},
                     {u"PageNum"_s, dialog.EdPageNum->text().trimmed().toInt()},
                     {u"Serials"_s, QVariant::fromValue(serials)}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                   refusals);
    if (!outcome.succeeded()) {
        // A failed call may carry no text, and then no empty message box is shown. The list is not
        // reloaded.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(SavedText(outcome.output(u"RepetedSerial"_s).toInt()));
    refreshList();
}

void TFDastecheqe::DeleteClick()
{
    if (!CurrentAccess.F_DasteCheqe.contains(TypeItem::TI_Delete)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    // The second test covers a search that leaves no rows.
    if (!Grid->currentIndex().isValid() || List->rowCount() == 0) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف دسته چك هستيد ؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const Refusals<NoFocus> refusals{
        {{st::ChequeBookLeafUsed,
          u"بعضي از شماره سريال هاي اين دسته چك استفاده شده اند. امكان حذف وجود ندارد."_s},
         {st::ChequeBookMissing, u"اين دسته چك حذف شده است."_s}},
        QString(),
        [](int code) { return code == st::ChequeBookDeleted; },
    };
    const auto outcome =
        CallServer({u"TFDastecheqe"_s,
                    u"Del_DasteCheqe;1"_s,
                    {{u"Row_ID"_s, currentValue(u"Row_ID"_s).toLongLong()}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbDeleteErrorText(), e); }},
                   refusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        // Here the book is already gone from the server, so the displayed row is stale and the
        // list is reloaded. After other failures the list stays as it is.
        if (outcome.returnValue() == st::ChequeBookMissing)
            refreshList();
        return;
    }
    ShowInfoMessage(u"حذف دسته چك با موفقيت انجام شد."_s);
    refreshList();
}

void TFDastecheqe::LeafListClick()
{
    if (!CurrentAccess.Rep_DasteCheqe) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    bool ok = false;
    // The hook is called only once something is published in it. With no host, the form opens as a
    // window of its own.
    MdiHost* host = MdiHostHook.published() ? MdiHostHook.call(ok) : nullptr;
    if (host) {
        if (QWidget* open = host->find(u"FDCheqeList"_s)) {
            host->bringForward(open);
            return;
        }
    }
    // The form is created by its registered name, so this code needs no knowledge of its class and
    // talks to it through Qt's property and method names.
    QWidget* form = CreateFormOrSayUnavailable(u"TFDCheqeList"_s, host ? host->mainForm() : nullptr);
    if (!form)
        return;
    const QString bank = currentValue(u"Bank_ID"_s).toString();
    // Must precede InitForm, which chooses this bank in the new list. The current row's bank is
    // used, or BankCode when no row is current. A misspelt property name would not fail visibly;
    // Qt would just add a dynamic property.
    form->setProperty("Bank_ID", bank.isEmpty() ? BankCode : bank);
    QMetaObject::invokeMethod(form, "InitForm");
    if (host) {
        host->add(form);
        host->show(form);
    } else {
        form->show();
    }
}

void TFDastecheqe::exportClick(const QString& kind)
{
    // A kind that matches no export format does nothing.
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*Grid, *format, kBookExportName, objectName(), this);
}

void TFDastecheqe::keyPressEvent(QKeyEvent* event)
{
    // Only bare keys count, so a combination such as Ctrl+F2 goes on to the base class.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F2:
            NewClick();
            return;
        case Qt::Key_F3:
            DeleteClick();
            return;
        case Qt::Key_F7:
            LeafListClick();
            return;
        case Qt::Key_Escape:
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool TFDastecheqe::eventFilter(QObject* watched, QEvent* event)
{
    // Other watched events pass untouched; for key presses in the search box, the helper's result
    // decides whether the key is consumed.
    return watched == EdSearch && event->type() == QEvent::KeyPress &&
           gridkit::takeSearchBoxKey(static_cast<QKeyEvent*>(event), EdSearch, Grid);
}

// With a host, a form that is already open is brought forward and no second one is created.
// Without a host there is no such lookup, and each call opens another window.
void ShowChequeBooks(const QString& bankCode, const QString& bankName)
{
    bool ok = false;
    MdiHost* host = MdiHostHook.published() ? MdiHostHook.call(ok) : nullptr;
    if (host) {
        if (QWidget* open = host->find(u"FDastecheqe"_s)) {
            host->bringForward(open);
            return;
        }
    }
    auto* form = new TFDastecheqe(host ? host->mainForm() : nullptr);
    form->BankCode = bankCode;
    form->BankName = bankName;
    if (host)
        host->add(form);
    // Runs after the bank fields are set, because it reads them, and before the explicit show, so
    // that the list is loaded by then.
    form->FormInit();
    if (host)
        host->show(form);
    else
        form->show();
}

} // namespace treasury
