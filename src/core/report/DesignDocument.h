#pragma once

// The template the designer edits, without a window: every change the designer makes goes through here,
// so moving, sizing, adding, deleting, property edits, undo and redo are tested on their own. A change is
// a whole-template snapshot on the undo stack (templates are small), so undo restores exactly what was.

#include "ReportTemplate.h"

#include <QByteArray>
#include <QPointF>
#include <QVector>

#include <functional>

namespace report
{

// A place in the template: a page, a band of it and (object >= 0) an object of the band.
struct DesignRef {
    int page = -1;
    int band = -1;
    int object = -1;

    bool isBand() const { return band >= 0 && object < 0; }
    bool isObject() const { return band >= 0 && object >= 0; }
    bool operator==(const DesignRef&) const = default;
};

// The height of the caption strip the canvas draws above each band, and the smallest object and band.
constexpr double DesignBandCaption = 16.0;
constexpr double DesignMinObjectSize = 4.0;
constexpr double DesignMinBandHeight = 4.0;

// The Persian name of a band kind, as the designer shows it.
QString bandKindCaption(BandKind kind);

class DesignDocument
{
public:
    DesignDocument();
    // Opens a template; `xml` is kept, so saving an unedited template gives the same bytes back.
    // Throws ReportError for text that is not a template.
    static DesignDocument fromXml(const QByteArray& xml);
    // Opens a template already read (saving unedited writes it as toXml does).
    static DesignDocument fromTemplate(ReportTemplate design);
    // A new template: one A4 page with a title, a master data band and a page footer.
    static DesignDocument blank(const QString& name);

    const ReportTemplate& design() const { return m_design; }

    // Runs a change as one undo step. Nothing is recorded when the change leaves the template as it was.
    // False when it changed nothing.
    bool edit(const std::function<void(ReportTemplate&)>& change);

    // Adds a band of the kind to the page (a title first, a footer or summary last, others before the
    // footers); its reference.
    DesignRef addBand(int page, BandKind kind);
    // Adds an object of the kind at `at` (band coordinates) with a fresh name and a default size; the
    // reference, invalid when the band is locked or missing.
    DesignRef addObject(const DesignRef& band, ObjectKind kind, QPointF at);
    // Removes the object or band (a band with its objects). False when locked or missing.
    bool remove(const DesignRef& ref);
    // Moves an object by the offset, held inside its band's box (page content width, band height).
    bool moveObject(const DesignRef& ref, QPointF delta);
    // Gives an object a new box, no smaller than DesignMinObjectSize and held inside the band.
    bool setObjectRect(const DesignRef& ref, QRectF rect);
    bool setBandHeight(const DesignRef& ref, double height);

    const ReportObject* object(const DesignRef& ref) const;
    const Band* band(const DesignRef& ref) const;
    // The page content width in units (paper less the side margins).
    double contentWidth(int page) const;

    bool undo();
    bool redo();
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }

    // Whether the template differs from the one last opened or saved (an edit undone is no change).
    bool isModified() const;
    // What saving writes: the bytes opened or last saved while unmodified, else the template written out.
    QByteArray xmlToSave() const;
    // After a save: the template as it is now is the unmodified state.
    void markSaved();

private:
    ReportObject* mutableObject(ReportTemplate& t, const DesignRef& ref) const;
    static QRectF heldInBand(QRectF rect, double width, double height);

    ReportTemplate m_design;
    QByteArray m_savedXml;       // the bytes of the unmodified state
    QByteArray m_savedCanonical; // that state written by toXml, to compare with
    QVector<ReportTemplate> m_undo;
    QVector<ReportTemplate> m_redo;
};

} // namespace report
