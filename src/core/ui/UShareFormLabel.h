#pragma once

// The goods label page of the shared input dialog: the labels of one item on a label-sheet model, with a
// description above and below the label (the company's label options, kept for the next print). The one
// page that prints by itself; the dialog stays open after printing.
//
// The labels go to this connection's rows of TmpPrintLabel through Queue_PrintLabel and are removed again
// after the print, so workstations printing at once each print their own. The report is laid out and the
// model edited by the goods folder, reached through the two hooks below.

#include "FormRegistry.h"
#include "UShareForm.h"

#include "server/engine/ResultSet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// What one print asks of the label report.
struct ShareLabelPrint {
    qint64 modelRow = 0;
    bool showName = true;
    bool showTop = false;
    QString topText;
    bool showBottom = false;
    QString bottomText;
};

// Loads the template "LabelPrint" and prepares it over this connection's queued labels on the model with
// the options; tells the user why not and answers false. Published by the goods folder.
inline FormHook<bool(const ShareLabelPrint&)> LabelReportHook;
// The model editor on the stored model `row`, saving the change itself; true when it saved one.
// Published by the goods folder.
inline FormHook<bool(qint64 row, QWidget* owner)> LabelModelEditHook;

// The code a label carries for the company's goods-code kind: "AC" and "BC" the barcode, "UC" the user
// code, "FC" the technical code, any other kind none.
QString LabelCodeOfKind(const QString& whichKalaCode, const QString& barcode, const QString& userCode,
                        const QString& technicalCode);

class Tb_ChapBarcode : public ShareFormPage
{
    Q_OBJECT
public:
    static constexpr int PageIndex = 12;
    explicit Tb_ChapBarcode(TFShareForm& form);
    void FormShow() override;
    // The print (the form stays open).
    void acceptClick() override;
    bool pageKey(int key, Qt::KeyboardModifiers modifiers) override;

    // The item whose labels are printed: its code and its name shown in Lb_KalaName.
    void setGoods(const QString& kCode, const QString& name);
    // Lists the models again (MSModelBarcode) keeping the chosen one; the first when none was chosen.
    void openModels();
    // Row_Id of the chosen model; null when none is chosen.
    QVariant modelRow() const;

    void Rz_TopClick();
    void Rz_DescClick();
    void C_ModelChange();
    void S_ITEMSClick();
    // Checks, keeps the label options, queues the labels, prints and removes them; false when refused.
    bool PrintClick();

    // The company's goods-code kind (ItemLists.WhichKalaCode when the year is open).
    QString WhichKalaCode;
    // Where the company's label options are kept (the master connection and the active company).
    TMSConnection* masterConnection = nullptr;
    int companyId = 0;

    QLabel* Lb_KalaName = nullptr;
    QCheckBox* Rz_Top = nullptr;
    QLineEdit* Cx_Top = nullptr;
    QCheckBox* Rz_Desc = nullptr;
    QLineEdit* cx_Desc = nullptr;
    QCheckBox* Rz_Name = nullptr;
    QComboBox* C_Model = nullptr;
    QPushButton* S_ITEMS = nullptr;
    QSpinBox* cx_Num = nullptr;
    QPushButton* B_Print = nullptr;
    engine::ResultSet MSModelBarcode;
    QString K_Code;

protected:
    void enterPressed(QWidget* from) override;

private:
    void readLabelOptions();
    bool saveLabelOptions();
    bool queueLabels();
    void removeQueuedLabels();
};

// Opens the page for the item as the goods list's label column asks (caption "چاپ باركد", the first
// model chosen) on the active year. Published as the operation "ChapBarcode" (code, name).
void ShowLabelPrintPage(const QString& kCode, const QString& name, QWidget* owner = nullptr);
