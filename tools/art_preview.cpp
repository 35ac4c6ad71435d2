// Writes every piece of the procedural art and a few sheets of them as PNG
// files, to judge the look by eye: each square piece, the gems of every
// colour, a contact sheet of a 1080 x 1920 screen's pieces and close-ups.
//   art_preview DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "backends/common/PngWriter.h"
#include "tools/ArtPieces.h"

// Exits with 2 for a wrong command line, 1 if any picture could not be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_preview DIR\n");
        return 2;
    }
    using namespace Zarnel::artPieces;
    namespace art = Zarnel::art;
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    // The error-code form does not throw. The code is not read, because a directory that cannot be
    // used shows up as failed writes.
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    // A failed write is reported and remembered, but the remaining pictures are still tried.
    auto save = [&](const std::string& name, const Bitmap& b) {
        const std::string file = (dir / (name + ".png")).string();
        if (engine::writePng(file, b)) return;
        std::fprintf(stderr, "art_preview: cannot write %s\n", file.c_str());
        ok = false;
    };
    for (auto& a : squareArt()) save(a.name, a.make(a.name.rfind("icon_", 0) == 0 ? 120 : 110));
    for (int i = 0; i <= 8; ++i) save("gem" + std::to_string(i) + "_110", art::gem(110, i));

    const int w = 1080, h = 1920, cellPx = 116, small = 44;
    // Contact sheet: the board look first, then small gems, icons, effects and a panel.
    Bitmap sheet = art::background(w, h);
    // Centres nine cells of 116: (1080 - 1044) / 2 leaves 18 pixels on each side.
    const int ox = (w - 9 * cellPx) / 2;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 9; ++col) {
            int x = ox + col * cellPx, y = 60 + row * cellPx;
            auto st = row == 1 && col == 2   ? art::CellState::hover
                      : row == 1 && col == 4 ? art::CellState::pressed
                                             : art::CellState::normal;
            // The cell goes down first, so glow and gem are blended on top of it.
            blit(sheet, art::cell(cellPx, st), x, y);
            int k = row * 9 + col;
            // The first row shows types 1 to 8 and leaves its ninth cell empty.
            if (row == 0 && col < 8) {
                blit(sheet, art::gem(cellPx, col + 1), x, y);
            } else if (row == 1 && col == 6) {
                // The glow is 174 pixels wide, 58 more than the cell, so moving it back by a
                // quarter cell (29) centres it. It is drawn before the gem to lie beneath it.
                Bitmap gl = art::glow(cellPx * 3 / 2);
                blit(sheet, gl, x - cellPx / 4, y - cellPx / 4);
                blit(sheet, art::gem(cellPx, 2), x, y);
            } else if (row == 2 || (row == 1 && col == 0)) {
                // The small gem sits 36 pixels in from each side of the cell. k % 8 + 1 keeps the
                // type within 1 to 8; cell 18 gets type 3.
                Bitmap sg = art::gem(small, k % 8 + 1);
                blit(sheet, sg, x + (cellPx - small) / 2, y + (cellPx - small) / 2);
            }
        }
    }
    int y = 60 + 3 * cellPx + 40;
    int x = 40;
    Bitmap button = art::roundedRect(130, 130, 34, engine::Color::rgb(0x2A3578),
                                     engine::Color::rgb(0x6F7FD0), 3);
    for (auto& a : squareArt()) {
        if (a.name.rfind("icon_", 0) != 0) continue;
        // These two are drawn below without a button, at sizes of their own.
        if (a.name == "icon_star" || a.name == "icon_hand") continue;
        blit(sheet, button, x, y);
        // An icon of 96 pixels in a button of 130 leaves 17 on each side.
        blit(sheet, a.make(96), x + 17, y + 17);
        x += 150;
        // Seven buttons fit in a row: the seventh starts at 940 and ends at 1070, and the next
        // would pass the edge.
        if (x + 130 > w) x = 40, y += 150;
    }
    y += 170;
    blit(sheet, art::iconStar(160), 40, y);
    blit(sheet, art::iconHand(160), 220, y);
    blit(sheet, art::iconStar(60), 400, y + 50);
    blit(sheet, art::iconHand(80), 480, y + 40);
    blit(sheet, art::burst(300, art::gemBaseColour(1)), 560, y - 60);
    for (int i = 0; i < 5; ++i) blit(sheet, art::particle(12 + i * 8), 880 + i * 36, y + 60);
    y += 260;
    Bitmap panel = art::roundedRect(900, 420, 48, engine::Color::rgb(0x1B2352, 0.96f),
                                    engine::Color::rgb(0x5A68B8, 0.8f), 4);
    // The x offsets 90 and 280 centre the 900 wide panel and the 520 wide button on the sheet. The
    // button and the gems below are blended over the panel, so the panel must come first.
    blit(sheet, panel, 90, y);
    Bitmap primary = art::roundedRect(520, 130, 65, engine::Color::rgb(0x4C6FFF),
                                      engine::Color::rgb(0x8FA4FF), 3);
    blit(sheet, primary, 280, y + 240);
    for (int i = 1; i <= 8; ++i) blit(sheet, art::gem(90, i), 90 + 20 + (i - 1) * 108, y + 60);
    save("contact_sheet", sheet);

    // Close-ups of the small gems and some icons at 4x, to judge edges.
    Bitmap zoom = art::background(8 * small + 10, small + 10);
    for (int i = 1; i <= 8; ++i) blit(zoom, art::gem(small, i), 5 + (i - 1) * small, 5);
    save("zoom_small_gems", upscale(zoom, 4));
    Bitmap zoomIcons = art::background(6 * 40 + 10, 50);
    int ix = 5;
    // The functions are listed as bare pointers, so each must have the same signature for the
    // list's type to be deduced.
    for (auto* f : {art::iconUndo, art::iconTrophy, art::iconSpeakerOn, art::iconBattery,
                    art::iconCamera, art::iconStar}) {
        blit(zoomIcons, f(40), ix, 5);
        ix += 40;
    }
    save("zoom_icons", upscale(zoomIcons, 4));
    Bitmap board = art::background(4 * cellPx, 2 * cellPx);
    // Cell 5 is hovered and empty, cell 2 has a glow under its gem, and cell 7 holds a small gem.
    // The other cells show a full-size gem of type i + 1.
    for (int i = 0; i < 8; ++i) {
        int bx = (i % 4) * cellPx, by = (i / 4) * cellPx;
        blit(board, art::cell(cellPx, i == 5 ? art::CellState::hover : art::CellState::normal), bx,
             by);
        if (i == 2) blit(board, art::glow(cellPx * 3 / 2), bx - cellPx / 4, by - cellPx / 4);
        if (i == 7) {
            blit(board, art::gem(small, 3), bx + (cellPx - small) / 2, by + (cellPx - small) / 2);
        } else if (i != 5) {
            blit(board, art::gem(cellPx, i + 1), bx, by);
        }
    }
    save("zoom_board", upscale(board, 2));
    Bitmap fx = art::background(3 * 200, 200);
    blit(fx, art::iconStar(200), 0, 0);
    blit(fx, art::iconHand(200), 200, 0);
    blit(fx, art::burst(200, art::gemBaseColour(6)), 400, 0);
    save("zoom_fx", fx);
    return ok ? 0 : 1;
}
