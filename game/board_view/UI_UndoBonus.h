#pragma once
// The undo bonus: a small star released where a line was cleared past a
// multiple of 100 points. It rises, pauses and flies with growing speed to
// the target (the undo button); only on its arrival is the undo count raised.
// Finished stars wait in a pool for reuse; the pool only grows.
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Math.h"
#include "game/shell/Singleton.h"

namespace Zarnel {

class UI_UndoBonusUnit;

class UI_UndoBonus : public SingletonMono<UI_UndoBonus> {
public:
    const char* typeName() const override { return "UI_UndoBonus"; }

    engine::RectTransform* targetFlyTo = nullptr;
    // The star template, itself a star; switched off when the controller first runs.
    engine::GameObject* pfBonus = nullptr;
    // Makes a copy of the template under the given parent (the scene supplies it).
    std::function<engine::GameObject&(engine::GameObject& parent)> clonePfBonus;
    std::vector<UI_UndoBonusUnit*> poolList;

    void start() override;

    // Releases `amount` stars at a world position, 0.04 s apart.
    void Create(engine::Vec2 wpos, int amount);
    UI_UndoBonusUnit* GetPf();
    void Push_back_Pool(UI_UndoBonusUnit* o);
    // Stars made so far (in flight or pooled).
    int createdCount() const { return created_; }

private:
    engine::Routine Handle_CreateStar(engine::Vec2 wpos, int amount);
    int created_ = 0;
};

}  // namespace Zarnel
