#pragma once

#include <QWidget>

#include <initializer_list>
#include <vector>

class QLabel;
class QPushButton;

// The money operation choosers: numbered buttons that run the main form's actions (each with its own
// right test), reached with the Latin digit keys; the chooser stays open after an action.
class MoneyOperationChooser : public QWidget
{
    Q_OBJECT
public:
    // The main form's action a button runs, by its number.
    QString actionOf(int number) const;
    int buttonCount() const { return int(m_actions.size()); }
    QPushButton* button(int number) const; // 1-based; null outside the range

    // The button of that number takes the focus and runs its action.
    void runButton(int number);
    // The form sees keys first: Esc closes, a Latin digit of a button runs it; true when used.
    bool FormKeyDown(int key, const QString& text);

protected:
    struct ChooserButton {
        const char* caption;
        const char* action;
    };
    MoneyOperationChooser(const QString& name, const QString& title, const QString& heading,
                          std::initializer_list<ChooserButton> buttons, QWidget* owner);
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeChooser();
    std::vector<QString> m_actions;
    std::vector<QPushButton*> m_buttons;
};

// "مديـــــــريت وجـــــــوه": recording money operations (buttons 1 to 6).
class TFSelect_Vajh : public MoneyOperationChooser
{
    Q_OBJECT
public:
    explicit TFSelect_Vajh(QWidget* owner = nullptr);
};

// "مديريت اصلاح وجــــــــــوه": reviewing and correcting them (buttons 1 to 4).
class TFSelect_NEVajh : public MoneyOperationChooser
{
    Q_OBJECT
public:
    explicit TFSelect_NEVajh(QWidget* owner = nullptr);
};

inline TFSelect_Vajh* FSelect_Vajh = nullptr;
inline TFSelect_NEVajh* FSelect_NEVajh = nullptr;

// The registry operation the main form publishes: argument the action's component name; it runs the
// action as its menu entry does (right test, one-open-form rule).
inline const QString kRunMainActionOperation = QStringLiteral("RunMainAction");
