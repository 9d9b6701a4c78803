#include "UPrintBarcode.h"

#include "GoodsCommon.h"
#include "LabelSheet.h"

#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "server/goods/LabelProcedures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

TFPrintBarcode::TFPrintBarcode(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FPrintBarcode"_s);
    setWindowTitle(u"چاپ بارکد"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    CxModel = new QComboBox(this);
    CxModel->setObjectName(u"CxModel"_s);
    EdCount = new QLineEdit(this);
    EdCount->setObjectName(u"EdCount"_s);
    EdCount->setReadOnly(true); // always the model's labels to a row
    fields->addRow(u"انتخاب صفحات مدل چاپ برچسب"_s, CxModel);
    fields->addRow(u"تعداد چاپ :"_s, EdCount);
    ChTop = new QCheckBox(u"نمايش توضيج بالاي برچسب"_s, this);
    EdTop = new QLineEdit(this);
    EdTop->setEnabled(false);
    ChBottom = new QCheckBox(u"نمايش توضيح پائين برچسب"_s, this);
    EdBottom = new QLineEdit(this);
    EdBottom->setEnabled(false);
    ChName = new QCheckBox(u"نمايش نام و قيمت كالا"_s, this);
    ChName->setChecked(true);
    fields->addRow(ChTop, EdTop);
    fields->addRow(ChBottom, EdBottom);
    fields->addRow(ChName);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    BtnPrint = new QPushButton(u"چاپ      Ctrl+P"_s, this);
    BtnCancel = new QPushButton(u"انصراف       Esc"_s, this);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(ChTop, &QCheckBox::toggled, this, [this](bool on) {
        EdTop->setEnabled(on);
        if (on)
            EdTop->setFocus();
    });
    connect(ChBottom, &QCheckBox::toggled, this, [this](bool on) {
        EdBottom->setEnabled(on);
        if (on)
            EdBottom->setFocus();
    });
    connect(CxModel, &QComboBox::currentIndexChanged, this, &TFPrintBarcode::modelChosen);
    connect(BtnPrint, &QPushButton::clicked, this, &TFPrintBarcode::PrintClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintClick(); });
    refreshModels();
}

void TFPrintBarcode::refreshModels()
{
    const auto models = ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT Row_Id, L_Name, L_ColumnNo FROM LabelPrint ORDER BY Row_Id)sql"_s);
    CxModel->clear();
    for (const auto& r : models.rows)
        CxModel->addItem(r[1].toString(), QVariantList{r[0], r[2]});
    // One model is chosen for the user.
    CxModel->setCurrentIndex(models.rowCount() == 1 ? 0 : -1);
    modelChosen();
}

void TFPrintBarcode::modelChosen()
{
    const QVariantList data = CxModel->currentData().toList();
    EdCount->setText(data.size() == 2 ? data[1].toString() : QString());
}

void TFPrintBarcode::setLines(const QVariant& lines)
{
    if (lines.canConvert<engine::ResultSet>())
        m_lines = lines.value<engine::ResultSet>();
    else
        m_lines.reset();
}

engine::ResultSet TFPrintBarcode::printLines() const
{
    engine::ResultSet out;
    out.columns = {u"K_Code"_s, u"usercode"_s, u"K_Qty1"_s};
    if (m_lines) {
        for (int r = 0; r < m_lines->rowCount(); ++r) {
            const QVariant code = m_lines->value(r, u"usercode"_s);
            if (!code.isNull() && !code.toString().trimmed().isEmpty())
                out.rows.append({m_lines->value(r, u"K_Code"_s), code, m_lines->value(r, u"K_Qty1"_s)});
        }
        return out;
    }
    if (!yearHasTable(u"D_KH"_s))
        return out;
    const QString column =
        labelCodeColumn(FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
    const auto rows =
        ActiveYearConnection().engineConnection().query(uR"sql(SELECT D.K_Code, K.)sql"_s + column +
                                                            uR"sql( AS usercode, D.K_Qty1
        FROM D_KH D JOIN KalaId K ON K.K_Code = D.K_Code JOIN H_KH H ON H.Id_KH = D.Id_KH
        WHERE H.NuKH = :Nu AND K.)sql"_s + column + uR"sql( IS NOT NULL ORDER BY D.Id_KH)sql"_s,
                                                        {{u"Nu"_s, FactorNum}});
    out.rows = rows.rows;
    return out;
}

bool TFPrintBarcode::preparePrint()
{
    if (ChTop->isChecked() && EdTop->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"توضيح بالاي برچسب را وارد كنيد"_s);
        EdTop->setFocus();
        return false;
    }
    if (ChBottom->isChecked() && EdBottom->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"توضيح پائين برچسب را وارد كنيد"_s);
        EdBottom->setFocus();
        return false;
    }
    if (CxModel->currentIndex() < 0) {
        ShowInfoMessage(u"لطفا مدل صفحه چاپ باركد را انتخاب كنيد"_s);
        CxModel->setFocus();
        return false;
    }
    const int perRow = EdCount->text().trimmed().toInt();
    if (perRow <= 0) {
        ShowInfoMessage(u"تعداد چاپ را وارد كنيد"_s);
        EdCount->setFocus();
        return false;
    }
    // Each line prints as its copies of one full row, all lines in one run.
    const engine::ResultSet lines = printLines();
    engine::ResultSet queue;
    queue.columns = {u"L_KCode"_s, u"L_Barcode"_s, u"L_Num"_s};
    for (const auto& line : lines.rows)
        queue.rows.append(
            {line[0], line[1], server::goods::labelCopies(line[2].toDouble(), perRow) * perRow});
    if (queue.isEmpty()) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return false;
    }
    const auto queued =
        CallServer({objectName(), u"Queue_PrintLabel;1"_s, {{u"Lines"_s, QVariant::fromValue(queue)}}},
                   Refusals<>{{}, u"اطلاعاتي براي چاپ وجود ندارد"_s});
    if (!queued.succeeded()) {
        if (!queued.text.isEmpty())
            ShowInfoMessage(queued.text);
        return false;
    }
    const QVariantList model = CxModel->currentData().toList();
    const LabelOptions options{ChName->isChecked(), ChTop->isChecked(), EdTop->text().trimmed(),
                               ChBottom->isChecked(), EdBottom->text().trimmed()};
    return prepareLabelReport(model.value(0).toLongLong(), kOwnOptions, options);
}

void TFPrintBarcode::PrintClick()
{
    // The dialog stays open after printing.
    if (preparePrint())
        FDM1->ShowMyReport(false, false);
}

} // namespace goods
