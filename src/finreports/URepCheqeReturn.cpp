/*
 * Builds the window that lists returned cheques, reads its rows from the server and hands them to
 * the grid, the printer or an export. The constructor lays out the filter boxes, the model and the
 * buttons and then computes once. Compute turns the boxes and the chosen counter-party's code into
 * arguments for Rep_ReturnCheqe, adds a place column, sums the prices and gives the result to
 * m_rows, which the grid shows and Print reads. ChooseCounterParty and ClearRanges change only the
 * conditions, so the list stays as it was until Compute runs again.
 */
#include "URepCheqeReturn.h"

#include "MoneyListRules.h"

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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kCheqeReturnForm = u"FRepCheqeReturn"_s;

// Makes a masked date box. The mask's blank character is a space, which text() leaves out of what
// it returns, so an untouched box reads as "14//" and not as the spaced text set here.
QLineEdit* chequeDateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setInputMask(u"9999/99/00; "_s);
    box->setText(u"14  /  /  "_s);
    return box;
}

} // namespace

TFRepCheqeReturn::TFRepCheqeReturn(TMSConnection* connection, QWidget* owner)
    : QWidget(owner), m_connection(connection)
{
    setObjectName(kCheqeReturnForm);
    setWindowTitle(u"ليست چک هاي برگشتي"_s);
    // Closing the window deletes this object, so a pointer kept elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    E_AzDate = chequeDateBox(this, u"E_AzDate"_s);
    E_TaDate = chequeDateBox(this, u"E_TaDate"_s);
    E_ChNo = new QLineEdit(this);
    E_UserCode = new QLineEdit(this);
    E_Price = new QLineEdit(this);
    L_DAHANDEH = new QLabel(this);
    L_DAHANDEH->setObjectName(u"L_DAHANDEH"_s);
    auto* pick = new QPushButton(u"..."_s, this);
    filters->addWidget(new QLabel(u"     تعيين محدوده تاريخ چک "_s, this), 0, 0);
    filters->addWidget(new QLabel(u"از:"_s, this), 0, 1);
    filters->addWidget(E_AzDate, 0, 2);
    filters->addWidget(new QLabel(u"تا :"_s, this), 0, 3);
    filters->addWidget(E_TaDate, 0, 4);
    filters->addWidget(new QLabel(u"شماره چک :"_s, this), 1, 0);
    filters->addWidget(E_ChNo, 1, 1);
    filters->addWidget(new QLabel(u"پشت نمره:"_s, this), 1, 2);
    filters->addWidget(E_UserCode, 1, 3);
    filters->addWidget(new QLabel(u"مبلغ:"_s, this), 1, 4);
    filters->addWidget(E_Price, 1, 5);
    filters->addWidget(new QLabel(u"چکهاي دريافت شده از   :"_s, this), 2, 0);
    filters->addWidget(new QLabel(u"نام حساب :"_s, this), 2, 1);
    filters->addWidget(L_DAHANDEH, 2, 2, 1, 3);
    filters->addWidget(pick, 2, 5);
    root->addLayout(filters);
    // An entry gives the result field, the heading and the kind of a column. Compute itself
    // appends Place to the result, so the name used there must match the one here.
    m_rows = new ReportRows({{u"Nu_Vajh"_s, u"ش وجه"_s, ReportRows::Kind::Integer},
                             {u"Ch_No"_s, u"شماره چک"_s, ReportRows::Kind::Code},
                             {u"Ch_UserCode"_s, u"پشت نمره"_s, ReportRows::Kind::Code},
                             {u"Ch_ShDate"_s, u"تاريخ چک"_s, ReportRows::Kind::Code},
                             {u"Ch_Desc"_s, u"شرح چک"_s, ReportRows::Kind::Text},
                             {u"Ch_Price"_s, u"مبلغ چک"_s, ReportRows::Kind::Money},
                             {u"Ch_SeAcc"_s, u"کد حساب"_s, ReportRows::Kind::Code},
                             {u"T_Name"_s, u"پرداخت کننده چک"_s, ReportRows::Kind::Text},
                             {u"RCheqeState"_s, u"وصول شده "_s, ReportRows::Kind::Check},
                             {u"Place"_s, u"محل چک"_s, ReportRows::Kind::Text}},
                            this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(m_rows);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridkit::setColumnKeys(*cxGrid1, m_rows->fields());
    gridkit::setColumnShown(*cxGrid1, u"Ch_SeAcc"_s, false);
    root->addWidget(cxGrid1, 1);
    L_Sum = new QLabel(this);
    L_Sum->setObjectName(u"L_Sum"_s);
    root->addWidget(L_Sum);
    auto* buttons = new QHBoxLayout;
    BtnCompute = new QPushButton(u"محاسبه مقادیر  F5"_s, this);
    BtnRemoveFilter = new QPushButton(this);
    BtnRemoveFilter->setToolTip(u"حذف فيلتر "_s);
    BtnPrint = new QToolButton(this);
    BtnPrint->setText(u"چاپ گزارش   Ctrl+P"_s);
    auto* clear = new QPushButton(u"مشاهده تمام موارد - حذف محدوده ها"_s, this);
    // BtnPrint is a QToolButton and cannot be in this list of QPushButton pointers, so it is added
    // after the loop.
    for (QPushButton* b : {BtnCompute, BtnRemoveFilter, clear})
        buttons->addWidget(b);
    buttons->addWidget(BtnPrint);
    root->addLayout(buttons);

    gridkit::GridMenuSpec menu;
    menu.formName = kCheqeReturnForm;
    menu.proposedName = [] { return SafeFileNameText(u"ليست چک هاي برگشتي"_s); };
    gridkit::installGridMenu(*cxGrid1, menu);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { Export(int(f)); });
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(BtnRemoveFilter, &QPushButton::clicked, this, [this] { RemoveFilter(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearRanges(); });
    connect(pick, &QPushButton::clicked, this, [this] { ChooseCounterParty(); });
    connect(E_Price, &QLineEdit::returnPressed, this, [this] { Compute(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, Qt::Key_F2, [this] { ChooseCounterParty(); });
    addFormShortcut(this, Qt::Key_F4, [this] { E_AzDate->setFocus(); });
    addFormShortcut(this, Qt::Key_F6, [this] { E_ChNo->setFocus(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });
    // Inside an MDI area the parent is the sub-window, and closing that takes the frame away
    // together with the form. A form standing alone closes itself.
    addFormShortcut(this, Qt::Key_Escape, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    gridkit::applyCurrentGridStyle(*this);
    // Compute reads the boxes and fills the model, the sum label and the grid, so it has to come
    // after they exist. The window therefore opens with a list already read.
    Compute();
}

// The party, the two dates and the kind are sent on every call, with a null for a condition that
// is not set. The cheque number, the back number and the amount are left out of the call
// altogether when they are empty.
void TFRepCheqeReturn::Compute()
{
    // A null that still carries the string type, so an unset condition is not sent as an untyped
    // null.
    const auto none = QVariant(QMetaType::fromType<QString>());
    const QString from = SolarTextOrEmpty(E_AzDate->text()), to = SolarTextOrEmpty(E_TaDate->text());
    engine::Params args{{u"G_Code"_s, CODE_DAHANDEH_CH_DAR.isEmpty() ? none : QVariant(CODE_DAHANDEH_CH_DAR)},
                        {u"AzDate"_s, from.isEmpty() ? none : QVariant(from)},
                        {u"TaDate"_s, to.isEmpty() ? none : QVariant(to)},
                        {u"kind"_s, 1}};
    // The number and the back number as typed, blanks included.
    if (!E_ChNo->text().isEmpty())
        args.insert(u"Ch_No"_s, E_ChNo->text());
    if (!E_UserCode->text().isEmpty())
        args.insert(u"Ch_UserCode"_s, E_UserCode->text());
    const std::optional<Currency> price = Currency::parse(E_Price->text().trimmed());
    // Text that does not parse, zero and negative amounts add no condition. With 0 in the box
    // raw() is 0, so Ch_Price is not inserted.
    if (price && price->raw() > 0)
        args.insert(u"Ch_Price"_s, QVariant::fromValue(*price));
    engine::ResultSet result = m_connection->engineConnection().selectFunction(u"Rep_ReturnCheqe"_s, args);
    // The new column goes last, so the positions of the server's columns do not move, and each row
    // must get exactly one value for it in the loop below.
    result.columns << u"Place"_s;
    const int place = result.columnIndex(u"Chr_Place"_s);
    Currency sum;
    const int priceColumn = result.columnIndex(u"Ch_Price"_s);
    for (engine::Row& r : result.rows) {
        r << ReturnedChequePlace(r.value(place).toString());
        // Adds the raw integers, without a detour through text or floating point. A null price
        // counts as 0, since toLongLong gives 0 for it.
        sum += Currency::fromRaw(r.value(priceColumn).toLongLong());
    }
    m_rows->setRows(std::move(result));
    L_Sum->setText(sum.toString(0, true) + u" ريال"_s);
    cxGrid1->setFocus();
}

void TFRepCheqeReturn::ChooseCounterParty()
{
    CounterPartyPickRequest request;
    // FDM2 may be null, hence the test before its account code is read.
    request.Demand_Code_On = FDM2 ? FDM2->Acc_Bestan : QString();
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    const int kind = answer.Selected_TH.TH_SelectedKind;
    // An answer outside this range of kinds counts as no usable party. Unlike a cancel it clears
    // the earlier choice, code and name together, so the label does not show a party the query
    // leaves out.
    if (kind < SK_GuyCode || kind > Sk_Sahamdaran) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        CODE_DAHANDEH_CH_DAR.clear();
        L_DAHANDEH->clear();
        return;
    }
    CODE_DAHANDEH_CH_DAR = answer.Selected_TH.TH_Code;
    L_DAHANDEH->setText(answer.Selected_TH.TH_Name);
}

void TFRepCheqeReturn::ClearRanges()
{
    for (QLineEdit* box : {E_ChNo, E_UserCode, E_Price})
        box->clear();
    CODE_DAHANDEH_CH_DAR.clear();
    L_DAHANDEH->clear();
    E_AzDate->setText(u"0000/00/00"_s);
    E_TaDate->setText(u"0000/00/00"_s);
}

void TFRepCheqeReturn::RemoveFilter()
{
    ClearRanges();
    // Replaces the zeros ClearRanges has just written, before Compute reads the boxes, so the
    // order of these calls matters.
    E_AzDate->setText(u"1300/00/00"_s);
    E_TaDate->setText(u"1300/00/00"_s);
    Compute();
}

void TFRepCheqeReturn::Print()
{
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    // The listed rows go to the template; the range and the party as typed values, no statement.
    report::TemplatePrintJob job;
    job.baseReport = u"CheqeReturn"_s;
    job.dataSets.push_back({u"Cheqe"_s, m_rows->rows(), {u"Ch_Price"_s}});
    job.variables.insert(u"AzDate"_s, SolarTextOrEmpty(E_AzDate->text()));
    job.variables.insert(u"TaDate"_s, SolarTextOrEmpty(E_TaDate->text()));
    job.variables.insert(u"G_Code"_s, CODE_DAHANDEH_CH_DAR);
    job.variables.insert(u"G_Name"_s, L_DAHANDEH->text());
    report::PrintWithTemplate(job);
}

bool TFRepCheqeReturn::Export(int format)
{
    // The int is turned back into the grid's format type here, and the result of the interactive
    // export goes back to the caller.
    return gridkit::exportGridInteractive(*cxGrid1, gridkit::GridExportFormat(format),
                                          SafeFileNameText(u"ليست چک هاي برگشتي"_s), kCheqeReturnForm, this);
}

} // namespace finreports
