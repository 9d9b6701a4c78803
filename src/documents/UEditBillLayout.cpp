// The controls of the invoice editor: the number and its navigation, the party, the line grid with its
// award level, the details page (reference data, keepers, driver, costs, additions and deductions,
// description) and the commands.
#include "UEditBill.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "server/engine/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using gridkit::ListRows;

namespace
{

// A label for a value filled in later. The minimum width keeps its place in the row while it is
// still empty.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(80);
    return l;
}

// A maxLength of 0 leaves QLineEdit's own limit in place.
QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Buttons made here stay pressed after a click; callers that want a plain command turn checkable
// off again. An empty hint gives the caption "...".
QToolButton* toggle(QWidget* parent, const char* name, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setText(hint.isEmpty() ? u"..."_s : hint);
    b->setCheckable(true);
    return b;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// Rows are selected whole and cells open no editor. The view does not take ownership of the model,
// so the model needs a parent of its own; the callers make theirs with the form as parent.
QTableView* gridView(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    auto* v = new QTableView(parent);
    v->setObjectName(QLatin1String(name));
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

} // namespace

// Builds the form from top to bottom, then fills the lookups and restores the grid's columns. It
// can run once per form, as a widget holds a single layout. Controls must exist before the code
// that names them, so moving a block means checking the connections and helper calls after it.
void TFEditBill::buildLayout()
{
    // Children inherit the right-to-left direction, so boxes for numbers, dates and ids are set
    // back to left-to-right one by one; otherwise their dashes and slashes would be placed in the
    // wrong order.
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // Number, date, voucher and note numbers, navigation.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"شماره فاکتور:"_s, this));
    Edit1 = box(this, "Edit1", 9);
    // Digits and '-' only; a '-' inside the number is refused when it is loaded.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9-]*"_s), Edit1));
    Edit1->setLayoutDirection(Qt::LeftToRight);
    Edit1->installEventFilter(this);
    // textEdited fires for the user's typing and not for setText, so showing a number from code
    // does not run Edit1Change.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    top->addWidget(Edit1);
    top->addWidget(new QLabel(u"تاريخ:"_s, this));
    Label9 = valueLabel(this, "Label9");
    top->addWidget(Label9);
    ChangeDate_Btn = toggle(this, "ChangeDate_Btn", u"تعيير تاريخ فاکتور"_s);
    // A command, not a state: left checkable, it would stay pressed after the click. The same
    // holds for the two print buttons below.
    ChangeDate_Btn->setCheckable(false);
    connect(ChangeDate_Btn, &QToolButton::clicked, this, [this] { ChangeDate_BtnClick(); });
    top->addWidget(ChangeDate_Btn);
    top->addWidget(new QLabel(u"شماره سند:"_s, this));
    Label23 = valueLabel(this, "Label23");
    // A QLabel has no clicked signal; the filter lets the form see the mouse events on it.
    Label23->installEventFilter(this);
    top->addWidget(Label23);
    SpeedButton2 = toggle(this, "SpeedButton2", u"چاپ سند مربوطه"_s);
    SpeedButton2->setCheckable(false);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    top->addWidget(SpeedButton2);
    top->addWidget(new QLabel(u"شماره قبض انبار:"_s, this));
    Label25 = valueLabel(this, "Label25");
    Label25->installEventFilter(this);
    top->addWidget(Label25);
    SpeedButton3 = toggle(this, "SpeedButton3", u"چاپ قبض انبار مربوطه"_s);
    SpeedButton3->setCheckable(false);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    top->addWidget(SpeedButton3);
    top->addStretch();
    // The exit number and the moves between invoices on a row of their own: on one row with the numbers
    // their captions were cut at the form's width.
    auto* second = new QHBoxLayout;
    Label38 = new QLabel(u"شماره خروجي:"_s, this);
    second->addWidget(Label38);
    Cx_NuKhoroji = box(this, "Cx_NuKhoroji");
    Cx_NuKhoroji->setReadOnly(true);
    second->addWidget(Cx_NuKhoroji);
    Label16 = valueLabel(this, "Label16");
    Label4 = valueLabel(this, "Label4");
    // A hidden widget takes no room in the row, so nothing shifts until it is shown.
    Label4->setVisible(false);
    second->addWidget(Label16);
    second->addWidget(Label4);
    second->addStretch();
    cxHeader2 = new QWidget(this);
    cxHeader2->setObjectName(u"cxHeader2"_s);
    auto* nav = new QHBoxLayout(cxHeader2);
    nav->setContentsMargins(0, 0, 0, 0);
    // The position is the section number handed to cxHeader2SectionClick: 0 first, 1 previous, 2
    // next, 3 last. Reordering the captions alone would make the buttons move to the wrong
    // invoice.
    const QString navCaptions[] = {u"اولين"_s, u"قبلي"_s, u"بعدي"_s, u"آخرين"_s};
    for (int i = 0; i < 4; ++i) {
        NavButtons[i] = new QPushButton(navCaptions[i], cxHeader2);
        connect(NavButtons[i], &QPushButton::clicked, this, [this, i] { cxHeader2SectionClick(i); });
        nav->addWidget(NavButtons[i]);
    }
    second->addWidget(cxHeader2);
    root->addLayout(top);
    root->addLayout(second);

    // The party.
    auto* party = new QHBoxLayout;
    Label13 = new QLabel(u"مشخصات خريدار:"_s, this);
    Label13->setObjectName(u"Label13"_s);
    party->addWidget(Label13);
    Label11 = valueLabel(this, "Label11");
    Label12 = valueLabel(this, "Label12");
    Label12->installEventFilter(this);
    Label27 = valueLabel(this, "Label27");
    Label19 = valueLabel(this, "Label19");
    Label14 = valueLabel(this, "Label14");
    Label32 = valueLabel(this, "Label32");
    // The pairs copy the label pointers, so all six labels have to be created above this loop.
    for (auto [caption, label] : {std::pair{u"کد:"_s, Label11},
                                  {u"نام:"_s, Label12},
                                  {u"حساب:"_s, Label27},
                                  {u"تلفن:"_s, Label19},
                                  {u"آدرس:"_s, Label14},
                                  {u"اعتبار:"_s, Label32}}) {
        party->addWidget(new QLabel(caption, this));
        party->addWidget(label);
    }
    party->addStretch();
    root->addLayout(party);

    // Lines and details.
    PageTabs = new QTabWidget(this);
    PageTabs->setObjectName(u"PageTabs"_s);
    Tb_Kala = new QWidget(PageTabs);
    Tb_Detail = new QWidget(PageTabs);
    PageTabs->addTab(Tb_Kala, u"کالاها  Ctrl+1"_s);
    PageTabs->addTab(Tb_Detail, u"جزئيات  Ctrl+2"_s);
    auto* linesLayout = new QVBoxLayout(Tb_Kala);
    // The line toolbar of a correction and its warehouse.
    cxHeader1 = new QWidget(Tb_Kala);
    cxHeader1->setObjectName(u"cxHeader1"_s);
    auto* toolbar = new QHBoxLayout(cxHeader1);
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->addWidget(new QLabel(u"انبار:"_s, cxHeader1));
    cxLookupAnbar = new QComboBox(cxHeader1);
    cxLookupAnbar->setObjectName(u"cxLookupAnbar"_s);
    cxLookupAnbar->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cxLookupAnbar->setMinimumContentsLength(14);
    toolbar->addWidget(cxLookupAnbar);
    // The number is the section's identity, not its place: the F4 button calls
    // cxHeader1SectionClick(4), sits in LineSections[4] and is named cxHeader1_4, though it is
    // shown second. The order here can change freely, the numbers cannot.
    const std::pair<int, QString> sections[] = {{7, u"F2 = اضافه کردن کالا "_s},
                                                {4, u"F4 = اصلاح"_s},
                                                {5, u"F3 = حذف کالا "_s},
                                                {6, u"Shift+F2 = سبد کالا"_s}};
    for (const auto& [index, caption] : sections) {
        auto* b = new QPushButton(caption.trimmed(), cxHeader1);
        b->setObjectName(u"cxHeader1_%1"_s.arg(index));
        b->setEnabled(false);
        // index is copied into the lambda under its own name because the loop variable is gone by
        // the time of the click.
        connect(b, &QPushButton::clicked, this, [this, index = index] { cxHeader1SectionClick(index); });
        toolbar->addWidget(b);
        LineSections[index] = b;
    }
    // The goods search box: a code, "code#qty" or a scale label, Enter adds the line.
    Label20 = new QLabel(u"جستجوي کالا :"_s, cxHeader1);
    toolbar->addWidget(Label20);
    cxTextEdit2 = new QLineEdit(cxHeader1);
    cxTextEdit2->setObjectName(u"cxTextEdit2"_s);
    // Room for 24 digits in the form's font, so the box grows with a larger font instead of
    // cutting the code.
    cxTextEdit2->setMinimumWidth(fontMetrics().horizontalAdvance(u"0"_s) * 24);
    cxTextEdit2->installEventFilter(this);
    toolbar->addWidget(cxTextEdit2);
    // Called after the warehouse box, the section buttons and the search box have been made, so
    // that line entry starts switched off.
    SetLineEntryEnabled(false);
    toolbar->addStretch();
    linesLayout->addWidget(cxHeader1);
    // Twelve significant digits without trailing zeros: 2.50 shows as 2.5 and 3.0 as 3. From 1e12
    // upwards the text turns to exponent form. A null quantity shows as 0.
    const auto qtyText = [](const QVariant& v) { return QString::number(v.toDouble(), 'g', 12); };
    std::vector<ListRows::Column> lineColumns{
        {u"انبار"_s, u"A_Name"_s},
        {u"کد کالا"_s, u"K_Code"_s},
        {u"نام کالا"_s, u"K_Name1"_s},
        {u"واحد"_s, u"Name"_s},
        {u"تعداد"_s, u"K_Qty1"_s, ListRows::Kind::Text, qtyText},
        {u"في"_s, u"Price"_s, ListRows::Kind::Money},
        {u"تخفيف"_s, u"Takhfif"_s, ListRows::Kind::Money},
        {u"درصد تخفيف"_s, u"DTakhfif"_s, ListRows::Kind::Text, qtyText},
        {u"ماليات"_s, u"K_Tax"_s, ListRows::Kind::Money},
        {u"عوارض"_s, u"K_Duty"_s, ListRows::Kind::Money},
        {u"مبلغ"_s, u"Sum_Price"_s, ListRows::Kind::Money},
        {u"شرح"_s, u"K_Desc"_s},
    };
    if (CoOptions.P_WithR2)
        lineColumns.insert(lineColumns.begin() + 5,
                           {u"تعداد در کارتن"_s, u"K_Qty2"_s, ListRows::Kind::Text, qtyText});
    // These go after the description, so the last of them, K_Thickness, then takes the stretch of
    // the last section instead of K_Desc.
    if (BusinessKind == 4 || BusinessKind == 5)
        for (auto [caption, field] : {std::pair{u"عرض"_s, u"K_Height"_s},
                                      {u"طول"_s, u"K_Width"_s},
                                      {u"تعداد"_s, u"K_Num"_s},
                                      {u"ضخامت"_s, u"K_Thickness"_s}})
            lineColumns.push_back({caption, field, ListRows::Kind::Text, qtyText});
    // The model takes its columns from the vector as it is at this point, so the optional columns
    // must already be in it.
    m_lines = new ListRows(lineColumns, {}, this);
    m_awards = new ListRows({{u"انبار"_s, u"A_Name"_s},
                             {u"کد کالا"_s, u"K_Code"_s},
                             {u"نام کالا"_s, u"K_Name1"_s},
                             {u"واحد"_s, u"Name"_s},
                             {u"تعداد"_s, u"K_Qty1"_s, ListRows::Kind::Text, qtyText},
                             {u"اصلاح/حذف"_s, u"ViewAwardColumn1"_s}},
                            {}, this);
    GridLevels = new QTabWidget(Tb_Kala);
    GvKala = gridView(GridLevels, "GvKala", m_lines);
    // The line toolbar's keys reach the form from the grid.
    GvKala->installEventFilter(this);
    GvAward = gridView(GridLevels, "GvAward", m_awards);
    GridLevels->addTab(GvKala, u"کالاها"_s);
    GridLevels->addTab(GvAward, u"کالاهاي جايزه"_s);
    // The line toolbar is for the goods level only.
    connect(GridLevels, &QTabWidget::currentChanged, this,
            [this](int level) { cxHeader1->setEnabled(level == 0); });
    linesLayout->addWidget(GridLevels);

    // Four columns, each as tall as its own boxes, so that the page fits the lines' height at 1366 x 768:
    // the reference; the costs and the keepers; the additions and deductions and the driver; the
    // commissions. The description runs under them.
    auto* detailPage = new QVBoxLayout(Tb_Detail);
    auto* detailColumns = new QHBoxLayout;
    detailPage->addLayout(detailColumns);
    QVBoxLayout* column[4];
    // The loop variable is a reference to the pointer, so the new layouts really land in the
    // array. Equal stretch factors share the width evenly.
    for (QVBoxLayout*& c : column) {
        c = new QVBoxLayout;
        detailColumns->addLayout(c, 1);
    }
    Tb_Refrence = group(Tb_Detail, "Tb_Refrence", u"فاکتور مرجع"_s);
    auto* refForm = new QFormLayout(Tb_Refrence);
    cx_RefNu = box(Tb_Refrence, "cx_RefNu", 50);
    cx_RefDate = box(Tb_Refrence, "cx_RefDate", 10);
    // The blank character is "0", so gaps show as zeros, and an untouched box shows 0000/00/00.
    // text() strips blank characters, here the zeros: 1402/05/10 comes back as 142/5/1. The full
    // date has to be taken from displayText(). The same holds for cx_MTasvie.
    cx_RefDate->setInputMask(u"9999/99/00;0"_s);
    cx_RefDate->setLayoutDirection(Qt::LeftToRight);
    cx_RefDate->installEventFilter(this);
    cx_RefNote = box(Tb_Refrence, "cx_RefNote", 240);
    Cx_taxRef = box(Tb_Refrence, "Cx_taxRef", 100);
    cx_MTasvie = box(Tb_Refrence, "cx_MTasvie", 10);
    cx_MTasvie->setInputMask(u"9999/99/00;0"_s);
    cx_MTasvie->setLayoutDirection(Qt::LeftToRight);
    cx_MTasvie->installEventFilter(this);
    // Enter leads from the number to the date to the note, and from the settlement date back to
    // the note. The empty qOverload picks the setFocus without arguments.
    connect(cx_RefNu, &QLineEdit::returnPressed, cx_RefDate, qOverload<>(&QWidget::setFocus));
    connect(cx_RefDate, &QLineEdit::returnPressed, cx_RefNote, qOverload<>(&QWidget::setFocus));
    connect(cx_MTasvie, &QLineEdit::returnPressed, cx_RefNote, qOverload<>(&QWidget::setFocus));
    // Stays checkable, so RzToolButton1Click can find it pressed or released.
    RzToolButton1 = toggle(Tb_Refrence, "RzToolButton1", {});
    connect(RzToolButton1, &QToolButton::clicked, this, [this] { RzToolButton1Click(); });
    Sp_Reason = toggle(Tb_Refrence, "Sp_Reason", u"F6"_s);
    Sp_Reason->setCheckable(false);
    Sp_Reason->setVisible(false);
    connect(Sp_Reason, &QToolButton::clicked, this, [this] { Sp_ReasonClick(); });
    // Kept in a member, unlike the captions given as plain text, so that it can be reached
    // together with its box.
    LMTasvie = new QLabel(u"تاريخ تسويه:"_s, Tb_Refrence);
    refForm->addRow(u"شماره مرجع:"_s, cx_RefNu);
    refForm->addRow(u"تاريخ مرجع:"_s, cx_RefDate);
    refForm->addRow(u"شرح مرجع:"_s, cx_RefNote);
    refForm->addRow(u"شماره مالياتي:"_s, Cx_taxRef);
    refForm->addRow(LMTasvie, cx_MTasvie);
    refForm->addRow(RzToolButton1, Sp_Reason);
    column[0]->addWidget(Tb_Refrence);

    // The tax service's id of the invoice and which copy it was; shown for sales and their returns while
    // invoices are reported. Alt+S or a click opens the status inquiry on that id.
    Tb_Tax = group(Tb_Detail, "Tb_Tax", u"سامانه مودیان"_s);
    auto* taxForm = new QFormLayout(Tb_Tax);
    Cx_InvoiceID = box(Tb_Tax, "Cx_InvoiceID", 100);
    Cx_InvoiceID->setReadOnly(true);
    Cx_InvoiceID->setToolTip(u"Alt+S"_s);
    Cx_InvoiceID->setLayoutDirection(Qt::LeftToRight);
    Cx_InvoiceID->installEventFilter(this);
    Cx_VKind = box(Tb_Tax, "Cx_VKind", 20);
    Cx_VKind->setReadOnly(true);
    Cx_VKind->installEventFilter(this);
    taxForm->addRow(u"شماره مالیاتی:"_s, Cx_InvoiceID);
    taxForm->addRow(u"نوع صورتحساب:"_s, Cx_VKind);
    column[0]->addWidget(Tb_Tax);
    Tb_Tax->setVisible(false);
    // The shortcut belongs to the form and not to the group, so it also fires while Tb_Tax is
    // hidden or another tab is in front. Cx_InvoiceIDClick therefore has to cope with an empty id.
    auto* inquiry = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    // Answers just while the focus is inside this form; with the default window context, two
    // editors in one window would make the key ambiguous.
    inquiry->setContext(Qt::WidgetWithChildrenShortcut);
    connect(inquiry, &QShortcut::activated, this, [this] { Cx_InvoiceIDClick(); });

    TB_Anbardar = group(Tb_Detail, "TB_Anbardar", u"انبارداران"_s);
    auto* keepers = new QFormLayout(TB_Anbardar);
    CX_Ranande = box(TB_Anbardar, "CX_Ranande", 35);
    CX_Anbar = box(TB_Anbardar, "CX_Anbar", 35);
    keepers->addRow(u"تحويل دهنده:"_s, CX_Ranande);
    keepers->addRow(u"تحويل گيرنده:"_s, CX_Anbar);
    column[1]->addWidget(TB_Anbardar);

    Tb_Driver = group(Tb_Detail, "Tb_Driver", u"راننده"_s);
    auto* driver = new QVBoxLayout(Tb_Driver);
    cxLookupDrivery = new QComboBox(Tb_Driver);
    cxLookupDrivery->setObjectName(u"cxLookupDrivery"_s);
    driver->addWidget(cxLookupDrivery);
    column[2]->addWidget(Tb_Driver);

    TB_Hazineh = group(Tb_Detail, "TB_Hazineh", u"هزينه هاي فاکتور"_s);
    auto* costs = new QFormLayout(TB_Hazineh);
    cxHazinehHaml = box(TB_Hazineh, "cxHazinehHaml");
    RG_HazHaml = new QComboBox(TB_Hazineh);
    // No data is attached to the rows, so the index carries the choice: 0 splits the costs by
    // count, 1 by amount. Keep the order when changing the captions.
    RG_HazHaml->addItems({u"بر اساس تعداد"_s, u"بر اساس مبلغ"_s});
    Acc_Code = valueLabel(TB_Hazineh, "Acc_Code");
    AccName = valueLabel(TB_Hazineh, "AccName");
    AccNameButton = new QToolButton(TB_Hazineh);
    AccNameButton->setObjectName(u"AccNameButton"_s);
    AccNameButton->setText(u"+"_s);
    AccNameButton->setToolTip(u"F2"_s);
    // Disabled from the start; AccNameButtonClick also returns by itself while TmpNumber is 0.
    AccNameButton->setEnabled(false);
    connect(AccNameButton, &QToolButton::clicked, this, [this] { AccNameButtonClick(); });
    auto* account = new QWidget(TB_Hazineh);
    auto* accountRow = new QHBoxLayout(account);
    accountRow->setContentsMargins(0, 0, 0, 0);
    accountRow->addWidget(AccName, 1);
    accountRow->addWidget(AccNameButton);
    // Typing marks the invoice as changed, filling the box from code does not. While TmpNumber is
    // 0 there is no copy to change.
    connect(cxHazinehHaml, &QLineEdit::textEdited, this, [this] {
        if (TmpNumber != 0)
            markChanged();
    });
    costs->addRow(u"هزينه ها:"_s, cxHazinehHaml);
    costs->addRow(u"تقسيم:"_s, RG_HazHaml);
    // The code label stands where the other rows have their caption, so the chosen account reads
    // as code, then name, then the picker button.
    costs->addRow(Acc_Code, account);
    // Goes in at the top, above the keepers that were added to this column earlier.
    column[1]->insertWidget(0, TB_Hazineh);

    TB_Kasry_Ezafi = group(Tb_Detail, "TB_Kasry_Ezafi", u"اضافات و کسورات"_s);
    auto* ou = new QFormLayout(TB_Kasry_Ezafi);
    B_E_AZAFE = box(TB_Kasry_Ezafi, "B_E_AZAFE");
    B_E_KASR = box(TB_Kasry_Ezafi, "B_E_KASR");
    B_E_AZAFE->setLayoutDirection(Qt::LeftToRight);
    B_E_KASR->setLayoutDirection(Qt::LeftToRight);
    m_ous = new ListRows({{u"شرح"_s, u"OU_Def_Desc"_s},
                          {u"نوع"_s, u"Kind"_s},
                          {u"مبلغ"_s, u"OU_Price"_s, ListRows::Kind::Money}},
                         {}, this);
    // The "+" of each box opens the additions or deductions picker of a correction.
    const auto withPicker = [this](QLineEdit* box, QToolButton*& button, const char* name, bool additions) {
        // The amount cannot be typed; the picker is the way to change it from this page.
        box->setReadOnly(true);
        auto* row = new QWidget(TB_Kasry_Ezafi);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(box);
        button = new QToolButton(row);
        button->setObjectName(QLatin1String(name));
        button->setText(u"+"_s);
        button->setEnabled(false);
        // additions is copied into the handler, as the parameter does not outlive this call.
        connect(button, &QToolButton::clicked, this, [this, additions] { OpenOuPicker(additions); });
        layout->addWidget(button);
        return row;
    };
    ou->addRow(u"اضافات:"_s, withPicker(B_E_AZAFE, AddAdditions, "AddAdditions", true));
    ou->addRow(u"کسورات:"_s, withPicker(B_E_KASR, AddDeductions, "AddDeductions", false));
    // A row with a single widget spans both columns, which gives the list the full width of the
    // group.
    ou->addRow(gridView(TB_Kasry_Ezafi, "GvOu", m_ous));
    column[2]->insertWidget(0, TB_Kasry_Ezafi);

    TB_Personnel = group(Tb_Detail, "TB_Personnel", u"انتخاب بازارياب فاكتور"_s);
    auto* wages = new QVBoxLayout(TB_Personnel);
    PG_PosrantKind = new QTabWidget(TB_Personnel);
    PG_PosrantKind->setObjectName(u"PG_PosrantKind"_s);
    Tb_ViewPorsant = new QWidget(PG_PosrantKind);
    auto* viewPage = new QVBoxLayout(Tb_ViewPorsant);
    // ShowTempCommissions takes the visitor from K_VCode of the first row, so that field must stay
    // in the model under this name.
    m_commissions = new ListRows(
        {{u"کد"_s, u"K_VCode"_s}, {u"نام"_s, u"V_Name"_s}, {u"مبلغ"_s, u"K_Price"_s, ListRows::Kind::Money}},
        {}, this);
    viewPage->addWidget(gridView(Tb_ViewPorsant, "GvPorsant", m_commissions));
    Tb_NewPorsant = new QWidget(PG_PosrantKind);
    auto* visitorPage = new QFormLayout(Tb_NewPorsant);
    cxLoockUpVisitor = new QComboBox(Tb_NewPorsant);
    cxLoockUpVisitor->setObjectName(u"cxLoockUpVisitor"_s);
    cxLoockUpVisitor->installEventFilter(this);
    // activated fires when the user picks a row and not on setCurrentIndex. Refilling the list or
    // showing the copied visitor therefore does not mark the invoice as changed.
    connect(cxLoockUpVisitor, &QComboBox::activated, this, [this] { cxLoockUpVisitorChange(); });
    cxCheckBox1 = new QCheckBox(u"نمايش همه بازاريابان تعريف شده"_s, Tb_NewPorsant);
    cxCheckBox1->setObjectName(u"cxCheckBox1"_s);
    connect(cxCheckBox1, &QCheckBox::clicked, this, [this] { cxCheckBox1Click(); });
    visitorPage->addRow(u"بازارياب:"_s, cxLoockUpVisitor);
    visitorPage->addRow(cxCheckBox1);
    Tb_NewPersonel = new QWidget(PG_PosrantKind);
    auto* marketPage = new QFormLayout(Tb_NewPersonel);
    Co_MarketMan = new QComboBox(Tb_NewPersonel);
    Co_MarketMan->setObjectName(u"Co_MarketMan"_s);
    Co_MarketMan->installEventFilter(this);
    // activated again, and here it matters more: Co_MarketManChange can write to the copy, so a
    // signal that also fired when ShowTempCommissions selects the stored man would write during
    // loading.
    connect(Co_MarketMan, &QComboBox::activated, this, [this] { Co_MarketManChange(); });
    RzSpinEdit2 = new QDoubleSpinBox(Tb_NewPersonel);
    RzSpinEdit2->setObjectName(u"RzSpinEdit2"_s);
    // Percents set from code are held to this range and to two decimals as well: a default of 120
    // becomes 100 and 2.346 becomes 2.35. SpeedButton6Click reads the value back from here, so it
    // computes with the limited figure.
    RzSpinEdit2->setRange(0, 100);
    RzSpinEdit2->setDecimals(2);
    RzSpinEdit2->setSingleStep(0.5);
    SpeedButton6 = new QToolButton(Tb_NewPersonel);
    SpeedButton6->setObjectName(u"SpeedButton6"_s);
    SpeedButton6->setText(u"%"_s);
    SpeedButton6->setToolTip(u"محاسبه مبلغ از روي درصد"_s);
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    auto* percent = new QWidget(Tb_NewPersonel);
    auto* percentRow = new QHBoxLayout(percent);
    percentRow->setContentsMargins(0, 0, 0, 0);
    percentRow->addWidget(RzSpinEdit2, 1);
    percentRow->addWidget(SpeedButton6);
    Cx_PorsantPrice = box(Tb_NewPersonel, "Cx_PorsantPrice");
    Cx_PorsantPrice->setLayoutDirection(Qt::LeftToRight);
    Cx_MarketManDesc = box(Tb_NewPersonel, "Cx_MarketManDesc", 250);
    // Enter in the amount posts it and offers the description; a description changed with an amount is
    // written too.
    connect(Cx_PorsantPrice, &QLineEdit::returnPressed, this, [this] {
        WriteMarketManCommission();
        // setText leaves the description unmodified, so passing through it with Enter writes
        // nothing more.
        Cx_MarketManDesc->setText(MarketManDescText());
        Cx_MarketManDesc->setFocus();
    });
    connect(Cx_PorsantPrice, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box without having typed in it must not write or mark the invoice as
        // changed.
        if (Cx_PorsantPrice->isModified())
            WriteMarketManCommission();
    });
    connect(Cx_MarketManDesc, &QLineEdit::editingFinished, this, [this] {
        if (Cx_MarketManDesc->isModified() && Cx_PorsantPrice->text().remove(u',').toDouble() > 0)
            WriteMarketManCommission();
    });
    connect(Cx_MarketManDesc, &QLineEdit::returnPressed, RzSpinEdit2, qOverload<>(&QWidget::setFocus));
    marketPage->addRow(u"بازارياب:"_s, Co_MarketMan);
    marketPage->addRow(u"درصد:"_s, percent);
    marketPage->addRow(u"مبلغ:"_s, Cx_PorsantPrice);
    marketPage->addRow(u"شرح:"_s, Cx_MarketManDesc);
    // The pages are chosen by widget and not by index, as ShowTempCommissions does, so their order
    // is free.
    PG_PosrantKind->addTab(Tb_ViewPorsant, u"کارمزدهاي فاکتور"_s);
    PG_PosrantKind->addTab(Tb_NewPorsant, u"بازارياب"_s);
    PG_PosrantKind->addTab(Tb_NewPersonel, u"پرسنل"_s);
    wages->addWidget(PG_PosrantKind);
    column[3]->addWidget(TB_Personnel);

    Tb_Desc = group(Tb_Detail, "Tb_Desc", u"توضيحات"_s);
    auto* desc = new QHBoxLayout(Tb_Desc);
    cxDesc = box(Tb_Desc, "cxDesc");
    SpeedButton5 = toggle(Tb_Desc, "SpeedButton5", {});
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    desc->addWidget(cxDesc);
    desc->addWidget(SpeedButton5);
    // The stretch goes in after all the groups, which keeps them at the top of their column and
    // leaves the spare height below.
    for (QVBoxLayout* c : column)
        c->addStretch();
    detailPage->addWidget(Tb_Desc);

    Tb_MarkazeHazineh = new QWidget(PageTabs);
    Tb_MarkazeHazineh->setObjectName(u"Tb_MarkazeHazineh"_s);
    auto* centres = new QFormLayout(Tb_MarkazeHazineh);
    LookupMH = new QComboBox(Tb_MarkazeHazineh);
    LookupMH->setObjectName(u"LookupMH"_s);
    LookupMH->setMinimumWidth(240);
    // Reloading the list and putting the old choice back, as loadExpenseCentres does, emits no
    // activated and so counts as no change.
    connect(LookupMH, &QComboBox::activated, this, [this] {
        if (TmpNumber != 0)
            markChanged();
    });
    centres->addRow(u"مرکز هزینه:"_s, LookupMH);
    PageTabs->addTab(Tb_MarkazeHazineh, u"مرکز هزینه"_s);
    // Connected after the three pages are added: the first addTab already emits currentChanged.
    // Each opening of the expense centre tab queries the list anew, so centres added meanwhile
    // appear.
    connect(PageTabs, &QTabWidget::currentChanged, this, [this](int) {
        if (PageTabs->currentWidget() == Tb_MarkazeHazineh)
            ShowExpenseCentres();
    });

    // Totals.
    auto* totals = new QHBoxLayout;
    cxSumPrice = valueLabel(this, "cxSumPrice");
    cxTotTakhfif = valueLabel(this, "cxTotTakhfif");
    // SpeedButton6Click parses its payable base from this label's text, so it must hold a plain
    // grouped amount with no unit or other words.
    cxTotPrice = valueLabel(this, "cxTotPrice");
    TB_Takhfif = group(this, "TB_Takhfif", u"تخفيف کلي"_s);
    auto* discount = new QHBoxLayout(TB_Takhfif);
    CxTAkhfif = valueLabel(TB_Takhfif, "CxTAkhfif");
    RzSpinEdit1 = new QDoubleSpinBox(TB_Takhfif);
    RzSpinEdit1->setObjectName(u"RzSpinEdit1"_s);
    // The same limits as for the market-man's percent: 0 to 100 with two decimals.
    RzSpinEdit1->setRange(0, 100);
    RzSpinEdit1->setDecimals(2);
    RzSpinEdit1->setSingleStep(0.5);
    SpeedButton1 = new QToolButton(TB_Takhfif);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setText(u"%"_s);
    SpeedButton1->setToolTip(u"محاسبه مبلغ از روي درصد"_s);
    // Starts disabled, like the pickers and the line sections.
    SpeedButton1->setEnabled(false);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    discount->addWidget(CxTAkhfif);
    discount->addWidget(RzSpinEdit1);
    discount->addWidget(SpeedButton1);
    Tb_Maliat = group(this, "Tb_Maliat", u"ماليات"_s);
    auto* tax = new QHBoxLayout(Tb_Maliat);
    Cx_Tax = valueLabel(Tb_Maliat, "Cx_Tax");
    Chk_AutoCalcTax = new QCheckBox(u"محاسبه خودکار"_s, Tb_Maliat);
    tax->addWidget(Cx_Tax);
    tax->addWidget(Chk_AutoCalcTax);
    // Only the user's click recomputes the taxes; the correction sets the box to what it copied.
    connect(Chk_AutoCalcTax, &QCheckBox::clicked, this, [this](bool on) { ApplyAutoTax(on); });
    for (auto [caption, label] : {std::pair{u"جمع کل:"_s, cxSumPrice},
                                  {u"جمع تخفيفات:"_s, cxTotTakhfif},
                                  {u"قابل پرداخت:"_s, cxTotPrice}}) {
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(label);
    }
    totals->addWidget(TB_Takhfif);
    totals->addWidget(Tb_Maliat);
    // Each amount stays beside its caption.
    totals->addStretch();
    // The tab pages have the one stretch factor among the root's rows, so they take the height
    // gained when the form grows.
    root->addWidget(PageTabs, 1);
    root->addLayout(totals);

    // Note and commands.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"يادداشت:"_s, this));
    cxTextEdit1 = box(this, "cxTextEdit1", 250);
    bottom->addWidget(cxTextEdit1);
    SpeedButton4 = toggle(this, "SpeedButton4", {});
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    bottom->addWidget(SpeedButton4);
    LNumPrint = valueLabel(this, "LNumPrint");
    bottom->addWidget(LNumPrint);
    bottom->addStretch();
    // The key named in each caption is just text; no shortcut is set on the button here.
    dxButton3 = new QPushButton(u"اصلاح   Insert"_s, this);
    dxButton2 = new QPushButton(u"ابطال    Del"_s, this);
    dxButton5 = new QPushButton(u"ذخيره  Ctrl+S"_s, this);
    dxButton4 = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    dxButton1 = new QPushButton(u"بازگشت   Esc"_s, this);
    SpRefrence = new QToolButton(this);
    SpRefrence->setText(u"امکانات فاکتور  Shift+F4"_s);
    FurtherMenu = new QMenu(this);
    // The actions belong to the menu; the members are kept so that single entries can be hidden or
    // shown later.
    N1 = FurtherMenu->addAction(u"Ctrl+3  چاپ بارکد کالاهاي فاکتور خريد"_s, this, [this] { N1Click(); });
    Xml2 =
        FurtherMenu->addAction(u"Ctrl+4 انتقال داده هاي فاکتور به فايل Xml"_s, this, [this] { Xml1Click(); });
    ExportExl = FurtherMenu->addAction(u"Ctrl+5 انتقال داده هاي فاکتور به فايل Excel"_s, this,
                                       [this] { ExportExlClick(); });
    N2 = FurtherMenu->addAction(u"Ctrl+6 راس گيري کالاهاي فاکتور"_s, this, [this] { N2Click(); });
    N3 = FurtherMenu->addAction(u"Ctrl+7 مشاهده رسيد وجه فاکتور"_s, this, [this] { N3Click(); });
    N4 = FurtherMenu->addAction(u"Ctrl+8 جستجوي فاکتور"_s, this, [this] { N4Click(); });
    N5 = FurtherMenu->addAction(u"Ctrl+9  ارسال فکس"_s, this, [this] { N5Click(); });
    Find = FurtherMenu->addAction(u"Shift+F  جستجوي کالا   "_s, this, [this] { FindClick(); });
    N6 = FurtherMenu->addSeparator();
    N7 = FurtherMenu->addAction(u"ارسال لینک پرداخت از طریق درگاه "_s, this, [this] { N7Click(); });
    // Three entries start hidden. N6 is the separator, so N7 then follows the other entries
    // without a line between them.
    N1->setVisible(false);
    N2->setVisible(false);
    N6->setVisible(false);
    connect(SpRefrence, &QToolButton::clicked, this,
            [this] { FurtherMenu->popup(SpRefrence->mapToGlobal(QPoint(0, SpRefrence->height()))); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });
    connect(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    connect(dxButton5, &QPushButton::clicked, this, [this] { SaveEditedBill(false); });
    // While a save is possible, printing goes through SaveEditedBill with true, where dxButton5
    // passes false. Otherwise the invoice whose number stands in Edit1 is printed.
    connect(dxButton4, &QPushButton::clicked, this, [this] {
        if (SaveEnabled())
            SaveEditedBill(true);
        else
            PrintBillByNumber(Edit1->text().trimmed());
    });
    connect(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    // This list sets the order on screen, which differs from the order of creation: dxButton1
    // comes last, at the left end in a right-to-left form.
    for (QWidget* b :
         std::initializer_list<QWidget*>{dxButton3, dxButton2, dxButton5, dxButton4, SpRefrence, dxButton1})
        bottom->addWidget(b);
    root->addLayout(bottom);

    // The lookups of the details page.
    if (FDM1 && FDM1->MSConnection1) {
        engine::Connection& db = year();
        // The blank row holds an invalid value and the others a number, unlike the text codes in
        // the expense centre and market-man boxes; a search in this box needs the id as a number.
        cxLookupDrivery->addItem(QString(), QVariant());
        for (const engine::Row& r :
             db.query(
                   uR"sql(SELECT VA_ID, VA_Name FROM VisitAgent WHERE VAGK_ID = 1001 ORDER BY VA_Name)sql"_s)
                 .rows)
            cxLookupDrivery->addItem(r[1].toString(), r[0].toInt());
        loadExpenseCentres();
        loadMarketMen();
    }
    PageTabs->setCurrentWidget(Tb_Kala);
    // The line grid's own menu keeps its column layout, which the form takes back when it is made.
    GvKala->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* store = new QMenu(GvKala);
    store->addAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, this, [this] { MenuItem1Click(); });
    connect(GvKala, &QWidget::customContextMenuRequested, store,
            [this, store](const QPoint& at) { store->popup(GvKala->viewport()->mapToGlobal(at)); });
    // The grid has its model by now, so the header has the columns whose layout is restored, the
    // optional ones included.
    gridkit::restoreGridLayout(*GvKala, QLatin1String(kFormName), u"cxGrid1"_s);
    ApplyGridStyle();
    // An explicit minimum overrides the layout's: never below what the rows need, or their captions are cut.
    const QSize needed = root->minimumSize();
    setMinimumSize(std::max(900, needed.width()), std::max(560, needed.height()));
}
