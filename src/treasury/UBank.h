#pragma once

#include "UTreasuryList.h"

#include <QHash>

class QLabel;
class QLineEdit;

namespace treasury
{

// The bank list (component "FBank"): the family's list and turnover, the details tab, the payment
// gateways and the payment tools of the current bank, the list's print, the cheque menu and the import.
class TFBank : public TreasuryListForm
{
    Q_OBJECT
public:
    explicit TFBank(QWidget* parent = nullptr);

    // The list's print with a template of base report "Bank".
    void PrintClick();
    // The cheque print layouts (F7) and cheque books (F8) of the current bank, by the form registry.
    void N1Click();
    void N3Click();
    // The import of bank statement lines, by the form registry.
    void ImportClick();

    // Gateways of the current bank (Ctrl+F2, Ctrl+F4, Ctrl+F3 in their grid).
    void NewGatewayClick();
    void EditGatewayClick();
    void DeleteGatewayClick();
    // Payment tools declared to the tax service.
    void NewTerminalClick();
    void EditTerminalClick();
    void DeleteTerminalClick();
    void refreshGateways();
    void refreshTerminals();

    QWidget* TabSheet2 = nullptr; // details
    QWidget* Tb_Tax = nullptr;    // payment tools
    QWidget* TabSheet4 = nullptr; // gateways
    QPushButton* N1 = nullptr;
    QPushButton* N3 = nullptr;
    QPushButton* ImportButton = nullptr;
    QTableView* GatewayGrid = nullptr;
    gridkit::PickerRows* Gateways = nullptr;
    QTableView* TerminalGrid = nullptr;
    gridkit::PickerRows* Terminals = nullptr;
    QLabel* LbTaxBankCode = nullptr;
    QLabel* LbTaxBankName = nullptr;
    // The details tab's display-only boxes, by field (B_Code, B_Name, ...).
    QHash<QString, QLineEdit*> Details;

protected:
    bool runEntryDialog(TreasuryValues& values, bool isNew) override;
    TreasuryValues valuesOfCurrent() const override;
    void gridEnter() override;
    bool editTab(int index) const override;
    void currentChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeToolTab(const QString& name, QTableView*& grid, gridkit::PickerRows*& rows,
                         std::vector<gridkit::PickerRows::Column> columns, void (TFBank::*onNew)(),
                         void (TFBank::*onEdit)(), void (TFBank::*onDelete)());
    QVariant gatewayValue(const QString& field) const;
    QVariant terminalValue(const QString& field) const;
    // A payment-tool procedure; its answer told, the tools re-read on success.
    void runTerminalCall(const QString& procedure, QVariantMap params);
};

// Whether the switch that shows the payment-tools tab is on (Options.TaxPaymentToolsOn).
bool taxPaymentToolsShown();

} // namespace treasury
