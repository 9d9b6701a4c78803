#pragma once

// The dispatch loads of one sale line being entered ("ايجاد و اصلاح"): each load's date, quantity,
// driver, vehicle and bill of lading, written straight into TmpGhabzErsal (line 0 until the line is
// recorded; the store attaches them then). Both buttons close with OK: the loads written stay.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class ListRows;
}
namespace invoices
{
class NumberBox;
}

class TFHavaleErsalKala : public QDialog
{
    Q_OBJECT
public:
    explicit TFHavaleErsalKala(QWidget* parent = nullptr);

    qint64 TmpFactorId = 0;
    double TmpDetailRowID = 0;
    QString Selected_ACode;
    QString Selected_KCode;

    // Reads the line's loads and their sum.
    void initFrom();
    void RefreshEditValue();
    // "ايجاد" and Enter in the quantity: checks the entry and adds a load; false when refused.
    bool AddLoad();
    // F3: deletes the current load after the question.
    void DeleteLoad();
    // F4: the current load's values into the entry fields.
    void EditLoad();
    int loadCount() const;
    void selectLoad(int row);

    QLineEdit* E_date = nullptr;
    QLineEdit* edtNuBarName = nullptr;
    QLineEdit* edtDriverTel = nullptr;
    QLineEdit* E_Driver = nullptr;
    QLineEdit* E_CarNu = nullptr;
    QLineEdit* edtBaskool = nullptr;
    QLineEdit* E_CarName = nullptr;
    QLineEdit* edtOther = nullptr;
    QLineEdit* E_Desc = nullptr;
    invoices::NumberBox* CxQuantity = nullptr;
    QLabel* LAnbarName = nullptr;
    QLabel* LKalaName = nullptr;
    invoices::NumberBox* EdRequest = nullptr;
    invoices::NumberBox* EdSelected = nullptr;
    QTableView* cxGrid = nullptr;
    QPushButton* dxButton3 = nullptr; // "ايجاد"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearEntry();
    gridkit::ListRows* m_loads = nullptr;
};

inline TFHavaleErsalKala* FHavaleErsalKala = nullptr;
