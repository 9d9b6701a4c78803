// The grade-2 voucher editor: layout, creation, loading and navigation, the key table and the line
// commands, finalising, the return to the editable state, the date, printing and export.
#include "SanadGrade2.h"
#include "USanad.h"

#include "UNVoucher.h"
#include "VoucherLineCommands.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/OpeningGrade2Procedures.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/VoucherProcedures.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace
{

// :NuSanad takes the header's A_Num, not the number the user types. The inner join drops a line
// whose account code is missing from Accounting_Code. &S_Order marks the place of the ORDER BY
// clause that SetLineOrder prepares.
const QString kGrade2LinesStatement = uR"(
SELECT S.ID, S.Num, S.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, S.BEDEH, S.BESTAN, S.NOTE, S.Comment,
       S.Edit_FLag, S.ExpenseCenter, S.Type, S.tarikh
FROM Sanad2 S
INNER JOIN Accounting_Code A ON S.Acc_Code = A.Acc_Code
WHERE S.Num = :NuSanad
&S_Order)"_s;

// Used both by the checks in ChangeDate_BtnClick and by the server's refusals, so the user reads
// the same words whichever side says no. They must stay above kGrade2DateRefusals, which copies
// them when the globals of this unit are initialised in order.
const QString kDateNotAdmin = u"براي تغيير تاريخ سند شما بايد دسترسي مديريت داشته باشيد!!!"_s;
const QString kDateBeforeYear = u"تاريخ سند نميتوان قبل از تاريخ شروع سال مالي باشد"_s;
const QString kDateAfterYear = u"تاريخ سند نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s;

// De_Sodore_Sanad2: the ordinary editor's wording and the closed year; a code it does not list says nothing.
const Refusals<>& grade2UnfinaliseRefusals()
{
    // Built at the first call and then kept. The ordinary editor's list is copied before the
    // closed year is put in front, so that editor's own refusals do not change.
    static const Refusals<> refusals = [] {
        Refusals<> r = accounts::unfinaliseRefusals();
        r.listed.prepend({sa::VoucherYearClosed, ClosedYearText()});
        return r;
    }();
    return refusals;
}

// The last member decides which answer counts as success: here that is Grade2DateChanged and no
// other code. A new code from the procedure needs its own entry in the list, or it has no wording.
const Refusals<> kGrade2DateRefusals{
    {
        {sa::VoucherYearClosed, ClosedYearText()},
        {sa::Grade2DateNotAdministrator, kDateNotAdmin},
        {sa::Grade2DateNoVoucher, TFSanadGrade2::NotFoundText()},
        {sa::Grade2DateFinal, TFSanadGrade2::NotEditableText()},
        {sa::Grade2DateInvalid, u"تاريخ را بصورت صحيح وارد نماييد"_s},
        {sa::Grade2DateBeforeYear, kDateBeforeYear},
        {sa::Grade2DateAfterYear, kDateAfterYear},
    },
    {},
    [](int code) { return code == sa::Grade2DateChanged; },
};

} // namespace

// The ordinary editor's words.
QString TFSanadGrade2::NotFoundText()
{
    return TFSanad::NotFoundText();
}
QString TFSanadGrade2::NotEditableText()
{
    return TFSanad::FinalNotEditableText();
}
QString TFSanadGrade2::NoEditRightText()
{
    return TFSanad::NoEditRightText();
}

TFSanadGrade2::TFSanadGrade2(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode), m_hold(connection, u"FSanadGrade2"_s)
{
    setObjectName(u"FSanadGrade2"_s);
    setWindowTitle(u"ثبت و صدور اسناد جايگزين"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Read once when the editor is made. A year closed afterwards is still caught, because the
    // procedures answer VoucherYearClosed and the refusals carry its text.
    m_readOnly = accounts::voucherYearIsReadOnly();

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"شماره سند :"_s, this));
    SEdit1 = new QLineEdit(this);
    SEdit1->setObjectName(u"SEdit1"_s);
    SEdit1->setLayoutDirection(Qt::LeftToRight);
    SEdit1->setMaximumWidth(90);
    top->addWidget(SEdit1);
    cxButton1 = new QPushButton(u">"_s, this);
    cxButton2 = new QPushButton(u"<"_s, this);
    top->addWidget(cxButton1);
    top->addWidget(cxButton2);
    top->addWidget(new QLabel(u"تاريخ سند :"_s, this));
    Edit1 = new QLineEdit(this);
    // In a Qt mask 9 demands a digit and 0 merely permits one. An empty box still returns its
    // slashes as text, so a missing date is found with IsValidSolarDate and not with isEmpty.
    Edit1->setInputMask(u"9999/99/00;_"_s);
    // The date is never typed here: LoadHeader fills the box, and a change goes through
    // ChangeDate_BtnClick and the server.
    Edit1->setReadOnly(true);
    Edit1->setLayoutDirection(Qt::LeftToRight);
    Edit1->setMaximumWidth(100);
    top->addWidget(Edit1);
    ChangeDate_Btn = new QPushButton(u"..."_s, this);
    ChangeDate_Btn->setToolTip(u"تغيير تاريخ سند"_s);
    top->addWidget(ChangeDate_Btn);
    accounts::newVoucherStateBoxes(this, CheckBox1, CheckBox2);
    top->addWidget(CheckBox1);
    top->addWidget(CheckBox2);
    top->addStretch();
    root->addLayout(top);

    accounts::VoucherLinesPane::Setup setup;
    setup.gridName = u"Grid1"_s;
    setup.columns = {{u"BESTAN"_s, u"بستانکار"_s},  {u"BEDEH"_s, u"بدهکار"_s},
                     {u"NOTE"_s, u"شرح"_s},         {u"Acc_Name"_s, u"نام حساب"_s},
                     {u"Acc_Code"_s, u"کد حساب"_s}, {u"tarikh"_s, u"تاريخ درج آرتيکل حسابداري"_s},
                     {u"Type"_s, QString()},        {u"ID"_s, QString()}};
    // Type and ID are fetched but not shown. EditLine takes the ID of the current line from this
    // hidden column, so it has to stay in the column list.
    setup.hiddenKeys = {u"Type"_s, u"ID"_s};
    setup.gridForm = accounts::grade2VoucherGrid([this] { return SEdit1->text(); });
    setup.entry = accounts::grade2VoucherEntry();
    Pane = new accounts::VoucherLinesPane(*this, connection, userCode, setup);
    root->addWidget(Pane->search);

    // The order of these captions is tied to the key table in ShortcutSectionClick: section 0 is
    // Ctrl+P, 1 is F4, 2 is F3, 3 is Ctrl+F2 and 4 is F2. Moving a caption without its key would
    // make a click run another command.
    cxHeader1 = accounts::newVoucherSectionBar(this, cxHeader1Section,
                                               {"Ctrl+P = چاپ سند ", "F4 = ويرايش", "F3 = حذف کردن",
                                                "Ctrl+F2 = ثبت آرتيكل مجدد ", "F2 = اضافه کردن"},
                                               [this](int i) { ShortcutSectionClick(i); });
    root->addWidget(cxHeader1);
    root->addWidget(Pane->filterRow);
    root->addWidget(Pane->grid, 1);
    root->addWidget(Pane->footer);
    root->addWidget(Pane->totals);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(u"شرح سند :"_s, this));
    cxBlobEdit1 = new QPlainTextEdit(this);
    cxBlobEdit1->setReadOnly(true);
    cxBlobEdit1->setMaximumHeight(40);
    foot->addWidget(cxBlobEdit1, 1);
    RzMenuButton1 = new QToolButton(this);
    RzMenuButton1->setText(u"امکانات سند"_s);
    RzMenuButton1->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(RzMenuButton1);
    auto* orderMenu = menu->addMenu(u"نوع چيدن رکوردها"_s);
    accounts::addLineOrderItems(orderMenu, this, N7, N8, [this](bool byEntry) { SetLineOrder(byEntry); });
    N13 = menu->addAction(u"(Ctrl+P)چاپ سند"_s);
    connect(N13, &QAction::triggered, this, [this] { PrintVoucher(); });
    accounts::addVoucherExportItems(menu->addMenu(u"استخراج داده هاي سند"_s), Pane->gridForm, this,
                                    [this](gridkit::GridExportFormat format) { ExportLines(format); });
    RzMenuButton1->setMenu(menu);
    gridkit::makeRoomForMenuArrow(*RzMenuButton1);
    foot->addWidget(RzMenuButton1);
    root->addLayout(foot);
    root->addWidget(Pane->pages);

    auto* buttons = new QHBoxLayout;
    BitBtn2 = new QPushButton(u"بازگشت  Esc"_s, this);
    dxButton3 = new QPushButton(u"بروز رساني  F5"_s, this);
    BitBtn1 = new QPushButton(u"قطعي کردن   Ctrl+S"_s, this);
    for (QPushButton* b : {BitBtn1, dxButton3, BitBtn2})
        buttons->addWidget(b);
    buttons->addStretch();
    root->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Finalise(); });
    // The buttons for Esc and F5 go through FormKeyDown, so a click and the key cannot drift
    // apart.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { FormKeyDown(Qt::Key_Escape, Qt::NoModifier); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { FormKeyDown(Qt::Key_F5, Qt::NoModifier); });
    connect(ChangeDate_Btn, &QPushButton::clicked, this, [this] { ChangeDate_BtnClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { NextVoucher(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { PriorVoucher(); });

    auto* entry = Pane->quickEntry;
    // The quick entry asks this before it starts a line. editable() reads the header again, so a
    // voucher finalised at another workstation is noticed here.
    entry->NewLineGuard = [this] { return writable() && editable() && fullRight(); };
    // Handed over as a function because H_A_Num changes with every voucher loaded; a copied value
    // would put lines into the first one.
    entry->HeaderKey = [this] { return H_A_Num; };
    // The quick entry writes its line itself, so the steps writeLine takes after a write are
    // repeated here: the log, the remembered note and amount, the lines with the new one selected,
    // and then the header with its new totals.
    entry->AfterWrite = [this](qint64 id) {
        activity(1, u"ایجاد رکورد"_s, QString::number(H_A_Num));
        Last_Note = Pane->quickEntry->Last_Note;
        Last_price = Pane->quickEntry->Last_price;
        RefreshLines(id);
        LoadHeader(H_M_Num);
    };
    resize(900, 620);

    // Creation: an empty book gets its first header.
    if (!m_readOnly && db().query(uR"sql(SELECT 1 FROM HeadS2 LIMIT 1)sql"_s).isEmpty())
        if (const qint64 made = newHeader())
            SEdit1->setText(QString::number(made));

    // Done last, because findChildren sees only the widgets that exist by now. The filter gets a
    // key before the focused widget does, so F2 or F3 works from the grid and the boxes alike. A
    // child added later would pass on only the keys it ignores itself.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

engine::Connection& TFSanadGrade2::db() const
{
    return m_connection->engineConnection();
}

// Answers the new voucher's M_Num, or 0 when none was made. The message has been shown by then,
// except for an abandoned call, so callers just test for 0.
qint64 TFSanadGrade2::newHeader()
{
    const auto outcome = CallServer(
        {objectName(), u"New_Heads2;1"_s, {{u"Sg_NuSanad2"_s, 0}}, OperationErrorText, m_connection},
        Refusals<>{{{sa::VoucherYearClosed, ClosedYearText()}}, u"خطا در ايجاد سند مورد نظر"_s});
    if (!outcome.succeeded()) {
        if (!outcome.abandoned)
            ShowInfoMessage(outcome.text);
        return 0;
    }
    // The number the procedure gave: another workstation's header may be the last row by now.
    return outcome.output(u"M_Num"_s).toLongLong();
}

// ---- Opening

void TFSanadGrade2::Show_Form()
{
    // The first showing loads the voucher whose number is in the box. The default order is set
    // after that, so the lines are read a second time in it; an option other than D or K leaves
    // the order as it is.
    if (!m_linesOpen)
        LoadVoucher();
    if (CoOptions.Sanad_DefSort == u"D")
        SetLineOrder(true);
    else if (CoOptions.Sanad_DefSort == u"K")
        SetLineOrder(false);
    if (SEdit1->isEnabled())
        SEdit1->setFocus();
    else
        Pane->grid->setFocus();
}

void TFSanadGrade2::ShowVoucherNumber(int number)
{
    // On an editor that already shows lines only the voucher changes. A fresh one goes through
    // Show_Form, which also applies the default order and sets the focus.
    SEdit1->setText(QString::number(number));
    if (m_linesOpen)
        LoadVoucher();
    else
        Show_Form();
}

void TFSanadGrade2::LoadVoucherNumber(int number)
{
    SEdit1->setText(QString::number(number));
    LoadVoucher();
}

void TFSanadGrade2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The saved column layout is applied at the first showing only; doing it each time would undo
    // the widths the user has set since.
    if (!m_shown) {
        m_shown = true;
        accounts::restoreVoucherLinesLayout(*Pane->grid, Pane->gridForm);
    }
}

// ---- Loading

bool TFSanadGrade2::LoadVoucher()
{
    // The text must be a whole number and a header must carry it as M_Num. When either fails,
    // H_A_Num and H_M_Num keep their values, so the commands go on working with the voucher loaded
    // before and not with the number in the box.
    bool ok = false;
    const qint64 number = SEdit1->text().trimmed().toLongLong(&ok);
    const auto r =
        db().query(uR"sql(SELECT A_Num, M_Num FROM HeadS2 WHERE M_Num = :M)sql"_s, {{u"M"_s, number}});
    if (!ok || r.isEmpty()) {
        ShowInfoMessage(NotFoundText());
        if (isVisible())
            SEdit1->setFocus();
        return false;
    }
    // The two numbers come from the same row and serve different ends: A_Num ties the lines to
    // their header, while M_Num is the number the user sees and the header procedures take. They
    // must be set before the two calls below, which read them.
    H_A_Num = r.rows[0][0].toLongLong();
    H_M_Num = r.rows[0][1].toLongLong();
    LoadHeader(H_M_Num);
    RefreshLines();
    return true;
}

bool TFSanadGrade2::LoadHeader(qint64 mNum)
{
    // Reads the header's state, date, note and totals again. editable() calls this before a
    // command, so the search text is also cleared whenever a line command starts. False means that
    // the header is gone, and the fields then keep their earlier values.
    Pane->search->EdSearch->clear();
    const auto r = db().query(uR"sql(
            SELECT A_Num, T_BEDEH, T_BESTAN, Balance, Note, Fiexd, User_Date, User_FDate
            FROM HeadS2 WHERE M_Num = :M)sql"_s,
                              {{u"M"_s, mNum}});
    if (r.isEmpty())
        return false;
    // The grade-2 numbers are the editor's own: renumbering waits for the editor as a whole.
    if (!m_readOnly && !m_hold.held())
        m_hold.hold(0);
    Fixed = r.value(0, u"Fiexd"_s).toInt() == 1;
    CheckBox1->setChecked(r.value(0, u"Balance"_s).toInt() == 1);
    CheckBox2->setChecked(Fixed);
    // The stored Solar text is preferred; User_Date is converted only when that text is blank.
    QString date = r.value(0, u"User_FDate"_s).toString().trimmed();
    if (date.isEmpty()) {
        // The column may arrive as a date-time or as text. Text is cut to 19 characters to drop
        // fractions of a second: "2024-03-20 10:15:00.000" becomes "2024-03-20 10:15:00". A value
        // that does not fit the format leaves the date empty.
        const QVariant v = r.value(0, u"User_Date"_s);
        const QDateTime at = v.metaType().id() == QMetaType::QDateTime
                                 ? v.toDateTime()
                                 : QDateTime::fromString(v.toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
        date = at.isValid() ? DateToSolarStr(at) : QString();
    }
    Edit1->setText(date);
    cxBlobEdit1->setPlainText(r.value(0, u"Note"_s).toString());
    Pane->showBalance(Currency::fromRaw(r.value(0, u"T_BEDEH"_s).toLongLong()),
                      Currency::fromRaw(r.value(0, u"T_BESTAN"_s).toLongLong()));
    // This only greys the buttons. The keys reach the same commands through FormKeyDown, so the
    // commands must keep their own tests of Fixed.
    for (QWidget* w : std::initializer_list<QWidget*>{ChangeDate_Btn, BitBtn1, dxButton3})
        w->setEnabled(!Fixed);
    return true;
}

void TFSanadGrade2::RefreshLines(qint64 positionOnId)
{
    Pane->refresh(kGrade2LinesStatement, H_A_Num, m_order, positionOnId);
    // From now on SetLineOrder reads the lines again at once, and ShowVoucherNumber no longer goes
    // through Show_Form.
    m_linesOpen = true;
}

void TFSanadGrade2::SetLineOrder(bool byEntry)
{
    // The clause becomes part of the statement's text and is not a bound value, so it must be one
    // of these fixed strings and never something typed.
    m_order = byEntry ? u"ORDER BY S.ID"_s : u"ORDER BY S.Type, S.Acc_Code"_s;
    (byEntry ? N8 : N7)->setChecked(true);
    if (m_linesOpen)
        RefreshLines();
}

// ---- Navigation

namespace
{

// The neighbour of the number in the box among the grade-2 vouchers (the reserved header left out): the
// last voucher when the number is not among them; 0 when there is at most one voucher.
qint64 grade2Neighbour(engine::Connection& db, const QString& text, bool next)
{
    // The inner LIMIT 2 stops the count at the second row, as it only matters whether there is
    // more than one voucher.
    if (db.scalar(uR"sql(
            SELECT COUNT(*) FROM (SELECT A_Num FROM HeadS2 WHERE A_Num <> -1 LIMIT 2) T)sql"_s)
            .toInt() <= 1)
        return 0;
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    const engine::Params p{{u"M"_s, number}};
    if (ok &&
        db.scalar(uR"sql(SELECT COUNT(*) FROM HeadS2 WHERE M_Num = :M AND A_Num <> -1)sql"_s, p).toInt() >
            0) {
        // With vouchers 3, 5 and 9, next from 5 gives 9 and prior gives 3. A box holding 7 or no
        // number at all skips this branch and gets 9, the last one.
        const QVariant to = db.scalar(next ? uR"sql(
                SELECT M_Num FROM HeadS2 WHERE A_Num <> -1 AND M_Num > :M ORDER BY M_Num LIMIT 1)sql"_s
                                           : uR"sql(
                SELECT M_Num FROM HeadS2 WHERE A_Num <> -1 AND M_Num < :M ORDER BY M_Num DESC LIMIT 1)sql"_s,
                                      p);
        // At either end there is no neighbour, so the same number comes back and the caller simply
        // loads that voucher again.
        return to.isNull() ? number : to.toLongLong();
    }
    return db.scalar(uR"sql(SELECT M_Num FROM HeadS2 WHERE A_Num <> -1 ORDER BY M_Num DESC LIMIT 1)sql"_s)
        .toLongLong();
}

} // namespace

void TFSanadGrade2::NextVoucher()
{
    // The step starts from the number in the box, which may differ from the loaded voucher when
    // the user has typed without pressing Enter. An answer of 0 changes nothing.
    if (const qint64 to = grade2Neighbour(db(), SEdit1->text(), true)) {
        SEdit1->setText(QString::number(to));
        LoadVoucher();
    }
}

void TFSanadGrade2::PriorVoucher()
{
    if (const qint64 to = grade2Neighbour(db(), SEdit1->text(), false)) {
        SEdit1->setText(QString::number(to));
        LoadVoucher();
    }
}

// ---- Keys

bool TFSanadGrade2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt marks keypad keys with a modifier of their own. FormKeyDown compares modifiers exactly,
    // so with that flag left in, a keypad key would count neither as plain nor as Ctrl.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (watched == SEdit1) {
        const QString t = key->text();
        // Tested by the text and not by the key code, so a plus counts whether it comes from the
        // keypad or with Shift.
        if (t == u"+" || t == u"-") {
            t == u"+" ? NextVoucher() : PriorVoucher();
            // With the number selected, the next digit typed starts a new number instead of
            // extending this one.
            SEdit1->selectAll();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            LoadVoucher();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            Pane->grid->setFocus();
            return true;
        }
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit() && !(mods & Qt::ControlModifier))
            return true; // only digits reach the number box
    }
    if (watched == Pane->search->EdSearch) {
        // Enter on an empty search box is not taken here and goes on to the form's table, which
        // does not use it.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !Pane->search->EdSearch->text().trimmed().isEmpty()) {
            Pane->search->search(accounts::LineSearchKind::Relative);
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            Pane->grid->setFocus();
            return true;
        }
    }
    // The boxes above come first, because they give some keys a meaning of their own. A key the
    // table does not take goes on to the focused widget.
    if (FormKeyDown(key->key(), mods))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TFSanadGrade2::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    // Exact comparison: Ctrl+Shift+S is neither ctrl nor plain and runs nothing.
    const bool ctrl = mods == Qt::ControlModifier;
    const bool plain = mods == Qt::NoModifier;
    switch (key) {
    case Qt::Key_Escape:
        // Inside an MDI area the frame is closed and not just its content. The frame closes the
        // editor in turn, so closeEvent can still refuse.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return true;
    case Qt::Key_S:
        if (ctrl) {
            Finalise();
            return true;
        }
        // Taken only for a loaded, final voucher. Otherwise Shift+S is left to the focused widget
        // as an ordinary letter.
        if (mods == Qt::ShiftModifier && H_M_Num && Fixed) {
            Unfinalise();
            return true;
        }
        return false;
    case Qt::Key_F5:
        if (!plain)
            return false;
        RefreshLines();
        LoadHeader(H_M_Num);
        return true;
    case Qt::Key_P:
        if (!ctrl)
            return false;
        PrintVoucher();
        return true;
    case Qt::Key_F2:
        if (ctrl) {
            // This command copies the current line, so on an empty voucher the key is used up
            // without any effect.
            if (lineCount() > 0)
                ReRecordLine();
        } else if (plain) {
            AddLine();
        } else {
            return false;
        }
        return true;
    case Qt::Key_F3:
    case Qt::Key_F4:
        if (!plain)
            return false;
        // On an empty voucher both keys end here silently and no refusal is shown.
        if (lineCount() > 0)
            key == Qt::Key_F3 ? DeleteLine() : EditLine();
        return true;
    case Qt::Key_PageDown:
        NextVoucher();
        return true;
    case Qt::Key_PageUp:
        PriorVoucher();
        return true;
    case Qt::Key_F6:
        Pane->search->EdSearch->setFocus();
        return true;
    case Qt::Key_F7:
    case Qt::Key_F8:
        if (!Pane->search->EdSearch->text().trimmed().isEmpty())
            Pane->search->search(key == Qt::Key_F7 ? accounts::LineSearchKind::Absolute
                                                   : accounts::LineSearchKind::Relative);
        return true;
    default:
        return false;
    }
}

void TFSanadGrade2::ShortcutSectionClick(int section)
{
    // The bar's commands work on the grid's current line, so the focus returns there before the
    // key is played.
    Pane->grid->setFocus();
    static const std::pair<int, Qt::KeyboardModifiers> keys[5] = {{Qt::Key_P, Qt::ControlModifier},
                                                                  {Qt::Key_F4, Qt::NoModifier},
                                                                  {Qt::Key_F3, Qt::NoModifier},
                                                                  {Qt::Key_F2, Qt::ControlModifier},
                                                                  {Qt::Key_F2, Qt::NoModifier}};
    if (section >= 0 && section < 5)
        FormKeyDown(keys[section].first, keys[section].second);
}

// ---- Guards

bool TFSanadGrade2::writable(bool say)
{
    // With say false the caller gets the answer without the message.
    if (m_readOnly && say)
        ShowInfoMessage(ClosedYearText());
    return !m_readOnly;
}

bool TFSanadGrade2::editable()
{
    // The order matters: LoadHeader refreshes Fixed from the database, and only then is it tested.
    // No loaded voucher, or a header that has vanished, counts as not editable.
    return H_M_Num && LoadHeader(H_M_Num) && !Fixed;
}

bool TFSanadGrade2::fullRight()
{
    return CurrentAccess.FSanad2 == TAccessForms::FullAccess;
}

// ---- Lines

bool TFSanadGrade2::writeLine(const QString& code, int side, Currency amount, const QString& comment,
                              const QString& note)
{
    // Remembered before the call, so even a refused line offers its note and amount again next
    // time.
    Last_Note = note.trimmed();
    Last_price = amount;
    const auto outcome = accounts::callNewLine(objectName(), accounts::grade2LineBook(), H_A_Num,
                                               {code, side, amount, comment, QString(), note}, m_connection,
                                               accounts::newLineRefusals());
    if (outcome.abandoned)
        return false;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    activity(1, u"ایجاد رکورد"_s, QString::number(H_A_Num));
    // The line the procedure made, never the table's last identity: another workstation's may be newer.
    RefreshLines(outcome.output(u"ID"_s).toLongLong());
    // The totals and the balance mark belong to the header and have changed with the new line.
    LoadHeader(H_M_Num);
    return true;
}

bool TFSanadGrade2::runDialogLine(bool copyCurrent)
{
    // Only a closed year is announced here; a final voucher or a missing right ends the command
    // without a message, unlike in lineMayChange.
    if (!writable() || !editable() || !fullRight())
        return false;
    TFNVoucher dialog(m_connection, m_userCode, this);
    dialog.Ftype = u"New"_s;
    if (!copyCurrent) {
        // Debit less credit decides whether the last note is offered: 500 against 300 leaves 200,
        // so it is, while 500 against 500 leaves nothing and the note starts empty.
        const Currency remaining = Pane->EdBedeh->value() - Pane->EdBestan->value();
        dialog.Last_Note = remaining.isZero() ? QString() : Last_Note;
    } else {
        accounts::fillReRecordDialog(
            dialog, [this](const QString& f) { return Pane->currentLine(f); }, Last_Note, Last_price);
    }
    const int result = dialog.ShowModal();
    // The dialog may stay open for long, and the voucher can be finalised elsewhere meanwhile, so
    // its state is read again before anything is written. Standing first in the condition, this
    // also refreshes the header after a cancel.
    if (!editable() || result != MrOk || dialog.Ftype != u"New")
        return false;
    return writeLine(dialog.SEdit1->text(), dialog.ListBox1->currentRow(), dialog.OEdit1->value(),
                     dialog.Edit2->toPlainText(), dialog.Edit1->text());
}

void TFSanadGrade2::AddLine()
{
    runDialogLine(false);
}

void TFSanadGrade2::ReRecordLine()
{
    runDialogLine(true);
}

bool TFSanadGrade2::lineMayChange()
{
    // The common gate for deleting and editing. Each refusal has its message, but an empty voucher
    // is simply passed over.
    if (!writable())
        return false;
    if (!editable()) {
        ShowInfoMessage(NotEditableText());
        return false;
    }
    if (!fullRight()) {
        ShowInfoMessage(NoEditRightText());
        return false;
    }
    return lineCount() > 0;
}

void TFSanadGrade2::DeleteLine()
{
    if (!lineMayChange())
        return;
    // The shared routine gets the checks and refreshes as functions, so it can ask for the
    // voucher's state and reload lines and header at the moments it needs them.
    accounts::deleteCurrentLine(
        objectName(), *Pane, accounts::grade2LineBook(), m_connection, m_userCode, H_A_Num,
        [this] { return editable(); }, [this] { RefreshLines(); }, [this] { LoadHeader(H_M_Num); });
}

void TFSanadGrade2::EditLine()
{
    if (!lineMayChange())
        return;
    // Kept before the dialog opens, so the change is written to the line the dialog was filled
    // from.
    const qint64 id = Pane->currentLine(u"ID"_s).toLongLong();
    TFNVoucher dialog(m_connection, m_userCode, this);
    accounts::fillLineEditDialog(
        dialog, id, true, [this](const QString& f) { return Pane->currentLine(f); }, false);
    const int result = dialog.ShowModal();
    if (!editable() || result != MrOk || dialog.Ftype != u"Edit")
        return;
    // One call: in place when account and side stay, else a new line in place of the old one.
    const auto outcome = accounts::callEditLine(objectName(), accounts::grade2LineBook(), id, dialog,
                                                m_connection, accounts::editLineRefusals());
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        // The line may have been changed or removed at another workstation, so a refusal also
        // brings the grid and totals up to date.
        RefreshLines();
        LoadHeader(H_M_Num);
        return;
    }
    const qint64 lineId = outcome.output(u"ID"_s).toLongLong();
    // A replaced line is a new one for the log and for the remembered note and amount. A line
    // changed in place leaves both alone.
    if (outcome.returnValue() == sa::LineReplaced) {
        Last_Note = dialog.Edit1->text().trimmed();
        Last_price = dialog.OEdit1->value();
        activity(1, u"ایجاد رکورد"_s, QString::number(H_A_Num));
    }
    activity(2, u"ویرایش سند"_s, QString::number(H_M_Num) + QLatin1Char('-') + QString::number(lineId));
    RefreshLines(lineId);
    LoadHeader(H_M_Num);
}

// ---- Finalising and back

bool TFSanadGrade2::Finalise()
{
    if (!writable() || !H_M_Num)
        return false;
    if (!fullRight()) {
        ShowInfoMessage(NoEditRightText());
        return false;
    }
    // finaliseMayGo judges by the balance box and Fixed, so both are read from the database first.
    LoadHeader(H_M_Num);
    if (!accounts::finaliseMayGo(CheckBox1->isChecked(), Fixed, lineCount() == 0, Pane->grid, u"\r"_s))
        return false;
    // The date travels as a real date converted from the Solar text, or as null when the box holds
    // no valid one.
    const engine::Params params{
        {u"M_Num"_s, H_M_Num},
        {u"S_Date"_s, IsValidSolarDate(Edit1->text()) ? QVariant(SolarStrToDate(Edit1->text())) : QVariant()},
        {u"Locked_User"_s, m_userCode}};
    const auto outcome =
        CallServer({objectName(), u"Sodore_Sanad2;1"_s, params, OperationErrorText, m_connection},
                   accounts::finaliseRefusals(u"خطا در سيستم(خطاي بحراني) لطفا"_s + u"\""_s +
                                              u" با Vexaloom تماس بگيريد"_s));
    if (outcome.abandoned)
        return false;
    const bool done = outcome.succeeded();
    if (done) {
        ShowInfoMessage(u"سند جاري با شماره "_s + QString::number(H_M_Num) + u" صادر شد"_s);
        activity(2, u"قطعی کردن سند"_s, QString::number(H_A_Num));
    } else if (!outcome.text.isEmpty()) {
        // A refusal is shown and the editor still moves on to the last voucher; a call that failed
        // stops here and stays where it is.
        ShowInfoMessage(outcome.text);
        if (outcome.failed())
            return false;
    }
    // Whatever the answer: the last voucher comes, and a new empty one when the last is final.
    const auto last = db().query(
        uR"sql(SELECT M_Num, Fiexd FROM HeadS2 WHERE A_Num <> -1 ORDER BY M_Num DESC LIMIT 1)sql"_s);
    // If the last voucher is 14 and it is final, a new header is made and its number becomes the
    // target; if that fails, 14 stays the target. A last voucher that is still open is loaded as
    // it is, even when another one was finalised just now.
    qint64 target = last.isEmpty() ? 0 : last.rows[0][0].toLongLong();
    if (!last.isEmpty() && last.rows[0][1].toInt() == 1)
        if (const qint64 made = newHeader())
            target = made;
    // With no voucher in the book and none made, the editor keeps what it shows.
    if (target) {
        SEdit1->setText(QString::number(target));
        LoadVoucher();
    }
    return done;
}

void TFSanadGrade2::Unfinalise()
{
    if (!writable())
        return;
    // Passed as a function, so the shared routine can test the right and have the refusal shown in
    // this editor's words.
    const auto mayEdit = [this] {
        if (fullRight())
            return true;
        ShowInfoMessage(NoEditRightText());
        return false;
    };
    // Bank reconciliation holds ordinary voucher lines only: a grade-2 voucher has none to lose.
    if (accounts::unfinaliseVoucher(
            mayEdit, nullptr, H_A_Num, H_M_Num, u"\r"_s,
            {objectName(),
             u"De_Sodore_Sanad2;1"_s,
             {{u"M_Num"_s, H_M_Num}},
             OperationErrorText,
             m_connection},
            grade2UnfinaliseRefusals(),
            [this](int kind, const QString& text, const QString& ref) { activity(kind, text, ref); }))
        LoadHeader(H_M_Num);
}

// ---- The date

void TFSanadGrade2::ChangeDate_BtnClick()
{
    if (!writable() || !H_M_Num)
        return;
    // Asked before the date box opens, so the user is not made to enter a date that will be
    // refused. The server tests it again.
    if (IsAdminGroup != 1) {
        ShowInfoMessage(kDateNotAdmin);
        return;
    }
    QString text;
    // Cancelling and confirming an empty date both leave the voucher unchanged.
    if (!InputDateBox(font(), u"ورود تاريخ"_s, u"تاريخ سند را وارد نماييد"_s, text) || text.isEmpty())
        return;
    const QDateTime day = SolarStrToDate(text);
    // The question is whether the user wants to correct the date, so Yes ends the command and No
    // goes on with the future date. Today itself raises no question.
    if (day.date() > QDate::currentDate() &&
        AskMessage(u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s,
                   MsgWarning, MbYesNo) == MrYes) {
        Pane->grid->setFocus();
        return;
    }
    // Only the days are compared, so the first and last day of the year are both allowed whatever
    // time the limits carry. Without FDM1, or with a limit that is not set, this test is skipped
    // and the server's own remains.
    if (FDM1 && FDM1->WorkDateFrom.isValid() && day.date() < FDM1->WorkDateFrom.date()) {
        ShowInfoMessage(kDateBeforeYear);
        Pane->grid->setFocus();
        return;
    }
    if (FDM1 && FDM1->WorkDateTo.isValid() && day.date() > FDM1->WorkDateTo.date()) {
        ShowInfoMessage(kDateAfterYear);
        Pane->grid->setFocus();
        return;
    }
    // The server checks the user, the voucher's state and the year again and sets both date columns.
    const auto outcome = CallServer(
        {objectName(),
         u"Correct_Sanad2_Date;1"_s,
         {{u"M_Num"_s, H_M_Num}, {u"NewSanadDate"_s, day.date()}, {u"User_Code"_s, m_userCode.toInt()}},
         OperationErrorText,
         m_connection},
        kGrade2DateRefusals);
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    activity(2, u"تغییر تاریخ سند"_s, QString::number(H_M_Num));
    // Shows the date as the server stored it, not as it was typed.
    LoadHeader(H_M_Num);
}

// ---- Printing, export, closing

void TFSanadGrade2::PrintVoucher()
{
    // The rows are read from the database for the voucher last loaded, so the grid's filter and
    // order do not affect the print. The caption tells whether it is final, as of the last
    // LoadHeader.
    accounts::printVoucherLines(
        lineCount() > 0, u"Repsanad2"_s, [this] { return sa::grade2PrintRows(db(), H_M_Num); },
        Fixed ? u"  قطعي شده"_s : u"  قطعي نشده"_s);
}

bool TFSanadGrade2::ExportLines(gridkit::GridExportFormat format)
{
    // Unlike the print, this works from the grid and its form.
    return accounts::exportVoucherLines(*Pane->grid, Pane->gridForm, format);
}

bool TFSanadGrade2::FormCloseQuery()
{
    // A number that was not found leaves nothing loaded: the form closes.
    if (!H_M_Num || IsValidSolarDate(Edit1->text()))
        return true;
    ShowInfoMessage(u"تاريخ را بصورت صحيح وارد نماييد"_s);
    return false;
}

void TFSanadGrade2::closeEvent(QCloseEvent* event)
{
    // Esc, the close button and the MDI frame all come through here; ignoring the event keeps the
    // editor open until the loaded voucher has a valid date.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Within this editor kind 1 goes with a line made and kind 2 with a change to a line, to the
// voucher's state or to its date.
void TFSanadGrade2::activity(int kind, const QString& description, const QString& reference)
{
    accounts::recordVoucherActivity(m_userCode, kind, description, reference);
}
