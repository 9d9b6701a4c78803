#pragma once

// TFSelectKalaToGhabz ("مشخصات کالا"): one line of a stock movement, its quantity (for goods measured by
// dimensions its length, width and count) and, through the three variant pickers, its models, batches and
// serial numbers. It checks the quantity against the stock and the variants against the quantity; the
// caller writes the line. Callers set the public fields and boxes, then show it through the modal runner.

#include "NoteLineRules.h"

#include "core/data/DocumentKinds.h"

#include <QDialog>

#include <optional>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace stock
{

class TFSelectKalaToGhabz : public QDialog
{
    Q_OBJECT
public:
    explicit TFSelectKalaToGhabz(QWidget* parent = nullptr);

    SelectedGhabzKind SelectedGhabzKind_ = SelectedGhabzKind::ToResid;
    SelectedFzKind SelectedFzKind_ = SelectedFzKind::SFzK_Masraf;
    qint64 TmpGhabzId = 0;
    double RecordId = 0;
    QString Anbar_Code, SourceAnbarName, DestAnbarName, SelectedKalaCode, SelectedKalaName;
    qint64 SelectedKalaArzesh = 0; // ten-thousandths
    double SelectedKalaEditQty = 0;
    double K_NuInBox = 0;
    bool KalaHasDimension = false;
    bool Correct_Selected_Model = false, Correct_Selected_Exp = false, Correct_Selected_Serial = false;
    // The line's own earlier quantity counts as available (the correction forms set it with
    // SelectedKalaEditQty).
    bool OwnQtyCountsAsStock = false;
    // The movement's document kind for the serial picker's page (S_F_K of the data module when unset).
    std::optional<SF_kind> documentKind;

    QDoubleSpinBox *CxQty, *CxWidth, *CxHeight, *CxNum, *CxArzeshKala;
    QLabel* LThickness;
    QPushButton *cxHeader4, *cxHeader3, *cxHeader2; // models, expiry batches, serials
    QPushButton *BtnOk, *BtnCancel;
    QStackedWidget* Pages;
    QWidget* DimensionPanel;

    // Sets the quantity box's decimals (3 for an item with decimal quantities) and the thickness shown.
    void setQuantityDecimals(int decimals);
    void setThickness(double thickness);

    // The company's rule for an item the document already holds (`action` of SysActionOnRepeatKala: A 0,
    // N 1, Q 2) with `line` its first line: the dialog is filled with that line; "N" tells the user, "Q" asks
    // whether to add it again (then the dialog starts empty). True when the dialog's line is to be added as a
    // new line, false when it changes `line`. Nothing to do for "A" or no line.
    struct ExistingLine {
        double rowId = 0, qty = 0, height = 0, width = 0, num = 0;
    };
    bool offerExistingLine(quint8 action, const std::optional<ExistingLine>& line);

    // The stock the line may take, and whether it is controlled (the server's kalaCtrl).
    struct Stock {
        double qty = 0;
        bool controlled = false;
    };
    Stock readKalaStock() const;

    // The confirm button: the first failed check shows its message (a variant check opens its picker).
    void ValidateLineDetails();
    void pickModels();
    void pickExpiry();
    void pickSerials();
    // Whether a cancel may close now (the rows of a new line are discarded).
    bool mayCancel();
    // Cancel (also Esc): closes with 2 once no variant kind holds the dialog.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void quantityChanged();
    void dimensionChanged();
    LineValues values() const;
    bool stockRefused();
    SF_kind serialKind() const;
    void focusField(LineField f);
    bool m_settingQty = false;
    QLabel *m_heading, *m_source, *m_dest, *m_code, *m_name;
};

// "مقدار كالا ..." texts of the expense page by SelectedFzKind.
QString ExpenseHeading(SelectedFzKind kind);

} // namespace stock
