/*
 * Works through the PrefStore interface alone, so it serves any store. kindOf and isStored tell a
 * readable, a refused and an absent key apart; keepRefusedValues hands each text the store refused
 * to keepRefused, which files it under one of two side keys. Copies are ordinary string writes and
 * stay pending until a flush.
 */
#include "engine/prefs/PrefStore.h"

#include <climits>

#include "engine/util/Log.h"

namespace engine {

void PrefStore::raiseInt(const std::string& key, int value) {
    // A missing key or a string is overwritten whatever the value: raising a missing key to -5
    // stores -5, although getInt reads it as 0.
    if (kindOf(*this, key) != PrefKind::Int || getInt(key) < value) setInt(key, value);
}

PrefKind kindOf(const PrefStore& store, const std::string& key) {
    if (!store.hasKey(key)) return PrefKind::Missing;
    // Only an integer comes back the same whatever the default.
    return store.getInt(key, INT_MIN) == store.getInt(key, INT_MAX) ? PrefKind::Int
                                                                    : PrefKind::String;
}

std::string keepRefused(PrefStore& store, const std::string& key, const std::string& text,
                        bool* written) {
    std::string first = key + ".refused";
    std::string last = key + ".refused-last";
    auto holds = [&](const std::string& k) {
        return kindOf(store, k) == PrefKind::String && store.getString(k) == text;
    };
    if (written) *written = false;
    std::string target = last;
    if (holds(first)) return first;
    // Asks isStored, not hasKey: a first copy that was itself refused still counts as taken and is
    // not overwritten.
    if (!isStored(store, first)) {
        target = first;
    } else if (holds(last)) {
        return last;
    }
    store.setString(target, text);
    if (written) *written = true;
    return target;
}

std::string keepRefusedValues(PrefStore& store) {
    const std::map<std::string, std::string> refused = store.refused();
    if (refused.empty()) return {};
    std::string keys;
    int kept = 0;
    for (const auto& [key, text] : refused) {
        keys += (keys.empty() ? "" : ", ") + key;
        bool written = false;
        keepRefused(store, key, text, &written);
        kept += written ? 1 : 0;
    }
    log::error("The preference store cannot read " + std::to_string(refused.size()) +
               " value(s) (" + keys +
               "); each reads as its default and is kept under <key>.refused");
    return kept > 0 ? std::to_string(kept) + " stored value(s) could not be read" : "";
}

bool isStored(const PrefStore& store, const std::string& key) {
    return store.hasKey(key) || store.refused().count(key) > 0;
}

}  // namespace engine
