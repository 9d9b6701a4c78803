#pragma once

// The goods filters several trade reports share: the group box (goods groups, GI_Kala level 1), the section
// box (the sections of the chosen group, enabled only while a group is chosen and emptied with it) and the
// maker box (Sazandeh), each empty for no condition, and the button that empties the three ("حذف فيلتر =
// Delete"). The lists are read when the filters are made and again on reload().

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class QComboBox;
class QHBoxLayout;
class QToolButton;
class QWidget;

namespace engine
{
class Connection;
}

namespace tradereports
{

class TradeGoodsFilters : public QObject
{
    Q_OBJECT
public:
    struct Parts {
        bool groups = true; // the group and section boxes
        bool maker = true;
        bool clearButton = true;
    };
    // The boxes are laid into `row`, the first at the right.
    TradeGoodsFilters(engine::Connection& db, QWidget* parent, QHBoxLayout& row, Parts parts);

    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* CxSazande = nullptr;
    QToolButton* SpeedButton8 = nullptr;

    // The chosen keys; none for an empty box.
    std::optional<QString> group() const;
    std::optional<QString> section() const;
    std::optional<QString> maker() const;
    // The chosen keys as the report functions take them: K_Sazandeh, K_Group, K_GroupItem (none for an
    // empty box).
    void addArguments(QVariantMap& arguments) const;
    // The shown names, empty for an empty box.
    QString groupName() const;
    QString sectionName() const;
    QString makerName() const;

    // Chooses by key (empty: none); false when the key is not in the list.
    bool chooseGroup(const QString& code);
    bool chooseSection(const QString& code);
    bool chooseMaker(const QString& code);
    void clear();
    void reload();

    // The keys' road through the boxes: a key in a box whose list is closed moves the focus on, from the
    // group to the section (while it is enabled, else to the maker), from the section to the maker, and
    // from the maker (or the last box there is) to `next`. With `anyKey` every key but Tab, Esc, the
    // function keys and the Ctrl and Alt shortcuts moves on (the boxes then change through their lists);
    // without it only Enter does. An open list keeps its keys.
    void setKeyOrder(QWidget* next, bool anyKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A box's value changed (the section emptied with its group counts once).
    void changed();

private:
    void fillSections();

    engine::Connection& m_db;
    bool m_quiet = false;
    QWidget* m_next = nullptr;
    bool m_anyKey = false;
};

} // namespace tradereports
