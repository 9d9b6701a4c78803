#pragma once

// TFSelectTarafHesab: the one modal dialog through which document forms choose their counter-party, a
// party, a postable account or an employee, answering a TTarafHesabValue. Three pages (parties, accounting
// codes with a list and a four-level tree, personnel); the lists are fetched on filter and page changes
// and narrowed locally as the user types. Openers outside this folder reach it only through
// PickCounterParty (core/ui/CounterPartyPicker.h).

#include "USelectTarafHesabLists.h"

#include "core/ui/CounterPartyPicker.h"

#include <QDialog>
#include <QGroupBox>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolButton;

namespace parties
{

// A captioned group of radio buttons with an item index (-1 when none is checked), the way the dialog's
// choice groups are read and set. `clicked` follows a change by the user or by setItemIndex.
class RadioChoice : public QGroupBox
{
    Q_OBJECT
public:
    RadioChoice(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    // Checks the item and runs the click step (also when it was already checked).
    void setItemIndex(int index);
    QString itemText(int index) const;

signals:
    void clicked();

private:
    QButtonGroup* m_group;
};

} // namespace parties

class TFSelectTarafHesab : public QDialog
{
    Q_OBJECT
public:
    explicit TFSelectTarafHesab(QWidget* owner = nullptr);
    ~TFSelectTarafHesab() override;

    // Set by the caller before showing, read after.
    TTHViewKind TH_ViewKind = THVK_Guys;
    QString Demand_Code_On;
    TTarafHesabValue Selected_TH;
    // The head office's own party code in this outlet; it can never be chosen here. Read from the outlet
    // settings when the dialog is created.
    QString CntCodeInOutlet;
    // The code of the account chosen at the previous level of the tree ("0" at the top). Each dialog has
    // its own.
    QString TreeParentCode = QStringLiteral("0");

    // Pages.
    QTabWidget* cxPageControl1 = nullptr;
    QWidget* TabGyys = nullptr;
    QWidget* TabAccCode = nullptr;
    QWidget* TabPersonnel = nullptr;

    // Parties page.
    QLineEdit* cxTextEdit1 = nullptr; // name (F6)
    QLineEdit* Ed_GuysCode = nullptr;
    QLineEdit* Ed_mobile = nullptr;
    parties::RadioChoice* RzRadioGroup1 = nullptr; // party kind
    parties::RadioChoice* Rz_Buyer = nullptr;      // buyer kind
    QComboBox* CxGroup = nullptr;                  // marketing group (item 0: none)
    QTableView* G1Tv1 = nullptr;
    parties::picker::PickerRows* MsGuys = nullptr;
    QToolButton* SpTouch = nullptr;
    QWidget* TouchPanel = nullptr;

    // Accounting page.
    parties::RadioChoice* RzRadioGroup2 = nullptr; // 0 tree, 1 all codes
    QStackedWidget* AccPages = nullptr;
    QWidget* Cx_Tree = nullptr;
    QWidget* Cx_AllCode = nullptr;
    QLineEdit* cxTextEdit2 = nullptr; // all codes: name
    QLineEdit* cxTextEdit3 = nullptr; // all codes: code
    QTableView* CRDBGrid1DBTableView1 = nullptr;
    parties::picker::PickerRows* MSQuery1 = nullptr;
    QLineEdit* cxTextEdit4 = nullptr; // tree: name
    QLineEdit* cxTextEdit5 = nullptr; // tree: code
    QWidget* P1 = nullptr;
    QWidget* P2 = nullptr;
    QWidget* P3 = nullptr;
    QWidget* P4 = nullptr;
    QTableView* G1Grid1 = nullptr;
    QTableView* G2Tv2 = nullptr;
    QTableView* G3Grid1 = nullptr;
    QTableView* G4Grid1 = nullptr;
    QLabel* Label9 = nullptr;            // level 1 chosen
    QLabel* Label12 = nullptr;           // level 2 chosen
    QLabel* Label10 = nullptr;           // level 3 chosen
    QLabel* Label11 = nullptr;           // level 4 chosen
    QPushButton* SpeedButton1 = nullptr; // new level-2 account
    QPushButton* SpeedButton3 = nullptr; // new level-3 account
    QPushButton* SpeedButton5 = nullptr; // new level-4 account
    parties::picker::PickerRows* MsAccCode = nullptr;

    // Personnel page.
    QLineEdit* PersonnelName = nullptr;
    QTableView* cxGridDBPersonnel = nullptr;
    parties::picker::PickerRows* MsPersonnel = nullptr;

    // Buttons and the action header (sections 0 edit, 1 delete, 2 create).
    QWidget* cxHeader1 = nullptr;
    QPushButton* HeaderSections[3] = {nullptr, nullptr, nullptr};
    QPushButton* dxButton1 = nullptr; // cancel
    QPushButton* dxButton2 = nullptr; // choose
    QPushButton* dxButton3 = nullptr; // restart the tree

    // Steps of the dialog, callable by tests.
    void FormShow();
    void cxPageControl1Change();
    void RzRadioGroup1Click();
    void CxGroupChange();
    void cxTextEdit1Change();
    void RzRadioGroup2Click();
    void OpenTreeLevel(int level);
    // False when the level's list was empty (the dialog was closed with cancel).
    bool StepTreeLevel(int level);
    void TreeGridDblClick(int level);
    void AllCodeGridDblClick();
    void dxButton3Click();
    void TakeAccountRow();
    bool TakeGuyRow(bool choose);
    bool TakePersonnelRow(bool choose);
    void GuyGridDblClick();
    void PersonnelGridDblClick();
    void dxButton2Click();
    bool CheckSelection();
    void cxHeader1SectionClick(int section);
    // The header's actions on the parties page (the right already tested).
    void CreateGuy();
    void EditGuy();
    void DeleteGuy();
    // The header's actions on the personnel page (the right already tested).
    void CreatePersonnel();
    void EditPersonnel();
    void DeletePersonnel();
    // A tree button: a new account of the level (2, 3 or 4) through the chart's creation routine, after
    // the right F_Account create; then the tree read again and the level's label set.
    void CreateTreeAccount(int level);

    // The level whose panel is visible (1..4), 0 when none is.
    int visibleTreeLevel() const;
    QTableView* treeGrid(int level) const;
    // The highlighted row of a grid, -1 when its list is empty.
    static int highlightedRow(const QTableView* view);
    QString FilterStr() const { return m_filterStr; }
    // The statement the party list was last loaded with.
    const parties::picker::PartyFilters& partyFilters() const { return m_partyFilters; }
    bool balanceShown() const { return m_withBalance; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGuysPage();
    void buildAccountsPage();
    void buildPersonnelPage();
    void installKeyFilters();
    // The form-level keys; true when handled.
    bool formKey(QKeyEvent* e);
    bool boxKey(QObject* watched, QKeyEvent* e, bool release);
    void setCurrentPage(QWidget* page);
    QWidget* currentPage() const;
    void loadGuys();
    void loadAllCodes();
    void loadPersonnel();
    void loadMarketingGroups();
    void focusSearchBox();
    void partyPatternChanged(QLineEdit* box, const QString& field);
    void setCurrentRow(QTableView* view, int row);
    QLabel* treeLabel(int level) const;
    QWidget* treePanel(int level) const;
    void afterCheckFailed();
    bool guysPageCurrent() const;
    bool accountsPageCurrent() const;
    bool personnelPageCurrent() const;
    engine::ResultSet fetch(const parties::picker::ListStatement& s);
    const parties::picker::AccountExclusions& exclusions();

    QString m_filterStr;
    parties::picker::PartyFilters m_partyFilters;
    bool m_withBalance = false;
    bool m_pageHandlerAttached = false;
    bool m_guysLoaded = false;
    std::optional<parties::picker::AccountExclusions> m_exclusions;
};

// The picker instance being shown; the dialogs it opens itself take it as their owner.
inline TFSelectTarafHesab* FSelectTarafHesab = nullptr;

namespace parties
{

// Publishes CounterPartyPickerHook: the dialog made, configured by the request, shown modally and
// read back, as every caller's protocol goes.
void registerCounterPartyPicker();

// The answer of a configured and shown dialog: what PickCounterParty gives back for a modal result.
CounterPartyPickAnswer counterPartyAnswer(const TFSelectTarafHesab& dialog, int modalResult);
// Applies a request to a fresh dialog (view kind, disabled pages, heading, party-kind filter).
void configureCounterPartyPicker(TFSelectTarafHesab& dialog, const CounterPartyPickRequest& request);

} // namespace parties
