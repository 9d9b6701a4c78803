/*
 * Rebuilds the warehouse box from the rows already loaded in FDM1; no query is run here.
 */
#include "WarehouseBox.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"

#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

void LoadWarehouseBox(QComboBox* box)
{
    // Keeps clear and addItem from firing the box's change signals while it is half filled;
    // callers must react to the new selection themselves.
    box->blockSignals(true);
    box->clear();
    box->addItem(QString(), QString());
    if (FDM1 && FDM1->TAnbarID->active()) {
        const engine::ResultSet& rows = FDM1->TAnbarID->rows();
        const int code = rows.columnIndex(u"A_Code"_s), name = rows.columnIndex(u"A_Name"_s),
                  ctrl = rows.columnIndex(u"CtrlMojodi"_s);
        for (const engine::Row& r : rows.rows) {
            const QString c = r.value(code).toString().trimmed();
            QString text = c + u" - "_s + r.value(name).toString().trimmed();
            // A negative index means the column is absent, so nothing is marked.
            if (ctrl >= 0 && r.value(ctrl).toInt() == 1)
                text += u" (کنترل موجودي)"_s;
            box->addItem(text, c);
        }
    }
    box->blockSignals(false);
}
