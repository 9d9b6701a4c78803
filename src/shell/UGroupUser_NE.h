#pragma once

// The entry dialog of a user group: name, access dates and hours, the management flags and the rights
// tree. The list form (UGroup_User) fills the tree and writes what the dialog holds.

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QTreeWidget;

namespace shell
{
// Date-time columns made from Solar dates: "yyyy-mm-dd hh:mm:ss" of a Solar text (empty when the text is
// no Solar date), and back (empty for null or empty).
QString IsoOfSolar(const QString& solar);
QString SolarOfIso(const QVariant& value);
} // namespace shell

class TFGroupUser_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFGroupUser_NE(QWidget* owner = nullptr);

    // The checks of the dialog, in order; closes with OK when they pass.
    void B_OkClick();

    // The nine flag columns of GroupWorks, in the order of CB_Flags.
    static const std::array<const char*, 9>& flagColumns();

    QLineEdit* E_Code = nullptr;
    QLineEdit* E_Name = nullptr;
    QTreeWidget* Tree = nullptr;
    QLineEdit* E_StartTime = nullptr;
    QLineEdit* E_EndTime = nullptr;
    QLineEdit* E_StartDate = nullptr; // Solar yyyy/mm/dd
    QLineEdit* E_EndDate = nullptr;
    QLineEdit* E_Note = nullptr;
    std::array<QCheckBox*, 9> CB_Flags{};

protected:
    void showEvent(QShowEvent* event) override;
};
