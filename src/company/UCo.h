#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The active company's details, read-only, with the edit button that opens TFCo_NE on its edit page.
class TFCo : public QDialog
{
    Q_OBJECT
public:
    explicit TFCo(QWidget* owner = nullptr);
    ~TFCo() override;

    // Reads the Company row of the active company into the fields.
    void FormShow();
    // The edit dialog; on OK the company and its print options are written and the fields read again.
    void B_EditClick();

    QLineEdit* E_Name = nullptr;
    QLineEdit* E_Tax = nullptr;
    QLineEdit* E_Tel1 = nullptr;
    QLineEdit* E_Tel2 = nullptr;
    QLineEdit* E_Fax = nullptr;
    QLineEdit* E_Address = nullptr;
    QLineEdit* E_Www = nullptr;
    QLineEdit* E_Email = nullptr;
    QLabel* IM_Logo = nullptr;
    QPushButton* B_Edit = nullptr;
    QPushButton* B_Close = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

inline TFCo* FCo = nullptr;
