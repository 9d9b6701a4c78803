/*
 * Prints barcode labels for one item from a page of the shared input dialog. ShowLabelPrintPage
 * builds the dialog, names the item and lists the models before showing it; FormShow then loads
 * the company's stored descriptions. A print runs in a fixed order: check the inputs, store the
 * descriptions, queue one line through the server, let the report hook prepare it, show the
 * report, delete the queued rows. Descriptions go through the master connection; models, item
 * codes and the queue go through the year connection. The combo box index doubles as the row
 * number in MSModelBarcode, so both are refilled together.
 */
#include "UShareFormLabel.h"
#include "UShareFormWidgets.h"

#include "Dialogs.h"

#include "base/ErrorLog.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "server/engine/EngineError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Identifies this form in logged errors and in the server call.
const QString kFormName = u"FShareForm"_s;

QCheckBox* labelCheck(QWidget* parent, const QString& text, const QString& name, bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// A description box follows its check box: enabled and focused when checked, disabled and emptied when
// not.
void followCheck(QCheckBox* check, QLineEdit* text)
{
    text->setEnabled(check->isChecked());
    if (check->isChecked())
        text->setFocus();
    else
        text->clear();
}

} // namespace

QString LabelCodeOfKind(const QString& whichKalaCode, const QString& barcode, const QString& userCode,
                        const QString& technicalCode)
{
    if (whichKalaCode == u"AC" || whichKalaCode == u"BC")
        return barcode;
    if (whichKalaCode == u"UC")
        return userCode;
    if (whichKalaCode == u"FC")
        return technicalCode;
    return {};
}

Tb_ChapBarcode::Tb_ChapBarcode(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_ChapBarcode"_s);
    // Without an open year the kind falls back to "AC", which makes LabelCodeOfKind pick the
    // barcode.
    WhichKalaCode = FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s;
    // Without FDM0 the master connection stays null, and reading and saving the label options are
    // both skipped.
    if (FDM0) {
        masterConnection = FDM0->MDB_Connection;
        companyId = FDM0->Active_Co_Id;
    }
    auto* layout = new QVBoxLayout(this);
    Lb_KalaName = shareform::caption(this, {}, u"Lb_KalaName"_s);
    layout->addWidget(Lb_KalaName);
    auto* fields = new QFormLayout;
    Rz_Top = labelCheck(this, u"نمايش توضيج بالاي برچسب"_s, u"Rz_Top"_s, false);
    Cx_Top = shareform::textBox(this, u"Cx_Top"_s, 0);
    Rz_Desc = labelCheck(this, u"نمايش توضيح پائين برچسب"_s, u"Rz_Desc"_s, false);
    cx_Desc = shareform::textBox(this, u"cx_Desc"_s, 0);
    // Starts checked each time the page is built; unlike the two descriptions, this choice is not
    // stored with the company's options.
    Rz_Name = labelCheck(this, u"نمايش نام و قيمت كالا"_s, u"Rz_Name"_s, true);
    fields->addRow(Rz_Top, Cx_Top);
    fields->addRow(Rz_Desc, cx_Desc);
    fields->addRow(Rz_Name);
    auto* model = new QHBoxLayout;
    C_Model = new QComboBox(this);
    C_Model->setObjectName(u"C_Model"_s);
    S_ITEMS = new QPushButton(u"..."_s, this);
    S_ITEMS->setObjectName(u"S_ITEMS"_s);
    S_ITEMS->setToolTip(u"تغيير مشخصات چاپ برچسب"_s);
    model->addWidget(C_Model, 1);
    model->addWidget(S_ITEMS);
    fields->addRow(shareform::caption(this, u"نام مدل"_s), model);
    cx_Num = new QSpinBox(this);
    cx_Num->setObjectName(u"cx_Num"_s);
    // A provisional range: C_ModelChange replaces the maximum as soon as a model is chosen.
    cx_Num->setRange(1, 100);
    cx_Num->setLayoutDirection(Qt::LeftToRight);
    fields->addRow(shareform::caption(this, u"تعداد چاپ :"_s), cx_Num);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout, u"چاپ   Ctrl+P"_s, u"خروج"_s);
    B_Print = acceptButton();
    // Both check boxes start cleared and toggled fires only on a change, so the initial disabled
    // state has to be set by hand.
    Cx_Top->setEnabled(false);
    cx_Desc->setEnabled(false);
    connect(Rz_Top, &QCheckBox::toggled, this, [this] { Rz_TopClick(); });
    connect(Rz_Desc, &QCheckBox::toggled, this, [this] { Rz_DescClick(); });
    connect(C_Model, &QComboBox::currentIndexChanged, this, [this] { C_ModelChange(); });
    connect(S_ITEMS, &QPushButton::clicked, this, [this] { S_ITEMSClick(); });
    setEnterChain({Cx_Top, cx_Desc, C_Model, cx_Num}, false);
}

void Tb_ChapBarcode::setGoods(const QString& kCode, const QString& name)
{
    K_Code = kCode;
    Lb_KalaName->setText(name);
}

void Tb_ChapBarcode::openModels()
{
    // Read before the list is cleared, since the chosen Row_Id exists only as the combo box's item
    // data.
    const QVariant kept = modelRow();
    MSModelBarcode = {};
    if (TMSConnection* year = form().yearConnection())
        MSModelBarcode =
            year->engineConnection().query(uR"sql(SELECT * FROM LabelPrint ORDER BY Row_Id)sql"_s);
    // Clearing and refilling would otherwise fire C_ModelChange for passing selections; the one
    // call at the end replaces those signals.
    const QSignalBlocker quiet(C_Model);
    C_Model->clear();
    for (int r = 0; r < MSModelBarcode.rowCount(); ++r)
        C_Model->addItem(MSModelBarcode.value(r, u"L_Name"_s).toString(),
                         MSModelBarcode.value(r, u"Row_Id"_s).toLongLong());
    // findData gives -1 when the kept model no longer exists, and std::max turns that into the
    // first entry. An empty list gets index -1, meaning no model.
    const int at = kept.isNull() ? 0 : C_Model->findData(kept.toLongLong());
    C_Model->setCurrentIndex(C_Model->count() == 0 ? -1 : std::max(at, 0));
    // Needed because the signals are blocked. It also resets the number of labels, even when the
    // same model stays chosen.
    C_ModelChange();
}

QVariant Tb_ChapBarcode::modelRow() const
{
    return C_Model->currentIndex() < 0 ? QVariant() : C_Model->currentData();
}

void Tb_ChapBarcode::readLabelOptions()
{
    if (!masterConnection)
        return;
    // Without a row for the company the page keeps its current state.
    const auto rows = masterConnection->engineConnection().query(uR"sql(
        SELECT PLabelUpDesc_Visible, PLabelUpDesc_Text, PLabelDownDesc_Visible, PLabelDownDesc_Text
        FROM Co_Options WHERE Co_Id = :Co)sql"_s,
                                                                 {{u"Co"_s, companyId}});
    if (rows.isEmpty())
        return;
    const engine::Row& r = rows.rows[0];
    // The flags first: clearing a box empties its text, which is then filled.
    Rz_Top->setChecked(r.value(0).toInt() == 1);
    Rz_Desc->setChecked(r.value(2).toInt() == 1);
    // The text is loaded even when its flag is off. It then sits in the disabled box, is stored
    // again by the next print, and is emptied only when the check box goes from checked to
    // cleared.
    Cx_Top->setText(r.value(1).toString());
    cx_Desc->setText(r.value(3).toString());
}

void Tb_ChapBarcode::FormShow()
{
    // Must come before the focus is set: checking a box here runs followCheck, which moves the
    // focus to its description.
    readLabelOptions();
    if (!modelRow().isNull()) {
        cx_Num->setFocus();
    } else {
        C_Model->setFocus();
        C_Model->showPopup();
    }
}

void Tb_ChapBarcode::Rz_TopClick()
{
    followCheck(Rz_Top, Cx_Top);
}

void Tb_ChapBarcode::Rz_DescClick()
{
    followCheck(Rz_Desc, cx_Desc);
}

void Tb_ChapBarcode::C_ModelChange()
{
    const int r = C_Model->currentIndex();
    if (r < 0 || r >= MSModelBarcode.rowCount())
        return;
    // The number of labels is limited to one row of the sheet and starts at a full row. With
    // L_ColumnNo 3 the box allows 1 to 3 and shows 3; a zero or NULL column count is treated as 1.
    const int perRow = std::max(1, MSModelBarcode.value(r, u"L_ColumnNo"_s).toInt());
    cx_Num->setMaximum(perRow);
    cx_Num->setValue(perRow);
}

void Tb_ChapBarcode::S_ITEMSClick()
{
    const QVariant row = modelRow();
    if (row.isNull())
        return;
    bool available = false;
    // The list is reloaded only when the editor reports a saved change, so a new name or column
    // count shows at once.
    if (LabelModelEditHook.call(available, row.toLongLong(), &form()))
        openModels();
}

void Tb_ChapBarcode::enterPressed(QWidget* from)
{
    if (from == Cx_Top || from == cx_Desc) {
        C_Model->setFocus();
        C_Model->showPopup();
    } else if (from == C_Model) {
        // Enter does not move past the model box while no model is chosen; it opens the list
        // instead.
        if (modelRow().isNull())
            C_Model->showPopup();
        else
            cx_Num->setFocus();
    } else if (from == cx_Num && !cx_Num->text().trimmed().isEmpty()) {
        B_Print->setFocus();
    }
}

bool Tb_ChapBarcode::saveLabelOptions()
{
    // Having nowhere to store the options counts as success, so the print goes on. Only a failed
    // update returns false and stops it.
    if (!masterConnection)
        return true;
    TMSQuery q(*masterConnection);
    q.setSqlText(uR"sql(
        UPDATE Co_Options SET PLabelUpDesc_Visible = :UpV, PLabelUpDesc_Text = :UpT,
            PLabelDownDesc_Visible = :DownV, PLabelDownDesc_Text = :DownT
        WHERE Co_Id = :Co)sql"_s);
    q.setParam(u"UpV"_s, Rz_Top->isChecked() ? 1 : 0);
    q.setParam(u"UpT"_s, Cx_Top->text());
    q.setParam(u"DownV"_s, Rz_Desc->isChecked() ? 1 : 0);
    q.setParam(u"DownT"_s, cx_Desc->text());
    q.setParam(u"Co"_s, companyId);
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(kFormName, e);
        ShowInfoMessage(OperationErrorText(e));
        return false;
    }
    return true;
}

bool Tb_ChapBarcode::queueLabels()
{
    TMSConnection* year = form().yearConnection();
    if (!year)
        return false;
    const auto goods = year->engineConnection().query(uR"sql(
        SELECT Barcode, K_CodeUser, K_CodeFani FROM KalaId WHERE K_Code = :K)sql"_s,
                                                      {{u"K"_s, K_Code}});
    QString code = u""_s; // an item without the kind's code gets a label without one, never NULL
    if (!goods.isEmpty())
        code += LabelCodeOfKind(WhichKalaCode, goods.rows[0].value(0).toString(),
                                goods.rows[0].value(1).toString(), goods.rows[0].value(2).toString());
    engine::ResultSet lines;
    lines.columns = {u"L_KCode"_s, u"L_Barcode"_s, u"L_Num"_s};
    // One line stands for all the labels: a count of 3 gives a single row with L_Num 3, not three
    // rows. The values must follow the order of the columns above.
    lines.rows.append({K_Code, code, cx_Num->value()});
    const auto outcome = CallServer({kFormName,
                                     u"Queue_PrintLabel;1"_s,
                                     {{u"Lines"_s, QVariant::fromValue(lines)}},
                                     OperationErrorText,
                                     year},
                                    Refusals<>{{}, u"اطلاعاتي براي چاپ وجود ندارد"_s});
    // A failure that carries no text is passed on to the caller without a message.
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return outcome.succeeded();
}

void Tb_ChapBarcode::removeQueuedLabels()
{
    TMSConnection* year = form().yearConnection();
    if (!year)
        return;
    engine::Connection& db = year->engineConnection();
    try {
        // The session id limits the delete to rows queued over this connection, leaving other
        // workstations' labels alone.
        db.exec(uR"sql(DELETE FROM TmpPrintLabel WHERE SessionId = :S)sql"_s, {{u"S"_s, db.sessionId()}});
    } catch (const engine::EngineError& e) {
        // Rows left behind are this connection's own and go with its next print.
        LogFormError(kFormName, e);
    }
}

bool Tb_ChapBarcode::PrintClick()
{
    // A checked description must have text. The checks come before anything is written, so a
    // refused print changes neither the stored options nor the queue.
    if (Rz_Top->isChecked() && Cx_Top->text().trimmed().isEmpty()) {
        refuse(u"توضيح بالاي برچسب را وارد كنيد"_s, Cx_Top);
        return false;
    }
    if (Rz_Desc->isChecked() && cx_Desc->text().trimmed().isEmpty()) {
        refuse(u"توضيح پائين برچسب را وارد كنيد"_s, cx_Desc);
        return false;
    }
    if (modelRow().isNull()) {
        refuse(u"لطفا مدل صفحه چاپ باركد را انتخاب كنيد"_s, C_Model);
        return false;
    }
    if (cx_Num->text().trimmed().isEmpty()) {
        refuse(u"تعداد چاپ را وارد كنيد"_s, cx_Num);
        return false;
    }
    // The order matters: the options are stored first, so they are kept even if queueing or
    // printing then fails. If storing fails, nothing is queued.
    if (!saveLabelOptions() || !queueLabels())
        return false;
    const ShareLabelPrint print{modelRow().toLongLong(), Rz_Name->isChecked(), Rz_Top->isChecked(),
                                Cx_Top->text(),          Rz_Desc->isChecked(), cx_Desc->text()};
    bool available = false;
    bool printed = LabelReportHook.call(available, print);
    if (printed && FDM1 && FDM1->Reports) {
        // Over the modal dialog the preview is a modal window of its own, not an MDI child.
        FDM1->Reports->PreviewModal = true;
        printed = FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
        FDM1->Reports->PreviewModal = false;
    }
    // Runs whether or not the report succeeded, but only after it has been shown, because the
    // report is prepared over these rows.
    removeQueuedLabels();
    return printed;
}

void Tb_ChapBarcode::acceptClick()
{
    PrintClick();
}

bool Tb_ChapBarcode::pageKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_P && (modifiers & Qt::ControlModifier)) {
        PrintClick();
        // The key counts as handled even when the print was refused or failed.
        return true;
    }
    return false;
}

void ShowLabelPrintPage(const QString& kCode, const QString& name, QWidget* owner)
{
    if (!FDM1 || !FDM1->MSConnection1) {
        SayFunctionNotAvailable();
        return;
    }
    TFShareForm form(FDM1->MSConnection1, owner);
    // The global points to a local object, so it is valid only while the dialog runs and is
    // cleared before the form is destroyed.
    FShareForm = &form;
    form.setWindowTitle(u"چاپ باركد"_s);
    auto& page = form.selectPage<Tb_ChapBarcode>();
    page.setGoods(kCode, name);
    // Done before the dialog is shown, so FormShow finds the first model chosen and puts the focus
    // on the number box; with no models it opens the empty list instead.
    page.openModels();
    form.showModal();
    FShareForm = nullptr;
}
