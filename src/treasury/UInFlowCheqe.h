#pragma once

// The two collection forms. TFSetInFlowCheqe lists the received cheques in hand and gives the chosen ones
// to a bank (a document of kind 1); TFInFlowAction lists the cheques in collection and records what the
// bank did with each (a document of kind 2: cleared, bounced, taken back, with the bank's charge). Each line
// and its collection details are recorded in one call. Neither form asks anything when it is closed.

#include "ChequeListForm.h"

class QComboBox;

namespace treasury
{

class TFSetInFlowCheqe : public ChequeListForm
{
    Q_OBJECT
public:
    explicit TFSetInFlowCheqe(QWidget* parent = nullptr);

    // The giver filter through the counter-party picker.
    void ChooseGiver();
    void ActionChanged(int row, int action) override;
    bool CloseQuery() override { return true; }

    QLineEdit* EdAmount = nullptr;
    QComboBox* CbCompare = nullptr; // 0 "کوچکتر", 1 "مساوي", 2 "بزرگتر"
    QLabel* LbGiverCode = nullptr;
    QLabel* LbGiverName = nullptr;

protected:
    engine::ResultSet readList() override;
    QVector<ChequeListModel::Column> listColumns() const override;
    QVector<QPair<int, QString>> listActions() const override;
    bool formKey(QKeyEvent* event) override;
};

class TFInFlowAction : public ChequeListForm
{
    Q_OBJECT
public:
    explicit TFInFlowAction(QWidget* parent = nullptr);

    // A bank chosen in the lookup (-1 none): its code, the count and sum of its cheques in collection, the
    // range run again.
    void ChooseBank(int index);
    void ActionChanged(int row, int action) override;
    // Ctrl+S issues at once into a new voucher, without the date question.
    void IssueClick() override;
    bool CloseQuery() override { return true; }

    QComboBox* CbBank = nullptr;
    QLabel* LbBankCode = nullptr;
    QLabel* LbInCount = nullptr;
    QLabel* LbInSum = nullptr;

protected:
    engine::ResultSet readList() override;
    QVector<ChequeListModel::Column> listColumns() const override;
    QVector<QPair<int, QString>> listActions() const override;
    bool formKey(QKeyEvent* event) override;
    void ResetStatusChangeDocument() override;

private:
    void openBanks();
    void showBankTotals();
};

} // namespace treasury
