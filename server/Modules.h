#pragma once

namespace server
{

// Registers the schema modules, seeds and procedures of every subsystem of the database side. Safe to
// call more than once; the program and the tests call it before creating or opening databases.
void registerServerModules();

} // namespace server
