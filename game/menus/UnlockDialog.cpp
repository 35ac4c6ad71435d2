/*
 * Shows the message through the shared popup, with the played mode and the next as text parameters
 * (1 gives 1 and 2); without a popup nothing happens.
 */
#include "game/menus/UnlockDialog.h"

#include "game/localisation/ResourceManager.h"
#include "game/menus/PopupControl.h"

namespace Zarnel {

void showUnlockDialog(int curGameMode) {
    PopupControl* popup = PopupControl::instance;
    if (!popup) return;
    popup->PopupOK(
        nullptr, ResourceManager::getText("Congratulation"),
        ResourceManager::getTextWithPara("unclock_next_level", curGameMode, curGameMode + 1), "");
}

}  // namespace Zarnel
