#pragma once

// The bulk SMS form: parties chosen by one of five criteria (groups and region, goods bought, the largest
// buyers, buyers of a period, buyers of one item), ticked, and sent one personalised message each. The
// price-group form opens it in kind K_AssignGuy to pick parties without a price group and assign them.

#include "core/ui/SmsMessagePanel.h"
#include "server/engine/ResultSet.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QTabBar;
class QTableView;
class ShareDateEdit;

namespace gridkit
{
class ListRows;
}

namespace sms
{

class TFSendSms : public QWidget
{
    Q_OBJECT
    // Set by the price-group form before the form is first shown: "K_AssignGuy" and the group's GG_Id.
    Q_PROPERTY(QString Mode READ mode WRITE setMode)
    Q_PROPERTY(qint64 GG_Id READ groupId WRITE setGroupId)
public:
    enum FormKind { K_SendSms, K_AssignGuy };

    explicit TFSendSms(QWidget* parent = nullptr);

    FormKind ActKind = K_SendSms;
    QString CodeGroup;
    void Forminit();

    QString mode() const
    {
        return ActKind == K_AssignGuy ? QStringLiteral("K_AssignGuy") : QStringLiteral("K_SendSms");
    }
    void setMode(const QString& m) { ActKind = m == u"K_AssignGuy" ? K_AssignGuy : K_SendSms; }
    qint64 groupId() const { return CodeGroup.toLongLong(); }
    void setGroupId(qint64 id) { CodeGroup = QString::number(id); }

    void chooseCriterion(int criterion); // 1 to 5
    int criterion() const;
    void FilterClick();       // F6
    void RemoveFilterClick(); // F5
    void SearchChanged(const QString& text);
    void TickAll(bool ticked); // F4 ticks
    int tickedCount() const;
    void MainButtonClick(); // Ctrl+S: the message panel, or the assignment
    void ShowMessagePanel();
    void CloseMessagePanel();
    void AddNameClick();
    void CheckMessageClick();
    void SendClick();
    void UpdateMessageCounts();
    // Counts below 1 go back to 1 with the criterion's message; false when one was reset.
    bool checkCount(int criterion);
    void ShowItemPanel();
    void TakeItem(); // the item panel's current row
    void exportClick(const QString& kind);

    // The list as shown (after the search box).
    int shownCount() const;
    QVariant shownValue(int row, const QString& field) const;
    void setShownTicked(int row, bool ticked);

    QTabBar* Tabs = nullptr;
    QButtonGroup* Criteria = nullptr;
    QRadioButton* RbCriterion[5] = {};
    QComboBox *CoAdvGroup = nullptr, *CoPriceGroup = nullptr, *CoRegion = nullptr;
    QRadioButton *RbAllGuys = nullptr, *RbBuyers = nullptr;
    QComboBox *CoMaker = nullptr, *CoGoodsGroup = nullptr, *CoGoodsSection = nullptr;
    ShareDateEdit *EdFrom2 = nullptr, *EdTo2 = nullptr, *EdFrom3 = nullptr, *EdTo3 = nullptr,
                  *EdFrom4 = nullptr, *EdTo4 = nullptr, *EdFrom5 = nullptr, *EdTo5 = nullptr;
    QLineEdit *EdMinAmount = nullptr, *EdMaxAmount = nullptr, *EdCount3 = nullptr, *EdCount4 = nullptr,
              *EdQty5 = nullptr, *EdItem = nullptr, *EdSearch = nullptr;
    QPushButton *BtnItem = nullptr, *BtnFilter = nullptr, *BtnRemoveFilter = nullptr, *BtnMain = nullptr,
                *BtnExport = nullptr, *BtnStoreLayout = nullptr;
    QCheckBox* ChkAll = nullptr;
    QLabel *LbCountCaption = nullptr, *LbCount = nullptr, *LbChars = nullptr, *LbMessages = nullptr;
    QTableView* Grid = nullptr;
    gridkit::ListRows* Rows = nullptr;
    QWidget *MessagePanel = nullptr, *ItemPanel = nullptr, *CriteriaBox = nullptr;
    QPlainTextEdit* MemoSms = nullptr;
    QLineEdit *EdItemName = nullptr, *EdItemCode = nullptr;
    QTableView* ItemGrid = nullptr;
    QString KalaCode;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildCriteria();
    void buildMessagePanel();
    void buildItemPanel();
    void readLookups();
    void fillList(const engine::ResultSet& rows);
    void updateTickCount();
    void enableCriteria();
    void setListEnabled(bool on);
    bool datesOf(ShareDateEdit* from, ShareDateEdit* to);
    void centre(QWidget* panel);
    void assignClick();
    QSortFilterProxyModel* m_proxy = nullptr;
    QSortFilterProxyModel* m_itemProxy = nullptr;
    gridkit::ListRows* m_items = nullptr;
    bool m_initialised = false;
    SmsMessagePanel m_sms;
    QList<QWidget*> m_purchaseWidgets; // criteria 2 to 5, hidden in K_AssignGuy
};

void registerSendSmsForm();

} // namespace sms
