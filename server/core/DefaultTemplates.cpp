#include "DefaultTemplates.h"

#include <QHash>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kUsersTemplate;
extern const char* const kRepKalaTemplate;
extern const char* const kChapEtiketTemplate;
extern const char* const kFFOSTemplate;
extern const char* const kFKHSTemplate;
extern const char* const kFBFOSTemplate;
extern const char* const kFBKHSTemplate;
extern const char* const kHavalehKalaMTemplate;
extern const char* const kResidKalaMTemplate;

namespace server::core
{

namespace
{

struct Store {
    std::mutex mutex;
    QVector<DefaultTemplate> templates;
};

Store& store()
{
    static Store s;
    static std::once_flag once;
    std::call_once(once, [] {
        s.templates.append({u"Users"_s, u"فهرست کاربران"_s, u"کاربران"_s, QByteArray(kUsersTemplate)});
        s.templates.append(
            {u"Rep_kala"_s, u"ليست کالاها"_s, u"کالا و انبار"_s, QByteArray(kRepKalaTemplate)});
        s.templates.append(
            {u"ChapEtiket"_s, u"اتيکت قيمت کالا"_s, u"کالا و انبار"_s, QByteArray(kChapEtiketTemplate)});
        // The invoice and warehouse-note prints the invoice forms share.
        s.templates.append({u"F_FO_S"_s, u"فاکتور فروش"_s, u"فاکتورها"_s, QByteArray(kFFOSTemplate)});
        s.templates.append({u"F_KH_S"_s, u"فاکتور خريد"_s, u"فاکتورها"_s, QByteArray(kFKHSTemplate)});
        s.templates.append(
            {u"F_BFO_S"_s, u"فاکتور برگشت از فروش"_s, u"فاکتورها"_s, QByteArray(kFBFOSTemplate)});
        s.templates.append(
            {u"F_BKH_S"_s, u"فاکتور برگشت از خريد"_s, u"فاکتورها"_s, QByteArray(kFBKHSTemplate)});
        s.templates.append(
            {u"Havaleh_Kala_M"_s, u"حواله انبار"_s, u"فاکتورها"_s, QByteArray(kHavalehKalaMTemplate)});
        s.templates.append(
            {u"Resid_Kala_M"_s, u"رسيد انبار"_s, u"فاکتورها"_s, QByteArray(kResidKalaMTemplate)});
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
        const engine::Params co{{u"Co"_s, companyId}, {u"Name"_s, t.fileName}};
        if (master
                .scalar(uR"sql(SELECT COUNT(*) FROM RepItem WHERE Co_ID = :Co AND RepFileName = :Name)sql"_s,
                        co)
                .toInt() > 0)
            continue;
        if (!groups.contains(t.group)) {
            const engine::Params g{{u"Co"_s, companyId}, {u"Name"_s, t.group}};
            QVariant id = master.scalar(uR"sql(
                    SELECT RG_RowID FROM RepGroup WHERE Co_Id = :Co AND RG_Name = :Name
                    AND IsSystemGroup = 1)sql"_s,
                                        g);
            if (id.isNull()) {
                master.exec(uR"sql(
                    INSERT INTO RepGroup (Co_Id, RG_Name, RG_ParentId, IsSystemGroup)
                    VALUES (:Co, :Name, NULL, 1))sql"_s,
                            g);
                id = master.scalar(
                    uR"sql(SELECT MAX(RG_RowID) FROM RepGroup WHERE Co_Id = :Co AND RG_Name = :Name)sql"_s,
                    g);
            }
            groups.insert(t.group, id.toInt());
        }
        master.exec(uR"sql(
            INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName, BaseOnName,
            RepFileSize, RepFileData, IsReadOnly) VALUES (:Co, :Group, :Name, :User, '',
            :Size, :Data, 0))sql"_s,
                    {{u"Co"_s, companyId},
                     {u"Group"_s, groups.value(t.group)},
                     {u"Name"_s, t.fileName},
                     {u"User"_s, t.userName},
                     {u"Size"_s, int(t.data.size())},
                     {u"Data"_s, t.data}});
    }
}

} // namespace server::core
