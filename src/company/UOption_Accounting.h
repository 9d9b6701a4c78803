#pragma once

// The accounting settings of the active year: the heading accounts automatic accounts are filed under,
// the fixed accounts of automatic postings (AutoCode, AutoHesab), the invoice posting mode
// (Options.Collaps) and each entity's headings (Jary). Only an administrator changes anything; others
// see the stored accounts with every tab disabled.

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

class TFOption_Accounting : public QDialog
{
    Q_OBJECT
public:
    explicit TFOption_Accounting(QWidget* owner = nullptr);
    ~TFOption_Accounting() override;

    // The page of an outer or inner tab by its name (PG0TbAccCode, TbFactor, TbCollapsOption, ...).
    QWidget* tab(const QString& name) const;
    // The picker of an AutoCode or AutoHesab column.
    QComboBox* picker(const QString& column) const;
    // The names of the tabs with apply and cancel, in order.
    QStringList applyTabs() const;

    // Shows an inner tab: sets its heading list and every picker to the stored value.
    void ShowTab(const QString& name);
    // Writes the tab's pickers (an empty one as NULL) to both rows in one transaction, then reloads the
    // heading values.
    void ApplyTab(const QString& name);
    // Forgets the tab's choices and shows the stored values again.
    void CancelTab(const QString& name);

    // Entity headings.
    void SelectEntity(int index);
    void AddHeading();
    void RemoveHeading();
    int currentEntity() const { return m_entity; }

    // Return: refreshes the shared lists, reloads the heading values and closes.
    void B_ReturnClick();

    QTabWidget* PG0 = nullptr;
    QTabWidget* PGAccCode = nullptr;
    QTabWidget* PGEmkanat = nullptr;
    QRadioButton* RbDetailed = nullptr;
    QRadioButton* RbSummary = nullptr;
    QComboBox* CbEntity = nullptr;
    QTreeWidget* MsExistCode = nullptr;
    QTreeWidget* MsSelectedCode = nullptr;
    QLineEdit* EdSearchExist = nullptr;
    QLineEdit* EdSearchSelected = nullptr;
    QPushButton* B_Add = nullptr;
    QPushButton* B_Remove = nullptr;
    QPushButton* B_Return = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildColumnTab(QTabWidget* parent, int tabIndex);
    void fillHeadings(const QString& tabName);
    void loadStored(const QString& tabName);
    void readEntityLists();
    void refreshShared();

    QHash<QString, QWidget*> m_tabs;
    QHash<QString, QComboBox*> m_pickers;
    QList<QPair<QString, QString>> m_postable; // code, name
    int m_entity = 0;
};

inline TFOption_Accounting* FOption_Accounting = nullptr;
