#pragma once

// The basket picker "انتخاب سبد کالا": the counter-sale keys that have items, with their totals and items,
// a name search and the number of baskets. It writes nothing; the opener reads the choice after OK.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class ListRows;
}

class TFSearchBasket : public QDialog
{
    Q_OBJECT
public:
    explicit TFSearchBasket(QWidget* parent = nullptr);

    // The chosen basket (Row_Id of the current basket) and the count.
    qint64 SelectedBasketId() const;
    int DefualtNum() const;

    // "تاييد", Ctrl+S, a double-click, Enter in the count: OK when a basket is listed, else told and
    // cancelled.
    void Confirm();
    // The name search changed.
    void FilterChanged();
    int basketCount() const;

    static QString NoBasketText();
    static QString BadCountText();

    QLineEdit* Ed_Filter = nullptr;
    QLineEdit* Ed_DefualtNum = nullptr;
    QTableView* TvBasket = nullptr;
    QTableView* TvItems = nullptr;
    QPushButton* dxButton1 = nullptr; // OK
    QPushButton* dxButton3 = nullptr; // Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showItems();
    void countEdited();

    gridkit::ListRows* m_baskets = nullptr;
    gridkit::ListRows* m_items = nullptr;
};
