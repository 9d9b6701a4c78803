#include "UUserActivity.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

QLineEdit* activityDateBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setInputMask(u"9999/99/99"_s);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

QString today()
{
    return DateToSolarStr(QDate::currentDate());
}

} // namespace

TFUserActivity::TFUserActivity(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    setObjectName(u"FUserActivity"_s);
    setWindowTitle(u"نمايش عملکرد کاربران"_s);
    setLayoutDirection(Qt::RightToLeft);

    Cx_Name = new QLineEdit(this);
    connect(Cx_Name, &QLineEdit::textChanged, this, &TFUserActivity::NameFilterChanged);
    Cx_Date = activityDateBox(this);
    Cx_Date->setText(today());
    CX_NU = new QLineEdit(this);
    CX_NU->setValidator(new QIntValidator(0, 2147483647, CX_NU));
    CX_NU->setLayoutDirection(Qt::LeftToRight);
    CX_Desc = new QLineEdit(this);
    auto* filters = new QFormLayout;
    filters->addRow(u"نام کاربر :"_s, Cx_Name);
    filters->addRow(u"تاريخ :"_s, Cx_Date);
    filters->addRow(u"شماره عمليات :"_s, CX_NU);
    filters->addRow(u"شرح عمليات :"_s, CX_Desc);

    Grid = new QTableWidget(0, ColumnCount, this);
    Grid->setHorizontalHeaderLabels({u"زمان اجرا"_s, u"تاريخ اجرا"_s, u"شماره عمليات"_s, u"شرح عمليات"_s,
                                     u"نوع عملیات"_s, u"نام کاربر"_s, u"Db_UserID"_s});
    Grid->setColumnHidden(ColUserId, true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setSectionsMovable(true);
    Grid->horizontalHeader()->setStretchLastSection(true);

    PDel = new QGroupBox(u"حذف عملکرد "_s, this);
    cx_azdate = activityDateBox(PDel);
    cx_taDate = activityDateBox(PDel);
    auto* delForm = new QFormLayout(PDel);
    delForm->addRow(u"از تاريخ :"_s, cx_azdate);
    delForm->addRow(u"تا تاريخ :"_s, cx_taDate);
    auto* del = new QPushButton(u"حذف"_s, PDel);
    auto* cancelDel = new QPushButton(u"انصراف"_s, PDel);
    connect(del, &QPushButton::clicked, this, &TFUserActivity::B_DeleteRangeClick);
    connect(cancelDel, &QPushButton::clicked, this, &TFUserActivity::HideDeletePanel);
    delForm->addRow(del, cancelDel);
    PDel->hide();

    auto* openDel = new QPushButton(u"حذف عملکرد با محدوده تاريخي   F3"_s, this);
    connect(openDel, &QPushButton::clicked, this, &TFUserActivity::ShowDeletePanel);
    auto* close = new QPushButton(u"بازگشت    Esc"_s, this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openDel);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(Grid, 1);
    layout->addWidget(PDel);
    layout->addLayout(buttons);
    resize(800, 520);

    // Enter walks the boxes; it must not press a button on the way.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    const std::pair<QLineEdit*, QWidget*> next[] = {
        {Cx_Date, CX_NU}, {CX_NU, CX_Desc}, {Cx_Name, Grid}, {cx_azdate, cx_taDate}};
    for (const auto& [from, to] : next)
        connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
    connect(CX_Desc, &QLineEdit::returnPressed, this, &TFUserActivity::ApplyFilter);
    connect(cx_taDate, &QLineEdit::returnPressed, this, &TFUserActivity::B_DeleteRangeClick);
    OpenList();
}

void TFUserActivity::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Cx_Name->setFocus();
}

void TFUserActivity::OpenList()
{
    // Rows of deleted users are never listed.
    const QString sql = uR"sql(
            SELECT A.Ac_Date, A.Ac_Time, A.Ac_Desc, A.Db_UserID, A.RowId, Users.User_famil, A.Ac_Kind,
            A.Ref_Nu, CASE A.Ac_Kind WHEN 1 THEN 'ایجاد' WHEN 2 THEN 'اصلاح' WHEN 3 THEN 'حذف'
            WHEN 4 THEN 'مشاهده' END AS Kind
            FROM UsersActivity AS A INNER JOIN Users ON A.Db_UserID = Users.User_code
            WHERE (Users.User_IsDelete = 0))sql"_s +
                        m_filter + u" ORDER BY A.Ac_Date, A.Ac_Time, A.RowId"_s;
    const auto rows = m_year->engineConnection().query(sql, m_filterValues);
    static const char* const columns[ColumnCount] = {"Ac_Time", "Ac_Date",    "Ref_Nu",   "Ac_Desc",
                                                     "Kind",    "User_famil", "Db_UserID"};
    Grid->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < ColumnCount; ++c)
            Grid->setItem(r, c, new QTableWidgetItem(rows.value(r, QLatin1String(columns[c])).toString()));
    NameFilterChanged(Cx_Name->text());
}

void TFUserActivity::NameFilterChanged(const QString& text)
{
    const QString wanted = text.trimmed();
    for (int r = 0; r < Grid->rowCount(); ++r)
        Grid->setRowHidden(r, !wanted.isEmpty() &&
                                  !Grid->item(r, ColUser)->text().contains(wanted, Qt::CaseInsensitive));
}

int TFUserActivity::VisibleRows() const
{
    int n = 0;
    for (int r = 0; r < Grid->rowCount(); ++r)
        n += Grid->isRowHidden(r) ? 0 : 1;
    return n;
}

void TFUserActivity::ApplyFilter()
{
    QString filter;
    QVariantMap values;
    const bool byDate = IsValidSolarDate(Cx_Date->text());
    if (byDate) {
        filter += u" AND A.Ac_Date = :FDate"_s;
        values.insert(u"FDate"_s, Cx_Date->text());
    }
    if (!CX_Desc->text().trimmed().isEmpty()) {
        // Trimmed only when it is the first condition: after the date it is used as typed.
        filter += u" AND A.Ac_Desc LIKE :FDesc"_s;
        values.insert(u"FDesc"_s, u"%"_s + (byDate ? CX_Desc->text() : CX_Desc->text().trimmed()) + u"%"_s);
    }
    if (!CX_NU->text().trimmed().isEmpty()) {
        filter += u" AND A.Ref_Nu = :FRef"_s;
        values.insert(u"FRef"_s, CX_NU->text().trimmed());
    }
    m_filter = filter;
    m_filterValues = values;
    OpenList();
}

void TFUserActivity::ClearFilter()
{
    CX_Desc->clear();
    Cx_Date->clear();
    CX_NU->clear();
    m_filter.clear();
    m_filterValues.clear();
    OpenList();
    Grid->setFocus();
}

void TFUserActivity::ShowDeletePanel()
{
    cx_azdate->setText(today());
    cx_taDate->setText(today());
    PDel->show();
    PDel->raise();
    cx_azdate->setFocus();
}

void TFUserActivity::HideDeletePanel()
{
    PDel->hide();
    Grid->setFocus();
}

void TFUserActivity::B_DeleteRangeClick()
{
    if (!IsValidSolarDate(cx_azdate->text())) {
        ShowInfoMessage(u"تاريخ شروع را درست وارد نمائيد."_s);
        cx_azdate->setFocus();
        return;
    }
    if (!IsValidSolarDate(cx_taDate->text())) {
        ShowInfoMessage(u"تاريخ پايان را درست وارد نمائيد."_s);
        cx_taDate->setFocus();
        return;
    }
    if (Grid->rowCount() == 0) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد."_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف هستيد ؟"_s, MsgWarning, MbYesNo) != MrYes) {
        PDel->hide();
        return;
    }
    try {
        // Every user's rows of the range, also those the filters hide.
        m_year->engineConnection().exec(uR"sql(
                DELETE FROM UsersActivity WHERE Ac_Date <= :TaDate
                AND Ac_Date >= :AzDate)sql"_s,
                                        {{u"TaDate"_s, cx_taDate->text()}, {u"AzDate"_s, cx_azdate->text()}});
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(u"Error in Delete"_s);
        return;
    }
    OpenList();
    ShowInfoMessage(u"حذف عملکرد کاربران با موفقيت انجام شد."_s);
    HideDeletePanel();
}

void TFUserActivity::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F6:
        ApplyFilter();
        return;
    case Qt::Key_F5:
        ClearFilter();
        return;
    case Qt::Key_F3:
        ShowDeletePanel();
        return;
    case Qt::Key_Escape:
        if (PDel->isVisible()) {
            HideDeletePanel();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}
