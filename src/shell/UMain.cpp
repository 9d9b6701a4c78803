/*
 * Builds the program's main window and carries the user from start-up to work. The constructor
 * makes the named actions first and then hangs them in the menus and the ribbon, so a menu entry
 * and its ribbon button are one object, enabled and disabled together. The first showing fills in
 * the company, then queues an activation that runs the login, starts the lock timer and makes the
 * start-up checks. After that, OpenForm and the MDI helpers create, place and find the child
 * windows. Other folders reach the window through operations registered by name and through an MDI
 * host object, both of which tolerate its destruction.
 */
#include "UMain.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/data/UDM_Outlet.h"
#include "core/platform/NetUtils.h"
#include "core/platform/ScreenMetrics.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ProgramBackgrounds.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The form name under which errors caught in these methods are logged.
const QString kMainForm = u"TMainForm"_s;

// A ribbon entry: an action by name, or a sub-menu of actions.
struct RibbonEntry {
    // The object name that action() looks up, not a caption. When it is set, the ribbon builder
    // ignores the two other fields.
    const char* action;             // null for a sub-menu
    const char* menuCaption;        // the sub-menu's caption
    // May hold further sub-menus, since the entries are of the same type; the ribbon builder
    // follows them to whatever depth they have.
    std::vector<RibbonEntry> items; // the sub-menu's entries
};
struct RibbonTab {
    const char* caption;
    std::vector<std::vector<RibbonEntry>> groups;
};

// Keeps the pointer without copying the text, so the name must outlive the table; the string
// literals used below do.
RibbonEntry A(const char* name)
{
    return {name, nullptr, {}};
}
// An entry with a null action is what tells the ribbon builder to make a menu instead of placing
// an action.
RibbonEntry M(const char* caption, std::vector<RibbonEntry> items)
{
    return {nullptr, caption, std::move(items)};
}

// The ribbon's tabs and their groups (the groups have no captions).
const std::vector<RibbonTab>& ribbonTabs()
{
    // Built at the first call and shared afterwards. A name may stand in several places:
    // Rep_CashierWork and BarCodePrint appear in both menus of the first tab, and both places show
    // the same action. Names are read as Latin-1 and captions as UTF-8. A name that no action
    // bears leaves no gap and gives no message; the entry is skipped.
    static const std::vector<RibbonTab> tabs = {
        {"تعاریف",
         {{A("NewGuys")},
          {A("NewBank"), A("NewDaramad"), A("NewHazineh"), A("NewCash")},
          {A("NewKala")},
          {M("سیستم فروشگاهی",
             {M("گزارشات فروشگاهی", {A("RepSoratHesabCashier"), A("RepMaker"), A("Rep_CashWork"),
                                     A("Rep_CashierWork"), A("Rep_FWork")}),
              A("Close_Shift"), A("PayCashier"), A("BarCodePrint")})},
          {M("سیستم خرده فروشی", {A("Rep_CashierWork"), A("BarCodePrint")})}}},
        {"اسناد حسابداری",
         {{A("EditSanad"), A("NewSanad"), A("FixSanad")},
          {A("NOtBalancSanad"), A("EstandardSanad")},
          {A("SortSanad")}}},
        {"انبارداری", {{A("Factor_Kasry"), A("Factor_Masraf"), A("Factor_Zayeat")}, {A("StockTaking")}}},
        {"وجه نقد و بانک",
         {{A("AutoAmaliat")},
          {A("New_DaryafteVajh"), A("NewPardakhteVajh")},
          {A("D_Cheqe"), A("P_Cheqe"), A("ReturnCheqe")},
          {A("SetInFlow"), A("CSC_InFlow")}}},
        {"گزارشات",
         {{A("RepDaftarHesab")},
          {A("RepVKharid"), A("RepVForosh")},
          {A("Bill_Guy"), A("RepListBedehKaran"), A("Rep_D_Cheqe")},
          {A("Kardex_Kala"), A("Rep_PriceList"), A("MojodiInAllAnbar")},
          {A("RepReviewDailyWork")}}},
        {"اعمال ویژه", {{A("Assest")}, {A("NewPersonell")}, {A("SendSmsToGroup")}}},
        {"ملزومات",
         {{M("راهنمايي", {A("Help"), A("About")}), A("Tele"), A("Calc"), A("backup"), A("change_Year"),
           A("Change_Company"), A("dxBarLargeButton10"), A("ExitApp")}}},
    };
    return tabs;
}

// Captions of the ribbon's actions until the action table gives them their handlers.
const std::vector<std::pair<const char*, const char*>>& ribbonCaptions()
{
    // These actions are made without a handler and therefore start disabled. A name that buildMenu
    // has already given a handler must not be listed here: AddAction would find the existing
    // action, keep its old caption and disable it.
    static const std::vector<std::pair<const char*, const char*>> captions = {
        {"NewGuys", "تعريف اشخاص و شرکتها"},
        {"NewBank", "تعريف بانکها و مشاهده صورتحساب"},
        {"NewDaramad", "تعريف درامدها و مشاهده صورتحساب"},
        {"NewHazineh", "تعريف هزينه ها و مشاهده صورتحساب"},
        {"NewCash", "تعريف صندوقها و مشاهده صورتحساب"},
        {"NewKala", "تعريف کالاها"},
        {"RepSoratHesabCashier", "صورت حساب صندوقدار"},
        {"RepMaker", "گزارش عملکرد سازندگان کالا"},
        {"Rep_CashWork", "گزارش كاركرد يك صندوق"},
        {"Rep_CashierWork", "گزارش كاركرد يك صندوقدار"},
        {"Rep_FWork", "گزارش كاركرد در محدوده زماني"},
        {"Close_Shift", "بستن شيفت و دريافت وجه فروش از صندوقداران"},
        {"PayCashier", "دریافت و پرداخت وجه دستی به صندوقدار"},
        {"BarCodePrint", "چاپ بارکد"},
        {"EditSanad", "ورود داده - ويرايش سند"},
        {"NewSanad", "ايجاد سند حسابداري جديـــد"},
        {"FixSanad", "ليست جامع اسناد حسابداري"},
        {"NOtBalancSanad", "ليست اسناد غير تــــــــراز"},
        {"EstandardSanad", "شکل استاندارد اسناد قطعي"},
        {"SortSanad", "چينش اسناد حسابداري"},
        {"Factor_Kasry", "ثبت فاکتور کسري کالا"},
        {"Factor_Masraf", "ثبت فاکتور مصرف کالا"},
        {"Factor_Zayeat", "ثبت فاکتور ضايعات"},
        {"StockTaking", "عمليات انبارگرداني"},
        {"AutoAmaliat", "عمليات حسابداري خودکار"},
        {"New_DaryafteVajh", "دريـــــافت وجـــــه"},
        {"NewPardakhteVajh", "پــــرداخت وجـــــه"},
        {"D_Cheqe", " عمليات بر روي اسناد دريافتــــــي"},
        {"P_Cheqe", " عمليات بر روي اسناد پرداختـــــي"},
        {"ReturnCheqe", "عمليات بر روي چک هاي برگشتي"},
        {"SetInFlow", "در جريان وصول گذاشتن چک"},
        {"CSC_InFlow", "وصول چکهاي در جريان وصول"},
        {"RepDaftarHesab", "گزارش دفتر حساب"},
        {"RepVKharid", "گزارش خريد برحسب گروه، بخش، سازنده كالا"},
        {"RepVForosh", "گزارش فروش برحسب گروه، بخش، سازنده كالا"},
        {"Bill_Guy", "صورتحساب اشخاص تجاري"},
        {"RepListBedehKaran", "ليست بدهکاران"},
        {"Rep_D_Cheqe", "گزارش اسناد دريافتي"},
        {"Kardex_Kala", "کاردکس کالا"},
        {"Rep_PriceList", "ليست قيمت كالاهاي موجود"},
        {"MojodiInAllAnbar", "موجودي يک کالا در تمام انبار ها"},
        {"RepReviewDailyWork", "گزارش خلاصه کارکرد روز"},
        {"Assest", "تعريف دارايي هاي ثابت"},
        {"NewPersonell", "امور مربوط به پرسنل و کارکنان"},
        {"SendSmsToGroup", "ارسال پيام كوتاه براي مخاطبين"},
        {"Help", "کمک برنامه"},
        {"Tele", "دفترچه تلفن"},
        {"Calc", "ماشين حساب"},
    };
    return captions;
}

// The top-level entries of the main menu, in order; the action table fills them.
const char* const kTopMenus[] = {
    "&تعاريف برنامه", "&اسناد حسابداري", "&انبارداري",     "عملیات شعب",     "&مديريت وجه نقد و بانک",
    "&گزارشات",       "اعمال &ويژه",     "مديريت &برنامه", "امکانات ا&ضافي", "درباره برنام&ه",
};

} // namespace

// The order of the steps matters. The ribbon looks up actions that buildMenu makes, and FormCreate
// writes to the status bar and resizes the window, which needs the ribbon and the MDI area. The
// global pointer and the named operations are published after that, when the widgets they reach
// exist.
TMainForm::TMainForm(MainFormServices services, std::unique_ptr<IdleClock> idleClock, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)), m_idleClock(std::move(idleClock))
{
    setObjectName(u"MainForm"_s);
    // A caller may supply its own idle clock; without one the input-based clock is used, so the
    // member is not null afterwards.
    if (!m_idleClock)
        m_idleClock = std::make_unique<InputIdleClock>();
    // Created stopped. FormActivate starts it after a successful login, so there are no lock ticks
    // while nobody is logged in.
    LockTimer = new QTimer(this);
    LockTimer->setObjectName(u"LockTimer"_s);
    LockTimer->setInterval(1000);
    connect(LockTimer, &QTimer::timeout, this, &TMainForm::LockTimerTimer);
    // Later activations are the user coming back to the program; the closing of the program's own
    // dialogs is none, or the questions of the first activation would repeat without end.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            // Leaving the program counts only after FormActivate has run once. Before that the
            // showing has its own activation queued, and a return would add a second one.
            m_awayFromProgram = m_activatedOnce;
        } else if (m_awayFromProgram) {
            // Cleared before the call is queued, so one absence leads to one activation. The call
            // waits for the event loop because FormActivate may open modal dialogs, which should
            // not run inside the state signal.
            m_awayFromProgram = false;
            QTimer::singleShot(0, this, &TMainForm::FormActivate);
        }
    });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    dxRibbon1 = new QTabWidget(central);
    dxRibbon1->setObjectName(u"dxRibbon1"_s);
    dxRibbon1->setDocumentMode(true);
    m_companyPanel = new QWidget(dxRibbon1);
    auto* companyLayout = new QHBoxLayout(m_companyPanel);
    companyLayout->setContentsMargins(8, 0, 8, 0);
    RzLabel1 = new QLabel(m_companyPanel);
    RzLabel1->setObjectName(u"RzLabel1"_s);
    RzLabel2 = new QLabel(m_companyPanel);
    RzLabel2->setObjectName(u"RzLabel2"_s);
    IM_Logo = new QLabel(m_companyPanel);
    IM_Logo->setObjectName(u"IM_Logo"_s);
    companyLayout->addWidget(IM_Logo);
    companyLayout->addWidget(RzLabel1);
    companyLayout->addWidget(RzLabel2);
    // The logo, company name and year share the tab row instead of taking a row of their own.
    dxRibbon1->setCornerWidget(m_companyPanel, Qt::TopLeftCorner);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(u"MDIClient"_s);
    layout->addWidget(dxRibbon1);
    // The stretch factor gives the MDI area the height that the ribbon leaves.
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);

    buildMenu();
    buildRibbon();
    buildStatusBar();
    FormCreate();
    MainForm = this;
    registerMainFormOperations(this);
    attachAccessMenus();
}

// The access menus are detached while the window's members still exist. The comparison protects a
// later main form: if another instance has taken over the global pointer, destroying this one
// leaves that instance's registrations alone.
TMainForm::~TMainForm()
{
    detachAccessMenus();
    if (MainForm == this) {
        unregisterMainFormOperations();
        MainForm = nullptr;
    }
}

// Menus are addressed by paths of captions joined with a slash. The first use of a path creates
// it, so the caption text, including its ampersand, has to be identical wherever the same menu is
// meant.
void TMainForm::buildMenu()
{
    // menuAt appends what it does not find, so asking for the top menus first, in table order,
    // fixes their order on the menu bar before a deeper path can create one early.
    for (const char* caption : kTopMenus)
        menuAt(QString::fromUtf8(caption));
    const QString access = u"مديريت &برنامه/تنظيمات دسترسي به اطلاعات"_s;
    const QString multi = access + u"/چند شرکتي"_s;
    // The sub-menus the rights switch as a whole.
    menuAt(multi)->setObjectName(u"MultiCompanyMenu"_s);
    // The object names set on these menus are how code finds them without knowing their captions;
    // a menu made by menuAt has none by itself.
    menuAt(u"مديريت &برنامه/تنظيمات برنامه"_s)->setObjectName(u"ProgramOptionsMenu"_s);
    menuAt(u"مديريت &برنامه/تنظيم کاربران برنامه"_s)->setObjectName(u"UserOptionsMenu"_s);
    menuAt(u"&گزارشات/صورتهاي مالي و اساسي"_s)->setObjectName(u"FinancialStatementsMenu"_s);
    AddAction(u"change_Year"_s, u"تغيير سال مالي فعال"_s, access, [this] { change_YearExecute(); });
    AddAction(u"Change_Company"_s, u"تغيير شرکت فعال"_s, multi, [this] { Change_CompanyExecute(); });
    AddAction(u"CreateNewCompany"_s, u"ايجاد حساب براي شرکت جديد"_s, multi,
              [this] { CreateNewCompanyExecute(); });
    const QString management = u"مديريت &برنامه"_s;
    AddAction(u"backup"_s, u"پشتيبان گيري از اطلاعات"_s, management, [this] { backupExecute(); });
    AddAction(u"Restore"_s, u"بازيابي اطلاعات"_s, management, [this] { RestoreExecute(); });
    AddAction(u"LockApp"_s, u"قفل کردن برنامه"_s, management, [this] { LockAppExecute(); });
    QAction* exitAction =
        AddAction(u"ExitApp"_s, u"خروج از برنامه"_s, management, [this] { ExitAppExecute(); });
    exitAction->setShortcut(QKeySequence(u"Ctrl+F4"_s));
    AddAction(u"About"_s, u"در باره برنامه"_s, u"درباره برنام&ه"_s, [this] { AboutExecute(); });
    // The ribbon's own lock button; the head-office exchange entry, whose visibility decides the outlet
    // start, belongs to the outlet operations menu.
    AddAction(u"dxBarLargeButton10"_s, u"قفل نرم افزار"_s, {}, [this] { LockAppExecute(); });
    // Added without a handler, so it is disabled here but still visible. startOutlet asks for its
    // visibility, not whether it is enabled.
    AddAction(u"GetDataFromServer"_s, u"ارتباط با مرکز و بروزرسانی اطلاعات"_s, u"عملیات شعب"_s);
    for (const auto& [name, caption] : ribbonCaptions())
        AddAction(QString::fromLatin1(name), QString::fromUtf8(caption), {});
}

// Turns the ribbon table into one toolbar for each tab. Top-level actions become toolbar buttons
// and top-level sub-menus become buttons with a popup; deeper levels become nested menus. It
// creates no actions, so buildMenu must have run before it.
void TMainForm::buildRibbon()
{
    for (const RibbonTab& tab : ribbonTabs()) {
        auto* bar = new QToolBar(dxRibbon1);
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Held in a std::function so that the lambda can call itself for nested sub-menus. It
        // captures by reference and is used only within this pass of the loop, while what it
        // refers to is still alive.
        std::function<void(QMenu*, const RibbonEntry&)> addToMenu = [&](QMenu* menu, const RibbonEntry& e) {
            if (e.action) {
                // A name without an action is passed over, so a table entry can precede the action
                // it names without leaving an empty menu line.
                if (QAction* a = action(QString::fromLatin1(e.action)))
                    menu->addAction(a);
                return;
            }
            QMenu* sub = menu->addMenu(QString::fromUtf8(e.menuCaption));
            for (const RibbonEntry& item : e.items)
                addToMenu(sub, item);
        };
        bool firstGroup = true;
        for (const auto& group : tab.groups) {
            // Separators go between groups, not before the first: the five groups of the first tab
            // get four.
            if (!firstGroup)
                bar->addSeparator();
            firstGroup = false;
            for (const RibbonEntry& e : group) {
                if (e.action) {
                    if (QAction* a = action(QString::fromLatin1(e.action)))
                        bar->addAction(a);
                    continue;
                }
                auto* button = new QToolButton(bar);
                button->setText(QString::fromUtf8(e.menuCaption));
                // A click anywhere on the button opens the menu, as the button has no action of
                // its own to run.
                button->setPopupMode(QToolButton::InstantPopup);
                // Owned by the button: setMenu does not take ownership, so the parent is what
                // frees the menu.
                auto* menu = new QMenu(button);
                for (const RibbonEntry& item : e.items)
                    addToMenu(menu, item);
                button->setMenu(menu);
                bar->addWidget(button);
            }
        }
        dxRibbon1->addTab(bar, QString::fromUtf8(tab.caption));
    }
}

void TMainForm::buildStatusBar()
{
    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(u"StatusPanel0"_s);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(u"StatusPanel1"_s);
    // Keeps the date that FormCreate puts here in left-to-right order although the program's text
    // is right-to-left.
    StatusPanel1->setLayoutDirection(Qt::LeftToRight);
    StatusUser = new QLabel(this);
    StatusUser->setObjectName(u"StatusUser"_s);
    // The stretch gives the message panel the free width; the user and date panels are permanent
    // widgets, which a temporary status bar message does not cover.
    statusBar()->addWidget(StatusPanel0, 1);
    statusBar()->addPermanentWidget(StatusUser);
    statusBar()->addPermanentWidget(StatusPanel1);
    statusBar()->setSizeGripEnabled(false);
}

// Walks the path from the menu bar downwards and creates each missing level. For "A/B" it finds or
// adds A on the bar, then B inside A, and returns B. An empty path returns null. A slash cannot be
// part of a caption, and empty parts, such as those of a doubled slash, are dropped.
QMenu* TMainForm::menuAt(const QString& menuPath)
{
    const QStringList parts = menuPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QMenu* current = nullptr;
    for (const QString& part : parts) {
        const QList<QAction*> entries = current ? current->actions() : menuBar()->actions();
        QMenu* found = nullptr;
        // Entries without a sub-menu are passed over, so a plain action with the same caption is
        // not mistaken for the menu. If two menus carry the caption, the last one is taken.
        for (QAction* entry : entries)
            if (entry->menu() && entry->text() == part)
                found = entry->menu();
        if (!found)
            found = current ? current->addMenu(part) : menuBar()->addMenu(part);
        current = found;
    }
    return current;
}

// Searches the window's direct children, which is where AddAction puts its actions; actions
// belonging to menus or toolbars are not found. The result is null for an unknown name, and
// callers have to test for it.
QAction* TMainForm::action(const QString& name) const
{
    for (QAction* a : findChildren<QAction*>(name, Qt::FindDirectChildrenOnly))
        return a;
    return nullptr;
}

// Can be called again for the same name. The existing action then keeps its caption and is added
// to the further menu, so one action can stand in several places. The handler argument still
// counts: a new one replaces the old, and an empty one disables the action.
QAction* TMainForm::AddAction(const QString& name, const QString& caption, const QString& menuPath,
                              std::function<void()> handler)
{
    QAction* a = action(name);
    if (!a) {
        a = new QAction(caption, this);
        a->setObjectName(name);
        a->setStatusTip(caption);
        // Connected when the action is created and not on later calls, so a repeated AddAction
        // does not stack up connections. The tip is read at the time of hovering and follows later
        // changes.
        connect(a, &QAction::hovered, this, [this, a] { setStatusText(a->statusTip()); });
    }
    if (!menuPath.isEmpty())
        menuAt(menuPath)->addAction(a);
    if (handler)
        SetActionHandler(name, std::move(handler));
    else
        a->setEnabled(false);
    return a;
}

// Connects an action to its work and enables it. An unknown name is ignored, so the action has to
// be added first.
void TMainForm::SetActionHandler(const QString& name, std::function<void()> handler)
{
    QAction* a = action(name);
    if (!a)
        return;
    // Drops the earlier connections of this signal, so a new handler replaces the old one instead
    // of running beside it. The hover connection is untouched.
    a->disconnect(SIGNAL(triggered(bool)));
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    // Read by SetCompanyProp, which switches on for an editable year just those actions that bear
    // this mark. Without it the action would keep the state it has here whatever the year.
    a->setProperty("hasHandler", true);
    a->setEnabled(true);
}

void TMainForm::setStatusText(const QString& text)
{
    StatusPanel0->setText(text);
}

// Sets the size, logo, date and title before the first showing. It works without the master
// module: the screen size then comes from the platform and the logo stays empty.
void TMainForm::FormCreate()
{
    const QSize screen =
        FDM0 && !FDM0->ScreenSize.isEmpty() ? FDM0->ScreenSize : platform::primaryScreenSize();
    QSize size(kDesignWidth, kDesignHeight);
    // The design size belongs to an 800 by 600 screen and is scaled with each side: 1600 by 1200
    // doubles both. Multiplying before dividing keeps the fraction that integer division of the
    // factor would lose. A screen 800 wide, or one of unknown width, keeps the design size.
    if (screen.width() != 800 && screen.width() > 0)
        size = QSize(screen.width() * size.width() / 800, screen.height() * size.height() / 600);
    // The design size scaled up is larger than the screen: where the window is not maximised (no window
    // manager, or until it acts) its right-hand side, where a right-to-left menu and ribbon begin, would
    // lie past the screen's edge.
    if (const QScreen* on = this->screen()) {
        const QRect available = on->availableGeometry();
        size = size.boundedTo(available.size());
        move(available.topLeft());
    }
    resize(size);
    statusBar()->setToolTip({});
    if (FDM0 && !FDM0->MainLogo.isNull()) {
        SetMainLogo(FDM0->MainLogo);
        FDM0->MainLogo = QImage(); // the main form keeps the only copy
    }
    // The clock can be supplied from outside; the system's time is the fallback.
    StatusPanel1->setText(DateToSolarStr(m_services.now ? m_services.now() : QDateTime::currentDateTime()));
    setWindowTitle(u" نرم افزار جامع مالي و بازرگاني Orvantis ، نسخه شعبه - "_s + kProgramVersion + u"  "_s +
                   kReleaseDate);
    // Set after the resize, so the size computed above remains the one the window returns to when
    // it is no longer maximised. The other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    CloseForUpdate = false;
}

// Show events also come when the window is restored or shown again. The flag limits the sizing,
// the company display and the queued login to the first.
void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        keepOnScreen();
        FormShow();
        // The first activation shows modal dialogs: it runs once the showing has been handled.
        QTimer::singleShot(0, this, &TMainForm::FormActivate);
    }
}

void TMainForm::keepOnScreen()
{
    // A window manager that maximises the window gives it the screen; without one the frame, known only
    // now, must fit the screen too.
    const QScreen* on = screen();
    if (!on || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect available = on->availableGeometry();
    // What the title bar and borders add to the client size. The client must leave room for it:
    // with 1366 by 728 available and a frame adding 2 by 30, the client is cut to at most 1364 by
    // 698.
    const QSize frame = frameGeometry().size() - size();
    const QSize fit = size().boundedTo(available.size() - frame);
    if (fit != size())
        resize(fit);
    // Read again after the resize, as the position limits depend on the new frame size. The added
    // 1 allows for QRect's inclusive right edge: on a screen from 0 to 1365, a frame 1000 wide may
    // start at 366 at most and then ends at 1365.
    QRect placed = frameGeometry();
    // The top left corner stays on the screen even when the window cannot be made that small.
    placed.moveTopLeft(
        QPoint(qBound(available.left(), placed.left(), available.right() - placed.width() + 1),
               qBound(available.top(), placed.top(), available.bottom() - placed.height() + 1)));
    move(placed.topLeft());
}

void TMainForm::FormShow()
{
    SetCompanyProp();
    applyMenuFontAndBackground();
}

// Reads the active company's menu font and background picture. It runs at the first showing and
// can be called again as a named operation once a company is chosen. Without a connected master
// database or a company it changes nothing.
void TMainForm::applyMenuFontAndBackground()
{
    if (!FDM0 || !FDM0->MDB_Connection || !FDM0->MDB_Connection->connected() || FDM0->Active_Co_Id == 0)
        return;
    try {
        TMSQuery q(this);
        q.setConnection(FDM0->MDB_Connection);
        q.setSqlText(uR"sql(
                SELECT MenuFontName, MenuFontSize, MenuFontStyle, BG_Index
                FROM Co_Options WHERE Co_Id = :Co)sql"_s);
        q.setParam(u"Co"_s, FDM0->Active_Co_Id);
        q.open();
        // A company without an options row keeps the present font and background.
        if (q.isEmpty())
            return;
        const QString fontName = q.fieldByName(u"MenuFontName"_s).asString().trimmed();
        // A font family not installed here is ignored, so the menu keeps its present font instead
        // of a substitute chosen by Qt.
        if (!fontName.isEmpty() && QFontDatabase::hasFamily(fontName)) {
            QFont font(fontName, q.fieldByName(u"MenuFontSize"_s).asInteger());
            // The style is a set of letters in one text: "BU" gives bold and underlined, an empty
            // text gives a plain font. The letters are tested in upper case.
            const QString style = q.fieldByName(u"MenuFontStyle"_s).asString();
            font.setBold(style.contains(QLatin1Char('B')));
            font.setItalic(style.contains(QLatin1Char('I')));
            font.setUnderline(style.contains(QLatin1Char('U')));
            menuBar()->setFont(font);
        }
        // Stored before the next call, which paints from this member. A null picture leads to the
        // plain background.
        Image1 = ProgramBackgroundPicture(q.fieldByName(u"BG_Index"_s).asInteger());
        SetBackgroundVisible(!Image1.isNull());
    } catch (const std::exception& e) {
        // The failure is logged and goes no further, so unreadable display settings do not stop
        // the window from opening.
        LogFormError(kMainForm, e);
    }
}

// The logo is brought to a height of 40 pixels in proportion: 200 by 100 becomes 80 by 40. A null
// image removes the logo shown before.
void TMainForm::SetMainLogo(const QImage& logo)
{
    if (logo.isNull())
        IM_Logo->clear();
    else
        IM_Logo->setPixmap(QPixmap::fromImage(logo.scaledToHeight(40, Qt::SmoothTransformation)));
}

// The picture is stretched to the area's present size without keeping its proportions. Asking for
// it while none is loaded gives the plain dark background, so callers need not check first.
void TMainForm::SetBackgroundVisible(bool visible)
{
    if (visible && !Image1.isNull())
        m_mdi->setBackground(QBrush(Image1.scaled(m_mdi->size())));
    else
        m_mdi->setBackground(palette().brush(QPalette::Dark));
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Recomputes the space that forms and dialogs are centred in and that the login receives. With a
// central widget 700 high and a ribbon 120 high, the height is 700 - 120 - 19 = 561.
void TMainForm::FormResize()
{
    const QRect client = centralWidget() ? centralWidget()->geometry() : rect();
    MdiClientHeight = client.height() - dxRibbon1->height() - 19;
    MdiClientWidth = client.width();
}

// Runs after the first showing and again when the user returns to the program. Until a login
// succeeds, an activation may offer to create the first company or run the login; after it,
// further activations return early.
void TMainForm::FormActivate()
{
    // The dialogs below run their own event loops, in which another queued activation can arrive.
    // This test makes that nested call return instead of opening a second login over the first.
    if (m_activating)
        return;
    m_activating = true;
    m_activatedOnce = true;
    // Clears the flag on whichever return is taken and also on an exception; a flag left set would
    // block later activations.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_activating};

    // A connected master database without an active database name means that no company exists
    // yet. This does not depend on m_firstActivation, so the question returns at later activations
    // until there is one.
    if (FDM0 && FDM0->AcitveDbName.isEmpty() && FDM0->MDB_Connection && FDM0->MDB_Connection->connected()) {
        ShowInfoMessage(u"هيچ شرکتي براي برنامه تعريف نشده است\r\n"
                        "در ابتدا اطلاعات شرکت يا فروشگاه خود را ايجاد نماييد"_s);
        bool ran = false;
        // An operation that ran and returned no value counts as success; only a valid answer that
        // converts to false is a refusal.
        const QVariant created = CallFormOperation(u"CreateFirstCompany"_s, {}, &ran);
        // Telling the user the company was made is only true when the creation ran and did not refuse.
        if (!ran || (created.isValid() && !created.toBool()))
            return;
        if (AskMessage(u"اطلاعات شرکت مورد نظر به درستي ايجاد شد\r\n"
                       "براي اجراي محدوديتهاي گروهي کاربر بايد برنامه را مجدداً راه اندازي نماييد\r\n"
                       "آيا مايل به خروج از برنامه مي باشيد؟"_s,
                       MsgConfirmation, MbYesNo) == MrYes)
            m_services.terminate();
        // Declining to exit still ends this activation without a login. m_firstActivation stays
        // true, so a later activation can go on to the login once the active database name is set.
        return;
    }
    if (!m_firstActivation)
        return;

    // Without a login service nothing below runs either: the timer stays stopped and the window
    // counts as not yet activated.
    if (!m_services.runLogin)
        return;
    if (!m_services.runLogin(this, MdiClientWidth)) {
        // The login closed without a user (its exit, or a refusal that ends the program): no work can go
        // on in a main form nobody is logged into.
        m_services.terminate();
        return;
    }
    // Set after the login has succeeded, so an activation that ended earlier does not use up the
    // first one.
    m_firstActivation = false;
    LockTimer->start();
    // Already called at the showing, but the login may have changed the company, the year or
    // whether it can be edited, so labels and actions are brought up to date.
    SetCompanyProp();
    checkClock();
    if (FDM2) {
        FDM2->CreateAssistant(m_mdi);
        FDM2->ShowXmanList();
    }
    if (FDM2 && FDM2->TaskReminderIsActive)
        CallFormOperation(u"FindReminderJob"_s);
    if (CoOptions.ShowAutoUpdateOnStart)
        runUpdateCheck();
    startOutlet();
    // The getting-started guide opens by itself until the user asks it not to.
    if (ShowTutorail && IsFormClassRegistered(u"TFDataPrimary"_s))
        if (QAction* guide = action(u"DataPrimary"_s); guide && guide->isEnabled())
            guide->trigger();
}

// Compares the clock with the last recorded date and only warns; work goes on. A clock at 9 May
// with a last date of 10 May gives the message, an equal time does not, and an unset date skips
// the check.
void TMainForm::checkClock()
{
    if (LastDateOfRunApp.isValid() && m_services.now() < LastDateOfRunApp)
        ShowInfoMessage(u"در سيستم شما سندي با تاريخ بزرگتر از تاريخ جاري سيستم وجود دارد\r\n"
                        "بنابراين، لطفاً از صحت تاريخ سيستم خود مطمئن شويد."_s);
}

// Goes from local conditions to remote ones: first the local store, then the internet connection,
// then the service itself. The two local failures are told in the status bar, so a start without a
// network is not held up by a dialog.
void TMainForm::runUpdateCheck()
{
    if (!FDM2 || !FDM2->LocalStoreOpen()) {
        setStatusText(u" پایگاه داده داخلی بروز رسانی یافت نشد "_s);
        return;
    }
    if (!IsInternetConnected()) {
        setStatusText(u"اینترنت سیستم شما قطع است "_s);
        return;
    }
    // The update service's address, its reachability and the version query are the update subsystem's;
    // it answers how many new versions it stored, or a status text when the service did not answer.
    bool ran = false;
    // The answer's type carries its meaning: a text is a status to show, anything else is read as
    // the number of new versions. If the operation is not registered, the check ends without a
    // word.
    const QVariant found = CallFormOperation(u"CheckForUpdates"_s, {}, &ran);
    if (!ran)
        return;
    if (found.typeId() == QMetaType::QString) {
        setStatusText(found.toString());
        return;
    }
    // An answer that is not a number converts to 0 and so ends here as well, like "no new
    // version".
    if (found.toInt() < 1)
        return;
    // An update form that is already open is brought forward instead of opening a second one. The
    // form's parent is its MDI frame, and the area activates frames, not forms.
    if (QWidget* open = FindMdiForm(u"FGetUpdateData"_s)) {
        m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return;
    }
    runRegisteredDialog(u"TFGetUpdateData"_s, {});
}

// Once the user is logged in, reads the outlet's options and opens either their settings, when
// there are none, or the exchange dialog, when the options ask for it at start. It needs the
// exchange entry visible, the outlet and year modules present and the year connected.
void TMainForm::startOutlet()
{
    // The head-office exchange entry is hidden for users outside the administrators' group.
    QAction* exchange = action(u"GetDataFromServer"_s);
    if (!exchange || !exchange->isVisible() || !FDM_Outlet || !FDM1 || !FDM1->MSConnection1->connected())
        return;
    try {
        // A first start that went on without a restart made the module before the year connected.
        if (!FDM_Outlet->MsOZOption->connection())
            FDM_Outlet->DataModuleCreate();
        // An open data set would keep the rows it read earlier, so it is refreshed; a closed one
        // is opened.
        if (FDM_Outlet->MsOZOption->active())
            FDM_Outlet->MsOZOption->refresh();
        else
            FDM_Outlet->MsOZOption->open();
    } catch (const std::exception& e) {
        LogFormError(kMainForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        // The option row is read below from an open data set, so there is nothing to go on with
        // after a failure.
        return;
    }
    // The automatic prompt stays quiet while the settings form is absent from this build: the menu action
    // still says so, but a message at every administrator's login helps nobody.
    if (FDM_Outlet->MsOZOption->isEmpty()) {
        if (IsFormClassRegistered(u"TFOutletOption"_s))
            runRegisteredDialog(u"TFOutletOption"_s, {});
    } else if (FDM_Outlet->MsOZOption->fieldByName(u"ATrOnStart"_s).asBoolean())
        runRegisteredDialog(u"TFGetDataFromCenter"_s, {});
}

// Moves the dialog to the middle of the computed client size: with a client 1000 wide and a dialog
// 600 wide, x is 200. It must be called after whatever changes the dialog's size.
void TMainForm::CentreDialog(QWidget* dialog) const
{
    // A dialog never shown has no size of its own yet (its width() is a placeholder); it opens at its
    // layout's size, so it is centred by that. Placed by the placeholder, a large dialog ran off the
    // screen's right and bottom edges.
    dialog->ensurePolished();
    // A size set explicitly is respected. Otherwise the layout's hint is raised to the minimum and
    // then cut to the maximum, so the maximum decides if the two conflict.
    const QSize size =
        dialog->testAttribute(Qt::WA_Resized)
            ? dialog->size()
            : dialog->sizeHint().expandedTo(dialog->minimumSize()).boundedTo(dialog->maximumSize());
    dialog->move(std::abs(MdiClientWidth - size.width()) / 2, std::abs(MdiClientHeight - size.height()) / 2);
}

// Creates a registered form, hands it its properties and runs it until it closes; the pointer then
// frees it. A registered class that is not a dialog is created and freed without being shown.
void TMainForm::runRegisteredDialog(const QString& className, const QVariantMap& properties)
{
    std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(className, this));
    if (!form)
        return;
    // Set before centring and running, so the dialog has its values when it appears and a property
    // that affects its size is taken into account.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        form->setProperty(it.key().toUtf8().constData(), it.value());
    if (auto* dialog = qobject_cast<QDialog*>(form.get())) {
        CentreDialog(dialog);
        ModalRunner::exec(*dialog);
    }
}

// Gives a newly added form the standard class size, unless another form fills the area.
void TMainForm::ManageTheDisplayOfForms(QWidget* nameForm)
{
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList(QMdiArea::StackingOrder);
    // There may be no active window although forms are open. The last one in stacking order is the
    // topmost and stands in for it.
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    if (!active && !children.isEmpty())
        active = children.last();
    // With another form maximised the new one is not placed, since QMdiArea by default maximises
    // the window activated next, and a size given here would not be seen.
    if (active && active->widget() != nameForm && active->isMaximized())
        return;
    PlaceMdiForm(nameForm, QSize(FormWidthClass, FormHeightClass));
}

void TMainForm::PlaceAtOwnSize(QWidget* form)
{
    // A frame's size hint is its form's with the title bar and borders.
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // A widget without a layout may give an invalid hint of -1 by -1; the lower limit of 1 by 1
    // turns that into a usable size, which PlaceMdiForm then raises to the frame's minimum.
    PlaceMdiForm(form, (sub ? sub->sizeHint() : form->sizeHint()).expandedTo(QSize(1, 1)));
}

// Sizes and centres a form's frame within the MDI area. The minimum is applied first and the area
// last, so the area wins: 300 by 200 asked, a minimum of 400 by 250 and an area of 350 by 600 give
// 350 by 250.
void TMainForm::PlaceMdiForm(QWidget* form, QSize frameSize)
{
    // It is the frame that has to be moved; a form that is not in an MDI frame is placed itself.
    QWidget* frame = form;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame = sub;
    // A frame below its form's minimum clips the form's buttons and captions; one past the area hides its
    // borders and scrolls the area.
    QSize size = frameSize.expandedTo(frame->minimumSizeHint());
    const QSize area = mdiAreaSize();
    // Before the first layout the area may have no size yet; limiting to it would shrink the frame
    // to nothing.
    if (!area.isEmpty())
        size = size.boundedTo(area);
    frame->resize(size);
    // The frame's size is read back after the resize, because the widget's own limits may have
    // changed what was asked for.
    frame->move(std::abs(area.width() - frame->width()) / 2, std::abs(area.height() - frame->height()) / 2);
}

QSize TMainForm::mdiAreaSize() const
{
    // The area as laid out once the main form shows; before, the client size the main form computed.
    if (m_mdi->isVisible() && !m_mdi->viewport()->size().isEmpty())
        return m_mdi->viewport()->size();
    return QSize(MdiClientWidth, MdiClientHeight);
}

// Puts the form into a frame of the MDI area without placing or showing it. The frame owns the
// form from here on and both are freed on closing, so callers must not delete the form or rely on
// a kept pointer after it closes.
QMdiSubWindow* TMainForm::AddMdiForm(QWidget* form)
{
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdi->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A form that closes itself (its exit button, Esc, a refusal on opening) is freed inside its frame: the
    // frame closes with it rather than stay empty. Queued, so a frame that is closing (and freeing the
    // form) is not closed a second time; a frame already freed takes the call with it.
    connect(
        form, &QObject::destroyed, sub, [sub] { sub->close(); }, Qt::QueuedConnection);
    return sub;
}

QList<QWidget*> TMainForm::MdiForms() const
{
    QList<QWidget*> forms;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget() && !sub->isHidden()) // a closed form is hidden until it is freed
            forms << sub->widget();
    return forms;
}

// Compares object names exactly. Closed forms waiting to be freed are left out by MdiForms, so a
// form can be opened anew right after it was closed.
QWidget* TMainForm::FindMdiForm(const QString& instanceName) const
{
    for (QWidget* form : MdiForms())
        if (form->objectName() == instanceName)
            return form;
    return nullptr;
}

// Opens a form in a fixed order: the user's right, the precondition, an instance already open,
// then creation. It returns the form when it is an MDI child. Null means a refusal, a class that
// could not be created, or a dialog that has already run and been freed.
QWidget* TMainForm::OpenForm(const FormOpenRequest& request)
{
    // A request without a check is open to everyone. The refusal is told in the request's own
    // words if it has some, else in the general ones, unless the request asks for silence.
    if (request.allowed && !request.allowed()) {
        if (!request.silentRefusal)
            ShowInfoMessage(request.refusalText.isEmpty() ? NoAccessText() : request.refusalText);
        return nullptr;
    }
    // A failed precondition gives no message here, unlike a missing right.
    if (request.precondition && !request.precondition())
        return nullptr;
    // Instances are named after their class without the leading T: TFDataPrimary gives
    // FDataPrimary. A class name with another first letter is used whole.
    const QString instanceName =
        request.className.startsWith(QLatin1Char('T')) ? request.className.mid(1) : request.className;
    // One instance per name: the open one comes forward and is returned. The request's prepare
    // step is not run on it, so its present state stays as the user left it.
    if (QWidget* open = FindMdiForm(instanceName)) {
        m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        open->raise();
        if (!request.alreadyOpenMessage.isEmpty())
            ShowInfoMessage(request.alreadyOpenMessage);
        return open;
    }
    QWidget* form = CreateFormOrSayUnavailable(request.className, this);
    if (!form)
        return nullptr;
    // A form that names itself keeps its name. That name must equal instanceName, or the next
    // request would not find the open form and would create another.
    if (form->objectName().isEmpty())
        form->setObjectName(instanceName);
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        // Frees the dialog when this block is left, which is why null is returned after it ran
        // instead of a pointer to it.
        std::unique_ptr<QDialog> owned(dialog);
        // Must come before the centring, as it may change the dialog's size, and before exec,
        // which returns only when the dialog is closed.
        if (request.prepare)
            request.prepare(dialog);
        CentreDialog(dialog);
        ModalRunner::exec(*dialog);
        return nullptr;
    }
    QMdiSubWindow* sub = AddMdiForm(form);
    ManageTheDisplayOfForms(form);
    // Run while the frame is still hidden, so the form appears with its contents prepared.
    if (request.prepare)
        request.prepare(form);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    // A form that focuses none of its controls on opening left the focus with its frame, outside the
    // form: its keys (a list's F2 "new") did nothing until a click inside it.
    QWidget* focus = QApplication::focusWidget();
    // Focus is moved when nothing has it, or when it is in this window but outside the new form. A
    // control the form chose for itself keeps the focus, and so does a widget in another top-level
    // window.
    if (!focus || (focus->window() == window() && focus != form && !form->isAncestorOf(focus)))
        form->setFocus(Qt::OtherFocusReason);
    return form;
}

// Brings the company labels and the actions in line with the active company and year. It can be
// repeated and has to run again after a change of year or company, as nothing here notices such a
// change by itself.
void TMainForm::SetCompanyProp()
{
    if (FDM0) {
        RzLabel1->setText(FDM0->Co_Name);
        RzLabel2->setText(FDM0->Co_A_Year);
    }
    // Actions that are enabled only while the year can be edited. Names without an action in this
    // window are skipped, so the list may name more than the window has.
    static const char* const kEditable[] = {"NewExpCenter",
                                            "NewF_FO",
                                            "NewF_KH",
                                            "NewF_BFO",
                                            "NewF_BKH",
                                            "NewFO_S",
                                            "AutoAmaliat",
                                            "NewSahamdar",
                                            "NewModel",
                                            "NewColor",
                                            "NewAnbar",
                                            "NewKala",
                                            "NewGroupItem",
                                            "NewUnitKala",
                                            "NewSanad",
                                            "New_ResidAnbar",
                                            "New_HavalehAnbar",
                                            "New_DaryafteVajh",
                                            "NewPardakhteVajh",
                                            "NewKh_S",
                                            "EditSanad",
                                            "FixSanad",
                                            "DelEmptySanad",
                                            "TransKala",
                                            "D_Cheqe",
                                            "P_Cheqe",
                                            "SetInFlow",
                                            "CSC_InFlow",
                                            "Sazandeh",
                                            "AssigenModel",
                                            "AssignColor",
                                            "AccLength",
                                            "AssignKalaAnbar",
                                            "TransModel",
                                            "Sanade_Eftetahie",
                                            "RepTaraznameh",
                                            "Restore",
                                            "DataBaseMaintenance",
                                            "Options_Acc",
                                            "Options_Assistance",
                                            "Options_App",
                                            "Options_Tillery",
                                            "Delete_GhabzAnbar",
                                            "Delete_TmpFactor",
                                            "Delete_F_Draft",
                                            "BankVerifyAction",
                                            "CreateReportBill",
                                            "CreateReportTaraznameh",
                                            "Company",
                                            "UserGroup",
                                            "User",
                                            "Factor_Zayeat",
                                            "Factor_Kasry",
                                            "Factor_Masraf",
                                            "NewGroupS",
                                            "NewKalaS",
                                            "New_SefaresheForosh",
                                            "New_PishFactorForosh",
                                            "New_PishFactorKharid",
                                            "ConvertUnit",
                                            "FactorSelect",
                                            "EditSelect",
                                            "VajhSelect",
                                            "EditVajhSelect",
                                            "ViewDeleteFactor",
                                            "RepListBedeh_Aghsati",
                                            "ErsalHavale",
                                            "New_ProductFormul",
                                            "ProductionTJ",
                                            "ProductionTO",
                                            "EditSanad2",
                                            "SortSanad",
                                            "CopySanad",
                                            "TilleryAction",
                                            "ReturnCheqe",
                                            "StockTaking",
                                            "Close_Shift",
                                            "N17",
                                            "N268",
                                            "Store1",
                                            "N393",
                                            "N270",
                                            "N11",
                                            "N298",
                                            "OZBKHRequest1",
                                            "N55",
                                            "NewElanHazine1",
                                            "EdOzBkhRequest1",
                                            "GetDataFromServer",
                                            "dxBarLargeButton10"};
    const bool editable = editableYear();
    for (const char* name : kEditable) {
        QAction* a = action(QString::fromLatin1(name));
        // An action the program has no handler for yet stays disabled whatever the year.
        if (a && a->property("hasHandler").toBool())
            a->setEnabled(editable);
    }
    // Once the next year has been created, these six stay off even if the year can still be
    // edited. This has to follow the loop above, which would otherwise enable them again.
    if (ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year))
        for (const char* name : {"NewExpCenter", "N17", "N268", "Store1", "N393", "N270"})
            if (QAction* a = action(QString::fromLatin1(name)))
                a->setEnabled(false);
    m_companyPanel->hide();
    m_companyPanel->show();
}

// The year module's answer counts when that module exists; before that the master module's flag
// for the active year does. With neither module the year counts as not editable.
bool TMainForm::editableYear() const
{
    if (FDM1)
        return FDM1->YearIsEditable;
    return FDM0 && FDM0->ThisYearIsActive;
}

namespace
{

// The main form's children as other folders reach them (core/ui/MdiHost.h).
class MainFormMdiHost : public MdiHost
{
public:
    // Becomes null by itself when the window is destroyed, so the methods below test it instead of
    // risking a pointer to a freed form.
    QPointer<TMainForm> main;

    QWidget* mainForm() override { return main; }
    QWidget* find(const QString& instanceName) override
    {
        return main ? main->FindMdiForm(instanceName) : nullptr;
    }
    // Activates the form's frame when it has one; a form outside the MDI area is just raised.
    void bringForward(QWidget* form) override
    {
        if (!main || !form)
            return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            main->mdiArea()->setActiveSubWindow(sub);
        form->raise();
    }
    // Frames and places the form but leaves it hidden. The caller can still prepare it and then
    // makes it visible through show.
    void add(QWidget* form) override
    {
        if (!main || !form)
            return;
        main->AddMdiForm(form);
        main->ManageTheDisplayOfForms(form);
    }
    void show(QWidget* form) override
    {
        if (!form)
            return;
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        // Without a main form or an MDI frame, the form is shown as it is, so a caller need not
        // know whether the area exists.
        if (!main || !sub) {
            form->show();
            return;
        }
        sub->show();
        main->mdiArea()->setActiveSubWindow(sub);
    }
};

// One host serves the whole run of the program; what changes is the main form it points to. That
// lets the published hook hand out its address without a question of lifetime.
MainFormMdiHost& mainFormMdiHost()
{
    static MainFormMdiHost host;
    return host;
}

} // namespace

// Publishes the window's abilities under names that other folders can call without including its
// header. The handlers hold a guarded pointer, so a call arriving after the window is gone does
// nothing. Arguments are read with value(0), which gives an invalid value instead of failing when
// the list is empty.
void registerMainFormOperations(TMainForm* form)
{
    QPointer<TMainForm> main(form);
    // Set before the host is published, so a caller that obtains it through the hook finds the
    // main form in place.
    mainFormMdiHost().main = form;
    MdiHostHook.publish([] { return static_cast<MdiHost*>(&mainFormMdiHost()); });
    RegisterFormOperation(u"SetCompanyProp"_s, [main](const QVariantList&) {
        if (main)
            main->SetCompanyProp();
        return QVariant();
    });
    // The status panel shows whatever text is passed; a missing argument becomes an empty text and
    // clears the panel.
    RegisterFormOperation(u"ShowUserName"_s, [main](const QVariantList& args) {
        if (main)
            main->StatusUser->setText(args.value(0).toString());
        return QVariant();
    });
    RegisterFormOperation(u"SetBackgroundVisible"_s, [main](const QVariantList& args) {
        if (main)
            main->SetBackgroundVisible(args.value(0).toBool());
        return QVariant();
    });
    RegisterFormOperation(u"ApplyMenuFontAndBackground"_s, [main](const QVariantList&) {
        if (main)
            main->applyMenuFontAndBackground();
        return QVariant();
    });
    // A missing argument, or one that is not an image, arrives as a null image and so clears the
    // logo.
    RegisterFormOperation(u"SetMainLogo"_s, [main](const QVariantList& args) {
        if (main)
            main->SetMainLogo(args.value(0).value<QImage>());
        return QVariant();
    });
    // Passes on what the window's own method answers; without a window the answer is false, so the
    // caller can tell that nothing was locked.
    RegisterFormOperation(u"LockAppExecute"_s,
                          [main](const QVariantList&) { return QVariant(main && main->LockAppExecute()); });
    RegisterFormOperation(u"ExitApp"_s,
                          [main](const QVariantList&) { return QVariant(main && main->ExitAppExecute()); });
    // The update dialog's decision that the installer runs at exit; it stays until the program ends.
    RegisterFormOperation(u"SetCloseForUpdate"_s, [main](const QVariantList&) {
        if (main)
            main->CloseForUpdate = true;
        // Tells the caller whether there was a window to take the decision.
        return QVariant(main != nullptr);
    });
    RegisterFormOperation(u"ManageTheDisplayOfForms"_s, [main](const QVariantList& args) {
        // The widget travels as a QObject pointer inside the variant. A value of another type, or
        // an object that is not a widget, becomes null here and is ignored.
        auto* widget = qobject_cast<QWidget*>(args.value(0).value<QObject*>());
        if (main && widget)
            main->ManageTheDisplayOfForms(widget);
        return QVariant();
    });
    // An action by its component name, as its menu entry runs it; false when the form has no such action.
    RegisterFormOperation(u"RunMainAction"_s, [main](const QVariantList& args) {
        QAction* a = main ? main->action(args.value(0).toString()) : nullptr;
        // A disabled action ignores the trigger, so rights and the year's state still hold for
        // callers using this operation. The answer true means that the action exists, not that its
        // handler ran.
        if (a)
            a->trigger();
        return QVariant(a != nullptr);
    });
}

void unregisterMainFormOperations()
{
    // The host is withdrawn before its pointer is cleared, so it is not handed out without a main
    // form behind it.
    MdiHostHook.withdraw();
    mainFormMdiHost().main = nullptr;
    for (const char* name :
         {"SetCompanyProp", "ShowUserName", "SetBackgroundVisible", "SetMainLogo", "LockAppExecute",
          "ExitApp", "ManageTheDisplayOfForms", "RunMainAction", "ApplyMenuFontAndBackground"})
        UnregisterForm(QString::fromLatin1(name));
}
