#pragma once

// The assistant's settings: whether it is active, which alerts it raises and how many days ahead each
// looks, the one row Xman of the active year through the data module's reading and writing of it.

#include "server/company/AssistantAlerts.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

class TFOption_Assitance : public QDialog
{
    Q_OBJECT
public:
    explicit TFOption_Assitance(QWidget* owner = nullptr);
    ~TFOption_Assitance() override;

    // Re-reads the row and sets the answer, every switch and every day count from it.
    void LoadSettings();
    // The enabling rule of the yes and no answers and of the switches with a day count.
    void ApplyEnabling();
    // Stores the answer, the switches and the day counts, says so and reads the row again.
    void B_ApplyClick();
    // Forgets the edit: the stored row again.
    void B_CancelClick();
    void B_ReturnClick();

    // The switch and the day count of a column (null when it has none).
    QCheckBox* switchOf(const QString& column) const;
    QSpinBox* daysOf(const QString& column) const;

    QTabWidget* PageControl = nullptr;
    QWidget* TsCharacter = nullptr;
    QWidget* TsSettings = nullptr;
    QWidget* PnlAlerts = nullptr;
    QWidget* PnlCharacter = nullptr;
    QRadioButton* RbYes = nullptr;
    QRadioButton* RbNo = nullptr;
    QCheckBox* CbShowDayDocuments = nullptr; // shown, neither loaded nor stored
    QPushButton* B_Apply = nullptr;
    QPushButton* B_Cancel = nullptr;
    QPushButton* B_Return = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        const char* column;
        bool server::company::XmanSettings::*flag;
        int server::company::XmanSettings::*days; // null: no day count
        QCheckBox* box = nullptr;
        QSpinBox* count = nullptr;
    };
    std::vector<Row> m_rows;
};
