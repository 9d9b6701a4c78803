#pragma once

// The phone book's entry dialog: the opener sets the caption and GuyCode (the AutoID of the entry being
// changed, or a value no row holds for a new one), may preset the boxes, shows it and on OK reads them.
// It stores nothing; its check looks for duplicates among the other entries.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace parties
{

// A birthday box left empty ("    /  /  ") or holding "0000/00/00": no date.
bool IsEmptyBirthday(const QString& text);
// The birthday as stored ("yyyy-MM-dd 00:00:00"); null for no date or a date that does not read.
QVariant BirthdayValue(const QString& solarText);

class TFTelPhone_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFTelPhone_NE(QWidget* parent = nullptr);

    // The check of the confirm button, in order; the first failure is shown and its box focused.
    bool CheckInputs();
    void B_OkClick();
    // Reads the job groups (defined values of kind 14) into the group box, keeping the chosen text.
    void ReadJobGroups();
    void PickJobGroupClick();
    // Chooses the group of this text; false when no group has it.
    bool SelectJobGroup(const QString& text);
    QString JobGroup() const;

    int GuyCode = -1;

    QLineEdit *E_NAME = nullptr, *E_DATE_TAVALOD = nullptr, *E_TEL_1 = nullptr, *E_TEL_2 = nullptr,
              *E_MOBIL = nullptr, *E_FAX = nullptr, *E_WEB = nullptr, *E_MAIL = nullptr,
              *E_NAME_SHERKAT = nullptr, *E_ADRESS_SHERKAT = nullptr, *E_TEL_SHERKAT = nullptr,
              *E_SHOGHL = nullptr, *E_TEL_HOME = nullptr, *E_ADRESS_HOME = nullptr, *E_NOTE = nullptr;
    QComboBox* ComboBox = nullptr;
    QPushButton *BtnGroup = nullptr, *B_Ok = nullptr, *B_Cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace parties
