/*
 * Edits one discount rule, either a new one or one read by loadRule, and saves it through the
 * server procedure New_TilleryDiscount or Edit_TilleryDiscount. The page shown in Pages is the
 * rule's kind: TBA for a discount on the invoice, TBL for listed goods. The constructor prepares
 * the work table for those goods, TFTilleryDiscountKala fills it, and done drops it however the
 * dialog ends. SaveClick checks the fields, asks the database about overlapping dates and calls
 * the server; only a success closes the dialog.
 */
#include "UTilleryDiscount_NE.h"

#include "TilleryDiscountInput.h"
#include "UTilleryDiscountKala.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/pos/TilleryDiscountLists.h"
#include "server/pos/TilleryDiscountProcedures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kDiscountEditorForm = u"FTilleryDiscount_NE"_s;

// Says which field a server refusal belongs to. SaveClick sends From to AzEdit and any other value
// to Cx_Note.
enum class RuleField { None, Note, From, To, FromTime, ToTime, Kind, Value, Goods };

bool editorConnected()
{
    return FDM1 && FDM1->MSConnection1;
}

// The part of the mask after the semicolon is the character shown for blanks. QLineEdit leaves
// blanks out of text() but keeps the separators, so an untouched time box reads "::". The box runs
// left to right inside a right-to-left dialog to keep the digit groups in order.
QLineEdit* maskedBox(QWidget* parent, const QString& name, const QString& mask)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setInputMask(mask);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// The time typed as "hh:mm:ss"; the default when the box is empty; empty when it is no time.
QString typedTime(const QLineEdit* box, const char* empty)
{
    // An untouched box holds nothing but colons, so they are removed before the test for
    // emptiness.
    const QString t = box->text();
    if (QString(t).remove(u':').trimmed().isEmpty())
        return QLatin1String(empty);
    static const QRegularExpression form(uR"(^(\d\d):(\d\d):(\d\d)$)"_s);
    const auto m = form.match(t);
    // The pattern checks the shape and QTime the ranges: "08:30:00" passes both, "25:00:00" has
    // the shape but is no valid time, and a half-typed box already fails the pattern. The last two
    // give an empty string, which SaveClick reports.
    const QTime time =
        m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QTime();
    return time.isValid() ? time.toString(u"hh:mm:ss"_s) : QString();
}

// Reads the first column of the first row as a number. A query without rows counts as 0.
qint64 countOnYear(const QString& sql, const QVariantMap& params)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows().rows.empty() ? 0 : q.rows().rows.front().value(0).toLongLong();
}

} // namespace

TFTilleryDiscount_NE::TFTilleryDiscount_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FTilleryDiscount_NE"_s);
    setWindowTitle(u"تخفيفات کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(520);
    // The work table is made before anything can ask for it. m_workTable records that it exists,
    // and workRows and dropWorkTable rely on that flag instead of trying the table.
    if (editorConnected()) {
        prepareTmpKalaTilleryDiscount(ActiveYearConnection().engineConnection());
        m_workTable = true;
    }
    auto* layout = new QVBoxLayout(this);

    RadioGroup1 = new QGroupBox(u" كالاهاي مشمول اين تخفيف "_s, this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    auto* kinds = new QVBoxLayout(RadioGroup1);
    RbInvoice = new QRadioButton(u"اعمال تخفيف بر روي فاكتور   Ctrl+F"_s, RadioGroup1);
    RbInvoice->setObjectName(u"RbInvoice"_s);
    RbGoods = new QRadioButton(u"اعمال تخفيف بر روي كــــالا   Ctrl+L"_s, RadioGroup1);
    RbGoods->setObjectName(u"RbGoods"_s);
    kinds->addWidget(RbInvoice);
    kinds->addWidget(RbGoods);
    RbInvoice->setChecked(true);
    layout->addWidget(RadioGroup1);

    auto* days = new QFormLayout;
    const QString today = DateToSolarStr(QDate::currentDate());
    AzEdit = maskedBox(this, u"AzEdit"_s, u"9999/99/99;_"_s);
    TaEdit = maskedBox(this, u"TaEdit"_s, u"9999/99/99;_"_s);
    // Both ends start at today, so a new rule covers a single day until the user widens it.
    AzEdit->setText(today);
    TaEdit->setText(today);
    E_AzTime = maskedBox(this, u"E_AzTime"_s, u"99:99:99;_"_s);
    E_TaTime = maskedBox(this, u"E_TaTime"_s, u"99:99:99;_"_s);
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(AzEdit);
    dayRow->addWidget(new QLabel(u"تا تاريخ :"_s, this));
    dayRow->addWidget(TaEdit);
    days->addRow(u"از تاريخ :"_s, dayRow);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(E_AzTime);
    timeRow->addWidget(new QLabel(u"تا ساعت :"_s, this));
    timeRow->addWidget(E_TaTime);
    days->addRow(u"از ساعت :"_s, timeRow);
    layout->addLayout(days);

    Pages = new QStackedWidget(this);
    TBA = new QWidget(Pages);
    TBA->setObjectName(u"TBA"_s);
    auto* invoice = new QFormLayout(TBA);
    Cx_Kind = tillerydiscount::newKindBox(TBA, u"Cx_Kind"_s);
    Cx_Price = tillerydiscount::newValueBox(TBA, u"Cx_Price"_s);
    invoice->addRow(u"نوع تخفيف :"_s, Cx_Kind);
    invoice->addRow(u"مقدار تخفيف :"_s, Cx_Price);
    TBL = new QWidget(Pages);
    TBL->setObjectName(u"TBL"_s);
    auto* goods = new QVBoxLayout(TBL);
    dxButton1 = new QPushButton(u"تعيين کالاهاي ليست    F2"_s, TBL);
    dxButton1->setObjectName(u"dxButton1"_s);
    goods->addWidget(dxButton1);
    goods->addStretch();
    Pages->addWidget(TBA);
    Pages->addWidget(TBL);
    layout->addWidget(Pages);

    auto* note = new QFormLayout;
    Cx_Note = new QLineEdit(this);
    Cx_Note->setObjectName(u"Cx_Note"_s);
    Cx_Note->setMaxLength(250);
    note->addRow(u"شــــرح :"_s, Cx_Note);
    layout->addLayout(note);

    auto* buttons = new QHBoxLayout;
    dxButton4 = new QPushButton(u"ثبت     Ctrl+S"_s, this);
    dxButton4->setObjectName(u"dxButton4"_s);
    dxButton3 = new QPushButton(u"انصراف    Esc"_s, this);
    dxButton3->setObjectName(u"dxButton3"_s);
    buttons->addStretch();
    buttons->addWidget(dxButton4);
    buttons->addWidget(dxButton3);
    layout->addLayout(buttons);

    for (QWidget* w :
         {static_cast<QWidget*>(AzEdit), static_cast<QWidget*>(TaEdit), static_cast<QWidget*>(E_AzTime),
          static_cast<QWidget*>(E_TaTime), static_cast<QWidget*>(Cx_Kind), static_cast<QWidget*>(Cx_Price),
          static_cast<QWidget*>(Cx_Note)})
        w->installEventFilter(this);
    // The signal is clicked and not toggled, since setChecked does not emit clicked. setKind and
    // loadRule can therefore set the buttons without starting setKind again.
    connect(RbInvoice, &QRadioButton::clicked, this, [this] { setKind(0); });
    connect(RbGoods, &QRadioButton::clicked, this, [this] { setKind(1); });
    connect(Cx_Kind, &QComboBox::currentIndexChanged, this,
            [this] { tillerydiscount::setValueKind(Cx_Price, Cx_Kind->currentData().toInt()); });
    connect(dxButton1, &QPushButton::clicked, this, &TFTilleryDiscount_NE::dxButton1Click);
    connect(dxButton4, &QPushButton::clicked, this, &TFTilleryDiscount_NE::SaveClick);
    connect(dxButton3, &QPushButton::clicked, this, &QDialog::reject);
    AzEdit->setFocus();
}

// The page decides, not the radio buttons. When a radio button is clicked its mark has already
// moved while the page still shows the old kind, and setKind needs that old kind to know what it
// is leaving.
int TFTilleryDiscount_NE::kind() const
{
    return Pages->currentWidget() == TBL ? 1 : 0;
}

// Without a work table the answer is 0 and no query runs, so a dialog built without a connection
// never asks about goods.
qint64 TFTilleryDiscount_NE::workRows() const
{
    return m_workTable ? countOnYear(uR"sql(SELECT COUNT(*) FROM TmpKalaTillery_Discount)sql"_s, {}) : 0;
}

// Leaving the goods kind for the invoice kind would orphan the listed goods, so with rows present
// the user has to agree. On "no" the radio mark goes back to RbGoods, page and rows stay as they
// were and the result is false. On "yes" the rows are deleted before the page changes. Going the
// other way asks nothing.
bool TFTilleryDiscount_NE::setKind(int k)
{
    if (k == 0 && kind() == 1 && workRows() > 0) {
        const int answer = AskMessage(
            u"شما براي تعدادي از كالاها تخفيف تعريف نموده ايد.\r\nبا انتخاب گزينه همه كالاها، كالاهاي تخفيف داده شده حذف ميگردند.\r\nآيا مايل به ادامه فعاليت خود مي باشيد؟"_s,
            MsgConfirmation, MbYesNo);
        if (answer != MrYes) {
            RbGoods->setChecked(true);
            return false;
        }
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(DELETE FROM TmpKalaTillery_Discount)sql"_s);
        q.execSql();
    }
    (k == 0 ? RbInvoice : RbGoods)->setChecked(true);
    Pages->setCurrentWidget(k == 0 ? TBA : TBL);
    // The list of kinds drops down only when the dialog is already on screen, as a popup needs a
    // visible box to open from.
    if (k == 0 && isVisible())
        Cx_Kind->showPopup();
    else
        Cx_Kind->hidePopup();
    return true;
}

// Fills the dialog from a stored rule and turns it into an edit of that rule. The page is set
// directly and not through setKind, so loading raises no question, deletes no rows and opens no
// popup.
void TFTilleryDiscount_NE::loadRule(qint64 id)
{
    ActionType = 0;
    HeaderId = id;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT Dis_FromDate, Dis_ToDate, Dis_FromTime, Dis_ToTime, Dis_Note, Dis_KindOfKala, Dis_FreeKind,
            Dis_FreeQty
        FROM TilleryDiscount_H WHERE RD_ID = :Id)sql"_s);
    q.setParam(u"Id"_s, id);
    q.open();
    if (q.rows().rows.empty())
        return;
    const auto row = q.rows().rows.front();
    AzEdit->setText(row[0].toString());
    TaEdit->setText(row[1].toString());
    E_AzTime->setText(row[2].toString());
    E_TaTime->setText(row[3].toString());
    Cx_Note->setText(row[4].toString());
    const bool wholeInvoice = row[5].toString() == QLatin1String(kWholeInvoiceRule);
    (wholeInvoice ? RbInvoice : RbGoods)->setChecked(true);
    Pages->setCurrentWidget(wholeInvoice ? TBA : TBL);
    if (wholeInvoice) {
        // The kind is set before the value, so the change signal has already prepared Cx_Price for
        // that kind when the text arrives. An unknown kind gives index -1, which SaveClick later
        // refuses.
        Cx_Kind->setCurrentIndex(Cx_Kind->findData(row[6].toInt()));
        // Dis_FreeQty is read as the raw integer of a Currency, so it is turned back with fromRaw
        // before being shown.
        const Currency value = Currency::fromRaw(row[7].toLongLong());
        Cx_Price->setText(value.toString(row[6].toInt() == DiscountPercent ? -1 : 0));
    } else {
        // The rule's goods are brought into the work table, where the goods dialog shows them and
        // workRows counts them.
        TMSQuery fill(ActiveYearConnection());
        fill.setSqlText(loadRuleGoodsSql());
        fill.setParam(u"RD_ID"_s, id);
        fill.execSql();
    }
    // The kind of a stored rule is fixed. Ctrl+F and Ctrl+L do not pass through the group box,
    // which is why keyPressEvent tests whether it is enabled.
    RadioGroup1->setEnabled(false);
}

void TFTilleryDiscount_NE::dxButton1Click()
{
    if (kind() != 1)
        return;
    if (countOnYear(uR"sql(SELECT COUNT(*) FROM KalaId)sql"_s, {}) == 0)
        return ShowInfoMessage(u"در سيستم شما هيچ کالايي تعريف نشده است."_s);
    // Listed goods carry their own kinds and values, so what was entered for an invoice rule is
    // cleared.
    Cx_Kind->setCurrentIndex(-1);
    Cx_Price->clear();
    TFTilleryDiscountKala goods(this);
    // The result is not needed: after OK the work table holds the new choice, and after a cancel
    // the dialog has restored the old one.
    ModalRunner::exec(goods);
}

// The checks run in the order of cost and the first failure ends the save: the fields, then the
// overlap query, then the discount itself. The server is called only when all of them have passed.
void TFTilleryDiscount_NE::SaveClick()
{
    const auto stop = [](const QString& text, QWidget* focus) { ShowInfoAndFocus(text, focus); };
    const QString note = Cx_Note->text().trimmed();
    if (note.isEmpty())
        return stop(u"شرح يا توضيح مربوط به تخفيف مورد نظر را وارد نماييد."_s, Cx_Note);
    const QString from = AzEdit->text();
    const QString to = TaEdit->text();
    if (!IsValidSolarDate(from))
        return stop(u"تاريخ  اعمال را وارد نمائيد."_s, AzEdit);
    if (!IsValidSolarDate(to))
        return stop(u"تاريخ پايان اعمال را وارد نمائيد."_s, TaEdit);
    // Comparing text is enough because valid dates are written year/month/day with leading zeros:
    // "1403/09/30" sorts before "1403/10/01". Equal dates pass and make a rule of one day.
    if (from > to)
        return stop(u"تاريخ شروع اعمال از تاريخ پايان اعمال نبايد بزرگتر باشد."_s, AzEdit);
    const QString fromTime = typedTime(E_AzTime, kDefaultFromTime);
    const QString toTime = typedTime(E_TaTime, kDefaultToTime);
    if (fromTime.isEmpty())
        return stop(u"زمان وارد شده صحيح نمي باشد"_s, E_AzTime);
    if (toTime.isEmpty())
        return stop(u"زمان وارد شده صحيح نمي باشد"_s, E_TaTime);
    const QString kindText = QLatin1String(kind() == 0 ? kWholeInvoiceRule : kListedGoodsRule);
    const QString overlapText = u"بازه تاريخي وارد شده قبلا استفاده شده است."_s;
    // An edited rule passes its own id as Self so that it does not count as overlapping itself; a
    // new rule passes 0.
    if (countOnYear(ruleOverlapSql(), {{u"Self"_s, ActionType == 0 ? HeaderId : 0},
                                       {u"From"_s, from},
                                       {u"To"_s, to},
                                       {u"Kind"_s, kindText}}) > 0)
        return stop(overlapText, AzEdit);
    // These starting values are what a rule for listed goods sends in its header, since the real
    // discounts stand with the goods in the work table.
    int freeKind = DiscountPerItem;
    Currency freeQty;
    if (kind() == 0) {
        if (Cx_Kind->currentIndex() < 0) {
            stop(u"نوع تخفيف را مشخص نمائيد."_s, Cx_Kind);
            Cx_Kind->showPopup();
            return;
        }
        freeKind = Cx_Kind->currentData().toInt();
        // An empty box becomes zero here instead of going through valueOf, so it meets the zero
        // test below and gets that message. A text that valueOf cannot read only takes the focus
        // back to the box.
        const std::optional<Currency> value = Cx_Price->text().trimmed().isEmpty()
                                                  ? std::optional<Currency>(Currency())
                                                  : tillerydiscount::valueOf(Cx_Price, freeKind, u"."_s);
        if (!value) {
            Cx_Price->setFocus();
            return;
        }
        if (value->isZero() || value->isNegative())
            return stop(u"مقدار تخفيف را درست وارد نمائيد."_s, Cx_Price);
        freeQty = *value;
    } else if (workRows() == 0) {
        ShowInfoMessage(u"شما هيچ كالايي را براي اعمال تخفيف تعيين نكرده اي."_s);
        // The goods dialog opens at once, but the save is not resumed after it; the user has to
        // press save again.
        return dxButton1Click();
    }

    const bool isNew = ActionType == 1;
    engine::Params p{{u"Dis_FromDate"_s, from},     {u"Dis_ToDate"_s, to},
                     {u"Dis_FromTime"_s, fromTime}, {u"Dis_ToTime"_s, toTime},
                     {u"Dis_Note"_s, note},         {u"Dis_KindOfKala"_s, kindText},
                     {u"Dis_FreeKind"_s, freeKind}, {u"Dis_FreeQty"_s, QVariant::fromValue(freeQty)}};
    // A new rule sends SugRD_ID as 0 and has no id yet, while an edit names its rule by RD_ID.
    if (isNew)
        p.insert(u"SugRD_ID"_s, 0);
    else
        p.insert(u"RD_ID"_s, HeaderId);
    const QString failed =
        isNew ? u"ثبت تخفيفات كالا با مشكل مواجه شد."_s : u"اصلاح تخفيفات كالا با مشكل مواجه شد."_s;
    // The overlap refusal repeats the text of the check above, because another user may store a
    // rule between that query and this call. The last member tells which return code counts as
    // success.
    const Refusals<RuleField> refusals{{{TilleryDiscountOverlap, overlapText, RuleField::From}},
                                       failed,
                                       [](int code) { return code == TilleryDiscountSaved; }};
    const auto outcome = CallServer<RuleField>(
        {kDiscountEditorForm, isNew ? u"New_TilleryDiscount;1"_s : u"Edit_TilleryDiscount;1"_s, p}, refusals);
    // After a failure the dialog and its work table stay as they are, so the user can correct the
    // field and save again.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoAndFocus(outcome.text, outcome.focus == RuleField::From ? AzEdit : Cx_Note);
        return;
    }
    ShowInfoMessage(isNew ? u"ثبت تخفيفات كالا با موفقيت انجام شد."_s
                          : u"اصلاج تخفيفات كالا با موفقيت انجام شد."_s);
    // The new id comes back as an output of the procedure and is kept before accept, so HeaderId
    // names the stored rule once the dialog has closed.
    if (isNew)
        HeaderId = outcome.output(u"RD_ID"_s).toLongLong();
    accept();
}

// The flag is cleared before the drop, so a second call does nothing.
void TFTilleryDiscount_NE::dropWorkTable()
{
    if (!m_workTable || !editorConnected())
        return;
    m_workTable = false;
    dropTmpKalaTilleryDiscount(ActiveYearConnection().engineConnection());
}

// QDialog leads both accept and reject through done, which makes this the one place to drop the
// work table. On a save it runs after the server call, so the goods are still there while the
// procedure works.
void TFTilleryDiscount_NE::done(int result)
{
    dropWorkTable();
    QDialog::done(result);
}

void TFTilleryDiscount_NE::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && event->key() == Qt::Key_S)
        return SaveClick();
    if (ctrl && event->key() == Qt::Key_F && RadioGroup1->isEnabled()) {
        setKind(0);
        return;
    }
    if (ctrl && event->key() == Qt::Key_L && RadioGroup1->isEnabled()) {
        // The focus moves on to the goods button only if setKind agreed to the change.
        if (setKind(1))
            dxButton1->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F2 && kind() == 1)
        return dxButton1Click();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return reject();
    QDialog::keyPressEvent(event);
}

bool TFTilleryDiscount_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Enter walks the fields in the order they are filled; in the description it saves.
    if (watched == AzEdit)
        TaEdit->setFocus();
    else if (watched == TaEdit)
        E_AzTime->setFocus();
    else if (watched == E_AzTime)
        E_TaTime->setFocus();
    else if (watched == E_TaTime && kind() == 0) {
        // For an invoice rule the discount kind comes after the times, with its list already open
        // for choosing.
        Cx_Kind->setFocus();
        Cx_Kind->showPopup();
    } else if (watched == E_TaTime) {
        // For a goods rule Enter opens the goods dialog, which returns only when closed; the focus
        // then goes on to the description.
        dxButton1Click();
        Cx_Note->setFocus();
    } else if (watched == Cx_Kind)
        Cx_Price->setFocus();
    else if (watched == Cx_Price)
        Cx_Note->setFocus();
    else if (watched == Cx_Note)
        SaveClick();
    else
        return QDialog::eventFilter(watched, event);
    // The key is used up here; passed on, Enter would also press the dialog's default button.
    return true;
}
