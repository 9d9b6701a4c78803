/*
 * Builds the dialog in which a price group gets its name, its scope (all goods, one item, or a
 * group and section) and its formula. The raw formula is the text of the read-only E_Formul; the
 * buttons pass it through a formulabuilder function and mostly store the result with
 * setStoredFormula, which also refreshes the worded copy in E_PFormul. The combo and item lists
 * load once, at the first show or earlier when a method needs them. The item and help panels are
 * hidden children laid over the dialog. confirmClick checks the input in screen order and closes
 * the dialog with result 1.
 */
#include "U_GuyGroup_NE.h"

#include "GuyGroupFormulaBuilder.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace fb = formulabuilder;

namespace
{

const char16_t* const kPercentHelpText =
    u"براي اضافه کردن ده درصد به قيمت خريد هر کالا مي توانيد از هر يک از دو فرمول زير استفاده نماييد :\n"
    u"(قيمت خريد هر كالا * 10 / 100) + قيمت خريد هر كالا\n"
    u"(قيمت خريد هر كالا % 10) + قيمت خريد هر كالا";

const char16_t* const kRoundHelpText = u"ROUND(150.754, -1) = 150      ROUND(154561, 1) = 154561\n"
                                       u"ROUND(150.754, -2) = 200      ROUND(154561, 0) = 154561\n"
                                       u"ROUND(150.754, -3) = 0        ROUND(154561, -1) = 154560\n"
                                       u"ROUND(150.754, 0) = 151       ROUND(154561, -2) = 154600\n"
                                       u"ROUND(150.754, 1) = 150.800   ROUND(154561, -3) = 155000\n"
                                       u"ROUND(150.754, 2) = 150.750   ROUND(154561, -4) = 150000\n"
                                       u"ROUND(150.754, 3) = 150.754   ROUND(154561, -5) = 200000\n"
                                       u"                              ROUND(154561, -6) = 0\n"
                                       u"(({PFO2}%1.6)$0)";

// True for a press of the main Return key or the keypad Enter key; eventFilter uses it to turn
// Enter into a focus move.
bool isEnterKey(const QEvent* event)
{
    // The type has to be tested before the cast, because the filter passes in events of other
    // kinds, which are not QKeyEvent objects.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TF_GuyGroup_NE::TF_GuyGroup_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"F_GuyGroup_NE"_s);
    setWindowTitle(defaultCaption());
    auto* layout = new QVBoxLayout(this);

    auto* head = new QGridLayout;
    EG_Name = new QLineEdit(this);
    EG_Name->setObjectName(u"EG_Name"_s);
    EG_Name->setMaxLength(240);
    E_Desc = new QLineEdit(this);
    E_Desc->setObjectName(u"E_Desc"_s);
    E_Desc->setMaxLength(240);
    head->addWidget(new QLabel(u"نام گروه :"_s, this), 0, 0);
    head->addWidget(EG_Name, 0, 1);
    head->addWidget(new QLabel(u"توضيحات :"_s, this), 1, 0);
    head->addWidget(E_Desc, 1, 1);
    layout->addLayout(head);

    buildScope(layout);
    buildFormula(layout);

    auto* rounding = new QHBoxLayout;
    chkbRnd = new QCheckBox(u"رند ارقام پس از محاسبه"_s, this);
    rbRndToUp = new QRadioButton(u"به سمت بالا (مثلا از 1666 به 1670)"_s, this);
    rbRndToDown = new QRadioButton(u"به سمت پائين (مثلا از 1666 به 1660)"_s, this);
    rbRndToUp->setChecked(true);
    EdtRndValue = new QSpinBox(this);
    EdtRndValue->setRange(1, 10);
    EdtRndValue->setValue(1);
    rounding->addWidget(chkbRnd);
    rounding->addWidget(rbRndToUp);
    rounding->addWidget(rbRndToDown);
    rounding->addWidget(new QLabel(u"تعداد ارقام :"_s, this));
    rounding->addWidget(EdtRndValue);
    layout->addLayout(rounding);
    connect(chkbRnd, &QCheckBox::toggled, this, &TF_GuyGroup_NE::roundAfterToggled);
    // chkbRnd starts unchecked and so emits no toggled signal; this call puts the direction
    // buttons and the digit count into the matching disabled state.
    roundAfterToggled(false);

    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تأييد    Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"انصراف    Esc"_s, this);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, [this] { confirmClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new QShortcut(QKeySequence(u"Ctrl+S"_s), this);
    connect(save, &QShortcut::activated, this, [this] { confirmClick(); });

    // The overlay panels are children of the dialog but belong to no layout, so centrePanels has
    // to place them by hand.
    buildKalaPanel();
    PnlPercentHelp = buildHelpPanel(QString::fromUtf16(kPercentHelpText));
    PnlRoundHelp = buildHelpPanel(QString::fromUtf16(kRoundHelpText));

    // This loop needs buildScope, buildFormula and buildKalaPanel to have run, since it
    // dereferences widgets that they create. A widget left out of the list gets none of the key
    // handling in eventFilter.
    for (QWidget* w :
         std::initializer_list<QWidget*>{EG_Name, E_Desc, RZ_All, Rz_Kala, Rz_GI, E_Formul, E_PFormul,
                                         txtScreen, CxGroup, CxItem, EdKName, EdKCode, KalaGrid})
        w->installEventFilter(this);
    scopeChanged();
}

QString TF_GuyGroup_NE::defaultCaption()
{
    return u"ايجاد گروه اشخاص و شركت ها"_s;
}

// The text confirmClick shows when IsAcceptedFormula turns the formula down.
QString TF_GuyGroup_NE::formulaRefusedText()
{
    return u"در وارد كردن فرمول دقت كنيد . فرمول صحيح نمي باشد"_s;
}

void TF_GuyGroup_NE::buildScope(QVBoxLayout* layout)
{
    auto* scope = new QGridLayout;
    RZ_All = new QRadioButton(u"همه کالاها"_s, this);
    Rz_Kala = new QRadioButton(u"يک کالاي خاص"_s, this);
    Rz_GI = new QRadioButton(u"گروه و بخش کالا"_s, this);
    RZ_All->setChecked(true);
    scope->addWidget(RZ_All, 0, 0);
    scope->addWidget(Rz_Kala, 0, 1);
    scope->addWidget(Rz_GI, 0, 2);
    EdKala = new QLineEdit(this);
    EdKala->setReadOnly(true);
    Cx_KCode = new QLineEdit(this);
    Cx_KCode->setObjectName(u"Cx_KCode"_s);
    Cx_KCode->setReadOnly(true);
    BtnKala = new QPushButton(u"+"_s, this);
    scope->addWidget(new QLabel(u"کالا :"_s, this), 1, 0);
    scope->addWidget(EdKala, 1, 1);
    scope->addWidget(Cx_KCode, 1, 2);
    scope->addWidget(BtnKala, 1, 3);
    PnlGI = new QFrame(this);
    auto* gi = new QHBoxLayout(PnlGI);
    CxGroup = new QComboBox(PnlGI);
    CxGroup->setObjectName(u"CxGroup"_s);
    CxItem = new QComboBox(PnlGI);
    CxItem->setObjectName(u"CxItem"_s);
    gi->addWidget(new QLabel(u"گروه :"_s, PnlGI));
    gi->addWidget(CxGroup);
    gi->addWidget(new QLabel(u"بخش :"_s, PnlGI));
    gi->addWidget(CxItem);
    scope->addWidget(PnlGI, 2, 0, 1, 4);
    layout->addLayout(scope);
    // A switch from one button to another emits toggled for both; only the one turned on calls
    // scopeChanged. The connection comes after the frames and edits are built, because
    // scopeChanged touches them.
    for (QRadioButton* b : {RZ_All, Rz_Kala, Rz_GI})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                scopeChanged();
        });
    connect(BtnKala, &QPushButton::clicked, this, &TF_GuyGroup_NE::showKalaPanel);
    // activated fires only on a choice made by the user. Index changes made in code, as in
    // setChosenGroup or scopeChanged, therefore do not run groupChanged and do not move the focus.
    connect(CxGroup, &QComboBox::activated, this, &TF_GuyGroup_NE::groupChanged);
}

// Lays out one grid: the two formula views in rows 0 and 1, number entry in row 2, and from row 3
// down the keypad in columns 0 to 2, operators in column 3, price tokens in column 4 and editing
// tools in column 5.
void TF_GuyGroup_NE::buildFormula(QVBoxLayout* layout)
{
    PnlFormula = new QFrame(this);
    PnlFormula->setObjectName(u"PnlFormula"_s);
    auto* grid = new QGridLayout(PnlFormula);
    E_Formul = new QPlainTextEdit(PnlFormula);
    E_Formul->setObjectName(u"E_Formul"_s);
    // Read-only blocks typing but still lets text be selected with the mouse, which encloseClick
    // and deleteSelectionClick depend on.
    E_Formul->setReadOnly(true);
    E_Formul->setLayoutDirection(Qt::LeftToRight);
    E_Formul->setMaximumHeight(60);
    E_PFormul = new QPlainTextEdit(PnlFormula);
    E_PFormul->setObjectName(u"E_PFormul"_s);
    E_PFormul->setReadOnly(true);
    E_PFormul->setMaximumHeight(60);
    grid->addWidget(E_Formul, 0, 0, 1, 6);
    grid->addWidget(E_PFormul, 1, 0, 1, 6);

    txtScreen = new QLineEdit(PnlFormula);
    txtScreen->setObjectName(u"txtScreen"_s);
    txtScreen->setLayoutDirection(Qt::LeftToRight);
    // The pattern limits the characters, not the shape of the number: an empty text or 1.2.3
    // passes too. It applies to typing; the keypad sets the text from code.
    txtScreen->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), txtScreen));
    grid->addWidget(txtScreen, 2, 0, 1, 3);
    BtnInsertNumber = new QPushButton(u"تائيد و درج عدد"_s, PnlFormula);
    grid->addWidget(BtnInsertNumber, 2, 3, 1, 3);
    connect(BtnInsertNumber, &QPushButton::clicked, this, &TF_GuyGroup_NE::insertNumberClick);
    int i = 0;
    for (const QString& key :
         {u"7"_s, u"8"_s, u"9"_s, u"4"_s, u"5"_s, u"6"_s, u"1"_s, u"2"_s, u"3"_s, u"0"_s, u"."_s, u"C"_s}) {
        auto* b = new QPushButton(key, PnlFormula);
        // Three keys to a row, starting at grid row 3. The key "6" has index 5 and lands in row 4,
        // column 2; "C" has index 11 and lands in row 6, column 2.
        grid->addWidget(b, 3 + i / 3, i % 3);
        connect(b, &QPushButton::clicked, this, [this, key] { keypadClick(key); });
        ++i;
    }
    int row = 3;
    for (const QChar op : {u'+', u'-', u'*', u'/', u'%'}) {
        auto* b = new QPushButton(QString(op), PnlFormula);
        grid->addWidget(b, row++, 3);
        connect(b, &QPushButton::clicked, this, [this, op] { operatorClick(op); });
    }
    // Casting the counter to PriceToken needs the token values to run from 0 to PriceTokenCount -
    // 1 without gaps. Each lambda holds its own copy of the token.
    for (int t = 0; t < priceformula::PriceTokenCount; ++t) {
        const auto token = priceformula::PriceToken(t);
        auto* b = new QPushButton(priceformula::tokenCaption(token), PnlFormula);
        grid->addWidget(b, 3 + t, 4);
        connect(b, &QPushButton::clicked, this, [this, token] { priceClick(token); });
    }
    BtnEnclose = new QPushButton(u"محصور کردن عبارت در پرانتز"_s, PnlFormula);
    BtnDeleteSelection = new QPushButton(u"حذف  بخش انتخاب شده"_s, PnlFormula);
    BtnDeleteFormula = new QPushButton(u"حذف فرمول"_s, PnlFormula);
    grid->addWidget(BtnEnclose, 3, 5);
    grid->addWidget(BtnDeleteSelection, 4, 5);
    grid->addWidget(BtnDeleteFormula, 5, 5);
    connect(BtnEnclose, &QPushButton::clicked, this, &TF_GuyGroup_NE::encloseClick);
    connect(BtnDeleteSelection, &QPushButton::clicked, this, &TF_GuyGroup_NE::deleteSelectionClick);
    connect(BtnDeleteFormula, &QPushButton::clicked, this, &TF_GuyGroup_NE::deleteFormulaClick);

    auto* round = new QFrame(PnlFormula);
    auto* roundLayout = new QHBoxLayout(round);
    roundLayout->addWidget(new QLabel(u"ROUND"_s, round));
    CxRndValue = new QSpinBox(round);
    CxRndValue->setMinimum(0);
    CxRndValue->setMaximum(18);
    RbPositive = new QRadioButton(u"مثبت"_s, round);
    RbNegative = new QRadioButton(u"منفی"_s, round);
    BtnInsertRound = new QPushButton(u"تائيد و درج عدد"_s, round);
    roundLayout->addWidget(CxRndValue);
    roundLayout->addWidget(RbPositive);
    roundLayout->addWidget(RbNegative);
    roundLayout->addWidget(BtnInsertRound);
    connect(BtnInsertRound, &QPushButton::clicked, this, &TF_GuyGroup_NE::insertRoundClick);
    // The rounding frame spans rows 6 and 7 of column 5, below the three editing buttons, so the
    // help buttons start at row 8.
    grid->addWidget(round, 6, 5, 2, 1);
    auto* percentHelp = new QPushButton(u"?"_s, PnlFormula);
    percentHelp->setToolTip(u"راهنمای استفاده از درصد"_s);
    auto* roundHelp = new QPushButton(u"?"_s, PnlFormula);
    roundHelp->setToolTip(u"راهنمای استفاده از درصد"_s);
    grid->addWidget(percentHelp, 8, 5);
    grid->addWidget(roundHelp, 9, 5);
    connect(percentHelp, &QPushButton::clicked, this, &TF_GuyGroup_NE::showPercentHelp);
    connect(roundHelp, &QPushButton::clicked, this, &TF_GuyGroup_NE::showRoundHelp);
    layout->addWidget(PnlFormula);
}

void TF_GuyGroup_NE::buildKalaPanel()
{
    PnlKala = new QFrame(this);
    PnlKala->setFrameShape(QFrame::Box);
    PnlKala->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(PnlKala);
    auto* filters = new QHBoxLayout;
    EdKName = new QLineEdit(PnlKala);
    EdKCode = new QLineEdit(PnlKala);
    filters->addWidget(new QLabel(u"نام کالا :"_s, PnlKala));
    filters->addWidget(EdKName);
    filters->addWidget(new QLabel(u"کد کالا :"_s, PnlKala));
    filters->addWidget(EdKCode);
    v->addLayout(filters);
    // The field names must match the columns of the item query in openLookups. The filters,
    // locateKala and kalaSelectClick look values up by the same names.
    m_kala = new gridkit::PickerRows(
        {{u"کد کالا"_s, u"K_Code"_s}, {u"کد کاربر"_s, u"K_CodeUser"_s}, {u"نام کالا"_s, u"K_Name1"_s}},
        PnlKala);
    KalaGrid = new QTableView(PnlKala);
    KalaGrid->setModel(m_kala);
    KalaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    KalaGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    KalaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KalaGrid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(KalaGrid);
    auto* buttons = new QHBoxLayout;
    auto* select = new QPushButton(u"انتخاب"_s, PnlKala);
    auto* back = new QPushButton(u"بازگشت"_s, PnlKala);
    buttons->addWidget(select);
    buttons->addWidget(back);
    v->addLayout(buttons);
    connect(select, &QPushButton::clicked, this, &TF_GuyGroup_NE::kalaSelectClick);
    connect(back, &QPushButton::clicked, this, &TF_GuyGroup_NE::hideKalaPanel);
    connect(KalaGrid, &QTableView::doubleClicked, this, &TF_GuyGroup_NE::kalaSelectClick);
    connect(EdKName, &QLineEdit::textChanged, this, &TF_GuyGroup_NE::kalaFilterChanged);
    connect(EdKCode, &QLineEdit::textChanged, this, &TF_GuyGroup_NE::kalaFilterChanged);
    // Without an explicit hide, the first show of the dialog would show this child as well.
    // kalaPanelShown also relies on the hidden state.
    PnlKala->hide();
}

// Makes a panel that starts hidden and stays alive as a child of the dialog; its Esc button only
// hides it, so the same panel can be shown again.
QFrame* TF_GuyGroup_NE::buildHelpPanel(const QString& text)
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(panel);
    auto* label = new QLabel(text, panel);
    label->setLayoutDirection(Qt::LeftToRight);
    v->addWidget(label);
    auto* esc = new QPushButton(u"Esc"_s, panel);
    v->addWidget(esc);
    connect(esc, &QPushButton::clicked, panel, &QWidget::hide);
    panel->hide();
    return panel;
}

void TF_GuyGroup_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event can come more than once; openLookups returns at once after its first run. It
    // also keeps the queries out of the constructor.
    openLookups();
    // EG_Name may have been disabled before the dialog is shown, and a disabled widget cannot take
    // the focus.
    if (EG_Name->isEnabled())
        EG_Name->setFocus();
}

// Fills both combos and the item list once per dialog. setChosenGroup and showKalaPanel call it
// too, so they can work before the first show; rows added to the tables later do not appear in an
// open dialog.
void TF_GuyGroup_NE::openLookups()
{
    if (m_lookupsOpen)
        return;
    m_lookupsOpen = true;
    // The selected codes are read before the boxes are cleared, so that they can be selected again
    // after filling.
    const QString group = CxGroup->currentData().toString();
    const QString section = CxItem->currentData().toString();
    const auto fill = [](QComboBox* box, int level) {
        TMSQuery q(ActiveYearConnection());
        const engine::ResultSet rows = gridkit::openPickerStatement(
            q, uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = :Lvl ORDER BY GI_Code)sql"_s,
            {{u"Lvl"_s, level}});
        box->clear();
        // Index 0 is a blank entry with an empty code and means nothing chosen. scopeChanged
        // resets to it, and confirmClick refuses it when the group scope is checked.
        box->addItem(QString(), QString());
        for (const auto& row : rows.rows)
            box->addItem(row[1].toString(), row[0].toString());
    };
    fill(CxGroup, 1);
    fill(CxItem, 2);
    // findData gives -1 for a code that is not in the list, and max turns that into 0, the blank
    // entry.
    CxGroup->setCurrentIndex(std::max(0, CxGroup->findData(group)));
    CxItem->setCurrentIndex(std::max(0, CxItem->findData(section)));
    CxItem->setEnabled(Rz_GI->isChecked() && m_formulaArea && !group.isEmpty());
    TMSQuery q(ActiveYearConnection());
    // Lists active items, limited by the visibility condition for the current user. The condition
    // text and the parameters from visibilityParams belong together: changing one without the
    // other would leave the statement and its values out of step.
    m_kala->setRows(gridkit::openPickerStatement(
        q,
        uR"sql(SELECT K.K_Code, K.K_CodeUser, K.K_Name1 FROM KalaId K WHERE K.Active = 1 AND )sql"_s +
            server::core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) +
            uR"sql( ORDER BY K.K_Name1)sql"_s,
        server::core::visibilityParams(CurrentUserCode)));
}

// Replaces the raw formula and derives the worded one from it. Setting the text also drops the
// selection and puts the cursor at the start, so a second selection edit needs a new selection.
void TF_GuyGroup_NE::setStoredFormula(const QString& stored)
{
    E_Formul->setPlainText(stored);
    rebuildDisplay();
}

// The edit's text is the only copy of the raw formula here; the builder calls start from this
// value and write their result back.
QString TF_GuyGroup_NE::storedFormula() const
{
    return E_Formul->toPlainText();
}

// Turns the raw formula into words. When BuildPFormula returns nothing, it gives false and leaves
// the previous words in formula and E_PFormul, although E_Formul already holds the new text.
bool TF_GuyGroup_NE::rebuildDisplay()
{
    const auto words = priceformula::BuildPFormula(storedFormula());
    if (!words)
        return false;
    formula = *words;
    E_PFormul->setPlainText(formula);
    return true;
}

// Switches scope and formula entry together. confirmClick skips its scope and formula checks while
// the area is off, so a group can then be saved with just a name.
void TF_GuyGroup_NE::setFormulaAreaEnabled(bool on)
{
    // The flag is set first because scopeChanged, called at the end, returns at once while it is
    // false.
    m_formulaArea = on;
    PnlFormula->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{RZ_All, Rz_Kala, Rz_GI, EdKala, BtnKala, PnlGI})
        w->setEnabled(on);
    // A disabled area is shown in the tooltip colour.
    PnlFormula->setAutoFillBackground(!on);
    QPalette p = PnlFormula->palette();
    p.setColor(QPalette::Window,
               on ? palette().color(QPalette::Window) : palette().color(QPalette::ToolTipBase));
    PnlFormula->setPalette(p);
    // The loop above has enabled all the scope widgets alike; scopeChanged then disables those
    // that do not belong to the checked scope.
    if (on)
        scopeChanged();
}

bool TF_GuyGroup_NE::formulaAreaEnabled() const
{
    return m_formulaArea;
}

// Keeps the code and the two read-only boxes in step. confirmClick looks at SelectedKCode, so
// setting only the boxes would not count as a choice.
void TF_GuyGroup_NE::setChosenItem(const QString& code, const QString& name)
{
    SelectedKCode = code;
    Cx_KCode->setText(code);
    EdKala->setText(name);
}

void TF_GuyGroup_NE::setChosenGroup(const QString& group, const QString& section)
{
    // The lists must be loaded before findData can find the codes; on empty boxes no code would
    // match.
    openLookups();
    CxGroup->setCurrentIndex(std::max(0, CxGroup->findData(group)));
    CxItem->setCurrentIndex(std::max(0, CxItem->findData(section)));
    CxItem->setEnabled(!group.isEmpty() && Rz_GI->isChecked());
}

void TF_GuyGroup_NE::keypadClick(const QString& caption)
{
    if (caption == u"C")
        txtScreen->clear();
    else
        txtScreen->setText(txtScreen->text() + caption);
}

void TF_GuyGroup_NE::insertNumberClick()
{
    setStoredFormula(fb::appendNumber(storedFormula(), txtScreen->text()));
    txtScreen->clear();
}

void TF_GuyGroup_NE::operatorClick(QChar op)
{
    setStoredFormula(fb::applyOperator(storedFormula(), op));
}

void TF_GuyGroup_NE::priceClick(priceformula::PriceToken token)
{
    setStoredFormula(fb::applyPriceToken(storedFormula(), token));
}

// Passes the selection as a start and a length: characters 2 up to 5 become start 2, length 3.
// With nothing selected the length is 0. The builder reports either a changed formula or a message
// to show, and an unchanged result without a message does nothing.
void TF_GuyGroup_NE::encloseClick()
{
    const QTextCursor c = E_Formul->textCursor();
    const fb::SelectionEdit edit = fb::encloseSelection(storedFormula(), int(c.selectionStart()),
                                                        int(c.selectionEnd() - c.selectionStart()));
    if (edit.changed)
        setStoredFormula(edit.formula);
    else if (!edit.message.isEmpty())
        ShowInfoMessage(edit.message);
}

void TF_GuyGroup_NE::deleteSelectionClick()
{
    const QTextCursor c = E_Formul->textCursor();
    const fb::SelectionEdit edit = fb::deleteSelection(storedFormula(), int(c.selectionStart()),
                                                       int(c.selectionEnd() - c.selectionStart()));
    if (edit.changed)
        setStoredFormula(edit.formula);
    else if (!edit.message.isEmpty())
        ShowInfoMessage(edit.message);
}

// Clears the raw text, the worded text and formula directly, without going through rebuildDisplay,
// which would keep the old words if BuildPFormula gave no result.
void TF_GuyGroup_NE::deleteFormulaClick()
{
    E_Formul->clear();
    E_PFormul->clear();
    formula.clear();
}

void TF_GuyGroup_NE::insertRoundClick()
{
    const QString before = storedFormula();
    const QString after = fb::applyRounding(before, CxRndValue->value(), RbPositive->isChecked());
    // An equal result means the rounding was not applied, so the number typed in txtScreen is
    // kept; it is cleared only after a change.
    if (after == before)
        return;
    setStoredFormula(after);
    txtScreen->clear();
}

// Sets which scope inputs are usable. While the formula area is off it does nothing, so a toggled
// button cannot enable inputs that setFormulaAreaEnabled has disabled.
void TF_GuyGroup_NE::scopeChanged()
{
    if (!m_formulaArea)
        return;
    if (RZ_All->isChecked()) {
        PnlGI->setEnabled(false);
        EdKala->setEnabled(false);
        BtnKala->setEnabled(false);
    } else if (Rz_Kala->isChecked()) {
        EdKala->setEnabled(true);
        BtnKala->setEnabled(true);
        PnlGI->setEnabled(false);
        // Back to the blank entry. Before openLookups has run the boxes are empty, and -1 is then
        // the only valid index.
        CxGroup->setCurrentIndex(CxGroup->count() > 0 ? 0 : -1);
        CxItem->setCurrentIndex(CxItem->count() > 0 ? 0 : -1);
    } else {
        PnlGI->setEnabled(true);
        EdKala->setEnabled(false);
        BtnKala->setEnabled(false);
        // The group scope drops an item chosen earlier, so no item code stays behind next to a
        // group choice.
        setChosenItem({}, {});
        // A section can be picked only under a chosen group; the blank entry has an empty code and
        // keeps CxItem disabled.
        CxItem->setEnabled(!CxGroup->currentData().toString().isEmpty());
    }
}

void TF_GuyGroup_NE::groupChanged()
{
    const bool chosen = !CxGroup->currentData().toString().isEmpty();
    CxItem->setEnabled(chosen);
    if (chosen)
        CxItem->setFocus();
    else
        E_Formul->setFocus();
}

void TF_GuyGroup_NE::roundAfterToggled(bool on)
{
    rbRndToUp->setEnabled(on);
    rbRndToDown->setEnabled(on);
    EdtRndValue->setEnabled(on);
}

void TF_GuyGroup_NE::showKalaPanel()
{
    openLookups();
    if (kalaPanelShown())
        return;
    // The rest of the dialog waits while the panel is open, and gets back the states it had.
    m_enabledBeforePanel.clear();
    // Only direct children are visited. Nested widgets such as CxGroup follow the state of their
    // parent frame and keep their own setting.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == PnlKala)
            continue;
        // The old state is recorded before disabling. EdtRndValue, for example, is disabled while
        // chkbRnd is off and must still be so when the panel closes.
        m_enabledBeforePanel.insert(w, w->isEnabled());
        w->setEnabled(false);
    }
    PnlKala->show();
    PnlKala->raise();
    // centrePanels skips hidden panels, so it has to come after show.
    centrePanels();
    EdKName->setFocus();
}

void TF_GuyGroup_NE::hideKalaPanel()
{
    if (!kalaPanelShown())
        return;
    PnlKala->hide();
    for (auto it = m_enabledBeforePanel.cbegin(); it != m_enabledBeforePanel.cend(); ++it)
        it.key()->setEnabled(it.value());
    m_enabledBeforePanel.clear();
}

bool TF_GuyGroup_NE::kalaPanelShown() const
{
    // isHidden tells whether the panel itself was hidden, regardless of the dialog. isVisible
    // would be false for as long as the dialog is not on screen.
    return !PnlKala->isHidden();
}

void TF_GuyGroup_NE::kalaFilterChanged()
{
    // One box filters at a time: the one typed in last.
    QLineEdit* box = qobject_cast<QLineEdit*>(sender());
    if (box == EdKName || (!box && !EdKName->text().isEmpty()))
        m_kala->setPatternFilter(u"K_Name1"_s, EdKName->text());
    else
        m_kala->setPatternFilter(u"K_CodeUser"_s, EdKCode->text());
}

int TF_GuyGroup_NE::kalaRowsShown() const
{
    return m_kala->rowCount();
}

// Makes the item with this K_Code the current row, which kalaSelectClick then takes. False, with
// the current row unchanged, when the list does not have it.
bool TF_GuyGroup_NE::locateKala(const QString& code)
{
    const int row = m_kala->findRow(u"K_Code"_s, code);
    if (row < 0)
        return false;
    KalaGrid->setCurrentIndex(m_kala->index(row, 0));
    return true;
}

void TF_GuyGroup_NE::kalaSelectClick()
{
    // Without a current row the first one is taken, so Enter in the grid works straight after
    // filtering; -1 means the list is empty.
    const int row =
        KalaGrid->currentIndex().isValid() ? KalaGrid->currentIndex().row() : (m_kala->rowCount() ? 0 : -1);
    if (row < 0) {
        ShowInfoMessage(
            u"هنوز هيچ کالايي براي سيستم تعريف نشده است. \nلطفا\" ابتدا انبارها و کالاهاي خود را تعريف نماييد"_s);
        return;
    }
    // The code is trimmed, so one made only of spaces counts as no choice in confirmClick.
    setChosenItem(m_kala->value(row, u"K_Code"_s).toString().trimmed(),
                  m_kala->value(row, u"K_Name1"_s).toString());
    hideKalaPanel();
}

void TF_GuyGroup_NE::showPercentHelp()
{
    PnlPercentHelp->show();
    PnlPercentHelp->raise();
    centrePanels();
}

void TF_GuyGroup_NE::showRoundHelp()
{
    PnlRoundHelp->show();
    PnlRoundHelp->raise();
    centrePanels();
}

// Sizes each open panel to its content, but no larger than the dialog, and centres it. A 300 by
// 200 panel in an 800 by 600 dialog goes to 250, 200; one as large as the dialog or larger starts
// at 0, 0.
void TF_GuyGroup_NE::centrePanels()
{
    for (QFrame* panel : {PnlKala, PnlPercentHelp, PnlRoundHelp}) {
        if (!panel || panel->isHidden())
            continue;
        panel->adjustSize();
        const QSize s = panel->size().boundedTo(size());
        panel->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    }
}

void TF_GuyGroup_NE::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    centrePanels();
}

// Stops at the first failed check, says what is needed, leaves the dialog open and returns false.
// The opener can read the fields after a true result, since closing does not clear them.
bool TF_GuyGroup_NE::confirmClick()
{
    if (EG_Name->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"لطفا نام گروه مورد نظر را وارد كنيد "_s, EG_Name);
        return false;
    }
    // A group whose formulas are lines is changed without a formula: its area is disabled.
    if (m_formulaArea) {
        if (Rz_Kala->isChecked() && SelectedKCode.isEmpty()) {
            ShowInfoMessage(u"لطفا کالای مورد نظر خود را انتخاب کنید"_s);
            showKalaPanel();
            return false;
        }
        if (Rz_GI->isChecked() && CxGroup->currentData().toString().isEmpty()) {
            ShowInfoMessage(u"لطفا گروه و بخش مورد نظر خود را انتخاب نمایید."_s);
            CxGroup->showPopup();
            return false;
        }
        const QString stored = storedFormula();
        if (stored.trimmed().isEmpty()) {
            ShowInfoAndFocus(u"هيچ فرمولي براي ثبت وجود ندارد."_s, txtScreen);
            return false;
        }
        if (!priceformula::IsAcceptedFormula(stored)) {
            ShowInfoMessage(formulaRefusedText());
            return false;
        }
        // The parentheses are added only after all checks have passed, so a refused attempt leaves
        // the text as it was. 5+3 becomes (5+3). The text is set directly, so formula and
        // E_PFormul keep the words without the added pair.
        E_Formul->setPlainText(u"("_s + stored + u")"_s);
    }
    // 1 is the value of QDialog::Accepted, so exec callers see an accepted dialog.
    done(1);
    return true;
}

// Handles keys for the widgets registered in the constructor. Returning true consumes the key; an
// Enter passed on from a line edit could otherwise make QDialog click a default button.
bool TF_GuyGroup_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (isEnterKey(event)) {
        if (watched == EG_Name) {
            // A blank name holds the focus in EG_Name; the key is consumed either way.
            if (!EG_Name->text().trimmed().isEmpty())
                E_Desc->setFocus();
            return true;
        }
        if (watched == E_Desc) {
            // Goes to the first scope button that is enabled. With the formula area off the focus
            // stays in E_Desc.
            if (m_formulaArea)
                (RZ_All->isEnabled() ? RZ_All : Rz_Kala->isEnabled() ? Rz_Kala : Rz_GI)->setFocus();
            return true;
        }
        if (watched == RZ_All || watched == Rz_Kala || watched == Rz_GI) {
            E_Formul->setFocus();
            return true;
        }
        if (watched == E_Formul || watched == E_PFormul) {
            E_Desc->setFocus();
            return true;
        }
        if (watched == txtScreen) {
            BtnInsertNumber->setFocus();
            return true;
        }
        if (watched == KalaGrid) {
            kalaSelectClick();
            return true;
        }
        if (watched == EdKName || watched == EdKCode) {
            KalaGrid->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete empties the whole filter box instead of one character, and the resulting
        // textChanged refreshes the list.
        if ((watched == EdKName || watched == EdKCode) && key->key() == Qt::Key_Delete) {
            static_cast<QLineEdit*>(watched)->clear();
            return true;
        }
        if ((watched == EdKName || watched == EdKCode) && key->key() == Qt::Key_Down) {
            KalaGrid->setFocus();
            return true;
        }
        // The keypad "+" in the item box opens the item panel.
        if (watched == EdKala && key->key() == Qt::Key_Plus) {
            showKalaPanel();
            return true;
        }
        // Consumed while the item panel is open, so that Escape closes just the panel; passed on,
        // it would reject the whole dialog.
        if (key->key() == Qt::Key_Escape && kalaPanelShown()) {
            hideKalaPanel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace parties
