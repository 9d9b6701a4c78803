/*
 * Shows a year's tax records in a grid and lets the user ask for their state, delete a failed one
 * or send an invoice again. ReadInquiryList joins the middleware's records with our ledger's
 * unsent invoices, InquiryRows holds that result and formats cells when the view asks, and
 * TFRepInQuery acts on the current row. Rows are known by rID, negative for ledger rows, and a row
 * number is valid only until the next RefreshList. OpenTaxInquiry needs registerTaxInquiryForm to
 * have run, because it creates the form through the registry.
 */
#include "URepInQuery.h"

#include "TaxSending.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "server/core/SolarFunctions.h"
#include "server/engine/EngineError.h"
#include "server/tax/TaxServer.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateTime>
#include <QFrame>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tax
{

namespace
{

constexpr const char* kFormName = "FRepInQuery";

} // namespace

InquiryRows::InquiryRows(QObject* parent) : QAbstractTableModel(parent) {}

// The order is a contract: setRows() builds its lookups in it and the form's constructor sets
// widths by position. An empty field marks the button column, which has no data behind it.
const QVector<InquiryRows::Column>& InquiryRows::columns()
{
    // Right to left as the grid shows them; the first is the button of the error list.
    static const QVector<Column> c{
        {QString(), u"مشاهده"_s},
        {u"InVoice_RefUID"_s, u"شماره مالیاتی مرجع"_s},
        {u"Status"_s, u"وضعیت ثبت"_s},
        {u"ErCode"_s, u"وضعیت ارسال"_s},
        {u"IQ_ShDate"_s, u"تاریخ استعلام"_s},
        {u"ErsalShDate"_s, u"تاریخ ارسال"_s},
        {u"InvoiceUid"_s, u"شماره مالیاتی"_s},
        {u"Kind"_s, u"نوع"_s},
        {u"NuFO"_s, u"شماره فاکتور"_s},
    };
    return c;
}

namespace
{

// The Solar dates the list shows are PDate's, made for the rows on screen only: a year's records read at
// once would spend most of their time on dates nobody looks at.
const QHash<QString, QString>& solarColumns()
{
    // Leads from the shown field to the column that holds its date. ReadInquiryList returns no
    // column called ErsalShDate or IQ_ShDate, so a lookup by such a name has to go through
    // sourceColumn().
    static const QHash<QString, QString> c{
        {u"ShDate"_s, u"SendDate"_s}, {u"ErsalShDate"_s, u"SendDate"_s}, {u"IQ_ShDate"_s, u"IQ_Date"_s}};
    return c;
}

// Takes a date as a date-time, a date or stored text. Null gives an empty value, and so does text
// rejected as a date, so one such row leaves a blank cell and does not break painting.
QVariant solarOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return DateToSolarStr(v.toDateTime());
    if (v.metaType().id() == QMetaType::QDate)
        return DateToSolarStr(v.toDate());
    try {
        return server::core::solarDateOfStored(QVariant(v.toString()));
    } catch (const std::invalid_argument&) {
        return {};
    }
}

} // namespace

int InquiryRows::sourceColumn(const QString& field) const
{
    const auto solar = solarColumns().constFind(field);
    return m_rows.columnIndex(solar == solarColumns().cend() ? field : solar.value());
}

// Column positions are worked out once per result, in the order of columns(), so that data() need
// not search by name for each cell. ErsalShDate, at position 5, gets the index of SendDate and a
// true solar flag; the button column gets -1. It all happens inside the model reset, so that views
// do not read new rows with old positions.
void InquiryRows::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_index.clear();
    m_solar.clear();
    for (const Column& c : columns()) {
        m_index << (c.field.isEmpty() ? -1 : sourceColumn(c.field));
        m_solar << solarColumns().contains(c.field);
    }
    m_status = m_rows.columnIndex(u"IQ_Status"_s);
    endResetModel();
}

// Reads by field name for the form's own logic. A row of -1, as currentRow() gives with nothing
// selected, yields an empty value. Text comes back untrimmed, so callers trim before comparing.
QVariant InquiryRows::value(int row, const QString& field) const
{
    const int c = sourceColumn(field);
    if (row < 0 || row >= m_rows.rowCount() || c < 0)
        return {};
    return solarColumns().contains(field) ? solarOf(m_rows.rows[row][c]) : m_rows.rows[row][c];
}

int InquiryRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int InquiryRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant InquiryRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    if (role == Qt::DisplayRole) {
        const int c = m_index.value(index.column(), -1);
        if (columns()[index.column()].field.isEmpty())
            return u"مشاهده"_s;
        if (c < 0)
            return {};
        return m_solar.value(index.column()) ? solarOf(m_rows.rows[row][c])
                                             : QVariant(m_rows.rows[row][c].toString().trimmed());
    }
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        // The colour follows the raw IQ_Status and not the Persian caption, so rewording a caption
        // changes nothing here. Other states keep the view's own colours; the two coloured ones
        // force black text, which stays readable on the pale fills under a dark theme too.
        const QString status = m_status < 0 ? QString() : m_rows.rows[row][m_status].toString().trimmed();
        if (status != u"SUCCESS"_s && status != u"FAILED"_s)
            return {};
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        return status == u"SUCCESS"_s ? QColor(217, 253, 230) : QColor(255, 217, 217);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant InquiryRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columns().value(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The first SELECT gives the middleware's records; the second adds invoices whose ledger row is
// not accepted and that have no record there. These carry the negated SendID as rID, so SendID 7
// becomes -7, stays apart from real records and sorts ahead of them. They appear only in the
// unfiltered list, where status is empty and :All is 1. UNION ALL matches columns by position and
// takes the names from the first SELECT, so both lists must change together.
engine::ResultSet ReadInquiryList(engine::Connection& year, const QString& status)
{
    return year.query(uR"sql(
        SELECT T.rID, T.LinkId, T.InVoiceKind, T.InvoiceUid, T.InVoice_RefUID, T.SendDate, T.SR_RefNum, T.SR_Uid,
            T.SR_ErCode, T.SR_ErDetail, T.IQ_Status, T.IQ_Date, T.IQ_ErrorList, T.IQ_WarList, T.IQ_Conf_RefId,
            COALESCE(L.NuFO, L.NuBFO) AS NuFO, L.NuFO AS SaleNumber, L.NuBFO AS ReturnNumber,
            CASE T.InVoiceKind WHEN 'P' THEN 'اصلی' WHEN 'D' THEN 'ابطال شده' WHEN 'E' THEN 'ویرایش شده' ELSE '' END
                AS Kind,
            CASE T.IQ_Status WHEN 'SUCCESS' THEN 'موفق' WHEN 'FAILED' THEN 'ناموفق' WHEN 'PENDING' THEN 'در حال بررسی'
                ELSE 'نامشخص' END AS Status,
            CASE WHEN T.SR_ErCode IS NULL OR T.SR_ErCode = 1 THEN 'موفق' ELSE 'ناموفق' END AS ErCode
        FROM LinkNumberTax T LEFT JOIN LinkNumber L ON L.LinkId = T.LinkId
        WHERE :All = 1 OR T.IQ_Status = :S
        UNION ALL
        SELECT -S.SendID, (SELECT MAX(L.LinkId) FROM LinkNumber L
                           WHERE (S.DocKind = 'FO' AND L.NuFO = S.DocNumber)
                              OR (S.DocKind = 'BFO' AND L.NuBFO = S.DocNumber)),
            'P', NULL, S.RefUid, S.ClaimedAt, NULL, NULL, NULL, S.ResultDesc, NULL, NULL, NULL, NULL, NULL,
            S.DocNumber, CASE WHEN S.DocKind = 'FO' THEN S.DocNumber END,
            CASE WHEN S.DocKind = 'BFO' THEN S.DocNumber END, 'اصلی', 'ارسال نشده', 'ناموفق'
        FROM TaxSend S
        WHERE :All = 1 AND S.Operation = 'P' AND S.State <> 'accepted'
          AND NOT EXISTS (SELECT 1 FROM LinkNumberTax T JOIN LinkNumber L ON L.LinkId = T.LinkId
                          WHERE T.InVoiceKind = 'P' AND ((S.DocKind = 'FO' AND L.NuFO = S.DocNumber)
                                                      OR (S.DocKind = 'BFO' AND L.NuBFO = S.DocNumber)))
        ORDER BY 1)sql"_s,
                      {{u"All"_s, status.isEmpty() ? 1 : 0}, {u"S"_s, status.isEmpty() ? u"-"_s : status}});
}

// Joins references with commas into texts that stay below limit. With limit 20 and three
// references of 8 characters, the first two make 8 + 3 + 8 = 19 and stay together; the third would
// make 30, so it starts a new batch. Blank references are skipped, and one longer than the limit
// still goes out as a batch by itself.
QStringList BatchReferences(const QStringList& refs, int limit)
{
    // Measured as the text travels in the query: percent-encoded, each "," three characters.
    const auto encoded = [](const QString& t) { return qsizetype(QUrl::toPercentEncoding(t).size()); };
    QStringList out;
    QString current;
    qsizetype size = 0;
    for (const QString& raw : refs) {
        const QString r = raw.trimmed();
        if (r.isEmpty())
            continue;
        const qsizetype piece = encoded(r);
        if (!current.isEmpty() && size + 3 + piece >= limit) {
            out << current;
            current.clear();
            size = 0;
        }
        size += (current.isEmpty() ? 0 : 3) + piece;
        current = current.isEmpty() ? r : current + u","_s + r;
    }
    if (!current.isEmpty())
        out << current;
    return out;
}

TFRepInQuery::TFRepInQuery(QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kFormName));
    setWindowTitle(Caption());
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the form, so no pointer to it may be kept after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* views = new QButtonGroup(this);
    RbAll = new QRadioButton(u"تمامی صورت حساب ها"_s, this);
    RbSuccess = new QRadioButton(u"صورت حساب های ثبت شده با وضعیت موفق"_s, this);
    RbFailed = new QRadioButton(u"صورت حساب های ثبت شده با وضعیت ناموفق"_s, this);
    for (QRadioButton* b : {RbAll, RbSuccess, RbFailed}) {
        views->addButton(b);
        top->addWidget(b);
    }
    RbAll->setChecked(true);
    connect(views, &QButtonGroup::buttonClicked, this, [this] { RefreshList(); });
    top->addStretch();
    BtnInquiry = new QPushButton(u"استعلام وضعیت  F5"_s, this);
    BtnResend = new QPushButton(u"ارسال مجدد"_s, this);
    BtnClose = new QPushButton(u"بازگشت   Esc"_s, this);
    for (QPushButton* b : {BtnInquiry, BtnResend, BtnClose})
        top->addWidget(b);
    root->addLayout(top);
    connect(BtnInquiry, &QPushButton::clicked, this, [this] { InquiryClick(); });
    connect(BtnResend, &QPushButton::clicked, this, [this] { ResendClick(); });
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);

    BtnDelete = new QPushButton(u"حذف تراکنش جهت ارسال مجدد"_s, this);
    BtnDelete->setFlat(true);
    BtnDelete->setStyleSheet(u"QPushButton { background: rgb(255, 236, 200); padding: 4px; }"_s);
    root->addWidget(BtnDelete);
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteRecordClick(); });

    cxGrid2 = new QTableView(this);
    cxGrid2->setObjectName(u"cxGrid2"_s);
    MSInQuery = new InquiryRows(this);
    cxGrid2->setModel(MSInQuery);
    cxGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid2->verticalHeader()->setDefaultSectionSize(24);
    cxGrid2->verticalHeader()->hide();
    cxGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    cxGrid2->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(cxGrid2, 1);
    connect(cxGrid2, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (InquiryRows::columns().value(i.column()).field.isEmpty())
            ShowErrorList(i.row());
    });

    // A child of the form but in no layout, so that it floats over the grid; centreErrorPanel()
    // places it and ShowErrorList() raises it. It has to exist before the form handles a resize,
    // because resizeEvent() moves it.
    PnlErrors = new QFrame(this);
    PnlErrors->setFrameShape(QFrame::Box);
    PnlErrors->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(PnlErrors);
    pl->addWidget(new QLabel(u"لیست خطاهای پیش آمده در ثبت فاکتور"_s, PnlErrors));
    TbErrors = new QTableWidget(0, 2, PnlErrors);
    TbErrors->setHorizontalHeaderLabels({u"کد خطا"_s, u"شرح خظا"_s});
    TbErrors->horizontalHeader()->setStretchLastSection(true);
    TbErrors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pl->addWidget(TbErrors, 1);
    BtnErrorsBack = new QPushButton(u"بازگشت"_s, PnlErrors);
    pl->addWidget(BtnErrorsBack);
    connect(BtnErrorsBack, &QPushButton::clicked, PnlErrors, &QWidget::hide);
    PnlErrors->resize(620, 320);
    PnlErrors->hide();

    resize(1100, 600);
    RefreshList();
    // Positions 1 and 6 are the two tax id columns and get 150, the button column 0 gets 70 and
    // the others 95. A new order in columns() means new numbers here.
    for (int c = 0; c < MSInQuery->columnCount(); ++c)
        cxGrid2->setColumnWidth(c, c == 1 || c == 6 ? 150 : c == 0 ? 70 : 95);
}

TFRepInQuery::~TFRepInQuery() = default;

QString TFRepInQuery::Caption()
{
    return u"استعلام صورت حساب های ثبت شده در سامانه مودیان"_s;
}

QString TFRepInQuery::statusFilter() const
{
    if (RbSuccess->isChecked())
        return u"SUCCESS"_s;
    if (RbFailed->isChecked())
        return u"FAILED"_s;
    return {};
}

int TFRepInQuery::currentRow() const
{
    const QModelIndex i = cxGrid2->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFRepInQuery::setCurrentRow(int row)
{
    if (row < 0 || row >= MSInQuery->rowCount())
        return;
    cxGrid2->selectionModel()->setCurrentIndex(MSInQuery->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
}

void TFRepInQuery::RefreshList()
{
    // The rID is taken before setRows() replaces the rows, since a row number means nothing
    // afterwards. If that record is gone, or nothing was selected, the first row becomes current.
    const QVariant keep = MSInQuery->value(currentRow(), u"rID"_s);
    MSInQuery->setRows(ReadInquiryList(TaxYear(), statusFilter()));
    const engine::ResultSet& rows = MSInQuery->rows();
    const int id = rows.columnIndex(u"rID"_s);
    int at = rows.rowCount() > 0 ? 0 : -1;
    if (!keep.isNull())
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.rows[r][id].toLongLong() == keep.toLongLong()) {
                at = r;
                break;
            }
    setCurrentRow(at);
}

// Searches only the rows now loaded, so false can also mean that the status filter leaves the
// record out.
bool TFRepInQuery::Locate(const QString& invoiceUid)
{
    const engine::ResultSet& rows = MSInQuery->rows();
    const int uid = rows.columnIndex(u"InvoiceUid"_s);
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.rows[r][uid].toString().trimmed() == invoiceUid.trimmed()) {
            setCurrentRow(r);
            return true;
        }
    return false;
}

bool TFRepInQuery::LocateNotSent(const QString& kind, qint64 number)
{
    const engine::ResultSet& rows = MSInQuery->rows();
    const int id = rows.columnIndex(u"rID"_s);
    const int doc = rows.columnIndex(kind == u"BFO"_s ? u"ReturnNumber"_s : u"SaleNumber"_s);
    // A negative rID marks a ledger row, so a recorded invoice with the same number is passed
    // over. The null test is needed because a null number would convert to 0.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.rows[r][id].toLongLong() < 0 && !rows.rows[r][doc].isNull() &&
            rows.rows[r][doc].toLongLong() == number) {
            setCurrentRow(r);
            return true;
        }
    return false;
}

void TFRepInQuery::InquiryClick()
{
    // Takes the records without a final state from the whole year and not just the rows shown, so
    // the radio buttons do not limit the inquiry.
    const engine::ResultSet pending = TaxYear().query(uR"sql(
        SELECT SR_RefNum FROM LinkNumberTax WHERE IQ_Status IS NULL OR IQ_Status = 'PENDING')sql"_s);
    QStringList refs;
    for (int r = 0; r < pending.rowCount(); ++r)
        refs << pending.rows[r][0].toString();
    TTaxMmemory client;
    // Room left for the references once the rest of the request is counted: the resource is built
    // with an empty last argument and its length taken off. If that were 100 characters, a batch
    // would get kInquiryQueryLimit - 100.
    const int room = kInquiryQueryLimit - int(TaxResource(*FindTaxOperation(u"InQueryByRefNum"_s),
                                                          {TaxServiceFromSettings().yearDb, QString()})
                                                  .size());
    const QStringList batches = BatchReferences(refs, room);
    if (batches.isEmpty())
        return;
    const QString date = client.GetServerDate(u"Date"_s);
    if (date.isEmpty() || client.LastExchange().failed) {
        ShowInfoMessage(TaxNoAnswerText());
        return;
    }
    // Stops at the first batch not answered with 1. The list is read again even then, because
    // earlier batches may already have changed records.
    for (const QString& batch : batches) {
        if (client.InQueryByRefNum(batch, TaxResultText) != 1) {
            RefreshList();
            ShowInfoMessage(TaxResultText);
            return;
        }
    }
    ShowInfoMessage(u"استعلام از سامانه مودیان بدرستی انجام شد "_s);
    RefreshList();
}

void TFRepInQuery::ShowErrorList(int row)
{
    const QString list = MSInQuery->value(row, u"IQ_ErrorList"_s).toString();
    if (list.trimmed().isEmpty())
        return;
    TbErrors->setRowCount(0);
    centreErrorPanel();
    PnlErrors->show();
    PnlErrors->raise();
    // Wrapping the text in an object lets a single isArray() test cover every case.
    // [{"code":12,"message":"x"}] gives one row with 12 and x; broken text parses to an empty
    // document, so "re" is undefined and the text is shown plainly.
    const QJsonDocument d = QJsonDocument::fromJson(u"{\"re\":"_s.toUtf8() + list.toUtf8() + "}");
    const QJsonValue re = d.object().value(u"re"_s);
    if (!re.isArray()) {
        // Not the list of codes and messages the middleware writes: shown as it stands.
        TbErrors->insertRow(0);
        TbErrors->setItem(0, 0, new QTableWidgetItem());
        TbErrors->setItem(0, 1, new QTableWidgetItem(list.left(500)));
        return;
    }
    const QJsonArray items = re.toArray();
    TbErrors->setRowCount(int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject o = items[i].toObject();
        const QJsonValue code = o.value(u"code"_s);
        // The code may be a number or a text. Seventeen digits are asked for because the default
        // of six would turn 1234567 into 1.23457e+06.
        TbErrors->setItem(
            i, 0,
            new QTableWidgetItem(
                (code.isDouble() ? QString::number(code.toDouble(), 'g', 17) : code.toString()).left(50)));
        TbErrors->setItem(i, 1, new QTableWidgetItem(o.value(u"message"_s).toString().left(500)));
    }
}

void TFRepInQuery::DeleteRecordClick()
{
    const int row = currentRow();
    // Ledger rows have no IQ_Status, so they stop here and their negative rID does not reach the
    // procedure.
    if (row < 0 || MSInQuery->value(row, u"IQ_Status"_s).toString().trimmed() != u"FAILED"_s)
        return;
    // Sending again is a change of the sale's tax record: the right to correct a sale.
    if (!CurrentAccess.F_FO_Access.contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (AskMessage(u"آیا مطمئن به حذف تراکنش هستید ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The list is read again whatever the procedure returned, so it shows the record's present
    // state, and success is announced only for TaxLinkDeleted.
    const engine::ProcResult r = TaxYear().call(u"TaxLink_DeleteFailed;1"_s,
                                                {{u"rID"_s, MSInQuery->value(row, u"rID"_s).toLongLong()}});
    RefreshList();
    if (r.returnValue != server::tax::TaxLinkDeleted)
        return;
    ShowInfoMessage(u"تراکنش با موفقیت حذف شد ."_s);
}

void TFRepInQuery::ResendClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (!CurrentAccess.F_FO_Access.contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString kind = MSInQuery->value(row, u"InVoiceKind"_s).toString().trimmed();
    const QVariant sale = MSInQuery->value(row, u"SaleNumber"_s);
    const QVariant back = MSInQuery->value(row, u"ReturnNumber"_s);
    // Only an invoice's own send is made again from here: a corrected copy and a cancellation belong to
    // the invoice editor, which keeps the copy they are sent from.
    if (kind != u"P"_s || (sale.isNull() && back.isNull())) {
        ShowInfoMessage(ResendMainOnlyText());
        return;
    }
    // A failed record goes first, with our ledger's row of it, so that the ledger lets the invoice go.
    if (MSInQuery->value(row, u"IQ_Status"_s).toString().trimmed() == u"FAILED"_s) {
        if (AskMessage(ResendFailedQuestion(), MsgConfirmation, MbYesNo) != MrYes)
            return;
        const engine::ProcResult r = TaxYear().call(
            u"TaxLink_DeleteFailed;1"_s, {{u"rID"_s, MSInQuery->value(row, u"rID"_s).toLongLong()}});
        if (r.returnValue != server::tax::TaxLinkDeleted) {
            RefreshList();
            return;
        }
    }
    // The values below still come from the row picked at the start, even when its record has just
    // been deleted. This holds because the model is not read again until after the send; a
    // RefreshList() before this point could make row mean another record.
    TaxDocument doc;
    // An empty SaleNumber and a ReturnNumber of 40 make a "BFO" document numbered 40; when both
    // are present the sale wins.
    doc.kind = sale.isNull() ? u"BFO"_s : u"FO"_s;
    doc.number = sale.isNull() ? back.toLongLong() : sale.toLongLong();
    doc.operation = u'P';
    doc.invoiceType = 2; // the issue's own default: the party's data is not checked again here
    doc.refUid = MSInQuery->value(row, u"InVoice_RefUID"_s).toString().trimmed();
    SendDocumentToTaxService(doc);
    RefreshList();
}

QString TFRepInQuery::ResendMainOnlyText()
{
    return u"ارسال مجدد فقط برای صورتحساب اصلی از این فرم امکان پذیر است ."_s;
}

QString TFRepInQuery::ResendFailedQuestion()
{
    return u"تراکنش ناموفق این صورتحساب حذف و صورتحساب دوباره به سامانه مودیان ارسال شود ؟"_s;
}

void TFRepInQuery::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        InquiryClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Escape works in two steps: an open error panel is hidden first, and only the next press
        // closes the form.
        if (PnlErrors->isVisible())
            PnlErrors->hide();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFRepInQuery::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    centreErrorPanel();
}

void TFRepInQuery::centreErrorPanel()
{
    // At the starting size of 1100 by 600 the 620 by 320 panel lands at 240, 140. On a form
    // smaller than the panel the offsets turn negative and the edges are cut evenly.
    PnlErrors->move((width() - PnlErrors->width()) / 2, (height() - PnlErrors->height()) / 2);
}

void OpenTaxInquiry(const QString& invoiceUid, const QString& kind, qint64 number)
{
    // A tax id takes precedence over kind and number. With neither, or when the search finds
    // nothing, the current row stays as it is.
    const auto locate = [&](TFRepInQuery* f) {
        if (!invoiceUid.trimmed().isEmpty())
            f->Locate(invoiceUid);
        else if (number > 0)
            f->LocateNotSent(kind, number);
    };
    bool hosted = false;
    MdiHost* host = MdiHostHook.call(hosted);
    if (!hosted || !host)
        return;
    // An open form is reused, looked up under the object name its constructor sets. It keeps its
    // filter and rows, so locate() searches what it already holds.
    if (QWidget* open = host->find(QLatin1String(kFormName))) {
        host->bringForward(open);
        if (auto* f = qobject_cast<TFRepInQuery*>(open))
            locate(f);
        return;
    }
    auto* f = qobject_cast<TFRepInQuery*>(CreateFormOrSayUnavailable(u"TFRepInQuery"_s, host->mainForm()));
    if (!f)
        return;
    host->add(f);
    locate(f);
    f->cxGrid2->setFocus();
    host->show(f);
}

void registerTaxInquiryForm()
{
    RegisterFormClass(u"TFRepInQuery"_s, [](QWidget* owner) { return new TFRepInQuery(owner); });
    RegisterFormOperation(u"OpenTaxInquiry"_s, [](const QVariantList& a) {
        // Missing arguments become empty text and 0. The kind is trimmed and upper-cased because
        // LocateNotSent() compares it exactly with "BFO" and takes everything else as a sale.
        OpenTaxInquiry(a.value(0).toString(), a.value(1).toString().trimmed().toUpper(),
                       a.value(2).toLongLong());
        return QVariant();
    });
}

} // namespace tax
