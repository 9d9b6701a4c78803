#pragma once

// The name dialog of a touch-key group: one box, OK only with a name. The caller reads Cx_Name after OK.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFTouchKey_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFTouchKey_NE(QWidget* parent = nullptr);

    // OK (Ctrl+S, Enter in the box): result 1 with a name, else the message and the box focused.
    void OkClick();

    QLineEdit* Cx_Name = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
