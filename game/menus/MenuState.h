#pragma once
// What the menu layer shows, for the scenario runner: the active panels (among
// ImageBlack, Menu_NewGame, Menu_SaveGame, Menu_LoadGame, Menu_MoreInfo,
// Menu_Settings, Menu_Statistics,
// Menu_EndGame, Menu_PopUp, the banner "Notify" and the tutorial hand
// "tutorialHand"), the dialog's texts and shown buttons, the banner's text and
// the game-over screen's mode and score texts.
#include <nlohmann/json.hpp>

namespace Zarnel {

nlohmann::ordered_json menuState();

}  // namespace Zarnel
