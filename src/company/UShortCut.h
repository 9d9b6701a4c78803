#pragma once

// The shortcut keys of the main form's operations: one row of the year's ShortCut per operation, a letter
// with Ctrl and/or Shift given or removed here; the main form reads the table at start-up, so a change
// acts after the program is started again.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace gridkit
{
class ListRows;
}

namespace company
{

class TFShortCut : public QDialog
{
    Q_OBJECT
public:
    explicit TFShortCut(QWidget* parent = nullptr);

    void ReadList();
    bool editing() const { return m_editing; }
    // The current row (0-based); false when there is none.
    bool selectRow(int row);
    int rowOfShortId(int shortId) const;
    QVariant rowValue(int row, const QString& field) const;

    void Sp_EditClick(); // F4: starts an edit, or confirms the one under way
    void Sp_DelClick();  // F3
    void Sp_CancelClick();
    bool SaveShortcut(); // true when the row was changed
    void ClearShortcut();

    // The 22 letters offered: B, F, P and S are the program's own.
    static const QString& Letters();
    static QString SavedText();
    static QString DuplicateText();
    static QString NeedsModifierText();
    static QString NoLetterText();
    static QString ReadOnlyEditText();
    static QString ReadOnlyDeleteText();
    static QString ClearedText();
    static QString RestartNoticeText();

    QTableView* cxGrid1 = nullptr;
    gridkit::ListRows* Rows = nullptr;
    QWidget* Panel = nullptr;
    QCheckBox *Chk_Ctrl = nullptr, *Chk_Shift = nullptr;
    QComboBox* Co_Char = nullptr;
    QPushButton *Sp_Edit = nullptr, *Sp_Del = nullptr, *Sp_Cancel = nullptr, *Sp_Back = nullptr;

public slots:
    void done(int result) override;

private:
    int currentRow() const;
    int currentShortId() const;
    bool currentIsReadOnly() const;
    void endEdit();
    bool m_editing = false;
};

} // namespace company
