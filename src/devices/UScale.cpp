/*
 * Manages the shop's scales and the items held in their memory slots. The main form keeps two
 * linked grids, scales above and the chosen scale's items below, and a change of the current
 * scale, its filter or its data leads to the lower grid being reloaded. Changes go to server
 * procedures whose integer answer picks the message and decides whether the lists are reloaded.
 * Grid rows are turned into slot records, which are either written to a file for the scale or sent
 * singly over the scale link. The grid, query and slot helpers stand outside the unnamed namespace
 * so that other scale code can use them too.
 */
#include "UScale.h"

#include "ScaleGrids.h"
#include "ScaleLinks.h"

#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridReload.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "core/ui/ReadOnlyList.h"
#include "server/core/Visibility.h"
#include "server/devices/ScaleServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::devices;

namespace devices
{

namespace
{

// One name with several uses: the form's object name, the form name of its server calls and
// exports, and the key by which registerScaleForms finds a form already open. Changing it in one
// place only would open a second form instead of raising the first.
const QString kScaleForm = u"FSCale"_s;
const QString kNoScaleText = u"در ابتدا بابد ترازو را انتخاب نمایید"_s;
const QString kFileDoneText = u"ساخت فایل ترازو به درستی به پایان رسید"_s;
const QString kSentText = u"ارسال به درستي انجام شد."_s;

// These are just the columns on display. The rows carry further fields, such as Prod_id, Barcode
// and Point_Flag, which pluSlotsOf reads by name.
std::vector<gridkit::PickerRows::Column> pluColumns()
{
    return {{u"حافظه"_s, u"Plu_Num"_s},
            {u"کد کالا"_s, u"ItemCode"_s},
            {u"نام کالا"_s, u"K_Name1"_s},
            {u"قيمت"_s, u"KPrice"_s, gridkit::PickerRows::Kind::Money},
            {u"ماليات پذير"_s, u"HasTax"_s, gridkit::PickerRows::Kind::Flag}};
}

// A procedure's call with its database error shown rather than swallowed.
std::optional<int> callScaleProcedure(const QString& procedure, const engine::Params& params)
{
    // nullopt means there is no answer to act on: the call was abandoned, or it failed and its
    // text has been shown. Callers therefore just return on it and add no message of their own.
    const CallOutcome outcome = RunServerCall({kScaleForm, procedure, params});
    if (outcome.abandoned)
        return std::nullopt;
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return std::nullopt;
    }
    return outcome.returnValue();
}

// Tells the user the outcome either way, so a caller needs to show nothing more.
bool writeFileOf(const QString& ip, const QList<PluSlot>& slotList)
{
    QString error;
    if (!WritePluFile(ip, slotList, &error)) {
        ShowInfoMessage(error);
        return false;
    }
    ShowInfoMessage(kFileDoneText);
    return true;
}

} // namespace

// Attaches the model before returning, which also gives the view its selection model. TFSCale
// connects to that selection model, so a later setModel() on the grid would replace it and cut the
// connection.
QTableView* makeScaleGrid(QWidget* parent, const QString& name, gridkit::PickerRows* rows)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(rows);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

engine::ResultSet openScaleList(const QString& sql, const QVariantMap& params)
{
    TMSQuery q(ActiveYearConnection());
    return gridkit::openPickerStatement(q, sql, params);
}

// Gives -1 when nothing is current or the index lies past the model's last row. As PickerRows is
// the view's direct model, the result can be passed straight to its value().
int currentGridRow(const QTableView* grid)
{
    const QModelIndex at = grid->currentIndex();
    return at.isValid() && at.row() < grid->model()->rowCount() ? at.row() : -1;
}

// A negative onlyRow takes the whole list, otherwise that one row is taken. With three rows, -1
// gives three slots, 1 gives the second row alone, and 5 gives an empty list.
QList<PluSlot> pluSlotsOf(const gridkit::PickerRows& rows, int onlyRow)
{
    QList<PluSlot> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (onlyRow >= 0 && r != onlyRow)
            continue;
        PluSlot s;
        // Fields are converted leniently: a null or non-numeric Plu_Num becomes 0 and a null text
        // becomes empty. Codes are trimmed while the name keeps its spaces, and the price stays a
        // QVariant, so a null price is still recognisable as null.
        s.pluNum = rows.value(r, u"Plu_Num"_s).toInt();
        s.itemCode = rows.value(r, u"ItemCode"_s).toString().trimmed();
        s.prodId = rows.value(r, u"Prod_id"_s).toString().trimmed();
        s.name = rows.value(r, u"K_Name1"_s).toString();
        s.barcode = rows.value(r, u"Barcode"_s).toString().trimmed();
        s.price = rows.value(r, u"KPrice"_s);
        s.hasTax = rows.value(r, u"HasTax"_s).toBool();
        s.weighed = rows.value(r, u"Point_Flag"_s).toBool();
        out << s;
    }
    return out;
}

// Sends one slot directly and returns true only when the link answers 0. The failedNote text is
// added to the failure messages, two line breaks below them, so a caller can say what the failure
// means for its own step.
bool sendSlotOnline(const QString& ip, int port, const PluSlot& slot, const QString& failedNote)
{
    const QString note = failedNote.isEmpty() ? QString() : u"\r\n\r\n"_s + failedNote;
    const std::shared_ptr<ScaleLink> link = scaleLink();
    if (!link) {
        ShowInfoMessage(NoScaleLinkText() + note);
        return false;
    }
    // A slot without an item code has nothing to send. It is told apart from a failed sending by
    // giving no message.
    if (slot.itemCode.isEmpty())
        return false;
    if (link->sendSinglePlu(ip, port, OnlinePluText(slot)) == 0) {
        ShowInfoMessage(kSentText);
        return true;
    }
    ShowInfoMessage(
        u"ناتواني در ارسال اطلاعات کالا براي ترازو\r\nلطفاً از ارتباط نر افزار با ترازو مطمئن شويد"_s + note);
    return false;
}

// ---- TFScale_NE ----

TFScale_NE::TFScale_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FScale_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح ترازو"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout(this);
    Cx_Name = new QLineEdit(this);
    Cx_Name->setObjectName(u"Cx_Name"_s);
    Cx_Name->setMaxLength(128);
    Cx_IP = new QLineEdit(this);
    Cx_IP->setObjectName(u"Cx_IP"_s);
    // In this mask a 0 allows a digit without requiring one, so the box can hold an incomplete
    // address, with _ in the unfilled places. ipText() and validate() deal with that.
    Cx_IP->setInputMask(u"000.000.000.000;_"_s);
    Cx_IP->setLayoutDirection(Qt::LeftToRight);
    Cx_port = new QLineEdit(this);
    Cx_port->setObjectName(u"Cx_port"_s);
    Cx_port->setValidator(new QIntValidator(0, 65535, Cx_port));
    Cx_Location = new QLineEdit(this);
    Cx_Location->setObjectName(u"Cx_Location"_s);
    form->addRow(u"نام ترازو :"_s, Cx_Name);
    form->addRow(u"آدرس شبكه  :"_s, Cx_IP);
    form->addRow(u"شماره پورت منتسب به ترازو:"_s, Cx_port);
    form->addRow(u"محل ترازو:"_s, Cx_Location);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"انصراف  Esc"_s, this);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    form->addRow(buttons);
    // The dialog is accepted only through validate(), and both Ctrl+S and Enter in the last box
    // arrive here by clicking BtnOk, so no route skips the checks.
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        if (validate())
            accept();
    });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {Cx_Name, Cx_IP, Cx_port, Cx_Location})
        e->installEventFilter(this);
    Cx_Name->setFocus();
}

// Called before the dialog is shown when a scale is edited; for a new scale the boxes are left
// empty.
void TFScale_NE::fill(const QString& name, const QString& ip, const QString& location, int port)
{
    Cx_Name->setText(name);
    Cx_IP->setText(ip);
    Cx_Location->setText(location);
    Cx_port->setText(QString::number(port));
}

QString TFScale_NE::ipText() const
{
    QString t = Cx_IP->displayText();
    t.replace(u'_', u'0');
    t.replace(u' ', u'0');
    return t;
}

// The keys are the parameter names of the server procedures, and the map is passed to New_Scale;1
// as it is. Edit_Scale needs the scale's S_ID as well, which EditScaleClick adds.
QVariantMap TFScale_NE::values() const
{
    return {{u"Scale_Name"_s, Cx_Name->text()},
            {u"Scale_IP"_s, ipText()},
            {u"S_Location"_s, Cx_Location->text()},
            {u"Scale_Port"_s, Cx_port->text().toInt()}};
}

// Stops at the first box that fails, tells the user and puts the focus there, so one problem is
// reported at a time. The location is optional and is not checked.
bool TFScale_NE::validate()
{
    if (Cx_Name->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"نام ترازو را وارد نمائيد"_s, Cx_Name);
        return false;
    }
    if (Cx_port->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"پورت اتصال را وارد نمائيد."_s, Cx_port);
        return false;
    }
    // Tested ahead of the format check so that an empty box is reported as missing rather than as
    // wrong.
    if (ipText() == u"000.000.000.000"_s) {
        ShowInfoAndFocus(u"آدرس شبکه را وارد نماييد."_s, Cx_IP);
        return false;
    }
    // The check takes a variable it may write to, so it gets a copy. Only its verdict is used:
    // values() reads the box again.
    QString copy = ipText();
    if (!NormalizeIPAddress(copy)) {
        ShowInfoAndFocus(u"آدرس شبکه صحيح نمي باشد"_s, Cx_IP);
        return false;
    }
    return true;
}

bool TFScale_NE::eventFilter(QObject* watched, QEvent* event)
{
    // Enter walks through the boxes in the order name, address, port, location, and on the last
    // one it confirms. The key has to be consumed with true, as a QDialog would otherwise answer
    // it by pressing its default button, and the dialog would try to close from the first box.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == Cx_Name)
                Cx_IP->setFocus();
            else if (watched == Cx_IP)
                Cx_port->setFocus();
            else if (watched == Cx_port)
                Cx_Location->setFocus();
            else
                BtnOk->click();
            return true;
        }
        // The comparison is exact, so Ctrl+Shift+S is not taken. The filter sits on the four edit
        // boxes, hence the shortcut works while one of them has the focus.
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier) {
            BtnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- TFSCale ----

TFSCale::TFSCale(QWidget* parent) : QWidget(parent)
{
    setObjectName(kScaleForm);
    setWindowTitle(u"مديريت حافظه ترازوي رادين"_s);
    // Closing destroys the form, so no pointer to it may be kept past close(). Reopening builds a
    // new form that reads its lists afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    const auto button = [this](const QString& caption, const QString& name, auto run) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    header->addWidget(button(u"حذف ترازو"_s, u"BtnDelScale"_s, [this] { DeleteScaleClick(); }));
    header->addWidget(button(u"اصلاح ترازو"_s, u"BtnEditScale"_s, [this] { EditScaleClick(); }));
    header->addWidget(button(u"ایجاد ترازو"_s, u"BtnNewScale"_s, [this] { NewScaleClick(); }));
    header->addStretch();
    header->addWidget(new QLabel(u"جستجوي ترازو :"_s, this));
    EdScaleSearch = new QLineEdit(this);
    EdScaleSearch->setObjectName(u"EdScaleSearch"_s);
    header->addWidget(EdScaleSearch);
    layout->addLayout(header);

    // Three fields are shown, but the address, port and location are also read from these rows by
    // name when a scale is edited or addressed.
    MScale = new gridkit::PickerRows(
        {{u"شماره "_s, u"Scale_ID"_s}, {u"نام ترازو"_s, u"Scale_Name"_s}, {u"ترازو  Ip  "_s, u"Scale_IP"_s}},
        this);
    GridScale = makeScaleGrid(this, u"GridScale"_s, MScale);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(GridScale, 1);
    auto* scaleActions = new QVBoxLayout;
    scaleActions->addWidget(new QLabel(u"ارسال کل کالاها"_s, this));
    scaleActions->addWidget(button(u"ارسال به ترازو"_s, u"BtnSendAll"_s, [this] { WritePluClick(false); }));
    scaleActions->addWidget(new QLabel(u"پيام"_s, this));
    scaleActions->addWidget(button(u"ارسال پيام"_s, u"BtnMessage"_s, [this] { SendMessageClick(); }));
    scaleActions->addStretch();
    scaleRow->addLayout(scaleActions);
    layout->addLayout(scaleRow, 1);

    auto* pluSearch = new QHBoxLayout;
    pluSearch->addWidget(new QLabel(u"جستجوي کالا :"_s, this));
    EdPluSearch = new QLineEdit(this);
    EdPluSearch->setObjectName(u"EdPluSearch"_s);
    EdScaleSearch->installEventFilter(this);
    EdPluSearch->installEventFilter(this);
    pluSearch->addWidget(EdPluSearch);
    pluSearch->addStretch();
    layout->addLayout(pluSearch);
    MPlu = new gridkit::PickerRows(pluColumns(), this);
    GridPlu = makeScaleGrid(this, u"GridPlu"_s, MPlu);
    auto* pluRow = new QHBoxLayout;
    pluRow->addWidget(GridPlu, 1);
    auto* pluActions = new QVBoxLayout;
    pluActions->addWidget(button(u"ارسال"_s, u"BtnSendSlot"_s, [this] { WritePluClick(true); }));
    pluActions->addStretch();
    pluRow->addLayout(pluActions);
    layout->addLayout(pluRow, 1);

    auto* bar = new QHBoxLayout;
    bar->addWidget(button(u"اختصاص کالا Ctrl+F2"_s, u"BtnAssign"_s, [this] { AssignClick(); }));
    auto* exportButton = new QToolButton(this);
    exportButton->setObjectName(u"BtnExport"_s);
    exportButton->setText(u"استخراج داده ها"_s);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    // The format is captured by value, since the action runs long after this loop has ended. The
    // scale's name in the title is read at the moment of export, so it belongs to the scale that
    // is current then.
    for (const auto& [caption, format] :
         {std::pair{u"Excel استخراج به فايل"_s, gridkit::GridExportFormat::Spreadsheet},
          std::pair{u"Html استخراج به فايل"_s, gridkit::GridExportFormat::Html},
          std::pair{u"Text استخراج به فايل"_s, gridkit::GridExportFormat::Text},
          std::pair{u"Xml استخراج به فايل"_s, gridkit::GridExportFormat::Xml}})
        menu->addAction(caption, this, [this, format] {
            gridkit::exportGridInteractive(
                *GridPlu, format,
                u"لیست کالاهای  تعریف شده برای ترازوی "_s +
                    gridkit::currentRowValue(GridScale, u"Scale_Name"_s).toString(),
                kScaleForm, this);
        });
    exportButton->setMenu(menu);
    gridkit::makeRoomForMenuArrow(*exportButton);
    bar->addWidget(exportButton);
    bar->addWidget(
        button(u"تولید کد فنی برای کالاهای اعشار پذیر"_s, u"BtnFaniCodes"_s, [this] { FaniCodesClick(); }));
    bar->addStretch();
    bar->addWidget(button(u"Esc  بازگشت"_s, u"BtnClose"_s, [this] { close(); }));
    layout->addLayout(bar);

    // Filtering can take the current scale out of the list, so the items are reloaded to match
    // whatever row is current now.
    connect(EdScaleSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        MScale->setPatternFilter(u"Scale_Name"_s, text);
        refreshPlu();
    });
    // Narrows the rows already loaded; unlike the scale search it runs no query here.
    connect(EdPluSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { MPlu->setPatternFilter(u"K_Name1"_s, text); });
    // Connected once the grid has its model and ahead of the first load. Moving to another scale
    // with keys or mouse thereby reloads its items.
    connect(GridScale->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { refreshPlu(); });
    refreshScales();
}

// The current scale is kept by its Scale_ID, not by its position, so it is found again when rows
// were added or renamed. The explicit refreshPlu() is needed because a row that stays current
// gives no row-change signal.
void TFSCale::refreshScales()
{
    gridkit::reloadKeepingRow(GridScale, MScale, u"Scale_ID"_s, openScaleList(scaleListSql()));
    refreshPlu();
}

void TFSCale::refreshPlu()
{
    const QVariant id = gridkit::currentRowValue(GridScale, u"Scale_ID"_s);
    // With no scale current the items are cleared, otherwise those of the previous scale would
    // remain on screen and could be written or exported.
    if (id.isNull()) {
        MPlu->clear();
        return;
    }
    gridkit::reloadKeepingRow(GridPlu, MPlu, u"Plu_Num"_s,
                              openScaleList(pluViewSql(), {{u"Scale_ID"_s, id}}));
}

void TFSCale::NewScaleClick()
{
    TFScale_NE dialog(this);
    // The dialog has checked the boxes by itself; whether the name is already in use is known only
    // to the server, which answers ScaleNameTaken.
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    const auto answer = callScaleProcedure(u"New_Scale;1"_s, dialog.values());
    if (!answer)
        return;
    if (*answer == ScaleNameTaken)
        ShowInfoMessage(u"نام ترازو تکراري مي باشد."_s);
    else if (*answer == ScaleFailed)
        ShowInfoMessage(u"ايجاد ترازو با مشکل مواجه گرديد"_s);
    else if (*answer == ScaleDone) {
        ShowInfoMessage(u"ايجاد ترازو بدرستي انجام شد."_s);
        refreshScales();
    }
}

void TFSCale::EditScaleClick()
{
    const int row = currentGridRow(GridScale);
    if (row < 0)
        return;
    TFScale_NE dialog(this);
    // The row number is used again once the dialog is closed, to fetch Scale_ID. The scale list
    // must therefore not be reloaded while the dialog is open, or the edit could land on another
    // scale.
    dialog.fill(MScale->value(row, u"Scale_Name"_s).toString(), MScale->value(row, u"Scale_IP"_s).toString(),
                MScale->value(row, u"S_Location"_s).toString(), MScale->value(row, u"Scale_Port"_s).toInt());
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    QVariantMap params = dialog.values();
    params.insert(u"S_ID"_s, MScale->value(row, u"Scale_ID"_s));
    const auto answer = callScaleProcedure(u"Edit_Scale"_s, params);
    if (!answer)
        return;
    // Unlike the handler for a new scale, this one treats each answer other than the two named
    // ones as a failure.
    if (*answer == ScaleNameTaken)
        ShowInfoMessage(u"نام ترازو تکراري مي باشد."_s);
    else if (*answer == ScaleDone) {
        ShowInfoMessage(u"اصلاح بدرستي انجام شد."_s);
        refreshScales();
    } else
        ShowInfoMessage(u"اصلاح ترازو با مشکل مواجه گرديد"_s);
}

void TFSCale::DeleteScaleClick()
{
    const QVariant id = gridkit::currentRowValue(GridScale, u"Scale_ID"_s);
    if (id.isNull())
        return;
    if (AskMessage(u"آيا مطمئن به حذف ترازو هستيد ؟"_s, MsgWarning, MbYesNo) == MrNo)
        return;
    const auto answer = callScaleProcedure(u"Del_Scale;1"_s, {{u"S_ID"_s, id}});
    if (!answer)
        return;
    if (*answer == ScaleFailed)
        ShowInfoMessage(u"حذف ترازو با مشکل مواجه گرديد"_s);
    else if (*answer == ScaleDone) {
        ShowInfoMessage(u"حذف ترازو بدرستي انجام شد."_s);
        refreshScales();
    }
}

// Serves both send buttons. What it does is build slots from the rows now loaded in the lower grid
// and write them to a file through WritePluFile; scaleLink() is not involved. Items changed on the
// server since the last refreshPlu() are thus not in the file.
void TFSCale::WritePluClick(bool currentSlotOnly)
{
    const int scale = currentGridRow(GridScale);
    if (scale < 0) {
        ShowInfoMessage(kNoScaleText);
        return;
    }
    const int slot = currentGridRow(GridPlu);
    if (currentSlotOnly && slot < 0) {
        ShowInfoMessage(kNoScaleText);
        return;
    }
    // The value -1 stands for all rows. A whole-list call skips the slot check above, so it also
    // goes ahead with an empty item list.
    writeFileOf(MScale->value(scale, u"Scale_IP"_s).toString(),
                pluSlotsOf(*MPlu, currentSlotOnly ? slot : -1));
    // Puts the cursor on the first item after a whole-list run, whether or not the file could be
    // written.
    if (!currentSlotOnly && MPlu->rowCount() > 0)
        GridPlu->setCurrentIndex(MPlu->index(0, 0));
}

void TFSCale::SendMessageClick()
{
    const int scale = currentGridRow(GridScale);
    if (scale < 0)
        return;
    // The link is looked up before the message is asked for, so that nobody types a text that
    // cannot be sent. Holding the shared pointer keeps the link object alive while the input box
    // is open.
    const std::shared_ptr<ScaleLink> link = scaleLink();
    if (!link) {
        ShowInfoMessage(NoScaleLinkText());
        return;
    }
    QString text;
    if (!InputTextBox(font(), u"ارسال پيام براي ترازو"_s, u"لطفاً پيام خود را وارد نماييد"_s, u"نمونه پيام"_s,
                      text))
        return;
    // The link's answer 0 means sent, as in sendSlotOnline.
    if (link->sendMessage(MScale->value(scale, u"Scale_IP"_s).toString(),
                          MScale->value(scale, u"Scale_Port"_s).toInt(), text) == 0)
        ShowInfoMessage(kSentText);
}

void TFSCale::AssignClick()
{
    const QVariant id = gridkit::currentRowValue(GridScale, u"Scale_ID"_s);
    if (id.isNull()) {
        ShowInfoMessage(kNoScaleText);
        return;
    }
    TFScale_PluList dialog(id.toInt(), this);
    // The dialog's result is ignored: slots may have been changed however it was left, so the
    // items are reloaded in each case.
    ModalRunner::exec(dialog);
    refreshPlu();
}

// Needs no chosen scale, as the procedure gets no scale number. It is the same procedure that the
// export dialog calls, here with another Kind.
void TFSCale::FaniCodesClick()
{
    if (AskMessage(
            u"آیا مطمئن هستید که برای تمامی کالاهای اعشاری بارکد وزنی جهت ارتباط با ترازو ایجاد شود؟"_s,
            MsgConfirmation, MbYesNo) == MrNo)
        return;
    const auto answer = callScaleProcedure(u"AssignFaniCodes"_s, {{u"Kind"_s, u"W5"_s}});
    if (!answer)
        return;
    // This answer means no code was given to any item, so the list is left alone. Any other answer
    // counts as success and the items are read again.
    if (*answer == FaniCodesExhausted) {
        ShowInfoMessage(u"کد فني پنج رقمي آزادي تا 99999 باقي نمانده است؛ هيچ کدي داده نشد."_s);
        return;
    }
    ShowInfoMessage(u"تمامی کالاهای بدون بارکد وزنی به درستی بروزرسانی شدند"_s);
    refreshPlu();
}

// Delete clears a search box and its filter; Enter and Down move to its list.
bool TFSCale::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Each box is paired with its own grid, so the keys act on the list that the box filters.
        // Keys the helper does not take go on to the normal handling below.
        if (watched == EdScaleSearch && gridkit::takeSearchBoxKey(key, EdScaleSearch, GridScale, true))
            return true;
        if (watched == EdPluSearch && gridkit::takeSearchBoxKey(key, EdPluSearch, GridPlu, true))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Gets the keys that the focused child left unhandled. Ctrl+F2 has the same effect as the assign
// button.
void TFSCale::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::ControlModifier) {
        AssignClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The registered factory returns an open form if it finds one and otherwise creates it. It looks
// in the MDI host when there is one, and among the children of the owner's window when there is
// not.
void registerScaleForms()
{
    // A child of the main form, as every list form: one open at a time, brought forward when asked again.
    // (Made a plain child of the opener's window it was never framed, and the goods list's entry showed
    // nothing; asked again it answered nothing, which the opener tells as a function not available.)
    RegisterFormClass(u"TFSCale"_s, [](QWidget* owner) -> QWidget* {
        MdiHost* host = nullptr;
        // Without a published hook host stays null, and the form works as a child of an ordinary
        // window.
        if (MdiHostHook.published()) {
            bool hosted = false;
            host = MdiHostHook.call(hosted);
        }
        if (host)
            if (QWidget* open = host->find(kScaleForm)) {
                host->bringForward(open);
                return open;
            }
        // The search goes by object name, and the cast then makes sure that the widget found
        // really is this form before it is raised.
        if (!host && owner)
            for (QWidget* w : owner->window()->findChildren<QWidget*>(kScaleForm))
                if (qobject_cast<TFSCale*>(w)) {
                    w->raise();
                    w->activateWindow();
                    return w;
                }
        // The parent is the host's main form, or else the owner's window. With neither, the form
        // becomes a window of its own.
        auto* form = new TFSCale(host ? host->mainForm() : (owner ? owner->window() : nullptr));
        if (host) {
            host->add(form);
            host->show(form);
        }
        return form;
    });
}

} // namespace devices
