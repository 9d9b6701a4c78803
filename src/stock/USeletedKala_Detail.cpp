/*
 * Shows the stock details behind one line, or an item's property values, in a modal dialog and
 * only reads from the database. showLineDetails fills the header labels, chooses one of three show
 * operations and runs the dialog. For line details the operation picks its SQL by SKD_FormKind,
 * which must therefore be set first, loads the rows into one stacked page and then brings that
 * page forward with its title. Models take two queries, whose results showModels joins in memory
 * into a tree. ShowKalaPropertise looks at BusinessKind instead.
 */
#include "USeletedKala_Detail.h"

#include "StockCommon.h"

#include "core/data/UDM0.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

const QString kModelsTitle = u"نمايش طرح و رنگ مربوط به کالا"_s;
const QString kBatchesTitle = u"نمايش تاريخ انقصاي مربوط به کالا"_s;
const QString kSerialsTitle = u"نمايش سريال مربوط به کالا"_s;

// The saved rows of issue notes and receipt notes differ by their tables' side names only.
struct NoteSide {
    // side completes names such as M_%1, ID_%1 and %1_RowID; modelRow is the column in which a
    // colour row holds the RowID of its model row. SQL identifiers cannot be bound as parameters,
    // so these are spliced into the text and must stay fixed names, not user input.
    QString side, modelRow;
};
NoteSide issueSide()
{
    return {u"Havaleh"_s, u"MHavaleh_RowID"_s};
}
NoteSide receiptSide()
{
    return {u"Resid"_s, u"MResid_RowID"_s};
}

// QString::arg replaces each %1: with Resid the query reads M_Resid where ID_Resid = :H and
// Resid_RowID = :R. RowID is returned as AutoID because showModels looks for the model's key under
// that name.
QString savedModelsSql(const NoteSide& s)
{
    return uR"sql(
        SELECT M.RowID AS AutoID, M.%1_RowID AS KalaRowId, M.A_Code, M.K_Code, M.M_Code, M.Qty, MD.M_Name, MD.M_Desc
        FROM M_%1 M JOIN Model MD ON MD.M_Code = M.M_Code
        WHERE M.ID_%1 = :H AND M.%1_RowID = :R ORDER BY M.RowID)sql"_s.arg(s.side);
}

// Filters by the note (:H) alone, so colours of its other lines come back too and showModels has
// to drop them. C_ModelRowId must hold the ids that savedModelsSql returns as AutoID; for receipts
// it comes from C.MResid_RowID.
QString savedColoursSql(const NoteSide& s)
{
    return uR"sql(
        SELECT C.RowID AS C_ColorRowId, C.%2 AS C_ModelRowId, C.A_Code, C.K_Code, C.M_Code, C.C_Code, C.Qty,
            CL.C_Name, CL.C_Desc
        FROM C_%1 C JOIN Color CL ON CL.C_Code = C.C_Code
        WHERE C.ID_%1 = :H ORDER BY C.%2)sql"_s.arg(s.side, s.modelRow);
}

// The column names must agree with the field names ExpGrid is built with in the constructor,
// including Exp_ShDate, whose column is hidden.
QString savedBatchesSql(const QString& side)
{
    return uR"sql(
        SELECT BatchNo, Manu_Date, Manu_ShDate, Exp_Date, Exp_ShDate, Qty, Exp_Note FROM Exp_%1
        WHERE ID_%1 = :H AND %1_RowID = :R)sql"_s.arg(side);
}

QString savedSerialsSql(const QString& side)
{
    return uR"sql(
        SELECT EWar, BWar, SerialNu, K_Code, A_Code FROM S_%1 WHERE ID_%1 = :H AND %1_RowID = :R)sql"_s.arg(
        side);
}

} // namespace

// Creates the four pages once; the show operations then fill and switch them. The widgets have Qt
// parents, so they are freed with the dialog and the public pointers are valid only while it
// lives.
TFSeletedKala_Detail::TFSeletedKala_Detail(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TFSeletedKala_Detail"_s);
    setWindowTitle(u"جزييات کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    LbKalaName = new QLabel(this);
    LbAnbarName = new QLabel(this);
    LbKalaQty = new QLabel(this);
    head->addRow(u"نـــــــام کالا :"_s, LbKalaName);
    head->addRow(u"نام انــــــــبار :"_s, LbAnbarName);
    head->addRow(u"تعداد :"_s, LbKalaQty);
    layout->addLayout(head);
    Label1 = new QLabel(kModelsTitle, this);
    layout->addWidget(Label1);
    Pages = new QStackedWidget(this);

    TbModel = new QWidget(Pages);
    auto* models = new QVBoxLayout(TbModel);
    ModelTree = new QTreeWidget(TbModel);
    ModelTree->setObjectName(u"ModelTree"_s);
    ModelTree->setHeaderLabels({u"کد طرح"_s, u"نام طرح"_s, u"تعداد"_s, u"شرح طرح"_s});
    ModelTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ModelTree->setSelectionMode(QAbstractItemView::NoSelection);
    ModelTree->header()->setSectionsMovable(false);
    models->addWidget(ModelTree);
    Pages->addWidget(TbModel);

    TbExp = new QWidget(Pages);
    auto* batches = new QVBoxLayout(TbExp);
    ExpGrid = new StockGrid({{u"BatchNo"_s, u"شماره توليد"_s},
                             {u"Manu_Date"_s, u"تاريخ توليد"_s},
                             {u"Exp_Date"_s, u"تاريخ انقضاء"_s},
                             {u"Qty"_s, u"تعداد"_s},
                             {u"Exp_Note"_s, u"شرح"_s},
                             {u"Exp_ShDate"_s, u"تاريخ شمسي"_s}},
                            TbExp);
    ExpGrid->setObjectName(u"ExpGrid"_s);
    // Index 5 is Exp_ShDate, the sixth entry of the list above. A column inserted before it shifts
    // the index, and the wrong column would be hidden.
    ExpGrid->setColumnHidden(5, true);
    batches->addWidget(ExpGrid);
    Pages->addWidget(TbExp);

    TbSerial = new QWidget(Pages);
    auto* serials = new QVBoxLayout(TbSerial);
    SerialGrid = new StockGrid({{u"SerialNu"_s, u"شماره سريال"_s},
                                {u"BWar"_s, u"تاريخ شروع گارانتي"_s},
                                {u"EWar"_s, u"تاريخ پايان گارانتي"_s},
                                {u"A_Code"_s, u"A_Code"_s}},
                               TbSerial);
    SerialGrid->setObjectName(u"SerialGrid"_s);
    SerialGrid->setColumnHidden(3, true);
    serials->addWidget(SerialGrid);
    Pages->addWidget(TbSerial);

    TbDetail = new QWidget(Pages);
    auto* props = new QFormLayout(TbDetail);
    for (int i = 0; i < 5; ++i) {
        LProp[i] = new QLabel(TbDetail);
        TProp[i] = new QLineEdit(TbDetail);
        TProp[i]->setReadOnly(true);
        LProp[i]->hide();
        TProp[i]->hide();
        props->addRow(LProp[i], TProp[i]);
    }
    Pages->addWidget(TbDetail);
    // A stacked widget starts on the first page added, here the model tree. This page has its
    // pairs hidden, so the area stays blank until an operation switches pages.
    Pages->setCurrentWidget(TbDetail);
    layout->addWidget(Pages, 1);
    for (QTableView* grid : {static_cast<QTableView*>(ExpGrid), static_cast<QTableView*>(SerialGrid)}) {
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        grid->setSortingEnabled(false);
        grid->horizontalHeader()->setSectionsMovable(false);
    }

    BtnBack = new QPushButton(u"بازگشت  Esc"_s, this);
    layout->addWidget(BtnBack, 0, Qt::AlignLeft);
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(1); });
    resize(560, 420);
    gridkit::applyCurrentGridStyle(*this);
}

// QDialog answers Escape with reject(), which ends with 0, so the key is taken before the base
// class sees it; 1 equals QDialog::Accepted, as for BtnBack.
void TFSeletedKala_Detail::keyPressEvent(QKeyEvent* event)
{
    // Escape closes with OK whichever control has the focus.
    if (event->key() == Qt::Key_Escape)
        return done(1);
    QDialog::keyPressEvent(event);
}

// Builds the tree in two passes: models become top-level items remembered by AutoID, then each
// colour is hung under the item its C_ModelRowId names. With models 11 and 12 and colours pointing
// at 11, 11 and 40, item 11 gets two children, 12 none, and the colour for 40 is skipped because
// the lookup gives null. Both queries receive the same parameters, though the colour SQL does not
// use :R.
void TFSeletedKala_Detail::showModels(const QString& modelSql, const QString& colourSql,
                                      const engine::Params& p)
{
    ModelTree->clear();
    QHash<qint64, QTreeWidgetItem*> byId;
    const engine::ResultSet models = yearRows(modelSql, p);
    for (int r = 0; r < models.rowCount(); ++r) {
        auto* item = new QTreeWidgetItem(ModelTree, {models.value(r, u"M_Code"_s).toString(),
                                                     models.value(r, u"M_Name"_s).toString(),
                                                     QString::number(models.value(r, u"Qty"_s).toDouble()),
                                                     models.value(r, u"M_Desc"_s).toString()});
        byId.insert(models.value(r, u"AutoID"_s).toLongLong(), item);
    }
    // The colours of the whole document or note, read once and matched to the model rows shown.
    const engine::ResultSet colours = yearRows(colourSql, p);
    for (int r = 0; r < colours.rowCount(); ++r)
        if (QTreeWidgetItem* parent = byId.value(colours.value(r, u"C_ModelRowId"_s).toLongLong()))
            new QTreeWidgetItem(parent, {colours.value(r, u"C_Code"_s).toString(),
                                         colours.value(r, u"C_Name"_s).toString(),
                                         QString::number(colours.value(r, u"Qty"_s).toDouble()),
                                         colours.value(r, u"C_Desc"_s).toString()});
    // Expanding comes after the colours are added, since it acts on the items that exist at that
    // moment.
    ModelTree->expandAll();
    Label1->setText(kModelsTitle);
    Pages->setCurrentWidget(TbModel);
}

// Loads the details of one line of a document or note, identified by header id and line row id
// together. The row id arrives as a double and is cut to an integer for the query, so 1024.0 is
// bound as 1024. The two lambdas load the grid first and switch the page last; they capture p by
// reference and are used only within this call.
void TFSeletedKala_Detail::ShowKalaDetail(double KalaRowId, qint64 HeaderId)
{
    const engine::Params p{{u"H"_s, HeaderId}, {u"R"_s, qint64(KalaRowId)}};
    const auto showBatches = [&](const QString& sql) {
        ExpGrid->load(yearRows(sql, p));
        Label1->setText(kBatchesTitle);
        Pages->setCurrentWidget(TbExp);
    };
    const auto showSerials = [&](const QString& sql) {
        SerialGrid->load(yearRows(sql, p));
        Label1->setText(kSerialsTitle);
        Pages->setCurrentWidget(TbSerial);
    };
    switch (SKD_FormKind) {
    case LineDetailsKind::TmpModel:
        // Temporary documents follow the same pattern as saved notes: Tmp_Color.Model_RowId refers
        // to Tmp_Model.AutoId, so the aliases C_ModelRowId and AutoID let showModels serve both.
        return showModels(uR"sql(
            SELECT M.A_Code, M.K_Code, M.M_Code, M.Qty, MD.M_Name, MD.M_Desc, M.TmpDetail_RowId AS KalaRowId,
                M.AutoId AS AutoID
            FROM Tmp_Model M JOIN Model MD ON MD.M_Code = M.M_Code
            WHERE M.TmpHeader_id = :H AND M.TmpDetail_RowId = :R ORDER BY M.AutoId)sql"_s,
                          uR"sql(
            SELECT C.RowId AS C_ColorRowId, C.Model_RowId AS C_ModelRowId, C.A_Code, C.K_Code, C.M_Code, C.C_Code,
                C.Qty, CL.C_Name, CL.C_Desc
            FROM Tmp_Color C JOIN Color CL ON CL.C_Code = C.C_Code
            WHERE C.TmpHeader_Id = :H ORDER BY C.Model_RowId)sql"_s,
                          p);
    case LineDetailsKind::TmpExp:
        return showBatches(uR"sql(
            SELECT A_Code, K_Code, BatchNo, Manu_Date, Exp_Date, Exp_ShDate, Qty, Exp_Note FROM Tmp_Exp
            WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R ORDER BY Exp_ShDate)sql"_s);
    case LineDetailsKind::TmpSerial:
        return showSerials(uR"sql(
            SELECT EWar, BWar, SerialNu, A_Code FROM Tmp_Serial
            WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R ORDER BY BWar)sql"_s);
    case LineDetailsKind::PerExp_Havaleh:
        return showBatches(savedBatchesSql(u"Havaleh"_s));
    case LineDetailsKind::PerModel_Havaleh:
        return showModels(savedModelsSql(issueSide()), savedColoursSql(issueSide()), p);
    case LineDetailsKind::PerSerial_Havaleh:
        return showSerials(savedSerialsSql(u"Havaleh"_s));
    case LineDetailsKind::PerExp_Resid:
        return showBatches(savedBatchesSql(u"Resid"_s));
    case LineDetailsKind::PerModel_Resid:
        return showModels(savedModelsSql(receiptSide()), savedColoursSql(receiptSide()), p);
    case LineDetailsKind::PerSerial_Resid:
        return showSerials(savedSerialsSql(u"Resid"_s));
    // These kinds need an item code and belong to ShowKalaDetail_BYM. Listing them instead of a
    // default lets the compiler warn about a kind added later but not handled here.
    case LineDetailsKind::By_Model_Resid:
    case LineDetailsKind::By_Exp_Resid:
    case LineDetailsKind::By_Serial_Resid:
        return;
    }
}

// Works without a header id: the item code and line row id select the rows, and the join to
// H_Ghabz supplies the note number to test. A receipt numbered 57 for the same item is thus left
// out, while one numbered -1 with Type_ghabz 0 qualifies. The colour query filters by item only;
// showModels narrows it to the models found.
void TFSeletedKala_Detail::ShowKalaDetail_BYM(const QString& KalaCode, double KalaRowId)
{
    // The opening stock is the receipt notes numbered -1 and below; rows of other notes never show.
    const engine::Params p{{u"K"_s, KalaCode}, {u"R"_s, qint64(KalaRowId)}};
    switch (SKD_FormKind) {
    case LineDetailsKind::By_Model_Resid:
        return showModels(uR"sql(
            SELECT M.RowID AS AutoID, M.Resid_RowID AS KalaRowId, M.A_Code, M.K_Code, M.M_Code, M.Qty, MD.M_Name,
                MD.M_Desc
            FROM M_Resid M JOIN Model MD ON MD.M_Code = M.M_Code JOIN H_Ghabz G ON G.Id_Ghabz = M.ID_Resid
            WHERE G.NuGhabz <= -1 AND G.Type_ghabz = 0 AND M.K_Code = :K AND M.Resid_RowID = :R ORDER BY M.RowID)sql"_s,
                          uR"sql(
            SELECT C.RowID AS C_ColorRowId, C.MResid_RowID AS C_ModelRowId, C.A_Code, C.K_Code, C.M_Code, C.C_Code,
                C.Qty, CL.C_Name, CL.C_Desc
            FROM C_Resid C JOIN Color CL ON CL.C_Code = C.C_Code JOIN H_Ghabz G ON G.Id_Ghabz = C.ID_Resid
            WHERE G.NuGhabz <= -1 AND G.Type_ghabz = 0 AND C.K_Code = :K ORDER BY C.MResid_RowID)sql"_s,
                          p);
    case LineDetailsKind::By_Exp_Resid:
        ExpGrid->load(yearRows(uR"sql(
            SELECT E.BatchNo, E.Manu_Date, E.Manu_ShDate, E.Exp_Date, E.Exp_ShDate, E.Qty, E.Exp_Note
            FROM Exp_Resid E JOIN H_Ghabz G ON G.Id_Ghabz = E.ID_Resid
            WHERE G.NuGhabz <= -1 AND G.Type_ghabz = 0 AND E.K_Code = :K AND E.Resid_RowID = :R)sql"_s,
                               p));
        Label1->setText(kBatchesTitle);
        Pages->setCurrentWidget(TbExp);
        return;
    case LineDetailsKind::By_Serial_Resid:
        SerialGrid->load(yearRows(uR"sql(
            SELECT S.EWar, S.BWar, S.SerialNu, S.A_Code FROM S_Resid S JOIN H_Ghabz G ON G.Id_Ghabz = S.ID_Resid
            WHERE G.NuGhabz <= -1 AND G.Type_ghabz = 0 AND S.K_Code = :K AND S.Resid_RowID = :R)sql"_s,
                                  p));
        Label1->setText(kSerialsTitle);
        Pages->setCurrentWidget(TbSerial);
        return;
    default:
        return;
    }
}

// Shows up to five caption and value pairs for an item. Without FDM0 the captions are empty
// strings, but the values are still read.
void TFSeletedKala_Detail::ShowKalaPropertise(const QString& KalaCode)
{
    Label1->setText(u"نمايش جزئيات کالا"_s);
    Pages->setCurrentWidget(TbDetail);
    std::array<QString, 5> captions;
    if (FDM0)
        captions = FDM0->KalaPropertyCaptions;
    int shown = 0;
    // The count reveals pairs from the first onward: kind 3 gives 2, so pairs 0 and 1 show and the
    // rest stay hidden. A kind not listed shows none.
    switch (BusinessKind) {
    case 2:
    case 6:
    case 7:
    case 12:
        shown = 5;
        break;
    case 3:
        shown = 2;
        break;
    case 4:
    case 5:
        shown = 1;
        break;
    default:
        break;
    }
    // Values are cleared before the query, so an unknown item code leaves blanks and not the
    // values of an item shown earlier.
    for (int i = 0; i < 5; ++i) {
        LProp[i]->setText(captions[size_t(i)]);
        LProp[i]->setVisible(i < shown);
        TProp[i]->setVisible(i < shown);
        TProp[i]->clear();
    }
    // The outer joins keep the item's row when a property is unset and return null for its name;
    // an inner join would lose the other four as well.
    const engine::ResultSet r = yearRows(uR"sql(
        SELECT P1.KPr_Name AS PName1, P2.KPr_Name AS PName2, P3.KPr_Name AS PName3, P4.KPr_Name AS PName4,
            P5.KPr_Name AS PName5
        FROM KalaId K
        LEFT JOIN Kala_Prop1 P1 ON P1.KPr1_ID = K.K_PropID1
        LEFT JOIN Kala_Prop2 P2 ON P2.KPr2_ID = K.K_PropID2
        LEFT JOIN Kala_Prop3 P3 ON P3.KPr3_ID = K.K_PropID3
        LEFT JOIN Kala_Prop4 P4 ON P4.KPr4_ID = K.K_PropID4
        LEFT JOIN Kala_Prop5 P5 ON P5.KPr5_ID = K.K_PropID5
        WHERE K.K_Code = :K)sql"_s,
                                         {{u"K"_s, KalaCode}});
    if (r.isEmpty())
        return;
    // Values are read by position, so the SELECT must keep PName1 to PName5 in the order of TProp.
    // Hidden edits are filled too.
    for (int i = 0; i < 5; ++i)
        TProp[i]->setText(r.rows[0].value(i).toString());
}

// The form lives on the stack and must outlast the modal loop, so it is destroyed only after exec
// returns. A request for properties takes precedence over its kind.
void showLineDetails(const LineDetailsRequest& request)
{
    TFSeletedKala_Detail form(request.owner);
    form.LbKalaName->setText(request.kalaName);
    form.LbAnbarName->setText(request.anbarName);
    form.LbKalaQty->setText(QString::number(request.quantity));
    if (request.properties)
        form.ShowKalaPropertise(request.kalaCode);
    else {
        form.SKD_FormKind = request.kind;
        // Relies on the declaration order of LineDetailsKind: values up to PerSerial_Resid are
        // found by header id, later ones by item code. A new kind has to be declared on the right
        // side of that boundary, or it reaches the operation that does not serve it.
        if (int(request.kind) <= int(LineDetailsKind::PerSerial_Resid))
            form.ShowKalaDetail(request.lineRowId, request.header);
        else
            form.ShowKalaDetail_BYM(request.kalaCode, request.lineRowId);
    }
    ModalRunner::exec(form);
}

} // namespace stock
