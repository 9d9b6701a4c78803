#pragma once

// The item panel every trade report chooses its item in ("Pkala"): a floating panel over the form with a
// name box, a code box and the list of goods the form names (the visible active goods, one warehouse's
// goods, the goods with expiry tracking), read by the server for the logged-in user's goods visibility.
// Typing filters the list word by word; Enter, a double click or "انتخاب" chooses; "بازگشت" or Esc
// closes without a choice.

#include "server/engine/ResultSet.h"

#include <QFrame>

class QLineEdit;
class QPushButton;
class QTableView;
class TMSConnection;

namespace gridkit
{
class ReportRows;
}

namespace tradereports
{

// Which goods the panel lists.
enum class TradeGoodsList { ActiveGoods, WarehouseGoods, ExpiryGoods };

class TradeItemPanel : public QFrame
{
    Q_OBJECT
public:
    TradeItemPanel(TMSConnection* connection, const QString& userCode, QWidget* parent);

    QLineEdit* EdName = nullptr; // right to left, filters K_Name1
    QLineEdit* EdCode = nullptr; // left to right, filters K_UserCode
    QTableView* DBGrid = nullptr;
    QPushButton* BtnSelect = nullptr; // "انتخاب"
    QPushButton* BtnBack = nullptr;   // "بازگشت"

    // Reads the list (its kind and, for one warehouse, the warehouse), empties both boxes and shows the panel
    // with the name box focused.
    void open(TradeGoodsList list, const QString& warehouse = {});
    // Hides the panel and empties both boxes.
    void closePanel();
    // Chooses the current row: emits chosen(code, name) and closes; with an empty list says so and closes.
    void choose();
    // The rows the boxes leave shown.
    int shownRows() const;
    // What a choice from an empty list says (NoGoodsText() unless a form gives its own), and whether the
    // panel stays open after saying it.
    void setNoGoodsText(const QString& text, bool staysOpen = false)
    {
        m_noGoodsText = text;
        m_staysOpenWhenEmpty = staysOpen;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void chosen(const QString& code, const QString& name);
    void closed();

private:
    void refilter();

    TMSConnection* m_connection;
    QString m_userCode;
    engine::ResultSet m_all; // the list as read; the grid shows the rows the boxes leave
    gridkit::ReportRows* m_rows = nullptr;
    QString m_noGoodsText;
    bool m_staysOpenWhenEmpty = false;
};

// "هيچ کالايي تعريف نشده است. لطفا ابتدا براي سيستم کالا ايجاد نمائيد"
QString NoGoodsText();

} // namespace tradereports
