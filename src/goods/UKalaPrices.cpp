#include "UKalaPrices.h"

#include "BulkPriceChange.h"

#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"

#include "base/ErrorLog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

Currency pairMoney(const QVariant& v)
{
    return gridkit::moneyValueOf(v);
}

// Pairs are written straight to the table; a failure is logged and told with the shared texts.
bool writePair(const QString& sql, const engine::Params& params, const QString& failureText)
{
    try {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.execSql();
        return true;
    } catch (const std::exception& e) {
        LogFormError(u"TFKalaPrices"_s, QString::fromUtf8(e.what()));
        ShowInfoMessage(failureText);
        return false;
    }
}

} // namespace

TFKalaPrices::TFKalaPrices(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TFKalaPrices"_s);
    setWindowTitle(u"تعیین قیمت های کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    m_boxes = addGoodsFilterBoxes(this, filters, u"سازنده :"_s);
    CxGroup = m_boxes.group;
    CxItem = m_boxes.section;
    CxSazande = m_boxes.maker;
    addFilterButtons(
        this, filters, u"F5"_s, u"حذف فيلتر = F5"_s, [this] { applyFilter(); }, [this] { clearFilter(); });
    BtnImport = new QPushButton(u"Excel"_s, this);
    BtnImport->setToolTip(u"فراخواني ليست اشخاص از فايل اکسل"_s);
    filters->addWidget(BtnImport);
    layout->addLayout(filters);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* searches = new QGridLayout;
    EdName = new QLineEdit(this);
    EdName->setObjectName(u"EdName"_s);
    EdCode = new QLineEdit(this);
    EdCode->setObjectName(u"EdCode"_s);
    searches->addWidget(new QLabel(u"جستجوي نام کالا :"_s, this), 0, 0);
    searches->addWidget(EdName, 0, 1);
    searches->addWidget(new QLabel(u"جستجوي کد کالا :"_s, this), 1, 0);
    searches->addWidget(EdCode, 1, 1);
    left->addLayout(searches);
    m_kala = new gridkit::PickerRows(
        {{u"نام کالا"_s, u"K_Name1"_s}, {u"کد کاربر"_s, u"K_UserCode"_s}, {u"کد کالا"_s, u"K_Code"_s}}, this);
    KalaGrid = new QTableView(this);
    KalaGrid->setObjectName(u"KalaGrid"_s);
    KalaGrid->setModel(m_kala);
    KalaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    KalaGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    KalaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KalaGrid->verticalHeader()->hide();
    left->addWidget(KalaGrid, 1);
    body->addLayout(left, 1);
    connect(EdName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_kala->setContainsFilter(u"K_Name1"_s, text.trimmed());
        currentChanged();
    });
    connect(EdCode, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_kala->setContainsFilter(u"K_UserCode"_s, text.trimmed());
        currentChanged();
    });
    connect(KalaGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFKalaPrices::currentChanged);

    auto* right = new QVBoxLayout;
    LCode = new QLabel(this);
    LName = new QLabel(this);
    right->addWidget(LCode);
    right->addWidget(LName);
    auto* boxes = new QGridLayout;
    EdPriceFo = new AmountEdit(this);
    EdPriceFo->setObjectName(u"EdPriceFo"_s);
    EdPriceMasraf = new AmountEdit(this);
    EdPriceMasraf->setObjectName(u"EdPriceMasraf"_s);
    boxes->addWidget(new QLabel(u"قیمت فروش تکی"_s, this), 0, 0);
    boxes->addWidget(EdPriceFo, 0, 1);
    boxes->addWidget(new QLabel(u"قیمت مصرف کننده"_s, this), 1, 0);
    boxes->addWidget(EdPriceMasraf, 1, 1);
    BtnAdd = new QPushButton(u"+"_s, this);
    BtnAdd->setObjectName(u"BtnAdd"_s);
    boxes->addWidget(BtnAdd, 1, 2);
    connect(BtnAdd, &QPushButton::clicked, this, &TFKalaPrices::addPair);
    connect(EdPriceMasraf, &QLineEdit::returnPressed, this, &TFKalaPrices::addPair);
    connect(EdPriceFo, &QLineEdit::returnPressed, EdPriceMasraf, [this] { EdPriceMasraf->setFocus(); });
    right->addLayout(boxes);
    PairGrid = new QTableWidget(0, 3, this);
    PairGrid->setObjectName(u"PairGrid"_s);
    PairGrid->setHorizontalHeaderLabels({u"حذف"_s, u"قیمت مصرف کننده"_s, u"قیمت فروش تکی"_s});
    PairGrid->verticalHeader()->hide();
    connect(PairGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 1)
            editConsumerPrice(item->row(), item->text());
    });
    right->addWidget(PairGrid, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(back, 0, Qt::AlignLeft);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    addFormShortcut(this, QKeySequence(Qt::Key_F6), [this] { applyFilter(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F5), [this] { clearFilter(); });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { closeWithCtrlS(); });

    connect(BtnImport, &QPushButton::clicked, this, [this] {
        QWidget* form = CreateFormOrSayUnavailable(u"TFImportExcel"_s, this);
        auto* dialog = qobject_cast<QDialog*>(form);
        if (!dialog) {
            delete form;
            return;
        }
        dialog->setProperty("Page", u"Tb_Discount"_s);
        const int result = ModalRunner::exec(*dialog);
        delete dialog;
        if (result == QDialog::Accepted)
            applyFilter();
    });

    applyFilter();
    EdPriceFo->setFocus();
}

void TFKalaPrices::applyFilter()
{
    m_kala->setRows(readPriceGoods({}, m_boxes.picked()));
    if (!EdName->text().trimmed().isEmpty())
        m_kala->setContainsFilter(u"K_Name1"_s, EdName->text().trimmed());
    if (!EdCode->text().trimmed().isEmpty())
        m_kala->setContainsFilter(u"K_UserCode"_s, EdCode->text().trimmed());
    if (m_kala->rowCount() > 0)
        KalaGrid->setCurrentIndex(m_kala->index(0, 0));
    currentChanged();
}

void TFKalaPrices::clearFilter()
{
    m_boxes.clear();
    applyFilter();
}

int TFKalaPrices::itemCount() const
{
    return m_kala->rowCount();
}

bool TFKalaPrices::chooseItem(const QString& kCode)
{
    const int row = m_kala->findRow(u"K_Code"_s, kCode);
    if (row < 0)
        return false;
    KalaGrid->setCurrentIndex(m_kala->index(row, 0));
    currentChanged();
    return true;
}

void TFKalaPrices::currentChanged()
{
    const QModelIndex current = KalaGrid->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    m_code = row >= 0 ? m_kala->value(row, u"K_Code"_s).toString() : QString();
    LCode->setText(m_code);
    LName->setText(row >= 0 ? m_kala->value(row, u"K_Name1"_s).toString() : QString());
    readPairs();
}

void TFKalaPrices::readPairs()
{
    m_filling = true;
    PairGrid->setRowCount(0);
    m_pairIds.clear();
    if (!m_code.isEmpty()) {
        const engine::ResultSet rows = yearRows(uR"sql(
            SELECT KP_ID, K_PriceMasraf, K_PriceFO FROM KalaPrices WHERE K_Code = :K ORDER BY KP_ID)sql"_s,
                                                {{u"K"_s, m_code}});
        PairGrid->setRowCount(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            m_pairIds << rows.rows[r][0].toLongLong();
            auto* del = new QPushButton(u"حذف"_s, PairGrid);
            connect(del, &QPushButton::clicked, this, [this, id = m_pairIds.last()] {
                const int at = int(m_pairIds.indexOf(id));
                if (at >= 0)
                    deletePair(at);
            });
            PairGrid->setCellWidget(r, 0, del);
            PairGrid->setItem(r, 1, new QTableWidgetItem(pairMoney(rows.rows[r][1]).formatGrouped()));
            auto* fo = new QTableWidgetItem(pairMoney(rows.rows[r][2]).formatGrouped());
            fo->setFlags(fo->flags() & ~Qt::ItemIsEditable);
            PairGrid->setItem(r, 2, fo);
        }
    }
    m_filling = false;
}

void TFKalaPrices::addPair()
{
    const Currency fo = EdPriceFo->value(), masraf = EdPriceMasraf->value();
    if (m_code.isEmpty())
        return;
    if (masraf.isZero()) {
        ShowInfoAndFocus(u"قیمت مصرف کننده را وارد نمایید"_s, EdPriceMasraf);
        return;
    }
    // An empty single sale price counts as 0, so the check and the row agree.
    if (masraf < fo) {
        ShowInfoAndFocus(u"قیمت مصرف کننده نمی تواند کمتر از قیمت فروش تکی باشد"_s, EdPriceMasraf);
        return;
    }
    if (!writePair(
            uR"sql(INSERT INTO KalaPrices (K_Code, K_PriceFO, K_PriceMasraf) VALUES (:K, :Fo, :M))sql"_s,
            {{u"K"_s, m_code}, {u"Fo"_s, QVariant::fromValue(fo)}, {u"M"_s, QVariant::fromValue(masraf)}},
            DbInsertErrorText()))
        return;
    EdPriceFo->setValue(Currency());
    EdPriceMasraf->setValue(Currency());
    EdPriceFo->clear();
    EdPriceMasraf->clear();
    readPairs();
    EdPriceFo->setFocus();
}

void TFKalaPrices::deletePair(int row)
{
    if (row < 0 || row >= m_pairIds.size())
        return;
    if (AskMessage(u"آیا مطمئن به حذف هستید ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (writePair(uR"sql(DELETE FROM KalaPrices WHERE KP_ID = :Id)sql"_s, {{u"Id"_s, m_pairIds[row]}},
                  DbDeleteErrorText()))
        readPairs();
}

void TFKalaPrices::editConsumerPrice(int row, const QString& text)
{
    if (row < 0 || row >= m_pairIds.size())
        return;
    QString plain = text;
    plain.remove(u',');
    const std::optional<Currency> price = Currency::parse(plain.trimmed());
    if (!price || price->isNegative()) {
        ShowInfoMessage(u"مبلغ را صحيح وارد نمائيد."_s);
        readPairs();
        return;
    }
    writePair(uR"sql(UPDATE KalaPrices SET K_PriceMasraf = :M WHERE KP_ID = :Id)sql"_s,
              {{u"M"_s, QVariant::fromValue(*price)}, {u"Id"_s, m_pairIds[row]}}, DbOperationErrorText());
    readPairs();
}

void TFKalaPrices::closeWithCtrlS()
{
    if (itemCount() > 0) {
        accept();
        return;
    }
    ShowInfoAndFocus(u"داده اي براي ثبت وجود ندارد."_s, PairGrid);
}

} // namespace goods
