#pragma once

// Everything the program registers before its start-up: every subsystem's schema and procedures, forms
// and operations, the report script functions and the grid styles. The program's main and the test
// that runs the program's road call it, so both start the same program.
void registerProgramParts();
