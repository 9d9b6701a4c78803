/*
 * Drives a step-by-step guide from one table: GuideSteps supplies the captions, rights, form
 * classes and opening modes, and the constructor turns each row into a list button and a stacked
 * page. Page 0 is the welcome page and step n is row n - 1, so the table order fixes both the page
 * index and the position in the button vectors. RunStep picks the opening rule of the row, checks
 * rights and accounts, then brings an open form forward or creates one through the form registry.
 * Invoice and money forms get their kind through shared globals set just before creation. Closing
 * the widget stores the welcome page's choice.
 */
#include "UDataPrimary.h"

#include "core/data/DocumentKinds.h"
#include "core/data/GeneralUnit.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

// Steps that record a new document need the FA_New operation itself; the other list-based rights
// only have to be non-empty.
bool hasNew(const AccessToAmaliat& right)
{
    return right.contains(TypeAmaliat::FA_New);
}

const char* const kWelcomeText =
    "به نرم افزار حسابداري فروشگاه خوش آمديد.\n"
    "براي شروع کار، اطلاعات پايه فروشگاه را به ترتيب مراحل فهرست کنار صفحه وارد نماييد: "
    "از تعريف اشخاص و انبارها و کالاها تا ثبت اولين فاکتورها و دريافت و پرداخت وجه.";

// Gives the main form's MDI host, or null when the hook reports through ok that it was not
// answered. Callers must handle null: bringOpenForward then finds nothing and openNewMdi tells the
// user that the function is not available.
MdiHost* guideHost()
{
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    return ok ? host : nullptr;
}

// A registered form shown modally over the main form and freed; a form that is not a dialog is shown
// inside one.
void runGuideModal(const QString& formClass, QWidget* owner)
{
    std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(formClass, owner));
    if (!form)
        return;
    auto* dialog = qobject_cast<QDialog*>(form.get());
    std::unique_ptr<QDialog> frame;
    if (!dialog) {
        frame = std::make_unique<QDialog>(owner);
        auto* layout = new QVBoxLayout(frame.get());
        layout->setContentsMargins(0, 0, 0, 0);
        form->setParent(frame.get());
        layout->addWidget(form.get());
        dialog = frame.get();
    }
    ModalRunner::exec(*dialog);
}

// Derives the instance name from the class name by dropping one leading T: "TFGuys" gives "FGuys"
// and "TF_Label" gives "F_Label". A name without the T is returned unchanged. Searching for an
// open form and naming a new one both use this, so the two must stay in step.
QString instanceOf(const char* formClass)
{
    const QString c = QString::fromLatin1(formClass);
    return c.startsWith(u'T') ? c.mid(1) : c;
}

// Brings the open MDI child of the form's instance name forward; true when there was one.
bool bringOpenForward(MdiHost* host, const char* formClass)
{
    if (!host)
        return false;
    if (QWidget* open = host->find(instanceOf(formClass))) {
        host->bringForward(open);
        return true;
    }
    return false;
}

// A new MDI child of the main form, placed by ManageTheDisplayOfForms and shown.
QWidget* openNewMdi(MdiHost* host, const char* formClass)
{
    if (!host) {
        SayFunctionNotAvailable();
        return nullptr;
    }
    QWidget* form = CreateFormOrSayUnavailable(QString::fromLatin1(formClass), host->mainForm());
    if (!form)
        return nullptr;
    // A form that named itself keeps its name; an unnamed one gets the name that bringOpenForward
    // looks for, so that the next click can find it instead of opening a second copy.
    if (form->objectName().isEmpty())
        form->setObjectName(instanceOf(formClass));
    // The form joins the host and takes the current grid style before it is shown, so it does not
    // appear first in another style.
    host->add(form);
    gridkit::applyCurrentGridStyle(*form);
    host->show(form);
    return form;
}

} // namespace

// The table is built once, on the first call, and the returned reference stays valid for the rest
// of the program. The rights are lambdas, not stored values, so each click tests CurrentAccess as
// it is then, even if the user's rights changed after the table was built.
const std::vector<GuideStep>& GuideSteps()
{
    // Steps 10 and 11 share the class TFFactor, and 12 and 13 share TFResidVajh; only the kind
    // tells them apart. That is why an open form found by its class cannot simply be taken as the
    // one the step asked for.
    static const std::vector<GuideStep> steps = {
        {"1)تعريف اشخاص و شرکت ها", "Tb_Guy", "تعريف اشخاص و شرکت ها", "TFGuys", GuideOpening::Mdi,
         [] { return !CurrentAccess.F_Guys.empty(); }, "1310", "ashkhas.mp4", 0,
         "خريداران، فروشندگان و همکاران فروشگاه را با حسابهاي تفصيلي آنها تعريف کنيد."},
        {"2)تعريف  انبار کالا", "TB_Anbar", "تعريف انبارها", "TFAnbarId", GuideOpening::Modal,
         [] { return !CurrentAccess.F_Anbar.empty(); }, "131812", "anbar.mp4", 0,
         "انبارهايي را که کالاهاي فروشگاه در آنها نگهداري مي شود تعريف کنيد."},
        {"3)دسته بندي کالاها", "Tb_Group", "تعريف گروه و بخش کالا", "TFGroupItem", GuideOpening::Modal,
         [] { return !CurrentAccess.F_GroupItem.empty(); }, "131813", "group_item.mp4", 0,
         "کالاها را در گروهها و بخشهاي آنها دسته بندي کنيد."},
        {"4)تعريف کالاها", "Tb_Kala", "تعريف کالاها", "TFKala", GuideOpening::Mdi,
         [] { return !CurrentAccess.F_Kala.empty(); }, "131814", "kala.mp4", 0,
         "کالاها را با کد، واحد، قيمتها و ماليات آنها تعريف کنيد."},
        // The label form's main-menu entry requires the barcode right; the guide requires the same.
        {"5) چاپ بارکد", "Tb_Barcode", "تعريف صفحات چاپ بارکد", "TF_Label", GuideOpening::Mdi,
         [] { return CurrentAccess.B_ChapBarcode; }, "131107", "", 0,
         "صفحات چاپ برچسب و بارکد کالاها را طراحي کنيد."},
        {"6)تعريف بانک ها", "Tb_Bank", "تعريف بانک ها", "TFBank", GuideOpening::Mdi,
         [] { return !CurrentAccess.F_Bank.empty(); }, "1313", "bank.mp4", 0,
         "حسابهاي بانکي فروشگاه را تعريف کنيد."},
        {"7)تعريف صندوق ها", "Tb_Sandogh", "تعريف صندوق ها", "TFSandogh", GuideOpening::Mdi,
         [] { return !CurrentAccess.F_Sandogh.empty(); }, "1314", "sandogh.mp4", 0,
         "صندوقهاي نقدي فروشگاه را تعريف کنيد."},
        {"8)تعريف درآمدها", "Tb_Daramad", "تعريف درآمد ها", "TFDaramad", GuideOpening::Mdi,
         [] { return !CurrentAccess.F_Daramad.empty(); }, "1315", "daramad_hazine.mp4", 0,
         "سرفصلهاي درآمد را تعريف کنيد."},
        {"9)تعريف هزينه ها", "Tb_Hazine", "تعريف هزينه ها", "TFHazineh", GuideOpening::Mdi,
         [] { return !CurrentAccess.F_Hazineh.empty(); }, "1316", "daramad_hazine.mp4", 0,
         "سرفصلهاي هزينه را تعريف کنيد."},
        {"10)فاکتور خريد", "Tb_Kh", "ثبت فاکتور خريد", "TFFactor", GuideOpening::Invoice,
         [] { return hasNew(CurrentAccess.F_KH_Access); }, "161010", "kharid.mp4", F_KH,
         "اولين خريد کالا را با فاکتور خريد ثبت کنيد."},
        {"11)فاکتور فروش", "Tb_Fo", "ثبت فاکتور فروش", "TFFactor", GuideOpening::Invoice,
         [] { return hasNew(CurrentAccess.F_FO_Access); }, "161011", "forosh.mp4", F_Fo,
         "فروش کالا را با فاکتور فروش ثبت کنيد."},
        {"12)دريافت وجه", "Tb_DVajh", "ثبت دريافت وجه", "TFResidVajh", GuideOpening::Money,
         [] { return hasNew(CurrentAccess.F_ResidVajh_D); }, "171310", "d_vajh.mp4", R_DV,
         "وجوه دريافتي از خريداران را ثبت کنيد."},
        {"13)پرداخت وجه", "Tb_PVajh", "ثبت پرداخت وجه", "TFResidVajh", GuideOpening::Money,
         [] { return hasNew(CurrentAccess.F_ResidVajh_P); }, "171311", "P_vajh.mp4", R_PV,
         "وجوه پرداختي به فروشندگان را ثبت کنيد."},
    };
    return steps;
}

QString TFDataPrimary::TwoMoneyFormsText()
{
    return u"در آن واحد شما نميتوانيد از 2 رسيد وجه بطور همزمان استفاده کنيد\r\n"
           "ابتدا رسيد وجه جاري را صادر نموده يا از آن خارج گرديد"_s;
}

QString TFDataPrimary::MissingVideoText(const QString& path)
{
    return u"فايل آموزش تصويري در مسير مورد نظر يافت نشد\r\n"_s + path;
}

QString TFDataPrimary::RegistryErrorText()
{
    return u"خطا در ثبت اطلاعات در رجيستري"_s;
}

QString TFDataPrimary::HelpFilePath()
{
    // The path is worked out from the current working folder at each call, so it follows a change
    // of that folder.
    return QDir::current().filePath(u"Help/orvantis.CHM"_s);
}

// The file name is relative to the Help folder: "bank.mp4" becomes Help/bank.mp4 under the working
// folder.
QString TFDataPrimary::VideoPath(const char* file)
{
    return QDir::current().filePath(u"Help/"_s + QString::fromUtf8(file));
}

// Builds the whole guide up front: the welcome page first, then one button and one page per row of
// GuideSteps. The order of the addWidget calls on Pages gives the pages their numbers, so no page
// may be inserted before or between them without changing ShowPage and RunStep.
TFDataPrimary::TFDataPrimary(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(u"ورود اطلاعات"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(866, 590);
    auto* root = new QHBoxLayout(this);
    auto* list = new QVBoxLayout;
    // Must exist before buildWelcome and buildStep run, because both use it as the parent of their
    // page.
    Pages = new QStackedWidget(this);
    Pages->setObjectName(u"Pages"_s);
    Pages->addWidget(buildWelcome());
    const auto& steps = GuideSteps();
    for (int i = 0; i < int(steps.size()); ++i) {
        auto* b = new QPushButton(QString::fromUtf8(steps[i].listCaption), this);
        // The name comes from the page name: "Tb_Guy" gives "BtnTb_Guy".
        b->setObjectName(u"Btn%1"_s.arg(QLatin1String(steps[i].page)));
        b->setStyleSheet(u"text-align: right; padding: 4px 8px;"_s);
        // The index is captured by value and shifted by one because page 0 is the welcome page:
        // the first button, i = 0, shows page 1.
        connect(b, &QPushButton::clicked, this, [this, i] { ShowPage(i + 1); });
        StepButtons.push_back(b);
        list->addWidget(b);
        Pages->addWidget(buildStep(i + 1, steps[i]));
    }
    list->addStretch();
    auto* close = new QPushButton(u"خروج"_s, this);
    close->setObjectName(u"BtnExit"_s);
    connect(close, &QPushButton::clicked, this, [this] {
        // As an MDI child the widget sits inside a QMdiSubWindow. Closing only the widget would
        // leave its frame behind, so the frame is closed, and it passes the close on to the
        // widget, whose closeEvent stores the setting.
        if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            this->close();
    });
    list->addWidget(close);
    root->addLayout(list);
    root->addWidget(Pages, 1);
    // Escape goes through the exit button, so both follow the same choice between frame and
    // widget.
    addFormShortcut(this, QKeySequence(Qt::Key_Escape), [close] { close->click(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F4), [this] {
        // The welcome page has no action, so F4 does nothing there; on page 3 it runs step 3.
        if (currentPage() > 0)
            RunStep(currentPage());
    });
    ShowPage(0);
    FDataPrimary = this;
}

TFDataPrimary::~TFDataPrimary()
{
    // The global is cleared only while it still points here, so the end of an older instance does
    // not wipe out the pointer to a newer one.
    if (FDataPrimary == this)
        FDataPrimary = nullptr;
}

QWidget* TFDataPrimary::buildWelcome()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(u"Tb_Welcome"_s);
    auto* l = new QVBoxLayout(page);
    auto* title = new QLabel(u"ورود اطلاعات"_s, page);
    QFont f = title->font();
    // Scales the inherited font instead of fixing a size, so the title follows the application's
    // font: 10 points become 16.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    title->setFont(f);
    auto* text = new QLabel(QString::fromUtf8(kWelcomeText), page);
    text->setWordWrap(true);
    ChkNoAutoOpen = new QCheckBox(u"بصورت اتوماتيک اين پنجره باز نگردد"_s, page);
    ChkNoAutoOpen->setObjectName(u"ChkNoAutoOpen"_s);
    l->addWidget(title);
    l->addWidget(text);
    l->addStretch();
    l->addWidget(ChkNoAutoOpen);
    return page;
}

// Makes the page of one step, numbered from 1, and appends its three buttons to the vectors. As
// the constructor calls it in table order, the buttons of step n are at index n - 1.
QWidget* TFDataPrimary::buildStep(int step, const GuideStep& s)
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QString::fromLatin1(s.page));
    auto* l = new QVBoxLayout(page);
    auto* title = new QLabel(QString::fromUtf8(s.listCaption), page);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    title->setFont(f);
    auto* text = new QLabel(QString::fromUtf8(s.text), page);
    text->setWordWrap(true);
    l->addWidget(title);
    l->addWidget(text);
    l->addStretch();
    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton(u"توضيحات تکميلي"_s, page);
    auto* video = new QPushButton(u"مشاهده فيلم آموزشي"_s, page);
    auto* action = new QPushButton(QString::fromUtf8(s.action), page);
    action->setToolTip(u"F4"_s);
    // Step 5 has an empty video name, so its button is disabled; VideoClick repeats the test
    // because it is public and can be called without the button.
    video->setEnabled(*s.video != '\0');
    connect(help, &QPushButton::clicked, this, [this, step] { HelpClick(step); });
    connect(video, &QPushButton::clicked, this, [this, step] { VideoClick(step); });
    connect(action, &QPushButton::clicked, this, [this, step] { RunStep(step); });
    buttons->addWidget(action);
    buttons->addWidget(video);
    buttons->addWidget(help);
    buttons->addStretch();
    l->addLayout(buttons);
    HelpButtons.push_back(help);
    VideoButtons.push_back(video);
    ActionButtons.push_back(action);
    return page;
}

void TFDataPrimary::ShowPage(int index)
{
    Pages->setCurrentIndex(index);
}

int TFDataPrimary::currentPage() const
{
    return Pages->currentIndex();
}

// Opens the form of a step, numbered from 1. A number outside the table is ignored: with thirteen
// rows, 0 and 14 do nothing, while 10 reads steps[9]. The order of the checks differs by opening
// mode and decides which message the user sees first.
void TFDataPrimary::RunStep(int step)
{
    const auto& steps = GuideSteps();
    if (step < 1 || step > int(steps.size()))
        return;
    const GuideStep& s = steps[step - 1];
    MdiHost* host = guideHost();
    switch (s.opening) {
    case GuideOpening::Mdi:
        // The right is tested before the search for an open form, so a user without it cannot
        // bring forward a form that is already open.
        if (!s.allowed()) {
            ShowInfoMessage(NoAccessText());
            return;
        }
        if (!bringOpenForward(host, s.formClass))
            openNewMdi(host, s.formClass);
        return;
    case GuideOpening::Modal:
        if (!s.allowed()) {
            ShowInfoMessage(NoAccessText());
            return;
        }
        // Without a host nothing can be found open, and the guide itself becomes the owner of the
        // modal form.
        if (!bringOpenForward(host, s.formClass))
            runGuideModal(QString::fromLatin1(s.formClass), host ? host->mainForm() : this);
        return;
    case GuideOpening::Invoice:
        if (!s.allowed()) {
            ShowInfoMessage(NoAccessText());
            return;
        }
        if (!CheckFactorAccounts())
            return;
        // One invoice form of any kind: the open one comes forward and keeps its kind.
        if (bringOpenForward(host, s.formClass)) {
            ShowInfoMessage(u"در آن واحد شما نميتوانيد از 2 نوع فاکتور بطور همزمان استفاده نماييد\r\n"
                            "ابتدا فاکتور جاري را صادر نموده و يا از آن خارج گرديد"_s);
            return;
        }
        // The globals are set only once it is certain that a new form will be opened; set earlier,
        // they would change the kind under an invoice that is still open. They must also precede
        // openNewMdi, so that the new form finds them ready.
        FactorCall.Factor_CFAF = A_No;
        if (FDM1)
            FDM1->Selected_Factor_Kind = Type_Factors(s.kind);
        openNewMdi(host, s.formClass);
        return;
    case GuideOpening::Money:
        // The money accounts come first: without them nothing else is said, even to a user without the right.
        if (!CheckMoneyAccounts())
            return;
        if (!s.allowed()) {
            ShowInfoMessage(NoAccessText());
            return;
        }
        if (bringOpenForward(host, s.formClass)) {
            ShowInfoMessage(TwoMoneyFormsText());
            return;
        }
        // Same order as for invoices: the shared values are reset after the open-form check and
        // before the form is created, so nothing from an earlier call is carried into the new one.
        if (FDM1)
            FDM1->Selected_ResidVajh_Kind = Type_ResidVajh(s.kind);
        ResidVajhCall.Nu_CalledForm = -1;
        ResidVajhCall.TmpSerry_CallForm = -1.0;
        ResidVajhCall.RV_CFAF = A_No;
        openNewMdi(host, s.formClass);
        return;
    }
}

void TFDataPrimary::HelpClick(int step)
{
    const auto& steps = GuideSteps();
    if (step < 1 || step > int(steps.size()) || !QFileInfo::exists(HelpFilePath()))
        return; // a missing help file is silent
    // The program's help opens at the topic; the help viewer is the desktop's.
    if (IsFormOperationRegistered(u"ShowHelpTopic"_s))
        CallFormOperation(u"ShowHelpTopic"_s, {QString::fromLatin1(steps[step - 1].helpTopic)});
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFilePath()));
}

// An unknown step or one without a video is ignored silently, while a named video that is not on
// disk is reported with its full path, so the user can see where it is expected.
void TFDataPrimary::VideoClick(int step)
{
    const auto& steps = GuideSteps();
    if (step < 1 || step > int(steps.size()) || *steps[step - 1].video == '\0')
        return;
    const QString path = VideoPath(steps[step - 1].video);
    if (!QFileInfo::exists(path)) {
        ShowInfoMessage(MissingVideoText(path));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TFDataPrimary::WriteShowTutorial()
{
    platform::UserSettings store;
    if (!QFileInfo::exists(store.file()))
        return; // the key cannot be opened: nothing is written
    const QString key;
    // This runs inside a close event, and Qt does not support exceptions leaving an event handler,
    // so a failing store ends in a message here.
    try {
        // When nothing is stored yet, a first value is written and then read back. If the second
        // read still yields nothing, the store does not keep values, and the user is told instead
        // of losing the choice unnoticed.
        if (!store.read(key, SettingKind::YesNo, u"ShowTutorail"_s))
            store.write(key, SettingKind::YesNo, u"ShowTutorail"_s, false);
        if (!store.read(key, SettingKind::YesNo, u"ShowTutorail"_s)) {
            ShowInfoMessage(RegistryErrorText());
            return;
        }
        // The box asks not to open the window, so the stored value is its opposite: ticked stores
        // false, unticked stores true.
        const bool show = !ChkNoAutoOpen->isChecked();
        store.write(key, SettingKind::YesNo, u"ShowTutorail"_s, show);
        // The copy in memory changes only after the write has succeeded, so a write that throws
        // leaves it at its old value.
        ShowTutorail = show;
    } catch (const std::exception&) {
        ShowInfoMessage(RegistryErrorText());
    }
}

// A failure to store the setting is reported but does not hold up the close. Destroying the widget
// without closing it skips the save.
void TFDataPrimary::closeEvent(QCloseEvent* event)
{
    WriteShowTutorial();
    event->accept(); // the close is always allowed
}

} // namespace company
