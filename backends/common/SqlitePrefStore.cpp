#include "backends/common/SqlitePrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/util/DateTime.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How an attempt to open the file ended.
enum class OpenResult { Ok, Broken, InUse };

std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

// Pending changes are kept in memory in front of the committed rows; the
// committed rows mirror the file as of the last successful flush.
class SqlitePrefStore final : public PrefStore {
public:
    ~SqlitePrefStore() override { close(); }

    OpenResult open(const std::string& path, std::string& failure) {
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) return failed(rc, failure);
        sqlite3_extended_result_codes(db_, 1);
        // Another instance writing at the same moment gets a short wait, not an error.
        sqlite3_busy_timeout(db_, 200);

        std::optional<std::string> check;
        rc = query("PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return failed(rc, failure);
        if (check != "ok") {
            failure = "quick check reported: " + check.value_or("nothing");
            // The report spans several lines; the log wants one.
            std::replace(failure.begin(), failure.end(), '\n', ' ');
            close();
            return OpenResult::Broken;
        }
        std::optional<std::string> journal;
        rc = query("PRAGMA journal_mode=WAL", journal);
        if (rc != SQLITE_OK) return failed(rc, failure);
        if (journal != "wal") {
            log::error("The preference store keeps the journal mode " + journal.value_or("?") +
                       " instead of WAL");
        }
        rc = sqlite3_exec(db_,
                          "PRAGMA synchronous=FULL;"
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                          "value NOT NULL);",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc, failure);
        rc = loadRows();
        if (rc != SQLITE_OK) return failed(rc, failure);

        rc = prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", upsert_);
        if (rc == SQLITE_OK) rc = prepare("DELETE FROM prefs WHERE key = ?1", deleteOne_);
        if (rc == SQLITE_OK) rc = prepare("DELETE FROM prefs", deleteEvery_);
        if (rc != SQLITE_OK) return failed(rc, failure);
        return OpenResult::Ok;
    }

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

    void setInt(const std::string& key, int value) override { pending_[key] = PrefValue(value); }
    void setString(const std::string& key, const std::string& value) override {
        pending_[key] = PrefValue(value);
    }
    bool hasKey(const std::string& key) const override { return find(key) != nullptr; }
    void deleteKey(const std::string& key) override { pending_[key] = std::nullopt; }

    void deleteAll() override {
        pending_.clear();
        clearPending_ = true;
    }

    bool flush() override {
        if (!clearPending_ && pending_.empty()) return true;
        std::string failure;
        if (!commitPending(failure)) {
            if (!sqlite3_get_autocommit(db_)) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            log::error("The preferences could not be stored, they stay in memory: " + failure);
            return false;
        }
        if (clearPending_) stored_.clear();
        for (auto& [key, value] : pending_) {
            if (value) {
                stored_[key] = std::move(*value);
            } else {
                stored_.erase(key);
            }
        }
        pending_.clear();
        clearPending_ = false;
        return true;
    }

    std::map<std::string, PrefValue> all() const override {
        std::map<std::string, PrefValue> result;
        if (!clearPending_) result = stored_;
        for (const auto& [key, value] : pending_) {
            if (value) {
                result[key] = *value;
            } else {
                result.erase(key);
            }
        }
        return result;
    }

private:
    const PrefValue* find(const std::string& key) const {
        if (auto it = pending_.find(key); it != pending_.end()) {
            return it->second ? &*it->second : nullptr;
        }
        if (clearPending_) return nullptr;
        auto it = stored_.find(key);
        return it == stored_.end() ? nullptr : &it->second;
    }

    OpenResult failed(int rc, std::string& failure) {
        failure = describe(db_, rc);
        close();
        const int primary = rc & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenResult::InUse
                                                                  : OpenResult::Broken;
    }

    void close() {
        for (sqlite3_stmt** s : {&upsert_, &deleteOne_, &deleteEvery_}) {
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

    int loadRows() {
        sqlite3_stmt* stmt = nullptr;
        int rc = prepare("SELECT key, value FROM prefs", stmt);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            switch (sqlite3_column_type(stmt, 1)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                    if (v >= INT_MIN && v <= INT_MAX) {
                        stored_[key] = PrefValue(static_cast<int>(v));
                    } else {
                        log::error("Preference " + key + " is out of range and was ignored");
                    }
                    break;
                }
                case SQLITE_TEXT: {
                    const auto* text = sqlite3_column_text(stmt, 1);
                    const int size = sqlite3_column_bytes(stmt, 1);
                    stored_[key] = PrefValue(std::string(reinterpret_cast<const char*>(text),
                                                         static_cast<size_t>(size)));
                    break;
                }
                default:
                    log::error("Preference " + key + " has an unknown type and was ignored");
                    break;
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(stmt);
        return rc;
    }

    // Steps a prepared statement to its end and makes it ready for the next use.
    bool run(sqlite3_stmt* stmt, std::string& failure) {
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

    bool commitPending(std::string& failure) {
        if (!exec("BEGIN IMMEDIATE", failure)) return false;
        if (clearPending_ && !run(deleteEvery_, failure)) return false;
        for (const auto& [key, value] : pending_) {
            sqlite3_stmt* stmt = value ? upsert_ : deleteOne_;
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                if (const int* i = std::get_if<int>(&*value)) {
                    sqlite3_bind_int(stmt, 2, *i);
                } else {
                    const std::string& s = std::get<std::string>(*value);
                    sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            if (!run(stmt, failure)) return false;
        }
        return exec("COMMIT", failure);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteEvery_ = nullptr;
    std::map<std::string, PrefValue> stored_;
    // A key mapped to nullopt is deleted by the next flush.
    std::map<std::string, std::optional<PrefValue>> pending_;
    bool clearPending_ = false;
};

// A file that is not empty and does not start with SQLite's header is not a
// store at all. Checked before SQLite opens it, because SQLite would reset a
// journal file lying beside it, and the broken files are kept as they are.
bool lacksSqliteHeader(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) return false;
    static const char header[16] = "SQLite format 3";
    char start[16] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(start, sizeof start);
    return !in || !std::equal(start, start + sizeof start, header);
}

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

std::unique_ptr<PrefStore> memoryFallback(const std::string& why) {
    log::error("Preferences are kept in memory only for this run: " + why);
    return makeMemoryPrefStore();
}

}  // namespace

std::unique_ptr<PrefStore> openSqlitePrefStore(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return memoryFallback("cannot create the folder " + folder + ": " + ec.message());
    const std::string path = (fs::path(folder) / "prefs.sqlite").string();

    auto store = std::make_unique<SqlitePrefStore>();
    std::string failure = "not an SQLite file";
    OpenResult result = OpenResult::Broken;
    if (!lacksSqliteHeader(path)) result = store->open(path, failure);
    if (result == OpenResult::Ok) return store;
    if (result == OpenResult::InUse) return memoryFallback(path + " is in use: " + failure);

    if (!fs::exists(path, ec)) return memoryFallback("cannot create " + path + ": " + failure);
    std::optional<std::string> movedTo = moveAside(path);
    if (!movedTo) return memoryFallback(path + " cannot be used: " + failure);
    log::error("The preference store " + path + " could not be used (" + failure +
               "); it was moved to " + *movedTo + " and an empty store was started");

    store = std::make_unique<SqlitePrefStore>();
    if (store->open(path, failure) == OpenResult::Ok) return store;
    return memoryFallback("cannot create " + path + ": " + failure);
}

}  // namespace engine
