#pragma once
// Whether the player's progress reaches the disk, told to the player. Every
// save of progress (the running game, a save slot, the profile, a finished
// game, an unlocked mode) commits through commit(): when the store cannot
// keep it, the warning banner "save_failed" appears in the same action, once,
// and not again until a save has succeeded (a save the player asked for is
// answered every time); the log says what was not saved.
// At start, checkAtStart() gives the same one warning when the store is
// known to be unwritable (a read-only data folder, a disk that failed).
#include <string>

namespace engine {
class PrefStore;
}

namespace Zarnel::SaveStatus {

constexpr const char* TEXT_ID = "save_failed";
constexpr const char* TEXT_REFUSED = "store_refused";
constexpr const char* TEXT_GAME_REFUSED = "slot0_refused";

// Flushes the store. False when it could not keep what is pending (the writes
// stay pending for the next flush); `what` names it in the log line. A save
// the player asked for (`asked`, a save slot) is answered with the banner
// every time it fails, not only the first time.
bool commit(engine::PrefStore& prefs, const std::string& what, bool asked = false);
void checkAtStart(const engine::PrefStore& prefs);
// Tells the player, once at start, that stored data could not be read and is
// kept aside: the running game ("slot0_refused", when `savedGame`), or what
// the store recovered from when it opened (a value kept aside for the first
// time, a damaged file or text: "store_refused"). False when nothing was.
bool tellRefused(const engine::PrefStore& prefs, bool savedGame);
// Whether the warning is up (shown since the last successful save).
bool warned();
// Forgets a warning already given (a new play scene, tests).
void reset();

}  // namespace Zarnel::SaveStatus
