/*
 * Shows three linked lists: visitors, the agreements of the current visitor and the commission
 * ranges of the current agreement. Control runs downward: a new current row in one list re-reads
 * the list below it, and a full read starts at the top and ends with the ranges. The handlers
 * follow one path: check the right, check that the needed row is there, run a TFRoutesale_NE page
 * or a delete, then read the list again. New visitors and new agreements are also looked up
 * afterwards, so that the grid stands on them. The key of the current row is the only link between
 * the lists, and an empty key stands for no row.
 */
#include "UVisitors.h"

#include "RowCommands.h"
#include "URoutesale_NE.h"
#include "URoutesale_NEShared.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ReadOnlyList.h"
#include "server/parties/DistributionProcedures.h"
#include "server/parties/VisitorAgreements.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

namespace sp = server::parties;
using Kind = gridkit::ListRows::Kind;

// Serves as the object name, as the form key of the grid menus and, through objectName(), as the
// form named in the save calls. It differs from the class name "TFVisitors" under which the form
// is registered.
const QString kVisitorsForm = u"FVisitors"_s;

// Tells the user about a missing right itself, so a caller only has to return on false. The
// handlers call it first, before a dialog is built or a row is looked at.
bool visitorRight(TypeItem item)
{
    if (CurrentAccess.F_Visitor.contains(item))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

// Pairs each refusal code of the save with its text. The lambda accepts VisitorSaved alone, so any
// other code counts as a refusal. New and edit share this table because both call VX_Save_Visitor.
const Refusals<> kSaveVisitorRefusals{
    {{sp::VisitorCodeTaken, u"اين کد قبلا استفاده شده است ."_s},
     {sp::VisitorCodeInvalid, u"کد بازارياب نمي تواند از 999999 بزرگتر باشد."_s},
     {sp::VisitorIncomplete, u"اطلاعات بازارياب کامل نيست."_s},
     {sp::VisitorMissing, u"داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"_s}},
    u"ثبت با مشكل مواجه شد"_s,
    [](int code) { return code == sp::VisitorSaved; },
};

// Agreements and regions that still use a visitor block its delete, and each has its own text.
// Only VisitorDeleted counts as success.
const Refusals<> kDelVisitorRefusals{
    {{sp::VisitorDeleteMissing, u"عمل حذف با مشكل مواجه شد"_s},
     {sp::VisitorHasAgreements, u"براي اين بازارياب قرارداد ثبت شده است . امكان حذف وجود ندارد"_s},
     {sp::VisitorServesRegions, u"اين بازارياب در جدول نواحي استفاده شده است . امكان حذف وجود ندارد"_s}},
    u"عمل حذف با مشكل مواجه شد"_s,
    [](int code) { return code == sp::VisitorDeleted; },
};

// Only the code "OC", with padding trimmed off, is the end-of-period kind. Every other value, an
// empty one included, is shown as the immediate kind. This changes the display alone: openRange
// still compares the field's own value with "OC".
QString calcTypeText(const QVariant& v)
{
    return v.toString().trimmed() == u"OC" ? u"آتی"_s : u"آنی"_s;
}

// The name becomes the grid's name and the suffix goes with the form key to the grid menu. The
// title is copied into the lambda because the menu can ask for it long after this function has
// returned.
QTableView* visitorGrid(QWidget* parent, const QString& name, gridkit::ListRows* rows, const QString& suffix,
                        const QString& title)
{
    QTableView* view = gridkit::newReadOnlyList(parent, name, rows);
    gridkit::installGridMenu(*view, {kVisitorsForm, suffix, [title] { return title; }});
    return view;
}

// The button belongs to the parent widget, while the row only places it, so the caller needs no
// delete.
QPushButton* visitorButton(QWidget* parent, QHBoxLayout* row, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    row->addWidget(b);
    return b;
}

// The visitor's boxes as VX_Save_Visitor takes them.
engine::Params visitorParams(const TFRoutesale_NE& d, bool isNew)
{
    // The code goes out empty when a new visitor still carries the proposed code, and
    // NewVisitorClick then takes the real one from the call's output. A code typed by the user, or
    // the code of an edited visitor, is sent trimmed. "New" is 1 for a create and 0 for a change.
    return {{u"V_Code"_s, isNew && d.visitorCodeIsProposal() ? QString() : d.cx_code->text().trimmed()},
            {u"New"_s, isNew ? 1 : 0},
            {u"V_Name"_s, d.Cx_Name->text().trimmed()},
            {u"V_Famil"_s, d.Cx_Famil->text().trimmed()},
            {u"V_NCode"_s, d.Cx_NCode->text().trimmed()},
            {u"V_Tel"_s, d.Cx_Tel->text().trimmed()},
            {u"V_Mobile"_s, d.Cx_Mobil->text().trimmed()},
            {u"V_Address"_s, d.Cx_Add->text().trimmed()},
            {u"V_Title"_s, d.Cx_Title->text().trimmed()},
            {u"V_IsActive"_s, d.visitorActive() ? 1 : 0}};
}

} // namespace

TFVisitors::TFVisitors(QWidget* parent) : QWidget(parent)
{
    setObjectName(kVisitorsForm);
    setWindowTitle(u"تعريف بازاريابها و قراردادهاي آنها"_s);
    // Closing deletes the form, so it must be created with new, as the registered factory does,
    // and nobody may keep using the pointer after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    // The columns list only what the grid shows. The query also brings V_Address and V_Title,
    // which EditVisitorClick reads by field name. A status of 1 is shown as active and anything
    // else as inactive.
    VisitorRows = new gridkit::ListRows({{u"کد بازارياب"_s, u"V_Code"_s},
                                         {u"نام بازارياب"_s, u"V_Name"_s},
                                         {u"نام پدر"_s, u"V_Famil"_s},
                                         {u"کد ملي"_s, u"V_NCode"_s},
                                         {u"همراه"_s, u"V_Mobile"_s},
                                         {u"تلفن"_s, u"V_Tel"_s},
                                         {u"وضعيت"_s, u"V_IsActive"_s, Kind::Text,
                                          [](const QVariant& v) { return v.toInt() == 1 ? u"فعال"_s : u"راکد"_s; }}},
                                        {}, this);
    // windowTitle() is read here, once, as the title for the grid's menu, so the window title has
    // to be set before this line.
    GridVisitors = visitorGrid(this, u"cxGrid1"_s, VisitorRows, u"cxGrid1"_s, windowTitle());
    auto* visitorBar = new QHBoxLayout;
    auto* newVisitor = visitorButton(this, visitorBar, u"جديد    F2"_s);
    auto* editVisitor = visitorButton(this, visitorBar, u"اصلاح    F4"_s);
    auto* delVisitor = visitorButton(this, visitorBar, u"حذف    F3"_s);
    visitorBar->addStretch();
    layout->addLayout(visitorBar);
    layout->addWidget(GridVisitors, 2);

    // The query also selects V_KindOfWageID and OC_ValueKind. They are not columns here, but
    // EditAgreementClick needs them to fill its dialog.
    AgreementRows = new gridkit::ListRows({{u"شماره قرارداد"_s, u"AgreeCode"_s},
                                           {u"از تاريخ"_s, u"AzDate"_s},
                                           {u"تا تاريخ"_s, u"TaDate"_s},
                                           {u"نوع محاسبه"_s, u"CalcType"_s, Kind::Text, calcTypeText},
                                           {u"نوع پورسانت"_s, u"WK_Name"_s},
                                           {u"حقوق ثابت"_s, u"fixWage"_s, Kind::Money},
                                           {u"هدف فروش"_s, u"SaleTargetInPeriod"_s},
                                           {u"شرح"_s, u"AgreeNote"_s}},
                                          {}, this);
    GridAgreements = visitorGrid(this, u"cxGrid2"_s, AgreementRows, u"cxGrid2"_s, u"قراردادهاي بازارياب"_s);
    auto* agreementBar = new QHBoxLayout;
    agreementBar->addWidget(new QLabel(u"قراردادهاي بازارياب :"_s, this));
    auto* newAgreement = visitorButton(this, agreementBar, u"قرارداد جديد    Ctrl+N"_s);
    auto* editAgreement = visitorButton(this, agreementBar, u"اصلاح قرارداد    Ctrl+E"_s);
    agreementBar->addStretch();
    layout->addLayout(agreementBar);
    layout->addWidget(GridAgreements, 1);

    RangeRows = new gridkit::ListRows({{u"از مبلغ"_s, u"AzValue"_s, Kind::Money},
                                       {u"تا مبلغ"_s, u"TaValue"_s, Kind::Money},
                                       {u"نوع پورسانت"_s, u"WK_Name"_s},
                                       {u"گروههاي مشتريان"_s, u"GuyGroupList"_s, Kind::Text,
                                        [](const QVariant& v) {
                                            // The stored word "ALL" stands for all customers. Any
                                            // other value is a comma-separated list of group ids
                                            // and is shown as it is stored.
                                            return v.toString() == u"ALL" ? u"همه مشتريان"_s : v.toString();
                                        }}},
                                      {}, this);
    GridRanges = visitorGrid(this, u"cxGrid3"_s, RangeRows, u"cxGrid3"_s, u"بازه هاي پورسانت"_s);
    auto* rangeBar = new QHBoxLayout;
    rangeBar->addWidget(new QLabel(u"بازه هاي پورسانت قرارداد پايان دوره :"_s, this));
    auto* newRange = visitorButton(this, rangeBar, u"بازه جديد"_s);
    auto* editRange = visitorButton(this, rangeBar, u"اصلاح بازه"_s);
    auto* delRange = visitorButton(this, rangeBar, u"حذف بازه"_s);
    auto* back = visitorButton(this, rangeBar, u"بازگشت    Esc"_s);
    rangeBar->addStretch();
    layout->addLayout(rangeBar);
    layout->addWidget(GridRanges, 1);

    connect(newVisitor, &QPushButton::clicked, this, &TFVisitors::NewVisitorClick);
    connect(editVisitor, &QPushButton::clicked, this, &TFVisitors::EditVisitorClick);
    connect(delVisitor, &QPushButton::clicked, this, &TFVisitors::DeleteVisitorClick);
    connect(newAgreement, &QPushButton::clicked, this, &TFVisitors::NewAgreementClick);
    connect(editAgreement, &QPushButton::clicked, this, &TFVisitors::EditAgreementClick);
    connect(newRange, &QPushButton::clicked, this, &TFVisitors::NewRangeClick);
    connect(editRange, &QPushButton::clicked, this, &TFVisitors::EditRangeClick);
    connect(delRange, &QPushButton::clicked, this, &TFVisitors::DeleteRangeClick);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    // The shortcuts call the same handlers as the buttons, so the right and row checks in those
    // handlers cover both ways in.
    addFormShortcut(this, Qt::Key_F2, [this] { NewVisitorClick(); });
    addFormShortcut(this, Qt::Key_F4, [this] { EditVisitorClick(); });
    addFormShortcut(this, Qt::Key_F3, [this] { DeleteVisitorClick(); });
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_N), [this] { NewAgreementClick(); });
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_E), [this] { EditAgreementClick(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { close(); });
    // A view has a selection model only once its model is set, so this comes after the grids are
    // made. Setting another model on a grid would replace the selection model and cut this link.
    connect(GridVisitors->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { readAgreements(); });
    connect(GridAgreements->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { readRanges(); });
    // Comes last because the read fills all three lists and moves their current rows, which needs
    // the grids and the links above.
    readVisitors();
}

// Returns an empty text when the grid has no current row, and callers take that as "nothing
// chosen". Trimming keeps padded codes from failing a comparison such as the one with "OC".
QString TFVisitors::currentField(const QTableView* view, const gridkit::ListRows* rows, const QString& field)
{
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? rows->value(current.row(), field).toString().trimmed() : QString();
}

QString TFVisitors::currentVisitor() const
{
    return currentField(GridVisitors, VisitorRows, u"V_Code"_s);
}

QString TFVisitors::currentAgreement() const
{
    return currentField(GridAgreements, AgreementRows, u"AgreeCode"_s);
}

QString TFVisitors::currentCalcType() const
{
    return currentField(GridAgreements, AgreementRows, u"CalcType"_s);
}

// VaOc_rid comes with the query without being a grid column. With no current row the empty text
// converts to 0, which stands for no range.
qint64 TFVisitors::currentRange() const
{
    return currentField(GridRanges, RangeRows, u"VaOc_rid"_s).toLongLong();
}

// Reads all visitors from the active year's database and tries to stay on the same visitor. If
// that one is gone, the first row becomes current.
void TFVisitors::readVisitors()
{
    // The code has to be taken before setRows replaces the rows, since it is read through the
    // current row.
    const QString kept = currentVisitor();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT V_Code, V_Name, V_Famil, V_NCode, V_Mobile, V_Tel, V_Address, V_Title, V_IsActive FROM Visitor
        ORDER BY V_Code)sql"_s);
    q.open();
    VisitorRows->setRows(q.rows());
    if (!locateVisitor(kept) && VisitorRows->rowCount() > 0)
        GridVisitors->setCurrentIndex(VisitorRows->index(0, 0));
    // Needed even after the row was set: with no visitors left, nothing else would bring the two
    // lower lists up to date.
    readAgreements();
}

// Returns false and leaves the current row alone when the code is empty or not in the list. An
// empty code is never searched for.
bool TFVisitors::locateVisitor(const QString& code)
{
    const int row = code.isEmpty() ? -1 : VisitorRows->findRow(u"V_Code"_s, code);
    if (row < 0)
        return false;
    GridVisitors->setCurrentIndex(VisitorRows->index(row, 0));
    // Setting the row that is already current sends no signal, so the agreements are read here
    // explicitly.
    readAgreements();
    return true;
}

// Keeps the current agreement if the new list still has it, otherwise goes to the first one. After
// a change of visitor the old number is normally absent, so the earliest agreement by AzDate
// becomes current. The left join keeps agreements whose wage kind has no row in WageKind.
void TFVisitors::readAgreements()
{
    const QString kept = currentAgreement();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT A.AgreeCode, A.AzDate, A.TaDate, A.CalcType, W.WK_Name, A.fixWage, A.SaleTargetInPeriod, A.AgreeNote,
               A.V_KindOfWageID, A.OC_ValueKind, A.PaidPeriodKind
        FROM Visitor_Agreement A LEFT JOIN WageKind W ON W.WK_ID = A.V_KindOfWageID
        WHERE A.V_Code = :V ORDER BY A.AzDate)sql"_s);
    // With no current visitor this is an empty code, so the query looks for agreements under an
    // empty V_Code.
    q.setParam(u"V"_s, currentVisitor());
    q.open();
    AgreementRows->setRows(q.rows());
    if (!locateAgreement(kept) && AgreementRows->rowCount() > 0)
        GridAgreements->setCurrentIndex(AgreementRows->index(0, 0));
    readRanges();
}

// Works as locateVisitor does, one level down: a hit also reads the ranges, while a miss changes
// nothing and returns false.
bool TFVisitors::locateAgreement(const QString& number)
{
    const int row = number.isEmpty() ? -1 : AgreementRows->findRow(u"AgreeCode"_s, number);
    if (row < 0)
        return false;
    GridAgreements->setCurrentIndex(AgreementRows->index(row, 0));
    readRanges();
    return true;
}

// Unlike the two reads above, this one does not return to the former row: the lowest range becomes
// current after every read. VaOc_rid settles the order of ranges that start at the same amount.
void TFVisitors::readRanges()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT R.AzValue, R.TaValue, W.WK_Name, R.GuyGroupList, R.VaOc_rid, R.WageID
        FROM Visitor_AgreementOC R LEFT JOIN WageKind W ON W.WK_ID = R.WageID
        WHERE R.VAgreeCode = :A ORDER BY R.AzValue, R.VaOc_rid)sql"_s);
    // Without a current agreement the empty number converts to 0, so the query asks for the ranges
    // of agreement 0.
    q.setParam(u"A"_s, currentAgreement().toLongLong());
    q.open();
    RangeRows->setRows(q.rows());
    if (RangeRows->rowCount() > 0)
        GridRanges->setCurrentIndex(RangeRows->index(0, 0));
}

void TFVisitors::NewVisitorClick()
{
    if (!visitorRight(TypeItem::TI_Create))
        return;
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::TB_Visitor);
    dialog.setVisitorMode(TFRoutesale_NE::VisitorMode::Create);
    dialog.setWindowTitle(u"ايجاد بازارياب"_s);
    // Any result other than 1 means the dialog was left without acceptance, and nothing is sent.
    if (ModalRunner::exec(dialog) != 1)
        return;
    const auto outcome =
        CallServer({objectName(), u"VX_Save_Visitor;1"_s, visitorParams(dialog, true)}, kSaveVisitorRefusals);
    if (!StoredOrTold(outcome))
        return;
    // The code comes from the call's output and not from the dialog, because a proposed code was
    // sent empty.
    const QString code = outcome.output(u"V_Code"_s).toString();
    // The read returns to the visitor that was current before, so a separate step moves the grid
    // to the new one.
    readVisitors();
    locateVisitor(code);
    ShowInfoMessage(u"بازارياب با كد %1 ثبت شد"_s.arg(code));
}

// Fills the visitor page from the list's row instead of asking the server again, so the dialog
// shows the visitor as last read. The later read returns to the same visitor by its code.
void TFVisitors::EditVisitorClick()
{
    if (!visitorRight(TypeItem::TI_Edit))
        return;
    const QModelIndex current = GridVisitors->currentIndex();
    if (!current.isValid()) {
        ShowInfoMessage(nothingToEditText());
        return;
    }
    const int row = current.row();
    auto field = [&](const char* name) { return VisitorRows->value(row, QString::fromLatin1(name)).toString(); };
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::TB_Visitor);
    dialog.setVisitorMode(TFRoutesale_NE::VisitorMode::Mod);
    dialog.setWindowTitle(u"اصلاح بازارياب"_s);
    // The check reads the code box in both modes.
    dialog.cx_code->setText(field("V_Code"));
    dialog.T_CODE->setText(field("V_Code"));
    dialog.Cx_Name->setText(field("V_Name"));
    dialog.Cx_Famil->setText(field("V_Famil"));
    dialog.Cx_NCode->setText(field("V_NCode"));
    dialog.Cx_Tel->setText(field("V_Tel"));
    dialog.Cx_Mobil->setText(field("V_Mobile"));
    dialog.Cx_Add->setText(field("V_Address"));
    dialog.Cx_Title->setText(field("V_Title"));
    dialog.setVisitorActive(VisitorRows->value(row, u"V_IsActive"_s).toInt() == 1);
    if (ModalRunner::exec(dialog) != 1)
        return;
    const auto outcome =
        CallServer({objectName(), u"VX_Save_Visitor;1"_s, visitorParams(dialog, false)}, kSaveVisitorRefusals);
    if (!StoredOrTold(outcome))
        return;
    readVisitors();
    ShowInfoMessage(u"اصلاح با موفقيت انجام شد"_s);
}

void TFVisitors::DeleteVisitorClick()
{
    if (!visitorRight(TypeItem::TI_Delete))
        return;
    DeleteCurrentRow(this, currentVisitor(), u"VX_Del_Visitor;1"_s, u"V_Code"_s, kDelVisitorRefusals,
                     [this] { readVisitors(); });
}

void TFVisitors::NewAgreementClick()
{
    if (!visitorRight(TypeItem::TI_Create))
        return;
    // The visitor is taken once, before the dialog opens, and the new agreement is tied to that
    // code.
    const QString visitor = currentVisitor();
    if (visitor.isEmpty()) {
        ShowInfoMessage(u"ابتدا بازارياب را انتخاب نمائيد."_s);
        return;
    }
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::Tb_Agreement);
    dialog.setWindowTitle(u"ايجاد قرارداد بازارياب"_s);
    // The visitor and the action are set before the lookups are opened, and EditAgreementClick
    // keeps the same order.
    dialog.VisitorCode = visitor;
    dialog.AgreementAction = TFRoutesale_NE::AA_New;
    dialog.openAgreementLookups();
    // The dialog stores the agreement itself.
    if (ModalRunner::exec(dialog) != 1)
        return;
    // This read stays on the agreement that was current before. The next step moves to the stored
    // one and reads its ranges.
    readAgreements();
    locateAgreement(dialog.storedAgreeCode());
}

// Number and calculation kind are shown but locked, so an edit can change neither. The other
// values come from the list's row, partly from fields the grid does not show. The page stores the
// change itself, so only a read follows.
void TFVisitors::EditAgreementClick()
{
    if (!visitorRight(TypeItem::TI_Edit))
        return;
    const QModelIndex current = GridAgreements->currentIndex();
    if (!current.isValid()) {
        ShowInfoMessage(nothingToEditText());
        return;
    }
    const int row = current.row();
    auto field = [&](const char* name) { return AgreementRows->value(row, QString::fromLatin1(name)); };
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::Tb_Agreement);
    dialog.setWindowTitle(u"اصلاح قرارداد بازارياب"_s);
    dialog.VisitorCode = currentVisitor();
    dialog.AgreementAction = TFRoutesale_NE::AA_Edit;
    dialog.openAgreementLookups();
    dialog.Cx_AgreeCode->setText(field("AgreeCode").toString());
    dialog.Cx_AgreeCode->setEnabled(false);
    dialog.CX_BDate->setText(field("AzDate").toString());
    dialog.Cx_EDate->setText(field("TaDate").toString());
    // The buttons are numbered 1 for "OC" and 0 for everything else, the same split that
    // calcTypeText makes.
    dialog.setCalcType(field("CalcType").toString().trimmed() == u"OC" ? 1 : 0);
    dialog.Rz_CalcType0->setEnabled(false);
    dialog.Rz_CalcType1->setEnabled(false);
    dialog.setAgreementWageKind(field("V_KindOfWageID").toLongLong());
    dialog.Cx_Note->setText(field("AgreeNote").toString());
    routesale::setAmount(dialog.Cx_FixPrice, gridkit::moneyValueOf(field("fixWage")));
    // The sales target is read as a whole number and turned into a Currency of that many units,
    // unlike the fixed wage, which goes through moneyValueOf.
    routesale::setAmount(dialog.Edt_SaleTarget, Currency::fromUnits(field("SaleTargetInPeriod").toLongLong()));
    dialog.setNetBasis(field("OC_ValueKind").toInt() != 0);
    if (ModalRunner::exec(dialog) != 1)
        return;
    readAgreements();
}

// Serves both new and edit. The checks run in order: the right, then an agreement of kind "OC",
// then, for an edit only, a current range. A range can thus be opened neither without an agreement
// nor under an immediate one.
void TFVisitors::openRange(bool change)
{
    if (!visitorRight(change ? TypeItem::TI_Edit : TypeItem::TI_Create))
        return;
    if (currentAgreement().isEmpty() || currentCalcType() != u"OC") {
        ShowInfoMessage(u"بازه پورسانت تنها براي قرارداد پايان دوره تعريف مي شود."_s);
        return;
    }
    if (change && !GridRanges->currentIndex().isValid()) {
        ShowInfoMessage(nothingToEditText());
        return;
    }
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::Tb_AddOCAgreeConditon);
    dialog.setWindowTitle(u"بازه پورسانت قرارداد"_s);
    dialog.AgreeCode = currentAgreement().toLongLong();
    dialog.AgreementAction = change ? TFRoutesale_NE::AA_Edit : TFRoutesale_NE::AA_New;
    dialog.openRangeLookups();
    if (change) {
        const int row = GridRanges->currentIndex().row();
        dialog.AgreeOcCode = currentRange();
        const Currency from = gridkit::moneyValueOf(RangeRows->value(row, u"AzValue"_s));
        const Currency to = gridkit::moneyValueOf(RangeRows->value(row, u"TaValue"_s));
        // Two zero amounts mean a range without limits, and the page keeps its default choice. One
        // amount is enough to switch: 0 to 5000 ticks RzValue1 and fills both boxes.
        if (from.raw() != 0 || to.raw() != 0) {
            dialog.RzValue1->setChecked(true);
            routesale::setAmount(dialog.Cx_AzValue, from);
            routesale::setAmount(dialog.Cx_TaVAlue, to);
        }
        const QString groups = RangeRows->value(row, u"GuyGroupList"_s).toString().trimmed();
        // Only a list of ids switches the page to chosen groups. A stored "3, 7,,12" ticks groups
        // 3, 7 and 12: empty parts are skipped and blanks around an id are trimmed.
        if (groups != u"ALL") {
            dialog.rzrdgrp1_1->setChecked(true);
            for (const QString& id : groups.split(u',', Qt::SkipEmptyParts))
                dialog.setGroupTicked(id.trimmed().toLongLong(), true);
        }
        dialog.setRangeWageKind(RangeRows->value(row, u"WageID"_s).toLongLong());
    }
    if (ModalRunner::exec(dialog) != 1)
        return;
    readRanges();
}

void TFVisitors::NewRangeClick()
{
    openRange(false);
}

void TFVisitors::EditRangeClick()
{
    openRange(true);
}

// Removes the current range by its VaOc_rid, which is 0 when there is none. The refusal list is
// empty, so every code except RangeDeleted leads to the one general text.
void TFVisitors::DeleteRangeClick()
{
    if (!visitorRight(TypeItem::TI_Delete))
        return;
    // The range's delete says nothing after it: the list shows it.
    DeleteCurrentRow(
        this, currentRange(), u"VX_Del_VisitorAgreemnetOC;1"_s, u"VaOc_rid"_s,
        Refusals<>{{}, u"عمل حذف با مشكل مواجه شد"_s, [](int code) { return code == sp::RangeDeleted; }},
        [this] { readRanges(); }, {MsgConfirmation, false});
}

void registerVisitorForms()
{
    // The factory creates the form with new, which its delete-on-close setting requires.
    RegisterFormClass(u"TFVisitors"_s, [](QWidget* owner) { return new TFVisitors(owner); });
}

} // namespace parties
