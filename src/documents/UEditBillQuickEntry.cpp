// Quick entry into a correction: the goods search box (a code, "code#qty", a scale label), the award lines
// of a sale's lines, and the counter-sale keys and baskets. The grammar, the writes and the rules are the
// invoice form's own (core's line entry); this file gives them the editor's copy, kind, party and tax box.
#include "UEditBill.h"

#include "core/data/AwardRules.h"
#include "core/data/BasketRules.h"
#include "core/data/GeneralUnit.h"
#include "core/data/LineEntryCodes.h"
#include "core/data/OptionReaders.h"
#include "core/data/ScaleLabel.h"
#include "core/data/UDM1.h"
#include "core/ui/BasketPicker.h"
#include "core/ui/CorrectionLinePicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Maps by position, so the array order must follow the numbers of Type_EBill. The clamp keeps the
// index inside the array: -1 would read entry 0 and 7 would read entry 3.
Type_Factors quickEntryKind(Type_EBill kind)
{
    static constexpr Type_Factors kinds[] = {F_Fo, F_KH, F_BFO, F_BKH};
    return kinds[std::clamp(int(kind), 0, 3)];
}

QString quickEntryFormName()
{
    return QString::fromLatin1(TFEditBill::kFormName);
}

} // namespace

// The null test lets this run while one of these widgets has not been created.
void TFEditBill::SetLineEntryEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cxLookupAnbar, cxTextEdit2, Label20, LineSections[6]})
        if (w)
            w->setEnabled(enabled);
}

// Tests the code stored with the combo's item, not its visible text; with nothing selected the
// data reads as empty and the entry is refused. The methods that write lines read the same data
// after this check.
bool TFEditBill::RequireWarehouse()
{
    if (!cxLookupAnbar->currentData().toString().isEmpty())
        return true;
    ShowInfoMessage(NoWarehouseText());
    cxLookupAnbar->setFocus();
    return false;
}

// True tells the caller that the character has been dealt with here. Empty or longer text, and any
// character while no copy is open (TmpNumber 0), gives false.
bool TFEditBill::cxTextEdit2KeyPress(const QString& text)
{
    if (text.size() != 1 || TmpNumber == 0)
        return false;
    const QChar c = text.at(0);
    if (c.isLetter()) {
        // A letter starts the goods search with it; without a warehouse it stays in the box.
        if (!RequireWarehouse())
            return false;
        AddTempGoods(text);
        cxTextEdit2->clear();
        cxTextEdit2->setFocus();
        return true;
    }
    // The '#' is not in this set, because it separates code and quantity in "code#qty"; adding it
    // here would break quick entry. Digits also pass.
    static const QString dropped = u"!$%()*+/@\\^|~"_s;
    return dropped.contains(c);
}

// Up moves to the line grid, and Enter resolves the box's text into one line. Enter counts as
// handled even when it adds nothing, for instance without a copy or a warehouse, so true does not
// mean that a line was written.
bool TFEditBill::cxTextEdit2KeyDown(int key)
{
    if (key == Qt::Key_Up) {
        GvKala->setFocus();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (TmpNumber == 0 || !RequireWarehouse())
        return true;
    const QString aCode = cxLookupAnbar->currentData().toString();
    const lineentry::CodeEntry entry =
        lineentry::ResolveCodeEntry(aCode, cxTextEdit2->text(), CurrentScaleLayout());
    if (entry.text.isEmpty())
        return true;
    // The text stays in the box and is selected, so the next typing or scan replaces it. The item
    // is looked up here before the entry is split into its three ways.
    if (entry.kCode.isEmpty() || !lineentry::ReadLineItem(aCode, entry.kCode)) {
        ShowInfoMessage(lineentry::ItemNotFoundText());
        cxTextEdit2->selectAll();
        cxTextEdit2->setFocus();
        return true;
    }
    // A scale label is tested before "code#qty", and a plain code goes to the line dialog. The
    // first two do their own marking, awards and totals through quickLineWritten; the dialog's
    // branch has to do the same itself.
    if (entry.scaleLine)
        AddScaleLine(aCode, entry.kCode, entry.text);
    else if (entry.quick)
        AddCodeQtyLine(aCode, entry.kCode, entry.text);
    else {
        const CorrectionLineAnswer answer = EnterCorrectionLine(lineRequest(aCode, entry.kCode));
        if (answer.written) {
            markChanged();
            AwardLinesForLine(answer.rowId);
            RefreshTempTotals();
        }
    }
    cxTextEdit2->clear();
    cxTextEdit2->setFocus();
    return true;
}

namespace
{

// The editor's copy and how its lines are taxed: the automatic-tax box, and a sale's profit when the
// company computes it, at the invoice's date.
lineentry::LineTarget quickEntryTarget(qint64 tmpId, bool sale, bool taxed, const QString& date)
{
    lineentry::LineTarget t;
    t.tmpId = tmpId;
    t.formName = quickEntryFormName();
    t.taxOn = taxed;
    // The callback captures copies, not references, because it outlives this function inside the
    // returned target. With the tax box off, tax and duty keep the defaults of LineTaxProfit.
    t.taxOf = [sale, taxed, date](const QString& kCode, Currency discount, Currency price, double qty) {
        lineentry::LineTaxProfit out;
        if (taxed) {
            const TaxDuty td = CalcKalaTaxDuty(kCode, discount, price, qty);
            out.tax = td.tax;
            out.duty = td.duty;
        }
        // Profit does not depend on the tax box: an untaxed sale line still gets one when the
        // company option is on.
        if (sale && CoOptions.CalcProfitOnFO)
            out.profit = CalcLineProfit(kCode, Currency(), discount, date, price, qty);
        return out;
    };
    return t;
}

} // namespace

// Item, label and price must all be found before the single write, so a refusal leaves the copy as
// it was. The label is read again from the text, since the code entry passes on only the code and
// the text.
bool TFEditBill::AddScaleLine(const QString& aCode, const QString& kCode, const QString& text)
{
    const auto item = lineentry::ReadLineItem(aCode, kCode);
    if (!item)
        return false;
    const auto label = ReadScaleLabel(CurrentScaleLayout(), text);
    if (!label) {
        ShowInfoMessage(lineentry::BadQuantityText(text.trimmed()));
        return false;
    }
    // Without a group the party price is an empty amount, and ScaleLinePrice has to settle the
    // price from the label and the item.
    const Currency party = GroupId != 0 ? GetPriceForGuy(TarafCode, kCode) : Currency();
    const Currency price = lineentry::ScaleLinePrice(*label, party, *item);
    // An empty price stops the line here instead of writing it at nothing.
    if (price == Currency()) {
        ShowInfoMessage(lineentry::NoScalePriceText());
        return false;
    }
    const auto written = lineentry::WriteScaleLine(
        quickEntryTarget(TmpNumber, Ed_Bill_Kind == TEB_FO, Chk_AutoCalcTax->isChecked(), Label9->text()),
        *item, *label, price);
    if (!written)
        return false;
    quickLineWritten(written->rowId);
    return true;
}

// The quantity is checked before the item is read, so a bad quantity is reported first. Nothing is
// written until both are known.
bool TFEditBill::AddCodeQtyLine(const QString& aCode, const QString& kCode, const QString& text)
{
    const auto qty = lineentry::QuickEntryQuantity(text);
    if (!qty) {
        const QString t = text.trimmed();
        // Shows only the part after the '#': "12#x5" reports "x5". Without a '#', indexOf gives -1
        // and mid(0) shows the whole text.
        ShowInfoMessage(lineentry::BadQuantityText(t.mid(t.indexOf(u'#') + 1).trimmed()));
        return false;
    }
    const auto item = lineentry::ReadLineItem(aCode, kCode);
    if (!item)
        return false;
    // The price goes in as a callback, so DefaultLinePrice runs only if the writer asks for it. It
    // captures by reference and may therefore be called only while this method is running.
    const auto written = lineentry::WriteQuickEntryLine(
        quickEntryTarget(TmpNumber, Ed_Bill_Kind == TEB_FO, Chk_AutoCalcTax->isChecked(), Label9->text()),
        *item, *qty, [&] { return DefaultLinePrice(*item); });
    if (!written)
        return false;
    quickLineWritten(written->rowId);
    return true;
}

// The common end of both quick writes. The award lines come before the refresh, so the totals are
// refreshed after the last write. The new line is then found by its row id, since its place in the
// grid is not known; if it is not listed, the cursor stays.
void TFEditBill::quickLineWritten(qint64 rowId)
{
    markChanged();
    AwardLinesForLine(rowId);
    RefreshTempTotals();
    const int row = lineRows()->findRow(u"K_KalaRowId"_s, QString::number(rowId));
    if (row >= 0)
        GvKala->setCurrentIndex(lineRows()->index(row, 0));
}

Currency TFEditBill::LineRateForParty(const QString& kCode, const QString& partyAccount) const
{
    return GetKalaRate(kCode, partyAccount, quickEntryKind(Ed_Bill_Kind));
}

// Only a sale to a party with a group brings a party price; other cases pass an empty one and
// leave the choice to ProposedKalaPrice, which can look up rates through the callback. If it
// proposes nothing, the price is zero.
Currency TFEditBill::DefaultLinePrice(const lineentry::LineItem& item) const
{
    const Type_Factors kind = quickEntryKind(Ed_Bill_Kind);
    const Currency party = kind == F_Fo && GroupId != 0 ? GetPriceForGuy(TarafCode, item.kCode) : Currency();
    const QString kCode = item.kCode;
    return lineentry::ProposedKalaPrice(
               kind, party, lineentry::CurrentPriceSettings(), Label27->text(), item.prices,
               [&kCode](const QString& account, Type_Factors k) { return GetKalaRate(kCode, account, k); })
        .value_or(Currency());
}

// Rebuilds the awards of one sale line from its stored quantity, so calling it again after a
// change replaces them instead of doubling them. It does nothing for other invoice kinds, with
// ShowLAward off, or without a copy or row id.
void TFEditBill::AwardLinesForLine(qint64 rowId)
{
    if (Ed_Bill_Kind != TEB_FO || !ShowLAward || TmpNumber == 0 || rowId == 0)
        return;
    // The row must belong to this copy and be of kind 'F', with a null kind read as 'F'. Any other
    // row ends the method before the delete below.
    const engine::ResultSet line = year().query(
        uR"sql(SELECT K_Code, K_Qty1 FROM TmpDFactor WHERE RowID = :R AND Id = :T AND COALESCE(K_Kind, 'F') = 'F')sql"_s,
        {{u"R"_s, rowId}, {u"T"_s, TmpNumber}});
    if (line.isEmpty())
        return;
    // Deleted before the rule is sought: if the quantity no longer meets any rule, the old awards
    // go and none replace them.
    lineentry::DeleteAwardLines(TmpNumber, double(rowId));
    const double qty = line.value(0, u"K_Qty1"_s).toDouble();
    const auto rule = lineentry::FindAwardRule(line.value(0, u"K_Code"_s).toString(), qty, Label9->text());
    if (!rule)
        return;
    AwardTargetQty = rule->target;
    lineentry::AddAwardLines({TmpNumber, cxLookupAnbar->currentData().toString(), quickEntryFormName()},
                             *rule, qty, double(rowId));
}

void TFEditBill::ShowAwardCommands()
{
    lineentry::ShowAwardCommands(*GvAward, this,
                                 [this](int row, int index) { ViewAwardColumn1ButtonClick(row, index); });
}

// Index 0 deletes the award line and any other index edits its quantity. Both report whether
// something changed; without a change the invoice is not marked and the totals are not refreshed.
void TFEditBill::ViewAwardColumn1ButtonClick(int row, int index)
{
    if (TmpNumber == 0 || row < 0 || row >= m_awards->rowCount())
        return;
    const qint64 rowId = m_awards->value(row, u"K_KalaRowId"_s).toLongLong();
    const bool changed =
        index == 0 ? lineentry::DeleteAwardLineAsked(rowId) : lineentry::EditAwardQuantity(font(), rowId);
    if (!changed)
        return;
    markChanged();
    RefreshTempTotals();
}

// Passes an empty key with a basket id, while handleBasketKey passes a key with id 0 and count 1;
// AddKeyLines serves both.
void TFEditBill::AddBasketFromSearch()
{
    if (TmpNumber == 0 || !RequireWarehouse())
        return;
    const BasketPick pick = PickBasket(this);
    if (pick.chosen)
        AddKeyLines(QString(), pick.basketId, pick.count);
}

// Returns the number of lines added, 0 when there is no copy or warehouse. Awards are worked out
// for each line, but the change mark and the refresh come once, after the loop.
int TFEditBill::AddKeyLines(const QString& key, qint64 basketId, double count)
{
    if (TmpNumber == 0 || !RequireWarehouse())
        return 0;
    lineentry::BasketTarget target;
    target.tmpId = TmpNumber;
    target.aCode = cxLookupAnbar->currentData().toString();
    // Copied so that the price callback holds its own party and group instead of reading the
    // form's fields.
    const QString party = TarafCode;
    const int group = GroupId;
    target.partyPrice = [party, group](const QString& kCode) {
        return group != 0 ? GetPriceForGuy(party, kCode) : Currency();
    };
    target.taxOn = Chk_AutoCalcTax->isChecked();
    target.formName = quickEntryFormName();
    const lineentry::BasketAdded added = lineentry::AddBasketLines(target, key, basketId, count);
    if (added.added > 0) {
        for (const auto& line : added.lines)
            AwardLinesForLine(line.rowId);
        markChanged();
        RefreshTempTotals();
        if (lineRows()->rowCount() > 0)
            GvKala->setCurrentIndex(lineRows()->index(lineRows()->rowCount() - 1, 0));
    }
    // Stands outside the test above, so missing items are reported both when some lines were added
    // and when none were.
    if (!added.missing.isEmpty())
        ShowInfoMessage(lineentry::BasketItemsMissingMessage(added.missing));
    return added.added;
}

// Needs Ctrl and Shift together and neither Alt nor Meta; other modifier bits, such as the
// keypad's, are masked out first. Once a letter is found it returns true, even if no line was
// added.
bool TFEditBill::handleBasketKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (TmpNumber == 0 || mods != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // The key's character: its text when that is a letter (held Ctrl may turn it into a control
    // character), else the letter of its key code.
    QString character = event.text();
    if (character.size() != 1 || !character.at(0).isLetter()) {
        // Qt numbers keys such as F1 above 0xFFFF, beyond what one QChar holds. For Ctrl+Shift+B
        // the text may be the control character 2, which is no letter; the key code 0x42 then
        // gives "B", and the call below passes "b".
        const int code = event.key();
        if (code <= 0 || code > 0xFFFF || !QChar(code).isLetter())
            return false;
        character = QString(QChar(code));
    }
    AddKeyLines(character.toLower(), 0, 1);
    return true;
}
