#include "engine/prefs/PrefStore.h"

#include <climits>

namespace engine {

void PrefStore::raiseInt(const std::string& key, int value) {
    if (kindOf(*this, key) != PrefKind::Int || getInt(key) < value) setInt(key, value);
}

PrefKind kindOf(const PrefStore& store, const std::string& key) {
    if (!store.hasKey(key)) return PrefKind::Missing;
    // Only an integer comes back the same whatever the default.
    return store.getInt(key, INT_MIN) == store.getInt(key, INT_MAX) ? PrefKind::Int
                                                                    : PrefKind::String;
}

}  // namespace engine
