/*
 * Keeps the program's print templates in one process-wide list and brings the companies' stored
 * copies in the master database up to date with it. The list starts with the built-in templates,
 * and other code may add to it or replace entries by file name. Storing adds what a company lacks
 * and never touches a row that is there; refreshing replaces rows whose content still matches the
 * digest they were stored with. A digest over the whole list, kept in the database, lets a start
 * with nothing new end after one query. Templates must therefore be registered before
 * bringShippedTemplatesToProgram runs.
 */
#include "DefaultTemplates.h"

#include <QCryptographicHash>
#include <QHash>

#include "server/engine/Numbering.h"

#include <algorithm>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

// Declared outside the namespace because the definitions must have the same global names to link.
// QByteArray measures the text up to its first zero byte, so a template cannot contain one.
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

// The mutex guards the vector once it has been seeded; templates must not be touched without it.
struct Store {
    std::mutex mutex;
    QVector<DefaultTemplate> templates;
};

Store& store()
{
    static Store s;
    static std::once_flag once;
    // Seeding is complete before store() first returns, so a registration under a built-in file
    // name finds that entry and replaces it, whichever call comes first.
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
            // Replaced in place: the entry keeps its position and file names stay unique, which
            // the lookup by name in refreshUneditedTemplates needs.
            existing = std::move(t);
            return;
        }
    s.templates.append(std::move(t));
}

QVector<DefaultTemplate> defaultTemplates()
{
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Returns a copy, so callers can loop over it and run slow database work without holding the
    // lock.
    return s.templates;
}

void storeDefaultTemplates(engine::Connection& master, int companyId, ShippedDigest digest)
{
    // Group ids found or created during this call, so templates sharing a group look it up once.
    QHash<QString, int> groups;
    for (const DefaultTemplate& t : defaultTemplates()) {
        const engine::Params co{{u"Co"_s, companyId}, {u"Name"_s, t.fileName}};
        // A name the company already has is skipped whatever its content, so edited templates
        // survive and the function can be run again.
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
                // The highest id is the row just inserted, even when the company has an older
                // group of its own with the same name.
                id = master.scalar(
                    uR"sql(SELECT MAX(RG_RowID) FROM RepGroup WHERE Co_Id = :Co AND RG_Name = :Name)sql"_s,
                    g);
            }
            groups.insert(t.group, id.toInt());
        }
        engine::Params row{{u"Co"_s, companyId},
                           {u"Group"_s, groups.value(t.group)},
                           {u"Name"_s, t.fileName},
                           {u"User"_s, t.userName},
                           {u"Size"_s, int(t.data.size())},
                           {u"Data"_s, t.data}};
        // This statement does not mention Shipped_Hash, so it needs no such column in RepItem.
        if (digest == ShippedDigest::NotKept) {
            master.exec(uR"sql(
                INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName, BaseOnName,
                RepFileSize, RepFileData, IsReadOnly) VALUES (:Co, :Group, :Name, :User, '',
                :Size, :Data, 0))sql"_s,
                        row);
            continue;
        }
        // Records what was delivered; a later refresh compares the content with it to tell whether
        // the user edited the template.
        row.insert(u"Hash"_s, templateDigest(t.data));
        master.exec(uR"sql(
            INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName, BaseOnName,
            RepFileSize, RepFileData, IsReadOnly, Shipped_Hash) VALUES (:Co, :Group, :Name, :User, '',
            :Size, :Data, 0, :Hash))sql"_s,
                    row);
    }
}

QString templateDigest(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QString shippedTemplatesDigest()
{
    QVector<DefaultTemplate> all = defaultTemplates();
    // Sorted by file name so that the order of registration does not change the digest.
    std::sort(all.begin(), all.end(),
              [](const DefaultTemplate& a, const DefaultTemplate& b) { return a.fileName < b.fileName; });
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const DefaultTemplate& t : all) {
        for (const QString& text : {t.fileName, t.userName, t.group}) {
            const QByteArray bytes = text.toUtf8();
            // The length in front keeps neighbouring fields apart: "ab" and "c" give 2:ab1:c,
            // while "a" and "bc" give 1:a2:bc. Without it both would hash the same bytes.
            hash.addData(QByteArray::number(bytes.size()) + ':' + bytes);
        }
        hash.addData(QByteArray::number(t.data.size()) + ':');
        hash.addData(t.data);
    }
    return QString::fromLatin1(hash.result().toHex());
}

namespace
{

// Key of the Shipped_Set row and part of the lock name. With another value the stored digest would
// not be found and the full pass would run again.
const QString kTemplatesSet = u"templates"_s;

// Empty when no digest has been recorded yet; that never equals a real digest, so the first start
// does the full pass.
QString heldDigest(engine::Connection& master)
{
    return master
        .scalar(uR"sql(SELECT Digest FROM Shipped_Set WHERE Set_Name = :N)sql"_s, {{u"N"_s, kTemplatesSet}})
        .toString();
}

// The shipped templates a company holds unedited, or identical to this program's without a digest,
// take this program's version and digest; the count written.
int refreshUneditedTemplates(engine::Connection& master, int companyId)
{
    // The pointers lead into the local copy below, which must stay unchanged while they are used.
    QHash<QString, const DefaultTemplate*> byName;
    const QVector<DefaultTemplate> all = defaultTemplates();
    for (const DefaultTemplate& t : all)
        byName.insert(t.fileName, &t);
    const engine::ResultSet held = master.query(uR"sql(
        SELECT RepId, RepFileName, RepFileData, Shipped_Hash FROM RepItem WHERE Co_ID = :Co)sql"_s,
                                                {{u"Co"_s, companyId}});
    int written = 0;
    for (const engine::Row& r : held.rows) {
        // A stored template whose name the program does not ship gives null and is left alone.
        const DefaultTemplate* t = byName.value(r[1].toString());
        if (!t)
            continue;
        const QString shipped = templateDigest(t->data);
        const QString stored = r[3].toString();
        const QString now = templateDigest(r[2].toByteArray());
        if (stored == shipped && now == shipped)
            continue;
        // Say this program ships B. Stored A with content A is unedited and becomes B; stored A
        // with content C was edited and stays. With no stored digest, content B just gains its
        // digest, while content C cannot be told from an edit and stays.
        if (stored.isEmpty() ? now == shipped : now == stored) {
            // Unedited (or stored before digests were kept and the same as this version): this version.
            master.exec(uR"sql(
                UPDATE RepItem SET RepFileData = :Data, RepFileSize = :Size, Shipped_Hash = :Hash
                WHERE RepId = :Id)sql"_s,
                        {{u"Data"_s, t->data},
                         {u"Size"_s, int(t->data.size())},
                         {u"Hash"_s, shipped},
                         {u"Id"_s, r[0]}});
            // Counts changed content only; a row that merely gained its digest is not reported.
            if (now != shipped)
                ++written;
        }
    }
    return written;
}

} // namespace

int bringShippedTemplatesToProgram(engine::Connection& master)
{
    const QString digest = shippedTemplatesDigest();
    // Cheap exit without transaction or lock. Once the digest matches, no company is visited, so a
    // company created later has to get its templates through storeDefaultTemplates.
    if (heldDigest(master) == digest)
        return 0;
    engine::Transaction tx(master);
    // Two workstations starting at once: the second waits here, then finds the set in place.
    engine::lockName(master, u"Shipped_Set:"_s + kTemplatesSet);
    if (heldDigest(master) == digest)
        return 0;
    int written = 0;
    const engine::ResultSet companies = master.query(uR"sql(SELECT Co_Id FROM Company ORDER BY Co_Id)sql"_s);
    for (const engine::Row& co : companies.rows) {
        const int id = co[0].toInt();
        // storeDefaultTemplates reports no count, so the added rows are the difference: 12 before
        // and 14 after make 2.
        const int before =
            master.scalar(uR"sql(SELECT COUNT(*) FROM RepItem WHERE Co_ID = :Co)sql"_s, {{u"Co"_s, id}}).toInt();
        storeDefaultTemplates(master, id);
        written += master.scalar(uR"sql(SELECT COUNT(*) FROM RepItem WHERE Co_ID = :Co)sql"_s, {{u"Co"_s, id}})
                       .toInt() -
                   before;
        // Runs after the storing. The rows just added already hold the shipped content, so they
        // are not counted twice.
        written += refreshUneditedTemplates(master, id);
    }
    // Recorded in the same transaction as the templates, so the digest is never committed without
    // them; a run that fails before the commit is repeated at the next start.
    master.exec(uR"sql(
        INSERT INTO Shipped_Set (Set_Name, Digest) VALUES (:N, :D)
        ON CONFLICT (Set_Name) DO UPDATE SET Digest = excluded.Digest)sql"_s,
                {{u"N"_s, kTemplatesSet}, {u"D"_s, digest}});
    tx.commit();
    return written;
}

} // namespace server::core
