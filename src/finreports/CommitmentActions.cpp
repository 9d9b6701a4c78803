/*
 * Lists the commitments and carries out the four actions on them. readCommitments builds the
 * joined list, commitmentColumns lays it out for a grid, and commitmentOfRow turns a shown row
 * back into editor values. An action checks the user's right, then the row where it needs one,
 * then takes the user's input or confirmation, and last goes through call(), which runs one server
 * procedure and shows its outcome. True is answered only after that procedure succeeded; a
 * cancelled, refused or failed action answers false.
 */
#include "CommitmentActions.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/finreports/FutureCommitments.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

using namespace server::finreports;

const QString kCarriedOutText = u"تعهد انجام شده قابل حذف نمي باشد."_s;
const QString kMissingText = u"اين تعهد در بانک اطلاعاتي وجود ندارد."_s;
const QString kDateText = u"تاريخ را بصورت صحيح وارد نمائيد"_s;

// Pairs the refusal codes of the commitment procedures with the texts shown to the user. The three
// date refusals give the same text, so the message alone does not tell which date was refused.
Refusals<> commitmentRefusals()
{
    return {{{CommitmentMissing, kMissingText},
             {CommitmentDateInvalid, kDateText},
             {CommitmentNameMissing, u"نام طرف حساب را وارد نمائيد."_s},
             {CommitmentKindUnknown, DbOperationErrorText()},
             {CommitmentRunDateInvalid, kDateText},
             {CommitmentCarriedOut, kCarriedOutText},
             {CommitmentDoDateInvalid, kDateText}},
            DbOperationErrorText()};
}

// Passed to call() as the error phrase of add, so that an engine error there is worded as a failed
// insert; remove has its own counterpart, while edit and record use the general phrase.
QString insertErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbInsertErrorText(), e);
}

QString deleteErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbDeleteErrorText(), e);
}

} // namespace

// A party in the filter takes precedence and its range is matched against the registration date;
// without one, the range is matched against the due date. Dates are compared as text, which gives
// calendar order only for zero-padded values: "1402/02/01" sorts before "1402/10/01", but
// "1402/2/1" would sort after it. Equal due dates are ordered by FC_RowID, so the list keeps a
// stable order between reads.
engine::ResultSet readCommitments(engine::Connection& db, const CommitmentFilter& filter)
{
    engine::Params p;
    // Stays empty when there is neither a party nor a date, and the query then returns the whole
    // register.
    QString where;
    if (filter.party) {
        // The statement: the party's commitments registered in its range.
        where =
            uR"sql( WHERE F.FC_GCode = :Party AND F.FC_RagDate >= :AzDate AND F.FC_RagDate <= :TaDate)sql"_s;
        // The names must match the placeholders in the condition above; the values are bound, not
        // joined into the SQL text.
        p = {{u"Party"_s, *filter.party}, {u"AzDate"_s, filter.from}, {u"TaDate"_s, filter.to}};
    } else if (!filter.from.isEmpty() || !filter.to.isEmpty()) {
        where = uR"sql( WHERE F.CommimentDate >= :AzDate AND F.CommimentDate <= :TaDate)sql"_s;
        p = {{u"AzDate"_s, filter.from}, {u"TaDate"_s, filter.to}};
    }
    // A code-less commitment is kept by the outer join: the register lists it under its typed name.
    return db.query(uR"sql(
        SELECT F.FC_RowID, F.FC_RagDate, F.FC_GCode, F.FC_GName, F.CommimentKind, F.CommimentType_DefValue,
               F.CommimentDesc, F.CommimentDate, F.CommimentPrice, F.DoState, F.DoDate, F.DoDesc,
               G.G_Name, D.Note,
               CASE F.CommimentKind WHEN 'TU' THEN ' نسبت به ما' WHEN 'TO' THEN ' نسبت به ديگران' END AS CKind,
               CASE F.DoState WHEN 'N' THEN 'انجام نشده' WHEN 'D' THEN 'انجام شده' END AS State
        FROM FutureCommiment F
        LEFT JOIN Guys G ON G.Guy_Code = F.FC_GCode
        LEFT JOIN Defined_Value D ON D.ID = F.CommimentType_DefValue)sql"_s +
                        where + uR"sql( ORDER BY F.CommimentDate, F.FC_RowID)sql"_s,
                    p);
}

// The field names must be columns or aliases that readCommitments selects (Note, CKind and State
// exist only through its join and CASE expressions), so renaming one there means renaming it here.
QVector<ReportRows::Column> commitmentColumns()
{
    using K = ReportRows::Kind;
    return {{u"DoDesc"_s, u"شرح زمان اجرا"_s},
            {u"DoDate"_s, u"تاريخ انجام تعهد"_s, K::Code},
            {u"State"_s, u"وضعيت"_s},
            {u"CKind"_s, u"ماهيت تعهد"_s},
            {u"Note"_s, u"نوع تعهد"_s},
            {u"CommimentDate"_s, u"تاريخ اجرا"_s, K::Code},
            {u"CommimentPrice"_s, u"مبلغ"_s, K::Money},
            {u"CommimentDesc"_s, u"شرح"_s},
            {u"FC_GName"_s, u"نام طرف حساب"_s}};
}

// Expects rows read by readCommitments and a row inside the list; edit, remove and record check
// the range before calling it.
CommitmentValues commitmentOfRow(const ReportRows& rows, int row)
{
    CommitmentValues v;
    v.rowId = rows.value(row, u"FC_RowID"_s).toLongLong();
    v.registered = rows.value(row, u"FC_RagDate"_s).toString();
    v.partyCode = rows.value(row, u"FC_GCode"_s).toString().trimmed();
    v.partyName = rows.value(row, u"FC_GName"_s).toString();
    v.kind = rows.value(row, u"CommimentKind"_s).toString().trimmed();
    const QVariant type = rows.value(row, u"CommimentType_DefValue"_s);
    // A missing type stays a null value, because toLongLong alone would turn it into 0, which
    // reads as an identifier.
    v.type = type.isNull() ? QVariant() : QVariant(type.toLongLong());
    v.description = rows.value(row, u"CommimentDesc"_s).toString();
    v.due = rows.value(row, u"CommimentDate"_s).toString();
    v.price = Currency::fromRaw(rows.value(row, u"CommimentPrice"_s).toLongLong());
    // Trimmed and upper-cased so that a padded or lower-case "d " still equals the "D" that
    // record() tests for.
    v.state = rows.value(row, u"DoState"_s).toString().trimmed().toUpper();
    return v;
}

// The owner and the connection are kept as plain pointers and not deleted here, so both must
// outlive this object.
CommitmentActions::CommitmentActions(QWidget* owner, TMSConnection* connection, QString formName)
    : m_owner(owner), m_connection(connection), m_formName(std::move(formName))
{
}

// Must be called before add() or edit() to have an effect. add() gives this code and name to the
// editor, while edit() only looks at whether a party is set and fixes the one stored in the row.
void CommitmentActions::fixParty(const QString& code, const QString& name)
{
    m_party = std::pair{code, name};
}

// Shows the no-permission message itself, so an action only has to return when this answers false.
bool CommitmentActions::allowed(int right) const
{
    if (CurrentAccess.F_FutureCommiment.contains(TypeItem(right)))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

bool CommitmentActions::call(const QString& procedure, const engine::Params& params,
                             const ErrorPhrase& errorText, const QString& success)
{
    ServerCall c;
    c.form = m_formName;
    c.procedure = procedure;
    c.params = params;
    c.connection = m_connection;
    c.errorText = errorText;
    const auto outcome = CallServer(c, commitmentRefusals());
    if (!outcome.succeeded()) {
        // An abandoned call, or a failure without a text, ends silently; the action still answers
        // false.
        if (!outcome.abandoned && !outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // An empty success text means no message, which is how record() finishes quietly.
    if (!success.isEmpty())
        ShowInfoMessage(success);
    return true;
}

bool CommitmentActions::add()
{
    if (!allowed(int(TypeItem::TI_Create)))
        return false;
    TFFutureCommiment_NE editor(m_connection, m_owner);
    if (m_party)
        editor.fixParty(m_party->first, m_party->second);
    // The editor lives on the stack, so its values are still readable after the dialog has closed.
    if (ModalRunner::exec(editor) != QDialog::Accepted)
        return false;
    return call(u"new_FutureCommiment;1"_s, commitmentParams(editor.values(), true), insertErrorText,
                u"عمل ثبت با موفقيت انجام شد"_s);
}

bool CommitmentActions::edit(const ReportRows& rows, int row)
{
    if (!allowed(int(TypeItem::TI_Edit)))
        return false;
    // Catches both an empty list and a row of -1, which is what Qt gives for an invalid current
    // index.
    if (row < 0 || row >= rows.rowCount()) {
        ShowInfoMessage(u"داده اي براي اصلاح وجود ندارد."_s);
        return false;
    }
    // Copied before the editor opens, so the key and party used below do not depend on what the
    // list holds afterwards.
    const CommitmentValues old = commitmentOfRow(rows, row);
    TFFutureCommiment_NE editor(m_connection, m_owner);
    editor.fill(old);
    if (m_party)
        editor.fixParty(old.partyCode, old.partyName);
    if (ModalRunner::exec(editor) != QDialog::Accepted)
        return false;
    CommitmentValues v = editor.values();
    // The key is taken from the row that was opened, so the change goes to that commitment
    // whatever the editor's values carry.
    v.rowId = old.rowId;
    return call(u"usp_EditFutureCommiment;1"_s, commitmentParams(v, false), OperationErrorText,
                u"عمل اصلاح با موفقيت انجام شد"_s);
}

bool CommitmentActions::remove(const ReportRows& rows, int row)
{
    if (!allowed(int(TypeItem::TI_Delete)))
        return false;
    if (row < 0 || row >= rows.rowCount()) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد."_s);
        return false;
    }
    if (AskMessage(u"آيا مطمئن به حذف اين تعهد مي باشيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    // A carried-out commitment is refused by the server with our own message; success only when a row went.
    return call(u"usp_DelFutureCommiment;1"_s, {{u"FC_RowID"_s, commitmentOfRow(rows, row).rowId}},
                deleteErrorText, u"حذف تعهد بدرستي انجام شد."_s);
}

// Unlike edit and remove, a row outside the list ends without a message, and so does a commitment
// already carried out.
bool CommitmentActions::record(const ReportRows& rows, int row)
{
    if (!allowed(int(TypeItem::TI_View)))
        return false;
    if (row < 0 || row >= rows.rowCount())
        return false;
    const CommitmentValues v = commitmentOfRow(rows, row);
    if (v.state == u"D"_s)
        return false;
    TFShareForm form(m_connection, m_owner);
    form.setWindowTitle(u"ثبت تعهد"_s);
    // The page is reached through the form, which stays alive until the end of this method, so its
    // boxes can be read after the form closes.
    Tb_FutureCommiment& page = form.selectPage<Tb_FutureCommiment>();
    // The shared form answers with its own accept code rather than QDialog::Accepted.
    if (form.showModal() != MrShareAccept)
        return false;
    // The execution date must be a date: the page takes any text its mask lets through.
    if (!IsValidSolarDate(page.Cx_RunDate->text().trimmed())) {
        ShowInfoMessage(kDateText);
        return false;
    }
    return call(u"usp_DoFutureCommiment;1"_s,
                {{u"FC_RowID"_s, v.rowId},
                 {u"DoDate"_s, page.Cx_RunDate->text().trimmed()},
                 {u"DoDesc"_s, page.Cx_FCDesc->text()}},
                OperationErrorText, QString());
}

} // namespace finreports
