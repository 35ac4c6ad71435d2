// The browser store's reader: any stored text opens as a store, one bad value
// costs that value alone, and what was read comes back the same once written
// and read again.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "backends/common/JsonPrefStore.h"
#include "fuzz/FuzzTarget.h"

namespace {

struct Texts final : engine::TextStorage {
    std::map<std::string, std::string> byName;
    std::optional<std::string> load(const std::string& name) override {
        auto it = byName.find(name);
        if (it == byName.end()) return std::nullopt;
        return it->second;
    }
    bool save(const std::string& name, const std::string& text) override {
        byName[name] = text;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    std::optional<engine::PrefDocument> doc = engine::readPrefDocument(text);
    if (doc) {
        for (const auto& [key, raw] : doc->refused)
            if (doc->values.count(key)) std::abort();
        // Written and read again, every value that was read comes back as it was.
        std::optional<engine::PrefDocument> again =
            engine::readPrefDocument(engine::writePrefDocument(doc->values, doc->writes + 1));
        if (!again || !again->refused.empty() || again->writes != doc->writes + 1) std::abort();
        for (const auto& [key, value] : doc->values) {
            auto it = again->values.find(key);
            // The reader takes only well-formed UTF-8, which the writer keeps as it is.
            if (it == again->values.end() || it->second != value) std::abort();
        }
    }
    auto storage = std::make_unique<Texts>();
    Texts& texts = *storage;
    texts.byName[""] = text;
    auto store = engine::openJsonPrefStore(std::move(storage));
    if (doc && doc->refused.empty() && !store->recovered().empty()) std::abort();
    if (!doc && store->recovered().empty()) std::abort();
    for (const auto& [key, raw] : store->refused())
        if (store->hasKey(key)) std::abort();
    store->setString("slot0", "x");
    store->raiseInt("best_1", 10);
    if (!store->flush()) std::abort();
    auto reopened = engine::openJsonPrefStore(std::make_unique<Texts>(texts));
    if (reopened->getString("slot0") != "x" || !reopened->recovered().empty()) std::abort();
    return 0;
}
