#include "TreeNodeCommands.h"

#include "core/ui/Dialogs.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// A refusal's text is shown (an empty one shows nothing); answers whether the call stored.
bool storedOrTold(const CallOutcome& outcome)
{
    if (outcome.succeeded())
        return true;
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return false;
}

} // namespace

QString treeNothingToEditText()
{
    return u"داده اي براي اصلاح وجود ندارد"_s;
}

QString treeNodeGoneText()
{
    return u"داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"_s;
}

QString treeEditedText()
{
    return u"اصلاح با موفقيت انجام شد"_s;
}

bool TakeNewTreeNode(const Outcome<NoFocus>& outcome, const QString& idName,
                     const std::function<void()>& reread, const std::function<void(qint64)>& locate)
{
    if (!storedOrTold(outcome))
        return false;
    reread();
    locate(outcome.output(idName).toLongLong());
    ShowInfoMessage(u"ثبت با موفقيت انجام شد"_s);
    return true;
}

void DeleteTreeNode(const QWidget* form, qint64 id, const QString& procedure, const QString& param,
                    const Refusals<>& refusals, const std::function<void()>& reread)
{
    if (id == 0) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    if (!storedOrTold(CallServer({form->objectName(), procedure, {{param, id}}}, refusals)))
        return;
    reread();
    ShowInfoMessage(u"عمل حذف با موفقيت انجام شد"_s);
}

} // namespace parties
