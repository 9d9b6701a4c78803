#pragma once

// Money received and paid (TFRep_Vajh): the lines of the issued money vouchers of one direction in a date
// range, by line kind, for one party or all, optionally by amount (Rep_Vajh, every value bound), with the
// current line's details below the list, printing and export.

#include "finreports/ReportFrame.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace finreports
{

class TFRep_Vajh : public QWidget
{
    Q_OBJECT
public:
    explicit TFRep_Vajh(TMSConnection* connection, QWidget* owner = nullptr);

    QLineEdit* E_AzDate = nullptr; // "از تاريخ:"
    QLineEdit* E_TaDate = nullptr; // "تا تاريخ:"
    QLineEdit* E_Price = nullptr;  // "مبلغ :"
    QLabel* L_GName = nullptr;     // beside "از نام حساب:"
    QButtonGroup* Rz_Kind = nullptr;
    QButtonGroup* Rz_VKind = nullptr;
    QButtonGroup* RzPrice = nullptr;
    QButtonGroup* Rz_Date = nullptr;
    QWidget* Panel = nullptr;
    QLineEdit* E_Note = nullptr;     // "توضيحات :"
    QLineEdit* E_OzName = nullptr;   // "نام شعبه :"
    QLineEdit* E_OzCode = nullptr;   // "کد شعبه :"
    QLineEdit* E_City = nullptr;     // "شهر:"
    QLineEdit* E_UserCode = nullptr; // "پشت نويس :"
    QLineEdit* E_Jary = nullptr;     // "جاري:"
    QPushButton* BtnCompute = nullptr;
    QToolButton* BtnPrint = nullptr;
    QTableView* cxGrid1 = nullptr;
    QString GCode; // the chosen party's demand account, empty when none

    ReportRows& rows() const { return *m_rows; }

    // Checks the dates and reads the list; false when refused (the list keeps its rows).
    bool Compute();
    // Money received or paid: the kinds the direction allows, the captions, the kind back to all, a compute.
    void DirectionChanged();
    // The line kind: the columns and panel fields it shows, then a compute.
    void KindChanged();
    void ChooseParty();
    // "مشاهده تمام موارد - حذف محدوده ها": kind all, comparison equal, party and amount cleared, dates
    // "0000/00/00"; no compute.
    void ClearRanges();
    void Print();
    bool Export(int format);

private:
    QString exportTitle() const;
    void showCurrentLine();
    void buildModel();

    TMSConnection* m_connection;
    ReportRows* m_rows = nullptr;
};

} // namespace finreports
