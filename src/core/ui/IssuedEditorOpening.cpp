/*
 * Builds the number and date rows of an issued-invoice editor and answers the questions behind
 * them: which number a browse leads to and which new date is acceptable. The index a browse button
 * passes on is the same 0 to 3 that the number lookup takes as its section, and the editor's
 * callback joins the two. Nothing is remembered between calls: the position is worked out again
 * from the text shown, and the fiscal-year limits are read from FDM0.
 */
#include "IssuedEditorOpening.h"

#include "base/SolarDate.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// The widgets belong to owner and come back through the reference parameters; the returned layout
// has no parent until the caller installs it.
QHBoxLayout* NewNumberBrowseRow(QWidget* owner, QLineEdit*& number, QPushButton* (&buttons)[4],
                                const std::function<void(int)>& browse)
{
    auto* row = new QHBoxLayout;
    number = new QLineEdit(owner);
    number->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(number);
    const char* const captions[] = {"اولين", "قبلي", "بعدي", "آخرين"};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), owner);
        buttons[i]->setFocusPolicy(Qt::NoFocus);
        row->addWidget(buttons[i]);
        // The callback is copied into the lambda, so the caller's function object need not outlive
        // this call. With owner as context, the connection ends when owner is destroyed.
        QObject::connect(buttons[i], &QPushButton::clicked, owner, [browse, i] { browse(i); });
    }
    return row;
}

// The change button is left unconnected; the caller attaches its own action.
QHBoxLayout* NewDateChangeRow(QWidget* owner, QLabel*& date, QToolButton*& change)
{
    auto* row = new QHBoxLayout;
    date = new QLabel(owner);
    change = new QToolButton(owner);
    change->setText(u"..."_s);
    change->setToolTip(u"تعيير تاريخ فاکتور"_s);
    row->addWidget(date, 1);
    row->addWidget(change);
    return row;
}

QVariant BrowsedInvoiceNumber(engine::Connection& db, const BrowsedInvoices& invoices, const QString& shown,
                              int section)
{
    // The table and column names are the program's own; the kind and the numbers are bound.
    const QString n = invoices.numberColumn;
    // Shared by every query below. It always ends inside a WHERE clause, so further conditions can
    // be appended with AND.
    const QString from = u" FROM "_s + invoices.table + u" WHERE "_s + invoices.kindColumn + u" = :Kind"_s +
                         (invoices.positiveOnly ? u" AND "_s + n + u" > 0"_s : QString());
    const engine::Params kindOnly{{u"Kind"_s, invoices.kind}};
    const QVariant first = db.scalar(u"SELECT MIN("_s + n + u")"_s + from, kindOnly);
    // MIN over no rows yields NULL, which is how a kind without invoices is recognised.
    if (first.isNull())
        return {};
    bool whole = false;
    const qint64 current = shown.trimmed().toLongLong(&whole);
    // The shown number must exist under the same filter, so with positiveOnly a draft's number
    // does not count as a position. With invoices 3, 7 and 9, next from 7 gives 9; from the
    // unknown 5 the position falls back to 3 and next gives 7.
    const bool positioned = whole && db.scalar(u"SELECT COUNT(*)"_s + from + u" AND "_s + n + u" = :N"_s,
                                               {{u"Kind"_s, invoices.kind}, {u"N"_s, current}})
                                             .toInt() > 0;
    const qint64 at = positioned ? current : first.toLongLong();
    const engine::Params around{{u"Kind"_s, invoices.kind}, {u"N"_s, at}};
    QVariant target;
    switch (section) {
    case 0:
        target = first;
        break;
    case 1:
        target = db.scalar(u"SELECT MAX("_s + n + u")"_s + from + u" AND "_s + n + u" < :N"_s, around);
        break;
    case 2:
        target = db.scalar(u"SELECT MIN("_s + n + u")"_s + from + u" AND "_s + n + u" > :N"_s, around);
        break;
    default:
        target = db.scalar(u"SELECT MAX("_s + n + u")"_s + from, kindOnly);
        break;
    }
    // Past either end the neighbour query yields NULL and the current position is answered
    // instead: next from 9 stays 9.
    return target.isNull() ? QVariant(at) : target;
}

std::optional<QDate> AskInvoiceRedate(const QFont& font, const QString& futureQuestion)
{
    QString text;
    if (!InputDateBox(font, u"ورود تاريخ"_s, u"تاريخ فاکتور را وارد نماييد"_s, text))
        return std::nullopt;
    text = text.trimmed();
    if (!IsValidSolarDate(text))
        return std::nullopt;
    // Converted only after the validity test above. The limits below compare dates without times,
    // so the first and last days of the year are themselves accepted; a limit is skipped when FDM0
    // is null or its date is invalid.
    const QDate day = SolarStrToDate(text).date();
    if (FDM0 && FDM0->BeginYearDate.isValid() && day < FDM0->BeginYearDate.date()) {
        ShowInfoMessage(u"تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد"_s);
        return std::nullopt;
    }
    if (FDM0 && FDM0->EndYearDate.isValid() && day > FDM0->EndYearDate.date()) {
        ShowInfoMessage(u"تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s);
        return std::nullopt;
    }
    // Yes lets the user correct the date; No takes it.
    if (day > QDate::currentDate().addDays(2) &&
        AskMessage(futureQuestion, MsgConfirmation, MbYesNo) == MrYes)
        return std::nullopt;
    // With today the 10th, the 12th arrives here without a question, while the 13th does so only
    // after an answer other than Yes.
    return day;
}
