/*
 * Builds the supplier choice and the four property boxes into a caller's row and reads them back
 * as optional query conditions. The add functions create the widgets under `parent` and return a
 * struct of plain pointers, so the struct may be copied while Qt's parent owns the boxes. Index 0
 * of each box is the blank entry, which the readers turn into "no condition". supplier() gives
 * none both for inside goods and for an outside supplier not yet named; checked() tells the two
 * apart.
 */
#include "GoodsSourceBoxes.h"

#include "URepArzeshKala.h"

#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

bool SupplierChoice::outside() const
{
    // The ids are those given in addSupplierChoice: 0 inside, 1 outside.
    return RzRadioGroup1->checkedId() == 1;
}

std::optional<qint64> SupplierChoice::supplier() const
{
    // Index 0 is the blank entry and -1 no selection at all; neither names a supplier.
    if (!outside() || CxBoExh->currentIndex() <= 0)
        return std::nullopt;
    return CxBoExh->currentData().toLongLong();
}

QString SupplierChoice::kindCode() const
{
    return outside() ? u"E"_s : u"I"_s;
}

bool SupplierChoice::checked() const
{
    if (outside() && !supplier()) {
        ShowInfoAndFocus(SupplierMissingText(), CxBoExh);
        return false;
    }
    return true;
}

SupplierChoice addSupplierChoice(QWidget* parent, QHBoxLayout& row, engine::Connection& db)
{
    SupplierChoice s;
    row.addWidget(new QLabel(u" تامین کننده :"_s, parent));
    s.RzRadioGroup1 = new QButtonGroup(parent);
    for (const auto& [caption, id] : {std::pair{u"داخلی"_s, 0}, std::pair{u"خارجی"_s, 1}}) {
        auto* b = new QRadioButton(caption, parent);
        s.RzRadioGroup1->addButton(b, id);
        row.addWidget(b);
    }
    // Checking a button from code does not emit idClicked, so the matching disabled state of the
    // box is set by hand below.
    s.RzRadioGroup1->button(0)->setChecked(true);
    s.CxBoExh = new QComboBox(parent);
    s.CxBoExh->setObjectName(u"CxBoExh"_s);
    s.CxBoExh->setMinimumWidth(140);
    s.CxBoExh->addItem(QString(), QVariant());
    for (const engine::Row& r :
         db.query(u"SELECT ExhRID, ExhCode, ExhName FROM BoExhibitors ORDER BY ExhName, ExhRID"_s).rows)
        s.CxBoExh->addItem(r[2].toString().trimmed(), r[0]);
    s.CxBoExh->setEnabled(false);
    row.addWidget(s.CxBoExh);
    QComboBox* box = s.CxBoExh;
    // Captures the box and not `s`, which is a local returned by value. Going back to inside goods
    // also blanks the box, so that an earlier supplier does not reappear as chosen.
    QObject::connect(s.RzRadioGroup1, &QButtonGroup::idClicked, box, [box](int id) {
        box->setEnabled(id == 1);
        if (id != 1)
            box->setCurrentIndex(0);
    });
    return s;
}

std::optional<int> PropertyBoxes::chosen(int i) const
{
    const QComboBox* box = CoProp[std::size_t(i)];
    if (!box || box->currentIndex() <= 0)
        return std::nullopt;
    return box->currentData().toInt();
}

PropertyBoxes addPropertyBoxes(QWidget* parent, QHBoxLayout& row, engine::Connection& db)
{
    PropertyBoxes p;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without FDM0 the captions are numbered from 1, "ویژگی 1" to "ویژگی 4".
        p.LProp[i] =
            new QLabel((FDM0 ? FDM0->KalaPropertyCaptions[i] : u"ویژگی %1"_s.arg(i + 1)) + u" :"_s, parent);
        row.addWidget(p.LProp[i]);
        auto* box = new QComboBox(parent);
        box->setObjectName(u"CoProp%1"_s.arg(i + 1));
        box->setMinimumWidth(100);
        box->addItem(QString(), QVariant());
        // The tables count from 1 too: i = 0 reads KPr1_ID from Kala_Prop1.
        for (const engine::Row& r :
             db.query(u"SELECT KPr%1_ID, KPr_Name FROM Kala_Prop%1 ORDER BY KPr_Name"_s.arg(i + 1)).rows)
            box->addItem(r[1].toString().trimmed(), r[0]);
        row.addWidget(box);
        p.CoProp[i] = box;
    }
    return p;
}

} // namespace tradereports
