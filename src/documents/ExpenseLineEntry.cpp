// The line entry of an expense invoice's temporary copy: the warehouse, the ways to add a line, the
// repeated-item rule, the change and the delete of a line and its variant rows.
#include "ExpenseLineEntry.h"

#include "base/Currency.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ExpenseLineDialog.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <utility>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace documents
{

namespace
{

// The connection is asked for on each call instead of being stored, so the reads and writes of
// temporary lines below go to whichever year is active at that moment.
engine::Connection& fzLinesYear()
{
    return ActiveYearConnection().engineConnection();
}

// The characters the item search box does not take.
bool fzDroppedCharacter(QChar c)
{
    static const QString dropped = u"!#$%()*+/@\\^|~"_s;
    return dropped.contains(c);
}

// Quantity in cartons, to three decimals; 0 for an item without a box size.
double fzCartons(double qty, double nuInBox)
{
    // With 12 in a box, 7 units give 7 / 12 = 0.58333, which times 1000 rounds to 583 and comes
    // back as 0.583. The zero test has to come first, because a floating-point division by 0 would
    // yield infinity or NaN and end up in K_Qty2.
    return nuInBox == 0 ? 0 : std::round(qty / nuInBox * 1000) / 1000;
}

QVariant fzMoneyParam(const Currency& c)
{
    // The variant carries the Currency object itself rather than a double, so a price is not
    // turned into binary floating point on its way into the statement.
    return QVariant::fromValue(c);
}

// The dimensions the dialog gave (0 when 0).
struct FzDimensions {
    double width, height, num;
};
FzDimensions dimensionsOf(const ExpenseLineAnswer& a)
{
    // The struct is filled by position: width, height, num. The temporary line's queries list
    // height before width, so the two orders must not be mixed up when a field is added.
    return {a.width, a.height, a.num};
}

} // namespace

// Stores its arguments and does nothing else: no signal is connected and no line is read, so the
// grid is filled by the first readLines(). The widget pointers and the functions in Rules are used
// long after this call, so whatever they refer to has to outlive this object.
ExpenseLineEntry::ExpenseLineEntry(Widgets widgets, Rules r, QObject* parent)
    : QObject(parent), w(widgets), rules(std::move(r))
{
}

int ExpenseLineEntry::lineCount() const
{
    return w.rows->rowCount();
}

QVariant ExpenseLineEntry::lineValue(int row, const QString& field) const
{
    return w.rows->value(row, field);
}

// A row outside 0 to lineCount() - 1 leaves the selection as it is. AddExpenseLine() relies on
// this: on an empty table it passes lineCount() - 1, which is -1.
void ExpenseLineEntry::selectLine(int row)
{
    // By the model, not by the view's geometry: a view not shown yet still selects.
    if (row >= 0 && row < lineCount())
        w.grid->selectionModel()->setCurrentIndex(w.rows->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
}

int ExpenseLineEntry::currentLine() const
{
    // The selected row comes first and the current index is the fallback, since a view can have a
    // current cell while no row is selected. A result of -1 means there is no line to act on, and
    // the change, delete and variant commands stop there.
    const QModelIndexList selected = w.grid->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        return selected.first().row();
    const QModelIndex i = w.grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ExpenseLineEntry::readLines()
{
    // The row is noted before setRows() replaces the model's content, because the selection cannot
    // be counted on afterwards.
    const int row = currentLine();
    // The joins are inner, so a line is listed when its item, unit and warehouse rows exist.
    // AddExpenseLine() depends on the RowId order when it takes the last row for the line it has
    // just added.
    w.rows->setRows(fzLinesYear().query(uR"sql(
        SELECT De.RowId, De.A_Code, De.K_Code, De.K_Qty1, De.Price, De.K_Qty2, De.Sum_Price, De.CtrMojodi, K.K_Name1,
            U.Name, A.A_Name, De.K_Height, De.K_Width, De.K_Num, K.K_Thickness
        FROM TmpDFactor De JOIN KalaId K ON De.K_Code = K.K_Code JOIN Unit1 U ON K.U_Code1 = U.U_Code1
        JOIN AnbarId A ON De.A_Code = A.A_Code
        WHERE De.Id = :TmpId ORDER BY De.RowId)sql"_s,
                                        {{u"TmpId"_s, rules.tmpId()}}));
    // The old row is pulled into the new range. After the last of five lines is deleted, row 4
    // becomes qBound(0, 4, 3) = 3; with no earlier selection, -1 becomes 0 and the first line is
    // selected.
    if (lineCount() > 0)
        selectLine(qBound(0, row, lineCount() - 1));
    // Sent after the selection is set, so a listener can ask for currentLine(), and sent for an
    // empty list too.
    emit linesRead();
}

QString ExpenseLineEntry::chosenWarehouse() const
{
    // The code is the entry's data, not its visible text. It is trimmed because it gets compared
    // with trimmed codes from the lines, as in changeCurrentLine().
    return w.warehouse->currentData().toString().trimmed();
}

// Two entries therefore mean exactly one warehouse, which is chosen for the user. With more, the
// choice is left open and requireWarehouse() asks for it later.
void ExpenseLineEntry::chooseOnlyWarehouse()
{
    // The box's first entry is empty.
    if (w.warehouse->count() == 2)
        w.warehouse->setCurrentIndex(1);
}

void ExpenseLineEntry::warehouseChanged()
{
    // What was typed was meant for the previous warehouse. The item list is then set to the new
    // code before it is opened, and a form that supplies no list just gets the cleared box.
    w.search->clear();
    if (TMSQuery* list = rules.itemList()) {
        FDM1->ItemLists->chooseWarehouse(list, chosenWarehouse());
        FDM1->ItemLists->openList(list);
    }
}

// Callers stop on false. By then the user has been told, and the warehouse box has the focus with
// its list dropped down, ready for a choice.
bool ExpenseLineEntry::requireWarehouse()
{
    if (!chosenWarehouse().isEmpty())
        return true;
    ShowInfoMessage(u"لطفا\" انبار را انتخاب نماييد."_s);
    w.warehouse->setFocus();
    w.warehouse->showPopup();
    return false;
}

void ExpenseLineEntry::searchEnter()
{
    if (!requireWarehouse())
        return;
    const QString aCode = chosenWarehouse();
    const QString typed = w.search->text();
    // With quantityAfterHash on, "1204#5" gives hash 4 and the search text "1204". With it off,
    // hash stays -1 and the whole text, including a "#", is looked up as one code.
    const int hash = rules.quantityAfterHash ? typed.indexOf(u'#') : -1;
    const QString search = (hash >= 0 ? typed.left(hash) : typed).trimmed();
    QString kCode;
    if (LookUpKalaCode(aCode, search, kCode)) {
        // The full typed text is passed on, because AddLineByCode() cuts the quantity out of it
        // itself. Without a "#" the dialog asks for the quantity.
        if (hash >= 0)
            AddLineByCode(aCode, kCode, typed);
        else
            PrepareExpenseLine(aCode, kCode);
    } else if (!rules.pickerForUnknownCode) {
        ShowInfoMessage(u"كالاي مورد نظر يافت نشد"_s);
        // The unknown code stays in the box, selected, so the next keystroke replaces it. The
        // return skips the clearing below.
        w.search->setFocus();
        w.search->selectAll();
        return;
    } else if (w.addSection && w.addSection->isEnabled()) {
        // The picker clears and focuses the search box itself when it is done. If the add button
        // is missing or disabled, control falls through and the unknown code is just cleared.
        openGoodsPicker();
        return;
    }
    w.search->clear();
    w.search->setFocus();
}

// Works on one typed character; an empty text or a longer one is left to the box. A digit is
// neither dropped nor a letter, so it returns false and is typed normally, while a letter starts a
// search by name in the picker.
bool ExpenseLineEntry::searchTyped(const QString& text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    if (fzDroppedCharacter(c))
        return true;
    if (c.isLetter()) {
        openGoodsPicker(text);
        return true;
    }
    return false;
}

void ExpenseLineEntry::openGoodsPicker(const QString& firstTyped)
{
    if (!requireWarehouse())
        return;
    TMSQuery* list = rules.itemList();
    // The list is set to the chosen warehouse again before the picker shows it, since
    // fillLineRequest() may have switched it to another one.
    if (list) {
        FDM1->ItemLists->chooseWarehouse(list, chosenWarehouse());
        FDM1->ItemLists->openList(list);
    }
    GoodsPickRequest r;
    r.kind = F_kind::FK_GhabzAnbar;
    r.list = list;
    r.firstTyped = firstTyped;
    r.owner = w.owner;
    const GoodsPickAnswer a = PickGoods(r);
    // The picked item is read from the list's current record, so the picker's answer is carried by
    // the list's position. Nothing may move the list between PickGoods() and these two reads.
    if (a.chosen() && list)
        PrepareExpenseLine(list->fieldByName(u"A_Code"_s).asString().trimmed(),
                           list->fieldByName(u"K_Code"_s).asString().trimmed());
    w.search->clear();
    w.search->setFocus();
}

// The dialog's item as the expense item list shows it: the list is positioned on the item first.
bool ExpenseLineEntry::fillLineRequest(ExpenseLineRequest& r, const QString& aCode, const QString& kCode)
{
    TMSQuery* list = rules.itemList();
    if (!list)
        return false;
    // The list is reopened when it stands on another warehouse or is closed; otherwise the open
    // list is reused, which spares a query for each line entered.
    if (FDM1->ItemLists->chosenWarehouse(list) != aCode || !list->active()) {
        FDM1->ItemLists->chooseWarehouse(list, aCode);
        FDM1->ItemLists->openList(list);
    }
    // Both codes must match one record. If none does, the callers give up without opening the
    // dialog, and the request is still untouched.
    if (!list->locate(u"A_Code;K_Code"_s, QVariantList{aCode, kCode}))
        return false;
    // A list that lacks the column counts as the flag being off, so item lists with fewer columns
    // can be used here as well.
    const auto flag = [list](const char* field) {
        return list->hasField(QLatin1String(field)) &&
               list->fieldByName(QLatin1String(field)).asInteger() == 1;
    };
    r.expenseKind = rules.expenseKind();
    r.tmpId = rules.tmpId();
    r.aCode = aCode;
    r.kCode = kCode;
    const int index = w.warehouse->findData(aCode);
    // If the code is not among the box's entries, the box's current text stands in for the
    // warehouse name.
    r.anbarName = index >= 0 ? w.warehouse->itemText(index) : w.warehouse->currentText();
    r.kName = list->fieldByName(u"K_Name1"_s).asString();
    r.unitValue = GetKalaUnitValue(kCode, 1).raw();
    r.nuInBox = list->fieldByName(u"K_NuInBox"_s).asFloat();
    r.hasDimension = flag("K_HasDimension");
    r.thickness = list->hasField(u"K_Thickness"_s) ? list->fieldByName(u"K_Thickness"_s).asFloat() : 0;
    r.serial = flag("Serial_flag");
    r.expiry = flag("Exp_Flag");
    r.model = flag("Model_Flag");
    r.decimals = flag("Point_Flag") ? 3 : 0;
    r.owner = w.owner;
    return true;
}

std::optional<engine::Row> ExpenseLineEntry::FindExpenseTempLine(const QString& aCode, const QString& kCode)
{
    // Callers read the result by position: 0 RowID, 1 quantity, 2 height, 3 width, 4 num. Where an
    // item has been entered several times, the line with the lowest RowID is returned.
    const engine::ResultSet line =
        fzLinesYear().query(uR"sql(
        SELECT RowID, K_Qty1, K_Height, K_Width, K_Num FROM TmpDFactor
        WHERE Id = :FactorID AND A_Code = :ACode AND K_Code = :KCode ORDER BY RowID LIMIT 1)sql"_s,
                            {{u"FactorID"_s, rules.tmpId()}, {u"ACode"_s, aCode}, {u"KCode"_s, kCode}});
    if (line.isEmpty())
        return std::nullopt;
    return line.rows[0];
}

void ExpenseLineEntry::PrepareExpenseLine(const QString& aCode, const QString& kCode)
{
    ExpenseLineRequest r;
    if (!fillLineRequest(r, aCode, kCode))
        return;
    // True means "add a new line". It turns false below when an existing line is to be changed
    // instead, and it must be reset here because the member keeps the decision of the previous
    // item.
    RepeatKala = true;
    const quint8 action = CoOptions.RepeatedItemAction; // A 0, N 1, Q 2
    double existingRow = 0;
    if (action != 0) {
        if (const std::optional<engine::Row> line = FindExpenseTempLine(aCode, kCode)) {
            const engine::Row& l = *line;
            // The existing line's id and amounts go into the request, so the dialog opens on what
            // was entered before.
            existingRow = l[0].toDouble();
            r.recordId = existingRow;
            r.qty = r.ownQty = l[1].toDouble();
            r.height = l[2].toDouble();
            r.width = l[3].toDouble();
            r.num = l[4].toDouble();
            r.variantsChosen = true;
            // Action 1 gives no choice: the user is told and the existing line is edited. Action 2
            // asks first.
            if (action == 1) {
                ShowInfoMessage(u"اين کالا قبلاََ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين"_s);
                RepeatKala = false;
            } else if (AskMessage(u"اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟"_s,
                                  MsgConfirmation, MbYesNo) == MrYes) {
                // Yes means a separate second line, so the values copied from the existing line
                // are taken out again and the dialog starts as for a new item.
                r.recordId = 0;
                r.qty = r.ownQty = r.height = r.width = r.num = 0;
                r.variantsChosen = false;
            } else {
                RepeatKala = false;
            }
        }
    }
    const ExpenseLineAnswer a = EditExpenseLine(r);
    if (!a.confirmed)
        return;
    // An item not yet on the invoice leaves RepeatKala true and is added under each of the
    // actions. An update is reached only when a line was found, so existingRow then holds a real
    // RowID; its price is left alone.
    if (action == 0 || RepeatKala)
        AddExpenseLine(r, a);
    else
        UpdateExpenseLine(r, a, existingRow, false);
}

void ExpenseLineEntry::AddExpenseLine(const ExpenseLineRequest& r, const ExpenseLineAnswer& a)
{
    const FzDimensions d = dimensionsOf(a);
    const CallOutcome out = RunServerCall({rules.formName,
                                           u"N_TmpBill_Record;1"_s,
                                           {{u"Tmp_Id"_s, rules.tmpId()},
                                            {u"A_Code"_s, r.aCode},
                                            {u"K_Code"_s, r.kCode},
                                            {u"K_Desc"_s, QVariant()},
                                            {u"K_Qty"_s, a.qty},
                                            {u"K_Qty2"_s, fzCartons(a.qty, r.nuInBox)},
                                            {u"Price"_s, fzMoneyParam(GetKalaUnitValue(r.kCode, a.qty))},
                                            {u"Takhfif"_s, 0},
                                            {u"K_Profit"_s, 0},
                                            {u"K_Tax"_s, 0},
                                            {u"K_Duty"_s, 0},
                                            {u"Hazineh"_s, 0},
                                            {u"Id_NIR"_s, 0.0},
                                            {u"K_Width"_s, d.width},
                                            {u"K_Height"_s, d.height},
                                            {u"K_Num"_s, d.num},
                                            {u"K_Weight"_s, 0},
                                            {u"KAward_PId"_s, QVariant()}}});
    // A call can succeed technically and still refuse the record, so the return value must be 1 as
    // well. After a failure the lines are still read again and linesChanged() is sent.
    if (!out.succeeded() || out.returnValue() != 1) {
        ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
    } else {
        // The variant rows the dialog chose wait under the item until the line exists.
        const double rowId = out.output(u"Id_NIR"_s).toDouble();
        // Each kind of tracking the item has gets its own call, which hands the new line's id over
        // as Parent_RowId.
        const std::pair<bool, const char*> attach[] = {{r.model, "Set_TmpModelRowId_ToParent;1"},
                                                       {r.expiry, "Set_TmpExpRowId_ToParent;1"},
                                                       {r.serial, "Set_TmpSerialRowId_ToParent;1"}};
        for (const auto& [tracked, procedure] : attach)
            if (tracked)
                RunServerCall({rules.formName,
                               QString::fromLatin1(procedure),
                               {{u"TmpHeader_id"_s, rules.tmpId()},
                                {u"A_Code"_s, r.aCode},
                                {u"K_Code"_s, r.kCode},
                                {u"Parent_RowId"_s, rowId}}});
    }
    readLines();
    // readLines() keeps the earlier row selected, so the move to the last line has to come after
    // it.
    selectLine(lineCount() - 1);
    emit linesChanged();
}

void ExpenseLineEntry::UpdateExpenseLine(const ExpenseLineRequest& r, const ExpenseLineAnswer& a,
                                         double rowId, bool reprice)
{
    const FzDimensions d = dimensionsOf(a);
    engine::Params p{{u"Q"_s, a.qty},   {u"Q2"_s, fzCartons(a.qty, r.nuInBox)},
                     {u"W"_s, d.width}, {u"H"_s, d.height},
                     {u"N"_s, d.num},   {u"T"_s, rules.tmpId()},
                     {u"R"_s, rowId}};
    if (reprice) {
        // The price parameter is added only for the statement that names :P. The price is looked
        // up for the new quantity, not scaled from the old one.
        p.insert(u"P"_s, fzMoneyParam(GetKalaUnitValue(r.kCode, a.qty)));
        fzLinesYear().exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2, Price = :P, K_Width = :W,
            K_Height = :H, K_Num = :N WHERE Id = :T AND RowID = :R)sql"_s,
                           p);
    } else {
        // The repeated-item rule's change keeps the line's value.
        fzLinesYear().exec(
            uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2, K_Width = :W, K_Height = :H,
            K_Num = :N WHERE Id = :T AND RowID = :R)sql"_s,
            p);
    }
    readLines();
    emit linesChanged();
}

void ExpenseLineEntry::AddLineByCode(const QString& aCode, const QString& kCode, const QString& typed)
{
    const int hash = typed.indexOf(u'#');
    bool numeric = false;
    // "1204#5" gives 5 and "1204#2.5" gives 2.5. "1204#", "1204#abc" and "1204#-2" all fall back
    // to 1.
    double qty = typed.mid(hash + 1).trimmed().toDouble(&numeric);
    if (!numeric || qty <= 0)
        qty = 1;
    // An item already on the invoice has its quantity raised, without a question and whatever the
    // repeated-item option says. Cartons and dimensions are set to 0, since they described the
    // former quantity.
    if (const std::optional<engine::Row> line = FindExpenseTempLine(aCode, kCode)) {
        fzLinesYear().exec(
            uR"sql(UPDATE TmpDFactor SET K_Qty1 = K_Qty1 + :Q, K_Qty2 = 0, K_Width = 0, K_Height = 0,
            K_Num = 0 WHERE RowID = :R)sql"_s,
            {{u"Q"_s, qty}, {u"R"_s, (*line)[0]}});
        readLines();
        emit linesChanged();
        return;
    }
    ExpenseLineRequest r;
    r.aCode = aCode;
    r.kCode = kCode;
    ExpenseLineAnswer a;
    a.qty = qty;
    AddExpenseLine(r, a);
}

void ExpenseLineEntry::changeCurrentLine()
{
    const int row = currentLine();
    if (row < 0)
        return;
    // The line's id and codes are read before the warehouse box is moved, as moving it can set off
    // the owner's handlers.
    const double rowId = lineValue(row, u"RowId"_s).toDouble();
    const QString aCode = lineValue(row, u"A_Code"_s).toString().trimmed();
    const QString kCode = lineValue(row, u"K_Code"_s).toString().trimmed();
    if (aCode != chosenWarehouse()) {
        const int index = w.warehouse->findData(aCode);
        if (index >= 0)
            w.warehouse->setCurrentIndex(index);
    }
    ExpenseLineRequest r;
    if (!fillLineRequest(r, aCode, kCode))
        return;
    // The line's id goes to the dialog only for an item tracked by model, expiry or serial. The
    // update further down uses rowId directly, so it works for untracked items too.
    if (r.model || r.expiry || r.serial)
        r.recordId = rowId;
    r.qty = r.ownQty = lineValue(row, u"K_Qty1"_s).toDouble();
    r.height = lineValue(row, u"K_Height"_s).toDouble();
    r.width = lineValue(row, u"K_Width"_s).toDouble();
    r.num = lineValue(row, u"K_Num"_s).toDouble();
    r.variantsChosen = true;
    const ExpenseLineAnswer a = EditExpenseLine(r);
    if (!a.confirmed)
        return;
    UpdateExpenseLine(r, a, rowId, rules.repriceOnChange);
    selectLine(row);
}

void ExpenseLineEntry::deleteCurrentLine()
{
    const int row = currentLine();
    if (row < 0)
        return;
    if (AskMessage(u"آيا مطمئن به حذف اين کالا هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The store's delete takes the line's temporary variant rows with it.
    fzLinesYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :T AND RowID = :R)sql"_s,
                       {{u"T"_s, rules.tmpId()}, {u"R"_s, lineValue(row, u"RowId"_s)}});
    // The selection lands on the line that moved into the deleted row's place, or on the new last
    // line if the last one was deleted.
    readLines();
    emit linesChanged();
}

// The argument must be 0, 1 or 2, as it indexes the table of kinds below; that table's order has
// to match the tests that pick the tracking check.
void ExpenseLineEntry::showVariants(int variant)
{
    const int row = currentLine();
    if (row < 0)
        return;
    const QString kCode = lineValue(row, u"K_Code"_s).toString().trimmed();
    const bool tracked = variant == 0   ? KalaHasModel(kCode, true)
                         : variant == 1 ? KalaHasExpDate(kCode, true)
                                        : KalaHasSerial(kCode, true);
    // An item without this kind of tracking has nothing to list, so the click passes without a
    // message.
    if (!tracked)
        return;
    static const LineDetailsKind kinds[] = {LineDetailsKind::TmpModel, LineDetailsKind::TmpExp,
                                            LineDetailsKind::TmpSerial};
    LineDetailsRequest r;
    r.kind = kinds[variant];
    r.header = rules.tmpId();
    r.lineRowId = lineValue(row, u"RowId"_s).toDouble();
    r.kalaName = lineValue(row, u"K_Name1"_s).toString();
    r.anbarName = lineValue(row, u"A_Name"_s).toString();
    r.quantity = lineValue(row, u"K_Qty1"_s).toDouble();
    r.owner = w.owner;
    ShowLineDetails(r);
}

} // namespace documents
