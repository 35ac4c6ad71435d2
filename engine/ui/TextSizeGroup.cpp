/*
 * Measures every shown member before handing out the result, so all living members get the same
 * cap whatever their order in the list, hidden ones included.
 */
#include "engine/ui/TextSizeGroup.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

void TextSizeGroup::add(Text& text) {
    members_.emplace_back(&text);
}

void TextSizeGroup::lateUpdate() {
    Engine& eng = Engine::current();
    const float s = eng.canvasScale();
    float shared = 1;
    for (auto& ref : members_) {
        Text* t = ref.get();
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const Vec2 mn = t->transform().rectMin(), mx = t->transform().rectMax();
        // The width goes in as output pixels, the height in canvas units.
        shared = std::min(shared, t->naturalFitScale(eng, (mx.x - mn.x) * s, s, mx.y - mn.y));
    }
    scale_ = std::max(shared, floor);
    for (auto& ref : members_)
        if (Text* t = ref.get()) t->maxFitScale = scale_;
}

}  // namespace engine
