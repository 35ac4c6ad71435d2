// Writes the application icon, drawn by the game's own art code, as PNG files
// in the layout of the hicolor icon theme:
//   gen_icons OUT_DIR NAME  ->  OUT_DIR/48x48/apps/NAME.png, 128x128, 256x256
#include <cstdio>
#include <filesystem>
#include <string>

#include "backends/common/PngWriter.h"
#include "content/art/Art.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_icons OUT_DIR NAME\n");
        return 2;
    }
    namespace fs = std::filesystem;
    for (int size : {48, 128, 256}) {
        char side[32];
        std::snprintf(side, sizeof side, "%dx%d", size, size);
        const fs::path dir = fs::path(argv[1]) / side / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        const fs::path file = dir / (std::string(argv[2]) + ".png");
        if (!engine::writePng(file.string(), Zarnel::art::appIcon(size))) {
            std::fprintf(stderr, "gen_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
