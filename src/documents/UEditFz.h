#pragma once

// TFEditFz "ويرايش و ابطال فاکتور ...": the editor of issued expense invoices of one kind (internal use,
// waste, missing goods), one MDI instance "FEditFz" opened by the main form's three edit actions, the kind
// taken from the data module's Edit_Fz_Kind when the form is made. It finds an invoice by number with
// bound values, moves between the kind's invoices numbered above 0 by keyed neighbour queries, shows and
// prints it with its voucher and warehouse note, and changes its date (Change_Fz_Date: the invoice and its
// note in one call) and its description (Save_Fz_Note). Finding, showing and the direct changes are in
// UEditFz.cpp; the correction (a copy by Create_View_FZ in a temporary invoice edited through the shared
// expense line entry, saved by Correction_F_FZ) and the void (Del_F_Fz) in UEditFzCorrection.cpp. The
// edition "OUTLET" shows, prints and re-dates but neither corrects nor voids.

#include "core/data/DocumentKinds.h"

#include "server/engine/ResultSet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace gridkit
{
class ListRows;
}

namespace documents
{

class ExpenseLineEntry;

class TFEditFz : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FEditFz";

    explicit TFEditFz(QWidget* parent = nullptr);
    ~TFEditFz() override;

    Type_EditFzFactor Selected_Fz_Kind = Ed_Fz_Masraf;
    int kindCode() const { return int(Selected_Fz_Kind) + 1; } // H_FZ.Fz_Kind

    // The shown invoice.
    qint64 FID = 0;        // its number
    qint64 FzHeaderId = 0; // its Id_FZ
    double SelectedFzLinkID = 0;
    QString AccCode; // the expense account the save sends
    // The correction.
    qint64 TmpFzID = 0;
    bool ChangedTmpFz = false;
    bool CanSelectHazine = false;

    QLineEdit* EdFzNu = nullptr;
    QPushButton* Navigation[4] = {}; // first, previous, next, last
    QLabel *Lb_Tarikh = nullptr, *Lb_SanadNu = nullptr, *Lb_GhabzNu = nullptr;
    QToolButton *SanadPrint = nullptr, *GhabzPrint = nullptr;
    QToolButton* ChangeDate_Btn = nullptr;
    QLabel *Lb_Note = nullptr, *Lb_AnbarAgent = nullptr, *Lb_Hesab = nullptr;
    QLabel* Ed_Hesab = nullptr;
    QLineEdit *Ed_AnbarAgent = nullptr, *EdNote = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QComboBox *cxLookupAnbar = nullptr, *LookupMH = nullptr;
    QLineEdit* EdSearchKala = nullptr;
    QLabel *Lb_Items = nullptr, *Lb_FactorSeri = nullptr;
    QLineEdit* cxToArzesh = nullptr;
    QPushButton* Sections[6] = {}; // serials, batches, models; change, delete, add a line
    QTableView* TvKala = nullptr;
    QPushButton *BtnBack = nullptr, *BtnEslah = nullptr, *BtnEbtal = nullptr, *BtnSave = nullptr,
                *BtnPrint = nullptr;

    // Finding and showing (UEditFz.cpp).
    bool EdFzNuEnter(); // true when an invoice is shown
    void ShowIssuedExpenseInvoice(const engine::Row& header);
    void ClearExpenseDisplay();
    void cxHeader2SectionClick(int section); // 0 first, 1 previous, 2 next, 3 last
    void Lb_SanadNuDblClick();
    void SanadPrintClick();
    void Lb_GhabzNuDblClick();
    void GhabzPrintClick();
    bool PrintIssuedExpenseInvoice(const QString& number);
    void BtnPrintClick();
    void ChangeDate_BtnClick();
    void SpeedButton4Click();
    void showVariants(int variant); // 0 models, 1 batches, 2 serials
    bool handleKey(QKeyCombination key);

    // The lines shown: the issued ones, or the temporary copy's during a correction.
    int lineCount() const;
    QVariant lineValue(int row, const QString& field) const;
    void selectLine(int row);
    ExpenseLineEntry& lines() { return *m_entry; }

    // Correcting and voiding (UEditFzCorrection.cpp).
    void BtnEslahClick();
    bool IsExpenseVoucherFixed(); // true (after its message) when the voucher is final
    bool LoadExpenseInvoiceToTemp();
    void EnterExpenseCorrection();
    void RefreshExpenseTempTotals();
    bool CheckExpenseCorrection();
    bool SaveEditedExpenseInvoice(bool print); // true when saved (the form then closes)
    void Ed_HesabDblClick();
    bool BtnEbtalClick(); // true when voided (the form then closes)
    bool mayClose();

    static QString ClosedYearText();
    static QString NoPermissionToChangeText();
    static QString FinalVoucherText();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildLayout();
    void setKindTexts();
    void numberChanged();
    void readIssuedLines();
    void setSectionsActive(bool on);
    void correctionChanged();
    void deleteTemporaryCopy();
    QString chosenCentre() const;

    gridkit::ListRows* m_lines = nullptr;
    ExpenseLineEntry* m_entry = nullptr;
    qint64 m_noteHeaderId = 0;
    bool m_noteEditing = false;
    bool m_closing = false;
    bool m_quiet = false; // the number set by the form itself keeps the shown invoice
};

} // namespace documents
