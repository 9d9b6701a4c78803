#pragma once

// The status-change document browser: one issued document at a time by its kind and number, its summary
// and lines, navigation among the documents of a kind, printing, and cancellation newest first.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace treasury
{

class TFViewCheqe : public QWidget
{
    Q_OBJECT
public:
    enum NavSection { First, Prior, Next, Last };

    explicit TFViewCheqe(QWidget* parent = nullptr);

    // The document kind (H_Csc.CscKind) of a type list item, 0 for none; the item of a kind, -1 for none.
    static int KindOfItem(int item);
    static int ItemOfKind(int kind);

    // 'D' chooses the received operations and the type item `Kind` (0..4); any other side the issued
    // ones, `Kind` ignored. Then the number is shown as Enter in the number box shows it.
    Q_INVOKABLE void InitFromAnotherForm(const QString& NuCheqe, QChar VType, int Kind);
    // The document of the box's number under the current kind; false (the form cleared) when none.
    bool ShowDocument();
    void Navigate(NavSection section);
    // 0 received, 1 issued.
    void SetOperation(int operation);
    void SetTypeItem(int item);
    void PrintClick();
    // Cancels the document shown (never a number typed since); nothing when none is shown.
    void CancelClick();

    int currentKind() const;
    qint64 shownNumber() const { return m_shownNumber; }

    QRadioButton* RbReceived = nullptr;
    QRadioButton* RbIssued = nullptr;
    QComboBox* CbType = nullptr;
    QLineEdit* EdNumber = nullptr;
    QLabel* LbCaption = nullptr;
    QLabel* LbDesc = nullptr;
    QLabel* LbDate = nullptr;
    QLabel* LbVoucher = nullptr;
    QLabel* LbCount = nullptr;
    QLabel* LbSum = nullptr;
    gridkit::PickerRows* Lines = nullptr;
    QTableView* Grid = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtPrint = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void clearForm();
    void readLines(const QVariant& number);
    void showLast();
    QString operationCaption() const;

    qint64 m_shownNumber = 0;
};

} // namespace treasury
