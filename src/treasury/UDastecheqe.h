#pragma once

// TFDastecheqe, the cheque books of one bank (opened by the bank list's F8 through "ShowChequeBooks"): new
// book F2 through TFDasteCheqe_NE and New_DasteCheqe, delete F3 through Del_DasteCheqe, the leaf list F7,
// the search by book number, exports.

#include "core/ui/PickerRows.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace treasury
{

class TFDastecheqe : public QWidget
{
    Q_OBJECT
public:
    explicit TFDastecheqe(QWidget* parent = nullptr);

    QString BankCode;
    QString BankName;

    // The title and the bank's books; the focus in the search box when shown.
    void FormInit();
    void refreshList();
    void NewClick();
    void DeleteClick();
    // "وضعيت دسته چكها   F7".
    void LeafListClick();
    // "جستجوي کد :": the books whose number contains the text.
    void searchChanged(const QString& text);
    void exportClick(const QString& kind);

    QVariant currentValue(const QString& field) const;

    QLabel* PnlTitle = nullptr;
    QLineEdit* EdSearch = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* List = nullptr;
    QPushButton* BtnNew = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnLeaves = nullptr;
    QPushButton* BtnExport = nullptr;
    QPushButton* BtnBack = nullptr;

    static QString SavedText(int repeated);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the bank's book list (or brings it forward): the operation "ShowChequeBooks" (bank code, name).
void ShowChequeBooks(const QString& bankCode, const QString& bankName);

} // namespace treasury
