/*
 * Runs a modal picker for product baskets: an upper grid lists the baskets, a lower grid shows the
 * lines of the current one, and a box takes a default quantity. Both grids are filled straight
 * from the active year's database. Typing in the filter box reloads the upper grid, and a change
 * of current row there reloads the lower one. Nothing is written to the database; the outcome is
 * the dialog's accept or reject, plus what SelectedBasketId and DefualtNum read from the widgets.
 */
#include "USearchBasket.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& basketPickerYear()
{
    return ActiveYearConnection().engineConnection();
}

// Every basket key with at least one item, with its total.
const QString kBasketsSql = uR"sql(
    SELECT K.Row_Id, K.P_BasketName, K.Pos_KeyCode, SUM(B.K_Price * B.K_Qty) AS KPrice
    FROM Pos_Key_Redifinition K JOIN Pos_Basket B ON B.Pr_Row_Id = K.Row_Id
    GROUP BY K.Row_Id, K.P_BasketName, K.Pos_KeyCode ORDER BY K.Row_Id)sql"_s;

QString basketMoneyText(const QVariant& v)
{
    return gridkit::moneyValueOf(v).toString(0);
}

} // namespace

TFSearchBasket::TFSearchBasket(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FSearchBasket"_s);
    setWindowTitle(u"انتخاب سبد کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجوی نام سبد کالا :"_s, this));
    Ed_Filter = new QLineEdit(this);
    Ed_Filter->setObjectName(u"Ed_Filter"_s);
    search->addWidget(Ed_Filter);
    root->addLayout(search);

    m_baskets = new gridkit::ListRows({{u"کد سبد "_s, u"Row_Id"_s},
                                       {u"کلید سبد "_s, u"Pos_KeyCode"_s},
                                       {u"نام سبد "_s, u"P_BasketName"_s},
                                       {u"قیمت کل سبد "_s, u"KPrice"_s, {}, basketMoneyText}},
                                      {}, this);
    TvBasket = new QTableView(this);
    TvBasket->setObjectName(u"TvBasket"_s);
    TvBasket->setModel(m_baskets);
    TvBasket->setSelectionBehavior(QAbstractItemView::SelectRows);
    TvBasket->verticalHeader()->hide();
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would stay on the old one.
    connect(TvBasket->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showItems(); });
    root->addWidget(TvBasket, 2);
    m_items = new gridkit::ListRows({{u"کد کالا"_s, u"K_CodeUser"_s},
                                     {u"نام کالا "_s, u"K_Name1"_s},
                                     {u"تعداد "_s, u"K_Qty"_s},
                                     {u"قیمت"_s, u"K_Price"_s, {}, basketMoneyText},
                                     {u"جمع قیمت"_s, u"KPrice"_s, {}, basketMoneyText}},
                                    {}, this);
    TvItems = new QTableView(this);
    TvItems->setObjectName(u"TvItems"_s);
    TvItems->setModel(m_items);
    TvItems->verticalHeader()->hide();
    root->addWidget(TvItems, 1);
    for (QTableView* grid : {TvBasket, TvItems})
        grid->horizontalHeader()->setStretchLastSection(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"تعداد پيش فرض :"_s, this));
    Ed_DefualtNum = new QLineEdit(u"1"_s, this);
    Ed_DefualtNum->setObjectName(u"Ed_DefualtNum"_s);
    // The range is 0 to 1000000, yet an empty box still counts as unfinished input, so DefualtNum
    // can meet empty text.
    Ed_DefualtNum->setValidator(new QIntValidator(0, 1000000, Ed_DefualtNum));
    bottom->addWidget(Ed_DefualtNum);
    dxButton1 = new QPushButton(u"تاييد"_s, this);
    dxButton3 = new QPushButton(u"انصراف"_s, this);
    bottom->addStretch();
    bottom->addWidget(dxButton1);
    bottom->addWidget(dxButton3);
    root->addLayout(bottom);

    connect(dxButton1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(dxButton3, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { Confirm(); });
    connect(TvBasket, &QTableView::doubleClicked, this, [this] { Confirm(); });
    connect(Ed_Filter, &QLineEdit::textChanged, this, [this] { FilterChanged(); });
    connect(Ed_DefualtNum, &QLineEdit::textEdited, this, [this] { countEdited(); });
    // These three widgets form the Enter key's path through the dialog, handled in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(Ed_Filter), static_cast<QWidget*>(TvBasket),
                       static_cast<QWidget*>(Ed_DefualtNum)})
        w->installEventFilter(this);

    // Wide enough for every column of the items' grid.
    resize(560, 460);
    // The first load comes last because it uses both grids, both row models and the filter box.
    FilterChanged();
}

int TFSearchBasket::basketCount() const
{
    return m_baskets->rowCount();
}

QString TFSearchBasket::NoBasketText()
{
    return u"هيچ کالايي براي انتخاب وجود ندارد"_s;
}

QString TFSearchBasket::BadCountText()
{
    return u"مبلغ رو صحیح وارد کنید"_s;
}

// Returns 0 when no row is current; Confirm takes 0 as "nothing chosen".
qint64 TFSearchBasket::SelectedBasketId() const
{
    const int row = TvBasket->currentIndex().row();
    return row < 0 ? 0 : m_baskets->value(row, u"Row_Id"_s).toLongLong();
}

int TFSearchBasket::DefualtNum() const
{
    return Ed_DefualtNum->text().trimmed().toInt(); // an empty box is 0
}

// Empty text is let through so that the user can clear the box and type a new number. Text that
// doesn't parse as an int is put back to 1 before the message appears. Since setText doesn't raise
// textEdited, this slot isn't entered again.
void TFSearchBasket::countEdited()
{
    const QString t = Ed_DefualtNum->text().trimmed();
    bool ok = true;
    if (!t.isEmpty())
        t.toInt(&ok);
    if (!ok) {
        Ed_DefualtNum->setText(u"1"_s);
        ShowInfoMessage(BadCountText());
    }
}

// Reached from the button, Ctrl+S, a double click and Enter in the quantity box. With no basket to
// choose, the dialog closes as cancelled after the message instead of staying open.
void TFSearchBasket::Confirm()
{
    if (basketCount() == 0 || SelectedBasketId() == 0) {
        ShowInfoMessage(NoBasketText());
        reject();
        return;
    }
    accept();
}

void TFSearchBasket::FilterChanged()
{
    // The inner join drops baskets without lines. A basket with 2 pieces at 1500 and 1 at 4000
    // gets KPrice 7000.
    engine::ResultSet rows = basketPickerYear().query(kBasketsSql);
    const QString text = Ed_Filter->text().trimmed();
    if (!text.isEmpty()) {
        const int name = rows.columnIndex(u"P_BasketName"_s);
        // Copying the whole set and then clearing its rows keeps the column information beside the
        // filtered rows.
        engine::ResultSet kept = rows;
        kept.rows.clear();
        for (const auto& r : rows.rows)
            if (r[name].toString().contains(text, Qt::CaseInsensitive))
                kept.rows.push_back(r);
        rows = kept;
    }
    m_baskets->setRows(rows);
    if (m_baskets->rowCount() > 0)
        TvBasket->setCurrentIndex(m_baskets->index(0, 0));
    // Called directly because an empty result makes no row current, and the lower grid must still
    // be refreshed then.
    showItems();
}

// Lists lines in B_RowID order, limited to those whose K_Code exists in KalaId. Without a current
// basket the query runs with id 0.
void TFSearchBasket::showItems()
{
    m_items->setRows(basketPickerYear().query(uR"sql(
        SELECT B.Pr_Row_Id, B.K_Code, B.K_Qty, B.K_Price, K.K_Name1, K.K_CodeUser, B.K_Qty * B.K_Price AS KPrice
        FROM Pos_Basket B JOIN KalaId K ON K.K_Code = B.K_Code WHERE B.Pr_Row_Id = :R ORDER BY B.B_RowID)sql"_s,
                                              {{u"R"_s, SelectedBasketId()}}));
}

// Enter leads from the filter to the basket grid, then to the quantity, then to Confirm. Returning
// true consumes the key, so QDialog doesn't also press its default button on Enter.
bool TFSearchBasket::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Ed_Filter && (enter || key->key() == Qt::Key_Down)) {
        TvBasket->setFocus();
        return true;
    }
    // Delete empties the whole filter, not one character; clear raises textChanged, so
    // FilterChanged brings the full list back.
    if (watched == Ed_Filter && key->key() == Qt::Key_Delete) {
        Ed_Filter->clear();
        return true;
    }
    if (watched == TvBasket && enter) {
        Ed_DefualtNum->setFocus();
        // With the old number selected, the first digit typed replaces it.
        Ed_DefualtNum->selectAll();
        return true;
    }
    if (watched == Ed_DefualtNum && enter) {
        Confirm();
        return true;
    }
    return false;
}
