#pragma once

// TFKala_Anbar: one goods item in the warehouses. List 1 holds the warehouses the item is not defined in,
// list 2 those it is, with its stock and shelf; both offer only warehouses below "900" that the user may
// see. The goods list opens it with the properties Selected_KCode and KA_FormOption.

#include "GoodsCommon.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace goods
{

enum TKA_FormOption { KA_ShowAllKala, KA_ShowOneKala };

class TFKala_Anbar : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Selected_KCode MEMBER Selected_KCode)
    Q_PROPERTY(int KA_FormOption READ formOption WRITE setFormOption)
public:
    explicit TFKala_Anbar(QWidget* parent = nullptr);

    QString Selected_KCode;
    TKA_FormOption KA_FormOption = KA_ShowOneKala;
    int formOption() const { return KA_FormOption; }
    void setFormOption(int option) { KA_FormOption = option == 0 ? KA_ShowAllKala : KA_ShowOneKala; }

    // The heading and both lists (called when shown).
    void FormShow();
    void reloadLists();

    // Numeric-pad + in list 1: the selected rows (the current one when at most one is selected).
    void AddClick();
    // Ctrl with numeric-pad +: the selected rows first, then every warehouse of list 1.
    void AddAllClick();
    // Numeric-pad - in list 2: the current row.
    void RemoveClick();
    // Ctrl with numeric-pad -: the current row first, then every warehouse of list 2.
    void RemoveAllClick();
    // The button columns of list 2, for the row of data().
    void AssignShelfClick(int row);
    void ClearShelfClick(int row);

    QLabel* LbHeading = nullptr;
    QLabel* LbKalaCode = nullptr;
    QLabel* LbKalaName = nullptr;
    GoodsGrid* Grid1 = nullptr; // warehouses without the item
    GoodsGrid* Grid2 = nullptr; // warehouses holding it
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnAddAll = nullptr;
    QPushButton* BtnRemove = nullptr;
    QPushButton* BtnRemoveAll = nullptr;
    QPushButton* BtnBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One call; the success message only when `single`. False when it did not define the item.
    bool defineIn(const QString& anbar, bool single);
    bool removeFrom(const QString& anbar, bool single);
    void enableButtons();
    bool m_shown = false;
};

} // namespace goods
