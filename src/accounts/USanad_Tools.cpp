// The voucher editor's tools: merging the voucher into another, the copy and move modes with their check
// column and pages, the voucher date, the description, a new voucher under a chosen number and the
// spreadsheet import.
#include "USanad.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/accounts/TurnoverLimit.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/VoucherTools.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace
{

// These constants serve several tools. The tables after them pair a procedure's result codes with
// the text to show, followed by a fallback text for codes not listed and, where given, a test for
// the code that means success. Each tool hands its table to CallServer and afterwards looks only
// at succeeded() and the text.
const QString kToolFinalised = u"اين سند قطعي ميباشد"_s;
const QString kToolEmpty = u"اين سند خالي است"_s;
const QString kDestinationFinal = u"سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد"_s;
const QString kDestinationMissing = u"سند مورد نظر شما وجود ندارد"_s;
const QString kLineGone =
    u"رکورد مورد نظر در سيستم بانک اطلاعاتي وجود ندارد\r\nاين رکورد توسط سيستم ديگري در "
    "شبکه حذف شده است"_s;

// TransferSanad: a code it does not list says nothing.
const Refusals<> kMergeRefusals{
    {{sa::MoveFinal, kDestinationFinal},
     {sa::MoveNoVoucher, kDestinationMissing},
     {sa::MoveCreateError, u"خطا در توليد سند حسابداري جديد"_s},
     {sa::MoveBelowOne, u"محتويات اسناد كوچكتر از يك را نمي توانيد انتقال دهيد"_s},
     {sa::MoveError, u"بروز خطا در انتقال سند"_s},
     {sa::VoucherYearClosed, ClosedYearText()}},
    {},
    [](int code) { return code == sa::MoveDone; },
};

// CopySanad: a code it does not list says nothing.
const Refusals<> kCopyLinesRefusals{
    {{sa::MoveFinal, kDestinationFinal},
     {sa::MoveNoVoucher, kDestinationMissing},
     {sa::MoveCreateError, u"خطادر توليد سند حسابداري جديد"_s},
     {sa::MoveBelowOne, u"محتويات اسناد كوچكتر از يك را نمي توانيد کپي کنيد"_s},
     {sa::MoveError, u"بروز خطا در کپي سند"_s},
     {sa::MoveSameVoucher, u"شماره سند مبدا و مقصد نمي تواند يکسان باشد"_s},
     {sa::MovePastLimit, sa::kTurnoverPastLimitText},
     {sa::VoucherYearClosed, ClosedYearText()}},
    {},
    [](int code) { return code == sa::MoveDone; },
};

// Unlike the merge and copy tables, this one has a fallback, so a code it does not list still
// tells the user that the move failed. Only Grade2Moved counts as success.
const Refusals<> kMoveLinesRefusals{
    {{sa::Grade2NothingChosen, TFSanad::NothingToMoveText()},
     {sa::Grade2BelowOne, u"محتويات اسناد كوچكتر از يك را نمي توانيد انتقال دهيد"_s},
     {sa::Grade2OutOfRange, u"شماره مورد نظر شما خارج از رنج اعداد معتبر مي باشد"_s},
     {sa::Grade2NoSource, TFSanad::NotFoundText()},
     {sa::Grade2NoVoucher, kDestinationMissing},
     {sa::Grade2CreateError, u"خطادر توليد سند حسابداري جديد"_s},
     {sa::Grade2Final, kDestinationFinal},
     {sa::Grade2LineMissing, kLineGone},
     {sa::VoucherYearClosed, ClosedYearText()}},
    u"بروز خطا در انتقال سند"_s,
    [](int code) { return code == sa::Grade2Moved; },
};

// ChangeDateClick shows these two texts from its own check, and the table below gives them for the
// server's, so the user reads the same words whichever one refuses.
const QString kBeforeYearText = u"تاريخ سند نميتوان قبل از تاريخ شروع سال مالي باشد"_s;
const QString kAfterYearText = u"تاريخ سند نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s;

const Refusals<> kSanadDateRefusals{
    {{sa::SanadDateNoVoucher, TFSanad::NotFoundText()},
     {sa::SanadDateInvalid, u"تاريخ را بصورت صحيح وارد نماييد"_s},
     {sa::SanadDateNoYear, u"تاريخ شروع و پايان سال مالي يافت نشد"_s},
     {sa::SanadDateBeforeYear, kBeforeYearText},
     {sa::SanadDateAfterYear, kAfterYearText},
     {sa::SanadDateFinal, TFSanad::FinalisedText()},
     {sa::VoucherYearClosed, ClosedYearText()}},
    u"خطا در تغيير تاريخ سند"_s,
    [](int code) { return code == sa::SanadDateChanged; },
};

// Only a missing voucher and a closed year have their own words here; other failures read as the
// general text below.
const Refusals<> kSanadDescriptionRefusals{
    {{sa::SanadDescriptionNoVoucher, TFSanad::NotFoundText()}, {sa::VoucherYearClosed, ClosedYearText()}},
    u"خطا در ثبت توضيحات سند"_s,
    [](int code) { return code == sa::SanadDescriptionSet; },
};

// New_Heads under a chosen number.
const Refusals<> kNumberedVoucherRefusals{
    {{sa::HeadsNumberOutOfRange, u"شماره مورد نظر شما خارج از رنج اعداد معتبر مي باشد"_s},
     {sa::HeadsNumberTaken,
      u"شماره مورد نظر تکراري است و سندي با اين شماره قبلاً در اين سيستم به وجود آمده."_s},
     {sa::HeadsCreateError, u"خطا در ايجاد سند مورد نظر"_s},
     {sa::VoucherYearClosed, ClosedYearText()}},
    u"خطا در ايجاد سند مورد نظر"_s,
};

// The page becomes the button's parent and so owns it. The caller connects the click, as this free
// function has no access to the form's methods.
QPushButton* toolPageButton(const QString& caption, QWidget* page, QHBoxLayout* row)
{
    auto* b = new QPushButton(caption, page);
    row->addWidget(b);
    return b;
}

// Builds the text for the activity record: a merge of voucher 12 into 40 is written as "12->40".
QString numberPair(qint64 from, qint64 to)
{
    return QString::number(from) + u"->"_s + QString::number(to);
}

} // namespace

QString TFSanad::NothingTickedText()
{
    return u"هيچ آرتيکلي براي کپي انتخاب نشده است"_s;
}
// kMoveLinesRefusals calls this while it is being initialised. A function that builds its text on
// each call does not depend on another static object having been constructed first.
QString TFSanad::NothingToMoveText()
{
    return u"موردي براي انتقال وجود ندارد!!"_s;
}
QString TFSanad::SameVoucherText()
{
    return u"شماره سند انتخاب شده با شماره سند جاري يكسان است."_s;
}

// ---- Pages and modes

void TFSanad::buildToolPages()
{
    // PageControl must exist by now, since it is the parent of both pages. LeaveToolMode goes back
    // to index 0, so the normal page has to be added before these two.
    Tb_Copy = new QWidget(PageControl);
    Tb_Copy->setObjectName(u"Tb_Copy"_s);
    auto* copyRow = new QHBoxLayout(Tb_Copy);
    copyRow->setContentsMargins(0, 0, 0, 0);
    BtnCopyLines = toolPageButton(u"کپي داده هاي سند"_s, Tb_Copy, copyRow);
    BtnCopyReturn = toolPageButton(u"بازگشت  Esc"_s, Tb_Copy, copyRow);
    copyRow->addStretch();
    PageControl->addWidget(Tb_Copy);

    Tb_Enteghal = new QWidget(PageControl);
    Tb_Enteghal->setObjectName(u"Tb_Enteghal"_s);
    auto* moveRow = new QHBoxLayout(Tb_Enteghal);
    moveRow->setContentsMargins(0, 0, 0, 0);
    BtnMoveLines = toolPageButton(u"انتقال به اسناد جايگزين"_s, Tb_Enteghal, moveRow);
    BtnMoveReturn = toolPageButton(u"بازگشت  Esc"_s, Tb_Enteghal, moveRow);
    moveRow->addStretch();
    PageControl->addWidget(Tb_Enteghal);

    connect(BtnCopyLines, &QPushButton::clicked, this, [this] { CopyLinesClick(); });
    connect(BtnMoveLines, &QPushButton::clicked, this, [this] { MoveLinesClick(); });
    // Both return buttons lead to the same method, because LeaveToolMode clears the marks of both
    // modes whichever one was active.
    connect(BtnCopyReturn, &QPushButton::clicked, this, [this] { LeaveToolMode(); });
    connect(BtnMoveReturn, &QPushButton::clicked, this, [this] { LeaveToolMode(); });
}

// Callers check the voucher first; this method only switches the display. A user can go straight
// from one mode to the other without LeaveToolMode in between, which is why both menu marks are
// set on each entry.
void TFSanad::enterToolMode(ToolMode mode)
{
    m_toolMode = mode;
    MenuCopyLines->setChecked(mode == CopyMode);
    MenuToGrade2->setChecked(mode == MoveMode);
    PageControl->setCurrentWidget(mode == CopyMode ? Tb_Copy : Tb_Enteghal);
    // Ticking has to be switched on here, as tickLine refuses while Lines is not tickable.
    Lines->setTickable(true);
    // The check column is shown only here; the key columns stay hidden for good.
    gridkit::unlockAll(*DBGrid1);
    // unlockAll has just released these columns together with the check column, so they are locked
    // again at once. The reverse order would leave them open to being shown.
    for (const char* hidden : {"Type", "ID"})
        gridkit::lockHidden(*DBGrid1, QString::fromLatin1(hidden));
    gridkit::setColumnShown(*DBGrid1, u"SelectedRecord"_s, true);
    // No line command runs while lines are being chosen.
    cxHeader1->setEnabled(false);
    PNewRecord->setEnabled(false);
    DBGrid1->setFocus();
}

// Undoes enterToolMode step by step and may be called in either mode. The check column is locked
// again, not just hidden, which is why entering a mode starts by unlocking.
void TFSanad::LeaveToolMode()
{
    m_toolMode = NormalMode;
    MenuCopyLines->setChecked(false);
    MenuToGrade2->setChecked(false);
    PageControl->setCurrentIndex(0);
    Lines->setTickable(false);
    gridkit::lockHidden(*DBGrid1, u"SelectedRecord"_s);
    // Follows m_readOnly instead of simply enabling, or a visit to a tool mode would open the line
    // commands of a read-only voucher.
    cxHeader1->setEnabled(!m_readOnly);
    PNewRecord->setEnabled(!m_readOnly);
    DBGrid1->setFocus();
}

// Works by the line's ID, so the caller need not know its row. Returns false when no mode is
// active or the ID is not among the loaded lines.
bool TFSanad::tickLine(qint64 id, bool ticked)
{
    const int row = Lines->rowOfId(id);
    if (!Lines->tickable() || row < 0)
        return false;
    Lines->setTicked(row, ticked);
    return true;
}

// Each position is turned by sourceRow into a row of Lines, because isTicked and value expect that
// numbering. Using the position directly would pick a wrong line as soon as the two orders differ.
// The account code goes along for CopyLinesClick; the move uses only the ID.
QVector<std::pair<qint64, QString>> TFSanad::tickedLines() const
{
    QVector<std::pair<qint64, QString>> out;
    for (int r = 0; r < lineCount(); ++r) {
        const int source = sourceRow(r);
        if (Lines->isTicked(source))
            out.append({Lines->value(source, u"ID"_s).toLongLong(),
                        Lines->value(source, u"Acc_Code"_s).toString().trimmed()});
    }
    return out;
}

// Counts in the database, not in the grid, so lines that another workstation added or removed
// since loading are taken into account. Lines are found by H_A_Num, while the header is read by
// H_M_Num.
qint64 TFSanad::voucherLineCount() const
{
    return db()
        .scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = :A)sql"_s, {{u"A"_s, H_A_Num}})
        .toLongLong();
}

// An empty result means the user cancelled, and callers then stop without a message. Otherwise it
// holds a number and whether the voucher is to be created: the new-voucher option with 120 gives
// {120, true}, a picked 45 gives {45, false}. Text that is not a number becomes 0. Merge and copy
// pass kind 1, the move passes kind 2.
std::optional<TFSanad::ToolDestination> TFSanad::askDestination(int sanadKind, const QString& caption)
{
    TFShareForm form(m_connection, this);
    form.SanadKind = sanadKind;
    form.setWindowTitle(caption);
    auto& page = form.selectPage<Tb_NewSanadNuForGhate>();
    if (form.showModal() != MrShareAccept)
        return std::nullopt;
    if (page.Rz_NewSanad->isChecked())
        return ToolDestination{page.CX_NewSanadForGhate->number(), true};
    return ToolDestination{page.CXNUGGhate->text().trimmed().toLongLong(), false};
}

// ---- Merge

void TFSanad::MergeClick()
{
    if (!H_M_Num || !FullAccessTest())
        return;
    // Reads the header again so that the two flags tested next reflect what is stored now, not
    // what was true when the voucher was opened.
    LoadHeader(H_M_Num);
    // The first matching reason wins: not balanced, then finalised, then empty. The count query
    // therefore runs only for a balanced voucher that is not finalised. An empty string means that
    // nothing stands in the way.
    const QString refusal = !CheckBox1 ? u"اين سند تراز نمي باشد \r\nابتدا بايد سند را تراز نماييد"_s
                            : CheckBox2               ? kToolFinalised
                            : voucherLineCount() == 0 ? kToolEmpty
                                                      : QString();
    if (!refusal.isEmpty()) {
        ShowInfoMessage(refusal);
        DBGrid1->setFocus();
        return;
    }
    const auto dest = askDestination(1, u"انتخاب شماره سند براي ادغام داده هاي سند "_s);
    if (!dest)
        return;
    // The destination actually chosen, a proposed number or a picked one, is compared.
    const qint64 source = H_M_Num;
    if (dest->number == source) {
        ShowInfoMessage(SameVoucherText());
        DBGrid1->setFocus();
        return;
    }
    const auto outcome = CallServer({objectName(),
                                     u"TransferSanad;1"_s,
                                     {{u"DestNum"_s, dest->number},
                                      {u"BuildDestIfNotExists"_s, dest->create ? 1 : 0},
                                      {u"SurcNum"_s, source}},
                                     OperationErrorText,
                                     m_connection},
                                    kMergeRefusals);
    if (!outcome.succeeded()) {
        // The text is empty for a code that kMergeRefusals does not list. The method then ends
        // quietly with the source voucher still loaded.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"عمل انتفال سند با موفقيت انجام شد"_s);
    // The editor moves on to the destination. LoadVoucher takes no argument, so the number has to
    // be in SEdit1 before it is called.
    SEdit1->setText(QString::number(dest->number));
    LoadVoucher();
    // The source number was kept in a local variable before LoadVoucher changed the loaded
    // voucher; H_M_Num could no longer supply it here.
    activity(1, u"ادغام سند"_s, numberPair(source, dest->number));
}

// ---- Copy and move

void TFSanad::CopyModeClick()
{
    // The menu item works as a switch: a second click leaves the mode. Coming from move mode, the
    // checks below run first, and if one fails the move mode simply stays active.
    if (m_toolMode == CopyMode) {
        LeaveToolMode();
        return;
    }
    MenuCopyLines->setChecked(false); // marked only once the mode is entered
    if (!H_M_Num)
        return;
    LoadHeader(H_M_Num);
    if (CheckBox2 || voucherLineCount() == 0) {
        ShowInfoMessage(CheckBox2 ? kToolFinalised : kToolEmpty);
        DBGrid1->setFocus();
        return;
    }
    enterToolMode(CopyMode);
}

void TFSanad::MoveModeClick()
{
    // The same switch for the move. A finalised or empty voucher is not turned away at this point;
    // MoveLinesClick stops when nothing is ticked, and the procedure has its own refusals.
    if (m_toolMode == MoveMode) {
        LeaveToolMode();
        return;
    }
    MenuToGrade2->setChecked(false);
    if (!H_M_Num)
        return;
    enterToolMode(MoveMode);
}

void TFSanad::CopyLinesClick()
{
    // Does nothing outside copy mode, since ticks have a meaning only there.
    if (m_toolMode != CopyMode || !FullAccessTest())
        return;
    // CopySanad takes an empty list for every line of the voucher: nothing ticked is refused here.
    const auto ticked = tickedLines();
    if (ticked.isEmpty()) {
        ShowInfoMessage(NothingTickedText());
        DBGrid1->setFocus();
        return;
    }
    const auto dest = askDestination(1, u"انتخاب شماره سند براي کپي داده هاي سند "_s);
    if (!dest)
        return;
    const qint64 source = H_M_Num;
    if (dest->number == source) {
        ShowInfoMessage(SameVoucherText());
        DBGrid1->setFocus();
        return;
    }
    // CopySanad has no parameter for the lines: the ticked ones reach it through this temporary
    // list, which must be complete before the call.
    sa::makeTmpArticle(db());
    for (const auto& [id, acc] : ticked)
        sa::addTmpArticle(db(), id, acc);
    const auto outcome = CallServer({objectName(),
                                     u"CopySanad;1"_s,
                                     {{u"DestNum"_s, dest->number},
                                      {u"BuildDestIfNotExists"_s, dest->create ? 1 : 0},
                                      {u"SurcNum"_s, source},
                                      {u"AutoCreateData"_s, QVariant()},
                                      {u"SanadAllDate"_s, 0}},
                                     OperationErrorText,
                                     m_connection},
                                    kCopyLinesRefusals);
    // Dropped before the outcome is looked at, so the list is gone after a refusal as well as
    // after a success and cannot add its lines to the next copy.
    sa::dropTmpArticle(db());
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"عمل کپي سند با موفقيت انجام شد"_s);
    activity(1, u"کپی اسناد"_s, numberPair(source, dest->number));
    // The mode is left before the destination is loaded, so that voucher opens in the normal view,
    // without a check column.
    LeaveToolMode();
    SEdit1->setText(QString::number(dest->number));
    LoadVoucher();
}

void TFSanad::MoveLinesClick()
{
    if (m_toolMode != MoveMode || !FullAccessTest())
        return;
    const auto ticked = tickedLines();
    if (ticked.isEmpty()) {
        ShowInfoMessage(NothingToMoveText());
        DBGrid1->setFocus();
        return;
    }
    // Kind 2 asks for a grade-2 destination. Its number is not compared with that of the loaded
    // voucher, as merge and copy do.
    const auto dest = askDestination(2, u"انتخاب شماره سند براي انتقال داده هاي سند"_s);
    if (!dest)
        return;
    engine::ResultSet chosen;
    chosen.columns = {u"ID"_s};
    for (const auto& line : ticked)
        chosen.rows.append(engine::Row{line.first});
    // One call: the grade-2 header (made under the chosen number when asked, its key the call's own) and
    // every ticked line, or nothing.
    const auto outcome = CallServer({objectName(),
                                     u"VX_Sanad_To_Grade2;1"_s,
                                     {{u"A_Num"_s, H_A_Num},
                                      {u"Lines"_s, QVariant::fromValue(chosen)},
                                      {u"DestNum"_s, dest->number},
                                      {u"BuildDestIfNotExists"_s, dest->create ? 1 : 0}},
                                     OperationErrorText,
                                     m_connection},
                                    kMoveLinesRefusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"عمل انتقال بدرستي انجام شد."_s);
    // The editor stays on the source voucher, whereas a copy goes on to the destination.
    LeaveToolMode();
}

// ---- Date and description

void TFSanad::ChangeDateClick()
{
    // The checks run from cheap to costly: voucher and read-only state, the user's right, the date
    // itself, the year's bounds, and last the procedure.
    if (!H_M_Num || m_readOnly)
        return;
    if (!CurrentAccess.FGM_ChangeDateSanad) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    QString date;
    if (!InputDateBox(font(), u"ورود تاريخ"_s, u"تاريخ سند را وارد نماييد"_s, date))
        return;
    // The converted value serves only the comparisons below. The procedure is sent the date text
    // as the input box returned it.
    const QDateTime day = SolarStrToDate(date);
    // Note the sense of the question: it asks whether the user wants to correct the date. Yes
    // therefore stops here without a change, and No carries on with the future date.
    if (day > QDateTime::currentDateTime() &&
        AskMessage(u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s,
                   MsgConfirmation, MbYesNo) == MrYes) {
        DBGrid1->setFocus();
        return;
    }
    // The year's bounds as the connection read them; the procedure checks them again.
    const bool beforeYear = FDM0 && FDM0->BeginYearDate.isValid() && day.date() < FDM0->BeginYearDate.date();
    // A bound is tested only if FDM0 exists and holds a valid date; otherwise the decision is left
    // to the procedure. Comparing dates without their time keeps both end days inside the year: if
    // it ends on the 20th, the 20th passes at any hour and the 21st is refused.
    const bool afterYear = FDM0 && FDM0->EndYearDate.isValid() && day.date() > FDM0->EndYearDate.date();
    if (beforeYear || afterYear) {
        ShowInfoMessage(beforeYear ? kBeforeYearText : kAfterYearText);
        DBGrid1->setFocus();
        return;
    }
    const auto outcome = CallServer({objectName(),
                                     u"VX_Sanad_Date;1"_s,
                                     {{u"M_Num"_s, H_M_Num}, {u"S_Date"_s, date}},
                                     OperationErrorText,
                                     m_connection},
                                    kSanadDateRefusals);
    // Success brings no message box, only an activity record and the header read again below. A
    // refusal also reaches that reload, so the form shows the stored date either way.
    if (outcome.succeeded())
        activity(2, u"ویرایش سند"_s, QString::number(H_M_Num));
    else if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    LoadHeader(H_M_Num);
}

void TFSanad::DescriptionClick()
{
    if (!H_M_Num || !FullAccessTest())
        return;
    // The texts to edit come from the database, not from the footer, so the user starts from what
    // is stored now. If the header is gone, the method ends before a form is opened.
    const auto header =
        db().query(uR"sql(SELECT Note, AccuntManName FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, H_M_Num}});
    if (header.isEmpty()) {
        ShowInfoMessage(NotFoundText());
        return;
    }
    {
        // The inner block limits the form's life: it is destroyed before the header is loaded
        // again.
        TFShareForm form(m_connection, this);
        form.setWindowTitle(u" تعيين توضيحات سند  "_s);
        auto& page = form.selectPage<Tb_SanadDesc>();
        page.CxSanadDesc->setPlainText(header.value(0, u"Note"_s).toString());
        page.cxTextEdit5->setText(header.value(0, u"AccuntManName"_s).toString());
        // Both texts are sent together, trimmed, even if only one was edited. Clearing a box and
        // accepting therefore sends an empty text for it.
        if (form.showModal() == MrShareAccept) {
            const auto outcome = CallServer({objectName(),
                                             u"VX_Sanad_Description;1"_s,
                                             {{u"M_Num"_s, H_M_Num},
                                              {u"Note"_s, page.CxSanadDesc->toPlainText().trimmed()},
                                              {u"AccuntManName"_s, page.cxTextEdit5->text().trimmed()}},
                                             OperationErrorText,
                                             m_connection},
                                            kSanadDescriptionRefusals);
            if (outcome.succeeded())
                activity(2, u"ویرایش سند"_s, QString::number(H_M_Num));
            else if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
        }
    }
    // In every case the footer shows the stored description again.
    LoadHeader(H_M_Num);
}

// ---- A new voucher under a chosen number

void TFSanad::NewNumberedVoucher()
{
    // Two rights are needed: some access to vouchers and the separate right to create them.
    // Lacking either one gives the same message.
    if (CurrentAccess.FSanad == TAccessForms::NoAccess || !CurrentAccess.FR_Create_Sanad) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // Declared outside the block because the form and its page no longer exist when the number is
    // used for the call, the record and the reload.
    qint64 number = 0;
    {
        TFShareForm form(m_connection, this);
        form.setWindowTitle(u"ورود  شماره سند"_s);
        auto& page = form.selectPage<Tb_NewSanadNU>();
        if (form.showModal() != MrShareAccept)
            return;
        number = page.CxNewSanadNumber->number();
    }
    // A server error is shown with the server's words: a silent end would look like success.
    const auto outcome = CallServer(
        {objectName(), u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, number}}, OperationErrorText, m_connection},
        kNumberedVoucherRefusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // Record and reload use the number the user chose, not one returned by the server, as the
    // voucher is created under exactly that number or refused.
    activity(1, u"ایجاد سند حسابداری"_s, QString::number(number));
    SEdit1->setText(QString::number(number));
    LoadVoucher();
}

// ---- Spreadsheet import

void TFSanad::ImportClick()
{
    if (!H_M_Num)
        return;
    // The import form answers through its properties: "ErrorCount", the rows it could not record.
    QWidget* form = CreateFormOrSayUnavailable(u"TFImportExcel"_s, this);
    // The cast gives null both when no form was created and when the widget is not a dialog.
    // Deleting a null pointer does nothing, so one branch covers both cases.
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog) {
        delete form;
        return;
    }
    // The form learns its page and the voucher through these properties, so they have to be set
    // before it runs.
    dialog->setProperty("Page", u"Tb_Sanad"_s);
    dialog->setProperty("H_A_Num", H_A_Num);
    const int result = ModalRunner::exec(*dialog);
    // Must be read before the dialog is deleted on the next line, since the count lives in the
    // form.
    const int errors = dialog->property("ErrorCount").toInt();
    delete dialog;
    if (result != QDialog::Accepted)
        return;
    // The highest ID stands for the line recorded last. For a voucher without lines MAX gives
    // NULL, which becomes 0.
    const qint64 newest =
        db().scalar(uR"sql(SELECT MAX(ID) FROM Sanad WHERE Num = :A)sql"_s, {{u"A"_s, H_A_Num}}).toLongLong();
    RefreshLines(newest);
    LoadHeader(H_M_Num);
    // An accepted import can still have left rows out. With 0 errors the plain success text
    // appears; with 3, the other message gives that number. The lines have been refreshed by then
    // in both cases.
    if (errors < 1)
        ShowInfoMessage(u"فراخواني اطلاعات  بدرستي انجام شد"_s);
    else
        ShowInfoMessage(u"فراخوانی اطلاعات به اتمام رسید .  \rتعداد "_s + QString::number(errors) +
                        u" رکورد ،بدلیل وجود خطا ثبت نشد."_s);
}
