#pragma once

#include <QDialog>

#include <functional>

namespace engine
{
class Engine;
}
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The administrators' maintenance dialog on the active company's databases: the data check, shrinking,
// index work, deleting operations, data or the company, the temporary lines' keys, the chart's running
// totals and the letter conversion. A bar of groups on the left shows a page or runs an action at once.
// Long work runs off the main thread with the bar below moving; the dialog is disabled meanwhile.
class TFDbMaintenance : public QDialog
{
    Q_OBJECT
public:
    // The bar's items, each a page or an action.
    enum class Item {
        Check,
        Shrink,
        Rebuild,
        Defrag,
        Reseed,
        Triggers,
        PackBackups,
        BackupsToCd,
        DeleteOperations,
        DeleteAll,
        UpdateVersions,
        DeleteDatabase,
        EarlierYear,
        Scripts,
        Letters,
    };
    enum Page {
        BlankPage,
        CheckPage,
        ShrinkPage,
        RebuildPage,
        DefragPage,
        DeleteOperationsPage,
        DeleteAllPage,
        DeleteDatabasePage,
        TriggersPage,
        EarlierYearPage,
        ScriptsPage,
        LettersPage,
    };

    explicit TFDbMaintenance(QWidget* owner = nullptr);

    void NavItemClick(Item item);
    int currentPage() const;
    // The bar's group of this caption (null when none).
    QTreeWidgetItem* group(const QString& caption) const;

    void B_TestClick();    // "تست صحت اطلاعات"
    void B_ShrinkClick();  // "فشرده سازي اطلاعات"
    void B_RebuildClick(); // "بازسازي شاخصها"
    void B_DefragClick();  // "رفع پراکندگي شاخصها"
    void B_DelAmalkardClick();
    void B_DelAllClick();
    void B_DelDbClick();
    void Reseed();                       // "رفع خطاي 2261"
    void B_TriggersClick(bool enable);   // the two buttons of the triggers page
    void B_ConvertClick(bool toPersian); // the two buttons of the letters page

    QTreeWidget* NavBar = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QRadioButton* RB_NoRepair = nullptr;
    QRadioButton* RB_RepairFast = nullptr;
    QRadioButton* RB_RepairRebuild = nullptr;
    QPushButton* B_Test = nullptr;
    QPushButton* B_Shrink = nullptr;
    QPushButton* B_Rebuild = nullptr;
    QPushButton* B_Defrag = nullptr;
    QPushButton* B_DelAmalkard = nullptr;
    QPushButton* B_DelAll = nullptr;
    QPushButton* B_DelDb = nullptr;
    QPushButton* B_TriggersOn = nullptr;
    QPushButton* B_TriggersOff = nullptr;
    QPushButton* B_ToPersian = nullptr;
    QPushButton* B_ToArabic = nullptr;
    // The update-scripts page.
    void LoadScriptClick(); // "Load SQL", the path box's button, and after each run: the file dialog
    void LoadScriptFile(const QString& file);
    void B_ExecuteClick();
    QLineEdit* EdScriptFile = nullptr;
    QPushButton* B_ScriptFile = nullptr;
    QPlainTextEdit* MemoScript = nullptr;
    QPushButton* B_LoadSql = nullptr;
    QPushButton* B_ClearMemo = nullptr;
    QPushButton* B_Execute = nullptr;
    QButtonGroup* ScriptTargets = nullptr;
    QRadioButton* RB_ActiveYear = nullptr; // "سال مالي فعال"
    QRadioButton* RB_VX = nullptr;         // "پايگاه VX"
    QString PatchCode;
    int ScriptVerID = 0;

    // The earlier-year page.
    void ChooseOldBackupClick(); // "..."
    void UseOldBackupFile(const QString& file);
    void B_AttachClick(); // "اتصال پايگاه داده"
    QLineEdit* EdOldYear = nullptr;
    QLineEdit* EdOldBackup = nullptr;
    QPushButton* B_ChooseOldBackup = nullptr;
    QTableWidget* OldBkpGrid = nullptr;
    QPushButton* B_AttachOld = nullptr;
    QString SelectedBackUpFile;
    QString Co_DBName;

    QLabel* L_CoName = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* B_Exit = nullptr;

private:
    QWidget* addPage(Page page, const QString& note);
    // Runs work on the active year on a worker thread, which opens its own connections; false when it
    // failed (logged, and `errorText` shown).
    bool RunEngineWork(const std::function<void(engine::Engine&, const QString& database)>& work,
                       const QString& errorText);
    // A procedure of the active year on a worker thread's own connection.
    bool RunYearProcedure(const QString& procedure, const QVariantMap& params, const QString& errorText);
    void DeleteYearData(const QString& procedure, const QString& question);
    void buildScriptsPage(QWidget* page);
    void buildEarlierYearPage(QWidget* page);
    bool CheckOldYear();
    void ReadOldYearList();
};
