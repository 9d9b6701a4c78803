/*
 * Builds a row of combo boxes that narrow a report to a goods group, a section of that group and a
 * maker, and turns the choices into query arguments. Picking a group refills the section box from
 * the database before listeners hear of it. A shared quiet flag holds back the change signal while
 * lists are rebuilt, so one user action is announced once. Entry 0 of a list is the empty one and
 * means no condition. An event filter, installed on request, moves the focus from box to box on
 * key presses.
 */
#include "TradeGoodsFilters.h"

#include "server/engine/Connection.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

QComboBox* goodsFilterBox(QWidget* parent, QHBoxLayout& row, const QString& caption, const QString& name)
{
    row.addWidget(new QLabel(caption, parent));
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(130);
    row.addWidget(box);
    return box;
}

// The list with an empty first entry, each entry's key as its data.
void fillGoodsFilterBox(QComboBox& box, const engine::ResultSet& rows)
{
    // clear() and the first addItem() each move the current index (to -1, then to 0), so the box
    // signals during the fill. Callers set m_quiet first to keep changed() from firing.
    box.clear();
    box.addItem(QString(), QVariant());
    // Column 0 is the key and column 1 the shown name. Both are stored trimmed, so a code looked
    // up later has to be trimmed as well.
    for (const engine::Row& r : rows.rows)
        box.addItem(r[1].toString().trimmed(), r[0].toString().trimmed());
}

// A missing box, a disabled box and the empty entry all give no key. isEnabled() is also false
// while a parent widget is disabled, so the keys have to be read while the surrounding form is
// enabled.
std::optional<QString> goodsFilterKey(const QComboBox* box)
{
    if (!box || !box->isEnabled() || box->currentIndex() <= 0)
        return std::nullopt;
    return box->currentData().toString();
}

// An empty code picks entry 0; an unknown code gives -1 from findData() and leaves the box as it
// was. Choosing the entry that is already current returns true but emits nothing.
bool chooseGoodsFilterKey(QComboBox* box, const QString& code)
{
    if (!box)
        return false;
    const int at = code.isEmpty() ? 0 : box->findData(code);
    if (at < 0)
        return false;
    box->setCurrentIndex(at);
    return true;
}

} // namespace

TradeGoodsFilters::TradeGoodsFilters(engine::Connection& db, QWidget* parent, QHBoxLayout& row, Parts parts)
    : QObject(parent), m_db(db)
{
    if (parts.groups) {
        CxGroup = goodsFilterBox(parent, row, u"گروه کالا :"_s, u"CxGroup"_s);
        CxItem = goodsFilterBox(parent, row, u"بخش کالا :"_s, u"CxItem"_s);
        CxItem->setEnabled(false);
        // The section box signals while it is refilled, so the flag is raised around
        // fillSections() and a new group yields a single changed(). The old value is restored
        // rather than set to false, because this handler also runs inside reload() and clear(),
        // which must stay quiet to their end.
        connect(CxGroup, &QComboBox::currentIndexChanged, this, [this] {
            const bool quiet = m_quiet;
            m_quiet = true;
            fillSections();
            m_quiet = quiet;
            if (quiet)
                return;
            // A group chosen: its sections are next.
            if (CxItem->isEnabled())
                CxItem->setFocus();
            else if (CxSazande)
                CxSazande->setFocus();
            emit changed();
        });
        connect(CxItem, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_quiet)
                emit changed();
        });
    }
    if (parts.maker) {
        CxSazande = goodsFilterBox(parent, row, parts.groups ? u"سازنده كالا :"_s : u"انتخاب سازنده :"_s,
                                   u"cxSazande"_s);
        connect(CxSazande, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_quiet)
                emit changed();
        });
    }
    if (parts.clearButton) {
        SpeedButton8 = new QToolButton(parent);
        SpeedButton8->setObjectName(u"SpeedButton8"_s);
        SpeedButton8->setText(u"×"_s);
        SpeedButton8->setToolTip(u"حذف فيلتر = Delete"_s);
        row.addWidget(SpeedButton8);
        connect(SpeedButton8, &QToolButton::clicked, this, [this] { clear(); });
    }
    reload();
}

// Refilling puts the boxes back on the empty entry, and no changed() is emitted for it: a caller
// that shows results by these filters refreshes them itself.
void TradeGoodsFilters::reload()
{
    m_quiet = true;
    if (CxGroup)
        fillGoodsFilterBox(
            *CxGroup,
            m_db.query(u"SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Name, GI_Code"_s));
    fillSections();
    if (CxSazande)
        fillGoodsFilterBox(*CxSazande,
                           m_db.query(u"SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY SZ_Name"_s));
    m_quiet = false;
}

// May be called again to change the target or the mode, since Qt keeps a filter object only once
// per widget. `next` is kept as a plain pointer and has to live as long as keys can reach the
// boxes.
void TradeGoodsFilters::setKeyOrder(QWidget* next, bool anyKey)
{
    m_next = next;
    m_anyKey = anyKey;
    for (QComboBox* box : {CxGroup, CxItem, CxSazande})
        if (box)
            box->installEventFilter(this);
}

bool TradeGoodsFilters::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box || (box != CxGroup && box != CxItem && box != CxSazande) || box->view()->isVisible())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Keys left to their usual handling. The range from Shift to AltGr holds the modifier and lock
    // keys, so pressing Shift alone does not move the focus. Arrow keys are not among them and do
    // move on when m_anyKey is set.
    const bool passes = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                        key->key() == Qt::Key_Escape ||
                        (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35) ||
                        (key->key() >= Qt::Key_Shift && key->key() <= Qt::Key_AltGr) ||
                        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Enter is tested first, so it moves on even together with Ctrl or Alt.
    if (!enter && (!m_anyKey || passes))
        return QObject::eventFilter(watched, event);
    QWidget* to = m_next;
    if (box == CxGroup)
        to = CxItem && CxItem->isEnabled() ? CxItem : (CxSazande ? CxSazande : m_next);
    else if (box == CxItem)
        to = CxSazande ? CxSazande : m_next;
    if (to)
        to->setFocus();
    // The key is consumed even when there is nowhere to go; otherwise the box would also act on it
    // and could change its choice.
    return true;
}

// Does not touch m_quiet: each caller raises it first. Without a group no query is run, and the
// empty result leaves just the empty entry in a disabled box.
void TradeGoodsFilters::fillSections()
{
    if (!CxItem)
        return;
    const std::optional<QString> g = CxGroup && CxGroup->currentIndex() > 0
                                         ? std::optional<QString>(CxGroup->currentData().toString())
                                         : std::nullopt;
    // The section goes with its group: emptying the group empties the section too.
    fillGoodsFilterBox(*CxItem, g ? m_db.query(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala
                                                      WHERE GI_Lvl = 2 AND GI_PCode = :G
                                                      ORDER BY GI_Name, GI_Code)sql"_s,
                                               {{u"G"_s, *g}})
                                  : engine::ResultSet{});
    CxItem->setEnabled(g.has_value());
}

std::optional<QString> TradeGoodsFilters::group() const
{
    return goodsFilterKey(CxGroup);
}

std::optional<QString> TradeGoodsFilters::section() const
{
    return goodsFilterKey(CxItem);
}

std::optional<QString> TradeGoodsFilters::maker() const
{
    return goodsFilterKey(CxSazande);
}

// A box without a choice adds no key and does not remove one already in the map, so pass a map
// without old filter values.
void TradeGoodsFilters::addArguments(QVariantMap& arguments) const
{
    if (const auto m = maker())
        arguments.insert(QStringLiteral("K_Sazandeh"), *m);
    if (const auto g = group())
        arguments.insert(QStringLiteral("K_Group"), *g);
    if (const auto s = section())
        arguments.insert(QStringLiteral("K_GroupItem"), *s);
}

QString TradeGoodsFilters::groupName() const
{
    return group() ? CxGroup->currentText() : QString();
}

QString TradeGoodsFilters::sectionName() const
{
    return section() ? CxItem->currentText() : QString();
}

QString TradeGoodsFilters::makerName() const
{
    return maker() ? CxSazande->currentText() : QString();
}

bool TradeGoodsFilters::chooseGroup(const QString& code)
{
    return chooseGoodsFilterKey(CxGroup, code);
}

// The list holds only the sections of the current group, so chooseGroup() has to come first;
// without a group any non-empty code returns false.
bool TradeGoodsFilters::chooseSection(const QString& code)
{
    return chooseGoodsFilterKey(CxItem, code);
}

bool TradeGoodsFilters::chooseMaker(const QString& code)
{
    return chooseGoodsFilterKey(CxSazande, code);
}

// fillSections() is called directly because setCurrentIndex(0) signals nothing when the group box
// is already empty. changed() is emitted once, even if no box held a choice.
void TradeGoodsFilters::clear()
{
    m_quiet = true;
    if (CxGroup)
        CxGroup->setCurrentIndex(0);
    fillSections();
    if (CxSazande)
        CxSazande->setCurrentIndex(0);
    m_quiet = false;
    emit changed();
}

} // namespace tradereports
