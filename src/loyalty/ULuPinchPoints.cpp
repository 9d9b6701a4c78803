/*
 * Turns a member's loyalty points into prize goods, a gift card charge or a credit voucher, and
 * runs the lottery. TFLuPinchPoints lists the members; its operations check the user's right, let
 * a dialog pick a scenario, and hand the chosen method, points and value on. The dialogs leave
 * their choice in public fields, which the caller reads after they are accepted. Prize goods also
 * need a temporary invoice, which is owned first by TFLuKalaAward and then by PrizeGoods. The list
 * is read again after an operation, so the balances shown come from the database.
 */
#include "ULuPinchPoints.h"

#include "LoyaltyCommon.h"
#include "URepLoyaltyScors.h"

#include "base/Currency.h"
#include "cards/UVIPOperation.h"
#include "core/access/LoginState.h"
#include "core/data/CardReader.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "server/loyalty/LoyaltyServer.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace loyalty
{

namespace
{

const QString kNoScenario = u"هيچ سناريويي براي انتخاب وجود ندارد."_s;

// Takes the date from FDM2 when it has a valid one and the local clock otherwise. The text is ISO,
// so its first ten characters are the day, which is how Draw and GiftCard use it.
QString nowIso()
{
    return (FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate : QDateTime::currentDateTime())
        .toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// The first button runs the callback and does not accept by itself, so a Confirm that returns
// false keeps the dialog open.
QHBoxLayout* okCancel(QDialog* d, const std::function<void()>& ok)
{
    auto* row = new QHBoxLayout;
    auto* okButton = new QPushButton(u"تاييد   Ctrl+S"_s, d);
    auto* cancel = new QPushButton(u"انصراف   Esc"_s, d);
    QObject::connect(okButton, &QPushButton::clicked, d, ok);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancel);
    return row;
}

} // namespace

// ---- the method picker ----

TFLuGiftCard::TFLuGiftCard(QWidget* owner, const QString& formKind, const QString& caption,
                           const QString& guyName, qint64 points)
    : QDialog(owner), FormKind(formKind)
{
    setObjectName(u"FLuGiftCard"_s);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    // A lottery scenario is picked for a whole draw and not for one person, so the DG kind shows
    // no name or balance and gets no points limit further down.
    const bool member = formKind != u"DG"_s;
    if (member)
        main->addWidget(new QLabel(u"نام مشترک : %1      امتياز : %2"_s.arg(guyName).arg(points), this));
    Grid = NewListGrid(this, {u"نام سناريو"_s, u"توضيحات"_s, u"امتياز"_s, u"ميزان اعتيار"_s},
                       u"FLuGiftCard"_s, u"cxGrid1"_s);
    main->addWidget(Grid);
    main->addLayout(okCancel(this, [this] { Confirm(); }));
    // COALESCE gives a method without a credit the value 0, so the amount column and GainedCredit
    // hold a number for it too. The first day is stored at midnight, so a method is offered from
    // the start of that day.
    QString sql =
        uR"sql(SELECT NP_ID, NP_Name, NP_Desc, RequirePoint, COALESCE(GainedCredit, 0) FROM Lu_NPointH
                        WHERE NP_Kind = :K AND NP_IsActive = 1 AND NP_AzDate <= :Now AND NP_TaDate >= :Day)sql"_s;
    engine::Params p{{u"K"_s, formKind}, {u"Now"_s, nowIso()}, {u"Day"_s, nowIso()}};
    // A method stops being offered once its last day has begun, as the stored day has no time of day.
    if (member) {
        // Offers what the member can pay for: with 300 points, a method that needs 300 is listed
        // and one that needs 301 is not.
        sql += u" AND RequirePoint <= :P"_s;
        p.insert(u"P"_s, points);
    }
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (const engine::Row& r : year().query(sql + u" ORDER BY NP_ID"_s, p).rows) {
        cells.append({r[1].toString(), r[2].toString(), r[3].toString(),
                      QString::number(r[4].toLongLong() / Currency::Scale)});
        ids.append(r[0]);
        // Confirm looks the choice up by row number, so m_rows has to get its entries in the same
        // order as the grid. The credit is kept raw here, while the cell beside it shows whole
        // units.
        m_rows.append({r[0].toLongLong(), r[3].toLongLong(), r[4].toLongLong()});
    }
    FillGrid(Grid, cells, ids);
    KeepColumnsInView(Grid);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { Confirm(); });
}

// Copies the chosen row into NP_ID, RequirePoint and GainedCredit before accepting. Callers must
// read these after an accepted dialog, since a cancelled one leaves them without a choice.
bool TFLuGiftCard::Confirm()
{
    const int r = Grid->currentRow();
    // An empty list has no current row, so r is -1 and the user is told that there is no scenario.
    if (r < 0 || r >= m_rows.size()) {
        ShowInfoMessage(kNoScenario);
        return false;
    }
    std::tie(NP_ID, RequirePoint, GainedCredit) = m_rows[r];
    accept();
    return true;
}

// ---- prize goods ----

TFLuKalaAward::TFLuKalaAward(QWidget* owner, const QString& guyName, qint64 points) : QDialog(owner)
{
    setObjectName(u"FLuKalaAward"_s);
    setWindowTitle(u"تبديل امتياز به کالاي جايزه"_s);
    setLayoutDirection(Qt::RightToLeft);
    // The header of the temporary invoice is made as soon as the dialog opens, before anything is
    // chosen. That is why the destructor has to remove it when the user cancels.
    TmpHeaderID = year().call(u"New_TmpHFactor;1"_s).returnValue;
    auto* main = new QVBoxLayout(this);
    main->addWidget(new QLabel(u"نام مشترک : %1      امتياز : %2"_s.arg(guyName).arg(points), this));
    Grid = NewListGrid(this, {u"امتياز"_s, u"توضيحات"_s, u"نام سناريو"_s}, u"FLuKalaAward"_s, u"cxGrid1"_s);
    Goods = NewListGrid(this, {u"تعداد"_s, u"نام کالا"_s, u"انبار"_s}, u"FLuKalaAward"_s, u"cxGrid2"_s);
    auto* toggle = new QPushButton(u"نمايش کالاها = F3"_s, this);
    connect(toggle, &QPushButton::clicked, this, [this, toggle] {
        Goods->setVisible(!Goods->isVisible());
        toggle->setText(Goods->isVisible() ? u" عدم نمايش کالاها = F3"_s : u"نمايش کالاها = F3"_s);
    });
    main->addWidget(Grid);
    main->addWidget(toggle);
    main->addWidget(Goods);
    Goods->hide();
    main->addLayout(okCancel(this, [this] { Confirm(); }));
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (const engine::Row& r : year()
                                    .query(uR"sql(SELECT NP_ID, RequirePoint, NP_Desc, NP_Name FROM Lu_NPointH
                                                  WHERE NP_Kind = 'KA' AND NP_IsActive = 1 AND RequirePoint <= :P
                                                  ORDER BY NP_ID)sql"_s,
                                           {{u"P"_s, points}})
                                    .rows) {
        cells.append({r[1].toString(), r[2].toString(), r[3].toString()});
        ids.append(r[0]);
    }
    FillGrid(Grid, cells, ids);
    KeepColumnsInView(Grid);
    KeepColumnsInView(Goods);
    // Connected after the grid is filled, so filling it does not trigger a query. The first
    // method's goods are therefore loaded by the direct call below.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { RefreshGoods(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { Confirm(); });
    RefreshGoods();
}

// year() dereferences FDM1 and its connection without a test, so both are checked here in case the
// dialog is destroyed after they are gone.
TFLuKalaAward::~TFLuKalaAward()
{
    // A temporary invoice not handed to the server goes with the dialog.
    if (!m_handedOver && TmpHeaderID > 0 && FDM1 && FDM1->MSConnection1)
        year().exec(u"DELETE FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, TmpHeaderID}});
}

void TFLuKalaAward::RefreshGoods()
{
    FillPrizeGoods(Goods, FocusedId(Grid));
}

// Writes the chosen method's goods as lines of the temporary invoice and then passes the invoice
// to the caller. No points are spent here; PrizeGoods does that with PointToKala once the dialog
// has been accepted.
bool TFLuKalaAward::Confirm()
{
    const QVariant method = FocusedId(Grid);
    if (!method.isValid()) {
        ShowInfoMessage(u"هيچ سناريويي براي انتخاب وجود ندارد"_s);
        return false;
    }
    // Starts from an invoice without lines, so goods left from an earlier attempt cannot be
    // counted twice.
    year().exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, TmpHeaderID}});
    const auto goods = year().query(uR"sql(SELECT Gained_KAnbar, Gained_KCode, Gained_KQty FROM Lu_NPointD
                                           WHERE NPH_ID = :N ORDER BY NPD_RowID)sql"_s,
                                    {{u"N"_s, method}});
    for (const engine::Row& g : goods.rows) {
        const QString anbar = g[0].toString().trimmed(), kala = g[1].toString().trimmed();
        const double qty = g[2].toDouble();
        // Integer division cuts the unit value down to whole units before it becomes a price: a
        // raw 12345678, which is 1234.5678, gives a price of 1234.
        const Currency unit = Currency::fromUnits(GetKalaUnitValue(kala, qty).raw() / Currency::Scale);
        const engine::ProcResult line =
            year().call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, TmpHeaderID},
                                                  {u"A_Code"_s, anbar},
                                                  {u"K_Code"_s, kala},
                                                  {u"K_Desc"_s, QVariant()},
                                                  {u"K_Qty"_s, qty},
                                                  {u"K_Qty2"_s, 0},
                                                  {u"Price"_s, QVariant::fromValue(unit)},
                                                  {u"Takhfif"_s, 0},
                                                  {u"K_Profit"_s, 0},
                                                  {u"K_Tax"_s, 0},
                                                  {u"K_Duty"_s, 0},
                                                  {u"Hazineh"_s, 0},
                                                  {u"Id_NIR"_s, 0},
                                                  {u"K_Kind"_s, u"F"_s},
                                                  {u"K_Width"_s, 0},
                                                  {u"K_Height"_s, 0},
                                                  {u"K_Num"_s, 0},
                                                  {u"K_Weight"_s, 0},
                                                  {u"KAward_PId"_s, QVariant()}});
        if (line.returnValue != 1) {
            ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
            continue;
        }
        // Id_NIR goes in as 0 and comes back as the id of the new line. The three calls below pass
        // it on as Parent_RowId, so they must come after the line is recorded.
        const qint64 row = line.output(u"Id_NIR"_s).toLongLong();
        for (const char* attach :
             {"Set_TmpModelRowId_ToParent;1", "Set_TmpExpRowId_ToParent;1", "Set_TmpSerialRowId_ToParent;1"})
            year().call(QLatin1String(attach), {{u"TmpHeader_id"_s, TmpHeaderID},
                                                {u"A_Code"_s, anbar},
                                                {u"K_Code"_s, kala},
                                                {u"Parent_RowId"_s, row}});
    }
    NPIDSelected = method.toLongLong();
    // The points are read from the text of column 0, so the points column must stay first in this
    // grid and its text must be a plain number.
    NpPoint = Grid->item(Grid->currentRow(), 0)->text().toLongLong();
    // From here on the destructor leaves the invoice alone, because PointToKala still needs it
    // after the dialog is gone. Deleting it after a refusal becomes the caller's task.
    m_handedOver = true;
    accept();
    return true;
}

void TFLuKalaAward::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        Goods->setVisible(!Goods->isVisible());
        return;
    }
    if (event->key() == Qt::Key_S && event->modifiers() & Qt::ControlModifier) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the lottery ----

TFLu_sortition::TFLu_sortition(QWidget* owner, qint64 method, qint64 requirePoint)
    : QDialog(owner), SelectedNPID(method)
{
    setObjectName(u"FLu_sortition"_s);
    setWindowTitle(u"کسر امتياز در قرعه کشي"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto spin = [this] {
        auto* s = new QSpinBox(this);
        s->setRange(0, 100000000);
        return s;
    };
    Ed_MinPoint = spin();
    // The minimum comes from the chosen method and cannot be typed over, though setValue still
    // works. For a method of 500 points both boxes start at 500, and the user may change the
    // maximum.
    Ed_MinPoint->setReadOnly(true);
    Ed_MaxPoint = spin();
    Ed_PerChance = spin();
    Ed_Winners = spin();
    Ed_MaxPoint->setValue(int(requirePoint));
    Ed_MinPoint->setValue(int(requirePoint));
    form->addRow(u"شرکت افراد در قرعه کشي با حداقل امتياز :"_s, Ed_MinPoint);
    form->addRow(u"حداکثر امتیاز جهت محاسبه شانس  :"_s, Ed_MaxPoint);
    form->addRow(u"تعداد انتیاز معادل یک شانس :"_s, Ed_PerChance);
    form->addRow(u"تعداد انتخاب نفرات :"_s, Ed_Winners);
    main->addLayout(form);
    BtnDraw = new QPushButton(u"قرعه کشی  F5"_s, this);
    connect(BtnDraw, &QPushButton::clicked, this, [this] { Draw(); });
    main->addWidget(BtnDraw);
    Grid = NewListGrid(
        this,
        {u"برنده ؟"_s, u"تعداد شانس "_s, u"مانده امتياز"_s, u"موبايل"_s, u"نام"_s, u"کد کارت"_s, u"کد شخص"_s},
        u"FLu_sortition"_s, u"cxGrid1"_s);
    main->addWidget(Grid);
    // Comes last because it reads the minimum from its box and fills the grid, so both must be
    // ready.
    ShowParticipants();
}

// Shows who could take part before any draw: active members with a card code and at least the
// minimum points. The winner and chance columns stay blank, but the column order is that of
// ShowDraw, so the same grid can show the result later.
void TFLu_sortition::ShowParticipants()
{
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (const engine::Row& r :
         year()
             .query(uR"sql(SELECT Guy_Code, LoyaltyScore, mobile, G_Name, G_RFIDCode FROM Guys
                                                  WHERE G_Active = 1 AND G_RFIDCode IS NOT NULL AND LoyaltyScore >= :Min
                                                  ORDER BY Guy_Code)sql"_s,
                    {{u"Min"_s, Ed_MinPoint->value()}})
             .rows) {
        cells.append({QString(), QString(), r[1].toString(), r[2].toString(), r[3].toString(),
                      r[4].toString(), r[0].toString()});
        ids.append(r[0]);
    }
    FillGrid(Grid, cells, ids);
}

// Replaces the candidates by the people recorded for draw hid, with the number of chances and a
// tick for each winner.
void TFLu_sortition::ShowDraw(qint64 hid)
{
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    const auto rows = year().query(uR"sql(
        SELECT D.G_Code, D.G_IsWinner, D.G_NuChanse, G.LoyaltyScore, G.mobile, G.G_Name, G.G_RFIDCode
        FROM D_Lottery D JOIN Guys G ON G.Guy_Code = D.G_Code WHERE D.L_HID = :H
        ORDER BY D.G_IsWinner, D.G_Code)sql"_s,
                                   {{u"H"_s, hid}});
    for (const engine::Row& r : rows.rows) {
        cells.append({r[1].toInt() == 1 ? u"✔"_s : QString(), r[2].toString(), r[3].toString(),
                      r[4].toString(), r[5].toString(), r[6].toString(), r[0].toString()});
        ids.append(r[0]);
    }
    FillGrid(Grid, cells, ids);
    // Colouring has to follow FillGrid, which creates new items. Row i of the result is row i of
    // the grid, because FillGrid keeps the order it is given.
    for (int i = 0; i < rows.rowCount(); ++i)
        if (rows.rows[i][1].toInt() == 1)
            for (int c = 0; c < Grid->columnCount(); ++c) {
                Grid->item(i, c)->setBackground(QColor(98, 166, 30));
                Grid->item(i, c)->setForeground(QColor(0, 45, 45));
            }
}

bool TFLu_sortition::Draw()
{
    // One draw at a time: the button stays disabled until the server answered.
    if (!BtnDraw->isEnabled())
        return false;
    // In these boxes 0 stands for "not filled in": it is the lowest value they allow, and the
    // chance and winner boxes start there. The draw is not sent until all three hold something
    // else.
    if (Ed_MaxPoint->value() == 0) {
        ShowInfoAndFocus(u"حداکثر امتیاز را مشخص کنید"_s, Ed_MaxPoint);
        return false;
    }
    if (Ed_PerChance->value() == 0) {
        ShowInfoAndFocus(u"تعداد امتیاز یک شانس را مشخص کنید"_s, Ed_PerChance);
        return false;
    }
    if (Ed_Winners->value() == 0) {
        ShowInfoAndFocus(u"تعداد نفرات را مشخص کنید "_s, Ed_Winners);
        return false;
    }
    // Draw tests this button at the top, so disabling it also stops F5 and Enter from starting a
    // second draw during the call. Button and cursor are restored before the outcome is examined,
    // so a refused draw can be tried again and its message appears with the normal cursor.
    BtnDraw->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The draw and every participant's spending are one call: nothing half-done stays behind.
    const auto outcome = CallServer({u"TFLu_sortition"_s,
                                     u"DOlottery;1"_s,
                                     {{u"LDate"_s, nowIso().left(10)},
                                      {u"LTime"_s, QString()},
                                      {u"L_MinPoint"_s, Ed_MinPoint->value()},
                                      {u"L_MaxPoint"_s, Ed_MaxPoint->value()},
                                      {u"L_QtyChance"_s, Ed_PerChance->value()},
                                      {u"L_NuOfWiner"_s, Ed_Winners->value()},
                                      {u"NPointID"_s, SelectedNPID}}});
    QApplication::restoreOverrideCursor();
    BtnDraw->setEnabled(true);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // HID is the id under which the draw was recorded; ShowDraw uses it to read the participants
    // back from D_Lottery.
    DrawId = outcome.output(u"HID"_s).toLongLong();
    ShowDraw(DrawId);
    if (Ed_MinPoint->value() == 0)
        ShowInfoMessage(u"تعداد کسر امتياز را وارد نمائيد"_s);
    else
        ShowInfoMessage(u"عملیات قرعه کشی به اتمام رسید."_s);
    return true;
}

void TFLu_sortition::keyPressEvent(QKeyEvent* event)
{
    // Enter starts the draw while one of the three editable boxes has the focus. Handled here, the
    // key does not reach QDialog, which would use it to press a default button.
    if (event->key() == Qt::Key_F5 ||
        ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
         (Ed_MaxPoint->hasFocus() || Ed_PerChance->hasFocus() || Ed_Winners->hasFocus()))) {
        Draw();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the member list ----

TFLuPinchPoints::TFLuPinchPoints(QWidget* owner, TCard* reader) : QWidget(owner), m_reader(reader)
{
    setObjectName(u"FLuPinchPoints"_s);
    setWindowTitle(u"عمليات کسر امتياز"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    Ed_Name = new QLineEdit(this);
    Ed_Code = new QLineEdit(this);
    search->addWidget(new QLabel(u"نام مشترک :"_s, this));
    search->addWidget(Ed_Name);
    search->addWidget(new QLabel(u"کد اشتراک :"_s, this));
    search->addWidget(Ed_Code);
    main->addLayout(search);
    auto* bar = new QHBoxLayout;
    // The loop stores the slots as member pointers of one type, so an operation added here must
    // also be a member without parameters that returns void.
    for (const auto& [caption, slot] :
         {std::pair{u"کالاي جايزه"_s, &TFLuPinchPoints::PrizeGoods},
          std::pair{u"صدور کارت هديه"_s, &TFLuPinchPoints::GiftCard},
          std::pair{u"صدور سند بستانکاري "_s, &TFLuPinchPoints::CreditVoucher},
          std::pair{u"شرکت در قرعه کشي"_s, &TFLuPinchPoints::Lottery},
          std::pair{u"لیست قرعه کشی های انجام شده"_s, &TFLuPinchPoints::LotteryList},
          std::pair{u"بازخواني"_s, &TFLuPinchPoints::RefreshList}}) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
    }
    bar->addStretch();
    main->addLayout(bar);
    // Other methods read these columns by number: 0 is the balance, 2 the name, 3 the card code
    // and 4 the party code. Moving a column means changing applyFilters, focusedPoints and
    // focusedName as well.
    Grid = NewListGrid(this, {u"مانده امتياز"_s, u"موبايل"_s, u"نام"_s, u"کد اشتراک"_s, u"کد شخص"_s},
                       u"FLuPinchPoints"_s, u"cxGrid1"_s);
    main->addWidget(Grid);
    connect(Ed_Name, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    connect(Ed_Code, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    RefreshList();
}

void TFLuPinchPoints::RefreshList()
{
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (const engine::Row& r : MemberRows(u"Guy_Code, LoyaltyScore, mobile, G_Name, G_RFIDCode"_s).rows) {
        // The trimmed code serves as both cell text and row id. A scanned code can then match the
        // cell exactly, and the procedures receive the code without padding.
        const QString code = r[0].toString().trimmed();
        cells.append({r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(), code});
        ids.append(code);
    }
    FillGrid(Grid, cells, ids);
    // The rows are new and all visible, so what stands in the two search boxes has to be applied
    // again.
    applyFilters();
}

void TFLuPinchPoints::applyFilters()
{
    const QString name = Ed_Name->text();
    // What a card reader or scanner sends: "#%" + the party code + "#%" focuses that member.
    if (name.size() > 4 && name.startsWith(u"#%"_s) && name.endsWith(u"#%"_s)) {
        const QString code = name.mid(2, name.size() - 4);
        for (int r = 0; r < Grid->rowCount(); ++r)
            if (Grid->item(r, 4)->text() == code)
                Grid->setCurrentCell(r, 0);
        return;
    }
    // A row stays visible when it passes both boxes, and an empty box passes everything. With
    // "ali" as name and "12" as code, a member needs both to be shown.
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const bool byName = name.trimmed().isEmpty() ||
                            Grid->item(r, 2)->text().contains(name.trimmed(), Qt::CaseInsensitive);
        const bool byCode = Ed_Code->text().trimmed().isEmpty() ||
                            Grid->item(r, 3)->text().contains(Ed_Code->text().trimmed(), Qt::CaseInsensitive);
        Grid->setRowHidden(r, !(byName && byCode));
    }
}

// Empty when no row is current or the current one is filtered out. The operations call this first
// and stop on empty, which matters because focusedPoints and focusedName do not test for a hidden
// row.
QString TFLuPinchPoints::focusedGuy() const
{
    return FocusedId(Grid).toString();
}

qint64 TFLuPinchPoints::focusedPoints() const
{
    const int r = Grid->currentRow();
    return r < 0 ? 0 : Grid->item(r, 0)->text().toLongLong();
}

QString TFLuPinchPoints::focusedName() const
{
    const int r = Grid->currentRow();
    return r < 0 ? QString() : Grid->item(r, 2)->text();
}

void TFLuPinchPoints::PrizeGoods()
{
    if (!Granted(TypeloyaltyAccess::LU_Award))
        return;
    const QString guy = focusedGuy();
    if (guy.isEmpty())
        return;
    TFLuKalaAward award(this, focusedName(), focusedPoints());
    if (ModalRunner::exec(award) != QDialog::Accepted)
        return;
    // The temporary invoice, the method and its points go to the server in one call. The table
    // turns the refusal codes into messages, and SpendDone is the one code taken as success.
    const auto outcome =
        CallServer({u"TFLuPinchPoints"_s,
                    u"PointToKala;1"_s,
                    {{u"tempID"_s, award.TmpHeaderID},
                     {u"GuyCode"_s, guy},
                     {u"NPId"_s, award.NPIDSelected},
                     {u"UsedPoint"_s, award.NpPoint},
                     {u"SgNuSanad"_s, QString()},
                     {u"SgNuMasraf"_s, QString()}}},
                   Refusals<>{{{server::loyalty::SpendFailed, u"عمليات تبديل امتياز با مشکل مواجه شد"_s},
                               {server::loyalty::SpendAccountMissing, u"حساب مصرف کالا انتخاب نشده است."_s},
                               {server::loyalty::SpendBalanceShort, server::loyalty::kBalanceShortText},
                               {server::loyalty::SpendNoGoods, u"عمليات تبديل امتياز با مشکل مواجه شد"_s}},
                              {},
                              [](int code) { return code == server::loyalty::SpendDone; }});
    if (outcome.failed())
        return;
    if (!outcome.succeeded()) {
        // The server did not take the temporary invoice: it goes.
        year().exec(u"DELETE FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, award.TmpHeaderID}});
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"عمليات تبديل جايزه با موفقيت انجام شد."_s);
    RefreshList();
}

// Only prepares the charge: it picks the scenario, identifies the card, checks it and opens the
// charge window with the amount fixed. The method and its points travel with that window, and no
// points are deducted in this method.
void TFLuPinchPoints::GiftCard()
{
    if (!Granted(TypeloyaltyAccess::LU_GiftCard))
        return;
    const QString guy = focusedGuy();
    if (guy.isEmpty())
        return;
    TFLuGiftCard picker(this, u"CG"_s, u"انتخاب سناريو جهت صدور کارت هديه"_s, focusedName(), focusedPoints());
    if (ModalRunner::exec(picker) != QDialog::Accepted)
        return;
    // The card on the reader; without a reader the number typed or scanned.
    QString serial;
    if (m_reader)
        serial = m_reader->GetCardID().trimmed();
    else if (!InputTextBox(font(), u"شارژ کارت هديه"_s, u"شماره کارت :"_s, QString(), serial))
        return;
    serial = serial.trimmed();
    // The member's code is part of the condition, so a card that belongs to someone else is not
    // found and is refused just like an unknown number.
    const auto card = year().query(uR"sql(SELECT LastStatus, ExpShDate, LastValue, CardPin1 FROM GCard
                                          WHERE CardKind = 'G' AND GuyCode = :G AND CardSN = :S)sql"_s,
                                   {{u"G"_s, guy}, {u"S"_s, serial}});
    if (serial.isEmpty() || card.isEmpty()) {
        ShowInfoMessage(u"کارت مربوطه متعلق به اين شخص نمي باشد."_s);
        return;
    }
    const engine::Row& c = card.rows[0];
    // A card can be charged only while its last status is A.
    if (c[0].toString().trimmed() != u"A"_s) {
        ShowInfoMessage(u"کارت انتخاب شده قابل شارژ نمي باشد"_s);
        return;
    }
    // Both sides are Solar text and are compared as such, which relies on the same year-first
    // layout. The test is strict, so a card that expires today can still be charged.
    if (DateToSolarStr(QDate::fromString(nowIso().left(10), Qt::ISODate)) > c[1].toString().trimmed()) {
        ShowInfoMessage(u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s);
        return;
    }
    // Made on the heap because show() returns at once and the window outlives this method. It
    // deletes itself on closing, and its finished signal reloads the balances, whichever way it
    // was closed.
    auto* charge = new cards::TF_VIPOperation_NE(this, m_reader, true, m_reader != nullptr);
    charge->setWindowTitle(u"شارژ کارت هديه"_s);
    charge->Cx_SNCard = serial;
    charge->GuyCode = guy;
    charge->hasPin = !c[3].toString().isEmpty();
    charge->CalcPointToGift = true;
    charge->LuNPointID = picker.NP_ID;
    charge->LuNRPoint = int(picker.RequirePoint);
    charge->prepare();
    // The scenario sets the amount, so it is filled in as whole units and locked against typing.
    charge->Cx_Price->setText(QString::number(picker.GainedCredit / Currency::Scale));
    charge->Cx_Price->setEnabled(false);
    charge->setAttribute(Qt::WA_DeleteOnClose);
    connect(charge, &QDialog::finished, this, [this] { RefreshList(); });
    charge->show();
}

void TFLuPinchPoints::CreditVoucher()
{
    if (!Granted(TypeloyaltyAccess::LU_Bestan))
        return;
    const QString guy = focusedGuy();
    if (guy.isEmpty())
        return;
    TFLuGiftCard picker(this, u"CB"_s, u"انتخاب سناريو جهت صدور سند بستانکاري شخص"_s, focusedName(),
                        focusedPoints());
    if (ModalRunner::exec(picker) != QDialog::Accepted)
        return;
    // The credit is passed on raw, so unlike the gift card's amount it is not cut down to whole
    // units.
    const auto outcome = CallServer(
        {u"TFLuPinchPoints"_s,
         u"PointToBestan;1"_s,
         {{u"GuyCode"_s, guy},
          {u"NPId"_s, picker.NP_ID},
          {u"UsedPoint"_s, picker.RequirePoint},
          {u"BestanValue"_s, QVariant::fromValue(Currency::fromRaw(picker.GainedCredit))},
          {u"D_Nu_Sg"_s, 0},
          {u"Sg_Nu_Sanad"_s, 0}}},
        Refusals<>{{{server::loyalty::SpendFailed, u"عمليات تبديل امتياز با مشکل مواجه شد"_s},
                    {server::loyalty::SpendPostingFailed, u"خطا در ثبت سند"_s},
                    {server::loyalty::SpendExpenseAccountMissing,
                     u"کد حساب هزينه اعتباردهي به اشخاص تعيين نگرديده است.\r"
                     u"حساب «هزينه امتياز مشتريان» را در «تنظيمات حسابداري»، صفحه «حسابهاي مرتبط با وفاداري "
                     u"مشتري» تعيين نماييد."_s},
                    {server::loyalty::SpendAccountMissing, u"کد حساب بستانکاري شخص ايجاد نشده است."_s},
                    {server::loyalty::SpendBalanceShort, server::loyalty::kBalanceShortText}},
                   {},
                   [](int code) { return code == server::loyalty::SpendDone; }});
    if (outcome.failed())
        return;
    // A refusal shows its text if it has one, and the list stays as it was because no success was
    // reported.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"عمليات تبديل امتياز با موفقيت انجام شد."_s);
    RefreshList();
}

void TFLuPinchPoints::Lottery()
{
    if (!Granted(TypeloyaltyAccess::LU_Ghore))
        return;
    // No member has to be focused. The empty name and the 0 points have no effect, since the
    // picker ignores both for the DG kind.
    TFLuGiftCard picker(this, u"DG"_s, u"انتخاب سناريو جهت عمليات قرعه کشي"_s, QString(), 0);
    if (ModalRunner::exec(picker) != QDialog::Accepted)
        return;
    TFLu_sortition draw(this, picker.NP_ID, picker.RequirePoint);
    // The result is not looked at, because a draw leaves its dialog open and closing it does not
    // tell whether one took place. The members are therefore read again in either case.
    ModalRunner::exec(draw);
    RefreshList();
}

void TFLuPinchPoints::LotteryList()
{
    if (!Granted(TypeloyaltyAccess::LU_Award))
        return;
    // Stays false unless the hook reports a host. Without one there is no place for the window,
    // and the method ends without a message.
    bool hosted = false;
    MdiHost* host = MdiHostHook.call(hosted);
    if (!hosted || !host)
        return;
    // The window is looked up by name first, so a second request brings the open list forward
    // instead of adding another.
    if (QWidget* open = host->find(u"FRep_Lottery"_s)) {
        host->bringForward(open);
        return;
    }
    auto* list = new TFRep_Lottery(host->mainForm());
    host->add(list);
    host->show(list);
}

} // namespace loyalty
