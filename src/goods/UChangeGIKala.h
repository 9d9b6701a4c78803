#pragma once

// Asks for the group and section to which the goods chosen in the goods list are moved; the list then
// sets their section. Item codes do not change.

#include "GoodsCommon.h"

class QComboBox;
class QPushButton;

namespace goods
{

class TFChangeGIKala : public EntryDialog
{
    Q_OBJECT
public:
    explicit TFChangeGIKala(QWidget* parent = nullptr);

    // The chosen section's code, set on OK.
    QString SelectedGiCode;

    bool selectGroup(const QString& code);
    bool selectSection(const QString& code);
    // Choosing a group enables and opens the section box; clearing it clears and disables that box.
    void groupChosen();
    // Without a section refuses; else asks and, on Yes, closes with 1.
    void confirmClick() override;

    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace goods
