#pragma once
// The play screen as assistive technology sees it. Once a frame it describes
// the screen to the engine's accessibility service (when something changed):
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

    void update() override;
    void lateUpdate() override;

    // What would be described now.
    engine::AccessibleScreen describe();
    // A cell's label: "Row 3, column 5: red gem, triangle".
    std::string cellLabel(int index) const;
    // A button's name: its own texts, or the name its object is known by.
    static std::string buttonName(engine::Button& button);

private:
    void act(const engine::AccessibleAction& action);
    // What a cell's label says, as one number: it is made anew only when that changes.
    int cellKey(int index) const;
    std::vector<engine::Ref<engine::Button>> controls_;
    std::vector<int> cellKeys_;
    std::vector<std::string> cellLabels_;
    std::string labelsLanguage_;
    engine::AccessibleScreen last_;
    bool described_ = false;
};

}  // namespace Zarnel
