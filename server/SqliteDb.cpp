// The SQLite store: one file in WAL mode with synchronous FULL, so a commit
// is on disk before the service answers and survives a kill or a power cut.
// Writers of one process queue on a mutex (SQLite's own busy wait sleeps in
// steps of up to 100 ms, which made the slowest answers wait most of a
// second under load); writers of other processes wait through the busy timeout.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/Db.h"

namespace server {
namespace {

// One SQLite connection with its prepared statements. It is opened without SQLite's own locking,
// so only one thread at a time may use an instance. A write transaction runs from begin() to
// commit() or rollback() on the same thread, since the process-wide mutex it holds must be
// unlocked by the thread that locked it.
class SqliteDb final : public Db {
public:
    explicit SqliteDb(const std::string& file) {
        // An in-memory database needs no directory, and a bare file name has an empty parent. A
        // failed create is ignored because the open below then fails and reports the file.
        if (file != ":memory:") {
            const auto parent = std::filesystem::path(file).parent_path();
            std::error_code ignored;
            if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
        }
        const int rc = sqlite3_open_v2(
            file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a handle that carries the message and has to be
            // closed; it is null only when none could be allocated. The destructor does not run
            // when a constructor throws, so the close happens here.
            const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + file + ": " + why);
        }
        // Another process's writer: try again every millisecond for ten seconds (SQLite's own
        // timeout sleeps up to 100 ms between tries, long after the lock is free).
        sqlite3_busy_handler(
            db_,
            [](void*, int tries) {
                // tries counts the earlier calls for the same lock, starting at 0. Returning 0
                // gives up, and the statement fails with SQLITE_BUSY.
                if (tries >= 10000) return 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return 1;
            },
            nullptr);
        exec("PRAGMA journal_mode = WAL");
        // This setting and foreign_keys belong to the connection, not the file, so each open has
        // to set them again.
        exec("PRAGMA synchronous = FULL");
        exec("PRAGMA foreign_keys = ON");
    }

    ~SqliteDb() override {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    const char* kind() const override { return "sqlite"; }

    Rows run(const std::string& sql, const std::vector<Value>& params) override {
        sqlite3_stmt* statement = prepare(sql);
        // SQLite refuses to bind to a statement that is still mid-run. Clearing the bindings makes
        // a parameter missing from params NULL instead of the previous run's value.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1, so params[0] binds to index 1.
            const int index = int(i) + 1;
            if (const auto* n = std::get_if<int64_t>(&params[i])) {
                sqlite3_bind_int64(statement, index, *n);
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                // SQLITE_STATIC lets SQLite read the string in place without a copy. That holds
                // because params outlives the stepping loop and the next run clears the bindings
                // before it steps.
                sqlite3_bind_text(statement, index, s->data(), int(s->size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_null(statement, index);
            }
        }
        Rows out;
        for (;;) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // The message belongs to the connection and later calls may overwrite it, so it is
                // copied before the reset.
                const std::string why = sqlite3_errmsg(db_);
                sqlite3_reset(statement);
                // The flag tells a lock conflict, where the same work may succeed later, from
                // other failures.
                throw DbError(why, rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            }
            const int columns = sqlite3_column_count(statement);
            auto& row = out.rows.emplace_back();
            row.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                    case SQLITE_INTEGER:
                        row.emplace_back(int64_t(sqlite3_column_int64(statement, c)));
                        break;
                    case SQLITE_NULL:
                        row.emplace_back(std::monostate{});
                        break;
                    default: {
                        // Anything but an integer or NULL is returned as text. The text call must
                        // precede sqlite3_column_bytes, because a conversion can change the
                        // length; taking the length from there keeps embedded zero bytes.
                        const auto* text =
                            reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                        row.emplace_back(
                            std::string(text, size_t(sqlite3_column_bytes(statement, c))));
                    }
                }
            }
        }
        sqlite3_reset(statement);
        return out;
    }

    void script(const std::string& sql) override { exec(sql.c_str()); }
    void begin() override {
        // The mutex comes before the database lock, so threads of this process queue here instead
        // of polling in the busy handler. IMMEDIATE takes the write lock at once, so the
        // transaction cannot fail later while upgrading from reader to writer.
        writing_ = std::unique_lock(writers());
        try {
            exec("BEGIN IMMEDIATE");
        } catch (...) {
            // Assigning an empty lock releases the mutex; otherwise a failed BEGIN would block the
            // other writers of the process.
            writing_ = {};
            throw;
        }
    }
    // A plain BEGIN takes no write lock, and in WAL mode readers and the writer do not block each
    // other. The mutex stays free, which is why commit() and rollback() test writing_ first.
    void beginRead() override { exec("BEGIN"); }
    void commit() override {
        // If COMMIT throws, the mutex is still held, and the caller has to call rollback() to
        // release it.
        exec("COMMIT");
        if (writing_) writing_.unlock();
    }
    void rollback() override {
        // SQLite ends the transaction itself after some errors, such as a full disk; autocommit is
        // then on again and a ROLLBACK would fail. The result is ignored so that the mutex is
        // released either way.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (writing_) writing_.unlock();
    }

private:
    // Shared by all instances in the process, even those open on different files.
    static std::mutex& writers() {
        static std::mutex m;
        return m;
    }

    // Runs one or more statements separated by semicolons and stops at the first failure. Outside
    // a transaction, those before it stay in effect.
    void exec(const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            const std::string why = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            throw DbError(why, rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        }
    }

    // Statements are cached by their exact SQL text until the destructor, so values belong in
    // params, not in the text. Only the first statement of the text is compiled; several at once
    // need script().
    sqlite3_stmt* prepare(const std::string& sql) {
        auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr) != SQLITE_OK)
            throw DbError(std::string(sqlite3_errmsg(db_)) + " in: " + sql, false);
        statements_.emplace(sql, statement);
        return statement;
    }

    sqlite3* db_ = nullptr;
    std::unique_lock<std::mutex> writing_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Db> openSqlite(const std::string& file) {
    return std::make_unique<SqliteDb>(file);
}

}  // namespace server
