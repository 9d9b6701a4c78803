// The invoice form's controls: the header, the counter-party panel, the line pages, the totals and the
// commands. Only construction lives here; the behaviour is in UFactor.cpp and UFactorTarafHesab.cpp.

#include "UFactor.h"

#include <functional>

#include "FactorSideCommands.h"

#include "LineEntryKeys.h"

#include "core/data/UDM0.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <tuple>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The fixed vertical policy keeps a caption at its own text height, so spare height in a row or
// column goes to the boxes beside it. The parent passed in owns the label through Qt's object
// tree, which is why callers may drop the pointer.
QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

// The text starts as "0", so a total reads as a number before the first recalculation writes it.
// The explicit left-to-right direction stops the label from inheriting a right-to-left direction
// from the form, and the minimum width of 110 pixels keeps short and long amounts from shifting
// the grid.
QLabel* totalLabel(QWidget* parent)
{
    auto* l = new QLabel(u"0"_s, parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setLayoutDirection(Qt::LeftToRight);
    l->setMinimumWidth(110);
    return l;
}

// A null gives an empty cell, so a measure that was not entered stays distinct from a real zero.
// With three fixed decimals 2.5 becomes "2.500" and 0 becomes "0.000". QString::number ignores the
// locale, so there is no digit grouping.
QString quantityText(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 3);
}

// Works as quantityText does but with two decimals: 12.5 becomes "12.50", and a null stays blank
// instead of reading as a zero discount.
QString percentText(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
}

// Each entry gives the heading, the field of the row, and optionally the kind and a function that
// turns the value into text. buildLineGrids calls this twice, for the model and for the column
// keys, so the order here decides both and key number i belongs to column number i. A column added
// here needs no second list.
std::vector<gridkit::ListRows::Column> lineColumns()
{
    using K = gridkit::ListRows::Kind;
    return {
        {u"کد کالا"_s, u"K_Code"_s},
        {u"نام کالا"_s, u"K_Name1"_s},
        {u"انبار"_s, u"A_Code"_s},
        {u"مقدار"_s, u"K_Qty1"_s, K::Text, quantityText},
        {u"تعداد بسته"_s, u"K_Qty2"_s, K::Text, quantityText},
        {u"في"_s, u"Price"_s, K::Money},
        {u"درصد تخفيف"_s, u"TakhfifPercent"_s, K::Text, percentText},
        {u"تخفيف"_s, u"Takhfif"_s, K::Money},
        {u"مبلغ کل"_s, u"Sum_Price"_s, K::Money},
        {u"ماليات"_s, u"K_Tax"_s, K::Money},
        {u"عوارض"_s, u"K_Duty"_s, K::Money},
        {u"عرض"_s, u"K_Height"_s, K::Text, quantityText},
        {u"طول"_s, u"K_Width"_s, K::Text, quantityText},
        {u"تعداد"_s, u"K_Num"_s, K::Text, quantityText},
        {u"ضخامت"_s, u"K_Thickness"_s, K::Text, quantityText},
        {u"جزئيات کالا"_s, u"vKala_KalaDetail"_s},
    };
}

} // namespace

// Stacks four bands from top to bottom: header, counter-party, pages, totals. The order inside
// matters in two places: buildLineGrids needs PageLines, and buildCommands needs both issue
// buttons. Widgets are owned by their Qt parents, so the member pointers must not be deleted by
// hand.
void TFFactor::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    // ---- Header: kind, number, date, warehouse, description.
    auto* header = new QWidget(this);
    header->setObjectName(u"PHeader"_s);
    // A plain child widget lets its parent's background show through. Filling its own makes a
    // colour set in this panel's palette visible; the party and bottom panels and the page widgets
    // are given the same setting.
    header->setAutoFillBackground(true);
    auto* hl = new QGridLayout(header);
    LabelKind = new QToolButton(header);
    LabelKind->setObjectName(u"LabelKind"_s);
    // The button has no command of its own: pressing it opens the kind menu at once. The menu
    // attached below is still empty and gets its four entries in buildCommands.
    LabelKind->setPopupMode(QToolButton::InstantPopup);
    LabelKind->setToolButtonStyle(Qt::ToolButtonTextOnly);
    KindMenu = new QMenu(LabelKind);
    LabelKind->setMenu(KindMenu);
    Edit1 = new QLineEdit(header);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setLayoutDirection(Qt::LeftToRight);
    EdTarikh = new QLineEdit(header);
    EdTarikh->setObjectName(u"EdTarikh"_s);
    // The mask demands eight digits and shows "_" for the missing ones, but it checks digits, not
    // the calendar: 1403/13/45 fits it. The slashes belong to the text, so an untouched box
    // returns "//" and not an empty string; a test for a missing date has to allow for that.
    EdTarikh->setInputMask(u"9999/99/99;_"_s);
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    cxLookupAnbar = new QComboBox(header);
    cxLookupAnbar->setObjectName(u"cxLookupAnbar"_s);
    // Reserves room for about 18 characters, so the box has a usable width even while its list is
    // empty.
    cxLookupAnbar->setMinimumContentsLength(18);
    cxTextEdit2 = new QLineEdit(header);
    cxTextEdit2->setObjectName(u"cxTextEdit2"_s);
    cxTextEdit2->setLayoutDirection(Qt::RightToLeft);
    LSerry = new QLabel(header);
    LSerry->setObjectName(u"LSerry"_s);
    hl->addWidget(LabelKind, 0, 0);
    hl->addWidget(captionLabel(u"شماره"_s, header), 0, 1);
    hl->addWidget(Edit1, 0, 2);
    hl->addWidget(captionLabel(u"تاريخ"_s, header), 0, 3);
    hl->addWidget(EdTarikh, 0, 4);
    hl->addWidget(captionLabel(u"انبار"_s, header), 0, 5);
    hl->addWidget(cxLookupAnbar, 0, 6);
    hl->addWidget(captionLabel(u"سري"_s, header), 0, 7);
    hl->addWidget(LSerry, 0, 8);
    hl->addWidget(captionLabel(u"شرح(F6)"_s, header), 1, 1);
    // One row high and seven columns wide, from column 2 through column 8, so the description ends
    // level with the series label above it.
    hl->addWidget(cxTextEdit2, 1, 2, 1, 7);
    root->addWidget(header);

    // ---- Counter-party panel.
    auto* party = new QWidget(this);
    party->setObjectName(u"PParty"_s);
    party->setAutoFillBackground(true);
    auto* pl = new QGridLayout(party);
    dxButton6 = new QPushButton(party);
    dxButton6->setObjectName(u"dxButton6"_s);
    Label12 = new QLineEdit(party);
    Label12->setObjectName(u"Label12"_s);
    Label19 = new QLineEdit(party);
    Label19->setObjectName(u"Label19"_s);
    Label19->setLayoutDirection(Qt::LeftToRight);
    Label23 = new QLabel(party);
    Label23->setObjectName(u"Label23"_s);
    Label23->setLayoutDirection(Qt::LeftToRight);
    L_SH_MANDE = new QLabel(party);
    L_SH_MANDE->setObjectName(u"L_SH_MANDE"_s);
    L_SH_MANDE->setLayoutDirection(Qt::LeftToRight); // the balance reads left to right
    L_SH_MANDE->setMinimumWidth(90);
    Tashkhis = new QLabel(party);
    Tashkhis->setObjectName(u"Tashkhis"_s);
    Tashkhis->setMinimumWidth(24);
    BtnPhoneBook = new QPushButton(u"دفترچه تلفن"_s, party);
    BtnPhoneBook->setObjectName(u"BtnPhoneBook"_s);
    // The address caption and its box sit in a widget of their own, so both can be shown or hidden
    // by one call. While the panel is hidden, the grid gives no height to its contents.
    PAdd = new QWidget(party);
    PAdd->setObjectName(u"PAdd"_s);
    auto* al = new QHBoxLayout(PAdd);
    al->setContentsMargins(0, 0, 0, 0);
    cxTextEdit3 = new QLineEdit(PAdd);
    cxTextEdit3->setObjectName(u"cxTextEdit3"_s);
    al->addWidget(captionLabel(u"آدرس"_s, PAdd));
    al->addWidget(cxTextEdit3);
    pl->addWidget(dxButton6, 0, 0);
    pl->addWidget(captionLabel(u"نام"_s, party), 0, 1);
    pl->addWidget(Label12, 0, 2);
    pl->addWidget(captionLabel(u"تلفن"_s, party), 0, 3);
    pl->addWidget(Label19, 0, 4);
    pl->addWidget(BtnPhoneBook, 0, 5);
    pl->addWidget(captionLabel(u"اعتبار"_s, party), 1, 1);
    pl->addWidget(Label23, 1, 2);
    pl->addWidget(captionLabel(u"مانده"_s, party), 1, 3);
    auto* balance = new QHBoxLayout;
    balance->addWidget(L_SH_MANDE);
    balance->addWidget(Tashkhis);
    pl->addLayout(balance, 1, 4);
    pl->addWidget(PAdd, 2, 1, 1, 5);
    // Spare width is shared two to one between the name in column 2 and the telephone in column 4;
    // the captions and buttons keep their own widths.
    pl->setColumnStretch(2, 2);
    pl->setColumnStretch(4, 1);
    root->addWidget(party);

    // ---- Pages: the lines, the award lines; beside them the search and expense-centre pages.
    auto* middle = new QHBoxLayout;
    PageLines = new QTabWidget(this);
    PageLines->setObjectName(u"PageLines"_s);
    PageLines->setAutoFillBackground(true);
    // PageLines has to exist by now, because the method creates its pages as children of it and
    // adds them as tabs.
    buildLineGrids();
    middle->addWidget(PageLines, 3);

    PageSide = new QTabWidget(this);
    PageSide->setObjectName(u"PageSide"_s);
    TbSearch = new QWidget(PageSide);
    TbSearch->setObjectName(u"TbSearch"_s);
    // The page scrolls when the window is lower than its groups: the layout squashed them, so the sale's
    // "انبارداران" and "عامل حمل" showed slivers of their boxes and cut labels.
    auto* searchOuter = new QVBoxLayout(TbSearch);
    // Without margins here the scroll area reaches the edges of the tab; the spacing around the
    // groups comes from the layout inside the scrolled widget.
    searchOuter->setContentsMargins(0, 0, 0, 0);
    auto* searchScroll = new QScrollArea(TbSearch);
    searchScroll->setObjectName(u"TbSearchScroll"_s);
    searchScroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the view. With the horizontal bar switched off below,
    // content left at its own size could run past the edge with no way to reach it.
    searchScroll->setWidgetResizable(true);
    searchScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* searchContent = new QWidget(searchScroll);
    auto* sl = new QVBoxLayout(searchContent);
    // The boxes of this page are created under TbSearch but end up as children of searchContent:
    // adding a widget to a layout moves it to the widget that the layout manages. Code that walks
    // the parents must expect the scroll area in between, while a recursive findChild by name
    // still works.
    EdCode = new QLineEdit(TbSearch);
    EdCode->setObjectName(u"EdCode"_s);
    EdCode->setPlaceholderText(u"کد کالا"_s);
    Label14 = new QLabel(TbSearch);
    Label14->setObjectName(u"Label14"_s);
    // A hidden label takes no room in the layout, so the barcode box moves up directly under the
    // code box until there is a count to show. The explicit hide also survives the move into the
    // layout.
    Label14->hide();
    GBarcodeSearch = new QWidget(TbSearch);
    GBarcodeSearch->setObjectName(u"GBarcodeSearch"_s);
    auto* barcode = new QVBoxLayout(GBarcodeSearch);
    barcode->setContentsMargins(0, 0, 0, 0);
    barcode->addWidget(captionLabel(u"  جستجوي کالا با استفاده از بارکد خوان "_s, GBarcodeSearch));
    cxTextEdit4 = new QLineEdit(GBarcodeSearch);
    cxTextEdit4->setObjectName(u"cxTextEdit4"_s);
    barcode->addWidget(cxTextEdit4);
    sl->addWidget(captionLabel(u"کد کالا"_s, TbSearch));
    sl->addWidget(EdCode);
    sl->addWidget(Label14);
    sl->addWidget(GBarcodeSearch);
    sl->addWidget(captionLabel(u"جستجوي نام کالا در لیست وارد شده:"_s, TbSearch));
    auto* searchRow = new QHBoxLayout;
    Edsearch = new QLineEdit(TbSearch);
    Edsearch->setObjectName(u"Edsearch"_s);
    BtnSearchLines = new QPushButton(u"جستجو F7"_s, TbSearch);
    BtnSearchLines->setObjectName(u"BtnSearchLines"_s);
    // The form is passed as the context object, so the connection ends with the form and the
    // captured pointer is not used after that.
    connect(BtnSearchLines, &QPushButton::clicked, this, [this] { invoices::SearchFactorLines(*this); });
    searchRow->addWidget(Edsearch, 1);
    searchRow->addWidget(BtnSearchLines);
    sl->addLayout(searchRow);
    GNote = new QGroupBox(u"توضيحات تکميلي"_s, TbSearch);
    GNote->setObjectName(u"GNote"_s);
    auto* nl = new QVBoxLayout(GNote);
    cxDesc = new QLineEdit(GNote);
    cxDesc->setObjectName(u"cxDesc"_s);
    cxDesc->setLayoutDirection(Qt::RightToLeft);
    nl->addWidget(cxDesc);
    sl->addWidget(GNote);
    GAgents = new QGroupBox(u"انبارداران"_s, TbSearch);
    GAgents->setObjectName(u"GAgents"_s);
    auto* gl = new QFormLayout(GAgents);
    CX_Ranande = new QLineEdit(GAgents);
    CX_Ranande->setObjectName(u"CX_Ranande"_s);
    CX_Ranande->setLayoutDirection(Qt::RightToLeft);
    CX_Anbar = new QLineEdit(GAgents);
    CX_Anbar->setObjectName(u"CX_Anbar"_s);
    CX_Anbar->setLayoutDirection(Qt::RightToLeft);
    gl->addRow(u"تحويل دهنده"_s, CX_Ranande);
    gl->addRow(u"تحويل گيرنده"_s, CX_Anbar);
    sl->addWidget(GAgents);
    Tb_Driver = new QGroupBox(u"عامل حمل"_s, TbSearch);
    Tb_Driver->setObjectName(u"Tb_Driver"_s);
    auto* dl = new QVBoxLayout(Tb_Driver);
    cxLookupDrivery = new QComboBox(Tb_Driver);
    cxLookupDrivery->setObjectName(u"cxLookupDrivery"_s);
    cxLookupDrivery->setLayoutDirection(Qt::RightToLeft);
    dl->addWidget(cxLookupDrivery);
    sl->addWidget(Tb_Driver);
    // The stretch takes the height left over, which keeps the groups together at the top when the
    // window is taller than they are.
    sl->addStretch();
    // The content is handed over after its layout has been set and filled; Qt requires the layout
    // to be there first, or the content does not become visible. The scroll area owns the widget
    // from here on.
    searchScroll->setWidget(searchContent);
    searchOuter->addWidget(searchScroll);
    PageSide->addTab(TbSearch, u"جستجو"_s);
    TbExpense = new QWidget(PageSide);
    TbExpense->setObjectName(u"TbExpense"_s);
    auto* el = new QFormLayout(TbExpense);
    LookupMH = new QComboBox(TbExpense);
    LookupMH->setObjectName(u"LookupMH"_s);
    el->addRow(u"مرکز هزينه"_s, LookupMH);
    PageSide->addTab(TbExpense, u"مرکز هزينه"_s);
    PageSide->setMinimumWidth(300);
    // The line pages were added with stretch 3 and these with 1, so spare width is split three to
    // one. The minimum of 300 pixels set above still holds when the window is narrow.
    middle->addWidget(PageSide, 1);
    // This is the one band with a stretch in the root layout, so added window height goes to the
    // grids and not to the header, party or totals panels.
    root->addLayout(middle, 1);

    // ---- Totals and commands.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(u"PBottom"_s);
    bottom->setAutoFillBackground(true);
    auto* bl = new QGridLayout(bottom);
    cxSumPrice = totalLabel(bottom);
    cxSumPrice->setObjectName(u"cxSumPrice"_s);
    cxTotTakhfif = totalLabel(bottom);
    cxTotTakhfif->setObjectName(u"cxTotTakhfif"_s);
    cxTotPrice = totalLabel(bottom);
    cxTotPrice->setObjectName(u"cxTotPrice"_s);
    CxTax = totalLabel(bottom);
    CxTax->setObjectName(u"CxTax"_s);
    LItems = new QLabel(bottom);
    LItems->setObjectName(u"LItems"_s);
    bl->addWidget(captionLabel(u"جمع کل"_s, bottom), 0, 0);
    bl->addWidget(cxSumPrice, 0, 1);
    bl->addWidget(captionLabel(u"جمع تخفيف"_s, bottom), 0, 2);
    bl->addWidget(cxTotTakhfif, 0, 3);
    bl->addWidget(captionLabel(u"ماليات و عوارض"_s, bottom), 1, 0);
    bl->addWidget(CxTax, 1, 1);
    bl->addWidget(captionLabel(u"قابل پرداخت"_s, bottom), 1, 2);
    bl->addWidget(cxTotPrice, 1, 3);
    bl->addWidget(captionLabel(u"تعداد اقلام"_s, bottom), 0, 4);
    bl->addWidget(LItems, 0, 5);
    BtnIssue = new QPushButton(u"صدور Ctrl+S"_s, bottom);
    BtnIssue->setObjectName(u"BtnIssue"_s);
    auto* other = new QPushButton(u"سایر امکانات Shift+F4   "_s, bottom);
    other->setObjectName(u"BtnOther"_s);
    auto* close = new QPushButton(u"خروج"_s, bottom);
    close->setObjectName(u"BtnClose"_s);
    // Inside an MDI area the form's parent is the sub-window frame. Closing the frame also asks
    // the form, whose closeEvent can still refuse; closing the form alone would bypass the frame.
    // The class is compared by name, so QMdiSubWindow need not be included. Without such a parent
    // the form closes itself.
    connect(close, &QPushButton::clicked, this, [this] {
        if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            this->close();
    });
    BtnIssuePrint = new QPushButton(u"صدور و چاپ Ctrl+P"_s, bottom);
    BtnIssuePrint->setObjectName(u"BtnIssuePrint"_s);
    // Two split buttons (the click runs the button's command, the arrow beside it opens its variants) beside
    // the item count, the other commands under them.
    auto* issueButtons = new QHBoxLayout;
    // Puts a button and a narrow arrow side by side with no gap and appends the pair to
    // issueButtons. It returns the arrow because its menu does not exist yet; buildCommands
    // creates it and the last lines of this method attach it.
    const auto split = [&](QPushButton* button, const QString& name) {
        auto* arrow = new QToolButton(bottom);
        arrow->setObjectName(name);
        arrow->setPopupMode(QToolButton::InstantPopup);
        arrow->setArrowType(Qt::DownArrow);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(button);
        pair->addWidget(arrow);
        issueButtons->addLayout(pair);
        return arrow;
    };
    BtnIssueMenu = split(BtnIssue, u"BtnIssueMenu"_s);
    BtnIssuePrintMenu = split(BtnIssuePrint, u"BtnIssuePrintMenu"_s);
    issueButtons->addStretch(1);
    bl->addLayout(issueButtons, 0, 6);
    auto* others = new QHBoxLayout;
    others->addWidget(other);
    others->addStretch(1);
    others->addWidget(close);
    // The row spans columns 4 to 6, under the item count and the issue buttons. Column 6 takes the
    // spare width, so the totals on the other side keep their size.
    bl->addLayout(others, 1, 4, 1, 3);
    bl->setColumnStretch(6, 1);
    root->addWidget(bottom);
    // Has to stand between the creation of the two issue buttons, which become the parents of
    // their menus and are connected to actions, and the setMenu calls below. Called later, those
    // calls would receive null menus and the drop-downs would stay empty.
    buildCommands();
    // Attaching a menu does not transfer ownership: this one stays a child of the form, the other
    // two of their issue buttons.
    other->setMenu(OtherMenu);
    BtnIssueMenu->setMenu(IssueMenu);
    BtnIssuePrintMenu->setMenu(IssuePrintMenu);
}

// Builds the pages of item lines and award lines. Both row models are children of the form and not
// of the views, because other methods reach them through m_lines and m_awards; a view does not own
// the model it is given.
void TFFactor::buildLineGrids()
{
    auto* linesPage = new QWidget(PageLines);
    linesPage->setObjectName(u"TbLines"_s);
    auto* ll = new QVBoxLayout(linesPage);
    ll->setContentsMargins(2, 2, 2, 2);
    // The line toolbar's sections: the variant pickers, and the details for the kinds that show them. A
    // tool bar, so that on a narrow screen the sections that do not fit move behind its extension button
    // instead of being squeezed into unreadable captions.
    auto* sections = new QToolBar(linesPage);
    sections->setObjectName(u"LineSections"_s);
    sections->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sections->setMovable(false);
    // Returns the button together with the action that the tool bar made for it. Both are needed:
    // the button carries the text, but a widget on a QToolBar is shown or hidden through its
    // action, since hiding the widget directly has no lasting effect.
    const auto section = [&](const QString& text, const QString& name, invoices::LineSection which) {
        auto* b = new QToolButton(sections);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        // The section is captured by value, because the click comes long after the helper and its
        // parameter are gone.
        connect(b, &QToolButton::clicked, this, [this, which] { invoices::RunLineSection(*this, which); });
        return std::pair{b, sections->addWidget(b)};
    };
    // The everyday commands first (at the right, where the eye starts), the variant views after them.
    section(u"F2 = اضافه کردن کالا "_s, u"SecAdd"_s, invoices::SecAddKala);
    section(u"Shift+F2 = اضافه کردن سبد کالا"_s, u"SecBasket"_s, invoices::SecAddBasket);
    section(u"F3 = حذف کالا "_s, u"SecDelete"_s, invoices::SecDeleteLine);
    section(u"F4 = اصلاح"_s, u"SecEdit"_s, invoices::SecEditLine);
    section(u"Shift+F6 = طرح کالا"_s, u"SecModel"_s, invoices::SecModelView);
    section(u"Shift+F7 = سري ساخت "_s, u"SecExp"_s, invoices::SecExpView);
    section(u"Shift+F8 = سريال کالا"_s, u"SecSerial"_s, invoices::SecSerialView);
    // std::tie unpacks the pair into the two members. For the other sections the result is
    // dropped, as the tool bar owns them and nothing here refers to them again.
    std::tie(SecDetails, SecDetailsAction) = section(u"Shift+F5 = جزئيات"_s, u"SecDetails"_s, invoices::SecDetailsView);
    ll->addWidget(sections);

    m_lines = new gridkit::ListRows(lineColumns(), {}, this);
    TvKala = new QTableView(linesPage);
    TvKala->setObjectName(u"TvKala"_s);
    TvKala->setModel(m_lines);
    TvKala->setSelectionBehavior(QAbstractItemView::SelectRows);
    TvKala->verticalHeader()->hide();
    QStringList keys;
    for (const auto& c : lineColumns())
        keys << c.field;
    // The keys are the field names in column order, so a column is identified by its field and not
    // by its position or its translated heading.
    gridkit::setColumnKeys(*TvKala, keys);
    ll->addWidget(TvKala);
    PageLines->addTab(linesPage, u"اقلام فاکتور"_s);
    // The clicked index is ignored: a double click takes the same route as the F4 section button,
    // so editing a line has one entry point.
    connect(TvKala, &QTableView::doubleClicked, this,
            [this] { invoices::RunLineSection(*this, invoices::SecEditLine); });

    TbAward = new QWidget(PageLines);
    TbAward->setObjectName(u"TbAward"_s);
    auto* al = new QVBoxLayout(TbAward);
    al->setContentsMargins(2, 2, 2, 2);
    // The empty braces in the quantity column hold the place of the kind, so that the text
    // function can be given as the fourth value.
    m_awards = new gridkit::ListRows({{u"کد کالا"_s, u"K_Code"_s},
                                      {u"نام کالا"_s, u"K_Name1"_s},
                                      {u"مقدار"_s, u"K_Qty1"_s, {}, quantityText},
                                      {u"اصلاح/حذف"_s, u"AwardCommands"_s}},
                                     {}, this);
    TvAward = new QTableView(TbAward);
    TvAward->setObjectName(u"TvAward"_s);
    TvAward->setModel(m_awards);
    TvAward->verticalHeader()->hide();
    al->addWidget(TvAward);
    PageLines->addTab(TbAward, u"اقلام جايزه"_s);
    PageLines->setTabPosition(QTabWidget::North);

    // The title is passed as a function and read when it is asked for. A string taken here would
    // keep the title of the moment of construction.
    gridkit::installGridMenu(
        *TvKala, {QString::fromLatin1(kFormName), u"cxGrid1"_s, [this] { return windowTitle(); }});
}

// Creates the three menus, lets the command table fill them, then picks out by name the actions
// that the form must reach later. The kind menu is filled last, and buildLayout attaches the
// finished menus after the return.
void TFFactor::buildCommands()
{
    // The buttons, their drop-downs and the other-features menu, from the form's table of commands.
    IssueMenu = new QMenu(BtnIssue);
    IssuePrintMenu = new QMenu(BtnIssuePrint);
    OtherMenu = new QMenu(this);
    OtherMenu->setObjectName(u"OtherMenu"_s);
    invoices::BuildFactorCommands(*this, IssueMenu, IssuePrintMenu, OtherMenu);
    // Searches all descendants of the form by object name, so it works only after
    // BuildFactorCommands has made the actions. The names must match those of the command table
    // exactly: a name that is not found gives a null pointer, not an error.
    const auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    QAction* issue = action("Sodor_Factor");
    ActIssuePrint = action("Sodor_Chap");
    // The button triggers the action instead of calling the issue method, so button, menu entry
    // and shortcut share one handler.
    connect(BtnIssue, &QPushButton::clicked, issue, &QAction::trigger);
    connect(BtnIssuePrint, &QPushButton::clicked, ActIssuePrint, &QAction::trigger);
    // The signal comes for a change of any property, so the slot reads the current visibility
    // instead of assuming what changed. The button and its arrow follow together; otherwise an
    // arrow could remain beside a hidden button. Visibility set before this connection is not
    // copied until the next change.
    connect(ActIssuePrint, &QAction::changed, this, [this] {
        BtnIssuePrint->setVisible(ActIssuePrint->isVisible());
        BtnIssuePrintMenu->setVisible(ActIssuePrint->isVisible());
    });
    ActIssueIntoVoucher = action("N11");
    ActSettlementIssue = action("N31");
    ActPartyStatement = action("N7");
    ActDueDate = action("N9");
    ActSaveProforma = action("N13");
    ActIssueProforma = action("N14");
    ActIssuePrintProforma = action("N15");
    ActSaveOrder = action("N16");
    ActLoadFromNote = action("N22");
    ActLoadOrder = action("N23");
    ActProformaStock = action("N28");

    // The list sets the order in the menu, while each action is stored under the number of its
    // kind. The four values must therefore be distinct and lie from 0 to 3, the bounds of
    // KindActions.
    static const Type_Factors kinds[] = {F_KH, F_Fo, F_BKH, F_BFO};
    for (Type_Factors k : kinds) {
        // The entry starts without a caption; the pointer kept in KindActions allows the text to
        // be set afterwards.
        QAction* a = KindMenu->addAction(QString());
        a->setObjectName(u"KindAction%1"_s.arg(int(k)));
        KindActions[int(k)] = a;
        // The kind is captured by value, so each entry keeps its own. The answer of ChangeKind is
        // dropped, because a refusal leaves the form as it was and the menu has nothing to undo.
        connect(a, &QAction::triggered, this, [this, k] { ChangeKind(k); });
    }
    connect(dxButton6, &QPushButton::clicked, this, [this] { SelectCounterParty(); });
}
