/*
 * Edits one cheque print layout in memory and leaves the storing to its caller. The constructor
 * builds the entries into one array indexed by LayoutEntry and the font widgets into arrays
 * indexed by ChequeBox, and fillFrom loads an existing layout into them. An event filter turns
 * focus changes into guide drawings and Enter into movement through the form. SaveClick only
 * checks the entries and accepts; after that the caller reads layoutParams for a new layout or
 * boxParams for a changed one. Ways of closing share m_closing, which decides whether reject asks
 * first.
 */
#include "U_PrintCheqeList_NE.h"

#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using server::treasury::ChequeBox;

namespace treasury
{

namespace
{

// Indexed by LayoutEntry, so the order here has to match that enumeration; a name out of place
// would label the wrong entry.
const char* const kEntryNames[kLayoutEntryCount] = {
    "T_BankName", "T_ChName", "T_ChL", "T_ChW", "T_VajhT", "T_VajhL", "T_VajhW", "T_DT",   "T_DL",  "T_DW",
    "T_PT",       "T_PL",     "T_PW",  "T_DPT", "T_DPL",   "T_DPW",   "T_DesT",  "T_DesL", "T_DesW"};

// Indexed by the ChequeBox value, not by the row in which a box appears on the form.
const QString kBoxCaptions[5] = {u"  در وجه  "_s, u"  تاريخ  "_s, u"  مبلغ به عدد  "_s, u"  قيمت به حروف  "_s,
                                 u"   توضيحات   "_s};

// Font parameter names: the payee's are spelled "inVajh".
QString fontParam(const QString& prefix, ChequeBox b)
{
    // With the prefix FN_ the payee gives FN_inVajh. The distance parameters do not pass through
    // here and use chequeBoxSuffix for the payee as well.
    return b == ChequeBox::InVajh ? prefix + u"inVajh"_s : prefix + server::treasury::chequeBoxSuffix(b);
}

// Keeps blank apart from zero: " 12 " gives 12, "0" gives 0, and blanks alone give a null
// QVariant.
QVariant intOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.toInt());
}

} // namespace

TF_PrintCheqeList_NE::TF_PrintCheqeList_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"F_PrintCheqeList_NE"_s);
    setWindowTitle(u"مشخصات چاپ چك"_s);
    auto* root = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    for (int i = 0; i < kLayoutEntryCount; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(kEntryNames[i]));
        box->installEventFilter(this);
        m_entries[i] = box;
        // Relies on LayoutEntry placing the bank and cheque names before ChequeLength and only
        // numeric entries from there on.
        if (i >= int(LayoutEntry::ChequeLength)) {
            // Distances: at most three digits, left to right.
            box->setMaxLength(3);
            // The pattern accepts empty text as well as 0 to 999, so an entry left blank is a
            // matter for the checks at save time.
            box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}"_s), box));
            box->setLayoutDirection(Qt::LeftToRight);
        }
    }
    T_BankName = entryBox(LayoutEntry::BankName);
    T_BankName->setReadOnly(true);
    T_ChName = entryBox(LayoutEntry::ChequeName);
    T_ChL = entryBox(LayoutEntry::ChequeLength);
    T_ChW = entryBox(LayoutEntry::ChequeWidth);
    head->addRow(u"نام بانك :"_s, T_BankName);
    head->addRow(u"نام تعريفي چك :"_s, T_ChName);
    head->addRow(u"طول چك :"_s, T_ChL);
    head->addRow(u"عرض چك :"_s, T_ChW);
    BtnPicture = new QPushButton(u"فراخواني تصوير "_s, this);
    BtnPicture->installEventFilter(this);
    ImgCheqe = new QLabel(this);
    ImgCheqe->setFixedSize(200, 70);
    ImgCheqe->setScaledContents(true);
    head->addRow(BtnPicture, ImgCheqe);
    root->addLayout(head);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"طول"_s, this), 0, 1);
    boxes->addWidget(new QLabel(u"فاصله از بالا"_s, this), 0, 2);
    boxes->addWidget(new QLabel(u"فاصله از چپ"_s, this), 0, 3);
    boxes->addWidget(new QLabel(u"قلم"_s, this), 0, 4);
    // The order of the rows is the order Enter moves through: amount, date, payee, words, description.
    const ChequeBox order[] = {ChequeBox::Price, ChequeBox::Date, ChequeBox::InVajh, ChequeBox::DPrice,
                               ChequeBox::DDate};
    int row = 1;
    for (ChequeBox b : order) {
        // The arrays take the enumeration's value while row counts the screen position, so rows
        // can be reordered without touching the indexes.
        const int i = int(b);
        const BoxEntries e = boxEntries(b);
        boxes->addWidget(new QLabel(kBoxCaptions[i], this), row, 0);
        boxes->addWidget(entryBox(e.length), row, 1);
        boxes->addWidget(entryBox(e.top), row, 2);
        boxes->addWidget(entryBox(e.left), row, 3);
        FontName[i] = new QLineEdit(this);
        // The font is picked in a dialog, not typed; the event filter on the name box opens that
        // dialog on Enter.
        FontName[i]->setReadOnly(true);
        FontName[i]->installEventFilter(this);
        FontSize[i] = new QLineEdit(this);
        FontSize[i]->setReadOnly(true);
        FontSize[i]->setMaximumWidth(40);
        BtnFontName[i] = new QPushButton(u"..."_s, this);
        BtnFontSize[i] = new QPushButton(u"..."_s, this);
        auto* font = new QHBoxLayout;
        font->addWidget(FontName[i], 1);
        font->addWidget(BtnFontName[i]);
        font->addWidget(FontSize[i]);
        font->addWidget(BtnFontSize[i]);
        boxes->addLayout(font, row, 4);
        connect(BtnFontName[i], &QPushButton::clicked, this, [this, b] { ChooseBoxFont(b, false); });
        connect(BtnFontSize[i], &QPushButton::clicked, this, [this, b] { ChooseBoxFont(b, true); });
        ++row;
    }
    root->addLayout(boxes);

    PnlSample = new QWidget(this);
    PnlSample->setFixedSize(459, 145);
    ImgSample = new QLabel(PnlSample);
    // The sample sits at 41,4 inside the 459 by 145 panel, which leaves 24 pixels at its right and
    // 6 below. The frame and the line are children of the panel, so their rectangles count from
    // the panel's corner and not from the sample's.
    ImgSample->setGeometry(41, 4, 394, 135);
    ImgSample->setScaledContents(true);
    ImgSample->setFrameShape(QFrame::Box);
    ShpFrame = new QWidget(PnlSample);
    ShpFrame->setStyleSheet(u"border: 2px solid red;"_s);
    // Lets a plain QWidget paint the border given in its style sheet.
    ShpFrame->setAttribute(Qt::WA_StyledBackground);
    ShpFrame->hide();
    ShpLine = new QWidget(PnlSample);
    ShpLine->setStyleSheet(u"background: red;"_s);
    ShpLine->setAttribute(Qt::WA_StyledBackground);
    ShpLine->hide();
    root->addWidget(PnlSample, 0, Qt::AlignHCenter);
    root->addWidget(new QLabel(u"تمامي فاصله ها به ميلي متر مي باشد."_s, this));

    auto* buttons = new QHBoxLayout;
    BtnSave = new QPushButton(u"ثبت    Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"انصراف    Ecs"_s, this);
    for (QPushButton* b : {BtnSave, BtnCancel}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    BlinkTimer = new QTimer(this);
    BlinkTimer->setInterval(kGuideBlinkMs);
    // isHidden reads the frame's own flag, not whether its parents are on screen, so each tick
    // simply reverses the last one.
    connect(BlinkTimer, &QTimer::timeout, this, [this] { ShpFrame->setVisible(ShpFrame->isHidden()); });
    connect(BtnPicture, &QPushButton::clicked, this, [this] { ChoosePicture(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        // With the flag set the dialog closes without the question that Esc asks.
        m_closing = true;
        QDialog::reject();
    });
    // The bank name comes first in the tab order but is read-only, so typing starts at the
    // cheque's name.
    T_ChName->setFocus();
}

LayoutEntries TF_PrintCheqeList_NE::entries() const
{
    LayoutEntries out;
    for (int i = 0; i < kLayoutEntryCount; ++i)
        out.values[i] = m_entries[i]->text();
    return out;
}

bool TF_PrintCheqeList_NE::SaveClick()
{
    // Any failure keeps the dialog open with the focus in the entry at fault, and nothing has been
    // marked as closing yet.
    if (const auto failure = checkChequeLayoutEntries(entries())) {
        ShowInfoAndFocus(failure->text, entryBox(failure->entry));
        return false;
    }
    m_closing = true;
    accept();
    return true;
}

// The bank name decides whether to ask, not a comparison of values. The list fills it in before
// running the editor, so an untouched form asks too.
bool TF_PrintCheqeList_NE::EscClick()
{
    if (!T_BankName->text().trimmed().isEmpty() &&
        AskMessage(u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s, MsgWarning,
                   MbYesNo) != MrYes)
        return false;
    m_closing = true;
    QDialog::reject();
    return true;
}

// QDialog sends both the Esc key and the window's close button here. When the question is not
// answered with Yes, the dialog stays open.
void TF_PrintCheqeList_NE::reject()
{
    if (m_closing) {
        QDialog::reject();
        return;
    }
    EscClick();
}

// Builds five parameters for each box: W_, T_ and L_ for length, top and left, FN_ and FS_ for the
// font. A blank distance goes out as null, except in the description, where it becomes 0.
engine::Params TF_PrintCheqeList_NE::boxParams() const
{
    engine::Params p;
    for (ChequeBox b : server::treasury::chequeBoxes()) {
        const QString s = server::treasury::chequeBoxSuffix(b);
        const BoxEntries e = boxEntries(b);
        const bool description = b == ChequeBox::DDate;
        // An empty description is stored as 0 distances and an empty font name.
        const auto distance = [&](LayoutEntry entry) {
            const QVariant v = intOrNull(entryBox(entry)->text());
            return description && v.isNull() ? QVariant(0) : v;
        };
        p.insert(u"W_"_s + s, distance(e.length));
        p.insert(u"T_"_s + s, distance(e.top));
        p.insert(u"L_"_s + s, distance(e.left));
        p.insert(fontParam(u"FN_"_s, b), FontName[int(b)]->text());
        const QVariant size = intOrNull(FontSize[int(b)]->text());
        // A blank font size becomes 10 for the description and 0 for the other boxes. A
        // description left wholly blank is therefore sent as 0, 0, 0, an empty font name and 10.
        p.insert(fontParam(u"FS_"_s, b), size.isNull() ? QVariant(description ? 10 : 0) : size);
    }
    return p;
}

// Meant to be read after the dialog was accepted: toInt turns a blank size into 0, which the
// caller could not tell from a typed 0.
engine::Params TF_PrintCheqeList_NE::layoutParams() const
{
    engine::Params p = boxParams();
    p.insert(u"C_Name"_s, T_ChName->text().trimmed());
    p.insert(u"C_Length"_s, T_ChL->text().trimmed().toInt());
    p.insert(u"C_Width"_s, T_ChW->text().trimmed().toInt());
    // The null still carries the QByteArray type, so the parameter is described as binary even
    // without a picture.
    p.insert(u"C_Pic"_s, picture.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(picture));
    return p;
}

void TF_PrintCheqeList_NE::fillFrom(const server::treasury::ChequeLayout& layout, const QString& bankName)
{
    T_BankName->setText(bankName);
    T_ChName->setText(layout.name);
    T_ChL->setText(QString::number(layout.length));
    T_ChW->setText(QString::number(layout.width));
    for (ChequeBox b : server::treasury::chequeBoxes()) {
        const auto& place = layout.box(b);
        const BoxEntries e = boxEntries(b);
        // A description stored as zeros was left empty.
        const bool empty = b == ChequeBox::DDate && place.length == 0 && place.top == 0 && place.left == 0;
        entryBox(e.length)->setText(empty ? QString() : QString::number(place.length));
        entryBox(e.top)->setText(empty ? QString() : QString::number(place.top));
        entryBox(e.left)->setText(empty ? QString() : QString::number(place.left));
        FontName[int(b)]->setText(place.fontName);
        FontSize[int(b)]->setText(QString::number(place.fontSize));
    }
    picture = layout.picture;
    QPixmap pixmap;
    // Bytes that do not decode stay in picture, and the image label is left empty.
    if (!picture.isEmpty() && pixmap.loadFromData(picture))
        ImgCheqe->setPixmap(pixmap);
    // Only the boxes of an existing layout change.
    for (QWidget* w :
         {static_cast<QWidget*>(T_ChName), static_cast<QWidget*>(T_ChL), static_cast<QWidget*>(T_ChW),
          static_cast<QWidget*>(T_BankName), static_cast<QWidget*>(BtnPicture)})
        w->setEnabled(false);
}

// The stored picture is the file's own bytes, not a re-encoded pixmap. It is replaced only after
// they decode, so a file that cannot be opened or is no image leaves the earlier picture in place.
// Only the second case shows a message.
bool TF_PrintCheqeList_NE::SetPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QPixmap pixmap;
    if (!pixmap.loadFromData(bytes)) {
        ShowInfoMessage(u"فايل انتخاب شده تصوير نيست."_s);
        return false;
    }
    picture = bytes;
    ImgCheqe->setPixmap(pixmap);
    // The amount is the first row of the box grid, so entry continues at its first column.
    entryBox(LayoutEntry::PriceLength)->setFocus();
    return true;
}

void TF_PrintCheqeList_NE::ChoosePicture()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filter only narrows what the file dialog lists; SetPictureFile judges the file by its
    // content.
    dialog.setNameFilter(u"Bitmaps (*.bmp)"_s);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetPictureFile(dialog.selectedFiles().front());
}

void TF_PrintCheqeList_NE::SetBoxFont(ChequeBox box, const QFont& font, bool sizeOnly)
{
    if (!sizeOnly)
        FontName[int(box)]->setText(font.family());
    // The size is kept as a whole number of points, so 11.5 becomes 12.
    FontSize[int(box)]->setText(QString::number(qRound(font.pointSizeF())));
}

void TF_PrintCheqeList_NE::ChooseBoxFont(ChequeBox box, bool sizeOnly)
{
    // The dialog opens on the box's present font, or on this dialog's own family when none is
    // chosen yet.
    QFont current(FontName[int(box)]->text().isEmpty() ? font().family() : FontName[int(box)]->text());
    // A blank or zero size is skipped because QFont accepts only point sizes above zero.
    if (const int size = FontSize[int(box)]->text().toInt(); size > 0)
        current.setPointSize(size);
    QFontDialog dialog(current, this);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    SetBoxFont(box, dialog.selectedFont(), sizeOnly);
}

void TF_PrintCheqeList_NE::showGuide(std::optional<LayoutEntry> entry)
{
    const LayoutGuide g = layoutGuide(entry);
    if (g.frame) {
        ShpFrame->setGeometry(*g.frame);
        ShpFrame->show();
        // Starting a running timer restarts its interval, so after a change of entry the frame
        // stays visible for a full blink period.
        BlinkTimer->start();
    } else {
        // Stopped before hiding, since another tick would bring the frame back.
        BlinkTimer->stop();
        ShpFrame->hide();
    }
    if (g.line) {
        // A line of no thickness is drawn two pixels wide.
        QRect r = *g.line;
        if (r.height() == 0)
            r.setHeight(2);
        if (r.width() == 0)
            r.setWidth(2);
        ShpLine->setGeometry(r);
        ShpLine->show();
    } else {
        ShpLine->hide();
    }
}

// Follows the blink, so it alternates while a guide is active; blinking gives the steady answer.
bool TF_PrintCheqeList_NE::frameShown() const
{
    return !ShpFrame->isHidden();
}

QRect TF_PrintCheqeList_NE::frameGeometry() const
{
    return ShpFrame->geometry();
}

QRect TF_PrintCheqeList_NE::lineGeometry() const
{
    return ShpLine->isHidden() ? QRect() : ShpLine->geometry();
}

bool TF_PrintCheqeList_NE::blinking() const
{
    return BlinkTimer->isActive();
}

bool TF_PrintCheqeList_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Stays empty when the focus went to a button or a font name box, and showGuide then gets
        // no entry.
        std::optional<LayoutEntry> entry;
        for (int i = 0; i < kLayoutEntryCount; ++i)
            if (watched == m_entries[i])
                entry = LayoutEntry(i);
        showGuide(entry);
        // The event is only observed; swallowing it would keep the widget from handling its own
        // focus.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (watched == BtnPicture) {
        ChoosePicture();
        return true;
    }
    for (int i = 0; i < 5; ++i)
        if (watched == FontName[i]) {
            // An empty name box asks for the family and size together, a filled one takes only the
            // size from the dialog. The focus moves on even when the dialog was cancelled.
            ChooseBoxFont(ChequeBox(i), !FontName[i]->text().isEmpty());
            focusNextChild();
            return true;
        }
    // Enter moves on when the focused box is not empty.
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->text().trimmed().isEmpty())
        return true;
    // Save and Cancel arrive here, as the picture button was handled above.
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        button->click();
        return true;
    }
    focusNextChild();
    return true;
}

void TF_PrintCheqeList_NE::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out before the comparison, while Shift or Alt held with Ctrl+S
    // still keeps it from saving.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && event->key() == Qt::Key_S) {
        SaveClick();
        return;
    }
    // Esc goes on to QDialog, which calls the reject override and so reaches the question.
    QDialog::keyPressEvent(event);
}

} // namespace treasury
