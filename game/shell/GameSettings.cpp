/*
 * Turns the integers of the preference store into typed settings and back, keeping no copy of its
 * own. Each setter goes through store, which writes, flushes and then tells the listeners, so a
 * listener that asks a getter already reads the new value. The named set and get use those same
 * setters and getters, so both routes follow the same defaults and notifications.
 */
#include "game/shell/GameSettings.h"

#include <map>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"

namespace Zarnel {

namespace {

// Built on first use, so a listener can register even while other globals are still being
// constructed.
std::map<int, GameSettings::Listener>& listeners() {
    static std::map<int, GameSettings::Listener> all;
    return all;
}
// Ids count up and are not handed out again, so a late removal cannot hit a newer listener.
int nextListener = 1;

// The default counts only while the key is missing. A stored 2 reads as off, even where the
// default is on.
bool stored(const char* key, bool def) {
    return engine::prefs().getInt(key, def ? 1 : 0) == 1;
}

std::optional<bool> onOff(const std::string& value) {
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

}  // namespace

bool GameSettings::colourBlind() {
    return stored(KEY_COLOUR_BLIND, false);
}

bool GameSettings::reachable() {
    return stored(KEY_REACHABLE, true);
}

// An unknown number falls back to normal: 2 gives instant, 7 gives normal.
MoveSpeed GameSettings::moveSpeed() {
    const int v = engine::prefs().getInt(KEY_MOVE_SPEED, 0);
    return v == 1 ? MoveSpeed::fast : v == 2 ? MoveSpeed::instant : MoveSpeed::normal;
}

bool GameSettings::reduceMotion() {
    auto& prefs = engine::prefs();
    // Asks for the key first, because a stored 0 is a choice too and must win over the system's
    // wish.
    if (!prefs.hasKey(KEY_REDUCE_MOTION)) return engine::platform().prefersReducedMotion();
    return prefs.getInt(KEY_REDUCE_MOTION, 0) == 1;
}

bool GameSettings::vibration() {
    auto& prefs = engine::prefs();
    if (!prefs.hasKey(KEY_VIBRATION)) return engine::platform().canVibrate();
    return prefs.getInt(KEY_VIBRATION, 0) == 1;
}

Theme GameSettings::theme() {
    const int v = engine::prefs().getInt(KEY_THEME, 0);
    return v == 1 ? Theme::day : v == 2 ? Theme::night : Theme::automatic;
}

bool GameSettings::dayTheme() {
    switch (theme()) {
        case Theme::day:
            return true;
        case Theme::night:
            return false;
        case Theme::automatic:
            break;
    }
    return engine::platform().prefersLightScheme();
}

void GameSettings::buzz(int milliseconds) {
    // Both checks are needed: a stored 1 keeps vibration() true on a device that cannot vibrate.
    if (vibration() && engine::platform().canVibrate()) engine::platform().vibrate(milliseconds);
}

float GameSettings::travelShare() {
    switch (moveSpeed()) {
        case MoveSpeed::fast:
            return 0.5f;
        case MoveSpeed::instant:
            return 0.0f;
        case MoveSpeed::normal:
            break;
    }
    return 1.0f;
}

void GameSettings::setColourBlind(bool on) {
    store(KEY_COLOUR_BLIND, on ? 1 : 0, "colourBlind");
}

void GameSettings::setReachable(bool on) {
    store(KEY_REACHABLE, on ? 1 : 0, "reachable");
}

void GameSettings::setMoveSpeed(MoveSpeed speed) {
    store(KEY_MOVE_SPEED, static_cast<int>(speed), "moveSpeed");
}

void GameSettings::setReduceMotion(bool on) {
    store(KEY_REDUCE_MOTION, on ? 1 : 0, "reduceMotion");
}

void GameSettings::setVibration(bool on) {
    store(KEY_VIBRATION, on ? 1 : 0, "vibration");
}

void GameSettings::setTheme(Theme theme) {
    store(KEY_THEME, static_cast<int>(theme), "theme");
}

const char* GameSettings::themeName(Theme theme) {
    switch (theme) {
        case Theme::day:
            return "day";
        case Theme::night:
            return "night";
        case Theme::automatic:
            break;
    }
    return "auto";
}

const char* GameSettings::speedName(MoveSpeed speed) {
    switch (speed) {
        case MoveSpeed::fast:
            return "fast";
        case MoveSpeed::instant:
            return "instant";
        case MoveSpeed::normal:
            break;
    }
    return "normal";
}

bool GameSettings::set(const std::string& name, const std::string& value) {
    if (name == "moveSpeed") {
        // Compares with speedName, so the words accepted here are exactly those get returns.
        for (MoveSpeed s : {MoveSpeed::normal, MoveSpeed::fast, MoveSpeed::instant})
            if (value == speedName(s)) {
                setMoveSpeed(s);
                return true;
            }
        return false;
    }
    if (name == "theme") {
        for (Theme t : {Theme::automatic, Theme::day, Theme::night})
            if (value == themeName(t)) {
                setTheme(t);
                return true;
            }
        return false;
    }
    // The value is checked before the name, and both before a setter runs, so a refused call
    // stores nothing and tells nobody.
    const std::optional<bool> on = onOff(value);
    if (!on) return false;
    if (name == "colourBlind")
        setColourBlind(*on);
    else if (name == "reachable")
        setReachable(*on);
    else if (name == "reduceMotion")
        setReduceMotion(*on);
    else if (name == "vibration")
        setVibration(*on);
    else
        return false;
    return true;
}

// Gives the value in effect, not only a stored one. Passing an unchosen reduceMotion back to set
// would store it and end its following of the system.
std::optional<std::string> GameSettings::get(const std::string& name) {
    auto word = [](bool on) { return std::string(on ? "on" : "off"); };
    if (name == "colourBlind") return word(colourBlind());
    if (name == "reachable") return word(reachable());
    if (name == "reduceMotion") return word(reduceMotion());
    if (name == "vibration") return word(vibration());
    if (name == "moveSpeed") return std::string(speedName(moveSpeed()));
    if (name == "theme") return std::string(themeName(theme()));
    return std::nullopt;
}

int GameSettings::addListener(Listener listener) {
    const int id = nextListener++;
    listeners()[id] = std::move(listener);
    return id;
}

void GameSettings::removeListener(int id) {
    listeners().erase(id);
}

void GameSettings::systemMotionChanged() {
    if (!engine::prefs().hasKey(KEY_REDUCE_MOTION)) tell("reduceMotion");
}

void GameSettings::systemThemeChanged() {
    if (theme() == Theme::automatic) tell("theme");
}

// Storing an unchanged value still flushes and notifies.
void GameSettings::store(const char* key, int value, const std::string& name) {
    auto& prefs = engine::prefs();
    prefs.setInt(key, value);
    prefs.flush();
    tell(name);
}

// Walks a copy, since a callback may add or remove listeners, and looks each id up again before
// calling it. With ids 1, 2 and 3, if 1 removes 2 and adds 4, only 3 is still called. The copy
// also keeps a callback alive while it removes itself.
void GameSettings::tell(const std::string& name) {
    const auto copy = listeners();
    for (const auto& [id, fn] : copy)
        if (listeners().count(id)) fn(name);
}

}  // namespace Zarnel
