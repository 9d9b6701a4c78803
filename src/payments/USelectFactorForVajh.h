#pragma once

// The sale invoices a temporary receipt pays: its TmpFo_Vajh rows, written through the server's link
// procedures (TmpInvoiceLinks.h), one call per change. K_Resid: links to the payer's open issued sales,
// picked from a panel over the list; K_Factor: the one link of the temporary invoice the receipt is taken
// for, listed and counted by the sum test (it has no invoice number yet).

#include "base/Currency.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class ListRows;
}

class TFSelectFactorForVajh : public QDialog
{
    Q_OBJECT
public:
    enum TKindForm { K_Resid, K_Factor };

    explicit TFSelectFactorForVajh(QWidget* parent = nullptr);

    qint64 TmpVajhId = 0;
    QString AccCode;
    TKindForm KindForm = K_Resid;
    Currency FactorPrice;
    qint64 TmpFactorId = 0; // K_Factor: the temporary invoice
    Currency ReceivedPrice; // shown in Ed_Price

    // What showing does: K_Factor writes its one link; the list is read.
    void Prepare();
    void RefreshLinks();
    // F2: the picker panel on the open invoices of the payer not yet linked.
    void AddClick();
    // The picker's "تاييد": the invoice's remaining amount linked; false when nothing was written.
    bool PickConfirm();
    void PickCancel();
    // F3: the current link, without a question.
    bool RemoveClick();
    // The amount of a link row.
    bool SetLinkAmount(int row, Currency amount);
    // "تاييد  Ctrl+S": the sum test; true (accepted) when the links do not exceed the received amount.
    bool ConfirmClick();
    Currency LinksSum() const;

    gridkit::ListRows* links() const { return m_links; }
    gridkit::ListRows* openInvoices() const { return m_open; }

    QLabel* Ed_Price = nullptr;
    QLabel* LSum = nullptr;
    QWidget* ToolBar = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnRemove = nullptr;
    QTableView* Grid = nullptr;
    QLineEdit* EdAmount = nullptr; // the current link's amount
    QFrame* PPicker = nullptr;
    QTableView* PickGrid = nullptr;
    QPushButton* BtnPickOk = nullptr;
    QPushButton* BtnPickCancel = nullptr;
    QPushButton* BtnConfirm = nullptr;
    QPushButton* BtnBack = nullptr;

    static QString OverReceivedText();
    static QString NothingToPickText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicker(bool on);
    void amountEdited();

    gridkit::ListRows* m_links = nullptr;
    gridkit::ListRows* m_open = nullptr;
};
