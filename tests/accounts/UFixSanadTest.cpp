// The voucher list: its views, batch finalising and the deletion of temporary closing vouchers.
#include "AccountsFormFixture.h"

#include "accounts/UEstandardSanad.h"
#include "accounts/UFixSanad.h"
#include "core/data/TMSQuery.h"
#include "core/ui/FormRegistry.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/YearVouchers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

class UFixSanadTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        ASSERT_EQ(db().call(u"CR_Heads_BeginYear;1"_s).returnValue, server::accounts::OpeningCreated); // 1
        empty = voucher(0);                                                                            // 2
        balanced = voucher(40000);                                                                     // 3
        unbalanced = voucher(40000, false);                                                            // 4
        finalised = voucher(25000);                                                                    // 5
        EXPECT_EQ(db().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, finalised}}).returnValue,
                  server::accounts::Finalised);
        closing = voucher(10000); // 6
        special(closing, u"بستن حسابهاي موقت"_s);
        yearClosing = voucher(10000); // 7
        special(yearClosing, u"بستن حسابهاي موقت سال"_s);
    }
    // A voucher with a pair of lines of `amount` (the credit one short when unbalanced); its M_Num.
    int voucher(qint64 amount, bool balancedLines = true)
    {
        const auto r = db().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        for (int type = 0; amount > 0 && type < 2; ++type) {
            db().call(u"N_Sanad_Record;1"_s,
                      {{u"Num"_s, r.returnValue},
                       {u"Acc_Code"_s, type == 0 ? u"10030001"_s : u"40010001"_s},
                       {u"Type"_s, type},
                       {u"price"_s, type == 1 && !balancedLines ? amount - 1 : amount}});
        }
        return r.output(u"M_Num"_s).toInt();
    }
    void special(int mNum, const QString& desc)
    {
        db().exec(uR"sql(
            INSERT INTO Special_Voucher (A_Num, M_Num, S_Desc, S_Type, S_Type_Kind)
            SELECT A_Num, M_Num, :D, 'CloseAcc', 'tmp' FROM HeadS WHERE M_Num = :M)sql"_s,
                  {{u"M"_s, mNum}, {u"D"_s, desc}});
    }
    static QList<int> numbers(const TMSQuery* q)
    {
        QList<int> out;
        for (int r = 0; r < q->rows().rowCount(); ++r)
            out << q->rows().value(r, u"M_Num"_s).toInt();
        return out;
    }
    int rowOf(const TMSQuery* q, int mNum) { return int(numbers(q).indexOf(mNum)); }
    int fixedFlag(int mNum)
    {
        return db().scalar(uR"sql(SELECT Fiexd FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, mNum}}).toInt();
    }
    std::unique_ptr<TFFixSanad> form(bool canChange = true)
    {
        auto f = std::make_unique<TFFixSanad>(&conn, 5001);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->CanChange = canChange;
        return f;
    }

    int empty = 0, balanced = 0, unbalanced = 0, finalised = 0, closing = 0, yearClosing = 0;
};

TEST_P(UFixSanadTest, ViewsListTheirVouchersAndEnableTheirCommands)
{
    auto f = form();
    struct Case {
        TFFixSanad::View view;
        QList<int> listed;
        bool tick, finalise, print;
    } cases[] = {
        {TFFixSanad::AllVouchers, {7, 6, 5, 4, 3, 2, 1}, true, false, true},
        {TFFixSanad::FinalVouchers, {5}, false, false, false},
        {TFFixSanad::OpenVouchers, {7, 6, 4, 3}, true, true, false},
        {TFFixSanad::SpecialVouchers, {6}, true, false, false},
    };
    for (const Case& c : cases) {
        f->cxComboBox1Change(c.view);
        const TMSQuery* q = c.view == TFFixSanad::SpecialVouchers ? f->MSVije : f->MSSanad;
        EXPECT_EQ(numbers(q), c.listed) << int(c.view);
        if (c.view != TFFixSanad::SpecialVouchers) {
            EXPECT_EQ(!f->Tv_Ghate->isColumnHidden(0), c.tick) << int(c.view);
        }
        EXPECT_EQ(f->dxButton5->isEnabled(), c.finalise) << int(c.view);
        EXPECT_EQ(f->B_Select->isEnabled(), c.finalise) << int(c.view);
        EXPECT_EQ(f->BtnChap->isEnabled(), c.print) << int(c.view);
    }
    EXPECT_EQ(f->Pages->currentIndex(), 1);
}

TEST_P(UFixSanadTest, FinalisingGivesEachTickedVoucherItsOutcome)
{
    auto f = form();
    f->cxComboBox1Change(TFFixSanad::OpenVouchers);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f->dxButton5Click();
        EXPECT_EQ(texts(dialogs), QStringList{u"هيچ سندي براي قطعي کردن انتخاب نشده است"_s});
    }
    f->SetRowTicked(rowOf(f->MSSanad, balanced), true);
    f->SetRowTicked(rowOf(f->MSSanad, unbalanced), true);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        f->dxButton5Click();
        EXPECT_EQ(texts(dialogs).size(), 1) << "No shows nothing more";
        EXPECT_EQ(fixedFlag(balanced), 0);
    }
    f->SetRowTicked(rowOf(f->MSSanad, balanced), true);
    f->SetRowTicked(rowOf(f->MSSanad, unbalanced), true);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->dxButton5Click();
    EXPECT_EQ(texts(dialogs).last(),
              u"تعداد 1 سند قطعي شد.\r\nاسناد زير قطعي نشدند :\r\nسند شماره  4 تراز نمي باشد"_s);
    EXPECT_EQ(fixedFlag(balanced), 1);
    EXPECT_EQ(fixedFlag(unbalanced), 0);
    EXPECT_EQ(numbers(f->MSSanad), (QList<int>{7, 6, 4})) << "the list is read again";
}

TEST_P(UFixSanadTest, AReadOnlyUserNeitherFinalisesNorDeletes)
{
    auto f = form(false);
    f->cxComboBox1Change(TFFixSanad::OpenVouchers);
    f->SetRowTicked(rowOf(f->MSSanad, balanced), true);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f->dxButton5Click();
        EXPECT_EQ(texts(dialogs), QStringList{u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s});
    }
    f->cxComboBox1Change(TFFixSanad::SpecialVouchers);
    f->SetSpecialTicked(0, true);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->dxButton2Click();
    EXPECT_EQ(texts(dialogs).size(), 1);
    EXPECT_EQ(fixedFlag(balanced), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS)sql"_s), 7);
}

TEST_P(UFixSanadTest, DeletingATemporaryClosingVoucherRemovesItWhole)
{
    const qint64 lines = scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s);
    auto f = form();
    f->cxComboBox1Change(TFFixSanad::SpecialVouchers);
    f->SetSpecialTicked(0, true);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->dxButton2Click();
    EXPECT_EQ(texts(dialogs).last(), u"سند مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = 6)sql"_s), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), lines - 2);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Special_Voucher WHERE S_Type = 'CloseAcc')sql"_s), 1);
    EXPECT_TRUE(numbers(f->MSVije).isEmpty());
}

TEST_P(UFixSanadTest, AnOpenListHoldsRenumberingBack)
{
    {
        auto f = form();
        EXPECT_LT(db().call(u"SortSanad;1"_s).returnValue, 0);
    }
    EXPECT_GT(db().call(u"SortSanad;1"_s).returnValue, 0) << "released when the list closes";
}

// The editor's opening by the main form and the standard viewer are reached by name; the test registers the
// real viewer on its connection and records the editor's openings.
TEST_P(UFixSanadTest, ViewingOpensTheEditorOrTheStandardViewerByDisplayFormAndFinalisation)
{
    QList<int> editorOpenedOn;
    RegisterFormOperation(u"ShowVoucherInEditor"_s, [&](const QVariantList& args) {
        editorOpenedOn << args.value(0).toInt();
        return QVariant();
    });
    RegisterFormClass(u"TFEstandardSanad"_s,
                      [this](QWidget* owner) -> QWidget* { return new TFEstandardSanad(&conn, owner); });
    const qint64 finalisedANum =
        scalar(uR"sql(SELECT A_Num FROM HeadS WHERE M_Num = 5)sql"_s); // the list's number 5
    const struct {
        const char* what;
        TFFixSanad::DisplayForm display;
        int number;
        bool canSeeStandard;
        int editorOn;    // 0: the editor is not opened
        bool viewer;     // the standard viewer shows the voucher
        QString message; // shown instead
    } cases[] = {
        {"normal form, finalised voucher", TFFixSanad::NormalForm, finalised, true, finalised, false, {}},
        {"standard form, unfinalised voucher", TFFixSanad::StandardForm, balanced, true, balanced, false, {}},
        {"standard form, finalised voucher", TFFixSanad::StandardForm, finalised, true, 0, true, {}},
        {"standard form without the right", TFFixSanad::StandardForm, finalised, false, 0, false,
         u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editorOpenedOn.clear();
        auto f = form();
        f->CanSeeStandard = c.canSeeStandard;
        f->setDisplayForm(c.display);
        EXPECT_EQ(f->displayForm(), c.display);
        testsupport::ScriptedDialogs dialogs;
        qint64 viewerShowed = 0;
        if (c.viewer) {
            dialogs.answer([&](QDialog& d) {
                auto& viewer = dynamic_cast<TFEstandardSanad&>(d);
                viewerShowed = viewer.shownANum();
                EXPECT_EQ(viewer.SEdit1->text(), QString::number(c.number));
                return int(MrCancel);
            });
        }
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        // Enter or a double click on the voucher's row.
        const int row = rowOf(f->MSSanad, c.number);
        ASSERT_GE(row, 0);
        emit f->Tv_Ghate->activated(f->Tv_Ghate->model()->index(row, 1));
        EXPECT_EQ(editorOpenedOn, c.editorOn ? QList<int>{c.editorOn} : QList<int>{});
        EXPECT_EQ(viewerShowed, c.viewer ? finalisedANum : 0);
        EXPECT_EQ(texts(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
    UnregisterForm(u"ShowVoucherInEditor"_s);
    UnregisterForm(u"TFEstandardSanad"_s);
}

TEST_P(UFixSanadTest, ASpecialVoucherRowOpensTheEditor)
{
    QList<int> editorOpenedOn;
    RegisterFormOperation(u"ShowVoucherInEditor"_s, [&](const QVariantList& args) {
        editorOpenedOn << args.value(0).toInt();
        return QVariant();
    });
    auto f = form();
    f->cxComboBox1Change(TFFixSanad::SpecialVouchers);
    emit f->Tv_Vije->activated(f->Tv_Vije->model()->index(0, 1));
    EXPECT_EQ(editorOpenedOn, QList<int>{closing});
    UnregisterForm(u"ShowVoucherInEditor"_s);
}

TEST_P(UFixSanadTest, PrintingPrintsTheTickedVouchersInGridOrder)
{
    auto f = form();
    QList<qint64> printed;
    f->PrintVoucher = [&](qint64 aNum) { printed << aNum; };
    const auto aNumOf = [this](int mNum) {
        return scalar(uR"sql(SELECT A_Num FROM HeadS WHERE M_Num = %1)sql"_s.arg(mNum));
    };
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f->BtnChapClick();
        EXPECT_EQ(texts(dialogs), QStringList{u"هيچ سندي براي چاپ انتخاب نشده است"_s});
        EXPECT_TRUE(printed.isEmpty());
    }
    // Ticked out of order; the list runs newest first.
    for (int number : {balanced, empty, finalised})
        f->SetRowTicked(rowOf(f->MSSanad, number), true);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->BtnChapClick();
    EXPECT_EQ(printed, (QList<qint64>{aNumOf(finalised), aNumOf(balanced)}));
    EXPECT_EQ(texts(dialogs), QStringList{u"سند شماره  %1 اطلاعاتي براي چاپ ندارد"_s.arg(empty)});
    // Printing belongs to the view of all vouchers.
    printed.clear();
    f->cxComboBox1Change(TFFixSanad::OpenVouchers);
    f->SetRowTicked(rowOf(f->MSSanad, balanced), true);
    f->BtnChapClick();
    EXPECT_TRUE(printed.isEmpty());
}

OUTLET_ON_FORM_ENGINES(UFixSanadTest);

} // namespace
