#pragma once
// Screen captures to PNG files, through the image encoder among the engine's
// services; without one nothing is written and the calls return false.
#include <string>

#include "engine/gfx/Bitmap.h"

namespace engine {

class Component;

// Writes bmp as a PNG file at path with the current engine's encoder; false when it could not.
bool encodePng(const std::string& path, const Bitmap& bmp);

// Captures the screen into the file `fileName` of the data folder at the end
// of the current frame, once the frame is completely drawn. The capture runs
// as a routine of `owner`: it is dropped when the owner goes first.
void captureScreenshot(Component& owner, const std::string& fileName);

}  // namespace engine
