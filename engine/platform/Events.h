#pragma once
// Input as the engine sees it. Backends and the scenario runner push these
// into the engine's queue; the engine dispatches them at the start of a frame.
#include <string>
#include <variant>

namespace engine {

// Positions are in screen pixels from the top-left corner of the output.
struct PointerDown {
    float x = 0, y = 0;
    int pointerId = 0;
};
struct PointerMove {
    float x = 0, y = 0;
    int pointerId = 0;
};
struct PointerUp {
    float x = 0, y = 0;
    int pointerId = 0;
};

enum KeyMod : unsigned { ModNone = 0, ModCtrl = 1, ModShift = 2, ModAlt = 4 };
// name is the key's name as SDL spells it ("Escape", "Return", "Backspace", "F12", "Z").
struct KeyDown {
    std::string name;
    unsigned mods = ModNone;
};
struct TextInput {
    std::string utf8;
};
struct QuitRequest {};
struct ScreenResized {
    int width = 0, height = 0;
};

using InputEvent = std::variant<PointerDown, PointerMove, PointerUp, KeyDown, TextInput,
                                QuitRequest, ScreenResized>;

}  // namespace engine
