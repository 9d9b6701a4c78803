#pragma once

#include "ULockClock.h"
#include "UMainServices.h"

#include "core/access/UAccess.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class TAccessMenus;

// The area business forms are placed in: the main form's client height less the ribbon and 19 pixels,
// and its client width. Recomputed whenever the main form is resized.
inline int MdiClientHeight = 0;
inline int MdiClientWidth = 0;

// How a business form is opened under the one-open-form rule.
struct FormOpenRequest {
    QString className;               // the registered component name, "TFKala"
    std::function<bool()> allowed{}; // the right; empty: none
    QString refusalText{};           // shown when the right refuses; empty: NoAccessText()
    bool silentRefusal = false;      // a refused right ends the opening without a message
    // Checks that must pass first (default accounts and the like); each shows its own message.
    std::function<bool()> precondition{};
    // For a form serving several kinds: shown after an open copy was brought to the front.
    QString alreadyOpenMessage{};
    // Sets the kind and filter fields of a newly created form, after it is sized and before it shows.
    std::function<void(QWidget*)> prepare{};
};

// The program's MDI frame: ribbon, main menu, status bar, company name, year and logo over the
// background picture; every business form is an MDI child of it or a modal dialog it opens.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // `idleClock` null: the real input clock of the application.
    explicit TMainForm(MainFormServices services = DefaultMainFormServices(),
                       std::unique_ptr<IdleClock> idleClock = nullptr, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Creation, showing and first activation.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormResize();
    bool firstActivationPending() const { return m_firstActivation; }

    // Gives a newly created business form its standard size and centres it in the MDI area.
    void ManageTheDisplayOfForms(QWidget* nameForm);
    // Gives a newly created business form its own size (its size hint) and centres it in the MDI area.
    void PlaceAtOwnSize(QWidget* form);
    // Sizes the frame of an MDI child (the form itself when it has none) to `frameSize` and centres it: never
    // smaller than the form needs to show its controls (its minimum size hint), never larger than the MDI
    // area.
    void PlaceMdiForm(QWidget* form, QSize frameSize);
    // The form as a new MDI child of the main form: its frame, both freed when it is closed.
    QMdiSubWindow* AddMdiForm(QWidget* form);
    // Centres a modal dialog on the client area without changing its size.
    void CentreDialog(QWidget* dialog) const;
    // Opens a form under the one-open-form rule: the right, the precondition, an open copy brought to
    // the front (with the request's message for a multi-kind form), else a new form shown as an MDI
    // child, or modally when it is a dialog. The form, or null when nothing was opened or it was a
    // dialog that is gone again.
    QWidget* OpenForm(const FormOpenRequest& request);
    // The open MDI form of that instance name ("FKala"), exact comparison; null when none.
    QWidget* FindMdiForm(const QString& instanceName) const;
    QList<QWidget*> MdiForms() const;
    QMdiArea* mdiArea() const { return m_mdi; }

    // Company display and the actions that follow the year's editability.
    void SetCompanyProp();
    void DelTileBtn(int BtnTag) { Q_UNUSED(BtnTag) }
    // The company logo beside the company name; a null image clears it.
    void SetMainLogo(const QImage& logo);
    // Shows or hides the background picture behind the business forms.
    void SetBackgroundVisible(bool visible);
    // The company's menu font and background picture (Co_Options), read again.
    void applyMenuFontAndBackground();

    // Lock, exit, backup, restore, company and year change.
    void LockTimerTimer();
    // Closes every MDI form, drops the year connection and asks for a login. False when a form refused.
    bool LockAppExecute();
    // The orderly exit. True when the program is ending.
    bool ExitAppExecute();
    void backupExecute();
    void RestoreExecute();
    void Change_CompanyExecute();
    void change_YearExecute();
    void CreateNewCompanyExecute();
    void AboutExecute();
    // Empties the temporary report folder; false when a file stayed.
    static bool DeleteTempFiles(const QString& folder);

    // The action of that component name; null when the main form has none.
    QAction* action(const QString& name) const;
    // Adds an action to the main menu under `menuPath` (top-level caption, then sub-menus, "/"
    // separated); without a handler the action is disabled, as actions declared without one are.
    QAction* AddAction(const QString& name, const QString& caption, const QString& menuPath,
                       std::function<void()> handler = {});
    // Gives an existing action its handler and enables it.
    void SetActionHandler(const QString& name, std::function<void()> handler);
    QTabWidget* ribbon() const { return dxRibbon1; }

    // Public fields read and set by other forms.
    bool CloseForUpdate = false;
    QString Act_Type_Mosh;
    QString RozName_Kind;
    QString Kind_See;
    QString Act_Type;
    int KM_FormOption = 0;
    QString FKey;

    // Components.
    QLabel* RzLabel1 = nullptr; // company name
    QLabel* RzLabel2 = nullptr; // year
    QLabel* IM_Logo = nullptr;
    QLabel* StatusPanel0 = nullptr; // hints and status messages
    QLabel* StatusPanel1 = nullptr; // today's Solar date
    QLabel* StatusUser = nullptr;   // the logged-in user's name
    QTimer* LockTimer = nullptr;
    QImage Image1; // the background picture

    // The design size the form is scaled from on screens other than 800 pixels wide.
    static constexpr int kDesignWidth = 1000;
    static constexpr int kDesignHeight = 700;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QSize mdiAreaSize() const;
    void buildRibbon();
    void buildMenu();
    void buildStatusBar();
    // Shrinks and moves a window that is not maximised so that its frame lies on its screen.
    void keepOnScreen();
    QMenu* menuAt(const QString& menuPath);
    bool editableYear() const;
    bool anyMdiFormOpen() const;
    void closeGuideBeforeChange();
    // Asks every MDI form to close in index order; false when one refused.
    bool closeAllMdiForms();
    // Runs a registered dialog with page properties set, modally, and frees it.
    void runRegisteredDialog(const QString& className, const QVariantMap& properties);
    void setStatusText(const QString& text);
    void checkClock();
    void runUpdateCheck();
    void startOutlet();
    void startPendingUpdate();
    void attachAccessMenus();
    void detachAccessMenus();

    MainFormServices m_services;
    std::unique_ptr<IdleClock> m_idleClock;
    IdleLockTrigger m_lockTrigger;
    std::unique_ptr<TAccessMenus> m_accessMenus;
    QTabWidget* dxRibbon1 = nullptr;
    QMdiArea* m_mdi = nullptr;
    QWidget* m_companyPanel = nullptr;
    bool m_firstActivation = true;
    bool m_activating = false;
    bool m_activatedOnce = false;
    bool m_awayFromProgram = false; // the user switched to another program since the last activation
    bool m_shown = false;
    bool m_exiting = false;
};

// The one instance, created last by the start-up.
inline TMainForm* MainForm = nullptr;

// The main form's operations published through the form registry for the forms of other subsystems:
//   "SetCompanyProp"          ()              company and year display, editable actions
//   "SetMainLogo"             (QImage)        the company logo
//   "ShowUserName"            (QString)       the status bar's user panel
//   "SetBackgroundVisible"    (bool)          the background picture
//   "LockAppExecute"          ()              the lock; answers true when locked and logged in again
//   "ExitApp"                 ()              the orderly exit; answers true when the program is ending
//   "ManageTheDisplayOfForms" (QObject* form) standard size and centring
//   "ApplyMenuFontAndBackground" ()           the company's menu font and background, read again
void registerMainFormOperations(TMainForm* form);
void unregisterMainFormOperations();
