// The marks page of the account book and the party statement, and the save of the marks.
#include "StatementMarks.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// Builds the page and wires it to the actions. The widgets belong to `parent` through PConfilit,
// so the returned struct holds plain pointers that are valid only while that panel lives. Each
// action is copied into its connection, so `actions` itself may be a temporary, but whatever its
// functions capture must outlive the panel.
StatementMarksPage buildStatementMarksPage(QWidget* parent, bool colourFirst,
                                           const StatementMarksActions& actions)
{
    StatementMarksPage page;
    page.PConfilit = new QWidget(parent);
    auto* pane = new QHBoxLayout(page.PConfilit);
    pane->setContentsMargins(0, 0, 0, 0);
    page.CheckBox1 = new QCheckBox(u"نمايش آيتمهاي چك نشده با رنگ ديگر"_s, page.PConfilit);
    page.RadioGroup3 = new QGroupBox(u" نوع نمايش "_s, page.PConfilit);
    auto* kinds = new QVBoxLayout(page.RadioGroup3);
    const char* const kindTexts[3] = {"تمام آيتم ها", "آيتم هاي مغايرت گيري نشده",
                                      "آيتم هاي مغايرت گيري شده"};
    for (int i = 0; i < 3; ++i) {
        page.DisplayKind[i] = new QRadioButton(QString::fromUtf8(kindTexts[i]), page.RadioGroup3);
        kinds->addWidget(page.DisplayKind[i]);
    }
    // Checked before the signals are connected, so building the page does not run displayKind(0).
    page.DisplayKind[0]->setChecked(true);
    // The colouring box shares the display kinds' column: beside them the page's texts were cut at the
    // forms' width.
    auto* display = new QVBoxLayout;
    if (colourFirst)
        display->addWidget(page.CheckBox1);
    display->addWidget(page.RadioGroup3);
    if (!colourFirst)
        display->addWidget(page.CheckBox1);
    pane->addLayout(display);
    page.RadioGroup2 = new QGroupBox(page.PConfilit);
    auto* bulk = new QVBoxLayout(page.RadioGroup2);
    const char* const bulkTexts[2] = {"انتخاب تمام آيتمها به عنوان بدون مغايرت",
                                      "انتخاب تمام آيتمها به عنوان مغايـــــــــــر"};
    // Neither bulk item starts checked, so the first click on either one counts as a choice. The
    // two sets of radio buttons exclude each other only within their own group box, because
    // exclusivity follows the parent widget.
    for (int i = 0; i < 2; ++i) {
        page.BulkMark[i] = new QRadioButton(QString::fromUtf8(bulkTexts[i]), page.RadioGroup2);
        bulk->addWidget(page.BulkMark[i]);
    }
    pane->addWidget(page.RadioGroup2);
    auto* buttons = new QVBoxLayout;
    page.Button3 = new QPushButton(u"بروز رساني نمايش"_s, page.PConfilit);
    page.Button2 = new QPushButton(u"ذخيره رفع مغايرت جاري"_s, page.PConfilit);
    page.Button2->setToolTip(u"Ctrl+S"_s);
    buttons->addWidget(page.Button3);
    buttons->addWidget(page.Button2);
    pane->addLayout(buttons);

    // As the context object, the panel ends these connections when it is destroyed.
    QWidget* context = page.PConfilit;
    QObject::connect(page.CheckBox1, &QCheckBox::toggled, context, actions.colour);
    // Changing a radio choice emits toggled twice, false from the item left and true from the new
    // one. Going from item 0 to item 2 therefore calls only choose(2).
    for (int i = 0; i < 3; ++i)
        QObject::connect(page.DisplayKind[i], &QRadioButton::toggled, context,
                         [choose = actions.displayKind, i](bool on) {
                             if (on)
                                 choose(i);
                         });
    // A choice made again marks nothing: only a change of the item is a choice.
    for (int i = 0; i < 2; ++i)
        QObject::connect(page.BulkMark[i], &QRadioButton::toggled, context,
                         [choose = actions.bulkMark, i](bool on) {
                             if (on)
                                 choose(i);
                         });
    QObject::connect(page.Button3, &QPushButton::clicked, context,
                     [refresh = actions.refresh] { refresh(); });
    QObject::connect(page.Button2, &QPushButton::clicked, context, [save = actions.save] { save(); });
    return page;
}

// Keeps the radio item in step with a state set from code without running the page's action again.
// Only this item's signals are blocked: the sibling that loses its check still emits
// toggled(false), which the page's handlers ignore.
void checkWithoutSignal(QRadioButton* item)
{
    if (!item->isChecked()) {
        // The blocker lives to the end of this block, so it must be created before setChecked and
        // the item signals normally again afterwards.
        const QSignalBlocker block(item);
        item->setChecked(true);
    }
}

// Sends all the marks as one parameter of a single call, not one call per line. The caller should
// treat its marks as stored only on true; false covers refusals, errors and an abandoned call
// alike.
bool saveStatementMarks(const QString& form, const QVector<server::finreports::VerifyMark>& marks,
                        TMSConnection* connection)
{
    static const QString lineGone = u"برخي از آرتيکل هاي اين گزارش ديگر وجود ندارند؛ هيچ علامتي ذخيره نشد. "
                                    "لطفا\" گزارش را دوباره محاسبه کنيد"_s;
    ServerCall call;
    call.form = form;
    call.procedure = u"usp_SaveRecVerify"_s;
    call.params = {{u"Marks"_s, QVariant::fromValue(server::finreports::verifyMarksParam(marks))}};
    call.connection = connection;
    const Refusals<> refusals{{{server::finreports::RecVerifyLineGone, lineGone}}, lineGone};
    const auto outcome = CallServer(call, refusals);
    if (!outcome.succeeded()) {
        // An abandoned call, or one without a text, returns false with no message, so a caller
        // cannot assume the user has been told something.
        if (!outcome.abandoned && !outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    return true;
}

} // namespace finreports
