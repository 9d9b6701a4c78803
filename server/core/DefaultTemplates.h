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

// Writes the system groups and the default templates of company `companyId` into RepGroup/RepItem of the
// master database (inside the caller's transaction). Templates the company already has are left as they
// are.
void storeDefaultTemplates(engine::Connection& master, int companyId);

} // namespace server::core
