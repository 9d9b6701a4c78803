#include "CodeListForm.h"

#include "core/ui/Dialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace shell
{

CodeListPage BuildCodeListPage(QDialog* form, const QStringList& headings, const QString& searchLabel)
{
    auto* search = new QLineEdit(form);
    auto* grid = new QTableWidget(0, int(headings.size()), form);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Each column as wide as its heading at least: the full name's heading was cut.
    grid->resizeColumnsToContents();

    auto* page = new QWidget(form);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(searchLabel, page));
    row->addWidget(search, 1);
    layout->addLayout(row);
    layout->addWidget(grid, 1);
    return {page, search, grid};
}

QTabWidget* FinishCodeListForm(QDialog* form, const CodeListPage& list, QWidget* detailPage,
                               const QString& detailsTitle, const std::function<void()>& fillDetails,
                               const std::vector<CodeListAction>& actions, const QString& closeCaption,
                               QSize size)
{
    auto* tabs = new QTabWidget(form);
    tabs->addTab(list.page, u"مشاهده اطلاعات"_s);
    tabs->addTab(detailPage, detailsTitle);
    QObject::connect(tabs, &QTabWidget::currentChanged, form, [search = list.search, fillDetails](int tab) {
        if (tab == 1)
            fillDetails();
        else {
            search->clear();
            search->setFocus();
        }
    });

    auto* buttons = new QHBoxLayout;
    for (const CodeListAction& action : actions) {
        auto* b = new QPushButton(action.caption, form);
        QObject::connect(b, &QPushButton::clicked, form, action.run);
        buttons->addWidget(b);
    }
    auto* close = new QPushButton(closeCaption, form);
    QObject::connect(close, &QPushButton::clicked, form, &QDialog::reject);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    form->resize(size);
    return tabs;
}

bool RunCodeListKey(QKeyEvent* event, const std::function<void()>& create, const std::function<void()>& edit,
                    const std::function<void()>& remove)
{
    switch (event->key()) {
    case Qt::Key_F2:
        create();
        return true;
    case Qt::Key_F4:
        edit();
        return true;
    case Qt::Key_F3:
        remove();
        return true;
    default:
        return false;
    }
}

bool TakeFreeCode(const QStringList& taken, QString& code, const std::function<QString()>& next,
                  const QString& question)
{
    if (!taken.contains(code))
        return true;
    const QString free = next();
    if (AskMessage(question.arg(free), MsgConfirmation, MbYesNo) != MrYes)
        return false;
    code = free;
    return true;
}

} // namespace shell
