// The discount rule list, its editor and the rule goods dialog on a connected year: the editor's checks as a
// table with their messages and focus, the goods of an edited rule surviving Esc in the goods dialog,
// applying a discount to the goods shown or ticked, and the list's new, move and delete with their rights.

#include "core/TestWorkstation.h"

#include "pos/PosForms.h"
#include "pos/TilleryDiscountInput.h"
#include "pos/UTilleryDiscount.h"
#include "pos/UTilleryDiscountKala.h"
#include "pos/UTilleryDiscount_NE.h"

#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "server/pos/TilleryDiscountProcedures.h"
#include "support/ScriptedModalRunner.h"

#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kOverlapText = u"بازه تاريخي وارد شده قبلا استفاده شده است."_s;
const QString kSavedText = u"ثبت تخفيفات كالا با موفقيت انجام شد."_s;

class TilleryDiscountFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        y->dm1->ConnectFDM1DataSet();
        CurrentUserCode = u"7"_s;
        CurrentAccess = ResetAccessRecord();
        CurrentAccess.F_PosTakhfif = {TypeAmaliat::FA_New, TypeAmaliat::FA_View, TypeAmaliat::FA_Edit,
                                      TypeAmaliat::FA_Del};
        pos::registerPosForms();
        exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'عدد', 0))sql"_s);
        exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        exec(
            uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10023', 'شير', '10', 2))sql"_s);
        for (const auto& [code, name] : {std::pair{"K1", "شير"}, std::pair{"K2", "شير کاکائو"},
                                         std::pair{"K3", "پنير"}, std::pair{"KH", "ماست"}})
            exec(
                uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe) VALUES (:C, :N, '10023', 1, 50000))sql"_s,
                {{u"C"_s, QLatin1String(code)}, {u"N"_s, QString::fromUtf8(name)}});
        // KH is the user's to see no more.
        exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (7, 'a', 'K1,K2,K3'))sql"_s);
    }
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        y.reset();
        ws.reset();
    }

    void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return y->year->scalar(sql, p).toLongLong();
    }
    // The editor's connection: the work table lives there.
    engine::Connection& forms() { return ActiveYearConnection().engineConnection(); }
    QStringList workCodes()
    {
        QStringList out;
        for (const auto& row :
             forms().query(uR"sql(SELECT K_Code FROM TmpKalaTillery_Discount ORDER BY K_Code)sql"_s).rows)
            out << row[0].toString();
        return out;
    }
    void work(const QStringList& codes)
    {
        for (const QString& c : codes)
            forms().exec(uR"sql(INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind)
                VALUES (:C, 'x', 50000, 0))sql"_s,
                         {{u"C"_s, c}});
    }
    // A rule through the procedure, on the test's own connection.
    qint64 storedRule(const char* kind, const char* from, const char* to, const QStringList& goods = {})
    {
        server::pos::prepareTmpKalaTilleryDiscount(*y->year);
        for (const QString& c : goods)
            y->year->exec(uR"sql(INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind)
                VALUES (:C, 'x', 20000000, 0))sql"_s,
                          {{u"C"_s, c}});
        const auto r = y->year->call(u"New_TilleryDiscount;1"_s,
                                     {{u"SugRD_ID"_s, 0},
                                      {u"Dis_FromDate"_s, QLatin1String(from)},
                                      {u"Dis_ToDate"_s, QLatin1String(to)},
                                      {u"Dis_FromTime"_s, QString()},
                                      {u"Dis_ToTime"_s, QString()},
                                      {u"Dis_Note"_s, u"قاعده"_s},
                                      {u"Dis_KindOfKala"_s, QLatin1String(kind)},
                                      {u"Dis_FreeKind"_s, 0},
                                      {u"Dis_FreeQty"_s, QVariant::fromValue(Currency::fromUnits(1000))}});
        EXPECT_EQ(r.returnValue, server::pos::TilleryDiscountSaved);
        return r.output(u"RD_ID"_s).toLongLong();
    }
    static void fill(TFTilleryDiscount_NE& d, int kind, const char* from, const char* to, const char* note)
    {
        d.setKind(kind);
        d.AzEdit->setText(QLatin1String(from));
        d.TaEdit->setText(QLatin1String(to));
        d.Cx_Note->setText(QString::fromUtf8(note));
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

TEST_P(TilleryDiscountFormsTest, EditorChecksAsATable)
{
    storedRule("A", "1404/01/10", "1404/01/20");
    storedRule("L", "1404/02/01", "1404/02/10", {u"K1"_s});
    const struct {
        const char* what;
        int kind;
        const char* from;
        const char* to;
        const char* note;
        std::function<void(TFTilleryDiscount_NE&)> more;
        QStringList messages;
        const char* focus; // empty: the rule was stored
    } cases[] = {
        {"no description",
         0,
         "1404/03/01",
         "1404/03/01",
         " ",
         {},
         {u"شرح يا توضيح مربوط به تخفيف مورد نظر را وارد نماييد."_s},
         "Cx_Note"},
        {"no first date",
         0,
         "1404/  /01",
         "1404/03/01",
         "ن",
         {},
         {u"تاريخ  اعمال را وارد نمائيد."_s},
         "AzEdit"},
        {"a last date that is none",
         0,
         "1404/03/01",
         "1404/13/01",
         "ن",
         {},
         {u"تاريخ پايان اعمال را وارد نمائيد."_s},
         "TaEdit"},
        {"the first day after the last",
         0,
         "1404/03/02",
         "1404/03/01",
         "ن",
         {},
         {u"تاريخ شروع اعمال از تاريخ پايان اعمال نبايد بزرگتر باشد."_s},
         "AzEdit"},
        {"an L rule on a day of the A rule",
         1,
         "1404/01/20",
         "1404/01/22",
         "ن",
         [this](TFTilleryDiscount_NE&) { work({u"K2"_s}); },
         {kOverlapText},
         "AzEdit"},
        {"an A rule ending on the day the L rule starts",
         0,
         "1404/01/25",
         "1404/02/01",
         "ن",
         {},
         {kOverlapText},
         "AzEdit"},
        {"a time that is none",
         0,
         "1404/03/01",
         "1404/03/01",
         "ن",
         [](TFTilleryDiscount_NE& d) { d.E_AzTime->setText(u"25:00:00"_s); },
         {u"زمان وارد شده صحيح نمي باشد"_s},
         "E_AzTime"},
        {"no discount kind",
         0,
         "1404/03/01",
         "1404/03/01",
         "ن",
         {},
         {u"نوع تخفيف را مشخص نمائيد."_s},
         "Cx_Kind"},
        {"an amount of 0",
         0,
         "1404/03/01",
         "1404/03/01",
         "ن",
         [](TFTilleryDiscount_NE& d) {
             d.Cx_Kind->setCurrentIndex(0);
             d.Cx_Price->setText(u"0"_s);
         },
         {u"مقدار تخفيف را درست وارد نمائيد."_s},
         "Cx_Price"},
        {"a percent of 100.001",
         0,
         "1404/03/01",
         "1404/03/01",
         "ن",
         [](TFTilleryDiscount_NE& d) {
             d.Cx_Kind->setCurrentIndex(1);
             d.Cx_Price->setText(u"100.001"_s);
         },
         {u"ميزان درصد نمي تواند بزرگتر از 100 باشد."_s},
         "Cx_Price"},
        {"an L rule without goods",
         1,
         "1404/03/01",
         "1404/03/01",
         "ن",
         {},
         {u"شما هيچ كالايي را براي اعمال تخفيف تعيين نكرده اي."_s, u""_s},
         "dxButton1"},
        {"a percent of 100 with the window left empty",
         0,
         "1404/03/01",
         "1404/03/01",
         "نوروز",
         [](TFTilleryDiscount_NE& d) {
             d.Cx_Kind->setCurrentIndex(1);
             d.Cx_Price->setText(u"100"_s);
         },
         {kSavedText},
         ""},
        {"a second L rule on the days of the L rule",
         1,
         "1404/02/01",
         "1404/02/10",
         "دوم",
         [this](TFTilleryDiscount_NE&) { work({u"K2"_s}); },
         {kSavedText},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFTilleryDiscount_NE d;
        fill(d, c.kind, c.from, c.to, c.note);
        if (c.kind == 1)
            d.dxButton1->setFocus();
        if (c.more)
            c.more(d);
        const qint64 before = count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H)sql"_s);
        ScriptedDialogs dialogs;
        for (int i = 0; i < c.messages.size(); ++i)
            dialogs.answer(i == 1 ? QDialog::Rejected : MrOk); // the second dialog: the goods dialog
        d.SaveClick();
        QStringList shown = TestWorkstation::texts(dialogs);
        if (shown.size() == 2)
            shown[1].clear(); // the goods dialog's labels
        EXPECT_EQ(shown, c.messages);
        const bool stored = QLatin1String(c.focus).isEmpty();
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H)sql"_s), before + (stored ? 1 : 0));
        EXPECT_EQ(d.result(), stored ? QDialog::Accepted : 0);
        if (!stored) {
            ASSERT_NE(d.focusWidget(), nullptr);
            EXPECT_EQ(d.focusWidget()->objectName(), QLatin1String(c.focus));
        }
    }
    // The refused percent became 1; the stored window is the default one.
    TFTilleryDiscount_NE d;
    d.Cx_Kind->setCurrentIndex(1);
    d.Cx_Price->setText(u"100.001"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(tillerydiscount::valueOf(d.Cx_Price, 1).has_value());
    }
    EXPECT_EQ(d.Cx_Price->text(), u"1"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H WHERE Dis_Note = 'نوروز'
        AND Dis_FromTime = '00:01:00' AND Dis_ToTime = '23:59:00' AND Dis_FreeKind = 1
        AND Dis_FreeQty = 1000000)sql"_s),
              1);
}

TEST_P(TilleryDiscountFormsTest, EscInTheGoodsDialogKeepsTheGoodsOfTheEditedRule)
{
    const qint64 id = storedRule("L", "1404/02/01", "1404/02/10", {u"K1"_s, u"K2"_s});
    ScriptedDialogs unexpected;
    TFTilleryDiscount_NE d;
    d.loadRule(id);
    EXPECT_FALSE(d.RadioGroup1->isEnabled());
    EXPECT_TRUE(d.RbGoods->isChecked());
    ASSERT_EQ(workCodes(), (QStringList{u"K1"_s, u"K2"_s}));
    {
        TFTilleryDiscountKala goods;
        EXPECT_EQ(goods.MSQTemp->rowCount(), 2);
        goods.BitBtn3Click();
        goods.Cx_Kind->setCurrentIndex(0);
        goods.Cx_Price->setText(u"500"_s);
        goods.PanelOkClick();
        ASSERT_EQ(workCodes(), (QStringList{u"K1"_s, u"K2"_s, u"K3"_s}));
        goods.CancelClick();
        EXPECT_EQ(goods.result(), QDialog::Rejected);
    }
    EXPECT_EQ(workCodes(), (QStringList{u"K1"_s, u"K2"_s}));
    unexpected.answer(MrOk);
    d.SaveClick();
    EXPECT_EQ(TestWorkstation::texts(unexpected), QStringList{u"اصلاج تخفيفات كالا با موفقيت انجام شد."_s});
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_D WHERE RD_ID = :R AND RD_FreeQty = 20000000)sql"_s,
              {{u"R"_s, id}}),
        2);
    // The editor's close drops the work table.
    EXPECT_EQ(forms().scalar(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H)sql"_s).toInt(), 1);
    EXPECT_ANY_THROW(forms().query(uR"sql(SELECT COUNT(*) FROM TmpKalaTillery_Discount)sql"_s));
}

TEST_P(TilleryDiscountFormsTest, ApplyingToShownOrTickedGoodsInsertsOnlyThoseAndNeverTwice)
{
    ScriptedDialogs unexpected;
    TFTilleryDiscount_NE editor; // makes the work table
    TFTilleryDiscountKala goods;
    const auto codes = [](const gridkit::PickerRows* rows) {
        QStringList out;
        for (int r = 0; r < rows->rowCount(); ++r)
            out << rows->value(r, u"K_Code"_s).toString();
        out.sort();
        return out;
    };
    // KH is not the user's to see.
    EXPECT_EQ(codes(goods.MSKala), (QStringList{u"K1"_s, u"K2"_s, u"K3"_s}));
    goods.cxTextEdit1->setText(u"شير"_s);
    EXPECT_EQ(codes(goods.MSKala), (QStringList{u"K1"_s, u"K2"_s}));
    goods.BitBtn3Click();
    EXPECT_FALSE(goods.Pnl_Lists->isEnabled());
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        goods.PanelOkClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"نوع تخفيف را مشخص نمائيد."_s});
    }
    goods.Cx_Kind->setCurrentIndex(1);
    goods.Cx_Price->setText(u"12.5"_s);
    goods.PanelOkClick();
    EXPECT_TRUE(goods.Pnl_Lists->isEnabled());
    EXPECT_EQ(workCodes(), (QStringList{u"K1"_s, u"K2"_s}));
    EXPECT_EQ(codes(goods.MSKala), QStringList());
    goods.cxTextEdit1->clear();
    EXPECT_EQ(codes(goods.MSKala), QStringList{u"K3"_s});
    // The ticked rows only; the chosen ones are never offered again.
    goods.GridKala->selectionModel()->select(goods.MSKala->index(0, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    goods.BitBtn1Click();
    goods.Cx_Kind->setCurrentIndex(0);
    goods.Cx_Price->setText(u"3,000"_s);
    goods.PanelOkClick();
    EXPECT_EQ(workCodes(), (QStringList{u"K1"_s, u"K2"_s, u"K3"_s}));
    EXPECT_EQ(forms()
                  .scalar(uR"sql(SELECT COUNT(*) FROM TmpKalaTillery_Discount
        WHERE (K_Code = 'K3' AND Kind = 0 AND K_Price = 30000000) OR (K_Code <> 'K3' AND Kind = 1 AND K_Price = 125000))sql"_s)
                  .toInt(),
              3);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        goods.BitBtn3Click();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"داده اي براي انتخاب وجود ندارد"_s});
    }
    // The chosen list's filter narrows what "delete shown" removes: the maker K3 alone carries.
    exec(uR"sql(INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES ('12345678', 'سازنده'))sql"_s);
    exec(uR"sql(UPDATE KalaId SET M_Code = '12345678' WHERE K_Code = 'K3')sql"_s);
    goods.ClearChosenFilterClick();
    goods.Cb_Maker2->clear();
    goods.Cb_Maker2->addItem(u"سازنده"_s, u"12345678"_s);
    goods.Cb_Maker2->setCurrentIndex(0);
    goods.FilterChosenClick();
    EXPECT_EQ(codes(goods.MSQTemp), QStringList{u"K3"_s});
    goods.BitBtn4Click();
    EXPECT_EQ(workCodes(), (QStringList{u"K1"_s, u"K2"_s}));
    {
        // Until the spreadsheet import is built, its button says so and changes nothing.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        goods.SpeedButton3Click();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{FunctionNotAvailableText()});
        EXPECT_EQ(workCodes(), (QStringList{u"K1"_s, u"K2"_s}));
    }
    goods.OkClick();
    EXPECT_EQ(goods.result(), QDialog::Accepted);
}

TEST_P(TilleryDiscountFormsTest, TheListCreatesMovesAndDeletesRulesWithTheirRights)
{
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> made(CreateFormOrSayUnavailable(u"TFTilleryDiscount"_s));
    ASSERT_NE(qobject_cast<TFTilleryDiscount*>(made.get()), nullptr);
    made.reset();
    const qint64 first = storedRule("L", "1404/02/01", "1404/02/10", {u"K1"_s});
    const qint64 second = storedRule("L", "1404/02/01", "1404/02/10", {u"K2"_s, u"K3"_s});
    TFTilleryDiscount f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_EQ(f.MSGoodsRules->rowCount(), 2);
    EXPECT_EQ(f.MSGoodsRules->value(0, u"RD_ID"_s).toLongLong(), second);
    EXPECT_EQ(f.MSRuleGoods->rowCount(), 2);
    // The first rule up stays first; down it goes below the other.
    f.GridL->setCurrentIndex(f.MSGoodsRules->index(0, 0));
    f.MoveClick(true);
    EXPECT_EQ(f.MSGoodsRules->value(0, u"RD_ID"_s).toLongLong(), second);
    f.MoveClick(false);
    EXPECT_EQ(f.MSGoodsRules->value(0, u"RD_ID"_s).toLongLong(), first);
    EXPECT_EQ(server::pos::tilleryLineDiscount(*y->year, u"K1"_s, Currency::fromUnits(5000), 1,
                                               u"1404/02/05"_s, u"12:00:00"_s),
              Currency::fromUnits(2000));

    // New: the editor is filled and saved as the user would.
    dialogs.answer([](QDialog& dialog) {
        auto& d = static_cast<TFTilleryDiscount_NE&>(dialog);
        d.AzEdit->setText(u"1404/03/01"_s);
        d.TaEdit->setText(u"1404/03/05"_s);
        d.Cx_Kind->setCurrentIndex(0);
        d.Cx_Price->setText(u"20000"_s);
        d.Cx_Note->setText(u"تخفيف فاکتور"_s);
        d.SaveClick();
        return d.result();
    });
    dialogs.answer(MrOk);
    f.NewClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).contains(kSavedText));
    ASSERT_EQ(f.MSInvoice->rowCount(), 1);
    EXPECT_EQ(f.MSInvoice->value(0, u"FreeKind"_s).toString(), u"مبلغ"_s);

    // Delete asks first, then the rule and its goods go.
    f.focusList(f.GridL);
    f.GridL->setCurrentIndex(f.MSGoodsRules->index(1, 0));
    dialogs.runner().clearShown();
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"حذف تخفيفات كالا با موفقيت انجام شد."_s);
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H WHERE RD_ID = :R)sql"_s, {{u"R"_s, second}}), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_D)sql"_s), 1);

    // Without the rights: refused before anything is asked.
    CurrentAccess.F_PosTakhfif = {TypeAmaliat::FA_View};
    for (auto action : {&TFTilleryDiscount::NewClick, &TFTilleryDiscount::EditClick,
                        &TFTilleryDiscount::DeleteClick, &TFTilleryDiscount::PrintClick}) {
        dialogs.runner().clearShown();
        dialogs.answer(MrOk);
        (f.*action)();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{NoPermissionText()});
    }
}

} // namespace

OUTLET_ON_FORM_ENGINES(TilleryDiscountFormsTest);
