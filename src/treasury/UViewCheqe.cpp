/*
 * Shows one cheque status-change document at a time, found by kind and number, and lets the user
 * step through its kind, print it or cancel it. Choosing an operation or type clears the form and
 * navigates to the last document; navigation writes a number into the box and calls
 * ShowDocument(), which reads the header by query and the lines through a server call.
 * m_shownNumber ties the parts together: it is set when a header is found, reset by clearForm(),
 * and used by print and cancel in place of the box's text.
 */
#include "UViewCheqe.h"

#include "ChequeStatusDocument.h"
#include "UChangesOfCheqe.h"

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/accounts/DocumentPosting.h"
#include "server/treasury/ChequeDocuments.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kBrowserForm = u"FViewCheqe"_s;
const QString kIssuedOperations = u"عمليات بر روي اسناد پرداختي"_s;

struct BrowserTypeItem {
    int kind;
    const char* caption;
};
// The position in this table is also the combo box index, since the box is filled in the same
// order. Reordering it changes what callers of SetTypeItem() and InitFromAnotherForm() select.
const BrowserTypeItem kTypeItems[] = {
    {st::CscKindToCollection, "در جريان وصول قرار دادن"},
    {st::CscKindOnCollection, "تغييرات روي چك هاي در جريان وصول"},
    {st::CscKindInHand, "تغييرات روي اسناد دريافتي موجود"},
    {st::CscKindEndorsed, "تغييرات روي اسناد دريافتي واگذار شده"},
    {st::CscKindBounced, "تغييرات روي اسناد برگشت شده نزد ما"},
};

const QString kYearClosedText =
    u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\nشما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;

// The number box holds a whole number; anything else is no document.
std::optional<qint64> wholeNumber(const QString& text)
{
    // " 12 " gives 12; an empty box, "12a", "0", "-3" or a number too large for 64 bits gives no
    // value.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

int TFViewCheqe::KindOfItem(int item)
{
    // No selection (-1) or an index past the table gives 0, which ShowDocument() and Navigate()
    // take as no kind and run no query for.
    return item >= 0 && item < int(std::size(kTypeItems)) ? kTypeItems[item].kind : 0;
}

int TFViewCheqe::ItemOfKind(int kind)
{
    // The reverse of KindOfItem(): a kind that is not in the table gives -1, the combo box's value
    // for no selection.
    for (int i = 0; i < int(std::size(kTypeItems)); ++i)
        if (kTypeItems[i].kind == kind)
            return i;
    return -1;
}

TFViewCheqe::TFViewCheqe(QWidget* parent) : QWidget(parent)
{
    setObjectName(kBrowserForm);
    setWindowTitle(u"مشاهده و حذف تغيير وضعيت چك ها"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    auto* operations = new QGroupBox(u" جستجوي نوع عمليات "_s, this);
    auto* ol = new QHBoxLayout(operations);
    RbReceived = new QRadioButton(u"عمليات بر روي اسناد دريافتي"_s, operations);
    RbIssued = new QRadioButton(u"عمليات بر روي اسناد پرداختي"_s, operations);
    RbReceived->setChecked(true);
    ol->addWidget(RbReceived);
    ol->addWidget(RbIssued);
    CbType = new QComboBox(operations);
    for (const BrowserTypeItem& t : kTypeItems)
        CbType->addItem(QString::fromUtf8(t.caption), t.kind);
    CbType->setCurrentIndex(-1);
    ol->addWidget(CbType);
    layout->addWidget(operations);
    // One connection serves both buttons: they exclude each other, so choosing either one toggles
    // RbIssued.
    connect(RbIssued, &QRadioButton::toggled, this, [this](bool on) { SetOperation(on ? 1 : 0); });
    // activated fires on a user's choice, not on setCurrentIndex(), so SetTypeItem() can set the
    // index without calling itself.
    connect(CbType, &QComboBox::activated, this, &TFViewCheqe::SetTypeItem);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(u"شماره تغييرات چك :"_s, this));
    EdNumber = new QLineEdit(this);
    EdNumber->setLayoutDirection(Qt::LeftToRight);
    numberRow->addWidget(EdNumber);
    connect(EdNumber, &QLineEdit::returnPressed, this, [this] { ShowDocument(); });
    const QPair<NavSection, QString> sections[] = {
        {First, u"اولين"_s}, {Prior, u"قبلي"_s}, {Next, u"بعدي"_s}, {Last, u"آخرين"_s}};
    for (const auto& [section, caption] : sections) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, s = section] { Navigate(s); });
        numberRow->addWidget(b);
    }
    numberRow->addStretch();
    layout->addLayout(numberRow);

    auto* summary = new QGroupBox(u"  خلاصه وضعيت عمليات انتخابي  "_s, this);
    auto* sl = new QGridLayout(summary);
    LbCaption = new QLabel(summary);
    LbDesc = new QLabel(summary);
    LbDate = new QLabel(summary);
    LbVoucher = new QLabel(summary);
    LbCount = new QLabel(summary);
    LbSum = new QLabel(summary);
    LbDate->setLayoutDirection(Qt::LeftToRight);
    LbVoucher->setLayoutDirection(Qt::LeftToRight);
    sl->addWidget(LbCaption, 0, 0, 1, 2);
    const QPair<QString, QLabel*> fields[] = {{u"شـــــــرح :"_s, LbDesc},
                                              {u"تـــــــــاريخ :"_s, LbDate},
                                              {u"شماره سند :"_s, LbVoucher},
                                              {u"تعداد چکها:"_s, LbCount},
                                              {u"مبلغ چکها  :"_s, LbSum}};
    int r = 1;
    for (const auto& [caption, label] : fields) {
        sl->addWidget(new QLabel(caption, summary), r, 0);
        sl->addWidget(label, r++, 1);
    }
    layout->addWidget(summary);

    // Column positions count: the loop below hides 6 to 9, which are Ch_Jary, Ch_ShDate, Ch_Desc
    // and CscId. A column inserted before them shifts what is hidden.
    Lines = new gridkit::PickerRows({{u"شماره چك"_s, u"Ch_No"_s},
                                     {u"توضيح"_s, u"Ch_CSC_Note"_s},
                                     {u"مبلغ"_s, u"Ch_Price"_s, gridkit::PickerRows::Kind::Money},
                                     {u"وضعيت جديد "_s, u"F_status"_s},
                                     {u"منبع"_s, u"Source"_s},
                                     {u"مقصد"_s, u"DesT"_s},
                                     {u"شماره حساب"_s, u"Ch_Jary"_s},
                                     {u"تاريخ"_s, u"Ch_ShDate"_s},
                                     {u"شرح"_s, u"Ch_Desc"_s},
                                     {u"CscId"_s, u"CscId"_s}},
                                    this);
    Grid = new QTableView(this);
    Grid->setModel(Lines);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Hidden until the user shows them.
    for (int c = 6; c < 10; ++c)
        Grid->setColumnHidden(c, true);
    layout->addWidget(Grid);

    auto* buttons = new QHBoxLayout;
    BtCancel = new QPushButton(u"ابطال   Del"_s, this);
    BtPrint = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    auto* back = new QPushButton(u"بازگشت  Esc"_s, this);
    buttons->addWidget(BtCancel);
    buttons->addWidget(BtPrint);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(BtCancel, &QPushButton::clicked, this, &TFViewCheqe::CancelClick);
    connect(BtPrint, &QPushButton::clicked, this, &TFViewCheqe::PrintClick);
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    clearForm();
    // Shown on its first type: the last document of kind 1.
    SetTypeItem(0);
}

int TFViewCheqe::currentKind() const
{
    // Issued cheques have a single kind and ignore the combo box, which keeps its selection for
    // the return to received cheques.
    if (RbIssued->isChecked())
        return st::CscKindIssued;
    return KindOfItem(CbType->currentIndex());
}

QString TFViewCheqe::operationCaption() const
{
    return RbIssued->isChecked() ? kIssuedOperations : CbType->currentText();
}

void TFViewCheqe::readLines(const QVariant& number)
{
    const auto outcome =
        RunServerCall({kBrowserForm, u"usp_ReviewCsc;1"_s, {{u"Nu_Csc"_s, number}}, OperationErrorText});
    if (outcome.failed() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // A failed call empties the grid, so lines of the previous document cannot stay under a new
    // header.
    Lines->setRows(outcome.succeeded() ? outcome.rows() : engine::ResultSet{});
}

void TFViewCheqe::clearForm()
{
    // Zero means no document is shown. Print and cancel test it themselves, which matters because
    // the Delete key works while the button is disabled.
    m_shownNumber = 0;
    EdNumber->clear();
    for (QLabel* l : {LbDesc, LbDate, LbVoucher, LbCount, LbSum})
        l->clear();
    // Read from the radio buttons and the combo box, so callers set those first; the caption names
    // the operation even when no document is found.
    LbCaption->setText(operationCaption());
    Lines->setRows({});
    BtCancel->setEnabled(false);
    BtPrint->setEnabled(false);
}

bool TFViewCheqe::ShowDocument()
{
    const auto number = wholeNumber(EdNumber->text());
    const int kind = currentKind();
    engine::ResultSet header;
    // Without a valid number or kind the query is skipped and header stays empty, which leads into
    // the same branch as a document that was not found.
    if (number && kind > 0) {
        TMSQuery q(ActiveYearConnection());
        // The inner join also supplies the voucher number shown to the user, M_Num, found through
        // the internal key A_Num. A document whose voucher row is absent counts as not found.
        q.setSqlText(uR"sql(
            SELECT H.*, V.M_Num AS Nu_Sanad FROM H_Csc H INNER JOIN HeadS V ON H.S_A_NUM = V.A_Num
            WHERE H.CscKind = :Kind AND H.Nu_Csc = :Nu ORDER BY H.Nu_Csc)sql"_s);
        q.setParam(u"Kind"_s, kind);
        q.setParam(u"Nu"_s, *number);
        q.open();
        header = q.rows();
    }
    if (header.isEmpty()) {
        // This also wipes the number that was typed; the focus then goes back to the box for
        // another try.
        clearForm();
        readLines(QVariant());
        EdNumber->setFocus();
        return false;
    }
    m_shownNumber = *number;
    // Writes the number back in plain form: "007" becomes "7".
    EdNumber->setText(QString::number(*number));
    LbCaption->setText(operationCaption());
    LbDesc->setText(header.value(0, u"CscDesc"_s).toString());
    LbDate->setText(header.value(0, u"Csc_ShDate"_s).toString());
    LbVoucher->setText(header.value(0, u"Nu_Sanad"_s).toString());
    LbSum->setText(Currency::fromRaw(header.value(0, u"SumPrice"_s).toLongLong()).toString(0, true));
    readLines(*number);
    // Counted from the lines just read, so it must follow readLines(), while the sum comes from
    // the header. If reading the lines fails, the count is 0 beside the header's sum.
    LbCount->setText(QString::number(Lines->rowCount()));
    Grid->setFocus();
    // The button follows the year alone; the user's right to delete is checked in CancelClick().
    BtCancel->setEnabled(FDM0 && FDM0->ThisYearIsActive);
    BtPrint->setEnabled(true);
    return true;
}

void TFViewCheqe::Navigate(NavSection section)
{
    const int kind = currentKind();
    if (kind <= 0)
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT Id_Csc, CscKind, Nu_Csc FROM H_Csc WHERE Nu_Csc > 0 AND CscKind = :Kind ORDER BY Nu_Csc)sql"_s);
    q.setParam(u"Kind"_s, kind);
    q.open();
    const engine::ResultSet& docs = q.rows();
    if (docs.isEmpty())
        return;
    const int col = docs.columnIndex(u"Nu_Csc"_s);
    int at = -1;
    // The starting point is the number in the box, even one typed but not yet shown. A number that
    // is not among the documents leaves at at -1.
    if (const auto number = wholeNumber(EdNumber->text()))
        for (int i = 0; i < docs.rowCount(); ++i)
            if (docs.rows[i][col].toLongLong() == *number)
                at = i;
    int to = 0;
    // With documents 3, 5 and 9 and 5 in the box, Prior gives 3 and Next gives 9. At 9, Next stays
    // on 9, and at 3, Prior stays on 3. With 4 or nothing in the box, both go to 3.
    switch (section) {
    case First:
        to = 0;
        break;
    case Prior:
        to = at < 0 ? 0 : qMax(at - 1, 0);
        break;
    case Next:
        to = at < 0 ? 0 : qMin(at + 1, docs.rowCount() - 1);
        break;
    case Last:
        to = docs.rowCount() - 1;
        break;
    }
    // The box carries the target to ShowDocument(), which reads the number back from it.
    EdNumber->setText(docs.rows[to][col].toString());
    ShowDocument();
}

void TFViewCheqe::showLast()
{
    // Cleared first because Navigate() returns without touching the form when the kind has no
    // documents; the old document would otherwise remain.
    clearForm();
    Navigate(Last);
}

void TFViewCheqe::SetOperation(int operation)
{
    {
        // Keeps the toggled signal from calling SetOperation() again. It has to cover both calls,
        // because in an exclusive pair it is checking RbReceived that unchecks RbIssued.
        const QSignalBlocker block(RbIssued);
        RbIssued->setChecked(operation == 1);
        RbReceived->setChecked(operation != 1);
    }
    CbType->setEnabled(operation != 1);
    showLast();
}

void TFViewCheqe::SetTypeItem(int item)
{
    // Set before showLast(), which takes the kind from the combo box.
    CbType->setCurrentIndex(item);
    showLast();
}

void TFViewCheqe::InitFromAnotherForm(const QString& NuCheqe, QChar VType, int Kind)
{
    // 'D' selects received cheques and any other letter issued ones. Kind is passed on as a combo
    // box index, 0 for the first type, and not as a document kind; for issued cheques it is not
    // used.
    if (VType == QLatin1Char('D')) {
        SetOperation(0);
        SetTypeItem(Kind);
    } else {
        SetOperation(1);
    }
    // Comes last, since the calls above load the last document and overwrite the box. If this
    // number is not found, the form ends up cleared.
    EdNumber->setText(NuCheqe);
    ShowDocument();
}

void TFViewCheqe::PrintClick()
{
    if (m_shownNumber <= 0 || Lines->rowCount() == 0)
        return;
    ChequeStatusDocument::PrintStatusChangeDocument(QString::number(m_shownNumber));
}

void TFViewCheqe::CancelClick()
{
    // The document shown, by its kind and number: a number typed into the box since is not cancelled.
    if (m_shownNumber <= 0)
        return;
    // Checked here as well as on the button, because the Delete key calls this method directly.
    if (!FDM0 || !FDM0->ThisYearIsActive) {
        ShowInfoMessage(kYearClosedText);
        return;
    }
    if (!CurrentAccess.F_ViewCheqe.contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف هستيد ؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const qint64 number = m_shownNumber;
    // Only ChequeDocumentDeleted counts as success. CscLaterChange is given an empty text because
    // it gets its own message and question further down.
    const auto outcome =
        CallServer({kBrowserForm, u"Del_Csc;1"_s, {{u"NuCSC"_s, number}}, OperationErrorText},
                   Refusals<>{{{st::CscLaterChange, QString()},
                               {st::CscVoucherFinal, u"سند حاوي داده هاي تغيير وضعيت چك صادر شده است"_s},
                               {st::CscReconciled, server::accounts::kDocumentLinesReconciledText},
                               {st::CscNoDocument, u"حذف تغيير وضعيت با مشكل مواجه شد"_s}},
                              DbOperationErrorText() + u"\r\n(%1)"_s,
                              [](int code) { return code == st::ChequeDocumentDeleted; }});
    if (outcome.succeeded()) {
        readLines(number);
        // The form is left empty after a cancellation instead of moving to a neighbouring
        // document.
        clearForm();
        ShowInfoMessage(u"ابطال تغيير وضعيت با موفقيت انجام شد"_s);
        return;
    }
    if (outcome.refused && outcome.returnValue() == st::CscLaterChange) {
        ShowInfoMessage(
            u"برخي از چک هاي اين سند،بعد از اين حالت نيز ،داراي تغييرات بوده اند.\rابتدا بايد حالت هاي بعدي را حذف نمائيد."_s);
        if (AskMessage(u"آيا مايل به مشاهده اين چک ها مي باشيد ؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
            // The window lives on the stack for the modal run, and CscId is set before Open() so
            // that it opens for this document, which remains shown behind it.
            TFChangesOfCheqe changes(this);
            changes.CscId = number;
            changes.Open();
            ModalRunner::exec(changes);
        }
        Grid->setFocus();
        return;
    }
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
}

void TFViewCheqe::keyPressEvent(QKeyEvent* event)
{
    // A Delete pressed while typing in the number box is used by the line edit and does not arrive
    // here.
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Delete:
        // The same checks as the button, also while it is disabled.
        CancelClick();
        return;
    case Qt::Key_P:
        // Ctrl+P is consumed even when printing is disabled; P without Ctrl goes on to the base
        // class.
        if (event->modifiers() & Qt::ControlModifier) {
            if (BtPrint->isEnabled())
                PrintClick();
            return;
        }
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace treasury
