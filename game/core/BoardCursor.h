#pragma once
// Keyboard play on the board. The arrow keys move a cell cursor over the
// board; Space or Return press the cell under it as a tap there would (so the
// gem on it, the tutorial's hand or the cell itself takes the press); Escape
// lets go of a picked gem before it would open the menu. The cursor appears
// on the centre cell at the first board key (Space or Return then also press
// that cell) and hides at the player's next pointer event; it shows again
// where it was at the next board key. Keys are taken only while the board can
// be played, so the menus keep theirs.
#include "engine/platform/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class PlayScene;

class BoardCursor : public engine::Component {
public:
    const char* typeName() const override { return "BoardCursor"; }

    static constexpr int START_CELL = 40;
    static inline InstanceSlot<BoardCursor> instance;

    PlayScene* play = nullptr;
    // The cursor's picture, laid over the cell; it lies above the gems.
    engine::GameObject* mark = nullptr;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

    // The cell under the cursor, or -1 while it is hidden.
    int cell() const { return shown_ ? cell_ : -1; }
    // True when the key was used.
    bool onKey(const engine::KeyDown& key);
    // Shows the cursor on a cell, as the arrow keys would bring it there; false while the
    // board cannot be played.
    bool moveTo(int index);
    // Presses the cell under the cursor as Space does.
    void press();

private:
    void show();
    void hide();
    void place();
    int handler_ = 0;
    int cell_ = START_CELL;
    bool shown_ = false;
    unsigned long pointerEvents_ = 0;
};

}  // namespace Zarnel
