#pragma once
// The leaderboard screen. Show opens it (or, while the player has no name
// yet, the name panel instead), animates its header and fills its rows.
// Without a service it shows this device's own leaderboard (LocalLeaderboard):
// the best games of the current mode with the mode's name, the day and the
// score, the player's best row marked; a table that is not full ends with a
// friendly line. With a service (OnlineService) it shows tabs for the four
// modes and today's daily game, and asks for the chosen board: the top three
// and the rows around the player, the player's own row marked. Offline, or
// when the service fails, a line says so and this device's rows follow. The
// loading indicator fades once the rows are in. Back fades everything out and
// removes the rows.
// Handle_ShowEntry renders any page in the shape of a hosted leaderboard.
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/LeaderboardEntry.h"
#include "game/online/OnlineService.h"
#include "game/online/UI_LeaderBoard_Unit.h"

namespace Zarnel {

class UI_LeaderBoard : public engine::Component {
public:
    const char* typeName() const override { return "UI_LeaderBoard"; }

    engine::Text* game_mode = nullptr;  // carries its own TweenAlpha
    engine::RectTransform* scrollview = nullptr;
    // The row template: makes one row (with its UI_LeaderBoard_Unit) under the parent.
    std::function<engine::GameObject&(engine::GameObject& parent)> pf_entry;
    engine::TweenAlpha* icon_load = nullptr;
    engine::TweenAlpha* twa_bg = nullptr;
    engine::TweenAlpha* twa_btn_back = nullptr;
    engine::GameObject* container = nullptr;
    // Shown instead of rows when the current mode has no finished game yet.
    engine::GameObject* go_empty = nullptr;
    // Shown under the rows of a table that is not full yet, shortGap below the last row
    // (placed by its centre in the rows' coordinates, anchored at the top as they are).
    engine::GameObject* go_short = nullptr;
    float shortGap = 0;
    // The board tabs, shown while a service is set: the four modes, then today's daily game.
    static constexpr int TABS = 5;
    static constexpr int DAILY_TAB = 4;
    engine::GameObject* go_tabs = nullptr;
    std::array<engine::Button*, TABS> tabs{};
    std::array<engine::Image*, TABS> tabFaces{};
    engine::SpritePtr tabChosen, tabOther;
    // The line that says the service is out of reach or failed, over the rows, which move down
    // by statusShift while it shows.
    engine::Text* txt_status = nullptr;
    float statusShift = 0;
    // The pitch rows are made with: the layer's (fullPitch), or less where Back, in the menu
    // button's place, would cover the last rows (Show sets it).
    float fullPitch = 0;
    float rowPitch = 0;
    // The rows stand in this many columns (two on a short, wide screen), a page's share each.
    int columns = 1;
    // Back takes the menu button's place when the board opens; false where the layout placed it
    // in the card's header (beside the board, where the menu button is under the rows).
    bool backInMenuPlace = true;
    // The card Back stands on there: Back keeps `backInset` inside its left edge, so that it
    // never straddles the card's border where the menu button lies further out.
    engine::GameObject* card = nullptr;
    float backInset = 0;

    void Show();
    // Shows it again on a given tab (the screen built anew while it was open).
    void showTab(int tab);
    void OnClick_Back();
    // The pitch that keeps a full page and the status line above Back's top edge.
    void fitRowsAboveBack();
    // Shown and not on its way out.
    bool isOpen() const;
    // Renders rows from a page, one every 0.05 seconds.
    engine::Routine Handle_ShowEntry(LeaderboardPage data);

    // The rows on screen, in order.
    std::vector<UI_LeaderBoard_Unit*> rows() const;

    // A tab: shows its board.
    void OnClick_Tab(int tab);
    int tab() const { return tab_; }
    // The board of a tab: the mode's number, or "daily-" and the local day.
    static std::string boardOfTab(int tab);

    // What the screen shows: {"source": "service"|"local", "board", "entries": [{"rank",
    // "player", "name", "country", "level", "score", "date"}]}, as the service words them.
    const nlohmann::ordered_json& shown() const { return shown_; }

private:
    engine::Routine opening();
    engine::Routine closing();
    engine::Routine fill();
    void showTabs();
    // The status line of a text id; "" hides it.
    void showStatus(const char* id);
    void placeShortLine();
    void removeRows();
    engine::TweenAlpha* modeTween() const;

    std::vector<engine::Ref<UI_LeaderBoard_Unit>> listLeaderboard_unit;
    bool closing_ = false;
    int tab_ = 0;
    int tabAsked_ = -1;  // the tab showTab asks for, in place of the running mode's
    int request_ = 0;    // the page asked for last; older answers are ignored
    bool pageReady_ = false;
    ServicePage page_;
    nlohmann::ordered_json shown_;
};

}  // namespace Zarnel
