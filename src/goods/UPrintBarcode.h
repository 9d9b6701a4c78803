#pragma once

#include "server/engine/ResultSet.h"

#include <QCheckBox>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace goods
{

// Barcode labels of a document's lines: each line's quantity as whole rows of the chosen model's labels.
// The opener sets the property "FactorNum" (a purchase invoice, whose lines are read) or "Lines" (an
// engine::ResultSet of K_Code, usercode, K_Qty1: the lines of another document) and shows it modally.
class TFPrintBarcode : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int FactorNum MEMBER FactorNum)
    Q_PROPERTY(QVariant Lines READ linesProperty WRITE setLines)
public:
    explicit TFPrintBarcode(QWidget* parent = nullptr);

    void refreshModels();
    // Checks in order, then queues every line as rows of labels and prints them as one run.
    void PrintClick();
    // PrintClick up to the printing: false when a check stopped it or nothing was queued.
    bool preparePrint();
    // The lines to print: the opener's, else the purchase invoice's; lines without a code to print are
    // left out. K_Code, usercode, K_Qty1.
    engine::ResultSet printLines() const;

    int FactorNum = 0;

    QComboBox* CxModel = nullptr;
    QLineEdit* EdCount = nullptr;
    QCheckBox* ChTop = nullptr;
    QLineEdit* EdTop = nullptr;
    QCheckBox* ChBottom = nullptr;
    QLineEdit* EdBottom = nullptr;
    QCheckBox* ChName = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    QVariant linesProperty() const { return m_lines ? QVariant::fromValue(*m_lines) : QVariant(); }
    void setLines(const QVariant& lines);
    void modelChosen();

    std::optional<engine::ResultSet> m_lines;
};

} // namespace goods
