#pragma once
// The play screen as assistive technology sees it. It describes the screen to
// the engine's accessibility service when something changed (looking in the
// frame of a key, a press or an action, else every few frames):
// the board as a grid of labelled cells with the keyboard's cursor, the score,
// best, mode and undo count, and whatever lies in front (the open panel's
// name, its texts and its buttons in the panel's order, or the play screen's
// own buttons). It carries out what the player asks for through that service
// by the paths the keyboard takes: a cell is pressed as Space presses it under
// the board's cursor, a button as Tab and Return press it; so a screen reader
// plays the very game a tap plays. It also sends what the game said this
// frame (Speech) as one announcement.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Accessibility.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Zarnel {

class BoardCursor;
class PanelFocus;
class PlayScene;

class AccessMirror : public engine::Component {
public:
    const char* typeName() const override { return "AccessMirror"; }

    PlayScene* play = nullptr;
    BoardCursor* cursor = nullptr;
    PanelFocus* focus = nullptr;
    // The text id naming each panel of `focus`; an empty id names it by its first text (the
    // dialog by its title).
    std::vector<std::pair<engine::GameObject*, std::string>> panelNames;
    // The play screen's buttons while no panel is open, in reading order.
    std::vector<engine::Button*> screenButtons;

    // Frames between two looks at the screen while nothing asked for one.
    static constexpr unsigned LOOK_EVERY = 4;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void update() override;
    void lateUpdate() override;

    // What would be described now; the cells as one empty label while they are shown (their
    // labels are kept apart, made again only for the cells that changed).
    engine::AccessibleScreen describe();
    // A cell's label: "Row 3, column 5: red gem, triangle".
    std::string cellLabel(int index) const;
    // A button's name: its own texts, or the name its object is known by.
    static std::string buttonName(engine::Button& button);

private:
    void act(const engine::AccessibleAction& action);
    // What a cell's label says, as one number: it is made anew only when that changes.
    int cellKey(int index, int handCell) const;
    // The cell the guided game's hand lies on, -1 while it is hidden.
    int handCell() const;
    std::vector<engine::Ref<engine::Button>> controls_;
    std::vector<int> cellKeys_;
    std::vector<std::string> cellLabels_;
    std::string labelsLanguage_;
    bool cellsChanged_ = false;
    bool promptly_ = false;
    int keyListener_ = 0;
    unsigned long pointerEvents_ = 0;
    engine::AccessibleScreen last_;
    bool described_ = false;
};

}  // namespace Zarnel
