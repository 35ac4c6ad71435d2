/*
 * Puts one name-and-value interface over two stores: "sound" lives in the SoundManager, the other
 * names go to GameSettings. A press runs choose, which applies the value, clicks and redraws; a
 * change made elsewhere arrives through the listener and redraws as well.
 */
#include "game/menus/UI_Settings.h"

#include "game/audio/SoundManager.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/UI_Statistics.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

void UI_Settings::awake() {
    instance.set(*this);
    // The listener captures this, so onDestroy must remove it by the kept id.
    listener_ = GameSettings::addListener([this](const std::string&) { refresh(); });
}

void UI_Settings::onDestroy() {
    GameSettings::removeListener(listener_);
    instance.clear(this);
}

std::optional<std::string> UI_Settings::valueOf(const std::string& setting) {
    if (setting != "sound") return GameSettings::get(setting);
    SoundManager* sound = SoundManager::Instance();
    // Without a sound manager the sound counts as on.
    return std::string(!sound || sound->isSoundOn ? "on" : "off");
}

bool UI_Settings::apply(const std::string& setting, const std::string& value) {
    if (setting != "sound") return GameSettings::set(setting, value);
    if (value != "on" && value != "off") return false;
    // The menus' one switch: it turns effects and music together.
    if (valueOf("sound") != value)
        if (SoundManager* sound = SoundManager::Instance()) sound->ChangeSoundState();
    return true;
}

bool UI_Settings::choose(const std::string& setting, const std::string& value) {
    // The change comes before the click, as on the main menu's sound button: a
    // choice that turns sound off is not heard.
    if (!apply(setting, value)) return false;
    SoundManager::Play_btn_click();
    // Sound is not set through GameSettings::set, so the redraw here does not rely on the
    // listener.
    refresh();
    return true;
}

void UI_Settings::OnClick_Language() {
    SoundManager::Play_btn_click();
    if (languages) languages->ShowToChange();
}

void UI_Settings::OnClick_Statistics() {
    SoundManager::Play_btn_click();
    if (statistics) statistics->Show(-1);
}

void UI_Settings::refresh() {
    for (const Option& o : options) {
        if (!o.face) continue;
        // An unknown setting gives an empty optional, which equals no string, so its options get
        // the other face.
        const bool chosen = valueOf(o.setting) == o.value;
        o.face->sprite = chosen ? o.chosenFace : o.otherFace;
    }
}

}  // namespace Zarnel
