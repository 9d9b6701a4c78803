/*
 * Runs database maintenance from a dialog with a navigation tree, a stack of pages and a progress
 * bar. A click on a tree item selects a page, or for Reseed acts at once, and the page's buttons
 * start the work. Checking, shrinking, index work and letter conversion go through RunEngineWork,
 * which shows progress and reports failure; deletions, reseeding and trigger switching go through
 * RunServerCall, whose outcome can also be abandoned. All depend on FDM0 for the current database
 * or connection. The database check and the removal of a company end by asking the program to
 * terminate.
 */
#include "UDbMainTenance.h"

#include "BackgroundWork.h"

#include "base/ErrorLog.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/company/DbMaintenance.h"
#include "server/engine/Engine.h"
#include "server/engine/EngineError.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Serves as the dialog's object name and as the form name in log entries and server calls, so the
// three stay equal.
const QString kDbMaintenanceForm = u"FDbMaintenance"_s;
// Only the leaves of the tree carry data under this role; a group heading has none, and that is
// how the click handler tells them apart.
constexpr int kItemRole = Qt::UserRole + 1;

using Item = TFDbMaintenance::Item;
using Page = TFDbMaintenance::Page;

// Ties a tree caption to the action it stands for, so captions can change without touching
// NavItemClick.
struct BarItem {
    Item item;
    const char* caption;
};
// A heading with its entries. With adminOnly set, the whole group is hidden from users outside the
// administrators' group; the entries have no flag of their own.
struct BarGroup {
    const char* caption;
    bool adminOnly;
    std::initializer_list<BarItem> items;
};

// The order here is the order shown in the tree and need not match the page order, since each
// entry carries its own Item value.
const BarGroup kBarGroups[] = {
    {"چک صحت داده ها", false, {{Item::Check, "چک کردن اطلاعات"}, {Item::Shrink, "فشرده سازي دادها"}}},
    {"بازسازي اطلاعات",
     false,
     {{Item::Rebuild, "بازسازي شاخصها"},
      {Item::Defrag, "رفع پراکندگي شاخصها"},
      {Item::Reseed, "رفع خطاي 2261"},
      {Item::Triggers, "فعال و غير فعال سازي تريگرها بروز رساني کدينگ"}}},
    {"امکانات ويژه",
     true,
     {{Item::PackBackups, "فشرده سازي پشتيبانها"}, {Item::BackupsToCd, "انتقال پشتيبانها بر روي CD"}}},
    {"حذف اطلاعات",
     true,
     {{Item::DeleteOperations, "فقط حذف عمليات"},
      {Item::DeleteAll, "حذف کليه اطلاعات"},
      {Item::UpdateVersions, "بروز رساني ورژن هاي متفاوت"},
      {Item::DeleteDatabase, "حذف پايگاه داده"}}},
    {"دسترسي به داده ها",
     false,
     {{Item::EarlierYear, "معرفي پايگاه مربوط به سالهاي قبل"},
      {Item::Scripts, "اجراي Script بر روي پايگاه داده ها"}}},
    {"اصلاح حروف تایپی", false, {{Item::Letters, "تبدیل حروف عربی به فارسی"}}},
};

const QString kDeleteErrorText = u"خطا در حذف اطلاعات"_s;
const QString kDeletedText = u"اطلاعات شما به درستي حذف شد"_s;

// Appends a button below whatever the page already holds. The page must have a layout, which
// addPage gives it; a widget without one would be a null dereference here.
QPushButton* pageButton(QWidget* page, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, page);
    b->setObjectName(name);
    page->layout()->addWidget(b);
    return b;
}

} // namespace

// Builds the pages, the tree and the foot, then connects the buttons at the end, when all of them
// exist. The addPage calls must follow the order of the Page enumeration, because the page
// constants are used directly as indexes into the stack. A new page needs its constant and its
// call at the same position.
TFDbMaintenance::TFDbMaintenance(QWidget* owner) : QDialog(owner)
{
    setObjectName(kDbMaintenanceForm);
    setWindowTitle(u"عمليات نگهداري از پايگاه داده"_s);
    resize(760, 480);

    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body);

    // Created before the tree and the pages, because addPage uses it as the parent and container
    // of each page.
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    body->addWidget(PageControl1, 1);

    // The bar stands on the left; the layout runs right to left.
    NavBar = new QTreeWidget(this);
    NavBar->setObjectName(u"NavBar"_s);
    NavBar->setHeaderHidden(true);
    for (const BarGroup& g : kBarGroups) {
        auto* group = new QTreeWidgetItem(NavBar, {QString::fromUtf8(g.caption)});
        for (const BarItem& i : g.items) {
            auto* item = new QTreeWidgetItem(group, {QString::fromUtf8(i.caption)});
            // The enumeration is stored as an int and cast back to Item in the click handler.
            item->setData(0, kItemRole, int(i.item));
        }
        group->setExpanded(true);
        // The delete and special groups follow the administrators' group, as the main form's menus do.
        group->setHidden(g.adminOnly && IsAdminGroup == 0);
    }
    // Wide enough for its longest caption, so no item is cut.
    NavBar->resizeColumnToContents(0);
    // Adds 40 pixels to the column width but stops at the maximum of 360: a column of 250 gives
    // 290, one of 340 gives 360 and not 380.
    NavBar->setMinimumWidth(std::min(NavBar->columnWidth(0) + 40, 360));
    NavBar->setMaximumWidth(360);
    body->addWidget(NavBar);
    connect(NavBar, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant v = item->data(0, kItemRole);
        // A click on a group heading yields an invalid variant and is ignored; without this test
        // it would be read as item 0.
        if (v.isValid())
            NavItemClick(Item(v.toInt()));
    });

    // The empty page comes first and is the one shown at the start, so no operation is in view
    // before the user picks one.
    addPage(BlankPage, {});

    QWidget* check = addPage(CheckPage, u"ساختار پايگاه داده سال مالي جاري بطور کامل خوانده و بررسي مي شود. "
                                        "اصلاحات، شاخص ها را از نو مي سازند (و اصلاحات اساسي پايگاه را فشرده "
                                        "مي کند) و پيش از آن ارتباط ساير کاربران را قطع مي کنند. پس از تست "
                                        "بايد از برنامه خارج شده و مجدداً وارد شويد."_s);
    auto* options = new QGroupBox(u"انتخاب  عملکرد"_s, check);
    auto* optionsLayout = new QVBoxLayout(options);
    RB_NoRepair = new QRadioButton(u"بدون اصلاحات"_s, options);
    RB_RepairFast = new QRadioButton(u"اصلاحات سريع "_s, options);
    RB_RepairRebuild = new QRadioButton(u"اصلاحات اساسي"_s, options);
    for (QRadioButton* rb : {RB_NoRepair, RB_RepairFast, RB_RepairRebuild})
        optionsLayout->addWidget(rb);
    // The check without repair is preselected, so a user who changes nothing neither rebuilds
    // indexes nor ends other sessions. The three buttons share the group box as parent, which
    // makes them exclude one another.
    RB_NoRepair->setChecked(true);
    check->layout()->addWidget(options);
    B_Test = pageButton(check, u"B_Test"_s, u"تست صحت اطلاعات"_s);

    B_Shrink = pageButton(addPage(ShrinkPage, u"فضاي خالي فايل پايگاه داده سال مالي جاري به سيستم برگردانده "
                                              "مي شود."_s),
                          u"B_Shrink"_s, u"فشرده سازي اطلاعات"_s);
    B_Rebuild =
        pageButton(addPage(RebuildPage, u"شاخص هاي همه جداول از نو ساخته مي شوند. اين کار را بهتر است "
                                        "وقتي انجام دهيد که کاربر ديگري به برنامه متصل نيست."_s),
                   u"B_Rebuild"_s, u"بازسازي شاخصها"_s);
    B_Defrag = pageButton(addPage(DefragPage, u"آمار جداول براي جستجوي سريع تر بروز مي شود. اين کار را بهتر "
                                              "است وقتي انجام دهيد که کاربر ديگري به برنامه متصل نيست."_s),
                          u"B_Defrag"_s, u"رفع پراکندگي شاخصها"_s);
    B_DelAmalkard =
        pageButton(addPage(DeleteOperationsPage, u"همه عمليات سال مالي جاري (فاکتورها، چک ها و ...) "
                                                 "حذف و تعاريف نگهداري مي شوند؛ مانده همه حساب ها "
                                                 "صفر مي شود. اين عمل برگشت پذير نيست."_s),
                   u"B_DelAmalkard"_s, u"حذف اطلاعات مربوط به عمليات"_s);
    B_DelAll = pageButton(addPage(DeleteAllPage, u"همه عمليات و تعاريف سال مالي جاري (طرف حساب ها، کالاها، "
                                                 "فاکتورها، چک ها و ...) حذف مي شوند و پايگاه مانند روز نصب "
                                                 "مي شود؛ کاربران و تنظيمات مي مانند. اين عمل برگشت پذير "
                                                 "نيست."_s),
                          u"B_DelAll"_s, u"حذف کليه اطلاعات برنامه"_s);
    B_DelDb = pageButton(addPage(DeleteDatabasePage, u"هشدار: همه پايگاه هاي داده شرکت جاري و مشخصات آن حذف "
                                                     "مي شوند و برنامه بسته مي شود. اين عمل برگشت پذير "
                                                     "نيست."_s),
                         u"B_DelDb"_s, u"حذف پايگاه داده"_s);
    QWidget* triggers =
        addPage(TriggersPage, u"تريگرها مانده بدهکار و بستانکار حساب هاي کدينگ را همزمان با ثبت اسناد بروز "
                              "نگه مي دارند. اين کار بار سرور را سنگين مي کند؛ به فروشگاه هاي بزرگ با چند "
                              "ايستگاه فروش همزمان توصيه مي شود آنها را غير فعال کنند. با فعال سازي دوباره، "
                              "مانده همه حساب ها از روي اسناد از نو محاسبه مي شود."_s);
    B_TriggersOn =
        pageButton(triggers, u"B_TriggersOn"_s, u"فعال سازي تريگرهاي محاسبه آني مقادير کدينگ حسابداري"_s);
    B_TriggersOff = pageButton(triggers, u"B_TriggersOff"_s,
                               u"غير فعال سازي تريگرهاي محاسبه آني مقادير کدينگ حسابداري"_s);
    buildEarlierYearPage(addPage(EarlierYearPage, u"معرفي پايگاه داده هاي مربوط به سالهاي مالي قبل"_s));
    buildScriptsPage(addPage(ScriptsPage, {}));
    QWidget* letters =
        addPage(LettersPage, u"در همه متن هاي پايگاه داده سال مالي جاري حروف «ي» و «ك» عربي با "
                             "«ی» و «ک» فارسي جايگزين مي شوند (يا برعکس)."_s);
    B_ToPersian = pageButton(letters, u"B_ToPersian"_s, u"تبدیل حروف عربی به فارسی"_s);
    B_ToArabic = pageButton(letters, u"B_ToArabic"_s, u"تبدیل حروف فارسی به عربی"_s);
    PageControl1->setCurrentIndex(BlankPage);

    auto* foot = new QHBoxLayout;
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(u"ProgressBar"_s);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    foot->addWidget(ProgressBar, 1);
    B_Exit = new QPushButton(u"بازگشت"_s, this);
    B_Exit->setObjectName(u"B_Exit"_s);
    foot->addWidget(B_Exit);
    outer->addLayout(foot);

    connect(B_Exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_Test, &QPushButton::clicked, this, &TFDbMaintenance::B_TestClick);
    connect(B_Shrink, &QPushButton::clicked, this, &TFDbMaintenance::B_ShrinkClick);
    connect(B_Rebuild, &QPushButton::clicked, this, &TFDbMaintenance::B_RebuildClick);
    connect(B_Defrag, &QPushButton::clicked, this, &TFDbMaintenance::B_DefragClick);
    connect(B_DelAmalkard, &QPushButton::clicked, this, &TFDbMaintenance::B_DelAmalkardClick);
    connect(B_DelAll, &QPushButton::clicked, this, &TFDbMaintenance::B_DelAllClick);
    connect(B_DelDb, &QPushButton::clicked, this, &TFDbMaintenance::B_DelDbClick);
    // The two trigger buttons, like the two letter buttons below, share one handler and differ
    // only in the direction passed to it.
    connect(B_TriggersOn, &QPushButton::clicked, this, [this] { B_TriggersClick(true); });
    connect(B_TriggersOff, &QPushButton::clicked, this, [this] { B_TriggersClick(false); });
    connect(B_ToPersian, &QPushButton::clicked, this, [this] { B_ConvertClick(true); });
    connect(B_ToArabic, &QPushButton::clicked, this, [this] { B_ConvertClick(false); });
}

// Adds a page with an optional note at the top and returns it, so the caller can append its
// controls below the stretch. An empty note makes no label, as for the blank page and the scripts
// page.
QWidget* TFDbMaintenance::addPage(Page page, const QString& note)
{
    auto* w = new QWidget(PageControl1);
    auto* layout = new QVBoxLayout(w);
    if (!note.isEmpty()) {
        auto* label = new QLabel(note, w);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
    const int index = PageControl1->addWidget(w);
    // Catches a call out of order in debug builds; in release builds Q_ASSERT does nothing, and a
    // wrong order would make the tree open the wrong page.
    Q_ASSERT(index == page);
    return w;
}

int TFDbMaintenance::currentPage() const
{
    return PageControl1->currentIndex();
}

// Looks a group up by its exact caption among the top-level items, hidden ones included, and gives
// null when none matches.
QTreeWidgetItem* TFDbMaintenance::group(const QString& caption) const
{
    for (int i = 0; i < NavBar->topLevelItemCount(); ++i)
        if (NavBar->topLevelItem(i)->text(0) == caption)
            return NavBar->topLevelItem(i);
    return nullptr;
}

// Most items only turn to a page and change nothing in the database; the work starts with that
// page's button. Reseed is the exception and runs at once.
void TFDbMaintenance::NavItemClick(Item item)
{
    switch (item) {
    case Item::Check:
        PageControl1->setCurrentIndex(CheckPage);
        break;
    case Item::Shrink:
        PageControl1->setCurrentIndex(ShrinkPage);
        break;
    case Item::Rebuild:
        PageControl1->setCurrentIndex(RebuildPage);
        break;
    case Item::Defrag:
        PageControl1->setCurrentIndex(DefragPage);
        break;
    case Item::Reseed:
        Reseed();
        break;
    case Item::Triggers:
        PageControl1->setCurrentIndex(TriggersPage);
        break;
    case Item::DeleteOperations:
        PageControl1->setCurrentIndex(DeleteOperationsPage);
        break;
    case Item::DeleteAll:
        PageControl1->setCurrentIndex(DeleteAllPage);
        break;
    case Item::DeleteDatabase:
        PageControl1->setCurrentIndex(DeleteDatabasePage);
        break;
    case Item::EarlierYear:
        // The company name is read again at each visit, and is left empty when there is no data
        // module.
        L_CoName->setText(FDM0 ? FDM0->Co_Name : QString());
        PageControl1->setCurrentIndex(EarlierYearPage);
        break;
    case Item::Scripts:
        PageControl1->setCurrentIndex(ScriptsPage);
        break;
    case Item::Letters:
        PageControl1->setCurrentIndex(LettersPage);
        break;
    case Item::PackBackups:
    case Item::BackupsToCd:
    case Item::UpdateVersions:
        break; // items without an action
    }
}

// Runs work on the engine against the current year's database and returns true only if it finished
// without an exception. It tells the user about a failure itself, so callers add only the success
// message; a second error message there would show twice. Without a server or with a blank
// database name it fails before the work starts.
bool TFDbMaintenance::RunEngineWork(const std::function<void(engine::Engine&, const QString&)>& work,
                                    const QString& errorText)
{
    engine::Engine* server = FDM0 ? FDM0->server() : nullptr;
    const QString database = FDM0 ? FDM0->AcitveDbName.trimmed() : QString();
    if (!server || database.isEmpty()) {
        ShowInfoMessage(errorText);
        return false;
    }
    // Work whose share done the engine cannot tell: the bar shows that it runs.
    ProgressBar->setRange(0, 0);
    bool done = false;
    try {
        // The lambda refers to locals of this call and of the caller, so it relies on
        // RunInBackground returning only after the work has ended.
        RunInBackground([&](const WorkProgress&) { work(*server, database); }, nullptr, this);
        // Reached only when nothing was thrown; an exception skips it, goes to the log, and leaves
        // done false.
        done = true;
    } catch (const std::exception& e) {
        LogFormError(kDbMaintenanceForm, e);
    }
    // The range goes back to 0 to 100 on both paths, otherwise the bar would keep showing its busy
    // state; it then stands at 100 after success and at 0 after failure.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(done ? 100 : 0);
    if (!done)
        ShowInfoMessage(errorText);
    return done;
}

// Calls a stored procedure on a connection to the year's database opened for this call. Success
// means that the call came back without an exception; the error text is shown by RunEngineWork.
bool TFDbMaintenance::RunYearProcedure(const QString& procedure, const QVariantMap& params,
                                       const QString& errorText)
{
    return RunEngineWork(
        [&](engine::Engine& server, const QString& database) {
            server.connectWithoutSession(database)->call(procedure, params);
        },
        errorText);
}

// Asks first, since the program has to be restarted afterwards, then picks the repair, ends other
// sessions if a repair needs it, runs the check and requests termination. Answering no to either
// question, or failing to end the sessions, leaves the dialog open and the program running.
void TFDbMaintenance::B_TestClick()
{
    if (AskMessage(u"توجه: \r\nپس از انجام عمليات فوق حتماً بايد از نرم افزار خارج شده و مجدداً وارد "
                   "گرديد\r\nآيا مايل به انجام عمليات تست هستيد؟"_s,
                   MsgWarning, MbYesNo) != MrYes)
        return;
    const server::company::CheckRepair repair =
        RB_RepairRebuild->isChecked() ? server::company::CheckRepair::ReindexAndShrink
        : RB_RepairFast->isChecked()  ? server::company::CheckRepair::Reindex
                                      : server::company::CheckRepair::None;
    // The repairs rebuild the indexes, which must not meet other sessions' writes: those sessions are
    // ended, after a question. The check alone reads and ends nobody.
    if (repair != server::company::CheckRepair::None) {
        if (AskMessage(u"براي اصلاح اطلاعات ارتباط ساير کاربران با پايگاه داده قطع مي شود\r\nآيا ادامه "
                       "مي دهيد؟"_s,
                       MsgWarning, MbYesNo) != MrYes)
            return;
        if (!FDM0->KillActiveDbUser(-1)) {
            ShowInfoMessage(u"خطا در اطلاعات"_s);
            return;
        }
    }
    // Filled by the work and read after it. An empty list means a clean result only together with
    // ran being true, because a run that failed also leaves it empty.
    QStringList faults;
    const bool ran = RunEngineWork(
        [&](engine::Engine& server, const QString& database) {
            faults = server::company::checkDatabase(server, database, repair);
        },
        u"خطا در اطلاعات"_s);
    // Three outcomes: faults found are logged in full and shown as a short message, no faults
    // gives the success message, and a failed run says nothing here because RunEngineWork has
    // already spoken.
    if (ran && !faults.isEmpty()) {
        LogFormError(kDbMaintenanceForm, faults.join(u"\r\n"_s));
        ShowInfoMessage(u"خطا در اطلاعات"_s);
    } else if (ran) {
        ShowInfoMessage(u"اطلاعات شما هيچ اشکالي ندارد"_s);
    }
    // The user starts the program again after every check.
    FDM0->RequestTerminate();
    accept();
}

// Shrinks the current database through the engine's vacuum; the dialog stays open, so another
// operation can follow.
void TFDbMaintenance::B_ShrinkClick()
{
    if (RunEngineWork([](engine::Engine& server, const QString& database) { server.vacuum(database); },
                      u"خطا در فشرده سازي اطلاعات"_s))
        ShowInfoMessage(u"فشرده سازي اطلاعات به درستي انجام شد"_s);
}

void TFDbMaintenance::B_RebuildClick()
{
    if (RunYearProcedure(u"usp_RebuildIndex;1"_s, {}, u"خطا در بازسازي شاخص هاي بانک اطلاعاتي"_s))
        ShowInfoMessage(u"عمليات بازسازي شاخص هاي بانک اطلاعاتي به درستي انجام شد"_s);
}

void TFDbMaintenance::B_DefragClick()
{
    if (RunYearProcedure(u"usp_DefragIndex;1"_s, {}, u"خطا در رفع پراکندگي شاخص هاي بانک اطلاعاتي"_s))
        ShowInfoMessage(u"عمليات رفع پراکندگي شاخص هاي بانک اطلاعاتي به درستي انجام شد"_s);
}

// Shared by both deletions. The question must contain %1, which becomes the database name, so the
// user sees which year is about to be emptied. Nothing is sent to the server unless the answer is
// yes.
void TFDbMaintenance::DeleteYearData(const QString& procedure, const QString& question)
{
    if (AskMessage(question.arg(FDM0->AcitveDbName), MsgWarning, MbYesNo) != MrYes)
        return;
    engine::Params params{{u"DbName"_s, FDM0->AcitveDbName}};
    // Only the deletion of operations takes this extra parameter. The procedure name carries the
    // suffix ";1", so it is matched by its beginning; a comparison with the bare name would fail.
    if (procedure.startsWith(u"_Del_All_Amalkard"_s))
        params.insert(u"ToCreateNewYear"_s, false);
    const CallOutcome outcome = RunServerCall(
        {kDbMaintenanceForm, procedure, params, [](const engine::EngineError&) { return kDeleteErrorText; }});
    // Two levels are checked: first whether the call itself went through, then the procedure's own
    // return value. An abandoned call ends without a message, any other failed call shows its
    // text.
    if (!outcome.succeeded()) {
        if (!outcome.abandoned)
            ShowInfoMessage(outcome.text);
        return;
    }
    // The three named codes have their own messages and are taken out first. Of the rest, zero or
    // more counts as success, so 0 shows the deleted message and an unnamed negative value shows
    // the general error.
    switch (outcome.returnValue()) {
    case server::company::kDeleteRefillFailed:
        ShowInfoMessage(u"Identity خطا در ست کردن "_s);
        break;
    case server::company::kDeleteResetFailed:
        ShowInfoMessage(u"خطا در صفر کردن اطلاعات"_s);
        break;
    case server::company::kDeleteRowsFailed:
        ShowInfoMessage(kDeleteErrorText);
        break;
    default:
        // Another refusal is no success: nothing was deleted.
        ShowInfoMessage(outcome.returnValue() >= 0 ? kDeletedText : DbOperationErrorText());
    }
}

void TFDbMaintenance::B_DelAmalkardClick()
{
    DeleteYearData(u"_Del_All_Amalkard;1"_s,
                   u"آيا مطمئن هستيد كه تمامي عملكرد مربوط به پايگاه  %1  پاك شود"_s);
}

void TFDbMaintenance::B_DelAllClick()
{
    DeleteYearData(u"_Del_All_Data;1"_s, u"آيا مطمئن هستيد كه تمامي اطلاعات مربوط به پايگاه  %1  پاك شود"_s);
}

// Removes the whole company, not just the year named in the question: the procedure gets the
// company's id. Only the exact code kCompanyRemoved counts as success, unlike DeleteYearData,
// where zero or more is enough.
void TFDbMaintenance::B_DelDbClick()
{
    if (AskMessage(u"آيا مطمئن هستيد پايگاه  %1  پاك شود"_s.arg(FDM0->AcitveDbName), MsgWarning, MbYesNo) !=
        MrYes)
        return;
    ServerCall call{kDbMaintenanceForm,
                    u"_Del_OfficeAccDB;1"_s,
                    {{u"Co_Id"_s, FDM0->Active_Co_Id}},
                    [](const engine::EngineError&) { return u"Del_Error"_s; }};
    // Replaces the call's connection with FDM0's MDB_Connection, so the procedure does not run
    // over the connection to a database it is about to remove.
    call.connection = FDM0->MDB_Connection;
    const CallOutcome outcome = RunServerCall(call);
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.returnValue() != server::company::kCompanyRemoved) {
        // A refusal is said, not passed over in silence: nothing of the company was removed, or part of it.
        ShowInfoMessage(DbOperationErrorText());
        return;
    }
    // The message comes before the termination request, so the user can read it while the program
    // is still running.
    ShowInfoMessage(kDeletedText);
    // The year connection names a database that is gone: the program ends.
    FDM0->RequestTerminate();
    accept();
}

// Runs straight from the tree, without a page or a question. After reject the code uses no widget
// of the dialog, only the form's name for the call, so the messages appear with the dialog already
// gone.
void TFDbMaintenance::Reseed()
{
    reject(); // the dialog goes first, as the action's first step
    const CallOutcome outcome = RunServerCall({kDbMaintenanceForm, u"usp_ReseedTmpLines;1"_s, {}});
    if (outcome.succeeded())
        ShowInfoMessage(u"رفع خطاي مورد نظر به درستي انجام شد."_s);
    else if (!outcome.abandoned)
        ShowInfoMessage(outcome.text);
}

// One procedure does both directions, steered by the Enabled parameter. As in Reseed, the dialog
// is dismissed first, whatever the outcome, and an abandoned call stays without a message.
void TFDbMaintenance::B_TriggersClick(bool enable)
{
    reject();
    const CallOutcome outcome =
        RunServerCall({kDbMaintenanceForm, u"usp_VoucherTriggers;1"_s, {{u"Enabled"_s, enable}}});
    if (outcome.succeeded())
        ShowInfoMessage(enable ? u"فعال سازي بدرستي انجام شد."_s : u"غير فعال سازي بدرستي انجام شد"_s);
    else if (!outcome.abandoned)
        ShowInfoMessage(outcome.text);
}

// Converts the letters in one direction: true turns Arabic forms into Persian ones, false does the
// reverse. Unlike the trigger switch it goes through RunEngineWork, so the dialog stays open and
// its progress bar shows the run.
void TFDbMaintenance::B_ConvertClick(bool toPersian)
{
    if (RunYearProcedure(u"usp_ConvertLetters;1"_s, {{u"ToPersian"_s, toPersian}}, DbOperationErrorText()))
        ShowInfoMessage(u"تبدیل حروف با موفقیت انجام شد"_s);
}
