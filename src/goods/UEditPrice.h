#pragma once

// TFEditPrice: the seven price levels of one goods item, each sale price typed or computed as a markup on
// the purchase price, optionally rounded. The dialog checks the prices against each other and closes; its
// opener fills it, reads it back and saves. The goods list, the price list and the item-details dialog
// (through the operation "EditKalaPrices") open it.

#include "base/Currency.h"

#include <QDialog>

class AmountEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace goods
{

// Rounding of the dialog: n rounds to the nearest multiple of 10^n rials, halves away from zero.
Currency roundToNuRound(Currency amount, int nuRound);
// The markup on a purchase price: purchase + purchase × percent / 100, rounded; the current price stays
// when the purchase price or the percent is not above 0.
Currency markupPrice(Currency purchase, int percent, Currency current, int nuRound);

// The seven levels in the order purchase, wholesale, counter-sale, second, third, fourth, fifth.
struct PriceLevels {
    Currency kh, fo, re, f2, f3, f4, f5;
};

class TFEditPrice : public QDialog
{
    Q_OBJECT
public:
    enum Level { Kh, Fo, Re, F2, F3, F4, F5 };

    explicit TFEditPrice(QWidget* parent = nullptr);

    void fill(const QString& name, const PriceLevels& prices);
    PriceLevels prices() const;
    // The purchase price as the savers send it: the dialog's when its switch is ticked, else -1 (keep).
    Currency purchaseToSave() const;

    // The rounding in effect: 0 off, 1 "تا يک رقم", 2 "تا دو رقم".
    int NuRound = 0;

    // Markup of one sale level from its percentage box, and of all six (F5).
    void calculate(Level level);
    void recalculate();
    // The checks in order; true when the dialog may close with OK.
    bool checkPrices();
    void confirm();

    QLabel* LName = nullptr;
    QCheckBox* cxCheckBox2 = nullptr; // the purchase price may change
    AmountEdit* edits[7] = {};        // cx_prKH, Cx_prFo, Cx_prRe, Cx_PrFo2 .. Cx_PrFo5
    QSpinBox* percents[7] = {};       // none for the purchase price
    QToolButton* calcButtons[7] = {};
    QCheckBox* cxCheckBox1 = nullptr; // rounding on
    QRadioButton* RbOneDigit = nullptr;
    QRadioButton* RbTwoDigits = nullptr;
    QCheckBox* ChLast = nullptr;
    QToolButton* BtnRecalc = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateNuRound();
    // A refused price: the message, the price set to 0 when asked, the focus on it.
    bool refuse(Level level, const QString& text, bool zero = true);
};

// Opens the dialog over one item's prices as the opener shows them and saves on OK through
// UpdateKalaPrices (the purchase price -1 unless its switch is ticked); true when saved.
bool editItemPrices(QWidget* owner, const QString& kCode, const QString& name, const PriceLevels& shown);
// The stored prices of an item; all 0 for an unknown code.
PriceLevels storedPrices(const QString& kCode);

// The dialog for "EditKalaPrices" (item code, name, purchase price): answers whether it saved.
void registerEditPriceOperation();

} // namespace goods
