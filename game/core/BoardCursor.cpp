/*
 * Keeps one board cell as the keyboard's target and turns board keys into moves of it or clicks on
 * it. Keys arrive through a handler held from onEnable to onDisable, and onKey returns false for
 * those it leaves to others. onKey and moveTo change the cell, then place lays the mark over its
 * slot. lateUpdate runs after them, hiding the mark on pointer input or else refitting it.
 */
#include "game/core/BoardCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"

namespace Zarnel {

void BoardCursor::awake() {
    instance.set(*this);
}

void BoardCursor::onDestroy() {
    onDisable();
    instance.clear(this);
}

void BoardCursor::onEnable() {
    if (!engine::Engine::exists()) return;
    auto& eng = engine::Engine::current();
    // Taking the count now keeps pointer events from before enabling from hiding the cursor at the
    // next lateUpdate.
    pointerEvents_ = eng.eventSystem().deviceEvents();
    if (!handler_)
        handler_ = eng.addKeyHandler([this](const engine::KeyDown& k) { return onKey(k); });
}

void BoardCursor::onDisable() {
    if (handler_ && engine::Engine::exists()) engine::Engine::current().removeKeyHandler(handler_);
    handler_ = 0;
    // The mark belongs to the same scene and may already be gone: only forget it is shown.
    shown_ = false;
}

bool BoardCursor::onKey(const engine::KeyDown& key) {
    if (!play || (key.mods & (engine::ModCtrl | engine::ModAlt))) return false;
    if (play->boardCovered()) return false;
    if (key.name == "Escape") {
        // A picked gem is let go first, as a press on it would; the next Escape opens the menu.
        // The guided first move keeps its pick: its hand presses on.
        GemControl* picked = play->curGemPick.get();
        if (!picked || play->tutorialRunning()) return false;
        play->onClickGem(picked);
        return true;
    }
    int dx = 0, dy = 0;
    const bool press = key.name == "Space" || key.name == "Return" || key.name == "Enter" ||
                       key.name == "Keypad Enter";
    if (key.name == "Left") dx = -1;
    if (key.name == "Right") dx = 1;
    if (key.name == "Up") dy = -1;
    if (key.name == "Down") dy = 1;
    if (!press && dx == 0 && dy == 0) return false;
    // An arrow key that brings up a hidden cursor is spent on that and moves nothing.
    if (!shown_) {
        show();
    } else if (!press) {
        // Clamping stops the cursor at the edges: Right in column 8 gives 9, cut back to 8, so it
        // never wraps into the next row.
        const int column = std::clamp(columnOf(cell_) + dx, 0, NUMCOL - 1);
        const int row = std::clamp(rowOf(cell_) + dy, 0, NUMROW - 1);
        cell_ = indexOf(column, row);
        place();
    }
    if (press) this->press();
    return true;
}

// A refusal leaves both the cell and the mark as they were.
bool BoardCursor::moveTo(int index) {
    if (!play || play->boardCovered() || !isValidIndex(index)) return false;
    cell_ = index;
    show();
    return true;
}

void BoardCursor::press() {
    // An index without a slot gives null, and the press does nothing.
    if (SlotControl* slot = play ? play->getSlotByIndex(cell_) : nullptr)
        engine::Engine::current().eventSystem().clickAt(slot->transform().position());
}

void BoardCursor::lateUpdate() {
    const unsigned long events = engine::Engine::current().eventSystem().deviceEvents();
    if (events != pointerEvents_) {
        pointerEvents_ = events;
        hide();
    }
    if (shown_) place();
}

void BoardCursor::show() {
    shown_ = true;
    if (mark) mark->setActive(true);
    place();
}

void BoardCursor::hide() {
    shown_ = false;
    if (mark) mark->setActive(false);
}

void BoardCursor::place() {
    SlotControl* slot = play ? play->getSlotByIndex(cell_) : nullptr;
    if (!mark || !slot) return;
    // The cell's place and size on the canvas, whatever the board's scale.
    const engine::RectTransform& t = slot->transform();
    const engine::Affine m = t.localToWorld();
    // Mapping both corners includes the board's scale: a 165-unit cell at scale 0.8 gets a
    // 132-unit mark.
    const engine::Vec2 a = m.apply(t.rectMin()), b = m.apply(t.rectMax());
    auto& mt = mark->transform();
    mt.setPosition(t.position());
    mt.sizeDelta = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace Zarnel
