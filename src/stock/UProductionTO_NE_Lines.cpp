// The production editor's material lines (adding through the goods picker and the line dialog, deleting,
// the variant viewers), its ordering party and its other credit accounts' panel.
#include "UProductionTO_NE.h"

#include "USelectKalaToGhabz.h"

#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TmpInvoiceStore.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ReportRows.h"
#include "server/stock/ProductionFormulas.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// The form name handed to AddTmpBillRecord and RunServerCall, so both calls are made under the
// same editor's name.
const QString kLinesEditorForm = u"TFProductionTO_NE"_s;
// Shown by both party pickers when the answer comes back as SK_NonSelected.
const QString kLinesNoParties = u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s;

// The connection is asked for on each call and not kept in a static, so a statement goes to the
// year that is active when it runs.
engine::Connection& productionLinesYear()
{
    return ActiveYearConnection().engineConnection();
}

// Gives -1 for a null view as well as for a grid with no current row; callers must test for a
// negative row before they read the model with it.
int productionLineRow(QTableView* view)
{
    return view && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

// The column name is spliced into the SQL because a bound parameter cannot stand for an
// identifier. It must therefore stay a literal in the code, as "Acc_Bedeh" and "Acc_Bestan" are,
// and never come from typed text. The query has no WHERE, so it counts on AutoCode being a one-row
// table.
QString productionHeading(const char* column)
{
    return productionLinesYear()
        .scalar(u"SELECT %1 FROM AutoCode"_s.arg(QLatin1String(column)))
        .toString()
        .trimmed();
}

// The counter-party picker on the parties' page, demanding the party's account under `demand`.
std::optional<TTarafHesabValue> pickProductionParty(const QString& demand, QWidget* owner)
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = demand;
    request.PartyKindFilter = PKF_All;
    request.owner = owner;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // Leaving the picker gives nullopt, which both callers take as "change nothing". An accepted
    // answer can still be SK_NonSelected, so a value here does not yet mean that a party was
    // chosen; the callers test that themselves.
    if (answer.modalResult != CPR_OK)
        return std::nullopt;
    return answer.Selected_TH;
}

// The line dialog as adding and changing a material fill it; false when the item is unknown. Answers
// whether the item is tracked by serial, batch or model.
bool prepareLineDialog(TFSelectKalaToGhabz& d, const QString& aCode, const QString& aName,
                       const QString& kCode, qint64 issueTmp, bool* tracked = nullptr)
{
    // The columns are read by position below, k[0] to k[5], so a change to the order of this
    // SELECT must be carried into every index.
    const engine::ResultSet item = productionLinesYear().query(uR"sql(
        SELECT K_Name1, K_NuInBox, Point_Flag, Serial_flag, Exp_Flag, Model_Flag FROM KalaId WHERE K_Code = :K)sql"_s,
                                                               {{u"K"_s, kCode}});
    if (item.isEmpty())
        return false;
    const engine::Row& k = item.rows[0];
    d.SelectedGhabzKind_ = SelectedGhabzKind::ToFZ;
    d.SelectedFzKind_ = SelectedFzKind::SFzK_Tovlid;
    d.documentKind = SF_FO;
    // The document kind is also kept in the shared data module. Both places get SF_FO here so that
    // they agree before the dialog runs.
    if (FDM1)
        FDM1->S_F_K = SF_FO;
    d.TmpGhabzId = issueTmp;
    d.OwnQtyCountsAsStock = true;
    d.Anbar_Code = aCode;
    d.SourceAnbarName = d.DestAnbarName = aName;
    d.SelectedKalaCode = kCode;
    d.SelectedKalaName = k[0].toString().trimmed();
    d.K_NuInBox = k[1].toDouble();
    // The unit value is taken for a quantity of 1; AddMaterial asks for the value again with the
    // quantity really entered before it stores a price.
    d.SelectedKalaArzesh = GetKalaUnitValue(kCode, 1).raw();
    // An item with Point_Flag 1 takes three decimals, so 2.125 can be entered; any other flag
    // value leaves whole numbers only.
    d.setQuantityDecimals(k[2].toInt() == 1 ? 3 : 0);
    d.cxHeader2->setEnabled(k[3].toInt() == 1);
    d.cxHeader3->setEnabled(k[4].toInt() == 1);
    d.cxHeader4->setEnabled(k[5].toInt() == 1);
    // Only changing a line needs this answer, so adding leaves the pointer null. One flag of the
    // three is enough to make the item tracked.
    if (tracked)
        *tracked = k[3].toInt() == 1 || k[4].toInt() == 1 || k[5].toInt() == 1;
    return true;
}

} // namespace

// Searches the rows loaded in Others, not the database. RecordCreditLine uses it because the
// delete button stays usable while a line is being edited, so the row may be gone by the time the
// edit is confirmed.
bool TFProductionTO_NE::hasCreditRow(qint64 rowId) const
{
    for (int i = 0; i < Others->rowCount(); ++i)
        if (Others->value(i, u"RowID"_s).toLongLong() == rowId)
            return true;
    return false;
}

// Returning true swallows the event. That matters for Enter, which a QDialog would otherwise be
// free to use for pressing its default button; keys that match no branch go on to the base class.
bool TFProductionTO_NE::eventFilter(QObject* watched, QEvent* event)
{
    // A QLabel has no click signal, so the double click on the party's code or name is caught
    // here.
    if ((watched == Label3 || watched == Label17) && event->type() == QEvent::MouseButtonDblClick) {
        PickOrderClient();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter walks the header.
        const bool product = !L_KCode->text().isEmpty();
        // Always answers true so that a branch can move the focus and consume the key in one
        // return. A combo box also drops its list, ready for a choice.
        const auto moveTo = [](QWidget* next) {
            next->setFocus();
            if (auto* box = qobject_cast<QComboBox*>(next))
                box->showPopup();
            return true;
        };
        // The steps form two chains that meet in the note: Cx_NuTolid, EDTarikh, Co_Anbar,
        // Cx_Note, and OrderNum, OrderDate, Cx_PNum, Cx_Note. Without a product code, Enter in
        // Co_Anbar or OrderDate matches no branch and is not consumed.
        if (enter && watched == Cx_NuTolid)
            return moveTo(EDTarikh);
        if (enter && watched == EDTarikh)
            return moveTo(Co_Anbar);
        if (enter && watched == Co_Anbar && product)
            return moveTo(Cx_Note);
        if (enter && watched == OrderNum)
            return moveTo(OrderDate);
        if (enter && watched == OrderDate && product)
            return moveTo(Cx_PNum);
        if (enter && watched == Cx_PNum)
            return moveTo(Cx_Note);
        // The estimates: F5 refreshes their lines, Enter goes to them.
        if ((watched == Cx_UnitWage || watched == Cx_UnitOverload) && key->key() == Qt::Key_F5) {
            // The letter tells RefreshFromEstimate which estimate to read: W for the wage box, O
            // for the overload box. The same test on the watched box picks the grid for Enter
            // below.
            RefreshFromEstimate(watched == Cx_UnitWage ? u'W' : u'O');
            return true;
        }
        if (enter && (watched == Cx_UnitWage || watched == Cx_UnitOverload))
            return moveTo(watched == Cx_UnitWage ? GridWage : GridOverLoad);
        // Plus counts when it comes from the keypad or with Shift. A Key_Plus event with neither
        // modifier is let through.
        const bool plus = (key->key() == Qt::Key_Plus && key->modifiers().testFlag(Qt::KeypadModifier)) ||
                          (key->key() == Qt::Key_Plus && key->modifiers().testFlag(Qt::ShiftModifier));
        // LU_Hesab is read-only, so plus is free to open the picker. From there Enter leads
        // through amount and note, and Enter in the note records the line just as the SpTOk button
        // does.
        if (watched == LU_Hesab && plus) {
            PickCreditAccount();
            return true;
        }
        if (watched == LU_Hesab && enter) {
            Cx_TPrice->setFocus();
            return true;
        }
        if (watched == Cx_TPrice && enter) {
            EdTNote->setFocus();
            return true;
        }
        if (watched == EdTNote && enter) {
            RecordCreditLine();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Label3 holds the account code and Label17 the name; they are set or cleared together so that
// they never describe different parties. Cancelling the picker returns before either is touched.
void TFProductionTO_NE::PickOrderClient()
{
    const std::optional<TTarafHesabValue> chosen = pickProductionParty(productionHeading("Acc_Bedeh"), this);
    if (!chosen)
        return;
    if (chosen->TH_SelectedKind == SK_NonSelected) {
        tell(kLinesNoParties);
        Label3->clear();
        Label17->clear();
    } else {
        Label3->setText(chosen->TH_Dem_AccCode.trimmed());
        Label17->setText(chosen->TH_Name.trimmed());
    }
    // Reached after a choice and after a refusal alike, but only once a product is present.
    if (!L_KCode->text().isEmpty())
        Cx_PNum->setFocus();
}

// ---- materials ----

void TFProductionTO_NE::AddMaterial()
{
    // With nothing selected the combo's data is an invalid variant, which reads as an empty
    // string. The warehouse is needed first because the goods list, the dialog and the stored line
    // all take its code.
    const QString aCode = cxLookupAnbar->currentData().toString();
    if (aCode.isEmpty()) {
        tell(u"لطفا\" انبار را انتخاب نماييد."_s);
        cxLookupAnbar->setFocus();
        cxLookupAnbar->showPopup();
        return;
    }
    const std::optional<WarehouseGoodsChoice> picked =
        PickWarehouseGoods(aCode, QString(), this, WarehouseGoodsList::Materials);
    if (!picked)
        return;
    const QString kCode = picked->kCode;
    TFSelectKalaToGhabz d(this);
    if (!prepareLineDialog(d, aCode, cxLookupAnbar->currentText(), kCode, m_issueTmp))
        return;
    // Zero marks a line that has no row yet; EditMaterial passes the real RowID here for tracked
    // items.
    d.RecordId = 0;
    // A new line takes nothing back: only the warehouse's stock is available to it.
    d.SelectedKalaEditQty = 0;

    const quint8 action = CoOptions.RepeatedItemAction; // A 0, N 1, Q 2
    std::optional<TFSelectKalaToGhabz::ExistingLine> line;
    // With action 0 no search is made and each addition becomes a line of its own. Otherwise the
    // oldest line, by RowID, with the same warehouse and item in this document is offered to the
    // user.
    if (action != 0) {
        const engine::ResultSet rows =
            productionLinesYear().query(uR"sql(
            SELECT RowID, K_Qty1 FROM TmpDFactor WHERE Id = :T AND A_Code = :A AND K_Code = :K
            ORDER BY RowID LIMIT 1)sql"_s,
                                        {{u"T"_s, m_issueTmp}, {u"A"_s, aCode}, {u"K"_s, kCode}});
        if (!rows.isEmpty())
            line = TFSelectKalaToGhabz::ExistingLine{rows.rows[0][0].toDouble(), rows.rows[0][1].toDouble()};
    }
    const bool repeat = d.offerExistingLine(action, line);
    // The RowID travels through ExistingLine as a double, which is exact for whole numbers up to
    // 2^53, and is turned back into an integer for the UPDATE.
    const qint64 existing = line ? qint64(line->rowId) : 0;
    if (ModalRunner::exec(d) != 1)
        return;
    const double qty = d.CxQty->value();
    // Both the fixed option and the user's choice to repeat lead to a new line; the other case
    // overwrites the quantity of the line found above and does not add to it. With 5 on the line
    // and 3 entered, the line ends at 3.
    if (action == 0 || repeat) {
        lineentry::TmpBillLine l;
        l.tmpId = m_issueTmp;
        l.aCode = aCode;
        l.kCode = kCode;
        l.qty = qty;
        // The second quantity is derived from the first and the item's K_NuInBox. The UPDATE
        // branch recomputes it in the same way, so the two columns stay in step.
        l.qty2 = cartonCount(qty, d.K_NuInBox);
        l.price = GetKalaUnitValue(kCode, qty);
        l.kind = u"F"_s;
        // The models, batches and serials chosen in the line dialog go with the new line; a failure is told
        // there.
        if (!lineentry::AddTmpBillRecord(l, false, kLinesEditorForm).added)
            return;
    } else {
        // The existing line takes the new quantity; its price stays.
        productionLinesYear().exec(
            uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2 WHERE Id = :T AND RowID = :R)sql"_s,
            {{u"Q"_s, qty},
             {u"Q2"_s, cartonCount(qty, d.K_NuInBox)},
             {u"T"_s, m_issueTmp},
             {u"R"_s, existing}});
    }
    reloadLines();
    if (Materials->rowCount() > 0)
        GridMaterials->setCurrentIndex(Materials->index(Materials->rowCount() - 1, 0));
}

// Changes only the quantity of the current line: the item and warehouse are read from the row, the
// dialog opens filled with them, and ChangeMaterialQuantity stores the result.
void TFProductionTO_NE::EditMaterial()
{
    const int row = productionLineRow(GridMaterials);
    if (row < 0 || Materials->rowCount() == 0)
        return;
    // These values are copied out before the dialog runs, so the later steps depend on the RowID
    // and not on the row number still pointing at the same line.
    const qint64 rowId = Materials->value(row, u"RowID"_s).toLongLong();
    const QString aCode = Materials->value(row, u"A_Code"_s).toString().trimmed();
    const QString kCode = Materials->value(row, u"K_Code"_s).toString().trimmed();
    const double qty = Materials->value(row, u"K_Qty1"_s).toDouble();
    // The goods list follows the line's warehouse; an item the warehouse no longer lists opens nothing.
    if (cxLookupAnbar->currentData().toString() != aCode)
        cxLookupAnbar->setCurrentIndex(cxLookupAnbar->findData(aCode));
    if (productionLinesYear()
            .scalar(uR"sql(SELECT COUNT(*) FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code
                           WHERE I.A_Code = :A AND I.K_Code = :K AND K.Active = 1)sql"_s,
                    {{u"A"_s, aCode}, {u"K"_s, kCode}})
            .toLongLong() == 0)
        return;
    TFSelectKalaToGhabz d(this);
    bool tracked = false;
    if (!prepareLineDialog(d, aCode, Materials->value(row, u"A_Name"_s).toString().trimmed(), kCode,
                           m_issueTmp, &tracked))
        return;
    // The line's own quantity is given back to the stock it may take.
    d.SelectedKalaEditQty = qty;
    // Only a tracked item hands over its RowID; an untracked one passes 0, the same as a new line.
    d.RecordId = tracked ? double(rowId) : 0;
    // Comes after prepareLineDialog has set the decimals, since a spin box rounds a value to the
    // decimals it has when the value is set.
    d.CxQty->setValue(qty);
    d.Correct_Selected_Model = d.Correct_Selected_Exp = d.Correct_Selected_Serial = true;
    if (ModalRunner::exec(d) != 1)
        return;
    ChangeMaterialQuantity(rowId, d.CxQty->value());
    // The row number may have changed by now, so the line is looked up again by its RowID to make
    // it current.
    for (int r = 0; r < Materials->rowCount(); ++r)
        if (Materials->value(r, u"RowID"_s).toLongLong() == rowId)
            GridMaterials->setCurrentIndex(Materials->index(r, 0));
    GridMaterials->setFocus();
}

// The current row only names the item. The updates filter on document and K_Code, so every line of
// that item in the document moves, not just the selected one.
void TFProductionTO_NE::ChangeMaterialWarehouse()
{
    const int row = productionLineRow(GridMaterials);
    if (row < 0 || Materials->rowCount() == 0)
        return;
    const QString kCode = Materials->value(row, u"K_Code"_s).toString().trimmed();
    // The picker is made by name through the form registry and owned here. A null widget and one
    // that is not a QDialog both end as a null cast, so one test covers both.
    std::unique_ptr<QWidget> picker(CreateFormOrSayUnavailable(u"TFSelectAnbar"_s, this));
    auto* dialog = qobject_cast<QDialog*>(picker.get());
    if (!dialog)
        return;
    // The picker is known only as a QDialog, so data passes through properties and InitForm is
    // called by name. The item code has to be set before InitForm so that it is there when the
    // form fills itself.
    dialog->setProperty("KalaCode", kCode);
    QMetaObject::invokeMethod(dialog, "InitForm");
    if (ModalRunner::exec(*dialog) != 1)
        return;
    // A picker that sets no A_Code yields an empty string, and the lines then stay where they are.
    const QString aCode = dialog->property("A_Code").toString().trimmed();
    if (aCode.isEmpty())
        return;
    // The item's lines and the variants chosen for them move together: the correction checks them against
    // the new warehouse's stock.
    engine::Connection& db = productionLinesYear();
    const engine::Params p{{u"T"_s, m_issueTmp}, {u"K"_s, kCode}, {u"A"_s, aCode}};
    // The five updates are committed together. If only some took effect, lines and variants would
    // name different warehouses.
    engine::Transaction tx(db);
    for (const char* table : {"Tmp_Model", "Tmp_Exp", "Tmp_Serial"})
        db.exec(uR"sql(UPDATE %1 SET A_Code = :A WHERE TmpHeader_id = :T AND K_Code = :K
                       AND TmpDetail_RowId IN (SELECT RowID FROM TmpDFactor WHERE Id = :T AND K_Code = :K))sql"_s
                    .arg(QLatin1String(table)),
                p);
    // Colours hang on a model row through Model_RowId, not on the material line, so they are
    // reached by way of Tmp_Model and need their own statement.
    db.exec(uR"sql(UPDATE Tmp_Color SET A_Code = :A WHERE TmpHeader_Id = :T AND K_Code = :K
                   AND Model_RowId IN (SELECT AutoId FROM Tmp_Model WHERE TmpHeader_id = :T AND K_Code = :K))sql"_s,
            p);
    db.exec(uR"sql(UPDATE TmpDFactor SET A_Code = :A WHERE Id = :T AND K_Code = :K)sql"_s, p);
    tx.commit();
    reloadLines();
}

void TFProductionTO_NE::DeleteMaterial()
{
    const int row = productionLineRow(GridMaterials);
    if (row < 0 || Materials->rowCount() == 0)
        return;
    if (AskMessage(u"آيا مطمئن به حذف اين مواد اوليه هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // RowID picks the line and Id keeps the statement inside this document's temporary lines.
    productionLinesYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :T AND RowID = :R)sql"_s,
                               {{u"T"_s, m_issueTmp}, {u"R"_s, Materials->value(row, u"RowID"_s)}});
    reloadLines();
}

// Kind 0 means models, 1 batches and any other value serials. The same mapping is written twice,
// for the check and for the viewer, and both must change together. An item not tracked in the
// asked way opens nothing.
void TFProductionTO_NE::ShowMaterialVariants(int kind)
{
    const int row = productionLineRow(GridMaterials);
    if (row < 0)
        return;
    const QString kCode = Materials->value(row, u"K_Code"_s).toString().trimmed();
    const bool tracked = kind == 0   ? KalaHasModel(kCode, true)
                         : kind == 1 ? KalaHasExpDate(kCode, true)
                                     : KalaHasSerial(kCode, true);
    if (!tracked)
        return;
    LineDetailsRequest r;
    r.kind = kind == 0   ? LineDetailsKind::TmpModel
             : kind == 1 ? LineDetailsKind::TmpExp
                         : LineDetailsKind::TmpSerial;
    r.header = m_issueTmp;
    r.lineRowId = Materials->value(row, u"RowID"_s).toDouble();
    r.kalaName = Materials->value(row, u"K_Name1"_s).toString().trimmed();
    r.anbarName = Materials->value(row, u"A_Name"_s).toString().trimmed();
    r.quantity = Materials->value(row, u"K_Qty1"_s).toDouble();
    r.owner = this;
    ShowLineDetails(r);
}

// ---- other credit accounts ----

void TFProductionTO_NE::buildCreditPanel()
{
    // GridOther must already exist when this runs, because it is moved into the new panel and not
    // created here.
    TbAnotherHesab = new QWidget(this);
    TbAnotherHesab->setObjectName(u"TbAnotherHesab"_s);
    auto* page = new QVBoxLayout(TbAnotherHesab);
    auto* sections = new QHBoxLayout;
    auto* edit = new QPushButton(u"F4 = اصلاح "_s, TbAnotherHesab);
    edit->setObjectName(u"BtnEditCredit"_s);
    auto* remove = new QPushButton(u"F3 = حذف "_s, TbAnotherHesab);
    remove->setObjectName(u"BtnDeleteCredit"_s);
    sections->addWidget(edit);
    sections->addWidget(remove);
    sections->addStretch(1);
    page->addLayout(sections);
    GridOther->setParent(TbAnotherHesab);
    page->addWidget(GridOther, 1);
    auto* panel = new QHBoxLayout;
    LU_Hesab = new QLineEdit(TbAnotherHesab);
    LU_Hesab->setObjectName(u"LU_Hesab"_s);
    // The account can only come from the picker or from a recorded line. Read-only is permanent;
    // the enabled state is separate and serves as the lock while a line is edited.
    LU_Hesab->setReadOnly(true);
    BtnLU_Hesab = new QPushButton(u"+"_s, TbAnotherHesab);
    BtnLU_Hesab->setObjectName(u"BtnLU_Hesab"_s);
    LB_Hesab = new QLabel(TbAnotherHesab);
    LB_Hesab->setObjectName(u"LB_Hesab"_s);
    Cx_TPrice = new QLineEdit(TbAnotherHesab);
    Cx_TPrice->setObjectName(u"Cx_TPrice"_s);
    EdTNote = new QLineEdit(TbAnotherHesab);
    EdTNote->setObjectName(u"EdTNote"_s);
    SpTOk = new QPushButton(u"ثبت"_s, TbAnotherHesab);
    SpTOk->setObjectName(u"SpTOk"_s);
    SpTCancel = new QPushButton(u"انصراف"_s, TbAnotherHesab);
    SpTCancel->setObjectName(u"SpTCancel"_s);
    panel->addWidget(new QLabel(u"حساب :"_s, TbAnotherHesab));
    panel->addWidget(LU_Hesab, 2);
    panel->addWidget(BtnLU_Hesab);
    panel->addWidget(LB_Hesab, 1);
    panel->addWidget(new QLabel(u"مبلغ :"_s, TbAnotherHesab));
    panel->addWidget(Cx_TPrice, 1);
    panel->addWidget(new QLabel(u"شرح :"_s, TbAnotherHesab));
    panel->addWidget(EdTNote, 2);
    panel->addWidget(SpTOk);
    panel->addWidget(SpTCancel);
    page->addLayout(panel);
    // These three fields get their Enter and plus keys from eventFilter, so the filter goes on
    // only after they are created.
    for (QWidget* w : std::initializer_list<QWidget*>{LU_Hesab, Cx_TPrice, EdTNote})
        w->installEventFilter(this);
    connect(BtnLU_Hesab, &QPushButton::clicked, this, &TFProductionTO_NE::PickCreditAccount);
    connect(SpTOk, &QPushButton::clicked, this, &TFProductionTO_NE::RecordCreditLine);
    connect(SpTCancel, &QPushButton::clicked, this, &TFProductionTO_NE::CancelCreditLine);
    connect(edit, &QPushButton::clicked, this, &TFProductionTO_NE::EditCreditLine);
    connect(remove, &QPushButton::clicked, this, &TFProductionTO_NE::DeleteCreditLine);
}

// Clears the fields and lifts the lock set by EditCreditLine, but leaves HesabAction alone.
// Callers must put it back to HA_New themselves, or the next record would be taken as a change.
void TFProductionTO_NE::emptyCreditPanel()
{
    LU_Hesab->clear();
    LB_Hesab->clear();
    Cx_TPrice->clear();
    EdTNote->clear();
    LU_Hesab->setEnabled(true);
    BtnLU_Hesab->setEnabled(true);
}

void TFProductionTO_NE::PickCreditAccount()
{
    // A disabled field means a recorded line is being edited. Its account is fixed then, because
    // the update sends only amount and note.
    if (!LU_Hesab->isEnabled())
        return;
    const std::optional<TTarafHesabValue> chosen = pickProductionParty(productionHeading("Acc_Bestan"), this);
    if (!chosen)
        return;
    if (chosen->TH_SelectedKind == SK_NonSelected) {
        tell(kLinesNoParties);
        LU_Hesab->clear();
        LB_Hesab->clear();
        return;
    }
    // LU_Hesab shows the name for the reader, while LB_Hesab holds the account code that is
    // checked and stored.
    LU_Hesab->setText(chosen->TH_Name.trimmed());
    LB_Hesab->setText(chosen->TH_Dem_AccCode.trimmed());
    Cx_TPrice->setFocus();
}

// Account, amount and note are checked in that order; each refusal puts the focus on the field at
// fault and leaves the typed text in place.
void TFProductionTO_NE::RecordCreditLine()
{
    if (LB_Hesab->text().trimmed().isEmpty()) {
        tell(u"حساب  مورد نظر را مشخص نمائيد."_s);
        LU_Hesab->setFocus();
        return;
    }
    bool ok = true;
    // Thousands separators are dropped before parsing, so "1,250,000" becomes 1250000. An empty
    // field counts as 0 and passes the test below.
    const QString typed = Cx_TPrice->text().trimmed().remove(u',');
    const double amount = typed.isEmpty() ? 0 : typed.toDouble(&ok);
    if (!ok || amount < 0) {
        // A text that is no amount is refused as a negative one: nothing is recorded.
        tell(u"مبلغ نمي تواند کوچکتر از صفر باشد"_s);
        Cx_TPrice->setFocus();
        return;
    }
    if (EdTNote->text().trimmed().isEmpty()) {
        tell(u"شرح  را وارد نمائيد."_s);
        EdTNote->setFocus();
        return;
    }
    const Currency price = Currency::fromDouble(amount, Rounding::HalfEven);
    if (HesabAction == HA_New) {
        AddCostLine(u'A', LB_Hesab->text(), price, EdTNote->text().trimmed());
    } else if (!hasCreditRow(EditHesabID)) {
        // The edited row is no longer loaded, so there is nothing to update; cancelling also ends
        // the edit mode.
        tell(u"اطلاعات حساب مورد نظر در جدول موجود نمي باشد"_s);
        CancelCreditLine();
        return;
    } else {
        // The row is found by the RowID remembered in EditCreditLine.
        RunServerCall({kLinesEditorForm,
                       u"Up_TmpManf_LinkAcc;1"_s,
                       {{u"RowID"_s, EditHesabID},
                        {u"L_Price"_s, QVariant::fromValue(price)},
                        {u"L_Desc"_s, EdTNote->text().trimmed()}}});
        reloadLines();
        tell(u"اصلاح با موفقيت انجام شد."_s);
        // Back to new before the panel is emptied, so the next entry is added and does not
        // overwrite this row again.
        HesabAction = HA_New;
    }
    emptyCreditPanel();
    LU_Hesab->setFocus();
    RecalcProductionTotals();
}

// EditHesabID keeps its old value, which has no effect because it is read only when HesabAction is
// not HA_New.
void TFProductionTO_NE::CancelCreditLine()
{
    emptyCreditPanel();
    HesabAction = HA_New;
}

void TFProductionTO_NE::EditCreditLine()
{
    const int row = productionLineRow(GridOther);
    if (Others->rowCount() == 0 || row < 0) {
        tell(u"هيچ حسابي وجود ندارد."_s);
        return;
    }
    // An account still in the panel means an entry or another edit that was not recorded, so the
    // user is asked before it is overwritten. An amount or note alone does not raise the question.
    if ((!LU_Hesab->text().trimmed().isEmpty() || !LB_Hesab->text().trimmed().isEmpty()) &&
        AskMessage(u"اطلاعات وارد شده ثبت نشده اند .آيا مايل به ادامه کار هستيد؟"_s, MsgConfirmation,
                   MbYesNo) != MrYes)
        return;
    // Both fields get the account code here, whereas the picker puts the name in LU_Hesab.
    const QString account = Others->value(row, u"L_TAccCode"_s).toString().trimmed();
    LU_Hesab->setText(account);
    LB_Hesab->setText(account);
    // L_Price is stored as the raw integer of a Currency, so it must go through fromRaw; reading
    // it as a plain number would give the wrong scale.
    Cx_TPrice->setText(Currency::fromRaw(Others->value(row, u"L_Price"_s).toLongLong()).toString());
    EdTNote->setText(Others->value(row, u"L_Desc"_s).toString().trimmed());
    LU_Hesab->setEnabled(false);
    BtnLU_Hesab->setEnabled(false);
    Cx_TPrice->setFocus();
    // The id and the mode are set together: RecordCreditLine follows HA_Edit to the row named by
    // EditHesabID.
    EditHesabID = Others->value(row, u"RowID"_s).toLongLong();
    HesabAction = HA_Edit;
}

// Works on the grid's current row and not on the line in the panel. If that line is being edited,
// the panel stays filled and RecordCreditLine later finds the row missing.
void TFProductionTO_NE::DeleteCreditLine()
{
    const int row = productionLineRow(GridOther);
    if (Others->rowCount() == 0 || row < 0) {
        tell(u"هيچ حسابي وجود ندارد."_s);
        return;
    }
    if (AskMessage(u"مطمئن به حذف اين حساب از ليست هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    DeleteCostLine(Others->value(row, u"RowID"_s).toLongLong());
    tell(u"حساب مورد نظر از ليست حذف گرديد."_s);
}

} // namespace stock
