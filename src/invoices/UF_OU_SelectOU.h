#pragma once

// The page SelectOU of the additions-and-deductions dialog TF_OU: the amount and voucher description of
// one item for a temporary document, the amount typed or computed from a percent of the document's
// amount. The definition page (CreateOU) lives with the definitions in the company folder; this page is
// the picker's own, since form folders do not include each other and the two pages share only a frame.
// The opener fills the labels and the proposed description, shows it and reads Price() and Description().

#include "base/Currency.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_OU_SelectOU : public QDialog
{
    Q_OBJECT
public:
    explicit TF_OU_SelectOU(QWidget* owner = nullptr);

    void SetFactorPrice(Currency amount); // Ed_FactorPrice
    Currency FactorPrice() const { return m_factorPrice; }
    void SetPrice(Currency amount); // EdPriceOU
    // The amount typed; zero when the text is not an amount.
    Currency Price() const;
    QString Description() const; // trimmed EdDescOu

    // SpeedButton2 and Enter in the percent: the amount from the percent of the document's amount, to a
    // whole rial (halves to the even neighbour); nothing when either is not above 0.
    void SpeedButton2Click();
    // dxButton1: a description, then an amount above 0.
    void dxButton1Click();

    QLabel* LbNameOu = nullptr;
    QLabel* LbAccOu = nullptr;
    QLabel* LbDefDescOu = nullptr;
    QLineEdit* Ed_FactorPrice = nullptr;
    QDoubleSpinBox* RzSpinEdit2 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QLineEdit* EdDescOu = nullptr;
    QLineEdit* EdPriceOU = nullptr;
    QPushButton* dxButton1 = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Currency m_factorPrice;
};

namespace invoices
{
// percent of amount, to a whole rial, halves to the even neighbour (exact: 12.5 % of 1,000,001 is 125,000).
Currency PercentOfAmount(Currency amount, double percent);
} // namespace invoices
