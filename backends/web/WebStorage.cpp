/*
 * Keeps named texts as localStorage entries through two inline JavaScript functions, which turn an
 * exception into 0, so that C++ sees a null pointer or false instead.
 */
#include "backends/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, zg_storage_get, (const char* key), {
    try {
        const v = localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        // lengthBytesUTF8 leaves out the closing zero byte: "é" counts 2 and needs 3.
        const n = lengthBytesUTF8(v) + 1;
        const p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, zg_storage_set, (const char* key, const char* text), {
    try {
        // Another tab plays: this one stores nothing (backends/web/tabs.js).
        if (typeof ZarnelTabs !== 'undefined' && !ZarnelTabs.mayWrite()) return 0;
        // Also reached where the page defines no ZarnelTabs; a full quota throws here and ends as
        // 0.
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine::web {

namespace {

class LocalStorage final : public TextStorage {
public:
    explicit LocalStorage(std::string key) : key_(std::move(key)) {}

    std::optional<std::string> load(const std::string& name) override {
        char* text = zg_storage_get(keyOf(name).c_str());
        // Null means no entry or a failed read; an entry holding an empty text still gives an
        // empty string.
        if (!text) return std::nullopt;
        std::string out(text);
        // The block came from _malloc in zg_storage_get and is owned here, so it is freed once
        // copied.
        std::free(text);
        return out;
    }
    bool save(const std::string& name, const std::string& text) override {
        return zg_storage_set(keyOf(name).c_str(), text.c_str()) != 0;
    }

private:
    std::string keyOf(const std::string& name) const {
        // With key_ "save", the name "stats" gives "save.stats".
        return name.empty() ? key_ : key_ + "." + name;
    }

    std::string key_;
};

}  // namespace

std::unique_ptr<TextStorage> makeLocalStorage(const std::string& key) {
    return std::make_unique<LocalStorage>(key);
}

}  // namespace engine::web
