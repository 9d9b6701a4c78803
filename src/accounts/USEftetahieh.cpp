// The opening-voucher editor: layout, header and lines, the key table and the line commands, the opening
// cheques, printing, the date, finalising and the return to the editable state.
#include "USEftetahieh.h"

#include "UNVoucher.h"
#include "VoucherLineCommands.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/OpeningGrade2Procedures.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/YearVouchers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

// The lines of one voucher, looked up by its key H_A_Num and not by the number shown to the user.
// &S_Order takes the ORDER BY text the constructor puts in m_order, which may be empty. The inner
// join leaves out a line whose Acc_Code has no row in Accounting_Code.
const QString kOpeningLinesStatement = uR"(
SELECT S.ID, S.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, S.BEDEH, S.BESTAN, S.NOTE, S.Comment, S.ExpenseCenter,
       S.Edit_FLag, S.Auto_Create, S.Type, S.Act_Code, S.tarikh
FROM Sanad S
INNER JOIN Accounting_Code A ON S.Acc_Code = A.Acc_Code
WHERE S.Num = :NuSanad
&S_Order)"_s;

// De_Sodore_Sanad as this form words it; a code it does not list says nothing.
const Refusals<> kOpeningUnfinaliseRefusals{
    {
        {sa::VoucherYearClosed, ClosedYearText()},
        {sa::UnfinaliseError, u"خطا در غير قطعي کردن سند استاندارد"_s},
        {sa::UnfinaliseClosed, u"شما حسابهاي خود را در سندي بعد از سند مورد نظر بسته ايد\r\nپس از بسته شدن "
                               "حسابها ، نمي توان اسناد قبل از سند بسته شدن حسابها\r\nرا به صورت غير قطعي در "
                               "آورد"_s},
        {sa::UnfinaliseNoVoucher, u"شماره سند مورد نظر اشتباه است"_s},
        {sa::UnfinaliseReconciled,
         u"سندي را که شما خواهان غير قطعي کردن آن هستيد داراي آرتيکل مغايرت گيري شده "
         "بانک است\r\nشما نميتوانيد آن را به حالت غير قطعي در آوريد"_s},
    },
    {},
    [](int code) { return code == sa::Unfinalised; },
};

// Refusals of Correct_ESF_Date. The last member is the success test, so OpeningDateChanged is the
// one code that ChangeDate_BtnClick treats as done.
const Refusals<> kOpeningDateRefusals{
    {
        {sa::VoucherYearClosed, ClosedYearText()},
        {sa::OpeningDateNoVoucher, u"هنوز سند افتتاحيه ، در سيستم شما ايجاد نشده است"_s},
        {sa::OpeningDateInvalid, u"تاريخ را بصورت صحيح وارد نماييد"_s},
    },
    {},
    [](int code) { return code == sa::OpeningDateChanged; },
};

} // namespace

QString TFSEftetahieh::FinalisedText()
{
    return u"اين سند قطعي شده و غير قابل تغيير است"_s;
}
QString TFSEftetahieh::NoEntryRightText()
{
    return u"شما حق ورود داده يا تغيير سند را نداريد"_s;
}
QString TFSEftetahieh::AutomaticLineText()
{
    return u"اين رکورد بصورت خودکار صادر شده و قابل تغيير نمي باشد"_s;
}
QString TFSEftetahieh::CapitalQuestionText()
{
    return u"آيا ميخواهيد طرف دوم سند نيز بطور خودکار به سرمايه افتتاحيه شرکت ربط داده شده\r\nو سند آن ثبت شود"_s;
}
// OpeningCheques gives this text for each of its year conditions: no FDM0, a year that is not
// active, a year that is not the first, and a read-only editor.
QString TFSEftetahieh::FirstYearOnlyText()
{
    return u"فقط در سال مالی اول می توانید چکهای افتتاحیه را ثبت نمایید"_s;
}
// Also the answer when the header row cannot be found, since OpeningCheques handles that case
// together with a finalised one.
QString TFSEftetahieh::OpeningFinalisedText()
{
    return u"سند افتتاحيه شما صادر شده است . "_s + u"\r\n"_s +
           u"براي ايجاد چکهاي افتتاحيه بايد سند افتتاحيه در حالت غير قطعي قرار گيرد"_s;
}

// Builds the widgets, makes sure the opening voucher exists and picks the line order, but loads no
// header or lines: H_M_Num is still 0 here and the opener sets it before showing the form. Loading
// starts in showEvent.
TFSEftetahieh::TFSEftetahieh(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QDialog(owner), m_connection(connection), m_userCode(userCode), m_hold(connection, u"FSEftetahieh"_s)
{
    setObjectName(u"FSEftetahieh"_s);
    setWindowTitle(u"ثبت و صدور سند حسابداري"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Read once at creation and kept for the life of the form; the guards, the numbering hold and
    // the creation of the voucher below all depend on it.
    m_readOnly = accounts::voucherYearIsReadOnly();

    auto* root = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    cxLabel2 = new QLabel(this);
    header->addWidget(cxLabel2, 0, 0);
    header->addWidget(new QLabel(u"تاريخ ايجاد سند:"_s, this), 0, 1);
    LblCreated = new QLabel(this);
    header->addWidget(LblCreated, 0, 2);
    header->addWidget(new QLabel(u"تاريخ سند :"_s, this), 0, 3);
    LblUserDate = new QLabel(this);
    header->addWidget(LblUserDate, 0, 4);
    ChangeDate_Btn = new QPushButton(u"..."_s, this);
    ChangeDate_Btn->setToolTip(u"تغيير تاريخ سند افتتاحيه"_s);
    header->addWidget(ChangeDate_Btn, 0, 5);
    accounts::newVoucherStateBoxes(this, CheckBox1, CheckBox2);
    header->addWidget(CheckBox1, 0, 6);
    header->addWidget(CheckBox2, 0, 7);
    root->addLayout(header);

    accounts::VoucherLinesPane::Setup setup;
    setup.gridName = u"cxGrid1"_s;
    setup.columns = {{u"BESTAN"_s, u"بستانکار"_s},
                     {u"BEDEH"_s, u"بدهکار"_s},
                     {u"NOTE"_s, u"شرح"_s},
                     {u"Acc_Name"_s, u"نام حساب"_s},
                     {u"Acc_Code"_s, u"کد حساب"_s},
                     {u"Comment"_s, u"توضيح حسابدار"_s},
                     {u"tarikh"_s, u"تاريخ درج آرتيکل حسابداري"_s},
                     {u"Type"_s, QString()},
                     {u"ID"_s, QString()}};
    // Type and ID stay among the columns though hidden. EditLine reads the ID of the current line
    // to know which record to change.
    setup.hiddenKeys = {u"Type"_s, u"ID"_s};
    setup.gridForm = accounts::openingVoucherGrid();
    setup.entry = accounts::openingVoucherEntry();
    Pane = new accounts::VoucherLinesPane(*this, connection, userCode, setup);
    root->addWidget(Pane->search);

    // The order of these captions is a contract with the key table in ShortcutSectionClick:
    // caption 0 is Ctrl+P and caption 5 is F2. Moving one without the other makes a section run
    // the wrong command.
    cxHeader1 = accounts::newVoucherSectionBar(this, cxHeader1Section,
                                               {"Ctrl+P = چاپ سند", "Ctrl+F7 = چک دريافتي افتتاحيه",
                                                "Ctrl+F6 = چک پرداختي افتتاحيه", "F4 = ويرايش آرتيکل",
                                                "F3 = حذف آرتيکل", "F2 = آرتيکل جديد"},
                                               [this](int i) { ShortcutSectionClick(i); });
    root->addWidget(cxHeader1);
    root->addWidget(Pane->filterRow);
    root->addWidget(Pane->grid, 1);
    root->addWidget(Pane->footer);
    // The summary footer belongs to the exports only.
    Pane->footer->hide();
    root->addWidget(Pane->totals);
    auto* memoRow = new QHBoxLayout;
    memoRow->addWidget(new QLabel(u"شرح سند :"_s, this));
    DBRichEdit1 = new QPlainTextEdit(this);
    DBRichEdit1->setMaximumHeight(48);
    memoRow->addWidget(DBRichEdit1, 1);
    root->addLayout(memoRow);
    root->addWidget(Pane->pages);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"قطعي کردن   Ctrl+S"_s, this);
    BitBtn2 = new QPushButton(u"بازگشت  Esc"_s, this);
    dxButton3 = new QPushButton(u"بروز رساني  F5"_s, this);
    BitBtn4 = new QToolButton(this);
    BitBtn4->setText(u"استخراج سند"_s);
    BitBtn4->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(BitBtn4);
    accounts::addVoucherExportItems(exports, Pane->gridForm, this,
                                    [this](gridkit::GridExportFormat format) { ExportLines(format); });
    BitBtn4->setMenu(exports);
    gridkit::makeRoomForMenuArrow(*BitBtn4);
    for (QWidget* b : std::initializer_list<QWidget*>{BitBtn1, dxButton3, BitBtn4, BitBtn2})
        buttons->addWidget(b);
    buttons->addStretch();
    root->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    // The button goes through the key handler, so a click and F5 follow one path.
    connect(dxButton3, &QPushButton::clicked, this, [this] { FormKeyDown(Qt::Key_F5, Qt::NoModifier); });
    connect(ChangeDate_Btn, &QPushButton::clicked, this, [this] { ChangeDate_BtnClick(); });

    auto* entry = Pane->quickEntry;
    // The same guards in the same order as AddLine. The && stops at the first that fails, so the
    // later ones are not evaluated.
    entry->NewLineGuard = [this] { return writable() && notFinalised() && fullRight(); };
    // A callback and not a value, because H_A_Num is 0 until AssignHeadS has found the header.
    entry->HeaderKey = [this] { return H_A_Num; };
    // The quick entry has already written the line when this runs. What is left is the activity
    // row, the note AddLine offers next, the reload positioned on the new line, and the header
    // totals.
    entry->AfterWrite = [this](qint64 id) {
        activity(1, u"ایجاد رکورد"_s, QString::number(H_A_Num));
        Last_Note = Pane->quickEntry->Last_Note;
        Last_price = Pane->quickEntry->Last_price;
        RefreshLines(id);
        AssignHeadS();
    };
    resize(900, 620);

    // Creation: the year's opening voucher exists from the first opening of the editor on.
    if (!m_readOnly &&
        db().query(uR"sql(SELECT 1 FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, sa::kOpeningVoucherKey}})
            .isEmpty())
        RunServerCall({objectName(), u"CR_Heads_BeginYear;1"_s, {}, OperationErrorText, m_connection});
    // "D" lists lines by ID and "K" by type and then account code. Any other setting leaves the
    // text empty, so the statement has no ORDER BY and the database decides the order.
    m_order = CoOptions.Sanad_DefSort == u"D"   ? u"ORDER BY S.ID"_s
              : CoOptions.Sanad_DefSort == u"K" ? u"ORDER BY S.Type, S.Acc_Code"_s
                                                : QString();

    // Must follow the creation of the widgets: findChildren sees only those that exist now, and a
    // child added later would not pass its keys or focus changes through eventFilter.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

engine::Connection& TFSEftetahieh::db() const
{
    return m_connection->engineConnection();
}

void TFSEftetahieh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The saved grid layout is restored on the first show only, so showing the form again does not
    // undo column changes made since. The data is reloaded on every show.
    if (!m_shown) {
        m_shown = true;
        accounts::restoreVoucherLinesLayout(*Pane->grid, Pane->gridForm);
    }
    FormActivate();
}

void TFSEftetahieh::FormActivate()
{
    // Hidden first because AssignHeadS shows the balance again only when it finds a header;
    // without one, no stale totals stay on screen.
    Pane->hideBalance();
    // Has to come before RefreshLines, which selects the lines by the H_A_Num set here.
    AssignHeadS();
    RefreshLines();
    Pane->grid->setFocus();
}

// Turns the voucher number H_M_Num into the key H_A_Num and copies the header's state into the
// form. Commands call it again after each dialog or write, as this is how Fixed, the totals and
// the date become current. When no row is found it returns false and leaves the earlier values as
// they were.
bool TFSEftetahieh::AssignHeadS()
{
    const auto r = db().query(uR"sql(
            SELECT A_Num, T_BEDEH, T_BESTAN, Balance, Fiexd, User_Date, User_FDate, Tarikh
            FROM HeadS WHERE M_Num = :M)sql"_s,
                              {{u"M"_s, H_M_Num}});
    if (r.isEmpty())
        return false;
    H_A_Num = r.value(0, u"A_Num"_s).toLongLong();
    // Taken on the first load that finds the header. The held() test keeps later reloads, such as
    // F5, from asking again, and a read-only editor takes no hold.
    if (!m_readOnly && !m_hold.held())
        m_hold.hold(H_M_Num);
    if (H_M_Num == CoOptions.FirstSanadNum || H_A_Num == sa::kOpeningVoucherKey) {
        setWindowTitle(u"ايجاد و اصلاح سند افتتاحيه"_s);
        cxLabel2->setText(u"سند افتتاحيه"_s);
    }
    // The form's own copy of the finalised state, as fresh as the last AssignHeadS. A null in the
    // column reads as 0 and so as not finalised.
    Fixed = r.value(0, u"Fiexd"_s).toInt() == 1;
    CheckBox1->setChecked(r.value(0, u"Balance"_s).toInt() == 1);
    CheckBox2->setChecked(Fixed);
    m_userDate = r.value(0, u"User_Date"_s);
    // Accepts a date-time or its text. Text is cut to 19 characters to drop fractions: "2024-03-20
    // 08:15:00.000" becomes "2024-03-20 08:15:00". Text without a time part does not parse, and an
    // invalid value gives an empty label.
    const auto solar = [](const QVariant& v) {
        const QDateTime at = v.metaType().id() == QMetaType::QDateTime
                                 ? v.toDateTime()
                                 : QDateTime::fromString(v.toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
        return at.isValid() ? DateToSolarStr(at) : QString();
    };
    LblCreated->setText(solar(r.value(0, u"Tarikh"_s)));
    // The stored User_FDate text wins; User_Date is converted only when that text is blank.
    const QString userDate = r.value(0, u"User_FDate"_s).toString().trimmed();
    LblUserDate->setText(userDate.isEmpty() ? solar(m_userDate) : userDate);
    Pane->showBalance(Currency::fromRaw(r.value(0, u"T_BEDEH"_s).toLongLong()),
                      Currency::fromRaw(r.value(0, u"T_BESTAN"_s).toLongLong()));
    DBRichEdit1->setReadOnly(Fixed || m_readOnly);
    // Disabling the button does not stop Ctrl+S, which calls BitBtn1Click directly, so that method
    // repeats the checks itself.
    BitBtn1->setEnabled(!Fixed && !m_readOnly);
    return true;
}

void TFSEftetahieh::RefreshLines(qint64 positionOnId)
{
    Pane->refresh(kOpeningLinesStatement, H_A_Num, m_order, positionOnId);
}

// ---- Guards

bool TFSEftetahieh::writable()
{
    return accounts::guardHolds(!m_readOnly, ClosedYearText());
}

bool TFSEftetahieh::notFinalised()
{
    return accounts::guardHolds(!Fixed, FinalisedText());
}

bool TFSEftetahieh::fullRight()
{
    // Any right short of FullAccess is refused.
    return accounts::guardHolds(CurrentAccess.FSEftetahieh == TAccessForms::FullAccess, NoEntryRightText());
}

// A line counts as automatic when either flag is 1. DeleteLine takes false as a refusal, while
// EditLine goes on and only locks part of the dialog.
bool TFSEftetahieh::manualLine()
{
    return accounts::guardHolds(Pane->currentLine(u"Edit_FLag"_s).toInt() != 1 &&
                                    Pane->currentLine(u"Auto_Create"_s).toInt() != 1,
                                AutomaticLineText());
}

// ---- Keys

bool TFSEftetahieh::eventFilter(QObject* watched, QEvent* event)
{
    // The memo is saved when it loses focus. The event is not consumed, so the widget still
    // handles it.
    if (event->type() == QEvent::FocusOut && watched == DBRichEdit1)
        DescriptionLeft();
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped because FormKeyDown compares modifiers exactly; with it, a keypad
    // key would not count as unmodified.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // A handled key is consumed here, so it neither reaches the focused widget nor travels up to
    // the form, where this filter would run the command a second time.
    if (FormKeyDown(key->key(), mods))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Returns true when the key belongs to the form, even if the command then did nothing. False
// leaves it to the focused widget, which is why a plain S or P can still be typed into the memo.
bool TFSEftetahieh::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    // An exact comparison: Ctrl+Shift+S is not Ctrl+S.
    const bool ctrl = mods == Qt::ControlModifier;
    const QString searched = Pane->search->EdSearch->text().trimmed();
    switch (key) {
    case Qt::Key_F5:
        if (mods != Qt::NoModifier)
            return false;
        AssignHeadS();
        RefreshLines();
        Pane->grid->setFocus();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_S:
        if (!ctrl)
            return false;
        BitBtn1Click();
        return true;
    case Qt::Key_F2:
        if (mods != Qt::NoModifier)
            return false;
        AddLine();
        return true;
    case Qt::Key_F3:
    case Qt::Key_F4:
        if (mods != Qt::NoModifier)
            return false;
        // Without lines the key is still consumed, but no guard runs and no message appears.
        if (lineCount() > 0)
            key == Qt::Key_F3 ? DeleteLine() : EditLine();
        return true;
    case Qt::Key_F6:
        if (ctrl) {
            OpeningCheques(true);
            return true;
        }
        if (mods != Qt::NoModifier)
            return false;
        Pane->search->EdSearch->setFocus();
        return true;
    case Qt::Key_F7:
        if (ctrl) {
            OpeningCheques(false);
            return true;
        }
        // Plain F7 shares the search code with F8: F7 searches absolute, F8 relative. Ctrl+F8 is
        // turned away by the modifier test below, and blank search text starts no search.
        [[fallthrough]];
    case Qt::Key_F8:
        if (mods != Qt::NoModifier)
            return false;
        if (!searched.isEmpty())
            Pane->search->search(key == Qt::Key_F7 ? accounts::LineSearchKind::Absolute
                                                   : accounts::LineSearchKind::Relative);
        return true;
    case Qt::Key_P:
        if (!ctrl)
            return false;
        PrintVoucher();
        return true;
    case Qt::Key_F12:
        if (mods != Qt::AltModifier)
            return false;
        // On a voucher that is not finalised the key is consumed without effect.
        if (Fixed)
            Unfinalise();
        return true;
    default:
        return false;
    }
}

void TFSEftetahieh::ShortcutSectionClick(int section)
{
    // If the memo had the focus, this takes it away, so an edited description is saved before the
    // command runs.
    Pane->grid->setFocus();
    // Indexed by the caption's position in the section bar built by the constructor.
    static const std::pair<int, Qt::KeyboardModifiers> keys[6] = {
        {Qt::Key_P, Qt::ControlModifier},  {Qt::Key_F7, Qt::ControlModifier},
        {Qt::Key_F6, Qt::ControlModifier}, {Qt::Key_F4, Qt::NoModifier},
        {Qt::Key_F3, Qt::NoModifier},      {Qt::Key_F2, Qt::NoModifier}};
    if (section >= 0 && section < 6)
        FormKeyDown(keys[section].first, keys[section].second);
}

// ---- Lines

bool TFSEftetahieh::writeLine(const QString& code, int side, Currency amount, const QString& comment,
                              const QString& center, const QString& note, const QString& accountName,
                              bool withCapital)
{
    Q_UNUSED(accountName);
    // Kept before the call, so a refused line's note can still be offered by the next AddLine.
    Last_Note = note.trimmed();
    // The line and its capital counter-line are one call, so no half pair can remain.
    const auto outcome = accounts::callNewLine(
        objectName(), accounts::generalLineBook(), H_A_Num, {code, side, amount, comment, center, note},
        m_connection, accounts::newLineRefusals(), withCapital ? u"N_Sanad_Record_Capital;1"_s : QString());
    if (outcome.abandoned)
        return false;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    // One activity row for each line written: two when the capital counter-line went with it,
    // though both came from one call.
    for (int i = 0; i < (withCapital ? 2 : 1); ++i)
        activity(1, u"ایجاد رکورد"_s, QString::number(H_A_Num));
    // The returned ID puts the grid on the new line; AssignHeadS then brings the totals that line
    // changed.
    RefreshLines(outcome.output(u"ID"_s).toLongLong());
    AssignHeadS();
    return true;
}

void TFSEftetahieh::AddLine()
{
    if (!writable() || !notFinalised() || !fullRight())
        return;
    TFNVoucher dialog(m_connection, m_userCode, this);
    dialog.Ftype = u"New"_s;
    // Debit total less credit total. With 500 against 300, 200 remains and the last note is
    // offered again for the balancing line; with 500 against 500 the difference is zero and the
    // note starts blank.
    const Currency remaining = Pane->EdBedeh->value() - Pane->EdBestan->value();
    dialog.Last_Note = remaining.isZero() ? QString() : Last_Note;
    const int result = dialog.ShowModal();
    // Reads the header again because the voucher may have been finalised while the dialog was
    // open. If Fixed is now set, the entered line is dropped.
    AssignHeadS();
    if (Fixed || result != MrOk || dialog.Ftype != u"New")
        return;
    // The counter-line question comes before the write: the pair is then written by one call.
    const bool withCapital = !CoOptions.AccCode_Sarmayeh.trimmed().isEmpty() &&
                             AskMessage(CapitalQuestionText(), MsgConfirmation, MbYesNo) == MrYes;
    writeLine(dialog.SEdit1->text(), dialog.ListBox1->currentRow(), dialog.OEdit1->value(),
              dialog.Edit2->toPlainText(), dialog.expenseCenter(), dialog.Edit1->text(),
              dialog.Label3->text(), withCapital);
}

void TFSEftetahieh::DeleteLine()
{
    if (!writable() || !notFinalised() || !manualLine() || !fullRight() || lineCount() == 0)
        return;
    accounts::deleteCurrentLine(
        objectName(), *Pane, accounts::generalLineBook(), m_connection, m_userCode, H_A_Num,
        [] { return true; }, [this] { RefreshLines(); }, [this] { AssignHeadS(); });
}

void TFSEftetahieh::EditLine()
{
    // manualLine is not among these guards: an automatic line may be opened, and its flag is
    // passed to fillLineEditDialog instead.
    if (!writable() || !notFinalised() || !fullRight() || lineCount() == 0)
        return;
    // Taken before the dialog opens, so the write goes to the line the user started from.
    const qint64 id = Pane->currentLine(u"ID"_s).toLongLong();
    TFNVoucher dialog(m_connection, m_userCode, this);
    // An automatic line says so and opens with its account, side and amount locked.
    accounts::fillLineEditDialog(
        dialog, id, manualLine(), [this](const QString& f) { return Pane->currentLine(f); }, true);
    const int result = dialog.ShowModal();
    AssignHeadS();
    if (Fixed || result != MrOk || dialog.Ftype != u"Edit")
        return;
    // One call: in place when account and side stay, else a new line replaces the old one; a refusal
    // (also after a failed delete) changes nothing.
    const auto outcome = accounts::callEditLine(objectName(), accounts::generalLineBook(), id, dialog,
                                                m_connection, accounts::editLineRefusals());
    if (outcome.abandoned)
        return;
    // After a refusal the grid and header are loaded again, so the screen shows what the database
    // holds and not what was typed.
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        RefreshLines();
        AssignHeadS();
        return;
    }
    const qint64 lineId = outcome.output(u"ID"_s).toLongLong();
    if (outcome.returnValue() == sa::LineReplaced) {
        Last_Note = dialog.Edit1->text().trimmed();
        activity(1, u"ایجاد رکورد"_s, QString::number(H_A_Num));
    }
    activity(2, u"ویرایش سند"_s, QString::number(H_M_Num) + QLatin1Char('-') + QString::number(lineId));
    RefreshLines(lineId);
    AssignHeadS();
}

// ---- Opening cheques

void TFSEftetahieh::OpeningCheques(bool paid)
{
    // FDM0 is tested first because the next two conditions read through it.
    if (!FDM0 || !FDM0->ThisYearIsActive || !FDM0->ThisYearIsFirst || m_readOnly) {
        ShowInfoMessage(FirstYearOnlyText());
        return;
    }
    // Asks the database and not Fixed, which may be out of date by the time the cheques are
    // opened.
    const auto head = db().query(uR"sql(SELECT Fiexd FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, H_M_Num}});
    if (head.isEmpty() || head.rows[0][0].toInt() == 1) {
        ShowInfoMessage(OpeningFinalisedText());
        return;
    }
    // Set before the form is created, since the registry call carries only a form name and an
    // owner and cannot say paid or received.
    if (FDM1)
        FDM1->Selected_BYearCheqe = paid ? BYCheqe_PV : BYCheqe_DV;
    // The opening-cheques form belongs to the cheques subsystem; until it is built the registry says so.
    std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(u"TFBYearCheqe"_s, this));
    if (!form)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(form.get()))
        ModalRunner::exec(*dialog);
    // The form is also a child of this window. Deleting it here removes it from the parent's
    // children, so it is not deleted twice, and it is gone before the lines are loaded again.
    form.reset();
    RefreshLines();
    AssignHeadS();
}

// ---- Printing

void TFSEftetahieh::PrintVoucher()
{
    // The rows come from a query by H_A_Num, called through the lambda, so a filter set in the
    // grid does not narrow the printout.
    accounts::printVoucherLines(
        lineCount() > 0, u"Repsanad"_s, [this] { return sa::voucherPrintRows(db(), H_A_Num); },
        u" سند افتتاحيه "_s);
}

// ---- Finalising and back

bool TFSEftetahieh::BitBtn1Click()
{
    // notFinalised is not called here: the finalised state goes to finaliseMayGo through
    // CheckBox2, with the balanced state and whether there are no lines.
    if (!writable() || !fullRight())
        return false;
    if (!accounts::finaliseMayGo(CheckBox1->isChecked(), CheckBox2->isChecked(), lineCount() == 0, Pane->grid,
                                 u"\r\n"_s))
        return false;
    // The voucher date, as the other editors pass it.
    const engine::Params params{
        {u"M_Num"_s, H_M_Num}, {u"S_Date"_s, m_userDate}, {u"Locked_User"_s, m_userCode}};
    const auto outcome =
        CallServer({objectName(), u"Sodore_Sanad;1"_s, params, OperationErrorText, m_connection},
                   accounts::finaliseRefusals(u"خطا در سيستم(خطاي بحراني) لطفا"_s + u"\""_s +
                                              u" با Vexaloom تماس بگيرير"_s));
    if (outcome.abandoned)
        return false;
    if (!outcome.succeeded()) {
        // A refusal may come without text and then stays silent, but the reload below happens
        // either way.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        AssignHeadS();
        RefreshLines();
        return false;
    }
    ShowInfoMessage(u"سند جاري با شماره "_s + QString::number(H_M_Num) + u" صادر شد"_s);
    activity(2, u"قطعی کردن سند"_s, QString::number(H_A_Num));
    // Closes the form, so nothing is reloaded after success.
    accept();
    return true;
}

void TFSEftetahieh::Unfinalise()
{
    if (!writable())
        return;
    // The right is passed as a callback, while the closed year is checked beforehand. Only a true
    // result reloads the header, which makes the memo and the finalise button usable again.
    if (accounts::unfinaliseVoucher(
            [this] { return fullRight(); }, &db(), H_A_Num, H_M_Num, u"\r\n"_s,
            {objectName(),
             u"De_Sodore_Sanad;1"_s,
             {{u"M_Num"_s, H_M_Num}, {u"Del_VB"_s, true}},
             OperationErrorText,
             m_connection},
            kOpeningUnfinaliseRefusals,
            [this](int kind, const QString& text, const QString& ref) { activity(kind, text, ref); }))
        AssignHeadS();
}

// ---- The date and the description

void TFSEftetahieh::ChangeDate_BtnClick()
{
    // The date has a right of its own; fullRight is not asked.
    if (!CurrentAccess.FGM_ChangeDateOfEftetahie) {
        ShowInfoMessage(u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s);
        return;
    }
    if (!writable())
        return;
    QString text;
    if (!InputDateBox(font(), u"ورود تاريخ"_s, u"تاريخ صحيح سند افتتاحيه را وارد نماييد"_s, text) ||
        text.isEmpty())
        return;
    // Only the new date is sent, with no voucher number: the procedure finds the opening voucher
    // itself and has a refusal code for when there is none.
    const auto outcome = CallServer({objectName(),
                                     u"Correct_ESF_Date;1"_s,
                                     {{u"NewSanadDate"_s, SolarStrToDate(text).date()}},
                                     OperationErrorText,
                                     m_connection},
                                    kOpeningDateRefusals);
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"اصلاح شما به درستي انجام گرديد"_s);
    activity(2, u"تغییر تاریخ سند"_s, QString::number(H_M_Num));
    // Renews m_userDate as well as the label. BitBtn1Click sends that value as S_Date, so without
    // this a later finalising would carry the old date.
    AssignHeadS();
}

void TFSEftetahieh::DescriptionLeft()
{
    // The modified flag keeps a mere pass through the memo from writing. H_A_Num is 0 until a
    // header is loaded, and then there is no row to update.
    if (!DBRichEdit1->document()->isModified() || Fixed || m_readOnly || !H_A_Num)
        return;
    // Cleared so that the next loss of focus does not send the same text again.
    DBRichEdit1->document()->setModified(false);
    // The header's words only: a finalised voucher keeps its own.
    db().exec(uR"sql(UPDATE HeadS SET Note = :Note WHERE A_Num = :A AND Fiexd = 0)sql"_s,
              {{u"Note"_s, DBRichEdit1->toPlainText()}, {u"A"_s, H_A_Num}});
}

bool TFSEftetahieh::ExportLines(gridkit::GridExportFormat format)
{
    // The summary footer is shown for the export and hidden again afterwards.
    Pane->footer->show();
    // The result is held so that the footer is hidden again whether or not the export succeeded.
    const bool done = accounts::exportVoucherLines(*Pane->grid, Pane->gridForm, format);
    Pane->footer->hide();
    return done;
}

// Within this form, kind 1 goes with created lines and kind 2 with changes to a line, the date or
// the finalised state.
void TFSEftetahieh::activity(int kind, const QString& description, const QString& reference)
{
    accounts::recordVoucherActivity(m_userCode, kind, description, reference);
}
