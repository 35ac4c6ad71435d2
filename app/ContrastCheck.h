#pragma once
// The contrast of what the screen shows, measured on the pixels the game draws, for the runner's
// `contrast` command (docs/scenario-runner.md):
// - each text's colour laid over what is drawn under it (the same frame drawn again without the
//   texts), per pixel of its glyphs' box; a text's figure is the ratio that 95 % of them reach;
// - each icon (an image named "Icon") against the frame drawn without the icons, over the pixels
//   it changes; its figure is the ratio of its solid strokes (the upper quarter of those);
// - each control's edge (a button's face) against what lies just outside it, at the middle of
//   each side; its figure is the ratio that three of its sides reach.
// Only what lies above the topmost full-screen backdrop counts: what a panel covers is not meant
// to be read. The board's cells and gems are not controls here.
#include <nlohmann/json.hpp>

#include "engine/gfx/Bitmap.h"

namespace engine {
class Engine;
}

namespace app {

// The contrast ratio of two opaque colours, (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances: 1 for the same colour, 21 for black on white.
double contrastRatio(engine::Rgba8 a, engine::Rgba8 b);

// {"texts": [{"name", "text", "ratio"}], "icons": [{"name", "ratio"}],
//  "controls": [{"name", "ratio"}]}, ratios rounded to two decimals.
nlohmann::ordered_json contrastReport(engine::Engine& eng);

}  // namespace app
