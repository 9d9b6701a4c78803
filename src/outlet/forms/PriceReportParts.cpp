/*
 * Builds the shared controls of a report form and wires them to callbacks given by the caller. The
 * button row and its shortcuts run the same compute and close actions, while the grid menus take
 * their layout and export names from the caller. Nothing is stored here between calls.
 */
#include "PriceReportParts.h"

#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

QLineEdit* PriceReportDateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Each 9 demands a digit and blanks show as spaces. An untouched box still answers "//" as its
    // text, so isEmpty() does not detect a missing date.
    box->setInputMask(u"9999/99/99; "_s);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

QToolButton* AddPriceReportButtons(QWidget* form, QVBoxLayout* root, const std::function<void()>& compute,
                                   const std::function<void()>& print)
{
    auto* buttons = new QHBoxLayout;
    auto* computeButton = new QPushButton(u"محاسبه مقادیر  F5"_s, form);
    auto* printButton = new QToolButton(form);
    printButton->setText(u"چاپ گزارش   Ctrl+P"_s);
    auto* back = new QPushButton(u"بازگشت  Esc"_s, form);
    buttons->addWidget(computeButton);
    buttons->addWidget(printButton);
    buttons->addStretch(1);
    buttons->addWidget(back);
    root->addLayout(buttons);
    QObject::connect(computeButton, &QPushButton::clicked, form, compute);
    // Inside an MDI area the form's parent is the subwindow, which has to close along with its
    // content.
    QObject::connect(back, &QPushButton::clicked, form, [form] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            sub->close();
        else
            form->close();
    });
    addFormShortcut(form, Qt::Key_F5, compute);
    addFormShortcut(form, QKeySequence(u"Ctrl+P"_s), print);
    addFormShortcut(form, Qt::Key_Escape, [back] { back->click(); });
    return printButton;
}

void InstallPriceReportMenus(std::initializer_list<std::pair<QTableView*, QString>> grids,
                             const QString& form, const QString& exportName)
{
    for (const auto& [view, suffix] : grids) {
        gridkit::GridMenuSpec menu;
        menu.formName = form;
        menu.gridSuffix = suffix;
        // The name is copied because the menu asks for it after this call has returned.
        menu.proposedName = [exportName] { return exportName; };
        gridkit::installGridMenu(*view, menu);
    }
}

} // namespace outlet
