#pragma once

#include "server/engine/Connection.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace server::core
{

// A report template the program ships: stored for every new company in RepItem under the system group
// of its `group` name, and written from there into the company's report folder.
struct DefaultTemplate {
    QString fileName; // RepFileName, without ".fr3"
    QString userName; // RepUserName
    QString group;    // RG_Name of its system group
    QByteArray data;  // the template file
};

// Adds a template to those every new company gets (a later registration of the same file name replaces
// the earlier one). Subsystems register theirs with their server module.
void registerDefaultTemplate(DefaultTemplate t);
QVector<DefaultTemplate> defaultTemplates();

// Whether a stored template keeps the digest it was shipped with (RepItem.Shipped_Hash; the master
// steps before that column store without).
enum class ShippedDigest { Kept, NotKept };

// Writes the system groups and the default templates of company `companyId` into RepGroup/RepItem of the
// master database (inside the caller's transaction). Templates the company already has are left as they
// are.
void storeDefaultTemplates(engine::Connection& master, int companyId,
                           ShippedDigest digest = ShippedDigest::Kept);

// A template's digest, as RepItem.Shipped_Hash keeps it; and the digest of the whole shipped set.
QString templateDigest(const QByteArray& data);
QString shippedTemplatesDigest();

// Brings every company of the master database to the templates this program ships, when the set the
// installation holds (Shipped_Set) is not this program's: a template a company lacks is stored, one it
// holds as it was shipped (its data still of its Shipped_Hash) takes this program's version, and one the
// user changed stays as it is. One transaction; other workstations starting meanwhile wait for it and
// then find the set in place. Answers the number of templates written (0 when the set was in place).
int bringShippedTemplatesToProgram(engine::Connection& master);

} // namespace server::core
