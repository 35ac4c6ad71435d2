/*
 * Handles one cell's pointer events, marks and clips. A press is remembered on pointer down,
 * dropped when the pointer leaves, and on release passed to the current BoardViewHost with the
 * index freshly read from the object's name.
 */
#include "game/board_view/SlotControl.h"

#include <charconv>

#include "engine/scene/GameObject.h"
#include "game/board_view/BoardViewHost.h"

namespace Zarnel {

void SlotControl::awake() {
    if (!anim) anim = getComponent<engine::Animation>();
    if (!image) image = getComponent<engine::Image>();
    if (!btn) btn = getComponent<engine::Button>();
}

void SlotControl::init() {
    const std::string& name = gameObject().name();
    int value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be a number: "42" sets 42, while "42a" or an empty name leaves index as
    // it was.
    if (ec == std::errc() && end == name.data() + name.size()) index = value;
}

void SlotControl::showReachable(bool shown) {
    if (reachMark && reachMark->activeSelf() != shown) reachMark->setActive(shown);
}

bool SlotControl::reachableShown() const {
    return reachMark && reachMark->activeSelf();
}

void SlotControl::playAnimOnClick() {
    if (anim) anim->crossFade("SLOTOnClick");
}

void SlotControl::flashRefused() {
    if (!refusedMark) return;
    refusedMark->setActive(true);
    if (refusedFade) {
        // Rewound first, so a second refusal during a running fade flashes from the beginning
        // again.
        refusedFade->resetToBeginning();
        refusedFade->playForward();
    }
}

bool SlotControl::refusedShown() const {
    return refusedMark && refusedMark->activeInHierarchy();
}

void SlotControl::playAnimOnMouseEnter() {
    if (anim && !anim->isPlaying()) anim->crossFade("SLOTOnMouseEnter");
}

void SlotControl::onPointerDown(const engine::PointerEventData&) {
    isMouseDown = true;
}

void SlotControl::onPointerUp(const engine::PointerEventData&) {
    if (isMouseDown) {
        // The host is handed this slot, so index has to be up to date before the call.
        init();
        if (BoardViewHost* host = BoardViewHost::current()) host->onClickSlot(this);
        playAnimOnClick();
    }
    isMouseDown = false;
}

void SlotControl::onPointerEnter(const engine::PointerEventData&) {
    playAnimOnMouseEnter();
}

void SlotControl::onPointerExit(const engine::PointerEventData&) {
    // Unlike on a gem, coming back with the button still held does not revive the press.
    isMouseDown = false;
}

}  // namespace Zarnel
