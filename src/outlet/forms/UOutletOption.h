#pragma once

// The outlet's settings: its code and name at the head office, the head office's address and port, the
// outlet's account there, the outlet warehouse, the party that stands for the head office, and whether
// the program exchanges at start and at exit. One row of Oz_Option; the test of the address and account
// uses its own proxy and changes nothing the settings do not save.

#include "outlet/soap/Service.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace outlet
{

class TFOutletOption : public QDialog
{
    Q_OBJECT
public:
    explicit TFOutletOption(QWidget* parent = nullptr);
    ~TFOutletOption() override;

    // Checks and writes the row; true when it was written (the form is then closed).
    bool Save();
    // The test of the address and the account against the service.
    void TestConnection();
    // Whether the row existed as read at opening.
    bool HasRow() const { return m_hasRow; }
    // The description address the last test used (empty before one).
    const QString& TestedUrl() const { return m_testedUrl; }

    QLineEdit* Ed_Code = nullptr;
    QLineEdit* Ed_Name = nullptr;
    QLineEdit* Ed_CIp = nullptr;
    QLineEdit* Ed_Port = nullptr;
    QLineEdit* cx_User = nullptr;
    QLineEdit* Cx_Pass = nullptr;
    QLineEdit* Cx_RePass = nullptr;
    QComboBox* L_Anbar = nullptr;
    QComboBox* L_Coustomer = nullptr;
    QCheckBox* Ch_EFTime = nullptr;
    QCheckBox* Ch_EETime = nullptr;
    QPushButton* BitBtn2 = nullptr;   // save
    QPushButton* BitBtn1 = nullptr;   // close
    QPushButton* cxButton1 = nullptr; // test

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void openLists();
    void readRow();
    void lockWhenPosted();
    bool passwordsDiffer();

    bool m_hasRow = false;
    QString m_testedUrl;
    std::optional<soap::Service> m_service; // the test's own proxy
};

void registerOutletOptionForm();

} // namespace outlet
