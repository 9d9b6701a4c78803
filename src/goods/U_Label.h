#pragma once

#include "GoodsCommon.h"
#include "LabelSheet.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace goods
{

class TF_PatternLabel_NE;
class TF_PrintLabel_NE;

// The label form: page models of label sheets, stored label patterns, and the print run, one page each
// chosen from the side bar. F2, F3 and F4 create, delete and edit on the first two pages; Ctrl+P prints on
// the third.
class TF_Label : public QDialog
{
    Q_OBJECT
public:
    enum Page { ModelsPage, PatternsPage, PrintPage };

    explicit TF_Label(QWidget* parent = nullptr);

    void setPage(int page);
    int page() const;
    void NewClick();
    void DeleteClick();
    void EditClick();
    void PrintClick();
    // Everything of a print run up to the printing itself: the checks, the pattern dialog of a new pattern
    // (and its saving when asked), the queue and the report prepared to print. False when it stopped.
    bool preparePrint();

    void refreshModels();
    void refreshPatterns();
    void refreshPrintPage();

    QListWidget* Side = nullptr;
    QStackedWidget* Pages = nullptr;
    GoodsGrid* ModelGrid = nullptr;
    GoodsGrid* PatternGrid = nullptr;
    GoodsGrid* PatternLinesGrid = nullptr;
    QRadioButton* R_New = nullptr;
    QRadioButton* R_Use = nullptr;
    QComboBox* C_Pattern = nullptr;
    QComboBox* C_Model = nullptr;
    QPushButton* BtnPrint = nullptr;

    // The opener of the model dialog and of the pattern dialog (tests answer them through the modal
    // runner).
    static int runModelDialog(TF_PrintLabel_NE& dialog);

private:
    void newModel();
    void editModel();
    void deleteModel();
    void newPattern();
    void editPattern();
    void deletePattern();
    void showPatternLines();
    bool savePattern(const TF_PatternLabel_NE& dialog, const QVariant& replacing, bool editing);
};

// Saving a model the dialog confirmed: a new one through New_LabelPrint, an edit of `row` through
// Edit_LabelPrint. Shows the outcome; true when it was stored.
bool saveLabelModel(const QString& form, const TF_PrintLabel_NE& dialog, const QVariant& row);

} // namespace goods
