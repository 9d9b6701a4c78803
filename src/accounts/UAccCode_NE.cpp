/*
 * Runs the dialog that creates an account at one of four levels: group, general, subsidiary or
 * detail. The active page decides which code box, name box and parent lists are in use, so it has
 * to be set before ShowModal. Choosing a parent fills the list below it, and choosing the direct
 * parent proposes the next free code. Confirming only checks the fields and closes the dialog;
 * GetEnteredAccount then reads them. CreateLevelAccount drives the whole round: it shows the
 * dialog, sends the values to the server procedure and shows the dialog again for most refusals.
 */
#include "UAccCode_NE.h"

#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/AccountVisibility.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace
{

const QString kQuote = u"\""_s;

// These tables are indexed by the page number, 0 for group to 3 for detail, so their order must
// follow the Page values. An account level is the page number plus one.
const char* const kHeadings[4] = {"ايجاد حساب گروه", "ايجاد حساب کل", "ايجاد حساب معين", "ايجاد حساب تفصيل"};
const char* const kLengthMessages[4] = {
    "در تعريف سطوح حسابداري طول کد گروه ", "در تعريف سطوح حسابداري طول کد کل ",
    "در تعريف سطوح حسابداري طول کد معين ", "در تعريف سطوح حسابداري طول کد تفصيل "};
const char* const kExists[4] = {
    "اين گروه حساب قبلاً براي سيستم تعريف شده است!", "اين حساب کل قبلاً براي سيستم تعريف شده است!",
    "اين حساب معين قبلاً براي سيستم تعريف شده است!", "اين حساب تفصيل قبلاً براي سيستم تعريف شده است!"};
const char* const kCodeMissing[4] = {" کد حساب گروه را وارد نماييد", " کد حساب کل را وارد نماييد",
                                     " کد حساب معين را وارد نماييد", " کد حساب تفصيل را وارد نماييد"};
const char* const kNameMissing[4] = {" نام حساب گروه را وارد نماييد", " نام حساب کل را وارد نماييد",
                                     " نام حساب معين را وارد نماييد", " نام حساب تفصيل را وارد نماييد"};
const QString kNoDetailOnCode =
    u"حسابي  معيني را که شما خواهان ايجاد تقضيل براي آن هستيد \rنمي توان داراي تفصيل باشد"_s;
const QString kNoDetailOnChoice =
    u"براي معيني که انتخاب نموده ايد امکان ايجاد تفصيل وجود ندارد\rلطفاً معين ديگري را انتخاب نماييد"_s;

// Puts the rest directly after the mark, so a caller passes text that begins with its own space.
QString please(const char* rest)
{
    return u"لطفا"_s + kQuote + QString::fromUtf8(rest);
}

// The pattern also accepts an empty or partial code, because a validator that demanded the full
// length would leave nothing to type through. The exact length is checked later, in CodeBoxEnter.
// Without the Unicode option \d matches only 0 to 9, so other digit forms are refused.
QLineEdit* digitsBox(QWidget* parent, int length)
{
    auto* box = new QLineEdit(parent);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setMaxLength(length);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,%1}"_s.arg(length)), box));
    return box;
}

} // namespace

TFAccCode_NE::TFAccCode_NE(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QDialog(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(u"FAccCode_NE"_s);
    setWindowTitle(u"ايجاد / اصلاح کدهاي حسابداري"_s);
    setLayoutDirection(Qt::RightToLeft);
    // The lengths are read once, at creation: every code box is measured against them.
    m_lengths = sa::readLevelLengths(m_connection->engineConnection());

    auto* root = new QVBoxLayout(this);
    HeadingLabel = new QLabel(this);
    root->addWidget(HeadingLabel);
    cxPageControl1 = new QStackedWidget(this);
    root->addWidget(cxPageControl1);

    const char* codeCaptions[4] = {
        "کد گــــــروه حسابداري :", "کد حساب کل :", "کد حساب معين :", "کد حساب تفصيل :"};
    const char* nameCaptions[4] = {
        "عنوان گروه حسابداري :", "نام حساب کل :", "نام حساب معين :", "نام حساب تفصيل :"};
    const char* lastCaptions[4] = {"", "آخرين حساب ايجاد شده در گروه فوق:",
                                   "آخرين حساب ايجاد شده در کل فوق :", "آخرين حساب ايجاد شده در حساب والد :"};
    QFormLayout* forms[4];
    // The pages are added in level order, so page i holds level i + 1 and the same index serves
    // the code box, the name box and both labels.
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(cxPageControl1);
        forms[i] = new QFormLayout(page);
        cxPageControl1->addWidget(page);
        ParentCodeLabel[i] = new QLabel(page);
        LastChildLabel[i] = new QLabel(page);
        cxMaskEdit[i] = digitsBox(page, m_lengths.of(i + 1));
        cxTextEdit[i] = new QLineEdit(page);
        if (i > 0)
            cxTextEdit[i]->setMaxLength(100);
        cxMaskEdit[i]->installEventFilter(this);
        cxTextEdit[i]->installEventFilter(this);
    }
    // Call this from the topmost parent down, as each call appends a row to the page's form. The
    // connection is to activated, which Qt emits for a choice by the user and not for
    // setCurrentIndex, so selecting a parent in code does not run the handler as well.
    auto parentList = [this, &forms](int page, const char* caption) {
        auto* list = new QComboBox(cxPageControl1->widget(page));
        list->installEventFilter(this);
        forms[page]->addRow(QString::fromUtf8(caption), list);
        connect(list, &QComboBox::activated, this, [this, list] { onListChosen(list); });
        return list;
    };
    LG_koll = parentList(1, "گروه :");
    LG_moein = parentList(2, "گروه :");
    LK_Moein = parentList(2, "حساب کل :");
    LG_Tafzil = parentList(3, "گروه :");
    LK_Tafzil = parentList(3, "حساب کل :");
    LM_Tafzil = parentList(3, "حساب معين :");
    // The code and name rows are added only after the parent lists, so that each page reads from
    // the parent down to the new account.
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            forms[i]->addRow(u"کد والد :"_s, ParentCodeLabel[i]);
        forms[i]->addRow(QString::fromUtf8(codeCaptions[i]), cxMaskEdit[i]);
        forms[i]->addRow(QString::fromUtf8(nameCaptions[i]), cxTextEdit[i]);
        if (i > 0)
            forms[i]->addRow(QString::fromUtf8(lastCaptions[i]), LastChildLabel[i]);
    }

    TypeHesab = new QComboBox(cxPageControl1->widget(0));
    TypeHesab->addItems({u"حسابهاي دائم"_s, u"حسابهاي موقت"_s, u"حسابهاي کنترلي"_s, u"حسابهاي واسط"_s});
    // Nothing is preselected here or in MandehKind: the user must choose both, and dxButton2Click
    // refuses a group while either index is still -1.
    TypeHesab->setCurrentIndex(-1);
    forms[0]->addRow(u"  نوع حساب "_s, TypeHesab);
    MandehKind = new QComboBox(cxPageControl1->widget(0));
    MandehKind->addItems({u"بدهکار"_s, u"بستانکار"_s});
    MandehKind->setCurrentIndex(-1);
    forms[0]->addRow(u"   ماهيت مانده اين گروه از حسابها    "_s, MandehKind);
    auto* note = new QLabel(u"توجه نماييد : حسابهاي واسط حسابهايي هستند که براي عمليات صدور "
                            "سند ابتداي دوره و سند انتهاي دوره \rاز انها استــفاده "
                            "ميگردد و درون گزارشات هيچ نقشي ندارند.\r\rپس کدهاي حسابداري خود "
                            "را در گروه حسابهاي واسط ايجاد ننماييد"_s);
    note->setWordWrap(true);
    forms[0]->addRow(note);

    auto* detail = new QGroupBox(u"     امکان ايجاد تفضيل براي اين حساب    "_s, cxPageControl1->widget(2));
    auto* detailLayout = new QVBoxLayout(detail);
    RadioGroup1Item0 = new QRadioButton(u"اين حساب تفضيل پذير مي بــاشد"_s, detail);
    RadioGroup1Item1 = new QRadioButton(u"اين حساب تفضيل پذير نمي باشد"_s, detail);
    // Unless the user says otherwise, a new subsidiary account takes no detail accounts;
    // GetEnteredAccount reads the other button for Can_Child.
    RadioGroup1Item1->setChecked(true);
    detailLayout->addWidget(RadioGroup1Item0);
    detailLayout->addWidget(RadioGroup1Item1);
    forms[2]->addRow(detail);

    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    dxButton1 = new QPushButton(u"انصراف    Esc"_s, this);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    root->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    connect(dxButton1, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The shortcut works while the focus is on the dialog or on a widget inside it, so Ctrl+S
    // confirms from any field.
    save->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QAction::triggered, this, [this] { dxButton2Click(); });
    addAction(save);
    // Comes last because it needs both the heading and the four pages to exist.
    setActivePage(TbGrouh);
}

void TFAccCode_NE::setActivePage(Page page)
{
    cxPageControl1->setCurrentIndex(int(page));
    HeadingLabel->setText(QString::fromUtf8(kHeadings[int(page)]));
}

TFAccCode_NE::Page TFAccCode_NE::activePage() const
{
    return Page(cxPageControl1->currentIndex());
}

// FormShow runs before the dialog is on screen, so the parent choices it makes move the focus but
// open no pop-up list.
int TFAccCode_NE::ShowModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

// Rebuilds the parent choices from the top down out of ACCGroup, AccKoll and AccMoein. The order
// matters: each choice fills the list in which the next one is looked up. An empty ACCGroup leaves
// the lower lists empty and disabled, and a code set for them is then simply not found. The focus
// is set last, since the choices move it themselves.
void TFAccCode_NE::FormShow()
{
    switch (activePage()) {
    case TbGrouh:
        cxMaskEdit[0]->setFocus();
        return;
    case TbKoll:
        fillList(LG_koll, 1, {});
        chooseGroup(ACCGroup);
        LG_koll->setFocus();
        return;
    case TbMoein:
        fillList(LG_moein, 1, {});
        chooseGroup(ACCGroup);
        if (!AccKoll.isEmpty())
            chooseGeneral(AccKoll);
        LG_moein->setFocus();
        return;
    case TbTafzil:
        fillList(LG_Tafzil, 1, {});
        chooseGroup(ACCGroup);
        if (!AccKoll.isEmpty())
            chooseGeneral(AccKoll);
        if (!AccMoein.isEmpty())
            chooseSubsidiary(AccMoein);
        LG_Tafzil->setFocus();
        return;
    }
}

// Shows the account names and keeps each code as the item's data, which selectInList and
// onListChosen rely on. Groups have no parent, so level 1 is read with an empty one.
void TFAccCode_NE::fillList(QComboBox* list, int level, const QString& parent)
{
    m_filling = true;
    list->clear();
    const engine::ResultSet rows =
        sa::visibleLevelAccounts(m_connection->engineConnection(), m_userCode, level, parent);
    const int code = rows.columnIndex(u"Acc_Code"_s);
    const int name = rows.columnIndex(u"Acc_Name"_s);
    for (const auto& row : rows.rows)
        list->addItem(row[name].toString().trimmed(), row[code].toString());
    // A combo box selects its first item by itself when it is filled from empty. Without this line
    // the first account would look chosen although no parent had been set.
    list->setCurrentIndex(-1);
    list->setEnabled(true);
    m_filling = false;
}

// Selects the item with this code, or clears the selection when the code is empty or not listed.
// The result tells whether an account is now selected.
bool TFAccCode_NE::selectInList(QComboBox* list, const QString& code)
{
    const int index = code.isEmpty() ? -1 : list->findData(code);
    list->setCurrentIndex(index);
    return index >= 0;
}

// Passing false locks the list until its own parent is chosen; fillList enables it again.
void TFAccCode_NE::clearList(QComboBox* list, bool enabled)
{
    list->clear();
    list->setEnabled(enabled);
}

// Returns the page to the state without a direct parent. The validator must be replaced too: the
// one from setDirectParent would go on demanding the former parent's digits. The name box is left
// as it is.
void TFAccCode_NE::resetCode()
{
    const int i = int(activePage());
    m_parent.clear();
    ParentCodeLabel[i]->clear();
    LastChildLabel[i]->clear();
    cxMaskEdit[i]->clear();
    const int len = m_lengths.of(level());
    cxMaskEdit[i]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"\\d{0,%1}"_s.arg(len)), cxMaskEdit[i]));
}

// Ties the code box to the chosen parent. With parent 101 and a segment of 2 digits the pattern is
// 101\d{0,2}: 10105 fits, while 102 is refused. The box is then filled with the next code after
// the parent's last child, and the focus moves to the name, the only thing left to type.
void TFAccCode_NE::setDirectParent(const QString& code)
{
    const int i = int(activePage());
    m_parent = code;
    ParentCodeLabel[i]->setText(code);
    // The parent's code stands fixed at the start; only the level's own segment is typed after it.
    cxMaskEdit[i]->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QRegularExpression::escape(code) + u"\\d{0,%1}"_s.arg(m_lengths.segment(level()))),
        cxMaskEdit[i]));
    const QString last = sa::lastChildCode(m_connection->engineConnection(), code);
    LastChildLabel[i]->setText(last);
    cxMaskEdit[i]->setText(sa::nextChildCode(m_lengths, code, level() - 1, last));
    cxTextEdit[i]->setFocus();
}

// On the general page the group is the direct parent and settles the code at once. On the two
// lower pages it only opens the list of general accounts, so a code built on an earlier choice is
// dropped first.
void TFAccCode_NE::chooseGroup(const QString& code)
{
    switch (activePage()) {
    case TbGrouh:
        return;
    case TbKoll:
        if (selectInList(LG_koll, code))
            setDirectParent(code);
        else
            resetCode();
        return;
    case TbMoein:
        selectInList(LG_moein, code);
        resetCode();
        if (code.isEmpty() || LG_moein->currentIndex() < 0) {
            clearList(LK_Moein, false);
            return;
        }
        fillList(LK_Moein, 2, code);
        dropDown(LK_Moein);
        return;
    case TbTafzil:
        selectInList(LG_Tafzil, code);
        resetCode();
        // The subsidiary accounts listed so far belong to the former general account, so they go
        // before the general list is filled again.
        clearList(LM_Tafzil, false);
        if (code.isEmpty() || LG_Tafzil->currentIndex() < 0) {
            clearList(LK_Tafzil, false);
            return;
        }
        fillList(LK_Tafzil, 2, code);
        dropDown(LK_Tafzil);
        return;
    }
}

// The general account is the direct parent on the subsidiary page, but only a step towards it on
// the detail page, where it fills the list of subsidiary accounts instead.
void TFAccCode_NE::chooseGeneral(const QString& code)
{
    if (activePage() == TbMoein) {
        if (selectInList(LK_Moein, code))
            setDirectParent(code);
        else
            resetCode();
    } else if (activePage() == TbTafzil) {
        selectInList(LK_Tafzil, code);
        resetCode();
        if (code.isEmpty() || LK_Tafzil->currentIndex() < 0) {
            clearList(LM_Tafzil, false);
            return;
        }
        fillList(LM_Tafzil, 3, code);
        dropDown(LM_Tafzil);
    }
}

void TFAccCode_NE::chooseSubsidiary(const QString& code)
{
    if (activePage() != TbTafzil)
        return;
    if (!selectInList(LM_Tafzil, code)) {
        resetCode();
        return;
    }
    // A subsidiary account that takes no detail accounts is unselected again and the list offered
    // anew, so that m_parent never holds it by this route.
    if (!sa::canHaveChildren(m_connection->engineConnection(), code)) {
        LM_Tafzil->setCurrentIndex(-1);
        resetCode();
        say(kNoDetailOnChoice, LM_Tafzil);
        dropDown(LM_Tafzil);
        return;
    }
    setDirectParent(code);
}

void TFAccCode_NE::dropDown(QComboBox* list)
{
    list->setFocus();
    // The next choice is offered at once; a dialog not on screen (built for a script) has no pop-up.
    if (isVisible())
        list->showPopup();
}

// Also called by eventFilter when Enter is pressed on a list. A list with nothing selected gives
// an empty code, which the choose methods treat as no parent.
void TFAccCode_NE::onListChosen(QComboBox* list)
{
    if (m_filling)
        return;
    const QString code = list->currentData().toString();
    if (list == LG_koll || list == LG_moein || list == LG_Tafzil)
        chooseGroup(code);
    else if (list == LK_Moein || list == LK_Tafzil)
        chooseGeneral(code);
    else if (list == LM_Tafzil)
        chooseSubsidiary(code);
}

void TFAccCode_NE::say(const QString& text, QWidget* focus)
{
    ShowInfoAndFocus(text, focus);
}

// Runs on Enter in the code box and lets the user go on to the name only with a full-length code
// that is not found to exist. The length comes first because the later steps cut the code at fixed
// positions.
void TFAccCode_NE::CodeBoxEnter()
{
    const int i = int(activePage());
    QLineEdit* box = cxMaskEdit[i];
    const QString code = box->text().trimmed();
    const int len = m_lengths.of(level());
    if (code.size() != len) {
        say(QString::fromUtf8(kLengthMessages[i]) + QString::number(len) + u" تعريف شده است"_s + u"\r\n"_s +
                please(" کد را به صورت صحيح وارد نماييد"),
            box);
        box->selectAll();
        return;
    }
    engine::Connection& db = m_connection->engineConnection();
    // The subsidiary part is cut from the typed code itself, so the check holds without a choice
    // in the lists. If level 3 were 5 digits long, 10105003 would be checked as 10105.
    if (activePage() == TbTafzil && !sa::canHaveChildren(db, code.left(m_lengths.of(3)))) {
        say(kNoDetailOnCode, box);
        return;
    }
    // A code this lookup does not find goes on as new. Should it be taken after all, the server's
    // key error brings the duplicate message in CreateLevelAccount.
    if (sa::isAccountVisible(db, m_userCode, code)) {
        cxTextEdit[i]->setText(sa::accountName(db, code));
        say(QString::fromUtf8(kExists[i]), box);
        // Selects only the level's own digits, so that typing replaces them and keeps the
        // parent's. With 3 digits above the level and the code 10105, the selection is 05.
        const int fixed = m_lengths.of(level() - 1);
        box->setSelection(fixed, code.size() - fixed);
        return;
    }
    cxTextEdit[i]->clear();
    cxTextEdit[i]->setFocus();
}

// Serves both the button and Ctrl+S, and returns true only when the dialog was accepted. Length
// and duplicates are not tested here; the server answers for those.
bool TFAccCode_NE::dxButton2Click()
{
    const int i = int(activePage());
    if (cxMaskEdit[i]->text().trimmed().isEmpty()) {
        say(please(kCodeMissing[i]), cxMaskEdit[i]);
        return false;
    }
    if (cxTextEdit[i]->text().trimmed().isEmpty()) {
        say(please(kNameMissing[i]), cxTextEdit[i]);
        return false;
    }
    if (activePage() == TbGrouh) {
        if (MandehKind->currentIndex() < 0) {
            say(please(" نوع مانده حساب را با دقت انتخاب نماييد\rنوع مانده حساب در صحت گزارشات حسابداري "
                       "تاثير مستقيم دارد"),
                cxTextEdit[0]);
            return false;
        }
        if (TypeHesab->currentIndex() < 0) {
            say(please(" نوع  حساب را با دقت انتخاب نماييد\rاگر از انواع حسابها و عملکرد آنها مطلع نيستيد از "
                       "ايجاد گروه حساب جديد "
                       "خودداري نماييد"),
                cxTextEdit[0]);
            return false;
        }
    }
    // Repeated from CodeBoxEnter because the user can confirm without ever pressing Enter in the
    // code box.
    if (activePage() == TbTafzil &&
        !sa::canHaveChildren(m_connection->engineConnection(),
                             cxMaskEdit[3]->text().trimmed().left(m_lengths.of(3)))) {
        say(kNoDetailOnCode, cxMaskEdit[3]);
        return false;
    }
    accept();
    return true;
}

// Reads the fields of the active page, which keep their contents after the dialog closes. Type and
// balance nature are read for a group only.
TFormValue TFAccCode_NE::GetEnteredAccount() const
{
    const int i = int(activePage());
    TFormValue v;
    v.SelectedAccCode = cxMaskEdit[i]->text().trimmed();
    v.SelectedAccName = cxTextEdit[i]->text().trimmed();
    v.SelectedStatus = u"0"_s;
    switch (activePage()) {
    case TbGrouh:
        // The type is the list position counted from 1, so the first item gives 1 and the fourth
        // gives 4. An unselected list would give 0, which dxButton2Click rules out.
        v.SelectedAcc_Type = quint16(TypeHesab->currentIndex() + 1);
        v.SelectedStatus = MandehKind->currentIndex() == 1 ? u"1"_s : u"0"_s;
        v.SelectedCan_Child = true;
        v.SeletedReadOnly = true;
        break;
    case TbKoll:
        v.SelectedCan_Child = true;
        break;
    case TbMoein:
        v.SelectedCan_Child = RadioGroup1Item0->isChecked();
        break;
    case TbTafzil:
        v.SelectedCan_Child = false;
        break;
    }
    return v;
}

// Makes Enter walk through the form: from a list to the next choice, from the code to the name,
// from the name to the confirm button. Returning true keeps the key from QDialog, which would
// otherwise press its default button.
bool TFAccCode_NE::eventFilter(QObject* watched, QEvent* event)
{
    const int i = int(activePage());
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == cxMaskEdit[i]) {
            CodeBoxEnter();
            return true;
        }
        if (enter && watched == cxTextEdit[i]) {
            dxButton2->setFocus();
            return true;
        }
        if (enter) {
            // Enter repeats the choice already shown in the list, which activated need not report.
            // With nothing selected the key takes its usual way.
            if (auto* list = qobject_cast<QComboBox*>(watched); list && list->currentIndex() >= 0) {
                onListChosen(list);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == cxMaskEdit[i]) {
        // The user moving into the code box starts a new code; a focus the dialog sets itself keeps the name.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
            reason == Qt::BacktabFocusReason)
            cxTextEdit[i]->clear();
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true only when the server reports the account as created, and only then writes newCode,
// which may be null. Cancelling, or an answer the switch does not know, returns false and leaves
// newCode untouched.
bool CreateLevelAccount(QWidget* owner, TMSConnection* connection, const QString& userCode,
                        TFAccCode_NE::Page page, QString* newCode)
{
    // One dialog serves all rounds. After a refusal a group keeps everything typed; on the lower
    // pages FormShow chooses the parents again and resets the code, while the name text stays.
    TFAccCode_NE dialog(connection, userCode, owner);
    const QString formName =
        owner && !owner->objectName().isEmpty() ? owner->objectName() : dialog.objectName();
    for (;;) {
        dialog.setActivePage(page);
        dialog.FormKind = 0;
        if (dialog.ShowModal() != QDialog::Accepted)
            return false;
        const TFormValue v = dialog.GetEnteredAccount();
        const bool group = page == TFAccCode_NE::TbGrouh;
        ServerCall call{formName, u"New_Acc_Code;1"_s};
        call.params = {
            {u"L_Bedeh"_s, QVariant::fromValue(v.SelectedL_Bedeh)},
            {u"L_Bestan"_s, QVariant::fromValue(v.SelectedL_Bestan)},
            {u"Can_Child"_s, v.SelectedCan_Child},
            {u"ReadOnly"_s, v.SeletedReadOnly},
            {u"Acc_Code"_s, v.SelectedAccCode},
            {u"Acc_Name"_s, v.SelectedAccName},
            // A group carries its type and balance nature; the accounts below it take them from the group.
            {u"Status"_s, group ? QVariant(v.SelectedStatus) : QVariant(QMetaType::fromType<QString>())},
            {u"Acc_Type"_s, group ? QVariant(int(v.SelectedAcc_Type)) : QVariant(QMetaType::fromType<int>())},
        };
        // Only a taken code is worth a message; any other failure is logged and the dialog comes back.
        call.errorText = [](const engine::EngineError& e) {
            return ErrorNames(e, u"PK_Accounting_Code"_s)
                       ? u"کد حساب نمي توان تکراري باشد.لطفا"_s + kQuote + u" دوباره سعي فرماييد "_s
                       : QString();
        };
        call.connection = connection;
        const CallOutcome outcome = RunServerCall(call);
        if (outcome.failed()) {
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            continue;
        }
        // A call that went through can still carry a refusal, so the account exists only if the
        // procedure's own answer says so. In the switch, break leads to another round and return
        // ends the whole attempt.
        const int message = outcome.output(u"Message"_s).toInt();
        switch (message) {
        case sa::AccountCreated:
            ShowInfoMessage(u"کد جديد ايجاد شد"_s);
            if (newCode)
                *newCode = v.SelectedAccCode;
            return true;
        case sa::AccountBadLength:
            ShowInfoMessage(u"طول کد صحيح نمي باشد . لطفا"_s + kQuote + u" دوباره سعي فرماييد"_s);
            break;
        case sa::AccountParentPosted:
            ShowInfoMessage(
                u"سطح قبلي اين حساب داراي کارکرد است و نمي توان براي اين سطح حساب جديدي ايجاد کرد"_s);
            // For a detail account this refusal ends the attempt; on the other pages the dialog
            // comes back so that another parent can be chosen.
            if (page == TFAccCode_NE::TbTafzil)
                return false;
            break;
        case sa::AccountInternalError:
            ShowInfoMessage(u"خطا 100"_s);
            break;
        case sa::AccountNoParent:
            ShowInfoMessage(u"براي کد حساب شما والدي ايجاد نگرديده"_s);
            break;
        case sa::AccountParentChildless:
            ShowInfoMessage(u"براي اين کد داشتن زير سطح تعريف نشده است"_s);
            break;
        default:
            return false;
        }
    }
}
