/*
 * Shows the part items linked to one master item and changes those links through server calls,
 * reading with direct queries on the active year's database. The list dialog opens a second dialog
 * for a new item, an existing item or a rate; that one only checks and holds the input, and the
 * list dialog reads its widgets after showModal returns 1 and does the saving. The master's code,
 * unit and name must be set before the list is first shown. New_Code carries the part item's code
 * from the create and link paths into assign, after which refreshLinks rereads the grid.
 */
#include "UKalaSector.h"

#include "GoodsCreation.h"
#include "Uunit.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/KalaTreePicker.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/InventoryProcedures.h"
#include "server/goods/MakerUnitProcedures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kKalaSectorForm = u"TFKalaSector"_s;
const QString kKalaSectorNeForm = u"TFKalaSector_NE"_s;

// Runs one query on the active year's connection with its values bound by name instead of pasted
// into the SQL. Keys are written without the colon: the key K fills :K.
engine::ResultSet sectorQuery(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

// Tells the user about a missing right itself, so the callers only return on false.
bool hasSectorRight(TypeAmaliat right)
{
    if (CurrentAccess.F_SectorKala.contains(right))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

// The item's values a link dialog shows.
engine::ResultSet kalaOfLink(const QString& code)
{
    return sectorQuery(uR"sql(
        SELECT K_Code, K_Name1, U_Code1, K_PrKH, K_PrFo, K_CodeUser, K_CodeFani FROM KalaId
        WHERE K_Code = :K)sql"_s,
                       {{u"K"_s, code}});
}

// Reads row 0 without a check, so callers must have made sure the item was found. MasterU_Code
// must be set on the dialog first, because selectUnit may load the unit list, which leaves the
// master's unit out. The unit goes before the name because choosing one can reach unitChanged,
// which writes Cx_Name; the stored name then has the last word.
void fillFromItem(TFKalaSector_NE& dialog, const engine::ResultSet& item)
{
    dialog.selectUnit(item.value(0, u"U_Code1"_s).toInt());
    dialog.Cx_Name->setText(item.value(0, u"K_Name1"_s).toString());
    dialog.Cx_Khardi->setValue(Currency::fromRaw(item.value(0, u"K_PrKH"_s).toLongLong()));
    dialog.Cx_Forosh->setValue(Currency::fromRaw(item.value(0, u"K_PrFo"_s).toLongLong()));
    dialog.CxKalaCodeUser->setText(item.value(0, u"K_CodeUser"_s).toString());
    dialog.CxKalaCodeFani->setText(item.value(0, u"K_CodeFani"_s).toString());
}

QString rateText(double rate)
{
    return QString::number(rate, 'f', 3);
}

} // namespace

// ---- The part item's values -------------------------------------------------------------------------

TFKalaSector_NE::TFKalaSector_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(kKalaSectorNeForm);
    setWindowTitle(u"ايجاد و اصلاح کالاي جرء"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* unitRow = new QHBoxLayout;
    LookupUnit1 = new QComboBox(this);
    LookupUnit1->setObjectName(u"LookupUnit1"_s);
    unitRow->addWidget(LookupUnit1, 1);
    BtnNewUnit = new QPushButton(u"ايجاد واحد جديد F2"_s, this);
    unitRow->addWidget(BtnNewUnit);
    form->addRow(u"واحد کالا :"_s, unitRow);
    Cx_Nerkh = new QLineEdit(this);
    Cx_Nerkh->setObjectName(u"Cx_Nerkh"_s);
    // Digits are checked in the C locale because rate() parses in the C locale too; with different
    // locales a decimal point could be accepted here and misread there. Standard notation keeps
    // exponents such as 1e5 out.
    auto* rateCheck = new QDoubleValidator(0, 1e12, 3, Cx_Nerkh);
    rateCheck->setNotation(QDoubleValidator::StandardNotation);
    rateCheck->setLocale(QLocale::c());
    Cx_Nerkh->setValidator(rateCheck);
    form->addRow(u"نرخ تبديل :"_s, Cx_Nerkh);
    Cx_Name = new QLineEdit(this);
    Cx_Name->setObjectName(u"Cx_Name"_s);
    form->addRow(u"نام کالاي جزء :"_s, Cx_Name);
    Cx_Khardi = new AmountEdit(this);
    form->addRow(u"قيمت خــــريد :"_s, Cx_Khardi);
    Cx_Forosh = new AmountEdit(this);
    form->addRow(u"قيمت فــروش :"_s, Cx_Forosh);
    CxKalaCodeUser = new QLineEdit(this);
    CxKalaCodeUser->setMaxLength(30);
    form->addRow(u"کد کاربر :"_s, CxKalaCodeUser);
    CxKalaCodeFani = new QLineEdit(this);
    CxKalaCodeFani->setMaxLength(30);
    form->addRow(u"کد فني :"_s, CxKalaCodeFani);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد    Ctrl+S"_s, this);
    auto* cancel = new QPushButton(u"بازگشت   Esc"_s, this);
    buttons->addWidget(BtnOk);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Figures and codes read left to right.
    for (QWidget* w :
         {static_cast<QWidget*>(Cx_Nerkh), static_cast<QWidget*>(Cx_Khardi), static_cast<QWidget*>(Cx_Forosh),
          static_cast<QWidget*>(CxKalaCodeUser), static_cast<QWidget*>(CxKalaCodeFani)})
        w->setLayoutDirection(Qt::LeftToRight);
    connect(BtnOk, &QPushButton::clicked, this, &TFKalaSector_NE::confirmClick);
    connect(cancel, &QPushButton::clicked, this, &TFKalaSector_NE::cancelClick);
    connect(BtnNewUnit, &QPushButton::clicked, this, &TFKalaSector_NE::NewUnitClick);
    // Filling the combo box moves its current index and fires this signal, so m_filling holds
    // unitChanged back; otherwise a rebuild of the list would erase or rewrite the name.
    connect(LookupUnit1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            unitChanged();
    });
    LookupUnit1->installEventFilter(this);
    CxKalaCodeFani->installEventFilter(this);
}

// Rebuilds the list and puts the former choice back by its code, since positions shift when units
// are added. The master's unit is left out by the query. The blank entry with code 0 stands first
// and is what a code that is no longer found falls back to.
void TFKalaSector_NE::fillUnits()
{
    const int current = unitCode();
    const engine::ResultSet units =
        sectorQuery(uR"sql(SELECT U_Code1, Name FROM Unit1 WHERE U_Code1 <> :U ORDER BY U_Code1)sql"_s,
                    {{u"U"_s, MasterU_Code}});
    m_filling = true;
    LookupUnit1->clear();
    LookupUnit1->addItem(QString(), 0);
    for (int r = 0; r < units.rowCount(); ++r)
        LookupUnit1->addItem(units.value(r, u"Name"_s).toString(), units.value(r, u"U_Code1"_s).toInt());
    const int index = LookupUnit1->findData(current);
    LookupUnit1->setCurrentIndex(index < 0 ? 0 : index);
    m_filling = false;
}

// Runs at the start of showModal, after the caller has set the master's values, KindForm and any
// preset fields. The unit list is loaded only when selectUnit has not already done so, which keeps
// the unit it chose.
void TFKalaSector_NE::FormShow()
{
    setWindowTitle(u"انتخاب واحد جز براي كالاي "_s + SelectedKalaName);
    if (LookupUnit1->count() == 0)
        fillUnits();
    const bool newItem = KindForm == SectorForm::NewItem;
    if (newItem && Cx_Name->text().isEmpty())
        Cx_Name->setText(SelectedKalaName);
    for (QWidget* w : {static_cast<QWidget*>(LookupUnit1), static_cast<QWidget*>(Cx_Name),
                       static_cast<QWidget*>(Cx_Khardi), static_cast<QWidget*>(Cx_Forosh),
                       static_cast<QWidget*>(CxKalaCodeUser), static_cast<QWidget*>(CxKalaCodeFani),
                       static_cast<QWidget*>(BtnNewUnit)})
        w->setEnabled(newItem);
    // Checked after the enabling above, because a disabled widget cannot take the focus.
    if (LookupUnit1->isEnabled())
        LookupUnit1->setFocus();
    else
        Cx_Nerkh->setFocus();
}

int TFKalaSector_NE::showModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

// Works even before the dialog is shown, by loading the list on demand. A code outside the list
// gets an entry of its own, named from Unit1 or, if that has no row, by the bare number: an
// unknown code 57 appears as "57". Code 0 finds the blank entry.
bool TFKalaSector_NE::selectUnit(int code)
{
    if (LookupUnit1->count() == 0)
        fillUnits();
    int index = LookupUnit1->findData(code);
    if (index < 0 && code != 0) {
        // A linked item's own unit is shown even when the list leaves it out.
        const engine::ResultSet unit =
            sectorQuery(uR"sql(SELECT Name FROM Unit1 WHERE U_Code1 = :U)sql"_s, {{u"U"_s, code}});
        m_filling = true;
        LookupUnit1->addItem(unit.isEmpty() ? QString::number(code) : unit.value(0, u"Name"_s).toString(),
                             code);
        m_filling = false;
        index = LookupUnit1->count() - 1;
    }
    LookupUnit1->setCurrentIndex(index < 0 ? 0 : index);
    return index >= 0;
}

int TFKalaSector_NE::unitCode() const
{
    return LookupUnit1->currentIndex() < 0 ? 0 : LookupUnit1->currentData().toInt();
}

// Gives 0 for empty or unreadable text, which confirmClick refuses, so a caller reading it after a
// confirmed dialog gets a value above 0.
double TFKalaSector_NE::rate() const
{
    return QLocale::c().toDouble(Cx_Nerkh->text().trimmed());
}

// Builds a default name for a new item from the master's name and the unit: master Rice with unit
// Bag gives "Rice - Bag". It replaces whatever the name box holds, and the blank unit empties it.
// For a link or a rate the item's stored name must stay, so nothing happens.
void TFKalaSector_NE::unitChanged()
{
    if (KindForm != SectorForm::NewItem)
        return;
    if (unitCode() == 0)
        Cx_Name->clear();
    else
        Cx_Name->setText(SelectedKalaName + u" - "_s + LookupUnit1->currentText());
}

// Stops at the first missing value and hands refuse the widget concerned. The list dialog relies
// on these checks: after a result of 1 it uses unit, rate and name without testing them again.
void TFKalaSector_NE::confirmClick()
{
    if (unitCode() == 0) {
        refuse(u"واحد کالا را مشخص کنيد"_s, LookupUnit1);
        return;
    }
    // A rate of 0 converts nothing: it counts as not entered.
    if (Cx_Nerkh->text().trimmed().isEmpty() || !(rate() > 0)) {
        refuse(u"نرخ تيديل را وارد نمائيد"_s, Cx_Nerkh);
        return;
    }
    if (Cx_Name->text().trimmed().isEmpty()) {
        refuse(u"نام کالا را وار نمائيد"_s, Cx_Name);
        return;
    }
    done(1);
}

QString TFKalaSector_NE::closeCheckText() const
{
    return unitCode() != 0 ? u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s
                           : QString();
}

// Reached from the button and from F2, which the event filter passes on directly, so the enabled
// state is checked here for both. FormShow disables the button unless the form is for a new item.
void TFKalaSector_NE::NewUnitClick()
{
    if (!BtnNewUnit->isEnabled())
        return;
    static const Refusals<> refusals{
        {
            {server::goods::UnitCodeTaken, u"کد واحد نمي توان تکراري باشد"_s},
            {server::goods::UnitNameTaken, u"نام واحد نمي توان تکراري باشد"_s},
        },
        DbInsertErrorText(),
    };
    const NewUnitCall call = CallNewUnitDialog(this, kKalaSectorNeForm, refusals);
    if (!call.called)
        return;
    if (call.refused) {
        ShowInfoMessage(call.text);
        return;
    }
    ShowInfoMessage(u"واحد جديد با موفقيت ايجاد شد"_s);
    // The new unit joins the list but is not chosen: the former choice is restored, and the list
    // is dropped down below so that the user can pick.
    fillUnits();
    if (FDM1 && FDM1->TUnit && FDM1->TUnit->active())
        FDM1->TUnit->refresh();
    dropDown(LookupUnit1);
}

// Enter in CxKalaCodeFani, the last field, confirms the dialog. Returning true consumes the key;
// otherwise it would be processed further after its action has run.
bool TFKalaSector_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == LookupUnit1 && key == Qt::Key_F2) {
            NewUnitClick();
            return true;
        }
        if (watched == CxKalaCodeFani && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            confirmClick();
            return true;
        }
    }
    return EntryDialog::eventFilter(watched, event);
}

// ---- The list of part items -------------------------------------------------------------------------

TFKalaSector::TFKalaSector(QWidget* parent) : QDialog(parent)
{
    setObjectName(kKalaSectorForm);
    setWindowTitle(u"تعريف کالاي جزء"_s);
    setLayoutDirection(Qt::RightToLeft);
    // The creator deletes this dialog after the modal run, as openLater does, so closing must not
    // delete it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const std::pair<QString, std::function<void()>> sections[] = {
        {u" F2 = کالاي جديد"_s, [this] { NewClick(); }},
        {u" F3 = حذف کالا"_s, [this] { DeleteClick(); }},
        {u"F4 = اصــــلاح"_s, [this] { EditClick(); }},
        {u" F5 = ارتباط با کالاي موجود"_s, [this] { LinkClick(); }},
    };
    for (const auto& [caption, action] : sections) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, action);
        bar->addWidget(b);
    }
    layout->addLayout(bar);
    auto* master = new QHBoxLayout;
    master->addWidget(new QLabel(u"کالاي عمده :"_s, this));
    LbMasterName = new QLabel(this);
    master->addWidget(LbMasterName, 1);
    master->addWidget(new QLabel(u"واحد :"_s, this));
    LbUnitName = new QLabel(this);
    master->addWidget(LbUnitName);
    layout->addLayout(master);
    layout->addWidget(new QLabel(u"اسامي کالاهاي ايجاد شده:"_s, this));
    Grid = new GoodsGrid(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setColumns({{u"SectorCode"_s, u"کد کالاي جزء"_s},
                      {u"K_Name1"_s, u"نام کالاي جزء"_s},
                      {u"SectorRate"_s, u"نرخ تبديل"_s}});
    layout->addWidget(Grid, 1);
    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(back, &QPushButton::clicked, this, [this] { done(2); });
    layout->addWidget(back, 0, Qt::AlignLeft);
    addFormShortcut(this, QKeySequence(Qt::Key_F2), [this] { NewClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F3), [this] { DeleteClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F4), [this] { EditClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F5), [this] { LinkClick(); });
    resize(620, 420);
}

// FormShow needs the master's properties, which openLater sets after construction, so it runs at
// the first show and not in the constructor. m_shown keeps later show events from loading again.
void TFKalaSector::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFKalaSector::FormShow()
{
    LbMasterName->setText(MasterKalaName);
    const engine::ResultSet unit =
        sectorQuery(uR"sql(SELECT Name FROM Unit1 WHERE U_Code1 = :U)sql"_s, {{u"U"_s, MasterU_Code}});
    LbUnitName->setText(unit.isEmpty() ? QString() : unit.value(0, u"Name"_s).toString());
    refreshLinks();
}

// Loading replaces the rows, so the current SectorCode is noted first and looked up afterwards; a
// row number would not do, as a new or removed link shifts it. The inner join lists only links
// whose part item has a row in KalaId.
void TFKalaSector::refreshLinks()
{
    const QVariant current = Grid->currentValue(u"SectorCode"_s);
    Grid->load(sectorQuery(uR"sql(
        SELECT S.SectorCode, K.K_Name1, S.SectorRate FROM KalaSector S JOIN KalaId K ON K.K_Code = S.SectorCode
        WHERE S.MasterCode = :M ORDER BY S.SectorCode)sql"_s,
                           {{u"M"_s, MasterKalaCode}}));
    if (!current.isNull())
        Grid->locate(u"SectorCode"_s, current);
}

// Links the item in New_Code, which is not a parameter, so callers must set it first. The grid is
// reloaded only on success. An abandoned call or an unlisted answer returns false without a
// message from here.
bool TFKalaSector::assign(double rate)
{
    using namespace server::goods;
    // A server error goes to the application's handler.
    const auto outcome = RunServerCallOrThrow({kKalaSectorForm,
                                               u"AssignKalaSector;1"_s,
                                               {{u"MasterCode"_s, MasterKalaCode},
                                                {u"SectorCode"_s, New_Code},
                                                {u"SectorRate"_s, rate},
                                                {u"ChangeKind"_s, u"SE"_s},
                                                {u"MasterACode"_s, QVariant()},
                                                {u"SectorACode"_s, QVariant()},
                                                {u"MasterRate"_s, 1}}});
    if (outcome.abandoned)
        return false;
    switch (outcome.returnValue()) {
    case SectorAssigned:
        ShowInfoMessage(u"کالاي جزء مورد نظر بدرستي تخصيص داده شد"_s);
        refreshLinks();
        return true;
    case SectorAlreadyLinked:
        ShowInfoMessage(u"براي اين کالا ، کالاي جزئي با اين مشخصات تعريف شده است"_s);
        break;
    case SectorMasterMissing:
        ShowInfoMessage(u"کالاي اصلي شما در سيستم تعريف نشده است"_s);
        break;
    case SectorLinksBack:
        ShowInfoMessage(
            u"کالاي انتخابي خود کالاي اصلي است يا کالاي اصلي جزء آن است . امکان انتساب وجود ندارد."_s);
        break;
    case SectorAssignError:
        ShowInfoMessage(u"خطا در ذخيره داده ي جديد در پايگاه"_s);
        break;
    default:
        break;
    }
    return false;
}

// Collects the values, reads the master, creates the item and then links it, in that order,
// because the link needs the code that createKala returns. The dialog supplies unit, name, codes
// and prices; flags, tax rates, section and M_Code are copied from the master.
void TFKalaSector::NewClick()
{
    if (!hasSectorRight(TypeAmaliat::FA_New))
        return;
    TFKalaSector_NE dialog(this);
    dialog.SelectedKalaName = MasterKalaName;
    dialog.MasterU_Code = MasterU_Code;
    dialog.KindForm = SectorForm::NewItem;
    if (dialog.showModal() != 1)
        return;
    // Read only after the dialog is confirmed, so the copied settings are current and a master
    // deleted meanwhile stops the work before an item exists.
    const engine::ResultSet master = sectorQuery(uR"sql(
        SELECT CtrMojodi, Exp_Flag, Model_Flag, Serial_flag, Point_Flag, K_GI, HasTax, TaxRate, DutyRate, M_Code
        FROM KalaId WHERE K_Code = :K)sql"_s,
                                                 {{u"K"_s, MasterKalaCode}});
    if (master.isEmpty()) {
        ShowInfoMessage(u"کالاي اصلي شما در سيستم تعريف نشده است"_s);
        return;
    }
    const engine::ResultSet anbars =
        sectorQuery(uR"sql(SELECT A_Code FROM Inventory WHERE K_Code = :K ORDER BY A_Code)sql"_s,
                    {{u"K"_s, MasterKalaCode}});
    // The master's warehouses are passed on as one comma-separated text: rows 101 and 102 give
    // "101,102", and a master without Inventory rows gives an empty text.
    QStringList anbarCodes;
    for (int r = 0; r < anbars.rowCount(); ++r)
        anbarCodes << anbars.value(r, u"A_Code"_s).toString();
    NewKalaValues v;
    v.anbarList = anbarCodes.join(u',');
    // The code is allocated by New_Kala in the master's section, inside its own transaction.
    v.section = master.value(0, u"K_GI"_s).toString();
    v.name = dialog.Cx_Name->text().trimmed();
    v.unit1 = dialog.unitCode();
    v.codeFani = dialog.CxKalaCodeFani->text();
    v.codeUser = dialog.CxKalaCodeUser->text();
    v.priceKh = dialog.Cx_Khardi->value();
    v.priceFo = dialog.Cx_Forosh->value();
    v.priceOmdeh = dialog.Cx_Forosh->value();
    v.active = true;
    v.visibleOnFactorSearch = false;
    v.kind = u"GO"_s;
    v.ctrMojodi = master.value(0, u"CtrMojodi"_s).toBool();
    v.expFlag = master.value(0, u"Exp_Flag"_s).toBool();
    v.modelFlag = master.value(0, u"Model_Flag"_s).toBool();
    v.serialFlag = master.value(0, u"Serial_flag"_s).toBool();
    v.pointFlag = master.value(0, u"Point_Flag"_s).toBool();
    v.hasTax = master.value(0, u"HasTax"_s).toBool();
    v.taxRate = master.value(0, u"TaxRate"_s).toDouble();
    v.dutyRate = master.value(0, u"DutyRate"_s).toDouble();
    v.makerCode = master.value(0, u"M_Code"_s).toString();
    const KalaCreation made = createKala(v, kKalaSectorForm);
    if (!made.ok()) {
        if (!made.message.isEmpty())
            ShowInfoMessage(made.message);
        return;
    }
    // From here the item exists whether or not the link succeeds, so afterKalaCreated runs without
    // regard to the answer of assign.
    New_Code = made.code;
    assign(dialog.rate());
    afterKalaCreated(New_Code, kKalaSectorForm);
}

// Links an item that already exists, so only the rate is asked for. New_Code is set after the
// dialog is confirmed; a cancelled one leaves it as it was.
void TFKalaSector::LinkClick()
{
    if (!hasSectorRight(TypeAmaliat::FA_View))
        return;
    KalaTreeRequest request;
    request.ShowFormType.CanSelectedType = TCanSelectedType::Kala_Only;
    request.owner = this;
    const KalaTreeChoice choice = PickFromKalaTree(request);
    if (!choice.chosen)
        return;
    SKalaOnlyValue picked;
    GetKalaOnlyValue(choice, picked);
    const engine::ResultSet item = kalaOfLink(picked.K_code);
    if (item.isEmpty())
        return;
    // The unit list already keeps the master's unit away from new items; a picked item brings its
    // own unit, so it is compared here.
    if (item.value(0, u"U_Code1"_s).toInt() == MasterU_Code) {
        ShowInfoMessage(u"واحد کالاي انتخابي با واحد کالاي اصلي برابر است . امکان انتساب وجود ندارد."_s);
        return;
    }
    TFKalaSector_NE dialog(this);
    dialog.SelectedKalaName = MasterKalaName;
    dialog.MasterU_Code = MasterU_Code;
    dialog.KindForm = SectorForm::LinkItem;
    fillFromItem(dialog, item);
    if (dialog.showModal() != 1)
        return;
    New_Code = picked.K_code;
    assign(dialog.rate());
}

// Keeps the part code in a local before the dialog runs, so the call addresses the row that was
// chosen. The rate shown comes from the grid row, the other values from KalaId.
void TFKalaSector::EditClick()
{
    if (!hasSectorRight(TypeAmaliat::FA_Edit) || !Grid->hasCurrent())
        return;
    const QString sector = Grid->currentValue(u"SectorCode"_s).toString();
    const engine::ResultSet item = kalaOfLink(sector);
    if (item.isEmpty())
        return;
    TFKalaSector_NE dialog(this);
    dialog.SelectedKalaName = MasterKalaName;
    dialog.MasterU_Code = MasterU_Code;
    dialog.KindForm = SectorForm::EditRate;
    fillFromItem(dialog, item);
    dialog.Cx_Nerkh->setText(rateText(Grid->currentValue(u"SectorRate"_s).toDouble()));
    if (dialog.showModal() != 1)
        return;
    // This master's link only; the part item's links to other masters keep their rates.
    const auto outcome = RunServerCallOrThrow(
        {kKalaSectorForm,
         u"SetKalaSectorRate"_s,
         {{u"MasterCode"_s, MasterKalaCode}, {u"SectorCode"_s, sector}, {u"SectorRate"_s, dialog.rate()}}});
    if (outcome.abandoned)
        return;
    if (outcome.returnValue() == server::goods::SectorRateSet)
        ShowInfoMessage(u"اصلاح با موفقت انجام شد"_s);
    // Reloaded for answers other than success too, so the grid shows what is really stored.
    refreshLinks();
}

void TFKalaSector::DeleteClick()
{
    // The right is tested first, so a user without it gets the message even with no row chosen;
    // with the right but no row the action ends silently.
    if (!hasSectorRight(TypeAmaliat::FA_Del) || !Grid->hasCurrent())
        return;
    if (AskMessage(u"آيا مطمئن به حذف ارتباط اين کالا با کالاي اصلي هستيد؟"_s, MsgConfirmation, MbYesNo) !=
        MrYes)
        return;
    const auto outcome =
        RunServerCallOrThrow({kKalaSectorForm,
                              u"RemoveAssignSector;1"_s,
                              {{u"MasterCode"_s, MasterKalaCode},
                               {u"SectorCode"_s, Grid->currentValue(u"SectorCode"_s).toString()}}});
    if (outcome.abandoned || outcome.returnValue() != server::goods::SectorRemoved)
        return;
    refreshLinks();
    ShowInfoMessage(u"عمل حذف با موفقيت انجام شد"_s);
}

} // namespace goods
