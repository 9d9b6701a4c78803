/*
 * Builds the form that lists received or paid money lines, and turns its choices into one server
 * query. The constructor creates the widgets, builds the row model and ends in KindChanged(), so
 * the first list is read while the form is being made. From then on a click on the direction, line
 * kind or date kind, a chosen party, F5, or Enter in the end date or amount box leads to
 * Compute(), which replaces the model's rows. DirectionChanged() rebuilds the model and then goes
 * through KindChanged(), which sets the visible columns before computing. Printing and the details
 * panel read the same model that the grid shows.
 */
#include "URep_Vajh.h"

#include "MoneyListRules.h"
#include "ReportFrame.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// One name serves as the widget's object name, the grid menu's form name and the form name given
// to the export, so the three stay equal.
const QString kRepVajhForm = u"FRep_Vajh"_s;

// Each button's id is its index in items, so checkedId() gives the position of the choice
// directly. All the radio buttons share one parent widget; it is the separate QButtonGroup that
// keeps a click in one set from unchecking another. The checked argument must be a valid index,
// because button() returns null for an unknown id.
QButtonGroup* radioGroup(QWidget* parent, QBoxLayout* into, const QString& title, const QStringList& items,
                         int checked)
{
    auto* group = new QButtonGroup(parent);
    into->addWidget(new QLabel(title, parent));
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), parent);
        group->addButton(b, i);
        into->addWidget(b);
    }
    group->button(checked)->setChecked(true);
    return group;
}

QLineEdit* detailBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

} // namespace

// The order matters here: buildModel() reads Rz_Kind and fills cxGrid1, so both must exist before
// it runs, and KindChanged() needs the model, the panel and every choice group. With
// WA_DeleteOnClose the form destroys itself when closed, so a caller must not use its pointer
// after that.
TFRep_Vajh::TFRep_Vajh(TMSConnection* connection, QWidget* owner) : QWidget(owner), m_connection(connection)
{
    setObjectName(kRepVajhForm);
    setWindowTitle(u"گزارش وجوه دريافتي و پرداختي"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    E_AzDate = new QLineEdit(this);
    E_TaDate = new QLineEdit(this);
    // The mask goes on before the default dates are set, so they are fitted to it. In a Qt mask 9
    // is a required digit and 0 an optional one, so the year and month must be complete while the
    // day may be left short.
    for (QLineEdit* box : {E_AzDate, E_TaDate})
        box->setInputMask(u"9999/99/00; "_s);
    const ReportDates defaults = defaultReportDates(ReportOptions::Financial);
    E_AzDate->setText(defaults.from);
    E_TaDate->setText(defaults.to);
    E_Price = new QLineEdit(this);
    L_GName = new QLabel(this);
    auto* pick = new QPushButton(u"..."_s, this);
    pick->setToolTip(u"Ctrl+F3"_s);
    dates->addWidget(new QLabel(u"از تاريخ:"_s, this));
    dates->addWidget(E_AzDate);
    dates->addWidget(new QLabel(u"تا تاريخ:"_s, this));
    dates->addWidget(E_TaDate);
    dates->addWidget(new QLabel(u"مبلغ :"_s, this));
    dates->addWidget(E_Price);
    dates->addWidget(new QLabel(u" طرف حساب"_s, this));
    dates->addWidget(new QLabel(u"از نام حساب:"_s, this));
    dates->addWidget(L_GName, 1);
    dates->addWidget(pick);
    root->addLayout(dates);
    auto* choices = new QHBoxLayout;
    Rz_Kind = radioGroup(this, choices, u"انتخاب نوع وجه"_s, {u"وجوه دريافتي"_s, u"وجوه پرداختي"_s}, 0);
    Rz_VKind = radioGroup(
        this, choices, QString(),
        {u"همه وجوه"_s, u"وجوه نقدي"_s, u"وجوه مدتي"_s, u"وجوه عودتي"_s, u"وجوه وصولي"_s, u"وجوه اعتباري"_s},
        0);
    RzPrice = radioGroup(this, choices, u" مبلغ وجه "_s,
                         {u"کوچکتر و مساوي با"_s, u"برابر با    "_s, u"بزرگتر و مساوي با"_s}, 1);
    Rz_Date = radioGroup(this, choices, u"محدوده تاريخ  "_s, {u"تاریخ سررسید"_s, u"تاریخ دریافت"_s}, 0);
    root->addLayout(choices);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    root->addWidget(cxGrid1, 1);
    Panel = new QWidget(this);
    auto* panel = new QGridLayout(Panel);
    panel->setContentsMargins(0, 0, 0, 0);
    E_Note = detailBox(Panel);
    E_OzName = detailBox(Panel);
    E_UserCode = detailBox(Panel);
    E_OzCode = detailBox(Panel);
    E_City = detailBox(Panel);
    E_Jary = detailBox(Panel);
    panel->addWidget(new QLabel(u"توضيحات :"_s, Panel), 0, 0);
    panel->addWidget(E_Note, 0, 1, 1, 5);
    int column = 0;
    for (const auto& [caption, box] :
         {std::pair{u"نام شعبه :"_s, E_OzName}, std::pair{u"پشت نويس :"_s, E_UserCode},
          std::pair{u"کد شعبه :"_s, E_OzCode}, std::pair{u"شهر:"_s, E_City}, std::pair{u"جاري:"_s, E_Jary}}) {
        // The buddy is more than a keyboard aid: KindChanged() hides exactly those labels of Panel
        // that have one. The note's label has none and therefore stays visible. Label and box take
        // one column each, so the five pairs fill columns 0 to 9 of the second row.
        auto* label = new QLabel(caption, Panel);
        label->setBuddy(box);
        panel->addWidget(label, 1, column++);
        panel->addWidget(box, 1, column++);
    }
    root->addWidget(Panel);
    auto* buttons = new QHBoxLayout;
    BtnCompute = new QPushButton(u"محاسبه مقادیر   F5"_s, this);
    BtnPrint = new QToolButton(this);
    BtnPrint->setText(u" چاپ گزارش Ctrl+P"_s);
    auto* clear = new QPushButton(u"مشاهده تمام موارد - حذف محدوده ها"_s, this);
    buttons->addWidget(BtnCompute);
    buttons->addWidget(clear);
    buttons->addWidget(BtnPrint);
    root->addLayout(buttons);
    buildModel();

    gridkit::GridMenuSpec menu;
    menu.formName = kRepVajhForm;
    // The name is worked out when the menu asks for it, so it follows the direction chosen at that
    // moment.
    menu.proposedName = [this] { return SafeFileNameText(exportTitle()); };
    gridkit::installGridMenu(*cxGrid1, menu);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { Export(int(f)); });
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearRanges(); });
    connect(pick, &QPushButton::clicked, this, [this] { ChooseParty(); });
    // idClicked reports user clicks only, not setChecked() calls from code. RzPrice is not
    // connected at all: a new comparison takes effect at the next compute, for instance Enter in
    // the amount box or F5.
    connect(Rz_Kind, &QButtonGroup::idClicked, this, [this] { DirectionChanged(); });
    connect(Rz_VKind, &QButtonGroup::idClicked, this, [this] { KindChanged(); });
    connect(Rz_Date, &QButtonGroup::idClicked, this, [this] { Compute(); });
    // With an input mask set, QLineEdit emits returnPressed only when the text satisfies the mask,
    // so Enter on a half-typed date does nothing.
    connect(E_TaDate, &QLineEdit::returnPressed, this, [this] { Compute(); });
    connect(E_Price, &QLineEdit::returnPressed, this, [this] { Compute(); });
    connect(E_AzDate, &QLineEdit::returnPressed, this, [this] { E_TaDate->setFocus(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, Qt::Key_F2, [this] { ChooseParty(); });
    addFormShortcut(this, Qt::Key_F4, [this] { E_AzDate->setFocus(); });
    addFormShortcut(this, Qt::Key_F6, [this] { E_Price->setFocus(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    // Inside an MDI area the surrounding subwindow has to be closed; closing just this widget
    // would leave its frame behind.
    addFormShortcut(this, Qt::Key_Escape, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    gridkit::applyCurrentGridStyle(*this);
    // Money received is the initial direction.
    Rz_VKind->button(4)->setEnabled(false);
    KindChanged();
}

// The captions of the four account columns depend on the direction and are handed to the model at
// construction, so a change of direction needs a new model. Both callers run KindChanged()
// afterwards, which sets the visibility of the columns that depend on the line kind.
void TFRep_Vajh::buildModel()
{
    const QStringList captions = moneyAccountCaptions(Rz_Kind->checkedId());
    auto* rows = new ReportRows({{u"Ch_No"_s, u"شماره"_s, ReportRows::Kind::Code},
                                 {u"V_Price"_s, u"مبلغ"_s, ReportRows::Kind::Money},
                                 {u"V_Desc"_s, u"شرح"_s, ReportRows::Kind::Text},
                                 {u"V_ShDate"_s, u"تاريخ سررسید"_s, ReportRows::Kind::Code},
                                 {u"ShDate_Vajh"_s, u"تاریخ دریافت"_s, ReportRows::Kind::Code},
                                 {u"Ch_Place"_s, u"نام بانک"_s, ReportRows::Kind::Text},
                                 {u"Acc_Name"_s, captions.at(0), ReportRows::Kind::Text},
                                 {u"Acc_Code"_s, captions.at(1), ReportRows::Kind::Code},
                                 {u"AccTName"_s, captions.at(2), ReportRows::Kind::Text},
                                 {u"AccTCode"_s, captions.at(3), ReportRows::Kind::Code},
                                 {u"Vajh_kind"_s, u"نوع وجه"_s, ReportRows::Kind::Text}},
                                this);
    // The rows already listed move to the new model, so the grid does not go blank before the next
    // compute.
    if (m_rows)
        rows->setRows(m_rows->rows());
    // The view switches to the new model before the old one is deleted, so it never holds a
    // dangling pointer. setModel() also gives the view a new selection model, which is why
    // currentRowChanged is connected again on each build, and only after m_rows points to the new
    // rows.
    cxGrid1->setModel(rows);
    delete m_rows;
    m_rows = rows;
    gridkit::setColumnKeys(*cxGrid1, m_rows->fields());
    gridkit::setColumnShown(*cxGrid1, u"Acc_Code"_s, false);
    gridkit::setColumnShown(*cxGrid1, u"AccTCode"_s, false);
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentLine(); });
}

bool TFRep_Vajh::Compute()
{
    // The refusal also tells which box is at fault, and the focus goes there. Nothing has been
    // sent or changed at this point.
    if (const auto refusal = checkMoneyReportRange(E_AzDate->text(), E_TaDate->text())) {
        ShowInfoMessage(refusal->message);
        (refusal->fromBox ? E_AzDate : E_TaDate)->setFocus();
        return false;
    }
    MoneyReportChoices choices;
    choices.direction = Rz_Kind->checkedId();
    choices.kind = Rz_VKind->checkedId();
    choices.comparison = RzPrice->checkedId();
    choices.dateKind = Rz_Date->checkedId();
    const MoneyReportArguments a = moneyReportArguments(choices);
    // Only an amount that parses and is above zero is sent; empty text, zero or a negative number
    // goes as a default Currency(). The comparison is sent in either case.
    const std::optional<Currency> price = Currency::parse(E_Price->text().trimmed());
    engine::Params args{{u"Type_Vajh"_s, a.typeVajh},
                        {u"AzDAte"_s, E_AzDate->text().trimmed()},
                        {u"TaDate"_s, E_TaDate->text().trimmed()},
                        {u"V_kind"_s, a.vKind},
                        {u"V_Price"_s, QVariant::fromValue(price && price->raw() > 0 ? *price : Currency())},
                        {u"V_Price_Status"_s, a.priceStatus},
                        {u"DateType"_s, a.dateType}};
    // With the party's name cleared the party is no longer passed.
    if (!GCode.isEmpty() && !L_GName->text().isEmpty())
        args.insert(u"TCode"_s, GCode);
    engine::ResultSet result = m_connection->engineConnection().selectFunction(u"Rep_Vajh"_s, args);
    // The kind codes are replaced by their texts before the rows reach the model, so the grid and
    // the print both get the text and neither has to translate it.
    const int kind = result.columnIndex(u"Vajh_kind"_s);
    for (engine::Row& r : result.rows)
        r[kind] = moneyKindText(r.value(kind));
    m_rows->setRows(std::move(result));
    // Called directly because new rows need not trigger currentRowChanged, and the panel would
    // then keep the details of a line that is gone.
    showCurrentLine();
    return true;
}

// The kind goes back to 0 because a disabled radio button stays checked: kind 4, which is disabled
// for received money, would otherwise still be returned by checkedId() after switching from paid.
// setChecked() emits no idClicked, so KindChanged() has to be called here.
void TFRep_Vajh::DirectionChanged()
{
    const int direction = Rz_Kind->checkedId();
    for (int kind = 0; kind < 6; ++kind)
        Rz_VKind->button(kind)->setEnabled(moneyKindEnabled(direction, kind));
    Rz_VKind->button(0)->setChecked(true);
    buildModel();
    KindChanged();
}

void TFRep_Vajh::KindChanged()
{
    const int kind = Rz_VKind->checkedId();
    // The kind column is useful only while kinds are mixed; with a single kind chosen every line
    // would repeat it.
    gridkit::setColumnShown(*cxGrid1, u"Vajh_kind"_s, kind == 0);
    const bool cheque = moneyKindShowsCheque(kind);
    for (const QString& field : {u"Ch_Place"_s, u"Ch_No"_s, u"V_ShDate"_s})
        gridkit::setColumnShown(*cxGrid1, field, cheque);
    for (QLineEdit* box : {E_OzName, E_UserCode, E_OzCode, E_City, E_Jary})
        box->setVisible(cheque);
    // Labels are found through their buddy, so a new cheque detail added to Panel needs one to be
    // hidden with its box. The height then fits what is left: 56 for both rows, 28 for the note
    // row alone.
    for (QLabel* label : Panel->findChildren<QLabel*>())
        if (label->buddy())
            label->setVisible(cheque);
    Panel->setFixedHeight(cheque ? 56 : 28);
    Compute();
}

// Three outcomes: an unavailable picker leaves the current party as it was; an accepted party
// within the allowed kinds is stored and computed at once; anything else clears the party without
// a compute, with a message if the answer was OK but of another kind.
void TFRep_Vajh::ChooseParty()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.TabAccCodeEnabled = false;
    request.TabPersonnelEnabled = false;
    // FDM2 can be null, in which case the request carries an empty code.
    request.Demand_Code_On = FDM2 ? FDM2->Acc_Bestan : QString();
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available)
        return;
    const int kind = answer.Selected_TH.TH_SelectedKind;
    if (answer.modalResult == CPR_OK && kind >= SK_GuyCode && kind <= Sk_Sahamdaran) {
        GCode = answer.Selected_TH.TH_Dem_AccCode;
        L_GName->setText(answer.Selected_TH.TH_Name);
        Compute();
        return;
    }
    if (answer.modalResult == CPR_OK)
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
    GCode.clear();
    L_GName->clear();
}

// None of these setters emits idClicked or returnPressed, so the list stays until the user
// computes. GCode keeps its value, but Compute() passes the party only when L_GName has text too,
// so clearing the label is enough. Direction and date kind are left alone.
void TFRep_Vajh::ClearRanges()
{
    Rz_VKind->button(0)->setChecked(true);
    RzPrice->button(1)->setChecked(true);
    L_GName->clear();
    E_Price->clear();
    E_AzDate->setText(u"0000/00/00"_s);
    E_TaDate->setText(u"0000/00/00"_s);
}

// Values are looked up by field name in the result rows, so the note and branch fields can be
// shown although the grid has no columns for them. Without a current line the row is -1 and every
// box is emptied.
void TFRep_Vajh::showCurrentLine()
{
    const QModelIndex current = cxGrid1->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    for (const auto& [box, field] :
         {std::pair{E_Note, u"Note_VAjh"_s}, std::pair{E_OzName, u"Ch_OzName"_s},
          std::pair{E_OzCode, u"Ch_OzCode"_s}, std::pair{E_City, u"Ch_City"_s},
          std::pair{E_UserCode, u"Ch_UserCode"_s}, std::pair{E_Jary, u"Ch_Jary"_s}})
        box->setText(row >= 0 ? m_rows->value(row, field).toString() : QString());
}

void TFRep_Vajh::Print()
{
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    // The listed lines go to the template with the choices as typed values; the template runs no query.
    report::TemplatePrintJob job;
    // The template receives the rows as last computed, with V_Price named as the money field. Kind
    // is the direction id: 0 for received, 1 for paid.
    job.baseReport = u"Rep_Vajh"_s;
    job.dataSets.push_back({u"Vajh"_s, m_rows->rows(), {u"V_Price"_s}});
    job.objectTexts.insert(u"azDate"_s, E_AzDate->text().trimmed());
    job.objectTexts.insert(u"TaDate"_s, E_TaDate->text().trimmed());
    job.variables.insert(u"Kind"_s, Rz_Kind->checkedId());
    job.variables.insert(u"PartyName"_s, L_GName->text());
    report::PrintWithTemplate(job);
}

QString TFRep_Vajh::exportTitle() const
{
    return u" گزارش وجوه پرداختي و دريافتي "_s + (Rz_Kind->checkedId() == 1 ? u"پرداختي"_s : u"دريافتي"_s);
}

// The format arrives as an int and is cast back to the enum, so it must be the number of a
// GridExportFormat value, as the print button's handler passes it.
bool TFRep_Vajh::Export(int format)
{
    return gridkit::exportGridInteractive(*cxGrid1, gridkit::GridExportFormat(format),
                                          SafeFileNameText(exportTitle()), kRepVajhForm, this);
}

} // namespace finreports
