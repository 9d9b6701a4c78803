#pragma once

// What the current and the period trial balances share: the accounts one level below a chosen one, the
// chain of account pickers that chooses it, the row and voucher choices, the grid with its keys (Enter one
// level down, "+" the ledger book), the floating panels and the opening of a member from another form.
// Each form keeps its own voucher selection.

#include "ReportFrame.h"

#include "core/ui/GridExport.h"
#include "server/engine/Connection.h"

#include <QWidget>

#include <utility>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TMSConnection;

namespace report
{
struct TemplatePrintJob;
}

namespace finreports
{

class AccountPanel;
class VoucherChoicePanel;

// The picker's colour of each level, so the user sees which level he is choosing.
QColor periodPickerColour(int level);

// What a member gives the shared part.
struct AccountLevelShape {
    QString formName;           // "FRepTarazJari_GK"
    QStringList labelCaptions;  // code and name of group, general, subsidiary
    QString labelPrefix;        // the account labels' object names, before "LBCodeGroup"...; empty: none
    QString descriptionCaption; // CheckBox3
    QString emptyListMessage;
    int emptyListLevel = 1; // the list shown again after that message
    QString exportTitle;    // the proposed file name of an export
};

class AccountLevelTrial : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    AccountLevelTrial(TMSConnection* connection, const QString& userCode, int rowLevel,
                      AccountLevelShape shape, QWidget* owner);
    ~AccountLevelTrial() override;

    // The level of the accounts the form lists: 2 general, 3 subsidiary, 4 detail.
    int rowLevel() const { return m_rowLevel; }

    // Set by an opener before InitForm.
    int Sanad_Kind = 1;
    QString GAccCode, KAccCode, MAccCode;
    // Set when the picker opens; printing computes first while it is set.
    bool TEST_MOD = false;

    // The show handler's work, once.
    virtual void FormShow() = 0;
    // F5. True when the rows were computed.
    virtual bool Compute() = 0;
    virtual void Print() = 0;
    // The name search removed: every computed row shown again.
    virtual void removeNameFilter() = 0;

    // The picker at a level (a level whose parent is not chosen opens the parent's).
    void openPicker(int level);
    void pickerChosen(const QString& code, const QString& name, int level);
    virtual void pickerCancelled() = 0;

    // The voucher choice.
    void chooseAllVouchers();
    void chooseSelectedVouchers();
    void openVoucherPanel();
    bool confirmVouchers();
    void closeVoucherPanel();
    const QVector<qint64>& voucherSelection() const { return m_selection; }

    // Enter and "+" on the current row.
    void DrillDown();
    void OpenLedger();
    bool ExportGrid(gridkit::GridExportFormat format);
    // Esc: the picker, the search panel, the voucher panel, else the form.
    void Back();

    // The code of this form's level as its label shows it, and its name.
    QString chosenCode() const;
    QString chosenName() const;
    ReportRows& rows() const { return *m_rows; }
    const engine::ResultSet& allRows() const { return m_all; }

    QWidget* TopPanel = nullptr;
    QLabel* LbCodeGroup = nullptr;
    QLabel* LbNameGroup = nullptr;
    QLabel* LbCodeKoll = nullptr;
    QLabel* LbNameKoll = nullptr;
    QLabel* LbCodeMoein = nullptr;
    QLabel* LbNameMoein = nullptr;
    QRadioButton* RzRadioButton1 = nullptr; // "تمامي ركوردها"
    QRadioButton* RzRadioButton2 = nullptr; // "ركوردهايي با مانده حساب بزرگتر از صفر"
    QRadioButton* RZAll = nullptr;          // "همه اسناد"
    QRadioButton* RzSelect = nullptr; // "اسناد انتخابی"
    QCheckBox* chkWithCloseAcc = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "انتخاب سند"
    QCheckBox* CheckBox3 = nullptr;      // "شرح در سند"
    QPushButton* BtnBack = nullptr;
    QToolButton* BtnPrint = nullptr;
    QPushButton* BtnCompute = nullptr;
    QTableView* View1 = nullptr;
    QWidget* cxHeader1 = nullptr;
    AccountPanel* P_Code = nullptr;
    QFrame* PSearchOption = nullptr;
    QLineEdit* ED_Desc = nullptr;
    VoucherChoicePanel* S_Panel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The member's steps: the picker's last level chosen, the panels' state, Esc on the search panel, the
    // voucher list read when its panel opens, Enter one level down, the ledger book's range.
    virtual void lastLevelChosen() = 0;
    virtual void setPickerOpen(bool open) = 0;
    virtual void closeSearchPanel() = 0;
    virtual void refreshVoucherPanel() {}
    virtual void openMemberBelow(const QString& code) = 0;
    virtual std::pair<QString, QString> ledgerRange() const { return {}; }

    // Built by the constructor in this order: the top panel (its button column open to the member's
    // buttons); then by the member: its own bars, the grid over `rows`, its totals, the header bar.
    QVBoxLayout* rootLayout() const { return m_root; }
    QVBoxLayout* buttonColumn() const { return m_buttons; }
    void addGrid(ReportRows* rows, const QString& nameField);
    void addHeaderBar(const QString& plusSection, const QString& enterSection);
    // The panels, the grid's menu and print button, the shared connections and keys; last in the member's
    // constructor. The search panel's contents are the member's.
    void finishForm(const QString& gridSuffix);

    QLabel* codeLabel(int level) const;
    QLabel* nameLabel(int level) const;
    void clearBelow(int level);
    // The code of `level` (1 group, 2 general) taken as the opener gave it, as a choice in the open picker
    // would: its labels from the list, the levels below cleared. False when the list does not hold it.
    bool takeOpenerCode(int level, const QString& code);
    // Printing's start: the rows computed first while the picker was opened; false, with the message,
    // when there is nothing to print.
    bool readyToPrint();
    // The chosen account for a template: typed values, never spliced into its text.
    void bindChosenAccount(report::TemplatePrintJob& job) const;
    bool chooseInList(const QString& code);
    void centrePanels();
    void closeForm();

    TMSConnection* m_connection;
    QString m_userCode;
    ReportRows* m_rows = nullptr;
    engine::ResultSet m_all; // the last computation's rows, before the name search
    QString m_nameFilter;
    QString SelectedGroup, SelectedKoll, SelectedMoein;
    QVector<qint64> m_selection; // the confirmed voucher keys of this form
    bool m_shown = false;

private:
    void markChosen(int level, const QString& code, const QString& name);

    int m_rowLevel;
    AccountLevelShape m_shape;
    QVBoxLayout* m_root = nullptr;
    QVBoxLayout* m_buttons = nullptr;
    QString m_nameField;
};

// The form of that class and object name open anywhere in the program, or null.
QWidget* FindOpenForm(const char* className, const QString& objectName);
template <class Form> Form* FindOpenForm(const QString& objectName)
{
    return static_cast<Form*>(FindOpenForm(Form::staticMetaObject.className(), objectName));
}
// The one-open-form rule: brings `open` forward with `text`.
void BringOpenFormForward(QWidget* open, const QString& text);

// A report form made by class name for a drill-down: on `from`'s MDI area (placed by the main form's
// "ManageTheDisplayOfForms") or, outside one, as a window of its own; deleted on close. Null when the class
// is not available (the user has been told). Not shown yet: the opener sets its inputs first.
QWidget* CreateReportBeside(QWidget* from, const QString& className);
// Shows a form made by CreateReportBeside.
void ShowReportBeside(QWidget* form);

// A member's form made beside `from` for the opener's voucher kind and codes, or null: the member's open
// form (`objectName`) brought forward with `openText` instead, or the class not available. Not shown yet.
template <class Form>
Form* CreateLevelForm(QWidget* from, const QString& objectName, const QString& className,
                      const QString& openText, int sanadKind, const QString& gCode, const QString& kCode,
                      const QString& mCode)
{
    if (Form* open = FindOpenForm<Form>(objectName)) {
        BringOpenFormForward(open, openText);
        return nullptr;
    }
    auto* form = qobject_cast<Form*>(CreateReportBeside(from, className));
    if (!form)
        return nullptr;
    form->Sanad_Kind = sanadKind;
    form->GAccCode = gCode;
    form->KAccCode = kCode;
    form->MAccCode = mCode;
    return form;
}

} // namespace finreports
