/*
 * Shows the lines of the accounting voucher that belongs to one operation and lets a permitted
 * user reword the note of a line. Show_ReViewActionSanad has Fill load everything and then runs
 * the dialog modally. readLines keeps the result in m_rows and draws the grid from it in the same
 * order, so the current grid row is an index into m_rows for currentLine, CorrectDescription and
 * Print. After a correction or a refusal by the server the lines are read again, which also
 * rebuilds the note buttons.
 */
#include "UReviewActionsSanad.h"

#include "SpecialVoucherEditor.h"
#include "USanad.h"
#include "VoucherViewsCommon.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/OperationVoucher.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kReviewActionFormName = u"FReviewActionSanad"_s;
// Position of NOTE in the field list given to ActionView1; the column width, the note cells and
// the buttons rely on it.
constexpr int kReviewNoteColumn = 2;

} // namespace

TFReviewActionSanad::TFReviewActionSanad(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QDialog(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(kReviewActionFormName);
    setWindowTitle(u"مشاهده سند حسابداري مر بوط به عمليات"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* root = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setLayoutDirection(Qt::LeftToRight);
    header->addWidget(Label1, 1);
    header->addWidget(new QLabel(u"تاريخ سند :"_s, this));
    header->addWidget(Label2);
    root->addLayout(header);

    ActionView1 = accounts::makeViewGrid(
        this,
        {u"کد حسابداري"_s, u"نام حساب"_s, u"شرح سند"_s, u"بدهکار"_s, u"بستانکار"_s, u"تاريخ"_s, u"ساعت"_s},
        {u"Acc_Code"_s, u"Acc_Name"_s, u"NOTE"_s, u"BEDEH"_s, u"BESTAN"_s, u"tarikh"_s, u"Time"_s});
    ActionView1->setObjectName(u"ActionView1"_s);
    ActionView1->setColumnWidth(kReviewNoteColumn, 240);
    // The filter sees F2 before the table does, so the key can open the note box instead of the
    // table's own editing.
    ActionView1->installEventFilter(this);
    root->addWidget(ActionView1, 1);
    Footer = new gridkit::GridFooter(*ActionView1, this);
    Footer->addSum(u"BEDEH"_s, gridkit::SumKind::Money);
    Footer->addSum(u"BESTAN"_s, gridkit::SumKind::Money);
    root->addWidget(Footer);

    BtnPrint = new QPushButton(u"چاپ    Ctrl+P"_s, this);
    BtnReturn = new QPushButton(u"بازگشت    Esc"_s, this);
    accounts::addViewButtonRow(*root, *this, {BtnPrint, BtnReturn}, BtnReturn);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the grid
    // could then press one of them.
    for (QPushButton* b : {BtnPrint, BtnReturn})
        b->setAutoDefault(false);

    // The company's grid style on the form's grids, as every voucher form has it.
    gridkit::applyCurrentGridStyle(*this);
    // The heading is fetched when it is needed, because Label1 is still empty here and gets its
    // text in Fill.
    accounts::installViewGridMenu(*ActionView1, kReviewActionFormName, u"ActionView1"_s,
                                  [this] { return Label1->text(); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { Print(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    resize(820, 420);
}

// The kind is a 1-based position in the table: 1 gives the first text, 15 the last, and 0 or 16 an
// empty string. New kinds can only be added at the end, as an insertion would shift the headings
// after it.
QString TFReviewActionSanad::HeadingFormat(int kind)
{
    static const char* const kHeadings[] = {
        "مشاهده سند مربوط به فاکتور فروش شماره %1",
        "مشاهده سند مربوط به فاکتور خريد شماره %1",
        "مشاهده سند مربوط به فاکتور برگشت از فروش شماره %1",
        "مشاهده سند مربوط به فاکتور برگشت از خريد شماره %1",
        "مشاهده سند مربوط به دريافت وجه شماره %1",
        "مشاهده سند مربوط به پرداخت وجه شماره %1",
        "مشاهده سند مربوط به تغيير وضعيت اسناد دريافتي شماره %1",
        "مشاهده سند مربوط به تغيير وضعيت اسناد پرداختي شماره %1",
        "مشاهده سند مربوط به فاکتور فروش خدمات شماره %1",
        "مشاهده سند مربوط به فاکتور خريد خدمات شماره %1",
        "مشاهده سند مربوط به فاکتور خرده فروشي شماره %1",
        "مشاهده سند مربوط به فاکتور مصرف شماره %1",
        "مشاهده سند مربوط به فاکتور ضايعات شماره %1",
        "مشاهده سند مربوط به فاکتور کسري شماره %1",
        "مشاهده سند مربوط به اعمال تغييرات بر روي داريي هاي ثابت فروش شماره %1",
    };
    if (kind < 1 || kind > int(std::size(kHeadings)))
        return {};
    return QString::fromUtf8(kHeadings[kind - 1]);
}

QString TFReviewActionSanad::CorrectedText()
{
    return u"اصلاح شرح با موفقيت انجام شد."_s;
}

void TFReviewActionSanad::Show_ReViewActionSanad(qint64 LinkId, int ActionKind, int ActionNu)
{
    Fill(LinkId, ActionKind, ActionNu);
    ModalRunner::exec(*this);
}

void TFReviewActionSanad::Fill(qint64 LinkId, int ActionKind, int ActionNu)
{
    // These are stored first because readLines takes the link id from FLinkId, and Print later
    // passes all three to the report.
    FLinkId = LinkId;
    FActionKind = ActionKind;
    FActionNu = ActionNu;
    const QString format = HeadingFormat(ActionKind);
    // An unknown kind leaves the heading empty; calling arg on a text without %1 would only make
    // Qt log a warning.
    Label1->setText(format.isEmpty() ? QString() : format.arg(ActionNu));
    // Must run before the date label is set, since the voucher number for the date comes from the
    // first line in m_rows.
    readLines();
    // No voucher date found leaves the label empty.
    Label2->setText(m_rows.isEmpty() ? QString()
                                     : server::accounts::voucherSolarDate(
                                           m_connection->engineConnection(),
                                           m_rows.rows[0].value(m_rows.columnIndex(u"Num"_s)).toLongLong()));
    gridkit::restoreGridLayout(*ActionView1, kReviewActionFormName, u"ActionView1"_s);
}

// A keepId of 0 means that no particular line is wanted. Otherwise the line with that ID becomes
// current again after the reload, wherever it now stands.
void TFReviewActionSanad::readLines(qint64 keepId)
{
    m_rows = server::accounts::operationVoucherLines(m_connection->engineConnection(), FLinkId);
    const auto column = [this](const char* name) { return m_rows.columnIndex(QLatin1String(name)); };
    const int acc = column("Acc_Code"), name = column("Acc_Name"), note = column("NOTE"),
              debit = column("BEDEH"), credit = column("BESTAN"), day = column("tarikh"),
              time = column("Time");
    QTableWidget& g = *ActionView1;
    {
        accounts::ViewGridFill fill(g, m_rows.rowCount());
        for (int r = 0; r < m_rows.rowCount(); ++r) {
            const engine::Row& row = m_rows.rows[r];
            accounts::setTextCell(g, r, 0, row[acc].toString());
            accounts::setTextCell(g, r, 1, row[name].toString().trimmed());
            accounts::setTextCell(g, r, kReviewNoteColumn, row[note].toString());
            accounts::setMoneyCell(g, r, 3, accounts::moneyOf(row[debit]));
            accounts::setMoneyCell(g, r, 4, accounts::moneyOf(row[credit]));
            accounts::setTextCell(g, r, 5, row[day].toString());
            accounts::setTextCell(g, r, 6, row[time].toString());
        }
    }
    // The sums are recalculated once, after the fill object's scope has ended and all the rows are
    // in place.
    Footer->recompute();
    showNoteButtons();
    // setCurrentLineId both searches and selects, so the first row is chosen only when no ID was
    // given or the ID is no longer among the lines. With no lines nothing is selected.
    if (m_rows.rowCount() > 0 && !(keepId && setCurrentLineId(keepId)))
        g.setCurrentCell(0, 0);
}

void TFReviewActionSanad::showNoteButtons()
{
    // The permission is copied at each reading of the lines, so the buttons, F2 and
    // CorrectDescription agree with each other until the next reading.
    m_noteEditable = CanEditSanad;
    for (int r = 0; r < ActionView1->rowCount(); ++r) {
        const QModelIndex cell = ActionView1->model()->index(r, kReviewNoteColumn);
        if (!m_noteEditable) {
            // Takes away a holder that an earlier reading may have left while editing was allowed.
            ActionView1->setIndexWidget(cell, nullptr);
            continue;
        }
        // The button sits at the cell's end over a transparent holder, so the text stays readable.
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        auto* button = new QToolButton(holder);
        button->setObjectName(u"NoteButton"_s);
        button->setText(u"…"_s);
        button->setToolTip(u"ورود شرح"_s);
        layout->addWidget(button);
        // Clicking a cell widget does not by itself make its row current, and CorrectDescription
        // works on the current line, so the row is set first. The captured r stays right because
        // the buttons are made anew whenever the rows are.
        connect(button, &QToolButton::clicked, this, [this, r] {
            ActionView1->setCurrentCell(r, kReviewNoteColumn);
            CorrectDescription();
        });
        // The view takes ownership of the holder and deletes one it replaces, which is why the
        // holder is created without a parent.
        ActionView1->setIndexWidget(cell, holder);
    }
}

int TFReviewActionSanad::currentRowIndex() const
{
    const int row = ActionView1->currentRow();
    // Checked against m_rows as well as the grid, so that a returned index can be used on m_rows
    // directly; -1 means no current line.
    return row >= 0 && row < m_rows.rowCount() ? row : -1;
}

QVariant TFReviewActionSanad::currentLine(const QString& field) const
{
    const int row = currentRowIndex();
    const int column = m_rows.columnIndex(field);
    // No current line or an unknown field gives an invalid QVariant, which reads as 0 through
    // toInt and as empty text through toString. Callers that need to tell these apart must test
    // the row first.
    return row < 0 || column < 0 ? QVariant() : m_rows.rows[row].value(column);
}

bool TFReviewActionSanad::setCurrentLineId(qint64 id)
{
    const int column = m_rows.columnIndex(u"ID"_s);
    // A result without an ID column skips the loop and counts as not found.
    for (int r = 0; column >= 0 && r < m_rows.rowCount(); ++r)
        if (m_rows.rows[r][column].toLongLong() == id) {
            ActionView1->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFReviewActionSanad::CorrectDescription()
{
    // F2 and the buttons both end here, and F2 can be pressed while the grid has no current line.
    if (!m_noteEditable || currentRowIndex() < 0)
        return;
    // The correction is a change of the voucher: never in a year that takes none, never on a finalised
    // voucher (the procedure refuses both again).
    if (accounts::voucherYearIsReadOnly()) {
        ShowInfoMessage(ClosedYearText());
        return;
    }
    if (currentLine(u"Fiexd"_s).toInt() == 1) {
        ShowInfoMessage(TFSanad::FinalisedText());
        return;
    }
    QString text;
    if (!InputTextBox(font(), u"ورود شرح"_s, u"شرح سند را وارد نمائيد"_s, currentLine(u"NOTE"_s).toString(),
                      text))
        return;
    // A note of blanks only is dropped without a message and the old note stays.
    if (text.trimmed().isEmpty())
        return;
    const qint64 id = currentLine(u"ID"_s).toLongLong();
    // Selects the amount to send: Type 0 takes BEDEH, any other value takes BESTAN. A line of Type
    // 0 with BEDEH 500 is sent with price 500.
    const int side = currentLine(u"Type"_s).toInt();
    // A null comment is passed on as null below, not as an empty text, so rewording the note does
    // not alter it.
    const QVariant comment = currentLine(u"Comment"_s);
    // Only the words change: the line keeps its account, side and amount, so it is changed in place.
    const engine::Params params{
        {u"ID"_s, id},
        {u"Acc_Code"_s, currentLine(u"Acc_Code"_s).toString().trimmed()},
        {u"Type"_s, side},
        {u"price"_s,
         QVariant::fromValue(accounts::moneyOf(currentLine(side == 0 ? u"BEDEH"_s : u"BESTAN"_s)))},
        {u"NOTE"_s, text.trimmed()},
        {u"Comment"_s, comment.isNull() ? QVariant() : QVariant(comment.toString())},
    };
    const auto outcome =
        CallServer({objectName(), u"Edit_Sanad_Record;1"_s, params, OperationErrorText, m_connection},
                   accounts::editLineRefusals());
    // An abandoned call ends without a message and without a reload, so this test has to come
    // before the general failure branch.
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        // After a refusal the screen may no longer match the server, so the lines are read again,
        // and the same line is made current if it still exists.
        readLines(id);
        return;
    }
    const qint64 lineId = outcome.output(u"ID"_s).toLongLong();
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 2, u"اصلاح شرح سند"_s,
                                currentLine(u"M_Num"_s).toString() + QLatin1Char('-') +
                                    QString::number(lineId));
    ShowInfoMessage(CorrectedText());
    readLines(lineId);
}

void TFReviewActionSanad::Print()
{
    // With no current line, or one without a voucher number, printing ends quietly.
    const QVariant number = currentLine(u"Num"_s);
    if (number.isNull() || number.toString().isEmpty())
        return;
    report::TemplatePrintJob job;
    job.baseReport = u"FactorSanad"_s;
    // The whole of m_rows is handed over, so every line is printed; the current line only supplies
    // the Num variable.
    job.dataSets.push_back({u"FactorSanad"_s, m_rows, server::accounts::operationVoucherMoneyFields()});
    job.variables.insert(u"LinkId"_s, QVariant::fromValue<qint64>(FLinkId));
    job.variables.insert(u"ActionNu"_s, FActionNu);
    job.variables.insert(u"ActionKind"_s, FActionKind);
    job.variables.insert(u"Num"_s, number.toString());
    report::PrintWithTemplate(job);
}

bool TFReviewActionSanad::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ActionView1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        // F2 is swallowed even when notes cannot be edited, otherwise the table would get the key
        // and could start its own editing of the cell.
        if (m_noteEditable)
            CorrectDescription();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
