/*
 * Gives a button a larger touch area through an invisible child that relays its pointer events.
 * awake settles the size, creates the child and registers one listener per event kind on its
 * trigger; from then on an event runs from the trigger through a relay closure to the handlers on
 * the button's object. Zone and button are held as references that are tested before use.
 */
#include "game/shell/ButtonHitZone.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/EmptyGraphic.h"

namespace Zarnel {

namespace {

// Delivers an event to every pointer handler on the object, as the event system would.
void sendTo(engine::GameObject& target,
            void (engine::PointerHandler::*fn)(const engine::PointerEventData&),
            const engine::PointerEventData& d) {
    if (target.destroyed() || !target.activeInHierarchy()) return;
    // The handlers are collected before the first call, since a handler may change the object's
    // components. Each reference is tested again just before its own call, so one that an earlier
    // handler destroyed or disabled is passed over.
    std::vector<engine::Ref<engine::Component>> handlers;
    for (auto& c : target.components())
        if (dynamic_cast<engine::PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& r : handlers)
        if (engine::Component* c = r.get(); c && c->isActiveAndEnabled())
            (dynamic_cast<engine::PointerHandler*>(c)->*fn)(d);
}

}  // namespace

void EventTrigger::fire(EventTriggerType type, const engine::PointerEventData& d) {
    auto entries = triggers;  // an action may change the list
    for (auto& e : entries)
        if (e.eventID == type && e.callback) e.callback(d);
}

void ButtonHitZone::setSize(float w, float h) {
    width = w;
    height = h;
    validate();
    // Before awake there is no zone, so only the fields change and awake applies them.
    if (engine::GameObject* zone = zone_.get()) zone->transform().sizeDelta = {width, height};
}

void ButtonHitZone::validate() {
    // Each side is raised on its own: 40 x 90 on a 60 x 60 button becomes 60 x 90.
    engine::Vec2 own = transform().size();
    width = std::max(width, own.x);
    height = std::max(height, own.y);
}

void ButtonHitZone::awake() {
    validate();
    engine::GameObject& button = gameObject();
    engine::GameObject& zone = button.createChild("Button Hit Zone");
    zone_.reset(&zone);
    auto& rect = zone.transform();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.setLocalPosition({0, 0});
    rect.localScale = {1, 1};
    rect.sizeDelta = {width, height};
    zone.addComponent<EmptyGraphic>();
    auto& trigger = zone.addComponent<EventTrigger>();
    engine::Ref<engine::GameObject> target(&button);
    // relay turns a handler method into a trigger action. The closure copies target and fn,
    // because awake has long returned when an event arrives.
    auto relay = [target](void (engine::PointerHandler::*fn)(const engine::PointerEventData&)) {
        return [target, fn](const engine::PointerEventData& d) {
            if (engine::GameObject* t = target.get()) sendTo(*t, fn, d);
        };
    };
    addEventTriggerListener(trigger, EventTriggerType::PointerDown,
                            relay(&engine::PointerHandler::onPointerDown));
    addEventTriggerListener(trigger, EventTriggerType::PointerUp,
                            relay(&engine::PointerHandler::onPointerUp));
    addEventTriggerListener(trigger, EventTriggerType::PointerClick,
                            relay(&engine::PointerHandler::onPointerClick));
    addEventTriggerListener(trigger, EventTriggerType::PointerEnter,
                            relay(&engine::PointerHandler::onPointerEnter));
    addEventTriggerListener(trigger, EventTriggerType::PointerExit,
                            relay(&engine::PointerHandler::onPointerExit));
}

void ButtonHitZone::addEventTriggerListener(EventTrigger& trigger, EventTriggerType eventType,
                                            EventTrigger::Action method) {
    // Listeners add up: a second one for the same event runs after the first.
    trigger.triggers.push_back({eventType, std::move(method)});
}

}  // namespace Zarnel
