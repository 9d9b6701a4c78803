/*
 * Puts together a frameless tool window, a balloon with title and topic list beside a round face,
 * and turns clicks into a signal carrying the topic's id. Topics are held both in m_topics and in
 * the list widget, and menu entries both in m_entries and in m_menu, so code can read or trigger
 * them without going through the widgets. User clicks and clickTopic meet in itemClicked.
 */
#include "AssistantCharacter.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace platform
{

AssistantCharacter::AssistantCharacter(const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(name);
    setLayoutDirection(Qt::RightToLeft);
    // Together with the no-focus window flag, this leaves the keyboard with the window the user is
    // working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);

    m_balloon = new QFrame(this);
    m_balloon->setObjectName(u"Balloon"_s);
    // m_balloon is held as a QWidget, so this frame-only call needs the cast.
    static_cast<QFrame*>(m_balloon)->setFrameShape(QFrame::StyledPanel);
    m_balloon->setStyleSheet(
        u"#Balloon { background: #ffffe1; border: 1px solid #808080; border-radius: 8px; }"_s);
    auto* inner = new QVBoxLayout(m_balloon);
    m_title = new QLabel(m_balloon);
    m_title->setWordWrap(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_list = new QListWidget(m_balloon);
    m_list->setWordWrap(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMinimumWidth(260);
    m_list->setStyleSheet(u"QListWidget { background: transparent; }"_s);
    inner->addWidget(m_title);
    inner->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, &AssistantCharacter::itemClicked);

    m_face = new QLabel(u"?"_s, this);
    m_face->setObjectName(u"Character"_s);
    m_face->setAlignment(Qt::AlignCenter);
    m_face->setFixedSize(64, 64);
    m_face->setStyleSheet(
        u"#Character { background: #3a6ea5; color: white; border-radius: 32px; font-size: 32px; font-weight: bold; }"_s);
    row->addWidget(m_balloon, 1);
    // The layout runs right to left, so the balloon, added first, stands to the right of the face.
    row->addWidget(m_face, 0, Qt::AlignBottom);
    m_menu = new QMenu(this);
    // Without this the balloon would appear with the first plain show() of its parent.
    m_balloon->hide();
}

AssistantCharacter::~AssistantCharacter() = default;

void AssistantCharacter::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString AssistantCharacter::title() const
{
    return m_title->text();
}

void AssistantCharacter::clearTopics()
{
    m_topics.clear();
    m_list->clear();
}

void AssistantCharacter::addTopic(int id, const QString& text)
{
    m_topics.push_back({id, text});
    auto* item = new QListWidgetItem(text, m_list);
    // The id travels with the item; clicks read it from here, not from m_topics.
    item->setData(Qt::UserRole, id);
}

void AssistantCharacter::addMenuEntry(const QString& caption, std::function<void()> run)
{
    m_entries.emplace_back(caption, run);
    m_menu->addAction(caption, this, [run] { run(); });
}

QStringList AssistantCharacter::menuEntries() const
{
    QStringList out;
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

bool AssistantCharacter::triggerMenuEntry(const QString& caption)
{
    // When captions repeat, the first one added runs.
    for (const auto& e : m_entries)
        if (e.first == caption) {
            e.second();
            return true;
        }
    return false;
}

void AssistantCharacter::showList()
{
    // The balloon must be visible before adjustSize, since a layout leaves hidden widgets out of
    // its size.
    m_balloon->show();
    adjustSize();
    show();
    raise();
}

void AssistantCharacter::hideCharacter()
{
    m_balloon->hide();
    hide();
}

bool AssistantCharacter::balloonShown() const
{
    return isVisible() && m_balloon->isVisible();
}

void AssistantCharacter::placeAtCorner(QWidget* site, Qt::Corner corner, int inset)
{
    adjustSize();
    m_site = site;
    QRect area;
    if (site)
        area = QRect(site->mapToGlobal(QPoint(0, 0)), site->size());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no usable area the position stays as it was, though m_site has already changed.
    if (area.isEmpty())
        return;
    // QRect's right and bottom are the last pixels inside. In an area from 0 to 799 with inset 10,
    // a width of 200 gives left 590, under the limit of 600, so it stays. A width of 900 gives
    // left -110, which is raised to 0: the left and top edges win when not everything fits.
    QRect r(QPoint(0, 0), size());
    const int bottom = area.bottom() - inset;
    if (corner == Qt::BottomLeftCorner)
        r.moveBottomLeft(QPoint(area.left() + inset, bottom));
    else
        r.moveBottomRight(QPoint(area.right() - inset, bottom));
    // Kept inside the area when the character is larger than the room left.
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() - r.width() + 1)));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() - r.height() + 1)));
    move(r.topLeft());
}

void AssistantCharacter::clickTopic(int id)
{
    // An id that is not in the list emits nothing.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toInt() == id) {
            itemClicked(m_list->item(i));
            return;
        }
}

void AssistantCharacter::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->popup(event->globalPos());
}

void AssistantCharacter::itemClicked(QListWidgetItem* item)
{
    if (item)
        emit topicClicked(item->data(Qt::UserRole).toInt());
}

} // namespace platform
