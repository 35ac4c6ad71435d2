/*
 * Turns the outcome of a store flush into a log line and at most one banner. One flag, shared by
 * commit(), checkAtStart() and reset(), records that the banner was shown. While it is set,
 * further failures stay silent unless the player asked for the save; a successful flush clears it.
 */
#include "game/persistence/SaveStatus.h"

#include "engine/prefs/PrefStore.h"
#include "engine/util/Log.h"
#include "game/localisation/ResourceManager.h"
#include "game/shell/ShowNotice.h"

namespace Zarnel::SaveStatus {
namespace {

bool g_warned = false;

void warn(bool again) {
    if (g_warned && !again) return;
    g_warned = true;
    showNotice(ResourceManager::getText(TEXT_ID), true);
}

}  // namespace

bool commit(engine::PrefStore& prefs, const std::string& what, bool asked) {
    if (prefs.flush()) {
        g_warned = false;
        return true;
    }
    engine::log::error("Not saved: " + what);
    warn(asked);
    return false;
}

void checkAtStart(const engine::PrefStore& prefs) {
    if (!prefs.writable()) {
        engine::log::error(
            "The progress of this run may not be saved: the store cannot be written");
        warn(false);
    }
}

bool tellRefused(const engine::PrefStore& prefs, bool savedGame) {
    // The saved game takes precedence, so one call never shows both notices; the flag stays
    // untouched.
    const char* id = savedGame                    ? TEXT_GAME_REFUSED
                     : !prefs.recovered().empty() ? TEXT_REFUSED
                                                  : nullptr;
    if (!id) return false;
    showNotice(ResourceManager::getText(id), true);
    return true;
}

bool warned() {
    return g_warned;
}

void reset() {
    g_warned = false;
}

}  // namespace Zarnel::SaveStatus
