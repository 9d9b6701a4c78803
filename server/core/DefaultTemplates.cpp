#include "DefaultTemplates.h"

#include <QHash>
#include <mutex>

extern const char* const kUsersTemplate;
extern const char* const kRepKalaTemplate;
extern const char* const kChapEtiketTemplate;

namespace server::core {

namespace {

struct Store {
    std::mutex mutex;
    QVector<DefaultTemplate> templates;
};

Store& store()
{
    static Store s;
    static std::once_flag once;
    std::call_once(once, [] {
        s.templates.append({QStringLiteral("Users"), QStringLiteral("فهرست کاربران"), QStringLiteral("کاربران"),
                            QByteArray(kUsersTemplate)});
        s.templates.append({QStringLiteral("Rep_kala"), QStringLiteral("ليست کالاها"), QStringLiteral("کالا و انبار"),
                            QByteArray(kRepKalaTemplate)});
        s.templates.append({QStringLiteral("ChapEtiket"), QStringLiteral("اتيکت قيمت کالا"),
                            QStringLiteral("کالا و انبار"), QByteArray(kChapEtiketTemplate)});
    });
    return s;
}

} // namespace

void registerDefaultTemplate(DefaultTemplate t)
{
    Store& s = store();
    std::lock_guard lock(s.mutex);
    for (DefaultTemplate& existing : s.templates)
        if (existing.fileName == t.fileName) {
            existing = std::move(t);
            return;
        }
    s.templates.append(std::move(t));
}

QVector<DefaultTemplate> defaultTemplates()
{
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.templates;
}

void storeDefaultTemplates(engine::Connection& master, int companyId)
{
    QHash<QString, int> groups;
    for (const DefaultTemplate& t : defaultTemplates()) {
        const engine::Params co{{QStringLiteral("Co"), companyId}, {QStringLiteral("Name"), t.fileName}};
        if (master.scalar(QStringLiteral("SELECT COUNT(*) FROM RepItem WHERE Co_ID = :Co AND RepFileName = :Name"), co)
                .toInt() > 0)
            continue;
        if (!groups.contains(t.group)) {
            const engine::Params g{{QStringLiteral("Co"), companyId}, {QStringLiteral("Name"), t.group}};
            QVariant id = master.scalar(QStringLiteral("SELECT RG_RowID FROM RepGroup WHERE Co_Id = :Co AND RG_Name = :Name "
                                                       "AND IsSystemGroup = 1"), g);
            if (id.isNull()) {
                master.exec(QStringLiteral("INSERT INTO RepGroup (Co_Id, RG_Name, RG_ParentId, IsSystemGroup) "
                                           "VALUES (:Co, :Name, NULL, 1)"), g);
                id = master.scalar(QStringLiteral("SELECT MAX(RG_RowID) FROM RepGroup WHERE Co_Id = :Co AND RG_Name = :Name"), g);
            }
            groups.insert(t.group, id.toInt());
        }
        master.exec(QStringLiteral("INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName, BaseOnName, "
                                   "RepFileSize, RepFileData, IsReadOnly) VALUES (:Co, :Group, :Name, :User, '', "
                                   ":Size, :Data, 0)"),
                    {{QStringLiteral("Co"), companyId}, {QStringLiteral("Group"), groups.value(t.group)},
                     {QStringLiteral("Name"), t.fileName}, {QStringLiteral("User"), t.userName},
                     {QStringLiteral("Size"), int(t.data.size())}, {QStringLiteral("Data"), t.data}});
    }
}

} // namespace server::core
