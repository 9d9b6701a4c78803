/*
 * Builds the form that edits one object or one band of a DesignDocument and keeps the two in step.
 * showProperties copies values from the document into the editors; the editors' signals carry them
 * back through applyObject, applyBand, setObjectRect or setBandHeight, and documentChanged goes
 * out only when the document reports a change. m_ref names what is being edited, and m_loading
 * marks the time when the editors are being filled, so that filling them is not taken for editing.
 */
#include "DesignProperties.h"

#include "core/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// AlignBox gets its rows in this order and its index looks up this table again. Row 0 is also what
// an alignment without a horizontal flag is shown as.
const struct {
    const char16_t* caption;
    Qt::Alignment horizontal;
} kAlignments[] = {
    {u"راست", Qt::AlignRight},
    {u"وسط", Qt::AlignHCenter},
    {u"چپ", Qt::AlignLeft},
    {u"تراز دو طرف", Qt::AlignJustify},
};

// A number box from -maximum to maximum, so callers that need a positive lower bound raise it
// afterwards. One decimal is kept: 12.34 becomes 12.3.
QDoubleSpinBox* unitBox(QWidget* parent, double maximum = 5000)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(1);
    box->setRange(-maximum, maximum);
    // Without keyboard tracking valueChanged waits until the number is finished; with it, typing
    // 120 would apply 1, 12 and 120, each as its own undo step.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

// The document is held by reference and must outlive the panel. The signals are connected last,
// after the boxes have their items and limits, because adding the first item to a combo box or
// raising a minimum can already change the value and would call the handlers.
DesignProperties::DesignProperties(DesignDocument& document, QWidget* parent)
    : QWidget(parent), m_doc(document)
{
    setObjectName(u"DesignProperties"_s);
    // showProperties picks the pages by number: 0 for nothing selected, 1 for an object, 2 for a
    // band. The order of the addWidget calls on m_stack has to stay as it is.
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(new QLabel(u"موردي انتخاب نشده است ."_s, m_stack));

    // Object page.
    auto* objectPage = new QWidget(m_stack);
    auto* form = new QFormLayout(objectPage);
    NameEdit = new QLineEdit(objectPage);
    LeftEdit = unitBox(objectPage);
    TopEdit = unitBox(objectPage);
    WidthEdit = unitBox(objectPage);
    HeightEdit = unitBox(objectPage);
    TextEdit = new QPlainTextEdit(objectPage);
    TextEdit->setObjectName(u"TextEdit"_s);
    TextEdit->setMaximumHeight(80);
    auto* pick = new QPushButton(u"درج عبارت ..."_s, objectPage);
    pick->setObjectName(u"PickExpression"_s);
    DataSetBox = new QComboBox(objectPage);
    DataSetBox->setEditable(true);
    FieldEdit = new QLineEdit(objectPage);
    // A plain list of the families: a font combo box draws every family in itself, slow to build.
    FontBox = new QComboBox(objectPage);
    FontBox->setObjectName(u"FontBox"_s);
    FontBox->setEditable(true);
    FontBox->addItems(QFontDatabase::families());
    FontBox->setMinimumContentsLength(12);
    FontBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FontSizeEdit = unitBox(objectPage, 200);
    // unitBox starts at -200 here, but a font needs a point size above zero.
    FontSizeEdit->setMinimum(1);
    BoldBox = new QCheckBox(u"درشت"_s, objectPage);
    AlignBox = new QComboBox(objectPage);
    for (const auto& a : kAlignments)
        AlignBox->addItem(QString::fromUtf16(a.caption));
    RtlBox = new QCheckBox(u"راست به چپ"_s, objectPage);
    WrapBox = new QCheckBox(u"شکستن سطر"_s, objectPage);
    FrameRight = new QCheckBox(u"راست"_s, objectPage);
    FrameTop = new QCheckBox(u"بالا"_s, objectPage);
    FrameLeft = new QCheckBox(u"چپ"_s, objectPage);
    FrameBottom = new QCheckBox(u"پايين"_s, objectPage);
    BarcodeBox = new QComboBox(objectPage);
    BarcodeBox->setEditable(true);
    BarcodeBox->addItems({u"Code128"_s, u"EAN13"_s, u"QRCode"_s, u"Code39"_s, u"DataMatrix"_s, u"PDF417"_s,
                          u"ITF14"_s, u"UPCA"_s, u"Auto"_s});
    ShapeBox = new QComboBox(objectPage);
    // The index is cast to ShapeKind and back, so these rows must stand in the order of the enum's
    // values, counted from 0.
    ShapeBox->addItems({u"مستطيل"_s, u"مستطيل گرد"_s, u"بيضي"_s});
    VisibleBox = new QCheckBox(u"قابل مشاهده"_s, objectPage);
    FormatEdit = new QLineEdit(objectPage);
    auto* picture = new QPushButton(u"انتخاب تصوير ..."_s, objectPage);
    picture->setObjectName(u"LoadPicture"_s);

    auto* frames = new QHBoxLayout;
    for (QCheckBox* box : {FrameRight, FrameTop, FrameLeft, FrameBottom})
        frames->addWidget(box);
    auto* textStyle = new QHBoxLayout;
    textStyle->addWidget(BoldBox);
    textStyle->addWidget(RtlBox);
    textStyle->addWidget(WrapBox);
    form->addRow(u"نام :"_s, NameEdit);
    form->addRow(u"چپ :"_s, LeftEdit);
    form->addRow(u"بالا :"_s, TopEdit);
    form->addRow(u"عرض :"_s, WidthEdit);
    form->addRow(u"ارتفاع :"_s, HeightEdit);
    form->addRow(u"متن :"_s, TextEdit);
    form->addRow(QString(), pick);
    form->addRow(u"منبع داده :"_s, DataSetBox);
    form->addRow(u"فيلد :"_s, FieldEdit);
    form->addRow(u"قلم :"_s, FontBox);
    form->addRow(u"اندازه قلم :"_s, FontSizeEdit);
    form->addRow(QString(), textStyle);
    form->addRow(u"تراز :"_s, AlignBox);
    form->addRow(u"قالب عدد :"_s, FormatEdit);
    form->addRow(u"کادر :"_s, frames);
    form->addRow(u"نوع بارکد :"_s, BarcodeBox);
    form->addRow(u"نوع شکل :"_s, ShapeBox);
    form->addRow(QString(), picture);
    form->addRow(QString(), VisibleBox);
    m_stack->addWidget(objectPage);

    // Band page.
    auto* bandPage = new QWidget(m_stack);
    auto* bandForm = new QFormLayout(bandPage);
    BandKindLabel = new QLabel(bandPage);
    BandNameEdit = new QLineEdit(bandPage);
    BandHeightEdit = unitBox(bandPage);
    BandHeightEdit->setMinimum(DesignMinBandHeight);
    BandDataSetBox = new QComboBox(bandPage);
    BandDataSetBox->setEditable(true);
    ConditionEdit = new QLineEdit(bandPage);
    NewPageBox = new QCheckBox(u"هر گروه در صفحه جديد"_s, bandPage);
    ChildEdit = new QLineEdit(bandPage);
    bandForm->addRow(u"نوع باند :"_s, BandKindLabel);
    bandForm->addRow(u"نام :"_s, BandNameEdit);
    bandForm->addRow(u"ارتفاع :"_s, BandHeightEdit);
    bandForm->addRow(u"منبع داده :"_s, BandDataSetBox);
    bandForm->addRow(u"شرط گروه :"_s, ConditionEdit);
    bandForm->addRow(QString(), NewPageBox);
    bandForm->addRow(u"باند فرزند :"_s, ChildEdit);
    m_stack->addWidget(bandPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // Each editor applies its value when it is left or changed.
    connect(NameEdit, &QLineEdit::editingFinished, this, [this] {
        const QString name = NameEdit->text().trimmed();
        if (!name.isEmpty())
            applyObject([&](ReportObject& o) { o.name = name; });
    });
    const auto geometry = [this] {
        // showProperties sets the four boxes one after another; without this check, the first
        // setValue would write a rectangle mixing the new object's left with the old object's top,
        // width and height.
        if (m_loading)
            return;
        const QRectF rect(LeftEdit->value(), TopEdit->value(), WidthEdit->value(), HeightEdit->value());
        if (m_doc.setObjectRect(m_ref, rect))
            emit documentChanged();
        // Runs whether or not the change was taken. A width typed as 2 is below
        // DesignMinObjectSize, so the box goes back to the width the document holds. m_loading is
        // set during the refill, so it does not come back here.
        showProperties(m_ref); // the box as it was held
    };
    for (QDoubleSpinBox* box : {LeftEdit, TopEdit, WidthEdit, HeightEdit})
        connect(box, &QDoubleSpinBox::valueChanged, this, geometry);
    connect(TextEdit, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = TextEdit->toPlainText();
        applyObject([&](ReportObject& o) { o.text = text; });
    });
    connect(pick, &QPushButton::clicked, this, [this] { pickExpression(); });
    connect(picture, &QPushButton::clicked, this, [this] { loadPicture(); });
    connect(DataSetBox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { applyObject([&](ReportObject& o) { o.dataSet = text; }); });
    connect(FieldEdit, &QLineEdit::editingFinished, this, [this] {
        const QString field = FieldEdit->text().trimmed();
        applyObject([&](ReportObject& o) { o.dataField = field; });
    });
    connect(FontBox, &QComboBox::currentTextChanged, this, [this](const QString& family) {
        if (!family.trimmed().isEmpty())
            applyObject([&](ReportObject& o) { o.font.setFamily(family.trimmed()); });
    });
    connect(FontSizeEdit, &QDoubleSpinBox::valueChanged, this,
            [this](double size) { applyObject([&](ReportObject& o) { o.font.setPointSizeF(size); }); });
    connect(BoldBox, &QCheckBox::toggled, this,
            [this](bool on) { applyObject([&](ReportObject& o) { o.font.setBold(on); }); });
    connect(RtlBox, &QCheckBox::toggled, this,
            [this](bool on) { applyObject([&](ReportObject& o) { o.rightToLeft = on; }); });
    connect(WrapBox, &QCheckBox::toggled, this,
            [this](bool on) { applyObject([&](ReportObject& o) { o.wordWrap = on; }); });
    connect(VisibleBox, &QCheckBox::toggled, this,
            [this](bool on) { applyObject([&](ReportObject& o) { o.visible = on; }); });
    connect(AlignBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        applyObject([&](ReportObject& o) {
            // Swaps the horizontal part only. For an object at AlignTop | AlignLeft, row 1 gives
            // AlignTop | AlignHCenter; without the mask, choosing a horizontal alignment would
            // drop the vertical one.
            o.alignment = (o.alignment & Qt::AlignVertical_Mask) | kAlignments[index].horizontal;
        });
    });
    connect(FormatEdit, &QLineEdit::editingFinished, this, [this] {
        const QString format = FormatEdit->text().trimmed();
        applyObject([&](ReportObject& o) { o.displayFormat = format; });
    });
    const auto frame = [this] {
        // One handler writes all four sides from what the boxes show. That is right only once all
        // four are loaded, which the m_loading check in applyObject sees to.
        applyObject([&](ReportObject& o) {
            o.frame.left = FrameLeft->isChecked();
            o.frame.top = FrameTop->isChecked();
            o.frame.right = FrameRight->isChecked();
            o.frame.bottom = FrameBottom->isChecked();
        });
    };
    for (QCheckBox* box : {FrameLeft, FrameTop, FrameRight, FrameBottom})
        connect(box, &QCheckBox::toggled, this, frame);
    connect(BarcodeBox, &QComboBox::currentTextChanged, this,
            [this](const QString& type) { applyObject([&](ReportObject& o) { o.barcodeType = type; }); });
    connect(ShapeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            applyObject([&](ReportObject& o) { o.shape = ShapeKind(index); });
    });

    connect(BandNameEdit, &QLineEdit::editingFinished, this, [this] {
        const QString name = BandNameEdit->text().trimmed();
        if (!name.isEmpty())
            applyBand([&](Band& b) { b.name = name; });
    });
    connect(BandHeightEdit, &QDoubleSpinBox::valueChanged, this, [this](double height) {
        if (!m_loading && m_doc.setBandHeight(m_ref, height))
            emit documentChanged();
    });
    connect(BandDataSetBox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { applyBand([&](Band& b) { b.dataSet = text; }); });
    connect(ConditionEdit, &QLineEdit::editingFinished, this, [this] {
        // Trimmed, and applied even when empty, unlike a name, so a condition can be removed; the
        // child band below works the same way.
        const QString condition = ConditionEdit->text().trimmed();
        applyBand([&](Band& b) { b.condition = condition; });
    });
    connect(ChildEdit, &QLineEdit::editingFinished, this, [this] {
        const QString child = ChildEdit->text().trimmed();
        applyBand([&](Band& b) { b.childBand = child; });
    });
    connect(NewPageBox, &QCheckBox::toggled, this,
            [this](bool on) { applyBand([&](Band& b) { b.startNewPage = on; }); });
}

// Ends quietly while the editors are being filled, when m_ref names no object, or when the object
// is locked. The change runs inside one edit(), so a change of several members, such as the four
// frame sides, is a single undo step.
void DesignProperties::applyObject(const std::function<void(ReportObject&)>& change)
{
    if (m_loading)
        return;
    const ReportObject* o = m_doc.object(m_ref);
    if (!o || o->locked)
        return;
    const DesignRef ref = m_ref;
    // The pointer o serves only the checks; the change is made on the template edit() hands in.
    // The indexes are used unchecked, relying on object() having just found the same reference.
    if (m_doc.edit([&](ReportTemplate& t) { change(t.pages[ref.page].bands[ref.band].objects[ref.object]); }))
        emit documentChanged();
}

void DesignProperties::applyBand(const std::function<void(Band&)>& change)
{
    if (m_loading)
        return;
    const Band* b = m_doc.band(m_ref);
    // An object's reference has its band index set too, so isBand() is what keeps a band edit from
    // landing on the band around a selected object.
    if (!b || b->locked || !m_ref.isBand())
        return;
    const DesignRef ref = m_ref;
    if (m_doc.edit([&](ReportTemplate& t) { change(t.pages[ref.page].bands[ref.band]); }))
        emit documentChanged();
}

// Makes the reference the target of later edits, even when it finds nothing. An object is looked
// for first, then a band.
void DesignProperties::showProperties(const DesignRef& ref)
{
    m_ref = ref;
    // The setters below can fire the handlers that write to the document. The flag holds them off,
    // and there must be no early return before it is cleared, or the editors would stay without
    // effect.
    m_loading = true;
    QStringList dataSets;
    for (const QString& field : std::as_const(m_choices.fields)) {
        // Takes the dataset out of a field expression: [Orders."Total"] is cut at the first dot to
        // [Orders, and mid(1) drops the bracket. Further fields of Orders add nothing, so each
        // dataset is offered once.
        const QString dataSet = field.section(u'.', 0, 0).mid(1);
        if (!dataSets.contains(dataSet))
            dataSets << dataSet;
    }
    if (const ReportObject* o = m_doc.object(ref)) {
        m_stack->setCurrentIndex(1);
        NameEdit->setText(o->name);
        LeftEdit->setValue(o->rect.left());
        TopEdit->setValue(o->rect.top());
        WidthEdit->setValue(o->rect.width());
        HeightEdit->setValue(o->rect.height());
        // setPlainText puts the cursor back at the start and clears the editor's own undo history.
        // Skipping it for equal text lets the panel be refreshed while someone is typing here.
        if (TextEdit->toPlainText() != o->text)
            TextEdit->setPlainText(o->text);
        // clear() and addItems() change the current text on their way, to empty and then to the
        // first dataset. Under m_loading that does not reach the object, and setCurrentText then
        // puts its own dataset back, listed or not.
        DataSetBox->clear();
        DataSetBox->addItems(dataSets);
        DataSetBox->setCurrentText(o->dataSet);
        FieldEdit->setText(o->dataField);
        FontBox->setCurrentText(o->font.family());
        // pointSizeF() is -1 for a font sized in pixels; the box then shows 10, while the font
        // itself stays as it is.
        FontSizeEdit->setValue(o->font.pointSizeF() > 0 ? o->font.pointSizeF() : 10);
        BoldBox->setChecked(o->font.bold());
        int align = 0;
        for (int i = 0; i < int(std::size(kAlignments)); ++i)
            if (o->alignment & kAlignments[i].horizontal)
                align = i;
        AlignBox->setCurrentIndex(align);
        RtlBox->setChecked(o->rightToLeft);
        WrapBox->setChecked(o->wordWrap);
        FormatEdit->setText(o->displayFormat);
        FrameLeft->setChecked(o->frame.left);
        FrameTop->setChecked(o->frame.top);
        FrameRight->setChecked(o->frame.right);
        FrameBottom->setChecked(o->frame.bottom);
        BarcodeBox->setCurrentText(o->barcodeType);
        ShapeBox->setCurrentIndex(int(o->shape));
        VisibleBox->setChecked(o->visible);
        // A barcode's content is edited in the same text box as a text object's. The barcode and
        // shape boxes need no test for locked, as disabling the page disables its children.
        const bool text = o->kind == ObjectKind::Text || o->kind == ObjectKind::Barcode;
        TextEdit->setEnabled(text && !o->locked);
        BarcodeBox->setEnabled(o->kind == ObjectKind::Barcode);
        ShapeBox->setEnabled(o->kind == ObjectKind::Shape);
        m_stack->widget(1)->setEnabled(!o->locked);
    } else if (const Band* b = m_doc.band(ref)) {
        m_stack->setCurrentIndex(2);
        BandKindLabel->setText(bandKindName(b->kind));
        BandNameEdit->setText(b->name);
        BandHeightEdit->setValue(b->height);
        BandDataSetBox->clear();
        BandDataSetBox->addItems(dataSets);
        BandDataSetBox->setCurrentText(b->dataSet);
        ConditionEdit->setText(b->condition);
        NewPageBox->setChecked(b->startNewPage);
        ChildEdit->setText(b->childBand);
        m_stack->widget(2)->setEnabled(!b->locked);
    } else {
        m_stack->setCurrentIndex(0);
    }
    m_loading = false;
}

void DesignProperties::insertExpression(const QString& expression)
{
    if (!m_doc.object(m_ref))
        return;
    TextEdit->insertPlainText(expression); // textChanged applies it
}

void DesignProperties::pickExpression()
{
    QDialog dialog(this);
    dialog.setObjectName(u"FPickExpression"_s);
    dialog.setWindowTitle(u"انتخاب عبارت"_s);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(u"Choices"_s);
    const auto section = [&](const QString& title, const QStringList& items) {
        if (items.isEmpty())
            return;
        // Giving the list as parent also appends the item. Without flags a heading cannot be
        // selected, which the test after the dialog uses to tell it from a choice.
        auto* head = new QListWidgetItem(title, list);
        head->setFlags(Qt::NoItemFlags);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        for (const QString& item : items)
            list->addItem(item);
    };
    section(u"فيلدها"_s, m_choices.fields);
    section(u"متغيرها"_s, m_choices.variables);
    section(u"توابع"_s, m_choices.functions);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(320, 400);
    if (ModalRunner::exec(dialog) == QDialog::Accepted && list->currentItem() &&
        (list->currentItem()->flags() & Qt::ItemIsSelectable))
        insertExpression(list->currentItem()->text());
}

// Stores the bytes of a chosen image in the selected object. Kinds other than Picture end before
// the dialog opens, while the locked test is left to applyObject.
void DesignProperties::loadPicture()
{
    const ReportObject* o = m_doc.object(m_ref);
    if (!o || o->kind != ObjectKind::Picture)
        return;
    QFileDialog dialog(this, u"انتخاب تصوير"_s, QString(), u"تصوير (*.png *.jpg *.jpeg *.bmp)"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QFile file(dialog.selectedFiles().first());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // Bytes and file name change in one edit, so a single undo brings both back.
    applyObject([&](ReportObject& obj) {
        obj.imageData = bytes;
        obj.fileName.clear();
    });
}

} // namespace report
