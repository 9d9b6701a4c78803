/*
 * Runs the page that binds bank accounts to one station's card terminals, and the modal dialog
 * that hosts it. setStation puts the station code into L_ChCode, and refreshLists and AddClick
 * read it back from that label, so the label is the page's state. AddClick and RemoveClick check
 * the edit right, send one server call for one binding and then read the lists again, so the grids
 * show what the database holds. The event filter leads Enter from the bank list through the
 * editors and ends in AddClick.
 */
#include "UPos_NE_CashP2P.h"

#include "PosGrids.h"
#include "UPos_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"
#include "server/pos/PosSetupLists.h"
#include "server/pos/PosSetupProcedures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;
using posgrid::makeGrid;

namespace
{

// Both server calls of this page, binding and removing, are sent under this form name.
const QString kCashP2PForm = u"FPos_NE"_s;

// The code is what goes to the server and is read as Latin-1; the two texts hold Persian and must
// be read as UTF-8, so the members cannot share one conversion.
struct KindTexts {
    const char* code;
    const char* picker;
    const char* list;
};
// The picker's and the bound list's texts of each terminal kind.
const KindTexts kKinds[] = {
    {"PA", "بانک پارسیان", "پارسیان"},
    {"CT", "بانک شهر", "شهر"},
    {"AP", "آسان پرداخت", "آسان پرداخت"},
    {"MT", "بانک ملت ", "ملت"},
    {"MI", "بانک ملت - پروتکل 3", "بانک ملت - پروتکل 3"},
    {"SA", "دستگاه شرکت ایران کیش", "ایران کیش"},
    {"SP", "پرداخت الکترونیک سپهر", "پرداخت الکترونیک سپهر"},
    {"SM", "بانک سداد - ملی", "بانک سداد - ملی"},
};

// Tells the user about a missing right itself, so a caller only has to return. The right is tested
// at the click; the buttons stay enabled without it.
bool mayEditStations()
{
    if (CurrentAccess.FP_Cash.contains(TypeAmaliat::FA_Edit))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

} // namespace

// Builds the widgets and reads no data: both lists stay empty until setStation is called. The page
// is the parent of what it creates, so Qt deletes it all with the page.
TCashP2PPage::TCashP2PPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"Tb_CashP2P"_s);
    setWindowTitle(u"ارتباط با دستگاه کارتخوان"_s);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    L_ChCode = new QLabel(this);
    L_ChCode->setObjectName(u"L_ChCode"_s);
    L_ChName = new QLabel(this);
    L_ChName->setObjectName(u"L_ChName"_s);
    head->addWidget(new QLabel(u"كد ايستگاه :"_s, this));
    head->addWidget(L_ChCode);
    head->addWidget(new QLabel(u"نام ايستگاه :"_s, this));
    head->addWidget(L_ChName);
    head->addStretch();
    layout->addLayout(head);

    // The model has to exist before makeGrid ties a grid to it. The second text of each pair is a
    // field name of the free-bank query; AddClick reads B_Acc_Code of the current row by that
    // name.
    MsFreeBank = new gridkit::PickerRows({{u"نام بانک"_s, u"B_Name"_s},
                                          {u"کد بانک"_s, u"B_Code"_s},
                                          {u"جاری"_s, u"B_Jary"_s},
                                          {u"کد حساب"_s, u"B_Acc_Code"_s},
                                          {u"شعبه"_s, u"B_Shobe"_s}},
                                         this);
    GridBanks = makeGrid(this, u"GridBanks"_s, MsFreeBank);
    GridBanks->installEventFilter(this);
    layout->addWidget(GridBanks, 1);

    auto* form = new QFormLayout;
    Cx_Kind = new QComboBox(this);
    Cx_Kind->setObjectName(u"Cx_Kind"_s);
    for (const KindTexts& k : kKinds)
        Cx_Kind->addItem(QString::fromUtf8(k.picker), QString::fromLatin1(k.code));
    // The first addItem on an empty combo box selects that item. Without this reset the page would
    // open with "PA" chosen and AddClick could not tell that the user had picked nothing.
    Cx_Kind->setCurrentIndex(-1);
    Cx_Kind->installEventFilter(this);
    Cx_Type = new QComboBox(this);
    Cx_Type->setObjectName(u"Cx_Type"_s);
    Cx_Type->addItem(u"      شبکه"_s, QLatin1String(kNetworkLink));
    Cx_Type->addItem(u"      پورت Com"_s, QLatin1String(kSerialLink));
    Cx_Type->setCurrentIndex(-1);
    Cx_Type->installEventFilter(this);
    // Connected only after the items are in and the index is reset: filling the box changes its
    // index, and linkChosen would then run while L_Port and L_Band are still null.
    connect(Cx_Type, &QComboBox::currentIndexChanged, this, &TCashP2PPage::linkChosen);
    Cx_Port = new QLineEdit(this);
    Cx_Port->setObjectName(u"Cx_Port"_s);
    Cx_Port->installEventFilter(this);
    Cx_Band = new QLineEdit(this);
    Cx_Band->setObjectName(u"Cx_Band"_s);
    // QIntValidator works on int, so 2147483647 is the largest top it can take. The box may still
    // be left empty, which AddClick treats as a case of its own.
    Cx_Band->setValidator(new QIntValidator(0, 2147483647, Cx_Band));
    Cx_Band->installEventFilter(this);
    // These first captions are the network wording, the same that linkChosen sets while no link is
    // chosen.
    L_Port = new QLabel(u"آدرس IP  دستگاه پوز :"_s, this);
    L_Band = new QLabel(u"پورت ارتباط با دستگاه :"_s, this);
    form->addRow(u"نوع دستگاه :"_s, Cx_Kind);
    form->addRow(u"نوع ارتباط :"_s, Cx_Type);
    form->addRow(L_Port, Cx_Port);
    form->addRow(L_Band, Cx_Band);
    auto* activity = new QHBoxLayout;
    R_Active = new QRadioButton(u"فعال جهت انتخاب"_s, this);
    R_Active->setObjectName(u"R_Active"_s);
    R_Inactive = new QRadioButton(u"غير فعال جهت انتخاب"_s, this);
    R_Inactive->setObjectName(u"R_Inactive"_s);
    R_Active->setChecked(true);
    // Both buttons have the page as parent, so Qt keeps them exclusive. Both get the filter
    // because Enter must work on whichever one holds the focus.
    for (QRadioButton* r : {R_Active, R_Inactive}) {
        r->installEventFilter(this);
        activity->addWidget(r);
    }
    form->addRow(activity);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    BtnAdd = new QPushButton(u"افزودن"_s, this);
    BtnAdd->setObjectName(u"BtnAdd"_s);
    connect(BtnAdd, &QPushButton::clicked, this, &TCashP2PPage::AddClick);
    BtnRemove = new QPushButton(u"حذف"_s, this);
    BtnRemove->setObjectName(u"BtnRemove"_s);
    connect(BtnRemove, &QPushButton::clicked, this, &TCashP2PPage::RemoveClick);
    buttons->addWidget(BtnAdd);
    buttons->addWidget(BtnRemove);
    buttons->addStretch();
    layout->addLayout(buttons);

    // KindText, LinkText and ActiveText are display columns that refreshLists adds to the result.
    // The row id Chp2p_rID gets no grid column, yet RemoveClick reads it from the current row.
    MsCashP2P = new gridkit::PickerRows({{u"نام بانک"_s, u"B_Name"_s},
                                         {u"کد حساب بانک"_s, u"B_AccCode"_s},
                                         {u"نوع دستگاه"_s, u"KindText"_s},
                                         {u"نوع ارتباط"_s, u"LinkText"_s},
                                         {u"پورت"_s, u"P2P_PortID"_s},
                                         {u"پهنای باند"_s, u"P2P_BaudRate"_s},
                                         {u"فعال"_s, u"ActiveText"_s}},
                                        this);
    GridBound = makeGrid(this, u"GridBound"_s, MsCashP2P);
    layout->addWidget(GridBound, 1);
}

// Searches the table in order and gives an unknown code back unchanged, so a row of such a kind
// still shows something. "CT" becomes "شهر" here, while the picker shows "بانک شهر" for it.
QString TCashP2PPage::kindListText(const QString& code)
{
    for (const KindTexts& k : kKinds)
        if (code == QLatin1String(k.code))
            return QString::fromUtf8(k.list);
    return code;
}

// As with the kinds, a code that is neither link is shown as it is stored.
QString TCashP2PPage::linkListText(const QString& code)
{
    return code == QLatin1String(kNetworkLink)  ? u"شبکه"_s
           : code == QLatin1String(kSerialLink) ? u"پورت COM"_s
                                                : code;
}

// The label must be set before refreshLists, which takes the station code from it; the other way
// round the lists of the previous station would be read.
void TCashP2PPage::setStation(const QString& code, const QString& name)
{
    L_ChCode->setText(code);
    L_ChName->setText(name);
    refreshLists();
    GridBanks->setFocus();
}

// Without a connection it returns early and leaves both grids as they were. Otherwise it replaces
// both row sets, bound terminals first and free banks second.
void TCashP2PPage::refreshLists()
{
    if (!FDM1 || !FDM1->MSConnection1)
        return;
    const QString station = L_ChCode->text();
    {
        // The inner block ends this query object before the next one is opened on the same
        // connection.
        TMSQuery q(ActiveYearConnection());
        engine::ResultSet bound =
            gridkit::openPickerStatement(q, boundTerminalsSql(), {{u"Ch_Code"_s, station}});
        // Positions are looked up once by name. They stay valid while cells are added below,
        // because new cells go to the end of a row.
        const int kind = bound.columnIndex(u"P2P_Kind"_s);
        const int link = bound.columnIndex(u"P2P_PortKind"_s);
        const int active = bound.columnIndex(u"P2P_IsActive"_s);
        // Names and cells must be added in the same order and number: kind, link, activity. An
        // activity value other than 1 reads as inactive.
        bound.columns << u"KindText"_s << u"LinkText"_s << u"ActiveText"_s;
        for (auto& row : bound.rows)
            row << kindListText(row[kind].toString()) << linkListText(row[link].toString())
                << (row[active].toInt() == 1 ? u"فعال"_s : u"غير فعال"_s);
        MsCashP2P->setRows(std::move(bound));
    }
    TMSQuery q(ActiveYearConnection());
    // The free banks depend on what the user may see, so this statement needs the visibility
    // inputs as well as the station code.
    QVariantMap params = posgrid::visibilityInputs();
    params.insert(u"Ch_Code"_s, station);
    MsFreeBank->setRows(gridkit::openPickerStatement(q, freeBanksSql(), params));
    // Add and Remove act on the current row, so a list with rows starts on its first one. An empty
    // list gets no current row.
    for (auto [grid, rows] : {std::pair{GridBanks, MsFreeBank}, std::pair{GridBound, MsCashP2P}})
        if (rows->rowCount() > 0)
            grid->setCurrentIndex(rows->index(0, 0));
}

// With nothing chosen the data is invalid and does not match the serial code, so clearing the
// editors also brings the network captions back.
void TCashP2PPage::linkChosen()
{
    // Only the labels change; the typed values stay.
    const bool serial = Cx_Type->currentData().toString() == QLatin1String(kSerialLink);
    L_Port->setText(serial ? u"نام پورت COM :"_s : u"آدرس IP  دستگاه پوز :"_s);
    L_Band->setText(serial ? u"پهنای باند  :"_s : u"پورت ارتباط با دستگاه :"_s);
}

// Checks run in the order the user fills the page: right, bank, kind, link, port. The first one
// that fails shows its message and stops, so the server call is reached only with all of them
// filled.
void TCashP2PPage::AddClick()
{
    if (!mayEditStations())
        return;
    // The row count is tested first, so the account is read only when the list has rows. A row
    // with an empty account code is refused in the same way.
    if (MsFreeBank->rowCount() == 0 || posgrid::currentValue(GridBanks, u"B_Acc_Code"_s).toString().isEmpty())
        return ShowInfoMessage(u"داده اي براي انتخاب وجود ندارد"_s);
    if (Cx_Kind->currentIndex() < 0) {
        ShowInfoMessage(u"نوع دستگاه را مشخص نمائید"_s);
        Cx_Kind->setFocus();
        Cx_Kind->showPopup();
        return;
    }
    if (Cx_Type->currentIndex() < 0) {
        ShowInfoMessage(u"نوع ارتباط را مشخص نمائید"_s);
        Cx_Type->setFocus();
        Cx_Type->showPopup();
        return;
    }
    if (Cx_Port->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"پورت ارتباطی و یا Ip  دستگاه را وارد نمائید."_s, Cx_Port);
    const QString band = Cx_Band->text().trimmed();
    // CashP2PStored is the one code taken as success. An account that is already bound and a
    // failed store are told apart by their own texts.
    const auto outcome =
        CallServer<>({kCashP2PForm,
                      u"New_CashP2P;1"_s,
                      {{u"Ch_Code"_s, L_ChCode->text()},
                       {u"Bank_Acc"_s, posgrid::currentValue(GridBanks, u"B_Acc_Code"_s)},
                       {u"P2P_Kind"_s, Cx_Kind->currentData()},
                       {u"P2P_PortKind"_s, Cx_Type->currentData()},
                       {u"P2P_PortID"_s, Cx_Port->text().trimmed()},
                       // An empty box sends nothing, which the server stores as NULL.
                       {u"P2P_BaudRate"_s, band.isEmpty() ? QVariant(QMetaType::fromType<qint64>())
                                                          : QVariant(band.toLongLong())},
                       {u"P2P_IsActive"_s, R_Active->isChecked()}}},
                     {{{CashP2PBound, u"بانک انتخاب شده قبلا ثبت شده."_s},
                       {CashP2PFailed, u"ثبت ارتباط با دستگاه کارتخوان با موفقيت انجام نشد"_s}},
                      u"ثبت ارتباط با دستگاه کارتخوان با موفقيت انجام نشد"_s,
                      [](int code) { return code == CashP2PStored; }});
    // On this path no list is read again and no editor is cleared, so the chosen bank and the
    // typed values are still there for another try.
    if (!outcome.succeeded()) {
        // A database error keeps the editors as they are.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"ثبت با موفقیت انجام شد."_s);
    refreshLists();
    // With kind and link unset again, a second click stops at the kind check instead of sending
    // the same terminal for the next bank.
    clearEditors();
}

void TCashP2PPage::RemoveClick()
{
    if (!mayEditStations())
        return;
    // The row id is taken before the question, and without one the user is not asked at all.
    const QVariant row = posgrid::currentValue(GridBound, u"Chp2p_rID"_s);
    if (row.isNull())
        return ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
    // Any answer other than Yes, closing the box included, leaves the binding in place.
    if (AskMessage(u"آیا مطمئن به حذف هستید؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome = CallServer<>({kCashP2PForm, u"Del_CashP2P;1"_s, {{u"Row"_s, row}}},
                                      {{{DelCashP2PMissing, u"عمل حذف با مشكل مواجه شد"_s}},
                                       u"عمل حذف با مشكل مواجه شد"_s,
                                       [](int code) { return code == CashP2PDeleted; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
    } else {
        ShowInfoMessage(u"حذف با موفقیت انجام شد."_s);
    }
    // Read again after a refusal too, so that a row which is no longer in the database leaves the
    // grid.
    refreshLists();
}

// The activity choice is left alone and carries over to the next binding. Resetting the link box
// also runs linkChosen.
void TCashP2PPage::clearEditors()
{
    Cx_Kind->setCurrentIndex(-1);
    Cx_Type->setCurrentIndex(-1);
    Cx_Port->clear();
    Cx_Band->clear();
}

// Enter moves along bank list, kind, link, port, band, activity and then stores. Returning true
// swallows the key, so neither the widget nor a default button of the dialog reacts to it as well.
bool TCashP2PPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    if (watched == GridBanks) {
        Cx_Kind->setFocus();
        Cx_Kind->showPopup();
    } else if (watched == Cx_Kind) {
        Cx_Type->setFocus();
        Cx_Type->showPopup();
    } else if (watched == Cx_Type) {
        Cx_Port->setFocus();
    } else if (watched == Cx_Port) {
        Cx_Band->setFocus();
    } else if (watched == Cx_Band) {
        (R_Active->isChecked() ? R_Active : R_Inactive)->setFocus();
    } else if (watched == R_Active || watched == R_Inactive) {
        AddClick();
    } else {
        return QWidget::eventFilter(watched, event);
    }
    return true;
}

// Accepting the key ends its way here; ignored, it would travel on to the parent dialog. testFlag
// also matches when further modifiers are held with Ctrl.
void TCashP2PPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier))
        return event->accept();
    QWidget::keyPressEvent(event);
}

// Returns when the dialog closes. The dialog lives on the stack and the page is a child of its tab
// control, so both are gone afterwards.
void ShowCardTerminals(QWidget* owner, const QString& stationCode, const QString& stationName)
{
    TFPos_NE dialog(owner);
    auto* page = new TCashP2PPage(dialog.PageControl1);
    dialog.PageControl1->addTab(page, page->windowTitle());
    dialog.PageControl1->setCurrentWidget(page);
    dialog.setWindowTitle(u"ارتباط با دستگاه کارتخوان"_s);
    // The page stores itself: the dialog only closes.
    dialog.BtnOk->hide();
    // The lists are loaded before the dialog starts to run, so it opens with the station's rows in
    // place.
    page->setStation(stationCode, stationName);
    ModalRunner::exec(dialog);
}
