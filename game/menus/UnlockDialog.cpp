/*
 * Builds the unlock message from two neighbouring mode names and the score limit, and shows it
 * through the shared dialog; without a dialog in the scene nothing happens.
 */
#include "game/menus/UnlockDialog.h"

#include "game/localisation/ModeNames.h"
#include "game/localisation/NumberFormat.h"
#include "game/localisation/ResourceManager.h"
#include "game/menus/PopupControl.h"
#include "game/rules/LineDetection.h"

namespace Zarnel {

void showUnlockDialog(int curGameMode) {
    PopupControl* popup = PopupControl::instance;
    if (!popup) return;
    // The score comes from UNLOCK_SCORE, so the text follows that constant. The empty last
    // argument selects the default "OK" caption.
    popup->PopupOK(nullptr, ResourceManager::getText("Congratulation"),
                   // The modes by the names the mode chooser gives them.
                   ResourceManager::getTextWithPara(
                       "unclock_next_level", modeDisplayName(curGameMode),
                       modeDisplayName(curGameMode + 1), groupedNumber(UNLOCK_SCORE)),
                   "");
}

}  // namespace Zarnel
