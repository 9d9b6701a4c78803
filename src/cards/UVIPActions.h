#pragma once

// The register's two report pages: one card's actions between two dates, where an uncommitted action is
// cancelled, and the uncommitted actions of every card. Both are read-only lists; the cancellation is one
// server call that tests everything again under the card's lock.

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QTableWidget;
class TCard;

namespace engine
{
struct ResultSet;
}

namespace report
{
struct TemplatePrintJob;
}

namespace cards
{

// "ثبت شده"/"لغو شده", "شارژ مانده"/"کسر مانده", "قطعي شده"/"غير قطعي".
QString actionTypeText(const QString& type);
QString actionKindText(const QString& kind);
QString actionLinkText(const QVariant& voucherLink, const QVariant& saleLink);

// Page Tb_Actions: the history of the card chosen on the card page.
class TCardHistoryPage : public QWidget
{
    Q_OBJECT
public:
    TCardHistoryPage(QWidget* owner, TCard* reader, const QString& formName);

    enum Kind { AllActions = 0, CommittedActions = 1, UncommittedActions = 2 };

    // The header takes the card of the card page.
    void setCard(const QString& code, const QString& name, const QString& serial);
    // False (after the message) when a date is not valid.
    bool Refresh();
    void Print();
    // What the print hands to the template "GCard_Action": dataset "Kart" and the footer's variables.
    report::TemplatePrintJob printJob() const;
    // The "لغو" of a row: true when the reverse action was recorded.
    bool CancelRow(int row);
    void storeLayout();

    QLineEdit* Cx_Code;
    QLineEdit* Cx_Name;
    QLineEdit* Cx_Card;
    QLineEdit* Cx_AzDate;
    QLineEdit* Cx_TaDate;
    QButtonGroup* RzRadioGroup2;
    QTableWidget* Grid;
    QLabel* Cx_SumCharge;
    QLabel* Cx_SumK;
    QLabel* Cx_SystemMande;

    enum Column {
        ColCancel,
        ColLink,
        ColAfter,
        ColValue,
        ColBefore,
        ColDesc,
        ColKind,
        ColDate,
        ColDsId,
        ColNuMoney,
        ColNu,
        ColType,
        ColParent,
        ColUser,
        ColUserId,
        ColNuTillery,
        ColNuFO,
        ColVoucherLink,
        ColActionType,
        ColActionKind,
        ColCount
    };

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool validDates();
    // The card presented for a cancellation: the reader's, or the number typed or scanned.
    QString presentedCard();
    engine::ResultSet rows() const;

    TCard* m_reader;
    QString m_form;
    qint64 m_charged = 0, m_deducted = 0, m_balance = 0;
};

// Page Tb_AllAction: every card's uncommitted actions.
class TCardPendingPage : public QWidget
{
    Q_OBJECT
public:
    TCardPendingPage(QWidget* owner, const QString& formName);

    enum Kind { AllPending = 0, NotCancelled = 1 };

    bool Refresh();
    void Print();
    // The page's query (dates and kind, not the filters) for the template "GCard_RAction".
    report::TemplatePrintJob printJob() const;
    void exportClick(const QString& kind);
    void applyFilters();

    QLineEdit* Cx_RName;
    QLineEdit* Cx_RCard;
    QLineEdit* Cx_RAzDate;
    QLineEdit* Cx_RTaDate;
    QButtonGroup* RzRadioGroup3;
    QTableWidget* Grid;

    enum Column { ColLink, ColValue, ColDesc, ColKind, ColDate, ColNu, ColOwner, ColCard, ColCount };

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    engine::ResultSet rows() const;
    QString m_form;
};

} // namespace cards
