#pragma once

// The counter-sale invoice viewer "نمايش فاكتور خرده فروشي": one issued counter sale by its sequence
// number, read only, with its totals and one command that prints it again on the A5 counter-sale template
// (CounterSaleViewer.h). It changes nothing in the database.

#include "base/Currency.h"
#include "server/engine/ResultSet.h"

#include <QDialog>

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

// The totals panel of a counter sale's header row.
struct TilleryTotals {
    Currency takhfif; // SumTakhfif + UnTakhfif
    Currency tax;     // Sum_Tax
    Currency ezafat;  // Tot_Af
    Currency kosorat; // Tot_Ka
    Currency total;   // SumPrice + tax + ezafat - (kosorat + takhfif)
};
TilleryTotals TilleryTotalsOf(const engine::ResultSet& header);

inline constexpr char kTilleryA5Template[] = "P_Fo_Pos_a5";

} // namespace invoices

class TFReviewTillery : public QDialog
{
    Q_OBJECT
public:
    explicit TFReviewTillery(QWidget* parent = nullptr);

    // The opening contract: the header query MSH on the number, then the lines MSD.
    Q_INVOKABLE void OpenInvoice(int R_Nu);

    const engine::ResultSet& Header() const { return m_header; }
    const engine::ResultSet& Lines() const { return m_lines; }
    // "چاپ  Ctrl+P": nothing without lines; asked first; the preview mode is put back in every case.
    // True when the report went out.
    bool BtnPrintClick();

    static QString ReprintQuestionText();

    QLabel* factornu = nullptr;
    QLabel* LDate = nullptr;
    QLabel* LParty = nullptr;
    QLabel* LAccCode = nullptr;
    QLabel* LNote = nullptr;
    QLabel* LNuSanad = nullptr;
    QLabel* LNuHavaleh = nullptr;
    QTableView* DBFactor = nullptr;
    QLineEdit* Tot_Takhfif = nullptr;
    QLineEdit* Tot_Tax = nullptr;
    QLineEdit* CxEzafat = nullptr;
    QLineEdit* CxKosorat = nullptr;
    QLineEdit* CxTotPrice = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* dxButton1 = nullptr;

private:
    void showHeader();
    engine::ResultSet m_header;
    engine::ResultSet m_lines;
    gridkit::ListRows* m_rows = nullptr;
};

namespace invoices
{
// Registers the viewer's form class.
void registerReviewTillery();
} // namespace invoices
