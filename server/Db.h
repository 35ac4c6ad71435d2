#pragma once
// One connection to a store, SQLite or PostgreSQL, behind the few calls the
// service needs. SQL is written once with `?` placeholders; each connection
// prepares a statement the first time it sees its text and keeps it, so every
// statement the service runs is prepared and no value is ever spliced into SQL.
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace server {

using Value = std::variant<std::monostate, int64_t, std::string>;

struct Rows {
    std::vector<std::vector<Value>> rows;

    bool empty() const { return rows.empty(); }
    size_t size() const { return rows.size(); }
    // A column as an integer (0 when NULL) or as text ("" when NULL).
    int64_t integer(size_t row, size_t column) const;
    std::string text(size_t row, size_t column) const;
};

// A failed statement. `retry` marks a conflict with another transaction
// (PostgreSQL's deadlock or serialization failure, SQLite's busy): running the
// whole transaction again may succeed.
struct DbError : std::runtime_error {
    DbError(const std::string& what, bool retry) : std::runtime_error(what), retry(retry) {}
    bool retry;
};

class Db {
public:
    virtual ~Db() = default;
    // "sqlite" or "postgresql".
    virtual const char* kind() const = 0;
    // Runs one statement with its parameters bound in order.
    virtual Rows run(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    // Runs fixed SQL of the service's own (the migrations), several statements at once.
    virtual void script(const std::string& sql) = 0;
    // A write transaction: SQLite takes the write lock at once (BEGIN IMMEDIATE).
    virtual void begin() = 0;
    // A read-only transaction that sees one snapshot of the store.
    virtual void beginRead() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

// Opens a store given as "sqlite:FILE" or "postgresql://..." (also
// "postgres://..."). Throws std::runtime_error with the reason.
std::unique_ptr<Db> openDb(const std::string& url);
std::unique_ptr<Db> openSqlite(const std::string& file);
std::unique_ptr<Db> openPostgres(const std::string& url);

// Connections for the request threads: one is lent per request and comes back
// afterwards; new ones open as they are needed.
class DbPool {
public:
    explicit DbPool(std::string url) : url_(std::move(url)) {}

    class Lease {
    public:
        Lease(DbPool& pool, std::unique_ptr<Db> db) : pool_(&pool), db_(std::move(db)) {}
        Lease(Lease&&) = default;
        ~Lease() {
            if (db_) pool_->giveBack(std::move(db_));
        }
        Db& operator*() { return *db_; }
        Db* operator->() { return db_.get(); }
        // A connection that failed goes away instead of back to the pool.
        void discard() { db_.reset(); }

    private:
        DbPool* pool_;
        std::unique_ptr<Db> db_;
    };

    Lease take();
    const std::string& url() const { return url_; }

private:
    void giveBack(std::unique_ptr<Db> db);

    std::string url_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Db>> idle_;
};

}  // namespace server
