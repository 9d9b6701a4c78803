#pragma once

// TFkalaWeb_NE: the web-shop details of one item (description, rating, small, medium and large pictures),
// and the goods list's action that fills it from the database and saves it through UpdateKalaProperty.

#include "GoodsCommon.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace goods
{

class TFkalaWeb_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TFkalaWeb_NE(QWidget* parent = nullptr);

    // Closes with 1 unless the description is empty (spaces are a description).
    void confirmClick() override;

    QLineEdit* CX_Code = nullptr;
    QLineEdit* Cx_Name = nullptr;
    QPlainTextEdit* Cx_Desc = nullptr;
    QSpinBox* Cx_Rate = nullptr;
    PictureBox* Image1 = nullptr; // small
    PictureBox* Image2 = nullptr; // medium
    PictureBox* Image3 = nullptr; // large

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Fills the dialog from the item's stored web details (nothing stored: it stays empty). A stored picture
// of an unknown type throws std::runtime_error "Cannot load unsupported image type from DB".
void fillKalaWeb(TFkalaWeb_NE& dialog, const QString& code, const QString& name);
// Saves what the dialog holds: the description, the three pictures and the rating in one call; tells the
// user how it went. False when nothing was saved. A picture of another kind is refused before the call.
bool saveKalaWeb(const TFkalaWeb_NE& dialog, const QString& formName);
// The goods list's action for its current item: refused for an item not marked for the web shop,
// otherwise the dialog filled, shown and saved on OK.
void editKalaWeb(QWidget* owner, const QString& code, const QString& name, bool webView,
                 const QString& formName);

} // namespace goods
