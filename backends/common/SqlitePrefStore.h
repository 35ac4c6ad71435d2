#pragma once
// The desktop preference store: an SQLite file, prefs.sqlite, in the data
// folder. Every value is loaded at open; writes wait in memory until flush(),
// which commits them in one transaction (WAL journal, synchronous=FULL, so a
// committed flush survives a crash of the process or the machine). A failed
// flush keeps the writes pending, logs an error line and returns false; the
// file keeps its last committed state.  Dropping the store does not flush.
//
// Only a file that SQLite has positively found damaged (not a database, a
// failed quick check, a corrupt page) or that holds another program's tables
// is renamed, untouched, to prefs.sqlite.broken-YYYYMMDD-HHMMSS (-N added
// when that name is taken), and an empty store is started. Any other failure
// (an I/O error, a full disk, no permission, a read-only folder) never costs
// the stored values: the file is read read-only if it can be, the game goes
// on with what was read, and every later flush tries to open it for writing
// again. A file that cannot even be read is left alone and the store lives in
// memory for the run. Each of these cases logs an error line, and writable()
// says false until a flush has stored everything.
//
// A value the store cannot hold (NULL, a real number, a blob, an integer
// beyond int) is refused, that value alone: it reads as missing, stays in
// the file until the game writes that key, and is kept as SQL writes it
// (1.5, NULL, X'00') under "<key>.refused" (refused() lists them); one log
// line names them. A row without a key is left in the file and not used.
// A new store file is created readable by its owner only (0600).
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

std::unique_ptr<PrefStore> openSqlitePrefStore(const std::string& folder);

}  // namespace engine
