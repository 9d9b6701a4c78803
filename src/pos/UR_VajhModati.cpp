#include "UR_VajhModati.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/BankNameBox.h"
#include "core/ui/Dialogs.h"
#include "server/payments/TmpMoneyVoucher.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kVajhModatiForm = u"TFR_VajhModati"_s;

engine::Connection& chequeYear()
{
    return FDM1->MSConnection1->engineConnection();
}

QVariant textOrNull(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

} // namespace

TFR_VajhModati::TFR_VajhModati(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FR_VajhModati"_s);
    setWindowTitle(u"دريافت چک مدتي"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    L_CheqeAcc = new QLabel(this);
    form->addRow(u"حساب چک دريافتي :"_s, L_CheqeAcc);
    auto edit = [this](int longest, bool leftToRight) {
        auto* e = new QLineEdit(this);
        if (longest > 0)
            e->setMaxLength(longest);
        if (leftToRight)
            e->setLayoutDirection(Qt::LeftToRight);
        e->installEventFilter(this);
        return e;
    };
    CxCheqeNo = edit(22, true);
    CxPrice = edit(0, true);
    EdTarikh = edit(10, true);
    EdTarikh->setInputMask(u"9999/99/00;_"_s);
    CxBankName = edit(20, false);
    CxCheqeUserCode = edit(22, true);
    CxJary = edit(22, true);
    cxCheqeDesk = edit(0, false);
    cxMaskEdit1 = edit(10, true);
    cxMaskEdit1->setEnabled(false);
    form->addRow(u"شماره چک :"_s, CxCheqeNo);
    form->addRow(u"مبلغ چک:"_s, CxPrice);
    form->addRow(u"تاريخ :"_s, EdTarikh);
    form->addRow(u"نـام بــــانک :"_s, CxBankName);
    form->addRow(u"پشت نويس :"_s, CxCheqeUserCode);
    form->addRow(u"جاري :"_s, CxJary);
    form->addRow(u"شـــرح چک :"_s, cxCheqeDesk);
    form->addRow(u"تاريخ ثبت سند :"_s, cxMaskEdit1);
    layout->addLayout(form);
    // The shared bank box: the common names as one types, completion from the defined bank names.
    BankNameBox::attach(CxBankName, CxCheqeUserCode);

    Ms_Modati = new QTableWidget(0, 5, this);
    Ms_Modati->setHorizontalHeaderLabels({u"تاريخ"_s, u"شماره"_s, u"مبلغ"_s, u"شرح"_s, u"بانک"_s});
    Ms_Modati->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ms_Modati->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ms_Modati->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Ms_Modati->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    Ms_Modati->setWordWrap(false);
    layout->addWidget(Ms_Modati);
    auto* totals = new QHBoxLayout;
    cxTextEdit1 = new QLineEdit(this);
    Ed_SumModat = new QLineEdit(this);
    cxTextEdit1->setReadOnly(true);
    Ed_SumModat->setReadOnly(true);
    totals->addWidget(new QLabel(u"تــــعداد :"_s, this));
    totals->addWidget(cxTextEdit1);
    totals->addWidget(new QLabel(u"مبـــــلغ :"_s, this));
    totals->addWidget(Ed_SumModat);
    layout->addLayout(totals);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(u"ثبت چک = F2"_s, this);
    auto* del = new QPushButton(u" F3 = حذف چک"_s, this);
    auto* clear = new QPushButton(u"انصراف از ثبت چک = F2"_s, this);
    auto* back = new QPushButton(u"بازگشت = Esc"_s, this);
    for (QPushButton* b : {save, del, clear, back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(del, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearEntry(); });
    connect(back, &QPushButton::clicked, this, [this] { accept(); });

    resize(680, 540);
    const QString today = DateToSolarStr(QDate::currentDate());
    EdTarikh->setText(today);
    cxMaskEdit1->setText(today);
    CxPrice->setText(u"0"_s);
}

void TFR_VajhModati::setChequeAccount(const QString& account)
{
    m_account = account.trimmed();
    L_CheqeAcc->setText(m_account);
}

QString TFR_VajhModati::chequeAccount() const
{
    return m_account;
}

void TFR_VajhModati::FormShow()
{
    refresh();
    CxCheqeNo->setFocus();
}

int TFR_VajhModati::chequeCount() const
{
    return cxTextEdit1->text().toInt();
}

void TFR_VajhModati::refresh()
{
    Ms_Modati->setRowCount(0);
    const engine::ResultSet rows = chequeYear().query(uR"sql(
        SELECT V_SysNo, V_Date, V_No, V_Price, V_Desc, Ch_Place FROM TmpDVajh
        WHERE V_Id = :V AND V_kind = '1' ORDER BY V_SysNo)sql"_s,
                                                      {{u"V"_s, FR_TmpVajhID}});
    Currency sum;
    for (const engine::Row& r : rows.rows) {
        const int row = Ms_Modati->rowCount();
        Ms_Modati->insertRow(row);
        auto* date = new QTableWidgetItem(DateToSolarStr(r[1].toDateTime()));
        date->setData(Qt::UserRole, r[0]);
        Ms_Modati->setItem(row, 0, date);
        Ms_Modati->setItem(row, 1, new QTableWidgetItem(r[2].toString()));
        const Currency price = Currency::fromRaw(r[3].toLongLong());
        sum += price;
        Ms_Modati->setItem(row, 2, new QTableWidgetItem(price.formatGrouped()));
        Ms_Modati->setItem(row, 3, new QTableWidgetItem(r[4].toString()));
        Ms_Modati->setItem(row, 4, new QTableWidgetItem(r[5].toString()));
    }
    // The cheques only: the receipt's cash and card lines are the payment form's other rows.
    cxTextEdit1->setText(QString::number(rows.rowCount()));
    Ed_SumModat->setText(sum.formatGrouped());
    if (Ms_Modati->rowCount() > 0)
        Ms_Modati->setCurrentCell(Ms_Modati->rowCount() - 1, 0);
}

QString TFR_VajhModati::defaultDescription() const
{
    return u"چ "_s + u"ش [ "_s + CxCheqeNo->text().trimmed() + u" ] به تاريخ ("_s + EdTarikh->text() + u")"_s;
}

bool TFR_VajhModati::SaveClick()
{
    QString priceText = CxPrice->text();
    priceText.remove(u',');
    const Currency price = Currency::parse(priceText.trimmed()).value_or(Currency());
    auto refuse = [](const QString& text, QLineEdit* field) {
        ShowInfoMessage(text);
        field->setFocus();
        field->selectAll();
        return false;
    };
    if (m_account.isEmpty())
        return refuse(u"حساب وجه مدتي را انتخاب نماييد"_s, CxCheqeNo);
    if (CxCheqeNo->text().trimmed().isEmpty())
        return refuse(u"شماره چک را حتما\" بايد وارد کنيد."_s, CxCheqeNo);
    if (price < Currency())
        return refuse(
            u"خدايا ، به اين برنامه نويسهاي بيچاره صبر بيشتري عنايت فرما\r\rمبلغ نمي تونه مقدار منفي داشته باشه!!!"_s,
            CxPrice);
    if (price.isZero())
        return refuse(u"لطفا\" مبلغ وجه نقد را مشخص فرماييد"_s, CxPrice);
    if (!IsValidSolarDate(EdTarikh->text()))
        return refuse(u"تاريخ سررسيد چک را بصورت صحيح وارد"_s, EdTarikh);
    if (cxCheqeDesk->text().trimmed().isEmpty())
        return refuse(u"لطفا\" توضيح لازم براي چک را وارد نماييد"_s, cxCheqeDesk);
    if (CxJary->text().trimmed().isEmpty())
        return refuse(u"جاري چک دريافتي را مشخص نماييد."_s, CxJary);

    const auto written =
        CallServer({kVajhModatiForm,
                    u"N_TmpVajh_Record;1"_s,
                    {{u"V_Id"_s, FR_TmpVajhID},
                     {u"V_kind"_s, u"1"_s},
                     {u"V_No"_s, CxCheqeNo->text().trimmed()},
                     {u"V_Price"_s, QVariant::fromValue(price)},
                     {u"V_Date"_s, SolarStrToDate(EdTarikh->text())},
                     {u"Ch_UserCode"_s, textOrNull(CxCheqeUserCode)},
                     {u"V_Desc"_s, textOrNull(cxCheqeDesk)},
                     {u"Ch_Jary"_s, textOrNull(CxJary)},
                     {u"Ch_Place"_s, textOrNull(CxBankName)},
                     {u"Se_Acc"_s, FR_BestanCodeTarafHesab},
                     {u"Dt_Acc"_s, m_account},
                     {u"Ch_P_AccBank"_s, QVariant()},
                     {u"AutoId_SelectedExistsCheqe"_s, QVariant()}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                   Refusals<>{{{server::payments::TmpVajhRefused, u"خطا در ثبت وجه چک"_s}},
                              u"خطا در ثبت وجه چک"_s,
                              [](int code) { return code == server::payments::TmpVajhRecorded; }});
    if (!written.succeeded()) {
        if (!written.text.isEmpty())
            ShowInfoMessage(written.text);
        return false;
    }
    ClearEntry();
    refresh();
    return true;
}

void TFR_VajhModati::ClearEntry()
{
    EdTarikh->setText(DateToSolarStr(QDate::currentDate()));
    CxPrice->setText(u"0"_s);
    CxCheqeNo->clear();
    CxCheqeUserCode->clear();
    cxCheqeDesk->clear();
    CxCheqeNo->setFocus();
}

bool TFR_VajhModati::DeleteClick()
{
    const int row = Ms_Modati->currentRow();
    if (Ms_Modati->rowCount() == 0 || row < 0) {
        ShowInfoMessage(u"موردي براي حذف وجود ندارد."_s);
        return false;
    }
    const qint64 line = Ms_Modati->item(row, 0)->data(Qt::UserRole).toLongLong();
    const auto removed = CallServer({kVajhModatiForm, u"Del_TmpVajh_Record;1"_s, {{u"V_SysNo"_s, line}}},
                                    Refusals<>{{}, DbOperationErrorText(), [](int code) {
                                                   return code == server::payments::TmpVajhRecorded;
                                               }});
    if (!removed.succeeded() && !removed.text.isEmpty())
        ShowInfoMessage(removed.text);
    refresh();
    return removed.succeeded();
}

void TFR_VajhModati::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        SaveClick();
        return;
    case Qt::Key_F3:
        DeleteClick();
        return;
    case Qt::Key_F4:
        ClearEntry();
        return;
    case Qt::Key_Escape:
        accept();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool TFR_VajhModati::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == cxCheqeDesk)
        cxCheqeDesk->setText(defaultDescription());
    if (event->type() == QEvent::FocusOut && watched == EdTarikh && !IsValidSolarDate(EdTarikh->text())) {
        ShowInfoMessage(u"تاريخ را بصورت صحيح وارد"_s);
        EdTarikh->setFocus();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QList<QLineEdit*> order{CxCheqeNo,       CxPrice, EdTarikh,   CxBankName,
                                          CxCheqeUserCode, CxJary,  cxCheqeDesk};
            const int at = order.indexOf(qobject_cast<QLineEdit*>(watched));
            if (at == order.size() - 1 && !cxCheqeDesk->text().trimmed().isEmpty()) {
                SaveClick();
                return true;
            }
            if (at >= 0 && at < order.size() - 1) {
                order[at + 1]->setFocus();
                return true;
            }
        }
        if (key->key() == Qt::Key_Down && (watched == CxCheqeNo || watched == cxCheqeDesk)) {
            Ms_Modati->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
