/*
 * Encodes a bitmap to PNG in memory, then writes the bytes to disk. No file is opened until the
 * encoding has succeeded, so a failure there leaves the disk untouched. The stb encoder is
 * compiled here without its own file output, so its data arrives through appendBytes.
 */
#include "backends/common/PngWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool writePng(const std::string& path, const Bitmap& bmp) {
    static_assert(sizeof(Rgba8) == 4, "pixels are packed RGBA");
    // The encoder is given only a pointer and the dimensions, so the pixel count must match them
    // or it would read past the end.
    if (bmp.empty() || bmp.pixels.size() != size_t(bmp.width) * size_t(bmp.height)) return false;

    std::vector<unsigned char> encoded;
    encoded.reserve(size_t(bmp.width) * size_t(bmp.height));
    if (!stbi_write_png_to_func(appendBytes, &encoded, bmp.width, bmp.height, 4, bmp.pixels.data(),
                                bmp.width * 4)) {
        return false;
    }

    const std::string tmp = path + ".tmp";
    // Readable by the player only, like every file of the data folder.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!f) {
        // Only a failed fdopen leaves the descriptor to close here; otherwise fclose closes it.
        if (fd >= 0) ::close(fd);
        return false;
    }
    bool ok = std::fwrite(encoded.data(), 1, encoded.size(), f) == encoded.size();
    // ok comes last so that the flush and the close run even after a failed write.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;

    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
