#pragma once

// The designer of the company letterhead: the company's name, economic number, telephones, fax, address,
// description, web and e-mail addresses and its logo placed on a canvas that stands for the letterhead
// band, with fonts, alignments, the captions before five values, the band height and the product-name
// switch. The layout is PHeader's row of the company, the rest Co_POptions'; positions are report units
// of the band (pixels at 96 dpi), as the printed letterhead reads them.

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QVector>

class QAction;
class QSpinBox;
class QWidget;

namespace engine
{
class Connection;
}

namespace company
{

// The canvas limits: no item reaches beyond these, nor left of kHeaderMinLeft or above the top.
constexpr int kHeaderMaxRight = 715;
constexpr int kHeaderMaxBottom = 113;
constexpr int kHeaderMinLeft = 40;
constexpr int kHeaderMinSize = 20;
constexpr int kHeaderMinBandHeight = 80;

// A move by `delta`: each direction applied only when the new left stays above kHeaderMinLeft and the new
// top above 0; an item past the right or bottom limit is pinned to it.
QRect MovedHeaderItem(QRect item, QPoint delta);
// The lower right corner dragged to `inside` (relative to the item): a side of kHeaderMinSize or less
// keeps its size; a side past the limits ends at them.
QRect SizedHeaderItem(QRect item, QPoint inside);

struct HeaderItem {
    QString suffix; // PHeader's column suffix: Name, Code, Tel1 ... Image
    QString column; // the Company column it shows
    int check = 0;  // its print option on the company page (1..8); 0: always shown
    QRect rect;     // left, top, width, height in band units
    QFont font;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool visible = true;
    QString text; // caption and value as shown
    bool isLogo() const { return suffix == QLatin1String("Image"); }
};

class TFCompanyHeader : public QDialog
{
    Q_OBJECT
public:
    // Reads the company's captions, values and layout; a company without a layout row gets the default
    // one at once (kept also when the designer is cancelled).
    TFCompanyHeader(engine::Connection& master, int companyId, QWidget* owner = nullptr);

    // What the company page ticks: the print options 1..8 in their order.
    Q_INVOKABLE void setVisibleItems(const QVariantList& ticked);

    const QVector<HeaderItem>& items() const { return m_items; }
    HeaderItem* item(const QString& suffix);
    // The selected item (-1: none).
    int ActiveControl = -1;
    bool select(const QString& suffix);

    // The commands; each with no selected item shows its message and changes nothing.
    void moveSelected(QPoint delta);
    void sizeSelected(QPoint inside);
    void setSelectedFont(const QFont& font);
    void setSelectedAlignment(Qt::Alignment alignment);
    // Asks for the caption of the selected captioned item; an empty answer keeps the caption.
    void ChangeCaption();
    // The band height typed in the height panel: refused with its message when below the name item or
    // a visible item; else stored at once. True when stored.
    bool ApplyBandHeight(int height);
    int bandHeight() const { return m_bandHeight; }
    bool productNameShown() const { return m_productName; }
    void setProductNameShown(bool on) { m_productName = on; }
    // Asks, then writes the layout and the captions in one transaction and closes accepted.
    bool SaveChanges();

    QString CLTax, CLTel1, CLTel2, CLFax, CLAdd;
    QWidget* Canvas = nullptr;
    QSpinBox* HeightBox = nullptr;

private:
    void load();
    void fillTexts();
    bool needSelection(const QString& message) const;
    QString* captionOf(const QString& suffix);

    engine::Connection& m_master;
    int m_companyId;
    QVector<HeaderItem> m_items;
    QVariantMap m_company;
    QByteArray m_logo;
    int m_bandHeight = 120;
    bool m_productName = true;
    QWidget* m_heightPanel = nullptr;
    QAction* m_productAction = nullptr;

    friend class HeaderCanvas;
};

void registerCompanyHeaderForm();

} // namespace company
