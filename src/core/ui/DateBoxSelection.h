#pragma once

// A Solar date box ("1404/01/21") that selects its month and day whenever it gets the focus, so the user
// types over the part that changes most while the year stays.

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

class MonthAndDaySelection : public QObject
{
public:
    explicit MonthAndDaySelection(QLineEdit* box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the focus change, which would place the cursor over the selection again.
        if (watched == m_box && event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_box, [box = m_box] { box->setSelection(5, 8); });
        return false;
    }

private:
    QLineEdit* m_box;
};

inline void selectMonthAndDayOnEntry(QLineEdit* box)
{
    new MonthAndDaySelection(box);
}
