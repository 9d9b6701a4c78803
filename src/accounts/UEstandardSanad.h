#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMSConnection;

// One finalised voucher in the standard layout (the EsSanad view), read-only and modal: chosen by number
// or by stepping through the finalised vouchers, and printed with a "Repsanad_s" template.
class TFEstandardSanad : public QDialog
{
    Q_OBJECT
public:
    explicit TFEstandardSanad(TMSConnection* connection, QWidget* owner = nullptr);

    int ShowModal(); // FormShow, then the modal loop
    void FormShow(); // the largest finalised voucher when the number box is empty

    // Enter in the number box: the number is looked up now, so a voucher finalised after the form opened
    // is found; false (with the message) for a number that is no finalised voucher.
    bool LoadVoucher();
    void Next();     // cxButton1
    void Previous(); // cxButton2
    void Print();    // Ctrl+P

    int shownANum() const { return m_aNum; } // 0 when none is shown

    static QString NotFoundText();

    QLineEdit* SEdit1 = nullptr;
    QPushButton* cxButton1 = nullptr; // next
    QPushButton* cxButton2 = nullptr; // previous
    QLineEdit* Edit1 = nullptr;       // date
    QLineEdit* EdBedeh = nullptr;
    QLineEdit* EdBestan = nullptr;
    QPushButton* dxButton1 = nullptr; // print
    QPushButton* dxButton2 = nullptr; // close
    QTableWidget* cxGrid1DBTableView1 = nullptr;
    QLabel* FooterLabel = nullptr; // the general-level sums

protected:
    void showEvent(QShowEvent* event) override; // FormShow once, for openers that only run the dialog

private:
    void step(int direction);
    void showRows();
    TMSConnection* m_connection;
    int m_aNum = 0;
    bool m_formShown = false;
};
