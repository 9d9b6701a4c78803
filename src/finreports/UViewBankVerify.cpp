/*
 * Shows reconciliation operations above and the lines of the current one below, and cancels an
 * operation on the server. The current row of GridHead drives the lower list: a click, the number
 * search and refresh all move it, and currentRowChanged then calls showLinesOf. The rows of
 * m_heads carry ID_VB, which has no column of its own but ties the lines to their operation and
 * lets refresh find the same operation again. Both lists are read fresh from the database and are
 * never edited in place.
 */
#include "UViewBankVerify.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "server/finreports/BankReconciliation.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

using namespace server::finreports;

const QString kViewBankVerifyForm = u"FViewBankVerify"_s;
// Used twice in CancelOperation, for the check made on this side and for the server's own refusal,
// so the user reads the same words either way.
const QString kBankVerifyYearClosed = u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                                      u"شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;

// The view takes its column keys from the model's own fields, so the two cannot drift apart. The
// parent owns the view, and the model belongs to the form.
QTableView* operationListView(QWidget* parent, const QString& name, ReportRows* rows)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(rows);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridkit::setColumnKeys(*view, rows->fields());
    return view;
}

} // namespace

TFViewBankVerify::TFViewBankVerify(TMSConnection* connection, QWidget* owner)
    : QWidget(owner), m_connection(connection)
{
    setObjectName(kViewBankVerifyForm);
    setWindowTitle(u"مشاهده و حذف عمليات رفع مغايرت بانکي"_s);
    // Closing destroys the form, so a pointer kept elsewhere is dead after that. The connection is
    // only borrowed and must outlive the form.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    top->addWidget(new QLabel(u"جستجو :"_s, this));
    top->addWidget(EdSearch);
    top->addStretch();
    root->addLayout(top);
    m_heads = new ReportRows({{u"Date_VB"_s, u"تاريخ رفع مغايرات"_s, ReportRows::Kind::Code},
                              {u"Nu_VB"_s, u"شماره رفع مغايرت"_s, ReportRows::Kind::Integer}},
                             this);
    GridHead = operationListView(this, u"GridHead"_s, m_heads);
    root->addWidget(GridHead, 1);
    root->addWidget(new QLabel(u"مشخصات موارد رفع مغايرت شده"_s, this));
    auto* bands = new QHBoxLayout;
    bands->addWidget(new QLabel(u"مشخصات رفع مغايرت"_s, this), 5);
    bands->addWidget(new QLabel(u"مشخصات بانک"_s, this), 2);
    root->addLayout(bands);
    // The field names must equal the column names and aliases of the query in showLinesOf; the
    // aliases there exist for this match.
    m_lines = new ReportRows({{u"Verify_Desc"_s, u"شرح"_s, ReportRows::Kind::Text},
                              {u"Price_Sanad"_s, u"مبلغ"_s, ReportRows::Kind::Money},
                              {u"ShDate"_s, u"تاريخ"_s, ReportRows::Kind::Code},
                              {u"Bank_shDate"_s, u"تاريخ بانک"_s, ReportRows::Kind::Code},
                              {u"Bank_Sanad_Nu"_s, u"ش.سند بانک"_s, ReportRows::Kind::Code},
                              {u"B_Name"_s, u"نام بانک"_s, ReportRows::Kind::Text},
                              {u"Nu_M_Sanad"_s, u"شماره سند"_s, ReportRows::Kind::Integer}},
                             this);
    GridLines = operationListView(this, u"GridLines"_s, m_lines);
    root->addWidget(GridLines, 2);
    auto* buttons = new QHBoxLayout;
    BtnCancelOperation = new QPushButton(u"ابطال رفع مغايرت"_s, this);
    BtnReturn = new QPushButton(u"بازگشت  Esc"_s, this);
    buttons->addWidget(BtnCancelOperation);
    buttons->addStretch();
    buttons->addWidget(BtnReturn);
    root->addLayout(buttons);

    // The selection model exists only once the view has its model, and setModel would replace it.
    // Setting another model later would silently lose this connection. An invalid index becomes
    // -1, which empties the lines.
    connect(GridHead->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showLinesOf(current.isValid() ? current.row() : -1); });
    connect(EdSearch, &QLineEdit::textEdited, this, [this](const QString& t) { searchNumber(t); });
    connect(BtnCancelOperation, &QPushButton::clicked, this, [this] { CancelOperation(); });
    connect(BtnReturn, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the surrounding subwindow must be closed, or its empty frame would
        // stay behind. Standing alone, the form closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    addFormShortcut(this, Qt::Key_Escape, [this] { BtnReturn->click(); });
    gridkit::applyCurrentGridStyle(*this);
    // The first read comes last, because it sets the current row and needs both lists and the
    // selection connection in place.
    refresh();
}

int TFViewBankVerify::currentOperation() const
{
    const QModelIndex i = GridHead->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Remembers the current operation by ID_VB and not by row, since rows shift when operations come
// or go. If ID 7 was current and the new list holds 5, 7 and 9, row 1 becomes current; if 7 is
// gone, row 0 does; an empty list gives -1.
void TFViewBankVerify::refresh()
{
    const int row = currentOperation();
    // Read before setRows, after which the row number would refer to the new list.
    const QVariant kept = row >= 0 ? m_heads->value(row, u"ID_VB"_s) : QVariant();
    engine::ResultSet heads = m_connection->engineConnection().query(
        uR"sql(SELECT ID_VB, Nu_VB, Date_VB FROM H_VB ORDER BY Nu_VB)sql"_s);
    for (engine::Row& r : heads.rows) {
        // The first 19 characters are the date and time without fractions, so "2024-03-20
        // 00:00:00.000" matches the format. A null or unreadable value gives an empty text. The
        // solar text replaces the value in the row itself, before the model receives it.
        const QDateTime at = QDateTime::fromString(r.value(2).toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
        r[2] = at.isValid() ? DateToSolarStr(at) : QString();
    }
    m_heads->setRows(std::move(heads));
    int current = m_heads->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < m_heads->rowCount(); ++r)
        if (!kept.isNull() && m_heads->value(r, u"ID_VB"_s) == kept)
            current = r;
    if (current >= 0)
        GridHead->setCurrentIndex(m_heads->index(current, 0));
    // The direct call also covers the empty list, where no index is set and the old lines have to
    // be removed.
    showLinesOf(current);
}

void TFViewBankVerify::showLinesOf(int row)
{
    if (row < 0) {
        m_lines->setRows({});
        return;
    }
    // The joins are inner ones, so a line whose account or voucher header cannot be found does not
    // appear. The operation's key is bound as a parameter.
    m_lines->setRows(m_connection->engineConnection().query(uR"sql(
        SELECT D.H_ID, HS.M_Num AS Nu_M_Sanad, D.ShDate_Sanad AS ShDate, D.Price_Sanad, D.Bank_ShDate AS Bank_shDate,
               D.Bank_Sanad_Nu, D.Verify_Desc, LTRIM(Acc.Acc_Name) AS B_Name
        FROM D_VB D
        JOIN Accounting_Code Acc ON D.Acc_Bank = Acc.Acc_Code
        JOIN HeadS HS ON HS.A_Num = D.Nu_A_Sanad
        WHERE D.H_ID = :Op ORDER BY D.Date_Sanad, HS.M_Num, D.VB_ID)sql"_s,
                                                            {{u"Op"_s, m_heads->value(row, u"ID_VB"_s)}}));
}

// Moves to the first match in Nu_VB order: with 3, 12 and 125 in the list, "12" stops at 12 and
// "125" goes on to the last. An empty text or one without a match leaves the current row where it
// is.
void TFViewBankVerify::searchNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    for (int r = 0; r < m_heads->rowCount(); ++r)
        if (m_heads->value(r, u"Nu_VB"_s).toString().startsWith(t)) {
            GridHead->setCurrentIndex(m_heads->index(r, 0));
            return;
        }
}

// The checks run from the cheapest to the final one: the user's right, a current row, the user's
// consent, then the open year. Only after all four does the server get the call, and it can still
// refuse.
void TFViewBankVerify::CancelOperation()
{
    if (!CurrentAccess.F_BankVerification.contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const int row = currentOperation();
    if (m_heads->rowCount() == 0 || row < 0)
        return;
    if (AskMessage(u"آيا مطمئن به حذف هستيد ؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    // A missing data module counts as a closed year, so without knowledge of the year nothing is
    // cancelled.
    if (!FDM0 || !FDM0->ThisYearIsActive) {
        ShowInfoMessage(kBankVerifyYearClosed);
        return;
    }
    // Pairs each refusal code with its text and names the code that means success.
    // BankVerifyMissing has an empty text of its own, and the test below shows no message for an
    // empty text.
    const Refusals<> refusals{{{BankVerifyYearClosed, kBankVerifyYearClosed}, {BankVerifyMissing, QString()}},
                              DbOperationErrorText(),
                              [](int code) { return code == BankVerifyCancelled; }};
    const auto cancelled = CallServer({kViewBankVerifyForm,
                                       u"Del_BankVerify;1"_s,
                                       {{u"Nu_VB"_s, m_heads->value(row, u"Nu_VB"_s)}},
                                       OperationErrorText,
                                       m_connection},
                                      refusals);
    if (!cancelled.text.isEmpty())
        ShowInfoMessage(cancelled.text);
    // Runs after a refusal too, so the list again agrees with the database, for instance when the
    // operation had already gone.
    refresh();
}

} // namespace finreports
