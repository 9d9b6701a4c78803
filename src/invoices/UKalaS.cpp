// The service-item picker, the entry dialog of a new service item and the line dialog of a service line.
#include "UKalaS.h"

#include "base/ErrorLog.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/engine/EngineError.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/invoices/services/ServiceItems.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

namespace srv = server::invoices;

// Resolves the active year's engine connection at the moment of the call and keeps no reference to
// it here, so each statement in this code runs on whichever connection ActiveYearConnection()
// gives at that time.
engine::Connection& serviceYear()
{
    return ActiveYearConnection().engineConnection();
}

// Empty or unreadable text comes back as a default Currency() instead of an error. The checks in
// OkClick and ConfirmClick work on that value, so a field left blank counts as a zero amount
// there.
Currency moneyOfText(const QString& text)
{
    return Currency::parse(text.trimmed()).value_or(Currency());
}

QString noRightText()
{
    return u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\nلطفاً براي بررسي اختيارات خود با مدير برنامه "
           u"تماس بگيريد"_s;
}

// A server error of an insert, worded by the constraint it names.
QString insertErrorText(const engine::EngineError& e, const QString& keyText, const QString& nameText,
                        const char* key, const char* name)
{
    // The constraint name may arrive in its own field or only inside the message, so both are
    // searched as one string. The comparison ignores case because PostgreSQL folds unquoted names
    // to lower case: pk_kalas still matches PK_KalaS.
    const QString named = e.constraint() + u' ' + e.serverMessage();
    if (named.contains(QLatin1String(key), Qt::CaseInsensitive))
        return keyText;
    // The key is tested before the name, so an error that mentions both is reported as a duplicate
    // code. An error that mentions neither falls through to the general insert text below.
    if (named.contains(QLatin1String(name), Qt::CaseInsensitive))
        return nameText;
    return ServerErrorText(DbInsertErrorText(), e);
}

} // namespace

// The discount is taken off once for the whole line, not per unit. The result can be zero or
// negative when the discount reaches the gross; this function does not refuse that, ConfirmClick
// does.
Currency ServiceLineAmount(double quantity, Currency price, Currency discount)
{
    return Currency::fromRaw(srv::lineGross(quantity, price.raw())) - discount;
}

// Reads the active items that fit one kind of invoice, ordered by code. A null group means all
// groups. The inner joins drop an item whose group or unit row does not exist.
engine::ResultSet ReadServiceItems(TFS_Kind kind, const QVariant& group)
{
    // Kinds are stored as digits in text: 0 purchase, 1 sale, 2 both, the same order as the radio
    // buttons of the entry dialog. A sale picker (FS_FO) therefore asks for '1' or '2', any other
    // kind for '0' or '2'.
    engine::Params p{{u"K1"_s, kind == FS_FO ? u"1"_s : u"0"_s}};
    // The group condition only with a group: a bare NULL parameter has no type on PostgreSQL.
    if (!group.isNull())
        p.insert(u"G"_s, group.toInt());
    // The group condition and its parameter G depend on the same isNull test and have to stay in
    // step, otherwise the statement names a parameter that was not given. The result's column
    // names are also the field names that the picker's columns, findRow and chosen() use, so
    // renaming one here means renaming it there.
    return serviceYear().query(uR"sql(
        SELECT K.Ks_Code, K.Ks_Name, G.Ks_GName, U.Name, K.Ks_Desc, K.Ks_PrFo, K.Ks_PrKh, K.Ks_PKarmozd,
            K.Ks_UserCode, K.Ks_GCode
        FROM KalaS K JOIN Ks_Group G ON G.Ks_GCode = K.Ks_GCode JOIN Unit1 U ON U.U_Code1 = K.Ks_UCode
        WHERE K.Ks_IsActive <> 0 AND K.Ks_Kind IN (:K1, '2'))sql"_s +
                                   (group.isNull() ? QString() : u" AND K.Ks_GCode = :G"_s) +
                                   u" ORDER BY K.Ks_Code"_s,
                               p);
}

// ---- The picker

TFSearchKalaS::TFSearchKalaS(TFS_Kind kind, QWidget* parent) : QDialog(parent), FS_Kind(kind)
{
    setObjectName(QLatin1String(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"انتخاب كالاي خدماتي"_s);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Ed_Filter = new QLineEdit(this);
    CxGroup = new QComboBox(this);
    search->addRow(u"نام کالا :"_s, Edit1);
    search->addRow(u"کد کالا :"_s, Edit2);
    search->addRow(u": فيلتــــر"_s, Ed_Filter);
    auto* group = new QHBoxLayout;
    group->addWidget(CxGroup, 1);
    S_KALA = new QToolButton(this);
    S_KALA->setText(u"+"_s);
    S_KALA->setToolTip(u"ايجاد کالاي خدماتي جديد"_s);
    group->addWidget(S_KALA);
    search->addRow(u"گروه کالا :"_s, group);
    layout->addLayout(search);
    using C = gridkit::PickerRows::Column;
    using K = gridkit::PickerRows::Kind;
    m_rows =
        new gridkit::PickerRows({C{u"شرح كالا"_s, u"Ks_Desc"_s}, C{u"مبلغ فروش"_s, u"Ks_PrFo"_s, K::Money},
                                 C{u"مبلغ خريد"_s, u"Ks_PrKh"_s, K::Money}, C{u"گروه كالا"_s, u"Ks_GName"_s},
                                 C{u"نام كالا"_s, u"Ks_Name"_s}, C{u"كد كالا"_s, u"Ks_Code"_s}},
                                this);
    View1 = new QTableView(this);
    View1->setModel(m_rows);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->setSelectionMode(QAbstractItemView::SingleSelection);
    View1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    View1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(View1, 1);
    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"انتخاب"_s, this);
    dxButton1 = new QPushButton(u"انصراف   Esc"_s, this);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    layout->addLayout(buttons);
    resize(760, 460);

    // The blank first entry carries a null value, which reload hands to ReadServiceItems as "no
    // group condition". The list is filled before currentIndexChanged is connected, so adding the
    // first entry does not start a read.
    CxGroup->addItem(QString(), QVariant());
    for (const engine::Row& r :
         serviceYear().query(uR"sql(SELECT Ks_GCode, Ks_GName FROM Ks_Group ORDER BY Ks_GName)sql"_s).rows)
        CxGroup->addItem(r[1].toString(), r[0]);
    // These widgets send their key presses through eventFilter first, which carries the whole
    // keyboard route of the picker.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Ed_Filter, CxGroup, View1})
        w->installEventFilter(this);
    // The two search boxes use textEdited, which only typing raises. The filter box uses
    // textChanged instead, so that clearing it from code also goes through applyFilter.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) { searchBy(u"Ks_Name"_s, t); });
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& t) { searchBy(u"Ks_Code"_s, t); });
    connect(Ed_Filter, &QLineEdit::textChanged, this, &TFSearchKalaS::applyFilter);
    connect(CxGroup, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    connect(View1, &QTableView::doubleClicked, this, &TFSearchKalaS::ChooseClick);
    connect(dxButton2, &QPushButton::clicked, this, &TFSearchKalaS::ChooseClick);
    // Closes with 2, which differs from both QDialog::Accepted (1) and QDialog::Rejected (0). Only
    // a result of 1 means that a row was chosen.
    connect(dxButton1, &QPushButton::clicked, this, [this] { done(2); });
    connect(S_KALA, &QToolButton::clicked, this, &TFSearchKalaS::NewItemClick);
    reload();
}

// Reads the items again for the selected group, puts the typed filter back and then selects a row:
// the one whose code is positionOn, or the first when no code is given.
void TFSearchKalaS::reload(const QString& positionOn)
{
    const QString filter = Ed_Filter->text();
    m_rows->setRows(ReadServiceItems(FS_Kind, CxGroup->currentData()));
    // The filter has to be back in place before findRow runs, because the row number is used on
    // the grid, which shows the filtered rows.
    if (!filter.trimmed().isEmpty())
        m_rows->setPatternFilter(u"Ks_Name"_s, filter);
    // A negative findRow result is raised to row 0. This happens in ordinary use: an item just
    // created as purchase only is not among the rows of a sale picker, so the selection goes to
    // the first row.
    const int row = positionOn.isEmpty() ? 0 : qMax(0, m_rows->findRow(u"Ks_Code"_s, positionOn));
    if (m_rows->rowCount() > 0)
        View1->selectRow(row);
}

// Falls back to the first row when the grid has no current index but does have rows, and gives -1
// only for an empty list.
int TFSearchKalaS::currentRow() const
{
    const QModelIndex i = View1->currentIndex();
    return i.isValid() ? i.row() : (m_rows->rowCount() > 0 ? 0 : -1);
}

// Meant to be read after the dialog has closed with 1: ChooseClick gives that result only when a
// row exists, so the row number is then at least 0.
QVariant TFSearchKalaS::chosen(const QString& field) const
{
    return m_rows->value(currentRow(), field);
}

// Moves the selection without hiding any rows. The scan runs from the top and stops at the first
// value that starts with the text: with codes 100001, 100205 and 100210, typing 1002 selects
// 100205. When nothing matches, or the text is empty, the selection stays where it was.
void TFSearchKalaS::searchBy(const QString& field, const QString& text)
{
    if (text.isEmpty())
        return;
    for (int r = 0; r < m_rows->rowCount(); ++r)
        if (m_rows->value(r, field).toString().startsWith(text, Qt::CaseInsensitive)) {
            View1->selectRow(r);
            return;
        }
}

// Blank text, spaces included, removes the filter; other text is matched against the item name.
// The first row is selected afterwards because the row selected before may no longer be shown.
void TFSearchKalaS::applyFilter(const QString& text)
{
    if (text.trimmed().isEmpty())
        m_rows->clearFilter();
    else
        m_rows->setPatternFilter(u"Ks_Name"_s, text);
    if (m_rows->rowCount() > 0)
        View1->selectRow(0);
}

// Shared end of the button, the double click and Enter in the grid. With no row to choose, it
// tells the user and closes as cancelled, so a caller that gets 1 can rely on a current row.
void TFSearchKalaS::ChooseClick()
{
    if (m_rows->rowCount() > 0 && currentRow() >= 0) {
        done(1);
        return;
    }
    ShowInfoMessage(u"هيچ کالايي براي انتخاب وجود ندارد"_s);
    done(2);
}

// Creates an item in three steps: the access right, the entry dialog, then the New_KalaS
// procedure. The dialog only collects and checks the values; the insert is made here, while the
// dialog object still exists to be read.
void TFSearchKalaS::NewItemClick()
{
    if (!CurrentAccess.F_KalaS.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(noRightText());
        return;
    }
    TFKalaS_NE d(this);
    // OkClick closes with 1, which equals QDialog::Accepted. The cancel button's 2 is a different
    // value and ends here without a write.
    if (ModalRunner::exec(d) != QDialog::Accepted)
        return;
    // An empty note or user code is sent as null further down, not as an empty string, so the two
    // fields reach the procedure as "not given".
    const QString note = d.Ks_Note->text().trimmed(), user = d.Ks_UserCode->text().trimmed();
    // The rate boxes keep their numbers when the tax box is cleared, so the tick decides what is
    // sent. With 9 entered and the box then cleared, both rates go out as 0.0.
    const bool tax = d.Ch_KalaHasTax->isChecked();
    engine::ProcResult r;
    // A failure can arrive in two ways. A broken constraint or another database error is thrown
    // and worded in the catch block; a refusal decided by the procedure itself comes back as a
    // return value and is handled in the switch.
    try {
        r = serviceYear().call(u"New_KalaS;1"_s,
                               {{u"Ks_Code"_s, d.KsCode->text().trimmed()},
                                {u"Ks_Name"_s, d.Ks_Name->text().trimmed()},
                                {u"Ks_UCode"_s, d.LookupUnitS->currentData()},
                                {u"Ks_GCode"_s, d.LookupGroupS->currentData()},
                                {u"Ks_Desc"_s, note.isEmpty() ? QVariant() : QVariant(note)},
                                {u"Ks_PrFO"_s, QVariant::fromValue(moneyOfText(d.Ks_PrFo->text()))},
                                {u"Ks_PrKH"_s, QVariant::fromValue(moneyOfText(d.Ks_PrKh->text()))},
                                {u"Ks_PKarmozd"_s, d.Ks_Porsant->text().trimmed().toDouble()},
                                {u"Ks_CodeUser"_s, user.isEmpty() ? QVariant() : QVariant(user)},
                                {u"Ks_Kind"_s, QString::number(d.kindIndex())},
                                {u"Ks_IsActive"_s, true},
                                {u"Ks_HasTax"_s, tax},
                                {u"Ks_TaxRate"_s, tax ? double(d.Ed_TaxRate->value()) : 0.0},
                                {u"Ks_DutyRate"_s, tax ? double(d.Ed_DutyRate->value()) : 0.0}});
    } catch (const engine::EngineError& e) {
        LogFormError(QLatin1String(kFormName), e);
        ShowInfoMessage(insertErrorText(e, u"کد کالا نمي توان تکراري باشد"_s,
                                        u"نام کالا نمي توان تکراري باشد"_s, "PK_KalaS", "IX_KalaS"));
        return;
    }
    switch (r.returnValue) {
    case srv::ServiceItemCreated:
        // Positions on the code the procedure returns, not on the one the dialog proposed, so the
        // selection follows the code actually reported for the new item.
        reload(r.output(u"Ks_Code"_s).toString());
        return;
    case -8:
        ShowInfoMessage(u"با کد والدي که براي ايجاد کالاي خدماتي استفاده مي شود کارشده است"_s);
        break;
    case srv::ServiceItemUserCodeTaken:
        ShowInfoMessage(u"کد کاربر وارد شده تکراري است. کد کاربر براي کالا نمي توان تکراري باشد"_s);
        break;
    case srv::ServiceItemCodeTaken:
        ShowInfoMessage(u"کد کالاي وارد شده تکراري است. کد کالا نمي توان تکراري باشد"_s);
        break;
    case srv::ServiceItemNameTaken:
        ShowInfoMessage(u"نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد"_s);
        break;
    default:
        ShowInfoMessage(u"خطا در ساخت کالاي جديد"_s);
        break;
    }
    // The refusals above break out of the switch to get here, so the list is read again and shows
    // items recorded since the last read. A thrown error has already returned and leaves the list
    // as it was.
    reload();
}

// Selecting the old filter text lets the first key typed replace it when the picker is shown
// again.
void TFSearchKalaS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Ed_Filter->setFocus();
    Ed_Filter->selectAll();
}

// Handles the keys before the widgets do. Returning true matters for Enter: left alone, it would
// travel from a line edit up to QDialog, which presses the default button and would end the
// picker.
bool TFSearchKalaS::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == View1 && enter) {
        ChooseClick();
        return true;
    }
    // From the name box, Enter goes straight to the grid while Down goes to the code box. The cast
    // gives both arms of the conditional one common type, QWidget*.
    if (watched == Edit1 && (enter || key == Qt::Key_Down)) {
        (enter ? static_cast<QWidget*>(View1) : Edit2)->setFocus();
        return true;
    }
    if ((watched == Edit2 || watched == Ed_Filter) && (enter || key == Qt::Key_Down)) {
        // Applies the filter once more on Enter and thereby selects the first matching row, so the
        // grid receives the focus on a row that fits the text.
        if (watched == Ed_Filter && enter && !Ed_Filter->text().trimmed().isEmpty())
            applyFilter(Ed_Filter->text());
        View1->setFocus();
        return true;
    }
    // Delete empties the whole filter box instead of removing one character. clear() already lifts
    // the filter through applyFilter; reload then fetches the rows again from the server.
    if (watched == Ed_Filter && key == Qt::Key_Delete) {
        Ed_Filter->clear();
        reload();
        return true;
    }
    // Index 0 is the blank entry. With a real group chosen, Enter goes to the grid; without one it
    // goes to the name search.
    if (watched == CxGroup && enter) {
        (CxGroup->currentIndex() > 0 ? static_cast<QWidget*>(View1) : Edit1)->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// ---- The entry dialog

TFKalaS_NE::TFKalaS_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QLatin1String(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"ايجاد و اصلاح كالاي خدماتي"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    KsCode = new QLineEdit(this);
    // The user cannot type a code: the constructor fills the field with the one the server
    // proposes, and an empty field means that no code was left.
    KsCode->setEnabled(false);
    KsCode->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{6}"_s), KsCode));
    form->addRow(u"كد كالا :"_s, KsCode);
    auto* group = new QHBoxLayout;
    LookupGroupS = new QComboBox(this);
    Label4 = new QLabel(this);
    S_GROUP = new QToolButton(this);
    S_GROUP->setText(u"+"_s);
    S_GROUP->setToolTip(u"ايجاد گروه جديد"_s);
    group->addWidget(LookupGroupS, 1);
    group->addWidget(Label4);
    group->addWidget(S_GROUP);
    form->addRow(u"گروه كالا :"_s, group);
    Ks_UserCode = new QLineEdit(this);
    // QLineEdit cuts longer text at the end, not at the start. Setting the whole code 100234 would
    // leave 10023, which is why the constructor passes only its last five digits, 00234.
    Ks_UserCode->setMaxLength(5);
    form->addRow(u"كد كاربر :"_s, Ks_UserCode);
    auto* unit = new QHBoxLayout;
    LookupUnitS = new QComboBox(this);
    SP_Unit = new QToolButton(this);
    SP_Unit->setText(u"+"_s);
    SP_Unit->setToolTip(u"ايجاد واحد جديد"_s);
    unit->addWidget(LookupUnitS, 1);
    unit->addWidget(SP_Unit);
    form->addRow(u"واحد كالا :"_s, unit);
    Ks_Name = new QLineEdit(this);
    Ks_Name->setMaxLength(52);
    form->addRow(u"نام كالا :"_s, Ks_Name);
    Ks_Note = new QLineEdit(this);
    Ks_Note->setMaxLength(52);
    form->addRow(u"شرح كالا :"_s, Ks_Note);
    layout->addLayout(form);

    auto* kinds = new QGroupBox(u"  نوع كالا  "_s, this);
    auto* kindRow = new QHBoxLayout(kinds);
    // The position in this array is the kind itself: 0 purchase, 1 sale, 2 both. kindIndex returns
    // it, NewItemClick stores it and ReadServiceItems selects by it, so the captions cannot be
    // reordered alone.
    const char* const kindCaptions[] = {"&خريد خدمات", "&فروش خدمات", "&هردو"};
    for (int i = 0; i < 3; ++i) {
        Ks_Kind[i] = new QRadioButton(QString::fromUtf8(kindCaptions[i]), kinds);
        kindRow->addWidget(Ks_Kind[i]);
        // Each change of kind raises toggled twice, once for the button going off and once for the
        // one going on. Only the second is acted on.
        connect(Ks_Kind[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                kindChanged();
        });
    }
    layout->addWidget(kinds);

    auto* taxes = new QFormLayout;
    Ch_KalaHasTax = new QCheckBox(u"تعريف درصد ماليات و عوارض"_s, this);
    taxes->addRow(Ch_KalaHasTax);
    Ed_TaxRate = new QSpinBox(this);
    Ed_DutyRate = new QSpinBox(this);
    // Whole percentages from 0 to 100. Both boxes start disabled to match the unticked tax box,
    // and the toggled handler below keeps them in step with it.
    for (QSpinBox* s : {Ed_TaxRate, Ed_DutyRate}) {
        s->setRange(0, 100);
        s->setEnabled(false);
    }
    taxes->addRow(u"درصد ماليات  بر ارزش افزوده :"_s, Ed_TaxRate);
    taxes->addRow(u"درصد عوارض :"_s, Ed_DutyRate);
    Ks_Porsant = new QLineEdit(u"0"_s, this);
    taxes->addRow(u"درصد پورسانت پرسنل هنگام خريــد و فروش کـــالا :"_s, Ks_Porsant);
    Ks_PrFo = new QLineEdit(u"0"_s, this);
    Ks_PrKh = new QLineEdit(u"0"_s, this);
    taxes->addRow(u"بهاي فروش كالا :"_s, Ks_PrFo);
    taxes->addRow(u"بهاي خريــد كالا :"_s, Ks_PrKh);
    layout->addLayout(taxes);
    connect(Ch_KalaHasTax, &QCheckBox::toggled, this, [this](bool on) {
        Ed_TaxRate->setEnabled(on);
        Ed_DutyRate->setEnabled(on);
    });

    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تاييد    Ctrl+S"_s, this);
    dxButton1 = new QPushButton(u"انصراف    Esc"_s, this);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    layout->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, &TFKalaS_NE::OkClick);
    connect(dxButton1, &QPushButton::clicked, this, [this] { done(2); });
    connect(S_GROUP, &QToolButton::clicked, this, &TFKalaS_NE::NewGroupClick);
    connect(SP_Unit, &QToolButton::clicked, this, &TFKalaS_NE::NewUnitClick);
    connect(LookupGroupS, &QComboBox::currentIndexChanged, this,
            [this] { Label4->setText(LookupGroupS->currentData().toString()); });
    // Closing the group list on a value goes on to the user code.
    connect(LookupGroupS, &QComboBox::activated, this, [this] {
        // activated comes from a choice made by the user, so the selection that loadGroups makes
        // from code does not move the focus. Choosing the blank entry keeps the focus on the list.
        if (!LookupGroupS->currentData().isNull())
            enterNext(LookupGroupS);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{LookupGroupS, Ks_UserCode, LookupUnitS, Ks_Name, Ks_Note,
                                                      Ch_KalaHasTax, Ed_TaxRate, Ed_DutyRate, Ks_Porsant,
                                                      Ks_PrFo, Ks_PrKh})
        w->installEventFilter(this);

    loadGroups();
    loadUnits();
    // Has to come after the price fields exist: checking the button raises toggled, and
    // kindChanged then writes to both of them.
    Ks_Kind[2]->setChecked(true);
    const QString code = serviceYear()
                             .call(u"Last_KalaS_Code;1"_s, {{u"LastCode"_s, QString()}})
                             .output(u"LastCode"_s)
                             .toString();
    // The procedure answers 000000 when no code is left. KsCode then stays empty, and two other
    // places depend on that: showEvent leaves the focus on cancel, and OkClick refuses because the
    // length is not 6.
    if (code == u"000000"_s) {
        ShowInfoMessage(
            u"کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد کالاي خدماتي ايجاد کنيد"_s);
        dxButton1->setFocus();
    } else {
        KsCode->setText(code);
        // The user code takes the code's last five digits (it holds five).
        Ks_UserCode->setText(code.right(5));
    }
}

// Refills the groups and selects the given code. A null code selects the blank entry, and so does
// a code that is not in the list, because findData gives -1 and qMax lifts it to 0.
void TFKalaS_NE::loadGroups(const QVariant& select)
{
    // Keeps clear, addItem and setCurrentIndex from raising currentIndexChanged for each
    // intermediate state. The label beside the list gets no signal either, so the last line of the
    // method sets it directly.
    const QSignalBlocker quiet(LookupGroupS);
    LookupGroupS->clear();
    LookupGroupS->addItem(QString(), QVariant());
    for (const engine::Row& r :
         serviceYear().query(uR"sql(SELECT Ks_GCode, Ks_GName FROM Ks_Group ORDER BY Ks_GName)sql"_s).rows)
        LookupGroupS->addItem(r[1].toString(), r[0]);
    LookupGroupS->setCurrentIndex(select.isNull() ? 0 : qMax(0, LookupGroupS->findData(select)));
    Label4->setText(LookupGroupS->currentData().toString());
}

// Works like loadGroups, with the same fallback to the blank entry. It blocks no signals because
// the constructor connects nothing to the unit list.
void TFKalaS_NE::loadUnits(const QVariant& select)
{
    LookupUnitS->clear();
    LookupUnitS->addItem(QString(), QVariant());
    for (const engine::Row& r :
         serviceYear().query(uR"sql(SELECT U_Code1, Name FROM Unit1 ORDER BY Name)sql"_s).rows)
        LookupUnitS->addItem(r[1].toString(), r[0]);
    LookupUnitS->setCurrentIndex(select.isNull() ? 0 : qMax(0, LookupUnitS->findData(select)));
}

int TFKalaS_NE::kindIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (Ks_Kind[i]->isChecked())
            return i;
    // Covers the state in which no button is checked yet and treats it as "both".
    return 2;
}

// Both prices go back to 0 and are enabled first, then the one that does not fit the kind is
// disabled. A price typed before the change is lost on purpose of the reset: 500 entered as sale
// price under "sale" becomes 0 when the user switches to "both".
void TFKalaS_NE::kindChanged()
{
    for (QLineEdit* e : {Ks_PrFo, Ks_PrKh}) {
        e->setText(u"0"_s);
        e->setEnabled(true);
    }
    const int kind = kindIndex();
    if (kind == 0)
        Ks_PrFo->setEnabled(false);
    else if (kind == 1)
        Ks_PrKh->setEnabled(false);
}

// Checks the fields one after another and stops at the first that fails, with a message and,
// except for the code, the focus on the field to correct. Nothing is written to the database here;
// closing with 1 tells NewItemClick to do it.
bool TFKalaS_NE::OkClick()
{
    if (LookupGroupS->currentData().isNull()) {
        ShowInfoMessage(u"گروه کالاي خدماتي را انتخاب نماييد"_s);
        LookupGroupS->setFocus();
        LookupGroupS->showPopup();
        return false;
    }
    // The code field is disabled, so this normally fails only when the constructor found no free
    // code.
    if (KsCode->text().size() != 6) {
        ShowInfoMessage(u"براي صحت عملکرد برنامه بايد طول کد کالا 6 کاراکتر در نظر گرفته شود"_s);
        return false;
    }
    if (Ks_Name->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"نام کالا را وارد نماييد"_s, Ks_Name);
        return false;
    }
    if (LookupUnitS->currentData().isNull()) {
        ShowInfoMessage(u"واحد کالا را انتخاب نماييد"_s);
        LookupUnitS->setFocus();
        LookupUnitS->showPopup();
        return false;
    }
    // Ticking the tax box demands at least one rate above zero. 9 and 0 is accepted, 0 and 0 is
    // not.
    if (Ch_KalaHasTax->isChecked() && Ed_TaxRate->value() == 0 && Ed_DutyRate->value() == 0) {
        ShowInfoAndFocus(u"شما گزينه تعريف درصد عوارض و ماليات را انتخاب كرده ايد . لطفا درصد ماليات و يا "
                         u"عوارض بر روي كالا را وارد كنيد."_s,
                         Ed_TaxRate);
        return false;
    }
    // Zero is accepted for both prices, which kindChanged depends on: it leaves the price that
    // does not apply at 0.
    if (moneyOfText(Ks_PrKh->text()).isNegative()) {
        ShowInfoAndFocus(u"بهاي خريد كالا نمي توان كوچكتر از صفر باشد"_s, Ks_PrKh);
        return false;
    }
    if (moneyOfText(Ks_PrFo->text()).isNegative()) {
        ShowInfoAndFocus(u"بهاي فروش كالا نمي توان كوچكتر از صفر باشد"_s, Ks_PrFo);
        return false;
    }
    done(1);
    return true;
}

// Asks for the name on the shared form, records the group and selects it in the list. The page
// belongs to the form, so its text has to be read while the form is still in scope.
void TFKalaS_NE::NewGroupClick()
{
    if (!CurrentAccess.F_GroupS.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(noRightText());
        return;
    }
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"ايجاد گروه كالاي خدماتي"_s);
    Tb_GroupS& page = form.selectPage<Tb_GroupS>();
    if (form.showModal() != MrShareAccept)
        return;
    engine::ProcResult r;
    try {
        // The group code goes in as null and is read back from the same parameter after the call,
        // as the code to select.
        r = serviceYear().call(u"New_KalaS_Group;1"_s, {{u"Ks_GName"_s, page.Name_GroupS->text().trimmed()},
                                                        {u"Ks_GCode"_s, QVariant()}});
    } catch (const engine::EngineError& e) {
        LogFormError(QLatin1String(kFormName), e);
        ShowInfoMessage(insertErrorText(e, u"کد گروه كالاي خدماتي نمي توان تکراري باشد"_s,
                                        u"نام گروه كالاي خدماتي نمي توان تکراري باشد"_s, "PK_Ks_Group",
                                        "IX_Ks_Group"));
        return;
    }
    // The return value here is only a status; the new code travels separately in the output
    // parameter. The unit procedure in NewUnitClick does it differently.
    switch (r.returnValue) {
    case srv::ServiceGroupCreated:
        ShowInfoMessage(u"گروه كالاي خدماتي شما به درستي ايجاد شد"_s);
        // The list has to be read again before the code can be selected, since the new group is
        // not in it yet. The popup is then opened so that the user can confirm the choice, which
        // moves the focus on.
        loadGroups(r.output(u"Ks_GCode"_s));
        LookupGroupS->showPopup();
        break;
    case srv::ServiceGroupsExhausted:
        ShowInfoMessage(
            u"تعداد گروه هاي شما زياد شده است. کد گروه كالاي خدماتي نمي توان بيش از 10000 باشد"_s);
        break;
    case srv::ServiceGroupNameTaken:
        ShowInfoMessage(u"نام گروه كالاي خدماتي تکراري است"_s);
        break;
    case srv::ServiceGroupCodeTaken:
        ShowInfoMessage(u"کد گروه كالاي خدماتي داده شده به برنامه تکراري است"_s);
        break;
    default:
        // The shared database-error text with the code.
        ShowInfoMessage(DbOperationErrorText() + u"\r"_s + QString::number(r.returnValue));
        break;
    }
}

// Follows the same steps as NewGroupClick, but for units and with the right for units.
void TFKalaS_NE::NewUnitClick()
{
    if (!CurrentAccess.F_Unit.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(noRightText());
        return;
    }
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"ايجاد واحد"_s);
    Tb_Unit& page = form.selectPage<Tb_Unit>();
    if (form.showModal() != MrShareAccept)
        return;
    // The unit procedure takes the code inside its own transaction (two workstations never share one).
    engine::ProcResult r;
    try {
        r = serviceYear().call(u"New_Unit;1"_s, {{u"Sn_UnitID"_s, 0},
                                                 {u"U_Name"_s, page.NAME_UNIT->text().trimmed()},
                                                 {u"U_PointFlag"_s, page.RzRadioButton2->isChecked()},
                                                 {u"Tax_UnitID"_s, page.Cx_TaxCode->text().trimmed()}});
    } catch (const engine::EngineError& e) {
        LogFormError(QLatin1String(kFormName), e);
        ShowInfoMessage(insertErrorText(e, u"کد واحد نمي توان تکراري باشد"_s,
                                        u"نام واحد نمي توان تکراري باشد"_s, "PK_Unit1", "IX_Unit1"));
        return;
    }
    // One number carries both outcomes: a negative value is a refusal, anything else is the code
    // of the new unit. It is therefore tested before loadUnits uses it for the selection.
    if (r.returnValue < 0) {
        ShowInfoMessage(u"نام واحد نمي توان تکراري باشد"_s);
        return;
    }
    ShowInfoMessage(u"واحد جديد با موفقيت ايجاد شد"_s);
    loadUnits(r.returnValue);
    LookupUnitS->showPopup();
}

// Moves the focus to the next usable field in the order of entry and returns it, or null when
// there is none. With the tax box unticked, Enter on it skips both rates and lands on Ks_Porsant;
// for a purchase item the next step skips the disabled sale price and lands on Ks_PrKh.
QWidget* TFKalaS_NE::enterNext(QWidget* from)
{
    const QList<QWidget*> order{LookupGroupS, Ks_UserCode, LookupUnitS, Ks_Name,  Ks_Note, Ch_KalaHasTax,
                                Ed_TaxRate,   Ed_DutyRate, Ks_Porsant,  Ks_PrFo,  Ks_PrKh, dxButton2};
    // indexOf gives -1 for a widget that is not in the list, so i starts at 0 and the i > 0 test
    // keeps the loop from running at all.
    for (qsizetype i = order.indexOf(from) + 1; i > 0 && i < order.size(); ++i) {
        QWidget* w = order[i];
        if (!w->isEnabled() || ((w == Ed_TaxRate || w == Ed_DutyRate) && !Ch_KalaHasTax->isChecked()))
            continue;
        w->setFocus();
        if (w == LookupUnitS)
            LookupUnitS->showPopup();
        return w;
    }
    return nullptr;
}

// Sets the first focus each time the dialog is shown: the group list, opened, while no group is
// chosen, otherwise the user code with the cursor after its last digit.
void TFKalaS_NE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (KsCode->text().isEmpty()) // no code left: the focus stays on cancel
        return;
    if (LookupGroupS->isEnabled() && LookupGroupS->currentData().isNull()) {
        LookupGroupS->setFocus();
        LookupGroupS->showPopup();
    } else {
        Ks_UserCode->setFocus();
        Ks_UserCode->end(false);
    }
}

// Enter moves to the next field instead of reaching QDialog, where it would press the default
// button and confirm a half-filled entry.
bool TFKalaS_NE::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != dxButton2) {
            // The cast holds because the constructor installs this filter on widgets only.
            enterNext(static_cast<QWidget*>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TFKalaS_NE::keyPressEvent(QKeyEvent* e)
{
    // The modifiers must equal Ctrl exactly, so Ctrl+Shift+S does not confirm.
    if (e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier) {
        OkClick();
        return;
    }
    // Esc is taken before QDialog sees it and goes through close() with the flag set, so that
    // closeEvent can tell it from other ways of closing and ask first.
    if (e->key() == Qt::Key_Escape) {
        m_escape = true;
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFKalaS_NE::closeEvent(QCloseEvent* e)
{
    // The question appears only for Esc and only when a name has been typed. With a blank name,
    // the dialog closes without asking.
    if (m_escape && !Ks_Name->text().trimmed().isEmpty() &&
        AskMessage(u"تغييرات شما اعمال نشده است.\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s,
                   MsgConfirmation, MbYesNo) != MrYes) {
        // The flag is withdrawn when the user stays; otherwise a later close by other means would
        // be taken for Esc and ask again.
        m_escape = false;
        e->ignore();
        return;
    }
    if (m_escape)
        setResult(3);
    QDialog::closeEvent(e);
}

// ---- The line dialog

TFSelectKalaS::TFSelectKalaS(TFS_Kind k, QWidget* parent) : QDialog(parent), kind(k)
{
    setObjectName(QLatin1String(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"خدمات"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Ks_Code = new QLabel(this);
    Ks_Name = new QLabel(this);
    Ks_Unit = new QLabel(this);
    Ks_PrKh = new QLabel(this);
    Ks_PrFo = new QLabel(this);
    form->addRow(u"كد كالا :"_s, Ks_Code);
    form->addRow(u"نام كالا :"_s, Ks_Name);
    form->addRow(u"واحد :"_s, Ks_Unit);
    form->addRow(u"مبلغ خريد :"_s, Ks_PrKh);
    form->addRow(u"مبلغ فروش :"_s, Ks_PrFo);
    auto* note = new QHBoxLayout;
    Ks_Note = new QLineEdit(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(u"..."_s);
    note->addWidget(Ks_Note, 1);
    note->addWidget(SpeedButton1);
    form->addRow(u"شـرح:"_s, note);
    Ks_Qty = new QLineEdit(this);
    // Allows digits with at most three decimals and no sign: 2.125 can be typed, 2.1255 and -1
    // cannot. Validators restrict typing only, not setText, so ConfirmClick still checks the
    // values.
    Ks_Qty->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*\\.?\\d{0,3}"_s), Ks_Qty));
    Ks_Price = new QLineEdit(this);
    Ks_Takhfif = new QLineEdit(this);
    for (QLineEdit* e : {Ks_Price, Ks_Takhfif})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), e));
    for (QLineEdit* e : {Ks_Qty, Ks_Price, Ks_Takhfif})
        e->setLayoutDirection(Qt::LeftToRight);
    form->addRow(u"تعداد :"_s, Ks_Qty);
    form->addRow(u"مبــلغ:"_s, Ks_Price);
    form->addRow(u"تخفيف:"_s, Ks_Takhfif);
    T_MABLAGH_KOL = new QLineEdit(this);
    T_MABLAGH_KOL->setReadOnly(true);
    form->addRow(u"جمع مبلغ :"_s, T_MABLAGH_KOL);
    Ks_Desc = new QPlainTextEdit(this);
    Ks_Desc->setFixedHeight(60);
    form->addRow(u"توضيـح"_s, Ks_Desc);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    dxButton3 = new QPushButton(u"قبول"_s, this);
    dxButton5 = new QPushButton(u"انصراف"_s, this);
    buttons->addWidget(dxButton3);
    buttons->addWidget(dxButton5);
    layout->addLayout(buttons);
    for (QWidget* w : std::initializer_list<QWidget*>{Ks_Qty, Ks_Price, Ks_Takhfif, Ks_Note, Ks_Desc})
        w->installEventFilter(this);
    // textChanged also reports values set from code, so the total follows a line that is loaded
    // into the fields as well as one that is typed.
    for (QLineEdit* e : {Ks_Qty, Ks_Price, Ks_Takhfif})
        connect(e, &QLineEdit::textChanged, this, &TFSelectKalaS::recompute);
    connect(Ks_Note, &QLineEdit::textChanged, this, &TFSelectKalaS::noteChanged);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFSelectKalaS::pickDescription);
    connect(dxButton3, &QPushButton::clicked, this, &TFSelectKalaS::ConfirmClick);
    connect(dxButton5, &QPushButton::clicked, this, [this] { done(2); });
    // Fills the total for the empty fields, since no change has been signalled yet.
    recompute();
}

// Empty or unreadable text gives 0, which ConfirmClick refuses as a missing quantity.
double TFSelectKalaS::quantity() const
{
    return Ks_Qty->text().trimmed().toDouble();
}

Currency TFSelectKalaS::price() const
{
    return moneyOfText(Ks_Price->text());
}

Currency TFSelectKalaS::discount() const
{
    return moneyOfText(Ks_Takhfif->text());
}

// Calculated from the three entry fields at each call. The total box is only a display and is not
// read back.
Currency TFSelectKalaS::amount() const
{
    return ServiceLineAmount(quantity(), price(), discount());
}

void TFSelectKalaS::recompute()
{
    T_MABLAGH_KOL->setText(amount().formatGrouped());
}

// Checks quantity, price, discount, total and description in that order, and closes with 1 only
// when all of them pass. A false result leaves the dialog open with the focus on a field to
// correct.
bool TFSelectKalaS::ConfirmClick()
{
    if (quantity() == 0) {
        ShowInfoAndFocus(u"لطفا\" تعداد يا مقدار کالا را وارد نماييد"_s, Ks_Qty);
        return false;
    }
    if (quantity() < 0) {
        ShowInfoAndFocus(u"لطفاً مقدار کالاي انتخابي جهت فاکتور را تصحيح نماييد\rاين مقدار بايد بزرگتر از صفر "
                         u"باشد"_s,
                         Ks_Qty);
        return false;
    }
    if (price() <= Currency()) {
        ShowInfoAndFocus(u"قيمت کالا نمي توان کوچکتر يا برابر با صفر باشد"_s, Ks_Price);
        return false;
    }
    if (discount().isNegative()) {
        ShowInfoAndFocus(u"مبلغ تخفيف نمي توان کوچکتر از صفر باشد"_s, Ks_Takhfif);
        return false;
    }
    // Compares the total after discount, so it catches a discount that uses up the line: with a
    // gross of 1000, a discount of 1000 is refused and 999 passes.
    if (amount() <= Currency()) {
        ShowInfoAndFocus(u"مبلغ تخفيف نمي توان بيشتر يا برابر با مبلغ كالا باشد"_s, Ks_Price);
        return false;
    }
    if (Ks_Note->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"شرح خدمات را وارد کنيد."_s, Ks_Note);
        return false;
    }
    done(1);
    return true;
}

// Writes the description without starting the completion. setText raises textChanged at once, and
// noteChanged sees the flag and leaves.
void TFSelectKalaS::setNote(const QString& text)
{
    edFromCode = true;
    Ks_Note->setText(text);
    // Needed when the new text equals the old one: QLineEdit then raises no signal, noteChanged
    // does not reset the flag, and the next typed letter would go without completion.
    edFromCode = false;
}

// The typed text completed from the defined descriptions of the invoice's kind (kind 5; type 1 purchase,
// 2 sale), the completed part selected.
void TFSelectKalaS::noteChanged()
{
    if (edFromCode) {
        edFromCode = false;
        return;
    }
    const QString text = Ks_Note->text();
    if (text.isEmpty() || !FDM2)
        return;
    const QString found = FDM2->Search(text, 5, kind == FS_KH ? 1 : 2, u"Note"_s);
    // The found text is used only if it continues exactly what was typed, upper and lower case
    // included, so the user's own letters are not changed.
    if (found.size() > text.size() && found.startsWith(text)) {
        setNote(found);
        // The added part is selected so that the next key replaces it. If "ab" is typed and
        // "abcdef" is found, the selection starts at 2 and covers 4 characters; typing on
        // overwrites "cdef".
        Ks_Note->setSelection(int(text.size()), int(found.size() - text.size()));
    }
}

// Serves the Insert key in the description. A number is looked up as the number of a defined
// description and replaced by its text; if none is found, the number stays. Empty or other text
// opens the list of defined values instead.
void TFSelectKalaS::noteInsert()
{
    const QString text = Ks_Note->text().trimmed();
    bool numeric = false;
    text.toDouble(&numeric);
    if (!text.isEmpty() && numeric && IsNumericText(text)) {
        if (FDM2) {
            const QString found = FDM2->Search(text, 5, kind == FS_KH ? 1 : 2, u"Num"_s);
            if (!found.isEmpty())
                setNote(found);
        }
        Ks_Note->end(false);
        return;
    }
    pickDescription();
}

void TFSelectKalaS::pickDescription()
{
    // DFT_Kh_Khadamat (6) or DFT_Fo_Khadamat (7) of the defined values.
    const QVariant chosen =
        CallFormOperation(kPickDefinedValueOperation, {kind == FS_KH ? 6 : 7, Ks_Note->text(),
                                                       QVariant::fromValue(static_cast<QObject*>(this))});
    // A null answer means that nothing was picked, and the present description stays untouched.
    if (chosen.isNull())
        return;
    setNote(chosen.toString());
    Ks_Note->setFocus();
    Ks_Note->end(false);
}

void TFSelectKalaS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Ks_Qty->setFocus();
}

// Carries the keyboard route of the line: Enter goes from description to quantity, price and
// discount, and from the discount it confirms the line.
bool TFSelectKalaS::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Comes before the checks by field, so F6 reaches the long description from each of the
    // filtered fields.
    if (k->key() == Qt::Key_F6) {
        Ks_Desc->setFocus();
        return true;
    }
    if (watched == Ks_Qty && (enter || k->key() == Qt::Key_Up)) {
        (enter ? Ks_Price : Ks_Note)->setFocus();
        return true;
    }
    if (watched == Ks_Price && enter) {
        Ks_Takhfif->setFocus();
        return true;
    }
    if (watched == Ks_Takhfif && enter) {
        ConfirmClick();
        return true;
    }
    if (watched == Ks_Note) {
        if (enter) {
            Ks_Qty->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            noteInsert();
            return true;
        }
        // Without this, deleting the selected rest of a completion would bring it straight back:
        // "abcdef" shrinks to "ab", which would be completed again. The key itself is not
        // consumed, so the line edit still carries out the deletion.
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace)
            edFromCode = true; // no completion for the deleting change
    }
    // Down leaves the text box for the confirm button. Enter is not handled for this field, so it
    // still starts a new line in the text.
    if (watched == Ks_Desc && k->key() == Qt::Key_Down) {
        dxButton3->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace invoices
