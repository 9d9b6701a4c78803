/*
 * Maintains the methods by which customers earn points, through a list with a step pane, a header
 * dialog and a step dialog. A method's rule rests either on the invoice amount, carried in three
 * fields of the header dialog, or on goods, where the steps are rows of TmpKala. That table is
 * shared state: for a new method the header dialog calls createEarningSteps on year() before the
 * step dialog or the checks read it. After the header dialog is accepted, the list passes it to
 * New_Loyalty;1; editing updates header columns alone. Amounts and quantities travel as whole
 * ten-thousandths.
 */
#include "ULuPoint.h"

#include "LoyaltyCommon.h"

#include "core/access/LoginState.h"
#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/ItemListViews.h"

#include "base/Currency.h"
#include "server/loyalty/LoyaltyServer.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace loyalty
{

namespace
{

// Shown when the header dialog is confirmed without a rule, and again by SaveNew for return codes
// it has no text of its own for.
const QString kNoRule = u"هيچ ميزاني براي امتيازدهي در اين روش تعريف نشده است"_s;

// An amount or quantity box's value in ten-thousandths; 0 when it is no number.
qint64 measureOf(const QLineEdit* box)
{
    // Thousands commas are dropped before parsing, so "1,250.5" gives 12505000. Empty,
    // non-numeric, zero and negative input all come back as 0, which lets callers test for a bad
    // entry with a single comparison against zero.
    bool ok = false;
    const double v = QString(box->text()).remove(u',').trimmed().toDouble(&ok);
    return ok && v > 0 ? qint64(std::llround(v * 10000.0)) : 0;
}

QLineEdit* numberBox(QWidget* parent)
{
    // The dialogs run right to left; numbers are typed left to right but stay aligned to the right
    // edge.
    auto* box = new QLineEdit(parent);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QSpinBox* pointsBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // Zero is allowed in the box but means "not filled in": AddStep and Confirm refuse it for the
    // choice in use.
    box->setRange(0, 32767);
    return box;
}

QString baseCaption(const QString& base)
{
    // SaveNew writes "F" or "K"; whatever is not "F" is captioned as a goods count.
    return base == u"F"_s ? u"مبلغ فاکتور"_s : u"تعداد کالا"_s;
}

QString stepName(const QString& base, const QVariant& item, const QVariant& group, const QVariant& section)
{
    // The base decides which of the three names applies, as a step is for an item, a group or a
    // section. A base outside these three is a rule on the whole invoice and has no name to look
    // up.
    if (base == u"KC"_s)
        return item.toString();
    if (base == u"KG"_s)
        return u"گروه :"_s + group.toString();
    if (base == u"KI"_s)
        return u"بخش :"_s + section.toString();
    return u"فاکتور"_s;
}

QString stepBaseCaption(const QString& base)
{
    // Falls back to the invoice caption for the same bases as stepName, so the two columns of a
    // row agree.
    return base == u"KC"_s   ? u"کالا"_s
           : base == u"KI"_s ? u"بخش"_s
           : base == u"KG"_s ? u"گروه"_s
                             : u"فاکتور"_s;
}

QString amountText(qint64 tenThousandths)
{
    // Decimals appear only when there is a fraction: 12500000 gives "1250" and 12505000 gives
    // "1250.50". No thousands separators are added.
    return QString::number(double(tenThousandths) / 10000.0, 'f', tenThousandths % 10000 ? 2 : 0);
}

// A step's row as both step lists show it: RowID, DecisionBase, the item, group and section names,
// DecisionKind, DecisionQty, Kind, PointQty.
QStringList stepCells(const engine::Row& r)
{
    // Cells are picked by position, so a query feeding this must keep the column order given
    // above. Column 0 is left out because callers store it as the row's id. Codes are trimmed
    // before comparing, so trailing blanks from the database do not matter.
    const QString base = r[1].toString().trimmed();
    return {stepBaseCaption(base),
            stepName(base, r[2], r[3], r[4]),
            r[5].toString().trimmed() == u"P"_s ? u"مبلغ"_s : u"تعداد"_s,
            amountText(r[6].toLongLong()),
            r[7].toString().trimmed() == u"T"_s ? u"حداکثر"_s : u"ضريب"_s,
            r[8].toString()};
}

} // namespace

// ---- the step dialog ----

TFKalaLuPoint::TFKalaLuPoint(QWidget* owner, bool invoiceAmount)
    : QDialog(owner), m_invoiceAmount(invoiceAmount)
{
    // One dialog serves two kinds of rule. Both sets of controls are created in either mode and
    // the set not in use is hidden, so the member pointers are valid whichever mode was asked for.
    setObjectName(u"FKalaLuPoint"_s);
    setWindowTitle(u"روش محاسبه امتياز"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    auto* cancel = new QPushButton(u"انصراف   Esc"_s, this);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    Ed_Amount = numberBox(this);
    RBtn_Each = new QRadioButton(u"به ازاي هر مبلغ خريد تعيين شده"_s, this);
    RBtn_Beyond = new QRadioButton(u"به ازاي مبالغ بيشتر از ميزان خريد تعيين شده"_s, this);
    Ed_EachPoints = pointsBox(this);
    Ed_BeyondPoints = pointsBox(this);
    RBtn_Group = new QRadioButton(u"کالاهاي يک گــروه"_s, this);
    RBtn_Section = new QRadioButton(u"کالاهاي يک بخش"_s, this);
    RBtn_Item = new QRadioButton(u"يک کالاي خاص"_s, this);
    Cx_Group = new QComboBox(this);
    Cx_Section = new QComboBox(this);
    Cx_Item = new QLineEdit(this);
    Cx_Item->setReadOnly(true);
    // The box is read-only, so its keys are watched by eventFilter, which opens the picker on the
    // keypad plus.
    Cx_Item->installEventFilter(this);
    BtnPickItem = new QToolButton(this);
    BtnPickItem->setText(u"..."_s);
    connect(BtnPickItem, &QToolButton::clicked, this, &TFKalaLuPoint::PickItem);
    RBtn_Qty = new QRadioButton(u"تعداد خريد"_s, this);
    RBtn_Price = new QRadioButton(u"مبلغ خريد"_s, this);
    Ed_Qty = numberBox(this);
    Ed_Price = numberBox(this);
    RBtn_KindM = new QRadioButton(this);
    RBtn_KindT = new QRadioButton(this);
    Ed_PointsM = pointsBox(this);
    Ed_PointsT = pointsBox(this);
    Grid = NewListGrid(this, {u"خريد از"_s, u"نام"_s, u"بر اساس"_s, u"ميزان"_s, u"نوع"_s, u"امتياز"_s},
                       u"FKalaLuPoint"_s, u"cxGrid1"_s);
    // Each choice is a group of its own: what is bought, what it is measured by, how points follow.
    for (const auto& group : {std::vector<QRadioButton*>{RBtn_Group, RBtn_Section, RBtn_Item},
                              std::vector<QRadioButton*>{RBtn_Qty, RBtn_Price},
                              std::vector<QRadioButton*>{RBtn_KindM, RBtn_KindT},
                              std::vector<QRadioButton*>{RBtn_Each, RBtn_Beyond}}) {
        // Radio buttons under one parent exclude each other by default. Without separate groups,
        // choosing a measure would clear the choice of what is bought.
        auto* buttons = new QButtonGroup(this);
        for (QRadioButton* b : group)
            buttons->addButton(b);
    }

    // Invoice mode keeps its whole rule in the boxes and touches neither TmpKala nor the goods
    // query.
    if (m_invoiceAmount) {
        auto* page = new QFormLayout;
        page->addRow(u"مبلغ خريد :"_s, Ed_Amount);
        auto* each = new QHBoxLayout;
        each->addWidget(RBtn_Each);
        each->addWidget(Ed_EachPoints);
        auto* beyond = new QHBoxLayout;
        beyond->addWidget(RBtn_Beyond);
        beyond->addWidget(Ed_BeyondPoints);
        page->addRow(each);
        page->addRow(beyond);
        main->addLayout(page);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 RBtn_Group, RBtn_Section, RBtn_Item, Cx_Group, Cx_Section, Cx_Item, BtnPickItem, RBtn_Qty,
                 RBtn_Price, Ed_Qty, Ed_Price, RBtn_KindM, RBtn_KindT, Ed_PointsM, Ed_PointsT, Grid})
            w->hide();
        RBtn_Each->setChecked(true);
        // Enables the box of the chosen option and zeroes the other, so a number left from the
        // earlier choice cannot linger. Code that fills the boxes must therefore set the radio
        // button first and the value after it.
        const auto choose = [this] {
            Ed_EachPoints->setEnabled(RBtn_Each->isChecked());
            Ed_BeyondPoints->setEnabled(RBtn_Beyond->isChecked());
            (RBtn_Each->isChecked() ? Ed_BeyondPoints : Ed_EachPoints)->setValue(0);
        };
        // The two buttons exclude each other, so a change of either toggles this one and a single
        // connection is enough. The direct call below covers the opening state, since the button
        // was checked before the connection existed.
        connect(RBtn_Each, &QRadioButton::toggled, this, choose);
        choose();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{Ed_Amount, RBtn_Each, RBtn_Beyond, Ed_EachPoints,
                                                          Ed_BeyondPoints})
            w->hide();
        auto* from = new QGroupBox(u"خريد از"_s, this);
        auto* fromLayout = new QFormLayout(from);
        fromLayout->addRow(RBtn_Group, Cx_Group);
        fromLayout->addRow(RBtn_Section, Cx_Section);
        auto* itemRow = new QHBoxLayout;
        itemRow->addWidget(Cx_Item, 1);
        itemRow->addWidget(BtnPickItem);
        fromLayout->addRow(RBtn_Item, itemRow);
        auto* measure = new QGroupBox(this);
        auto* measureLayout = new QFormLayout(measure);
        measureLayout->addRow(RBtn_Qty, Ed_Qty);
        measureLayout->addRow(RBtn_Price, Ed_Price);
        measureLayout->addRow(RBtn_KindM, Ed_PointsM);
        measureLayout->addRow(RBtn_KindT, Ed_PointsT);
        auto* entry = new QHBoxLayout;
        entry->addWidget(from);
        entry->addWidget(measure);
        main->addLayout(entry);
        auto* add = new QPushButton(u"ثبت"_s, this);
        auto* clear = new QPushButton(u"انصراف"_s, this);
        auto* remove = new QPushButton(u"F3  = حذف "_s, this);
        connect(add, &QPushButton::clicked, this, [this] { AddStep(); });
        connect(clear, &QPushButton::clicked, this, [this] { clearEntry(); });
        connect(remove, &QPushButton::clicked, this, [this] { DeleteStep(); });
        auto* entryButtons = new QHBoxLayout;
        entryButtons->addWidget(add);
        entryButtons->addWidget(clear);
        entryButtons->addStretch();
        entryButtons->addWidget(remove);
        main->addLayout(entryButtons);
        main->addWidget(Grid);

        // The trimmed code rides along as item data; AddStep reads it from there, while the
        // visible text is the name.
        for (const engine::Row& r :
             year().query(u"SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code"_s).rows)
            Cx_Group->addItem(r[1].toString(), r[0].toString().trimmed());
        // Sections are level 2 and take their group's name through the parent code, which tells
        // apart sections of the same name. The left join keeps a section whose group is not found.
        // The whole caption, "section - group", becomes the step's name in AddStep.
        for (const engine::Row& r : year()
                                        .query(uR"sql(SELECT S.GI_Code, S.GI_Name, G.GI_Name FROM GI_Kala S
                                                      LEFT JOIN GI_Kala G ON G.GI_Code = S.GI_PCode AND G.GI_Lvl = 1
                                                      WHERE S.GI_Lvl = 2 ORDER BY S.GI_Code)sql"_s)
                                        .rows)
            Cx_Section->addItem(r[1].toString() + u" - "_s + r[2].toString(), r[0].toString().trimmed());
        // The picker's list: the active goods the user may see, with the company's code and name kinds.
        m_goods = new TMSQuery(*FDM1->MSConnection1, this);
        // The SQL text depends on the database engine; a connection that has no engine object is
        // treated as SQLite. Only the text is set here: PickItem fills the parameters and opens
        // the query.
        const engine::EngineKind engine = FDM1->MSConnection1->engine()
                                              ? FDM1->MSConnection1->engine()->kind()
                                              : engine::EngineKind::Sqlite;
        m_goods->setSqlText(server::goods::visibleGoodsSql(engine));
        // RBtn_KindT is left out because it toggles together with RBtn_KindM, its only partner in
        // the group.
        for (QRadioButton* b : {RBtn_Group, RBtn_Section, RBtn_Item, RBtn_Qty, RBtn_Price, RBtn_KindM})
            connect(b, &QRadioButton::toggled, this, [this] { followChoices(); });
        // Runs after the connections and after the combo boxes are filled, because adding the
        // first entry to an empty combo box selects it and the form must start with nothing
        // chosen.
        clearEntry();
        RefreshSteps();
    }
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    main->addLayout(buttons);
}

void TFKalaLuPoint::followChoices()
{
    // Brings the enabled state of the boxes in line with the radio buttons. It changes no values,
    // so a number typed for one measure is still there when the user switches back to it.
    Cx_Group->setEnabled(RBtn_Group->isChecked());
    Cx_Section->setEnabled(RBtn_Section->isChecked());
    Cx_Item->setEnabled(RBtn_Item->isChecked());
    BtnPickItem->setEnabled(RBtn_Item->isChecked());
    Ed_Qty->setEnabled(RBtn_Qty->isChecked());
    Ed_Price->setEnabled(RBtn_Price->isChecked());
    const bool qty = RBtn_Qty->isChecked();
    // The wording of both point options follows the measure, quantity or amount, so the captions
    // are set here and not in the constructor.
    RBtn_KindM->setText(qty ? u"به ازاي هــر تعداد خــــريــد تعيين شده،"_s
                            : u"به ازاي هــر مبلغ خــــريــد تعيين شده،"_s);
    RBtn_KindT->setText(qty ? u"به ازاي خريد بيشتر از تعداد تعيين شده،"_s
                            : u"به ازاي خريد بيشتر از مبلغ تعيين شده،"_s);
    Ed_PointsM->setEnabled(RBtn_KindM->isChecked());
    Ed_PointsT->setEnabled(RBtn_KindT->isChecked());
}

void TFKalaLuPoint::clearEntry()
{
    // Index -1 leaves the combo box without data, so AddStep sees an empty code and asks for a
    // choice instead of taking the first entry.
    Cx_Group->setCurrentIndex(-1);
    Cx_Section->setCurrentIndex(-1);
    Cx_Item->clear();
    // The code and the name shown in Cx_Item belong together; clearing only the text would let
    // AddStep store an item the user no longer sees.
    SelectedKCode.clear();
    Ed_Qty->clear();
    Ed_Price->clear();
    Ed_PointsM->setValue(0);
    Ed_PointsT->setValue(0);
    RBtn_Group->setChecked(true);
    RBtn_Qty->setChecked(true);
    RBtn_KindM->setChecked(true);
    // Checking a button that is already checked emits no signal, so the boxes are brought in line
    // explicitly.
    followChoices();
}

void TFKalaLuPoint::RefreshSteps()
{
    // Reads the steps back from TmpKala, so reopening the dialog for the same new method shows
    // what was added before. RowID becomes the id of the grid row, which DeleteStep uses.
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (const engine::Row& r :
         year()
             .query(uR"sql(SELECT RowID, DecisionBase, K_Name, GroupName, ItemName, DecisionKind,
                                                  DecisionQty, Kind, PointQty FROM TmpKala ORDER BY RowID)sql"_s)
             .rows) {
        cells.append(stepCells(r));
        ids.append(r[0]);
    }
    FillGrid(Grid, cells, ids);
}

bool TFKalaLuPoint::AddStep()
{
    // The checks run in order: a choice was made, it overlaps no stored step, then the measure and
    // the points are positive. Any refusal returns false before the insert and leaves the entry
    // boxes filled for correction.
    QString base, code, name;
    if (RBtn_Item->isChecked()) {
        base = u"KC"_s;
        code = SelectedKCode;
        // Opens the picker straight away but still returns false; after picking, the user has to
        // press the add button again.
        if (code.isEmpty()) {
            ShowInfoAndFocus(u"کالاي مورد نظر را انتخاب کنيد."_s, Cx_Item);
            PickItem();
            return false;
        }
        name = Cx_Item->text();
    } else if (RBtn_Section->isChecked()) {
        base = u"KI"_s;
        code = Cx_Section->currentData().toString();
        if (code.isEmpty()) {
            ShowInfoAndFocus(u"بخش مورد نظر را انتخاب کنيد"_s, Cx_Section);
            return false;
        }
        name = Cx_Section->currentText();
    } else {
        base = u"KG"_s;
        code = Cx_Group->currentData().toString();
        if (code.isEmpty()) {
            ShowInfoAndFocus(u"گروه مورد نظر را انتخاب کنيد."_s, Cx_Group);
            return false;
        }
        name = Cx_Group->currentText();
    }
    // The overlap rule: a step never shares an item with another.
    const QString group = code.left(2);
    // An item's section is its first two characters plus the three after the next one:
    // "12-345-0001" gives "12345", within group "12". A section code is used as it is. The rule
    // depends on this code layout, and the same cut is made below for stored items.
    const QString section = base == u"KC"_s ? code.left(2) + code.mid(3, 3) : code;
    // A stored row has just one of the three codes, the others being null and read as empty text.
    // The new code is never empty here, so an empty column cannot match it by accident.
    for (const engine::Row& r : year().query(u"SELECT K_Code, K_G, K_I FROM TmpKala"_s).rows) {
        const QString c = r[0].toString().trimmed(), g = r[1].toString().trimmed(),
                      i = r[2].toString().trimmed();
        const QString cSection = c.isEmpty() ? QString() : c.left(2) + c.mid(3, 3);
        // A group clashes with itself and with anything inside it: "12" is refused when "12",
        // section "12345" or item "12-345-0001" is stored.
        if (base == u"KG"_s && (g == code || i.startsWith(code) || (!c.isEmpty() && c.startsWith(code)))) {
            ShowInfoMessage(u"قبلا اين گروه و يا بخش و يا کالايي از اين گروه انتخاب شده است"_s);
            return false;
        }
        // A section clashes with itself, its group and its items. With "12345" being added, stored
        // "12" or "12-345-0001" refuses it, while section "12346" does not.
        if (base == u"KI"_s && (i == code || g == group || cSection == code)) {
            ShowInfoMessage(u"قبلا اين بخش و يا  گروه و يا کالايي از اين بخش انتخاب شده است."_s);
            return false;
        }
        // An item clashes with itself, its group or its section. Two different items of one
        // section may stand side by side.
        if (base == u"KC"_s && (c == code || g == group || i == section)) {
            ShowInfoMessage(u"قبلا اين کالا و يا گروه و بخش اين کالا انتخاب شده است."_s);
            return false;
        }
    }
    const bool qty = RBtn_Qty->isChecked();
    // Only the box of the chosen measure is read; the other may hold a leftover number and is
    // ignored.
    const qint64 measure = measureOf(qty ? Ed_Qty : Ed_Price);
    if (measure <= 0) {
        ShowInfoAndFocus(qty ? u"تعداد خريد را درست  وارد نمائيد"_s : u"مبلغ خريد را درست وارد نمائيد"_s,
                         qty ? Ed_Qty : Ed_Price);
        return false;
    }
    const bool each = RBtn_KindM->isChecked();
    const int points = (each ? Ed_PointsM : Ed_PointsT)->value();
    if (points <= 0) {
        ShowInfoAndFocus(each ? u"تعداد امتياز را درست وارد نمائيد"_s
                              : u"تعداد امتياز را درست وارد نمائيد."_s,
                         each ? Ed_PointsM : Ed_PointsT);
        return false;
    }
    // Gives a typed null for the code columns that do not apply. The overlap check relies on this
    // to tell group, section and item steps apart.
    const auto orNull = [](bool on, const QString& v) {
        return on ? QVariant(v) : QVariant(QMetaType::fromType<QString>());
    };
    // The quantity is stored in ten-thousandths, so 2 pieces become 20000. "Q" or "P" marks
    // quantity or amount. "M" gives the points for each full measure named by the option, "T" for
    // buying beyond it. The row is written at once and does not wait for the dialog to be
    // confirmed.
    year().exec(uR"sql(
        INSERT INTO TmpKala (DecisionBase, K_Code, K_Name, K_G, GroupName, K_I, ItemName, DecisionKind, DecisionQty,
            Kind, PointQty)
        VALUES (:B, :C, :CN, :G, :GN, :I, :IN, :DK, :Q, :K, :P))sql"_s,
                {{u"B"_s, base},
                 {u"C"_s, orNull(base == u"KC"_s, code)},
                 {u"CN"_s, base == u"KC"_s ? name : QString()},
                 {u"G"_s, orNull(base == u"KG"_s, code)},
                 {u"GN"_s, base == u"KG"_s ? name : QString()},
                 {u"I"_s, orNull(base == u"KI"_s, code)},
                 {u"IN"_s, base == u"KI"_s ? name : QString()},
                 {u"DK"_s, qty ? u"Q"_s : u"P"_s},
                 {u"Q"_s, measure},
                 {u"K"_s, each ? u"M"_s : u"T"_s},
                 {u"P"_s, points}});
    RefreshSteps();
    clearEntry();
    return true;
}

void TFKalaLuPoint::DeleteStep(bool ask)
{
    // The id is the RowID that RefreshSteps attached to the row; it is invalid when no row is
    // focused. Passing false for ask removes the step without the question.
    const QVariant id = FocusedId(Grid);
    if (!id.isValid()) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
        return;
    }
    if (ask && AskMessage(u"آيا مطمئن به حذف هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    year().exec(u"DELETE FROM TmpKala WHERE RowID = :R"_s, {{u"R"_s, id}});
    RefreshSteps();
}

bool TFKalaLuPoint::Confirm()
{
    // Checks what this mode produces: positive numbers in invoice mode, at least one listed step
    // in goods mode. In goods mode the entry boxes are not looked at, so a step typed but not
    // added is not part of the rule.
    if (m_invoiceAmount) {
        if (measureOf(Ed_Amount) <= 0) {
            ShowInfoAndFocus(u"مبلغ خريد را درست وارد نمائيد"_s, Ed_Amount);
            return false;
        }
        if (RBtn_Each->isChecked() && Ed_EachPoints->value() <= 0) {
            ShowInfoAndFocus(u"تعداد امتياز را درست وارد نمائيد"_s, Ed_EachPoints);
            return false;
        }
        if (RBtn_Beyond->isChecked() && Ed_BeyondPoints->value() <= 0) {
            ShowInfoAndFocus(u"تعداد امتياز را درست وارد نمائيد."_s, Ed_BeyondPoints);
            return false;
        }
    } else if (Grid->rowCount() == 0) {
        ShowInfoMessage(u"هيچ روشي انتخاب نگرديده است."_s);
        return false;
    }
    // Accepting does not clear the boxes; OpenSteps reads the invoice rule from them after the
    // dialog has closed.
    accept();
    return true;
}

void TFKalaLuPoint::PickItem()
{
    // The goods query is created in goods mode alone.
    if (!m_goods)
        return;
    try {
        // Closed first so that each opening runs again with the current visibility and code
        // settings instead of showing an earlier result.
        m_goods->close();
        for (const auto& [name, value] :
             server::goods::itemListVisibilityParams(UserKalaVisibility).asKeyValueRange())
            m_goods->setParam(name, value);
        // Which code and name kinds are listed comes from ItemLists, with fixed kinds as fallback
        // when that object does not exist.
        m_goods->setParam(u"CodeKind"_s, FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
        m_goods->setParam(u"NameKind"_s, FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s);
        m_goods->open();
    } catch (const engine::EngineError& e) {
        // A database error ends the pick with a message and leaves the earlier choice untouched,
        // as does leaving the picker without choosing.
        ShowInfoMessage(OperationErrorText(e));
        return;
    }
    if (!PickFromGoodsList(m_goods, F_kind::Rep_KalaList, this))
        return;
    // The code goes into SelectedKCode and the box shows only the name. AddStep works from the
    // code, so the two must be set together.
    SelectedKCode = m_goods->fieldByName(u"K_Code"_s).asString().trimmed();
    Cx_Item->setText(m_goods->fieldByName(u"K_Name1"_s).asString().trimmed());
}

bool TFKalaLuPoint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cx_Item && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the plus of the numeric keypad counts, not the one on the main keyboard. Returning
        // true stops the key from reaching the box.
        if (key->key() == Qt::Key_Plus && key->modifiers() & Qt::KeypadModifier) {
            PickItem();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFKalaLuPoint::keyPressEvent(QKeyEvent* event)
{
    // F3 is ignored as a delete key in invoice mode, where the step list is hidden. Other keys go
    // to QDialog, which closes on Escape.
    if (event->key() == Qt::Key_S && event->modifiers() & Qt::ControlModifier)
        Confirm();
    else if (event->key() == Qt::Key_F3 && !m_invoiceAmount)
        DeleteStep();
    else
        QDialog::keyPressEvent(event);
}

// ---- the header dialog ----

TFLuPoint_NE::TFLuPoint_NE(QWidget* owner, bool editing) : QDialog(owner), m_editing(editing)
{
    setObjectName(u"FLuPoint_NE"_s);
    setWindowTitle(u"تعريف روش امتياز دهي به مشتري"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout(this);
    m_header = AddMethodHeaderRows(this, form);
    NameMethodHeaderBoxes(*this, m_header);
    Cx_Base = new QComboBox(this);
    Cx_Base->addItems({u"مبلغ فاکتور"_s, u"تعداد کالا"_s});
    // A new method starts on the goods count; index 0 means invoice amount, and the rest of the
    // code tests for that index.
    Cx_Base->setCurrentIndex(1);
    BtnPoints = new QPushButton(u"تعيين ميزان امتياز  = F2 "_s, this);
    connect(BtnPoints, &QPushButton::clicked, this, [this] { OpenSteps(); });
    form->addRow(u"امتياز دهي بر اساس :"_s, Cx_Base);
    form->addRow(BtnPoints);
    AddConfirmButtons(this, form, [this] { Confirm(); });
    // Must run on the same year() connection that the step dialog uses later. It is skipped when
    // editing, because the rule is locked then and no steps are collected.
    if (!m_editing)
        server::loyalty::createEarningSteps(year());
}

void TFLuPoint_NE::OpenSteps()
{
    // F2 reaches this method even when the button is disabled, so this test is what keeps the rule
    // closed while editing.
    if (!BtnPoints->isEnabled())
        return;
    const bool amount = Cx_Base->currentIndex() == 0;
    TFKalaLuPoint steps(this, amount);
    if (amount) {
        // The invoice rule is put back into the boxes from the last accepted opening. On the first
        // opening Kind is empty, which selects the "for each" option. The radio button is set
        // before the points, because toggling it zeroes the box of the other option.
        steps.Ed_Amount->setText(DecisionQty > 0 ? amountText(DecisionQty) : QString());
        (Kind == u"T"_s ? steps.RBtn_Beyond : steps.RBtn_Each)->setChecked(true);
        (Kind == u"T"_s ? steps.Ed_BeyondPoints : steps.Ed_EachPoints)->setValue(PointQty);
    }
    // For goods there is nothing to copy, since the steps are already in TmpKala. A cancelled
    // invoice rule leaves the three fields as they were.
    if (ModalRunner::exec(steps) == QDialog::Accepted && amount) {
        DecisionQty = measureOf(steps.Ed_Amount);
        Kind = steps.RBtn_Each->isChecked() ? u"M"_s : u"T"_s;
        PointQty = (steps.RBtn_Each->isChecked() ? steps.Ed_EachPoints : steps.Ed_BeyondPoints)->value();
    }
}

bool TFLuPoint_NE::Confirm()
{
    if (!MethodHeaderIsValid(Ed_Name, Ed_AzDate, Ed_TaDate))
        return false;
    // The base is enabled only for a new method; when editing, the rule cannot change and is not
    // checked.
    if (Cx_Base->isEnabled()) {
        // An invoice rule exists once Kind is set, which happens only when the step dialog was
        // accepted. A goods rule exists when TmpKala has a row. The two are kept apart, so
        // switching the base back and forth loses neither.
        const bool ruled = Cx_Base->currentIndex() == 0
                               ? !Kind.isEmpty()
                               : year().scalar(u"SELECT COUNT(*) FROM TmpKala"_s).toLongLong() > 0;
        if (!ruled) {
            ShowInfoMessage(kNoRule);
            // Leads the user to the missing rule, then returns false whatever was entered, so the
            // header has to be confirmed again.
            OpenSteps();
            return false;
        }
    }
    accept();
    return true;
}

void TFLuPoint_NE::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2)
        OpenSteps();
    else if (event->key() == Qt::Key_S && event->modifiers() & Qt::ControlModifier)
        Confirm();
    else
        QDialog::keyPressEvent(event);
}

// ---- the list ----

TFLuPoint::TFLuPoint(QWidget* owner) : QWidget(owner)
{
    setObjectName(u"FLuPoint"_s);
    // A plain QWidget, unlike QDialog, does not close on Escape by itself.
    addFormShortcut(this, Qt::Key_Escape, [this] { closeFormWindow(this); });
    setWindowTitle(u"روش هاي امتياز دهي به مشتريان"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Ed_Search = AddListBar(
        this, bar, [this] { NewMethod(); }, [this] { EditMethod(); }, [this] { DeleteMethod(); });
    auto* up = new QPushButton(u"تغيير اولويت ▲"_s, this);
    auto* down = new QPushButton(u"تغيير اولويت ▼"_s, this);
    // The list is sorted by ascending priority, so -1 trades places with the row above and 1 with
    // the row below.
    connect(up, &QPushButton::clicked, this, [this] { MovePriority(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MovePriority(1); });
    bar->addWidget(up);
    bar->addWidget(down);
    bar->addStretch();
    main->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical, this);
    Grid = NewListGrid(split,
                       {u"نام روش"_s, u"توضيحات"_s, u"وضعيت"_s, u"اولويت"_s, u"از تاريخ"_s, u"تا تاريخ"_s,
                        u"امتياز دهي بر اساس"_s},
                       u"FLuPoint"_s, u"cxGrid1"_s);
    Steps = NewListGrid(split, {u"خريد از"_s, u"نام"_s, u"بر اساس"_s, u"ميزان"_s, u"نوع"_s, u"امتياز"_s},
                        u"FLuPoint"_s, u"cxGrid2"_s);
    main->addWidget(split);
    connect(Ed_Search, &QLineEdit::textChanged, this, [this](const QString& t) { FilterRows(Grid, 0, t); });
    // Moving to another method reloads the lower grid, so the steps shown belong to the focused
    // row.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { RefreshSteps(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { EditMethod(); });
    // Comes last because it fills both grids and reads the search box, which must exist by then.
    RefreshList();
}

void TFLuPoint::RefreshList()
{
    // Rows come in priority order, with P_ID settling ties. MovePriority depends on this, since it
    // takes a neighbour in the grid for a neighbour in priority.
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (const engine::Row& r :
         year()
             .query(uR"sql(SELECT P_ID, P_Name, P_Desc, P_IsActive, P_Priority, P_AzDate, P_TaDate,
                                                  DecisionBase FROM Lu_PointH ORDER BY P_Priority, P_ID)sql"_s)
             .rows) {
        // The order of the cells matters beyond display: the search filters on column 0 and
        // MovePriority reads the priority from column 3.
        cells.append({r[1].toString(), r[2].toString(), r[3].toInt() == 1 ? u"فعال"_s : u"راکد"_s,
                      r[4].toString(), SolarOf(r[5]), SolarOf(r[6]), baseCaption(r[7].toString().trimmed())});
        ids.append(r[0]);
    }
    FillGrid(Grid, cells, ids);
    // Refilling replaces the rows, so the text still standing in the search box is applied again.
    FilterRows(Grid, 0, Ed_Search->text());
    RefreshSteps();
}

void TFLuPoint::RefreshSteps()
{
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    // Without a focused method no query runs and the pane is filled with nothing, which clears the
    // steps of the method shown before.
    const QVariant method = FocusedId(Grid);
    // Left joins are needed because a step has at most one of the three codes; inner joins would
    // drop every row. A group code is matched at level 1 and a section code at level 2.
    if (method.isValid())
        for (const engine::Row& r : year()
                                        .query(uR"sql(
                SELECT D.RowID, D.DecisionBase, K.K_Name1, G.GI_Name, S.GI_Name, D.DecisionKind, D.DecisionQty, D.Kind,
                    D.PointQty, D.DecisionBase
                FROM Lu_PointD D LEFT JOIN KalaId K ON K.K_Code = D.K_Code
                    LEFT JOIN GI_Kala G ON G.GI_Code = D.K_G AND G.GI_Lvl = 1
                    LEFT JOIN GI_Kala S ON S.GI_Code = D.K_I AND S.GI_Lvl = 2
                WHERE D.P_ID = :P ORDER BY D.RowID)sql"_s,
                                               {{u"P"_s, method}})
                                        .rows) {
            cells.append(stepCells(r));
            ids.append(r[0]);
        }
    FillGrid(Steps, cells, ids);
}

bool TFLuPoint::SaveNew(TFLuPoint_NE& d)
{
    const bool amount = d.Cx_Base->currentIndex() == 0;
    // For an invoice rule the three rule values are passed, with 12505000 ten-thousandths becoming
    // a currency of 1250.50. For goods they are null and the steps are not among the parameters;
    // they were collected in TmpKala on this connection.
    const engine::ProcResult r = year().call(
        u"New_Loyalty;1"_s,
        {{u"P_Name"_s, d.Ed_Name->text().trimmed()},
         {u"P_Desc"_s, d.Ed_Desc->toPlainText()},
         {u"P_IsActive"_s, d.Cx_State->currentIndex() == 0},
         {u"P_AzDate"_s, SolarStrToDate(d.Ed_AzDate->dateText())},
         {u"P_TaDate"_s, SolarStrToDate(d.Ed_TaDate->dateText())},
         {u"DecisionBase"_s, amount ? u"F"_s : u"K"_s},
         {u"DecisionQty"_s, amount ? QVariant::fromValue(Currency::fromRaw(d.DecisionQty)) : QVariant()},
         {u"Kind"_s, amount ? QVariant(d.Kind) : QVariant()},
         {u"PointQty"_s, amount ? QVariant(d.PointQty) : QVariant()}});
    // MethodCreated is the one code taken as success. Reversed dates and overlapping steps have
    // their own texts, and any other code is reported as a missing rule.
    if (r.returnValue == server::loyalty::MethodCreated)
        return true;
    ShowInfoMessage(r.returnValue == server::loyalty::MethodDatesReversed
                        ? server::loyalty::kDatesReversedText
                    : r.returnValue == server::loyalty::MethodStepsOverlap
                        ? u"قبلا اين کالا و يا گروه و بخش اين کالا انتخاب شده است."_s
                        : kNoRule);
    return false;
}

void TFLuPoint::NewMethod()
{
    if (!Granted(CurrentAccess.FLu_Point, TypeItem::TI_Create))
        return;
    // The dialog object outlives its closing, since SaveNew reads the boxes after the user has
    // accepted. A cancel or a refused save leaves the list as it is.
    TFLuPoint_NE dialog(this, false);
    if (ModalRunner::exec(dialog) == QDialog::Accepted && SaveNew(dialog))
        RefreshList();
}

void TFLuPoint::EditMethod()
{
    if (!Granted(CurrentAccess.FLu_Point, TypeItem::TI_Edit))
        return;
    const QVariant id = FocusedId(Grid);
    if (!id.isValid())
        return;
    // The values are read afresh from the database, not from the grid, which may be out of date.
    // If the method is gone by now, nothing opens.
    const auto rows = year().query(
        u"SELECT P_Name, P_Desc, P_IsActive, P_AzDate, P_TaDate, DecisionBase FROM Lu_PointH WHERE P_ID = :P"_s,
        {{u"P"_s, id}});
    if (rows.isEmpty())
        return;
    const engine::Row& r = rows.rows[0];
    TFLuPoint_NE dialog(this, true);
    ShowMethodHeader(dialog.m_header, r[0], r[1], r[2], r[3], r[4]);
    // The base is shown but locked together with the points button, because the update below
    // changes neither the base nor the steps.
    dialog.Cx_Base->setCurrentIndex(r[5].toString().trimmed() == u"F"_s ? 0 : 1);
    dialog.Cx_Base->setEnabled(false);
    dialog.BtnPoints->setEnabled(false);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    // MethodHeaderParams supplies the values named in the update, N, D, A, Az and Ta; the key P is
    // added here.
    engine::Params values = MethodHeaderParams(dialog.m_header);
    values.insert(u"P"_s, id);
    year().exec(
        uR"sql(UPDATE Lu_PointH SET P_Name = :N, P_Desc = :D, P_IsActive = :A, P_AzDate = :Az, P_TaDate = :Ta
                       WHERE P_ID = :P)sql"_s,
        values);
    RefreshList();
}

void TFLuPoint::DeleteMethod()
{
    // The braces give the procedure, its parameter name, the code and text for a method already in
    // use, the failure code and the success text. The list is reloaded only when the helper
    // returns true.
    if (DeleteFocusedMethod(Grid, CurrentAccess.FLu_Point,
                            {u"Del_LayalPoint;1"_s, u"PID"_s, server::loyalty::EarningMethodUsed,
                             u"از اين روش امتياز استفاده شده است. امکان حذف وجود ندارد"_s,
                             server::loyalty::EarningMethodFailed,
                             u"روش امتيازدهي مورد نظر بدرستي حذف شد."_s}))
        RefreshList();
}

void TFLuPoint::MovePriority(int direction)
{
    const int row = Grid->currentRow();
    const int other = row + direction;
    // Nothing happens without a current row, at the first row going up or at the last row going
    // down.
    if (row < 0 || other < 0 || other >= Grid->rowCount())
        return;
    const QVariant a = Grid->item(row, 0)->data(Qt::UserRole), b = Grid->item(other, 0)->data(Qt::UserRole);
    const QVariant pa = Grid->item(row, 3)->text(), pb = Grid->item(other, 3)->text();
    // The two rows exchange priorities: if the focused row has 4 and the one above has 3, moving
    // up gives it 3 and the other 4. Both old values were read before the first update, so neither
    // is lost.
    year().exec(u"UPDATE Lu_PointH SET P_Priority = :P WHERE P_ID = :Id"_s,
                {{u"P"_s, pb.toInt()}, {u"Id"_s, a}});
    year().exec(u"UPDATE Lu_PointH SET P_Priority = :P WHERE P_ID = :Id"_s,
                {{u"P"_s, pa.toInt()}, {u"Id"_s, b}});
    RefreshList();
}

void TFLuPoint::keyPressEvent(QKeyEvent* event)
{
    // Keys that ListFormKey does not take are passed on to the base class.
    if (!ListFormKey(
            this, event->key(), [this] { NewMethod(); }, [this] { EditMethod(); },
            [this] { DeleteMethod(); }))
        QWidget::keyPressEvent(event);
}

} // namespace loyalty
