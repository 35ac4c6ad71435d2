#pragma once
// The settings panel of the menu layer: the sound switch (the same switch as
// the main menu's, so both show one state), the language (it opens the
// language picker), the colour-blind symbols, the marks of reachable cells,
// the theme (auto, day, night), the move speed, less motion, and the way to the
// statistics screen. Each
// setting is a row of option buttons, the chosen one drawn as the primary
// button; a press stores the choice at once and shows it, and so does a
// change made elsewhere (the runner, the system's wish for less motion).
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class UI_Languages;
class UI_Statistics;

class UI_Settings : public engine::Component {
public:
    const char* typeName() const override { return "UI_Settings"; }

    static inline InstanceSlot<UI_Settings> instance;

    // One option button: the setting it sets, the value, and its two faces.
    struct Option {
        std::string setting;
        std::string value;
        engine::Button* button = nullptr;
        engine::Image* face = nullptr;
        engine::SpritePtr chosenFace;
        engine::SpritePtr otherFace;
    };
    std::vector<Option> options;
    UI_Languages* languages = nullptr;
    UI_Statistics* statistics = nullptr;

    void awake() override;
    void onDestroy() override;
    void onEnable() override { refresh(); }

    // A choice as its option button makes it: the click sound, the stored
    // change, the panel shown anew. Settings are those of GameSettings::set and
    // "sound" ("on" or "off"). False, and nothing done, for an unknown name or value.
    bool choose(const std::string& setting, const std::string& value);
    // The value a setting has now, by the same names; nothing for an unknown name.
    static std::optional<std::string> valueOf(const std::string& setting);
    // Sets a setting by name without the panel (no sound, nothing shown).
    static bool apply(const std::string& setting, const std::string& value);

    void OnClick_Language();
    void OnClick_Statistics();
    // Shows each row's chosen option.
    void refresh();

private:
    int listener_ = 0;
};

}  // namespace Zarnel
