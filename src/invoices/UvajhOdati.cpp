/*
 * Shows a modal list of cheques, lets the user find one by number and answers the row picked. Bind
 * loads the opener's result set into the grid, the event filter turns keys into search, accept or
 * cancel, and the dialog closes with result 1 for a choice and 2 otherwise. Two entry points are
 * registered at the end: a hook that runs the dialog, and an operation called by name that unpacks
 * its arguments into the same request. The answer is a row number into the opener's own result
 * set, so list and set must keep the same order.
 */
#include "UvajhOdati.h"

#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Date and date-time cells become solar text; a value of another type, such as a date already
// stored as text, is shown as it stands.
QString odatiDateText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return DateToSolarStr(v.toDateTime());
    return v.toString();
}

} // namespace

TFvajhOdati::TFvajhOdati(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FvajhOdati"_s);
    setWindowTitle(u"عودت کردن چک"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Label1 = new QLabel(u"ليست چکهاي پرداختي به :"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label3 = new QLabel(this);
    Label3->setObjectName(u"Label3"_s);
    head->addWidget(Label1);
    head->addWidget(Label3, 1);
    root->addLayout(head);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجو بر حسب شماره چک :"_s, this));
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    cxTextEdit1->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(cxTextEdit1, 1);
    root->addLayout(search);

    // The column order here is relied on below: column 0 is the id that gets hidden, and the
    // column keys are listed in the same order.
    m_cheques = new gridkit::ListRows({{u"Ch_AutoId"_s, u"Ch_AutoId"_s},
                                       {u"تاريخ چک"_s, u"Ch_ShDate"_s, {}, odatiDateText},
                                       {u"شماره"_s, u"Ch_No"_s},
                                       {u"مبلغ چک"_s, u"Ch_Price"_s, gridkit::ListRows::Kind::Money},
                                       {u"شرح چک"_s, u"Ch_Desc"_s}},
                                      {}, this);
    View1 = new QTableView(this);
    View1->setObjectName(u"View1"_s);
    View1->setModel(m_cheques);
    View1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->setSelectionMode(QAbstractItemView::SingleSelection);
    View1->verticalHeader()->hide();
    // With column 0 hidden, code that sets the current cell uses column 1, the first visible one.
    View1->setColumnHidden(0, true);
    View1->horizontalHeader()->setStretchLastSection(true);
    gridkit::setColumnKeys(*View1, {u"Ch_AutoId"_s, u"Ch_ShDate"_s, u"Ch_No"_s, u"Ch_Price"_s, u"Ch_Desc"_s});
    root->addWidget(View1, 1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"عودت چک"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"&بازگشت   Esc"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    root->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    connect(View1, &QTableView::doubleClicked, this, [this] { BitBtn1Click(); });
    // The filter sees keys before the widgets do. Without it, Enter in the search field would
    // travel on to the dialog, which presses its default button instead of searching.
    cxTextEdit1->installEventFilter(this);
    View1->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
    resize(640, 420);
}

QString TFvajhOdati::NoChequeText()
{
    return u"هيچ چکي براي انتخاب وجود ندارد"_s;
}

QString TFvajhOdati::NotFoundText()
{
    return u"چکي با شماره مورد نظر يافت نشد"_s;
}

// Called before the dialog is run.
void TFvajhOdati::Bind(const ChequeReturnRequest& request)
{
    m_cheques->setRows(request.cheques);
    // An empty heading keeps the caption set in the constructor.
    if (!request.heading.isEmpty())
        Label1->setText(request.heading);
    Label3->setText(request.partyName);
    // Focusing the first cheque lets the user accept at once with Enter; an empty list has no cell
    // to focus.
    if (m_cheques->rowCount() > 0)
        View1->setCurrentIndex(m_cheques->index(0, 1));
}

// Without a current cell the first row counts as chosen, so a filled list answers 0 or more and
// only an empty one answers -1.
int TFvajhOdati::CurrentRow() const
{
    const QModelIndex i = View1->currentIndex();
    return i.isValid() ? i.row() : (m_cheques->rowCount() > 0 ? 0 : -1);
}

int TFvajhOdati::RowCount() const
{
    return m_cheques->rowCount();
}

void TFvajhOdati::BitBtn1Click()
{
    // Closes with the cancel result after the message, so an opener can't take an empty list for a
    // choice.
    if (m_cheques->rowCount() == 0) {
        ShowInfoMessage(NoChequeText());
        done(2);
        return;
    }
    done(1);
}

// Compares the text as typed, without trimming. A miss keeps the text and selects it, so the next
// typing replaces it. A hit clears the field and moves the focus to the grid, where a second Enter
// accepts the cheque found.
bool TFvajhOdati::SearchNumber()
{
    const int row = m_cheques->findRow(u"Ch_No"_s, cxTextEdit1->text());
    if (row < 0) {
        ShowInfoMessage(NotFoundText());
        cxTextEdit1->setFocus();
        cxTextEdit1->selectAll();
        return false;
    }
    View1->setCurrentIndex(m_cheques->index(row, 1));
    cxTextEdit1->clear();
    View1->setFocus();
    return true;
}

// The focus is set after the base class has handled the event, so the search field has the last
// word each time the dialog is shown.
void TFvajhOdati::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cxTextEdit1->setFocus();
}

// Returning true consumes the key, which keeps the dialog from acting on it a second time. Keys
// not listed go to the base class; Escape in the search field thus reaches the dialog's reject,
// with the same result 2.
bool TFvajhOdati::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == cxTextEdit1 && enter) {
            SearchNumber();
            return true;
        }
        // Goes to the list without searching, and the typed text stays.
        if (watched == cxTextEdit1 && key->key() == Qt::Key_Down) {
            View1->setFocus();
            return true;
        }
        if (watched == View1 && enter) {
            BitBtn1Click();
            return true;
        }
        if (watched == View1 && key->key() == Qt::Key_Escape) {
            done(2);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace invoices
{

void registerVajhOdati()
{
    ChequeReturnPickerHook.publish([](const ChequeReturnRequest& request) {
        TFvajhOdati dialog(request.owner);
        dialog.Bind(request);
        ChequeReturnAnswer answer;
        // Both conditions are needed: result 1 alone doesn't prove that there is a row to read.
        answer.chosen = ModalRunner::exec(dialog) == 1 && dialog.RowCount() > 0;
        if (answer.chosen) {
            // Read while the dialog still exists. The row indexes request.cheques because Bind
            // gave the list that same set; sorting the grid by itself would answer another
            // cheque's id.
            answer.row = dialog.CurrentRow();
            answer.chAutoId = request.cheques.value(answer.row, u"Ch_AutoId"_s).toLongLong();
        }
        return answer;
    });
    // The money voucher forms' call by name: the owner, the list, the party's name and the heading; the
    // chosen row, or null.
    RegisterFormOperation(u"PickReturnableCheque"_s, [](const QVariantList& args) {
        ChequeReturnRequest request;
        // An argument that is missing or not a widget gives a null owner.
        request.owner = qobject_cast<QWidget*>(args.value(0).value<QObject*>());
        request.cheques = args.value(1).value<engine::ResultSet>();
        request.partyName = args.value(2).toString();
        request.heading = args.value(3).toString();
        const ChequeReturnAnswer answer = PickReturnedCheque(request);
        // Row 0 is a valid choice, so no choice is an empty QVariant and callers must test for
        // null, not for zero.
        return answer.chosen ? QVariant(answer.row) : QVariant();
    });
}

} // namespace invoices
