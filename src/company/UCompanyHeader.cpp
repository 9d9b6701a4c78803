/*
 * Lets the user arrange the company letterhead with mouse and menus and stores the result. The
 * dialog's constructor builds the widgets, then load() fills m_items, the list that painting,
 * hit-testing and selection share by index through ActiveControl. The canvas turns drags into
 * moveSelected and sizeSelected, which pass the rectangle through two free functions that hold the
 * limits; the menu commands change the same selected item. Layout and caption edits stay in memory
 * until SaveChanges writes them, while ApplyBandHeight stores the band height by itself. The
 * optional items stay hidden until setVisibleItems is called on the finished dialog.
 */
#include "UCompanyHeader.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Connection.h"

#include <QApplication>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

// One row per item; the suffix is appended to a prefix to name the PHeader columns, so "Code"
// gives T_Code, L_Code and so on. The order is also the order of m_items and thus of painting. A
// check of 0 means the item has no print option, and a fontSize of 0 marks the logo, which has no
// font, bold or alignment columns.
const struct {
    const char* suffix;
    const char* column;
    int check;
    QRect rect; // left, top, width, height
    int fontSize;
} kHeaderItems[] = {
    {"Name", "Co_Name", 0, {400, 3, 273, 21}, 11}, {"Code", "Co_TaxCode", 1, {154, 4, 129, 19}, 8},
    {"Tel1", "Co_Tel1", 2, {425, 31, 129, 19}, 8}, {"Tel2", "Co_Tel2", 3, {289, 31, 129, 19}, 8},
    {"Fax", "Co_Fax", 4, {156, 31, 129, 19}, 8},   {"Add", "Co_Add1", 5, {55, 52, 648, 19}, 8},
    {"Desc", "Co_Desc", 6, {55, 72, 648, 19}, 8},  {"Web", "Co_www", 7, {384, 93, 300, 19}, 8},
    {"Mail", "Co_Email", 8, {79, 93, 300, 19}, 8}, {"Image", "Co_Logo", 0, {57, 2, 97, 47}, 0},
};

// The items whose bottom the band must hold, in the order they are tested.
const char* const kHeightChecked[] = {"Desc", "Tel2", "Tel1", "Code", "Fax", "Mail", "Add", "Web"};

const QColor kSelectedColour(0xff, 0xff, 0xce);

// The text stored in the A_ columns. Whatever is neither left nor right is stored as "Center", so
// alignmentOf can read back each value written here.
QString alignmentName(Qt::Alignment a)
{
    if (a & Qt::AlignLeft)
        return u"Left"_s;
    if (a & Qt::AlignRight)
        return u"Right"_s;
    return u"Center"_s;
}

// The reverse of alignmentName. The comparison is exact, so an empty, unknown or differently cased
// text gives `otherwise`.
Qt::Alignment alignmentOf(const QString& name, Qt::Alignment otherwise)
{
    if (name == u"Left"_s)
        return Qt::AlignLeft;
    if (name == u"Right"_s)
        return Qt::AlignRight;
    if (name == u"Center"_s)
        return Qt::AlignHCenter;
    return otherwise;
}

// These must be the same suffixes for which captionOf returns a pointer: ChangeCaption tests here
// and then writes through that pointer without a null check.
bool isCaptioned(const QString& suffix)
{
    return suffix == u"Code"_s || suffix == u"Tel1"_s || suffix == u"Tel2"_s || suffix == u"Fax"_s ||
           suffix == u"Add"_s;
}

} // namespace

QRect MovedHeaderItem(QRect item, QPoint delta)
{
    // A step that would land on or left of the limit is dropped, not shortened: from left 154, a
    // delta of -120 gives 34, so the item stays at 154.
    const int left = item.left() + delta.x();
    if (left > kHeaderMinLeft)
        item.moveLeft(left);
    // left() + width() is used because QRect::right() is one less. An item 129 wide moved to left
    // 654 would end at 783, so it is put back to 586 and ends at 715.
    if (item.left() + item.width() > kHeaderMaxRight)
        item.moveLeft(kHeaderMaxRight - item.width());
    // The vertical direction is decided separately, so a drag refused sideways can still move the
    // item up or down.
    const int top = item.top() + delta.y();
    if (top > 0)
        item.moveTop(top);
    if (item.top() + item.height() > kHeaderMaxBottom)
        item.moveTop(kHeaderMaxBottom - item.height());
    return item;
}

QRect SizedHeaderItem(QRect item, QPoint inside)
{
    // The mouse position relative to the item's corner is the new size itself. At 20 or less the
    // old side is kept, so an item can't be shrunk to nothing or turned inside out.
    if (inside.x() > kHeaderMinSize)
        item.setWidth(inside.x());
    if (inside.y() > kHeaderMinSize)
        item.setHeight(inside.y());
    // Cuts the side and leaves the position alone: with left 154 and a wanted width of 600 the end
    // would be 754, so the width becomes 561.
    if (item.left() + item.width() > kHeaderMaxRight)
        item.setWidth(kHeaderMaxRight - item.left());
    if (item.top() + item.height() > kHeaderMaxBottom)
        item.setHeight(kHeaderMaxBottom - item.top());
    return item;
}

// The band as a canvas: Ctrl and drag moves the item, Shift and drag sizes it.
class HeaderCanvas : public QWidget
{
public:
    explicit HeaderCanvas(TFCompanyHeader& form) : QWidget(&form), m_form(form)
    {
        setObjectName(u"HeaderCanvas"_s);
        // 760 by 140 pixels, which leaves a margin beyond the limits of the items.
        setFixedSize(kHeaderMaxRight + 45, kHeaderMaxBottom + 27);
        setLayoutDirection(Qt::LeftToRight);
        setMouseTracking(true);
    }
    // Filled in by the dialog after the canvas exists, hence the null test before it is shown.
    QMenu* popup = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xf0, 0xf0, 0xf0));
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        // The dashed frame shows the band height only as far as the canvas reaches: 120 is drawn
        // as it is, while 200 is drawn as 139.
        p.drawRect(QRect(0, 0, kHeaderMaxRight + 40, std::min(height() - 1, m_form.bandHeight())));
        for (int i = 0; i < m_form.m_items.size(); ++i) {
            const HeaderItem& item = m_form.m_items.at(i);
            if (!item.visible)
                continue;
            const bool selected = i == m_form.ActiveControl;
            if (item.isLogo()) {
                // Empty or unreadable logo bytes give a null image; the frame is then drawn with a
                // placeholder word, so the logo can still be seen and dragged.
                QImage logo = QImage::fromData(m_form.m_logo);
                if (!logo.isNull())
                    p.drawImage(item.rect, logo);
                p.setPen(selected ? Qt::blue : Qt::darkGray);
                p.drawRect(item.rect);
                if (logo.isNull())
                    p.drawText(item.rect, Qt::AlignCenter, u"آرم"_s);
                continue;
            }
            p.fillRect(item.rect, selected ? kSelectedColour : QColor(Qt::white));
            p.setPen(QPen(selected ? Qt::blue : Qt::lightGray, 1, Qt::DotLine));
            p.drawRect(item.rect);
            p.setPen(Qt::black);
            p.setFont(item.font);
            // With right-to-left text Qt would swap left and right; AlignAbsolute keeps them as
            // the physical sides that the alignment commands mean.
            QTextOption option(item.alignment | Qt::AlignVCenter | Qt::AlignAbsolute);
            option.setTextDirection(Qt::RightToLeft);
            option.setWrapMode(QTextOption::NoWrap);
            p.drawText(QRectF(item.rect).adjusted(2, 0, -2, 0), item.text, option);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        m_old = at;
        // Runs backwards because later items are painted on top, so where two overlap the one in
        // front is taken. Hidden items can't be hit, and a press on empty ground keeps the current
        // selection.
        for (int i = int(m_form.m_items.size()) - 1; i >= 0; --i) {
            const HeaderItem& item = m_form.m_items.at(i);
            if (item.visible && item.rect.contains(at)) {
                m_form.ActiveControl = i;
                m_dragging = true;
                update();
                // The logo gets no menu, since font, alignment and caption don't apply to it.
                if (event->button() == Qt::RightButton && !item.isLogo() && popup)
                    popup->popup(mapToGlobal(at));
                return;
            }
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Without a press on an item first, moving the mouse changes nothing, even with Ctrl or
        // Shift held.
        if (!m_dragging || m_form.ActiveControl < 0)
            return;
        const QPoint at = event->position().toPoint();
        // Ctrl is tested first, so with both keys held the item moves.
        if (event->modifiers() & Qt::ControlModifier) {
            setCursor(Qt::SizeAllCursor);
            m_form.moveSelected(at - m_old);
            // The move is passed on as the step since the last event; without this line the
            // distance already covered would be added again at each event.
            m_old = at;
        } else if (event->modifiers() & Qt::ShiftModifier) {
            setCursor(Qt::SizeFDiagCursor);
            // Sizing uses the distance from the item's corner, not a step, so it needs no earlier
            // position.
            m_form.sizeSelected(at - m_form.m_items.at(m_form.ActiveControl).rect.topLeft());
        }
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        m_dragging = false;
        unsetCursor();
    }

private:
    TFCompanyHeader& m_form;
    // Last handled mouse position in canvas coordinates, set by a press and by each Ctrl step.
    QPoint m_old;
    bool m_dragging = false;
};

TFCompanyHeader::TFCompanyHeader(engine::Connection& master, int companyId, QWidget* owner)
    : QDialog(owner), m_master(master), m_companyId(companyId)
{
    setObjectName(u"FCompanyHeader"_s);
    setWindowTitle(u"طراحي سربرگ شركت"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* canvas = new HeaderCanvas(*this);
    // Set before load(), whose fillTexts() repaints through this pointer.
    Canvas = canvas;
    auto* menus = new QMenuBar(this);
    QMenu* settings = menus->addMenu(u"تنظيمات"_s);
    // Shared by the menu bar and the canvas popup. needSelection answers true when nothing is
    // selected, which ends the command.
    const auto fontCommand = [this] {
        if (needSelection(u"براي تغيير قلم ،  ابتدا روي آيتم مورد نظر كليك كنيد ."_s))
            return;
        QFontDialog dialog(m_items.at(ActiveControl).font, this);
        if (ModalRunner::exec(dialog) == QDialog::Accepted)
            setSelectedFont(dialog.selectedFont());
    };
    const auto alignCommand = [this](Qt::Alignment a) {
        if (!needSelection(u"براي تغيير ترازبندي ،  ابتدا روي آيتم مورد نظر كليك كنيد ."_s))
            setSelectedAlignment(a);
    };
    settings->addAction(u"تغيير فونت"_s, this, fontCommand);
    QMenu* align = settings->addMenu(u"ترازبندي"_s);
    // The lambda captures alignCommand by value, because the local one is gone once the
    // constructor returns and the action fires later.
    align->addAction(u"راست چين"_s, this, [=] { alignCommand(Qt::AlignRight); });
    align->addAction(u"چپ چين"_s, this, [=] { alignCommand(Qt::AlignLeft); });
    align->addAction(u"وسط چين"_s, this, [=] { alignCommand(Qt::AlignHCenter); });
    settings->addAction(u"تغيير نام عنوان"_s, this, [this] { ChangeCaption(); });
    // The canvas is disabled while the panel is open, so items can't be moved during the height
    // entry. Both ways of closing the panel must enable it again.
    settings->addAction(u"تغيير سايز ارتفاع"_s, this, [this] {
        HeightBox->setValue(m_bandHeight);
        m_heightPanel->show();
        Canvas->setEnabled(false);
    });
    m_productAction = settings->addAction(u"آيا در سربرگ نام Orvantis نشان داده شود؟"_s);
    m_productAction->setCheckable(true);
    connect(m_productAction, &QAction::toggled, this, [this](bool on) { m_productName = on; });
    QMenu* help = menus->addMenu(u"راهنما"_s);
    help->addAction(u"راهنما"_s, this, [this] {
        ShowInfoMessage(u"براي جابجايي آيتم، کليد Ctrl را نگه داشته و آيتم را بکشيد .\r\n"
                        u"براي تغيير اندازه آيتم، کليد Shift را نگه داشته و آيتم را بکشيد ."_s);
    });
    canvas->popup = new QMenu(this);
    canvas->popup->addAction(u"تغيير فونت"_s, this, fontCommand);
    QMenu* popupAlign = canvas->popup->addMenu(u"تراز بندي"_s);
    popupAlign->addAction(u"چپ چين"_s, this, [=] { alignCommand(Qt::AlignLeft); });
    popupAlign->addAction(u"وسط چين"_s, this, [=] { alignCommand(Qt::AlignHCenter); });
    popupAlign->addAction(u"راست چين"_s, this, [=] { alignCommand(Qt::AlignRight); });
    canvas->popup->addAction(u"تغيير نام عنوان "_s, this, [this] { ChangeCaption(); });

    m_heightPanel = new QWidget(this);
    m_heightPanel->setObjectName(u"HeightPanel"_s);
    HeightBox = new QSpinBox(m_heightPanel);
    HeightBox->setObjectName(u"HeightBox"_s);
    // The range starts at 0 so that a too small number can be typed and answered with a message;
    // 50, for instance, is then replaced by 80.
    HeightBox->setRange(0, 2000);
    connect(HeightBox, &QSpinBox::editingFinished, this, [this] {
        if (HeightBox->value() < kHeaderMinBandHeight) {
            ShowInfoMessage(u"حداقل سايز سربرگ 80 مي باشد."_s);
            HeightBox->setValue(kHeaderMinBandHeight);
        }
    });
    auto* heightOk = new QPushButton(u"تائيد"_s, m_heightPanel);
    auto* heightCancel = new QPushButton(u"انصراف"_s, m_heightPanel);
    connect(heightOk, &QPushButton::clicked, this, [this] {
        // A refused height leaves the panel open and the canvas disabled, so the user can correct
        // the number or cancel.
        if (ApplyBandHeight(HeightBox->value())) {
            m_heightPanel->hide();
            Canvas->setEnabled(true);
        }
    });
    connect(heightCancel, &QPushButton::clicked, this, [this] {
        m_heightPanel->hide();
        Canvas->setEnabled(true);
    });
    auto* heightRow = new QHBoxLayout(m_heightPanel);
    heightRow->addWidget(new QLabel(u"ارتفاع سربرگ :"_s, m_heightPanel));
    heightRow->addWidget(HeightBox);
    heightRow->addWidget(heightOk);
    heightRow->addWidget(heightCancel);
    heightRow->addStretch(1);
    m_heightPanel->hide();

    auto* apply = new QPushButton(u"اعمال تغييرات"_s, this);
    auto* cancel = new QPushButton(u"انصراف"_s, this);
    connect(apply, &QPushButton::clicked, this, [this] { SaveChanges(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { SaveChanges(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(canvas, 0, Qt::AlignHCenter);
    layout->addWidget(m_heightPanel);
    layout->addLayout(buttons);

    load();
    // Must follow load(), which reads the stored switch; before it the action would show only the
    // member's initial value.
    m_productAction->setChecked(m_productName);
}

void TFCompanyHeader::load()
{
    const engine::Params co{{u"Co"_s, m_companyId}};
    const engine::ResultSet options = m_master.query(uR"sql(
        SELECT Co_TaxLbl, Co_AddrLbl, Co_TelFaxLbl, Co_Tel1Lbl, Co_Tel2Lbl, Co_VexaLogoV, Co_HBandHeight
        FROM Co_POptions WHERE Co_Id = :Co)sql"_s,
                                                     co);
    // A missing row, a null and an empty text all give the default, so a caption is never empty
    // after loading.
    const auto option = [&](const QString& column, const QString& otherwise) {
        const QString value = options.isEmpty() ? QString() : options.value(0, column).toString();
        return value.isEmpty() ? otherwise : value;
    };
    CLTax = option(u"Co_TaxLbl"_s, u"Tax:"_s);
    CLAdd = option(u"Co_AddrLbl"_s, u"Add:"_s);
    CLFax = option(u"Co_TelFaxLbl"_s, u"Fax:"_s);
    CLTel1 = option(u"Co_Tel1Lbl"_s, u"Tel1:"_s);
    CLTel2 = option(u"Co_Tel2Lbl"_s, u"Tel2:"_s);
    // The product name counts as switched on unless the row holds an explicit false.
    m_productName = options.isEmpty() || options.value(0, u"Co_VexaLogoV"_s).isNull() ||
                    options.value(0, u"Co_VexaLogoV"_s).toBool();
    const QVariant height = options.isEmpty() ? QVariant() : options.value(0, u"Co_HBandHeight"_s);
    // Only a missing or null height becomes 120; a stored number is taken as it is.
    m_bandHeight = height.isNull() ? 120 : height.toInt();

    const engine::ResultSet companyRow = m_master.query(u"SELECT * FROM Company WHERE Co_Id = :Co"_s, co);
    // Keyed in lower case: one engine answers the column names lower-cased, the layout names them as
    // declared.
    for (const QString& column : companyRow.columns)
        m_company.insert(column.toLower(), companyRow.isEmpty() ? QVariant() : companyRow.value(0, column));
    m_logo = m_company.value(u"co_logo"_s).toByteArray();

    // A company designed for the first time gets the default layout at once.
    if (m_master.scalar(u"SELECT COUNT(*) FROM PHeader WHERE Co_Id = :Co"_s, co).toInt() == 0) {
        // Columns, placeholders and parameters grow together and must stay in step. Ten items with
        // four position columns, nine text items with four more and Co_Id make 77 columns.
        QStringList columns{u"Co_Id"_s};
        QStringList values{u":Co"_s};
        engine::Params params = co;
        for (const auto& d : kHeaderItems) {
            const QString s = QString::fromLatin1(d.suffix);
            const QList<QPair<QString, QVariant>> cells = {{u"T_"_s, d.rect.top()},
                                                           {u"L_"_s, d.rect.left()},
                                                           {u"H_"_s, d.rect.height()},
                                                           {u"W_"_s, d.rect.width()}};
            for (const auto& [prefix, value] : cells) {
                columns << prefix + s;
                values << u":"_s + prefix + s;
                params.insert(prefix + s, value);
            }
            // The logo stops here, after its position columns.
            if (d.fontSize == 0)
                continue;
            const QList<QPair<QString, QVariant>> text = {
                {u"FN_"_s, u"Tahoma"_s}, {u"FS_"_s, d.fontSize}, {u"B_"_s, 1}, {u"A_"_s, u"Center"_s}};
            for (const auto& [prefix, value] : text) {
                columns << prefix + s;
                values << u":"_s + prefix + s;
                params.insert(prefix + s, value);
            }
        }
        m_master.exec(
            u"INSERT INTO PHeader (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), values.join(u", "_s)),
            params);
    }
    // Read back even right after the insert, so new and existing layouts are turned into items by
    // the same code.
    const engine::ResultSet layout = m_master.query(u"SELECT * FROM PHeader WHERE Co_Id = :Co"_s, co);
    const auto cell = [&](const QString& name) {
        return layout.isEmpty() ? QVariant() : layout.value(0, name);
    };
    m_items.clear();
    for (const auto& d : kHeaderItems) {
        HeaderItem item;
        item.suffix = QString::fromLatin1(d.suffix);
        item.column = QString::fromLatin1(d.column);
        item.check = d.check;
        // The left position is read as a double and rounded, so 154.6 becomes 155.
        item.rect = QRect(qRound(cell(u"L_"_s + item.suffix).toDouble()), cell(u"T_"_s + item.suffix).toInt(),
                          cell(u"W_"_s + item.suffix).toInt(), cell(u"H_"_s + item.suffix).toInt());
        if (!item.isLogo()) {
            const QString family = cell(u"FN_"_s + item.suffix).toString();
            const int size = cell(u"FS_"_s + item.suffix).toInt();
            // An empty family or a size of 0 or less falls back to the default, because a QFont
            // needs a positive point size.
            item.font = QFont(family.isEmpty() ? u"Tahoma"_s : family, size > 0 ? size : d.fontSize);
            item.font.setBold(cell(u"B_"_s + item.suffix).toInt() != 0);
            item.alignment = alignmentOf(cell(u"A_"_s + item.suffix).toString(), Qt::AlignHCenter);
        }
        // Items with a print option start hidden and wait for setVisibleItems.
        item.visible = d.check == 0;
        m_items << item;
    }
    fillTexts();
}

void TFCompanyHeader::fillTexts()
{
    // Builds each shown text anew from the value and the current caption, so it can be run again
    // after a caption change. Nothing is put between the two: "Tax:" and 123 give "Tax:123".
    for (HeaderItem& item : m_items) {
        if (item.isLogo())
            continue;
        const QString value = m_company.value(item.column.toLower()).toString();
        const QString* caption = captionOf(item.suffix);
        item.text = caption ? *caption + value : value;
    }
    if (Canvas)
        Canvas->update();
}

// Returns the member itself, not a copy, so that ChangeCaption can write through it; null means
// the item has no caption.
QString* TFCompanyHeader::captionOf(const QString& suffix)
{
    if (suffix == u"Code"_s)
        return &CLTax;
    if (suffix == u"Tel1"_s)
        return &CLTel1;
    if (suffix == u"Tel2"_s)
        return &CLTel2;
    if (suffix == u"Fax"_s)
        return &CLFax;
    if (suffix == u"Add"_s)
        return &CLAdd;
    return nullptr;
}

// Option n is read from place n - 1. A list of true, false, true shows Code and Tel2 and hides
// Tel1; options past the end of a shorter list count as not ticked. Name and logo keep their
// state.
void TFCompanyHeader::setVisibleItems(const QVariantList& ticked)
{
    for (HeaderItem& item : m_items)
        if (item.check > 0)
            item.visible = ticked.value(item.check - 1).toBool();
    Canvas->update();
}

// The pointer leads into m_items and holds only until that list is rebuilt. Null for an unknown
// suffix.
HeaderItem* TFCompanyHeader::item(const QString& suffix)
{
    for (HeaderItem& i : m_items)
        if (i.suffix.compare(suffix, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// Visibility isn't tested, so a hidden item can be selected this way. An unknown suffix keeps the
// old selection and returns false.
bool TFCompanyHeader::select(const QString& suffix)
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).suffix.compare(suffix, Qt::CaseInsensitive) == 0) {
            ActiveControl = i;
            Canvas->update();
            return true;
        }
    return false;
}

bool TFCompanyHeader::needSelection(const QString& message) const
{
    if (ActiveControl >= 0 && ActiveControl < m_items.size())
        return false;
    ShowInfoMessage(message);
    return true;
}

// Does nothing without a selection and doesn't repaint; the canvas's mouse handler calls update()
// after the drag step.
void TFCompanyHeader::moveSelected(QPoint delta)
{
    if (ActiveControl >= 0)
        m_items[ActiveControl].rect = MovedHeaderItem(m_items.at(ActiveControl).rect, delta);
}

void TFCompanyHeader::sizeSelected(QPoint inside)
{
    if (ActiveControl >= 0)
        m_items[ActiveControl].rect = SizedHeaderItem(m_items.at(ActiveControl).rect, inside);
}

void TFCompanyHeader::setSelectedFont(const QFont& font)
{
    if (ActiveControl < 0 || m_items.at(ActiveControl).isLogo())
        return;
    // Copies only these four properties onto the item's font. pointSize() is -1 for a font sized
    // in pixels, and then the old size stays.
    QFont& f = m_items[ActiveControl].font;
    f.setFamily(font.family());
    f.setPointSize(font.pointSize() > 0 ? font.pointSize() : f.pointSize());
    f.setBold(font.bold());
    f.setItalic(font.italic());
    Canvas->update();
}

void TFCompanyHeader::setSelectedAlignment(Qt::Alignment alignment)
{
    if (ActiveControl < 0 || m_items.at(ActiveControl).isLogo())
        return;
    m_items[ActiveControl].alignment = alignment;
    Canvas->update();
}

void TFCompanyHeader::ChangeCaption()
{
    if (ActiveControl < 0 || !isCaptioned(m_items.at(ActiveControl).suffix))
        return;
    QString text;
    // Cancelling and an empty answer both end here with the caption unchanged.
    if (!InputTextBox(QApplication::font(), u"نام عنوان"_s, QString(), QString(), text) || text.isEmpty())
        return;
    *captionOf(m_items.at(ActiveControl).suffix) = text;
    fillTexts();
}

bool TFCompanyHeader::ApplyBandHeight(int height)
{
    if (height < kHeaderMinBandHeight) {
        ShowInfoMessage(u"حداقل سايز سربرگ 80 مي باشد."_s);
        return false;
    }
    // The name item is always tested; the others join only when visible, so a hidden item can't
    // block a lower band.
    QVector<const HeaderItem*> held{item(u"Name"_s)};
    for (const char* suffix : kHeightChecked)
        if (const HeaderItem* i = item(QString::fromLatin1(suffix)); i && i->visible)
            held << i;
    for (const HeaderItem* i : held)
        if (height < i->rect.top() + i->rect.height()) {
            ShowInfoMessage(u"محل قرارگيري آيتم نام شرکت ، امکان تغيير ارتفاع را نمي دهد."_s);
            return false;
        }
    m_master.exec(u"UPDATE Co_POptions SET Co_HBandHeight = :H WHERE Co_Id = :Co"_s,
                  {{u"H"_s, height}, {u"Co"_s, m_companyId}});
    // Set after the UPDATE so that the canvas and the options in memory follow the stored height.
    // Cancelling the designer later doesn't take it back.
    m_bandHeight = height;
    CoOptions.Co_HBandHeight = height;
    ShowInfoMessage(u"سايز ارتفاع سربرگ تنظيم شد."_s);
    Canvas->update();
    return true;
}

bool TFCompanyHeader::SaveChanges()
{
    if (AskMessage(u"آيا مطمئن به اعمال تغييرات هستيد ؟"_s, 0, MbYesNo) != MrYes)
        return false;
    QStringList sets;
    engine::Params params{{u"Co"_s, m_companyId}};
    // Hidden items are written too, so their layout is kept for when they are ticked again.
    for (const HeaderItem& i : m_items) {
        QList<QPair<QString, QVariant>> cells = {{u"T_"_s, i.rect.top()},
                                                 {u"L_"_s, i.rect.left()},
                                                 {u"H_"_s, i.rect.height()},
                                                 {u"W_"_s, i.rect.width()}};
        if (!i.isLogo())
            cells += {{u"FN_"_s, i.font.family()},
                      {u"FS_"_s, i.font.pointSize()},
                      {u"B_"_s, i.font.bold() ? 1 : 0},
                      {u"A_"_s, alignmentName(i.alignment)}};
        for (const auto& [prefix, value] : cells) {
            // Gives pieces such as "T_Code = :T_Code". Only column names go into the SQL text; the
            // values are bound as parameters under the same names.
            sets << u"%1%2 = :%1%2"_s.arg(prefix, i.suffix);
            params.insert(prefix + i.suffix, value);
        }
    }
    // Layout and captions together: a failure leaves both as they were.
    engine::Transaction tx(m_master);
    m_master.exec(u"UPDATE PHeader SET %1 WHERE Co_Id = :Co"_s.arg(sets.join(u", "_s)), params);
    // The band height isn't among these columns because ApplyBandHeight has already stored it.
    m_master.exec(uR"sql(UPDATE Co_POptions SET Co_TaxLbl = :Tax, Co_Tel1Lbl = :Tel1, Co_Tel2Lbl = :Tel2,
                         Co_TelFaxLbl = :Fax, Co_AddrLbl = :Addr, Co_VexaLogoV = :Logo WHERE Co_Id = :Co)sql"_s,
                  {{u"Tax"_s, CLTax},
                   {u"Tel1"_s, CLTel1},
                   {u"Tel2"_s, CLTel2},
                   {u"Fax"_s, CLFax},
                   {u"Addr"_s, CLAdd},
                   {u"Logo"_s, m_productName ? 1 : 0},
                   {u"Co"_s, m_companyId}});
    tx.commit();
    // Changed only after the commit, so the options in memory don't run ahead of the database.
    CoOptions.Co_VexaLogoV = m_productName;
    ShowInfoMessage(u"تغييرات اعمال شد"_s);
    accept();
    return true;
}

void registerCompanyHeaderForm()
{
    RegisterFormClass(u"TFCompanyHeader"_s, [](QWidget* owner) -> QWidget* {
        // Checked each time the form is created, not at registration, so the form can be
        // registered before a connection exists. Without a connection the caller gets null.
        if (!FDM0 || !FDM0->MDB_Connection || !FDM0->MDB_Connection->connected())
            return nullptr;
        // The dialog keeps a reference to this connection, which must outlive it; the company is
        // the one active at the moment of opening.
        return new TFCompanyHeader(FDM0->MDB_Connection->engineConnection(), FDM0->Active_Co_Id, owner);
    });
}

} // namespace company
