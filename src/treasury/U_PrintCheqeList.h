#pragma once

// TF_PrintCheqeList, the print layouts of one bank (the bank list's F7, with BankCode set): new F2 through
// New_SetCheqe, edit F4 through the box update Edit_SetCheqe, delete F3 through Del_SetCheqe, each with the
// matching member of F_Bank; a preview of the current layout's picture.

#include "core/ui/PickerRows.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace treasury
{

class TF_PrintCheqeList_NE;

class TF_PrintCheqeList : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString BankCode MEMBER BankCode)
public:
    explicit TF_PrintCheqeList(QWidget* parent = nullptr);

    QString BankCode;

    void refreshList();
    void NewClick();
    void EditClick();
    void DeleteClick();
    QVariant currentValue(const QString& field) const;
    QString bankName() const;

    QTableView* Grid = nullptr;
    gridkit::PickerRows* List = nullptr;
    QLabel* ImgPreview = nullptr; // "پيش نمايش چك"
    QPushButton* BtnNew = nullptr;
    QPushButton* BtnEdit = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnBack = nullptr;

    // The editor the list shows; tests fill it from the modal runner's script.
    TF_PrintCheqeList_NE* editor() const { return m_editor; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPreview();
    TF_PrintCheqeList_NE* m_editor = nullptr;
};

} // namespace treasury
