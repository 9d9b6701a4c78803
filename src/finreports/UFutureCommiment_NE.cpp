/*
 * Edits one commitment in a modal dialog and turns the result into parameters for the database.
 * The constructor loads the type list and sets today's date; after that fill() can load an
 * existing commitment and fixParty() can lock the party. Enter leads through the fields by a fixed
 * route in enterFrom(), driven by the event filter installed on each input. Confirming goes
 * through ValidateCommitment(), which accepts the dialog only when its checks pass, and values()
 * then collects the fields for commitmentParams().
 */
#include "UFutureCommiment_NE.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

constexpr int kCommitmentTypeKind = 15; // Defined_Value.Kind of the commitment types
const QString kDateText = u"تاريخ را بصورت صحيح وارد نمائيد"_s;

bool validDate(const QLineEdit* box)
{
    return IsValidSolarDate(box->text().trimmed());
}

} // namespace

// Builds one set of names for both statements, which differ only in the last entry: a new row gets
// PreID 0, while an edit of row 12 gets FC_RowID 12 and no PreID. The state field of the values is
// not among the parameters.
engine::Params commitmentParams(const CommitmentValues& v, bool insert)
{
    // A null that still carries the string type, so an empty description is bound as a null text
    // and not as an untyped value. Only a truly empty text becomes null; blanks are kept.
    const QVariant nullText(QMetaType::fromType<QString>());
    engine::Params p{
        {u"FC_RagDate"_s, v.registered.trimmed()},
        {u"FC_GCode"_s, v.partyCode.trimmed()},
        {u"FC_GName"_s, v.partyName.trimmed()},
        {u"CommimentKind"_s, v.kind},
        {u"CommimentType_DefValue"_s, v.type.isNull() ? QVariant() : QVariant(v.type.toLongLong())},
        {u"CommimentDesc"_s, v.description.isEmpty() ? nullText : QVariant(v.description)},
        {u"CommimentDate"_s, v.due.trimmed()},
        {u"CommimentPrice"_s, QVariant::fromValue(v.price)}};
    if (insert)
        p.insert(u"PreID"_s, 0);
    else
        p.insert(u"FC_RowID"_s, v.rowId);
    return p;
}

TFFutureCommiment_NE::TFFutureCommiment_NE(TMSConnection* connection, QWidget* owner)
    : QDialog(owner), m_connection(connection)
{
    setObjectName(u"FFutureCommiment_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح تعهدات"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    // Makes a masked date box with the event filter in place; the filter is what gives it the
    // Enter handling and the date check on leaving.
    const auto dateBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setLayoutDirection(Qt::LeftToRight);
        box->setInputMask(u"9999/99/99;_"_s);
        box->installEventFilter(this);
        return box;
    };
    CX_Date = dateBox("CX_Date");
    fields->addRow(u"تاريخ ثبت :"_s, CX_Date);
    auto* party = new QHBoxLayout;
    BE_GCode = new QLineEdit(this);
    BE_GCode->setObjectName(u"BE_GCode"_s);
    // The code cannot be typed. It comes from the picker, fill() or fixParty(), while the name
    // next to it stays free for a party without a code.
    BE_GCode->setReadOnly(true);
    BE_GCode->installEventFilter(this);
    BE_GCodeButton = new QToolButton(this);
    BE_GCodeButton->setText(u"+"_s);
    BE_GCodeButton->setToolTip(u"F2"_s);
    party->addWidget(BE_GCode, 1);
    party->addWidget(BE_GCodeButton);
    fields->addRow(u"کد طرف حساب :"_s, party);
    Cx_GName = new QLineEdit(this);
    Cx_GName->setObjectName(u"Cx_GName"_s);
    // The limit applies to setText() as well, so a longer name from the picker or fill() is cut at
    // 60 characters.
    Cx_GName->setMaxLength(60);
    Cx_GName->installEventFilter(this);
    fields->addRow(u"نام طرف حساب :"_s, Cx_GName);
    auto* nature = new QGroupBox(u" ماهييت تعهد "_s, this);
    auto* natureLayout = new QHBoxLayout(nature);
    Rz_TU = new QRadioButton(u"تعهد شخص به ما"_s, nature);
    RZ_TO = new QRadioButton(u"تعهد ما به شخص"_s, nature);
    // One nature is checked from the start and the two buttons exclude each other within the group
    // box, so values() can test Rz_TU alone.
    Rz_TU->setChecked(true);
    Rz_TU->installEventFilter(this);
    RZ_TO->installEventFilter(this);
    natureLayout->addWidget(Rz_TU);
    natureLayout->addWidget(RZ_TO);
    fields->addRow(nature);
    auto* type = new QHBoxLayout;
    L_Kind = new QComboBox(this);
    L_Kind->setObjectName(u"L_Kind"_s);
    L_Kind->installEventFilter(this);
    SpeedButton4 = new QToolButton(this);
    SpeedButton4->setText(u"+"_s);
    SpeedButton4->setToolTip(u"( Insert )"_s);
    type->addWidget(L_Kind, 1);
    type->addWidget(SpeedButton4);
    fields->addRow(u"نوع تعهد :"_s, type);
    Cx_RunDate = dateBox("Cx_RunDate");
    fields->addRow(u"تاريخ اجرا :"_s, Cx_RunDate);
    Cx_Price = new AmountEdit(this);
    Cx_Price->setObjectName(u"Cx_Price"_s);
    Cx_Price->setValue(Currency());
    Cx_Price->installEventFilter(this);
    fields->addRow(u"مبلغ تعهد :"_s, Cx_Price);
    Cx_Desc = new QPlainTextEdit(this);
    Cx_Desc->setObjectName(u"Cx_Desc"_s);
    // Tab moves on to the next field instead of putting a tab character into the description.
    Cx_Desc->setTabChangesFocus(true);
    Cx_Desc->installEventFilter(this);
    fields->addRow(u"شــــرح :"_s, Cx_Desc);
    root->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    dxButton1 = new QPushButton(u"انصراف  Esc"_s, this);
    buttons->addStretch();
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    root->addLayout(buttons);

    connect(dxButton2, &QPushButton::clicked, this, [this] { ValidateCommitment(); });
    connect(dxButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BE_GCodeButton, &QToolButton::clicked, this, [this] { chooseParty(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { newType(); });
    // The OK button names Ctrl+S; Ctrl+P confirms as well.
    for (const char* keys : {"Ctrl+S", "Ctrl+P"})
        addFormShortcut(this, QKeySequence(QString::fromLatin1(keys)), [this] { ValidateCommitment(); });
    // The types must be in the box before the caller runs fill(), which selects the commitment's
    // type by looking it up there.
    loadTypes();
    // A new commitment is registered today; fill() gives an edited one its own date.
    CX_Date->setText(DateToSolarStr(QDate::currentDate()));
}

void TFFutureCommiment_NE::loadTypes()
{
    // Remembered before clear() drops the items and their data, so that a reload keeps the user's
    // choice.
    const QVariant chosen = L_Kind->currentData();
    L_Kind->clear();
    // Item 0 is blank with null data and stands for "no type"; the fallbacks to index 0 here and
    // in fill() rely on it.
    L_Kind->addItem(QString(), QVariant());
    const engine::ResultSet types =
        m_connection->engineConnection().query(uR"sql(
        SELECT ID, Note FROM Defined_Value WHERE Kind = :Kind ORDER BY Num, ID)sql"_s,
                                               {{u"Kind"_s, kCommitmentTypeKind}});
    for (const engine::Row& t : types.rows)
        L_Kind->addItem(t[1].toString(), t[0].toLongLong());
    // A type that is no longer listed gives -1, and the max() below turns that into the blank
    // item. With IDs 3 and 7 loaded, a remembered 7 selects index 2, a remembered 9 index 0.
    const int at = chosen.isNull() ? -1 : L_Kind->findData(chosen.toLongLong());
    L_Kind->setCurrentIndex(std::max(at, 0));
}

// Puts only what has a field on screen into the dialog. The row id and the state are not kept, so
// the caller has to hold on to them.
void TFFutureCommiment_NE::fill(const CommitmentValues& v)
{
    CX_Date->setText(v.registered);
    BE_GCode->setText(v.partyCode);
    Cx_GName->setText(v.partyName);
    Cx_RunDate->setText(v.due);
    Cx_Price->setValue(v.price);
    Cx_Desc->setPlainText(v.description);
    (v.kind == u"TO"_s ? RZ_TO : Rz_TU)->setChecked(true);
    // Stored types are converted to the same 64-bit integer that loadTypes() attached to the
    // items, so that findData() compares like with like.
    const int at = v.type.isNull() ? 0 : L_Kind->findData(v.type.toLongLong());
    L_Kind->setCurrentIndex(std::max(at, 0));
}

void TFFutureCommiment_NE::fixParty(const QString& code, const QString& name)
{
    BE_GCode->setText(code);
    Cx_GName->setText(name);
    // The disabled code box doubles as the mark of a fixed party: chooseParty() refuses to run and
    // enterFrom() skips the party fields when they see it.
    BE_GCode->setEnabled(false);
    BE_GCodeButton->setEnabled(false);
    Cx_GName->setEnabled(false);
}

// rowId stays 0 and state "N", the defaults of the structure, since no field holds them. For an
// update the row's own id must be set before commitmentParams() is called.
CommitmentValues TFFutureCommiment_NE::values() const
{
    CommitmentValues v;
    v.registered = CX_Date->text().trimmed();
    v.partyCode = BE_GCode->text().trimmed();
    v.partyName = Cx_GName->text().trimmed();
    v.kind = Rz_TU->isChecked() ? u"TU"_s : u"TO"_s;
    // The blank item yields a null type, which commitmentParams() passes on as null.
    v.type = L_Kind->currentText().isEmpty() ? QVariant() : L_Kind->currentData();
    v.description = Cx_Desc->toPlainText();
    v.due = Cx_RunDate->text().trimmed();
    v.price = Cx_Price->value();
    return v;
}

// Stops at the first failing check with the focus on that field. The registration date, party name
// and execution date are required; the party code, type, amount and description are not tested, so
// a party known only by name is accepted.
bool TFFutureCommiment_NE::ValidateCommitment()
{
    if (!validDate(CX_Date)) {
        ShowInfoAndFocus(kDateText, CX_Date);
        return false;
    }
    if (Cx_GName->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"نام طرف حساب را وارد نمائيد."_s, Cx_GName);
        return false;
    }
    if (!validDate(Cx_RunDate)) {
        ShowInfoAndFocus(kDateText, Cx_RunDate);
        return false;
    }
    accept();
    return true;
}

void TFFutureCommiment_NE::chooseParty()
{
    if (!BE_GCode->isEnabled())
        return;
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.TabAccCodeEnabled = false;
    request.TabPersonnelEnabled = false;
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // A picker that is unavailable or cancelled leaves the present party untouched.
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    const int kind = answer.Selected_TH.TH_SelectedKind;
    // This answer empties both boxes after the message, even if a party was entered before.
    if (kind == SK_NonSelected) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        BE_GCode->clear();
        Cx_GName->clear();
        return;
    }
    // Kinds outside this range change nothing; code and name are replaced together, so they keep
    // describing the same party.
    if (kind >= SK_GuyCode && kind <= Sk_Sahamdaran) {
        BE_GCode->setText(answer.Selected_TH.TH_Code.trimmed());
        Cx_GName->setText(answer.Selected_TH.TH_Name.trimmed());
    }
}

void TFFutureCommiment_NE::newType()
{
    if (!IsFormOperationRegistered(kPickDefinedValueOperation)) {
        SayFunctionNotAvailable();
        return;
    }
    // Passes the kind, the current text and this dialog to the picker, and gets back the text of
    // the chosen type, or null when nothing was chosen.
    const QVariant chosen =
        CallFormOperation(kPickDefinedValueOperation, {kCommitmentTypeKind, L_Kind->currentText(),
                                                       QVariant::fromValue(static_cast<QObject*>(this))});
    if (chosen.isNull())
        return;
    // A type just created is not in the box yet, so the list is read again before the text is
    // searched. If the text is not found, the selection restored by loadTypes() stays.
    loadTypes();
    const int at = L_Kind->findText(chosen.toString().trimmed());
    if (at >= 0)
        L_Kind->setCurrentIndex(at);
}

void TFFutureCommiment_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts at the registration date, where the Enter route begins.
    CX_Date->setFocus();
}

bool TFFutureCommiment_NE::leaveDate(QLineEdit* box)
{
    if (validDate(box))
        return true;
    ShowInfoAndFocus(kDateText, box);
    return false;
}

// Route of the Enter key: registration date, party code, name, nature, execution date, type,
// amount, description, OK button. With a fixed party it goes from the registration date straight
// to the checked nature button, as the disabled fields cannot take the focus.
void TFFutureCommiment_NE::enterFrom(QWidget* from)
{
    QWidget* next = nullptr;
    if (from == CX_Date)
        next = BE_GCode->isEnabled() ? static_cast<QWidget*>(BE_GCode) : (Rz_TU->isChecked() ? Rz_TU : RZ_TO);
    else if (from == BE_GCode)
        next = Cx_GName;
    else if (from == Cx_GName)
        next = Rz_TU->isChecked() ? Rz_TU : RZ_TO;
    else if (from == Rz_TU || from == RZ_TO)
        next = Cx_RunDate;
    else if (from == Cx_RunDate)
        next = L_Kind;
    else if (from == L_Kind)
        next = Cx_Price;
    else if (from == Cx_Price)
        next = Cx_Desc;
    else if (from == Cx_Desc)
        next = dxButton2;
    // An invalid date keeps the focus in its box, after a message. Only Enter is checked this way;
    // leaving by Tab or mouse is caught by ValidateCommitment().
    if ((from == CX_Date || from == Cx_RunDate) && !leaveDate(static_cast<QLineEdit*>(from)))
        return;
    if (next)
        next->setFocus();
    // Opens the list at once, so a type can be picked with the arrow keys.
    if (next == L_Kind)
        L_Kind->showPopup();
}

bool TFFutureCommiment_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Enter is consumed here because a QDialog would otherwise press its default button from
        // any field. In the description only Shift+Return passes through and breaks the line;
        // Return alone and the keypad's Enter go on to the OK button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The keypad's Enter on the description still ends it; a plain Return breaks a line there.
            if (watched == Cx_Desc && key->key() == Qt::Key_Return && key->modifiers() & Qt::ShiftModifier)
                return false;
            enterFrom(widget);
            return true;
        }
        // Only the keypad's plus opens the picker; the plus of the main keys is passed on.
        if (watched == BE_GCode && (key->key() == Qt::Key_F2 ||
                                    (key->key() == Qt::Key_Plus && key->modifiers() & Qt::KeypadModifier))) {
            chooseParty();
            return true;
        }
        if (watched == L_Kind && (key->key() == Qt::Key_F2 || key->key() == Qt::Key_Insert)) {
            newType();
            return true;
        }
    }
    // The selection starts at the second character and is cut at the end of the text: of the ten
    // characters of a full date, the last nine are selected.
    if (event->type() == QEvent::FocusIn && watched == Cx_RunDate)
        Cx_RunDate->setSelection(1, 10);
    return QDialog::eventFilter(watched, event);
}

} // namespace finreports
