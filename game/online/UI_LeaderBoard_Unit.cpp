#include "game/online/UI_LeaderBoard_Unit.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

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

float UI_LeaderBoard_Unit::widthFor(engine::Text* box, const std::string& text) {
    if (!box) return 0;
    const std::string shown = box->text();
    box->setText(text);
    // Half a letter of air on each side.
    const float width = box->measuredWidth() + box->fontSize;
    box->setText(shown);
    return width;
}

namespace {

// How much wider than its box a text's column must be; 0 when it fits (or there is no box).
float growthTo(const engine::Text* t, float width) {
    return t ? std::max(0.0f, width - t->transform().sizeDelta.x) : 0.0f;
}

// Moves the text's box by `dx` and widens it by `grow`; the shown ones only.
void shift(engine::Text* t, float dx, float grow = 0) {
    if (!t || !t->gameObject().activeSelf()) return;
    auto& box = t->transform();
    box.anchoredPosition.x += dx;
    box.sizeDelta.x += grow;
}

}  // namespace

void UI_LeaderBoard_Unit::widenColumns(float rankWidth, float scoreWidth) {
    const float rankGrow = growthTo(txt_rank, rankWidth);
    const float scoreGrow = growthTo(txt_score, scoreWidth);
    // The rank's right edge moves right and the score's left edge left; what lies between moves
    // with them, and the name, in the middle, gives up the room.
    shift(txt_rank, rankGrow / 2, rankGrow);
    shift(txt_score, -scoreGrow / 2, scoreGrow);
    shift(txt_nation, rankGrow);
    shift(txt_level, -scoreGrow);
    shift(txt_date, -scoreGrow);
    if (txt_name) {
        const float width = txt_name->transform().sizeDelta.x;
        const float left = std::min(rankGrow, width);
        const float right = std::min(scoreGrow, width - left);
        shift(txt_name, (left - right) / 2, -(left + right));
    }
    // A row too narrow for all of it once its numbers took their room (a phone's) keeps rank,
    // name and score.
    if (rankGrow + scoreGrow > 0 && txt_name && txt_date && txt_date->gameObject().activeSelf() &&
        txt_name->transform().sizeDelta.x < leastNameWidth) {
        const auto& day = txt_date->transform();
        const float dayRight = day.anchoredPosition.x + day.sizeDelta.x / 2;
        auto& name = txt_name->transform();
        const float nameLeft = name.anchoredPosition.x - name.sizeDelta.x / 2;
        name.sizeDelta.x = dayRight - nameLeft;
        name.anchoredPosition.x = (nameLeft + dayRight) / 2;
        txt_date->gameObject().setActive(false);
    }
}

void UI_LeaderBoard_Unit::SetMainPlayer() {
    for (engine::Text* t : {txt_rank, txt_nation, txt_name, txt_score, txt_level, txt_date})
        if (t) t->color = mainPlayerColour;
    isMainPlayer_ = true;
}

}  // namespace Zarnel
