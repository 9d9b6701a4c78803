#pragma once

// The profit-and-loss statement of a trading business over a period: the server's trading figures, the
// boxes derived from them in exact money, the layout's income and expense lines (hidden under a goods
// filter), the net result, printing through "RepLap_Business" and the drill-down into the ledger books.

#include "base/Currency.h"
#include "server/engine/ResultSet.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TMSConnection;

namespace finreports
{

// The server's figures and what the form derives from them, top to bottom as the form lays them out.
struct ProfitBoxes {
    Currency Fo, ErsalToOz, Bfo, Fo_T, Fo_H, ReturnAzOz;
    Currency S_Bfo_T_Fo, Fo_Khales;
    Currency BYM, Kh, Kh_H, Bkh, T_Kh, Sum_Bkh_TKh, Kh_Khales, Kalaye_Amade_Be_Forosh, EYM,
        Kalaye_Forosh_Rafte, Soode_Na_Vijeh;
};
void deriveProfitBoxes(ProfitBoxes& b);

// The net result's caption and colour: "سود ويژه" blue above 0, "زيان ويژه" red below (the amount shown
// unsigned), "بدون عملکرد" black at 0.
struct NetResult {
    QString caption;
    QString colour; // "blue", "red", "black"
    Currency shown;
};
NetResult netResultOf(Currency result);

class TFLap_business : public QWidget
{
    Q_OBJECT
public:
    TFLap_business(TMSConnection* connection, const QString& userCode, QWidget* owner);

    // The figures are stale for printing.
    bool TEST_MOD = false;
    Currency Hazineh_NotAction, Daramad_NotAction;

    QLineEdit* MaskEdit1 = nullptr; // start date
    QLineEdit* MaskEdit2 = nullptr; // end date
    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* CxSazande = nullptr;
    QLabel* L_CODE_KALA = nullptr;
    QLabel* L_NAME_KALA = nullptr;
    QPushButton* BitBtn1 = nullptr; // compute
    QPushButton* BitBtn4 = nullptr; // print
    QPushButton* BitBtn2 = nullptr; // back
    QFrame* P_DARAMAD = nullptr;
    QFrame* P_HAZINEH = nullptr;
    QTreeWidget* TreeView_Dar = nullptr;
    QTreeWidget* TreeView_Haz = nullptr;
    QLabel* L_MAB_DAR = nullptr;
    QLabel* L_MAB_HAZ = nullptr;
    QLabel* L_SOD_ZIAN = nullptr;
    QLineEdit* EdMandeh_SOD_ZIAN = nullptr;
    // The single-item choice.
    QFrame* PKala = nullptr;
    QLineEdit* cxTextEdit1 = nullptr; // by name
    QLineEdit* cxTextEdit2 = nullptr; // by code
    QTableWidget* KalaGrid = nullptr;

    const ProfitBoxes& boxes() const { return m_boxes; }
    QLineEdit* box(const QString& name) const;

    // F5: true when the figures were computed.
    bool Compute();
    // Ctrl+P.
    void Print();
    // F2: the single-item choice.
    void OpenItemChoice();
    void ChooseItem();
    void CloseItemChoice();
    // Double click on an income (true) or expense line.
    void DrillDown(bool income, QTreeWidgetItem* item);

    // Closes the form, and its window inside the main form.
    void closeForm();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillPanel(bool income, const engine::ResultSet& lines, bool narrowed);
    void showBoxes();
    void filterItems();
    void groupChanged();
    void centreItemPanel();

    TMSConnection* m_connection;
    QString m_userCode;
    ProfitBoxes m_boxes;
    QHash<QString, QLineEdit*> m_boxByName;
    engine::ResultSet m_goods;
    bool m_shown = false;
};

} // namespace finreports
