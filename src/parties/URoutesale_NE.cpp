/*
 * Runs one dialog whose stacked pages edit different records, with m_page deciding which page is
 * shown, which check confirms it, where the focus starts and who handles Enter. A caller picks the
 * page with setPage before showing the dialog; a passed check closes it with result 1. The region
 * page is filled through openRegionLookups and the setters and read back through the getters, and
 * it stores nothing itself. Choosing a parent region fills and locks the boxes that the parent
 * already fixes, and m_inherited remembers them so that another choice can release them.
 */
#include "URoutesale_NE.h"

#include "URoutesale_NEShared.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// The manager and visitor notes appear as labels on the region page and again as the start of the
// questions in CHK_Region; the interval note appears only in its question.
const QString kManagerNote = u"در صورت ثبت مديريت ويزيت،اين مديريت براي تمام زيرمجموعه ها ثبت مي گردد."_s;
const QString kVisitorNote = u"در صورت ثبت بازارياب،اين بازارياب براي تمام زيرمجموعه ها ثبت مي گردد."_s;
const QString kIntervalNote = u"در صورت ثبت فاصله زماني ويزيت،اين زمان براي تمام زيرمجموعه ها ثبت مي گردد."_s;

using routesale::chooseKey;
using routesale::fillLookup;
using routesale::keyOf;

} // namespace

TFRoutesale_NE::TFRoutesale_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FRoutesale_NE"_s);
    setFixedSize(704, 456);
    auto* layout = new QVBoxLayout(this);
    cxPageControl1 = new QStackedWidget(this);
    cxPageControl1->setObjectName(u"cxPageControl1"_s);
    layout->addWidget(cxPageControl1);
    // Every page takes its fixed index in the stack.
    for (int i = 0; i <= Tb_Agreement; ++i)
        cxPageControl1->addWidget(new QWidget(cxPageControl1));
    buildVisitorPage();
    buildRegionPage();
    buildAgentPage();
    buildTaskPage();
    buildTaskShPage();
    buildRangePage();
    buildAgreementPage();
    // This map has two uses: a page with an entry can be chosen by setPage, and the function in
    // the entry is what confirming runs. An entry with an empty function makes a page selectable
    // but leaves Ctrl+S without effect on it.
    m_checks.insert(TB_Visitor, [this] { return CHK_Visitor(); });
    m_checks.insert(TB_Region, [this] { return CHK_Region(); });
    m_checks.insert(TB_Agent, [this] {
        if (!CHK_Agent())
            return false;
        // Runs only after the agent check has passed, and before the dialog closes.
        SetParametr();
        return true;
    });
    m_checks.insert(TB_Task, [this] { return CHK_Task(); });
    m_checks.insert(TB_TaskSh, [this] { return CHL_TaskVisit(); });
    // The agreement and range pages store their own rows through their own buttons.
    m_checks.insert(Tb_AddOCAgreeConditon, {});
    m_checks.insert(Tb_Agreement, {});
    // Needs the map filled above, since setPage refuses a page without an entry.
    setPage(TB_Region);
    auto* save = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TFRoutesale_NE::confirmActivePage);
}

// The placeholder is fetched first because after the insertion this index holds the new page. For
// page 1 the new widget takes index 1 and pushes the placeholder to 2; removing it brings the
// later pages back to their old indexes. removeWidget does not delete, hence the explicit delete.
void TFRoutesale_NE::placePage(Page page, QWidget* widget)
{
    QWidget* placeholder = cxPageControl1->widget(page);
    cxPageControl1->insertWidget(page, widget);
    cxPageControl1->removeWidget(placeholder);
    delete placeholder;
}

// Returns false and keeps the old page when the page is unknown. It does not prepare fields or
// focus; showPage does that when the dialog is shown.
bool TFRoutesale_NE::setPage(Page page)
{
    if (!m_checks.contains(page))
        return false;
    m_page = page;
    cxPageControl1->setCurrentIndex(page);
    return true;
}

void TFRoutesale_NE::confirmActivePage()
{
    // Ctrl+S and the pages' OK run the check of the pages 0 to 4; the agreement pages have none here.
    const auto check = m_checks.value(m_page);
    // The first test is needed because calling an empty function would throw. A failed check
    // leaves the dialog open with the input intact.
    if (check && check())
        done(1);
}

void TFRoutesale_NE::buildRegionPage()
{
    TB_RegionPage = new QWidget(cxPageControl1);
    TB_RegionPage->setObjectName(u"TB_Region"_s);
    auto* v = new QVBoxLayout(TB_RegionPage);
    auto* form = new QFormLayout;
    Cx_RName = new QLineEdit(TB_RegionPage);
    Cx_RName->setObjectName(u"Cx_RName"_s);
    Cx_RName->setMaxLength(240);
    form->addRow(u"نام ناحيه :"_s, Cx_RName);
    L_ParentRegion = new QComboBox(TB_RegionPage);
    L_ParentRegion->setObjectName(u"L_ParentRegion"_s);
    form->addRow(u"ناحيه والد :"_s, L_ParentRegion);
    L_Manage = new QComboBox(TB_RegionPage);
    L_Manage->setObjectName(u"L_Manage"_s);
    form->addRow(u"مدير بازاريابي :"_s, L_Manage);
    L_Visitor = new QComboBox(TB_RegionPage);
    L_Visitor->setObjectName(u"L_Visitor"_s);
    form->addRow(u"بازارياب :"_s, L_Visitor);
    CX_Sch = new QLineEdit(TB_RegionPage);
    CX_Sch->setObjectName(u"CX_Sch"_s);
    // An empty text is still acceptable while typing, so the interval can be left out. The
    // validator limits typing only, not a value set by parentRegionChanged.
    CX_Sch->setValidator(new QIntValidator(0, 9999, CX_Sch));
    CX_Sch->setLayoutDirection(Qt::LeftToRight);
    form->addRow(u"فاصله زماني هر ويزيت (روز) :"_s, CX_Sch);
    E_RDsec = new QLineEdit(TB_RegionPage);
    E_RDsec->setObjectName(u"E_RDsec"_s);
    form->addRow(u"توضيحات :"_s, E_RDsec);
    v->addLayout(form);
    v->addWidget(new QLabel(kManagerNote, TB_RegionPage));
    v->addWidget(new QLabel(kVisitorNote, TB_RegionPage));
    auto* buttons = new QHBoxLayout;
    BtnRegionOk = new QPushButton(u"  تاييد      Ctrl+S"_s, TB_RegionPage);
    BtnRegionCancel = new QPushButton(u"  انصراف    Esc"_s, TB_RegionPage);
    buttons->addWidget(BtnRegionOk);
    buttons->addWidget(BtnRegionCancel);
    v->addLayout(buttons);
    v->addStretch();
    placePage(TB_Region, TB_RegionPage);

    connect(BtnRegionOk, &QPushButton::clicked, this, &TFRoutesale_NE::confirmActivePage);
    // Cancelling gives 2, so a caller can tell it from the 1 of a confirmed page.
    connect(BtnRegionCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(L_ParentRegion, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TFRoutesale_NE::parentRegionChanged);
    // Without the filter, Enter in one of these boxes would reach the dialog and could press its
    // default button instead of moving on.
    for (QWidget* w : std::initializer_list<QWidget*>{Cx_RName, L_ParentRegion, L_Manage, L_Visitor, CX_Sch, E_RDsec})
        w->installEventFilter(this);
}

// Fill the lists before using the setters, which choose among their entries. Only active visitors
// are offered.
void TFRoutesale_NE::openRegionLookups()
{
    fillLookup(L_Visitor, uR"sql(SELECT V_Code, V_Name FROM Visitor WHERE V_IsActive = 1 ORDER BY V_Code)sql"_s, 0, 1);
    fillLookup(L_Manage, uR"sql(SELECT P_Code, P_Name FROM Personnel ORDER BY P_Code)sql"_s, 0, 1);
    // Filling the list changes the current index, and without the blocker parentRegionChanged
    // would run meanwhile, query the database and alter the other boxes.
    const QSignalBlocker quiet(L_ParentRegion);
    fillLookup(L_ParentRegion, uR"sql(SELECT GR_Id, GR_Name FROM Guy_Region ORDER BY GR_Id)sql"_s, 0, 1);
}

// Suppose one parent fixes a manager and an interval of 30 but no visitor: manager and interval
// are filled and locked, the visitor stays free. On changing to a parent with only a visitor, the
// first two are emptied and enabled again and the visitor is locked.
void TFRoutesale_NE::parentRegionChanged()
{
    // What an earlier parent fixed is released first.
    for (QWidget* w : std::as_const(m_inherited)) {
        // The value goes along with the lock, so that what came from the old parent is not taken
        // for the user's own entry. Boxes that were not inherited keep their contents here.
        w->setEnabled(true);
        if (auto* box = qobject_cast<QComboBox*>(w))
            box->setCurrentIndex(-1);
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            line->clear();
    }
    m_inherited.clear();
    const qint64 parent = parentRegionId();
    if (parent == 0)
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT GR_VisitSchID, GR_Visitor, GR_ManageOfVisit FROM Guy_Region WHERE GR_Id = :Id)sql"_s);
    q.setParam(u"Id"_s, parent);
    q.open();
    if (q.isEmpty())
        return;
    const QString manager = q.fieldByName(u"GR_ManageOfVisit"_s).asString().trimmed();
    const QString visitor = q.fieldByName(u"GR_Visitor"_s).asString().trimmed();
    const int interval = q.fieldByName(u"GR_VisitSchID"_s).value().toInt();
    if (!manager.isEmpty()) {
        chooseKey(L_Manage, manager);
        L_Manage->setEnabled(false);
        m_inherited << L_Manage;
    }
    if (!visitor.isEmpty()) {
        chooseKey(L_Visitor, visitor);
        L_Visitor->setEnabled(false);
        m_inherited << L_Visitor;
    }
    // A null or zero interval in the parent fixes nothing and leaves the box to the user.
    if (interval > 0) {
        CX_Sch->setText(QString::number(interval));
        CX_Sch->setEnabled(false);
        m_inherited << CX_Sch;
    }
}

// The parent box's enabled state tells a new region from an existing one, so it must be disabled
// when an existing region is edited, or the questions below appear there too.
bool TFRoutesale_NE::CHK_Region()
{
    if (Cx_RName->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"نام ناحيه را وارد نمائيد."_s);
        Cx_RName->setFocus();
        return false;
    }
    // Only a new region asks: what it fixes passes to every sub-region made under it later.
    if (!L_ParentRegion->isEnabled())
        return true;
    // A locked box is not asked about, as its value comes from the parent. With an inherited
    // manager and a visitor and interval of the user's own, two questions follow. Refusing one
    // puts the focus in its box and stops; the next confirmation starts again from the first
    // question.
    const struct {
        bool asked;
        QString text;
        QWidget* box;
    } questions[] = {
        {L_Manage->currentIndex() >= 0 && L_Manage->isEnabled(),
         kManagerNote + u"آيا مايل به ثبت هستيد؟"_s, L_Manage},
        {L_Visitor->currentIndex() >= 0 && L_Visitor->isEnabled(),
         kVisitorNote + u"آيا مايل به ثبت هستيد؟"_s, L_Visitor},
        {intervalEntered() && CX_Sch->isEnabled(), kIntervalNote + u"آيا مايل به ثبت هستيد؟"_s, CX_Sch},
    };
    for (const auto& q : questions) {
        if (!q.asked)
            continue;
        if (AskMessage(q.text, MsgWarning, MbYesNo) != MrYes) {
            q.box->setFocus();
            return false;
        }
    }
    return true;
}

// A key that is empty or not a number converts to 0, which stands for no parent.
qint64 TFRoutesale_NE::parentRegionId() const
{
    return keyOf(L_ParentRegion).toLongLong();
}

QString TFRoutesale_NE::managerCode() const
{
    return keyOf(L_Manage);
}

QString TFRoutesale_NE::visitorCode() const
{
    return keyOf(L_Visitor);
}

// Tells an empty box from an entered 0, which interval() cannot do because it returns 0 for both.
bool TFRoutesale_NE::intervalEntered() const
{
    return !CX_Sch->text().trimmed().isEmpty();
}

int TFRoutesale_NE::interval() const
{
    return CX_Sch->text().trimmed().toInt();
}

// Mirrors parentRegionId: 0 becomes an empty key, while 7 looks for the entry with key "7".
bool TFRoutesale_NE::setParentRegionId(qint64 id)
{
    return chooseKey(L_ParentRegion, id == 0 ? QString() : QString::number(id));
}

bool TFRoutesale_NE::setManagerCode(const QString& code)
{
    return chooseKey(L_Manage, code);
}

bool TFRoutesale_NE::setVisitorCode(const QString& code)
{
    return chooseKey(L_Visitor, code);
}

void TFRoutesale_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showPage();
}

void TFRoutesale_NE::showPage()
{
    switch (m_page) {
    case TB_Visitor:
        openAgreementLookups();
        // The proposed code is written only when creating, so the code of an existing visitor is
        // not replaced.
        if (m_visitorMode == VisitorMode::Create)
            cx_code->setText(NextVisitorCode());
        Cx_Name->setFocus();
        break;
    case TB_Region:
        Cx_RName->setFocus();
        break;
    case TB_Task:
        Cx_TName->setFocus();
        break;
    case TB_Agent:
        if (L_Kind->isEnabled()) {
            L_Kind->setFocus();
            // A popup can open only over a visible dialog, and showPage may be called before it is
            // shown.
            if (isVisible())
                L_Kind->showPopup();
        } else {
            (AgentSubPages->currentWidget() == TBH ? Cx_HName : Cx_MName)->setFocus();
        }
        break;
    case TB_TaskSh:
        cxMaskEdit1->setFocus();
        // Leaves the first five characters unselected: in a text of ten, the selection starts at
        // the sixth and covers the last five, so typing replaces just these.
        cxMaskEdit1->setSelection(5, cxMaskEdit1->text().size() - 5);
        break;
    case Tb_Agreement:
        openAgreementLookups();
        // A code already in the box is kept and the focus goes to the note. Otherwise the next
        // code is proposed and also remembered in m_proposedAgreeCode.
        if (Cx_AgreeCode->text().trimmed().isEmpty()) {
            m_proposedAgreeCode = QString::number(FindLasAgreeId());
            Cx_AgreeCode->setText(m_proposedAgreeCode);
            Cx_AgreeCode->setFocus();
        } else {
            Cx_Note->setFocus();
        }
        break;
    case Tb_AddOCAgreeConditon:
        Cx_WageOC->setFocus();
        break;
    }
}

// Moves the focus as Enter is pressed, passing over boxes locked by the parent. With manager and
// visitor inherited, Enter in the parent box leads to the interval; with the interval locked as
// well, it leads to the OK button. Enter in the description confirms the page.
void TFRoutesale_NE::regionEnter(QWidget* from)
{
    auto firstEnabled = [this](std::initializer_list<QWidget*> order) -> QWidget* {
        for (QWidget* w : order)
            if (w->isEnabled())
                return w;
        return BtnRegionOk;
    };
    QWidget* to = nullptr;
    if (from == Cx_RName) {
        if (Cx_RName->text().trimmed().isEmpty())
            return; // the name first
        to = L_ParentRegion->isEnabled() ? static_cast<QWidget*>(L_ParentRegion) : L_Manage;
    } else if (from == L_ParentRegion) {
        to = firstEnabled({L_Manage, L_Visitor, CX_Sch});
    } else if (from == L_Manage) {
        to = firstEnabled({L_Visitor, CX_Sch});
    } else if (from == L_Visitor) {
        to = firstEnabled({CX_Sch});
    } else if (from == CX_Sch) {
        to = E_RDsec; // the interval goes on to the description
    } else if (from == E_RDsec) {
        confirmActivePage();
        return;
    }
    if (to)
        to->setFocus();
}

// Takes both the main Enter key and the one on the number pad. The region page consumes the key
// even when the focus stays put, as with an empty name; the other handlers report themselves
// whether they used it.
bool TFRoutesale_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The cast requires that this filter is installed on widgets only.
            auto* from = static_cast<QWidget*>(watched);
            switch (m_page) {
            case TB_Region:
                regionEnter(from);
                return true;
            case TB_Visitor:
            case TB_Agent:
                return peopleEnter(from);
            case TB_Task:
            case TB_TaskSh:
                return tasksEnter(from);
            case Tb_Agreement:
            case Tb_AddOCAgreeConditon:
                return agreementEnter(from);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerRoutesaleDialog()
{
    RegisterFormClass(u"TFRoutesale_NE"_s, [](QWidget* owner) { return new TFRoutesale_NE(owner); });
}

} // namespace parties
