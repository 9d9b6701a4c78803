#pragma once

// The card payment dialog: identifies a customer card (on the reader, or by its typed or scanned number
// when the workstation has none), checks it and deducts an amount from it as a card line of the caller's
// temporary money voucher, in one server call (GCard_Deduction): either both are written or neither.

#include "base/Currency.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TCard;

namespace cards
{

class TFFraction_Card : public QDialog
{
    Q_OBJECT
public:
    explicit TFFraction_Card(QWidget* owner, TCard* reader);

    // Set by the opener before showing the dialog.
    qint64 TmpVajhID = 0;
    QString BestanCodeTarafHesab;
    void setParty(const QString& name, const QString& code);

    // TA_NU of the last deduction.
    QString CardTAction;

    bool IdentifyCard();
    bool DeductFromCard();

    QLineEdit* Cx_SNCard;
    QLineEdit* Cx_Mande;
    QLineEdit* Cx_CValue;
    QLineEdit* Cx_PassUser;
    QLineEdit* Cx_Name;
    QLineEdit* Cx_Code;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void clearCard();

    TCard* MyCreditCard;
    QString GuyCode;
    QString SCardKind; // GCard.CardKind of the identified card
    Currency MandeOFCard;
};

} // namespace cards
