#include "UCDF.h"

#include "base/Currency.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kRowRole = Qt::UserRole + 1;

QTreeWidget* makeGrid(QWidget* parent, const QStringList& captions)
{
    auto* grid = new QTreeWidget(parent);
    grid->setRootIsDecorated(false);
    grid->setHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// D_Type of the temporary and cancelled invoices of each kind of invoice being entered.
int draftTypeOf(TPM kind)
{
    switch (kind) {
    case TPM::TPM_Kharid:
        return 0;
    case TPM::TPM_Forosh:
        return 1;
    case TPM::TPM_BFO:
        return 2;
    case TPM::TPM_BKH:
        return 3;
    }
    return 1;
}

// Notes without a party are offered to every invoice; another party's are not.
const QString kNotesSql = uR"sql(
    SELECT LTRIM(COALESCE(A.Acc_Name, '')) AS Acc_Name, HG.NuGhabz, HG.Id_Ghabz, HG.Items, HG.HG_ShDate AS Sh_Date,
        HG.SenderName, HG.ReceiverName, HG.Note, HG.Taraf_AccCode
    FROM H_Ghabz HG LEFT JOIN Accounting_Code A ON A.Acc_Code = HG.Taraf_AccCode
    WHERE HG.GH_Kind = :Kind AND (:NoParty = 1 OR HG.Taraf_AccCode = :Party OR HG.Taraf_AccCode IS NULL)
    ORDER BY HG.NuGhabz)sql"_s;

const QString kIssueLinesSql = uR"sql(
    SELECT D.RowID, D.Id_Havaleh, D.K_Desc, D.K_Qty1, D.K_Qty2 AS K_qty2, An.CtrlMojodi AS Ctrl_Flag, K.K_Name1,
        An.A_Name
    FROM D_Havaleh D JOIN KalaId K ON K.K_Code = D.K_Code JOIN AnbarId An ON An.A_Code = D.A_Code
    WHERE D.Id_Havaleh = :Id ORDER BY D.RowID)sql"_s;

const QString kReceiptLinesSql = uR"sql(
    SELECT K.K_Name1, An.A_Name, D.Id_Resid, D.K_Desc, K.R_Unit1_2, D.K_Qty2 AS K_qty2, D.K_Qty1,
        An.CtrlMojodi AS Ctrl_Flag
    FROM D_Resid D JOIN KalaId K ON K.K_Code = D.K_Code JOIN AnbarId An ON An.A_Code = D.A_Code
    WHERE D.Id_Resid = :Id ORDER BY D.RowID)sql"_s;

const QString kTemporarySql = uR"sql(
    SELECT H.NuDraft, H.Draft_ShDate AS shDate, H.Items, H.Tot_Price, H.Note, H.TDesc, H.Id AS ID, H.NuLastStatus,
        CASE H.D_Type WHEN '1' THEN 'فاکتور فروش' WHEN '0' THEN 'فاکتور خريد' WHEN '2' THEN 'ف برگشت از فروش'
            WHEN '3' THEN 'ف برگشت از خريد' END AS F_Type,
        CAST(NULL AS VARCHAR(120)) AS Taraf_Name, H.Draftt_AccCode AS Taraf_AccCode
    FROM H_Draft H WHERE H.D_Kind = '0' AND H.D_Type = :T ORDER BY H.NuDraft)sql"_s;

// Only cancelled invoices whose account is still in the chart are offered.
const QString kCancelledSql = uR"sql(
    SELECT H.NuDraft, H.Draft_ShDate AS shDate, H.Items, H.Tot_Price, H.Note, H.TDesc, H.Id AS ID, H.NuLastStatus,
        CASE H.D_Type WHEN '1' THEN 'فاکتور فروش' WHEN '0' THEN 'فاکتور خريد' WHEN '2' THEN 'ف برگشت از فروش'
            WHEN '3' THEN 'ف برگشت از خريد' END AS F_Type,
        A.Acc_Name AS Taraf_Name, H.Draftt_AccCode AS Taraf_AccCode
    FROM H_Draft H JOIN Accounting_Code A ON A.Acc_Code = H.Draftt_AccCode
    WHERE H.D_Kind = '4' AND H.D_Type = :T ORDER BY H.NuDraft)sql"_s;

const QString kProformasSql = uR"sql(
    SELECT H.D_Type, H.NuDraft, LTRIM(A.Acc_Name) AS Taraf, H.Draftt_AccCode AS Taraf_AccCode,
        H.Draft_ShDate AS sh_date, H.Note, H.TDesc, H.Items, H.Tot_Price, H.Id AS ID, H.NuLastStatus, H.V_Code,
        H.PCode_MarketMan, CASE H.D_Type WHEN '0' THEN 'خريد' WHEN '1' THEN 'فروش' END AS P_Type, H.Exporter,
        P.Customer_Title
    FROM H_Draft H JOIN Accounting_Code A ON A.Acc_Code = H.Draftt_AccCode LEFT JOIN H_PreFactor P ON P.D_Id = H.Id
    WHERE H.D_Kind = :K AND H.D_Type = :T AND (:NoParty = 1 OR H.Draftt_AccCode = :Party)
        AND (:NoExporter = 1 OR H.Exporter = :Exporter)
    ORDER BY H.NuDraft)sql"_s;

// A line whose item has no stock row in its warehouse is not listed.
const QString kDraftLinesSql = uR"sql(
    SELECT An.A_Name, K.K_Code, K.K_CodeUser, K.K_CodeFani, K.Barcode, K.K_Name1, D.K_Qty1, D.K_Qty2,
        D.R_Unit1_2, D.Price, D.Takhfif, D.Hazineh, D.Sum_Price, D.RowID, D.D_Id, I.Mojodi
    FROM D_Draft D JOIN KalaId K ON K.K_Code = D.K_Code JOIN AnbarId An ON An.A_Code = D.A_Code
        JOIN Inventory I ON I.A_Code = D.A_Code AND I.K_Code = D.K_Code
    WHERE D.D_Id = :Id ORDER BY D.RowID)sql"_s;

} // namespace

TFCDF::TFCDF(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FCDF"_s);
    setWindowTitle(u"انتخاب کالا جهت صدور فاکتور"_s);
    setLayoutDirection(Qt::RightToLeft);
    Label1 = new QLabel(this);
    cxPageControl1 = new QStackedWidget(this);

    auto* notesPage = new QWidget(cxPageControl1);
    notesPage->setObjectName(u"Tb_CDF_GhabzAnbar"_s);
    GridNotes = makeGrid(notesPage, {u"طرف حساب"_s, u"شماره"_s, u"تاريخ"_s, u"تعداد کالا"_s, u"تحويل دهنده"_s,
                                     u"تحويل گيرنده"_s, u"شرح"_s});
    GridNoteLines =
        makeGrid(notesPage, {u"نام کالا"_s, u"نام انبار"_s, u"تعداد"_s, u"تعداد در جعبه"_s, u"شرح"_s});
    LSender = new QLabel(notesPage);
    LReceiver = new QLabel(notesPage);
    LNoteText = new QLabel(notesPage);
    auto* notesLayout = new QVBoxLayout(notesPage);
    notesLayout->addWidget(GridNotes);
    auto* noteSide = new QHBoxLayout;
    for (const auto& [caption, label] : {std::pair{u"نام فرستنده :"_s, LSender},
                                         {u"نام گيرنده :"_s, LReceiver},
                                         {u"شـــــــــــرح : "_s, LNoteText}}) {
        noteSide->addWidget(new QLabel(caption, notesPage));
        noteSide->addWidget(label);
    }
    notesLayout->addLayout(noteSide);
    notesLayout->addWidget(GridNoteLines);

    auto* draftsPage = new QWidget(cxPageControl1);
    draftsPage->setObjectName(u"Tb_CDF_DRAFT"_s);
    GridDrafts = makeGrid(draftsPage, {u"شماره"_s, u"تاريخ"_s, u"طرف فاکتور"_s, u"نوع"_s, u"تعداد کالا"_s,
                                       u"جمع فاکتور"_s, u"شرح"_s, u"توضيح"_s});
    GridDraftLines =
        makeGrid(draftsPage, {u"نام انبار"_s, u"کد کالا"_s, u"نام کالا"_s, u"تعداد"_s, u"تعداد در جعبه"_s,
                              u"قيمت"_s, u"تخفيف"_s, u"جمع مبلغ"_s, u"موجودي"_s});
    ExporterBox = new QWidget(draftsPage);
    RzAll = new QRadioButton(u"همه موارد"_s, ExporterBox);
    RzApp = new QRadioButton(u"صادر شده از برنامه"_s, ExporterBox);
    RzWeb = new QRadioButton(u"صادر شده از وب"_s, ExporterBox);
    RzApk = new QRadioButton(u"صادر شده از اندروید"_s, ExporterBox);
    RzAll->setChecked(true);
    auto* exporters = new QHBoxLayout(ExporterBox);
    for (QRadioButton* r : {RzAll, RzApp, RzWeb, RzApk}) {
        exporters->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TFCDF::RzRadioButton2Click);
    }
    LNote = new QLabel(draftsPage);
    LTDesc = new QLabel(draftsPage);
    LItems = new QLabel(draftsPage);
    LTotPrice = new QLabel(draftsPage);
    LItems->setLayoutDirection(Qt::LeftToRight);
    LTotPrice->setLayoutDirection(Qt::LeftToRight);
    auto* draftsLayout = new QVBoxLayout(draftsPage);
    draftsLayout->addWidget(ExporterBox);
    draftsLayout->addWidget(GridDrafts);
    auto* draftSide = new QHBoxLayout;
    for (const auto& [caption, label] : {std::pair{u"شـرح :"_s, LNote},
                                         {u"توضيح :"_s, LTDesc},
                                         {u"تعداد کالا ها :"_s, LItems},
                                         {u"جمــع فاکتور :"_s, LTotPrice}}) {
        draftSide->addWidget(new QLabel(caption, draftsPage));
        draftSide->addWidget(label);
    }
    draftsLayout->addLayout(draftSide);
    draftsLayout->addWidget(GridDraftLines);
    cxPageControl1->addWidget(notesPage);
    cxPageControl1->addWidget(draftsPage);

    // The box counts are shown only when the company works with second units.
    GridNoteLines->setColumnHidden(3, !CoOptions.P_WithR2);
    GridDraftLines->setColumnHidden(4, !CoOptions.P_WithR2);

    Chk_DelResource = new QCheckBox(this);
    Chk_DelResource->hide();
    dxButton2 = new QPushButton(u"تائید"_s, this);
    dxButton1 = new QPushButton(u"انصراف  Esc"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Chk_DelResource);
    buttons->addStretch();
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addWidget(cxPageControl1);
    root->addLayout(buttons);

    connect(dxButton2, &QPushButton::clicked, this, &TFCDF::dxButton2Click);
    connect(dxButton1, &QPushButton::clicked, this, &TFCDF::dxButton1Click);
    for (QTreeWidget* g : {GridNotes, GridDrafts}) {
        connect(g, &QTreeWidget::itemDoubleClicked, this, [this] { dxButton2Click(); });
        connect(g, &QTreeWidget::currentItemChanged, this, [this] { readLines(); });
    }
    gridkit::applyCurrentGridStyle(*this);
    Taraf_AccCode.clear();
}

QString TFCDF::HeadingText(TCDF source)
{
    switch (source) {
    case TCDF::CDF_Havaleh:
        return u"انتخاب حواله انبار جهت قيمت گذاري و صدور فاکتور"_s;
    case TCDF::CDF_Resid:
        return u"انتخاب رسيد انبار جهت قيمت گذاري و صدور فاکتور"_s;
    case TCDF::CDF_Draft:
        return u"انتخاب فاکتور موقت جهت تکميل و صدور آن"_s;
    case TCDF::CDF_PishFactor:
        return u"انتخاب پيش فاکتور ، جهت تکميل و صدور فاکتور رسمي از روي آن"_s;
    case TCDF::CDF_Sefaresh:
        return u"انتخاب سفارش فروش جهت تکميل و صدور آن"_s;
    case TCDF::CDF_Deleted:
        return u"انتخاب فاکتور باطل شده جهت تکميل و صدور آن"_s;
    case TCDF::CDF_TmpPOst:
        return u"انتخاب از فاکتورهاي ناتمام "_s;
    case TCDF::CDF_Outlet:
        return u"انتخاب از سفارشات "_s;
    case TCDF::CDF_OzApproveChPrice:
        return u"انتخاب از مصوبه  قیمت های صادر شده "_s;
    }
    return {};
}

QString TFCDF::DeleteBoxText(TCDF source)
{
    switch (source) {
    case TCDF::CDF_Draft:
        return u"حذف فاکتور موقت پس از صدور فاکتور مربوطه"_s;
    case TCDF::CDF_PishFactor:
        return u"حذف پيش فاکتور پس از صدور فاکتور مربوطه"_s;
    case TCDF::CDF_Sefaresh:
        return u"حذف سفارش فروش پس از صدور فاکتور مربوطه"_s;
    case TCDF::CDF_Deleted:
        return u"حذف فاکتور ابطال شده پس از صدور فاکتور مربوطه"_s;
    default:
        return {};
    }
}

QString TFCDF::NothingToIssueText()
{
    return u"هيچ موردي براي صدور وجود ندارد"_s;
}

bool TFCDF::notes() const
{
    return TypeCDF == TCDF::CDF_Havaleh || TypeCDF == TCDF::CDF_Resid;
}

QTreeWidget* TFCDF::documentGrid() const
{
    return notes() ? GridNotes : GridDrafts;
}

void TFCDF::FormShow()
{
    Label1->setText(HeadingText(TypeCDF));
    cxPageControl1->setCurrentIndex(notes() ? 0 : 1);
    Chk_DelResource->setText(DeleteBoxText(TypeCDF));
    // Only a temporary invoice is offered for deletion after the issue, ticked; elsewhere the box stays
    // hidden and the caller reads it cleared.
    Chk_DelResource->setChecked(TypeCDF == TCDF::CDF_Draft);
    Chk_DelResource->setVisible(TypeCDF == TCDF::CDF_Draft);
    ExporterBox->setVisible(TypeCDF == TCDF::CDF_Sefaresh);
    // The party column is hidden for temporary invoices (they carry none); the description column where
    // the party is the point.
    GridDrafts->setColumnHidden(2, TypeCDF == TCDF::CDF_Draft);
    GridDrafts->setColumnHidden(7, TypeCDF != TCDF::CDF_Draft && TypeCDF != TCDF::CDF_Deleted);
    GridDrafts->setColumnHidden(3, TypeCDF == TCDF::CDF_Sefaresh);
    BuildInvoiceSourceSql();
}

QString TFCDF::exporterFilter() const
{
    if (TypeCDF != TCDF::CDF_Sefaresh || !RzAll || RzAll->isChecked())
        return {};
    if (RzApp->isChecked())
        return u"APP"_s;
    if (RzWeb->isChecked())
        return u"WEB"_s;
    if (RzApk->isChecked())
        return u"APK"_s;
    return {};
}

void TFCDF::BuildInvoiceSourceSql()
{
    TMSQuery q(ActiveYearConnection());
    const QString party = Taraf_AccCode.trimmed();
    switch (TypeCDF) {
    case TCDF::CDF_Havaleh:
    case TCDF::CDF_Resid:
        q.setSqlText(kNotesSql);
        q.setParam(u"Kind"_s, TypeCDF == TCDF::CDF_Havaleh ? 7 : 8);
        q.setParam(u"NoParty"_s, party.isEmpty() ? 1 : 0);
        q.setParam(u"Party"_s, party);
        break;
    case TCDF::CDF_Draft:
    case TCDF::CDF_Deleted:
        q.setSqlText(TypeCDF == TCDF::CDF_Draft ? kTemporarySql : kCancelledSql);
        q.setParam(u"T"_s, QString::number(draftTypeOf(TypeMovaghat)));
        break;
    case TCDF::CDF_PishFactor:
    case TCDF::CDF_Sefaresh: {
        const bool proforma = TypeCDF == TCDF::CDF_PishFactor;
        const QString exporter = exporterFilter();
        q.setSqlText(kProformasSql);
        q.setParam(u"K"_s, proforma ? u"1"_s : u"2"_s);
        q.setParam(u"T"_s, proforma && TypePish == TPF::TPF_Forosh ? u"1"_s : u"0"_s);
        q.setParam(u"NoParty"_s, party.isEmpty() ? 1 : 0);
        q.setParam(u"Party"_s, party);
        q.setParam(u"NoExporter"_s, exporter.isEmpty() ? 1 : 0);
        q.setParam(u"Exporter"_s, exporter);
        break;
    }
    default:
        // Sources no caller requests: an empty list.
        m_docs = {};
        fillDocuments();
        return;
    }
    q.open();
    m_docs = q.rows();
    fillDocuments();
}

void TFCDF::fillDocuments()
{
    QTreeWidget* grid = documentGrid();
    grid->clear();
    for (int i = 0; i < m_docs.rowCount(); ++i) {
        const auto v = [&](const char* c) { return m_docs.value(i, QLatin1String(c)); };
        QTreeWidgetItem* item = nullptr;
        if (notes())
            item = new QTreeWidgetItem(grid, {v("Acc_Name").toString(), v("NuGhabz").toString(),
                                              v("Sh_Date").toString(), v("Items").toString(),
                                              v("SenderName").toString(), v("ReceiverName").toString(),
                                              v("Note").toString()});
        else {
            const bool party = TypeCDF == TCDF::CDF_PishFactor || TypeCDF == TCDF::CDF_Sefaresh;
            item = new QTreeWidgetItem(
                grid, {v("NuDraft").toString(), (party ? v("sh_date") : v("shDate")).toString(),
                       (party ? v("Taraf") : v("Taraf_Name")).toString(),
                       (party ? v("P_Type") : v("F_Type")).toString(), v("Items").toString(),
                       Currency::groupedFromRaw(v("Tot_Price").toLongLong()), v("Note").toString(), v("TDesc").toString()});
        }
        item->setData(0, kRowRole, i);
    }
    if (grid->topLevelItemCount() > 0)
        grid->setCurrentItem(grid->topLevelItem(0));
    readLines();
}

QVariantMap TFCDF::CurrentRow() const
{
    const QTreeWidgetItem* item = documentGrid()->currentItem();
    QVariantMap row;
    if (!item)
        return row;
    // The caller reads the columns by the names the statements give them (one engine folds their case).
    static const QStringList kNames{u"Acc_Name"_s,        u"NuGhabz"_s,    u"Id_Ghabz"_s,
                                    u"Items"_s,           u"Sh_Date"_s,    u"SenderName"_s,
                                    u"ReceiverName"_s,    u"Note"_s,       u"Taraf_AccCode"_s,
                                    u"NuDraft"_s,         u"shDate"_s,     u"Tot_Price"_s,
                                    u"TDesc"_s,           u"ID"_s,         u"NuLastStatus"_s,
                                    u"F_Type"_s,          u"Taraf_Name"_s, u"D_Type"_s,
                                    u"Taraf"_s,           u"sh_date"_s,    u"V_Code"_s,
                                    u"PCode_MarketMan"_s, u"P_Type"_s,     u"Exporter"_s,
                                    u"Customer_Title"_s};
    const int i = item->data(0, kRowRole).toInt();
    for (int c = 0; c < m_docs.columns.size(); ++c) {
        QString name = m_docs.columns[c];
        for (const QString& known : kNames)
            if (known.compare(name, Qt::CaseInsensitive) == 0 && (known == name || known.toLower() == name))
                name = known;
        row.insert(name, m_docs.rows[i][c]);
    }
    return row;
}

bool TFCDF::LocateRow(const QString& column, const QVariant& value)
{
    QTreeWidget* grid = documentGrid();
    for (int n = 0; n < grid->topLevelItemCount(); ++n) {
        const int i = grid->topLevelItem(n)->data(0, kRowRole).toInt();
        if (m_docs.value(i, column).toString() == value.toString()) {
            grid->setCurrentItem(grid->topLevelItem(n));
            return true;
        }
    }
    return false;
}

void TFCDF::readLines()
{
    const QVariantMap row = CurrentRow();
    m_lines = {};
    QTreeWidget* grid = notes() ? GridNoteLines : GridDraftLines;
    grid->clear();
    for (QLabel* l : {LSender, LReceiver, LNoteText, LNote, LTDesc, LItems, LTotPrice})
        l->clear();
    if (row.isEmpty())
        return;
    // Only the current document's lines are read.
    TMSQuery q(ActiveYearConnection());
    if (notes()) {
        LSender->setText(row.value(u"SenderName"_s).toString());
        LReceiver->setText(row.value(u"ReceiverName"_s).toString());
        LNoteText->setText(row.value(u"Note"_s).toString());
        q.setSqlText(TypeCDF == TCDF::CDF_Havaleh ? kIssueLinesSql : kReceiptLinesSql);
        q.setParam(u"Id"_s, row.value(u"Id_Ghabz"_s));
        q.open();
        m_lines = q.rows();
        for (int i = 0; i < m_lines.rowCount(); ++i) {
            const auto v = [&](const char* c) { return m_lines.value(i, QLatin1String(c)).toString(); };
            new QTreeWidgetItem(grid, {v("K_Name1"), v("A_Name"), v("K_Qty1"), v("K_qty2"), v("K_Desc")});
        }
        return;
    }
    LNote->setText(row.value(u"Note"_s).toString());
    LTDesc->setText(row.value(u"TDesc"_s).toString());
    LItems->setText(row.value(u"Items"_s).toString());
    LTotPrice->setText(Currency::groupedFromRaw(row.value(u"Tot_Price"_s).toLongLong()));
    q.setSqlText(kDraftLinesSql);
    q.setParam(u"Id"_s, row.value(u"ID"_s));
    q.open();
    m_lines = q.rows();
    // The display code is the company's choice of the item's codes.
    const QString codeKind = FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode.toUpper() : u"AC"_s;
    const char* codeColumn = codeKind == u"UC"   ? "K_CodeUser"
                             : codeKind == u"FC" ? "K_CodeFani"
                             : codeKind == u"BC" ? "Barcode"
                                                 : "K_Code";
    for (int i = 0; i < m_lines.rowCount(); ++i) {
        const auto v = [&](const char* c) { return m_lines.value(i, QLatin1String(c)); };
        new QTreeWidgetItem(grid,
                            {v("A_Name").toString(), v(codeColumn).toString(), v("K_Name1").toString(),
                             v("K_Qty1").toString(), v("K_Qty2").toString(), Currency::groupedFromRaw(v("Price").toLongLong()),
                             Currency::groupedFromRaw(v("Takhfif").toLongLong()), Currency::groupedFromRaw(v("Sum_Price").toLongLong()), v("Mojodi").toString()});
    }
}

bool TFCDF::HasSourceRows()
{
    if (m_docs.rowCount() > 0)
        return true;
    ShowInfoMessage(NothingToIssueText());
    return false;
}

void TFCDF::dxButton2Click()
{
    if (HasSourceRows())
        done(1);
}

void TFCDF::dxButton1Click()
{
    done(2);
}

void TFCDF::RzRadioButton2Click()
{
    if (TypeCDF != TCDF::CDF_Sefaresh)
        return;
    BuildInvoiceSourceSql();
}

void TFCDF::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dxButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
