#include "UDCheqeList.h"

#include "TreasuryRoutines.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ReadOnlyList.h"
#include "server/core/Visibility.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kLeafExportName = u"مشاهده وضعيت دسته چك هاي موجود در سيستم"_s;

const QString kChoiceTexts[] = {u"همه چك ها"_s, u"چك هاي سفيد"_s, u"چك هاي خرج شده"_s, u"چك هاي پاس شده"_s,
                                u"چك هاي عودت شده"_s};

} // namespace

QString TFDCheqeList::FilterDescription(st::LeafChoice choice, const QString& bankName)
{
    QString text = kChoiceTexts[int(choice)];
    if (!bankName.trimmed().isEmpty())
        text += u" - بانك "_s + bankName.trimmed();
    return text;
}

QString TFDCheqeList::BankBoxText(const QString& name, const QString& jary)
{
    // The right-to-left mark keeps the bracket of the account number on the name's side.
    return name + u"  [ جاري "_s + jary + u"] "_s + QChar(0x200F);
}

TFDCheqeList::TFDCheqeList(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"FDCheqeList"_s);
    setWindowTitle(u"مشاهده وضعيت دسته چك هاي موجود در سيستم"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"نام بانك :"_s, this));
    CoBank = new QComboBox(this);
    CoBank->setObjectName(u"CoBank"_s);
    // The drop-down shows each bank's name and its code.
    auto* bankView = new QTreeView(CoBank);
    bankView->setRootIsDecorated(false);
    bankView->setHeaderHidden(false);
    CoBank->setView(bankView);
    auto* bankRows = new QStandardItemModel(0, 2, CoBank);
    bankRows->setHorizontalHeaderLabels({u"نام بانك"_s, u"كد بانك"_s});
    CoBank->setModel(bankRows);
    filters->addWidget(CoBank, 1);
    for (int i = 0; i < 5; ++i) {
        Choices[i] = new QRadioButton(kChoiceTexts[i], this);
        filters->addWidget(Choices[i]);
        connect(Choices[i], &QRadioButton::clicked, this, [this] { ComputeClick(); });
    }
    Choices[0]->setChecked(true);
    root->addLayout(filters);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"شماره سريال چك :"_s, this));
    EdSerial = new QLineEdit(this);
    EdSerial->setObjectName(u"EdSerial"_s);
    EdSerial->setLayoutDirection(Qt::LeftToRight);
    EdSerial->installEventFilter(this);
    search->addWidget(EdSerial, 1);
    root->addLayout(search);

    List = new gridkit::PickerRows({{u"نام بانك"_s, u"B_Name"_s},
                                    {u"شماره دسته چک"_s, u"DCheqeSerial_ID"_s},
                                    {u"شماره سريال"_s, u"SerialForm"_s},
                                    {u"آخرين وضعيت"_s, u"TypeStatus"_s},
                                    {u"گيرنده چک"_s, u"T_Na"_s},
                                    {u"تاريخ چک"_s, u"shdate"_s},
                                    {u"مبلغ چک"_s, u"Ch_Price"_s, gridkit::PickerRows::Kind::Money},
                                    {u"شرح"_s, u"Ch_Desc"_s}},
                                   this);
    Grid = new QTableView(this);
    Grid->setObjectName(u"cxGrid1"_s);
    Grid->setModel(List);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    gridkit::setColumnKeys(*Grid, {u"B_Name"_s, u"DCheqeSerial_ID"_s, u"SerialForm"_s, u"TypeStatus"_s,
                                   u"T_Na"_s, u"shdate"_s, u"Ch_Price"_s, u"Ch_Desc"_s});
    Grid->setColumnHidden(7, true);
    gridkit::installGridMenu(*Grid, {u"FDCheqeList"_s, u"cxGrid1"_s, [] { return kLeafExportName; }});
    connect(Grid, &QTableView::doubleClicked, this, [this] { OpenChequeReport(); });
    root->addWidget(Grid, 1);
    LblVoid = new QLabel(u"F3 = ابطال سريال چک  "_s, this);
    root->addWidget(LblVoid);

    auto* buttons = new QHBoxLayout;
    BtnCompute = new QPushButton(u"محاسبه مقادیر F5"_s, this);
    BtnPrint = new QPushButton(u"چاپ گزارش   Ctrl+P"_s, this);
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    auto* exports = new QMenu(BtnPrint);
    exports->addAction(u"چاپ گزارش"_s, this, [this] { PrintClick(); });
    for (const QString& kind : {u"Excel"_s, u"Html"_s, u"Text"_s, u"Xml"_s})
        exports->addAction(kind + u" استخراج به فايل"_s, this, [this, kind] { exportClick(kind); });
    BtnPrint->setMenu(exports);
    for (QPushButton* b : {BtnCompute, BtnPrint, BtnBack})
        buttons->addWidget(b);
    root->addLayout(buttons);
    connect(BtnCompute, &QPushButton::clicked, this, [this] { ComputeClick(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { close(); });
    connect(EdSerial, &QLineEdit::textChanged, this, [this](const QString& t) { serialChanged(t); });
    // A change of bank lists again (InitForm fills the box with its signals blocked).
    connect(CoBank, &QComboBox::currentIndexChanged, this, [this] { ComputeClick(); });
    gridkit::applyCurrentGridStyle(*this);
}

void TFDCheqeList::InitForm()
{
    CoBank->blockSignals(true);
    CoBank->clear();
    CoBank->addItem(QString(), QString());
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(visibleMemberListSql(TreasuryMember::Bank));
    q.setParam(u"Vi_User"_s, server::core::visibilityParams(CurrentUserCode).value(u"Vi_User"_s));
    q.open();
    const engine::ResultSet banks = q.rows();
    auto* bankRows = static_cast<QStandardItemModel*>(CoBank->model());
    for (int r = 0; r < banks.rowCount(); ++r) {
        const QString code = banks.value(r, u"B_Code"_s).toString();
        CoBank->addItem(
            BankBoxText(banks.value(r, u"B_Name"_s).toString(), banks.value(r, u"B_Jary"_s).toString()),
            code);
        bankRows->setItem(CoBank->count() - 1, 1, new QStandardItem(code));
    }
    chooseBank(Bank_ID);
    CoBank->blockSignals(false);
    ComputeClick();
    EdSerial->setFocus();
}

bool TFDCheqeList::chooseBank(const QString& bankCode)
{
    const int i = CoBank->findData(bankCode);
    CoBank->setCurrentIndex(i < 0 ? 0 : i);
    return i >= 0;
}

QString TFDCheqeList::chosenBank() const
{
    return CoBank->currentData().toString();
}

st::LeafChoice TFDCheqeList::choice() const
{
    for (int i = 0; i < 5; ++i)
        if (Choices[i]->isChecked())
            return st::LeafChoice(i);
    return st::LeafChoice::All;
}

void TFDCheqeList::setChoice(st::LeafChoice c)
{
    Choices[int(c)]->setChecked(true);
    ComputeClick();
}

void TFDCheqeList::ComputeClick()
{
    const st::LeafChoice c = choice();
    const QString bank = chosenBank();
    engine::ResultSet rows;
    ActiveYearConnection().run(engine::Phase::Open,
                               [&](engine::Connection& db) { rows = st::chequeLeafList(db, c, bank); });
    m_filter =
        FilterDescription(c, bank.isEmpty() ? QString() : CoBank->currentText().section(u"  ["_s, 0, 0));
    List->setRows(std::move(rows));
    serialChanged(EdSerial->text());
}

void TFDCheqeList::serialChanged(const QString& text)
{
    List->setContainsFilter(u"SerialForm"_s, text.trimmed());
    if (List->rowCount() > 0)
        Grid->setCurrentIndex(List->index(0, 0));
}

QVariant TFDCheqeList::currentValue(const QString& field) const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? List->value(i.row(), field) : QVariant();
}

void TFDCheqeList::VoidClick()
{
    if (!CurrentAccess.FDelBargeCheqe) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (!Grid->currentIndex().isValid())
        return;
    if (AskMessage(u"آيا مطمئن به ابطال اين شماره سريال هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const QString usedText = u"اين شماره سريال استفاده شده است . امکان ابطال وجود ندارد."_s;
    if (currentValue(u"UseStatuse"_s).toInt() == 1) {
        ShowInfoMessage(usedText);
        return;
    }
    const Refusals<NoFocus> refusals{
        {{st::ChequeLeafUsed, usedText}, {st::ChequeLeafMissing, u"اين شماره سريال حذف شده است."_s}},
        QString(),
        [](int code) { return code == st::ChequeLeafVoided; },
    };
    const auto outcome = CallServer({u"TFDCheqeList"_s,
                                     u"Ebtal_DCheqe;1"_s,
                                     {{u"H_DCheqeID"_s, currentValue(u"H_DCheqeID"_s).toLongLong()},
                                      {u"RowID"_s, currentValue(u"RowID"_s).toLongLong()}}},
                                    refusals);
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    ComputeClick();
}

void TFDCheqeList::PrintClick()
{
    if (List->rowCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    // The rows as the list shows them, and a description of the filter: the template gets no SQL.
    engine::ResultSet rows;
    rows.columns = List->rows().columns;
    for (int r = 0; r < List->rowCount(); ++r) {
        engine::Row row;
        for (const QString& c : rows.columns)
            row << List->value(r, c);
        rows.rows.push_back(row);
    }
    report::PrintWithTemplate(
        {u"CheqeStatus"_s, {{u"Leaves"_s, rows, {u"Ch_Price"_s}}}, {}, {{u"FilterStr"_s, m_filter}}});
}

void TFDCheqeList::exportClick(const QString& kind)
{
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*Grid, *format, kLeafExportName, objectName(), this);
}

void TFDCheqeList::OpenChequeReport()
{
    if (currentValue(u"Ch_Price"_s).isNull())
        return;
    if (!CurrentAccess.FR_P_Cheqe) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The issued-cheques report opens itself positioned on the serial (computed, then searched from the
    // current place), replacing an open one.
    bool ok = false;
    CallFormOperation(u"ShowIssuedChequeReport"_s, {currentValue(u"SerialForm"_s).toString()}, &ok);
}

void TFDCheqeList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    gridkit::restoreGridLayout(*Grid, u"FDCheqeList"_s, u"cxGrid1"_s);
}

void TFDCheqeList::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_P) {
        PrintClick();
        return;
    }
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F5:
            ComputeClick();
            return;
        case Qt::Key_F3:
            VoidClick();
            return;
        case Qt::Key_F6:
            CoBank->setFocus();
            CoBank->showPopup();
            return;
        case Qt::Key_F7:
            EdSerial->setFocus();
            return;
        case Qt::Key_F8:
            Choices[int(choice())]->setFocus();
            return;
        case Qt::Key_Escape:
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool TFDCheqeList::eventFilter(QObject* watched, QEvent* event)
{
    return watched == EdSerial && event->type() == QEvent::KeyPress &&
           gridkit::takeSearchBoxKey(static_cast<QKeyEvent*>(event), EdSerial, Grid);
}

} // namespace treasury
