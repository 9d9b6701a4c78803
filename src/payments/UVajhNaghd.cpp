#include "UVajhNaghd.h"

#include "MoneyLineLookups.h"
#include "MoneyVoucherRules.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& cashYear()
{
    return ActiveYearConnection().engineConnection();
}

QLineEdit* digitsBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), box));
    box->setText(u"0"_s);
    return box;
}

} // namespace

QString TFVajhNaghd::NoAccountInHeadingText()
{
    return u"هيچ حسابي در سرفصل انتخاب شده وجود ندارد\r\rدر ابتدا بايد حسابهاي اين سرفصل را در قسمت تعريف کدهاي حسابداري تعريف نماييد."_s;
}

QString TFVajhNaghd::NegativeAmountText()
{
    return u"خدايا ، به اين برنامه نويسهاي بيچاره صبر بيشتري عنايت فرما\r\rمبلغ نمي تونه مقدار منفي داشته باشه!!!"_s;
}

QString TFVajhNaghd::ZeroAmountText()
{
    return u"لطفا\" مبلغ وجه نقد را مشخص فرماييد"_s;
}

QString TFVajhNaghd::DepositNumberUsedText()
{
    return u"شماره فیش وارد شده ، قبلا در سیستم وارد شده است"_s;
}

TFVajhNaghd::TFVajhNaghd(payments::MoneyLineOpener& opener, QWidget* parent)
    : QDialog(parent), m_opener(opener)
{
    setObjectName(u"FVajhNaghd"_s);
    setLayoutDirection(Qt::RightToLeft);
    const bool receipt = opener.lineDirection() == R_DV;
    setWindowTitle(receipt ? u"دريافت وجه نقد"_s : u"پرداخت وجه نقد"_s);
    setProperty("HelpContext", receipt ? 17131010 : 17030201);
    AccName_Taraf = opener.lineCounterPartyName();

    auto* root = new QVBoxLayout(this);
    GroupBox =
        new QGroupBox(receipt ? u"  دريــــافت وجه نقد به  :  "_s : u"  پــــرداخت وجه نقد از   :  "_s, this);
    auto* top = new QHBoxLayout(GroupBox);
    RzListBox1 = new QListWidget(GroupBox);
    RzListBox1->setObjectName(u"RzListBox1"_s);
    RzListBox1->addItems({u"صنـــــــــــدوق"_s, u"بـــــــــــــــانک"_s});
    RzListBox1->setMaximumWidth(140);
    top->addWidget(RzListBox1);
    auto* accountBox = new QFormLayout;
    L_AccSelected = new QComboBox(GroupBox);
    L_AccSelected->setObjectName(u"L_AccSelected"_s);
    // The accounts change with the kind chosen after the dialog is shown: the box follows its names.
    L_AccSelected->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LAccCode = new QLabel(GroupBox);
    LAccName = new QLabel(GroupBox);
    accountBox->addRow(u"انتخاب حساب :"_s, L_AccSelected);
    accountBox->addRow(u"شماره حساب :"_s, LAccCode);
    accountBox->addRow(u"نام حساب :"_s, LAccName);
    BtnNewAccount = new QPushButton(u"ايجاد حساب جديد"_s, GroupBox);
    accountBox->addRow(QString(), BtnNewAccount);
    top->addLayout(accountBox);
    root->addWidget(GroupBox);

    auto* fields = new QFormLayout;
    EdTarikh = new QLineEdit(this);
    EdTarikh->setObjectName(u"EdTarikh"_s);
    EdTarikh->setInputMask(u"9999/99/99"_s);
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    EdTarikh->setText(DateToSolarStr(QDateTime::currentDateTime()));
    fields->addRow(u"تاريخ  :"_s, EdTarikh);
    CxPrice = digitsBox(this, u"CxPrice"_s);
    fields->addRow(u"مبلغ : "_s, CxPrice);
    PBCost = new QWidget(this);
    auto* feeRow = new QHBoxLayout(PBCost);
    feeRow->setContentsMargins(0, 0, 0, 0);
    feeRow->addWidget(new QLabel(u"کارمزد بانک :"_s, PBCost));
    Cx_BCost = digitsBox(PBCost, u"Cx_BCost"_s);
    feeRow->addWidget(Cx_BCost);
    fields->addRow(PBCost);
    PBCost->setVisible(false);
    CxFishNumber = new QLineEdit(this);
    CxFishNumber->setObjectName(u"CxFishNumber"_s);
    CxFishNumber->setMaxLength(20);
    CxFishNumber->setLayoutDirection(Qt::LeftToRight);
    fields->addRow(u"شماره چک يا فيش بانکي :"_s, CxFishNumber);
    cxVajhDesk = new QLineEdit(this);
    cxVajhDesk->setObjectName(u"cxVajhDesk"_s);
    fields->addRow(u"توضيح :"_s, cxVajhDesk);
    root->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    BtnSaveInResidVajh = new QPushButton(u"ذخيره"_s, this);
    BtnSaveInResidVajh->setObjectName(u"BtnSaveInResidVajh"_s);
    BtnBack = new QPushButton(u"&بازگشت   Esc"_s, this);
    buttons->addWidget(BtnSaveInResidVajh);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);

    connect(BtnSaveInResidVajh, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnNewAccount, &QPushButton::clicked, this, [this] { NewAccountClick(); });
    connect(L_AccSelected, &QComboBox::activated, this, [this](int i) { AccountChosen(i); });
    connect(RzListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { ChooseKind(RzListBox1->currentRow() == 1); });
    for (QWidget* w :
         {static_cast<QWidget*>(RzListBox1), static_cast<QWidget*>(EdTarikh), static_cast<QWidget*>(CxPrice),
          static_cast<QWidget*>(Cx_BCost), static_cast<QWidget*>(CxFishNumber),
          static_cast<QWidget*>(cxVajhDesk), static_cast<QWidget*>(L_AccSelected)})
        w->installEventFilter(this);

    engine::Connection& db = cashYear();
    m_cashHeading = payments::AutoCodeHeading(db, u"Acc_Sandogh"_s);
    m_bankHeading = payments::AutoCodeHeading(db, u"Acc_Bank_Jary"_s);
    RzListBox1->setCurrentRow(0);
}

void TFVajhNaghd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RzListBox1->setCurrentRow(1);
    RzListBox1->setFocus();
}

bool TFVajhNaghd::bankChosen() const
{
    return m_listBanks;
}

void TFVajhNaghd::refuse(const QString& text, QWidget* focus)
{
    ShowInfoAndFocus(text, focus);
    if (auto* box = qobject_cast<QLineEdit*>(focus))
        box->selectAll();
}

void TFVajhNaghd::ChooseKind(bool bank)
{
    RzListBox1->setCurrentRow(bank ? 1 : 0);
    LAccCode->clear();
    LAccName->clear();
    L_AccSelected->clear();
    m_listBanks = bank;
    const engine::ResultSet rows =
        payments::TreasuryAccounts(cashYear(), bank, bank ? m_bankHeading : m_cashHeading, CurrentUserCode);
    for (const engine::Row& r : rows.rows)
        L_AccSelected->addItem(r.value(1).toString(), r.value(0).toString());
    L_AccSelected->setCurrentIndex(-1);
    // The fee is a bank's charge on money paid out.
    PBCost->setVisible(bank && m_opener.lineDirection() == R_PV);
    if (rows.isEmpty()) {
        ShowInfoMessage(NoAccountInHeadingText());
        return;
    }
    if (rows.rowCount() == 1) {
        AccountChosen(0);
        EdTarikh->setFocus();
        return;
    }
    L_AccSelected->setFocus();
    if (isVisible())
        L_AccSelected->showPopup();
}

void TFVajhNaghd::AccountChosen(int index)
{
    L_AccSelected->setCurrentIndex(index);
    if (index < 0) {
        LAccCode->clear();
        LAccName->clear();
        return;
    }
    LAccCode->setText(L_AccSelected->itemData(index).toString());
    LAccName->setText(L_AccSelected->itemText(index));
}

void TFVajhNaghd::FishNumberExit()
{
    cxVajhDesk->setText(payments::CashAutoDescription(
        m_opener.lineDirection(), AccName_Taraf, CxFishNumber->text(), EdTarikh->text(), LAccName->text()));
}

bool TFVajhNaghd::SaveClick()
{
    // 1.
    if (L_AccSelected->currentIndex() < 0 || LAccCode->text().isEmpty()) {
        ShowInfoMessage(u"حساب وجه نقد را انتخاب نماييد"_s);
        L_AccSelected->setFocus();
        if (isVisible())
            L_AccSelected->showPopup();
        return false;
    }
    // 2.
    const Currency amount = payments::AmountOfText(CxPrice->text());
    if (amount.isNegative()) {
        refuse(NegativeAmountText(), CxPrice);
        return false;
    }
    if (amount.isZero()) {
        refuse(ZeroAmountText(), CxPrice);
        return false;
    }
    if (!IsValidSolarDate(EdTarikh->text())) {
        refuse(u"تاريخ را بصورت صحيح وارد نمائيد"_s, EdTarikh);
        return false;
    }
    // 3.
    if (cxVajhDesk->text().trimmed().isEmpty()) {
        refuse(u"لطفا\" توضيح لازم را وارد نماييد"_s, cxVajhDesk);
        return false;
    }
    // 4. A deposit slip is banked once, whatever voucher names it.
    if (payments::DepositNumberUsed(cashYear(), CxFishNumber->text())) {
        refuse(DepositNumberUsedText(), CxFishNumber);
        return false;
    }
    payments::CashLineValues line;
    line.account = LAccCode->text();
    line.accountName = LAccName->text();
    line.bank = bankChosen();
    line.date = EdTarikh->text();
    line.amount = amount;
    // A fee only for a payment from a bank; never sent otherwise.
    line.fee =
        line.bank && m_opener.lineDirection() == R_PV ? payments::AmountOfText(Cx_BCost->text()) : Currency();
    line.depositNumber = CxFishNumber->text().trimmed();
    line.desc = cxVajhDesk->text().trimmed();
    if (!m_opener.SaveCashLine(line))
        return false;
    CxPrice->setText(u"0"_s);
    Cx_BCost->setText(u"0"_s);
    CxFishNumber->clear();
    cxVajhDesk->clear();
    EdTarikh->setFocus();
    return true;
}

void TFVajhNaghd::NewAccountClick()
{
    const bool bank = RzListBox1->currentRow() == 1;
    bool available = false;
    // The treasury's quick creation: the right, the dialog, the procedure and its messages.
    const QVariantMap answer =
        CallFormOperation(u"DirectQuickCreate"_s,
                          {bank ? u"Bank"_s : u"Sandogh"_s, QVariant::fromValue(static_cast<QObject*>(this))},
                          &available)
            .toMap();
    if (!available)
        return;
    const QString code = answer.value(u"Code"_s).toString();
    LAccCode->clear();
    LAccName->clear();
    L_AccSelected->clear();
    m_listBanks = bank;
    const engine::ResultSet rows =
        payments::TreasuryAccounts(cashYear(), bank, bank ? m_bankHeading : m_cashHeading, CurrentUserCode);
    int found = -1;
    for (int i = 0; i < rows.rowCount(); ++i) {
        L_AccSelected->addItem(rows.rows[i].value(1).toString(), rows.rows[i].value(0).toString());
        if (answer.value(u"Created"_s).toBool() && rows.rows[i].value(2).toString().trimmed() == code)
            found = i;
    }
    PBCost->setVisible(bank && m_opener.lineDirection() == R_PV);
    AccountChosen(found);
}

bool TFVajhNaghd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == CxFishNumber) {
        FishNumberExit();
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == EdTarikh) {
        QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setSelection(5, 8); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F2 || key->key() == Qt::Key_F3) {
        ChooseKind(key->key() == Qt::Key_F3);
        return true;
    }
    if (key->key() == Qt::Key_S && key->modifiers() & Qt::ControlModifier) {
        SaveClick();
        return true;
    }
    if ((watched == CxPrice) && key->key() == Qt::Key_Plus && key->modifiers() & Qt::KeypadModifier) {
        CxPrice->setText(payments::TimesThousand(payments::AmountOfText(CxPrice->text())).toString(0));
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool up = key->key() == Qt::Key_Up;
    if (watched == RzListBox1 && enter) {
        ChooseKind(RzListBox1->currentRow() == 1);
        return true;
    }
    if (!enter && !up)
        return false;
    QList<QWidget*> order{L_AccSelected, EdTarikh, CxPrice};
    if (PBCost->isVisibleTo(this))
        order << Cx_BCost;
    order << CxFishNumber << cxVajhDesk;
    const int at = order.indexOf(static_cast<QWidget*>(watched));
    if (at < 0)
        return false;
    if (enter && watched == cxVajhDesk) {
        SaveClick();
        return true;
    }
    if (watched == L_AccSelected && enter && L_AccSelected->currentIndex() >= 0)
        AccountChosen(L_AccSelected->currentIndex());
    if (up && at == 0)
        return false;
    order.value(up ? at - 1 : at + 1, order.last())->setFocus();
    return true;
}
