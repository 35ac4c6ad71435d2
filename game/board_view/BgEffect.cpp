/*
 * Hands bursts out in rotation: the controller's running index picks a unit, and that unit
 * restarts itself in place, even if its last burst is unfinished.
 */
#include "game/board_view/BgEffect.h"

#include "engine/scene/GameObject.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

void BgEffectUnit::Set(engine::Vec2 wPos, engine::Color color) {
    if (rect) rect->gameObject().setAsLastSibling();
    if (img) {
        img->color = color;
        img->transform().setPosition(wPos);
        img->transform().sizeDelta = {0, 0};
    }
    const bool still = !stillClip.empty() && GameSettings::reduceMotion();
    if (anim) anim->play(still ? stillClip : defaultClip);
}

void BgEffect::EffectAt(engine::Vec2 wPos, engine::Color color) {
    if (listAnimBg.empty()) return;
    // The index is public, so one left outside the list starts again at 0. A null entry still uses
    // up its turn.
    if (index < 0 || index >= static_cast<int>(listAnimBg.size())) index = 0;
    if (BgEffectUnit* unit = listAnimBg[index]) unit->Set(wPos, color);
    index = index + 1;
    if (index > static_cast<int>(listAnimBg.size()) - 1) index = 0;
}

}  // namespace Zarnel
