#pragma once

// The cheque return picker "عودت کردن چک": the returnable cheques its opener prepared (ChequeReturnPicker.h),
// read only, with an exact search by cheque number. Accepting answers the current row; an empty list never
// answers one.

#include "core/ui/ChequeReturnPicker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class ListRows;
}

class TFvajhOdati : public QDialog
{
public:
    explicit TFvajhOdati(QWidget* parent = nullptr);

    // The opener's binding of DsExistsOdati: the list and the two headings.
    void Bind(const ChequeReturnRequest& request);
    int CurrentRow() const;
    int RowCount() const;

    // "عودت چک", a double click, Enter in the grid: result 1 with rows, else told and result 2.
    void BitBtn1Click();
    // Enter in the search field: the first cheque whose number equals the text exactly.
    bool SearchNumber();

    static QString NoChequeText();
    static QString NotFoundText();

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* cxTextEdit1 = nullptr;
    QTableView* View1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Esc: modal result 2.
    void reject() override { done(2); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    gridkit::ListRows* m_cheques = nullptr;
};

namespace invoices
{
// Publishes the cheque return picker's hook.
void registerVajhOdati();
} // namespace invoices
