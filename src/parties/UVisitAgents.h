#pragma once

// The agents of the distribution network, the tasks of each agent type and the dated visit tasks, one
// page each. Every change opens a page of TFRoutesale_NE and stores what it hands back. Right: F_Agent.

#include <QWidget>

class QTabWidget;
class QTableView;

namespace gridkit
{
class ListRows;
}

namespace parties
{

class TFVisitAgents : public QWidget
{
    Q_OBJECT
public:
    enum Tab { AgentsTab = 0, TasksTab = 1, VisitsTab = 2 };

    explicit TFVisitAgents(QWidget* parent = nullptr);

    void readLists();
    // The current row's id on a page; 0 when none.
    qint64 currentId(Tab tab) const;
    bool locate(Tab tab, qint64 id);

    // New, change and delete on the active page.
    void NewClick();
    void EditClick();
    void DeleteClick();

    QTabWidget* Pages = nullptr;
    QTableView *GridAgents = nullptr, *GridTasks = nullptr, *GridVisits = nullptr;
    gridkit::ListRows *AgentRows = nullptr, *TaskRows = nullptr, *VisitRows = nullptr;

private:
    QTableView* grid(Tab tab) const;
    gridkit::ListRows* rows(Tab tab) const;
    void editAgent(bool change);
    void editTask(bool change);
    void editVisit(bool change);
};

// Registers "TFVisitAgents".
void registerVisitAgentForms();

} // namespace parties
