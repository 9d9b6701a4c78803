#pragma once

#include "TMSConnection.h"

// The local in-memory database "MEMORY" that forms keep scratch tables in. One per process, made on
// first use and connected; its tables live as long as the process and are seen by every query on this
// connection. It has no sessions. Main thread only.
TMSConnection& memoryConnection();

inline const QString kMemoryDb = QStringLiteral("MEMORY");
