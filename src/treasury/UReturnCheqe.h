#pragma once

// The bounced received cheques: list 1 those the outlet still holds on the bounced-cheques account, each
// cashed, collected, put into collection, returned to its owner or given to an account (a document of kind
// 6 through the received-cheque dialog); list 2 those returned to their owners whose money is still due,
// taken on a money receipt that the money-receipt form builds and this form issues, the return marked
// settled in the same call.

#include "ChequeListForm.h"

#include <QPointer>

class QComboBox;
class QRadioButton;

namespace treasury
{

class TFReturnCheqe : public ChequeListForm
{
    Q_OBJECT
    Q_PROPERTY(int RadioIndex READ listItem WRITE SwitchList)
public:
    explicit TFReturnCheqe(QWidget* parent = nullptr);

    // 0 the bounced cheques we hold (F2), 1 those returned to their owners (F3, F4). A switch drops the
    // document's lines without a question and starts a new document.
    void SwitchList(int item);
    int listItem() const { return m_list; }
    // The owner filter: the first row's giver; the range runs at once.
    void ChooseOwner();
    void ActionChanged(int row, int action) override;
    // F6: the number or the endorsement number, from the first row or going on.
    void SearchClick();
    // List 2's "دريافت وجه": the money-receipt form for the owner and the amount; this form waits for it.
    void TakeMoney(int row);
    // Called back by the money-receipt form with its temporary receipt: asks, issues it and marks the
    // return in one server call. True when issued.
    bool SodorRCheqeVajh(qint64 sgNuSanad);
    // The form waiting for the money-receipt form, if any.
    static TFReturnCheqe* awaitingMoney();

    // The receipt's description for a cheque and its owner.
    static QString ReceiptNoteOf(const QString& chequeNo, const QString& ownerName);

    QRadioButton* RbHeld = nullptr;
    QRadioButton* RbReturned = nullptr;
    QLabel* LbOwner = nullptr;
    QLineEdit* EdAmount = nullptr;
    QComboBox* CbSearchField = nullptr;

    QString CodeHesab;
    bool NewSearch = true;
    qint64 TmpRCheqeVajhID = 0;

protected:
    engine::ResultSet readList() override;
    QVector<ChequeListModel::Column> listColumns() const override;
    QVector<QPair<int, QString>> listActions() const override;
    bool formKey(QKeyEvent* event) override;
    void SearchEnter() override { SearchClick(); }
    void ResetStatusChangeDocument() override;

private:
    QString bouncedAccount() const;

    int m_list = 0;
    bool m_listRefused = false;
    // The return whose money the money-receipt form is taking.
    qint64 m_pendingReturn = 0;
    QString m_pendingCheque, m_pendingOwner;
    static inline QPointer<TFReturnCheqe> s_awaiting;
};

} // namespace treasury
