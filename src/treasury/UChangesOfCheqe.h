#pragma once

// The cheques that keep a status-change document from being cancelled: the rows it made that a later
// document has moved on since.

#include <QDialog>

class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace treasury
{

class TFChangesOfCheqe : public QDialog
{
    Q_OBJECT
public:
    explicit TFChangesOfCheqe(QWidget* parent = nullptr);

    // Reads the rows of the document numbered CscId.
    void Open();
    void reject() override { done(2); }

    qint64 CscId = 0; // the document's Nu_Csc
    gridkit::PickerRows* Rows = nullptr;
    QTableView* Grid = nullptr;
};

} // namespace treasury
