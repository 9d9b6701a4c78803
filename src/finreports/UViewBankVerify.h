#pragma once

// The finalised bank reconciliation operations (TFViewBankVerify): the operations with a number search,
// the lines of the current one, and the cancellation of an operation, after which its lines are
// unreconciled again.

#include "finreports/ReportFrame.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class TMSConnection;

namespace finreports
{

class TFViewBankVerify : public QWidget
{
    Q_OBJECT
public:
    explicit TFViewBankVerify(TMSConnection* connection, QWidget* owner = nullptr);

    QLineEdit* EdSearch = nullptr; // "جستجو :"
    QTableView* GridHead = nullptr;
    QTableView* GridLines = nullptr;
    QPushButton* BtnCancelOperation = nullptr; // "ابطال رفع مغايرت"
    QPushButton* BtnReturn = nullptr;

    ReportRows& operations() const { return *m_heads; }
    ReportRows& lines() const { return *m_lines; }

    // Reads the operations again, keeping the current one when it is still there.
    void refresh();
    // The lines of the operation at this row of the operations.
    void showLinesOf(int row);
    // The number search: the first operation whose number starts with the text becomes current.
    void searchNumber(const QString& text);
    void CancelOperation();

private:
    int currentOperation() const;

    TMSConnection* m_connection;
    ReportRows* m_heads = nullptr;
    ReportRows* m_lines = nullptr;
};

} // namespace finreports
