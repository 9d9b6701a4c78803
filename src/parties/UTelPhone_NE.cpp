/*
 * Builds and checks the entry dialog of the phone book; the opener reads the boxes after OK. The
 * constructor lays out the boxes, wires the keys and, when the database is connected, fills the
 * job groups through ReadJobGroups. OK and Ctrl+S both end in B_OkClick, which accepts only when
 * CheckInputs finds nothing wrong, so an accepted dialog has passed the checks. GuyCode has to be
 * set before that, because the duplicate searches use it to leave out the entry being changed.
 * IsEmptyBirthday and BirthdayValue also stand alone, so an opener can turn the birthday box into
 * the stored form.
 */
#include "UTelPhone_NE.h"

#include "base/SolarDate.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/AccountPicker.h"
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
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// The hyphen stands last in the brackets and so means itself, not a range. The star lets the
// pattern match an empty text, so an optional number can stay blank.
const QString kPhoneChars = u"[0-9-]*"_s;
// Mail boxes take Latin letters, the full stop and the at sign; web boxes also what an address needs.
const QString kMailChars = u"[A-Za-z0-9._@-]*"_s;
const QString kWebChars = u"[A-Za-z0-9._@:/~?=&%#+-]*"_s;
constexpr int kDftGuysAsnaf = 25; // the job groups' kind in the defined-values picker

// Runs a counting query with its values bound as parameters, so quotes in a typed name cannot
// break the SQL. A result without rows gives 0 through the default values, which the callers take
// as no duplicate. FDM1 and its connection must exist here.
int countOthers(const QString& sql, const engine::Params& p)
{
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(sql);
    for (auto it = p.begin(); it != p.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows().rows.value(0).value(0).toInt();
}

} // namespace

// With the slashes gone, an untouched mask leaves blanks or nothing, and both count as empty. A
// half-typed date such as "1403/  /  " leaves "1403" and is not empty, so CheckInputs goes on to
// judge it as a date.
bool IsEmptyBirthday(const QString& text)
{
    QString digits = text;
    digits.remove(u'/');
    return digits.trimmed().isEmpty() || text.trimmed() == u"0000/00/00";
}

QVariant BirthdayValue(const QString& solarText)
{
    // An empty date and an unreadable one give the same null, so a caller that must tell them
    // apart has to run CheckInputs first. The null carries the string type, matching the text
    // returned for a real date.
    if (IsEmptyBirthday(solarText) || !IsValidSolarDate(solarText.trimmed()))
        return QVariant(QMetaType::fromType<QString>());
    // The time part is fixed text in the format, so the value is midnight whatever time the
    // converted date carries.
    return SolarStrToDate(solarText.trimmed()).date().toString(u"yyyy-MM-dd 00:00:00"_s);
}

TFTelPhone_NE::TFTelPhone_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FTelPhone_NE"_s);
    setWindowTitle(u"مشخصات اشخاص "_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    E_NAME = NewLineBox(this, u"E_NAME"_s, 50);
    E_DATE_TAVALOD = NewLineBox(this, u"E_DATE_TAVALOD"_s);
    // The blank after the semicolon is the mask's filler for digits not yet typed; IsEmptyBirthday
    // relies on it when it trims.
    E_DATE_TAVALOD->setInputMask(u"9999/99/99; "_s);
    E_TEL_1 = NewLineBox(this, u"E_TEL_1"_s, 15, kPhoneChars);
    E_TEL_2 = NewLineBox(this, u"E_TEL_2"_s, 15, kPhoneChars);
    E_MOBIL = NewLineBox(this, u"E_MOBIL"_s, 15, kPhoneChars);
    E_FAX = NewLineBox(this, u"E_FAX"_s, 15, kPhoneChars);
    E_WEB = NewLineBox(this, u"E_WEB"_s, 50, kWebChars);
    E_MAIL = NewLineBox(this, u"E_MAIL"_s, 50, kMailChars);
    // The dialog runs right to left, but numbers, dates and addresses read left to right, so these
    // boxes are turned back.
    for (QLineEdit* box : {E_DATE_TAVALOD, E_TEL_1, E_TEL_2, E_MOBIL, E_FAX, E_WEB, E_MAIL})
        box->setLayoutDirection(Qt::LeftToRight);
    form->addRow(u"نام و فاميل:"_s, E_NAME);
    form->addRow(u"تاريخ تولد :"_s, E_DATE_TAVALOD);
    form->addRow(u"تلفن اول:"_s, E_TEL_1);
    form->addRow(u"هــــــمراه :"_s, E_MOBIL);
    form->addRow(u"تلفن دوم:"_s, E_TEL_2);
    form->addRow(u"فـــکس:"_s, E_FAX);
    form->addRow(u"سايــــــت:"_s, E_WEB);
    form->addRow(u"پست الکترونيک:"_s, E_MAIL);

    auto* work = new QGroupBox(u"محل کار"_s, this);
    auto* workForm = new QFormLayout(work);
    E_NAME_SHERKAT = NewLineBox(work, u"E_NAME_SHERKAT"_s, 50);
    ComboBox = new QComboBox(work);
    ComboBox->setObjectName(u"ComboBox"_s);
    BtnGroup = new QPushButton(u"..."_s, work);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(ComboBox, 1);
    groupRow->addWidget(BtnGroup);
    E_SHOGHL = NewLineBox(work, u"E_SHOGHL"_s, 50);
    E_TEL_SHERKAT = NewLineBox(work, u"E_TEL_SHERKAT"_s, 15, kPhoneChars);
    E_ADRESS_SHERKAT = NewLineBox(work, u"E_ADRESS_SHERKAT"_s, 220);
    workForm->addRow(u"نام :"_s, E_NAME_SHERKAT);
    workForm->addRow(u"گروه شغلي :"_s, groupRow);
    workForm->addRow(u"عنوان شغلي :"_s, E_SHOGHL);
    workForm->addRow(u"تلفن :"_s, E_TEL_SHERKAT);
    workForm->addRow(u"آدرس :"_s, E_ADRESS_SHERKAT);
    outer->addWidget(work);

    auto* home = new QGroupBox(u"منزل"_s, this);
    auto* homeForm = new QFormLayout(home);
    E_TEL_HOME = NewLineBox(home, u"E_TEL_HOME"_s, 15, kPhoneChars);
    E_ADRESS_HOME = NewLineBox(home, u"E_ADRESS_HOME"_s, 220);
    homeForm->addRow(u"تلفن :"_s, E_TEL_HOME);
    homeForm->addRow(u"آدرس :"_s, E_ADRESS_HOME);
    outer->addWidget(home);
    E_NOTE = NewLineBox(this, u"E_NOTE"_s, 245);
    auto* noteForm = new QFormLayout;
    noteForm->addRow(u"شرح :"_s, E_NOTE);
    outer->addLayout(noteForm);

    auto* buttons = new QHBoxLayout;
    B_Ok = new QPushButton(u"تأييد   Ctrl+S"_s, this);
    B_Cancel = new QPushButton(u"انصراف   Esc"_s, this);
    buttons->addStretch();
    buttons->addWidget(B_Ok);
    buttons->addWidget(B_Cancel);
    outer->addLayout(buttons);
    connect(B_Ok, &QPushButton::clicked, this, &TFTelPhone_NE::B_OkClick);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnGroup, &QPushButton::clicked, this, &TFTelPhone_NE::PickJobGroupClick);
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_S), [this] { B_OkClick(); });
    // The group box is a plain QComboBox, so its F2 key has to be caught from outside, in
    // eventFilter.
    ComboBox->installEventFilter(this);
    // Enter moves on in this order and confirms from the note.
    const QList<QWidget*> chain{E_NAME,
                                E_DATE_TAVALOD,
                                E_TEL_1,
                                E_MOBIL,
                                E_TEL_2,
                                E_FAX,
                                E_WEB,
                                E_MAIL,
                                E_NAME_SHERKAT,
                                ComboBox,
                                E_SHOGHL,
                                E_TEL_SHERKAT,
                                E_ADRESS_SHERKAT,
                                E_TEL_HOME,
                                E_ADRESS_HOME,
                                E_NOTE,
                                B_Ok};
    // The loop stops one short of the end so that chain[i + 1] exists. The cast gives null for the
    // combo box, which therefore gets no Enter step of its own.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget* next = chain[i + 1];
        if (auto* box = qobject_cast<QLineEdit*>(chain[i]))
            connect(box, &QLineEdit::returnPressed, this, [next] { next->setFocus(); });
    }
    // Without a connection the dialog still opens, with an empty group list.
    if (FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected())
        ReadJobGroups();
}

void TFTelPhone_NE::ReadJobGroups()
{
    // The text is saved before clear() drops the selection. It is kept as text, not as an index,
    // because a group may stand at another place after the new read.
    const QString keep = ComboBox->currentText();
    ComboBox->clear();
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(SELECT Note FROM Defined_Value WHERE Kind = 14 AND Typ = 0 ORDER BY Num, Note)sql"_s);
    q.open();
    for (q.first(); !q.eof(); q.next())
        ComboBox->addItem(q.fieldByName(u"Note"_s).asString());
    if (!keep.isEmpty())
        SelectJobGroup(keep);
    // Covers a list that has entries but no selection, for instance at first opening. A kept group
    // that is no longer in the table also leaves the box on an existing entry.
    if (ComboBox->currentIndex() < 0 && ComboBox->count() > 0)
        ComboBox->setCurrentIndex(0);
}

bool TFTelPhone_NE::SelectJobGroup(const QString& text)
{
    // The default search wants the whole text in the same case. When nothing matches, the current
    // choice stays as it was.
    const int i = ComboBox->findText(text.trimmed());
    if (i < 0)
        return false;
    ComboBox->setCurrentIndex(i);
    return true;
}

QString TFTelPhone_NE::JobGroup() const
{
    // An empty text means no group is chosen, which CheckInputs refuses.
    return ComboBox->currentIndex() < 0 ? QString() : ComboBox->currentText();
}

void TFTelPhone_NE::PickJobGroupClick()
{
    const QVariant chosen =
        CallFormOperation(kPickDefinedValueOperation, {kDftGuysAsnaf, ComboBox->currentText(),
                                                       QVariant::fromValue(static_cast<QObject*>(this))});
    // The groups are read again even when the picker returns nothing, and before the selection,
    // since SelectJobGroup can only find a text that the box already holds.
    ReadJobGroups();
    if (!chosen.isNull())
        SelectJobGroup(chosen.toString());
}

bool TFTelPhone_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        PickJobGroupClick();
        // Returning true ends the key press here, so the combo box does not also act on F2.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Needs an open connection, because two of the checks query the table. Required boxes are tested
// for content before their duplicates are searched.
bool TFTelPhone_NE::CheckInputs()
{
    const QString name = E_NAME->text().trimmed();
    if (name.isEmpty()) {
        ShowInfoAndFocus(u"نام شخص را وارد کنيد"_s, E_NAME);
        return false;
    }
    // The entry itself is never its own duplicate, in every edition.
    if (countOthers(uR"sql(
            SELECT COUNT(*) FROM TelePhone WHERE Name = :Name AND COALESCE(Mobile, '') = :Mobile
            AND AutoID <> :Id)sql"_s,
                    {{u"Name"_s, name}, {u"Mobile"_s, E_MOBIL->text().trimmed()}, {u"Id"_s, GuyCode}}) > 0) {
        // Name and mobile together make the duplicate: the same name with another mobile passes. A
        // NULL mobile in the table counts as an empty one, so two entries of one name without a
        // mobile do collide.
        ShowInfoAndFocus(u"نام شخص وارد شده تکراري مي باشد.لطفا دوباره وارد نمائيد."_s, E_NAME);
        return false;
    }
    const QString birthday = E_DATE_TAVALOD->text();
    // The birthday is optional; it is refused only when something was typed that is not a valid
    // date.
    if (!IsEmptyBirthday(birthday) && !IsValidSolarDate(birthday.trimmed())) {
        ShowInfoAndFocus(u"تاريخ تولد را درست وارد کنيد"_s, E_DATE_TAVALOD);
        return false;
    }
    const QString tel = E_TEL_1->text().trimmed();
    if (tel.isEmpty()) {
        ShowInfoAndFocus(u"تلفن را وارد کنيد"_s, E_TEL_1);
        return false;
    }
    // The first phone number must be unique by itself, whatever the name. With GuyCode at its
    // initial -1, the condition on AutoID leaves out no row that has a positive id.
    if (countOthers(uR"sql(SELECT COUNT(*) FROM TelePhone WHERE Tel_1 = :Tel AND AutoID <> :Id)sql"_s,
                    {{u"Tel"_s, tel}, {u"Id"_s, GuyCode}}) > 0) {
        ShowInfoAndFocus(u"شماره تلفن وارد شده تکراري است.لطفا دوباره وارد نمائيد."_s, E_TEL_1);
        return false;
    }
    const QString mail = E_MAIL->text().trimmed();
    // An address is optional and needs just an at sign; its other characters are limited by the
    // box's pattern.
    if (!mail.isEmpty() && !mail.contains(u'@')) {
        ShowInfoAndFocus(u"پست الکترونيک را درست وارد کنيد"_s, E_MAIL);
        return false;
    }
    if (JobGroup().isEmpty()) {
        ShowInfoAndFocus(u"گروه شغلي را درست انتخاب نماييد"_s, ComboBox);
        // The list drops down only when the dialog is on screen, so the check can also run on a
        // dialog that was not shown.
        if (isVisible())
            ComboBox->showPopup();
        return false;
    }
    return true;
}

void TFTelPhone_NE::B_OkClick()
{
    if (CheckInputs())
        accept();
}

} // namespace parties
