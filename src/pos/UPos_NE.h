#pragma once

// The one dialog through which the store-system hub enters a sale station, a cashier, a cashier group or
// a work schedule with its turns. The hub selects the page, fills the editors when it edits, shows the
// dialog and reads the editors after OK. The dialog checks the input in order (message, focus, dialog kept
// open) and writes nothing but the connection's turn list (#TmpDSchedule) of the schedule page.

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;

namespace gridkit
{
class PickerRows;
}

// The 20 capabilities of a cashier group and its 2 accesses, in the order of their flag texts.
QStringList CashierCapabilityCaptions();
QStringList CashierAccessCaptions();
// The flag text of a check list: character i is '1' when item i is ticked.
QString CheckListText(const QListWidget& list);
// Ticks item i when character i of the text is '1'.
void SetCheckListText(QListWidget& list, const QString& flags);
// The address box's text ("010.000.000.005") as stored ("10.0.0.5"): every one of the four groups
// given and 0..255, through NormalizeIPAddress; empty when refused.
QString StoredAddress(const QString& boxText);
// A stored address as the box shows it, each group left-padded with zeros to three digits.
QString AddressBoxText(const QString& stored);

class TFPos_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFPos_NE(QWidget* parent = nullptr);

    // Schedule task: 1 new schedule, 2 edit its header, 3 edit one turn, 4 add turns; 0 on other pages.
    int kind = 0;
    int SPID = 0; // the schedule whose stored turns are compared (kinds 3 and 4)
    int SID = 0;  // the turn edited (kind 3)

    enum class Page { Station, Cashier, Group, Schedule };
    void showPage(Page page);
    Page page() const;
    // Kind-dependent enabling of the schedule page, done before the dialog is shown.
    void prepareSchedule();

    // The OK actions of the pages (Ctrl+S runs the one of the page shown): each closes with MrOk only
    // when its checks pass, otherwise it shows the first failure and focuses its field.
    void StationCheck();
    void CashierCheck();
    void GroupCheck();
    void ScheduleCheck();
    void OkClick();
    // The turn check of kind 3 and of an added turn; true when it passes (a failure is shown).
    bool TurnCheck();
    // BitBtn2: the turn into #TmpDSchedule; BitBtn1: the current turn back into the editors.
    void BitBtn2Click();
    void BitBtn1Click();
    void refreshTurns();
    // Esc: closes with MrAbort, asking first when the page's key field holds text. True when closed.
    bool pressEscape();
    // The template file dialog of printer 1 or 2; only the chosen file's name goes into the box.
    void chooseTemplate(int printer);
    // Ticks: a printer's editors follow its tick; a device's port follows its tick, cleared when unticked.
    void printerTicked(int printer);
    void deviceTicked(QCheckBox* tick);

    // The values the hub reads (the address as stored).
    QString address() const;
    QString anbarCode() const;
    QString guyCode() const;
    int groupId() const;
    void setAnbarCode(const QString& code);
    void setGuyCode(const QString& code);
    void setGroupId(int id);
    // A port combo's text ("" or COMn).
    static QString portOf(const QComboBox* box);
    static void setPort(QComboBox* box, const QString& port);

    QTabWidget* PageControl1 = nullptr;
    QWidget* T_Chash = nullptr;
    QWidget* T_Chashier = nullptr;
    QWidget* t_level = nullptr;
    QWidget* T_SChedule = nullptr;

    QLineEdit* E_ChName = nullptr;
    QLineEdit* E_ChPlace = nullptr;
    QLineEdit* E_PCName = nullptr;
    QLineEdit* E_chIp = nullptr;
    QCheckBox* CH_P1 = nullptr;
    QComboBox* Co_P1name = nullptr;
    QLineEdit* E_P1Qty = nullptr;
    QLineEdit* Cx_RepName1 = nullptr;
    QPushButton* B_RepName1 = nullptr;
    QCheckBox* CH_P2 = nullptr;
    QComboBox* Co_P2Name = nullptr;
    QLineEdit* E_P2Qty = nullptr;
    QLineEdit* Cx_RepName2 = nullptr;
    QPushButton* B_RepName2 = nullptr;
    QCheckBox* Ch_MoneyBox = nullptr;
    QComboBox* E_CHPort = nullptr;
    QCheckBox* Ch_Display = nullptr;
    QComboBox* E_DPort = nullptr;
    QCheckBox* Ch_Balance = nullptr;
    QComboBox* E_BPort = nullptr;
    QComboBox* L_Anbar = nullptr;
    QComboBox* L_Coustomer = nullptr;

    QLineEdit* E_ChrName = nullptr;
    QLineEdit* E_ChrFamil = nullptr;
    QLineEdit* E_ChrUser = nullptr;
    QLineEdit* E_ChrPass = nullptr;
    QLineEdit* E_ChrRPas = nullptr;
    QComboBox* L_Level = nullptr;
    QCheckBox* CHR_Active = nullptr;

    QLineEdit* E_LevelName = nullptr;
    QListWidget* CH_Emkan = nullptr;
    QListWidget* CH_Access = nullptr;

    QLineEdit* E_SHName = nullptr;
    QLineEdit* E_SHDesc = nullptr;
    QLineEdit* E_Azdate = nullptr;
    QLineEdit* E_Tadate = nullptr;
    QLineEdit* E_NobatName = nullptr;
    QLineEdit* E_AzTime = nullptr;
    QLineEdit* E_TaTime = nullptr;
    QTableView* GridTurns = nullptr;
    gridkit::PickerRows* Turns = nullptr;
    QPushButton* BitBtn2 = nullptr; // add turn
    QPushButton* BitBtn1 = nullptr; // take back turn

    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // A masked box's text as typed ("" when only blanks are left).
    static QString typed(const QLineEdit* box);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    QWidget* buildStationPage();
    QWidget* buildCashierPage();
    QWidget* buildGroupPage();
    QWidget* buildSchedulePage();
    void refuse(const QString& message, QWidget* focus);
    bool checkPrinter(int printer);
    void copiesEdited(QLineEdit* box);
    // Enter on a field: the next one of its page's order (false when Enter is not taken here).
    bool enterFrom(QWidget* field);
    void focusFirst();
    QWidget* keyField() const;
    bool dateEmpty(const QLineEdit* box) const;
    bool turnOverlaps(const QString& from, const QString& to);

    QList<QWidget*> m_printer1;
    QList<QWidget*> m_printer2;
};
