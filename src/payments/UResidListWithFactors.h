#pragma once

// Issued receipts and issued sale invoices with their settlement links (D_Fo_Liqui). First page: the
// receipts (all, or those not fully linked) and the invoices each pays, where links are added and removed
// through the settlement procedures (N_Fo_Liqui, Del_Fo_Liqui), which keep H_Fo_Liqui in step in the same
// transaction; second page: the invoices and the receipts that pay each. The filters are local.

#include "base/Currency.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QSortFilterProxyModel;

namespace gridkit
{
class ListRows;
}

class TFResidListWithFactors : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FResidListWithFactors";
    explicit TFResidListWithFactors(QWidget* parent = nullptr);

    // First page.
    void OpenReceipts();
    void ReceiptChanged();
    // The receipt shown at that row of the filtered list; -1 when none.
    int currentReceipt() const;
    qint64 currentReceiptNumber() const;
    void SetReceiptFilters(const QString& number, const QString& name);
    int visibleReceipts() const;
    qint64 visibleReceiptNumber(int row) const;
    void SelectReceipt(qint64 nuVajh);
    // F2: false when refused (the user was told) or the tax switch stops it; else the panel opens.
    bool AddLinkClick();
    // The panel's invoice (row of its list): its remaining amount goes into the amount box.
    void PickInvoice(int row);
    // The panel's "تاييد": checks in order, then N_Fo_Liqui; true when the link was written.
    bool LinkOkClick();
    void LinkCancelClick();
    // F3: after the question; true when the link was removed.
    bool RemoveLinkClick();
    Currency LinksEffectiveSum() const;

    // Second page.
    void OpenInvoices();
    void InvoiceChanged();
    void SetInvoiceFilters(const QString& number, const QString& name);
    int visibleInvoices() const;

    // Adding (FA_New) or removing (FA_Del) links by the edition.
    static bool MayChangeLinks(bool adding);
    static QString ExceedsReceiptText();
    static QString TaxOneInvoiceText();

    gridkit::ListRows* receipts() const { return m_receipts; }
    gridkit::ListRows* receiptLinks() const { return m_receiptLinks; }
    gridkit::ListRows* panelInvoices() const { return m_panelInvoices; }
    gridkit::ListRows* invoices() const { return m_invoices; }
    gridkit::ListRows* invoiceReceipts() const { return m_invoiceReceipts; }

    QTabWidget* Pages = nullptr;
    QRadioButton* RbAll = nullptr;      // "تمامي وجوه"
    QRadioButton* RbUnlinked = nullptr; // "وجه های مرتبط نشده"
    QLineEdit* EdReceiptNo = nullptr;
    QLineEdit* EdReceiptName = nullptr;
    QTableView* GridReceipts = nullptr;
    QTableView* GridLinks = nullptr;
    QLabel* LLinksSum = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnRemove = nullptr;
    // The add panel.
    QFrame* PAdd = nullptr;
    QLabel* LAddTitle = nullptr;
    QTableView* GridPanel = nullptr;
    QLineEdit* EdAmount = nullptr;
    QCheckBox* CbOther = nullptr; // "درج مبالغ دیگر"
    QLineEdit* EdOtherAmount = nullptr;
    QComboBox* CoOtherKind = nullptr; // "بدهکار" Bed, "بستانکار" Bes
    QLineEdit* EdOtherDesc = nullptr;
    QPushButton* BtnPanelOk = nullptr;
    QPushButton* BtnPanelCancel = nullptr;
    // Second page.
    QLineEdit* EdInvoiceNo = nullptr;
    QLineEdit* EdInvoiceName = nullptr;
    QTableView* GridInvoices = nullptr;
    QTableView* GridInvoiceReceipts = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readLinks();
    void showPanel(bool on);
    QString selectedKind() const;

    gridkit::ListRows* m_receipts = nullptr;
    gridkit::ListRows* m_receiptLinks = nullptr;
    gridkit::ListRows* m_panelInvoices = nullptr;
    gridkit::ListRows* m_invoices = nullptr;
    gridkit::ListRows* m_invoiceReceipts = nullptr;
    QSortFilterProxyModel* m_receiptFilter = nullptr;
    QSortFilterProxyModel* m_invoiceFilter = nullptr;
};

inline TFResidListWithFactors* FResidListWithFactors = nullptr;
