/*
 * Writes the PNG with the common writer and gives its path to the page only if that succeeded, so
 * no unfinished file is offered.
 */
#include "backends/web/WebImages.h"

#include <emscripten.h>

#include "backends/common/PngWriter.h"

// clang-format off
EM_JS(void, zg_offer_image, (const char* path), { ZG.offerImage(UTF8ToString(path)); });
// clang-format on

namespace engine::web {

bool WebImageEncoder::writePng(const std::string& path, const Bitmap& bmp) {
    if (!engine::writePng(path, bmp)) return false;
    zg_offer_image(path.c_str());
    return true;
}

}  // namespace engine::web
