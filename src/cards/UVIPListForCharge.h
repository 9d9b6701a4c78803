#pragma once

// Charging many purchase and credit cards without the cards on the reader: the list form charges the
// marked cards with one amount or removes the whole balance of marked credit cards; the workbook form
// charges the cards a workbook lists, each with its amount, and keeps the rows it could not charge in the
// connection's temporary table TmpCard. Each card is one server call (action, posting and link, all or
// nothing), so the cards before a refused or failed one stay charged. A run posts into one voucher: the
// one chosen, or the new voucher its first posting opened.

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace cards
{

// What one card's charge or removal answered: empty text when it was recorded and posted.
struct ListedCardAnswer {
    bool recorded = false;
    bool databaseError = false;
    QString text;
    QString voucherText; // the posting's success message
    qint64 voucher = 0;  // the voucher posted into
};

// The charge of one card without it (GCard_ChargeListed) or the removal of its balance
// (GCard_RemoveBalance), into voucher `nuSanad` (0 a new one). `pendingText` is what an uncommitted
// action is told as.
ListedCardAnswer chargeListedCard(const QString& form, const QString& serial, qint64 units, qint64 nuSanad,
                                  const QString& pendingText);
ListedCardAnswer removeCardBalance(const QString& form, const QString& serial, qint64 nuSanad);

class TF_VIPListForCharge : public QDialog
{
    Q_OBJECT
public:
    enum Page { TCharge = 0, TDCharge = 1 };
    TF_VIPListForCharge(QWidget* owner, Page page);

    // Opens the list of the page the opener chose.
    void FormInit();
    // Marks a row as the user does (with the checks) or, for "(انتخاب همه)", every row without them.
    void markRow(int row, bool marked);
    void markAll(bool marked);
    bool isMarked(int row) const;
    // The search of the page's box: a new search from the top, a repeated one after the last found row.
    void Search();
    // "ثبت   Ctrl+S" / "تاييد" of the charge page; false when the amount was refused.
    bool SaveCharge();
    // "ثبت  در شماره سند مورد نظر  " of either page: the voucher asked first; cancelling charges nothing.
    bool SaveIntoChosenVoucher();
    // "ثبت   Ctrl+S" of the removal page.
    void RemoveBalances(qint64 nuSanad = 0);

    Page page() const { return m_page; }
    QStackedWidget* Pages;
    QLineEdit* Cx_Price;
    QTableWidget* GridCharge;
    QTableWidget* GridRemove;
    QLineEdit* Cx_SearchCharge;
    QLineEdit* Cx_SearchRemove;
    QCheckBox* Ch_AllCharge;
    QCheckBox* Ch_AllRemove;

    enum Column {
        ColMark,
        ColKind,
        ColStatus,
        ColValue,
        ColExpiry,
        ColName,
        ColCode,
        ColCreated,
        ColSerial,
        ColAddress,
        ColMobile,
        ColPhone,
        ColLastStatus,
        ColPin,
        ColCardType,
        ColGKind,
        ColCount
    };

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidget* grid() const;
    QLineEdit* searchBox() const;
    void fill(QTableWidget* grid, bool removal);
    void chargeMarked(qint64 units, qint64 nuSanad);
    // The charge page's amount, or nothing after its message.
    std::optional<qint64> amount();

    Page m_page;
    bool m_marking = false;
    bool NewSearch = true;
    int LastSearchRow = -1;
};

class TF_CChargeOFExcel : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CChargeOFExcel(QWidget* owner);
    ~TF_CChargeOFExcel() override;

    // "ورود اطلاعات".
    void ImportClick();
    // The error list, read again from TmpCard.
    void RefreshErrors();

    QLineEdit* Cx_File;
    QProgressBar* Progress;
    QTableWidget* GridErrors;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ImportCardCharges(const QString& path);
    void AddExcelErrorRow(const QString& code, const QString& serial, const QString& name,
                          const QString& text);
    void dropErrors();
};

} // namespace cards
