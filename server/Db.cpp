#include "server/Db.h"

#include <charconv>

namespace server {

int64_t Rows::integer(size_t row, size_t column) const {
    const Value& v = rows.at(row).at(column);
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* s = std::get_if<std::string>(&v)) {
        int64_t out = 0;
        std::from_chars(s->data(), s->data() + s->size(), out);
        return out;
    }
    return 0;
}

std::string Rows::text(size_t row, size_t column) const {
    const Value& v = rows.at(row).at(column);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return {};
}

std::unique_ptr<Db> openDb(const std::string& url) {
    if (url.rfind("sqlite:", 0) == 0) return openSqlite(url.substr(7));
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return openPostgres(url);
    throw std::runtime_error("unknown store \"" + url +
                             "\" (give sqlite:FILE or postgresql://...)");
}

DbPool::Lease DbPool::take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    return Lease(*this, openDb(url_));
}

void DbPool::giveBack(std::unique_ptr<Db> db) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
}

}  // namespace server
