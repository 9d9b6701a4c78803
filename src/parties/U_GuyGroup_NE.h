#pragma once

// The price-group dialog: a group's name and description, the scope of its formula (all goods, one item,
// a goods group and section), the formula built from buttons (the stored form in E_Formul, its display
// form in E_PFormul) and the rounding after calculation. It stores nothing: its opener presets it, shows
// it and reads the boxes when it closes with OK (1).

#include "base/PriceFormula.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace parties
{

class TF_GuyGroup_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TF_GuyGroup_NE(QWidget* parent = nullptr);

    static QString defaultCaption(); // "ايجاد گروه اشخاص و شركت ها"
    static QString formulaRefusedText(); // "در وارد كردن فرمول دقت كنيد . فرمول صحيح نمي باشد"

    // Public fields the opener reads.
    QString SelectedKCode;
    QString formula; // the display form of the current formula

    // The stored form shown in E_Formul; the display form is rebuilt from it.
    void setStoredFormula(const QString& stored);
    QString storedFormula() const;
    // False after a display rebuild that failed (a "{" starting no token).
    bool rebuildDisplay();

    // The formula area (scope, formula and its buttons): disabled for a group whose formulas are lines.
    void setFormulaAreaEnabled(bool on);
    bool formulaAreaEnabled() const;

    // An item preset by the opener (a line of one item).
    void setChosenItem(const QString& code, const QString& name);
    // A goods group and section preset by the opener, by GI_Code.
    void setChosenGroup(const QString& group, const QString& section);

    // The builder's commands.
    void keypadClick(const QString& caption); // "0".."9", "." append to txtScreen; "C" empties it
    void insertNumberClick();
    void operatorClick(QChar op);
    void priceClick(priceformula::PriceToken token);
    void encloseClick();
    void deleteSelectionClick();
    void deleteFormulaClick();
    void insertRoundClick();

    // Scope buttons.
    void scopeChanged();
    void groupChanged();
    void roundAfterToggled(bool on);

    // The item panel.
    void showKalaPanel();
    void hideKalaPanel();
    bool kalaPanelShown() const;
    void kalaFilterChanged();
    // "انتخاب": takes the current item of the panel's list.
    void kalaSelectClick();
    int kalaRowsShown() const;
    bool locateKala(const QString& code);

    // The help panels.
    void showPercentHelp();
    void showRoundHelp();

    // "تأييد    Ctrl+S": the checks in order; on success the stored form takes its extra parentheses and
    // the dialog closes with 1. False when a check refused.
    bool confirmClick();

    QLineEdit* EG_Name = nullptr;
    QLineEdit* E_Desc = nullptr;
    QPlainTextEdit* E_Formul = nullptr;
    QPlainTextEdit* E_PFormul = nullptr;
    QRadioButton* RZ_All = nullptr;
    QRadioButton* Rz_Kala = nullptr;
    QRadioButton* Rz_GI = nullptr;
    QLineEdit* Cx_KCode = nullptr;
    QLineEdit* EdKala = nullptr; // the chosen item's name
    QPushButton* BtnKala = nullptr;
    QFrame* PnlGI = nullptr;
    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QFrame* PnlFormula = nullptr;
    QLineEdit* txtScreen = nullptr;
    QPushButton* BtnInsertNumber = nullptr;
    QPushButton* BtnEnclose = nullptr;
    QPushButton* BtnDeleteSelection = nullptr;
    QPushButton* BtnDeleteFormula = nullptr;
    QSpinBox* CxRndValue = nullptr;
    QRadioButton* RbPositive = nullptr;
    QRadioButton* RbNegative = nullptr;
    QPushButton* BtnInsertRound = nullptr;
    QCheckBox* chkbRnd = nullptr;
    QRadioButton* rbRndToUp = nullptr;
    QRadioButton* rbRndToDown = nullptr;
    QSpinBox* EdtRndValue = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QFrame* PnlKala = nullptr;
    QLineEdit* EdKName = nullptr;
    QLineEdit* EdKCode = nullptr;
    QTableView* KalaGrid = nullptr;
    QFrame* PnlPercentHelp = nullptr;
    QFrame* PnlRoundHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildScope(class QVBoxLayout* layout);
    void buildFormula(class QVBoxLayout* layout);
    void buildKalaPanel();
    QFrame* buildHelpPanel(const QString& text);
    void openLookups();
    void centrePanels();

    gridkit::PickerRows* m_kala = nullptr;
    QHash<QWidget*, bool> m_enabledBeforePanel;
    bool m_lookupsOpen = false;
    bool m_formulaArea = true;
};

} // namespace parties
