// The main form's side of the rights record: the entries the login switches by name.

#include "UMain.h"

#include "core/access/UAccess.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace
{

class MainFormAccessMenus : public TAccessMenus
{
public:
    explicit MainFormAccessMenus(TMainForm* form) : m_form(form) {}

    void SetEntryVisible(AccessMenuTarget target, std::string_view name, bool visible) override
    {
        if (QAction* a = entry(target, name))
            a->setVisible(visible);
    }
    void SetEntryEnabled(AccessMenuTarget target, std::string_view name, bool enabled) override
    {
        if (QAction* a = entry(target, name))
            a->setEnabled(enabled);
    }
    void SetActionCaption(std::string_view action, const QString& caption) override
    {
        if (QAction* a = m_form->action(QString::fromLatin1(action.data(), qsizetype(action.size()))))
            a->setText(caption);
    }

private:
    // A menu entry of an action is switched with the action: the ribbon holds none of those entries.
    QAction* entry(AccessMenuTarget target, std::string_view name) const
    {
        const QString n = QString::fromLatin1(name.data(), qsizetype(name.size()));
        if (target != AccessMenuTarget::Menu)
            return m_form->action(n);
        QMenu* menu = m_form->menuBar()->findChild<QMenu*>(n);
        return menu ? menu->menuAction() : nullptr;
    }

    TMainForm* m_form;
};

} // namespace

void TMainForm::attachAccessMenus()
{
    m_accessMenus = std::make_unique<MainFormAccessMenus>(this);
    SetAccessMenus(m_accessMenus.get());
}

void TMainForm::detachAccessMenus()
{
    if (m_accessMenus && SetAccessMenus(nullptr) != m_accessMenus.get())
        SetAccessMenus(nullptr);
    m_accessMenus.reset();
}
