#pragma once

// The club's ledger: the members with their balance, what each earned and spent, each row opening the
// invoice, counter sale or money receipt behind it; and the list of lottery draws of a date range.

#include "core/ui/UShareForm.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QTabWidget;

namespace loyalty
{

class FilteredList;

class TFRepLoyaltyScors : public QWidget
{
    Q_OBJECT
public:
    explicit TFRepLoyaltyScors(QWidget* owner);

    QLineEdit* Ed_Code;
    QLineEdit* Ed_Card;
    QLineEdit* Ed_Name;
    QTabWidget* Tabs;
    // Each grid has its filter row; the three searches narrow the members before it.
    FilteredList* Members;
    FilteredList* Earned;
    FilteredList* Spent;

    // F5: the members and both details again.
    void RefreshAll();
    void RefreshDetails();
    // Double-click on a ledger cell: the document behind it, by the column.
    void OpenEarned(int row, int column);
    void OpenSpent(int row, int column);
    // Ctrl+P: the member list ("list_loyality"); `oneMember` the focused member's statement.
    void Print(bool oneMember);

    // Earned columns: description, points, method, invoice number, counter-sale number, date.
    enum EarnedColumn { EDesc, EPoints, EMethod, ENuFo, ENuTillery, EDate };
    // Spent columns: description, points, method, date, voucher, counter sale, invoice.
    enum SpentColumn { SDesc, SPoints, SMethod, SDate, SVajh, SNuRe, SNuFo };

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The searches' keys: Enter shows the members and focuses their grid, Delete empties the box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilters();

    QVector<QStringList> m_members; // every member the list read, before the searches
    QVector<QVariant> m_memberIds;
};

class TFRep_Lottery : public QWidget
{
    Q_OBJECT
public:
    explicit TFRep_Lottery(QWidget* owner);

    ShareDateEdit* Ed_AzDate;
    ShareDateEdit* Ed_TaDate;
    FilteredList* Draws;
    FilteredList* Participants;

    // F5: the dates checked, then the draws of the range, both days included.
    bool Refresh();
    void RefreshParticipants();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace loyalty
