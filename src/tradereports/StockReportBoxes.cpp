#include "StockReportBoxes.h"

#include "core/data/TMSConnection.h"
#include "server/core/Visibility.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

void fillChoices(QComboBox* box, const engine::ResultSet& rows)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QString(), QString());
    for (const engine::Row& r : rows.rows)
        box->addItem(r[1].toString(), r[0].toString());
    box->setCurrentIndex(0);
}

} // namespace

void loadWarehouseChoices(QComboBox* box, engine::Connection& db, const QString& userCode)
{
    fillChoices(box,
                db.query(uR"sql(SELECT A.A_Code, A.A_Name FROM AnbarId A WHERE A.A_Code < '900' AND )sql"_s +
                             server::core::visibleListCondition(u"Vi_Anbar"_s, u"A.A_Code"_s, true) +
                             u" ORDER BY A.A_Code"_s,
                         server::core::visibilityParams(userCode)));
}

void loadGroupChoices(QComboBox* box, engine::Connection& db)
{
    fillChoices(
        box, db.query(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s));
}

void loadSectionChoices(QComboBox* box, engine::Connection& db, const QVariant& group)
{
    fillChoices(box,
                group.toString().isEmpty()
                    ? engine::ResultSet{}
                    : db.query(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G
                                           ORDER BY GI_Code)sql"_s,
                               {{u"G"_s, group.toString()}}));
}

void loadMakerChoices(QComboBox* box, engine::Connection& db)
{
    fillChoices(box, db.query(uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY M_Code)sql"_s));
}

QComboBox* addChoiceBox(QWidget* parent, QHBoxLayout* row, const QString& caption)
{
    row->addWidget(new QLabel(caption, parent));
    auto* box = new QComboBox(parent);
    box->setMinimumWidth(90);
    row->addWidget(box);
    return box;
}

void followGroup(QComboBox* group, QComboBox* section, QWidget* next, TMSConnection* connection,
                 std::function<void()> changed)
{
    section->setEnabled(false);
    QObject::connect(group, &QComboBox::currentIndexChanged, section,
                     [group, section, next, connection, changed] {
                         const QString code = chosenCode(group);
                         loadSectionChoices(section, connection->engineConnection(), code);
                         section->setEnabled(!code.isEmpty());
                         (code.isEmpty() ? next : static_cast<QWidget*>(section))->setFocus();
                         if (changed)
                             changed();
                     });
}

QString chosenCode(const QComboBox* box)
{
    return box->currentData().toString();
}

bool chooseCode(QComboBox* box, const QString& code)
{
    const int i = box->findData(code);
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    return true;
}

} // namespace tradereports
