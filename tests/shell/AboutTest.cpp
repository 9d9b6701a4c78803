/*
 * Checks the rating mail, the form that sends it and the about box. The mail tests call the
 * functions for body, subject and link with literal values. The form test drives the same path
 * through the widgets: the settings file gives the mailbox, a chosen button enables sending, and
 * the finished link goes to openLink, where a lambda captures it. The about box tests cover the
 * solar date and the labels, then press the rating button while ScriptedDialogs answers the form
 * it opens. AppFolder, EditionName and CoOptions are globals, set before the form that reads them
 * is built.
 */
#include "core/TestWorkstation.h"

#include "core/data/OptionReaders.h"
#include "shell/UAbout.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

TEST(RatingMail, BodyIsEscapedInTheFixedOrderAndDecodesToTheText)
{
    const struct {
        const char* body;
        const char* escaped;
    } cases[] = {
        {"Rate: 5", "Rate:%205"},       {"100% & more", "100%25%20%26%20more"},
        {"a\r\nb", "a%0D%0Ab"},         {"%25", "%2525"}, // an escape the user typed stays the user's text
        {"x&&y  z", "x%26%26y%20%20z"}, {"نظر من: خوب", "نظر%20من:%20خوب"},
    };
    for (const auto& c : cases) {
        const QString body = QString::fromUtf8(c.body);
        const QString escaped = EscapeMailBody(body);
        EXPECT_EQ(escaped, QString::fromUtf8(c.escaped)) << c.body;
        // Decoding has to give back the exact body. For the typed "%25" this holds only because
        // its percent sign was escaped first, to "%2525"; escaping it after the spaces would also
        // damage the "%20" sequences.
        EXPECT_EQ(QUrl::fromPercentEncoding(escaped.toUtf8()), body) << c.body;
    }
}

TEST(RatingMail, BodyAndSubjectAreComposedAsTheMakerReadsThem)
{
    // An empty comment leaves out the whole description part, heading and blank line included.
    EXPECT_EQ(RatingMailBody(3, {}), u"Rate: 3"_s);
    EXPECT_EQ(RatingMailBody(5, u"خوب"_s), u"Rate: 5\r\n\r\nDescription:\r\nخوب"_s);
    // The subject takes the last component of the executable's path, here "vxpos" from
    // "/opt/outlet/vxpos".
    EXPECT_EQ(RatingMailSubject(u"Orvantis"_s, u"/opt/outlet/vxpos"_s), u"Orvantis : vxpos-user rating"_s);
}

TEST(RatingMail, LinkCarriesOnlyAPlainMailbox)
{
    const QString ok = RatingMailLink(u"help@maker.example"_s, u"S"_s, u"a b"_s);
    EXPECT_EQ(ok, u"mailto:help@maker.example?subject=S&body=a%20b"_s);
    // An address that would add fields or recipients to the link is not used.
    for (const char* address : {"", "nobody", "a@b.example?cc=x@y.example", "a@b.example&bcc=c@d.example",
                                "a b@c.example", "a%40b@c.example"})
        EXPECT_TRUE(RatingMailLink(QString::fromLatin1(address), u"S"_s, u"b"_s).isEmpty()) << address;
}

TEST(RatingForm, SendStaysDisabledUntilARatingIsChosenAndSendsTheEscapedMail)
{
    TestWorkstation ws(engine::EngineKind::Sqlite);
    AppFolder = ws.appFolder;
    EditionName = u"outlet"_s;
    {
        // The block ends the life of the QSettings object, whose destructor writes the value to
        // the file before the form is built.
        QSettings ini(ws.settingsPath(), QSettings::IniFormat);
        ini.setValue(u"Support/MailAddress"_s, u"rating@maker.example"_s);
    }
    TFAppRatingMail form;
    form.executablePath = u"/opt/outlet/outlet"_s;
    QStringList links;
    // Stands in for the desktop's mail program; true reports that the link was opened.
    form.openLink = [&](const QString& link) {
        links << link;
        return true;
    };
    EXPECT_FALSE(form.B_Send->isEnabled());
    form.B_SendClick(); // a send without a rating does nothing
    EXPECT_TRUE(links.isEmpty());

    form.RG_Rate->button(4)->click();
    EXPECT_TRUE(form.B_Send->isEnabled());
    form.M_Comment->setPlainText(u"50% off & more\nthanks"_s);
    form.B_SendClick();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0], u"mailto:rating@maker.example?subject=Orvantis : outlet-user rating&body="
                        "Rate:%204%0D%0A%0D%0ADescription:%0D%0A50%25%20off%20%26%20more%0D%0Athanks"_s);
    // What the mail program decodes is the comment as typed, with Windows line ends.
    const QString body = links[0].mid(links[0].indexOf(u"&body="_s) + 6);
    EXPECT_EQ(QUrl::fromPercentEncoding(body.toUtf8()),
              u"Rate: 4\r\n\r\nDescription:\r\n50% off & more\r\nthanks"_s);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    AppFolder.clear();
}

TEST(AboutBox, BuildDateIsShownAsItsSolarDateWhateverTheSeparator)
{
    // The solar year 1404 begins on 21 March 2025, which makes 25 March its fifth day.
    EXPECT_EQ(BuildDateAsSolar(u"2025/03/25"_s), u"1404/01/05"_s);
    EXPECT_EQ(BuildDateAsSolar(u"2025-03-25"_s), u"1404/01/05"_s);
    // This text has ten characters like a valid date, so a test of the length alone would let it
    // through.
    EXPECT_EQ(BuildDateAsSolar(u"2025-3-255"_s), QString());
    EXPECT_EQ(BuildDateAsSolar(u"not a date"_s), QString());
}

TEST(AboutBox, ShowsTheProgramAndDatabaseLevelsAndOpensTheRatingForm)
{
    CoOptions.DB_Ver = u"315"_s;
    TAboutBox box;
    EXPECT_EQ(box.L_AppVer->text(), u"4.0.4.6"_s);
    EXPECT_EQ(box.L_DbVer->text(), u"315"_s);
    EXPECT_EQ(box.L_BuildDate->text(), u"1404/01/05"_s);
    EXPECT_TRUE(box.L_VxScript->text().isEmpty()); // filled when shown
    // Starts wider than needed, so that the smaller width after FormShow proves that the form
    // shrank when its side panel was hidden.
    box.resize(600, 300);
    box.FormShow();
    EXPECT_EQ(box.L_VxScript->text(), QString::number(ProgramPatchNumber()));
    EXPECT_EQ(box.L_DbScript->text(), QString::number(YearDbPatchNumber()));
    EXPECT_TRUE(box.SidePanel->isHidden());
    EXPECT_LT(box.width(), 600);

    ScriptedDialogs dialogs;
    dialogs.answer(QDialog::Rejected);
    box.B_Rating->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].className, u"TFAppRatingMail"_s);
    EXPECT_EQ(dialogs.shown()[0].title, u"نظر سنجي در مورد برنامه"_s);
    CoOptions.DB_Ver.clear();
}

} // namespace
