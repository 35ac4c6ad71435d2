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
    // The widths the rank's and the score's boxes need for these texts at their full size, in
    // canvas units.
    float rankWidthFor(const std::string& rank) const { return widthFor(txt_rank, rank); }
    float scoreWidthFor(const std::string& score) const { return widthFor(txt_score, score); }
    // Widens the rank's box to the right and the score's to the left (never narrows them): the
    // boxes between move over by as much and the name gives up the room, so that a page's long
    // ranks ("149,985") and scores ("9,876,543") keep their columns and their size.
    // Where the widened columns leave the name less than leastNameWidth, the day gives its room
    // to the name.
    void widenColumns(float rankWidth, float scoreWidth);
    float leastNameWidth = 0;  // 0: the day always stays
    // Marks the player's own row: all five texts turn mainPlayerColour (pure green unless the
    // scene's theme says otherwise).
    void SetMainPlayer();
    bool isMainPlayer() const { return isMainPlayer_; }

private:
    static float widthFor(engine::Text* box, const std::string& text);
    bool isMainPlayer_ = false;
};

}  // namespace Zarnel
