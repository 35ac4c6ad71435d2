#pragma once
// One row of the leaderboard screen: rank, country, name, level (the mode's
// name), the day the game ended and the score, fading in when filled.
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Zarnel {

class UI_LeaderBoard_Unit : public engine::Component {
public:
    const char* typeName() const override { return "UI_LeaderBoard_Unit"; }

    engine::TweenAlpha* twa_img_bg = nullptr;
    engine::Image* img_bg = nullptr;
    engine::Text* txt_rank = nullptr;
    engine::Text* txt_nation = nullptr;
    engine::Text* txt_name = nullptr;
    engine::Text* txt_level = nullptr;
    engine::Text* txt_score = nullptr;
    engine::Text* txt_date = nullptr;
    engine::Color mainPlayerColour{0, 1, 0, 1};

    void Init(const std::string& rank, const std::string& nation, const std::string& name,
              const std::string& level, const std::string& score);
    void SetDate(const std::string& date);
    // Marks the player's own row: all five texts turn mainPlayerColour (pure green unless the
    // scene's theme says otherwise).
    void SetMainPlayer();
    bool isMainPlayer() const { return isMainPlayer_; }

private:
    bool isMainPlayer_ = false;
};

}  // namespace Zarnel
