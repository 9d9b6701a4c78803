#pragma once

// The bank-name box of the cheque forms, over the defined values' bank list (kind 0, type 0): the common
// bank names offered as the user types; a typed beginning completed to the first listed bank (by number)
// that begins with it, the completed tail selected so typing on replaces it, and a deletion never completed
// again; Insert looks a typed number up as a bank number and otherwise opens the defined-values picker.

#include <QObject>

class QLineEdit;
class QWidget;

class BankNameBox : public QObject
{
public:
    // Attaches to `box`, which owns the result; `next` takes the focus once the picker filled the box.
    static BankNameBox* attach(QLineEdit* box, QWidget* next);

    // The picker on the bank list with the box's text as its search; a chosen name replaces the text.
    // The focus then goes to `next` when the box is filled, else back to the box.
    void pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BankNameBox(QLineEdit* box, QWidget* next);
    void complete(const QString& typed);
    void insertPressed();

    QLineEdit* m_box;
    QWidget* m_next;
    bool m_programEdit = false; // the box's next change is a deletion, not to be completed
};
