// The expense-invoice editor: its layout, finding an invoice by number, showing it, moving between the
// kind's invoices, the linked voucher and note, the prints and the direct changes of date and description.
#include "UEditFz.h"

#include "EditFzKinds.h"
#include "ExpenseInvoiceLines.h"
#include "ExpenseLineEntry.h"
#include "U_FZ.h"
#include "core/ui/LinkedDocuments.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/InvoicePrints.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/IssuedEditorOpening.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/ListRows.h"
#include "core/ui/WarehouseBox.h"
#include "server/accounts/OperationVoucher.h"
#include "server/documents/EditBillProcedures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace documents
{

namespace
{

namespace docs = server::documents;

// Asked for afresh at each use; the form keeps no connection reference of its own between one
// action and the next.
engine::Connection& editFzYear()
{
    return ActiveYearConnection().engineConnection();
}

// Turns the result codes of the date change into messages for ChangeDate_BtnClick. DateChanged is
// the single code taken as success. The table is a function-local static, so its texts are built
// at the first call and shared by later ones.
const Refusals<>& fzChangeDateRefusals()
{
    static const Refusals<> refusals{
        {{docs::DateNoInvoice, DbOperationErrorText()},
         {docs::DateInvalid, u"تاريخ وارد شده صحيح نمي باشد.لطفاً تاريخ را به صورت صحيح وارد نماييد"_s},
         {docs::DateYearClosed, TFEditFz::ClosedYearText()},
         {docs::DateBeforeYear, u"تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد"_s},
         {docs::DateAfterYear, u"تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s}},
        DbOperationErrorText(),
        [](int code) { return code == docs::DateChanged; },
    };
    return refusals;
}

} // namespace

// Static, so that the refusal table above can use the text without having a form at hand.
QString TFEditFz::ClosedYearText()
{
    return u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\nشما قادر به اصلاح اطلاعات در اين "
           u"سال مالي نمي باشيد"_s;
}

QString TFEditFz::NoPermissionToChangeText()
{
    return u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه "
           u"تماس بگيريد"_s;
}

QString TFEditFz::FinalVoucherText()
{
    return u"سند حاوي فاکتور شما قطعي شده است.\r\nدر ابتدا بايد سند مورد نظر را به شکل غير قطعي در آوريد."_s;
}

// The order matters. The layout comes first because the later steps use its widgets without
// testing them for null, and the kind must be known before setKindTexts picks the labels.
// numberChanged comes last and switches off the action buttons, which ClearExpenseDisplay leaves
// alone. Without a data module the kind falls back to Ed_Fz_Masraf.
TFEditFz::TFEditFz(QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    Selected_Fz_Kind = FDM1 ? FDM1->Edit_Fz_Kind : Ed_Fz_Masraf;
    buildLayout();
    setKindTexts();
    ClearExpenseDisplay();
    numberChanged();
}

TFEditFz::~TFEditFz() = default;

// Runs once, from the constructor. The line model, the grid, the warehouse box, the search box and
// the section buttons must all exist before the line entry is made, since it is handed their
// pointers. The widgets are children of the form, so Qt deletes them with it.
void TFEditFz::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    header->addRow(u"شماره فاکتور :"_s,
                   NewNumberBrowseRow(this, EdFzNu, Navigation, [this](int i) { cxHeader2SectionClick(i); }));

    // Takes both pointers by reference, so one lambda fills the voucher pair and the warehouse
    // note pair of members. A QLabel has no double-click signal; the event filter installed here
    // is what makes the label work as a link, through eventFilter.
    const auto linkRow = [this](QLabel*& label, QToolButton*& print) {
        auto* row = new QHBoxLayout;
        label = new QLabel(this);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        print = new QToolButton(this);
        print->setText(u"چاپ"_s);
        print->setToolTip(u"چاپ سند مربوطه"_s);
        row->addWidget(label, 1);
        row->addWidget(print);
        return row;
    };
    header->addRow(u"تاريخ فاکتور :"_s, NewDateChangeRow(this, Lb_Tarikh, ChangeDate_Btn));
    header->addRow(u"شماره سند :"_s, linkRow(Lb_SanadNu, SanadPrint));
    header->addRow(u"شماره قبض انبار :"_s, linkRow(Lb_GhabzNu, GhabzPrint));
    Lb_FactorSeri = new QLabel(this);
    header->addRow(u"سري فاکتور :"_s, Lb_FactorSeri);

    Lb_Hesab = new QLabel(this);
    Ed_Hesab = new QLabel(this);
    Ed_Hesab->installEventFilter(this);
    header->addRow(Lb_Hesab, Ed_Hesab);
    Lb_AnbarAgent = new QLabel(this);
    Ed_AnbarAgent = new QLineEdit(this);
    header->addRow(Lb_AnbarAgent, Ed_AnbarAgent);
    Lb_Note = new QLabel(this);
    auto* note = new QHBoxLayout;
    EdNote = new QLineEdit(this);
    SpeedButton4 = new QToolButton(this);
    SpeedButton4->setText(u"..."_s);
    SpeedButton4->setCheckable(true);
    note->addWidget(EdNote, 1);
    note->addWidget(SpeedButton4);
    header->addRow(Lb_Note, note);
    for (QLineEdit* e : {Ed_AnbarAgent, EdNote})
        e->setLayoutDirection(Qt::RightToLeft);
    cxLookupAnbar = new QComboBox(this);
    header->addRow(u"انتخاب انبار :"_s, cxLookupAnbar);
    LookupMH = new QComboBox(this);
    header->addRow(u"انتخاب مرکز هزینه : "_s, LookupMH);
    EdSearchKala = new QLineEdit(this);
    EdSearchKala->installEventFilter(this);
    header->addRow(u"جستجوي کالا :"_s, EdSearchKala);
    Lb_Items = new QLabel(this);
    header->addRow(u"تعداد اقلام:"_s, Lb_Items);
    cxToArzesh = new QLineEdit(this);
    cxToArzesh->setReadOnly(true);
    header->addRow(u"جمع ارزش کالاها :"_s, cxToArzesh);
    layout->addLayout(header);

    // Has to precede the line entry below, which receives Sections[5], and connectExpenseSections,
    // which wires the whole array.
    layout->addLayout(newExpenseSections(this, Sections, false));

    m_lines = new gridkit::ListRows(expenseLineColumns(u"قيمت کل"_s, u"في واحد"_s, true), {}, this);
    TvKala = newExpenseLinesGrid(this, m_lines, {10, 12, 13, 14});
    layout->addWidget(TvKala, 1);

    auto* buttons = new QHBoxLayout;
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    BtnEslah = new QPushButton(u"اصلاح   Insert"_s, this);
    BtnEbtal = new QPushButton(u"ابطال    Del"_s, this);
    BtnSave = new QPushButton(u"ذخيره  Ctrl+S"_s, this);
    BtnPrint = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    for (QPushButton* b : {BtnBack, BtnEslah, BtnEbtal, BtnSave, BtnPrint})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // The temporary id and the kind are given as functions, not values: TmpFzID is still 0 here
    // and changes when a correction starts, so a copied number would be out of date. The item list
    // is also looked up on demand and is null when the data module or its lists are absent.
    ExpenseLineEntry::Rules rules;
    rules.formName = QLatin1String(kFormName);
    rules.itemList = [] {
        return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->MsKalaExistsForEditFZ : nullptr;
    };
    rules.tmpId = [this] { return TmpFzID; };
    rules.expenseKind = [this] { return int(Selected_Fz_Kind); };
    rules.quantityAfterHash = false;
    rules.pickerForUnknownCode = false;
    rules.repriceOnChange = false;
    m_entry = new ExpenseLineEntry({this, TvKala, m_lines, cxLookupAnbar, EdSearchKala, Sections[5]},
                                   std::move(rules), this);
    connect(m_entry, &ExpenseLineEntry::linesRead, this, &TFEditFz::RefreshExpenseTempTotals);
    connect(m_entry, &ExpenseLineEntry::linesChanged, this, &TFEditFz::correctionChanged);

    connectExpenseSections(
        Sections, m_entry, [this](int kind) { showVariants(kind); }, [this] { m_entry->changeCurrentLine(); },
        [this] { m_entry->deleteCurrentLine(); }, [this] { m_entry->openGoodsPicker(); });
    connect(BtnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnEslah, &QPushButton::clicked, this, &TFEditFz::BtnEslahClick);
    connect(BtnEbtal, &QPushButton::clicked, this, &TFEditFz::BtnEbtalClick);
    // Saves without printing; BtnPrintClick passes true to the same method when there is something
    // to save.
    connect(BtnSave, &QPushButton::clicked, this, [this] { SaveEditedExpenseInvoice(false); });
    connect(BtnPrint, &QPushButton::clicked, this, &TFEditFz::BtnPrintClick);
    connect(SanadPrint, &QToolButton::clicked, this, &TFEditFz::SanadPrintClick);
    connect(GhabzPrint, &QToolButton::clicked, this, &TFEditFz::GhabzPrintClick);
    connect(ChangeDate_Btn, &QToolButton::clicked, this, &TFEditFz::ChangeDate_BtnClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFEditFz::SpeedButton4Click);
    // Each edit of the number, typed or set by code, passes through numberChanged unless m_quiet
    // is set. Code that sets the text and wants the actions back must therefore show the invoice
    // again afterwards.
    connect(EdFzNu, &QLineEdit::textChanged, this, [this] {
        if (!m_quiet)
            numberChanged();
    });
    EdFzNu->installEventFilter(this);
    // A nonzero TmpFzID means a correction is open. While an issued invoice is merely shown, a
    // change of this box must not reach the line entry.
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] {
        if (TmpFzID != 0)
            m_entry->warehouseChanged();
    });
    // Choosing a cost centre counts as a change to save, but just during a correction with the box
    // enabled. Print is enabled along with Save because BtnPrintClick saves first whenever Save is
    // enabled.
    connect(LookupMH, &QComboBox::currentIndexChanged, this, [this] {
        if (LookupMH->isEnabled() && TmpFzID != 0) {
            BtnSave->setEnabled(true);
            BtnPrint->setEnabled(true);
        }
    });
    // The two boxes are filled after their signals are connected. This does not count as a user's
    // choice, because TmpFzID is still 0 and both handlers test it.
    LoadWarehouseBox(cxLookupAnbar);
    LookupMH->addItem(QString(), QString());
}

void TFEditFz::setKindTexts()
{
    const EditFzKindTexts& t = editFzTexts(Selected_Fz_Kind);
    setWindowTitle(QString::fromUtf8(t.caption));
    Lb_Note->setText(QString::fromUtf8(t.noteLabel));
    Lb_AnbarAgent->setText(QString::fromUtf8(t.registrarLabel));
    Lb_Hesab->setText(QString::fromUtf8(t.accountLabel));
}

// Reloads the cost centres at each show, so the list follows the table, and puts the earlier
// choice back by its code. Qt also sends show events when a window is restored, so this can run in
// the middle of a correction.
void TFEditFz::showEvent(QShowEvent* e)
{
    const QString chosen = chosenCentre();
    {
        // Without the blocker, clearing and refilling the box during a correction would look like
        // a new choice and enable Save. It lasts to the end of this block.
        const QSignalBlocker quiet(LookupMH);
        LookupMH->clear();
        LookupMH->addItem(QString(), QString());
        for (const engine::Row& r :
             editFzYear()
                 .query(uR"sql(SELECT ExC_Code, ExC_Name FROM ExpenseCenter ORDER BY ExC_Code)sql"_s)
                 .rows)
            LookupMH->addItem(r[1].toString(), r[0].toString().trimmed());
        // findData gives -1 for a code that has left the table, and qMax turns that into 0, the
        // blank first entry. If "12" was chosen and is gone, the box shows no centre.
        LookupMH->setCurrentIndex(qMax(0, LookupMH->findData(chosen)));
    }
    QWidget::showEvent(e);
    EdFzNu->setFocus();
}

// Gives the code, not the displayed name. The blank entry, or no current entry at all, yields an
// empty string. The trimming matches the trimmed codes stored as item data, which findData
// compares with.
QString TFEditFz::chosenCentre() const
{
    return LookupMH->currentData().toString().trimmed();
}

// Touches just the buttons that change, delete and add a line, indexes 3 to 5. The first three
// show a line's details, which can be viewed for an issued invoice too, so they are left as they
// are.
void TFEditFz::setSectionsActive(bool on)
{
    for (int i = 3; i < 6; ++i)
        Sections[i]->setEnabled(on);
}

// Empties the shown invoice but keeps the typed number, so that after a failed search the user can
// correct it in place.
void TFEditFz::ClearExpenseDisplay()
{
    Lb_FactorSeri->clear();
    Lb_Items->clear();
    EdSearchKala->clear();
    EdNote->clear();
    Ed_Hesab->clear();
    Ed_AnbarAgent->clear();
    for (QLabel* l : {Lb_Tarikh, Lb_SanadNu, Lb_GhabzNu})
        l->clear();
    cxToArzesh->clear();
    {
        // Setting the index to -1 would otherwise signal a warehouse change to the line entry if a
        // correction were open.
        const QSignalBlocker quiet(cxLookupAnbar);
        cxLookupAnbar->setCurrentIndex(-1);
    }
    m_lines->clear();
    FzHeaderId = 0;
    m_noteHeaderId = 0;
    SelectedFzLinkID = 0;
    ChangeDate_Btn->setVisible(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Ed_AnbarAgent, EdNote, cxLookupAnbar, EdSearchKala, LookupMH})
        w->setEnabled(false);
    // The account label has just been cleared, so this test switches the note button off.
    // ShowIssuedExpenseInvoice repeats it after filling the label, which switches the button on
    // for an invoice that has a receiver name.
    SpeedButton4->setEnabled(!Ed_Hesab->text().isEmpty());
}

// Any change of the number leaves nothing of the shown invoice to act on.
void TFEditFz::numberChanged()
{
    ChangedTmpFz = false;
    setSectionsActive(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnEbtal, BtnEslah, BtnSave, BtnPrint, Ed_AnbarAgent,
                                                      EdNote, cxLookupAnbar, EdSearchKala, LookupMH})
        w->setEnabled(false);
    // Abandons a description being edited without saving it. The flag and the button's checked
    // look have to go back together, since SpeedButton4Click decides by the flag and the user sees
    // the button.
    m_noteEditing = false;
    SpeedButton4->setChecked(false);
}

// Checks the typed number, reads the invoice with its voucher and warehouse note in one query, and
// hands the row to ShowIssuedExpenseInvoice. A read-only or empty box is passed over without a
// message. The other refusals tell the user and return false.
bool TFEditFz::EdFzNuEnter()
{
    if (EdFzNu->isReadOnly())
        return false;
    const QString text = EdFzNu->text().trimmed();
    if (text.isEmpty())
        return false;
    const EditFzKindTexts& t = editFzTexts(Selected_Fz_Kind);
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    // The second test catches digits that do not fit in 64 bits: for 99999999999999999999
    // toLongLong reports failure and returns 0, which must not be searched for as invoice 0.
    if (!IsNumericText(text) || !whole) {
        ShowInfoMessage(u"در ورود داده دقت نمایید"_s);
        EdFzNu->selectAll();
        return false;
    }
    // Zero and negative numbers need the DeSodereSanad right. Without it, 0 and -5 are refused
    // here before any query, while 1 goes on.
    if (!CurrentAccess.DeSodereSanad && number <= 0) {
        ShowInfoMessage(QString::fromUtf8(t.refusedNumber) +
                        u" نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"_s);
        EdFzNu->clear();
        EdFzNu->setFocus();
        return false;
    }
    // The left joins keep the invoice findable when it has no voucher or no warehouse note.
    // ShowIssuedExpenseInvoice reads these columns by position, so adding, removing or moving one
    // here means changing the indexes there.
    const engine::ResultSet h = editFzYear().query(uR"sql(
        SELECT F.Id_FZ, F.NuFZ, COALESCE(S.M_Num, 0) AS NuSanad, F.IdLinkNumber, F.Fz_Kind, F.Acc_Hazineh,
            F.SumPrice, F.FZ_ShDate, F.Nu_Havaleh, F.Note, F.ExC_Code, G.Items, G.SenderName, G.ReceiverName,
            G.Id_Ghabz
        FROM H_FZ F LEFT JOIN HeadS S ON S.A_Num = F.S_A_Num LEFT JOIN H_Ghabz G ON G.NuGhabz = F.Nu_Havaleh
        WHERE F.Fz_Kind = :Kind AND F.NuFZ = :Nu)sql"_s,
                                                   {{u"Kind"_s, kindCode()}, {u"Nu"_s, number}});
    if (h.isEmpty()) {
        ShowInfoMessage(QString::fromUtf8(t.unknownNumber) +
                        u" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s);
        ClearExpenseDisplay();
        EdFzNu->setFocus();
        EdFzNu->selectAll();
        return false;
    }
    // Set once the invoice is known to exist. The voucher, date and description actions use FID,
    // not the text in the box.
    FID = number;
    ShowIssuedExpenseInvoice(h.rows[0]);
    return true;
}

// Expects a row of the query in EdFzNuEnter, in its column order: 0 is Id_FZ, 2 the voucher
// number, 12 the sender, 13 the receiver and 14 the note's id. A NULL link or note id becomes 0,
// and a note id of 0 makes showVariants do nothing for the issued lines.
void TFEditFz::ShowIssuedExpenseInvoice(const engine::Row& h)
{
    FzHeaderId = h[0].toLongLong();
    Lb_Items->setText(h[11].toString());
    Ed_AnbarAgent->setText(h[12].toString());
    Ed_Hesab->setText(h[13].toString());
    EdNote->setText(h[9].toString());
    Lb_Tarikh->setText(h[7].toString());
    Lb_SanadNu->setText(h[2].toString());
    Lb_GhabzNu->setText(h[8].toString());
    cxToArzesh->setText(gridkit::moneyValueOf(h[6]).formatGrouped());
    SelectedFzLinkID = h[3].toDouble();
    AccCode = h[5].toString().trimmed();
    m_noteHeaderId = h[14].toLongLong();
    {
        // Showing the stored cost centre is not a change by the user, so its signal is held back.
        // A missing or unknown code selects the blank entry.
        const QSignalBlocker quiet(LookupMH);
        LookupMH->setCurrentIndex(qMax(0, LookupMH->findData(h[10].toString().trimmed())));
    }
    // Reads by FzHeaderId, so it must follow the assignment at the top of this method.
    readIssuedLines();
    TvKala->setFocus();
    const bool outlet = EditionIs(u"OUTLET"_s);
    BtnEslah->setEnabled(!outlet);
    BtnEbtal->setEnabled(!outlet);
    // Nothing has been changed yet. BtnPrintClick reads this state: with Save off it prints the
    // issued invoice directly.
    BtnSave->setEnabled(false);
    BtnPrint->setEnabled(true);
    ChangeDate_Btn->setVisible(true);
    SpeedButton4->setEnabled(!Ed_Hesab->text().isEmpty());
}

void TFEditFz::readIssuedLines()
{
    // The issued lines under the same names as the temporary ones, so one grid shows either.
    m_lines->setRows(editFzYear().query(uR"sql(
        SELECT D.RowID AS RowId, D.A_Code, D.K_Code, D.K_Qty1, D.Price_Vahed AS Price, D.K_Qty2, D.Sum_Price,
            K.CtrMojodi, K.K_Name1, U.Name, A.A_Name, D.K_Height, D.K_Width, D.K_Num, K.K_Thickness
        FROM D_FZ D JOIN KalaId K ON D.K_Code = K.K_Code JOIN Unit1 U ON K.U_Code1 = U.U_Code1
        JOIN AnbarId A ON D.A_Code = A.A_Code
        WHERE D.Id_FZ = :Id ORDER BY D.RowID)sql"_s,
                                        {{u"Id"_s, FzHeaderId}}));
    if (lineCount() > 0)
        selectLine(0);
}

int TFEditFz::lineCount() const
{
    return m_entry->lineCount();
}

QVariant TFEditFz::lineValue(int row, const QString& field) const
{
    return m_entry->lineValue(row, field);
}

void TFEditFz::selectLine(int row)
{
    m_entry->selectLine(row);
}

void TFEditFz::cxHeader2SectionClick(int section)
{
    // The first button's state stands for all four, here and in handleKey.
    if (!Navigation[0]->isEnabled())
        return;
    // The kind's invoices above 0 in order, read as the neighbour of the number shown.
    const QVariant target = BrowsedInvoiceNumber(
        editFzYear(), {u"H_FZ"_s, u"NuFZ"_s, u"Fz_Kind"_s, kindCode(), true}, EdFzNu->text(), section);
    // A null target means there is no invoice to move to; the present one stays on screen.
    if (target.isNull())
        return;
    // Setting the text runs numberChanged, which disables the actions. The call after it finds the
    // new invoice and enables them again, so the two belong together in this order.
    EdFzNu->setText(QString::number(target.toLongLong()));
    EdFzNuEnter();
}

// ---- Links and prints

void TFEditFz::Lb_SanadNuDblClick()
{
    if (Lb_SanadNu->text().isEmpty())
        return;
    ShowOperationVoucher(this, SelectedFzLinkID, editFzTexts(Selected_Fz_Kind).actionKind, int(FID), false);
}

void TFEditFz::SanadPrintClick()
{
    // A correction in progress has no voucher of its own to print yet.
    if (Lb_SanadNu->text().isEmpty() || TmpFzID != 0)
        return;
    report::PrintOperationVoucher(
        editFzTexts(Selected_Fz_Kind).actionKind, QString::number(FID), SelectedFzLinkID, Lb_SanadNu->text(),
        server::accounts::operationVoucherLines(editFzYear(), qint64(SelectedFzLinkID)),
        server::accounts::operationVoucherMoneyFields());
}

void TFEditFz::Lb_GhabzNuDblClick()
{
    if (Lb_GhabzNu->text().isEmpty())
        return;
    OpenWarehouseNoteEditor(false, Lb_GhabzNu->text());
}

void TFEditFz::GhabzPrintClick()
{
    if (Lb_GhabzNu->text().isEmpty())
        return;
    report::PrintNoteWithTemplate(editFzYear(), u"Havaleh_Kala_S"_s, Lb_GhabzNu->text().toLongLong());
}

// Needs a number and at least one line in the grid, and reports whichever is missing, the number
// first. Returns false in both cases, otherwise the result of the print call.
bool TFEditFz::PrintIssuedExpenseInvoice(const QString& number)
{
    if (number.trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره فاکتور هزينه شدن کالا را وارد نماييد"_s);
        return false;
    }
    if (lineCount() == 0) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return false;
    }
    // The cast goes through int, so it relies on both enumerations giving the same kind the same
    // value. Reordering one of them would print the wrong kind of invoice.
    return PrintExpenseInvoiceOf(Type_FzFactor(int(Selected_Fz_Kind)), number.trimmed());
}

// An enabled Save button is the sign of unsaved changes. They are then saved and printed in one
// step, so the paper does not differ from the stored invoice.
void TFEditFz::BtnPrintClick()
{
    if (BtnSave->isEnabled()) {
        SaveEditedExpenseInvoice(true);
        return;
    }
    PrintIssuedExpenseInvoice(EdFzNu->text());
}

// ---- Direct changes

void TFEditFz::ChangeDate_BtnClick()
{
    // Each kind names its own right: dateRight is a pointer to a member of the access record,
    // applied here to the current user's rights. It is tested first, so a user without the right
    // is not asked anything.
    if (!(CurrentAccess.*(editFzTexts(Selected_Fz_Kind).dateRight))) {
        ShowInfoMessage(NoPermissionToChangeText());
        return;
    }
    if (AskMessage(u"با اصلاح تاريخ فاکتور،ترتيب کاردکس کالا و ارزش گذاري قيمت کالا نيز تغيير مي يابد.\rآيا "
                   u"مايل به ادامه کار هستيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    const std::optional<QDate> redate = AskInvoiceRedate(
        Lb_Tarikh->font(),
        u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s);
    // No date came back from the question, so nothing is sent to the server.
    if (!redate)
        return;
    const QDate day = *redate;
    // The invoice, its note and the note's movements move together, in one call; the voucher keeps its date.
    const auto outcome =
        CallServer({QLatin1String(kFormName),
                    u"Change_Fz_Date;1"_s,
                    {{u"NuFz"_s, FID}, {u"Kind_Fz"_s, kindCode()}, {u"NewDate"_s, DateToSolarStr(day)}}},
                   fzChangeDateRefusals());
    // On a refusal the label keeps the old date, which is still the stored one. The message is
    // skipped when the outcome carries no text.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // Uses the same day that was sent, so the label agrees with the server without the invoice
    // being read again.
    Lb_Tarikh->setText(DateToSolarStr(day));
    ShowInfoMessage(u"اصلاح تاريخ فاکتور بدرستي انجام شد."_s);
}

// One button does two jobs: the first click opens the description for typing, the second saves it.
// m_noteEditing tells them apart, because a checkable button has already flipped its own checked
// state by the time clicked arrives.
void TFEditFz::SpeedButton4Click()
{
    if (!m_noteEditing) {
        m_noteEditing = true;
        EdNote->setEnabled(true);
        SpeedButton4->setChecked(true);
        EdNote->setFocus();
        return;
    }
    // Just code 1 counts as success. No other code has a message of its own here, hence the empty
    // list beside the general error text.
    const auto outcome =
        CallServer({QLatin1String(kFormName),
                    u"Save_Fz_Note;1"_s,
                    {{u"NuFz"_s, FID}, {u"Kind_Fz"_s, kindCode()}, {u"Note"_s, EdNote->text()}}},
                   Refusals<>{{}, DbOperationErrorText(), [](int code) { return code == 1; }});
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // The edit ends whether or not the save succeeded; after a failure the typed text remains in
    // the box.
    m_noteEditing = false;
    // During a correction the box stays the correction's own.
    EdNote->setEnabled(TmpFzID != 0);
    SpeedButton4->setChecked(false);
}

void TFEditFz::showVariants(int variant)
{
    // During a correction the grid holds the temporary copy, so the line entry shows that copy's
    // details. Otherwise they come from the issued invoice's warehouse note, through the viewer
    // below.
    if (TmpFzID != 0) {
        m_entry->showVariants(variant);
        return;
    }
    const int row = m_entry->currentLine();
    // Without a current line or a warehouse note there are no details to look up.
    if (row < 0 || m_noteHeaderId == 0)
        return;
    // Indexed directly by variant, with no range test, so callers must pass 0, 1 or 2, and the
    // order has to match the keys: F6 gives 0 for models, F7 gives 1 for batches, F8 gives 2 for
    // serials.
    static const LineDetailsKind kinds[] = {LineDetailsKind::PerModel_Havaleh,
                                            LineDetailsKind::PerExp_Havaleh,
                                            LineDetailsKind::PerSerial_Havaleh};
    LineDetailsRequest r;
    r.kind = kinds[variant];
    r.header = m_noteHeaderId;
    r.lineRowId = lineValue(row, u"RowId"_s).toDouble();
    r.kalaName = lineValue(row, u"K_Name1"_s).toString();
    r.anbarName = lineValue(row, u"A_Name"_s).toString();
    r.quantity = lineValue(row, u"K_Qty1"_s).toDouble();
    r.owner = this;
    ShowLineDetails(r);
}

// ---- Keys

bool TFEditFz::handleKey(QKeyCombination key)
{
    const Qt::KeyboardModifiers m = key.keyboardModifiers();
    const bool ctrl = m & Qt::ControlModifier, shift = m & Qt::ShiftModifier;
    // Returning false for a disabled button leaves the key unhandled, so keyPressEvent passes it
    // on to QWidget instead of swallowing it.
    const auto press = [](QPushButton* b) {
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    };
    switch (key.key()) {
    case Qt::Key_Escape:
        // Ends in closeEvent like the Back button, so both ways out meet the same handling.
        close();
        return true;
    case Qt::Key_Home:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_End:
        if (!Navigation[0]->isEnabled())
            return false;
        // The numbers are those of cxHeader2SectionClick. PageDown gives 1 and goes to the
        // previous invoice, PageUp gives 2 and goes to the next.
        cxHeader2SectionClick(key.key() == Qt::Key_Home       ? 0
                              : key.key() == Qt::Key_PageDown ? 1
                              : key.key() == Qt::Key_PageUp   ? 2
                                                              : 3);
        return true;
    case Qt::Key_Insert:
        return press(BtnEslah);
    case Qt::Key_Delete:
        return press(BtnEbtal);
    case Qt::Key_S:
        // Without Ctrl the test stops before press, so a plain S does not save and the key stays
        // unhandled. P below works the same way.
        return ctrl && press(BtnSave);
    case Qt::Key_P:
        return ctrl && press(BtnPrint);
    case Qt::Key_F2:
        // Ctrl+F2 opens the warehouse list if the box is enabled; F2 without Ctrl falls through to
        // the button that adds a line.
        if (ctrl) {
            if (!cxLookupAnbar->isEnabled())
                return false;
            cxLookupAnbar->setFocus();
            cxLookupAnbar->showPopup();
            return true;
        }
        return press(Sections[5]);
    case Qt::Key_F3:
        return press(Sections[4]);
    case Qt::Key_F4:
        return press(Sections[3]);
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
        if (!shift)
            return false;
        showVariants(key.key() == Qt::Key_F6 ? 0 : key.key() == Qt::Key_F7 ? 1 : 2);
        return true;
    default:
        return false;
    }
}

void TFEditFz::keyPressEvent(QKeyEvent* e)
{
    if (!handleKey(e->keyCombination()))
        QWidget::keyPressEvent(e);
}

// Serves the link labels, the account label, the number box and the search box. Mouse events are
// acted on but returned as false, so the widgets still get them. A key returned as true stops here
// and does not reach the box.
bool TFEditFz::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == Lb_SanadNu)
            Lb_SanadNuDblClick();
        else if (watched == Lb_GhabzNu)
            Lb_GhabzNuDblClick();
        else if (watched == Ed_Hesab)
            Ed_HesabDblClick();
        return false;
    }
    // The links turn bold, underlined and blue under the pointer. On leaving, the empty style
    // sheet takes the colour off again.
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
        if (watched == Lb_SanadNu || watched == Lb_GhabzNu) {
            auto* label = static_cast<QLabel*>(watched);
            QFont f = label->font();
            const bool in = e->type() == QEvent::Enter;
            f.setBold(in);
            f.setUnderline(in);
            label->setFont(f);
            label->setStyleSheet(in ? u"color: blue"_s : QString());
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter is consumed even when the search fails, so it does not travel on to the form. Both the
    // main and the keypad key count.
    if (watched == EdFzNu && enter) {
        EdFzNuEnter();
        return true;
    }
    if (watched == EdSearchKala) {
        if (enter) {
            m_entry->searchEnter();
            return true;
        }
        // Up leaves the search box for the grid, so the user can go from typing to choosing a line
        // without the mouse.
        if (k->key() == Qt::Key_Up) {
            TvKala->setFocus();
            return true;
        }
        // The line entry sees the typed text first. If it does not take the key, the base filter
        // decides, and the search box then handles it as ordinary typing.
        return m_entry->searchTyped(k->text()) || QWidget::eventFilter(watched, e);
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace documents
