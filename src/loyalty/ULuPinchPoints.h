#pragma once

// Spending a member's points: the member list "عمليات کسر امتياز" with prize goods, a gift card, a credit
// voucher, the lottery and the list of draws; the method picker, the prize-goods dialog and the lottery.

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TCard;

namespace loyalty
{

// The method picker: active methods of one kind in force now; for "CG" and "CB" only those the member's
// points reach.
class TFLuGiftCard : public QDialog
{
    Q_OBJECT
public:
    TFLuGiftCard(QWidget* owner, const QString& formKind, const QString& caption, const QString& guyName,
                 qint64 points);

    QString FormKind;
    QTableWidget* Grid;
    // The chosen method: NP_ID, RequirePoint and GainedCredit (ten-thousandths).
    qint64 NP_ID = 0;
    qint64 RequirePoint = 0;
    qint64 GainedCredit = 0;
    bool Confirm();

private:
    QVector<std::tuple<qint64, qint64, qint64>> m_rows;
};

class TFLuKalaAward : public QDialog
{
    Q_OBJECT
public:
    TFLuKalaAward(QWidget* owner, const QString& guyName, qint64 points);
    ~TFLuKalaAward() override;

    qint64 TmpHeaderID = 0;
    qint64 NPIDSelected = 0;
    qint64 NpPoint = 0;
    QTableWidget* Grid;
    QTableWidget* Goods;
    bool Confirm();
    void RefreshGoods();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_handedOver = false;
};

class TFLu_sortition : public QDialog
{
    Q_OBJECT
public:
    TFLu_sortition(QWidget* owner, qint64 method, qint64 requirePoint);

    qint64 SelectedNPID = 0;
    QSpinBox* Ed_MinPoint;
    QSpinBox* Ed_MaxPoint;
    QSpinBox* Ed_PerChance;
    QSpinBox* Ed_Winners;
    QPushButton* BtnDraw;
    QTableWidget* Grid;
    qint64 DrawId = 0;

    // F5: the checks, then the draw and its spending in one server call.
    bool Draw();
    void ShowParticipants();
    void ShowDraw(qint64 hid);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TFLuPinchPoints : public QWidget
{
    Q_OBJECT
public:
    TFLuPinchPoints(QWidget* owner, TCard* reader);

    QLineEdit* Ed_Name;
    QLineEdit* Ed_Code;
    QTableWidget* Grid;

    void RefreshList();
    QString focusedGuy() const;
    void PrizeGoods();
    void GiftCard();
    void CreditVoucher();
    void Lottery();
    void LotteryList();

private:
    void applyFilters();
    qint64 focusedPoints() const;
    QString focusedName() const;
    TCard* m_reader;
};

} // namespace loyalty
