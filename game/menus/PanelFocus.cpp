/*
 * Moves a ring among the buttons of the open panel by key and presses the one it marks. onKey
 * picks a button and hands it to setFocus, which remembers both the button and the panel it was
 * chosen in; lateUpdate then compares these with the current state and either drops the focus or
 * lays the ring over the button again.
 */
#include "game/menus/PanelFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"

namespace Zarnel {

void PanelFocus::onEnable() {
    if (!engine::Engine::exists()) return;
    auto& eng = engine::Engine::current();
    // Taking the current count as the start keeps pointer events from before enabling from
    // counting as new ones.
    pointerEvents_ = eng.eventSystem().deviceEvents();
    // A handler_ of 0 means none is registered, so enabling twice adds no second handler.
    if (!handler_)
        handler_ = eng.addKeyHandler([this](const engine::KeyDown& k) { return onKey(k); });
}

void PanelFocus::onDisable() {
    if (handler_ && engine::Engine::exists()) engine::Engine::current().removeKeyHandler(handler_);
    handler_ = 0;
    // The ring belongs to the same scene and may already be gone: only forget the focus.
    focus_.reset();
    panel_ = nullptr;
}

engine::GameObject* PanelFocus::openPanel() const {
    for (engine::GameObject* p : panels)
        if (p && p->activeInHierarchy()) return p;
    return nullptr;
}

std::vector<engine::Button*> PanelFocus::buttons() const {
    std::vector<engine::Button*> all, out;
    if (engine::GameObject* p = openPanel()) p->getComponentsInChildren<engine::Button>(all, false);
    for (engine::Button* b : all)
        if (b->isActiveAndEnabled() && b->isInteractable()) out.push_back(b);
    return out;
}

bool PanelFocus::onKey(const engine::KeyDown& key) {
    // Shift is let through because it reverses Tab; combinations with Ctrl or Alt are left to
    // others.
    if (key.mods & (engine::ModCtrl | engine::ModAlt)) return false;
    if (key.name == "Tab") {
        const std::vector<engine::Button*> list = buttons();
        if (list.empty()) return false;
        const auto at = std::find(list.begin(), list.end(), focus_.get());
        const int n = static_cast<int>(list.size());
        // With three buttons and no focus, i is -1: Tab gives 0 and Shift+Tab gives 2. From 2, Tab
        // wraps to 3 % 3 = 0; from 0, Shift+Tab gives (0 + 3 - 1) % 3 = 2.
        int i = at == list.end() ? -1 : static_cast<int>(at - list.begin());
        if (key.mods & engine::ModShift)
            i = i < 0 ? n - 1 : (i + n - 1) % n;
        else
            i = (i + 1) % n;
        setFocus(list[size_t(i)]);
        return true;
    }
    const bool press = key.name == "Space" || key.name == "Return" || key.name == "Enter" ||
                       key.name == "Keypad Enter";
    engine::Button* b = focus_.get();
    // The panel or button may have changed since the last lateUpdate, so the focus is checked
    // again before the click; returning false leaves the key unhandled here.
    if (!press || !b || openPanel() != panel_ || !b->isActiveAndEnabled() || !b->isInteractable())
        return false;
    b->click();
    return true;
}

void PanelFocus::setFocus(engine::Button* button) {
    const std::vector<engine::Button*> list = buttons();
    if (std::find(list.begin(), list.end(), button) == list.end()) return;
    focus_.reset(button);
    panel_ = openPanel();
    if (ring) ring->setActive(true);
    place();
}

void PanelFocus::lateUpdate() {
    const unsigned long events = engine::Engine::current().eventSystem().deviceEvents();
    engine::Button* b = focus_.get();
    // The count is stored before clearing, so one pointer event drops the focus once and a later
    // Tab can set it again.
    if (events != pointerEvents_ || (b && (openPanel() != panel_ || !b->isActiveAndEnabled()))) {
        pointerEvents_ = events;
        clear();
        return;
    }
    if (b) place();
}

void PanelFocus::clear() {
    focus_.reset();
    panel_ = nullptr;
    if (ring) ring->setActive(false);
}

void PanelFocus::place() {
    engine::Button* b = focus_.get();
    if (!ring || !b) return;
    const engine::RectTransform& t = b->transform();
    const engine::Affine m = t.localToWorld();
    const engine::Vec2 a = m.apply(t.rectMin()), c = m.apply(t.rectMax());
    auto& rt = ring->transform();
    rt.setPosition({(a.x + c.x) / 2, (a.y + c.y) / 2});
    // The corners may come out swapped after the transform, hence abs. A button 80 wide with a
    // margin of 4 gets a ring 80 + 2 * 4 = 88 wide.
    rt.sizeDelta = {std::abs(c.x - a.x) + 2 * margin, std::abs(c.y - a.y) + 2 * margin};
}

}  // namespace Zarnel
