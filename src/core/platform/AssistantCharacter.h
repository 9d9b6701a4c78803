#pragma once

// The on-screen assistant: a small non-modal character with a balloon that holds a title and a list of
// topics, each with an identifier, and a menu of its own. A click on a topic tells its identifier; what
// it opens is the owner's business. The character is drawn here: no character file is read.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;
class QListWidgetItem;

namespace platform
{

struct AssistantTopic {
    int id = 0;
    QString text;
    bool operator==(const AssistantTopic&) const = default;
};

class AssistantCharacter : public QWidget
{
    Q_OBJECT
public:
    explicit AssistantCharacter(const QString& name, QWidget* parent = nullptr);
    ~AssistantCharacter() override;

    void setTitle(const QString& title);
    QString title() const;
    void clearTopics();
    void addTopic(int id, const QString& text);
    QList<AssistantTopic> topics() const { return m_topics; }

    // An entry of the character's menu (right click).
    void addMenuEntry(const QString& caption, std::function<void()> run);
    QStringList menuEntries() const;
    // Runs the entry of that caption; false when there is none.
    bool triggerMenuEntry(const QString& caption);

    // Shows the character with its balloon open on the list.
    void showList();
    // Hides the character and its balloon.
    void hideCharacter();
    bool balloonShown() const;

    // Places the character in a bottom corner of `site` (the screen's available area when there is none),
    // `inset` pixels in from both edges.
    void placeAtCorner(QWidget* site, Qt::Corner corner, int inset);
    // The site it was last placed in (null: the screen).
    QWidget* site() const { return m_site; }

    // Clicks the topic of that identifier, as the user would.
    void clickTopic(int id);

signals:
    void topicClicked(int id);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void itemClicked(QListWidgetItem* item);

    QLabel* m_face = nullptr;
    QWidget* m_balloon = nullptr;
    QLabel* m_title = nullptr;
    QListWidget* m_list = nullptr;
    QMenu* m_menu = nullptr;
    QPointer<QWidget> m_site;
    QList<AssistantTopic> m_topics;
    std::vector<std::pair<QString, std::function<void()>>> m_entries;
};

} // namespace platform
