#pragma once
// The switchboard of the menu layer over the board: it shows and hides the
// main menu (the dark backdrop with no panel open), the new-game panel, the
// save and load panels, the more-info panel, the settings panel with its
// statistics screen and the game-over screen, starts a
// new game in the chosen mode and opens the two external links. The panels'
// contents are their own components.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/persistence/SaveSlotHost.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class EndGameControl;
class UI_Languages;
class UI_NewGame;

class MenuControl : public engine::Component, public SaveSlotHost {
public:
    const char* typeName() const override { return "MenuControl"; }

    // The maker's page in the social network's app: a setting of the build. The preference
    // string "link_fanpage", when present and not empty, replaces it. Without a page, the
    // control says so on the banner.
    static inline std::string FANPAGE_URL = "https://www.facebook.com/zarnelgems";
    static constexpr const char* KEY_FANPAGE_URL = "link_fanpage";
    static std::string fanPageLink();

    static inline InstanceSlot<MenuControl> instance;

    engine::GameObject* Menu_Container = nullptr;
    engine::GameObject* ImageBlack = nullptr;
    engine::GameObject* Menu_NewGame = nullptr;
    engine::GameObject* Menu_PopUp = nullptr;
    engine::GameObject* Menu_SaveGame = nullptr;
    engine::GameObject* Menu_LoadGame = nullptr;
    engine::GameObject* Menu_MoreInfo = nullptr;
    engine::GameObject* Menu_Settings = nullptr;
    engine::GameObject* Menu_Statistics = nullptr;
    EndGameControl* Menu_EndGame = nullptr;
    engine::Button* NewGame_btn_Back = nullptr;
    engine::Button* NewGame_btn_BackToEndGame = nullptr;
    engine::Button* LoadGame_btn_Back = nullptr;
    engine::Button* LoadGame_btn_BackToEndGame = nullptr;
    UI_NewGame* ui_newgame = nullptr;
    // The language picker, offered from the main menu to change the language.
    UI_Languages* ui_languages = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Panels. "hide all" closes the new-game, save, load, more-info, settings and statistics
    // panels, and nothing else.
    void hideAll();
    void showMainMenu();
    void onClick_Resume();
    void onClick_MoreInfo();
    void onClick_Settings();
    // The settings panel over the menu's backdrop, without the click (the screens built anew).
    void showSettings();
    void onClick_NewGame();
    void Show_UI_NewGame();
    void onClick_NewGameFromEndGame();
    // The game-over screen's play again: click; a new game in the mode just played.
    void onClick_PlayAgain();
    void onClick_LoadGame();
    void onClick_LoadGameFromEndGame();
    void onClick_Show_SaveGame();
    void showEndGame();
    void BackToEndGame();
    // The main menu in place of the game-over screen; while the game stays over, resuming
    // shows that screen again instead of the full board.
    void onClick_MenuFromEndGame();
    // Whether the main menu stands in for the game-over screen; carried over a rebuild.
    bool leftEndGame() const { return leftEndGame_; }
    void setLeftEndGame(bool left) { leftEndGame_ = left; }
    void showSharePhoto();
    // The plain back controls of the panels opened from the main menu: back to the main menu.
    void OnClick_Back();

    // The chooser's buttons start a new game at once, without a question.
    void onClick_NewGame_ForKid();
    void onClick_NewGame_Relax();
    void onClick_NewGame_Classic();
    void onClick_NewGame_Hard();
    void callback_newGame_ForKid(bool isYes);
    void callback_newGame_Relax(bool isYes);
    void callback_newGame_Normal(bool isYes);
    void callback_newGame_Hard(bool isYes);
    // Closes every panel and the game-over screen for a replay to be watched on the board.
    void closeForReplay();
    // The game-over screen's replay of the game that has just ended; the statistics screen's
    // best game of a mode (GameStatistics::DAILY for the daily games). Nothing happens without
    // a log to watch.
    void watchCurrentGame();
    void watchBestGame(int mode);
    // The chooser's daily game: today's game, counted apart (see DailyGame).
    void onClick_NewGame_Daily();
    void callback_newGame_Daily(bool isYes);

    // The language picker over the menu, with a way back; the menu stays as it is.
    void onClick_Language();

    // Links; the menu layer stays as it is.
    void OnClickGoToFanPage();
    void OnClickRateForUs();

    // The host of the save and load slots: the dialog asks, a load closes the menu layer, both
    // are reported to the analytics events.
    void askAboutSlot(const std::string& question, CallbackBooleanParam answer) override;
    void slotSaved(int slot) override;
    void slotLoaded(int slot) override;

private:
    void startNewGame(bool isYes, int mode, const char* modeName);
    // Hides every panel over the board, the game-over card included, after a new game began.
    void closeForNewGame();
    // The main menu stands in for the game-over screen (no game was begun or loaded since).
    bool leftEndGame_ = false;
};

}  // namespace Zarnel
