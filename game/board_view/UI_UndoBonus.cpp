/*
 * Releases stars one after another from a routine and recycles them. A star comes from the pool or
 * is cloned, gets its position, plays by itself and hands itself back through Push_back_Pool.
 */
#include "game/board_view/UI_UndoBonus.h"

#include <algorithm>

#include "game/board_view/UI_UndoBonusUnit.h"

namespace Zarnel {

void UI_UndoBonus::start() {
    if (pfBonus) pfBonus->setActive(false);
}

void UI_UndoBonus::Create(engine::Vec2 wpos, int amount) {
    startRoutine(Handle_CreateStar(wpos, amount));
}

engine::Routine UI_UndoBonus::Handle_CreateStar(engine::Vec2 wpos, int amount) {
    for (int i = 0; i < amount; ++i) {
        if (UI_UndoBonusUnit* star = GetPf()) {
            // The position must be set before Init, because the star's rise is measured from where
            // it stands.
            star->transform().setPosition(wpos);
            star->Init(this);
        }
        co_await engine::waitForSeconds(0.04);
    }
}

UI_UndoBonusUnit* UI_UndoBonus::GetPf() {
    if (poolList.empty()) {
        if (!clonePfBonus) return nullptr;
        engine::GameObject& clone = clonePfBonus(gameObject());
        clone.setActive(true);
        ++created_;
        return clone.getComponent<UI_UndoBonusUnit>();
    }
    // The star that has waited longest is used first.
    UI_UndoBonusUnit* star = poolList.front();
    poolList.erase(poolList.begin());
    star->gameObject().setActive(true);
    return star;
}

void UI_UndoBonus::Push_back_Pool(UI_UndoBonusUnit* o) {
    // A star listed twice could be handed out while still in flight, so a repeated return is
    // ignored.
    if (!o || std::find(poolList.begin(), poolList.end(), o) != poolList.end()) return;
    o->gameObject().setActive(false);
    poolList.push_back(o);
}

}  // namespace Zarnel
