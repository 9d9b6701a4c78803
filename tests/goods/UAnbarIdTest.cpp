#include "GoodsFormFixture.h"

#include "goods/GoodsRights.h"
#include "goods/UAnbarId.h"
#include "goods/UAnbarId_NE.h"

#include "core/ui/FormRegistry.h"
#include "server/engine/ProcedureRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace goodstest;
using goods::TFAnbarId;
using goods::TFAnbarId_NE;

namespace
{

const QString kNoKeeperQuestionStart = QStringLiteral("نام مسئول انبار انتخاب نشده است!");

auto warehouse(const QString& name, int control, const QString& keeper)
{
    return confirmWith<TFAnbarId_NE>([=](TFAnbarId_NE& d) {
        d.Edit1->setText(name);
        d.setControlIndex(control);
        d.setKeeper(keeper);
    });
}

// ---- The entry dialog ----

class TFAnbarId_NETest : public GoodsFormTest
{
};

TEST_P(TFAnbarId_NETest, KeeperListHoldsOnlyActiveEmployees)
{
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    addPersonnel(QStringLiteral("100002"), QStringLiteral("کريمي"), false);
    TFAnbarId_NE dialog;
    EXPECT_EQ(dialog.LookupPersonnel->count(), 2); // the empty choice and one employee
    EXPECT_TRUE(dialog.setKeeper(QStringLiteral("100001")));
    EXPECT_EQ(dialog.LookupPersonnel->currentText(), QStringLiteral("رضايي"));
    EXPECT_FALSE(dialog.setKeeper(QStringLiteral("100002")));
    EXPECT_TRUE(dialog.keeperCode().isEmpty());
    EXPECT_EQ(dialog.controlIndex(), 0); // no control by default
}

TEST_P(TFAnbarId_NETest, ConfirmChecksNameAndAsksAboutAMissingKeeper)
{
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    {
        TFAnbarId_NE dialog;
        dialog.Edit1->setText(QStringLiteral("   "));
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(lastText(dialogs), QStringLiteral("نام انبار را وارد نماييد"));
    }
    {
        // No keeper, answered No: closes with OK and no keeper.
        TFAnbarId_NE dialog;
        dialog.Edit1->setText(QStringLiteral("مرکزي"));
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_TRUE(lastText(dialogs).startsWith(kNoKeeperQuestionStart));
        EXPECT_TRUE(lastText(dialogs).endsWith(QStringLiteral("آيا مي خواهيد مسئول انبار را مشخص نماييد؟")));
    }
    {
        // Yes with employees to choose from: the dialog stays open for the choice.
        TFAnbarId_NE dialog;
        dialog.Edit1->setText(QStringLiteral("مرکزي"));
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(dialogs.shown().size(), 1u);
    }
    {
        // No stock-control choice: refused, but the keeper question still comes.
        TFAnbarId_NE dialog;
        dialog.Edit1->setText(QStringLiteral("مرکزي"));
        dialog.setControlIndex(-1);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        dialogs.answer(MrNo);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(texts(dialogs).value(0), QStringLiteral("نوع کنترل بر روي انبار جديد را مشخص نماييد"));
        EXPECT_TRUE(texts(dialogs).value(1).startsWith(kNoKeeperQuestionStart));
    }
}

TEST_P(TFAnbarId_NETest, WithoutEmployeesYesSaysToDefineOneAndThePersonnelDialogIsNotAvailableYet)
{
    UnregisterForm(QString::fromLatin1(goods::kPersonnelDialogClass));
    TFAnbarId_NE dialog;
    dialog.Edit1->setText(QStringLiteral("مرکزي"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    dialogs.answer(MrClose);
    dialog.setResult(0);
    dialog.confirmClick();
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(texts(dialogs).size(), 3);
    EXPECT_EQ(texts(dialogs).value(1), QStringLiteral("در ابتدا مسئول انبار خود را تعريف نماييد"));
    EXPECT_EQ(texts(dialogs).value(2), FunctionNotAvailableText());
    EXPECT_EQ(count(QStringLiteral("Personnel")), 0);
}

// The personnel subsystem's dialog as the warehouse dialog sees it: created by the registry, answered by
// the script, its values in "NewPersonnelParams".
class FakePersonnelDialog : public QDialog
{
public:
    using QDialog::QDialog;
};

TEST_P(TFAnbarId_NETest, NewKeeperGetsTheFirstOrNextCodeThroughNewPersonnel)
{
    // The payroll subsystem's New_Personnel may not be written yet; the form's call is what is under
    // test, so a stand-in that writes the row takes its place until it is.
    if (!engine::procedures().procedure(QStringLiteral("New_Personnel")))
        engine::procedures().add(QStringLiteral("New_Personnel"), [](engine::ProcedureContext& ctx) {
            ctx.db.exec(QStringLiteral("INSERT INTO Personnel (P_Code, P_Name) VALUES (:C, :N)"),
                        {{QStringLiteral("C"), ctx.param(QStringLiteral("P_CODE"))},
                         {QStringLiteral("N"), ctx.param(QStringLiteral("P_NAME"))}});
            return 1;
        });
    RegisterFormClass(QString::fromLatin1(goods::kPersonnelDialogClass),
                      [](QWidget* owner) -> QWidget* { return new FakePersonnelDialog(owner); });
    auto employee = [](const QString& name) {
        return [name](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("ايجاد پرسنل"));
            EXPECT_EQ(d.property("FormMode").toString(), QStringLiteral("CREATE"));
            d.setProperty("NewPersonnelParams",
                          QVariantMap{{QStringLiteral("P_NAME"), QStringLiteral("  ") + name}});
            return 1;
        };
    };
    TFAnbarId_NE dialog;
    ScriptedDialogs dialogs;
    dialogs.answer(employee(QStringLiteral("رضايي")));
    dialogs.answer(MrClose);
    dialog.NewPersonnelClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("پرسنل جديد به درستي ايجاد شد"));
    // Texts go trimmed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT P_Name FROM Personnel WHERE P_Code = '100001'")).toString(),
              QStringLiteral("رضايي"));
    // The new employee is offered, not chosen.
    EXPECT_EQ(dialog.LookupPersonnel->count(), 2);
    EXPECT_TRUE(dialog.keeperCode().isEmpty());

    addPersonnel(QStringLiteral("100007"), QStringLiteral("کريمي"));
    dialogs.answer(employee(QStringLiteral("احمدي")));
    dialogs.answer(MrClose);
    dialog.NewPersonnelClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT P_Name FROM Personnel WHERE P_Code = '100008'")).toString(),
              QStringLiteral("احمدي"));

    // A cancelled employee dialog writes nothing.
    dialogs.answer(2);
    dialog.NewPersonnelClick();
    EXPECT_EQ(count(QStringLiteral("Personnel")), 3);
    UnregisterForm(QString::fromLatin1(goods::kPersonnelDialogClass));
}

TEST_P(TFAnbarId_NETest, EscapeAsksOnlyWhenANameWasTyped)
{
    {
        TFAnbarId_NE dialog;
        ScriptedDialogs dialogs;
        EXPECT_TRUE(dialog.pressEscape());
        EXPECT_EQ(dialog.result(), 3);
        EXPECT_TRUE(dialogs.shown().empty());
    }
    TFAnbarId_NE dialog;
    dialog.Edit1->setText(QStringLiteral("مرکزي"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    EXPECT_FALSE(dialog.pressEscape());
    dialogs.answer(MrYes);
    EXPECT_TRUE(dialog.pressEscape());
    EXPECT_EQ(dialog.result(), 3);
    EXPECT_EQ(lastText(dialogs), goods::unsavedChangesText());
}

// ---- The list ----

class TFAnbarIdTest : public GoodsFormTest
{
protected:
    void addUser(int code, const QVariant& viAnbar)
    {
        year->exec(QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Anbar) VALUES (:C, :N, :V)"),
                   {{QStringLiteral("C"), code},
                    {QStringLiteral("N"), QStringLiteral("u%1").arg(code)},
                    {QStringLiteral("V"), viAnbar}});
    }
    QVariant viAnbar(int user)
    {
        return scalar(QStringLiteral("SELECT Vi_Anbar FROM Users WHERE User_code = :C"),
                      {{QStringLiteral("C"), user}});
    }
};

TEST_P(TFAnbarIdTest, ListHidesSystemWarehousesAndFollowsTheVisibilityList)
{
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    addWarehouse(QStringLiteral("100"), QStringLiteral("مرکزي"), true, QStringLiteral("100001"));
    addWarehouse(QStringLiteral("101"), QStringLiteral("فرعي"));
    addWarehouse(QStringLiteral("900"), QStringLiteral("سيستمي"));
    {
        TFAnbarId form;
        EXPECT_EQ(form.Grid->shownCount(), 2);
        ASSERT_TRUE(form.Grid->locate(QStringLiteral("A_Code"), QStringLiteral("100")));
        EXPECT_EQ(form.Grid->currentValue(QStringLiteral("P_Name")).toString(), QStringLiteral("رضايي"));
        EXPECT_EQ(form.Grid->currentValue(QStringLiteral("control")).toString(), QStringLiteral("دارد"));
        form.EdFilterName->setText(QStringLiteral("فر"));
        EXPECT_EQ(form.Grid->shownCount(), 1);
    }
    UserAnbarVisibility = QStringLiteral("101,102");
    TFAnbarId form;
    ASSERT_EQ(form.Grid->shownCount(), 1);
    EXPECT_EQ(form.Grid->currentValue(QStringLiteral("A_Code")).toString(), QStringLiteral("101"));
    EXPECT_EQ(form.Grid->currentValue(QStringLiteral("control")).toString(), QStringLiteral("ندارد"));
}

TEST_P(TFAnbarIdTest, CreatesWarehouseWithItsKeeperAndOffersTheGoods)
{
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    addWarehouse(QStringLiteral("100"), QStringLiteral("مرکزي"));
    {
        // Without goods there is no question.
        TFAnbarId form;
        ScriptedDialogs dialogs;
        dialogs.answer(warehouse(QStringLiteral(" فرعي "), 1, QStringLiteral("100001")));
        dialogs.answer(MrClose);
        form.NewClick();
        EXPECT_EQ(lastText(dialogs), QStringLiteral("انبار جديد به درستي ايجاد شد"));
        const auto row =
            year->query(QStringLiteral("SELECT CtrlMojodi, M_PCode FROM AnbarId WHERE A_Name = 'فرعي'"));
        ASSERT_EQ(row.rowCount(), 1);
        EXPECT_EQ(row.rows[0][0].toInt(), 1);
        EXPECT_EQ(row.rows[0][1].toString(), QStringLiteral("100001"));
        EXPECT_EQ(form.Grid->currentValue(QStringLiteral("A_Name")).toString(), QStringLiteral("فرعي"));
    }
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("برنج"));
    addItem(QStringLiteral("10-001-00000002"), QStringLiteral("عدس"));
    TFAnbarId form;
    ScriptedDialogs dialogs;
    dialogs.answer(warehouse(QStringLiteral("سوم"), 0, {}));
    dialogs.answer(MrNo); // no keeper wanted
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(texts(dialogs).value(2),
              QStringLiteral("انبار جديد به درستي ايجاد شد\rآيا مي خواهيد تمامي کالاهاي تعريف شده "
                             "براي سيستم در انبار جديد ايجاد شود؟"));
    EXPECT_EQ(lastText(dialogs),
              QStringLiteral("تمامي کالاهاي تعريف شده براي سيستم به درستي براي انبار جديد ايجاد شد"));
    const QString code = scalar(QStringLiteral("SELECT A_Code FROM AnbarId WHERE A_Name = 'سوم'")).toString();
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT M_PCode FROM AnbarId WHERE A_Code = :C"), {{QStringLiteral("C"), code}})
            .isNull());
    EXPECT_EQ(
        count(QStringLiteral("Inventory"), QStringLiteral("A_Code = :C"), {{QStringLiteral("C"), code}}), 2);
}

TEST_P(TFAnbarIdTest, NewWarehouseReachesTheVisibilityListsAsTheOptionSays)
{
    const struct {
        const char* def;
        int answer; // for "Q"
        QVariant own, other, all, none;
    } cases[] = {
        {"N", 0, QStringLiteral("100,NEW"), QStringLiteral("100"), QStringLiteral("ALL"), QVariant()},
        {"A", 0, QStringLiteral("100,NEW"), QStringLiteral("100,NEW"), QStringLiteral("ALL"),
         QStringLiteral("NEW")},
        {"Q", MrNo, QStringLiteral("100,NEW"), QStringLiteral("100"), QStringLiteral("ALL"), QVariant()},
        {"Q", MrYes, QStringLiteral("100,NEW"), QStringLiteral("100,NEW"), QStringLiteral("ALL"),
         QStringLiteral("NEW")},
    };
    int n = 0;
    for (const auto& c : cases) {
        year->exec(QStringLiteral("DELETE FROM Users"));
        year->exec(QStringLiteral("UPDATE Options SET VisUserIsActive = 1, VAnbarDef = :D WHERE rowID = 1"),
                   {{QStringLiteral("D"), QString::fromLatin1(c.def)}});
        if (n == 0)
            addWarehouse(QStringLiteral("100"), QStringLiteral("مرکزي"));
        addUser(6001, QStringLiteral("100"));
        addUser(6002, QStringLiteral("100"));
        addUser(6003, QStringLiteral("ALL"));
        addUser(6004, QVariant());
        CurrentUserCode = QStringLiteral("6001");
        UserAnbarVisibility = QStringLiteral("100");
        TFAnbarId form;
        ScriptedDialogs dialogs;
        const QString name = QStringLiteral("انبار %1").arg(++n);
        dialogs.answer(warehouse(name, 0, {}));
        dialogs.answer(MrNo);
        dialogs.answer(MrClose);
        if (c.answer)
            dialogs.answer(c.answer);
        form.NewClick();
        const QString code = scalar(QStringLiteral("SELECT A_Code FROM AnbarId WHERE A_Name = :N"),
                                    {{QStringLiteral("N"), name}})
                                 .toString();
        // The list as text, "NULL" for none.
        auto expected = [&](const QVariant& v) {
            return v.isNull() ? QStringLiteral("NULL") : v.toString().replace(QStringLiteral("NEW"), code);
        };
        auto viAnbar = [&](int user) {
            const QVariant v = this->viAnbar(user);
            return v.isNull() ? QStringLiteral("NULL") : v.toString();
        };
        EXPECT_EQ(viAnbar(6001), expected(c.own)) << c.def;
        EXPECT_EQ(viAnbar(6002), expected(c.other)) << c.def;
        EXPECT_EQ(viAnbar(6003), QStringLiteral("ALL"));
        EXPECT_EQ(viAnbar(6004), expected(c.none)) << c.def;
        // The user's own list is read again, so the new warehouse shows in his list.
        EXPECT_EQ(UserAnbarVisibility, QStringLiteral("100,") + code);
        EXPECT_TRUE(form.Grid->locate(QStringLiteral("A_Code"), code));
    }
}

TEST_P(TFAnbarIdTest, SwitchingStockControlOnIsRefusedWhileStockIsNegative)
{
    addWarehouse(QStringLiteral("100"), QStringLiteral("مرکزي"));
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("برنج"));
    year->exec(QStringLiteral(
        "INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', '10-001-00000001', -2)"));
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    TFAnbarId form;
    ScriptedDialogs dialogs;
    dialogs.answer(warehouse(QStringLiteral("اصلي"), 1, QStringLiteral("100001")));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs),
              QStringLiteral("اين انبار حاوي کالايي با موجودي منفي مي باشد.  نمي توان در اين حالت بر روي "
                             "انبار کنترل موجودي قرار داد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT A_Name FROM AnbarId")).toString(), QStringLiteral("مرکزي"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CtrlMojodi FROM AnbarId")).toInt(), 0);

    // Without the negative row name, flag and keeper are saved together.
    year->exec(QStringLiteral("UPDATE Inventory SET Mojodi = 0"));
    dialogs.answer(confirmWith<TFAnbarId_NE>([](TFAnbarId_NE& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("مرکزي"));
        EXPECT_EQ(d.controlIndex(), 0);
        d.Edit1->setText(QStringLiteral("اصلي"));
        d.setControlIndex(1);
        d.setKeeper(QStringLiteral("100001"));
    }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("مشخصات انبار عوض شد"));
    const auto row = year->query(QStringLiteral("SELECT A_Name, CtrlMojodi, M_PCode FROM AnbarId"));
    EXPECT_EQ(row.rows[0][0].toString(), QStringLiteral("اصلي"));
    EXPECT_EQ(row.rows[0][1].toInt(), 1);
    EXPECT_EQ(row.rows[0][2].toString(), QStringLiteral("100001"));

    // Clearing the keeper (answering No to the question) stores none.
    dialogs.answer(warehouse(QStringLiteral("اصلي"), 1, {}));
    dialogs.answer(MrNo);
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT M_PCode FROM AnbarId")).isNull());
}

TEST_P(TFAnbarIdTest, WarehouseDeletedElsewhereWhileItsDialogIsOpenIsReportedAndNothingWritten)
{
    addWarehouse(QStringLiteral("100"), QStringLiteral("مرکزي"));
    addWarehouse(QStringLiteral("101"), QStringLiteral("فرعي"));
    TFAnbarId form;
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("A_Code"), QStringLiteral("101")));
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFAnbarId_NE>([this](TFAnbarId_NE& d) {
        year->exec(QStringLiteral("DELETE FROM AnbarId WHERE A_Code = '101'"));
        d.Edit1->setText(QStringLiteral("فرعي تازه"));
    }));
    dialogs.answer(MrNo); // no keeper
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("اطلاعات انبار مورد نظر در شبکه اطلاعاتي حذف شده است"));
    EXPECT_EQ(count(QStringLiteral("AnbarId")), 1);
    EXPECT_EQ(count(QStringLiteral("AnbarId"), QStringLiteral("A_Name = 'فرعي تازه'")), 0);
    EXPECT_EQ(form.Grid->shownCount(), 1);
}

TEST_P(TFAnbarIdTest, DeletingAskedTwiceForAWarehouseWithUnusedGoodsAndRefusedForTheOnlyOne)
{
    addWarehouse(QStringLiteral("100"), QStringLiteral("مرکزي"));
    addWarehouse(QStringLiteral("101"), QStringLiteral("فرعي"));
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("برنج"));
    year->exec(QStringLiteral("INSERT INTO Inventory (A_Code, K_Code) VALUES ('101', '10-001-00000001')"));
    TFAnbarId form;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("A_Code"), QStringLiteral("101")));
    dialogs.answer(MrYes);
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_TRUE(texts(dialogs).value(1).startsWith(QStringLiteral("انبار مورد نظر داراي کالا است")));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("انبار مورد نظر به درستي حذف شد"));
    EXPECT_EQ(count(QStringLiteral("AnbarId")), 1);
    EXPECT_EQ(count(QStringLiteral("Inventory")), 0);
    EXPECT_EQ(form.Grid->shownCount(), 1);

    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs),
              QStringLiteral("تنها اين انبار در سيستم وجود دارد ، نمي توان ان را حذف نماييد"));
    EXPECT_EQ(count(QStringLiteral("AnbarId")), 1);
}

TEST_P(TFAnbarIdTest, EachOperationRefusesWithoutItsRight)
{
    addWarehouse(QStringLiteral("100"), QStringLiteral("مرکزي"));
    const struct {
        bool parts;
        TypeItem missing;
        void (TFAnbarId::*handler)();
    } cases[] = {{false, TypeItem::TI_Create, &TFAnbarId::NewClick},
                 {false, TypeItem::TI_Edit, &TFAnbarId::EditClick},
                 {false, TypeItem::TI_Delete, &TFAnbarId::DeleteClick},
                 {true, TypeItem::TI_View, &TFAnbarId::PartsClick}};
    for (const auto& c : cases) {
        grantGoodsRights();
        if (c.parts)
            CurrentAccess.F_SectionAnbar = false;
        else
            CurrentAccess.F_Anbar.remove(c.missing);
        TFAnbarId form;
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
    }
    EXPECT_EQ(count(QStringLiteral("AnbarId")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT A_Name FROM AnbarId")).toString(), QStringLiteral("مرکزي"));
}

OUTLET_ON_ALL_ENGINES(TFAnbarId_NETest);
OUTLET_ON_ALL_ENGINES(TFAnbarIdTest);

} // namespace
