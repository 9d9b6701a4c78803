/*
 * Builds a hidden message panel, wires its own buttons and hands back a small struct of pointers
 * to the widgets. A change of the text, whether typed, cleared or appended by addName(), fires
 * textChanged, which recomputes both counts. The send and back buttons get no connection here, so
 * the caller must connect them and show the panel.
 */
#include "SmsMessagePanel.h"

#include "Dialogs.h"

#include "base/SmsPlaceholders.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

void SmsMessagePanel::addName() const
{
    // The text is replaced whole, so the placeholder lands at the end wherever the cursor is, and
    // the editor's undo history is lost.
    memo->setPlainText(memo->toPlainText() + sms::PlaceholderInsertion(u"{GName}"_s));
}

void SmsMessagePanel::check() const
{
    ShowInfoMessage(sms::CheckPhoneBookMessage(memo->toPlainText()) ? u"پيام وارد شده صحيح مي باشد . "_s
                                                                    : u"پيام وارد شده صحيح نمي باشد . "_s);
}

void SmsMessagePanel::updateCounts() const
{
    const QString text = memo->toPlainText();
    // QString counts UTF-16 units: a Persian letter adds 1, an emoji such as U+1F600 adds 2.
    chars->setText(QString::number(text.size()));
    messages->setText(QString::number(sms::SmsMessageCount(text)));
}

SmsMessagePanel buildSmsMessagePanel(QWidget* parent, const QString& note)
{
    SmsMessagePanel p;
    p.panel = new QFrame(parent);
    p.panel->setObjectName(u"SmsPanel"_s);
    p.panel->setFrameShape(QFrame::Box);
    p.panel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(p.panel);
    v->addWidget(new QLabel(u"متن پيامک"_s, p.panel));
    p.memo = new QPlainTextEdit(p.panel);
    p.memo->setObjectName(u"MemoSms"_s);
    // A Persian message is written right to left from its first letter, an empty editor included.
    p.memo->setLayoutDirection(Qt::RightToLeft);
    QTextOption option = p.memo->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    // In a right-to-left layout Qt mirrors AlignRight to the left edge; AlignAbsolute keeps it on
    // the right.
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    // The option is a copy, so the changes count only once it is set back.
    p.memo->document()->setDefaultTextOption(option);
    v->addWidget(p.memo);
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(u"تعداد کاراکتر :"_s, p.panel));
    p.chars = new QLabel(u"0"_s, p.panel);
    // Room for five digits keeps the labels after it still as the count grows.
    p.chars->setMinimumWidth(p.chars->fontMetrics().horizontalAdvance(u"00000"_s));
    counts->addWidget(p.chars);
    counts->addWidget(new QLabel(u"تعداد پيامک :"_s, p.panel));
    p.messages = new QLabel(u"0"_s, p.panel);
    p.messages->setMinimumWidth(p.messages->fontMetrics().horizontalAdvance(u"0000"_s));
    counts->addWidget(p.messages);
    counts->addStretch();
    v->addLayout(counts);
    if (!note.isEmpty()) {
        auto* l = new QLabel(note, p.panel);
        l->setWordWrap(true);
        v->addWidget(l);
    }
    auto* bar = new QHBoxLayout;
    const auto button = [&p, bar](const QString& caption) {
        auto* b = new QPushButton(caption, p.panel);
        bar->addWidget(b);
        return b;
    };
    auto* name = button(u"درج نام شخص"_s);
    auto* check = button(u"چک کردن صحت پيام"_s);
    auto* clear = button(u"حذف کل پيام"_s);
    p.send = button(u"ارسال پيامک   Ctrl+S"_s);
    p.back = button(u"بازگشت Esc"_s);
    v->addLayout(bar);
    p.panel->hide();
    // The handlers copy the struct, since `p` itself ends with this function; they must therefore
    // be connected after its pointers are set.
    QObject::connect(name, &QPushButton::clicked, p.panel, [p] { p.addName(); });
    QObject::connect(check, &QPushButton::clicked, p.panel, [p] { p.check(); });
    QObject::connect(clear, &QPushButton::clicked, p.memo, &QPlainTextEdit::clear);
    QObject::connect(p.memo, &QPlainTextEdit::textChanged, p.panel, [p] { p.updateCounts(); });
    return p;
}
