/*
 * Collects a scope, a kind of change and the target price levels in a dialog and turns them into
 * one GroupPriceChange. The radio buttons decide which inputs are open, and leaving a scope
 * empties its inputs. confirm validates the choices, asks for consent, runs the change and closes
 * the panel with a result that tells whether it succeeded. The registered operation shows the
 * panel modally and uses that result to decide whether the goods list is re-read.
 */
#include "KalaGroupPricePanel.h"

#include "BulkPriceChange.h"
#include "GoodsCommon.h"
#include "UKala.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// The rows of the target list: headings (not tickable) and levels.
const char* const kPanelLevelRows[8] = {"//قیمتهای اصلی",  "قیمت خرید کالا",      "قیمت فروش عمده",
                                        "قیمت فروش خرده",  "//سایر قیمتهای فروش", "قیمت فروش سوم",
                                        "قیمت فروش چهارم", "قیمت فروش پنجم"};

QRadioButton* scopeRadio(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TKalaGroupPricePanel::TKalaGroupPricePanel(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"KalaGroupPricePanel"_s);
    setWindowTitle(u"تغيير قيمت کالاها بصورت گروهي"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    auto* scope = new QGridLayout;
    RbAll = scopeRadio(this, u"تغییر قیمت بر روی تمامی کالا"_s, "RbAll");
    RbGroup = scopeRadio(this, u"تغيير قيمت بر اساس گروه و يا بخش کالا :"_s, "RbGroup");
    RbName = scopeRadio(this, u"تغيير قيمت بر اساس نام کالا :"_s, "RbName");
    auto* scopes = new QButtonGroup(this);
    for (QRadioButton* b : {RbAll, RbGroup, RbName}) {
        scopes->addButton(b);
        // A switch toggles two buttons, the one going off and the one coming on; reacting to the
        // latter alone runs scopeChanged once.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                scopeChanged();
        });
    }
    CxGroup = new QComboBox(this);
    CxGroup->setObjectName(u"CxGroup"_s);
    CxItem = new QComboBox(this);
    CxItem->setObjectName(u"CxItem"_s);
    EdName = new QLineEdit(this);
    EdName->setObjectName(u"EdName"_s);
    scope->addWidget(RbAll, 0, 0, 1, 4);
    scope->addWidget(RbGroup, 1, 0, 1, 4);
    scope->addWidget(new QLabel(u"گروه کالا :"_s, this), 2, 0);
    scope->addWidget(CxGroup, 2, 1);
    scope->addWidget(new QLabel(u"بخش کالا :"_s, this), 2, 2);
    scope->addWidget(CxItem, 2, 3);
    scope->addWidget(RbName, 3, 0, 1, 4);
    scope->addWidget(new QLabel(u"قسمتي از نام کالاها :"_s, this), 4, 0);
    scope->addWidget(EdName, 4, 1, 1, 3);
    layout->addLayout(scope);
    fillGroupBox(CxGroup);
    // Connected after the box is filled, so that filling it does not run groupChanged.
    connect(CxGroup, &QComboBox::currentIndexChanged, this, &TKalaGroupPricePanel::groupChanged);

    Choices = new PriceChangeChoices(this);
    Choices->SpPercent->installEventFilter(this);
    Choices->EdAmount->installEventFilter(this);
    layout->addWidget(Choices);

    layout->addWidget(new QLabel(u"گروره هدف تغییر قیمت را انتخاب نمایید :"_s, this));
    LevelList = new QListWidget(this);
    LevelList->setObjectName(u"LevelList"_s);
    for (const char* row : kPanelLevelRows) {
        auto* item = new QListWidgetItem(QString::fromUtf8(row), LevelList);
        // A heading gets no ItemIsUserCheckable flag, so the user cannot tick it and tickLevel can
        // tell it from a level.
        if (QString::fromUtf8(row).startsWith(u"//"))
            item->setFlags(Qt::ItemIsEnabled);
        else
            item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(LevelList);

    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تائيد"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    // With autoDefault on, Enter in a text box could make QDialog click one of these buttons and
    // so start the price change.
    for (QPushButton* b : {BtnOk, BtnCancel})
        b->setAutoDefault(false);
    connect(BtnOk, &QPushButton::clicked, this, &TKalaGroupPricePanel::confirm);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    // The state on opening.
    RbAll->setChecked(true);
    scopeChanged();
    RbAll->setFocus();
}

// Runs on each change of scope and once more at the end of the constructor. It empties the inputs
// of the scopes not chosen, so no stale group or name is left behind, then leads the user to the
// first input of the chosen one.
void TKalaGroupPricePanel::scopeChanged()
{
    const bool group = RbGroup->isChecked(), name = RbName->isChecked();
    if (!group) {
        CxGroup->setCurrentIndex(-1);
        // Needed besides the index change above: if the index was already -1, no signal comes and
        // groupChanged does not clear the sections.
        CxItem->clear();
    }
    if (!name)
        EdName->clear();
    CxGroup->setEnabled(group);
    // The section box waits for a group; groupChanged opens it once one is picked.
    CxItem->setEnabled(group && CxGroup->currentIndex() >= 0);
    EdName->setEnabled(name);
    if (group)
        dropDown(CxGroup);
    else if (name)
        EdName->setFocus();
}

void TKalaGroupPricePanel::groupChanged()
{
    const QString group = chosenCode(CxGroup);
    // Without a group code the sections of the previous group must go, or confirm could pick up
    // one of them.
    if (group.isEmpty()) {
        CxItem->clear();
        CxItem->setEnabled(false);
        return;
    }
    fillSectionBox(CxItem, group);
    CxItem->setEnabled(true);
    dropDown(CxItem);
}

// The row counts the headings too, so the levels are rows 1 to 3 and 5 to 7.
bool TKalaGroupPricePanel::levelTicked(int row) const
{
    return LevelList->item(row)->checkState() == Qt::Checked;
}

// A caption that matches no row, or that belongs to a heading, is ignored.
void TKalaGroupPricePanel::tickLevel(const QString& caption, bool ticked)
{
    const auto found = LevelList->findItems(caption, Qt::MatchExactly);
    if (!found.isEmpty() && (found.first()->flags() & Qt::ItemIsUserCheckable))
        found.first()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Each failed check or declined question returns with the panel still open and the input kept.
// Nothing is changed before the last question is answered with yes.
void TKalaGroupPricePanel::confirm()
{
    const QString name = EdName->text().trimmed();
    if (RbGroup->isChecked() && CxGroup->currentIndex() < 0) {
        ShowInfoMessage(u"لطفا گروه کالاها را مشخص نمائيد."_s);
        dropDown(CxGroup);
        return;
    }
    if (RbName->isChecked() && name.isEmpty()) {
        ShowInfoAndFocus(u"قسمتي از نام کالا را تعيين نماييد."_s, EdName);
        return;
    }
    if (RbName->isChecked()) {
        TMSQuery q(ActiveYearConnection());
        // strpos looks for the text literally, so a % or _ in the name is no wildcard. The count
        // is only shown in the question; the update gets the name itself, not the rows found here.
        q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM KalaId WHERE strpos(K_Name1, :N) > 0)sql"_s);
        q.setParam(u"N"_s, name);
        q.open();
        const QString count = q.fieldByName(u"N"_s).asString();
        if (AskMessage(u"تعداد کالاهاي مورد تغيير "_s + count +
                           u" عدد مي باشد. آيا عمليات را ادامه مي دهيد"_s,
                       MsgConfirmation, MbYesNo) != MrYes)
            return;
    }
    if (!Choices->check())
        return;
    GroupPriceChange change;
    // The order is purchase, wholesale, counter-sale, third, fourth, fifth; rows 0 and 4 are
    // headings and are skipped. Ticking just row 5, the third sale price, sets the fourth value.
    change.levels = {levelTicked(1), levelTicked(2), levelTicked(3),
                     levelTicked(5), levelTicked(6), levelTicked(7)};
    if (!change.levels.any()) {
        ShowInfoAndFocus(u"نوع مبالغی را که خواهان تغییر آن هستید انتخاب نمایید"_s, LevelList);
        return;
    }
    // No and Cancel have the same effect: anything but yes goes back to the panel.
    if (AskMessage(
            u"با انجام این عمل همه کالا های مربوط به این گروه تغییر قیمت خواهند داشت\r و امکان محاسبه قیمت قبلی توسط سیستم وجود ندارد\rآیا مطمئن به انجام این کار می باشید؟"_s,
            MsgWarning, MbYesNoCancel) != MrYes)
        return;

    const QString section = chosenCode(CxItem);
    if (RbGroup->isChecked()) {
        // A section narrows the group and replaces it in the filter. Group 12 with no section
        // gives "KG" and 12; group 12 with section 1203 gives "KI" and 1203, and the group code is
        // not sent.
        change.filterKid = section.isEmpty() ? u"KG"_s : u"KI"_s;
        change.filterValue = section.isEmpty() ? chosenCode(CxGroup) : section;
    } else if (RbName->isChecked()) {
        change.filterKid = u"KN"_s;
        change.filterValue = name;
    } else {
        change.filterKid = u"AL"_s;
    }
    Choices->fill(change);
    // A negative result counts as failure: no success message, no activity row, and the panel
    // closes as rejected.
    const bool changed = runGroupPriceChange(this, change) >= 0;
    if (changed) {
        ShowInfoMessage(u"تغيير قيمت با موفقيت انجام شد."_s);
        // The activity row needs a logged-in user. Outside the group scope both boxes are empty,
        // so its detail text is just "-".
        if (!CurrentUserCode.isEmpty())
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2, u"تغییر قیمت گروهی کالا"_s,
                                    CxGroup->currentText() + u"-"_s + CxItem->currentText());
    }
    done(changed ? QDialog::Accepted : QDialog::Rejected);
}

// Enter in the percent or amount box moves to the confirm button without pressing it, so the user
// still has a step before the change starts.
bool TKalaGroupPricePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == Choices->SpPercent || watched == Choices->EdAmount)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BtnOk->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerKalaGroupPricePanel()
{
    RegisterFormOperation(u"KalaGroupPricePanel"_s, [](const QVariantList& args) -> QVariant {
        // The first argument is the calling list. If it is missing or no widget, the pointer is
        // null: the panel opens without a parent, is not moved, and no list is refreshed.
        auto* list = qobject_cast<QWidget*>(args.value(0).value<QObject*>());
        TKalaGroupPricePanel panel(list);
        if (list)
            panel.move(list->mapToGlobal(list->rect().center()) - panel.rect().center());
        const bool changed = ModalRunner::exec(panel) == QDialog::Accepted;
        // The re-read is done for a TFKala alone; another caller has to act on the returned
        // Boolean, which is true only after a successful change.
        if (auto* kala = qobject_cast<TFKala*>(list); kala && changed)
            kala->refreshList();
        return changed;
    });
}

} // namespace goods
