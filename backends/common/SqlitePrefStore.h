#pragma once
// The desktop preference store: an SQLite file, prefs.sqlite, in the data
// folder. Every value is loaded at open; writes wait in memory until flush(),
// which commits them in one transaction (WAL journal, synchronous=FULL, so a
// committed flush survives a crash of the process or the machine). A failed
// flush keeps the writes pending, logs an error line and returns false; the
// file keeps its last committed state. Dropping the store does not flush.
//
// A file that cannot be opened or fails its quick check is renamed to
// prefs.sqlite.broken-YYYYMMDD-HHMMSS (with -N added when that name is taken)
// and a new empty store is started. When the folder cannot hold a store at
// all, the store lives in memory only. Both cases log an error line.
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

std::unique_ptr<PrefStore> openSqlitePrefStore(const std::string& folder);

}  // namespace engine
