#pragma once

// The card-terminal page of the station dialog (Tb_CashP2P): the bank accounts bound to one station,
// through which kind of terminal and link, and the banks still free for it (the user's Vi_Bank). Unlike
// the dialog's other pages it stores itself, one binding at a time; binding and removing need the edit
// right of the stations (FP_Cash).

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TFPos_NE;

namespace gridkit
{
class PickerRows;
}

class TCashP2PPage : public QWidget
{
    Q_OBJECT
public:
    explicit TCashP2PPage(QWidget* parent = nullptr);

    // The station shown: its code and name into L_ChCode and L_ChName, both lists read again.
    void setStation(const QString& code, const QString& name);
    void refreshLists();

    // "add" and "remove"; the link picker's relabelling.
    void AddClick();
    void RemoveClick();
    void linkChosen();

    // The texts of a terminal kind and a link kind in the bound list.
    static QString kindListText(const QString& code);
    static QString linkListText(const QString& code);

    QLabel* L_ChCode = nullptr;
    QLabel* L_ChName = nullptr;
    QTableView* GridBound = nullptr;
    QTableView* GridBanks = nullptr;
    gridkit::PickerRows* MsCashP2P = nullptr;
    gridkit::PickerRows* MsFreeBank = nullptr;
    QComboBox* Cx_Kind = nullptr;
    QComboBox* Cx_Type = nullptr;
    QLabel* L_Port = nullptr;
    QLabel* L_Band = nullptr;
    QLineEdit* Cx_Port = nullptr;
    QLineEdit* Cx_Band = nullptr;
    QRadioButton* R_Active = nullptr;
    QRadioButton* R_Inactive = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnRemove = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Ctrl+S stores nothing here: the page has no OK of the dialog's kind.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void clearEditors();
};

// The station dialog on its card-terminal page for one station, shown modally.
void ShowCardTerminals(QWidget* owner, const QString& stationCode, const QString& stationName);
