/*
 * A preference store backed by one ordered map of variants, handed out only through the factory at
 * the end. Each key holds either an integer or a string, and a write replaces the value together
 * with its kind.
 */
#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

// Keeps every value in a map; there is nothing to commit, so a flush always succeeds.
class MemoryPrefStore final : public PrefStore {
public:
    int getInt(const std::string& key, int def) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        // A key holding the other kind gives the default, just like a missing key. kindOf relies
        // on this: a string returns INT_MIN and then INT_MAX, and the mismatch marks it as not an
        // integer.
        const int* v = std::get_if<int>(&it->second);
        return v ? *v : def;
    }

    std::string getString(const std::string& key, const std::string& def) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        const std::string* v = std::get_if<std::string>(&it->second);
        return v ? *v : def;
    }

    void setInt(const std::string& key, int value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    bool hasKey(const std::string& key) const override { return values_.count(key) > 0; }
    void deleteKey(const std::string& key) override { values_.erase(key); }
    void deleteAll() override { values_.clear(); }
    bool flush() override { return true; }
    std::map<std::string, PrefValue> all() const override { return values_; }

private:
    std::map<std::string, PrefValue> values_;
};

}  // namespace

std::unique_ptr<PrefStore> makeMemoryPrefStore() {
    return std::make_unique<MemoryPrefStore>();
}

}  // namespace engine
