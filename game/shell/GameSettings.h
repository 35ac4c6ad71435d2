#pragma once
// The player's play aids and motion settings: symbols on the gems for players
// who tell colours apart badly, the marks of the cells a picked gem can reach,
// the travel speed of a moving gem and less motion on screen. They live in the
// preference store and are read from it on every ask, so they follow the
// store of whichever engine runs; every change is written and flushed at once
// and then told to the listeners. The defaults leave the game as it plays
// without them.
//
// Less motion has no stored value until the player chooses: until then it
// follows the system's own wish (Platform::prefersReducedMotion). The theme
// is "auto" until the player chooses day or night: it then follows the
// system's colour scheme (Platform::prefersLightScheme).
#include <functional>
#include <optional>
#include <string>

namespace Zarnel {

enum class MoveSpeed { normal = 0, fast = 1, instant = 2 };
enum class Theme { automatic = 0, day = 1, night = 2 };

class GameSettings {
public:
    static constexpr const char* KEY_COLOUR_BLIND = "set_colourBlind";
    static constexpr const char* KEY_REACHABLE = "set_reachable";
    static constexpr const char* KEY_MOVE_SPEED = "set_moveSpeed";
    static constexpr const char* KEY_REDUCE_MOTION = "set_reduceMotion";
    static constexpr const char* KEY_VIBRATION = "set_vibration";
    static constexpr const char* KEY_THEME = "set_theme";

    static bool colourBlind();
    static bool reachable();
    static MoveSpeed moveSpeed();
    static bool reduceMotion();
    // Short buzzes on pick, line and error: on by default where the device can vibrate.
    static bool vibration();
    // A buzz of that length when vibration is on and the device has it.
    static void buzz(int milliseconds);
    // The travel time of a gem at the chosen speed, as a share of the normal
    // time: 1, 0.5, or 0 (no travel).
    static float travelShare();
    // The player's choice of theme; a stored value that is none of them reads as automatic.
    static Theme theme();
    // Whether the screens are drawn by day: the choice, or under automatic the system's scheme.
    static bool dayTheme();

    static void setColourBlind(bool on);
    static void setReachable(bool on);
    static void setMoveSpeed(MoveSpeed speed);
    static void setReduceMotion(bool on);
    static void setVibration(bool on);
    static void setTheme(Theme theme);
    // The system's wish for less motion changed: while the player has not
    // chosen, the listeners hear "reduceMotion".
    static void systemMotionChanged();
    // The system's colour scheme changed: while the theme is automatic, the
    // listeners hear "theme".
    static void systemThemeChanged();

    // Settings by the names the runner and the settings panel use: colourBlind,
    // reachable and reduceMotion take "on" or "off", moveSpeed "normal", "fast"
    // or "instant", theme "auto", "day" or "night". False (and nothing changed)
    // for an unknown name or value.
    static bool set(const std::string& name, const std::string& value);
    // The value as `set` takes it, or nothing for an unknown name.
    static std::optional<std::string> get(const std::string& name);
    static const char* speedName(MoveSpeed speed);
    static const char* themeName(Theme theme);

    // Called after every change, with the setting's name. Listeners must
    // remove themselves before they go; one removed during a call is not
    // called any more, one added during a call hears the next change.
    using Listener = std::function<void(const std::string& name)>;
    static int addListener(Listener listener);
    static void removeListener(int id);

private:
    static void store(const char* key, int value, const std::string& name);
    static void tell(const std::string& name);
};

}  // namespace Zarnel
