/*
 * Collects a new cheque book in a dialog: the leaf count, first serial and optional prefix and
 * suffix go to generateChequeSerials, and the result fills a grid whose cells can still be edited.
 * OkClick takes its serials from that grid and not from the input boxes, so a change to the boxes
 * counts only after generating again. The m_closing flag tells reject() that leaving is already
 * settled and needs no question. While the help panel is shown the entry panel is disabled, and
 * keyPressEvent reads that state to decide which keys work.
 */
#include "UDasteCheqe_NE.h"

#include "ChequeSerials.h"

#include "core/ui/Dialogs.h"
#include "server/treasury/ChequeBooks.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

namespace
{

// An explicit layout direction stops the box from inheriting its parent's.
QLineEdit* serialBox(QWidget* parent, const QString& name, bool leftToRight)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (leftToRight)
        b->setLayoutDirection(Qt::LeftToRight);
    return b;
}

} // namespace

QString TFDasteCheqe_NE::CloseQuestionText()
{
    return u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s;
}

TFDasteCheqe_NE::TFDasteCheqe_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FDasteCheqe_NE"_s);
    setWindowTitle(u"ايجاد دسته چك"_s);
    auto* root = new QVBoxLayout(this);
    PnlTitle = new QLabel(this);
    root->addWidget(PnlTitle);

    PnlEntry = new QWidget(this);
    auto* entry = new QVBoxLayout(PnlEntry);
    auto* form = new QFormLayout;
    EdDCheqeNo = serialBox(PnlEntry, u"EdDCheqeNo"_s, true);
    EdDCheqeNo->setMaxLength(50);
    EdPageNum = serialBox(PnlEntry, u"EdPageNum"_s, true);
    // Up to four digits, so 9999 at most; an empty box also passes, which is why OkClick tests for
    // it.
    EdPageNum->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,4}"_s), EdPageNum));
    EdSerial = serialBox(PnlEntry, u"EdSerial"_s, true);
    // Twenty digits can exceed a 64-bit integer (99999999999999999999 does), so the serial is
    // handed on as text.
    EdSerial->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,20}"_s), EdSerial));
    ChPrefix = new QCheckBox(u"شماره قبل از سريال"_s, PnlEntry);
    EdPrefix = serialBox(PnlEntry, u"EdPrefix"_s, true);
    // Stays disabled until its tick box is ticked; the toggled handler below switches it.
    EdPrefix->setEnabled(false);
    ChSuffix = new QCheckBox(u"شماره بعد از سريال"_s, PnlEntry);
    EdSuffix = serialBox(PnlEntry, u"EdSuffix"_s, true);
    EdSuffix->setEnabled(false);
    form->addRow(u"شماره دسته چك :"_s, EdDCheqeNo);
    form->addRow(u"تــعداد بــــرگه :"_s, EdPageNum);
    form->addRow(ChPrefix, EdPrefix);
    form->addRow(u"شماره سريال :"_s, EdSerial);
    form->addRow(ChSuffix, EdSuffix);
    entry->addLayout(form);
    GridSerials = new QTableWidget(0, 1, PnlEntry);
    GridSerials->setObjectName(u"GridSerials"_s);
    GridSerials->setHorizontalHeaderLabels({u"شماره سريال"_s});
    GridSerials->horizontalHeader()->setStretchLastSection(true);
    entry->addWidget(GridSerials, 1);
    auto* buttons = new QHBoxLayout;
    BtnGenerate = new QPushButton(u"تولید  F2"_s, PnlEntry);
    BtnReset = new QPushButton(u"از نو  F3"_s, PnlEntry);
    BtnHelp = new QPushButton(u"راهنما   Ctrl+F1"_s, PnlEntry);
    BtnOk = new QPushButton(u"تائيد     Ctrl+S"_s, PnlEntry);
    BtnCancel = new QPushButton(u"انصراف    Esc"_s, PnlEntry);
    for (QPushButton* b : {BtnGenerate, BtnReset, BtnHelp, BtnOk, BtnCancel}) {
        // Dialog buttons are auto-default unless told otherwise, and Enter could then press one of
        // them; here Enter is meant to walk through the boxes.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    entry->addLayout(buttons);
    root->addWidget(PnlEntry);

    PnlHelp = new QWidget(this);
    auto* help = new QVBoxLayout(PnlHelp);
    auto* helpText =
        new QLabel(u"شماره هر چك از سه قسمت ساخته مي شود، مانند 18593/178010/18 :\n"
                   u"قسمت اول (18593/) شماره قبل از سريال است كه يك بار وارد مي شود،\n"
                   u"قسمت مياني (178010) شماره سريال است كه از برگه اي به برگه بعد يكي افزوده مي شود،\n"
                   u"و قسمت آخر (/18) شماره بعد از سريال است."_s,
                   PnlHelp);
    helpText->setWordWrap(true);
    help->addWidget(helpText);
    BtnHelpBack = new QPushButton(u"بازگشت"_s, PnlHelp);
    help->addWidget(BtnHelpBack);
    PnlHelp->hide();
    root->addWidget(PnlHelp);

    connect(ChPrefix, &QCheckBox::toggled, this, [this](bool on) {
        EdPrefix->setEnabled(on);
        if (on)
            EdPrefix->setFocus();
    });
    connect(ChSuffix, &QCheckBox::toggled, this, [this](bool on) {
        EdSuffix->setEnabled(on);
        if (on)
            EdSuffix->setFocus();
    });
    connect(BtnGenerate, &QPushButton::clicked, this, [this] { GenerateClick(); });
    connect(BtnReset, &QPushButton::clicked, this, [this] { ResetClick(); });
    connect(BtnHelp, &QPushButton::clicked, this, [this] { HelpClick(); });
    connect(BtnHelpBack, &QPushButton::clicked, this, [this] { HelpBackClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    // "انصراف" closes without the question.
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        m_closing = true;
        QDialog::reject();
    });
    // The grid is left out, so Enter keeps its usual table behaviour there.
    for (QWidget* w :
         {static_cast<QWidget*>(EdDCheqeNo), static_cast<QWidget*>(EdPageNum),
          static_cast<QWidget*>(ChPrefix), static_cast<QWidget*>(EdPrefix), static_cast<QWidget*>(EdSerial),
          static_cast<QWidget*>(ChSuffix), static_cast<QWidget*>(EdSuffix)})
        w->installEventFilter(this);
    EdDCheqeNo->setFocus();
}

bool TFDasteCheqe_NE::GenerateClick()
{
    ChequeSerialRequest request;
    // An empty box gives 0 here, and the generator decides what to do with it.
    request.count = EdPageNum->text().trimmed().toInt();
    request.serial = EdSerial->text().trimmed();
    // Taken untrimmed, unlike the serial. The tick state travels separately, so text left in an
    // unticked box is sent along but marked as unused.
    request.prefix = EdPrefix->text();
    request.prefixUsed = ChPrefix->isChecked();
    request.suffix = EdSuffix->text();
    request.suffixUsed = ChSuffix->isChecked();
    const ChequeSerials made = generateChequeSerials(request);
    if (!made.ok()) {
        // The serial box takes the focus for refusals without a case of their own, such as
        // TooLong.
        QWidget* focus = EdSerial;
        switch (made.refusal) {
        case ChequeSerialRefusal::NoCount:
            focus = EdPageNum;
            break;
        case ChequeSerialRefusal::NoPrefix:
            focus = EdPrefix;
            break;
        case ChequeSerialRefusal::NoSuffix:
            focus = EdSuffix;
            break;
        case ChequeSerialRefusal::Ampersand:
            // The prefix is blamed only if it is ticked and holds the sign. With an unticked
            // prefix "1&" and a ticked suffix "&2", the focus goes to the suffix.
            focus = request.prefix.contains(u'&') && request.prefixUsed ? EdPrefix : EdSuffix;
            break;
        default:
            break;
        }
        ShowInfoAndFocus(chequeSerialRefusalText(made.refusal), focus);
        return false;
    }
    // Dropping to zero rows first discards the old items, including serials edited by hand.
    GridSerials->setRowCount(0);
    GridSerials->setRowCount(int(made.serials.size()));
    for (int i = 0; i < made.serials.size(); ++i) {
        auto* item = new QTableWidgetItem(made.serials[i]);
        item->setData(Qt::UserRole, i + 1); // the hidden leaf number
        GridSerials->setItem(i, 0, item);
    }
    GridSerials->setFocus();
    return true;
}

// The book number and leaf count are kept. Clearing a tick fires its toggled handler, which
// disables the matching box again.
void TFDasteCheqe_NE::ResetClick()
{
    EdPrefix->clear();
    EdSerial->clear();
    EdSuffix->clear();
    ChPrefix->setChecked(false);
    ChSuffix->setChecked(false);
    GridSerials->setRowCount(0);
}

void TFDasteCheqe_NE::HelpClick()
{
    // Disabling the panel blocks its boxes and buttons together, and also makes keyPressEvent
    // treat Esc as the way back from help.
    PnlEntry->setEnabled(false);
    PnlHelp->show();
    BtnHelpBack->setFocus();
}

void TFDasteCheqe_NE::HelpBackClick()
{
    PnlHelp->hide();
    PnlEntry->setEnabled(true);
}

QStringList TFDasteCheqe_NE::serials() const
{
    QStringList out;
    // A cell may have no item at all, hence the null test. Blank rows are skipped, so ten rows
    // with one cleared give nine serials, and positions in the result need not match grid rows.
    for (int r = 0; r < GridSerials->rowCount(); ++r)
        if (const QTableWidgetItem* item = GridSerials->item(r, 0); item && !item->text().trimmed().isEmpty())
            out << item->text().trimmed();
    return out;
}

bool TFDasteCheqe_NE::OkClick()
{
    if (EdDCheqeNo->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"شماره دسته چك را وارد نمائيد."_s, EdDCheqeNo);
        return false;
    }
    if (EdPageNum->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"تعداد برگه دسته چك را وارد نمائيد."_s, EdPageNum);
        return false;
    }
    if (GridSerials->rowCount() == 0) {
        ShowInfoAndFocus(u"شما هيچ سريالي براي دسته چك تعريف نكرده ايد."_s, EdSerial);
        return false;
    }
    // A serial typed into the grid is held to what the generator holds it to.
    for (const QString& s : serials())
        if (s.size() > server::treasury::kChequeSerialLength || s.contains(u'&')) {
            // A serial that is both too long and contains the sign is reported for the sign. It
            // matters because "&" separates the serials in StrOfSerials.
            ShowInfoAndFocus(chequeSerialRefusalText(s.contains(u'&') ? ChequeSerialRefusal::Ampersand
                                                                      : ChequeSerialRefusal::TooLong),
                             GridSerials);
            return false;
        }
    // A cell still being edited is committed by leaving it.
    GridSerials->setCurrentItem(nullptr);
    StrOfSerials = joinChequeSerials(serials());
    m_closing = true;
    accept();
    return true;
}

// Only a typed book number triggers the question; other entries alone are dropped without asking.
// Any answer but yes keeps the dialog open with its contents.
bool TFDasteCheqe_NE::EscClick()
{
    if (!EdDCheqeNo->text().trimmed().isEmpty() &&
        AskMessage(CloseQuestionText(), MsgWarning, MbYesNo) != MrYes)
        return false;
    m_closing = true;
    QDialog::reject();
    return true;
}

// QDialog also comes here when the window is closed from its title bar, so that route asks the
// same question as Esc. EscClick calls the base version directly, which avoids coming back into
// this override.
void TFDasteCheqe_NE::reject()
{
    if (m_closing) {
        QDialog::reject();
        return;
    }
    EscClick();
}

void TFDasteCheqe_NE::keyPressEvent(QKeyEvent* event)
{
    // The keys work only while the entry panel is enabled, not while the help is shown.
    if (!PnlEntry->isEnabled()) {
        if (event->key() == Qt::Key_Escape)
            HelpBackClick();
        return;
    }
    // The keypad flag is removed because the comparisons below are exact and would fail with it
    // set.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F2) {
        GenerateClick();
        return;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F3) {
        ResetClick();
        return;
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_F1) {
        HelpClick();
        return;
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_S) {
        OkClick();
        return;
    }
    // Esc is not handled above: the base class turns it into reject(), which leads to EscClick.
    QDialog::keyPressEvent(event);
}

// Sees Enter before the watched box does. Returning true consumes the key, so it goes no further;
// other keys return false and reach the box as usual.
bool TFDasteCheqe_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter in the suffix box, or in its tick box when not ticked, generates; elsewhere it moves on.
    if (watched == EdSuffix || (watched == ChSuffix && !ChSuffix->isChecked())) {
        GenerateClick();
        return true;
    }
    // No tab order is set, so this follows creation order: the serial comes before the prefix tick
    // box, although the form shows it after. Disabled boxes are skipped.
    focusNextChild();
    return true;
}

} // namespace treasury
