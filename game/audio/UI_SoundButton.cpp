/*
 * The click flips the switches first, so the click effect and the redrawn picture both follow the
 * new state.
 */
#include "game/audio/UI_SoundButton.h"

#include "game/audio/SoundManager.h"

namespace Zarnel {

void UI_SoundButton::OnClick() {
    if (auto* sound = SoundManager::Instance()) sound->ChangeSoundState();
    SoundManager::Play_btn_click();
    Refresh();
}

void UI_SoundButton::Refresh() {
    auto* sound = SoundManager::Instance();
    if (!img || !sound) return;
    img->sprite = sound->isSoundOn ? spr_on : spr_off;
}

}  // namespace Zarnel
