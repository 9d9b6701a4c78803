#pragma once

// The warehouse picker of one item (TFSelectAnbar, "انتخاب انبار"): the warehouses holding an Inventory row
// of the item that the user's warehouse visibility list shows, narrowed by code or name as typed. The
// production editor opens it by its class name: it sets KalaCode, calls InitForm, shows it modally and
// reads A_Code and A_Name of the current row after OK.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableView;
class TMSConnection;

namespace gridkit
{
class PickerRows;
}

namespace tradereports
{

class TFSelectAnbar : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString KalaCode MEMBER KalaCode)
    Q_PROPERTY(QString A_Code READ aCode)
    Q_PROPERTY(QString A_Name READ aName)
public:
    TFSelectAnbar(TMSConnection* connection, const QString& userCode, QWidget* parent = nullptr);

    QString KalaCode;
    // Lists the item's warehouses again (the filters emptied).
    Q_INVOKABLE void InitForm();
    // "تاييد": without a row the message "انباري براي انتخاب وجود ندارد." and the list keeps the focus.
    Q_INVOKABLE void Ok();

    QString aCode() const;
    QString aName() const;

    gridkit::PickerRows* MSAnbar = nullptr;
    QTableView* Grid = nullptr;
    QLineEdit* cx_Code = nullptr;
    QLineEdit* Cx_Name = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterBy(QLineEdit* box);

    TMSConnection* m_connection;
    QString m_userCode;
};

// "انباري براي انتخاب وجود ندارد."
QString NoWarehouseToChooseText();

void registerSelectAnbarForm();

} // namespace tradereports
