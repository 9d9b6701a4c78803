#pragma once

// The bulk price panel of the goods list ("تغيير قيمت کالاها بصورت گروهي"): raises or lowers chosen price
// levels of all goods, of a group or section, or of the goods whose name contains a text, by a percent or
// an amount with optional rounding, in one call of UpdateKPriceByGroup. It shows modally over the list,
// centred, so the list's header, buttons and footer cannot be used meanwhile; the list calls it through
// the operation "KalaGroupPricePanel" and is re-read after a change, so no price it shows is stale.

#include <QDialog>

class AmountEdit;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace goods
{

class PriceChangeChoices;

class TKalaGroupPricePanel : public QDialog
{
    Q_OBJECT
public:
    explicit TKalaGroupPricePanel(QWidget* parent = nullptr);

    // The checks, the warning and the call; the panel closes after the call whatever it answered.
    void confirm();

    QRadioButton* RbAll = nullptr;
    QRadioButton* RbGroup = nullptr;
    QRadioButton* RbName = nullptr;
    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QLineEdit* EdName = nullptr;
    PriceChangeChoices* Choices = nullptr;
    // Rows: a heading, purchase, wholesale, counter-sale, a heading, third, fourth, fifth.
    QListWidget* LevelList = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // Ticks a target level by its row caption.
    void tickLevel(const QString& caption, bool ticked = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scopeChanged();
    void groupChanged();
    bool levelTicked(int row) const;
};

void registerKalaGroupPricePanel();

} // namespace goods
