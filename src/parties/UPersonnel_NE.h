#pragma once

// The employee entry dialog: a new employee or a change of one, checked by CheckEntries and handed back
// to its opener (the counter-party picker, the warehouse dialog), which creates the employee through
// createPersonnel or writes the change through editPersonnel. Only the reactivation writes by itself.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QDialog>

class AmountEdit;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace parties
{

class RadioChoice;

// The party or shareholder whose accounts a new employee is to share: kind "GUYS" or "SAHAM" and the code,
// set from the shared-code picker, emptied when the dialog is made and by F5; read by the opener.
inline QString PersonnelSharedCodeKind;
inline QString PersonnelSharedCode;

class TFPersonnel_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFPersonnel_NE(QWidget* parent = nullptr);

    static QString newCaption();  // "ايجاد پرسنل"
    static QString editCaption(); // "اصلاح پرسنل"
    void setCreating();
    void setEditing(const QString& code);
    bool editing() const;
    // The business kinds 8 to 11 keep no base salary: its box is hidden.
    bool salaryShown() const;

    bool CheckEntries();
    void confirmClick();
    // F5: an employee of their own. F6: the shared-code picker (parties and shareholders).
    void newEntryClick();
    void sharedCodeClick();
    void applySharedPerson(const QVariantMap& row);
    // "فعال کردن مجدد": makes the employee in T_CODE active again; true when written (the dialog then
    // closes with cancel).
    bool btnagainLoudClick();

    // New_Personnel's parameters from the inputs (P_CODE not among them: the server allocates it; the
    // base salary only while its box is shown).
    engine::Params newPersonnelParams() const;
    // Fills the inputs from the employee's stored row; false when the row is gone.
    bool LoadPersonnelIntoDialog(const QString& code);

    QStackedWidget* Not_Serch = nullptr;
    QWidget* PageCreate = nullptr;
    QWidget* PageMod = nullptr;
    QPushButton* cxHeader_CREATE = nullptr;
    QPushButton* cxHeader_PGS = nullptr;
    QLabel* T_CODE = nullptr;
    QLineEdit *txtname = nullptr, *txtfaname = nullptr, *txtmeli = nullptr, *txtnationality = nullptr;
    QSpinBox* currchildNO = nullptr;
    QLineEdit* txtBDate = nullptr;
    RadioChoice* rdbgsex = nullptr;
    RadioChoice* rdbgtaahol = nullptr;
    QLineEdit *txttell = nullptr, *txtmob = nullptr, *memoaddres = nullptr;
    QComboBox* cboLSWork = nullptr;
    QLineEdit* txtinsuNO = nullptr;
    QLineEdit *txtEDate = nullptr, *txtFwDate = nullptr;
    QCheckBox *chbActive = nullptr, *chbtimeshift = nullptr;
    QLabel* LbSalaryRate = nullptr;
    AmountEdit* CxSalaryRate = nullptr;
    QCheckBox* ChbVisitor = nullptr;
    QDoubleSpinBox* Rz_Value = nullptr;
    QCheckBox* ChbMessanger = nullptr;
    QPushButton *btnADD = nullptr, *btnback = nullptr, *btnagainLoud = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void loadWorkStatuses();
    void focusNext(QWidget* from);
};

// The outcome of an employee procedure as a form shows it.
struct PersonnelOutcome {
    int returnValue = 0;
    bool databaseError = false;
    QString code; // the new employee's code
    QString message;
    bool ok() const;
};

// New_Personnel with the dialog's values and the shared code it kept; shows the answer.
PersonnelOutcome createPersonnel(const engine::Params& params, const QString& formName);
// The direct edit of an employee: one bound UPDATE by P_Code; shows "اصلاح گرديد" or, with no row, that
// the employee was deleted. False when nothing was written.
bool editPersonnel(const TFPersonnel_NE& dialog, const QString& code, const QString& formName);
// Asks and runs del_personnel; shows the answer.
PersonnelOutcome deletePersonnel(const QString& code, const QString& formName);

// The dialog opened for a new employee, then New_Personnel: the warehouse dialog's new keeper and the
// picker's creation. Tests the right P_Create of F_Personnel first. Empty when none was created.
QString createPersonnelThroughDialog(QWidget* owner, const QString& formName);

void registerPersonnelDialog();

} // namespace parties
