#pragma once
// Screenshots in the page: the PNG is written into the in-memory file system
// (the game waits for the file) and then offered to the player: through the
// share sheet where the browser has one for files, as a download otherwise.
#include "engine/gfx/ImageEncoder.h"

namespace engine::web {

class WebImageEncoder : public ImageEncoder {
public:
    bool writePng(const std::string& path, const Bitmap& bmp) override;
    bool handsFilesToPlayer() const override { return true; }
};

}  // namespace engine::web
