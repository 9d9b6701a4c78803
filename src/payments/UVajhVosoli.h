#pragma once

// The picker of received cheques in hand to assign to a payee: every ticked cheque becomes a kind 3 line
// of its opener's temporary voucher, one server call each; after each line the opener reads its lines
// again (MoneyLineOpener). The opener owns the list: the picker is given a reader of it, which the range
// filter narrows with bound values.

#include "MoneyLineLookups.h"
#include "MoneyLineOpener.h"

#include "server/engine/ResultSet.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace gridkit
{
class ListRows;
}

class TFVajhVosoli : public QDialog
{
    Q_OBJECT
public:
    enum VMF_Kind { VMF_Default, VMF_ResidVajh, VMF_GetVajh, VMF_OZResidVajh };
    using ListReader = std::function<engine::ResultSet(const payments::ChequeRange&)>;

    TFVajhVosoli(payments::MoneyLineOpener& opener, ListReader reader, QWidget* parent = nullptr);

    qint64 ResidVajhID = 0;
    QString AccCodeTarafHesab;
    VMF_Kind KindMainForm = VMF_Default;

    // Reads the list through the reader with the current range.
    void OpenList();
    // "واگذاري چک": each ticked row a line; the number of lines written.
    int AssignClick();
    // "اجراي محدوده": after the question, the range from the boxes; false when the user declined.
    bool RangeClick();
    // "حذف محدوده".
    bool ClearRangeClick();
    // The owner through the counter-party picker.
    void ChooseOwner();
    // "شروع به جستجو از محل فعلي": the row found (0-based), -1 when none.
    int SearchClick();

    gridkit::ListRows* rows() const { return m_rows; }
    const payments::ChequeRange& range() const { return m_range; }

    QTableView* Grid = nullptr;
    QComboBox* Co_Filter = nullptr; // 0 cheque number, 1 back number, 2 receipt number
    QLineEdit* EdSearch = nullptr;
    QLineEdit* AzTarikh = nullptr;
    QLineEdit* TaTarikh = nullptr;
    QLineEdit* CxMablagh = nullptr;
    QRadioButton* RbLess = nullptr;
    QRadioButton* RbEqual = nullptr;
    QRadioButton* RbMore = nullptr;
    QLabel* Label7 = nullptr; // the owner's name
    QPushButton* BtnOwner = nullptr;
    QPushButton* BtnRange = nullptr;
    QPushButton* BtnClearRange = nullptr;
    QPushButton* BtnSearch = nullptr;
    QPushButton* BtnAssign = nullptr;
    QPushButton* BtnBack = nullptr;

    bool NewSearch = true;
    int LastSearchRow = 0; // 1-based

    static QString EmptyListText();
    static QString RangeQuestionText();
    static QString NothingToSearchText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void resetSearch();

    payments::MoneyLineOpener& m_opener;
    ListReader m_reader;
    gridkit::ListRows* m_rows = nullptr;
    payments::ChequeRange m_range;
    QString m_ownerAccount;
};
