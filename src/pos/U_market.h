#pragma once

// The store-system hub: one page per kind of counter back-office record (stations, cashiers, cashier
// groups, work schedules with their turns, work shifts, baskets), chosen from the group bar; F2, F3 and
// F4 create, delete and edit on the page shown (Ctrl with them: the turns of the schedules page). Every
// record is entered in the dialog TFPos_NE and stored by one server call; the rights are tested per page
// and per action.

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QDialog;
class QTableView;
class TFBasket_NE;
class TFPos_NE;

namespace gridkit
{
class PickerRows;
}

class TFMarket : public QWidget
{
    Q_OBJECT
public:
    explicit TFMarket(QWidget* parent = nullptr);

    enum class Page { Stations, Cashiers, Groups, Schedules, WorkShifts, Baskets };
    // The group bar's choice: the page is shown only with its right.
    void selectPage(Page page);
    Page page() const;

    // F2, F4, F3 on the page shown; the turn actions of the schedules page.
    void NewClick();
    void EditClick();
    void DeleteClick();
    void NewTurnClick();
    void EditTurnClick();
    void DeleteTurnClick();
    // The current station's card terminals (its row's button).
    void CardTerminalClick();

    void refreshStations();
    void refreshCashiers();
    void refreshGroups();
    void refreshSchedules();
    void refreshTurns();
    void refreshWorkShifts();
    void refreshBaskets();
    void refreshBasketLines();

    // Answers the dialog built for a task before it is shown (tests fill it from here).
    QListWidget* GroupBar = nullptr;
    QStackedWidget* Pages = nullptr;
    QTableView* GridCash = nullptr;
    QTableView* GridCashier = nullptr;
    QTableView* GridGroup = nullptr;
    QTableView* GridSchedule = nullptr;
    QTableView* GridTurn = nullptr;
    QTableView* GridShift = nullptr;
    QTableView* GridBasket = nullptr;
    QTableView* GridBasketLines = nullptr;
    gridkit::PickerRows* MSCash = nullptr;
    gridkit::PickerRows* TCashier = nullptr;
    gridkit::PickerRows* TCashierGroup = nullptr;
    gridkit::PickerRows* MsHSchadule = nullptr;
    gridkit::PickerRows* MsDSchadule = nullptr;
    gridkit::PickerRows* MsWorkShift = nullptr;
    gridkit::PickerRows* MSHBasket = nullptr;
    gridkit::PickerRows* MsDBasket = nullptr;
    QLabel* StationDetails = nullptr;
    QPushButton* BtnNew = nullptr;
    QPushButton* BtnEdit = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnNewTurn = nullptr;
    QPushButton* BtnEditTurn = nullptr;
    QPushButton* BtnDeleteTurn = nullptr;
    QPushButton* BtnCardTerminal = nullptr;
    QPushButton* BtnExit = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A page's right to be shown, how its list is read and its F2, F4, F3.
    struct PageActions;
    static const PageActions& actionsOf(Page page);
    void newStation();
    void editStation();
    void deleteStation();
    void newCashier();
    void editCashier();
    void deleteCashier();
    void newGroup();
    void editGroup();
    void deleteGroup();
    void newSchedule();
    void editSchedule();
    void deleteSchedule(int type);
    void newWorkShift();
    void newBasket();
    void editBasket();
    void deleteBasket();
    // The basket dialog's values stored through New_PosKey; answers whether it stored.
    bool storeBasket(const TFBasket_NE& d, bool edit);

    void sizeDialog(QDialog& dialog) const;
    void updateStationDetails();
    void updateButtons();
    // #TmpDSchedule made again, filled with the schedule's turns when `schedule` is given.
    void prepareTurnList(const QVariant& schedule = {});
    void fillSchedule(TFPos_NE& d);
};
