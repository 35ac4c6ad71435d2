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
    if (card->activeSelf() == anyPanel) card->setActive(!anyPanel);
}

void MainMenuView::refreshSoundLabel() {
    if (!soundLabel) return;
    SoundManager* sound = SoundManager::Instance();
    soundLabel->setName(!sound || sound->isSoundOn ? "Menu_SoundOn" : "Menu_SoundOff");
}

}  // namespace Zarnel
