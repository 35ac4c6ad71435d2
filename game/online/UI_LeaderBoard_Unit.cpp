#include "game/online/UI_LeaderBoard_Unit.h"

namespace Zarnel {

void UI_LeaderBoard_Unit::Init(const std::string& rank, const std::string& nation,
                               const std::string& name, const std::string& level,
                               const std::string& score) {
    // Names and countries come from players: shown as written, never as tags.
    for (engine::Text* t : {txt_nation, txt_name})
        if (t) t->richText = false;
    if (txt_rank) txt_rank->setText(rank);
    if (txt_nation) txt_nation->setText(nation);
    if (txt_name) txt_name->setText(name);
    if (txt_level) txt_level->setText(level);
    if (txt_score) txt_score->setText(score);
    if (twa_img_bg) twa_img_bg->playForward();
}

void UI_LeaderBoard_Unit::SetDate(const std::string& date) {
    if (txt_date) txt_date->setText(date);
}

void UI_LeaderBoard_Unit::SetMainPlayer() {
    for (engine::Text* t : {txt_rank, txt_nation, txt_name, txt_score, txt_level, txt_date})
        if (t) t->color = mainPlayerColour;
    isMainPlayer_ = true;
}

}  // namespace Zarnel
