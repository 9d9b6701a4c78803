#pragma once

// The weekly in and out patterns of the job groups: one per group and weekday, kept through
// New_PTaskSchedul, Edit_PTaskSchedul and Del_PTaskSchedul.

#include <QDialog>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace payroll
{

class TFPTaskSchedul_NE : public QDialog
{
    Q_OBJECT

public:
    explicit TFPTaskSchedul_NE(QWidget* parent = nullptr);

    // The pairs in reading order: start of day, morning in and out, afternoon in and out, required time,
    // break, longest work, allowed delay.
    static const QStringList& timeColumns();
    QComboBox* CbDay;
    QList<QSpinBox*> Hours, Minutes;
    QDoubleSpinBox *SpNormal, *SpSub, *SpAdd;
    QPushButton *BtnOk, *BtnCancel;

    void setMinutes(int pair, int minutes);
    int minutesOf(int pair) const;
    void OkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

class TFPTaskSchedul : public QWidget
{
    Q_OBJECT

public:
    explicit TFPTaskSchedul(QWidget* parent = nullptr);

    QLineEdit* EdSearch;
    gridkit::PickerRows *Groups, *Patterns;
    QTableView *cxGridGroups, *cxGridPatterns;
    QPushButton *BtnNew, *BtnDelete, *BtnEdit, *BtnBack;

    void NewClick();
    void EditClick();
    void DeleteClick();
    void refreshPatterns();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void filterGroups();
    QVariant currentGroup() const;
    bool save(TFPTaskSchedul_NE& dialog, bool correcting);
    QVector<QVector<QVariant>> m_allGroups;
};

} // namespace payroll
