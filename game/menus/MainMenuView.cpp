#include "game/menus/MainMenuView.h"

#include "game/audio/SoundManager.h"
#include "game/localisation/HandleMutilLanguagesItem.h"

namespace Zarnel {

void MainMenuView::onEnable() {
    refreshSoundLabel();
    lateUpdate();
}

void MainMenuView::lateUpdate() {
    if (!card) return;
    bool anyPanel = false;
    for (engine::GameObject* p : panels) anyPanel = anyPanel || (p && p->activeSelf());
    if (card->activeSelf() != anyPanel) return;
    card->setActive(!anyPanel);
    // Back from a panel (the settings may have turned the sound): the caption follows the switch.
    if (!anyPanel) refreshSoundLabel();
}

void MainMenuView::refreshSoundLabel() {
    if (!soundLabel) return;
    SoundManager* sound = SoundManager::Instance();
    soundLabel->setName(!sound || sound->isSoundOn ? "Menu_SoundOn" : "Menu_SoundOff");
}

}  // namespace Zarnel
