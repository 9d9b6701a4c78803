// The goods entry dialog's warehouse header, quick creation of master data, supply source, tax catalogue
// and picture.

#include "UKala_NE.h"

#include "GoodsRights.h"
#include "UAnbarId.h"
#include "UAnbarId_NE.h"
#include "UGroupItem_NE.h"
#include "UKalaProperty.h"
#include "USazandeh.h"
#include "Uunit.h"

#include "base/ErrorLog.h"
#include "core/access/UAccess.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareFormEntry.h"
#include "server/goods/MakerUnitProcedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{
// Handles the parts of the goods entry dialog that reach outside the item itself: its warehouse
// grid, creation of master data, the supply source, the tax catalogue and the picture. Warehouses,
// agreements and tax rows are read into result sets kept beside their widgets, and later handlers
// go from a widget row back to the matching result row, so the two must be filled together. Quick
// creation runs another dialog, reads the affected list again and then selects the new record. The
// supply source narrows step by step: source, supplier, agreement, then the share, and a change
// higher up clears what was chosen below it.
const QString kKalaNeAnbarForm = u"TFKala_NE"_s;
}

// ---- Warehouses -----------------------------------------------------------------------------------

void TFKala_NE::openAnbarList()
{
    TMSQuery q(ActiveYearConnection());
    // The visibility text is either ALL or a comma list. Blanks are removed and commas put round
    // both sides so that only whole codes match: "101, 205" becomes ",101,205,", which contains
    // ",101," but not ",10,". Codes are compared as text, so those sorting from '900' upwards stay
    // out of the grid.
    q.setSqlText(uR"sql(
            SELECT A_Code, A_Name, CtrlMojodi, M_PCode FROM AnbarId WHERE A_Code < '900' AND
            (UPPER(:Vis) = 'ALL' OR (',' || REPLACE(:Vis, ' ', '') || ',') LIKE ('%,' || A_Code || ',%'))
            ORDER BY A_Code)sql"_s);
    q.setParam(u"Vis"_s, UserAnbarVisibility.trimmed());
    q.open();
    m_anbar = q.rows();
    // Ticks live only in the grid, so they are collected by code before the rows are rebuilt. A
    // warehouse that was not in the grid before comes up unticked.
    QStringList ticked;
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (Grid2->item(r, 0)->checkState() == Qt::Checked)
            ticked << Grid2->item(r, 1)->text();
    // Grid row r and m_anbar row r are the same warehouse from here on; EditAnbarClick reads
    // m_anbar by the grid's current row, so sorting the grid alone would break it.
    Grid2->setRowCount(m_anbar.rowCount());
    for (int r = 0; r < m_anbar.rowCount(); ++r) {
        const QString code = m_anbar.value(r, u"A_Code"_s).toString();
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(ticked.contains(code) ? Qt::Checked : Qt::Unchecked);
        Grid2->setItem(r, 0, tick);
        auto* c = new QTableWidgetItem(code);
        c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid2->setItem(r, 1, c);
        auto* n = new QTableWidgetItem(m_anbar.value(r, u"A_Name"_s).toString());
        n->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid2->setItem(r, 2, n);
    }
}

void TFKala_NE::tickAllAnbar()
{
    for (int r = 0; r < Grid2->rowCount(); ++r)
        Grid2->item(r, 0)->setCheckState(Qt::Checked);
}

int TFKala_NE::anbarCount() const
{
    return Grid2->rowCount();
}

// A code that is not in the grid answers false, the same as an unticked one.
bool TFKala_NE::anbarTicked(const QString& aCode) const
{
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (Grid2->item(r, 1)->text() == aCode)
            return Grid2->item(r, 0)->checkState() == Qt::Checked;
    return false;
}

void TFKala_NE::setAnbarTicked(const QString& aCode, bool ticked)
{
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (Grid2->item(r, 1)->text() == aCode)
            Grid2->item(r, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Makes the row current so that currentAnbar returns this code afterwards; when the code is absent
// the current row is left as it was.
bool TFKala_NE::locateAnbar(const QString& aCode)
{
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (Grid2->item(r, 1)->text() == aCode) {
            Grid2->setCurrentCell(r, 2);
            return true;
        }
    return false;
}

QString TFKala_NE::currentAnbar() const
{
    const int r = Grid2->currentRow();
    // Without a current row the result is an empty string, which the edit and delete handlers take
    // as nothing to do.
    return r < 0 || r >= Grid2->rowCount() ? QString() : Grid2->item(r, 1)->text();
}

// Reads the grid again after a warehouse action. openAnbarList would carry the old ticks over, but
// tickAllAnbar then ticks each row, so a selection the user had narrowed does not survive.
void TFKala_NE::refreshAnbarAfterAction()
{
    // The data core's warehouse table follows every change made from here.
    if (FDM1 && FDM1->TAnbarID && FDM1->TAnbarID->active())
        FDM1->TAnbarID->refresh();
    openAnbarList();
    tickAllAnbar();
}

void TFKala_NE::NewAnbarClick()
{
    // The warehouse list's own creation: the same procedure calls, questions and visibility default.
    if (checkGoodsRight(GoodsOperation::WarehouseCreate)) {
        // The list form is created only to run its creation code and stays hidden. The inner block
        // destroys it before the grid is read again.
        TFAnbarId list(this);
        list.hide();
        list.NewClick();
    }
    refreshAnbarAfterAction();
}

void TFKala_NE::DeleteAnbarClick()
{
    if (!checkGoodsRight(GoodsOperation::WarehouseDelete))
        return;
    const QString aCode = currentAnbar();
    if (aCode.isEmpty())
        return;
    TFAnbarId list(this);
    list.hide();
    // The hidden list deletes its own current row, so it must first be moved to the warehouse
    // chosen here. If the code is not found there, nothing is deleted and the grid is just
    // refreshed.
    if (list.Grid->locate(u"A_Code"_s, aCode))
        list.DeleteClick();
    refreshAnbarAfterAction();
}

void TFKala_NE::EditAnbarClick()
{
    const QString aCode = currentAnbar();
    if (!checkGoodsRight(GoodsOperation::WarehouseEdit) || aCode.isEmpty()) {
        refreshAnbarAfterAction();
        return;
    }
    const int row = Grid2->currentRow();
    TFAnbarId_NE dialog(this);
    // The starting values come from the rows as last read, not from a new query.
    dialog.Edit1->setText(m_anbar.value(row, u"A_Name"_s).toString());
    dialog.setControlIndex(m_anbar.value(row, u"CtrlMojodi"_s).toBool() ? 1 : 0);
    const QVariant keeper = m_anbar.value(row, u"M_PCode"_s);
    if (!keeper.isNull())
        dialog.setKeeper(keeper.toString());
    if (dialog.showModal() != 1) {
        refreshAnbarAfterAction();
        return;
    }
    // The warehouse may have been deleted while the dialog was open, so the grid is read again
    // before saving. If the code is gone, the user is told, the first row becomes current and
    // nothing is written.
    openAnbarList();
    if (!locateAnbar(aCode)) {
        ShowInfoMessage(u"اطلاعات انبار مورد نظر حذف شده است"_s);
        if (Grid2->rowCount() > 0)
            Grid2->setCurrentCell(0, 2);
        tickAllAnbar();
        return;
    }
    const bool control = dialog.controlIndex() != 0;
    const QString keeperCode = dialog.keeperCode();
    engine::Connection& db = ActiveYearConnection().engineConnection();
    // The negative-stock test and the update run in one transaction, so no sale can drive a row below
    // zero between them; the keeper is stored with every edit, also one that switches stock control.
    bool refused = false;
    try {
        engine::Transaction tx(db);
        // The stored flag is read inside the transaction because the grid's copy may be old. Only
        // switching control from off to on is tested against negative stock: a warehouse already
        // under control can still be renamed or given another keeper with a row at -3, while one
        // without control is refused the switch.
        const QVariant stored =
            db.scalar(uR"sql(SELECT CtrlMojodi FROM AnbarId WHERE A_Code = :A)sql"_s, {{u"A"_s, aCode}});
        if (control && !stored.toBool() &&
            db.scalar(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = :A AND Mojodi < 0)sql"_s,
                      {{u"A"_s, aCode}})
                    .toInt() > 0) {
            // This path leaves the block without a commit and has written nothing; the message
            // waits until the transaction object is gone, so no transaction stays open behind a
            // message box.
            refused = true;
        } else {
            db.exec(uR"sql(
                UPDATE AnbarId SET A_Name = :N, CtrlMojodi = :C, M_PCode = :K
                WHERE A_Code = :A)sql"_s,
                    {{u"N"_s, dialog.warehouseName()},
                     {u"C"_s, control ? 1 : 0},
                     {u"K"_s, keeperCode.isEmpty() ? QVariant() : QVariant(keeperCode)},
                     {u"A"_s, aCode}});
            tx.commit();
        }
    } catch (const engine::EngineError& e) {
        LogFormError(kKalaNeAnbarForm, e);
        ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
        refreshAnbarAfterAction();
        return;
    }
    if (refused)
        ShowInfoMessage(u"اين انبار حاوي کالايي با موجودي منفي مي باشد.  نمي توان در اين حالت بر "
                        "روي انبار کنترل موجودي قرار داد"_s);
    else
        ShowInfoMessage(u"مشخصات انبار عوض شد"_s);
    refreshAnbarAfterAction();
    // The refresh rebuilds the rows, so the cursor is put back on the edited warehouse by its
    // code.
    locateAnbar(aCode);
}

// ---- Quick creation ---------------------------------------------------------------------------------

void TFKala_NE::S_GROUPClick()
{
    const QString code = CreateGroupFromGoodsDialog(this);
    if (code.isEmpty())
        return;
    // FormInit opens the group list again, so it has to run before selectGroup can find the new
    // code.
    FormInit();
    selectGroup(code);
    groupChosen();
}

void TFKala_NE::S_ITEMSClick()
{
    const QString code = CreateSectionFromGoodsDialog(this, groupCode());
    if (code.isEmpty())
        return;
    // The list is read again and the new section chosen in it, with no drop-down in between: a list left
    // dropped down took the next click (and key) for itself, so a press of a button did nothing.
    reloadSections();
    selectSection(code);
    sectionChosen();
}

void TFKala_NE::S_SAZANDEHClick()
{
    // The maker list's own creation (right, dialog, procedure and messages).
    const QString before = makerCode();
    TMSQuery last(ActiveYearConnection());
    last.setSqlText(uR"sql(SELECT MAX(Sz_ID) AS N FROM Sazandeh)sql"_s);
    last.open();
    const int lastId = last.fieldByName(u"N"_s).asInteger();
    {
        TFSazandeh list(this);
        list.hide();
        list.NewClick();
    }
    loadLookup(LookupSazandeh, uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY SZ_Name)sql"_s,
               u"M_Code"_s, u"SZ_Name"_s);
    TMSQuery made(ActiveYearConnection());
    made.setSqlText(uR"sql(SELECT M_Code FROM Sazandeh WHERE Sz_ID > :Id ORDER BY Sz_ID DESC)sql"_s);
    made.setParam(u"Id"_s, lastId);
    made.open();
    selectMaker(made.isEmpty() ? before : made.fieldByName(u"M_Code"_s).asString());
}

void TFKala_NE::PropertyClick(int index)
{
    TFKalaProperty form(this);
    // Buttons count from 0 and property types from 1, so the first button opens type 1.
    form.KalaProperty_Type = TKalaPropertyType(index + 1);
    form.FormShow();
    const int result = form.showModal();
    // The lists are read again even when the form is cancelled, since values may have been changed
    // while it was open. The selection must follow the reload, because it looks the key up in the
    // new list.
    loadProperties();
    if (result == 1 && form.SelectedKey.isValid())
        CoProp[size_t(index)]->setCurrentIndex(CoProp[size_t(index)]->findData(form.SelectedKey));
}

void TFKala_NE::SP_UnitClick()
{
    // The unit right is the same record in every edition; a counter-sale edition adds its own.
    // The procedure's refusals stand for the same two duplicates.
    static const Refusals<> refusals{
        {
            {server::goods::UnitCodeTaken, u"کد واحد نمي توان تکراري باشد"_s},
            {server::goods::UnitNameTaken, u"نام واحد نمي توان تکراري باشد"_s},
        },
        DbInsertErrorText(),
    };
    const NewUnitCall call = CallNewUnitDialog(this, kKalaNeAnbarForm, refusals);
    // Nothing was sent to the server, so there is neither a message nor a list to refresh.
    if (!call.called)
        return;
    if (call.refused) {
        ShowInfoMessage(call.text);
        return;
    }
    ShowInfoMessage(u"واحد جديد با موفقيت ايجاد شد"_s);
    // The unit lists must be read before selectUnit1, which can only choose a unit already in its
    // list.
    refreshUnits();
    // The list drops down on the unit just made: leaving it without a choice keeps that unit.
    if (call.returnValue > 0 && selectUnit1(call.returnValue))
        unit1Chosen();
    dropDown(LookupUnit1);
}

// ---- Supply source and consignment ----------------------------------------------------------------

bool TFKala_NE::externalSource() const
{
    return Rz_PKind->checkedId() == 1;
}

void TFKala_NE::openSuppliers()
{
    // Both tables must exist in the year's database. Otherwise the supplier list stays empty, and
    // agreementTicked uses the same flag to avoid querying them.
    m_consignmentReady = yearHasTable(u"BoExhibitors"_s) && yearHasTable(u"BoAgree"_s);
    LookUp_BExh->clear();
    if (!m_consignmentReady)
        return;
    // Only suppliers with at least one agreement are listed, whether or not it is in force; the
    // dates are tested later, in agreementTicked.
    loadLookup(LookUp_BExh, uR"sql(
                   SELECT ExhRID, ExhCode, ExhName FROM BoExhibitors WHERE ExhRID IN
                   (SELECT ExhID FROM BoAgree) ORDER BY ExhName)sql"_s,
               u"ExhRID"_s, u"ExhName"_s, {}, u"ExhCode"_s);
}

// Switches the pages between own and consigned goods. It also clears the tax tick and both rates
// in either direction, even when the source is unchanged, so values to be kept must be set after
// this call.
void TFKala_NE::setExternalSource(bool external)
{
    Rz_PKind->button(external ? 1 : 0)->setChecked(true);
    if (external) {
        openSuppliers();
        PConsignment->setVisible(true);
        PKind->setVisible(false);
        // A consigned item is always of kind 0, goods, so the kind is set and its buttons locked.
        R_Kind->button(0)->setChecked(true);
        for (QAbstractButton* b : R_Kind->buttons())
            b->setEnabled(false);
    } else {
        PConsignment->setVisible(false);
        PKind->setVisible(true);
        // Going back to the internal source frees the kinds except button 3, service, which stays
        // disabled.
        for (QAbstractButton* b : R_Kind->buttons())
            b->setEnabled(b != R_Kind->button(3));
        LookUp_BExh->setCurrentIndex(-1);
        RzCheckBox1->setChecked(false);
        // Called directly because unticking a box that is already unticked emits no signal, and
        // the agreement list must be emptied either way.
        agreementTicked(false);
    }
    Ch_KalaHasTax->setChecked(false);
    Ed_TaxRate->setValue(0);
    Ed_DutyRate->setValue(0);
    Ch_KalaHasTax->setEnabled(!external);
    Ed_TaxRate->setEnabled(false);
    Ed_DutyRate->setEnabled(false);
}

bool TFKala_NE::selectSupplier(int exhRid)
{
    LookUp_BExh->setCurrentIndex(LookUp_BExh->findData(exhRid));
    // Agreements belong to one supplier, so a change of supplier drops the tick and the list. An
    // unknown id leaves no supplier chosen and gives false.
    RzCheckBox1->setChecked(false);
    agreementTicked(false);
    return LookUp_BExh->currentIndex() >= 0;
}

void TFKala_NE::agreementTicked(bool on)
{
    extlBoothAgree->clear();
    m_agreements = {};
    // Without a supplier there is nothing to list agreements for, so the tick is taken back and
    // the panel stays disabled.
    if (on && LookUp_BExh->currentIndex() < 0) {
        RzCheckBox1->setChecked(false);
        on = false;
    }
    PAgree->setEnabled(on);
    if (!on || !m_consignmentReady)
        return;
    // Only agreements in force today, by the server's clock.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
            SELECT a.BoAg_Id, a.BoAg_Num, a.ExhID, a.ExhCode, a.BoothID, a.AgAzDate, a.AgTaDate, a.BoAgKind,
            CASE a.BoAgKind WHEN 'F' THEN 'مقدار ثابت' WHEN 'P' THEN 'درصد فروش' ELSE 'ثابت و درصد' END AS
            AgKind,
            CASE a.PayPeriodUnit WHEN 'D' THEN 'روزانه' ELSE 'ماهیانه' END AS PUnit, a.BoAg_AccDaramad,
            e.ExhName, b.BoName, b.BoNu FROM BoAgree a JOIN BoExhibitors e ON e.ExhRID = a.ExhID
            LEFT JOIN BoBooth b ON b.BoothID = a.BoothID WHERE a.ExhID = :Exh AND :Now BETWEEN a.AgAzDate AND
            a.AgTaDate
            ORDER BY a.BoAg_Num)sql"_s);
    q.setParam(u"Exh"_s, LookUp_BExh->currentData().toInt());
    q.setParam(u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s));
    q.open();
    m_agreements = q.rows();
    // The box is filled in the order of m_agreements because selectAgreement uses the box index as
    // the row number there.
    for (int r = 0; r < m_agreements.rowCount(); ++r)
        extlBoothAgree->addItem(m_agreements.value(r, u"BoAg_Num"_s).toString() + u" - "_s +
                                    m_agreements.value(r, u"AgKind"_s).toString(),
                                m_agreements.value(r, u"BoAg_Id"_s));
    // Qt makes the first item added to an empty box current; this removes that choice so the user
    // has to pick an agreement.
    extlBoothAgree->setCurrentIndex(-1);
}

bool TFKala_NE::selectAgreement(int boAgId)
{
    extlBoothAgree->setCurrentIndex(extlBoothAgree->findData(boAgId));
    const int r = extlBoothAgree->currentIndex();
    if (r < 0)
        return false;
    lblAgreeKind->setText(m_agreements.value(r, u"BoName"_s).toString());
    const QString kind = m_agreements.value(r, u"BoAgKind"_s).toString();
    // Kinds P and B carry a share per item, so its kind and value can be entered; for other kinds
    // both boxes are locked. The value returns to 0 with each newly chosen agreement.
    const bool share = kind == u"P" || kind == u"B";
    Cx_BoothKalaValueKind->setEnabled(share);
    Cx_BoothKalaPrice->setEnabled(share);
    Cx_BoothKalaPrice->setValue(0);
    return true;
}

// Sets the value box to the chosen share kind: percent runs to 100 with one decimal, a fixed
// amount to 1e15 with no decimals and with thousands separators. After the last lines both kinds
// accept 0, which stands for not yet entered.
void TFKala_NE::shareKindChosen(int index)
{
    Cx_BoothKalaValueKind->setCurrentIndex(index);
    if (index == 0) {
        Cx_BoothKalaPrice->setRange(1, 100);
        Cx_BoothKalaPrice->setDecimals(1);
        Cx_BoothKalaPrice->setGroupSeparatorShown(false);
    } else {
        Cx_BoothKalaPrice->setRange(0, 1e15);
        Cx_BoothKalaPrice->setDecimals(0);
        Cx_BoothKalaPrice->setGroupSeparatorShown(true);
    }
    // Reset after the range, which would otherwise raise 0 to the percent's minimum.
    Cx_BoothKalaPrice->setMinimum(0);
    Cx_BoothKalaPrice->setValue(0);
}

// ---- Tax catalogue --------------------------------------------------------------------------------

void TFKala_NE::openTaxCatalogue()
{
    // Emptied first, so with the local store closed or the query failing the panel still opens,
    // with no rows instead of those from an earlier opening.
    m_tax = {};
    if (FDM2 && FDM2->LocalStoreOpen()) {
        QSqlQuery q(FDM2->FDConnection1());
        q.setForwardOnly(true);
        if (q.exec(uR"sql(SELECT ID, "Desc", Taxable, Tax FROM TaxKalaExcel ORDER BY RowID)sql"_s)) {
            m_tax.columns = {u"ID"_s, u"Desc"_s, u"Taxable"_s, u"Tax"_s};
            while (q.next())
                m_tax.rows.append({q.value(0), q.value(1), q.value(2), q.value(3)});
        }
    }
    PTax->setVisible(true);
    filterTaxCatalogue(Cx_TKala->text());
    Cx_TKala->setFocus();
}

void TFKala_NE::filterTaxCatalogue(const QString& text)
{
    // Each word must occur somewhere in the description, in any order and letter case; "milk low"
    // finds "Low fat milk". An empty text has no words, so it shows the whole catalogue.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_taxShown.clear();
    for (int r = 0; r < m_tax.rowCount(); ++r) {
        const QString desc = m_tax.value(r, u"Desc"_s).toString();
        bool all = true;
        for (const QString& w : words)
            all = all && desc.contains(w, Qt::CaseInsensitive);
        // m_taxShown maps grid rows to catalogue rows: if rows 2 and 5 match, it holds {2, 5}, and
        // chooseTaxRow(1) reads catalogue row 5.
        if (all)
            m_taxShown << r;
    }
    TaxGrid->setRowCount(int(m_taxShown.size()));
    for (int i = 0; i < m_taxShown.size(); ++i) {
        const int r = m_taxShown[i];
        TaxGrid->setItem(i, 0, new QTableWidgetItem(m_tax.value(r, u"ID"_s).toString()));
        TaxGrid->setItem(i, 1, new QTableWidgetItem(m_tax.value(r, u"Desc"_s).toString()));
        TaxGrid->setItem(i, 2,
                         new QTableWidgetItem(m_tax.value(r, u"Taxable"_s).toBool() ? u"بله"_s : u"خير"_s));
        TaxGrid->setItem(i, 3, new QTableWidgetItem(m_tax.value(r, u"Tax"_s).toString()));
    }
}

int TFKala_NE::taxCatalogueShown() const
{
    return int(m_taxShown.size());
}

bool TFKala_NE::chooseTaxRow(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_taxShown.size())
        return false;
    const int r = m_taxShown[shownRow];
    Cx_TaxCode->setText(m_tax.value(r, u"ID"_s).toString());
    Cx_TaxName->setText(m_tax.value(r, u"Desc"_s).toString());
    Ch_KalaHasTax->setChecked(m_tax.value(r, u"Taxable"_s).toBool());
    const double tax = m_tax.value(r, u"Tax"_s).toDouble();
    // The catalogue gives one total, while the dialog splits it into tax and duty. A split that
    // already adds up is kept: 6 and 3 stay for a catalogue value of 9, but a value of 10 is
    // entered as 10 and 0.
    if (tax != Ed_TaxRate->value() + Ed_DutyRate->value()) {
        Ed_TaxRate->setValue(tax);
        Ed_DutyRate->setValue(0);
    }
    // Once the rates come from the catalogue they are no longer edited by hand.
    PRates->setEnabled(false);
    Pages->setCurrentWidget(PageTax);
    PTax->setVisible(false);
    ShowInfoMessage(u"انتساب شناسه کالا بدرستی انجام شد ."_s);
    return true;
}

// ---- Picture --------------------------------------------------------------------------------------

bool TFKala_NE::loadPicture(const QString& path)
{
    // The picture is already in the box when its size is tested, so a refusal below has to clear
    // it again.
    if (!Image1->loadFile(path))
        return false;
    if (!yearHasTable(u"Options_WebStore"_s))
        return true;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT ws_KalaHeight, ws_KalaWidth FROM Options_WebStore ORDER BY R_ID)sql"_s);
    q.open();
    if (q.isEmpty())
        return true;
    const QImage image = QImage::fromData(Image1->bytes());
    const double h = q.fieldByName(u"ws_KalaHeight"_s).asFloat();
    const double w = q.fieldByName(u"ws_KalaWidth"_s).asFloat();
    // A limit of 0 or less is not applied, and a picture exactly at the limit passes. With height
    // 500 and width 0, a picture 2000 wide and 500 high is accepted, one 501 high is refused.
    if ((h > 0 && image.height() > h) || (w > 0 && image.width() > w)) {
        ShowInfoMessage(u"سايز تصوير انتخابي با اندازه هاي تعيين شده در تنظيمات وب سايت فروشگاهي "
                        "مطابقت ندارد"_s);
        Image1->clear();
        return false;
    }
    return true;
}

} // namespace goods
