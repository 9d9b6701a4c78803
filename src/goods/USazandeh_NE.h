#pragma once

#include "GoodsCommon.h"

class QLineEdit;
class QPushButton;

namespace goods
{

// One manufacturer: name, brand name, the eight-digit code barcodes begin with, and a picture. The
// opener reads EdName, EdBName, EdMCode and Image1 after a result of 1.
class TFSazandeh_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TFSazandeh_NE(QWidget* parent = nullptr);

    void confirmClick() override;

    QLineEdit* EdName = nullptr;
    QLineEdit* EdBName = nullptr;
    QLineEdit* EdMCode = nullptr;
    PictureBox* Image1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    QString closeCheckText() const override;
};

} // namespace goods
