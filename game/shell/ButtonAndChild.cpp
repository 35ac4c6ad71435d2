/*
 * Keeps two parallel lists, filled at start: the graphics found below a button and the colour each
 * had then. An update recolours only when the button's state differs from the last one applied,
 * and works from the stored colours, so repeated dimming does not add up.
 */
#include "game/shell/ButtonAndChild.h"

#include "engine/scene/GameObject.h"

namespace Zarnel {

void ButtonAndChild::start() {
    btn = getComponent<engine::Button>();
    std::vector<engine::Graphic*> found;
    gameObject().getComponentsInChildren<engine::Graphic>(found, false);
    listChild.clear();
    listColor.clear();
    for (engine::Graphic* g : found) {
        listChild.emplace_back(g);
        listColor.push_back(g->color);
    }
}

void ButtonAndChild::update() {
    if (btn && btn->interactable() != isInteractable) Refresh();
}

void ButtonAndChild::Refresh() {
    if (!btn) return;
    isInteractable = btn->interactable();
    for (size_t i = 0; i < listChild.size(); ++i) {
        engine::Graphic* g = listChild[i].get();
        // Lost graphics are skipped, not erased, so index i still pairs a graphic with its colour.
        if (!g || &g->gameObject() == &btn->gameObject()) continue;
        g->color = isInteractable ? listColor[i] : listColor[i] * btn->disabledColor;
    }
}

void ButtonAndChild::Refresh_alpha(float a) {
    for (size_t i = 0; i < listChild.size(); ++i)
        if (engine::Graphic* g = listChild[i].get()) g->color = listColor[i].withAlpha(a);
}

}  // namespace Zarnel
