/*
 * Runs the window where label page models and label patterns are kept and labels are printed. A
 * side list and a stack of pages share one index, and the New, Delete and Edit commands act on
 * whichever of the two list pages is showing. Lists are read with direct queries, while changes go
 * through CallServer, whose result codes are turned into messages before the grid is loaded again.
 * Printing first queues either a stored pattern or lines typed for this run, then prepares the
 * report, and shows it only if both steps succeed.
 */
#include "U_Label.h"

#include "U_PatternLabel_NE.h"
#include "U_PrintLabel_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/LabelProcedures.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::goods;

namespace goods
{

namespace
{

// Sent as the form name with the server calls this window makes; it is the same text as the
// window's object name.
const QString kLabelForm = u"F_Label"_s;

// Turns a model into the named parameters shared by the create and edit calls; the edit adds Row
// to them. The keys are sent exactly as spelled here, L_Witdh included.
engine::Params modelParams(const LabelModel& m)
{
    // A blank font name goes out as an invalid QVariant, not as empty text, and other names are
    // trimmed: "  " gives no value, " Arial " gives "Arial".
    const auto font = [](const QString& f) {
        return f.trimmed().isEmpty() ? QVariant() : QVariant(f.trimmed());
    };
    return {{u"L_WPage"_s, m.pageWidth},
            {u"L_HPage"_s, m.pageHeight},
            {u"L_Name"_s, m.name},
            {u"L_Witdh"_s, m.labelWidth},
            {u"L_Height"_s, m.labelHeight},
            {u"L_FTop"_s, m.top},
            {u"L_FLeft"_s, m.left},
            {u"L_DecTFont"_s, font(m.topFont)},
            {u"L_DecTSize"_s, m.topSize},
            {u"L_DecBFont"_s, font(m.bottomFont)},
            {u"L_DecBSize"_s, m.bottomSize},
            {u"L_ColumnNo"_s, m.perRow},
            {u"L_ColumnGap"_s, m.columnGap},
            {u"L_RowGap"_s, m.rowGap},
            {u"L_KNFont"_s, font(m.nameFont)},
            {u"L_KNSize"_s, m.nameSize}};
}

// Collects a whole pattern, header and lines, into one parameter set, so that a single call can
// store both. The lines travel as a result set wrapped in a QVariant.
engine::Params patternParams(const TF_PatternLabel_NE& d)
{
    // Blank descriptions are sent as no value. The pattern name does not pass through here: it is
    // only trimmed, so a blank name goes out as empty text.
    const auto text = [](const QString& t) {
        return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
    };
    return {{u"Pat_Name"_s, d.E_Name->text().trimmed()}, {u"Act_Name"_s, d.CH_Name->isChecked()},
            {u"Act_DescT"_s, d.CH_DescT->isChecked()},   {u"Act_DescB"_s, d.Ch_DescB->isChecked()},
            {u"Pat_DescT"_s, text(d.E_DescT->text())},   {u"Pat_DescB"_s, text(d.E_DescB->text())},
            {u"Lines"_s, QVariant::fromValue(d.lines())}};
}

QString askDeleteText()
{
    return u"آيا مطمئن به حذف هستيد ؟"_s;
}

// Shows the caption and keeps the key as item data, which is what preparePrint reads back with
// currentData.
void fillCombo(QComboBox* box, const engine::ResultSet& rows, const QString& key, const QString& caption)
{
    box->clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        box->addItem(rows.value(r, caption).toString(), rows.value(r, key));
    // A QComboBox selects the first item added to it when empty. Clearing that selection lets
    // preparePrint see an index below 0 and ask for a choice, instead of printing with an entry
    // the user never picked.
    box->setCurrentIndex(-1);
}

} // namespace

// Creates a model when row is invalid and edits the model with that Row_Id otherwise. Shows the
// outcome itself and returns true only on success; an abandoned call returns false with no message
// from here.
bool saveLabelModel(const QString& form, const TF_PrintLabel_NE& dialog, const QVariant& row)
{
    engine::Params params = modelParams(dialog.model());
    if (row.isValid()) {
        params.insert(u"Row"_s, row);
        // A model that passes the dialog's checks but not once rounded is refused with the check it fails.
        const Refusals<> refusals{
            {{LabelModelEditNameTaken, u"نام وارد شده تکراري مي باشد"_s},
             {LabelModelEditInvalid, TF_PrintLabel_NE::checkText(checkLabelModel(dialog.model().rounded()))},
             {LabelModelEditMissing, u"مدل مورد نظر در شبکه اطلاعاتي حذف شده است"_s}},
            u"اصلاح مدل صفحه چاپ برچسب با مشكل مواجه شد"_s,
            [](int code) { return code == LabelModelEdited; }};
        const auto outcome = CallServer({form, u"Edit_LabelPrint;1"_s, params}, refusals);
        if (outcome.abandoned)
            return false;
        ShowInfoMessage(outcome.succeeded() ? u"اصلاح با موفقيت انجام شد"_s : outcome.text);
        return outcome.succeeded();
    }
    // A new model has its own result codes and no "missing" case, since there is no stored row
    // that could have gone.
    Refusals<> refusals{{{LabelModelNameTaken, u"نام انتخابي براي اين مدل قبلا استفاده شده است"_s},
                         {LabelModelInvalid, u"ايجاد مدل صفحه چاپ برچسب با مشكل مواجه شد"_s}},
                        u"ايجاد مدل صفحه چاپ برچسب با مشكل مواجه شد"_s,
                        [](int code) { return code == LabelModelCreated; }};
    const auto outcome = CallServer({form, u"New_LabelPrint;1"_s, params}, refusals);
    if (outcome.abandoned)
        return false;
    ShowInfoMessage(outcome.succeeded() ? u"ايجاد مدل صفحه چاپ برچسب با موفقيت انجام شد"_s : outcome.text);
    return outcome.succeeded();
}

// Builds the three pages, then wires signals and shortcuts, and loads the grids last, once the
// widgets that the handlers touch exist.
TF_Label::TF_Label(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"F_Label"_s);
    setWindowTitle(u"چاپ بارکد"_s);
    setLayoutDirection(Qt::RightToLeft);
    setProperty("HelpTopic", 131107);
    auto* layout = new QHBoxLayout(this);
    auto* bar = new QVBoxLayout;
    bar->addWidget(new QLabel(u"بارکد"_s, this));
    Side = new QListWidget(this);
    Side->setObjectName(u"Side"_s);
    // The row number here is used directly as the page index, so these captions must stay in the
    // order in which the pages are added to Pages below.
    Side->addItems(
        {u"تعريف صفحات چاپ برچسب"_s, u"تعريف الگوهاي از پيش تعريف شده چاپ برچسب"_s, u"چاپ برچسب"_s});
    bar->addWidget(Side);
    auto* close = new QPushButton(u"Esc    خروج"_s, this);
    bar->addWidget(close);
    layout->addLayout(bar);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages, 1);

    // Buttons are connected by position: the first creates, the second deletes, the third edits.
    // At least three captions are needed, in that order; a fourth would give a button connected to
    // nothing.
    const auto buttonRow = [this](QVBoxLayout* page, const QStringList& captions) {
        auto* row = new QHBoxLayout;
        QList<QPushButton*> buttons;
        for (const QString& c : captions) {
            auto* b = new QPushButton(c, this);
            row->addWidget(b);
            buttons << b;
        }
        page->addLayout(row);
        connect(buttons[0], &QPushButton::clicked, this, &TF_Label::NewClick);
        connect(buttons[1], &QPushButton::clicked, this, &TF_Label::DeleteClick);
        connect(buttons[2], &QPushButton::clicked, this, &TF_Label::EditClick);
    };

    auto* models = new QWidget(Pages);
    auto* modelsLayout = new QVBoxLayout(models);
    modelsLayout->addWidget(new QLabel(u"صفحات باركد"_s, models));
    ModelGrid = new GoodsGrid(models);
    ModelGrid->setObjectName(u"ModelGrid"_s);
    ModelGrid->setColumns(
        {{u"L_WPage"_s, u"پهناي صفحه"_s}, {u"L_HPage"_s, u"ارتفاع صفحه"_s}, {u"L_Name"_s, u"نام مدل"_s}});
    modelsLayout->addWidget(ModelGrid);
    buttonRow(modelsLayout, {u"F2    ايجاد"_s, u"F3    حذف "_s, u"F4    اصلاح "_s});
    Pages->addWidget(models);

    auto* patterns = new QWidget(Pages);
    auto* patternsLayout = new QVBoxLayout(patterns);
    patternsLayout->addWidget(new QLabel(u"ليست الگو هاي تعريف شده براي سيستم"_s, patterns));
    PatternGrid = new GoodsGrid(patterns);
    PatternGrid->setObjectName(u"PatternGrid"_s);
    PatternGrid->setColumns({{u"Pat_DescB"_s, u"توضيح پائين"_s},
                             {u"Pat_DescT"_s, u"توضيح بالا"_s},
                             {u"Act_Name"_s, u"نمايش نام ؟"_s},
                             {u"Pat_Name"_s, u"نام الگو"_s}});
    patternsLayout->addWidget(PatternGrid);
    patternsLayout->addWidget(new QLabel(u"بارکدهي تعريف شده در الگوي مورد نظر"_s, patterns));
    PatternLinesGrid = new GoodsGrid(patterns);
    PatternLinesGrid->setObjectName(u"PatternLinesGrid"_s);
    PatternLinesGrid->setColumns({{u"L_Num"_s, u"تعداد"_s}, {u"L_Barcode"_s, u"باركد "_s}});
    patternsLayout->addWidget(PatternLinesGrid);
    buttonRow(patternsLayout, {u"F2    ايجاد     "_s, u"F3    حذف "_s, u" F4     اصلاح"_s});
    Pages->addWidget(patterns);
    // The signal also fires when only the column changes, so moving sideways within one pattern
    // reads its lines again. PatternLinesGrid has to be created before this connection, because
    // the handler loads it.
    connect(PatternGrid, &QTableWidget::currentCellChanged, this, &TF_Label::showPatternLines);

    auto* print = new QWidget(Pages);
    auto* printLayout = new QVBoxLayout(print);
    printLayout->addWidget(new QLabel(u"چاپ برچسب"_s, print));
    R_New = new QRadioButton(u"استفاده از يك الگوي جديد براي چاپ برچسب"_s, print);
    R_New->setObjectName(u"R_New"_s);
    R_Use = new QRadioButton(u"استفاده از الگوهاي چاپ از قبل تعريف شده "_s, print);
    R_Use->setObjectName(u"R_Use"_s);
    C_Pattern = new QComboBox(print);
    C_Pattern->setObjectName(u"C_Pattern"_s);
    C_Model = new QComboBox(print);
    C_Model->setObjectName(u"C_Model"_s);
    BtnPrint = new QPushButton(u"Ctrl+P  چاپ"_s, print);
    printLayout->addWidget(R_New);
    printLayout->addWidget(R_Use);
    printLayout->addWidget(C_Pattern);
    printLayout->addWidget(new QLabel(u"انتخاب صفحات مدل چاپ برچسب"_s, print));
    printLayout->addWidget(C_Model);
    printLayout->addWidget(BtnPrint);
    printLayout->addStretch();
    Pages->addWidget(print);
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // choosing R_New unchecks R_Use and disables the combo.
    connect(R_Use, &QRadioButton::toggled, C_Pattern, &QWidget::setEnabled);
    connect(BtnPrint, &QPushButton::clicked, this, &TF_Label::PrintClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(Side, &QListWidget::currentRowChanged, this, &TF_Label::setPage);

    addFormShortcut(this, Qt::Key_F2, [this] { NewClick(); });
    addFormShortcut(this, Qt::Key_F3, [this] { DeleteClick(); });
    addFormShortcut(this, Qt::Key_F4, [this] { EditClick(); });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        if (page() == PrintPage)
            PrintClick();
    });
    // Qt deletes the dialog once it is closed, so it must be created with new, and a caller must
    // not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    refreshModels();
    refreshPatterns();
    setPage(ModelsPage);
}

int TF_Label::page() const
{
    return Pages->currentIndex();
}

// Switches the page from code or from the side list. Values outside the range are ignored, which
// also covers the -1 that QListWidget reports when no row is current.
void TF_Label::setPage(int page)
{
    if (page < ModelsPage || page > PrintPage)
        return;
    Pages->setCurrentIndex(page);
    // Changing the row signals back into setPage. The comparison ends that loop: the nested call
    // finds the row already equal and does not set it again.
    if (Side->currentRow() != page)
        Side->setCurrentRow(page);
    // The combos are filled on entry to the page, so models and patterns added on the other pages
    // since the last visit appear in them.
    if (page == PrintPage)
        refreshPrintPage();
}

// Remembers the current record by Row_Id, not by grid position, so the selection follows the
// record when rows before it come or go. Row_Id is not a displayed column but is read by name, so
// the query must keep returning it.
void TF_Label::refreshModels()
{
    const QVariant current = ModelGrid->currentValue(u"Row_Id"_s);
    ModelGrid->load(ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT * FROM LabelPrint ORDER BY Row_Id)sql"_s));
    if (!current.isNull())
        ModelGrid->locate(u"Row_Id"_s, current);
}

// Keeps the selection as refreshModels does. The query must also go on returning Act_DescT and
// Act_DescB, which the grid does not display but editPattern reads from it.
void TF_Label::refreshPatterns()
{
    const QVariant current = PatternGrid->currentValue(u"Row_Id"_s);
    PatternGrid->load(ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT * FROM H_Patternlabel ORDER BY Row_Id)sql"_s));
    if (!current.isNull())
        PatternGrid->locate(u"Row_Id"_s, current);
    // Called directly because a reload need not move the current cell, and without a move no
    // signal would refresh the lines.
    showPatternLines();
}

// Loads the lines of the current pattern. With no current pattern the key is bound as -1, which
// counts on no pattern having that id, and the grid is still reloaded so that the lines of the
// previous one do not linger.
void TF_Label::showPatternLines()
{
    const QVariant row = PatternGrid->currentValue(u"Row_Id"_s);
    PatternLinesGrid->load(ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT L_KCode, L_Barcode, L_Num FROM D_PatternLabel WHERE P_ID = :P ORDER BY D_RowId)sql"_s,
        {{u"P"_s, row.isNull() ? QVariant(qint64(-1)) : row}}));
}

// Refills both combos and returns the page to its starting state, so a choice made earlier is
// dropped when the user leaves the page and comes back.
void TF_Label::refreshPrintPage()
{
    engine::Connection& db = ActiveYearConnection().engineConnection();
    fillCombo(C_Pattern, db.query(uR"sql(SELECT Row_Id, Pat_Name FROM H_Patternlabel ORDER BY Row_Id)sql"_s),
              u"Row_Id"_s, u"Pat_Name"_s);
    fillCombo(C_Model, db.query(uR"sql(SELECT Row_Id, L_Name FROM LabelPrint ORDER BY Row_Id)sql"_s),
              u"Row_Id"_s, u"L_Name"_s);
    R_New->setChecked(true);
    // Needed besides the toggled connection: on the first visit R_Use is already unchecked, so
    // checking R_New does not toggle it, and the combo would stay enabled.
    C_Pattern->setEnabled(false);
}

// Puts the cursor in the name field and returns the dialog's result; callers treat 1 as confirmed
// and anything else as cancelled.
int TF_Label::runModelDialog(TF_PrintLabel_NE& dialog)
{
    dialog.name->setFocus();
    return ModalRunner::exec(dialog);
}

// Button and F2 both arrive here. On the print page neither branch applies and nothing happens;
// DeleteClick and EditClick work the same way.
void TF_Label::NewClick()
{
    if (page() == ModelsPage)
        newModel();
    else if (page() == PatternsPage)
        newPattern();
}

void TF_Label::DeleteClick()
{
    if (page() == ModelsPage)
        deleteModel();
    else if (page() == PatternsPage)
        deletePattern();
}

void TF_Label::EditClick()
{
    if (page() == ModelsPage)
        editModel();
    else if (page() == PatternsPage)
        editPattern();
}

// The grid is reloaded whether or not the save succeeded, so the result of saveLabelModel is not
// needed; that function has already told the user.
void TF_Label::newModel()
{
    TF_PrintLabel_NE dialog(this);
    if (runModelDialog(dialog) != 1)
        return;
    saveLabelModel(kLabelForm, dialog, QVariant());
    refreshModels();
}

// Fills the dialog from labelModel by Row_Id instead of from the grid row, which shows only some
// of the fields.
void TF_Label::editModel()
{
    if (!ModelGrid->hasCurrent())
        return;
    const QVariant row = ModelGrid->currentValue(u"Row_Id"_s);
    const auto stored = labelModel(row.toLongLong());
    // No model came back for this row, so the list is reloaded in place of opening a dialog for
    // it.
    if (!stored) {
        refreshModels();
        return;
    }
    TF_PrintLabel_NE dialog(this);
    dialog.setModel(*stored);
    if (runModelDialog(dialog) != 1)
        return;
    saveLabelModel(kLabelForm, dialog, row);
    refreshModels();
}

// Asks first, then deletes by Row_Id. The grid is reloaded after a refusal or an abandoned call
// too, since the row may no longer be there.
void TF_Label::deleteModel()
{
    if (!ModelGrid->hasCurrent())
        return;
    if (AskMessage(askDeleteText(), MsgWarning, MbYesNo) != MrYes)
        return;
    const auto outcome =
        CallServer({kLabelForm, u"Del_LabelPrint;1"_s, {{u"Row"_s, ModelGrid->currentValue(u"Row_Id"_s)}}},
                   Refusals<>{{{LabelDeleteMissing, u"عمل حذف  با مشكل مواجه شد"_s}},
                              u"عمل حذف  با مشكل مواجه شد"_s,
                              [](int code) { return code == LabelDeleted; }});
    if (!outcome.abandoned)
        ShowInfoMessage(outcome.succeeded() ? u"عمل حذف با موفقيت انجام شد"_s : outcome.text);
    refreshModels();
}

// Stores a pattern through one procedure for both new and edited ones. A valid replacing adds Row,
// naming the pattern to replace; editing affects only the wording of the messages. The two are
// independent, so callers must pass a matching pair: (invalid, false) or (Row_Id, true).
bool TF_Label::savePattern(const TF_PatternLabel_NE& dialog, const QVariant& replacing, bool editing)
{
    engine::Params params = patternParams(dialog);
    if (replacing.isValid())
        params.insert(u"Row"_s, replacing);
    const QString failed = editing ? u"عمل اصلاح با مشكل مواجه شد"_s : u"عمل ثبت با مشكل مواجه شد"_s;
    const auto outcome = CallServer(
        {kLabelForm, u"New_PatternLabel;1"_s, params},
        Refusals<>{{{PatternReplaceMissing, u"برنامه در بروزرساني برچسب مورد نظر با مشكل مواجه شده است"_s},
                    {PatternInvalid, failed}},
                   failed,
                   [](int code) { return code == PatternSaved; }});
    // An abandoned call ends without a message here and counts as not saved.
    if (outcome.abandoned)
        return false;
    ShowInfoMessage(outcome.succeeded()
                        ? (editing ? u"عمل اصلاح با موفقيت انجام شد"_s : u"عمل ثبت با موفقيت انجام شد"_s)
                        : outcome.text);
    return outcome.succeeded();
}

void TF_Label::newPattern()
{
    TF_PatternLabel_NE dialog(this);
    dialog.dxButton8->setText(u"ثبت"_s);
    dialog.E_Name->setFocus();
    if (ModalRunner::exec(dialog) != 1)
        return;
    savePattern(dialog, QVariant(), false);
    refreshPatterns();
}

// Takes the header fields from the current grid row and reads only the lines from the database.
// Row_Id is taken before the dialog opens and later tells savePattern which pattern to replace.
void TF_Label::editPattern()
{
    if (!PatternGrid->hasCurrent())
        return;
    const QVariant row = PatternGrid->currentValue(u"Row_Id"_s);
    TF_PatternLabel_NE dialog(this);
    dialog.dxButton8->setText(u"ثبت"_s);
    dialog.E_Name->setText(PatternGrid->currentValue(u"Pat_Name"_s).toString());
    dialog.CH_Name->setChecked(PatternGrid->currentValue(u"Act_Name"_s).toBool());
    dialog.CH_DescT->setChecked(PatternGrid->currentValue(u"Act_DescT"_s).toBool());
    dialog.Ch_DescB->setChecked(PatternGrid->currentValue(u"Act_DescB"_s).toBool());
    dialog.E_DescT->setText(PatternGrid->currentValue(u"Pat_DescT"_s).toString());
    dialog.E_DescB->setText(PatternGrid->currentValue(u"Pat_DescB"_s).toString());
    // The column names are overwritten by position just below, so the select list must stay in the
    // order code, barcode, count; swapping two columns would put values under the wrong name.
    engine::ResultSet stored = ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT L_KCode AS K_Code, L_Barcode AS Barcode, L_Num AS Num FROM D_PatternLabel
               WHERE P_ID = :P ORDER BY D_RowId)sql"_s,
        {{u"P"_s, row}});
    // Engines differ in the letter case of aliases.
    stored.columns = {u"K_Code"_s, u"Barcode"_s, u"Num"_s};
    dialog.setLines(stored);
    if (ModalRunner::exec(dialog) != 1)
        return;
    // The old pattern goes and the new one is written in one call: a failed save keeps the old one.
    savePattern(dialog, row, true);
    refreshPatterns();
}

// Works like deleteModel and shares its result codes, but calls its own procedure, whose name is
// sent as spelled here.
void TF_Label::deletePattern()
{
    if (!PatternGrid->hasCurrent())
        return;
    if (AskMessage(askDeleteText(), MsgWarning, MbYesNo) != MrYes)
        return;
    const auto outcome = CallServer(
        {kLabelForm, u"Del_ParrentLabel;1"_s, {{u"Row"_s, PatternGrid->currentValue(u"Row_Id"_s)}}},
        Refusals<>{{{LabelDeleteMissing, u"عمل حذف  با مشكل مواجه شد"_s}},
                   u"عمل حذف  با مشكل مواجه شد"_s,
                   [](int code) { return code == LabelDeleted; }});
    if (!outcome.abandoned)
        ShowInfoMessage(outcome.succeeded() ? u"عمل حذف با موفقيت انجام شد"_s : outcome.text);
    refreshPatterns();
}

// Checks the choices, queues what is to be printed and then prepares the report. Returns true only
// when all of that succeeded; a missing choice, a cancelled dialog or a refused queue call returns
// false.
bool TF_Label::preparePrint()
{
    if (R_Use->isChecked() && C_Pattern->currentIndex() < 0) {
        ShowInfoMessage(
            u"شما مي خواهيد از الگوهاي از پيش تعريف شده استفاده كنيد. لطفا نام آن را انتخاب كنيد"_s);
        C_Pattern->setFocus();
        return false;
    }
    // A page model is required in both modes, whereas a pattern is required only when R_Use is
    // checked.
    if (C_Model->currentIndex() < 0) {
        ShowInfoMessage(u"لطفا مدل صفحه چاپ باركد را انتخاب كنيد"_s);
        C_Model->setFocus();
        return false;
    }
    const qint64 modelRow = C_Model->currentData().toLongLong();
    LabelOptions options;
    // Tells the report where its settings come from: kOwnOptions means the options filled in from
    // the dialog below. With a stored pattern it becomes that pattern's Row_Id, and options keeps
    // its initial values.
    qint64 olgo = kOwnOptions;
    engine::Params queue;
    if (R_Use->isChecked()) {
        olgo = C_Pattern->currentData().toLongLong();
        // For a stored pattern only its id is sent, not its lines. In the other mode Lines is sent
        // and P_ID is left out.
        queue.insert(u"P_ID"_s, olgo);
    } else {
        TF_PatternLabel_NE dialog(this);
        dialog.dxButton8->setText(u"تاييد    Ctrl+S"_s);
        if (ModalRunner::exec(dialog) != 1)
            return false;
        // Saving is an extra: answering no, or a save that fails, does not stop the printing,
        // because the lines are queued from the dialog and not from the stored pattern.
        if (AskMessage(u"آيا مايل به ذخيره اين الگو هستيد ؟"_s, MsgWarning, MbYesNo) == MrYes)
            savePattern(dialog, QVariant(), false);
        // Filled by position: show name, show top text, top text, show bottom text, bottom text.
        options = {dialog.CH_Name->isChecked(), dialog.CH_DescT->isChecked(),
                   dialog.E_DescT->text().trimmed(), dialog.Ch_DescB->isChecked(),
                   dialog.E_DescB->text().trimmed()};
        engine::ResultSet lines = dialog.lines();
        // Renamed by position for the queue call, so lines() must yield code, barcode and count in
        // that order. savePattern sends the same lines under the dialog's own column names.
        lines.columns = {u"L_KCode"_s, u"L_Barcode"_s, u"L_Num"_s};
        queue.insert(u"Lines"_s, QVariant::fromValue(lines));
    }
    // The general failure text is left empty, so only the two listed refusals have wording of
    // their own here.
    const auto queued = CallServer(
        {kLabelForm, u"Queue_PrintLabel;1"_s, queue},
        Refusals<>{
            {{QueueNothing, u"هيچ كالايي براي چاپ انتخاب نشده است "_s},
             {QueuePatternMissing,
              u"شما مي خواهيد از الگوهاي از پيش تعريف شده استفاده كنيد. لطفا نام آن را انتخاب كنيد"_s}},
            {}});
    // Covers refused and abandoned calls alike; a message appears only if there is text to show.
    if (!queued.succeeded()) {
        if (!queued.text.isEmpty())
            ShowInfoMessage(queued.text);
        return false;
    }
    return prepareLabelReport(modelRow, olgo, options);
}

// Shows the report only after preparePrint returns true, so a cancelled or refused run opens
// nothing.
void TF_Label::PrintClick()
{
    if (page() != PrintPage)
        return;
    if (preparePrint())
        FDM1->ShowMyReport(false, false);
}

} // namespace goods
