#pragma once

// The opening cheques: received cheques still in hand, or the business's own cheques not yet cleared,
// when the books start. A modal dialog of the opening-voucher editor, for the first fiscal year while the
// opening voucher is not final. Each batch is a temporary money voucher (TmpMoneyVoucherStore.h) of term
// cheques against the opening capital account, added through the cheque dialog and issued by
// Sabte_BYCheqe_Daryaftee / Sabte_BYCheqe_Pardakhti into the opening voucher under a number below zero.
// The kind is read once, at creation, from FDM1->Selected_BYearCheqe.

#include "MoneyLineOpener.h"

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class ListRows;
}

class TFBYearCheqe : public QDialog, public payments::MoneyLineOpener
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FBYearCheqe";

    explicit TFBYearCheqe(QWidget* parent = nullptr);
    ~TFBYearCheqe() override;

    bool received() const { return m_kind != BYCheqe_PV; }
    // A new temporary voucher: the lines cleared, the proposed number, the header made.
    void NewTmpVoucher();
    // The date, the captions and the capital account written into the header.
    void FormShow();
    void Refresh_Detail();
    void AssighHeadeTempToForm();
    // F2, F3, F4.
    void NewCheque();
    void DeleteLine();
    void EditLine();
    // Ctrl+S; true when the batch was issued.
    bool IssueClick();
    // The opening voucher exists and is final (one whose Fiexd is unset counts as final).
    static bool OpeningVoucherIsFinal();
    int lineCount() const;

    // MoneyLineOpener: the cheque dialog's save adds one line (SaveNewVajhModatiInBYearCheqe).
    Type_ResidVajh lineDirection() const override { return received() ? R_DV : R_PV; }
    payments::MoneyLineMode lineMode() const override { return payments::MoneyLineMode::OpeningCheques; }
    qint64 lineVoucherId() const override { return TmpVajhID; }
    QString lineCounterPartyName() const override { return m_capitalName; }
    bool SaveCashLine(const payments::CashLineValues&) override { return false; }
    bool SaveChequeLine(const payments::ChequeLineValues& line) override;
    void RefreshLines() override;

    qint64 TmpVajhID = 0;
    QString SarmayehCodeTarafeBYearCheqe;

    QLabel* LTitle = nullptr;
    QLineEdit* EdTarikh = nullptr;
    QLineEdit* EdNumber = nullptr;
    QLineEdit* EdNote = nullptr;
    QLabel* LItems = nullptr;
    QLabel* LTotal = nullptr;
    QLabel* LTmpId = nullptr; // hidden
    QTableView* Grid = nullptr;
    QPushButton* BtnNew = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnEdit = nullptr;
    QPushButton* BtnIssue = nullptr;
    QPushButton* BtnBack = nullptr;

    static QString NoCapitalText();
    static QString FinalText(bool issuing);
    static QString BadDateText();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void proposeNumber();

    Type_BYCheqe m_kind = BYCheqe_DV;
    gridkit::ListRows* m_lines = nullptr;
    QString m_capitalName;
    Currency m_sum;
    qint64 m_proposed = 0;
    bool m_shown = false;
};
