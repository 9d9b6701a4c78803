#pragma once

// The returned cheques (TFRepCheqeReturn): the received cheques that came back unpaid, for one
// counter-party or all, a due-date range, a number, a back number and an amount (Rep_ReturnCheqe, every
// value bound), with printing and export.

#include "finreports/ReportFrame.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTableView;
class TMSConnection;

namespace finreports
{

class TFRepCheqeReturn : public QWidget
{
    Q_OBJECT
public:
    explicit TFRepCheqeReturn(TMSConnection* connection, QWidget* owner = nullptr);

    QLineEdit* E_AzDate = nullptr;   // "از:"
    QLineEdit* E_TaDate = nullptr;   // "تا :"
    QLineEdit* E_ChNo = nullptr;     // "شماره چک :"
    QLineEdit* E_UserCode = nullptr; // "پشت نمره:"
    QLineEdit* E_Price = nullptr;    // "مبلغ:"
    QLabel* L_DAHANDEH = nullptr;    // the chosen counter-party's name
    QLabel* L_Sum = nullptr;         // the footer's sum of Ch_Price
    QPushButton* BtnCompute = nullptr;
    QPushButton* BtnRemoveFilter = nullptr;
    QToolButton* BtnPrint = nullptr;
    QTableView* cxGrid1 = nullptr;
    QString CODE_DAHANDEH_CH_DAR; // the counter-party's code, empty when none

    ReportRows& rows() const { return *m_rows; }

    // Reads the list with the boxes' conditions.
    void Compute();
    // The picker with the creditors' heading demanded; a cancel keeps the earlier choice.
    void ChooseCounterParty();
    // "حذف فيلتر ": every condition cleared and the list computed.
    void RemoveFilter();
    // "مشاهده تمام موارد - حذف محدوده ها": the same conditions cleared, without computing.
    void ClearRanges();
    void Print();
    bool Export(int format);

private:
    TMSConnection* m_connection;
    ReportRows* m_rows = nullptr;
};

} // namespace finreports
