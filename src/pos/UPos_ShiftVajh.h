#pragma once

// The confirmation of a closed station's settlement: per cash box what the system computed, the manual
// movements, the refunds, what the cashier handed over and the difference; with the settlement sheet.

#include "core/report/TemplatePrint.h"

#include <QDialog>

class QLineEdit;
class QTableView;

namespace gridkit
{
class PickerRows;
}

class TFPos_ShiftVajh : public QDialog
{
    Q_OBJECT
public:
    explicit TFPos_ShiftVajh(QWidget* parent = nullptr);

    void FormInit();
    void Print(); // "چاپ گزارش Ctrl+P"

    int ShiftId = 0;
    QString ChCode, ChName, ChrCode, ChrName;
    QLineEdit* Cx_ChCode = nullptr;
    QLineEdit* Cx_ChName = nullptr;
    QLineEdit* Cx_ChrCode = nullptr;
    QLineEdit* Cx_ChrName = nullptr;
    QLineEdit* Cx_Shift = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* MsVajh = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The settlement sheet of one station and cashier (Pos_ShiftVajh): its rows as dataset "ShiftVajh" and the
// variables pShiftID, pCHCode, pChrCode, pChName, pChrName.
void PrintSettlementSheet(int shiftId, const QString& chCode, const QString& chrCode, const QString& chName,
                          const QString& chrName);
report::TemplatePrintJob SettlementSheetJob(int shiftId, const QString& chCode, const QString& chrCode,
                                            const QString& chName, const QString& chrName);
