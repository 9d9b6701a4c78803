#include "UVajhVosoli.h"

#include "TmpMoneyVoucherStore.h"

#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

using Column = gridkit::ListRows::Column;
using Kind = gridkit::ListRows::Kind;

const QString kVosoliEmptyDate = u"13  /  /  "_s;

QString vosoliText(const gridkit::ListRows& rows, int row, const QString& field)
{
    return rows.value(row, field).toString().trimmed();
}

QDateTime vosoliDateTime(const QVariant& v)
{
    QDateTime d = v.toDateTime();
    if (!d.isValid())
        d = QDateTime::fromString(v.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
    return d;
}

QDate vosoliDayOf(const QLineEdit* box)
{
    const QString t = box->text().trimmed();
    return IsValidSolarDate(t) ? SolarStrToDate(t).date() : QDate();
}

} // namespace

QString TFVajhVosoli::EmptyListText()
{
    return u"چکي براي وصول وجود ندارد."_s;
}

QString TFVajhVosoli::RangeQuestionText()
{
    return u"با انتخاب اجراي محدوده کليه انتخاب ها ، به حالت غير انتخاب تبديل مي شوند.\rآيا مايل به ادامه کار هستيد؟"_s;
}

QString TFVajhVosoli::NothingToSearchText()
{
    return u"هيچ موردي براي جستجو وجود ندارد\r\nدر ابتدا با استفاده از کليد \"اجراي محدوده\" ،چکهاي خود را انتخاب نماييد"_s;
}

TFVajhVosoli::TFVajhVosoli(payments::MoneyLineOpener& opener, ListReader reader, QWidget* parent)
    : QDialog(parent), m_opener(opener), m_reader(std::move(reader))
{
    setObjectName(u"FVajhVosoli"_s);
    setWindowTitle(u"انتخاب چک جهت واگذاري"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);

    auto* range = new QGridLayout;
    AzTarikh = new QLineEdit(kVosoliEmptyDate, this);
    TaTarikh = new QLineEdit(kVosoliEmptyDate, this);
    CxMablagh = new QLineEdit(u"0"_s, this);
    RbLess = new QRadioButton(u"کوچکتر"_s, this);
    RbEqual = new QRadioButton(u"مساوي"_s, this);
    RbMore = new QRadioButton(u"بزرگتر"_s, this);
    RbLess->setChecked(true);
    Label7 = new QLabel(this);
    BtnOwner = new QPushButton(u"صاحب چک"_s, this);
    BtnRange = new QPushButton(u"اجراي محدوده  "_s, this);
    BtnClearRange = new QPushButton(u"حذف محدوده  "_s, this);
    range->addWidget(new QLabel(u"از تاريخ :"_s, this), 0, 0);
    range->addWidget(AzTarikh, 0, 1);
    range->addWidget(new QLabel(u"تا تاريخ :"_s, this), 0, 2);
    range->addWidget(TaTarikh, 0, 3);
    range->addWidget(new QLabel(u"مبلغ :"_s, this), 1, 0);
    range->addWidget(CxMablagh, 1, 1);
    auto* compare = new QHBoxLayout;
    compare->addWidget(RbLess);
    compare->addWidget(RbEqual);
    compare->addWidget(RbMore);
    range->addLayout(compare, 1, 2, 1, 2);
    range->addWidget(BtnOwner, 2, 0);
    range->addWidget(Label7, 2, 1, 1, 3);
    range->addWidget(BtnRange, 0, 4);
    range->addWidget(BtnClearRange, 1, 4);
    main->addLayout(range);

    auto* search = new QHBoxLayout;
    Co_Filter = new QComboBox(this);
    Co_Filter->addItems({u"شماره چک"_s, u"پشت نمره"_s, u"شماره رسيد"_s});
    EdSearch = new QLineEdit(this);
    BtnSearch = new QPushButton(u"شروع به جستجو از محل فعلي  F6"_s, this);
    search->addWidget(Co_Filter);
    search->addWidget(EdSearch, 1);
    search->addWidget(BtnSearch);
    main->addLayout(search);

    m_rows = new gridkit::ListRows({{u"شماره چک"_s, u"Ch_No"_s},
                                    {u"شناسه صياد"_s, u"Ch_Sayad"_s},
                                    {u"مبلغ"_s, u"Ch_Price"_s, Kind::Money},
                                    {u"تاريخ"_s, u"Shdate"_s},
                                    {u"پشت نمره"_s, u"Ch_UserCode"_s},
                                    {u"شماره حساب جاري"_s, u"Ch_Jary"_s},
                                    {u"بانک"_s, u"Ch_Place"_s},
                                    {u"شماره رسيد"_s, u"Nu_Vajh"_s},
                                    {u"صاحب چک"_s, u"AccName"_s},
                                    {u"وضعيت"_s, u"status"_s},
                                    {u"شرح"_s, u"Ch_Desc"_s}},
                                   u"انتخاب"_s, this);
    Grid = new QTableView(this);
    Grid->setModel(m_rows);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    main->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    BtnAssign = new QPushButton(u"واگذاري چک"_s, this);
    BtnBack = new QPushButton(u"&بازگشت   Esc"_s, this);
    buttons->addWidget(BtnAssign);
    buttons->addStretch(1);
    buttons->addWidget(BtnBack);
    main->addLayout(buttons);
    resize(900, 560);

    connect(BtnAssign, &QPushButton::clicked, this, [this] { AssignClick(); });
    connect(BtnRange, &QPushButton::clicked, this, [this] { RangeClick(); });
    connect(BtnClearRange, &QPushButton::clicked, this, [this] { ClearRangeClick(); });
    connect(BtnOwner, &QPushButton::clicked, this, [this] { ChooseOwner(); });
    connect(BtnSearch, &QPushButton::clicked, this, [this] { SearchClick(); });
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdSearch, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
    connect(Co_Filter, &QComboBox::currentIndexChanged, this, [this] {
        EdSearch->clear();
        NewSearch = true;
    });
    // Ticking a row sends the user back to the search box.
    connect(m_rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl) {
        if (tl.column() == 0) {
            EdSearch->setFocus();
            EdSearch->selectAll();
        }
    });
    for (QWidget* w :
         {static_cast<QWidget*>(Grid), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(AzTarikh),
          static_cast<QWidget*>(TaTarikh), static_cast<QWidget*>(CxMablagh)})
        w->installEventFilter(this);
    installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
}

void TFVajhVosoli::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Co_Filter->setCurrentIndex(0);
    EdSearch->setFocus();
}

void TFVajhVosoli::OpenList()
{
    m_rows->setRows(m_reader ? m_reader(m_range) : engine::ResultSet{});
    if (m_rows->rowCount() > 0)
        Grid->selectRow(0);
}

int TFVajhVosoli::AssignClick()
{
    // 1.
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(EmptyListText());
        return 0;
    }
    const QString form = QString::fromLatin1("FVajhVosoli");
    int written = 0;
    bool stopped = false;
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        if (!m_rows->ticked(row))
            continue;
        // 2. The cheque's own values; the server takes the chain and the holder's side from its row.
        payments::TmpVajhLine line;
        line.tmpId = ResidVajhID;
        line.kind = u'3';
        line.number = vosoliText(*m_rows, row, u"Ch_No"_s);
        line.sayad = vosoliText(*m_rows, row, u"Ch_Sayad"_s);
        line.price = gridkit::moneyValueOf(m_rows->value(row, u"Ch_Price"_s));
        line.date = vosoliDateTime(m_rows->value(row, u"Ch_Date"_s));
        line.desc = vosoliText(*m_rows, row, u"Ch_Desc"_s);
        line.jary = vosoliText(*m_rows, row, u"Ch_Jary"_s);
        line.place = vosoliText(*m_rows, row, u"Ch_Place"_s);
        line.userCode = vosoliText(*m_rows, row, u"Ch_UserCode"_s);
        line.city = vosoliText(*m_rows, row, u"Ch_City"_s);
        line.ozCode = vosoliText(*m_rows, row, u"Ch_OzCode"_s);
        line.ozName = vosoliText(*m_rows, row, u"Ch_OzName"_s);
        line.chequeRow = m_rows->value(row, u"Ch_AutoId"_s).toLongLong();
        line.seAcc = vosoliText(*m_rows, row, u"Ch_DtAcc"_s);
        line.dtAcc = AccCodeTarafHesab;
        // 3., 4. A refused or failed line has been told and stops the loop; earlier lines stay.
        if (payments::AddTmpVajhLine(line, form) == 0) {
            stopped = true;
            break;
        }
        ++written;
        m_opener.RefreshLines();
        EdSearch->setFocus();
    }
    // 5. After a normal end the list is read again, leaving out the cheques now on the voucher; after a
    // failure it stays as it was, so the refused cheque is still there to see.
    if (!stopped) {
        OpenList();
        LastSearchRow = 1;
    }
    return written;
}

bool TFVajhVosoli::RangeClick()
{
    // 1.
    if (AskMessage(RangeQuestionText(), MsgConfirmation, MbYesNo) != MrYes)
        return false;
    // 2.-5.
    payments::ChequeRange r;
    r.from = vosoliDayOf(AzTarikh);
    r.to = vosoliDayOf(TaTarikh);
    const auto amount = Currency::parse(CxMablagh->text().remove(u','));
    r.amount = amount && amount->raw() > 0 ? *amount : Currency();
    r.compare = RbLess->isChecked()    ? payments::ChequeRange::Below
                : RbEqual->isChecked() ? payments::ChequeRange::Equal
                                       : payments::ChequeRange::Above;
    r.owner = m_ownerAccount;
    m_range = r;
    // 6.
    OpenList();
    resetSearch();
    return true;
}

bool TFVajhVosoli::ClearRangeClick()
{
    m_ownerAccount.clear();
    Label7->clear();
    CxMablagh->setText(u"0"_s);
    AzTarikh->setText(kVosoliEmptyDate);
    TaTarikh->setText(kVosoliEmptyDate);
    EdSearch->clear();
    return RangeClick();
}

void TFVajhVosoli::ChooseOwner()
{
    CounterPartyPickRequest request;
    request.Demand_Code_On =
        payments::AutoCodeHeading(ActiveYearConnection().engineConnection(), u"Acc_Bestan"_s);
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    if (answer.Selected_TH.TH_SelectedKind == SK_NonSelected) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        m_ownerAccount.clear();
        Label7->clear();
        return;
    }
    m_ownerAccount = answer.Selected_TH.TH_Dem_AccCode;
    Label7->setText(answer.Selected_TH.TH_Name);
}

void TFVajhVosoli::resetSearch()
{
    NewSearch = true;
    LastSearchRow = 0;
}

int TFVajhVosoli::SearchClick()
{
    // 1.
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(NothingToSearchText());
        return -1;
    }
    const int field = Co_Filter->currentIndex();
    const QString column = field == 1 ? u"Ch_UserCode"_s : field == 2 ? u"Nu_Vajh"_s : u"Ch_No"_s;
    const QString typed = EdSearch->text().trimmed();
    // 2., 3. Containment: a new search from the first row, a continued one after the last hit.
    const int start = NewSearch ? 0 : LastSearchRow;
    for (int row = start; row < m_rows->rowCount(); ++row) {
        if (m_rows->value(row, column).toString().contains(typed, Qt::CaseInsensitive)) {
            Grid->selectRow(row);
            Grid->setFocus();
            NewSearch = false;
            LastSearchRow = row + 1;
            return row;
        }
    }
    const bool back = field == 1;
    if (NewSearch)
        ShowInfoMessage(back ? u"پشت نمره مورد نظر يافت نشد"_s : u"شماره مورد نظر يافت نشد"_s);
    else
        ShowInfoMessage(back ? u"پشت نمره مورد نظر ديگر يافت نشد"_s : u"شماره مورد نظر ديگر يافت نشد"_s);
    NewSearch = true;
    EdSearch->setFocus();
    EdSearch->selectAll();
    return -1;
}

bool TFVajhVosoli::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_F6) {
        EdSearch->clear();
        EdSearch->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key->key() == Qt::Key_S && key->modifiers() & Qt::ControlModifier) {
        AssignClick();
        return true;
    }
    if (watched == EdSearch && key->key() == Qt::Key_Down) {
        Grid->setFocus();
        return true;
    }
    if (enter) {
        if (watched == EdSearch) {
            SearchClick();
            return true;
        }
        if (watched == Grid && m_rows->rowCount() > 0) {
            AssignClick();
            return true;
        }
        if (watched == AzTarikh) {
            TaTarikh->setFocus();
            return true;
        }
        if (watched == TaTarikh) {
            CxMablagh->setFocus();
            return true;
        }
        if (watched == CxMablagh) {
            BtnRange->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
