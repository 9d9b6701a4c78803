/*
 * Drives the warehouse entry dialog and the warehouse list with scripted answers, then checks the
 * messages shown and the rows left in the database. A test queues its answers before it calls a
 * click handler, and the handler uses them up in the order its dialogs appear, so a missing or
 * extra question shifts every later answer. Rights, the current user and the visibility list are
 * shared globals, set before the form that depends on them is built. The entry dialog is tested
 * alone first, then through the list that opens it.
 */
#include "GoodsFormFixture.h"

#include "goods/GoodsRights.h"
#include "goods/UAnbarId.h"
#include "goods/UAnbarId_NE.h"

#include "core/ui/FormRegistry.h"
#include "server/engine/ProcedureRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::TFAnbarId;
using goods::TFAnbarId_NE;

namespace
{

// The tests compare the beginning of this question, and in one place its end, so the wording
// between the two is not fixed here.
const QString kNoKeeperQuestionStart = u"نام مسئول انبار انتخاب نشده است!"_s;

// Builds the answer that fills in the entry dialog and confirms it. An empty keeper makes the
// confirm ask about the missing keeper, so the caller must queue an answer to that question right
// after this one.
auto warehouse(const QString& name, int control, const QString& keeper)
{
    // Captured by value, because the answer runs when the dialog opens, long after this function
    // has returned.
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
    // The second employee is stored as inactive, so the list is expected to leave him out although
    // his row exists.
    addPersonnel(u"100001"_s, u"رضايي"_s);
    addPersonnel(u"100002"_s, u"کريمي"_s, false);
    TFAnbarId_NE dialog;
    EXPECT_EQ(dialog.LookupPersonnel->count(), 2); // the empty choice and one employee
    EXPECT_TRUE(dialog.setKeeper(u"100001"_s));
    EXPECT_EQ(dialog.LookupPersonnel->currentText(), u"رضايي"_s);
    // A keeper who is not in the list is refused, and the refusal also drops the earlier choice:
    // 100001 was selected, yet the keeper code is empty afterwards.
    EXPECT_FALSE(dialog.setKeeper(u"100002"_s));
    EXPECT_TRUE(dialog.keeperCode().isEmpty());
    EXPECT_EQ(dialog.controlIndex(), 0); // no control by default
}

TEST_P(TFAnbarId_NETest, ConfirmChecksNameAndAsksAboutAMissingKeeper)
{
    addPersonnel(u"100001"_s, u"رضايي"_s);
    {
        TFAnbarId_NE dialog;
        // Blanks alone count as no name. This refusal ends the confirm: the keeper question does
        // not follow, although no keeper is chosen either.
        dialog.Edit1->setText(u"   "_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        // The dialog is never run here, so its result is set to a known 0. A confirm that is
        // accepted turns it into 1.
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(lastText(dialogs), u"نام انبار را وارد نماييد"_s);
    }
    {
        // No keeper, answered No: closes with OK and no keeper.
        TFAnbarId_NE dialog;
        dialog.Edit1->setText(u"مرکزي"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_TRUE(lastText(dialogs).startsWith(kNoKeeperQuestionStart));
        EXPECT_TRUE(lastText(dialogs).endsWith(u"آيا مي خواهيد مسئول انبار را مشخص نماييد؟"_s));
    }
    {
        // Yes with employees to choose from: the dialog stays open for the choice.
        TFAnbarId_NE dialog;
        dialog.Edit1->setText(u"مرکزي"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 0);
        // The keeper question is the one dialog shown. With an employee in the list there is no
        // hint to define one first.
        EXPECT_EQ(dialogs.shown().size(), 1u);
    }
    {
        // No stock-control choice: refused, but the keeper question still comes.
        TFAnbarId_NE dialog;
        dialog.Edit1->setText(u"مرکزي"_s);
        dialog.setControlIndex(-1);
        ScriptedDialogs dialogs;
        // Two answers for one confirm: the refusal about the control type, then the keeper
        // question. Answering No to the second does not undo the first, so the result stays 0.
        dialogs.answer(MrClose);
        dialogs.answer(MrNo);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(texts(dialogs).value(0), u"نوع کنترل بر روي انبار جديد را مشخص نماييد"_s);
        EXPECT_TRUE(texts(dialogs).value(1).startsWith(kNoKeeperQuestionStart));
    }
}

TEST_P(TFAnbarId_NETest, WithoutEmployeesYesSaysToDefineOneAndThePersonnelDialogIsNotAvailableYet)
{
    // With the class taken out of the registry, the attempt to define an employee must end in the
    // not-available text. If it were still registered, a personnel dialog would open instead.
    UnregisterForm(QString::fromLatin1(goods::kPersonnelDialogClass));
    TFAnbarId_NE dialog;
    dialog.Edit1->setText(u"مرکزي"_s);
    ScriptedDialogs dialogs;
    // Three dialogs follow from one confirm: the keeper question answered Yes, the hint to define
    // a keeper first, and the not-available message.
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    dialogs.answer(MrClose);
    dialog.setResult(0);
    dialog.confirmClick();
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(texts(dialogs).size(), 3);
    EXPECT_EQ(texts(dialogs).value(1), u"در ابتدا مسئول انبار خود را تعريف نماييد"_s);
    EXPECT_EQ(texts(dialogs).value(2), FunctionNotAvailableText());
    EXPECT_EQ(count(u"Personnel"_s), 0);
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
    RegisterFormClass(QString::fromLatin1(goods::kPersonnelDialogClass),
                      [](QWidget* owner) -> QWidget* { return new FakePersonnelDialog(owner); });
    // Makes the answer for one new employee. It checks what the caller set on the dialog before
    // showing it, then leaves the values in a property for the caller to read after the dialog
    // returns 1. The two leading blanks are there to test the trimming.
    auto employee = [](const QString& name) {
        return [name](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u"ايجاد پرسنل"_s);
            EXPECT_EQ(d.property("FormMode").toString(), uR"sql(CREATE)sql"_s);
            d.setProperty("NewPersonnelParams", QVariantMap{{u"P_NAME"_s, u"  "_s + name}});
            return 1;
        };
    };
    TFAnbarId_NE dialog;
    ScriptedDialogs dialogs;
    // The table is empty at this point, so the employee gets the first code, 100001.
    dialogs.answer(employee(u"رضايي"_s));
    dialogs.answer(MrClose);
    dialog.NewPersonnelClick();
    EXPECT_EQ(lastText(dialogs), u"پرسنل جديد به درستي ايجاد شد"_s);
    // Texts go trimmed.
    EXPECT_EQ(scalar(uR"sql(SELECT P_Name FROM Personnel WHERE P_Code = '100001')sql"_s).toString(),
              u"رضايي"_s);
    // The new employee is offered, not chosen.
    EXPECT_EQ(dialog.LookupPersonnel->count(), 2);
    EXPECT_TRUE(dialog.keeperCode().isEmpty());

    // Leaves a gap on purpose: with 100001 and 100007 stored, the next code is 100008. It follows
    // the greatest code, not the number of rows, and the gap is not filled.
    addPersonnel(u"100007"_s, u"کريمي"_s);
    dialogs.answer(employee(u"احمدي"_s));
    dialogs.answer(MrClose);
    dialog.NewPersonnelClick();
    EXPECT_EQ(scalar(uR"sql(SELECT P_Name FROM Personnel WHERE P_Code = '100008')sql"_s).toString(),
              u"احمدي"_s);

    // A cancelled employee dialog writes nothing.
    dialogs.answer(2);
    // The personnel dialog returned 2 instead of 1, so the count stays at three: 100001, 100007
    // and 100008.
    dialog.NewPersonnelClick();
    EXPECT_EQ(count(u"Personnel"_s), 3);

    // Without the right to create employees the dialog does not open.
    CurrentAccess.F_Personnel.remove(TypePersonnelForm::P_Create);
    // A single answer is queued, for the refusal. The right is tested before the personnel dialog
    // is created.
    dialogs.answer(MrClose);
    dialog.NewPersonnelClick();
    EXPECT_EQ(lastText(dialogs), NoPermissionText());
    EXPECT_EQ(count(u"Personnel"_s), 3);
    UnregisterForm(QString::fromLatin1(goods::kPersonnelDialogClass));
}

TEST_P(TFAnbarId_NETest, EscapeAsksOnlyWhenANameWasTyped)
{
    {
        TFAnbarId_NE dialog;
        ScriptedDialogs dialogs;
        // With no name typed there is nothing to lose: the dialog closes at once with result 3 and
        // no question.
        EXPECT_TRUE(dialog.pressEscape());
        EXPECT_EQ(dialog.result(), 3);
        EXPECT_TRUE(dialogs.shown().empty());
    }
    TFAnbarId_NE dialog;
    dialog.Edit1->setText(u"مرکزي"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    // Answering No keeps the dialog open and pressEscape returns false. The same dialog can then
    // be asked again, and Yes closes it with 3.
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
    // The visibility list is a text of comma-separated warehouse codes or the word ALL. A null
    // QVariant stores NULL, which the tests treat as a case of its own.
    void addUser(int code, const QVariant& viAnbar)
    {
        year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Anbar) VALUES (:C, :N, :V))sql"_s,
                   {{u"C"_s, code}, {u"N"_s, u"u%1"_s.arg(code)}, {u"V"_s, viAnbar}});
    }
    QVariant viAnbar(int user)
    {
        return scalar(uR"sql(SELECT Vi_Anbar FROM Users WHERE User_code = :C)sql"_s, {{u"C"_s, user}});
    }
};

TEST_P(TFAnbarIdTest, ListHidesSystemWarehousesAndFollowsTheVisibilityList)
{
    addPersonnel(u"100001"_s, u"رضايي"_s);
    addWarehouse(u"100"_s, u"مرکزي"_s, true, u"100001"_s);
    addWarehouse(u"101"_s, u"فرعي"_s);
    // Three warehouses are stored but two are shown: code 900 counts as a system warehouse and
    // stays hidden.
    addWarehouse(u"900"_s, u"سيستمي"_s);
    {
        TFAnbarId form;
        EXPECT_EQ(form.Grid->shownCount(), 2);
        ASSERT_TRUE(form.Grid->locate(u"A_Code"_s, u"100"_s));
        EXPECT_EQ(form.Grid->currentValue(u"P_Name"_s).toString(), u"رضايي"_s);
        EXPECT_EQ(form.Grid->currentValue(u"control"_s).toString(), u"دارد"_s);
        // The filter text occurs in the name of 101 and not in that of 100, so one of the two rows
        // remains.
        form.EdFilterName->setText(u"فر"_s);
        EXPECT_EQ(form.Grid->shownCount(), 1);
    }
    // Set before the second form is built. Code 102 has no warehouse, so the list yields just the
    // row of 101.
    UserAnbarVisibility = u"101,102"_s;
    TFAnbarId form;
    ASSERT_EQ(form.Grid->shownCount(), 1);
    EXPECT_EQ(form.Grid->currentValue(u"A_Code"_s).toString(), u"101"_s);
    EXPECT_EQ(form.Grid->currentValue(u"control"_s).toString(), u"ندارد"_s);
}

TEST_P(TFAnbarIdTest, CreatesWarehouseWithItsKeeperAndOffersTheGoods)
{
    addPersonnel(u"100001"_s, u"رضايي"_s);
    addWarehouse(u"100"_s, u"مرکزي"_s);
    {
        // Without goods there is no question.
        TFAnbarId form;
        ScriptedDialogs dialogs;
        // The name is typed with blanks around it, while the query below looks for it without
        // them: the warehouse must be stored trimmed.
        dialogs.answer(warehouse(u" فرعي "_s, 1, u"100001"_s));
        dialogs.answer(MrClose);
        form.NewClick();
        EXPECT_EQ(lastText(dialogs), u"انبار جديد به درستي ايجاد شد"_s);
        const auto row =
            year->query(uR"sql(SELECT CtrlMojodi, M_PCode FROM AnbarId WHERE A_Name = 'فرعي')sql"_s);
        ASSERT_EQ(row.rowCount(), 1);
        EXPECT_EQ(row.rows[0][0].toInt(), 1);
        EXPECT_EQ(row.rows[0][1].toString(), u"100001"_s);
        // After the save the list stands on the new row.
        EXPECT_EQ(form.Grid->currentValue(u"A_Name"_s).toString(), u"فرعي"_s);
    }
    addItem(u"10-001-00000001"_s, u"برنج"_s);
    addItem(u"10-001-00000002"_s, u"عدس"_s);
    TFAnbarId form;
    ScriptedDialogs dialogs;
    // This warehouse has no keeper, so the queue is entry dialog, keeper question, offer of the
    // goods, closing message. That is why the offer is text number 2, counted from 0.
    dialogs.answer(warehouse(u"سوم"_s, 0, {}));
    dialogs.answer(MrNo); // no keeper wanted
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(texts(dialogs).value(2), u"انبار جديد به درستي ايجاد شد\rآيا مي خواهيد تمامي کالاهاي تعريف شده "
                                       "براي سيستم در انبار جديد ايجاد شود؟"_s);
    EXPECT_EQ(lastText(dialogs), u"تمامي کالاهاي تعريف شده براي سيستم به درستي براي انبار جديد ايجاد شد"_s);
    const QString code = scalar(uR"sql(SELECT A_Code FROM AnbarId WHERE A_Name = 'سوم')sql"_s).toString();
    // No keeper is stored as NULL, not as an empty text.
    EXPECT_TRUE(
        scalar(uR"sql(SELECT M_PCode FROM AnbarId WHERE A_Code = :C)sql"_s, {{u"C"_s, code}}).isNull());
    // One stock row for each of the two items defined above.
    EXPECT_EQ(count(u"Inventory"_s, u"A_Code = :C"_s, {{u"C"_s, code}}), 2);
}

TEST_P(TFAnbarIdTest, NewWarehouseReachesTheVisibilityListsAsTheOptionSays)
{
    // The four values are the lists expected afterwards for users 6001 to 6004, with NEW in place
    // of the code not yet known. For example, "Q" answered Yes turns "100" into "100,NEW" and NULL
    // into "NEW", while ALL stays as it is. The creator gets the warehouse in all four cases.
    const struct {
        const char* def;
        int answer; // for "Q"
        QVariant own, other, all, none;
    } cases[] = {
        {"N", 0, u"100,NEW"_s, u"100"_s, u"ALL"_s, QVariant()},
        {"A", 0, u"100,NEW"_s, u"100,NEW"_s, u"ALL"_s, u"NEW"_s},
        {"Q", MrNo, u"100,NEW"_s, u"100"_s, u"ALL"_s, QVariant()},
        {"Q", MrYes, u"100,NEW"_s, u"100,NEW"_s, u"ALL"_s, u"NEW"_s},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The rounds share one database and reuse the same user codes, so the users are removed
        // first. Warehouses are kept, which is why 100 is added in the first round alone.
        year->exec(uR"sql(DELETE FROM Users)sql"_s);
        year->exec(uR"sql(UPDATE Options SET VisUserIsActive = 1, VAnbarDef = :D WHERE rowID = 1)sql"_s,
                   {{u"D"_s, QString::fromLatin1(c.def)}});
        if (n == 0)
            addWarehouse(u"100"_s, u"مرکزي"_s);
        addUser(6001, u"100"_s);
        addUser(6002, u"100"_s);
        addUser(6003, u"ALL"_s);
        addUser(6004, QVariant());
        CurrentUserCode = u"6001"_s;
        // Must be reset each round, because creating a warehouse extends this global with the new
        // code.
        UserAnbarVisibility = u"100"_s;
        TFAnbarId form;
        ScriptedDialogs dialogs;
        // The counter gives each round its own name, 1 to 4, by which the new code is looked up
        // below.
        const QString name = u"انبار %1"_s.arg(++n);
        dialogs.answer(warehouse(name, 0, {}));
        dialogs.answer(MrNo);
        dialogs.answer(MrClose);
        // Only the "Q" cases carry an answer. For the others 0 means that no question is expected.
        if (c.answer)
            dialogs.answer(c.answer);
        form.NewClick();
        const QString code =
            scalar(uR"sql(SELECT A_Code FROM AnbarId WHERE A_Name = :N)sql"_s, {{u"N"_s, name}}).toString();
        // The list as text, "NULL" for none.
        auto expected = [&](const QVariant& v) {
            return v.isNull() ? u"NULL"_s : v.toString().replace(u"NEW"_s, code);
        };
        // Hides the fixture's method of the same name, hence the explicit this. NULL becomes a
        // word so that it cannot be mistaken for an empty list.
        auto viAnbar = [&](int user) {
            const QVariant v = this->viAnbar(user);
            return v.isNull() ? u"NULL"_s : v.toString();
        };
        EXPECT_EQ(viAnbar(6001), expected(c.own)) << c.def;
        EXPECT_EQ(viAnbar(6002), expected(c.other)) << c.def;
        EXPECT_EQ(viAnbar(6003), u"ALL"_s);
        EXPECT_EQ(viAnbar(6004), expected(c.none)) << c.def;
        // The user's own list is read again, so the new warehouse shows in his list.
        EXPECT_EQ(UserAnbarVisibility, u"100,"_s + code);
        EXPECT_TRUE(form.Grid->locate(u"A_Code"_s, code));
    }
}

TEST_P(TFAnbarIdTest, SwitchingStockControlOnIsRefusedWhileStockIsNegative)
{
    addWarehouse(u"100"_s, u"مرکزي"_s);
    addItem(u"10-001-00000001"_s, u"برنج"_s);
    // A stock of -2 is what blocks the switch to stock control.
    year->exec(uR"sql(
        INSERT INTO Inventory (A_Code, K_Code, Mojodi)
        VALUES ('100', '10-001-00000001', -2))sql"_s);
    addPersonnel(u"100001"_s, u"رضايي"_s);
    TFAnbarId form;
    ScriptedDialogs dialogs;
    // Changes name, control and keeper in one confirm, so the checks below can show that the
    // refusal holds back the other changes too.
    dialogs.answer(warehouse(u"اصلي"_s, 1, u"100001"_s));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs),
              u"اين انبار حاوي کالايي با موجودي منفي مي باشد.  نمي توان در اين حالت بر روي "
              "انبار کنترل موجودي قرار داد"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT A_Name FROM AnbarId)sql"_s).toString(), u"مرکزي"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT CtrlMojodi FROM AnbarId)sql"_s).toInt(), 0);

    // Without the negative row name, flag and keeper are saved together.
    year->exec(uR"sql(UPDATE Inventory SET Mojodi = 0)sql"_s);
    // The dialog opens with the old name and control 0 again, which confirms that the refused
    // attempt left nothing behind.
    dialogs.answer(confirmWith<TFAnbarId_NE>([](TFAnbarId_NE& d) {
        EXPECT_EQ(d.Edit1->text(), u"مرکزي"_s);
        EXPECT_EQ(d.controlIndex(), 0);
        d.Edit1->setText(u"اصلي"_s);
        d.setControlIndex(1);
        d.setKeeper(u"100001"_s);
    }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), u"مشخصات انبار عوض شد"_s);
    const auto row = year->query(uR"sql(SELECT A_Name, CtrlMojodi, M_PCode FROM AnbarId)sql"_s);
    EXPECT_EQ(row.rows[0][0].toString(), u"اصلي"_s);
    EXPECT_EQ(row.rows[0][1].toInt(), 1);
    EXPECT_EQ(row.rows[0][2].toString(), u"100001"_s);

    // Clearing the keeper (answering No to the question) stores none.
    dialogs.answer(warehouse(u"اصلي"_s, 1, {}));
    dialogs.answer(MrNo);
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_TRUE(scalar(uR"sql(SELECT M_PCode FROM AnbarId)sql"_s).isNull());
}

TEST_P(TFAnbarIdTest, WarehouseDeletedElsewhereWhileItsDialogIsOpenIsReportedAndNothingWritten)
{
    addWarehouse(u"100"_s, u"مرکزي"_s);
    addWarehouse(u"101"_s, u"فرعي"_s);
    TFAnbarId form;
    ASSERT_TRUE(form.Grid->locate(u"A_Code"_s, u"101"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFAnbarId_NE>([this](TFAnbarId_NE& d) {
        // Deletes the row from inside the dialog's answer: after the list has opened the dialog
        // for it, and before the confirm that leads to the save.
        year->exec(uR"sql(DELETE FROM AnbarId WHERE A_Code = '101')sql"_s);
        d.Edit1->setText(u"فرعي تازه"_s);
    }));
    dialogs.answer(MrNo); // no keeper
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), u"اطلاعات انبار مورد نظر در شبکه اطلاعاتي حذف شده است"_s);
    EXPECT_EQ(count(u"AnbarId"_s), 1);
    EXPECT_EQ(count(u"AnbarId"_s, u"A_Name = 'فرعي تازه'"_s), 0);
    // The list is expected to have dropped the deleted row too, without a new form being built.
    EXPECT_EQ(form.Grid->shownCount(), 1);
}

TEST_P(TFAnbarIdTest, DeletingAskedTwiceForAWarehouseWithUnusedGoodsAndRefusedForTheOnlyOne)
{
    addWarehouse(u"100"_s, u"مرکزي"_s);
    addWarehouse(u"101"_s, u"فرعي"_s);
    addItem(u"10-001-00000001"_s, u"برنج"_s);
    // A stock row with no amount given: the warehouse has goods, but they are unused, so deletion
    // needs a second Yes and is then allowed.
    year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES ('101', '10-001-00000001'))sql"_s);
    TFAnbarId form;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Grid->locate(u"A_Code"_s, u"101"_s));
    dialogs.answer(MrYes);
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_TRUE(texts(dialogs).value(1).startsWith(u"انبار مورد نظر داراي کالا است"_s));
    EXPECT_EQ(lastText(dialogs), u"انبار مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(count(u"AnbarId"_s), 1);
    // The stock row goes together with its warehouse.
    EXPECT_EQ(count(u"Inventory"_s), 0);
    EXPECT_EQ(form.Grid->shownCount(), 1);

    // Warehouse 100 is now the last one. The question is still asked first, and the refusal comes
    // after the Yes.
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"تنها اين انبار در سيستم وجود دارد ، نمي توان ان را حذف نماييد"_s);
    EXPECT_EQ(count(u"AnbarId"_s), 1);
}

TEST_P(TFAnbarIdTest, EachOperationRefusesWithoutItsRight)
{
    addWarehouse(u"100"_s, u"مرکزي"_s);
    // The parts operation depends on a plain flag instead of the set of rights, so in its row the
    // missing right is a filler that is not used.
    const struct {
        bool parts;
        TypeItem missing;
        void (TFAnbarId::*handler)();
    } cases[] = {{false, TypeItem::TI_Create, &TFAnbarId::NewClick},
                 {false, TypeItem::TI_Edit, &TFAnbarId::EditClick},
                 {false, TypeItem::TI_Delete, &TFAnbarId::DeleteClick},
                 {true, TypeItem::TI_View, &TFAnbarId::PartsClick}};
    for (const auto& c : cases) {
        // Grants everything again, because the previous round took one right away. Each round then
        // lacks exactly one.
        grantGoodsRights();
        if (c.parts)
            CurrentAccess.F_SectionAnbar = false;
        else
            CurrentAccess.F_Anbar.remove(c.missing);
        TFAnbarId form;
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        // One dialog in all: the refusal comes before any entry dialog or question.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
    }
    EXPECT_EQ(count(u"AnbarId"_s), 1);
    EXPECT_EQ(scalar(uR"sql(SELECT A_Name FROM AnbarId)sql"_s).toString(), u"مرکزي"_s);
}

OUTLET_ON_FORM_ENGINES(TFAnbarId_NETest);
OUTLET_ON_FORM_ENGINES(TFAnbarIdTest);

} // namespace
