#pragma once
// Screen captures to PNG files. The engine cannot encode PNG itself (the
// encoder lives with the backends), so the app hands one in at start-up with
// setPngEncoder; without it nothing is written and the calls return false.
#include <string>

#include "engine/gfx/Bitmap.h"

namespace engine {

class Component;

// Writes bmp as a PNG file at path; false when it could not.
using PngEncoder = bool (*)(const std::string& path, const Bitmap& bmp);
void setPngEncoder(PngEncoder encoder);
bool encodePng(const std::string& path, const Bitmap& bmp);

// Captures the screen into the file `fileName` of the data folder at the end
// of the current frame, once the frame is completely drawn. The capture runs
// as a routine of `owner`: it is dropped when the owner goes first.
void captureScreenshot(Component& owner, const std::string& fileName);

}  // namespace engine
