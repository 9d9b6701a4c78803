#pragma once

// The term cheques of a counter-sale payment: each cheque written at once as a kind-1 line of the
// temporary receipt, the receipt's cheques listed and deleted one by one.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFR_VajhModati : public QDialog
{
    Q_OBJECT
public:
    explicit TFR_VajhModati(QWidget* parent = nullptr);

    qint64 FR_TmpVajhID = 0;
    QString FR_BestanCodeTarafHesab;
    void setChequeAccount(const QString& account);
    QString chequeAccount() const;

    // Opens the list and the totals; focuses the number.
    void FormShow();
    // F2: the checks in order, then the line; true when written.
    bool SaveClick();
    // F3: the focused cheque.
    bool DeleteClick();
    // F4: the entry cleared.
    void ClearEntry();
    // The description offered on entering its field.
    QString defaultDescription() const;
    int chequeCount() const;

    QLabel* L_CheqeAcc = nullptr;
    QLineEdit* CxCheqeNo = nullptr;
    QLineEdit* CxPrice = nullptr;
    QLineEdit* EdTarikh = nullptr;
    QLineEdit* CxBankName = nullptr;
    QLineEdit* CxCheqeUserCode = nullptr;
    QLineEdit* CxJary = nullptr;
    QLineEdit* cxCheqeDesk = nullptr;
    QLineEdit* cxMaskEdit1 = nullptr;
    QTableWidget* Ms_Modati = nullptr; // date, number, amount, description, bank; V_SysNo in the first item
    QLineEdit* cxTextEdit1 = nullptr;  // count
    QLineEdit* Ed_SumModat = nullptr;  // sum

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    QString m_account;
};
