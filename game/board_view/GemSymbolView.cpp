/*
 * Keeps one child picture in step with the gem's type and the setting, listening for changes only
 * while enabled.
 */
#include "game/board_view/GemSymbolView.h"

#include "engine/scene/GameObject.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

void GemSymbolView::setType(int type) {
    if (image && type >= 1 && type <= 8 && symbols[type]) image->sprite = symbols[type];
    refresh();
}

void GemSymbolView::refresh() {
    if (!image) return;
    const bool shown = GameSettings::colourBlind();
    if (image->gameObject().activeSelf() != shown) image->gameObject().setActive(shown);
}

void GemSymbolView::onEnable() {
    // A listener already held is kept, so enabling twice does not register twice. The refresh
    // below catches changes made while nobody listened.
    if (!listener_)
        listener_ = GameSettings::addListener([this](const std::string& name) {
            if (name == "colourBlind") refresh();
        });
    refresh();
}

void GemSymbolView::onDisable() {
    if (listener_) GameSettings::removeListener(listener_);
    listener_ = 0;
}

}  // namespace Zarnel
