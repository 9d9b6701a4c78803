#pragma once

// The salary formula editor's dialog: the element trees, the memos and the keypad over the editor's logic
// (FormulaEditorLogic), which holds the formula and the state of every control shown here.

#include "FormulaEditorLogic.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;
class QGroupBox;

namespace payroll
{

// A read-only memo that takes agents dropped from the trees.
class FormulaMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit FormulaMemo(QWidget* parent = nullptr);
    std::function<void(QTreeWidget* source)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class TFNewFormula : public QDialog
{
    Q_OBJECT

public:
    // agentId: the element being corrected (0 for a new one); employee: the employee whose value of that
    // element is edited (empty for an element's own formula).
    TFNewFormula(int agentId, const QString& employee, QWidget* parent = nullptr);
    ~TFNewFormula() override;

    formula::FormulaEditor& editor() { return *m_editor; }
    // A stored script text loaded into both memos.
    void loadFormula(const QString& stored);

    QTreeWidget *TreeAllAgent, *TreepersonelAgent, *treesysagent;
    QPushButton *BtnInsertAgent, *BtnInsertPersonnel, *BtnInsertSystem;
    FormulaMemo *memoEnglish, *memoFarsi, *memoshart;
    QStackedWidget* Pages; // 0 "اعداد و عملگر ها", 1 "شروط"
    QLineEdit* EdNumber;
    QPushButton* BtnInsertNumber;
    QList<QPushButton*> OperatorButtons; // + - * / %
    QToolButton* BtnCondition;           // "درج شرط"
    QAction *ActIfElse, *ActIfElseIf;
    QAction *ActParentheses, *ActDeleteSelection, *ActDeleteAll;
    QAction *ActConditionParentheses, *ActConditionDeleteSelection, *ActConditionDelete;
    QPushButton *BtnTest, *BtnConfirm, *BtnBack;
    // The conditions page.
    QGroupBox* GbOperators;
    QList<QRadioButton*> RbOperators; // = < > <> <= >=
    QLineEdit* EdValue;
    QPushButton* BtnAddValue;
    QComboBox* CbTextValues;
    QPushButton* BtnAddText;
    QGroupBox* GbYesNo;
    QRadioButton *RbYes, *RbNo;
    QPushButton *BtnAnd, *BtnOr, *BtnTestCondition, *BtnConfirmCondition, *BtnCancelCondition;

    // The texts the opener takes after result 1.
    QString scriptText() const { return m_editor->scriptText(); }
    QString persianText() const { return m_editor->persianText(); }

    void insertFromTree(QTreeWidget* tree);
    void ConfirmClick();
    // Reads the memos' carets into the logic; a memo's selection as (script, start, length).
    void readCarets();
    // Shows the logic's texts and control states.
    void sync();

private:
    formula::Agent agentOf(QTreeWidget* tree, QTreeWidgetItem* item) const;
    void onSelection(const std::function<void(bool script, int start, int length)>& action);
    void fillValueList(const QString& key);

    int m_agentId;
    QString m_employee;
    QString m_editedCode;
    std::unique_ptr<formula::FormulaEditor> m_editor;
};

void registerFormulaEditorForms();

} // namespace payroll
