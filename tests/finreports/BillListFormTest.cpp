// The debtors and creditors lists form: each kind's rows and controls, the note edit under the party edit
// right, the ticks of the rows shown, the SMS to the ticked debtors and the row action.
#include "accounts/AccountsFormFixture.h"
#include "sms/SmsService.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "finreports/URepBillList.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace bill_list_form_test
{

const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;

class BillListFormTest : public AccountsFormFixture
{
protected:
    // Three debtors and one creditor, each with one voucher line, so that every balance is simply
    // that line's amount.
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        // The SMS service's mobile rule, which the form puts every number to.
        sms::registerMobileNumberCheck();
        // The headings decide which list a party falls into: 10, 12 and 13 have accounts under the
        // debtors' heading, 11 under the creditors'.
        setStatementHeadings(db(), kDebtors, kCreditors, u"10030001"_s);
        addStatementParty(db(), u"10"_s, u"علي"_s, {{u"1001000100001"_s, kDebtors}});
        addStatementParty(db(), u"11"_s, u"تهيه کالا"_s, {{u"2001000100002"_s, kCreditors}});
        addStatementParty(db(), u"12"_s, u"رضا"_s, {{u"1001000100003"_s, kDebtors}});
        addStatementParty(db(), u"13"_s, u"حسن"_s, {{u"1001000100004"_s, kDebtors}});
        addStatementLine(db(), 1, QDate(2025, 4, 1), u"1001000100001"_s, 750'0000, 0);
        addStatementLine(db(), 2, QDate(2025, 4, 2), u"2001000100002"_s, 0, 500'0000);
        addStatementLine(db(), 3, QDate(2025, 4, 3), u"1001000100003"_s, 300'0000, 0);
        addStatementLine(db(), 4, QDate(2025, 4, 4), u"1001000100004"_s, 100'0000, 0);
        // Of the three numbers just this one is acceptable: eleven digits starting with 09. The
        // next is one digit short, and the last has the right length but starts with 08.
        db().exec(u"UPDATE Guys SET mobile = '09121234567' WHERE Guy_Code = '10'"_s);
        db().exec(u"UPDATE Guys SET mobile = '0912123456' WHERE Guy_Code = '12'"_s);
        db().exec(u"UPDATE Guys SET mobile = '08121234567', Note = '' WHERE Guy_Code = '13'"_s);
        // The braces are filled per party: the name and the balance in whole units, so party 10
        // with 750'0000 gets its name followed by 750.
        db().exec(u"INSERT INTO Options_SMS_AutoSend (Rpt_BedehList_SmsText) VALUES ('{GName} {Mandeh}')"_s);
    }
    // The handlers registered by the tests refer to their local variables, so they are removed
    // here even when a test stops early. The rights are global and go back to none.
    void TearDown() override
    {
        for (const char* op : {"OpenPartyStatement", "SendAlltoAllSms"})
            UnregisterForm(QString::fromLatin1(op));
        CurrentAccess = TAccess();
        AccountsFormFixture::TearDown();
    }
    std::unique_ptr<TFRepBillList> form(const QString& kind)
    {
        auto f = std::make_unique<TFRepBillList>(&conn, u"5001"_s);
        // The kind reaches the form as a property, set before it is shown; the debtors and
        // creditors lists share one class.
        f->setProperty("ListSelector", kind);
        f->resize(1100, 700);
        f->show();
        return f;
    }
    // Left in the list's own order, unlike a sorted set, so a comparison also checks the order of
    // the rows.
    static QStringList codes(const TFRepBillList& f)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().rows().value(r, u"G_Code"_s).toString();
        return out;
    }
    // Columns are looked up by field name, so the tests do not depend on their positions; -1 means
    // that the list has no such field.
    static int column(const TFRepBillList& f, const QString& field)
    {
        for (int c = 0; c < f.spec().columns.size(); ++c)
            if (f.spec().columns[c].field == field)
                return c;
        return -1;
    }
};

TEST_P(BillListFormTest, CreditorsHaveNoTicksNorSms)
{
    auto f = form(u"creditors"_s);
    EXPECT_EQ(codes(*f), QStringList{u"11"_s});
    EXPECT_FALSE(f->cxCheckBox1->isVisible());
    EXPECT_FALSE(f->dxButton2->isVisible());
    // The tick column still exists in the layout and is merely hidden, which is why it can be
    // looked up here.
    EXPECT_TRUE(f->cxGrid1->isColumnHidden(column(*f, u"View1Select"_s)));
}

TEST_P(BillListFormTest, TheSmsGoesToTheTickedDebtorsWithAnAcceptedNumber)
{
    QVariantList sent;
    // Replaces the real sending: it keeps the arguments and reports success, which leads to the
    // closing message.
    RegisterFormOperation(u"SendAlltoAllSms"_s, [&](const QVariantList& a) {
        sent = a;
        return QVariant(true);
    });
    testsupport::ScriptedDialogs dialogs;
    auto f = form(u"debtors"_s);
    EXPECT_EQ(codes(*f), (QStringList{u"10"_s, u"12"_s, u"13"_s}));
    dialogs.answer(MrOk);
    f->SendSms();
    EXPECT_EQ(texts(dialogs), QStringList{u"موردي براي ارسال پيامک وجود ندارد!!"_s}) << "nothing ticked";
    // The filter row hides 13: ticking all ticks the rows shown.
    f->cxGrid1->setRowHidden(2, true);
    f->TickAll(true);
    EXPECT_EQ(f->tickedRows(), (QList<int>{0, 1}));
    f->cxGrid1->setRowHidden(2, false);
    // Ticks the third row through the model's check state, which also has to refresh the sums line
    // checked next.
    f->rows().setData(f->rows().index(2, column(*f, u"View1Select"_s)), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(f->TickSums->text().startsWith(u"تعداد انتخاب : 3"_s)) << f->TickSums->text().toStdString();
    dialogs.answer(MrOk); // the number message of 13
    dialogs.answer(MrOk); // sent
    f->SendSms();
    // Three rows are ticked but one number passes. Numbers and texts go out as two parallel lists,
    // so a refused party must be missing from both.
    EXPECT_EQ(sent, (QVariantList{QStringList{u"09121234567"_s}, QStringList{u"علي 750"_s}}));
    // One text from the first attempt and two from this one: the two refused numbers cause a
    // single message between them.
    EXPECT_EQ(texts(dialogs).size(), 3);
    EXPECT_EQ(texts(dialogs).value(2), u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
}

TEST_P(BillListFormTest, EachKindKeepsItsOwnLayout)
{
    QTemporaryDir folder;
    const QString previous = RepositoryFolder;
    // The global folder is pointed at a temporary one, so that stored layouts do not touch the
    // real folder. It is put back at the end, after both forms are closed.
    RepositoryFolder = folder.path();
    const auto store = [](TFRepBillList& f) {
        // The action is found by its caption, so changing that text would leave nothing stored and
        // the last check would fail.
        for (QAction* a : f.cxGrid1->findChildren<QAction*>())
            if (a->text() == u"ذخيره تنظيمات نمايش اطلاعات"_s)
                a->trigger();
    };
    {
        auto debtors = form(u"debtors"_s);
        EXPECT_EQ(debtors->spec().gridSuffix, u"cxGrid3_True"_s);
        store(*debtors);
    }
    {
        auto creditors = form(u"creditors"_s);
        EXPECT_EQ(creditors->spec().gridSuffix, u"cxGrid3_False"_s);
        // The creditors' layout is stored second and with a hidden column. If both kinds shared
        // one layout, the debtors' list opened below would come up without Tel.
        creditors->cxGrid1->setColumnHidden(column(*creditors, u"Tel"_s), true);
        store(*creditors);
    }
    auto debtors = form(u"debtors"_s);
    EXPECT_FALSE(debtors->cxGrid1->isColumnHidden(column(*debtors, u"Tel"_s)));
    debtors.reset();
    auto creditors = form(u"creditors"_s);
    EXPECT_TRUE(creditors->cxGrid1->isColumnHidden(column(*creditors, u"Tel"_s)));
    creditors.reset();
    RepositoryFolder = previous;
}

TEST_P(BillListFormTest, TheCodeOfANotedPartyIsMaroonAnEmptyNoteToo)
{
    auto f = form(u"debtors"_s);
    const int code = column(*f, u"G_Code"_s);
    // 10 has no note (NULL), 13 an empty text.
    EXPECT_FALSE(f->rows().index(0, code).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(f->rows().index(2, code).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
    // The colour belongs to the code cell; the name in the same row keeps the default.
    EXPECT_FALSE(f->rows().index(2, column(*f, u"G_Name"_s)).data(Qt::ForegroundRole).isValid());
}

TEST_P(BillListFormTest, TheNoteNeedsThePartyEditRightAndAnEmptyNoteOpensTheStatement)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form(u"debtors"_s);
    // The current column decides what DrillDown() does: on the note it goes to the note edit, on
    // the code further down to the statement.
    f->cxGrid1->setCurrentIndex(f->rows().index(0, column(*f, u"NOTE"_s)));
    dialogs.answer(MrOk);
    f->DrillDown();
    EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
    CurrentAccess.F_Guys.insert(TypeItem::TI_Edit);
    // The box is found by its object name, and 1 is the value of QDialog::Accepted, so the new
    // text counts as confirmed.
    dialogs.answer([](QDialog& d) {
        d.findChild<QLineEdit*>(u"Edit"_s)->setText(u"تماس بگيريد"_s);
        return 1;
    });
    f->DrillDown();
    EXPECT_EQ(db().scalar(u"SELECT Note FROM Guys WHERE Guy_Code = '10'"_s).toString(), u"تماس بگيريد"_s);
    // The row on screen must follow the saved note without the form being opened again.
    EXPECT_EQ(f->rows().rows().value(0, u"NOTE"_s).toString(), u"تماس بگيريد"_s);

    QVariantList asked;
    RegisterFormOperation(u"OpenPartyStatement"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    // Opening the statement depends on a right of its own; the party edit right given above does
    // not cover it.
    CurrentAccess.FR_Bill_G = true;
    f->cxGrid1->setCurrentIndex(f->rows().index(2, column(*f, u"G_Code"_s)));
    f->DrillDown();
    // The code and name of the row are passed on, followed by two empty texts in the places of the
    // dates.
    EXPECT_EQ(asked, (QVariantList{u"13"_s, u"حسن"_s, QString(), QString()})) << "the statement's own range";
}

OUTLET_ON_FORM_ENGINES(BillListFormTest);

} // namespace bill_list_form_test
