/*
 * Runs one dialog that serves as four editors, for a station, a cashier, a cashier group and a
 * schedule with its turns, each built once as a page of a tab widget whose tabs are hidden.
 * showPage picks the page and fills its combos, and the OK button, Ctrl+S and the confirm path all
 * go through OkClick to that page's check, which either refuses with a message and a focused field
 * or closes with MrOk. The checks save nothing themselves: of all the data, only the turns are
 * written here, row by row into TmpDSchedule by the add and remove buttons. On the schedule page
 * the value of kind decides which controls are open and what is checked, so it has to be set
 * before prepareSchedule. Enter is caught by an event filter and walks the fields in a fixed
 * order.
 */
#include "UPos_NE.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/ReportOutput.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/pos/PosProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Both the starting text of the address box and the mark for "nothing entered": StationCheck and
// enterFrom compare the box with it after turning its blanks into zeros.
const QString kEmptyAddress = u"000.000.000.000"_s;
const QString kOverlapText = u"بازه زماني وارد شده قبلا استفاده شده است"_s;
const QString kBadDateText = u"تاريخ وارد شده صحيح نمي باشد . در وارد كردن تاريخ دقت كنيد "_s;

// The ports a device can be given, COM1 to COM14, after an empty item. Index 0 therefore means no
// port, which setPort and deviceTicked rely on.
QStringList portNames()
{
    QStringList ports{QString()};
    for (int i = 1; i <= 14; ++i)
        ports << u"COM%1"_s.arg(i);
    return ports;
}

// For boxes whose content reads left to right, such as addresses, computer names and masked dates.
// The direction is set as well as the alignment because Qt mirrors AlignLeft in a right-to-left
// widget. The same box is returned so that the call can wrap its creation.
QLineEdit* leftToRight(QLineEdit* box)
{
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignLeft);
    return box;
}

void fillCheckList(QListWidget* list, const QStringList& captions)
{
    for (const QString& caption : captions) {
        auto* item = new QListWidgetItem(caption, list);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // An item without a check state is drawn with no box at all, so the state is set even
        // though it is unticked.
        item->setCheckState(Qt::Unchecked);
    }
}

// A combo of a shared list's rows: an empty first item for "none", the code kept as item data.
void fillLookup(QComboBox* box, const TMSQuery* list, const char* codeField, const char* nameField)
{
    box->clear();
    // Index 0 is the "none" row, and it is there even when the list is closed or lacks a column;
    // setAnbarCode and setGuyCode fall back to it.
    box->addItem(QString(), QString());
    if (!list || !list->active())
        return;
    const engine::ResultSet& rows = list->rows();
    const int code = rows.columnIndex(QLatin1String(codeField));
    const int name = rows.columnIndex(QLatin1String(nameField));
    if (code < 0 || name < 0)
        return;
    // The code is trimmed because the setters search with a trimmed code, and a padded one would
    // not be found.
    for (const auto& row : rows.rows)
        box->addItem(row[name].toString(), row[code].toString().trimmed());
}

} // namespace

// The position of a caption is its meaning: CheckListText writes the tick of item i as character
// i. Inserting or reordering captions would make flags written earlier tick other capabilities, so
// a new one belongs at the end.
QStringList CashierCapabilityCaptions()
{
    return {u"ثبت فاكتور فروش"_s,
            u"ثبت فاکتور برگشت از فروش"_s,
            u"تغيير في كالا"_s,
            u"ثبت تخفيف"_s,
            u"مشاهده موجودي كالا هنگام انتخاب"_s,
            u"دريافت اسناد مدتي (چك) از مشتري"_s,
            u"دريافت ساير وجوه"_s,
            u"پرداخت وجه در هنگام صدور فاکتور برگشتي"_s,
            u"چاپ مجدد يك فاكتور"_s,
            u"حذف فاكتور صادر شده"_s,
            u"اصلاح فاکتور صادر شده"_s,
            u"مشاهده تمام فاكتورها"_s,
            u"مشاهده عملكرد هر صندوقدار"_s,
            u"مشاهده عملكرد هر صندوق"_s,
            u"مشاهده گزارش كاركرد روزانه"_s,
            u"مشاهده ليست قيمت کالاهاي موجود"_s,
            u"مشاهده گزارش موجودي کالاهاي يک انبار"_s,
            u"مشاهده گزارش موجودي يک کالا در تمام انبارها"_s,
            u"مشاهده کاردکس کالا"_s,
            u"ثبت مشتری جدید"_s};
}

// Bound to positions in the same way as the capabilities: the first character of the flags is the
// warehouse list, the second the customer list.
QStringList CashierAccessCaptions()
{
    return {u"دسترسي به ليست انبارها جهت كالا از انبار خاص"_s,
            u"دسترسي به ليست مشتريان جهت انتخاب مشتري از ليست"_s};
}

// One character per item in list order, so a list of two with only the second ticked gives "01".
// The length equals the item count.
QString CheckListText(const QListWidget& list)
{
    QString flags;
    for (int i = 0; i < list.count(); ++i)
        flags += list.item(i)->checkState() == Qt::Checked ? u'1' : u'0';
    return flags;
}

// The inverse of CheckListText, tolerant of length. A text of 19 characters loaded into the 20
// capabilities leaves the last one unticked, characters beyond the list are ignored, and anything
// but '1' counts as unticked.
void SetCheckListText(QListWidget& list, const QString& flags)
{
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setCheckState(i < flags.size() && flags[i] == u'1' ? Qt::Checked : Qt::Unchecked);
}

QString StoredAddress(const QString& boxText)
{
    const QStringList groups = boxText.split(u'.');
    if (groups.size() != 4)
        return {};
    // Every group must be typed: the shared routine passes over a blank group.
    QString padded;
    for (const QString& g : groups) {
        const QString digits = g.trimmed();
        // The length is tested before padding because rightJustified does not cut: a group of four
        // digits would pass through unchanged.
        if (digits.isEmpty() || digits.size() > 3 || !IsNumericText(digits))
            return {};
        if (!padded.isEmpty())
            padded += u'.';
        padded += digits.rightJustified(3, u'0');
    }
    return NormalizeIPAddress(padded) ? padded : QString();
}

QString AddressBoxText(const QString& stored)
{
    const QStringList groups = stored.split(u'.');
    if (groups.size() != 4)
        return kEmptyAddress;
    QStringList out;
    for (const QString& g : groups)
        out << g.trimmed().rightJustified(3, u'0');
    return out.join(u'.');
}

// Builds all four pages at once, so the fields of every page exist whichever one is shown, and
// code comparing a widget with any of them needs no null test.
TFPos_NE::TFPos_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FPos_NE"_s);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // Without the tab bar the user cannot move to another page; only showPage changes it.
    PageControl1->tabBar()->hide();
    T_Chash = buildStationPage();
    T_Chashier = buildCashierPage();
    t_level = buildGroupPage();
    T_SChedule = buildSchedulePage();
    // The order matches the array in showPage. The captions come from the window titles, which
    // each builder sets before it returns.
    for (QWidget* p : {T_Chash, T_Chashier, t_level, T_SChedule})
        PageControl1->addTab(p, p->windowTitle());
    layout->addWidget(PageControl1);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    BtnCancel->setObjectName(u"dxButton1"_s);
    // With autoDefault left on, QDialog would press a button on Enter, a key the form uses to move
    // between fields.
    BtnOk->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFPos_NE::OkClick);
    // Leaves without a question, unlike Escape, which goes through pressEscape.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(MrCancel); });
}

// Lays out the station fields in a grid of four columns, two label and editor pairs per row. The
// two printer blocks and the three device rows come from the same code, run with different names
// and members.
QWidget* TFPos_NE::buildStationPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"T_Chash"_s);
    auto* form = new QGridLayout(page);
    int row = 0;
    // Places a labelled field in the current row, in pair 0 or 1, and puts the form's event filter
    // on it. The row is captured by reference, so the caller moves on by raising it.
    const auto add = [&](const QString& caption, QWidget* w, int col = 0) {
        form->addWidget(new QLabel(caption, page), row, col * 2);
        form->addWidget(w, row, col * 2 + 1);
        w->installEventFilter(this);
    };
    E_ChName = new QLineEdit(page);
    E_ChName->setObjectName(u"E_ChName"_s);
    add(u"نام صندوق :"_s, E_ChName);
    E_ChPlace = new QLineEdit(page);
    E_ChPlace->setObjectName(u"E_ChPlace"_s);
    add(u"محل صندوق :"_s, E_ChPlace, 1);
    ++row;
    E_PCName = leftToRight(new QLineEdit(page));
    E_PCName->setObjectName(u"E_PCName"_s);
    E_PCName->setMaxLength(128);
    add(u"نام کامپيوتر :"_s, E_PCName);
    E_chIp = leftToRight(new QLineEdit(page));
    E_chIp->setObjectName(u"E_chIp"_s);
    // Places not yet typed appear as underscores in displayText, while text() leaves them out. The
    // code that reads this box therefore takes displayText and replaces the underscores itself.
    E_chIp->setInputMask(u"999.999.999.999;_"_s);
    E_chIp->setText(kEmptyAddress);
    add(u"آدرس شبكه :"_s, E_chIp, 1);
    ++row;
    const QStringList printers = report::installedPrinters();
    // One pass per printer. The pass number is captured by value in the connections, so each
    // signal keeps its own printer.
    for (int p = 1; p <= 2; ++p) {
        auto* tick =
            new QCheckBox(p == 1 ? u"ارسال چاپ براي پرينتر يك"_s : u"ارسال چاپ براي پرينتر دو"_s, page);
        tick->setObjectName(p == 1 ? u"CH_P1"_s : u"CH_P2"_s);
        tick->installEventFilter(this);
        form->addWidget(tick, row++, 0, 1, 4);
        auto* name = new QComboBox(page);
        name->setObjectName(p == 1 ? u"Co_P1name"_s : u"Co_P2Name"_s);
        name->setLayoutDirection(Qt::LeftToRight);
        // The empty first item stands for no printer; printerTicked returns to it and checkPrinter
        // refuses it.
        name->addItem(QString());
        name->addItems(printers);
        auto* qty = leftToRight(new QLineEdit(u"0"_s, page));
        qty->setObjectName(p == 1 ? u"E_P1Qty"_s : u"E_P2Qty"_s);
        // The validator lets up to 999 be typed; the limit of 100 is applied by copiesEdited when
        // editing ends.
        qty->setValidator(new QIntValidator(0, 999, qty));
        auto* file = new QLineEdit(page);
        file->setObjectName(p == 1 ? u"Cx_RepName1"_s : u"Cx_RepName2"_s);
        auto* browse = new QPushButton(u"..."_s, page);
        browse->setObjectName(p == 1 ? u"B_RepName1"_s : u"B_RepName2"_s);
        auto* nameLabel = new QLabel(u"نام پرينتر :"_s, page);
        auto* qtyLabel = new QLabel(u"تعداد چاپ :"_s, page);
        auto* fileLabel = new QLabel(u"نام گزارش :"_s, page);
        form->addWidget(nameLabel, row, 0);
        form->addWidget(name, row, 1);
        form->addWidget(qtyLabel, row, 2);
        form->addWidget(qty, row, 3);
        ++row;
        form->addWidget(fileLabel, row, 0);
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(file);
        fileRow->addWidget(browse);
        form->addLayout(fileRow, row, 1, 1, 3);
        ++row;
        for (QWidget* w : std::initializer_list<QWidget*>{name, qty, file})
            w->installEventFilter(this);
        // The clicked signal comes from the user's click and not from setChecked, so a tick set in
        // code leaves the block's controls as they were until printerTicked is called.
        connect(tick, &QCheckBox::clicked, this, [this, p] { printerTicked(p); });
        connect(browse, &QPushButton::clicked, this, [this, p] { chooseTemplate(p); });
        connect(qty, &QLineEdit::editingFinished, this, [this, qty] { copiesEdited(qty); });
        (p == 1 ? m_printer1 : m_printer2) = {name, qty, file, browse, nameLabel, qtyLabel, fileLabel};
        // The shared locals are handed to the members of this printer here; printerTicked,
        // checkPrinter and enterFrom work through those members.
        if (p == 1) {
            CH_P1 = tick, Co_P1name = name, E_P1Qty = qty, Cx_RepName1 = file, B_RepName1 = browse;
        } else {
            CH_P2 = tick, Co_P2Name = name, E_P2Qty = qty, Cx_RepName2 = file, B_RepName2 = browse;
        }
    }
    // Creates a device's tick and its port combo and stores both through the given member
    // pointers. The port starts disabled to match the unticked box.
    const auto device = [&](const QString& caption, const QString& tickName, const QString& portName,
                            QCheckBox** tick, QComboBox** port) {
        *tick = new QCheckBox(caption, page);
        (*tick)->setObjectName(tickName);
        (*tick)->installEventFilter(this);
        *port = new QComboBox(page);
        (*port)->setObjectName(portName);
        (*port)->setLayoutDirection(Qt::LeftToRight);
        (*port)->addItems(portNames());
        (*port)->setEnabled(false);
        (*port)->installEventFilter(this);
        form->addWidget(*tick, row, 0, 1, 2);
        form->addWidget(new QLabel(u"پورت :"_s, page), row, 2);
        form->addWidget(*port, row, 3);
        ++row;
        // The lambda outlives this call, so it captures a copy of the widget pointer and not the
        // parameter that points to the member.
        QCheckBox* t = *tick;
        connect(t, &QCheckBox::clicked, this, [this, t] { deviceTicked(t); });
    };
    device(u"آيا به کشوي پول برقي متصل است؟"_s, u"Ch_MoneyBox"_s, u"E_CHPort"_s, &Ch_MoneyBox, &E_CHPort);
    device(u"آيا به صفحه نمايشگر متصل است ؟"_s, u"Ch_Display"_s, u"E_DPort"_s, &Ch_Display, &E_DPort);
    device(u"آيا به ترازو متصل است؟"_s, u"Ch_Balance"_s, u"E_BPort"_s, &Ch_Balance, &E_BPort);
    L_Anbar = new QComboBox(page);
    L_Anbar->setObjectName(u"L_Anbar"_s);
    add(u"انبار پيش فرض :"_s, L_Anbar);
    L_Coustomer = new QComboBox(page);
    L_Coustomer->setObjectName(u"L_Coustomer"_s);
    add(u"خريدار پيش فرض :"_s, L_Coustomer, 1);
    // Brings both blocks into the unticked state, disabled and with zero copies. It has to follow
    // the loop, which fills the widget lists and members that printerTicked uses.
    printerTicked(1);
    printerTicked(2);
    page->setWindowTitle(u"صندوق"_s);
    return page;
}

// Builds the cashier's form. The order of the rows is also the order in which Enter moves, which
// enterFrom keeps in a list of its own, so a new field has to be added in both places.
QWidget* TFPos_NE::buildCashierPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"T_Chashier"_s);
    auto* form = new QFormLayout(page);
    const auto box = [&](const QString& name, const QString& caption) {
        auto* b = new QLineEdit(page);
        b->setObjectName(name);
        b->installEventFilter(this);
        form->addRow(caption, b);
        return b;
    };
    E_ChrFamil = box(u"E_ChrFamil"_s, u"نام خانوادگي :"_s);
    E_ChrName = box(u"E_ChrName"_s, u"نام :"_s);
    E_ChrUser = box(u"E_ChrUser"_s, u"نام كاربري :"_s);
    E_ChrPass = box(u"E_ChrPass"_s, u"رمز ورود :"_s);
    E_ChrRPas = box(u"E_ChrRPas"_s, u"تکرار رمز ورود :"_s);
    for (QLineEdit* p : {E_ChrPass, E_ChrRPas}) {
        p->setEchoMode(QLineEdit::Password);
        p->setMaxLength(20);
    }
    L_Level = new QComboBox(page);
    L_Level->setObjectName(u"L_Level"_s);
    L_Level->installEventFilter(this);
    form->addRow(u"گروه كاري :"_s, L_Level);
    CHR_Active = new QCheckBox(
        u"آيا شخص مورد نظر مي تواند به عنوان صندوقدار به برنامه فروشگاهي دسترسي داشته باشد؟"_s, page);
    CHR_Active->setObjectName(u"CHR_Active"_s);
    CHR_Active->installEventFilter(this);
    form->addRow(CHR_Active);
    page->setWindowTitle(u"صندوقدار"_s);
    return page;
}

// Builds the group page from a name and two check lists, whose ticks are meant to travel as flag
// texts through CheckListText and SetCheckListText.
QWidget* TFPos_NE::buildGroupPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"t_level"_s);
    auto* layout = new QVBoxLayout(page);
    auto* nameRow = new QHBoxLayout;
    E_LevelName = new QLineEdit(page);
    E_LevelName->setObjectName(u"E_LevelName"_s);
    E_LevelName->installEventFilter(this);
    nameRow->addWidget(new QLabel(u"نام گروه كاري :"_s, page));
    nameRow->addWidget(E_LevelName);
    layout->addLayout(nameRow);
    layout->addWidget(new QLabel(u"امكانات"_s, page));
    CH_Emkan = new QListWidget(page);
    CH_Emkan->setObjectName(u"CH_Emkan"_s);
    fillCheckList(CH_Emkan, CashierCapabilityCaptions());
    CH_Emkan->installEventFilter(this);
    layout->addWidget(CH_Emkan);
    layout->addWidget(new QLabel(u"//دسترسي ها"_s, page));
    CH_Access = new QListWidget(page);
    CH_Access->setObjectName(u"CH_Access"_s);
    fillCheckList(CH_Access, CashierAccessCaptions());
    CH_Access->setMaximumHeight(60);
    CH_Access->installEventFilter(this);
    layout->addWidget(CH_Access);
    page->setWindowTitle(u"گروه كاري"_s);
    return page;
}

// Builds the schedule header, the editors of one turn and the grid of turns. Which of them can be
// used is settled later by prepareSchedule.
QWidget* TFPos_NE::buildSchedulePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"T_SChedule"_s);
    auto* layout = new QGridLayout(page);
    // Makes a labelled box; an empty mask means free text, which also keeps the form's own
    // direction.
    const auto box = [&](const QString& name, const QString& caption, int row, int col, const QString& mask) {
        auto* b = new QLineEdit(page);
        b->setObjectName(name);
        if (!mask.isEmpty()) {
            leftToRight(b);
            b->setInputMask(mask);
        }
        b->installEventFilter(this);
        layout->addWidget(new QLabel(caption, page), row, col * 2);
        layout->addWidget(b, row, col * 2 + 1);
        return b;
    };
    E_SHName = box(u"E_SHName"_s, u"نام زمانبندي :"_s, 0, 0, {});
    E_SHDesc = box(u"E_SHDesc"_s, u"توضيحات :"_s, 0, 1, {});
    E_Azdate = box(u"E_Azdate"_s, u"از تاريخ :"_s, 1, 0, u"9999/99/99;_"_s);
    E_Tadate = box(u"E_Tadate"_s, u"تا تاريخ :"_s, 1, 1, u"9999/99/99;_"_s);
    // A new schedule runs from today to the end of its Solar year: the empty "1300/00/00" kept the year
    // 1300 when only the month and day, which entering the box selects, were typed over.
    const QString today = DateToSolarStr(QDate::currentDate());
    E_Azdate->setText(today);
    E_Tadate->setText(EndOfSolarYear(today));
    E_NobatName = box(u"E_NobatName"_s, u"نام نوبت :"_s, 2, 0, {});
    E_AzTime = box(u"E_AzTime"_s, u"از زمان :"_s, 3, 0, u"99:99:99;_"_s);
    E_TaTime = box(u"E_TaTime"_s, u"تا زمان :"_s, 3, 1, u"99:99:99;_"_s);
    BitBtn2 = new QPushButton(u"افزودن نوبت"_s, page);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn1 = new QPushButton(u"برداشتن نوبت"_s, page);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);
    layout->addWidget(BitBtn2, 4, 1);
    layout->addWidget(BitBtn1, 4, 3);
    connect(BitBtn2, &QPushButton::clicked, this, &TFPos_NE::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFPos_NE::BitBtn1Click);
    // The grid shows three columns, but the rows set by refreshTurns also carry RowId, which
    // BitBtn1Click needs to delete the right turn.
    Turns = new gridkit::PickerRows(
        {{u"نام نوبت"_s, u"PS_Name"_s}, {u"از زمان"_s, u"AzTime"_s}, {u"تا زمان"_s, u"TaTime"_s}}, this);
    GridTurns = new QTableView(page);
    GridTurns->setObjectName(u"GridTurns"_s);
    GridTurns->setModel(Turns);
    GridTurns->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A turn is not edited in place: it is removed, which puts it back into the editors, and then
    // added again after the checks.
    GridTurns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTurns->verticalHeader()->hide();
    layout->addWidget(GridTurns, 5, 0, 1, 4);
    page->setWindowTitle(u"زمانبندي"_s);
    return page;
}

// Shows a page and reloads the combos it depends on. Reloading clears their choice, so
// setAnbarCode, setGuyCode and setGroupId have to be called after this, once the items they search
// for exist.
void TFPos_NE::showPage(Page p)
{
    QWidget* pages[] = {T_Chash, T_Chashier, t_level, T_SChedule};
    PageControl1->setCurrentWidget(pages[int(p)]);
    if (p == Page::Station) {
        fillLookup(L_Anbar, FDM1 ? FDM1->TAnbarID : nullptr, "A_Code", "A_Name");
        fillLookup(L_Coustomer, FDM1 ? FDM1->TGuys : nullptr, "Guy_Code", "G_Name");
    } else if (p == Page::Cashier) {
        L_Level->clear();
        // The empty item carries 0, the value CashierCheck refuses as no group chosen.
        L_Level->addItem(QString(), 0);
        if (FDM1 && FDM1->MSConnection1) {
            TMSQuery q(ActiveYearConnection());
            q.setSqlText(
                uR"sql(SELECT ChrG_Id, ChrG_Name FROM CashierGroup WHERE ChrG_Kind = 'P' ORDER BY ChrG_Id)sql"_s);
            q.open();
            for (const auto& row : q.rows().rows)
                L_Level->addItem(row[1].toString(), row[0].toInt());
        }
    }
}

// The page is read from the tab widget and not kept in a field, so it cannot disagree with what is
// shown. Anything that is not one of the other three counts as the station page.
TFPos_NE::Page TFPos_NE::page() const
{
    QWidget* w = PageControl1->currentWidget();
    return w == T_Chashier   ? Page::Cashier
           : w == t_level    ? Page::Group
           : w == T_SChedule ? Page::Schedule
                             : Page::Station;
}

// Opens the controls that kind calls for. Kind 1 opens the header, the turn editors and the turn
// list; 2 the header alone; 3 the turn editors alone; 4 the editors and the list. The enabled
// states are read again later: turnOverlaps looks at E_SHName, and enterFrom skips what is closed.
void TFPos_NE::prepareSchedule()
{
    const bool header = kind == 1 || kind == 2;
    const bool turnEditors = kind != 2;
    const bool turnList = kind == 1 || kind == 4;
    for (QWidget* w : std::initializer_list<QWidget*>{E_SHName, E_SHDesc, E_Azdate, E_Tadate})
        w->setEnabled(header);
    for (QWidget* w : std::initializer_list<QWidget*>{E_NobatName, E_AzTime, E_TaTime})
        w->setEnabled(turnEditors);
    for (QWidget* w : std::initializer_list<QWidget*>{GridTurns, BitBtn1, BitBtn2})
        w->setEnabled(turnList);
    refreshTurns();
}

// Reads the turn list again from TmpDSchedule, so the grid shows what the table holds after each
// insert or delete. Without a connection the grid stays as it is.
void TFPos_NE::refreshTurns()
{
    if (!FDM1 || !FDM1->MSConnection1)
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT RowId, PS_Name, AzTime, TaTime FROM TmpDSchedule ORDER BY RowId)sql"_s);
    q.open();
    Turns->setRows(q.rows());
    // Rows are ordered by RowId, and the last one is made current; a later removal with no other
    // choice takes that one.
    if (Turns->rowCount() > 0)
        GridTurns->setCurrentIndex(Turns->index(Turns->rowCount() - 1, 0));
}

// The text of a box, or empty when only the mask is there. "__:__:__" loses its marks and gives an
// empty string, while "08:3_:__" still has digits and is returned whole, underscores included, for
// the caller to judge.
QString TFPos_NE::typed(const QLineEdit* box)
{
    QString t = box->displayText();
    if (t.remove(u'_').remove(u'.').remove(u':').remove(u'/').trimmed().isEmpty())
        return {};
    return box->displayText().trimmed();
}

// Tells the user and moves to the field at fault. It returns nothing, so a check can end with
// "return refuse(...)"; since done is not called, the dialog stays open.
void TFPos_NE::refuse(const QString& message, QWidget* focus)
{
    ShowInfoMessage(message);
    if (focus)
        focus->setFocus();
}

// ---- Station ------------------------------------------------------------------------------------------

QString TFPos_NE::address() const
{
    // The underscores become spaces, which StoredAddress trims from each group, so "1__" is read
    // as "1".
    return StoredAddress(E_chIp->displayText().replace(u'_', u' '));
}

// An unticked printer passes unchecked. A ticked one needs a name, a copy count above zero and a
// template name; each refusal has already been shown when false comes back, so StationCheck just
// returns.
bool TFPos_NE::checkPrinter(int printer)
{
    QCheckBox* tick = printer == 1 ? CH_P1 : CH_P2;
    if (!tick->isChecked())
        return true;
    QComboBox* name = printer == 1 ? Co_P1name : Co_P2Name;
    QLineEdit* qty = printer == 1 ? E_P1Qty : E_P2Qty;
    QLineEdit* file = printer == 1 ? Cx_RepName1 : Cx_RepName2;
    if (name->currentText().trimmed().isEmpty()) {
        refuse(printer == 1 ? u"نام پرينتر يك را انتخاب كنيد"_s : u"نام پرينتر دو را انتخاب كنيد"_s, name);
        return false;
    }
    // An empty box converts to 0 as well, so one test covers both a missing count and a zero.
    if (qty->text().trimmed().toInt() == 0) {
        refuse(printer == 1 ? u" تعداد چاپ پرينتر يك را وارد كنيد"_s : u" تعداد چاپ پرينتر دو را وارد كنيد"_s,
               qty);
        return false;
    }
    // Only a plain file name of the report folder is stored: the station reads its template from there.
    const QString template_ = file->text().trimmed();
    if (template_.isEmpty() || !report::IsSafeReportFileName(template_)) {
        refuse(u"نام گزارش را انتخاب نمائيد."_s, file);
        // The chooser opens right after the message, but the check still fails: the user confirms
        // the form again with the new name.
        chooseTemplate(printer);
        return false;
    }
    return true;
}

// Checks the fields and stops at the first refusal, so one message is shown at a time. Reaching
// the end closes the dialog with MrOk.
void TFPos_NE::StationCheck()
{
    if (E_ChName->text().trimmed().isEmpty())
        return refuse(u" لطفا نام صندوق را وارد كنيد "_s, E_ChName);
    if (E_PCName->text().trimmed().isEmpty())
        return refuse(u" لطفا نام كامپيوتر را وارد كنيد "_s, E_PCName);
    // Separates an address not entered from a wrong one, since address() may not tell them apart
    // and each has its own message. Blanks count as zeros here.
    if (E_chIp->displayText().replace(u'_', u'0') == kEmptyAddress)
        return refuse(u" لطفا آدرس شبكه صندوق را وارد كنيد "_s, E_chIp);
    if (address().isEmpty())
        return refuse(u"آدرس شبکه صحيح نمي باشد"_s, E_chIp);
    if (!checkPrinter(1) || !checkPrinter(2))
        return;
    if (Ch_MoneyBox->isChecked() && portOf(E_CHPort).isEmpty())
        return refuse(u" لطفا پورت صندوق پول را وارد كنيد"_s, E_CHPort);
    if (Ch_Display->isChecked() && portOf(E_DPort).isEmpty())
        return refuse(u" لطفا پورت صفحه نمايشگر را وارد كنيد"_s, E_DPort);
    if (Ch_Balance->isChecked() && portOf(E_BPort).isEmpty())
        return refuse(u"لطفا پورت تــرازو را وارد كنيد"_s, E_BPort);
    done(MrOk);
}

// Opens or closes the whole block of a printer, labels included. Switching off also resets the
// printer name and the copies, while the template name stays in its box.
void TFPos_NE::printerTicked(int printer)
{
    const bool on = (printer == 1 ? CH_P1 : CH_P2)->isChecked();
    for (QWidget* w : printer == 1 ? m_printer1 : m_printer2)
        w->setEnabled(on);
    if (!on) {
        (printer == 1 ? Co_P1name : Co_P2Name)->setCurrentIndex(0);
        (printer == 1 ? E_P1Qty : E_P2Qty)->setText(u"0"_s);
    }
}

// Ties a port combo to its tick. Unticking clears the port, so ticking again starts without one
// and StationCheck asks for it.
void TFPos_NE::deviceTicked(QCheckBox* tick)
{
    QComboBox* port = tick == Ch_MoneyBox ? E_CHPort : tick == Ch_Display ? E_DPort : E_BPort;
    port->setEnabled(tick->isChecked());
    if (!tick->isChecked())
        port->setCurrentIndex(0);
}

// Cuts a count above 100 back to 100 and says so: 250 becomes 100, while 100 itself passes in
// silence.
void TFPos_NE::copiesEdited(QLineEdit* box)
{
    if (box->text().toInt() <= 100)
        return;
    box->setText(u"100"_s);
    ShowInfoMessage(u"مقدار وارد شده خارج از رنچ تعيين شده مي باشد"_s);
}

void TFPos_NE::chooseTemplate(int printer)
{
    // The configured report folder comes first, and the Report folder beside the application
    // serves when none is set.
    const QString folder =
        FDM1 && !FDM1->ReportFolder.isEmpty() ? FDM1->ReportFolder : AppFolder + u"/Report"_s;
    QFileDialog dialog(this, QString(), folder, u"Report(*.fr3 *.Fr3)"_s);
    dialog.setObjectName(u"OpenDialog1"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    (printer == 1 ? Cx_RepName1 : Cx_RepName2)
        ->setText(QFileInfo(dialog.selectedFiles().constFirst()).fileName());
}

// A disabled combo gives no port whatever it shows, so a device that is not ticked is read as
// having none.
QString TFPos_NE::portOf(const QComboBox* box)
{
    return box->isEnabled() ? box->currentText().trimmed() : QString();
}

// MatchFixedString ignores case, so "com3" selects COM3. A port outside the list, such as COM20,
// falls back to the empty item.
void TFPos_NE::setPort(QComboBox* box, const QString& port)
{
    const int at = box->findText(port.trimmed(), Qt::MatchFixedString);
    box->setCurrentIndex(at < 0 ? 0 : at);
}

QString TFPos_NE::anbarCode() const
{
    return L_Anbar->currentData().toString();
}

QString TFPos_NE::guyCode() const
{
    return L_Coustomer->currentData().toString();
}

// Yields 0 both for the empty item and for a combo with nothing selected, because a missing value
// converts to 0.
int TFPos_NE::groupId() const
{
    return L_Level->currentData().toInt();
}

void TFPos_NE::setAnbarCode(const QString& code)
{
    // findData gives -1 for an unknown code; max turns that into 0, the empty item, so an old
    // choice is not left standing.
    L_Anbar->setCurrentIndex(std::max(0, L_Anbar->findData(code.trimmed())));
}

void TFPos_NE::setGuyCode(const QString& code)
{
    L_Coustomer->setCurrentIndex(std::max(0, L_Coustomer->findData(code.trimmed())));
}

void TFPos_NE::setGroupId(int id)
{
    L_Level->setCurrentIndex(std::max(0, L_Level->findData(id)));
}

// ---- Cashier and group --------------------------------------------------------------------------------

void TFPos_NE::CashierCheck()
{
    // The fields are checked in the order of the page, and the texts are trimmed only for the test
    // of emptiness.
    if (E_ChrFamil->text().trimmed().isEmpty())
        return refuse(u" لطفا نام خانوادگي صندوق دار را وارد كنيد "_s, E_ChrFamil);
    if (E_ChrName->text().trimmed().isEmpty())
        return refuse(u" لطفا نام  صندوق دار را وارد كنيد "_s, E_ChrName);
    if (E_ChrUser->text().trimmed().isEmpty())
        return refuse(u" لطفا نام كاربري صندوقدار را وارد كنيد "_s, E_ChrUser);
    if (E_ChrPass->text().trimmed().isEmpty())
        return refuse(u" لطفا  رمز ورود صندوقدار  را وارد كنيد "_s, E_ChrPass);
    if (E_ChrRPas->text().trimmed().isEmpty())
        return refuse(u" لطفا تکرار رمز ورود را وارد كنيد "_s, E_ChrRPas);
    // The passwords are compared untrimmed, so a trailing space in one of them makes them differ.
    // Both boxes are cleared because their hidden text gives the user no way to see which is
    // wrong.
    if (E_ChrPass->text() != E_ChrRPas->text()) {
        E_ChrPass->clear();
        E_ChrRPas->clear();
        return refuse(u"رمز ورود و تکرار آن يکسان نيست . لطفا مجددا وارد كنيد"_s, E_ChrPass);
    }
    if (groupId() <= 0)
        return refuse(u" لطفا سطح دسترسي  صندوقدار را وارد كنيد "_s, L_Level);
    done(MrOk);
}

void TFPos_NE::GroupCheck()
{
    if (E_LevelName->text().trimmed().isEmpty())
        return refuse(u"لطفا نام گروه كاري را وارد كنيد"_s, E_LevelName);
    done(MrOk);
}

// ---- Schedule -----------------------------------------------------------------------------------------

bool TFPos_NE::dateEmpty(const QLineEdit* box) const
{
    // A date with nothing but the century typed, "13__/__/__", is reduced to "13" and counts as
    // empty, so the user is asked for the date and not told that it is wrong.
    const QString digits = QString(box->displayText()).remove(u'_').remove(u'/').trimmed();
    return digits.isEmpty() || digits == u"13"_s;
}

// What is checked follows kind: the header for 1 and 2, the single turn in the editors for 3, and
// at least one turn in the list for 4.
void TFPos_NE::ScheduleCheck()
{
    if (kind == 1 || kind == 2) {
        if (E_SHName->text().trimmed().isEmpty())
            return refuse(u" لطفا نام شيفت را وارد كنيد "_s, E_SHName);
        if (dateEmpty(E_Azdate))
            return refuse(u" لطفا  تاريخ شروع را وارد كنيد "_s, E_Azdate);
        const QString from = E_Azdate->displayText();
        const QString to = E_Tadate->displayText();
        if (!IsValidSolarDate(from))
            return refuse(kBadDateText, E_Azdate);
        if (!IsValidSolarDate(to))
            return refuse(kBadDateText, E_Tadate);
        // Comparing as text is enough because both dates have passed the validity test and run
        // from year to day: "1403/12/29" sorts before "1404/01/01". A schedule of a single day is
        // accepted.
        if (to < from)
            return refuse(u"تاريخ شروع از تاريخ پايان بزرگتر است"_s, E_Azdate);
    } else if (kind == 3) {
        if (!TurnCheck())
            return;
    } else if (kind == 4 && Turns->rowCount() == 0) {
        return refuse(u"هيچ نوبتي براي اين زمانبندي تعيين نشده است"_s, E_NobatName);
    }
    done(MrOk);
}

// Tells whether a time range meets one of the turns it is compared with. An open schedule name
// means the turns are those collected in TmpDSchedule; otherwise they are the stored turns of
// schedule SPID. This relies on prepareSchedule having set the enabled states.
bool TFPos_NE::turnOverlaps(const QString& from, const QString& to)
{
    TMSQuery q(ActiveYearConnection());
    if (E_SHName->isEnabled()) {
        q.setSqlText(uR"sql(SELECT AzTime, TaTime FROM TmpDSchedule)sql"_s);
    } else {
        q.setSqlText(uR"sql(
            SELECT PS_AzTime, Ps_TaTime FROM D_Pos_Schedule WHERE P_RowId = :SPID AND Row_Id <> :SID)sql"_s);
        // The row SID is left out of the comparison, so a stored turn being changed does not clash
        // with its own old times.
        q.setParam(u"SPID"_s, SPID);
        q.setParam(u"SID"_s, SID);
    }
    q.open();
    for (const auto& row : q.rows().rows)
        if (server::pos::turnsOverlap(from, to, row[0].toString().trimmed(), row[1].toString().trimmed()))
            return true;
    return false;
}

// Checks the turn in the editors for the add button and for a schedule of kind 3: name, both
// times, their form and order, then the overlap. The database is asked last, once the times are
// known to be usable.
bool TFPos_NE::TurnCheck()
{
    if (E_NobatName->text().trimmed().isEmpty()) {
        refuse(u" لطفا نام نوبت را وارد كنيد. "_s, E_NobatName);
        return false;
    }
    const QString from = typed(E_AzTime);
    const QString to = typed(E_TaTime);
    if (from.isEmpty()) {
        refuse(u" لطفازمان شروع را وارد كنيد"_s, E_AzTime);
        return false;
    }
    if (to.isEmpty()) {
        refuse(u"لطفا زمان پايان را وارد كنيد"_s, E_TaTime);
        return false;
    }
    // A time the server would refuse is said here, before the overlap test compares it as text.
    if (!server::pos::isTurnTime(from) || !server::pos::isTurnTime(to) || to < from) {
        // The start is blamed when it is malformed; in the other cases, a bad end or an end before
        // the start, the focus goes to the end time.
        refuse(u"زمان وارد شده صحيح نمي باشد"_s, server::pos::isTurnTime(from) ? E_TaTime : E_AzTime);
        return false;
    }
    if (turnOverlaps(from, to)) {
        refuse(kOverlapText, E_AzTime);
        return false;
    }
    return true;
}

// Adds the turn in the editors to TmpDSchedule. The row is stored at once, so the next turn is
// checked and listed with it.
void TFPos_NE::BitBtn2Click()
{
    if (!TurnCheck())
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(INSERT INTO TmpDSchedule (PS_Name, AzTime, TaTime) VALUES (:N, :F, :T))sql"_s);
    q.setParam(u"N"_s, E_NobatName->text().trimmed());
    q.setParam(u"F"_s, typed(E_AzTime));
    q.setParam(u"T"_s, typed(E_TaTime));
    q.execSql();
    refreshTurns();
    // The editors are emptied only after the insert, ready for the next turn; a refused one keeps
    // its text.
    E_NobatName->clear();
    E_AzTime->clear();
    E_TaTime->clear();
    E_NobatName->setFocus();
}

// Removes the current turn, or the first if none is current, and leaves its name and times in the
// editors, so it can be corrected and added again.
void TFPos_NE::BitBtn1Click()
{
    if (Turns->rowCount() == 0)
        return ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
    const int row = GridTurns->currentIndex().isValid() ? GridTurns->currentIndex().row() : 0;
    // The values are copied before the delete, because refreshTurns replaces the rows they are
    // read from.
    E_NobatName->setText(Turns->value(row, u"PS_Name"_s).toString());
    E_AzTime->setText(Turns->value(row, u"AzTime"_s).toString());
    E_TaTime->setText(Turns->value(row, u"TaTime"_s).toString());
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(DELETE FROM TmpDSchedule WHERE RowId = :R)sql"_s);
    q.setParam(u"R"_s, Turns->value(row, u"RowId"_s));
    q.execSql();
    refreshTurns();
}

// ---- Keys and closing ---------------------------------------------------------------------------------

void TFPos_NE::OkClick()
{
    switch (page()) {
    case Page::Station:
        return StationCheck();
    case Page::Cashier:
        return CashierCheck();
    case Page::Group:
        return GroupCheck();
    case Page::Schedule:
        return ScheduleCheck();
    }
}

// The field whose text stands for "something was entered" when the form is left with Escape.
QWidget* TFPos_NE::keyField() const
{
    switch (page()) {
    case Page::Station:
        return E_ChName;
    case Page::Cashier:
        return E_ChrFamil;
    case Page::Group:
        return E_LevelName;
    case Page::Schedule:
        return E_SHName;
    }
    return E_ChName;
}

// Asks before leaving only if the page's key field holds text, and returns false when the user
// stays. Leaving gives MrAbort, which a caller can tell from the MrCancel of the cancel button.
bool TFPos_NE::pressEscape()
{
    const auto* key = qobject_cast<const QLineEdit*>(keyField());
    if (key && !key->text().trimmed().isEmpty() &&
        AskMessage(u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return false;
    done(MrAbort);
    return true;
}

// QDialog calls this when the window is closed by its frame; the result is then MrCancel, the same
// as for the cancel button.
void TFPos_NE::reject()
{
    done(MrCancel);
}

void TFPos_NE::focusFirst()
{
    switch (page()) {
    case Page::Station:
        return E_ChName->setFocus();
    case Page::Cashier:
        return E_ChrFamil->setFocus();
    case Page::Group:
        return E_LevelName->setFocus();
    case Page::Schedule:
        // With the header closed, the schedule name cannot take the focus, so typing starts at the
        // turn's name.
        return (E_SHName->isEnabled() ? E_SHName : E_NobatName)->setFocus();
    }
}

void TFPos_NE::showEvent(QShowEvent* event)
{
    // The base class goes first; the page must have been chosen by showPage before, as the first
    // field depends on it.
    QDialog::showEvent(event);
    focusFirst();
}

void TFPos_NE::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class, whose own answer to Escape is reject, with no question and
    // another result.
    if (event->key() == Qt::Key_Escape) {
        pressEscape();
        return;
    }
    if (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier)) {
        OkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Moves on from a field on Enter. True means the key is used up, even where the focus stays
// because the field is not filled; false means the widget has no place in the order, and the key
// goes on to the usual handling.
bool TFPos_NE::enterFrom(QWidget* field)
{
    // Widgets that are not line edits, such as combos, ticks and lists, count as filled and can be
    // left at any time.
    const auto filled = [](QWidget* w) {
        const auto* box = qobject_cast<QLineEdit*>(w);
        return !box || !typed(box).isEmpty();
    };
    const auto go = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    if (!filled(field))
        return true; // a text field moves on only once it holds text
    // Station.
    if (field == E_ChName)
        return go(E_ChPlace);
    if (field == E_ChPlace)
        return go(E_PCName);
    if (field == E_PCName)
        return go(E_chIp);
    // The left side of the "or" swallows the key and stays while no address is entered; only
    // otherwise does go run and move the focus. The copy counts use the same form for "0".
    if (field == E_chIp)
        return E_chIp->displayText().replace(u'_', u'0') == kEmptyAddress || go(CH_P1);
    // A ticked box leads into its own fields, an unticked one past them, since they are disabled
    // and could not take the focus. The second printer and the devices follow the same pattern.
    if (field == CH_P1)
        return go(CH_P1->isChecked() ? static_cast<QWidget*>(Co_P1name) : CH_P2);
    if (field == Co_P1name)
        return go(Cx_RepName1);
    if (field == Cx_RepName1)
        return go(E_P1Qty);
    if (field == E_P1Qty)
        return E_P1Qty->text() == u"0"_s || go(CH_P2);
    if (field == CH_P2)
        return go(CH_P2->isChecked() ? static_cast<QWidget*>(Co_P2Name) : Ch_MoneyBox);
    if (field == Co_P2Name)
        return go(Cx_RepName2);
    if (field == Cx_RepName2)
        return go(E_P2Qty);
    if (field == E_P2Qty)
        return E_P2Qty->text() == u"0"_s || go(Ch_MoneyBox);
    if (field == Ch_MoneyBox)
        return go(Ch_MoneyBox->isChecked() ? static_cast<QWidget*>(E_CHPort) : Ch_Display);
    if (field == E_CHPort)
        return go(Ch_Display);
    if (field == Ch_Display)
        return go(Ch_Display->isChecked() ? static_cast<QWidget*>(E_DPort) : Ch_Balance);
    if (field == E_DPort)
        return go(Ch_Balance);
    if (field == Ch_Balance)
        return go(Ch_Balance->isChecked() ? static_cast<QWidget*>(E_BPort) : L_Anbar);
    if (field == E_BPort)
        return go(L_Anbar);
    if (field == L_Anbar)
        return go(L_Coustomer);
    // Enter on the last station field confirms the page, as if OK had been pressed.
    if (field == L_Coustomer) {
        StationCheck();
        return true;
    }
    // Cashier.
    const QList<QWidget*> cashier{E_ChrFamil, E_ChrName, E_ChrUser, E_ChrPass,
                                  E_ChrRPas,  L_Level,   CHR_Active};
    if (const qsizetype at = cashier.indexOf(field); at >= 0) {
        if (field == CHR_Active) {
            CashierCheck();
            return true;
        }
        // The index stays in range because CHR_Active, the last entry, has already returned above.
        return go(cashier[at + 1]);
    }
    // Group.
    if (field == E_LevelName)
        return go(CH_Emkan);
    if (field == CH_Emkan)
        return go(CH_Access);
    if (field == CH_Access)
        return go(BtnOk);
    // Schedule.
    const QList<QWidget*> schedule{E_SHName, E_SHDesc, E_Azdate, E_Tadate, E_NobatName, E_AzTime, E_TaTime};
    if (const qsizetype at = schedule.indexOf(field); at >= 0) {
        // After the end time comes the add button when a list is being built, so the turn can be
        // added from the keyboard; otherwise OK.
        if (field == E_TaTime)
            return go(BitBtn2->isEnabled() ? BitBtn2 : BtnOk);
        QWidget* next = schedule[at + 1];
        // Passes over closed fields and stops at E_TaTime at the latest, so the index cannot run
        // off the list. With kind 2, Enter on E_Tadate finds the three turn fields closed and ends
        // at BtnOk.
        while (!next->isEnabled() && next != E_TaTime)
            next = schedule[schedule.indexOf(next) + 1];
        return go(next->isEnabled() ? next : BtnOk);
    }
    return false;
}

bool TFPos_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // Enter with a modifier is left alone; the keypad's Enter counts only without the keypad
        // modifier in its flags.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier && w && enterFrom(w))
            return true;
        // Insert in a template box opens the file chooser for that printer, the same as its browse
        // button.
        if (key->key() == Qt::Key_Insert && (watched == Cx_RepName1 || watched == Cx_RepName2)) {
            chooseTemplate(watched == Cx_RepName1 ? 1 : 2);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && (watched == E_Azdate || watched == E_Tadate)) {
        // The century is given: the month and day are typed over.
        auto* box = static_cast<QLineEdit*>(watched);
        // Queued because the filter runs before the box handles the focus event itself, which
        // could replace a selection made now. Position 5 is the first digit of the month in
        // "1403/05/12", and the length reaches past the end, so the rest of the date is selected.
        QMetaObject::invokeMethod(
            box, [box] { box->setSelection(5, 8); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}
