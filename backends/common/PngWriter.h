#pragma once
// Saves a bitmap as a PNG file: screenshots, art previews and test captures.
#include <string>

#include <cstddef>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ImageEncoder.h"

namespace engine {

// Encodes the bitmap (RGBA, straight alpha) and writes it to path. The data
// goes to a temporary file beside the target first and is renamed into place,
// so a reader never sees a half-written PNG under the final name. Returns
// false, leaving no file behind, when the bitmap is empty or writing fails.
bool writePng(const std::string& path, const Bitmap& bmp);

// The engine's image encoder on top of writePng.
class PngWriter : public ImageEncoder {
public:
    bool writePng(const std::string& path, const Bitmap& bmp) override {
        return engine::writePng(path, bmp);
    }
};

}  // namespace engine
