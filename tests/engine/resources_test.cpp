// Which resource names a loader may be asked for: relative paths that stay
// inside the assets.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Resources.h"

// Dots are refused only as a whole path segment, which is why "..hidden" passes and "sounds/.."
// does not.
TEST(ResourceNames, OnlyRelativePathsThatStayInsideTheAssets) {
    struct Case {
        // A std::string, so the case with an embedded zero keeps its full 13 characters; a plain C
        // string would end at "Game".
        std::string name;
        bool ok;
    };
    const Case cases[] = {
        {"GameText.tsv", true},
        {"sounds/MOVE1.wav", true},
        {"fonts/DejaVuSans-Bold.ttf", true},
        {"..hidden", true},
        {"", false},
        {"/etc/passwd", false},
        {"../GameText.tsv", false},
        {"sounds/../../x", false},
        {"sounds/..", false},
        {"./GameText.tsv", false},
        {"sounds//MOVE1.wav", false},
        {"sounds/", false},
        {"sounds\\MOVE1.wav", false},
        {std::string("Game\0Text.tsv", 13), false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::isResourceName(c.name), c.ok) << c.name;
}
