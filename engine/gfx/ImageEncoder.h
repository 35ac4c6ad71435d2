#pragma once
// The image-encoding seam: the engine cannot write PNG itself, so the app
// hands it an encoder with the other services.
#include <string>

#include "engine/gfx/Bitmap.h"

namespace engine {

class ImageEncoder {
public:
    virtual ~ImageEncoder() = default;
    // Writes the bitmap as a PNG file at path, whole or not at all (a reader
    // never sees half a file under that name); false when it could not.
    virtual bool writePng(const std::string& path, const Bitmap& bmp) = 0;
    // True when every file written goes on to the player at once (a browser's download or share
    // sheet): the data folder is then not where the player finds it.
    virtual bool handsFilesToPlayer() const { return false; }
};

}  // namespace engine
