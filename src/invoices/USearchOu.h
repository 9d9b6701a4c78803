#pragma once

// The additions-and-deductions picker of one temporary document, one invoice kind and one direction
// (N_JADVAL): the active definitions of that kind, the rows already chosen for the document (TmpFOU),
// add (with the amount dialog SelectOU, through N_TmpBill_OU;1), edit (F4), remove (F3), a new
// definition (F2, through the company folder's "NewOUDefinition") and a running total of the chosen
// amounts. Every change goes to TmpFOU at once; the header's totals are the database's.

#include "base/Currency.h"
#include "server/engine/ResultSet.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct OuPickRequest;

class TFSearchOu : public QDialog
{
    Q_OBJECT
public:
    explicit TFSearchOu(QWidget* owner = nullptr);

    // The opener's steps: the captions, MsOu for the kind, the document and the totals.
    void Open(const OuPickRequest& request);
    // MsOu: the active definitions of one use type and direction.
    void OpenMsOu(int useType, int kind);
    // MsTmp: the document's rows of this kind.
    void RefreshChosen();

    void AddClick();     // dxButton3, Enter or double-click in the available list
    void EditClick();    // F4, double-click in the chosen list
    void RemoveClick();  // F3, dxButton4
    void NewItemClick(); // F2, BitBtn1
    void FilterChanged(const QString& text);

    qint64 TMP_FACTOR_ID = 0;
    int N_JADVAL = 0;
    void SetM_KOL_FACTOR(Currency amount);
    void SetM_KOL_ANTEKHB(Currency amount);
    Currency M_KOL_FACTOR() const { return m_factor; }
    Currency M_KOL_ANTEKHB() const { return m_chosenTotal; }

    int AvailableCount() const;
    int ChosenCount() const;
    // Makes a listed row current; false when it is not listed.
    bool LocateAvailable(qint64 ouId);
    bool LocateChosen(qint64 rowId);

    QLabel* P_T_KOL = nullptr;
    QLabel* P_T_ANTEKHB = nullptr;
    QLineEdit* Ed_Filter = nullptr;
    QTreeWidget* TvExistsModel = nullptr;
    QTreeWidget* TvChosen = nullptr;
    QLineEdit* EdKolFactor = nullptr;
    QLineEdit* EdKolAntekhb = nullptr;
    QPushButton* dxButton3 = nullptr;
    QPushButton* dxButton4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* dxButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int currentAvailable() const; // index into m_available; -1 without a current row
    int currentChosen() const;    // index into m_chosen
    void fillAvailable();
    bool handleKey(int key);
    // The message of a refused write of TmpFOU; logged under the picker's name.
    void showWriteError(const std::exception& e);

    int m_useType = -1;
    int m_kind = -1;
    Currency m_factor;
    Currency m_chosenTotal;
    engine::ResultSet m_available;
    engine::ResultSet m_chosen;
    engine::ResultSet m_accounts; // MsExistsAccount: the postable accounts
};

inline TFSearchOu* FSearchOu = nullptr;
