/*
 * Edits the production formula of a single product and keeps it through server procedures.
 * LoadProduct reads the formula, its material rows and its cost rows from the active year's
 * database into two editable tables and remembers the formula's id. SaveFormula turns the tables
 * back into two result sets and sends them with the header amounts in one call, so nothing is
 * written row by row. DeleteFormula works on the remembered id, which is why a load or a
 * successful save must come before it. Server answers are turned into messages, and the last one
 * stays in lastMessage.
 */
#include "UProductFormula.h"

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/stock/ProductionFormulas.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// This key serves twice: the form is registered under it, and each server call made here names it
// as its origin.
const QString kFormulaForm = u"TFProductFormula"_s;

// The connection is asked for at each use and not stored, so a query goes to the year that is
// active at that moment.
engine::Connection& formulaYear()
{
    return ActiveYearConnection().engineConnection();
}

// The column count comes from the captions, so the caption list alone fixes the layout that the
// load and save code then addresses by index.
QTableWidget* formulaTable(QWidget* parent, const QString& name, const QStringList& captions)
{
    auto* t = new QTableWidget(0, int(captions.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(captions);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
}

// A cell nobody has filled has no item at all, as in a freshly inserted row, so the null test is
// needed; such a cell reads as an empty string.
QString formulaCell(QTableWidget* t, int row, int col)
{
    return t->item(row, col) ? t->item(row, col)->text().trimmed() : QString();
}

// The table takes ownership of the new item and deletes the one it replaces. The row must already
// be inserted.
void setFormulaCell(QTableWidget* t, int row, int col, const QString& text)
{
    t->setItem(row, col, new QTableWidgetItem(text));
}

} // namespace

TFProductFormula::TFProductFormula(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FProductFormula"_s);
    setWindowTitle(u"فرمول توليد محصول"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(820, 560);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdProduct = new QLineEdit(this);
    EdProduct->setObjectName(u"EdProduct"_s);
    const auto money = [this](const char* name) {
        auto* e = new QDoubleSpinBox(this);
        e->setObjectName(QString::fromLatin1(name));
        // A QDoubleSpinBox stops at 99.99 by default, so without a higher maximum a wage of 250000
        // would be cut down when set. The default minimum of 0 stays, which keeps negative amounts
        // out.
        e->setMaximum(1e15);
        e->setDecimals(0);
        e->setGroupSeparatorShown(true);
        return e;
    };
    EdMasterRate = new QDoubleSpinBox(this);
    EdMasterRate->setObjectName(u"EdMasterRate"_s);
    EdMasterRate->setDecimals(3);
    EdMasterRate->setMaximum(1e9);
    EdMasterRate->setValue(1);
    EdUnitWage = money("EdUnitWage");
    EdUnitOverload = money("EdUnitOverload");
    EdAccHazineh = new QLineEdit(this);
    EdAccHazineh->setObjectName(u"EdAccHazineh"_s);
    form->addRow(u"کد محصول :"_s, EdProduct);
    form->addRow(u"تعداد محصول هر بار توليد :"_s, EdMasterRate);
    form->addRow(u"دستمزد هر بار توليد :"_s, EdUnitWage);
    form->addRow(u"سربار هر بار توليد :"_s, EdUnitOverload);
    form->addRow(u"حساب هزينه :"_s, EdAccHazineh);
    root->addLayout(form);
    root->addWidget(new QLabel(u"مواد مصرفي"_s, this));
    // The column order is a contract: LoadProduct fills columns 0 to 2 straight from its query and
    // SaveFormula reads them back by the same numbers.
    GridMaterials = formulaTable(this, u"GridMaterials"_s, {u"کد کالا"_s, u"کد انبار"_s, u"مقدار هر بار"_s});
    root->addWidget(GridMaterials, 1);
    auto* addMaterial = new QPushButton(u"سطر جديد مواد"_s, this);
    root->addWidget(addMaterial);
    root->addWidget(new QLabel(u"حساب هاي هزينه"_s, this));
    GridCosts =
        formulaTable(this, u"GridCosts"_s,
              {u"کد حساب"_s, u"شرح"_s, u"سهم (درصد)"_s, u"نوع (W دستمزد / O سربار)"_s, u"فعال (1/0)"_s});
    root->addWidget(GridCosts, 1);
    auto* addCost = new QPushButton(u"سطر جديد هزينه"_s, this);
    root->addWidget(addCost);
    auto* buttons = new QHBoxLayout;
    BtnSave = new QPushButton(u"ثبت"_s, this);
    BtnSave->setObjectName(u"BtnSave"_s);
    BtnDelete = new QPushButton(u"حذف فرمول"_s, this);
    BtnDelete->setObjectName(u"BtnDelete"_s);
    auto* back = new QPushButton(u"بازگشت"_s, this);
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnDelete);
    buttons->addStretch(1);
    buttons->addWidget(back);
    root->addLayout(buttons);
    connect(addMaterial, &QPushButton::clicked, this,
            [this] { GridMaterials->insertRow(GridMaterials->rowCount()); });
    // A new cost row starts as active, with "1" in column 4. The other cells stay without items
    // until the user types in them.
    connect(addCost, &QPushButton::clicked, this, [this] {
        const int r = GridCosts->rowCount();
        GridCosts->insertRow(r);
        setFormulaCell(GridCosts, r, 4, u"1"_s);
    });
    // Finishing the product code reloads the whole form, so rows typed but not saved are dropped.
    // LoadProduct's own setText() does not emit editingFinished, so this does not call itself
    // again.
    connect(EdProduct, &QLineEdit::editingFinished, this, [this] { LoadProduct(EdProduct->text()); });
    connect(BtnSave, &QPushButton::clicked, this, &TFProductFormula::SaveFormula);
    connect(BtnDelete, &QPushButton::clicked, this, &TFProductFormula::DeleteFormula);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void TFProductFormula::tell(const QString& text)
{
    lastMessage = text;
    ShowInfoMessage(text);
}

// Clears the id and both tables first, then fills them if the product has a formula. The later
// queries depend on the id found by the first one.
void TFProductFormula::LoadProduct(const QString& kCode)
{
    const QString k = kCode.trimmed();
    EdProduct->setText(k);
    // Zero means that no formula is loaded. It is reset before the query so that DeleteFormula
    // cannot act on the previous product's formula when this one has none.
    m_formulaId = 0;
    GridMaterials->setRowCount(0);
    GridCosts->setRowCount(0);
    const engine::ResultSet f = formulaYear().query(uR"sql(
        SELECT MFFormula_ID, MFF_UnitWage, MFF_UnitOverload, MFF_AccHazineh FROM ManfFormula
        WHERE MFF_MasterCode = :K ORDER BY MFFormula_ID LIMIT 1)sql"_s,
                                                    {{u"K"_s, k}});
    if (f.isEmpty())
        return;
    m_formulaId = f.rows[0][0].toLongLong();
    // Amounts are stored as raw integers; fromRaw() gives them back their scale before they are
    // shown.
    EdUnitWage->setValue(Currency::fromRaw(f.rows[0][1].toLongLong()).toDouble());
    EdUnitOverload->setValue(Currency::fromRaw(f.rows[0][2].toLongLong()).toDouble());
    EdAccHazineh->setText(f.rows[0][3].toString().trimmed());
    const engine::ResultSet m = formulaYear().query(uR"sql(
        SELECT SectorCode, SectorACode, SectorRate, MasterRate FROM KalaSector
        WHERE MasterCode = :K AND ChangeKind = 'TO' AND MFFormulaID = :F ORDER BY SectorCode)sql"_s,
                                                    {{u"K"_s, k}, {u"F"_s, m_formulaId}});
    // The first three selected columns match the table's columns. The fourth, the batch quantity,
    // is repeated on each material row in the database, so it goes to the header box and the last
    // row read decides it.
    for (int i = 0; i < m.rowCount(); ++i) {
        GridMaterials->insertRow(i);
        for (int c = 0; c < 3; ++c)
            setFormulaCell(GridMaterials, i, c, m.rows[i][c].toString().trimmed());
        EdMasterRate->setValue(m.rows[i][3].toDouble());
    }
    const engine::ResultSet c = formulaYear().query(uR"sql(
        SELECT ManfF_HAccCode, ManfF_HDesc, ManfF_HRatio, ManfF_HazinehKind, ManfF_AccCodeIsActive
        FROM ManfFormulaHazine WHERE ManfFormula_ID = :F ORDER BY RowID)sql"_s,
                                                    {{u"F"_s, m_formulaId}});
    for (int i = 0; i < c.rowCount(); ++i) {
        GridCosts->insertRow(i);
        for (int col = 0; col < 5; ++col)
            setFormulaCell(GridCosts, i, col, c.rows[i][col].toString().trimmed());
    }
}

// Translates the server's refusal codes for SaveFormula. A code without its own text falls to the
// general failure message, so a new server code still produces an answer for the user.
QString TFProductFormula::SaveRefusalText(int code)
{
    using namespace server::stock;
    switch (code) {
    case FormulaNoProduct:
        return u"کد محصول معتبر نيست."_s;
    case FormulaBadBatch:
        return u"تعداد محصول هر بار توليد بايد بيشتر از صفر و دستمزد و سربار منفي نباشد."_s;
    case FormulaBadMaterial:
        return u"يکي از سطرهاي مواد مصرفي معتبر نيست (کالا، انبار يا مقدار)."_s;
    case FormulaBadCost:
        return u"يکي از حساب هاي هزينه معتبر نيست."_s;
    case FormulaNoMaterials:
        return u"هيچ مواد مصرفي براي فرمول وارد نشده است."_s;
    case FormulaPartItemRow:
        return u"اين کالا قبلاً جزء کالاي محصول تعريف شده است."_s;
    default:
        return u"ثبت فرمول با خطا مواجه شد."_s;
    }
}

// Holding either the create or the edit right is enough, because the same server call covers a new
// and a changed formula. Returns true only after the server's FormulaSaved answer.
bool TFProductFormula::SaveFormula()
{
    if (!CurrentAccess.F_ProductFurmula.contains(TypeItem::TI_Create) &&
        !CurrentAccess.F_ProductFurmula.contains(TypeItem::TI_Edit)) {
        tell(NoAccessText());
        return false;
    }
    // Rows without an item code are skipped, so blank rows left in the table do no harm. A
    // quantity that is not a number converts to 0 and is sent as such, leaving the verdict on it
    // to the server.
    engine::ResultSet materials;
    materials.columns = QStringList{u"K_Code"_s, u"A_Code"_s, u"SectorRate"_s};
    for (int i = 0; i < GridMaterials->rowCount(); ++i)
        if (!formulaCell(GridMaterials, i, 0).isEmpty())
            materials.rows << engine::Row{formulaCell(GridMaterials, i, 0), formulaCell(GridMaterials, i, 1),
                                          formulaCell(GridMaterials, i, 2).toDouble()};
    engine::ResultSet costs;
    costs.columns = QStringList{u"Acc_Code"_s, u"Desc"_s, u"Ratio"_s, u"Kind"_s, u"Active"_s};
    // The same skipping applies to rows without an account code. Any text but "0" in the last
    // column counts as active, so a cell left blank goes out as true.
    for (int i = 0; i < GridCosts->rowCount(); ++i)
        if (!formulaCell(GridCosts, i, 0).isEmpty())
            costs.rows << engine::Row{formulaCell(GridCosts, i, 0), formulaCell(GridCosts, i, 1),
                                      formulaCell(GridCosts, i, 2).toDouble(), formulaCell(GridCosts, i, 3),
                                      formulaCell(GridCosts, i, 4) != u"0"};
    const CallOutcome r = RunServerCall(
        {kFormulaForm,
         u"Save_ManfFormula;1"_s,
         {{u"K_Code"_s, EdProduct->text().trimmed()},
          {u"MasterRate"_s, EdMasterRate->value()},
          {u"UnitWage"_s, QVariant::fromValue(Currency::fromDouble(EdUnitWage->value(), Rounding::HalfEven))},
          {u"UnitOverload"_s,
           QVariant::fromValue(Currency::fromDouble(EdUnitOverload->value(), Rounding::HalfEven))},
          {u"AccHazineh"_s, EdAccHazineh->text().trimmed()},
          {u"Materials"_s, QVariant::fromValue(materials)},
          {u"Costs"_s, QVariant::fromValue(costs)}}});
    // The answer is examined in order: an abandoned call ends quietly, a failed one shows its own
    // text, and only then does the procedure's return code mean anything.
    if (r.abandoned)
        return false;
    if (r.failed()) {
        tell(r.text);
        return false;
    }
    if (r.returnValue() != server::stock::FormulaSaved) {
        tell(SaveRefusalText(r.returnValue()));
        return false;
    }
    // Keeping the returned id lets the user delete the formula right after saving it, without
    // loading the product again.
    m_formulaId = r.output(u"MFFormula_ID"_s).toLongLong();
    tell(u"فرمول محصول با موفقيت ثبت شد."_s);
    return true;
}

// Needs the delete right and a loaded formula; with id 0 it returns false without asking the
// server.
bool TFProductFormula::DeleteFormula()
{
    if (!CurrentAccess.F_ProductFurmula.contains(TypeItem::TI_Delete)) {
        tell(NoAccessText());
        return false;
    }
    if (m_formulaId == 0)
        return false;
    const CallOutcome r =
        RunServerCall({kFormulaForm, u"Del_ManfFormula;1"_s, {{u"MFFormula_ID"_s, m_formulaId}}});
    if (r.failed() || r.abandoned) {
        if (!r.text.isEmpty())
            tell(r.text);
        return false;
    }
    if (r.returnValue() == server::stock::FormulaDeleteInUse) {
        tell(u"از اين فرمول سند توليد صادر شده است. امکان حذف وجود ندارد"_s);
        return false;
    }
    if (r.returnValue() != server::stock::FormulaDeleted)
        return false;
    tell(u"فرمول حذف شد."_s);
    // Loading again empties the tables and resets the id, so a second press does not send the
    // deleted id.
    LoadProduct(EdProduct->text());
    return true;
}

// The form gets the caller's owner as its Qt parent, which then deletes it. Must run before the
// form is opened by name.
void registerProductFormulaForm()
{
    RegisterFormClass(kFormulaForm, [](QWidget* owner) -> QWidget* { return new TFProductFormula(owner); });
}

} // namespace stock
