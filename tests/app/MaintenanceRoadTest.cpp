// The road of the maintenance dialog in the running program: the administrator opens it from the main
// form's special-operations action, runs the data check on the active year, is told the data is sound,
// and the program ends, as it does after every check.

#include "ProgramRoad.h"

#include "company/UDbMainTenance.h"

#include <QAction>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

class MaintenanceRoad : public roadtest::ProgramRoad
{
};

TEST_F(MaintenanceRoad, TheActionOpensTheDialogWhoseCheckFindsTheYearSoundAndEndsTheProgram)
{
    QStringList messages;
    bool opened = false;
    bool deleteGroupShown = false;
    const auto answers = [&](QDialog& d) -> std::optional<int> {
        if (auto* form = qobject_cast<TFDbMaintenance*>(&d)) {
            opened = true;
            deleteGroupShown = !form->group(u"حذف اطلاعات"_s)->isHidden();
            form->NavItemClick(TFDbMaintenance::Item::Check);
            form->B_TestClick();
            return form->result();
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.contains(u"آيا مايل به انجام عمليات تست هستيد؟"_s)) {
            messages << text;
            return MrYes;
        }
        return std::nullopt;
    };
    TMainForm* main =
        startWithNewCompany(u"فروشگاه نگهداري"_s, u"Negah"_s, u"Haftom-1404"_s, messages, answers);
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(FDM0->terminating());

    main->action(u"DataBaseMaintenance"_s)->trigger();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(deleteGroupShown); // the administrator's group sees the delete group
    EXPECT_TRUE(messages.contains(u"اطلاعات شما هيچ اشکالي ندارد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(FDM0->terminating());
}

} // namespace
