#pragma once
// What the game tells a player who cannot see the screen: each change a
// sighted player sees (a move, a line, new gems, an undo, a banner, a dialog,
// the end of the game) in one short sentence of the current language. All
// that is said within one frame goes out as one announcement when the frame
// ends, so one change never makes two. Without an accessibility service (the
// engine's) nothing is kept.
#include <string>

namespace Zarnel {

class Speech {
public:
    static void say(const std::string& sentence);
    // Sends what was said since the last call as one announcement (once a frame).
    static void flush();
    // "Row 3, column 5" for a board index.
    static std::string cellName(int index);
    // "red gem" for a colour type; "red" alone with `colourOnly`.
    static std::string gemName(int type, bool colourOnly = false);
    static std::string symbolName(int type);
};

}  // namespace Zarnel
