#pragma once

// The cash line dialog: money into or out of one cash box or bank account. It writes nothing itself: each
// save checks the fields and hands the line to its opener (MoneyLineOpener), then clears the fields for the
// next line; the dialog stays open until the user leaves it.

#include "MoneyLineOpener.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QGroupBox;

class TFVajhNaghd : public QDialog
{
    Q_OBJECT
public:
    explicit TFVajhNaghd(payments::MoneyLineOpener& opener, QWidget* parent = nullptr);

    // F2 cash box, F3 bank: lists the heading's accounts the user may see.
    void ChooseKind(bool bank);
    // The account lookup's choice (index into its list).
    void AccountChosen(int index);
    // Leaving the deposit number writes the automatic description.
    void FishNumberExit();
    // The checks, then the opener's save; true when the line was written.
    bool SaveClick();
    // "ايجاد حساب جديد" for the item selected in the list.
    void NewAccountClick();

    QString AccName_Taraf;
    double VajhNaghd_EditRecordNumber = 0;

    QGroupBox* GroupBox = nullptr;
    QListWidget* RzListBox1 = nullptr; // 0 cash box, 1 bank
    QComboBox* L_AccSelected = nullptr;
    QLabel* LAccCode = nullptr;
    QLabel* LAccName = nullptr;
    QLineEdit* EdTarikh = nullptr;
    QLineEdit* CxPrice = nullptr;
    QWidget* PBCost = nullptr;
    QLineEdit* Cx_BCost = nullptr;
    QLineEdit* CxFishNumber = nullptr;
    QLineEdit* cxVajhDesk = nullptr;
    QPushButton* BtnSaveInResidVajh = nullptr;
    QPushButton* BtnNewAccount = nullptr;
    QPushButton* BtnBack = nullptr;

    static QString NoAccountInHeadingText();
    static QString NegativeAmountText();
    static QString ZeroAmountText();
    static QString DepositNumberUsedText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool bankChosen() const;
    void refuse(const QString& text, QWidget* focus);

    payments::MoneyLineOpener& m_opener;
    QString m_cashHeading, m_bankHeading;
    bool m_listBanks = false; // the accounts listed are banks'
};
