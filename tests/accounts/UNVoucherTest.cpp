// The voucher line dialog: the code box with its live path and balance, the searches, account creation,
// the description and the confirm checks.
#include "AccountsFormFixture.h"
#include "support/TestFiles.h"

#include "accounts/UNVoucher.h"
#include "accounts/VoucherLineChecks.h"
#include "core/access/UAccess.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/VoucherProcedures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::kCash;

const QString kGroupPath = u"دارايي ها"_s;

class UNVoucherTest : public AccountsFormFixture
{
protected:
    void TearDown() override
    {
        AccountPickerHook.withdraw();
        UnregisterForm(u"CreateLevelAccount"_s);
        CurrentAccess = TAccess{};
        AccountsFormFixture::TearDown();
    }
    std::unique_ptr<TFNVoucher> dialog(const QString& user = u"5001"_s)
    {
        auto d = std::make_unique<TFNVoucher>(&conn, user);
        return d;
    }
    QStringList path(const TFNVoucher& d)
    {
        return {d.LbGrohName->text(), d.LbKollName->text(), d.LbMoeinName->text(), d.LbTafzilName->text()};
    }
    static void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &e);
    }
    void setTurnover(const QString& code, qint64 bedeh, qint64 bestan, const QString& desc = {})
    {
        db().exec(uR"sql(
            UPDATE Accounting_Code SET Bedeh = :B, Bestan = :C, Desc_In_Sanad = :D
            WHERE Acc_Code = :Code)sql"_s,
                  {{u"B"_s, Currency::fromUnits(bedeh).raw()},
                   {u"C"_s, Currency::fromUnits(bestan).raw()},
                   {u"D"_s, desc},
                   {u"Code"_s, code}});
    }
};

// What the code box shows as the code is typed.
TEST_P(UNVoucherTest, CodeBoxShowsPathNameAndBalanceOfTheTypedCode)
{
    setTurnover(kCash, 900, 400);
    struct Case {
        const char* what;
        const char* user;
        QStringList typed; // successive texts of the box
        QString message;   // shown on the last change, if any
        QStringList path;
        QString name;
        QString balance;
        QString side;
    };
    const Case cases[] = {
        {"missing one-digit group",
         "5001",
         {u"8"_s},
         u"کد گروه صحيح نمي باشد"_s,
         {"", "", "", ""},
         "",
         "",
         ""},
        {"missing general",
         "5001",
         {u"1"_s, u"1009"_s},
         u"کد کل صحيح نمي باشد"_s,
         {kGroupPath, "", "", ""},
         kGroupPath,
         "0",
         u"ندارد"_s},
        {"general code",
         "5001",
         {u"1"_s, u"10"_s, u"1001"_s},
         QString(),
         {kGroupPath, u"موجودي نقد و بانک"_s, "", ""},
         u"موجودي نقد و بانک"_s,
         "0",
         u"ندارد"_s},
        {"postable with debit balance",
         "5001",
         {kCash},
         QString(),
         {kGroupPath, u"موجودي نقد و بانک"_s, u"صندوق ها"_s, ""},
         u"صندوق ها"_s,
         u"500"_s,
         u"بد"_s},
        {"invisible account: path and name, no balance",
         "5003",
         {kCash},
         QString(),
         {kGroupPath, u"موجودي نقد و بانک"_s, u"صندوق ها"_s, ""},
         u"صندوق ها"_s,
         QString(),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = dialog(QString::fromUtf8(c.user));
        testsupport::ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        for (const QString& t : c.typed)
            d->SEdit1->setText(t);
        EXPECT_EQ(texts(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(path(*d), c.path);
        EXPECT_EQ(d->Label3->text(), c.name);
        EXPECT_EQ(d->CX_Mande->text(), c.balance);
        EXPECT_EQ(d->LMande->text(), c.side);
    }
}

TEST_P(UNVoucherTest, CreditBalanceShowsItsSide)
{
    setTurnover(kCash, 100, 1100);
    auto d = dialog();
    d->SEdit1->setText(kCash);
    EXPECT_EQ(d->CX_Mande->text(), u"1,000"_s);
    EXPECT_EQ(d->LMande->text(), u"بس"_s);
}

TEST_P(UNVoucherTest, InvisibleAccountIsRefusedOnEnterAndOnConfirm)
{
    auto d = dialog(u"5003"_s);
    d->SEdit1->setText(kCash);
    d->OEdit1->setValue(Currency::fromUnits(10));
    d->ListBox1->setCurrentRow(0);
    d->Edit1->setText(u"x"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    d->SEdit1Enter();
    EXPECT_FALSE(d->BitBtn1Click());
    EXPECT_EQ(texts(dialogs),
              (QStringList{accounts::NotPostableAccountText(), accounts::NotPostableAccountText()}));
    EXPECT_NE(d->result(), QDialog::Accepted);
}

TEST_P(UNVoucherTest, EnterTakesTheDescriptionFromTheAccountAndTheLastNote)
{
    struct Case {
        const char* desc;
        const char* lastNote;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"وجه نقد", "فروش", "", "وجه نقد فروش"},
        {"وجه نقد", "", "", "وجه نقد"},
        {"", "فروش", "", "فروش"},
        {"", "", "قبلي", "قبلي"}, // nothing to offer: the description stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        setTurnover(kCash, 0, 0, QString::fromUtf8(c.desc));
        auto d = dialog();
        d->Last_Note = QString::fromUtf8(c.lastNote);
        d->Edit1->setText(QString::fromUtf8(c.before));
        d->SEdit1->setText(kCash);
        d->SEdit1Enter();
        EXPECT_EQ(d->Edit1->text(), QString::fromUtf8(c.after));
        EXPECT_EQ(d->Label3->text(), u"صندوق ها"_s);
    }
}

TEST_P(UNVoucherTest, EnterOnAnEmptyOrHeadingCodeIsRefused)
{
    auto d = dialog();
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d->SEdit1Enter();
    d->SEdit1->setText(u"1001"_s);
    dialogs.answer(MrOk);
    d->SEdit1Enter();
    EXPECT_EQ(texts(dialogs), (QStringList{u"کد حساب را وارد نماييد"_s, accounts::NotPostableAccountText()}));
}

TEST_P(UNVoucherTest, LevelSearchFollowsTheCodeLength)
{
    struct Case {
        const char* typed;
        TSearchType type;
        const char* filter;
    };
    const Case cases[] = {
        {"", SGoroh, ""},
        {"1", SKoll, "1"},
        {"100", SKoll, "1"},
        {"1001", SMoein, "1001"},
        {"1001000", SMoein, "1001"},
        {"10010001", STafzil, "10010001"},
        {"1001000100001", STafzil, "10010001"},
        {"10010001000011", AllCode, ""}, // longer than any code: every account
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto d = dialog();
        d->SearchType = STafzil;
        d->SEdit1->blockSignals(true); // the code's own look-up is not what is tested here
        d->SEdit1->setText(QString::fromUtf8(c.typed));
        d->SEdit1->blockSignals(false);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& shown) {
            auto& search = dynamic_cast<TFSearchCode&>(shown);
            EXPECT_EQ(search.SearchType(), c.type);
            EXPECT_EQ(search.SearchFilter(), QString::fromUtf8(c.filter));
            return int(QDialog::Rejected);
        });
        press(d->SEdit1, Qt::Key_F5);
        EXPECT_EQ(d->SearchType, c.type);
        EXPECT_EQ(d->SearchFilter, QString::fromUtf8(c.filter));
        EXPECT_EQ(d->SEdit1->text(), QString::fromUtf8(c.typed)); // cancelled: nothing changed
    }
}

TEST_P(UNVoucherTest, GeneralAccountFromTheSearchIsRefusedAndTheSearchOpensAgain)
{
    setTurnover(kCash, 0, 0, u"نقد"_s);
    auto d = dialog();
    testsupport::ScriptedDialogs dialogs;
    const auto choose = [](const QString& code) {
        return [code](QDialog& shown) {
            auto& search = dynamic_cast<TFSearchCode&>(shown);
            EXPECT_EQ(search.SearchType(), AllCode);
            EXPECT_EQ(search.SearchFilter(), QString());
            for (int row = 0; row < search.visibleRowCount(); ++row) {
                search.setCurrentRow(row);
                if (search.Selected().Acc_Code == code)
                    return search.dxButton2Click() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
            ADD_FAILURE() << "no row " << code.toStdString();
            return int(QDialog::Rejected);
        };
    };
    dialogs.answer(choose(u"1001"_s));
    dialogs.answer(MrOk); // the last-level message
    dialogs.answer(choose(kCash));
    press(d->SEdit1, Qt::Key_F6);
    EXPECT_EQ(texts(dialogs), QStringList{accounts::NotPostableAccountText()});
    EXPECT_EQ(d->SEdit1->text(), kCash);
    EXPECT_EQ(d->Label3->text(), u"صندوق ها"_s);
    EXPECT_EQ(d->Edit1->text(), u"نقد"_s);
}

TEST_P(UNVoucherTest, TreePickerFillsOrEmptiesCodeNameAndDescription)
{
    auto d = dialog();
    QString answerCode = kCash;
    AccountPickerHook.publish([&](const AccountPickRequest& request, AccountPickAnswer& answer) {
        EXPECT_EQ(request.view, AccountPickView::Tree);
        EXPECT_TRUE(request.lockView);
        answer.chosen = !answerCode.isEmpty();
        answer.accCode = answerCode;
        answer.accName = u"صندوق ها"_s;
        answer.accDesc = u"نقد"_s;
    });
    press(d->SEdit1, Qt::Key_F7);
    EXPECT_EQ(d->SEdit1->text(), kCash);
    EXPECT_EQ(d->Label3->text(), u"صندوق ها"_s);
    EXPECT_EQ(d->Edit1->text(), u"نقد"_s);
    answerCode.clear();
    press(d->SEdit1, Qt::Key_F7);
    EXPECT_TRUE(d->SEdit1->text().isEmpty());
    EXPECT_TRUE(d->Label3->text().isEmpty());
    EXPECT_TRUE(d->Edit1->text().isEmpty());
}

TEST_P(UNVoucherTest, SearchKeysActOnlyOnAnEnabledNumericCodeBox)
{
    auto d = dialog();
    testsupport::ScriptedDialogs dialogs; // any dialog shown would fail the test
    d->SEdit1->setText(u"abc"_s);
    press(d->SEdit1, Qt::Key_F7); // no picker registered: it would say "not available"
    d->SEdit1->clear();
    d->Ftype = u"Edit"_s;
    d->FormShow();
    EXPECT_FALSE(d->searchKeysActive());
    press(d->OEdit1, Qt::Key_F6);
    // Edit without FGM_ChangeArticleType: side and change button disabled, code box too.
    EXPECT_FALSE(d->ListBox1->isEnabled());
    EXPECT_FALSE(d->ChangeCode_Btn->isEnabled());
    EXPECT_FALSE(d->SEdit1->isEnabled());
    EXPECT_EQ(d->BitBtn1->text(), u"اصلاح"_s);
}

TEST_P(UNVoucherTest, EditWithTheRightAndWithoutEditableRecord)
{
    CurrentAccess.FGM_ChangeArticleType = true;
    auto d = dialog();
    d->Ftype = u"Edit"_s;
    d->Can_Edit_Record = true;
    d->FormShow();
    EXPECT_TRUE(d->ListBox1->isEnabled());
    EXPECT_TRUE(d->ChangeCode_Btn->isEnabled());
    EXPECT_TRUE(d->OEdit1->isEnabled());
    auto locked = dialog();
    locked->Ftype = u"Edit"_s;
    locked->Can_Edit_Record = false;
    locked->FormShow();
    EXPECT_FALSE(locked->ListBox1->isEnabled());
    EXPECT_FALSE(locked->OEdit1->isEnabled());
    auto fresh = dialog();
    fresh->FormShow();
    EXPECT_TRUE(fresh->ChangeCode_Btn->isHidden());
    EXPECT_EQ(fresh->BitBtn1->text(), u"ذخيره"_s);
}

TEST_P(UNVoucherTest, AccountCreationNeedsTheCreateRightAndIsFoundAtOnce)
{
    auto d = dialog();
    int calls = 0;
    RegisterFormOperation(u"CreateLevelAccount"_s, [&](const QVariantList& args) {
        ++calls;
        EXPECT_EQ(args.value(0).toInt(), 3);
        db().exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
            VALUES ('1001000100007', 'صندوق شعبه', 4, '10010001'))sql"_s);
        return QVariant(u"1001000100007"_s);
    });
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d->SpeedButton5->click();
    EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
    EXPECT_EQ(calls, 0);

    CurrentAccess.F_Account.insert(TypeItem::TI_Create);
    d->SpeedButton5->click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(d->SEdit1->text(), u"1001000100007"_s);
    EXPECT_EQ(d->Label3->text(), u"صندوق شعبه"_s);
    EXPECT_EQ(d->LbTafzilName->text(), u"صندوق شعبه"_s);
}

TEST_P(UNVoucherTest, ConfirmRunsTheLineChecksAndCtrlSConfirms)
{
    setTurnover(kCash, 0, 0);
    auto d = dialog();
    d->SEdit1->setText(kCash);
    d->SEdit1Enter();
    d->Edit1->setText(u"شرح"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    press(d->Edit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(texts(dialogs), QStringList{accounts::MissingAmountText()});
    d->OEdit1->setValue(Currency::fromUnits(100));
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->BitBtn1Click());
    EXPECT_EQ(texts(dialogs).value(1), accounts::MissingSideText());
    EXPECT_EQ(d->ListBox1->currentRow(), 0); // shows debit chosen
    press(d->OEdit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_P(UNVoucherTest, EditedLineRaisedWithinTheLimitIsAccepted)
{
    const qint64 aNum =
        server::accounts::postVoucher(db(), {{kCash, false, Currency::fromUnits(100).raw(), u"a"_s},
                                             {u"20010001"_s, true, Currency::fromUnits(100).raw(), u"b"_s}});
    const qint64 id =
        db().scalar(uR"sql(SELECT ID FROM Sanad WHERE Num = :A AND Type = 0)sql"_s, {{u"A"_s, aNum}})
            .toLongLong();
    db().exec(uR"sql(UPDATE Accounting_Code SET Bedeh = :B, L_Bedeh = :L WHERE Acc_Code = :C)sql"_s,
              {{u"B"_s, Currency::fromUnits(950).raw()},
               {u"L"_s, Currency::fromUnits(1000).raw()},
               {u"C"_s, kCash}});
    CurrentAccess.FGM_ChangeArticleType = true;
    auto d = dialog();
    d->Ftype = u"Edit"_s;
    d->Can_Edit_Record = true;
    d->EditedLineId = id;
    d->SEdit1->setText(kCash);
    d->FormShow();
    d->OEdit1->setValue(Currency::fromUnits(150));
    d->ListBox1->setCurrentRow(0);
    d->Edit1->setText(u"a"_s);
    EXPECT_TRUE(d->BitBtn1Click());
}

// The defined descriptions of voucher lines (kind 12, type 0), through the shared data module.
TEST_P(UNVoucherTest, DescriptionIsCompletedFromTheDefinedDescriptions)
{
    for (const auto& [num, note] : {std::pair{1, "پرداخت اجاره"}, std::pair{2, "پرداخت قبض"}})
        db().exec(uR"sql(INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (:N, :T, 12, 0))sql"_s,
                  {{u"N"_s, num}, {u"T"_s, QString::fromUtf8(note)}});
    db().exec(uR"sql(
        INSERT INTO Defined_Value (Num, Note, Kind, Typ)
        VALUES (3, 'پرداخت ديگر', 12, 1))sql"_s);
    TFDM2 shared; // only its defined-value list, on the fixture's year connection
    shared.MsDefinedValue->setConnection(&conn);
    FDM2 = &shared;

    auto d = dialog();
    d->Edit1->setFocus();
    for (const QChar ch : u"پرداخت ق"_s) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(d->Edit1, &typed);
    }
    EXPECT_EQ(d->Edit1->text(), u"پرداخت قبض"_s);
    EXPECT_EQ(d->Edit1->selectedText(), u"بض"_s); // the added tail, selected
    // Backspace takes the tail away and the change it makes is not completed again.
    press(d->Edit1, Qt::Key_Backspace);
    EXPECT_EQ(d->Edit1->text(), u"پرداخت ق"_s);

    // Insert with a number puts that description in.
    d->Edit1->setText(u" 1 "_s);
    press(d->Edit1, Qt::Key_Insert);
    EXPECT_EQ(d->Edit1->text(), u"پرداخت اجاره"_s);
    d->Edit1->setText(u"3"_s); // of another type: none
    press(d->Edit1, Qt::Key_Insert);
    EXPECT_TRUE(d->Edit1->text().isEmpty());

    FDM2 = nullptr;
}

TEST_P(UNVoucherTest, EnterInTheAmountChoosesDebitOnlyForANewLine)
{
    auto fresh = dialog();
    fresh->FormShow();
    press(fresh->OEdit1, Qt::Key_Return);
    EXPECT_EQ(fresh->ListBox1->currentRow(), 0);
    auto edited = dialog();
    edited->Ftype = u"Edit"_s;
    edited->Can_Edit_Record = true;
    edited->ListBox1->setCurrentRow(1);
    edited->FormShow();
    press(edited->OEdit1, Qt::Key_Return);
    EXPECT_EQ(edited->ListBox1->currentRow(), 1); // the line's side stays
}

TEST_P(UNVoucherTest, PartyAndCentreKeysOpenTheirPickers)
{
    auto d = dialog();
    d->SEdit1->setText(u"1"_s);
    testsupport::ScriptedDialogs dialogs;
    QStringList opened;
    for (int i = 0; i < 2; ++i)
        dialogs.answer([&](QDialog& shown) {
            opened << QString::fromLatin1(shown.metaObject()->className());
            return int(QDialog::Rejected);
        });
    press(d->SEdit1, Qt::Key_F3);
    press(d->SEdit1, Qt::Key_F4);
    EXPECT_EQ(opened, (QStringList{"TFSearchGuyTafzil", "TFSearchFreeTafzil"}));
    EXPECT_EQ(d->SEdit1->text(), u"1"_s); // cancelled: nothing taken
}

TEST_P(UNVoucherTest, AmountBoxIgnoresMinusAndPlusMultipliesByAThousand)
{
    auto d = dialog();
    d->OEdit1->setValue(Currency::fromUnits(12));
    press(d->OEdit1, Qt::Key_Plus);
    EXPECT_EQ(d->OEdit1->value(), Currency::fromUnits(12000));
    press(d->OEdit1, Qt::Key_Minus);
    EXPECT_EQ(d->OEdit1->value(), Currency::fromUnits(12000));
}

OUTLET_ON_FORM_ENGINES(UNVoucherTest);

} // namespace
