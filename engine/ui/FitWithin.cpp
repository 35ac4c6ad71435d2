/*
 * Computes the largest uniform scale at which a rect fits its parent and writes it to the rect.
 */
#include "engine/ui/FitWithin.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A side of zero sets no limit. Size 200 by 100 in room 120 by 100 with margin 10 gives min(1,
// 0.5, 0.8) = 0.5; margins wider than the room give 0.
float FitWithin::scaleFor(Vec2 size, Vec2 room, float margin, float most) {
    float scale = most;
    if (size.x > 0) scale = std::min(scale, (room.x - 2 * margin) / size.x);
    if (size.y > 0) scale = std::min(scale, (room.y - 2 * margin) / size.y);
    return std::max(scale, 0.0f);
}

void FitWithin::fit() {
    RectTransform& t = transform();
    const GameObject* parent = gameObject().parent();
    if (!parent) return;
    const float s = scaleFor(t.size(), parent->transform().size(), margin, most);
    if (t.localScale.x != s || t.localScale.y != s) t.localScale = {s, s};
}

}  // namespace engine
