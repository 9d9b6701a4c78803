#pragma once

#include "server/engine/Connection.h"

#include <span>

namespace server::accounts
{

// One account of the chart a new company's year database starts with.
struct SeedAccount {
    const char* code;
    const char* name;
    bool canChild;     // level 3: the system files entity accounts (cash boxes, parties...) under it
    int accType = 0;   // groups: 1 permanent, 2 temporary, 3 control, 4 intermediary
    char status = '0'; // groups: '0' debit, '1' credit balance
};

// A role column of the default-account tables (AutoCode, AutoHesab) and the seeded account it names.
struct SeedRole {
    const char* table;
    const char* column;
    const char* code;
};

std::span<const SeedAccount> seedChart();
// Every role the default-account checks of the documents ask for, with its heading in the seed chart;
// the accounting settings fill AutoCode and AutoHesab from it.
std::span<const SeedRole> seedRoles();

// Writes the seed chart into a new year database (inside the caller's transaction).
void writeSeedChart(engine::Connection& db);

} // namespace server::accounts
