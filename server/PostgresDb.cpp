// The PostgreSQL store through libpq. Statements are prepared per connection
// under names of their own ("s0", "s1", ...); values travel as text
// parameters, never inside the SQL. A failed connection is reported, and the
// pool opens a new one for the next request.
#include <libpq-fe.h>

#include <unordered_map>

#include "server/Db.h"

namespace server {
namespace {

// "?" placeholders to PostgreSQL's "$1", "$2", ... (the service's SQL has no
// question marks inside string literals).
std::string numbered(const std::string& sql) {
    std::string out;
    int n = 0;
    for (char c : sql) {
        if (c == '?') {
            out += '$';
            out += std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

class PostgresDb final : public Db {
public:
    explicit PostgresDb(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            throw std::runtime_error("cannot connect to PostgreSQL: " + why);
        }
        script("SET client_min_messages = warning");
    }
    ~PostgresDb() override { PQfinish(conn_); }

    const char* kind() const override { return "postgresql"; }

    Rows run(const std::string& sql, const std::vector<Value>& params) override {
        const std::string& name = prepare(sql);
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        PGresult* result = PQexecPrepared(conn_, name.c_str(), int(values.size()), values.data(),
                                          nullptr, nullptr, 0);
        check(result);
        Rows out;
        const int rows = PQntuples(result), columns = PQnfields(result);
        out.rows.resize(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            auto& row = out.rows[size_t(r)];
            row.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c))
                    row.emplace_back(std::monostate{});
                else
                    row.emplace_back(
                        std::string(PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c))));
            }
        }
        PQclear(result);
        return out;
    }

    void script(const std::string& sql) override { check(PQexec(conn_, sql.c_str()), true); }
    void begin() override { script("BEGIN"); }
    void beginRead() override { script("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); }
    void commit() override { script("COMMIT"); }
    void rollback() override {
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
    }

private:
    // Throws for a failed result (and frees it); with `free` a good one is freed too.
    void check(PGresult* result, bool free = false) {
        const auto status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            if (free) PQclear(result);
            return;
        }
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const std::string code = state ? state : "";
        const std::string why = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
        PQclear(result);
        // 40001 serialization failure, 40P01 deadlock, 23505 a row another transaction
        // inserted first: the transaction may run again.
        throw DbError(why, code == "40001" || code == "40P01" || code == "23505");
    }

    const std::string& prepare(const std::string& sql) {
        auto found = names_.find(sql);
        if (found != names_.end()) return found->second;
        std::string name = std::to_string(names_.size());
        name.insert(name.begin(), 's');
        check(PQprepare(conn_, name.c_str(), numbered(sql).c_str(), 0, nullptr), true);
        return names_.emplace(sql, std::move(name)).first->second;
    }

    PGconn* conn_;
    std::unordered_map<std::string, std::string> names_;
};

}  // namespace

std::unique_ptr<Db> openPostgres(const std::string& url) {
    return std::make_unique<PostgresDb>(url);
}

}  // namespace server
