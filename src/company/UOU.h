#pragma once

// The definitions of invoice additions and deductions (table OU), one list per invoice kind and
// direction: a group bar of the four invoice kinds with an addition and a deduction list each; add (F2),
// delete (F3) and edit (F4) act on the chosen list, through the definition dialog TF_OU and the
// procedures New_OU;1 and Del_OU;1.

#include "server/engine/ResultSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFOU : public QDialog
{
    Q_OBJECT
public:
    explicit TFOU(QWidget* owner = nullptr);
    ~TFOU() override;

    // The code of the list shown: 100 + 10 x invoice kind + direction; 0 before any is chosen.
    int N_JADVAL() const { return m_nJadval; }

    // Opening a group of the bar: the sales (1) and purchase (0) groups show their explanation page.
    void OpenGroup(int useType);
    // Choosing an item of the bar: shows that list with its caption.
    void ChooseList(int code);

    void AddClick();    // F2
    void DeleteClick(); // F3
    void EditClick();   // F4
    void B_ReturnClick();

    // Makes the listed definition current; false when it is not listed.
    bool LocateDefinition(qint64 ouId);
    int ListedCount() const;
    // The group bar's item of a list (code 100..131) or of a group (useType 0..3).
    QTreeWidgetItem* ListItem(int code) const;
    QTreeWidgetItem* GroupItem(int useType) const;

    QTreeWidget* NavBar = nullptr;
    QStackedWidget* Pages = nullptr;
    QWidget* PageSalesHelp = nullptr;
    QWidget* PagePurchaseHelp = nullptr;
    QWidget* PageList = nullptr;
    QLabel* LbListCaption = nullptr;
    QTreeWidget* Grid = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnEdit = nullptr;
    QPushButton* BtnReturn = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when a list is chosen and on screen: the keys act only on a list the user sees.
    bool listShown() const;
    bool handleKey(int key);
    void readList();
    int currentRow() const; // index into m_rows; -1 without a current row

    int m_nJadval = 0;
    engine::ResultSet m_rows;
};

inline TFOU* FOU = nullptr;

namespace company
{

// The add step of every list of definitions (this form's F2, the additions picker of the invoices, the
// store settings): the definition dialog for list `code` (100..131) with its accounts limited by the
// user's visibility list, then New_OU;1 and the list's outcome message. Answers RETURN_VALUE, or 0 when
// the dialog was cancelled, the code names no list, or the server failed (logged under `formName` and
// told to the user).
int DefineNewOu(int code, QWidget* owner, const QString& formName);

// The outcome texts of list `code` for the answers of New_OU;1 and Del_OU;1 (server/company/OuProcedures.h);
// empty for a code without a text.
QString NewOuMessage(int code, int returnValue);
// The definitions of list `code` whose account is in the chart: OU_Id, OU_Def_Desc, OU_AccCode, Acc_Name,
// OU_IsActive, OU_AutoCalc, OU_DefPercent, OU_DefPrice, by OU_Id.
engine::ResultSet OuListRows(int code);
// The edit step of a listed definition (a row of OuListRows): the definition dialog, then one UPDATE of
// the row by OU_Id with the outcome message. True when the row was changed.
bool EditOuDefinition(int code, const engine::Row& row, QWidget* owner, const QString& formName);
// The delete step: the question, then Del_OU;1 with the list's outcome message. True when it was asked of
// the server (the list is to be read again).
bool DeleteOuDefinition(int code, qint64 ouId, const QString& formName);
QString DelOuMessage(int code, int returnValue);

} // namespace company
