#pragma once

// A party's further detail accounts: the headings it may get an account under, its accounts, and the
// commands that open one (VX_New_Guy_Acc) or detach one (and, when asked, delete it from the chart).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace parties
{

class TFGuyTafzil : public QDialog
{
    Q_OBJECT
public:
    explicit TFGuyTafzil(QWidget* parent = nullptr);

    // The opener's protocol: the party's code and name, then shown.
    void setParty(const QString& code, const QString& name);
    // Both lists read again for the party.
    void loadLists();
    // An account under the highlighted heading; false when none was made.
    bool createClick();
    // Detaches the highlighted account, asking whether to delete it from the chart too.
    void detachClick();
    void searchHeadings(const QString& text);

    QLabel *Lb_GuyCode = nullptr, *Lb_GuyName = nullptr;
    QTableView *GridGuyAcc = nullptr, *GridAvailable = nullptr;
    gridkit::PickerRows *MsGuyAcc = nullptr, *MsAvailableCode = nullptr;
    QLineEdit* EdSearch = nullptr;
    QPushButton *BtnCreate = nullptr, *BtnDetach = nullptr, *BtnBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the dialog modally for the party (the party list's command).
void ShowGuyTafzil(QWidget* owner, const QString& code, const QString& name);

} // namespace parties
