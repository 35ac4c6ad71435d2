/*
 * Keeps preferences in a map in memory and moves them to and from a JSON text through a
 * TextStorage. Opening loads and parses the text once; getters and setters then touch only the
 * map, and flush writes the whole map back if something changed. The file storage at the end swaps
 * in a finished temporary file, so a failed write leaves the old text in place.
 */
#include "backends/web/JsonPrefStore.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/util/Log.h"

namespace engine {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kFormat = "zarnel-gems-prefs";

std::string toText(const std::map<std::string, PrefValue>& values) {
    json v = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            v[key] = *i;
        else
            v[key] = std::get<std::string>(value);
    }
    // The braces form an object because each inner pair starts with a string. One int preference
    // a=5 gives {"zarnel-gems-prefs":1,"values":{"a":5}}.
    json doc = {{kFormat, 1}, {"values", v}};
    // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw
    // and the flush would be lost.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

// False when the text is not a store of ours.
bool fromText(const std::string& text, std::map<std::string, PrefValue>& out) {
    // With exceptions switched off, a syntax error yields a discarded value, which the next line
    // tests.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains(kFormat)) return false;
    auto it = doc.find("values");
    if (it == doc.end() || !it->is_object()) return false;
    // Values are collected aside and moved out only at the end, so a text refused halfway leaves
    // the caller's map as it was.
    std::map<std::string, PrefValue> values;
    for (auto m = it->begin(); m != it->end(); ++m) {
        const json& v = m.value();
        // The range is tested in 64 bits before narrowing. A value such as 3000000000, a fraction,
        // a boolean or null makes the whole text unreadable, not just that key.
        if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
            v.get<long long>() <= std::numeric_limits<int>::max())
            values[m.key()] = int(v.get<long long>());
        else if (v.is_string())
            values[m.key()] = v.get<std::string>();
        else
            return false;
    }
    out = std::move(values);
    return true;
}

class JsonPrefStore final : public PrefStore {
public:
    explicit JsonPrefStore(std::unique_ptr<TextStorage> storage) : storage_(std::move(storage)) {
        std::optional<std::string> text = storage_->load();
        // No text at all is the normal first start and logs nothing; only a text that fails to
        // parse is set aside.
        if (text && !fromText(*text, values_)) {
            log::error("prefs: the stored preferences are unreadable; set aside, starting empty");
            storage_->setAside(*text);
            values_.clear();
        }
    }

    int getInt(const std::string& key, int def) const override {
        auto it = values_.find(key);
        // A key holding the other type counts as absent here, so the caller gets the default,
        // although hasKey still returns true.
        const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
        return v ? *v : def;
    }
    std::string getString(const std::string& key, const std::string& def) const override {
        auto it = values_.find(key);
        const std::string* v =
            it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
        return v ? *v : def;
    }
    void setInt(const std::string& key, int value) override { change(key, value); }
    void setString(const std::string& key, const std::string& value) override {
        change(key, value);
    }
    bool hasKey(const std::string& key) const override { return values_.count(key) > 0; }
    // The |= keeps an earlier pending change: erasing a missing key must not mark the store as
    // stored.
    void deleteKey(const std::string& key) override { dirty_ |= values_.erase(key) > 0; }
    void deleteAll() override {
        dirty_ |= !values_.empty();
        values_.clear();
    }
    bool flush() override {
        if (!dirty_) return true;
        // dirty_ is cleared only after a successful save, so the next flush tries again with the
        // same values.
        if (!storage_->save(toText(values_))) {
            log::error("prefs: the preferences could not be stored; they stay pending");
            return false;
        }
        dirty_ = false;
        return true;
    }
    std::map<std::string, PrefValue> all() const override { return values_; }

private:
    void change(const std::string& key, PrefValue value) {
        auto it = values_.find(key);
        // Setting an equal value doesn't cause a write. The comparison covers the type too, so
        // replacing the number 1 with the string "1" is a change.
        if (it != values_.end() && it->second == value) return;
        values_[key] = std::move(value);
        dirty_ = true;
    }

    std::unique_ptr<TextStorage> storage_;
    std::map<std::string, PrefValue> values_;  // committed and pending alike
    bool dirty_ = false;                       // values_ differs from the stored text
};

class FileTextStorage final : public TextStorage {
public:
    explicit FileTextStorage(std::string path) : path_(std::move(path)) {}

    std::optional<std::string> load() override {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool save(const std::string& text) override {
        const std::string tmp = path_ + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
            // Writes are buffered, so a full disk may show only at the flush; the stream is tested
            // after it. The enclosing block closes the file before the rename.
            out.flush();
            if (!out) {
                std::remove(tmp.c_str());
                return false;
            }
        }
        if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
            std::remove(tmp.c_str());
            return false;
        }
        return true;
    }

    void setAside(const std::string&) override {
        const std::string broken = path_ + ".broken";
        // Only the latest unreadable file is kept; an earlier one gives way to it.
        std::remove(broken.c_str());
        if (std::rename(path_.c_str(), broken.c_str()) != 0)
            log::error("prefs: " + path_ + " could not be set aside");
    }

private:
    std::string path_;
};

}  // namespace

std::unique_ptr<TextStorage> makeFileTextStorage(const std::string& path) {
    return std::make_unique<FileTextStorage>(path);
}

std::unique_ptr<PrefStore> openJsonPrefStore(std::unique_ptr<TextStorage> storage) {
    return std::make_unique<JsonPrefStore>(std::move(storage));
}

}  // namespace engine
