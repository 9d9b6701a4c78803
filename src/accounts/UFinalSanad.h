#pragma once

#include "core/ui/GridExport.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTableWidget;
class QToolButton;
class TMSConnection;

// The year's opening voucher or its closing vouchers, read-only: the lines, the date, the totals and the
// distance from balance; printing and export. The opener sets `FinalSanadKind` ("opening" or "closing") and
// the heading `cxLbSanadName` before showing it. Each voucher is found by its own Special_Voucher row:
// 'OpenAcc', or 'CloseAcc' with 'Per' (permanent accounts) and 'tmp' (temporary accounts).
class TFFinalSanad : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FinalSanadKind READ finalSanadKind WRITE setFinalSanadKind)
    Q_PROPERTY(QString cxLbSanadName READ sanadName WRITE setSanadName)
public:
    explicit TFFinalSanad(TMSConnection* connection, QWidget* owner = nullptr);

    QString finalSanadKind() const
    {
        return m_closing ? QStringLiteral("closing") : QStringLiteral("opening");
    }
    void setFinalSanadKind(const QString& kind);
    QString sanadName() const;
    void setSanadName(const QString& text);
    bool closingView() const { return m_closing; }

    void FormShow();              // finds the vouchers and shows the first
    void ChooseVoucher(int item); // the closing view's choice: 0 permanent, 1 temporary
    void Print();                 // Ctrl+P
    bool ExportLines(gridkit::GridExportFormat format);

    int A_Num_Per = 0;
    int A_Num_Tmp = 0;
    int Selected_Sanad_A_Num = 0;

    QLabel* cxLbSanadNameLabel = nullptr;
    QLineEdit* DateBox = nullptr;
    QLineEdit* DebitBox = nullptr;
    QLineEdit* CreditBox = nullptr;
    QLabel* Label8 = nullptr;     // "مانده تا تراز سند :"
    QLabel* Difference = nullptr; // the difference
    QLabel* cxLabel1 = nullptr;   // "تــــــــراز اسـت"
    QLabel* cxLabel3 = nullptr;   // "بدهکار +"
    QLabel* cxLabel4 = nullptr;   // "بستانکار +"
    QGroupBox* RzRadioGroup1 = nullptr;
    QRadioButton* Item0 = nullptr;
    QRadioButton* Item1 = nullptr;
    QTableWidget* View1 = nullptr;
    QToolButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadVoucher(int aNum);
    int specialVoucher(const QString& type, const QString& kind) const; // its A_Num; `missing` without one
    QString gridSuffix() const;
    TMSConnection* m_connection;
    bool m_closing = false;
    bool m_formShown = false;
};
