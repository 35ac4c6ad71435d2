#pragma once
// The seam to assistive technology. The game says what a sighted player sees
// change (announce: one short line per change, in the player's language) and
// what is on screen as a structure a screen reader can walk (describe: a grid
// of labelled cells with a cursor, labelled status texts, and the controls of
// whatever lies in front, in their order). A backend presents both in its own
// way (the page's accessibility tree and live region, lines on standard
// output, a recording for tests) and hands back what the player asked for
// through it (takeActions), which the game carries out by the same paths a
// tap or a key takes.
#include <string>
#include <vector>

namespace engine {

// Where something is on the screen, in the output's pixels from its top-left corner, so that a
// screen reader exploring the screen by touch finds it under the finger.
struct AccessibleRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const AccessibleRect&) const = default;
};

struct AccessibleControl {
    std::string name;
    bool enabled = true;
    // A choice among options: 0 not chosen, 1 chosen; -1 for a plain button.
    int checked = -1;
    AccessibleRect rect;
    bool operator==(const AccessibleControl&) const = default;
};

struct AccessibleStatus {
    std::string label;
    std::string text;
    bool operator==(const AccessibleStatus&) const = default;
};

struct AccessibleScreen {
    // The language of the texts, as a BCP 47 tag ("en", "fr").
    std::string language;
    // The grid, row by row (rows × columns labels); no cells while it cannot be played.
    std::string gridName;
    int rows = 0;
    int columns = 0;
    std::vector<std::string> cells;
    std::vector<AccessibleRect> cellRects;
    // The cell of the keyboard's cursor, -1 while it is hidden.
    int cursor = -1;
    std::vector<AccessibleStatus> status;
    // What lies in front: the open panel's name ("" when none is) and its controls, or the
    // screen's own controls while no panel is open.
    std::string panel;
    // The open panel's texts besides its controls' (its message, a score), in reading order.
    std::vector<std::string> texts;
    std::vector<AccessibleControl> controls;
    // The control with the keyboard's focus, -1 for none.
    int focused = -1;
    bool operator==(const AccessibleScreen&) const = default;
};

// What the player asked for through assistive technology; `index` is a cell of the grid or a
// control of the last description.
struct AccessibleAction {
    enum class Kind { FocusCell, PressCell, FocusControl, PressControl };
    Kind kind = Kind::FocusCell;
    int index = 0;
};

class Accessibility {
public:
    virtual ~Accessibility() = default;
    virtual void announce(const std::string& text) = 0;
    // Called when what is on screen changed.
    virtual void describe(const AccessibleScreen& /*screen*/) {}
    // The actions asked for since the last call, oldest first.
    virtual std::vector<AccessibleAction> takeActions() { return {}; }
};

}  // namespace engine
