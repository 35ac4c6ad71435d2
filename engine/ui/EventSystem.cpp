/*
 * Finds which object a pointer event belongs to and delivers it, and routes keys to the focused
 * component. For a position, raycast() picks the graphic and handlerFor() climbs to the object
 * that listens; send() then calls its handlers. Each pointer's pressed and hovered objects are
 * held as Refs between events, because handlers may destroy objects. State is updated before
 * handlers are called, so one that asks the system sees the new situation.
 */
#include "engine/ui/EventSystem.h"

#include <functional>

#include "engine/scene/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Whether a group on the object or above it lets the pointer through.
bool passesThrough(const GameObject& o) {
    // One enabled group that does not block is enough, at any level; a blocking group nearer the
    // object does not override it.
    for (const GameObject* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (CanvasGroup* g = c->asCanvasGroup(); g && g->enabled() && !g->blocksRaycasts)
                return true;
    return false;
}

bool hasHandler(const GameObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->enabled() && !c->destroyed()) return true;
    return false;
}

}  // namespace

Graphic* EventSystem::raycast(Vec2 p) const {
    // The topmost is the last in drawing order: search from there down.
    const std::vector<Graphic*>& graphics = engine_.graphicsInOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->enabled() || g->destroyed()) continue;
        const GameObject& o = g->gameObject();
        if (o.destroyed() || !o.activeInHierarchy() || !o.transform().contains(p)) continue;
        // A graphic that lets the pointer through does not end the search: the next one beneath
        // gets its chance.
        if (!passesThrough(o)) return g;
    }
    return nullptr;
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
        // Checked again for each component, since an earlier handler may have destroyed or
        // disabled it.
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<PointerHandler*>(c)->*fn)(d);
    }
}

// Does nothing while the object stays the same, so moving about within one button sends no
// repeated enters. Otherwise the old object hears its exit before the new one hears its enter.
void EventSystem::setHovered(PointerState& state, GameObject* obj, const PointerEventData& d) {
    GameObject* old = state.hovered.get();
    if (old == obj) return;
    state.hovered.reset(obj);
    if (old) send(old, &PointerHandler::onPointerExit, d);
    if (obj) send(obj, &PointerHandler::onPointerEnter, d);
}

GameObject* EventSystem::targetAt(Vec2 p) const {
    Graphic* g = raycast(p);
    return g ? handlerFor(&g->gameObject()) : nullptr;
}

GameObject* EventSystem::pressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.pressed.get();
}

GameObject* EventSystem::hovered(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.hovered.get();
}

// Goes through screen coordinates because the handlers convert back to canvas units. The release
// follows at once and, as for a touch, drops the pointer's state.
void EventSystem::clickAt(Vec2 canvasPoint) {
    const Vec2 s = engine_.canvasToScreen(canvasPoint);
    handle(PointerDown{s.x, s.y, kCodePointer});
    handle(PointerUp{s.x, s.y, kCodePointer});
}

void EventSystem::handle(const PointerDown& e) {
    // Counted before the enabled test, so presses that are ignored still show up as device
    // activity.
    if (e.pointerId != kCodePointer) ++deviceEvents_;
    if (!enabled) return;
    Vec2 p = engine_.screenToCanvas({e.x, e.y});
    GameObject* target = targetAt(p);
    PointerState& state = pointers_[e.pointerId];
    PointerEventData d{p, p, e.pointerId, target};
    // On touch there is no hover before the press: enter comes with it.
    setHovered(state, target, d);
    state.pressed.reset(target);
    state.pressPos = p;
    if (target) send(target, &PointerHandler::onPointerDown, d);
}

void EventSystem::handle(const PointerMove& e) {
    if (e.pointerId != kCodePointer) ++deviceEvents_;
    Vec2 p = engine_.screenToCanvas({e.x, e.y});
    // While disabled the pointer is over nothing, so the next move sends an exit to whatever was
    // hovered.
    GameObject* target = enabled ? targetAt(p) : nullptr;
    PointerState& state = pointers_[e.pointerId];
    PointerEventData d{p, state.pressPos, e.pointerId, state.pressed.get()};
    setHovered(state, target, d);
}

// Not held back by enabled, so an object pressed before the switch-off still hears its release. An
// unknown pointer, such as one whose press was ignored, is dropped.
void EventSystem::handle(const PointerUp& e) {
    if (e.pointerId != kCodePointer) ++deviceEvents_;
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return;
    Vec2 p = engine_.screenToCanvas({e.x, e.y});
    GameObject* pressed = it->second.pressed.get();
    PointerEventData d{p, it->second.pressPos, e.pointerId, pressed};
    it->second.pressed.reset();
    if (pressed) {
        send(pressed, &PointerHandler::onPointerUp, d);
        // Looked up after onPointerUp, which may have changed the scene. Handler objects are
        // compared, not graphics: pressing a button's label and releasing on its icon still clicks
        // the button.
        if (targetAt(p) == pressed) send(pressed, &PointerHandler::onPointerClick, d);
    }
    if (e.pointerId == kMousePointer) return;
    // A lifted finger is over nothing any more.
    PointerState state = std::move(it->second);
    // Erased before the exit is sent, so hovered() already gives null for this pointer in the
    // handler; the moved copy keeps the object to notify.
    pointers_.erase(it);
    setHovered(state, nullptr, d);
}

void EventSystem::setFocus(Component* component) {
    // Null passes this test and takes the focus away from its holder, who is told.
    if (component && !dynamic_cast<KeyboardHandler*>(component)) return;
    Component* old = focus_.get();
    if (old == component) return;
    focus_.reset(component);
    if (old)
        if (auto* h = dynamic_cast<KeyboardHandler*>(old)) h->onFocusLost();
}

// Unlike setFocus(nullptr), this does not call onFocusLost(). A component may call it without
// checking, as another's focus is left alone.
void EventSystem::clearFocus(const Component* component) {
    if (component && focus_.get() == component) focus_.reset();
}

// A component marked destroyed but still reachable gets no more input.
KeyboardHandler* EventSystem::focusedHandler() const {
    Component* c = focus_.get();
    return c && !c->destroyed() ? dynamic_cast<KeyboardHandler*>(c) : nullptr;
}

// False also when nothing has the focus, so the caller can offer the key elsewhere.
bool EventSystem::handle(const KeyDown& e) {
    KeyboardHandler* h = focusedHandler();
    return h && h->onKeyDown(e);
}

void EventSystem::handle(const TextInput& e) {
    if (KeyboardHandler* h = focusedHandler()) h->onTextInput(e.utf8);
}

}  // namespace engine
