#pragma once

// The filter boxes the stock reports share: the user's warehouses, the goods groups, a group's sections
// and the makers. Each box starts with an empty entry (no condition); an entry's data is its code.

#include "server/engine/Connection.h"

#include <functional>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QWidget;
class TMSConnection;

namespace gridkit
{
class ReportRows;
}

namespace tradereports
{

// The warehouses below "900" the user's Vi_Anbar list shows, by code.
void loadWarehouseChoices(QComboBox* box, engine::Connection& db, const QString& userCode);
void loadGroupChoices(QComboBox* box, engine::Connection& db);
// The sections of the group; none without a group.
void loadSectionChoices(QComboBox* box, engine::Connection& db, const QVariant& group);
void loadMakerChoices(QComboBox* box, engine::Connection& db);
// A clear button (hint "پاك كردن مقادير ") added to the row: it empties the box, then runs `after`.
void addClearButton(QWidget* parent, QHBoxLayout* row, QComboBox* box, std::function<void()> after = {});
// A caption and a box added to a filter row.
QComboBox* addChoiceBox(QWidget* parent, QHBoxLayout* row, const QString& caption);
// The section box follows the group box: a group chosen fills its sections, enables and focuses the box;
// the group emptied empties and disables it and focuses `next`. `changed` runs after each change.
void followGroup(QComboBox* group, QComboBox* section, QWidget* next, TMSConnection* connection,
                 std::function<void()> changed = {});

// A report's warehouse picker panel ("انتخاب انبار"): the user's warehouses below "900" in a list, the
// buttons "انتخاب" and "بازگشت", kept over the form and centred in it.
struct WarehousePanel {
    QFrame* frame = nullptr;
    QTableView* grid = nullptr;
    gridkit::ReportRows* rows = nullptr;
    QPushButton* choose = nullptr;
    QPushButton* back = nullptr;

    // Reads the warehouses again, shows the panel in front with the first row current.
    void open(engine::Connection& db, const QString& userCode);
    void centre();
    // The current row, -1 when the list is empty or none is current.
    int currentRow() const;
};
// `nameFirst`: the name column before the code column. "انتخاب", a double click and Enter in the list run
// `chosen`; "بازگشت" runs `back`.
WarehousePanel makeWarehousePanel(QWidget* form, bool nameFirst, std::function<void()> chosen,
                                  std::function<void()> back);

// The chosen entry's code; empty for the empty entry.
QString chosenCode(const QComboBox* box);
// Chooses the entry of the code; false when the box has none.
bool chooseCode(QComboBox* box, const QString& code);

} // namespace tradereports
