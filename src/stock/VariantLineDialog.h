#pragma once

// The variant-line dialog: what the dialogs that split one document line below its item share (the models
// and their colours, the expiry batches, the serial numbers, and their counting forms). Each takes the
// line-picker contract's request (core/ui/LinePicker.h) the same way, shows the warehouse and the item
// above, offers variants in one list and the line's chosen rows in another (Enter chooses an offered row;
// F4 edits, F3 deletes and Enter goes to OK on a chosen one), closes with OK when the chosen rows add up
// (otherwise refusing or asking, as the member's policy says) and counts Escape as OK. A new kind of split
// joins this family: it gives its lists, its store and its texts.

#include "core/data/DocumentKinds.h"

#include <QDialog>

#include <functional>

class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
struct LinePickRequest;

namespace stock
{

class StockGrid;

class VariantLineDialog : public QDialog
{
    Q_OBJECT
public:
    // The request's header, line, warehouse, item, quantity, decimals and document kind, and the item's
    // name after the title.
    void takeRequest(const LinePickRequest& request);

    qint64 TmpFactorId = 0;
    double TmpDetailRowID = 0;
    QString Selected_ACode, Selected_KCode;
    SF_kind documentKind = SF_FO;
    // An issued document is being corrected.
    bool correctingIssued = false;
    int decimals = 0;

    QLabel* LAnbarName = nullptr;
    QLabel* LKalaName = nullptr;
    QDoubleSpinBox* EdRequest = nullptr; // placed by the member
    QPushButton* BtnOk = nullptr;

    virtual void FormActivate() = 0;
    // OK, Escape and the automatic OK; true when the form closed.
    virtual bool OkClick() = 0;
    // Escape.
    void reject() override;
    void done(int result) override;

protected:
    VariantLineDialog(const QString& name, const QString& title, QWidget* parent);

    // A read-only quantity box (the requested and chosen sums).
    static QDoubleSpinBox* newSumBox(QWidget* parent);
    // The requested sum, the chosen one (none: the member shows its own count) and the OK button, at the
    // foot of the layout.
    void addSumsAndOk(QDoubleSpinBox* chosen, const QString& okCaption);
    // The name and code boxes over the offered list: typing finds the first row beginning with the text,
    // Enter goes to the list.
    void searchByNameAndCode(QLineEdit* name, QLineEdit* code, StockGrid* offered, const QString& nameField,
                             const QString& codeField);
    // The lists whose keys the family shares; the code boxes typed or scanned in the other keyboard layout.
    void watchLists(QWidget* offered, QWidget* chosen);
    void watchCodeBoxes(std::initializer_list<QWidget*> boxes);
    virtual void chooseOffered() = 0;
    virtual void editChosen() = 0;
    virtual void deleteChosen() = 0;
    // Before the form reads its rows on showing: where the cursor starts.
    virtual void focusOnShow() {}
    // Closes with OK when `equal`; otherwise shows `text` and stays (`refuse`) or asks it. True when closed.
    bool closeWhenSplit(bool equal, bool refuse, const QString& text);
    // While an issued document that brought the goods in is corrected (`checks` where the member's policy
    // makes them), a row an issue note took from cannot change: false after `refusal` was shown.
    bool rowMayChange(bool checks, const std::function<bool()>& inIssueNotes, const QString& refusal) const;
    // The line dialogs of a document leave the Persian input settings as they found them on closing.
    bool restoresPersianInput = false;

    QVBoxLayout* Layout = nullptr;
    QHBoxLayout* HeadRow = nullptr;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_offered = nullptr;
    QWidget* m_chosen = nullptr;
    QList<QWidget*> m_codeBoxes;
};

} // namespace stock
