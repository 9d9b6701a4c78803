/*
 * Routes keys, section commands and the buttons inside grid rows to the line-entry functions, and
 * also holds the line search and the composite barcode call. InstallLineEntry puts one event
 * filter on the code box, the barcode box and the grid. Enter in the grid and the row buttons meet
 * in RunLineSection, which acts on the grid's current row for viewing details. The search keeps
 * its state in the form's FindVlaueInRecord, so repeating it moves on from the last hit. A barcode
 * is handed to a server procedure, and the form is refreshed only after success.
 */
#include "LineEntryKeys.h"

#include "AwardLines.h"
#include "BasketLines.h"
#include "FactorKeys.h"
#include "InvoiceLineDetails.h"
#include "LineEntry.h"
#include "UFactor.h"

#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/ListRows.h"
#include "server/invoices/CompositeBarcode.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

bool itemLinesShown(const TFFactor& form)
{
    // Page 0 holds the item lines. While another page is shown, the toolbar counts as disabled and
    // most sections do nothing.
    return form.PageLines->currentIndex() == 0;
}

void viewLineDetails(TFFactor& form, LineSection section)
{
    const int row = form.TvKala->currentIndex().row();
    if (form.lineRows()->rowCount() == 0 || row < 0)
        return;
    const QString kCode = form.lineRows()->value(row, u"K_Code"_s).toString();
    LineDetailsRequest r;
    // The model, expiry and serial viewers open only for an item that has that property; otherwise
    // the request ends silently. Any other section shows the item's general properties.
    switch (section) {
    case SecModelView:
        if (!KalaHasModel(kCode, true))
            return;
        r.kind = LineDetailsKind::TmpModel;
        break;
    case SecExpView:
        if (!KalaHasExpDate(kCode, true))
            return;
        r.kind = LineDetailsKind::TmpExp;
        break;
    case SecSerialView:
        if (!KalaHasSerial(kCode, true))
            return;
        r.kind = LineDetailsKind::TmpSerial;
        break;
    default:
        r.properties = true;
        break;
    }
    // The temporary document id and the row id together tell the viewer which line is meant, since
    // the same item may stand on several lines.
    r.header = form.TmpFaktorID;
    r.lineRowId = form.lineRows()->value(row, u"RowID"_s).toDouble();
    r.kalaCode = kCode;
    r.kalaName = form.lineRows()->value(row, u"K_Name1"_s).toString();
    r.anbarName = form.cxLookupAnbar->currentText();
    r.quantity = form.lineRows()->value(row, u"K_Qty1"_s).toDouble();
    r.owner = &form;
    ShowLineDetails(r);
}

// A letter of any Unicode letter category; digits and signs are none.
bool isCodeBoxLetter(const QString& text)
{
    // Keys such as arrows or Shift alone give an empty text, so the size is tested before the
    // first character is read.
    return text.size() == 1 && text.at(0).isLetter();
}

bool ignoredInCodeBox(const QString& text)
{
    // These characters are swallowed before they reach the box. "#" is not among them because it
    // separates the code from the quantity.
    return text.size() == 1 && QStringView(u"!$%()*+/\\^|~@").contains(text.at(0));
}

class LineEntryKeys : public QObject
{
public:
    // Being a child of the form, the filter is deleted along with it, which is what allows it to
    // hold a plain reference.
    explicit LineEntryKeys(TFFactor& form) : QObject(&form), m_form(form) {}

protected:
    // Returning true consumes the key, and false lets the watched widget handle it as usual. The
    // order of the tests matters: modifiers and Enter come before the tests on the typed
    // character.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == m_form.cxTextEdit4) {
            if (!enter)
                return false;
            BarcodeReaderEntered(m_form);
            return true;
        }
        if (watched == m_form.TvKala) {
            if (!enter)
                return false;
            RunLineSection(m_form, SecEditLine);
            return true;
        }
        // Combinations with Ctrl or Alt pass through untouched, so shortcuts such as pasting still
        // work in the code box.
        if (watched != m_form.EdCode || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (enter) {
            CodeEntered(m_form);
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            m_form.TvKala->setFocus();
            return true;
        }
        const QString text = key->text();
        if (ignoredInCodeBox(text))
            return true;
        // The letter is consumed here and given to the picker as its first typed text, so it does
        // not also appear in the code box.
        if (isCodeBoxLetter(text) && !FormWarehouse(m_form).isEmpty()) {
            FreeAssistant(m_form);
            AddKalaFromPicker(m_form, text);
            return true;
        }
        if (isCodeBoxLetter(text)) {
            ShowInfoMessage(NoWarehouseText());
            return false; // the letter stays in the box
        }
        return false;
    }

private:
    TFFactor& m_form;
};

} // namespace

bool LineToolBarEnabled(const TFFactor& form)
{
    const auto* bar = form.findChild<QToolBar*>(u"LineSections"_s);
    // The toolbar is looked up by its object name, and a form without one counts as disabled.
    return bar && bar->isEnabled() && itemLinesShown(form);
}

bool SectionAcceptsClicks(const TFFactor& form, LineSection section)
{
    // Each name stands at the numeric value of its LineSection, so reordering either list would
    // test the wrong button.
    static const char* const kNames[] = {"SecDetails", "SecSerial", "SecExp",    "SecModel",
                                         "SecEdit",    "SecDelete", "SecBasket", "SecAdd"};
    const auto* bar = form.findChild<QToolBar*>(u"LineSections"_s);
    // The range is checked before the section is used as an index into the names.
    if (!LineToolBarEnabled(form) || int(section) < 0 || int(section) >= int(std::size(kNames)))
        return false;
    auto* button = bar->findChild<QToolButton*>(QString::fromLatin1(kNames[section]));
    if (!button || !button->isEnabled())
        return false;
    // Visibility is read from the toolbar action that owns the button, as hiding an item of a
    // toolbar goes through its action. A button that no action owns is refused.
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == button)
            return a->isVisible();
    return false;
}

// Rebuilds the button cells from the current rows. It has to run again whenever rows are added,
// removed or reordered, because each button remembers the row number it was built for.
void ShowVariantButtons(TFFactor& form)
{
    gridkit::ListRows& rows = *form.lineRows();
    const int column = gridkit::columnOfKey(*form.TvKala, u"vKala_KalaDetail"_s);
    if (column < 0)
        return;
    // The column's text names the item's pickers; each becomes a button on its line.
    static const std::pair<QString, LineSection> kButtons[] = {{u"جزئيات"_s, SecDetailsView},
                                                               {u"طرح"_s, SecModelView},
                                                               {u"انقضا"_s, SecExpView},
                                                               {u"سريال"_s, SecSerialView}};
    for (int row = 0; row < rows.rowCount(); ++row) {
        // A text such as "طرح | سريال" gives two buttons, model and serial. Their order follows
        // kButtons, not the text, and names missing from that table are ignored.
        const QStringList named = rows.value(row, u"vKala_KalaDetail"_s).toString().split(u" | "_s);
        const QModelIndex at = rows.index(row, column);
        if (named.value(0).isEmpty()) {
            // Clears the buttons a previous build may have left in this cell. Splitting an empty
            // text gives one empty part, which is how a row without pickers ends up here.
            form.TvKala->setIndexWidget(at, nullptr);
            continue;
        }
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        for (const auto& [caption, section] : kButtons) {
            if (!named.contains(caption))
                continue;
            auto* b = new QToolButton(cell);
            b->setObjectName(u"Variant_"_s + QString::number(int(section)));
            b->setText(caption);
            QObject::connect(b, &QToolButton::clicked, &form, [&form, row, section = section] {
                // The clicked row is made current first, because viewLineDetails takes its line
                // from the grid's current row.
                form.TvKala->setCurrentIndex(form.lineRows()->index(row, 0));
                RunLineSection(form, section);
            });
            layout->addWidget(b);
        }
        layout->addStretch();
        // The view takes ownership of the cell and deletes the one it replaces, so repeated builds
        // do not pile up widgets.
        form.TvKala->setIndexWidget(at, cell);
    }
}

void RunLineSection(TFFactor& form, LineSection section)
{
    // Editing and deleting are handled ahead of the page test, so they also work while the award
    // lines page is shown.
    if (section == SecEditLine) {
        if (form.lineRows()->rowCount() > 0)
            EditInvoiceLine(form);
        return;
    }
    if (section == SecDeleteLine) {
        DeleteInvoiceLine(form);
        return;
    }
    if (!itemLinesShown(form))
        return;
    switch (section) {
    case SecAddBasket:
        FreeAssistant(form);
        SelectBasket(form);
        break;
    case SecAddKala:
        FreeAssistant(form);
        AddKalaFromPicker(form);
        break;
    default:
        viewLineDetails(form, section);
        break;
    }
}

// Call it once per form. A second filter would, for example, repeat the message shown for a letter
// typed without a warehouse.
void InstallLineEntry(TFFactor& form)
{
    auto* keys = new LineEntryKeys(form);
    form.EdCode->installEventFilter(keys);
    form.cxTextEdit4->installEventFilter(keys);
    form.TvKala->installEventFilter(keys);
    // The toolbar's keys are the form's key table (FactorKeys).
}

void FocusInvoiceDescription(TFFactor& form)
{
    form.cxTextEdit2->setFocus();
    form.cxTextEdit2->selectAll();
}

QString SearchNotFoundText()
{
    return u"مقدار مورد جستجو پيدا نشد"_s;
}

// Finds the next line whose item name contains the typed text and makes it current. An empty text
// or an invoice without lines gives false with no message; a miss is reported and leaves the text
// selected for retyping.
bool SearchFactorLines(TFFactor& form)
{
    const QString text = form.Edsearch->text();
    if (text.isEmpty())
        return false;
    gridkit::ListRows& rows = *form.lineRows();
    const int count = rows.rowCount();
    const int current = form.TvKala->currentIndex().row();
    int found = -1;
    // After a hit on row 2 the next search starts at row 3; after a miss it starts at row 0. The
    // start is worked out once, so clearing the flag inside the loop does not shift it.
    for (int i = form.FindVlaueInRecord ? current + 1 : 0; i < count; ++i) {
        form.FindVlaueInRecord = false;
        if (rows.value(i, u"K_Name1"_s).toString().contains(text)) {
            form.FindVlaueInRecord = true;
            found = i;
            break;
        }
    }
    if (count == 0) {
        form.TvKala->setFocus();
        return false;
    }
    if (found < 0) {
        // The next search starts over from the first line.
        form.FindVlaueInRecord = false;
        ShowInfoMessage(SearchNotFoundText());
        form.Edsearch->selectAll();
        form.Edsearch->setFocus();
        return false;
    }
    // The found line is an item line: the award lines make way for it.
    form.PageLines->setCurrentIndex(0);
    // The name column is found by its caption, so it may be moved within the grid. If no caption
    // matches, column 0 is used.
    int nameColumn = 0;
    for (int c = 0; c < rows.columnCount(); ++c)
        if (rows.headerData(c, Qt::Horizontal).toString() == u"نام کالا"_s)
            nameColumn = c;
    const bool onName = rows.value(found, u"K_Name1"_s).toString().contains(text.trimmed());
    form.TvKala->setCurrentIndex(rows.index(found, onName ? nameColumn : 0));
    form.TvKala->setFocus();
    return true;
}

QString CompositeBarcodeText(int code)
{
    using namespace server::invoices;
    switch (code) {
    case CompositeInsertFailed:
        return u"در درج کالا در جدول تمپ خطايي بوجود آمده است."_s;
    case CompositeBadSettings:
        return u"تنظيمات مربوط به نوع بارکد تجميعي انتخاب شده صحيح نمي باشد."_s;
    case CompositeBadLength:
        return u"طول کد وارد شده با طول کد تعيين شده در تنظيمات يکسان نمي باشد."_s;
    case CompositeNoUserCode:
        return u"کد کاربر مورد نظر در جدول کالا موجود نمي باشد."_s;
    case CompositeNotInWarehouse:
        return u"کد کاربر وارد شده معادل هيچ کد کالايي نمي باشد."_s;
    case CompositeNoSerial:
        return u"سريال وارد شده در سيستم موجود نمي باشد."_s;
    case CompositeNoBatch:
        return u"تاريخ انقضاي وارد شده در سيستم موحود نمي باشد."_s;
    case CompositeSerialTaken:
        return u"اين شماره سريال قبلاً براي کالاي شما انتخاب شده است"_s;
    default:
        // Codes without a text of their own give an empty string, which a caller can test for.
        return {};
    }
}

bool BarcodeReaderEntered(TFFactor& form)
{
    if (!CheckAnbarSelected(form))
        return false;
    const QString code = form.cxTextEdit4->text().trimmed();
    const auto zero = QVariant::fromValue(Currency());
    Refusals<> refusals;
    // Registers a text for each refusal code in the range. This relies on CompositeSerialTaken
    // being the lowest code and CompositeInsertFailed the highest, so a new code outside them
    // would go unlisted.
    for (int c = server::invoices::CompositeSerialTaken; c <= server::invoices::CompositeInsertFailed; ++c)
        refusals.listed.push_back({c, CompositeBarcodeText(c)});
    // The barcode goes in as a single unit with zero money values and dimensions. K_Desc and
    // KAward_PId are sent as nulls that still carry their type, which a QVariant built from a bare
    // QMetaType provides.
    const auto outcome = CallServer({QString::fromLatin1(TFFactor::kFormName),
                                     u"N_TmpBill_Record_BAB;1"_s,
                                     {{u"Tmp_Id"_s, form.TmpFaktorID},
                                      {u"A_Code"_s, FormWarehouse(form)},
                                      {u"BAB_Kind"_s, u"E"_s},
                                      {u"BAB_Code"_s, code},
                                      {u"K_Desc"_s, QVariant(QMetaType::fromType<QString>())},
                                      {u"K_Height"_s, 0},
                                      {u"K_Width"_s, 0},
                                      {u"K_Weight"_s, 0},
                                      {u"K_Num"_s, 0},
                                      {u"K_Qty2"_s, 0},
                                      {u"Takhfif"_s, zero},
                                      {u"K_Profit"_s, zero},
                                      {u"Hazineh"_s, zero},
                                      {u"Price"_s, zero},
                                      {u"K_Tax"_s, zero},
                                      {u"K_Duty"_s, zero},
                                      {u"K_Kind"_s, u"F"_s},
                                      {u"Id_NIR"_s, 0.0},
                                      {u"K_Qty"_s, 1},
                                      {u"KAward_PId"_s, QVariant(QMetaType::fromType<qlonglong>())}},
                                     [](const engine::EngineError& e) {
                                         // The text has three parts separated by carriage returns.
                                         // A missing native code becomes "0", so the middle part
                                         // is not left empty.
                                         const QString code =
                                             e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode();
                                         return u"BD_InsertTmp_Err\r"_s + code + u"\r"_s + e.serverMessage();
                                     }},
                                    refusals);
    bool added = false;
    // A failure or refusal shows its text if there is one. An abandoned call shows nothing and
    // changes nothing, and only the remaining case counts as added.
    if (outcome.failed() || outcome.refused) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
    } else if (!outcome.abandoned) {
        added = true;
        form.RefreshLines();
        form.AssighHeadTemp();
    }
    // The box is emptied and focused after success and failure alike, so the next scan does not
    // run on from the previous code.
    form.cxTextEdit4->clear();
    form.cxTextEdit4->setFocus();
    return added;
}

} // namespace invoices
