// The main form's MDI children as other folders reach them: found by instance name once shown, brought
// forward, added as placed children, and the hook withdrawn with the main form.
#include "MainFormFixture.h"

#include "core/ui/MdiHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

using testsupport::MainFormFixture;

namespace
{

// The flag reports whether a host is published, and without one the result is null, so a test
// asserts the pointer before it uses it.
MdiHost* publishedHost()
{
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    return ok ? host : nullptr;
}

TEST(MainFormMdiHost, AddsPlacesFindsAndBringsForwardTheMainFormsChildren)
{
    MainFormFixture f;
    f.createForm();
    f.form->show();
    MdiHost* host = publishedHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->mainForm(), f.form.get());

    QWidget* forms[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The form starts as a direct child of the main form. Adding it puts a sub-window in
        // between, which is why its parent is cast to one below.
        forms[i] = new QWidget(f.form.get());
        forms[i]->setObjectName(i == 0 ? u"FOne"_s : u"FTwo"_s);
        host->add(forms[i]);
        auto* frame = qobject_cast<QMdiSubWindow*>(forms[i]->parentWidget());
        ASSERT_NE(frame, nullptr) << "a framed child of the main form";
        EXPECT_EQ(frame->mdiArea(), f.form->mdiArea());
        EXPECT_EQ(host->find(forms[i]->objectName()), nullptr) << "not open before it shows";
        host->show(forms[i]);
        EXPECT_EQ(host->find(forms[i]->objectName()), forms[i]);
        EXPECT_EQ(f.form->mdiArea()->activeSubWindow(), frame);
        EXPECT_TRUE(f.form->mdiArea()->viewport()->rect().contains(frame->geometry()))
            << "placed inside the area";
    }
    EXPECT_EQ(host->find(u"One"_s), nullptr) << "the instance name exactly";

    // FTwo was shown last and is active here, so FOne becoming active proves the call had an
    // effect.
    host->bringForward(forms[0]);
    EXPECT_EQ(f.form->mdiArea()->activeSubWindow()->widget(), forms[0]);

    qobject_cast<QMdiSubWindow*>(forms[0]->parentWidget())->close();
    EXPECT_EQ(host->find(u"FOne"_s), nullptr) << "a closed child is no longer found";

    // From here on the hook is asked, not the pointer that was taken while the main form lived.
    f.form.reset();
    EXPECT_FALSE(MdiHostHook.published()) << "withdrawn with the main form";
}

TEST(MainFormMdiHost, AFormThatClosesItselfTakesItsFrameWithIt)
{
    MainFormFixture f;
    f.createForm();
    f.form->show();
    MdiHost* host = publishedHost();
    ASSERT_NE(host, nullptr);
    auto* form = new QWidget(f.form.get());
    form->setObjectName(u"FSelf"_s);
    host->add(form);
    host->show(form);
    // A QPointer turns null when the sub-window is destroyed, so the loop can test it without
    // touching freed memory.
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_FALSE(frame.isNull());
    form->close(); // as a form's own exit button does
    // processEvents alone does not deliver deferred deletes posted at this level, so they are sent
    // explicitly. Deleting one object may post the deletion of another, hence several rounds; the
    // limit of five makes a leftover frame fail the test instead of hanging it.
    for (int i = 0; i < 5 && !frame.isNull(); ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(frame.isNull()) << "no empty frame left in the area";
    EXPECT_TRUE(f.form->mdiArea()->subWindowList().isEmpty());
}

} // namespace
