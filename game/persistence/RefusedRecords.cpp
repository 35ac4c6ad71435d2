/*
 * Reads the value under a key as text and lets the engine's keepRefused choose the key for the
 * copy.
 */
#include "game/persistence/RefusedRecords.h"

#include "engine/prefs/PrefStore.h"
#include "engine/util/Log.h"

namespace Zarnel {

std::string keepAside(engine::PrefStore& prefs, const std::string& key) {
    const engine::PrefKind kind = engine::kindOf(prefs, key);
    if (kind == engine::PrefKind::Missing) return "";
    // A number is copied as its decimal text, so either kind can be kept.
    const std::string value =
        kind == engine::PrefKind::Int ? std::to_string(prefs.getInt(key)) : prefs.getString(key);
    std::string target = engine::keepRefused(prefs, key, value);
    engine::log::info("The refused value of " + key + " is kept under " + target);
    return target;
}

}  // namespace Zarnel
