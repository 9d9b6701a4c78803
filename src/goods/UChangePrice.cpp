/*
 * Changes the prices of many goods at once, either by setting new amounts (first tab) or by
 * adjusting the present ones (second tab). applyFilter() reads goods into m_rows, the proxy
 * m_shown narrows them by code and name, and ticks are kept on the source rows. apply() checks the
 * open tab, asks twice, passes the codes of rows both ticked and shown to the price routine, then
 * reads the list again and clears the panel. Row numbers of the grid and of m_rows differ under a
 * search, so each crossing goes through mapToSource().
 */
#include "UChangePrice.h"

#include "BulkPriceChange.h"
#include "GoodsCommon.h"

#include "core/data/GeneralUnit.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "core/ui/PickerRows.h"
#include "server/goods/PriceListQuery.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kChangePriceForm = u"TFChangePrice"_s;

// The rows shown: the code text and the name pattern narrow the rows read; ticked rows are highlighted.
class ChangePriceRows : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setCode(const QString& text)
    {
        m_code = text.trimmed();
        invalidateRowsFilter();
    }
    void setName(const QString& text)
    {
        // The pattern is wrapped in asterisks so that the text may match anywhere in the name.
        // Blank text leaves it empty, which filterAcceptsRow() takes as no name filter.
        m_name = text.trimmed().isEmpty() ? QString() : u"*"_s + MakeFilterPattern(text.trimmed()) + u"*"_s;
        invalidateRowsFilter();
    }
    // The cast holds only while the source model is a ListRows, as the constructor sets it;
    // another source model would break the filter and the highlighting.
    gridkit::ListRows* rows() const { return static_cast<gridkit::ListRows*>(sourceModel()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The colours are answered here, from the tick of the source row, so a highlight stays
        // with its goods when the proxy hides or reorders rows.
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
            rows()->ticked(mapToSource(index).row()))
            return gridkit::highlightRole(role);
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        // Both searches must pass. The code is a case-insensitive substring test on K_UserCode, so
        // "a12" finds "A120"; K_Code is not searched.
        if (!m_code.isEmpty() &&
            !rows()->value(row, u"K_UserCode"_s).toString().contains(m_code, Qt::CaseInsensitive))
            return false;
        return m_name.isEmpty() ||
               gridkit::wildcardMatches(rows()->value(row, u"K_Name1"_s).toString(), m_name);
    }

private:
    QString m_code, m_name;
};

// One grid column: field is the key under which the value is read from a row, money selects the
// Money kind of cell, and shown tells whether the column is visible before a stored layout is
// applied.
struct ListColumn {
    const char* field;
    QString caption;
    bool money;
    bool shown;
};

const ListColumn kColumns[] = {
    {"K_UserCode", u"کد کاربر"_s, false, true},       {"K_Name1", u"نام کالا"_s, false, true},
    {"K_PrFo", u"قيمت فروش عمده"_s, true, true},      {"K_PrRe", u"قيمت فروش خرده"_s, true, true},
    {"KArzesh", u"ارزش ريالي کالا"_s, true, false},   {"P_Fo2", u"قيمت مصرف کننده"_s, true, false},
    {"P_Fo3", u"قيمت فروش سوم"_s, true, false},       {"P_Fo4", u"قيمت فروش چهارم"_s, true, false},
    {"P_Fo5", u"قيمت فروش پنجم"_s, true, false},      {"K_PrKH", u"قيمت خريد كالا"_s, true, false},
    {"K_NuInBox", u"تعداد در کارتن"_s, false, false}, {"All_Inventory", u"موجودي "_s, false, false},
    {"K_Code", u"کد کالا"_s, false, false},
};

// The position is the price level: ReplaceTicks, ReplacePrices, the texts and comparisons in
// checkReplacement() and the array given to runPriceReplacement() all use this order, so a change
// here must be made in all of them.
const QString kReplaceCaptions[7] = {u"قیمت خرید"_s,       u"قیمت فروش عمده"_s, u"قیمت فروش خرده"_s,
                                     u"قیمت مصرف کننده"_s, u"قیمت فروش سوم"_s,  u"قیمت فروش چهارم"_s,
                                     u"قیمت فروش پنجم"_s};
// This order has no consumer price, so the indexes part from kReplaceCaptions at 3: there 3 is the
// consumer price, here it is the third sale price. GroupPriceChange::levels is filled in this
// order.
const QString kChangeCaptions[6] = {u"قیمت خرید"_s,     u"قیمت فروش عمده"_s,  u"قیمت فروش خرده"_s,
                                    u"قیمت فروش سوم"_s, u"قیمت فروش چهارم"_s, u"قیمت فروش پنجم"_s};

} // namespace

TFChangePrice::TFChangePrice(QWidget* parent) : QDialog(parent)
{
    setObjectName(kChangePriceForm);
    setWindowTitle(u"تغییر قیمت کالاهای انتخابی"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    m_boxes = addGoodsFilterBoxes(this, filters, u"سازنده كالا :"_s);
    CxGroup = m_boxes.group;
    CxItem = m_boxes.section;
    CxSazande = m_boxes.maker;
    addFilterButtons(
        this, filters, u"×"_s, u"حذف فيلتر"_s, [this] { applyFilter(); }, [this] { clearFilter(); });
    layout->addLayout(filters);
    EdCode = new QLineEdit(this);
    EdCode->setObjectName(u"EdCode"_s);
    EdName = new QLineEdit(this);
    EdName->setObjectName(u"EdName"_s);
    auto* searches = new QHBoxLayout;
    searches->addWidget(new QLabel(u"جستجوي نام کالا :"_s, this));
    searches->addWidget(EdName, 2);
    searches->addWidget(new QLabel(u"جستجوي کد کالا :"_s, this));
    searches->addWidget(EdCode, 1);
    ChSelectAll = new QCheckBox(u"انتخاب همه"_s, this);
    ChSelectAll->setObjectName(u"ChSelectAll"_s);
    searches->addWidget(ChSelectAll);
    layout->addLayout(searches);
    connect(EdCode, &QLineEdit::textChanged, this, &TFChangePrice::setCodeSearch);
    connect(EdName, &QLineEdit::textChanged, this, &TFChangePrice::setNameSearch);
    // Connected to clicked, not toggled, so that setChecked(false) in applyFilter() and
    // clearPanel() resets the box without unticking rows.
    connect(ChSelectAll, &QCheckBox::clicked, this, &TFChangePrice::tickAllShown);

    std::vector<gridkit::ListRows::Column> columns;
    // The tick column comes first in the grid, so its key has to lead the list; the keys then line
    // up with the columns one to one.
    QStringList keys{u"Select"_s};
    for (const ListColumn& c : kColumns) {
        columns.push_back({c.caption, QLatin1String(c.field),
                           c.money ? gridkit::ListRows::Kind::Money : gridkit::ListRows::Kind::Text});
        keys << QLatin1String(c.field);
    }
    m_rows = new gridkit::ListRows(std::move(columns), u"انتخاب"_s, this);
    auto* shown = new ChangePriceRows(this);
    shown->setSourceModel(m_rows);
    m_shown = shown;
    Grid = new QTableView(this);
    Grid->setObjectName(u"cxGrid1"_s);
    Grid->setModel(m_shown);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    gridkit::setColumnKeys(*Grid, keys);
    // Grid column 0 holds the ticks, which is why kColumns[i] is column i + 1: K_PrFo, at index 2,
    // is column 3.
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        Grid->setColumnHidden(i + 1, !kColumns[i].shown);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, this,
                       [this] { gridkit::storeGridLayout(*Grid, kChangePriceForm, u"cxGrid1"_s); });
        menu.exec(Grid->viewport()->mapToGlobal(at));
    });
    layout->addWidget(Grid, 1);

    Pages = new QTabWidget(this);
    auto* replace = new QWidget(Pages);
    auto* replaceLayout = new QGridLayout(replace);
    for (int i = 0; i < 7; ++i) {
        ReplaceTicks[i] = new QCheckBox(kReplaceCaptions[i], replace);
        ReplacePrices[i] = new AmountEdit(replace);
        ReplacePrices[i]->setValue(Currency());
        // Four levels to a column pair, tick then amount: level 5 lands in row 1, with its tick in
        // column 2 and its amount in column 3.
        replaceLayout->addWidget(ReplaceTicks[i], i % 4, (i / 4) * 2);
        replaceLayout->addWidget(ReplacePrices[i], i % 4, (i / 4) * 2 + 1);
    }
    Pages->addTab(replace, u"جایگزینی قیمت"_s);

    auto* change = new QWidget(Pages);
    auto* changeLayout = new QGridLayout(change);
    for (int i = 0; i < 6; ++i) {
        ChangeTicks[i] = new QCheckBox(kChangeCaptions[i], change);
        changeLayout->addWidget(ChangeTicks[i], i % 3, i / 3);
    }
    Choices = new PriceChangeChoices(change);
    changeLayout->addWidget(Choices, 0, 2, 3, 1);
    Pages->addTab(change, u"اصلاح قیمت"_s);
    layout->addWidget(Pages);

    auto* foot = new QHBoxLayout;
    BtnApply = new QPushButton(u"تائيد"_s, this);
    BtnApply->setObjectName(u"BtnApply"_s);
    connect(BtnApply, &QPushButton::clicked, this, &TFChangePrice::apply);
    foot->addWidget(BtnApply);
    foot->addStretch(1);
    for (const QString& caption : {u"تاييد"_s, u"انصراف"_s, u"Esc  بازگشت"_s}) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
        foot->addWidget(b);
    }
    // In a dialog, Enter in an edit box would press an auto-default button. The loop must come
    // after the buttons are created, as it reaches only those that exist by then.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    layout->addLayout(foot);
    addFormShortcut(this, QKeySequence(Qt::Key_F6), [this] { applyFilter(); });
    clearPanel();
    applyFilter();
}

TFChangePrice::~TFChangePrice() = default;

void TFChangePrice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The stored layout is restored on the first show only, so hiding and showing the dialog again
    // keeps the column changes made meanwhile.
    if (!m_shownOnce) {
        m_shownOnce = true;
        gridkit::restoreGridLayout(*Grid, kChangePriceForm, u"cxGrid1"_s);
    }
}

void TFChangePrice::applyFilter()
{
    m_rows->setRows(readPriceGoods({}, m_boxes.picked()));
    // The new rows have not been ticked through this box, so it must not stay checked.
    ChSelectAll->setChecked(false);
    Grid->setFocus();
}

void TFChangePrice::clearFilter()
{
    // Clearing the two edits resets the proxy's filters through textChanged; the picked group,
    // section and maker take effect only with the read in applyFilter().
    m_boxes.clear();
    EdCode->clear();
    EdName->clear();
    applyFilter();
}

void TFChangePrice::setCodeSearch(const QString& text)
{
    static_cast<ChangePriceRows*>(m_shown)->setCode(text);
}

void TFChangePrice::setNameSearch(const QString& text)
{
    static_cast<ChangePriceRows*>(m_shown)->setName(text);
}

int TFChangePrice::shownCount() const
{
    return m_shown->rowCount();
}

QString TFChangePrice::shownCode(int row) const
{
    // K_Code is read from the source row by its field name, so it does not matter that its column
    // is hidden. The row has to be below shownCount().
    return m_rows->value(m_shown->mapToSource(m_shown->index(row, 0)).row(), u"K_Code"_s).toString();
}

void TFChangePrice::setTicked(const QString& kCode, bool ticked)
{
    // Searches all the rows read, so goods hidden by a search can be ticked too; an unknown code
    // is ignored.
    const int row = m_rows->findRow(u"K_Code"_s, kCode);
    if (row >= 0)
        m_rows->setTicked(row, ticked);
}

void TFChangePrice::tickAllShown(bool ticked)
{
    // Goes through the proxy, so rows hidden by a search keep the tick they had.
    for (int r = 0; r < m_shown->rowCount(); ++r)
        m_rows->setTicked(m_shown->mapToSource(m_shown->index(r, 0)).row(), ticked);
}

QStringList TFChangePrice::tickedShownCodes() const
{
    QStringList codes;
    for (int r = 0; r < m_shown->rowCount(); ++r) {
        const int row = m_shown->mapToSource(m_shown->index(r, 0)).row();
        // A ticked row that the search now hides is left out: with three rows ticked and one of
        // them filtered away, two codes are returned and two goods are changed.
        if (m_rows->ticked(row))
            codes << m_rows->value(row, u"K_Code"_s).toString();
    }
    return codes;
}

// Sets the refused amount back to zero, so the same level is refused again until a new amount is
// typed or its tick is removed. It returns false so that checkReplacement() can return the call
// directly.
bool TFChangePrice::refuseReplacement(int level, const QString& text)
{
    ShowInfoMessage(text);
    ReplacePrices[level]->setValue(Currency());
    ReplacePrices[level]->setFocus();
    return false;
}

bool TFChangePrice::checkReplacement()
{
    const Currency zero;
    bool any = false;
    Currency v[7];
    bool on[7];
    for (int i = 0; i < 7; ++i) {
        on[i] = ReplaceTicks[i]->isChecked();
        v[i] = ReplacePrices[i]->value();
        any = any || on[i];
    }
    if (!any) {
        ShowInfoMessage(u"هیچ قیمتی برای تفییر انتخاب نشده است"_s);
        return false;
    }
    struct LevelTexts {
        QString zero, negative;
    };
    const LevelTexts texts[7] = {
        {u"قیمت خرید را وارد نمایید."_s, u"قيمت خريد کالا نمي توان منفي باشد"_s},
        {u"قیمت فروش را وارد نمایید"_s, u"قيمت فروش کالا نمي توان منفي باشد"_s},
        {u"قیمت خرده فروشی را وارد نمایید"_s, u"قيمت خرده فروشي کالا نمي توان منفي باشد"_s},
        {u"قيمت فروش دوم را وارد نمایید "_s, u"قيمت فروش دوم کالا نمي توان منفي باشد"_s},
        {u"قيمت فروش سوم کالارا وارد نمایید"_s, u"قيمت فروش سوم کالا نمي توان منفي باشد"_s},
        {u"قيمت فروش چهارم کالا را وارد نمایید"_s, u"قيمت فروش چهارم کالا نمي توان منفي باشد"_s},
        {u"قيمت فروش پنجم کالا را وارد نمایید"_s, u"قيمت فروش پنجم کالا نمي توان منفي باشد"_s},
    };
    // Goes up the levels and stops at the first refusal. When a level is compared with a lower one
    // that is ticked, that one has already been found positive. The comparisons are between ticked
    // amounts only, not with the prices the goods have now.
    for (int i = 0; i < 7; ++i) {
        if (!on[i])
            continue;
        if (v[i] == zero)
            return refuseReplacement(i, texts[i].zero);
        if (v[i] < zero)
            return refuseReplacement(i, texts[i].negative);
        // With purchase at 500 and wholesale at 450 the wholesale amount is refused and cleared;
        // equal amounts pass.
        if (i == 1 && on[0] && v[0] > zero && v[0] > v[1])
            return refuseReplacement(1, u"قيمت فروش کالا نمي توان از قیمت خرید کالا کمتر باشد"_s);
        // Wholesale above retail is only questioned: Yes goes on to the next level, and any other
        // answer returns to the retail amount without clearing it.
        if (i == 2 && on[1] && v[1] > v[2] &&
            AskMessage(
                u"شما قیمت فروش عمده را بیشتر از قیمت خرده فروشی اعلان کرده اید\nآیا قیمتهای وارد شده صحیح می باشد؟"_s,
                MsgWarning, MbYesNo) != MrYes) {
            ReplacePrices[2]->setFocus();
            return false;
        }
        // A consumer price below the retail price is refused outright: 900 against a retail price
        // of 1000 fails, 1000 passes.
        if (i == 3 && on[2] && v[3] < v[2])
            return refuseReplacement(3, u"قيمت فروش کالا نمي توان از مصرف کننده کالا بیشتر باشد"_s);
    }
    return true;
}

bool TFChangePrice::checkChange()
{
    if (!Choices->check())
        return false;
    // Checked after the choices themselves, since an adjustment needs at least one price level to
    // work on.
    if (std::none_of(std::begin(ChangeTicks), std::end(ChangeTicks),
                     [](QCheckBox* b) { return b->isChecked(); })) {
        ShowInfoAndFocus(u"نوع مبالغی را که خواهان تغییر آن هستید انتخاب نمایید"_s, ChangeTicks[0]);
        return false;
    }
    return true;
}

void TFChangePrice::apply()
{
    // The tab open at the moment of the click decides the operation; ticks left on the other tab
    // have no effect.
    const bool replacing = Pages->currentIndex() == 0;
    if (!(replacing ? checkReplacement() : checkChange()))
        return;
    if (AskMessage(
            u"توجه نمایید که قیمت های وارد شده از سمت شما بر روی تمامی کالاهای انتخابی اعمال می شود.آیا مطمئن به انجام این کار می باشید؟"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (AskMessage(
            u"با انجام این عمل همه کالا های انتخاب شده تغییر قیمت خواهند داشت\nو امکان محاسبه قیمت قبلی توسط سیستم وجود ندارد\nآیا مطمئن به انجام این کار می باشید؟"_s,
            MsgWarning, MbYesNo) != MrYes)
        return;
    // Has to be taken before applyFilter() below replaces the rows, as the ticks are read from
    // them.
    const QStringList codes = tickedShownCodes();
    int answer = 0;
    if (replacing) {
        Currency levels[7];
        // An amount of -1 marks a level that was not ticked. It cannot be mistaken for a real
        // price, because checkReplacement() lets through only ticked amounts above zero.
        for (int i = 0; i < 7; ++i)
            levels[i] = ReplaceTicks[i]->isChecked() ? ReplacePrices[i]->value() : Currency::fromUnits(-1);
        answer = runPriceReplacement(this, codes, levels);
    } else {
        GroupPriceChange change;
        change.filterKid = u"KC"_s;
        change.codes = codes;
        change.levels = {ChangeTicks[0]->isChecked(), ChangeTicks[1]->isChecked(),
                         ChangeTicks[2]->isChecked(), ChangeTicks[3]->isChecked(),
                         ChangeTicks[4]->isChecked(), ChangeTicks[5]->isChecked()};
        Choices->fill(change);
        answer = runGroupPriceChange(this, change);
        if (answer >= 0 && !CurrentUserCode.isEmpty())
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2, u"تغییر قیمت گروهی کالا"_s,
                                    u"-"_s + CxItem->currentText());
    }
    // A negative answer skips the success message and the refresh of the goods held by FDM1, but
    // the list is still read again and the panel cleared, so the ticks and amounts must be entered
    // anew.
    if (answer >= 0) {
        ShowInfoMessage(u"تغيير قيمت با موفقيت انجام شد."_s);
        if (FDM1)
            FDM1->RefreshMsKalaInFDM1();
    }
    applyFilter();
    clearPanel();
}

void TFChangePrice::clearPanel()
{
    // Also run by the constructor, so the dialog opens in the same state that follows an apply: no
    // level ticked and zero amounts.
    for (int i = 0; i < 7; ++i) {
        ReplaceTicks[i]->setChecked(false);
        ReplacePrices[i]->setValue(Currency());
    }
    for (QCheckBox* b : ChangeTicks)
        b->setChecked(false);
    Choices->reset();
    ChSelectAll->setChecked(false);
}

} // namespace goods
