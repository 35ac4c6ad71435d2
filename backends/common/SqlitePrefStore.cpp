#include "backends/common/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "backends/common/DataFolder.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How an attempt to open the file ended.
enum class Outcome {
    Ok,
    Damaged,      // SQLite found the file damaged, or it holds another program's tables
    Unavailable,  // anything else: I/O error, full disk, permissions, busy
};

// How the file is opened.
enum class Access { ReadWrite, ReadOnly, Immutable };

// SQLite may leave no connection when an open runs out of memory; the text then comes from the
// code alone.
std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

// An extended code carries its primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
// Damaged gets the file moved aside, so a code that does not prove damage has to count as
// Unavailable.
Outcome classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::Damaged
                                                                 : Outcome::Unavailable;
}

// A pending change: a value, a deletion (nullopt), or an integer that may only grow.
struct Pending {
    std::optional<PrefValue> value;
    // Only raiseInt turns this on, and it does so with an int, so flush can use std::get<int> on
    // the value without a check.
    bool raise = false;
};

// Pending changes are kept in memory in front of the committed rows; the
// committed rows mirror the file as of the last successful flush.
class SqlitePrefStore final : public PrefStore {
public:
    // open() sets Writable or ReadOnly, and connectForWriting turns ReadOnly and NoFile into
    // Writable once the file opens. Nothing leads out of MemoryOnly.
    enum class State {
        Writable,
        ReadOnly,    // read, but not writable yet: every flush tries to open it for writing
        NoFile,      // there is no file and none could be made yet: every flush tries again
        MemoryOnly,  // the file could not be read: it is never written in this run
    };

    explicit SqlitePrefStore(std::string path) : path_(std::move(path)) {}
    ~SqlitePrefStore() override { close(); }

    // Opens the file and loads its rows.
    Outcome open(Access access, std::string& failure) {
        // Each attempt starts from nothing: one store may be opened up to three times, and an
        // attempt that failed while loading can leave some rows behind.
        close();
        stored_.clear();
        int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                : SQLITE_OPEN_READONLY;
        std::string name = path_;
        if (access == Access::Immutable) {
            // Nothing can change the file under us (it cannot even be locked): read it as it is.
            flags |= SQLITE_OPEN_URI;
            name = "file:" + uriPath(path_) + "?immutable=1";
        }
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) return failed(rc, failure);
        sqlite3_extended_result_codes(db_, 1);
        // A lock held by another connection is waited for up to about 200 ms. After that the call
        // fails with SQLITE_BUSY, which classify() counts as Unavailable.
        sqlite3_busy_timeout(db_, 200);

        std::optional<std::string> check;
        // The check comes before prepareForWriting, so no table is created in a file that fails
        // it.
        rc = query("PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return failed(rc, failure);
        if (check != "ok") {
            failure = "quick check reported: " + check.value_or("nothing");
            // The report spans several lines; the log wants one.
            std::replace(failure.begin(), failure.end(), '\n', ' ');
            close();
            // A page that could not be read is reported with its error code: a
            // disk that failed to read it says nothing about the file.
            const size_t code = failure.find("error code=");
            if (code != std::string::npos) {
                // Skips the 11 characters of "error code=" and reads the number after them. 266, a
                // failed read, has the primary code 10 and gives Unavailable; 11 gives Damaged.
                const int rc = std::atoi(failure.c_str() + code + 11);
                if (classify(rc) != Outcome::Damaged) return Outcome::Unavailable;
            }
            return Outcome::Damaged;
        }
        bool hasTable = false;
        rc = checkSchema(hasTable, failure);
        if (rc != SQLITE_OK) return failed(rc, failure);
        // checkSchema returns SQLITE_OK for a foreign file as well and reports it only through
        // this text. Stopping here keeps prepareForWriting from adding a table to another
        // program's file.
        if (!failure.empty()) {
            close();
            return Outcome::Damaged;
        }
        if (access == Access::ReadWrite) {
            rc = prepareForWriting(failure);
            if (rc != SQLITE_OK) return failed(rc, failure);
            hasTable = true;
        }
        if (hasTable) {
            rc = loadRows();
            if (rc != SQLITE_OK) return failed(rc, failure);
        }
        state_ = access == Access::ReadWrite ? State::Writable : State::ReadOnly;
        return Outcome::Ok;
    }

    void setState(State state, std::string why) {
        state_ = state;
        problem_ = std::move(why);
    }

    // A value of the other type counts as absent: for a key that holds the string "5" the result
    // is def.
    int getInt(const std::string& key, int def) const override {
        const PrefValue* v = find(key);
        const int* i = v ? std::get_if<int>(v) : nullptr;
        return i ? *i : def;
    }

    std::string getString(const std::string& key, const std::string& def) const override {
        const PrefValue* v = find(key);
        const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
        return s ? *s : def;
    }

    void setInt(const std::string& key, int value) override { pending_[key] = {value, false}; }
    void setString(const std::string& key, const std::string& value) override {
        pending_[key] = {value, false};
    }
    void raiseInt(const std::string& key, int value) override {
        // The kind is checked because a missing key would read as 0 here, and raising it to -3
        // would then be dropped without storing anything.
        if (kindOf(*this, key) == PrefKind::Int && getInt(key, 0) >= value) return;
        pending_[key] = {value, true};
    }
    bool hasKey(const std::string& key) const override { return find(key) != nullptr; }
    void deleteKey(const std::string& key) override { pending_[key] = {std::nullopt, false}; }

    void deleteAll() override {
        // Earlier changes no longer matter once everything goes. Later ones collect in pending_
        // again and are written after the rows are deleted, so deleteAll() and then setInt("a", 1)
        // leaves just a = 1.
        pending_.clear();
        clearPending_ = true;
    }

    bool writable() const override { return state_ == State::Writable && lastFlushOk_; }

    bool flush() override {
        if (!clearPending_ && pending_.empty()) return true;
        std::string failure;
        if (!connectForWriting(failure) || !commitPending(failure)) {
            // A failed statement can leave the transaction open, and the next BEGIN would then
            // fail. After some errors SQLite rolls back by itself, which shows as autocommit being
            // on again.
            if (db_ && !sqlite3_get_autocommit(db_)) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            lastFlushOk_ = false;
            // One line per kind of failure, not one per save while it lasts.
            if (failure != lastFailure_) {
                log::error("The preferences could not be stored, they stay in memory: " + failure);
                lastFailure_ = failure;
            }
            return false;
        }
        if (!lastFailure_.empty()) log::info("The preferences can be stored again");
        lastFailure_.clear();
        lastFlushOk_ = true;
        // The loaded rows change only after the commit, since they stand for what the file holds.
        // The order is that of commitPending: the clearing first, then the changes.
        if (clearPending_) stored_.clear();
        for (auto& [key, change] : pending_) {
            if (!change.value) {
                stored_.erase(key);
            } else if (change.raise) {
                // Follows the conflict rule of raise_: a stored 10 stays 10 when raised to 7,
                // becomes 12 when raised to 12, and a stored string is replaced.
                auto it = stored_.find(key);
                const int* old = it == stored_.end() ? nullptr : std::get_if<int>(&it->second);
                if (!old || *old < std::get<int>(*change.value)) stored_[key] = *change.value;
            } else {
                stored_[key] = std::move(*change.value);
            }
        }
        pending_.clear();
        clearPending_ = false;
        return true;
    }

    std::map<std::string, PrefValue> all() const override {
        std::map<std::string, PrefValue> result;
        if (!clearPending_) result = stored_;
        for (const auto& [key, change] : pending_) {
            if (change.value) {
                result[key] = *change.value;
            } else {
                result.erase(key);
            }
        }
        return result;
    }

private:
    // Escapes the characters that would end the path inside a URI: /a#b?c becomes /a%23b%3Fc. The
    // percent sign needs it too, or a folder named a%20b would be read as "a b".
    static std::string uriPath(const std::string& path) {
        std::string out;
        for (const char c : fs::absolute(path).string()) {
            if (c == '%' || c == '?' || c == '#') {
                static const char* hex = "0123456789ABCDEF";
                out += '%';
                out += hex[(c >> 4) & 0xf];
                out += hex[c & 0xf];
            } else {
                out += c;
            }
        }
        return out;
    }

    // A pending deletion hides the stored row, so the search ends at a pending entry even when
    // that has no value. The pointer leads into one of the maps: use it before the next change or
    // flush.
    const PrefValue* find(const std::string& key) const {
        if (auto it = pending_.find(key); it != pending_.end()) {
            return it->second.value ? &*it->second.value : nullptr;
        }
        if (clearPending_) return nullptr;
        auto it = stored_.find(key);
        return it == stored_.end() ? nullptr : &it->second;
    }

    // The message has to be taken before close(), because it belongs to the connection.
    Outcome failed(int rc, std::string& failure) {
        failure = describe(db_, rc);
        close();
        return classify(rc);
    }

    // May be called on a store that was never opened or is already closed, since finalizing a null
    // statement does nothing. The statements go first because sqlite3_close_v2 keeps the
    // connection alive until the last of them is finalized.
    void close() {
        for (sqlite3_stmt** s : {&upsert_, &raise_, &deleteOne_, &deleteEvery_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    int prepare(const char* sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    }

    // Runs a statement that answers one text row; the row (if any) goes to result.
    int query(const char* sql, std::optional<std::string>& result) {
        sqlite3_stmt* stmt = nullptr;
        int rc = prepare(sql, stmt);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                if (text) result = reinterpret_cast<const char*>(text);
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    // A file of ours has no tables yet or a table prefs(key, value). Anything
    // else belongs to another program: `foreign` says what was found.
    int checkSchema(bool& hasTable, std::string& foreign) {
        foreign.clear();
        sqlite3_stmt* stmt = nullptr;
        int rc = prepare("SELECT name FROM sqlite_master WHERE type = 'table'", stmt);
        int tables = 0;
        // rc goes back to SQLITE_OK after each row to keep the loop going. When it ends, rc is
        // SQLITE_DONE after a full read and otherwise the error of prepare or step.
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const unsigned char* name = sqlite3_column_text(stmt, 0);
            ++tables;
            if (name && std::strcmp(reinterpret_cast<const char*>(name), "prefs") == 0)
                hasTable = true;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return rc;
        if (!hasTable) {
            if (tables > 0) foreign = "the file holds other tables and no preferences";
            return SQLITE_OK;
        }
        // Columns as "name" or "name*" for the primary key.
        std::vector<std::string> columns;
        rc = prepare("PRAGMA table_info(prefs)", stmt);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const unsigned char* name = sqlite3_column_text(stmt, 1);
            columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
            if (sqlite3_column_int(stmt, 5) != 0) columns.back() += '*';
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return rc;
        // The order counts too: the same two columns the other way round, or a third column, make
        // the table foreign.
        if (columns != std::vector<std::string>{"key*", "value"})
            foreign = "its table prefs has other columns";
        return SQLITE_OK;
    }

    // WAL journal, full syncs, the table and the statements of a flush.
    int prepareForWriting(std::string& failure) {
        std::optional<std::string> journal;
        int rc = query("PRAGMA journal_mode=WAL", journal);
        if (rc != SQLITE_OK) return rc;
        if (journal != "wal") {
            log::error("The preference store keeps the journal mode " + journal.value_or("?") +
                       " instead of WAL");
        }
        rc = sqlite3_exec(db_,
                          "PRAGMA synchronous=FULL;"
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                          "value NOT NULL);",
                          nullptr, nullptr, nullptr);
        // A real write probe: SQLite opens a file it may not write read-only
        // and says nothing, a table that exists makes the statement above
        // succeed there too, and with the journal's shared memory in place
        // even the write lock is granted. Writing a row (rolled back at once)
        // is what fails on such a file.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db_,
                              "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs "
                              "(key, value) VALUES ('zarnel-gems.probe', 0);",
                              nullptr, nullptr, nullptr);
        // (A failed probe is rolled back when the connection closes, after its
        // message was read.)
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", upsert_);
        // A value that may only grow keeps a greater integer already in the file.
        if (rc == SQLITE_OK)
            rc = prepare(
                "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET "
                "value = CASE WHEN typeof(value) = 'integer' AND value > excluded.value "
                "THEN value ELSE excluded.value END",
                raise_);
        if (rc == SQLITE_OK) rc = prepare("DELETE FROM prefs WHERE key = ?1", deleteOne_);
        if (rc == SQLITE_OK) rc = prepare("DELETE FROM prefs", deleteEvery_);
        if (rc != SQLITE_OK) failure = describe(db_, rc);
        return rc;
    }

    // Opens a read-only or missing file for writing, keeping the rows already read.
    bool connectForWriting(std::string& failure) {
        switch (state_) {
            case State::Writable:
                return true;
            case State::MemoryOnly:
                failure = problem_;
                return false;
            case State::ReadOnly:
            case State::NoFile:
                break;
        }
        // A read-only connection cannot be made writable, so it is dropped and the file opened
        // anew. If that fails, reads go on from the maps without a connection.
        close();
        // Comes before the open, because SQLite would otherwise create the missing file itself
        // with its own default permissions.
        if (state_ == State::NoFile) createPrivateFile(path_);
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 200);
            rc = prepareForWriting(failure);
        } else {
            failure = describe(db_, rc);
        }
        if (rc != SQLITE_OK) {
            close();
            // problem_ stays the reason of the first failure, so the text is the same while the
            // cause lasts and flush logs it once.
            failure = problem_ + "; still: " + failure;
            return false;
        }
        state_ = State::Writable;
        return true;
    }

    // Loads every row. A row whose value the store cannot hold (NULL, a real
    // number, a blob, an integer beyond int) is refused: it stays in the file
    // as it is, reads as missing, and its value is remembered as SQL writes it.
    int loadRows() {
        sqlite3_stmt* stmt = nullptr;
        int rc = prepare("SELECT key, value, quote(value) FROM prefs", stmt);
        refused_.clear();
        keyless_ = 0;
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const unsigned char* keyText = sqlite3_column_text(stmt, 0);
            if (sqlite3_column_type(stmt, 0) == SQLITE_NULL || !keyText) {
                ++keyless_;
                continue;
            }
            std::string key(reinterpret_cast<const char*>(keyText),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            const int type = sqlite3_column_type(stmt, 1);
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            if (type == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX) {
                stored_[key] = PrefValue(static_cast<int>(v));
            } else if (type == SQLITE_TEXT) {
                const auto* text = sqlite3_column_text(stmt, 1);
                const int size = sqlite3_column_bytes(stmt, 1);
                stored_[key] = PrefValue(std::string(
                    text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(size)));
            } else {
                const auto* quoted = sqlite3_column_text(stmt, 2);
                refused_[key] = quoted ? reinterpret_cast<const char*>(quoted) : "NULL";
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(stmt);
        return rc;
    }

public:
    // Once, after the store is open: says what was refused and keeps a copy
    // of every refused value beside it (the copy waits for the next flush).
    void keepRefusedRows() {
        if (keyless_ > 0) {
            log::error("The preference store has " + std::to_string(keyless_) +
                       " row(s) without a key; they are left in the file and not used");
        }
        const std::string told = keepRefusedValues(*this);
        if (!told.empty()) recovered_ = told;
    }

    std::map<std::string, std::string> refused() const override { return refused_; }
    std::string recovered() const override { return recovered_; }
    void setRecovered(std::string what) { recovered_ = std::move(what); }

private:
    // Steps a prepared statement to its end and makes it ready for the next use.
    bool run(sqlite3_stmt* stmt, std::string& failure) {
        // Reset and clearing come before the result is judged, so that a statement that failed can
        // be used again and no binding keeps pointing at a string of pending_.
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) return true;
        failure = describe(db_, rc);
        return false;
    }

    bool exec(const char* sql, std::string& failure) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        failure = describe(db_, rc);
        return false;
    }

    // On failure the transaction may still be open; flush rolls it back. pending_ is not changed
    // here, so the next flush tries the same changes again.
    bool commitPending(std::string& failure) {
        // IMMEDIATE takes the write lock at once, so a locked file fails here and not halfway
        // through the changes.
        if (!exec("BEGIN IMMEDIATE", failure)) return false;
        if (clearPending_ && !run(deleteEvery_, failure)) return false;
        for (const auto& [key, change] : pending_) {
            sqlite3_stmt* stmt = !change.value ? deleteOne_ : change.raise ? raise_ : upsert_;
            // SQLITE_STATIC lets SQLite read the string in place, which works because pending_
            // keeps it unchanged until run() has cleared the binding.
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (change.value) {
                if (const int* i = std::get_if<int>(&*change.value)) {
                    sqlite3_bind_int(stmt, 2, *i);
                } else {
                    const std::string& s = std::get<std::string>(*change.value);
                    sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            if (!run(stmt, failure)) return false;
        }
        return exec("COMMIT", failure);
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* raise_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteEvery_ = nullptr;
    std::map<std::string, PrefValue> stored_;
    std::map<std::string, Pending> pending_;
    std::map<std::string, std::string> refused_;  // key -> its value as SQL writes it
    int keyless_ = 0;                             // rows without a key
    std::string recovered_;
    bool clearPending_ = false;
    // Writable is only true together with an open connection. A store that open() did not bring up
    // needs NoFile or MemoryOnly through setState, or flush would go on with a null db_.
    State state_ = State::Writable;
    std::string problem_;  // why the store is not writable, while it is not
    bool lastFlushOk_ = true;
    // The failure last logged, empty while flushes succeed. It also tells flush when to log that
    // storing works again.
    std::string lastFailure_;
};

// A file that is not empty and does not start with SQLite's header is not a
// store at all. Checked before SQLite opens it, because SQLite would reset a
// journal file lying beside it, and the broken files are kept as they are.
bool lacksSqliteHeader(const std::string& path) {
    std::error_code ec;
    // An empty file is a new database to SQLite. That one, a missing file and one whose size is
    // unknown are left to open() to judge.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) return false;
    static const char header[16] = "SQLite format 3";
    char start[16] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(start, sizeof start);
    // A file that cannot be read is not known to be damaged.
    if (!in && in.gcount() == 0) return false;
    // A file of 10 bytes ends the read early and sets the fail bit, so it counts as lacking the
    // header.
    return !in || !std::equal(start, start + sizeof start, header);
}

// The journal names count as well, because a rename onto an existing file would replace a journal
// kept from an earlier move.
bool anyExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec) || fs::exists(path + "-wal", ec) || fs::exists(path + "-shm", ec);
}

// Renames the store file (and its journal files) to a name not yet taken.
// Returns the new name, or nothing when the main file could not be renamed.
std::optional<std::string> moveAside(const std::string& path) {
    const std::string base = path + ".broken-" + format(localNow(), "yyyyMMdd-HHmmss");
    std::string target = base;
    for (int n = 1; anyExists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    // The main file goes first: if it cannot be moved, nothing has changed yet and the caller
    // keeps to memory. The journal files follow under the same new name, since SQLite finds them
    // by it and an old -wal must not lie beside the new store.
    fs::rename(path, target, ec);
    if (ec) {
        log::error("The preference store " + path + " could not be moved aside: " + ec.message());
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) log::error("Could not move " + path + suffix + " aside: " + ec.message());
    }
    return target;
}

// The store is empty and has no connection, but it takes changes. The first flush that manages to
// create the file writes all that is pending.
std::unique_ptr<PrefStore> noFileYet(const std::string& path, const std::string& why) {
    log::error("Preferences are kept in memory until " + path + " can be created: " + why);
    auto store = std::make_unique<SqlitePrefStore>(path);
    store->setState(SqlitePrefStore::State::NoFile, why);
    return store;
}

// The store starts empty, so values in the file read as absent during this run, and a flush with
// changes fails with this reason.
std::unique_ptr<PrefStore> memoryOnly(const std::string& path, const std::string& why) {
    log::error("The preference store " + path + " cannot be read (" + why +
               "); it is left as it is and nothing is stored in this run");
    auto store = std::make_unique<SqlitePrefStore>(path);
    store->setState(SqlitePrefStore::State::MemoryOnly, why);
    return store;
}

bool hasJournalContent(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

}  // namespace

std::unique_ptr<PrefStore> openSqlitePrefStore(const std::string& folder) {
    std::string why;
    if (!ensurePrivateFolder(folder, why)) {
        auto store = std::make_unique<SqlitePrefStore>(folder + "/prefs.sqlite");
        log::error("Preferences are kept in memory only for this run: cannot create the folder " +
                   folder + ": " + why);
        store->setState(SqlitePrefStore::State::MemoryOnly,
                        "the folder " + folder + " cannot be created: " + why);
        return store;
    }
    const std::string path = (fs::path(folder) / "prefs.sqlite").string();

    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (existed && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec &&
        !hasJournalContent(path)) {
        log::error("The preference store " + path + " is empty (0 bytes); a new store is started");
    }
    if (!existed) createPrivateFile(path);

    auto store = std::make_unique<SqlitePrefStore>(path);
    std::string failure = "not an SQLite file";
    Outcome outcome = Outcome::Damaged;
    if (!lacksSqliteHeader(path)) outcome = store->open(Access::ReadWrite, failure);
    if (outcome == Outcome::Ok) {
        store->keepRefusedRows();
        return store;
    }

    if (outcome == Outcome::Unavailable) {
        if (!fs::exists(path, ec)) return noFileYet(path, failure);
        // Play on with what can be read; writing is tried again at every flush.
        const std::string writeFailure = failure;
        outcome = store->open(Access::ReadOnly, failure);
        if (outcome == Outcome::Unavailable && !hasJournalContent(path))
            outcome = store->open(Access::Immutable, failure);
        if (outcome == Outcome::Ok) {
            log::error("The preference store " + path + " can only be read for now (" +
                       writeFailure + "); the game goes on and tries again to store its changes");
            store->setState(SqlitePrefStore::State::ReadOnly, writeFailure);
            store->keepRefusedRows();
            return store;
        }
        if (outcome == Outcome::Unavailable) return memoryOnly(path, writeFailure);
    }

    std::optional<std::string> movedTo = moveAside(path);
    if (!movedTo) return memoryOnly(path, failure);
    const std::string what = "The preference store " + path + " is damaged (" + failure +
                             "); it was moved to " + *movedTo + " and an empty store was started";
    log::error(what);

    store = std::make_unique<SqlitePrefStore>(path);
    createPrivateFile(path);
    std::unique_ptr<SqlitePrefStore> fresh = std::move(store);
    if (fresh->open(Access::ReadWrite, failure) != Outcome::Ok) {
        auto memory = noFileYet(path, failure);
        static_cast<SqlitePrefStore&>(*memory).setRecovered(what);
        return memory;
    }
    fresh->setRecovered(what);
    return fresh;
}

}  // namespace engine
