#include "backends/common/JsonPrefStore.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/util/Log.h"

namespace engine {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kFormat = "zarnel-gems-prefs";
constexpr const char* kLastGood = "last-good";

// Walks a JSON text without decoding it, so that one bad value can be cut
// out and refused while its neighbours are read. Only the shape is checked
// here (strings closed, brackets matched); each value is decoded on its own.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool take(char c) {
        space();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool atEnd() {
        space();
        return at_ >= text_.size();
    }
    // The text of the next value, whatever it holds; nothing when its shape is broken.
    std::optional<std::string_view> value() {
        space();
        const size_t start = at_;
        int depth = 0;
        do {
            if (at_ >= text_.size()) return std::nullopt;
            const char c = text_[at_];
            if (c == '"') {
                if (!skipString()) return std::nullopt;
            } else if (c == '{' || c == '[') {
                ++depth;
                ++at_;
            } else if (c == '}' || c == ']') {
                if (depth == 0) return std::nullopt;
                --depth;
                ++at_;
            } else if (depth > 0) {
                ++at_;
            } else {
                // A number or a word: up to the next delimiter.
                while (at_ < text_.size() &&
                       std::string_view(",}] \t\r\n").find(text_[at_]) == std::string_view::npos)
                    ++at_;
                if (at_ == start) return std::nullopt;
            }
            if (depth > 0) continue;
            break;
        } while (true);
        return text_.substr(start, at_ - start);
    }

private:
    bool skipString() {
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '\\') {
                ++at_;
            } else if (c == '"') {
                return true;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
};

// Calls `member(keyText, valueText)` for each member of the object that
// comes next; false when the object's shape is broken.
template <class F>
bool members(Scanner& s, F&& member) {
    if (!s.take('{')) return false;
    if (s.take('}')) return true;
    do {
        std::optional<std::string_view> key = s.value();
        if (!key || !s.take(':')) return false;
        std::optional<std::string_view> value = s.value();
        if (!value) return false;
        member(*key, *value);
    } while (s.take(','));
    return s.take('}');
}

std::optional<std::string> decodeKey(std::string_view text) {
    if (text.empty() || text.front() != '"') return std::nullopt;
    const json key = json::parse(text, nullptr, false);
    if (key.is_discarded() || !key.is_string()) return std::nullopt;
    return key.get<std::string>();
}

std::optional<PrefValue> decodeValue(std::string_view text) {
    const json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    if (v.is_string()) return PrefValue(v.get<std::string>());
    if (v.is_number_integer()) {
        // Unsigned integers beyond long long come back as unsigned; neither fits.
        if (v.is_number_unsigned() &&
            v.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return std::nullopt;
        const long long n = v.get<long long>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return PrefValue(static_cast<int>(n));
    }
    return std::nullopt;
}

// The write counter of a text that cannot be read as a store, where it can
// still be found ("writes":N near its start); 0 when not.
long long counterOf(const std::string& text) {
    const size_t at = text.find("\"writes\":");
    if (at == std::string::npos) return 0;
    long long n = 0;
    for (size_t i = at + 9; i < text.size() && i < at + 27 && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

class JsonPrefStore final : public PrefStore {
public:
    explicit JsonPrefStore(std::unique_ptr<TextStorage> storage) : storage_(std::move(storage)) {
        std::optional<std::string> text = storage_->load("");
        std::optional<PrefDocument> doc = text ? readPrefDocument(*text) : PrefDocument{};
        if (!doc) doc = restore(*text);
        if (!doc) doc = PrefDocument{};
        writes_ = doc->writes;
        values_ = std::move(doc->values);
        refused_ = std::move(doc->refused);
        if (doc->nameless > 0)
            log::error("prefs: " + std::to_string(doc->nameless) +
                       " stored value(s) have no readable name and are dropped");
        const std::string told = keepRefusedValues(*this);
        if (recovered_.empty()) recovered_ = told;
        claim();
    }

    int getInt(const std::string& key, int def) const override {
        auto it = values_.find(key);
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
    void deleteKey(const std::string& key) override { dirty_ |= values_.erase(key) > 0; }
    void deleteAll() override {
        dirty_ |= !values_.empty();
        values_.clear();
    }
    bool flush() override {
        if (!dirty_) return true;
        // Another writer stored a newer text since this store read or wrote its own.
        if (std::optional<std::string> now = storage_->load("")) {
            if (storedCounter(*now) > writes_) {
                if (!superseded_)
                    log::error(
                        "prefs: another tab stored newer preferences; this one's "
                        "changes are not stored");
                superseded_ = true;
                return false;
            }
        }
        const std::string text = writePrefDocument(values_, writes_ + 1);
        if (!storage_->save("", text)) {
            log::error("prefs: the preferences could not be stored; they stay pending");
            failed_ = true;
            return false;
        }
        ++writes_;
        // The copy a damaged text is restored from; a full storage keeps the older one.
        storage_->save(kLastGood, text);
        dirty_ = false;
        failed_ = false;
        return true;
    }
    std::map<std::string, PrefValue> all() const override { return values_; }
    std::map<std::string, std::string> refused() const override { return refused_; }
    std::string recovered() const override { return recovered_; }
    bool writable() const override { return !failed_ && !superseded_; }

private:
    // A store that opens is the one that plays from now on: it raises the
    // stored counter at once, so a writer that read the same text before
    // (a tab that does not know it was replaced) finds a newer one at its
    // next flush, even before this store has a change of its own to store.
    void claim() {
        const std::string text = writePrefDocument(values_, writes_ + 1);
        if (!storage_->save("", text)) return;
        ++writes_;
        storage_->save(kLastGood, text);
        dirty_ = false;
    }

    // The counter of the stored text; of a damaged one, what it still shows
    // or its last good copy's, whichever is higher.
    long long storedCounter(const std::string& text) {
        if (std::optional<PrefDocument> doc = readPrefDocument(text)) return doc->writes;
        long long n = counterOf(text);
        if (std::optional<std::string> good = storage_->load(kLastGood))
            if (std::optional<PrefDocument> copy = readPrefDocument(*good))
                n = std::max(n, copy->writes);
        return n;
    }

    // The stored text cannot be read as a store: it is set aside and the last
    // good copy, if there is one, takes its place.
    std::optional<PrefDocument> restore(const std::string& text) {
        const char* aside = storage_->load("broken") ? "broken-last" : "broken";
        if (!storage_->save(aside, text))
            log::error("prefs: the unreadable text could not be set aside");
        std::optional<PrefDocument> copy;
        if (std::optional<std::string> good = storage_->load(kLastGood))
            copy = readPrefDocument(*good);
        dirty_ = true;
        if (copy) {
            // The text set aside may have counted further than its copy.
            copy->writes = std::max(copy->writes, counterOf(text));
            recovered_ = "the stored preferences could not be read; set aside as " +
                         std::string(aside) + ", restored from the last good copy";
        } else {
            recovered_ = "the stored preferences could not be read; set aside as " +
                         std::string(aside) + ", starting empty";
        }
        log::error("prefs: " + recovered_);
        return copy;
    }

    void change(const std::string& key, PrefValue value) {
        auto it = values_.find(key);
        if (it != values_.end() && it->second == value) return;
        values_[key] = std::move(value);
        dirty_ = true;
    }

    std::unique_ptr<TextStorage> storage_;
    std::map<std::string, PrefValue> values_;  // committed and pending alike
    std::map<std::string, std::string> refused_;
    std::string recovered_;
    long long writes_ = 0;     // the counter of the text this store read or wrote last
    bool dirty_ = false;       // values_ differs from the stored text
    bool failed_ = false;      // the last flush could not store the text
    bool superseded_ = false;  // another writer stored a newer text
};

class FileTextStorage final : public TextStorage {
public:
    explicit FileTextStorage(std::string path) : path_(std::move(path)) {}

    std::optional<std::string> load(const std::string& name) override {
        std::ifstream in(pathOf(name), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool save(const std::string& name, const std::string& text) override {
        const std::string path = pathOf(name);
        const std::string tmp = path + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
            out.flush();
            if (!out) {
                std::remove(tmp.c_str());
                return false;
            }
        }
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            std::remove(tmp.c_str());
            return false;
        }
        return true;
    }

private:
    std::string pathOf(const std::string& name) const {
        return name.empty() ? path_ : path_ + "." + name;
    }

    std::string path_;
};

}  // namespace

std::optional<PrefDocument> readPrefDocument(const std::string& text) {
    PrefDocument doc;
    bool ours = false, hasValues = false, shapeOk = true;
    Scanner s(text);
    const bool objectOk = members(s, [&](std::string_view keyText, std::string_view valueText) {
        const std::optional<std::string> key = decodeKey(keyText);
        if (!key) return;
        if (*key == kFormat) {
            ours = true;
        } else if (*key == "writes") {
            const json w = json::parse(valueText, nullptr, false);
            // Counts from 0 up; nlohmann reads those as unsigned.
            if (w.is_number_unsigned() && w.get<unsigned long long>() < (1ull << 62))
                doc.writes = static_cast<long long>(w.get<unsigned long long>());
        } else if (*key == "values") {
            hasValues = true;
            Scanner inner(valueText);
            shapeOk = members(inner,
                              [&](std::string_view k, std::string_view v) {
                                  const std::optional<std::string> name = decodeKey(k);
                                  if (!name) {
                                      ++doc.nameless;
                                      return;
                                  }
                                  doc.refused.erase(*name);
                                  if (std::optional<PrefValue> value = decodeValue(v)) {
                                      doc.values[*name] = std::move(*value);
                                  } else {
                                      doc.values.erase(*name);
                                      doc.refused[*name] = std::string(v);
                                  }
                              }) &&
                      inner.atEnd();
        }
    });
    if (!objectOk || !s.atEnd() || !ours || !hasValues || !shapeOk) return std::nullopt;
    return doc;
}

std::string writePrefDocument(const std::map<std::string, PrefValue>& values, long long writes) {
    json v = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            v[key] = *i;
        else
            v[key] = std::get<std::string>(value);
    }
    json doc = {{kFormat, 1}, {"writes", writes}, {"values", v}};
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::unique_ptr<TextStorage> makeFileTextStorage(const std::string& path) {
    return std::make_unique<FileTextStorage>(path);
}

std::unique_ptr<PrefStore> openJsonPrefStore(std::unique_ptr<TextStorage> storage) {
    return std::make_unique<JsonPrefStore>(std::move(storage));
}

}  // namespace engine
