#include "DesignDocument.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

QSizeF defaultSize(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return {120, 20};
    case ObjectKind::Picture:
        return {64, 64};
    case ObjectKind::Line:
        return {120, 0};
    case ObjectKind::Shape:
        return {80, 40};
    case ObjectKind::Barcode:
        return {150, 50};
    }
    return {80, 20};
}

QString namePrefix(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return u"Memo"_s;
    case ObjectKind::Picture:
        return u"Picture"_s;
    case ObjectKind::Line:
        return u"Line"_s;
    case ObjectKind::Shape:
        return u"Shape"_s;
    case ObjectKind::Barcode:
        return u"Barcode"_s;
    }
    return u"Object"_s;
}

// Where a band of the kind goes among the page's bands: the title first, the page footer and summary
// last, every other kind before them.
int insertionIndex(const PageTemplate& page, BandKind kind)
{
    if (kind == BandKind::ReportTitle)
        return 0;
    int index = page.bands.size();
    if (kind == BandKind::PageFooter || kind == BandKind::Summary)
        return index;
    while (index > 0) {
        const BandKind before = page.bands.at(index - 1).kind;
        if (before != BandKind::PageFooter && before != BandKind::Summary)
            break;
        --index;
    }
    return index;
}

} // namespace

QString bandKindCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle:
        return u"عنوان گزارش"_s;
    case BandKind::PageHeader:
        return u"سر صفحه"_s;
    case BandKind::GroupHeader:
        return u"سر گروه"_s;
    case BandKind::MasterData:
        return u"داده اصلي"_s;
    case BandKind::GroupFooter:
        return u"پاي گروه"_s;
    case BandKind::PageFooter:
        return u"پاي صفحه"_s;
    case BandKind::Summary:
        return u"خلاصه گزارش"_s;
    case BandKind::Child:
        return u"باند فرزند"_s;
    }
    return {};
}

DesignDocument::DesignDocument()
{
    markSaved();
}

DesignDocument DesignDocument::fromXml(const QByteArray& xml)
{
    DesignDocument doc;
    doc.m_design = ReportTemplate::fromXml(xml);
    doc.m_savedCanonical = doc.m_design.toXml();
    doc.m_savedXml = xml;
    return doc;
}

DesignDocument DesignDocument::fromTemplate(ReportTemplate design)
{
    DesignDocument doc;
    doc.m_design = std::move(design);
    doc.markSaved();
    return doc;
}

DesignDocument DesignDocument::blank(const QString& name)
{
    DesignDocument doc;
    doc.m_design.name = name;
    PageTemplate page;
    page.name = u"Page1"_s;
    doc.m_design.pages << page;
    for (BandKind kind : {BandKind::ReportTitle, BandKind::MasterData, BandKind::PageFooter}) {
        Band band;
        band.kind = kind;
        band.name = doc.m_design.uniqueName(bandKindName(kind));
        band.height = kind == BandKind::MasterData ? 20 : 40;
        doc.m_design.pages[0].bands.insert(insertionIndex(doc.m_design.pages[0], kind), band);
    }
    doc.markSaved();
    return doc;
}

bool DesignDocument::edit(const std::function<void(ReportTemplate&)>& change)
{
    ReportTemplate before = m_design;
    change(m_design);
    if (m_design.toXml() == before.toXml())
        return false;
    m_undo << std::move(before);
    m_redo.clear();
    return true;
}

DesignRef DesignDocument::addBand(int page, BandKind kind)
{
    if (page < 0 || page >= m_design.pages.size())
        return {};
    const int index = insertionIndex(m_design.pages.at(page), kind);
    edit([&](ReportTemplate& t) {
        Band band;
        band.kind = kind;
        band.name = t.uniqueName(bandKindName(kind));
        band.height = kind == BandKind::MasterData || kind == BandKind::Child ? 20 : 40;
        t.pages[page].bands.insert(index, band);
    });
    return {page, index, -1};
}

DesignRef DesignDocument::addObject(const DesignRef& bandRef, ObjectKind kind, QPointF at)
{
    const Band* target = band(bandRef);
    if (!target || target->locked)
        return {};
    const int index = target->objects.size();
    const double width = contentWidth(bandRef.page);
    const double height = target->height;
    edit([&](ReportTemplate& t) {
        ReportObject object;
        object.kind = kind;
        object.name = t.uniqueName(namePrefix(kind));
        object.rect = heldInBand(QRectF(at, defaultSize(kind)), width, height);
        if (kind == ObjectKind::Shape)
            object.frame = Frame::all();
        t.pages[bandRef.page].bands[bandRef.band].objects << object;
    });
    return {bandRef.page, bandRef.band, index};
}

bool DesignDocument::remove(const DesignRef& ref)
{
    if (const ReportObject* o = object(ref)) {
        if (o->locked || band(ref)->locked)
            return false;
        return edit([&](ReportTemplate& t) { t.pages[ref.page].bands[ref.band].objects.remove(ref.object); });
    }
    const Band* b = band(ref);
    if (!b || b->locked || !ref.isBand())
        return false;
    return edit([&](ReportTemplate& t) { t.pages[ref.page].bands.remove(ref.band); });
}

QRectF DesignDocument::heldInBand(QRectF rect, double width, double height)
{
    // A line's zero side stays zero; a box is at least the minimum.
    if (rect.width() != 0)
        rect.setWidth(std::clamp(rect.width(), DesignMinObjectSize, std::max(DesignMinObjectSize, width)));
    if (rect.height() != 0)
        rect.setHeight(std::clamp(rect.height(), DesignMinObjectSize, std::max(DesignMinObjectSize, height)));
    rect.moveLeft(std::clamp(rect.left(), 0.0, std::max(0.0, width - rect.width())));
    rect.moveTop(std::clamp(rect.top(), 0.0, std::max(0.0, height - rect.height())));
    return rect;
}

bool DesignDocument::moveObject(const DesignRef& ref, QPointF delta)
{
    const ReportObject* o = object(ref);
    if (!o || o->locked)
        return false;
    return setObjectRect(ref, o->rect.translated(delta));
}

bool DesignDocument::setObjectRect(const DesignRef& ref, QRectF rect)
{
    const ReportObject* o = object(ref);
    if (!o || o->locked)
        return false;
    const QRectF held = heldInBand(rect.normalized(), contentWidth(ref.page), band(ref)->height);
    return edit([&](ReportTemplate& t) { mutableObject(t, ref)->rect = held; });
}

bool DesignDocument::setBandHeight(const DesignRef& ref, double height)
{
    const Band* b = band(ref);
    if (!b || b->locked || !ref.isBand())
        return false;
    const double held = std::max(DesignMinBandHeight, height);
    return edit([&](ReportTemplate& t) { t.pages[ref.page].bands[ref.band].height = held; });
}

const Band* DesignDocument::band(const DesignRef& ref) const
{
    if (ref.page < 0 || ref.page >= m_design.pages.size())
        return nullptr;
    const PageTemplate& page = m_design.pages.at(ref.page);
    if (ref.band < 0 || ref.band >= page.bands.size())
        return nullptr;
    return &page.bands.at(ref.band);
}

const ReportObject* DesignDocument::object(const DesignRef& ref) const
{
    const Band* b = band(ref);
    if (!b || ref.object < 0 || ref.object >= b->objects.size())
        return nullptr;
    return &b->objects.at(ref.object);
}

ReportObject* DesignDocument::mutableObject(ReportTemplate& t, const DesignRef& ref) const
{
    return &t.pages[ref.page].bands[ref.band].objects[ref.object];
}

double DesignDocument::contentWidth(int page) const
{
    if (page < 0 || page >= m_design.pages.size())
        return 0;
    const PageTemplate& p = m_design.pages.at(page);
    return p.widthUnits() - unitsFromMm(p.leftMarginMm + p.rightMarginMm);
}

bool DesignDocument::undo()
{
    if (m_undo.isEmpty())
        return false;
    m_redo << std::exchange(m_design, m_undo.takeLast());
    return true;
}

bool DesignDocument::redo()
{
    if (m_redo.isEmpty())
        return false;
    m_undo << std::exchange(m_design, m_redo.takeLast());
    return true;
}

bool DesignDocument::isModified() const
{
    return m_design.toXml() != m_savedCanonical;
}

QByteArray DesignDocument::xmlToSave() const
{
    return isModified() ? m_design.toXml() : m_savedXml;
}

void DesignDocument::markSaved()
{
    m_savedXml = xmlToSave();
    m_savedCanonical = m_design.toXml();
}

} // namespace report
