#pragma once

// The invoice search page of the shared input dialog: the issued invoices of one party, of the kind the
// dialog's PFKind names, listed by usp_RepFactor on the dialog's year connection; a sale lists only its
// invoices (kind "ف.عمده"), not the counter sales. The party comes from the counter-party picker.

#include "UShareForm.h"

#include "server/engine/ResultSet.h"

class QTableWidget;
class QToolButton;

class Tb_SearchFactor : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 22;
    explicit Tb_SearchFactor(TFShareForm& form);
    void FormShow() override;
    // Closes with 1 when a row is current; with an empty list it stays open.
    void acceptClick() override;

    // The picker (button of BE_GCode, F2, the keypad's "+"): a party fills both boxes and lists its
    // invoices; a cancel or an empty choice empties both boxes and the list.
    void BE_GCodePropertiesButtonClick();
    // Lists the party's invoices again and moves to the last row.
    void refreshList();

    // usp_RepFactor's kind of an invoice kind: 1 sale, 0 purchase, 2 purchase return, 3 sales return.
    static int procedureKind(ParentFormKind kind);
    // NuFactor of the current row; null when the list is empty.
    QVariant selectedNumber() const;

    QLineEdit* BE_GCode = nullptr;
    QToolButton* BE_GCodeButton = nullptr;
    QLineEdit* Cx_GName = nullptr;
    QTableWidget* cxGrid = nullptr;
    engine::ResultSet MSRep; // the rows the grid shows

protected:
    // F2 and the keypad's "+" in BE_GCode open the picker; Enter in the grid accepts.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearParty();
    void showRows();
};
