#include "RowCommands.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

void deleteRow(const QWidget* form, bool present, const QVariant& key, const QString& procedure,
               const QString& param, const Refusals<>& refusals, const std::function<void()>& reread,
               DeleteWords words)
{
    if (!present) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف هستيد؟"_s, words.icon, MbYesNo) != MrYes)
        return;
    if (!StoredOrTold(CallServer({form->objectName(), procedure, {{param, key}}}, refusals)))
        return;
    reread();
    if (words.tellDone)
        ShowInfoMessage(u"عمل حذف با موفقيت انجام شد"_s);
}

} // namespace

QString nothingToEditText()
{
    return u"داده اي براي اصلاح وجود ندارد"_s;
}

QString rowGoneText()
{
    return u"داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"_s;
}

QString editedText()
{
    return u"اصلاح با موفقيت انجام شد"_s;
}

bool StoredOrTold(const CallOutcome& outcome)
{
    if (outcome.succeeded())
        return true;
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return false;
}

bool TakeNewRow(const CallOutcome& outcome, const QString& idName, const std::function<void()>& reread,
                const std::function<void(qint64)>& locate)
{
    if (!StoredOrTold(outcome))
        return false;
    reread();
    locate(outcome.output(idName).toLongLong());
    ShowInfoMessage(u"ثبت با موفقيت انجام شد"_s);
    return true;
}

void DeleteCurrentRow(const QWidget* form, qint64 id, const QString& procedure, const QString& param,
                      const Refusals<>& refusals, const std::function<void()>& reread, DeleteWords words)
{
    deleteRow(form, id != 0, id, procedure, param, refusals, reread, words);
}

void DeleteCurrentRow(const QWidget* form, const QString& code, const QString& procedure,
                      const QString& param, const Refusals<>& refusals, const std::function<void()>& reread,
                      DeleteWords words)
{
    deleteRow(form, !code.isEmpty(), code, procedure, param, refusals, reread, words);
}

} // namespace parties
