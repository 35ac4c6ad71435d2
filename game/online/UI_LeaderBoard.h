#pragma once
// The leaderboard screen. Show opens it (or, while the player has no name
// yet, the name panel instead), animates its header and fills its rows from
// this device's own leaderboard (LocalLeaderboard): the best games of the
// current mode with the mode's name, the day and the score, the player's best
// row marked; a table that is not full ends with a friendly line. The loading
// indicator fades once the rows are in. Back fades everything out and removes
// the rows.
// Handle_ShowEntry renders any page in the shape of a hosted leaderboard,
// so an online source can be attached the same way.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/LeaderboardEntry.h"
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

    void Show();
    void OnClick_Back();
    // Shown and not on its way out.
    bool isOpen() const;
    // Renders rows from a page, one every 0.05 seconds.
    engine::Routine Handle_ShowEntry(LeaderboardPage data);

    // The rows on screen, in order.
    std::vector<UI_LeaderBoard_Unit*> rows() const;

private:
    engine::Routine opening();
    engine::Routine closing();
    engine::Routine fillFromLocalSource();
    void removeRows();
    engine::TweenAlpha* modeTween() const;

    std::vector<engine::Ref<UI_LeaderBoard_Unit>> listLeaderboard_unit;
    bool closing_ = false;
};

}  // namespace Zarnel
