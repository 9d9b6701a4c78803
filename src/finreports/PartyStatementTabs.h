#pragma once

// The party statement's tabs and tools around its grid: the reconciliation marks of its lines (ticked,
// stored in one call, or all marked at once), the party's commitments with add, edit and delete, the
// sums of the selected rows, the status panel, the due-date averaging of selected amounts and the SMS
// of the last movements. The statement creates it and calls it before a rebuild and after one.

#include "CommitmentActions.h"

#include <QObject>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace finreports
{

class TFRepSoratHesabGugs;

class PartyStatementTabs : public QObject
{
    Q_OBJECT
public:
    PartyStatementTabs(TFRepSoratHesabGugs& statement, TMSConnection* activeYear);

    // Marks (Tb_Confilit "مغايرت گيري  Ctrl+4").
    QWidget* Tb_Confilit = nullptr;
    QCheckBox* cxCheckBox1 = nullptr;
    QWidget* PConfilit = nullptr;
    QGroupBox* RadioGroup3 = nullptr;
    QRadioButton* DisplayKind[3] = {};
    QCheckBox* CheckBox1 = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QRadioButton* BulkMark[2] = {};
    QPushButton* Button3 = nullptr; // "بروز رساني نمايش"
    QPushButton* Button2 = nullptr; // "ذخيره رفع مغايرت جاري"

    // Commitments (Tb_FC "تعهدات  Ctrl+2").
    QWidget* Tb_FC = nullptr;
    QTableView* ViewT = nullptr;
    QPushButton* BtnFcEdit = nullptr;
    QPushButton* BtnFcDelete = nullptr;
    QPushButton* BtnFcAdd = nullptr;
    ReportRows& MSFC() const { return *m_commitments; }

    // Returned cheques (Tb_Cheqe " چک هاي برگشتيCtrl+3"): the party's, of every date.
    QWidget* Tb_Cheqe = nullptr;
    QTableView* ViewChReturn = nullptr;
    ReportRows& MSChReturn() const { return *m_returnedCheques; }

    // Selected rows' sums on the totals tab.
    QLineEdit* SelectedBede = nullptr;
    QLineEdit* SelectedBestan = nullptr;
    QLineEdit* SelectedMande = nullptr;

    // The question on unsaved ticks: Yes stores them, No drops them; nothing without ticks.
    void settleTicks();
    // Stores every row's tick, or `ForceKind` for every row when `ForceDone` (which supersedes the ticks),
    // then rebuilds and returns to the same line, also when storing failed. False when nothing was
    // stored (another year, an empty statement, the server's refusal).
    bool SaveVerifyStatus(bool ForceDone, bool ForceKind);
    void setReconciling(bool on);
    bool reconciling() const { return m_reconciling; }
    void chooseDisplayKind(int index);
    void chooseBulkMark(int index);
    void refreshView();
    void SetCheckItemColor(bool DoneColor);
    // The balance cell's text colour while the colouring is on: maroon for an unticked line.
    std::optional<QColor> balanceText(int row) const;

    void RefreshPartyCommitments();
    // Rep_ReturnCheqe for the party and no dates, on the active year's database.
    void RefreshReturnedCheques();
    void addCommitment();
    void editCommitment();
    void deleteCommitment();

    void AverageRowsDueDate(int kind);
    void ShowPartySummary();
    void SendStatementSms();

    // After every build: the tabs follow the party and range, the buttons the result.
    void afterBuild();
    void updateSelected();

private:
    bool storeMarks(bool forceDone, bool forceKind);
    void updateMarkButtons();
    bool commitmentsEditable() const;
    int commitmentRow() const;

    TFRepSoratHesabGugs& m_statement;
    TMSConnection* m_activeYear;
    ReportRows* m_commitments = nullptr;
    ReportRows* m_returnedCheques = nullptr;
    CommitmentActions m_actions;
    bool m_reconciling = false;
    bool m_checkItemColor = false;
    bool m_built = false;
};

} // namespace finreports
