/*
 * Finds out what became of a document after its issuing call lost the answer, and keeps a note of
 * an issue under way in the settings file. TellLostIssue chains the steps: IssueAnswerLost decides
 * whether there is anything to ask, AskTmpOutcome queries the server and LostIssueText words the
 * result. The session has to be taken with LostIssueSession before the issuing call, since
 * AskTmpOutcome may find the connection on another one. The pending notes use one key per form, so
 * a later note replaces an earlier one.
 */
#include "LostIssue.h"

#include "SettingsFile.h"
#include "TMSConnection.h"
#include "UDM1.h"

#include "base/ErrorLog.h"
#include "core/ui/Dialogs.h"
#include "server/core/TmpIssued.h"
#include "server/engine/EngineError.h"

using namespace Qt::Literals::StringLiterals;

int LostIssueSession(const TMSConnection& connection)
{
    // 0 stands for "no session"; AskTmpOutcome passes it on as a null.
    return connection.connected() ? connection.engineConnection().sessionId() : 0;
}

bool IssueAnswerLost(const CallOutcome& outcome, std::optional<int> issuedAlready)
{
    // The return value counts just when the call did not fail and the caller named a code: with
    // issuedAlready 5, an answer of 5 is a lost one and an answer of 0 is not.
    return outcome.abandoned || outcome.connectionLost() ||
           (issuedAlready && !outcome.failed() && outcome.returnValue() == *issuedAlready);
}

TmpOutcome AskTmpOutcome(TMSConnection& connection, const QString& function, qint64 tmpId, int session,
                         const QString& form)
{
    TmpOutcome out;
    engine::ResultSet rows;
    int present = 0;
    try {
        if (!connection.connected())
            connection.connect();
        // Read after the connect, so this is the session in force now and not necessarily
        // `session`, under which the issuing call ran.
        present = connection.engineConnection().sessionId();
        rows = connection.engineConnection().selectFunction(
            function,
            {{u"TmpId"_s, tmpId},
             {u"Session"_s, session != 0 ? QVariant(session) : QVariant(QMetaType::fromType<int>())}});
    } catch (const engine::EngineError& e) {
        // `out` still holds its initial state Unknown, so a failed look-up is not mistaken for a
        // document that was not issued.
        LogFormError(form, e);
        return out;
    }
    if (rows.isEmpty()) {
        out.state = TmpOutcome::State::Gone;
        return out;
    }
    using namespace server::core;
    switch (rows.value(0, u"State"_s).toInt()) {
    case TmpOutcomeIssued:
        out.state = TmpOutcome::State::Issued;
        break;
    case TmpOutcomeIssuedElsewhere:
        // With session 51 before the call and 64 after reconnecting, a Holder_Session of 64 gives
        // Issued and one of 70 gives IssuedElsewhere.
        out.state = rows.value(0, u"Holder_Session"_s).toInt() == present
                        ? TmpOutcome::State::Issued
                        : TmpOutcome::State::IssuedElsewhere;
        break;
    case TmpOutcomeTemporary:
        out.state = TmpOutcome::State::Temporary;
        break;
    default:
        out.state = TmpOutcome::State::Gone;
        break;
    }
    out.kind = rows.value(0, u"Doc_Kind"_s).toInt();
    out.numbers = rows.value(0, u"Numbers"_s).toString();
    out.voucher = rows.value(0, u"Nu_Sanad"_s);
    out.note = rows.value(0, u"Nu_Ghabz"_s);
    out.money = rows.value(0, u"Nu_Vajh"_s);
    return out;
}

std::optional<TmpOutcome> TellLostIssue(const CallOutcome& outcome, std::optional<int> issuedAlready,
                                        const LostIssueQuestion& question)
{
    if (!IssueAnswerLost(outcome, issuedAlready))
        return std::nullopt;
    TMSConnection& connection = question.connection ? *question.connection : ActiveYearConnection();
    const TmpOutcome became =
        AskTmpOutcome(connection, question.function, question.tmpId, question.session, question.form);
    ShowInfoMessage(LostIssueText(became, question.document));
    return became;
}

void NotePendingIssue(const QString& form, const PendingIssue& issue)
{
    if (const auto ini = OpenSettingsFile()) {
        ini->setValue(u"PendingIssue/"_s + form,
                      u"%1|%2|%3"_s.arg(issue.database).arg(issue.tmpId).arg(issue.session));
        // Written out at once, because the note has to survive the process being killed during the
        // call that follows.
        ini->sync();
    }
}

void ClearPendingIssue(const QString& form)
{
    if (const auto ini = OpenSettingsFile(); ini && HasIniSetting(*ini, u"PendingIssue"_s, form)) {
        ini->remove(u"PendingIssue/"_s + form);
        ini->sync();
    }
}

std::optional<PendingIssue> ReadPendingIssue(const QString& form, const QString& database)
{
    const auto ini = OpenSettingsFile();
    if (!ini)
        return std::nullopt;
    const QStringList parts = ReadIniSetting(*ini, u"PendingIssue"_s, form).split(u'|');
    bool idOk = false, sessionOk = false;
    // value() yields an empty string for a missing part, so a short or empty note fails the number
    // conversion instead of reading out of range. "Year1|57|12" gives id 57 and session 12.
    PendingIssue issue{parts.value(0), parts.value(1).toLongLong(&idOk), parts.value(2).toInt(&sessionOk)};
    // A session of 0 is accepted, as LostIssueSession answers that when there is no connection,
    // but a temporary id must be above 0.
    if (parts.size() != 3 || !idOk || !sessionOk || issue.tmpId <= 0 ||
        issue.database.compare(database, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return issue;
}

QString LostIssueText(const TmpOutcome& outcome, const QString& document)
{
    switch (outcome.state) {
    case TmpOutcome::State::Issued:
        return u"ارتباط با سرور در هنگام صدور قطع شد، اما %1 با شماره %2 صادر شده است"_s.arg(document,
                                                                                             outcome.numbers);
    case TmpOutcome::State::IssuedElsewhere:
        return u"ارتباط با سرور در هنگام صدور قطع شد؛ %1 در سيستم ديگري با شماره %2 صادر شده است"_s.arg(
            document, outcome.numbers);
    case TmpOutcome::State::Temporary:
        return u"ارتباط با سرور در هنگام صدور قطع شد و %1 صادر نشد\rلطفاً دوباره صدور را انجام دهيد"_s.arg(
            document);
    case TmpOutcome::State::Gone:
        return u"ارتباط با سرور در هنگام صدور قطع شد و %1 موقت ديگر وجود ندارد؛ سندي نيز از آن صادر نشده است"_s
            .arg(document);
    case TmpOutcome::State::Unknown:
        break;
    }
    // Unknown alone breaks out of the switch to here; the text claims neither an issue nor a
    // failure.
    return u"ارتباط با سرور قطع شده است و معلوم نيست %1 صادر شده است يا نه\r"
           u"پس از برقراري ارتباط، فهرست اسناد صادر شده را ببينيد"_s.arg(document);
}
