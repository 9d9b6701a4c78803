// The accounts forms as other subsystems reach them: through the form registry, on the year connection
// and for the logged-in user.
#include "AccountsFormFixture.h"

#include "accounts/AccountsForms.h"
#include "accounts/UAccCode_NE.h"
#include "accounts/SanadGrade2.h"
#include "accounts/UFindSanad.h"
#include "accounts/USEftetahieh.h"
#include "accounts/UView_DirectInsanad.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace
{

class AccountsFormsTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        accounts::registerAccountsForms();
    }
    void TearDown() override
    {
        // FDM1, the visibility and the rights are globals. They are reset here so that the next
        // test starts without a year module or a user, and the pointer is cleared before dm
        // destroys the module it refers to.
        FDM1 = nullptr;
        UserAccVisibility.clear();
        CurrentAccess = TAccess{};
        AccountsFormFixture::TearDown();
    }
    // A year data module on the fixture's database, as the start-up leaves it.
    void connectYear()
    {
        // The module opens its own connection on the same engine and database as the fixture's, so
        // what the forms write can be read back through db().
        dm = std::make_unique<TFDM1>();
        dm->MSConnection1->setEngine(&inst->engine());
        dm->MSConnection1->setDatabase(u"Shop_1403"_s);
        dm->MSConnection1->connect();
        // FDM1 does not own the module; dm keeps it alive for the rest of the test.
        FDM1 = dm.get();
    }
    std::unique_ptr<TFDM1> dm;
};

// connectYear is not called, so FDM1 is null. Asking for a form then shows the unavailable message
// and gives null, while the operation answers with an empty text.
TEST_P(AccountsFormsTest, WithoutAYearConnectionTheFormsAreUnavailable)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_EQ(CreateFormOrSayUnavailable(u"TFFindSanad"_s), nullptr);
    EXPECT_EQ(texts(dialogs), QStringList{FunctionNotAvailableText()});
    EXPECT_EQ(CallFormOperation(u"CreateLevelAccount"_s, {1}).toString(), QString());
}

TEST_P(AccountsFormsTest, FormsFollowTheLoggedInUser)
{
    connectYear();
    // Set before the form is made, because the right is expected to be on the form as soon as the
    // registry returns it.
    CurrentAccess.FGM_ViewSpecialSanad = true;
    // The registry hands back a bare pointer; the test takes ownership of it.
    std::unique_ptr<QWidget> search(CreateRegisteredForm(u"TFFindSanad"_s));
    auto* find = qobject_cast<TFFindSanad*>(search.get());
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->ViewSpecialSanad);

    // Despite its name the variable holds a user code; the account list itself is read from that
    // user's row.
    UserAccVisibility = u"5001"_s;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto& d = static_cast<TFAccCode_NE&>(dialog);
        EXPECT_EQ(d.activePage(), TFAccCode_NE::TbKoll);
        d.chooseGroup(u"2"_s);
        // Only the name is typed, so the 2003 expected below is the code proposed for group 2.
        d.cxTextEdit[1]->setText(u"وام ها"_s);
        return d.dxButton2Click() ? QDialog::Accepted : QDialog::Rejected;
    });
    dialogs.answer(MrOk);
    // The operation takes the page as a number and returns the new code as text; a cancelled
    // dialog returns an empty text, as at the end of this test.
    EXPECT_EQ(CallFormOperation(u"CreateLevelAccount"_s, {int(TFAccCode_NE::TbKoll)}).toString(), u"2003"_s);
    EXPECT_EQ(
        db().scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = '2003')sql"_s).toString(),
        u"وام ها"_s);

    // A user who sees no group has nothing to choose from.
    UserAccVisibility = u"9999"_s;
    dialogs.answer([](QDialog& dialog) {
        EXPECT_EQ(static_cast<TFAccCode_NE&>(dialog).LG_koll->count(), 0);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(CallFormOperation(u"CreateLevelAccount"_s, {int(TFAccCode_NE::TbKoll)}).toString(), QString());
}

TEST_P(AccountsFormsTest, VoucherViewsOfTheMainFormsActionsAreRegistered)
{
    connectYear();
    // The classes the actions name: the standard layout, the chosen vouchers, by date, opening and closing.
    const QList<std::pair<QString, const char*>> classes = {{u"TFEstandardSanad"_s, "TFEstandardSanad"},
                                                            {u"TFRep_StandardSanad"_s, "TFRep_StandardSanad"},
                                                            {u"TFRepAsnad"_s, "TFRepAsnad"},
                                                            {u"TFFinalSanad"_s, "TFFinalSanad"}};
    // The class name comes from the created object's own meta-object, so a name registered for the
    // wrong form fails even though a widget is returned.
    for (const auto& [name, className] : classes) {
        std::unique_ptr<QWidget> form(CreateRegisteredForm(name));
        ASSERT_NE(form, nullptr) << className;
        EXPECT_STREQ(form->metaObject()->className(), className);
    }
}

TEST_P(AccountsFormsTest, OpeningAndGrade2EditorsAreReachedByTheirClassNamesAndContracts)
{
    connectYear();
    // The user is set before the editors are created and cleared at the end, since TearDown does
    // not reset this variable.
    CurrentUserCode = u"5001"_s;
    std::unique_ptr<QWidget> form(CreateRegisteredForm(u"TFSEftetahieh"_s));
    auto* opening = qobject_cast<TFSEftetahieh*>(form.get());
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->objectName(), u"FSEftetahieh"_s);
    // The main form's action sets the year's first voucher number as a property before showing it.
    ASSERT_TRUE(opening->setProperty("H_M_Num", 1));
    // setProperty returns true only for a property the class declares, so the assertion above also
    // fails if H_M_Num becomes a plain member. FormActivate is called by hand because the form is
    // not shown, and after the property, in the order the main form uses.
    opening->FormActivate();
    EXPECT_EQ(opening->H_A_Num, -1) << "the opening voucher, made at creation";
    EXPECT_EQ(opening->windowTitle(), u"ايجاد و اصلاح سند افتتاحيه"_s);

    std::unique_ptr<QWidget> second(CreateRegisteredForm(u"TFSanadGrade2"_s));
    auto* grade2 = qobject_cast<TFSanadGrade2*>(second.get());
    ASSERT_NE(grade2, nullptr);
    EXPECT_EQ(grade2->objectName(), u"FSanadGrade2"_s);
    // The call goes by name through the meta-object, so renaming the method, or making it neither
    // a slot nor invokable, breaks this at run time and not at compile time.
    ASSERT_TRUE(QMetaObject::invokeMethod(grade2, "ShowVoucherNumber", Q_ARG(int, 1)));
    EXPECT_EQ(grade2->H_M_Num, 1) << "the first header of the empty book";
    CurrentUserCode.clear();
}

// The main form's action "مشاهده و حذف ثبت هاي خودکار" names this class; deletion and editing follow the
// year.
TEST_P(AccountsFormsTest, AutomaticPostingsListIsRegisteredWithTheYearsOpenFlag)
{
    connectYear();
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        // The flag is changed before each creation, so both forms are built under the value they
        // are tested with.
        FDM1->YearIsEditable = editable;
        std::unique_ptr<QWidget> form(CreateRegisteredForm(u"TFView_DirectInsanad"_s));
        auto* list = qobject_cast<TFView_DirectInsanad*>(form.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->yearOpen(), editable);
        EXPECT_EQ(list->dxButton1->isEnabled(), editable);
        // A new list has no kind of posting chosen, whether or not the year is open.
        EXPECT_FALSE(list->kindChosen());
    }
}

OUTLET_ON_FORM_ENGINES(AccountsFormsTest);

} // namespace
