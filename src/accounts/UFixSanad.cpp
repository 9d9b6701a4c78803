#include "UFixSanad.h"

#include "UEstandardSanad.h"
#include "VoucherViewsCommon.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/VoucherRenumbering.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

namespace sa = server::accounts;

enum FixSanadGridColumn { TickColumn, LockedDateColumn, BalanceColumn, FinalColumn };

// The view filters: fixed program fragments.
const QString kFixSanadFilters[3] = {
    QString(),
    uR"sql(WHERE (Fiexd = 1))sql"_s,
    uR"sql(WHERE Fiexd = 0 AND T_BEDEH + T_BESTAN > 0)sql"_s,
};

const QString kFixYearClosed = u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                               "شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;
const QString kFixNoRight = u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s;
const QString kFixCritical = u"خطا در سيستم(خطاي بحراني) لطفا\" با Vexaloom تماس بگيريد"_s;

QString flagText(const QVariant& v)
{
    return v.toInt() == 1 ? u"✓"_s : QString();
}

QVector<int> tickedRows(const gridkit::ListRows& rows)
{
    QVector<int> ticked;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.ticked(r))
            ticked << r;
    return ticked;
}

using Money = gridkit::ListRows::Kind;

// The voucher grid after the tick.
std::vector<gridkit::ListRows::Column> fixSanadColumns()
{
    return {{u"تاريخ صدور"_s, u"Locked_Date"_s, Money::Text, accounts::solarTextOf},
            {u"تراز"_s, u"Balance"_s, Money::Text, flagText},
            {u"قطعي"_s, u"Fiexd"_s, Money::Text, flagText},
            {u"بستانکار"_s, u"T_BESTAN"_s, Money::Money},
            {u"بدهکار"_s, u"T_BEDEH"_s, Money::Money},
            {u"تاريخ سند"_s, u"S_Date"_s},
            {u"شماره "_s, u"M_Num"_s}};
}

} // namespace

TFFixSanad::TFFixSanad(TMSConnection* connection, int userId, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userId(userId)
{
    setObjectName(u"FFixSanad"_s);
    setWindowTitle(u"ليست اسناد"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    MSSanad = new TMSQuery(*connection, this);
    // The stored Solar date, not a conversion per row: the list of a large year opens at once.
    MSSanad->setSqlText(uR"sql(
        SELECT M_Num, A_Num, Note, Balance, Fiexd, T_BESTAN, T_BEDEH, ABS(T_BESTAN - T_BEDEH) AS Mandeh,
        User_FDate AS S_Date, User_Date, Locked_User, Locked_Date FROM HeadS &Filter ORDER BY M_Num DESC)sql"_s);
    MSVije = new TMSQuery(*connection, this);
    MSVije->setSqlText(uR"sql(
        SELECT S.S_Date AS ShDate, S.A_Num, S.M_Num, S.LinkId, S.S_Date, S.S_Desc, S.S_Type, S.S_Type_Kind,
        H.Fiexd FROM Special_Voucher S INNER JOIN HeadS H ON H.A_Num = S.A_Num
        WHERE S.S_Type = 'CloseAcc' AND S.S_Type_Kind = 'tmp'
        AND (S.S_Desc IS NULL OR S.S_Desc NOT LIKE '%سال%') ORDER BY S.M_Num)sql"_s);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u" نمايش  :"_s, this));
    cxComboBox1 = new QComboBox(this);
    cxComboBox1->addItems({u"تمامي اسناد "_s, u"سند هاي قطعي"_s, u"سند هاي غير قطعي"_s, u"سندهاي ويژه"_s});
    top->addWidget(cxComboBox1);
    top->addWidget(new QLabel(u"جستجو شماره سند :"_s, this));
    Ed_Search = new QLineEdit(this);
    Ed_Search->setLayoutDirection(Qt::LeftToRight);
    top->addWidget(Ed_Search);
    RzRadioGroup1 = new QGroupBox(u"   فرم نمايش سند  "_s, this);
    auto* displayRow = new QHBoxLayout(RzRadioGroup1);
    RzRadioItem0 = new QRadioButton(u"شکل معمولي (Shift + N)"_s, RzRadioGroup1);
    RzRadioItem1 = new QRadioButton(u"شکل استاندارد (Shift + S)"_s, RzRadioGroup1);
    RzRadioItem0->setChecked(true);
    displayRow->addWidget(RzRadioItem0);
    displayRow->addWidget(RzRadioItem1);
    top->addWidget(RzRadioGroup1);
    root->addLayout(top);

    Pages = new QStackedWidget(this);
    auto* all = new QWidget(Pages);
    auto* allLayout = new QVBoxLayout(all);
    std::vector<gridkit::ListRows::Column> columns = fixSanadColumns();
    QStringList keys{u"Tick"_s};
    for (const auto& c : columns)
        keys << c.field;
    GhateRows = new gridkit::ListRows(std::move(columns), u"انتخاب"_s, this);
    Tv_Ghate = accounts::makeViewTable(all, *GhateRows, keys);
    allLayout->addWidget(Tv_Ghate);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(u"شرح سند :"_s, all));
    NoteLabel = new QLabel(all);
    note->addWidget(NoteLabel, 1);
    Footer = new QLabel(all);
    note->addWidget(Footer);
    allLayout->addLayout(note);
    Pages->addWidget(all);
    auto* special = new QWidget(Pages);
    auto* specialLayout = new QVBoxLayout(special);
    VijeRows = new gridkit::ListRows({{u"شرح"_s, u"S_Desc"_s},
                                      {u"تاريخ"_s, u"S_Date"_s, Money::Text, accounts::solarTextOf},
                                      {u"شماره سند"_s, u"M_Num"_s}},
                                     u"انتخاب"_s, this);
    Tv_Vije = accounts::makeViewTable(special, *VijeRows, {u"Tick"_s, u"S_Desc"_s, u"ShDate"_s, u"M_Num"_s});
    specialLayout->addWidget(Tv_Vije);
    VijeNoteLabel = new QLabel(special);
    specialLayout->addWidget(VijeNoteLabel);
    Pages->addWidget(special);
    root->addWidget(Pages);

    B_Select = new QPushButton(u"انتخاب همه اسناد جهت قطعي کردن"_s, this);
    BtnChap = new QPushButton(u"چاپ"_s, this);
    BtnChap->setToolTip(u"چاپ اسناد "_s);
    dxButton5 = new QPushButton(u"قطعي    Ctrl+S"_s, this);
    B_PISH_K = new QPushButton(u"بروزرسانی  F5"_s, this);
    dxButton2 = new QPushButton(u"حذف  F3"_s, this);
    dxButton1 = new QPushButton(u"بازگشت       Esc"_s, this);
    accounts::addViewButtonRow(*root, *this, {B_Select, BtnChap, dxButton5, B_PISH_K, dxButton2, dxButton1},
                               dxButton1, false);

    gridkit::applyCurrentGridStyle(*this);
    accounts::installViewGridMenu(*Tv_Ghate, objectName(), u"Tv_Ghate"_s, [] { return u"ليست اسناد"_s; });
    accounts::installViewGridMenu(*Tv_Vije, objectName(), u"Tv_Vije"_s, [] { return u"سندهاي ويژه"_s; });
    PrintVoucher = [this](qint64 aNum) {
        accounts::printVoucherWithTemplate(m_connection->engineConnection(), aNum, u"Repsanad"_s, QString());
    };

    connect(cxComboBox1, &QComboBox::currentIndexChanged, this, &TFFixSanad::cxComboBox1Change);
    connect(Ed_Search, &QLineEdit::textEdited, this, &TFFixSanad::SearchTextChanged);
    connect(B_Select, &QPushButton::clicked, this, &TFFixSanad::B_SelectClick);
    connect(BtnChap, &QPushButton::clicked, this, &TFFixSanad::BtnChapClick);
    connect(dxButton5, &QPushButton::clicked, this, &TFFixSanad::dxButton5Click);
    connect(B_PISH_K, &QPushButton::clicked, this, &TFFixSanad::B_PISH_KClick);
    connect(dxButton2, &QPushButton::clicked, this, &TFFixSanad::dxButton2Click);
    // Enter or a double click on a row of either grid.
    for (QTableView* grid : {Tv_Ghate, Tv_Vije})
        connect(grid, &QAbstractItemView::activated, this,
                [this](const QModelIndex& at) { ViewRow(at.row()); });
    addFormShortcut(this, QKeySequence(Qt::SHIFT | Qt::Key_N), [this] { setDisplayForm(NormalForm); });
    addFormShortcut(this, QKeySequence(Qt::SHIFT | Qt::Key_S), [this] { setDisplayForm(StandardForm); });
    connect(Tv_Ghate->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& at) {
                NoteLabel->setText(GhateRows->value(at.row(), u"Note"_s).toString());
            });
    connect(Tv_Vije->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& at) {
                VijeNoteLabel->setText(VijeRows->value(at.row(), u"S_Desc"_s).toString());
            });
    hold(true);
    cxComboBox1Change(AllVouchers);
}

TFFixSanad::~TFFixSanad()
{
    hold(false);
}

// The list shows the year's numbers: renumbering waits until it is closed.
void TFFixSanad::hold(bool on)
{
    if (!m_connection || !m_connection->connected())
        return;
    RunServerCall({objectName(),
                   u"Hold_Voucher;1"_s,
                   {{u"Form"_s, objectName()}, {u"M_Num"_s, 0}, {u"Hold"_s, on ? 1 : 0}},
                   OperationErrorText,
                   m_connection});
}

TFFixSanad::View TFFixSanad::view() const
{
    return View(qMax(0, cxComboBox1->currentIndex()));
}

void TFFixSanad::cxComboBox1Change(int index)
{
    if (cxComboBox1->currentIndex() != index)
        cxComboBox1->setCurrentIndex(index); // comes back here through the signal
    const View v = view();
    BtnChap->setEnabled(v == AllVouchers);
    dxButton5->setEnabled(v == OpenVouchers);
    B_Select->setEnabled(v == OpenVouchers);
    if (v == SpecialVouchers) {
        Pages->setCurrentIndex(1);
        openSpecial();
        return;
    }
    Pages->setCurrentIndex(0);
    applyViewColumns();
    MSSanad->setMacro(u"Filter"_s, kFixSanadFilters[v]);
    openVouchers();
}

void TFFixSanad::applyViewColumns()
{
    const View v = view();
    Tv_Ghate->setColumnHidden(TickColumn, v == FinalVouchers);
    GhateRows->setTickCaption(v == OpenVouchers ? u"قطعی"_s : u"انتخاب"_s);
    Tv_Ghate->setColumnHidden(FinalColumn, v != AllVouchers);
    Tv_Ghate->setColumnHidden(BalanceColumn, v == FinalVouchers);
    Tv_Ghate->setColumnHidden(LockedDateColumn, v == OpenVouchers);
}

void TFFixSanad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    gridkit::restoreGridLayout(*Tv_Ghate, objectName(), u"Tv_Ghate"_s);
    gridkit::restoreGridLayout(*Tv_Vije, objectName(), u"Tv_Vije"_s);
    applyViewColumns(); // the view decides which columns it shows, whatever was stored
    cxComboBox1->setFocus();
}

void TFFixSanad::openVouchers()
{
    MSSanad->close();
    MSSanad->open();
    fillVouchers();
}

void TFFixSanad::fillVouchers()
{
    const engine::ResultSet& rows = MSSanad->rows();
    GhateRows->setRows(rows);
    qint64 credit = 0;
    qint64 debit = 0;
    const int creditColumn = rows.columnIndex(u"T_BESTAN"_s);
    const int debitColumn = rows.columnIndex(u"T_BEDEH"_s);
    for (const engine::Row& row : rows.rows) {
        credit += row[creditColumn].toLongLong();
        debit += row[debitColumn].toLongLong();
    }
    NoteLabel->clear();
    Footer->setText(u"%1 ريال | %2 ريال"_s.arg(Currency::fromRaw(credit).formatGrouped(),
                                               Currency::fromRaw(debit).formatGrouped()));
}

void TFFixSanad::openSpecial()
{
    MSVije->close();
    MSVije->open();
    VijeRows->setRows(MSVije->rows());
    VijeNoteLabel->clear();
}

void TFFixSanad::SearchTextChanged(const QString& text)
{
    const bool special = view() == SpecialVouchers;
    gridkit::ListRows& rows = special ? *VijeRows : *GhateRows;
    QTableView* grid = special ? Tv_Vije : Tv_Ghate;
    const int row = rows.findRow(u"M_Num"_s, text.trimmed());
    if (row >= 0)
        grid->setCurrentIndex(rows.index(row, rows.columnCount() - 1));
}

void TFFixSanad::SetRowTicked(int row, bool ticked)
{
    GhateRows->setTicked(row, ticked);
}

void TFFixSanad::SetSpecialTicked(int row, bool ticked)
{
    VijeRows->setTicked(row, ticked);
}

void TFFixSanad::B_SelectClick()
{
    if (view() != OpenVouchers)
        return;
    GhateRows->setAllTicked(!SelectedAll);
    SelectedAll = !SelectedAll;
    B_Select->setText(SelectedAll ? u"عدم انتخاب همه اسناد جهت قطعي کردن"_s
                                  : u"انتخاب همه اسناد جهت قطعي کردن"_s);
}

// Opening the list needs only a look at vouchers; changing them needs the full right and an open year.
bool TFFixSanad::refuseChange()
{
    if (!CanChange) {
        ShowInfoMessage(kFixNoRight);
        return true;
    }
    if (!YearOpen) {
        ShowInfoMessage(kFixYearClosed);
        return true;
    }
    return false;
}

void TFFixSanad::dxButton5Click()
{
    if (view() != OpenVouchers || refuseChange())
        return;
    const QVector<int> ticked = tickedRows(*GhateRows);
    if (ticked.isEmpty()) {
        ShowInfoMessage(u"هيچ سندي براي قطعي کردن انتخاب نشده است"_s);
        return;
    }
    if (AskMessage(u"با انجام اين عمل ديگر قادر به تغيير يا اصلاح اين اسناد نمي باشيد\rآيا مطمئن هستيد؟"_s,
                   MsgConfirmation, MbYes | MbNo) != MrYes) {
        openVouchers();
        return;
    }
    const engine::ResultSet rows = MSSanad->rows();
    int finalised = 0;
    QStringList refused;
    bool stopped = false;
    for (int r : ticked) {
        const QString number = rows.value(r, u"M_Num"_s).toString();
        const auto outcome = RunServerCall({objectName(),
                                            u"Sodore_Sanad;1"_s,
                                            {{u"M_Num"_s, rows.value(r, u"M_Num"_s).toLongLong()},
                                             {u"S_Date"_s, rows.value(r, u"User_Date"_s)},
                                             {u"Locked_User"_s, QString::number(m_userId)}},
                                            OperationErrorText,
                                            m_connection});
        if (outcome.failed() || outcome.abandoned) {
            if (outcome.failed())
                ShowInfoMessage(outcome.text); // logged under the form's name
            stopped = true;
            break; // the vouchers done stay done
        }
        const int mes = outcome.output(u"Mes"_s).toInt();
        if (mes == sa::Finalised) {
            ++finalised;
            if (FDM1)
                FDM1->SabteUserActivity(m_userId, 2, u"قطعی کردن سند"_s, number);
        } else if (mes == sa::FinaliseEmpty) {
            refused << u"سند شماره  "_s + number + u" خالي مي باشد"_s;
        } else if (mes == sa::FinaliseUnbalanced) {
            refused << u"سند شماره  "_s + number + u" تراز نمي باشد"_s;
        } else if (mes == sa::FinaliseCritical) {
            refused << kFixCritical;
        } else {
            refused << u"سند شماره  "_s + number + u" قطعي نشد"_s;
        }
    }
    openVouchers();
    if (stopped)
        return;
    QString text = u"تعداد %1 سند قطعي شد."_s.arg(finalised);
    if (!refused.isEmpty())
        text += u"\r\nاسناد زير قطعي نشدند :\r\n"_s + refused.join(u"\r\n"_s);
    ShowInfoMessage(text);
}

void TFFixSanad::dxButton2Click()
{
    if (view() != SpecialVouchers || refuseChange())
        return;
    const QVector<int> ticked = tickedRows(*VijeRows);
    if (ticked.isEmpty()) {
        ShowInfoMessage(u"هيچ سندي براي حذف انتخاب نشده است"_s);
        return;
    }
    if (AskMessage(u"با انجام اين عمل سند شما بطور کامل حذف شده و شما قادر به بازيابي آن نمي باشيد\rآيا "
                   "مطمئن هستيد؟"_s,
                   MsgConfirmation, MbYes | MbNo) != MrYes) {
        openSpecial();
        return;
    }
    const Refusals<> deleteRefusals{
        {{sa::VoucherMissing,
          u"شماره سندي را که وارد نموده ايد معتبر نبوده و سندي با اين شماره وجود ندارد"_s},
         {sa::VoucherHasAutoLines,
          u"سند مورد نظر حاوي رکوردي است که بورت خودکار ايجاد شده و نمي توان حذف گردد"_s},
         {sa::VoucherIsFinal, u"سند مورد نظر قطعي شده است و قابل حذف نمي باشد"_s},
         {sa::VoucherReconciled, u"رکوردي از سند مورد نظر در رفع مغايرت بانک تيک خورده است\r\nابتدا بايد "
                                 "رفع مغايرت را از رکورد خود حذف نماييد"_s},
         {sa::VoucherIsOpening, u"سند افتتاحيه قابل حذف نمي باشد"_s},
         {sa::VoucherIsYearClosing, u"سند اختتاميه قابل حذف نمي باشد"_s},
         {sa::VoucherYearClosed, kFixYearClosed}},
        kFixCritical,
        [](int code) { return code == sa::VoucherDeleted; },
    };
    const engine::ResultSet rows = MSVije->rows();
    for (int r : ticked) {
        const auto outcome = CallServer({objectName(),
                                         u"Del_Sanad;1"_s,
                                         {{u"Sanad_Nu"_s, rows.value(r, u"M_Num"_s).toLongLong()}},
                                         OperationErrorText,
                                         m_connection},
                                        deleteRefusals);
        if (outcome.abandoned)
            break;
        ShowInfoMessage(outcome.succeeded() ? u"سند مورد نظر به درستي حذف شد"_s : outcome.text);
        if (outcome.failed())
            break;
    }
    openSpecial();
}

void TFFixSanad::B_PISH_KClick()
{
    if (view() != SpecialVouchers && MSSanad->rows().rowCount() > 0)
        openVouchers();
}

TFFixSanad::DisplayForm TFFixSanad::displayForm() const
{
    return RzRadioItem1->isChecked() ? StandardForm : NormalForm;
}

void TFFixSanad::setDisplayForm(DisplayForm form)
{
    (form == StandardForm ? RzRadioItem1 : RzRadioItem0)->setChecked(true);
}

void TFFixSanad::ViewRow(int row)
{
    const engine::ResultSet& rows = view() == SpecialVouchers ? MSVije->rows() : MSSanad->rows();
    if (row < 0 || row >= rows.rowCount())
        return;
    View_Sanad(rows.value(row, u"M_Num"_s).toInt(), rows.value(row, u"Fiexd"_s).toInt() == 1);
}

void TFFixSanad::View_Sanad(int NuSanad, bool SanadIsFix)
{
    if (displayForm() == NormalForm || !SanadIsFix) {
        // The main form's opening of the editor on a number: an open editor loads it, else a new one shows
        // it.
        CallFormOperation(u"ShowVoucherInEditor"_s, {NuSanad});
        return;
    }
    if (!CanSeeStandard) {
        ShowInfoMessage(kFixNoRight);
        return;
    }
    const std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(u"TFEstandardSanad"_s, this));
    auto* viewer = qobject_cast<TFEstandardSanad*>(form.get());
    if (!viewer)
        return;
    viewer->SEdit1->setText(QString::number(NuSanad));
    viewer->LoadVoucher();
    viewer->ShowModal();
}

void TFFixSanad::BtnChapClick()
{
    if (view() != AllVouchers)
        return;
    QList<qint64> ticked;
    for (int r : tickedRows(*GhateRows))
        ticked << GhateRows->value(r, u"A_Num"_s).toLongLong();
    if (ticked.isEmpty()) {
        ShowInfoMessage(u"هيچ سندي براي چاپ انتخاب نشده است"_s);
        return;
    }
    engine::Connection& db = m_connection->engineConnection();
    for (qint64 aNum : ticked) {
        // A voucher without lines has nothing to print; the others still print.
        if (db.scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = :A)sql"_s, {{u"A"_s, aNum}})
                .toLongLong() == 0) {
            const QVariant number =
                db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, aNum}});
            ShowInfoMessage(u"سند شماره  "_s + number.toString() + u" اطلاعاتي براي چاپ ندارد"_s);
            continue;
        }
        PrintVoucher(aNum);
    }
}

void TFFixSanad::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_F5:
        B_PISH_KClick();
        return;
    case Qt::Key_F3:
        if (view() == SpecialVouchers) {
            dxButton2Click();
            return;
        }
        break;
    case Qt::Key_S:
        if (control && dxButton5->isEnabled()) {
            dxButton5Click();
            return;
        }
        break;
    default:
        break;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (Ed_Search->hasFocus() && (enter || event->key() == Qt::Key_Down)) {
        (view() == SpecialVouchers ? Tv_Vije : Tv_Ghate)->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}
