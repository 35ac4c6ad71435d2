#pragma once
// An enlarged invisible touch area for a small button. On creation it adds a
// child "Button Hit Zone" of width x height, centred on the button, that
// catches the pointer (EmptyGraphic) and passes presses, releases and clicks
// on to the button's own object as the same kind of event; the pointer
// entering and leaving it too, so the button lights up under the pointer.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"

namespace Zarnel {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit };

// Calls its entries for the pointer events its object receives.
class EventTrigger : public engine::Component, public engine::PointerHandler {
public:
    const char* typeName() const override { return "EventTrigger"; }
    using Action = std::function<void(const engine::PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID;
        Action callback;
    };
    std::vector<Entry> triggers;

    void onPointerDown(const engine::PointerEventData& d) override {
        fire(EventTriggerType::PointerDown, d);
    }
    void onPointerUp(const engine::PointerEventData& d) override {
        fire(EventTriggerType::PointerUp, d);
    }
    void onPointerClick(const engine::PointerEventData& d) override {
        fire(EventTriggerType::PointerClick, d);
    }
    void onPointerEnter(const engine::PointerEventData& d) override {
        fire(EventTriggerType::PointerEnter, d);
    }
    void onPointerExit(const engine::PointerEventData& d) override {
        fire(EventTriggerType::PointerExit, d);
    }

private:
    void fire(EventTriggerType type, const engine::PointerEventData& d);
};

class ButtonHitZone : public engine::Component {
public:
    const char* typeName() const override { return "ButtonHitZone"; }

    // The size of the touch area; never below the button's own size (see setSize).
    float width = 0;
    float height = 0;

    // Sets the size, raising a value below the button's size to it; an existing touch area follows.
    void setSize(float w, float h);
    void awake() override;
    void addEventTriggerListener(EventTrigger& trigger, EventTriggerType eventType,
                                 EventTrigger::Action method);

private:
    void validate();
    engine::Ref<engine::GameObject> zone_;
};

}  // namespace Zarnel
