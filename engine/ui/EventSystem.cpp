#include "engine/ui/EventSystem.h"

#include <functional>

#include "engine/scene/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

void raycastIn(const GameObject& o, Vec2 p, Graphic*& hit) {
    if (o.destroyed() || !o.activeSelf()) return;
    for (auto& c : o.components())
        if (CanvasGroup* g = c->asCanvasGroup(); g && g->enabled() && !g->blocksRaycasts) return;
    for (auto& c : o.components()) {
        Graphic* g = c->asGraphic();
        if (g && g->enabled() && !g->destroyed() && g->raycastTarget && o.transform().contains(p))
            hit = g;
    }
    for (auto& ch : o.children()) raycastIn(*ch, p, hit);
}

bool hasHandler(const GameObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->enabled() && !c->destroyed()) return true;
    return false;
}

}  // namespace

Graphic* EventSystem::raycast(Vec2 p) const {
    Graphic* hit = nullptr;
    for (GameObject* root : engine_.allRoots()) raycastIn(*root, p, hit);
    return hit;
}

GameObject* EventSystem::handlerFor(GameObject* hit) const {
    for (GameObject* o = hit; o; o = o->parent())
        if (hasHandler(*o)) return o;
    return nullptr;
}

void EventSystem::send(GameObject* target, void (PointerHandler::*fn)(const PointerEventData&),
                       const PointerEventData& d) {
    if (!target || target->destroyed() || !target->activeInHierarchy()) return;
    // Copy first: a handler may add or remove components.
    std::vector<Ref<Component>> comps;
    for (auto& c : target->components())
        if (dynamic_cast<PointerHandler*>(c.get())) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<PointerHandler*>(c)->*fn)(d);
    }
}

void EventSystem::setHovered(GameObject* obj, const PointerEventData& d) {
    GameObject* old = hovered_.get();
    if (old == obj) return;
    hovered_.reset(obj);
    if (old) send(old, &PointerHandler::onPointerExit, d);
    if (obj) send(obj, &PointerHandler::onPointerEnter, d);
}

void EventSystem::handle(const PointerDown& e) {
    if (!enabled) return;
    Vec2 p = engine_.screenToCanvas({e.x, e.y});
    Graphic* g = raycast(p);
    GameObject* target = g ? handlerFor(&g->gameObject()) : nullptr;
    PointerEventData d{p, p, e.pointerId, target};
    // On touch there is no hover before the press: enter comes with it.
    setHovered(target, d);
    pressed_.reset(target);
    pressPos_ = p;
    down_ = true;
    if (target) send(target, &PointerHandler::onPointerDown, d);
}

void EventSystem::handle(const PointerMove& e) {
    Vec2 p = engine_.screenToCanvas({e.x, e.y});
    Graphic* g = enabled ? raycast(p) : nullptr;
    GameObject* target = g ? handlerFor(&g->gameObject()) : nullptr;
    PointerEventData d{p, pressPos_, e.pointerId, pressed_.get()};
    setHovered(target, d);
}

void EventSystem::handle(const PointerUp& e) {
    Vec2 p = engine_.screenToCanvas({e.x, e.y});
    GameObject* pressed = pressed_.get();
    PointerEventData d{p, pressPos_, e.pointerId, pressed};
    down_ = false;
    pressed_.reset();
    if (!pressed) return;
    send(pressed, &PointerHandler::onPointerUp, d);
    Graphic* g = raycast(p);
    GameObject* over = g ? handlerFor(&g->gameObject()) : nullptr;
    if (over == pressed) send(pressed, &PointerHandler::onPointerClick, d);
}

}  // namespace engine
