/*
 * Turns a quantity of one item into finer part items and sends the result as a single server call.
 * Choosing a master fills the unit list; the chosen unit decides which source warehouses and which
 * parts are offered, and each part passes through a small modal dialog into Parts. The chosen
 * grid, the totals and the rows sent are all built from Parts. Both sides are compared in the
 * finest unit, of which NumOfSector make one master. FormShow must run before the form is used,
 * after MasterCode is set if a master is preset, and ChooseMaster needs the rows of an open
 * MSkala.
 */
#include "UConvertUnit.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/ModalRunner.h"
#include "server/stock/ProductionDocuments.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kConvertForm = u"TFConvertUnit"_s;

// Asked anew on each use, so no reference to a year's connection is kept in the form.
engine::Connection& convertYear()
{
    return ActiveYearConnection().engineConnection();
}

// Grouping commas are dropped first, so "1,250.5" reads as 1250.5. Empty or unreadable text gives
// 0, which the callers' "greater than zero" tests then refuse.
double numberIn(const QLineEdit* box)
{
    bool ok = false;
    const double v = box->text().trimmed().remove(u',').toDouble(&ok);
    return ok ? v : 0;
}

// Unlike numberIn, unreadable text stays distinct from zero: the result is then empty and the
// caller decides.
std::optional<Currency> moneyIn(const QLineEdit* box)
{
    return Currency::parse(box->text().trimmed().remove(u','));
}

// Whole numbers show no decimals and others show two: 3 gives "3", 2.5 gives "2.50". It adds no
// grouping, and numberIn reads this text back from Cx_NumMaster, so the form's comparison works at
// two decimals.
QString quantityText(double v)
{
    return QString::number(v, 'f', v == std::floor(v) ? 0 : 2);
}

// One column per heading and no rows yet. The parent owns the table. Sorting stays off, so a row
// keeps the index it was inserted at, which RemovePart relies on.
QTableWidget* table(QWidget* parent, const QString& name, const QStringList& headers)
{
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    // The default width is narrower than the longer headings ("تعداد به آخرين واحد").
    for (int c = 0; c < t->columnCount(); ++c)
        t->horizontalHeader()->resizeSection(
            c, std::max(t->horizontalHeader()->sectionSize(c), t->horizontalHeader()->sectionSizeHint(c)));
    return t;
}

} // namespace

// ---- the part-item dialog ----

TFConverOption::TFConverOption(const QString& sectorCode, const QStringList& takenWarehouses, QWidget* parent)
    : QDialog(parent), SectorCode(sectorCode)
{
    setObjectName(u"FConverOption"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(this);
    Label4 = new QLabel(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label4, 0, 2);
    grid->addWidget(new QLabel(u"انبار مقصد :"_s, this), 1, 0);
    L_Anbar = new QComboBox(this);
    L_Anbar->setObjectName(u"L_Anbar"_s);
    grid->addWidget(L_Anbar, 1, 1, 1, 2);
    grid->addWidget(new QLabel(u"تعداد :"_s, this), 2, 0);
    Cx_NumOfSector = new QLineEdit(this);
    grid->addWidget(Cx_NumOfSector, 2, 1, 1, 2);
    grid->addWidget(new QLabel(u"في :"_s, this), 3, 0);
    Cx_PriceOfSector = new QLineEdit(this);
    grid->addWidget(Cx_PriceOfSector, 3, 1, 1, 2);
    auto* ok = new QPushButton(u"تائيد      Ctrl+S"_s, this);
    auto* cancel = new QPushButton(u"انصراف     Esc"_s, this);
    grid->addWidget(ok, 4, 1);
    grid->addWidget(cancel, 4, 2);
    connect(ok, &QPushButton::clicked, this, &TFConverOption::Confirm);
    // Result 2 means left without a part; AddPart takes only result 1.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    // Every warehouse but those the part is already going into in this conversion.
    const engine::ResultSet rows =
        convertYear().query(uR"sql(SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code)sql"_s);
    // Warehouses in takenWarehouses are left out, so one part cannot be sent twice to the same
    // warehouse. If all are taken the list stays empty and Confirm cannot succeed.
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString code = rows.value(i, u"A_Code"_s).toString().trimmed();
        if (!takenWarehouses.contains(code))
            L_Anbar->addItem(rows.value(i, u"A_Name"_s).toString().trimmed(), code);
    }
    // Adding the first item to an empty combo box selects it, so the selection is taken off again.
    // Confirm's check then sees whether the user really chose a destination.
    L_Anbar->setCurrentIndex(-1);
}

bool TFConverOption::Confirm()
{
    if (L_Anbar->currentIndex() < 0) {
        ShowInfoMessage(u"انبار مقصد را مشخص کنيد"_s);
        L_Anbar->setFocus();
        return false;
    }
    // Text that is not a number reads as 0 and is refused here too, as are zero and negative
    // quantities.
    if (Cx_NumOfSector->text().trimmed().isEmpty() || !(numberIn(Cx_NumOfSector) > 0)) {
        ShowInfoMessage(u"تعداد کالاي جزء را وارد کنيد"_s);
        Cx_NumOfSector->setFocus();
        return false;
    }
    const std::optional<Currency> price = moneyIn(Cx_PriceOfSector);
    // An unreadable price and a price of zero or less get the same message, so every part that is
    // added has a positive value.
    if (!price || price->raw() <= 0) {
        ShowInfoMessage(u"في قيمت جزء زا وازد کنيد"_s);
        Cx_PriceOfSector->setFocus();
        return false;
    }
    // Must be set before the dialog ends, because AddPart copies it into the part once exec
    // returns. A stock row counts even when its quantity is zero; only a missing row makes this
    // false.
    IsExistsSectorInAnbar =
        convertYear()
            .scalar(uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s,
                    {{u"A"_s, L_Anbar->currentData()}, {u"K"_s, SectorCode}})
            .toLongLong() > 0;
    done(1);
    return true;
}

// Enter walks from warehouse to quantity to price and then confirms. It moves on only from a
// filled box.
void TFConverOption::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier)) {
        Confirm();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Tells reject that Esc was pressed. Closing the window also arrives in reject, but
        // without this flag, and so without the question.
        m_escaped = true;
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (L_Anbar->hasFocus() && L_Anbar->currentIndex() >= 0)
            Cx_NumOfSector->setFocus();
        else if (Cx_NumOfSector->hasFocus() && !Cx_NumOfSector->text().trimmed().isEmpty())
            Cx_PriceOfSector->setFocus();
        else if (Cx_PriceOfSector->hasFocus() && !Cx_PriceOfSector->text().trimmed().isEmpty())
            Confirm();
        // Enter is consumed even when nothing moved; QDialog would otherwise click its default
        // button and could end the dialog early.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFConverOption::reject()
{
    // Leaving with Esc after a destination was chosen asks first.
    if (m_escaped && L_Anbar->currentIndex() >= 0 &&
        AskMessage(u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s,
                   MsgConfirmation, MbYesNo) != MrYes) {
        // The user stays, so the flag is dropped; otherwise a later close of the window would be
        // taken for Esc.
        m_escaped = false;
        return;
    }
    // 3 stands for Esc and 2 for any other way out through here; AddPart treats both as "no part".
    done(m_escaped ? 3 : 2);
}

// ---- the conversion form ----

TFConvertUnit::TFConvertUnit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FConvertUnit"_s);
    setWindowTitle(u"تبديل کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 600);
    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    // Each logical column takes two grid columns, caption then box: col 1 puts the caption in
    // column 2 and the box in column 3.
    const auto box = [this, head](int row, int col, const QString& caption, QWidget* w) {
        head->addWidget(new QLabel(caption, this), row, col * 2);
        head->addWidget(w, row, col * 2 + 1);
    };
    L_Masterkala = new QLineEdit(this);
    L_Masterkala->setObjectName(u"L_Masterkala"_s);
    L_Masterkala->setReadOnly(true);
    // The box is read-only, so its keys are caught in eventFilter instead of being typed.
    L_Masterkala->installEventFilter(this);
    BtnPickMaster = new QToolButton(this);
    BtnPickMaster->setObjectName(u"BtnPickMaster"_s);
    BtnPickMaster->setText(u"+"_s);
    auto* masterBox = new QWidget(this);
    auto* masterRow = new QHBoxLayout(masterBox);
    masterRow->setContentsMargins(0, 0, 0, 0);
    masterRow->addWidget(L_Masterkala, 1);
    masterRow->addWidget(BtnPickMaster);
    MSkala = new TMSQuery(ActiveYearConnection(), this);
    // Shaped as a goods list for the picker: the master's code under K_Code.
    MSkala->setSqlText(uR"sql(
        SELECT DISTINCT S.MasterCode AS K_Code, K.K_Name1, K.K_CodeUser, K.Barcode FROM KalaSector S
        JOIN KalaId K ON K.K_Code = S.MasterCode WHERE S.ChangeKind <> 'TO' ORDER BY K.K_Name1)sql"_s);
    cxKalaSector = new QComboBox(this);
    cxKalaSector->setObjectName(u"cxKalaSector"_s);
    L_SourceAnbar = new QComboBox(this);
    L_SourceAnbar->setObjectName(u"L_SourceAnbar"_s);
    Cx_Qty = new QLineEdit(this);
    Cx_NumMaster = new QLineEdit(this);
    Cx_NumMaster->setReadOnly(true);
    Cx_NuTabdil = new QLineEdit(this);
    EDTarikh = new QLineEdit(this);
    EDTarikh->setInputMask(u"9999/99/00;_"_s);
    Cx_Note = new QLineEdit(this);
    cx_SumPrice = new QLineEdit(this);
    cx_SumPrice->setReadOnly(true);
    Cx_Sum = new QLineEdit(this);
    Cx_Sum->setReadOnly(true);
    cxDesc = new QPlainTextEdit(this);
    cxDesc->setMaximumHeight(60);
    box(0, 0, u"كالاي اصلي :"_s, masterBox);
    box(0, 1, u"انتخاب واحدي كه بايد تبديل شود"_s, cxKalaSector);
    box(1, 0, u"انبار مبدا :"_s, L_SourceAnbar);
    box(1, 1, u"تعداد کالاي عمده"_s, Cx_Qty);
    box(2, 0, u"تعداد كالاي اصلي"_s, Cx_NumMaster);
    box(2, 1, u"شماره تبديل"_s, Cx_NuTabdil);
    box(3, 0, u"تاريخ :"_s, EDTarikh);
    box(3, 1, u"شــــــرح"_s, Cx_Note);
    box(4, 0, u"توضيح"_s, cxDesc);
    root->addLayout(head);

    auto* lists = new QHBoxLayout;
    SectorList = table(this, u"cxDBTreeList1"_s, {u"نام کالا"_s});
    // The order of the headings must match the order of the cells built in refreshChosen.
    ChosenGrid =
        table(this, u"cxGrid1"_s, {u"تعداد به آخرين واحد"_s, u"تعداد"_s, u"في"_s, u"انبار"_s, u"كالا"_s});
    auto* add = new QPushButton(u"<"_s, this);
    add->setToolTip(u"ثبت کالا در انبار +"_s);
    auto* remove = new QPushButton(u">"_s, this);
    remove->setToolTip(u"کسر کالا ار انبار -"_s);
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(add);
    arrows->addWidget(remove);
    lists->addWidget(SectorList, 1);
    lists->addLayout(arrows);
    lists->addWidget(ChosenGrid, 2);
    root->addLayout(lists, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(u"ارزش كالاي بدست آمده"_s, this));
    totals->addWidget(cx_SumPrice);
    totals->addWidget(new QLabel(u"جمع تعداد"_s, this));
    totals->addWidget(Cx_Sum);
    BtnConvert = new QPushButton(u"تبديل     Ctrl+S"_s, this);
    auto* back = new QPushButton(u"بازگشت     Esc"_s, this);
    totals->addStretch();
    totals->addWidget(BtnConvert);
    totals->addWidget(back);
    root->addLayout(totals);

    connect(BtnPickMaster, &QToolButton::clicked, this, &TFConvertUnit::PickMaster);
    // activated fires only for a choice by the user, not when code fills the list or sets its
    // index, so ChooseMaster calls UnitChanged itself.
    connect(cxKalaSector, &QComboBox::activated, this, &TFConvertUnit::UnitChanged);
    // Fires on Enter or when focus leaves the box. Ctrl+S can start the conversion with the cursor
    // still in it, which is why ConvertClick runs QtyLeft again.
    connect(Cx_Qty, &QLineEdit::editingFinished, this, &TFConvertUnit::QtyLeft);
    connect(add, &QPushButton::clicked, this, &TFConvertUnit::AddPart);
    connect(SectorList, &QTableWidget::cellDoubleClicked, this, &TFConvertUnit::AddPart);
    // With no current row this passes -1, which RemovePart ignores.
    connect(remove, &QPushButton::clicked, this, [this] { RemovePart(ChosenGrid->currentRow()); });
    connect(ChosenGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) { RemovePart(row); });
    connect(BtnConvert, &QPushButton::clicked, this, &TFConvertUnit::ConvertClick);
    connect(back, &QPushButton::clicked, this, [this] { done(2); });
    EDTarikh->setText(DateToSolarStr(QDate::currentDate()));
}

// One above the highest number used: 1040 gives 1041, and an empty table gives 1001. It is a
// proposal only. The user may change it, nothing reserves it, and the server can still answer that
// the number is taken.
void TFConvertUnit::proposeNumber()
{
    Cx_NuTabdil->setText(QString::number(
        convertYear().scalar(u"SELECT COALESCE(MAX(Nu_ManF), 1000) + 1 FROM ManFKala"_s).toLongLong()));
}

// Not tied to the show event, so whoever creates the form calls it, after setting MasterCode if a
// master is preset.
void TFConvertUnit::FormShow()
{
    proposeNumber();
    L_Masterkala->clear();
    MSkala->close();
    // The rows must be read before ChooseMaster, which looks the name up in them.
    MSkala->open();
    // Without a master there are no units or stock to choose from, so these boxes stay disabled
    // until ChooseMaster enables them.
    if (MasterCode.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{L_SourceAnbar, cxKalaSector, Cx_Qty})
            w->setEnabled(false);
        L_Masterkala->setFocus();
        return;
    }
    ChooseMaster(MasterCode);
}

void TFConvertUnit::PickMaster()
{
    MSkala->close();
    MSkala->open();
    // A cancelled pick changes nothing: the present master, its quantity and the chosen parts
    // stay.
    if (!PickFromGoodsList(MSkala, F_kind::FK_ManuFact, this))
        return;
    ChooseMaster(MSkala->fieldByName(u"K_Code"_s).asString().trimmed());
}

// Takes only a master found in the rows of MSkala. FormShow passes MasterCode itself by reference;
// the two codes are then equal, so ClearForm, which empties MasterCode, is not run on the
// argument.
void TFConvertUnit::ChooseMaster(const QString& masterCode)
{
    QString name;
    // Columns are read by position, 0 for the code and 1 for the name, so the SELECT of MSkala
    // must keep that order.
    for (const engine::Row& r : MSkala->rows().rows)
        if (r.value(0).toString().trimmed() == masterCode)
            name = r.value(1).toString().trimmed();
    if (name.isEmpty()) {
        ShowInfoMessage(NoGoodsDefinedText());
        return;
    }
    // Parts belong to one master, so another master empties the form. Picking the same one again
    // keeps the parts and the quantity.
    if (masterCode != MasterCode)
        ClearForm();
    // Set after ClearForm, which would wipe it.
    MasterCode = masterCode;
    L_Masterkala->setText(name);
    // A rate says how many of a part make one master, so the highest rate is the master's count in
    // finest units: with parts at 4 and 24 this is 24.
    NumOfSector = convertYear()
                      .scalar(uR"sql(SELECT MAX(SectorRate) FROM KalaSector WHERE MasterCode = :M
                                     AND ChangeKind <> 'TO')sql"_s,
                              {{u"M"_s, masterCode}})
                      .toDouble();
    cxKalaSector->clear();
    // Offers the part items and, through the second SELECT, the master itself at rate 1. Ordering
    // by rate puts coarser units first: 1, 4, 24. The left joins keep an item that has no unit
    // name.
    const engine::ResultSet units = convertYear().query(uR"sql(
        SELECT S.SectorCode, U.Name AS UnitName, S.SectorRate AS K_Rate FROM KalaSector S
        JOIN KalaId K ON K.K_Code = S.SectorCode LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        WHERE S.MasterCode = :M AND S.ChangeKind <> 'TO'
        UNION ALL
        SELECT K.K_Code, U.Name, 1 FROM KalaId K LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1 WHERE K.K_Code = :M
        ORDER BY 3)sql"_s,
                                                        {{u"M"_s, masterCode}});
    // Each entry carries the pair of item code and rate; chosenItem reads position 0 and
    // chosenRate position 1.
    for (int i = 0; i < units.rowCount(); ++i)
        cxKalaSector->addItem(units.value(i, u"UnitName"_s).toString().trimmed(),
                              QVariantList{units.value(i, u"SectorCode"_s).toString().trimmed(),
                                           units.value(i, u"K_Rate"_s).toDouble()});
    for (QWidget* w : std::initializer_list<QWidget*>{L_SourceAnbar, cxKalaSector, Cx_Qty})
        w->setEnabled(true);
    cxKalaSector->setCurrentIndex(cxKalaSector->count() > 0 ? 0 : -1);
    // Called by hand because setting the index does not emit activated. It fills the source
    // warehouses and the part list for the first unit.
    UnitChanged();
    cxKalaSector->setFocus();
}

QString TFConvertUnit::chosenItem() const
{
    return cxKalaSector->currentIndex() < 0 ? QString()
                                            : cxKalaSector->currentData().toList().value(0).toString();
}

double TFConvertUnit::chosenRate() const
{
    return cxKalaSector->currentIndex() < 0 ? 0 : cxKalaSector->currentData().toList().value(1).toDouble();
}

// The stock as it was when fillSources last ran, not a fresh reading; 0 while no warehouse is
// chosen.
double TFConvertUnit::sourceStock() const
{
    return L_SourceAnbar->currentIndex() < 0 ? 0 : L_SourceAnbar->currentData().toList().value(1).toDouble();
}

void TFConvertUnit::fillSources()
{
    // Stock belongs to one item, so a change of unit drops the warehouse chosen before.
    L_SourceAnbar->clear();
    // The warehouses the user may see that hold the chosen item.
    const bool all = UserAnbarVisibility.trimmed().compare(u"All"_s, Qt::CaseInsensitive) == 0;
    const QStringList visible = UserAnbarVisibility.split(u',', Qt::SkipEmptyParts);
    const engine::ResultSet rows = convertYear().query(uR"sql(
        SELECT I.A_Code, I.Mojodi, A.A_Name FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code
        WHERE I.K_Code = :K ORDER BY I.A_Code)sql"_s,
                                                       {{u"K"_s, chosenItem()}});
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString code = rows.value(i, u"A_Code"_s).toString().trimmed();
        // With "All" every warehouse passes; otherwise its code must be in the comma-separated
        // list. An empty list shows none.
        bool seen = all;
        for (const QString& v : visible)
            seen = seen || v.trimmed() == code;
        if (seen)
            L_SourceAnbar->addItem(rows.value(i, u"A_Name"_s).toString().trimmed() + u" ("_s +
                                       quantityText(rows.value(i, u"Mojodi"_s).toDouble()) + u")"_s,
                                   QVariantList{code, rows.value(i, u"Mojodi"_s).toDouble()});
    }
    // A single warehouse is taken at once. With several the user must choose, and AddPart and
    // ConvertClick refuse until that is done.
    L_SourceAnbar->setCurrentIndex(L_SourceAnbar->count() == 1 ? 0 : -1);
}

// Offers only parts finer than the chosen unit. Among rates 1, 4 and 24, choosing the unit at 4
// leaves the part at 24, and choosing the finest leaves the list empty.
void TFConvertUnit::fillSectorList()
{
    SectorList->setRowCount(0);
    const engine::ResultSet rows = convertYear().query(uR"sql(
        SELECT S.SectorCode, K.K_Name1, S.SectorRate, K.K_PrKH FROM KalaSector S JOIN KalaId K ON K.K_Code = S.SectorCode
        WHERE S.MasterCode = :M AND S.ChangeKind <> 'TO' AND S.SectorRate > :R ORDER BY S.SectorRate)sql"_s,
                                                       {{u"M"_s, MasterCode}, {u"R"_s, chosenRate()}});
    for (int i = 0; i < rows.rowCount(); ++i) {
        SectorList->insertRow(i);
        auto* item = new QTableWidgetItem(rows.value(i, u"K_Name1"_s).toString().trimmed());
        // The row carries what AddPart needs: the code, then the rate, then the raw price.
        item->setData(Qt::UserRole, rows.value(i, u"SectorCode"_s).toString().trimmed());
        item->setData(Qt::UserRole + 1, rows.value(i, u"SectorRate"_s).toDouble());
        item->setData(Qt::UserRole + 2, rows.value(i, u"K_PrKH"_s));
        SectorList->setItem(i, 0, item);
    }
    if (SectorList->rowCount() > 0)
        SectorList->setCurrentCell(0, 0);
}

// QtyLeft comes last because it compares with the stock of the newly filled source list.
void TFConvertUnit::UnitChanged()
{
    fillSources();
    fillSectorList();
    QtyLeft();
}

void TFConvertUnit::QtyLeft()
{
    const double qty = numberIn(Cx_Qty);
    // Only a notice here: the quantity stays as typed, and ConvertClick is what refuses it.
    if (L_SourceAnbar->currentIndex() >= 0 && sourceStock() < qty)
        ShowInfoMessage(u"تعداد وارد شده از موجودي کالا در انبار انتخاب شده بيشتر مي باشد"_s);
    const double rate = chosenRate();
    // Converts the quantity to finest units. With NumOfSector 24 and a chosen rate of 4, one
    // chosen unit holds 6, so a quantity of 2 gives 12. With no unit chosen the rate is 0, and the
    // box is emptied instead of dividing by it.
    Cx_NumMaster->setText(rate > 0 ? quantityText(std::round(NumOfSector / rate * qty * 10000) / 10000)
                                   : QString());
}

void TFConvertUnit::AddPart()
{
    if (L_SourceAnbar->currentIndex() < 0) {
        ShowInfoMessage(u"انباري را كه مي خواهيد كالاي اصلي از آن خارج شود انتخاب نماييد"_s);
        L_SourceAnbar->setFocus();
        return;
    }
    if (!(numberIn(Cx_Qty) > 0)) {
        ShowInfoMessage(u"در ابتدا تعداد كالاي اصلي خود را انتخاب نماييد"_s);
        Cx_Qty->setFocus();
        return;
    }
    // Null when the part list is empty or has no current row; there is then nothing to add.
    QTableWidgetItem* current = SectorList->item(SectorList->currentRow(), 0);
    if (!current)
        return;
    Part part;
    part.kCode = current->data(Qt::UserRole).toString();
    part.name = current->text();
    const double sectorRate = current->data(Qt::UserRole + 1).toDouble();
    // The same part may go to several warehouses, but only once to each; the dialog leaves these
    // out.
    QStringList taken;
    for (const Part& p : Parts)
        if (p.kCode == part.kCode)
            taken << p.aCode;
    TFConverOption option(part.kCode, taken, this);
    // Finest units in one of this part, to two decimals: 24 / 4 gives 6.
    option.SelectedSectorQtyRate = std::round(NumOfSector / sectorRate * 100) / 100;
    // Proposes the item's own price, rounded to a whole amount with halves going to the even
    // neighbour (2.5 becomes 2). The user may overwrite it, and moneyIn removes the grouping
    // again.
    option.Cx_PriceOfSector->setText(Currency::fromRaw(current->data(Qt::UserRole + 2).toLongLong())
                                         .round(0, Rounding::HalfEven)
                                         .formatGrouped());
    option.Label1->setText(part.name);
    option.Label4->setText(quantityText(sectorRate));
    if (ModalRunner::exec(option) != 1)
        return;
    // The dialog object outlives its exec, so its boxes can still be read. Confirm has already
    // checked all three values.
    part.aCode = option.L_Anbar->currentData().toString();
    part.anbarName = option.L_Anbar->currentText();
    part.qty = numberIn(option.Cx_NumOfSector);
    part.price = moneyIn(option.Cx_PriceOfSector).value_or(Currency());
    // The part's share in finest units: 3 parts at 6 each give 18. ConvertClick sums this figure,
    // while the server gets the quantity in the part's own unit.
    part.qtyInRecord = std::round(part.qty * option.SelectedSectorQtyRate * 100) / 100;
    part.inAnbar = option.IsExistsSectorInAnbar;
    AddPartRow(part);
}

// Adds the row as given, with no check for duplicates; that is done in AddPart through the list of
// taken warehouses.
void TFConvertUnit::AddPartRow(const Part& part)
{
    Parts << part;
    refreshChosen();
}

void TFConvertUnit::RemovePart(int row)
{
    // Covers -1, the current row of a grid with no selection.
    if (row < 0 || row >= Parts.size())
        return;
    Parts.removeAt(row);
    refreshChosen();
}

// Each line is rounded on its own and then summed. ConvertClick tests this exact sum, not the
// whole amount shown in cx_SumPrice.
Currency TFConvertUnit::partsValue() const
{
    Currency sum;
    for (const Part& p : Parts)
        sum += p.price.multiplied(p.qty, Rounding::HalfEven);
    return sum;
}

double TFConvertUnit::partsFinest() const
{
    double sum = 0;
    for (const Part& p : Parts)
        sum += p.qtyInRecord;
    return sum;
}

// Rebuilds the grid and both totals from Parts, so every change of Parts must be followed by a
// call here. Grid row i is always Parts[i], which lets RemovePart use the row as an index.
void TFConvertUnit::refreshChosen()
{
    ChosenGrid->setRowCount(0);
    for (int i = 0; i < Parts.size(); ++i) {
        const Part& p = Parts[i];
        ChosenGrid->insertRow(i);
        const QStringList cells{quantityText(p.qtyInRecord), quantityText(p.qty), p.price.formatGrouped(),
                                p.anbarName, p.name};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // A part going into a warehouse that holds no stock row of it yet.
            if (!p.inAnbar) {
                item->setBackground(QColor(229, 229, 229));
                item->setForeground(QColor(0, 0, 160));
            }
            ChosenGrid->setItem(i, c, item);
        }
    }
    cx_SumPrice->setText(partsValue().round(0, Rounding::HalfEven).formatGrouped());
    Cx_Sum->setText(quantityText(partsFinest()));
}

// Empty text stands for success alone. Unknown codes fall to the general failure message, so a new
// server answer is still reported.
QString TFConvertUnit::RefusalText(int code)
{
    using namespace server::stock;
    switch (code) {
    case ProductionIssued:
        return {};
    case ProductionNoTmpHeader:
        return u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s;
    case ProductionNothingToIssue:
        return u"هيج موردي براي صدور وجود ندارد"_s;
    case ProductionGoodsShort:
        return u"بعضي از کالاها در انبار مبدا موجودي ندارند"_s;
    case ProductionIssueNoteTaken:
        return u"شماره فاکتور ارسال مواد به تبديل پيشنهادي تکراري است "_s;
    case ProductionReceiptNoteTaken:
        return u"شماره رسيد دريافت  محصول از تبديل پيشنهادي تکراري است"_s;
    case ProductionNumberTaken:
        return u"شماره تبديل پيشنهاد شده تکراري است"_s;
    case ProductionNoWipAccount:
        return u"سرفصل حسابداري مربوط به موجودي کالاي در جريان تبديل انتخاب نشده است"_s +
               productionHeadingsHint();
    case ProductionNoMaterialsAccount:
        return u"سرفصل حسابداري مربوط به ارسال مواد به تبديل انتخاب نشده است"_s + productionHeadingsHint();
    case ProductionNoProductAccount:
        return u"سرفصل حسابداري مربوط به دريافت محصول از تبديل تعريف نشده است"_s + productionHeadingsHint();
    case ProductionModelShort:
        return u"بعضي از شکل هاي کالاهايي که جهت حواله از انبارمبدا انتخاب شده اند موجودي ندارند"_s;
    case ProductionModelMismatch:
    case ProductionProductModelMismatch:
        return u"کالاهاي انتخاب شده جهت تبديل با شکل يارنگ انتخاب شده مطابقت ندارند"_s;
    case ProductionColorShort:
        return u"بعضي از رنگ هاي کالاهايي که جهت تبديل انتخاب شده اند موجودي ندارند"_s;
    case ProductionExpiryMismatch:
    case ProductionProductExpiryMismatch:
        return u"کالاهاي آماده جهت تبديل با تاريخ انقضاي انتخاب شده اند مطابقت ندارند"_s;
    case ProductionExpiryShort:
        return u"بعضي از تاريخ انقضاهايي که انتخاب شده اند موجودي ندارند"_s;
    case ProductionSerialMismatch:
    case ProductionProductSerialMismatch:
        return u"کالاهاي آماده جهت تبديل با سريال هاي انتخاب شده اند مطابقت ندارند"_s;
    case ProductionSerialShort:
        return u"بعضي از سريال هايي که انتخاب شده اند موجودي ندارند"_s;
    case ProductionBadConversion:
        return u"تعداد کالاهاي جزء انتخاب شده با تعداد دکالاي اصلي تطابق ندارد"_s;
    default:
        // Every other refusal is a failure, never a silent success.
        return u"عمل تبديل با بروز خطا مواجه شد"_s;
    }
}

// Nothing is sent until every check has passed. Each failed check gives its message, moves the
// focus to where it can be put right and leaves the entries as they are.
void TFConvertUnit::ConvertClick()
{
    const double qty = numberIn(Cx_Qty);
    // Empty boxes are told, not read as numbers.
    if (L_SourceAnbar->currentIndex() < 0) {
        ShowInfoMessage(u"انباري را كه مي خواهيد كالاي اصلي از آن خارج شود انتخاب نماييد"_s);
        L_SourceAnbar->setFocus();
        return;
    }
    if (!(qty > 0)) {
        ShowInfoMessage(u"در ابتدا تعداد كالاي اصلي خود را انتخاب نماييد"_s);
        Cx_Qty->setFocus();
        return;
    }
    if (sourceStock() < qty) {
        ShowInfoMessage(u"تعداد وارد شده از موجودي کالا در انبار انتخاب شده بيشتر مي باشد"_s);
        Cx_Qty->setFocus();
        return;
    }
    if (Cx_NuTabdil->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"شماره تبديل را وارد نمائيد "_s);
        Cx_NuTabdil->setFocus();
        return;
    }
    if (Cx_Note->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"شرح مربوط به تبديل مورد نظر را وارد نماييد "_s);
        Cx_Note->setFocus();
        return;
    }
    if (Parts.isEmpty()) {
        ShowInfoMessage(u"هيچ کالاي جزئي براي تبديل انتخاب نشده است"_s);
        SectorList->setFocus();
        return;
    }
    // Brings Cx_NumMaster up to date with the quantity before it is compared below.
    QtyLeft();
    // Both counts are scaled and rounded to integers, so tiny errors from summing doubles do not
    // make equal amounts differ. Taking out 12 finest units needs parts that add up to 12.
    if (std::llround(partsFinest() * 10000) != std::llround(numberIn(Cx_NumMaster) * 10000)) {
        ShowInfoMessage(u"تعداد کالاهاي جزء انتخاب شده با تعداد دکالاي اصلي تطابق ندارد"_s);
        SectorList->setFocus();
        return;
    }
    // The parts' value must give a whole unit price for the converted quantity, exactly.
    const qint64 milliQty = std::llround(qty * 1000);
    // The wider integer keeps the factor of 1000 from overflowing; that factor offsets the
    // thousandths in milliQty.
    const __int128 value = __int128(partsValue().raw()) * 1000;
    // The unit price is the parts' value divided by the quantity, and it must leave no remainder.
    // For a quantity of 2.5, milliQty is 2500: a value of 1000 gives 400 and passes, 1001 gives
    // 400.4 and is refused. A quantity that rounds to 0 thousandths is stopped first, before it
    // can be a divisor.
    if (milliQty <= 0 || value % (__int128(milliQty) * Currency::Scale) != 0) {
        ShowInfoMessage(
            u"ارزش ريالي كالاي خارج شده با ارزش ريالي كالاي وارد شده برابري ندارد\r\nشما بايد مبلغ "
            u"كالاهاي وارد شده را به مقداري وارد نماييد كه با ارزش كالاي خارج شده برابري داشته باشد"_s);
        ChosenGrid->setFocus();
        return;
    }

    // All parts travel as one table inside the call. The values of each row must follow the order
    // of the column names, and the price goes as its raw integer.
    engine::ResultSet rows;
    rows.columns = QStringList{u"K_Code"_s, u"A_Code"_s, u"K_Qty"_s, u"Price"_s};
    for (const Part& p : Parts)
        rows.rows << engine::Row{p.kCode, p.aCode, p.qty, p.price.raw()};
    const QString desc = cxDesc->toPlainText();
    // The item sent is the chosen unit's, which may be a part and not the master. An empty
    // description goes as a null of string type.
    const CallOutcome outcome = RunServerCallOrThrow(
        {kConvertForm,
         u"Sabte_ConvertUnit;1"_s,
         {{u"K_Code"_s, chosenItem()},
          {u"A_Code"_s, L_SourceAnbar->currentData().toList().value(0)},
          {u"K_Qty"_s, qty},
          {u"Parts"_s, QVariant::fromValue(rows)},
          {u"Sg_Nu_ManF"_s, Cx_NuTabdil->text().trimmed().toLongLong()},
          {u"Manf_ShDate"_s, EDTarikh->text()},
          {u"ManF_Desc"_s, desc.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : desc},
          {u"Order_Note"_s, Cx_Note->text().trimmed()},
          {u"User_Code"_s, CurrentUserCode}}});
    // No answer to judge, so the form keeps its contents and says nothing.
    if (outcome.abandoned)
        return;
    // After a refusal the entries stay, so the user can correct them and convert again.
    if (outcome.returnValue() != server::stock::ProductionIssued) {
        ShowInfoMessage(RefusalText(outcome.returnValue()));
        return;
    }
    // Shows the number the server returned, not the one typed.
    ShowInfoMessage(u"عمل تبديل با موفقيت انجام شد\r\nشماره تبديل كالا : "_s +
                    QString::number(outcome.output(u"Sg_Nu_ManF"_s).toLongLong()));
    ClearForm();
}

// Used after a successful conversion and before a different master is taken. The date is kept, and
// the form is left as it is when no master has been chosen.
void TFConvertUnit::ClearForm()
{
    L_Masterkala->clear();
    cxKalaSector->clear();
    L_SourceAnbar->clear();
    for (QLineEdit* b : {Cx_Qty, Cx_NuTabdil, Cx_Sum, Cx_NumMaster, cx_SumPrice, Cx_Note})
        b->clear();
    SectorList->setRowCount(0);
    // The chosen parts go with the form's contents: none is issued with the next conversion.
    Parts.clear();
    // Redraws the empty grid and writes both totals as zero over the boxes cleared above.
    refreshChosen();
    for (QWidget* w : std::initializer_list<QWidget*>{L_SourceAnbar, cxKalaSector, Cx_Qty})
        w->setEnabled(false);
    MasterCode.clear();
    // Runs after the number box was cleared, and reads the highest number again, so it counts a
    // conversion just issued.
    proposeNumber();
}

// The master box: "+" of the keypad opens the picker; Enter, once a master is shown, drops the source
// warehouses.
bool TFConvertUnit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == L_Masterkala && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Plus && key->modifiers().testFlag(Qt::KeypadModifier)) {
            PickMaster();
            return true;
        }
        // The key is consumed, since Enter passed on to the dialog could press its default button.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !L_Masterkala->text().isEmpty()) {
            L_SourceAnbar->setFocus();
            L_SourceAnbar->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Ctrl+S does the same as the convert button. Esc leaves at once with result 2, like the back
// button, without asking about chosen parts.
void TFConvertUnit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier)) {
        ConvertClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

void registerConvertUnit()
{
    RegisterFormClass(u"TFConvertUnit"_s, [](QWidget* owner) -> QWidget* {
        auto* form = new TFConvertUnit(owner);
        // The form is handed over ready for use, with its number proposed and the masters read.
        form->FormShow();
        return form;
    });
    // The item-details dialog converts a master into the short part item.
    RegisterFormOperation(u"ConvertUnit"_s, [](const QVariantList& args) -> QVariant {
        TFConvertUnit form;
        // Must come before FormShow, which selects this master. Without an argument it is empty,
        // and the form opens with no master chosen.
        form.MasterCode = args.value(0).toString();
        form.FormShow();
        ModalRunner::exec(form);
        // Says only that the dialog was run. It is true whether or not a conversion was issued, so
        // the caller must read the stock again to know.
        return QVariant(true);
    });
}

} // namespace goods
