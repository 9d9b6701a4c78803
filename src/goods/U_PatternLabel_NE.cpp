/*
 * Composes a label pattern in a dialog and keeps its two goods lists in step. The chosen lines
 * live in m_lines, not in the grids: addClick, removeClick and setLines change m_lines and then
 * call refreshLists, which reloads both grids, so goods whose barcode is already in a line are not
 * offered again. Confirming checks the inputs and closes with 1 without storing anything; the
 * controls and lines() then hold the answer. Enter travels through returnPressed signals in the
 * text boxes and through eventFilter in the check boxes and grids.
 */
#include "U_PatternLabel_NE.h"

#include "LabelSheet.h"

#include "core/data/ItemLists.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "server/core/Visibility.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// The code kind that refreshLists turns into a KalaId column. FDM1 and its ItemLists are both
// tested, and the kind falls back to AC when either is null.
QString companyCodeKind()
{
    return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s;
}

} // namespace

TF_PatternLabel_NE::TF_PatternLabel_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(u"F_PatternLabel_NE"_s);
    setWindowTitle(u"ايجاد الگوي  چاپ باركد"_s);
    // Rows of m_lines are built and read by position in this order (0 RowId, 1 K_Code, 2 Barcode,
    // 3 Num, 4 K_Name1), so a change here must be followed in addClick, setLines, refreshLists,
    // removeClick and lines().
    m_lines.columns = {u"RowId"_s, u"K_Code"_s, u"Barcode"_s, u"Num"_s, u"K_Name1"_s};
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    E_Name = new QLineEdit(this);
    E_Name->setObjectName(u"E_Name"_s);
    E_Name->setMaxLength(50);
    CH_Name = new QCheckBox(u"آيا نام و قيمت كالا در چاپ بــاركد نمايش داده شود ؟"_s, this);
    CH_Name->setObjectName(u"CH_Name"_s);
    CH_Name->setChecked(true);
    CH_DescT = new QCheckBox(u"آيا توضيح بالاي برچسب نمايش داده شود ؟"_s, this);
    CH_DescT->setObjectName(u"CH_DescT"_s);
    Ch_DescB = new QCheckBox(u"آيا توضيح پائين برچسب نمايش داده شود ؟"_s, this);
    Ch_DescB->setObjectName(u"Ch_DescB"_s);
    E_DescT = new QLineEdit(this);
    E_DescT->setObjectName(u"E_DescT"_s);
    E_DescT->setMaxLength(100);
    // Both description boxes start disabled to match their unticked check boxes: toggled fires
    // only on a change, so the connections below would not set this first state.
    E_DescT->setEnabled(false);
    E_DescB = new QLineEdit(this);
    E_DescB->setObjectName(u"E_DescB"_s);
    E_DescB->setMaxLength(100);
    E_DescB->setEnabled(false);
    head->addWidget(new QLabel(u"نــام الگــو :"_s, this), 0, 0);
    head->addWidget(E_Name, 0, 1);
    head->addWidget(CH_Name, 1, 0, 1, 2);
    head->addWidget(CH_DescT, 2, 0);
    head->addWidget(E_DescT, 2, 1);
    head->addWidget(Ch_DescB, 3, 0);
    head->addWidget(E_DescB, 3, 1);
    layout->addLayout(head);
    connect(CH_DescT, &QCheckBox::toggled, E_DescT, &QWidget::setEnabled);
    connect(Ch_DescB, &QCheckBox::toggled, E_DescB, &QWidget::setEnabled);

    auto* lists = new QHBoxLayout;
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"کالاهاي تعريف شده براي الگو"_s, this));
    Cx_NAme2 = new QLineEdit(this);
    Cx_NAme2->setObjectName(u"Cx_NAme2"_s);
    right->addWidget(Cx_NAme2);
    Grid2 = new GoodsGrid(this);
    Grid2->setObjectName(u"Grid2"_s);
    // Three of the five columns of m_lines are shown; removeClick still reads RowId from the
    // current row.
    Grid2->setColumns({{u"Num"_s, u"تعداد"_s}, {u"Barcode"_s, u"باركد"_s}, {u"K_Name1"_s, u"نام كالا"_s}});
    right->addWidget(Grid2);
    auto* middle = new QVBoxLayout;
    BtnAdd = new QPushButton(u"<"_s, this);
    BtnAdd->setObjectName(u"BtnAdd"_s);
    BtnRemove = new QPushButton(u">"_s, this);
    BtnRemove->setObjectName(u"BtnRemove"_s);
    middle->addWidget(BtnAdd);
    middle->addWidget(BtnRemove);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"کالاهاي موجود "_s, this));
    Cx_Name1 = new QLineEdit(this);
    Cx_Name1->setObjectName(u"Cx_Name1"_s);
    left->addWidget(Cx_Name1);
    Grid1 = new GoodsGrid(this);
    Grid1->setObjectName(u"Grid1"_s);
    Grid1->setColumns({{u"barcode"_s, u"باركد"_s}, {u"K_Name1"_s, u"نام كالا"_s}});
    left->addWidget(Grid1);
    lists->addLayout(right);
    lists->addLayout(middle);
    lists->addLayout(left);
    layout->addLayout(lists);

    auto* buttons = new QHBoxLayout;
    dxButton8 = new QPushButton(u"تاييد    Ctrl+S"_s, this);
    dxButton8->setObjectName(u"dxButton8"_s);
    BtnCancel = new QPushButton(u"انصراف    Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    buttons->addWidget(dxButton8);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(dxButton8, &QPushButton::clicked, this, &TF_PatternLabel_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TF_PatternLabel_NE::cancelClick);
    connect(BtnAdd, &QPushButton::clicked, this, &TF_PatternLabel_NE::addClick);
    connect(BtnRemove, &QPushButton::clicked, this, &TF_PatternLabel_NE::removeClick);

    // Enter moves along the form.
    connect(E_Name, &QLineEdit::returnPressed, this, [this] {
        if (!E_Name->text().trimmed().isEmpty())
            CH_Name->setFocus();
    });
    connect(E_DescT, &QLineEdit::returnPressed, Ch_DescB, qOverload<>(&QWidget::setFocus));
    connect(E_DescB, &QLineEdit::returnPressed, BtnAdd, qOverload<>(&QWidget::setFocus));
    connect(Cx_Name1, &QLineEdit::returnPressed, Grid1, qOverload<>(&QWidget::setFocus));
    connect(Cx_NAme2, &QLineEdit::returnPressed, Grid2, qOverload<>(&QWidget::setFocus));
    // Check boxes and grids have no returnPressed signal, and the two filter boxes need F5 and F6,
    // so their keys are caught in eventFilter.
    for (QWidget* w :
         {static_cast<QWidget*>(CH_Name), static_cast<QWidget*>(CH_DescT), static_cast<QWidget*>(Ch_DescB),
          static_cast<QWidget*>(Cx_Name1), static_cast<QWidget*>(Cx_NAme2), static_cast<QWidget*>(Grid1),
          static_cast<QWidget*>(Grid2)})
        w->installEventFilter(this);
    // Needs both grids and queries the active year's database, so it comes last.
    refreshLists();
}

// Returning true swallows the key, returning false leaves it to the widget itself, and what is not
// handled here goes to the EntryDialog filter.
bool TF_PatternLabel_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return EntryDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == Cx_Name1 || watched == Cx_NAme2) {
        auto* box = static_cast<QLineEdit*>(watched);
        // F5 empties the box and so removes the filter, F6 applies the text; typing alone does not
        // filter.
        if (key == Qt::Key_F5)
            box->clear();
        if (key == Qt::Key_F5 || key == Qt::Key_F6) {
            watched == Cx_Name1 ? filterGoods() : filterLines();
            return true;
        }
        // Enter must reach the box, because its returnPressed signal moves the focus to the list.
        return false;
    }
    if (!enter)
        return EntryDialog::eventFilter(watched, event);
    // A description box is visited only when its check box is ticked, since it is disabled
    // otherwise and could not take the focus: with CH_DescT off, Enter goes straight to Ch_DescB.
    if (watched == CH_Name)
        CH_DescT->setFocus();
    else if (watched == CH_DescT)
        CH_DescT->isChecked() ? E_DescT->setFocus() : Ch_DescB->setFocus();
    else if (watched == Ch_DescB)
        Ch_DescB->isChecked() ? E_DescB->setFocus() : BtnAdd->setFocus();
    else if (watched == Grid1)
        addClick();
    else if (watched == Grid2)
        removeClick();
    else
        return false;
    return true;
}

void TF_PatternLabel_NE::refreshLists()
{
    // A column name cannot be a bound parameter, so it is joined into the text. The parameters
    // passed belong to the visibility condition, so those two calls must stay paired.
    const QString column = labelCodeColumn(companyCodeKind());
    const auto goods = ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT K.K_Code, K.K_Name1, K.)sql"_s + column + uR"sql( AS barcode FROM KalaId K
        WHERE K.)sql"_s +
            column + uR"sql( IS NOT NULL AND )sql"_s +
            server::core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) + uR"sql(
        ORDER BY K.K_Name1)sql"_s,
        server::core::visibilityParams(CurrentUserCode));
    // Goods already chosen are recognised by barcode, not by K_Code. Index 2 is the barcode in
    // both row layouts: RowId, K_Code, Barcode in m_lines and K_Code, K_Name1, barcode in the
    // query. With lines for barcodes 11 and 12 and goods 11, 12 and 13, only 13 is offered.
    QSet<QString> taken;
    for (const auto& line : m_lines.rows)
        taken.insert(line[2].toString());
    engine::ResultSet shown;
    shown.columns = goods.columns;
    for (const auto& row : goods.rows)
        if (!taken.contains(row[2].toString()))
            shown.rows.append(row);
    Grid1->load(shown);
    Grid2->load(m_lines);
}

void TF_PatternLabel_NE::filterGoods()
{
    Grid1->setFilter(u"K_Name1"_s, Cx_Name1->text());
}

void TF_PatternLabel_NE::filterLines()
{
    Grid2->setFilter(u"K_Name1"_s, Cx_NAme2->text());
}

void TF_PatternLabel_NE::addClick()
{
    if (!Grid1->hasCurrent()) {
        ShowInfoMessage(u"داده اي براي انتخاب وجود ندارد"_s);
        return;
    }
    int count = 0;
    if (!InputIntegerBox(font(), u"درخواست مقدار"_s, u"لطفا تعداد كالاي مورد نظر را وارد كنيد."_s, 0, 1,
                         100000, count))
        return;
    m_lines.rows.append({m_nextRowId++, Grid1->currentValue(u"K_Code"_s), Grid1->currentValue(u"barcode"_s),
                         count, Grid1->currentValue(u"K_Name1"_s)});
    refreshLists();
    Grid1->setFocus();
}

void TF_PatternLabel_NE::removeClick()
{
    if (!Grid2->hasCurrent()) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
        return;
    }
    const QVariant rowId = Grid2->currentValue(u"RowId"_s);
    // Grid2 may be filtered, so a position in it says nothing about the index in m_lines; the line
    // is found by its RowId. The loop stops at the hit, as removeAt shifts the rows behind it.
    for (qsizetype i = 0; i < m_lines.rows.size(); ++i)
        if (m_lines.rows[i][0] == rowId) {
            m_lines.rows.removeAt(i);
            break;
        }
    refreshLists();
    Grid1->setFocus();
}

void TF_PatternLabel_NE::setLines(const engine::ResultSet& stored)
{
    // The lines are replaced, not added to, but m_nextRowId is not reset, so the ids go on from
    // the last one used.
    m_lines.rows.clear();
    for (int r = 0; r < stored.rowCount(); ++r) {
        const QString code = stored.value(r, u"K_Code"_s).toString();
        // Stored lines carry no goods name, so it is looked up in KalaId, with one query per line.
        const QVariant name = ActiveYearConnection().engineConnection().scalar(
            uR"sql(SELECT K_Name1 FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, code}});
        m_lines.rows.append(
            {m_nextRowId++, code, stored.value(r, u"Barcode"_s), stored.value(r, u"Num"_s), name});
    }
    refreshLists();
}

engine::ResultSet TF_PatternLabel_NE::lines() const
{
    engine::ResultSet out;
    out.columns = {u"K_Code"_s, u"Barcode"_s, u"Num"_s};
    // Leaves out RowId and K_Name1, which serve only the dialog's own lists.
    for (const auto& line : m_lines.rows)
        out.rows.append({line[1], line[2], line[3]});
    return out;
}

// Stops at the first failed check and gives refuse the control concerned. A description is
// required only while its check box is ticked; unticking does not clear the text, so the check box
// and not the text tells whether it applies.
void TF_PatternLabel_NE::confirmClick()
{
    if (E_Name->text().trimmed().isEmpty()) {
        refuse(u"لطفا نام الگو را وارد كنيد "_s, E_Name);
        return;
    }
    if (CH_DescT->isChecked() && E_DescT->text().trimmed().isEmpty()) {
        refuse(u"لطفا توضيح بالاي برچسب را وارد كنيد "_s, E_DescT);
        return;
    }
    if (Ch_DescB->isChecked() && E_DescB->text().trimmed().isEmpty()) {
        refuse(u"لطفا توضيح پائين برچسب را وارد كنيد "_s, E_DescB);
        return;
    }
    if (m_lines.isEmpty()) {
        refuse(u"هيچ كالايي براي چاپ انتخاب نشده است "_s, BtnAdd);
        return;
    }
    done(1);
}

QString TF_PatternLabel_NE::closeCheckText() const
{
    return E_Name->text();
}

} // namespace goods
