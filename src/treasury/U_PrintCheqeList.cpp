/*
 * Runs the list dialog for the print layouts of the bank in BankCode, which has to be set before
 * the dialog is shown. showEvent fills the grid through refreshList, and a change of the current
 * row redraws the picture from the bytes already in that row. Creating and editing run a modal
 * editor, take its parameters only after MrOk and send them to a server procedure whose return
 * code picks the message. Buttons and function keys end in the same methods, so each permission
 * check sits there.
 */
#include "U_PrintCheqeList.h"

#include "U_PrintCheqeList_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ReadOnlyList.h"
#include "server/treasury/ChequeBooks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

TF_PrintCheqeList::TF_PrintCheqeList(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"F_PrintCheqeList"_s);
    setWindowTitle(u"نمايش چك هاي چاپ شده"_s);
    auto* root = new QVBoxLayout(this);
    List = new gridkit::PickerRows({{u"نام بانك"_s, u"B_Name"_s},
                                    {u"نام تعريفي چك"_s, u"C_Name"_s},
                                    {u"طول چك"_s, u"C_Length"_s},
                                    {u"عرض چك"_s, u"C_Width"_s}},
                                   this);
    Grid = gridkit::newReadOnlyList(this, u"cxGrid1"_s, List);
    // A view's selection model exists only once the view has a model, so this connection has to
    // follow the creation of the grid over List.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showPreview(); });
    root->addWidget(Grid, 1);
    root->addWidget(new QLabel(u"پيش نمايش چك"_s, this));
    ImgPreview = new QLabel(this);
    ImgPreview->setFixedSize(394, 135);
    ImgPreview->setScaledContents(true);
    ImgPreview->setFrameShape(QFrame::Box);
    root->addWidget(ImgPreview, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    BtnNew = new QPushButton(u"ايجاد    F2"_s, this);
    BtnEdit = new QPushButton(u"اصلاح    F4"_s, this);
    BtnDelete = new QPushButton(u"حذف    F3"_s, this);
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    for (QPushButton* b : {BtnNew, BtnEdit, BtnDelete, BtnBack}) {
        // Dialog buttons are auto-default unless told otherwise, and Enter in the grid could then
        // press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(BtnNew, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(BtnEdit, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { reject(); });
    gridkit::applyCurrentGridStyle(*this);
}

void TF_PrintCheqeList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The query waits for the show because BankCode is still empty while the constructor runs.
    refreshList();
}

// Rereads the bank's layouts in CId order and puts the current row on the first one, wherever it
// stood before. The inner join leaves out layouts whose bank has no row in Bank.
void TF_PrintCheqeList::refreshList()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT H.C_Name, H.C_Pic, H.C_Length, H.C_Width, B.B_Name, H.CId
        FROM H_CheqeChap H JOIN Bank B ON B.B_Code = H.B_Code
        WHERE H.B_Code = :BankCode ORDER BY H.CId)sql"_s);
    q.setParam(u"BankCode"_s, BankCode);
    q.open();
    List->setRows(q.rows());
    if (List->rowCount() > 0)
        Grid->setCurrentIndex(List->index(0, 0));
    // With no rows no current index is set, so the picture of a row now gone is cleared by this
    // direct call.
    showPreview();
}

void TF_PrintCheqeList::showPreview()
{
    QPixmap pixmap;
    const QByteArray bytes = currentValue(u"C_Pic"_s).toByteArray();
    // Null, empty and undecodable picture bytes all lead to an empty preview.
    if (!bytes.isEmpty() && pixmap.loadFromData(bytes))
        ImgPreview->setPixmap(pixmap);
    else
        ImgPreview->clear();
}

// Without a current row the result is an invalid QVariant, which converts to 0, an empty string or
// empty bytes.
QVariant TF_PrintCheqeList::currentValue(const QString& field) const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? List->value(i.row(), field) : QVariant();
}

// Asks the Bank table itself, since a bank without layouts has no grid row to take the name from.
// An unknown code gives an empty string.
QString TF_PrintCheqeList::bankName() const
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT B_Name FROM Bank WHERE B_Code = :BankCode)sql"_s);
    q.setParam(u"BankCode"_s, BankCode);
    q.open();
    const engine::ResultSet rows = q.rows();
    return rows.isEmpty() ? QString() : rows.rows[0][0].toString();
}

void TF_PrintCheqeList::NewClick()
{
    if (!CurrentAccess.F_Bank.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    TF_PrintCheqeList_NE editor(this);
    // The pointer is good only while the modal loop runs: the editor lives on this stack frame, so
    // it is reset before any return.
    m_editor = &editor;
    // A bank name in the editor is also what makes its Esc ask before closing.
    editor.T_BankName->setText(bankName());
    const int result = ModalRunner::exec(editor);
    m_editor = nullptr;
    if (result != MrOk)
        return;
    engine::Params p = editor.layoutParams();
    // layoutParams leaves the bank out, so the key is added here.
    p.insert(u"B_Code"_s, BankCode);
    const Refusals<NoFocus> refusals{
        {{st::ChequeLayoutNameTaken, u"مدل چاپي چكي با اين نام تعريف شده است ."_s},
         {st::ChequeLayoutRefused, u"ثبت بدرستي انجام نشد."_s}},
        QString(),
        [](int code) { return code == st::ChequeLayoutCreated; },
    };
    const auto outcome =
        CallServer({u"TF_PrintCheqeList"_s, u"New_SetCheqe;1"_s, p,
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                   refusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // The reread puts the current row on the first layout, not on the one just created.
    refreshList();
    ShowInfoMessage(u"مقدار مورد نظر به درستي ذخيره شد"_s);
}

void TF_PrintCheqeList::EditClick()
{
    if (!CurrentAccess.F_Bank.contains(TypeItem::TI_Edit)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (!Grid->currentIndex().isValid())
        return;
    st::ChequeLayout layout;
    const qint64 cid = currentValue(u"CId"_s).toLongLong();
    ActiveYearConnection().run(engine::Phase::Open,
                               [&](engine::Connection& db) { layout = st::readChequeLayout(db, cid); });
    // A cid of 0 means that no layout was read for this row, so the list is reread and no editor
    // opens.
    if (layout.cid == 0) {
        refreshList();
        return;
    }
    TF_PrintCheqeList_NE editor(this);
    m_editor = &editor;
    editor.fillFrom(layout, currentValue(u"B_Name"_s).toString());
    const int result = ModalRunner::exec(editor);
    m_editor = nullptr;
    if (result != MrOk)
        return;
    // Only the box values are sent; fillFrom locks the name, size and picture in the editor.
    engine::Params p = editor.boxParams();
    p.insert(u"cid"_s, cid);
    const Refusals<NoFocus> refusals{
        {{st::ChequeLayoutMissing, u"اين مدل چاپي حذف شده است."_s},
         {st::ChequeLayoutBoxRefused, u"ثبت بدرستي انجام نشد."_s}},
        QString(),
        [](int code) { return code == st::ChequeLayoutChanged; },
    };
    const auto outcome = CallServer({u"TF_PrintCheqeList"_s, u"Edit_SetCheqe;1"_s, p}, refusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // The grid needs no reread: its columns and the preview show values that this update does not
    // send.
    ShowInfoMessage(u"اصلاح با موفقيت انجام شد"_s);
}

void TF_PrintCheqeList::DeleteClick()
{
    if (!CurrentAccess.F_Bank.contains(TypeItem::TI_Delete)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (!Grid->currentIndex().isValid())
        return;
    if (AskMessage(u"آيا مطمئن به حذف هستيد ؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const Refusals<NoFocus> refusals{
        {{st::ChequeLayoutMissing, u"اين مدل چاپي حذف شده است."_s}},
        QString(),
        [](int code) { return code == st::ChequeLayoutChanged; },
    };
    const auto outcome =
        CallServer({u"TF_PrintCheqeList"_s,
                    u"Del_SetCheqe;1"_s,
                    {{u"cid"_s, currentValue(u"CId"_s).toLongLong()}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbDeleteErrorText(), e); }},
                   refusals);
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // Runs after a refusal too, so a layout already deleted elsewhere leaves the grid.
    refreshList();
}

void TF_PrintCheqeList::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F2:
            NewClick();
            return;
        case Qt::Key_F4:
            EditClick();
            return;
        case Qt::Key_F3:
            DeleteClick();
            return;
        }
    }
    // Other keys, and function keys with a modifier, go on to QDialog, where Esc rejects the
    // dialog.
    QDialog::keyPressEvent(event);
}

} // namespace treasury
