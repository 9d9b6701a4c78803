#pragma once

#include "GoodsCommon.h"

#include <QCheckBox>

class QLineEdit;
class QPushButton;

namespace goods
{

// Composes a label pattern: a name, the print options and the goods to label with their counts. The
// lines are kept by the dialog (lines()) and handed to the procedures as a list; the opener fills a
// stored pattern with setLines and reads the controls after a result of 1.
class TF_PatternLabel_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TF_PatternLabel_NE(QWidget* parent = nullptr);

    void confirmClick() override;
    // "<": asks the count of the current goods row and adds it as a line.
    void addClick();
    // ">": removes the current line.
    void removeClick();
    void refreshLists();
    // Lines of a stored pattern: K_Code, Barcode, Num.
    void setLines(const engine::ResultSet& lines);
    // K_Code, Barcode, Num of the lines, in the order added.
    engine::ResultSet lines() const;
    // The box's filter of its own list: an empty text removes it.
    void filterGoods();
    void filterLines();

    QLineEdit* E_Name = nullptr;
    QCheckBox* CH_Name = nullptr;
    QCheckBox* CH_DescT = nullptr;
    QCheckBox* Ch_DescB = nullptr;
    QLineEdit* E_DescT = nullptr;
    QLineEdit* E_DescB = nullptr;
    QLineEdit* Cx_Name1 = nullptr;
    QLineEdit* Cx_NAme2 = nullptr;
    GoodsGrid* Grid1 = nullptr; // the goods that may be added
    GoodsGrid* Grid2 = nullptr; // the pattern's lines
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnRemove = nullptr;
    QPushButton* dxButton8 = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    QString closeCheckText() const override;
    int escapeResult() const override { return 3; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    engine::ResultSet m_lines; // RowId, K_Code, Barcode, Num, K_Name1
    int m_nextRowId = 1;
};

} // namespace goods
