#pragma once

// The phone book: the contacts of TelePhone with their job group, sorted and searched locally, filtered
// by the status dialog's phone page, ticked for an SMS, printed and exported; new and changed entries go
// through TFTelPhone_NE.

#include "core/ui/SmsMessagePanel.h"
#include "server/engine/ResultSet.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStackedWidget;
class QTableView;

namespace gridkit
{
class ListRows;
}

namespace parties
{

class TFTelPhone_NE;

class TFTelPhone : public QWidget
{
    Q_OBJECT
    // The contacts whose birthday falls from today to so many days on (the assistant's alert opens the
    // phone book on them); 0: no such window.
    Q_PROPERTY(int BirthdayWindow READ birthdayWindow WRITE ShowBirthdays)
public:
    explicit TFTelPhone(QWidget* parent = nullptr);

    void ReadList();
    int shownCount() const;
    // A field of a shown row (0-based).
    QVariant shownValue(int row, const QString& field) const;
    // Moves the cursor to the entry; false when it is not shown.
    bool locateEntry(qint64 autoId);
    qint64 currentId() const; // 0 when none

    void NewClick();
    void EditClick();
    void DeleteClick();
    void SortChanged(int order); // 0 name then phone, 1 phone, 2 mobile
    void SearchChanged(const QString& text);
    void GroupChanged();
    void FilterClick();
    void RemoveFilterClick();
    void ShowBirthdays(int days);
    int birthdayWindow() const { return m_birthdayWindow; }
    void TickAll(bool ticked);
    void setTicked(int shownRow, bool ticked);
    int tickedCount() const;
    void WebPageClick();
    void SendMailClick();
    void PrintClick();
    void ShowSmsPanel();
    void CloseSmsPanel();
    void AddNameClick();
    void CheckMessageClick();
    void SendSmsClick();
    void UpdateMessageCounts();

    // The recipients of the SMS: the ticked rows with a mobile (passing the mobile check), and the text
    // built for each.
    struct Recipients {
        QStringList mobiles;
        QStringList texts;
    };
    Recipients BuildRecipients(const QString& message) const;

    QTableView* G_Tel = nullptr;
    gridkit::ListRows* Rows = nullptr;
    QLineEdit* EdSearch = nullptr;
    QComboBox *CoSort = nullptr, *CoGroup = nullptr;
    QCheckBox* ChkAll = nullptr;
    QLabel *LbTicked = nullptr, *LbChars = nullptr, *LbMessages = nullptr;
    QPlainTextEdit* MemoSms = nullptr;
    QStackedWidget* Pages = nullptr;
    QWidget *PageList = nullptr, *PageDetails = nullptr, *SmsPanel = nullptr;
    QLabel* Details = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    void fillDialog(TFTelPhone_NE& d, int sourceRow) const;
    engine::Params entryParams(const TFTelPhone_NE& d, bool forNew) const;
    int sourceRowOfCurrent() const;
    void showDetails();
    QSortFilterProxyModel* m_proxy = nullptr;
    SmsMessagePanel m_sms;
    QString m_order = QStringLiteral("Name, COALESCE(Tel_1, '')");
    QString m_searchField = QStringLiteral("Name");
    QString m_condition; // the status dialog's, program-made
    QVariantMap m_conditionParams;
    int m_birthdayWindow = 0;
};

// Registers "TFTelPhone" and "TFTelPhone_NE".
void registerPhoneBookForms();

} // namespace parties
