// The price-group dialog and list on a small year: the dialog's confirm rules in order, a new group of one
// item, a group-wide formula refusing lines, a change of a group whose formulas are lines, a refused
// deletion, the parties Ctrl+1 offers, and members taken out together.

#include "core/TestWorkstation.h"

#include "parties/PartiesForms.h"
#include "parties/UFindRegion.h"
#include "parties/U_GuyGroup.h"
#include "parties/U_GuyGroup_NE.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using parties::TF_GuyGroup;
using parties::TF_GuyGroup_NE;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// The texts of the message boxes shown, in order (the group dialog itself left out).
QStringList guyGroupMessages(const ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const auto& d : dialogs.shown())
        if (d.className != u"parties::TF_GuyGroup_NE" && d.className != u"TF_GuyGroup_NE")
            out << d.labels.join(u" | "_s);
    return out;
}

class UGuyGroupTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsActive = true;
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        dm1->FGuysOption = FGO_GuyGroup;
        FDM1 = dm1.get();
        year = ws->inst->connect(kYearDb);
        // User 1 sees parties 1001 to 1004 and every item.
        year->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Guys, Vi_Kala)
            VALUES (1, 'a', '1001,1002,1003,1004', 'ALL'))sql"_s);
        year->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        year->exec(uR"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES ('10', 'لبنيات', '0', 1), ('10023', 'شير', '10', 2))sql"_s);
        year->exec(uR"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrKH) VALUES ('1', 'شير کم چرب', '10023', 1, 10000000))sql"_s);
        year->exec(uR"sql(
            INSERT INTO Guy_Group (GG_Id, GG_Name, GG_Formula, GG_PFurmula, GG_IsPriceGroup)
            VALUES (1, 'عمده', '({PKH}*2)', 'x*2', 1))sql"_s);
        // 1001 free, 1002 in group 1, 1003 inactive, 1004 free, 1005 free but not visible.
        year->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, G_Kind, G_Group, G_Active) VALUES
                ('1001', 'احمدي', 0, NULL, 1), ('1002', 'رضايي', 0, 1, 1), ('1003', 'کريمي', 0, NULL, 0),
                ('1004', 'محمدي', 0, 0, 1), ('1005', 'پنهان', 0, NULL, 1))sql"_s);
        CurrentUserCode = u"1"_s;
        ActiveYearCloseFlags = {};
        CurrentAccess.F_Guy_Group = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete,
                                     TypeItem::TI_View};
        parties::registerPartiesForms();
    }
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }

    std::unique_ptr<TF_GuyGroup> openList()
    {
        auto form = std::make_unique<TF_GuyGroup>();
        form->refreshAll();
        return form;
    }
    qint64 count(const QString& sql) { return year->scalar(sql).toLongLong(); }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<engine::Connection> year;
};

TEST_P(UGuyGroupTest, DialogConfirmRulesInOrder)
{
    const QString refused = TF_GuyGroup_NE::formulaRefusedText();
    const struct {
        const char* what;
        std::function<void(TF_GuyGroup_NE&)> setup;
        QString message; // empty: confirmed
    } cases[] = {
        {"empty name", [](TF_GuyGroup_NE& d) { d.EG_Name->setText(u" "_s); },
         u"لطفا نام گروه مورد نظر را وارد كنيد "_s},
        {"one item without an item", [](TF_GuyGroup_NE& d) { d.Rz_Kala->setChecked(true); },
         u"لطفا کالای مورد نظر خود را انتخاب کنید"_s},
        {"goods group scope without a group", [](TF_GuyGroup_NE& d) { d.Rz_GI->setChecked(true); },
         u"لطفا گروه و بخش مورد نظر خود را انتخاب نمایید."_s},
        {"no formula", [](TF_GuyGroup_NE& d) { d.deleteFormulaClick(); },
         u"هيچ فرمولي براي ثبت وجود ندارد."_s},
        {"an operator at the end", [](TF_GuyGroup_NE& d) { d.operatorClick(u'+'); }, refused},
        {"a closing parenthesis first", [](TF_GuyGroup_NE& d) { d.setStoredFormula(u")({PKH}*2"_s); },
         refused},
        {"two operators", [](TF_GuyGroup_NE& d) { d.setStoredFormula(u"{PKH}*+2"_s); }, refused},
        {"confirmed", [](TF_GuyGroup_NE&) {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TF_GuyGroup_NE d;
        d.EG_Name->setText(u"عمده"_s);
        d.priceClick(priceformula::PFO1);
        d.operatorClick(u'*');
        d.txtScreen->setText(u"1.1"_s);
        d.insertNumberClick();
        c.setup(d);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        const bool confirmed = d.confirmClick();
        d.hideKalaPanel();
        EXPECT_EQ(confirmed, c.message.isEmpty());
        const QStringList shown = guyGroupMessages(dialogs);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(d.result(), 1);
            EXPECT_EQ(d.storedFormula(), u"({PFO1}*1.1)"_s);
            EXPECT_EQ(d.E_PFormul->toPlainText(), priceformula::tokenWords(priceformula::PFO1) + u"*1.1"_s);
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0], c.message);
        }
    }
}

TEST_P(UGuyGroupTest, NewGroupOfOneItemGivesTwoMessagesAndPricesThatItem)
{
    auto form = openList();
    form->onDialog = [](TF_GuyGroup_NE& d) {
        d.EG_Name->setText(u"همکاران"_s);
        d.Rz_Kala->setChecked(true);
        d.setChosenItem(u"1"_s, u"شير کم چرب"_s);
        d.priceClick(priceformula::PKH);
        d.operatorClick(u'%');
        d.txtScreen->setText(u"110"_s);
        d.insertNumberClick();
    };
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) { return static_cast<TF_GuyGroup_NE&>(d).confirmClick() ? 1 : 0; });
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    form->NewClick();
    EXPECT_EQ(guyGroupMessages(dialogs),
              (QStringList{u"ثبت  گروه جديد با موفقيت انجام شد"_s, u"ثبت  فرمول جديد با موفقيت انجام شد"_s}));
    const auto group = year->query(uR"sql(
        SELECT GG_Id, GG_Formula FROM Guy_Group WHERE GG_Name = 'همکاران')sql"_s);
    ASSERT_EQ(group.rowCount(), 1);
    EXPECT_TRUE(group.rows[0][1].isNull()); // the formula is the line's, not the group's
    const auto line = year->query(uR"sql(
        SELECT GGD_DecisionBase, GGD_K_Code, GGD_Formula FROM Guy_Group_Detail WHERE GGD_Id = :Id)sql"_s,
                                  {{u"Id"_s, group.rows[0][0]}});
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.rows[0][0].toString(), u"KC"_s);
    EXPECT_EQ(line.rows[0][2].toString(), u"({PKH}%110)"_s);
    EXPECT_EQ(form->lineCount(), 1);

    // The road: a party given the group is priced through the price call the invoices read.
    year->exec(uR"sql(UPDATE Guys SET G_Group = :Id WHERE Guy_Code = '1001')sql"_s,
               {{u"Id"_s, group.rows[0][0]}});
    EXPECT_EQ(GetPriceForGuy(u"1001"_s, u"1"_s), Currency::fromUnits(1100));
}

TEST_P(UGuyGroupTest, GroupWideFormulaRefusesNewLines)
{
    auto form = openList();
    ASSERT_TRUE(form->locateGroup(1));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // only the refusal: no dialog opens
    form->AddFormulaClick();
    EXPECT_EQ(
        guyGroupMessages(dialogs),
        QStringList{
            u"اين گروه براي همه کالاها داراي فرمول مي باشد . امکان اضافه نمودن فرمول جديد نمي باشد."_s});
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Group_Detail)sql"_s), 0);
}

TEST_P(UGuyGroupTest, ChangingALineGroupSavesItsNameAndKeepsNoFormula)
{
    year->exec(uR"sql(INSERT INTO Guy_Group (GG_Id, GG_Name, GG_IsPriceGroup) VALUES (2, 'خطي', 1))sql"_s);
    auto form = openList();
    ASSERT_TRUE(form->locateGroup(2));
    bool areaEnabled = true;
    form->onDialog = [&](TF_GuyGroup_NE& d) {
        areaEnabled = d.formulaAreaEnabled() && d.PnlFormula->isEnabled();
        d.EG_Name->setText(u"خطي تازه"_s);
        d.chkbRnd->setChecked(true);
        d.EdtRndValue->setValue(2);
    };
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) { return static_cast<TF_GuyGroup_NE&>(d).confirmClick() ? 1 : 0; });
    dialogs.answer(MrOk);
    form->EditClick();
    EXPECT_FALSE(areaEnabled);
    EXPECT_EQ(guyGroupMessages(dialogs), QStringList{u"اصلاح با موفقيت انجام شد"_s});
    const auto row =
        year->query(uR"sql(SELECT GG_Name, GG_Formula, RndDigit FROM Guy_Group WHERE GG_Id = 2)sql"_s);
    EXPECT_EQ(row.rows[0][0].toString(), u"خطي تازه"_s);
    EXPECT_TRUE(row.rows[0][1].isNull());
    EXPECT_EQ(row.rows[0][2].toInt(), 2);
}

TEST_P(UGuyGroupTest, DeletingAGroupInUseShowsItsAnswerAndKeepsIt)
{
    auto form = openList();
    ASSERT_TRUE(form->locateGroup(1));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form->DeleteClick();
    EXPECT_EQ(guyGroupMessages(dialogs).value(1),
              u"اين گروه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Group WHERE GG_Id = 1)sql"_s), 1);
}

TEST_P(UGuyGroupTest, CtrlOneOffersOnlyActiveVisiblePartiesWithoutAGroup)
{
    auto form = openList();
    ASSERT_TRUE(form->locateGroup(1));
    ASSERT_EQ(form->memberCount(), 1);
    form->ShowPartyPanel();
    ASSERT_TRUE(form->partyPanelShown());
    QStringList offered;
    for (int r = 0; r < form->FreeGuys->rowCount(); ++r)
        offered << form->FreeGuys->value(r, u"Guy_Code"_s).toString();
    EXPECT_EQ(offered, (QStringList{u"1001"_s, u"1004"_s}));

    form->EdGuyName->setText(u"محمد"_s);
    ASSERT_EQ(form->FreeGuys->rowCount(), 1);
    form->GuysGrid->setCurrentIndex(form->FreeGuys->index(0, 0));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form->AssignPartyClick();
    EXPECT_EQ(guyGroupMessages(dialogs), QStringList{u"انتساب بدرستی انچام شد"_s});
    EXPECT_FALSE(form->partyPanelShown());
    EXPECT_EQ(form->memberCount(), 2);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Group = 1)sql"_s), 2);
}

TEST_P(UGuyGroupTest, CtrlThreeTakesTheCheckedMembersOutTogether)
{
    year->exec(uR"sql(UPDATE Guys SET G_Group = 1 WHERE Guy_Code IN ('1001', '1004'))sql"_s);
    auto form = openList();
    ASSERT_TRUE(form->locateGroup(1));
    ASSERT_EQ(form->memberCount(), 3);
    {
        // None checked: the question and the success message, nothing written.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        form->RemoveMembersClick();
        EXPECT_EQ(guyGroupMessages(dialogs).value(1), u"عمل جدف با موفقیت انجام شد"_s);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Group = 1)sql"_s), 3);
    }
    ASSERT_TRUE(form->checkMember(u"1001"_s));
    ASSERT_TRUE(form->checkMember(u"1004"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form->RemoveMembersClick();
    EXPECT_EQ(form->memberCount(), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Group = 1)sql"_s), 1);
}

TEST_P(UGuyGroupTest, RegionPickerWalksContainedNamesWithF6AndAnswersTheChoice)
{
    for (const auto& [name, parent] :
         {std::pair{u"تهران مرکز"_s, 0}, {u"شمال"_s, 1}, {u"کرج مرکز"_s, 0}, {u"غرب"_s, 3}})
        ASSERT_EQ(year->call(u"New_GuyRegion;1"_s, {{u"GR_Name"_s, name}, {u"PGR_Id"_s, parent}}).returnValue,
                  1);
    parties::TFFindRegion picker;
    ASSERT_EQ(picker.regionCount(), 4);
    ASSERT_TRUE(picker.locateRegion(2));
    EXPECT_EQ(picker.chosenFullName(), u"تهران مرکز - شمال"_s);
    EXPECT_EQ(picker.chosenName(), u"شمال"_s);

    picker.EdName->setText(u"مرکز"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    picker.findNext();
    EXPECT_EQ(picker.chosenId(), 1);
    picker.findNext();
    EXPECT_EQ(picker.chosenId(), 3);
    picker.findNext(); // no third: the message, and the next search starts again
    EXPECT_EQ(guyGroupMessages(dialogs), QStringList{u"آيتم مورد نظر ديگر يافت نشد"_s});
    picker.findNext();
    EXPECT_EQ(picker.chosenId(), 1);

    // Typing a name moves to the first region it begins.
    picker.EdName->setText(u"غر"_s);
    EXPECT_EQ(picker.chosenId(), 4);

    // The operation other forms call answers the region chosen.
    dialogs.answer([](QDialog& d) {
        auto& p = static_cast<parties::TFFindRegion&>(d);
        p.locateRegion(4);
        p.confirmClick();
        return p.result();
    });
    const QVariantMap answer = CallFormOperation(u"FindRegion"_s).toMap();
    EXPECT_TRUE(answer.value(u"chosen"_s).toBool());
    EXPECT_EQ(answer.value(u"GR_Id"_s).toLongLong(), 4);
    EXPECT_EQ(answer.value(u"GR_Name"_s).toString(), u"غرب"_s);
    EXPECT_EQ(answer.value(u"FullName"_s).toString(), u"کرج مرکز - غرب"_s);
}

OUTLET_ON_FORM_ENGINES(UGuyGroupTest);

} // namespace
