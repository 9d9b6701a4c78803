/*
 * Edits the geometry and fonts of a label sheet, with number boxes that check their own range. A
 * value passes two checks: LabelRangeEdit tests a single box as it is left, and confirmClick hands
 * the whole model to checkLabelModel, whose result checkText and checkFocus turn into a message
 * and a box. setModel and model() mirror each other over the same widgets, so a new field belongs
 * in both. chooseFont fills the font boxes and moves the focus along them.
 */
#include "U_PrintLabel_NE.h"

#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using server::goods::LabelModel;
using server::goods::LabelModelCheck;

namespace goods
{

LabelRangeEdit::LabelRangeEdit(QWidget* parent, const QString& name, double minimum, double maximum,
                               bool minusKey)
    : QLineEdit(parent), m_minimum(minimum), m_maximum(maximum), m_minusKey(minusKey)
{
    setObjectName(name);
    setLayoutDirection(Qt::LeftToRight);
    setText(u"0"_s);
    // Qt emits editingFinished on Enter and on loss of focus but not on setText, so a value set by
    // code, as in setModel, is not checked until the user leaves the box.
    connect(this, &QLineEdit::editingFinished, this, &LabelRangeEdit::checkRange);
}

QString LabelRangeEdit::rangeText()
{
    return u"مقدار وارد شده خارج از رنچ تعيين شده مي باشد"_s;
}

double LabelRangeEdit::value() const
{
    return text().trimmed().toDouble();
}

void LabelRangeEdit::setValue(double v)
{
    // Up to ten significant digits without trailing zeros: 100 shows as 100 and 52.5 as 52.5.
    setText(QString::number(v, 'g', 10));
}

bool LabelRangeEdit::checkRange()
{
    bool ok = true;
    const QString typed = text().trimmed();
    // An empty box counts as 0 and keeps ok true. In a box of 0 to 1000, 1000 passes, while 1000.5
    // and abc are refused.
    const double v = typed.isEmpty() ? 0 : typed.toDouble(&ok);
    if (ok && v >= m_minimum && v <= m_maximum)
        return true;
    // The value is replaced before the message opens: the message takes the focus, which can raise
    // editingFinished again, and 100 then lies within the ranges used here instead of causing a
    // second message.
    setValue(100);
    ShowInfoMessage(rangeText());
    return false;
}

void LabelRangeEdit::keyPressEvent(QKeyEvent* event)
{
    // Stops only the typed key; a pasted minus gets through and is left to the minimum in
    // checkRange.
    if (!m_minusKey && event->text() == u"-")
        return;
    QLineEdit::keyPressEvent(event);
}

TF_PrintLabel_NE::TF_PrintLabel_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(u"F_PrintLabel_NE"_s);
    setWindowTitle(u"مشخصات چاپ برچسب"_s);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    name = new QLineEdit(this);
    name->setObjectName(u"name"_s);
    name->setMaxLength(50);
    // Only this box has a minimum of -1, which the hint below the grid explains as a label roll or
    // unlimited height. W_Page, T_Label and L_Label let a minus be typed, but their minimum is 0,
    // so -5 is refused on leaving them.
    H_Page = new LabelRangeEdit(this, u"H_Page"_s, -1, 1000, true);
    W_Page = new LabelRangeEdit(this, u"W_Page"_s, 0, 1000, true);
    Num_Row = new LabelRangeEdit(this, u"Num_Row"_s, 0, 1000, false);
    Dis_Row = new LabelRangeEdit(this, u"Dis_Row"_s, 0, 1000, false);
    Dis_Col = new LabelRangeEdit(this, u"Dis_Col"_s, 0, 1000, false);
    H_Label = new LabelRangeEdit(this, u"H_Label"_s, 0, 1000, false);
    W_Label = new LabelRangeEdit(this, u"W_Label"_s, 0, 1000, false);
    T_Label = new LabelRangeEdit(this, u"T_Label"_s, 0, 1000, true);
    L_Label = new LabelRangeEdit(this, u"L_Label"_s, 0, 1000, true);
    const auto box = [this](const QString& n) {
        auto* b = new QLineEdit(this);
        b->setObjectName(n);
        return b;
    };
    KFont = box(u"KFont"_s);
    KFont->setReadOnly(true); // chosen in the font dialog only
    KSize = box(u"KSize"_s);
    KSize->setReadOnly(true);
    FBlabel = box(u"FBlabel"_s);
    SBLabel = box(u"SBLabel"_s);
    // Qt emits returnPressed only while the validator accepts the text, so Enter opens the font
    // dialog from this box only when it holds a whole number from 0 to 1000. SPLabel works the
    // same way.
    SBLabel->setValidator(new QIntValidator(0, 1000, SBLabel));
    FPlabel = box(u"FPlabel"_s);
    SPLabel = box(u"SPLabel"_s);
    SPLabel->setValidator(new QIntValidator(0, 1000, SPLabel));
    // The order here is the order on the form. An empty caption places a size box under the font
    // name box it belongs to.
    const QList<std::pair<QString, QWidget*>> rows{
        {u"نام برچسب :"_s, name},
        {u"ارتفاع :"_s, H_Page},
        {u"پهنــــا :"_s, W_Page},
        {u"تعداد برچسب در يك سطـر :"_s, Num_Row},
        {u"فاصله بين سطر ها:"_s, Dis_Row},
        {u"فاصله بين ستون ها:"_s, Dis_Col},
        {u"ارتفاع برچسب :"_s, H_Label},
        {u"پهناي برچسب :"_s, W_Label},
        {u"بالـا :"_s, T_Label},
        {u"چپ :"_s, L_Label},
        {u"انتخاب قلم  نام كالا"_s, KFont},
        {QString(), KSize},
        {u"توضيحات  بالا"_s, FBlabel},
        {QString(), SBLabel},
        {u"توضيحات پائين"_s, FPlabel},
        {QString(), SPLabel},
    };
    int r = 0;
    for (const auto& [caption, widget] : rows) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(widget, r, 1);
        ++r;
    }
    layout->addLayout(grid);
    layout->addWidget(new QLabel(u"(  ارتفاع 1- به مفهوم رول برچسب يا ارتفاع ناحدود مي باشد  )"_s, this));
    layout->addWidget(new QLabel(u"تمامي فاصله ها به ميلي متر مي باشد."_s, this));
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"بازگشت   Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TF_PrintLabel_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TF_PrintLabel_NE::cancelClick);

    // Enter moves on only from a box that holds something.
    const QList<QLineEdit*> order{name, H_Page, W_Page, Num_Row, Dis_Row, Dis_Col, H_Label, W_Label, T_Label};
    // Runs parallel to the list above, one step ahead: index 0 leads from name to H_Page, index 8
    // from T_Label to L_Label. Both lists need the same length, because next[i] is read for each
    // index of order.
    const QList<QLineEdit*> next{H_Page,  W_Page,  Num_Row, Dis_Row, Dis_Col,
                                 H_Label, W_Label, T_Label, L_Label};
    for (int i = 0; i < order.size(); ++i) {
        QLineEdit* from = order[i];
        QLineEdit* to = next[i];
        connect(from, &QLineEdit::returnPressed, this, [from, to] {
            if (!from->text().trimmed().isEmpty())
                to->setFocus();
        });
    }
    // The geometry ends here, so Enter opens the font dialog for the item name instead of moving
    // to a next box; chooseFont then moves the focus on.
    connect(L_Label, &QLineEdit::returnPressed, this, [this] {
        if (!L_Label->text().trimmed().isEmpty())
            chooseFont(KFont, KSize);
    });
    connect(KFont, &QLineEdit::returnPressed, this, [this] { chooseFont(KFont, KSize); });
    // A null name box means that only the size is taken from the chosen font.
    connect(KSize, &QLineEdit::returnPressed, this, [this] { chooseFont(nullptr, KSize); });
    connect(FBlabel, &QLineEdit::returnPressed, this, [this] { chooseFont(FBlabel, SBLabel); });
    connect(SBLabel, &QLineEdit::returnPressed, this, [this] { chooseFont(nullptr, SBLabel); });
    connect(FPlabel, &QLineEdit::returnPressed, this, [this] { chooseFont(FPlabel, SPLabel); });
    connect(SPLabel, &QLineEdit::returnPressed, this, [this] { chooseFont(nullptr, SPLabel); });
}

void TF_PrintLabel_NE::chooseFont(QLineEdit* nameBox, QLineEdit* sizeBox)
{
    QFontDialog dialog(m_lastFont, this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // A dialog that was not accepted leaves the boxes and m_lastFont as they were.
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    m_lastFont = dialog.selectedFont();
    if (nameBox)
        nameBox->setText(m_lastFont.family());
    sizeBox->setText(QString::number(m_lastFont.pointSize()));
    // The focus moves along the font boxes, then to the confirmation.
    const QList<QWidget*> chain{KFont, KSize, FBlabel, SBLabel, FPlabel, SPLabel, BtnOk};
    // The step is counted from the name box when there is one: FBlabel is at 2, so the focus goes
    // to SBLabel at 3, where the size was just filled in. A size-only call for SPLabel, at 5, ends
    // on BtnOk.
    const int at = chain.indexOf(nameBox ? static_cast<QWidget*>(nameBox) : sizeBox);
    if (at >= 0 && at + 1 < chain.size())
        chain[at + 1]->setFocus();
}

void TF_PrintLabel_NE::setModel(const LabelModel& m)
{
    name->setText(m.name);
    W_Page->setValue(m.pageWidth);
    H_Page->setValue(m.pageHeight);
    W_Label->setValue(m.labelWidth);
    H_Label->setValue(m.labelHeight);
    T_Label->setValue(m.top);
    L_Label->setValue(m.left);
    Num_Row->setValue(m.perRow);
    Dis_Col->setValue(m.columnGap);
    Dis_Row->setValue(m.rowGap);
    // A size of 0 or less shows as an empty box, and model() reads an empty box back as 0.
    const auto size = [](int s) { return s > 0 ? QString::number(s) : QString(); };
    KFont->setText(m.nameFont);
    KSize->setText(size(m.nameSize));
    FBlabel->setText(m.topFont);
    SBLabel->setText(size(m.topSize));
    FPlabel->setText(m.bottomFont);
    SPLabel->setText(size(m.bottomSize));
}

// Reads the boxes as they stand and judges nothing; that is left to confirmClick. The texts are
// trimmed, so a name of blanks arrives as an empty one, and a size that is not a whole number
// becomes 0.
LabelModel TF_PrintLabel_NE::model() const
{
    LabelModel m;
    m.name = name->text().trimmed();
    m.pageWidth = W_Page->value();
    m.pageHeight = H_Page->value();
    m.labelWidth = W_Label->value();
    m.labelHeight = H_Label->value();
    m.top = T_Label->value();
    m.left = L_Label->value();
    m.perRow = Num_Row->value();
    m.columnGap = Dis_Col->value();
    m.rowGap = Dis_Row->value();
    m.nameFont = KFont->text().trimmed();
    m.nameSize = KSize->text().trimmed().toInt();
    m.topFont = FBlabel->text().trimmed();
    m.topSize = SBLabel->text().trimmed().toInt();
    m.bottomFont = FPlabel->text().trimmed();
    m.bottomSize = SPLabel->text().trimmed().toInt();
    return m;
}

QString TF_PrintLabel_NE::checkText(LabelModelCheck check)
{
    // With no default case, a compiler can warn when a value added to LabelModelCheck is not
    // handled; the return after the switch serves values outside the list. A new value needs a
    // case in checkFocus too.
    switch (check) {
    case LabelModelCheck::Valid:
        return {};
    case LabelModelCheck::NoName:
        return u"لطفاً نام مدل را وارد کنيد."_s;
    case LabelModelCheck::NoPageWidth:
        return u"لطفاً طول صفحه را وارد کنيد."_s;
    case LabelModelCheck::NoPageHeight:
        return u"لطفاً عرض صفحه را وارد کنيد."_s;
    case LabelModelCheck::NoPerRow:
        return u"لطفا تعداد برچسب در هر سطر را وارد كنيد"_s;
    case LabelModelCheck::NegativeRowGap:
        return u"لطفا فاصله بين برچسب ها در سطر را وارد کنيد"_s;
    case LabelModelCheck::NoColumnGap:
        return u"لطفا فاصله بين برچسب ها در ستون وارد کنيد"_s;
    case LabelModelCheck::NoLabelWidth:
        return u"لطفا طول بر چسپ را وارد کنيد."_s;
    case LabelModelCheck::NoLabelHeight:
        return u"لطفا عرض بر چسب را وارد کنيد."_s;
    case LabelModelCheck::NegativeTop:
        return u"لطفا فاصله اولين بر چسب از بالا را وارد کنيد"_s;
    case LabelModelCheck::NegativeLeft:
        return u"لطفا فاصله اولين  بر چسب از چپ را وارد کنيد"_s;
    case LabelModelCheck::LabelWiderThanPage:
        return u"طول برچسب از طول صفحه نبايد بزرگتر باشد"_s;
    case LabelModelCheck::LabelTallerThanPage:
        return u"عرض برچسب از عرض صفحه نبايد بزرگتر باشد"_s;
    case LabelModelCheck::RowTooWide:
        return u"در وارد كردن اعداد دقت كنيد . تعداد و طول برچسب ها با پهناي صفحه هماهنگي ندارد "_s;
    }
    return {};
}

// A result that concerns several boxes points at one of them: RowTooWide goes to Num_Row, and a
// label larger than its page goes to the label's own width or height, not to the page's.
QWidget* TF_PrintLabel_NE::checkFocus(LabelModelCheck check) const
{
    switch (check) {
    case LabelModelCheck::Valid:
        return nullptr;
    case LabelModelCheck::NoName:
        return name;
    case LabelModelCheck::NoPageWidth:
        return W_Page;
    case LabelModelCheck::NoPageHeight:
        return H_Page;
    case LabelModelCheck::NoPerRow:
    case LabelModelCheck::RowTooWide:
        return Num_Row;
    case LabelModelCheck::NegativeRowGap:
        return Dis_Row;
    case LabelModelCheck::NoColumnGap:
        return Dis_Col;
    case LabelModelCheck::NoLabelWidth:
    case LabelModelCheck::LabelWiderThanPage:
        return W_Label;
    case LabelModelCheck::NoLabelHeight:
    case LabelModelCheck::LabelTallerThanPage:
        return H_Label;
    case LabelModelCheck::NegativeTop:
        return T_Label;
    case LabelModelCheck::NegativeLeft:
        return L_Label;
    }
    return nullptr;
}

void TF_PrintLabel_NE::confirmClick()
{
    // The check works on a fresh copy of the boxes and yields one result, so the user sees one
    // problem at a time and the dialog stays open until the result is Valid.
    const LabelModelCheck check = server::goods::checkLabelModel(model());
    if (check != LabelModelCheck::Valid) {
        refuse(checkText(check), checkFocus(check));
        return;
    }
    done(1);
}

} // namespace goods
